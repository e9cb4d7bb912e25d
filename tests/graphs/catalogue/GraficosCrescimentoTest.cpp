// The growing-phase graphs of the analysis centre on the herd fixture with a nursery, each
// opened from its leaf under "Creche" over 01/03/2025 to 30/04/2025:
//   lot A (501): 100 piglets weaned in on 01/03 at 21 days (600 kg); 2 deaths of diarrhoea on
//   10/03, 3 without cause on 20/03; 90 sold on 12/04 at 63 days (2 250 kg); it left the
//   nursery on 12/04. Feed 1 200 kg on 20/03 and 800 kg on 05/04.
//   lot B (502): 50 piglets in on 15/04 at 21 days (300 kg), still in the nursery.
// Goals: 1 000 exits a month, G.P.D. 0,500, conversion 1,300, mortality 4 %; above the goal
// green, below red.
#include "graphs/catalogue/FichasGraficos.h"
#include "graphs/catalogue/GraficosCrescimento.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "graphs/base/CoresGrafico.h"
#include "graphs/base/GraficoPeriodo.h"
#include "reportengine/base/RelatorioBase.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/JanelaAberta.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"
#include "ui/graficos/Grafico.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ConvencoesGraficos;
using CatalogoGraficosManejo::TLinhaCategoria;

// Repeated because one event can post another; eight rounds let a click, the rebuilt queries and
// the repaint settle before a test reads them.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// The numbers are colours with red in the lowest byte: 32768 is 128 in the middle byte, a green,
// and 255 is full red.
const QColor kVerde = CorTColor(32768);
const QColor kVermelho = CorTColor(255);
// The lot codes and the cause code are the keys inserted by creche(); the hospital is a lot of its
// own with a negative code.
constexpr int LoteA = 501, LoteB = 502, Hospital = -4, Diarreia = 951;

// Finds a button by its tag among the bar's direct children and accepts it only if a user could
// press it. Returns null otherwise, which callers must check.
TvdPageBtn* botao(QWidget* barra, int tag) {
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == tag && b->isEnabled() && !b->isHidden()) return b;
    return nullptr;
}

// The value of a column of the open query by period.
std::map<int, double> porPeriodo(TvdQuery& q, const QString& coluna) {
    // The key is the period number without its year, so a later row with the same number replaces
    // an earlier one; the two months used here cannot collide. Reading a missing period with []
    // gives 0.
    std::map<int, double> r;
    for (int i = 0; i < q.RecordCount(); ++i)
        r[q.Valor(i, q.IndiceCampo(QStringLiteral("Periodo"))).toInt()] = q.Valor(i, q.IndiceCampo(coluna)).toDouble();
    return r;
}
// The value of a column of the open query by its description (or the column named).
std::map<QString, double> porDescricao(TvdQuery& q, const QString& coluna, const QString& descricao = QStringLiteral("descricao")) {
    // Keys are trimmed, and a NULL description becomes the empty string, which is how the deaths
    // without a cause are found.
    std::map<QString, double> r;
    for (int i = 0; i < q.RecordCount(); ++i)
        r[q.Valor(i, q.IndiceCampo(descricao)).toString().trimmed()] = q.Valor(i, q.IndiceCampo(coluna)).toDouble();
    return r;
}
// Compares field names without regard to case. The pointer leads into the graph's own list, so it
// must not be kept once the graph is rebuilt.
const TCampoTabela* campo(const TObjetoGrafico& g, const QString& nome) {
    for (const TCampoTabela& c : g.CamposTabela)
        if (c.Campo.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// SetUp writes the farm's settings and the nursery's data, and the tests then open graphs through
// abre() and operate them through the small helpers. The window is created on the first abre() and
// reused within a test, so settings that affect its opening must be changed before that call.
class CentralCrescimento : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals are copied before anything is changed, since TearDown restores exactly these
        // copies.
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The centre opens on the phase remembered here, and 4 is the nursery.
        UltimaFaseEscolhida() = 4;
        ContextoGranja.flCreche = QStringLiteral("S");
        ContextoGranja.flHospital = QStringLiteral("N");
        // The goals end in _C, and the expected values in the tests are derived from these four
        // numbers.
        ContextoGranja.DefineMeta(QStringLiteral("nuLeitoesVendidos_C"), 1000);
        ContextoGranja.DefineMeta(QStringLiteral("GPD_C"), 0.5);
        ContextoGranja.DefineMeta(QStringLiteral("Conversao_C"), 1.3);
        ContextoGranja.DefineMeta(QStringLiteral("peMortalidade_C"), 4);
        // The colour codes of the farm's setting: 3 gives green and 1 gives red. For conversion
        // and mortality, where a low figure is good, the tests expect the two the other way round.
        ContextoGranja.CorAcimaMeta = 3;
        ContextoGranja.CorAbaixoMeta = 1;
        ContextoGranja.nuDiasBanda = QStringLiteral("0");
        creche();
    }
    // Deletes the window while its connection and settings still hold, then removes the handler
    // that refers to this fixture and restores the globals.
    void TearDown() override {
        janela.reset();
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    // Entries carry a positive quantity and exits a negative one. The weight is that of the whole
    // group, not of one animal: 600 for 100 piglets means 6 kg each. The phase is fixed to the
    // nursery.
    void mov(int lote, const char* tipo, const QDate& dia, int quantidade, const QDate& nascimento, double peso, int causa = 0,
             const char* venda = "") {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = 4;
        m.tipo = QString::fromLatin1(tipo);
        m.data = dia;
        m.quantidade = quantidade;
        m.nascimento = nascimento;
        m.peso = peso;
        m.causa = causa;
        m.tipoVenda = QString::fromLatin1(venda);
        r.InsereMovimento(m);
    }
    // a consumption launch: feed delivered to the lot
    void racao(int lote, const QDate& dia, double kg) {
        // Feed used is stored as a negative amount, so the caller passes plain kilograms and the
        // sign is changed here. The launch code is raised before use to keep each one unique.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdLote, cdFase) VALUES (%1, 1, '%2', 'U', %3, %4, 4)")
                      .arg(++nRacao)
                      .arg(dia.toString(Qt::ISODate))
                      .arg(-kg)
                      .arg(lote));
    }
    void creche() {
        // The births fix the ages: from 08/02 to 01/03 are 21 days and to 12/04 are 63; from 25/03
        // to 15/04 are again 21.
        const QDate nascA(2025, 2, 8), nascB(2025, 3, 25);
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (951, 'DIARREIA')"));
        r.InsereLoteComDatas(LoteA, QStringLiteral("LOTE A"), QStringLiteral("4"), {}, nascA);
        r.InsereLoteComDatas(LoteB, QStringLiteral("LOTE B"), QStringLiteral("4"), {}, nascB);
        r.InsereLoteComDatas(Hospital, QStringLiteral("HOSPITAL CRECHE"), QStringLiteral("H"));
        mov(LoteA, "D", QDate(2025, 3, 1), 100, nascA, 600);
        // Lot A goes from 100 to 98, 95 and, after the sale of 90, to 5. These five remain in the
        // stock although the lot's history says that it left.
        mov(LoteA, "O", QDate(2025, 3, 10), -2, nascA, 0, Diarreia);
        // No cause is passed, so this death row is expected under an empty description in the list
        // by cause.
        mov(LoteA, "O", QDate(2025, 3, 20), -3, nascA, 0);
        mov(LoteA, "V", QDate(2025, 4, 12), -90, nascA, 2250, 0, "N");
        mov(LoteB, "C", QDate(2025, 4, 15), 50, nascB, 300);
        // two hospital piglets sold: counted only when the hospital is
        mov(Hospital, "V", QDate(2025, 4, 20), -2, nascB, 40, 0, "N");
        // This history row, with its exit date, is what makes lot A count as a lot that left the
        // phase. Lot B has none and therefore stays out of the graphs by lots.
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (501, 1, 501, 4, '2025-03-01', '2025-04-12')"));
        // Together 2 000 kg, the numerator of the feed conversion.
        racao(LoteA, QDate(2025, 3, 20), 1200);
        racao(LoteA, QDate(2025, 4, 5), 800);
    }
    // The centre opened, the period applied, Creche pressed and the leaf chosen.
    TfmrGrafManejoNovo& abre(int id) {
        // Only the first call opens the window and applies the period; later calls in the same
        // test just choose another leaf and keep the other state.
        if (!janela) {
            janela = std::make_unique<TfmrGrafManejoNovo>(nullptr, &r.Conexao());
            janela->resize(1280, 760);
            janela->show();
            processa();
            janela->AplicaPeriodo(QDate(2025, 3, 1), QDate(2025, 4, 30));
            processa();
        }
        TfmrGrafManejoNovo& j = *janela;
        // The phase button is pressed only when another phase is open.
        if (j.GrupoSelecionado() != 4) {
            j.btCreche->click();
            processa();
        }
        j.SelecionaItem(id);
        processa();
        EXPECT_EQ(j.ItemID(), id);
        // The chart page must be in front; a graph that could not be built would leave another
        // page there.
        EXPECT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo) << id;
        return j;
    }
    // Sets the index and then calls the change handler itself, as the test does not depend on the
    // combo box to do so.
    void opcao(TfmrGrafManejoNovo& j, int i) {
        j.cbOpcoesIndices->setCurrentIndex(i);
        j.cbOpcoesIndicesChange();
        processa();
    }
    // Item 0 counts the movements of the period and item 1 the lots that left the phase in it.
    void desempenho(TfmrGrafManejoNovo& j, int item) {
        j.rgOpcaoDesempenho->SetItemIndex(item);
        j.rgOpcaoDesempenhoClick();
        processa();
    }
    // Tags are 1 for month, 2 for quarter, 4 for year and 5 for week. A failed ASSERT leaves only
    // this helper, so the calling test goes on and its own checks fail as well.
    void periodo(TfmrGrafManejoNovo& j, int tag) {
        TvdPageBtn* b = botao(j.vdPanelBarGrafPeriodo, tag);
        ASSERT_NE(b, nullptr) << tag;
        b->click();
        processa();
    }
    void categoria(TfmrGrafManejoNovo& j, int tag) {
        TvdPageBtn* b = botao(j.vdPanelBarGrafAgrupado, tag);
        ASSERT_NE(b, nullptr) << tag;
        b->click();
        processa();
        // The category's tag is also the number of the grouped graph, which proves that the click
        // took effect.
        ASSERT_EQ(j.GraficoAgrupado()->cdGrafico, tag);
    }
    // Double-clicks the grouped table's row whose column holds that text; false when none does.
    bool duploCliqueLinha(TfmrGrafManejoNovo& j, const QString& texto, const QString& coluna = QStringLiteral("descricao")) {
        TvdQuery& q = *j.qyGrafAgrupado;
        for (int i = 0; i < q.RecordCount(); ++i)
            if (q.Valor(i, q.IndiceCampo(coluna)).toString().trimmed() == texto) {
                // The query is placed on the row before the signal is sent, so query and grid
                // agree on the chosen line.
                q.MoveTo(i);
                emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(i, 0));
                processa();
                // Leaves after the first match, because the click can reopen the query that the
                // loop is reading.
                return true;
            }
        return false;
    }
    // Double-clicks the period chart's bar of that month of 2025.
    void duploCliqueMes(TfmrGrafManejoNovo& j, int mes) {
        // The positions of the bars come from the chart's own drawing, so the click lands where
        // the bar really is at the present window size.
        const TDesenhoGrafico d = j.ChartPeriodo->Desenho();
        const QList<TSerieGrafico*> series = j.ChartPeriodo->Series();
        for (const TDesenhoGrafico::TItem& i : d.barras) {
            // Translates a bar's series and point into month and year, using the same comparison
            // setting and colours as the chart.
            const TPeriodoPonto p0 = PeriodoDoPonto(*series.at(i.serie), i.ponto, j.GraficoPeriodo()->Comparativo, TCoresGrafico(j.Base().Config.coresSerie));
            if (p0.periodo != mes || p0.ano != 2025) continue;
            const QPointF p = i.area.center();
            // The event needs the position in the widget and on the screen; both are derived from
            // the centre of the bar.
            QMouseEvent e(QEvent::MouseButtonDblClick, p, j.ChartPeriodo->AreaDesenho()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(j.ChartPeriodo->AreaDesenho(), &e);
            processa();
            // Returns at once, since the click can rebuild the chart and the series pointers above
            // were taken before it.
            return;
        }
        ADD_FAILURE() << "no bar of month " << mes;
    }
    void salva(QWidget* w, const QString& nome) {
        // Pictures are written only when the environment variable names a folder, so they never
        // affect a normal run.
        const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
        if (!pasta.isEmpty()) w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    void salvaAmbos(TfmrGrafManejoNovo& j, const QString& nome) {
        salva(j.pnPainelGrafPeriodo, nome + QStringLiteral("-periodo"));
        // Some graphs have no grouped panel, and then only the period picture is saved.
        if (j.pnPainelGrafAgrupado->isVisible()) salva(j.pnPainelGrafAgrupado, nome + QStringLiteral("-agrupado"));
    }

    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    // amb precedes r, which is built from it, and janela comes after both, so the window is
    // destroyed before the connection.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    std::unique_ptr<TfmrGrafManejoNovo> janela;
    int nRacao = 9100;
};

// The monthly goal of 1 000 exits must grow or shrink with the length of the period shown, while
// the options that are not head counts have no goal.
TEST_F(CentralCrescimento, SaidasPorMesContraAMetaEscaladaAoPeriodo) {
    TfmrGrafManejoNovo& j = abre(42);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Total de Saídas"));
    EXPECT_EQ(j.cbOpcoesIndices->itemText(2), QStringLiteral("Peso Médio de Saída (kg)"));
    EXPECT_TRUE(j.rgOpcaoDesempenho->isVisible());
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    ASSERT_EQ(g.PeriodosPorAno, int(tpMes));
    // The two piglets sold from the hospital are missing from the 90, because SetUp turns the
    // hospital off.
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalSaida"))[4], 90);
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalEntrada"))[3], 100);
    EXPECT_TRUE(g.Meta.TemMeta);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 1000);
    EXPECT_EQ(g.CampoData, QStringLiteral("M.dtMovimentacao"));
    EXPECT_EQ(g.ComplementoPeriodo, QStringLiteral("Lançamentos do Período"));
    // the footers: mean exit age and weight
    ASSERT_NE(campo(g, QStringLiteral("IdadeMediaSaida")), nullptr);
    EXPECT_NEAR(double(campo(g, QStringLiteral("IdadeMediaSaida"))->ValorTotal), 63.0, 1e-9);
    EXPECT_NEAR(double(campo(g, QStringLiteral("PesoMedioSaida"))->ValorTotal), 25.0, 1e-9);
    // 45 exits a month on average, below the goal
    EXPECT_NEAR(g.Meta.ValorMedia, 45, 1e-9);
    EXPECT_EQ(g.Meta.CorMedia, kVermelho);
    salvaAmbos(j, QStringLiteral("crescimento-42-saidas"));
    periodo(j, 2);
    // Three months of 1 000. The graph is asked for again after each change instead of using the
    // earlier reference, which may belong to a replaced graph.
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMeta, 3000);
    periodo(j, 5);
    ASSERT_EQ(j.GraficoPeriodo()->PeriodosPorAno, int(tpSemana));
    // A year's 12 000 spread over 53 weeks gives about 226.4 a week.
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMeta, 12.0 / 53 * 1000, 1e-9);
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMeta, 226.4, 0.05);
    // the total weight has no goal
    opcao(j, 3);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// Both graphs show a ratio that cannot be split by category, so the grouped panel stays hidden and
// there is no lot button.
TEST_F(CentralCrescimento, GPDEConversaoContraAsMetasSemGraficoAgrupado) {
    TfmrGrafManejoNovo& j = abre(43);
    EXPECT_FALSE(j.pnPainelGrafAgrupado->isVisible());
    EXPECT_EQ(j.BotaoLote, nullptr);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    // From 6 to 25 kg between 21 and 63 days: 19 kg in 42 days, about 0.452 a day. That is below
    // the goal of 0.5 and therefore red.
    EXPECT_NEAR(g.Meta.ValorMedia, 19.0 / 42, 1e-9);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 0.5);
    EXPECT_EQ(g.Meta.CorMedia, kVermelho);
    EXPECT_NEAR(double(campo(g, QStringLiteral("DiasFase"))->ValorTotal), 42, 1e-9);
    salvaAmbos(j, QStringLiteral("crescimento-43-gpd"));
    // the weights option: no goal, two series
    opcao(j, 1);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    // The first option shows one ratio against its goal; this one shows the two mean weights it
    // comes from, as separate series.
    EXPECT_EQ(j.GraficoPeriodo()->CamposSeries, (QStringList{"PesoMedioEntrada", "PesoMedioSaida"}));

    j.SelecionaItem(44);
    processa();
    EXPECT_FALSE(j.pnPainelGrafAgrupado->isVisible());
    const TObjetoGrafico& c = *j.GraficoPeriodo();
    // 2 000 kg of feed over what left less what came in (2 250 - 600 - 300) and the stock on 30/04,
    // each lot at the weight it came in with moved along the model curve from its entry age:
    // lot B's 50 from 21 to 36 days (6 + 10,52 - 6,02) and lot A's 5 left from 21 to 81 days
    // (6 + 34,37 - 6,02)
    EXPECT_NEAR(c.Meta.ValorMedia, 2000.0 / (1350 + 50 * 10.5 + 5 * 34.35), 1e-9);
    EXPECT_DOUBLE_EQ(c.Meta.ValorMeta, 1.3);
    // About 2 000 / 2 046.75 = 0.98 kg of feed per kg gained. This is below the goal of 1.3, and
    // for conversion below is good, so the colour is green.
    EXPECT_EQ(c.Meta.CorMedia, kVerde);
    salvaAmbos(j, QStringLiteral("crescimento-44-conversao"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// Counts the lots that left, so lot B plays no part. The rate is checked in the period graph, by
// lot and by cause, and then with a filter on one cause.
TEST_F(CentralCrescimento, MortalidadeDosLotesQueSairamEFiltroPelaCausa) {
    TfmrGrafManejoNovo& j = abre(46);
    desempenho(j, 1);
    ASSERT_NE(j.BotaoLote, nullptr);
    EXPECT_TRUE(j.BotaoLote->isVisible());
    // lot A alone left the nursery: 5 deaths of its 100
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(j.GraficoPeriodo()->Meta.ValorMeta, 4);
    // 5 % is above the goal of 4 %, and for mortality that is the bad side, hence red.
    EXPECT_EQ(j.GraficoPeriodo()->Meta.CorMedia, kVermelho);
    // By lots, the date that places a row in a month is the lot's exit and not the death.
    EXPECT_EQ(j.GraficoPeriodo()->CampoData, QStringLiteral("H.dtSaida"));
    EXPECT_EQ(j.GraficoPeriodo()->ComplementoPeriodo, QStringLiteral("Lotes do Período"));
    // the rate by lot, its footer the rows' own rate in the mortality colour
    categoria(j, 4);
    EXPECT_EQ(j.GraficoAgrupado()->DicaFiltro, QStringLiteral("Clique duas vezes para abrir a Ficha do Lote"));
    EXPECT_EQ(porDescricao(*j.qyGrafAgrupado, QStringLiteral("TotalMortos"))[QStringLiteral("LOTE A")], 5);
    const TCampoTabela* taxa = campo(*j.GraficoAgrupado(), QStringLiteral("PercMortalidade"));
    ASSERT_NE(taxa, nullptr);
    // The footer is 5 deaths over 100 entries, worked out from the totals and not added up from
    // the rows.
    EXPECT_NEAR(double(taxa->ValorTotal), 5.0, 1e-9);
    EXPECT_EQ(taxa->CorTotal, kVermelho);
    salvaAmbos(j, QStringLiteral("crescimento-46-mortalidade-lote"));
    // by cause: diarrhoea 2, no cause 3
    categoria(j, 1);
    const auto causas = porDescricao(*j.qyGrafAgrupado, QStringLiteral("Quantidade"));
    // at() throws when the cause is missing, so an absent row cannot pass as a zero.
    EXPECT_EQ(causas.at(QStringLiteral("DIARREIA")), 2);
    EXPECT_EQ(causas.at(QString()), 3);
    salvaAmbos(j, QStringLiteral("crescimento-46-mortalidade"));
    // drilling into diarrhoea keeps every entry: 2 of 100
    ASSERT_TRUE(duploCliqueLinha(j, QStringLiteral("DIARREIA")));
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 2.0, 1e-9);
    // The goal is set for all deaths together, so it disappears once the graph shows a single
    // cause.
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// A filter on the entries must leave the exits alone. Both are kinds of movement in the same
// query, so the condition has to let every exit through.
TEST_F(CentralCrescimento, EntradasFiltradasPeloPesoMantemAsSaidas) {
    TfmrGrafManejoNovo& j = abre(41);
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    EXPECT_EQ(j.GraficoPeriodo()->CampoData, QStringLiteral("AD.Data"));
    categoria(j, 3);
    // by the weight classes, none configured: every entry in one row
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.qyGrafAgrupado->RecordCount(), 1);
    // Switches from weight classes to one row for each distinct weight.
    j.rbPorTodas->click();
    processa();
    ASSERT_FALSE(j.GraficoAgrupado()->PorFaixa);
    // both lots came in at 6 kg a head
    EXPECT_EQ(porDescricao(*j.qyGrafAgrupado, QStringLiteral("Quantidade"))[QStringLiteral("6")], 150);
    salvaAmbos(j, QStringLiteral("crescimento-41-entradas"));
    ASSERT_TRUE(duploCliqueLinha(j, QStringLiteral("6")));
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalEntrada"))[3], 100);
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalSaida"))[4], 90);
    // another weight keeps no entry, and still every exit
    j.ObjetoTela()->Filtros.last().condicao =
        GraficosCrescimento::CondicaoMovimentacao(false, 3, TLinhaCategoria{QVariant(9), QVariant(QStringLiteral("9")), false});
    // The condition was replaced by hand, so the graphs have to be rebuilt explicitly for it to
    // take effect.
    j.AtualizaPainelFiltro(true, false);
    processa();
    // A March row with 0 and no March row at all both read as 0 here.
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalEntrada"))[3], 0);
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalSaida"))[4], 90);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The lot category makes sense only when lots are counted. The button exists from the start but is
// shown by option 1 and hidden again by option 0, and the captions of both graphs follow the
// option.
TEST_F(CentralCrescimento, BotaoLoteComplementoECaixaDoHospital) {
    TfmrGrafManejoNovo& j = abre(42);
    ASSERT_NE(j.BotaoLote, nullptr);
    EXPECT_FALSE(j.BotaoLote->isVisible());
    EXPECT_FALSE(j.cbHospital->isVisible());
    desempenho(j, 1);
    EXPECT_TRUE(j.BotaoLote->isVisible());
    EXPECT_EQ(j.GraficoPeriodo()->ComplementoPeriodo, QStringLiteral("Lotes do Período"));
    EXPECT_EQ(j.GraficoAgrupado()->ComplementoPeriodo, QStringLiteral("Lotes do Período"));
    categoria(j, 4);
    EXPECT_EQ(porDescricao(*j.qyGrafAgrupado, QStringLiteral("TotalSaida"))[QStringLiteral("LOTE A")], 90);
    salvaAmbos(j, QStringLiteral("crescimento-42-saidas-lote"));
    // back to the movements of the period: the first category, no "Lote"
    desempenho(j, 0);
    // The chosen category "Lote" is no longer on offer, so the graph falls back to the first one
    // instead of staying on a hidden button.
    EXPECT_EQ(j.GraficoAgrupado()->cdGrafico, 1);
    EXPECT_FALSE(j.BotaoLote->isVisible());
    EXPECT_EQ(j.GraficoPeriodo()->ComplementoPeriodo, QStringLiteral("Lançamentos do Período"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(CentralCrescimento, HospitalPorFaseMostraACaixaQueReconstroiOsDoisGraficos) {
    // Overrides the setting made in SetUp, and must come before the window is opened.
    ContextoGranja.flHospital = QStringLiteral("V");
    TfmrGrafManejoNovo& j = abre(42);
    EXPECT_TRUE(j.cbHospital->isVisible());
    // The box starts checked, and the first figures depend on that.
    ASSERT_TRUE(j.cbHospital->isChecked());
    // the hospital's two sold piglets count
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalSaida"))[4], 92);
    EXPECT_EQ(porDescricao(*j.qyGrafAgrupado, QStringLiteral("Quantidade"))[QStringLiteral("Venda - Normal")], 92);
    // Unchecking must rebuild both graphs: 92 exits become the 90 of lot A in the period graph and
    // in the sales row alike.
    j.cbHospital->click();
    processa();
    EXPECT_EQ(porPeriodo(*j.qyGrafPeriodo, QStringLiteral("TotalSaida"))[4], 90);
    EXPECT_EQ(porDescricao(*j.qyGrafAgrupado, QStringLiteral("Quantidade"))[QStringLiteral("Venda - Normal")], 90);
    // counting the lots that left, the box goes
    desempenho(j, 1);
    EXPECT_FALSE(j.cbHospital->isVisible());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The grouped table shows the stock on one day. Without a drill-down that is the end of the
// period; after choosing a month it is the last day of that month.
TEST_F(CentralCrescimento, EstoqueNoFimDoMesEscolhidoENoFimDoPeriodo) {
    TfmrGrafManejoNovo& j = abre(47);
    EXPECT_TRUE(j.pnEstoque->isVisible());
    EXPECT_EQ(j.GraficoPeriodo()->TituloEixoValor, QStringLiteral("Estoque Médio Animais"));
    // the end of the period without a drill-down: lot A's 5 left and lot B's 50
    EXPECT_EQ(j.pnEstoque->text(), QStringLiteral("Estoque: 30/04/2025"));
    auto saldos = porDescricao(*j.qyGrafAgrupado, QStringLiteral("SaldoLote"), QStringLiteral("nmLote"));
    EXPECT_EQ(saldos[QStringLiteral("LOTE B")], 50);
    // count() is used because [] would insert the missing name and hide the difference.
    EXPECT_EQ(saldos.count(QStringLiteral("HOSPITAL CRECHE")), 0u);
    salvaAmbos(j, QStringLiteral("crescimento-47-estoque"));
    duploCliqueMes(j, 3);
    ASSERT_EQ(j.ObjetoTela()->PeriodoFiltro, 3) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.pnEstoque->text(), QStringLiteral("Estoque: 31/03/2025"));
    saldos = porDescricao(*j.qyGrafAgrupado, QStringLiteral("SaldoLote"), QStringLiteral("nmLote"));
    // The whole map is compared, so lot B, which came in only in April, must be absent. Lot A has
    // 100 less 2 and 3 deaths; its sale is also in April.
    EXPECT_EQ(saldos, (std::map<QString, double>{{QStringLiteral("LOTE A"), 95}}));
    // Born on 08/02, the lot is 51 days old on 31/03.
    EXPECT_NEAR(porDescricao(*j.qyGrafAgrupado, QStringLiteral("Idade"), QStringLiteral("nmLote"))[QStringLiteral("LOTE A")], 51, 1e-9);
    salvaAmbos(j, QStringLiteral("crescimento-47-estoque-marco"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The bar of a year would end on 31/12, beyond the applied period. The stock date must stop at the
// period's end, 30/04.
TEST_F(CentralCrescimento, EstoqueComOTipoAnoUsaOFimDoPeriodo) {
    TfmrGrafManejoNovo& j = abre(47);
    periodo(j, 4);
    ASSERT_EQ(j.GraficoPeriodo()->PeriodosPorAno, int(tpAno));
    const TDesenhoGrafico d = j.ChartPeriodo->Desenho();
    ASSERT_FALSE(d.barras.isEmpty());
    // Takes the first bar drawn, whichever year it stands for; the click is built as in
    // duploCliqueMes, which looks for months only.
    const QPointF p = d.barras.first().area.center();
    QMouseEvent e(QEvent::MouseButtonDblClick, p, j.ChartPeriodo->AreaDesenho()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(j.ChartPeriodo->AreaDesenho(), &e);
    processa();
    ASSERT_NE(j.ObjetoTela()->PeriodoFiltro, 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.pnEstoque->text(), QStringLiteral("Estoque: 30/04/2025"));
}

// A double click on lot A of the exits' "Lote" list prints its complete card to the screen and
// adds no filter.
TEST_F(CentralCrescimento, DuploCliqueNoLoteAbreAFichaCompleta) {
    // The card is one of the registered forms, so the classes are registered before the double
    // click asks for it.
    RegistraFormulariosMirel();
    TfmrGrafManejoNovo& j = abre(42);
    desempenho(j, 1);
    categoria(j, 4);
    QString titulo, texto;
    // The first function causes the preview and the second reads it while it is open. Title and
    // text are copied out, because the form is gone when the checks run.
    const bool abriu = AoMostrar<TfvdFormPreview2002>([&] { ASSERT_TRUE(duploCliqueLinha(j, QStringLiteral("LOTE A"))); },
                                                      [&](TfvdFormPreview2002& p) {
                                                          titulo = p.windowTitle();
                                                          const TDocumentoRelatorio& doc = p.Documento();
                                                          for (int i = 0; i < doc.NumPaginas(); ++i) texto += doc.Textos(i).join('|');
                                                      });
    ASSERT_TRUE(abriu) << mensagens.join('|').toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LOTE A"))) << texto.toStdString();
    // In the lot list the double click opens a card instead of filtering, so the filter list must
    // stay empty.
    EXPECT_TRUE(j.ObjetoTela()->Filtros.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// A row whose lot code is 0 names no lot. The user gets one message and no preview appears.
TEST_F(CentralCrescimento, LinhaSemCodigoDeLoteAvisaENaoAbreFicha) {
    TfmrGrafManejoNovo& j = abre(42);
    TvdQuery& q = *j.qyGrafAgrupado;
    // Replaces the grouped query's SQL by a single made-up row, so the card function finds code 0
    // on the current record.
    q.SQL() = QStringList{QStringLiteral("SELECT 0 AS ordem, 'Granja' AS descricao FROM RDB$DATABASE")};
    q.Open();
    bool abriu = AoMostrar<TfvdFormPreview2002>([&] { FichasGraficos::AbreFichaLote(j); }, [](TfvdFormPreview2002&) {});
    EXPECT_FALSE(abriu);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível acessar a ficha do lote selecionado")});
}

// ---- the sow card from a "Matriz" list ------------------------------------------------------------

// Stands in for the sow card: keeps what the centre left in its look-up and that it printed.
class TFichaMatrizTeste : public TfvdFormFiltroRelBase2002 {
public:
    // Sets up the look-up on the sow table with cdMatriz as its key, so that a sow chosen by the
    // centre can be read back by code in ExecutaRelatorio.
    explicit TFichaMatrizTeste(QWidget* dono) : TfvdFormFiltroRelBase2002(dono) {
        seMatriz = new TvdSearch(this);
        seMatriz->setObjectName(QStringLiteral("seMatriz"));
        seMatriz->Config.vdTableName = QStringLiteral("emrMatriz");
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("cdMatriz");
        seMatriz->Config.vdTextFields = {QStringLiteral("ID")};
        seMatriz->Config.vdSearchFields = {QStringLiteral("ID1")};
    }
    // Takes the place of the real printing: it records the code found in the look-up and opens
    // nothing, so the test does not have to close a preview.
    void ExecutaRelatorio() override {
        impressas << seMatriz->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
    }
    TvdSearch* seMatriz = nullptr;
    // Static, because the form is created by the registry and the test has no pointer to it. It
    // keeps its content between runs and must be cleared before use.
    static inline QStringList impressas;
};

// Follows the double click in the sow list of graph 11 up to the card, and checks that the card
// receives the sow's internal code and not the visible "E7".
TEST_F(CentralCrescimento, DuploCliqueNaMatrizDaRepeticaoDeCioAbreAFichaDaMatriz) {
    // the stand-in in place of the program's card (whose preview waits for the user), put back after
    const QString classe = QStringLiteral("TfmrFiltroRelFichaMatriz");
    // The factory can be empty if no test has registered the program's forms yet; the end of the
    // test handles both cases.
    const TFabricaFormulario real = TRegistroFormularios::Fabrica(classe);
    TRegistroFormularios::RegisterClass(classe, [](QWidget* dono) -> QWidget* { return new TFichaMatrizTeste(dono); });
    TFichaMatrizTeste::impressas.clear();
    // The sow is covered on 03/03 and has an occurrence on 24/03, 21 days later, which falls
    // inside the applied period.
    const int m = r.InsereMatriz(QStringLiteral("E7"), QDate(2024, 9, 1));
    const int c = r.InsereCobertura(m, 2, QDate(2025, 3, 3));
    r.InsereMonta(c, 1, QDate(2025, 3, 3));
    const int o = r.InsereOcorrencia(m, 3, QDate(2025, 3, 24));
    // Ties the occurrence to its covering, a link that the insert above does not receive.
    r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(c).arg(o));
    ContextoGranja.flReproducao = QStringLiteral("S");
    TfmrGrafManejoNovo& j = abre(42);
    j.btReproducao->click();
    processa();
    j.SelecionaItem(11);
    processa();
    categoria(j, 100);
    // The result is kept and not asserted at once, so the registry is put back even when the row
    // was not found.
    const bool abriu = duploCliqueLinha(j, QStringLiteral("E7"));
    if (real) TRegistroFormularios::RegisterClass(classe, real);
    else TRegistroFormularios::RemoveClass(classe);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(TFichaMatrizTeste::impressas, QStringList{QString::number(m)});
    EXPECT_TRUE(j.ObjetoTela()->Filtros.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// ---- what the builders decide without a window ------------------------------------------------------

TEST(GraficosCrescimentoRegras, MetaDeSaidasEGPD) {
    // The goal is monthly: a quarter takes it 3 times, a year 12 times, and a week takes 12/53 of
    // it, so 1 000 becomes about 226.4.
    EXPECT_DOUBLE_EQ(GraficosCrescimento::MetaSaidasPeriodo(1000, tpMes), 1000);
    EXPECT_DOUBLE_EQ(GraficosCrescimento::MetaSaidasPeriodo(1000, tpTrimestre), 3000);
    EXPECT_DOUBLE_EQ(GraficosCrescimento::MetaSaidasPeriodo(1000, tpAno), 12000);
    EXPECT_NEAR(GraficosCrescimento::MetaSaidasPeriodo(1000, tpSemana), 226.415, 0.001);
    EXPECT_NEAR(GraficosCrescimento::GPDMedio(6, 25, 21, 63), 19.0 / 42, 1e-12);
    // equal once rounded to one decimal: no days in the phase
    EXPECT_DOUBLE_EQ(GraficosCrescimento::GPDMedio(6, 25, 40.04, 40.01), 0);
    // An exit age below the entry age gives 0 instead of a negative gain.
    EXPECT_DOUBLE_EQ(GraficosCrescimento::GPDMedio(6, 25, 50, 40), 0);
    // The results join the phase and a digit for the goal: phase 4 gives 45 for the exits and
    // phase 6 gives 64 for the conversion.
    EXPECT_EQ(GraficosCrescimento::TipoMeta(4, GraficosCrescimento::MetaSaidas), 45);
    EXPECT_EQ(GraficosCrescimento::TipoMeta(6, GraficosCrescimento::MetaConversao), 64);
    EXPECT_EQ(GraficosCrescimento::ComplementoPeriodo(true), QStringLiteral("Lotes do Período"));
}

// One line of the table below: the input of CondicaoMovimentacao and a piece of SQL that the
// result must contain.
struct TCasoCondicao {
    const char* nome;
    bool saidas;
    int categoria;
    TLinhaCategoria linha;
    // The second sort value of the row. Only the sale case fills it, with the kind of sale, which
    // narrows the type condition further.
    QVariant ordem2;
    const char* contem;  // empty: no condition
};

class CondicoesCrescimento : public ::testing::TestWithParam<TCasoCondicao> {};

// An empty expected text means that no condition may be produced; it needs its own branch because
// each string contains the empty one.
TEST_P(CondicoesCrescimento, DeixaPassarOOutroLado) {
    const TCasoCondicao& c = GetParam();
    const QString s = GraficosCrescimento::CondicaoMovimentacao(c.saidas, c.categoria, c.linha, c.ordem2);
    if (QString::fromUtf8(c.contem).isEmpty()) EXPECT_TRUE(s.isEmpty()) << s.toStdString();
    else EXPECT_TRUE(s.contains(QString::fromUtf8(c.contem))) << s.toStdString();
}

using L = TLinhaCategoria;
// The cases show how values enter the SQL: text is quoted with its apostrophes doubled, a weight
// must be a number or no condition results, and category 4, the lot, has none. Each name becomes
// part of a test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, CondicoesCrescimento,
    ::testing::Values(TCasoCondicao{"TipoDeEntrada", false, 1, L{QVariant("D"), QVariant("Desmame"), false}, {}, "(M.flTipo = 'D')"},
                      TCasoCondicao{"TipoDeSaidaComVenda", true, 1, L{QVariant("V"), QVariant("Venda"), false}, QVariant("N"),
                                    "(M.flTipo = 'V') AND (M.flTipoVenda = 'N')"},
                      TCasoCondicao{"TipoComAspasFicaEntreAspas", true, 1, L{QVariant("V' OR 1=1"), QVariant(), false}, {}, "'V'' OR 1=1'"},
                      TCasoCondicao{"IdadeDeEntradaPorFaixa", false, 2, L{QVariant("IS3"), QVariant("de 20 a 25 dias"), true}, {},
                                    "((M.qtAnimais<0) OR ((M.qtAnimais>0) AND (ROUND("},
                      TCasoCondicao{"PesoDeSaidaPeloValor", true, 3, L{QVariant(25), QVariant("25"), false}, {},
                                    "/IIF(M.qtAnimais<0,ABS(M.qtAnimais),1)) = 25)))"},
                      TCasoCondicao{"PesoQueNaoEhNumero", false, 3, L{QVariant(), QVariant("6; DROP"), false}, {}, ""},
                      TCasoCondicao{"CategoriaSemCondicao", false, 4, L{QVariant(501), QVariant("LOTE A"), false}, {}, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(GraficosCrescimentoRegras, CondicoesDaMortalidadeDeixamPassarOsOutrosMovimentos) {
    using GraficosCrescimento::CondicaoMortalidade;
    // For a movement that is not a death the IIF yields 951 itself, so the comparison holds and
    // the row stays. Only deaths are compared by their own cause.
    EXPECT_EQ(CondicaoMortalidade(1, QVariant(951), L{}), QStringLiteral("IIF(M.flTipo<>'O',951,M.cdCausa ) = 951"));
    // NULL never equals anything in SQL, so deaths without a cause need IS NULL, and the other
    // movements are let through by type.
    EXPECT_EQ(CondicaoMortalidade(1, QVariant(), L{}), QStringLiteral("((M.flTipo<>'O') OR (M.cdCausa IS NULL))"));
    // A cause that is not a plain number gives no condition.
    EXPECT_TRUE(CondicaoMortalidade(1, QVariant(QStringLiteral("1 OR 1=1")), L{}).isEmpty());
    const QString idade = CondicaoMortalidade(2, {}, L{QVariant(30), QVariant(QStringLiteral("30")), false});
    // The age uses the same device: other movements yield the chosen 30 and pass, and deaths yield
    // their age.
    EXPECT_TRUE(idade.startsWith(QStringLiteral("IIF(M.flTipo<>'O',30,"))) << idade.toStdString();
    EXPECT_TRUE(idade.endsWith(QStringLiteral(" ) = 30"))) << idade.toStdString();
    EXPECT_TRUE(CondicaoMortalidade(3, {}, L{}).isEmpty());
}

}  // namespace
