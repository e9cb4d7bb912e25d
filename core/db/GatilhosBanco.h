#pragma once
// The database's own triggers: bulk work that must not run them (a farm's removal) asks them to
// stand aside for its own transaction through a context variable, so no trigger is ever switched
// off for the whole database; and any trigger found switched off (by an older program killed in
// the middle of such work) is switched on again.
#include <QString>
#include <QStringList>

class TvdConnection;

// The variable, in the USER_TRANSACTION namespace, that every guarded trigger reads.
inline constexpr const char* kVariavelAfastaGatilhos = "MIREL_GATILHOS_AFASTADOS";

// Run inside a transaction: from then until it ends, the guarded triggers skip their work on
// updates and deletes of that transaction (inserts still run them: keys, GUIDs). Other
// transactions, other users' included, see every trigger as always.
void AfastaGatilhosTransacao(TvdConnection& conexao);

// The trigger source with the guard as its first statement; unchanged when it has one already;
// empty when the source has no body this can find (it is then left alone).
QString FonteGatilhoComGuarda(const QString& fonte);
// "CREATE OR ALTER TRIGGER ..." from the catalogue's facts of one trigger; empty for a type that is
// not a table's.
QString DeclaracaoGatilho(const QString& nome, const QString& tabela, qint64 tipo, int posicao, bool ativo, const QString& fonte);

// Every user trigger of a persistent table without the guard is made again with it, each in a
// transaction of its own. Run by the database update while it holds the database. Returns the
// names changed.
QStringList ProtegeGatilhosBanco(TvdConnection& conexao);

// The user triggers found inactive, switched on again (each in a transaction of its own); those
// that could not be are left out.
QStringList ReativaGatilhosInativos(TvdConnection& conexao);
