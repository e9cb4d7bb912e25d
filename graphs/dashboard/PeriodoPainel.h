#pragma once
// The dashboard's period without a window: the row of emrPainelPeriodo per farm and user, the
// bounds each period type gives on a day, the period caption, and the period dialog's choices
// with their checks.
#include "ui/forms/FiltroPeriodoData.h"

#include <QChar>
#include <QDate>
#include <QString>

class TvdConnection;
struct TGlobaisGranja;

// flTipoData: 'A' year, 'D' last days, 'M' month, 'P' chosen dates, 'S' semester, 'T' quarter.
struct TPeriodoPainel {
    QChar tipo = QLatin1Char('D');
    QChar loteFechado = QLatin1Char('N');  // 'S': grower indices from the lots that left the phase
    int ultimosDias = 30;
    QDate inicial, final;  // type 'P'; invalid: none
    bool operator==(const TPeriodoPainel&) const = default;
};

struct TLimitesPeriodo {
    QDate inicio, fim;
    bool operator==(const TLimitesPeriodo&) const = default;
};

// The farm's and user's row; without one, the default period is written and returned.
TPeriodoPainel CarregaPeriodoPainel(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);
// Writes the five period columns of the farm's and user's row.
void GravaPeriodoPainel(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TPeriodoPainel& p);

// The bounds on the day `hoje`: complete calendar months before the current one, the last days
// before today, or the chosen dates; an unknown type keeps `anterior`.
TLimitesPeriodo CalculaPeriodoPainel(const TPeriodoPainel& p, const QDate& hoje, const TLimitesPeriodo& anterior = {});
// "start a end", each date in the farm's calendar mode, short.
QString TextoPeriodoPainel(const TLimitesPeriodo& limites);

// What the period dialog holds.
enum class TOpcaoPeriodoPainel { UltimosDias, UltimoPeriodo, PeriodoData, Nenhuma };
struct TEscolhaPeriodoPainel {
    TOpcaoPeriodoPainel opcao = TOpcaoPeriodoPainel::Nenhuma;
    int dias = 0;
    int indiceTipo = 0;  // "Mês", "Trimestre", "Semestre", "Ano"
    QDate inicial, final;
    int indiceLotes = 0;  // 0 the period's movements, 1 the lots that left the phase
};
TEscolhaPeriodoPainel EscolhaDoPeriodo(const TPeriodoPainel& p);
// The period confirmed in the dialog, from the one it was opened with.
TPeriodoPainel PeriodoDaEscolha(const TEscolhaPeriodoPainel& e, const TPeriodoPainel& atual);

inline const QString MsgPeriodoPainelDatas = QStringLiteral(
    "Para filtrar os lançamentos dentro de um período específico, você precisa informar a data inicial e a data final.");
// In order: the last days without a count, the dates option without both dates, then (whatever the
// option) an end before the start. The control names are those of the dialog.
TRecusaFiltro ValidaEscolhaPeriodo(const TEscolhaPeriodoPainel& e);

// The farm works a grower phase (pre-nursery, nursery, rearing or finishing).
bool GranjaComFaseCrescimento(const TGlobaisGranja& g);
