#pragma once
// The production calendar's work tables: six week rows per month, each with the farm's week
// number and, per weekday position, the day of the month and the running day number (one of
// them the main calendar); the year as four quarters of three months side by side.
#include <QDate>
#include <QString>
#include <functional>

class TvdConnection;
class TCalendarInfoList;

struct TOpcoesCalendario {
    int ano = 0;
    int mes = 1;
    bool principalCorrido = false;  // the running day number is the main calendar
    bool primeiroDia = true;        // week 1 holds 1 January (else the first full week)
    int diaAtividade = 0;           // the farm's activity weekday, 0 Sunday .. 6 Saturday
    bool iniciarPeloDia = false;    // rows start on the activity weekday
};

class TmrSQLCalendario {
public:
    // "Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado": the cell columns.
    static QString NomeDiaSemana(int indice);
    // A reference date before the 1st becomes the Saturday of its Sunday-based week, one after
    // the last day the last day.
    static QDate LimitaData(const QDate& data, const QDate& primeiro, const QDate& ultimo);
    // Rewrites the month's six rows in `tabela` (a physical name).
    static void GeraSemanasMes(TvdConnection& conexao, const QString& tabela, const QString& captionMes, const TOpcoesCalendario& o,
                               int mes, const TCalendarInfoList& lista);
    // The four quarters of the year into `tabelaAno`, month by month through `tabelaMes`;
    // `progresso` hears each month done (1..12) out of 13.
    static void GeraCalendarioAno(TvdConnection& conexao, const QString& tabelaMes, const QString& tabelaAno, const TOpcoesCalendario& o,
                                  const TCalendarInfoList& lista, const std::function<void(int, int)>& progresso = {});
    // A row whose main-calendar cells are all empty loses its week number (the three month
    // blocks of the year table when `ano`).
    static void LimpaSemanasVazias(TvdConnection& conexao, const QString& tabela, bool ano);

    // The monthly calendar in `Calendario`, ready to read ordered by row.
    static QString PreparaCalendarioMes(TvdConnection& conexao, const TOpcoesCalendario& o, const TCalendarInfoList& lista);
    // The yearly calendar in `CalendarioAno`, ordered by quarter and row.
    static QString PreparaCalendarioAno(TvdConnection& conexao, const TOpcoesCalendario& o, const TCalendarInfoList& lista,
                                        const std::function<void(int, int)>& progresso = {});
};

// What the printed calendar shows beside the numbers: the weekday header letters in the order
// of the row positions, the positions painted as weekend, and the activity day's position.
struct TApresentacaoCalendario {
    QString iniciais[7];
    bool fimDeSemana[7] = {};
    int posicaoAtividade = -1;  // -1 when it is not highlighted
};
TApresentacaoCalendario ApresentacaoCalendario(const TOpcoesCalendario& o, bool destacar);
