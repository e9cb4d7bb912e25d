// The farrowing form's decisions without a window: the gestation limits per farrowing type
// (and the switch to premature), the duration and its text, the litter weights.
#include "events/sows/PartoRegras.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Premature acceptable range 105..112, as a farm would set it.
TLimitesValidacao Prematura() {
    TLimitesValidacao l;
    // The permitted range, 95 to 113, is deliberately wider than the acceptable one. A gestation
    // of 113 or 104 days lies inside it, yet the table expects the type to stay as given, so it is
    // the acceptable range that decides the switch to premature.
    l.minPermitido = 95;
    l.maxPermitido = 113;
    l.minAceitavel = 105;
    l.maxAceitavel = 112.9;  // read as whole days: 112
    return l;
}

// One row of the gestation table: the days and type entered, then the type and the limits line
// that must come back. An empty linhaEsperada means that no limits line is to be used, which is
// what happens when the type has just been switched.
struct CasoGestacao {
    const char* nome;
    int dias, tipo;
    // False passes no premature range at all, so the switch has nothing to compare the days with.
    bool comFaixa;
    int tipoEsperado;
    const char* linhaEsperada;
};
// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the struct. Without it a failing case would be printed as raw bytes instead of
// by name.
void PrintTo(const CasoGestacao& c, std::ostream* os) { *os << c.nome; }

class GestacaoParto : public ::testing::TestWithParam<CasoGestacao> {};

TEST_P(GestacaoParto, TipoELimites) {
    const CasoGestacao& c = GetParam();
    // The first branch is written as an optional because a plain TLimitesValidacao and nullopt
    // have no common type, and the conditional would not compile.
    const auto faixa = c.comFaixa ? std::optional<TLimitesValidacao>(Prematura()) : std::nullopt;
    const TGestacaoParto g = AvaliaGestacaoParto(c.dias, c.tipo, faixa);
    EXPECT_EQ(g.tipo, c.tipoEsperado);
    // QString compares a null and an empty string as equal, so the rows expecting "" accept either
    // from the function.
    EXPECT_EQ(g.linha, QString::fromLatin1(c.linhaEsperada));
}

using namespace TipoParto;
// Normal and Distocico switch when the days fall in 105 to 112: 112 gives Prematuro, while 113 and
// 104 leave Normal in place. The induced types keep their type and the normal limits even at 110
// or 112. A type that is already premature stays so outside the range, at 116 or 100, and is held
// to the premature limits.
INSTANTIATE_TEST_SUITE_P(
    Tabela, GestacaoParto,
    ::testing::Values(CasoGestacao{"normal aos 112 dias vira prematuro sem teste", 112, Normal, true, Prematuro, ""},
                      CasoGestacao{"distocico aos 105 dias vira prematuro e distocico", 105, Distocico, true, PrematuroDistocico, ""},
                      CasoGestacao{"normal aos 113 dias fora da faixa prematura", 113, Normal, true, Normal, "GestacaoNormal"},
                      CasoGestacao{"normal aos 104 dias abaixo da faixa prematura", 104, Normal, true, Normal, "GestacaoNormal"},
                      CasoGestacao{"induzido aos 112 dias pelos limites normais", 112, Induzido, true, Induzido, "GestacaoNormal"},
                      CasoGestacao{"induzido e distocico aos 110 dias pelos limites normais", 110, InduzidoDistocico, true,
                                   InduzidoDistocico, "GestacaoNormal"},
                      CasoGestacao{"prematuro pelos limites prematuros", 116, Prematuro, true, Prematuro, "GestacaoPrematura"},
                      CasoGestacao{"prematuro e distocico pelos limites prematuros", 100, PrematuroDistocico, true, PrematuroDistocico,
                                   "GestacaoPrematura"},
                      CasoGestacao{"normal sem faixa prematura", 112, Normal, false, Normal, "GestacaoNormal"}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// One row of the duration table. An invalid QTime stands for an hour that was not filled in, and
// both hours are needed before minutes can be expected.
struct CasoDuracao {
    const char* nome;
    QDate inicio, fim;
    QTime horaInicio, horaFim;
    TDuracaoParto::Recusa recusa;
    // A value of -1 in minutos means that no duration was worked out, whereas 0 is a real
    // duration, with start and end at the same moment. The days are signed, so an end on the day
    // before the start gives -1.
    int minutos, dias;
};
void PrintTo(const CasoDuracao& c, std::ostream* os) { *os << c.nome; }

class DuracaoParto : public ::testing::TestWithParam<CasoDuracao> {};

TEST_P(DuracaoParto, OrdemEMinutos) {
    const CasoDuracao& c = GetParam();
    const TDuracaoParto d = AvaliaDuracaoParto(c.inicio, c.fim, c.horaInicio, c.horaFim);
    EXPECT_EQ(d.recusa, c.recusa);
    EXPECT_EQ(d.minutos, c.minutos);
    EXPECT_EQ(d.dias, c.dias);
}

const QDate kDia(2025, 3, 10);
// With both hours, 08:00 to 07:00 of the next day is 24 hours less one, 1380 minutes, but on the
// same day it is refused. With no hours only the dates can be judged: one day apart passes and two
// days are refused.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DuracaoParto,
    ::testing::Values(
        CasoDuracao{"oito as sete no mesmo dia recusado", kDia, kDia, QTime(8, 0), QTime(7, 0), TDuracaoParto::HoraFimAntesDoInicio, -1, 0},
        CasoDuracao{"oito as sete do dia seguinte 1380 minutos", kDia, kDia.addDays(1), QTime(8, 0), QTime(7, 0), TDuracaoParto::Nenhuma,
                    1380, 1},
        CasoDuracao{"fim antes do inicio", kDia, kDia.addDays(-1), QTime(), QTime(), TDuracaoParto::FimAntesDoInicio, -1, -1},
        CasoDuracao{"sem horas e dois dias", kDia, kDia.addDays(2), QTime(), QTime(), TDuracaoParto::MaisDeUmDia, -1, 2},
        CasoDuracao{"sem horas e um dia", kDia, kDia.addDays(1), QTime(), QTime(), TDuracaoParto::Nenhuma, -1, 1},
        CasoDuracao{"so a hora de inicio nao calcula", kDia, kDia, QTime(6, 0), QTime(), TDuracaoParto::Nenhuma, -1, 0},
        CasoDuracao{"mesmo dia e mesma hora", kDia, kDia, QTime(6, 15), QTime(6, 15), TDuracaoParto::Nenhuma, 0, 0}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// The minutes are split by 60: 330 is 5 hours and 30 minutes. The hours are padded to two digits,
// and a part that is zero is left out, so 1380 shows only hours and 45 only minutes.
TEST(DuracaoPartoTexto, HorasEMinutos) {
    EXPECT_EQ(TextoDuracaoParto(330), QStringLiteral("05 horas e 30 minutos de duração"));
    EXPECT_EQ(TextoDuracaoParto(1380), QStringLiteral("23 horas de duração"));
    EXPECT_EQ(TextoDuracaoParto(45), QStringLiteral("45 minutos de duração"));
    EXPECT_EQ(TextoDuracaoParto(60), QStringLiteral("01 horas de duração"));
}

// Three values cover the three outcomes. 1380 exceeds the permitted 1200 and is refused; 800 is
// permitted but above the acceptable 719, so it is accepted with a mark; 300 lies within 90 to 719
// and clears the mark.
TEST(DuracaoPartoLimites, RecusaMarcaOuLimpa) {
    TLimitesValidacao l;
    l.minPermitido = 10;
    l.maxPermitido = 1200;
    l.minAceitavel = 90;   // shown as 1 hour
    l.maxAceitavel = 719;  // shown as 11 hours
    const TResultadoValidacao longo = AvaliaDuracaoLimites(l, 1380);
    EXPECT_TRUE(longo.recusado);
    // The message quotes the acceptable range, not the permitted one that caused the refusal. Its
    // ends are cut to whole hours: 90 / 60 gives 1 and 719 / 60 gives 11.
    EXPECT_EQ(longo.MensagemCompleta(),
              QStringLiteral("parto: você registrou um valor de 23 horas de duração. O valor esperado vai de 1 a 11 horas de duração."));
    const TResultadoValidacao alerta = AvaliaDuracaoLimites(l, 800);
    EXPECT_FALSE(alerta.recusado);
    EXPECT_EQ(alerta.marca, TAcaoMarca::Mostra);
    // 800 minutes is 13 * 60 + 20, and the hint spells it with the same wording as the duration
    // text.
    EXPECT_TRUE(alerta.dica.contains(QStringLiteral("13 horas e 20 minutos de duração"))) << alerta.dica.toStdString();
    const TResultadoValidacao certo = AvaliaDuracaoLimites(l, 300);
    EXPECT_FALSE(certo.recusado);
    EXPECT_EQ(certo.marca, TAcaoMarca::Limpa);
}

// The arguments after the mode are the piglet count, the litter weight and the mean weight. Mode
// "M" starts from the mean, 12 * 1.4 = 16.8, and mode "T" from the total, 15.5 / 10 = 1.55. The
// weight that is not typed is passed as 0, so it must come from the calculation.
TEST(PesosLeitegada, DigitadoECalculado) {
    const TPesosLeitegada medio = CalculaPesosLeitegada(QStringLiteral("M"), 12, 0, 1.4);
    EXPECT_DOUBLE_EQ(medio.leitegada, 16.8);
    EXPECT_DOUBLE_EQ(medio.leitao, 1.4);
    EXPECT_TRUE(medio.digitadoHabilitado);
    const TPesosLeitegada total = CalculaPesosLeitegada(QStringLiteral("T"), 10, 15.5, 0);
    EXPECT_DOUBLE_EQ(total.leitao, 1.55);
    EXPECT_DOUBLE_EQ(total.leitegada, 15.5);
    // With no piglets both weights must come back as zero although 3.0 and 1.2 are passed in, and
    // the typed field is disabled. In mode "T" this case also keeps the total from being divided
    // by a count of zero.
    for (const char* modo : {"M", "T"}) {
        const TPesosLeitegada nenhum = CalculaPesosLeitegada(QString::fromLatin1(modo), 0, 3.0, 1.2);
        EXPECT_FALSE(nenhum.digitadoHabilitado) << modo;
        EXPECT_EQ(nenhum.leitegada, 0) << modo;
        EXPECT_EQ(nenhum.leitao, 0) << modo;
    }
}

}  // namespace
