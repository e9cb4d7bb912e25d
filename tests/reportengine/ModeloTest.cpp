// Reading templates and computed columns.
#include "reportengine/Expressao.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"

#include "core/util/Excecoes.h"

#include <QDate>
#include <gtest/gtest.h>

// These tests cover three pure steps behind a report: reading a template from JSON text,
// evaluating the expression of a computed column, and turning a value into the text that is
// printed. None of them needs a database or a page. Bad templates and malformed expressions must
// end in an EvdErro, while a missing value or a division by zero gives an empty result and no
// error.
TEST(ModeloRelatorio, ReadsPageBandsAndComponentsInMillimetres) {
    const TModeloRelatorio m = TModeloRelatorio::LeTexto(R"({
      "formato": "mirel-relatorio", "nome": "Teste",
      "pagina": {"papel": "Carta", "orientacao": "paisagem", "margens": {"esquerda": 10, "topo": 5}},
      "dados": "ppAux",
      "bandas": {"detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": [
        {"tipo": "campo", "nome": "c1", "campo": "nmSala", "esquerda": 1.5, "topo": 0.5, "largura": 30, "altura": 4,
         "alinhamento": "direita", "fonte": {"tamanho": 7, "negrito": true, "cor": "#ff0000"}, "tag": 9}]}}})");
    EXPECT_EQ(m.nome, "Teste");
    EXPECT_TRUE(m.paisagem);
    // Letter paper is 215.9 by 279.4 mm, and landscape makes the long side the width.
    EXPECT_DOUBLE_EQ(m.LarguraFolha(), 279.4);
    EXPECT_DOUBLE_EQ(m.margemEsquerda, 10);
    // The template sets only the left and top margins, so the right one keeps its default.
    EXPECT_DOUBLE_EQ(m.margemDireita, 6.35);
    EXPECT_EQ(m.dados, "ppAux");
    ASSERT_TRUE(m.detalhe);
    EXPECT_DOUBLE_EQ(m.detalhe->altura, 4.5);
    // The lookups run on a copy, so they also show that bands and components survive copying.
    TModeloRelatorio copia = m;
    const TComponenteModelo* c = copia.Componente("C1");  // names ignore case
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->campo, "nmSala");
    EXPECT_EQ(c->alinhamento, Qt::AlignRight);
    EXPECT_TRUE(c->fonte.negrito);
    EXPECT_EQ(c->fonte.cor, QColor(Qt::red));
    EXPECT_EQ(c->tag, 9);
    EXPECT_EQ(copia.Componente("naoExiste"), nullptr);
    EXPECT_NE(copia.Banda("bandadetalhe"), nullptr);
}

TEST(ModeloRelatorio, FaultyTemplatesAreRefusedWithTheirReason) {
    // Each template has one fault, and the fragment beside it must appear in the message. In the
    // last, header and footer add up to 300 mm and leave no room for the detail.
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"{", "posição"},
        {R"({"nome": "sem formato"})", "não é um modelo"},
        {R"({"formato": "mirel-relatorio", "pagina": {"papel": "A9"}})", "papel"},
        {R"({"formato": "mirel-relatorio", "pagina": {"orientacao": "torta"}})", "orientação"},
        {R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [{"tipo": "botao"}]}}})", "botao"},
        {R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [{"tipo": "campo", "nome": "x"}]}}})", "coluna"},
        {R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [{"tipo": "calculo", "funcao": "mediana", "campo": "x"}]}}})", "mediana"},
        {R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [{"tipo": "rotulo", "fonte": {"cor": "azulado"}}]}}})", "azulado"},
        {R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [{"tipo": "subrelatorio", "dados": "SubRel2"}]}}})", "detalhe"},
        {R"({"formato": "mirel-relatorio", "grupos": [{"nome": "g"}]})", "grupo"},
        {R"({"formato": "mirel-relatorio", "bandas": {"cabecalho": {"altura": 200}, "rodape": {"altura": 100}}})", "espaço"},
    };
    for (const auto& c : casos) {
        try {
            TModeloRelatorio::LeTexto(c.texto, "caso");
            // Reached only when the reader accepts a faulty template.
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const EvdErro& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.motivo))) << e.Mensagem().toStdString();
            // The second argument of LeTexto names the source, and the message has to repeat it so
            // that the faulty template can be found.
            EXPECT_TRUE(e.Mensagem().contains("caso"));
        }
    }
}

TEST(ModeloRelatorio, MissingFileIsAnError) {
    EXPECT_THROW(TModeloRelatorio::LeArquivo("/nao/existe.rtm"), EvdErro);
}

TEST(Expressao, EvaluatesArithmeticOverColumns) {
    const QVariantMap linha{{"qt", 4}, {"vl", 2.5}, {"nm", "Sala"}, {"nulo", QVariant()}};
    auto col = [&](const QString& c) { return linha.value(c); };
    // With qt = 4 and vl = 2.5, the product goes first (4 + 5 = 9) unless brackets say otherwise
    // (6.5 * 2 = 13). The minus sign binds to qt alone, giving -3 and not -5. A plus with text on
    // one side joins, and 10 / 4 keeps its fraction.
    const struct {
        const char* expr;
        QVariant esperado;
    } casos[] = {
        {"qt * vl", 10.0},
        {"qt + vl * 2", 9.0},
        {"(qt + vl) * 2", 13.0},
        {"-qt + 1", -3.0},
        {"qt / 0", QVariant()},
        {"nulo * 2", QVariant()},
        {"nm + ' ' + qt", QString("Sala 4")},
        {"'D''Ávila'", QString("D'Ávila")},
        {"10 / 4", 2.5},
    };
    for (const auto& c : casos) {
        const QVariant v = TExpressao(c.expr).Avalia(col);
        // An expected value that is not valid stands for an empty result, so it is tested before
        // the type decides between comparing text and numbers.
        if (!c.esperado.isValid()) EXPECT_FALSE(v.isValid()) << c.expr;
        else if (c.esperado.typeId() == QMetaType::QString) EXPECT_EQ(v.toString(), c.esperado.toString()) << c.expr;
        else EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble()) << c.expr;
    }
    // Columns are listed in the order they appear in the expression.
    EXPECT_EQ(TExpressao("a * (b - c)").Colunas(), (QStringList{"a", "b", "c"}));
}

TEST(Expressao, MalformedExpressionsAreRefused) {
    for (const char* e : {"", "qt *", "(qt", "qt )", "'aberto", "qt $ 2", "1..2"})
        EXPECT_THROW(TExpressao{e}, EvdErro) << e;
}

TEST(FormataValorRelatorio, FormatsAsReportsShowValues) {
    // Numbers come out with a decimal comma, and with points between thousands only if the format
    // asks for them. A half rounds up here, 2.5 to 3, not to the even 2. Null gives empty text
    // whatever the format, and text passes through a number format unchanged.
    const struct {
        QVariant valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {1234567.891, "0.00", "1234567,89"},
        {2.5, "0", "3"},
        {-0.5, "0.0", "-0,5"},
        {42, "", "42"},
        {2.25, "", "2,25"},
        {QDate(2024, 3, 9), "", "09/03/2024"},
        {QDate(2024, 3, 9), "yyyy-MM", "2024-03"},
        {QVariant(), "0.00", ""},
        {QString("texto"), "0.00", "texto"},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataValorRelatorio(c.valor, c.formato), QString::fromUtf8(c.esperado)) << c.esperado;
}
