// Groups, totals shown before they are known, sub-reports, computed columns and callbacks.
#include "reportengine/Relatorio.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include "reportengine/Pintor.h"
#include <gtest/gtest.h>

namespace {

// Sales per phase: a group per phase whose header already shows the phase's total,
// a running total in the detail, a sub-report with each sale's animals, a grand total.
const char* kModeloGrupos = R"({
  "formato": "mirel-relatorio", "versao": 1, "nome": "Vendas por fase",
  "calculados": [{"nome": "vlTotal", "expressao": "qtAnimais * vlUnitario"}],
  "grupos": [{
    "nome": "grupoFase", "campo": "cdFase",
    "cabecalho": {"altura": 6, "componentes": [
      {"tipo": "campo", "nome": "nmFase", "campo": "nmFase", "esquerda": 0, "largura": 40, "altura": 5},
      {"tipo": "calculo", "nome": "TotalFaseAntes", "funcao": "soma", "campo": "vlTotal", "formato": "0.00",
       "esquerda": 100, "largura": 30, "altura": 5}
    ]},
    "rodape": {"altura": 6, "componentes": [
      {"tipo": "calculo", "nome": "QtdeFase", "funcao": "contagem", "esquerda": 0, "largura": 20, "altura": 5},
      {"tipo": "calculo", "nome": "AnimaisFase", "funcao": "soma", "campo": "qtAnimais", "esquerda": 50, "largura": 20, "altura": 5},
      {"tipo": "calculo", "nome": "MediaFase", "funcao": "media", "campo": "vlUnitario", "formato": "0.00",
       "esquerda": 75, "largura": 20, "altura": 5}
    ]}
  }],
  "bandas": {
    "detalhe": {"altura": 5, "componentes": [
      {"tipo": "campo", "nome": "cdVenda", "campo": "cdVenda", "esquerda": 0, "largura": 20, "altura": 5},
      {"tipo": "campo", "nome": "vlTotal", "campo": "vlTotal", "formato": "0.00", "esquerda": 50, "largura": 20, "altura": 5},
      {"tipo": "calculo", "nome": "Acumulado", "funcao": "soma", "campo": "vlTotal", "escopo": "grupoFase", "formato": "0.00",
       "esquerda": 100, "largura": 30, "altura": 5},
      {"tipo": "subrelatorio", "nome": "SubRelatorio1", "dados": "SubRel2", "esquerda": 10, "topo": 5,
       "ligacao": [{"mestre": "cdVenda", "detalhe": "cdVenda"}],
       "bandas": {
         "detalhe": {"altura": 4, "componentes": [
           {"tipo": "campo", "nome": "nmAnimal", "campo": "nmAnimal", "esquerda": 0, "largura": 40, "altura": 4}]},
         "sumario": {"altura": 4, "componentes": [
           {"tipo": "calculo", "nome": "PesoVenda", "funcao": "soma", "campo": "qtPeso", "formato": "0.0",
            "esquerda": 0, "largura": 20, "altura": 4}]}
       }}
    ]},
    "sumario": {"altura": 6, "componentes": [
      {"tipo": "calculo", "nome": "TotalGeral", "funcao": "soma", "campo": "vlTotal", "formato": "0.00",
       "esquerda": 100, "largura": 30, "altura": 5},
      {"tipo": "calculo", "nome": "MaiorVenda", "funcao": "maximo", "campo": "vlTotal", "formato": "0.00",
       "esquerda": 50, "largura": 30, "altura": 5},
      {"tipo": "calculo", "nome": "MenorVenda", "funcao": "minimo", "campo": "vlTotal", "formato": "0.00",
       "esquerda": 0, "largura": 30, "altura": 5}
    ]}
  }
})";

// The rows of each phase are adjacent, so each cdFase forms a single group. vlTotal is not a
// column here: the template computes it as qtAnimais * vlUnitario, giving 1000, 600, 6000, 310 and
// 580, the figures behind most expected totals below.
std::shared_ptr<TConjuntoDadosMemoria> vendas() {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdVenda", "cdFase", "nmFase", "qtAnimais", "vlUnitario"});
    d->AdicionaLinha({1, 2, "Maternidade", 10, 100.0});
    d->AdicionaLinha({2, 2, "Maternidade", 5, 120.0});
    d->AdicionaLinha({3, 6, "Terminação", 20, 300.0});
    d->AdicionaLinha({4, 6, "Terminação", 1, 310.0});
    d->AdicionaLinha({5, 6, "Terminação", 2, 290.0});
    return d;
}

// Sale 1 has two animals and sale 3 has one; sales 2, 4 and 5 have none, which covers a sub-report
// with no linked rows.
std::shared_ptr<TConjuntoDadosMemoria> animais() {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdVenda", "nmAnimal", "qtPeso"});
    d->AdicionaLinha({1, "Lote A", 60.5});
    d->AdicionaLinha({1, "Lote B", 62.0});
    d->AdicionaLinha({3, "Lote C", 110.0});
    d->AdicionaLinha({9, "Órfão", 1.0});  // no sale 9: never printed
    return d;
}

// Texts of one component, in print order, across pages.
QStringList textos(const TDocumentoRelatorio& doc, const QString& nome) {
    QStringList r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << i.texto;
    return r;
}

// Builds a fresh report with both data sets bound, so no test sees what another has done. SubRel2
// must match the name the sub-report gives in its "dados".
TRelatorio relatorioGrupos() {
    TRelatorio r(TModeloRelatorio::LeTexto(kModeloGrupos, QStringLiteral("grupos")));
    r.DefineDados(QStringLiteral("ppGeral"), vendas());
    r.DefineDados(QStringLiteral("SubRel2"), animais());
    return r;
}

}  // namespace

TEST(RelatorioGrupos, GroupHeaderShowsTheTotalBeforeItsRowsAndFooterCountsThem) {
    const TDocumentoRelatorio doc = relatorioGrupos().Gera();
    // Maternidade 10*100 + 5*120 = 1600; Terminação 20*300 + 310 + 2*290 = 6890.
    EXPECT_EQ(textos(doc, "nmFase"), (QStringList{"Maternidade", "Terminação"}));
    EXPECT_EQ(textos(doc, "TotalFaseAntes"), (QStringList{"1600,00", "6890,00"}));
    // The count takes no field and simply counts rows, while the sum beside it adds qtAnimais: 10
    // + 5 = 15 and 20 + 1 + 2 = 23.
    EXPECT_EQ(textos(doc, "QtdeFase"), (QStringList{"2", "3"}));
    EXPECT_EQ(textos(doc, "AnimaisFase"), (QStringList{"15", "23"}));
    // A plain mean over the rows, not weighted by animals: (100 + 120) / 2 = 110 and (300 + 310 +
    // 290) / 3 = 300. Weighted by quantity, the first phase would give 1600 / 15 instead.
    EXPECT_EQ(textos(doc, "MediaFase"), (QStringList{"110,00", "300,00"}));
}

TEST(RelatorioGrupos, RunningTotalRestartsInEachGroup) {
    const TDocumentoRelatorio doc = relatorioGrupos().Gera();
    EXPECT_EQ(textos(doc, "vlTotal"), (QStringList{"1000,00", "600,00", "6000,00", "310,00", "580,00"}));
    // The scope grupoFase restarts the sum at each phase: 1000, then 1000 + 600 = 1600, then 6000
    // afresh, 6310 and 6890. The last figure of each phase equals the total its header showed in
    // advance.
    EXPECT_EQ(textos(doc, "Acumulado"), (QStringList{"1000,00", "1600,00", "6000,00", "6310,00", "6890,00"}));
}

TEST(RelatorioGrupos, SummaryTotalsCoverEveryRow) {
    const TDocumentoRelatorio doc = relatorioGrupos().Gera();
    // Adds up both phases, 1600 + 6890 = 8490. The group breaks that restart the other totals must
    // not restart those in the summary.
    EXPECT_EQ(textos(doc, "TotalGeral"), QStringList{"8490,00"});
    EXPECT_EQ(textos(doc, "MaiorVenda"), QStringList{"6000,00"});
    // The smallest value is sale 4, 1 * 310, which lies in the middle of the last phase, so
    // neither the first nor the last row can pass for the minimum.
    EXPECT_EQ(textos(doc, "MenorVenda"), QStringList{"310,00"});
}

TEST(RelatorioGrupos, SubReportPrintsOnlyTheLinkedRowsBelowItsMaster) {
    const TDocumentoRelatorio doc = relatorioGrupos().Gera();
    EXPECT_EQ(textos(doc, "nmAnimal"), (QStringList{"Lote A", "Lote B", "Lote C"}));
    // Only two weights are expected, 60.5 + 62.0 = 122.5 and 110.0: a sale without animals prints
    // no sub-report summary, not even a zero.
    EXPECT_EQ(textos(doc, "PesoVenda"), (QStringList{"122,5", "110,0"}));
    // The sub-report's rows sit under sale 1 and push sale 2 down.
    const auto& itens = doc.paginas.at(0).itens;
    // Positions are compared instead of texts, because the order of the texts alone would not show
    // where the rows lie on the page.
    double yVenda1 = -1, yLoteB = -1, yVenda2 = -1, xLote = -1, xVenda = -1;
    for (const TItemPagina& i : itens) {
        // The comma joins both assignments under the one condition, so the left edge is taken from
        // the same item as the top.
        if (i.nome == "cdVenda" && i.texto == "1") yVenda1 = i.ret.top(), xVenda = i.ret.left();
        if (i.nome == "cdVenda" && i.texto == "2") yVenda2 = i.ret.top();
        if (i.nome == "nmAnimal" && i.texto == "Lote B") yLoteB = i.ret.top(), xLote = i.ret.left();
    }
    EXPECT_GT(yLoteB, yVenda1);
    EXPECT_GT(yVenda2, yLoteB);
    // The sub-report is placed 10 mm from the left and its field at 0 inside it, so the field's
    // offset must be added to the sub-report's own.
    EXPECT_DOUBLE_EQ(xLote - xVenda, 10);
}

TEST(RelatorioGrupos, SubReportsOneBelowAnotherDoNotOverlapWhenTheFirstGrows) {
    // Two sections of one card: the second begins 8 mm under the first, whatever its length.
    const char* modelo = R"({"formato": "mirel-relatorio", "nome": "x", "bandas": {"detalhe": {"altura": 5, "componentes": [
        {"tipo": "subrelatorio", "nome": "A", "dados": "A", "topo": 2, "bandas": {"detalhe": {"altura": 5, "componentes": [
          {"tipo": "campo", "nome": "a", "campo": "n", "largura": 20, "altura": 5}]}}},
        {"tipo": "subrelatorio", "nome": "B", "dados": "B", "topo": 10, "bandas": {"detalhe": {"altura": 5, "componentes": [
          {"tipo": "campo", "nome": "b", "campo": "n", "largura": 20, "altura": 5}]}}},
        {"tipo": "subrelatorio", "nome": "C", "dados": "C", "topo": 10, "esquerda": 100, "bandas": {"detalhe": {"altura": 5,
          "componentes": [{"tipo": "campo", "nome": "c", "campo": "n", "largura": 20, "altura": 5}]}}}]}}})";
    // A single master row gives each sub-report one place on the page. None of the three declares
    // a link, so each prints all the rows of its data set.
    auto mestre = std::make_shared<TConjuntoDadosMemoria>(QStringList{"x"});
    mestre->AdicionaLinha({1});
    auto linhas = [](int n) {
        auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n"});
        for (int i = 1; i <= n; ++i) d->AdicionaLinha({i});
        return d;
    };
    // Tops of one component on the first page, in print order, so that last() is the lowest row.
    auto topos = [](const TDocumentoRelatorio& doc, const QString& nome) {
        QList<double> t;
        for (const TItemPagina& i : doc.paginas.at(0).itens)
            if (i.nome == nome) t << i.ret.top();
        return t;
    };
    // The two lengths cover both cases. With 1 row, A runs from 2 to 7 mm and leaves room for B at
    // its own 10 mm. With 6 rows, A ends at 2 + 6 * 5 = 32 mm, so B has to move down.
    for (int n : {1, 6}) {
        TRelatorio r(TModeloRelatorio::LeTexto(modelo));
        r.DefineDados("ppGeral", mestre);
        r.DefineDados("A", linhas(n));
        r.DefineDados("B", linhas(1));
        r.DefineDados("C", linhas(1));
        const TDocumentoRelatorio doc = r.Gera();
        const QList<double> a = topos(doc, "a"), b = topos(doc, "b"), c = topos(doc, "c");
        ASSERT_EQ(a.size(), n);
        ASSERT_EQ(b.size(), 1);
        ASSERT_EQ(c.size(), 1);
        // Each row of A is 5 mm high, so its last top plus 5 is where A ends; B may touch that
        // line but not cross it.
        EXPECT_GE(b[0], a.last() + 5) << n << " rows above";
        // C shares B's top of 10 mm in the template but stands 100 mm to the right. It has to move
        // down along with B although A would not cover it there, or the two would no longer line
        // up.
        EXPECT_DOUBLE_EQ(c[0], b[0]) << "side by side stay side by side";
        // The distance in the template, 10 - 2 = 8 mm, holds only while A is short, so the exact
        // check is limited to one row.
        if (n == 1) EXPECT_DOUBLE_EQ(b[0] - a[0], 8);  // room enough: where the template puts it
    }
}

// The field names the same data set that its sub-report walks through. It must follow the row
// being printed; reading the set from a fixed position would repeat one text three times.
TEST(RelatorioGrupos, SubReportFieldsNamingTheirDataSetPrintEachRow) {
    const char* modelo = R"({"formato": "mirel-relatorio", "nome": "x", "bandas": {"detalhe": {"altura": 5, "componentes": [
        {"tipo": "subrelatorio", "nome": "S", "dados": "Itens", "bandas": {"detalhe": {"altura": 5, "componentes": [
          {"tipo": "campo", "nome": "item", "campo": "n", "dados": "Itens", "largura": 20, "altura": 5}]}}}]}}})";
    auto mestre = std::make_shared<TConjuntoDadosMemoria>(QStringList{"x"});
    mestre->AdicionaLinha({1});
    auto itens = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n"});
    for (const char* n : {"primeiro", "segundo", "terceiro"}) itens->AdicionaLinha({n});
    TRelatorio r(TModeloRelatorio::LeTexto(modelo));
    r.DefineDados("ppGeral", mestre);
    r.DefineDados("Itens", itens);
    EXPECT_EQ(textos(r.Gera(), "item"), (QStringList{"primeiro", "segundo", "terceiro"}));
}

TEST(RelatorioGrupos, NewPageGroupStartsEachValueOnItsOwnPage) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModeloGrupos);
    // Set before the report is built from the template. The flag belongs to the outer and only
    // group, the phase.
    m.grupos[0].novaPagina = true;
    TRelatorio r(m);
    r.DefineDados(QStringLiteral("ppGeral"), vendas());
    r.DefineDados(QStringLiteral("SubRel2"), animais());
    const TDocumentoRelatorio doc = r.Gera();
    // Two phases need exactly two pages: the first group must not ask for a page break before
    // anything has been printed, which would leave a blank page in front.
    ASSERT_EQ(doc.NumPaginas(), 2);
    EXPECT_TRUE(doc.Textos(0).contains("Maternidade"));
    EXPECT_FALSE(doc.Textos(0).contains("Terminação"));
    EXPECT_TRUE(doc.Textos(1).contains("Terminação"));
}

TEST(RelatorioGrupos, TwoLevelsOfGroupsBreakTheInnerOneWithTheOuter) {
    const char* modelo = R"({"formato": "mirel-relatorio", "nome": "x",
      "grupos": [
        {"nome": "g1", "campo": "a", "rodape": {"altura": 5, "componentes": [
          {"tipo": "calculo", "nome": "S1", "funcao": "soma", "campo": "v", "largura": 20, "altura": 5}]}},
        {"nome": "g2", "campo": "b", "rodape": {"altura": 5, "componentes": [
          {"tipo": "calculo", "nome": "S2", "funcao": "soma", "campo": "v", "largura": 20, "altura": 5}]}}],
      "bandas": {"detalhe": {"altura": 5, "componentes": []}}})";
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"a", "b", "v"});
    // b stays 1 across the change of a: the inner group still breaks there.
    d->AdicionaLinha({1, 1, 1});
    // The columns are a, b and v. The inner group closes after 1 + 2 = 3, then after 4 when a
    // changes, and after 8 at the end. Watching b alone would join the first three rows and give 7
    // and 8.
    d->AdicionaLinha({1, 1, 2});
    d->AdicionaLinha({2, 1, 4});
    d->AdicionaLinha({2, 2, 8});
    TRelatorio r(TModeloRelatorio::LeTexto(modelo));
    r.DefineDados("ppGeral", d);
    const TDocumentoRelatorio doc = r.Gera();
    EXPECT_EQ(textos(doc, "S2"), (QStringList{"3", "4", "8"}));
    // The outer group adds up its inner ones: 3 for a = 1, and 4 + 8 = 12 for a = 2. At the end of
    // the data both levels still have to print their footers.
    EXPECT_EQ(textos(doc, "S1"), (QStringList{"3", "12"}));
}

// Writes the template and its picture into the same temporary folder, because the template names
// the picture by bare file name and LeArquivo must find it from where the template lies. The
// folder has to stay alive until the page has been drawn.
TEST(RelatorioComponentes, WrappingMemoStretchesItsBandAndPicturesKeepTheirProportion) {
    QTemporaryDir dir;
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath("logo.png")));
    QFile f(dir.filePath("modelo.rtm"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"formato": "mirel-relatorio", "bandas": {
        "cabecalho": {"altura": 20, "componentes": [
          {"tipo": "imagem", "nome": "logo", "arquivo": "logo.png", "largura": 40, "altura": 20},
          {"tipo": "elipse", "nome": "marca", "esquerda": 50, "largura": 5, "altura": 5, "preenchimento": "#00ff00"}]},
        "detalhe": {"altura": 5, "componentes": [
          {"tipo": "memo", "nome": "obs", "campo": "obs", "quebraLinha": true, "largura": 30, "altura": 5},
          {"tipo": "campo", "nome": "n", "campo": "n", "esquerda": 40, "largura": 10, "altura": 5}]}}})");
    // Closing writes out what the file object still holds in memory; reading the template before
    // that could find it empty or cut short.
    f.close();
    TRelatorio r(TModeloRelatorio::LeArquivo(dir.filePath("modelo.rtm")));
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"n", "obs"});
    d->AdicionaLinha({1, "curto"});
    d->AdicionaLinha({2, "um texto bem mais comprido que não cabe numa linha de trinta milímetros e vai quebrar"});
    d->AdicionaLinha({3, "curto"});
    r.DefineDados("ppGeral", d);
    const TDocumentoRelatorio doc = r.Gera();
    // The field n stands at the top of every detail band, so the distance between two neighbouring
    // tops is the height of the upper row's band. That is how the stretching is measured without
    // looking at the memo itself.
    QList<const TItemPagina*> ns;
    const TItemPagina* logo = nullptr;
    for (const TItemPagina& i : doc.paginas[0].itens) {
        if (i.nome == "n") ns << &i;
        if (i.nome == "logo") logo = &i;
    }
    ASSERT_EQ(ns.size(), 3);
    EXPECT_DOUBLE_EQ(ns[1]->ret.top() - ns[0]->ret.top(), 5);  // a short memo keeps the band's height
    // This is the height of row 2, the one with the long text. Anything over 9 mm means the band
    // has clearly outgrown its 5 mm; the exact height is left open because it depends on the font.
    EXPECT_GT(ns[2]->ret.top() - ns[1]->ret.top(), 9);        // the long one wraps to several lines
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->tipo, TTipoItem::Imagem);
    EXPECT_DOUBLE_EQ(logo->ret.width(), 40);
    // The 400 x 100 picture fills the width of its box, 40 mm, so its height follows as 40 / 4 =
    // 10 mm instead of the box's 20.
    EXPECT_DOUBLE_EQ(logo->ret.height(), 10);  // 4:1 inside 40 x 20
    // The picture and the shape reach the page.
    const QImage pagina = ImagemPagina(doc, 0, 72);
    // Turns millimetres into pixels: an inch is 25.4 mm and the page is drawn at 72 dots per inch,
    // about 2.83 pixels per millimetre. It must use the same resolution as the call above.
    const double k = 72 / 25.4;
    // Samples the middle of the 40 x 10 mm picture, at 20 and 5 mm, shifted by 6.35 mm on both
    // axes. Sampling the centre keeps clear of blended pixels along the edges.
    EXPECT_EQ(pagina.pixelColor(int((6.35 + 20) * k), int((6.35 + 5) * k)), QColor(Qt::red));
    // The centre of the ellipse: it starts at 50 mm and is 5 mm wide, hence 52.5 and 2.5.
    EXPECT_EQ(pagina.pixelColor(int((6.35 + 52.5) * k), int((6.35 + 2.5) * k)), QColor(Qt::green));
}

// Runs the same data with the repeat switched off and on, so the only difference between the two
// documents is the header at the top of page 2.
TEST(RelatorioComponentes, GroupHeaderRepeatsOnPagesTheGroupGoesOnTo) {
    const char* modelo = R"({"formato": "mirel-relatorio", "grupos": [{"nome": "g", "campo": "a", "repeteCabecalho": %1,
        "cabecalho": {"altura": 6, "componentes": [{"tipo": "campo", "nome": "cab", "campo": "a", "largura": 20, "altura": 5}]}}],
      "bandas": {"detalhe": {"altura": 5, "componentes": [{"tipo": "campo", "nome": "v", "campo": "v", "largura": 20, "altura": 5}]}}})";
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"a", "v"});
    // The first 80 rows at 5 mm take 400 mm, so group 1 runs past one page, and the last 20 rows
    // form group 2 on the second page. The column v counts from 0, so its values 1 and 2 fall on
    // the first page.
    for (int i = 0; i < 100; ++i) d->AdicionaLinha({i < 80 ? 1 : 2, i});  // group 1 spans two pages
    for (bool repete : {false, true}) {
        // Fills the %1 in the template with a bare JSON true or false, without quotes. It is the
        // only marker in the text, so nothing else is replaced.
        TRelatorio r(TModeloRelatorio::LeTexto(QString::fromLatin1(modelo).arg(repete ? "true" : "false").toUtf8()));
        r.DefineDados("ppGeral", d);
        const TDocumentoRelatorio doc = r.Gera();
        ASSERT_EQ(doc.NumPaginas(), 2);
        const QStringList pagina2 = doc.Textos(1);
        // Compares two truths: the first text must be "1" exactly when the header repeats. The row
        // whose v is 1 lies on the first page, so a "1" here can only come from the group header.
        EXPECT_EQ(pagina2.first() == "1", repete) << repete;  // the continued group's header first
        // The list counts whole texts, so 20 or 82 do not match. The row with v = 2 is on page 1,
        // which leaves only the header of group 2.
        EXPECT_EQ(pagina2.count("2"), 1);                       // group 2's own header once
        // Repeating the header takes room from the rows on page 2, and none of them may be lost
        // for it.
        EXPECT_EQ(textos(doc, "v").size(), 100);
    }
}
