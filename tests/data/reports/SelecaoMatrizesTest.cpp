// The sow-card selection, the occurrence rate per month and the farrowing hours over events
// written on the herd fixture.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TS = TmrSQLSelecaoMatrizes;

// Each test writes its own sows with matriz() under farm 1, fills the inherited query q from
// TmrSQLSelecaoMatrizes and reads the result by column name. Since q is shared, a later call
// replaces the rows of the one before.
class SelecaoMatrizes : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
    }
    // Returns the new sow's code. The summary row has to be inserted before the second UPDATE:
    // without it that statement would match nothing and the last operation date would be lost with
    // no error.
    int matriz(const QString& id, const QString& estado, const QDate& ultimaOperacao) {
        const int m = r.InsereMatriz(id, QDate(2025, 1, 10));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = '%1', nuCiclos = 1 WHERE cdMatriz = %2").arg(estado).arg(m));
        r.InsereResumoMatriz(m, 0, 0, 1);
        r.Executa(QStringLiteral("UPDATE econResumoMatriz SET DataUltimaOperacao = '%1' WHERE cdMatriz = %2")
                      .arg(ultimaOperacao.toString(Qt::ISODate))
                      .arg(m));
        return m;
    }
};

TEST_F(SelecaoMatrizes, SemEstadoListaTodasPelaUltimaOperacao) {
    // Written out of date order (2, 1 and 3 May), so the expected A, B, C cannot come from the
    // order of insertion.
    matriz(QStringLiteral("SEL-B"), QStringLiteral("V"), QDate(2026, 5, 2));
    matriz(QStringLiteral("SEL-A"), QStringLiteral("G"), QDate(2026, 5, 1));
    const int c = matriz(QStringLiteral("SEL-C"), QStringLiteral("L"), QDate(2026, 5, 3));
    // The row in the sow-card group is what makes the list show ">" beside SEL-C.
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Matriz, Ordem) VALUES (%1, 1, 'SEL-C', 1)").arg(c));

    TS::TFiltroSelecao f;
    f.inicio = QDate(2030, 1, 1);  // dates and days do not filter without a state
    f.diasMinimo = 9999;
    TS::AbreSelecaoMatrizes(q, f);
    QStringList nossas;
    std::map<QString, QString> selecionada;
    for (; !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("ID1")).AsString().trimmed();
        // With no state given, other sows may be listed too, so the order is checked among these
        // three only.
        if (!id.startsWith(QStringLiteral("SEL-"))) continue;
        nossas << id;
        selecionada[id] = q.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
    }
    EXPECT_EQ(nossas, (QStringList{QStringLiteral("SEL-A"), QStringLiteral("SEL-B"), QStringLiteral("SEL-C")}));
    EXPECT_EQ(selecionada[QStringLiteral("SEL-C")], QStringLiteral(">"));
    // An unmarked sow reads as empty text. Indexing the map would also give empty text for a
    // missing sow, so her presence rests on the list check above.
    EXPECT_EQ(selecionada[QStringLiteral("SEL-A")], QString());
}

TEST_F(SelecaoMatrizes, TaxaDeOcorrenciaLimitadaA100) {
    // March: one covering and two returns to heat dated in March, one of them of a February covering
    const int m1 = matriz(QStringLiteral("TX-1"), QStringLiteral("V"), QDate(2026, 3, 1));
    const int m2 = matriz(QStringLiteral("TX-2"), QStringLiteral("V"), QDate(2026, 3, 1));
    const int c1 = r.InsereCobertura(m1, 1, QDate(2026, 3, 2));
    const int c2 = r.InsereCobertura(m2, 1, QDate(2026, 2, 20));
    for (auto [m, c, d] : {std::tuple{m1, c1, QDate(2026, 3, 23)}, std::tuple{m2, c2, QDate(2026, 3, 13)}}) {
        const int o = r.InsereOcorrencia(m, 3, d);
        // The occurrence is tied to its covering afterwards. Both returns come 21 days after their
        // covering: 2 to 23 March, and 20 February to 13 March.
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(c).arg(o));
    }
    TS::RetornaPainelTaxaOcorrencia(q, QStringLiteral("3"), QDate(2026, 2, 1), QDate(2026, 3, 31), {}, 0, 12);
    std::map<int, std::tuple<int, int, double>> meses;
    for (; !q.Eof(); q.Next())
        meses[static_cast<int>(q.FieldByName(QStringLiteral("Periodo")).AsInteger())] = {
            static_cast<int>(q.FieldByName(QStringLiteral("QtdeCoberturas")).AsInteger()),
            static_cast<int>(q.FieldByName(QStringLiteral("QtdeOcorrencias")).AsInteger()), q.FieldByName(QStringLiteral("PercOco")).AsFloat()};
    // Two returns over one covering would be 200 percent, and the rate stops at 100. The return of
    // the February covering counts in March, by its own date, which leaves February with one
    // covering and none.
    EXPECT_EQ(meses[3], std::make_tuple(1, 2, 100.0));
    EXPECT_EQ(meses[2], std::make_tuple(1, 0, 0.0));
}

TEST_F(SelecaoMatrizes, HorasDoParto) {
    const int m = matriz(QStringLiteral("HP-1"), QStringLiteral("L"), QDate(2026, 3, 1));
    const int c = r.InsereCobertura(m, 1, QDate(2025, 11, 1));
    const int p = r.InserePartos(m, c, 1, QDate(2026, 2, 23), 12);
    // The farrowing runs past midnight, so the dates must enter the sum: 22:00 to 06:30 is 8 h 30
    // min.
    r.Executa(QStringLiteral("UPDATE emrParto SET dtFimParto = '2026-02-24', horaInicioParto = '2026-02-23 22:00', "
                             "horaFimParto = '2026-02-24 06:30' WHERE cdParto = %1").arg(p));
    // The expression is only a fragment, so the test supplies the SELECT around it, with emrParto
    // under the alias P.
    Abre(QStringLiteral("SELECT ") + TS::RetornaExpressaoHorasParto() + QStringLiteral(" FROM emrParto P WHERE P.cdParto = %1").arg(p));
    // Whole hours as two-digit text: the 30 minutes are dropped, not rounded up.
    EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("08"));
}

}  // namespace
