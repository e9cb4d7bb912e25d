#pragma once
// A plain spreadsheet (XLSX) of rows of texts, for the exchange files whose layout is a table
// of their own rather than a report's page.
#include <QList>
#include <QString>
#include <QStringList>

// Writes the rows to one sheet, replacing the file only once the new one is complete. From the
// second row on, a cell of column `primeiraNumerica` or later that reads as a number (with a
// point) is written as a number; every other cell as text. Throws EvdErro when it cannot write.
void GravaPlanilhaTextos(const QString& arquivo, const QList<QStringList>& linhas, int primeiraNumerica);
