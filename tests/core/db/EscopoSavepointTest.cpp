// The scope that undoes only its own statements: a transaction of its own when none is open,
// a savepoint inside the caller's.
#include "core/db/EscopoSavepoint.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class EscopoSavepointTest : public ::testing::Test {
protected:
    void SetUp() override { banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE TESTE_PONTO (ID INTEGER NOT NULL PRIMARY KEY)")); }
    int Linhas() {
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM TESTE_PONTO"));
        q.next();
        return q.value(0).toInt();
    }
    // Rows another user sees: only what was committed.
    int LinhasConfirmadas() {
        auto outra = banco.NovaConexao(QStringLiteral("outra"));
        QSqlQuery q = outra->Executa(QStringLiteral("SELECT COUNT(*) FROM TESTE_PONTO"));
        q.next();
        return q.value(0).toInt();
    }
    void Insere(int id) { banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO TESTE_PONTO (ID) VALUES (%1)").arg(id)); }

    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

TEST_F(EscopoSavepointTest, SemTransacaoAbertaConfirmaOuDesfazATransacaoPropria) {
    {
        TEscopoSavepoint p(banco.Conexao(), QStringLiteral("PONTO"));
        EXPECT_FALSE(p.DentroDaTransacaoDoChamador());
        Insere(1);
        p.Commit();
    }
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(LinhasConfirmadas(), 1);
    {
        TEscopoSavepoint p(banco.Conexao(), QStringLiteral("PONTO"));
        Insere(2);
    }
    EXPECT_FALSE(banco.Conexao().InTransaction());
    EXPECT_EQ(LinhasConfirmadas(), 1);
}

// Inside the caller's transaction: a failure undoes the scope's rows only, a commit neither
// commits nor ends the caller's transaction.
TEST_F(EscopoSavepointTest, DentroDaTransacaoDoChamadorDesfazSoOProprio) {
    TEscopoTransacao chamador(banco.Conexao());
    Insere(1);
    EXPECT_THROW(
        {
            TEscopoSavepoint p(banco.Conexao(), QStringLiteral("PONTO"));
            EXPECT_TRUE(p.DentroDaTransacaoDoChamador());
            Insere(2);
            Insere(2);  // duplicate key
            p.Commit();
        },
        std::exception);
    ASSERT_TRUE(banco.Conexao().InTransaction());
    EXPECT_EQ(Linhas(), 1);
    {
        TEscopoSavepoint p(banco.Conexao(), QStringLiteral("PONTO"));
        Insere(3);
        p.Commit();
    }
    EXPECT_TRUE(banco.Conexao().InTransaction());
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(LinhasConfirmadas(), 0);
    chamador.Commit();
    EXPECT_EQ(LinhasConfirmadas(), 2);
}

TEST_F(EscopoSavepointTest, NomeQueNaoEhIdentificadorEhRecusado) {
    EXPECT_THROW(TEscopoSavepoint(banco.Conexao(), QStringLiteral("P; DROP TABLE TESTE_PONTO")), std::exception);
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

}  // namespace
