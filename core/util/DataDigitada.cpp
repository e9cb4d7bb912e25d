/*
 * Reads a typed date in one of two shapes, digits only or three separated parts, then completes
 * the year and lets QDate reject impossible days.
 */
#include "core/util/DataDigitada.h"

#include <QRegularExpression>

QDate DataDigitada(const QString& texto, const QDate& hoje) {
    const QString t = texto.trimmed();
    QString dia, mes, ano;
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression partes(QStringLiteral("^([0-9]{1,2})[/.-]([0-9]{1,2})[/.-]([0-9]{2}|[0-9]{4})$"));
    if (soDigitos.match(t).hasMatch()) {
        if (t.size() != 8 && t.size() != 6) return {};
        dia = t.mid(0, 2);
        mes = t.mid(2, 2);
        ano = t.mid(4);
    } else {
        const QRegularExpressionMatch m = partes.match(t);
        if (!m.hasMatch()) return {};
        dia = m.captured(1);
        mes = m.captured(2);
        ano = m.captured(3);
    }
    // With a reference date in 2026, "26" becomes 2026 and "99" becomes 2099, not 1999.
    if (ano.size() == 2) ano.prepend(QString::number(hoje.year()).left(2));
    if (ano.toInt() < 1900) return {};
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}
