// "Mirel - Geral" grouped laid out from its templates, without a window: the orientation and
// column width by the number of value columns, the sections per phase with their upper-case
// titles, the rows on stripes and the values of each column, asserted in millimetres.
#include "reports/centre/DesempenhoAgrupado.h"

#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/base/RelatorioBase.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"

#include <gtest/gtest.h>

namespace {

QList<TIndiceGeralAgrupado> doisFases() {
    QList<TIndiceGeralAgrupado> l;
    const auto i = [&](int campo, int fase, const char* nmFase, const char* grupo, const char* desc) {
        TIndiceGeralAgrupado x;
        x.cdCampo = campo, x.cdFase = fase, x.nmFase = QLatin1String(nmFase), x.grupo = QLatin1String(grupo);
        x.descricao = QString::fromUtf8(desc), x.formato = QStringLiteral("#,0.00"), x.dataField = QStringLiteral("x");
        l << x;
    };
    i(1, 1, "GESTACAO", "Coberturas", "Coberturas");
    i(2, 1, "GESTACAO", "Coberturas", "Taxa de parição (%)");
    i(40, 3, "PRE-CRECHE", "Conversão", "Conversão alimentar");
    return l;
}

struct Montado {
    TDocumentoRelatorio doc;
    TGeometriaGeralAgrupado g;
};

// n value columns: the goal, n-3 groups, the average and the total; Campo1 = 10 x column.
Montado monta(int n, const QList<TIndiceGeralAgrupado>& indices = doisFases()) {
    TRelatorio r(TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("mrMirelGeralAgrupado2.rtm")));
    auto geral = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdEmpresa"});
    geral->AdicionaLinha({1});
    r.DefineDados(QStringLiteral("ppGeral"), geral);
    auto valores = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdGrupo", "nmGrupo", "ordem", "Campo1", "Campo2", "Campo40"});
    for (int c = 0; c < n; ++c) {
        const int ordem = c == 0 ? 0 : c == n - 1 ? 3 : c == n - 2 ? 2 : 1;
        const QString nome = ordem == 0 ? QStringLiteral("META") : ordem == 2 ? QStringLiteral("MÉDIA") : ordem == 3 ? QStringLiteral("TOTAL") : QStringLiteral("G%1").arg(c);
        valores->AdicionaLinha({nome, nome, ordem, 10.0 * (c + 1), 1.5, 2.25});
    }
    r.DefineDados(QLatin1String(kDadosValoresGeralAgrupado), valores);
    const TModeloRelatorio secao = TModeloRelatorio::LeArquivo(PastaModelos() + QStringLiteral("subMirelGeralAgrupado.rtm"));
    Montado m;
    m.g = MontaRelatorioGeralAgrupado(r.Modelo(), secao, indices, n);
    AplicaCorFormas(r.Modelo());  // the house colour of shapes, as the program prints
    m.doc = r.Gera();
    return m;
}

QList<TItemPagina> itens(const TDocumentoRelatorio& d, const QString& prefixo) {
    QList<TItemPagina> l;
    for (const TPaginaRelatorio& p : d.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome.startsWith(prefixo)) l << i;
    return l;
}

TEST(LayoutGeralAgrupado, SeisColunasRetratoSeteColunasPaisagem) {
    for (const auto& [n, paisagem, largura] : {std::tuple{6, false, 190.0}, std::tuple{7, true, 277.0}}) {
        const Montado m = monta(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(m.doc.paisagem, paisagem);
        EXPECT_DOUBLE_EQ(m.g.largura, largura);
        const double cw = (largura - 35.454) / n;
        EXPECT_DOUBLE_EQ(m.g.coluna, cw);
        const QList<TItemPagina> campo1 = itens(m.doc, QStringLiteral("Campo1_"));
        ASSERT_EQ(campo1.size(), n);
        for (int c = 0; c < n; ++c) {
            EXPECT_NEAR(campo1[c].ret.left(), 10 + 35.454 + c * cw, 1e-9) << c;
            EXPECT_NEAR(campo1[c].ret.width(), cw - 0.795, 1e-9);
            EXPECT_EQ(campo1[c].texto, QString::number(10 * (c + 1)) + QStringLiteral(",00"));
        }
        // the column captions on the section's title line, the goal first and the total last
        const QList<TItemPagina> cab = itens(m.doc, QStringLiteral("lbGrupoColuna"));
        ASSERT_GE(cab.size(), n);
        EXPECT_EQ(cab.first().texto, QStringLiteral("META"));
        EXPECT_EQ(cab.at(n - 2).texto, QStringLiteral("MÉDIA"));
        EXPECT_EQ(cab.at(n - 1).texto, QStringLiteral("TOTAL"));
        // the title and period across the printable width
        const QList<TItemPagina> titulo = itens(m.doc, QStringLiteral("Titulo"));
        ASSERT_FALSE(titulo.isEmpty());
        EXPECT_DOUBLE_EQ(titulo.first().ret.width(), largura);
    }
}

TEST(LayoutGeralAgrupado, UmaSecaoPorFaseComTituloEmMaiusculas) {
    const Montado m = monta(5);
    const QList<TItemPagina> titulos = itens(m.doc, QStringLiteral("lbTituloSecao"));
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[0].texto, QStringLiteral("GESTACAO"));
    EXPECT_EQ(titulos[1].texto, QStringLiteral("PRE-CRECHE"));
    // the first section closes with its rule; the second starts 4.763 + 4.499 mm below its end
    const QList<TItemPagina> regras = itens(m.doc, QStringLiteral("ppLineSecao"));
    ASSERT_EQ(regras.size(), 2);
    EXPECT_NEAR(titulos[1].ret.top() - 0.795 - regras[0].ret.bottom(), 9.262, 1e-9);
    // rows: group caption, then two rows 4.499 mm apart on stripes of EFEFEF and white
    const QList<TItemPagina> fundos = itens(m.doc, QStringLiteral("ppShapeLinha1_"));
    ASSERT_EQ(fundos.size(), 2);
    EXPECT_EQ(fundos[0].preenchimento, QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(fundos[1].preenchimento, QColor(Qt::white));
    EXPECT_NEAR(fundos[1].ret.top() - fundos[0].ret.top(), 4.499, 1e-9);
    EXPECT_NEAR(fundos[0].ret.width(), m.g.largura, 1e-9);
    EXPECT_NEAR(fundos[0].ret.height(), 4.763, 1e-9);
    const QList<TItemPagina> grupos = itens(m.doc, QStringLiteral("lbGrupo1_"));
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos[0].texto, QStringLiteral("Coberturas"));
    EXPECT_NEAR(fundos[0].ret.top() - grupos[0].ret.top(), 4.499, 1e-9);
    // each value on its row
    const QList<TItemPagina> taxa = itens(m.doc, QStringLiteral("Campo2_"));
    ASSERT_EQ(taxa.size(), 5);
    EXPECT_NEAR(taxa[0].ret.top(), fundos[1].ret.top() + 0.75, 1e-9);
}

TEST(LayoutGeralAgrupado, SemIndicesSemLinhas) {
    const Montado m = monta(4, {});
    EXPECT_TRUE(itens(m.doc, QStringLiteral("lbTituloSecao")).isEmpty());
    EXPECT_TRUE(itens(m.doc, QStringLiteral("Campo")).isEmpty());
    EXPECT_FALSE(itens(m.doc, QStringLiteral("Titulo")).isEmpty());
}

// More rows than a page holds: the section goes on in a continuation with the same title.
TEST(LayoutGeralAgrupado, SecaoContinuaNaPaginaSeguinte) {
    QList<TIndiceGeralAgrupado> muitos;
    for (int k = 1; k <= 60; ++k) {
        TIndiceGeralAgrupado x;
        x.cdCampo = k, x.cdFase = 1, x.nmFase = QStringLiteral("GESTACAO"), x.grupo = QStringLiteral("G%1").arg(k / 10);
        x.descricao = QStringLiteral("Índice %1").arg(k), x.dataField = QStringLiteral("x");
        muitos << x;
    }
    const Montado m = monta(4, muitos);
    const QList<TItemPagina> titulos = itens(m.doc, QStringLiteral("lbTituloSecao"));
    ASSERT_GE(titulos.size(), 2);
    for (const TItemPagina& t : titulos) EXPECT_EQ(t.texto, QStringLiteral("GESTACAO"));
    EXPECT_GE(m.doc.NumPaginas(), 2);
    EXPECT_EQ(itens(m.doc, QStringLiteral("lbIndice")).size(), 60);
}

}  // namespace
