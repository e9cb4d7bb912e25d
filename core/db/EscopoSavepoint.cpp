#include "core/db/EscopoSavepoint.h"

#include "core/sql/LiteralSQL.h"

TEscopoSavepoint::TEscopoSavepoint(TvdConnection& conexao, const QString& nome, const QString& rotuloLog)
    : m_transacao(conexao, rotuloLog), m_nome(ExigeIdentificadorSQL(nome)) {
    if (m_transacao.Propria()) return;
    conexao.ExecutaComando(QStringLiteral("SAVEPOINT ") + m_nome, QStringLiteral("Savepoint"));
    m_marcado = true;
}

TEscopoSavepoint::~TEscopoSavepoint() {
    if (!m_marcado || m_encerrado) return;  // an own transaction is undone by m_transacao
    TvdConnection& c = m_transacao.Conexao();
    if (!c.InTransaction()) return;
    try {
        c.ExecutaComando(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_nome, QStringLiteral("Savepoint"));
        c.ExecutaComando(QStringLiteral("RELEASE SAVEPOINT ") + m_nome, QStringLiteral("Savepoint"));
    } catch (...) {
        // A destructor must not throw; the caller's own rollback still undoes everything.
    }
}

void TEscopoSavepoint::Commit() {
    if (m_encerrado) return;
    if (m_marcado) {
        // a failed release leaves the savepoint for the destructor to roll back to
        m_transacao.Conexao().ExecutaComando(QStringLiteral("RELEASE SAVEPOINT ") + m_nome, QStringLiteral("Savepoint"));
        m_encerrado = true;
    } else {
        m_encerrado = true;
        m_transacao.Commit();
    }
}
