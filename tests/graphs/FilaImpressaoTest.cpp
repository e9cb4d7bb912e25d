// The print queue of the analysis window: adding frozen graphs, printing them in one document,
// the preview's commands and the document's sections by kind.
#include "JanelaGraficoTeste.h"

#include "core/util/Excecoes.h"
#include "graphs/base/DialogosGrafico.h"
#include "graphs/base/ImpressaoFilaGrafico.h"
#include "support/JanelaAberta.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Adds the graph of the button's panel through the size dialog; `tecla` ends the dialog.
bool adiciona(TJanelaTeste& j, QToolButton* botao, int tecla = Qt::Key_Return, bool pequeno = false,
              const std::function<void(TfvdConfigTamanhoGraf&)>& olha = {}) {
    // The result tells whether the dialog appeared, not whether a graph was queued: the tests
    // expect true after Escape as well, and false when the full queue stops the dialog from
    // opening.
    return AoMostrar<TfvdConfigTamanhoGraf>([botao] { botao->click(); },
                                            [&](TfvdConfigTamanhoGraf& d) {
                                                // The observer runs before the small size is chosen
                                                // and before the key, so it sees the dialog as it
                                                // opened, with its default choice.
                                                if (olha) olha(d);
                                                if (pequeno) d.rbTamPequeno->setChecked(true);
                                                QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
                                                // sendEvent delivers the key to the dialog at once,
                                                // so the helper does not depend on which window has
                                                // the keyboard focus.
                                                QApplication::sendEvent(&d, &k);
                                            });
}

// Prints the queue to the preview; `usa` gets the open preview.
void visualiza(TJanelaTeste& j, const std::function<void(TfvdFormPreview2002&)>& usa) {
    // The hook holds `usa` by reference, which is good only during this call. That is why it is
    // set just before printing and removed right after it.
    j.MostraPreview = [&](TfvdFormPreview2002& p) { usa(p); };
    j.Base().Destino = QStringLiteral("Screen");
    j.Imprime();
    j.MostraPreview = nullptr;
}

// The areas come in page order, so with one area per graph the index is the graph's place in the
// queue. They are copies: a list taken before a command still describes the document as it was
// then, and has to be fetched again afterwards.
QList<TAreaClicavel> areas(const TDocumentoRelatorio& doc, const QString& acao) {
    QList<TAreaClicavel> r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TAreaClicavel& a : p.areas)
            if (a.acao == acao) r << a;
    return r;
}

// The tests count on three of these images per graph on the screen, so three graphs give 9 and an
// empty table still gives its 3. A document generated for the PDF has none.
int imagensComando(const TDocumentoRelatorio& doc) {
    int n = 0;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& it : p.itens)
            if (it.tipo == TTipoItem::Imagem && it.nome.startsWith(QStringLiteral("imgReport"))) ++n;
    return n;
}

// Titles in printing order, which makes this the quickest way to check the order of the graphs
// after a command. A title of several lines is expected here joined by " - ".
QStringList titulos(const TDocumentoRelatorio& doc) {
    QStringList r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& it : p.itens)
            if (it.nome.startsWith(QStringLiteral("lbTitulo"))) r << it.texto;
    return r;
}

}  // namespace

// These tests go through the window's own buttons, captions and preview. The DocumentoFila tests
// further down call MontaRelatorioFila directly with graphs built by hand.
class FilaImpressao : public JanelaGraficoBase {};

TEST_F(FilaImpressao, TheEleventhGraphIsRefusedUntilTheQueueIsEmptiedAndEscapeAddsNothing) {
    auto j = abre();
    ASSERT_TRUE(j->GraficoPeriodo());
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (0)"));
    // Escape still counts as a dialog shown, hence the true; what proves the cancellation is the
    // queue size on the next line.
    EXPECT_TRUE(adiciona(*j, j->btAddGrafPeriodo, Qt::Key_Escape));
    EXPECT_EQ(j->TamanhoFila(), 0);
    // Odd positions take the small size, so positions 0 and 1 are enough to check both heights
    // below, 88 and 44. The ASSERT stops at the first failure, since the limit means nothing
    // unless all ten were added.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo, Qt::Key_Return, i % 2 == 1));
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (10)"));
    EXPECT_EQ(j->GraficoDaFila(0)->AlturaImpressao, 88);
    EXPECT_EQ(j->GraficoDaFila(1)->AlturaImpressao, 44);
    // Emptied here so that the single message counted below can only come from the eleventh
    // attempt.
    mensagens.clear();
    // the eleventh: the message, no dialog
    EXPECT_FALSE(adiciona(*j, j->btAddGrafPeriodo));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.at(0), QStringLiteral("O limite máximo de gráficos na fila de impressão foi atingido.\n\n"
                                              "Para adicionar um novo gráfico, imprima os gráficos da fila e em seguida esvazie a fila de impressão."));
    EXPECT_EQ(j->TamanhoFila(), 10);
    // a click on the caption empties the queue as the button does
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Only the release is sent, straight to the label, so the caption must react to the release
    // itself and not to a full press and release. The same event object serves the second caption
    // below.
    QApplication::sendEvent(j->lbFilaDeImpressao, &solta);
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (0)"));
    // and the caption under the grouped panel adds as its button does
    EXPECT_TRUE(AoMostrar<TfvdConfigTamanhoGraf>([&] { QApplication::sendEvent(j->lbAddGraficoAgrupado, &solta); },
                                                 [](TfvdConfigTamanhoGraf& d) { d.btAddGrafPeriodo->click(); }));
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (1)"));
    EXPECT_TRUE(j->GraficoDaFila(0)->Agrupado);
}

TEST_F(FilaImpressao, ATableOffersOnlyTheNormalSizeAndTheDialogOpensBelowTheButton) {
    auto j = abre();
    // The rest of the test relies on the grouped panel opening as a table; a different starting
    // kind would offer the second size and make the checks below fail for the wrong reason.
    ASSERT_EQ(j->TipoSerieAgrupado(), QLatin1Char('T'));
    bool oculto = false;
    int altura = 0;
    QPoint posicao;
    EXPECT_TRUE(adiciona(*j, j->btAddGraficoAgrupado, Qt::Key_Return, false, [&](TfvdConfigTamanhoGraf& d) {
        // The dialog's state is copied into locals so that it can be checked after the dialog has
        // closed. isHidden looks at the option's own hidden flag, so it does not depend on whether
        // the parent is on screen.
        oculto = d.rbTamPequeno->isHidden();
        altura = d.height();
        posicao = d.pos();
        EXPECT_TRUE(d.rbTamNormal->isChecked());
        // With the option gone the dialog is lower, 55 in the check below, and the confirming
        // button must still lie wholly inside it.
        EXPECT_TRUE(d.btAddGrafPeriodo->geometry().bottom() < d.height());
    }));
    EXPECT_TRUE(oculto);
    EXPECT_EQ(altura, 70 - 15);
    const QPoint canto = j->btAddGraficoAgrupado->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(posicao.x(), canto.x());
    // below the button, or above it when the work area ends first
    EXPECT_TRUE(posicao.y() == canto.y() + j->btAddGraficoAgrupado->height() + 1 || posicao.y() + altura == canto.y());
    ASSERT_EQ(j->TamanhoFila(), 1);
    EXPECT_EQ(j->GraficoDaFila(0)->TipoSerie, QLatin1Char('T'));
    EXPECT_EQ(j->GraficoDaFila(0)->AlturaImpressao, 88);
    // a period bar graph keeps both sizes
    EXPECT_TRUE(adiciona(*j, j->btAddGrafPeriodo, Qt::Key_Return, false, [&](TfvdConfigTamanhoGraf& d) {
        EXPECT_FALSE(d.rbTamPequeno->isHidden());
        EXPECT_EQ(d.rbTamPequeno->text(), QStringLiteral("Tamanho Pequeno"));
    }));
}

TEST_F(FilaImpressao, AGroupedPieOffersTheAdjustedSize) {
    auto j = abre();
    // The click only starts the change of kind; processa lets the window handle what is pending
    // before the kind is read.
    j->btPizza2->click();
    processa();
    ASSERT_EQ(j->TipoSerieAgrupado(), QLatin1Char('P'));
    QString texto;
    // The option reads differently for a pie, yet choosing it goes through the same rbTamPequeno
    // and gives the same height of 44 as the small size of the bar graph.
    EXPECT_TRUE(adiciona(*j, j->btAddGraficoAgrupado, Qt::Key_Return, true, [&](TfvdConfigTamanhoGraf& d) { texto = d.rbTamPequeno->text(); }));
    EXPECT_EQ(texto, QStringLiteral("Tamanho Ajustado"));
    ASSERT_EQ(j->TamanhoFila(), 1);
    EXPECT_EQ(j->GraficoDaFila(0)->AlturaImpressao, 44);
}

TEST_F(FilaImpressao, AQueuedGraphPrintsItsOwnDataPeriodAndFiltersAfterTheScreenChanged) {
    auto j = abre();
    j->AplicaPeriodo(QDate(2008, 11, 1), QDate(2009, 3, 31));
    processa();
    // The condition is true for any row, so what matters in these filters is their names, which
    // must come out in this order in the printed filter line.
    j->ObjetoTela()->Filtros.append(TFiltro{1, QStringLiteral("Parto"), QStringLiteral("1 = 1")});
    j->ObjetoTela()->Filtros.append(TFiltro{2, QStringLiteral("Desmame"), QStringLiteral("1 = 1")});
    ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo));
    const TObjetoGrafico& q = *j->GraficoDaFila(0);
    // November 2008 to March 2009 is five months, one row for each. The row count and the number
    // of points are the marks that tell the queued graph from the screen's after the change.
    ASSERT_EQ(q.CarregaRecordset()->NumLinhas(), 5);
    ASSERT_FALSE(q.Series.empty());
    const int pontos = q.Series.front()->Quantidade();
    // the screen moves on: another period, no filters, the graph drawn again
    j->ObjetoTela()->Filtros.clear();
    j->AplicaPeriodo(QDate(2010, 1, 1), QDate(2010, 12, 31));
    processa();
    // Proves that the screen really moved on: its query now has one row while the queued graph,
    // checked next, still has its five. Without this the checks on the queue could pass with
    // nothing changed.
    EXPECT_EQ(j->qyGrafPeriodo->RecordCount(), 1);
    EXPECT_EQ(j->GraficoDaFila(0)->CarregaRecordset()->NumLinhas(), 5);
    EXPECT_EQ(j->GraficoDaFila(0)->Series.front()->Quantidade(), pontos);
    QTemporaryDir pasta;
    QString texto, filtro;
    visualiza(*j, [&](TfvdFormPreview2002& p) {
        // The filter text is read from the document item because its double spaces around ">" may
        // not survive the text extraction. The PDF text is therefore compared further down only
        // after simplified() has reduced runs of spaces to one.
        for (const TItemPagina& it : p.Documento().paginas.at(0).itens)
            if (it.nome == QStringLiteral("lbFiltro0")) filtro = it.texto;
        // An ASSERT inside the lambda leaves only the lambda. The test goes on, and `texto` stays
        // empty, so the checks after the preview fail too.
        ASSERT_TRUE(p.ExportaRelatorio(pasta.filePath(QStringLiteral("fila.pdf")), TTipoExportacao::Pdf));
        QProcess t;
        // The final "-" makes pdftotext write to standard output, so no second file is needed.
        // -layout keeps the words of a line together as they stand on the page.
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pasta.filePath(QStringLiteral("fila.pdf")), QStringLiteral("-")});
        ASSERT_TRUE(t.waitForFinished(60000));
        texto = QString::fromUtf8(t.readAllStandardOutput());
    });
    EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/11/2008 - 31/03/2009"))) << texto.toStdString();
    EXPECT_EQ(filtro, QStringLiteral("FILTRO: Parto  >  Desmame"));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("FILTRO: Parto > Desmame"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("MATERNIDADE - Mortalidade (%) - Mês"))) << texto.toStdString();
    // The helper set the destination to "Screen"; printing must put the window's own value back.
    EXPECT_EQ(j->Destino(), QStringLiteral("TELA"));
}

// "Imprimir" on a station without a printer writes the queue to the PDF file the user names,
// the graphs' titles and period as a reader sees them; a cancelled file writes nothing.
TEST_F(FilaImpressao, ImprimirSemImpressoraGravaOPdfDaFila) {
    auto j = abre();
    // Set before the first click, because this is what turns "Imprimir" from a print into a
    // question for a file name.
    j->semImpressora = true;
    j->AplicaPeriodo(QDate(2008, 11, 1), QDate(2009, 3, 31));
    processa();
    ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fila.pdf"));
    int perguntas = 0;
    // The handler below reads this by reference. It has no value at the first click, which stands
    // for a cancelled choice, and holds the path at the second, so one handler serves both
    // answers.
    QString resposta;
    // The handler is static and so outlives this test, while it refers to this test's locals. It
    // must be removed before they go out of scope.
    TfvdFormCustomRelGrafBase::DefineEscolhaArquivoPdf([&](QWidget*, const QString&) {
        ++perguntas;
        return resposta;
    });
    mensagens.clear();
    j->btImprimir->click();  // the file refused
    processa();
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(QFile::exists(arquivo));
    // Cancelling is the user's choice, so it must bring neither a file nor a message.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    resposta = arquivo;
    j->btImprimir->click();
    processa();
    // Removed ahead of the ASSERTs that follow: one that fails leaves the test at once, and the
    // static handler would then keep references to locals that no longer exist.
    TfvdFormCustomRelGrafBase::DefineEscolhaArquivoPdf(nullptr);
    EXPECT_EQ(perguntas, 2);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(" | ").toStdString();
    // Only the two ends of the message are compared because the path between them belongs to a
    // temporary folder and changes with each run.
    EXPECT_TRUE(mensagens.at(0).startsWith(QStringLiteral("O arquivo \""))) << mensagens.at(0).toStdString();
    EXPECT_TRUE(mensagens.at(0).endsWith(QStringLiteral("\" foi criado com sucesso!"))) << mensagens.at(0).toStdString();
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(60000));
    const QString texto = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("MATERNIDADE - Mortalidade (%) - Mês"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Período: 01/11/2008 - 31/03/2009"))) << texto.toStdString();
    EXPECT_EQ(j->TamanhoFila(), 1);  // the queue stays for the next printing
    EXPECT_EQ(j->Destino(), QStringLiteral("TELA"));
}

TEST_F(FilaImpressao, PreviewCommandsDeleteAndMoveAndTheQueueFollowsAfterClosing) {
    auto j = abre();
    // The line break in the first title is deliberate: the printed title must show it as " - ",
    // and the expected lists below contain "A - primeiro".
    const QStringList nomes = {QStringLiteral("A\nprimeiro"), QStringLiteral("B"), QStringLiteral("C")};
    for (const QString& n : nomes) {
        // The same screen graph is renamed before each addition. Three different titles in the
        // queue therefore also show that each entry was frozen when it was added.
        j->GraficoPeriodo()->Titulo = n;
        ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo, Qt::Key_Return, true));
    }
    std::vector<const TObjetoGrafico*> antes;
    // The addresses are kept so that the end of the test can tell the same objects in a new order
    // from copies rebuilt after the preview.
    for (int i = 0; i < 3; ++i) antes.push_back(j->GraficoDaFila(i));
    QStringList mostrados, depoisExcluir, depoisMover;
    int comandos = -1;
    visualiza(*j, [&](TfvdFormPreview2002& p) {
        mostrados = titulos(p.Documento());
        comandos = imagensComando(p.Documento());
        // One delete area per graph, in queue order, so index 1 is graph B. The size is checked
        // first because at() must not be called beyond the end.
        const auto excluir = areas(p.Documento(), kAcaoExcluirGrafico);
        ASSERT_EQ(excluir.size(), 3);
        p.AoClicarArea(excluir.at(1));
        depoisExcluir = titulos(p.Documento());
        // Fetched again because the deletion changed the document. Two graphs remain and both have
        // this area, the last one included.
        const auto abaixo = areas(p.Documento(), kAcaoMoverAbaixo);
        ASSERT_EQ(abaixo.size(), 2);
        p.AoClicarArea(abaixo.at(0));  // the first graph, now above the third
        depoisMover = titulos(p.Documento());
        QTemporaryDir pasta;
        // The document must still export after its sections were deleted and moved, not only show
        // the new order in the preview.
        ASSERT_TRUE(p.ExportaRelatorio(pasta.filePath(QStringLiteral("c.pdf")), TTipoExportacao::Pdf));
    });
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("A - primeiro"), QStringLiteral("B"), QStringLiteral("C")}));
    // Three graphs with three command images each.
    EXPECT_EQ(comandos, 9);
    EXPECT_EQ(depoisExcluir, (QStringList{QStringLiteral("A - primeiro"), QStringLiteral("C")}));
    EXPECT_EQ(depoisMover, (QStringList{QStringLiteral("C"), QStringLiteral("A - primeiro")}));
    // The queue takes over what was done in the preview: A B C without B is A C, and moving A down
    // gives C A. The old third object is therefore first and the old first one second.
    ASSERT_EQ(j->TamanhoFila(), 2);
    EXPECT_EQ(j->GraficoDaFila(0), antes.at(2));
    EXPECT_EQ(j->GraficoDaFila(1), antes.at(0));
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (2)"));
    // kept in the report history as a graph document
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EMRHISTORICORELATORIO WHERE FLTPDOCUMENTO = 'G'")), 1);
}

TEST_F(FilaImpressao, AnEmptyQueuePrintsNothing) {
    auto j = abre();
    mensagens.clear();
    bool mostrou = false;
    // The callback must never run: an empty queue ends in a message before a preview opens, and
    // nothing is written to the report history.
    visualiza(*j, [&](TfvdFormPreview2002&) { mostrou = true; });
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foi selecionado nenhum gráfico para a impressão.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EMRHISTORICORELATORIO")), 0);
}

// ---- the document by kind, without the window ----------------------------------------------------

class DocumentoFila : public JanelaGraficoBase {
protected:
    // Builds a graph of one kind whose rows come from `sql`. GravaRecordset stores them in the
    // graph while the local query is still open, so the graph can be used after the query is gone.
    // The caller owns the result and must keep it alive while a report is built and generated,
    // because the queue vectors in these tests hold plain pointers. The height of 88 is a default
    // that a test may replace, as the grouped pie does with 44.
    std::unique_ptr<TObjetoGrafico> grafico(QChar tipo, const QString& sql) {
        auto g = std::make_unique<TObjetoGrafico>();
        g->TipoSerie = tipo;
        g->Titulo = QStringLiteral("Gráfico ") + tipo;
        g->AlturaImpressao = 88;
        TvdQuery q(&c());
        q.SQL() << sql;
        q.Open();
        g->GravaRecordset(q);
        return g;
    }
};

TEST_F(DocumentoFila, APieOfAHundredCategoriesGetsTheTallestLegendNotKeptTogether) {
    c().ExecutaComando(QStringLiteral("CREATE TABLE TesteCem (Descricao VARCHAR(20), Valor INTEGER)"));
    // One arg() call replaces both %1 markers, so row i + 1 holds its own number as name suffix
    // and as value.
    for (int i = 0; i < 100; ++i) c().ExecutaComando(QStringLiteral("INSERT INTO TesteCem VALUES ('Cat %1', %1)").arg(i + 1));
    auto pizza = grafico(u'P', QStringLiteral("SELECT Descricao, Valor FROM TesteCem"));
    pizza->CampoCategoria = QStringLiteral("Descricao");
    pizza->AdicionaCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), {}, 120, 0, 0, u'N');
    pizza->AdicionaCampo(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("#,##0"), 60, 1, 1, u'N');
    auto s = NovaSerieGrafico(u'P');
    // The hue is three times the index, from 0 to 297, so each slice has its own colour and stays
    // below the limit of 359. Index 10 has hue 30, the value checked on the swatches below.
    for (int i = 0; i < 100; ++i) s->Adiciona(i + 1, QStringLiteral("Cat %1").arg(i + 1), QColor::fromHsv(i * 3, 200, 200));
    pizza->AdicionaSerieGrafico(std::move(s));
    std::vector<TSecaoFila> secoes;
    std::vector<TObjetoGrafico*> fila{pizza.get()};
    // `secoes` receives the layout chosen for each graph, in the order of `fila`, which lets the
    // heights be checked without searching the generated pages.
    auto r = MontaRelatorioFila(fila, &secoes);
    ASSERT_EQ(secoes.size(), 1u);
    // By the rule of the cases further down, 100 rows would need 102 * 3.969 + 0.53 = 405.368, so
    // the height stops at its upper limit of 257. A legend that long cannot stay in one piece,
    // hence the false on the next line.
    EXPECT_DOUBLE_EQ(secoes[0].alturaLegenda, 257);
    EXPECT_FALSE(secoes[0].legendaJunta);
    // The same report is generated for two devices. Only the screen document carries the command
    // images and their clickable areas; the PDF must have neither.
    const TDocumentoRelatorio tela = r->Gera({QStringLiteral("Screen")});
    const TDocumentoRelatorio pdf = r->Gera({QStringLiteral("PDFFile")});
    EXPECT_EQ(imagensComando(tela), 3);
    EXPECT_EQ(imagensComando(pdf), 0);
    EXPECT_TRUE(areas(pdf, kAcaoExcluirGrafico).isEmpty());
    // each row's swatch in its category's colour
    QList<QColor> cores;
    for (const TPaginaRelatorio& p : tela.paginas)
        for (const TItemPagina& it : p.itens)
            if (it.nome == QStringLiteral("shLegenda0")) cores << it.preenchimento;
    // One swatch per category over all pages. The count is asserted first so that reading index 10
    // cannot go past the end.
    ASSERT_EQ(cores.size(), 100);
    EXPECT_EQ(cores.at(10), QColor::fromHsv(30, 200, 200));
    EXPECT_GT(tela.NumPaginas(), 1);
}

struct CasoLegenda {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores and
    // must not repeat within the suite.
    const char* nome;
    int linhas;
    bool normal;
    double altura;
};

class AlturaLegenda : public ::testing::TestWithParam<CasoLegenda> {};

TEST_P(AlturaLegenda, FollowsRowsWithinItsLimits) {
    EXPECT_NEAR(AlturaLegendaPizza(GetParam().linhas, GetParam().normal), GetParam().altura, 1e-9);
}

// The height is (rows + 2) * 3.969 + 0.53, held within limits. Three rows give 20.375, which the
// normal size keeps and the small size raises to its minimum of 50. Twenty rows give 87.848, above
// that minimum, and a hundred are cut to 257 in both sizes.
INSTANTIATE_TEST_SUITE_P(Pizza, AlturaLegenda,
                         ::testing::Values(CasoLegenda{"TresLinhasNormal", 3, true, 5 * 3.969 + 0.53}, CasoLegenda{"TresLinhasPequeno", 3, false, 50},
                                           CasoLegenda{"VinteLinhasPequeno", 20, false, 22 * 3.969 + 0.53},
                                           CasoLegenda{"CemLinhas", 100, true, 257}, CasoLegenda{"CemLinhasPequeno", 100, false, 257}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DocumentoFila, ATableDrawsItsBarColumnAndTotalsAndKeepsTogetherUnderSixtySixRows) {
    auto t = grafico(u'T', QStringLiteral("SELECT Ano, Periodo, Valor, Valor * 2 AS Percentual FROM TesteGraficoMes ORDER BY Ano, Periodo"));
    t->AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'C');
    t->AdicionaCampo(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("#,##0.0"), 120, 1, 1, u'S');
    // This column's total is handed in as 4.5 with its own colour. The column before it, marked S,
    // has its total worked out from the rows instead.
    t->AdicionaCampoTotalCor(QStringLiteral("Média"), QStringLiteral("Periodo"), QStringLiteral("#,##0.00"), 60, 1, 1, u'M', 4.5, Qt::red);
    t->CampoBarraProgresso = QStringLiteral("Percentual");
    t->CorTabela = QColor(0, 0, 200);
    // Counted from 0: it is the second bar that must appear in the table's full colour below.
    t->LinhaDestacada = 1;
    std::vector<TSecaoFila> secoes;
    std::vector<TObjetoGrafico*> fila{t.get()};
    auto r = MontaRelatorioFila(fila, &secoes);
    EXPECT_TRUE(secoes.at(0).mantemJunto);
    // For a table this field serves as the full width of the bar column, and it is read after the
    // report was built. The bars below are measured as a share of it.
    const double cheia = t->AlturaImpressao;
    EXPECT_GT(cheia, 50);
    const TDocumentoRelatorio doc = r->Gera({QStringLiteral("PDFFile")});
    // These point into `doc`, so they hold only while the document exists unchanged.
    QList<const TItemPagina*> barras;
    QString soma, media;
    QColor corMedia;
    for (const TItemPagina& it : doc.paginas.at(0).itens) {
        // Item names carry the section number and, for columns, the column number after the
        // underscore: clTotal0_1 is the total of column 1 in section 0. The bars are collected in
        // row order.
        if (it.nome == QStringLiteral("shBarra0")) barras << &it;
        if (it.nome == QStringLiteral("clTotal0_1")) soma = it.texto;
        if (it.nome == QStringLiteral("lbTotal0_2")) {
            media = it.texto;
            corMedia = it.cor;
        }
    }
    ASSERT_EQ(barras.size(), 6);
    // 30 → 60 % of the full width; 45 → 90 %; the highlighted row in the table's colour, the others light
    EXPECT_NEAR(barras.at(0)->ret.width(), cheia * 0.6, 1e-6);
    EXPECT_NEAR(barras.at(1)->ret.width(), cheia * 0.9, 1e-6);
    EXPECT_EQ(barras.at(1)->preenchimento, QColor(0, 0, 200));
    EXPECT_EQ(barras.at(0)->preenchimento, CorClara(QColor(0, 0, 200)));
    // The column's format decides the decimals, one for the sum and two for the average, and the
    // text uses the decimal comma.
    EXPECT_EQ(soma, QStringLiteral("162,4"));
    EXPECT_EQ(media, QStringLiteral("4,50"));
    EXPECT_EQ(corMedia, QColor(Qt::red));
}

TEST_F(DocumentoFila, AQueueOfEveryKindPrintsToPdfAndRendersToPages) {
    // bars with goal and average
    auto barras = grafico(u'B', QStringLiteral("SELECT Ano, Periodo, Valor FROM TesteGraficoMes ORDER BY Ano, Periodo"));
    barras->Titulo = QStringLiteral("MATERNIDADE\nMortalidade (%)");
    // Having a goal or average and showing its line are separate flags. All four are set so that
    // the strip with both texts is part of the header, which adds to the height checked below.
    barras->Meta.TemMeta = barras->Meta.TemMedia = barras->Meta.MostraLinhaMeta = barras->Meta.MostraLinhaMedia = true;
    barras->Meta.ValorMeta = 28;
    barras->Meta.ValorMedia = 27.1;
    barras->Meta.Formato = QStringLiteral("#,##0.0");
    barras->Meta.CorMedia = QColor(0, 128, 0);
    barras->TituloEixoValor = QStringLiteral("Mortalidade (%)");
    barras->TituloEixoCategoria = QStringLiteral("Mês");
    barras->EscalaAutomatica = true;
    auto s = NovaSerieGrafico(u'B');
    s->titulo = QStringLiteral("2009");
    const double valores[] = {30, 45, 20, 35, 25};
    // The points are set by hand and are not derived from the rows stored in the graph; the chart
    // and the recordset are filled separately.
    for (int i = 0; i < 5; ++i) s->Adiciona(valores[i], QStringLiteral("M%1").arg(i + 1), QColor(60, 90, 200));
    barras->AdicionaSerieGrafico(std::move(s));
    // a table with its bar column and totals
    auto tabela = grafico(u'T', QStringLiteral("SELECT Ano, Periodo, Valor, Valor * 2 AS Percentual FROM TesteGraficoMes ORDER BY Ano, Periodo"));
    tabela->AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'C');
    tabela->AdicionaCampo(QStringLiteral("Mês"), QStringLiteral("Periodo"), QStringLiteral("#0"), 60, 2, 2, u'N');
    tabela->AdicionaCampo(QStringLiteral("Mortos"), QStringLiteral("Valor"), QStringLiteral("#,##0.0"), 120, 1, 1, u'S');
    tabela->CampoBarraProgresso = QStringLiteral("Percentual");
    tabela->CorTabela = QColor(60, 90, 200);
    tabela->LinhaDestacada = 2;
    // a pie with its legend
    auto pizza = grafico(u'P', QStringLiteral("SELECT Categoria AS Descricao, SUM(Valor) AS Valor FROM TesteGrafico GROUP BY Categoria"));
    pizza->Agrupado = true;
    // The small size matters for the legend: two categories would need only 4 * 3.969 + 0.53 =
    // 16.406, so the minimum of 50 applies in the check on section 2.
    pizza->AlturaImpressao = 44;
    pizza->CampoCategoria = QStringLiteral("Descricao");
    pizza->AdicionaCampo(QStringLiteral("Causa"), QStringLiteral("Descricao"), {}, 140, 0, 0, u'N');
    pizza->AdicionaCampo(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("#,##0"), 60, 1, 1, u'N');
    auto fatias = NovaSerieGrafico(u'P');
    fatias->Adiciona(6, QStringLiteral("Desmame"), QColor(220, 120, 30));
    fatias->Adiciona(4, QStringLiteral("Parto"), QColor(60, 160, 60));
    pizza->AdicionaSerieGrafico(std::move(fatias));
    // a related cross table
    auto cruzada = grafico(u'R', QStringLiteral("SELECT Categoria, Valor, Valor * 10 AS P1, Valor + 1 AS Total FROM TesteGrafico "
                                                 "UNION ALL SELECT 'Total', 10, 100, 12 FROM RDB$DATABASE"));
    cruzada->Agrupado = true;
    cruzada->AdicionaCampoGrupo(QString(), QStringLiteral("Categoria"), QStringLiteral("Categoria"), {}, 120, 0, 0, u'N', -1);
    // This column and the next share the heading "Ordem 1", so the printed table has one group
    // over two columns.
    cruzada->AdicionaCampoGrupo(QStringLiteral("Ordem 1"), QStringLiteral("Qtde"), QStringLiteral("Valor"), QStringLiteral("#,##0"), 60, 2, 1, u'N', -1);
    cruzada->AdicionaCampoGrupo(QStringLiteral("Ordem 1"), QStringLiteral("%"), QStringLiteral("P1"), QStringLiteral("#,##0.0"), 60, 2, 1, u'N', 0);
    cruzada->AdicionaCampoGrupo(QStringLiteral("Total"), QStringLiteral("Total"), QStringLiteral("Total"), QStringLiteral("#,##0"), 60, 2, 1, u'N', -1);
    // The position here is the section number used in `secoes` and in the item names: the pie is
    // section 2 and the cross table section 3.
    std::vector<TObjetoGrafico*> fila{barras.get(), tabela.get(), pizza.get(), cruzada.get()};
    std::vector<TSecaoFila> secoes;
    auto r = MontaRelatorioFila(fila, &secoes);
    ASSERT_EQ(secoes.size(), 4u);
    // Adds up to 105.771; without the strip of 5.6 it would be 100.171.
    EXPECT_NEAR(secoes[0].alturaCabecalho, 88 + 11.906 + 0.265 + 5.6, 1e-9);  // with the goal and average strip
    EXPECT_NEAR(secoes[2].alturaLegenda, 50, 1e-9);
    const TDocumentoRelatorio doc = r->Gera({QStringLiteral("PDFFile")});
    // Collects the bold cells of section 3 only. The "3_" part of the name keeps out bold text
    // from the other tables, which could otherwise satisfy the checks below.
    QStringList negritos;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& it : p.itens)
            if (it.nome.startsWith(QStringLiteral("dbCol")) && it.negrito && it.nome.contains(QStringLiteral("3_"))) negritos << it.texto;
    // the totals row bold in every column, the total column bold in every row
    EXPECT_TRUE(negritos.contains(QStringLiteral("Total")));
    EXPECT_TRUE(negritos.contains(QStringLiteral("12")));
    EXPECT_TRUE(negritos.contains(QStringLiteral("5")));  // 4 + 1 in the total column
    QTemporaryDir pasta;
    // This also leaves the PDF at the given path, and the page rendering below reads it from
    // there, so it has to come first.
    const QString texto = TextoDoPdf(doc, pasta.filePath(QStringLiteral("fila.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("MATERNIDADE - Mortalidade (%)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Meta: 28,0"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Média: 27,1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("162,4"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Desmame"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ordem 1"))) << texto.toStdString();
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pasta.filePath(QStringLiteral("fila.pdf")),
                                           pasta.filePath(QStringLiteral("pagina"))});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    // Sorted by name, so the first entry is the first page: pdftoppm numbers the files after the
    // given prefix.
    const QStringList paginas = QDir(pasta.path()).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(paginas.isEmpty());
    const QImage primeira(pasta.filePath(paginas.at(0)));
    // Every second pixel in both directions is sampled, about a quarter of the page, and those
    // darker than mid grey are counted.
    int escuros = 0;
    for (int y = 0; y < primeira.height(); y += 2)
        for (int x = 0; x < primeira.width(); x += 2)
            if (qGray(primeira.pixel(x, y)) < 128) ++escuros;
    EXPECT_GT(escuros, 200);  // the chart and the texts, not a blank page
    // Only when the variable names a folder are the page images copied there for viewing.
    // QFile::copy does not overwrite, so pictures of an earlier run stay until they are deleted.
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    if (!fotos.isEmpty() && QDir().mkpath(fotos))
        for (const QString& p : paginas) QFile::copy(pasta.filePath(p), fotos + QStringLiteral("/fila-") + p);
}

// Ten graphs, the tables and pies falling where a page ends: each prints whole on one page, and
// the charts go to the PDF as drawings (no picture in the file).
TEST_F(DocumentoFila, TenGraphsKeepTablesAndPiesOnOnePageAndChartsAreDrawnNotPictured) {
    // Owns the ten graphs until the end of the test; `fila` below only points to them.
    std::vector<std::unique_ptr<TObjetoGrafico>> dono;
    // A function, not a single graph, because each place in the queue needs an object of its own.
    const auto barras = [&] {
        auto b = grafico(u'B', QStringLiteral("SELECT Ano, Periodo, Valor FROM TesteGraficoMes ORDER BY Ano, Periodo"));
        auto s = NovaSerieGrafico(u'B');
        for (int i = 0; i < 5; ++i) s->Adiciona(10 + i, QStringLiteral("M%1").arg(i + 1), QColor(60, 90, 200));
        b->AdicionaSerieGrafico(std::move(s));
        return b;
    };
    const auto tabela = [&] {
        auto t = grafico(u'T', QStringLiteral("SELECT Ano, Periodo, Valor FROM TesteGraficoMes ORDER BY Ano, Periodo"));
        t->AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'N');
        t->AdicionaCampo(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("#,##0.0"), 120, 1, 1, u'S');
        return t;
    };
    const auto pizza = [&] {
        auto p = grafico(u'P', QStringLiteral("SELECT Categoria AS Descricao, SUM(Valor) AS Valor FROM TesteGrafico GROUP BY Categoria"));
        p->Agrupado = true;
        p->CampoCategoria = QStringLiteral("Descricao");
        p->AdicionaCampo(QStringLiteral("Causa"), QStringLiteral("Descricao"), {}, 140, 0, 0, u'N');
        p->AdicionaCampo(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("#,##0"), 60, 1, 1, u'N');
        auto f = NovaSerieGrafico(u'P');
        f->Adiciona(6, QStringLiteral("Desmame"), QColor(220, 120, 30));
        f->Adiciona(4, QStringLiteral("Parto"), QColor(60, 160, 60));
        p->AdicionaSerieGrafico(std::move(f));
        return p;
    };
    // Five bar graphs, three tables and two pies, mixed so that the kinds that must stay whole
    // start at different heights on the page.
    for (const char k : {'B', 'B', 'T', 'P', 'B', 'T', 'B', 'P', 'T', 'B'})
        dono.push_back(k == 'B' ? barras() : k == 'T' ? tabela() : pizza());
    // weanings: whole counts, their average a fraction
    dono[0]->Meta.TemMedia = true;
    dono[0]->Meta.ValorMedia = 2.5;
    // The format has no decimals, yet the average must print as "2,50": a fraction is not to be
    // rounded away by a format meant for whole counts.
    dono[0]->Meta.Formato = QStringLiteral("#0");
    dono[0]->Meta.CorMedia = QColor(0, 128, 0);
    dono[0]->EscalaAutomatica = true;
    std::vector<TObjetoGrafico*> fila;
    for (auto& g : dono) fila.push_back(g.get());
    std::vector<TSecaoFila> secoes;
    auto r = MontaRelatorioFila(fila, &secoes);
    const TDocumentoRelatorio doc = r->Gera({QStringLiteral("PDFFile")});
    ASSERT_GT(doc.NumPaginas(), 3);
    // the pages each section's items fall on
    const QRegularExpression nomeSecao(QStringLiteral("^(lbTitulo|lbTitCol|dbCol|shLegenda|clTotal|lbTotal|lnFim)(\\d+)"));
    // Section number to the set of pages it touches. Title, column headings, cells, legend
    // swatches, totals and closing line all count, so a title left alone at the foot of a page
    // gives two pages and fails.
    QMap<int, QSet<int>> paginas;
    for (int pg = 0; pg < doc.NumPaginas(); ++pg)
        for (const TItemPagina& it : doc.paginas.at(pg).itens)
            if (const auto m = nomeSecao.match(it.nome); m.hasMatch()) paginas[m.captured(2).toInt()].insert(pg);
    int quebrariam = 0;
    for (size_t i = 0; i < fila.size(); ++i) {
        // Bar graphs are left out of the one-page check; only the tables and pies are held to it.
        if (fila[i]->TipoSerie == u'B') continue;
        // value() gives an empty set for a section with no matching item, so a table or pie that
        // was not printed at all fails here as well.
        EXPECT_EQ(paginas.value(int(i)).size(), 1) << "section " << i << " of kind " << char(fila[i]->TipoSerie.unicode());
        // The size is tested first because begin() of an empty set must not be dereferenced. The
        // condition adds 1 when the section lies whole on a page after the first.
        quebrariam += paginas.value(int(i)).size() == 1 && *paginas.value(int(i)).begin() > 0;
    }
    EXPECT_GT(quebrariam, 0);  // some of them were moved on to a later page
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("dez.pdf"));
    ASSERT_TRUE(ExportaRelatorio(doc, arquivo, TTipoExportacao::Pdf, false));
    if (const QString copia = qEnvironmentVariable("MIREL_TESTE_PDFS"); !copia.isEmpty()) QFile::copy(arquivo, copia + QStringLiteral("/dez.pdf"));
    QProcess imagens;
    imagens.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo});
    ASSERT_TRUE(imagens.waitForFinished(60000));
    // Checked before the output is read: if the tool failed, its line count would say nothing
    // about pictures.
    ASSERT_EQ(imagens.exitCode(), 0);
    // the heading and its rule, then one line per picture
    const QStringList linhas = QString::fromUtf8(imagens.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines mean an empty list. One embedded picture would make three, and the list is then
    // shown in the failure.
    EXPECT_EQ(linhas.size(), 2) << linhas.join(QLatin1Char('\n')).toStdString();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Média: 2,50"))) << t.toStdString();
    // the chart is drawn there: its bars fill the first page's chart area at a low resolution
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
                                           QStringLiteral("-l"), QStringLiteral("1"), arquivo, pasta.filePath(QStringLiteral("dez"))});
    ASSERT_TRUE(ppm.waitForFinished(60000));
    const QStringList png = QDir(pasta.path()).entryList({QStringLiteral("dez*.png")}, QDir::Files);
    // The page range asks for page 1 alone, and the pattern does not match dez.pdf in the same
    // folder, so exactly one file is expected.
    ASSERT_EQ(png.size(), 1);
    const QImage pagina(pasta.filePath(png.at(0)));
    int azuis = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // The bars are (60, 90, 200), which meets both limits. White has as much blue but red
            // 255, so the upper limit on red keeps the paper from being counted.
            azuis += c.blue() > 150 && c.red() < 120;
        }
    EXPECT_GT(azuis, 200);
}

TEST_F(DocumentoFila, ATableWithoutRowsStillPrintsItsHeaderBetweenTheOthers) {
    // No row has this year, so the graph has columns and a title but an empty recordset.
    auto vazia = grafico(u'T', QStringLiteral("SELECT Ano, Valor FROM TesteGraficoMes WHERE Ano = 1900"));
    vazia->AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'N');
    auto cheia = grafico(u'T', QStringLiteral("SELECT Ano, Valor FROM TesteGraficoMes"));
    cheia->AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'N');
    // The empty table goes first so that the test also shows the next section following it
    // normally.
    std::vector<TObjetoGrafico*> fila{vazia.get(), cheia.get()};
    auto r = MontaRelatorioFila(fila);
    const TDocumentoRelatorio doc = r->Gera({QStringLiteral("Screen")});
    EXPECT_EQ(titulos(doc), (QStringList{QStringLiteral("Gráfico T"), QStringLiteral("Gráfico T")}));
    const QStringList textos = doc.Textos(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("Não foram encontrados informações para os parâmetros informados")));
    // Two sections with three command images each: the empty one can be moved and deleted like the
    // other.
    EXPECT_EQ(imagensComando(doc), 6);
}

TEST_F(FilaImpressao, AFailedPrintLeavesTheQueueAndTheDestinationAsTheyWere) {
    auto j = abre();
    ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo));
    ASSERT_TRUE(adiciona(*j, j->btAddGrafPeriodo));
    const TObjetoGrafico* primeiro = j->GraficoDaFila(0);
    // Called while the queue is being printed, once the destination is already "Screen". Throwing
    // here interrupts the print at a point where there is state to restore.
    j->Base().LigaEventos = [&](TRelatorio&) {
        EXPECT_EQ(j->Destino(), QStringLiteral("Screen"));  // the device while printing
        throw EvdErro(QStringLiteral("falha de teste"));
    };
    mensagens.clear();
    bool mostrou = false;
    visualiza(*j, [&](TfvdFormPreview2002&) { mostrou = true; });
    // Must go before the last print of the test, which would otherwise fail in the same way.
    j->Base().LigaEventos = nullptr;
    EXPECT_FALSE(mostrou);
    // The exception does not reach the test: its text arrives as an ordinary message to the user.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("falha de teste")});
    EXPECT_EQ(j->Destino(), QStringLiteral("TELA"));
    ASSERT_EQ(j->TamanhoFila(), 2);
    // The same object at the same place, with its print order still 0, shows that the failed
    // attempt neither replaced nor renumbered the queue.
    EXPECT_EQ(j->GraficoDaFila(0), primeiro);
    EXPECT_EQ(j->GraficoDaFila(0)->OrdemImpressao, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EMRHISTORICORELATORIO")), 0);
    // and the next printing works
    visualiza(*j, [&](TfvdFormPreview2002& p) { mostrou = titulos(p.Documento()).size() == 2; });
    // The flag was still false after the failed print, so it is true only if the preview now
    // opened with both graphs in it.
    EXPECT_TRUE(mostrou);
}
