// Sub-reports with a title and groups (their header again on every page the group goes on to),
// the page limit, a callback's font size and shapes without a border.
#include "reportengine/Modelo.h"
#include "reportengine/Pintor.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/base/RelatorioBase.h"
#include "core/app/vdAplicacao.h"
#include "core/util/Pastas.h"

#include <QFile>

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A4, margins 10, page header 10, footer 10: 257 mm of body. The sub-report sits in the
// title band; its title is 6, its group header 5 (repeated), its detail 10, its footer 4.
const char* kModeloSub = R"({"formato": "mirel-relatorio", "nome": "sub",
  "pagina": {"margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "cabecalho": {"altura": 10, "componentes": [{"tipo": "rotulo", "nome": "Topo", "texto": "TOPO", "largura": 20, "altura": 5}]},
    "titulo": {"altura": 0, "componentes": [
      {"tipo": "subrelatorio", "nome": "S", "dados": "Linhas",
       "grupos": [
         {"nome": "externo", "repeteCabecalho": true,
          "cabecalho": {"altura": 5, "componentes": [{"tipo": "rotulo", "nome": "Cab", "texto": "COLUNAS", "largura": 30, "altura": 5}]},
          "rodape": {"altura": 4, "componentes": [{"tipo": "rotulo", "nome": "Rod", "texto": "LEGENDA", "largura": 30, "altura": 4}]}},
         {"nome": "porLote", "campo": "lote",
          "cabecalho": {"altura": 5, "componentes": [{"tipo": "campo", "nome": "Lote", "campo": "lote", "largura": 30, "altura": 5}]}}
       ],
       "bandas": {
         "titulo": {"altura": 6, "componentes": [{"tipo": "rotulo", "nome": "Tit", "texto": "TITULO", "largura": 30, "altura": 6}]},
         "detalhe": {"altura": 10, "componentes": [{"tipo": "campo", "nome": "n", "campo": "n", "largura": 20, "altura": 5}]}
       }}]},
    "rodape": {"altura": 10, "componentes": [{"tipo": "variavel", "nome": "Pag", "variavel": "Pagina", "largura": 20, "altura": 5}]}
  }})";

// Rows count from 1 and the lot comes from integer division: n = 6 with porLote = 2 gives lots 1,
// 1, 2, 2, 3, 3. A porLote of n or more puts every row in lot 1; it must not be zero, being a
// divisor.
std::shared_ptr<TConjuntoDadosMemoria> linhas(int n, int porLote) {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n", "lote"});
    for (int i = 1; i <= n; ++i) d->AdicionaLinha({i, (i - 1) / porLote + 1});
    return d;
}

// The top edges, in millimetres, of the items a named component left on one page, in the order the
// page stores them. A component absent from the page gives an empty list, which the tests use as
// "not printed"; the page index must exist.
QList<double> topos(const TDocumentoRelatorio& doc, int pagina, const QString& nome) {
    QList<double> t;
    for (const TItemPagina& i : doc.paginas.at(pagina).itens)
        if (i.nome == nome) t << i.ret.top();
    return t;
}

// Occurrences over the whole document, for checks where the page does not matter, such as a header
// that must not be repeated.
int conta(const TDocumentoRelatorio& doc, const QString& nome) {
    int n = 0;
    for (int p = 0; p < doc.NumPaginas(); ++p) n += int(topos(doc, p, nome).size());
    return n;
}

// Lays out the template above with n rows in lots of porLote. The limit is set on the template
// before the report is built; the default of 0 lets the layout run to as many pages as the rows
// need.
TDocumentoRelatorio gera(int n, int porLote, int limite = 0) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModeloSub);
    m.limitePaginas = limite;
    TRelatorio r(m);
    // The main data set has a column but no rows. The sub-report hangs in the title band, not in
    // the detail, so it prints all the same and nothing from the main report mixes with its rows.
    r.DefineDados("ppGeral", std::make_shared<TConjuntoDadosMemoria>(QStringList{"x"}));
    r.DefineDados("Linhas", linhas(n, porLote));
    return r.Gera();
}

}  // namespace

TEST(RelatorioSubGrupos, TitleGroupHeaderDetailAndFooterFollowEachOther) {
    const TDocumentoRelatorio doc = gera(3, 100);
    ASSERT_EQ(doc.NumPaginas(), 1);
    // Body starts at 10 + 10 (page header): title 6, outer header 5, lot header 5, then the rows.
    EXPECT_EQ(topos(doc, 0, "Tit"), (QList<double>{20}));
    // Each top is the previous one plus the height of the band before it: title 20 + 6 = 26, outer
    // header 26 + 5 = 31, lot header 31 + 5 = 36.
    EXPECT_EQ(topos(doc, 0, "Cab"), (QList<double>{26}));
    EXPECT_EQ(topos(doc, 0, "Lote"), (QList<double>{31}));
    EXPECT_EQ(topos(doc, 0, "n"), (QList<double>{36, 46, 56}));
    // The third row starts at 56 and is 10 high, so the outer footer follows directly at 66, with
    // no gap and no footer from the lot group, which declares none.
    EXPECT_EQ(topos(doc, 0, "Rod"), (QList<double>{66}));
}

TEST(RelatorioSubGrupos, GroupWithAColumnBreaksAndTheOuterOneSpansAllRows) {
    // Six rows, two to a lot, change the lot value twice and so open three lot groups. The outer
    // group names no column, so no value can break it and it opens and closes once.
    const TDocumentoRelatorio doc = gera(6, 2);
    EXPECT_EQ(conta(doc, "Lote"), 3);
    EXPECT_EQ(conta(doc, "Cab"), 1);
    EXPECT_EQ(conta(doc, "Rod"), 1);
    EXPECT_EQ(conta(doc, "n"), 6);
}

TEST(RelatorioSubGrupos, RepeatedHeaderOpensEveryFollowingPageAndRowsAreNotLost) {
    // By the band heights, page one has 257 - 16 = 241 mm for rows (24 of them) and a later page
    // 257 - 5 = 252 mm (25). That leaves 11 of the 60 for a third page.
    const TDocumentoRelatorio doc = gera(60, 100);
    ASSERT_GT(doc.NumPaginas(), 2);
    EXPECT_EQ(conta(doc, "n"), 60);
    EXPECT_EQ(conta(doc, "Tit"), 1);
    EXPECT_EQ(conta(doc, "Lote"), 1) << "a group without the repeat flag is not repeated";
    for (int p = 0; p < doc.NumPaginas(); ++p) {
        const QList<double> cab = topos(doc, p, "Cab");
        // One per page covers both cases: the header that opens the group on page one and its
        // repeat on the pages after it. Two would mean a repeat on top of the opening one.
        ASSERT_EQ(cab.size(), 1) << "page " << p + 1;
        const QList<double> n = topos(doc, p, "n");
        ASSERT_FALSE(n.isEmpty());
        EXPECT_LT(cab[0], n.first()) << "the header is above the page's rows";
        // 20 is the top margin plus the page header. Page one is left out because the sub-report
        // title comes first there.
        if (p > 0) EXPECT_DOUBLE_EQ(cab[0], 20) << "right under the page header";
        // A row is 10 high and the body ends at 277, the sheet less the bottom margin and the page
        // footer. The small allowance absorbs floating-point rounding in the summed tops.
        EXPECT_LE(n.last() + 10, 297 - 10 - 10 + 1e-6) << "rows stay above the footer";
    }
    EXPECT_EQ(topos(doc, doc.NumPaginas() - 1, "Rod").size(), 1);
}

TEST(RelatorioSubGrupos, PageLimitLeavesOutWhatGoesPastItAndKeepsTheFooter) {
    const TDocumentoRelatorio livre = gera(60, 100);
    // Same rows, cut off at one page; the unlimited run beside it is the reference for what page
    // one should hold.
    const TDocumentoRelatorio limitado = gera(60, 100, 1);
    ASSERT_GT(livre.NumPaginas(), 1);
    ASSERT_EQ(limitado.NumPaginas(), 1);
    // Equal tops show that the limit drops later pages without moving or thinning the rows of the
    // page it keeps.
    EXPECT_EQ(topos(limitado, 0, "n"), topos(livre, 0, "n"));
    EXPECT_EQ(topos(limitado, 0, "Pag").size(), 1);
    // The group closes after row 60, which lies past the limit, so its footer must not be pulled
    // up onto the kept page. The page footer checked above belongs to the page and stays.
    EXPECT_TRUE(topos(limitado, 0, "Rod").isEmpty());
}

TEST(RelatorioSubGrupos, TemplateReadsSubReportTitleAndGroupsAndCopiesThemDeep) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModeloSub);
    // The pointer leads into m, so m has to stay alive and unchanged in structure while s is in
    // use. The search also goes down into the sub-report's own bands.
    TComponenteModelo* s = m.Componente("S");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->subTitulo);
    ASSERT_EQ(s->subGrupos.size(), 2u);
    EXPECT_TRUE(s->subGrupos[0].repeteCabecalho);
    EXPECT_TRUE(s->subGrupos[0].campo.isEmpty());
    EXPECT_EQ(s->subGrupos[1].campo, "lote");
    EXPECT_NE(m.Componente("Rod"), nullptr) << "sub-report group bands are searched";
    EXPECT_NE(m.Componente("Tit"), nullptr);
    // Bands are reached through pointers, so a copy that shared them would let a change in one
    // template show in the other. The 50s written to the copy must leave the 5 and 6 seen through
    // s untouched.
    TModeloRelatorio copia = CopiaProfunda(m);
    copia.Componente("S")->subGrupos[0].cabecalho->altura = 50;
    copia.Componente("S")->subTitulo->altura = 50;
    EXPECT_DOUBLE_EQ(s->subGrupos[0].cabecalho->altura, 5);
    EXPECT_DOUBLE_EQ(s->subTitulo->altura, 6);
    // The group has a column but no name, and the parser must refuse the template as a whole
    // instead of skipping the group.
    EXPECT_THROW(TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"componentes": [
        {"tipo": "subrelatorio", "nome": "S", "dados": "x", "grupos": [{"campo": "a"}], "bandas": {"detalhe": {}}}]}}})"),
                 std::exception)
        << "a sub-report group without a name";
}

TEST(RelatorioSubGrupos, TextCallbackChangesTheFontSize) {
    // The name in "aoObterTexto" ties the component to the callback registered below; the two
    // strings have to match.
    const char* modelo = R"({"formato": "mirel-relatorio", "bandas": {"detalhe": {"altura": 5, "componentes": [
        {"tipo": "campo", "nome": "c", "campo": "t", "largura": 10, "altura": 5, "fonte": {"tamanho": 14}, "aoObterTexto": "encolhe"}]}}})";
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"t"});
    d->AdicionaLinha({"curto"});
    d->AdicionaLinha({"um texto bem mais comprido"});
    TRelatorio r(TModeloRelatorio::LeTexto(modelo));
    r.DefineDados("ppGeral", d);
    // Runs for each printed value before it is placed. The size is changed on the printed
    // component, not on the template, so the shrinking stays with that one value.
    r.RegistraEventoTexto("encolhe", [](TComponenteImpresso& c, QString& t) {
        // Measuring needs a font, so the template's is copied and given the size currently in
        // force; the template's own font is left as it was.
        TFonteModelo f = c.modelo.fonte;
        f.tamanho = c.tamanhoFonte;
        if (LarguraTexto(t, f) > 15) c.tamanhoFonte = 8;
    });
    const TDocumentoRelatorio doc = r.Gera();
    QList<double> tamanhos;
    // The template has a single component, so the page holds one item a row: the short text keeps
    // 14 and the long one drops to 8.
    for (const TItemPagina& i : doc.paginas.at(0).itens) tamanhos << i.tamanho;
    EXPECT_EQ(tamanhos, (QList<double>{14, 8}));
}

TEST(RelatorioSubGrupos, RectangleWithoutBorderCoversTheLinesBeneathIt) {
    // The document is put together by hand, without template or layout, so that just the painter
    // is under test.
    TDocumentoRelatorio doc;
    doc.paginas.append(TPaginaRelatorio());
    TItemPagina l;
    l.tipo = TTipoItem::Linha;
    // A line is stored as a rectangle from its start to its end point; a level one therefore has
    // no height.
    l.ret = QRectF(QPointF(10, 50), QPointF(190, 50));
    l.espessura = 0.5;
    TItemPagina r;
    r.tipo = TTipoItem::Retangulo;
    r.ret = QRectF(60, 40, 40, 20);
    // Zero has to mean no border at all. A Qt pen of width 0 still draws a line one pixel wide,
    // which the two edge checks below would catch.
    r.espessura = 0;
    r.preenchimento = Qt::white;
    // Order matters: items are painted as stored, so the white rectangle lands on top of the line.
    doc.paginas[0].itens << l << r;
    const QImage img = ImagemPagina(doc, 0, 72);
    // Pixels per millimetre at 72 dots an inch, about 2.835; the point (80, 50) on the sheet
    // becomes pixel (226, 141).
    const double k = 72 / 25.4;
    auto px = [&](double x, double y) { return QColor(img.pixel(int(x * k), int(y * k))); };
    // x = 30 lies left of the rectangle, which spans 60 to 100, so the line must still be dark
    // there. This proves it was drawn and that the white at x = 80 is cover, not absence.
    EXPECT_LT(px(30, 50).lightness(), 128) << "the line outside";
    EXPECT_EQ(px(80, 50), QColor(Qt::white)) << "covered inside";
    EXPECT_EQ(px(60.6, 45), QColor(Qt::white)) << "no border on the left edge";
    EXPECT_EQ(px(80, 40.6), QColor(Qt::white)) << "no border on the top edge";
}

TEST(MedidaTexto, HeightGrowsWithTheFontSize) {
    TFonteModelo f;
    f.tamanho = 10;
    const double h10 = AlturaTexto(f);
    f.tamanho = 20;
    // Ten points are about 3.5 mm, so a line height between 3 and 6 shows that the result is in
    // millimetres, not in points or pixels.
    EXPECT_GT(h10, 3);
    EXPECT_LT(h10, 6);
    // Twice the size should give twice the height; the 0.3 leaves room for rounding in the font
    // metrics.
    EXPECT_NEAR(AlturaTexto(f), 2 * h10, 0.3);
}

TEST(PastaModelos, AProductFolderNameThatDoesNotExistFallsBackToTheShippedTemplates) {
    vdAplicacao.SetPastaRelatorios(QStringLiteral("Rels"));  // what the main window configures
    // The folder name is joined straight on, so the shared path must already end in a separator;
    // the result ends in one too, which lets the next line append a file name.
    EXPECT_EQ(PastaModelos(), Pastas::Compartilhada() + QStringLiteral("reports/"));
    EXPECT_TRUE(QFile::exists(PastaModelos() + QStringLiteral("vdFormularioLimpo.rtm")));
    // The name of the shipped folder itself gives the same path as the fallback.
    vdAplicacao.SetPastaRelatorios(QStringLiteral("reports"));
    EXPECT_EQ(PastaModelos(), Pastas::Compartilhada() + QStringLiteral("reports/"));
    // The setting is program-wide, so it is emptied again for the tests that run later in the same
    // process.
    vdAplicacao.SetPastaRelatorios(QString());
}
