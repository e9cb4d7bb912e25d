// What the mill's report screen does to a template without a window: the numeric
// reformatting of the named fields, the unit averages, the batch columns of the formula
// sheets and the blank forms' captions and copies.
#include "core/util/MascaraNumero.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FormulaFabrica.h"
#include "feedmill/ImpressaoRelFabrica.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"

#include <gtest/gtest.h>

namespace {

// One row of the reformatting table. The nome becomes part of the gtest case name, so it must be
// unique and hold only ASCII letters, digits and underscores; the other three texts are read as
// UTF-8.
struct CasoTexto {
    const char* nome;
    const char* texto;
    const char* mascara;
    const char* esperado;
};

class FormataTextoNumerico : public ::testing::TestWithParam<CasoTexto> {};

// Whole strings are compared, so the sign style, the thousands separators and the padded decimals
// are checked together.
TEST_P(FormataTextoNumerico, Reformata) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(FormataTextoNumericoFabrica(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado));
}

// Masks use a comma for thousands and a point for decimals, while the text read and written has
// them the other way round: 1234,5 under #,##0.00 gives 1.234,50. The zeros after the mask's point
// set the decimals, so 800 under three zeros gives 800,000. A negative keeps its own style,
// parentheses or minus, and outer spaces are dropped. Empty text counts as zero, but text that is
// no number comes back unchanged, even abc-1 with its hyphen.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormataTextoNumerico,
    ::testing::Values(CasoTexto{"NegativoEntreParentesesComMilhar", "(1.234.567,5)", "#,##0.00", "(1.234.567,50)"},
                      CasoTexto{"ParentesesComEspacos", "  (12,3)  ", "#,##0.000", "(12,300)"},
                      CasoTexto{"SemSeparadorDeMilhar", "1234,5", "#,##0.00", "1.234,50"},
                      CasoTexto{"SinalDeMenos", "-1.000,25", "#,##0.00", "-1.000,25"},
                      CasoTexto{"QuantidadeComTresCasas", "800", "#,##0.000", "800,000"},
                      CasoTexto{"VazioEZero", "", "#,##0.00", "0,00"},
                      CasoTexto{"ComLetrasFicaIgual", "R$ 10,00", "#,##0.00", "R$ 10,00"},
                      CasoTexto{"HifenDeSemValorFicaIgual", "abc-1", "#,##0.00", "abc-1"}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nome); });

// The arguments are the batch weight, the line's quantity and the formula's weight. A line of 480
// in a formula of 800 becomes 480 * 1000 / 800 = 600 for a batch of 1000, and stays 480 when the
// batch weighs the same as the formula.
TEST(ImpressaoRelFabrica, QuantidadeNaBatidaEscalaPeloPesoDaFormula) {
    EXPECT_DOUBLE_EQ(QuantidadeNaBatida(1000, 480, 800), 600);
    EXPECT_DOUBLE_EQ(QuantidadeNaBatida(800, 480, 800), 480);
    // Floating-point division by zero would not stop the program but print an infinite quantity,
    // so the zero weight needs its own result.
    EXPECT_DOUBLE_EQ(QuantidadeNaBatida(1000, 480, 0), 0) << "a formula without weight divides by nothing";
}

// The expected texts for one form id: parte is the caption for the other party and item is
// compared with the result's tipoItem.
struct CasoFormulario {
    int id;
    const char* titulo;
    const char* parte;
    const char* item;
    const char* modelo;
};

class FormularioEmBrancoFabrica : public ::testing::TestWithParam<CasoFormulario> {};

TEST_P(FormularioEmBrancoFabrica, TituloLegendasEModelo) {
    const CasoFormulario& c = GetParam();
    const TFormularioEmBranco f = FormularioEmBranco(c.id);
    EXPECT_EQ(f.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(f.parte, QString::fromUtf8(c.parte));
    EXPECT_EQ(f.tipoItem, QString::fromUtf8(c.item));
    EXPECT_EQ(f.modelo, QString::fromUtf8(c.modelo));
}

// Purchases name a Fornecedor, while production and sales name a Cliente. Purchases and sales
// share one template and production has its own. Id 78 has a title and a template but no captions,
// and 70, just below the range, shows that an id without a form gives four empty texts. Test names
// are built from the id, so an id may appear only once here.
INSTANTIATE_TEST_SUITE_P(
    Formularios, FormularioEmBrancoFabrica,
    ::testing::Values(CasoFormulario{71, "Compra de Ingrediente", "Fornecedor", "Ingrediente", "fabFormularioCompraVenda.rtm"},
                      CasoFormulario{72, "Compra de Ração", "Fornecedor", "Ração", "fabFormularioCompraVenda.rtm"},
                      CasoFormulario{73, "Produção de Núcleo", "Cliente", "Núcleo", "fabFormularioProducao.rtm"},
                      CasoFormulario{74, "Produção de Ração", "Cliente", "Ração", "fabFormularioProducao.rtm"},
                      CasoFormulario{75, "Venda de Ingrediente", "Cliente", "Ingrediente", "fabFormularioCompraVenda.rtm"},
                      CasoFormulario{76, "Venda de Núcleo", "Cliente", "Núcleo", "fabFormularioCompraVenda.rtm"},
                      CasoFormulario{77, "Venda de Ração", "Cliente", "Ração", "fabFormularioCompraVenda.rtm"},
                      CasoFormulario{78, "Ticket produção", "", "", "fabFormularioTicketProducao.rtm"},
                      CasoFormulario{70, "", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoFormulario>& i) { return "Id" + std::to_string(i.param.id); });

// The first argument is the chosen option and the second the number typed. Options 0, 1 and 2 give
// 1, 5 and 10 copies and ignore the 7. Option 3 uses the typed number, held between 1 and 100, so
// 250 becomes 100.
TEST(ImpressaoRelFabrica, CopiasPelaOpcao) {
    EXPECT_EQ(CopiasFormulario(0, 7), 1);
    EXPECT_EQ(CopiasFormulario(1, 7), 5);
    EXPECT_EQ(CopiasFormulario(2, 7), 10);
    EXPECT_EQ(CopiasFormulario(3, 3), 3);
    EXPECT_EQ(CopiasFormulario(3, 0), 1) << "nothing typed: one copy";
    EXPECT_EQ(CopiasFormulario(3, 250), 100);
}

// A one-band template of named components over the rows given.
QStringList imprime(const QByteArray& componentes, const QStringList& colunas, const QList<QVariantList>& linhas, const TImpressaoFabrica& imp,
                    const QByteArray& sumario = "[]") {
    // The component lists are pasted in as raw JSON arrays, which is why the default summary is
    // "[]" and not an empty text. The data name ppGeral must match the one given to DefineDados
    // below, or the rows never reach the detail band.
    const QByteArray json = R"({"formato": "mirel-relatorio", "versao": 1, "nome": "t", "dados": "ppGeral",
        "bandas": {"detalhe": {"nome": "d", "altura": 6, "componentes": )" +
                            componentes + R"(}, "sumario": {"nome": "s", "altura": 6, "componentes": )" + sumario + "}}}";
    TRelatorio r(TModeloRelatorio::LeTexto(json));
    auto dados = std::make_shared<TConjuntoDadosMemoria>(colunas);
    // Values pair with colunas by position, so each row must list them in that same order.
    for (const QVariantList& l : linhas) dados->AdicionaLinha(l);
    r.DefineDados(QStringLiteral("ppGeral"), dados);
    // The preparation has to come before Gera, because the texts returned are read from the
    // document that Gera builds.
    PreparaImpressaoFabrica(r, imp);
    const TDocumentoRelatorio d = r.Gera();
    QStringList t;
    for (int i = 0; i < int(d.paginas.size()); ++i) t << d.Textos(i);
    return t;
}

// The number formats read their decimals from the global ConfiguracaoFabrica. Fixing three for
// quantities and two for values is what makes 800 print as 800,000 and 2000 as 2.000,00 in the
// tests below.
class ImpressaoRelFabricaModelo : public ::testing::Test {
protected:
    void SetUp() override {
        ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
        ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    }
    // Puts back a default-built configuration, not the one found in SetUp, so the decimals set
    // here or inside a test do not reach the next one.
    void TearDown() override { ConfiguracaoFabrica = TConfiguracaoFabrica(); }
};

// The average is value over quantity, 3300 / 1500 = 2,20. A zero quantity gives zero instead of a
// division, and the decimals are read at each call, so changing the setting halfway changes the
// next result.
TEST_F(ImpressaoRelFabricaModelo, MediaUnitariaComQuantidadeZeroEZeroNoFormatoDeValor) {
    EXPECT_EQ(TextoMediaUnitariaFabrica(150, 0), QStringLiteral("0,00"));
    EXPECT_EQ(TextoMediaUnitariaFabrica(3300, 1500), QStringLiteral("2,20"));
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("4");
    EXPECT_EQ(TextoMediaUnitariaFabrica(150, 0), QStringLiteral("0,0000")) << "the farm's value decimals";
}

TEST_F(ImpressaoRelFabricaModelo, FichaDeFormulaEscalaCadaLinhaPelaBatida) {
    // The first two labels share Batida1GetText yet print different figures: ppLsumBatida1 shows
    // the weight of the whole batch and ppLBatida1 the line's part of it. The handler's name alone
    // therefore does not decide the text.
    const QByteArray c = R"([{"tipo": "campo", "nome": "n", "campo": "nmIngrediente", "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "ppLsumBatida1", "texto": "x", "aoObterTexto": "Batida1GetText", "esquerda": 30, "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "ppLBatida1", "texto": "x", "aoObterTexto": "Batida1GetText", "esquerda": 60, "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "ppLBatida2", "texto": "x", "aoObterTexto": "Batida2GetText", "esquerda": 90, "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "ppLBatida3", "texto": "x", "aoObterTexto": "Batida3GetText", "esquerda": 120, "largura": 30, "altura": 5}])";
    TImpressaoFabrica imp;
    imp.id = 52;
    // An empty optional is a batch turned off. The third column then prints nothing, which is why
    // each row below yields four texts from five components.
    imp.batidas = {800.0, 1000.0, std::nullopt};
    const QStringList t = imprime(c, {QStringLiteral("nmIngrediente"), QStringLiteral("qtFormula"), QStringLiteral("qtPesoTotal")},
                                  {{QStringLiteral("MILHO"), 480.0, 800.0}, {QStringLiteral("NUCLEO A"), 320.0, 800.0}}, imp);
    // In a batch of 800 the 480 of MILHO stays as it is, and in one of 1000 it becomes 600. The
    // 320 of NUCLEO A becomes 320 * 1000 / 800 = 400.
    EXPECT_EQ(t, (QStringList{QStringLiteral("MILHO"), QStringLiteral("800,000"), QStringLiteral("480,000"), QStringLiteral("600,000"),
                              QStringLiteral("NUCLEO A"), QStringLiteral("800,000"), QStringLiteral("320,000"), QStringLiteral("400,000")}))
        << t.join('|').toStdString();
    // the nucleus sheet reads its ingredient lines, and a first batch turned off keeps the template's text
    imp.id = 51;
    // Only the second batch is on, so the line prints 250 * 500 / 1000 = 125. Both labels of the
    // first batch keep their "x", while the third column is still left out.
    imp.batidas = {std::nullopt, 500.0, std::nullopt};
    const QStringList n = imprime(c, {QStringLiteral("nmIngrediente"), QStringLiteral("qtIngrediente"), QStringLiteral("qtPesoTotal")},
                                  {{QStringLiteral("MILHO"), 250.0, 1000.0}}, imp);
    EXPECT_EQ(n, (QStringList{QStringLiteral("MILHO"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("125,000")})) << n.join('|').toStdString();
}

TEST_F(ImpressaoRelFabricaModelo, MediaDoSumarioETextosNomeados) {
    // The formats follow the component names, not the columns: q and v say nothing about their
    // kind, yet dbQuantidade gets three decimals and dbvlCustoTotal two.
    const QByteArray det = R"([{"tipo": "campo", "nome": "dbQuantidade", "campo": "q", "largura": 30, "altura": 5},
        {"tipo": "campo", "nome": "dbvlCustoTotal", "campo": "v", "esquerda": 40, "largura": 30, "altura": 5}])";
    // The label lbCustoUnitario has no field and its text comes from the totals: 3300 / 1500 =
    // 2,20. Averaging the rows' own unit costs, 2,00 and 2,60, would wrongly give 2,30.
    const QByteArray sum = R"([{"tipo": "calculo", "nome": "SomaQuantidade", "funcao": "soma", "campo": "q", "largura": 30, "altura": 5},
        {"tipo": "calculo", "nome": "SomaCustoTotal", "funcao": "soma", "campo": "v", "esquerda": 40, "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "lbCustoUnitario", "texto": "?", "esquerda": 80, "largura": 30, "altura": 5}])";
    TImpressaoFabrica imp;
    imp.id = 5;
    const QStringList t = imprime(det, {QStringLiteral("q"), QStringLiteral("v")}, {{1000.0, 2000.0}, {500.0, 1300.0}}, imp, sum);
    EXPECT_EQ(t, (QStringList{QStringLiteral("1.000,000"), QStringLiteral("2.000,00"), QStringLiteral("500,000"), QStringLiteral("1.300,00"),
                              QStringLiteral("1.500,000"), QStringLiteral("3.300,00"), QStringLiteral("2,20")}))
        << t.join('|').toStdString();
    // no quantity: the average is 0 in the value format, and a template without Titulo or Periodo prints
    const QStringList z = imprime(det, {QStringLiteral("q"), QStringLiteral("v")}, {{0.0, 10.0}}, imp, sum);
    // The label of the average is the last text printed, so the check takes the end of the list.
    EXPECT_EQ(z.value(z.size() - 1), QStringLiteral("0,00")) << z.join('|').toStdString();
}

TEST_F(ImpressaoRelFabricaModelo, TituloPeriodoEParteDoFormulario) {
    const QByteArray c = R"([{"tipo": "rotulo", "nome": "Titulo", "texto": "T", "largura": 60, "altura": 5},
        {"tipo": "rotulo", "nome": "Periodo", "texto": "", "esquerda": 60, "topo": 3, "largura": 60, "altura": 5},
        {"tipo": "rotulo", "nome": "LClienteOuFornecedor", "texto": "?", "esquerda": 120, "largura": 30, "altura": 5},
        {"tipo": "rotulo", "nome": "LTipoItem", "texto": "?", "esquerda": 150, "largura": 30, "altura": 5}])";
    TImpressaoFabrica imp;
    imp.id = 75;
    // The form's texts are copied over by the caller, as the preparation receives them in
    // TImpressaoFabrica along with the id.
    const TFormularioEmBranco f = FormularioEmBranco(75);
    imp.titulo = f.titulo;
    imp.parte = f.parte;
    imp.tipoItem = f.tipoItem;
    imp.periodo = QStringLiteral("De 01/03/2025 até 31/03/2025");
    // No component shows column x; the single row is there so that the detail band prints once.
    QStringList t = imprime(c, {QStringLiteral("x")}, {{1}}, imp);
    // Sorting takes the print order out of the check, since Periodo sits lower in the band than
    // the other three labels.
    t.sort();
    EXPECT_EQ(t, (QStringList{QStringLiteral("Cliente"), QStringLiteral("De 01/03/2025 até 31/03/2025"), QStringLiteral("Ingrediente"),
                              QStringLiteral("Venda de Ingrediente")}));
}

}  // namespace
