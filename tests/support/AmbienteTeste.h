#pragma once
// A fresh data folder per test (MIREL_HOME), and a real embedded Firebird database in it.
#include <QString>
#include "support/ImpressaoQt.h"

#include <QTemporaryDir>
#include <memory>

class TvdConnection;

class TAmbienteTeste {
public:
    TAmbienteTeste();
    ~TAmbienteTeste();
    QString Pasta() const;  // ends with "/"
    QString Arquivo(const QString& nome) const { return Pasta() + nome; }
    void EscreveArquivo(const QString& nome, const QString& conteudo) const;
    QString LeArquivo(const QString& nome) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_antigo;
};

// An empty database file created in the test's folder, with an open connection.
class TBancoTeste {
public:
    explicit TBancoTeste(const TAmbienteTeste& ambiente, const QString& nome = QStringLiteral("teste.fdb"));
    ~TBancoTeste();
    TvdConnection& Conexao() { return *m_conexao; }
    QString Caminho() const { return m_caminho; }
    // Another connection to the same database (a second user).
    std::unique_ptr<TvdConnection> NovaConexao(const QString& nome) const;

private:
    QString m_caminho;
    std::unique_ptr<TvdConnection> m_conexao;
};
