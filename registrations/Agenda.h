#pragma once
// The farm's agenda (emrAgenda) without a window: the schedule of an appointment (one date,
// a day of every month or a day of every week), the warning for days 29 to 31, the writes of
// the farm's appointments and of the two fixed reminders (rows -1 and -2, shared by all farms).
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TvdConnection;

enum class TTipoAgendamento { Data, DiaDoMes, DiaDaSemana };

struct TAgendamento {
    TTipoAgendamento tipo = TTipoAgendamento::DiaDaSemana;
    QDate data;
    int diaDoMes = 0;
    int diaDaSemana = -1;  // 0 Sunday .. 6 Saturday; -1 none
};

// The fixed reminders' keys.
namespace CompromissoFixo {
constexpr int CopiaSeguranca = -1;
constexpr int TarefasGranja = -2;
}  // namespace CompromissoFixo

// "Domingo" .. "Sábado", translated.
QStringList NomesDiasSemana();

// The warning for a day of the month from 29 to 31 (translated); empty for any other day.
QString AvisoDiaDoMes(int dia);

// The schedule of an emrAgenda row: a date selects "Data"; else no day of the month selects the
// weekday (its index, -1 when NULL); else the day of the month.
TAgendamento AgendamentoDaLinha(const QDate& dtAgenda, std::optional<int> diaDoMes, std::optional<int> diaDaSemana);

// The refusal of an incomplete schedule (empty when it is complete).
QString ValidaAgendamento(const TAgendamento& a);

extern const QString msg_ePreenchaDataAgendamento;
extern const QString msg_ePreenchaDiaMesAgendamento;
extern const QString msg_ePreenchaDiaSemanaAgendamento;

// Writes a farm appointment: mode 'I' inserts row cdAgenda, 'A' updates it; dtRegistro is `hoje`.
void GravaCompromisso(TvdConnection& conexao, QChar operacao, const QString& cdAgenda, const QString& cdEmpresa,
                      const QString& texto, const TAgendamento& a, const QDate& hoje = QDate::currentDate());

// A fixed reminder's schedule, found by its key; empty when the row is missing.
std::optional<TAgendamento> LeAgendamentoFixo(TvdConnection& conexao, int cdAgenda);
// Updates a fixed reminder's schedule by its key (a missing row stays missing).
void GravaAgendamentoFixo(TvdConnection& conexao, int cdAgenda, const TAgendamento& a);
