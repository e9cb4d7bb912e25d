// The covering map's sums per row, worked out by hand from a few coverings.
#include "data/analytics/MapaCoberturas.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using TM = TMapaCoberturas;

qint32 dia(int a, int m, int d) { return qint32(QDate(a, m, d).toJulianDay()); }
// 01/01/2025 is day 45658 after 30/12/1899
constexpr qint64 kSerial2025 = 45658;

TEST(SomasMapaCoberturas, SemanaAposCoberturaNosLimites) {
    const std::pair<int, int> casos[] = {{-1, 0}, {0, 1},    {7, 1},    {8, 2},    {14, 2},  {15, 3},
                                         {98, 14}, {99, 15}, {105, 15}, {106, 16}, {999, 16}, {1000, 0}};
    for (const auto& [dias, semana] : casos) EXPECT_EQ(TM::SemanaAposCobertura(dias), semana) << dias << " dias";
    EXPECT_EQ(TM::DiaSerial(dia(2025, 1, 1)), kSerial2025);
}

// One covering with a cull of the sow in week 3 and a return to heat in week 1, one farrowing of
// 12 born alive and two weanings: two rows (one per loss), each with the farrowing and the weanings.
TEST(SomasMapaCoberturas, CadaPerdaEPartoMultiplicaAsLinhasDaCobertura) {
    TM m;
    m.AdicionaCobertura({10, dia(2025, 1, 1), 2025, 1});
    m.AdicionaOcorrencia({10, dia(2025, 1, 4), 3, true, false});
    m.AdicionaOcorrencia({10, dia(2025, 1, 21), 2, true, false});
    m.AdicionaParto({10, 700, dia(2025, 4, 25), 12});
    m.AdicionaDesmame({10, dia(2025, 5, 15), 5});
    m.AdicionaDesmame({10, dia(2025, 5, 16), 6});
    const auto linhas = m.Linhas();
    ASSERT_EQ(linhas.size(), 1u);
    const TLinhaMapaCoberturas& l = linhas[0];
    EXPECT_EQ(l.chave1, 2025);
    EXPECT_EQ(l.chave2, 1);
    EXPECT_EQ(l.coberturas, 2);
    EXPECT_EQ(l.ocorrencias, 2);
    EXPECT_EQ(l.partosReais, 2);
    EXPECT_EQ(l.desmamesReais, 2);
    EXPECT_EQ(l.descartesMatrizes, 1);
    EXPECT_EQ(l.mortesMatrizes, 0);
    EXPECT_EQ(l.descartesMortesMatrizes, 1);
    EXPECT_EQ(l.somaPartos, 1400);
    EXPECT_EQ(l.somaVivos, 24);
    EXPECT_EQ(l.somaDesmamados, 22);
    EXPECT_EQ(l.primeiraCobertura, dia(2025, 1, 1));
    EXPECT_EQ(l.primeiroParto, dia(2025, 4, 25));
    EXPECT_EQ(l.mediaCoberturaMilesimos, kSerial2025 * 1000);
    EXPECT_EQ(l.mediaPartoMilesimos, (kSerial2025 + 114) * 1000);
    // the weanings' mean day, 15 May at noon, in every row
    EXPECT_EQ(l.mediaDesmameMilesimos, (kSerial2025 + 134) * 1000 + 500);
    EXPECT_EQ(l.ocorrenciasSemana[0], 1);
    EXPECT_EQ(l.tipoSemana[0], 3);
    EXPECT_EQ(l.ocorrenciasSemana[1], 0);
    EXPECT_FALSE(l.tipoSemana[1].has_value());
    EXPECT_EQ(l.ocorrenciasSemana[2], 1);
    EXPECT_EQ(l.tipoSemana[2], 2);
}

// A loss that follows another is left out; a covering whose only loss follows another has no row.
TEST(SomasMapaCoberturas, PerdaRelacionadaFicaDeFora) {
    TM m;
    m.AdicionaCobertura({1, dia(2025, 1, 1), 2025, 1});
    m.AdicionaOcorrencia({1, dia(2025, 1, 3), 1, true, true});
    m.AdicionaCobertura({2, dia(2025, 1, 2), 2025, 1});
    m.AdicionaOcorrencia({2, dia(2025, 1, 5), 1, true, true});
    m.AdicionaOcorrencia({2, dia(2025, 1, 6), 1, false, false});  // a piglet's death: not the sow's
    const auto linhas = m.Linhas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].coberturas, 1);
    EXPECT_EQ(linhas[0].ocorrencias, 1);
    EXPECT_EQ(linhas[0].mortesMatrizes, 0);
    EXPECT_EQ(linhas[0].primeiraCobertura, dia(2025, 1, 2));
    EXPECT_EQ(linhas[0].ocorrenciasSemana[0], 1);
    EXPECT_EQ(linhas[0].tipoSemana[0], 1);
}

// Means of days are cut at the thousandth, as the database averages exact numbers: two thirds
// of a day give 666, not 667. A weaning without its day counts as day 0 in its covering's mean;
// a covering whose weanings all lack their day counts as weaned but stays out of the mean.
TEST(SomasMapaCoberturas, MediasCortadasEDesmameSemDia) {
    TM m;
    m.AdicionaCobertura({1, dia(2025, 1, 1), 2025, 1});
    m.AdicionaCobertura({2, dia(2025, 1, 2), 2025, 1});
    m.AdicionaCobertura({3, dia(2025, 1, 2), 2025, 1});
    m.AdicionaDesmame({1, dia(2025, 1, 2), 9});
    m.AdicionaDesmame({1, kNuloMapa, kNuloMapa});
    m.AdicionaDesmame({2, kNuloMapa, kNuloMapa});
    const auto linhas = m.Linhas();
    ASSERT_EQ(linhas.size(), 1u);
    const TLinhaMapaCoberturas& l = linhas[0];
    EXPECT_EQ(l.mediaCoberturaMilesimos, kSerial2025 * 1000 + 666);
    EXPECT_EQ(l.desmamesReais, 2);
    EXPECT_EQ(l.mediaDesmameMilesimos, (kSerial2025 + 1) * 1000 / 2);
    EXPECT_EQ(l.somaDesmamados, 9);
    EXPECT_FALSE(l.mediaPartoMilesimos.has_value());
    EXPECT_FALSE(l.somaPartos.has_value());
    EXPECT_FALSE(l.somaVivos.has_value());
    EXPECT_FALSE(l.primeiroParto.has_value());
}

// Rows by key, the missing key first; a covering added under two keys counts in both.
TEST(SomasMapaCoberturas, LinhasPorChaveComAFaltanteAntes) {
    TM m;
    m.AdicionaCobertura({1, dia(2025, 1, 1), 7});
    m.AdicionaCobertura({2, dia(2025, 1, 1)});
    m.AdicionaCobertura({3, dia(2025, 1, 8), 5});
    m.AdicionaCobertura({3, dia(2025, 1, 8), 7});
    m.AdicionaParto({3, 30, kNuloMapa, kNuloMapa});
    const auto linhas = m.Linhas();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].chave1, kNuloMapa);
    EXPECT_EQ(linhas[0].coberturas, 1);
    EXPECT_EQ(linhas[1].chave1, 5);
    EXPECT_EQ(linhas[1].somaPartos, 30);
    EXPECT_FALSE(linhas[1].primeiroParto.has_value());
    EXPECT_FALSE(linhas[1].mediaPartoMilesimos.has_value());
    EXPECT_EQ(linhas[2].chave1, 7);
    EXPECT_EQ(linhas[2].coberturas, 2);
    EXPECT_EQ(linhas[2].partosReais, 1);
    EXPECT_EQ(linhas[2].primeiraCobertura, dia(2025, 1, 1));
}

}  // namespace
