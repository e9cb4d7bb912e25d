// The breeding-herd graphs of the analysis centre on the herd fixture with January 2025 added,
// each opened from its tree leaf under "Plantel" over 01/01/2025 to 31/01/2025:
//   195 gilts in the herd since June 2024 besides the fixture's sows M1, M2 and M3, and the
//   sows X and Y (two cycles): 200 females every day of January.
//   10/01 M1 is culled (the fixture's) and gilt G1 enters as internal replacement;
//   20/01 X is culled and G2 enters bought pregnant (entry cycle 1);
//   25/01 Y dies and G3 enters as a bought gilt.
// Goals: culls 10 %, deaths 6 %; above the goal green, below red.
#include "graphs/catalogue/GraficosPlantel.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosProdutividade.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/EntradaMenu.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/graficos/Grafico.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <map>

namespace {

// Handles queued events in up to eight passes, because handling one event can post another. It has
// no end condition to wait for, so a test that reads the window after a click or a selection has
// to call this first.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

const QColor kVerde = CorTColor(32768);
const QColor kVermelho = CorTColor(255);
// Both days belong to the period, so it has 31 days. That 31 is the divisor in every 365 / 31
// projection expected for January below.
const QDate kInicio(2025, 1, 1), kFim(2025, 1, 31);

// Searches direct children only and passes over disabled or hidden buttons, so a found button is
// one the user could press. isHidden() is true only for a widget hidden itself, whatever the state
// of its parents. Callers must check for null before clicking.
TvdPageBtn* botao(QWidget* barra, int tag) {
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == tag && b->isEnabled() && !b->isHidden()) return b;
    return nullptr;
}

double valor(TvdQuery& q, int linha, const QString& campo) { return q.Valor(linha, q.IndiceCampo(campo)).toDouble(); }

// The rows of the open grouped query: description → column.
std::map<QString, double> linhasAgrupado(TvdQuery& q, const QString& coluna) {
    // Descriptions are trimmed so that padding does not spoil a lookup. Rows with the same
    // description collapse into one, the last one winning. Callers read the map with operator[],
    // which adds a missing key with 0, so the size has to be checked before the first lookup.
    std::map<QString, double> r;
    for (int i = 0; i < q.RecordCount(); ++i)
        r[q.Valor(i, q.IndiceCampo(QStringLiteral("descricao"))).toString().trimmed()] = q.Valor(i, q.IndiceCampo(coluna)).toDouble();
    return r;
}

// Each test gets its own database fixture, herd and window, but the application object and the
// farm context are globals. SetUp copies them before changing them and TearDown puts the copies
// back, so goals and colours set by one test do not reach the next.
class CentralPlantel : public ::testing::Test {
protected:
    void SetUp() override {
        // The two copies have to be taken before anything below writes to the globals, otherwise
        // TearDown would restore the test's own settings.
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Answers every message with 1 and keeps its text, so tests can check that nothing was
        // reported or print the texts when an assertion fails. The lambda holds this, which is why
        // TearDown must remove it before the fixture goes away.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // Assigns through the returned reference. The last chosen phase outlives a window, so it
        // is cleared here and again in TearDown, and each test starts from the same phase.
        UltimaFaseEscolhida() = 0;
        ContextoGranja.DefineMeta(QStringLiteral("peDescarte_R"), 10);
        ContextoGranja.DefineMeta(QStringLiteral("peMortalidade_R"), 6);
        // The goal for kilos weaned per female and year is expected to be the product of these
        // two, 28 * 6.5 = 182, so changing either also moves the expected goal of item 30.
        ContextoGranja.DefineMeta(QStringLiteral("DesmamadoFemeaAno_R"), 28);
        ContextoGranja.DefineMeta(QStringLiteral("PesoLeitaoDesmame_M"), 6.5);
        ContextoGranja.CorAcimaMeta = 3;
        ContextoGranja.CorAbaixoMeta = 1;
        ContextoGranja.nuDiasBanda = QStringLiteral("0");
        janeiro();
    }
    void TearDown() override {
        // The window goes first, while the context, the application object and the connection it
        // was built with are still those of the test. Restoring the globals before this would let
        // its destructor run against other settings.
        janela.reset();
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    // Builds a sow in the herd since December 2023, mated on 01/02/2024 and farrowing 114 days
    // later on 25/05/2024. The cycle count is then written directly as 2, so it does not depend on
    // what the inserts above do to it.
    int porca(const QString& id) {
        const int m = r.InsereMatriz(id, QDate(2023, 12, 1));
        const int c = r.InsereCobertura(m, 1, QDate(2024, 2, 1));
        r.InserePartos(m, c, 1, QDate(2024, 5, 25), 12);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(m));
        return m;
    }
    // motivo is pasted into the UPDATE as an SQL expression, so the caller supplies the quotes.
    // This lets the three entries differ: 'R' in quotes, the keyword NULL and an empty text. A
    // bare word would be read as a column name.
    void entrada(const QString& id, const QDate& dia, int ciclo, bool gestante, const QString& motivo) {
        const int m = r.InsereMatriz(id, dia, 1, gestante);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = %1, flMotivoEntrada = %2 WHERE cdMatriz = %3").arg(ciclo).arg(motivo).arg(m));
    }
    // The stock is 195 + 3 + 2 = 200 females, and each removal has an entry on the same day: G1
    // for M1, G2 for X and G3 for Y. Moving one date without its partner changes the daily stock
    // and with it every rate and average expected below.
    void janeiro() {
        for (int i = 0; i < 195; ++i) r.InsereMatriz(QStringLiteral("B%1").arg(i + 1), QDate(2024, 6, 1));
        // Puts M1 at two cycles like X and Y. The sow-only cull graph expects two culls, M1 and X,
        // so M1 has to count as a sow there.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
        const int x = porca(QStringLiteral("X"));
        const int y = porca(QStringLiteral("Y"));
        // The cull of X is recorded as an occurrence of type 2 plus a sale on the same day, the
        // death of Y as an occurrence of type 1 alone. These types decide which of the cull and
        // mortality graphs counts the event.
        r.InsereOcorrencia(x, 2, QDate(2025, 1, 20));
        r.InsereVenda(x, QDate(2025, 1, 20));
        r.InsereOcorrencia(y, 1, QDate(2025, 1, 25));
        entrada(QStringLiteral("G1"), QDate(2025, 1, 10), 0, false, QStringLiteral("'R'"));
        entrada(QStringLiteral("G2"), QDate(2025, 1, 20), 1, true, QStringLiteral("NULL"));
        entrada(QStringLiteral("G3"), QDate(2025, 1, 25), 0, false, QStringLiteral("''"));
    }
    // Creates the window on the first call and reuses it afterwards. January is applied only at
    // creation, so a later call keeps whatever period the test has set. The checks are EXPECT and
    // not ASSERT because a fatal assertion needs a function returning void.
    TfmrGrafManejoNovo& abre(int id) {
        if (!janela) {
            janela = std::make_unique<TfmrGrafManejoNovo>(nullptr, &r.Conexao());
            janela->resize(1280, 760);
            janela->show();
            processa();
            janela->AplicaPeriodo(kInicio, kFim);
            processa();
        }
        TfmrGrafManejoNovo& j = *janela;
        // The items opened through this helper belong to group 0, so that group is selected before
        // the item is looked up. Clicking only when needed avoids reloading a group that is
        // already shown.
        if (j.GrupoSelecionado() != 0) {
            j.btPrimeiro->click();
            processa();
        }
        j.SelecionaItem(id);
        processa();
        EXPECT_EQ(j.ItemID(), id);
        EXPECT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo) << id;
        return j;
    }
    void opcao(TfmrGrafManejoNovo& j, int i) {
        j.cbOpcoesIndices->setCurrentIndex(i);
        // The handler is called directly because the combo box emits no index change when the
        // chosen index is already current. The graph is then refreshed in both cases.
        j.cbOpcoesIndicesChange();
        processa();
    }
    // The tag of a category button is also the code of the grouped graph it opens, which the last
    // check confirms. A failed ASSERT leaves only this helper, not the calling test, so the test
    // goes on with the earlier graph and may report further failures.
    void categoria(TfmrGrafManejoNovo& j, int tag) {
        TvdPageBtn* b = botao(j.vdPanelBarGrafAgrupado, tag);
        ASSERT_NE(b, nullptr) << tag;
        b->click();
        processa();
        ASSERT_EQ(j.GraficoAgrupado()->cdGrafico, tag);
    }
    void salva(QWidget* w, const QString& nome) {
        // Screenshots are written only when this environment variable names a folder, which must
        // already exist. Without it the call does nothing, so normal runs leave no files and no
        // test depends on the images.
        const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
        if (!pasta.isEmpty()) w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    // Adds one filter to those already there and refreshes the graphs; filters pile up until
    // semFiltros clears them. With an empty condition the caller fills it in on Filtros.last()
    // afterwards and must call AtualizaPainelFiltro again, since this refresh ran without it.
    void filtro(TfmrGrafManejoNovo& j, int chave, const QString& legenda, const QString& condicao) {
        TFiltro f;
        f.chave = chave;
        f.legenda = legenda;
        f.condicao = condicao;
        j.ObjetoTela()->Filtros << f;
        j.AtualizaPainelFiltro(true, false);
        processa();
    }
    void semFiltros(TfmrGrafManejoNovo& j) {
        j.ObjetoTela()->Filtros.clear();
        j.AtualizaPainelFiltro(true, false);
        processa();
    }
    // Mode 0 is the summarised stock and mode 1 the complete, day-by-day one. The click handler is
    // called explicitly after the index is set, so choosing the current mode again also goes
    // through it.
    void modoEstoque(TfmrGrafManejoNovo& j, int modo) {
        j.rgOpcaoEstoque->SetItemIndex(modo);
        j.rgOpcaoEstoqueClick();
        processa();
    }
    // Counts the rows with a new query each time, on the connection the window also uses. This
    // shows whether the day-by-day stock was generated independently of the window's own
    // EstoqueCompletoGerado flag.
    int linhasEstoqueDiaADia() {
        TvdQuery q(&r.Conexao());
        q.SQL() = QStringList{QStringLiteral("SELECT COUNT(*) AS n FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia"))};
        q.Open();
        return q.FieldByName(QStringLiteral("n")).AsInteger();
    }

    // Declaration order matters here: r is built from amb, so it has to follow it. Members are
    // destroyed in reverse, so janela, being last, would go before r, whose connection it holds.
    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    std::unique_ptr<TfmrGrafManejoNovo> janela;
};

TEST_F(CentralPlantel, DescarteDeJaneiroProjetadoAoAno) {
    TfmrGrafManejoNovo& j = abre(1);
    EXPECT_EQ(j.cbOpcoesIndices->count(), 6);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Descarte de Fêmea (% Projet./ano)"));
    EXPECT_EQ(j.cbOpcoesIndices->itemText(5), QStringLiteral("Descarte de Matriz (Quant.)"));
    TvdQuery& q = *j.qyGrafPeriodo;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(valor(q, 0, QStringLiteral("TotalAnimais")), 200);
    EXPECT_EQ(valor(q, 0, QStringLiteral("TotalOcorrencias")), 2);
    // Two culls among 200 females make 2 / 200 = 1 %, the rate that the projection below scales to
    // a year.
    EXPECT_NEAR(valor(q, 0, QStringLiteral("PercOco")), 1.0, 1e-9);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_TRUE(g.Meta.TemMeta);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 10);
    // 1 % in 31 days becomes 1 * 365 / 31 = 11.774 % a year, shown as 11,77%. This is red because
    // a cull rate is judged against a band around its goal, and for a goal of 10 the band ends at
    // 11.
    EXPECT_NEAR(g.Meta.ValorMedia, 1.0 * 365 / 31, 1e-9);
    EXPECT_EQ(g.Meta.CorMedia, kVermelho);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 11,77%"));
    EXPECT_EQ(g.CamposSeries, QStringList{QStringLiteral("PercOcoAnoProj")});
    EXPECT_EQ(g.CampoBarraProgresso, QStringLiteral("PercOcoAnoProj"));
    ASSERT_FALSE(g.CamposTabela.isEmpty());
    EXPECT_EQ(g.CamposTabela.last().Campo, QStringLiteral("PercOcoAnoProj"));
    EXPECT_EQ(g.CamposTabela.last().CorTotal, kVermelho);
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-1-periodo"));

    // a breed filter hides the goal line and keeps the average
    filtro(j, 2, QStringLiteral("Raça"), QStringLiteral("M.cdRaca = 901"));
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMedia);
    // The same average is expected with breed 901 as without it, so the only thing the filter
    // changes in these checks is the goal. Clearing the filters must bring the goal back.
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 1.0 * 365 / 31, 1e-9);
    semFiltros(j);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMeta);

    // the sows' culls in number: the query counts sows only, the table's bar stays the projection
    opcao(j, 5);
    // The graph object is fetched again after the option changes, so the checks do not rely on the
    // reference g from before the refresh. The query q is bound once and read again after each
    // refresh.
    const TObjetoGrafico& s = *j.GraficoPeriodo();
    EXPECT_EQ(s.CamposSeries, QStringList{QStringLiteral("TotalOcorrencias")});
    EXPECT_EQ(s.CampoBarraProgresso, QStringLiteral("PercOcoAnoProj"));
    EXPECT_FALSE(s.Meta.TemMeta);
    EXPECT_EQ(s.FormatoValor, QStringLiteral("#0"));
    EXPECT_EQ(s.TituloEixoValor, QStringLiteral("Descartes (Quant.)"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(valor(q, 0, QStringLiteral("TotalOcorrencias")), 2);
    EXPECT_LT(valor(q, 0, QStringLiteral("TotalAnimais")), 200);  // the gilts are out of the stock
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-1-periodo-opcao5"));

    // the rate of the period: the mean of the buckets' rates, uncoloured
    opcao(j, 1);
    EXPECT_EQ(j.GraficoPeriodo()->CamposSeries, QStringList{QStringLiteral("PercOco")});
    // January is a single monthly bucket, so the mean of the bucket rates is simply its 1 %. This
    // rate is not projected to a year and so has no colour against the yearly goal.
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 1.0, 1e-9);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.CorMedia.isValid());
    EXPECT_EQ(j.GraficoPeriodo()->FormatoValor, QStringLiteral("#,##0.00%"));
    // by week the rates show one decimal
    TvdPageBtn* semana = botao(j.vdPanelBarGrafPeriodo, 5);
    ASSERT_NE(semana, nullptr);
    semana->click();
    processa();
    EXPECT_EQ(j.GraficoPeriodo()->PeriodosPorAno, int(tpSemana));
    EXPECT_EQ(j.GraficoPeriodo()->FormatoValor, QStringLiteral("#,#0.0%"));
    opcao(j, 0);
    EXPECT_EQ(j.GraficoPeriodo()->FormatoValor, QStringLiteral("#,#0.0%"));
    // Splitting January into weeks must not move the projected average: it still comes from the
    // whole period, 2 culls over 200 females in 31 days. Averaging the weeks' own projections
    // could give another figure.
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 1.0 * 365 / 31, 1e-9);
    TvdPageBtn* mes = botao(j.vdPanelBarGrafPeriodo, 1);
    ASSERT_NE(mes, nullptr);
    mes->click();
    processa();
}

TEST_F(CentralPlantel, DescartePorCategoria) {
    TfmrGrafManejoNovo& j = abre(1);
    // Category 100 lists the single females, so only the table button stays and the bar and pie
    // buttons are hidden. The two rows expected are the two culled sows, M1 and X.
    categoria(j, 100);
    EXPECT_TRUE(j.btbarra2->isHidden());
    EXPECT_TRUE(j.btPizza2->isHidden());
    EXPECT_FALSE(j.btTabela2->isHidden());
    TvdQuery& q = *j.qyGrafAgrupado;
    EXPECT_EQ(q.RecordCount(), 2);
    const TObjetoGrafico& g = *j.GraficoAgrupado();
    ASSERT_FALSE(g.CamposTabela.isEmpty());
    EXPECT_EQ(g.CamposTabela.first().TipoTotal, QLatin1Char('C'));
    EXPECT_TRUE(g.CampoBarraProgresso.isEmpty());
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-1-agrupado-matriz"));

    categoria(j, 2);
    EXPECT_FALSE(j.btbarra2->isHidden());
    EXPECT_TRUE(j.GraficoAgrupado()->PermiteFiltro);
    // Both culled sows are of the one breed, so their two culls fall in a single row. The bars
    // show the share of each breed, not this count.
    auto l = linhasAgrupado(q, QStringLiteral("QuantOcorrencia"));
    EXPECT_EQ(l[QStringLiteral("LANDRACE TESTE")], 2);
    EXPECT_EQ(j.GraficoAgrupado()->CamposSeries, QStringList{QStringLiteral("PercDistribOcorrencia")});
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-1-agrupado-raca"));
}

TEST_F(CentralPlantel, MortalidadeDeJaneiro) {
    TfmrGrafManejoNovo& j = abre(2);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(3), QStringLiteral("Mortalidade de Matriz (% Projet./ano)"));
    TvdQuery& q = *j.qyGrafPeriodo;
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_NEAR(valor(q, 0, QStringLiteral("PercOco")), 0.5, 1e-9);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 6);
    // One death, that of Y, among 200 females is 0.5 % in 31 days, or 0.5 * 365 / 31 = 5.887 % a
    // year. That is just under the goal of 6, hence green and 5,89% on the label.
    EXPECT_NEAR(g.Meta.ValorMedia, 0.5 * 365 / 31, 1e-9);
    EXPECT_EQ(g.Meta.CorMedia, kVerde);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 5,89%"));
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-2-periodo"));
    categoria(j, 1);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-2-agrupado-ciclo"));

    // a period without females: no stock in any bucket, a projected average of 0
    j.AplicaPeriodo(QDate(2020, 1, 1), QDate(2020, 3, 31));
    processa();
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 0);
    // No deaths counts as good, so 0 is green here. The cull rate differs: its band test expects
    // red for 0, so the two graphs cannot share one colour rule.
    EXPECT_EQ(j.GraficoPeriodo()->Meta.CorMedia, kVerde);
}

TEST_F(CentralPlantel, ReposicaoPorTipo) {
    TfmrGrafManejoNovo& j = abre(3);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Reposição de Fêmea (% projet./ano)"));
    TvdQuery& p = *j.qyGrafPeriodo;
    ASSERT_EQ(p.RecordCount(), 1);
    // The three entries are G1, G2 and G3. The gilts of June 2024 entered before the period and do
    // not count.
    EXPECT_EQ(valor(p, 0, QStringLiteral("TotalReposicoes")), 3);
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-3-periodo"));
    categoria(j, 3);
    auto l = linhasAgrupado(*j.qyGrafAgrupado, QStringLiteral("QuantOcorrencia"));
    // The size is checked before the lookups, because a lookup of a missing origin would add it to
    // the map. Each entry falls under its own origin: G1 by its reason R, G2 by being bought
    // pregnant and G3 as neither of the two.
    EXPECT_EQ(l.size(), 3u);
    EXPECT_EQ(l[QStringLiteral("Compra de Gestante")], 1);
    EXPECT_EQ(l[QStringLiteral("Reposição Interna")], 1);
    // The word for a gilt comes from the farm's settings, so the expected label is composed from
    // the same context and not written out.
    EXPECT_EQ(l[QStringLiteral("Compra de ") + ContextoGranja.TermoMarra()], 1);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-3-agrupado-tipo"));
    // the table shows the longest origin whole (its designed width cut "Compra de Gestante")
    {
        ASSERT_EQ(j.pgControlAgrupado->currentWidget(), j.tabTabelaAgrupado);
        const int coluna = j.qyGrafAgrupado->IndiceCampo(QStringLiteral("descricao"));
        ASSERT_GE(coluna, 0);
        EXPECT_GE(j.gridTabelaAgrupada->horizontalHeader()->sectionSize(coluna),
                  j.gridTabelaAgrupada->fontMetrics().horizontalAdvance(QStringLiteral("Compra de Gestante")));
    }
    // the drill-down on the internal replacement leaves one entry in the period
    TvdQuery& q = *j.qyGrafAgrupado;
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.Valor(i, q.IndiceCampo(QStringLiteral("descricao"))).toString().trimmed() == QStringLiteral("Reposição Interna")) {
            // The query is moved to the wanted row first, so that the condition is built from the
            // row of the internal replacement. The filter is added without a condition and
            // receives it just after.
            ASSERT_TRUE(q.MoveTo(i));
            filtro(j, 3, QStringLiteral("Tipo"), {});
            j.ObjetoTela()->Filtros.last().condicao = GraficosPlantel::CondicaoReposicao(
                3, CatalogoGraficosManejo::LeLinha(q, false));
        }
    // The loop adds a filter for each matching row, so a size of one proves that the origin was
    // found, and only once. Without this check Filtros.last() could be read on an empty list.
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j.ObjetoTela()->Filtros.last().condicao, QStringLiteral("(M.flMotivoEntrada = 'R')"));
    // The refresh inside filtro ran before the condition existed, so a second one is needed for
    // the graph to count only G1.
    j.AtualizaPainelFiltro(true, false);
    processa();
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(valor(p, 0, QStringLiteral("TotalReposicoes")), 1);
    semFiltros(j);
}

TEST_F(CentralPlantel, EstoqueResumidoECompleto) {
    TfmrGrafManejoNovo& j = abre(4);
    // Opening the item in summary mode must not fill the day-by-day table. The same count is
    // checked again below, after the average of 200 has been read, so that average cannot come
    // from this table.
    ASSERT_EQ(linhasEstoqueDiaADia(), 0);
    EXPECT_FALSE(j.rgOpcaoEstoque->isHidden());
    EXPECT_EQ(j.rgOpcaoEstoque->ItemIndex(), 0);
    EXPECT_TRUE(j.pnPainelGrafAgrupado->isHidden());
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_DOUBLE_EQ(g.Meta.ValorMedia, 200);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 200,00"));
    EXPECT_FALSE(g.Meta.TemMeta);
    EXPECT_FALSE(j.EstoqueCompletoGerado);
    EXPECT_EQ(linhasEstoqueDiaADia(), 0);
    ASSERT_FALSE(g.CamposTabela.isEmpty());
    EXPECT_EQ(g.CamposTabela.last().Titulo, j.cbOpcoesIndices->currentText());
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-4-periodo"));

    // the complete mode generates the day-by-day stock once for the period
    modoEstoque(j, 1);
    EXPECT_TRUE(j.EstoqueCompletoGerado);
    EXPECT_FALSE(j.pnPainelGrafAgrupado->isHidden());
    EXPECT_GT(linhasEstoqueDiaADia(), 0);
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 200, 1e-9);
    categoria(j, 4);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-4-agrupado-raca"));
    // emptied behind the centre's back: choosing the mode again for the same period does not refill it
    r.Executa(QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia")));
    modoEstoque(j, 0);
    modoEstoque(j, 1);
    EXPECT_EQ(linhasEstoqueDiaADia(), 0);
    // a new period generates it again
    j.AplicaPeriodo(kInicio, QDate(2025, 1, 30));
    processa();
    EXPECT_GT(linhasEstoqueDiaADia(), 0);

    // a breed filter of the complete mode stays in the bar; the summary ignores it
    filtro(j, 4, QStringLiteral("Raça"), QStringLiteral("M.cdRaca = 999"));
    // No female has breed 999, so the filtered complete stock averages 0. Back in summary mode the
    // filter is still in the list but the average is 200 again, which shows that it was kept and
    // not applied.
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 0);
    modoEstoque(j, 0);
    EXPECT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 200);
    semFiltros(j);
}

// The maternity of 2024 (the fixture's farrowings in June and November, weanings in July and
// December) per sow and year, from Maternidade.
TEST_F(CentralPlantel, ProdutividadePorFemeaEAnoComAMediaDoPeriodoInteiro) {
    // 6 kg a weaned piglet
    r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = nuDesmamado * 6.0"));
    // The window is built here and not with abre, which would apply January 2025 and open the
    // first group. The weights are updated beforehand, so the first graphs already read them.
    janela = std::make_unique<TfmrGrafManejoNovo>(nullptr, &r.Conexao());
    TfmrGrafManejoNovo& j = *janela;
    j.resize(1280, 760);
    j.show();
    processa();
    j.AplicaPeriodo(QDate(2024, 6, 1), QDate(2024, 12, 31));
    processa();
    j.btMaternidade->click();
    processa();
    // fase is the group that holds the item, 1 for reproduction and 2 for maternity, and campo is
    // the column checked in the queries, the series and the table. A negative meta means the
    // goal's value is not compared, only that there is one.
    struct Caso {
        int fase, id;
        const char* campo;
        double meta;
    } casos[] = {{2, 30, "KgDesmamadosFemeaAno", 28 * 6.5}, {2, 29, "DesmamadosFemeaAno", 28}, {1, 15, "PartosFemeaAno", -1}};
    for (const Caso& c : casos) {
        if (j.GrupoSelecionado() != c.fase) {
            (c.fase == 1 ? j.btReproducao : j.btMaternidade)->click();
            processa();
        }
        j.SelecionaItem(c.id);
        processa();
        ASSERT_EQ(j.ItemID(), c.id);
        // by month no bucket holds both a farrowing and a weaning; the second semester does
        TvdPageBtn* semestre = botao(j.vdPanelBarGrafPeriodo, 3);
        ASSERT_NE(semestre, nullptr);
        semestre->click();
        processa();
        ASSERT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo) << c.id << mensagens.join(" | ").toStdString();
        ASSERT_EQ(j.qyGrafPeriodo->RecordCount(), 1) << c.id;
        // The range starts on 1 June, so the first semester holds June alone and gives no row. The
        // single row left must be semester 2.
        EXPECT_EQ(j.qyGrafPeriodo->Valor(0, j.qyGrafPeriodo->IndiceCampo(QStringLiteral("Periodo"))).toInt(), 2) << c.id;
        const double semestre2 = j.qyGrafPeriodo->Valor(0, j.qyGrafPeriodo->IndiceCampo(QLatin1String(c.campo))).toDouble();
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        if (c.meta >= 0) EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, c.meta) << c.id;
        EXPECT_TRUE(g.Meta.TemMeta);
        // the whole period's own row, read apart
        TvdQuery total(&r.Conexao()), aux(&r.Conexao());
        // Reads the reference value straight from the query class over the whole range, with
        // queries of its own, so the graph's average is compared with a figure that did not pass
        // through the window.
        TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(total, aux, QDate(2024, 6, 1), QDate(2024, 12, 31), tpMes, 1, {});
        ASSERT_EQ(total.RecordCount(), 1) << c.id;
        const double esperado = total.Valor(0, total.IndiceCampo(QLatin1String(c.campo))).toDouble();
        EXPECT_GT(esperado, 0) << c.id;
        EXPECT_NEAR(g.Meta.ValorMedia, esperado, 1e-9) << c.id;
        // the only bucket's value is not the average: June's farrowings count in the whole period
        EXPECT_GT(std::abs(semestre2 - esperado), 1e-6) << c.id;
        // More is better for these three figures, so only a value strictly below the goal is red
        // and one equal to it is green.
        EXPECT_EQ(g.Meta.CorMedia, esperado < g.Meta.ValorMeta ? kVermelho : kVerde) << c.id;
        EXPECT_EQ(g.CamposSeries, QStringList{QLatin1String(c.campo)});
        ASSERT_FALSE(g.CamposTabela.isEmpty());
        EXPECT_EQ(g.CamposTabela.last().Campo, QLatin1String(c.campo));
        EXPECT_EQ(g.CamposTabela.last().CorTotal, g.Meta.CorMedia);
        salva(j.pnPainelGrafPeriodo, QStringLiteral("produtividade-%1-periodo").arg(c.id));
        categoria(j, 3);
        ASSERT_EQ(j.qyGrafAgrupado->RecordCount(), 1) << c.id;
        salva(j.pnPainelGrafAgrupado, QStringLiteral("produtividade-%1-agrupado-raca").arg(c.id));
        // the second semester chosen on the period graph: the grouped graph holds that bucket's value
        mensagens.clear();
        // 2 is the value of Periodo for the second semester, as checked above. It is set directly,
        // as if that bucket had been chosen on the graph, and put back to 0 below so the next case
        // starts with the whole period.
        j.ObjetoTela()->PeriodoFiltro = 2;
        categoria(j, 3);
        EXPECT_TRUE(mensagens.isEmpty()) << c.id << mensagens.join(" | ").toStdString();
        ASSERT_EQ(j.qyGrafAgrupado->RecordCount(), 1) << c.id;
        EXPECT_NEAR(j.qyGrafAgrupado->Valor(0, j.qyGrafAgrupado->IndiceCampo(QLatin1String(c.campo))).toDouble(), semestre2, 1e-9) << c.id;
        j.ObjetoTela()->PeriodoFiltro = 0;
    }
    // by breed: the one breed holds the whole period; the last column's footer is the period
    // graph's average in its colour
    j.btMaternidade->click();
    processa();
    j.SelecionaItem(29);
    processa();
    // The average and its colour are copied, not referenced, because they are compared after the
    // grouped graph has been opened.
    const double media29 = j.GraficoPeriodo()->Meta.ValorMedia;
    const QColor cor29 = j.GraficoPeriodo()->Meta.CorMedia;
    categoria(j, 3);
    auto racas = linhasAgrupado(*j.qyGrafAgrupado, QStringLiteral("DesmamadosFemeaAno"));
    ASSERT_EQ(racas.count(QStringLiteral("LANDRACE TESTE")), 1u);
    EXPECT_NEAR(racas[QStringLiteral("LANDRACE TESTE")], media29, 1e-9);
    const TObjetoGrafico& a = *j.GraficoAgrupado();
    ASSERT_FALSE(a.CamposTabela.isEmpty());
    EXPECT_EQ(a.CamposTabela.last().TipoTotal, QLatin1Char('M'));
    EXPECT_EQ(a.CamposTabela.last().CorTotal, cor29);
    EXPECT_EQ(a.CamposSeries, QStringList{QStringLiteral("DesmamadosFemeaAno")});
    salva(j.pnPainelGrafAgrupado, QStringLiteral("produtividade-29-agrupado-raca"));
    categoria(j, 2);
    EXPECT_GT(j.qyGrafAgrupado->RecordCount(), 0);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("produtividade-29-agrupado-ciclo"));

    // a range without farrowings: an average of 0 and the goal line still drawn
    j.AplicaPeriodo(QDate(2020, 1, 1), QDate(2020, 3, 31));
    processa();
    EXPECT_EQ(j.qyGrafPeriodo->RecordCount(), 0);
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 0);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMeta);
}

// The non-productive days of the maternity of 2024 (M2 dying empty on 20/08), the whole period
// against its goal, and one component chosen on "Tipo".
TEST_F(CentralPlantel, DiasNaoProdutivosEUmComponenteDoTipo) {
    // The goal has to be in the context before abre opens item 5. The test then replaces January
    // by the range of 2024 used for the reference query below.
    ContextoGranja.DefineMeta(QStringLiteral("DNP_R"), 1);
    // M2 dies empty three weeks after her last weaning: days of a second component
    r.InsereOcorrencia(r.M2, 1, QDate(2024, 8, 20));
    TfmrGrafManejoNovo& j = abre(5);
    j.AplicaPeriodo(QDate(2024, 6, 1), QDate(2024, 12, 31));
    processa();
    ASSERT_EQ(j.ItemID(), 5);
    ASSERT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo) << mensagens.join(" | ").toStdString();
    TvdQuery total(&r.Conexao()), aux(&r.Conexao());
    TmrSQLGraficosProdutividade::RetornaGraficoDNP(total, aux, QDate(2024, 6, 1), QDate(2024, 12, 31), tpMes, 1, {});
    ASSERT_EQ(total.RecordCount(), 1);
    const double media = valor(total, 0, QStringLiteral("MediaDNP"));
    const double soma = valor(total, 0, QStringLiteral("SomaDNP"));
    ASSERT_GT(soma, 0);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_NEAR(g.Meta.ValorMedia, media, 1e-9);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 1);
    EXPECT_TRUE(g.Meta.TemMeta);
    // more days than the goal: the bad side
    EXPECT_EQ(g.Meta.CorMedia, media > 1 ? kVermelho : kVerde);
    EXPECT_EQ(g.CamposSeries, QStringList{QStringLiteral("MediaDNP")});
    salva(j.pnPainelGrafPeriodo, QStringLiteral("plantel-5-periodo"));

    // by component: the largest share first, the shares adding up to the whole
    categoria(j, 1);
    TvdQuery& q = *j.qyGrafAgrupado;
    ASSERT_EQ(q.RecordCount(), 9);
    double partes = 0;
    for (int i = 0; i < q.RecordCount(); ++i) {
        partes += valor(q, i, QStringLiteral("TotalDNP"));
        if (i > 0) EXPECT_GE(valor(q, i - 1, QStringLiteral("MediaDNP")), valor(q, i, QStringLiteral("MediaDNP")));
    }
    EXPECT_NEAR(partes, soma, 1e-6);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-5-agrupado-tipo"));
    // The component's number and days are copied now, since the filter added below refreshes the
    // graphs and q may then hold other rows.
    const int componente = q.Valor(0, q.IndiceCampo(QStringLiteral("Ordem"))).toInt();
    const double diasComponente = valor(q, 0, QStringLiteral("TotalDNP"));
    ASSERT_GT(diasComponente, 0);
    // If one component held all the days, a filter that did nothing would still pass the
    // comparison of the sums below. The death of M2 provides the second component.
    ASSERT_LT(diasComponente, soma);  // another component has days too
    ASSERT_TRUE(q.MoveTo(0));
    filtro(j, 1, QStringLiteral("Tipo"), {});
    j.ObjetoTela()->Filtros.last().condicao = GraficosPlantel::CondicaoDNP(1, CatalogoGraficosManejo::LeLinha(q, false));
    // For a component the condition is just its number, not an SQL comparison as for the other
    // categories, so this text cannot be treated as a WHERE clause.
    EXPECT_EQ(j.ObjetoTela()->Filtros.last().condicao, QString::number(componente));
    j.AtualizaPainelFiltro(true, false);
    processa();
    double diasPeriodo = 0;
    // The graph is split into buckets, so the component's days are added over all rows before
    // being compared with its total in the grouped query.
    for (int i = 0; i < j.qyGrafPeriodo->RecordCount(); ++i) diasPeriodo += valor(*j.qyGrafPeriodo, i, QStringLiteral("SomaDNP"));
    EXPECT_NEAR(diasPeriodo, diasComponente, 1e-6);
    semFiltros(j);

    // the sows, most non-productive days first
    categoria(j, 100);
    EXPECT_TRUE(j.btbarra2->isHidden());
    TvdQuery& m = *j.qyGrafAgrupado;
    ASSERT_GE(m.RecordCount(), 2);
    double somaMatrizes = 0;
    for (int i = 0; i < m.RecordCount(); ++i) {
        somaMatrizes += valor(m, i, QStringLiteral("SomaDNP"));
        // Only sows with non-productive days may be listed, and their days must add up to the
        // period's total. The two checks together show that no sow with days is left out or
        // counted twice.
        EXPECT_GT(valor(m, i, QStringLiteral("SomaDNP")), 0);
        if (i > 0) EXPECT_GE(valor(m, i - 1, QStringLiteral("SomaDNP")), valor(m, i, QStringLiteral("SomaDNP")));
    }
    EXPECT_NEAR(somaMatrizes, soma, 1e-6);
    salva(j.pnPainelGrafAgrupado, QStringLiteral("plantel-5-agrupado-matriz"));

    // a range without events: an average of 0 and the goal line still drawn
    j.AplicaPeriodo(QDate(2020, 1, 1), QDate(2020, 3, 31));
    processa();
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 0);
    EXPECT_TRUE(j.GraficoPeriodo()->Meta.TemMeta);
}

// For a goal of 10 the green band runs from 9 to 11 with both limits included, and either side of
// it is red. Hence 11 is still green while January's projected 11.77 is red, and 0 is red as well.
TEST(GraficosPlantelRegras, CorDaTaxaContraAFaixaDaMeta) {
    struct Caso {
        const char* nome;
        double valor;
        QColor cor;
    } casos[] = {{"abaixo de 9", 8, kVermelho},     {"limite inferior", 9, kVerde}, {"dentro", 10.5, kVerde},
                 {"limite superior", 11, kVerde},   {"acima de 11", 11.5, kVermelho}, {"zero", 0, kVermelho}};
    for (const Caso& c : casos) EXPECT_EQ(GraficosPlantel::CorFaixaMeta(10, 3, 1, c.valor), c.cor) << c.nome;
}

TEST(GraficosPlantelRegras, TaxaProjetadaAoAno) {
    // The second argument is animal-days, not animals: 200 females over 31 days are 6200. Dividing
    // by the 31 days gives back 200, so 2 events are 1 %, then scaled by 365 / 31. With no
    // animal-days or no days the result must be 0, not a division by zero.
    EXPECT_NEAR(GraficosPlantel::TaxaAnualProjetada(2, 200 * 31, 31), 1.0 * 365 / 31, 1e-9);
    EXPECT_DOUBLE_EQ(GraficosPlantel::TaxaAnualProjetada(1, 0, 31), 0);
    EXPECT_DOUBLE_EQ(GraficosPlantel::TaxaAnualProjetada(1, 100, 0), 0);
}

using LinhaCategoria = CatalogoGraficosManejo::TLinhaCategoria;
// One row of the table below. The functions tested share a signature, so a pointer selects which
// one runs. ordem is a QVariant because some cases put text where a number is expected, and
// porFaixa says that the description is a range of cycles.
struct CasoCondicao {
    const char* nome;
    QString (*condicao)(int, const LinhaCategoria&);
    int categoria;
    QVariant ordem;
    const char* descricao;
    bool porFaixa;
    const char* esperado;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case's name and not a dump of its bytes.
void PrintTo(const CasoCondicao& c, std::ostream* os) { *os << c.nome; }

class CondicoesPlantel : public ::testing::TestWithParam<CasoCondicao> {};

TEST_P(CondicoesPlantel, CondicaoDaLinha) {
    const CasoCondicao& c = GetParam();
    // The texts go through fromUtf8 because some descriptions hold accented letters. The
    // comparison is exact, spaces included, and an empty result means that the row gives no
    // filter.
    EXPECT_EQ(c.condicao(c.categoria, {c.ordem, QString::fromUtf8(c.descricao), c.porFaixa}), QString::fromUtf8(c.esperado));
}

// A macro and not a constant, so that the compiler joins it with the " = 2" that follows in the
// table. Its runs of spaces must match the generated expression exactly.
#define ESTADO_OCORRENCIA \
    "IIF(nuCiclos = 0,0,  IIF(flEstadoReprodutivo = 'V',    IIF(D.dtUltDesmame IS NOT NULL, 3,1),      IIF(flEstadoReprodutivo = 'G',2,3)))"
// In range mode the limits come from the description, not from ordem: order 6 with "8" gives
// BETWEEN 8 AND 255, and "3 a 5" gives BETWEEN 3 AND 5. Unreadable ranges and orders that are not
// numbers give an empty condition, so their text never enters the SQL. Category 99 has no filter
// either. The first field becomes the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CondicoesPlantel,
    ::testing::Values(
        CasoCondicao{"OcorrenciaCiclo", GraficosPlantel::CondicaoOcorrencia, 1, 3, "3", false, "(M.nuCiclos) = 3"},
        CasoCondicao{"OcorrenciaUltimaFaixaAte255", GraficosPlantel::CondicaoOcorrencia, 1, 6, "8", true, "(M.nuCiclos) BETWEEN 8 AND 255"},
        CasoCondicao{"OcorrenciaFaixaDoMeio", GraficosPlantel::CondicaoOcorrencia, 1, 3, "3 a 5", true, "(M.nuCiclos) BETWEEN 3 AND 5"},
        CasoCondicao{"OcorrenciaFaixaIlegivel", GraficosPlantel::CondicaoOcorrencia, 1, 3, "sem número", true, ""},
        CasoCondicao{"OcorrenciaRaca", GraficosPlantel::CondicaoOcorrencia, 2, 901, "LANDRACE", false, "M.cdRaca = 901"},
        CasoCondicao{"OcorrenciaCausa", GraficosPlantel::CondicaoOcorrencia, 3, 7, "Idade", false, "O.cdCausa = 7"},
        CasoCondicao{"OcorrenciaCausaComTexto", GraficosPlantel::CondicaoOcorrencia, 3, QStringLiteral("1 OR 1=1"), "", false, ""},
        CasoCondicao{"OcorrenciaEstado", GraficosPlantel::CondicaoOcorrencia, 4, 2, "Gestante", false, ESTADO_OCORRENCIA " = 2"},
        CasoCondicao{"OcorrenciaGranjaSemFiltro", GraficosPlantel::CondicaoOcorrencia, 99, 1, "G", false, ""},
        CasoCondicao{"ReposicaoInterna", GraficosPlantel::CondicaoReposicao, 3, 1, "", false, "(M.flMotivoEntrada = 'R')"},
        CasoCondicao{"ReposicaoGestante", GraficosPlantel::CondicaoReposicao, 3, 2, "", false, "(M.flCompraGestante = 'S')"},
        CasoCondicao{"ReposicaoCompra", GraficosPlantel::CondicaoReposicao, 3, 0, "", false,
                     "(M.flMotivoEntrada <> 'R') and (M.flCompraGestante <> 'S')"},
        CasoCondicao{"ReposicaoRaca", GraficosPlantel::CondicaoReposicao, 2, 901, "", false, "M.cdRaca = 901"},
        CasoCondicao{"ReposicaoGranjaSemFiltro", GraficosPlantel::CondicaoReposicao, 99, 1, "", false, ""},
        CasoCondicao{"EstoqueEstado", GraficosPlantel::CondicaoEstoque, 2, 4, "", false,
                     "IIF(flEstadoReprodutivo='G', 3,   IIF(flEstadoReprodutivo='L', 4,    IIF(Ciclo=0, 1, 2))) = 4"},
        CasoCondicao{"EstoqueCiclo", GraficosPlantel::CondicaoEstoque, 3, 5, "5", false, "(M.Ciclo) = 5"},
        CasoCondicao{"EstoqueUltimaFaixaAte255", GraficosPlantel::CondicaoEstoque, 3, 6, "8", true, "(M.Ciclo) BETWEEN 8 AND 255"},
        CasoCondicao{"EstoqueRaca", GraficosPlantel::CondicaoEstoque, 4, 901, "", false, "M.cdRaca = 901"},
        CasoCondicao{"EstoqueGranjaSemFiltro", GraficosPlantel::CondicaoEstoque, 99, 1, "", false, ""},
        CasoCondicao{"DNPTipoEhONumeroDoComponente", GraficosPlantel::CondicaoDNP, 1, 5, "IDC", false, "5"},
        CasoCondicao{"DNPTipoComTexto", GraficosPlantel::CondicaoDNP, 1, QStringLiteral("5 OR 1=1"), "IDC", false, ""},
        CasoCondicao{"DNPCiclo", GraficosPlantel::CondicaoDNP, 2, 2, "2", false, "(C.ciclo) = 2"},
        CasoCondicao{"DNPRaca", GraficosPlantel::CondicaoDNP, 3, 901, "", false, "M.cdRaca = 901"}),
    [](const ::testing::TestParamInfo<CasoCondicao>& i) { return std::string(i.param.nome); });
#undef ESTADO_OCORRENCIA

TEST_F(CentralPlantel, CadaFolhaAbrePeloMenu) {
    // The forms are registered before the menu is used, since the action below opens the graph
    // window through the menu and not through the constructor as in the other tests.
    RegistraFormulariosMirel();
    GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.resize(1280, 760);
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* central = AcaoDoMenu(menu, QStringLiteral("fmrGrafManejoNovo"));
    ASSERT_NE(central, nullptr);
    // Drops what the login may have reported, so the final check covers only opening the window
    // and its items.
    mensagens.clear();
    central->trigger();
    processa();
    // This window is found among the menu's children and is not the fixture's janela, so TearDown
    // does not delete it. It has to be closed here, while menu still exists.
    auto* j = menu.findChild<TfmrGrafManejoNovo*>();
    ASSERT_NE(j, nullptr);
    j->AplicaPeriodo(kInicio, kFim);
    processa();
    j->btPrimeiro->click();
    processa();
    for (int id : {1, 2, 3, 4}) {
        j->SelecionaItem(id);
        processa();
        ASSERT_EQ(j->ItemID(), id);
        EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo) << id;
        EXPECT_TRUE(j->qyGrafPeriodo->Active()) << id;
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    j->btFechar->click();
    processa();
}

}  // namespace
