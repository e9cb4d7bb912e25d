// Work tables on a real database: names, the shared tables the update makes, creation on
// first use where the update did not, emptying, several connections at once, and the
// clean-up of the numbered tables crashed runs of before left.
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using T = TvdDBType;
using F = TvdTipoCampo;

// The connection table as the schema has it.
void CriaTabelaConexoes(TvdConnection& c, int proximo = 1) {
    // DTCONEXAOBDSAIDA is nullable and is what tells a finished run from one that died:
    // FinalizaSessaoConexao fills it, and a run that never gets there leaves it null. The clean-up
    // test depends on that difference.
    c.ExecutaComando(QStringLiteral("CREATE TABLE EVDUSUARIOCONEXAOBD (IDCONEXAOBD INTEGER NOT NULL PRIMARY KEY, "
                                    "CDUSUARIO INTEGER NOT NULL, DTCONEXAOBDSAIDA TIMESTAMP)"));
    c.ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQ_EVDUSUARIOCONEXAOBD"));
    // The sequence is set one below the wanted number because the next step is what hands it out.
    // With proximo = 1234 it is restarted at 1233, and the first session to register gets 1234;
    // the default of 1 restarts at 0 and gives 1.
    c.ExecutaComando(QStringLiteral("ALTER SEQUENCE SEQ_EVDUSUARIOCONEXAOBD RESTART WITH %1").arg(proximo - 1));
}

// Reads the first column of the first row, so the query has to return one. A COUNT(*) does even
// when nothing matches; a plain SELECT on the system tables has a row just when the object exists,
// so those callers use it after the table was made.
qint64 Inteiro(TvdConnection& c, const QString& sql) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

// Firebird stores unquoted identifiers in upper case, so the name is raised before comparing:
// AUXT_Datas is looked up as AUXT_DATAS. Relation names are unique, which makes the count 0 or 1.
bool ExisteRelacao(TvdConnection& c, const QString& nome) {
    return Inteiro(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(nome.toUpper())) == 1;
}

// Sequences are listed in RDB$GENERATORS under their upper-case names, so the same raising applies
// as for relations. It lets a test tell a table numbered by a counter from one numbered by a real
// sequence.
bool ExisteGenerator(TvdConnection& c, const QString& nome) {
    return Inteiro(c, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(nome.toUpper())) == 1;
}

// One program run: its connection, registry and session.
struct Execucao {
    // registro is missing from the initializer list but is still built before sessao, because
    // members are built in the order they are declared. The session receives the connection and
    // the registry, so both must exist by then.
    Execucao(const TBancoTeste& banco, const QString& nome) : conexao(banco.NovaConexao(nome)), sessao(*conexao, registro) {}
    // Follows the order of a program start: take the number, insert the row that carries it,
    // declare the tables, mark them as not yet created, then write the user into the row. The user
    // comes last because it goes into the row inserted earlier. A failed ASSERT_TRUE leaves this
    // method but does not stop the test that called it.
    void Login(const QString& usuario) {
        ASSERT_TRUE(sessao.RegistraSessaoConexao());
        sessao.InsereSessaoConexao();
        DeclaraDatas();
        sessao.ReiniciaTabelasTemp();
        sessao.GravaUsuarioSessaoConexao(usuario);
    }
    // Kept apart from Login because the update declares its tables without logging in. The table
    // is registered first, since the index and the sequence are attached to the entry called
    // Datas.
    void DeclaraDatas() {
        TvdCustomSQL& s = vdCustomSQL;
        sessao.RegistraTabela(QStringLiteral("Datas"), {s.getSQLColuna(QStringLiteral("cdSeq"), F::ftInteger, false, true),
                                                        s.getSQLColuna(QStringLiteral("data"), F::ftDate, false, true),
                                                        s.getSQLColuna(QStringLiteral("nmDia"), F::ftString, false, true, {}, 0, 20)});
        sessao.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("data"), true, QString(),
                              sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString()));
        // Makes cdSeq number itself: Insere leaves the column out, and Dias reads back 1, 2, 3 in
        // the order of insertion.
        sessao.RegistraSequence(QStringLiteral("Datas"), QStringLiteral("cdSeq"));
    }
    // The day goes straight between quotes in the statement, so it must not contain an apostrophe.
    // cdSeq is left out on purpose, to let the table's own numbering fill it.
    void Insere(const QString& tabela, const QString& dia) {
        conexao->ExecutaComando(QStringLiteral("INSERT INTO %1 (data, nmDia) VALUES (CURRENT_DATE, '%2')").arg(tabela, dia));
    }
    // Joins number and day, so one comparison checks both the rows and their numbering: two
    // inserts give "1:seg" and "2:ter". An empty table gives an empty list.
    QStringList Dias(const QString& tabela) {
        QStringList r;
        TvdQuery q(conexao.get());
        q.SQL() << QStringLiteral("SELECT cdSeq, nmDia FROM %1 ORDER BY cdSeq").arg(tabela);
        q.Open();
        for (; !q.Eof(); q.Next()) r << QString::number(q.Fields(0).AsInteger()) + ':' + q.Fields(1).AsString();
        return r;
    }
    // The order of these three fields matters. They are destroyed from last to first, so the
    // session goes before the registry and the connection it was built on.
    std::unique_ptr<TvdConnection> conexao;
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp sessao;
};

class TabelasTemp : public ::testing::Test {
protected:
    // The database type and the user are global to the program, so each test starts from known
    // values. The user "7" shows up in object names taken before a connection number exists, and
    // in the Access names.
    void SetUp() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        vdAplicacao.SetUsuario(QStringLiteral("7"));
    }
    // Some tests switch to Access halfway or install a message handler. Both are global and would
    // leak into the next test; the handler may also capture a local variable of a test that has
    // already ended.
    void TearDown() override {
        vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
        DefineRespostaMensagens({});
    }
    // Declared before banco because banco is built from it, and destroyed after it for the same
    // reason.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

TEST_F(TabelasTemp, NomesDasTabelasCompartilhadasEDosObjetosDaConexao) {
    CriaTabelaConexoes(banco.Conexao(), 1234);
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    // a work table's name is the same before and after the number is taken, for every connection
    EXPECT_EQ(s.NomeTabelaTrabalho(QStringLiteral("Datas")), QStringLiteral("AUXT_Datas"));
    // Without a connection number the session name ends in the user, 7. Once RegistraSessaoConexao
    // has run, the same kind of name ends in the number, 1234.
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("SEQ"), QStringLiteral("Datas")), QStringLiteral("SEQT_Datas_7"));
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1234);
    EXPECT_EQ(s.NomeTabelaTrabalho(QStringLiteral("ChecagensGranja")), QStringLiteral("AUXT_ChecagensGranja"));
    // a sequence made at run time stays the connection's own
    EXPECT_EQ(s.RetornaNomeSequencia(QStringLiteral("ChecagensGranja")), QStringLiteral("SEQT_ChecagensGranja_1234"));
    // AUXT_ (5) plus the 29 letters of this name would be 34 characters. The name is cut to 30
    // from the front of the table part: the first four letters, Dese, go and the last 25 stay. Two
    // long names with the same ending therefore give the same table.
    const QString longo = s.NomeTabelaTrabalho(QStringLiteral("DesempenhoReprodutivoMatrizes"));
    EXPECT_EQ(longo, QStringLiteral("AUXT_mpenhoReprodutivoMatrizes"));
    EXPECT_EQ(longo.size(), 30);
    // The trigger name swaps the five characters of AUXT_ for TRG__, so a table name that fits in
    // 30 characters gives a trigger name that fits too.
    EXPECT_EQ(s.NomeTrigger(longo), QStringLiteral("TRG__mpenhoReprodutivoMatrizes"));
    // The counter name is the full table name in upper case behind CONT_, 35 characters here, so
    // the 30-character cut of the table name is not applied to it.
    EXPECT_EQ(TvdSessaoTabTemp::NomeContador(longo), QStringLiteral("CONT_AUXT_MPENHOREPRODUTIVOMATRIZES"));
    EXPECT_EQ(s.NomeObjetoTemporario(QStringLiteral("PesoMedNascLote"), QStringLiteral("cdLote"), QString()),
              QStringLiteral("o_PesoMedNascLotecdLote"));
    // Two columns on a long table name would run far past the limit, so just the resulting length
    // is checked here, not the exact text.
    const QString indice = s.NomeObjetoTemporario(QStringLiteral("DesempenhoReprodutivoMatrizes"), QStringLiteral("cdMatriz, dtCobertura"), QString());
    EXPECT_LE(indice.size(), 31);
    EXPECT_THROW(s.NomeObjetoTemporario(QStringLiteral("DesempenhoReprodutivoMatrizes"), QStringLiteral("cdMatriz"), QStringLiteral("XYZ")),
                 EvdErro);

    // The session already holds number 1234, yet under Access the names are built from the user:
    // AUXT_Datas_7. There the work table's name also carries this suffix, where Firebird has the
    // one shared name.
    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")), QStringLiteral("AUXT_Datas_7"));
    EXPECT_EQ(s.NomeTabelaTrabalho(QStringLiteral("Datas")), QStringLiteral("AUXT_Datas_7"));
    // A minus sign cannot stand in an unquoted name, so it becomes an underscore. After the
    // separating underscore, user -3 gives the double one in AUXT_Datas__3.
    vdAplicacao.SetUsuario(QStringLiteral("-3"));
    EXPECT_EQ(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")), QStringLiteral("AUXT_Datas__3"));
    vdAplicacao.SetUsuario(QStringLiteral("7"));
    // With the tables kept outside the main database, the name gets the auxiliary file in brackets
    // in front of it. BancoDemonstracao wins over this flag: with both set, the name comes back
    // bare.
    s.CriaTabTempFora = true;
    EXPECT_EQ(s.QualificaTabelaBancoAuxiliar(QStringLiteral("AUXT_Datas_7")), QStringLiteral("[bdAuxiliar.mdb].AUXT_Datas_7"));
    s.BancoDemonstracao = true;
    EXPECT_EQ(s.QualificaTabelaBancoAuxiliar(QStringLiteral("AUXT_Datas_7")), QStringLiteral("AUXT_Datas_7"));
}

TEST_F(TabelasTemp, DeclaracaoDeColunasPorBanco) {
    const TvdCustomSQL& s = vdCustomSQL;
    // The rows below are filled by position, so a new field must go in the same place in each of
    // them. Scale stands before size, as in the call to getSQLColuna.
    struct Caso {
        T tipo;
        F campo;
        bool chave, nulo;
        int escala, tamanho;
        const char* esperado;
    };
    // Each row gives the input of one call and the exact text expected, spaces included. Scale 5
    // with size 18 reads NUMERIC(18,5) in Firebird, while Access drops both and uses DOUBLE. A
    // one-character string gets no character set, and a memo gets the character set but no
    // collation.
    const Caso casos[] = {
        {T::vddbtypeFirebird, F::ftString, false, true, 0, 200, "NMCAMPOSELECAO VARCHAR(200) CHARACTER SET WIN1252 COLLATE PXW_INTL850"},
        {T::vddbtypeFirebird, F::ftString, false, true, 0, 1, "NMCAMPOSELECAO VARCHAR(1)"},
        {T::vddbtypeFirebird, F::ftMemo, false, true, 0, 50, "NMCAMPOSELECAO VARCHAR(50) CHARACTER SET WIN1252"},
        {T::vddbtypeMSAccess, F::ftString, false, true, 0, 200, "NMCAMPOSELECAO TEXT(200)"},
        {T::vddbtypeFirebird, F::ftInteger, true, false, 0, 0, "NMCAMPOSELECAO INTEGER NOT NULL  PRIMARY KEY "},
        {T::vddbtypeFirebird, F::ftCurrency, false, true, 5, 18, "NMCAMPOSELECAO NUMERIC(18,5)"},
        {T::vddbtypeMSAccess, F::ftCurrency, false, true, 5, 18, "NMCAMPOSELECAO DOUBLE"},
        {T::vddbtypeFirebird, F::ftDateTime, false, true, 0, 0, "NMCAMPOSELECAO TIMESTAMP"},
        {T::vddbtypeFirebird, F::ftBoolean, false, true, 0, 0, "NMCAMPOSELECAO BOOLEAN"},
        {T::vddbtypeMSAccess, F::ftCounter, false, true, 0, 0, "NMCAMPOSELECAO COUNTER"},
        {T::vddbtypeFirebird, F::ftBytes, false, true, 0, 0, "NMCAMPOSELECAO SMALLINT"},
    };
    // getSQLColuna takes the dialect from the global application object, so the type is set before
    // each call. The column name comes out in upper case in both databases.
    for (const Caso& c : casos) {
        vdAplicacao.SeTvdDBType(c.tipo);
        EXPECT_EQ(s.getSQLColuna(QStringLiteral("nmCampoSelecao"), c.campo, c.chave, c.nulo, {}, c.escala, c.tamanho), QLatin1String(c.esperado));
    }
    vdAplicacao.SeTvdDBType(T::vddbtypeFirebird);
    // The default goes between the type and NOT NULL, the order Firebird's grammar asks for. The
    // quotes are part of the value passed in, so a text default must bring its own.
    EXPECT_EQ(s.getSQLColuna(QStringLiteral("flAtivo"), F::ftString, false, false, QStringLiteral("'S'"), 0, 1),
              QStringLiteral("FLATIVO VARCHAR(1) DEFAULT 'S' NOT NULL "));
    QString mostrada;
    // Stands in for the message box: it keeps the text for the check below and answers at once, so
    // the test does not wait for a user. It holds mostrada by reference, which is why TearDown
    // removes it.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mostrada = t;
        return 0;
    });
    // A counter column has a declaration for Access (COUNTER) but not for Firebird. The call shows
    // the message first and then throws the silent abort, so the reason is found in the captured
    // text and not in the exception type.
    EXPECT_THROW(s.getSQLColuna(QStringLiteral("cdX"), F::ftCounter, false, true), EAbortSilencioso);
    EXPECT_EQ(mostrada, QStringLiteral("Tipo de campo não encontrado no \"TvdCustomSQL.getSQLColuna\" para a coluna \"cdX\""));
}

TEST_F(TabelasTemp, RegistroDeclaraUmaVezEApanhaNomesQueColidem) {
    CriaTabelaConexoes(banco.Conexao(), 12);
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    ASSERT_TRUE(s.RegistraSessaoConexao());
    s.RegistraTabela(QStringLiteral("Datas"), {QStringLiteral("A INTEGER")});
    // The second declaration of a name is dropped without an error, and the first columns stay.
    // Calling a declaring routine again is therefore harmless, but it cannot change a table
    // already in the registry.
    s.RegistraTabela(QStringLiteral("Datas"), {QStringLiteral("B INTEGER")});
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0].nmcolunas, QStringLiteral("A INTEGER"));
    EXPECT_EQ(registro[0].codigo, 1);
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12"));
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12"));
    // This name is the beginning of the one registered before it, a_DatasA12. Looking for it as a
    // piece of text in the list would wrongly find it already there, so the comparison has to be
    // made on whole names.
    s.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("A"), false, QStringLiteral("u"), QStringLiteral("a_DatasA1"));
    EXPECT_EQ(registro[0].nmindices, QStringLiteral("a_DatasA12,a_DatasA1"));
    // The third argument false gives DESCENDING, and "u" gives UNIQUE. With neither, the empty
    // places leave two spaces after CREATE. The repeated registration of a_DatasA12 adds no second
    // statement.
    EXPECT_EQ(registro[0].sqlindices, QStringLiteral("CREATE  INDEX a_DatasA12 ON AUXT_Datas (A); "
                                                     "CREATE DESCENDING UNIQUE INDEX a_DatasA1 ON AUXT_Datas (A); "));
    // two long names that end alike would share one table
    s.RegistraTabela(QStringLiteral("xxDesempenhoReprodutivoMatrizes"), {QStringLiteral("A INTEGER")});
    // A try block is used instead of EXPECT_THROW because the message is checked as well. Both
    // names end in the same 25 letters, so both would become AUXT_mpenhoReprodutivoMatrizes; the
    // second is refused, and the error has to name it.
    try {
        s.RegistraTabela(QStringLiteral("yyDesempenhoReprodutivoMatrizes"), {QStringLiteral("B INTEGER")});
        FAIL() << "colisão não apanhada";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().contains(s.RetornaNomeObjetoSessao(QStringLiteral("AUX"), QStringLiteral("Datas")).left(0) +
                                          QStringLiteral("AUXT_")));
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("yyDesempenhoReprodutivoMatrizes")));
    }
    // an index name already owned by another table
    s.RegistraTabela(QStringLiteral("Outra"), {QStringLiteral("A INTEGER")});
    // Index names are unique in a whole Firebird database, not per table. Repeating one on its own
    // table is ignored, as above, but claiming it for another table is an error.
    EXPECT_THROW(s.RegistraIndice(QStringLiteral("Outra"), QStringLiteral("A"), true, {}, QStringLiteral("a_DatasA12")), EvdErro);
}

// A database the update did not give the table to (one older than the program) gets it at its first use.
TEST_F(TabelasTemp, CriadaNoPrimeiroUsoQuandoOBancoNaoATem) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const int n = e.sessao.NumeroConexao();
    // Login declared the table without creating it; this call is what creates it, with its index
    // and its numbering.
    const QString tabela = e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_EQ(tabela, QStringLiteral("AUXT_Datas"));
    EXPECT_TRUE(ExisteRelacao(*e.conexao, tabela));
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'AUXT_DATAS'")),
              4);  // global temporary, rows kept across commits
    // numbered by the connection's counter, not by a sequence of the database
    EXPECT_FALSE(ExisteGenerator(*e.conexao, QStringLiteral("SEQT_Datas_%1").arg(n)));
    // Entry 0 is Datas, the one table Login declares. A table just created must count as matching
    // its declaration, or it would be made again at every start.
    EXPECT_TRUE(e.sessao.TabelaTrabalhoAtual(e.registro[0]));
    TvdQuery q(e.conexao.get());
    EXPECT_TRUE(vdCustomSQL.ExisteIndice(q, e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString())));
    e.Insere(tabela, QStringLiteral("seg"));
    e.Insere(tabela, QStringLiteral("ter"));
    EXPECT_EQ(e.Dias(tabela), (QStringList{QStringLiteral("1:seg"), QStringLiteral("2:ter")}));

    // a created table costs no statement
    QSignalSpy comandos(e.conexao.get(), &TvdConnection::WillExecute);
    EXPECT_EQ(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), tabela);
    EXPECT_EQ(comandos.count(), 0);

    // re-created: empty, numbering from 1 again
    e.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});

    // a new login re-creates every table at its next use
    e.sessao.ReiniciaTabelasTemp();
    EXPECT_FALSE(e.registro[0].flcriada);
    e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    EXPECT_TRUE(e.registro[0].flcriada);

    // never declared: the name, and nothing created
    EXPECT_EQ(e.sessao.RetornaTabelaTemp(QStringLiteral("Nunca")), QStringLiteral("AUXT_Nunca"));
    EXPECT_FALSE(ExisteRelacao(*e.conexao, QStringLiteral("AUXT_Nunca")));
}

TEST_F(TabelasTemp, IndiceQueJaExisteNaoECriadoDeNovoOsOutrosSim) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const QString segundo = e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("nmDia"), QString());
    // Registered after Login but before the first use, so the table is created with two indexes to
    // make. The failure of the first must not keep the second from being tried.
    e.sessao.RegistraIndice(QStringLiteral("Datas"), QStringLiteral("nmDia"), true, QString(), segundo);
    const QString tabela = e.sessao.NomeTabelaTrabalho(QStringLiteral("Datas"));
    // the first index name is already in the database
    const QString primeiro = e.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString());
    e.conexao->ExecutaComando(QStringLiteral("CREATE TABLE EVDOUTRA (DATA DATE)"));
    // Takes the name the work table's first index would have. Firebird does not accept the same
    // index name twice, even on different tables.
    e.conexao->ExecutaComando(QStringLiteral("CREATE INDEX %1 ON EVDOUTRA (DATA)").arg(primeiro));
    EXPECT_NO_THROW(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")));
    // cdSeq is not declared as a key, so no primary key index adds to the count. The 1 is the
    // index on nmDia; the name of the other stays with EVDOUTRA.
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1'").arg(tabela.toUpper())), 1);
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '%1'").arg(segundo.toUpper())), 1);
}

TEST_F(TabelasTemp, DentroDeUmaTransacaoSoEsvaziaNuncaCria) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    e.conexao->ExecutaComando(QStringLiteral("CREATE TABLE EVDNOTA (CD INTEGER)"));
    const QString tabela = e.sessao.NomeTabelaTrabalho(QStringLiteral("Datas"));

    // first use inside a saving transaction: created and committed on the side, this use refused
    e.conexao->BeginTrans();
    // A witness row: if creating the work table committed the caller's transaction, this row would
    // survive the rollback below. The count of 0 shows that it did not.
    e.conexao->ExecutaComando(QStringLiteral("INSERT INTO EVDNOTA VALUES (1)"));
    EXPECT_THROW(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), EvdErro);
    e.conexao->RollbackTrans();
    EXPECT_TRUE(ExisteRelacao(*e.conexao, tabela));
    EXPECT_EQ(Inteiro(*e.conexao, QStringLiteral("SELECT COUNT(*) FROM EVDNOTA")), 0);
    // The refusal was for that one call. Outside the transaction the table is already in the
    // database, so the same call now returns its name and the rows go in.
    e.Insere(e.sessao.RetornaTabelaTemp(QStringLiteral("Datas")), QStringLiteral("seg"));
    e.Insere(tabela, QStringLiteral("ter"));

    // an existing table is emptied inside the transaction, numbering from 1 again
    e.conexao->BeginTrans();
    // Inside a transaction the table is emptied with its structure kept, so the call is not
    // refused. The counter goes back as well, which is why the next row is 1 and not 3.
    e.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});
    e.conexao->CommitTrans();
    // The rows outlive the commit because this table is declared with the default end of rows,
    // kept until the connection closes.
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});
}

// A table still in use cannot be re-created: it is emptied and used. A creation the
// database refuses with no table behind it reaches the caller as the database's own refusal.
TEST_F(TabelasTemp, RecriacaoRecusadaEsvaziaATabelaQueExisteOuDaOErroReal) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao e(banco, QStringLiteral("execucao-1"));
    e.Login(QStringLiteral("7"));
    const QString tabela = e.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    e.Insere(tabela, QStringLiteral("seg"));
    {
        // a read of the same connection not yet at its end keeps the table in use
        e.Insere(tabela, QStringLiteral("ter"));
        // Uses Qt's query directly to hold a cursor open. Forward-only reading keeps the driver
        // from caching the result, and with two rows in the table and one fetched the cursor is
        // not at its end. The enclosing block closes it before the checks that follow.
        QSqlQuery leitura(e.conexao->Database());
        leitura.setForwardOnly(true);
        ASSERT_TRUE(leitura.exec(QStringLiteral("SELECT nmDia FROM %1 ORDER BY cdSeq").arg(tabela)));
        ASSERT_TRUE(leitura.next());
        EXPECT_EQ(leitura.value(0).toString(), QStringLiteral("seg"));
        QSignalSpy comandos(e.conexao.get(), &TvdConnection::WillExecute);
        // The re-creation is refused because of the open cursor, and the caller must not notice.
        // The DELETE looked for below shows that the fallback ran, not that the table was made
        // again.
        EXPECT_NO_THROW(e.sessao.RecriaTabelaTemp(QStringLiteral("Datas")));
        QStringList executados;
        for (const QList<QVariant>& c : comandos) executados << c.value(0).toString();
        EXPECT_TRUE(executados.contains(QStringLiteral("DELETE FROM ") + tabela)) << executados.join(" | ").toStdString();
    }
    // emptied, its trigger kept and its numbering from 1 again
    EXPECT_TRUE(e.Dias(tabela).isEmpty());
    e.Insere(tabela, QStringLiteral("qua"));
    EXPECT_EQ(e.Dias(tabela), QStringList{QStringLiteral("1:qua")});

    // The type name is invalid, so the CREATE itself fails. No table exists to fall back on, and
    // trying to empty it would replace the useful error with "Table unknown"; the two checks on
    // the message tell these cases apart.
    e.sessao.RegistraTabela(QStringLiteral("Invalida"), {QStringLiteral("cdSeq TIPOQUENAOEXISTE")});
    const QString invalida = e.sessao.NomeTabelaTrabalho(QStringLiteral("Invalida"));
    try {
        e.sessao.RetornaTabelaTemp(QStringLiteral("Invalida"));
        ADD_FAILURE() << "a creation the database refuses must throw";
    } catch (const EvdErro& erro) {
        EXPECT_TRUE(erro.Mensagem().contains(QStringLiteral("TIPOQUENAOEXISTE"), Qt::CaseInsensitive)) << erro.Mensagem().toStdString();
        EXPECT_FALSE(erro.Mensagem().contains(QStringLiteral("Table unknown"), Qt::CaseInsensitive)) << erro.Mensagem().toStdString();
    }
    EXPECT_FALSE(ExisteRelacao(*e.conexao, invalida));
}

TEST_F(TabelasTemp, RegistraSessaoCriaTabelaESequenciaQueFaltam) {
    // CriaTabelaConexoes is left out on purpose: registering the session has to create both the
    // connection table and its sequence, and still hand out number 1.
    std::vector<TTabelaTempRegistro> registro;
    TvdSessaoTabTemp s(banco.Conexao(), registro);
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1);
    s.InsereSessaoConexao();
    s.GravaUsuarioSessaoConexao(QStringLiteral("7"));
    // The return value is false here although the exit date is written, as the count of rows with
    // a date shows two lines down. Do not read it as a failure to close the row.
    EXPECT_FALSE(s.FinalizaSessaoConexao());
    EXPECT_EQ(Inteiro(banco.Conexao(), QStringLiteral("SELECT CDUSUARIO FROM EVDUSUARIOCONEXAOBD WHERE IDCONEXAOBD = 1")), 7);
    EXPECT_EQ(Inteiro(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM EVDUSUARIOCONEXAOBD WHERE DTCONEXAOBDSAIDA IS NOT NULL")), 1);
    // the number is kept for the run
    ASSERT_TRUE(s.RegistraSessaoConexao());
    EXPECT_EQ(s.NumeroConexao(), 1);
    std::vector<TTabelaTempRegistro> r2;
    // A second session on the same connection takes a new number, so the number belongs to the
    // session object. Registering the first one again just before kept its 1.
    TvdSessaoTabTemp outra(banco.Conexao(), r2);
    ASSERT_TRUE(outra.RegistraSessaoConexao());
    EXPECT_EQ(outra.NumeroConexao(), 2);

    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    std::vector<TTabelaTempRegistro> r3;
    TvdSessaoTabTemp access(banco.Conexao(), r3);
    // Access has no connection numbers: registering returns false and the number stays at -1.
    // Callers must accept that result there, as names use the user instead.
    EXPECT_FALSE(access.RegistraSessaoConexao());
    EXPECT_EQ(access.NumeroConexao(), -1);
}

// The statements a connection ran that change the schema.
QStringList ComandosDDL(const QSignalSpy& comandos) {
    // Matches at the start of the statement, so a word such as CREATE inside a text value does not
    // count. EXECUTE BLOCK is included because a block can run schema statements inside it.
    // "DELETE FROM AUXT_Datas" does not match; " create table X" does.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|RECREATE|ALTER|DROP|COMMENT|EXECUTE BLOCK)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    for (const QList<QVariant>& c : comandos)
        if (ddl.match(c.value(0).toString()).hasMatch()) r << c.value(0).toString();
    return r;
}

// The update makes every declared table once: a later update leaves them, a changed declaration
// makes its table again, and work tables no longer declared (the numbered ones of before) go.
TEST_F(TabelasTemp, AtualizacaoFazAsTabelasUmaVez) {
    CriaTabelaConexoes(banco.Conexao());
    // Three tables that differ in one respect each: a numbered leftover of a declared table, a
    // leftover of a table no longer declared, and one without the AUXT_ prefix, which the update
    // must not touch.
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE AUXT_Datas_5 (A INTEGER) ON COMMIT PRESERVE ROWS"));
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE AUXT_Velha_12 (A INTEGER)"));
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE EMRPERMANENTE (A INTEGER)"));
    {
        // The block ends the update's connection before a program starts on the database, as in
        // real use. The result 1 counts tables made; the two dropped ones are not in it.
        Execucao atualizacao(banco, QStringLiteral("atualizacao"));
        atualizacao.DeclaraDatas();
        EXPECT_EQ(atualizacao.sessao.AtualizaTabelasTrabalho(), 1);
        EXPECT_TRUE(ExisteRelacao(*atualizacao.conexao, QStringLiteral("AUXT_Datas")));
        EXPECT_FALSE(ExisteRelacao(*atualizacao.conexao, QStringLiteral("AUXT_Datas_5")));
        EXPECT_FALSE(ExisteRelacao(*atualizacao.conexao, QStringLiteral("AUXT_Velha_12")));
        EXPECT_TRUE(ExisteRelacao(*atualizacao.conexao, QStringLiteral("EMRPERMANENTE")));
        TvdQuery q(atualizacao.conexao.get());
        EXPECT_TRUE(vdCustomSQL.ExisteIndice(q, atualizacao.sessao.NomeObjetoTemporario(QStringLiteral("Datas"), QStringLiteral("data"), QString())));
        // nothing changed: nothing made again, no schema statement
        QSignalSpy comandos(atualizacao.conexao.get(), &TvdConnection::WillExecute);
        EXPECT_EQ(atualizacao.sessao.AtualizaTabelasTrabalho(), 0);
        EXPECT_TRUE(ComandosDDL(comandos).isEmpty()) << ComandosDDL(comandos).join(" | ").toStdString();
    }
    // a program starting on it: found as declared, used and emptied without touching the schema
    Execucao a(banco, QStringLiteral("programa-a"));
    a.Login(QStringLiteral("7"));
    // The spy starts after Login, so the statements of the session row stay out of the list. From
    // here on, finding, filling and emptying the table must produce no schema statement.
    QSignalSpy comandos(a.conexao.get(), &TvdConnection::WillExecute);
    EXPECT_TRUE(a.sessao.ConfereTabelasTrabalho().isEmpty());
    const QString tabela = a.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    a.Insere(tabela, QStringLiteral("seg"));
    a.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    a.Insere(tabela, QStringLiteral("ter"));
    EXPECT_EQ(a.Dias(tabela), QStringList{QStringLiteral("1:ter")});
    EXPECT_TRUE(ComandosDDL(comandos).isEmpty()) << ComandosDDL(comandos).join(" | ").toStdString();
    // Closed first because a table in use cannot be re-created, and the next update has to make
    // this one again.
    a.conexao->Close();

    // the declaration changes (a column more): the next update makes the table again
    Execucao nova(banco, QStringLiteral("atualizacao-2"));
    // The first three columns are meant to match the earlier declaration and NOVA is the added
    // one. Whether a table is out of date is judged from the declaration, and
    // ConfereTabelasTrabalho lists it by its declared name, Datas, not as AUXT_Datas.
    nova.sessao.RegistraTabela(QStringLiteral("Datas"), {QStringLiteral("CDSEQ INTEGER"), QStringLiteral("DATA DATE"),
                                                         QStringLiteral("NMDIA VARCHAR(20)"), QStringLiteral("NOVA INTEGER")});
    EXPECT_EQ(nova.sessao.ConfereTabelasTrabalho(), QStringList{QStringLiteral("Datas")});
    EXPECT_EQ(nova.sessao.AtualizaTabelasTrabalho(), 1);
    EXPECT_EQ(Inteiro(*nova.conexao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'AUXT_DATAS' "
                                                     "AND RDB$FIELD_NAME = 'NOVA'")),
              1);
    EXPECT_TRUE(nova.sessao.ConfereTabelasTrabalho().isEmpty());
}

// A table whose rows go with each transaction: made so (also over the table a database of before
// keeps with the same columns), never emptied by a statement, and empty again after the commit.
TEST_F(TabelasTemp, TabelaDaTransacaoComecaVaziaESaiNoCommit) {
    CriaTabelaConexoes(banco.Conexao());
    const auto tipoDaTabela = [](TvdConnection& c) {
        // 4: rows kept until the connection ends; 5: until the transaction ends
        return Inteiro(c, QStringLiteral("SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'AUXT_BLOCOS'"));
    };
    // The same list is used for both declarations, so the end of rows is the single difference. A
    // check that compared columns alone would miss it.
    const QStringList colunas{QStringLiteral("CDEMPRESA INTEGER"), QStringLiteral("NUPARTOS INTEGER")};
    {
        // Plays the earlier database: declared without the last argument, the table keeps its rows
        // across commits and gets type 4.
        Execucao antes(banco, QStringLiteral("atualizacao-antes"));
        antes.sessao.RegistraTabela(QStringLiteral("Blocos"), colunas);
        EXPECT_EQ(antes.sessao.AtualizaTabelasTrabalho(), 1);
        EXPECT_FALSE(antes.sessao.LinhasSaemNoCommit(QStringLiteral("Blocos")));
        EXPECT_EQ(tipoDaTabela(*antes.conexao), 4);
    }
    Execucao a(banco, QStringLiteral("programa"));
    ASSERT_TRUE(a.sessao.RegistraSessaoConexao());
    a.sessao.RegistraTabela(QStringLiteral("Blocos"), colunas, TFimLinhasTabTemp::Transacao);
    EXPECT_TRUE(a.sessao.LinhasSaemNoCommit(QStringLiteral("Blocos")));
    // the same columns with the other end of rows: out of date, made again at its first use
    EXPECT_EQ(a.sessao.ConfereTabelasTrabalho(), QStringList{QStringLiteral("Blocos")});
    QSignalSpy comandos(a.conexao.get(), &TvdConnection::WillExecute);
    const QString tabela = a.sessao.RetornaTabelaTemp(QStringLiteral("Blocos"));
    EXPECT_EQ(tipoDaTabela(*a.conexao), 5);
    EXPECT_TRUE(a.sessao.ConfereTabelasTrabalho().isEmpty());
    // found as declared on the next start: used with no DELETE
    a.sessao.ReiniciaTabelasTemp();
    comandos.clear();
    EXPECT_EQ(a.sessao.RetornaTabelaTemp(QStringLiteral("Blocos")), tabela);
    for (const QList<QVariant>& c : comandos) EXPECT_FALSE(c.value(0).toString().contains(QLatin1String("DELETE"))) << c.value(0).toString().toStdString();

    // The explicit transaction keeps the row between the insert and the sum. Filling and reading
    // must share one transaction: the sum is 12 before the commit and the count is 0 after it.
    a.conexao->BeginTrans();
    a.conexao->ExecutaComando(QStringLiteral("INSERT INTO %1 (CDEMPRESA, NUPARTOS) VALUES (1, 12)").arg(tabela));
    EXPECT_EQ(Inteiro(*a.conexao, QStringLiteral("SELECT SUM(NUPARTOS) FROM %1").arg(tabela)), 12);
    a.conexao->CommitTrans();
    EXPECT_EQ(Inteiro(*a.conexao, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), 0);

    // Access keeps plain tables: the filler empties them itself
    vdAplicacao.SeTvdDBType(T::vddbtypeMSAccess);
    // The declaration is still Transacao, but the answer depends on the database as well. A caller
    // must ask here before relying on the commit to empty the table.
    EXPECT_FALSE(a.sessao.LinhasSaemNoCommit(QStringLiteral("Blocos")));
}

// One table for both connections: each sees, numbers and empties only its own rows.
TEST_F(TabelasTemp, DuasConexoesNaoVeemAsLinhasUmaDaOutra) {
    CriaTabelaConexoes(banco.Conexao());
    Execucao a(banco, QStringLiteral("usuario-a"));
    Execucao b(banco, QStringLiteral("usuario-b"));
    a.Login(QStringLiteral("7"));
    // The same user on both sides, so the separation can come only from the connection.
    b.Login(QStringLiteral("7"));
    ASSERT_NE(a.sessao.NumeroConexao(), b.sessao.NumeroConexao());
    const QString ta = a.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString tb = b.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_EQ(ta, tb);
    a.Insere(ta, QStringLiteral("a1"));
    b.Insere(tb, QStringLiteral("b1"));
    a.Insere(ta, QStringLiteral("a2"));
    EXPECT_EQ(a.Dias(ta), (QStringList{QStringLiteral("1:a1"), QStringLiteral("2:a2")}));
    EXPECT_EQ(b.Dias(tb), QStringList{QStringLiteral("1:b1")});
    // Empties b's rows while a is still connected and has rows in the same table. A drop or a
    // DELETE that reached beyond its own connection would show in a's count of 2.
    b.sessao.RecriaTabelaTemp(QStringLiteral("Datas"));
    EXPECT_EQ(a.Dias(ta).size(), 2);
    EXPECT_TRUE(b.Dias(tb).isEmpty());
    a.Insere(ta, QStringLiteral("a3"));  // b's restart leaves a's numbering alone
    EXPECT_EQ(a.Dias(ta).last(), QStringLiteral("3:a3"));
}

// The numbered tables of the program of before, made here by hand as it made them.
TEST_F(TabelasTemp, TerceiraConexaoApagaSoAsSobrasDaExecucaoQueCaiu) {
    CriaTabelaConexoes(banco.Conexao());
    // Held by pointer so that this run can be ended in the middle of the test. The logins below
    // take numbers 1 (caiu), 2 (viva) and 3 (outroUsuario); the number is copied because the
    // object is gone when the names are checked.
    auto caiu = std::make_unique<Execucao>(banco, QStringLiteral("caiu"));
    Execucao viva(banco, QStringLiteral("viva"));
    Execucao outroUsuario(banco, QStringLiteral("outro-usuario"));
    caiu->Login(QStringLiteral("7"));
    viva.Login(QStringLiteral("7"));
    outroUsuario.Login(QStringLiteral("8"));
    const int nCaiu = caiu->sessao.NumeroConexao();
    // Creates the table through the fixture's connection, not through the run's own, so the
    // leftovers exist independently of the runs they are named after.
    auto numerada = [&](const Execucao& e) {
        const QString t = QStringLiteral("AUXT_Datas_%1").arg(e.sessao.NumeroConexao());
        banco.Conexao().ExecutaComando(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE %1 (A INTEGER) ON COMMIT PRESERVE ROWS").arg(t));
        return t;
    };
    const QString tCaiu = numerada(*caiu);
    const QString tViva = numerada(viva);
    const QString tOutro = numerada(outroUsuario);
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQT_Datas_%1").arg(nCaiu));
    // the shared table, and a declared one whose name ends in the crashed run's number
    const QString compartilhada = viva.sessao.RetornaTabelaTemp(QStringLiteral("Datas"));
    // With number 1 this becomes AUXT_Periodo_1, which looks just like a leftover of the crashed
    // run. What protects it is being declared, not its name.
    viva.sessao.RegistraTabela(QStringLiteral("Periodo_%1").arg(nCaiu), {QStringLiteral("A INTEGER")});
    const QString periodo = viva.sessao.RetornaTabelaTemp(QStringLiteral("Periodo_%1").arg(nCaiu));
    // permanent objects whose names end like the crashed run's work objects
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE EMRRESERVA_%1 (CD INTEGER)").arg(nCaiu));
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQ_EMRRESERVA_%1").arg(nCaiu));
    // Unlike the two above, this one is work material and has to go: the SEQT_ prefix with the
    // number followed by a P is also recognised as belonging to run 1.
    banco.Conexao().ExecutaComando(QStringLiteral("CREATE SEQUENCE SEQT_Extra_%1P").arg(nCaiu));
    caiu->conexao->Close();  // the run dies without finishing its row
    caiu.reset();

    Execucao terceira(banco, QStringLiteral("terceira"));
    terceira.Login(QStringLiteral("7"));
    // Each session has its own registry, so the declaration made by viva is unknown here. Without
    // this line AUXT_Periodo_1 would look like a leftover to the clean-up.
    terceira.sessao.RegistraTabela(QStringLiteral("Periodo_%1").arg(nCaiu), {QStringLiteral("A INTEGER")});
    // The three are AUXT_Datas_1, SEQT_Datas_1 and SEQT_Extra_1P. The run is found through its
    // row: same user, no exit date and a connection that no longer exists.
    EXPECT_EQ(terceira.sessao.ApagaObjetosTemporarios(QStringLiteral("7")), 3);
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, compartilhada));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, periodo));
    EXPECT_FALSE(ExisteRelacao(*terceira.conexao, tCaiu));
    EXPECT_FALSE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQT_Datas_%1").arg(nCaiu)));
    EXPECT_FALSE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQT_Extra_%1P").arg(nCaiu)));
    // nothing else: the live run of the same user, another user, permanent objects
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, tViva));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, tOutro));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, QStringLiteral("EMRRESERVA_%1").arg(nCaiu)));
    EXPECT_TRUE(ExisteGenerator(*terceira.conexao, QStringLiteral("SEQ_EMRRESERVA_%1").arg(nCaiu)));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, QStringLiteral("EVDUSUARIOCONEXAOBD")));
    viva.Insere(compartilhada, QStringLiteral("ainda"));
    EXPECT_EQ(viva.Dias(compartilhada), QStringList{QStringLiteral("1:ainda")});
    // once the live run ends normally, its objects go too
    viva.sessao.FinalizaSessaoConexao();
    viva.conexao->Close();
    EXPECT_EQ(terceira.sessao.ApagaObjetosTemporarios(QStringLiteral("7")), 1);
    EXPECT_FALSE(ExisteRelacao(*terceira.conexao, tViva));
    EXPECT_TRUE(ExisteRelacao(*terceira.conexao, compartilhada));
}

// A plain TEST, as the function decides from the two strings alone and needs no database.
TEST(TabelasTempAccess, SobrasDoUsuarioPeloNome) {
    EXPECT_TRUE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_1"), QStringLiteral("1")));
    // The part after the last underscore must equal the user: 11 ends in 1 but belongs to another
    // user, so a plain "ends with" comparison would delete the wrong table.
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_11"), QStringLiteral("1")));
    // A name starting with x counts as temporary too, while evdUsuario_1 is kept although its
    // ending matches. Prefix and user are both required.
    EXPECT_TRUE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("xEstoque_1"), QStringLiteral("1")));
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("evdUsuario_1"), QStringLiteral("1")));
    EXPECT_FALSE(EhTabelaTemporariaAccessDoUsuario(QStringLiteral("AUXT_Datas_2"), QStringLiteral("1")));
}

// The builder's declarations go to the data module's registry.
TEST_F(TabelasTemp, ConstrutorDeclaraNoModuloDeDados) {
    CriaTabelaConexoes(banco.Conexao(), 40);
    // The free functions used below take no session or registry, and their declarations land in
    // this module, so it must exist and be connected before they are called.
    TvdDataModule dm;
    dm.ADOConnection().SetConnectionString(banco.Conexao().ConnectionString());
    dm.ADOConnection().SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    dm.ADOConnection().Open();
    // The selection group stores the company with its rows; the count at the end looks for
    // CDEMPRESA = 3.
    vdAplicacao.SetEmpresa(QStringLiteral("3"));
    ASSERT_TRUE(RegistraSessaoConexao());
    const QStringList colunas{vdCustomSQL.getSQLColuna(QStringLiteral("cdMatriz"), F::ftInteger, false, true)};
    vdCustomSQL.RegistraTabelaTemporaria(QStringLiteral("PesoMedNascLote"), colunas);
    // No index name is passed: the builder forms it from table and column and registers it, giving
    // o_PesoMedNascLotecdMatriz.
    vdCustomSQL.RegistraIndiceTemporario(QStringLiteral("PesoMedNascLote"), QStringLiteral("cdMatriz"));
    ASSERT_EQ(dm.cdsListaTabelasTemp().size(), 1u);
    EXPECT_EQ(dm.cdsListaTabelasTemp()[0].nmindices, QStringLiteral("o_PesoMedNascLotecdMatriz"));
    EXPECT_EQ(RetornaTabelaTemp(QStringLiteral("PesoMedNascLote")), QStringLiteral("AUXT_PesoMedNascLote"));
    TvdQuery q(&dm.ADOConnection());
    // the table is shared: switching its index off for a bulk fill is left alone
    QSignalSpy comandos(&dm.ADOConnection(), &TvdConnection::WillExecute);
    // Altering the index of a shared table would be a schema change affecting other connections as
    // well, so the call must send no such statement. RDB$INDEX_INACTIVE at 0 means the index is
    // still active.
    vdCustomSQL.AtivaIndice(q, QStringLiteral("PesoMedNascLote"), false, QStringLiteral("cdMatriz"));
    EXPECT_TRUE(ComandosDDL(comandos).isEmpty());
    EXPECT_EQ(Inteiro(dm.ADOConnection(), QStringLiteral("SELECT RDB$INDEX_INACTIVE FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                                         "'O_PESOMEDNASCLOTECDMATRIZ'")),
              0);

    // the selection group: declared, re-created empty and filled with the missing keys
    dm.ADOConnection().ExecutaComando(QStringLiteral("CREATE TABLE EMRFASE (CDFASE INTEGER, NMFASE VARCHAR(30))"));
    dm.ADOConnection().ExecutaComando(QStringLiteral("INSERT INTO EMRFASE VALUES (1, 'Gestação')"));
    dm.ADOConnection().ExecutaComando(QStringLiteral("INSERT INTO EMRFASE VALUES (2, 'Maternidade')"));
    // Does the whole cycle in one call: declares the group table, empties it and inserts the keys
    // of EMRFASE that it lacks. The table starts empty, so both phases are missing and two rows
    // are expected.
    vdCustomSQL.AtualizaGrupoSelecao(q, QStringLiteral("evdGrupoSelecao"), QStringLiteral("nmFase"), QStringLiteral("cdFase"),
                                     QStringLiteral("emrFase"), QStringLiteral("nmCampoSelecao"), QStringLiteral("cdSelecao"));
    const QString grupo = RetornaTabelaTemp(QStringLiteral("evdGrupoSelecao"));
    EXPECT_EQ(grupo, QStringLiteral("AUXT_evdGrupoSelecao"));
    EXPECT_EQ(Inteiro(dm.ADOConnection(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDEMPRESA = 3 AND ORDEM = 9999999").arg(grupo)), 2);
}

}  // namespace
