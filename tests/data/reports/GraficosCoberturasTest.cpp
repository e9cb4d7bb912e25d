// The rate of returns to heat (type 3) against the coverings, over 2023 (the shared fixture's
// own coverings live in 2024 and 2025).
//   May: coverings of X (02/05) and Y (03/05); X returns to heat on 20/05 and 22/05, Y on 25/05.
//   June: no covering; Y's covering gets an abortion (type 4) on 10/06, another type.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCoberturas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ConvencoesGraficos;

class GraficosCoberturas : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreencheDatasAno(r, 2023);
        const int x = r.InsereMatriz(QStringLiteral("X"), QDate(2022, 10, 1));
        const int y = r.InsereMatriz(QStringLiteral("Y"), QDate(2022, 10, 1));
        const int cx = r.InsereCobertura(x, 1, QDate(2023, 5, 2));
        const int cy = r.InsereCobertura(y, 1, QDate(2023, 5, 3));
        ocorrencia(x, cx, 3, QDate(2023, 5, 20));
        ocorrencia(x, cx, 3, QDate(2023, 5, 22));
        ocorrencia(y, cy, 3, QDate(2023, 5, 25));
        ocorrencia(y, cy, 4, QDate(2023, 6, 10));
    }
    void ocorrencia(int matriz, int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(matriz, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
    }
    struct TLinha {
        int coberturas, ocorrencias;
        double aux, perc;
    };
    std::map<int, TLinha> serie(const QString& tipo) {
        TmrSQLGraficosCoberturas::RetornaGraficoTaxaOcorrencia(q, tipo, QDate(2023, 5, 1), QDate(2023, 6, 30), tpMes, {});
        std::map<int, TLinha> s;
        for (q.First(); !q.Eof(); q.Next())
            s[q.FieldByName(QStringLiteral("Periodo")).AsInteger()] = {
                static_cast<int>(q.FieldByName(QStringLiteral("QtdeCoberturas")).AsInteger()),
                static_cast<int>(q.FieldByName(QStringLiteral("QtdeOcorrencias")).AsInteger()),
                q.FieldByName(QStringLiteral("PercOcoAux")).AsFloat(), q.FieldByName(QStringLiteral("PercOco")).AsFloat()};
        return s;
    }
};

TEST_F(GraficosCoberturas, MoreReturnsThanCoveringsCapTheRateAt100) {
    auto s = serie(QStringLiteral("3"));
    ASSERT_EQ(s.size(), 2u);
    // X's covering has two returns and still counts once
    EXPECT_EQ(s[5].coberturas, 2);
    EXPECT_EQ(s[5].ocorrencias, 3);
    EXPECT_DOUBLE_EQ(s[5].aux, 150);
    EXPECT_DOUBLE_EQ(s[5].perc, 100);
    EXPECT_EQ(s[6].coberturas, 0);
    EXPECT_DOUBLE_EQ(s[6].perc, 0);
}

TEST_F(GraficosCoberturas, AnOccurrenceInAMonthWithoutCoveringsGivesNoRate) {
    auto s = serie(QStringLiteral("4"));
    EXPECT_EQ(s[5].coberturas, 2);
    EXPECT_EQ(s[5].ocorrencias, 0);
    EXPECT_EQ(s[6].ocorrencias, 1);
    EXPECT_DOUBLE_EQ(s[6].aux, 0);
    EXPECT_DOUBLE_EQ(s[6].perc, 0);
    EXPECT_THROW(serie(QStringLiteral("3)) OR (1=1")), EvdErro);
}

}  // namespace
