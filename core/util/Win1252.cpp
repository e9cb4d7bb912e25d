/*
 * Converts between text and Windows-1252 bytes. Outside 0x80..0x9F the character code equals the
 * byte, so only those 32 codes go through kAltos, indexed by the byte minus 0x80. Both directions
 * use the same table, where 0 marks an unused code.
 */
#include "core/util/Win1252.h"


namespace {
// The typographic characters the set places in 0x80..0x9F (five of its codes are unused).
constexpr char16_t kAltos[32] = {u'€', 0, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0, u'Ž', 0,
                                 0,    u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0, u'ž', u'Ÿ'};
}  // namespace

int ByteWin1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // "€" sits at index 0 and gives 0x80, "Ÿ" at 31 gives 0x9F. The control characters U+0080 to
    // U+009F are not in the table and give -1.
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] && kAltos[i] == c) return 0x80 + i;
    return -1;
}

QByteArray CodificaWin1252(const QString& texto) {
    // One byte per QString unit is the upper limit; a surrogate pair yields a single "?", so the
    // unused tail is cut at the end.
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

QString DecodificaWin1252(const QByteArray& bytes) {
    QString r(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the range tests.
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t alto = b >= 0x80 && b < 0xA0 ? kAltos[b - 0x80] : 0;
        r[i] = QChar(b >= 0x80 && b < 0xA0 ? (alto ? alto : u'\uFFFD') : static_cast<char16_t>(b));
    }
    return r;
}
