/*
 * Sends texts through one replaceable hook, kept in a function-local static that exists from its
 * first use.
 */
#include "core/text/Traduz.h"

namespace {
TGanchoTraducao& gancho() {
    static TGanchoTraducao g;
    return g;
}
}  // namespace

void DefineGanchoTraducao(TGanchoTraducao g) { gancho() = std::move(g); }

QString Traduz(const QString& texto, const QString& chave) {
    if (!gancho()) return texto;
    // Starts as the text, so a hook that leaves it untouched gives the original back.
    QString resultado = texto;
    gancho()(texto, chave, resultado);
    return resultado.isEmpty() ? texto : resultado;
}

QString SemAtalho(QString texto) {
    const int e = texto.indexOf(QLatin1Char('&'));
    if (e >= 0) texto.remove(e, 1);
    return texto;
}

QString TraduzSemAtalho(const QString& texto) { return SemAtalho(Traduz(texto)); }
