// Exports: the spreadsheet read back, HTML page names, RTF text, and replacing files safely.
#include "Auxiliares.h"

#include "reportengine/Exportacao.h"
#include "reportengine/Relatorio.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The number of rows sets the number of pages, and the tests below lean on it: 5 or 10 rows fit
// one page, 60 take two and 120 take three.
TDocumentoRelatorio listagem(int n) {
    TRelatorio r(TModeloRelatorio::LeTexto(ModeloListagem()));
    r.DefineDados("ppGeral", DadosListagem(n));
    return r.Gera(TOpcoesGeracao{QStringLiteral("ExcelFile"), false});
}

// A file that cannot be opened reads as empty, so a check against known content fails for a
// missing file as well.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a helper leaves the helper alone, not the test that called it. The file is
// closed, and so flushed, when f goes out of scope.
void escreve(const QString& arquivo, const QByteArray& b) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Answers the message dialogs during a test and records them.
class Respostas {
public:
    // The answer function captures this, so the object has to stay in place while it is installed.
    // Confirmations get the chosen answer, 6 to agree or 7 to decline as the tests use them; other
    // kinds of message get 7.
    explicit Respostas(int confirmacao) {
        DefineRespostaMensagens([this, confirmacao](TvdMsgType t, const QString& texto) {
            mensagens << qMakePair(t, texto);
            return t == TvdMsgType::vdmtConfirm ? confirmacao : 7;
        });
    }
    // Clears the function instead of restoring an earlier one, so two of these must not overlap.
    // Leaving it installed would let a later message write into a destroyed object.
    ~Respostas() { DefineRespostaMensagens(nullptr); }
    QList<QPair<TvdMsgType, QString>> mensagens;
};

const QString kSobrescrever = QStringLiteral("Já existe um arquivo com o mesmo nome no local especificado.\r\rDeseja sobrescrever?");

}  // namespace

// Walks the sheet as a map from cell reference to text and ties the three cells of each item
// together by their row number.
TEST(ExportacaoXlsx, SpreadsheetHoldsEveryRowInItsColumns) {
    const int n = 120;
    const TDocumentoRelatorio doc = listagem(n);
    ASSERT_EQ(doc.NumPaginas(), 3);
    QTemporaryDir dir;
    const QString arq = dir.filePath("listagem.xlsx");
    Respostas r(6);
    ASSERT_TRUE(ExportaRelatorio(doc, arq, TTipoExportacao::Excel));
    EXPECT_TRUE(r.mensagens.isEmpty());  // nothing to replace, nothing asked
    const QMap<QString, QString> c = CelulasXlsx(arq);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.value("A1"), "LISTAGEM DE TESTE");
    EXPECT_EQ(c.value("A2"), "Código");
    EXPECT_EQ(c.value("B2"), "Nome");
    // The value column is the one headed "Valor" (the summary's count has a column of its own).
    QString colValor;
    // The headings stand in row 2. Taking one character of the key as the column works for columns
    // A to Z.
    for (auto it = c.begin(); it != c.end(); ++it)
        if (it.value() == "Valor" && it.key().endsWith("2")) colValor = it.key().left(1);
    ASSERT_FALSE(colValor.isEmpty());
    // Every item: its code in column A, its name in B and its value (a number) under "Valor", on one row.
    int achados = 0;
    for (auto it = c.begin(); it != c.end(); ++it) {
        // Skips headings, titles and totals: an item is a cell of column B whose text starts with
        // "Item ".
        if (!it.key().startsWith('B') || !it.value().startsWith("Item ")) continue;
        const QString linha = it.key().mid(1);
        // For "Item 12" the text after the fifth character is 12, so column A must hold 12 and the
        // value column 12 * 1.5 = 18.
        const int i = it.value().mid(5).toInt();
        EXPECT_EQ(c.value("A" + linha).toInt(), i);
        EXPECT_DOUBLE_EQ(c.value(colValor + linha).toDouble(), i * 1.5);
        ++achados;
    }
    // Without this count the loop would also pass on a sheet where no item was found.
    EXPECT_EQ(achados, n);
    // The last page's footer proves that all the pages went into the sheet, not just the first.
    EXPECT_TRUE(c.values().contains("Página 3 de 3"));
    EXPECT_TRUE(c.values().contains("Total de itens:"));
}

// Several pages give numbered files, while a single page keeps the name unnumbered. The name is
// cut at its first dot, so vendas.mes.html yields vendas1.html and vendas2.html.
TEST(ExportacaoHtml, PageFilesAreNamedAfterTheChosenName) {
    const struct {
        const char* nome;
        int linhas;
        QStringList esperados;
    } casos[] = {
        {"vendas.html", 120, {"vendas1.html", "vendas2.html", "vendas3.html"}},
        {"vendas.html", 10, {"vendas.html"}},
        {"vendas.mes.html", 60, {"vendas1.html", "vendas2.html"}},
    };
    for (const auto& caso : casos) {
        QTemporaryDir dir;
        const TDocumentoRelatorio doc = listagem(caso.linhas);
        const QString caminho = dir.filePath(caso.nome);
        Respostas r(6);
        ASSERT_TRUE(ExportaRelatorio(doc, caminho, TTipoExportacao::Html));
        // Listing the whole folder also catches surplus files, such as an unnumbered vendas.html
        // beside the numbered ones.
        QStringList gerados = QDir(dir.path()).entryList(QDir::Files);
        gerados.sort();
        EXPECT_EQ(gerados, caso.esperados) << caso.nome;
        // Each page file holds its own page.
        for (int p = 0; p < caso.esperados.size(); ++p) {
            const QString html = QString::fromUtf8(le(dir.filePath(caso.esperados[p])));
            EXPECT_TRUE(html.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(caso.esperados.size()))) << caso.nome;
            EXPECT_TRUE(html.contains("LISTAGEM DE TESTE"));
        }
    }
}

TEST(ExportacaoHtml, FolderWithADotKeepsTheFilesInThatFolder) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("rel.2024");
    const QString caminho = dir.filePath("rel.2024/vendas.html");
    // The cut at the dot has to apply to the file name alone. Applied to the whole path it would
    // stop inside the folder's name and place the pages one level up.
    EXPECT_EQ(ArquivosExportacao(caminho, TTipoExportacao::Html, 2),
              (QStringList{dir.filePath("rel.2024/vendas1.html"), dir.filePath("rel.2024/vendas2.html")}));
    // A name without an extension gets one, and a PDF stays one file however many pages it has,
    // here five.
    EXPECT_EQ(ArquivosExportacao("vendas", TTipoExportacao::Html, 2), (QStringList{"vendas1.html", "vendas2.html"}));
    EXPECT_EQ(ArquivosExportacao("vendas.pdf", TTipoExportacao::Pdf, 5), QStringList{"vendas.pdf"});
}

TEST(ExportacaoRtf, RtfHoldsTheRowsAndPageBreaks) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("listagem.rtf");
    Respostas r(6);
    ASSERT_TRUE(ExportaRelatorio(listagem(120), arq, TTipoExportacao::Word));
    const QByteArray rtf = le(arq);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Three pages need two breaks, with none after the last. This counts a substring, so any other
    // control word starting with the same letters would be counted too.
    EXPECT_EQ(rtf.count("\\page"), 2);
    EXPECT_TRUE(rtf.contains("Item 120"));
    EXPECT_TRUE(rtf.contains("P\\u225?gina 3 de 3"));  // á as a Unicode escape
}

TEST(ExportacaoSubstituicao, ExistingFileIsReplacedOnlyAfterTheUserAgrees) {
    // Each format goes through the same question and replacement. Five rows make one page, so the
    // HTML export keeps the unnumbered name and really meets the old file.
    for (TTipoExportacao tipo : {TTipoExportacao::Excel, TTipoExportacao::Word, TTipoExportacao::Pdf, TTipoExportacao::Html}) {
        QTemporaryDir dir;
        const QString arq = dir.filePath("relatorio" + ExtensaoExportacao(tipo));
        escreve(arq, "antigo");
        {
            // The inner blocks end one answerer before the next is installed; otherwise the first
            // destructor would remove the second one's function.
            Respostas nao(7);
            EXPECT_FALSE(ExportaRelatorio(listagem(5), arq, tipo));
            ASSERT_EQ(nao.mensagens.size(), 1);
            EXPECT_EQ(nao.mensagens[0].first, TvdMsgType::vdmtConfirm);
            EXPECT_EQ(nao.mensagens[0].second, kSobrescrever);
            EXPECT_EQ(le(arq), "antigo");
        }
        {
            Respostas sim(6);
            EXPECT_TRUE(ExportaRelatorio(listagem(5), arq, tipo));
            // The question is the one message here: the success notice belongs to
            // ExportaRelatorioComAviso.
            EXPECT_EQ(sim.mensagens.size(), 1);
            EXPECT_NE(le(arq), "antigo");
        }
        // Hidden files are listed too, so a temporary with a hidden name would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "temporary file left";
    }
}

TEST(ExportacaoSubstituicao, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("relatorio.pdf");
    escreve(arq, "antigo");
    QString temporario;
    // Each entry pairs a target with a writer, which receives a temporary path and returns whether
    // it succeeded. This one leaves half a file behind and reports failure, so the target must
    // stay and the half file must go.
    EXPECT_THROW(GravaArquivosSeguro({{arq, [&](const QString& t) {
                                           temporario = t;
                                           QFile f(t);
                                           f.open(QIODevice::WriteOnly);
                                           f.write("metade");
                                           return false;
                                       }}}),
                 EvdErro);
    EXPECT_EQ(le(arq), "antigo");
    // Shows that the writer was really called. With an empty path the next check would pass
    // without proving anything.
    EXPECT_FALSE(temporario.isEmpty());
    EXPECT_FALSE(QFile::exists(temporario));
    // A writer that throws is handled the same way.
    EXPECT_THROW(GravaArquivosSeguro({{arq, [](const QString&) -> bool { throw EvdErro("falhou"); }}}), EvdErro);
    EXPECT_EQ(le(arq), "antigo");
}

TEST(ExportacaoSubstituicao, OnePageOfSeveralFailingReplacesNone) {
    QTemporaryDir dir;
    const QString p1 = dir.filePath("v1.html"), p2 = dir.filePath("v2.html");
    escreve(p1, "antigo1");
    escreve(p2, "antigo2");
    // The first page is written in full, its four bytes counted, and the second fails. The old
    // v1.html survives only if no target is replaced before every writer has succeeded.
    EXPECT_THROW(GravaArquivosSeguro({{p1, [](const QString& t) { QFile f(t); return f.open(QIODevice::WriteOnly) && f.write("novo") == 4; }},
                                      {p2, [](const QString&) { return false; }}}),
                 EvdErro);
    EXPECT_EQ(le(p1), "antigo1");
    EXPECT_EQ(le(p2), "antigo2");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(ExportacaoSubstituicao, ExportErrorIsShownAndTheOldTargetKept) {
    QTemporaryDir dir;
    // The target is a folder with a file inside: the new file cannot take its place.
    const QString arq = dir.filePath("relatorio.pdf");
    QDir(dir.path()).mkdir("relatorio.pdf");
    // The file inside keeps the folder from being empty, so it cannot simply be removed to make
    // room.
    escreve(arq + "/dentro.txt", "antigo");
    Respostas r(6);
    EXPECT_FALSE(ExportaRelatorioComAviso(listagem(5), arq, TTipoExportacao::Pdf));
    // The user agrees first and the replacement fails afterwards, so the question comes before the
    // error.
    ASSERT_EQ(r.mensagens.size(), 2);
    EXPECT_EQ(r.mensagens[0].second, kSobrescrever);
    EXPECT_EQ(r.mensagens[1].first, TvdMsgType::vdmtError);
    EXPECT_TRUE(r.mensagens[1].second.startsWith("Não foi possível salvar o arquivo.\r"));
    EXPECT_EQ(le(arq + "/dentro.txt"), "antigo");
    // QDir::Files leaves folders out, so the target itself is not counted and zero means that no
    // temporary remained.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(ExportacaoSubstituicao, SuccessNoticeNamesTheFileInLinesOfThirty) {
    QTemporaryDir dir;
    const QString arq = dir.filePath("um_nome_de_arquivo_bem_comprido_para_quebrar.pdf");
    Respostas r(6);
    ASSERT_TRUE(ExportaRelatorioComAviso(listagem(5), arq, TTipoExportacao::Pdf));
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtInformativo);
    const QString t = r.mensagens[0].second;
    EXPECT_TRUE(t.startsWith("O arquivo \"") && t.endsWith("\" foi criado com sucesso!"));
    // The text before the path has 11 characters and the text after it 25, quotes included. What
    // is left is the path with its line breaks.
    QString caminho = t.mid(11, t.size() - 11 - 25);
    for (const QString& parte : caminho.split('\n')) EXPECT_LE(parte.size(), 30);
    // remove changes caminho in place, so this has to follow the check of the line lengths.
    EXPECT_EQ(caminho.remove('\n'), arq);
}

// A template blanks out columns by painting an opaque box over them: what the box hides on paper
// is not in the spreadsheet, the RTF or the HTML either; a box drawn first, an unfilled frame or a
// see-through fill hides nothing.
TEST(ExportacaoColunasCobertas, TextoSobUmaCaixaPintadaDepoisNaoEhExportado) {
    // A text is 18 mm wide and spans 20 to 24 mm down the page. The boxes below are 40 mm wide and
    // span 19 to 25, so whether a box covers a text depends on x and on the drawing order.
    auto texto = [](const QString& t, double x) {
        TItemPagina i;
        i.texto = t;
        i.ret = QRectF(x, 20, 18, 4);
        return i;
    };
    auto caixa = [](double x, QColor cor) {
        TItemPagina i;
        i.tipo = TTipoItem::Retangulo;
        i.ret = QRectF(x, 19, 40, 6);
        i.preenchimento = cor;
        i.espessura = 0;
        return i;
    };
    TItemPagina fundoBranco = texto(QString(), 150);  // a label with an opaque background and no text
    fundoBranco.ret = QRectF(149, 19, 25, 6);
    fundoBranco.fundo = Qt::white;
    QColor translucido(Qt::white);
    translucido.setAlpha(80);

    TDocumentoRelatorio doc;
    doc.largura = 297;
    doc.altura = 210;
    TPaginaRelatorio p;
    // The order of the list is the order of painting. The box at 88 reaches 128 and hides Creche
    // (90 to 108) and Saída creche (110 to 128), whose right edge just meets its own. The frame at
    // 198 has an invalid colour, so no fill, and the one at 248 is translucent. The opaque label
    // spans 149 to 174 and hides the text at 150 to 168.
    p.itens << caixa(0, Qt::white) << texto("Antes da caixa", 2)  // box first: the text is drawn over it
            << texto("Seleção", 50) << texto("Creche", 90) << texto("Saída creche", 110) << caixa(88, Qt::white)
            << texto("Sobre a caixa", 112)  // drawn after the box that hides its neighbour
            << texto("Moldura", 200) << caixa(198, QColor()) << texto("Vidro", 250) << caixa(248, translucido)
            << texto("Sob o rótulo", 150) << fundoBranco;
    doc.paginas << p;

    QStringList tabela;
    // Binding the loop to the linhas member keeps the whole temporary table alive while it runs.
    // The cells point to items, so doc has to remain as well.
    for (const auto& linha : MontaTabelaExportada(doc).linhas)
        for (const TCelulaExportada& c : linha) tabela << c.item->texto;
    // The cells come from left to right, and the label that has a background but no text adds no
    // cell.
    EXPECT_EQ(tabela, QStringList({"Antes da caixa", "Seleção", "Sobre a caixa", "Moldura", "Vidro"}));

    QTemporaryDir dir;
    Respostas r(6);
    const QString xlsx = dir.filePath("mapa.xlsx"), rtf = dir.filePath("mapa.rtf"), html = dir.filePath("mapa.html");
    ASSERT_TRUE(ExportaRelatorio(doc, xlsx, TTipoExportacao::Excel));
    ASSERT_TRUE(ExportaRelatorio(doc, rtf, TTipoExportacao::Word));
    ASSERT_TRUE(ExportaRelatorio(doc, html, TTipoExportacao::Html));
    const QStringList celulas = CelulasXlsx(xlsx).values();
    const QByteArray textoRtf = le(rtf);
    const QString textoHtml = QString::fromUtf8(le(html));
    for (const char* oculto : {"Creche", "Sa\u00edda creche", "Sob o r\u00f3tulo"}) {
        EXPECT_FALSE(celulas.contains(QString::fromUtf8(oculto))) << oculto;
        EXPECT_FALSE(textoHtml.contains(QString::fromUtf8(oculto))) << oculto;
    }
    // Accented letters are escaped in RTF, so a search for the full "Saída creche" could never
    // match. Its plain part is sought instead, in both spellings because the search is
    // case-sensitive.
    EXPECT_FALSE(textoRtf.contains("Creche"));
    EXPECT_FALSE(textoRtf.contains("creche"));
    // Seleção is missing from this list because its accents would be escaped in the RTF; the table
    // check above covers it.
    for (const char* visivel : {"Antes da caixa", "Sobre a caixa", "Moldura", "Vidro"}) {
        EXPECT_TRUE(celulas.contains(QString::fromUtf8(visivel))) << visivel;
        EXPECT_TRUE(textoRtf.contains(visivel)) << visivel;
        EXPECT_TRUE(textoHtml.contains(QString::fromUtf8(visivel))) << visivel;
    }
}
