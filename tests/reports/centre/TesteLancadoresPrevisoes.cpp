// The task lists, forecasts, productivity analysis, covering map, sow occurrence lists and
// maternity map of the report centre: their rules without a window, and the reports printed as a
// user prints them (item chosen, filters set, Visualizar pressed, the previewed document written
// to PDF and read back). The rows expected are worked out from the fixture and the rows added here.
#include "reports/centre/LancadoresPrevisoes.h"
#include "reports/centre/TfmrRelManejo.h"
#include "reportengine/Exportacao.h"

#include "core/db/TabelasTemp.h"
#include "core/herd/CalendarDates.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLMetasSemanais.h"
#include "data/reports/mrSQLPreDescarte.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

namespace {

// ---------------------------------------------------------------- rules without a window

struct TCasoQuantidade {
    // Feeds the name lambda of the instantiation, so GoogleTest needs it unique within the suite
    // and made of ASCII letters and digits only.
    const char* nome;
    // When true, numero is a percentage of qualificadas; when false, numero is the quantity itself
    // and qualificadas plays no part, as 7 out of 100 giving 7 shows.
    bool percentual;
    int numero, qualificadas, esperado;
};
class QuantidadeProdutividadeCaso : public ::testing::TestWithParam<TCasoQuantidade> {};

// An exact half goes to the even neighbour, not always up: 25% of 10 is 2.5 and gives 2, 35% of 10
// is 3.5 and gives 4. A change to ordinary rounding would turn the first into 3 and fail here.
TEST_P(QuantidadeProdutividadeCaso, ArredondaMetadesParaPar) {
    const TCasoQuantidade& c = GetParam();
    EXPECT_EQ(QuantidadeProdutividade(c.percentual, c.numero, c.qualificadas), c.esperado);
}

// The halves are chosen to land on both sides of an even number (2.5 goes down, 1.5 and 3.5 go
// up), so neither truncating nor rounding up passes them all. The zero case covers a percentage of
// an empty herd.
INSTANTIATE_TEST_SUITE_P(LancadoresPrevisoes, QuantidadeProdutividadeCaso,
                         ::testing::Values(TCasoQuantidade{"QuantidadeDigitada", false, 7, 100, 7},
                                           TCasoQuantidade{"DezPorCentoDeNenhuma", true, 10, 0, 0},
                                           TCasoQuantidade{"VinteCincoPorCentoDeDez", true, 25, 10, 2},
                                           TCasoQuantidade{"TrintaCincoPorCentoDeDez", true, 35, 10, 4},
                                           TCasoQuantidade{"CinquentaPorCentoDeTres", true, 50, 3, 2},
                                           TCasoQuantidade{"DezPorCentoDeVinteCinco", true, 10, 25, 2},
                                           TCasoQuantidade{"CemPorCentoDeTres", true, 100, 3, 3}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct TCasoGrupos {
    const char* nome;
    // Text, not a number, because the general list has no phase: an empty string means that the
    // check boxes decide.
    const char* fase;
    bool vazias, gestantes, lactantes, leitoes;
    TmrSQLPlanilhaTrabalho::TGruposPlanilha esperado;
};
class GruposListaTarefasCaso : public ::testing::TestWithParam<TCasoGrupos> {};

// Two regimes are checked. With a phase given, the boxes are ignored and only the piglet group can
// be switched on; with no phase, each group copies its box.
TEST_P(GruposListaTarefasCaso, LeitoesPelaFaseOuPelasCaixas) {
    const TCasoGrupos& c = GetParam();
    const auto g = GruposListaTarefas(QString::fromLatin1(c.fase), c.vazias, c.gestantes, c.lactantes, c.leitoes);
    EXPECT_EQ(g.marrasVazias, c.esperado.marrasVazias);
    EXPECT_EQ(g.gestantes, c.esperado.gestantes);
    EXPECT_EQ(g.lactantes, c.esperado.lactantes);
    EXPECT_EQ(g.leitoesLotes, c.esperado.leitoesLotes);
}

// The phase cases set the boxes against the expected result: phases 0 and 1 have all four ticked
// and still give no group, phases 2, 4 and 6 have none ticked and still give the piglets. A
// version that read the boxes under a phase would fail both ways.
INSTANTIATE_TEST_SUITE_P(LancadoresPrevisoes, GruposListaTarefasCaso,
                         ::testing::Values(TCasoGrupos{"PlantelSemLeitoes", "0", true, true, true, true, {false, false, false, false}},
                                           TCasoGrupos{"ReproducaoSemLeitoes", "1", true, true, true, true, {false, false, false, false}},
                                           TCasoGrupos{"MaternidadeComLeitoes", "2", false, false, false, false, {false, false, false, true}},
                                           TCasoGrupos{"CrecheComLeitoes", "4", false, false, false, false, {false, false, false, true}},
                                           TCasoGrupos{"TerminacaoComLeitoes", "6", false, false, false, false, {false, false, false, true}},
                                           TCasoGrupos{"GeralPelasCaixas", "", true, false, true, false, {true, false, true, false}},
                                           TCasoGrupos{"GeralNenhuma", "", false, false, false, false, {false, false, false, false}}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(LancadoresPrevisoes, EscolhasSemJanela) {
    // the minimum days: the edit's text by period (maybe empty), the farm's goal by days
    EXPECT_EQ(DiasMinimosPrevisao(true, QStringLiteral(" 110 "), 114), QStringLiteral("110"));
    // An emptied edit stays empty by period; it does not fall back to the farm's 114 days.
    EXPECT_EQ(DiasMinimosPrevisao(true, QString(), 114), QString());
    // By days of gestation the typed 110 is ignored and the goal of 114 is used.
    EXPECT_EQ(DiasMinimosPrevisao(false, QStringLiteral("110"), 114), QStringLiteral("114"));
    // templates
    EXPECT_EQ(ModeloPrevisaoPartos(true, true), QStringLiteral("mrPrevPartos2.rtm"));
    // The first flag wins over the second: with both true the template above is chosen, and the
    // second flag only picks between the two remaining ones. The weaning templates below follow
    // the same precedence.
    EXPECT_EQ(ModeloPrevisaoPartos(false, true), QStringLiteral("mrPrevPartosCompleto.rtm"));
    EXPECT_EQ(ModeloPrevisaoPartos(false, false), QStringLiteral("mrPrevPartos.rtm"));
    EXPECT_EQ(ModeloPrevisaoDesmames(true, true), QStringLiteral("mrPrevDesmamesRealizado.rtm"));
    EXPECT_EQ(ModeloPrevisaoDesmames(false, true), QStringLiteral("mrPrevDesmamesTrad.rtm"));
    EXPECT_EQ(ModeloPrevisaoDesmames(false, false), QStringLiteral("mrPrevDesmames.rtm"));
    // The second argument is the grouping: only 1, the covering group, has a template of its own.
    // 0 and 2, week and batch, share one for either kind of report.
    EXPECT_EQ(ModeloCoberturas(1, 0), QStringLiteral("mrMatrizesCobSemana.rtm"));
    EXPECT_EQ(ModeloCoberturas(1, 1), QStringLiteral("mrMatrizesCobGrupo.rtm"));
    EXPECT_EQ(ModeloCoberturas(1, 2), QStringLiteral("mrMatrizesCobSemana.rtm"));
    EXPECT_EQ(ModeloCoberturas(5, 0), QStringLiteral("mrMapaCoberturas.rtm"));
    EXPECT_EQ(ModeloCoberturas(5, 1), QStringLiteral("mrMapaCoberturasGrupo.rtm"));
    EXPECT_EQ(ModeloCoberturas(5, 2), QStringLiteral("mrMapaCoberturas.rtm"));
    // Letter case and blanks around the name do not matter, but the whole name has to match: with
    // a further word, as on the next line, the standard template is used, as it is for an empty
    // name.
    EXPECT_EQ(ModeloMapaMaternidade(QStringLiteral(" galdren ")), QStringLiteral("multMapaMaternidadeGaldren.rtm"));
    EXPECT_EQ(ModeloMapaMaternidade(QStringLiteral("Galdren Genética")), QStringLiteral("mrMapaMaternidade.rtm"));
    EXPECT_EQ(ModeloMapaMaternidade(QString()), QStringLiteral("mrMapaMaternidade.rtm"));
    // state filter and occurrence order
    EXPECT_EQ(EstadoProdutividade(0), QString());
    // The radio index becomes the letter stored in flEstadoReprodutivo; index 0 above gives an
    // empty string, which stands for no filter on the state.
    EXPECT_EQ(EstadoProdutividade(1), QStringLiteral("G"));
    EXPECT_EQ(EstadoProdutividade(2), QStringLiteral("L"));
    EXPECT_EQ(EstadoProdutividade(3), QStringLiteral("V"));
    EXPECT_EQ(OrdemOcorrenciasMatrizes(0), 0);
    EXPECT_EQ(OrdemOcorrenciasMatrizes(1), 1);
    // The third choice maps to 4, not 2, so the radio index cannot be handed on as the order.
    EXPECT_EQ(OrdemOcorrenciasMatrizes(2), 4);
    // the coverings' statement groups 0 by week, 2 by batch, anything else by covering group
    EXPECT_EQ(TmrSQLMetasSemanais::AgrupamentoCoberturas(0), 0);
    EXPECT_EQ(TmrSQLMetasSemanais::AgrupamentoCoberturas(1), 1);
    EXPECT_EQ(TmrSQLMetasSemanais::AgrupamentoCoberturas(2), 2);
}

TEST(LancadoresPrevisoes, PeriodoDoMapaAlinhado) {
    // These stand in for the batch look-ups, with shifts that no week alignment would produce:
    // 07/02 less 3 days is 04/02, and 20/02 plus 17 days is 08/03, since February 2024 has 29
    // days. The week and group cases must leave both uncalled or unused.
    const auto inicioBanda = [](const QDate& d) { return d.addDays(-3); };
    const auto fimBanda = [](const QDate& d) { return d.addDays(17); };
    // Wednesday 07/02/2024 to Tuesday 20/02/2024, weeks from Monday (2): 05/02 to Sunday 25/02
    TPeriodoMapa p = PeriodoMapaCoberturas(0, QDate(2024, 2, 7), QDate(2024, 2, 20), 2, inicioBanda, fimBanda);
    EXPECT_EQ(p.inicio, QDate(2024, 2, 5));
    EXPECT_EQ(p.fim, QDate(2024, 2, 25));
    // a start on the week's first day stays; weeks from Sunday (1)
    p = PeriodoMapaCoberturas(0, QDate(2024, 2, 4), QDate(2024, 2, 10), 1, inicioBanda, fimBanda);
    // Sunday 04/02 and Saturday 10/02 already bound a week that starts on Sunday, so neither end
    // may move; an alignment that always stepped would add seven days.
    EXPECT_EQ(p.inicio, QDate(2024, 2, 4));
    EXPECT_EQ(p.fim, QDate(2024, 2, 10));
    // by covering group the dates as typed; by batch the look-ups
    p = PeriodoMapaCoberturas(1, QDate(2024, 2, 7), QDate(2024, 2, 20), 2, inicioBanda, fimBanda);
    EXPECT_EQ(p.inicio, QDate(2024, 2, 7));
    EXPECT_EQ(p.fim, QDate(2024, 2, 20));
    p = PeriodoMapaCoberturas(2, QDate(2024, 2, 7), QDate(2024, 2, 20), 2, inicioBanda, fimBanda);
    EXPECT_EQ(p.inicio, QDate(2024, 2, 4));
    EXPECT_EQ(p.fim, QDate(2024, 3, 8));
}

// ---------------------------------------------------------------- the reports

const QDate hoje = QDate::currentDate();

// Base fixture of the report tests. escolhe opens the window on an item, the test fills the
// filters, and visualiza presses the button and returns the printed text. The document itself
// stays in doc for checks that the text cannot give, such as item names and colours.
class LancadoresPrevisoesJanela : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        // M2 suckling the wet-nurse litter of 09/07/2024
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(r.M2));
        r.InsereResumoMatriz(r.M2, r.CobM2Ama, r.PartoM2Ama, 1);
    }
    // A pregnant sow of the first cycle covered on the day.
    int gestante(const QString& id, const QDate& cobertura) {
        const int m = r.InsereMatriz(id, cobertura.addDays(-60));
        const int c = r.InsereCobertura(m, 1, cobertura);
        // The cycle number has to agree in the covering, the sow and her summary row, all 1 here.
        // The state and situation are written by hand because inserting a covering row is not
        // relied on to update the sow.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'G', flSituacao = 'A' WHERE cdMatriz = %1").arg(m));
        // No farrowing yet, hence the 0 where lactante passes the key of the farrowing.
        r.InsereResumoMatriz(m, c, 0, 1);
        return m;
    }
    // A lactating sow that farrowed on the day.
    int lactante(const QString& id, const QDate& parto, int vivos) {
        const int m = r.InsereMatriz(id, parto.addDays(-200));
        // 115 days of gestation before the farrowing, so the covering is consistent with the date
        // asked for by the caller.
        const int c = r.InsereCobertura(m, 1, parto.addDays(-115));
        const int p = r.InserePartos(m, c, 1, parto, vivos);
        // The mean birth date is made equal to the farrowing day, so that the age of the litter
        // and the sow's days of lactation count from the same date.
        r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '%1' WHERE cdParto = %2").arg(parto.toString(Qt::ISODate)).arg(p));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L', flSituacao = 'A' WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, p, 1);
        return m;
    }
    // Adds a task to the work sheet of company 1. inicio counts days from the event that the task
    // hangs on, for example 12 days after farrowing; cd has to be new in the table, which the
    // callers empty first.
    void tarefa(int cd, int tipo, int fase, const char* animal, int inicio) {
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, flAnimal, "
                                 "Inicio, Quantidade) VALUES (%1, 1, %2, %3, '%4', %5, 0)")
                      .arg(cd)
                      .arg(tipo)
                      .arg(fase)
                      .arg(QLatin1String(animal))
                      .arg(inicio));
    }

    // The phase button comes as a pointer to member because the window may not exist yet when the
    // test names it. The first call opens the window and later ones reuse it. The phase is clicked
    // before the item is selected, and the check on ItemID catches an item that was not reached.
    TfmrRelManejo& escolhe(int item, QAbstractButton* TfmrRelManejo::*fase) {
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    QString visualiza(TfmrRelManejo& f) {
        return previa(f, [&] { f.btVisualizar->click(); });
    }
    // The text of what the action previewed, empty when nothing was previewed.
    QString previa(TfmrRelManejo& f, const std::function<void()>& acao) {
        // doc keeps the last document between runs, so the counter is what tells a fresh preview
        // from an old one. Without this reset, a refused run would return the text of the run
        // before.
        previas = 0;
        // Takes the place of the preview window: the document is copied and control returns at
        // once. The callback captures only the fixture, so it can remain installed in the window
        // after this method ends.
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
            // Runs while the report's launch is still in progress, which lets a test look at or
            // change what exists only then, such as the open transaction. The preview is already
            // copied and counted, so an exception from here does not undo that.
            if (aoVisualizar) aoVisualizar();
        };
        acao();
        ProcessaJanelaRelManejo();
        // Empty text is how the tests recognise a refused, cancelled or empty report. doc still
        // holds the earlier document in that case, so it should be read only after a non-empty
        // result.
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
    }
    // Reaches a filter by its object name among the children of the page control, so the item that
    // owns the page has to be selected first. A wrong name is reported in the failure.
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // True when the pieces appear in this order on one printed line. They are escaped and joined
    // by a pattern that accepts anything but a line break, so {"101", "20/02/2024"} matches a line
    // with 101 and, further on, that date. Pieces match as parts of words too: "1" is also found
    // inside 21.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }
    // Clicks the button instead of setting the index, so that whatever the window ties to a user's
    // click takes place as well. The index counts from 0.
    static void clica(TvdRadioGroup* r, int i) {
        r->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    }
    static QString d(const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")); }
    // Returns the first column of the first row, so the statement has to yield exactly one value;
    // callers use COUNT, or SUM under COALESCE to get 0 when there are no rows.
    int conta(const QString& sql) {
        TvdQuery q(&r.Conexao());
        q.SQL() = QStringList{sql};
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // Printed when a check fails: the message the window showed is normally the reason why no
    // report came out.
    std::string msgs() const { return mensagens.join('|').toStdString(); }

    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
    // Unset by default. A test that sets it usually captures its own locals by reference, so the
    // reports have to be run before that test ends.
    std::function<void()> aoVisualizar;
};

TEST_F(LancadoresPrevisoesJanela, ListasDeTarefasPorFase) {
    // Starts from an empty work sheet, so the only tasks that can be printed are the three added
    // below and the dates expected follow from them alone.
    r.Executa(QStringLiteral("DELETE FROM emrPlanilhaTrabalho"));
    gestante(QStringLiteral("601"), hoje.addDays(-20));
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    tarefa(1, 10, 1, "G", 30);  // gestating sows, 30 days after covering: in 10 days
    tarefa(2, 3, 2, "L", 12);   // lactating sows, 12 days after farrowing: in 2 days
    tarefa(3, 7, 2, "C", 14);   // their litters at 14 days: in 4 days
    TfmrRelManejo& f = escolhe(21, &TfmrRelManejo::btMaternidade);
    f.edInicioPlanilha->SetData(hoje);
    f.edFimPlanilha->SetData(hoje.addDays(30));
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de Tarefas")));
    EXPECT_TRUE(temLinha(t, {d(hoje.addDays(2)), "701"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {d(hoje.addDays(4)), "LEITÕES"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("601"))) << "a gestation task is no maternity task";
    // the reproduction list: the gestation task only, no litter
    f.btReproducao->click();
    ProcessaJanelaRelManejo();
    f.SelecionaItem(11);
    ProcessaJanelaRelManejo();
    f.edInicioPlanilha->SetData(hoje);
    f.edFimPlanilha->SetData(hoje.addDays(30));
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(temLinha(t, {d(hoje.addDays(10)), "601"})) << t.toStdString();
    // Phase 1 turns the piglet group off whatever the check boxes say, the rule tested in
    // GruposListaTarefasCaso.
    EXPECT_FALSE(t.contains(QStringLiteral("LEITÕES")));
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("701")));
    EXPECT_TRUE(mensagens.isEmpty()) << msgs();
}

TEST_F(LancadoresPrevisoesJanela, CancelarOProgressoParaAListaDeTarefas) {
    r.Executa(QStringLiteral("DELETE FROM emrPlanilhaTrabalho"));
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    tarefa(2, 3, 2, "L", 12);
    TfmrRelManejo& f = escolhe(21, &TfmrRelManejo::btMaternidade);
    f.edInicioPlanilha->SetData(hoje);
    f.edFimPlanilha->SetData(hoje.addDays(30));
    // the user presses Cancelar on the progress window, titled with the tree's text, at its first step
    QString titulo;
    // visualiza does not return until the run is over, so the click is queued beforehand and fires
    // when the run first handles events. If the progress window were not up by then, nothing would
    // be clicked, titulo would stay empty and the checks below would fail.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfvdFormPercentual2002*>(w); p && p->isVisible()) {
                // The title is read before the click, because cancelling brings the window down.
                titulo = p->stTitulo->text();
                p->btCancelar->click();
            }
    });
    // A cancelled run ends quietly: no preview and, as checked below, no message.
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(titulo, QStringLiteral("Lista de Tarefas"));
    EXPECT_TRUE(mensagens.isEmpty()) << msgs();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TfvdFormPercentual2002*>(w) && w->isVisible()) << "the progress window is freed";
    // the next run goes on to the end
    const QString t = visualiza(f);
    // The cancellation belongs to one run only; a flag left set would make this second run come
    // out empty too.
    EXPECT_TRUE(t.contains(QStringLiteral("701"))) << msgs();
}

TEST_F(LancadoresPrevisoesJanela, ListaGeralSemTipoDeAnimalNaoImprime) {
    TfmrRelManejo& f = escolhe(71, &TfmrRelManejo::btGeral);
    // In the general list there is no phase, so the boxes alone choose the animals and clearing
    // all four leaves nothing to list.
    for (TvdCheckBox* c : {f.ckPlanilhaMarrasVazias, f.ckPlanilhaGestantes, f.ckPlanilhaLactantes, f.ckPlanilhaLeitoes}) c->SetChecked(false);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Ao menos um tipo de animal deve ser marcado.")});
}

TEST_F(LancadoresPrevisoesJanela, PrevisaoDePartosPorPeriodoEPorDias) {
    // covered 100 and 30 days ago: due in 14 and 84 days with the farm's 114 days
    gestante(QStringLiteral("601"), hoje.addDays(-100));
    gestante(QStringLiteral("602"), hoje.addDays(-30));
    TfmrRelManejo& f = escolhe(22, &TfmrRelManejo::btMaternidade);
    f.rbPrevisaoPeriodo->click();
    f.edInicioPrevisao->SetData(hoje);
    f.edFimPrevisao->SetData(hoje.addDays(30));
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Previsão de Partos")));
    EXPECT_TRUE(temLinha(t, {"601", d(hoje.addDays(-100)), d(hoje.addDays(14))})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("602")));
    // the days of the sentence: 120 days of gestation reached within the period by the first only
    f.edDiasMinimoPrevisao->setText(QStringLiteral("120"));
    // 601 is at 100 days and reaches 120 in 20 days, inside the period of 30; 602, at 30 days,
    // would need 90 more.
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("601")));
    f.edDiasMinimoPrevisao->setText(QStringLiteral("90"));
    // 601 was at 90 days ten days ago and 602 gets there in 60 days, so both fall outside the
    // period from today to 30 days ahead.
    EXPECT_TRUE(visualiza(f).isEmpty()) << "90 days: the first passed them before the period, the second after it";
    // Emptied so that the exact comparison further down sees the refusal's message and nothing
    // left by the empty report.
    mensagens.clear();
    f.edDiasMinimoPrevisao->setText(QStringLiteral("114"));
    // by days of gestation: From 110 to 100 refused, From 0 to 100 runs
    f.rbPrevisaoDias->click();
    ProcessaJanelaRelManejo();
    f.edDiasDe->setText(QStringLiteral("110"));
    f.edDiasAte->setText(QStringLiteral("100"));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A idade inicial não pode ser maior do que a idade final.")});
    mensagens.clear();
    f.edDiasDe->setText(QStringLiteral("0"));
    // The upper box still holds 100, and 601 is at exactly 100 days: her presence shows that the
    // bound is inclusive.
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("601")));
    EXPECT_TRUE(t.contains(QStringLiteral("602")));
    // "De" alone: no upper bound
    f.edDiasDe->setText(QStringLiteral("50"));
    f.edDiasAte->clear();
    t = visualiza(f);
    // From 50 days on, 601 at 100 days stays and 602 at 30 days drops out. The blank upper box
    // must be read as no limit; taken as zero, it would be below 50 and trigger the refusal tested
    // above.
    EXPECT_TRUE(t.contains(QStringLiteral("601"))) << msgs();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("602")));
    // (the page itself asks for the other bound when its box is left with one blank; the launch runs)
    EXPECT_FALSE(mensagens.contains(QStringLiteral("A idade inicial não pode ser maior do que a idade final."))) << msgs();
}

TEST_F(LancadoresPrevisoesJanela, PrevisaoDeDesmames) {
    // farrowed 10 days ago: weaned in 11 days with the farm's 21 days of lactation
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    TfmrRelManejo& f = escolhe(26, &TfmrRelManejo::btMaternidade);
    f.rbPrevisaoPeriodo->click();
    f.edInicioPrevisao->SetData(hoje);
    f.edFimPrevisao->SetData(hoje.addDays(30));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Previsão de Desmames")));
    // The pieces follow the printed columns: sow, farrowing date, days of lactation so far,
    // expected weaning date.
    EXPECT_TRUE(temLinha(t, {"701", d(hoje.addDays(-10)), "10", d(hoje.addDays(11))})) << t.toStdString();
}

TEST_F(LancadoresPrevisoesJanela, RepeticaoDeCioAbortoEFalsaPrenhez) {
    TfmrRelManejo& f = escolhe(15, &TfmrRelManejo::btReproducao);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(temLinha(t, {"101", "31/07/2024"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("REPETIÇÃO DE CIO")));
    // a period that leaves it out
    controle<TvdDate>(f, "edInicioRepCio")->SetData(QDate(2024, 8, 1));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
    mensagens.clear();
    // no abortion in the fixture
    f.SelecionaItem(16);
    ProcessaJanelaRelManejo();
    // The same date box serves this item, so it is cleared: otherwise the report could be empty
    // because of the date and not because there is no abortion.
    controle<TvdDate>(f, "edInicioRepCio")->SetData(QDate());
    EXPECT_TRUE(visualiza(f).isEmpty());
}

TEST_F(LancadoresPrevisoesJanela, MapaDaMaternidadeComOsDiasDeLactacao) {
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    TfmrRelManejo& f = escolhe(25, &TfmrRelManejo::btMaternidade);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Mapa da Maternidade")));
    EXPECT_TRUE(temLinha(t, {"701", d(hoje.addDays(-10)), "10"})) << t.toStdString();
    // The fixture's own litter, which SetUp made current by setting its sow to lactating.
    EXPECT_TRUE(temLinha(t, {"102", "09/07/2024"})) << t.toStdString();
    // lactation from 5 to 20 days keeps the new litter only
    f.edDiasLactacaoI->setText(QStringLiteral("5"));
    // The new litter has 10 days and stays; the one of July 2024 is far beyond 20 days.
    f.edDiasLactacaoF->setText(QStringLiteral("20"));
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("701")));
    EXPECT_FALSE(t.contains(QStringLiteral("09/07/2024")));
}

TEST_F(LancadoresPrevisoesJanela, MapaDaMaternidadeConfereSeuTotalComOEstoqueDaMaternidade) {
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    TfmrRelManejo& f = escolhe(25, &TfmrRelManejo::btMaternidade);
    // Collects the texts of the printed items with the given name over all pages of the last
    // preview. An empty list means that the item was not printed, which plain PDF text could not
    // show so exactly.
    const auto textos = [this](const char* nome) {
        QStringList r;
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.nome == QLatin1String(nome)) r << i.texto;
        return r;
    };
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    ASSERT_EQ(textos("Saldo").size(), 1);
    // The total is read from the printed map, not fixed here, so the test holds whatever litters
    // the fixture brings.
    const int mapa = textos("Saldo").at(0).toInt();
    // the farrowing unit's movements put 4 piglets above the map
    TMovimentoTeste m;
    m.fase = 2;
    m.tipo = QStringLiteral("E");
    m.data = hoje;
    // Brings the stock of phase 2 to the map's total plus 4 from wherever it stands. With a map of
    // 20 and movements adding up to 9, for example, the quantity is 20 + 4 - 9 = 15.
    m.quantidade = mapa + 4 - conta(QStringLiteral("SELECT COALESCE(SUM(qtAnimais), 0) FROM emrMovAnimais WHERE cdFase = 2 AND cdEmpresa = 1"));
    // Zero means that the stock is already 4 above the map, and no movement is needed.
    if (m.quantidade) r.InsereMovimento(m);
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    const QStringList aviso = textos("lbTexto");
    ASSERT_EQ(aviso.size(), 1);
    EXPECT_TRUE(aviso.at(0).startsWith(QStringLiteral("\nO mapa da maternidade mostra um total de %1 leitões. No entanto, o estoque total "
                                                      "de leitões na maternidade está em %2 leitões (diferença de 4 leitões).\n\n")
                                           .arg(mapa)
                                           .arg(mapa + 4)))
        << aviso.at(0).toStdString();
    EXPECT_EQ(textos("lbAtencao").size(), 1);
    // a map of the sows from 5 days of lactation is not the whole unit: no check
    f.edDiasLactacaoI->setText(QStringLiteral("5"));
    // The lower bound alone is enough to make the map partial and to silence the comparison,
    // although the difference of 4 is still there.
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    EXPECT_TRUE(textos("lbTexto").isEmpty());
    // the stock counted again to the map's total: nothing
    f.edDiasLactacaoI->setText(QString());
    // Takes back the 4 piglets, so stock and map agree again.
    m.quantidade = -4;
    r.InsereMovimento(m);
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    EXPECT_TRUE(textos("lbTexto").isEmpty());
    EXPECT_TRUE(textos("lbAtencao").isEmpty());
}

TEST_F(LancadoresPrevisoesJanela, PainelVisualizaOMapaDaMaternidade) {
    // the dashboard's maternity counter opens item 25 through the centre's entry point
    lactante(QStringLiteral("701"), hoje.addDays(-10), 12);
    TfmrRelManejo& f = abre();
    // Uses previa directly because nobody presses Visualizar here: the entry point both selects
    // the item and prints it.
    const QString t = previa(f, [&] { EXPECT_TRUE(f.AbreRelatorioPorItem(25)); });
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_EQ(f.ItemID(), 25);
    EXPECT_TRUE(t.contains(QStringLiteral("Mapa da Maternidade")));
    EXPECT_TRUE(temLinha(t, {"701", d(hoje.addDays(-10)), "10"})) << t.toStdString();
}

// ---------------------------------------------------------------- productivity

class ProdutividadeJanela : public LancadoresPrevisoesJanela {
protected:
    void SetUp() override {
        LancadoresPrevisoesJanela::SetUp();
        // M1 sold, M3 a gilt: M2 the one sow with a farrowing of her own
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A' WHERE cdMatriz IN (%1, %2)").arg(r.M2).arg(r.M3));
    }
    // tipo is the index of the radio group: 0 lists the best sows, 1 the worst, the only one that
    // works inside a pre-cull transaction in these tests.
    TfmrRelManejo& prepara(int tipo) {
        TfmrRelManejo& f = escolhe(24, &TfmrRelManejo::btPrimeiro);
        clica(f.rgProdutividadeSelecionar, tipo);
        // The one sow that qualifies is in her first cycle, so a filter for three or more
        // farrowings would leave the report empty.
        f.ck3ouMaisPartos->SetChecked(false);
        f.nuMatrizes->setText(QStringLiteral("5"));
        return f;
    }
    // Counts the pre-cull occurrences of the whole table, not of one sow. The tests read it as an
    // absolute number, which relies on the fixture starting with none.
    int preDescartes() { return conta(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 9")); }
};

TEST_F(ProdutividadeJanela, MelhoresMatrizes) {
    TfmrRelManejo& f = prepara(0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("102"))) << t.toStdString();
    // No transaction may stay open after the list of the best, either.
    EXPECT_FALSE(f.Base().Conexao().InTransaction());
}

TEST_F(ProdutividadeJanela, SemNumeroDeMatrizesNaoImprime) {
    TfmrRelManejo& f = prepara(0);
    f.nuMatrizes->setText(QStringLiteral("0"));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O número de matrizes deve ser maior que zero.")});
}

TEST_F(ProdutividadeJanela, PioresSemMarcaDesfazSemPerguntar) {
    TfmrRelManejo& f = prepara(1);
    bool emTransacao = false;
    // Sampled during the preview because the transaction is closed again by the time visualiza
    // returns.
    aoVisualizar = [&] { emTransacao = f.Base().Conexao().InTransaction(); };
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    EXPECT_TRUE(emTransacao) << "the preview runs inside the pre-cull transaction";
    EXPECT_FALSE(f.Base().Conexao().InTransaction());
    // Nothing was marked, so AlterouPreDescarte was not set and the transaction is ended without
    // the confirmation question.
    EXPECT_TRUE(mensagens.isEmpty()) << msgs();
    EXPECT_EQ(preDescartes(), 0);
}

struct TCasoPreDescarte {
    const char* nome;
    // What the message box returns to the window: 6 for the case named Sim, 7 for the one named
    // Nao.
    int resposta;
    int ocorrencias;
};
// The parameter comes through WithParamInterface because the window fixture is already a
// GoogleTest fixture; TestWithParam would bring in the Test base a second time.
class PreDescartePioresCaso : public ProdutividadeJanela, public ::testing::WithParamInterface<TCasoPreDescarte> {};

TEST_P(PreDescartePioresCaso, MarcaNaTransacaoConfirmadaOuDesfeita) {
    const TCasoPreDescarte& c = GetParam();
    // Replaces the usual answer with one that still records the text, so the question can be
    // compared, and then returns the choice of the case.
    DefineRespostaMensagens([this, &c](TvdMsgType, const QString& t) {
        mensagens << t;
        return c.resposta;
    });
    TfmrRelManejo& f = prepara(1);
    // what the mark column's click does: the mark written inside the open transaction
    aoVisualizar = [&] {
        // The query has to use the window's own connection: the mark then belongs to the open
        // transaction, and answering no can undo it.
        TvdQuery q(&f.Base().Conexao());
        TmrSQLPreDescarte::MarcaPreDescarte(q, QString::number(r.M2));
        // This flag makes the window ask at the end. The test above, which leaves it alone, gets
        // no question.
        f.AlterouPreDescarte = true;
    };
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Você deseja confirmar as operações de inclusão/exclusão de pré-descarte?")});
    EXPECT_FALSE(f.Base().Conexao().InTransaction());
    // One occurrence survives a yes; after a no the rollback leaves none.
    EXPECT_EQ(preDescartes(), c.ocorrencias);
}

INSTANTIATE_TEST_SUITE_P(LancadoresPrevisoes, PreDescartePioresCaso,
                         ::testing::Values(TCasoPreDescarte{"Sim", 6, 1}, TCasoPreDescarte{"Nao", 7, 0}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ProdutividadeJanela, ErroAoImprimirPioresDesfazAMarca) {
    TfmrRelManejo& f = prepara(1);
    aoVisualizar = [&] {
        TvdQuery q(&f.Base().Conexao());
        TmrSQLPreDescarte::MarcaPreDescarte(q, QString::number(r.M2));
        f.AlterouPreDescarte = true;
        // Thrown after the mark is written and flagged, the worst moment: there is a change to
        // lose and the question would otherwise be due.
        throw EvdErro(QStringLiteral("falha forçada na impressão"));
    };
    // The text is not checked, since previa counts the preview before the exception is thrown.
    // What matters is the state left behind.
    visualiza(f);
    EXPECT_FALSE(f.Base().Conexao().InTransaction());
    EXPECT_EQ(preDescartes(), 0);
    // After an error the mark is dropped without asking. Only the absence of this question is
    // required, so a message about the error itself is allowed.
    EXPECT_FALSE(mensagens.contains(QStringLiteral("Você deseja confirmar as operações de inclusão/exclusão de pré-descarte?")));
}

}  // namespace

// ---------------------------------------------------------------- covering map and covered sows

class CoberturasJanela : public LancadoresPrevisoesJanela {
protected:
    void SetUp() override {
        LancadoresPrevisoesJanela::SetUp();
        // the production calendar as the program's start keeps it
        AtualizaTabelaDatas(r.Conexao(), QDate(2025, 1, 1), {});
        ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("1"));  // weeks from Sunday
    }
    // February 2024: M1 covered on Tuesday 20/02 (week of Sunday 18/02), M2 on Sunday 25/02.
    TfmrRelManejo& escolheMapa(int item) {
        TfmrRelManejo& f = escolhe(item, &TfmrRelManejo::btReproducao);
        f.edInicioMapaCob->SetData(QDate(2024, 2, 1));
        f.edFimMapaCob->SetData(QDate(2024, 2, 29));
        // Index 0 is Sunday, the same first day as the farm's, so the calendar needs no rebuilding
        // unless a test picks another day.
        f.cbDiaSemana1->setCurrentIndex(0);
        return f;
    }
    // Week number that the day table gives to a date at the moment of the call, or empty if the
    // date is not in it. The answer changes when a report refills the table, which the test of the
    // chosen weekday makes use of.
    QString semanaDatas(const QDate& dia) {
        TvdQuery q(&r.Conexao());
        q.SQL() = QStringList{QStringLiteral("SELECT Semana FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" WHERE Data = '") +
                              dia.toString(Qt::ISODate) + QLatin1Char('\'')};
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
};

TEST_F(CoberturasJanela, MapaDeCoberturasPorSemana) {
    TfmrRelManejo& f = escolheMapa(14);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Mapa de Coberturas")));
    // Taken from the farm's goals and rounded to a whole number as the map prints it, so the test
    // does not depend on the goal's value.
    const QString meta = QString::number(qRound(ContextoGranja.Meta(QStringLiteral("nuCoberturaSemana_R"))));
    // one covering in each of the two weeks, against the farm's weekly goal
    EXPECT_TRUE(temLinha(t, {"20/02/2024", "1", meta})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"25/02/2024", "1", meta})) << t.toStdString();
    // the period aligned on the weeks
    EXPECT_EQ(f.InicioMapaCoberturas, QDate(2024, 1, 28));
    // 01/02/2024 is a Thursday whose week opens on Sunday 28/01; 29/02 is also a Thursday and its
    // week closes on Saturday 02/03.
    EXPECT_EQ(f.FimMapaCoberturas, QDate(2024, 3, 2));
    EXPECT_EQ(f.SemanaMapaCoberturas, -999);
}

// The farrowing column prints the farm's week number of the farrowing day (not the date); the
// weeks' first day is named below; a farm without nursery phases gets their columns covered.
TEST_F(CoberturasJanela, MapaDeCoberturasMostraASemanaDoPartoECobreAsFasesQueAGranjaNaoTem) {
    // Set before the window is opened and the map is printed, so that the report already finds a
    // farm without these phases.
    ContextoGranja.flPreCreche = ContextoGranja.flCreche = QStringLiteral("N");
    TfmrRelManejo& f = escolheMapa(14);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    QStringList datasParto, semanas;
    for (const TItemPagina& it : doc.paginas.at(0).itens)
        if (it.nome == QStringLiteral("ppDbSemanaParto")) semanas << it.texto;
    // The report's query is still readable after printing. Its rows come in the printed order, so
    // position i here belongs to position i among the printed week numbers; the size check below
    // guards that pairing and also requires every row to be on the first page.
    for (f.qyGeral->First(); !f.qyGeral->Eof(); f.qyGeral->Next())
        datasParto << f.qyGeral->FindField(QStringLiteral("DataPartos")).Value().toDate().toString(Qt::ISODate);
    ASSERT_GE(datasParto.size(), 2);
    ASSERT_EQ(semanas.size(), datasParto.size()) << t.toStdString();
    for (int i = 0; i < datasParto.size(); ++i) {
        const QDate parto = QDate::fromString(datasParto.at(i), Qt::ISODate);
        EXPECT_EQ(semanas.at(i), semanaDatas(parto)) << datasParto.at(i).toStdString();
        EXPECT_NE(semanas.at(i), QStringLiteral("0"));
        EXPECT_FALSE(semanas.at(i).contains(QLatin1Char('/'))) << "a week number, not the farrowing date";
    }
    EXPECT_TRUE(temLinha(t, {"Sem. parição"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Semana do ano:", "Domingo"})) << t.toStdString();
    // the white boxes over the nursery columns, none over the finishing ones
    QStringList capas;
    // The prefix matches both the boxes over the headings (shFase4) and those over the detail rows
    // (shFaseDet4), so both must be white.
    for (const TItemPagina& it : doc.paginas.at(0).itens)
        if (it.nome.startsWith(QStringLiteral("shFase"))) {
            capas << it.nome;
            EXPECT_EQ(it.preenchimento, QColor(Qt::white));
        }
    EXPECT_TRUE(capas.contains(QStringLiteral("shFase4")));
    EXPECT_TRUE(capas.contains(QStringLiteral("shFaseDet4")));
    EXPECT_FALSE(capas.contains(QStringLiteral("shFase6")));
    EXPECT_FALSE(capas.contains(QStringLiteral("shFaseDet6")));
    // what the boxes cover stays out of the spreadsheet and RTF exports
    QStringList exportados;
    // Gathers the text of each cell that the export would write, to compare with what the boxes
    // hide on paper.
    for (const auto& linha : MontaTabelaExportada(doc).linhas)
        for (const TCelulaExportada& c : linha) exportados << c.item->texto;
    for (const char* coberto : {"Saída creche", "Creche"}) EXPECT_FALSE(exportados.contains(QString::fromUtf8(coberto))) << coberto;
    for (const char* visivel : {"Seleção leitoas", "Saída term.", "Terminados", "Sem. parição"})
        EXPECT_TRUE(exportados.contains(QString::fromUtf8(visivel))) << visivel;
}

// A farm in batches of 21 days: the map starts grouped by batch, with the batch captions and no
// weekday, and numbers the farrowing by its batch, whatever the day table holds: the batches as
// the program's start prepares them, nothing at all, or the weeks without the batches.
class MapaBandasCaso : public CoberturasJanela, public ::testing::WithParamInterface<const char*> {};

TEST_P(MapaBandasCaso, MapaDeCoberturasDeGranjaComBandas) {
    ContextoGranja.nuDiasBanda = QStringLiteral("21");
    // Batches of 21 days counted from 07/01/2024 start on 28/01, 18/02 and 10/03. This gives the
    // bounds checked at the end: 01/02 falls in the first of these and 29/02 in the second, which
    // ends on 09/03.
    ContextoGranja.daBaseBanda = QDate(2024, 1, 7);
    const QString datas = QString::fromLatin1(GetParam());
    // Leaves the day table empty. The case "vazia" goes on with it like this, while the other two
    // fill it below.
    RecriaTabelaTemp(QStringLiteral("Datas"));
    TvdQuery q(&r.Conexao());
    if (datas == QLatin1String("bandas")) {
        mrSQLFirebird.PreparaDatas(q, QDate(2023, 12, 1), QDate(2024, 12, 31));
    } else if (datas == QLatin1String("semanas")) {
        mrSQLFirebird.PreencheDatasSemanas(q, QStringLiteral("1"));
        // Clears the batch columns after the weeks are filled, so that a table with rows but
        // without batches is tested, not just an empty one.
        r.Executa(QStringLiteral("UPDATE ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                  QStringLiteral(" SET idGrupo = NULL, nuGrupo = NULL, AnoGrupo = NULL, DataInicioGrupo = NULL"));
    }
    TfmrRelManejo& f = escolheMapa(14);
    // Nothing was clicked: grouping by batch has to be the starting choice on a farm with batches.
    // The checks on captions below depend on it.
    ASSERT_EQ(controle<TvdRadioGroup>(f, "rgAgrupamentoMapaCob")->ItemIndex(), 2);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(temLinha(t, {"Banda", "Cob. em", "Cobertas"})) << t.toStdString();
    EXPECT_FALSE(temLinha(t, {"Semana", "Cob. em"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Banda de parição:"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Banda do ano:"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Domingo"))) << t.toStdString();
    QStringList numeros;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& it : p.itens)
            if (it.nome == QStringLiteral("ppDbSemanaParto")) numeros << it.texto;
    // Without at least one number the loop below would pass with nothing checked.
    ASSERT_FALSE(numeros.isEmpty());
    for (const QString& n : numeros) EXPECT_GT(n.toInt(), 0) << n.toStdString();
    // the batch of 21 days that holds 01/02/2024 starts on 28/01, the last one ends on 09/03
    EXPECT_EQ(f.InicioMapaCoberturas, QDate(2024, 1, 28));
    EXPECT_EQ(f.FimMapaCoberturas, QDate(2024, 3, 9));
}

INSTANTIATE_TEST_SUITE_P(Datas, MapaBandasCaso, ::testing::Values("bandas", "vazia", "semanas"));

TEST_F(CoberturasJanela, MatrizesCobertasPorSemana) {
    TfmrRelManejo& f = escolheMapa(12);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Matrizes Cobertas")));
    EXPECT_TRUE(temLinha(t, {"101", "20/02/2024"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"102", "25/02/2024"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("10/07/2024"))) << "outside the period";
}

TEST_F(CoberturasJanela, MatrizesCobertasPorGrupoDeCobertura) {
    r.Executa(QStringLiteral("INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (901, 'GRUPO FEV', 1)"));
    // Both February coverings join the group, so one group heading has to carry the two sows even
    // though they were covered in different weeks.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET cdGrupoCobertura = 901 WHERE cdCobertura IN (%1, %2)").arg(r.CobM1C1).arg(r.CobM2C1));
    TfmrRelManejo& f = escolheMapa(12);
    clica(controle<TvdRadioGroup>(f, "rgAgrupamentoMapaCob"), 1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << msgs();
    EXPECT_TRUE(t.contains(QStringLiteral("Matrizes Cobertas - Por Grupo de Cobertura"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Grupo:", "GRUPO FEV"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"101", "20/02/2024"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"102", "25/02/2024"})) << t.toStdString();
}

TEST_F(CoberturasJanela, DiaDaSemanaEscolhidoRefazATabelaEDepoisVolta) {
    TfmrRelManejo& f = escolheMapa(12);
    f.cbDiaSemana1->setCurrentIndex(1);  // weeks from Monday for this report
    QString domingo, segunda;
    // The weeks are read while the report is being printed, because the table is put back to the
    // farm's weeks before visualiza returns.
    aoVisualizar = [&] {
        domingo = semanaDatas(QDate(2024, 2, 25));
        segunda = semanaDatas(QDate(2024, 2, 19));
    };
    ASSERT_FALSE(visualiza(f).isEmpty()) << msgs();
    // Sunday 25/02 closes the Monday week of 19/02 and opens the farm's Sunday week of 25/02
    EXPECT_FALSE(domingo.isEmpty());
    // The check above on an empty value matters here: two dates missing from the table would also
    // compare equal.
    EXPECT_EQ(domingo, segunda) << "weeks from Monday while printing";
    EXPECT_NE(semanaDatas(QDate(2024, 2, 25)), semanaDatas(QDate(2024, 2, 19))) << "the farm's weeks back after printing";
}

TEST_F(CoberturasJanela, PeriodoAcimaDeUmAnoRecusado) {
    TfmrRelManejo& f = escolheMapa(14);
    // Only the start moves; with the end still on 29/02/2024 the period is almost 14 months long.
    f.edInicioMapaCob->SetData(QDate(2023, 1, 1));
    EXPECT_TRUE(visualiza(f).isEmpty());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QStringLiteral("O intervalo de datas adequado para a visualização desse relatório é de, no máximo, 1 ano."));
}
