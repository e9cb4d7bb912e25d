// The sow lists of the covering, weaning and wet-nurse screens and the empty-sow lists,
// over sows in every state whose summary rows the database's triggers keep.
#include "MatrizesTeste.h"

#include "core/util/Excecoes.h"

namespace {

// The tests here write their own sows and read the lists back through the shared query q. Opening
// another list replaces the rows of the last one, so the checks on a list must come before the
// next opening.
class ListasMatriz : public TesteMatrizes {
protected:
    // The flag lives in ContextoGranja, outside the fixture, and MatrizesParaCobertura leaves it
    // at S. Putting it back here rather than at the end of that test also covers a test that stops
    // early on a failed ASSERT.
    void TearDown() override {
        ContextoGranja.DefineFlag(QStringLiteral("flCoberturaLactacao"), QStringLiteral("N"));
        TesteMatrizes::TearDown();
    }
};

// Evaluates the SQL expression by itself. RDB$DATABASE is Firebird's one-row system table, so the
// subselect gives one row whose FLULTIMAOPERACAO column holds the code under test, and no sow has
// to be brought into that state.
TEST_F(ListasMatriz, NomeDaUltimaOperacao) {
    struct Caso {
        const char* codigo;
        const char* nome;
    };
    // Z stands for a code the expression has no name for: it must give Desconhecido and not a null
    // or an empty text.
    const Caso casos[] = {{"E", "Entrada na granja"}, {"D", "Desmame"}, {"3", "Repetição de cio"}, {"8", "Salta cio"},
                          {"1", "Morte"},             {"Z", "Desconhecido"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The derived column has to keep the name FLULTIMAOPERACAO, because the expression is
        // pasted in without a table alias and finds the code by that name.
        EXPECT_EQ(valor(QStringLiteral("SELECT ") + mrSQLFirebird.RetornaExpressaoUltimaOperacao() +
                        QStringLiteral(" FROM (SELECT CAST('%1' AS VARCHAR(1)) AS FLULTIMAOPERACAO FROM RDB$DATABASE)").arg(QLatin1String(c.codigo)))
                      .toString(),
                  QString::fromUtf8(c.nome));
    }
}

// Empty sows first, longest empty first; then gestating sows, shortest gestation first;
// lactating sows only when the farm covers in lactation, and never one covered again.
TEST_F(ListasMatriz, MatrizesParaCobertura) {
    // The number in each name is the sow's days in that state. G30 is written before G5, the
    // reverse of the order expected, so a list that came back in insertion order would fail.
    const int v10 = vazia(QStringLiteral("V10"), 10);
    const int v3 = vazia(QStringLiteral("V3"), 3);
    const int g30 = gestante(QStringLiteral("G30"), 30);
    const int g5 = gestante(QStringLiteral("G5"), 5);
    const Lactante l = lactante(QStringLiteral("L10"), 10);
    const Lactante coberta = lactante(QStringLiteral("LC"), 20);
    // The second covering takes LC out of the candidates in both halves of the test: she is
    // missing with the flag at N and still missing at S, where L10 comes in.
    r.InsereCobertura(coberta.matriz, 2, hoje(-2));  // covered again during lactation

    ContextoGranja.DefineFlag(QStringLiteral("flCoberturaLactacao"), QStringLiteral("N"));
    mrSQLFirebird.AbreMatrizesParaCobertura(q);
    EXPECT_EQ(minhas(q), (std::vector<int>{v10, v3, g5, g30}));
    ASSERT_TRUE(localiza(q, v10));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasV")).AsInteger(), 10);
    // The day count that does not apply reads -1, not 0 or null. V10 has DiasV 10 and DiasG -1,
    // and G30 below has them the other way round, so 0 stays free for a real count.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasG")).AsInteger(), -1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("UltimaOperacao")).AsString(), QStringLiteral("Desmame"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString(), QStringLiteral("Vazia"));
    ASSERT_TRUE(localiza(q, g30));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasV")).AsInteger(), -1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasG")).AsInteger(), 30);
    // For a gestating sow the last operation is her covering, so its date lies as many days back
    // as DiasG counts.
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtUltimaOperacao")).AsDate(), hoje(-30));

    ContextoGranja.DefineFlag(QStringLiteral("flCoberturaLactacao"), QStringLiteral("S"));
    mrSQLFirebird.AbreMatrizesParaCobertura(q);
    // With the flag at S the lactating sow is added at the end, and the order of the other four
    // does not change.
    EXPECT_EQ(minhas(q), (std::vector<int>{v10, v3, g5, g30, l.matriz}));
    ASSERT_TRUE(localiza(q, l.matriz));
    EXPECT_EQ(q.FieldByName(QStringLiteral("UltimaOperacao")).AsString(), QStringLiteral("Parto"));
    // Dias follows the sow's current state: for L10 it counts from the farrowing, 10 days ago.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 10);
}

// Piglets still with the sow: born alive + received - given - dead - weaned.
TEST_F(ListasMatriz, MaesDeLeiteComOSaldoDaNinhada) {
    const Lactante a = lactante(QStringLiteral("ML1"), 8, 12);
    // Received and given piglets are written straight into the farrowing row, so they enter the
    // balance without any movement of piglets between litters.
    r.Executa(QStringLiteral("UPDATE emrParto SET nuRecebido = 2, nuDoado = 1 WHERE cdParto = ") + s(a.parto));
    r.InsereMorteLeitao(a.parto, hoje(-5), 1);
    // The last argument marks the weaning as partial. Three piglets leave, but the sow goes on
    // lactating and stays in the list with the rest of her litter.
    r.InsereDesmame(a.matriz, a.cobertura, 1, hoje(-2), 3, true);
    const Lactante b = lactante(QStringLiteral("ML2"), 30, 9);  // no death, no partial weaning
    const int desmamada = vazia(QStringLiteral("MV"), 4);
    const int saltou = vazia(QStringLiteral("MS"), 25);
    // The skipped heat, code 8, replaces the weaning as this sow's last operation. That is what
    // keeps MS out of the wet-nurse candidates below, although she is as empty as MV.
    r.InsereOcorrencia(saltou, 8, hoje(-3));

    QStringList sql;
    // Empty texts leave the list unbounded, and the final false leaves out the weaned empty sows.
    // ML2 at 30 days of lactation comes before ML1 at 8.
    mrSQLFirebird.RetornaMatrizesMaeDeLeite(sql, {}, {}, {}, 1, false);
    abre(sql);
    EXPECT_EQ(minhas(q), (std::vector<int>{b.matriz, a.matriz}));
    ASSERT_TRUE(localiza(q, a.matriz));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mortos")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("JahDesmamados")).AsInteger(), 3);
    // 12 born alive + 2 received - 1 given - 1 dead - 3 weaned leaves 9 piglets.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo")).AsInteger(), 12 + 2 - 1 - 1 - 3);
    ASSERT_TRUE(localiza(q, b.matriz));
    // The null check stands apart from the value check: a litter without deaths must report a real
    // 0, since a null in the SQL subtraction would turn the whole balance null.
    EXPECT_FALSE(q.FieldByName(QStringLiteral("Mortos")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Mortos")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo")).AsInteger(), 9);

    // lactation days bound the list; the weaned empty sows come after the lactating ones
    mrSQLFirebird.RetornaMatrizesMaeDeLeite(sql, {}, QStringLiteral("10"), {}, 2, true);
    abre(sql);
    // The lower bound of 10 days drops ML1 at 8 and keeps ML2 at 30. MV was weaned just 4 days ago
    // and is still listed, so the bound does not reach the empty sows that the final true adds.
    EXPECT_EQ(minhas(q), (std::vector<int>{b.matriz, desmamada}));
    ASSERT_TRUE(localiza(q, desmamada));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("UltimaOperacao")).AsString(), QStringLiteral("Desmame"));

    // the same candidates of the wet-nurse lookup: weaned or aborted, not a skipped heat
    mrSQLFirebird.AbreMatrizesVaziasAptas(q);
    EXPECT_EQ(minhas(q), std::vector<int>{desmamada});
}

TEST_F(ListasMatriz, MatrizesParaDesmameELactantes) {
    // The two sows differ on purpose: D5 has neither room nor mean birth date, while D25 gets both
    // below. The lactating list is then checked with the optional data present and absent.
    const Lactante novo = lactante(QStringLiteral("D5"), 5);
    const Lactante velho = lactante(QStringLiteral("D25"), 25);
    r.InsereSala(71, 2);
    r.Executa(QStringLiteral("UPDATE emrMatriz SET cdSala = 71 WHERE cdMatriz = ") + s(velho.matriz));
    // The piglets' age and the weaning forecast are counted from the mean birth date. Setting it
    // to the start of farrowing makes both predictable for D25.
    r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = dtInicioParto WHERE cdParto = ") + s(velho.parto));

    QStringList sql;
    mrSQLFirebird.RetornaMatrizesParaDesmame(sql, {}, {}, 1);
    abre(sql);
    EXPECT_EQ(minhas(q), (std::vector<int>{velho.matriz, novo.matriz}));
    // Both bounds are given as text: 25 days falls within 20 to 30 and 5 does not.
    mrSQLFirebird.RetornaMatrizesParaDesmame(sql, QStringLiteral("20"), QStringLiteral("30"), 2);
    abre(sql);
    EXPECT_EQ(minhas(q), std::vector<int>{velho.matriz});
    // Since the day bounds become part of the SQL text, one that is not a plain number must raise
    // EvdErro instead of being written into the statement.
    EXPECT_THROW(mrSQLFirebird.RetornaMatrizesParaDesmame(sql, QStringLiteral("1 OR 1=1"), {}, 1), EvdErro);

    mrSQLFirebird.RetornaListaMatrizesLactantes(sql, {}, {}, {}, {}, {}, true, 1, {});
    abre(sql);
    // The checks sit inside the loop and would pass unnoticed if neither sow were listed, so the
    // count of 2 after it proves that both branches ran.
    int vistas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("IDMatriz")).AsString();
        if (id == QStringLiteral("D25")) {
            ++vistas;
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmSala")).AsString(), QStringLiteral("SALA 71"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("DiasLeitoes")).AsInteger(), 25);
            // The forecast is 21 days after the mean birth date: born 25 days ago, the litter was
            // due 4 days ago.
            EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).AsDate(), hoje(-25 + 21));
        } else if (id == QStringLiteral("D5")) {
            ++vistas;
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmSala")).AsString(), QString());
            // Without a mean birth date the age, the forecast and the date itself stay null. They
            // do not fall back on the date of farrowing.
            EXPECT_TRUE(q.FieldByName(QStringLiteral("DiasLeitoes")).IsNull());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("Previsao")).IsNull());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("DataMediaNasc")).IsNull());
        }
    }
    EXPECT_EQ(vistas, 2);
    mrSQLFirebird.RetornaListaMatrizesLactantes(sql, {}, {}, {}, {}, {}, false, 0, QStringLiteral("71"));
    abre(sql);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName(QStringLiteral("IDMatriz")).AsString(), QStringLiteral("D25"));
}

// A skipped heat is forecast 21 days after it in the check list, after the weaning-to-heat
// goal (5 days) in the complete list; a sow the summary never saw is in neither.
TEST_F(ListasMatriz, ListasDeVazias) {
    // SC was weaned 30 days ago and skipped a heat 6 days ago. The later event sets her Dias and
    // her forecast, which is why she sorts after DS, weaned 12 days ago.
    const int saltou = vazia(QStringLiteral("SC"), 30);
    r.InsereOcorrencia(saltou, 8, hoje(-6));
    const int desmamada = vazia(QStringLiteral("DS"), 12);
    // a sow written while the summary's trigger was off
    ASSERT_TRUE(mrSQLFirebird.AtivaTriggers(q, QStringLiteral("emrMatriz"), false));
    const int semResumo = matriz(QStringLiteral("SR"), QLatin1Char('V'), 1);
    // The trigger has to be on again before the lists are read, and the next line confirms that SR
    // really has no summary row; without that the test would prove nothing about her.
    ASSERT_TRUE(mrSQLFirebird.AtivaTriggers(q, QStringLiteral("emrMatriz"), true));
    ASSERT_TRUE(valor(QStringLiteral("SELECT cdMatriz FROM econResumoMatriz WHERE cdMatriz = ") + s(semResumo)).isNull());

    struct Caso {
        const char* nome;
        bool completo;
        // Both are offsets in days from today, negative when the forecast has already passed.
        int diasPrevisaoSaltou, diasPrevisaoDesmamada;
    };
    // For SC the forecast is 15 days ahead in the check list (-6 + 21) and yesterday in the
    // complete one (-6 + 5). For DS both lists give 7 days ago (-12 + 5).
    for (const Caso c : {Caso{"checagens", false, -6 + 21, -12 + 5}, Caso{"completa", true, -6 + 5, -12 + 5}}) {
        SCOPED_TRACE(c.nome);
        QStringList sql;
        mrSQLFirebird.RetornaListaMatrizesVazias(sql, {}, {}, {}, {}, {}, c.completo, 2, {});
        abre(sql);
        EXPECT_EQ(minhas(q), (std::vector<int>{desmamada, saltou}));
        ASSERT_TRUE(localiza(q, saltou));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).AsDate(), hoje(c.diasPrevisaoSaltou));
        EXPECT_EQ(q.FieldByName(QStringLiteral("nmUltimaOperacao")).AsString(), QStringLiteral("Salta cio"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 6);
        ASSERT_TRUE(localiza(q, desmamada));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Previsao")).AsDate(), hoje(c.diasPrevisaoDesmamada));
    }
    // the opener lists the complete form; the days bound it
    mrSQLFirebird.AbreListaMatrizesVazias(q, {}, QStringLiteral("10"), {}, {}, {}, 0, {});
    // A minimum of 10 days keeps DS at 12 and drops SC, whose count restarted 6 days ago with the
    // skipped heat.
    EXPECT_EQ(minhas(q), std::vector<int>{desmamada});

    // the empty-sow subquery: a gilt not yet at covering age counts 0 days
    const int leitoa = r.InsereMatriz(QStringLiteral("LJ"), hoje(-10));
    // This gilt is inserted directly through r, so her code is added to the test's own sows by
    // hand.
    mine.insert(leitoa);
    // Born 100 days ago and on the farm for 10, she must still count 0 days: neither her age nor
    // the time since her entry is taken as time empty.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2")
                  .arg(hoje(-100).toString(Qt::ISODate))
                  .arg(leitoa));
    abre({QStringLiteral("SELECT M.cdMatriz, M.Dias, M.Semana FROM ") + mrSQLFirebird.RetornaSubconsultaMatrizesVazias() + QStringLiteral(" AS M")});
    ASSERT_TRUE(localiza(q, leitoa));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 0);
    ASSERT_TRUE(localiza(q, desmamada));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 12);
    // Weeks are numbered from 1, so 12 days fall in the second week.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Semana")).AsInteger(), 2);
    EXPECT_FALSE(localiza(q, semResumo));
}

// First cycle of first-parity sows weaned in the period: sows 101 (weaned 05/07/2024) and
// 102 (09/07/2024) of the farm.
TEST_F(ListasMatriz, DesempenhoDePrimiparas) {
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("N");
    mrSQLFirebird.RetornaDesempenhoPrimiparas(q, {}, QDate(2024, 7, 1), QDate(2024, 7, 31));
    std::vector<int> listadas;
    // The codes are gathered in row order, so the comparison also fixes the order of the two sows.
    for (q.First(); !q.Eof(); q.Next()) listadas.push_back(static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger()));
    EXPECT_EQ(listadas, (std::vector<int>{r.M1, r.M2}));
    ASSERT_TRUE(localiza(q, r.M1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nuDesmamado")).AsInteger(), 9);
    // Counted back from the weaning on 05/07/2024, 21 days of lactation give a farrowing on
    // 14/06/2024, and 115 days of gestation a covering on 20/02/2024.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DiasDeLactacao")).AsInteger(), 21);
    EXPECT_EQ(q.FieldByName(QStringLiteral("diasDeGestacao")).AsInteger(), 115);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCampo4")).IsNull());
    // The period applies to the weaning date: both sows were weaned in July, so August comes back
    // empty.
    mrSQLFirebird.RetornaDesempenhoPrimiparas(q, {}, QDate(2024, 8, 1), QDate(2024, 8, 31));
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
