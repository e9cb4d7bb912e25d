// The query component on a real database: reading rows, EXECUTE BLOCK, the delete
// check, the remembered sort, the SQL dump and the connection's command reports; rows made in
// the program written into a table.
#include "core/app/vdAplicacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh database with three small tables. EVDMUNICIPIO and EVDENTIDADE declare
// no foreign key to EVDUF, so the database itself does not guard the references and the delete
// check must find them with its own queries.
class QueryTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetNomeSistema(QStringLiteral("Mirel"));
        // A query takes the trace setting when it is created, so it is off before a test makes
        // one.
        vdAplicacao.SetvdGravaSQL(false);
        c().ExecutaComando(QStringLiteral("CREATE TABLE EVDUF (CDUF VARCHAR(2) NOT NULL PRIMARY KEY, NMUF VARCHAR(30), NUORDEM INTEGER)"));
        c().ExecutaComando(QStringLiteral("CREATE TABLE EVDMUNICIPIO (CDMUNICIPIO INTEGER, CDUF VARCHAR(2))"));
        c().ExecutaComando(QStringLiteral("CREATE TABLE EVDENTIDADE (CDENTIDADE INTEGER, CDUF VARCHAR(2))"));
        // NUORDEM runs RS 1, SC 2, PR 3, unlike the alphabetical PR, RS, SC, so a test can tell
        // which column the rows were sorted by.
        for (const char* l : {"('SC', 'Santa Catarina', 2)", "('PR', 'Paraná', 3)", "('RS', 'Rio Grande do Sul', 1)"})
            c().ExecutaComando(QStringLiteral("INSERT INTO EVDUF VALUES ") + QString::fromUtf8(l));
    }
    void TearDown() override { vdAplicacao.SetvdGravaSQL(false); }
    TvdConnection& c() { return banco.Conexao(); }
    // Walks the whole result from the first row and leaves the query at the end, so a caller must
    // move it, with First or Last, before reading a field of a row.
    QStringList coluna(TvdQuery& q, const QString& nome) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(nome).AsString();
        return r;
    }
    // Declared before banco because banco is built from it; members are destroyed in reverse
    // order, so it also outlives banco.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

TEST_F(QueryTeste, AbrePercorreELeCamposPeloNome) {
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT cdUF, nmUF, nuOrdem") << QStringLiteral("FROM evdUF ORDER BY cdUF");
    q.Open();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(coluna(q, QStringLiteral("cduf")), (QStringList{QStringLiteral("PR"), QStringLiteral("RS"), QStringLiteral("SC")}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NMUF")).AsString(), QStringLiteral("Paraná"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuOrdem")).AsInteger(), 3);
    // FindField reports a missing column through Existe, while FieldByName throws; names are
    // matched without regard to letter case.
    EXPECT_FALSE(q.FindField(QStringLiteral("naoExiste")).Existe());
    EXPECT_THROW(q.FieldByName(QStringLiteral("naoExiste")), EvdErro);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CDUF")).AsString(), QStringLiteral("SC"));
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(QueryTeste, ComandoFalhoLevantaEConsultaVaziaTemEof) {
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT * FROM EVDUF WHERE CDUF = 'XX'");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    // An empty result still knows its columns: the field is found and reads as NULL instead of
    // throwing.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("CDUF")).IsNull());
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT * FROM TABELA_INEXISTENTE");
    EXPECT_THROW(q.Open(), EvdErroBanco);
    TvdQuery semConexao(static_cast<TvdConnection*>(nullptr));
    semConexao.SetConnection(nullptr);
    semConexao.SQL() << QStringLiteral("SELECT 1 FROM RDB$DATABASE");
    EXPECT_THROW(semConexao.Open(), EvdErroBanco);
}

// An error raised while the rows are fetched (here a division by zero on the second row)
// throws like a refused statement: the rows read before it never pass for the whole result.
TEST_F(QueryTeste, ErroAoBuscarLinhasLevantaEmVezDeTruncar) {
    TvdQuery q(&c());
    // Ordered by nuOrdem, the first row gives 10 / (1 - 2) = -10 and is readable; the second
    // divides by 2 - 2 = 0, so the error comes after one good row.
    q.SQL() << QStringLiteral("SELECT cdUF, 10 / (nuOrdem - 2) AS X FROM evdUF ORDER BY nuOrdem");
    EXPECT_THROW(q.Open(), EvdErroBanco);
    // The failed Open leaves the query closed with no rows, and the same object can run another
    // statement afterwards.
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT cdUF FROM evdUF");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
}

// A refused statement says what ran it and what it was, with the password masked; a query
// runs only on its own connection, never on the program's.
TEST_F(QueryTeste, ErroDoBancoTrazOperacaoEComandoSemSenha) {
    TvdQuery q(&c());
    q.setObjectName(QStringLiteral("qyTeste"));
    q.SQL() << QStringLiteral("SELECT 'masterkey' AS S FROM TABELA_INEXISTENTE");
    try {
        q.Open();
        FAIL() << "o comando devia ser recusado";
    } catch (const EvdErroBanco& e) {
        // The operation is the object's name followed by the method called, which is why
        // setObjectName comes before Open.
        EXPECT_EQ(e.Operacao(), QStringLiteral("qyTeste.Open"));
        EXPECT_TRUE(e.Comando().contains(QStringLiteral("TABELA_INEXISTENTE"))) << e.Comando().toStdString();
        EXPECT_FALSE(e.Comando().contains(QStringLiteral("masterkey"), Qt::CaseInsensitive)) << e.Comando().toStdString();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("qyTeste.Open")));
    }
    try {
        c().ExecutaComando(QStringLiteral("DELETE FROM TABELA_INEXISTENTE"), QStringLiteral("LimpaTeste"));
        FAIL() << "o comando devia ser recusado";
    } catch (const EvdErroBanco& e) {
        EXPECT_EQ(e.Operacao(), QStringLiteral("LimpaTeste"));
        EXPECT_EQ(e.Comando(), QStringLiteral("DELETE FROM TABELA_INEXISTENTE"));
    }

    TvdConnection* doPrograma = vdAplicacao.GetADOConnection();
    // The program's connection is set to one that works, so the throw proves that the query did
    // not fall back on it. The old pointer is put back at the end, since this connection goes away
    // with the fixture.
    vdAplicacao.SetADOConnection(&c());
    TvdQuery semConexao;
    semConexao.SQL() << QStringLiteral("SELECT 1 FROM RDB$DATABASE");
    EXPECT_THROW(semConexao.Open(), EvdErroBanco);
    vdAplicacao.SetADOConnection(doPrograma);
}

TEST_F(QueryTeste, ExecuteBlockGuardaSuasVariaveis) {
    TvdQuery q(&c());
    // The colons here mark the block's own variables and also stand inside the literal ':x'. They
    // must reach Firebird unchanged; taken for query parameters, they would break the block.
    q.SQL() << QStringLiteral("EXECUTE BLOCK RETURNS (NMOBJETO VARCHAR(100))") << QStringLiteral("AS")
            << QStringLiteral("DECLARE VARIABLE IDCONEXAO INTEGER;") << QStringLiteral("BEGIN")
            << QStringLiteral("  FOR SELECT NUORDEM FROM EVDUF ORDER BY NUORDEM INTO :IDCONEXAO DO") << QStringLiteral("  BEGIN")
            << QStringLiteral("    NMOBJETO = 'T_' || :IDCONEXAO || ':x';") << QStringLiteral("    SUSPEND;") << QStringLiteral("  END")
            << QStringLiteral("END");
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("NMOBJETO")), (QStringList{QStringLiteral("T_1:x"), QStringLiteral("T_2:x"), QStringLiteral("T_3:x")}));
    q.SQL().clear();
    q.SQL() << QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN")
            << QStringLiteral("  SELECT COUNT(*) FROM EVDUF INTO :N;")
            << QStringLiteral("  UPDATE EVDUF SET NUORDEM = NUORDEM + :N; END");
    q.ExecSQL();
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT SUM(NUORDEM) AS S FROM EVDUF");
    q.Open();
    // The block counts 3 rows and adds 3 to each, so the sum goes from 1 + 2 + 3 = 6 to 15.
    EXPECT_EQ(q.FieldByName(QStringLiteral("S")).AsInteger(), 15);
}

TEST_F(QueryTeste, ComandosSaoInformadosAConexao) {
    QSignalSpy inicio(&c(), &TvdConnection::WillExecute);
    QSignalSpy fim(&c(), &TvdConnection::ExecuteComplete);
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT * FROM EVDUF");
    q.Open();
    ASSERT_EQ(inicio.count(), 1);
    // The first index picks the emission, the second its argument: WillExecute starts with the SQL
    // text, ExecuteComplete with a row count.
    EXPECT_EQ(inicio.at(0).at(0).toString(), QStringLiteral("SELECT * FROM EVDUF"));
    ASSERT_EQ(fim.count(), 1);
    EXPECT_EQ(fim.at(0).at(0).toInt(), 3);  // the rows the command returned
    q.SQL().clear();
    q.SQL() << QStringLiteral("UPDATE EVDUF SET NUORDEM = 0 WHERE CDUF <> 'SC'");
    EXPECT_EQ(q.ExecSQL(), 2);
    EXPECT_EQ(fim.last().at(0).toInt(), 2);
}

TEST_F(QueryTeste, IntegridadeReferencialAntesDeExcluir) {
    c().ExecutaComando(QStringLiteral("INSERT INTO EVDMUNICIPIO VALUES (1, 'SC')"));
    c().ExecutaComando(QStringLiteral("INSERT INTO EVDENTIDADE VALUES (1, 'SC')"));
    c().ExecutaComando(QStringLiteral("INSERT INTO EVDENTIDADE VALUES (2, 'PR')"));
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT * FROM EVDUF ORDER BY CDUF");
    q.Open();
    EXPECT_TRUE(VerificaIntegridadeReferencial(q));  // no lines: every delete allowed

    // Each line names a table, two columns and the title shown in the message. The lines are
    // checked in order and the first match ends the search.
    q.vdReferentialIntegrity << QStringLiteral("evdMunicipio;cdUF;cdUF;Municípios") << QStringLiteral("evdEntidade;cdUF;cdUF;Entidades");
    // Created after q was opened, so it counts just the check's own queries.
    QSignalSpy inicio(&c(), &TvdConnection::WillExecute);
    q.First();  // PR: only an entity refers to it
    try {
        VerificaIntegridadeReferencial(q);
        FAIL() << "sem exceção";
    } catch (const EvdErro& e) {
        // The dialog breaks the line at the carriage return.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Item não pode ser excluído. \rEstá vinculado a tabela de Entidades"));
    }
    // For PR the EVDMUNICIPIO query finds nothing and the EVDENTIDADE query finds row 2, hence
    // two.
    EXPECT_EQ(inicio.count(), 2);
    q.Last();  // SC: both refer; only the first line is queried
    inicio.clear();
    try {
        VerificaIntegridadeReferencial(q);
        FAIL();
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("Municípios")));
    }
    EXPECT_EQ(inicio.count(), 1);
    // With the default message switched off a blocked delete returns false instead of throwing,
    // which leaves the wording to the caller.
    q.vdDefaultDeleteMessage = false;
    EXPECT_FALSE(VerificaIntegridadeReferencial(q));
    q.First();
    q.Next();  // RS: nobody refers
    EXPECT_TRUE(VerificaIntegridadeReferencial(q));

    // a key value with an apostrophe stays inside its literal
    c().ExecutaComando(QStringLiteral("INSERT INTO EVDUF VALUES ('''x', 'Aspas', 9)"));
    // The stored key is 'x, with a leading apostrophe; put into the check's SQL without doubling
    // it, the apostrophe would end the literal early and the query would fail.
    q.Close();
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT * FROM EVDUF WHERE NUORDEM = 9");
    q.Open();
    EXPECT_TRUE(VerificaIntegridadeReferencial(q));

    // A line that cannot be checked still throws although the default message is off: an unknown
    // column is reported as EvdErro, an unknown table as EvdErroBanco.
    q.vdReferentialIntegrity = QStringList{QStringLiteral("evdMunicipio;cdUF;naoExiste;Municípios")};
    EXPECT_THROW(VerificaIntegridadeReferencial(q), EvdErro);
    q.vdReferentialIntegrity = QStringList{QStringLiteral("evdNada;cdUF;cdUF;Nada")};
    EXPECT_THROW(VerificaIntegridadeReferencial(q), EvdErroBanco);
}

TEST_F(QueryTeste, OrdenacaoLembradaAoReabrir) {
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT CDUF, NMUF, NUORDEM FROM EVDUF ORDER BY CDUF");
    q.Open();
    // Descending NUORDEM gives PR 3, SC 2, RS 1. The text stays in vdSort after Close and is
    // applied again by the next Open, over the ORDER BY of the SQL.
    q.SetSort(QStringLiteral("NUORDEM DESC"));  // the user clicked a grid title
    EXPECT_EQ(coluna(q, QStringLiteral("CDUF")), (QStringList{QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("RS")}));
    q.Close();
    EXPECT_EQ(q.vdSort, QStringLiteral("NUORDEM DESC"));
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("CDUF")), (QStringList{QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("RS")}));

    // a sort naming a column the new SQL no longer returns is not applied
    q.Close();
    // NUORDEM DESC is still remembered but the column is gone, so Open succeeds and the order of
    // the SQL stands.
    q.SQL() = QStringList{QStringLiteral("SELECT CDUF FROM EVDUF ORDER BY CDUF")};
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("CDUF")), (QStringList{QStringLiteral("PR"), QStringLiteral("RS"), QStringLiteral("SC")}));
    // nor a sort text without a blank
    q.Close();
    q.vdSort = QStringLiteral("CDUF");
    // Descending SQL makes the difference visible: had CDUF been applied as an ascending sort, PR
    // would come first instead of SC.
    q.SQL() = QStringList{QStringLiteral("SELECT CDUF FROM EVDUF ORDER BY CDUF DESC")};
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("CDUF")).first(), QStringLiteral("SC"));
    // SetSort is stricter than Open: a text it cannot use, by form or by unknown column, throws
    // instead of being skipped.
    EXPECT_THROW(q.SetSort(QStringLiteral("CDUF; DROP")), EvdErro);
    EXPECT_THROW(q.SetSort(QStringLiteral("NADA ASC")), EvdErro);
}

// Rows made in the program open the query as a read would: replacing the rows before, by
// field name, with the Aberta signal, the remembered sort and no statement sent.
TEST_F(QueryTeste, AbreSobreLinhasDoPrograma) {
    TvdQuery q(&c());
    q.SQL() << QStringLiteral("SELECT CDUF, NMUF, NUORDEM FROM EVDUF ORDER BY CDUF");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    q.SetSort(QStringLiteral("NUORDEM DESC"));  // the user clicked a grid title
    QSignalSpy aberta(&q, &TvdQuery::Aberta);
    QSignalSpy enviados(&c(), &TvdConnection::WillExecute);
    // The columns differ from those of the SQL: PESO is new and NMUF is gone, so looking up NMUF
    // later must fail.
    std::vector<std::vector<QVariant>> linhas{{QStringLiteral("AM"), 1, QVariant()}, {QStringLiteral("BA"), 3, 2.5}};
    q.AbreLinhas({QStringLiteral("CDUF"), QStringLiteral("NUORDEM"), QStringLiteral("PESO")}, linhas);
    EXPECT_EQ(aberta.count(), 1);
    EXPECT_EQ(enviados.count(), 0);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldNames(), (QStringList{QStringLiteral("CDUF"), QStringLiteral("NUORDEM"), QStringLiteral("PESO")}));
    // the remembered sort put the larger order first
    EXPECT_EQ(coluna(q, QStringLiteral("CDUF")), (QStringList{QStringLiteral("BA"), QStringLiteral("AM")}));
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cduf")).AsString(), QStringLiteral("AM"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("PESO")).IsNull());
    q.First();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO")).AsFloat(), 2.5);
    EXPECT_THROW(q.FieldByName(QStringLiteral("NMUF")), EvdErro);
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(QueryTeste, DumpDoSQLSoComOTraceLigadoNaCriacao) {
    const QString arquivo = ambiente.Arquivo(QStringLiteral("MirelSQL.txt"));
    TvdQuery antes(&c());  // made with the trace off
    vdAplicacao.SetvdGravaSQL(true);
    antes.SQL() << QStringLiteral("SELECT 1 AS A FROM RDB$DATABASE");
    antes.Open();
    EXPECT_FALSE(QFile::exists(arquivo));
    TvdQuery depois(&c());
    depois.SQL() << QStringLiteral("SELECT CDUF") << QStringLiteral("FROM EVDUF");
    depois.Open();
    // The file ends each SQL line with a line break, while RetornaTextoSQL puts breaks only
    // between lines; an empty SQL gives an empty text.
    EXPECT_EQ(ambiente.LeArquivo(QStringLiteral("MirelSQL.txt")), QStringLiteral("SELECT CDUF\nFROM EVDUF\n"));
    EXPECT_EQ(RetornaTextoSQL(depois), QStringLiteral("SELECT CDUF\nFROM EVDUF"));
    depois.SQL().clear();
    EXPECT_EQ(RetornaTextoSQL(depois), QString());
}

TEST_F(QueryTeste, ModeloParaGrades) {
    TvdQuery q(&c());
    // The model is attached while the query is closed and follows it through Open and Close
    // without being made again.
    TvdQueryModel modelo(&q);
    EXPECT_EQ(modelo.rowCount(), 0);
    q.SQL() << QStringLiteral("SELECT CDUF, NUORDEM FROM EVDUF ORDER BY CDUF");
    q.Open();
    EXPECT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.columnCount(), 2);
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NUORDEM"));
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("PR"));
    // Sorting through the model sorts the query itself: RS, with NUORDEM 1, moves to the top and
    // the query holds the new sort text.
    modelo.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("RS"));
    EXPECT_EQ(q.Sort(), QStringLiteral("NUORDEM ASC"));
    q.Close();
    EXPECT_EQ(modelo.rowCount(), 0);
}

TEST_F(QueryTeste, GravaLinhasDoProgramaComTextoVazioENulo) {
    c().ExecutaComando(QStringLiteral("CREATE TABLE LINHAS (N INTEGER, T VARCHAR(10), D DATE, V DOUBLE PRECISION)"));
    QSignalSpy inicio(&c(), &TvdConnection::WillExecute);
    QSignalSpy fim(&c(), &TvdConnection::ExecuteComplete);
    const std::vector<std::vector<QVariant>> linhas{
        {1, QStringLiteral("X"), QDate(2025, 3, 17), 1.5},
        // an empty text stays '' and a value-less variant is NULL, typed or not
        {2, QVariant(QString()), QVariant(), QVariant(QMetaType(QMetaType::Double))},
        {3, QVariant(QMetaType(QMetaType::QString)), QDate(2024, 2, 29), 2.25},
        // a double into an integer column is rounded as the database assigns it
        {4.6, QStringLiteral("O'Brien"), QVariant(), -0.5},
    };
    EXPECT_EQ(GravaLinhas(c(), QStringLiteral("LINHAS"), {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("V")}, linhas), 4);
    EXPECT_EQ(inicio.count(), 1) << "uma instrução preparada para todas as linhas";
    EXPECT_EQ(fim.last().at(0).toInt(), 4);
    TvdQuery q(&c());
    // COALESCE turns NULL into a visible mark, because an empty text and a NULL could otherwise
    // both read back as an empty string.
    q.SQL() << QStringLiteral("SELECT N, COALESCE(T, '<nulo>') AS T, COALESCE(CAST(D AS VARCHAR(10)), '<nulo>') AS D, "
                              "COALESCE(CAST(V AS VARCHAR(20)), '<nulo>') AS V FROM LINHAS ORDER BY N");
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("N")), QStringList({"1", "2", "3", "5"}));
    EXPECT_EQ(coluna(q, QStringLiteral("T")), QStringList({"X", "", "<nulo>", "O'Brien"}));
    EXPECT_EQ(coluna(q, QStringLiteral("D")), QStringList({"2025-03-17", "<nulo>", "2024-02-29", "<nulo>"}));
    q.Close();

    EXPECT_EQ(GravaLinhas(c(), QStringLiteral("LINHAS"), {QStringLiteral("N")}, {}), 0);
    try {
        // Row 1 is complete and row 2 lacks T. The whole call is refused, with rows counted from
        // one in the message, and the later count of 4 shows that 7 was not kept.
        GravaLinhas(c(), QStringLiteral("LINHAS"), {QStringLiteral("N"), QStringLiteral("T")}, {{7, QStringLiteral("a")}, {8}});
        ADD_FAILURE() << "uma linha sem todos os valores foi aceita";
    } catch (const EvdErro& e) {
        EXPECT_NE(e.Mensagem().indexOf(QStringLiteral("A linha 2 tem 1 valores para 2 colunas.")), -1) << e.Mensagem().toStdString();
    }
    // Table and column names become part of the SQL text and cannot be bound as values, so these
    // two, which carry more SQL, are refused with EvdErro.
    EXPECT_THROW(GravaLinhas(c(), QStringLiteral("LINHAS; DROP TABLE EVDUF"), {QStringLiteral("N")}, {{1}}), EvdErro);
    EXPECT_THROW(GravaLinhas(c(), QStringLiteral("LINHAS"), {QStringLiteral("N) SELECT 1 FROM RDB$DATABASE --")}, {{1}}), EvdErro);
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT COUNT(*) AS N FROM LINHAS");
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 4) << "nada gravado de uma chamada com linha incompleta";
}

// One UPDATE prepared once for rows computed in the program, all in one transaction: a row the
// database refuses undoes the rows before it; a caller's transaction is joined and left open.
TEST_F(QueryTeste, ExecutaPorLinhaNumaSoTransacao) {
    c().ExecutaComando(QStringLiteral("CREATE TABLE DIAS (D DATE NOT NULL, V INTEGER CHECK (V >= 0))"));
    c().ExecutaComando(QStringLiteral("INSERT INTO DIAS (D, V) VALUES ('2025-03-17', 0)"));
    c().ExecutaComando(QStringLiteral("INSERT INTO DIAS (D, V) VALUES ('2025-03-18', 0)"));
    const QString sql = QStringLiteral("UPDATE DIAS SET V = ? WHERE D = ?");
    const QDate d17(2025, 3, 17), d18(2025, 3, 18);
    // Reads V through a new query each time, in date order, so the 17th comes first in the lists
    // compared below.
    const auto valores = [&] {
        TvdQuery q(&c());
        q.SQL() << QStringLiteral("SELECT V FROM DIAS ORDER BY D");
        q.Open();
        return coluna(q, QStringLiteral("V"));
    };
    QSignalSpy inicio(&c(), &TvdConnection::WillExecute);
    // The 2 is the number of values per row, matching the two question marks; each row lists V
    // first and the date second, as in the SQL.
    EXPECT_EQ(ExecutaPorLinha(c(), sql, 2, {{5, d17}, {7, d18}}), 2);
    EXPECT_EQ(inicio.count(), 1) << "uma instrução preparada para todas as linhas";
    EXPECT_FALSE(c().InTransaction());
    EXPECT_EQ(valores(), QStringList({"5", "7"}));

    // Day 17 is first set to 9, then -1 breaks the CHECK on day 18; both must read as before, 5
    // and 7.
    EXPECT_THROW(ExecutaPorLinha(c(), sql, 2, {{9, d17}, {-1, d18}}), EvdErroBanco);
    EXPECT_FALSE(c().InTransaction());
    EXPECT_EQ(valores(), QStringList({"5", "7"})) << "a primeira linha desfeita com a recusa da segunda";

    {
        TEscopoTransacao t(c());
        EXPECT_EQ(ExecutaPorLinha(c(), sql, 2, {{1, d17}}), 1);
        EXPECT_TRUE(t.Aberta()) << "a transação do chamador segue aberta";
        // The rollback belongs to the caller. Had ExecutaPorLinha committed the joined
        // transaction, day 17 would still read 1 afterwards instead of 5.
        t.Rollback();
    }
    EXPECT_EQ(valores(), QStringList({"5", "7"}));
}

}  // namespace
