#pragma once
// Dates as the farm shows them, period captions, and the production-week and
// mating-group lookups on the day table (the Datas work table).
#include <QDate>
#include <QString>

class TvdConnection;

// By the farm's calendar mode: 'G' dd/mm/yyyy (short dd/mm/yy), anything else the running-day
// number (short: its characters 3 to 5).
QString FormataData(bool curto, const QDate& data);
// "1" Domingo .. "7" Sábado, translated; empty otherwise.
QString RetornaNomeDiaSemana(const QString& dia);
// The same day `n` - 1 months before the given month (n = 1 is the month itself). Raises
// EvdErro when that day does not exist in the target month (31 in a 30-day month ...).
QDate RetornaDataMesesAntes(quint8 n, int ano, int mes, int dia);
// "Período: a - b", "A partir de a", "Até b" or empty (long dates; an invalid date is unset).
QString RetornaTextoPeriodoRebanho(const QDate& inicio, const QDate& fim);
// "Lançamentos entre a e b" (+ " (últimos n dias)" when `dias` is given), "... a partir de", "... até".
QString RetornaTextoPeriodoCalendario(const QString& dias, const QDate& inicio, const QDate& fim);

// The lookups read the physical day table `tabelaDatas` (RetornaTabelaTemp("Datas")).
// Not found: week/group 0 and the date's year; period dates invalid.
void RetornaSemanaAno(TvdConnection& conexao, const QString& tabelaDatas, const QDate& data, int& semana, int& ano);
void RetornaGrupoAno(TvdConnection& conexao, const QString& tabelaDatas, const QDate& data, int& grupo, int& ano);
void RetornaPeriodoSemana(TvdConnection& conexao, const QString& tabelaDatas, int semana, int ano, QDate& primeiro,
                          QDate& ultimo);
void RetornaPeriodoGrupo(TvdConnection& conexao, const QString& tabelaDatas, int grupo, int ano, QDate& primeiro,
                         QDate& ultimo);
QDate RetornaInicioGrupo(TvdConnection& conexao, const QString& tabelaDatas, const QDate& data);
// The group's last day: its first day + nuDiasBanda - 1.
QDate RetornaFimGrupo(TvdConnection& conexao, const QString& tabelaDatas, const QDate& data);
// The farm works with mating groups: an interval other than "0" and a base date set.
bool UsaGrupos();
// What a figure grouped by batch says on a farm that does not work in batches.
QString MensagemGranjaSemBandas();
