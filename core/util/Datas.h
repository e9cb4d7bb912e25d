#pragma once
// Calendar arithmetic, the program's date texts and the running-day calendar.
// Running-day numbers count days from 1 January 1969 (day 1); farms that use them
// see five-digit numbers instead of dates, often only the last three digits.
#include <QDate>
#include <QString>
#include <QStringList>

// Years and months are stepped on the calendar, then the days added; a day beyond
// the end of the target month rolls into the next (31/01 + 1 month = 03/03, 02/03 in a leap year).
QDate SomaData(int anos, int meses, int dias, const QDate& data);
// Same day `meses` months later (or earlier); the month's last day when that day does not exist.
QDate SomaMeses(int meses, const QDate& data);
int DiasNoMes(int ano, int mes);
// Day of the month of the n-th working day (Monday to Friday, and Saturday when asked);
// the last working day when the month has fewer.
int EnesimoDiaUtil(int ano, int mes, int n, bool contaSabados);
bool AnoBissexto(const QDate& data);
int UltimoDiaMes(const QDate& data);

// Day 1 is 01/01/1969 (day 25204 of the calendar whose day 0 is 30/12/1899).
QDate DataCorridaToDate(int numero);
int DateToDataCorrida(const QDate& data);
// The number as text; the short form keeps characters 3 to 5 (the last three of a five-digit number).
QString TextoDataCorrida(int numero, bool curto);
// A typed running day back to its full number: five digits stand; three digits take the
// first two of the reference day's number (123 on day 20980 is 20123); anything else is -1.
int CompletaDataCorrida(const QString& texto, const QDate& referencia);

// Dates in the program's short format (dd/mm/yyyy). Typed dates may omit the year
// (the current one) or write it with two digits.
QString DataParaTexto(const QDate& data);
QDate TextoParaData(const QString& texto);
bool EhData(const QString& texto);
// False for an empty or invalid date; otherwise rewrites the text as dd/mm/yyyy.
bool ValidaData(QString& texto);

// The working date the validations compare with; today while none was set.
QDate DataReferencia();
void DefineDataReferencia(const QDate& data);

// A date as the farm's calendar shows it: calendar kind "G" dd/mm/yyyy (short: dd/mm/yy),
// any other kind the running-day number (short: its characters 3 to 5).
QString FormataDataCalendario(bool curto, const QDate& data);

// Weekdays numbered 1 Sunday to 7 Saturday.
int DiaSemana(const QDate& data);
QDate RetornaDiaSemanaAnterior(int diaSemana, const QDate& data);
QDate RetornaProximoDiaSemana(int diaSemana, const QDate& data);
// The date itself or the next last day of a week beginning on `primeiroDia`.
QDate RetornaFimSemana(int primeiroDia, const QDate& data);

// "Janeiro".."Dezembro" translated; empty outside 1..12.
QString RetornaNomeMes(int mes);
// "JAN".."DEZ", never translated (customer files and layouts read them); empty outside 1..12.
QString RetornaMesAbreviado(int mes);
// The twelve month names (keys "JANEIRO".."DEZEMBRO", "MARCO") and the seven weekday
// names from Sunday (keys "DOMINGO".."SABADO"), translated.
QStringList NomesMeses();
QStringList NomesDiasSemana();
