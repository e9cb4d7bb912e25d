#pragma once
// Literals the herd writes share: a value that is not given is written NULL.
#include <QDate>
#include <QString>

class TvdCustomSQL;

namespace LiteraisRebanho {

// A quoted text, or NULL when blank.
QString TextoOuNulo(const TvdCustomSQL& sql, const QString& texto);
// An hour typed "hh:mm" (or "hh:mm:ss") as a time literal, NULL when blank; anything else
// is refused.
QString HoraOuNula(const TvdCustomSQL& sql, const QString& hora);
// The origin mark of a record: '*' when the caller's mark is "*", else NULL.
QString MarcaOrigem(const QString& marca);
// A number literal when above 0, else NULL.
QString PositivoOuNulo(const TvdCustomSQL& sql, double valor);

}  // namespace LiteraisRebanho
