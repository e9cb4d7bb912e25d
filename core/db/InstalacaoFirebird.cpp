// The installation facts read from BD_CONFIG.ini and the installed server's files.
#include "core/db/vdFirebird.h"

#include "core/db/MetodosBanco.h"
#include "core/util/Sistemas.h"
#include "core/util/Sessao.h"
#include "core/util/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The section of an edition's code; the running program's edition when no code is given.
QString secaoDoSistema(const QString& cdSistema) {
    // A blank code asks for the running edition; other text goes through toInt, so "12" asks for
    // edition 12 and text that is no number asks for 0. Either lookup may give a null pointer,
    // answered with an empty section.
    if (cdSistema.trimmed().isEmpty()) {
        ISistemaPtr s = TFabricaSistema::GetSistemaExecutavel();
        return s ? s->GetSecaoConexao() : QString();
    }
    ISistemaPtr s = TFabricaSistema::GetSistema(cdSistema.trimmed().toInt());
    return s ? s->GetSecaoConexao() : QString();
}

// An empty section or a missing key both come back as empty text, so callers need no check of
// their own before testing the value.
QString valorBDConfig(const QString& secao, const QString& chave) {
    if (secao.isEmpty()) return {};
    // The file as it is now: settings written after start-up count too.
    return TIniFile(CaminhoBDConfig()).ReadString(secao, chave).trimmed();
}

QString secaoAtual() { return secaoDoSistema(Sessao().cdSistema); }

}  // namespace

// Only "S" or "s", with or without blanks around it, turns the mode on; an edition that is not
// found or a key that is absent reads as false.
bool TvdFirebird::ModoPadraoSistema(const QString& cdSistema) {
    return valorBDConfig(secaoDoSistema(cdSistema), QStringLiteral("ModoPadrao")).toUpper() == QLatin1String("S");
}

bool TvdFirebird::ModoPadrao() { return ModoPadraoSistema(Sessao().cdSistema); }

QString TvdFirebird::GetHost() { return valorBDConfig(secaoAtual(), QStringLiteral("Host")).toUpper(); }

// The port is settled by GetPorta from the section's Porta value and the server's configuration
// path. The host may be empty, and the result then begins with the slash.
QString TvdFirebird::GetHostPorta() {
    return GetHost() + QLatin1Char('/') + GetPorta(valorBDConfig(secaoAtual(), QStringLiteral("Porta")), ArquivoFirebirdConf());
}

// The folder of the client library, ending in a slash: "/opt/firebird/lib/libfbclient.so" gives
// "/opt/firebird/lib/". The section's own Biblioteca wins over GetCaminhoFbClient.
QString TvdFirebird::GetCaminhoFirebird() {
    QString biblioteca = valorBDConfig(secaoAtual(), QStringLiteral("Biblioteca"));
    if (biblioteca.isEmpty()) biblioteca = GetCaminhoFbClient();
    const QFileInfo info(biblioteca);
    if (!info.isAbsolute()) return {};  // a bare library name: the system finds it, no folder known
    QString pasta = info.absolutePath();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta;
}

// The order is the priority: the first file that exists is taken. The path returned when none does
// may not open, so whoever reads it must cope with that.
QString TvdFirebird::ArquivoFirebirdConf() {
    for (const char* c : {"/etc/firebird/3.0/firebird.conf", "/etc/firebird/firebird.conf", "/opt/firebird/firebird.conf"})
        if (QFileInfo::exists(QString::fromLatin1(c))) return QString::fromLatin1(c);
    return QStringLiteral("/etc/firebird/3.0/firebird.conf");
}

QString TipoServidorDoFirebirdConf(const QString& textoConf) {
    QString modo;
    for (const QString& bruta : textoConf.split(QLatin1Char('\n'))) {
        QString linha = bruta.trimmed();
        if (linha.startsWith(QLatin1Char('#'))) continue;
        const int eq = linha.indexOf(QLatin1Char('='));
        // The whole key must match, in any case; a line without "=" is skipped.
        if (eq < 0 || linha.left(eq).trimmed().compare(QLatin1String("ServerMode"), Qt::CaseInsensitive) != 0) continue;
        linha = linha.mid(eq + 1);
        const int comentario = linha.indexOf(QLatin1Char('#'));
        if (comentario >= 0) linha = linha.left(comentario);
        // A later ServerMode line replaces an earlier one. "ServerMode = Classic # note" leaves
        // "Classic" here, and an empty value falls to the default below.
        modo = linha.trimmed();
    }
    // Super (ThreadedDedicated) is the default when the file does not say.
    if (modo.isEmpty() || modo.compare(QLatin1String("Super"), Qt::CaseInsensitive) == 0 ||
        modo.compare(QLatin1String("ThreadedDedicated"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SuperServer");
    return QStringLiteral("Classic/SuperClassic");
}

// A configuration file that cannot be opened is passed on as empty text and so reads as
// "SuperServer".
QString RetornaTipoServidorFirebird() {
    if (Sessao().tipoBanco != TvdDBType::vddbtypeFirebird) return {};
    QFile f(TvdFirebird::ArquivoFirebirdConf());
    return TipoServidorDoFirebirdConf(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
}
