// Which refusals of the engine are another user's write colliding with ours.
#include "core/db/ConflitoGravacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs an engine message with the expected verdict, and both verdicts occur among key
// violations: the history constraint counts as a collision, a primary key does not.
TEST(ConflitoGravacao, TextosDoMotorQueSaoDeOutroUsuario) {
    const struct {
        const char* texto;
        bool conflito;
    } casos[] = {
        {"deadlock update conflicts with concurrent update concurrent transaction number is 123", true},
        {"lock conflict on no wait transaction", true},
        {"Unable to execute query deadlock", true},
        {"violation of PRIMARY or UNIQUE KEY constraint \"UNQ_EMRHISTORICOLOTE_LOTEFASE\" on table \"EMRHISTORICOLOTE\"", true},
        // a duplicate the user typed is the user's own: not a collision
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_EMRLOTE\" on table \"EMRLOTE\"", false},
        {"Dynamic SQL Error SQL error code = -204 Table unknown AUXT_X_1", false},
        {"arithmetic exception, numeric overflow, or string truncation string right truncation", false},
    };
    // Streaming the text makes a failure name the case that broke, since one EXPECT serves the
    // whole table.
    for (const auto& c : casos) EXPECT_EQ(EhConflitoGravacao(QString::fromUtf8(c.texto)), c.conflito) << c.texto;
}

// Two connections changing one row: the second gets the Portuguese message and a connection
// that works on, its transaction undone whole.
TEST(ConflitoGravacao, SegundaConexaoRecebeMensagemEmPortugues) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO T VALUES (1, 0)"));
    auto outra = banco.NovaConexao(QStringLiteral("segunda-conflito"));
    outra->BeginTrans();
    // This transaction starts before the other connection commits, so the row version committed
    // there is newer than it. Begun after that commit, the update below would find nothing to
    // collide with.
    banco.Conexao().BeginTrans();
    // Row 2 is a witness: it belongs to the same transaction as the refused update, so the count
    // of 1 at the end shows that it went too.
    banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO T VALUES (2, 0)"));
    outra->ExecutaComando(QStringLiteral("UPDATE T SET V = 1 WHERE ID = 1"));
    outra->CommitTrans();
    try {
        banco.Conexao().ExecutaComando(QStringLiteral("UPDATE T SET V = 2 WHERE ID = 1"));
        ADD_FAILURE() << "a segunda gravação deveria ser recusada";
    } catch (const EvdConflitoGravacao& e) {
        // Mensagem() carries the text for the user, while what() still holds the engine's words.
        EXPECT_EQ(e.Mensagem(), MensagemConflitoGravacao());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("update conflicts"), Qt::CaseInsensitive)) << e.what();
    }
    banco.Conexao().RollbackTrans();
    // The query runs on the connection that was refused. MAX(V) is 1, the other connection's
    // value; 2 would mean the refused update got through.
    QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT COUNT(*), MAX(V) FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

}  // namespace
