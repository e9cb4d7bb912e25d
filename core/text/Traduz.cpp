#include "core/text/Traduz.h"

#include "core/app/vdAplicacao.h"

QString Traduz(const QString& texto, const QString& chave) {
    QString resultado = texto;
    if (vdAplicacao.OnTraduzTexto) vdAplicacao.OnTraduzTexto(texto, chave, resultado);
    return resultado;
}
