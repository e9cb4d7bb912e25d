// A print callback that sets another component by name (visibility, place, size), and the width of
// the column a component prints in.
#include "reportengine/Relatorio.h"

#include <QRectF>
#include <gtest/gtest.h>

namespace {

// Page of 210 mm with 10 mm margins: 190 mm of printable width.
const char* kModelo = R"json({
  "formato": "mirel-relatorio", "nome": "Ajustes",
  "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
  "bandas": {
    "cabecalho": {"altura": 6, "componentes": [
      {"tipo": "rotulo", "nome": "lbCabecalho", "texto": "Cabeçalho", "largura": 40, "altura": 5, "aoImprimir": "cabecalho"}
    ]},
    "detalhe": {"altura": 5, "componentes": [
      {"tipo": "linha", "nome": "lnMarca", "esquerda": 5, "largura": 0, "altura": 5},
      {"tipo": "rotulo", "nome": "lbLargo", "texto": "largo", "esquerda": 50, "largura": 20, "altura": 5},
      {"tipo": "campo", "nome": "dbFlag", "campo": "flag", "esquerda": 10, "largura": 20, "altura": 5, "aoImprimir": "marca"},
      {"tipo": "campo", "nome": "dbColuna", "campo": "flag", "esquerda": 80, "largura": 20, "altura": 5, "aoImprimir": "coluna"}
    ]},
    "sumario": {"altura": 30, "componentes": [
      {"tipo": "rotulo", "nome": "lbNota", "texto": "* nota", "visivel": false, "largura": 40, "altura": 5},
      {"tipo": "subrelatorio", "nome": "SubColunas", "dados": "ppAux", "topo": 6, "largura": 150, "larguraColuna": 30,
       "bandas": {"detalhe": {"altura": 5, "componentes": [
         {"tipo": "campo", "nome": "dbSubColuna", "campo": "flag", "esquerda": 4, "largura": 10, "altura": 5, "aoImprimir": "coluna"}]}}},
      {"tipo": "subrelatorio", "nome": "SubLista", "dados": "ppAux", "topo": 12, "esquerda": 20, "largura": 150,
       "bandas": {"cabecalho": {"altura": 5, "componentes": [
         {"tipo": "linha", "nome": "lnSubLista", "esquerda": 7, "largura": 10, "altura": 0, "aoImprimir": "coluna"}]},
         "detalhe": {"altura": 4, "componentes": []}}}
    ]}
  }
})json";

std::shared_ptr<TConjuntoDadosMemoria> linhas(const QStringList& flags) {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"flag"});
    for (const QString& f : flags) d->AdicionaLinha({f});
    return d;
}

QList<TItemPagina> itens(const TDocumentoRelatorio& doc, const QString& nome) {
    QList<TItemPagina> r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << i;
    return r;
}

class RelatorioAjusteComponentes : public ::testing::Test {
protected:
    TRelatorio relatorio(const QStringList& flags) {
        TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
        r.DefineDados("ppGeral", linhas(flags));
        r.DefineDados("ppAux", linhas({"a", "b"}));
        r.RegistraEvento("coluna", [](TComponenteImpresso& c) {
            c.esquerda = 0;
            c.largura = c.contexto.LarguraColuna() - 1.146;
        });
        return r;
    }
};

// The line comes before the field whose callback sets it: it follows the field in the same print.
TEST_F(RelatorioAjusteComponentes, UmComponenteMostraEEscondeOutroDaMesmaBanda) {
    TRelatorio r = relatorio({"x", "", "y"});
    r.RegistraEvento("marca", [](TComponenteImpresso& c) {
        TAjusteComponente* linha = c.Outro("lnMarca");
        ASSERT_NE(linha, nullptr);
        linha->visivel = !c.texto.isEmpty();
        // another one widened and moved, as its later prints take it
        if (c.texto == "y") {
            TAjusteComponente* largo = c.Outro("LBLARGO");  // names in any case
            largo->esquerda = 60;
            largo->largura = 35;
        }
    });
    const TDocumentoRelatorio doc = r.Gera();
    const QList<TItemPagina> flags = itens(doc, "dbFlag"), marcas = itens(doc, "lnMarca");
    ASSERT_EQ(flags.size(), 3);
    ASSERT_EQ(marcas.size(), 2) << "the empty row has no mark";
    EXPECT_DOUBLE_EQ(marcas[0].ret.top(), flags[0].ret.top());
    EXPECT_DOUBLE_EQ(marcas[1].ret.top(), flags[2].ret.top());
    const QList<TItemPagina> largos = itens(doc, "lbLargo");
    ASSERT_EQ(largos.size(), 3);
    EXPECT_DOUBLE_EQ(largos[1].ret.left(), 10 + 50.0);
    EXPECT_DOUBLE_EQ(largos[1].ret.width(), 20);
    EXPECT_DOUBLE_EQ(largos[2].ret.left(), 10 + 60.0) << "the row that set it, though printed before the setter";
    EXPECT_DOUBLE_EQ(largos[2].ret.width(), 35);
}

// A hidden component shown by a row's callback prints in a later band; with no such row it stays
// hidden, and each pass starts again from the template.
TEST_F(RelatorioAjusteComponentes, OQueUmaLinhaMostraValeParaAsBandasSeguintes) {
    struct Caso {
        QStringList flags;
        bool soNaPrimeiraPassagem;
        int notas;
    };
    for (const Caso& caso : {Caso{{"a", "b *", "c"}, false, 1}, Caso{{"a", "c"}, false, 0}, Caso{{"b *"}, true, 0}}) {
        TRelatorio r = relatorio(caso.flags);
        r.RegistraEvento("marca", [&caso](TComponenteImpresso& c) {
            if (caso.soNaPrimeiraPassagem && c.contexto.Passo() != 1) return;
            TAjusteComponente* nota = c.Outro("lbNota");
            if (c.texto.contains(" *") && nota && !nota->visivel) nota->visivel = true;
        });
        EXPECT_EQ(itens(r.Gera(), "lbNota").size(), caso.notas) << caso.flags.join('|').toStdString();
    }
}

TEST_F(RelatorioAjusteComponentes, ComponenteQueOModeloNaoTemEhNulo) {
    TRelatorio r = relatorio({"a"});
    bool nulo = false, doSubRelatorio = false;
    r.RegistraEvento("cabecalho", [&](TComponenteImpresso& c) {
        nulo = c.Outro("lnInexistente") == nullptr;
        doSubRelatorio = c.Outro("dbSubColuna") != nullptr;  // found inside a sub-report's band too
    });
    const TDocumentoRelatorio doc = r.Gera();
    EXPECT_TRUE(nulo);
    EXPECT_TRUE(doSubRelatorio);
    EXPECT_EQ(itens(doc, "lnMarca").size(), 1) << "nothing set: the template's";
}

// The report's printable width (190), a column sub-report's column (30) and a sub-report's own
// width (150), less 1.146 mm, from the left of each.
TEST_F(RelatorioAjusteComponentes, LarguraDaColunaDoQueImprime) {
    const TDocumentoRelatorio doc = relatorio({"a"}).Gera();
    const QList<TItemPagina> principal = itens(doc, "dbColuna"), colunas = itens(doc, "dbSubColuna"), regua = itens(doc, "lnSubLista");
    ASSERT_EQ(principal.size(), 1);
    EXPECT_DOUBLE_EQ(principal[0].ret.left(), 10);
    EXPECT_NEAR(principal[0].ret.width(), 188.854, 1e-9);
    ASSERT_EQ(colunas.size(), 2);
    EXPECT_NEAR(colunas[0].ret.width(), 28.854, 1e-9);
    EXPECT_DOUBLE_EQ(colunas[1].ret.left(), 10 + 30.0);
    ASSERT_EQ(regua.size(), 1);
    EXPECT_DOUBLE_EQ(regua[0].ret.left(), 10 + 20.0);
    EXPECT_NEAR(regua[0].ret.width(), 148.854, 1e-9);
}

}  // namespace
