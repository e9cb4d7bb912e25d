#pragma once
// The one way to run work in a transaction. The scope begins a transaction, or joins
// the one its caller already holds; it commits only what it began, and rolls that back
// when it is left without Commit() (an exception, an early return). A caller's outer
// transaction is never ended by an inner scope: its owner decides.
#include "core/db/vdConnection.h"

class TEscopoTransacao {
public:
    explicit TEscopoTransacao(TvdConnection& conexao);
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
    TvdConnection& Conexao() const { return m_conexao; }

private:
    TvdConnection& m_conexao;
    bool m_propria = false;
    bool m_encerrada = false;
};
