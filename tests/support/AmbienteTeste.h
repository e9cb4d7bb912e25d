#pragma once
// A fresh data folder per test (MIREL_HOME), and a real embedded Firebird database in it.
#include <QString>
#include "support/ImpressaoQt.h"

#include <QTemporaryDir>
#include <functional>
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

// A database file in the test's folder with an open connection: an empty one here; the
// farm database fixture (BancoFazenda.h) puts a copy of the full database in its place.
class TBancoTeste {
public:
    explicit TBancoTeste(const TAmbienteTeste& ambiente, const QString& nome = QStringLiteral("teste.fdb"));
    ~TBancoTeste();
    TvdConnection& Conexao() { return *m_conexao; }
    QString Caminho() const { return m_caminho; }
    // Another connection to the same database (a second user).
    std::unique_ptr<TvdConnection> NovaConexao(const QString& nome) const;
    // A connection as the embedded administrator to a database file.
    static std::unique_ptr<TvdConnection> AbreBanco(const QString& caminho, const QString& nome);

protected:
    // criaArquivo puts the file at the given path before the first connection opens.
    TBancoTeste(const TAmbienteTeste& ambiente, const QString& nome, const std::function<void(const QString&)>& criaArquivo);

private:
    QString m_caminho;
    std::unique_ptr<TvdConnection> m_conexao;
};
