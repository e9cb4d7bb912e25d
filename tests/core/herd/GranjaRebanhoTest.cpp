/*
 * Checks that a farm's settings and phase rules are read from its database row, given the farm's
 * code. Each test starts from farm 77 and its goals row, which SetUp inserts into a new test
 * database. Some tests then change the row with UPDATE and expect the next call to follow it,
 * while the edition still comes from vdAplicacao.
 */
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/herd/Fases.h"
#include "support/BancoFazenda.h"

namespace {

class GranjaBanco : public TesteRebanho {
protected:
    void SetUp() override {
        TesteRebanho::SetUp();
        banco = std::make_unique<TBancoFazenda>(amb);
        // Farm 77 has reproduction, maternity and rearing, but no pre-nursery, nursery or
        // finishing, so its phases have gaps to skip.
        banco->Conexao().ExecutaComando(QStringLiteral(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, "
            "flRecria, flTerminacao, flId2, flNome1, nuDiasBanda) VALUES (77, 'Teste', 'H', 'S', 'S', 'N', 'N', 'S', 'N', 'T', 'M', '21')"));
        banco->Conexao().ExecutaComando(QStringLiteral(
            "INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, flUtilizaCorMetaMirel, CorAcimaMeta, CorAbaixoMeta, DiasLactacao_R) "
            "VALUES (77, 77, 'S', 3, 1, 24)"));
    }
    // The database is built on this environment, so amb must be declared first: members are
    // destroyed in reverse order, and banco goes before it.
    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
};

TEST_F(GranjaBanco, CarregaAsConfiguracoesDaGranja) {
    TGlobaisGranja g;
    ASSERT_TRUE(CarregaGranjaRebanho(banco->Conexao(), 77, g));
    EXPECT_EQ(g.flSPS, QStringLiteral("H"));
    EXPECT_EQ(g.flCreche, QStringLiteral("N"));
    EXPECT_EQ(g.flRecria, QStringLiteral("S"));
    EXPECT_EQ(g.flID2, QStringLiteral("T"));
    EXPECT_EQ(g.nuDiasBanda, QStringLiteral("21"));
    EXPECT_EQ(g.flUtilizaCorMetaMirel, QStringLiteral("S"));
    EXPECT_EQ(g.CorAcimaMeta, 3);
    EXPECT_DOUBLE_EQ(g.Meta(QStringLiteral("DiasLactacao_R")), 24);
    TGlobaisGranja nenhuma;
    EXPECT_FALSE(CarregaGranjaRebanho(banco->Conexao(), 9999, nenhuma));
}

TEST_F(GranjaBanco, ProximaFaseDeUmaGranjaNomeada) {
    auto& c = banco->Conexao();
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 2), 5);  // no pre-nursery or nursery: rearing
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 7), 5);  // 7 counts as 0
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 5), 0);  // 'H' has no fallback here
    c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flSPS='U', flTerminacao='S' WHERE cdEmpresa=77"));
    // The version by farm stays at 6 here, while RetornaProximaFase answers 7 for U in the same
    // edition.
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 6), 6);  // edition 10
    vdAplicacao.SetSistema(QStringLiteral("12"));
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 6), 8);
    c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flTerminacao='N', flRecria='N' WHERE cdEmpresa=77"));
    // With rearing and finishing both off, nothing follows phase 3 and the letter U leads to 7.
    EXPECT_EQ(RetornaProximaFaseEmpresa(c, 77, 3), 7);
    // Any farm with a phase sets its bit.
    EXPECT_TRUE(RetornaFasesGranja(c) & (1u << 0));
    const TFlagsFases f = LeFlagsFases(c, 77);
    EXPECT_EQ(f.flMaternidade, QStringLiteral("S"));
    // All phases are chosen, so the farm's own flags decide. After the updates only reproduction
    // (0 and 1) and maternity (2) are left.
    EXPECT_EQ(RetornaFasesEmpresa(c, TFlagsFases{"S", "S", "S", "S", "S", "S"}, 77), QStringLiteral("0,1,2"));
}

}  // namespace
