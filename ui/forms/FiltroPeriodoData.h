#pragma once
// The saved period of a grid filter, without a window: one row per farm and user in a filter
// table (dtInicial, dtFinal, dias) chosen as the last N days (and, in the finance filter, the
// next M days), a date window or no period. How a saved row reopens, the checks of a period
// and its write.
#include <QDate>
#include <QString>
#include <QStringList>

class TvdConnection;
class TvdQuery;

enum class TModoPeriodo { UltimosDias, PeriodoData, TodasDatas };

struct TFiltroPeriodo {
    TModoPeriodo modo = TModoPeriodo::TodasDatas;
    QString dias;        // the days back as typed; blank when empty
    QString diasDepois;  // the days forward (finance filter); blank when empty
    QDate inicial, final;  // invalid when not given
    bool comDiasDepois = false;  // the dialog offers the days forward
};

// A refusal of a filter: the message, its values and the control named in the dialog;
// empty when the filter passes.
struct TRecusaFiltro {
    QString mensagem;
    QStringList valores;
    QString controle;
    bool Valida() const { return mensagem.isEmpty(); }
};

inline const QString MsgFiltroDias = QStringLiteral(
    "Para filtrar os lançamentos dos últimos dias, você precisa informar quantos dias para trás deseja visualizar.");
inline const QString MsgFiltroPeriodo = QStringLiteral(
    "Para filtrar os lançamentos dentro de um período específico, você precisa informar a data inicial e/ou a data final.");
inline const QString MsgFiltroDataInvertida = QStringLiteral("A data %p não pode ser maior do que a data %p.");

// How a saved row reopens: days back other than "0" → the last days; no date → no period;
// otherwise the date window (only the dates given).
TFiltroPeriodo PeriodoDoFiltro(const QString& dias, const QDate& inicial, const QDate& final);
// The period's checks in order: the days (none above 0), the window without a date, the
// final date before the initial date.
TRecusaFiltro ValidaPeriodoFiltro(const TFiltroPeriodo& p);
// The values written: the days text only for the last days and when typed, the dates only
// for the window and when given.
QString DiasGravados(const TFiltroPeriodo& p);
QString DiasDepoisGravados(const TFiltroPeriodo& p);
QDate InicialGravada(const TFiltroPeriodo& p);
QDate FinalGravada(const TFiltroPeriodo& p);

// The farm's and user's row of the filter table (all its columns).
void AbreFiltroUsuario(TvdQuery& query, const QString& tabela, const QString& cdEmpresa, const QString& cdUsuario);
// Writes dtInicial, dtFinal and dias of that row (inside the caller's transaction, if any).
void GravaPeriodoFiltro(TvdConnection& conexao, const QString& tabela, const QString& cdEmpresa, const QString& cdUsuario,
                        const TFiltroPeriodo& p);
