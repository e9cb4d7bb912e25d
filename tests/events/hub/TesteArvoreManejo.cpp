// The event tree of the herd management screen as a table: phase, farm settings, integrator
// and access rights in, groups and items out, with no window.
#include "core/app/GlobaisGranja.h"
#include "events/hub/ArvoreManejo.h"
#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// "Eventos>Parto|tabParto#31", one line per item in the order shown.
QStringList Linhas(const QList<TGrupoArvoreManejo>& grupos) {
    // A group without items adds no line here, so comparing these lines can't reveal an empty
    // group; GrupoSemItensNaoAparece checks the groups themselves for that.
    QStringList r;
    for (const TGrupoArvoreManejo& g : grupos)
        for (const TItemArvoreManejo& i : g.itens) r << g.caption + QLatin1Char('>') + i.caption + QLatin1Char('|') + i.linha;
    return r;
}

// Base farm shared by the cases: flSPS "C", the six phase flags "S" and one letter in each flNome
// field. The adjustment runs last, so it overrides any of these; an empty one is skipped, because
// calling an empty std::function throws.
TGlobaisGranja Granja(const std::function<void(TGlobaisGranja&)>& ajuste = {}) {
    TGlobaisGranja g;
    g.flSPS = QStringLiteral("C");
    g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
    g.flNome1 = QStringLiteral("M");
    // The letters pick words in the captions. With flNome2 "T" phase 6 sells "Terminado" and with
    // "C" it sells "Cevado"; flNome3 "R" gives "Reprodutor" and "M" gives "Macho". Changing a
    // default here changes the expected captions of the rows that rely on it.
    g.flNome2 = QStringLiteral("T");
    g.flNome3 = QStringLiteral("R");
    g.flNome4 = QStringLiteral("H");
    if (ajuste) ajuste(g);
    return g;
}

struct TCasoArvore {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* nome;
    int fase;
    // Left empty, the row runs on the base farm of Granja().
    std::function<void(TGlobaisGranja&)> ajuste;
    // Case and surrounding blanks must not matter: the rows with "pollenta" and " POLLENTA " both
    // expect "Outras Saídas" to be gone.
    QString integradora;
    // Ids are compared whole, so denying "71" would leave "710" visible. They are the numbers
    // after the # in the expected lines.
    QStringList negados;    // item ids the user may not see
    QStringList esperadas;  // the whole tree, in order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TCasoArvore. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const TCasoArvore& c, std::ostream* os) { *os << c.nome; }

class ArvoreManejo : public ::testing::TestWithParam<TCasoArvore> {};

TEST_P(ArvoreManejo, ItensNaOrdem) {
    const TCasoArvore& c = GetParam();
    const TGlobaisGranja g = Granja(c.ajuste);
    // Grants whatever the row doesn't deny, so a row with an empty list sees the full tree for its
    // phase and settings.
    const auto acesso = [&](const QString& id) { return !c.negados.contains(id); };
    // The whole list is compared at once: a missing item, an extra one or two in swapped order
    // fails the row.
    EXPECT_EQ(Linhas(ItensArvoreManejo(c.fase, g, c.integradora, acesso)), c.esperadas);
}

// Shared by the two rows for phase 4 as the last phase. With the "U" set here the tree must offer
// "Desclassificação de Leitão" just before the sale.
const auto semCreche = [](TGlobaisGranja& g) {  // the farm ends its lots in the nursery
    g.flRecria = g.flTerminacao = QStringLiteral("N");
    g.flSPS = QStringLiteral("U");
};

// Some rows come in pairs that differ in one setting, which ties an item to it: in phase 1 item 28
// appears with flLocalizacao "M" and is missing without it. Phases 6, 7 and 9 share ids, as
// "tabVendaLote#71" shows, so one denied id hides the item in each of them. The closing lambda
// names the tests after the rows, for example Tabela/ArvoreManejo.ItensNaOrdem/AvaliacaoSemArvore.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ArvoreManejo,
    ::testing::Values(
        TCasoArvore{"PlantelReprodutorAbreviado", 0, {}, {}, {},
                    {"Eventos>Entrada de Fêmea|TabSheet1#1", "Eventos>Entrada de Reprod./Sêmen|tabMacho#2",
                     "Eventos>Reposição Interna|tabReposicao#4", "Eventos>Pré-Descarte|tabOcorrencia#3",
                     "Eventos>Morte de Fêmea/Reprod.|tabOcorrencia#6", "Eventos>Descarte de Fêmea/Reprod.|tabOcorrencia#7",
                     "Eventos>Venda de Fêmea/Reprodutor|tabVenda#5", "Eventos>Cio de Marrã|tabOcorrencia#8",
                     "Eventos>Informações Adicionais|tabInfoAdd#12", "Insumos>Ração de Marrã/Reprod.|tabRacao#9",
                     "Insumos>Vaci/Medic Marrã/Reprod.|tabVacina#10", "Insumos>Material|tabMaterialLote#11"}},
        TCasoArvore{"PlantelMachoLeitoaInteiros", 0,
                    [](TGlobaisGranja& g) {
                        g.flNome1 = QStringLiteral("L");
                        // Turns "Reprod." and "Reprodutor" into "Macho" in items 2 and 5. The row
                        // denies the other items, so only the captions of 1, 2 and 5 are compared.
                        g.flNome3 = QStringLiteral("M");
                    },
                    {}, {"3", "4", "6", "7", "8", "12", "9", "10", "11"},
                    {"Eventos>Entrada de Fêmea|TabSheet1#1", "Eventos>Entrada de Macho/Sêmen|tabMacho#2",
                     "Eventos>Venda de Fêmea/Macho|tabVenda#5"}},
        TCasoArvore{"ReproducaoSemLocalizacaoNegadaCobertura", 1, {}, {}, {"21"},
                    {"Eventos>Repetição de Cio|tabOcorrencia#24", "Eventos>Aborto|tabOcorrencia#25",
                     "Eventos>Falsa Prenhez|tabOcorrencia#27", "Eventos>Salta Cio|tabOcorrencia#26",
                     "Insumos>Ração|tabRacao#22", "Insumos>Vacina/Medicamento|tabVacina#23", "Insumos>Material|tabMaterialLote#29"}},
        TCasoArvore{"ReproducaoLocalizacaoDeMatrizesSemInsumos", 1, [](TGlobaisGranja& g) { g.flLocalizacao = QStringLiteral("M"); },
                    {}, {"22", "23", "29"},
                    {"Eventos>Cobertura|tabCobertura#21", "Eventos>Repetição de Cio|tabOcorrencia#24",
                     "Eventos>Aborto|tabOcorrencia#25", "Eventos>Falsa Prenhez|tabOcorrencia#27",
                     "Eventos>Salta Cio|tabOcorrencia#26", "Eventos>Alteração de Localização|tabMovMatriz#28"}},
        TCasoArvore{"MaternidadeCicloCompleto", 2, {}, {}, {},
                    {"Eventos>Parto|tabParto#31", "Eventos>Movimentação/Mãe de leite|tabMovLeitao#32",
                     "Eventos>Mãe de leite|tabMaeLeite#35", "Eventos>Morte de Leitão|tabMorteLeitao#33", "Eventos>Alteração de Localização|tabMovMatriz#38",
                     "Eventos>Desmame|tabDesmame#34", "Eventos>Acerto de estoque|tabAcertoEstoque#81",
                     "Insumos>Ração|tabRacao#36", "Insumos>Vacina/Medicamento|tabVacina#37", "Insumos>Material|tabMaterialLote#80"}},
        TCasoArvore{"MaternidadeDesmameSegregado", 2, [](TGlobaisGranja& g) { g.flSPS = QStringLiteral("D"); }, {},
                    {"31", "32", "35", "33", "38", "36", "37", "80"},
                    {"Eventos>Desmame|tabDesmame#34", "Eventos>Desclassificação de Leitão|tabTransfFases#39",
                     "Eventos>Venda de Leitão|tabVendaLote#40", "Eventos>Acerto de estoque|tabAcertoEstoque#81"}},
        TCasoArvore{"PreCrecheComLocalizacaoDeLotes", 3, [](TGlobaisGranja& g) { g.flLocalizacao = QStringLiteral("L"); }, {}, {},
                    {"Eventos>Compra de Leitão|tabCompraLote#45", "Eventos>Transferência entre Fases|tabTransfFases#42",
                     "Eventos>Transferência entre Lotes|tabTransfLotes#43", "Eventos>Alteração de Localização|tabTransfSalas#411",
                     "Eventos>Morte de Leitão|tabMorteLote#44", "Eventos>Outras Saídas|tabVendaLote#48",
                     "Eventos>Venda de Leitão|tabVendaLote#41", "Eventos>Classificação do Lote|tabClassificacaoLote#410",
                     "Eventos>Informações Adicionais|tabInfoAdd#412",
                     "Insumos>Ração|tabRacaoLote#46", "Insumos>Vacina/Medicamento|tabVacinaLote#47",
                     "Insumos>Material|tabMaterialLote#49"}},
        TCasoArvore{"CrecheUltimaFaseDesclassifica", 4, semCreche, {}, {"56", "57", "59"},
                    {"Eventos>Compra de Leitão|tabCompraLote#55", "Eventos>Transferência entre Lotes|tabTransfLotes#53",
                     "Eventos>Morte de Leitão|tabMorteLote#54", "Eventos>Outras Saídas|tabVendaLote#58",
                     "Eventos>Desclassificação de Leitão|tabTransfFases#42", "Eventos>Venda de Leitão|tabVendaLote#51",
                     "Eventos>Classificação do Lote|tabClassificacaoLote#510", "Eventos>Informações Adicionais|tabInfoAdd#512"}},
        TCasoArvore{"CrecheUltimaFaseSoTerminacaoNaoDesclassifica", 4,
                    [](TGlobaisGranja& g) {
                        semCreche(g);
                        // Has to follow semCreche, which sets flSPS to "U". The farm then differs
                        // from the previous row's in this letter alone, and since id 42 isn't
                        // denied, it is "T" that must remove "Desclassificação de Leitão".
                        g.flSPS = QStringLiteral("T");
                    },
                    {}, {"56", "57", "59", "55", "53", "54", "58", "510", "512"}, {"Eventos>Venda de Leitão|tabVendaLote#51"}},
        TCasoArvore{"TerminacaoVendaDeTerminado", 6, {}, {}, {"75", "73", "74", "78", "710", "712", "76", "77", "79"},
                    {"Eventos>Venda de Terminado|tabVendaLote#71"}},
        TCasoArvore{"TerminacaoVendaDeCevado", 6, [](TGlobaisGranja& g) { g.flNome2 = QStringLiteral("C"); }, {},
                    {"75", "73", "74", "78", "710", "712", "76", "77", "79"}, {"Eventos>Venda de Cevado|tabVendaLote#71"}},
        TCasoArvore{"RecriaVendaDeLeitao", 5, {}, {}, {"65", "62", "63", "64", "68", "610", "612", "66", "67", "69"},
                    {"Eventos>Venda de Leitão|tabVendaLote#61"}},
        TCasoArvore{"DesclassificadosPollentaMinusculo", 7, {}, QStringLiteral("pollenta"), {},
                    {"Eventos>Morte de Leitão|tabMorteLote#74", "Eventos>Venda de Desclassificado|tabVendaLote#71",
                     "Insumos>Ração|tabRacaoLote#76", "Insumos>Vacina/Medicamento|tabVacinaLote#77",
                     "Insumos>Material|tabMaterialLote#79"}},
        TCasoArvore{"HospitalOutraIntegradora", 9, {}, QStringLiteral("Outra"), {"76", "77", "79"},
                    {"Eventos>Morte de Leitão|tabMorteLote#74", "Eventos>Outras Saídas|tabVendaLote#78",
                     "Eventos>Venda de Leitão|tabVendaLote#71", "Eventos>Informações Adicionais|tabInfoAdd#712"}},
        TCasoArvore{"HospitalPollentaMaiusculo", 9, {}, QStringLiteral(" POLLENTA "), {"76", "77", "79"},
                    {"Eventos>Morte de Leitão|tabMorteLote#74", "Eventos>Venda de Leitão|tabVendaLote#71",
                     "Eventos>Informações Adicionais|tabInfoAdd#712"}},
        TCasoArvore{"AvaliacaoSemArvore", 8, {}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<TCasoArvore>& i) { return std::string(i.param.nome); });

TEST(ArvoreManejoPollenta, NenhumaFaseDeLoteOfereceOutrasSaidas) {
    const TGlobaisGranja g = Granja();
    // Phase 8 is left out because its tree is empty, which would fail the second half of the loop.
    for (int fase : {3, 4, 5, 6, 7, 9}) {
        // An empty access function is passed here; the check below expects items to come back with
        // it, so it must not be taken as a refusal.
        for (const QString& l : Linhas(ItensArvoreManejo(fase, g, QStringLiteral("Pollenta"), {})))
            EXPECT_FALSE(l.contains(QStringLiteral("Outras Saídas"))) << fase << ' ' << l.toStdString();
        // Control run with another integrator: without it the check above would also pass on an
        // empty tree or after a change of caption.
        bool temOutras = false;
        for (const QString& l : Linhas(ItensArvoreManejo(fase, g, QStringLiteral("Cooperativa"), {})))
            temOutras = temOutras || l.contains(QStringLiteral("Outras Saídas"));
        EXPECT_TRUE(temOutras) << fase;
    }
}

TEST(ArvoreManejoGrupos, GrupoSemItensNaoAparece) {
    const TGlobaisGranja g = Granja();
    // In phase 2 of the base farm this lets through 36, 37, 80 and 81. Item 81 alone keeps
    // "Eventos" alive, while 38 has to be excluded by hand because it is an event too.
    const auto grupos = ItensArvoreManejo(2, g, {}, [](const QString& id) { return id.toInt() >= 36 && id.toInt() != 38; });
    // An ASSERT rather than an EXPECT, since the next line indexes the list.
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_EQ(grupos[0].caption, QStringLiteral("Eventos"));
    // Item 80 belongs to "Insumos", so "Eventos" loses its last item and must vanish, moving
    // "Insumos" to index 0.
    const auto soInsumos = ItensArvoreManejo(2, g, {}, [](const QString& id) { return id == QLatin1String("80"); });
    ASSERT_EQ(soInsumos.size(), 1);
    EXPECT_EQ(soInsumos[0].caption, QStringLiteral("Insumos"));
    // With nothing allowed the result is an empty list, not two groups without items.
    EXPECT_TRUE(ItensArvoreManejo(2, g, {}, [](const QString&) { return false; }).isEmpty());
}

// "Reprodutor" is cut to its first six letters plus a dot. "Varrão" has exactly six, so it loses
// nothing but still gets the dot, while the five letters of "Macho" stay as they are.
TEST(ArvoreManejoTermo, ReprodutorAbreviado) {
    EXPECT_EQ(TermoReprodutorAbreviado(QStringLiteral("Reprodutor")), QStringLiteral("Reprod."));
    EXPECT_EQ(TermoReprodutorAbreviado(QStringLiteral("Macho")), QStringLiteral("Macho"));
    EXPECT_EQ(TermoReprodutorAbreviado(QStringLiteral("Varrão")), QStringLiteral("Varrão."));
}

}  // namespace
