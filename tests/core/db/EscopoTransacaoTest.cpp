/*
 * Checks the transaction scope from two sides: the connection under test tells whether a
 * transaction is still open, and a second connection counts the rows that were really committed. A
 * scope opened with no transaction running owns one, which ends by Commit, by Rollback or, failing
 * both, on destruction. A scope opened inside a running transaction only joins it, so neither its
 * commit nor an exception ends the caller's work. The fixture gives every test a fresh table,
 * whose primary key also serves to provoke an engine error.
 */
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class EscopoTransacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE TESTE_ESCOPO (ID INTEGER NOT NULL PRIMARY KEY)"));
    }
    // Rows as another user sees them: only what was committed.
    int LinhasConfirmadas() {
        // A count on the first connection would include its own uncommitted rows; a separate one
        // cannot see them.
        auto outra = banco.NovaConexao(QStringLiteral("outra"));
        QSqlQuery q = outra->Executa(QStringLiteral("SELECT COUNT(*) FROM TESTE_ESCOPO"));
        q.next();
        return q.value(0).toInt();
    }
    void Insere(int id) {
        banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO TESTE_ESCOPO (ID) VALUES (%1)").arg(id));
    }

    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

TEST_F(EscopoTransacaoTest, CommitKeepsTheRowsAndEndsTheTransaction) {
    {
        TEscopoTransacao t(banco.Conexao());
        EXPECT_TRUE(t.Propria());
        Insere(1);
        t.Commit();
    }
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(LinhasConfirmadas(), 1);
}

TEST_F(EscopoTransacaoTest, AnExceptionLeavingTheScopeRollsBack) {
    EXPECT_THROW(
        {
            TEscopoTransacao t(banco.Conexao());
            Insere(1);
            Insere(1);  // duplicate key: the engine refuses
            t.Commit();
        },
        std::exception);
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(LinhasConfirmadas(), 0);
}

TEST_F(EscopoTransacaoTest, LeavingWithoutCommitRollsBack) {
    {
        TEscopoTransacao t(banco.Conexao());
        Insere(1);
    }
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(LinhasConfirmadas(), 0);
}

TEST_F(EscopoTransacaoTest, AnInnerScopeJoinsAndNeverEndsTheCallersTransaction) {
    banco.Conexao().BeginTrans();
    Insere(1);
    {
        TEscopoTransacao interno(banco.Conexao());
        EXPECT_FALSE(interno.Propria());
        Insere(2);
        interno.Commit();
    }
    EXPECT_TRUE(banco.Conexao().InTransaction()) << "o commit interno não encerra a transação de quem chamou";
    EXPECT_EQ(LinhasConfirmadas(), 0);
    try {
        TEscopoTransacao interno(banco.Conexao());
        Insere(3);
        // Row 3 survives this exception: the caller commits 1, 2 and 3 together, hence the 3
        // counted at the end.
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(banco.Conexao().InTransaction()) << "a exceção interna não desfaz a transação de quem chamou";
    banco.Conexao().CommitTrans();
    EXPECT_EQ(LinhasConfirmadas(), 3);
}

TEST_F(EscopoTransacaoTest, ExplicitRollbackUndoesAndTheDestructorDoesNothingMore) {
    {
        TEscopoTransacao t(banco.Conexao());
        Insere(1);
        t.Rollback();
        EXPECT_FALSE(banco.Conexao().InTransaction());
        Insere(2);  // autocommitted outside any transaction
    }
    // Only row 2 is left, as row 1 went with the rollback.
    EXPECT_EQ(LinhasConfirmadas(), 1);
}

}  // namespace
