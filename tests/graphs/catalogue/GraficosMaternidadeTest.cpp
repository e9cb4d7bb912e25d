// The maternity graphs of the analysis centre on the herd fixture with a maternity season of
// 2025, each opened from its tree leaf under "Maternidade" as a user would, drawn offscreen
// and read back:
//   S1 covered 20/01, farrowed 11/05: 11 alive, 1 stillborn, 15,4 kg; weaned 01/06 (11, 66 kg, 21 days);
//   S2 covered 22/01, farrowed 12/05: 10 alive, 14,0 kg; weaned 02/06 (10, 60 kg, 21 days);
//   S3 covered 25/01, farrowed 15/05: 12 alive, 1 stillborn, 1 mummified, 16,8 kg; weaned 08/06 (12, 72 kg, 24 days);
//   one piglet of S1 died on 20/05 at 08:30, one of S3 on 25/05 without hour;
//   S4 farrowed 03/04 (10 alive), weaned 05/05 (9);
//   S5 farrowed 05/04, weaned 26/04, then nursed another litter weaned 17/05 (8, a wet nurse);
//   S6 farrowed 10/06 (11 alive), 3 piglets weaned early on 28/06, the rest on 02/07.
// Goals: 8 % mortality before weaning, 13 born and 12 born alive per litter, 12 weaned per weaning, 6,5 kg a weaned piglet,
// 24 days of lactation, 0,25 kg a day; above the goal green, below red.
#include "graphs/catalogue/GraficosMaternidade.h"
#include "core/db/MetodosBanco.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/FaixasHorario.h"
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/graficos/Grafico.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace CatalogoGraficosManejo;

// Handling one event can queue another, as when a click starts a query and then a repaint, so the
// loop is pumped several times before a check reads the window. The count is fixed, so a window
// that keeps posting events can't hold the test for ever.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// Colours expected for an average set against its goal. Green is the favourable side, which
// depends on the index: 12 born against 13 is red because it falls short, while 6,06 % mortality
// against 8 % is green because it stays under.
const QColor kVerde(0, 128, 0), kVermelho(255, 0, 0);

// Gives each test a fresh database with the season already inserted, plus the helpers that open
// the centre and work it through its own buttons. The window, the message handler and two global
// objects all point at this fixture or its data, so SetUp and TearDown must stay symmetrical.
class GraficosMaternidadeCentral : public ::testing::Test {
protected:
    void SetUp() override {
        // Both globals are copied whole before the first change, because they outlive the test. A
        // goal or setting that a test adds later is undone by the same copies in TearDown.
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // The handler answers 1 to any message instead of stopping for a user, and keeps its text.
        // The tests then require the list to be empty, so a query error reported on screen becomes
        // a failure that prints the message. It captures this, so it must be removed before the
        // fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The function returns a reference to a value that lives outside the fixture, so this
        // assignment would leak into the next test. TearDown sets it to 0 instead of restoring a
        // saved value.
        UltimaFaseEscolhida() = 2;
        ContextoGranja.nuDiasBanda = QStringLiteral("0");
        // These goals are in place before a window is opened. A test that needs another goal
        // defines it before calling abre, and the copy restored in TearDown drops it again.
        ContextoGranja.DefineMeta(QStringLiteral("TotalNascido_M"), 13);
        ContextoGranja.DefineMeta(QStringLiteral("TotalNascidoVivo_M"), 12);
        ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 12);
        ContextoGranja.DefineMeta(QStringLiteral("peMortalidade_M"), 8);
        ContextoGranja.DefineMeta(QStringLiteral("PesoLeitaoDesmame_M"), 6.5);
        ContextoGranja.DefineMeta(QStringLiteral("DiasLactacao_R"), 24);
        ContextoGranja.DefineMeta(QStringLiteral("GPD_M"), 0.25);
        // With these two codes the tests expect green for an average on the good side of its goal
        // and red on the bad side. Changing either code means changing kVerde or kVermelho with
        // it.
        ContextoGranja.CorAcimaMeta = 3;
        ContextoGranja.CorAbaixoMeta = 1;
        estacao();
    }
    void TearDown() override {
        // The window goes first, while the connection, the farm context and the message handler it
        // was opened with are still in place. Restoring the globals before this would leave a live
        // window on settings that are not its own.
        janela.reset();
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }

    // Builds the chain sow, mating, mount and farrowing, and returns the farrowing's key, which
    // morte and desmame take to find the litter. The weight is text with a decimal point because
    // it goes into the SQL as a literal.
    int parto(const char* id, const QDate& cobertura, const QDate& dia, int vivos, int natimortos, int mumificados, const char* peso) {
        const int m = r.InsereMatriz(QLatin1String(id), QDate(2024, 6, 1));
        const int c = r.InsereCobertura(m, 1, cobertura);
        r.InsereMonta(c, 1, cobertura);
        const int p = r.InserePartos(m, c, 1, dia, vivos);
        // The insert above takes only the number born alive, so the other counts and the litter
        // weight are written afterwards. For S3 that gives 12 alive, 1 stillborn and 1 mummified,
        // 14 born in all.
        r.Executa(QStringLiteral("UPDATE emrParto SET nuNatimorto = %1, nuMumificado = %2, PesoLeitegada = %3 WHERE cdParto = %4")
                      .arg(natimortos)
                      .arg(mumificados)
                      .arg(QLatin1String(peso))
                      .arg(p));
        // desmame receives only the farrowing's key and looks up the sow and the mating here. A
        // key that did not come from parto would silently read as 0 from the map.
        matrizes[p] = m;
        coberturas[p] = c;
        return p;
    }
    // A piglet death of the litter, with or without hour, its age from the farrowing.
    void morte(int p, const QDate& dia, const char* hora) {
        const int m = r.InsereMorteLeitao(p, dia, 1);
        // The hour is pasted into the SQL as it stands, so the caller passes either a quoted
        // literal such as '08:30:00' or the word NULL. The birth date is copied from the
        // farrowing, so S1's piglet that died on 20/05 is 9 days old.
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Hora = %1, dtNascimento = (SELECT dtInicioParto FROM emrParto WHERE cdParto = %2) "
                                 "WHERE cdMovAnimais = %3")
                      .arg(QLatin1String(hora))
                      .arg(p)
                      .arg(m));
    }
    // Without a weight only the weaning row is written: no movement, no birth date and so no age.
    // S4, S5 and S6 are weaned this way, and the weight test relies on it for May, where the daily
    // gain has to come out as 0.
    void desmame(int p, const QDate& dia, int desmamados, bool parcial = false, const char* peso = nullptr) {
        const int d = r.InsereDesmame(matrizes[p], coberturas[p], 1, dia, desmamados, parcial);
        if (!peso) return;
        // a weighed weaning moves its piglets out with their birth date, which gives their age
        const int mov = r.InsereMovDesmame(d, dia, desmamados);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET dtNascimento = (SELECT dtInicioParto FROM emrParto WHERE cdParto = %1) "
                                 "WHERE cdMovAnimais = %2")
                      .arg(p)
                      .arg(mov));
        // The weaning is linked to its movement here. Without this link the age carried by the
        // movement could not be reached from the weaning.
        r.Executa(QStringLiteral("UPDATE emrDesmame SET PesoLeitegada = %1, cdMovAnimais = %2 WHERE cdDesmame = %3").arg(QLatin1String(peso)).arg(mov).arg(d));
        // The mean birth weight is worked out from the litter: 15,4 / 11, 14,0 / 10 and 16,8 / 12
        // are all 1,4 kg. The daily gain expected later starts from that single figure.
        r.Executa(QStringLiteral("UPDATE emrParto SET PesoMedioNascimento = PesoLeitegada / nuVivo WHERE cdParto = %1").arg(p));
    }
    // The dates are placed around the edges of the months tested. May has the farrowings of S1 to
    // S3 and the weanings of S4 and the wet nurse; June has the weanings of S1 to S3 and the early
    // one of S6. S5's own weaning in April and S6's last one in July stay outside both. Moving a
    // date changes the totals of several tests.
    void estacao() {
        const int s1 = parto("301", QDate(2025, 1, 20), QDate(2025, 5, 11), 11, 1, 0, "15.4");
        const int s2 = parto("302", QDate(2025, 1, 22), QDate(2025, 5, 12), 10, 0, 0, "14.0");
        const int s3 = parto("303", QDate(2025, 1, 25), QDate(2025, 5, 15), 12, 1, 1, "16.8");
        // One death has an hour and the other has none, so the graph by time of day gets both an
        // hour row and a row without hour.
        morte(s1, QDate(2025, 5, 20), "'08:30:00'");
        morte(s3, QDate(2025, 5, 25), "NULL");
        desmame(s1, QDate(2025, 6, 1), 11, false, "66");
        desmame(s2, QDate(2025, 6, 2), 10, false, "60");
        desmame(s3, QDate(2025, 6, 8), 12, false, "72");
        const int s4 = parto("304", QDate(2024, 12, 10), QDate(2025, 4, 3), 10, 0, 0, "14.0");
        desmame(s4, QDate(2025, 5, 5), 9);
        const int s5 = parto("305", QDate(2024, 12, 12), QDate(2025, 4, 5), 10, 0, 0, "14.0");
        desmame(s5, QDate(2025, 4, 26), 10);
        // The nursed litter is a second mating of the same sow, flagged by the last argument and
        // dated on the day her own litter was weaned. It gets a farrowing with 0 born alive. parto
        // is not used because it would create a new sow, and desmame is not used because its map
        // still holds her first mating.
        const int ama = r.InsereCobertura(matrizes[s5], 1, QDate(2025, 4, 26), true);
        const int partoAma = r.InserePartos(matrizes[s5], ama, 1, QDate(2025, 4, 26), 0);
        r.InsereDesmame(matrizes[s5], ama, 1, QDate(2025, 5, 17), 8);
        (void)partoAma;
        const int s6 = parto("306", QDate(2025, 2, 20), QDate(2025, 6, 10), 11, 0, 0, "15.0");
        // Marked as partial: these 3 piglets count in the total weaned during June, but not as a
        // closed weaning. The other 8 leave on 02/07, which completes the 11 born alive and falls
        // after June.
        desmame(s6, QDate(2025, 6, 28), 3, true);
        desmame(s6, QDate(2025, 7, 2), 8);
    }

    // The centre on the period, phase Maternidade, the graph's leaf chosen.
    TfmrGrafManejoNovo& abre(int id, const QDate& de, const QDate& ate) {
        // The old window is destroyed before the new one is built, so two never share the
        // connection and the globals. A reference returned by an earlier call is dead from here
        // on.
        janela.reset();
        auto* j = new TfmrGrafManejoNovo(nullptr, &r.Conexao());
        // The window has no parent, so this pointer is its only owner. It takes over before the
        // first click, and the window is then freed however the test ends.
        janela.reset(j);
        j->resize(1280, 760);
        j->show();
        processa();
        // The steps follow the order of a user's work: period, phase, then the leaf. Events are
        // run after each one so that the next acts on a window that has already settled.
        j->AplicaPeriodo(de, ate);
        processa();
        j->btMaternidade->click();
        processa();
        j->SelecionaItem(id);
        processa();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A leaf that
        // was not selected is reported here and the test runs on with the window as it is.
        EXPECT_EQ(j->ItemID(), id);
        return *j;
    }
    // The period query's value of a column on the row of that month.
    double valorMes(TfmrGrafManejoNovo& j, int mes, const char* coluna) {
        // The "Periodo" column is matched as a month number, 5 for May, so this only fits periods
        // within one year. When no row matches, the test is marked as failed and -1 comes back, a
        // value that none of the counts and weights compared can have.
        TvdQuery& q = *j.qyGrafPeriodo;
        for (int i = 0; i < q.RecordCount(); ++i)
            if (q.Valor(i, q.IndiceCampo(QStringLiteral("Periodo"))).toInt() == mes) return q.Valor(i, q.IndiceCampo(QLatin1String(coluna))).toDouble();
        ADD_FAILURE() << "no row for month " << mes << " " << coluna;
        return -1;
    }
    QStringList series(const TObjetoGrafico& g) { return g.CamposSeries; }
    // The page button of that tag on the grouped bar, clicked.
    void categoria(TfmrGrafManejoNovo& j, int tag) {
        TvdPageBtn* botao = nullptr;
        // Only a button that is enabled and not hidden is accepted, so a category the current
        // graph doesn't offer fails the test instead of being clicked. If several buttons share
        // the tag, the last one wins.
        for (QObject* o : j.vdPanelBarGrafAgrupado->children())
            if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == tag && b->isEnabled() && !b->isHidden()) botao = b;
        // A failed ASSERT leaves only this helper. The calling test goes on, and its later checks
        // then read the category that was open before.
        ASSERT_NE(botao, nullptr) << tag;
        botao->click();
        processa();
    }
    // The row of the grouped query whose "ordem" (or "descricao") is that text; -1 when none.
    int linha(TfmrGrafManejoNovo& j, const char* campo, const QString& valor) {
        // Values are compared as trimmed text, so a numeric order is looked up as "2" or "99", and
        // padding around a description doesn't matter. The first match is returned.
        TvdQuery& q = *j.qyGrafAgrupado;
        const int c = q.IndiceCampo(QLatin1String(campo));
        for (int i = 0; i < q.RecordCount(); ++i)
            if (q.Valor(i, c).toString().trimmed() == valor) return i;
        return -1;
    }
    // A double-click on a row of the grouped table.
    void detalha(TfmrGrafManejoNovo& j, int linha) {
        // The table view is opened first so that the grid has its model. The signal is emitted
        // directly instead of simulating the mouse, so the row needn't be scrolled into view. The
        // row number comes from the query and is used on the model, so both must be in the same
        // order; callers check that it isn't -1.
        j.btTabela2->click();
        processa();
        ASSERT_NE(j.gridTabelaAgrupada->model(), nullptr);
        emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(linha, 0));
        processa();
    }
    void captura(TfmrGrafManejoNovo& j, const QString& nome) {
        // Images are written only when the environment variable names a folder, so a normal run
        // leaves no files. The result of saving is not checked, and a folder that doesn't exist
        // doesn't fail the test.
        if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA_MATERNIDADE"); !pasta.isEmpty())
            j.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }

    // Copies of the two globals as they were before SetUp changed them.
    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    // Must stay declared before r, which is built from it: members are created in this order and
    // destroyed in the reverse one.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    // Sow and mating of each farrowing made by parto, keyed by the farrowing.
    std::map<int, int> matrizes, coberturas;
    std::unique_ptr<TfmrGrafManejoNovo> janela;
};

// The litters of S1, S2 and S3 have 12, 10 and 14 born, 36 in all and 12 on average; 33 were born
// alive, 11 on average. S6's farrowing in June must stay out, or all these figures change.
TEST_F(GraficosMaternidadeCentral, NascidosEmMaioPorOpcao) {
    TfmrGrafManejoNovo& j = abre(21, QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.cbOpcoesIndices->count(), 4);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Nascidos Totais (Média)"));
    ASSERT_TRUE(j.qyGrafPeriodo->Active());
    EXPECT_EQ(valorMes(j, 5, "TotalPartos"), 3);
    EXPECT_DOUBLE_EQ(valorMes(j, 5, "MediaNascidos"), 12.0);
    EXPECT_DOUBLE_EQ(valorMes(j, 5, "MediaVivo"), 11.0);
    EXPECT_EQ(j.pgControlPeriodo->currentWidget(), j.tabChartPeriodo);
    // In the rows without goal or average the 0 and the empty colour are fillers: the checks on
    // them run only when meta or media is true.
    struct Caso {
        int opcao;
        QStringList series;
        bool meta, media;
        double valorMedia, valorMeta;
        QColor cor;
    } casos[] = {
        {0, {QStringLiteral("MediaNascidos")}, true, true, 12.0, 13.0, kVermelho},
        {1, {QStringLiteral("MediaVivo")}, true, true, 11.0, 12.0, kVermelho},
        {2, {QStringLiteral("MediaNascidos"), QStringLiteral("MediaVivo")}, false, false, 0, 0, QColor()},
        {3, {QStringLiteral("TotalVivos")}, false, true, 33.0, 0, QColor()},
    };
    for (const Caso& c : casos) {
        j.cbOpcoesIndices->setCurrentIndex(c.opcao);
        processa();
        // The graph is asked for again after each option change, so the checks read the graph of
        // the option just chosen.
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_EQ(series(g), c.series) << c.opcao;
        EXPECT_EQ(g.Meta.TemMeta, c.meta) << c.opcao;
        EXPECT_EQ(g.Meta.TemMedia, c.media) << c.opcao;
        if (c.media) EXPECT_NEAR(g.Meta.ValorMedia, c.valorMedia, 1e-9) << c.opcao;
        if (c.meta) {
            EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, c.valorMeta) << c.opcao;
            EXPECT_EQ(g.Meta.CorMedia, c.cor) << c.opcao;
        }
        EXPECT_EQ(j.lbMeta->isVisibleTo(&j), c.meta) << c.opcao;
        EXPECT_EQ(j.lbMedia->isVisibleTo(&j), c.media) << c.opcao;
        // an average of whole counts keeps two decimals too
        if (c.media) EXPECT_TRUE(j.lbMedia->text().endsWith(QString::number(c.valorMedia, 'f', 2).replace('.', ',')))
            << j.lbMedia->text().toStdString();
        // The chart is checked as well as the description: a field listed as a series must also
        // have been drawn.
        EXPECT_EQ(j.ChartPeriodo->Series().size(), c.series.size()) << c.opcao;
        captura(j, QStringLiteral("nascidos_periodo_%1").arg(c.opcao));
    }
}


// "Perdas de Nascimento" in May: 2 stillborn and 1 mummified of 36 born; option 3 puts the three
// rates side by side, each footer in its own goal colour, no goal line.
TEST_F(GraficosMaternidadeCentral, PerdasDeNascimentoEmMaio) {
    // The three goals lie close to the rates so that both colours appear: 2 of 36 is 5,56 %, over
    // 5 and red; 1 of 36 is 2,78 %, under 3 and green; none at all is under 1 and green.
    ContextoGranja.DefineMeta(QStringLiteral("peNatimorto_M"), 5);
    ContextoGranja.DefineMeta(QStringLiteral("peMumificado_M"), 3);
    ContextoGranja.DefineMeta(QStringLiteral("peMortoAoNascer_M"), 1);
    TfmrGrafManejoNovo& j = abre(22, QDate(2025, 5, 1), QDate(2025, 5, 31));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_EQ(valorMes(j, 5, "TotalNascidos"), 36);
    struct Caso {
        int opcao;
        const char* serie;
        double media, meta;
        QColor cor;
    } casos[] = {{0, "PercNatimorto", 200.0 / 36, 5, kVermelho}, {1, "PercMumificado", 100.0 / 36, 3, kVerde}, {2, "PercMortoAoNascer", 0, 1, kVerde}};
    for (const Caso& c : casos) {
        j.cbOpcoesIndices->setCurrentIndex(c.opcao);
        processa();
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_EQ(series(g), QStringList{QLatin1String(c.serie)}) << c.opcao;
        EXPECT_TRUE(g.Meta.TemMeta);
        EXPECT_NEAR(g.Meta.ValorMedia, c.media, 1e-9) << c.opcao;
        EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, c.meta) << c.opcao;
        EXPECT_EQ(g.Meta.CorMedia, c.cor) << c.opcao;
    }
    // The loop ended on option 2, so this label belongs to the rate of 0. A rate without any loss
    // is still written with two decimals, not left blank.
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 0,00 %"));
    j.cbOpcoesIndices->setCurrentIndex(3);
    processa();
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_EQ(series(g), (QStringList{QStringLiteral("PercNatimorto"), QStringLiteral("PercMumificado"), QStringLiteral("PercMortoAoNascer")}));
    EXPECT_FALSE(g.Meta.TemMeta);
    EXPECT_FALSE(j.lbMeta->isVisibleTo(&j));
    // Colours and totals are gathered in the order of the table's columns, so the lists compared
    // below also fix that order: stillborn, mummified, dead at birth.
    QList<QColor> rodapes;
    QList<double> totais;
    for (const TCampoTabela& c : g.CamposTabela)
        if (c.Campo.startsWith(QLatin1String("Perc"))) {
            rodapes << c.CorTotal;
            totais << double(c.ValorTotal);
        }
    EXPECT_EQ(rodapes, (QList<QColor>{kVermelho, kVerde, kVerde}));
    ASSERT_EQ(totais.size(), 3);
    EXPECT_NEAR(totais[0], 200.0 / 36, 1e-9);
    EXPECT_NEAR(totais[1], 100.0 / 36, 1e-9);
    EXPECT_EQ(j.ChartPeriodo->Series().size(), 3);
    captura(j, QStringLiteral("perdas_periodo_3"));
    categoria(j, 2);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    EXPECT_EQ(series(*j.GraficoAgrupado()).size(), 3);
    captura(j, QStringLiteral("perdas_agrupado_ciclo"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();

    // drilled by weekday (one farrowing on a Monday), then by duration (none has its hours)
    categoria(j, 8);
    // Weekday 2 is Monday. 12/05/2025 was a Monday, so the row holds S2's litter alone, and the
    // drill-down must leave 1 farrowing with 10 born in the period graph.
    const int segunda = linha(j, "DiaSemana", QStringLiteral("2"));
    ASSERT_GE(segunda, 0);
    detalha(j, segunda);
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(valorMes(j, 5, "TotalPartos"), 1);
    EXPECT_EQ(valorMes(j, 5, "TotalNascidos"), 10);
    // Drilling adds to this list, so the weekday filter is removed by hand. Otherwise the check
    // for a single filter below would count two, and the period would still show only S2.
    j.ObjetoTela()->Filtros.clear();
    categoria(j, 7);
    j.rbPorTodas->click();
    processa();
    // None of the three farrowings has a duration, so they share one row, and drilling into it
    // must bring all 3 back.
    ASSERT_EQ(j.qyGrafAgrupado->RecordCount(), 1);
    detalha(j, 0);
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(valorMes(j, 5, "TotalPartos"), 3);
}

// "Peso Nascidos" in May: 46,2 kg over 33 piglets born alive against the goal 1,3; three options
// without low-viability counting, four with it; a weight range is not drilled into.
TEST_F(GraficosMaternidadeCentral, PesoNascidosEmMaio) {
    ContextoGranja.DefineMeta(QStringLiteral("PesoLeitaoNascimento_M"), 1.3);
    for (const char* baixa : {"N", "S"}) {
        // The setting has to be changed before the window opens, because the number of options is
        // read right after opening. The loop ends with "S", so the window used in the rest of the
        // test is the one with four options.
        ContextoGranja.flLeitoesBaixaViabilidade = QLatin1String(baixa);
        TfmrGrafManejoNovo& j = abre(23, QDate(2025, 5, 1), QDate(2025, 5, 31));
        EXPECT_EQ(j.cbOpcoesIndices->count(), QLatin1String(baixa) == QLatin1String("S") ? 4 : 3) << baixa;
    }
    // The window left by the last round of the loop; the one opened with "N" was destroyed by the
    // second abre.
    TfmrGrafManejoNovo& j = *janela;
    const TObjetoGrafico* g = j.GraficoPeriodo();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(series(*g), QStringList{QStringLiteral("PesoMedio")});
    EXPECT_NEAR(g->Meta.ValorMedia, 46.2 / 33, 1e-9);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 1,40"));
    EXPECT_DOUBLE_EQ(g->Meta.ValorMeta, 1.3);
    EXPECT_EQ(g->Meta.CorMedia, kVerde);
    EXPECT_NEAR(valorMes(j, 5, "PesoMedio"), 1.4, 1e-9);
    captura(j, QStringLiteral("peso_nascidos_periodo_0"));
    j.cbOpcoesIndices->setCurrentIndex(1);
    processa();
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    // The mean weight of a litter: 46,2 kg over 3 litters. It happens to equal S1's own 15,4 kg,
    // so this value alone doesn't show that the other two were read.
    EXPECT_NEAR(j.GraficoPeriodo()->Meta.ValorMedia, 15.4, 1e-9);
    categoria(j, 1);
    j.rbPorFaixas->click();
    processa();
    EXPECT_TRUE(j.GraficoAgrupado()->PorFaixa);
    EXPECT_FALSE(j.GraficoAgrupado()->PermiteFiltro);
    captura(j, QStringLiteral("peso_nascidos_agrupado_distribuicao"));
    j.rbPorTodas->click();
    processa();
    EXPECT_TRUE(j.GraficoAgrupado()->PermiteFiltro);
    // The weight is read from the description: "1,4" with a comma becomes 1.4 in the SQL. In the
    // second call the order is a valid "1", yet the text "1,4 kg'" is not a plain number and no
    // condition is made.
    const QString condicao = GraficosMaternidade::FiltroPesoNascidos(TLinhaCategoria{QStringLiteral("1,4"), QStringLiteral("1,4"), false}, 1);
    EXPECT_TRUE(condicao.endsWith(QStringLiteral("/IIF(P.nuVivo>0,P.nuVivo,1)),1) = 1.4)"))) << condicao.toStdString();
    EXPECT_TRUE(GraficosMaternidade::FiltroPesoNascidos(TLinhaCategoria{QStringLiteral("1"), QStringLiteral("1,4 kg'"), false}, 1).isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// The categories: "x Nº Nasc." on "Ciclo" is a cross table without the bar button; the means by
// first farrowings, second farrowings and matings refuse drill-down; "Distrib. Nascidos" counts
// litters by number born.
TEST_F(GraficosMaternidadeCentral, NascidosPorCategoria) {
    TfmrGrafManejoNovo& j = abre(21, QDate(2025, 5, 1), QDate(2025, 5, 31));
    categoria(j, 1);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    EXPECT_EQ(series(*j.GraficoAgrupado()), QStringList{QStringLiteral("PercDistribPartos")});
    // The distribution counts litters and not piglets, so its rows must add up to the 3 farrowings
    // of May.
    EXPECT_NEAR(SomaCampos(*j.qyGrafAgrupado, QStringLiteral("QtdePartos")), 3, 1e-9);
    captura(j, QStringLiteral("nascidos_agrupado_distribuicao"));
    categoria(j, 2);
    // The sub-graph is chosen after the category, since it is a variant of "Ciclo". The cross
    // table has its own page, which is why the current page is checked and not only the graph's
    // number.
    j.SelecionaSubGrafico(3);
    processa();
    EXPECT_EQ(j.GraficoAgrupado()->cdSubGrafico, 3);
    EXPECT_EQ(j.pgControlAgrupado->currentWidget(), j.tabRelacaoAgrupado);
    EXPECT_TRUE(j.btbarra2->isHidden());
    EXPECT_FALSE(j.btTabela2->isHidden());
    captura(j, QStringLiteral("nascidos_agrupado_ciclo_x_nascidos"));
    // cycle against the number born, the born alive with the options that count them
    const auto bandas = [&j]() {
        // The titles are collected anew at each call, so the same check can be made before and
        // after an option change. This local hides the fixture's r inside the lambda.
        QStringList r;
        for (const TBandaTabela& b : j.BandasRelacionadas()) r << b.titulo;
        return r.join('|');
    };
    EXPECT_TRUE(bandas().contains(QStringLiteral("Nascidos Totais"))) << bandas().toStdString();
    EXPECT_FALSE(bandas().contains(QStringLiteral("Nascidos Vivos"))) << bandas().toStdString();
    j.cbOpcoesIndices->setCurrentIndex(1);
    processa();
    // Changing the option must rebuild the cross table where it stands, not fall back to the plain
    // grouped page.
    ASSERT_EQ(j.pgControlAgrupado->currentWidget(), j.tabRelacaoAgrupado);
    EXPECT_TRUE(bandas().contains(QStringLiteral("Nascidos Vivos"))) << bandas().toStdString();
    j.cbOpcoesIndices->setCurrentIndex(0);
    processa();
    for (int tag : {11, 13, 16}) {
        categoria(j, tag);
        EXPECT_FALSE(j.GraficoAgrupado()->PermiteFiltro) << tag;
    }
    for (int tag : {3, 15, 10}) {
        categoria(j, tag);
        EXPECT_TRUE(j.GraficoAgrupado()->PermiteFiltro) << tag;
    }
    // the sows' list: one row per farrowing, no bar view
    categoria(j, 100);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    EXPECT_EQ(j.qyGrafAgrupado->RecordCount(), 3);
    EXPECT_TRUE(j.btbarra2->isHidden());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();

    // by lactation period, "Efetivo": these first litters had no weaning before; their row
    // filters the farrowings without a previous weaning
    categoria(j, 4);
    j.SelecionaSubGrafico(1);
    processa();
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    // The row without a previous weaning may carry 99 or -99 as its order, so both are tried.
    // FiltroNascidos has to accept both as well, which the last test of the file checks.
    int semDesmame = linha(j, "ordem", QStringLiteral("99"));
    if (semDesmame < 0) semDesmame = linha(j, "ordem", QStringLiteral("-99"));
    ASSERT_GE(semDesmame, 0);
    detalha(j, semDesmame);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].condicao, QStringLiteral("(DAnt.dtDesmameAnterior IS NULL)"));
    EXPECT_EQ(valorMes(j, 5, "TotalPartos"), 3);
}

// "Desmames" over May and June: five weanings in two months, no goal; drilling into the
// wet-nurse type keeps only that weaning.
TEST_F(GraficosMaternidadeCentral, DesmamesEmMaioEJunho) {
    TfmrGrafManejoNovo& j = abre(26, QDate(2025, 5, 1), QDate(2025, 6, 30));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_EQ(j.cbOpcoesIndices->count(), 1);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Total de Desmames"));
    // May has S4 on 05/05 and the wet nurse on 17/05; June has S1, S2 and S3. S6's partial weaning
    // on 28/06 is not counted. The average is per month: 5 / 2 = 2,5.
    EXPECT_EQ(valorMes(j, 5, "QtdeDesmames"), 2);
    EXPECT_EQ(valorMes(j, 6, "QtdeDesmames"), 3);
    const TObjetoGrafico& g = *j.GraficoPeriodo();
    EXPECT_FALSE(g.Meta.TemMeta);
    EXPECT_TRUE(g.Meta.TemMedia);
    EXPECT_DOUBLE_EQ(g.Meta.ValorMedia, 2.5);
    EXPECT_EQ(series(g), QStringList{QStringLiteral("QtdeDesmames")});
    EXPECT_FALSE(j.lbMeta->isVisibleTo(&j));
    EXPECT_TRUE(j.lbMedia->isVisibleTo(&j));
    captura(j, QStringLiteral("desmames_periodo"));

    categoria(j, 2);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    captura(j, QStringLiteral("desmames_agrupado_tipo"));
    // Order 2 is the wet-nurse row, the same number that FiltroDesmames turns into the condition
    // expected below.
    const int ama = linha(j, "ordem", QStringLiteral("2"));
    ASSERT_GE(ama, 0);
    detalha(j, ama);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].condicao, QStringLiteral("(C.flMaeDeLeite = 'S')"));
    // The filter must reach both graphs: the period and the grouped query are each left with the
    // single weaning of 17/05.
    EXPECT_NEAR(SomaCampos(*j.qyGrafPeriodo, QStringLiteral("QtdeDesmames")), 1, 1e-9);
    EXPECT_EQ(valorMes(j, 5, "QtdeDesmames"), 1);
    EXPECT_NEAR(SomaCampos(*j.qyGrafAgrupado, QStringLiteral("QtdeDesmames")), 1, 1e-9);

    // by lactation length the rows are drillable days
    j.ObjetoTela()->Filtros.clear();
    // With the wet-nurse filter cleared above, this click has to load all five weanings again.
    categoria(j, 1);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    EXPECT_NEAR(SomaCampos(*j.qyGrafAgrupado, QStringLiteral("QtdeDesmames")), 5, 1e-9);
}

// "Desmamados" over June: 11 weaned per weaning against 12; options 1 and 2 total the piglets of
// the closing weanings (33) and of every weaning of the month (36, the early 3 included); option
// 3 two series, no goal, no average. The distribution refuses drill-down; option 2's table has
// neither "Desmames" nor "Média Desm." nor a bar.
TEST_F(GraficosMaternidadeCentral, DesmamadosEmJunho) {
    TfmrGrafManejoNovo& j = abre(27, QDate(2025, 6, 1), QDate(2025, 6, 30));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // The period is a single month, so the average of a monthly total is the total itself: 33 and
    // 36. Option 0 divides 33 by the 3 closed weanings. The axis title is compared too, since it
    // is what tells the two totals apart on screen.
    struct Caso {
        int opcao;
        QStringList series;
        bool meta, media;
        double valorMedia;
        const char* eixo;
    } casos[] = {
        {0, {QStringLiteral("MediaDesmamados")}, true, true, 11.0, "Desmamados (Média)"},
        {1, {QStringLiteral("TotalDesmamados")}, false, true, 33.0, "Desmamados relac. desm. (Total)"},
        {2, {QStringLiteral("TotalDesmamados")}, false, true, 36.0, "Desmamados no período (Total)"},
        {3, {QStringLiteral("MediaVivos"), QStringLiteral("MediaDesmamados")}, false, false, 0, "Quantidade"},
    };
    for (const Caso& c : casos) {
        j.cbOpcoesIndices->setCurrentIndex(c.opcao);
        processa();
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_EQ(series(g), c.series) << c.opcao;
        EXPECT_EQ(g.Meta.TemMeta, c.meta) << c.opcao;
        EXPECT_EQ(g.Meta.TemMedia, c.media) << c.opcao;
        EXPECT_EQ(g.TituloEixoValor, QString::fromUtf8(c.eixo)) << c.opcao;
        if (c.media) EXPECT_NEAR(g.Meta.ValorMedia, c.valorMedia, 1e-9) << c.opcao;
        if (c.meta) {
            EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, 12);
            EXPECT_EQ(g.Meta.CorMedia, kVermelho);
        }
        EXPECT_EQ(j.lbMeta->isVisibleTo(&j), c.meta) << c.opcao;
        EXPECT_EQ(j.lbMedia->isVisibleTo(&j), c.media) << c.opcao;
        captura(j, QStringLiteral("desmamados_periodo_%1").arg(c.opcao));
    }
    j.cbOpcoesIndices->setCurrentIndex(0);
    processa();
    // Each pair is a category's tag and whether its rows may be drilled into.
    for (auto [tag, filtra] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
        categoria(j, tag);
        EXPECT_EQ(j.GraficoAgrupado()->PermiteFiltro, filtra) << tag;
    }
    categoria(j, 2);
    captura(j, QStringLiteral("desmamados_agrupado_ciclo"));
    // The option changes while the cycle category stays open, so the grouped table must drop and
    // keep columns without a new click on the category.
    j.cbOpcoesIndices->setCurrentIndex(2);
    processa();
    QStringList campos;
    for (const TCampoTabela& c : j.GraficoAgrupado()->CamposTabela) campos << c.Campo;
    EXPECT_FALSE(campos.contains(QStringLiteral("TotalDesmames"))) << campos.join(',').toStdString();
    EXPECT_FALSE(campos.contains(QStringLiteral("MediaDesmamados")));
    EXPECT_TRUE(campos.contains(QStringLiteral("TotalDesmamados")));
    EXPECT_TRUE(j.GraficoAgrupado()->CampoBarraProgresso.isEmpty());
    EXPECT_EQ(series(*j.GraficoAgrupado()), QStringList{QStringLiteral("TotalDesmamados")});
    // The early 3 piglets of S6 must be in the grouped rows too, so that both graphs show the same
    // total for the option.
    EXPECT_NEAR(SomaCampos(*j.qyGrafAgrupado, QStringLiteral("TotalDesmamados")), 36, 1e-9);
}

// "Peso Desmamados" over June: 198 kg over 33 piglets of litters born at 1,4 kg, weaned at 21,
// 21 and 24 days.
TEST_F(GraficosMaternidadeCentral, PesoDesmamadosEmJunho) {
    TfmrGrafManejoNovo& j = abre(28, QDate(2025, 6, 1), QDate(2025, 6, 30));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(j.cbOpcoesIndices->count(), 6);
    // The age is weighted by piglets: (231 + 210 + 288) / 33 = 22,09 days, whereas the plain mean
    // of the three weanings would be 22. The gain divides the 4,6 kg put on since birth by that
    // age, about 0,208 kg a day.
    const double idade = (11 * 21 + 10 * 21 + 12 * 24) / 33.0, gpd = (6.0 - 1.4) / idade;
    // Weight per piglet is 198 / 33 = 6,00 and per litter 198 / 3 = 66,00. Age is green at 22,09
    // against 24 because fewer days are better, while weight and gain are red below their goals.
    // The gain's label has three decimals, the others two.
    struct Caso {
        int opcao;
        const char* serie;
        bool meta;
        double media, valorMeta;
        QColor cor;
        const char* rotulo;
    } casos[] = {
        {0, "PesoMedioDesm", true, 6.0, 6.5, kVermelho, "Média: 6,00"},
        {1, "PesoLeitegada", false, 66.0, 0, QColor(), "Média: 66,00"},
        {2, "PesoTotalLeitegada", false, 198.0, 0, QColor(), "Média: 198,00"},
        {3, "IdadeMediaDesm", true, idade, 24, kVerde, "Média: 22,09"},
        {4, "GPD", true, gpd, 0.25, kVermelho, "Média: 0,208"},
    };
    for (const Caso& c : casos) {
        j.cbOpcoesIndices->setCurrentIndex(c.opcao);
        processa();
        const TObjetoGrafico& g = *j.GraficoPeriodo();
        EXPECT_EQ(series(g), QStringList{QLatin1String(c.serie)}) << c.opcao;
        EXPECT_EQ(g.Meta.TemMeta, c.meta) << c.opcao;
        EXPECT_TRUE(g.Meta.TemMedia);
        EXPECT_NEAR(g.Meta.ValorMedia, c.media, 1e-6) << c.opcao;
        EXPECT_EQ(j.lbMedia->text(), QString::fromUtf8(c.rotulo)) << c.opcao;
        EXPECT_EQ(j.lbMeta->isVisibleTo(&j), c.meta) << c.opcao;
        if (c.meta) {
            EXPECT_DOUBLE_EQ(g.Meta.ValorMeta, c.valorMeta) << c.opcao;
            EXPECT_EQ(g.Meta.CorMedia, c.cor) << c.opcao;
        }
        captura(j, QStringLiteral("peso_desmamados_periodo_%1").arg(c.opcao));
    }
    for (auto [tag, filtra] : {std::pair{1, false}, std::pair{4, false}, std::pair{2, true}, std::pair{3, true}}) {
        categoria(j, tag);
        EXPECT_EQ(j.GraficoAgrupado()->PermiteFiltro, filtra) << tag;
    }
    j.cbOpcoesIndices->setCurrentIndex(4);
    processa();
    categoria(j, 3);
    // Starts at -1 so that a table without the "GPD" column fails the comparison instead of
    // passing unnoticed. The footer must repeat the overall gain of the period graph.
    double gpdAgrupado = -1;
    for (const TCampoTabela& c : j.GraficoAgrupado()->CamposTabela)
        if (c.Campo == QLatin1String("GPD")) gpdAgrupado = double(c.ValorTotal);
    EXPECT_NEAR(gpdAgrupado, gpd, 1e-6);
    captura(j, QStringLiteral("peso_desmamados_agrupado_raca"));
    // The range is read from the description, not from the order 3, and its upper end is capped:
    // "2 a 300" becomes 2 to 255. The next call shows that category 1, which refuses drill-down,
    // gets no condition even for a readable 6.
    EXPECT_EQ(GraficosMaternidade::FiltroPesoDesmamados(TLinhaCategoria{QStringLiteral("3"), QStringLiteral("2 a 300"), true}, 2),
              QStringLiteral("(D.ciclo) BETWEEN 2 AND 255"));
    EXPECT_TRUE(GraficosMaternidade::FiltroPesoDesmamados(TLinhaCategoria{QStringLiteral("1"), QStringLiteral("6"), false}, 1).isEmpty());

    // May's weanings carry no age: a daily gain of 0 in both graphs
    j.AplicaPeriodo(QDate(2025, 5, 1), QDate(2025, 5, 31));
    processa();
    ASSERT_TRUE(j.qyGrafPeriodo->Active());
    // May does have weanings, so the 0 below comes from the calculation with no age to divide by,
    // and not from an empty result. Option 4 and category 3 are still those chosen above.
    ASSERT_FALSE(j.qyGrafPeriodo->IsEmpty());
    EXPECT_EQ(j.GraficoPeriodo()->Meta.ValorMedia, 0);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 0,000"));
    for (const TCampoTabela& c : j.GraficoAgrupado()->CamposTabela)
        if (c.Campo == QLatin1String("GPD")) EXPECT_EQ(double(c.ValorTotal), 0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// "Mortalidade" relates June's 2 deaths to the 33 piglets of the litters weaned then: 6,06 %
// against 8; option 2 reads the deaths of the period against the born alive; option 1 the mean
// deaths per month, uncoloured; a category filter takes the goal line away. "Causa x Idade" is a
// cross table; the death without hour drills into "M.hora is null".
TEST_F(GraficosMaternidadeCentral, MortalidadeDosDesmamadosDeJunho) {
    TfmrGrafManejoNovo& j = abre(25, QDate(2025, 6, 1), QDate(2025, 6, 30));
    ASSERT_NE(j.GraficoPeriodo(), nullptr);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    const auto primeira = [&j]() {
        // Finds the "TotalVivos" column and returns its title and width, which change with the
        // option. An empty title and 0 mean that the column is missing.
        for (const TCampoTabela& c : j.GraficoPeriodo()->CamposTabela)
            if (c.Campo == QLatin1String("TotalVivos")) return std::pair{c.Titulo, c.Largura};
        return std::pair{QString(), 0};
    };
    // Asked for again after each option change below, since the graph described may be another one
    // by then.
    const TObjetoGrafico* g = j.GraficoPeriodo();
    EXPECT_NEAR(g->Meta.ValorMedia, 200.0 / 33, 1e-9);
    EXPECT_EQ(j.lbMedia->text(), QStringLiteral("Média: 6,06%"));
    EXPECT_TRUE(g->Meta.TemMeta);
    EXPECT_DOUBLE_EQ(g->Meta.ValorMeta, 8);
    EXPECT_EQ(g->Meta.CorMedia, kVerde);
    EXPECT_EQ(primeira(), (std::pair{QStringLiteral("Leitões a desmamar"), 120}));
    // Both deaths happened in May, on 20/05 and 25/05. June shows them because option 0 dates them
    // by the weaning of the litter; option 2 dates them by the death itself.
    EXPECT_EQ(g->CampoData, QStringLiteral("D.dtDesmame"));
    captura(j, QStringLiteral("mortalidade_periodo_0"));
    j.cbOpcoesIndices->setCurrentIndex(2);
    processa();
    g = j.GraficoPeriodo();
    EXPECT_EQ(g->CampoData, QStringLiteral("M.dtMovimentacao"));
    EXPECT_EQ(primeira(), (std::pair{QStringLiteral("Vivos"), 50}));
    j.cbOpcoesIndices->setCurrentIndex(1);
    processa();
    g = j.GraficoPeriodo();
    EXPECT_FALSE(g->Meta.TemMeta);
    // The 2 deaths over one month. With no goal there is nothing to judge the average by, so its
    // colour is left invalid instead of green or red.
    EXPECT_DOUBLE_EQ(g->Meta.ValorMedia, 2);
    EXPECT_FALSE(g->Meta.CorMedia.isValid());
    EXPECT_EQ(series(*g), QStringList{QStringLiteral("QdeMorteMater")});

    j.cbOpcoesIndices->setCurrentIndex(0);
    processa();
    categoria(j, 3);
    EXPECT_EQ(j.pgControlAgrupado->currentWidget(), j.tabRelacaoAgrupado);
    EXPECT_TRUE(j.btbarra2->isHidden());
    EXPECT_TRUE(j.btPizza2->isHidden());
    captura(j, QStringLiteral("mortalidade_agrupado_causa_idade"));
    ASSERT_NE(j.ModeloRelacionado(), nullptr);
    // Column count with the percentages, kept to show below that the quantity option has fewer
    // columns.
    const int comPercentuais = j.ModeloRelacionado()->columnCount();
    // quantities only with the quantity options
    j.cbOpcoesIndices->setCurrentIndex(1);
    processa();
    ASSERT_EQ(j.pgControlAgrupado->currentWidget(), j.tabRelacaoAgrupado);
    EXPECT_LT(j.ModeloRelacionado()->columnCount(), comPercentuais);
    j.cbOpcoesIndices->setCurrentIndex(0);
    processa();
    categoria(j, 5);
    // Lists the hours one by one instead of in ranges, which gives the death without hour its own
    // row.
    j.rbPorTodas->click();
    processa();
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    const int semHora = linha(j, "descricao", QStringLiteral("Sem hora"));
    ASSERT_GE(semHora, 0);
    captura(j, QStringLiteral("mortalidade_agrupado_horario"));
    detalha(j, semHora);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].condicao, QStringLiteral("M.hora is null"));
    EXPECT_FALSE(j.GraficoPeriodo()->Meta.TemMeta);
    // Only S3's death on 25/05 has no hour; S1's at 08:30 must be filtered out, leaving 1 of the
    // 2.
    EXPECT_NEAR(SomaCampos(*j.qyGrafPeriodo, QStringLiteral("QdeMorteMater")), 1, 1e-9);
}

// With all farms "Granja" lists the farms with weaned litters; its "%" footer is the overall rate
// in its goal colour.
TEST_F(GraficosMaternidadeCentral, MortalidadePorGranja) {
    // SetUp chose farm 1. The farm is kept both in the context and in the application, so the two
    // are set to 0 together, before the window opens.
    ContextoGranja.cdEmpresa = QStringLiteral("0");
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    TfmrGrafManejoNovo& j = abre(25, QDate(2025, 6, 1), QDate(2025, 6, 30));
    categoria(j, 99);
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    const int granja1 = linha(j, "ordem", QStringLiteral("1"));
    ASSERT_GE(granja1, 0);
    EXPECT_LT(linha(j, "ordem", QStringLiteral("2")), 0) << "farm 2 weaned no litter";
    // Points into the graph's own column list, so it may be used only until the graph is rebuilt
    // by another option, category or period.
    const TCampoTabela* perc = nullptr;
    for (const TCampoTabela& c : j.GraficoAgrupado()->CamposTabela)
        if (c.Campo == QLatin1String("PercMorteMater")) perc = &c;
    ASSERT_NE(perc, nullptr);
    EXPECT_EQ(perc->TipoTotal, u'M');
    EXPECT_NEAR(double(perc->ValorTotal), 200.0 / 33, 1e-9);
    EXPECT_EQ(perc->CorTotal, kVerde);
    captura(j, QStringLiteral("mortalidade_agrupado_granja"));
}

// The conditions without a window: the weaning type by its order, the lactation period of a
// farrowing without a previous weaning, the number born by the option's count.
TEST(GraficosMaternidadeFiltros, CondicoesPorLinha) {
    using GraficosMaternidade::FiltroDesmames;
    using GraficosMaternidade::FiltroNascidos;
    using GraficosMaternidade::FiltroPesoNascidos;
    // Builds a row as the grouped query would deliver it. Order and description are variants, so a
    // case can pass a number or a text, including text that is not a number.
    const auto l = [](const QVariant& ordem, const QVariant& descricao, bool faixa = false) { return TLinhaCategoria{ordem, descricao, faixa}; };
    // When a code is passed as the last argument it decides over the order: a row of order 0 with
    // code 2 gives "= 2" for the weekday, and 901 becomes the employee's key. A null code gives an
    // IS NULL condition instead of a comparison.
    struct Caso {
        const char* nome;
        // What the filter returned for the row. A value must be readable as a whole: "2 OR 1=1" is
        // not taken as 2, and "3)" is not taken as 3. An empty text means that no condition can be
        // made, as with an unknown weaning type or a category that refuses drill-down.
        QString obtido;
        // Where the expected text is put together with the same SQL helpers the graphs use, the
        // case checks which column, order and value were chosen, not the wording the helper itself
        // produces.
        QString esperado;
    } casos[] = {
        {"desmame normal", FiltroDesmames(l(0, QStringLiteral("Normal")), 2), QStringLiteral("((C.flMaeDeLeite = 'N') AND (D.nuDesmamado>0))")},
        {"desmame nulo", FiltroDesmames(l(1, QStringLiteral("Nulo")), 2), QStringLiteral("((D.nuDesmamado=0) AND (C.flMaeDeLeite = 'N'))")},
        {"mae de leite", FiltroDesmames(l(2, QStringLiteral("Mãe de Leite")), 2), QStringLiteral("(C.flMaeDeLeite = 'S')")},
        {"outro tipo", FiltroDesmames(l(3, QStringLiteral("?")), 2), QString()},
        {"tipo ilegivel", FiltroDesmames(l(QStringLiteral("2 OR 1=1"), QStringLiteral("?")), 2), QString()},
        {"granja", FiltroDesmames(l(7, QStringLiteral("GRANJA 7")), 99), QStringLiteral("M.cdEmpresa = 7")},
        {"sem desmame anterior", FiltroNascidos(l(99, QStringLiteral("Sem desmame")), 4, 0), QStringLiteral("(DAnt.dtDesmameAnterior IS NULL)")},
        {"sem desmame anterior negativo", FiltroNascidos(l(-99, QStringLiteral("Sem desmame"), true), 4, 0),
         QStringLiteral("(DAnt.dtDesmameAnterior IS NULL)")},
        {"vivos", FiltroNascidos(l(11, QStringLiteral("11")), 1, 1), QStringLiteral("(P.nuVivo) = 11")},
        {"totais", FiltroNascidos(l(12, QStringLiteral("12")), 1, 0),
         QStringLiteral("(nuVivo + nuMortoAoNascer + nuMumificado + nuNatimorto) = 12")},
        {"nascidos ilegivel", FiltroNascidos(l(12, QStringLiteral("12'--")), 1, 0), QString()},
        {"funcionario do parto", FiltroNascidos(l(1, QStringLiteral("JOAO")), 9, 0, 901), QStringLiteral("P.cdFuncionario = 901")},
        {"sem funcionario da cobertura", FiltroNascidos(l(1, QStringLiteral("")), 12, 0, QVariant()), QStringLiteral("C.cdFuncionario IS NULL ")},
        {"hora do parto", FiltroNascidos(l(8, QStringLiteral("08")), 6, 0),
         QStringLiteral("IIF(P.HoraInicioParto IS NOT NULL,") + mrSQLFirebird.GetSQLFormatDate(QStringLiteral("P.HoraInicioParto"), QStringLiteral("hh")) +
             QStringLiteral(" = '08',false)")},
        {"parto sem hora", FiltroNascidos(l(99, QStringLiteral("Sem hora")), 6, 0), QStringLiteral("(P.HoraInicioParto IS NULL)")},
        {"hora ilegivel", FiltroNascidos(l(8, QStringLiteral("08' OR 1=1")), 6, 0), QString()},
        {"faixa de hora", FiltroNascidos(l(0, QStringLiteral("06:00 às 11:59"), true), 6, 0),
         RetornaFaixaHorario(QStringLiteral("P.HoraInicioParto"), QStringLiteral("06:00 às 11:59"))},
        {"duracao", FiltroNascidos(l(0, QStringLiteral("Sem Duração")), 7, 0),
         TmrSQLGraficosDistribuicaoPartos::DescricaoDuracaoParto(false) + QStringLiteral(" = 'Sem Duração'")},
        {"dia do parto", FiltroNascidos(l(0, QStringLiteral("Segunda")), 8, 0, 2),
         TmrSQLGraficosDistribuicaoPartos::DiaSemana(QStringLiteral("P.dtInicioParto")).ordem + QStringLiteral(" = 2")},
        {"dia da cobertura", FiltroNascidos(l(0, QStringLiteral("Terça")), 10, 0, 3),
         TmrSQLGraficosDistribuicaoPartos::DiaSemana(QStringLiteral("C.dtCobertura")).ordem + QStringLiteral(" = 3")},
        {"dia ilegivel", FiltroNascidos(l(0, QStringLiteral("Terça")), 10, 0, QStringLiteral("3)")), QString()},
        {"faixa de peso", FiltroPesoNascidos(l(1, QStringLiteral("1,2 a 1,4 kg"), true), 1),
         QStringLiteral("(ROUND((") + mrSQLFirebird.GetSQLFloat(QStringLiteral("P.PesoLeitegada")) + QStringLiteral("/IIF(P.nuVivo>0,P.nuVivo,1)),1) BETWEEN ") +
             mrSQLFirebird.getFormatedFloat(1.2) + QStringLiteral(" AND ") + mrSQLFirebird.getFormatedFloat(1.4) + QStringLiteral(")")},
        {"faixa de peso ilegivel", FiltroPesoNascidos(l(1, QStringLiteral("até 1,4 kg"), true), 1), QString()},
        {"primiparas sem condicao", FiltroNascidos(l(1, QStringLiteral("210")), 11, 0), QString()},
    };
    // EXPECT lets the remaining cases run after a failure, and the name tells which row of the
    // table failed.
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
}

}  // namespace
