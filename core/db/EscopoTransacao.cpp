#include "core/db/EscopoTransacao.h"

TEscopoTransacao::TEscopoTransacao(TvdConnection& conexao) : m_conexao(conexao) {
    if (!m_conexao.InTransaction()) {
        m_conexao.BeginTrans();
        m_propria = true;
    }
}

TEscopoTransacao::~TEscopoTransacao() {
    if (!m_propria || m_encerrada || !m_conexao.InTransaction()) return;
    try {
        m_conexao.RollbackTrans();
    } catch (...) {
        // A destructor must not throw; the engine drops the transaction with the connection.
    }
}

void TEscopoTransacao::Commit() {
    if (!m_propria || m_encerrada) return;
    m_encerrada = true;
    m_conexao.CommitTrans();
}

void TEscopoTransacao::Rollback() {
    if (!m_propria || m_encerrada) return;
    m_encerrada = true;
    if (m_conexao.InTransaction()) m_conexao.RollbackTrans();
}
