// The worksheet builder on a copy of the farm database: worksheet definitions written by the
// test, laid out offscreen and measured in millimetres on the printed document, then read back
// from PDF; the check list and the stored choices; the worksheet settings.
#include "reports/worksheets/fvdFormularioBase2002.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/PdfTeste.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A4 portrait, margins 10/10/8/8: W = 190, printable height 281; page header 12, footer 12.
constexpr double kW = 190;
// The body runs from 20 to 277 mm, measured from the top edge of the paper. The 257 mm between
// them hold titles, captions, rows and legend.
constexpr double kTopoCorpo = 8 + 12;
constexpr double kFimCorpo = 297 - 8 - 12;

// Takes the place of the message box: the text is kept and the answer is 1, so a test can run
// unattended and then assert which messages came. The handler holds this, so declare it before the
// Formulario, which is then destroyed first.
class Respostas {
public:
    Respostas() {
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    ~Respostas() { DefineRespostaMensagens(nullptr); }
    QStringList mensagens;
};

// Arguments of one MontaFormulario call, set by a test before Visualiza. A pointer in segunda is
// not owned and must stay valid until the print ends.
struct TImpressao {
    std::shared_ptr<const IConjuntoDados> dados;
    int formulario = 1;
    // Zero fills the page when the data set is empty. A data set with rows prints its own number
    // of rows.
    int linhas = 0;
    // Empty lets the minimum widths decide, "P" asks for landscape and "R" keeps portrait even
    // when the widths do not fit.
    QString orientacao;
    QString titulo = QStringLiteral("Ficha de teste");
    bool exemplo = false;
    QString legenda = QStringLiteral("S = sim, N = não");
    int separador = TfvdFormularioBase2002::kSemSeparador;
    // A second sheet in the sub-report "SubRelatorio2" under the first.
    std::optional<TImpressao*> segunda;
};

// What the worksheet screen does: a tree of worksheets and a print that builds one of them.
class Formulario : public TfvdFormularioBase2002 {
public:
    // MostraPreview is replaced so that a print ends in documentos instead of a preview window,
    // which lets the tests measure the pages.
    explicit Formulario(TvdConnection& c) : TfvdFormularioBase2002(nullptr, &c) {
        AtualizaGrupo();
        MostraPreview = [this](TfvdFormPreview2002& p) { documentos << p.Documento(); };
    }
    TImpressao impressao;
    QList<TDocumentoRelatorio> documentos;
    QString modeloExtra;  // a template text to print instead of the shipped one

    // Builds one or two worksheets into the same report and prints once at the end.
    // MontaFormulario takes no sub-report argument, so it works on the one last named to
    // DefineSubRelatorio.
    void ExecutaRelatorio() override {
        TfvdFormularioBase2002::ExecutaRelatorio();
        if (!modeloExtra.isEmpty()) {
            // The new report replaces the one the base set up and starts without data or events,
            // so both are bound again, and SubRelatorio1 is chosen again, before anything is
            // built.
            relGeral = std::make_shared<TRelatorio>(TModeloRelatorio::LeTexto(modeloExtra.toUtf8()));
            relGeral->DefineDados("ppGeral", qyGeral);
            relGeral->RegistraEventoTexto("AjustaFonteTexto", [this](TComponenteImpresso& c, QString&) { AjustaFonteTexto(c); });
            DefineSubRelatorio("SubRelatorio1");
        }
        const TImpressao& i = impressao;
        MontaFormulario(i.dados, i.formulario, i.linhas, i.orientacao, i.titulo, i.exemplo, i.legenda, i.separador);
        if (i.segunda) {
            const TImpressao& s = **i.segunda;
            DefineSubRelatorio("SubRelatorio2");
            MontaFormulario(s.dados, s.formulario, s.linhas, s.orientacao, s.titulo, s.exemplo, s.legenda, s.separador);
        }
        ImprimeFormulario();
    }
    TDocumentoRelatorio Visualiza() {
        // Old documents are dropped first, so a print that is refused gives an empty document and
        // not the previous one.
        documentos.clear();
        Imprime(btVisualizar);
        return documentos.isEmpty() ? TDocumentoRelatorio() : documentos.last();
    }
    void AbreConfig(TfvdFormConfigRelGraf2002& d) { btConfigvdOnAfterCreateForm(d); }
    void FechaConfig(TfvdFormConfigRelGraf2002& d, bool ok) { btConfigvdOnAfterCloseForm(d, ok); }

protected:
    void CarregaRelatorios() override {
        // The check list test finds the worksheets by position, as children 0 and 1 of the first
        // group, so the order here matters.
        auto* g = AdicionaItem("Fichas", nullptr);
        AdicionaItem("Ficha de teste", g, "tab", 1);
        AdicionaItem("Ficha simples", g, "tab", 2);
    }
};

// One row of evdFormularioCampo. The texts are pasted into the SQL as they stand, so an apostrophe
// in any of them would break the insert.
struct Coluna {
    int formulario, codigo;
    const char *grupo, *caption, *field, *descricao;
    // percentual is a share of the printable width, and -1 marks a flexible column that takes the
    // rest. Worksheet 1 has 20 + 15 + 15 + 5 = 55 percent fixed, which leaves 45 percent, or 85.5
    // of 190 mm, for Observação.
    int minimo, percentual, frequencia, grupoVisivel;
    const char *obrigatorio, *interface, *impressao, *exemplo;
};

// Worksheet 1: five columns, three under the group caption "Matriz" (two of them in
// visibility group 1), a spacer without caption, a flexible one. Worksheet 2: no group captions.
const Coluna kColunas[] = {
    {1, 1, "Matriz", "Brinco", "nmMatriz", "Brinco da matriz", 20, 20, 1, 0, "S", "S", "S", "1234|5678"},
    {1, 2, "Matriz", "Data", "dtEvento", "&Data do evento", 15, 15, 1, 1, "N", "S", "S", "[Data]|x"},
    {1, 3, "Matriz", "Leitões", "qtLeitoes", "Leitões nascidos", 15, 15, 1, 1, "N", "S", "S", "12"},
    {1, 4, "", "", "", "Espaço", 0, 5, 1, 0, "S", "S", "N", ""},
    {1, 5, "", "Observação", "deObs", "Observação", 40, -1, 1, 0, "N", "S", "S", "boa|ruim"},
    {2, 1, "", "Número", "nuFicha", "Número", 20, 50, 1, 0, "S", "S", "S", ""},
    {2, 2, "", "Nome", "nmFicha", "Nome", 20, -1, 1, 0, "N", "S", "S", ""},
};

// Gives each test a database with just these two worksheets. Tests that change a definition by SQL
// do so before they construct a Formulario, because the definitions are read at construction.
class FormularioBase : public ::testing::Test {
protected:
    void SetUp() override {
        m_banco = std::make_unique<TBancoFazenda>(m_ambiente);
        vdAplicacao.SetEmpresa("1");
        // Columns go before the worksheets they belong to. Existing definitions are removed so
        // that the counts and positions in the tests depend only on kColunas.
        Executa("DELETE FROM evdFormularioCampo");
        Executa("DELETE FROM evdFormulario");
        Executa("INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (1, 'Ficha de teste')");
        Executa("INSERT INTO evdFormulario (cdFormulario, stTitulo) VALUES (2, 'Ficha simples')");
        // Both farms get the same rows, though the tests run as farm 1, so a write that forgets
        // the farm shows up in the rows of farm 2.
        for (int empresa : {1, 2})
            for (const Coluna& c : kColunas)
                Executa(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdFormularioCampo, cdEmpresa, stCaptionGrupo, "
                                       "stCaption, stField, stDescricao, nuLarguraMinima, nuPercentLargura, nuFrequenciaLinha, "
                                       "nuGrupoVisivel, flObrigatorio, flVisivelInterface, flVisivelImpressao, stValorExemplo) "
                                       "VALUES (%1, %2, %3, '%4', '%5', '%6', '%7', %8, %9, %10, %11, '%12', '%13', '%14', '%15')")
                            .arg(c.formulario)
                            .arg(c.codigo)
                            .arg(empresa)
                            .arg(c.grupo, c.caption, c.field, c.descricao)
                            .arg(c.minimo)
                            .arg(c.percentual)
                            .arg(c.frequencia)
                            .arg(c.grupoVisivel)
                            .arg(c.obrigatorio, c.interface, c.impressao, c.exemplo));
    }
    void Executa(const QString& sql) { m_banco->Conexao().ExecutaComando(sql); }
    TvdConnection& Conexao() { return m_banco->Conexao(); }

    static std::shared_ptr<TConjuntoDadosMemoria> Vazio() {
        return std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmMatriz", "CampoAux1"});
    }
    // Each worksheet field followed by its second value or a CAMPOAUX placeholder.
    static std::shared_ptr<TConjuntoDadosMemoria> Linhas(int n) {
        auto d = std::make_shared<TConjuntoDadosMemoria>(
            QStringList{"nmMatriz", "CampoAux1", "dtEvento", "CampoAux2", "qtLeitoes", "qtMortos", "deObs", "nmFuncionario"});
        // The values follow from i, so a test can work out what a row must print: row 1 has M001,
        // 10 + 1 = 11 and 1.
        for (int i = 1; i <= n; ++i)
            d->AdicionaLinha({QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), QVariant(), QStringLiteral("01/02/2026"), QVariant(),
                              10 + i % 5, i % 3, QStringLiteral("obs %1").arg(i), QStringLiteral("F%1").arg(i)});
        return d;
    }

    // Declared before m_banco, which is built from it, so the database is destroyed first.
    TAmbienteTeste m_ambiente;
    std::unique_ptr<TBancoFazenda> m_banco;
};

// Keeps the page's drawing order, which the checks on first and last rules rely on. pagina counts
// from 0 and must exist in the document.
QList<TItemPagina> itens(const TDocumentoRelatorio& doc, int pagina, const std::function<bool(const TItemPagina&)>& f) {
    QList<TItemPagina> r;
    for (const TItemPagina& i : doc.paginas.at(pagina).itens)
        if (f(i)) r << i;
    return r;
}
// Names are matched exactly, and no match gives an empty list. Callers that take value(0) then get
// a default-constructed item instead of an access out of range.
QList<TItemPagina> porNome(const TDocumentoRelatorio& doc, int pagina, const QString& nome) {
    return itens(doc, pagina, [&](const TItemPagina& i) { return i.nome == nome; });
}
bool horizontal(const TItemPagina& i) { return i.tipo == TTipoItem::Linha && std::abs(i.ret.top() - i.ret.bottom()) < 1e-9; }
bool vertical(const TItemPagina& i) { return i.tipo == TTipoItem::Linha && std::abs(i.ret.left() - i.ret.right()) < 1e-9; }
// The row rules: one full-width horizontal line per row of the grid.
QList<TItemPagina> regrasLinhas(const TDocumentoRelatorio& doc, int pagina) {
    // The band keeps out rules of the caption row, and the width keeps out shorter rules such as
    // those in the middle of a two-line record. The width is the portrait one, so this does not
    // serve a landscape sheet.
    return itens(doc, pagina, [](const TItemPagina& i) { return i.banda == "detalhe" && horizontal(i) && std::abs(i.ret.width() - kW) < 1e-6; });
}

}  // namespace

TEST_F(FormularioBase, DefinitionsAreReadOnceWithDescriptionsCleanedAndFlexibleColumnsCounted) {
    Formulario j(Conexao());
    ASSERT_EQ(j.Formularios.size(), 2);
    const TFormulario& f = j.Formularios[0];
    EXPECT_EQ(f.cdFormulario, 1);
    EXPECT_EQ(f.stTitulo, "Ficha de teste");
    EXPECT_EQ(f.nuCamposFlexiveis, 1);
    ASSERT_EQ(f.Campos.size(), 5);
    EXPECT_EQ(f.Campos[1].stDescricao, "Data do evento") << "the first & goes";
    EXPECT_EQ(f.Campos[1].nuGrupoVisivel, 1);
    EXPECT_TRUE(f.Campos[0].flObrigatorio);
    EXPECT_FALSE(f.Campos[3].flVisivelImpressao);
    // The result points into Formularios and is not a copy; an unknown number gives null.
    EXPECT_EQ(j.LocalizaFormulario(2), &j.Formularios[1]);
    EXPECT_EQ(j.LocalizaFormulario(9), nullptr);
    EXPECT_EQ(TfvdFormularioBase2002::LocalizaCampoFormulario(f, "&leitões NASCIDOS"), 2);
    // No match gives one past the last valid index, so the result must be compared with the size
    // of Campos before it is used as an index.
    EXPECT_EQ(TfvdFormularioBase2002::LocalizaCampoFormulario(f, "nenhum"), 5) << "the column count when none matches";
}

TEST_F(FormularioBase, BlankSheetFillsExactlyOnePageWithTheRowsThatFit) {
    Respostas r;
    Formulario j(Conexao());
    j.impressao.dados = Vazio();
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join('\n').toStdString();
    ASSERT_EQ(doc.NumPaginas(), 1);

    // Height left for rows: 281 - (title 6 + page header 12 + caption rows 10 + page footer 12 + legend).
    // The legend is one short line: (1 + 2) lines of 7 pt.
    // The line height follows the fonts installed (33 rows with a legend under 10 mm, 32 above).
    const double legenda = 3 * AlturaTexto(TFonteModelo{"Arial", 7});
    // Bounds for the row count: 281 - 6 - 12 - 10 - 12 = 241 mm are left before the legend, so a
    // legend of 9 mm gives 232 / 7 = 33.1, or 33 rows.
    ASSERT_GT(legenda, 7.0);
    ASSERT_LT(legenda, 14.0);
    const int esperadas = int(std::floor((281 - 6 - 12 - 10 - 12 - legenda) / 7));
    ASSERT_GE(esperadas, 32);
    const QList<TItemPagina> regras = regrasLinhas(doc, 0);
    ASSERT_EQ(regras.size(), esperadas);
    const double topoGrade = kTopoCorpo + 6 + 10;
    // Each rule lies 0.2 mm above the bottom of its row. The grid starts at 20 + 6 + 10 = 36 mm,
    // so the first rule is at 42.8.
    for (int k = 0; k < regras.size(); ++k) EXPECT_NEAR(regras[k].ret.top(), topoGrade + 7 * (k + 1) - 0.2, 1e-6) << "row " << k;
    const double fimGrade = topoGrade + 7 * esperadas;
    // These two checks bracket the count: with 33 rows and a legend of 9 mm the sheet ends at 36 +
    // 231 + 9 = 276, inside 277, and a further row would reach 283.
    EXPECT_LE(fimGrade + legenda, kFimCorpo + 1e-6);
    EXPECT_GT(fimGrade + 7 + legenda, kFimCorpo) << "one more row would not fit";

    // Title, group caption, captions, legend, in millimetres.
    const double th = AlturaTexto(TFonteModelo{"Arial", 10});
    const QList<TItemPagina> titulo = porNome(doc, 0, "lbTituloSubRelatorio1");
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_EQ(titulo[0].texto, "Ficha de teste");
    EXPECT_TRUE(titulo[0].negrito);
    EXPECT_NEAR(titulo[0].ret.top(), kTopoCorpo, 1e-6);
    const QList<TItemPagina> grupo = porNome(doc, 0, "lbGrupo0");
    ASSERT_EQ(grupo.size(), 1);
    EXPECT_EQ(grupo[0].texto, "Matriz");
    EXPECT_NEAR(grupo[0].ret.left(), 10 + 1, 1e-6);
    // Text is placed by its centre, 3 mm below the title for the group caption and 7.5 mm for the
    // column captions, so half the text height is taken off to get the top.
    EXPECT_NEAR(grupo[0].ret.top(), kTopoCorpo + 6 + 3 - th / 2, 1e-6);
    EXPECT_NEAR(grupo[0].ret.width(), 38 + 28.5 + 28.5 - 1, 1e-6);
    struct {
        const char* nome;
        const char* texto;
        // x is the distance from the left margin. Observação starts at 104.5 because the spacer
        // takes 9.5 mm after the first 95, and the spacer itself has no caption to look for.
        double x, w;
    } const colunas[] = {{"lbCampo1", "Brinco", 0, 38}, {"lbCampo2", "Data", 38, 28.5}, {"lbCampo3", "Leitões", 66.5, 28.5},
                         {"lbCampo5", "Observação", 104.5, 85.5}};
    for (const auto& c : colunas) {
        const QList<TItemPagina> l = porNome(doc, 0, c.nome);
        ASSERT_EQ(l.size(), 1) << c.nome;
        EXPECT_EQ(l[0].texto, c.texto);
        EXPECT_NEAR(l[0].ret.left(), 10 + c.x + 1, 1e-6) << c.nome;
        EXPECT_NEAR(l[0].ret.width(), c.w - 1, 1e-6) << c.nome;
        EXPECT_NEAR(l[0].ret.top(), kTopoCorpo + 6 + 5 + 2.5 - th / 2, 1e-6) << c.nome;
        // A full-height rule at the column's left edge in every row.
        const QList<TItemPagina> regra = itens(doc, 0, [&](const TItemPagina& i) {
            return i.banda == "detalhe" && vertical(i) && std::abs(i.ret.left() - (10 + c.x)) < 1e-6 && std::abs(i.ret.height() - 7) < 1e-6;
        });
        EXPECT_GE(regra.size(), esperadas) << c.nome;
    }
    const QList<TItemPagina> lb = porNome(doc, 0, "lbLegendaSubRelatorio1");
    ASSERT_EQ(lb.size(), 1);
    // On a sheet filled to one page the legend closes the grid, 1 mm below the last row. When data
    // rows flow over several pages it goes into the page footer instead.
    EXPECT_EQ(lb[0].banda, "rodapeGrupo");
    EXPECT_NEAR(lb[0].ret.top(), fimGrade + 1, 1e-6);
    EXPECT_NEAR(lb[0].ret.width(), 0.9 * kW, 1e-6);
    EXPECT_TRUE(porNome(doc, 0, "pplbNomeDaEmpresaRel").size() == 1) << "the standard frame";
    EXPECT_TRUE(itens(doc, 0, [](const TItemPagina& i) { return i.tipo == TTipoItem::Imagem; }).isEmpty()) << "no logo";

    const QString pdf = TextoDoPdf(doc, m_ambiente.Arquivo("ficha.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    // The text extraction ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(pdf.count(QChar('\f')), 1) << "one page";
    for (const char* t : {"Ficha de teste", "Matriz", "Brinco", "Data", "Leitões", "Observação", "S = sim, N = não"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

TEST_F(FormularioBase, SixtyRowsFlowOverPagesWithTheLegendInEveryFooter) {
    Respostas r;
    Formulario j(Conexao());
    j.impressao.dados = Linhas(60);
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join('\n').toStdString();
    ASSERT_GE(doc.NumPaginas(), 2);
    const double legenda = 3 * AlturaTexto(TFonteModelo{"Arial", 7});
    QStringList matrizes;
    // Names are gathered across the pages in order, so the checks on size, first and last below
    // would notice a row lost or repeated at a page break.
    for (int p = 0; p < doc.NumPaginas(); ++p) {
        for (const TItemPagina& i : porNome(doc, p, "dtnmMatriz")) matrizes << i.texto;
        const QList<TItemPagina> lb = porNome(doc, p, "lbLegendaSubRelatorio1");
        ASSERT_EQ(lb.size(), 1) << "page " << p + 1;
        EXPECT_EQ(lb[0].banda, "rodape");
        // The footer grew by the legend: it starts legend + 12 above the bottom margin.
        const double topoRodape = 297 - 8 - (legenda + 12);
        // With a legend of 9 mm the footer starts at 297 - 8 - 21 = 268 and the legend 1 mm below
        // that.
        EXPECT_NEAR(lb[0].ret.top(), topoRodape + 1, 1e-6);
        for (const char* frame : {"pplnFooterRel", "pplbPaginaRel"}) {
            const QList<TItemPagina> f = porNome(doc, p, frame);
            ASSERT_EQ(f.size(), 1) << frame;
            EXPECT_NEAR(f[0].ret.top(), topoRodape + legenda, 1e-6) << frame;
        }
        EXPECT_EQ(porNome(doc, p, "lbCampo1").size(), 1) << "the caption row on every page";
        // Rows must stop at the enlarged footer, or they would print over the legend.
        for (const TItemPagina& regra : regrasLinhas(doc, p)) EXPECT_LE(regra.ret.top(), topoRodape) << "page " << p + 1;
    }
    ASSERT_EQ(matrizes.size(), 60);
    EXPECT_EQ(matrizes.first(), "M001");
    EXPECT_EQ(matrizes.last(), "M060");
    // A field's pair: a CAMPOAUX placeholder prints nothing, another column prints under it, centred.
    const QList<TItemPagina> leitoes = porNome(doc, 0, "dtqtLeitoes");
    ASSERT_FALSE(leitoes.isEmpty());
    EXPECT_EQ(leitoes[0].tamanho, 10);
    EXPECT_EQ(leitoes[0].alinhamento & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_NEAR(leitoes[0].ret.left(), 10 + 66.5 + 1, 1e-6);
    EXPECT_NEAR(leitoes[0].ret.width(), 28.5 - 2, 1e-6);
    EXPECT_NEAR(leitoes[0].ret.height(), 4.25, 1e-6);
    EXPECT_TRUE(porNome(doc, 0, "dtCampoAux1").isEmpty());
    EXPECT_EQ(porNome(doc, 0, "dtqtMortos").size(), leitoes.size());
    EXPECT_EQ(porNome(doc, 0, "dtnmFuncionario").size(), leitoes.size());

    const QString pdf = TextoDoPdf(doc, m_ambiente.Arquivo("ficha60.pdf"));
    const QStringList paginas = pdf.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), doc.NumPaginas());
    for (const QString& p : paginas) EXPECT_TRUE(p.contains(QStringLiteral("S = sim, N = não")));
    EXPECT_TRUE(pdf.contains("M060"));
}

TEST_F(FormularioBase, TickingAColumnOfAVisibilityGroupTicksTheOtherAndTheChoiceIsStored) {
    Formulario j(Conexao());
    // The current item is set first because it is the later change to another item that stores the
    // choice.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(0));
    j.MostraCamposFormulario(1);
    ASSERT_EQ(j.lsCampos->count(), 5);
    QListWidgetItem* data = j.lsCampos->findItems("Data do evento", Qt::MatchExactly).value(0);
    QListWidgetItem* leitoes = j.lsCampos->findItems("Leitões nascidos", Qt::MatchExactly).value(0);
    QListWidgetItem* brinco = j.lsCampos->findItems("Brinco da matriz", Qt::MatchExactly).value(0);
    ASSERT_TRUE(data && leitoes && brinco);
    EXPECT_FALSE(brinco->flags() & Qt::ItemIsEnabled) << "a mandatory column cannot be unticked";
    EXPECT_EQ(brinco->checkState(), Qt::Checked);
    EXPECT_FALSE(j.VisibilidadeAlterada);
    // Five columns are laid out two to a line: 5 / 2 + 5 % 2 = 3 lines of 25 plus 20 gives a
    // height of 95.
    EXPECT_EQ(j.gbCamposFormulario->height(), (5 / 2 + 5 % 2) * 25 + 20);

    data->setCheckState(Qt::Unchecked);
    EXPECT_EQ(leitoes->checkState(), Qt::Unchecked);
    EXPECT_FALSE(j.Formularios[0].Campos[2].flVisivelImpressao);
    EXPECT_TRUE(j.VisibilidadeAlterada);
    leitoes->setCheckState(Qt::Checked);
    EXPECT_EQ(data->checkState(), Qt::Checked);
    leitoes->setCheckState(Qt::Unchecked);

    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(1));  // another item is chosen
    EXPECT_FALSE(j.VisibilidadeAlterada);
    QSqlQuery q = Conexao().Executa(
        "SELECT cdEmpresa, cdFormularioCampo, flVisivelImpressao FROM evdFormularioCampo WHERE cdFormulario = 1 "
        "ORDER BY cdEmpresa, cdFormularioCampo");
    QStringList r;
    while (q.next()) r << q.value(0).toString() + q.value(1).toString() + q.value(2).toString().trimmed();
    // Each entry is farm, column and flag: "12N" is farm 1, column 2, not printed. Column 4 is N
    // in both farms from the start, so only columns 2 and 3 differ.
    EXPECT_EQ(r, (QStringList{"11S", "12N", "13N", "14N", "15S", "21S", "22S", "23S", "24N", "25S"}))
        << "the farm's rows follow, the other farm's stay";
    Formulario outra(Conexao());
    EXPECT_FALSE(outra.Formularios[0].Campos[1].flVisivelImpressao) << "read back when the screen opens again";
}

TEST_F(FormularioBase, SettingsAreReadAtOpeningWrittenBackOnCloseAndLargeFontsPrint14) {
    // Two stored values that must not be taken: text that is no number falls back to 0, and a
    // lower-case "s" counts as no.
    GravaIniSistema("FormulariosManejo", "QtdeLinhasAdicionais", "x7");
    GravaIniSistema("FormulariosManejo", "UsarFontesGrandes", "s");
    {
        // This form lives in its own block, so the one opened later has to get the values from the
        // stored settings and not from a form still open.
        Formulario j(Conexao());
        EXPECT_EQ(j.QtdeLinhasAdicionais, 0) << "not a number";
        EXPECT_FALSE(j.UsarFontesGrandes) << "only \"S\"";
        TfvdFormConfigRelGraf2002 d('F', Conexao());
        j.AbreConfig(d);
        EXPECT_FALSE(d.ckUsarFontesGrandes->isChecked());
        EXPECT_FALSE(d.ckImprimirLinhasAdicionais->isChecked());
        d.ckUsarFontesGrandes->setChecked(true);
        d.ckImprimirLinhasAdicionais->setChecked(true);
        d.edQtdeLinhasEmBranco->setText("4");
        // The same edited dialog is closed twice, first as cancelled and then as confirmed, so the
        // flag alone decides whether the values are taken.
        j.FechaConfig(d, false);
        EXPECT_FALSE(j.UsarFontesGrandes) << "a cancelled dialog changes nothing";
        j.FechaConfig(d, true);
        EXPECT_TRUE(j.UsarFontesGrandes);
        EXPECT_EQ(j.QtdeLinhasAdicionais, 4);
        // Closing the form writes the settings; the two reads below depend on it.
        j.close();
    }
    EXPECT_EQ(LeIniSistema("FormulariosManejo", "QtdeLinhasAdicionais"), "4");
    EXPECT_EQ(LeIniSistema("FormulariosManejo", "UsarFontesGrandes"), "S");

    Respostas r;
    Formulario j(Conexao());
    EXPECT_TRUE(j.UsarFontesGrandes);
    EXPECT_EQ(j.QtdeLinhasAdicionais, 4);
    TfvdFormConfigRelGraf2002 d('F', Conexao());
    j.AbreConfig(d);
    EXPECT_TRUE(d.ckUsarFontesGrandes->isChecked());
    EXPECT_TRUE(d.ckImprimirLinhasAdicionais->isChecked());
    EXPECT_EQ(d.edQtdeLinhasEmBranco->text(), "4");
    j.impressao.dados = Linhas(3);
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join('\n').toStdString();
    const QList<TItemPagina> obs = porNome(doc, 0, "dtdeObs");
    ASSERT_EQ(obs.size(), 3);
    for (const TItemPagina& i : obs) EXPECT_EQ(i.tamanho, 14);
    // A text wider than its cell falls back to 10 pt.
    j.impressao.dados = Linhas(1);
    auto largo = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmMatriz", "CampoAux1"});
    largo->AdicionaLinha({QStringLiteral("um brinco comprido demais para a coluna"), QVariant()});
    j.impressao.dados = largo;
    const TDocumentoRelatorio largoDoc = j.Visualiza();
    const QList<TItemPagina> brinco = porNome(largoDoc, 0, "dtnmMatriz");
    ASSERT_EQ(brinco.size(), 1);
    EXPECT_EQ(brinco[0].tamanho, 10);
    j.UsarFontesGrandes = false;
    j.close();
    EXPECT_EQ(LeIniSistema("FormulariosManejo", "UsarFontesGrandes"), "N");
}

TEST_F(FormularioBase, SpacerColumnIsAGapWithoutRules) {
    Formulario j(Conexao());
    j.impressao.dados = Vazio();
    j.impressao.linhas = 3;
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_EQ(doc.NumPaginas(), 1);
    const QList<TItemPagina>& todos = doc.paginas[0].itens;
    int cobertas = 0;
    // k is the drawing position on the page. Later items cover earlier ones, so a rule is hidden
    // only if its index is below that of the white rectangle.
    for (int k = 0; k < todos.size(); ++k) {
        const TItemPagina& r = todos[k];
        if (r.nome != "rtEspaco4") continue;
        EXPECT_EQ(r.tipo, TTipoItem::Retangulo);
        EXPECT_LE(r.espessura, 0) << "no border";
        EXPECT_EQ(r.preenchimento, QColor(Qt::white));
        EXPECT_NEAR(r.ret.left(), 10 + 95, 1e-6);
        EXPECT_NEAR(r.ret.width(), 9.5, 1e-6);
        // Every rule of the same band crossing the gap is drawn before the cover.
        for (int l = 0; l < todos.size(); ++l) {
            const TItemPagina& i = todos[l];
            if (i.tipo != TTipoItem::Linha || i.banda != r.banda || i.ret.top() < r.ret.top() - 1e-6 || i.ret.top() > r.ret.bottom()) continue;
            // The point 100 mm from the margin lies inside the gap, which runs from 95 to 104.5,
            // so a horizontal rule that reaches both sides of it crosses the gap.
            if (horizontal(i) && i.ret.left() < 10 + 100 && i.ret.right() > 10 + 100) {
                EXPECT_LT(l, k);
                ++cobertas;
            }
        }
    }
    EXPECT_EQ(porNome(doc, 0, "rtEspaco4").size(), 1 + 3) << "the caption row and each row";
    // Without a count of crossing rules the loop above would pass even if it had found none to
    // check.
    EXPECT_GE(cobertas, 3);
}

TEST_F(FormularioBase, GroupCaptionWiderThanItsGroupPrintsEmpty) {
    Executa("UPDATE evdFormularioCampo SET stCaptionGrupo = 'Uma legenda de grupo larga demais para caber' WHERE cdFormularioCampo IN (1, 2, 3)");
    // Three columns of 5 percent give 28.5 mm, too narrow for the caption set above. The item is
    // still printed at the group's width, only without text.
    Executa("UPDATE evdFormularioCampo SET nuPercentLargura = 5 WHERE cdFormularioCampo IN (1, 2, 3)");
    Formulario j(Conexao());
    j.impressao.dados = Vazio();
    j.impressao.linhas = 2;
    const TDocumentoRelatorio doc = j.Visualiza();
    const QList<TItemPagina> g = porNome(doc, 0, "lbGrupo0");
    ASSERT_EQ(g.size(), 1);
    EXPECT_NEAR(g[0].ret.width(), 3 * 9.5 - 1, 1e-6);
    EXPECT_TRUE(g[0].texto.isEmpty());
}

TEST_F(FormularioBase, ExampleRowShowsTheFirstPieceAndNoData) {
    Formulario j(Conexao());
    j.impressao.dados = Linhas(2);
    j.impressao.exemplo = true;
    const TDocumentoRelatorio doc = j.Visualiza();
    EXPECT_EQ(porNome(doc, 0, "lbExemplo1").value(0).texto, "1234");
    EXPECT_EQ(porNome(doc, 0, "lbExemplo5").value(0).texto, "boa");
    EXPECT_EQ(porNome(doc, 0, "lbExemplo2").value(0).texto, QDate::currentDate().toString("dd/MM/yyyy")) << "placeholders too";
    EXPECT_NEAR(porNome(doc, 0, "lbExemplo1").value(0).ret.top(), kTopoCorpo + 6 + 12, 1e-6);
    EXPECT_TRUE(itens(doc, 0, [](const TItemPagina& i) { return i.nome.startsWith("dt"); }).isEmpty());
    EXPECT_EQ(regrasLinhas(doc, 0).size(), 2) << "the data set's rows, without values";
}

TEST_F(FormularioBase, SecondSheetTakesItsRowsFromTheSpaceTheFirstLeft) {
    QFile f(PastaModelos() + "vdFormularioLimpo.rtm");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    // The same template with a second sub-report right under the first.
    const int fim = texto.indexOf("\"rodape\": {\"nome\": \"BandaRodape\"");
    ASSERT_GT(fim, 0);
    // The last "]" before the page footer closes a list in the template text. Inserting in front
    // of that bracket appends one more entry to the list, hence the leading comma.
    const int fimTitulo = texto.lastIndexOf("]", fim);
    texto.insert(fimTitulo, R"(, {"tipo": "subrelatorio", "nome": "SubRelatorio2", "dados": "ppSubRel2", "topo": 0.1,
        "grupos": [{"nome": "Grupo0", "cabecalho": {"altura": 5}, "rodape": {"altura": 0}}],
        "bandas": {"titulo": {"altura": 0}, "detalhe": {"altura": 7}}})");
    Respostas r;
    Formulario j(Conexao());
    j.modeloExtra = texto;
    TImpressao segunda;
    segunda.dados = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nuFicha"});
    segunda.formulario = 2;
    segunda.titulo = "Segunda";
    // Without legends the heights are whole numbers, and the row count no longer depends on the
    // installed fonts.
    segunda.legenda.clear();
    j.impressao.dados = Vazio();
    j.impressao.linhas = 10;
    j.impressao.legenda.clear();
    j.impressao.segunda = &segunda;
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join('\n').toStdString();
    ASSERT_EQ(doc.NumPaginas(), 1);
    // First: title 6 + captions 10 + 10 rows. Second: 281 - 12 - 12 - 86 - (6 + 5) = 160 -> 22 rows.
    const QList<TItemPagina> regras = regrasLinhas(doc, 0);
    // The second sheet keeps linhas at 0 and so fills what is left: 160 / 7 = 22.9, which gives 22
    // whole rows.
    EXPECT_EQ(regras.size(), 10 + 22);
    const QList<TItemPagina> titulo2 = porNome(doc, 0, "lbTituloSubRelatorio2");
    ASSERT_EQ(titulo2.size(), 1);
    EXPECT_NEAR(titulo2[0].ret.top(), kTopoCorpo + 6 + 10 + 70, 1e-6);
    EXPECT_LE(regras.last().ret.top() + 0.2, kFimCorpo + 1e-6);
    // The first sheet uses 86 mm and the second 6 + 5 + 154 = 165, together 251 of 281, so about
    // 10.7 percent is free. Page header and footer are not counted as used.
    EXPECT_NEAR(j.PercentualLivre, 100 - (86 + 6 + 5 + 22 * 7) / 281.0 * 100, 1e-9);
}

TEST_F(FormularioBase, PlaceholdersGiveTodayShiftedOrNothing) {
    Formulario j(Conexao());
    const QString f = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(j.SubstituiMarcadores("[Data]-3"), QDate::currentDate().addDays(-3).toString(f));
    EXPECT_EQ(j.SubstituiMarcadores("[Data] + 2"), QDate::currentDate().addDays(2).toString(f));
    EXPECT_EQ(j.SubstituiMarcadores("[Data]"), QDate::currentDate().toString(f));
    // 260 wraps to 260 - 256 = 4, so the date moves four days.
    EXPECT_EQ(j.SubstituiMarcadores("[Data]+260"), QDate::currentDate().addDays(4).toString(f)) << "the offset is a byte";
    EXPECT_EQ(j.SubstituiMarcadores("[]"), "");
    EXPECT_EQ(j.SubstituiMarcadores("Lote"), "Lote");
}

TEST_F(FormularioBase, NumbersOutsideTheDefinitionsAreRefusedWithTheOperationsName) {
    Respostas r;
    Formulario j(Conexao());
    EXPECT_THROW(j.MontaInterface(3, j.lsCampos), EAbortSilencioso);
    EXPECT_EQ(r.mensagens, QStringList{"MontaInterface"});
    EXPECT_EQ(j.lsCampos->count(), 0);
    // Zero is not an error here and just leaves the list empty, but MontaFormulario refuses it
    // below.
    j.MontaInterface(0, j.lsCampos);
    EXPECT_EQ(j.lsCampos->count(), 0);
    j.impressao.dados = Vazio();
    j.impressao.formulario = 0;
    r.mensagens.clear();
    // The refusal does not leave Visualiza as an exception: the message and the absence of a
    // document are what shows it.
    j.Visualiza();
    EXPECT_EQ(r.mensagens, QStringList{"MontaFormulario"});
    EXPECT_TRUE(j.documentos.isEmpty());
}

TEST_F(FormularioBase, ColumnTwoLinesHighMakesTwoLineRecordsWithThePairInItsHalves) {
    Executa("UPDATE evdFormularioCampo SET nuFrequenciaLinha = 2 WHERE cdFormulario = 1 AND cdFormularioCampo = 3");
    Formulario j(Conexao());
    j.impressao.dados = Linhas(2);
    const TDocumentoRelatorio doc = j.Visualiza();
    const double topoGrade = kTopoCorpo + 6 + 10;
    const QList<TItemPagina> regras = regrasLinhas(doc, 0);
    ASSERT_EQ(regras.size(), 2);
    EXPECT_NEAR(regras[1].ret.top(), topoGrade + 2 * 14 - 0.2, 1e-6) << "records 14 mm high";
    // The one-line columns get a rule in the middle of each record; the two-line column does not.
    const QList<TItemPagina> meio = itens(doc, 0, [&](const TItemPagina& i) {
        // Halfway down the first record, at 36 + 7 = 43 mm. Columns one line high are ruled there;
        // 66.5 is missing from the list below because Leitões spans both lines.
        return i.banda == "detalhe" && horizontal(i) && std::abs(i.ret.top() - (topoGrade + 7)) < 1e-6;
    });
    QList<double> esquerdas;
    for (const TItemPagina& i : meio) esquerdas << i.ret.left() - 10;
    EXPECT_EQ(esquerdas, (QList<double>{0, 38, 95, 104.5}));
    const TItemPagina leitoes = porNome(doc, 0, "dtqtLeitoes").value(0);
    const TItemPagina mortos = porNome(doc, 0, "dtqtMortos").value(0);
    // The two values of a pair start at a quarter and three quarters of the record, 3.5 and 10.5
    // mm from its top.
    EXPECT_NEAR(leitoes.ret.top(), topoGrade + 14 * 0.25, 1e-6);
    EXPECT_NEAR(mortos.ret.top(), topoGrade + 14 * 0.75, 1e-6);
    EXPECT_EQ(mortos.texto, "1");
    EXPECT_GT(mortos.ret.top(), leitoes.ret.bottom()) << "the pair does not overlap";
}

// The other columns need at least 20 + 15 + 15 = 50 mm. With 40 the sum is 90 and fits 190; with
// 141 it is 191 and just fails to.
struct CasoOrientacao {
    const char* nome;
    const char* orientacao;
    int minimoObservacao;  // the flexible column's minimum width; 40 + 50 of the others
    bool paisagem;
};
// GoogleTest finds this by name to print the parameter, so a failure shows the case's name instead
// of raw bytes.
void PrintTo(const CasoOrientacao& c, std::ostream* os) { *os << c.nome; }

class OrientacaoFormulario : public FormularioBase, public ::testing::WithParamInterface<CasoOrientacao> {};

TEST_P(OrientacaoFormulario, PageTurnsWhenAskedOrWhenTheMinimumWidthsNeedIt) {
    const CasoOrientacao& c = GetParam();
    Executa(QStringLiteral("UPDATE evdFormularioCampo SET nuLarguraMinima = %1 WHERE cdFormulario = 1 AND cdFormularioCampo = 5")
                .arg(c.minimoObservacao));
    Formulario j(Conexao());
    j.impressao.dados = Vazio();
    j.impressao.linhas = 2;
    j.impressao.orientacao = c.orientacao;
    const TDocumentoRelatorio doc = j.Visualiza();
    ASSERT_EQ(doc.NumPaginas(), 1);
    EXPECT_EQ(doc.paisagem, c.paisagem);
    // W: the printable width, 5 mm less in landscape.
    const double W = c.paisagem ? 297 - 20 - 5 : 190;
    const QList<TItemPagina> regras = itens(doc, 0, [](const TItemPagina& i) { return i.banda == "detalhe" && horizontal(i); });
    ASSERT_FALSE(regras.isEmpty());
    EXPECT_NEAR(regras[0].ret.width(), W, 1e-6);
    EXPECT_NEAR(porNome(doc, 0, "lbCampo5").value(0).ret.width(), 0.45 * W - 1, 1e-6) << "the flexible column takes what is left";
}

// The last argument names each case in the test output. GoogleTest accepts only letters, digits
// and underscores there and needs the names to differ.
INSTANTIATE_TEST_SUITE_P(Casos, OrientacaoFormulario,
                         ::testing::Values(CasoOrientacao{"automaticaCabe", "", 40, false},
                                           CasoOrientacao{"automaticaNaoCabe", "", 141, true},
                                           CasoOrientacao{"paisagemPedida", "P", 40, true},
                                           CasoOrientacao{"retratoMantido", "R", 141, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(FormularioBase, SeparatorRuleOnlyWithoutGroupCaptions) {
    // Counts the vertical rules x mm from the left margin on a sheet with one row. A fresh
    // Formulario each time keeps the prints independent.
    auto regrasEm = [&](int formulario, int separador, double x) {
        Formulario j(Conexao());
        j.impressao.dados = Vazio();
        j.impressao.formulario = formulario;
        j.impressao.linhas = 1;
        j.impressao.separador = separador;
        const TDocumentoRelatorio doc = j.Visualiza();
        return itens(doc, 0, [&](const TItemPagina& i) { return i.banda == "detalhe" && vertical(i) && std::abs(i.ret.left() - 10 - x) < 1e-6; })
            .size();
    };
    // Worksheet 2 has no group captions: column 1 ("Nome") starts at 95.
    EXPECT_EQ(regrasEm(2, 1, 95), 2);
    EXPECT_EQ(regrasEm(2, TfvdFormularioBase2002::kSemSeparador, 95), 1);
    // Worksheet 1 has group captions: no separator; column 1 starts at 38.
    EXPECT_EQ(regrasEm(1, 1, 38), regrasEm(1, TfvdFormularioBase2002::kSemSeparador, 38));
}

TEST_F(FormularioBase, BlankRowsStopAt255WhateverThePageHolds) {
    QFile f(PastaModelos() + "vdFormularioLimpo.rtm");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    ASSERT_TRUE(texto.contains("\"papel\": \"A4\""));
    // A 2500 mm sheet has 2500 - 16 = 2484 mm printable, room for more rows than the cap, so the
    // page height is not what stops them.
    texto.replace("\"papel\": \"A4\"", "\"papel\": \"Personalizado\", \"largura\": 210, \"altura\": 2500");
    // Zero fills the page and 300 asks for a number; both ways must meet the cap.
    for (int pedidas : {0, 300}) {
        Respostas r;
        Formulario j(Conexao());
        j.modeloExtra = texto;
        j.impressao.dados = Vazio();
        j.impressao.linhas = pedidas;
        const TDocumentoRelatorio doc = j.Visualiza();
        ASSERT_TRUE(r.mensagens.isEmpty()) << r.mensagens.join('\n').toStdString();
        ASSERT_EQ(doc.NumPaginas(), 1);
        EXPECT_EQ(regrasLinhas(doc, 0).size(), 255) << pedidas << " rows asked; (2484 - 40 - legend) / 7 would be 347";
    }
}

TEST_F(FormularioBase, ColumnNotOfferedLeavesTheListAndTheSheet) {
    Formulario j(Conexao());
    TfvdFormularioBase2002::SetVisivelInterface(j.Formularios[0], "Observação", false);
    TfvdFormularioBase2002::SetVisivelInterface(j.Formularios[0], "observação", true);  // exact text only
    EXPECT_FALSE(j.Formularios[0].Campos[4].flVisivelInterface);
    j.MostraCamposFormulario(1);
    EXPECT_EQ(j.lsCampos->count(), 4);
    EXPECT_TRUE(j.lsCampos->findItems("Observação", Qt::MatchExactly).isEmpty());
    j.impressao.dados = Vazio();
    j.impressao.linhas = 1;
    const TDocumentoRelatorio doc = j.Visualiza();
    EXPECT_TRUE(porNome(doc, 0, "lbCampo5").isEmpty());
    // The 45 percent of the removed flexible column stay unused instead of being shared out.
    EXPECT_NEAR(porNome(doc, 0, "lbCampo3").value(0).ret.width(), 28.5 - 1, 1e-6) << "the others keep their widths";
}
