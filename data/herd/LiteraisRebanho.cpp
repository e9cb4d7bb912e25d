/*
 * Turns form values into SQL literals, writing NULL for whatever counts as not given. Each
 * function returns text ready to be placed in a statement, with the quoting and number format left
 * to the SQL object passed in.
 */
#include "data/herd/LiteraisRebanho.h"

#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QTime>

namespace LiteraisRebanho {

QString TextoOuNulo(const TvdCustomSQL& sql, const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("NULL") : sql.getFormatedString(texto);
}

QString HoraOuNula(const TvdCustomSQL& sql, const QString& hora) {
    const QString h = hora.trimmed();
    // an edit mask left untouched reads "  :  "
    if (h.isEmpty() || h == QLatin1String(":")) return QStringLiteral("NULL");
    // Seconds are tried only after the short form fails: "7:05" matches here, "07:05:30" on the
    // next line.
    QTime t = QTime::fromString(h, QStringLiteral("H:mm"));
    if (!t.isValid()) t = QTime::fromString(h, QStringLiteral("H:mm:ss"));
    if (!t.isValid()) throw EvdErro(QStringLiteral("Hora inválida: \"%1\".").arg(hora));
    return sql.getFormatedTime(t);
}

QString MarcaOrigem(const QString& marca) {
    return marca == QLatin1String("*") ? QStringLiteral("'*'") : QStringLiteral("NULL");
}

// Zero and negative values both become NULL, so a stored zero cannot come from here.
QString PositivoOuNulo(const TvdCustomSQL& sql, double valor) {
    return valor > 0 ? sql.getFormatedFloat(valor) : QStringLiteral("NULL");
}

}  // namespace LiteraisRebanho
