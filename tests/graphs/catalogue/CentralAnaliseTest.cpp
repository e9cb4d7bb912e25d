// The analysis centre on the herd fixture: opened from Manejo › "Central de Análise" after a login
// as a farm user would, its data loading behind the progress dialog, the phase bar, the trees by
// access and integrator, the period bar and the farm category; a failing load.
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "graphs/catalogue/CatalogoGraficosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Handling one event can post others, so the queue is drained eight times rather than once. The
// fixed count also ends the wait when something keeps posting. Deferred deletions are not
// delivered here, as no event loop is running in a test; the menu test sends them itself.
void processa() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

// The page buttons of a bar as "caption=tag", the checked one marked with "*".
QStringList botoes(QWidget* barra) {
    QStringList r;
    // Only direct children are looked at, in the bar's child order, so a test can compare a whole
    // list or rely on its first entry. A disabled button is left out; a merely hidden one would
    // still be listed.
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->isEnabled())
            r << b->vdCaptionBase + '=' + QString::number(b->Tag()) + (b->isChecked() ? QStringLiteral("*") : QString());
    return r;
}

// Flattens the tree depth first into one string per item, with two spaces before an item that has
// a parent. Deeper levels get the same two spaces, so the result tells a root from the rest but
// not the depth.
QStringList arvore(QTreeWidget* t) {
    QStringList r;
    for (QTreeWidgetItemIterator it(t); *it; ++it) r << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    return r;
}

// The tests work on process-wide state: the application object, the farm context, the message
// handler and the remembered phase. SetUp copies or resets it and TearDown puts it back, so the
// tests do not depend on their order.
class CentralAnalise : public ::testing::Test {
protected:
    void SetUp() override {
        // Both copies must be taken before the first setter below, or TearDown would restore the
        // test's own values.
        salvo = vdAplicacao;
        contexto = ContextoGranja;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        // The application gets a pointer to the fixture's connection, not ownership of it.
        // TearDown therefore restores the old application object while r still exists.
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        DefineFalhaLeituraAcessos(false);
        // Messages are collected in a list that the tests inspect, and each is answered with 1.
        // The lambda captures this, so it must not outlive the fixture.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The function returns a reference to the value that outlives the window; zero makes the
        // next centre open on the first phase, whatever an earlier test chose.
        UltimaFaseEscolhida() = 0;
    }
    // The window goes first, while the connection, the farm context and the message handler it was
    // opened with are still in place.
    void TearDown() override {
        janela.reset();
        // Removes the lambda holding this before the fixture is destroyed; a later message would
        // otherwise write into a dead list.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = contexto;
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    // T must derive from TfmrGrafManejoNovo, because janela owns the window through that type. The
    // returned reference is valid until the next call of abre or TearDown, both of which delete
    // the window.
    template <typename T = TfmrGrafManejoNovo>
    T& abre() {
        // The previous window is deleted before the next is constructed, so two centres never
        // exist side by side and the new one reads the remembered phase after the old one is gone.
        janela.reset();
        // The raw pointer keeps the derived type for the return value, while janela takes
        // ownership at once.
        auto* j = new T(nullptr, &r.Conexao());
        janela.reset(j);
        j->resize(1280, 760);
        j->show();
        // The tests check the tree, the selected item and TelaCarregada right after this call, so
        // the events that follow show() must have been handled by then.
        processa();
        return *j;
    }
    // Returns the first column of the first row as an integer. It serves the COUNT queries and
    // also the single balances read from one day's row.
    int conta(const QString& sql) {
        TvdQuery q(&r.Conexao());
        q.SQL() << sql;
        q.Open();
        return int(q.Fields(0).AsInteger());
    }
    TvdAplicacao salvo;
    TGlobaisGranja contexto;
    // The order of these members matters: r is built from amb, so amb must come first, and
    // destruction runs the other way round.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    // Declared last so that it is also destroyed first, before the connection in r that the window
    // was given.
    std::unique_ptr<TfmrGrafManejoNovo> janela;
};

// With system "C" the margin is 10 whatever the two flags say. With "H" or "T" it is 100 when one
// of the two phase buttons is hidden and 0 when both are shown; for example H with N and S gives
// 100, and H with S and S gives 0.
TEST_F(CentralAnalise, MargemDaBarraDeFasesPeloSistemaDeProducao) {
    struct Caso {
        const char* sps;
        const char* preCreche;
        const char* recria;
        int margem;
    } casos[] = {{"C", "S", "S", 10}, {"C", "N", "N", 10}, {"H", "N", "S", 100}, {"T", "S", "N", 100}, {"H", "S", "S", 0}, {"T", "S", "S", 0}};
    for (const Caso& c : casos) {
        ContextoGranja.flSPS = QLatin1String(c.sps);
        ContextoGranja.flPreCreche = QLatin1String(c.preCreche);
        ContextoGranja.flRecria = QLatin1String(c.recria);
        // The window is never shown here, so what is checked must already be settled by the
        // constructor. isHidden() still works, since it reports an explicit hide and not whether
        // the widget is on the screen.
        TfmrGrafManejoNovo j(nullptr, &r.Conexao());
        EXPECT_EQ(j.MargemFases(), c.margem) << c.sps << c.preCreche << c.recria;
        EXPECT_EQ(j.btPreCreche->isHidden(), QLatin1String(c.preCreche) == QLatin1String("N"));
        EXPECT_EQ(j.btRecria->isHidden(), QLatin1String(c.recria) == QLatin1String("N"));
    }
}

// With no reproduction on the farm, the remembered phases 0 and 1 both belong to hidden buttons.
// In either case the centre has to move on to phase 2, the first one with a visible button, and to
// its first leaf, 20.
TEST_F(CentralAnalise, GranjaSemReproducaoAbreNaPrimeiraFaseVisivel) {
    ContextoGranja.flReproducao = QStringLiteral("N");
    for (int lembrada : {0, 1}) {
        // Set before abre(), because the phase is chosen while the window opens.
        UltimaFaseEscolhida() = quint8(lembrada);
        TfmrGrafManejoNovo& j = abre();
        EXPECT_TRUE(j.btPrimeiro->isHidden());
        EXPECT_TRUE(j.btReproducao->isHidden());
        EXPECT_FALSE(j.btMaternidade->isHidden());
        EXPECT_EQ(j.FaseSelecionada, 2) << lembrada;
        EXPECT_EQ(j.GrupoSelecionado(), 2);
        EXPECT_TRUE(j.TelaCarregada);
        // The phase actually opened replaces the remembered one, so the next opening starts from a
        // phase that can be seen.
        EXPECT_EQ(int(UltimaFaseEscolhida()), 2);
        EXPECT_EQ(j.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Análise de Nascimento"));
        EXPECT_EQ(j.ItemID(), 20);
    }
}

// Comparing the complete tree proves two things at once: leaves without a grant are gone, and a
// group left without leaves does not stay behind as a bare heading.
TEST_F(CentralAnalise, FolhaSemAcessoSomeEGrupoVazioCai) {
    vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrGrafManejoNovo-4-T"), QStringLiteral("fmrGrafManejoNovo-5-T"),
                                            QStringLiteral("fmrGrafManejoNovo-2-T")});
    // The list of grants and the switch that makes it count are both undone when TearDown assigns
    // the saved application object.
    vdAplicacao.SetCheckSeguranca(true);
    TfmrGrafManejoNovo& j = abre();
    EXPECT_EQ(j.GrupoSelecionado(), 0);
    EXPECT_EQ(arvore(j.TreeView1), (QStringList{QStringLiteral("Análise de Fêmea"), QStringLiteral("  Descarte"), QStringLiteral("  Reposição")}));
}

// The name of the integrator alone decides which leaves are dropped. Each phase is also checked
// for a leaf that stays, so a tree that came out empty would not pass.
TEST_F(CentralAnalise, PollentaSemOsIndicesPorFemeaAno) {
    ContextoGranja.nmIntegradora = QStringLiteral("Pollenta");
    TfmrGrafManejoNovo& j = abre();
    j.btReproducao->click();
    processa();
    EXPECT_FALSE(arvore(j.TreeView1).contains(QStringLiteral("  Partos/Fêmea/Ano")));
    EXPECT_TRUE(arvore(j.TreeView1).contains(QStringLiteral("  Taxa de Parição")));
    j.btMaternidade->click();
    processa();
    // The tree is read once after the phase change and the three checks share that copy.
    const QStringList m = arvore(j.TreeView1);
    EXPECT_FALSE(m.contains(QStringLiteral("  Desmamados/Fêmea/Ano")));
    EXPECT_FALSE(m.contains(QStringLiteral("  Kg/Desmamados/Fêmea/Ano")));
    EXPECT_TRUE(m.contains(QStringLiteral("  Peso Desmamados")));
}

// The bar is compared whole, including order and the checked button. Quarter, semester and year
// close it in every case; what varies is the part before them.
TEST_F(CentralAnalise, BarraDePeriodoPorGraficoEPorBandas) {
    const QStringList fim{QStringLiteral("Trimestre=2"), QStringLiteral("Semestre=3"), QStringLiteral("Ano=4")};
    for (bool grupos : {false, true}) {
        // The group length and its base date are set or cleared together, which gives a farm with
        // 21-day groups in one round and one without groups in the other.
        ContextoGranja.nuDiasBanda = grupos ? QStringLiteral("21") : QStringLiteral("0");
        ContextoGranja.daBaseBanda = grupos ? QDate(2024, 1, 1) : QDate();
        // The previous round ended in Maternidade, and that phase would be remembered. Without
        // this reset the second window would fail the check for phase 0 below.
        UltimaFaseEscolhida() = 0;
        TfmrGrafManejoNovo& j = abre();
        ASSERT_EQ(j.GrupoSelecionado(), 0);
        // a first visit of each graph: "Mês" without groups, "Banda" with them; 5 has neither
        for (int id : {1, 4, 5}) {
            j.SelecionaItem(id);
            processa();
            const QStringList b = botoes(j.vdPanelBarGrafPeriodo);
            // Graph 5 is tested first because its bar is the same in both rounds; the group
            // setting matters only for graphs 1 and 4.
            if (id == 5)
                EXPECT_EQ(b, QStringList{QStringLiteral("Mês=1*")} + fim) << grupos;
            else if (grupos)
                EXPECT_EQ(b, (QStringList{QStringLiteral("Semana=5"), QStringLiteral("Banda=6*"), QStringLiteral("Mês=1")} + fim)) << id;
            else
                EXPECT_EQ(b, (QStringList{QStringLiteral("Semana=5"), QStringLiteral("Mês=1*")} + fim)) << id;
        }
        // These graphs of the other phases must start with a checked "Mês" in both rounds, so
        // neither week nor group may stand in front of it. Leaf 30 presses the Maternidade button
        // again although that phase is already open.
        for (auto [botao, id] : {std::pair{j.btReproducao, 15}, std::pair{j.btMaternidade, 29}, std::pair{j.btMaternidade, 30}}) {
            botao->click();
            processa();
            j.SelecionaItem(id);
            processa();
            // Confirms that the leaf was really selected; otherwise the bar read next would belong
            // to another graph.
            ASSERT_EQ(j.ItemID(), id);
            EXPECT_EQ(botoes(j.vdPanelBarGrafPeriodo).first(), QStringLiteral("Mês=1*")) << id;
        }
    }
}

// Company "0" stands for all farms together, and only then does the grouped bar begin with
// "Granja". With company "1" the same graphs must begin with another category.
TEST_F(CentralAnalise, GranjaEhOPrimeiroBotaoComTodasAsGranjas) {
    TfmrGrafManejoNovo& j = abre();
    for (const char* empresa : {"0", "1"}) {
        // The company changes while the window is open. The phase click and the leaf selection
        // that follow must build the bar from the new value.
        ContextoGranja.cdEmpresa = QLatin1String(empresa);
        for (auto [botao, id] : {std::pair{j.btPrimeiro, 5}, std::pair{j.btReproducao, 15}}) {
            botao->click();
            processa();
            j.SelecionaItem(id);
            processa();
            const QStringList b = botoes(j.vdPanelBarGrafAgrupado);
            ASSERT_FALSE(b.isEmpty()) << id;
            // Comparing two booleans covers both directions: the button has to be there for "0"
            // and has to be missing for "1". startsWith ignores the mark of a checked button.
            EXPECT_EQ(b.first().startsWith(QStringLiteral("Granja=99")), QLatin1String(empresa) == QLatin1String("0")) << empresa << " " << id;
            EXPECT_EQ(j.cbOpcoesIndices->itemText(0), id == 5 ? QStringLiteral("Dias não produtivos") : QStringLiteral("Partos/Fêmea/Ano"));
        }
        EXPECT_TRUE(botoes(j.vdPanelBarGrafAgrupado).contains(QStringLiteral("Raça=3")));
    }
    ContextoGranja.cdEmpresa = QStringLiteral("1");
}

// A recomputation shows its dialog through the three steps; a failing step frees it, puts the
// cursor back and tells the user.
class CentralEtapas : public TfmrGrafManejoNovo {
public:
    using TfmrGrafManejoNovo::TfmrGrafManejoNovo;
    // Read at each recomputation, so a test can let the first load succeed and make a later one
    // fail on the same window.
    bool falha = false;
    // Gauge readings in the order taken: on entry, after the base class has worked, then the
    // gauge's maximum. A failing run adds only the first.
    QList<int> passos;
    QString titulo;
    // Starts as true, so the test's check for false can pass only if the override ran and found
    // the button hidden.
    bool cancelarVisivel = true;

protected:
    // Runs inside the base class's loading, while its progress dialog exists, and is the one place
    // where the test can look at that dialog.
    void RecalculaDadosCentral() override {
        // ASSERT leaves only this function, which is why it works in a void override; the lines
        // below dereference the dialog.
        ASSERT_TRUE(FormPercentual);
        titulo = FormPercentual->stTitulo->text();
        cancelarVisivel = !FormPercentual->btCancelar->isHidden();
        passos << FormPercentual->Gauge1->value();
        // Thrown before the base class does any work, so what has to be cleaned up is the dialog
        // and the cursor set up by the caller.
        if (falha) throw EvdErro(QStringLiteral("Falha ao gerar o estoque"));
        TfmrGrafManejoNovo::RecalculaDadosCentral();
        passos << FormPercentual->Gauge1->value() << FormPercentual->Gauge1->maximum();
    }
};

// The first load runs when the window opens and succeeds; the second is started by a new period on
// the same window and fails. After both, no dialog and no override cursor may be left.
TEST_F(CentralAnalise, CarregamentoEmTresEtapasEFalhaQueChegaAoUsuario) {
    CentralEtapas& j = abre<CentralEtapas>();
    EXPECT_EQ(j.titulo, QStringLiteral("CARREGANDO DADOS DA CENTRAL"));
    EXPECT_FALSE(j.cancelarVisivel);
    // One step is already counted when the override starts, and the gauge reaches 3 of 3 once the
    // base class returns.
    EXPECT_EQ(j.passos, (QList<int>{1, 3, 3}));
    EXPECT_EQ(j.FormPercentual, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    j.falha = true;
    j.AplicaPeriodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    processa();
    EXPECT_EQ(j.FormPercentual, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Exactly one message: the exception is reported once and does not escape from AplicaPeriodo
    // into the test.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Falha ao gerar o estoque"))) << mensagens[0].toStdString();
    // After a failed load the user must still be able to work in the window.
    EXPECT_TRUE(j.isEnabled());
}

// As a farm user: login, Manejo › "Central de Análise", a period, Maternidade, closed and opened again.
TEST_F(CentralAnalise, AbrePeloMenuCarregaOPeriodoELembraAFase) {
    // The form classes are registered before the menu is used, because the centre is opened
    // through its menu entry and not constructed by the test.
    RegistraFormulariosMirel();
    GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.resize(1280, 760);
    menu.show();
    processa();
    // The rest needs a logged-in menu, so a failed login ends the test and prints the messages
    // collected so far.
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();

    QAction* central = AcaoDoMenu(menu, QStringLiteral("fmrGrafManejoNovo"));
    ASSERT_NE(central, nullptr);
    // The ampersand marks the keyboard shortcut in the caption and is removed before comparing.
    EXPECT_EQ(QString(central->text()).remove(QLatin1Char('&')), QStringLiteral("Central de Análise"));
    // Drops what the login may have reported, so the later checks concern the centre alone.
    mensagens.clear();
    central->trigger();
    processa();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
    // The window belongs to the menu here, not to janela, so it is looked up among the menu's
    // children.
    auto* j = menu.findChild<TfmrGrafManejoNovo*>();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->TelaCarregada);
    EXPECT_EQ(j->GrupoSelecionado(), 0);
    EXPECT_EQ(j->ItemID(), 1);

    // the period of the fixture's events: the three work tables hold it
    j->AplicaPeriodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    processa();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // The work tables are addressed by logical names, and the names to use in SQL are asked for at
    // run time.
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas")), leitoes = RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase")),
                  coberturas = RetornaTabelaTemp(QStringLiteral("CobRelCompleto"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdEmpresa = 1 AND Data BETWEEN '2024-01-01' AND '2024-12-31' "
                                   "AND SaldoMatrizes IS NOT NULL").arg(datas)),
              366);
    // on 01/07/2024 sows 101 (farrowed 14/06) and 102 (18/06) were nursing, 103 (bought pregnant) gestating
    EXPECT_EQ(conta(QStringLiteral("SELECT SaldoLactantes FROM %1 WHERE cdEmpresa = 1 AND Data = '2024-07-01'").arg(datas)), 2);
    // The counting helper returns the balance itself here, since the query yields a single row
    // with a single number.
    EXPECT_EQ(conta(QStringLiteral("SELECT SaldoGestantes FROM %1 WHERE cdEmpresa = 1 AND Data = '2024-07-01'").arg(datas)), 1);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(leitoes)), 0);
    // Counts the rows outside the period on either side; together with the line above it shows
    // that the table is filled and filled only for 2024.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dtMovimentacao < '2024-01-01' OR dtMovimentacao > '2024-12-31'").arg(leitoes)), 0);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(coberturas)), 0);

    j->btMaternidade->click();
    processa();
    EXPECT_EQ(int(UltimaFaseEscolhida()), 2);
    EXPECT_EQ(j->ItemID(), 20);
    // Saves a picture of the window only when the environment variable names a file, so a normal
    // run writes nothing.
    if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_CENTRAL"); !arquivo.isEmpty()) j->window()->grab().save(arquivo);
    j->btFechar->click();
    // Closing leaves the window to a deferred deletion, which processEvents does not carry out
    // without a running event loop. It is sent explicitly, in several rounds because one deletion
    // can post further events.
    for (int i = 0; i < 3; ++i) {
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Must hold before the second opening; otherwise the next findChild could return the old
    // window and prove nothing about the remembered phase.
    ASSERT_EQ(menu.findChild<TfmrGrafManejoNovo*>(), nullptr);
    central->trigger();
    processa();
    j = menu.findChild<TfmrGrafManejoNovo*>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GrupoSelecionado(), 2);
    EXPECT_EQ(j->NomeFase, QStringLiteral("Maternidade"));
    j->btFechar->click();
    processa();
}

}  // namespace

namespace {

// A family hung on the centre: its set-up, period, grouped and condition builders are reached by
// phase and graph id, the growing phases by the id's last digit with the complement first, and
// G.P.D. has no grouped graph.
TEST_F(CentralAnalise, DespachoChegaAosConstrutoresDaFamilia) {
    // Each builder appends its letter and the current graph id, so one list shows which builders
    // ran, for which graph and in what order.
    QStringList chamadas;
    // The list is captured by reference and must outlive the registered builders. The letter is a
    // pointer to a string literal, which can be copied freely.
    const auto anota = [&chamadas](const char* o) {
        return [&chamadas, o](TfmrGrafManejoNovo& j) { chamadas << QString::fromLatin1(o) + QString::number(j.ItemID()); };
    };
    // Registering returns the previous builders, which are kept to be put back at the end. The
    // four slots are set-up, period graph, grouped graph and condition.
    const TConstrutoresGrafico antes1 = RegistraConstrutoresGrafico(3, 1, {[&chamadas](TfmrGrafManejoNovo& j) {
                                                                               chamadas << QStringLiteral("S") + QString::number(j.ItemID());
                                                                               j.DefineOpcoesIndices({QStringLiteral("Entradas (Quant.)")});
                                                                               j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Lote"), 4);
                                                                           },
                                                                           anota("P"), anota("G"), anota("F")});
    const TConstrutoresGrafico antes3 = RegistraConstrutoresGrafico(3, 3, {anota("S"), anota("P"), anota("G"), {}});
    // the exits stand for a graph without builders here
    const TConstrutoresGrafico antes2 = RegistraConstrutoresGrafico(3, 2, {});
    const auto complemento = DefineComplementoPeriodo(anota("C"));
    TfmrGrafManejoNovo& j = abre();
    j.btCreche->click();
    processa();
    EXPECT_EQ(j.ItemID(), 41);
    EXPECT_EQ(j.cbOpcoesIndices->itemText(0), QStringLiteral("Entradas (Quant.)"));
    // The complement comes between the set-up and the period graph. No "F" appears, because the
    // condition builder waits for a drill-down.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("S41"), QStringLiteral("C41"), QStringLiteral("P41"), QStringLiteral("G41")}));
    chamadas.clear();
    j.SelecionaItem(43);
    processa();
    // A grouped builder is registered for this graph too, yet "G43" must not appear.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("S43"), QStringLiteral("C43"), QStringLiteral("P43")}));
    chamadas.clear();
    j.btTerminacao->click();
    processa();
    // Graph 61 in another phase reaches the builders registered for 41, since both ids end in 1.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("S61"), QStringLiteral("C61"), QStringLiteral("P61"), QStringLiteral("G61")}));
    // a graph without builders: no set-up, the empty pages
    chamadas.clear();
    j.SelecionaItem(62);
    processa();
    // Not even the complement is called when a graph has no builders.
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_EQ(j.pgControlPeriodo->currentWidget(), j.tabVazioPeriodo);
    EXPECT_EQ(j.pgControlAgrupado->currentWidget(), j.tabVazioAgrupado);
    // The registry is shared by the whole process, and these builders refer to the local list, so
    // they must be replaced before the test function ends.
    RegistraConstrutoresGrafico(3, 1, antes1);
    RegistraConstrutoresGrafico(3, 3, antes3);
    RegistraConstrutoresGrafico(3, 2, antes2);
    DefineComplementoPeriodo(complemento);
}

// The performance options of the growing phases: the hospital box only for a farm with one
// hospital per phase and the postings option; the lot category only for lots that left the phase.
TEST_F(CentralAnalise, OpcoesDeDesempenhoEEstoque) {
    TfmrGrafManejoNovo& j = abre();
    // A widget without a parent starts hidden, so finding it shown later proves that the option's
    // handler did it.
    QWidget lote;
    j.BotaoLote = &lote;
    for (const char* hospital : {"V", "U"}) {
        ContextoGranja.flHospital = QLatin1String(hospital);
        j.rgOpcaoDesempenho->SetItemIndex(0);
        j.ConfiguraPainelDesempenho(true);
        EXPECT_EQ(j.pnPainelConfiguracao->height(), 59);
        EXPECT_FALSE(j.rgOpcaoDesempenho->isHidden());
        // The hospital counts only with flag "V" and option 0. The same comparison after switching
        // to option 1 and back shows that the box returns by the farm's flag and not simply by the
        // option.
        EXPECT_EQ(j.ConsideraHospital(), QLatin1String(hospital) == QLatin1String("V")) << hospital;
        j.rgOpcaoDesempenho->SetItemIndex(1);
        // The test calls the handler itself after setting the index.
        j.rgOpcaoDesempenhoClick();
        EXPECT_FALSE(j.ConsideraHospital());
        EXPECT_FALSE(lote.isHidden());
        j.rgOpcaoDesempenho->SetItemIndex(0);
        j.rgOpcaoDesempenhoClick();
        EXPECT_TRUE(lote.isHidden());
        EXPECT_EQ(j.ConsideraHospital(), QLatin1String(hospital) == QLatin1String("V")) << hospital;
    }
    j.ConfiguraPainelOpcoes();
    EXPECT_EQ(j.pnPainelConfiguracao->height(), 31);
    EXPECT_TRUE(j.rgOpcaoDesempenho->isHidden());
    EXPECT_FALSE(j.ConsideraHospital());
    // The window is deleted in TearDown, after the local widget is gone, so the pointer must be
    // cleared here.
    j.BotaoLote = nullptr;
    j.rgOpcaoEstoque->SetItemIndex(0);
    j.rgOpcaoEstoqueClick();
    // Option 0 of the stock hides the grouped panel and option 1 brings it back.
    EXPECT_TRUE(j.pnPainelGrafAgrupado->isHidden());
    j.rgOpcaoEstoque->SetItemIndex(1);
    j.rgOpcaoEstoqueClick();
    EXPECT_FALSE(j.pnPainelGrafAgrupado->isHidden());
    // the hospital term of the farm in the box's caption
    EXPECT_TRUE(j.cbHospital->text().contains(ContextoGranja.TermoHospital().toLower())) << j.cbHospital->text().toStdString();
    // The placeholder for the hospital term must have been replaced in the caption.
    EXPECT_FALSE(j.cbHospital->text().contains(QStringLiteral("%p")));
}

}  // namespace

namespace {

// A drill-down through the centre: the grouped builder lists the breeds of the farm's coverings
// (one named with an apostrophe) and a range row that cannot be read; the condition builder of the
// graph writes the shared conditions. The breed filters by its code; the unreadable range is refused.
TEST_F(CentralAnalise, FiltroDaCategoriaPelaLinhaEscolhida) {
    // The doubled apostrophe is SQL's way of writing one inside a literal; the stored name has a
    // single one.
    r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'Pietrain D''Oeste', 'A')"));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 902 WHERE Id1 = '102'"));
    const auto agrupado = [](TfmrGrafManejoNovo& j) {
        TObjetoGrafico& g = *j.GraficoAgrupado();
        g.TipoSerie = QLatin1Char('T');
        g.LimpaSeries();
        // Series and columns are cleared before they are added, so running the builder again for a
        // redraw does not duplicate them.
        g.LimpaCamposTabela();
        g.CampoCategoria = QStringLiteral("descricao");
        g.AdicionaSerieTitulo(QStringLiteral("Coberturas"), QStringLiteral("Quant"));
        g.AdicionaCampo(g.Nome, QStringLiteral("descricao"), {}, 120, 0, 0, u'N');
        g.AdicionaCampo(QStringLiteral("Coberturas"), QStringLiteral("Quant"), QStringLiteral("#0"), 70, 1, 1, u'N');
        j.qyGrafAgrupado->Close();
        // The second half of the union adds the row "Todas" with a count of 0. Rows are ordered by
        // count, so their positions are not fixed and the test finds them by text. The codes are
        // cast to text to match the '3' of the added row.
        j.qyGrafAgrupado->SQL() = QStringList{
            QStringLiteral("SELECT CAST(R.nmRaca AS VARCHAR(40)) AS descricao, CAST(R.cdRaca AS VARCHAR(10)) AS ordem, COUNT(*) AS Quant, "
                           "'x' AS nmLegenda FROM emrCobertura C JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz "
                           "JOIN emrRaca R ON R.cdRaca = M.cdRaca WHERE C.cdEmpresa = 1 GROUP BY 1, 2 "
                           "UNION ALL SELECT 'Todas', '3', 0, 'x' FROM RDB$DATABASE ORDER BY 3 DESC")};
        j.qyGrafAgrupado->Open();
        j.MostraGraficoAgrupado();
    };
    const auto filtro = [](TfmrGrafManejoNovo& j) {
        // The filter is already in the list when this builder runs; it only fills in the condition
        // of the last one.
        TFiltro& f = j.ObjetoTela()->Filtros.last();
        const CatalogoGraficosManejo::TLinhaCategoria l = CatalogoGraficosManejo::LeLinha(*j.qyGrafAgrupado, false);
        f.condicao = l.descricao.toString() == QLatin1String("Todas") ? CatalogoGraficosManejo::CondicaoFaixa(QStringLiteral("(C.ciclo)"), l.ordem, l.descricao)
                                                                       : CatalogoGraficosManejo::FiltroRaca(l);
    };
    // The period slot stays empty: this graph has only a set-up, a grouped graph and a condition.
    const TConstrutoresGrafico antes = RegistraConstrutoresGrafico(2, 21, {[](TfmrGrafManejoNovo& j) {
                                                                               j.CriaBotaoGrafico(j.vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 3);
                                                                           },
                                                                           {}, agrupado, filtro});
    TfmrGrafManejoNovo& j = abre();
    j.btMaternidade->click();
    processa();
    j.SelecionaItem(21);
    processa();
    ASSERT_TRUE(j.qyGrafAgrupado->Active());
    // -1 means not found and is rejected below, before either value is used as a row index.
    int apostrofo = -1, todas = -1;
    for (int i = 0; i < j.qyGrafAgrupado->RecordCount(); ++i) {
        const QString d = j.qyGrafAgrupado->Valor(i, 0).toString().trimmed();
        if (d == QStringLiteral("Pietrain D'Oeste")) apostrofo = i;
        if (d == QStringLiteral("Todas")) todas = i;
    }
    ASSERT_GE(apostrofo, 0);
    ASSERT_GE(todas, 0);
    ASSERT_NE(j.gridTabelaAgrupada->model(), nullptr);
    // The signal is emitted directly, so the test needs no mouse position. The refused row comes
    // first, which shows that the graph still accepts a good row afterwards.
    emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(todas, 0));
    processa();
    // A condition that cannot be built must take its filter out of the list again and leave one
    // message.
    EXPECT_TRUE(j.ObjetoTela()->Filtros.isEmpty());
    EXPECT_EQ(mensagens.size(), 1);
    emit j.gridTabelaAgrupada->doubleClicked(j.gridTabelaAgrupada->model()->index(apostrofo, 0));
    processa();
    ASSERT_EQ(j.ObjetoTela()->Filtros.size(), 1);
    // The filter uses the breed's code, so the apostrophe in the name never reaches the SQL
    // condition; the name appears only in the caption.
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].condicao, QStringLiteral("M.cdRaca = 902"));
    EXPECT_EQ(j.ObjetoTela()->Filtros[0].legenda.contains(QStringLiteral("Pietrain D'Oeste")), true) << j.ObjetoTela()->Filtros[0].legenda.toStdString();
    // the accepted filter says nothing more
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
    RegistraConstrutoresGrafico(2, 21, antes);
}

}  // namespace
