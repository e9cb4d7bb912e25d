#pragma once
// A caption a query only shows (a translated label in its select list), never written to a
// table: a literal like TextoSQL's, but a character the database cannot hold is spelled as its
// plain letter ("ł" -> "l", "ś" -> "s") or "?" instead of being refused.
#include <QString>

QString RotuloSQL(const QString& texto);
