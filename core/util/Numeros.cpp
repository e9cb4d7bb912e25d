/*
 * Converts between text and doubles with the separators of the shared regional format, read anew
 * on each call. Arredonda sends a value through both directions, so it depends on FormataFloat
 * writing text that ConverteFloat reads back as the same number.
 */
#include "core/util/Numeros.h"

#include "core/util/Excecoes.h"
#include "core/util/FormatoRegional.h"
#include "core/util/Texto.h"

#include <QRegularExpression>
#include <cmath>

bool EhInteiro(const QString& texto) {
    bool ok = false;
    // The whole text must be a number within int range: "12,5" and an empty text give false.
    texto.trimmed().toInt(&ok);
    return ok;
}

double ConverteFloat(const QString& texto) {
    const QChar decimal = FormatoRegional().separadorDecimal;
    QString numero;
    const qsizetype pos = texto.lastIndexOf(decimal);
    // Without a decimal separator the dots are dropped as grouping: "1.234" gives 1234.
    if (pos < 0) {
        numero = SomenteNumeros(texto);
    } else {
        QString inteiro = SomenteNumeros(texto.left(pos).trimmed());
        QString fracao = SomenteNumeros(texto.mid(pos + 1).trimmed());
        // An empty side counts as zero, so ",5" gives 0.5 and "7," gives 7.
        if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
        if (fracao.isEmpty()) fracao = QStringLiteral("0");
        numero = inteiro + '.' + fracao;
    }
    if (numero.isEmpty())
        throw EvdErro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
    const double valor = numero.toDouble();
    // The sign is kept: a minus before the first digit makes the number negative.
    const qsizetype primeiroDigito = texto.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
    // "R$ -7" is negative, while the minus in "7-" comes after the digit and is ignored.
    const bool negativo = primeiroDigito > 0 && texto.left(primeiroDigito).contains(QChar('-'));
    // The test for zero avoids a negative zero from "-0".
    return negativo && valor != 0 ? -valor : valor;
}

QString FormataFloat(int decimais, double valor) {
    if (decimais < 0) decimais = 0;
    const TFormatoRegional& f = FormatoRegional();
    QString texto = QString::number(std::fabs(valor), 'f', decimais);
    QString inteiro = texto, fracao;
    const qsizetype ponto = texto.indexOf('.');
    if (ponto >= 0) {
        inteiro = texto.left(ponto);
        fracao = texto.mid(ponto + 1);
    }
    QString agrupado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // A separator goes where a multiple of three digits remains: 1234567 gets one before the 2
        // and one before the 5.
        if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += f.separadorMilhar;
        agrupado += inteiro[i];
    }
    QString r = agrupado;
    if (!fracao.isEmpty()) r += f.separadorDecimal + fracao;
    // No "-0,00": a value that rounds to zero has no sign.
    if (valor < 0 && SomenteNumeros(r).contains(QRegularExpression(QStringLiteral("[1-9]")))) r.prepend('-');
    return r;
}

// With the default format, 1234.567 at 2 decimals becomes "1.234,57" and then 1234.57. Infinity
// and NaN hold no digits as text, so they end in EvdErro.
double Arredonda(int decimais, double valor) { return ConverteFloat(FormataFloat(decimais, valor)); }
