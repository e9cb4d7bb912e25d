/*
 * Checks the script runner from the text up to the database. The first tests collect statements
 * through a callback and need no database: they cover splitting, files pulled in by EXECUTE
 * SCRIPT, section headers and the sorting of drop errors. The AplicaScript tests then write a
 * Releases.sql with dated sections, apply it to a test database and look at the returned date, the
 * date recorded in CTRL and the tables left behind. The date recorded by one run is what the next
 * run takes as its starting point.
 */
#include "core/db/ScriptsAtualizacao.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs a script text and collects the statements the runner would send to the database.
QStringList comandos(const QString& texto, const QString& pasta = QDir::tempPath()) {
    QStringList lista;
    TExecutorScriptSQL executor(pasta, [&](const QString& c) { lista << c; });
    // An exception from the runner passes through to the caller and the list gathered so far is
    // lost, so a test that needs both builds its own executor.
    executor.ExecutaScriptSQL(texto);
    return lista;
}

}  // namespace

// ---- statement splitting ----

struct CasoDivisao {
    const char* nome;
    const char* texto;
    // Statements are expected without their terminator, and SET TERM lines are not expected at
    // all.
    QStringList esperado;
};
// googletest finds this by argument lookup; without it a failing case would be shown as raw bytes.
void PrintTo(const CasoDivisao& c, std::ostream* os) { *os << c.nome; }

class DivisaoComandos : public ::testing::TestWithParam<CasoDivisao> {};

TEST_P(DivisaoComandos, SeparaComoOTextoPede) {
    // The texts hold accented letters, so they are decoded as UTF-8 before the comparison.
    EXPECT_EQ(comandos(QString::fromUtf8(GetParam().texto)), GetParam().esperado);
}

// A terminator or "@" counts only outside quotes and comments. After "SET TERM ^ ;" the semicolons
// in "X = 1; Y = 2; END^" are plain text and the procedure stays one statement until the caret. A
// comment with no statement after it is dropped, but one in front of a statement is sent along
// with it. A last statement lacking its terminator still counts.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoComandos,
    ::testing::Values(
        CasoDivisao{"PontoEVirgula", "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);", {"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"}},
        CasoDivisao{"MarcaDeFimEncerraOTexto", "INSERT INTO A VALUES (1);\n@\nINSERT INTO A VALUES (2);", {"INSERT INTO A VALUES (1)"}},
        CasoDivisao{"MarcaSeguidaDeCabecalho", "INSERT INTO A VALUES (1);@[15/03/2018]\nINSERT INTO A VALUES (2);", {"INSERT INTO A VALUES (1)"}},
        CasoDivisao{"MarcaSeguidaDePontoEVirgula", "INSERT INTO A VALUES (1)@;INSERT INTO A VALUES (2);", {"INSERT INTO A VALUES (1)"}},
        CasoDivisao{"ArrobaDentroDeTexto", "INSERT INTO E (M) VALUES ('suporte@granja.com.br');", {"INSERT INTO E (M) VALUES ('suporte@granja.com.br')"}},
        CasoDivisao{"SetTermTrocaOTerminador",
                    "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;",
                    {"CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END", "SELECT 1 FROM RDB$DATABASE"}},
        CasoDivisao{"SoComentariosNaoSaoComando", "-- nada aqui\n;\n/* nem aqui */;\nSELECT 1 FROM RDB$DATABASE;", {"SELECT 1 FROM RDB$DATABASE"}},
        CasoDivisao{"PontoEVirgulaEArrobaDentroDeTexto", "INSERT INTO E (M) VALUES ('a; b@ c@');\nINSERT INTO E (M) VALUES ('x');",
                    {"INSERT INTO E (M) VALUES ('a; b@ c@')", "INSERT INTO E (M) VALUES ('x')"}},
        CasoDivisao{"ApostrofoDobradoNoTexto", "INSERT INTO E (M) VALUES ('d''água; @ fim');SELECT 1 FROM RDB$DATABASE;",
                    {"INSERT INTO E (M) VALUES ('d''água; @ fim')", "SELECT 1 FROM RDB$DATABASE"}},
        CasoDivisao{"TerminadorEmNomeEntreAspasDuplas", "CREATE TABLE \"A;B\" (X INTEGER);", {"CREATE TABLE \"A;B\" (X INTEGER)"}},
        CasoDivisao{"ApostrofoEmComentarioNaoAbreTexto", "-- don't stop\nSELECT 1 FROM RDB$DATABASE;SELECT 2 FROM RDB$DATABASE;",
                    {"-- don't stop\nSELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
        CasoDivisao{"TerminadorEmComentarioDeBloco", "/* a; b */ SELECT 1 FROM RDB$DATABASE;", {"/* a; b */ SELECT 1 FROM RDB$DATABASE"}},
        CasoDivisao{"TextoVazio", "", {}},
        CasoDivisao{"UltimoComandoSemTerminador", "SELECT 1 FROM RDB$DATABASE", {"SELECT 1 FROM RDB$DATABASE"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ExecutaScriptSQL, ExecuteScriptRodaOArquivoDaPastaNoLugarEHerdaOTerminador) {
    TAmbienteTeste amb;
    // A file holding one procedure body and no SET TERM of its own.
    amb.EscreveArquivo("proc.sql", "CREATE OR ALTER PROCEDURE P AS BEGIN X = 1; END");
    amb.EscreveArquivo("simples.sql", "INSERT INTO A VALUES (1);\nINSERT INTO A VALUES (2);");
    // simples.sql is included while ";" is the terminator and gives two statements. proc.sql is
    // included while "^" is, so the semicolon after "X = 1" does not cut the procedure in two.
    const QStringList c = comandos(
        "EXECUTE SCRIPT \"simples.sql\";\nSET TERM ^ ;\nEXECUTE SCRIPT \"proc.sql\"^\nSET TERM ; ^\nSELECT 3 FROM RDB$DATABASE;",
        amb.Pasta());
    EXPECT_EQ(c, (QStringList{"INSERT INTO A VALUES (1)", "INSERT INTO A VALUES (2)",
                              "CREATE OR ALTER PROCEDURE P AS BEGIN X = 1; END", "SELECT 3 FROM RDB$DATABASE"}));
}

TEST(ExecutaScriptSQL, ArquivoDeExecuteScriptAusenteFalha) {
    TAmbienteTeste amb;
    // A missing file must stop the script; skipping it would leave the section partly applied with
    // no notice.
    EXPECT_THROW(comandos("EXECUTE SCRIPT \"nao-existe.sql\";", amb.Pasta()), EvdErro);
}

TEST(ExecutaScriptSQL, ScriptQueIncluiASiMesmoParaComErro) {
    TAmbienteTeste amb;
    // The file names itself, so without a stop in the runner the inclusion would never end.
    amb.EscreveArquivo("laco.sql", "EXECUTE SCRIPT \"laco.sql\";");
    EXPECT_THROW(comandos("EXECUTE SCRIPT \"laco.sql\";", amb.Pasta()), EvdErro);
}

struct CasoCaminhoScript {
    const char* nome;
    QString arquivo;  // as named by EXECUTE SCRIPT; %1 is the test folder
};
void PrintTo(const CasoCaminhoScript& c, std::ostream* os) { *os << c.nome; }

class CaminhoExecuteScript : public ::testing::TestWithParam<CasoCaminhoScript> {};

// Only files of the scripts folder run: nothing outside is read, let alone sent as SQL.
TEST_P(CaminhoExecuteScript, ForaDaPastaDeScriptsEhRecusado) {
    TAmbienteTeste amb;
    // The file does exist, one level above the runner's folder, so a path that got through would
    // find a statement to send.
    amb.EscreveArquivo("fora.sql", "INSERT INTO FORA VALUES (1);");
    // The "sub" folder must be real for "sub/../../fora.sql" to go down and then up again.
    QDir(amb.Pasta()).mkpath("scripts/sub");
    // The link's own path lies inside the scripts folder and only its target is outside, so
    // comparing path text is not enough to refuse it.
    QFile::link(amb.Arquivo("fora.sql"), amb.Pasta() + "/scripts/atalho.sql");
    // Only one case has a %1; for the others arg() returns the name unchanged, with a Qt warning.
    const QString nome = GetParam().arquivo.arg(amb.Pasta());
    QStringList enviados;
    TExecutorScriptSQL executor(amb.Pasta() + "/scripts", [&](const QString& c) { enviados << c; });
    try {
        executor.ExecutaScriptSQL("EXECUTE SCRIPT \"" + nome + "\";");
        FAIL() << "deveria recusar";
    } catch (const EvdErro& e) {
        // The wording separates a refusal from a plain "file not found", which matters for
        // "..\fora.sql" where the backslash is no separator. The second check keeps the file's
        // content out of the message.
        EXPECT_TRUE(e.Mensagem().contains("pasta de scripts")) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains("INSERT INTO FORA"));
    }
    EXPECT_TRUE(enviados.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CaminhoExecuteScript,
    ::testing::Values(CasoCaminhoScript{"SobeUmaPasta", "../fora.sql"},
                      CasoCaminhoScript{"SobeDepoisDeDescer", "sub/../../fora.sql"},
                      CasoCaminhoScript{"CaminhoAbsoluto", "%1/fora.sql"},
                      CasoCaminhoScript{"SistemaAbsoluto", "/etc/passwd"},
                      CasoCaminhoScript{"BarraInvertida", "..\\fora.sql"},
                      CasoCaminhoScript{"AtalhoParaFora", "atalho.sql"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ExecutaScriptSQL, ArquivoEmSubpastaDaPastaDeScriptsRoda) {
    TAmbienteTeste amb;
    QDir(amb.Pasta()).mkpath("sub");
    amb.EscreveArquivo("sub/dentro.sql", "INSERT INTO A VALUES (1);");
    // The counterpart of the refusals above: a path with a folder in it is accepted as long as it
    // stays inside.
    EXPECT_EQ(comandos("EXECUTE SCRIPT \"sub/dentro.sql\";", amb.Pasta()), QStringList{"INSERT INTO A VALUES (1)"});
}

// ---- headers ----

TEST(CabecalhoScript, EhDataScript) {
    // "[31/02/2018]" has the right shape but is no calendar date, so shape alone must not pass.
    // Both brackets are required.
    const struct {
        const char* texto;
        bool esperado;
    } casos[] = {{"[15/03/2018]", true}, {"[31/02/2018]", false}, {"15/03/2018", false},
                 {"[15/03/2018", false}, {"[aa/bb/cccc]", false}, {"[]", false}};
    for (const auto& c : casos) EXPECT_EQ(EhDataScript(c.texto), c.esperado) << c.texto;
}

TEST(CabecalhoScript, ListaAsDatasNaOrdemDoArquivo) {
    // The dates come back unsorted, 2018 before 2017, and linha counts from zero. The lines
    // "SELECT 1;" and "x" are section content and give no entry.
    const auto s = ListaDatasScript({"[15/03/2018]", "SELECT 1;", "@", "[01/02/2017]", "x", "@"});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].data, QDate(2018, 3, 15));
    EXPECT_EQ(s[0].linha, 0);
    EXPECT_EQ(s[1].data, QDate(2017, 2, 1));
    EXPECT_EQ(s[1].cabecalho, "[01/02/2017]");
}

TEST(CabecalhoScript, DataInvalidaNoCabecalhoFalhaDizendoQual) {
    try {
        // A bracketed line with month 13 must throw and not be passed over. The message has to
        // carry both the header and the file name given as second argument.
        ListaDatasScript({"[15/03/2018]", "@", "[32/13/2018]", "@"}, "ReleasesFB.sql");
        FAIL() << "deveria falhar";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().contains("[32/13/2018]")) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains("ReleasesFB.sql"));
    }
}

TEST(ErroDeDrop, SoObjetoInexistenteEhIgnoravel) {
    // Three of these texts start with the same "unsuccessful metadata update", so that prefix
    // can't decide. What counts is "does not exist" or "not found"; an object in use is a real
    // failure.
    EXPECT_TRUE(EhErroObjetoInexistente("unsuccessful metadata update DROP TABLE X failed Table X does not exist"));
    EXPECT_TRUE(EhErroObjetoInexistente("unsuccessful metadata update -Generator SEQ_X not found"));
    EXPECT_FALSE(EhErroObjetoInexistente("unsuccessful metadata update -cannot delete -object TABLE X is in use"));
    EXPECT_FALSE(EhErroObjetoInexistente("violation of FOREIGN KEY constraint"));
}

// ---- applying a script file to a database ----

class AplicaScript : public ::testing::Test {
protected:
    // Declared before banco, which is built from it, and therefore destroyed after it.
    TAmbienteTeste amb;
    TBancoTeste banco{amb};

    QString arquivo() const { return amb.Arquivo("Releases.sql"); }
    // The single row starts with a NULL date, so dataGravada() returning QDate() means that no
    // section was recorded.
    void criaControle() {
        banco.Conexao().Executa("CREATE TABLE CTRL (ID INTEGER NOT NULL PRIMARY KEY, DataScript DATE)");
        banco.Conexao().Executa("INSERT INTO CTRL (ID, DataScript) VALUES (1, NULL)");
    }
    // The last applied date comes from the caller and is not read from CTRL. The default release
    // of 2030 lies after every section used here, so it holds nothing back unless a test passes
    // its own.
    TDataScript aplica(const QDate& ultima, const QDate& release = QDate(2030, 1, 1), bool exclusivo = true) {
        return AtualizaBancoPorScript(banco.Conexao(), arquivo(), "CTRL", exclusivo, "DataScript", release, ultima);
    }
    QDate dataGravada() {
        QSqlQuery q = banco.Conexao().Executa("SELECT DataScript FROM CTRL");
        return q.next() ? q.value(0).toDate() : QDate();
    }
    // -1 stands for "no row", apart from a real count of 0. A SUM over no rows is NULL and comes
    // out as 0.
    int conta(const QString& sql) {
        QSqlQuery q = banco.Conexao().Executa(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Firebird stores unquoted names in upper case, so the name must be given that way.
    bool tabelaExiste(const QString& nome) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(nome)) == 1;
    }
};

TEST_F(AplicaScript, AplicaDaMaisAntigaAMaisNovaEGravaAMaisNova) {
    criaControle();
    // The file lists the newest section first, yet the inserts need the table made by the oldest
    // one. Running it from top to bottom would fail at once.
    amb.EscreveArquivo("Releases.sql",
                       "[03/01/2020]\nINSERT INTO T (X) VALUES (3);\n@\n"
                       "[02/01/2020]\nINSERT INTO T (X) VALUES (2);\n@\n"
                       "[01/01/2020]\nCREATE TABLE T (X INTEGER);\n@\n");
    EXPECT_EQ(aplica(QDate(2019, 12, 1)), QDate(2020, 1, 3));
    EXPECT_EQ(dataGravada(), QDate(2020, 1, 3));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM T"), 2);
    // Nothing is pending any more: applying again changes nothing.
    EXPECT_EQ(aplica(dataGravada()), std::nullopt);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM T"), 2);
}

// Progress counts only the pending statements (those of included files too), reaches the whole,
// and is told once per percent at most.
TEST_F(AplicaScript, ProgressoContaOsComandosPendentesAteOTotal) {
    criaControle();
    amb.EscreveArquivo("linhas.sql", "INSERT INTO T (X) VALUES (5);\nINSERT INTO T (X) VALUES (6);\n");
    amb.EscreveArquivo("Releases.sql",
                       "[03/01/2020]\nEXECUTE SCRIPT \"linhas.sql\";\nINSERT INTO T (X) VALUES (3);\n@\n"
                       "[02/01/2020]\nCREATE TABLE T (X INTEGER);\n@\n"
                       "[01/01/2020]\nCREATE TABLE JA_APLICADA (X INTEGER);\n@\n");
    // Four statements are pending: the CREATE TABLE of 2 January, two inserts from linhas.sql and
    // one insert of 3 January. The section of 1 January equals the last applied date and is not
    // counted. Each statement is 25 percent, so no notice is held back, and the first one comes
    // before any work with 0 of 4.
    QList<std::pair<int, int>> avisos;
    EXPECT_EQ(AtualizaBancoPorScript(banco.Conexao(), arquivo(), "CTRL", true, "DataScript", QDate(2030, 1, 1),
                                     QDate(2020, 1, 1), [&](int feitos, int total) { avisos << std::pair{feitos, total}; }),
              QDate(2020, 1, 3));
    const QList<std::pair<int, int>> esperado{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(avisos, esperado);
    EXPECT_FALSE(tabelaExiste("JA_APLICADA"));
}

TEST_F(AplicaScript, SoAsSecoesDepoisDaUltimaENaoDepoisDaRelease) {
    criaControle();
    banco.Conexao().Executa("CREATE TABLE T (X INTEGER)");
    amb.EscreveArquivo("Releases.sql",
                       "[04/01/2020]\nINSERT INTO T (X) VALUES (4);\n@\n"
                       "[03/01/2020]\nINSERT INTO T (X) VALUES (3);\n@\n"
                       "[02/01/2020]\nINSERT INTO T (X) VALUES (2);\n@\n");
    // The last date is exclusive and the release inclusive: from 2 January up to 3 January only
    // the insert of 3 runs, so the sum is 3. Raising the release to the 4th adds 4 and gives 7.
    EXPECT_EQ(aplica(QDate(2020, 1, 2), QDate(2020, 1, 3)), QDate(2020, 1, 3));
    EXPECT_EQ(conta("SELECT SUM(X) FROM T"), 3);
    // The newer section applies on top later, when the release reaches it.
    EXPECT_EQ(aplica(dataGravada(), QDate(2020, 1, 4)), QDate(2020, 1, 4));
    EXPECT_EQ(conta("SELECT SUM(X) FROM T"), 7);
}

TEST_F(AplicaScript, SecaoQueFalhaVoltaAoEstadoAnteriorEDizQualFoi) {
    criaControle();
    amb.EscreveArquivo("Releases.sql",
                       "[03/01/2020]\nINSERT INTO T (X) VALUES (30);\nINSERT INTO NAO_EXISTE (X) VALUES (1);\n@\n"
                       "[02/01/2020]\nCREATE TABLE T (X INTEGER);\n@\n");
    try {
        aplica(QDate(2020, 1, 1));
        FAIL() << "deveria falhar";
    } catch (const EErroScriptSQL& e) {
        // The exception carries the section and the statement separately from the message meant
        // for the user.
        EXPECT_EQ(e.Secao(), "[03/01/2020]");
        EXPECT_TRUE(e.Comando().contains("NAO_EXISTE"));
        EXPECT_TRUE(e.Mensagem().contains("[03/01/2020]"));
        EXPECT_TRUE(e.Mensagem().startsWith("Ocorreu um problema ao atualizar"));
    }
    // The older section stays applied and recorded; nothing of the failing one is left.
    EXPECT_EQ(dataGravada(), QDate(2020, 1, 2));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM T"), 0);
    // A transaction left open here would hold the failed section's work and get in the way of the
    // next one.
    EXPECT_FALSE(banco.Conexao().InTransaction());
}

TEST_F(AplicaScript, SecaoDeDDLQueFalhaNaoDeixaNadaCriado) {
    criaControle();
    // Firebird's DDL is transactional, so NOVA, created before the unknown type stops the second
    // statement, must vanish with the rollback.
    amb.EscreveArquivo("Releases.sql", "[02/01/2020]\nCREATE TABLE NOVA (X INTEGER);\nCREATE TABLE NOVA2 (X TIPO_INVALIDO);\n@\n");
    EXPECT_THROW(aplica(QDate(2020, 1, 1)), EErroScriptSQL);
    EXPECT_FALSE(tabelaExiste("NOVA"));
    EXPECT_EQ(dataGravada(), QDate());
}

TEST_F(AplicaScript, SecaoVaziaEhPuladaESemDataGravada) {
    criaControle();
    banco.Conexao().Executa("CREATE TABLE T (X INTEGER)");
    // The empty newest section must not run the older section's statements again.
    amb.EscreveArquivo("Releases.sql", "[03/01/2020]\n\n\n[02/01/2020]\nINSERT INTO T (X) VALUES (2);\n@\n");
    // Only the section of 3 January is pending and it ends at the next header without an "@". With
    // no statement run there is no date to return or record.
    EXPECT_EQ(aplica(QDate(2020, 1, 2)), std::nullopt);
    EXPECT_EQ(dataGravada(), QDate());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM T"), 0);
}

TEST_F(AplicaScript, ScriptSemComandoParaASecaoEhErro) {
    criaControle();
    // The semicolon in "-- nada; ainda" sits in a comment and must not make the section look as if
    // it had a statement.
    struct { const char* nome; const char* texto; } casos[] = {
        {"arquivo vazio", ""},
        {"sem cabeçalho", "\n\n"},
        {"seção só com comentário", "[02/01/2020]\n-- nada; ainda\n@\n"},
        {"seção só com a marca", "[02/01/2020]\n@\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        amb.EscreveArquivo("Releases.sql", c.texto);
        // An invalid last date means that nothing was applied yet, so the section of 2 January is
        // pending. Recording it with no statement run would mark it as done for good.
        EXPECT_THROW(aplica(QDate()), EvdErro);
        EXPECT_EQ(dataGravada(), QDate());
        EXPECT_FALSE(banco.Conexao().InTransaction());
    }
}

TEST_F(AplicaScript, DropDeObjetoInexistenteNaoParaOScript) {
    criaControle();
    // CREATE TABLE T comes last, so finding T proves that the run got past every failed drop,
    // including the column dropped through ALTER TABLE.
    amb.EscreveArquivo("Releases.sql",
                       "[02/01/2020]\nDROP TABLE NAO_EXISTE;\nDROP SEQUENCE SEQ_NAO_EXISTE;\nDROP PROCEDURE P_NAO_EXISTE;\n"
                       "DROP TRIGGER G_NAO_EXISTE;\nDROP INDEX I_NAO_EXISTE;\nDROP VIEW V_NAO_EXISTE;\nDROP EXCEPTION E_NAO_EXISTE;\n"
                       "ALTER TABLE CTRL DROP COLUNA_NAO_EXISTE;\nCREATE TABLE T (X INTEGER);\n@\n");
    EXPECT_EQ(aplica(QDate(2020, 1, 1)), QDate(2020, 1, 2));
    EXPECT_TRUE(tabelaExiste("T"));
}

TEST_F(AplicaScript, DropQueFalhaPorOutroMotivoParaOScript) {
    criaControle();
    banco.Conexao().Executa("CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY)");
    // The foreign key makes DROP TABLE PAI fail although the table exists, which must not be
    // treated like a missing object.
    banco.Conexao().Executa("CREATE TABLE FILHO (ID INTEGER REFERENCES PAI (ID))");
    amb.EscreveArquivo("Releases.sql", "[02/01/2020]\nDROP TABLE PAI;\nCREATE TABLE T (X INTEGER);\n@\n");
    EXPECT_THROW(aplica(QDate(2020, 1, 1)), EErroScriptSQL);
    EXPECT_TRUE(tabelaExiste("PAI"));
    EXPECT_FALSE(tabelaExiste("T"));
    EXPECT_EQ(dataGravada(), QDate());
}

TEST_F(AplicaScript, GatilhoComDoisPontosEExecuteBlock) {
    criaControle();
    // The ":V" must reach the engine untouched, though Qt's prepared queries read such names as
    // placeholders. The trigger doubles each X: 5 gives 10 and the block's 7 gives 14, so the Y
    // column adds up to 24.
    amb.EscreveArquivo("Releases.sql",
                       "[03/01/2020]\nINSERT INTO T (X) VALUES (5);\n"
                       "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE VARIABLE V INTEGER = 7; BEGIN INSERT INTO T (X) VALUES (:V); END^\n"
                       "SET TERM ; ^\n@\n"
                       "[02/01/2020]\nCREATE TABLE T (X INTEGER, Y INTEGER);\nSET TERM ^ ;\n"
                       "CREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.Y = NEW.X * 2; END^\nSET TERM ; ^\n@\n");
    EXPECT_EQ(aplica(QDate(2020, 1, 1)), QDate(2020, 1, 3));
    EXPECT_EQ(conta("SELECT SUM(Y) FROM T"), 24);
}

TEST_F(AplicaScript, OutrosUsuariosConectadosImpedemASecaoPendente) {
    criaControle();
    amb.EscreveArquivo("Releases.sql", "[02/01/2020]\nCREATE TABLE T (X INTEGER);\n@\n");
    // The false says that the database is not held by a single user. The refusal must come before
    // the first statement, so neither the table nor the date may appear.
    EXPECT_THROW(aplica(QDate(2020, 1, 1), QDate(2030, 1, 1), false), EBancoNaoMonoUsuario);
    EXPECT_FALSE(tabelaExiste("T"));
    EXPECT_EQ(dataGravada(), QDate());
}

TEST_F(AplicaScript, ArquivoAusenteNaoAplicaNada) {
    // Neither the script nor the CTRL table exists in this test, and the call still has to return
    // quietly.
    EXPECT_EQ(aplica(QDate(2020, 1, 1)), std::nullopt);
}

TEST_F(AplicaScript, TabelaDeControleCriadaPelaPrimeiraSecaoRecebeAData) {
    // criaControle() is left out on purpose: the oldest section creates CTRL, without any row. The
    // runner has to add the row for the first date and reuse it for the second, hence the count of
    // 1.
    amb.EscreveArquivo("Releases.sql",
                       "[02/01/2020]\nINSERT INTO T (X) VALUES (1);\n@\n"
                       "[01/01/2020]\nCREATE TABLE CTRL (DataScript DATE);\nCREATE TABLE T (X INTEGER);\n@\n");
    EXPECT_EQ(aplica(QDate()), QDate(2020, 1, 2));
    EXPECT_EQ(dataGravada(), QDate(2020, 1, 2));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CTRL"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM T"), 1);
}

TEST_F(AplicaScript, ArquivoDeProcedimentoSemSetTermEntraEntreSetTerms) {
    criaControle();
    // Files holding one procedure each, as the formatting procedures ship: with and without a final ";".
    amb.EscreveArquivo("p1.sql", "CREATE OR ALTER PROCEDURE P1 RETURNS (X INTEGER) AS\nBEGIN\n  X = 1;\n  SUSPEND;\nEND");
    // Under "^" the semicolon after END is no terminator and stays behind the procedure's text,
    // and the procedure must still be created.
    amb.EscreveArquivo("p2.sql", "CREATE OR ALTER PROCEDURE P2 RETURNS (X INTEGER) AS\nBEGIN\n  X = 2;\n  SUSPEND;\nEND;\n");
    amb.EscreveArquivo("Releases.sql",
                       "[02/01/2020]\nSET TERM ^ ;\nEXECUTE SCRIPT \"p1.sql\"^\nEXECUTE SCRIPT \"p2.sql\"^\nSET TERM ; ^\n@\n");
    EXPECT_EQ(aplica(QDate(2020, 1, 1)), QDate(2020, 1, 2));
    // Each procedure returns its own number through SUSPEND, which shows that the two files became
    // two separate procedures.
    EXPECT_EQ(conta("SELECT X FROM P1"), 1);
    EXPECT_EQ(conta("SELECT X FROM P2"), 2);
}
