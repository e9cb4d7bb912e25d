// The reproduction graphs of the analysis centre on the herd fixture with a breeding season,
// each opened from its tree leaf under "Reprodução" over 01/12/2024 to 30/04/2025:
//   December 2024: eight sows (D1..D8) covered between the 8th and the 20th; D1..D6 farrow
//   114 days later (1 to 13 April 2025), D7 and D8 are culled in February.
//   March 2025: ten coverings (E1..E8 sows, G1 and G2 gilts); E1 and E2 return to heat, E3
//   aborts, E4 has a false pregnancy, all within March.
// Goals: return to heat 10 %, abortion 5 %, farrowing 85 %, false pregnancy 5 %, 20 coverings a
// week, first covering at 220 days; above the goal green, below red.
#include "graphs/catalogue/GraficosReproducao.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "data/reports/ConvencoesGraficos.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/RebanhoTeste.h"
#include "ui/main/fmrLogin.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/graficos/Grafico.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {

// Eight passes rather than one, so that work queued while one pass runs (a repaint, a delayed
// redraw) gets a later pass before the test reads the window.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// Colours as integers with red in the low byte: 32768 is 0x008000, a mid green, and 255 is
// 0x0000FF, pure red. The colours read from the graphs are compared with these two for equality.
const QColor kVerde = CorTColor(32768);
const QColor kVermelho = CorTColor(255);

// Finds a button among the direct children of the bar by its tag, passing over disabled and hidden
// ones, so a null result means that the choice is not on offer. It asks isHidden and not
// isVisible, because a button whose parent is not on screen is invisible without having been
// hidden itself.
TvdPageBtn* botao(QWidget* barra, int tag) {
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == tag && b->isEnabled() && !b->isHidden()) return b;
    return nullptr;
}

// The rows of the open period query by month, the columns asked for.
std::map<int, std::map<QString, double>> linhasPeriodo(TvdQuery& q, const QStringList& colunas) {
    std::map<int, std::map<QString, double>> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        // The key is the bare month number, which is enough because December to April repeats no
        // month. Over a longer span a later row would overwrite an earlier one with the same
        // number.
        const int periodo = q.Valor(i, q.IndiceCampo(QStringLiteral("Periodo"))).toInt();
        for (const QString& c : colunas) r[periodo][c] = q.Valor(i, q.IndiceCampo(c)).toDouble();
    }
    // Callers read the result with operator[], which gives 0 for a month or column that is absent.
    // An expected 0 therefore holds both for a row with zero and for no row.
    return r;
}

// Fixture that gives each test a freshly filled herd and a window opened on demand. The
// application and farm settings are process-wide, so SetUp copies them before changing anything
// and TearDown puts them back; otherwise one test's goals would leak into the next.
class CentralReproducao : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Answers the program's messages with 1 and records their text, so nothing waits for a
        // user and the tests can require that no message came up. The handler captures this
        // fixture, so it must be removed before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        UltimaFaseEscolhida() = 1;
        ContextoGranja.DefineMeta(QStringLiteral("peRepeticaoCio_R"), 10);
        ContextoGranja.DefineMeta(QStringLiteral("peAborto_R"), 5);
        ContextoGranja.DefineMeta(QStringLiteral("peParicao_R"), 85);
        ContextoGranja.DefineMeta(QStringLiteral("peFalsaPrenhez_R"), 5);
        ContextoGranja.DefineMeta(QStringLiteral("nuCoberturaSemana_R"), 20);
        ContextoGranja.DefineMeta(QStringLiteral("IdadeCoberturaLeitoa_R"), 220);
        // This number of days reaches the farrowing rate's date expression, C.dtCobertura+114, and
        // matches the interval used for the farrowings in estacaoDeMonta. Changing one without the
        // other would move the expected farrowings away from the real ones.
        ContextoGranja.DiasGestacao_R = 114;
        // Colour indices, not colours: 3 comes out as kVerde and 1 as kVermelho. For rates where
        // less is better the two swap roles, so a return to heat above its goal is red.
        ContextoGranja.CorAcimaMeta = 3;
        ContextoGranja.CorAbaixoMeta = 1;
        ContextoGranja.nuDiasBanda = QStringLiteral("0");
        estacaoDeMonta();
    }
    void TearDown() override {
        // The window goes first, while the connection, the settings and the message handler it was
        // opened with are still in place.
        janela.reset();
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    // Records an event and ties it to its covering. The insert takes the sow but not the covering,
    // so the link is written by a second statement. The types used here are 2 for a cull, 3 for a
    // return to heat, 4 for an abortion and 7 for a false pregnancy.
    void ocorrencia(int matriz, int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(matriz, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
    }
    void estacaoDeMonta() {
        // Chosen so that 114 days later falls in April for all eight: 8 December gives 1 April and
        // 20 December gives 13 April. D1 to D6 farrow from 1 to 11 April; D7 and D8 would have
        // been due on the 12th and 13th. April thus has 8 expected, 6 realised and 2 lost, a rate
        // of 75 %.
        const int diasDezembro[] = {8, 10, 12, 14, 16, 18, 19, 20};
        for (int i = 0; i < 8; ++i) {
            const int m = r.InsereMatriz(QStringLiteral("D%1").arg(i + 1), QDate(2024, 3, 1));
            const QDate dia(2024, 12, diasDezembro[i]);
            // The second argument is the cycle: 2 for the sows, 1 for the gilts further down. With
            // D1..D8 and E1..E8 in cycle 2 and G1 and G2 in cycle 1, the groupings by cycle must
            // show 16 and 2 coverings.
            const int c = r.InsereCobertura(m, 2, dia);
            r.InsereMonta(c, 1, dia);
            if (i < 6) {
                r.InserePartos(m, c, 2, dia.addDays(114), 11);
            } else {
                // A culled sow needs both records: the event linked to the covering, and the sale
                // of the animal on the same day.
                ocorrencia(m, c, 2, QDate(2025, 2, 10));
                r.InsereVenda(m, QDate(2025, 2, 10));
            }
        }
        for (int i = 0; i < 10; ++i) {
            const bool leitoa = i >= 8;
            // Indices 8 and 9 become G1 and G2, hence the subtraction of 7; indices 0 to 7 become
            // E1 to E8.
            const QString id = leitoa ? QStringLiteral("G%1").arg(i - 7) : QStringLiteral("E%1").arg(i + 1);
            const int m = r.InsereMatriz(id, QDate(2024, 9, 1));
            // Coverings from 3 to 12 March. Their expected farrowings run from 25 June to 4 July,
            // outside the period, so they do not enter the farrowing rate.
            const QDate dia(2025, 3, 3 + i);
            const int c = r.InsereCobertura(m, leitoa ? 1 : 2, dia);
            r.InsereMonta(c, 1, dia);
            // E1 returns on 24 March and E2 on 25 March. Covering and event share the month, so
            // March shows 2 of 10 whichever of the two dates the graph groups by.
            if (i == 0 || i == 1) ocorrencia(m, c, 3, dia.addDays(21));
            if (i == 2) ocorrencia(m, c, 4, QDate(2025, 3, 31));
            if (i == 3) ocorrencia(m, c, 7, QDate(2025, 3, 30));
        }
    }
    // The centre opened, the season's period applied, Reprodução pressed and the leaf chosen.
    TfmrGrafManejoNovo& abre(int id) {
        // Built on the first call and reused by later calls in the same test, so filters left on
        // the screen can carry over from one leaf to the next. A test that needs a fresh window
        // resets janela first.
        if (!janela) {
            janela = std::make_unique<TfmrGrafManejoNovo>(nullptr, &r.Conexao());
            janela->resize(1280, 760);
            janela->show();
            processa();
            janela->AplicaPeriodo(QDate(2024, 12, 1), QDate(2025, 4, 30));
            processa();
        }
        TfmrGrafManejoNovo& j = *janela;
        // Group 1 is Reprodução. The button is pressed only when another group is showing, so
        // going from leaf to leaf does not press it again.
        if (j.GrupoSelecionado() != 1) {
            j.btReproducao->click();
            processa();
        }
        j.SelecionaItem(id);
        processa();
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
        // returning a reference does not allow. The void helpers below can use ASSERT, but it
        // leaves only the helper and the calling test goes on.
        EXPECT_EQ(j.ItemID(), id);
        EXPECT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo) << id;
        return j;
    }
    void opcao(TfmrGrafManejoNovo& j, int i) {
        j.cbOpcoesIndices->setCurrentIndex(i);
        // Called directly because a combo box emits no change signal when the index set is already
        // the current one; the graph is redrawn in that case too.
        j.cbOpcoesIndicesChange();
        processa();
    }
    void periodo(TfmrGrafManejoNovo& j, int tag) {
        TvdPageBtn* b = botao(j.vdPanelBarGrafPeriodo, tag);
        ASSERT_NE(b, nullptr) << tag;
        b->click();
        processa();
    }
    // A category of the grouped graph (and its sub-graph when `sub` > 0).
    void categoria(TfmrGrafManejoNovo& j, int tag, int sub) {
        TvdPageBtn* b = botao(j.vdPanelBarGrafAgrupado, tag);
        ASSERT_NE(b, nullptr) << tag;
        b->click();
        processa();
        // With sub 0 the sub-graph is left as the window itself chooses it, which suits categories
        // that have a single form or whose default is under test.
        if (sub > 0) {
            j.SelecionaSubGrafico(sub);
            processa();
        }
        ASSERT_EQ(j.GraficoAgrupado()->cdGrafico, tag);
    }
    void salva(QWidget* w, const QString& nome) {
        // Pictures are written only when MIREL_CAPTURAS names a folder. The result of save is
        // ignored, so a folder that cannot be written to does not fail a test.
        const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
        if (!pasta.isEmpty()) w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    // A breed filter on the screen, as a drill-down leaves it.
    void filtroRaca(TfmrGrafManejoNovo& j) {
        // Puts the filter straight into the screen's list and then refreshes the panel, which
        // redraws the graphs. Breed 901 is the breed of the whole herd here, so the filter is
        // active yet removes no covering: averages must stay the same while the goal line may go.
        TFiltro f;
        f.chave = 5;
        f.legenda = QStringLiteral("Raça");
        f.condicao = QStringLiteral("M.cdRaca = 901");
        j.ObjetoTela()->Filtros << f;
        j.AtualizaPainelFiltro(true, false);
        processa();
    }

    // Order matters from here on: members are built from top to bottom and r is constructed from
    // amb, so amb must stand above it. janela comes last and would be destroyed first even without
    // TearDown.
    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    std::unique_ptr<TfmrGrafManejoNovo> janela;
};

TEST_F(CentralReproducao, RepeticaoDeCioPorMesContraAMeta) {
    TfmrGrafManejoNovo& j = abre(11);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Repetição de Cio (%)"));
    EXPECT_EQ(j.cbOpcoesIndices->itemText(1), QStringLiteral("Repetição de Cio (Quant.)"));
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_EQ(g.PeriodosPorAno, int(tpMes));
    auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdeCoberturas"), QStringLiteral("QtdeOcorrencias"), QStringLiteral("PercOco")});
    EXPECT_EQ(l[12][QStringLiteral("QtdeCoberturas")], 8);
    EXPECT_DOUBLE_EQ(l[12][QStringLiteral("PercOco")], 0);
    EXPECT_EQ(l[3][QStringLiteral("QtdeCoberturas")], 10);
    EXPECT_EQ(l[3][QStringLiteral("QtdeOcorrencias")], 2);
    EXPECT_DOUBLE_EQ(l[3][QStringLiteral("PercOco")], 20);
    EXPECT_TRUE(g.Meta.TemMeta);
    EXPECT_TRUE(g.Meta.TemMedia);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 10);
    // The average is weighted by coverings: 2 returns in 18 coverings make 11.11 %. The plain mean
    // of the December and March rates, 0 and 20, would give 10 and would not be above the goal, so
    // this also separates the two methods.
    EXPECT_NEAR(g.Meta.ValorMedia, 200.0 / 18, 1e-9);
    EXPECT_EQ(g.Meta.CorMedia, kVermelho);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 11,11%"));
    EXPECT_EQ(j.lbMeta->text(), QStringLiteral("Meta: 10,00%"));
    // the rate's footer shows the average in its colour
    ASSERT_FALSE(g.CamposTabela.isEmpty());
    EXPECT_EQ(g.CamposTabela.last().Campo, QStringLiteral("PercOco"));
    EXPECT_EQ(g.CamposTabela.last().TipoTotal, QLatin1Char('M'));
    EXPECT_EQ(g.CamposTabela.last().CorTotal, kVermelho);
    EXPECT_EQ(g.CamposSeries, QStringList{QStringLiteral("PercOco")});
    // the chart: one bar per month of the period, March at 20
    const TDesenhoGrafico d = j.ChartPeriodo->Desenho();
    // The goal must reach the drawing as a line and not just be set in the graph object. Comparing
    // exactly with 10 works because the goal is a whole number passed on without arithmetic.
    bool meta = false;
    for (const auto& linha : d.linhas) meta = meta || linha.valor == 10;
    EXPECT_TRUE(meta);
    salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-11-periodo"));

    // a breed filter hides the goal line and keeps the average
    filtroRaca(j);
    // The graph object is fetched again after the redraw instead of being read through the earlier
    // reference.
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMedia);
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 200.0 / 18, 1e-9);
    j.ObjetoTela()->Filtros.clear();
    j.AtualizaPainelFiltro(true, false);
    processa();
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMeta);

    // the quantities: the mean number of returns per month, uncoloured
    opcao(j, 1);
    const TObjetoGrafico& q = *j.GraficoPeriodo();
    EXPECT_EQ(q.CamposSeries, QStringList{QStringLiteral("QtdeOcorrencias")});
    EXPECT_FALSE(q.Meta.TemMeta);
    EXPECT_TRUE(q.Meta.TemMedia);
    // The divisor is the number of rows the period query returns, taken from the query and not
    // assumed: with five rows the mean would be 2 / 5 = 0.4. The assertion on meses also keeps the
    // division below from running with zero.
    int meses = 0;
    for (int i = 0; i < j.qyGrafPeriodo->RecordCount(); ++i) ++meses;
    ASSERT_GT(meses, 0);
    EXPECT_NEAR(q.Meta.ValorMedia, 2.0 / meses, 1e-9);
    // An invalid colour means that none was assigned: without a goal there is nothing to compare
    // the mean with.
    EXPECT_FALSE(q.Meta.CorMedia.isValid());
    EXPECT_EQ(q.FormatoValor, QStringLiteral("#0"));
    EXPECT_EQ(q.TituloEixoValor, QStringLiteral("Repetição de Cio (Quant.)"));
    opcao(j, 0);
}

TEST_F(CentralReproducao, AbortoEFalsaPrenhezEmMarco) {
    // Both leaves have one event among the ten March coverings and none in December, so March is
    // 10 % and the average 100 / 18 = 5.56 %. That is above the goal of 5, and since fewer events
    // are better the colour is red.
    struct Caso {
        int id;
        double marco, media;
        QColor cor;
        const char* coluna;
    } casos[] = {{12, 10, 100.0 / 18, kVermelho, "Abortos"}, {16, 10, 100.0 / 18, kVermelho, "Falsa Prenhez"}};
    for (const Caso& c : casos) {
        TfmrGrafManejoNovo& j = abre(c.id);
        auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("PercOco"), QStringLiteral("QtdeOcorrencias")});
        EXPECT_DOUBLE_EQ(l[3][QStringLiteral("PercOco")], c.marco) << c.id;
        EXPECT_DOUBLE_EQ(l[12][QStringLiteral("PercOco")], 0) << c.id;
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_NEAR(g.Meta.ValorMedia, c.media, 1e-9) << c.id;
        EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 5) << c.id;
        EXPECT_EQ(g.Meta.CorMedia, c.cor) << c.id;
        bool coluna = false;
        // The two leaves read the same field, QtdeOcorrencias, and differ in the column title, so
        // title and field must match in the same column.
        for (const TCampoTabela& t : g.CamposTabela) coluna = coluna || (t.Titulo == QLatin1String(c.coluna) && t.Campo == QLatin1String("QtdeOcorrencias"));
        EXPECT_TRUE(coluna) << c.id;
        salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-%1-periodo").arg(c.id));
    }
    EXPECT_EQ(janela->lbMedia->text(), QStringLiteral("Média: 5,56%"));
}

TEST_F(CentralReproducao, CoberturasComAMetaSemanalNaEscalaDoPeriodo) {
    TfmrGrafManejoNovo& j = abre(10);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Total de Coberturas"));
    auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdeCoberturas")});
    EXPECT_EQ(l[12][QStringLiteral("QtdeCoberturas")], 8);
    EXPECT_EQ(l[3][QStringLiteral("QtdeCoberturas")], 10);
    // The goal is 20 a week and is scaled to the length of the period: 20 x 365.25 / 7 is 1043.57
    // a year, so a month (tag 1) gets 86.96 and a quarter (tag 2) 260.89. The week (tag 5) keeps
    // 20 unchanged.
    struct Caso {
        int tag;
        const char* meta;
    } casos[] = {{1, "86,96"}, {2, "260,89"}, {5, "20,00"}};
    for (const Caso& c : casos) {
        periodo(j, c.tag);
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        // The goal is compared as text with two decimals. QString::number writes a point whatever
        // the locale, so it is turned into the comma of the expected values.
        EXPECT_EQ(QString::number(g.Meta.ValorMeta, 'f', 2).replace('.', ','), QLatin1String(c.meta)) << c.tag;
        EXPECT_TRUE(g.Meta.TemMeta);
        // few coverings against the goal: below, red
        EXPECT_EQ(g.Meta.CorMedia, kVermelho) << c.tag;
        salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-10-periodo-%1").arg(c.tag));
    }
    periodo(j, 1);
}

TEST_F(CentralReproducao, TaxaDeParicaoDeAbril) {
    TfmrGrafManejoNovo& j = abre(14);
    auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("PartosPrevistos"), QStringLiteral("PartosRealizados"), QStringLiteral("Perdas"),
                                              QStringLiteral("TaxaParicao")});
    // The rows are placed by the expected farrowing date and not by the covering date, so the
    // eight December coverings appear under April.
    EXPECT_EQ(l[4][QStringLiteral("PartosPrevistos")], 8);
    EXPECT_EQ(l[4][QStringLiteral("PartosRealizados")], 6);
    EXPECT_EQ(l[4][QStringLiteral("Perdas")], 2);
    EXPECT_DOUBLE_EQ(l[4][QStringLiteral("TaxaParicao")], 75);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_EQ(g.CampoData, QStringLiteral("C.dtCobertura+114"));
    // April is the one month with expected farrowings, so the period's average equals its rate: 6
    // of 8. For this leaf more is better, and 75 against 85 is red.
    EXPECT_DOUBLE_EQ(g.Meta.ValorMedia, 75);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 85);
    EXPECT_EQ(g.Meta.CorMedia, kVermelho);
    EXPECT_TRUE(g.Meta.TemMeta);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 75,00%"));
    salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-14-periodo"));
    // the goal line stays under a category filter
    filtroRaca(j);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMedia);
    j.ObjetoTela()->Filtros.clear();
    j.AtualizaPainelFiltro(true, false);
    processa();
    // the quantities: expected and realised, neither goal nor average
    opcao(j, 1);
    const TObjetoGrafico& q = *j.GraficoPeriodo();
    EXPECT_FALSE(q.Meta.TemMeta);
    EXPECT_FALSE(q.Meta.TemMedia);
    // The parentheses around the list are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(q.CamposSeries, (QStringList{QStringLiteral("PartosPrevistos"), QStringLiteral("PartosRealizados")}));
    EXPECT_EQ(q.TitulosSeries, (QStringList{QStringLiteral("Previstos"), QStringLiteral("Realizados")}));
    EXPECT_TRUE(j.ChartPeriodo->Desenho().linhas.isEmpty());
    opcao(j, 0);
}

TEST_F(CentralReproducao, PartosPorMesNaMaternidade) {
    // Leaf 20 belongs to another group and abre presses Reprodução, so the window is opened on
    // leaf 10 first and the group is changed by hand.
    TfmrGrafManejoNovo& j = abre(10);
    j.btMaternidade->click();
    processa();
    j.SelecionaItem(20);
    processa();
    ASSERT_EQ(j.ItemID(), 20);
    auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdePartos")});
    EXPECT_EQ(l[4][QStringLiteral("QtdePartos")], 6);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMedia);
    salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-20-periodo"));
}

// The grouped rows by their description, the columns asked for.
std::map<QString, std::map<QString, double>> linhasAgrupado(TvdQuery& q, const QStringList& colunas) {
    std::map<QString, std::map<QString, double>> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        // The text is trimmed because a fixed-width database column pads it with blanks, and the
        // tests look rows up by the bare description.
        const QString d = q.Valor(i, q.IndiceCampo(QStringLiteral("descricao"))).toString().trimmed();
        for (const QString& c : colunas) r[d][c] = q.Valor(i, q.IndiceCampo(c)).toDouble();
    }
    return r;
}
QStringList campos(const TObjetoGrafico& g) {
    QStringList r;
    for (const TCampoTabela& c : g.CamposTabela) r << c.Campo;
    return r;
}

TEST_F(CentralReproducao, RepeticaoDeCioPorCicloEfetivoComparativoEDistribuicao) {
    TfmrGrafManejoNovo& j = abre(11);
    QStringList tags;
    // A missing button leaves a dash in its place, so a failure shows at once which category is
    // absent. The helper also counts a disabled or hidden button as missing.
    for (int tag : {1, 2, 3, 4, 5, 7, 100}) tags << (botao(j.vdPanelBarGrafAgrupado, tag) ? QString::number(tag) : QStringLiteral("-"));
    EXPECT_EQ(tags.join(','), QStringLiteral("1,2,3,4,5,7,100"));
    categoria(j, 2, 2);
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    ASSERT_EQ(g.cdGrafico, 2);
    EXPECT_EQ(g.cdSubGrafico, 2);
    auto l = linhasAgrupado(*j.qyGrafAgrupado, {QStringLiteral("QuantCobertura"), QStringLiteral("QuantOcorrencia"), QStringLiteral("PercOcorrencia")});
    // Cycle 2 holds the sixteen sows, and both returns are theirs: 2 / 16 = 12.5 %. The gilts in
    // cycle 1 have two coverings and no return.
    EXPECT_EQ(l[QStringLiteral("2")][QStringLiteral("QuantCobertura")], 16);
    EXPECT_EQ(l[QStringLiteral("2")][QStringLiteral("QuantOcorrencia")], 2);
    EXPECT_DOUBLE_EQ(l[QStringLiteral("2")][QStringLiteral("PercOcorrencia")], 12.5);
    EXPECT_EQ(l[QStringLiteral("1")][QStringLiteral("QuantCobertura")], 2);
    EXPECT_EQ(campos(g), (QStringList{QStringLiteral("Descricao"), QStringLiteral("QuantCobertura"), QStringLiteral("QuantOcorrencia"),
                                      QStringLiteral("PercOcorrencia")}));
    EXPECT_EQ(g.CamposTabela.last().Titulo, QStringLiteral("% Rep. Cio"));
    EXPECT_EQ(g.CamposTabela.last().CorTotal, kVermelho);
    // The footer is the rate over the 18 coverings, 11.11 %, and not the mean of the cycles'
    // rates, which would be (12.5 + 0) / 2 = 6.25.
    EXPECT_NEAR(double(g.CamposTabela.last().ValorTotal), 200.0 / 18, 1e-9);
    EXPECT_EQ(g.CampoBarraProgresso, QStringLiteral("PercOcorrencia"));
    // the table shows the rate in its mask, two decimals and the sign
    j.btTabela2->click();
    processa();
    // The row is searched by its description, so the check does not depend on how the query sorts
    // the cycles.
    int ciclo2 = -1;
    for (int i = 0; i < j.qyGrafAgrupado->RecordCount(); ++i)
        if (j.qyGrafAgrupado->Valor(i, j.qyGrafAgrupado->IndiceCampo(QStringLiteral("descricao"))).toString().trimmed() == QLatin1String("2")) ciclo2 = i;
    ASSERT_GE(ciclo2, 0);
    EXPECT_EQ(j.gridTabelaAgrupada->TextoCelula(ciclo2, j.qyGrafAgrupado->IndiceCampo(QStringLiteral("PercOcorrencia"))), QStringLiteral("12,50%"));
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-11-agrupado-ciclo-efetivo"));
    // "Comparativo": both distributions, no bar column
    categoria(j, 2, 3);
    EXPECT_EQ(j.GraficoAgrupado()->CampoBarraProgresso, QString());
    EXPECT_TRUE(campos(*j.GraficoAgrupado()).contains(QStringLiteral("PercDistribCobertura")));
    EXPECT_EQ(j.GraficoAgrupado()->CamposSeries, (QStringList{QStringLiteral("PercDistribCobertura"), QStringLiteral("PercDistribOcorrencia")}));
    // "Dias de Gest." always shows the distribution
    categoria(j, 1, 2);
    EXPECT_EQ(j.GraficoAgrupado()->CampoBarraProgresso, QStringLiteral("PercDistribOcorrencia"));
    EXPECT_FALSE(campos(*j.GraficoAgrupado()).contains(QStringLiteral("QuantCobertura")));
    EXPECT_FALSE(j.pnConfigFaixas->isHidden());
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-11-agrupado-dias"));
    // "Dias de Gest. x Ciclo": a cross table, each request with the next number
    const int antes = j.NumeroCruzamento();
    categoria(j, 3, 0);
    EXPECT_EQ(j.GraficoAgrupado()->TipoSerie, QLatin1Char('R'));
    EXPECT_EQ(j.NumeroCruzamento(), antes + 1);
    EXPECT_EQ(j.pgControlAgrupado->currentWidget(), j.tabRelacaoAgrupado);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-11-agrupado-cruzamento"));
    // Going through category 2 and back asks for one more cross table. Category 2 takes no number
    // of its own, so the total is two above the start and not three.
    categoria(j, 2, 0);
    categoria(j, 3, 0);
    EXPECT_EQ(j.NumeroCruzamento(), antes + 2);
    // "Matriz": the sows with a return, the footer counting them
    categoria(j, 100, 0);
    // E1 and E2 are the sows with a return; the other sixteen animals must not be listed.
    EXPECT_EQ(j.qyGrafAgrupado->RecordCount(), 2);
    EXPECT_EQ(j.GraficoAgrupado()->CamposTabela.first().TipoTotal, QLatin1Char('C'));
    EXPECT_TRUE(j.btbarra2->isHidden());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(CentralReproducao, GranjaComTodasAsGranjasEhSempreEfetivo) {
    // Set before the window opens, so that its bars and queries are built with this company code.
    // TearDown restores the saved context.
    ContextoGranja.cdEmpresa = QStringLiteral("0");
    TfmrGrafManejoNovo& j = abre(11);
    ASSERT_NE(botao(j.vdPanelBarGrafAgrupado, ConvencoesGraficos::CategoriaGranja), nullptr);
    categoria(j, ConvencoesGraficos::CategoriaGranja, 0);
    EXPECT_EQ(j.GraficoAgrupado()->CampoBarraProgresso, QStringLiteral("PercOcorrencia"));
    EXPECT_TRUE(campos(*j.GraficoAgrupado()).contains(QStringLiteral("QuantCobertura")));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(CentralReproducao, TaxaDeParicaoPerdasXDiasERecusas) {
    TfmrGrafManejoNovo& j = abre(14);
    // the two culls are losses of the coverings due in April
    categoria(j, 6, 0);
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    ASSERT_GE(g.CamposTabela.size(), 3);
    EXPECT_EQ(g.CamposTabela.first().Campo, QStringLiteral("nmVariavel"));
    EXPECT_EQ(g.CamposTabela.last().Titulo, QStringLiteral("Total"));
    // The columns between the first and the Total are created from the data, so they are checked
    // by rule: the column at position k reads PercTotal followed by k - 1, starting at PercTotal0,
    // and is as wide as its title in the form's font plus 10 pixels.
    for (int k = 1; k + 1 < g.CamposTabela.size(); ++k) {
        const TCampoTabela& c = g.CamposTabela[k];
        EXPECT_EQ(c.Largura, j.fontMetrics().horizontalAdvance(c.Titulo) + 10) << c.Titulo.toStdString();
        EXPECT_EQ(c.Campo, QStringLiteral("PercTotal%1").arg(k - 1));
    }
    // One series for each created column; the description and the Total are not drawn.
    EXPECT_EQ(g.CamposSeries.size(), g.CamposTabela.size() - 2);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-14-agrupado-perdas-dias"));
    // categories without drill-down
    for (int tag : {1, 4, 5, 6}) {
        categoria(j, tag, 0);
        EXPECT_FALSE(j.GraficoAgrupado()->PermiteFiltro) << tag;
    }
    categoria(j, 2, 0);
    EXPECT_TRUE(j.GraficoAgrupado()->PermiteFiltro);
    // by the cycle ranges (the default): the April sows are all in "1 a 2 ciclo"
    auto l = linhasAgrupado(*j.qyGrafAgrupado, {QStringLiteral("PartosPrevistos"), QStringLiteral("PartosRealizados")});
    EXPECT_EQ(l[QStringLiteral("1 a 2 ciclo")][QStringLiteral("PartosPrevistos")], 8);
    EXPECT_EQ(l[QStringLiteral("1 a 2 ciclo")][QStringLiteral("PartosRealizados")], 6);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-14-agrupado-ciclo"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(CentralReproducao, CoberturasPorCicloEFiltroPeloCiclo) {
    TfmrGrafManejoNovo& j = abre(10);
    categoria(j, 2, 0);
    // by the cycle ranges (the default)
    auto l = linhasAgrupado(*j.qyGrafAgrupado, {QStringLiteral("QuantCobertura")});
    // A range leaves out its lower bound and includes its upper one: the sows in cycle 2 fall in
    // "1 a 2 ciclo" and the gilts in cycle 1 in "0 a 1 ciclo".
    EXPECT_EQ(l[QStringLiteral("1 a 2 ciclo")][QStringLiteral("QuantCobertura")], 16);
    EXPECT_EQ(l[QStringLiteral("0 a 1 ciclo")][QStringLiteral("QuantCobertura")], 2);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-10-agrupado-ciclo"));
    // drilling into the first range keeps the two gilts' coverings
    int linha = -1;
    for (int i = 0; i < j.qyGrafAgrupado->RecordCount(); ++i)
        if (j.qyGrafAgrupado->Valor(i, j.qyGrafAgrupado->IndiceCampo(QStringLiteral("descricao"))).toString().trimmed() == QLatin1String("0 a 1 ciclo")) linha = i;
    ASSERT_GE(linha, 0);
    // The query is moved to the same row that the signal names, so the result is the same whether
    // the drill-down reads the query's current record or the index it receives.
    j.qyGrafAgrupado->MoveTo(linha);
    emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(linha, 0));
    processa();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1) << mensagens.join('|').toStdString();
    auto p = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdeCoberturas")});
    // The period graph is redrawn under the new filter: of the ten March coverings the two gilts'
    // remain, and December, which has only cycle 2 sows, falls to 0.
    EXPECT_EQ(p[3][QStringLiteral("QtdeCoberturas")], 2);
    EXPECT_EQ(p[12][QStringLiteral("QtdeCoberturas")], 0);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
}

// Double-clicks the grouped row of that description (trimmed); false when there is none.
bool filtraLinha(TfmrGrafManejoNovo& j, const QString& descricao) {
    TvdQuery& q = *j.qyGrafAgrupado;
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.Valor(i, q.IndiceCampo(QStringLiteral("descricao"))).toString().trimmed() == descricao) {
            // Moves the query's current record before emitting, as a click in the grid would, so
            // that row and index agree.
            q.MoveTo(i);
            emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(i, 0));
            processa();
            return true;
        }
    return false;
}

// The gilts G1 and G2 first covered at 224 days of age, then at 225: within 2 % of the 220-day
// goal and beyond it.
TEST_F(CentralReproducao, PrimiparasCobertasIdadeContraAMetaECioSemFiltro) {
    for (int idade : {224, 225}) {
        // The birth date is set back from the first covering by the wanted number of days, as
        // subtracting a whole number from a date counts days. Both gilts get the same age, so
        // their mean is exactly that age.
        r.Executa(QStringLiteral("UPDATE emrMatriz M SET dtPrimeiraCobertura = (SELECT MIN(C.dtCobertura) FROM emrCobertura C WHERE C.cdMatriz = M.cdMatriz), "
                                 "dtNascimento = (SELECT MIN(C.dtCobertura) FROM emrCobertura C WHERE C.cdMatriz = M.cdMatriz) - %1 "
                                 "WHERE Id1 IN ('G1', 'G2')")
                      .arg(idade));
        // Drops the window of the previous pass, so abre builds a new one that queries the changed
        // birth dates.
        janela.reset();
        TfmrGrafManejoNovo& j = abre(13);
        opcao(j, 2);
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_TRUE(g.Meta.TemMeta);
        EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 220);
        EXPECT_NEAR(g.Meta.ValorMedia, idade, 1e-9);
        // Two per cent of 220 is 4.4, so the limit is 224.4: 224 is still within it and green, 225
        // is beyond it and red.
        EXPECT_EQ(g.Meta.CorMedia, idade == 224 ? kVerde : kVermelho) << idade;
        auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("nuPrimiparasCobertas")});
        EXPECT_EQ(l[3][QStringLiteral("nuPrimiparasCobertas")], 2);
        salva(j.pnPainelGrafPeriodo, QStringLiteral("reproducao-13-periodo-%1").arg(idade));
        opcao(j, 0);
    }
    // Takes up the window left by the last pass of the loop; the reference inside the loop is out
    // of scope here.
    TfmrGrafManejoNovo& j = *janela;
    categoria(j, 3, 0);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-13-agrupado-raca"));
    categoria(j, 5, 0);
    // This category refuses drill-down, so the double click below must leave the filter list
    // empty.
    EXPECT_FALSE(j.GraficoAgrupado()->PermiteFiltro);
    mensagens.clear();
    ASSERT_GT(j.qyGrafAgrupado->RecordCount(), 0);
    emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(0, 0));
    processa();
    EXPECT_TRUE(j.ObjetoTela()->Filtros.isEmpty());
}

// Five of the six April farrowings with their hours, one without an end: it alone is "Sem Duração".
TEST_F(CentralReproducao, PartoSemHoraDeFimCaiEmSemDuracao) {
    // Adding a fraction to a timestamp adds that part of a day: 0.25 is 06:00 and 0.375 is 09:00,
    // so the farrowings last three hours.
    r.Executa(QStringLiteral("UPDATE emrParto SET HoraInicioParto = CAST(dtInicioParto AS TIMESTAMP) + 0.25, "
                             "HoraFimParto = CAST(dtInicioParto AS TIMESTAMP) + 0.375 WHERE dtInicioParto >= '2025-04-01'"));
    // The six farrowings are on different days, so the earliest date picks out a single row, that
    // of 1 April.
    r.Executa(QStringLiteral("UPDATE emrParto SET HoraFimParto = NULL WHERE dtInicioParto = (SELECT MIN(dtInicioParto) FROM emrParto "
                             "WHERE dtInicioParto >= '2025-04-01')"));
    TfmrGrafManejoNovo& j = abre(10);
    j.btMaternidade->click();
    processa();
    j.SelecionaItem(20);
    processa();
    categoria(j, 3, 0);
    auto l = linhasAgrupado(*j.qyGrafAgrupado, {QStringLiteral("QtdePartos")});
    EXPECT_EQ(l[QStringLiteral("Sem Duração")][QStringLiteral("QtdePartos")], 1);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-20-agrupado-duracao"));
    ASSERT_TRUE(filtraLinha(j, QStringLiteral("Sem Duração")));
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1) << mensagens.join('|').toStdString();
    // The filter compares with the label itself, quotes included, because a farrowing without an
    // end has no duration value to filter by.
    EXPECT_TRUE(j.ObjetoTela()->Filtros[0].condicao.contains(QStringLiteral("'Sem Duração'"))) << j.ObjetoTela()->Filtros[0].condicao.toStdString();
    auto p = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdePartos")});
    EXPECT_EQ(p[4][QStringLiteral("QtdePartos")], 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(CentralReproducao, AgrupadosDeAbortoEFalsaPrenhezPorRaca) {
    for (int id : {12, 16}) {
        TfmrGrafManejoNovo& j = abre(id);
        QStringList tags;
        for (int tag : {1, 2, 3, 4, 5, 7, 100}) tags << (botao(j.vdPanelBarGrafAgrupado, tag) ? QString::number(tag) : QStringLiteral("-"));
        // Abortion and false pregnancy do not offer categories 3, 4 and 7, which the return to
        // heat does.
        EXPECT_EQ(tags.join(','), QStringLiteral("1,2,-,-,5,-,100")) << id;
        categoria(j, 5, 2);
        auto l = linhasAgrupado(*j.qyGrafAgrupado, {QStringLiteral("QuantCobertura"), QStringLiteral("QuantOcorrencia")});
        // The whole herd has one breed, so there is a single group with the 18 coverings and the
        // one event of the leaf.
        ASSERT_EQ(l.size(), 1u) << id;
        EXPECT_EQ(l.begin()->second[QStringLiteral("QuantCobertura")], 18) << id;
        EXPECT_EQ(l.begin()->second[QStringLiteral("QuantOcorrencia")], 1) << id;
        // the rate's footer in black
        EXPECT_EQ(j.GraficoAgrupado()->CamposTabela.last().CorTotal, QColor(Qt::black)) << id;
        salva(j.pnPainelGrafAgrupado, QStringLiteral("reproducao-%1-agrupado-raca").arg(id));
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// Drilling into the technician of the returns keeps the coverings he made (all of the season's);
// the farrowing rate's days of gestation cannot be drilled into.
TEST_F(CentralReproducao, FiltroPeloFuncionarioERecusaDosDiasDeGestacao) {
    TfmrGrafManejoNovo& j = abre(11);
    categoria(j, 4, 2);
    ASSERT_EQ(j.qyGrafAgrupado->RecordCount(), 1);
    emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(0, 0));
    processa();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].condicao, QStringLiteral("C.cdFuncionario = 901"));
    auto l = linhasPeriodo(*j.qyGrafPeriodo, {QStringLiteral("QtdeCoberturas"), QStringLiteral("QtdeOcorrencias")});
    EXPECT_EQ(l[3][QStringLiteral("QtdeCoberturas")], 10);
    EXPECT_EQ(l[3][QStringLiteral("QtdeOcorrencias")], 2);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();

    // This is the same window as above and not a new one, so the technician's filter may still be
    // there. That is why the count is compared with its value before the double click and not with
    // zero.
    TfmrGrafManejoNovo& t = abre(14);
    categoria(t, 1, 0);
    ASSERT_GT(t.qyGrafAgrupado->RecordCount(), 0);
    const int antes = int(t.ObjetoTela()->Filtros.size());
    emit t.gridTabelaAgrupada->doubleClicked(t.gridTabelaAgrupada->model()->index(0, 0));
    processa();
    EXPECT_EQ(int(t.ObjetoTela()->Filtros.size()), antes);
}

// As a farm user: login, Manejo › "Central de Análise", the season's period, each leaf of the
// family drawn from the farm's own goals, no message.
TEST_F(CentralReproducao, CadaFolhaAbrePeloMenuComAsMetasDaGranja) {
    r.Executa(QStringLiteral("UPDATE emrMetaSuino SET peRepeticaoCio_R = 10, peParicao_R = 85 WHERE cdEmpresa = 1"));
    RegistraFormulariosMirel();
    GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    TfmrMenu menu;
    // An empty handler in place of the menu's closing action, so that nothing outside this test
    // runs when the menu ends.
    menu.OnEncerrar = [] {};
    menu.resize(1280, 760);
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* central = AcaoDoMenu(menu, QStringLiteral("fmrGrafManejoNovo"));
    ASSERT_NE(central, nullptr);
    // Clears what the login may have reported, so the final check covers the analysis centre
    // alone.
    mensagens.clear();
    central->trigger();
    processa();
    // The menu owns this window, so it is looked up among the menu's children. The fixture's
    // janela stays empty in this test.
    auto* j = menu.findChild<TfmrGrafManejoNovo*>();
    ASSERT_NE(j, nullptr);
    j->AplicaPeriodo(QDate(2024, 12, 1), QDate(2025, 4, 30));
    processa();
    j->btReproducao->click();
    processa();
    for (int id : {10, 11, 12, 13, 14, 16}) {
        j->SelecionaItem(id);
        processa();
        ASSERT_EQ(j->ItemID(), id);
        EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo) << id;
        EXPECT_TRUE(j->qyGrafAgrupado->Active()) << id;
    }
    j->SelecionaItem(11);
    processa();
    EXPECT_DOUBLE_EQ(j->GraficoPeriodo()->Meta.ValorMeta, 10);
    j->SelecionaItem(14);
    processa();
    EXPECT_DOUBLE_EQ(j->GraficoPeriodo()->Meta.ValorMeta, 85);
    j->btMaternidade->click();
    processa();
    // No leaf is chosen here: pressing Maternidade must itself open leaf 20.
    EXPECT_EQ(j->ItemID(), 20);
    EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    j->btFechar->click();
    processa();
}

TEST(GraficosReproducaoMetas, MetaDeCoberturasECoresContraAMeta) {
    using namespace ::GraficosReproducao;
    // The arguments are the weekly goal, the periods in a year and a length in days. With 53
    // periods the weekly goal is returned as it is; scaling it by 365.25 / 7 / 53 would give 19.69
    // instead of 20.
    EXPECT_DOUBLE_EQ(MetaCoberturasPeriodo(20, 53, 0), 20);
    EXPECT_NEAR(MetaCoberturasPeriodo(20, 12, 0), 86.9642857, 1e-6);
    EXPECT_NEAR(MetaCoberturasPeriodo(20, 4, 0), 260.8928571, 1e-6);
    // Here the length in days decides: 21 days are three weeks, so 3 x 20 = 60.
    EXPECT_NEAR(MetaCoberturasPeriodo(20, 99, 21), 60, 1e-9);
    // A single period covers the whole year: 14 x 365.25 / 7 = 730.5.
    EXPECT_NEAR(MetaCoberturasPeriodo(14, 1, 0), 730.5, 1e-9);
    // The second argument turns the comparison round for rates where less is better. A value equal
    // to the goal counts as above it: green in the normal direction, red in the reversed one.
    EXPECT_EQ(CorContraMeta(10, false, 3, 1, 10), kVerde);
    EXPECT_EQ(CorContraMeta(10, false, 3, 1, 9.99), kVermelho);
    EXPECT_EQ(CorContraMeta(10, true, 3, 1, 9.99), kVerde);
    EXPECT_EQ(CorContraMeta(10, true, 3, 1, 10), kVermelho);
    // the first covering's age within 2 % of 220 days: 215,6 to 224,4
    EXPECT_EQ(CorIdadePrimeiraCobertura(220, 3, 1, 224), kVerde);
    EXPECT_EQ(CorIdadePrimeiraCobertura(220, 3, 1, 225), kVermelho);
    // The lower limit itself, 220 - 4.4 = 215.6, is inside the band. Being too young is red just
    // like being too old.
    EXPECT_EQ(CorIdadePrimeiraCobertura(220, 3, 1, 215.6), kVerde);
    EXPECT_EQ(CorIdadePrimeiraCobertura(220, 3, 1, 215), kVermelho);
}

TEST(GraficosReproducaoMetas, CondicaoDoPesoDaCobertura) {
    using ::GraficosReproducao::CondicaoPesoCobertura;
    using L = CatalogoGraficosManejo::TLinhaCategoria;
    // The flag in the row tells a weight range from a single weight. A range is read from its text
    // and becomes a BETWEEN with both ends included; an unreadable range or a missing weight
    // selects the coverings without weight. A single weight comes from the description, 180.5, and
    // not from the code, 180; a decimal comma becomes a point, and text that is not a number gives
    // an empty condition.
    struct Caso {
        const char* nome;
        L linha;
        const char* condicao;
    } casos[] = {
        {"faixa", L{QVariant(1), QVariant(QStringLiteral("de 150 a 170")), true}, "(C.PesoMatriz) BETWEEN 150 AND 170"},
        {"faixa ilegivel", L{QVariant(9999), QVariant(QStringLiteral("Não identificado")), true}, "(C.PesoMatriz) IS NULL"},
        {"sem peso", L{QVariant(), QVariant(QStringLiteral("Não informado")), false}, "(C.PesoMatriz) IS NULL"},
        {"peso", L{QVariant(180), QVariant(QStringLiteral("180.5")), false}, "(C.PesoMatriz) = 180.5"},
        {"peso com virgula", L{QVariant(180), QVariant(QStringLiteral("180,5")), false}, "(C.PesoMatriz) = 180.5"},
        {"texto no lugar do peso", L{QVariant(180), QVariant(QStringLiteral("1; DROP")), false}, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(CondicaoPesoCobertura(c.linha), QString::fromUtf8(c.condicao)) << c.nome;
}

}  // namespace
