// The farm's gilt retention targets: the defaults a farm without a row gets, the eleven targets
// written together, and the default entry period from the farm's goals.
#include "TesteRelatoriosBase.h"
#include "core/db/vdConnection.h"
#include "data/reports/MetasRetencao.h"

#include <gtest/gtest.h>

namespace {

class MetasRetencaoGranja : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMetaTaxaRetencao"));
    }
    int linhas(int granja) {
        Abre(QStringLiteral("SELECT COUNT(*) AS n FROM emrMetaTaxaRetencao WHERE cdEmpresa = %1").arg(granja));
        return Coluna(QStringLiteral("n")).toInt();
    }
};

TEST_F(MetasRetencaoGranja, GranjaSemLinhaRecebeOsPadroesUmaVez) {
    ASSERT_EQ(linhas(1), 0);
    const QVector<double> esperado{90, 85, 76, 68, 62, 55, 40, 30, 20, 10, 0};
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 1), esperado);
    EXPECT_EQ(linhas(1), 1);
    // read again: the same row, not a second one; another farm keeps none
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 1), esperado);
    EXPECT_EQ(linhas(1), 1);
    EXPECT_EQ(linhas(2), 0);
}

TEST_F(MetasRetencaoGranja, GravaAsOnzeMetasDaGranja) {
    MetasRetencao::Carrega(r.Conexao(), 1);
    MetasRetencao::Carrega(r.Conexao(), 2);
    const QVector<double> novas{95, 80.5, 70, 60, 50, 45, 35, 25, 15, 5, 1};
    MetasRetencao::Grava(r.Conexao(), 1, novas);
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 1), novas);
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 2), MetasRetencao::Padrao()) << "another farm's row is left alone";
}

TEST_F(MetasRetencaoGranja, FalhaNoMeioNaoDeixaMetadeGravada) {
    MetasRetencao::Carrega(r.Conexao(), 1);
    // the database refuses the eighth target: the seven before it must not stay written
    r.Conexao().ExecutaComando(QStringLiteral("CREATE EXCEPTION exMetaTeste 'meta recusada'"));
    r.Conexao().ExecutaComando(QStringLiteral(
        "CREATE TRIGGER trMetaTeste FOR emrMetaTaxaRetencao BEFORE UPDATE AS BEGIN "
        "IF (NEW.vlMetaCiclo7 = 33) THEN EXCEPTION exMetaTeste; END"));
    const QVector<double> novas{91, 86, 77, 69, 63, 56, 41, 33, 21, 11, 1};
    EXPECT_ANY_THROW(MetasRetencao::Grava(r.Conexao(), 1, novas));
    r.Conexao().ExecutaComando(QStringLiteral("DROP TRIGGER trMetaTeste"));
    r.Conexao().ExecutaComando(QStringLiteral("DROP EXCEPTION exMetaTeste"));
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 1), MetasRetencao::Padrao());
}

TEST_F(MetasRetencaoGranja, QuantidadeErradaDeMetasERecusada) {
    MetasRetencao::Carrega(r.Conexao(), 1);
    EXPECT_ANY_THROW(MetasRetencao::Grava(r.Conexao(), 1, {50, 40}));
    EXPECT_EQ(MetasRetencao::Carrega(r.Conexao(), 1), MetasRetencao::Padrao());
}

TEST(MetasRetencaoPeriodo, PeriodoPadraoDasMetasDaGranja) {
    // selection 150, covering 210, gestation 114: L = 174; cycle 114 + 21 + 5: C = 140
    const QDate hoje(2026, 12, 15);
    const MetasRetencao::TPeriodo p = MetasRetencao::PeriodoPadrao(hoje, 150, 210, 114, 21, 5);
    EXPECT_EQ(p.inicio.daysTo(hoje), 874);
    EXPECT_EQ(p.fim.daysTo(hoje), 454);
}

}  // namespace
