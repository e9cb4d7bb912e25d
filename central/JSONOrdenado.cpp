/*
 * Collects the members of a JSON object as finished UTF-8 text: each Adiciona serialises its key
 * and value at once, and Texto only joins the pairs with colons and commas.
 */
#include "central/JSONOrdenado.h"

TJSONOrdenado& TJSONOrdenado::Adiciona(const QString& chave, const QString& valor) {
    // Keys are not compared, so adding one twice writes it twice.
    m_membros.append({Cadeia(chave), Cadeia(valor)});
    return *this;
}

TJSONOrdenado& TJSONOrdenado::Adiciona(const QString& chave, bool valor) {
    m_membros.append({Cadeia(chave), valor ? QByteArray("true") : QByteArray("false")});
    return *this;
}

TJSONOrdenado& TJSONOrdenado::Adiciona(const QString& chave, qint64 valor) {
    m_membros.append({Cadeia(chave), QByteArray::number(valor)});
    return *this;
}

TJSONOrdenado& TJSONOrdenado::Adiciona(const QString& chave, const QList<TJSONOrdenado>& lista) {
    QByteArray v = "[";
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (i) v += ',';
        // Each object is written out now; changing it after this call does not alter the member.
        // An empty list gives "[]".
        v += lista[i].Texto();
    }
    v += ']';
    m_membros.append({Cadeia(chave), v});
    return *this;
}

QByteArray TJSONOrdenado::Texto() const {
    QByteArray r = "{";
    for (qsizetype i = 0; i < m_membros.size(); ++i) {
        if (i) r += ',';
        r += m_membros[i].first + ':' + m_membros[i].second;
    }
    return r + '}';
}

QByteArray TJSONOrdenado::Cadeia(const QString& texto) {
    static const char hex[] = "0123456789abcdef";
    QByteArray r = "\"";
    for (const char ch : texto.toUtf8()) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and fall into the
        // control character branch.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\b': r += "\\b"; break;
        case '\f': r += "\\f"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        default:
            if (c < 0x20) r += "\\u00", r += hex[c >> 4], r += hex[c & 0x0F];
            else r += char(c);
        }
    }
    return r + '"';
}
