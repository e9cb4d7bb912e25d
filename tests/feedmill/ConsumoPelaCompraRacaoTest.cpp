// The farm variant's ration purchase and sale offscreen on the feed-mill fixture, opened by their
// form names as the mill's main screen opens them: the consumption a purchase generates on a farm
// that books its feed by purchase, the buying farm's purchase and consumption a sale writes, and
// the lot row under the phase lookup.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/herd/LotesFase.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "data/herd/ConsumoPelaCompraRacao.h"
#include "events/lots/LotesFase.h"
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"
#include "feedmill/forms/TfmrfabCadVendaRacaoIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

#include <QApplication>
#include <QLabel>
#include <memory>

#include <gtest/gtest.h>

namespace {

// ---- the situation list of a phase's lots ---------------------------------------------------------

struct TCasoSituacoes {
    const char* nome;
    // limite is the first phase whose lots may also be found in a later situation; below it, a
    // phase lists only its own.
    int fase, limite;
    const char* lista;
    // Whether the resulting list is one of a phase that keeps lots.
    bool lotes;
};
// Picked up by gtest through argument-dependent lookup, so a failing case is shown by name.
void PrintTo(const TCasoSituacoes& c, std::ostream* os) { *os << c.nome; }

// Derives from the plain gtest class: both functions work on their arguments alone, so no form or
// database is set up.
class SituacoesLotesDaFase : public ::testing::TestWithParam<TCasoSituacoes> {};

TEST_P(SituacoesLotesDaFase, ListaEFaseComLotes) {
    const TCasoSituacoes& c = GetParam();
    const QString lista = ListaSituacoesLotesFase(c.fase, c.limite);
    EXPECT_EQ(lista, QString::fromUtf8(c.lista));
    // The answer is taken from the list produced above and not from the phase, so the two
    // functions have to agree on its format.
    EXPECT_EQ(ListaSituacoesTemLotes(lista), c.lotes);
}

// From the limit on, the list runs from the phase up to 8 and ends in F: phase 4 with limit 4
// gives 4 to 8. Phase 3 stays alone under limit 4 but spreads up to 8 under limit 3. Phase 7 is
// past the limit and has a longer list, yet counts as having no lots.
INSTANTIATE_TEST_SUITE_P(Casos, SituacoesLotesDaFase,
                         ::testing::Values(TCasoSituacoes{"Reprodutivo", 0, 4, "'0','F'", false},
                                           TCasoSituacoes{"Maternidade", 2, 4, "'2','F'", false},
                                           TCasoSituacoes{"PreCrecheSoElaMesma", 3, 4, "'3','F'", true},
                                           TCasoSituacoes{"CrecheEAsSeguintes", 4, 4, "'4','5','6','7','8','F'", true},
                                           TCasoSituacoes{"Terminacao", 6, 4, "'6','7','8','F'", true},
                                           TCasoSituacoes{"Desclassificados", 7, 4, "'7','8','F'", false},
                                           TCasoSituacoes{"Avaliacao", 8, 4, "'8','F'", false},
                                           TCasoSituacoes{"PreCrecheNaVendaComLimiteTres", 3, 3, "'3','4','5','6','7','8','F'", true},
                                           TCasoSituacoes{"MaternidadeNaVendaComLimiteTres", 2, 3, "'2','F'", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- the forms ----------------------------------------------------------------------------------

const QDate kDia(2025, 3, 1);
// Keys of the nursery lots L, on farm 1, and L2, on farm 2.
constexpr int kLoteL = 81, kLoteL2 = 82;

// Fixture for purchases and sales of ration R1. Both farms use it in the nursery and the finishing
// and have one nursery lot each. Farm 2 consumes by purchase from the start, while tests that
// depend on farm 1's setting choose it with `consumoPelaCompra` before opening the form. Results
// are read from efabLancamentoRacao, where cdOrigemLancamento links a generated row to the one it
// came from.
class ConsumoPelaCompraRacao : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        static const bool registrados = (RegistraFormulariosMirel(), true);
        (void)registrados;
        m_resposta = RespostaMensagens();
        // A full copy of the global configuration, taken before the two settings below are
        // changed, so that TearDown can restore it in one assignment.
        m_config = ConfiguracaoFabrica;
        // Each message is logged and answered with the value `resposta` has at that moment.
        // Failing checks print the log, which tells why a save was refused.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
        ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
        ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
        // R1 on both farms, used in the nursery and the finishing
        r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flMaternidade = 'N', flCreche = 'S', flTerminacao = 'S' WHERE cdRacao = 1"));
        // Farm 2 needs its own row for the ration, with its own phases; the sale tests take the
        // consumption phase from it.
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada, flCreche, flTerminacao) "
                                 "VALUES (1, 2, 'A', 'C', 'S', 'S')"));
        // Both lots entered on 1 February 2025, a month before kDia, so entries dated kDia are
        // accepted. The refusal test uses an earlier day.
        lote(kLoteL, QStringLiteral("L"), 1, QDate(2025, 2, 1));
        lote(kLoteL2, QStringLiteral("L2"), 2, QDate(2025, 2, 1));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoRacaoPelaCompra = 'S' WHERE cdEmpresa = 2"));
    }
    void TearDown() override {
        // Goes first, because the installed handler refers to this object.
        DefineRespostaMensagens(m_resposta);
        ConfiguracaoFabrica = m_config;
        TTesteFabricaRacao::TearDown();
    }

    // A lot of the farm standing in the nursery since `entrada`.
    void lote(int codigo, const QString& nome, int empresa, const QDate& entrada) {
        // The lot gets situation 4, and the history row below gives it an entry date in phase 4.
        // The history key repeats the lot's code, so %1 fills both columns and codes must not
        // repeat.
        r.InsereLoteComDatas(codigo, nome, QStringLiteral("4"), {}, {}, {}, empresa);
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (%1, %2, %1, 4, '%3')")
                      .arg(codigo)
                      .arg(empresa)
                      .arg(entrada.toString(Qt::ISODate)));
    }
    void consumoPelaCompra(int empresa, bool liga) {
        // Writes the farm's flag in the database. The tests call it before opening the form, so
        // the form meets the new setting while it is prepared.
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoRacaoPelaCompra = '%1' WHERE cdEmpresa = %2")
                      .arg(liga ? QLatin1Char('S') : QLatin1Char('N'))
                      .arg(empresa));
    }

    template <typename F>
    std::unique_ptr<F> abre(const char* nome, QChar modo, TvdQuery* dados = nullptr) {
        // The name given is already that of the final form, so only the T is added and no
        // replacement list is consulted.
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("T") + QLatin1String(nome), nullptr);
        auto* f = qobject_cast<F*>(w);
        EXPECT_NE(f, nullptr) << nome;
        // The wrong kind of widget has no other owner and is deleted here; the empty result is
        // caught by the test's assertion.
        if (!f) {
            delete w;
            return {};
        }
        // Turned off because the unique_ptr returned below deletes the form; the tests still use
        // it after its confirm button has been clicked.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        f->SetOperacao(modo);
        // The form keeps a bare pointer, so the query passed in has to live as long as the form
        // uses it.
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return std::unique_ptr<F>(f);
    }
    std::unique_ptr<TvdQuery> linha(const QString& chave) {
        auto d = std::make_unique<TvdQuery>(&r.Conexao());
        // The entry as it stands now. After a save the tests call this again, so that the next
        // form starts from the stored values.
        d->SQL() << QStringLiteral("SELECT * FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + chave;
        d->Open();
        return d;
    }
    // Takes the highest key that meets the filter, which is the entry just saved because new
    // entries get growing keys. MAX over no rows is null and becomes an empty string: the tests
    // read that as "nothing was saved".
    QString ultima(const QString& filtro) {
        const QVariant v = valor(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE ") + filtro);
        return v.isNull() ? QString() : v.toString();
    }
    double numero(const QString& sql) { return valor(sql).toDouble(); }
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }

    // Date, R1 and quantity of a purchase.
    void preencheCompra(TffabCadCompraRacaoConsumoAuto& f, double quantidade, const QDate& dia = kDia) {
        // The handler for the total is called by hand once quantity and unit price are both in, as
        // setting the values from code is not the same as leaving the fields. A failed product
        // search leaves only this helper.
        f.dtLancamento->SetData(dia);
        ASSERT_EQ(f.seProduto->PesquisaCodigo(QString::number(kPronta)), 0);
        f.qtProduto->SetValor(quantidade);
        f.moUnitario->SetValor(2);
        f.eventoCalculaVlTotal();
    }

    QStringList mensagens;
    int resposta = 6;

private:
    TRespostaMensagem m_resposta;
    TConfiguracaoFabrica m_config;
};

// ---- purchase -------------------------------------------------------------------------------------

TEST_F(ConsumoPelaCompraRacao, GranjaSemConsumoPelaCompraGravaSoACompra) {
    consumoPelaCompra(1, false);
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Compra de Ração"));
    EXPECT_FALSE(f->MostraConsumo());
    // Visibility is asked relative to the form, so the answer depends on the row's own state and
    // not on whether the window is on screen.
    EXPECT_FALSE(f->pnTitulo->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seFase->isVisibleTo(f.get()));
    preencheCompra(*f, 100);
    f->btConfirmar->click();
    const QString c = ultima(QStringLiteral("flTipoLancamento = 'C'"));
    ASSERT_FALSE(c.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
    // Also rules out a consumption written without its link to the purchase, which the count above
    // would miss.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'U'")), 0);
}

TEST_F(ConsumoPelaCompraRacao, CompraConsomeNaFaseENoLoteAlteraEExcluiJunto) {
    consumoPelaCompra(1, true);
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->pnTitulo->isVisibleTo(f.get()));
    EXPECT_EQ(f->pnTitulo->text(), QStringLiteral("Consumo automático pela compra"));
    // The lot row stays out of sight until a phase that keeps lots is chosen; the nursery, picked
    // below, brings it up.
    EXPECT_FALSE(f->seLote->isVisibleTo(f.get()));
    preencheCompra(*f, 100);
    // two phases: the user chooses
    EXPECT_TRUE(f->seFase->isEnabled());
    // PesquisaCodigo gives 0 when the code is found and -1 when the list does not have it.
    ASSERT_EQ(f->seFase->PesquisaCodigo(QStringLiteral("4")), 0);
    ASSERT_TRUE(f->seLote->isVisibleTo(f.get()));
    EXPECT_TRUE(f->stLote->isVisibleTo(f.get()));
    ASSERT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL)), 0) << mensagens.join(" | ").toStdString();
    f->btConfirmar->click();
    const QString c = ultima(QStringLiteral("flTipoLancamento = 'C'"));
    ASSERT_FALSE(c.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 100);
    // The tail of a query, completed with different SELECT heads below. It searches by the
    // purchase's key, so after the alteration the same text reads the consumption's new values.
    const QString consumo = QStringLiteral(" FROM efabLancamentoRacao WHERE flTipoLancamento = 'U' AND cdOrigemLancamento = ") + c;
    ASSERT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'U' AND cdOrigemLancamento = ") + c), 1)
        << mensagens.join(" | ").toStdString();
    // The purchase enters with +100 and the consumption leaves with -100, so the two cancel out in
    // the ration's stock.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao") + consumo), -100);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdFase") + consumo).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdLote") + consumo).toInt(), kLoteL);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEmpresa") + consumo).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdRacao") + consumo).toInt(), kPronta);
    EXPECT_EQ(texto(QStringLiteral("SELECT flGeradoAutomatico") + consumo), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtLancamento") + consumo).toDate(), kDia);
    f->close();

    // altered to 120: the consumption follows, phase and lot loaded as stored
    auto dados = linha(c);
    auto a = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->MostraConsumo());
    EXPECT_EQ(CodigoEscolhido(a->seFase, "cdFase"), QStringLiteral("4"));
    EXPECT_EQ(CodigoEscolhido(a->seLote, "cdLote"), QString::number(kLoteL));
    a->qtProduto->SetValor(120);
    // In the alteration the quantity changes, and this time the unit price's handler is the one
    // called before confirming.
    a->eventoCalculaVlUnitario();
    a->btConfirmar->click();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 120);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao") + consumo), -120) << mensagens.join(" | ").toStdString();
    // Still one linked row after the change from 100 to 120: the consumption was brought up to
    // date and not added a second time.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 1);
    a->close();

    dados = linha(c);
    auto e = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    e->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 0) << mensagens.join(" | ").toStdString();
    // The user excluded only the purchase; the consumption it had generated went with it.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
}

TEST_F(ConsumoPelaCompraRacao, CompraDeAntesDaConfiguracaoFicaSemConsumo) {
    consumoPelaCompra(1, false);
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    preencheCompra(*f, 100);
    f->btConfirmar->click();
    const QString c = ultima(QStringLiteral("flTipoLancamento = 'C'"));
    ASSERT_FALSE(c.isEmpty()) << mensagens.join(" | ").toStdString();
    f->close();

    // The setting is turned on only after the purchase exists, so the alteration meets an entry
    // that has no consumption.
    consumoPelaCompra(1, true);
    auto dados = linha(c);
    auto a = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    // The farm's flag alone does not bring up the consumption in an alteration; the entry must
    // have generated one. Changing the quantity to 90 therefore adds nothing.
    EXPECT_FALSE(a->MostraConsumo());
    EXPECT_FALSE(a->seFase->isVisibleTo(a.get()));
    a->qtProduto->SetValor(90);
    a->eventoCalculaVlUnitario();
    a->btConfirmar->click();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 90)
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
}

TEST_F(ConsumoPelaCompraRacao, RacaoDeUmaFaseSoPreencheEBloqueiaAFase) {
    consumoPelaCompra(1, true);
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flRecria = 'S' WHERE cdEmpresa = 1"));
    // Farm 1 and the ration are both switched to the rearing, the ration's other phases being off,
    // so the form finds a single candidate.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flCreche = 'N', flTerminacao = 'N', flRecria = 'S' WHERE cdRacao = 1 AND cdEmpresa = 1"));
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    preencheCompra(*f, 10);
    // With one candidate, phase 5, choosing the product is enough: the lookup is filled and
    // locked, unlike the two-phase ration, where it is left open.
    EXPECT_EQ(CodigoEscolhido(f->seFase, "cdFase"), QStringLiteral("5")) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(f->seFase->isEnabled());
    // the rearing keeps lots: the row is offered
    EXPECT_TRUE(f->seLote->isVisibleTo(f.get()));
}

struct TCasoSemFase {
    const char* nome;
    bool integradora;
    // A pointer to the global text, so the case table holds just its address and the text is read
    // when the test runs.
    const QString* mensagem;
};
void PrintTo(const TCasoSemFase& c, std::ostream* os) { *os << c.nome; }

class RacaoSemFase : public ConsumoPelaCompraRacao, public ::testing::WithParamInterface<TCasoSemFase> {};

TEST_P(RacaoSemFase, RecusadaComAMensagemDaGranja) {
    consumoPelaCompra(1, true);
    ContextoGranja.temConfigIntegradora = GetParam().integradora;
    // SetUp has already turned the maternity off, so without these two the ration has no phase
    // left on farm 1.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flCreche = 'N', flTerminacao = 'N' WHERE cdRacao = 1 AND cdEmpresa = 1"));
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    mensagens.clear();
    // The search itself succeeds because the ration exists. The refusal comes from the form, which
    // shows the message and empties the product again.
    ASSERT_EQ(f->seProduto->PesquisaCodigo(QString::number(kPronta)), 0);
    const QString esperada = SubstituiParametros(*GetParam().mensagem, {QStringLiteral("PRONTA"), QStringLiteral("PRONTA")});
    // Compares the whole list, so a second message would fail as well. The ration's name fills
    // both places in the text.
    EXPECT_EQ(mensagens, QStringList{esperada});
    EXPECT_TRUE(f->seProduto->text().trimmed().isEmpty());
    EXPECT_FALSE(f->seFase->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Casos, RacaoSemFase,
                         ::testing::Values(TCasoSemFase{"GranjaIndependente", false, &MsgRacaoSemFase},
                                           TCasoSemFase{"GranjaIntegrada", true, &MsgRacaoSemFaseIntegradora}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ConsumoPelaCompraRacao, DataAntesDaEntradaDoLoteNaFaseERecusadaENadaFica) {
    consumoPelaCompra(1, true);
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    // Counts all entries, so it covers the purchase and the consumption alike: the late refusal
    // must leave neither behind.
    const int antes = conta(QStringLiteral("efabLancamentoRacao"));
    // 15 January is before the lot's entry on 1 February. Phase and lot can still be chosen; the
    // date is refused on confirming.
    preencheCompra(*f, 100, QDate(2025, 1, 15));
    ASSERT_EQ(f->seFase->PesquisaCodigo(QStringLiteral("4")), 0);
    ASSERT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL)), 0);
    mensagens.clear();
    f->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao")), antes);
    ASSERT_FALSE(mensagens.isEmpty());
    // Only the start is compared, enough to tell this refusal from others without fixing the dates
    // in the rest of the text.
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("A data de entrada do lote \"L\""))) << mensagens.join(" | ").toStdString();
}

// ---- the lot row ------------------------------------------------------------------------------------

TEST_F(ConsumoPelaCompraRacao, LinhaDoLoteMesmaAlturaEGranjaCompradora) {
    consumoPelaCompra(1, true);
    auto f = abre<TffabCadCompraRacaoConsumoAuto>("ffabCadCompraRacaoConsumoAuto", QLatin1Char('I'));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->seFase->PesquisaCodigo(QStringLiteral("4")), 0);
    // A height the form does not have yet, so the next check can pass only if the call really sets
    // it.
    const int base = f->height() + 40;
    PreencheLotesDaFase(f.get(), f->seFase, f->stLote, {}, base);
    EXPECT_EQ(f->height(), base);
    // Called a second time with the same arguments: the height is set from `base` and not added to
    // the current one, so repeated phase changes do not make the form grow.
    PreencheLotesDaFase(f.get(), f->seFase, f->stLote, {}, base);
    EXPECT_EQ(f->height(), base);
    // the current farm's lots, or the buying farm's
    EXPECT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL2)), -1);
    PreencheLotesDaFase(f.get(), f->seFase, f->stLote, QStringLiteral("2"), base);
    EXPECT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL2)), 0);
    EXPECT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL)), -1);
    // the maternity keeps no lots: the row goes, the height less the lot's
    ASSERT_EQ(f->seFase->PesquisaCodigo(QStringLiteral("2")), 0);
    PreencheLotesDaFase(f.get(), f->seFase, f->stLote, {}, base);
    EXPECT_FALSE(f->seLote->isVisibleTo(f.get()));
    EXPECT_FALSE(f->stLote->isVisibleTo(f.get()));
    // `base` is the height with the lot row in place. Without it the form shrinks by the lookup's
    // height and a gap of 5.
    EXPECT_EQ(f->height(), base - f->seLote->height() - 5);
}

// ---- sale to a farm that consumes by purchase -----------------------------------------------------

class VendaRacaoConsumo : public ConsumoPelaCompraRacao {
protected:
    void SetUp() override {
        ConsumoPelaCompraRacao::SetUp();
        // 200 kg bought in January, before the sale on kDia, cover the 50 kg each test sells.
        lancaRacao(kPronta, QDate(2025, 1, 2), QStringLiteral("C"), 200, 2);  // stock to sell from
    }
    // 50 kg of R1 sold to farm 2; answers the sale's key.
    QString vende(bool comLote) {
        // Fills and confirms a sale from farm 1 to farm 2. comLote says whether the buying farm
        // consumes by purchase, so that a lot has to be chosen. Non-fatal checks are used because
        // the function returns a value; an empty key tells the test that no sale was saved.
        auto f = abre<TfmrfabCadVendaRacaoIAE>("fmrfabCadVendaRacaoIAE", QLatin1Char('I'));
        EXPECT_TRUE(f);
        if (!f) return {};
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda Ração"));
        f->dtLancamento->SetData(kDia);
        EXPECT_EQ(f->seProduto->PesquisaCodigo(QString::number(kPronta)), 0);
        f->qtProduto->SetValor(50);
        f->moUnitario->SetValor(3);
        f->eventoCalculaVlTotal();
        // The kind of buyer is chosen first, then the farm. The ration is already in place, so the
        // form can propose the phase it has on farm 2.
        f->rbVendaGranjaMirel->click();
        EXPECT_EQ(f->seGranja->PesquisaCodigo(QStringLiteral("2")), 0);
        if (comLote) {
            EXPECT_TRUE(f->pnConsumoAutomaticoCompra->isVisibleTo(f.get()));
            // the first phase of the ration on farm 2 comes filled in
            EXPECT_EQ(CodigoEscolhido(f->seFase, "cdFase"), QStringLiteral("4"));
            EXPECT_TRUE(f->pnLoteConsumoRacao->isVisibleTo(f.get()));
            // L2 belongs to farm 2: the list follows the buying farm, not the one that sells.
            EXPECT_EQ(f->seLote->PesquisaCodigo(QString::number(kLoteL2)), 0) << mensagens.join(" | ").toStdString();
        }
        f->btConfirmar->click();
        return ultima(QStringLiteral("flTipoLancamento = 'V'"));
    }
    QString compraDe(const QString& venda) {
        // The first link of the chain: the purchase carries the sale's key as its origin, and the
        // consumption in turn carries the purchase's.
        return valor(QStringLiteral("SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' AND cdOrigemLancamento = ") +
                     venda)
            .toString();
    }
};

TEST_F(VendaRacaoConsumo, VendaGravaCompraEConsumoDaGranjaCompradora) {
    // One confirm writes three rows: the sale with -50 on farm 1, the purchase with +50 on farm 2
    // and the consumption with -50 on farm 2, in phase 4 and lot L2. The checks follow them from
    // sale to purchase to consumption.
    const QString v = vende(true);
    ASSERT_FALSE(v.isEmpty()) << mensagens.join(" | ").toStdString();
    const QString onde = QStringLiteral(" FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + v;
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao") + onde), -50);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEmpresa") + onde).toInt(), 1);
    const QString c = compraDe(v);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEmpresa FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c).toInt(), 2);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 50);
    const QString consumo = QStringLiteral(" FROM efabLancamentoRacao WHERE flTipoLancamento = 'U' AND cdOrigemLancamento = ") + c;
    ASSERT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'U' AND cdOrigemLancamento = ") + c), 1);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao") + consumo), -50);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdEmpresa") + consumo).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdFase") + consumo).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdLote") + consumo).toInt(), kLoteL2);
    EXPECT_EQ(texto(QStringLiteral("SELECT flGeradoAutomatico") + consumo), QStringLiteral("S"));

    // turned external: farm 2's consumption and purchase go, the sale stays
    auto dados = linha(v);
    auto a = abre<TfmrfabCadVendaRacaoIAE>("fmrfabCadVendaRacaoIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->MostraConsumo());
    // The lot is stored on the consumption, two links away from the sale being altered, and still
    // comes back into the form.
    EXPECT_EQ(CodigoEscolhido(a->seLote, "cdLote"), QString::number(kLoteL2));
    EXPECT_FALSE(a->seProduto->isEnabled());
    // An external buyer has no farm to write to, so the consumption panel goes at once and
    // confirming removes both rows on farm 2.
    a->rbVendaExterna->click();
    EXPECT_FALSE(a->pnConsumoAutomaticoCompra->isVisibleTo(a.get()));
    a->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 0) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = ") + v), 1);
}

TEST_F(VendaRacaoConsumo, ExclusaoDaVendaLevaAsTresLinhas) {
    const QString v = vende(true);
    ASSERT_FALSE(v.isEmpty()) << mensagens.join(" | ").toStdString();
    // The purchase's key is fetched before the exclusion; afterwards the link from the sale could
    // no longer be followed.
    const QString c = compraDe(v);
    ASSERT_FALSE(c.isEmpty());
    auto dados = linha(v);
    auto e = abre<TfmrfabCadVendaRacaoIAE>("fmrfabCadVendaRacaoIAE", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    e->btConfirmar->click();
    for (const QString& k : {v, c}) EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao = ") + k), 0) << k.toStdString();
    // The consumption is searched by its origin, the purchase, since the loop above covers only
    // the sale and the purchase.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
}

TEST_F(VendaRacaoConsumo, GranjaQueNaoConsomePelaCompraRecebeSoACompra) {
    // Overrides the setting made in SetUp, so farm 2 receives the ration into its stock. The sale
    // is made without a lot because there is no consumption to assign it to.
    consumoPelaCompra(2, false);
    const QString v = vende(false);
    ASSERT_FALSE(v.isEmpty()) << mensagens.join(" | ").toStdString();
    const QString c = compraDe(v);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdOrigemLancamento = ") + c), 0);
    // Looks at the whole table, so a consumption on either farm, linked or not, would fail the
    // test.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'U'")), 0);
}

}  // namespace
