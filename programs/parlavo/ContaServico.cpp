/*
 * Reads and stores service accounts in the system settings. LeServidorServico picks the server
 * text, which the caller passes to LeContaServico to be split into host and port and joined with
 * the user, password and certificate of the service's section.
 */
#include "programs/parlavo/ContaServico.h"

#include "core/text/Cifra.h"
#include "core/text/LogFile.h"
#include "core/util/SistemaIni.h"

#include <QRegularExpression>

TContaServico LeContaServico(const QString& servidor, const QString& secao, quint16 portaPadrao,
                             const QString& usuarioPadrao, const QString& senhaPadrao) {
    TContaServico c;
    static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d+)$"));
    const QString s = servidor.trimmed();
    // "host:61614" is split in two; a text with a second colon, such as an IPv6 address, stays
    // whole as the host and takes the default port.
    const auto m = comPorta.match(s);
    c.host = m.hasMatch() ? m.captured(1) : s;
    c.porta = m.hasMatch() ? quint16(m.captured(2).toUInt()) : portaPadrao;
    c.usuario = LeIniSistema(secao, QStringLiteral("Usuario"), usuarioPadrao).trimmed();
    const QString cifrada = LeIniSistema(secao, QStringLiteral("SenhaCifrada")).trimmed();
    c.senha = cifrada.isEmpty() ? senhaPadrao : Descriptografa(cifrada);
    RegistraSegredo(c.senha);
    c.certificadoCA = LeIniSistema(secao, QStringLiteral("CertificadoCA")).trimmed();
    return c;
}

QString LeServidorServico(const QString& chave) {
    const bool teste = LeIniSistema(ChaveSistemaIni::AmbienteVandorel) == QLatin1String("S");
    return LeIniSistema(QStringLiteral("Servidores"), teste ? chave + QStringLiteral("TesteInterno") : chave).trimmed();
}

int LeInteiroServico(const QString& secao, const QString& chave, int padrao) {
    bool ok = false;
    const int v = LeIniSistema(secao, chave).trimmed().toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

bool GravaSenhaServico(const QString& secao, const QString& senha) {
    const QString cifrada = Criptografa(senha);
    // When ciphering gives nothing, nothing is written and the stored password stays.
    return !cifrada.isEmpty() && GravaIniSistema(secao, QStringLiteral("SenhaCifrada"), cifrada);
}
