// The hub's herd listing without a window: what each tree item offers, which template and order
// a print takes, the sale types passed and the titles that replace the node's caption.
#include "reports/filters/ListagemManejo.h"

#include <gtest/gtest.h>

namespace {

using T = TTipoListagemManejo;
using P = TPesquisaListagem;

// "Mossa" and "Leitoas" are recognisable in the expected captions and titles, which shows that the
// text came from here. funcionarioHora is left at its default, and the deaths test relies on that
// being false.
TNomesListagem Nomes() {
    TNomesListagem n;
    n.identificacao = QStringLiteral("Mossa");
    n.macho = QStringLiteral("Macho");
    n.machos = QStringLiteral("Machos");
    n.marras = QStringLiteral("Leitoas");
    return n;
}

// ---- configuration per tree item ----------------------------------------------------------------

struct CasoItem {
    const char* nome;
    int item;
    // Passed together with the item because the same listing type can be set up differently by
    // phase.
    const char* fase;
    T tipo;
    // The position in this list is the order index that ModeloListagemManejo and
    // OrdemListagemManejo receive, so the sequence matters as much as the captions.
    QStringList ordens;
    QStringList rotulos;  // captions of the visible lookups, in order
    bool opcao;
    // Caption of the extra check box; empty means the item has none.
    const char* extra;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const CasoItem& c, std::ostream* os) { *os << c.nome; }

class ItemListagem : public ::testing::TestWithParam<CasoItem> {};

TEST_P(ItemListagem, ConfiguraOrdensPesquisasEOpcoes) {
    const CasoItem& c = GetParam();
    const TConfigListagemManejo cfg = ConfiguraListagemManejo(c.item, QString::fromLatin1(c.fase), Nomes());
    EXPECT_EQ(cfg.tipo, c.tipo);
    EXPECT_EQ(cfg.ordens, c.ordens);
    QStringList rotulos;
    // Slots of type Nenhuma are skipped, so the captions prove the order of the lookups in use but
    // not which slot holds them.
    for (const auto& p : cfg.pesquisas)
        if (p.tipo != P::Nenhuma) rotulos << p.rotulo;
    EXPECT_EQ(rotulos, c.rotulos);
    EXPECT_EQ(cfg.mostraOpcao, c.opcao);
    EXPECT_EQ(cfg.textoExtra, QString::fromUtf8(c.extra));
}

// Declared above the table that uses it, so it is already constructed when the cases are built.
const QString D = QStringLiteral("Data");
// Several rows are pairs that differ in one respect. Items 24 and 26 share a type, but just 24
// offers the cycle order and the employee lookup; 41 and 58 share another, but the third order is
// the buyer in one and the beneficiary in the other. An unknown item such as 999 yields an empty
// configuration, not an error.
INSTANTIATE_TEST_SUITE_P(
    Itens, ItemListagem,
    ::testing::Values(
        CasoItem{"EntradaMatrizes", 1, "0", T::EntradaMatriz, {D, "Mossa"}, {"Raça", "Fornecedor"}, false, ""},
        CasoItem{"PreDescarteSemOrdem", 3, "0", T::PreDescarte, {}, {}, true, ""},
        CasoItem{"ReposicaoSoLote", 4, "1", T::Reposicao, {}, {"Lote"}, false, ""},
        CasoItem{"VendaAproveitamento", 5000, "0", T::VendaAnimal, {D, "Mossa", "Comprador"}, {"Comprador"}, true, ""},
        CasoItem{"MortesComCiclo", 6, "0", T::MorteDescarte, {D, "Mossa", "Causa", "Ciclo"}, {}, true, ""},
        CasoItem{"VacinaRebanhoComCaixa", 10, "0", T::Vacina, {D, "Vacina/Medicamento"}, {"Vacina/Medicamento"}, false,
                 "Listar os animais que receberam vacina/medicamento"},
        CasoItem{"InfoAdicionalRebanho", 12, "0", T::InfoAdicional, {}, {}, true, ""},
        CasoItem{"InfoAdicionalLote", 412, "4", T::InfoAdicional, {}, {}, false, ""},
        CasoItem{"Coberturas", 21, "1", T::Coberturas, {D, "Matriz", "Ciclo"}, {"Matriz", "Funcionário"}, false, ""},
        CasoItem{"RetornoCioComFuncionario", 24, "1", T::OcorrenciaCobertura, {D, "Mossa", "Ciclo"}, {"Funcionário"}, false, ""},
        CasoItem{"FalhaCioSemCiclo", 26, "1", T::OcorrenciaCobertura, {D, "Mossa"}, {}, false, ""},
        CasoItem{"MovimentosMaesDeLeite", 32, "2", T::MovMaternidade, {D, "Matriz doadora"}, {"Matriz doadora", "Matriz receptora"}, false,
                 "Listar apenas as mães de leite"},
        CasoItem{"MortesMaternidade", 33, "2", T::MorteMaternidade, {D, "Matriz", "Causa"}, {"Causa", "Matriz"}, false, ""},
        CasoItem{"Desmames", 34, "2", T::Desmames, {D, "Matriz", "Ciclo", "Lote"}, {"Matriz", "Lote"}, false, ""},
        CasoItem{"VendaLeitoes", 41, "4", T::VendaLote, {D, "Lote", "Comprador"}, {"Lote", "Comprador"}, false, ""},
        CasoItem{"OutrasSaidas", 58, "5", T::VendaLote, {D, "Lote", "Beneficiado"}, {"Lote", "Beneficiado"}, false, ""},
        CasoItem{"MortesLote", 44, "4", T::MorteLote, {D, "Lote", "Causa"}, {"Lote", "Causa"}, false, ""},
        CasoItem{"RacaoLote", 46, "4", T::Racao, {D, "Lote", "Tipo de ração"}, {"Ração", "Lote"}, false, ""},
        CasoItem{"ClassificacaoLote", 410, "4", T::ClassificacaoLote, {"Lote", "Classificação", D}, {"Lote", "Classificação"}, false, ""},
        CasoItem{"ItemDesconhecido", 999, "0", T::Nenhuma, {}, {}, false, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// The third slot is read directly because the lookup array keeps unused slots as Nenhuma. The same
// item and phase are configured twice, so the flag alone explains the change.
TEST(ItemListagemFuncionario, MortesMaternidadeTemTerceiraPesquisaSoComFuncionarioPorEvento) {
    TNomesListagem n = Nomes();
    EXPECT_EQ(ConfiguraListagemManejo(33, "2", n).pesquisas[2].tipo, P::Nenhuma);
    n.funcionarioHora = true;
    const TConfigListagemManejo c = ConfiguraListagemManejo(33, "2", n);
    EXPECT_EQ(c.pesquisas[2].tipo, P::Funcionario);
    EXPECT_EQ(c.pesquisas[2].rotulo, "Funcionário");
}

TEST(ItemListagemOpcoes, InfoAdicionalOfereceAmbosSelecionado) {
    const TConfigListagemManejo c = ConfiguraListagemManejo(12, "0", Nomes());
    EXPECT_EQ(c.opcoes, (QStringList{"Fêmea", "Macho", "Ambos"}));
    // The index counts from zero, so 2 is "Ambos", the last of the three options.
    EXPECT_EQ(c.opcaoInicial, 2);
}

// ---- ordering of deaths and culls ---------------------------------------------------------------

TEST(OrdensOcorrencia, MachoPerdeCicloEOpcaoCicloVoltaParaData) {
    // Without the cycle the list has three entries, against the four that item 6 starts with, so
    // an index of 3 no longer exists.
    EXPECT_EQ(OrdensOcorrenciaAnimal(false, Nomes()), (QStringList{"Data", "Mossa", "Causa"}));
    // Arguments are the chosen index and the new number of orders. An index from 0 up to one below
    // the count is kept; 3 of 3 or -1 falls back to 0, the date.
    EXPECT_EQ(OrdemMantida(3, 3), 0);  // "Ciclo" chosen, then the male option
    EXPECT_EQ(OrdemMantida(2, 3), 2);  // "Causa" stays
    EXPECT_EQ(OrdemMantida(1, 4), 1);
    EXPECT_EQ(OrdemMantida(-1, 4), 0);
}

// ---- sale-type group and sale types -------------------------------------------------------------

struct CasoGrupoVenda {
    const char* nome;
    int item;
    const char* fase;
    // Matters for item 51 in the table: "U" hides the group and "C" shows it, with item and phase
    // unchanged.
    const char* sps;
    bool mostra;
};
void PrintTo(const CasoGrupoVenda& c, std::ostream* os) { *os << c.nome; }
class GrupoTipoVenda : public ::testing::TestWithParam<CasoGrupoVenda> {};
TEST_P(GrupoTipoVenda, VisivelSoNosItensEFases) {
    const auto& c = GetParam();
    EXPECT_EQ(MostraTipoVenda(c.item, c.fase, c.sps), c.mostra);
}
// Items 41 and 40 are both sales, yet the group shows in phase 4 and not in phase 2. Item 4001
// stays hidden even in phase 4, which fits TiposVendaListagem ignoring the boxes for such items.
INSTANTIATE_TEST_SUITE_P(Casos, GrupoTipoVenda,
                         ::testing::Values(CasoGrupoVenda{"VendaCreche", 41, "4", "C", true},
                                           CasoGrupoVenda{"VendaMaternidade", 40, "2", "C", false},
                                           CasoGrupoVenda{"Desclassificados", 71, "7", "C", false},
                                           CasoGrupoVenda{"RecriaGranjaU", 51, "5", "U", false},
                                           CasoGrupoVenda{"RecriaOutraGranja", 51, "5", "C", true},
                                           CasoGrupoVenda{"AproveitamentoSemGrupo", 4001, "4", "C", false},
                                           CasoGrupoVenda{"MortesLoteSemGrupo", 44, "4", "C", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(TiposVenda, OrdemDasCaixasAproveitamentoENenhuma) {
    // The four flags are positional and stand for N, A, L and D in that order; setting just the
    // third gives 'L'.
    TTiposVendaMarcados todas{true, true, true, true};
    EXPECT_EQ(TiposVendaListagem(41, todas), "'N','A','L','D'");
    // With no box marked the result is an empty string, so a caller building a condition from it
    // has to allow for an empty list.
    EXPECT_EQ(TiposVendaListagem(41, {}), "");
    EXPECT_EQ(TiposVendaListagem(41, TTiposVendaMarcados{false, false, true, false}), "'L'");
    // Items 5001 and 7001 give 'O' whatever is marked: the first is tried with all the boxes on
    // and the second with none.
    EXPECT_EQ(TiposVendaListagem(5001, todas), "'O'");
    EXPECT_EQ(TiposVendaListagem(7001, {}), "'O'");
}

// ---- templates and orders -----------------------------------------------------------------------

struct CasoModelo {
    const char* nome;
    T tipo;
    int item;
    const char* fase;
    // Zero-based position in the item's own list of orders, so the same number can mean different
    // things for two items.
    int ordem;
    bool extra;
    // Decides between the two animal sale templates in the table; the other rows simply pass true.
    bool femea;
    const char* modelo;
};
void PrintTo(const CasoModelo& c, std::ostream* os) { *os << c.nome; }
class ModeloListagem : public ::testing::TestWithParam<CasoModelo> {};
TEST_P(ModeloListagem, EscolhePeloItemOrdemECaixa) {
    const auto& c = GetParam();
    EXPECT_EQ(ModeloListagemManejo(c.tipo, c.item, c.fase, c.ordem, c.extra, c.femea), QString::fromLatin1(c.modelo));
}
// The feed rows show why the item is needed. For lot item 46 the orders are date, lot and feed
// type, so 1 picks mrLancRacao3.rtm and 2 picks mrLancRacao2.rtm. For herd item 9, order 1 already
// means feed type and gives mrLancRacao2.rtm. For lot sales, either phase 6 or item 48 leads to
// the Terminacao template.
INSTANTIATE_TEST_SUITE_P(
    Modelos, ModeloListagem,
    ::testing::Values(CasoModelo{"RacaoLotePorLote", T::Racao, 46, "4", 1, false, true, "mrLancRacao3.rtm"},
                      CasoModelo{"RacaoLotePorRacao", T::Racao, 46, "4", 2, false, true, "mrLancRacao2.rtm"},
                      CasoModelo{"RacaoRebanhoPorRacao", T::Racao, 9, "0", 1, false, true, "mrLancRacao2.rtm"},
                      CasoModelo{"RacaoPorData", T::Racao, 9, "0", 0, false, true, "mrLancRacao.rtm"},
                      CasoModelo{"VacinaAnimais", T::Vacina, 10, "0", 0, true, true, "mrLancVacinaAnimal.rtm"},
                      CasoModelo{"Vacina", T::Vacina, 10, "0", 0, false, true, "mrLancVacina.rtm"},
                      CasoModelo{"PartosPorCiclo", T::Partos, 31, "1", 2, false, true, "mrPartosCiclo.rtm"},
                      CasoModelo{"PartosPorData", T::Partos, 31, "1", 0, false, true, "mrPartos.rtm"},
                      CasoModelo{"VendaMacho", T::VendaAnimal, 5, "0", 0, false, false, "mrVendaReprodutor.rtm"},
                      CasoModelo{"VendaFemea", T::VendaAnimal, 5, "0", 0, false, true, "mrVendaMatriz.rtm"},
                      CasoModelo{"FalhaCio", T::OcorrenciaCobertura, 26, "1", 0, false, true, "mrOcorrencias.rtm"},
                      CasoModelo{"Aborto", T::OcorrenciaCobertura, 25, "1", 0, false, true, "mrRepCioAborto.rtm"},
                      CasoModelo{"MovSoMaesDeLeite", T::MovMaternidade, 32, "2", 0, true, true, "mrMaesDeLeite.rtm"},
                      CasoModelo{"VendaCreche", T::VendaLote, 41, "4", 0, false, true, "mrGeralLote.rtm"},
                      CasoModelo{"VendaTerminacao", T::VendaLote, 71, "6", 0, false, true, "mrGeralLoteTerminacao.rtm"},
                      CasoModelo{"SaidasTerminacao", T::VendaLote, 48, "4", 0, false, true, "mrGeralLoteTerminacao.rtm"},
                      CasoModelo{"AproveitamentoCreche", T::VendaLote, 4001, "4", 0, false, true, "mrGeralLote.rtm"},
                      CasoModelo{"ClassificacaoDoLote", T::ClassificacaoLote, 410, "4", 0, false, true, "mrClassificacaoLote.rtm"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(OrdemListagem, TextosDasOrdensEIndiceForaDaFaixa) {
    // Index 1 is the second order, so the sow's identification leads and cycle and farrowing date
    // break ties.
    EXPECT_EQ(OrdemListagemManejo(T::Partos, 1), "MA.Id1, CO.Ciclo, P.dtInicioParto");
    // Desmames offers date, sow, cycle and lot; index 3 is the lot, hence nmLote first.
    EXPECT_EQ(OrdemListagemManejo(T::Desmames, 3), "LO.nmLote, DE.dtDesmame, MA.ID1");
    EXPECT_EQ(OrdemListagemManejo(T::MorteMaternidade, 2), "C.nmCausa, ML.dtMovimentacao, M.Id1");
    EXPECT_EQ(OrdemListagemManejo(T::VendaLote, 2), "nmEntidade, dtMovimentacao, nmLote");
    // An index below the range takes the first order, by date, so a print with nothing selected
    // still comes out sorted.
    EXPECT_EQ(OrdemListagemManejo(T::MorteLote, -1), "ML.dtMovimentacao, L.nmLote");
    // the nurse-sow listing and the lot purchases keep their fixed order
    EXPECT_EQ(OrdemListagemManejo(T::MaesDeLeite, 1), "dtInicioParto");
    EXPECT_EQ(OrdemListagemManejo(T::CompraLote, 2), "dtMovimentacao");
    EXPECT_EQ(OrdemListagemManejo(T::Coberturas, 1), "");  // ordered by index
}

// The item separates titles within one type: for MorteDescarte, 6 gives deaths and 7 gives culls.
// The flag picks the sow or male wording, with the male plural taken from the names.
TEST(TituloListagem, MortesDescartesEVendasNasPalavrasDaGranja) {
    const TNomesListagem n = Nomes();
    EXPECT_EQ(TituloListagemManejo(T::MorteDescarte, 6, true, n), "Listagem: Mortes de Matrizes");
    EXPECT_EQ(TituloListagemManejo(T::MorteDescarte, 7, false, n), "Listagem: Descartes de Machos");
    EXPECT_EQ(TituloListagemManejo(T::PreDescarte, 3, true, n), "Listagem: Pré-Descarte de Matrizes");
    // Item 5000 adds the "de Aproveitamento" wording and appends the marras word, here "Leitoas";
    // plain item 5 has neither.
    EXPECT_EQ(TituloListagemManejo(T::VendaAnimal, 5000, true, n), "Listagem: Vendas de Aproveitamento de Matrizes/Leitoas");
    EXPECT_EQ(TituloListagemManejo(T::VendaAnimal, 5, false, n), "Listagem: Vendas de Machos");
    // An empty title is the signal that this listing has no replacement caption.
    EXPECT_EQ(TituloListagemManejo(T::Coberturas, 21, true, n), "");
}

// The result is a code held as text, not a number. Items without an occurrence type, such as 21,
// give an empty string rather than a default code.
TEST(TipoOcorrencia, PorItem) {
    EXPECT_EQ(TipoOcorrenciaListagem(6), "1");
    EXPECT_EQ(TipoOcorrenciaListagem(7), "2");
    EXPECT_EQ(TipoOcorrenciaListagem(3), "9");
    EXPECT_EQ(TipoOcorrenciaListagem(8), "5");
    EXPECT_EQ(TipoOcorrenciaListagem(26), "8");
    EXPECT_EQ(TipoOcorrenciaListagem(21), "");
}

}  // namespace
