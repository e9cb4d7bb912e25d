// A farm removed whole: nothing of it left in any table, nothing of the other farms touched,
// the triggers active again whatever happened; and the farm's access items.
#include "MatrizesTeste.h"

#include "core/app/PrimeiraExecucao.h"
#include "core/db/GatilhosBanco.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "support/ProcessoFilho.h"

#include <QSqlQuery>

#include <QMap>

namespace {

// Sets up a farm 2 with rows in many tables next to farms that must survive its removal. Tests
// take a picture with fotografia(), run ExcluiDadosGranja and compare. The trigger counts show
// whether the database was left with its triggers at work.
class ExclusaoGranja : public TesteMatrizes {
protected:
    void SetUp() override {
        TesteMatrizes::SetUp();
        vdAplicacao.SetSistema(QStringLiteral("10"));
        // Stands before the access rows of the farms are made, as a later test reads this user's
        // rights to items 2002 and 3002.
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo) VALUES (5, 10, 'ANA', '0', 'S')"));
        granja3 = CriaNovaGranja(r.Conexao(), QStringLiteral("Granja Três"));
        // farm 2 gets the starting rows of a new farm and herd rows of its own
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')"));
        TvdQuery p(&r.Conexao());
        // Farm 1 gets the same starting rows as farm 2, so a removal that took rows without regard
        // to the farm would be noticed there.
        for (int e : {1, 2}) {
            mrSQLFirebird.InsereLancamentoInicialVacina(p, s(e));
            mrSQLFirebird.InsereRateioGranja(p, s(e));
            mrSQLFirebird.InsereAcessoGranjas(p, s(e));
            mrSQLFirebird.CopiaTabelaCrescimentoGranja(p, s(e));
        }
        // This room is pointed at from several places: the purchase movement, the sow, and in one
        // test a movement of another farm. The removal has to deal with those references before
        // the room can go.
        r.InsereSala(920, 2, 2);
        r.InsereLote(921, QStringLiteral("A"), {}, 2);
        r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (922, 2, 'ZE', 'S')"));
        const int m = r.InsereMatriz(QStringLiteral("202"), QDate(2024, 2, 1), 2);
        TMovimentoTeste compra;
        compra.lote = 921;
        compra.fase = 4;
        compra.tipo = QStringLiteral("C");
        compra.data = QDate(2024, 3, 1);
        compra.quantidade = 30;
        compra.empresa = 2;
        compra.sala = 920;
        r.InsereMovimento(compra);
        // Gives the sow a link to the room, one more reference inside the farm that the order of
        // deletion has to respect.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 920 WHERE cdMatriz = ") + s(m));
    }

    // Every row of the tables whose names begin with E, as sorted text, table by table;
    // rows of the farm left out (the access tables know the farm by its items).
    QMap<QString, QStringList> fotografia(int semEmpresa) {
        // The tables come from the metadata, so one added by a later update joins the picture by
        // itself. A code that no farm has, such as -1, leaves no farm out, which is how the tests
        // ask for the complete picture.
        QMap<QString, QStringList> f;
        TvdQuery t(&r.Conexao());
        // The names are trimmed because the system tables store them padded with blanks. The
        // second column tells whether a table has cdEmpresa, and views are left out.
        t.SQL() << QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F "
                                  "WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND TRIM(F.RDB$FIELD_NAME) = 'CDEMPRESA') "
                                  "FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG,0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                  "AND R.RDB$RELATION_NAME STARTING WITH 'E'");
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString tabela = t.Fields(0).AsString();
            QString condicao;
            // IS DISTINCT FROM keeps the rows whose cdEmpresa is NULL; a plain <> would drop them
            // and hide a change to them.
            if (t.Fields(1).AsInteger() > 0) condicao = QStringLiteral(" WHERE cdEmpresa IS DISTINCT FROM ") + s(semEmpresa);
            if (tabela == QLatin1String("EVDITEMACESSO")) condicao = QStringLiteral(" WHERE nmItemAcesso IS DISTINCT FROM '") + s(semEmpresa) + '\'';
            // The farm's rights are found by item number: 2000 plus the farm for access and 3000
            // plus the farm for maternity, so 2002 and 3002 for farm 2.
            if (tabela == QLatin1String("EVDACESSOUSUARIO"))
                condicao = QStringLiteral(" WHERE cdItemAcesso NOT IN (%1, %2)").arg(2000 + semEmpresa).arg(3000 + semEmpresa);
            TvdQuery c(&r.Conexao());
            c.SQL() << QStringLiteral("SELECT * FROM ") + tabela + condicao;
            c.Open();
            QStringList l;
            for (c.First(); !c.Eof(); c.Next()) {
                QStringList v;
                // A NULL becomes empty text, so the picture does not tell the two apart.
                for (int i = 0; i < c.FieldCount(); ++i) v << c.Fields(i).Value().toString();
                l << v.join(QLatin1Char('|'));
            }
            // The SELECT has no ORDER BY, so without sorting two equal pictures could differ in
            // row order alone.
            l.sort();
            f.insert(tabela, l);
        }
        return f;
    }
    // Tables that still hold a row of the farm (by cdEmpresa, from the metadata).
    QStringList comLinhasDaGranja(int empresa) {
        QStringList r2;
        TvdQuery t(&r.Conexao());
        // Work tables and the database's own tables are left out, since what they hold is not the
        // farm's data.
        t.SQL() << QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$FIELD_NAME) = 'CDEMPRESA' "
                                  "AND RDB$RELATION_NAME NOT STARTING WITH 'AUXT' AND RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
                                  "AND RDB$RELATION_NAME NOT STARTING WITH 'MON$'");
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString tabela = t.Fields(0).AsString();
            if (valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE cdEmpresa = ") + s(empresa)).toInt() > 0)
                r2 << tabela;
        }
        return r2;
    }
    // Counts user triggers that have a source and are not marked inactive. With all of them on it
    // equals triggersTotal(), which leaves out only the last condition.
    int triggersAtivas() {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_SOURCE IS NOT NULL "
                                    "AND COALESCE(RDB$SYSTEM_FLAG,0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE,0) = 0"))
            .toInt();
    }
    int triggersTotal() {
        return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_SOURCE IS NOT NULL "
                                    "AND COALESCE(RDB$SYSTEM_FLAG,0) = 0"))
            .toInt();
    }

    int granja3 = 0;
};

TEST_F(ExclusaoGranja, RemoveTudoDaGranjaENadaDasOutras) {
    // Makes sure there is something to remove; otherwise the empty list after the removal would
    // prove nothing.
    ASSERT_TRUE(comLinhasDaGranja(2).contains(QStringLiteral("EMRMOVANIMAIS")));
    // Farm 2 is left out of both pictures, so they must be equal although its rows go in between.
    const auto antes = fotografia(2);
    const int total = triggersTotal();
    ASSERT_EQ(triggersAtivas(), total);
    int maximo = 0, inicio = 0, passos = 0;
    TProgressoDados progresso;
    progresso.inicia = [&](int m, int p) { maximo = m, inicio = p; };
    // The return value says whether to go on. The count is above zero from the first call, so this
    // one lets the removal run through.
    progresso.avanca = [&] { return ++passos > 0; };

    mrSQLFirebird.ExcluiDadosGranja(q, progresso, 1, QStringLiteral("2"));

    EXPECT_EQ(comLinhasDaGranja(2), QStringList());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso WHERE nmItemAcesso = '2'")).toInt(), 0);
    const auto depois = fotografia(2);
    // Compared table by table, so a failure names the table that changed.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) EXPECT_EQ(depois.value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_EQ(triggersAtivas(), total);
    // Start plus steps must meet the maximum announced to inicia, so a deletion step added without
    // raising the maximum breaks this check.
    EXPECT_EQ(inicio + passos, maximo) << "the gauge ends full";
    EXPECT_FALSE(r.Conexao().InTransaction());
}

// Stopping through the progress callback raises EAbortSilencioso and must undo the steps already
// done. The picture includes farm 2 here, since its own rows have to be back.
TEST_F(ExclusaoGranja, CancelarNoMeioDeixaAGranjaETriggersAtivas) {
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
    int passos = 0;
    TProgressoDados progresso;
    // Says yes seven times and no at the eighth call, well after the removal has begun.
    progresso.avanca = [&] { return ++passos < 8; };
    EXPECT_THROW(mrSQLFirebird.ExcluiDadosGranja(q, progresso, 1, QStringLiteral("2")), EAbortSilencioso);
    EXPECT_EQ(fotografia(-1), antes);
    EXPECT_EQ(triggersAtivas(), total);
}

// A deletion that the database refuses must name the table at fault and leave everything as it
// was.
TEST_F(ExclusaoGranja, FalhaNaVarreduraNomeiaATabelaEDesfazTudo) {
    // a table of a later version whose farm rows another table still refers to
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("CREATE TABLE EZZFALHA (cdZ INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER)"));
    // Its foreign key without a delete rule is what makes the farm's row in EZZFALHA refuse to go.
    // It has no cdEmpresa, so nothing marks its own row as belonging to the farm.
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("CREATE TABLE XZZREF (cdX INTEGER NOT NULL PRIMARY KEY, "
                                                           "cdZ INTEGER REFERENCES EZZFALHA (cdZ))"));
    r.Executa(QStringLiteral("INSERT INTO EZZFALHA (cdZ, cdEmpresa) VALUES (1, 2)"));
    r.Executa(QStringLiteral("INSERT INTO XZZREF (cdX, cdZ) VALUES (1, 1)"));
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
    // Caught by hand instead of with EXPECT_THROW because the message matters too. Only its
    // beginning is compared, as the database's own text follows.
    try {
        mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("2"));
        FAIL() << "the exclusion went through";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Erro ao excluir os dados da tabela: EZZFALHA\r\n\r\n"))) << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(fotografia(-1), antes);
    EXPECT_EQ(triggersAtivas(), total);
    EXPECT_FALSE(r.Conexao().InTransaction());
}

// A code without a farm is no error: the call ends normally, deletes nothing and leaves the
// triggers on.
TEST_F(ExclusaoGranja, GranjaInexistenteNaoApagaNadaEReligaTriggers) {
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
    mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("77"));
    EXPECT_EQ(fotografia(-1), antes);
    EXPECT_EQ(triggersAtivas(), total);
}

// ExcluiAcessoGranja works both ways by flMaternidade: with N it takes away the maternity item and
// the rights to it, with S it creates them again.
TEST_F(ExclusaoGranja, ItemDeMaternidadeSoParaGranjaComMaternidade) {
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso WHERE cdItemAcesso = 3002");
    const QString direitos = QStringLiteral("SELECT COUNT(*) FROM evdAcessoUsuario WHERE cdItemAcesso = 3002");
    // Both must exist at the start, so that the zeros below are the work of the call.
    ASSERT_EQ(valor(itens).toInt(), 1);
    ASSERT_EQ(valor(direitos).toInt(), 1);
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flMaternidade = 'N' WHERE cdEmpresa = 2"));
    mrSQLFirebird.ExcluiAcessoGranja(q, QStringLiteral("2"));
    EXPECT_EQ(valor(itens).toInt(), 0);
    EXPECT_EQ(valor(direitos).toInt(), 0);
    // the farm access item stays as it was
    EXPECT_EQ(valor(QStringLiteral("SELECT flPermissao FROM evdAcessoUsuario WHERE cdUsuario = 5 AND cdItemAcesso = 2002")).toString(),
              QStringLiteral("S"));
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flMaternidade = 'S' WHERE cdEmpresa = 2"));
    mrSQLFirebird.ExcluiAcessoGranja(q, QStringLiteral("2"));
    EXPECT_EQ(valor(itens).toInt(), 1);
    // The right comes back as N, so a user has to be granted it anew.
    EXPECT_EQ(valor(QStringLiteral("SELECT flPermissao FROM evdAcessoUsuario WHERE cdUsuario = 5 AND cdItemAcesso = 3002")).toString(),
              QStringLiteral("N"));
}

// Rows of other farms that point at the farm's rooms or coverings are cleaned, not removed.
TEST_F(ExclusaoGranja, ReferenciasDeOutrasGranjasSaoLimpas) {
    TMovimentoTeste entrada;
    entrada.lote = r.Lote1;
    entrada.fase = 4;
    entrada.tipo = QStringLiteral("C");
    entrada.data = QDate(2024, 4, 1);
    entrada.quantidade = 5;
    // The room belongs to farm 2 while the lot belongs to another farm, which makes this a
    // reference across farms.
    entrada.sala = 920;
    const int mov = r.InsereMovimento(entrada);
    mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("2"));
    // One count shows both things: the movement is still there, and its room has been cleared.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdSalaLote IS NULL AND cdMovAnimais = ") + s(mov)).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrSala WHERE cdSala = 920")).toInt(), 0);
}

// Another user saves while a farm goes: the triggers stand aside for the deletion's own
// transaction only, so that user's rows get their keys and GUIDs as always.
TEST_F(ExclusaoGranja, OutroUsuarioGravaComGuidDuranteAExclusao) {
    // A second connection to the same database stands for the other user, with transactions of its
    // own.
    auto outra = r.Banco().NovaConexao(QStringLiteral("outro-usuario"));
    const int total = triggersTotal();
    // Starts at -1, which no trigger count can match, so a callback that never got to its query
    // cannot pass.
    int passos = 0, ativasDurante = -1, gravadas = 0;
    TProgressoDados progresso;
    progresso.avanca = [&] {
        // The sixth step lies inside the removal, with its transaction still open. The save is
        // committed at once, so it has to get through without waiting for the removal to end.
        if (++passos == 6) {
            outra->BeginTrans();
            outra->ExecutaComando(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, "
                                                 "dtMovimentacao, qtAnimais) VALUES (GEN_ID(SEQ_EMRMOVANIMAIS, 1), 1, %1, 4, 'C', "
                                                 "'2024-05-01', 3)")
                                      .arg(r.Lote1));
            outra->CommitTrans();
            QSqlQuery q2 = outra->Executa(QStringLiteral(
                "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_SOURCE IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG,0) = 0 "
                "AND COALESCE(RDB$TRIGGER_INACTIVE,0) = 0"));
            ativasDurante = q2.next() ? q2.value(0).toInt() : -1;
            // Ends the query so that no cursor stays open on the second connection while the
            // removal continues.
            q2.finish();
            // Set last, so the ASSERT after the removal shows that the whole block ran.
            gravadas = 1;
        }
        return true;
    };
    mrSQLFirebird.ExcluiDadosGranja(q, progresso, 1, QStringLiteral("2"));
    ASSERT_EQ(gravadas, 1);
    EXPECT_EQ(ativasDurante, total);
    // The GUID is written by a trigger, so finding one proves the triggers worked for this user in
    // the middle of the removal.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdEmpresa = 1 AND dtMovimentacao = '2024-05-01' "
                                   "AND GUID IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(comLinhasDaGranja(2), QStringList());
    outra->Close();
}

// Every trigger of the database stands aside on request: the update gave each its guard.
TEST_F(ExclusaoGranja, CadaGatilhoTemAGuarda) {
    // Counts the triggers on ordinary tables whose source lacks the guard. The join on the table
    // name leaves out triggers that belong to no table.
    const QVariant sem = valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS T JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = T.RDB$RELATION_NAME "
                                              "WHERE COALESCE(T.RDB$SYSTEM_FLAG,0) = 0 AND COALESCE(R.RDB$RELATION_TYPE,0) = 0 "
                                              "AND T.RDB$TRIGGER_SOURCE NOT CONTAINING 'MIREL_GATILHOS_AFASTADOS'"));
    EXPECT_EQ(sem.toInt(), 0);
    // Keeps the zero above from passing merely because there were few or no triggers to look at.
    EXPECT_GT(triggersTotal(), 60);
}

// A trigger found switched off (an older program killed in a removal) is switched on again.
TEST_F(ExclusaoGranja, GatilhoInativoReligado) {
    const int total = triggersTotal();
    // Done in a transaction of its own, so the change is committed before the triggers are
    // counted.
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("ALTER TRIGGER GUID_EMRPARTO INACTIVE"));
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("ALTER TRIGGER GUID_EMRMOVANIMAIS INACTIVE"));
    ASSERT_EQ(triggersAtivas(), total - 2);
    // The names come back in alphabetical order, not in the order they were switched off.
    EXPECT_EQ(ReativaGatilhosInativos(r.Conexao()), (QStringList{"GUID_EMRMOVANIMAIS", "GUID_EMRPARTO"}));
    EXPECT_EQ(triggersAtivas(), total);
    // A second call finds nothing left to do, so it can run at every start.
    EXPECT_TRUE(ReativaGatilhosInativos(r.Conexao()).isEmpty());
}

}  // namespace

// A removal killed at its steps (SIGKILL in a second process): at the next start every trigger is
// at work, the farm is whole, and a save writes its GUID.
namespace {
// The parameter is the removal step at which the second process is stopped and killed. There is no
// shared database here, since each run makes its own file for the two processes to open in turn.
class ExclusaoGranjaMorta : public ::testing::TestWithParam<int> {};

// Returns the first value of a counting query, or -1 when no row comes back, which no real count
// equals. The query is finished before returning so that it does not stay open on the connection.
int Contagem(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    const int n = q.next() ? q.value(0).toInt() : -1;
    q.finish();
    return n;
}

// The body runs in two processes. The parent builds the database and closes it; the child opens
// the same file, starts the removal and is killed at the chosen step; the parent then opens the
// file again and checks it.
TEST_P(ExclusaoGranjaMorta, GatilhosAtivosEGuidNaProximaPartida) {
    const QString ativas = QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_SOURCE IS NOT NULL "
                                          "AND COALESCE(RDB$SYSTEM_FLAG,0) = 0 AND COALESCE(RDB$TRIGGER_INACTIVE,0) = 0");
    // Only the child takes this branch. It must not go on to the parent's part, hence the return.
    if (EhProcessoFilho()) {
        auto c = TBancoTeste::AbreBanco(PastaProcessoFilho() + QStringLiteral("/bdmr.fdb"), QStringLiteral("exclusao"));
        TvdQuery q(c.get());
        mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("1"));
        // Reached only if the removal ended without being held at the step, so coming here is
        // itself the failure.
        ADD_FAILURE() << "o processo devia parar no passo " << GetParam();
        return;
    }
    TAmbienteTeste amb;
    int total = 0, linhas = 0;
    {
        TBancoFazenda banco(amb, QStringLiteral("bdmr.fdb"));
        ASSERT_EQ(CriaNovaGranja(banco.Conexao(), QStringLiteral("Granja Um")), 1);
        // Ten sows give the removal something to delete; the single arg fills both places of %1,
        // so sow 3 is named M3.
        for (int i = 1; i <= 10; ++i)
            banco.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 1, 'M%1')").arg(i));
        total = Contagem(banco.Conexao(), ativas);
        linhas = Contagem(banco.Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1"));
        // Closed before the child starts, so that the child alone has the file open while it
        // removes the farm.
        banco.Conexao().Close();
    }
    {
        // The last character of the folder is cut off because the child adds the separator itself
        // in front of the file name. The label carries the step, for example
        // exclusao-granja-passo:4.
        TProcessoFilho filho(amb.Pasta().chopped(1), QStringLiteral("exclusao-granja-passo:%1").arg(GetParam()));
        // Waits until the child stands at the step; killing it earlier would test nothing of the
        // removal.
        ASSERT_TRUE(filho.ChegaAoPonto()) << filho.Saida().toStdString();
        filho.Mata();
    }
    // The killed process neither committed nor rolled back, so the database has to discard its
    // work when the file is used again.
    auto c = TBancoTeste::AbreBanco(amb.Arquivo("bdmr.fdb"), QStringLiteral("proxima-partida"));
    EXPECT_EQ(Contagem(*c, ativas), total);
    // Nothing may need switching on: the triggers were set aside only within the transaction that
    // died, not turned off in the database.
    EXPECT_TRUE(ReativaGatilhosInativos(*c).isEmpty());
    // the removal was undone whole
    EXPECT_EQ(Contagem(*c, QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE cdEmpresa = 1")), linhas);
    EXPECT_EQ(Contagem(*c, QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 1")), 1);
    // the saves that follow keep their GUIDs
    c->ExecutaComando(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, flTipo, dtMovimentacao, qtAnimais) "
                                     "VALUES (GEN_ID(SEQ_EMRMOVANIMAIS, 1), 1, 4, 'C', '2024-05-01', 3)"));
    // No movement may lack a GUID, which includes the one just saved.
    EXPECT_EQ(Contagem(*c, QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE GUID IS NULL")), 0);
    c->Close();
}

// Ranges from the very first step to far into the removal. Each number must be a step that is
// really reached; a removal with fewer than 40 steps would fail the last case.
INSTANTIATE_TEST_SUITE_P(Passos, ExclusaoGranjaMorta, ::testing::Values(1, 4, 9, 40));
}  // namespace
