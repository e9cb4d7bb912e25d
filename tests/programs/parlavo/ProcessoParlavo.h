#pragma once
// Parlavo started for real from the build's program folder, on the test's data folder, offscreen.
#include "tests/programs/ProcessoPrograma.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

inline QString ExecutavelParlavo() { return ExecutavelPrograma(QStringLiteral("parlavo")); }

class TProcessoParlavo : public TProcessoPrograma {
public:
    explicit TProcessoParlavo(const QString& pastaDados) : TProcessoPrograma(ExecutavelParlavo(), pastaDados) {}
};

// The files a server folder holds under a remote name ("hhnnss_" + the name, as Parlavo uploads).
inline QStringList ArquivosRecebidos(const QString& pasta, const QString& nomeRemoto) {
    const QRegularExpression re(QStringLiteral("^\\d{6}_") + QRegularExpression::escape(nomeRemoto) + QLatin1Char('$'));
    QStringList r;
    for (const QString& n : QDir(pasta).entryList(QDir::Files))
        if (re.match(n).hasMatch()) r << n;
    return r;
}
