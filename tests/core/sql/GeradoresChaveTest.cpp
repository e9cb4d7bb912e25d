// Every table with an integer key draws its keys from a generator, also when its name leaves
// no room for "SEQ_" within 31 characters.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// A name that fits keeps its spelling after SEQ_. The longer ones come out in capitals, some
// simply cut at 31 characters, as in CLASSIFICACAOLO, and others with words shortened, as
// SITUACAOIDEAL to SITIDEAL.
TEST(GeradoresChave, NomesCurtosCabemEOsDemaisSaoSeq) {
    struct { const char* tabela; const char* gerador; } casos[] = {
        {"emrSala", "SEQ_emrSala"},
        {"emrHistoricoClassificacaoLote", "SEQ_EMRHISTORICOCLASSIFICACAOLO"},
        {"ecusImportarExportarDrosella", "SEQ_ECUSIMPORTAREXPORTARDROSELL"},
        {"ecusOrvistoCamposRelHistFemeas", "SEQ_ECUSORVISTOCAMPOSRELHISTFEM"},
        {"emrEstoqueMatrizSituacaoIdeal", "SEQ_EMRESTOQUEMATRIZSITIDEAL"},
        {"evdMovFinanceiraConfigParcelas", "SEQ_EVDMOVFINCONFIGPARCELAS"},
        {"ecusUlmbrookFiltroFinanceiro", "SEQ_ECUSULMBROOKFILTROFIN"},
    };
    for (auto c : casos) {
        EXPECT_EQ(NomeGeradorTabela(c.tabela), c.gerador) << c.tabela;
        EXPECT_LE(NomeGeradorTabela(c.tabela).size(), 31) << c.tabela;
    }
    // Cutting is not automatic: a long name with no short form of its own raises an error, so a
    // new table of that length needs one before it can draw keys. The next line checks that a text
    // which is not a plain name is refused as well.
    EXPECT_THROW(NomeGeradorTabela("emrTabelaComNomeLongoDemaisSemAtalho"), EvdErro);
    EXPECT_THROW(NomeGeradorTabela("emrSala; DROP TABLE X"), EvdErro);
}

// Fixture with a real farm database. The member order matters: banco is built from amb, so amb
// must be declared before it and is destroyed after it. The whole vdAplicacao is copied and put
// back, not only its kind.
class GeradoresNoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    }
    void TearDown() override { vdAplicacao = salvo; }
    TvdAplicacao salvo;
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
};

TEST_F(GeradoresNoBanco, TodaTabelaComChaveInteiraTemGerador) {
    // Goes through the system tables from each primary key to its index, its columns and their
    // types. HAVING COUNT(*) = 1 keeps only keys of one column, so each MIN has a single value to
    // choose from and is there only to satisfy the grouping. TRIM removes the padding of system
    // names.
    QSqlQuery q = banco.Conexao().Executa(
        "SELECT TRIM(RC.RDB$RELATION_NAME), MIN(TRIM(S.RDB$FIELD_NAME)), MIN(F.RDB$FIELD_TYPE) "
        "FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' GROUP BY 1 HAVING COUNT(*) = 1");
    TvdCustomSQL sql;
    int inteiras = 0;
    QStringList semGerador;
    while (q.next()) {
        const int tipo = q.value(2).toInt();
        if (tipo != 7 && tipo != 8 && tipo != 16) continue;  // SMALLINT, INTEGER, BIGINT
        ++inteiras;
        const QString tabela = q.value(0).toString();
        if (!sql.ExisteGeneratorTabela(banco.Conexao(), tabela)) semGerador << tabela;
    }
    // Guards against an empty pass: if the query found no tables, the list of missing generators
    // would be empty too and the next check would succeed.
    EXPECT_GT(inteiras, 100);
    EXPECT_TRUE(semGerador.isEmpty()) << semGerador.join(", ").toStdString();
}

// Two users saving into a long-named table at the same moment: each key is drawn inside its
// own open transaction, and they differ.
TEST_F(GeradoresNoBanco, DuasConexoesAoMesmoTempoRecebemChavesDiferentes) {
    // The key column is written out because it cannot be derived from the table name, as the last
    // two cases show.
    struct { const char* tabela; const char* chave; } casos[] = {
        {"emrEstoqueMatrizSituacaoIdeal", "cdEstoqueMatrizSituacaoIdeal"},
        {"evdMovFinanceiraConfigParcelas", "cdMovFinanceiraConfigParcelas"},
        {"ecusUlmbrookFiltroFinanceiro", "cdFiltroFinanceiro"},
        {"emrHistoricoClassificacaoLote", "IDREGISTRO"},
    };
    auto outra = banco.NovaConexao("segundo-usuario");
    for (auto c : casos) {
        SCOPED_TRACE(c.tabela);
        TvdQuery q1(&banco.Conexao()), q2(outra.get());
        TvdCustomSQL sql1, sql2;
        banco.Conexao().BeginTrans();
        // Both transactions are open before either key is drawn. The second connection draws its
        // key while the first row is still uncommitted and invisible to it, so a key taken from
        // the highest visible value would repeat. Generators work outside transactions and do not.
        outra->BeginTrans();
        // GetMaxField returns the number just below the key to use, so the 1 is added by the
        // caller.
        const qint64 k1 = sql1.GetMaxField(q1, c.tabela, c.chave) + 1;
        banco.Conexao().ExecutaComando(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(c.tabela, c.chave).arg(k1));
        const qint64 k2 = sql2.GetMaxField(q2, c.tabela, c.chave) + 1;
        outra->ExecutaComando(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(c.tabela, c.chave).arg(k2));
        EXPECT_NE(k1, k2);
        banco.Conexao().CommitTrans();
        outra->CommitTrans();
        // The two-argument arg fills %1 and %2, then each number takes the lowest place left, k1
        // in %3 and k2 in %4. The count runs after both commits, so it sees the rows of both
        // connections.
        QSqlQuery n = banco.Conexao().Executa(
            QString("SELECT COUNT(*) FROM %2 WHERE %1 IN (%3, %4)").arg(c.chave, c.tabela).arg(k1).arg(k2));
        ASSERT_TRUE(n.next());
        EXPECT_EQ(n.value(0).toInt(), 2) << "as duas linhas gravadas";
    }
}
