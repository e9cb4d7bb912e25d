#pragma once
// Work that must undo only its own statements when it fails. With no transaction open it
// runs in one of its own (a TEscopoTransacao: begun, committed, rolled back on failure).
// Inside a caller's transaction it marks a savepoint instead: Commit() releases it, and
// leaving the scope without Commit() rolls back to it, so the caller's earlier statements
// and its transaction stay as they were and the caller decides what happens next.
#include "core/db/EscopoTransacao.h"

#include <QString>

class TEscopoSavepoint {
public:
    // `nome` is the savepoint's name (an SQL identifier); the label goes to the SQL log as
    // TEscopoTransacao writes it. A failed begin or savepoint throws.
    TEscopoSavepoint(TvdConnection& conexao, const QString& nome, const QString& rotuloLog = {});
    ~TEscopoSavepoint();
    TEscopoSavepoint(const TEscopoSavepoint&) = delete;
    TEscopoSavepoint& operator=(const TEscopoSavepoint&) = delete;

    // Commits the transaction this scope began, or releases its savepoint. Throws when the
    // step fails (a failed commit has already been undone by the connection).
    void Commit();

    // True when the scope runs inside a caller's transaction.
    bool DentroDaTransacaoDoChamador() const { return m_marcado; }

private:
    TEscopoTransacao m_transacao;
    QString m_nome;
    bool m_marcado = false;
    bool m_encerrado = false;
};
