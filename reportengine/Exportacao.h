#pragma once
// Export of a laid-out report to a file: spreadsheet (XLSX), RTF, PDF or HTML (one file
// per page). A file that already exists is replaced only after the user agrees, and only
// once the new one is complete: the export writes a temporary file beside it first.
#include "reportengine/Documento.h"

#include <QString>
#include <QStringList>
#include <functional>

// The kinds of the export dialog, in its order.
enum class TTipoExportacao { Excel = 0, Word = 1, Pdf = 2, Html = 3 };

QString ExtensaoExportacao(TTipoExportacao tipo);

// The files an export writes: the path itself, or for an HTML report of several pages
// one file per page named after the path: "vendas.html" -> "vendas1.html", "vendas2.html".
QStringList ArquivosExportacao(const QString& caminho, TTipoExportacao tipo, int paginas);

// Writes every page to the path. When a target exists the user is asked (MensagemConfirmacao,
// unless the caller already asked) and a "no" answers false with nothing written. Throws
// EvdErro when writing fails; the files that were there are then left as they were.
bool ExportaRelatorio(const TDocumentoRelatorio& doc, const QString& caminho, TTipoExportacao tipo, bool perguntaSubstituir = true);
// True when the user may write over the targets: none exists, or the user agreed.
bool ConfirmaSubstituicao(const QStringList& alvos);

// The export as the preview runs it: the success notice, or the error message with the
// cause. True when the files were written.
bool ExportaRelatorioComAviso(const TDocumentoRelatorio& doc, const QString& caminho, TTipoExportacao tipo,
                              bool perguntaSubstituir = true);

// Writes each target through a temporary file in its folder and moves the temporaries over
// the targets only when every one was written. The writer receives the temporary path and
// throws (or returns false) on failure. Throws EvdErro when something fails.
using TEscritorArquivo = std::function<bool(const QString& temporario)>;
void GravaArquivosSeguro(const QList<QPair<QString, TEscritorArquivo>>& arquivos);

// The writers of each format (straight to the given path).
bool GravaXlsx(const TDocumentoRelatorio& doc, const QString& arquivo);
bool GravaRtf(const TDocumentoRelatorio& doc, const QString& arquivo);
bool GravaHtmlPagina(const TDocumentoRelatorio& doc, int pagina, const QStringList& arquivosPaginas, const QString& arquivo);
bool GravaPdfArquivo(const TDocumentoRelatorio& doc, const QString& arquivo);

// The texts of a page a reader sees, in painting order. Templates blank out columns by painting
// a box over them (the covering map's absent phases): a text mostly under an opaque box or
// background painted after it is left out, as it is on paper.
QList<const TItemPagina*> TextosVisiveis(const TPaginaRelatorio& p);

// Text rows of the whole document for the table-like formats: each row the texts of one
// line of a page, each with its column (columns are the distinct left edges of the texts).
struct TCelulaExportada {
    int coluna;
    const TItemPagina* item;
};
struct TTabelaExportada {
    QList<double> colunas;  // left edges, millimetres
    QList<QList<TCelulaExportada>> linhas;
    QList<int> fimPagina;   // the index of each page's first row after the page
};
TTabelaExportada MontaTabelaExportada(const TDocumentoRelatorio& doc);
