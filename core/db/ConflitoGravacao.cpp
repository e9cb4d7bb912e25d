#include "core/db/ConflitoGravacao.h"

#include <QStringList>

QString MensagemConflitoGravacao() {
    return QStringLiteral("Outro usuário está gravando estes dados neste momento. Nada foi gravado: tente gravar novamente.");
}

bool EhConflitoGravacao(const QString& textoBanco) {
    static const QStringList conflitos = {QStringLiteral("deadlock"), QStringLiteral("lock conflict"),
                                          QStringLiteral("update conflicts with concurrent update"),
                                          QStringLiteral("concurrent transaction number")};
    for (const QString& c : conflitos)
        if (textoBanco.contains(c, Qt::CaseInsensitive)) return true;
    // Only the constraints that guard a row read and then inserted (UNQ_*): another user has just
    // created it. Any other duplicate is the user's own and keeps the engine's message.
    return textoBanco.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint"), Qt::CaseInsensitive) &&
           textoBanco.contains(QLatin1String("\"UNQ_"), Qt::CaseInsensitive);
}
