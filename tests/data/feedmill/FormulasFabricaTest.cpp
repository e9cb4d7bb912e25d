// Where the mill's ingredients and nuclei are used, the formulas as in force at a date and
// the history of compositions: FABRICADA (R2) uses MILHO 600 and NUCLEO A 400 of 1000.
#include "FabricaModuloTeste.h"

namespace {

class FormulasFabrica : public TTesteFabricaRacao {
protected:
    // NUCLEO A: a first composition (MILHO 1000 of 1000) and one of 10/03/2025 (MILHO 800 of 1000)
    void composicoesNucleo() {
        // Both compositions have a single MILHO line, so a quantity of 1000 or 800 tells at once
        // which one a query has picked.
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (20, 1, '1900-01-01', 1000, 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (1, 20, 1, 1000)"));
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (21, 1, '2025-03-10', 1000, 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) VALUES (2, 21, 1, 800)"));
        // The nucleus must point at composition 21, because a query without a date is expected to
        // follow the current one.
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 21 WHERE cdNucleo = 1"));
    }
    // Reads the row the query stands on; trimming lets blank-padded columns compare with plain
    // texts.
    QString texto(const char* c) { return q.FieldByName(QLatin1String(c)).AsString().trimmed(); }
    // Walks the whole result and leaves the query at its end, so a test that then reads single
    // fields has to call First again.
    QStringList coluna(const char* c) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << texto(c);
        return l;
    }
};

// Starts from the fixture alone, where MILHO is used only by FABRICADA: 600 of 1000 gives 60 %.
// Each later step changes one state and runs the query again.
TEST_F(FormulasFabrica, UsoDoIngredienteNasRacoesENosNucleosAtivos) {
    fabSQLFirebird.SelecionaUsoIngrediente(q, QStringLiteral("1"), {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(texto("nmIngrediente"), QStringLiteral("1 - MILHO"));
    EXPECT_EQ(texto("TipoMist"), QStringLiteral("Ração"));
    EXPECT_EQ(texto("nmNouR"), QStringLiteral("FABRICADA"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat(), 600);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("percFormula")).AsFloat(), 60);

    // the nucleus that uses it comes first; a ration made inactive drops out
    composicoesNucleo();
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 2"));
    fabSQLFirebird.SelecionaUsoIngrediente(q, QStringLiteral("1"), {});
    // The whole list is compared, so this shows both that the nucleus has come in and that the
    // inactive ration has gone.
    EXPECT_EQ(coluna("TipoMist"), QStringList{QStringLiteral("Núcleo")});
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = 'I' WHERE cdNucleo = 1"));
    fabSQLFirebird.SelecionaUsoIngrediente(q, QStringLiteral("1"), {});
    EXPECT_TRUE(q.IsEmpty());

    // NUCLEO A is used only by FABRICADA, which is still inactive here, so its use list is empty
    // too.
    fabSQLFirebird.SelecionaUsoNucleo(q, {}, {});
    EXPECT_TRUE(q.IsEmpty());
    // With both products active again the line returns, and 400 of 1000 gives 40 %.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'A' WHERE cdRacao = 2"));
    r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET flSituacao = 'A' WHERE cdNucleo = 1"));
    fabSQLFirebird.SelecionaUsoNucleo(q, {}, {});
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(texto("nmNucleo"), QStringLiteral("1 - NUCLEO A"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("percFormula")).AsFloat(), 40);
}

TEST_F(FormulasFabrica, FormulasDoNucleoEmVigorNaData) {
    composicoesNucleo();
    // Gives one text per formula line, the composition's date and the quantity, so date and lines
    // are checked together.
    const auto formulas = [&](const QDate& data) {
        fabSQLFirebird.SelecionaFormulasNucleosAtivos(q, {}, data, {}, QStringLiteral("C"), true);
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << texto("dtComposicao") + QLatin1Char(' ') + QString::number(q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat());
        return l;
    };
    // On 1 March the composition of 10/03 is not yet in force, so the one of 1900-01-01 answers.
    // That date is shown as the word Primeira instead of a date.
    EXPECT_EQ(formulas(QDate(2025, 3, 1)), QStringList{QStringLiteral("Primeira 1000")});
    // By 31 March the later composition has replaced the first one, with its 800 of MILHO.
    EXPECT_EQ(formulas(QDate(2025, 3, 31)), QStringList{QStringLiteral("10/03/25 800")});
    EXPECT_EQ(formulas(QDate()), QStringList{QStringLiteral("10/03/25 800")});  // the current one
    // before the first composition there is nothing
    r.Executa(QStringLiteral("UPDATE efabComposicaoNucleo SET dtComposicao = '2025-01-01' WHERE cdComposicaoNucleo = 20"));
    // The first composition now begins on 2025-01-01 and the second in March, so the last day of
    // 2024 comes before both.
    EXPECT_TRUE(formulas(QDate(2024, 12, 31)).isEmpty());
}

TEST_F(FormulasFabrica, FormulasDasRacoesComTipoENome) {
    fabSQLFirebird.SelecionaFormulasRacoes(q, QStringLiteral("2"), QDate(), {}, QStringLiteral("C"), true);
    // The ration's ingredient and nucleus lines share one name column, and the Tipo column tells
    // them apart.
    EXPECT_EQ(coluna("nome"), (QStringList{QStringLiteral("MILHO"), QStringLiteral("NUCLEO A")}));
    EXPECT_EQ(coluna("Tipo"), (QStringList{QStringLiteral("Ingrediente"), QStringLiteral("Nucleo")}));
    // The two calls of coluna left the query past its last row, so it goes back before single
    // fields are read.
    q.First();
    EXPECT_EQ(texto("nmRacao"), QStringLiteral("2 - FABRICADA"));
    EXPECT_EQ(texto("dtComposicao"), QStringLiteral("Primeira"));
    // an unknown order letter writes no ORDER BY
    fabSQLFirebird.SelecionaFormulasRacoes(q, QStringLiteral("2"), QDate(), {}, QStringLiteral("X"), true);
    // The lines must still all come; only their order is left open, so the count is checked and
    // not the sequence.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_TRUE(q.SQL().filter(QStringLiteral("ORDER BY"), Qt::CaseInsensitive).isEmpty());
}

TEST_F(FormulasFabrica, HistoricoDasComposicoesDoPeriodo) {
    composicoesNucleo();
    // Fixes the end at 31/03/2025 and leaves the product filters empty, so the calls differ in
    // start date, kinds wanted and situation. The flag n asks for nuclei and rac for rations.
    const auto historico = [&](const QDate& inicio, bool n, bool rac, const QString& situacao = {}) {
        fabSQLFirebird.SelecionaHistoricoComposicoes(q, QStringLiteral("6"), inicio, QDate(2025, 3, 31), QStringLiteral("P"), {}, {}, {}, {}, situacao, n,
                                                     rac, false);
    };
    historico(QDate(2025, 3, 1), true, true);
    // only NUCLEO A's composition of 10/03 falls in March
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(texto("Tipo"), QStringLiteral("N"));
    EXPECT_EQ(texto("Nome"), QStringLiteral("1 - NUCLEO A"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("qtProduto")).AsFloat(), 800);
    // every composition since 1900, newest first, with the ration's two lines
    historico(QDate(1900, 1, 1), true, true);
    // There is one row for each formula line, so composition 10 appears twice. Compositions 20 and
    // 10 share the date 1900-01-01, and there the nucleus stands before the ration.
    EXPECT_EQ(coluna("Tipo"), (QStringList{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("R")}));
    EXPECT_EQ(coluna("cdComposicao"), (QStringList{QStringLiteral("21"), QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("10")}));
    // FABRICADA is active, so asking for inactive rations only must find nothing even over the
    // whole period.
    historico(QDate(1900, 1, 1), false, true, QStringLiteral("I"));
    EXPECT_TRUE(q.IsEmpty());
    // neither kind leaves the query closed
    historico(QDate(1900, 1, 1), false, false);
    EXPECT_FALSE(q.Active());
}

}  // namespace
