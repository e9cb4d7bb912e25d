// The body condition report on the herd fixture: sow 101 is weighed at the covering, farrowing
// and weaning of her first cycle and covered again (twice) for her second; her weight changes
// and intervals are counted by hand from those events.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"

#include <gtest/gtest.h>

namespace {

class VariacaoCorporal : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        peso(QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura"), r.CobM1C1, 200);
        peso(QStringLiteral("emrParto"), QStringLiteral("cdParto"), r.PartoM1C1, 230);
        peso(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame"), r.DesmM1C1, 207);
        peso(QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura"), r.CobM1C2b, 210);
        // sow 102: weighed at every event of her one cycle, but her next covering is a wet-nurse one
        peso(QStringLiteral("emrParto"), QStringLiteral("cdParto"), r.PartoM2C1, 240);
        peso(QStringLiteral("emrDesmame"), QStringLiteral("cdDesmame"), r.DesmM2C1, 220);
    }
    void peso(const QString& tabela, const QString& chave, int codigo, double kg) {
        r.Executa(QStringLiteral("UPDATE %1 SET PesoMatriz = %2 WHERE %3 = %4").arg(tabela).arg(kg).arg(chave).arg(codigo));
    }
};

TEST_F(VariacaoCorporal, SegundoCicloComAsVariacoesDoPrimeiro) {
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(q, {}, {});
    ASSERT_EQ(q.RecordCount(), 1);  // the gilt's first cycle has no cycle before it
    EXPECT_EQ(Coluna(QStringLiteral("IDMatriz")).toString(), QStringLiteral("101"));
    EXPECT_EQ(Coluna(QStringLiteral("dtCobertura")).toDate(), QDate(2024, 8, 1));  // the cycle's last covering
    EXPECT_EQ(Coluna(QStringLiteral("CicloMatriz")).toString(), QStringLiteral("02/02"));
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMatrizCob")).toDouble(), 210);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMatrizParto")).toDouble(), 230);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PesoMatrizDesm")).toDouble(), 207);
    EXPECT_NEAR(Coluna(QStringLiteral("VariacaoParto")).toDouble(), 15.0, 1e-6);     // (230-200)/200
    EXPECT_NEAR(Coluna(QStringLiteral("VariacaoDesmame")).toDouble(), -10.0, 1e-6);  // (207-230)/230
    EXPECT_EQ(Coluna(QStringLiteral("IDC")).toInt(), 5);   // weaning 05/07 to first covering 10/07
    EXPECT_EQ(Coluna(QStringLiteral("IDP")).toInt(), 27);  // to the last covering 01/08
    EXPECT_EQ(Coluna(QStringLiteral("nuDesmamados")).toInt(), 9);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaVivos")).toDouble(), 12.5);        // (12 + 13) / 2
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaDesmamados")).toDouble(), 10.5);   // (9 + 12) / 2
}

TEST_F(VariacaoCorporal, SemOPesoNoPartoAMatrizNaoAparece) {
    peso(QStringLiteral("emrParto"), QStringLiteral("cdParto"), r.PartoM1C1, 0);
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(q, {}, {});
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(VariacaoCorporal, PeriodoDaCobertura) {
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(q, QDate(2024, 8, 2), {});
    EXPECT_EQ(q.RecordCount(), 0);
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(q, QDate(2024, 7, 1), QDate(2024, 8, 1));
    EXPECT_EQ(q.RecordCount(), 1);
    TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(q, {}, QDate(2024, 7, 31));
    EXPECT_EQ(q.RecordCount(), 0);
}

}  // namespace
