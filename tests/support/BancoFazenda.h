#pragma once
// A copy of the full farm database (every table, procedure and seed row the release
// scripts create) in the test's own folder, with an open connection. The scripts run
// once per change of their content: the created file is kept in the temp folder and
// copied for each test.
#include "support/AmbienteTeste.h"

#include <QString>
#include <memory>

class TvdConnection;

// The kept database built from the current scripts.
const QString& CaminhoBancoModelo();

class TBancoFazenda {
public:
    explicit TBancoFazenda(const TAmbienteTeste& ambiente, const QString& nome = QStringLiteral("bdmr.fdb"));
    ~TBancoFazenda();
    TvdConnection& Conexao() { return *m_conexao; }
    QString Caminho() const { return m_caminho; }
    std::unique_ptr<TvdConnection> NovaConexao(const QString& nome) const;

private:
    QString m_caminho;
    std::unique_ptr<TvdConnection> m_conexao;
};
