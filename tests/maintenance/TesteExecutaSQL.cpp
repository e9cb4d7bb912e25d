// The support console: the script splitter and the statement rules as tables, then the window
// on a farm database copy (one transaction per run, the grid, the warnings, the history table,
// the refusal for anyone but the administrator).
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Sessao.h"
#include "maintenance/ExecutaSQL.h"
#include "maintenance/TfvdFormExecutaSQL.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/AcessoFormularios.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// One row of the splitter's table: nome becomes the test's name and so may hold only letters,
// digits and underscores, script is the input and comandos the statements expected in order.
struct TCasoDivisao {
    const char* nome;
    const char* script;
    QStringList comandos;
};

class DivisaoScript : public ::testing::TestWithParam<TCasoDivisao> {};

TEST_P(DivisaoScript, Comandos) {
    QStringList obtidos = DivideScriptSQL(QString::fromUtf8(GetParam().script));
    // The pieces may keep the blanks and line breaks around them; the table compares their text
    // without these.
    for (QString& c : obtidos) c = c.trimmed();
    EXPECT_EQ(obtidos, GetParam().comandos) << obtidos.join(" | ").toStdString();
}

// C++ turns the four backslashes of the escape cases into two, so the splitter reads a\\;b and
// must give a;b with both gone. A bare @ ends the script and drops the rest. SET TERM lines change
// the terminator and are not returned as statements. In "SELECT a;]SELECT b" the ;] ends the first
// statement and also stays in its text.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoScript,
    ::testing::Values(
        TCasoDivisao{"DoisComandos", "SELECT 1 FROM RDB$DATABASE; SELECT 2 FROM RDB$DATABASE",
                     {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
        TCasoDivisao{"TerminadorNoFim", "  UPDATE t SET a = 1;  \n", {"UPDATE t SET a = 1"}},
        TCasoDivisao{"EscapePontoEVirgula", "INSERT INTO t VALUES ('a\\\\;b')", {"INSERT INTO t VALUES ('a;b')"}},
        TCasoDivisao{"EscapeArroba", "SELECT 'x\\\\@y' FROM RDB$DATABASE", {"SELECT 'x@y' FROM RDB$DATABASE"}},
        TCasoDivisao{"ArrobaEncerraOScript", "SELECT 1 FROM RDB$DATABASE@SELECT 2 FROM RDB$DATABASE",
                     {"SELECT 1 FROM RDB$DATABASE"}},
        TCasoDivisao{"SetTermProcedimento",
                     "SET TERM ^ ;\nCREATE PROCEDURE P AS DECLARE X INTEGER; BEGIN X = 1; X = 2; END^\nSET TERM ; ^\n"
                     "SELECT 1 FROM RDB$DATABASE;",
                     {"CREATE PROCEDURE P AS DECLARE X INTEGER; BEGIN X = 1; X = 2; END", "SELECT 1 FROM RDB$DATABASE"}},
        TCasoDivisao{"TerminadorComColchete", "SELECT a;]SELECT b", {"SELECT a;]", "SELECT b"}},
        TCasoDivisao{"ComandosEmBrancoIgnorados", "SELECT 1 FROM RDB$DATABASE;;  ;SELECT 2 FROM RDB$DATABASE",
                     {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
        TCasoDivisao{"Vazio", "   \n ", {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Pairs a statement with two separate answers: acao tells how it is run, altera whether it counts
// as changing the database. The two are independent, as the EXECUTE BLOCK case with RETURNS shows:
// it is opened for its rows and still counts as a change.
struct TCasoClasse {
    const char* nome;
    const char* comando;
    TAcaoComandoSQL acao;
    bool altera;
};

class ClasseComando : public ::testing::TestWithParam<TCasoClasse> {};

TEST_P(ClasseComando, Regra) {
    const TClasseComandoSQL c = ClassificaComandoSQL(QString::fromUtf8(GetParam().comando));
    // Compared as int so that a failure prints readable numbers for the enumeration.
    EXPECT_EQ(int(c.acao), int(GetParam().acao));
    EXPECT_EQ(c.altera, GetParam().altera);
}

// The class does not come from a plain search for words: dtAlteracao is a column, 'DROP DELETE' is
// a literal and "-- alter" a comment, and all three statements stay plain reads. A SELECT inside
// INSERT, DELETE or UPDATE does not turn them into reads either. DROP is the case whose error is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClasseComando,
    ::testing::Values(TCasoClasse{"Select", "select * from emrFase", TAcaoComandoSQL::Abre, false},
                      TCasoClasse{"InsertSelect", "INSERT INTO t SELECT 1 FROM RDB$DATABASE", TAcaoComandoSQL::Executa, true},
                      TCasoClasse{"SelectNasTabelasDoSistema", "SELECT * FROM RDB$PROCEDURES", TAcaoComandoSQL::Abre, false},
                      TCasoClasse{"SelectComColunaAlteracao", "SELECT dtAlteracao FROM x", TAcaoComandoSQL::Abre, false},
                      TCasoClasse{"SelectComPalavraNoTexto", "SELECT 'DROP DELETE' FROM RDB$DATABASE -- alter\n",
                                  TAcaoComandoSQL::Abre, false},
                      TCasoClasse{"Drop", "DROP TABLE x", TAcaoComandoSQL::ExecutaIgnorandoErro, true},
                      TCasoClasse{"Procedimento", "CREATE PROCEDURE P AS BEGIN END", TAcaoComandoSQL::Executa, true},
                      TCasoClasse{"BlocoComRetorno", "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END",
                                  TAcaoComandoSQL::Abre, true},
                      TCasoClasse{"ExecuteProcedure", "EXECUTE PROCEDURE P", TAcaoComandoSQL::Executa, true},
                      TCasoClasse{"DeleteComSelect", "DELETE FROM t WHERE a IN (SELECT a FROM u)", TAcaoComandoSQL::Executa, true},
                      TCasoClasse{"Update", "UPDATE t SET a = (SELECT 1 FROM RDB$DATABASE)", TAcaoComandoSQL::Executa, true}),
    [](const auto& i) { return std::string(i.param.nome); });

// The keyword is matched in either case and the whole literal after it becomes '***', so its
// length does not show. In 'a''b' the doubled quote belongs to the literal; stopping at it would
// leave part of the password in the text. The word inside a literal, as in the last line, is not a
// keyword and nothing is masked.
TEST(MascaraSenhas, LiteraisDeSenha) {
    EXPECT_EQ(MascaraSenhasSQL("CREATE USER bob PASSWORD 'segredo1'"), "CREATE USER bob PASSWORD '***'");
    EXPECT_EQ(MascaraSenhasSQL("alter user bob set password  'a''b' firstname 'B'"), "alter user bob set password  '***' firstname 'B'");
    EXPECT_EQ(MascaraSenhasSQL("SELECT 'password' FROM RDB$DATABASE"), "SELECT 'password' FROM RDB$DATABASE");
}

class ConsoleSQL : public ::testing::Test {
protected:
    void SetUp() override {
        // The console opens only for the administrator, so the fixture signs in as one;
        // SoOAdministradorAbre overrides both values.
        vdAplicacao.SetUsuario(QStringLiteral("1"));
        vdAplicacao.SetSuperUsuario(true);
        // Texts and types are recorded side by side, so mensagens[i] belongs to tipos[i].
        // aoResponder runs while the console is still inside its message call, which lets a test
        // look at the database at that very moment.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            tipos << tipo;
            if (aoResponder) aoResponder(texto);
            return 6;
        });
    }
    void TearDown() override {
        // Deleted here, while banco is still alive, because the form holds a pointer to its
        // connection. It is still null if a test ends before creating the form, and deleting null
        // does nothing.
        delete form;
        // The handler captured this fixture, so it must not stay in place after the test.
        DefineRespostaMensagens(nullptr);
    }
    TvdConnection& c() { return banco.Conexao(); }
    // First column of the first row. No row gives "<nenhuma>", which keeps it apart from a NULL or
    // empty value. Pass another connection to see what is visible outside the console's own one.
    QString Valor(const QString& sql, TvdConnection* conexao = nullptr) {
        QSqlQuery q = (conexao ? *conexao : c()).Executa(sql);
        const QString v = q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma>");
        q.finish();
        return v;
    }
    void Abre() {
        form = new TfvdFormExecutaSQL;
        // The fixture owns the form and deletes it in TearDown; deletion on close as well would
        // free it twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // Set before the form is created and shown, because showing it already uses the database:
        // it creates the history table if that is missing.
        form->Conexao = &c();
        form->GaranteCriacao();
        form->show();
    }
    // Replacing the text also drops any selection, so the whole script runs. The click handler is
    // called directly and has finished, messages included, when this returns.
    void Roda(const QString& script) {
        form->vdMemo1->setPlainText(script);
        form->btConfirmarClick();
    }

    TAmbienteTeste amb;
    // Built from amb, so it must be declared after it; members are destroyed in reverse order, the
    // database before its environment.
    TBancoFazenda banco{amb};
    TfvdFormExecutaSQL* form = nullptr;
    QStringList mensagens;
    QList<TvdMsgType> tipos;
    std::function<void(const QString&)> aoResponder;
};

TEST_F(ConsoleSQL, DoisSelectsMostramOSegundoSemAviso) {
    Abre();
    const int fases = Valor("SELECT COUNT(*) FROM emrFase").toInt();
    // More than two phases are needed so that the full list cannot be confused with the one-phase
    // result of the first SELECT.
    ASSERT_GT(fases, 2);
    Roda("SELECT cdFase FROM emrFase WHERE cdFase = 0;\nSELECT cdFase, nmFase FROM emrFase");
    ASSERT_NE(form->Resultado(), nullptr);
    // The grid holds the last SELECT: all the phases and two columns, where the first one asked
    // for a single column.
    EXPECT_EQ(form->vdDBGrid1->model()->rowCount(), fases);
    EXPECT_EQ(form->vdDBGrid1->model()->columnCount(), 2);
    EXPECT_EQ(form->stRegistros->text(), QStringLiteral("Registro: %1").arg(fases));
    // Seconds vary between runs, so only the hours and minutes are compared.
    EXPECT_TRUE(form->stTempo->text().startsWith("Tempo: 00:00:")) << form->stTempo->text().toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // Its rows go to the spreadsheet in the data folder.
    const QString planilha = form->Exportar1Click();
    EXPECT_EQ(planilha, amb.Arquivo("consulta.xlsx"));
    EXPECT_GT(QFileInfo(planilha).size(), 0);
}

TEST_F(ConsoleSQL, SetTermRodaOCorpoDoProcedimentoInteiro) {
    Abre();
    // The body has semicolons of its own and would be cut at the first one without SET TERM. N
    // goes from 1 to 2, and reading 2 back below shows that both assignments were kept.
    Roda("SET TERM ^ ;\n"
         "CREATE PROCEDURE SP_TESTE_CONSOLE RETURNS (N INTEGER) AS\n"
         "BEGIN\n  N = 1;\n  N = N + 1;\n  SUSPEND;\nEND^\n"
         "SET TERM ; ^\n");
    EXPECT_EQ(mensagens, QStringList{"Operação SQL concluída."});
    Roda("SELECT N FROM SP_TESTE_CONSOLE");
    ASSERT_NE(form->Resultado(), nullptr);
    EXPECT_EQ(form->Resultado()->FieldByName("N").AsInteger(), 2);
}

TEST_F(ConsoleSQL, EscapeUpdateEInsertSelect) {
    Abre();
    // Created in a run of its own: Firebird needs the new table committed before rows can be
    // written to it, and a successful run ends with a commit.
    Roda("CREATE TABLE TESTE_CONSOLE (NM VARCHAR(20))");
    Roda("INSERT INTO TESTE_CONSOLE VALUES ('a\\\\;b')");
    EXPECT_EQ(Valor("SELECT NM FROM TESTE_CONSOLE"), "a;b");
    // A SELECT with INTO is executed: its rows are written, not shown.
    mensagens.clear();
    Roda("INSERT INTO TESTE_CONSOLE SELECT 'novo' FROM RDB$DATABASE");
    EXPECT_EQ(form->Resultado(), nullptr);
    EXPECT_EQ(form->stRegistros->text(), "Registro: 1");
    // The two rows are 'a;b' from the first insert and 'novo' from the INSERT with SELECT.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TESTE_CONSOLE"), "2");
    EXPECT_EQ(mensagens, QStringList{"Operação SQL concluída."});
    // The warning comes after the commit: another connection already reads the change.
    auto outra = banco.NovaConexao(QStringLiteral("outra-console"));
    QString vistoPelaOutra;
    // Reads through the second connection while the message is on screen. Were the commit still
    // pending, it would find no changed row and vistoPelaOutra would be "<nenhuma>".
    aoResponder = [&](const QString&) { vistoPelaOutra = Valor("SELECT NM FROM TESTE_CONSOLE WHERE NM = 'mudou'", outra.get()); };
    mensagens.clear();
    Roda("UPDATE TESTE_CONSOLE SET NM = 'mudou' WHERE NM = 'novo'");
    EXPECT_EQ(mensagens, QStringList{"Operação SQL concluída."});
    ASSERT_FALSE(tipos.isEmpty());
    EXPECT_EQ(tipos.last(), TvdMsgType::vdmtAlert);
    EXPECT_EQ(vistoPelaOutra, "mudou");
    // Cleared before the connection closes, since the lambda reads through it.
    aoResponder = nullptr;
    outra->Close();
}

TEST_F(ConsoleSQL, LinhaSelecionadaRodaSozinha) {
    Abre();
    const QString antes = Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0");
    form->vdMemo1->setPlainText("UPDATE emrFase SET nmFase = 'X' WHERE cdFase = 0;\nSELECT cdFase FROM emrFase WHERE cdFase = 1;");
    // Blocks count from 0, so block 1 is the second line. Moving to its end with KeepAnchor
    // selects exactly the SELECT, and the UPDATE above it must not run.
    QTextCursor cursor(form->vdMemo1->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    form->vdMemo1->setTextCursor(cursor);
    form->btConfirmarClick();
    EXPECT_EQ(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0"), antes);
    EXPECT_EQ(form->stRegistros->text(), "Registro: 1");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

TEST_F(ConsoleSQL, FalhaDesfazORunENomeiaOComando) {
    Abre();
    const QString antes = Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0");
    // Taken after Abre, so the increase measured below comes from this run alone.
    const qint64 historico = Valor("SELECT COUNT(*) FROM evdHistoricoSQL").toLongLong();
    // The first statement succeeds by itself and the second fails, so an unchanged nmFase proves
    // that the run is undone as a whole.
    Roda("UPDATE emrFase SET nmFase = 'Z' WHERE cdFase = 0;\nINSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)");
    EXPECT_EQ(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0"), antes);
    // The trail keeps both statements, each with its outcome, though the run was undone.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM evdHistoricoSQL").toLongLong(), historico + 2);
    // The quotes are doubled because the statement is itself inside an SQL literal; the stored
    // text has 'Z' with single quotes.
    EXPECT_EQ(Valor("SELECT deResultado FROM evdHistoricoSQL WHERE deSQL = 'UPDATE emrFase SET nmFase = ''Z'' WHERE cdFase = 0'"),
              "Desfeito: o script não foi concluído.");
    EXPECT_TRUE(Valor("SELECT deResultado FROM evdHistoricoSQL WHERE deSQL STARTING WITH 'INSERT INTO TABELA_QUE_NAO_EXISTE'")
                    .startsWith("Erro: "));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(tipos.first(), TvdMsgType::vdmtError);
    EXPECT_TRUE(mensagens.first().startsWith("Ocorreu um problema.\r\n\r\nComando:INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)\r\nMensagem:\r\n"))
        << mensagens.first().toStdString();
    EXPECT_TRUE(mensagens.first().contains("TABELA_QUE_NAO_EXISTE", Qt::CaseInsensitive));
    // The rollback must also end the transaction, or the next run would start inside a failed one.
    EXPECT_FALSE(c().InTransaction());
}

TEST_F(ConsoleSQL, HistoricoCriadoAoMostrarGuardaAspasESemSenha) {
    // The drop is committed first so that showing the form really has to create the table again.
    c().BeginTrans();
    c().ExecutaComando("DROP TABLE evdHistoricoSQL");
    c().CommitTrans();
    Abre();
    // Firebird stores unquoted names in capitals, so the catalogue is searched for the name in
    // that form.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'EVDHISTORICOSQL'"), "1");
    Roda("SELECT 'O''Brien' AS NOME FROM RDB$DATABASE");
    EXPECT_EQ(form->Resultado()->FieldByName("NOME").AsString().trimmed(), "O'Brien");
    // The table was just created and this was its first run, so it holds one row and needs no
    // WHERE. The doubled quotes are kept as typed.
    EXPECT_EQ(Valor("SELECT deSQL FROM evdHistoricoSQL"), "SELECT 'O''Brien' AS NOME FROM RDB$DATABASE");
    Roda("SELECT 1 AS N FROM RDB$DATABASE -- PASSWORD 'Segredo#Console9'");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM evdHistoricoSQL WHERE deSQL CONTAINING 'Segredo#Console9'"), "0");
    // The password sits in a comment of the script and is masked there too. In this SQL literal
    // ''***'' stands for '***'.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM evdHistoricoSQL WHERE deSQL CONTAINING 'PASSWORD ''***'''"), "1");
    // No PASSWORD word precedes the value in this text, so it has to be masked for the value
    // itself.
    EXPECT_FALSE(MascaraSegredos("log: Segredo#Console9").contains("Segredo#Console9"));
}

// The trail is out of the script's reach: it is written on an attachment of its own, and a
// statement on the history table or on the engine's users is refused with nothing run.
struct TCasoRecusaConsole {
    const char* nome;
    const char* script;
    const char* mensagem;
};

// Takes the open console and its database from ConsoleSQL and the refused script from the
// parameter, so each case starts on a fresh copy.
class RecusaConsole : public ConsoleSQL, public ::testing::WithParamInterface<TCasoRecusaConsole> {};

TEST_P(RecusaConsole, NadaRodaEOHistoricoFica) {
    Abre();
    // Puts at least one row in the history; with an empty table a deletion that got through would
    // leave the same count.
    Roda("SELECT 1 AS N FROM RDB$DATABASE");
    const qint64 historico = Valor("SELECT COUNT(*) FROM evdHistoricoSQL").toLongLong();
    ASSERT_GT(historico, 0);
    const QString antes = Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0");
    mensagens.clear();
    Roda(QString::fromUtf8(GetParam().script));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), QString::fromUtf8(GetParam().mensagem));
    // The same count means that nothing was deleted and also that the refused script was not
    // recorded as run.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM evdHistoricoSQL").toLongLong(), historico);
    // In the first case a valid UPDATE stands before the refused statement. It must not run
    // either, so the whole script is judged before its first statement starts.
    EXPECT_EQ(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0"), antes);
    EXPECT_FALSE(c().InTransaction());
}

// The second case hides the deletion in the text of an EXECUTE STATEMENT and writes the table in
// lower case, so the rule must look inside literals and ignore case. The last one uses CREATE OR
// ALTER USER, which must be caught like the plain forms.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaConsole,
    ::testing::Values(
        TCasoRecusaConsole{"ApagaOHistorico", "UPDATE emrFase SET nmFase = 'Y' WHERE cdFase = 0;\nDELETE FROM evdHistoricoSQL",
                           "O console não altera o histórico de comandos (evdHistoricoSQL): ele guarda o que o console executou."},
        TCasoRecusaConsole{"ApagaOHistoricoPorExecuteStatement",
                           "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'delete from evdhistoricosql'; END",
                           "O console não altera o histórico de comandos (evdHistoricoSQL): ele guarda o que o console executou."},
        TCasoRecusaConsole{"AlteraUsuario", "ALTER USER SYSDBA PASSWORD 'outra'",
                           "O console não executa comandos de usuários do banco de dados (CREATE, ALTER ou DROP USER): eles alcançariam "
                           "os usuários do Firebird deste computador."},
        TCasoRecusaConsole{"CriaUsuario", "create or alter user intruso password 'x'",
                           "O console não executa comandos de usuários do banco de dados (CREATE, ALTER ou DROP USER): eles alcançariam "
                           "os usuários do Firebird deste computador."}),
    [](const auto& i) { return std::string(i.param.nome); });

// The refusal is about changing the trail, not reading it. The first run leaves a row, so the
// count shown in the grid must be above 0.
TEST_F(ConsoleSQL, LerOHistoricoEPermitido) {
    Abre();
    Roda("SELECT 1 AS N FROM RDB$DATABASE");
    mensagens.clear();
    Roda("SELECT COUNT(*) AS N FROM evdHistoricoSQL");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    ASSERT_NE(form->Resultado(), nullptr);
    EXPECT_GT(form->Resultado()->FieldByName("N").AsInteger(), 0);
}

TEST_F(ConsoleSQL, SoOAdministradorAbre) {
    vdAplicacao.SetUsuario(QStringLiteral("5"));
    vdAplicacao.SetSuperUsuario(false);
    // The general access check lets this user through, so the refusal below has to come from the
    // form itself.
    ASSERT_TRUE(PodeAbrirFormulario("fvdFormExecutaSQL")) << "sem negação, o direito de acesso existe";
    form = new TfvdFormExecutaSQL;
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->Conexao = &c();
    // Has to return without entering the modal loop; otherwise the test would wait here for a
    // window nobody closes.
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    form->show();
    EXPECT_FALSE(form->isVisible());
    // One message although both exec() and show() were tried.
    EXPECT_EQ(mensagens, QStringList{MensagemAcessoNegado()});
    // Nothing it would run reaches the database.
    form->vdMemo1->setPlainText("UPDATE emrFase SET nmFase = 'Y' WHERE cdFase = 0");
    // Calls the handler directly, past the hidden window, to check that the run itself is refused
    // and not just the display.
    form->btConfirmarClick();
    EXPECT_NE(Valor("SELECT nmFase FROM emrFase WHERE cdFase = 0"), "Y");
}

}  // namespace
