// The room's writes without a window: numbering per farm, NULL for what was not given,
// and the phase of a room in use kept.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "registrations/CadSala.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"

#include <gtest/gtest.h>

namespace {

// Calls GravaSala directly on a database holding farms 1 and 2, then reads the stored columns back
// by SQL, so what is checked is the row itself and not a return value. gtest builds a new fixture
// object for each test, which is why the same room codes can be inserted again in the next one.
class GravaSalaTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        for (const char* cd : {"1", "2"})
            c().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (%1, 'GRANJA %1')").arg(cd));
    }
    TvdConnection& c() { return banco.Conexao(); }
    QString coluna(const QString& col, int cdSala) {
        return ValorTexto(c(), QStringLiteral("SELECT %1 FROM emrSala WHERE cdSala = %2").arg(col).arg(cdSala));
    }
    // Counts instead of reading the value: 1 means the row exists and the column is NULL, while 0
    // means the column is filled or the room is missing.
    qint64 nulos(const QString& col, int cdSala) {
        return ValorInteiro(c(), QStringLiteral("SELECT COUNT(*) FROM emrSala WHERE %1 IS NULL AND cdSala = %2").arg(col).arg(cdSala));
    }

    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TRestauraAplicacao restaura;
};

TEST_F(GravaSalaTeste, InclusaoNumeraPorGranjaEGravaNuloOQueNaoVeio) {
    GravaSala(c(), 'I', "901", {"1", "  SALA D'ÁGUA ", FaseSala::Maternidade, 12});
    GravaSala(c(), 'I', "902", {"2", "OUTRA GRANJA", FaseSala::Creche, 0});
    // The spaces trim to nothing and -3 is not a usable count, so both become NULL. Inserted after
    // farm 2's room, it still gets number 2, because only 901 came before it in farm 1.
    GravaSala(c(), 'I', "903", {"1", "   ", FaseSala::Creche, -3});
    EXPECT_EQ(coluna("nmSala", 901), "SALA D'ÁGUA");
    EXPECT_EQ(coluna("nuSala", 901), "1");
    EXPECT_EQ(coluna("cdFase", 901), "2");
    EXPECT_EQ(coluna("nuBaias", 901), "12");
    EXPECT_EQ(coluna("cdEmpresa", 902), "2");
    EXPECT_EQ(coluna("nuSala", 902), "1");  // each farm numbers its own rooms
    EXPECT_EQ(coluna("nuSala", 903), "2");
    EXPECT_EQ(nulos("nmSala", 903), 1);
    EXPECT_EQ(nulos("nuBaias", 903), 1);
    EXPECT_EQ(nulos("nuBaias", 902), 1);
}

TEST_F(GravaSalaTeste, AlteracaoTrocaAFaseSoDaSalaLivre) {
    GravaSala(c(), 'I', "901", {"1", "LIVRE", FaseSala::Maternidade, 10});
    GravaSala(c(), 'I', "902", {"1", "EM USO", FaseSala::Maternidade, 10});
    // This birth row pointing to 902 is what puts the room in use; 901 has none, so only its phase
    // may change.
    c().ExecutaComando("INSERT INTO emrParto (cdParto, cdSala) VALUES (900001, 902)");
    for (const char* cd : {"901", "902"}) GravaSala(c(), 'A', cd, {"1", "NOVO NOME", FaseSala::Reproducao, 0});
    EXPECT_EQ(coluna("cdFase", 901), "1");
    EXPECT_EQ(coluna("cdFase", 902), "2");  // its events were recorded in maternity
    for (int cd : {901, 902}) {
        EXPECT_EQ(coluna("nmSala", cd), "NOVO NOME");
        EXPECT_EQ(nulos("nuBaias", cd), 1);
        EXPECT_EQ(coluna("nuSala", cd), cd == 901 ? "1" : "2");  // the number stays
    }
}

TEST_F(GravaSalaTeste, CodigoQueNaoEhNumeroNaoChegaAoComando) {
    GravaSala(c(), 'I', "901", {"1", "SALA", FaseSala::Creche, 0});
    // If this text became part of the condition it would match each room, and SALA would turn into
    // TODAS.
    EXPECT_THROW(GravaSala(c(), 'A', "901 OR 1=1", {"1", "TODAS", FaseSala::Creche, 0}), EvdErro);
    EXPECT_THROW(GravaSala(c(), 'I', "902", {"1 OR 1=1", "SALA", FaseSala::Creche, 0}), EvdErro);
    EXPECT_EQ(coluna("nmSala", 901), "SALA");
    EXPECT_EQ(ValorInteiro(c(), "SELECT COUNT(*) FROM emrSala WHERE cdSala >= 0"), 1);
}

}  // namespace
