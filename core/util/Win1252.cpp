#include "core/util/Win1252.h"


int ByteWin1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // The typographic characters the set places in 0x80..0x9F (five of its codes are unused).
    static const char16_t kAltos[32] = {u'€', 0, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0, u'Ž', 0,
                                        0,    u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0, u'ž', u'Ÿ'};
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] && kAltos[i] == c) return 0x80 + i;
    return -1;
}

QByteArray CodificaWin1252(const QString& texto) {
    QByteArray r(texto.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        // A pair of surrogates is one character, which the set never holds.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(texto[i].unicode(), texto[++i].unicode());
        const int b = ByteWin1252(c);
        r[n++] = b < 0 ? '?' : static_cast<char>(b);
    }
    r.truncate(n);
    return r;
}
