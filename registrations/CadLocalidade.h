#pragma once
// Countries (evdPais), their states (evdUF) and the states' municipalities (evdMunicipio) as
// the locality forms save them, without a window: the writes and the records that keep a
// locality from being deleted.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;

// 'I' inserts under the code, 'A' rewrites the row of that code. Names are trimmed. Run them
// inside the saving transaction.
void GravaPais(TvdConnection& conexao, QChar operacao, const QString& cdPais, const QString& nmPais);
void GravaEstado(TvdConnection& conexao, QChar operacao, const QString& cdUF, const QString& nmUF, const QString& sigla,
                 const QString& cdPais);
void GravaMunicipio(TvdConnection& conexao, QChar operacao, const QString& cdMunicipio, const QString& nmMunicipio,
                    const QString& cdUF, const QString& cepPadrao);

// The records that keep each locality from being deleted (table;column;key;description).
QStringList IntegridadePais();
QStringList IntegridadeEstado();
// Entities and farms point to a municipality.
QStringList IntegridadeMunicipio();
