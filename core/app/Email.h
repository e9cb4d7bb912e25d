#pragma once
// The small SMTP sender that mails maintenance, conversion and customer reports to the
// maker (libcurl, with time-outs). Synchronous; true when the server took the message.
#include <QString>
#include <QStringList>

struct TContaSmtp {
    QString host;
    QString senha;
    int porta = 25;
    QString remetente;  // also the user name
};

class TvdEmail {
public:
    // Recipients separated by ";" or ","; the attachment goes along when the file exists.
    // Credentials travel only over TLS: port 465 speaks TLS from the start, any other port
    // must accept STARTTLS, or the send fails before the password leaves. Any failure gives
    // false; the reason, in Portuguese, in *erro when given (the callers decide what to say).
    static bool EnviaEmail(const QString& destinatarios, const QString& assunto, const QString& anexo,
                           const TContaSmtp& conta, const QStringList& corpo, QString* erro = nullptr);
    // The maker's support account, read from Sistema.ini [EmailSuporte] (the password is kept
    // there ciphered under SenhaCifrada; its default is the built-in one; it never reaches a log).
    static TContaSmtp ContaSuporte();
    // A clear [EmailSuporte] Senha left in Sistema.ini is ciphered into SenhaCifrada and removed;
    // run at start. True when something was changed.
    static bool CifraSenhaSuporte();
    static bool EnviaEmailSuporte(const QString& destinatario, const QString& assunto, const QString& anexo,
                                  const QStringList& corpo);
    // Seconds for connecting and for the whole conversation.
    static int TempoConexaoSeg;
    static int TempoTotalSeg;
    // A certificate file to trust in place of the system's store (empty: the system's).
    static QString ArquivoCA;
};

inline const QString kMsgEmailSemTls = QStringLiteral(
    "O servidor de e-mail não ofereceu conexão segura (TLS). A senha não foi enviada e a mensagem não foi entregue.");

// The address list of a recipient text ("a@x; b@y, c@z"), blanks and empty parts dropped.
QStringList ListaEnderecosEmail(const QString& texto);
