// Paying and re-scheduling open entries without a window: the discount and interest table,
// "Completo" on an expense and on a note's instalment (the note's current total follows),
// "Reparcelar" and its cancellation, the future-date question and the debt label.
#include "finance/PagamentoFinanceiro.h"

#include "core/util/Excecoes.h"
#include "tests/finance/FinanceiroTeste.h"

using namespace TesteFinanceiro;

namespace {

// Checks what paying or re-scheduling an open entry does to its row and, for a note's instalment,
// to the note's current total. The adjustment is first tried alone, as a table of discounts and
// interest run through one parameterised test. The database cases then build a payment with one of
// two helpers, confirm it and read the columns back. A re-scheduling goes through the plan
// dialogue of the base fixture, which records the request and refuses it until confirmaPlano is
// set. Two plain tests cover the question about a future date and the debt label.
struct CasoAjuste {
    const char* nome;
    double valor;
    TAjusteNota ajuste;
    // Picks the input: true reads percentual and works out montante, false does the reverse. The
    // table leaves the unused one at 0.
    bool porPercentual;
    double montante, percentual;
    double montanteEsperado, percentualEsperado, valorAtualEsperado;
    TAvisoAjuste aviso;
};

class AjustePagamento : public ::testing::TestWithParam<CasoAjuste> {};

// The results are compared within 1e-9, as they come from floating-point division. On a warning,
// both the amount and the percentage must come back as zero and the value unchanged.
TEST_P(AjustePagamento, CalculaOuAvisaEZera) {
    const CasoAjuste& c = GetParam();
    const TResultadoAjuste r = CalculaAjustePagamento(c.valor, c.ajuste, c.porPercentual, c.montante, c.percentual);
    EXPECT_NEAR(r.montante, c.montanteEsperado, 1e-9);
    EXPECT_NEAR(r.percentual, c.percentualEsperado, 1e-9);
    EXPECT_NEAR(r.valorAtual, c.valorAtualEsperado, 1e-9);
    EXPECT_EQ(r.aviso, c.aviso);
    if (c.aviso == TAvisoAjuste::ValorZero) EXPECT_EQ(r.Mensagem(), QStringLiteral("O valor da nota tem que ser maior que zero"));
    if (c.aviso == TAvisoAjuste::DescontoMaiorQueValor)
        EXPECT_EQ(r.Mensagem(), QStringLiteral("O valor de desconto tem que ser menor que o valor da nota"));
}

constexpr auto D = TAjusteNota::Desconto;
constexpr auto J = TAjusteNota::Juro;
constexpr auto N = TAvisoAjuste::Nenhum;

// By percentage, 12.5 of 1000 gives 125 and leaves 875; by amount, interest of 100 gives 10
// percent and 1100. A discount equal to the value is already refused, so 1000 off 1000 returns 0,
// 0 and 1000. Without an adjustment the typed 30 and 3 pass through and the value stays 1000.
INSTANTIATE_TEST_SUITE_P(
    Casos, AjustePagamento,
    ::testing::Values(CasoAjuste{"DescontoPeloValor", 1000, D, false, 50, 0, 50, 5, 950, N},
                      CasoAjuste{"DescontoPeloPercentual", 1000, D, true, 0, 12.5, 125, 12.5, 875, N},
                      CasoAjuste{"JuroPeloPercentual", 1000, J, true, 0, 5, 50, 5, 1050, N},
                      CasoAjuste{"JuroPeloValor", 1000, J, false, 100, 0, 100, 10, 1100, N},
                      CasoAjuste{"DescontoIgualAoValor", 1000, D, false, 1000, 0, 0, 0, 1000, TAvisoAjuste::DescontoMaiorQueValor},
                      CasoAjuste{"DescontoAcimaDoValor", 1000, D, true, 0, 150, 0, 0, 1000, TAvisoAjuste::DescontoMaiorQueValor},
                      CasoAjuste{"ValorZero", 0, D, false, 50, 0, 0, 0, 0, TAvisoAjuste::ValorZero},
                      CasoAjuste{"NaoIncluirDeixaComoEsta", 1000, TAjusteNota::Nenhum, false, 30, 3, 30, 3, 1000, N}),
    [](const ::testing::TestParamInfo<CasoAjuste>& i) { return std::string(i.param.nome); });

class PagamentoFinanceiro : public Base {
protected:
    // There is no note in this payment, so confirming it must leave the note's total untouched.
    static TPagamentoFinanceiro despesaAberta() {
        TPagamentoFinanceiro p;
        p.tipo = QLatin1Char('S');
        p.cdMovFinanceira = kDespesaAberta;
        p.cdConta = kContaConsultoria;
        p.cdEntidade = kFornecedor;
        p.cdLote = kLote;
        p.data = QDate(2026, 12, 12);
        p.valor = 200;
        p.obs = QStringLiteral("PAGO EM DINHEIRO");
        return p;
    }
    // valor is the instalment before the adjustment, fixed at 1000; valorAtual is what gets paid.
    // With a discount of 50 the caller passes 950, as nothing here works it out.
    static TPagamentoFinanceiro parcelaNota(TAjusteNota ajuste, double montante, double valorAtual) {
        TPagamentoFinanceiro p;
        p.tipo = QLatin1Char('S');
        p.cdMovFinanceira = kParcelaNota;
        p.cdNota = kNota;
        p.cdEntidade = kFornecedor;
        p.data = QDate(2026, 12, 3);
        p.valor = 1000;
        p.ajuste = ajuste;
        p.montanteAjuste = montante;
        p.valorAtual = valorAtual;
        return p;
    }
};

TEST_F(PagamentoFinanceiro, CompletoNaDespesaGravaDataValorEQuitada) {
    ConfirmaPagamentoFinanceiro(conexao(), despesaAberta(), true);
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("vlMovimento")), QStringLiteral("-200"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("dtMovimento")), QStringLiteral("2026-12-12"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("flSituacao")), QStringLiteral("F"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("Obs")), QStringLiteral("PAGO EM DINHEIRO"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdLote")), QStringLiteral("7"));
    // NULL means that the note has no current total yet.
    EXPECT_EQ(totalAtualNota(), QStringLiteral("NULL"));
    // The shared form writes the entity instead of the lot.
    TPagamentoFinanceiro p = despesaAberta();
    // Both are cleared, but only the entity becomes NULL: with false the lot isn't written and
    // keeps the 7 of the first payment.
    p.cdEntidade.clear();
    p.cdLote.clear();
    ConfirmaPagamentoFinanceiro(conexao(), p, false);
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdEntidade")), QStringLiteral("NULL"));
    EXPECT_EQ(coluna(kDespesaAberta, QStringLiteral("cdLote")), QStringLiteral("7"));
}

// The note's total is 3000. The first adjustment finds no current total, copies the 3000 and takes
// off 50, which gives 2950.
TEST_F(PagamentoFinanceiro, DescontoNaParcelaDaNotaBaixaOTotalAtualCopiadoDoTotal) {
    ConfirmaPagamentoFinanceiro(conexao(), parcelaNota(TAjusteNota::Desconto, 50, 950), true);
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("vlMovimento")), QStringLiteral("-950"));
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("flSituacao")), QStringLiteral("F"));
    EXPECT_EQ(totalAtualNota(), QStringLiteral("2950"));
    // A second adjustment starts from the current total, not from the note's total.
    TPagamentoFinanceiro p = parcelaNota(TAjusteNota::Juro, 100, 1100);
    // Another instalment of the same note. Its interest of 100 makes 2950 into 3050; starting
    // again from 3000 would give 3100 and lose the discount.
    p.cdMovFinanceira = QStringLiteral("9002");
    ConfirmaPagamentoFinanceiro(conexao(), p, true);
    EXPECT_EQ(coluna(QStringLiteral("9002"), QStringLiteral("vlMovimento")), QStringLiteral("-1100"));
    EXPECT_EQ(totalAtualNota(), QStringLiteral("3050"));
}

TEST_F(PagamentoFinanceiro, JuroNaParcelaDaNotaSobeOTotalAtual) {
    ConfirmaPagamentoFinanceiro(conexao(), parcelaNota(TAjusteNota::Juro, 50, 1050), true);
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("vlMovimento")), QStringLiteral("-1050"));
    EXPECT_EQ(totalAtualNota(), QStringLiteral("3050"));
}

TEST_F(PagamentoFinanceiro, NaoIncluirMantemOValorEANota) {
    // An amount of 50 and a value of 950 are passed although no adjustment is chosen. Both must be
    // ignored: the row is paid with the full 1000 and the note gets no current total.
    ConfirmaPagamentoFinanceiro(conexao(), parcelaNota(TAjusteNota::Nenhum, 50, 950), true);
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("vlMovimento")), QStringLiteral("-1000"));
    EXPECT_EQ(totalAtualNota(), QStringLiteral("NULL"));
}

// The dialogue has to agree before the old row is touched for good, since a refusal must leave
// value, situation and row count as they were.
TEST_F(PagamentoFinanceiro, ReparcelarCanceladoDeixaALinhaComoEstava) {
    TPagamentoFinanceiro p;
    p.tipo = QLatin1Char('E');
    p.cdMovFinanceira = kReceitaAberta;
    p.cdConta = kContaAluguel;
    p.data = QDate(2026, 12, 20);
    p.valor = 600;
    p.reparcelar = true;
    const qint64 antes = linhas();
    EXPECT_THROW(ConfirmaPagamentoFinanceiro(conexao(), p, true), EAbortSilencioso);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tipoMovimento, QLatin1Char('E'));
    EXPECT_DOUBLE_EQ(pedidos[0].valorTotal, 600.0);
    EXPECT_EQ(pedidos[0].conta, kContaAluguel);
    EXPECT_TRUE(pedidos[0].nota.isEmpty());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("vlMovimento")) + ' ' + coluna(kReceitaAberta, QStringLiteral("flSituacao")),
              QStringLiteral("600 A"));

    // The same payment, now accepted: the row of 600 is replaced by two of 300, the first on the
    // payment date and the second a month later.
    confirmaPlano = true;
    ConfirmaPagamentoFinanceiro(conexao(), p, true);
    EXPECT_EQ(coluna(kReceitaAberta, QStringLiteral("cdMovFinanceira")), QStringLiteral("<nenhuma linha>"));
    EXPECT_EQ(novas(QStringLiteral("vlMovimento, flSituacao, cdConta, dtMovimento")),
              (QStringList{"300 A 22 2026-12-20", "300 A 22 2027-01-20"}));
}

TEST_F(PagamentoFinanceiro, ReparcelarParcelaDaNotaPedePlanoDaNota) {
    // The zero valorAtual plays no part, as the plan is asked for the instalment's own value.
    TPagamentoFinanceiro p = parcelaNota(TAjusteNota::Nenhum, 0, 0);
    p.reparcelar = true;
    confirmaPlano = true;
    ConfirmaPagamentoFinanceiro(conexao(), p, true);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].nota, kNota);
    EXPECT_EQ(pedidos[0].tipoMovimento, QLatin1Char('S'));
    // Negative here, with the sign of the stored expense, while the receipt above asked for a
    // positive 600.
    EXPECT_DOUBLE_EQ(pedidos[0].valorTotal, -1000.0);
    EXPECT_EQ(coluna(kParcelaNota, QStringLiteral("cdMovFinanceira")), QStringLiteral("<nenhuma linha>"));
    // The note began with three instalments: one is removed and two come in, which makes four.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdNota = 40")), 4) << "two left, two new";
}

// The current day is a parameter, so the test doesn't depend on the clock. Tomorrow asks and today
// does not; a re-scheduling never asks, even for tomorrow, because nothing is being paid yet.
TEST(PagamentoFuturo, PerguntaSoParaCompletoDepoisDeHoje) {
    const QDate hoje(2026, 12, 14);
    TPagamentoFinanceiro p;
    p.data = hoje.addDays(1);
    EXPECT_TRUE(PerguntaPagamentoFuturo(p, hoje));
    p.data = hoje;
    EXPECT_FALSE(PerguntaPagamentoFuturo(p, hoje));
    p.data = hoje.addDays(1);
    p.reparcelar = true;
    EXPECT_FALSE(PerguntaPagamentoFuturo(p, hoje));
}

// The point for thousands and the comma for decimals are part of the expected text: 1500 reads
// 1.500,00 and 12.5 is filled up to 12,50.
TEST(DividaKg, RotuloComMilharEDuasCasas) {
    EXPECT_EQ(TextoDividaKg(1500), QStringLiteral("Dívida: 1.500,00 Kg"));
    EXPECT_EQ(TextoDividaKg(12.5), QStringLiteral("Dívida: 12,50 Kg"));
}

}  // namespace
