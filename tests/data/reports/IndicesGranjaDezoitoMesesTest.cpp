// The performance indices of a whole year over the herd of TGranjaDezoitoMeses (three farms
// kept for 18 months); each expected value is counted by hand from the herd described there.
#include "support/GranjaDezoitoMeses.h"

#include "core/db/TabelasTemp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TI = TmrSQLIndicesDesempenho;
using IndicesDezoitoMeses = TGranjaDezoitoMeses;

struct CasoAno {
    const char* nome;
    const char* granja;
    double estoque, partos, mediaVivos, mediaNascidos, desmamadosFemeaAno, taxaParicao, mediaDNP, percRepCio, percMortes, idc;
};
void PrintTo(const CasoAno& c, std::ostream* os) { *os << c.nome; }

class IndicesDoAno : public IndicesDezoitoMeses, public ::testing::WithParamInterface<CasoAno> {};

// The average stock is the same when nobody filled Datas, or only a month of it: the indices
// fill the farm's daily balances of the year themselves.
TEST_P(IndicesDoAno, EstoqueMedioSemDatasPreenchidasPeloChamador) {
    const CasoAno& c = GetParam();
    abreIndices(QString::fromLatin1(c.granja), 0);
    const double ano = valor("EstoqueMedioMatrizesAno");
    for (const QDate& ultimoDia : {QDate(), QDate(2025, 7, 31)}) {
        SCOPED_TRACE(ultimoDia.isValid() ? "um mes preenchido" : "vazia");
        resultado.Close();
        mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("Datas"));
        if (ultimoDia.isValid()) mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, kInicio, ultimoDia, {}, {}, {});
        TI::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(kInicio), mrSQLFirebird.getFormatedDate(kFim), false);
        TI::RetornaIndicesDesempenho(resultado, q, kInicio, kFim, 0, false, false, false, true, false, {}, {}, {}, {}, {}, {}, {}, {}, {});
        ASSERT_FALSE(resultado.IsEmpty());
        EXPECT_NEAR(valor("EstoqueMedioMatrizesPeriodo"), c.estoque, 1e-9);
        EXPECT_NEAR(valor("EstoqueMedioMatrizesAno"), ano, 1e-9);
        EXPECT_NEAR(valor("DesmamadosFemeaAno"), c.desmamadosFemeaAno, 1e-9);
    }
}

// Every column of every row is the same whether the caller filled the sows' stock before the
// work tables (the report centre) or left the day table empty for the indices to fill (the
// stock fill writes one of the work tables the indices read).
TEST_P(IndicesDoAno, MesmasLinhasComOuSemEstoquePreenchidoPeloChamador) {
    const CasoAno& c = GetParam();
    EscolheGranja(QString::fromLatin1(c.granja));
    const auto linhas = [&](int agrupamento, bool chamadorPreenche) {
        resultado.Close();
        mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("Datas"));
        if (chamadorPreenche) mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, kInicio.addDays(-365), kFim, {}, {}, {});
        TI::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(kInicio), mrSQLFirebird.getFormatedDate(kFim), false);
        TI::RetornaIndicesDesempenho(resultado, q, kInicio, kFim, agrupamento, false, false, false, true, false, {}, {}, {}, {}, {}, {}, {},
                                     {}, {});
        std::vector<std::string> r;
        for (resultado.First(); !resultado.Eof(); resultado.Next()) {
            QStringList l;
            for (int i = 0; i < resultado.FieldCount(); ++i)
                l << resultado.FieldNames().at(i) + QLatin1Char('=') + resultado.Fields(i).Value().toString();
            r.push_back(l.join(QLatin1Char(' ')).toStdString());
        }
        std::sort(r.begin(), r.end());
        return r;
    };
    for (int agrupamento : {0, 11, 20}) {
        SCOPED_TRACE(agrupamento);
        const std::vector<std::string> preenchido = linhas(agrupamento, true);
        ASSERT_FALSE(preenchido.empty());
        EXPECT_EQ(linhas(agrupamento, false), preenchido);
    }
}

TEST_P(IndicesDoAno, ContadosAMao) {
    const CasoAno& c = GetParam();
    abreIndices(QString::fromLatin1(c.granja), 0);
    ASSERT_FALSE(resultado.IsEmpty());
    EXPECT_NEAR(valor("EstoqueMedioMatrizesPeriodo"), c.estoque, 1e-9);
    EXPECT_EQ(valor("nuPartos"), c.partos);
    EXPECT_NEAR(valor("MediaVivos"), c.mediaVivos, 1e-9);
    EXPECT_NEAR(valor("MediaTotalNascidos"), c.mediaNascidos, 1e-9);
    EXPECT_NEAR(valor("DesmamadosFemeaAno"), c.desmamadosFemeaAno, 1e-9);
    EXPECT_NEAR(valor("TaxaParicao"), c.taxaParicao, 1e-9);
    EXPECT_NEAR(valor("MediaDNP"), c.mediaDNP, 1e-9);
    EXPECT_NEAR(valor("PercRepCio"), c.percRepCio, 1e-9);
    EXPECT_NEAR(valor("PercMortesRelDesmames"), c.percMortes, 1e-9);
    EXPECT_NEAR(valor("IDC"), c.idc, 1e-9);
    resultado.Next();
    EXPECT_TRUE(resultado.Eof()) << "one row for the whole herd";
}

INSTANTIATE_TEST_SUITE_P(
    Granjas, IndicesDoAno,
    ::testing::Values(
        // Farm 1 over 01/07/2025-30/06/2026, its first covering (01/03/2025) before the year: 365 days.
        CasoAno{"granja_1",
                "1",
                // a sow counts from her first covering to the eve of her cull or death:
                // A 365, B 01/07-04/01 188, C 10/08- 325, D 19/07-09/12 144, E 25/07- 341,
                // F 12/08- 323, G 20/08- 315, H 01/09- 303, I 01/10- 273; J never covered
                (365 + 188 + 325 + 144 + 341 + 323 + 315 + 303 + 273) / 365.0,
                // A 2, B 1, C 1, D 1, E 2, F 2, G 2, H 2, I 2 (the nurse's farrowing left out)
                15,
                // alive: A 12+13, B 11, C 0, D 11, E 10+12, F 15+14, G 11+12, H 12+13, I 13+12 = 171
                171 / 15.0,
                // plus A's stillborn and mummified, C's 3 stillborn and 1 mummified, G's stillborn
                178 / 15.0,
                // weaned 178 (D's partial 3 and the nurse's 5 included) over 16 weanings that are not
                // the nurse's (C's empty one counts); a cycle of 115 days of gestation, 21 of lactation
                // (14 of 21, C's 0, the nurse's 42 from E's own farrowing: 336 / 16) and 13.6 idle
                178 / 16.0 * 365.25 / (115 + 21 + 13.6),
                // coverings due in the year (09/03/2025-08/03/2026): 17, farrowed 15 (B's of 23/07
                // came back on heat, C's of 10/08 aborted)
                100 * 15 / 17.0,
                // weaning to covering 79 (A 5+5+5, B 6, C 10, E 7+5, F 6+5, G 5+5, H 5+5, I 5),
                // idle between coverings 16 (C: abortion 20/10 to 05/11; B's return on the day
                // of her new covering adds 0), covering to loss 21 + 71, last event to exit
                // 9 (B weaned 27/12, culled 05/01) + 8 (D weaned 02/12, died 10/12): 204 / 15
                204 / 15.0,
                // 1 return to heat over 23 coverings of the year
                100 / 23.0,
                // deaths A 1 + F 2 over piglets to wean 181: A 12+10+13, B 10+11, C 0, D 11+2,
                // E 10+5+12, F 15-5+14, G 11+12, H 12+13, I 13
                100 * 3 / 181.0,
                79 / 14.0},
        // Every farm in one row: farms 2 and 150 add a sow covered all year each and three
        // plain cycles each.
        CasoAno{"todas_as_granjas",
                "0",
                (365 + 188 + 325 + 144 + 341 + 323 + 315 + 303 + 273 + 365 + 365) / 365.0,
                21,
                (171 + 33 + 30) / 21.0,
                (178 + 33 + 30) / 21.0,
                // weaned 178 + 63 over 22 weanings; lactation (336 + 6 x 21) / 22 = 21;
                // idle (204 + 6 x 5) / 21
                241 / 22.0 * 365.25 / (115 + 21 + 234 / 21.0),
                // K and L: 3 coverings due each, all farrowed
                100 * 21 / 23.0,
                234 / 21.0,
                // K and L covered 3 times each in the year
                100 / 29.0,
                100 * 3 / 244.0,
                109 / 20.0}),
    [](const auto& i) { return std::string(i.param.nome); });

// The stock of sows day by day is a count of the herd at each day: each day equals the herd the
// program counts at that date (the sow's latest event up to it), never below 0. Counted by hand
// for farm 1: on 01/07/2025 A and B nursing and the gilts C to I not yet covered; on 01/01/2026
// A, C, I and F (covered that day) gestating, G and H nursing, B and E empty, D dead.
TEST_F(IndicesDezoitoMeses, EstoqueDiaADiaEhORebanhoDeCadaDia) {
    struct TDia {
        int marras, matrizes, vazias, gestantes, lactantes;
        bool operator==(const TDia&) const = default;
    };
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    for (const char* granja : {"1", "2", "150", "0"}) {
        SCOPED_TRACE(granja);
        preencheDatas(QLatin1String(granja));
        std::map<QDate, TDia> dias;
        TvdQuery d(&r.Conexao());
        d.SQL() << QStringLiteral("SELECT Data, SaldoMarras, SaldoMatrizes, SaldoVazias, SaldoGestantes, SaldoLactantes, Valor FROM ") + datas +
                       QStringLiteral(" WHERE cdEmpresa = ") + QLatin1String(granja);
        d.Open();
        for (d.First(); !d.Eof(); d.Next()) {
            const TDia dia{int(d.Fields(1).AsInteger()), int(d.Fields(2).AsInteger()), int(d.Fields(3).AsInteger()),
                           int(d.Fields(4).AsInteger()), int(d.Fields(5).AsInteger())};
            dias[d.Fields(0).AsDate()] = dia;
            EXPECT_GE(std::min({dia.marras, dia.vazias, dia.gestantes, dia.lactantes}), 0) << d.Fields(0).AsDate().toString(Qt::ISODate).toStdString();
            EXPECT_EQ(dia.matrizes, dia.vazias + dia.gestantes + dia.lactantes);
            EXPECT_EQ(d.Fields(6).AsInteger(), dia.matrizes);
        }
        ASSERT_EQ(qint64(dias.size()), kInicio.daysTo(kFim) + 1);
        for (QDate dia = kInicio; dia <= kFim; dia = dia.addDays(9)) {
            mrSQLFirebird.GeraEstoqueMatrizesFiltro(q, {}, dia, {}, {}, {});
            TDia contado{};
            mrSQLFirebird.RetornaComposicaoRebanho(q, 1, dia, contado.marras, contado.matrizes, contado.vazias, contado.gestantes,
                                                   contado.lactantes);
            q.Close();
            EXPECT_TRUE(dias[dia] == contado) << dia.toString(Qt::ISODate).toStdString() << ": " << dias[dia].matrizes << " x "
                                              << contado.matrizes;
        }
        if (QLatin1String(granja) == QLatin1String("1")) {
            EXPECT_TRUE((dias[QDate(2025, 7, 1)] == TDia{7, 2, 0, 0, 2}));
            EXPECT_TRUE((dias[QDate(2026, 1, 1)] == TDia{0, 8, 2, 4, 2}));
        }
    }
}

struct CasoPeriodo {
    const char* nome;
    int agrupamento;
    std::map<std::string, std::tuple<std::string, int, int>> grupos;  // key: name, coverings, farrowings
};
void PrintTo(const CasoPeriodo& c, std::ostream* os) { *os << c.nome; }

class IndicesPorPeriodo : public IndicesDezoitoMeses, public ::testing::WithParamInterface<CasoPeriodo> {};

// Farm 1's coverings of the year by month: Jul 4, Aug 4, Sep 1 | Oct 1, Nov 1, Dec 1 |
// Jan 4, Feb 1, Mar 1 | Apr 1, May 3, Jun 1 (23); farrowings: Nov 3, Dec 4 | Jan 1, Feb 1 |
// Apr 3, May 2, Jun 1 (15). Every group of the year has its row, also one without farrowings.
TEST_P(IndicesPorPeriodo, UmaLinhaPorGrupoSomandoOAno) {
    const CasoPeriodo& c = GetParam();
    abreIndices(QStringLiteral("1"), c.agrupamento);
    std::map<std::string, std::tuple<std::string, int, int>> lido;
    for (resultado.First(); !resultado.Eof(); resultado.Next())
        lido[resultado.FieldByName(QStringLiteral("cdGrupo")).AsString().trimmed().toStdString()] = {
            resultado.FieldByName(QStringLiteral("nmGrupo")).AsString().trimmed().toStdString(), int(valor("nuCoberturas")),
            int(valor("nuPartos"))};
    EXPECT_EQ(lido, c.grupos);
}

INSTANTIATE_TEST_SUITE_P(
    Agrupamentos, IndicesPorPeriodo,
    ::testing::Values(CasoPeriodo{"mes",
                                  11,
                                  {{"2025/07", {"07/2025", 4, 0}},
                                   {"2025/08", {"08/2025", 4, 0}},
                                   {"2025/09", {"09/2025", 1, 0}},
                                   {"2025/10", {"10/2025", 1, 0}},
                                   {"2025/11", {"11/2025", 1, 3}},
                                   {"2025/12", {"12/2025", 1, 4}},
                                   {"2026/01", {"01/2026", 4, 1}},
                                   {"2026/02", {"02/2026", 1, 1}},
                                   {"2026/03", {"03/2026", 1, 0}},
                                   {"2026/04", {"04/2026", 1, 3}},
                                   {"2026/05", {"05/2026", 3, 2}},
                                   {"2026/06", {"06/2026", 1, 1}}}},
                      CasoPeriodo{"trimestre",
                                  12,
                                  {{"2025/3", {"3º/2025", 9, 0}},
                                   {"2025/4", {"4º/2025", 3, 7}},
                                   {"2026/1", {"1º/2026", 6, 2}},
                                   {"2026/2", {"2º/2026", 5, 6}}}},
                      CasoPeriodo{"semestre", 13, {{"2025/2", {"2º/2025", 12, 7}}, {"2026/1", {"1º/2026", 11, 8}}}},
                      CasoPeriodo{"ano", 14, {{"2025", {"2025", 12, 7}}, {"2026", {"2026", 11, 8}}}}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
