#pragma once
// The one way to run work in a transaction. The scope begins a transaction, or joins
// the one its caller already holds; it commits only what it began, and rolls that back
// when it is left without Commit() (an exception, an early return). A caller's outer
// transaction is never ended by an inner scope: its owner decides.
// Given a label, the scope writes its begin, commit and rollback to the SQL log
// ("Begin Transaction <label>", "Commit Transaction <label>", "RollBack Transaction <label>",
// with " - Erro: <message>" when the step fails).
#include "core/db/vdConnection.h"

#include <QString>

class TEscopoTransacao {
public:
    // A failed begin throws (logged first when there is a label).
    explicit TEscopoTransacao(TvdConnection& conexao, const QString& rotuloLog = {});
    ~TEscopoTransacao();
    TEscopoTransacao(const TEscopoTransacao&) = delete;
    TEscopoTransacao& operator=(const TEscopoTransacao&) = delete;

    // Commits the transaction this scope began; a joined one is left to its owner.
    // A failed commit throws (the connection has already undone it).
    void Commit();
    // Undoes now what this scope began (a joined transaction is left alone).
    void Rollback();

    // True when this scope began the transaction (false when it joined the caller's).
    bool Propria() const { return m_propria; }
    // True while the transaction this scope began is neither committed nor undone.
    bool Aberta() const { return m_propria && !m_encerrada && m_conexao.InTransaction(); }
    TvdConnection& Conexao() const { return m_conexao; }

private:
    void registra(const QString& passo, const QString& erro = {}) const;

    TvdConnection& m_conexao;
    QString m_rotuloLog;
    bool m_propria = false;
    bool m_encerrada = false;
};

// Undoes a transaction left open on the connection by work that no longer runs (before a
// fresh start, or when the connection is about to close). Nothing happens when none is open.
void DesfazTransacaoAbandonada(TvdConnection& conexao);
