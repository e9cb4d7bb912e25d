// The report personalisation frame on a copy of the farm database: what it stores reads back
// through the main window's reader, the logo file follows the image buttons, a cancelled
// dialog changes nothing, and the sample report prints in the style chosen.
#include "ui/reports/frmPersonalizaRel.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Documento.h"
#include "reportengine/Exportacao.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/LayoutPadrao.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdPanel.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QImage>
#include <QLabel>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// One colour and the exact text it must be written as. The name becomes the suffix of the
// generated test, so it may hold letters, digits and underscores but no spaces or accents.
struct CasoCor {
    const char* nome;
    QColor cor;
    const char* texto;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CasoCor; without it a failing case would be printed as raw bytes.
void PrintTo(const CasoCor& c, std::ostream* os) { *os << c.nome; }

class CorEmTexto : public ::testing::TestWithParam<CasoCor> {};

// Checks the written text first and then feeds that same text to the reader, so a writer and a
// reader that agreed on a wrong format would still fail on the literal. The ASSERT stops the test
// before an unread colour is compared.
TEST_P(CorEmTexto, EscreveComoOLeitorLe) {
    const CasoCor& c = GetParam();
    EXPECT_EQ(CorParaTexto(c.cor), QString::fromLatin1(c.texto));
    QColor lida;
    ASSERT_TRUE(TextoParaCor(CorParaTexto(c.cor), lida));
    EXPECT_EQ(lida.rgb(), c.cor.rgb());
}

// Three colours have a name and are written with it. The fourth has none and goes out in
// hexadecimal with blue first: red 0x11, green 0x22, blue 0x33 become $00332211. Its bytes all
// differ so that a swap of red and blue shows.
INSTANTIATE_TEST_SUITE_P(Cores, CorEmTexto,
                         ::testing::Values(CasoCor{"branco", QColor(255, 255, 255), "clWhite"},
                                           CasoCor{"vermelho", QColor(255, 0, 0), "clRed"},
                                           CasoCor{"azulMarinho", QColor(0, 0, 128), "clNavy"},
                                           CasoCor{"livre", QColor(0x11, 0x22, 0x33), "$00332211"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The text is family, point size, colour and style number, separated by semicolons. Bold with
// underline gives 5, while italic alone gives 2 in the title test further down. Leaving italic off
// here also proves that reading does not switch on a style that was not written.
TEST(FonteEmTexto, NomeTamanhoCorEEstiloVoltamIguais) {
    QFont f(QStringLiteral("Verdana"), 14);
    f.setBold(true);
    f.setUnderline(true);
    EXPECT_EQ(FonteParaTexto(f, QColor(0x11, 0x22, 0x33)), QStringLiteral("Verdana;14;$00332211;5"));
    QFont lida;
    QColor cor;
    ASSERT_TRUE(TextoParaFonte(FonteParaTexto(f, QColor(0x11, 0x22, 0x33)), lida, cor));
    EXPECT_EQ(lida.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(lida.pointSize(), 14);
    EXPECT_TRUE(lida.bold());
    EXPECT_FALSE(lida.italic());
    EXPECT_TRUE(lida.underline());
    EXPECT_EQ(cor, QColor(0x11, 0x22, 0x33));
}

// Gives each test a fresh database copy and frame, while the style in use and the application's
// connection are global and have to be set up and put back around it.
class PersonalizaRel : public ::testing::Test {
protected:
    // The style is saved before it is overwritten, and the connection is registered before the
    // frame loads. Starting from the standard style keeps one test's choices from reaching the
    // next.
    void SetUp() override {
        m_estilo = EstiloRelatorio();
        EstiloRelatorio() = EstiloRelatorioPadrao();
        vdAplicacao.SetADOConnection(&banco.Conexao());
        frame.CarregaPersonalizacao();
    }
    // Runs before the members are destroyed, so the application drops its pointer to the
    // connection while banco still exists.
    void TearDown() override {
        EstiloRelatorio() = m_estilo;
        vdAplicacao.SetADOConnection(nullptr);
    }
    // Reads the stored text directly, without the program's own reader. A column name cannot be a
    // bound parameter, hence the text substitution; pass literals. The first row is taken, and a
    // missing row and a NULL both come back as an empty string.
    QString coluna(const char* campo) {
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT %1 FROM evdPersonalizaRel").arg(QLatin1String(campo)));
        return q.next() ? q.value(0).toString() : QString();
    }
    // Stands in for a user who accepts the font dialog: the callback fills in both arguments and
    // returns true. It captures by value because it stays in the frame after this helper returns.
    void escolheFonteTitulo(const QFont& f, const QColor& cor) {
        frame.EscolheFonte = [f, cor](QFont& fonte, QColor& c) {
            fonte = f;
            c = cor;
            return true;
        };
        frame.spFonteClick();
    }

    // Declaration order matters here: banco is built from ambiente, and destruction runs in
    // reverse, so the frame goes first and the environment last.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TfrmPersonalizaRel frame;
    TEstiloRelatorio m_estilo;
};

// Nothing has been saved through the frame yet, so the reader meets the row that came with the
// database copy.
TEST_F(PersonalizaRel, LinhaDeFabricaELidaComoGravada) {
    const TEstiloRelatorio lido = LeEstiloRelatorio(banco.Conexao());
    EXPECT_EQ(lido.titulo.pointSize(), 12) << "o estilo de fábrica não pode cair no padrão por estar mal escrito";
    EXPECT_TRUE(lido.titulo.bold());
    EXPECT_EQ(lido.subtitulo.pointSize(), 9);
}

// Follows the two stages of a choice: the click changes the style in use and the frame's preview
// panel at once, and the table waits for GravaPersonalizacao.
TEST_F(PersonalizaRel, FonteDoTituloValeJaEGravaAsTresColunas) {
    QFont f(QStringLiteral("Courier New"), 16);
    f.setItalic(true);
    escolheFonteTitulo(f, QColor(0, 0, 128));
    EXPECT_EQ(EstiloRelatorio().titulo.family(), QStringLiteral("Courier New")) << "o programa já usa a fonte escolhida";
    EXPECT_EQ(frame.pnTituloPrincipal->font().pointSize(), 16);
    // Compares with the very text expected after saving, so the later match can be credited to the
    // save and not to the click.
    EXPECT_NE(coluna("flFontTitulo"), QStringLiteral("Courier New;16;clNavy;2")) << "a tabela só muda ao gravar";

    frame.GravaPersonalizacao(banco.Conexao());
    EXPECT_EQ(coluna("flFontTitulo"), QStringLiteral("Courier New;16;clNavy;2"));
    EXPECT_FALSE(coluna("flFontSubTitulo").isEmpty());
    EXPECT_FALSE(coluna("flCorRelatorio").isEmpty());
    const TEstiloRelatorio lido = LeEstiloRelatorio(banco.Conexao());
    EXPECT_EQ(lido.titulo.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(lido.titulo.italic());
    EXPECT_EQ(lido.corTitulo, QColor(0, 0, 128));
    EXPECT_EQ(lido.subtitulo.family(), EstiloRelatorio().subtitulo.family()) << "as três colunas vão juntas e voltam legíveis";
    EXPECT_EQ(lido.cor, EstiloRelatorio().cor);
}

TEST_F(PersonalizaRel, DialogosCanceladosNaoMudamNada) {
    const TEstiloRelatorio antes = EstiloRelatorio();
    frame.EscolheFonte = [](QFont& f, QColor&) {
        f = QFont(QStringLiteral("Courier New"), 30);
        return false;
    };
    frame.EscolheCor = [](QColor& c) {
        c = Qt::red;
        return false;
    };
    frame.EscolheImagem = [](const QString&) { return QString(); };
    frame.spFonteClick();
    frame.spFonte2Click();
    frame.spCorClick();
    frame.spEditarImagemClick();
    // The comparison is with a copy taken before the clicks, since EstiloRelatorio() refers to the
    // live style.
    EXPECT_EQ(EstiloRelatorio().titulo, antes.titulo);
    EXPECT_EQ(EstiloRelatorio().subtitulo, antes.subtitulo);
    EXPECT_EQ(EstiloRelatorio().cor, antes.cor);
    EXPECT_FALSE(QFile::exists(ArquivoLogoPersonalizado()));
}

TEST_F(PersonalizaRel, LogoEscolhidoELimpoNaoDeixaArquivo) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString origem = ambiente.Arquivo(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(img.save(origem, "BMP"));
    frame.EscolheImagem = [origem](const QString&) { return origem; };
    frame.spEditarImagemClick();
    ASSERT_TRUE(QFile::exists(ArquivoLogoPersonalizado()));
    EXPECT_EQ(QImage(ArquivoLogoPersonalizado()).size(), QSize(40, 20));
    EXPECT_FALSE(frame.imgLogoRelatorio->pixmap().isNull());

    // A second frame has not seen the click, so its picture has to come from what the first one
    // left on disk.
    TfrmPersonalizaRel outro;
    outro.CarregaPersonalizacao();
    EXPECT_FALSE(outro.imgLogoRelatorio->pixmap().isNull()) << "o logo gravado aparece na próxima abertura";

    // Clearing has to remove both the file and the picture shown; a file left behind would bring
    // the logo back at the next opening.
    frame.spLimparImagemClick();
    EXPECT_FALSE(QFile::exists(ArquivoLogoPersonalizado()));
    EXPECT_TRUE(frame.imgLogoRelatorio->pixmap().isNull());
}

// The logo's chooser starts in the user's pictures folder (home without one), then in the folder
// of the last picture chosen while that folder exists.
TEST_F(PersonalizaRel, EscolhaDoLogoComecaNaPastaDaUltimaImagem) {
    // Environment variables belong to the whole process, so the old values are kept here and put
    // back before the final check.
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    const QString casa = ambiente.Arquivo(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(casa));
    qputenv("HOME", casa.toUtf8());
    qunsetenv("XDG_CONFIG_HOME");  // no user-dirs file: the pictures folder is $HOME/Pictures
    QStringList inicios;
    QString escolhida;
    // Records the folder offered at each call. Both locals are captured by reference, so changing
    // escolhida later changes the answer, and the copy given to the second frame adds to the same
    // list.
    frame.EscolheImagem = [&](const QString& pasta) {
        inicios << pasta;
        return escolhida;
    };
    frame.spEditarImagemClick();  // no pictures folder yet: home
    ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/Pictures")));
    frame.spEditarImagemClick();  // cancelled: nothing kept
    const QString logos = ambiente.Arquivo(QStringLiteral("logos"));
    ASSERT_TRUE(QDir().mkpath(logos));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    escolhida = logos + QStringLiteral("/marca.bmp");
    ASSERT_TRUE(img.save(escolhida, "BMP"));
    frame.spEditarImagemClick();
    // Back to a cancelled answer, so the remaining two calls record their starting folder without
    // choosing another picture.
    escolhida.clear();
    TfrmPersonalizaRel outro;  // another opening of the window, as the next day
    outro.EscolheImagem = frame.EscolheImagem;
    outro.spEditarImagemClick();
    QFile::remove(logos + QStringLiteral("/marca.bmp"));
    QDir(logos).removeRecursively();
    outro.spEditarImagemClick();  // that folder is gone
    qputenv("HOME", home);
    if (xdg.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", xdg);
    // In order: home while Pictures is missing, Pictures for the cancelled call, Pictures again
    // because cancelling kept nothing, the logos folder after the accepted picture, and Pictures
    // once that folder was deleted.
    EXPECT_EQ(inicios, (QStringList{casa, casa + QStringLiteral("/Pictures"), casa + QStringLiteral("/Pictures"), logos,
                                    casa + QStringLiteral("/Pictures")}));
}

// The fonts and header colour chosen in the frame reach every report the program prints from
// then on, not only the sample: the standard layout gives them to the title and period and to
// the header's shapes; the PDF carries the chosen font.
TEST_F(PersonalizaRel, RelatorioImpressoDepoisDaEscolhaLevaFontesECor) {
    // Printing works with this shared layout configuration, so a copy is kept and restored right
    // after the print, ahead of the assertions that could end the test early.
    const TConfigLayoutPadrao layout = ConfigLayoutPadrao();
    QFont f(QStringLiteral("Courier New"), 18);
    escolheFonteTitulo(f, QColor(128, 0, 0));
    frame.EscolheCor = [](QColor& c) {
        c = QColor(0xAA, 0xBB, 0xCC);
        return true;
    };
    frame.spCorClick();

    // The model gives its labels no font and its rectangle no fill, so the values checked below
    // cannot come from it. The component names matter, as the checks look items up by them.
    const TModeloRelatorio m = TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "versao": 1, "nome": "T", "dados": "ppGeral",
        "bandas": {"cabecalho": {"nome": "bdCab", "altura": 20, "componentes": [
            {"tipo": "retangulo", "nome": "shCabecalho", "esquerda": 0, "topo": 0, "largura": 190, "altura": 8, "espessura": 0},
            {"tipo": "rotulo", "nome": "Titulo", "texto": "Usuários", "esquerda": 0, "topo": 1, "largura": 190, "altura": 7, "alinhamento": "centro"},
            {"tipo": "rotulo", "nome": "Periodo", "texto": "Todos", "esquerda": 0, "topo": 9, "largura": 190, "altura": 5, "alinhamento": "centro"}]},
          "detalhe": {"nome": "bdDet", "altura": 5, "componentes": [
            {"tipo": "campo", "nome": "nmUsuario", "campo": "nmUsuario", "esquerda": 0, "topo": 0, "largura": 80, "altura": 5}]}}})",
                                                         QStringLiteral("t.rtm"));
    auto relatorio = std::make_shared<TRelatorio>(m);
    QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT nmUsuario FROM evdUsuario"));
    // The name must equal the model's "dados" entry, which is how the rows reach the detail band.
    relatorio->DefineDados(QStringLiteral("ppGeral"), ConjuntoDaConsulta(q));
    TfvdRelSimples rel(nullptr, &banco.Conexao());
    TDocumentoRelatorio doc;
    // Takes the place of showing the preview and copies the finished document out, so its items
    // can be examined after printing.
    rel.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    rel.Base().Destino = QStringLiteral("Screen");
    rel.Base().ImprimeRelatorio(relatorio);
    ConfigLayoutPadrao() = layout;
    ASSERT_GT(doc.NumPaginas(), 0);
    // The flags record that the items were found; without them a page lacking both would pass,
    // since the loop's checks would never run.
    bool titulo = false, fundo = false;
    for (const TItemPagina& i : doc.paginas[0].itens) {
        if (i.nome == QLatin1String("Titulo")) {
            titulo = true;
            EXPECT_EQ(i.fonte, QStringLiteral("Courier New"));
            EXPECT_DOUBLE_EQ(i.tamanho, 18);
            EXPECT_EQ(i.cor, QColor(128, 0, 0));
        }
        if (i.nome == QLatin1String("shCabecalho")) {
            fundo = true;
            EXPECT_EQ(i.preenchimento, QColor(0xAA, 0xBB, 0xCC));
        }
    }
    EXPECT_TRUE(titulo);
    EXPECT_TRUE(fundo) << "o cabeçalho do relatório leva a cor escolhida";
    const QString pdf = ambiente.Arquivo(QStringLiteral("estilo.pdf"));
    ASSERT_TRUE(ExportaRelatorio(doc, pdf, TTipoExportacao::Pdf, false));
    // Needs the external pdffonts program on the path: waitForFinished returns false if it cannot
    // start or takes over 60 seconds, and the test then fails here.
    QProcess fontes;
    fontes.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fontes.waitForFinished(60000));
    // Courier New, or the monospaced face the system gives for it
    const QString lista = QString::fromUtf8(fontes.readAllStandardOutput());
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("Courier|Mono"), QRegularExpression::CaseInsensitiveOption)))
        << lista.toStdString();
}

// Same choices as the previous test, but the frame supplies the report itself, whose title
// component is lbTituloPrincipal instead of Titulo.
TEST_F(PersonalizaRel, DemonstracaoSaiNoEstiloEscolhido) {
    QFont f(QStringLiteral("Courier New"), 18);
    escolheFonteTitulo(f, QColor(128, 0, 0));
    frame.EscolheCor = [](QColor& c) {
        c = QColor(0xAA, 0xBB, 0xCC);
        return true;
    };
    frame.spCorClick();

    TfvdRelSimples rel(nullptr, &banco.Conexao());
    TDocumentoRelatorio doc;
    rel.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    frame.VisualizaDemonstracao(banco.Conexao(), rel);
    ASSERT_GT(doc.NumPaginas(), 0);
    bool titulo = false, fundo = false, usuario = false;
    for (const TItemPagina& i : doc.paginas[0].itens) {
        if (i.nome == QLatin1String("lbTituloPrincipal")) {
            titulo = true;
            EXPECT_EQ(i.texto, QStringLiteral("Agenda"));
            EXPECT_EQ(i.fonte, QStringLiteral("Courier New"));
            EXPECT_DOUBLE_EQ(i.tamanho, 18);
            EXPECT_EQ(i.cor, QColor(128, 0, 0));
        }
        if (i.nome == QLatin1String("shCabecalho")) {
            fundo = true;
            EXPECT_EQ(i.preenchimento, QColor(0xAA, 0xBB, 0xCC));
        }
        // Presence is enough, as the names depend on the database; one such item shows that the
        // detail rows were printed.
        if (i.nome == QLatin1String("nmUsuario")) usuario = true;
    }
    EXPECT_TRUE(titulo);
    EXPECT_TRUE(fundo) << "o cabeçalho leva a cor de fundo escolhida";
    EXPECT_TRUE(usuario) << "os usuários são os dados de amostra";
}

}  // namespace
