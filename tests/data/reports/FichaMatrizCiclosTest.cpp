// The first-parity rows: one per sow whose first litter was weaned in the period, the wet-nurse
// litters and later cycles left out. Expected rows from the herd fixture's events.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLFichaMatrizCiclos.h"

#include <gtest/gtest.h>

namespace {

class FichaMatrizCiclos : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
    }
    QStringList matrizes(const QDate& inicio, const QDate& fim, const QString& racas = {}) {
        TmrSQLFichaMatrizCiclos::RetornaFichaMatrizCiclos(q, racas, fim, inicio);
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << Coluna(QStringLiteral("Matriz")).toString().trimmed() + QLatin1Char(':') + Coluna(QStringLiteral("nuDesmamado")).toString();
        return l;
    }
};

TEST_F(FichaMatrizCiclos, PrimeiroDesmameNoPeriodo) {
    // M1 weaned her first litter on 05/07/2024, M2 on 09/07/2024; M1's second weaning (14/12) is cycle 2
    const QStringList todas = matrizes(QDate(2024, 7, 1), QDate(2024, 12, 31));
    ASSERT_EQ(todas.size(), 2) << todas.join(' ').toStdString();
    EXPECT_TRUE(todas[0].startsWith(QStringLiteral("101:")));
    EXPECT_TRUE(todas[1].startsWith(QStringLiteral("102:")));
    EXPECT_EQ(matrizes(QDate(2024, 7, 6), QDate(2024, 12, 31)).size(), 1) << "M1's weaning before the period";
    EXPECT_TRUE(matrizes(QDate(2024, 8, 1), QDate(2024, 12, 31)).isEmpty()) << "a second cycle is no first parity";
    EXPECT_TRUE(matrizes(QDate(2024, 7, 1), QDate(2024, 12, 31), QStringLiteral("999")).isEmpty()) << "another breed";
}

}  // namespace
