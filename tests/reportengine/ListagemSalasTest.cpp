// The room listing end to end on a real database: PDF text, spreadsheet, history and timing rows.
#include "Auxiliares.h"
#include "BancoRelatorios.h"

#include "reportengine/Exportacao.h"
#include "reportengine/Pintor.h"
#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/salas/ListagemSalas.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Each test fills a real database, points a report base at a test destination that records what it
// is given, and then checks what was previewed, printed, logged or shown as a message. The
// destination, the settings and the print options have to be in place before the print call,
// because that call reads them. The fixture sets the program name and release that the page header
// shows, and offers a bulk insert with a matching total of pens. The tests go from a full listing
// through the empty and printer cases to printing the window's own data set.
class ListagemSalas : public TBancoRelatoriosTeste {
protected:
    void SetUp() override {
        TBancoRelatoriosTeste::SetUp();
        ConfigLayoutPadrao().nomePrograma = QStringLiteral("Mirel");
        ConfigLayoutPadrao().release = QStringLiteral("7.0.5.3");
    }
    // 150 rooms of farm 1 over three phases (more than two pages), plus rows that must stay out.
    void InsereSalas() {
        Conexao().BeginTrans();
        // The code runs on across the phases, from 1 to 150, and serves as the room number too.
        // Every fifth room of a phase has a null pen count, so the totals must cope with nulls.
        int cd = 1;
        for (int fase : {2, 3, 6})
            for (int n = 1; n <= 50; ++n, ++cd)
                InsereSala(cd, cd, QStringLiteral("Sala %1-%2").arg(fase).arg(n, 2, 10, QChar('0')), 1, fase,
                           n % 5 == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(n % 7 + 1));
        // Same phase as listed rooms but another farm, so only the farm filter can keep it out.
        InsereSala(9001, 1, QStringLiteral("Sala de outra granja"), 2, 2, 4);
        // This one is in farm 1 and phase 6 like the listed rows, so neither of those filters
        // removes it; its negative code and its name are what set it apart.
        InsereSala(-2001, 99, QStringLiteral("Hospital fixo"), 1, 6, 1);
        Conexao().CommitTrans();
    }
    // Repeats the rule of the insert and skips the null rows: 158 pens per phase, 474 for the
    // three phases. The two rows that must stay out would add 4 and 1, so letting either in would
    // change the printed total.
    int baias() {
        int total = 0;
        for (int n = 1; n <= 50; ++n)
            if (n % 5 != 0) total += n % 7 + 1;
        return total * 3;
    }
};

}  // namespace

TEST_F(ListagemSalas, RendersEveryRoomOfTheFarmWithHeaderAndNumberedPages) {
    InsereSalas();
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    base.CarregaConfigRelGraf();
    base.IniciaImpressao(QStringLiteral("fmrCadSala"));
    ASSERT_TRUE(ImprimeListagemSalas(base));
    ASSERT_EQ(destino.visualizados.size(), 1);
    const TDocumentoRelatorio doc = destino.visualizados.first();
    // The text checks below need a first, a middle and a last page to mean anything.
    ASSERT_GE(doc.NumPaginas(), 3);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("salas.pdf");
    ASSERT_TRUE(ExportaRelatorio(doc, pdf, TTipoExportacao::Pdf));
    const QStringList paginas = PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), doc.NumPaginas());
    QStringList vistas;
    // Matches names such as "Sala 2-01" but neither of the two excluded rows, which is why those
    // are searched for separately further down.
    static const QRegularExpression sala(QStringLiteral("Sala \\d-\\d\\d"));
    for (int p = 0; p < paginas.size(); ++p) {
        const QString& t = paginas[p];
        EXPECT_TRUE(t.contains("Listagem de Localizações")) << p;
        EXPECT_TRUE(t.contains("Granja Boa Vista")) << p;
        EXPECT_TRUE(t.contains("Mirel - 7.0.5.3 - FIREBIRD")) << p;
        EXPECT_TRUE(t.contains("Número") && t.contains("Nome") && t.contains("Baias")) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()))) << t.toStdString();
        for (auto it = sala.globalMatch(t); it.hasNext();) vistas << it.next().captured();
    }
    // Exactly 150 matches, together with the search for each of the 150 names, means that every
    // room is printed once and none twice.
    ASSERT_EQ(vistas.size(), 150);
    for (int fase : {2, 3, 6})
        for (int n = 1; n <= 50; ++n) EXPECT_TRUE(vistas.contains(QStringLiteral("Sala %1-%2").arg(fase).arg(n, 2, 10, QChar('0'))));
    const QString tudo = paginas.join('\n');
    EXPECT_FALSE(tudo.contains("outra granja"));
    EXPECT_FALSE(tudo.contains("Hospital fixo"));
    EXPECT_TRUE(tudo.contains("Maternidade") && tudo.contains("Pré-Creche") && tudo.contains("Terminação"));
    // One heading for each phase, counted over all the pages.
    EXPECT_EQ(tudo.count("Localizações na fase:"), 3);
    EXPECT_TRUE(paginas.last().contains(QRegularExpression(QStringLiteral("Total de localizações:\\s+150"))));
    EXPECT_TRUE(paginas.last().contains(QRegularExpression(QStringLiteral("Total de baias:\\s+%1").arg(baias()))));

    // The same rows in the spreadsheet.
    const QString xlsx = dir.filePath("salas.xlsx");
    ASSERT_TRUE(ExportaRelatorio(doc, xlsx, TTipoExportacao::Excel));
    const QMap<QString, QString> celulas = CelulasXlsx(xlsx);
    QStringList nasCelulas;
    for (const QString& v : celulas)
        if (sala.match(v).hasMatch()) nasCelulas << v;
    // The map runs in the order of its keys, which need not be the order of the rows, so both
    // lists are sorted first. Comparing whole lists also catches a room that is repeated or lost.
    nasCelulas.sort();
    vistas.sort();
    EXPECT_EQ(nasCelulas, vistas);

    // A picture of the first page for a person to look at, when asked for (MIREL_SHOTS names the folder).
    const QString shots = qEnvironmentVariable("MIREL_SHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots)) {
        ImagemPagina(doc, 0, 110).save(shots + "/listagem-salas-pagina1.png");
        // QFile::copy does not overwrite, so a picture run would otherwise keep the PDF of an
        // earlier one.
        QFile::remove(shots + "/listagem-salas.pdf");
        QFile::copy(pdf, shots + "/listagem-salas.pdf");
    }
}

TEST_F(ListagemSalas, NoRoomsShowsTheInformationMessageAndPrintsNothing) {
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    base.IniciaImpressao(QStringLiteral("fmrCadSala"));
    // With no rows the function returns false after one informative message. The checks that
    // follow make sure nothing was previewed, cached or logged on the way.
    EXPECT_FALSE(ImprimeListagemSalas(base));
    ASSERT_EQ(m_mensagens.size(), 1);
    EXPECT_EQ(m_mensagens[0].first, TvdMsgType::vdmtInformativo);
    EXPECT_EQ(m_mensagens[0].second, "Não foram encontradas informações para os parâmetros informados.");
    EXPECT_TRUE(destino.visualizados.isEmpty());
    EXPECT_TRUE(base.CacheRelatorio.Vazio());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EVDLOGPERFORMANCE"), 0);
}

TEST_F(ListagemSalas, PrintingWritesOnePerformanceRow) {
    InsereSala(1, 1, "Sala A", 1, 2, 3);
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    // This code is good for one print only: it goes into the log row and is then back at -1, as
    // the last check shows.
    base.CodigoRelatorio = 42;
    base.DescricaoFiltro = QStringLiteral("edFase:Maternidade;");
    base.IniciaImpressao(QStringLiteral("fmrCadSala"));
    ASSERT_TRUE(ImprimeListagemSalas(base));
    // The values below are read by position, so this column order and the indexes must change
    // together.
    QSqlQuery q = Conexao().Executa(
        "SELECT cdusuario, cdempresa, cdrelatorio, nmrelatorio, nmarquivortm, tpbancodados, defiltro, flenviadoorbis, "
        "duracaomilisegundos, dtregistro FROM EVDLOGPERFORMANCE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 42);
    EXPECT_EQ(q.value(3).toString(), "Listagem de Localizações");
    EXPECT_EQ(q.value(4).toString(), "mrListagemSalas.rtm");
    EXPECT_EQ(q.value(5).toString(), "FIREBIRD");
    EXPECT_EQ(q.value(6).toString(), "edFase:Maternidade;");
    EXPECT_EQ(q.value(7).toString().trimmed(), "N");
    // A quick print may take less than a millisecond, so zero is accepted.
    EXPECT_GE(q.value(8).toLongLong(), 0);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(q.value(9).toString()).hasMatch());
    // No second row: one print, one log entry.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(base.CodigoRelatorio, -1);  // used once
}

TEST_F(ListagemSalas, PrinterDestinationGoesToThePrinterWithCopiesAndDraft) {
    InsereSala(1, 1, "Sala A", 1, 2, 3);
    // Scheme "I" and draft "S" reach the report through CarregaConfigRelGraf, so the row must
    // exist before that call.
    Conexao().ExecutaComando("INSERT INTO evdConfigRelGraf (cdConfigRelGraf, cdEmpresa, flEsquemaCor, flImprimeRascunho) VALUES (1, 1, 'I', 'S')");
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    base.CarregaConfigRelGraf();
    base.Destino = QStringLiteral("Printer");
    base.Copias = 2;
    base.ExecutaRelatorio();
    ASSERT_TRUE(ImprimeListagemSalas(base));
    // Two copies are one document sent once with the number beside it, not two documents.
    ASSERT_EQ(destino.impressos.size(), 1);
    EXPECT_EQ(destino.copias, 2);
    EXPECT_TRUE(destino.rascunho);
    // Scheme "I": black and white on paper.
    for (const TItemPagina& i : destino.impressos[0].paginas[0].itens)
        if (i.tipo == TTipoItem::Texto) EXPECT_EQ(i.cor, QColor(Qt::black)) << i.nome.toStdString();
}

TEST_F(ListagemSalas, NoPrinterRefusesBeforeAnythingRuns) {
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    destino.temImpressora = false;
    base.SetDestinoRelatorio(&destino);
    base.Destino = QStringLiteral("Printer");
    // The user has already been told by the message checked below; the exception only stops the
    // run, before any report is built.
    EXPECT_THROW(base.ExecutaRelatorio(), EAbortSilencioso);
    ASSERT_EQ(m_mensagens.size(), 1);
    EXPECT_EQ(m_mensagens[0].first, TvdMsgType::vdmtError);
    EXPECT_EQ(m_mensagens[0].second, "Não existe uma impressora instalada em seu sistema.");
    // Still without a printer, the same call must pass for the screen.
    base.Destino = QStringLiteral("Screen");
    EXPECT_NO_THROW(base.ExecutaRelatorio());
}

TEST_F(ListagemSalas, ColourOnScreenBlackAndWhiteWhenPrintedFromThePreview) {
    InsereSala(1, 1, "Sala A", 1, 2, 3);
    TRelatorioBase base(Conexao());
    base.Config.esquemaCor = TEsquemaCor::ecPBnaImpressao;
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    // The title takes the farm's title font, colour included.
    ConfigLayoutPadrao().fonteTitulo.cor = Qt::darkBlue;
    TModeloRelatorio m = TModeloRelatorio::LeArquivo(PastaModelos() + kModeloListagemSalas);
    auto rel = std::make_shared<TRelatorio>(m);
    rel->DefineDados("ppGeral", ConsultaSalas(Conexao(), 1));
    PreparaListagemSalas(*rel);
    base.ImprimeRelatorio(rel);
    ASSERT_EQ(destino.visualizados.size(), 1);
    // Gives back an invalid colour when the page has no title, so the comparison fails instead of
    // passing by chance.
    auto corTitulo = [](const TDocumentoRelatorio& d) {
        for (const TItemPagina& i : d.paginas[0].itens)
            if (i.nome == "Titulo") return i.cor;
        return QColor();
    };
    EXPECT_EQ(corTitulo(destino.visualizados[0]), QColor(Qt::darkBlue));
    ASSERT_TRUE(destino.gerador);
    // Printing from the preview calls the generator again for the new destination. The document
    // already on screen keeps its blue title, and the new one comes out black.
    EXPECT_EQ(corTitulo(destino.gerador("Printer")), QColor(Qt::black));
    // The title font belongs to the shared layout settings and would carry over into later tests.
    ConfigLayoutPadrao().fonteTitulo.cor = Qt::black;
}

// A window that prints its own data set: no refusal of an empty one, and a blank template
// name prints the last template again with the new rows.
TEST_F(ListagemSalas, PipelineImprimeSemLinhasEModeloEmBrancoRepeteOUltimo) {
    TRelatorioBase base(Conexao());
    TDestinoTeste destino;
    base.SetDestinoRelatorio(&destino);
    base.IniciaImpressao(QStringLiteral("fmrCadSala"));
    // Nothing has been printed yet, so a blank name has no last template to fall back on and is an
    // error.
    EXPECT_THROW(base.ImprimePipeline(QString(), ConsultaSalas(Conexao(), 1), PreparaListagemSalas), EvdErro);
    EXPECT_TRUE(destino.visualizados.isEmpty());

    // ImprimeListagemSalas refuses an empty set with a message; this path prints the page anyway
    // and shows none.
    base.ImprimePipeline(kModeloListagemSalas, ConsultaSalas(Conexao(), 1), PreparaListagemSalas);
    EXPECT_TRUE(m_mensagens.isEmpty());
    ASSERT_EQ(destino.visualizados.size(), 1);
    EXPECT_FALSE(destino.visualizados[0].Textos(0).join(' ').contains(QStringLiteral("Sala A")));
    EXPECT_EQ(base.ModeloAtual(), kModeloListagemSalas);

    InsereSala(1, 1, "Sala A", 1, 2, 3);
    // A name made only of spaces counts as blank. The query is run again so that the room just
    // inserted is in the data.
    base.ImprimePipeline(QStringLiteral("  "), ConsultaSalas(Conexao(), 1), PreparaListagemSalas);
    ASSERT_EQ(destino.visualizados.size(), 2);
    EXPECT_TRUE(destino.visualizados[1].Textos(0).join(' ').contains(QStringLiteral("Sala A")));
    // The two prints are logged and the refused call is not.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM EVDLOGPERFORMANCE"), 2);
}
