/*
 * Text routines that return a new text and keep no state between calls. Accent folding runs in two
 * stages: baseDe swaps letters one for one, then dobraEspeciais handles the signs and may drop a
 * character. The three public folding routines differ in the stages they run, in the degree sign
 * and in trimming, so a key made by one may not match a key made by another.
 */
#include "core/util/Texto.h"

#include <QStringList>

QString TrimStr(const QString& texto) {
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto[ini] == QChar(' ')) ++ini;
    while (fim > ini && texto[fim - 1] == QChar(' ')) --fim;
    return texto.mid(ini, fim - ini);
}

QString CompletaEspacos(const QString& texto, int tamanho) {
    QString r = TrimStr(texto);
    // The length is measured after the trim: " ab " with 4 gives "ab" and two spaces.
    if (r.size() < tamanho) r += QString(tamanho - r.size(), QChar(' '));
    return r;
}

int ContaStr(const QString& texto, QChar c) { return static_cast<int>(texto.count(c)); }

QString ReplaceAllStr(const QString& texto, QChar c, const QString& novo) {
    QString r;
    r.reserve(texto.size());
    for (QChar x : texto) {
        if (x == c) r += novo;
        else r += x;
    }
    return r;
}

QString ReplaceStr(const QString& texto, const QString& antigo, const QString& novo) {
    // An empty search text would be found at position 0 and turn the replacement into an
    // insertion.
    if (antigo.isEmpty()) return texto;
    const qsizetype pos = texto.indexOf(antigo);
    if (pos < 0) return texto;
    QString r = texto;
    r.replace(pos, antigo.size(), novo);
    return r;
}

QString PieceStr(const QString& texto, QChar separador, int n) {
    if (n < 1) return {};
    const QStringList partes = texto.split(separador);
    // An empty piece and a missing one look the same: in "a;;c" both piece 2 and piece 4 come back
    // empty.
    return n <= partes.size() ? partes[n - 1] : QString();
}

QString DeleteStr(const QString& texto, QChar c) {
    QString r = texto;
    r.remove(c);
    return r;
}

QString StrZero(qint64 numero, int largura) {
    // The precision pads the digits alone and the sign goes in front of them: -5 with width 3
    // gives "-005".
    return QString::asprintf("%.*lld", largura < 0 ? 0 : largura, static_cast<long long>(numero));
}

namespace {
// `de` is a zero-terminated list of letters that all fold to `para`; baseDe relies on the
// terminator to stop.
struct Dobra {
    const char16_t* de;
    char para;
};
// Grave, acute, circumflex (and tilde for A and O): no diaeresis on purpose.
const Dobra kAcentos[] = {
    {u"ÀÁÂÃ", 'A'}, {u"Ç", 'C'}, {u"ÈÉÊ", 'E'}, {u"ÌÍÎ", 'I'}, {u"ÒÓÔÕ", 'O'}, {u"ÙÚÛ", 'U'},
    {u"àáâã", 'a'}, {u"ç", 'c'}, {u"èéê", 'e'}, {u"ìíî", 'i'}, {u"òóôõ", 'o'}, {u"ùúû", 'u'},
};

QChar baseDe(QChar c) {
    for (const Dobra& d : kAcentos)
        for (const char16_t* p = d.de; *p; ++p)
            if (c.unicode() == *p) return QChar(d.para);
    return c;
}

// The special characters left after the accents are folded; the rest of the table are base letters by then.
QString dobraEspeciais(const QString& texto, bool grau) {
    // With `grau` set, "1ª & 2°" becomes "1a  2o"; without it the degree sign stays. Dropping "&"
    // leaves the spaces on both sides of it.
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'ª': r += 'a'; break;
        case u'º': r += 'o'; break;
        case u'ü': r += 'u'; break;
        case u'²': r += '2'; break;
        case u'&': break;
        case u'°':
            if (grau) r += 'o';
            else r += c;
            break;
        default: r += c;
        }
    }
    return r;
}
}  // namespace

QString ChangeCharEsp(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) c = baseDe(c);
    return r;
}

QString RetiraCaracteresEspeciais(const QString& texto) {
    // Folding comes before the trim because a dropped "&" can leave a blank at an end: "A &"
    // becomes "A " and only then "A".
    const QString r = dobraEspeciais(ChangeCharEsp(texto), false);
    // Blanks and control characters go from both ends.
    qsizetype ini = 0, fim = r.size();
    while (ini < fim && r[ini].unicode() <= 32) ++ini;
    while (fim > ini && r[fim - 1].unicode() <= 32) --fim;
    return r.mid(ini, fim - ini);
}

QString RemoveAcentos(const QString& texto) { return dobraEspeciais(ChangeCharEsp(texto), true); }

QString SomenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QChar('0') && c <= QChar('9')) r += c;
    return r;
}

QString QuebraTexto(const QString& texto, int largura) {
    if (largura <= 0 || texto.size() <= largura) return texto;
    QStringList partes;
    // The cut counts QString units and ignores word limits; the last piece may be shorter and no
    // CR follows it. "ABCDEFG" with 3 gives "ABC", "DEF" and "G".
    for (qsizetype i = 0; i < texto.size(); i += largura) partes << texto.mid(i, largura);
    return partes.join(QChar('\r'));
}
