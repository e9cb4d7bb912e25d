#pragma once
// A lot of the current farm found or created by its name (the weekly weaning lot).
#include <QString>

class TmrCustomSQL;
class TvdQuery;

// The farm's lot of that name, created open when there is none (false then). The farm's row
// is read with a lock first, inside the transaction: two users creating the same lot at once go
// one after the other, and the second gets EvdConflitoGravacao instead of a second lot.
bool GaranteLoteNome(TmrCustomSQL& sql, TvdQuery& query, const QString& nmLote, QString& cdLote, QString& situacao);
