// The stock by phase at a date, with the hospital animals apart, under each hospital mode.
#include "TesteRebanhoBase.h"
#include "core/util/Excecoes.h"
#include "data/herd/TiposRebanho.h"

#include <map>

namespace {

// One phase of the result as the tests compare it: animals in ordinary lots, animals in the
// hospital, and the share of the stock.
struct Linha {
    int lote = 0, hospital = 0;
    double perc = 0;
};

// The tests write movements with entra and read the stock back by phase with abre, so each
// expected figure is a sum of the quantities entered in that test.
class ComposicaoLotes : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.Executa(QStringLiteral("DELETE FROM emrMovAnimais"));  // the fixture's piglet deaths
        // Every phase the tests use from 4 to 6 must be switched on here, because a phase switched
        // off is left out of both the list and the total.
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flMaternidade = 'S', flPreCreche = 'S', flCreche = 'S', flRecria = 'S', "
                                 "flTerminacao = 'S' WHERE cdEmpresa = 1"));
    }
    // A negative quantity takes animals out again under the same movement type, so 10 followed by
    // -10 leaves the lot empty.
    void entra(int lote, int fase, int qt, const QDate& data = QDate(2024, 5, 1)) {
        // The upsert lets a test call this several times for one lot. Both uses of %1 are filled
        // by the single argument.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (%1, 1, 'LOTE %1', 'A') "
                                 "MATCHING (cdLote)")
                      .arg(lote));
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QStringLiteral("C");
        m.data = data;
        m.quantidade = qt;
        grava(m);
    }
    // Rows are keyed by phase and the total comes back through the reference. Two rows of one
    // phase would collapse into one entry here.
    std::map<int, Linha> abre(const QString& fase, const QDate& data, int& total) {
        total = mrSQLFirebird.RetornaComposicaoLotes(q, fase, data);
        std::map<int, Linha> m;
        for (q.First(); !q.Eof(); q.Next())
            m[static_cast<int>(q.FieldByName(QStringLiteral("cdFase")).AsInteger())] = {
                static_cast<int>(q.FieldByName(QStringLiteral("AnimaisLote")).AsInteger()),
                static_cast<int>(q.FieldByName(QStringLiteral("AnimaisHospital")).AsInteger()),
                q.FieldByName(QStringLiteral("perc")).AsFloat()};
        return m;
    }
};

TEST_F(ComposicaoLotes, SemEstoqueTotalZeroEPercentuaisZero) {
    entra(10, 4, 10);
    entra(10, 4, -10, QDate(2024, 5, 20));
    entra(11, 6, 5);
    entra(11, 6, -5, QDate(2024, 5, 20));
    int total = -1;
    const auto m = abre({}, {}, total);
    EXPECT_EQ(total, 0);
    // Phases 4 and 6 stay listed with no stock left, while the switched-on phases that had no
    // movement do not appear.
    ASSERT_EQ(m.size(), 2u);
    for (const auto& [fase, l] : m) {
        EXPECT_EQ(l.lote, 0) << fase;
        EXPECT_EQ(l.perc, 0) << fase;  // the divisor falls back to 1
    }
}

TEST_F(ComposicaoLotes, HospitalPorFaseFicaNaSuaFase) {
    ContextoGranja.flHospital = QStringLiteral("V");
    entra(10, 4, 30);
    entra(static_cast<int>(LoteHospitalDaFase(1, 4)), 4, 5);
    entra(11, 6, 20);
    entra(11, 6, 7, QDate(2024, 7, 1));  // after the date
    int total = 0;
    auto m = abre({}, QDate(2024, 6, 1), total);
    // 30 + 5 + 20 on 1 June; the 7 animals of 1 July are not there yet.
    EXPECT_EQ(total, 55);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[4].lote, 30);
    EXPECT_EQ(m[4].hospital, 5);
    EXPECT_EQ(m[6].lote, 20);
    EXPECT_EQ(m[6].hospital, 0);
    EXPECT_DOUBLE_EQ(m[4].perc, 60.0);  // of the 50 animals outside the hospitals
    EXPECT_DOUBLE_EQ(m[6].perc, 40.0);
    m = abre({}, {}, total);  // today's stock counts every date
    // Without a date the July entry counts as well: 55 + 7.
    EXPECT_EQ(total, 62);
}

TEST_F(ComposicaoLotes, HospitalUnicoComoFase9SoSemFaseEscolhida) {
    ContextoGranja.flHospital = QStringLiteral("U");
    entra(10, 4, 30);
    // The animals enter under phase 4, but in this mode the farm's hospital lot is reported as a
    // row of its own, in the ordinary column of phase 9.
    entra(static_cast<int>(LoteHospitalDaGranja(1)), 4, 7);
    int total = 0;
    auto m = abre({}, {}, total);
    EXPECT_EQ(total, 37);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[4].lote, 30);
    EXPECT_EQ(m[4].hospital, 0);
    EXPECT_EQ(m[9].lote, 7);
    mrSQLFirebird.RetornaComposicaoLotes(q, {}, {});
    EXPECT_EQ(q.FieldByName(QStringLiteral("cdFase")).AsInteger(), 4);  // left on the first row

    m = abre(QStringLiteral("4"), {}, total);
    // Choosing phase 4 drops the hospital row and also its 7 animals from the total.
    EXPECT_EQ(total, 30);
    EXPECT_EQ(m.count(9), 0u);
    EXPECT_THROW(mrSQLFirebird.RetornaComposicaoLotes(q, QStringLiteral("4 OR 1=1"), {}), EvdErro);
}

TEST_F(ComposicaoLotes, FaseDesligadaNuncaListadaEDesclassificadosSempre) {
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flRecria = 'N' WHERE cdEmpresa = 1"));
    entra(10, 5, 12);
    entra(11, 6, 8);
    entra(static_cast<int>(LoteDesclassificadosDaGranja(1)), 7, 3);
    int total = 0;
    const auto m = abre({}, {}, total);
    EXPECT_EQ(m.count(5), 0u);
    EXPECT_EQ(m.count(6), 1u);
    EXPECT_EQ(m.count(7), 1u);
    // The 12 animals of the phase switched off are missing from the total too, which would
    // otherwise be 23.
    EXPECT_EQ(total, 8 + 3);
}

}  // namespace
