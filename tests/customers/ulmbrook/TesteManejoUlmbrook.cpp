// The cooperative hub's refusal of hand changes to the feed consumptions its import wrote.
#include "customers/ulmbrook/UlmbrookManejo.h"
#include "data/herd/GuardaManejo.h"

#include <gtest/gtest.h>

namespace {

TEST(ManejoUlmbrook, ConsumoImportadoRecusadoSoNasListasDeRacao) {
    const QString altera = QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é "
                                          "possível altera-lo.");
    const QString exclui = QStringLiteral("Esse consumo de ração foi gerado automaticamente pela importação dos dados da Trialis. Não é "
                                          "possível excluí-lo.");
    struct TCaso {
        int item;
        char modo;
        const char* flImportaUlmbrook;  // nullptr: the list has no such column
        QString esperada;
    } const casos[] = {
        {9, 'A', "S", altera},   {22, 'E', "S", exclui},  {36, 'E', "s", exclui}, {46, 'A', "S", altera}, {56, 'E', "S", exclui},
        {66, 'E', "S", exclui},  {76, 'A', "S", altera},  {76, 'E', "N", {}},     {9, 'E', "", {}},       {9, 'E', nullptr, {}},
        // the sale lists and any other item keep the standard checks
        {40, 'E', "S", {}},      {10, 'A', "S", {}},      {23, 'E', "S", {}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.item << ' ' << c.modo);
        TLinhaManejo linha;
        linha.Define(QStringLiteral("cdLancamentoRacao"), 5);
        if (c.flImportaUlmbrook) linha.Define(QStringLiteral("FLIMPORTAULMBROOK"), QString::fromLatin1(c.flImportaUlmbrook));
        EXPECT_EQ(RecusaConsumoImportadoUlmbrook(c.item, QLatin1Char(c.modo), linha), c.esperada);
    }
}

}  // namespace
