// The builder's look-ups and generic statements, run on a real Firebird database.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

namespace {

using T = TvdDBType;

// Runs every test against a Firebird database held by the fixture itself. GoogleTest builds a new
// fixture for each test, so two tests can both create EVDX or EVDP with different columns, and the
// look-ups cached in sql by one test are not seen by the next.
class ConstrutorFirebird : public ::testing::Test {
protected:
    // The members are already built when this runs, so c() has a connection to hand over. Farm 1
    // matters beyond set-up: DeslocaOrdem takes the farm for its WHERE clause from here.
    void SetUp() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&c());
    }
    // vdAplicacao outlives the fixture, while banco is destroyed soon after this call. Without the
    // reset the application object would keep the address of a connection that is gone.
    void TearDown() override { vdAplicacao.SetADOConnection(nullptr); }
    TvdConnection& c() { return banco.Conexao(); }
    void executa(const QString& sql) { c().ExecutaComando(sql); }
    // Reads the first column of the first row through a local query that hides the member q. The
    // statement the builder left in the member q therefore stays as it was for later checks of its
    // text.
    qint64 inteiro(const QString& sql) {
        TvdQuery q(&c());
        q.SQL() << sql;
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // The declaration order is needed: banco is built from ambiente, and q from banco's
    // connection. Destruction goes the other way round, so q goes before the connection it uses.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
    TvdCustomSQL sql;  // a fresh generator cache per test
    TvdQuery q{&banco.Conexao()};
};

// GetMaxField returns the value before the key it draws, because callers add 1 to it. With the
// sequence at 41, GEN_ID moves it to 42 and the method gives 41; the second call moves it to 43
// and gives 42.
TEST_F(ConstrutorFirebird, GetMaxFieldTiraAChaveDoGenerator) {
    executa(QStringLiteral("CREATE TABLE EMRRACA (CDRACA INTEGER NOT NULL PRIMARY KEY, NMRACA VARCHAR(40))"));
    executa(QStringLiteral("CREATE SEQUENCE SEQ_EMRRACA"));
    executa(QStringLiteral("ALTER SEQUENCE SEQ_EMRRACA RESTART WITH 41"));
    EXPECT_EQ(sql.GetMaxField(q, QStringLiteral("emrRaca"), QStringLiteral("cdRaca")), 41);
    EXPECT_EQ(q.SQL(), QStringList{QStringLiteral("SELECT GEN_ID(SEQ_emrRaca, 1) - 1 AS maior FROM rdb$Database")});
    // A step of 0 reads the sequence without moving it, so this check does not use up a key of its
    // own.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT GEN_ID(SEQ_EMRRACA, 0) FROM RDB$DATABASE")), 42);
    EXPECT_EQ(sql.GetMaxField(q, QStringLiteral("emrRaca"), QStringLiteral("cdRaca")), 42);
}

// Firebird sequences are outside transaction control, so a number drawn in an open transaction is
// at once taken for other connections too. Here the first user gets 1 and the second gets 2,
// although the row with key 1 is not yet committed.
TEST_F(ConstrutorFirebird, GetMaxFieldDentroDaTransacaoDeGravacao) {
    executa(QStringLiteral("CREATE TABLE EMRLOTE (CDLOTE INTEGER NOT NULL PRIMARY KEY)"));
    executa(QStringLiteral("CREATE SEQUENCE SEQ_EMRLOTE"));
    TvdConnection* conexao = nullptr;
    // The connection comes back through the reference argument, and must be the one q runs on. The
    // insert below and the CommitTrans at the end then belong to the same transaction.
    EXPECT_EQ(sql.IniciaTransacao(conexao, q), 1);
    ASSERT_EQ(conexao, &c());
    const qint64 nova = sql.GetMaxField(q, QStringLiteral("EMRLOTE"), QStringLiteral("CDLOTE")) + 1;
    sql.SQLInsert(q, QStringLiteral("EMRLOTE"), {{QStringLiteral("CDLOTE"), sql.getFormatedInteger(nova)}});
    // a second user drawing meanwhile gets another key
    auto outro = banco.NovaConexao(QStringLiteral("outro-usuario"));
    // The second user needs its own connection, query and builder, so that nothing cached or
    // opened by the first one takes part in the draw.
    TvdQuery q2(outro.get());
    TvdCustomSQL sql2;
    EXPECT_EQ(sql2.GetMaxField(q2, QStringLiteral("EMRLOTE"), QStringLiteral("CDLOTE")) + 1, nova + 1);
    c().CommitTrans();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT CDLOTE FROM EMRLOTE")), nova);
}

// The highest key plus one would give two users the same key: without a generator there is no new key.
TEST_F(ConstrutorFirebird, GetMaxFieldSemGeneratorEhErroEmVezDoMaximo) {
    executa(QStringLiteral("CREATE TABLE EVDX (CD INTEGER)"));
    // The row with key 7 is there to tell the two ways apart: a key worked out from the table
    // would be 8, while one from a generator does not look at the rows.
    executa(QStringLiteral("INSERT INTO EVDX VALUES (7)"));
    // Both key methods must refuse in the same way and with the same message. SCOPED_TRACE adds
    // the method's name to a failure, since the checks are shared.
    for (const char* funcao : {"GetMaxField", "GetMaxFieldEntre"}) {
        SCOPED_TRACE(funcao);
        try {
            if (QLatin1String(funcao) == QLatin1String("GetMaxField"))
                sql.GetMaxField(q, QStringLiteral("EVDX"), QStringLiteral("CD"));
            else
                sql.GetMaxFieldEntre(q, QStringLiteral("EVDX"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("CD"));
            FAIL() << "deveria recusar";
        } catch (const EvdErroBanco& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("A tabela EVDX não tem o gerador de chaves SEQ_EVDX: o código novo não pode ser gerado."));
        }
        // The error alone is not enough: the text left in q must also show that no MAX query was
        // built on the way to it.
        for (const QString& linha : q.SQL()) EXPECT_FALSE(linha.contains("MAX(")) << linha.toStdString();
    }
    executa(QStringLiteral("CREATE SEQUENCE SEQ_EVDX"));
    // The builder remembers which generators exist, so the sequence just created stays unknown to
    // it until this call. After that the first key is 1 in spite of the row with 7, which shows
    // that it comes from the sequence.
    sql.DescarregaGenerators();
    EXPECT_EQ(sql.GetMaxField(q, QStringLiteral("EVDX"), QStringLiteral("CD")) + 1, 1);
}

// A caller adds 1 to the result, so a failure returned as 0 would turn into the believable key 1.
// The three cases are a table that does not exist, a table name carrying a second statement, and a
// database type the method has no branch for.
TEST_F(ConstrutorFirebird, GetMaxFieldQueFalhaLevantaEmVezDeZero) {
    EXPECT_THROW(sql.GetMaxField(q, QStringLiteral("TABELA_QUE_NAO_EXISTE"), QStringLiteral("CD")), EvdErroBanco);
    EXPECT_THROW(sql.GetMaxField(q, QStringLiteral("EVDX; DROP TABLE Y"), QStringLiteral("CD")), EvdErro);
    // The database type is taken from vdAplicacao when the method runs, so changing it after sql
    // was built is enough to reach this error.
    vdAplicacao.SeTvdDBType(T::vddbtypeSybase);
    try {
        sql.GetMaxField(q, QStringLiteral("EVDX"), QStringLiteral("CD"));
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco nao definido [GetMaxField]"));
    }
}

// A negative answer is remembered as well: the look-up before CREATE SEQUENCE fixes it, and the
// one after still says no. Code that creates a sequence must call DescarregaGenerators before it
// asks again. The mixed case of the table name shows that case does not count.
TEST_F(ConstrutorFirebird, CacheDeGeneratorsNaoVeONovoAteSerDescarregado) {
    executa(QStringLiteral("CREATE TABLE EVDY (CD INTEGER)"));
    EXPECT_FALSE(sql.ExisteGeneratorTabela(c(), QStringLiteral("EVDY")));
    executa(QStringLiteral("CREATE SEQUENCE SEQ_EVDY"));
    EXPECT_FALSE(sql.ExisteGeneratorTabela(c(), QStringLiteral("evdy")));
    sql.DescarregaGenerators();
    EXPECT_TRUE(sql.ExisteGeneratorTabela(c(), QStringLiteral("evdy")));
}

// The three rows are chosen so that a lost condition changes the result: the highest CD, 12, and
// the earliest date are both in group 2, while most conditions ask for group 1.
TEST_F(ConstrutorFirebird, MaximosMinimosContagemEDatas) {
    executa(QStringLiteral("CREATE TABLE EVDM (CD INTEGER, GR INTEGER, DT DATE)"));
    executa(QStringLiteral("INSERT INTO EVDM VALUES (5, 1, '2024-01-10')"));
    executa(QStringLiteral("INSERT INTO EVDM VALUES (9, 1, '2024-03-01')"));
    executa(QStringLiteral("INSERT INTO EVDM VALUES (12, 2, '2023-12-31')"));
    EXPECT_THROW(sql.GetMaxFieldEntre(q, QStringLiteral("EVDM"), QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("CD")),
                 EvdErroBanco);  // no generator: no key
    // Group 1 holds 5 and 9, so the answer is 9; without the GR condition it would be 12.
    EXPECT_EQ(sql.GetMaxFieldWhere(q, QStringLiteral("EVDM"), QStringLiteral("CD"), {QStringLiteral("GR")}, {QStringLiteral("1")}), 9);
    EXPECT_EQ(sql.GetMinField(q, QStringLiteral("EVDM"), QStringLiteral("CD")), 5);
    EXPECT_EQ(sql.ContaRegistros(q, QStringLiteral("EVDM")), 3);
    EXPECT_EQ(sql.GetMaxDate(q, QStringLiteral("EVDM"), QStringLiteral("GR = 1"), QStringLiteral("DT")).date(), QDate(2024, 3, 1));
    // An empty condition means the whole table, so the date from group 2 wins.
    EXPECT_EQ(sql.GetMinDate(q, QStringLiteral("EVDM"), QString(), QStringLiteral("DT")).date(), QDate(2023, 12, 31));
    // MAX over no rows gives NULL, which must arrive as an invalid date and not as some default
    // day.
    EXPECT_FALSE(sql.GetMaxDate(q, QStringLiteral("EVDM"), QStringLiteral("GR = 9"), QStringLiteral("DT")).isValid());
    try {
        sql.GetMaxFieldWhere(q, QStringLiteral("EVDM"), QString(), {}, {});
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Defina o campo de retorno(maxField)..."));
    }
}

// Forty key columns make a condition too long for one line, so the test checks both that the text
// is split and that no key gets lost in the splitting.
TEST_F(ConstrutorFirebird, SeekComMuitasChavesQuebraALinha) {
    QStringList campos, valores, colunas;
    for (int i = 1; i <= 40; ++i) {
        campos << QStringLiteral("C%1").arg(i);
        valores << QString::number(i);
        colunas << QStringLiteral("C%1 INTEGER").arg(i);
    }
    executa(QStringLiteral("CREATE TABLE EVDK (") + colunas.join(',') + ')');
    executa(QStringLiteral("INSERT INTO EVDK VALUES (") + valores.join(',') + ')');
    // The row holds 40 in C40, so 39 of the 40 conditions match and only the last does not. Seek
    // finding a row here would mean that the final condition was dropped.
    valores.last() = QStringLiteral("41");
    EXPECT_FALSE(sql.Seek(q, QStringLiteral("EVDK"), {QStringLiteral("C1")}, {QStringLiteral("C1"), QStringLiteral("C2")}, campos, valores));
    EXPECT_GT(q.SQL().size(), 4);
    for (const QString& l : q.SQL()) EXPECT_LT(l.size(), 300) << l.toStdString();
    EXPECT_EQ(q.SQL().last(), QStringLiteral("ORDER BY C1"));
    valores.last() = QStringLiteral("40");
    // With the right value back in place the row is found, and q stays open on it, so the caller
    // can read the returned fields directly. The empty first list asks for no ordering.
    EXPECT_TRUE(sql.Seek(q, QStringLiteral("EVDK"), {}, {QStringLiteral("C40")}, campos, valores));
    EXPECT_EQ(q.FieldByName(QStringLiteral("C40")).AsInteger(), 40);
    QStringList linhas;
    // SQLSeekOrdem only writes text into the list and needs no query. The false argument gives
    // DESC, and empty key lists leave out the WHERE line altogether.
    sql.SQLSeekOrdem(linhas, QStringLiteral("EVDK"), false, {QStringLiteral("C1")}, {QStringLiteral("*")}, {}, {});
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM EVDK"), QStringLiteral("ORDER BY C1 DESC")}));
    try {
        sql.Seek(q, QStringLiteral("EVDK"), {}, {}, {}, {});
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Defina os campos de retorno do comando SEEK..."));
    }
}

// Values reach the builder as ready SQL text, not as data. A string must therefore pass through
// getFormatedString, which adds the quotes and doubles an inner apostrophe, while an expression
// such as A+1 is passed as it is.
TEST_F(ConstrutorFirebird, InsertUpdateDeleteGuardamOApostrofo) {
    executa(QStringLiteral("CREATE TABLE EVDX (A INTEGER, B VARCHAR(40) CHARACTER SET WIN1252, CDNOTA INTEGER)"));
    sql.SQLInsert(q, QStringLiteral("EVDX"),
                  {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), sql.getFormatedString(QStringLiteral("O'Brien"))}});
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("INSERT INTO EVDX("), QStringLiteral("a,"), QStringLiteral("b)"), QStringLiteral("VALUES ("),
                                    QStringLiteral("1,"), QStringLiteral("'O''Brien')")}));
    TvdQuery l(&c());
    l.SQL() << QStringLiteral("SELECT B FROM EVDX");
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("O'Brien"));

    // A goes from 1 to 2 through the raw expression. The row is found by cdNota, which the insert
    // left unset: the value NULL must become IS NULL, since a comparison with = NULL matches no
    // row.
    sql.SQLUpdate(
        q, QStringLiteral("EVDX"),
        {{QStringLiteral("B"), sql.getFormatedString(QStringLiteral("São João d'Aliança"))}, {QStringLiteral("A"), QStringLiteral("A+1")}},
        {{QStringLiteral("cdNota"), QStringLiteral("NULL")}});
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("UPDATE EVDX"), QStringLiteral("SET "), QStringLiteral("B='São João d''Aliança',"),
                                    QStringLiteral("A=A+1"), QStringLiteral("WHERE cdNota IS NULL")}));
    // Opening l again runs its SELECT anew, so it reads the updated text.
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("São João d'Aliança"));

    // a column name from a caller cannot carry a statement
    EXPECT_THROW(sql.SQLUpdate(q, QStringLiteral("EVDX"), {{QStringLiteral("B=1; --"), QStringLiteral("2")}}, {}), EvdErro);
    // nothing to set is refused before any statement runs
    EXPECT_THROW(sql.SQLUpdate(q, QStringLiteral("EVDX"), TCamposSQL{}, {{QStringLiteral("A"), QStringLiteral("1")}}), EvdErro);

    // with the SQL trace on, the statement is also left in <title>SQL.txt
    vdAplicacao.SetNomeSistema(QStringLiteral("Mirel"));
    // The trace is on for a single insert because the file is compared as a whole: the lines of
    // that statement, each ended by a line break.
    vdAplicacao.SetvdGravaSQL(true);
    sql.SQLInsert(q, QStringLiteral("EVDX"), {{QStringLiteral("A"), QStringLiteral("5")}});
    vdAplicacao.SetvdGravaSQL(false);
    EXPECT_EQ(ambiente.LeArquivo(QStringLiteral("MirelSQL.txt")), QStringLiteral("INSERT INTO EVDX(\nA)\nVALUES (\n5)\n"));
    sql.SQLDelete(q, QStringLiteral("EVDX"), {{QStringLiteral("A"), QStringLiteral("5")}});
    // This matches nothing, as the update above turned the 1 into 2. One row is left until the
    // delete with A = 2 removes it.
    sql.SQLDelete(q, QStringLiteral("EVDX"), {{QStringLiteral("A"), QStringLiteral("1")}});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDX")), 1);
    sql.SQLDelete(q, QStringLiteral("EVDX"), {{QStringLiteral("A"), QStringLiteral("2")}});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDX")), 0);
}

// The pairs are given in the order C, B, A while the table has A, B, C, so an insert that relied
// on the table's order would put values in the wrong columns. The update then multiplies the
// stored 3 by 10.
TEST_F(ConstrutorFirebird, ParesColunaValorMantemCadaValorNaSuaColuna) {
    executa(QStringLiteral("CREATE TABLE EVDP (A INTEGER, B VARCHAR(40) CHARACTER SET WIN1252, C INTEGER)"));
    sql.SQLInsert(q, QStringLiteral("EVDP"),
                  {{QStringLiteral("C"), QStringLiteral("3")}, {QStringLiteral("B"), sql.getFormatedString(QStringLiteral("d'Água"))},
                   {QStringLiteral("A"), QStringLiteral("1")}});
    sql.SQLUpdate(q, QStringLiteral("EVDP"), {{QStringLiteral("C"), QStringLiteral("C*10")}}, {{QStringLiteral("A"), QStringLiteral("1")}});
    TvdQuery l(&c());
    l.SQL() << QStringLiteral("SELECT A, B, C FROM EVDP");
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("A")).AsInteger(), 1);
    EXPECT_EQ(l.FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("d'Água"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("C")).AsInteger(), 30);
    l.Close();
    // An insert without a single column is refused with an error, as an update with nothing to set
    // is.
    EXPECT_THROW(sql.SQLInsert(q, QStringLiteral("EVDP"), TCamposSQL{}), EvdErro);
    sql.SQLDelete(q, QStringLiteral("EVDP"), {{QStringLiteral("A"), QStringLiteral("1")}});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDP")), 0);
}

TEST_F(ConstrutorFirebird, DeleteComTrintaChavesSoApagaQuemCasaComTodas) {
    QStringList colunas, valores;
    TCamposSQL chaves;
    for (int i = 1; i <= 30; ++i) {
        colunas << QStringLiteral("COLUNA_COMPRIDA_%1 INTEGER").arg(i);
        chaves.append({QStringLiteral("COLUNA_COMPRIDA_%1").arg(i), QString::number(i)});
        valores << QString::number(i);
    }
    executa(QStringLiteral("CREATE TABLE EVDD (") + colunas.join(',') + ')');
    executa(QStringLiteral("INSERT INTO EVDD VALUES (") + valores.join(',') + ')');
    QStringList outra = valores;
    // The second row differs from the first only in the thirtieth column, 99 in place of 30. If
    // the delete lost its last condition, both rows would go and the count would be 0.
    outra[29] = QStringLiteral("99");
    executa(QStringLiteral("INSERT INTO EVDD VALUES (") + outra.join(',') + ')');
    sql.SQLDelete(q, QStringLiteral("EVDD"), chaves);
    EXPECT_GT(q.SQL().size(), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDD")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COLUNA_COMPRIDA_30 FROM EVDD")), 99);
}

// Each row tests one condition: row 1 has a partner and FL 'S', so it changes; row 2 has a partner
// but FL 'N'; row 3 has 'S' but no partner in EVDB. Only the first may become 'novo1'.
TEST_F(ConstrutorFirebird, UpdateComInnerViraMerge) {
    executa(QStringLiteral("CREATE TABLE EVDA (CD INTEGER, NM VARCHAR(20), FL CHAR(1))"));
    executa(QStringLiteral("CREATE TABLE EVDB (CD INTEGER, NM VARCHAR(20))"));
    executa(QStringLiteral("INSERT INTO EVDA VALUES (1, 'velho', 'S')"));
    executa(QStringLiteral("INSERT INTO EVDA VALUES (2, 'velho', 'N')"));
    executa(QStringLiteral("INSERT INTO EVDA VALUES (3, 'velho', 'S')"));
    executa(QStringLiteral("INSERT INTO EVDB VALUES (1, 'novo1')"));
    executa(QStringLiteral("INSERT INTO EVDB VALUES (2, 'novo2')"));
    sql.updateComInner(q, QStringLiteral("EVDA A"), QStringLiteral("EVDB B"), QStringLiteral("A.CD = B.CD"), QStringLiteral("NM = B.NM"),
                       QStringLiteral("A.FL = 'S'"));
    // The filter goes into the ON clause. There is no branch for unmatched rows, so a row that
    // fails the filter is simply left alone.
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("MERGE INTO EVDA A USING EVDB B"), QStringLiteral("ON A.CD = B.CD"),
                                    QStringLiteral("AND A.FL = 'S'"), QStringLiteral("WHEN MATCHED THEN"), QStringLiteral("UPDATE SET NM = B.NM")}));
    TvdQuery l(&c());
    l.SQL() << QStringLiteral("SELECT CD, NM FROM EVDA ORDER BY CD");
    l.Open();
    QStringList nomes;
    for (; !l.Eof(); l.Next()) nomes << l.FieldByName(QStringLiteral("NM")).AsString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("novo1"), QStringLiteral("velho"), QStringLiteral("velho")}));
}

// The two column lists are paired by position, CD with S.CODIGO, NM with S.NOME and QT with
// S.QTDE. Key 1 exists, so its QT goes from 10 to 11; key 2 does not, so it is inserted with 22.
TEST_F(ConstrutorFirebird, UpdateOuInsertComInnerAtualizaEInsere) {
    executa(QStringLiteral("CREATE TABLE EVDP (CD INTEGER, NM VARCHAR(20), QT INTEGER)"));
    executa(QStringLiteral("CREATE TABLE EVDS (CODIGO INTEGER, NOME VARCHAR(20), QTDE INTEGER)"));
    executa(QStringLiteral("INSERT INTO EVDP VALUES (1, 'um', 10)"));
    executa(QStringLiteral("INSERT INTO EVDS VALUES (1, 'UM', 11)"));
    executa(QStringLiteral("INSERT INTO EVDS VALUES (2, 'DOIS', 22)"));
    const QStringList p{QStringLiteral("NM"), QStringLiteral("QT")};
    const QStringList s{QStringLiteral("S.NOME"), QStringLiteral("S.QTDE")};
    // the key is written in the insert too
    sql.updateOuInsertComInner(q, QStringLiteral("EVDP P"), QStringList{QStringLiteral("CD")} + p, QStringList{QStringLiteral("S.CODIGO")} + s,
                               QStringLiteral("P.CD"), QStringLiteral("S.CODIGO"), QStringLiteral("EVDS S"));
    EXPECT_EQ(q.SQL().first(), QStringLiteral("MERGE INTO EVDP P USING EVDS S"));
    EXPECT_TRUE(q.SQL().contains(QStringLiteral("WHEN NOT MATCHED THEN INSERT (")));
    EXPECT_TRUE(q.SQL().contains(QStringLiteral("     NM = S.NOME, ")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDP")), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT QT FROM EVDP WHERE CD = 1")), 11);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT QT FROM EVDP WHERE CD = 2")), 22);

    // A marker text shows that lists of different length, here three against two, are refused
    // before q is touched.
    q.SQL() = QStringList{QStringLiteral("intocada")};
    try {
        sql.updateOuInsertComInner(q, QStringLiteral("EVDP P"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                   {QStringLiteral("x"), QStringLiteral("y")}, QStringLiteral("P.CD"), QStringLiteral("S.CODIGO"),
                                   QStringLiteral("EVDS S"));
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CamposPrincipal e CamposSecundaria não tem o mesmo número de campos em [updateOuInsertComInner]"));
    }
    EXPECT_EQ(q.SQL(), QStringList{QStringLiteral("intocada")});
}

// Shifting from position 3 moves 3, 4 and 5 to 4, 5 and 6, which leaves 3 free for a new entry.
// Farm 2 has the same positions and must keep them, so its highest stays 5.
TEST_F(ConstrutorFirebird, DeslocaOrdemSoDaGranjaAtualEDaPosicaoEmDiante) {
    executa(QStringLiteral("CREATE TABLE EVDO (CDEMPRESA INTEGER, ORDEM INTEGER)"));
    for (int i = 1; i <= 5; ++i) {
        executa(QStringLiteral("INSERT INTO EVDO VALUES (1, %1)").arg(i));
        executa(QStringLiteral("INSERT INTO EVDO VALUES (2, %1)").arg(i));
    }
    sql.DeslocaOrdem(q, QStringLiteral("EVDO"), QStringLiteral("+"), 3);
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("UPDATE EVDO"), QStringLiteral("SET Ordem = Ordem+1"), QStringLiteral("WHERE cdEmpresa =1"),
                                    QStringLiteral("AND Ordem >=3")}));
    TvdQuery l(&c());
    l.SQL() << QStringLiteral("SELECT LIST(ORDEM, ',') FROM (SELECT ORDEM FROM EVDO WHERE CDEMPRESA = 1 ORDER BY ORDEM)");
    l.Open();
    EXPECT_EQ(l.Fields(0).AsString(), QStringLiteral("1,2,4,5,6"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT MAX(ORDEM) FROM EVDO WHERE CDEMPRESA = 2")), 5);
    // The sign is written into the statement as text, so anything longer, such as "+1;", has to be
    // refused.
    EXPECT_THROW(sql.DeslocaOrdem(q, QStringLiteral("EVDO"), QStringLiteral("+1;"), 3), EvdErro);
}

// The trigger sets MARCA to 1 on insert, so each row shows whether it was active at that moment:
// row 1 keeps NULL, row 2 gets 1. Without a list of names the call acts on the table's triggers;
// with one, on those named, whatever their case.
TEST_F(ConstrutorFirebird, AtivaTriggersUsaAlterTrigger) {
    executa(QStringLiteral("CREATE TABLE EVDT (CD INTEGER, MARCA INTEGER)"));
    executa(QStringLiteral("CREATE TRIGGER TRG_EVDT_MARCA FOR EVDT BEFORE INSERT AS BEGIN NEW.MARCA = 1; END"));
    EXPECT_TRUE(sql.AtivaTriggers(q, QStringLiteral("evdt"), false));
    executa(QStringLiteral("INSERT INTO EVDT (CD) VALUES (1)"));
    EXPECT_TRUE(sql.AtivaTriggers(q, QStringLiteral("EVDT"), true, {QStringLiteral("trg_evdt_marca")}));
    executa(QStringLiteral("INSERT INTO EVDT (CD) VALUES (2)"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDT WHERE CD = 1 AND MARCA IS NULL")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT MARCA FROM EVDT WHERE CD = 2")), 1);
    // An unknown trigger is reported by the return value and not by an exception, so callers have
    // to look at the result.
    EXPECT_FALSE(sql.AtivaTriggers(q, QStringLiteral("EVDT"), true, {QStringLiteral("TRG_QUE_NAO_EXISTE")}));
}

TEST_F(ConstrutorFirebird, ExistenciaDeIndiceEGenerator) {
    executa(QStringLiteral("CREATE TABLE EVDI (CD INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(10))"));
    executa(QStringLiteral("CREATE INDEX IX_EVDI_NM ON EVDI (NM)"));
    executa(QStringLiteral("CREATE SEQUENCE SEQ_EVDI"));
    EXPECT_TRUE(sql.ExisteIndice(q, QStringLiteral("ix_evdi_nm")));
    // The apostrophe must stay part of the name searched for. If it ended the literal, the
    // condition '1'='1' would hold for any row and the answer would be true.
    EXPECT_FALSE(sql.ExisteIndice(q, QStringLiteral("ix_x' OR '1'='1")));
    EXPECT_TRUE(sql.ExisteIndiceTabela(q, QStringLiteral("ix_evdi_nm")));
    EXPECT_TRUE(sql.ExisteGenerator(q, QStringLiteral("seq_evdi")));
    EXPECT_FALSE(sql.ExisteGenerator(q, QStringLiteral("seq_nada")));
}

// The columns cover an accented text in a set character set, a scaled number and a date, where a
// wrongly carried type would spoil the value or the statement.
TEST_F(ConstrutorFirebird, RenomearTabelaLevaColunasELinhas) {
    executa(QStringLiteral("CREATE TABLE EVDVELHA (CD INTEGER NOT NULL, NM VARCHAR(30) CHARACTER SET WIN1252, VL NUMERIC(18,5), DT DATE)"));
    executa(QStringLiteral("INSERT INTO EVDVELHA VALUES (1, 'Ação', 2.5, '2024-05-03')"));
    sql.RenomearTabela(q, QStringLiteral("EVDVELHA"), false, QStringLiteral("EVDNOVA"));
    TvdQuery l(&c());
    l.SQL() << QStringLiteral("SELECT * FROM EVDNOVA");
    l.Open();
    EXPECT_EQ(l.FieldByName(QStringLiteral("NM")).AsString(), QStringLiteral("Ação"));
    EXPECT_DOUBLE_EQ(l.FieldByName(QStringLiteral("VL")).AsFloat(), 2.5);
    EXPECT_FALSE(sql.ExisteGenerator(q, QStringLiteral("x")));
    // The old name must be gone afterwards, so selecting from it has to fail.
    EXPECT_THROW(c().ExecutaComando(QStringLiteral("SELECT * FROM EVDVELHA")), EvdErroBanco);

    // only-if-missing with an existing new table changes nothing
    executa(QStringLiteral("CREATE TABLE EVDOUTRA (CD INTEGER)"));
    // With the flag set, an existing target stops the rename: EVDNOVA keeps its single row and
    // EVDOUTRA remains under its old name.
    sql.RenomearTabela(q, QStringLiteral("EVDOUTRA"), true, QStringLiteral("EVDNOVA"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM EVDNOVA")), 1);
    EXPECT_NO_THROW(c().ExecutaComando(QStringLiteral("SELECT * FROM EVDOUTRA")));
}

// The new query is an object separate from q but shares its connection, so a caller can run a
// second statement without giving up the one in q.
TEST_F(ConstrutorFirebird, SegundaQueryNaMesmaConexao) {
    auto outra = TvdCustomSQL::CriaQueryMesmaConexao(q);
    EXPECT_EQ(outra->Connection(), &c());
    outra->SQL() << QStringLiteral("SELECT 1 AS UM FROM RDB$DATABASE");
    outra->Open();
    EXPECT_EQ(outra->FieldByName(QStringLiteral("UM")).AsInteger(), 1);
}

// Both calls can be repeated on a database in any state: dropping a missing table still returns
// true, and adding a column a second time raises nothing. The final SELECT proves that the column
// was really created.
TEST_F(ConstrutorFirebird, DropEAdicionaColunaNuncaReclamam) {
    EXPECT_TRUE(sql.DropTable(q, QStringLiteral("NAO_EXISTE")));
    executa(QStringLiteral("CREATE TABLE EVDC (CD INTEGER)"));
    sql.AdicionaColunaDataHora(q, QStringLiteral("EVDC"), QStringLiteral("dtAlteracao"));
    sql.AdicionaColunaDataHora(q, QStringLiteral("EVDC"), QStringLiteral("dtAlteracao"));  // already there
    EXPECT_NO_THROW(c().ExecutaComando(QStringLiteral("SELECT DTALTERACAO FROM EVDC")));
}

// This test uses no database. Each builder method writes its text into q before running it, so
// with a null connection the run fails with EvdErroBanco and the finished text can still be
// compared.
TEST(ConstrutorTexto, TextosAccessDosComandos) {
    // Declared first so that it is destroyed last, after the database type has been changed
    // several times below.
    const TRestauraAplicacao restaura;  // whatever way the test ends
    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    TvdCustomSQL sql;
    TvdQuery q(static_cast<TvdConnection*>(nullptr));
    q.SetConnection(nullptr);
    EXPECT_THROW(sql.updateComInner(q, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A.CD = B.CD"), QStringLiteral("A.X = B.X"),
                                    QStringLiteral("A.Y = 1")),
                 EvdErroBanco);
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("UPDATE A INNER JOIN B"), QStringLiteral("ON A.CD = B.CD"), QStringLiteral("SET A.X = B.X"),
                                    QStringLiteral("WHERE A.Y = 1")}));
    // For Access, MySQL and PostgreSQL the text is a MAX query, unlike the generator draw on
    // Firebird, and each has its own shape. The MySQL form turns the NULL of an empty table into 0
    // with COALESCE.
    EXPECT_THROW(sql.GetMaxField(q, QStringLiteral("evdX"), QStringLiteral("cd")), EvdErroBanco);
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("SELECT tbl1.Maior"), QStringLiteral("FROM ("), QStringLiteral("  SELECT MAX(cd) AS Maior"),
                                    QStringLiteral("  FROM evdX"), QStringLiteral(") AS tbl1")}));
    vdAplicacao.SeTvdDBType(T::vddbtypeMySQL);
    EXPECT_THROW(sql.GetMaxField(q, QStringLiteral("evdX"), QStringLiteral("cd")), EvdErroBanco);
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("SELECT COALESCE(MAX(cd), 0) as Maior"), QStringLiteral("FROM evdX")}));
    vdAplicacao.SeTvdDBType(T::vddbtypePostgreSQL);
    EXPECT_THROW(sql.GetMaxField(q, QStringLiteral("evdX"), QStringLiteral("cd")), EvdErroBanco);
    EXPECT_EQ(q.SQL(), (QStringList{QStringLiteral("SELECT x.Maior FROM ( SELECT MAX(cd) as Maior"),
                                    QString(22, ' ') + QStringLiteral("FROM evdX"), QString(20, ' ') + QStringLiteral(") x ")}));
    // updateComInner has no Oracle branch, so it must stop with an error naming the method. The
    // condition argument, given in the Access call above, can be left out.
    vdAplicacao.SeTvdDBType(T::vddbtypeOracle);
    try {
        sql.updateComInner(q, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("y"));
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco nao definido [updateComInner]"));
    }
}

}  // namespace
