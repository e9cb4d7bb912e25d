/*
 * Moves the dates of a demonstration database forward so that its last update lands on today, and
 * checks what may change on the way. The Demonstracao fixture holds two Firebird databases with
 * the same rows, so a test can tell the one that moves from the one that must stay;
 * EntradaDemonstracao adds a main connection that switches between them through recorded
 * callbacks. The later groups build the file from scripts or copy a ready-made one. The herd
 * generator and vdAplicacao are global state, so tests that set them put them back.
 */
#include "core/app/GranjaDemonstracao.h"
#include "core/app/vdAplicacao.h"
#include "core/herd/CalendarDates.h"
#include "core/db/vdConnection.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

TEST(GranjaDemonstracao, DiasDeDeslocamento) {
    const QDate hoje(2026, 12, 13);
    struct {
        QDate ultima;
        // Up to 15 days the shift is zero. From 16 days on it is the whole gap, not the excess, so
        // 16 gives 16 and not 1. A last update in the future or a null date also gives zero.
        int dias;
    } casos[] = {{hoje.addDays(-10), 0}, {hoje.addDays(-15), 0}, {hoje.addDays(-16), 16}, {hoje.addDays(-20), 20},
                 {hoje.addDays(-400), 400}, {hoje.addDays(3), 0},   {QDate(), 0}};
    for (const auto& c : casos)
        EXPECT_EQ(DiasDeslocamentoDemonstracao(c.ultima, hoje), c.dias) << c.ultima.toString(Qt::ISODate).toStdString();
}

TEST(GranjaDemonstracao, TabelasQueNaoMudam) {
    struct {
        const char* tabela;
        // EMRDATASEMANA begins with EMRDATAS and still takes part in the update, so a match on the
        // start of the calendar table's name would be too wide. Names are accepted in any case.
        bool fora;
    } casos[] = {{"AUXT_DATAS_12", true}, {"EFABSALDOINGREDIENTE", true}, {"emrDatas", true}, {"EMRRELEASE", true},
                 {"VW_QUALQUER", true},   {"XTEMP", true},                {"EMRPARTO", false}, {"EMRCONFIG", false},
                 {"EVDUSUARIO", false},   {"EMRDATASEMANA", false}};
    for (const auto& c : casos) EXPECT_EQ(TabelaForaDaAtualizacao(c.tabela), c.fora) << c.tabela;
    // A table equal to the name in the second argument, apart from case, is left out as well.
    EXPECT_TRUE(TabelaForaDaAtualizacao("emrVersaoPropria", "EMRVERSAOPROPRIA"));
}

// The user's database and the demonstration database side by side, with the same rows.
class Demonstracao : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        for (TvdConnection* c : {&usuario.Conexao(), &demo.Conexao()}) {
            // Twenty days is past the 15-day limit, so an update run with hoje shifts by exactly
            // 20.
            c->ExecutaComando(QStringLiteral("UPDATE emrConfig SET dtUltimaAtualizacao = '%1'").arg(iso(hoje.addDays(-20))));
            c->ExecutaComando("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao) VALUES (1, 0, '2026-01-10')");
            // This date lies before 2 January 1900, the first one the update moves, and the next
            // row has no date at all. Both must come through unchanged.
            c->ExecutaComando("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao) VALUES (2, 0, '1900-01-01')");
            c->ExecutaComando("INSERT INTO emrExportacao (cdExportacao, cdEmpresa, dtExportacao) VALUES (3, 0, NULL)");
            // The time of day lets a test see that only the date part moves. The flag marks user 0
            // as logged in, which the entry tests need.
            c->ExecutaComando("UPDATE evdUsuario SET dtUltimoAcesso = '2026-03-01 10:30:00', flLogado = 'S' WHERE cdUsuario = 0");
        }
    }
    static QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
    // Returns the first column of the first row as text. The marker for no row keeps a missing row
    // from passing for an empty or null value.
    static QString um(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("<nenhuma>");
    }
    // Every date the fixture wrote, and two the update must leave alone.
    static QStringList datas(TvdConnection& c) {
        // Tests index into this list, so the order matters: 0 to 2 are exports 1 to 3, then come
        // the last update, the last access, the release date and the first calendar date. A new
        // entry belongs at the end.
        QStringList r;
        QSqlQuery q = c.Executa("SELECT cdExportacao, dtExportacao FROM emrExportacao ORDER BY 1");
        while (q.next()) r << q.value(0).toString() + "=" + q.value(1).toDate().toString(Qt::ISODate);
        r << um(c, "SELECT dtUltimaAtualizacao FROM emrConfig");
        r << um(c, "SELECT dtUltimoAcesso FROM evdUsuario WHERE cdUsuario = 0");
        r << um(c, "SELECT DataScript FROM emrRelease");
        // MIN over an empty table still yields one row holding NULL, so um gives empty text here
        // and not its marker for no row.
        r << um(c, "SELECT MIN(data) FROM emrdatas");
        return r;
    }
    // Read once per test, so the dates written and the dates expected agree even if midnight
    // passes during the run.
    const QDate hoje = QDate::currentDate();
    // Declared before the two databases because they are built on it; members are destroyed in
    // reverse order, so it also outlives them.
    TAmbienteTeste amb;
    TBancoFazenda usuario{amb, "bdmr.fdb"};
    TBancoFazenda demo{amb, "bdmrDemonstracao.fdb"};
    TRestauraAplicacao restaura;  // last: puts the application object back right after TearDown
};

TEST_F(Demonstracao, ListaSoColunasDeDataDasTabelasQueMudam) {
    const QList<TColunasData> tabelas = ListaColunasDataDemonstracao(demo.Conexao());
    // Firebird stores unquoted names in upper case, so the keys and columns looked up below are in
    // upper case too.
    QHash<QString, QStringList> porTabela;
    for (const auto& t : tabelas) porTabela.insert(t.tabela, t.colunas);
    EXPECT_EQ(porTabela.value("EMREXPORTACAO"), QStringList{"DTEXPORTACAO"});
    EXPECT_TRUE(porTabela.value("EMRCONFIG").contains("DTULTIMAATUALIZACAO"));
    EXPECT_TRUE(porTabela.value("EVDUSUARIO").contains("DTULTIMOACESSO"));
    for (const auto& t : tabelas) {
        EXPECT_FALSE(TabelaForaDaAtualizacao(t.tabela)) << t.tabela.toStdString();
        // A table without date columns must not be listed at all, rather than listed with an empty
        // set.
        EXPECT_FALSE(t.colunas.isEmpty()) << t.tabela.toStdString();
    }
}

TEST_F(Demonstracao, DatasAvancamOsDiasDesdeAUltimaAtualizacao) {
    const QStringList antes = datas(demo.Conexao());
    QStringList progresso;
    // The callback also gets reports with an empty table name, which are dropped so that progresso
    // holds table names only.
    const int dias = AtualizaGranjaDemonstracao(demo.Conexao(), hoje,
                                                [&](int, int, const QString& t) { if (!t.isEmpty()) progresso << t; });
    EXPECT_EQ(dias, 20);
    const QStringList depois = datas(demo.Conexao());
    // Row 1 goes from 10 January to 30 January. Rows 2 and 3 are compared with their values from
    // before the run.
    EXPECT_EQ(depois[0], "1=" + iso(QDate(2026, 1, 10).addDays(20)));
    EXPECT_EQ(depois[1], antes[1]) << "antes de 2/1/1900 fica";
    EXPECT_EQ(depois[2], antes[2]) << "nulo fica nulo";
    EXPECT_EQ(QDate::fromString(depois[3].left(10), Qt::ISODate), hoje) << "a própria data da atualização chega a hoje";
    EXPECT_EQ(depois[4].left(10), "2026-03-21");
    // Position 11 skips the ten characters of the date and the separator after it.
    EXPECT_EQ(depois[4].mid(11, 8), "10:30:00") << "a hora fica";
    EXPECT_EQ(depois[5], antes[5]) << "tabela de release fica";
    EXPECT_EQ(depois[6], antes[6]) << "calendário fica";
    EXPECT_TRUE(progresso.contains("EMREXPORTACAO"));
    // Up to date now: a second run within 15 days changes nothing.
    EXPECT_EQ(AtualizaGranjaDemonstracao(demo.Conexao(), hoje.addDays(15)), 0);
    EXPECT_EQ(datas(demo.Conexao()), depois);
}

TEST_F(Demonstracao, SaldosDeRacaoAcompanhamAsDatasMovidas) {
    TvdConnection& c = demo.Conexao();
    // two purchases and a use of one ration: balances at three dates
    c.ExecutaComando("INSERT INTO efabRacao (cdRacao, nmRacao) VALUES (77, 'RAÇÃO TESTE')");
    c.ExecutaComando("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                     "qtRacao, vlUnitario, vlTotal) VALUES (9001, 0, 77, '2026-01-10', 'C', 100, 2, 200)");
    c.ExecutaComando("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                     "qtRacao, vlUnitario, vlTotal) VALUES (9002, 0, 77, '2026-02-10', 'C', 100, 4, 400)");
    c.ExecutaComando("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                     "qtRacao) VALUES (9003, 0, 77, '2026-03-10', 'S', -50)");
    // Reads the balances afresh at each call, so the same lambda serves before the move, after it
    // and after a later purchase.
    auto saldos = [&c] {
        QStringList r;
        QSqlQuery q = c.Executa("SELECT data, vlCustoMediaPonderada FROM efabSaldoRacao WHERE cdRacao = 77 ORDER BY data");
        while (q.next()) r << q.value(0).toDate().toString(Qt::ISODate) + "=" + QString::number(q.value(1).toDouble());
        return r;
    };
    // The first purchase gives 200 / 100 = 2 and the second (200 + 400) / 200 = 3. The use of 50
    // adds a balance date but leaves the average at 3.
    ASSERT_EQ(saldos(), (QStringList{"2026-01-10=2", "2026-02-10=3", "2026-03-10=3"})) << "o gatilho mantém os saldos";
    // while the dates move, the triggers of the summaries and balances stand aside in that transaction
    QStringList adiados;
    ASSERT_EQ(AtualizaGranjaDemonstracao(c, hoje, [&c, &adiados](int, int, const QString& tabela) {
                  if (tabela.isEmpty()) return;
                  // A USER_TRANSACTION variable is visible only inside its own transaction, so the
                  // query has to go through the connection being updated, while the update runs. A
                  // table reported without the flag lands in adiados.
                  QSqlQuery q = c.Executa("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'MIREL_RESUMOS_ADIADOS') FROM RDB$DATABASE");
                  if (!q.next() || q.value(0).toString() != "S") adiados << tabela;
              }),
              20);
    EXPECT_TRUE(adiados.isEmpty()) << adiados.join(", ").toStdString();
    // the balances stand at the moved dates only, with the same values
    EXPECT_EQ(saldos(), (QStringList{"2026-01-30=2", "2026-03-02=3", "2026-03-30=3"}));
    // and the trigger keeps them again in later transactions
    c.ExecutaComando("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                     "qtRacao, vlUnitario, vlTotal) VALUES (9004, 0, 77, '2026-04-10', 'C', 200, 6, 1200)");
    // The average counts purchases alone: (200 + 400 + 1200) / 400 = 4.5. Taking the 50 used out
    // of the stock first would give 1650 / 350, about 4.71.
    EXPECT_EQ(saldos(), (QStringList{"2026-01-30=2", "2026-03-02=3", "2026-03-30=3", "2026-04-10=4.5"}));
}

TEST_F(Demonstracao, CopiaProntaSaiComDatasEmDiaESemanasDoAnoSeguinte) {
    TvdConnection& c = demo.Conexao();
    // The calendar must start empty, or the MAX check below could pass on rows that were already
    // there.
    ASSERT_EQ(um(c, "SELECT COUNT(*) FROM emrDatas"), "0");
    // One call does both jobs: it shifts the old dates up to hoje and fills the calendar for at
    // least 365 days beyond it.
    TerminaCopiaProntaDemonstracao(c, hoje);
    EXPECT_EQ(QDate::fromString(um(c, "SELECT dtUltimaAtualizacao FROM emrConfig").left(10), Qt::ISODate), hoje);
    EXPECT_GE(QDate::fromString(um(c, "SELECT MAX(data) FROM emrDatas").left(10), Qt::ISODate), hoje.addDays(365));
    // the main window's refresh at entry then has nothing to do
    EXPECT_FALSE(AtualizaTabelaDatas(c, hoje.addDays(365)));
}

TEST_F(Demonstracao, DezDiasNaoMudaNada) {
    // Replaces the 20 days written by SetUp with a gap inside the limit, so the update must return
    // zero and write nothing.
    demo.Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET dtUltimaAtualizacao = '%1'").arg(iso(hoje.addDays(-10))));
    const QStringList antes = datas(demo.Conexao());
    EXPECT_EQ(AtualizaGranjaDemonstracao(demo.Conexao(), hoje), 0);
    EXPECT_EQ(datas(demo.Conexao()), antes);
}

TEST_F(Demonstracao, BancoDoUsuarioNuncaEAtualizado) {
    const QStringList antes = datas(usuario.Conexao());
    // This database is also 20 days behind, so the dates alone would call for a shift. The fixture
    // makes the two differ only in file name, and the zero comes from which database it is.
    EXPECT_EQ(AtualizaGranjaDemonstracao(usuario.Conexao(), hoje), 0);
    EXPECT_EQ(datas(usuario.Conexao()), antes);
}

// Adds what an entry needs: a separate main connection, first on the user's database, and steps
// that record their calls. Tests then compare those records with the expected sequence.
class EntradaDemonstracao : public Demonstracao {
protected:
    void SetUp() override {
        Demonstracao::SetUp();
        // This is the one farm that GranjasBancoUsuario reports later; the model row, company 0,
        // is not counted.
        usuario.Conexao().ExecutaComando(
            "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (3, 'Granja Sol')");
        PreencheBancoDemonstracao(demo.Conexao());
        principal = usuario.NovaConexao("principal");
        // True opens the demonstration database and false the user's. The connection is closed
        // before its string changes, and the call is recorded last, so an opening that throws
        // leaves no entry.
        passos.abreBanco = [this](bool d) {
            principal->Close();
            principal->SetConnectionString("DbName=" + (d ? demo.Caminho() : usuario.Caminho()));
            principal->Open();
            aberturas << d;
        };
        passos.novaSessao = [this] { ++sessoes; };
        passos.apagaObjetosUsuario = [this](const QString& cd) { apagados << cd; };
    }
    std::unique_ptr<TvdConnection> principal;
    TPassosDemonstracao passos;
    QList<bool> aberturas;
    int sessoes = 0;
    QStringList apagados;
};

TEST_F(EntradaDemonstracao, EntraAtualizaSoODemonstracaoEVolta) {
    const QStringList usuarioAntes = datas(usuario.Conexao());
    TGranjaDemonstracao g(*principal, passos);
    // User 0 is the one SetUp marked as logged in. The entry has to log that user out and have the
    // objects of that user deleted.
    ASSERT_TRUE(g.Entra("0", hoje));
    EXPECT_EQ(aberturas, QList<bool>{true});
    EXPECT_EQ(sessoes, 1);
    EXPECT_EQ(apagados, QStringList{"0"});
    EXPECT_EQ(g.GranjasBancoUsuario(), 1);
    EXPECT_EQ(g.NomeGranja(), NomeGranjaDemonstracao);
    EXPECT_EQ(g.DiasDeslocados(), 20);
    EXPECT_TRUE(principal->ConnectionString().contains("bdmrDemonstracao.fdb"));
    EXPECT_EQ(um(demo.Conexao(), "SELECT dtExportacao FROM emrExportacao WHERE cdExportacao = 1"),
              iso(QDate(2026, 1, 10).addDays(20)));
    // The user's database: the user left, its dates untouched.
    EXPECT_EQ(um(usuario.Conexao(), "SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0").trimmed(), "N");
    QStringList usuarioDepois = datas(usuario.Conexao());
    // datas does not read flLogado, so the logout above does not disturb this comparison. The last
    // access is in the list and must keep its value.
    EXPECT_EQ(usuarioDepois, usuarioAntes);

    g.Volta();
    EXPECT_EQ(aberturas, (QList<bool>{true, false}));
    EXPECT_EQ(sessoes, 2);
    // The demonstration file name does not end in bdmr.fdb, so this check tells the two databases
    // apart.
    EXPECT_TRUE(principal->ConnectionString().endsWith("bdmr.fdb"));
}

TEST_F(EntradaDemonstracao, VersaoRecusadaVoltaAoBancoDoUsuario) {
    // The version check comes after the demonstration database is opened, so a refusal has to open
    // the user's database again. That explains the two openings with no new session.
    passos.verificaVersao = [] { return false; };
    const QStringList demoAntes = datas(demo.Conexao());
    TGranjaDemonstracao g(*principal, passos);
    EXPECT_FALSE(g.Entra({}, hoje));
    EXPECT_EQ(aberturas, (QList<bool>{true, false}));
    EXPECT_EQ(sessoes, 0);
    EXPECT_TRUE(apagados.isEmpty()) << "nenhum usuário logado";
    // The dates are still 20 days behind, so a refused version stops the entry before any update
    // is made.
    EXPECT_EQ(datas(demo.Conexao()), demoAntes);
    EXPECT_TRUE(principal->ConnectionString().endsWith("bdmr.fdb"));
}

TEST_F(Demonstracao, GranjaEUsuarioDaDemonstracao) {
    PreencheBancoDemonstracao(demo.Conexao());
    PreencheBancoDemonstracao(demo.Conexao());  // a second time adds nothing
    TvdConnection& c = demo.Conexao();
    EXPECT_EQ(um(c, "SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 1"), "1");
    EXPECT_EQ(um(c, "SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1").trimmed(), NomeGranjaDemonstracao);
    // The farm takes the settings of the model row, with a GUID of its own.
    EXPECT_EQ(um(c, "SELECT flId1 || flNome1 || flCalendario FROM emrEmpresa WHERE cdEmpresa = 1"),
              um(c, "SELECT flId1 || flNome1 || flCalendario FROM emrEmpresa WHERE cdEmpresa = 0"));
    // Copying the model row whole would repeat its GUID, so this column must differ while the
    // settings above are equal.
    EXPECT_NE(um(c, "SELECT GUID FROM emrEmpresa WHERE cdEmpresa = 1"),
              um(c, "SELECT GUID FROM emrEmpresa WHERE cdEmpresa = 0"));
    EXPECT_EQ(um(c, "SELECT COUNT(*) FROM emrMetaSuino WHERE cdEmpresa = 1"), "1");
    EXPECT_EQ(um(c, "SELECT IdadeSaida_T FROM emrMetaSuino WHERE cdEmpresa = 1"),
              um(c, "SELECT IdadeSaida_T FROM emrMetaSuino WHERE cdEmpresa = 0"));
    EXPECT_EQ(um(c, "SELECT flStatus FROM evdUsuario WHERE cdUsuario = 1").trimmed(), "0") << "usuário comum";
    // The table holds companies 0 and 1 here, and the count leaves out the model row.
    EXPECT_EQ(ContaGranjas(c), 1);
    // An existing file is never rebuilt.
    EXPECT_FALSE(PreparaBancoDemonstracao(demo.Caminho(), "SYSDBA", "masterkey"));
}

}  // namespace

namespace {

TEST(GranjaDemonstracaoNova, ConstruidaPelosScriptsComGranjaEUsuario) {
    // Declared first, so it is destroyed last, after the databases and connections of the test are
    // gone.
    const TRestauraAplicacao restaura;  // whatever way the test ends
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    // the scripts' own farm and user: the generated herd the program adds is checked with its generator
    // The herd's step gets the entry's progress; the stages reach the window as they go.
    bool rebanhoComProgresso = false;
    DefineRebanhoDemonstracao([&](TvdConnection&, const QString&, const QString&, const QString&,
                                  const TProgressoDemonstracao& progresso) {
        rebanhoComProgresso = static_cast<bool>(progresso);
        if (progresso) progresso(1, 1, EtapaGerandoRebanhoDemonstracao);
    });
    QStringList etapas;
    int maiorFeito = 0, total = 0;
    TAmbienteTeste amb;
    const QString caminho = amb.Arquivo("bdmrDemonstracao.fdb");
    const bool criado = PreparaBancoDemonstracao(caminho, "SYSDBA", "masterkey", {}, [&](int feitas, int de, const QString& etapa) {
        // Repeated reports of one stage collapse into a single entry, so the list shows the order
        // of the stages and not the number of reports.
        if (etapas.isEmpty() || etapas.last() != etapa) etapas << etapa;
        if (etapa == EtapaCriandoBancoDemonstracao) {
            maiorFeito = qMax(maiorFeito, feitas);
            total = de;
        }
    });
    // Must come before the assertion, which leaves the test when it fails: the generator holds
    // references to local variables and would outlive them.
    DefineRebanhoDemonstracao({});
    ASSERT_TRUE(criado);
    EXPECT_EQ(etapas, (QStringList{EtapaCriandoBancoDemonstracao, EtapaGerandoRebanhoDemonstracao}));
    EXPECT_TRUE(rebanhoComProgresso);
    EXPECT_GT(total, 100);  // one step per statement of the scripts
    EXPECT_EQ(maiorFeito, total);
    {
        TvdConnection c("demo-nova");
        c.SetConnectionString("DbName=" + caminho);
        c.SetCredenciais("SYSDBA", "masterkey");
        c.Open();
        // The join pairs company 1 with user 1, so a row comes back only if the scripts created
        // both.
        QSqlQuery q = c.Executa("SELECT e.nmEmpresa, u.flStatus, (SELECT dtUltimaAtualizacao FROM emrConfig) "
                                "FROM emrEmpresa e, evdUsuario u WHERE e.cdEmpresa = 1 AND u.cdUsuario = 1");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), NomeGranjaDemonstracao);
        EXPECT_EQ(q.value(1).toString().trimmed(), "0");
        EXPECT_EQ(q.value(2).toDate(), QDate::currentDate()) << "nova: nada a deslocar";
        EXPECT_EQ(AtualizaGranjaDemonstracao(c, QDate::currentDate()), 0);
        c.Close();
    }
    EXPECT_FALSE(PreparaBancoDemonstracao(caminho, "SYSDBA", "masterkey")) << "um arquivo existente fica como está";
}

}  // namespace

namespace {

// The ready-made copy the program ships: the first entry copies it (no herd is generated again),
// brings it to the release and keeps it private to the user; a copy that cannot be opened leaves
// the file to be built from the scripts as before.
class CopiaProntaDemonstracao : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        // the herd the generator would write: one marked breed, counted per build
        DefineRebanhoDemonstracao([this](TvdConnection& c, const QString&, const QString&, const QString&, const TProgressoDemonstracao&) {
            // Counts generator runs: a build from the scripts adds one, while a copy must add
            // none.
            ++rebanhos;
            c.ExecutaComando("INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (990, 'RACA DA COPIA')");
        });
    }
    // The generator captures this fixture, so it has to be cleared before the fixture is
    // destroyed.
    void TearDown() override { DefineRebanhoDemonstracao({}); }
    // Prepares destino, which must not exist yet, and returns the stages in order without repeats
    // or empty names. With pronta empty there is no copy to use and the file is built from the
    // scripts.
    QStringList prepara(const QString& destino, const QString& pronta) {
        QStringList etapas;
        EXPECT_TRUE(PreparaBancoDemonstracao(destino, "SYSDBA", "masterkey", {},
                                             [&](int, int, const QString& etapa) {
                                                 if (!etapa.isEmpty() && (etapas.isEmpty() || etapas.last() != etapa)) etapas << etapa;
                                             },
                                             pronta));
        return etapas;
    }
    // Opens and closes a connection of its own for each query, so the file is not held open
    // between the steps of a test.
    static QString um(const QString& arquivo, const QString& sql) {
        TvdConnection c("demo-copia");
        c.SetConnectionString("DbName=" + arquivo);
        c.SetCredenciais("SYSDBA", "masterkey");
        c.Open();
        QSqlQuery q = c.Executa(sql);
        const QString r = q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma>");
        // The value is already in r, so the query can be released before the connection closes
        // under it.
        q.finish();
        c.Close();
        return r;
    }
    const TRestauraAplicacao restaura;
    TAmbienteTeste amb;
    int rebanhos = 0;
};

TEST_F(CopiaProntaDemonstracao, CopiadaSemGerarORebanhoDeNovo) {
    const QString pronta = amb.Arquivo("GranjaDemonstracao.fdb");
    // The ready-made copy is itself built from the scripts, which accounts for the single
    // generator run asserted next.
    prepara(pronta, {});
    ASSERT_EQ(rebanhos, 1);
    const qint64 tamanho = QFileInfo(pronta).size();
    const QString destino = amb.Arquivo("bdmrDemonstracao.fdb");
    // An exact list: neither the script stage nor the herd stage may appear when the copy works.
    EXPECT_EQ(prepara(destino, pronta), QStringList{EtapaCopiandoDemonstracao});
    EXPECT_EQ(rebanhos, 1) << "a cópia já traz o rebanho";
    // Only the generator writes this breed, and it did not run again, so the row must have come
    // with the copy.
    EXPECT_EQ(um(destino, "SELECT nmRaca FROM emrRaca WHERE cdRaca = 990"), "RACA DA COPIA");
    EXPECT_EQ(um(destino, "SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1"), NomeGranjaDemonstracao);
    EXPECT_EQ(um(destino, "SELECT flStatus FROM evdUsuario WHERE cdUsuario = 1"), "0");
    // Masks out the owner's bits; what remains for group and others has to be empty, whatever
    // permissions the source had.
    EXPECT_EQ(QFileInfo(destino).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions{});
    EXPECT_EQ(QFileInfo(pronta).size(), tamanho) << "a cópia pronta fica como estava";
    EXPECT_FALSE(PreparaBancoDemonstracao(destino, "SYSDBA", "masterkey", {}, {}, pronta)) << "um arquivo existente fica como está";
}

TEST_F(CopiaProntaDemonstracao, CopiaInutilizavelConstroiPelosScripts) {
    const QString pronta = amb.Arquivo("GranjaDemonstracao.fdb");
    {
        QFile f(pronta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados");
    }
    const QString destino = amb.Arquivo("bdmrDemonstracao.fdb");
    const QStringList etapas = prepara(destino, pronta);
    // Checks for the stage anywhere in the list, because the failed attempt to copy may be
    // reported before it.
    EXPECT_TRUE(etapas.contains(EtapaCriandoBancoDemonstracao)) << etapas.join(" | ").toStdString();
    EXPECT_EQ(rebanhos, 1);
    EXPECT_EQ(um(destino, "SELECT nmEmpresa FROM emrEmpresa WHERE cdEmpresa = 1"), NomeGranjaDemonstracao);
}

}  // namespace
