// The report centre's catalogue over farm settings: which groups and reports each phase button
// shows, with the farm's own terms, and where the dispatch sends each report.
#include "reports/centre/CatalogoRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "support/NomeCaso.h"

#include <QSet>
#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// The tree as the builders lay it out: groups with their reports ("  " before a report), empty groups left out.
QStringList arvore(int fase, const TCondicoesCatalogo& c) {
    QStringList r;
    // Groups and reports are taken in the order the catalogue returns them, so the comparisons
    // check the order on screen as well as the content.
    for (TGrupoRelManejo g : GruposDaFase(fase, c)) {
        const QList<TItemArvoreRel> itens = ItensDoGrupo(fase, g, c);
        if (itens.isEmpty()) continue;
        r << NomeGrupoRelManejo(g);
        // The indent keeps a report apart from a group heading with the same words, so a report
        // that turned into a heading would show as a difference.
        for (const TItemArvoreRel& i : itens) r << QStringLiteral("  ") + i.legenda;
    }
    return r;
}

// Sets the two codes that vary most and leaves the rest at the defaults of TCondicoesCatalogo. As
// the cases show, those defaults use the terms Marrã and Reprodutor and allow the financial
// report; a case that needs something else changes the returned copy.
TCondicoesCatalogo granja(const char* sps, const char* hospital = "N") {
    TCondicoesCatalogo c;
    c.flSPS = QString::fromLatin1(sps);
    c.flHospital = QString::fromLatin1(hospital);
    return c;
}

// One farm, one phase button and the full tree expected for it. The farm is a function, so a case
// can adjust several settings in a lambda and they are built when the test runs. nome becomes part
// of the test's name, so it must be unique in the table and hold just letters, digits and
// underscores.
struct TCasoArvore {
    const char* nome;
    std::function<TCondicoesCatalogo()> granja;
    int fase;
    QStringList esperado;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside TCasoArvore; otherwise a
// failure would print the struct's raw bytes instead of the case name.
void PrintTo(const TCasoArvore& c, std::ostream* os) { *os << c.nome; }

// Carries the parameter and nothing else; no state is shared between the cases.
class ArvoreCatalogo : public ::testing::TestWithParam<TCasoArvore> {};

// The whole list is compared, so a report that is extra, missing, renamed or in another place
// fails the case.
TEST_P(ArvoreCatalogo, FaseMostraOsRelatoriosDaGranja) { EXPECT_EQ(arvore(GetParam().fase, GetParam().granja()), GetParam().esperado); }

// The expected tree of phase 4 on a full-cycle farm with hospital code "U". It has no hospital
// report: with that code the report sits in the general phase, as the case after it shows.
const QStringList kFaseCreche = {"Gerenciais", "  Desempenho da Creche", "  Desempenho Lotes Fechados", "Operacionais",
                                 "  Lista de Tarefas", "  Ficha do Lote", "  Lotes na Creche", "  Previsão de Entrega/Venda"};

// Each case runs one phase under one set of settings, and neighbours mostly differ in a single
// setting, so a failure points to the rule behind it. Phases 0 to 2 cover the herd, reproduction
// and maternity, 3 to 6 the lot phases and 7 the general reports. To add a rule, add a case with
// its complete tree.
INSTANTIATE_TEST_SUITE_P(
    Granjas, ArvoreCatalogo,
    ::testing::Values(
        TCasoArvore{"CicloCompletoPlantel", [] { return granja("C"); }, 0,
                    {"Gerenciais", "  Produtividade de Matriz", "  Produtividade do Reprodutor", "  Ficha da Matriz",
                     "  Ficha do Reprodutor", "  Mapa de Marrãs", "  Taxa de retenção", "Operacionais", "  Lista de Tarefas",
                     "  Lista de Matrizes", "  Lista de Marrãs", "  Lista de Reprodutores", "  Marrãs em Anestro",
                     "  Previsão de Cio de Marrã", "  Cios de Marrã Registrados"}},
        TCasoArvore{"TermosLeitoaEMacho",
                    [] {
                        // Singular and plural are separate settings and neither is derived from
                        // the other. Labels use both: "Previsão de Cio de Leitoa" takes the
                        // singular, "Lista de Leitoas" the plural, so changing one alone would mix
                        // terms in the tree.
                        TCondicoesCatalogo c = granja("C");
                        c.marra = "Leitoa";
                        c.marras = "Leitoas";
                        c.macho = "Macho";
                        c.machos = "Machos";
                        return c;
                    },
                    0,
                    {"Gerenciais", "  Produtividade de Matriz", "  Produtividade do Macho", "  Ficha da Matriz", "  Ficha do Macho",
                     "  Mapa de Leitoas", "  Taxa de retenção", "Operacionais", "  Lista de Tarefas", "  Lista de Matrizes",
                     "  Lista de Leitoas", "  Lista de Machos", "  Leitoas em Anestro", "  Previsão de Cio de Leitoa",
                     "  Cios de Leitoa Registrados"}},
        TCasoArvore{"CicloCompletoReproducao", [] { return granja("C"); }, 1,
                    {"Gerenciais", "  Desempenho da Reprodução", "  Mapa de Coberturas", "  Variação Corporal", "Operacionais",
                     "  Lista de Tarefas", "  Matrizes Cobertas", "  Repetição de Cio", "  Aborto", "  Falsa Prenhez"}},
        TCasoArvore{"SemPesoDeMatrizSemVariacaoCorporal",
                    [] {
                        // Against the reproduction case before it, the weight flag takes away
                        // "Variação Corporal" and leaves the other reports in place.
                        TCondicoesCatalogo c = granja("C");
                        c.flPesoMatriz = "N";
                        return c;
                    },
                    1,
                    {"Gerenciais", "  Desempenho da Reprodução", "  Mapa de Coberturas", "Operacionais", "  Lista de Tarefas",
                     "  Matrizes Cobertas", "  Repetição de Cio", "  Aborto", "  Falsa Prenhez"}},
        TCasoArvore{"CicloCompletoMaternidade", [] { return granja("C"); }, 2,
                    {"Gerenciais", "  Desempenho da Maternidade", "  Desempenho de Primíparas", "Operacionais", "  Lista de Tarefas",
                     "  Mapa da Maternidade", "  Previsão de Partos", "  Previsão de Desmames"}},
        TCasoArvore{"DesmameSegregadoMaternidade", [] { return granja("D"); }, 2,
                    {"Gerenciais", "  Desempenho da Maternidade", "  Desempenho de Primíparas", "  Vendas", "Operacionais",
                     "  Lista de Tarefas", "  Mapa da Maternidade", "  Previsão de Partos", "  Previsão de Desmames",
                     "  Ficha do Lote"}},
        TCasoArvore{"CicloCompletoHospitalUnicoCreche", [] { return granja("C", "U"); }, 4, kFaseCreche},
        TCasoArvore{"CicloCompletoHospitalUnicoGeral", [] { return granja("C", "U"); }, 7,
                    {"Gerenciais", "  Mirel - Geral", "  Histórico de Lote", "  Hospital", "  Custo de Produção",
                     "  Movimentação de Plantel", "  Vendas", "Operacionais", "  Lista de Tarefas", "  Estoques",
                     "  Lotes na granja", "  Mapa de Troca de Rações", "  Inconsistências nos Dados"}},
        TCasoArvore{"HospitalPorFaseEnfermariaNaPreCreche",
                    [] {
                        // Code "V" gives a lot phase its own hospital report, and its label joins
                        // the farm's term with the phase: "Enfermaria" becomes "Enfermaria da
                        // Pré-Creche". The next case is the other half of the rule: under "V" the
                        // general phase has no hospital entry.
                        TCondicoesCatalogo c = granja("C", "V");
                        c.hospital = "Enfermaria";
                        return c;
                    },
                    3,
                    {"Gerenciais", "  Desempenho da Pré-Creche", "  Desempenho Lotes Fechados", "  Enfermaria da Pré-Creche",
                     "Operacionais", "  Lista de Tarefas", "  Ficha do Lote", "  Lotes na Pré-Creche", "  Previsão de Entrega/Venda"}},
        TCasoArvore{"HospitalPorFaseSemItemHospitalNoGeral", [] { return granja("C", "V"); }, 7,
                    {"Gerenciais", "  Mirel - Geral", "  Histórico de Lote", "  Custo de Produção", "  Movimentação de Plantel",
                     "  Vendas", "Operacionais", "  Lista de Tarefas", "  Estoques", "  Lotes na granja",
                     "  Mapa de Troca de Rações", "  Inconsistências nos Dados"}},
        TCasoArvore{"DesmameSegregadoGeral", [] { return granja("D", "U"); }, 7,
                    {"Gerenciais", "  Mirel - Geral", "  Leitões Desclassificados", "  Custo de Produção",
                     "  Movimentação de Plantel", "  Vendas", "Operacionais", "  Lista de Tarefas", "  Estoques",
                     "  Lotes na granja", "  Mapa de Troca de Rações", "  Inconsistências nos Dados"}},
        TCasoArvore{"UPLGeral", [] { return granja("U", "U"); }, 7,
                    {"Gerenciais", "  Mirel - Geral", "  Histórico de Lote", "  Leitões Desclassificados", "  Custo de Produção",
                     "  Movimentação de Plantel", "  Vendas", "Operacionais", "  Lista de Tarefas", "  Estoques",
                     "  Lotes na granja", "  Mapa de Troca de Rações", "  Inconsistências nos Dados"}},
        TCasoArvore{"CodigoQSemHistoricoDeLote", [] { return granja("Q"); }, 7,
                    {"Gerenciais", "  Mirel - Geral", "  Custo de Produção", "  Movimentação de Plantel", "  Vendas",
                     "Operacionais", "  Lista de Tarefas", "  Estoques", "  Lotes na granja", "  Mapa de Troca de Rações",
                     "  Inconsistências nos Dados"}},
        TCasoArvore{"TerminacaoSemCrecheNemRecria",
                    [] {
                        // Finishing is the one lot phase left on. The phase then carries a third
                        // group, "Geral", with the cost, stock and inconsistency reports that
                        // other farms find under phase 7.
                        TCondicoesCatalogo c = granja("T");
                        c.flReproducao = "N";
                        c.flCreche = c.flRecria = c.flPreCreche = "N";
                        return c;
                    },
                    6,
                    {"Gerenciais", "  Desempenho da Terminação", "  Desempenho Lotes Fechados", "  Vendas", "Operacionais",
                     "  Lista de Tarefas", "  Ficha do Lote", "  Lotes na Terminação", "  Previsão de Entrega/Venda", "Geral",
                     "  Custo de Produção", "  Estoques", "  Inconsistências nos Dados"}},
        TCasoArvore{"CrecheSemFinanceiroNaFase",
                    [] {
                        // Here the "Geral" group appears inside the phase again, but without
                        // financial permission "Custo de Produção" is left out of it. The stock
                        // and inconsistency reports do not depend on that permission.
                        TCondicoesCatalogo c = granja("H");
                        c.financeiroPermitido = false;
                        return c;
                    },
                    4,
                    {"Gerenciais", "  Desempenho da Creche", "  Desempenho Lotes Fechados", "  Vendas", "Operacionais",
                     "  Lista de Tarefas", "  Ficha do Lote", "  Lotes na Creche", "  Previsão de Entrega/Venda", "Geral",
                     "  Estoques", "  Inconsistências nos Dados"}},
        TCasoArvore{"UmaFaseDeLoteSemLotesNaGranja",
                    [] {
                        // The nursery flag is not touched, so one lot phase remains. Compared with
                        // UPLGeral, the tree loses "Lotes na granja", the task list and the
                        // production cost, while the feed change map stays because there is still
                        // a phase with lots.
                        TCondicoesCatalogo c = granja("U");
                        c.flPreCreche = c.flRecria = c.flTerminacao = "N";
                        c.financeiroPermitido = false;
                        c.flReproducao = "N";
                        return c;
                    },
                    7,
                    {"Gerenciais", "  Mirel - Geral", "  Histórico de Lote", "  Leitões Desclassificados",
                     "  Movimentação de Plantel", "  Vendas", "Operacionais", "  Estoques", "  Mapa de Troca de Rações",
                     "  Inconsistências nos Dados"}},
        TCasoArvore{"SemFaseDeLoteSemMapaDeRacoes",
                    [] {
                        // With the nursery off as well, no lot phase is left and the feed change
                        // map goes too. Reproduction and the financial permission keep their
                        // defaults here, and the task list and production cost are back.
                        TCondicoesCatalogo c = granja("U");
                        c.flPreCreche = c.flCreche = c.flRecria = c.flTerminacao = "N";
                        return c;
                    },
                    7,
                    {"Gerenciais", "  Mirel - Geral", "  Histórico de Lote", "  Leitões Desclassificados", "  Custo de Produção",
                     "  Movimentação de Plantel", "  Vendas", "Operacionais", "  Lista de Tarefas", "  Estoques",
                     "  Inconsistências nos Dados"}}),
    [](const ::testing::TestParamInfo<TCasoArvore>& i) { return std::string(i.param.nome); });

// The ids tie a tree entry to its report, so this pins the numbers themselves, which the label
// comparisons above would not notice changing.
TEST(CatalogoRelManejo, IdsDasFasesDeLoteSaoFaseVezesDezMaisN) {
    // Hospital code "V" is needed so that each lot phase lists its hospital report; without it, 83
    // would be missing from the sequence.
    const TCondicoesCatalogo c = granja("C", "V");
    for (int fase = 3; fase <= 6; ++fase) {
        QList<int> ids;
        for (TGrupoRelManejo g : GruposDaFase(fase, c))
            for (const TItemArvoreRel& i : ItensDoGrupo(fase, g, c)) ids << i.id;
        // Phase 4 gives 43, 44, 83, 71, 41, 42, 45: performance, closed lots, hospital, task list,
        // lot sheet, lots in the phase, delivery forecast. The hospital and task list ids are the
        // same in all four phases, so they stand outside the formula, and the numbers follow
        // display order, not size.
        EXPECT_EQ(ids, (QList<int>{fase * 10 + 3, fase * 10 + 4, 83, 71, fase * 10 + 1, fase * 10 + 2, fase * 10 + 5})) << fase;
    }
}

TEST(CatalogoRelManejo, TextoDaAbaEhPaginaCerquilhaId) {
    // The task list comes first in this group, so index 1 is the lot sheet. Its id is 5 * 10 + 1 =
    // 51, joined to the name of its filter page by "#".
    const QList<TItemArvoreRel> itens = ItensDoGrupo(5, TGrupoRelManejo::Operacionais, granja("C"));
    ASSERT_FALSE(itens.isEmpty());
    EXPECT_EQ(TextoAbaItem(itens.at(1)), QStringLiteral("tabFichaLote#51"));
}

// Each page the catalogue names is one of the window's 32 filter pages.
TEST(CatalogoRelManejo, PaginasSaoAsTrintaEDuasDaJanela) {
    // A set, because reports may share a filter page and repeats must count once. Order is
    // ignored, but a page name missing from the catalogue or new to it fails the comparison.
    QSet<QString> paginas;
    for (const TItemCatalogo& i : CatalogoRelManejo()) paginas.insert(QString::fromLatin1(i.pagina));
    // The names are compared exactly, capitals included: "TabSheet1" is the one that does not
    // start with a small "tab".
    const QSet<QString> esperadas{"TabSheet1", "tabMarras", "tabMachos", "tabFichaMatriz", "tabFichaMacho", "tabAnestro",
                                  "tabPrevCioMarra", "tabMapaDeMarras", "tabProdutividade", "tabProdutividadeRep", "tabRetencoes",
                                  "tabPlanilhaTrabalho", "tabDesempenho", "tabMapaCoberturas", "tabVariacaoCorporal",
                                  "tabRepCioAborto", "tabDesempenhoPrimiparas", "tabVendasLotes", "tabMapaMaternidade",
                                  "tabPrevPartos", "tabFichaLote", "tabDesempenhoFase", "tabDesempLotesFechados",
                                  "tabFichaHospital", "tabVendaGlobal", "tabLotesFase", "tabCustoProducao", "tabEstoque",
                                  "tabCheck", "tabMirelGeral", "tabMovAnimais", "tabMapaRacao"};
    EXPECT_EQ(paginas, esperadas);
}

TEST(CatalogoRelManejo, CondicoesDaGranjaLeemOContextoEOsTermos) {
    // Starts from a fresh settings object, not from the program-wide one, so the result depends
    // just on the flags set here.
    TGlobaisGranja g;
    g.flSPS = "T";
    g.flHospital = "V";
    g.flCreche = g.flRecria = "N";
    g.flPreCreche = "N";
    g.flTerminacao = "S";
    g.flPesoMatriz = "N";
    // The term settings hold one-letter codes, which CondicoesDaGranja turns into words: "L"
    // yields both "Leitoa" and "Leitoas", "M" both forms of "Macho", and "E" "Enfermaria".
    g.flNome1 = "L";
    g.flNome3 = "M";
    g.flNome4 = "E";
    const TCondicoesCatalogo c = CondicoesDaGranja(g, false);
    // Of the four lot phases, finishing alone is "S", so the count is 1.
    EXPECT_EQ(c.FasesLote(), 1);
    EXPECT_TRUE(c.TerminacaoSemCreche());
    // With a single lot phase on this farm, the general reports move into that phase's own tree.
    EXPECT_TRUE(c.GeralNasFases());
    // The permission comes from the second argument, not from the farm's settings.
    EXPECT_FALSE(c.financeiroPermitido);
    EXPECT_EQ(c.flPesoMatriz, "N");
    EXPECT_EQ(c.marra, "Leitoa");
    EXPECT_EQ(c.marras, "Leitoas");
    EXPECT_EQ(c.macho, "Macho");
    EXPECT_EQ(c.machos, "Machos");
    EXPECT_EQ(c.hospital, "Enfermaria");
    // A second lot phase brings the count to 2, and the general reports leave the phase trees. The
    // conditions are computed anew from g, since c keeps the values it was given before this
    // change.
    g.flRecria = "S";
    EXPECT_FALSE(CondicoesDaGranja(g, true).GeralNasFases());
}

}  // namespace
