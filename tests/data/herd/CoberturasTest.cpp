// Covering lists, counts, the last weaning and the sow-card covering rows.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own environment, then a herd database built on it, then a query bound to that
// database's connection. Every member is initialised from the one declared before it and destroyed
// in the opposite order, so the declaration order has to stay as it is.
class Coberturas : public ::testing::Test {
protected:
    void SetUp() override {
        // The farm context is a global that outlives a test. Resetting it to defaults before
        // loading farm 1 drops flags an earlier test set by hand, such as flPesoMatriz.
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
    }
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    TvdQuery q{&r.Conexao()};
};

TEST_F(Coberturas, ListaDaMatrizComPrevisaoDeParto) {
    // The goal is kept with its fraction. The forecast below still expects 114 days, so 114.9 is
    // cut down and not rounded to 115.
    EXPECT_DOUBLE_EQ(ContextoGranja.DiasGestacao_R, 114.9);
    mrSQLFirebird.AbreCoberturas(q, QString::number(r.M1), {}, {});
    // This has to be an assertion that stops the test, because the loop indexes the three expected
    // codes by row and a fourth row would read past their end.
    ASSERT_EQ(q.RecordCount(), 3);
    // Newest covering first: the two of cycle 2 in descending date, then the one of cycle 1.
    const std::vector<int> esperado{r.CobM1C2b, r.CobM1C2a, r.CobM1C1};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        EXPECT_EQ(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger(), esperado[i]);
        // the forecast adds the whole days of the goal
        EXPECT_EQ(q.FieldByName(QStringLiteral("dtPrevisaoParto")).AsDate(),
                  q.FieldByName(QStringLiteral("dtCobertura")).AsDate().addDays(114));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString(), QStringLiteral("101"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Hora")).AsString(), QStringLiteral("07:30"));
    }
    // filters: cycle, period, boar
    mrSQLFirebird.AbreCoberturas(q, QString::number(r.M1), {}, {}, {}, {}, QStringLiteral("2"));
    // The cycle filter leaves the two coverings of 101's second cycle and drops the one of her
    // first.
    EXPECT_EQ(q.RecordCount(), 2);
    // The window starts one day after 101's covering of 20/02 and ends one day before hers of
    // 01/08, so both edges are tested by a covering just outside.
    mrSQLFirebird.AbreCoberturas(q, {}, QDate(2024, 2, 21), QDate(2024, 7, 31));
    EXPECT_EQ(q.RecordCount(), 2);  // 102's first covering and 101's of 10/07; the nurse covering is not one
    mrSQLFirebird.AbreCoberturas(q, {}, {}, {}, QString::number(r.R1));
    EXPECT_EQ(q.RecordCount(), 5);  // every real covering of farm 1
}

TEST_F(Coberturas, ContagemIgnoraAmaDeLeite) {
    // The last argument makes this a nurse covering. Its cycle and date both fit the count that
    // follows, so only its kind can keep the result at 2 instead of 3.
    r.InsereCobertura(r.M1, 2, QDate(2024, 9, 1), true);
    EXPECT_EQ(mrSQLFirebird.ContaCoberturas(q, QString::number(r.M1), {}, QDate(2025, 1, 1), QStringLiteral("2")), 2);
    EXPECT_EQ(mrSQLFirebird.ContaCoberturas(q, QString::number(r.M2), {}, {}, QStringLiteral("1")), 1);
    // up to the covering date
    EXPECT_EQ(mrSQLFirebird.ContaCoberturas(q, QString::number(r.M1), {}, QDate(2024, 7, 20), QStringLiteral("2")), 1);
    EXPECT_EQ(mrSQLFirebird.ContaCoberturas(q, QString::number(r.M3), {}, {}, QStringLiteral("2")), 0);
}

TEST_F(Coberturas, UltimoDesmame) {
    // The database kind is application-wide and is switched to Oracle further down; without the
    // restore, later tests in the same process would run under that kind.
    const TRestauraAplicacao restaura;  // whatever way the test ends
    // The result tells whether a weaning was found, and the query is then left on its row. An
    // empty date sets no upper limit.
    ASSERT_TRUE(mrSQLFirebird.RetornaUltimoDesmame(q, QString::number(r.M1), {}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo")).AsInteger(), r.DesmM1C2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Cobertura")).AsInteger(), r.CobM1C2b);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Data")).AsDate(), QDate(2024, 12, 14));
    // With 01/08/2024 as the limit, the weaning of 14/12 is too late and the one of the first
    // cycle is returned.
    ASSERT_TRUE(mrSQLFirebird.RetornaUltimoDesmame(q, QString::number(r.M1), QDate(2024, 8, 1)));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Codigo")).AsInteger(), r.DesmM1C1);
    EXPECT_FALSE(mrSQLFirebird.RetornaUltimoDesmame(q, QString::number(r.M3), {}));

    // a database kind without a text of its own is refused before anything runs
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeOracle);
    // The exception is caught by hand because its text is checked too. ADD_FAILURE covers the case
    // in which the call returns normally.
    try {
        mrSQLFirebird.RetornaUltimoDesmame(q, QString::number(r.M1), {});
        ADD_FAILURE() << "no exception";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco nao definido [RetornaUltimoDesmame]"));
    }
}

TEST_F(Coberturas, FichaUmaLinhaPorMontaComCamposOpcionais) {
    mrSQLFirebird.RetornaFichaCoberturas(q, QString::number(r.M1), {}, {}, {}, {}, {}, {}, {}, false, 0, {});
    ASSERT_EQ(q.RecordCount(), 4);  // two services on the first covering, one on each of the others
    int coberturas = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Quant is 1 on the first service of a covering and 0 on its further services, so the sum
        // over four rows gives three coverings.
        coberturas += static_cast<int>(q.FieldByName(QStringLiteral("Quant")).AsInteger());
        // The optional columns exist in the result even when unused, and then hold null.
        EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCampo1")).IsNull());
        EXPECT_TRUE(q.FieldByName(QStringLiteral("Campo2")).IsNull());
    }
    EXPECT_EQ(coberturas, 3);
    // The card runs from the oldest covering on, the reverse of the AbreCoberturas list.
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger(), r.CobM1C1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("IA")).AsString(), QStringLiteral("Sim"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Quant")).AsInteger(), 0);
    EXPECT_EQ(q.FieldByName(QStringLiteral("IA")).AsString(), QStringLiteral("Não"));

    // The flags are set on the loaded context and not in the database, so a reload of the context
    // would lose them.
    ContextoGranja.flPesoMatriz = QStringLiteral("S");
    ContextoGranja.flEspessuraToucinhoMatriz = QStringLiteral("S");
    // This call and the one after the UPDATE have the same arguments. Only the first covering date
    // written in between turns no rows into two.
    mrSQLFirebird.RetornaFichaCoberturas(q, QString::number(r.M1), {}, {}, QStringLiteral("901"), {}, QStringLiteral("1"), {}, {}, true, 1, {});
    ASSERT_EQ(q.RecordCount(), 0);  // 101's first covering date is not recorded on the sow
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2024-02-20' WHERE cdMatriz = %1").arg(r.M1));
    mrSQLFirebird.RetornaFichaCoberturas(q, QString::number(r.M1), {}, {}, QStringLiteral("901"), {}, QStringLiteral("1"), {}, {}, true, 1, {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampo1")).AsString(), QStringLiteral("Peso Matriz"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nmCampo2")).AsString(), QStringLiteral("Esp. Touc."));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("Campo2")).AsFloat(), 14.0);
    // A code list with other text after the numbers has to end in EvdErro.
    EXPECT_THROW(mrSQLFirebird.RetornaFichaCoberturas(q, {}, {}, {}, QStringLiteral("1,2);DELETE"), {}, {}, {}, {}, false, 0, {}),
                 EvdErro);
}

TEST_F(Coberturas, GestantesComUltimaCobertura) {
    // The list needs both preparations: the pregnant state on the sow and a summary row naming her
    // last covering.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(r.M3));
    // UPDATE OR INSERT works whether or not the herd fixture already left a summary row for this
    // sow.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, cdUltimaCobertura) VALUES (%1, %2) MATCHING (cdMatriz)").arg(r.M3).arg(r.CobM3));
    mrSQLFirebird.AbreMatrizesUltimaCobertura(q, {}, {}, {}, 'L');
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdCobertura")).AsInteger(), r.CobM3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("UltimaOperacao")).AsString(), QStringLiteral("Cobertura"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EstadoReprodutivo")).AsString(), QStringLiteral("Gestante"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Matriz")).AsString(), QStringLiteral("103"));
    // a day window that the covering is outside of
    mrSQLFirebird.AbreMatrizesUltimaCobertura(q, {}, QStringLiteral("0"), QStringLiteral("5"), 'P');
    EXPECT_EQ(q.RecordCount(), 0);
}

}  // namespace
