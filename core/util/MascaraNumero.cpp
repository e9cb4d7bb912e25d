/*
 * Formats a number by its mask in stages: secoes splits the mask, the sign of the value picks a
 * section, and partes separates the literal text from the digit markers. The markers are then only
 * counted, and those counts drive rounding, zero padding and grouping. The separators are written
 * directly as "." and ",", so changes to the regional format have no effect here.
 */
#include "core/util/MascaraNumero.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

bool ehMarcador(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// The sections split by ';' outside quotes.
QStringList secoes(const QString& mascara) {
    QStringList r;
    QString atual;
    QChar aspa;
    for (QChar c : mascara) {
        // Quotes are copied along with their text, because partes still needs them to tell literal
        // characters from markers.
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
        } else if (c == u';') {
            r << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    // Even an empty mask yields one section, so the caller can take the first without a check.
    r << atual;
    return r;
}

// One section taken apart: text before the number, text after it, and the markers that shape it.
struct TPartes {
    QString prefixo, sufixo, nucleo;
};

// Literal text before the first digit marker, the markers, literal text after the last one.
TPartes partes(const QString& secao) {
    TPartes p;
    QString* destino = &p.prefixo;
    QChar aspa;
    for (QChar c : secao) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            else
                *destino += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            aspa = c;
            continue;
        }
        if (ehMarcador(c)) {
            if (destino == &p.sufixo) {
                // markers after literal text: the text in between stays with the number
                p.nucleo += p.sufixo;
                // The suffix starts again, so in the end it holds just the text after the last
                // marker.
                p.sufixo.clear();
            }
            destino = &p.sufixo;
            p.nucleo += c;
            continue;
        }
        *destino += c;
    }
    return p;
}

}  // namespace

QString FormataMascara(double valor, const QString& mascara) {
    // Infinity and NaN have no digits to arrange and come back as Qt writes them.
    if (!std::isfinite(valor)) return QString::number(valor);
    const QStringList s = secoes(mascara);
    QString secao = s.first();
    bool semSinal = false;
    // The choice uses the value before rounding, so -0.001 takes the negative section. An empty
    // section, as in "0;;", falls back to the first, and the minus sign is then written.
    if (valor < 0 && s.size() > 1 && !s.at(1).isEmpty()) {
        secao = s.at(1);
        semSinal = true;
    } else if (valor == 0 && s.size() > 2 && !s.at(2).isEmpty()) {
        secao = s.at(2);
    }
    const TPartes p = partes(secao);
    // A section of pure text replaces the number: with "0;-0;'none'" a zero gives "none".
    if (p.nucleo.isEmpty()) return p.prefixo;

    QString inteiroMascara = p.nucleo, decimalMascara;
    const qsizetype ponto = p.nucleo.indexOf(u'.');
    if (ponto >= 0) {
        inteiroMascara = p.nucleo.left(ponto);
        decimalMascara = p.nucleo.mid(ponto + 1);
    }
    // For "#,##0.00" this gives grouping on, at least 1 integer digit, and both a minimum and a
    // maximum of 2 decimals.
    const bool agrupa = inteiroMascara.contains(u',');
    const int minInteiro = int(inteiroMascara.count(u'0'));
    const int minDecimal = int(decimalMascara.count(u'0'));
    const int maxDecimal = minDecimal + int(decimalMascara.count(u'#'));

    const QString texto = QString::number(std::fabs(valor), 'f', maxDecimal);
    QString inteiro = texto, decimal;
    const qsizetype sep = texto.indexOf(u'.');
    if (sep >= 0) {
        inteiro = texto.left(sep);
        decimal = texto.mid(sep + 1);
    }
    while (decimal.size() > minDecimal && decimal.endsWith(u'0')) decimal.chop(1);
    // Tested on the rounded digits: -0.004 with "0.00" has become "0.00" and counts as zero.
    const bool zero = !(inteiro.contains(QRegularExpression(QStringLiteral("[1-9]"))) ||
                        decimal.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    // Without a '0' in the integer part, a lone zero is dropped: 0.5 with "#.##" gives ",5".
    if (inteiro == QLatin1String("0") && minInteiro == 0) inteiro.clear();
    while (inteiro.size() < minInteiro) inteiro.prepend(u'0');
    // Grouping comes after padding so the added zeros are grouped too: 7 with "0,000" gives
    // "0.007".
    if (agrupa) {
        QString agrupado;
        for (qsizetype i = 0; i < inteiro.size(); ++i) {
            if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += u'.';
            agrupado += inteiro.at(i);
        }
        inteiro = agrupado;
    }
    QString r;
    // a value that rounds to zero is written without a sign
    if (valor < 0 && !semSinal && !zero) r += u'-';
    // The sign is already in r, so it stands before the prefix: -5 with "R$ 0.00" gives "-R$
    // 5,00".
    r += p.prefixo + inteiro;
    if (!decimal.isEmpty()) r += u',' + decimal;
    return r + p.sufixo;
}
