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
    // Any failure gives false, without a message (the callers decide what to say).
    static bool EnviaEmail(const QString& destinatarios, const QString& assunto, const QString& anexo,
                           const TContaSmtp& conta, const QStringList& corpo);
    // The maker's support account, read from Sistema.ini [EmailSuporte] (the password's
    // default is the built-in one; it is never written to a log).
    static TContaSmtp ContaSuporte();
    static bool EnviaEmailSuporte(const QString& destinatario, const QString& assunto, const QString& anexo,
                                  const QStringList& corpo);
    // Seconds for connecting and for the whole conversation.
    static int TempoConexaoSeg;
    static int TempoTotalSeg;
};

// The address list of a recipient text ("a@x; b@y, c@z"), blanks and empty parts dropped.
QStringList ListaEnderecosEmail(const QString& texto);
