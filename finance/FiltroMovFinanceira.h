#pragma once
// The finance list's saved filter (the user's evdFiltroMovFinanceira row of the farm), without
// a window: the kind check, the account list of the kind, how the row reopens, the checks
// and the write of the period with the situation, the account and the note in one transaction.
#include "ui/forms/FiltroPeriodoData.h"

#include <QString>
#include <QStringList>

class TvdConnection;
class TvdQuery;

inline const QString kTabelaFiltroMovFinanceira = QStringLiteral("evdFiltroMovFinanceira");
inline const QString kChaveFiltroMovFinanceira = QStringLiteral("cdFiltroMovFinanceira");

inline const QString MsgFiltroConta =
    QStringLiteral("Para filtrar os lançamentos financeiros por uma conta específica, você precisa informar a conta.");
inline const QString MsgFiltroNota =
    QStringLiteral("Para filtrar os lançamentos financeiros por uma nota específica, você precisa informar o número da nota.");

// Items of "Mostrar as movimentações de".
namespace SituacaoFiltro {
constexpr int AbertasAtrasadas = 0, AbertasEmDia = 1, Quitadas = 2, Todas = 3;
}

struct TFiltroMovFinanceira {
    TFiltroPeriodo periodo;
    int situacao = SituacaoFiltro::Todas;
    bool contaEspecifica = false;
    QString cdConta;  // empty: none chosen
    bool incluiNota = false;
    bool notaEspecifica = false;  // swine filter
    QString cdNota;
};

// Raises "Flag 'Operação' inválido!" for any kind but "E" and "S".
void ExigeOperacaoFiltro(const QString& tipo);
// The accounts of the kind by name and number (all accounts by name for an empty kind).
QStringList SQLContasFiltro(const QString& tipo);

// The row as the dialog reopens it (the query positioned on the user's row; an empty query
// gives the defaults).
TFiltroMovFinanceira FiltroMovFinanceiraDaLinha(const TvdQuery& linha);
// The checks in the order the dialog runs them: the account, the period, then the note.
TRecusaFiltro ValidaFiltroMovFinanceira(const TFiltroMovFinanceira& f, bool suino);
// flSituacao and flAtrasado of a situation item (empty: NULL).
QString SituacaoGravada(int situacao);
QString AtrasadoGravado(int situacao);

// The finance filter's columns of the row: DiasDepois, flSituacao, flAtrasado, cdConta and
// flIncluiNota, and cdNota in the swine filter.
void GravaComplementoFiltroMovFinanceira(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                                         const TFiltroMovFinanceira& f, bool suino);
// The whole confirm in one transaction: the period, then the complement.
void GravaFiltroMovFinanceira(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario,
                              const TFiltroMovFinanceira& f, bool suino);
