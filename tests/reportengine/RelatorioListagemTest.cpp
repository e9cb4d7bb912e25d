// A listing over several pages, laid out and written to PDF, read back with pdftotext.
#include "Auxiliares.h"

#include "reportengine/Pintor.h"
#include "reportengine/Relatorio.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a report from the shared listing template with its rows already bound under "ppGeral", so
// a test has just to call Gera(). The row count is what varies between callers; 0 binds an empty
// data set.
TRelatorio relatorioListagem(int linhas) {
    TRelatorio r(TModeloRelatorio::LeTexto(ModeloListagem(), QStringLiteral("listagem")));
    r.DefineDados(QStringLiteral("ppGeral"), DadosListagem(linhas));
    return r;
}

}  // namespace

TEST(RelatorioListagem, PdfHoldsHeaderEveryRowAndFooterWithPageNumbers) {
    // At 50 rows a page, 120 rows fill two pages and leave 20 for a third, so the run covers two
    // page breaks and a part-filled last page.
    const int n = 120;  // 50 rows fit a page: three pages
    const TDocumentoRelatorio doc = relatorioListagem(n).Gera();
    ASSERT_EQ(doc.NumPaginas(), 3);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("listagem.pdf"));
    {
        // The inner block destroys the QFile, which flushes and closes it, before pdftotext opens
        // the same path below.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(GravaPdf(doc, &f));
    }
    const QStringList paginas = PaginasPdf(arquivo);
    ASSERT_EQ(paginas.size(), 3);
    // The next row number wanted, carried across pages and not reset. It moves on when that exact
    // row is found, so one lost or misplaced row stops it and the check after the loop fails.
    int esperado = 1;
    for (int p = 0; p < paginas.size(); ++p) {
        const QString& t = paginas[p];
        EXPECT_TRUE(t.contains(QStringLiteral("LISTAGEM DE TESTE"))) << "page " << p + 1;
        EXPECT_TRUE(t.contains(QStringLiteral("Fim da página"))) << "page " << p + 1;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de 3").arg(p + 1))) << t.toStdString();
        // Rows come in order, none lost at a page break.
        for (const QString& linha : t.split('\n')) {
            // simplified() squeezes the column padding to single spaces. arg() fills both markers,
            // so row 7 must begin "7 Item 7 "; the closing space demands another column after the
            // item text.
            const QString s = linha.simplified();
            if (s.startsWith(QStringLiteral("%1 Item %1 ").arg(esperado))) ++esperado;
        }
    }
    // Finding row 120 moves the counter to 121; any lower value is the first row that was not
    // found in order.
    EXPECT_EQ(esperado, n + 1);
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Total de itens:")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("10.890,00")));  // 1.5 * (120*121/2)
    // The summary belongs after the last row, so it must not show up on the first of the three
    // pages.
    EXPECT_FALSE(paginas.first().contains(QStringLiteral("Total de itens:")));
}

TEST(RelatorioListagem, ValuesUseTheBrazilianNumberFormat) {
    const TDocumentoRelatorio doc = relatorioListagem(3).Gera();
    ASSERT_EQ(doc.NumPaginas(), 1);
    // contains() on a string list matches a whole text item, not a part of one, so each value
    // below must be printed exactly as written.
    const QStringList t = doc.Textos(0);
    EXPECT_TRUE(t.contains(QStringLiteral("1,50")));
    // The value is 1.5 times the row number: row 3 gives 4,50, and 1.5 + 3 + 4.5 gives the sum of
    // 9,00.
    EXPECT_TRUE(t.contains(QStringLiteral("4,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("9,00")));  // the sum
    EXPECT_TRUE(t.contains(QStringLiteral("3")));     // the count
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
}

TEST(RelatorioListagem, NoRowsStillPrintsOnePageWithHeaderAndSummary) {
    const TDocumentoRelatorio doc = relatorioListagem(0).Gera();
    ASSERT_EQ(doc.NumPaginas(), 1);
    const QStringList t = doc.Textos(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTAGEM DE TESTE")));
    // With nothing to add up, the sum is still printed, as a formatted zero and not as a blank.
    EXPECT_TRUE(t.contains(QStringLiteral("0,00")));
}

TEST(RelatorioListagem, KeptDocumentReadsBackTheSame) {
    // 60 rows at 50 a page make two pages, so the round trip has a page boundary to preserve.
    const TDocumentoRelatorio doc = relatorioListagem(60).Gera();
    const TDocumentoRelatorio lido = TDocumentoRelatorio::Desserializa(doc.Serializa());
    // This stops the test on a mismatch, so the loop can use the same page index on both
    // documents.
    ASSERT_EQ(lido.NumPaginas(), doc.NumPaginas());
    for (int p = 0; p < doc.NumPaginas(); ++p) EXPECT_EQ(lido.Textos(p), doc.Textos(p));
    EXPECT_DOUBLE_EQ(lido.largura, doc.largura);
    // Bytes that are not a stored document must raise an exception, not come back as an empty
    // document.
    EXPECT_THROW(TDocumentoRelatorio::Desserializa(QByteArray("lixo")), std::exception);
}

TEST(RelatorioListagem, LandscapeSwapsTheSheet) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(ModeloListagem());
    // The orientation is changed on the parsed template before the report is built from it; the
    // template text itself stays portrait.
    m.paisagem = true;
    TRelatorio r(m);
    r.DefineDados(QStringLiteral("ppGeral"), DadosListagem(60));
    const TDocumentoRelatorio doc = r.Gera();
    EXPECT_DOUBLE_EQ(doc.largura, 297);
    EXPECT_DOUBLE_EQ(doc.altura, 210);
    // Landscape body: 210 - 12.7 - 16 - 8 = 173.3 mm = 34 rows; 60 rows need two pages.
    EXPECT_EQ(doc.NumPaginas(), 2);
}
