// The covering categories evaluated by the database over one covering (code 5, 10/05/2023),
// the first covering of its cycle and the weaning before it, each given per case.
#include "TesteRelatoriosBase.h"
#include "data/reports/CategoriasCobertura.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

struct TCasoCategoria {
    const char* nome;
    int primeiraDoCiclo;  // CobRelCompleto.cdPrimeiraCobertura of the covering's cycle
    QDate desmameAnterior;  // invalid: no previous weaning
    const char* descricao;
    int ordem;
};

class CategoriaCobertura : public TTesteRelatorios, public ::testing::WithParamInterface<TCasoCategoria> {
protected:
    // Descricao and Ordem of the categories over the caller's expressions: the interval in days
    // as text, and as the order.
    std::pair<QString, int> avalia(const TCasoCategoria& c, bool idc) {
        const QString dias = QStringLiteral("(C.dtCobertura - DAnt.dtDesmameAnterior)");
        const QString texto = QStringLiteral("CAST(") + dias + QStringLiteral(" AS VARCHAR(10))");
        const QString desmame = c.desmameAnterior.isValid()
                                    ? QStringLiteral("CAST('%1' AS DATE)").arg(c.desmameAnterior.toString(Qt::ISODate))
                                    : QStringLiteral("CAST(NULL AS DATE)");
        Abre(QStringLiteral("SELECT ") + (idc ? RetornaDescricaoIDC(texto) : RetornaCategoriaCobertura(texto)) +
             QStringLiteral(" AS Descricao, ") + (idc ? RetornaOrdemIDC(dias) : RetornaOrdemCategoriaCobertura(dias)) +
             QStringLiteral(" AS Ordem FROM (SELECT 5 AS cdCobertura, CAST('2023-05-10' AS DATE) AS dtCobertura FROM RDB$DATABASE) C"
                            " CROSS JOIN (SELECT %1 AS cdPrimeiraCobertura FROM RDB$DATABASE) c1"
                            " CROSS JOIN (SELECT %2 AS dtDesmameAnterior FROM RDB$DATABASE) DAnt")
                 .arg(c.primeiraDoCiclo)
                 .arg(desmame));
        return {Coluna(QStringLiteral("Descricao")).toString().trimmed(), Coluna(QStringLiteral("Ordem")).toInt()};
    }
};

TEST_P(CategoriaCobertura, GruposFixosAntesDoIntervalo) {
    const auto& c = GetParam();
    for (bool idc : {false, true}) {
        const auto [descricao, ordem] = avalia(c, idc);
        EXPECT_EQ(descricao, QString::fromUtf8(c.descricao)) << (idc ? "IDC" : "categoria");
        EXPECT_EQ(ordem, c.ordem) << (idc ? "IDC" : "categoria");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coberturas, CategoriaCobertura,
    ::testing::Values(
        // the second covering of the cycle, made while lactating: a repeat covering first of all
        TCasoCategoria{"recobertura_lactante", 3, QDate(2023, 5, 12), "Recoberturas", -97},
        TCasoCategoria{"recobertura_sem_desmame", 3, {}, "Recoberturas", -97},
        TCasoCategoria{"leitoa_sem_desmame", 5, {}, "Primíparas", -98},
        TCasoCategoria{"coberta_antes_do_desmame", 5, QDate(2023, 5, 12), "Lactante Coberta", -96},
        TCasoCategoria{"desmamada_ha_6_dias", 5, QDate(2023, 5, 4), "6", 6},
        // covered on the very day of the weaning: an ordinary interval of 0 days
        TCasoCategoria{"coberta_no_dia_do_desmame", 5, QDate(2023, 5, 10), "0", 0}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
