/*
 * Hands text and key to a hook that fills in the result.
 */
#include "ui/util/TraduzUI.h"

#include "core/app/vdAplicacao.h"

QString TraduzTextoUI(const QString& texto, const QString& chave) {
    if (!vdAplicacao.OnTraduzTexto) return texto;
    QString resultado;
    vdAplicacao.OnTraduzTexto(texto, chave, resultado);
    // Empty counts as untranslated, so the hook cannot blank a text.
    return resultado.isEmpty() ? texto : resultado;
}
