/*
 * Builds the subject and body of a report mail and sends them, answering true only when the sender
 * does. The connection test and the sender can each be passed in; an empty function selects the
 * platform test or the support account.
 */
#include "core/app/RelatorioPorEmail.h"

#include "core/app/Email.h"
#include "core/util/Plataforma.h"

QStringList CorpoEmailRelatorio(const QStringList& linhas, bool comGranja, bool comSerie, const TDadosEmailRelatorio& d) {
    // The body begins with a blank line and each block ends with one: serial 123 without farm and
    // the single line "a" give "", "Numero de serie: 123", "", "a", "".
    QStringList corpo{QString()};
    if (comSerie) corpo << QStringLiteral("Numero de serie: ") + d.serie << QString();
    if (comGranja)
        corpo << QStringLiteral("Granja  : ") + d.granja << QStringLiteral("Sistema : ") + d.sistema
              << QStringLiteral("Usuário : ") + d.usuario << QString();
    corpo << linhas << QString();
    return corpo;
}

QString AssuntoEmailRelatorio(const QString& assunto, bool comSerie, const QString& serie) {
    return comSerie ? QStringLiteral("Numero de serie: ") + serie + QStringLiteral(" - ") + assunto : assunto;
}

bool EnviaEmailRelatorio(const QString& destinatario, const QString& assunto, const QStringList& linhas, bool comGranja,
                         bool comSerie, const TDadosEmailRelatorio& dados, const std::function<bool()>& conectado,
                         const TEnviaEmailSuporte& envia) {
    // The try also covers the passed-in functions, so an exception from them becomes false.
    try {
        if (!(conectado ? conectado() : Plataforma::ConectadoInternet())) return false;
        const QString titulo = AssuntoEmailRelatorio(assunto, comSerie, dados.serie);
        const QStringList corpo = CorpoEmailRelatorio(linhas, comGranja, comSerie, dados);
        if (envia) return envia(destinatario, titulo, corpo);
        return TvdEmail::EnviaEmailSuporte(destinatario, titulo, QString(), corpo);
    } catch (...) {
        return false;  // a report mail never stops the work that sent it
    }
}
