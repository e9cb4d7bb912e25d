#pragma once
// Breeds (emrRaca), installation-wide, as the breed form saves them.
#include <QChar>
#include <QString>
#include <QStringList>

class TvdConnection;

// 'I' inserts under cdRaca, 'A' renames and (de)activates. Run inside the saving transaction.
void GravaRaca(TvdConnection& conexao, QChar operacao, const QString& cdRaca, const QString& nmRaca, bool inativa);
// The records that keep a breed from being deleted (the multiplier edition adds its crosses).
QStringList IntegridadeRaca(const QString& cdSistema);
