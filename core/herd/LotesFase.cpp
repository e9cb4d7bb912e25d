/*
 * Builds the situation codes a phase's lots may have, as a list or quoted SQL text, and tests such
 * text for lot-keeping phases.
 */
#include "core/herd/LotesFase.h"

#include "core/sql/LiteralSQL.h"

QStringList SituacoesLotesFase(int fase, int limite) {
    QStringList codigos;
    if (fase < limite) {
        codigos << QString::number(fase);
    } else {
        // Phase 5 gives 5, 6, 7, 8 and then F; a phase above 8 skips the loop and leaves F alone.
        for (int f = fase; f <= 8; ++f) codigos << QString::number(f);
    }
    codigos << QStringLiteral("F");
    return codigos;
}

QString ListaSituacoesLotesFase(int fase, int limite) {
    QStringList quotados;
    for (const QString& c : SituacoesLotesFase(fase, limite)) quotados << TextoSQL(c);
    return quotados.join(QLatin1Char(','));
}

bool ListaSituacoesTemLotes(const QString& lista) {
    for (QChar c : {QLatin1Char('3'), QLatin1Char('4'), QLatin1Char('5'), QLatin1Char('6')})
        if (lista.contains(c)) return true;
    return false;
}
