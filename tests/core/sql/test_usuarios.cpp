/*
 * Checks user queries, access rights, password conversion, the change log, farm permissions and
 * login marks against a Firebird farm database made anew for each test. The fixture sets the
 * dialect and system 10 on the shared application object, clears the users and hands out the
 * connection through con(). A test then adds its rows with small helpers, calls the routine and
 * reads the outcome back, often through umValor. Where another dialect is selected, the SQL text
 * is compared and not run. Code that reads the current user, company or dialect takes it from the
 * application object, so a test sets these before the call.
 */
#include "core/app/vdAplicacao.h"
#include "core/db/BackupFirebird.h"
#include "core/sql/Usuarios.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/text/Cifra.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "support/RestauraAplicacao.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace BancoUsuariosTeste;

namespace {

// Members are built in declaration order and destroyed in reverse: amb must come before banco,
// which is constructed from it.
class Usuarios : public ::testing::Test {
protected:
    // The dialect is set again for every test because some of them switch it. System 10 is the one
    // the rows belong to unless a helper is given another, such as 12.
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema("10");
        banco = std::make_unique<TBancoFazenda>(amb);
        EsvaziaUsuarios(con());
    }
    // Without this reset, restaura would be destroyed first and put the application object back
    // while the database still existed.
    void TearDown() override {
        banco.reset();
    }
    TvdConnection& con() { return banco->Conexao(); }
    // Answers come back as text, so counts and codes are compared with string literals such as
    // "6".
    QString umValor(const QString& sql) { return ValorTexto(con(), sql); }

    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
    TRestauraAplicacao restaura;  // last: puts the application object back right after TearDown
};

}  // namespace

TEST_F(Usuarios, TextoDeSelectUsuariosPorDialeto) {
    // The name is upper-cased and its apostrophe doubled for the literal, d'ana becoming 'D''ANA';
    // the column goes through UPPER so that case does not matter.
    const QString fb = SQLSelectUsuarios("10", "d'ana", "", "", "S");
    EXPECT_TRUE(fb.contains("AND UPPER( nmUsuario ) = 'D''ANA'")) << fb.toStdString();
    // The filter on codes above 0 is dropped once a name is given, so that user 0 can still be
    // found by name.
    EXPECT_FALSE(fb.contains("cdUsuario > 0"));
    EXPECT_TRUE(fb.endsWith("AND flAtivo = 'S'\nORDER BY nmUsuario"));

    // With neither name nor password the query is a listing: it leaves out code 0, and the company
    // adds its own condition.
    const QString todos = SQLSelectUsuarios("10", "", "", "3", "S");
    EXPECT_EQ(todos, "SELECT *\nFROM evdUsuario\nWHERE cdSistema = 10\nAND cdEmpresa = 3\nAND cdUsuario > 0\n"
                     "AND flAtivo = 'S'\nORDER BY nmUsuario");

    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    // Access gets the bare column without UPPER, though the name in the literal is still
    // upper-cased. A password that is given becomes one more condition.
    const QString access = SQLSelectUsuarios("10", "ana", "pbkdf2$x", "", "S");
    EXPECT_TRUE(access.contains("AND nmUsuario = 'ANA'\nAND deSenha = 'pbkdf2$x'")) << access.toStdString();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeSQLServer);
    // For SQL Server the bare column must not be compared directly; this fragment would appear if
    // it were.
    EXPECT_FALSE(SQLSelectUsuarios("10", "ana", "x", "", "S").contains("nmUsuario ="));
    // The system code goes into the text unquoted, as in cdSistema = 10, so anything but a number
    // has to be refused.
    EXPECT_THROW(SQLSelectUsuarios("10 OR 1=1", "", "", "", "S"), EvdErro);
}

TEST_F(Usuarios, SelectUsuariosNoBanco) {
    Usuario(con(), 0, "Super", "x", "1");
    Usuario(con(), 1, "Ana", "x");
    Usuario(con(), 2, "D'Ávila", "x");
    Usuario(con(), 3, "Inativo", "x", "0", 1, "N");
    // Same name as user 1 apart from case, but in system 12: if the system filter were lost, the
    // search for "ana" would return two users.
    Usuario(con(), 4, "ana", "y", "0", 1, "S", 12);
    Usuario(con(), 5, "érica", "x");

    // Joins the codes in the order they were returned, so the comparisons also check the sort by
    // name.
    const auto nomes = [](const std::vector<TUsuario>& v) {
        QStringList r;
        for (const auto& u : v) r << u.cdUsuario;
        return r.join(',');
    };
    EXPECT_EQ(nomes(SelectUsuarios(con(), "10", "ana")), "1") << "maiúsculas ignoradas; outro sistema fora";
    EXPECT_EQ(nomes(SelectUsuarios(con(), "10", "d'ávila")), "2");
    EXPECT_EQ(nomes(SelectUsuarios(con(), "10", "ÉRICA")), "5") << "acentos também sem caixa";
    // User 0 falls out by its code, 3 because it is inactive and 4 by its system, which leaves
    // Ana, D'Ávila and érica.
    EXPECT_EQ(nomes(SelectUsuarios(con(), "10", "")), "1,2,5") << "sem nome nem senha: só acima de 0, ativos";
    EXPECT_EQ(nomes(SelectUsuarios(con(), "10", "", "", "", "N")), "3");
    EXPECT_TRUE(SelectUsuarios(con(), "10", "ninguém").empty());

    TUsuario u;
    // Reading by code reaches user 0, which the listing without a name leaves out.
    ASSERT_TRUE(LeUsuario(con(), "0", u));
    EXPECT_TRUE(u.Administrador());
    ASSERT_TRUE(LeUsuario(con(), "2", u));
    EXPECT_EQ(u.nmUsuario, "D'Ávila");
    EXPECT_FALSE(u.Administrador());
    // An unknown code is reported by the return value, not by an exception.
    EXPECT_FALSE(LeUsuario(con(), "99", u));
}

TEST_F(Usuarios, ItensNegadosMontamListaDeAutorizacao) {
    Usuario(con(), 5, "Bia", "x");
    Item(con(), 10, 1, "fmrManejo", "M", "Manejo");
    Item(con(), 11, 1, "fmrFinanceiro", "M", "Financeiro");
    // This item is granted below and still has to appear in the list: it is the one created with
    // "S" in the seventh argument.
    Item(con(), 12, 1, "fmrMenu-6", "P", "Utilitários", "S");
    Item(con(), 13, 1, "fmrCadRaca", "B", "Raças", "N", "fmrCadRaca");
    // Denied below like 11 and 13, but it belongs to system 12 and so must not reach the list.
    Item(con(), 14, 1, "fmrOutroSistema", "M", "Outro", "N", {}, 12);
    Permissao(con(), 5, 10, true);
    Permissao(con(), 5, 11, false);
    Permissao(con(), 5, 12, true);
    Permissao(con(), 5, 13, false);
    Permissao(con(), 5, 14, false);

    // The query picks the rows and the application object turns them into names, so the two calls
    // are tested as a pair.
    QSqlQuery q = SelectAutorizacaoUsuario(con(), "5");
    vdAplicacao.MontaListaAutorizacaoUsuario(q);
    // An entry is the item's name, a dash and its type letter. Item 13, created with a form name
    // as its eighth argument, also gives the bare name. Item 10 is granted and gives nothing.
    EXPECT_EQ(vdAplicacao.ListaAutorizacaoUsuario(),
              QStringList({"fmrCadRaca", "fmrCadRaca-B", "fmrFinanceiro-M", "fmrMenu-6-P"}));
}

TEST_F(Usuarios, ConcedeTodosAcessosEArvore) {
    Usuario(con(), 7, "Caio", "x");
    // 1 is the root; 100 top, 110 second level, 111 third, 1111 fourth; 120 has no children.
    Item(con(), 1, 0, "raiz", "M", "Raiz");
    Item(con(), 100, 1, "a", "M", "Cadastros");
    Item(con(), 110, 100, "b", "M", "Granja");
    Item(con(), 111, 110, "c", "M", "Dados");
    Item(con(), 1111, 111, "d", "B", "Salvar");
    Item(con(), 120, 100, "e", "M", "Agenda");
    // No permission rows exist yet, so the call has to create them: six items, six rows with 'S',
    // the root included.
    ConcedeTodosAcessos(con(), "7");
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM evdAcessoUsuario WHERE cdUsuario = 7 AND flPermissao = 'S'"), "6");
    // Denying one leaf shows that the tree carries the stored permission and does not assume 'S'.
    con().ExecutaComando("UPDATE evdAcessoUsuario SET flPermissao = 'N' WHERE cdItemAcesso = 1111");

    QSqlQuery q = SelectArvoreAcesso(con(), "7");
    QStringList linhas;
    while (q.next())
        linhas << q.value("nmNivel3").toString() + "/" + q.value("nmNivel2").toString() + "/" +
                      q.value("nmNivel1").toString() + "/" + q.value("deItemAcesso").toString() + " " +
                      q.value("flPermissao").toString().trimmed() + q.value("TipoNivel").toString();
    // Items without children give the rows; 1, 100, 110 and 111 appear at most as level names. The
    // columns fill from the top: Salvar sits at the fourth level and uses all four with TipoNivel
    // 0, while Agenda sits at the second, leaves two empty and has TipoNivel 2.
    EXPECT_EQ(linhas, QStringList({"Cadastros/Granja/Dados/Salvar N0", "Cadastros/Agenda// S2"}));

    QSqlQuery filhos = SelectAcessoUsuario(con(), "7", "100", "(255)", true);
    QStringList rotulos;
    while (filhos.next()) rotulos << filhos.value("deItemAcesso").toString();
    // Only direct children of 100 are returned. Granja has item 111 below it and gets the "[+] "
    // mark; Agenda has none.
    EXPECT_EQ(rotulos, QStringList({"[+] Granja", "Agenda"}));
    // The third argument is pasted into the SQL as a parenthesised list, so text that goes beyond
    // one has to be refused before any query runs.
    EXPECT_THROW(SQLSelectAcessoUsuario("7", "", "(1) OR (1=1)", false), EvdErro);
}

TEST_F(Usuarios, TemPermissaoRecusaQuandoNaoLeOBanco) {
    Usuario(con(), 8, "Duda", "x");
    Item(con(), 20, 1, "x", "M", "X");
    Item(con(), 21, 1, "y", "M", "Y");
    Permissao(con(), 8, 20, true);
    Permissao(con(), 8, 21, false);
    // TemPermissao takes no user argument; it asks the application object who is logged in.
    vdAplicacao.SetUsuario("8");
    // An empty item code and an item without a permission row, here 22, both count as allowed. A
    // stored denial is what refuses access.
    struct { const char* item; bool esperado; } casos[] = {{"", true}, {"20", true}, {"21", false}, {"22", true}};
    for (auto c : casos) EXPECT_EQ(TemPermissao(con(), c.item), c.esperado) << c.item;
    // Item 20 was allowed a moment ago; with the connection closed the same question must give a
    // refusal, not the default of an item without a row.
    con().Close();
    EXPECT_FALSE(TemPermissao(con(), "20")) << "banco ilegível: recusa";
}

TEST_F(Usuarios, MigracaoTransformaSenhasEmHash) {
    // Takes the table back to its shape before the flag column existed, so the conversion has to
    // add the column itself; the flCifrada check further down would fail otherwise.
    con().ExecutaComando("ALTER TABLE evdUsuario DROP flCifrada");
    con().ExecutaComando("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flStatus) "
                         "VALUES (1, 10, 'Ana', 'clara1', '0')");
    con().ExecutaComando("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flStatus) "
                         "VALUES (2, 10, 'Bia', '', '0')");
    // The empty password of user 2 is converted and counted as well.
    EXPECT_EQ(CriptografaSenhas(con()), 2);
    // The system catalogue gives the column's length in bytes. The conversion must have widened it
    // to at least 100, or a hash would not fit.
    EXPECT_EQ(umValor("SELECT RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                      "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'EVDUSUARIO' AND R.RDB$FIELD_NAME = 'DESENHA'")
                  .toInt() >= 100,
              true);
    const QString hash = umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 1");
    EXPECT_TRUE(EhHashSenha(hash)) << hash.toStdString();
    EXPECT_TRUE(ConfereSenha("clara1", hash, TFormaSenha::Hash).confere);
    EXPECT_EQ(umValor("SELECT flCifrada FROM evdUsuario WHERE cdUsuario = 1"), "1");

    // A second run changes nothing.
    EXPECT_EQ(CriptografaSenhas(con()), 0);
    // The same text as before shows that the stored hash was not hashed a second time.
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 1"), hash);
}

TEST_F(Usuarios, MigracaoTrocaTodaSenhaAntigaPorHashEDeixaCadaUmEntrar) {
    const QString antigoExato = HashExatoAntigo("Exata1");
    // armazenada is what the table holds, cifrada its flag and senha what the user types
    // afterwards. The first four are accepted in another case, and "  espaco" without its leading
    // blanks; the fifth is typed exactly as it was. The codes must run from 1 without gaps,
    // because the loop below finds a case by row number.
    struct { int cd; QString armazenada; int cifrada; QString senha; } casos[] = {
        {1, Criptografa("Cifrada9"), 1, "cifrada9"},
        {2, Criptografa("Ração"), 1, "RAÇÃO"},
        {3, "clara1", 0, "CLARA1"},
        {4, "  espaco", -1, "ESPACO"},
        {5, antigoExato, 1, "Exata1"},  // an older hash cannot be redone without the password: it waits for the login
    };
    for (const auto& c : casos) Usuario(con(), c.cd, QString("U%1").arg(c.cd), c.armazenada, "0", c.cifrada);
    // Five rows, four conversions: user 5 already holds a hash and is not counted.
    EXPECT_EQ(CriptografaSenhas(con()), 4);
    QSqlQuery q = con().Executa("SELECT cdUsuario, deSenha FROM evdUsuario ORDER BY cdUsuario");
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        // Rows come ordered by code, so row 1 is casos[0], and so on.
        const auto& c = casos[linhas - 1];
        const QString armazenada = q.value(1).toString();
        SCOPED_TRACE(c.cd);
        EXPECT_TRUE(EhHashSenha(armazenada)) << armazenada.toStdString();
        // User 5 is excepted because its stored text is meant to stay. The text is trimmed so that
        // "espaco" is searched for without its blanks.
        EXPECT_FALSE(armazenada.contains(c.armazenada.trimmed()) && c.cd != 5) << "nada antigo fica legível";
        EXPECT_TRUE(ConfereSenha(c.senha, armazenada, TFormaSenha::Hash).confere);
    }
    // Guards against a loop that read too few rows and so checked too little.
    EXPECT_EQ(linhas, 5);
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 5"), antigoExato);
}

// The engine frees the space of replaced rows without clearing it: after the conversion no
// byte of the old passwords (in the clear or ciphered) is left anywhere in the database file.
TEST_F(Usuarios, MigracaoNaoDeixaSenhaAntigaNoArquivo) {
    const QString cifrada = Criptografa(QStringLiteral("CifradaAntiga77"));
    Usuario(con(), 1, "Ana", "SegredoAntigo123", "0", 0);
    Usuario(con(), 2, "Bia", cifrada, "0", 1);
    // Reads the raw database file, past the engine. A file that cannot be opened gives an empty
    // array, which the check after the conversion has to rule out.
    auto arquivo = [this] {
        QFile f(banco->Caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Without this the later searches would prove nothing, since text that was never stored
    // readably would be absent too.
    ASSERT_TRUE(arquivo().contains("SegredoAntigo123"));  // the file holds them before
    EXPECT_EQ(CriptografaSenhas(con()), 2);
    // The caller's connection has to be usable when the conversion returns; the hash is read
    // through it below.
    ASSERT_TRUE(con().Connected());
    const QByteArray depois = arquivo();
    // An empty read would let both searches that follow pass without looking at anything.
    ASSERT_FALSE(depois.isEmpty());
    EXPECT_FALSE(depois.contains("SegredoAntigo123"));
    EXPECT_FALSE(depois.contains(cifrada.toLatin1()));
    EXPECT_TRUE(EhHashSenha(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 1")));
    // The database as it was is not kept beside it either.
    EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).isEmpty());
    // No backup file may stay in the test folder either, as it would still hold the old passwords.
    EXPECT_EQ(QDir(amb.Pasta()).entryList({QStringLiteral("*.fbk")}, QDir::Files), QStringList());
}

TEST_F(Usuarios, MigracaoQueFalhaNaoDeixaNadaPelaMetade) {
    Usuario(con(), 1, "Ana", Criptografa("um"), "0", 1);
    Usuario(con(), 2, "Bia", "dois", "0", 0);
    // The second row cannot take its hash: the first one must not be changed either.
    con().ExecutaComando("CREATE EXCEPTION e_teste_senha 'recusada'");
    // The trigger fires on updates alone, so the rows above went in normally and the failure comes
    // in the middle of the conversion.
    con().ExecutaComando("CREATE TRIGGER t_teste_senha FOR evdUsuario BEFORE UPDATE AS BEGIN "
                         "IF (NEW.cdUsuario = 2) THEN EXCEPTION e_teste_senha; END");
    // Zero is returned although the first row could have been converted: the rows succeed or fail
    // together.
    EXPECT_EQ(CriptografaSenhas(con()), 0);
    // Ciphering "um" again gives the text stored at the start, which is why the two can be
    // compared.
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 1"), Criptografa("um"));
    EXPECT_EQ(umValor("SELECT deSenha FROM evdUsuario WHERE cdUsuario = 2"), "dois");
    // A transaction left open would hold back later work on this connection, so the failure has to
    // end it.
    EXPECT_FALSE(con().InTransaction());
}

TEST_F(Usuarios, GravaLogEscreveUmaLinhaPorUsuarioExistente) {
    Usuario(con(), 4, "Eva", "x");
    // The version is set once beforehand and ends up in nuRelease of the log rows.
    DefineVersaoLog("7.2.5.3");
    GravaLog(con(), "2", "NOME:Ma'ria;", "{G-1}", "15", "emrMatriz", "fmrCadMatrizIAE", "I", "4");
    QSqlQuery q = con().Executa("SELECT * FROM evdLog");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("cdEmpresa").toInt(), 2);
    EXPECT_EQ(q.value("cdUsuario").toInt(), 4);
    EXPECT_EQ(q.value("flOperacao").toString().trimmed(), "I");
    EXPECT_EQ(q.value("nmForm").toString(), "fmrCadMatrizIAE");
    EXPECT_EQ(q.value("nmTabela").toString(), "emrMatriz");
    EXPECT_EQ(q.value("ValorPK").toString(), "15");
    EXPECT_EQ(q.value("GuidPK").toString(), "{G-1}");
    EXPECT_EQ(q.value("deInfo").toString(), "NOME:Ma'ria;");
    EXPECT_EQ(q.value("nuRelease").toString(), "7.2.5.3");
    // The date is taken during the call, so it is compared with the clock within two minutes.
    EXPECT_LT(qAbs(q.value("dtRegistro").toDateTime().secsTo(QDateTime::currentDateTime())), 120);
    // Releases the cursor on evdLog before more rows are written to it.
    q.finish();

    // The text has 300 characters and is cut to 255 instead of making the insert fail.
    GravaLog(con(), "", QString(300, 'i'), "", "16", "emrMatriz", "f", "A", "4");
    EXPECT_EQ(umValor("SELECT CHAR_LENGTH(deInfo) FROM evdLog WHERE ValorPK = '16'"), "255");
    // An empty company and an empty GUID are stored as NULL; COALESCE turns them into -1 and
    // 'nulo' so that they can be seen.
    EXPECT_EQ(umValor("SELECT COALESCE(cdEmpresa, -1) || COALESCE(GuidPK, 'nulo') FROM evdLog WHERE ValorPK = '16'"),
              "-1nulo");
    GravaLog(con(), "1", "", "", "17", "t", "f", "E", "99");
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM evdLog"), "2") << "usuário inexistente não grava";
    EXPECT_EQ(umValor("SELECT MIN(cdLog) || '-' || MAX(cdLog) FROM evdLog"), "1-2");

    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    // Access gets its date between # signs with the month first, so 9 March becomes 03/09. The
    // empty text becomes NULL, and the next code is the highest one plus 1.
    const QString access = SQLGravaLog("1", "", "", "1", "t", "f", "I", "4", QDateTime(QDate(2024, 3, 9), QTime(7, 5, 1)));
    EXPECT_TRUE(access.contains("(select IIF(max(cdLog)>0,max(cdLog),0) from evdLog)+1 as cdLog")) << access.toStdString();
    EXPECT_TRUE(access.contains("#03/09/2024 07:05:01# as dtregistro, LEFT(NULL,255)"));
}

TEST_F(Usuarios, GuidDoRegistroEResumoDosCampos) {
    con().ExecutaComando("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, guid, nmProprietario) "
                         "VALUES (3, 'Granja \"Sol\"', '{ABC}', NULL)");
    // Both outputs start with junk, so a call that left them untouched would be noticed.
    QString info = "lixo", guid = "lixo";
    // The summary is a run of NAME:value; pairs. Each double quote in a value turns into four
    // apostrophes, as the name "Sol" shows.
    RetornaGuidRegistro(con(), "emrEmpresa", info, guid, "3", "cdEmpresa");
    EXPECT_EQ(guid, "{ABC}");
    // Nulls and the farm code stay out; flLocalizacao has its column default.
    EXPECT_EQ(info, "NMEMPRESA:Granja ''''Sol'''';FLLOCALIZACAO:N;");
    // The registration date stays out too; a table without GUID gives none.
    con().ExecutaComando("INSERT INTO emrAgenda (cdAgenda, cdEmpresa, dtRegistro, Compromisso) "
                         "VALUES (7, 3, CURRENT_DATE, 'Vacinar')");
    RetornaGuidRegistro(con(), "emrAgenda", info, guid, "7", "cdAgenda");
    EXPECT_EQ(info, "CDAGENDA:7;COMPROMISSO:Vacinar;");
    EXPECT_TRUE(guid.isEmpty());
    // The key may come already quoted. No row matches 9, and both outputs must be emptied rather
    // than keep the values of the call before.
    RetornaGuidRegistro(con(), "emrEmpresa", info, guid, "'9'", "cdEmpresa");
    EXPECT_TRUE(info.isEmpty());
    EXPECT_TRUE(guid.isEmpty());
    // Table names cannot be quoted as values, so anything beyond a plain name is refused with
    // EvdErro.
    EXPECT_THROW(RetornaGuidRegistro(con(), "emrEmpresa; DELETE FROM evdLog", info, guid, "3", "cdEmpresa"), EvdErro);
    // A value that is not a literal is quoted, so it cannot leave its literal.
    EXPECT_THROW(RetornaGuidRegistro(con(), "emrEmpresa", info, guid, "3 OR 1=1", "cdEmpresa"), EvdErroBanco);
}

TEST_F(Usuarios, BackupGravaDataELog) {
    // Log rows are not written for unknown users, so user 4 has to exist before it becomes the
    // current one.
    Usuario(con(), 4, "Eva", "x");
    vdAplicacao.SetUsuario("4");
    vdAplicacao.SetEmpresa("2");
    GravaDataUltimoBackup(con(), "1");
    GravaInicioBackup(con(), "2");
    EXPECT_EQ(umValor("SELECT dtUltimoBackup FROM emrConfig"), QDate::currentDate().toString(Qt::ISODate));
    // Glues operation letter and table name together in log order: "B" with "Backup", then "T"
    // with "InicioBackup".
    EXPECT_EQ(umValor("SELECT LIST(flOperacao || nmTabela, ',') FROM (SELECT * FROM evdLog ORDER BY cdLog)"),
              "BBackup,TInicioBackup");
}

TEST_F(Usuarios, DataHoraDoServidor) {
    const QDateTime agora = GetDataHoraServidor(con());
    ASSERT_TRUE(agora.isValid());
    EXPECT_LT(qAbs(agora.secsTo(QDateTime::currentDateTime())), 120);
    con().Close();
    // A closed connection gives an invalid date instead of an exception, so callers have to test
    // isValid.
    EXPECT_FALSE(GetDataHoraServidor(con()).isValid());
}

TEST_F(Usuarios, PermissaoDeGranja) {
    Usuario(con(), 0, "Super", "x", "1");
    Usuario(con(), 5, "Bia", "x");
    Granja(con(), 1, "Sol");
    Granja(con(), 2, "Lua");
    PermissaoGranja(con(), 5, 1, true);
    PermissaoGranja(con(), 5, 2, false);
    // User 5 has farm 1 granted, farm 2 denied and no row for farm 3, and the last two are both
    // refusals. User 0 has no rows, so the list says no, yet it may enter.
    struct { const char* usuario; const char* granja; bool pelaLista; bool podeEntrar; } casos[] = {
        {"5", "1", true, true}, {"5", "2", false, false}, {"5", "3", false, false}, {"0", "2", false, true}};
    for (auto c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.granja);
        EXPECT_EQ(RetornaGranjasUsuario(con(), c.usuario, "10", c.granja), c.pelaLista);
        EXPECT_EQ(PodeEntrarGranja(con(), c.usuario, c.granja), c.podeEntrar);
    }
    EXPECT_FALSE(RetornaGranjasUsuario(con(), "5", "12", "1")) << "outro sistema";
}

TEST_F(Usuarios, LoginESaidaMarcamOUsuario) {
    Usuario(con(), 5, "Bia", "x");
    RegistraLoginUsuario(con(), "5", "pc-7", "bia");
    // Three columns in one string: "S" for logged in, then the computer and the Windows user.
    EXPECT_EQ(umValor("SELECT flLogado || nuComputador || nmWinUser FROM evdUsuario WHERE cdUsuario = 5"), "Spc-7bia");
    EXPECT_FALSE(umValor("SELECT dtUltimoAcesso FROM evdUsuario WHERE cdUsuario = 5").isEmpty());
    RegistraSaidaUsuario(con(), "5");
    EXPECT_EQ(umValor("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 5"), "N");
    EXPECT_FALSE(UsaLoginADWindows(con()));
    // The lower-case 's' checks that the setting is read without regard to case.
    con().ExecutaComando("UPDATE emrConfig SET FLLoginADWindows = 's'");
    EXPECT_TRUE(UsaLoginADWindows(con()));
    EXPECT_EQ(RetornaUsuarioWindows(con(), "Bia"), "5");
    // The quote stays inside the literal, so the condition is not widened and no user is found;
    // that gives an empty string.
    EXPECT_EQ(RetornaUsuarioWindows(con(), "x' OR '1'='1"), "");
}

TEST_F(Usuarios, CodigosDeItensDeAcessoComQuatroDigitos) {
    Item(con(), 1, 0, "raiz", "M", "Raiz");
    Item(con(), 100, 1, "a", "M", "Cadastros");
    Item(con(), 1111, 100, "d", "B", "Salvar");
    // Three items exist and two are asked for, which tests the limit.
    QSqlQuery q = SelectCodigosItemAcesso(con(), 2);
    QStringList valores;
    while (q.next()) valores << q.value("Valor").toString().trimmed();
    ASSERT_EQ(valores.size(), 2);  // only the count asked for
    for (const QString& v : valores) EXPECT_EQ(v.size(), 4) << v.toStdString();
    // Which two come back is not fixed, so one known code is enough. Item 1 is padded to "0001"
    // and item 100 to "0100".
    EXPECT_TRUE(valores.contains("0001") || valores.contains("0100") || valores.contains("1111"));

    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    EXPECT_EQ(SQLSelectCodigosItemAcesso(5), "SELECT  TOP  5 FORMAT(cdItemAcesso,'0000') AS Valor\nFROM evdItemAcesso");
}
