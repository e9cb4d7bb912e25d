#pragma once
// Shared pieces of the report engine tests: a small listing template, rows for it,
// and readers of what the exports wrote.
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Documento.h"

#include <QString>
#include <QStringList>
#include <memory>

// Page header "LISTAGEM DE TESTE", column captions, one detail line per row
// (code, name, value), a summary with the count and the sum, footer "Página N de M".
QByteArray ModeloListagem();
// Rows 1..n: cdItem = i, nmItem = "Item <i>", vlItem = i * 1.5.
std::shared_ptr<TConjuntoDadosMemoria> DadosListagem(int n);
// pdftotext of a file (layout kept); empty when it fails.
QString TextoPdf(const QString& arquivo);
// The text of each page of a PDF, split at form feeds.
QStringList PaginasPdf(const QString& arquivo);
// Cells of the first sheet of an XLSX file: "A1" -> text (shared strings resolved, numbers as written).
QMap<QString, QString> CelulasXlsx(const QString& arquivo);
