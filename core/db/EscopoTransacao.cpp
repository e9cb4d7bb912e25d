/*
 * Ties a transaction to a C++ scope. The constructor decides between beginning and joining, and
 * m_propria records which; Commit, Rollback and the destructor do nothing for a joined one.
 * m_encerrada makes the end happen once.
 */
#include "core/db/EscopoTransacao.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"

TEscopoTransacao::TEscopoTransacao(TvdConnection& conexao, const QString& rotuloLog)
    : m_conexao(conexao), m_rotuloLog(rotuloLog) {
    if (m_conexao.InTransaction()) return;
    try {
        m_conexao.BeginTrans();
    } catch (const std::exception& ex) {
        registra(QStringLiteral("Begin"), MensagemDaExcecao(ex));
        throw;
    }
    // Set only after BeginTrans succeeds, so a scope counts as owner only of a transaction that
    // really began.
    m_propria = true;
    registra(QStringLiteral("Begin"));
}

TEscopoTransacao::~TEscopoTransacao() {
    if (!m_propria || m_encerrada || !m_conexao.InTransaction()) return;
    try {
        Rollback();
    } catch (...) {
        // A destructor must not throw; the engine drops the transaction with the connection.
    }
}

void TEscopoTransacao::Commit() {
    if (!m_propria || m_encerrada) return;
    // Marked before the commit is tried, so after a failed commit the destructor does not attempt
    // a rollback as well.
    m_encerrada = true;
    try {
        m_conexao.CommitTrans();
    } catch (const std::exception& ex) {
        registra(QStringLiteral("Commit"), MensagemDaExcecao(ex));
        throw;
    }
    registra(QStringLiteral("Commit"));
}

void TEscopoTransacao::Rollback() {
    if (!m_propria || m_encerrada) return;
    m_encerrada = true;
    // The transaction may already have ended by another route; then there is nothing to undo or
    // log.
    if (!m_conexao.InTransaction()) return;
    try {
        m_conexao.RollbackTrans();
    } catch (const std::exception& ex) {
        registra(QStringLiteral("RollBack"), MensagemDaExcecao(ex));
        throw;
    }
    registra(QStringLiteral("RollBack"));
}

void TEscopoTransacao::registra(const QString& passo, const QString& erro) const {
    if (m_rotuloLog.isEmpty()) return;
    QString linha = passo + QStringLiteral(" Transaction ") + m_rotuloLog;
    if (!erro.isEmpty()) linha += QStringLiteral(" - Erro: ") + erro;
    GravaLogSQL(linha);
}

void DesfazTransacaoAbandonada(TvdConnection& conexao) {
    if (conexao.InTransaction()) conexao.RollbackTrans();
}
