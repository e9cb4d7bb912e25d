#pragma once
// Numbers typed by users or read from texts, in the program's regional format.
#include <QString>

// The text converts to an integer.
bool EhInteiro(const QString& texto);
// Lenient conversion: the last decimal separator splits integer and fraction, every
// other character but the digits is dropped ("1.234,56" gives 1234.56, "R$ 7" gives 7,
// "," gives 0).
// A minus sign before the first digit keeps the number negative. Throws EvdErro when
// the text holds neither a digit nor a decimal separator.
double ConverteFloat(const QString& texto);
// Thousand separators and exactly `decimais` decimals ("%.2n").
QString FormataFloat(int decimais, double valor);
// Rounded as FormataFloat writes it.
double Arredonda(int decimais, double valor);
