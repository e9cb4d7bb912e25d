/*
 * Checks how a value is judged against two ranges, both with inclusive ends. Outside the permitted
 * range the entry is refused with a message; inside it but outside the acceptable range it is
 * saved with a mark and a hint. AvaliaLimitesEdicao judges quantities, AvaliaLimitesCampo the days
 * between two events, and AvaliaLimitesDesmame the day a batch leaves, which also depends on the
 * farm's goal. The last test reads the limits from emrParamValidacao.
 */
#include "ApoioRebanho.h"
#include "core/herd/LimitesValidacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "support/BancoFazenda.h"

namespace {

// The order is permitted minimum and maximum, then acceptable minimum and maximum. Here 2 is still
// saved but marked, and 3 is refused.
const TLimitesValidacao kNatimortos{0, 2, 0, 1};

TEST_F(TesteRebanho, NatimortosAcimaDoPermitidoRecusaComAMensagem) {
    // The event name is passed in lower case and the refusal starts it with a capital. The 0 is
    // the number of decimals for the printed values.
    const auto r = AvaliaLimitesEdicao(kNatimortos, 3, QStringLiteral("parto"), QStringLiteral("leitões natimortos"), 0, true);
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(),
              QStringLiteral("Parto: você registrou um valor de 3 leitões natimortos. O valor máximo permitido é de 2 leitões natimortos."));
}

struct CasoEdicao {
    double valor;
    bool recusado;
    // Mostra sets the mark and Limpa removes it. Mantem leaves it as it was, which is the result
    // when the value is refused.
    TAcaoMarca marca;
};

TEST_F(TesteRebanho, QuantidadeNosLimitesPassa) {
    const TLimitesValidacao l{10, 100, 20, 80};
    const CasoEdicao casos[] = {
        {10, false, TAcaoMarca::Mostra},   // permitted minimum: saved, but not expected
        {100, false, TAcaoMarca::Mostra},  // permitted maximum
        {20, false, TAcaoMarca::Limpa},    // acceptable minimum
        {80, false, TAcaoMarca::Limpa},    // acceptable maximum
        {50, false, TAcaoMarca::Limpa},
        {9.99, true, TAcaoMarca::Mantem},
        {100.01, true, TAcaoMarca::Mantem},
    };
    for (const auto& k : casos) {
        const auto r = AvaliaLimitesEdicao(l, k.valor, QStringLiteral("peso"), QStringLiteral("kg"), 2, true);
        EXPECT_EQ(r.recusado, k.recusado) << k.valor;
        EXPECT_EQ(r.marca, k.marca) << k.valor;
    }
}

TEST_F(TesteRebanho, QuantidadeAbaixoUsaOMinimoArredondadoEADicaDoEsperado) {
    const TLimitesValidacao l{1.456, 9, 2, 5.5};
    // 1.4 lies below 1.456 and is refused. The text rounds the limit to the one decimal asked for,
    // giving 1,5 with a decimal comma.
    auto r = AvaliaLimitesEdicao(l, 1.4, QStringLiteral("desmame"), QStringLiteral("kg"), 1, true);
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("Desmame: você registrou um valor de 1,4 kg. O valor mínimo permitido é de 1,5 kg."));
    // 6 is under the permitted 9 but over the acceptable 5.5, so it is only marked. It prints as
    // "6" without a zero decimal, and the hint, unlike the refusal, keeps the name in lower case.
    r = AvaliaLimitesEdicao(l, 6, QStringLiteral("desmame"), QStringLiteral("kg"), 1, true);
    EXPECT_EQ(r.marca, TAcaoMarca::Mostra);
    EXPECT_EQ(r.dica, QStringLiteral("desmame: você registrou um valor de 6 kg. O valor esperado vai de 2 a 5,5 kg."));
    // Without a label only the refusal counts.
    r = AvaliaLimitesEdicao(l, 6, QStringLiteral("desmame"), QStringLiteral("kg"), 1, false);
    EXPECT_FALSE(r.recusado);
    EXPECT_EQ(r.marca, TAcaoMarca::Mantem);
}

TEST_F(TesteRebanho, IntervaloEntreEventos) {
    // Permitted are 10 to 120 days, expected 18 to 24. The steps below use one value for each
    // outcome: 30 is marked, while 9 and 121 are refused.
    const TLimitesValidacao l{10, 120, 18, 24};
    const QDate inicio(2024, 3, 5);
    // Inside the acceptable range, and on its edges.
    for (int dias : {18, 21, 24}) EXPECT_EQ(AvaliaLimitesCampo(l, dias, "matriz 12", "Cobertura", "Repetição de Cio", inicio).marca, TAcaoMarca::Limpa);
    // On the permitted edges: saved with the mark.
    for (int dias : {10, 120}) {
        const auto r = AvaliaLimitesCampo(l, dias, "matriz 12", "Cobertura", "Repetição de Cio", inicio);
        EXPECT_FALSE(r.recusado);
        EXPECT_EQ(r.marca, TAcaoMarca::Mostra);
    }
    auto r = AvaliaLimitesCampo(l, 30, QStringLiteral("matriz 12"), QStringLiteral("Cobertura"), QStringLiteral("Repetição de Cio"), inicio);
    // The \r\r pair separates the paragraphs and is part of the expected text. The hint names the
    // animal and the start date; the refusals for too short or too long an interval do not.
    EXPECT_EQ(r.dica, QStringLiteral("A matriz 12 realizou uma operação de \"Cobertura\" em 05/03/2024.\r\rO intervalo entre as datas de "
                                     "\"Cobertura\" e \"Repetição de Cio\" ficou em 30 dias, sendo que o intervalo esperado é de 18 a 24 dias."));
    r = AvaliaLimitesCampo(l, 9, QStringLiteral("matriz 12"), QStringLiteral("Cobertura"), QStringLiteral("Repetição de Cio"), inicio);
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("O intervalo entre as datas de \"Cobertura\" e \"Repetição de Cio\" ficou em 9 dias.\r\r"
                                                   "O intervalo mínimo permitido é de 10 dias."));
    // An end event named like a farrowing (any case) uses the "para a realização de um" text.
    r = AvaliaLimitesCampo(l, 121, QStringLiteral("matriz 12"), QStringLiteral("Cobertura"), QStringLiteral("primeiro PARTO"), inicio);
    // 121 is one day over the maximum. Case is ignored when recognising the farrowing, but the
    // message repeats the event's name as it was passed.
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("O intervalo entre as datas de \"Cobertura\" e \"primeiro PARTO\" ficou em 121 dias.\r\r"
                                                   "O intervalo máximo permitido para a realização de um \"primeiro PARTO\" é de 120 dias."));
    // Birth as start: the age at first mating.
    r = AvaliaLimitesCampo(TLimitesValidacao{150, 400, 200, 260}, 140, QStringLiteral("Leitoa 7"), QStringLiteral("Nascimento"),
                           QStringLiteral("Cobertura"), inicio);
    // With "Nascimento" as start the message speaks of an age instead of an interval. 140 is
    // refused for being under the permitted 150, not for missing the acceptable 200.
    ASSERT_TRUE(r.recusado);
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A Leitoa 7 nasceu em 05/03/2024.\r\rA idade de 1ª cobertura ficou em 140 dias, "
                                                   "sendo que a idade mínima permitida é de 150 dias."));
}

TEST_F(TesteRebanho, SaidaDoLoteContraAMeta) {
    // This is the goal in days that the function uses for phase 4. It must be set before the calls
    // below, which measure against it.
    ContextoGranja.metas.insert(QStringLiteral("IDADESAIDA_C"), 60);
    const QDate base(2024, 1, 1);
    const TLimitesValidacao linha{40, 80, 55, 65};
    // On the goal no mark, also where the goal lies outside the acceptable range.
    EXPECT_EQ(AvaliaLimitesDesmame(&linha, false, "L1", 60, 'F', 4, base).marca, TAcaoMarca::Limpa);
    // The goal of 60 lies below this acceptable range of 62 to 65. Day 60 is still clean because
    // it meets the goal, while day 61 is marked.
    const TLimitesValidacao estreita{40, 80, 62, 65};
    EXPECT_EQ(AvaliaLimitesDesmame(&estreita, false, "L1", 60, 'F', 4, base).marca, TAcaoMarca::Limpa);
    EXPECT_EQ(AvaliaLimitesDesmame(&estreita, false, "L1", 61, 'F', 4, base).marca, TAcaoMarca::Mostra);
    auto r = AvaliaLimitesDesmame(&linha, false, QStringLiteral("L1"), 70, 'F', 4, base);
    EXPECT_EQ(r.marca, TAcaoMarca::Mostra);
    // The forecast is the base date plus the goal, not plus the 70 days: 01/01/2024 + 60 =
    // 01/03/2024, a leap year. The excess is also counted from the goal, 70 - 60 = 10, and not
    // from the acceptable maximum of 65.
    EXPECT_EQ(r.dica, QStringLiteral("A previsão de saída do lote \"L1\" da Creche é \"01/03/24\".\r\rEssa operação está 10 dia(s) acima do esperado."));
    r = AvaliaLimitesDesmame(&linha, false, QStringLiteral("L1"), 39, 'F', 4, base);
    ASSERT_TRUE(r.recusado);
    // The earliest permitted date is the base plus the permitted minimum: 01/01 + 40 days = 10/02.
    EXPECT_EQ(r.MensagemCompleta(), QStringLiteral("A previsão de saída do lote \"L1\" da creche é \"01/03/24\".\r\r"
                                                   "A data mínima permitida para a operação de \"Transferência entre Fases\" é \"10/02/24\"."));
    // Transfers between batches and room changes have no minimum; purchases no maximum.
    EXPECT_FALSE(AvaliaLimitesDesmame(&linha, false, "L1", 5, 'L', 4, base).recusado);
    EXPECT_FALSE(AvaliaLimitesDesmame(&linha, false, "L1", 5000, 'C', 4, base).recusado);
    // A transfer between phases keeps both ends, so 81 is refused against the maximum of 80.
    EXPECT_TRUE(AvaliaLimitesDesmame(&linha, false, "L1", 81, 'F', 4, base).recusado);
    // No row: 0..999; no limits: 0..999999.
    EXPECT_FALSE(AvaliaLimitesDesmame(nullptr, false, "L1", 999, 'F', 4, base).recusado);
    EXPECT_TRUE(AvaliaLimitesDesmame(nullptr, false, "L1", 1000, 'F', 4, base).recusado);
    // The flag wins over the row: 5000 passes although linha stops at 80.
    EXPECT_FALSE(AvaliaLimitesDesmame(&linha, true, "L1", 5000, 'F', 4, base).recusado);
}

TEST_F(TesteRebanho, LimitesLidosDaTabela) {
    // Each entry names the screens, the phases and the field whose limits are to be read.
    static const TLimiteLido natimorto{{QStringLiteral("fmrCadPartoIAE")}, {2}, QStringLiteral("nuNatimorto")};
    static const TLimiteLido idadeMedia{{QStringLiteral("fmrCadMovimentacaoLeitaoIAE")}, {4}, QStringLiteral("IdadeMedia")};
    static const TLimiteLido intervalo{{QStringLiteral("fmrCadCoberturaIAE")}, {1}, QStringLiteral("IntervaloDesmameCio")};
    // This differs from the entry above only in the case of the field name and serves the failing
    // search at the end.
    static const TLimiteLido intervaloMinusculo{{QStringLiteral("fmrCadCoberturaIAE")}, {1}, QStringLiteral("intervalodesmamecio")};
    TAmbienteTeste amb;
    TBancoFazenda banco(amb);
    // the test's row takes the place of the shipped one
    banco.Conexao().ExecutaComando(QStringLiteral(
        "DELETE FROM emrParamValidacao WHERE nmTela = 'fmrCadPartoIAE' AND cdFase = 2 AND nmCampo = 'nuNatimorto'"));
    banco.Conexao().ExecutaComando(QStringLiteral(
        "INSERT INTO emrParamValidacao (cdParamValidacao, nmTela, cdFase, nmCampo, minPermitido, maxPermitido, minAceitavel, "
        "maxAceitavel) VALUES (900, 'fmrCadPartoIAE', 2, 'nuNatimorto', 0, 2, 0, 1)"));
    TLimitesValidacao l;
    ASSERT_TRUE(LeLimitesValidacao(banco.Conexao(), QStringLiteral("fmrCadPartoIAE"), 2, natimorto, l));
    EXPECT_DOUBLE_EQ(l.maxPermitido, 2);
    // The apostrophe is treated as part of the screen name, so no row matches and the result is
    // false.
    EXPECT_FALSE(LeLimitesValidacao(banco.Conexao(), QStringLiteral("fmrCadPartoIAE'--"), 2, natimorto, l));
    // phase 2 reads the weaning screen's row, whatever screen asks
    ASSERT_TRUE(LeLimitesDesmame(banco.Conexao(), 2, QStringLiteral("qualquer"), idadeMedia, l));
    EXPECT_DOUBLE_EQ(l.maxPermitido, 60);
    ASSERT_TRUE(LeLimitesDesmame(banco.Conexao(), 4, QStringLiteral("fmrCadMovimentacaoLeitaoIAE"), idadeMedia, l));
    // For phase 4 the screen passed in does matter. This 250 and the 60 above come from the rows
    // shipped with the database, so changing those rows changes the expected values.
    EXPECT_DOUBLE_EQ(l.maxPermitido, 250);

    TvdQuery q(&banco.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrParamValidacao WHERE nmTela='fmrCadCoberturaIAE' ORDER BY cdParamValidacao");
    q.Open();
    // LocalizaCampo leaves the query on the row it found, and LimitesDoRegistro reads the current
    // row, so the search has to come first.
    ASSERT_TRUE(LocalizaCampo(q, intervalo));
    EXPECT_DOUBLE_EQ(LimitesDoRegistro(q).maxAceitavel, 10);
    // Field names are compared with case. A failed search ends at Eof, where there is no row left
    // to read limits from.
    EXPECT_FALSE(LocalizaCampo(q, intervaloMinusculo));
    EXPECT_TRUE(q.Eof());
}

}  // namespace
