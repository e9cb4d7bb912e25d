// The mating's rules without a window: the interval rows chosen by the neighbouring events,
// the later services' dates and hours, the boar's presence, the cycle and the
// weaning-to-service interval, and the validation rows the screen reads.
#include "events/sows/CoberturaRegras.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

using namespace CoberturaRegras;

namespace {

// One row of the table below. Each neighbouring event flag is paired with the row name expected on
// either side of it, and nome only labels the case in the test's name and in failure output.
struct TCasoFlag {
    const char* nome;
    char flag;
    const char* anterior;   // row after this event; "" is not checked
    const char* posterior;  // row before this event
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TCasoFlag.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const TCasoFlag& c, std::ostream* os) { *os << c.nome; }

class FlagsIntervalo : public ::testing::TestWithParam<TCasoFlag> {};

// Both directions are checked for the same flag because they are separate choices: flag '3' gives
// RepCio_Cobertura when the event comes first and Cobertura_RepCio when the service does.
TEST_P(FlagsIntervalo, EscolheALinhaDeValidacao) {
    const TCasoFlag& c = GetParam();
    EXPECT_EQ(CampoIntervaloAnterior(QLatin1Char(c.flag)), QString::fromLatin1(c.anterior));
    EXPECT_EQ(CampoIntervaloPosterior(QLatin1Char(c.flag)), QString::fromLatin1(c.posterior));
}

// The two columns don't mirror each other. '4' and '7' share Aborto_Cobertura on one side yet
// differ on the other, and '5', 'E' and 'O' all end in GestacaoNormal. For 'E' the expected
// earlier name is the empty string. The labels contain spaces, which gtest doesn't accept in test
// names, so they go through NomeCaso.
INSTANTIATE_TEST_SUITE_P(Cobertura, FlagsIntervalo,
                         ::testing::Values(TCasoFlag{"repeticao de cio", '3', "RepCio_Cobertura", "Cobertura_RepCio"},
                                           TCasoFlag{"aborto", '4', "Aborto_Cobertura", "Cobertura_Aborto"},
                                           TCasoFlag{"falsa prenhez", '7', "Aborto_Cobertura", "Cobertura_FalsaPrenhez"},
                                           TCasoFlag{"cio de marra", '5', "CioMarra_Cobertura", "GestacaoNormal"},
                                           TCasoFlag{"salta cio", '8', "Cobertura_Cobertura", "Cobertura_Cobertura"},
                                           TCasoFlag{"cobertura", 'C', "Cobertura_Cobertura", "Cobertura_Cobertura"},
                                           TCasoFlag{"desmame", 'D', "Desmame_Cobertura", "Desmame_Cobertura"},
                                           TCasoFlag{"entrada", 'E', "", "GestacaoNormal"},
                                           TCasoFlag{"parto", 'P', "Desmame_Cobertura", "GestacaoPrematura"},
                                           TCasoFlag{"morte de leitao", 'O', "Desmame_Cobertura", "GestacaoNormal"}),
                         [](const ::testing::TestParamInfo<TCasoFlag>& i) { return NomeCaso(i.param.nome); });

TEST(CoberturaRegras, ParametrosIncluemAsLinhasDasOutrasTelasComNomesCitados) {
    // The screen name carries a quote on purpose: fmr'Tela has to reach the SQL as 'fmr''Tela',
    // otherwise the quote would end the literal early.
    const QString sql = SQLParametrosValidacao(QStringLiteral("fmr'Tela")).join(QLatin1Char('\n'));
    EXPECT_TRUE(sql.contains(QStringLiteral("WHERE (nmTela = 'fmr''Tela')"))) << sql.toStdString();
    // Each fragment starts inside the condition, so joined to the prefix below it proves that the
    // screen and its row name sit in the same OR branch, not merely somewhere in the text.
    for (const char* par : {"'fmrCadRepeticaoCioIAE') AND (nmCampo = 'Cobertura_RepCio')", "'fmrCadAbortoIAE') AND (nmCampo = 'Cobertura_Aborto')",
                            "'fmrCadFalsaPrenhezIAE') AND (nmCampo = 'Cobertura_FalsaPrenhez')",
                            "'fmrCadPartoIAE') AND (nmCampo = 'GestacaoPrematura')", "'fmrCadPartoIAE') AND (nmCampo = 'GestacaoNormal')"})
        EXPECT_TRUE(sql.contains(QStringLiteral("OR ((nmTela = ") + QString::fromLatin1(par))) << par;
    // The rows are picked by screen and row name alone, with no condition on the phase.
    EXPECT_FALSE(sql.contains(QStringLiteral("cdFase")));
}

TEST(CoberturaRegras, ServicosMostradosPelaGranja) {
    // Settings from 1 to 6 are used as they are; 0 and 9 lie outside that range and both give 6.
    const std::pair<int, int> casos[] = {{1, 1}, {2, 2}, {5, 5}, {6, 6}, {0, 6}, {9, 6}};
    for (auto [granja, mostrados] : casos) EXPECT_EQ(ServicosVisiveis(granja), mostrados) << granja;
}

TEST(CoberturaRegras, DataDoServicoNoMesmoDiaOuNoSeguinte) {
    const QDate d(2025, 5, 10);
    // With 10 May as the previous service, 10 and 11 May pass, 12 May is two days later and 9 May
    // is earlier. Without a previous date there is nothing to compare, so nothing is refused.
    EXPECT_EQ(AvaliaDataServico(d, d), TRecusaDataServico::Nenhuma);
    EXPECT_EQ(AvaliaDataServico(d, d.addDays(1)), TRecusaDataServico::Nenhuma);
    EXPECT_EQ(AvaliaDataServico(d, d.addDays(2)), TRecusaDataServico::DoisDiasDepois);
    EXPECT_EQ(AvaliaDataServico(d, d.addDays(-1)), TRecusaDataServico::AntesDaAnterior);
    EXPECT_EQ(AvaliaDataServico(QDate(), d), TRecusaDataServico::Nenhuma);
    // The number passed is that of the service being refused, not of the one before it.
    EXPECT_EQ(MensagemDataServico(TRecusaDataServico::AntesDaAnterior, 2),
              QStringLiteral("A data da 2ª monta/inseminação não pode ser menor do que a data da anterior."));
    EXPECT_EQ(MensagemDataServico(TRecusaDataServico::DoisDiasDepois, 5),
              QStringLiteral("A data da 5ª monta/inseminação não pode ser 2 dias maior do que a data da anterior."));
}

TEST(CoberturaRegras, ProximoServicoProposto) {
    const QDate d(2025, 5, 10);
    // Noon is the limit and belongs to the same day: 12:00 proposes 10 May again, 12:01 already
    // proposes 11 May. A missing hour keeps the day, and a missing date gives no proposal.
    EXPECT_EQ(PropoeDataServico(d, QTime(14, 0)), d.addDays(1));
    EXPECT_EQ(PropoeDataServico(d, QTime(12, 0)), d);
    EXPECT_EQ(PropoeDataServico(d, QTime(12, 1)), d.addDays(1));
    EXPECT_EQ(PropoeDataServico(d, QTime()), d);
    EXPECT_FALSE(PropoeDataServico(QDate(), QTime(8, 0)).isValid());
}

TEST(CoberturaRegras, HoraNoMesmoDiaDeveSerPosterior) {
    const QDate d(2025, 5, 10);
    // On one day the later hour must be strictly greater, so 10:00 after 10:00 is refused. On the
    // next day 08:00 is fine, and an hour left empty is accepted.
    EXPECT_FALSE(HoraServicoAceita(d, QTime(10, 0), d, QTime(8, 0)));
    EXPECT_FALSE(HoraServicoAceita(d, QTime(10, 0), d, QTime(10, 0)));
    EXPECT_TRUE(HoraServicoAceita(d, QTime(10, 0), d, QTime(16, 0)));
    EXPECT_TRUE(HoraServicoAceita(d, QTime(10, 0), d.addDays(1), QTime(8, 0)));
    EXPECT_TRUE(HoraServicoAceita(d, QTime(10, 0), d, QTime()));
    // The argument is the later service; the message derives the earlier one from it, 3 - 1 = 2.
    EXPECT_EQ(MensagemMesmoDia(3),
              QStringLiteral("Para que as montas 2 e 3 sejam registradas no mesmo dia, a hora da 3ª monta deve ser maior do que a hora da 2ª monta."));
}

TEST(CoberturaRegras, ReprodutorNaGranjaNaData) {
    const QDate entrada(2025, 1, 10), saida(2025, 4, 30);
    // Both ends count as present: the boar may serve on the day he enters and on the day he
    // leaves. An empty exit date means he is still there, however late the service.
    EXPECT_EQ(AvaliaPresencaReprodutor(entrada.addDays(-1), entrada, saida), TPresencaReprodutor::AindaNaoEntrou);
    EXPECT_EQ(AvaliaPresencaReprodutor(entrada, entrada, saida), TPresencaReprodutor::Presente);
    EXPECT_EQ(AvaliaPresencaReprodutor(saida, entrada, saida), TPresencaReprodutor::Presente);
    EXPECT_EQ(AvaliaPresencaReprodutor(saida.addDays(1), entrada, saida), TPresencaReprodutor::JaSaiu);
    EXPECT_EQ(AvaliaPresencaReprodutor(QDate(2030, 1, 1), entrada, QDate()), TPresencaReprodutor::Presente);
}

TEST(CoberturaRegras, CicloEIntervaloDesmameCobertura) {
    // These four results fit the first argument plus the second, with a second argument of 0
    // counting as 1: 2 and 0 give 3, 1 and 3 give 4.
    EXPECT_EQ(CicloCobertura(0, 0), 1);
    EXPECT_EQ(CicloCobertura(2, 0), 3);
    EXPECT_EQ(CicloCobertura(0, 3), 3);
    EXPECT_EQ(CicloCobertura(1, 3), 4);
    const QDate desmame(2025, 5, 1), servico(2025, 5, 6);
    EXPECT_EQ(IntervaloDesmameCobertura(3, QLatin1Char('D'), servico, desmame), 5);
    // A return to heat doesn't restart the count. It still runs from the weaning, so 5 days plus
    // 21 more make 26.
    EXPECT_EQ(IntervaloDesmameCobertura(3, QLatin1Char('3'), servico.addDays(21), desmame), 26);
    EXPECT_EQ(IntervaloDesmameCobertura(1, QLatin1Char('D'), servico, desmame), 0);  // first cycle
    EXPECT_EQ(IntervaloDesmameCobertura(3, QLatin1Char('E'), servico, desmame), 0);  // after entry
    EXPECT_EQ(IntervaloDesmameCobertura(3, QLatin1Char('D'), servico, QDate()), 0);  // no weaning
    EXPECT_EQ(IntervaloDesmameCobertura(3, QLatin1Char('D'), desmame.addDays(-3), desmame), 0);  // never negative
    // Only '5' and 'E' of the three flags tried mark the service as the first one; after a weaning
    // it can't be.
    EXPECT_TRUE(DefinePrimeiraCobertura(QLatin1Char('5')));
    EXPECT_TRUE(DefinePrimeiraCobertura(QLatin1Char('E')));
    EXPECT_FALSE(DefinePrimeiraCobertura(QLatin1Char('D')));
}

}  // namespace
