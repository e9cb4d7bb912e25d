// The column sub-report: its detail band once per row of its data set, side by side, at the
// same height; what comes below it starts after the band, and a band that does not fit starts a
// new page with every column on it.
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"

#include <gtest/gtest.h>

namespace {

// Margins 10; a caption label, beside it the grid from the band's top: 3 values of 4 mm each
// (band 12 mm), 25 mm a column, 40 mm from the left; below the grid a sub-report of one label.
const char* kModelo = R"({"formato": "mirel-relatorio", "nome": "colunas",
  "pagina": {"margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "detalhe": {"altura": %ALTURA%, "componentes": [
      {"tipo": "rotulo", "nome": "Legenda", "texto": "LEGENDA", "largura": 30, "altura": 4},
      {"tipo": "subrelatorio", "nome": "Grade", "dados": "Valores", "esquerda": 40, "topo": 0, "larguraColuna": 25,
       "bandas": {"detalhe": {"altura": 12, "componentes": [
         {"tipo": "campo", "nome": "v1", "campo": "a", "topo": 0, "largura": 24, "altura": 4},
         {"tipo": "campo", "nome": "v2", "campo": "b", "topo": 4, "largura": 24, "altura": 4},
         {"tipo": "campo", "nome": "v3", "campo": "c", "topo": 8, "largura": 24, "altura": 4}]}}},
      {"tipo": "subrelatorio", "nome": "Depois", "dados": "Um", "topo": 1,
       "bandas": {"detalhe": {"altura": 5, "componentes": [{"tipo": "rotulo", "nome": "Fim", "texto": "FIM", "largura": 20, "altura": 5}]}}}
    ]}}})";

TDocumentoRelatorio gera(int colunas, double altura, int linhasPrincipais = 1) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(QByteArray(kModelo).replace("%ALTURA%", QByteArray::number(altura)));
    TRelatorio r(m);
    auto principal = std::make_shared<TConjuntoDadosMemoria>(QStringList{"x"});
    for (int i = 0; i < linhasPrincipais; ++i) principal->AdicionaLinha({i});
    r.DefineDados(QStringLiteral("ppGeral"), principal);
    auto valores = std::make_shared<TConjuntoDadosMemoria>(QStringList{"a", "b", "c"});
    for (int i = 1; i <= colunas; ++i) valores->AdicionaLinha({i, i * 10, i * 100});
    r.DefineDados(QStringLiteral("Valores"), valores);
    auto um = std::make_shared<TConjuntoDadosMemoria>(QStringList{"x"});
    um->AdicionaLinha({1});
    r.DefineDados(QStringLiteral("Um"), um);
    return r.Gera();
}

QList<QRectF> itens(const TDocumentoRelatorio& d, int pagina, const QString& nome) {
    QList<QRectF> l;
    for (const TItemPagina& i : d.paginas.at(pagina).itens)
        if (i.nome == nome) l << i.ret;
    return l;
}
QStringList textos(const TDocumentoRelatorio& d, int pagina, const QString& nome) {
    QStringList l;
    for (const TItemPagina& i : d.paginas.at(pagina).itens)
        if (i.nome == nome) l << i.texto;
    return l;
}

TEST(SubRelatorioColunas, UmaColunaPorLinhaLadoALado) {
    const TDocumentoRelatorio d = gera(3, 4);
    ASSERT_EQ(d.NumPaginas(), 1);
    const QList<QRectF> v1 = itens(d, 0, QStringLiteral("v1")), v3 = itens(d, 0, QStringLiteral("v3"));
    ASSERT_EQ(v1.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(v1[i].left(), 10 + 40 + 25.0 * i) << i;
        EXPECT_DOUBLE_EQ(v1[i].top(), 10) << "every column at the grid's top";
        EXPECT_DOUBLE_EQ(v3[i].top(), 10 + 8);
    }
    EXPECT_EQ(textos(d, 0, QStringLiteral("v2")), (QStringList{"10", "20", "30"}));
    // the sub-report below starts after the grid's one band height, not three
    const QList<QRectF> fim = itens(d, 0, QStringLiteral("Fim"));
    ASSERT_EQ(fim.size(), 1);
    EXPECT_DOUBLE_EQ(fim[0].top(), 10 + 12);
}

TEST(SubRelatorioColunas, SemLinhasNadaImprime) {
    const TDocumentoRelatorio d = gera(0, 4);
    EXPECT_TRUE(itens(d, 0, QStringLiteral("v1")).isEmpty());
    EXPECT_EQ(itens(d, 0, QStringLiteral("Fim")).size(), 1);
}

// Rows of the main report fill the page: a grid that no longer fits moves whole to the next
// page, its columns together.
TEST(SubRelatorioColunas, GradeQueNaoCabeVaiInteiraParaAProximaPagina) {
    // 277 mm of body, 17 mm a main row (grid 12, label 5): 20 rows need two pages.
    const TDocumentoRelatorio d = gera(4, 4, 20);
    ASSERT_EQ(d.NumPaginas(), 2);
    int total = 0;
    for (int p = 0; p < d.NumPaginas(); ++p) {
        const QList<QRectF> v1 = itens(d, p, QStringLiteral("v1"));
        ASSERT_EQ(v1.size() % 4, 0) << "page " << p << ": a grid split across pages";
        for (int i = 0; i < v1.size(); i += 4)
            for (int k = 1; k < 4; ++k) EXPECT_DOUBLE_EQ(v1[i + k].top(), v1[i].top()) << p << ' ' << i;
        for (const QRectF& r : v1) EXPECT_LE(r.top() + 12, 297 - 10 + 1e-6);
        total += int(v1.size());
    }
    EXPECT_EQ(total, 80);
}

}  // namespace
