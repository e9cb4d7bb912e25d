// The check box component: what ticks it when it prints, and the toggle of a clicked box on a
// laid-out page.
#include "reportengine/CaixaMarcacao.h"
#include "reportengine/Relatorio.h"

#include <gtest/gtest.h>

namespace {

const char* kModelo = R"json({
  "formato": "mirel-relatorio", "nome": "Marcas",
  "bandas": {
    "detalhe": {"altura": 6, "componentes": [
      {"tipo": "campo", "nome": "LinkMatriz", "campo": "cdMatriz", "largura": 20, "altura": 5, "aoClicar": "eventoLink"},
      {"tipo": "marca", "nome": "myCheckBox1", "campo": "flFeito", "esquerda": 30, "largura": 4, "altura": 4,
       "aoClicar": "myCheckBox1DrawCommandClick"},
      {"tipo": "marca", "nome": "ckFixa", "marcada": true, "esquerda": 40, "largura": 4, "altura": 4},
      {"tipo": "marca", "nome": "ckEvento", "esquerda": 50, "largura": 4, "altura": 4, "aoImprimir": "eventoMarca"}
    ]}
  }
})json";

// The mark (the text item) of a check box printed on a row, by the box's name.
QStringList marcas(const TDocumentoRelatorio& doc, const QString& nome) {
    QStringList r;
    for (const TItemPagina& i : doc.paginas.at(0).itens)
        if (i.nome == nome && i.tipo == TTipoItem::Texto) r << i.texto;
    return r;
}

TDocumentoRelatorio gera() {
    TRelatorio rel(TModeloRelatorio::LeTexto(kModelo));
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "flFeito"});
    d->AdicionaLinha({1, QStringLiteral("S")});
    d->AdicionaLinha({2, QStringLiteral("N")});
    d->AdicionaLinha({3, 1});
    d->AdicionaLinha({4, 0});
    d->AdicionaLinha({5, QVariant()});
    rel.DefineDados("ppGeral", d);
    // the print callback ticks the box on the even rows only
    rel.RegistraEvento("eventoMarca", [](TComponenteImpresso& c) {
        c.texto = c.Valor("cdMatriz").toInt() % 2 == 0 ? TextoMarcado() : QString();
    });
    return rel.Gera();
}

}  // namespace

TEST(CaixaMarcacao, AColunaOModeloOuOEventoMarcam) {
    const TDocumentoRelatorio doc = gera();
    EXPECT_EQ(marcas(doc, "myCheckBox1"), (QStringList{"X", "", "X", "", ""})) << "'S' and 1 tick it, 'N', 0 and null do not";
    EXPECT_EQ(marcas(doc, "ckFixa"), (QStringList{"X", "X", "X", "X", "X"}));
    EXPECT_EQ(marcas(doc, "ckEvento"), (QStringList{"", "X", "", "X", ""}));
    // each box is drawn with its frame at the place of its mark
    int caixas = 0;
    for (const TItemPagina& i : doc.paginas.at(0).itens)
        if (i.nome == QLatin1String("myCheckBox1") && i.tipo == TTipoItem::Retangulo) ++caixas;
    EXPECT_EQ(caixas, 5);
}

TEST(CaixaMarcacao, OCliqueViraAMarcaSoDaquelaCaixa) {
    TDocumentoRelatorio doc = gera();
    TPaginaRelatorio& pagina = doc.paginas[0];
    QList<TAreaClicavel> caixas, links;
    for (const TAreaClicavel& a : pagina.areas) (a.componente == QLatin1String("myCheckBox1") ? caixas : links) << a;
    ASSERT_EQ(caixas.size(), 5) << "only a box that names a click handler is clickable";
    ASSERT_EQ(links.size(), 5);
    EXPECT_EQ(caixas[1].acao, QStringLiteral("myCheckBox1DrawCommandClick"));

    EXPECT_TRUE(AlternaMarca(pagina, caixas[1]));
    EXPECT_EQ(marcas(doc, "myCheckBox1"), (QStringList{"X", "X", "X", "", ""}));
    EXPECT_TRUE(AlternaMarca(pagina, caixas[0]));
    EXPECT_TRUE(AlternaMarca(pagina, caixas[1]));
    EXPECT_EQ(marcas(doc, "myCheckBox1"), (QStringList{"", "", "X", "", ""}));
    // a link is no check box: nothing changes
    const QList<TItemPagina> antes = pagina.itens;
    EXPECT_FALSE(AlternaMarca(pagina, links[0]));
    ASSERT_EQ(pagina.itens.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i) EXPECT_EQ(pagina.itens[i].texto, antes[i].texto) << i;
}

TEST(CaixaMarcacao, ValoresQueMarcam) {
    EXPECT_TRUE(ValorMarcado(QStringLiteral("S")));
    EXPECT_TRUE(ValorMarcado(QStringLiteral("s ")));
    EXPECT_TRUE(ValorMarcado(true));
    EXPECT_TRUE(ValorMarcado(2));
    EXPECT_FALSE(ValorMarcado(QStringLiteral("N")));
    EXPECT_FALSE(ValorMarcado(false));
    EXPECT_FALSE(ValorMarcado(0));
    EXPECT_FALSE(ValorMarcado(QString()));
}
