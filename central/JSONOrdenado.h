#pragma once
// A JSON object written compact with its members in insertion order (QJsonObject sorts its
// keys, and the maker's service reads the installation record in a fixed order). Strings are
// UTF-8 with the standard escapes.
#include <QByteArray>
#include <QList>
#include <QString>

class TJSONOrdenado {
public:
    TJSONOrdenado& Adiciona(const QString& chave, const QString& valor);
    TJSONOrdenado& Adiciona(const QString& chave, const char* valor) { return Adiciona(chave, QString::fromUtf8(valor)); }
    TJSONOrdenado& Adiciona(const QString& chave, bool valor);
    TJSONOrdenado& Adiciona(const QString& chave, qint64 valor);
    TJSONOrdenado& Adiciona(const QString& chave, int valor) { return Adiciona(chave, qint64(valor)); }
    TJSONOrdenado& Adiciona(const QString& chave, const QList<TJSONOrdenado>& lista);
    QByteArray Texto() const;

    // A JSON string with its quotes, UTF-8.
    static QByteArray Cadeia(const QString& texto);

private:
    QList<QPair<QByteArray, QByteArray>> m_membros;  // key and value, both as written
};
