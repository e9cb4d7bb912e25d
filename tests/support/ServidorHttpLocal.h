#pragma once
// The HTTP peer of the tests (tests/support/pares/servidor_http.py): it saves each request and
// answers a fixed text, answers an error, or accepts and never answers, as the test chooses.
#include "support/ParLocal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

class TServidorHttpLocal : public TParLocal {
public:
    enum class TModo { Responde, Erro, Silencio };
    struct TPedido {
        QByteArray linha;                  // "POST /caminho HTTP/1.0"
        QMap<QByteArray, QByteArray> cabecalhos;  // names in lower case
        QByteArray corpo;
    };

    TServidorHttpLocal();
    bool Inicia(QString* erro = nullptr);
    void DefineModo(TModo modo);
    void DefineResposta(const QByteArray& resposta);
    // The requests received so far, in order.
    QList<TPedido> Pedidos() const;
    // Waits up to prazoMs for at least n requests; the requests then.
    QList<TPedido> AguardaPedidos(int n, int prazoMs = 10000) const;
    void LimpaPedidos();
    // "http://127.0.0.1:<port>" + caminho.
    QString Endereco(const QString& caminho = {}) const;

private:
    QTemporaryDir m_pasta;
};
