/*
 * Fixes how the production phases follow one another when a farm runs only some of them. Most
 * tests first set the phase flags through Fases, and where it matters the edition through
 * SetSistema, then ask for the next, previous, last or listed phases; absent phases are skipped.
 * The settings live in the globals ContextoGranja and vdAplicacao, so the order of these calls
 * decides the answer. The remaining tests cover the translation between phase codes, flag fields
 * and names.
 */
#include "ApoioRebanho.h"
#include "core/herd/Fases.h"
#include "support/NomeCaso.h"

namespace {

// One row of the next-phase table. The six flags stand in the order Fases takes them, sps is the
// letter that decides what follows the last phase, and sistema is the edition.
struct CasoFase {
    const char* nome;
    bool rep, mat, pc, c, rc, t;
    const char* sps;
    const char* sistema;
    int fase, esperada;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoFase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoFase& c, std::ostream* os) { *os << "fase" << c.fase << "->" << c.esperada; }

class ProximaFase : public TesteRebanho, public ::testing::WithParamInterface<CasoFase> {};

TEST_P(ProximaFase, SegueAsFasesDaGranja) {
    const CasoFase& k = GetParam();
    // Flags and edition are both set anew for each row, so no row depends on the one before it.
    Fases(k.rep, k.mat, k.pc, k.c, k.rc, k.t, QString::fromLatin1(k.sps));
    vdAplicacao.SetSistema(QString::fromLatin1(k.sistema));
    EXPECT_EQ(RetornaProximaFase(k.fase), k.esperada) << k.nome;
}

// With nursery on and rearing off, phase 4 goes to 6. From 5 without finishing, the letters H and
// D lead to 7 but T ends with 0. From 2 without a nursery the result is 0, even with U or H. After
// 6, edition 12 gives 8, and edition 10 with U gives 7. The lambda builds the test names from
// nome, which therefore has to differ from row to row.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ProximaFase,
    ::testing::Values(
        CasoFase{"gestacao vai a maternidade", true, true, false, true, false, true, "", "10", 1, 2},
        CasoFase{"maternidade sem creche termina mesmo com U", true, true, false, false, false, true, "U", "10", 2, 0},
        CasoFase{"maternidade sem creche termina com H", true, true, false, false, true, true, "H", "10", 2, 0},
        CasoFase{"maternidade com pre-creche", true, true, true, true, false, true, "", "10", 2, 3},
        CasoFase{"maternidade com creche", true, true, false, true, false, true, "", "10", 2, 4},
        CasoFase{"creche pula a recria ausente", true, true, false, true, false, true, "", "10", 4, 6},
        CasoFase{"pre-creche sem creche vai a recria", true, true, true, false, true, true, "", "10", 3, 5},
        CasoFase{"recria sem terminacao com H", true, true, false, true, true, false, "H", "10", 5, 7},
        CasoFase{"recria sem terminacao com D", true, true, false, true, true, false, "D", "10", 5, 7},
        CasoFase{"recria sem terminacao com T", true, true, false, true, true, false, "T", "10", 5, 0},
        CasoFase{"recria com terminacao", true, true, false, true, true, true, "H", "10", 5, 6},
        CasoFase{"terminacao na edicao 12 vai a avaliacao", true, true, false, true, true, true, "", "12", 6, 8},
        CasoFase{"terminacao na edicao 10 com U", true, true, false, true, true, true, "U", "10", 6, 7},
        CasoFase{"plantel nao tem proxima", true, true, false, true, true, true, "", "10", 0, 0},
        CasoFase{"fase 7 nao tem proxima; com U cai em 7", true, true, false, true, true, true, "U", "10", 7, 7}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

TEST_F(TesteRebanho, FaseAnteriorPorFlags) {
    // Phase 0 answers 99 because 0 is already the answer for phase 1. Maternity and finishing are
    // on in each row, yet with reproduction off phase 4 goes back to 0, not 2. Phase 4 returns to
    // 3 only when there is a pre-nursery.
    struct {
        bool rep, pc, c, rc;
        int fase, esperada;
    } casos[] = {
        {true, false, true, false, 0, 99}, {true, false, true, false, 1, 0}, {true, false, true, false, 2, 1},
        {true, false, true, false, 3, 2},  {true, true, true, false, 4, 3},  {true, false, true, false, 4, 2},
        {false, false, true, false, 4, 0}, {true, false, true, false, 5, 4}, {true, true, false, false, 5, 3},
        {true, false, true, true, 6, 5},   {true, false, true, false, 6, 4}, {true, false, false, false, 6, 2},
        {true, false, true, true, 8, 0},
    };
    for (const auto& k : casos) {
        Fases(k.rep, true, k.pc, k.c, k.rc, true);
        EXPECT_EQ(RetornaFaseAnterior(k.fase), k.esperada) << "fase " << k.fase;
    }
}

TEST_F(TesteRebanho, UltimaFaseEContagem) {
    // Reproduction and maternity do not count as batch phases, so this farm has a last phase of 0
    // and a count of 0.
    Fases(true, true, false, false, false, false);
    EXPECT_EQ(RetornaUltimaFaseLote(), 0);
    EXPECT_EQ(ContaFasesLote(), 0);
    Fases(true, true, true, true, false, false);
    EXPECT_EQ(RetornaUltimaFaseLote(), 4);
    EXPECT_EQ(ContaFasesLote(), 2);
    Fases(true, true, true, true, true, true);
    EXPECT_EQ(RetornaUltimaFaseLote(), 6);
    EXPECT_EQ(ContaFasesLote(), 4);
}

TEST_F(TesteRebanho, ListaDeFases) {
    Fases(true, true, false, true, false, true, QStringLiteral("U"));
    // The list is not in numeric order: the 7 that U brings in comes before 6. Phase 1 appears
    // together with 0, from the reproduction flag.
    EXPECT_EQ(RetornaListaFases(), QStringLiteral("0,1,2,4,7,6"));
    Fases(false, false, true, false, true, false);
    vdAplicacao.SetSistema(QStringLiteral("12"));
    EXPECT_EQ(RetornaListaFases(), QStringLiteral("3,5,8"));
    Fases(false, false, false, false, false, false);
    // Edition 12 would still be set from the step above, where it added phase 8. With no flag on,
    // the list is "0" and not empty.
    vdAplicacao.SetSistema(QStringLiteral("21"));
    EXPECT_EQ(RetornaListaFases(), QStringLiteral("0"));
}

TEST_F(TesteRebanho, FasesDaEmpresaEscolhida) {
    Fases(true, true, false, true, false, true);
    // The flags run reproduction, maternity, pre-nursery, nursery, rearing, finishing. A phase is
    // listed only if both sides have 'S': here reproduction (0 and 1), nursery (4) and rearing
    // (5).
    const TFlagsFases escolhida{"S", "S", "N", "S", "S", "N"};
    const TFlagsFases empresa{"S", "N", "S", "S", "S", "S"};
    EXPECT_EQ(RetornaFasesEmpresa(escolhida, empresa), QStringLiteral("0,1,4,5"));
    ContextoGranja.flSPS = QStringLiteral("I");
    EXPECT_EQ(RetornaFasesEmpresa(escolhida, empresa), QStringLiteral("0,4,5"));
    // An empty choice gives "-1", a code that belongs to no phase, instead of an empty list.
    EXPECT_EQ(RetornaFasesEmpresa(TFlagsFases{}, empresa), QStringLiteral("-1"));
    // Each bit is the position in the flag structure, not the phase code: the nursery is phase 4
    // but bit 3, and finishing is phase 6 but bit 5.
    EXPECT_EQ(RetornaFasesGranja(TFlagsFases{"S", "N", "N", "S", "N", "S"}), 0b101001u);
}

TEST_F(TesteRebanho, CampoInicialECodigoDaFase) {
    // Several codes share one flag: 7 reads the nursery's and 9 the finishing's. A code past 9 has
    // no field.
    EXPECT_EQ(RetornaCampoFase(7), QStringLiteral("flCreche"));
    EXPECT_EQ(RetornaCampoFase(9), QStringLiteral("flTerminacao"));
    EXPECT_EQ(RetornaCampoFase(1), QStringLiteral("flReproducao"));
    EXPECT_TRUE(RetornaCampoFase(10).isEmpty());
    EXPECT_EQ(RetornaCodigoFase(QStringLiteral("pré-creche")), 3);
    EXPECT_EQ(RetornaCodigoFase(QStringLiteral("Terminação")), 6);
    // An unknown name also gives 0, which is the code of the breeding herd, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(RetornaCodigoFase(QStringLiteral("Hospital")), 0);
    ContextoGranja.flSPS = QStringLiteral("D");
    EXPECT_EQ(RetornaFaseInicialLote(), 2);
    Fases(true, true, true, true, false, true);
    EXPECT_EQ(RetornaFaseInicialLote(), 3);
    ContextoGranja.flLocalizacao = QStringLiteral("M");
    EXPECT_TRUE(TipoGranjaAM());
    EXPECT_FALSE(TipoGranjaAL());
}

}  // namespace

namespace {

// One phase-name table for the whole suite: the herd's statements and the general lists
// differ only in what they call a code outside 0..9; phase 9 is the farm's hospital term.
TEST_F(TesteRebanho, NomesDasFasesEForaDaTabela) {
    EXPECT_EQ(RetornaNomeFase(0, false), QStringLiteral("Plantel Reprodutivo"));
    EXPECT_EQ(RetornaNomeFase(3, false), QStringLiteral("Pré-Creche"));
    EXPECT_EQ(RetornaNomeFase(7, false), QStringLiteral("Creche"));
    EXPECT_EQ(RetornaNomeFase(8, false), QStringLiteral("Avaliação"));
    // The third argument chooses the name for a code outside the table: empty by default, or
    // "Creche" on request.
    for (int fora : {-1, 10, 12}) {
        EXPECT_EQ(RetornaNomeFase(fora, false), QString()) << fora;
        EXPECT_EQ(RetornaNomeFase(fora, false, TFaseForaDaTabela::Creche), QStringLiteral("Creche")) << fora;
    }
    // The hospital term is put back by hand at the end. The checks in between are EXPECT and not
    // ASSERT, so a failure still reaches that line.
    const QString antes = ContextoGranja.flNome4;
    ContextoGranja.flNome4 = QStringLiteral("H");
    EXPECT_EQ(RetornaNomeFase(9, false), QStringLiteral("Hospital"));
    ContextoGranja.flNome4 = QStringLiteral("E");
    EXPECT_EQ(RetornaNomeFase(9, true), QStringLiteral("Enfermaria"));
    ContextoGranja.flNome4 = antes;
}

}  // namespace
