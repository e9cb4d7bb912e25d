// The farrowing rate by due date (gestation goal 114 days) and the farrowings per period, over
// coverings of late 2022 due in March and April 2023 (the shared fixture's own coverings
// live in 2024 and 2025).
//   06/11/2022 K1 due 28/02 (before the range), 07/11 K2 due 01/03, farrowed 01/03;
//   07/12 K3 due 31/03, no farrowing; 08/12 K4 due 01/04; 20/11 a wet nurse's litter (left out),
//   "farrowed" 05/03.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosParicao.h"

#include <gtest/gtest.h>

namespace {

using G = TmrSQLGraficosParicao;
using namespace ConvencoesGraficos;

// Checks the farrowing rate, the farrowings per period and the reproductive losses against a few
// coverings whose due dates sit on the edges of March 2023. SetUp gives one sow five coverings,
// one real farrowing, one wet nurse's litter and two linked losses on K3. The tests then run a
// graph through taxa, perdas or a direct call and read its rows from the shared query q. The loss
// graph also takes a second query, aux, and when grouping by class its result is read from a
// temporary cross table.
class GraficosParicao : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreparaGraficosParicao(r, 2023);
        m = r.InsereMatriz(QStringLiteral("K"), QDate(2022, 6, 1));
        r.InsereCobertura(m, 1, QDate(2022, 11, 6));
        const int k2 = r.InsereCobertura(m, 1, QDate(2022, 11, 7));
        r.InserePartos(m, k2, 1, QDate(2023, 3, 1), 12);
        const int k3 = r.InsereCobertura(m, 1, QDate(2022, 12, 7));
        // K3 returns to heat after 21 days and is culled for it: the cull follows the loss
        const int retorno = perda(k3, 3, QDate(2022, 12, 28));
        // The inner perda call inserts the cull before this UPDATE runs, so both occurrences exist
        // when the link is written. The link makes the return of 28/12 the loss and the cull of
        // 05/01 its consequence; the tests that expect a single loss for K3 depend on it.
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdPerdaReprodRelacionada = %1 WHERE cdOcorrencia = %2")
                      .arg(retorno)
                      .arg(perda(k3, 2, QDate(2023, 1, 5))));
        r.InsereCobertura(m, 1, QDate(2022, 12, 8));
        // 114 days later is 14/03, inside March, so only the wet nurse flag keeps this covering
        // out of the counts of coverings due.
        const int ama = r.InsereCobertura(m, 1, QDate(2022, 11, 20), true);
        r.InserePartos(m, ama, 1, QDate(2023, 3, 5), 0);
    }
    void taxa(const QDate& de, const QDate& ate, int tipo = tpMes) { G::RetornaGraficoTaxaParicaoPeriodo(q, tipo, de, ate, {}); }
    // InsereOcorrencia is given no covering, so the tie to one is written in a second step. The
    // occurrence code is returned so that another loss can point at it.
    int perda(int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(m, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
        return o;
    }
    // The range is fixed at March, so K2 and K3 are the coverings due whatever the category. The
    // last argument, 7, is the number of the cross table and must match the one used to read that
    // table back.
    void perdas(int categoria, bool porClasses) {
        G::RetornaGraficoPerdasReprodutivas(q, aux, QDate(2023, 3, 1), QDate(2023, 3, 31), 0, tpMes, {}, categoria, porClasses, 7);
    }
    int m = 0;
    TvdQuery aux{&r.Conexao()};
};

TEST_F(GraficosParicao, CoveringsArePlacedInTheMonthTheyAreDue) {
    taxa(QDate(2023, 3, 1), QDate(2023, 3, 31));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), 2);  // K2 and K3
    EXPECT_EQ(q.FieldByName(QStringLiteral("PartosPrevistos")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Partos")).AsInteger(), 1);
    // Two coverings due less one farrowing leave one loss, and 1 / 2 gives the 50 % below. K1 and
    // K4 miss the range by one day at either end.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Perdas")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(), 50);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosParicao, APeriodWithoutFarrowingsLosesAllItsCoverings) {
    taxa(QDate(2023, 4, 1), QDate(2023, 4, 30));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), 1);
    // K4 has no occurrence recorded against it: the loss is simply 1 covering less 0 farrowings.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Perdas")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(), 0);
}

TEST_F(GraficosParicao, CoveringsDueAfterTodayAreLeftOut) {
    const QDate hoje = QDate::currentDate();
    // These are the due dates of the two coverings below: -120 + 114 = -6 and -110 + 114 = 4 days
    // from today. Both fall within the ten days asked for on either side, so only the cut at today
    // brings the count to 1. Days of 2023 are skipped because SetUp has already prepared that
    // year.
    for (int i : {-6, 4})
        if (hoje.addDays(i).year() != 2023) AcrescentaDia(r, hoje.addDays(i), 50, hoje.year(), 17);
    r.InsereCobertura(m, 2, hoje.addDays(-120));
    r.InsereCobertura(m, 2, hoje.addDays(-110));
    taxa(hoje.addDays(-10), hoje.addDays(10), tpAno);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), 1);
}

TEST_F(GraficosParicao, FarrowingsPerPeriodLeaveOutWetNurses) {
    G::RetornaGraficoPartosPeriodo(q, tpMes, QDate(2023, 1, 1), QDate(2023, 12, 31), {});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Periodo")).AsInteger(), 3);
    // The wet nurse's litter of 05/03 falls in the same month, so counting it would give 2.
    EXPECT_EQ(q.FieldByName(QStringLiteral("QtdePartos")).AsInteger(), 1);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(GraficosParicao, LossesOfTheCoveringsDueLeaveOutTheLossesThatFollowAnother) {
    perdas(5, false);
    ASSERT_FALSE(q.Eof());
    // Category 5 groups by kind of loss, and Ordem carries the occurrence type: 3 is the type
    // SetUp gave the return to heat.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Total")).AsInteger(), 2);  // K2 and K3 were due
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PercOcorrencia")).AsFloat(), 50);
    q.Next();
    EXPECT_TRUE(q.Eof());  // the cull that followed the return is not a loss of its own

    perdas(1, false);
    ASSERT_FALSE(q.Eof());
    // Category 1 groups by days from covering to loss: 07/12 to 28/12 is 21.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 21);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 1);
}

TEST_F(GraficosParicao, LossKindByClassOfDaysFillsTheCrossTable) {
    // Clearing the existing classes leaves just the two inserted here. K3's 21 days fall in 0 to
    // 30, and the class 31 to 120 produces no row.
    r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = 'DGT'"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 1, 0, 30, 'Até 30')"));
    r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('DGT', 2, 31, 120, 'Acima de 30')"));
    perdas(6, true);
    // The rows checked come from the temporary table, so q is reopened on it after perdas has
    // filled it.
    Abre(QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(NomeTabelaCruzamento(7)));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmVariavel")).AsString().trimmed(), QStringLiteral("Até 30"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ordemVariavel")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdTituloColuna")).AsInteger(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quantidade")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Total")).AsInteger(), 2);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

}  // namespace
