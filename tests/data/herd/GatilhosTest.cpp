// Exclusive use of the database and every user trigger switched off and on, seen from
// other attachments.
#include "MatrizesTeste.h"

#include "core/db/vdConnection.h"

#include <memory>

namespace {

using UsoExclusivoETriggers = TesteMatrizes;

// Another attachment, as the given user (the embedded engine takes the name as given).
std::unique_ptr<TvdConnection> outraConexao(TRebanhoTeste& r, const QString& usuario) {
    auto c = std::make_unique<TvdConnection>(QStringLiteral("outra-") + usuario);
    c->SetConnectionString(r.Conexao().ConnectionString());
    c->SetCredenciais(usuario, QStringLiteral("masterkey"));
    c->Open();
    return c;
}

TEST_F(UsoExclusivoETriggers, OutraConexaoDeQualquerUsuarioImpedeOUsoExclusivo) {
    r.Banco().Conexao().Close();  // the fixture's own second attachment
    EXPECT_TRUE(mrSQLFirebird.UsoExclusivo(q));
    {
        auto outra = outraConexao(r, QStringLiteral("OPERADOR"));
        EXPECT_FALSE(mrSQLFirebird.UsoExclusivo(q));
    }
    EXPECT_TRUE(mrSQLFirebird.UsoExclusivo(q));
    {
        auto outra = outraConexao(r, QStringLiteral("SYSDBA"));
        EXPECT_FALSE(mrSQLFirebird.UsoExclusivo(q));
    }
    // no database to ask: not exclusive, and no error escapes
    TvdConnection fechada(QStringLiteral("fechada"));
    TvdQuery semBanco(&fechada);
    EXPECT_FALSE(mrSQLFirebird.UsoExclusivo(semBanco));
    EXPECT_FALSE(mrSQLFirebird.DesativaTodasTriggers(semBanco));
    EXPECT_FALSE(mrSQLFirebird.AtivaTodasTriggers(semBanco));
}

TEST_F(UsoExclusivoETriggers, TriggersDesligadasNaoDisparamParaOutraConexao) {
    auto outra = outraConexao(r, QStringLiteral("SYSDBA"));
    auto resumo = [&](int m) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM econResumoMatriz WHERE cdMatriz = ") + s(m)).toInt();
    };
    auto insere = [&](int codigo) {
        outra->ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtEntrada, nuCiclos, "
                                             "flEstadoReprodutivo, flSituacao) VALUES (%1, 1, 901, 'T%1', CURRENT_DATE, 0, 'V', 'A')")
                                  .arg(codigo));
    };
    auto ativas = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_SOURCE IS NOT NULL "
                                    "AND COALESCE(RDB$SYSTEM_FLAG,0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE,0) = 0"))
            .toInt();
    };
    const int total = ativas();
    ASSERT_GT(total, 50);

    ASSERT_TRUE(mrSQLFirebird.DesativaTodasTriggers(q));
    EXPECT_EQ(ativas(), 0);
    insere(99001);
    EXPECT_EQ(resumo(99001), 0);

    ASSERT_TRUE(mrSQLFirebird.AtivaTodasTriggers(q));
    EXPECT_EQ(ativas(), total);
    insere(99002);
    EXPECT_EQ(resumo(99002), 1);
}

// The switch commits on its own: a transaction the caller holds open is neither committed
// nor lost.
TEST_F(UsoExclusivoETriggers, TrocaDeTriggersNaoEncerraATransacaoDoChamador) {
    r.Conexao().BeginTrans();
    r.Executa(QStringLiteral("UPDATE emrMatriz SET Obs = 'pendente' WHERE cdMatriz = ") + s(r.M1));
    ASSERT_TRUE(mrSQLFirebird.DesativaTodasTriggers(q));
    ASSERT_TRUE(mrSQLFirebird.AtivaTodasTriggers(q));
    ASSERT_TRUE(r.Conexao().InTransaction());
    r.Conexao().RollbackTrans();
    EXPECT_TRUE(valor(QStringLiteral("SELECT Obs FROM emrMatriz WHERE cdMatriz = ") + s(r.M1)).isNull());
}

}  // namespace
