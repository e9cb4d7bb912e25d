// A farm removed whole: nothing of it left in any table, nothing of the other farms touched,
// the triggers active again whatever happened; and the farm's access items.
#include "MatrizesTeste.h"

#include "core/app/PrimeiraExecucao.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"

#include <QMap>

namespace {

class ExclusaoGranja : public TesteMatrizes {
protected:
    void SetUp() override {
        TesteMatrizes::SetUp();
        vdAplicacao.SetSistema(QStringLiteral("10"));
        r.Executa(QStringLiteral("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo) VALUES (5, 10, 'ANA', '0', 'S')"));
        granja3 = CriaNovaGranja(r.Conexao(), QStringLiteral("Granja Três"));
        // farm 2 gets the starting rows of a new farm and herd rows of its own
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')"));
        TvdQuery p(&r.Conexao());
        for (int e : {1, 2}) {
            mrSQLFirebird.InsereLancamentoInicialVacina(p, s(e));
            mrSQLFirebird.InsereRateioGranja(p, s(e));
            mrSQLFirebird.InsereAcessoGranjas(p, s(e));
            mrSQLFirebird.CopiaTabelaCrescimentoGranja(p, s(e));
        }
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
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 920 WHERE cdMatriz = ") + s(m));
    }

    // Every row of the tables whose names begin with E, as sorted text, table by table;
    // rows of the farm left out (the access tables know the farm by its items).
    QMap<QString, QStringList> fotografia(int semEmpresa) {
        QMap<QString, QStringList> f;
        TvdQuery t(&r.Conexao());
        t.SQL() << QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F "
                                  "WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND TRIM(F.RDB$FIELD_NAME) = 'CDEMPRESA') "
                                  "FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG,0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                                  "AND R.RDB$RELATION_NAME STARTING WITH 'E'");
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QString tabela = t.Fields(0).AsString();
            QString condicao;
            if (t.Fields(1).AsInteger() > 0) condicao = QStringLiteral(" WHERE cdEmpresa IS DISTINCT FROM ") + s(semEmpresa);
            if (tabela == QLatin1String("EVDITEMACESSO")) condicao = QStringLiteral(" WHERE nmItemAcesso IS DISTINCT FROM '") + s(semEmpresa) + '\'';
            if (tabela == QLatin1String("EVDACESSOUSUARIO"))
                condicao = QStringLiteral(" WHERE cdItemAcesso NOT IN (%1, %2)").arg(2000 + semEmpresa).arg(3000 + semEmpresa);
            TvdQuery c(&r.Conexao());
            c.SQL() << QStringLiteral("SELECT * FROM ") + tabela + condicao;
            c.Open();
            QStringList l;
            for (c.First(); !c.Eof(); c.Next()) {
                QStringList v;
                for (int i = 0; i < c.FieldCount(); ++i) v << c.Fields(i).Value().toString();
                l << v.join(QLatin1Char('|'));
            }
            l.sort();
            f.insert(tabela, l);
        }
        return f;
    }
    // Tables that still hold a row of the farm (by cdEmpresa, from the metadata).
    QStringList comLinhasDaGranja(int empresa) {
        QStringList r2;
        TvdQuery t(&r.Conexao());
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
    ASSERT_TRUE(comLinhasDaGranja(2).contains(QStringLiteral("EMRMOVANIMAIS")));
    const auto antes = fotografia(2);
    const int total = triggersTotal();
    ASSERT_EQ(triggersAtivas(), total);
    int maximo = 0, inicio = 0, passos = 0;
    TProgressoDados progresso;
    progresso.inicia = [&](int m, int p) { maximo = m, inicio = p; };
    progresso.avanca = [&] { return ++passos > 0; };

    mrSQLFirebird.ExcluiDadosGranja(q, progresso, 1, QStringLiteral("2"));

    EXPECT_EQ(comLinhasDaGranja(2), QStringList());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso WHERE nmItemAcesso = '2'")).toInt(), 0);
    const auto depois = fotografia(2);
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) EXPECT_EQ(depois.value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_EQ(triggersAtivas(), total);
    EXPECT_EQ(inicio + passos, maximo) << "the gauge ends full";
    EXPECT_FALSE(r.Conexao().InTransaction());
}

TEST_F(ExclusaoGranja, CancelarNoMeioDeixaAGranjaETriggersAtivas) {
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
    int passos = 0;
    TProgressoDados progresso;
    progresso.avanca = [&] { return ++passos < 8; };
    EXPECT_THROW(mrSQLFirebird.ExcluiDadosGranja(q, progresso, 1, QStringLiteral("2")), EAbortSilencioso);
    EXPECT_EQ(fotografia(-1), antes);
    EXPECT_EQ(triggersAtivas(), total);
}

TEST_F(ExclusaoGranja, FalhaNaVarreduraNomeiaATabelaEDesfazTudo) {
    // a table of a later version whose farm rows another table still refers to
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("CREATE TABLE EZZFALHA (cdZ INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER)"));
    ExecutaDDLTransacaoPropria(r.Conexao(), QStringLiteral("CREATE TABLE XZZREF (cdX INTEGER NOT NULL PRIMARY KEY, "
                                                           "cdZ INTEGER REFERENCES EZZFALHA (cdZ))"));
    r.Executa(QStringLiteral("INSERT INTO EZZFALHA (cdZ, cdEmpresa) VALUES (1, 2)"));
    r.Executa(QStringLiteral("INSERT INTO XZZREF (cdX, cdZ) VALUES (1, 1)"));
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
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

TEST_F(ExclusaoGranja, GranjaInexistenteNaoApagaNadaEReligaTriggers) {
    const auto antes = fotografia(-1);
    const int total = triggersTotal();
    mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("77"));
    EXPECT_EQ(fotografia(-1), antes);
    EXPECT_EQ(triggersAtivas(), total);
}

TEST_F(ExclusaoGranja, ItemDeMaternidadeSoParaGranjaComMaternidade) {
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM evdItemAcesso WHERE cdItemAcesso = 3002");
    const QString direitos = QStringLiteral("SELECT COUNT(*) FROM evdAcessoUsuario WHERE cdItemAcesso = 3002");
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
    entrada.sala = 920;
    const int mov = r.InsereMovimento(entrada);
    mrSQLFirebird.ExcluiDadosGranja(q, {}, 1, QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdSalaLote IS NULL AND cdMovAnimais = ") + s(mov)).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrSala WHERE cdSala = 920")).toInt(), 0);
}

}  // namespace
