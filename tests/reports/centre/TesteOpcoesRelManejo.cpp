// The report centre's options in Sistema.ini: the reading rules over a section's lines and the
// writing order, without a window.
#include "reports/centre/OpcoesRelManejo.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Pins how the report centre's options travel between text lines and typed values. The reading
// half passes a section name and its lines to LeSecaoOpcoes, and this helper flattens the result
// to "key=value" strings, keeping the order returned, so that a parameterised test can compare
// whole lists. The writing half checks the order in which keys are written, which differs from the
// reading order in some sections, and the text produced for each kind of option. No window or file
// is involved.
QStringList lidos(const QString& secao, const QStringList& linhas) {
    QStringList r;
    for (const TValorOpcaoLido& v : LeSecaoOpcoes(secao, linhas)) {
        // Booleans are shown as S or N whatever text they came from, which is why a line "Tipo=%"
        // is expected back as "Tipo=S".
        const QString valor = v.valor.typeId() == QMetaType::Bool ? (v.valor.toBool() ? "S" : "N") : v.valor.toString();
        r << v.chave + QLatin1Char('=') + valor;
    }
    return r;
}

// One reading case: the lines given for a section and the full list expected from it. Order
// counts, and a key that yields no value must be absent from esperado.
struct TCasoLeitura {
    const char* nome;
    QString secao;
    QStringList linhas;
    QStringList esperado;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of a dump of the struct.
void PrintTo(const TCasoLeitura& c, std::ostream* os) { *os << c.nome; }

class LeituraOpcoes : public ::testing::TestWithParam<TCasoLeitura> {};

TEST_P(LeituraOpcoes, SecaoDaOsValoresDaRegra) { EXPECT_EQ(lidos(GetParam().secao, GetParam().linhas), GetParam().esperado); }

// Expected lists follow the reading order, not the order of the lines: InfoAdicional comes after
// MorteMaternidade even when its line stands earlier. A mark missing from a section that has lines
// reads as N, except MorteMaternidade, which becomes S when absent or empty; a section with no
// lines yields nothing. A number that cannot be read ends the section but keeps what came before:
// with "Quantidade=" empty, Selecionar and Ordenar stay while Tipo and 3ouMaisPartos are dropped.
// Marks need a capital S, so "s" and "Sim" give N, while key names match in either case.
INSTANTIATE_TEST_SUITE_P(
    Secoes, LeituraOpcoes,
    ::testing::Values(
        TCasoLeitura{"SecaoAusenteMantemOProjeto", "RelManejoFichaMatriz", {}, {}},
        TCasoLeitura{"SoSelecionarPioresMatrizes", "RelAnaliseProdutividade", {"Selecionar=1"}, {"Selecionar=1"}},
        TCasoLeitura{"ProdutividadeCompleta",
                     "RelAnaliseProdutividade",
                     {"Selecionar=0", "Ordenar=3", "Quantidade=25", "Tipo=%", "3ouMaisPartos=N"},
                     {"Selecionar=0", "Ordenar=3", "Quantidade=25", "Tipo=S", "3ouMaisPartos=N"}},
        TCasoLeitura{"TipoQtdeNaoMarcaNada",
                     "RelAnaliseProdutividade",
                     {"Selecionar=0", "Ordenar=1", "Quantidade=10", "Tipo=Qtde", "3ouMaisPartos=S"},
                     {"Selecionar=0", "Ordenar=1", "Quantidade=10", "3ouMaisPartos=S"}},
        TCasoLeitura{"QuantidadeVaziaEncerraASecao",
                     "RelAnaliseProdutividade",
                     {"Selecionar=1", "Ordenar=2", "Quantidade=", "Tipo=%", "3ouMaisPartos=N"},
                     {"Selecionar=1", "Ordenar=2"}},
        TCasoLeitura{"FichaMatrizSemMorteMaternidadeMarca",
                     "RelManejoFichaMatriz",
                     {"EspacoManejo=S", "EspacoLeitoes=N", "HistoricoVacinacao=S", "InfoAdicional=S", "PrevisaoVacinacao=N",
                      "2UltimosPartos=N", "FichasPorPagina=2"},
                     {"EspacoManejo=S", "EspacoLeitoes=N", "HistoricoVacinacao=S", "PrevisaoVacinacao=N", "2UltimosPartos=N",
                      "FichasPorPagina=2", "MorteMaternidade=S", "InfoAdicional=S"}},
        TCasoLeitura{"MorteMaternidadeNDesmarca",
                     "RelManejoFichaMatriz",
                     {"FichasPorPagina=0", "MorteMaternidade=N"},
                     {"EspacoManejo=N", "EspacoLeitoes=N", "HistoricoVacinacao=N", "PrevisaoVacinacao=N", "2UltimosPartos=N",
                      "FichasPorPagina=0", "MorteMaternidade=N", "InfoAdicional=N"}},
        TCasoLeitura{"MorteMaternidadeVaziaMarca",
                     "RelManejoFichaMatriz",
                     {"FichasPorPagina=1", "MorteMaternidade="},
                     {"EspacoManejo=N", "EspacoLeitoes=N", "HistoricoVacinacao=N", "PrevisaoVacinacao=N", "2UltimosPartos=N",
                      "FichasPorPagina=1", "MorteMaternidade=S", "InfoAdicional=N"}},
        TCasoLeitura{"IndiceNaoNumericoEncerraASecao",
                     "RelManejoFichaMatriz",
                     {"EspacoManejo=S", "FichasPorPagina=duas", "MorteMaternidade=N", "InfoAdicional=S"},
                     {"EspacoManejo=S", "EspacoLeitoes=N", "HistoricoVacinacao=N", "PrevisaoVacinacao=N", "2UltimosPartos=N"}},
        TCasoLeitura{"SoSMarca", "RelLegenda", {"Desempenho=s", "MirelGeral=Sim", "MapaCoberturas=S"},
                     {"Desempenho=N", "MirelGeral=N", "MapaCoberturas=S"}},
        TCasoLeitura{"ChavesEmQualquerCaixa", "RelMarras", {"ordenacao=2"}, {"Ordenacao=2"}},
        TCasoLeitura{"TaxaComVirgula", "RelCustoProducao", {"TaxaRetorno=12,50", "PesoVenda=1"}, {"TaxaRetorno=12.5", "PesoVenda=1"}},
        TCasoLeitura{"TaxaInvalidaEncerraASecao", "RelCustoProducao", {"TaxaRetorno=doze", "PesoVenda=1"}, {}},
        TCasoLeitura{"OpcaoMirelGeralDepoisDoHospital", "RelManejo", {"DesempenhoHospital=S", "OpcaoMirelGeral=1", "IdadeSaida_T=150"},
                     {"DesempenhoHospital=S", "OpcaoMirelGeral=1"}}),
    [](const ::testing::TestParamInfo<TCasoLeitura>& i) { return std::string(i.param.nome); });

// Filters one section's keys without sorting, so the result shows the order they hold in the full
// list.
QStringList chaves(const QList<TOpcaoRel>& opcoes, const char* secao) {
    QStringList r;
    for (const TOpcaoRel& o : opcoes)
        if (QLatin1String(o.secao) == QLatin1String(secao)) r << QLatin1String(o.chave);
    return r;
}

// Equal sizes guard against an option lost or doubled by the reordering. In RelManejoFichaMatriz
// the order visibly moves: InfoAdicional is written fourth, though it is read last, so the two
// lists cannot be swapped for one another.
TEST(GravacaoOpcoes, DuasSecoesTemOrdemPropria) {
    const QList<TOpcaoRel> ordem = OrdemGravacaoOpcoesRelManejo();
    EXPECT_EQ(ordem.size(), OpcoesRelManejo().size());
    EXPECT_EQ(chaves(ordem, "RelManejoFichaMatriz"),
              (QStringList{"EspacoManejo", "EspacoLeitoes", "HistoricoVacinacao", "InfoAdicional", "PrevisaoVacinacao",
                           "2UltimosPartos", "FichasPorPagina", "MorteMaternidade"}));
    EXPECT_EQ(chaves(ordem, "RelManejoFichaLote"),
              (QStringList{"InformacoesFinanceiras", "InfoAdicional", "InfoAdicionalHospital", "ListarTarefasPlanilha",
                           "TipoVisualizacao"}));
    // The others keep the reading order.
    EXPECT_EQ(chaves(ordem, "RelAnaliseProdutividade"), chaves(OpcoesRelManejo(), "RelAnaliseProdutividade"));
    // The section order is part of the expectation too; a new section has to be added here at its
    // own position.
    EXPECT_EQ(SecoesOpcoesRelManejo(),
              (QStringList{"RelMarras", "RelManejo", "RelLegenda", "RelManejoFichaMatriz", "RelManejoFichaMacho",
                           "RelManejoFichaLote", "RelManejoLotesFase", "RelManejoDesempLotesFechados",
                           "RelAnaliseProdutividade", "RelCustoProducao"}));
}

TEST(GravacaoOpcoes, TextosGravados) {
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::Marca, true), "S");
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::MarcaPadraoMarcada, false), "N");
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::Indice, 2), "2");
    // An option without a value is written as empty text, not as 0.
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::Inteiro, QVariant()), "");
    // The boolean stands for the percent choice: true gives "%", false gives "Qtde".
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::TipoQuantidade, false), "Qtde");
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::TipoQuantidade, true), "%");
    // Decimals get a comma and two rounded places, so 12.346 becomes "12,35" and the third place
    // is lost on saving.
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::Decimal, 0.0), "0,00");
    EXPECT_EQ(TextoOpcao(TTipoOpcaoRel::Decimal, 12.346), "12,35");
    // What is written reads back as the same value.
    double d = 0;
    // 1234.5 fits in two places, so the round trip can be exact. The assertion stops the test if
    // the text is refused, before d is compared.
    ASSERT_TRUE(LeDecimalVirgula(TextoOpcao(TTipoOpcaoRel::Decimal, 1234.5), d));
    EXPECT_DOUBLE_EQ(d, 1234.5);
}

}  // namespace
