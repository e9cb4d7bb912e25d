#include "data/analytics/CustoRacaoDia.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

qint32 dia(int a, int m, int d) { return qint32(QDate(a, m, d).toJulianDay()); }

TEST(CustoRacaoDia, MediaDaJanelaDeMesesEUltimaEntradaEmCadaDia) {
    // quantity, total value, unit price
    const std::vector<TEntradaCustoRacao> entradas{{dia(2025, 1, 15), 100, 200, 2.0},
                                                   {dia(2025, 3, 2), 20, 50, 2.5},
                                                   {dia(2025, 3, 31), 50, 150, 3.0},
                                                   {dia(2025, 8, 31), 100, 400, 4.0}};
    struct TCaso {
        QDate dia;
        double media, ultima;
    };
    const TCaso casos[] = {
        {QDate(2025, 1, 14), 0, 0},                             // before any entry
        {QDate(2025, 1, 15), 2.0, 2.0},                         // an entry counts on its own day
        {QDate(2025, 7, 14), 400.0 / 170, 3.0},                 // the window (01-14, 07-14] still holds 01-15
        {QDate(2025, 7, 15), 200.0 / 70, 3.0},                  // (01-15, 07-15]: the window's first day is left out
        {QDate(2025, 8, 31), 600.0 / 170, 4.0},                 // 6 months before 08-31 is 02-28: 03-02 is in
        {QDate(2026, 2, 28), 400.0 / 100, 4.0},                 // (2025-08-28, 2026-02-28]
        {QDate(2026, 3, 31), 0, 4.0},                           // an empty window keeps the latest price
    };
    std::vector<qint32> dias;
    for (const TCaso& c : casos) dias.push_back(qint32(c.dia.toJulianDay()));
    const auto r = CustoRacaoNosDias(entradas, dias, 6);
    ASSERT_EQ(r.size(), dias.size());
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(casos[i].dia.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(r[i].mediaPonderada, casos[i].media);
        EXPECT_DOUBLE_EQ(r[i].ultimaCompra, casos[i].ultima);
    }
}

TEST(CustoRacaoDia, NoMesmoDiaValeAUltimaDaOrdemEJanelaDeOutrosMeses) {
    const std::vector<TEntradaCustoRacao> entradas{{dia(2025, 5, 31), 10, 50, 5.0}, {dia(2025, 5, 31), 30, 180, 6.0}};
    struct TCaso {
        int meses;
        double media, ultima;
    };
    // on 2025-06-30: one month back is 05-30 (entries in), zero months leaves the window empty
    for (const TCaso c : {TCaso{1, 230.0 / 40, 6.0}, TCaso{0, 0, 6.0}, TCaso{-2, 0, 6.0}}) {
        SCOPED_TRACE(c.meses);
        const auto r = CustoRacaoNosDias(entradas, {dia(2025, 6, 30)}, c.meses);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0].mediaPonderada, c.media);
        EXPECT_DOUBLE_EQ(r[0].ultimaCompra, c.ultima);
    }
    // one month before 06-30 is 05-30, before 07-31 is 06-30: the 05-31 entries fall out
    const auto r = CustoRacaoNosDias(entradas, {dia(2025, 6, 30), dia(2025, 7, 31)}, 1);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[1].mediaPonderada, 0);
    EXPECT_DOUBLE_EQ(r[1].ultimaCompra, 6.0);
    EXPECT_TRUE(CustoRacaoNosDias(entradas, {}, 6).empty());
    const auto semEntradas = CustoRacaoNosDias({}, {dia(2025, 6, 30)}, 6);
    ASSERT_EQ(semEntradas.size(), 1u);
    EXPECT_DOUBLE_EQ(semEntradas[0].mediaPonderada, 0);
    EXPECT_DOUBLE_EQ(semEntradas[0].ultimaCompra, 0);
}

}  // namespace
