/*
 * Runs a text through the application's translation hook; the result starts as the original, which
 * also stands in for an emptied one.
 */
#include "core/util/Traducao.h"

#include "core/app/vdAplicacao.h"

QString TraduzTextoHelper(const QString& texto, const QString& chave) {
    if (!vdAplicacao.OnTraduzTexto) return texto;
    QString resultado = texto;
    vdAplicacao.OnTraduzTexto(texto, chave, resultado);
    return resultado.isEmpty() ? texto : resultado;
}
