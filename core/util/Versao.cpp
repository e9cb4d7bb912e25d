#include "core/util/Versao.h"

#include "core/util/Plataforma.h"

#include <QStringList>

QString RetornaParteVersao(int n, const QString& versao) {
    const QStringList partes = versao.split(QChar('.'));
    if (n < 1 || n > partes.size()) return QStringLiteral("00");
    bool ok = false;
    const int valor = partes[n - 1].trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("00");
    // The sign stays outside the padding: -5 gives "-05".
    if (valor < 0) return QStringLiteral("-") + QString::number(-valor).rightJustified(2, QChar('0'));
    return QString::number(valor).rightJustified(2, QChar('0'));
}

qint64 RetornaNumeroVersao(const QString& versao) {
    QString texto;
    for (int i = 1; i <= 4; ++i) texto += RetornaParteVersao(i, versao);
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    // A minus after the first part makes the joined text unreadable as a number: "7.-1.0.0" gives
    // "07-010000" and so 0.
    return ok ? numero : 0;
}

QString RetornaVersaoArquivo(const QString& arquivo) { return Plataforma::GetVersaoArquivo(arquivo); }
