#pragma once
// The lots of growing pigs of a farm (emrLote) as the lot form saves and deletes them.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;

struct TLote {
    QString cdEmpresa;
    QString nmLote;
    QString obs;         // empty: NULL
    QString cdEntidade;  // the partner; empty: none
};
// 'I' inserts an open lot under cdLote (1 when not above 0); 'A' rewrites name, remark and
// partner. Returns the code written. Run inside the saving transaction.
QString GravaLote(TvdConnection& conexao, QChar operacao, const QString& cdLote, const TLote& lote);
// Before the lot's row goes: its history rows.
void ExcluiHistoricoLote(TvdConnection& conexao, const QString& cdLote);
// After it went: the farm's saved filters of the management hub stop pointing to it.
void LimpaFiltrosLote(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdLote);
// The records that keep a lot from being deleted, the first found named in the refusal.
QStringList IntegridadeLote();
