// Finance, note and vaccine lists on a seeded database (farm 1, today = 15/06/2026).
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/listas/ConsultaLista.h"
#include "core/util/Excecoes.h"
#include "BancoListas.h"

#include <QSqlRecord>
#include <QVariant>

using namespace ListaSQL;

namespace {

// Checks the finance, note and vaccine lists by running the built SQL on seeded rows and comparing
// values, labels and order. The current date is passed into the movement builders as this
// constant, so what counts as overdue does not shift with the clock: a movement of 10 June is past
// due and one of 20 June is not. The fixture fills the tables that the tests share, and the
// vaccine test adds its own rows. The last test needs no database and looks at the generated text
// for Access and Firebird.
const QDate kHoje(2026, 6, 15);

// Holds the shared tables and the Valores helper. Farm 2 has rows as well, so a list that forgets
// the farm condition shows values such as 999 or note 900.
class ListasFinanceiras : public BancoListas {
protected:
    void SetUp() override {
        BancoListas::SetUp();
        // Each statement is an element of its own, so the semicolons in the procedure body need no
        // special terminator. The column order of evdMovFinanceira matters, because a test reads
        // vlMovimento by its position.
        Executa({
            QStringLiteral("CREATE TABLE evdEntidade (cdEntidade INTEGER NOT NULL PRIMARY KEY, nmEntidade VARCHAR(60) NOT NULL)"),
            QStringLiteral("CREATE TABLE evdGrupoConta (cdGrupoConta INTEGER NOT NULL PRIMARY KEY, nmGrupoConta VARCHAR(30), flOperacao CHAR(1))"),
            QStringLiteral("CREATE TABLE evdConta (cdConta INTEGER NOT NULL PRIMARY KEY, nuConta INTEGER, nmConta VARCHAR(30), "
                           "cdGrupoConta INTEGER, flOperacao CHAR(1))"),
            QStringLiteral("CREATE TABLE evdNota (cdNota INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, nuNota VARCHAR(15), dtNota DATE, "
                           "vlTotalNota NUMERIC(15,2), cdEntidade INTEGER, flTipoNota CHAR(1), vlTotalAtual NUMERIC(15,2))"),
            QStringLiteral("CREATE TABLE evdContaNota (cdContaNota INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, cdNota INTEGER, "
                           "cdConta INTEGER, vlContaNota NUMERIC(15,2))"),
            QStringLiteral("CREATE TABLE evdMovFinanceira (cdMovFinanceira INTEGER NOT NULL PRIMARY KEY, cdConta INTEGER, cdEntidade INTEGER, "
                           "cdEmpresa INTEGER, vlMovimento NUMERIC(15,2), dtMovimento DATE, flSituacao CHAR(1), Obs VARCHAR(60), cdNota INTEGER)"),
            QStringLiteral("CREATE TABLE DETALHAMENTONOTA_1 (cdNota INTEGER, Valor NUMERIC(15,2), ordem INTEGER)"),
            QStringLiteral("CREATE TABLE evdVacina (cdVacina INTEGER NOT NULL PRIMARY KEY, nmVacina VARCHAR(30), unidadeCompra VARCHAR(10), "
                           "unidadeConsumo VARCHAR(10), relacaoUnidade NUMERIC(15,4), flTipo CHAR(1))"),
            QStringLiteral("CREATE TABLE evdLancamentoVacina (cdLancamentoVacina INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, "
                           "cdVacina INTEGER, dtLancamento TIMESTAMP, qtVacina NUMERIC(15,4), vlUnitario NUMERIC(15,4), "
                           "vlCustoAtual NUMERIC(15,4), flTipoLancamento CHAR(1), cdEntidade INTEGER, cdNota INTEGER)"),
            // The masks are the number procedure's business; a plain two-decimal text is enough here.
            QStringLiteral("CREATE PROCEDURE SP_FORMATFLOAT (V DOUBLE PRECISION, M VARCHAR(30)) RETURNS (RVALOR VARCHAR(40)) AS "
                           "BEGIN RVALOR = CAST(CAST(V AS NUMERIC(18,2)) AS VARCHAR(40)); SUSPEND; END"),
        });
        // The sign of a movement is its direction, whatever its account says: movement 3 brings in
        // 70 on account 21, which is marked 'S'. Movement -1 has a negative code, and the plain
        // list leaves it out while the report shows it. Note 4 has a total of 0 to exercise the
        // percentage, and account 5 is one of the system's own.
        Executa({
            QStringLiteral("INSERT INTO evdEntidade VALUES (1, 'Frigorífico Sul')"),
            QStringLiteral("INSERT INTO evdEntidade VALUES (2, 'Agropecuária d''Oeste')"),
            QStringLiteral("INSERT INTO evdGrupoConta VALUES (1, 'Vendas', 'E')"),
            QStringLiteral("INSERT INTO evdConta VALUES (5, 5, 'Sistema', 1, 'E')"),
            QStringLiteral("INSERT INTO evdConta VALUES (20, 20, 'Venda de suínos', 1, 'E')"),
            QStringLiteral("INSERT INTO evdConta VALUES (21, 21, 'Ração', 1, 'S')"),
            QStringLiteral("INSERT INTO evdNota VALUES (1, 1, '123', '2026-06-01', 100, 2, 'S', 110)"),
            QStringLiteral("INSERT INTO evdNota VALUES (2, 1, '124', '2026-06-05', 200, 1, 'E', 150)"),
            QStringLiteral("INSERT INTO evdNota VALUES (3, 1, '125', '2026-06-07', 50, 1, 'E', 50)"),
            QStringLiteral("INSERT INTO evdNota VALUES (4, 1, '126', '2026-06-08', 0, 1, 'S', 10)"),
            QStringLiteral("INSERT INTO evdNota VALUES (5, 2, '900', '2026-06-08', 10, 1, 'E', 10)"),
            QStringLiteral("INSERT INTO evdContaNota VALUES (1, 1, 1, 20, 100)"),
            QStringLiteral("INSERT INTO evdContaNota VALUES (2, 1, 1, 5, 10)"),
            QStringLiteral("INSERT INTO evdContaNota VALUES (3, 1, 2, 21, 200)"),
            QStringLiteral("INSERT INTO evdContaNota VALUES (4, 2, 5, 21, 10)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (1, 20, 1, 1, 100, '2026-06-01', 'F', NULL, NULL)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (2, 20, 1, 1, -50, '2026-06-10', 'A', NULL, NULL)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (3, 21, 2, 1, 70, '2026-06-20', 'A', NULL, 1)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (4, 21, 2, 1, -30, '2026-06-25', 'F', NULL, NULL)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (5, 20, 1, 2, 999, '2026-06-02', 'A', NULL, NULL)"),
            QStringLiteral("INSERT INTO evdMovFinanceira VALUES (-1, 20, 1, 1, 7, '2026-06-05', 'F', NULL, NULL)"),
            QStringLiteral("INSERT INTO DETALHAMENTONOTA_1 VALUES (1, 40, 20)"),
            QStringLiteral("INSERT INTO DETALHAMENTONOTA_1 VALUES (1, 2.5, 20)"),
            QStringLiteral("INSERT INTO DETALHAMENTONOTA_1 VALUES (2, 9, 21)"),
        });
    }
    // Movement values of a list, in its order.
    QStringList Valores(const QStringList& linhas, const QString& coluna = QStringLiteral("vlMovimento")) {
        // The column is looked up by name, and the text is trimmed so that the padding of CHAR
        // values does not count in the comparison.
        QSqlQuery q = Abre(Conexao(), linhas);
        QStringList r;
        while (q.next()) r << q.value(coluna).toString().trimmed();
        return r;
    }
};

// Direction follows the sign of the value, so 70 counts as 'E'. The due-date filter looks at the
// date alone: 'N' returns -30 and 70, one settled and one open, as both fall after 15 June. In the
// last case the 100 of 1 June falls outside the period, and the 7 stays out because its code is
// negative.
TEST_F(ListasFinanceiras, MovimentosPorDirecaoVencimentoESituacao) {
    struct {
        QString conta, vencido, situacao, direcao;
        QDate inicio, fim;
        QStringList esperado;  // signed values, newest first
    } casos[] = {
        {{}, {}, {}, {}, {}, {}, {"-30", "70", "-50", "100"}},
        {{}, {}, {}, QStringLiteral("E"), {}, {}, {"70", "100"}},
        {{}, {}, {}, QStringLiteral("S"), {}, {}, {"-30", "-50"}},
        {{}, QStringLiteral("S"), QStringLiteral("A"), {}, {}, {}, {"-50"}},
        {{}, QStringLiteral("N"), {}, {}, {}, {}, {"-30", "70"}},
        {QStringLiteral("20"), {}, {}, {}, QDate(2026, 6, 2), QDate(2026, 6, 30), {"-50"}},
    };
    for (const auto& c : casos) {
        QSqlQuery q = Abre(Conexao(), SQLSelectMovFinanceira(c.conta, c.vencido, c.situacao, c.direcao, c.inicio, c.fim, kHoje));
        QStringList sinal, absoluto;
        while (q.next()) {
            // Two columns bear the name vlMovimento, and a lookup by name cannot choose between
            // them, so the second one is found by index.
            const QSqlRecord r = q.record();
            int ultimo = -1;  // the ABS column comes after M.* under the same name
            // Runs to the end without stopping at the first match, so that ultimo ends on the last
            // column of that name. The comparison ignores case, since Firebird reports unquoted
            // names in capitals.
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i).compare(QLatin1String("vlMovimento"), Qt::CaseInsensitive) == 0) ultimo = i;
            // Index 4 is vlMovimento in evdMovFinanceira, counting from 0, and it holds because
            // M.* comes first in the select.
            sinal << q.value(4).toString();
            absoluto << q.value(ultimo).toString();
        }
        EXPECT_EQ(sinal, c.esperado) << c.direcao.toStdString() << c.vencido.toStdString();
        // The second column is the absolute value: -30 must appear there without its sign.
        for (const QString& v : absoluto) EXPECT_FALSE(v.startsWith('-')) << v.toStdString();
    }
}

// The three flags add up: settled gives 100, 7 and -30, open and not yet due gives 70, open and
// overdue gives -50. With all three off there is no restriction, and the result equals the one
// with all three on.
TEST_F(ListasFinanceiras, RelatorioDeMovimentosPorSituacao) {
    struct {
        bool quitadas, aVencer, vencidas;
        QStringList esperado;  // by date
    } casos[] = {
        {true, true, true, {"100", "7", "-50", "70", "-30"}},
        {false, false, true, {"-50"}},
        {false, true, false, {"70"}},
        {false, true, true, {"-50", "70"}},
        {true, false, true, {"100", "7", "-50", "-30"}},
        {true, true, false, {"100", "7", "70", "-30"}},
        {false, false, false, {"100", "7", "-50", "70", "-30"}},
    };
    for (const auto& c : casos) {
        TFiltroRelMovFinanceira f;
        f.quitadas = c.quitadas;
        f.abertasAVencer = c.aVencer;
        f.abertasVencidas = c.vencidas;
        EXPECT_EQ(Valores(SQLSelectRelMovFinanceira(f, kHoje)), c.esperado) << c.quitadas << c.aVencer << c.vencidas;
    }
}

// Follows one filter as options are added to it; the later checks on f depend on the values set
// earlier.
TEST_F(ListasFinanceiras, RelatorioDeMovimentosContaNotasEOrdem) {
    TFiltroRelMovFinanceira f;
    f.conta = QStringLiteral("20");
    EXPECT_EQ(Valores(SQLSelectRelMovFinanceira(f, kHoje)), (QStringList{"100", "7", "-50"}));
    // With note detail on, a movement also counts for account 20 if its note has detail rows under
    // 20. Movement 3 is booked on account 21, but it carries note 1, whose detail holds 40 and 2.5
    // under 20, so 70 joins the list. It comes once, although two detail rows match.
    f.detalharNotas = true;
    f.tabelaDetalhamentoNota = QStringLiteral("DETALHAMENTONOTA_1");
    const QStringList linhas = SQLSelectRelMovFinanceira(f, kHoje);
    // contains() on a string list compares whole lines, so the 17 blanks of indentation are part
    // of the check.
    EXPECT_TRUE(linhas.contains(QString(17, ' ') + QStringLiteral("WHERE A.ordem = 20))")));
    EXPECT_EQ(Valores(linhas), (QStringList{"100", "7", "-50", "70"}));
    // A movement with a note is labelled with the note number instead of the account name.
    EXPECT_EQ(Valores(linhas, QStringLiteral("TipoMovimentacao")).last(), QStringLiteral("Nota 123"));

    TFiltroRelMovFinanceira ordem4;
    // Order 4 puts incoming movements before outgoing ones, each group by date: 100, 7, 70 and
    // then -50, -30.
    ordem4.ordem = 4;
    EXPECT_EQ(Valores(SQLSelectRelMovFinanceira(ordem4, kHoje)), (QStringList{"100", "7", "70", "-50", "-30"}));
    TFiltroRelMovFinanceira entidade;
    entidade.entidade = QStringLiteral("2");
    // Entity 2 has 70 and -30; direction 'S' leaves the negative one, which is labelled as an
    // expense.
    entidade.direcao = QStringLiteral("S");
    EXPECT_EQ(Valores(SQLSelectRelMovFinanceira(entidade, kHoje), QStringLiteral("TipoOperacao")), QStringList{"DESPESAS"});
    // The table name becomes part of the SQL and cannot be passed as a value, so text that is not
    // a plain name is refused. Detail is still switched on in f, so the name is really needed
    // here.
    f.tabelaDetalhamentoNota = QStringLiteral("X; DROP TABLE evdNota");
    EXPECT_THROW(SQLSelectRelMovFinanceira(f, kHoje), EvdErro);
}

TEST_F(ListasFinanceiras, SomaDoDetalhamentoDaPrimeiraNota) {
    // 40 + 2.5 = 42.5; the 9 belongs to note 2 and must not be added.
    EXPECT_DOUBLE_EQ(SomaDetalhamentoNota(Conexao(), {1}, QStringLiteral("DETALHAMENTONOTA_1")), 42.5);
    // A SUM over no rows is null in SQL, and the caller must get 0 instead.
    EXPECT_DOUBLE_EQ(SomaDetalhamentoNota(Conexao(), {7, 8}, QStringLiteral("DETALHAMENTONOTA_1")), 0);
}

TEST_F(ListasFinanceiras, NotasComJurosDescontosETipo) {
    // The percentage compares the current total with the original one: 110 against 100 is + 10.00%
    // interest, 150 against 200 is - 25.00% discount. Equal totals give an empty text, and so does
    // note 126, whose original total of 0 cannot be a divisor. Type 'S' is a purchase from a
    // supplier and 'E' a sale to a buyer.
    QSqlQuery q = Abre(Conexao(), SQLNotas({}, QStringLiteral("N.nuNota"), {}, {}));
    QStringList linhas;
    while (q.next())
        linhas << q.value(QStringLiteral("nuNota")).toString() + '|' + q.value(QStringLiteral("peNota")).toString().trimmed() + '|' +
                      q.value(QStringLiteral("Tipo")).toString().trimmed() + '|' +
                      q.value(QStringLiteral("nmCampoEntidade")).toString().trimmed();
    EXPECT_EQ(linhas, (QStringList{"123|+ 10.00% (Juros)|Nota de Compra|Fornecedor", "124|- 25.00% (Descontos)|Nota de Venda|Comprador",
                                   "125||Nota de Venda|Comprador", "126||Nota de Compra|Fornecedor"}));
    // The date is an upper limit: of the two 'E' notes of farm 1, the one of 5 June stays and the
    // one of 7 June goes.
    EXPECT_EQ(Valores(SQLNotas(QStringLiteral("E"), QStringLiteral("N.nuNota DESC"), QDate(2026, 6, 6), {}), QStringLiteral("nuNota")),
              QStringList{"124"});
    // The last argument is the note's code and not its printed number: code 3 is note 125.
    EXPECT_EQ(Valores(SQLNotas({}, {}, {}, {}, QStringLiteral("3")), QStringLiteral("nuNota")), QStringList{"125"});
    // The order text goes into the statement as it stands, so a column with DESC is accepted and
    // anything carrying a second statement is refused.
    EXPECT_THROW(SQLNotas({}, QStringLiteral("1; DELETE FROM evdNota"), {}, {}), EvdErro);
}

TEST_F(ListasFinanceiras, NotasDoPeriodoEContasDasNotas) {
    // The end of the period is passed before the start. Both limits hold, and the end day itself
    // belongs to the period, since note 125 is dated 7 June.
    EXPECT_EQ(Valores(SQLNotasPeriodo({}, QStringLiteral("N.nuNota"), QDate(2026, 6, 7), QDate(2026, 6, 2), QStringLiteral("1")),
                      QStringLiteral("nuNota")),
              (QStringList{"124", "125"}));
    EXPECT_EQ(Valores(SQLNotasPeriodo(QStringLiteral("S"), QStringLiteral("N.nuNota"), {}, {}), QStringLiteral("vlTotalNotaF")),
              (QStringList{"100.00", "0.00"}));
    // Accounts up to 13 are the system's own and stay out.
    EXPECT_EQ(Valores(SQLSelectContasNota({}, {}, {}), QStringLiteral("nuNota")), (QStringList{"123", "124"}));
    // Note 1 has a second line on system account 5; if that were let through, the label would come
    // twice.
    EXPECT_EQ(Valores(SQLSelectContasNota(QStringLiteral("S"), {}, {}), QStringLiteral("Tipo")), QStringList{"Nota de Compra"});
}

TEST_F(ListasFinanceiras, MovimentoDeVacinasELancamentosIniciais) {
    // Vaccine 3 gets no movement, so the initial entry made further down is the only row that can
    // be found for it.
    Executa({QStringLiteral("INSERT INTO evdVacina VALUES (1, 'Parvovirose', 'frasco', 'dose', 50, 'V')"),
             QStringLiteral("INSERT INTO evdVacina VALUES (2, 'Antibiótico', 'frasco', 'ml', 100, 'M')"),
             QStringLiteral("INSERT INTO evdVacina VALUES (3, 'Rinite', 'frasco', 'dose', 25, 'V')"),
             QStringLiteral("INSERT INTO evdLancamentoVacina VALUES (40, 1, 1, '2026-06-01', 2, 100, 100, 'C', 2, 1)"),
             QStringLiteral("INSERT INTO evdLancamentoVacina VALUES (41, 1, 2, '2026-06-03', -10, 0, 200, 'U', NULL, NULL)")});
    // The end date again precedes the start. The total is quantity without sign times current cost
    // divided by the unit ratio: 10 * 200 / 100 = 20 for the medicine and 2 * 100 / 50 = 4 for the
    // vaccine. The unit price of the medicine is 0, so the cost has to come from vlCustoAtual.
    QSqlQuery q = Abre(Conexao(), SQLSelectRelMovVacina({}, QStringLiteral("V"), {}, {}, {}, QDate(2026, 6, 30), QDate(2026, 6, 1)));
    QStringList linhas;
    while (q.next())
        linhas << q.value(QStringLiteral("nmVacina")).toString() + '|' + q.value(QStringLiteral("Tipo")).toString().trimmed() + '|' +
                      q.value(QStringLiteral("ValorTotalConsumo")).toString();
    EXPECT_EQ(linhas, (QStringList{"Antibiótico|Medicamento|20", "Parvovirose|Vacina|4"}));
    // With order 'E' and no start date the list is empty, though both movements lie before 30
    // June.
    EXPECT_TRUE(Valores(SQLSelectRelMovVacina({}, QStringLiteral("E"), {}, {}, {}, QDate(2026, 6, 30), QDate()), QStringLiteral("nmVacina")).isEmpty());
    // Purchase type, entity 2 and kind 'V' each rule out Antibiótico, which is of type 'U', has no
    // entity and is of kind 'M'.
    EXPECT_EQ(Valores(SQLSelectRelMovVacina(QStringLiteral("C"), QStringLiteral("T"), QStringLiteral("2"), {}, QStringLiteral("V"),
                                            QDate(2026, 6, 30), QDate(2026, 6, 1)),
                      QStringLiteral("nmVacina")),
              QStringList{"Parvovirose"});
    try {
        // The order flag is checked while the text is being built, so the error comes without a
        // query being run.
        SQLSelectRelMovVacina({}, QStringLiteral("X"), {}, {}, {}, {}, {});
        ADD_FAILURE() << "flag inválido aceito";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovVacina'"));
    }

    // 41 is the highest code in use, and new codes are counted from it, so they do not collide
    // with existing keys: vaccine 3 gets 41 + 3 = 44. The entry is a zero quantity of type 'S'
    // dated 1 January 1900, ahead of any real movement.
    Conexao().ExecutaComando(SQLInsereLancamentoInicialVacina(41, QStringLiteral("1")).join('\n'));
    QSqlQuery inicial = Conexao().Executa(QStringLiteral(
        "SELECT cdLancamentoVacina, dtLancamento, qtVacina, flTipoLancamento FROM evdLancamentoVacina WHERE cdVacina = 3"));
    ASSERT_TRUE(inicial.next());
    EXPECT_EQ(inicial.value(0).toInt(), 44);
    EXPECT_EQ(inicial.value(1).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(inicial.value(2).toDouble(), 0.0);
    EXPECT_EQ(inicial.value(3).toString().trimmed(), QStringLiteral("S"));
}

TEST(ListasFinanceirasTexto, AccessEscreveDatasEConcatenacaoDoSeuDialeto) {
    TDialetoTeste access(TvdDBType::vddbtypeMSAccess);
    const QStringList l = SQLSelectMovFinanceira(QStringLiteral("20"), {}, QStringLiteral("A"), QStringLiteral("E"), QDate(2026, 6, 1), {}, kHoje);
    EXPECT_TRUE(l.contains(QStringLiteral("IIF(M.cdNota IS NOT NULL,'Nota '+N.nuNota,C.nmConta) AS TipoMovimentacao, ")));
    // Access date literals stand between # signs with the month first, so 1 June is #6/1/2026#.
    EXPECT_TRUE(l.contains(QStringLiteral("AND M.dtMovimento >=#6/1/2026#")));
    EXPECT_TRUE(l.contains(QStringLiteral("AND M.flSituacao = 'A'")));
    EXPECT_EQ(l.last(), QStringLiteral("ORDER BY M.dtMovimento DESC, C.nmConta"));
    // Entity 0 means none: only the vaccine is a condition.
    const QStringList lancamentos = SQLSelectLancamentoVacina({}, {}, QStringLiteral("0"), QStringLiteral("3"), {}, {});
    // The line count shows that entity 0 added no condition: the vaccine line at index 10 is
    // followed by just one more.
    ASSERT_EQ(lancamentos.size(), 12);
    EXPECT_EQ(lancamentos.at(10), QStringLiteral("AND LV.cdVacina = 3"));
    // Access formats numbers with its own Format function, where the Firebird text relies on the
    // SP_FORMATFLOAT procedure.
    EXPECT_TRUE(SQLNotas({}, {}, {}, {}).at(0).startsWith(QStringLiteral("SELECT N.*, E.nmEntidade, Format(vlTotalNota,\"#,0.00\")")));
    // Replaces the Access dialect for the remaining checks, so the order of the two halves
    // matters.
    TDialetoTeste firebird(TvdDBType::vddbtypeFirebird);
    // Without a filter the Firebird call returns no lines at all, so a caller must be ready for an
    // empty list.
    EXPECT_TRUE(SQLSelectLancamentoVacina({}, {}, {}, {}, {}, {}).isEmpty());
    EXPECT_EQ(SQLSelectEstoqueVacina(QStringLiteral("4"), QStringLiteral("VA.nmVacina"), {}).at(9), QStringLiteral("WHERE VA.cdVacina = 4"));
}

}  // namespace
