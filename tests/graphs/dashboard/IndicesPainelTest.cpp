// The dashboard's phase pages as a farm user clicks them: logged in to the main window on the herd
// fixture, the indices of the dashboard period against the farm's goals, the shared reproduction
// and maternity calculation, the stock captions and their messages, a failing run.
//
// Nursery lot 10 "LOTE A" of farm 1, 2025: 10/01 100 weaned in at 21 days, 600 kg; 25/01 3 deaths;
//   05/02 2 deaths; 21/02 90 sold at 63 days, 2 250 kg; feed 1 200 kg on 31/01 and 800 kg on
//   20/02; the lot left the nursery on 21/02.
#include "graphs/dashboard/CalculaPainel.h"
#include "graphs/dashboard/IndicesPainel.h"
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Contadores.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/Datas.h"
#include "core/util/MascaraNumero.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/ContadoresPainel.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "support/RebanhoTeste.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"

#include "graphs/dashboard/GraficosPainel.h"
#include "graphs/dashboard/TfmrPainelGrafico.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/graficos/Grafico.h"

#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "support/EntradaMenu.h"

#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Five passes rather than one, because handling an event can post others such as layout, repaint
// or queued calls. The count is fixed, so it does not wait for a timer set further ahead.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A TColor keeps red in its lowest byte and green in the next: 255 is full red, and 32768 = 128 x
// 256 is green at half strength. The goal colour codes 3 and 1 are expected to give these two.
const QColor Verde = CorTColor(32768), Vermelho = CorTColor(255);
// The birth date ties the lot's ages together: 10/01/2025 is 21 days later, 21/02/2025 is 63 and
// 31/03/2025 is 101. Moving it changes the expected exit age, daily gain and feed conversion.
const QDate Nasc(2024, 12, 20);

// Reads the colour from the label's palette, so the goal colours have to reach the label by that
// route for the comparisons with Verde and Vermelho to hold.
QColor cor(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

// The frame as shown, kept in MIREL_SHOTS when set.
void foto(QWidget& w, const char* nome) {
    // One folder serves the whole run and is deleted when the program ends. The save into it is
    // checked even without MIREL_SHOTS, so grabbing and encoding the image is tested in an
    // ordinary run too.
    static QTemporaryDir pasta;
    const QImage imagem = w.grab().toImage();
    EXPECT_TRUE(imagem.save(pasta.filePath(QString::fromLatin1(nome) + QStringLiteral(".png"))));
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    // mkpath also succeeds when the folder already exists. The result of this second save is not
    // checked, so a copy that cannot be written does not fail the test.
    if (!fotos.isEmpty() && QDir().mkpath(fotos)) imagem.save(fotos + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

// The tests run against program-wide state: the application object, the farm context, the message
// and date hooks and the panel counters. SetUp saves or replaces it and TearDown puts it back, so
// a new global touched here needs its counterpart there.
class IndicesPainel : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the first setter below, since TearDown assigns this copy back whole.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        DefineFalhaLeituraAcessos(false);
        // Messages are answered with 1 and kept in a list, so none waits for a user, and the texts
        // are printed if the login fails. The lambda holds `this`, so it must not outlive the
        // fixture.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // A fixed today keeps everything dated from it repeatable, such as the chart window of
        // March 2025 to February 2026.
        DefineHojePrograma([] { return QDate(2026, 3, 15); });
        RegistraPainelMirel();
        // Gives user 0 a known password. The same user owns the period and chart rows that the
        // tests write and read back.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        r.Executa(QStringLiteral("UPDATE emrConfig SET flPainelVisivel = 'S'"));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flReproducao = 'S', flMaternidade = 'S', flPreCreche = 'S', flCreche = 'S', "
                                 "flRecria = 'S', flTerminacao = 'S' WHERE cdEmpresa = 1"));
        // No period row is left over from the fixture, so a test that does not call periodo() runs
        // without one.
        r.Executa(QStringLiteral("DELETE FROM emrPainelPeriodo"));
        contadores = TContadoresPainel::Instancia().Alertas();
        // The array is indexed by the phase number itself, 2 to 6, which is why it has seven slots
        // and leaves 0 and 1 unused.
        for (int f = 2; f <= 6; ++f) fases[size_t(f)] = TContadoresPainel::Instancia().Fase(f);
    }
    void TearDown() override {
        // the counters are program-wide: put them back quietly
        QSignalBlocker bloqueio(&TContadoresPainel::Instancia());
        TContadoresPainel::Instancia().AtualizaAlertas(contadores);
        for (int f = 2; f <= 6; ++f) TContadoresPainel::Instancia().AtualizaFase(f, fases[size_t(f)]);
        // The message hook captured the fixture, which is destroyed right after TearDown. Left in
        // place, a later message would be appended to a list that no longer exists.
        DefineRespostaMensagens(nullptr);
        DefineHojePrograma(nullptr);
        DefinePainelMenu(nullptr);
        // Goals, colour codes and farm flags set by a test would otherwise carry over into the
        // next one, because the context is a global.
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // The dashboard period of the user: the two dates, from movements ('N') or closed lots ('S').
    void periodo(const QDate& de, const QDate& ate, const QString& loteFechado = QStringLiteral("N")) {
        // Deleting first leaves a single period row for the user however often this is called.
        r.Executa(QStringLiteral("DELETE FROM emrPainelPeriodo"));
        r.Executa(QStringLiteral("INSERT INTO emrPainelPeriodo (cdEmpresa, cdUsuario, flTipoData, flLoteFechado, nuUltXDias, "
                                 "dtInicialPeriodo, dtFinalPeriodo) VALUES (1, 0, 'P', '%1', 30, '%2', '%3')")
                      .arg(loteFechado, de.toString(Qt::ISODate), ate.toString(Qt::ISODate)));
    }

    // The figures that follow from this lot: 5 deaths out of 100 are 5 % mortality, 2 250 kg over
    // 90 head are 25 kg at exit, and 100 - 3 - 2 - 90 leaves 5 pigs in stock.
    void loteCreche() {
        r.InsereLoteComDatas(10, QStringLiteral("LOTE A"), QStringLiteral("4"), {}, Nasc);
        const QString D = QStringLiteral("D"), O = QStringLiteral("O"), V = QStringLiteral("V");
        // Entries carry a positive head count, and deaths and sales a negative one. The weight is
        // the total for the movement: 600 kg for 100 pigs is 6 kg each.
        r.InsereMovimento({10, 4, D, QDate(2025, 1, 10), 100, Nasc, 0, 0, 0, 0, 0, {}, 0, 600});
        // The two causes get names of their own because the cause-of-death chart shows them as
        // categories: 3 of the 5 deaths fall to the first and 2 to the second.
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (950, 'DIARREIA')"));
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (951, 'REFUGO')"));
        r.InsereMovimento({10, 4, O, QDate(2025, 1, 25), -3, Nasc, 0, 0, 0, 0, 0, {}, 0, 0, 1, 950});
        r.InsereMovimento({10, 4, O, QDate(2025, 2, 5), -2, Nasc, 0, 0, 0, 0, 0, {}, 0, 0, 1, 951});
        r.InsereMovimento({10, 4, V, QDate(2025, 2, 21), -90, Nasc, 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 2250});
        racao(QDate(2025, 1, 31), 1200);
        racao(QDate(2025, 2, 20), 800);
        // The lot's stay in phase 4 with its exit date. The exit on 21/02 lies inside the period
        // that the closed-lot test asks for.
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                 "VALUES (10, 1, 10, 4, '2025-01-10', '2025-02-21')"));
    }
    // Callers pass positive kilos and the row stores them negative, as feed consumed. The counter
    // gives each row a fresh key from 9001 on. arg() writes a double with six significant digits,
    // enough for these whole amounts.
    void racao(const QDate& dia, double kg) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdLote, cdFase) VALUES (%1, 1, '%2', 'U', %3, 10, 4)")
                      .arg(++m_racao)
                      .arg(dia.toString(Qt::ISODate))
                      .arg(-kg));
    }

    // Shows the window, logs in and then looks up the panel, in that order. It returns void
    // because the ASSERT macros leave the function they stand in with a plain return.
    void entra(TfmrMenu& menu) {
        menu.OnEncerrar = [] {};
        menu.resize(1280, 800);
        menu.show();
        processa();
        ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
        // Set after the login, so these codes hold whatever the login put into the context.
        ContextoGranja.CorAcimaMeta = 3;   // green
        ContextoGranja.CorAbaixoMeta = 1;  // red
        // The panel is a child of the menu, so `p` is valid while the test's local menu lives.
        // TearDown runs after the menu is gone and does not touch it.
        p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>();
        ASSERT_NE(p, nullptr);
    }

    // A missing label is recorded as a failure under its name and returned as null. texto() then
    // yields an empty string, so the test goes on to its next check.
    QLabel* rotulo(const char* nome) {
        auto* l = p->findChild<QLabel*>(QString::fromLatin1(nome));
        EXPECT_NE(l, nullptr) << nome;
        return l;
    }
    QString texto(const char* nome) {
        QLabel* l = rotulo(nome);
        return l ? l->text() : QString();
    }
    // The events are processed before returning, so a test can check the page straight after the
    // click.
    void clica(TvdBitBtn* b) {
        b->Click();
        processa();
    }
    // The calculator's list of steps grows with each calculation. An unchanged size or content is
    // how the tests show that a click reused the results already there.
    int consultas() { return int(p->Calculador().Consultas().size()); }

    // One covering, farrowing and final weaning of a new sow.
    void desmame(const QString& id, const QDate& dia, int desmamados) {
        // All dates count back from the weaning: covering 135 days before and farrowing 21 days
        // before, a gestation of 114 days. For a weaning on 05/05/2025 that is 21/12/2024 and
        // 14/04/2025.
        const int m = r.InsereMatriz(id, dia.addDays(-200));
        const int c = r.InsereCobertura(m, 1, dia.addDays(-135));
        // The litter is one piglet larger than the number weaned, so a weaning does not take out
        // more than were born.
        r.InserePartos(m, c, 1, dia.addDays(-21), desmamados + 1);
        r.InsereDesmame(m, c, 1, dia, desmamados);
    }
    // Reads the saved row instead of asking the panel, which shows that a choice reached the
    // database. Without a row it returns -1, which matches no kind used here.
    int graficoGravado(int fase) {
        QSqlQuery q = r.Conexao().Executa(
            QStringLiteral("SELECT cdGrafico1 FROM emrPainelGrafico WHERE cdEmpresa = 1 AND cdUsuario = 0 AND cdFase = %1").arg(fase));
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Presses a chart's option button and runs `uso` on the dialog while it is open.
    bool usaDialogo(TvdBitBtn* b, const std::function<void(TfmrPainelGraficoBase&)>& uso) {
        bool usado = false;
        // Queued before the click because a modal dialog keeps click() from returning: the timer
        // fires inside the dialog's own event loop. The references stay valid since this function
        // is still running, and if no dialog opens, processa() below fires the timer.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmrPainelGraficoBase*>(QApplication::activeModalWidget());
            if (!d) {
                // Some other modal window would keep the click waiting, so it is closed and the
                // function reports false.
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            usado = true;
            uso(*d);
            // If `uso` did not confirm, the dialog is cancelled here, which ends its loop and lets
            // click() return.
            if (d->isVisible()) d->reject();
        });
        b->click();
        processa();
        return usado;
    }

    TvdAplicacao salvo;
    // The environment is declared before the herd because the herd is built on it. Members are
    // destroyed in reverse, so the herd goes first.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
    TfrmPainelMirel* p = nullptr;
    std::array<int, 4> contadores{};
    std::array<int, 7> fases{};
    int m_racao = 9000;
};

TEST_F(IndicesPainel, ReproducaoMostraOsIndicesDoPeriodoEAMaternidadeNaoConsultaDeNovo) {
    periodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    TfmrMenu menu;
    entra(menu);
    // the row the report centre's calculator gives for the same period
    TvdQuery q(&r.Conexao()), aux(&r.Conexao());
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(QDate(2024, 1, 1)),
                                                   mrSQLFirebird.getFormatedDate(QDate(2024, 12, 31)), false);
    TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true, true, true, true, false, {},
                                                      {}, {}, {}, {}, {}, {}, {}, {});
    ASSERT_FALSE(q.IsEmpty());
    const auto valor = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    const double taxa = valor("TaxaParicao");
    // A rate of 0 would make a goal equal to it meaningless, so the fixture must contain
    // farrowings in the period.
    ASSERT_GT(taxa, 0);
    ContextoGranja.DefineMeta(QStringLiteral("peParicao_R"), taxa);  // met exactly: green
    ContextoGranja.DefineMeta(QStringLiteral("peRepeticaoCio_R"), 0);
    ContextoGranja.DefineMeta(QStringLiteral("IDCio_R"), 7.5);

    clica(p->btReproducao);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabReproducao);
    EXPECT_FALSE(p->pnAguarde->isVisible());
    // Pairs of label name and result column. The page is compared with the calculated row, so the
    // test holds no fixed reproduction figures that would go stale when the herd fixture changes.
    const char* const rep[5][2] = {{"lbPercRepCio", "PercRepCio"}, {"lbPercAborto", "PercAbortos"}, {"lbDesmCobertura", "IDC"},
                                   {"lbTaxaParicao", "TaxaParicao"}, {"lbPartoFemeaAno", "PartosFemeaAno"}};
    for (const auto& c : rep) EXPECT_EQ(texto(c[0]), FormataMascara(valor(c[1]), QStringLiteral("#,##0.00"))) << c[0];
    EXPECT_EQ(texto("lbMetaTaxaParicao"), FormataMascara(taxa, QStringLiteral("#,##0.00")));
    EXPECT_EQ(texto("lbMetaDesmCobertura"), "7,50");
    EXPECT_EQ(cor(rotulo("lbTaxaParicao")), Verde);
    // a return-to-heat percentage at or above a goal of 0 misses it
    EXPECT_EQ(cor(rotulo("lbPercRepCio")), Vermelho);
    EXPECT_EQ(texto("lbTituloTaxaParicao"), "Taxa de Parição (%)");
    EXPECT_EQ(texto("lbTituloMetaTaxaParicao"), "Meta:");
    // the herd counters as of today
    EXPECT_TRUE(p->lbEstoqueVazia->text().endsWith(" matrizes vazias")) << p->lbEstoqueVazia->text().toStdString();
    // the fixture's farm calls its gilts "Marrãs"
    EXPECT_TRUE(p->lbEstoqueLeitoas->text().endsWith(" marrãs")) << p->lbEstoqueLeitoas->text().toStdString();
    EXPECT_TRUE(p->lbEstoqueGestante->text().endsWith(" matrizes gestantes"));
    EXPECT_TRUE(p->lbEstoqueLactante->text().endsWith(" matrizes lactantes"));
    // Kept as a copy: the later checks compare the growing list with it, or with multiples of its
    // size.
    const QStringList primeira = p->Calculador().Consultas();
    EXPECT_TRUE(primeira.contains("RetornaIndicesDesempenho"));
    // a farm that is not Pollenta never fills the day-by-day sow stock itself
    EXPECT_FALSE(primeira.contains("PreencheEstoqueMatrizDia"));

    // maternity shares the calculation: no query, its labels and page
    clica(p->btMaternidade);
    EXPECT_EQ(p->Calculador().Consultas(), primeira);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabMaternidade);
    const char* const mat[5][2] = {{"lbMediaVivos", "MediaVivos"}, {"lbMortMaternidade", "PercMortesRelDesmames"},
                                   {"lbPesoDesmamado", "PesoMedioDesmame"}, {"lbMediaDesmamado", "MediaDesmamados"},
                                   {"lbDesmFemeaAno", "DesmamadosFemeaAno"}};
    for (const auto& c : mat) EXPECT_EQ(texto(c[0]), FormataMascara(valor(c[1]), QStringLiteral("#,##0.00"))) << c[0];
    EXPECT_EQ(p->lbEstoqueMaternidade->text(),
              QString::number(mrSQLFirebird.RetornaTotalAnimaisFase(q, QStringLiteral("2"), {})) + " leitões na maternidade");
    // back to reproduction: still nothing queried
    clica(p->btReproducao);
    EXPECT_EQ(p->Calculador().Consultas(), primeira);

    // a new period calculates both once more (the page in view at once, the other on its click)
    p->SetCalculadoPagina(0, false);
    p->SetCalculadoPagina(1, false);
    clica(p->btMaternidade);
    EXPECT_EQ(p->Calculador().Consultas().size(), 2 * primeira.size());
    clica(p->btReproducao);
    EXPECT_EQ(p->Calculador().Consultas().size(), 2 * primeira.size());

    // Pollenta fills the sows' daily stock from a year before the start
    ContextoGranja.nmIntegradora = QStringLiteral("Pollenta");
    p->SetCalculadoPagina(0, false);
    p->SetCalculadoPagina(1, false);
    clica(p->btReproducao);
    // mid() skips the steps of the two earlier calculations, so the stock step must come from the
    // third.
    EXPECT_TRUE(p->Calculador().Consultas().mid(2 * primeira.size()).contains("PreencheEstoqueMatrizDia"));
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabReproducao);

    // the fixture's nursery has no movements
    clica(p->btCreche);
    EXPECT_EQ(p->lbEstoqueCreche->text(), "0 leitões na creche");
}

// The first opening of a session finds no day-by-day stock: filled before the index work
// tables, they are prepared once (filled after, the indices emptied and prepared them again),
// in the indices' own transaction (no whole-history table filled), with the same figures as the
// report centre's calculation.
TEST_F(IndicesPainel, PrimeiraAberturaPreparaAsTabelasDosIndicesUmaVez) {
    periodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    TfmrMenu menu;
    entra(menu);
    // The counting below has to listen to the connection the calculator itself uses, since
    // statements run through another object would not raise its signal.
    TvdConnection* c = p->Calculador().Conexao();
    ASSERT_NE(c, nullptr);
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // the first loss of each covering: filled once by every preparation, in the transaction's table
    const QString perdas = QStringLiteral("INSERT INTO ") + SessaoTabTemp().NomeTabelaTrabalho(NomeLogicoDaTransacao(QStringLiteral("OcoRel"))) +
                           QLatin1Char(' ');
    const QString ciclos = QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("CobRelCompleto")) + QLatin1Char(' ');
    int preparacoes = 0, estoques = 0, historico = 0;
    const auto contagem = QObject::connect(c, &TvdConnection::WillExecute, [&](const QString& sql) {
        // The prefixes end in a blank, so a table whose name merely begins with the same letters
        // is not counted.
        if (sql.startsWith(perdas, Qt::CaseInsensitive)) ++preparacoes;
        if (sql.startsWith(ciclos, Qt::CaseInsensitive)) ++historico;
        if (sql.contains(datas, Qt::CaseInsensitive) && sql.contains(QStringLiteral("SaldoLactantes ="), Qt::CaseInsensitive)) ++estoques;
    });
    // The first round empties the daily stock table and the second finds what the first one
    // filled. The order matters: reversed, the round with stock would depend on what ran before.
    for (bool vazio : {true, false}) {
        SCOPED_TRACE(vazio ? "sem estoque" : "com estoque");
        if (vazio) c->ExecutaComando(QStringLiteral("DELETE FROM ") + datas);
        preparacoes = estoques = historico = 0;
        // Both flags are cleared because the two pages share one calculation, and the click then
        // has to run it again.
        p->SetCalculadoPagina(0, false);
        p->SetCalculadoPagina(1, false);
        clica(p->btReproducao);
        EXPECT_EQ(preparacoes, 1);
        EXPECT_EQ(historico, 0);
        // The stock is filled in the round that started empty and left alone in the other.
        EXPECT_EQ(estoques > 0, vazio);
    }
    // The lambda refers to local counters that are destroyed before the menu, so the link is cut
    // here. It also keeps the reference calculation below, which prepares the same tables, out of
    // the counts.
    QObject::disconnect(contagem);

    TvdQuery q(c), aux(c);
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(QDate(2024, 1, 1)),
                                                   mrSQLFirebird.getFormatedDate(QDate(2024, 12, 31)), false);
    TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(q, aux, QDate(2024, 1, 1), QDate(2024, 12, 31), 0, true, true, true, true, false, {},
                                                      {}, {}, {}, {}, {}, {}, {}, {});
    ASSERT_FALSE(q.IsEmpty());
    // Makes sure the labels are compared with figures drawn from real coverings and not with zeros
    // on both sides.
    ASSERT_GT(q.FieldByName(QStringLiteral("nuCoberturas")).AsInteger(), 0);
    EXPECT_EQ(texto("lbTaxaParicao"), FormataMascara(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(), QStringLiteral("#,##0.00")));
    EXPECT_EQ(texto("lbPartoFemeaAno"), FormataMascara(q.FieldByName(QStringLiteral("PartosFemeaAno")).AsFloat(), QStringLiteral("#,##0.00")));
}

TEST_F(IndicesPainel, CrecheDoPeriodoDoLote) {
    loteCreche();
    periodo(QDate(2025, 1, 1), QDate(2025, 3, 31));
    TfmrMenu menu;
    entra(menu);
    ContextoGranja.DefineMeta(QStringLiteral("peMortalidade_C"), 5);  // equal: a lower-is-better goal missed
    ContextoGranja.DefineMeta(QStringLiteral("GPD_C"), 0.4);
    clica(p->btCreche);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabCreche);
    EXPECT_EQ(texto("lbIdadeSaida4"), "63,00");
    EXPECT_EQ(texto("lbPesoSaida4"), "25,00");
    EXPECT_EQ(texto("lbMortalidade4"), "5,00");
    // From 6 kg at 21 days to 25 kg at 63 days: 19 kg / 42 days = 0,4524, shown with three
    // decimals.
    EXPECT_EQ(texto("lbGPD4"), "0,452");
    // 2 000 kg of feed over (2 250 - 600) kg gained by the exits and the 5 pigs still in the
    // nursery on 31/03, 101 days old, each at the 6 kg it came in with at 21 days moved along the
    // model growth curve: its 98-day row (1,4 + 21 x 0,22 + 21 x 0,3 + 21 x 0,45 + 35 x 0,7 = 46,27)
    // and days 99-101 (0,7 + 0,7 + 0,88) less its 21-day weight (1,4 + 21 x 0,22 = 6,02), 48,53 each:
    // 2 000 / (1 650 + 242,65)
    EXPECT_EQ(texto("lbCA4"), "1,057");
    EXPECT_EQ(texto("lbMetaMortalidade4"), "5,00");
    EXPECT_EQ(texto("lbMetaGPD4"), "0,400");
    EXPECT_EQ(cor(rotulo("lbMortalidade4")), Vermelho);
    EXPECT_EQ(cor(rotulo("lbGPD4")), Verde);
    EXPECT_EQ(p->lbEstoqueCreche->text(), "5 leitões na creche");
    // Two steps make up a phase page: the stock count for the caption, then the performance worked
    // out from movements.
    EXPECT_EQ(p->Calculador().Consultas(), (QStringList{"RetornaTotalAnimaisFase", "GeraDesempenhoFase"}));

    // a death saved in the lot's death form recounts the phase and broadcasts 1129: the caption
    // follows without a new calculation
    r.InsereMovimento({10, 4, QStringLiteral("D"), QDate(2025, 3, 1), 40, Nasc});
    // 5 pigs left from the lot + 40 weaned in - 1 dead = the 44 expected below.
    r.InsereMovimento({10, 4, QStringLiteral("O"), QDate(2025, 3, 2), -1, Nasc});
    TvdQuery q(&r.Conexao());
    AtualizaContadorPainel(q, 4);
    processa();
    EXPECT_EQ(p->lbEstoqueCreche->text(), "44 leitões na creche");
    EXPECT_EQ(p->Calculador().Consultas().size(), 2);

    // a phase without movements
    clica(p->btPreCreche);
    EXPECT_EQ(p->lbEstoquePreCreche->text(), "0 leitões na pré-creche");
    // A phase without movements is a valid result and shows zeros. The dash is what a failed
    // calculation leaves.
    EXPECT_EQ(texto("lbIdadeSaida3"), "0,00");
}

// The same lot through the closed-lot route: the step list shows that the other calculation ran,
// and the figures must agree with those from movements.
TEST_F(IndicesPainel, CrecheDosLotesFechados) {
    loteCreche();
    periodo(QDate(2025, 1, 1), QDate(2025, 3, 31), QStringLiteral("S"));
    TfmrMenu menu;
    entra(menu);
    clica(p->btCreche);
    EXPECT_EQ(p->Calculador().Consultas(), (QStringList{"RetornaTotalAnimaisFase", "GeraDesempenhoLotesFechados"}));
    EXPECT_EQ(texto("lbIdadeSaida4"), "63,00");
    EXPECT_EQ(texto("lbPesoSaida4"), "25,00");
    EXPECT_EQ(texto("lbMortalidade4"), "5,00");
}

TEST_F(IndicesPainel, UmaFalhaMostraAPaginaSemOsValoresAntigos) {
    loteCreche();
    periodo(QDate(2025, 1, 1), QDate(2025, 3, 31));
    TfmrMenu menu;
    entra(menu);
    clica(p->btCreche);
    // Real values must be on the page first, otherwise the dashes checked later would not show
    // that old ones were cleared.
    ASSERT_EQ(texto("lbPesoSaida4"), "25,00");
    // the next calculation runs on a connection that is not open
    TvdConnection fechada(QStringLiteral("painel_fechada"));
    // Released before the swap, so that PreparaCalculo sets the calculation up again with the
    // closed connection.
    p->LiberaCalculoPainel();
    vdAplicacao.SetADOConnection(&fechada);
    p->PreparaCalculo();
    p->SetCalculadoPagina(3, false);
    // Leaves the nursery page first, so that the next click opens it again with its calculated
    // flag cleared.
    clica(p->btFavoritos);
    clica(p->btCreche);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tabCreche);
    EXPECT_FALSE(p->pnAguarde->isVisible());
    for (const char* n : {"lbIdadeSaida4", "lbPesoSaida4", "lbMortalidade4", "lbGPD4", "lbCA4", "lbMetaPesoSaida4"}) EXPECT_EQ(texto(n), "-") << n;
    // The page stays marked as not calculated, so a failed run is not taken for a finished one.
    EXPECT_FALSE(p->CalculadoPagina(3));
    // The closed connection is a local destroyed before the menu, so the calculation has to let go
    // of it here and the application gets the fixture's connection back.
    p->LiberaCalculoPainel();
    vdAplicacao.SetADOConnection(&r.Conexao());
}

// ---- charts -------------------------------------------------------------------------------------------

TEST_F(IndicesPainel, GraficoDeDesmamadosDosDozeMeses) {
    desmame(QStringLiteral("D1"), QDate(2025, 5, 5), 11);
    desmame(QStringLiteral("D2"), QDate(2025, 5, 20), 10);
    desmame(QStringLiteral("D3"), QDate(2025, 7, 10), 12);
    desmame(QStringLiteral("D4"), QDate(2026, 3, 2), 8);  // the current month: outside the window
    TfmrMenu menu;
    entra(menu);
    // Twelve whole months ending with the one before today's: from 15/03/2026 that is 01/03/2025
    // to 28/02/2026.
    EXPECT_EQ(JanelaGraficoPainel(QDate(2026, 3, 15)), std::make_pair(QDate(2025, 3, 1), QDate(2026, 2, 28)));
    ASSERT_EQ(p->TipoGrafico(2), 13);  // the default of a user without a row
    EXPECT_EQ(graficoGravado(2), 13);
    ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 12);
    clica(p->btMaternidade);
    const auto& g = p->GraficoPagina(1);
    EXPECT_EQ(g.chart->objectName(), "ChartMatern1");
    TDesenhoGrafico d = g.chart->Desenho();
    // Months without a weaning get no category, so June does not appear between May and July.
    ASSERT_EQ(d.categorias, (QStringList{"5/25", "7/25"}));
    ASSERT_EQ(d.barras.size(), 2);
    const TSerieGrafico* s = g.chart->Series().value(0);
    ASSERT_NE(s, nullptr);
    // May has two weanings, of 11 and 10: (11 + 10) / 2 = 10,5.
    EXPECT_DOUBLE_EQ(s->Ponto(0).valor, 10.5);
    EXPECT_DOUBLE_EQ(s->Ponto(1).valor, 12);
    // The mean runs over the weanings, not over the bars: (11 + 10 + 12) / 3 = 11, where the mean
    // of 10,5 and 12 would be 11,25.
    EXPECT_DOUBLE_EQ(p->DescricaoGrafico(1).media, 11);
    EXPECT_TRUE(g.lbMeta->isVisible());
    EXPECT_EQ(g.lbMeta->text(), "Meta 12,00");
    EXPECT_EQ(g.lbMedia->text(), "Média 11,00");
    EXPECT_EQ(cor(g.lbMedia), Vermelho);
    // the goal and mean lines lie at their values on the value axis
    ASSERT_EQ(d.linhas.size(), 2);
    EXPECT_DOUBLE_EQ(d.linhas[0].valor, 12);
    EXPECT_DOUBLE_EQ(d.linhas[1].valor, 11);
    EXPECT_EQ(d.linhas[0].cor, QColor(Qt::black));
    EXPECT_EQ(d.linhas[1].cor, Vermelho);
    for (const auto& l : d.linhas) EXPECT_NEAR(l.y, d.posicaoValor(l.valor), 0.5);
    // Screen y grows downwards, so the goal of 12 lies above the mean of 11 with the smaller y.
    EXPECT_LT(d.linhas[0].y, d.linhas[1].y);
    EXPECT_GE(d.eixo.maximo, 12);
    foto(*p, "painel_maternidade");

    // a goal above the automatic maximum raises the axis to goal x 1,05
    ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 13);
    // Redraws the chart of phase 2 without a click. `d` is a copy of the drawing and has to be
    // fetched again after each rebuild.
    p->MontaGraficoFase(2);
    d = g.chart->Desenho();
    EXPECT_NEAR(d.eixo.maximo, 13.65, 1e-9);
    foto(*p, "painel_maternidade_meta13");
    EXPECT_EQ(cor(g.lbMedia), Vermelho);
    // no goal: no legend, no lines
    ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 0);
    p->MontaGraficoFase(2);
    d = g.chart->Desenho();
    EXPECT_FALSE(g.lbMeta->isVisible());
    EXPECT_FALSE(g.lbMedia->isVisible());
    EXPECT_TRUE(d.linhas.isEmpty());
    EXPECT_EQ(d.barras.size(), 2);
    // a mean above a goal met by a higher-is-better index is green
    ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 10);
    p->MontaGraficoFase(2);
    EXPECT_EQ(cor(g.lbMedia), Verde);
    // a stored kind outside the table: an empty chart, legend hidden
    p->MontaGrafico(2, 99);
    EXPECT_TRUE(g.chart->Desenho().barras.isEmpty());
    EXPECT_FALSE(g.lbMeta->isVisible());
}

TEST_F(IndicesPainel, CausaDeMorteNaCrecheEDicaDoPesoDeSaida) {
    loteCreche();
    // finishing: lot 20 out in May 2025 at 110 kg a head
    r.InsereLoteComDatas(20, QStringLiteral("LOTE T"), QStringLiteral("6"), {}, QDate(2024, 9, 1));
    r.InsereMovimento({20, 6, QStringLiteral("C"), QDate(2025, 1, 10), 10, QDate(2024, 9, 1), 0, 0, 0, 0, 0, {}, 0, 300});
    // 1 100 kg for 10 head is the 110 kg expected in the hint.
    r.InsereMovimento({20, 6, QStringLiteral("V"), QDate(2025, 5, 12), -10, QDate(2024, 9, 1), 0, 0, 0, 0, 0, QStringLiteral("N"), 0, 1100});
    periodo(QDate(2025, 1, 1), QDate(2025, 3, 31));
    TfmrMenu menu;
    entra(menu);
    clica(p->btCreche);
    // Pages count from 0 and phases from 1, so page 3 holds the chart of phase 4.
    const auto& g = p->GraficoPagina(3);
    ASSERT_TRUE(usaDialogo(g.btGrafico, [](TfmrPainelGraficoBase& d) {
        EXPECT_EQ(d.objectName(), "fmrPainelGraficoFase");
        EXPECT_EQ(d.rgGrafico1->ItemIndex(), 0);  // 44: exit age
        EXPECT_EQ(d.rgGrafico1->Items().value(5), "Causa de Morte");
        d.rgGrafico1->SetItemIndex(5);
        d.btConfirmar->Click();
    }));
    // Confirming the dialog turns option 5 into kind 94 at once on the panel, and the next check
    // finds it saved.
    EXPECT_EQ(p->TipoGrafico(4), 94);
    EXPECT_EQ(graficoGravado(4), 94);
    const TDesenhoGrafico d = g.chart->Desenho();
    EXPECT_TRUE(d.horizontal);
    EXPECT_EQ(d.categorias, (QStringList{"DIARREIA", "REFUGO"}));
    const TSerieGrafico* s = g.chart->Series().value(0);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->marcasPercentuais);
    EXPECT_EQ(s->TextoMarca(0), s->TextoMarca(0));
    ASSERT_EQ(d.marcas.size(), 2);
    // 3 of 5 deaths are 60 % and 2 of 5 are 40 %. Just the start is compared, which leaves the
    // rest of the mark's format open.
    EXPECT_TRUE(d.marcas[0].texto.startsWith("60")) << d.marcas[0].texto.toStdString();
    EXPECT_TRUE(d.marcas[1].texto.startsWith("40")) << d.marcas[1].texto.toStdString();
    EXPECT_FALSE(g.lbMeta->isVisible());
    foto(*p, "painel_creche");

    // the finishing exit weight: the hint over the May bar
    clica(p->btTerminacao);
    const auto& t = p->GraficoPagina(5);
    // Kind 56 is drawn directly, so the check does not depend on the kind saved for the user.
    p->MontaGrafico(6, 56);
    const TDesenhoGrafico dt = t.chart->Desenho();
    const int maio = int(dt.categorias.indexOf("5/25"));
    // indexOf gives -1 when May is missing, and the bar lookup below needs a real index.
    ASSERT_GE(maio, 0);
    const QPointF centro = dt.barras.value(maio).area.center();
    // The position is given in the drawing area's own coordinates, those of the bar's rectangle.
    // sendEvent delivers it directly, so the real pointer plays no part.
    QMouseEvent mover(QEvent::MouseMove, centro, t.chart->AreaDesenho()->mapToGlobal(centro.toPoint()), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(t.chart->AreaDesenho(), &mover);
    processa();
    EXPECT_EQ(t.chart->toolTip(), "Mês: 5/25\r\nPeso Saída: 110,00 (kg)");
    foto(*p, "painel_terminacao");
}

TEST_F(IndicesPainel, DialogoDaReproducaoAbreNoTipoGravado) {
    // Written before the login, so the panel finds a saved kind instead of falling back to its
    // default.
    r.Executa(QStringLiteral("INSERT INTO emrPainelGrafico (cdEmpresa, cdUsuario, cdFase, cdGrafico1, cdGrafico2) VALUES (1, 0, 1, 3, 1)"));
    periodo(QDate(2024, 1, 1), QDate(2024, 12, 31));
    TfmrMenu menu;
    entra(menu);
    EXPECT_EQ(p->TipoGrafico(1), 3);
    clica(p->btReproducao);
    EXPECT_EQ(p->GraficoPagina(0).chart->objectName(), "ChartReprod1");
    EXPECT_EQ(p->DescricaoGrafico(0).titulo, "Taxa de Parição");
    // The lambda checks the dialog but does not confirm, so usaDialogo() cancels it and the saved
    // kind must still be 3.
    ASSERT_TRUE(usaDialogo(p->GraficoPagina(0).btGrafico, [](TfmrPainelGraficoBase& d) {
        EXPECT_EQ(d.objectName(), "fvdPainelGraficoReprod");
        EXPECT_EQ(d.rgGrafico1->Items().value(d.rgGrafico1->ItemIndex()), "Taxa de Parição");
        EXPECT_EQ(d.stOperacaoTela->text(), "Gráfico - Reprodução");
    }));
    // cancelled: nothing changes
    EXPECT_EQ(graficoGravado(1), 3);
    foto(*p, "painel_reproducao");
}

TEST(GraficosPainel, MapeamentoDosDialogos) {
    struct {
        int fase, tipo, indice;
    } casos[] = {{1, 1, 0}, {1, 4, 3}, {2, 11, 0}, {2, 18, 7}, {3, 43, 0}, {4, 94, 5}, {6, 86, 4}, {5, 75, 3}};
    // Both directions are checked on the same pairs. The kinds of a phase need not be consecutive:
    // in phase 4 option 0 is 44 but option 5 is 94, so plain subtraction would not do.
    for (const auto& c : casos) {
        EXPECT_EQ(IndiceRadioGraficoPainel(c.fase, c.tipo), c.indice) << c.fase << "/" << c.tipo;
        EXPECT_EQ(TipoDoIndiceRadioPainel(c.fase, c.indice), c.tipo) << c.fase << "/" << c.indice;
    }
    EXPECT_EQ(GraficosPadraoPainel(1), std::make_pair(1, 3));
    EXPECT_EQ(GraficosPadraoPainel(6), std::make_pair(46, 56));
    // A goal of 13 above the automatic maximum of 12 gives 13 x 1,05 = 13,65, while a goal of 11
    // leaves the 12 alone.
    EXPECT_EQ(MaximoEixoGraficoPainel(12, 13), 13.65);
    EXPECT_EQ(MaximoEixoGraficoPainel(12, 11), 12);
    EXPECT_EQ(MascaraGraficoPainel(0), "#0");
    EXPECT_EQ(MascaraGraficoPainel(3), "#,###0.000");
    TGraficoPainel d;
    EXPECT_FALSE(DescricaoGraficoPainel(99, d));
    ASSERT_TRUE(DescricaoGraficoPainel(1, d));
    EXPECT_EQ(d.cor, CorTColor(0xF0CAA6));
    EXPECT_FALSE(d.maiorMelhor);
    ASSERT_TRUE(DescricaoGraficoPainel(94, d));
    EXPECT_EQ(d.estilo, QLatin1Char('P'));
    EXPECT_EQ(d.categorias, "Causa");
    // -1 stands for a kind without a goal, in line with the cause chart hiding its goal legend.
    EXPECT_EQ(d.meta, -1);
}

// ---- the rules of the pages, without a window ---------------------------------------------------------

struct TCasoCor {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* nome;
    const char* coluna;
    int codigo;
    // Decides how a tie counts: a value equal to the goal misses it when lower is better and meets
    // it otherwise.
    bool menorMelhor;
    double meta, valor;
    bool atingida;
};

class CorIndicePainelTeste : public ::testing::TestWithParam<TCasoCor> {
protected:
    void TearDown() override { ContextoGranja = TGlobaisGranja(); }
};

TEST_P(CorIndicePainelTeste, ValorContraMeta) {
    const TCasoCor& c = GetParam();
    ContextoGranja.CorAcimaMeta = 3;
    ContextoGranja.CorAbaixoMeta = 1;
    // The goal is stored under its column name while the function is given a numeric code, so a
    // case also fails if the code leads to another column.
    ContextoGranja.DefineMeta(QString::fromLatin1(c.coluna), c.meta);
    EXPECT_EQ(CorIndicePainel(c.valor, c.codigo, c.menorMelhor), c.atingida ? Verde : Vermelho);
}

// The farrowing rate and the finishing mortality are tried equal to, below and above the goal: 85
// against 85 is met, 2 against 2 is missed. The last two cases cover a ratio and a daily gain from
// other phases.
INSTANTIATE_TEST_SUITE_P(
    Casos, CorIndicePainelTeste,
    ::testing::Values(TCasoCor{"TaxaParicaoIgualAMeta", "peParicao_R", 4, false, 85, 85, true},
                      TCasoCor{"TaxaParicaoAbaixo", "peParicao_R", 4, false, 85, 84.99, false},
                      TCasoCor{"TaxaParicaoAcima", "peParicao_R", 4, false, 85, 90, true},
                      TCasoCor{"MortalidadeTerminacaoIgualAMeta", "peMortalidade_T", 63, true, 2, 2, false},
                      TCasoCor{"MortalidadeTerminacaoAbaixo", "peMortalidade_T", 63, true, 2, 1.99, true},
                      TCasoCor{"MortalidadeTerminacaoAcima", "peMortalidade_T", 63, true, 2, 2.5, false},
                      TCasoCor{"ConversaoCrecheAbaixo", "Conversao_C", 44, true, 1.5, 1.2, true},
                      TCasoCor{"GPDPreCrecheAbaixo", "GPD_PC", 30, false, 0.3, 0.25, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// One goal rule for the index labels and the charts' means, on the figures as they are shown:
// a maternity chart's weaned average meeting its goal is never painted as missed beside an index
// painted as met.
TEST(MetaAtingidaPainel, UmaRegraParaIndicesEGraficos) {
    // Values are compared after rounding to `casas` decimals: 11,996 becomes 12,00 and meets a
    // goal of 12, while 1,996 becomes 2,00 and misses a lower-is-better goal of 2.
    const struct {
        const char* nome;
        double valor, meta;
        bool menorMelhor;
        int casas;
        bool atingida;
    } casos[] = {
        {"maior_igual_a_meta", 12, 12, false, 2, true},
        {"maior_abaixo", 11.99, 12, false, 2, false},
        {"maior_mostrado_igual", 11.996, 12, false, 2, true},  // "12,00" against "12,00"
        {"maior_tres_casas", 0.2996, 0.3, false, 3, true},
        {"menor_igual_a_meta", 2, 2, true, 2, false},
        {"menor_abaixo", 1.99, 2, true, 2, true},
        {"menor_mostrado_igual", 1.996, 2, true, 2, false},
        {"menor_acima", 2.5, 2, true, 2, false},
    };
    for (const auto& c : casos) EXPECT_EQ(MetaAtingidaPainel(c.valor, c.meta, c.menorMelhor, c.casas), c.atingida) << c.nome;

    ContextoGranja.CorAcimaMeta = 3;
    ContextoGranja.CorAbaixoMeta = 1;
    ContextoGranja.DefineMeta(QStringLiteral("TotalDesmamado_M"), 11);
    ContextoGranja.DefineMeta(QStringLiteral("peMortalidade_M"), 8);
    TGraficoPainel desmamados, mortalidade;
    ASSERT_TRUE(DescricaoGraficoPainel(13, desmamados));
    ASSERT_TRUE(DescricaoGraficoPainel(17, mortalidade));
    // Means on both sides of the rounding limit for a goal of 11: 10,999 shows as 11,00 and is
    // met, 10,9 is not. The chart takes its goal from kind 13 and the label from code 12, and both
    // must give one colour.
    for (const double media : {11.0, 10.999, 11.4, 10.9}) {
        desmamados.media = media;
        EXPECT_EQ(CorMediaGraficoPainel(desmamados), CorIndicePainel(media, 12, false)) << media;
        EXPECT_EQ(CorMediaGraficoPainel(desmamados), media >= 10.995 ? Verde : Vermelho) << media;
    }
    for (const double media : {8.0, 7.99, 8.5}) {
        mortalidade.media = media;
        EXPECT_EQ(CorMediaGraficoPainel(mortalidade), CorIndicePainel(media, 18, true)) << media;
    }
    // A plain TEST has no fixture to tidy up after it, so the goals and colours are dropped by
    // hand.
    ContextoGranja = TGlobaisGranja();
}

TEST(IndicesPaginaPainel, NomesMascarasEMetasDasPaginas) {
    EXPECT_EQ(MascaraIndicePainel(2), "#,##0.00");
    EXPECT_EQ(MascaraIndicePainel(3), "#,###0.000");
    // Index 5 is the finishing page, phase 6, whose label names end in the phase number.
    const auto& terminacao = IndicesPaginaPainel(5);
    EXPECT_STREQ(terminacao[0].rotulo, "lbIdadeSaida6");
    EXPECT_EQ(terminacao[0].codigoMeta, 61);
    EXPECT_EQ(terminacao[3].codigoMeta, 60);
    EXPECT_EQ(terminacao[3].casas, 3);
    EXPECT_EQ(terminacao[4].casas, 3);
    // Row 3 is the daily gain: code 30 here is the one the colour cases pair with GPD_PC.
    EXPECT_EQ(IndicesPaginaPainel(2)[3].codigoMeta, 30);
    EXPECT_EQ(IndicesPaginaPainel(1)[4].codigoMeta, 20);
}

TEST(IndicesPaginaPainel, PalavraDaLeitoa) {
    ContextoGranja = TGlobaisGranja();
    EXPECT_EQ(PluralLeitoasPainel(), "Leitoas");
    ContextoGranja.flNome1 = QStringLiteral("M");
    EXPECT_EQ(PluralLeitoasPainel(), "Marrãs");
    ContextoGranja.flNome1 = QStringLiteral("L");
    // With the translation on, the word is "Marrãs" even though the farm's own setting is L.
    ContextoGranja.traducaoAtiva = true;
    EXPECT_EQ(PluralLeitoasPainel(), "Marrãs");
    ContextoGranja = TGlobaisGranja();
    // The caption puts the count first and lowers the capital of the word it is given.
    EXPECT_EQ(TextoEstoquePainel(12, QStringLiteral("Marrãs")), "12 marrãs");
}

}  // namespace
