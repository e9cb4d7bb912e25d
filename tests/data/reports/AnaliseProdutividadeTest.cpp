// The sow count of the productivity analysis over sows of their own breed written on the herd fixture.
#include "TesteRelatoriosBase.h"
#include "core/util/Excecoes.h"
#include "data/reports/mrSQLAnaliseProdutividade.h"

#include <gtest/gtest.h>

namespace {

class AnaliseProdutividade : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (902, 'DUROC TESTE', 'A')"));
        const QDate hoje = QDate::currentDate();
        matriz(QStringLiteral("AP-A"), QStringLiteral("G"), 4, 3, hoje.addDays(-40));
        matriz(QStringLiteral("AP-B"), QStringLiteral("G"), 2, 2, hoje.addDays(-10));
        matriz(QStringLiteral("AP-C"), QStringLiteral("L"), 3, 3, hoje.addDays(-5));
        matriz(QStringLiteral("AP-D"), QStringLiteral("V"), 3, 0, hoje.addDays(-50));  // never farrowed
    }
    // A sow of breed 902 whose last farrowing is of cicloParto (none when 0).
    void matriz(const QString& id, const QString& estado, int ciclos, int cicloParto, const QDate& ultimaOperacao) {
        const int m = r.InsereMatriz(id, QDate(2024, 1, 10));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = 902, flEstadoReprodutivo = '%1', nuCiclos = %2 WHERE cdMatriz = %3")
                      .arg(estado)
                      .arg(ciclos)
                      .arg(m));
        int parto = 0;
        if (cicloParto > 0) {
            const int c = r.InsereCobertura(m, cicloParto, QDate(2025, 1, 10));
            parto = r.InserePartos(m, c, cicloParto, QDate(2025, 5, 4), 12);
        }
        r.InsereResumoMatriz(m, 0, parto, ciclos);
        r.Executa(QStringLiteral("UPDATE econResumoMatriz SET DataUltimaOperacao = '%1' WHERE cdMatriz = %2")
                      .arg(ultimaOperacao.toString(Qt::ISODate))
                      .arg(m));
    }
    int conta(const QString& estado, const QString& de, const QString& ate, bool tresPartos = false) {
        return TmrSQLAnaliseProdutividade::RetornaAnaliseProdutividade(q, estado, QStringLiteral("902"), {}, de, ate, tresPartos);
    }
};

TEST_F(AnaliseProdutividade, ContaAsMatrizesQuePariram) {
    EXPECT_EQ(conta({}, {}, {}), 3);                                       // the sow that never farrowed is left out
    EXPECT_EQ(conta(QStringLiteral("G"), QStringLiteral("30"), QStringLiteral("60")), 1);  // days since the last operation
    EXPECT_EQ(conta({}, QStringLiteral("3"), QStringLiteral("4")), 2);    // without a state: cycles
    EXPECT_EQ(conta({}, {}, {}, true), 2);                                // last farrowing of cycle 3 or later
    EXPECT_EQ(conta(QStringLiteral("L"), {}, {}), 1);
    EXPECT_THROW(conta(QStringLiteral("G' OR 'A'='A"), {}, {}), EvdErro);
}

}  // namespace
