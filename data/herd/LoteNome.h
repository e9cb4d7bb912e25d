#pragma once
// A lot of the current farm found or created by its name (the weekly weaning lot).
#include <QString>

#include <functional>

class TmrCustomSQL;
class TvdQuery;

// The farm's lot of that name, created open when there is none (false then). The farm's row
// is read with a lock first, inside the transaction: two users creating the same lot at once go
// one after the other, and the second gets EvdConflitoGravacao instead of a second lot.
// With confirmaCriacao, a lot that is not there is created only when it answers true (asked
// before the farm's row is locked); false ends the call by EAbortSilencioso, nothing written.
bool GaranteLoteNome(TmrCustomSQL& sql, TvdQuery& query, const QString& nmLote, QString& cdLote, QString& situacao,
                     const std::function<bool(const QString& nmLote)>& confirmaCriacao = {});
