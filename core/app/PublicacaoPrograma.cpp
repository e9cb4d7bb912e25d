/*
 * Parses the build's ISO date macro; malformed text would give an invalid QDate.
 */
#include "core/app/PublicacaoPrograma.h"

QDate DataPublicacaoPrograma() { return QDate::fromString(QStringLiteral(MIREL_DATA_PUBLICACAO), Qt::ISODate); }
