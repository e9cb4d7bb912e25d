#pragma once
// Captions shared by filters and reports (the phase names are in core/herd/Fases.h): day counts,
// period captions and the number ranges users type ("10 a 20").
#include <QDate>
#include <QString>

// "1 dia", "12 dias", "1 ano", "2 anos e 1 dia" (years of 365 days).
QString FormataDias(int dias);
// "10 - 20 dias", "a partir de 10 dias", "até 20 dias" or empty.
QString FormataFaixaDias(int de, int ate);
// Caption of a period filter: the last `ultimosDias` days up to today when given,
// else the dates given (an invalid date counts as not given).
QString RetornaTextoPeriodo(const QString& ultimosDias, const QDate& inicio, const QDate& fim);

// The first two numbers written in the text; both -1 when the text is blank, is "Todas",
// or holds fewer than two numbers. Answers whether a range was found.
bool ExtraiFaixaNumeros(const QString& texto, int& primeiro, int& segundo);
// As above; a lone number means "up to it" for type "1" (0..n) and "from it" for type "6" (n..1000).
bool ExtraiFaixaNumerosTipo(const QString& tipo, const QString& texto, int& primeiro, int& segundo);
