#pragma once
// The display masks of numbers ("#0", "#,##0.00", "#,##0.00 %", "#,#0.0", "0.00;(0.00)"),
// written with Brazilian separators: "." between thousands, "," before the decimals.
// The one formatter of the program: reports, chart marks, hints, tables and captions call it.
#include <QString>

// '0' is a digit always written, '#' one written only when it counts, a ',' in the integer
// part asks for thousand separators, '.' places the decimals; any other character (or text
// between quotes) is written as it stands. Up to three sections split by ';': positive,
// negative (written without its minus sign) and zero. A '%' does not scale the value.
QString FormataMascara(double valor, const QString& mascara);
