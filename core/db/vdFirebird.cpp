/*
 * Answers questions about the local Firebird setup from fixed library paths, the text of
 * firebird.conf and the open server, with a fallback when a source gives nothing.
 */
#include "core/db/vdFirebird.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/util/Sessao.h"
#include "core/db/vdConnection.h"

// When none of the known paths exists, the bare name leaves the search to the system's loader.
QString TvdFirebird::GetCaminhoFbClient() {
    for (const char* c : {"/usr/lib/x86_64-linux-gnu/libfbclient.so.2", "/usr/lib/aarch64-linux-gnu/libfbclient.so.2",
                          "/usr/lib/libfbclient.so.2"})
        if (QFileInfo::exists(QString::fromLatin1(c))) return QString::fromLatin1(c);
    return QStringLiteral("libfbclient.so.2");
}

// The first non-empty setting wins: "RemoteServicePort = 3051 # x" gives "3051". The key must
// match in case, and a setting with no value lets the search go on.
QString TvdFirebird::PortaDoFirebirdConf(const QString& textoConf) {
    for (const QString& bruta : textoConf.split('\n')) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith('#')) continue;
        const int eq = linha.indexOf('=');
        if (eq < 0) continue;
        if (linha.left(eq).trimmed() != QLatin1String("RemoteServicePort")) continue;
        QString valor = linha.mid(eq + 1);
        const int comentario = valor.indexOf('#');
        if (comentario >= 0) valor = valor.left(comentario);
        valor = valor.trimmed();
        if (!valor.isEmpty()) return valor;
    }
    return {};
}

QString TvdFirebird::GetPorta(const QString& portaConfigurada, const QString& arquivoFirebirdConf) {
    // Upper-casing matters only for a service name given in place of a number.
    if (!portaConfigurada.trimmed().isEmpty()) return portaConfigurada.trimmed().toUpper();
    const QString arquivo =
        arquivoFirebirdConf.isEmpty() ? QStringLiteral("/etc/firebird/3.0/firebird.conf") : arquivoFirebirdConf;
    QFile f(arquivo);
    // A file that cannot be read is treated like one without the setting.
    if (f.open(QIODevice::ReadOnly)) {
        const QString porta = PortaDoFirebirdConf(QString::fromUtf8(f.readAll()));
        if (!porta.isEmpty()) return porta;
    }
    return QStringLiteral("3050");
}

QString TvdFirebird::GetVersaoServidor(TvdConnection& conexao) {
    if (Sessao().tipoBanco != TvdDBType::vddbtypeFirebird) return {};
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
        return q.next() ? q.value(0).toString() : QString();
    } catch (...) {
        // The version is only information, so a refused query does not reach the caller.
        return {};
    }
}
