// The finance screen: its rules without a window (row colour, the period the list gets, the
// saved filter made on the first opening, read and cleared), then the screen opened from the
// main window's menu of the started program, on entries around today.
#include "TelaFinanceiroTeste.h"

#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/TelaFinanceiro.h"
#include "finance/TfmrFiltroRelMovFinanceira.h"
#include "finance/TfmrFinanceiro.h"
#include "reportengine/Documento.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/reports/ItensNota.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

using namespace TesteFinanceiro;

// ---- row colour ----------------------------------------------------------------------------------

struct TCasoCor {
    // Becomes the suffix of the test's name through the generator at the end of the list, so it
    // must be unique and made of letters, digits or underscores.
    const char* nome;
    const char* situacao;
    int dias;  // due date relative to today
    TCorLinhaFinanceiro cor;
};

class CorLinhaFinanceiroTeste : public ::testing::TestWithParam<TCasoCor> {};

// Today is a fixed date handed to the function, so the result does not depend on the clock of the
// machine.
TEST_P(CorLinhaFinanceiroTeste, SegueALegenda) {
    const QDate hoje(2026, 12, 15);
    EXPECT_EQ(CorLinhaFinanceiro(QString::fromLatin1(GetParam().situacao), hoje.addDays(GetParam().dias), hoje), GetParam().cor);
}

// The limit is strict: an open entry due on 14/12 is late on 15/12, one due on 15/12 itself is
// not. A settled entry stays normal on either side of today, at -30 as well as at +3.
INSTANTIATE_TEST_SUITE_P(Casos, CorLinhaFinanceiroTeste,
                         ::testing::Values(TCasoCor{"AbertaOntemVermelha", "A", -1, TCorLinhaFinanceiro::Atrasada},
                                           TCasoCor{"AbertaHojeAzul", "A", 0, TCorLinhaFinanceiro::EmAberto},
                                           TCasoCor{"AbertaFuturaAzul", "A", 5, TCorLinhaFinanceiro::EmAberto},
                                           TCasoCor{"QuitadaAntigaPreta", "F", -30, TCorLinhaFinanceiro::Normal},
                                           TCasoCor{"QuitadaFuturaPreta", "F", 3, TCorLinhaFinanceiro::Normal}),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- the period the list gets ----------------------------------------------------------------------

struct TCasoPeriodo {
    const char* nome;
    // When true the window below is taken as it stands and diasFiltro is ignored: the last case
    // has 7 days and a window from 0 to 10, and expects 0 to 10.
    bool temFiltro;
    // Used when there is no saved window. A positive count goes back from today, kDiasFuturas
    // starts tomorrow with no end, and 0 leaves both ends open.
    int diasFiltro;
    int janelaInicio, janelaFim;  // relative to today; 999: open
    int inicio, fim;              // expected; 999: open
};

class PeriodoEfetivoTeste : public ::testing::TestWithParam<TCasoPeriodo> {};

TEST_P(PeriodoEfetivoTeste, DaJanelaDosDiasOuDasFuturas) {
    const QDate hoje(2026, 12, 15);
    // Turns the table's offsets into dates, with 999 as an invalid QDate. Inputs and expected
    // values pass through it alike, and two invalid dates compare equal, so an open end can be
    // checked like any other.
    const auto data = [&](int d) { return d == 999 ? QDate() : hoje.addDays(d); };
    const TCasoPeriodo& c = GetParam();
    QDate inicio, fim;
    PeriodoEfetivoFinanceiro(c.temFiltro, c.diasFiltro, data(c.janelaInicio), data(c.janelaFim), hoje, inicio, fim);
    EXPECT_EQ(inicio, data(c.inicio));
    EXPECT_EQ(fim, data(c.fim));
}

// With today at 15/12/2026, "SeteDias" gives 08/12 to 15/12, "Futuras" gives 16/12 onwards, and
// the saved window from 0 to 10 gives 15/12 to 25/12, so the end is not cut at today.
INSTANTIATE_TEST_SUITE_P(Casos, PeriodoEfetivoTeste,
                         ::testing::Values(TCasoPeriodo{"SeteDias", false, 7, 999, 999, -7, 0},
                                           TCasoPeriodo{"Futuras", false, kDiasFuturas, 999, 999, 1, 999},
                                           TCasoPeriodo{"Todos", false, 0, 999, 999, 999, 999},
                                           TCasoPeriodo{"JanelaDoFiltro", true, 0, -30, 0, -30, 0},
                                           TCasoPeriodo{"JanelaVaiAlemDoDiaDeHoje", true, 7, 0, 10, 0, 10}),
                         [](const auto& i) { return std::string(i.param.nome); });

// An invalid date means an open end, so the sentence changes with which ends are present and is
// empty when neither is. An empty situation likewise gives an empty text.
TEST(TextosTelaFinanceiro, SituacaoEPeriodo) {
    EXPECT_EQ(TextoSituacaoFinanceiro("A", "S"), "Contas em aberto, atrasadas");
    EXPECT_EQ(TextoSituacaoFinanceiro("A", "N"), "Contas em aberto, não atrasadas");
    EXPECT_EQ(TextoSituacaoFinanceiro("F", ""), "Contas quitadas");
    EXPECT_EQ(TextoSituacaoFinanceiro("", ""), "");
    const QDate a(2026, 12, 1), b(2026, 12, 15);
    EXPECT_EQ(TextoPeriodoLancamentos(a, b), "Lançamentos entre 01/12/2026 e 15/12/2026");
    EXPECT_EQ(TextoPeriodoLancamentos(a, {}), "Lançamentos a partir de 01/12/2026");
    EXPECT_EQ(TextoPeriodoLancamentos({}, b), "Lançamentos até 15/12/2026");
    EXPECT_EQ(TextoPeriodoLancamentos({}, {}), "");
    QString s, a2;
    SituacaoDaOpcao(0, s, a2);
    EXPECT_EQ(s + "/" + a2, "A/S");
    // The same two strings are reused without being cleared, so option 2 must itself erase the "S"
    // left by option 0, and option 3 must empty both.
    SituacaoDaOpcao(2, s, a2);
    EXPECT_EQ(s + "/" + a2, "F/");
    SituacaoDaOpcao(3, s, a2);
    EXPECT_EQ(s + "/" + a2, "/");
}

// ---- the saved filter --------------------------------------------------------------------------------

class FiltroTelaFinanceiro : public Base {
protected:
    // Makes sure the user's row exists, then reads the state through the same query, which the
    // first call leaves on that row. It may therefore insert, so counts taken before and after it
    // can differ. Today is fixed at 15/12/2026.
    TEstadoFiltroFinanceiro le(const QString& usuario) {
        TvdQuery q(&conexao());
        GaranteFiltroFinanceiro(q, QStringLiteral("1"), usuario);
        return EstadoDaLinhaFiltro(q, QDate(2026, 12, 15));
    }
};

// User 7 has no row yet. The first read must create exactly one, keyed by user and company, with
// both dates invalid; the second must find it and create no other.
TEST_F(FiltroTelaFinanceiro, UsuarioSemFiltroGanhaUmaLinhaNovaSemPeriodo) {
    // The fixture wrote its row with a key of its own; the generator is put past it, as in a farm's database.
    conexao().ExecutaComando("ALTER SEQUENCE SEQ_EVDFILTROMOVFINANCEIRA RESTART WITH 1");
    const qint64 antes = inteiro("SELECT COUNT(*) FROM evdFiltroMovFinanceira");
    const TEstadoFiltroFinanceiro e = le(QStringLiteral("7"));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdFiltroMovFinanceira"), antes + 1);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdFiltroMovFinanceira WHERE cdUsuario = 7 AND cdEmpresa = 1"), 1);
    EXPECT_FALSE(e.inicio.isValid());
    EXPECT_FALSE(e.fim.isValid());
    le(QStringLiteral("7"));  // the second opening reads the same row
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM evdFiltroMovFinanceira"), antes + 1);
}

// The saved row can describe its period in three ways: days ahead, days back or fixed dates. Each
// step clears the columns of the one before, so a single way is in force at a time.
TEST_F(FiltroTelaFinanceiro, DiasAntesEDepoisContamDeHoje) {
    conexao().ExecutaComando("UPDATE evdFiltroMovFinanceira SET DiasDepois = 10 WHERE cdUsuario = 0");
    // DiasDepois = 10 counts forward with today included as the start: 15/12/2026 to 25/12/2026.
    TEstadoFiltroFinanceiro e = le(QStringLiteral("0"));
    EXPECT_EQ(e.inicio, QDate(2026, 12, 15));
    EXPECT_EQ(e.fim, QDate(2026, 12, 25));
    conexao().ExecutaComando("UPDATE evdFiltroMovFinanceira SET DiasDepois = NULL, dias = 30, flSituacao = 'A', flAtrasado = 'S', "
                             "cdConta = 21, flIncluiNota = 'S' WHERE cdUsuario = 0");
    // dias = 30 counts back and ends today: 15/11/2026 to 15/12/2026. The situation, the account
    // and the note flag come from the same row.
    e = le(QStringLiteral("0"));
    EXPECT_EQ(e.inicio, QDate(2026, 11, 15));
    EXPECT_EQ(e.fim, QDate(2026, 12, 15));
    EXPECT_EQ(e.flSituacao + e.flAtrasado, "AS");
    EXPECT_EQ(e.cdConta, "21");
    EXPECT_TRUE(e.incluiNota);
    conexao().ExecutaComando("UPDATE evdFiltroMovFinanceira SET dias = NULL, dtInicial = '2026-01-01', dtFinal = '2026-02-01' "
                             "WHERE cdUsuario = 0");
    // With both day counts null the stored dates are returned unchanged, and today plays no part.
    e = le(QStringLiteral("0"));
    EXPECT_EQ(e.inicio, QDate(2026, 1, 1));
    EXPECT_EQ(e.fim, QDate(2026, 2, 1));
}

// Fills the columns first, so that clearing has something to remove and an untouched row cannot
// pass for a cleared one.
TEST_F(FiltroTelaFinanceiro, LimparDeixaNuloEForaDePendenciaN) {
    conexao().ExecutaComando("UPDATE evdFiltroMovFinanceira SET dias = 30, DiasDepois = 5, dtInicial = '2026-01-01', "
                             "dtFinal = '2026-02-01', flSituacao = 'F', flAtrasado = 'N', cdConta = 21, cdNota = 40, "
                             "flForaPendenciaSemInfo = 'S' WHERE cdUsuario = 0");
    LimpaFiltroFinanceiro(conexao(), QStringLiteral("1"), QStringLiteral("0"), true);
    // COALESCE shows a null as 'N' in the first eight columns. The ninth is joined without it:
    // were it null, the whole concatenation would be null and the comparison would fail, so it
    // must hold a real 'N'.
    EXPECT_EQ(valor("SELECT COALESCE(CAST(dtInicial AS VARCHAR(10)), 'N') || COALESCE(CAST(dtFinal AS VARCHAR(10)), 'N') || "
                    "COALESCE(CAST(dias AS VARCHAR(5)), 'N') || COALESCE(flSituacao, 'N') || COALESCE(flAtrasado, 'N') || "
                    "COALESCE(CAST(DiasDepois AS VARCHAR(5)), 'N') || COALESCE(CAST(cdConta AS VARCHAR(5)), 'N') || "
                    "COALESCE(CAST(cdNota AS VARCHAR(5)), 'N') || flForaPendenciaSemInfo FROM evdFiltroMovFinanceira "
                    "WHERE cdUsuario = 0"),
              "NNNNNNNNN");
}

// ---- the screen in the started program ---------------------------------------------------------------

class TelaFinanceiroPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    // The hook set in the test refers to a list local to a callback, so it is dropped before the
    // program is taken down.
    void TearDown() override {
        DefineMostraPreviewItensNota(nullptr);
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
    // Opens the screen from its menu entry (it opens modal) and runs `usa` on it once it shows;
    // the screen is closed afterwards. False when it did not show.
    static bool abrePeloMenu(TfmrMenu& menu, const std::function<void(TfmrFinanceiro&)>& usa) {
        bool visto = false;
        // trigger() does not return while the modal screen is open. The test gets in through this
        // timer, which fires inside the screen's own event loop, and so it must be running before
        // the action is triggered.
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            // Before the screen is up there is no active modal widget, or it is of another type,
            // and the cast gives null. The tick then does nothing and the next one, 20 ms later,
            // tries again.
            auto* f = qobject_cast<TfmrFinanceiro*>(QApplication::activeModalWidget());
            if (!f || visto) return;
            visto = true;
            // Stopped, and visto set, before `usa` runs: `usa` processes events itself, and a
            // further tick would otherwise start it a second time on the same screen.
            vigia.stop();
            usa(*f);
            // Closing ends the modal loop and lets trigger() return. An ASSERT that fails inside
            // `usa` leaves only that callback, so this line is still reached; a screen that `usa`
            // has already closed is left alone.
            if (f->isVisible()) f->close();
        });
        vigia.start();
        // The entry is found by the form name it carries as a property, not by its caption. The
        // search stops at the first match, and with none the function returns false.
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrFinanceiro")) {
                a->trigger();
                break;
            }
        ProgramaTeste::Processa();
        return visto;
    }
    // The row of the list whose value (unsigned) is `valor`, -1 when none.
    static int linhaDoValor(TfmrFinanceiro& f, double valor) {
        // The 1 is added to both sides because qFuzzyCompare is unreliable near zero. A kg row has
        // a null value, read as 0: it cannot match 150 (1 against 151), but it would match a
        // search for 0.
        const int c = f.qyDados->IndiceCampo(QStringLiteral("vlMovimento"));
        for (int i = 0; i < f.qyDados->RecordCount(); ++i)
            if (qFuzzyCompare(f.qyDados->Valor(i, c).toDouble() + 1, valor + 1)) return i;
        return -1;
    }
    static QColor cor(TfmrFinanceiro& f, int linha) {
        // Starts black, the colour of a row the handler leaves alone, so a black result covers
        // both a handler that sets black and one that sets nothing.
        QColor c = Qt::black;
        f.Grade()->OnCorTexto(linha, c);
        return c;
    }
    static QStringList valores(TfmrFinanceiro& f) {
        QStringList l;
        const int c = f.qyDados->IndiceCampo(QStringLiteral("vlMovimento")), k = f.qyDados->IndiceCampo(QStringLiteral("DividaKgAux"));
        // A row without a money value is written as "kg " plus its debt, so it stays visible in
        // the list. Sorting is by text, which puts "55" after "300"; expected lists have to follow
        // that order.
        for (int i = 0; i < f.qyDados->RecordCount(); ++i)
            l << (f.qyDados->Valor(i, c).isNull() ? QStringLiteral("kg ") + f.qyDados->Valor(i, k).toString().trimmed()
                                                  : QString::number(f.qyDados->Valor(i, c).toDouble()));
        l.sort();
        return l;
    }
    void seleciona(TfmrFinanceiro& f, int linha) {
        // Moves the current cell as a user would, then lets pending events run, so that whatever
        // follows the row, such as the pay button, is up to date before the next check.
        f.gridDados->setCurrentIndex(f.gridDados->model()->index(linha, 1));
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 2\n", 2);
    }
};

// Goes through one session of the screen in order. Each stage works on the state left by the
// previous one (kind shown, period, saved filter), so moving a stage changes what the later ones
// expect.
TEST_F(TelaFinanceiroPrograma, AbrePeloMenuComCoresFiltrosGuardaEPagamento) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa(), usuario = vdAplicacao.GetUsuario();
        const QDate hoje = QDate::currentDate();
        c.ExecutaComando("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (905, 'FORNECEDOR X', '2', 'A')");
        c.ExecutaComando("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (906, 'CLIENTE Y', '2', 'A')");
        c.ExecutaComando("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (907, 'CLIENTE Z', '2', 'A')");
        // The accounts are looked up by direction in the program's own database, so the entries do
        // not depend on particular account numbers.
        const QString despesa = ValorTexto(c, "SELECT MIN(cdConta) FROM evdConta WHERE flOperacao = 'S'");
        const QString receita = ValorTexto(c, "SELECT MIN(cdConta) FROM evdConta WHERE flOperacao = 'E'");
        for (const QString& s : LancamentosAoRedorDeHoje(hoje, granja, "905", "906", despesa, receita)) c.ExecutaComando(s);
        // A sow bought on note 123 is the note's item.
        c.ExecutaComando("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, ID1, vlCompra, cdNota, flSituacao) VALUES (9701, " + granja +
                         ", 'M9701', 300, 123, 'A')");
        // The one entry of client 907, due yesterday and so inside the default seven days. It is
        // what must remain when the list is narrowed to that client further on.
        c.ExecutaComando("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, cdEntidade, vlMovimento, dtMovimento, "
                         "flSituacao, flTipoPagamento) VALUES (8108, " + granja + ", " + receita + ", 907, 55, '" +
                         hoje.addDays(-1).toString(Qt::ISODate) + "', 'A', 'P')");
        // Guards the premise of the first opening: if the user already had a row, the check for a
        // newly made one would prove nothing.
        ASSERT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM evdFiltroMovFinanceira WHERE cdUsuario = " + usuario), 0);

        // Everything up to the closing brace runs while the screen is open. A failed ASSERT in
        // here ends the callback alone, and the screen is then closed as usual.
        const bool aberta = abrePeloMenu(menu, [&](TfmrFinanceiro& tela) {
        TfmrFinanceiro* f = &tela;
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        // A user who never filtered: a new row, the last 7 days.
        EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM evdFiltroMovFinanceira WHERE cdUsuario = " + usuario + " AND cdEmpresa = " + granja), 1);
        EXPECT_EQ(f->InicioEfetivo(), hoje.addDays(-7));
        EXPECT_EQ(f->FimEfetivo(), hoje);
        EXPECT_EQ(f->Tipo(), "S");
        EXPECT_EQ(valores(*f), QStringList({"100", "150", "200"}));
        const int l150 = linhaDoValor(*f, 150), l100 = linhaDoValor(*f, 100), l200 = linhaDoValor(*f, 200);
        ASSERT_GE(l150, 0);
        ASSERT_GE(l100, 0);
        ASSERT_GE(l200, 0);
        // Same rule as the legend: 150 is open and was due yesterday, 100 is open and due today,
        // 200 is paid.
        EXPECT_EQ(cor(*f, l150), QColor(Qt::red));
        EXPECT_EQ(cor(*f, l100), QColor(Qt::blue));
        EXPECT_EQ(cor(*f, l200), QColor(Qt::black));
        EXPECT_TRUE(f->pnLegenda->isVisible());
        EXPECT_EQ(f->lbVermelho->text(), "Contas em aberto atrasadas");
        EXPECT_EQ(f->lbNotaGeral->text(), kTextoNotaGeralFinanceiro);
        EXPECT_EQ(f->Grade()->Columns()[f->ColunaEntidade()].Title, "Fornecedor *");
        // The pay button follows the row: hidden on the paid one.
        seleciona(*f, l200);
        // isVisibleTo asks about the button relative to the screen, so the answer reflects the
        // button's own hiding and not whether the screen itself is showing.
        EXPECT_FALSE(f->spPagar->isVisibleTo(f));
        seleciona(*f, l150);
        EXPECT_TRUE(f->spPagar->isVisibleTo(f));
        f->resize(1200, 700);
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 3\n", 3);
        f->grab().save(QStringLiteral("/tmp/h148_despesas.png"));

        // Receitas: the kg income with its debt in kg, the note's instalment guarded.
        f->SelecionaBotao(f->btReceitas);
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 4\n", 4);
        EXPECT_EQ(f->Tipo(), "E");
        EXPECT_EQ(f->Grade()->Columns()[f->ColunaEntidade()].Title, "Cliente *");
        // The kg income has no value to search by, so its row is found by the debt column, trimmed
        // because the text may be padded.
        const int kg = [&] {
            const int k = f->qyDados->IndiceCampo(QStringLiteral("DividaKgAux"));
            for (int i = 0; i < f->qyDados->RecordCount(); ++i)
                if (f->qyDados->Valor(i, k).toString().trimmed() == QLatin1String("200,00")) return i;
            return -1;
        }();
        EXPECT_GE(kg, 0) << valores(*f).join(' ').toStdString();
        // The income of 300 belongs to note 123. Editing and deleting it from here must both be
        // refused, each with its own message naming the note.
        const int nota = linhaDoValor(*f, 300);
        ASSERT_GE(nota, 0) << valores(*f).join(' ').toStdString();
        seleciona(*f, nota);
        // Emptied before each click, so that the comparison covers what this click said and
        // nothing from earlier steps.
        mensagens.clear();
        f->spEditar->click();
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 5\n", 5);
        EXPECT_EQ(mensagens, QStringList{"Esse registro está vinculado à nota fiscal \"123\" e não pode ser alterado.\r\rPara alterar "
                                         "os dados financeiros desse registro, vá no cadastro da nota fiscal."});
        mensagens.clear();
        f->spExcluir->click();
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 6\n", 6);
        EXPECT_EQ(mensagens, QStringList{"Esse registro está vinculado à nota fiscal \"123\" e não pode ser excluído.\r\rPara excluir "
                                         "os dados financeiros desse registro, vá no cadastro da nota fiscal."});
        // The message alone would not show that the deletion was stopped, so the row itself is
        // counted in the database.
        EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira = 8105"), 1);

        // The client column's title: the lookup narrows the list, a second click widens it again.
        bool perguntou = false;
        // Stands in for the lookup window: it records that it was asked, hands back client 907 and
        // returns true, as when a client is chosen.
        f->EscolheEntidade = [&](QString& cd) {
            perguntou = true;
            cd = QStringLiteral("907");
            return true;
        };
        const int antes = f->qyDados->RecordCount();
        f->gridDadosTitleClick(f->ColunaEntidade());
        EXPECT_TRUE(perguntou);
        EXPECT_EQ(f->EntidadeFiltro(), "907");
        EXPECT_EQ(valores(*f), QStringList{"55"});
        // Reset so that the second click can be told apart: it must drop the filter without asking
        // again and bring back as many rows as before.
        perguntou = false;
        f->gridDadosTitleClick(f->ColunaEntidade());
        EXPECT_FALSE(perguntou);
        EXPECT_TRUE(f->EntidadeFiltro().isEmpty());
        EXPECT_EQ(f->qyDados->RecordCount(), antes);
        f->gridDadosTitleClick(1);  // another title does nothing
        EXPECT_FALSE(perguntou);

        // "Futuras": from tomorrow on.
        f->btFuturas->click();
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 7\n", 7);
        // The end stays open. The kind shown is still income, so the only entry left is the 80
        // that falls after today.
        EXPECT_EQ(f->InicioEfetivo(), hoje.addDays(1));
        EXPECT_FALSE(f->FimEfetivo().isValid());
        EXPECT_EQ(valores(*f), QStringList({"80"}));

        // The listing opens for the group shown.
        TfvdFiltroRelMovFinanceira* rel = nullptr;
        bool notaClicada = false;
        // The handler already installed is kept in `anterior` and called first, since assigning a
        // new one would lose its work. `rel` stays null if the form created is of another type.
        f->spVisualizar->vdEventos.vdOnAfterCreateForm = [&, anterior = f->spVisualizar->vdEventos.vdOnAfterCreateForm](QObject* s, QWidget* w) {
            if (anterior) anterior(s, w);
            rel = qobject_cast<TfvdFiltroRelMovFinanceira*>(w);
            if (!rel) return;
            // Deferred to the event loop, as the form is still being opened when this hook runs.
            // `w` is captured by value because it is a parameter of the hook and is gone by the
            // time the timer fires; the form as context cancels the call if it is destroyed.
            QTimer::singleShot(0, w, [&, w] {
                EXPECT_TRUE(w->isWindow());  // a window of its own, above the screen
                EXPECT_EQ(rel->Operacao(), "E");  // the group shown
                // A note number of the preview opens the note's items.
                TDocumentoRelatorio doc;
                rel->MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
                rel->dtInicial->SetData(hoje.addDays(-7));
                rel->dtFinal->SetData(hoje);
                rel->Imprime(true);
                TAreaClicavel area;
                for (const TPaginaRelatorio& p : doc.paginas)
                    for (const TAreaClicavel& a : p.areas)
                        for (auto it = a.valores.begin(); it != a.valores.end(); ++it)
                            if (it.key().compare("cdNota", Qt::CaseInsensitive) == 0 && it.value().toInt() == 123) area = a;
                bool itens = false;
                QStringList textos;
                // Installed before the click, as the items are shown during it. It keeps the texts
                // of the first page, where the note number and the sow bought on it, M9701, must
                // appear.
                DefineMostraPreviewItensNota([&](TfvdFormPreview2002& p) { textos = p.Documento().Textos(0); });
                mensagens.clear();
                // Passes on the area found in the printed document, so the note number travels by
                // the same values that a click in the preview delivers.
                rel->AoClicarArea(area);
                itens = textos.contains("123") && textos.join('|').contains("M9701");
                EXPECT_TRUE(itens) << textos.join('|').toStdString() << " / " << mensagens.join('|').toStdString();
                notaClicada = true;
                // Closes the listing so that the click that opened it can return and the test go
                // on.
                w->close();
            });
        };
        f->spVisualizar->click();
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 8\n", 8);
        // By now the listing is closed, so the pointer is just tested against null and not used.
        // notaClicada shows separately that the deferred callback ran.
        ASSERT_NE(rel, nullptr);
        EXPECT_TRUE(notaClicada);

        // A saved filter of the next 10 days, then of the last 30.
        c.ExecutaComando("UPDATE evdFiltroMovFinanceira SET DiasDepois = 10 WHERE cdUsuario = " + usuario);
        // The table was changed behind the screen's back, so the saved filter is read again first
        // and the list is refreshed after, in that order, for the new period to reach the query.
        f->PeriodoPadrao();
        f->AtualizaDados();
        EXPECT_EQ(f->InicioEfetivo(), hoje);
        EXPECT_EQ(f->FimEfetivo(), hoje.addDays(10));
        c.ExecutaComando("UPDATE evdFiltroMovFinanceira SET DiasDepois = NULL, dias = 30, flSituacao = 'A' WHERE cdUsuario = " + usuario);
        f->PeriodoPadrao();
        f->AtualizaDados();
        // With DiasDepois back to null, dias = 30 rules: from thirty days ago up to today.
        EXPECT_EQ(f->InicioEfetivo(), hoje.addDays(-30));
        EXPECT_EQ(f->FimEfetivo(), hoje);
        EXPECT_TRUE(f->vdLabelFiltro->text().contains("Lançamentos entre")) << f->vdLabelFiltro->text().toStdString();

        // "Limpar filtro".
        f->btLimpar->click();
        ProgramaTeste::Processa();
        fprintf(stderr, "PASSO 9\n", 9);
        // Before the click the row held 30 and 'A'. Now the three nulls read as 'N' and the last
        // flag holds a real 'N', which makes four.
        EXPECT_EQ(ValorTexto(c, "SELECT COALESCE(CAST(dias AS VARCHAR(5)), 'N') || COALESCE(flSituacao, 'N') || "
                                "COALESCE(CAST(dtInicial AS VARCHAR(10)), 'N') || flForaPendenciaSemInfo FROM evdFiltroMovFinanceira "
                                "WHERE cdUsuario = " + usuario),
                  "NNNN");
        // The cleared row gives no period, so the screen goes back to its default of seven days.
        EXPECT_EQ(f->InicioEfetivo(), hoje.addDays(-7));
        });
        // Without this check a screen that never opened would skip all the checks above and the
        // test would still pass.
        EXPECT_TRUE(aberta) << mensagens.join(" | ").toStdString();
    });
}

}  // namespace
