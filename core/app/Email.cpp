/*
 * Composes one MIME message and sends it in a single blocking libcurl transfer. EnviaEmail checks
 * the input, sets up connection, login, headers, body and attachment on one handle, and only then
 * contacts the server. EnviaEmailSuporte is the same send with the account that ContaSuporte
 * gathers from Sistema.ini, whose clear password entry CifraSenhaSuporte replaces with a ciphered
 * one. The static time-outs and certificate path are read at each send, so a change applies from
 * the next one.
 */
#include "core/app/Email.h"

#include "core/text/Cifra.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>

int TvdEmail::TempoConexaoSeg = 15;
int TvdEmail::TempoTotalSeg = 120;
QString TvdEmail::ArquivoCA;

// For example "Ana <a@x>; b@y,, " gives a@x and b@y: the text splits into four parts, the first
// loses its name and the two blank ones are dropped.
QStringList ListaEnderecosEmail(const QString& texto) {
    QStringList r;
    for (QString parte : texto.split(QRegularExpression(QStringLiteral("[;,]")))) {
        parte = parte.trimmed();
        // "Name <a@b>" keeps the address only.
        const int a = parte.indexOf(QLatin1Char('<'));
        const int b = parte.lastIndexOf(QLatin1Char('>'));
        if (a >= 0 && b > a) parte = parte.mid(a + 1, b - a - 1).trimmed();
        if (!parte.isEmpty()) r << parte;
    }
    return r;
}

namespace {
// Header texts with accents go as RFC 2047 words.
QByteArray cabecalho(const QString& texto) {
    bool ascii = true;
    // Control characters count as non-ASCII too, so a line break in a subject is encoded and
    // cannot start another header line. "Olá" becomes =?UTF-8?B?T2zDoQ==?=.
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// Frees whatever was created on every return path of EnviaEmail; members not reached yet are still
// null. The easy handle goes last because the lists and the MIME tree were attached to it.
struct TCurlLimpeza {
    CURL* curl = nullptr;
    curl_slist* destinos = nullptr;
    curl_slist* cabecalhos = nullptr;
    curl_mime* mime = nullptr;
    ~TCurlLimpeza() {
        if (mime) curl_mime_free(mime);
        if (cabecalhos) curl_slist_free_all(cabecalhos);
        if (destinos) curl_slist_free_all(destinos);
        if (curl) curl_easy_cleanup(curl);
    }
};
}  // namespace

bool TvdEmail::EnviaEmail(const QString& destinatarios, const QString& assunto, const QString& anexo,
                          const TContaSmtp& conta, const QStringList& corpo, QString* erro) {
    // Stores the reason and yields false in one expression, so each failure below is a single
    // return.
    const auto falha = [erro](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    const QStringList enderecos = ListaEnderecosEmail(destinatarios);
    if (enderecos.isEmpty()) return falha(QStringLiteral("Nenhum destinatário de e-mail foi informado."));
    if (conta.host.trimmed().isEmpty()) return falha(QStringLiteral("O servidor de e-mail não foi informado."));
    TCurlLimpeza l;
    l.curl = curl_easy_init();
    if (!l.curl) return falha(QStringLiteral("Não foi possível preparar o envio do e-mail."));
    // 465 is the TLS-from-the-start port; elsewhere STARTTLS is demanded before any credential.
    const bool smtps = conta.porta == 465;
    const QByteArray url = (smtps ? "smtps://" : "smtp://") + conta.host.trimmed().toUtf8() + ":" +
                           QByteArray::number(conta.porta);
    const QByteArray usuario = conta.remetente.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    const QByteArray de = "<" + conta.remetente.toUtf8() + ">";
    curl_easy_setopt(l.curl, CURLOPT_URL, url.constData());
    // With a password the transfer fails if encryption cannot be had; without one there is no
    // login to protect, so encryption is tried but not demanded. The cast matters here and below:
    // curl_easy_setopt is variadic and reads a long.
    curl_easy_setopt(l.curl, CURLOPT_USE_SSL, long(senha.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    if (!senha.isEmpty()) {
        curl_easy_setopt(l.curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(l.curl, CURLOPT_PASSWORD, senha.constData());
        curl_easy_setopt(l.curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(l.curl, CURLOPT_MAIL_FROM, de.constData());
    QList<QByteArray> guardados;
    for (const QString& e : enderecos) {
        guardados << "<" + e.toUtf8() + ">";
        l.destinos = curl_slist_append(l.destinos, guardados.back().constData());
    }
    // libcurl keeps only the pointer to this list, as with the header list below, so both must
    // live until the transfer ends; l owns them. This list decides who gets the message, the To
    // header is only what readers see.
    curl_easy_setopt(l.curl, CURLOPT_MAIL_RCPT, l.destinos);
    curl_easy_setopt(l.curl, CURLOPT_CONNECTTIMEOUT, long(TempoConexaoSeg));
    curl_easy_setopt(l.curl, CURLOPT_TIMEOUT, long(TempoTotalSeg));
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(l.curl, CURLOPT_NOSIGNAL, 1L);
    const QByteArray ca = QFile::encodeName(ArquivoCA);
    if (!ca.isEmpty()) curl_easy_setopt(l.curl, CURLOPT_CAINFO, ca.constData());

    const QByteArray hDe = "From: " + de;
    const QByteArray hPara = "To: " + enderecos.join(QStringLiteral(", ")).toUtf8();
    const QByteArray hAssunto = "Subject: " + cabecalho(assunto);
    const QByteArray hData = "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    const QByteArray hId = "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@mirel>";
    for (const QByteArray* h : {&hDe, &hPara, &hAssunto, &hData, &hId})
        l.cabecalhos = curl_slist_append(l.cabecalhos, h->constData());
    curl_easy_setopt(l.curl, CURLOPT_HTTPHEADER, l.cabecalhos);

    l.mime = curl_mime_init(l.curl);
    const QByteArray texto = corpo.join(QStringLiteral("\r\n")).toUtf8();
    curl_mimepart* parte = curl_mime_addpart(l.mime);
    curl_mime_data(parte, texto.constData(), size_t(texto.size()));
    curl_mime_type(parte, "text/plain; charset=UTF-8");
    // Quoted-printable turns accents into ASCII and breaks long lines, so the body also passes
    // servers limited to short 7-bit lines.
    curl_mime_encoder(parte, "quoted-printable");
    const QFileInfo arquivo(anexo);
    const QByteArray caminho = arquivo.absoluteFilePath().toUtf8();
    const QByteArray nome = arquivo.fileName().toUtf8();
    // A missing file does not stop the send: the message goes without it and the result can still
    // be true. A caller that depends on the attachment has to check it first.
    if (!anexo.isEmpty() && arquivo.isFile()) {
        curl_mimepart* p = curl_mime_addpart(l.mime);
        // The content is read during curl_easy_perform, not here, so the file must stay in place
        // until EnviaEmail returns.
        curl_mime_filedata(p, caminho.constData());
        curl_mime_filename(p, nome.constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(l.curl, CURLOPT_MIMEPOST, l.mime);

    const CURLcode r = curl_easy_perform(l.curl);
    if (r != CURLE_OK) {
        // The server and the error only: the account's password never reaches the log.
        GravaLogSQL(QStringLiteral("E-mail não enviado (%1): %2").arg(conta.host, QString::fromUtf8(curl_easy_strerror(r))));
        // Both codes mean that no encrypted connection came about, so they share one message. A
        // refused login has its own, and other errors carry libcurl's text.
        if (r == CURLE_USE_SSL_FAILED || r == CURLE_SSL_CONNECT_ERROR) return falha(kMsgEmailSemTls);
        if (r == CURLE_LOGIN_DENIED) return falha(QStringLiteral("O servidor de e-mail recusou o usuário ou a senha."));
        return falha(QStringLiteral("O e-mail não foi enviado: %1").arg(QString::fromUtf8(curl_easy_strerror(r))));
    }
    // Clears a reason left from an earlier attempt when the caller reuses the same string.
    if (erro) erro->clear();
    return true;
}

TContaSmtp TvdEmail::ContaSuporte() {
    TContaSmtp c;
    const QString secao = QStringLiteral("EmailSuporte");
    c.host = LeIniSistema(secao, QStringLiteral("Servidor"), QStringLiteral("mail.vandorel.com.br"));
    c.porta = LeIniSistema(secao, QStringLiteral("Porta"), QStringLiteral("25")).toInt();
    // toInt gives 0 for a text that is not a number, so "abc", "0" and "-1" all end up as port 25.
    if (c.porta <= 0) c.porta = 25;
    c.remetente = LeIniSistema(secao, QStringLiteral("Conta"), QStringLiteral("suporte@vandorel.com.br"));
    const QString cifrada = LeIniSistema(secao, QStringLiteral("SenhaCifrada"));
    // The ciphered entry wins whenever it is present; the clear one is read only without it.
    if (!cifrada.isEmpty())
        c.senha = Descriptografa(cifrada);
    else
        c.senha = LeIniSistema(secao, QStringLiteral("Senha"), QStringLiteral("vortelin7395"));
    return c;
}

// The clear entry is deleted only after the ciphered one was written, so a failed write does not
// lose the password. With no clear entry it returns at once, which makes repeated runs harmless.
bool TvdEmail::CifraSenhaSuporte() {
    const QString secao = QStringLiteral("EmailSuporte");
    const QString clara = LeIniSistema(secao, QStringLiteral("Senha"));
    if (clara.isEmpty()) return false;
    const QString cifrada = Criptografa(clara);
    if (cifrada.isEmpty() || !GravaIniSistema(secao, QStringLiteral("SenhaCifrada"), cifrada)) return false;
    return IniSistema().DeleteKey(secao, QStringLiteral("Senha"));
}

// No erro is passed, so the caller learns only success or failure; the reason for a failed
// transfer is in the log.
bool TvdEmail::EnviaEmailSuporte(const QString& destinatario, const QString& assunto, const QString& anexo,
                                 const QStringList& corpo) {
    return EnviaEmail(destinatario, assunto, anexo, ContaSuporte(), corpo);
}
