// What the performance reports decide before they print, without a window: the sections by
// kind and phase boxes, the section lists, the grouping codes and the checks with their messages.
#include "reports/centre/DesempenhoRelManejo.h"

#include "reportengine/ConjuntoDados.h"
#include "reports/centre/DesempenhoAgrupado.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds plain structs and literals to the performance reports' rule functions and compares what
// they return. The sections and the checks are table-driven: a case struct pairs an input with its
// expected result, small builders fill the input from a few arguments, and one parameterised test
// runs over the whole list. The other tests call their function directly, the last one over a
// small data set in memory. The tests share no state, so they can run in any order.
struct CasoSecoes {
    const char* nome;
    TEntradaSecoes entrada;
    const char* comMatrizes;  // ListaFasesSelecionadas(..., true)
    const char* semMatrizes;
    bool plantel, indicesMatrizes;
};
// GoogleTest finds this overload by the argument's type and prints the case's name on a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const CasoSecoes& c, std::ostream* os) { *os << c.nome; }

// Builds an input of the general kind. The flags follow the order of the phase codes expected in
// the table: 1 to 6 from reproducao to terminacao, then 9 for hospital. For example, only pc and
// te set gives "3,6".
TEntradaSecoes geral(const char* sps, bool rep, bool mat, bool pc, bool cr, bool rc, bool te, bool hosp) {
    TEntradaSecoes e;
    e.tipo = QLatin1Char('G');
    e.flSPS = QLatin1String(sps);
    e.reproducao = rep, e.maternidade = mat, e.preCreche = pc, e.creche = cr, e.recria = rc, e.terminacao = te, e.hospital = hosp;
    return e;
}
// Ticks all the general boxes by default on purpose: if kind 'R' read them, its list would be
// longer than the expected "1".
TEntradaSecoes tipo(char t, int fase = 0, bool caixas = true) {
    // the general tab's boxes do not count for the other kinds
    TEntradaSecoes e = geral("C", caixas, caixas, caixas, caixas, caixas, caixas, caixas);
    e.tipo = QLatin1Char(t);
    // Only the 'L' cases pass a phase here, and it becomes their whole list: 4 gives "4". The 'R'
    // and 'M' cases leave it at 0.
    e.faseBotao = fase;
    return e;
}

class SecoesDesempenho : public ::testing::TestWithParam<CasoSecoes> {};

// Both lists come from the same sections. The one without sows drops codes 1, 2 and 9, so
// "1,2,3,4,5,6,9" becomes "3,4,5,6" and kind 'R' ends up empty.
TEST_P(SecoesDesempenho, PorTipoECaixas) {
    const CasoSecoes& c = GetParam();
    const TSecoesDesempenho s = DefineSecoes(c.entrada);
    EXPECT_EQ(ListaFasesSelecionadas(s, true), QLatin1String(c.comMatrizes));
    EXPECT_EQ(ListaFasesSelecionadas(s, false), QLatin1String(c.semMatrizes));
    EXPECT_EQ(s.plantel, c.plantel);
    EXPECT_EQ(s.indicesMatrizes, c.indicesMatrizes);
}

// In the general cases for "C", plantel is true even with no box ticked, while indicesMatrizes is
// true only where reproduction is ticked. "H" and "T" turn both off, although the "H" case ticks
// reproduction and maternity. The case names become part of the test names, where GoogleTest
// accepts only letters, digits and underscores, so they carry no spaces or accents.
INSTANTIATE_TEST_SUITE_P(
    Casos, SecoesDesempenho,
    ::testing::Values(CasoSecoes{"reproducao", tipo('R'), "1", "", false, false},
                      CasoSecoes{"maternidade", tipo('M'), "2", "", false, false},
                      CasoSecoes{"fase_creche", tipo('L', 4), "4", "4", false, false},
                      CasoSecoes{"fase_terminacao", tipo('L', 6), "6", "6", false, false},
                      CasoSecoes{"geral_tudo", geral("C", true, true, true, true, true, true, true), "1,2,3,4,5,6,9", "3,4,5,6", true,
                                 true},
                      CasoSecoes{"geral_reproducao_e_creche", geral("C", true, false, false, true, false, false, false), "1,4", "4",
                                 true, true},
                      CasoSecoes{"geral_so_fases", geral("C", false, false, true, false, false, true, false), "3,6", "3,6", true,
                                 false},
                      CasoSecoes{"geral_nada", geral("C", false, false, false, false, false, false, false), "", "", true, false},
                      // a nursery farm: no herd movement, no sow indices (so no weight gain)
                      CasoSecoes{"creche_sem_movimentacao", geral("H", true, true, false, true, false, false, false), "1,2,4", "4",
                                 false, false},
                      CasoSecoes{"terminacao_sem_movimentacao", geral("T", false, false, false, false, false, true, true), "6,9", "6",
                                 false, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// The first argument picks the family and decides which of the others counts: 1 uses the second,
// giving 1 plus its value (2 gives 3), and 2 uses the third, giving 10 plus its value (4 gives
// 14). Families 0 and 3 have the fixed codes 0 and 20.
TEST(AgrupamentoDesempenho, CodigosDoTipo) {
    // The 2 and 3 passed here must have no effect on the result.
    EXPECT_EQ(CodigoAgrupamentoDesempenho(0, 2, 3), 0);
    EXPECT_EQ(CodigoAgrupamentoDesempenho(1, 0, 3), 1);  // breed
    EXPECT_EQ(CodigoAgrupamentoDesempenho(1, 2, 0), 3);  // mating kind
    EXPECT_EQ(CodigoAgrupamentoDesempenho(2, 0, 0), 10);  // week
    EXPECT_EQ(CodigoAgrupamentoDesempenho(2, 0, 1), 11);  // month
    EXPECT_EQ(CodigoAgrupamentoDesempenho(2, 0, 2), 12);  // quarter
    EXPECT_EQ(CodigoAgrupamentoDesempenho(2, 0, 4), 14);  // year
    EXPECT_EQ(CodigoAgrupamentoDesempenho(2, 0, 5), 15);  // the farm batch
    EXPECT_EQ(CodigoAgrupamentoDesempenho(3, 1, 1), 20);  // farm
}

// The limit is 12 columns and falls to 10 when either grouping code is 15, the farm batch. A count
// equal to the limit passes: 12 and 10 give no message, 13 and 11 do.
TEST(LimitePeriodos, DozeOuDezPorLote) {
    const QString doze = QStringLiteral("O número adequado de colunas para visualização do relatório é de no máximo 12 períodos.");
    const QString dez = QStringLiteral("O número adequado de colunas para visualização do relatório é de no máximo 10 períodos.");
    EXPECT_EQ(VerificaLimitePeriodos(12, 11, 0), QString());
    EXPECT_EQ(VerificaLimitePeriodos(13, 11, 0), doze);
    EXPECT_EQ(VerificaLimitePeriodos(13, 0, 12), doze);
    EXPECT_EQ(VerificaLimitePeriodos(10, 15, 0), QString());
    EXPECT_EQ(VerificaLimitePeriodos(11, 15, 0), dez);
    // The 15 comes in the last argument this time and must lower the limit just as it does in the
    // second.
    EXPECT_EQ(VerificaLimitePeriodos(11, 0, 15), dez);
}

struct CasoChecagem {
    const char* nome;
    TChecagemDesempenho checagem;
    const char* mensagem;  // empty: passes
    // Compared only when a message comes back, so its value means nothing in the cases that pass.
    bool erro;
};
void PrintTo(const CasoChecagem& c, std::ostream* os) { *os << c.nome; }

// The default phase list "1" keeps the rule about missing phases out of the cases that test
// something else.
TChecagemDesempenho checa(char t, bool agrupado, const char* fases = "1") {
    TChecagemDesempenho c;
    c.tipo = QLatin1Char(t);
    c.agrupado = agrupado;
    c.fasesComMatrizes = QLatin1String(fases);
    return c;
}
// Turns the farm list on, so the number of farms selected comes under the check; phase "1" stays
// selected.
TChecagemDesempenho granjas(bool agrupado, int n) {
    TChecagemDesempenho c = checa('R', agrupado);
    c.listaGranjas = true;
    c.granjasSelecionadas = n;
    return c;
}
// Always grouped, with the breed comparison on, so that only the choice of breeds varies.
TChecagemDesempenho racas(char t, bool escolhidas) {
    TChecagemDesempenho c = checa(t, true);
    c.comparaRacas = true;
    c.racasEscolhidas = escolhidas;
    return c;
}

class ChecagemDesempenho : public ::testing::TestWithParam<CasoChecagem> {};

TEST_P(ChecagemDesempenho, Mensagem) {
    const CasoChecagem& c = GetParam();
    const TFalhaDesempenho f = ValidaDesempenho(c.checagem);
    // The messages have accents and are decoded as UTF-8; a passing case compares as an empty
    // text.
    EXPECT_EQ(f.mensagem, QString::fromUtf8(c.mensagem));
    if (!f.Vazia()) EXPECT_EQ(f.erro, c.erro);
}

// The farm cases sit on the edges: none is refused, five pass when grouped, six are refused when
// grouped but pass when not. A general report without phases is refused only when grouped, and the
// hospital's "9" alone is enough as a phase. Missing breeds are the one refusal here with erro
// false.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagemDesempenho,
    ::testing::Values(CasoChecagem{"geral_sem_fases_agrupado", checa('G', true, ""), "Selecione ao menos uma fase para visualizar o relatório.", true},
                      CasoChecagem{"geral_sem_fases_geral", checa('G', false, ""), "", true},
                      CasoChecagem{"geral_so_hospital_agrupado", checa('G', true, "9"), "", true},
                      CasoChecagem{"comparativo_sem_racas", racas('R', false), "É necessário selecionar as raças do comparativo.", false},
                      CasoChecagem{"comparativo_maternidade_sem_racas", racas('M', false), "É necessário selecionar as raças do comparativo.", false},
                      CasoChecagem{"comparativo_com_racas", racas('M', true), "", false},
                      CasoChecagem{"nenhuma_granja", granjas(false, 0), "Selecione ao menos uma granja para visualizar o relatório.", true},
                      CasoChecagem{"uma_granja_agrupado", granjas(true, 1), "", true},
                      CasoChecagem{"cinco_granjas_agrupado", granjas(true, 5), "", true},
                      CasoChecagem{"seis_granjas_agrupado", granjas(true, 6), "É possível selecionar no máximo 5 granjas.", true},
                      CasoChecagem{"seis_granjas_geral", granjas(false, 6), "", true}),
    [](const auto& i) { return std::string(i.param.nome); });

// The flags say what is missing: coverings, farrowings, weanings. 'R' looks at the first only, 'M'
// has no data only when both farrowings and weanings are missing, and 'G' is not stopped even with
// all three missing.
TEST(SemDadosDesempenho, ReproducaoSemCoberturasMaternidadeSemPartosNemDesmames) {
    EXPECT_TRUE(SemDadosDesempenho(QLatin1Char('R'), true, false, false));
    EXPECT_FALSE(SemDadosDesempenho(QLatin1Char('R'), false, true, true));
    EXPECT_FALSE(SemDadosDesempenho(QLatin1Char('M'), true, false, true)) << "farrowings without weanings print";
    EXPECT_FALSE(SemDadosDesempenho(QLatin1Char('M'), true, true, false));
    EXPECT_TRUE(SemDadosDesempenho(QLatin1Char('M'), false, true, true));
    EXPECT_FALSE(SemDadosDesempenho(QLatin1Char('G'), true, true, true));
}

// The grouped rows: one per index, a column per group in its decimals, empty where a group has
// no value or there is no group.
TEST(DesempenhoAgrupado, UmaLinhaPorIndiceUmaColunaPorGrupo) {
    TConjuntoDadosMemoria grupos({QStringLiteral("nmGrupo"), QStringLiteral("nuPartos"), QStringLiteral("MediaVivos")});
    // The space after "Jan/2026" is deliberate: the group's name must come back trimmed below.
    grupos.AdicionaLinha({QStringLiteral("Jan/2026 "), 3, 11.456});
    grupos.AdicionaLinha({QStringLiteral("Fev/2026"), QVariant(), QVariant()});
    const auto linhas = LinhasDesempenhoAgrupado(grupos, QLatin1Char('M'));
    // The row count follows the list of indices, not the columns of the query, so an index missing
    // from the data still has its row, with an empty cell. A wrong count stops the test before the
    // cells are read.
    ASSERT_EQ(linhas->NumLinhas(), IndicesAgrupados(QLatin1Char('M')).size());
    EXPECT_EQ(linhas->Valor(0, QStringLiteral("Indice")).toString(), QStringLiteral("Partos"));
    EXPECT_EQ(linhas->Valor(0, QStringLiteral("G1")).toString(), QStringLiteral("3"));
    // 11.456 is rounded to two decimals and written with a decimal comma, while the count of
    // farrowings above stays a whole number.
    EXPECT_EQ(linhas->Valor(1, QStringLiteral("G1")).toString(), QStringLiteral("11,46"));
    EXPECT_EQ(linhas->Valor(0, QStringLiteral("G2")).toString(), QString()) << "a null value";
    EXPECT_EQ(linhas->Valor(0, QStringLiteral("G3")).toString(), QString()) << "no third group";
    EXPECT_EQ(linhas->Valor(2, QStringLiteral("G1")).toString(), QString()) << "a column the query lacks";
    EXPECT_EQ(linhas->Valor(0, QStringLiteral("Secao")).toString(), QStringLiteral("Maternidade"));
    // The names come in a single row, one column per group, with Colunas telling how many are
    // filled: 2 here, so N3 is empty.
    const auto nomes = GruposDesempenhoAgrupado(grupos);
    EXPECT_EQ(nomes->Valor(0, QStringLiteral("N1")).toString(), QStringLiteral("Jan/2026"));
    EXPECT_EQ(nomes->Valor(0, QStringLiteral("N2")).toString(), QStringLiteral("Fev/2026"));
    EXPECT_EQ(nomes->Valor(0, QStringLiteral("N3")).toString(), QString());
    EXPECT_EQ(nomes->Valor(0, QStringLiteral("Colunas")).toInt(), 2);
}

}  // namespace
