// The survey's ten one-row queries on a real farm database: March 2025 of farm 1, with every
// event placed so that each figure can be recounted by hand from the rows written below, and
// a March without events, where a sum over nothing stays empty unless the figure is a count.
#include "customers/norvia/EnqueteNorvia.h"

#include "core/util/Datas.h"
#include "customers/GranjaClienteTeste.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QDate kInicio(2025, 3, 1), kFim(2025, 3, 31);

QString d(const QDate& data) { return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\''); }

class EnqueteNorvia : public TGranjaClienteTeste {
protected:
    static void SetUpTestSuite() {
        TRebanhoTeste& f = CriaGranja();
        const auto sql = [&](const QString& texto) { f.Executa(texto); };
        const auto matriz = [&](const char* id, const QDate& entrada, int ciclos, const QDate& nascimento = {}) {
            const int m = f.InsereMatriz(QString::fromLatin1(id), entrada);
            sql(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, CicloEntrada = 0%2 WHERE cdMatriz = %3")
                    .arg(ciclos)
                    .arg(nascimento.isValid() ? QStringLiteral(", dtNascimento = ") + d(nascimento) : QString())
                    .arg(m));
            return m;
        };
        const auto reprodutor = [&](const char* id, const QDate& entrada, const char* semen) {
            const int k = f.InsereReprodutor(QString::fromLatin1(id), entrada);
            sql(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = '%1', flRufiao = 'N', flUtilizadoEmMontaNatural = 'N' "
                               "WHERE cdReprodutor = %2")
                    .arg(QString::fromLatin1(semen))
                    .arg(k));
            return k;
        };

        // boars: R1 bought in March, R2 a semen entry, R3 sold in March, R4 dead in March
        f.R1 = reprodutor("R1", QDate(2025, 3, 5), "N");
        reprodutor("R2", QDate(2025, 3, 6), "S");
        const int r3 = reprodutor("R3", QDate(2024, 1, 10), "N");
        f.InsereVenda(0, QDate(2025, 3, 18), {}, r3);
        const int r4 = reprodutor("R4", QDate(2024, 1, 11), "N");
        f.InsereOcorrencia(0, 1, QDate(2025, 3, 19), {}, r4);

        // A1 (now cycle 2): mated on 10/11 (both windows), farrowed 04/03 (12 + 1 + 2 + 1),
        // weaned 2 on 15/03 and 9 on 25/03, then nursed a litter: weaned 7 on 30/03
        const int a1 = matriz("A1", QDate(2024, 6, 1), 2);
        const int cobA1 = f.InsereCobertura(a1, 1, QDate(2024, 11, 10));
        const int partoA1 = f.InserePartos(a1, cobA1, 1, QDate(2025, 3, 4), 12);
        sql(QStringLiteral("UPDATE emrParto SET nuNatimorto = 1, nuMumificado = 2, nuMortoAoNascer = 1, dtMediaNascimento = '2025-03-04' "
                           "WHERE cdParto = %1").arg(partoA1));
        f.InsereDesmame(a1, cobA1, 1, QDate(2025, 3, 15), 2, true);
        f.InsereDesmame(a1, cobA1, 1, QDate(2025, 3, 25), 9);
        const int amaA1 = f.InsereCobertura(a1, 1, QDate(2025, 3, 25), true);
        f.InserePartos(a1, amaA1, 1, QDate(2025, 3, 25), 0);
        f.InsereDesmame(a1, amaA1, 1, QDate(2025, 3, 30), 7);

        // A2 (now cycle 1): mated for cycle 2 on 02/11, the covering window's first day, aborted
        // in January, culled in March for return to heat (cause 1)
        const int a2 = matriz("A2", QDate(2024, 2, 1), 1);
        f.InsereCobertura(a2, 2, QDate(2024, 11, 2));
        f.InsereOcorrencia(a2, 4, QDate(2025, 1, 10));
        const int descA2 = f.InsereOcorrencia(a2, 2, QDate(2025, 3, 10));
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 1 WHERE cdOcorrencia = %1").arg(descA2));

        // G3: gilt bought on 02/03, first mating 12/03 (180.5 kg, 210 days old), return to heat 30/03
        const int g3 = matriz("G3", QDate(2025, 3, 2), 0);
        f.InsereCobertura(g3, 1, QDate(2025, 3, 12));
        sql(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2025-03-12' WHERE cdMatriz = %1").arg(g3));
        f.InsereOcorrencia(g3, 3, QDate(2025, 3, 30));
        // G4: gilt of December, first mating 20/03 without weight, 200 days old
        const int g4 = matriz("G4", QDate(2024, 12, 1), 0, QDate(2024, 9, 1));
        const int cobG4 = f.InsereCobertura(g4, 1, QDate(2025, 3, 20));
        sql(QStringLiteral("UPDATE emrCobertura SET PesoMatriz = NULL WHERE cdCobertura = %1").arg(cobG4));
        sql(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2025-03-20' WHERE cdMatriz = %1").arg(g4));

        // D5 (now cycle 2): mated for cycle 2 on 04/12 (only the 115-day window), dead 08/03
        const int d5 = matriz("D5", QDate(2023, 6, 1), 2);
        f.InsereCobertura(d5, 2, QDate(2024, 12, 4));
        f.InsereOcorrencia(d5, 1, QDate(2025, 3, 8));
        // D6: a gilt dead in March; D7: a gilt culled in March (cause 3)
        const int d6 = matriz("D6", QDate(2024, 10, 1), 0);
        f.InsereOcorrencia(d6, 1, QDate(2025, 3, 9));
        const int d7 = matriz("D7", QDate(2024, 10, 2), 0);
        const int descD7 = f.InsereOcorrencia(d7, 2, QDate(2025, 3, 11));
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 3 WHERE cdOcorrencia = %1").arg(descD7));

        // T8: a total weaning of 5 whose mating has no farrowing
        const int t8 = matriz("T8", QDate(2024, 1, 5), 1);
        const int cobT8 = f.InsereCobertura(t8, 1, QDate(2024, 10, 1));
        f.InsereDesmame(t8, cobT8, 1, QDate(2025, 3, 10), 5);
        // N9: farrowed 8 in January, weaned none on 12/03 (43 days), mated again 17/03
        const int n9 = matriz("N9", QDate(2024, 1, 6), 1);
        const int cobN9 = f.InsereCobertura(n9, 1, QDate(2024, 10, 5));
        const int partoN9 = f.InserePartos(n9, cobN9, 1, QDate(2025, 1, 28), 8);
        sql(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '2025-01-28' WHERE cdParto = %1").arg(partoN9));
        f.InsereDesmame(n9, cobN9, 1, QDate(2025, 3, 12), 0);
        f.InsereCobertura(n9, 2, QDate(2025, 3, 17));
        // P10 (now cycle 2): mated 21/11, farrowed 10 on 15/03
        const int p10 = matriz("P10", QDate(2023, 6, 2), 2);
        const int cobP10 = f.InsereCobertura(p10, 2, QDate(2024, 11, 21));
        f.InserePartos(p10, cobP10, 2, QDate(2025, 3, 15), 10);

        // piglets: 22 born and 9 weaned in the farrowing unit; nursery and growing lots
        const auto mov = [&](int fase, const char* tipo, const QDate& data, int qt, const char* venda = "", const QDate& nasc = {},
                             double peso = 0) {
            TMovimentoTeste m;
            m.fase = fase;
            m.tipo = QString::fromLatin1(tipo);
            m.data = data;
            m.quantidade = qt;
            m.tipoVenda = QString::fromLatin1(venda);
            m.nascimento = nasc;
            m.peso = peso;
            f.InsereMovimento(m);
        };
        mov(2, "N", QDate(2025, 3, 4), 22);
        mov(2, "D", QDate(2025, 3, 25), -9);
        mov(4, "E", QDate(2025, 1, 10), 100);
        mov(3, "E", QDate(2025, 2, 1), 20);
        mov(4, "V", QDate(2025, 3, 20), -30, "N", QDate(2025, 1, 19), 1600);  // 60 days
        mov(3, "V", QDate(2025, 3, 21), -10, "N", QDate(2025, 2, 4), 150.5);  // 45 days
        mov(4, "V", QDate(2025, 3, 22), -5, "L");
        mov(7, "V", QDate(2025, 3, 23), -3);
        mov(4, "V", QDate(2025, 2, 28), -4, "N");  // February
        mov(3, "O", QDate(2025, 3, 11), -2);

        // feed used per phase; an entry and February's use do not count
        int lanc = 9000;
        const auto racao = [&](int fase, const char* tipo, const QDate& data, double qt) {
            sql(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdFase, dtLancamento, flTipoLancamento, qtRacao) "
                               "VALUES (%1, 1, %2, %3, '%4', %5)")
                    .arg(++lanc)
                    .arg(fase)
                    .arg(d(data), QString::fromLatin1(tipo), QString::number(qt, 'f', 3)));
        };
        racao(1, "U", QDate(2025, 3, 3), -500);
        racao(1, "U", QDate(2025, 3, 31), -250.5);
        racao(1, "E", QDate(2025, 3, 3), 1000);
        racao(1, "U", QDate(2025, 2, 27), -99);
        racao(4, "U", QDate(2025, 3, 10), -300);
        racao(5, "U", QDate(2025, 3, 10), -100);
        racao(6, "U", QDate(2025, 3, 10), -40);
        // as the covering form writes it: none of these sows came in pregnant
        sql(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'N'"));
    }
    struct Valor {
        TvdQuery* consulta;
        const char* campo;
        QVariant esperado;  // invalid: NULL
    };
    static void confere(const std::vector<Valor>& valores) {
        for (const Valor& v : valores) {
            SCOPED_TRACE(v.campo);
            ASSERT_TRUE(v.consulta->Active());
            ASSERT_EQ(v.consulta->RecordCount(), 1);
            const TvdField c = v.consulta->FieldByName(QString::fromLatin1(v.campo));
            if (!v.esperado.isValid()) {
                EXPECT_TRUE(c.IsNull()) << c.AsString().toStdString();
            } else if (v.esperado.typeId() == QMetaType::QString) {
                EXPECT_EQ(c.AsString().trimmed(), v.esperado.toString());
            } else {
                ASSERT_FALSE(c.IsNull());
                EXPECT_DOUBLE_EQ(c.AsFloat(), v.esperado.toDouble());
            }
        }
    }

};

TEST_F(EnqueteNorvia, MarcoContadoALinhaPorLinha) {
    TEnqueteNorvia e(r->Conexao());
    ASSERT_TRUE(e.Calcula(QStringLiteral("1"), kInicio, kFim));
    confere({
        // the herd on 31/03: A1 empty after nursing, T8 empty after her weaning, N9 and G4
        // pregnant, P10 lactating, G3 a gilt back in heat; A2 and D7 culled and still on the
        // farm; R1 the only active boar
        {&e.qyGeral, "Porcas", 5},
        {&e.qyGeral, "Leitoas", 1},
        {&e.qyGeral, "Gestantes", 2},
        {&e.qyGeral, "Lactantes", 1},
        {&e.qyGeral, "Cachacos", 1},
        {&e.qyGeral, "LeitoesMat", 13},
        {&e.qyGeral, "LeitoesCre", 69},
        {&e.qyGeral, "DescartesFemeasnaGranja", 1},
        {&e.qyGeral, "DescartesMarrasnaGranja", 1},
        {&e.qyGeral, "Vazias", 2 + 2},
        {&e.qyGeral, "TotalReprodutores", 1 + 1 + 5 + 2},
        {&e.qyGeral, "TotalAnimais", 9 + 13 + 69},
        {&e.qyGeral, "VendidosIntegracao", 40},
        {&e.qyGeral, "VendidosTerceiros", 5},
        {&e.qyGeral, "VendidosFrigorifico", 3},
        {&e.qyGeral, "TotalAnimaisVendidos", 48},
        {&e.qyGeral, "IdadeAnimaisVendidos", 30 * 60 + 10 * 45},
        {&e.qyGeral, "PesoAnimaisVendidos", QStringLiteral("1.750,50")},
        {&e.qyGeral, "MortesMatrizes", 1},
        {&e.qyGeral, "MortesLeitoas", 1},
        {&e.qyGeral, "MortesMachos", 1},
        {&e.qyGeral, "MortesLeitoasEMachos", 2},
        {&e.qyGeral, "MortesCreche", 2},
        {&e.qyGeral, "DescartesMarras", 1},
        {&e.qyGeral, "DescartesMatriz", 1},
        {&e.qyGeral, "DescartesFemeasRepCio", 1},
        {&e.qyGeral, "DescartesFemeasOutrasCausas", 1},
        {&e.qyGeral, "TotalDescartesFemeas", 2},
        {&e.qyGeral, "DescartesRepCioEMarras", 2},
        {&e.qyGeral, "DescartesMachos", 1},
        {&e.qyGeral, "TotalDescartes", 2},
        {&e.qyGeral, "ReposicaoFemeas", 1},
        {&e.qyGeral, "ReposicaoMachos", 1},
        {&e.qyGeral, "TotalReposicao", 2},
        // A1 and P10; the nurse farrowing left out
        {&e.qyParicoes, "Partos", 2},
        {&e.qyParicoes, "TotalVivos", 22},
        {&e.qyParicoes, "TotalMumificados", 2},
        {&e.qyParicoes, "TotalMortosAoNascer", 2},
        {&e.qyParicoes, "TotalNascidos", 26},
        // A1 9 + her partial 2 + her nurse litter 7, N9 none; T8 has no farrowing
        {&e.qyDesmames, "Desmamados", 18},
        {&e.qyDesmames, "VivosDosDesmamados", 12 + 0 + 8},
        {&e.qyDesmames, "DiasAmamentacao", 21 + 43},
        {&e.qyDesmames, "DESMAMES", 2},
        {&e.qyDesmames, "NULOS", 1},
        {&e.qyDesmames, "MAEDELEITE", 1},
        {&e.qyDesmames, "TotalDesmames", 4},
        {&e.qyDesmames, "LotesDesmamados", 3},
        // 02/11 to 02/12: A2, A1 (farrowed) and P10 (farrowed); D5's 04/12 is outside
        {&e.qyCoberturas, "CoberturasAntesPeriodo", 3},
        {&e.qyCoberturas, "Partos", 2},
        {&e.qyCoberturas, "CoberturasPeriodo", 3},
        {&e.qyCoberturas, "RepCio", 1},
        // N9 mated 5 days after her weaning; G3 and G4 mated as gilts
        {&e.qyIDC, "SOMAIDC", 5},
        {&e.qyIDC, "NUPRIMIPARASCOBERTAS", 2},
        // no loss of the period is tied to a covering: the block has no row
        {&e.qyIDC, "NUABORTOS", QVariant()},
        // 06/11 to 06/12: A1 for cycle 1; P10 and D5 for cycle 2, A2's 02/11 is outside
        {&e.qyParidas, "PREVISTO1", 1},
        {&e.qyParidas, "REALIZADO1", 1},
        {&e.qyParidas, "PREVISTO2", 2},
        {&e.qyParidas, "REALIZADO2", 1},
        {&e.qyPartos, "QTDEPARTOS1", 1},
        {&e.qyPartos, "TOTALNASCIDOS1", 16},
        {&e.qyPartos, "QTDEPARTOS2", 1},
        {&e.qyPartos, "TOTALNASCIDOS2", 10},
        {&e.qyRacao, "RACAOREP", 750.5},
        {&e.qyRacao, "RACAOCRE", 300},
        {&e.qyRacao, "RACAOTER", 140},
        {&e.qyPeso, "QUANTPESO", 180.5},
        {&e.qyPeso, "QUANTIDADEIDADE", 210 + 200},
        // by the cycle each sow has now: A2 (cycle 1) culled, D5 (cycle 2) dead; the gilts not
        {&e.qyOcorrencia, "DESCARTE1", 1},
        {&e.qyOcorrencia, "MORTE1", 0},
        {&e.qyOcorrencia, "DESCARTE2", 0},
        {&e.qyOcorrencia, "MORTE2", 1},
    });
}

TEST_F(EnqueteNorvia, MesSemEventosDeixaVazioOQueNaoEhContagem) {
    TEnqueteNorvia e(r->Conexao());
    const QDate inicio(2023, 3, 1), fim(2023, 3, 31);
    ASSERT_TRUE(e.Calcula(QStringLiteral("1"), inicio, fim));
    const QVariant nulo;
    confere({
        {&e.qyGeral, "VendidosIntegracao", 0},
        {&e.qyGeral, "IdadeAnimaisVendidos", 0},
        {&e.qyGeral, "PesoAnimaisVendidos", QStringLiteral("0")},
        {&e.qyGeral, "MortesCreche", nulo},
        {&e.qyGeral, "TotalDescartes", 0},
        {&e.qyParicoes, "Partos", 0},
        {&e.qyParicoes, "TotalNascidos", 0},
        {&e.qyParicoes, "TotalVivos", 0},
        {&e.qyParicoes, "TotalMortosAoNascer", 0},
        {&e.qyParicoes, "TotalMumificados", 0},
        {&e.qyDesmames, "Desmamados", nulo},
        {&e.qyDesmames, "VivosDosDesmamados", 0},
        {&e.qyDesmames, "DiasAmamentacao", nulo},
        {&e.qyDesmames, "TotalDesmames", 0},
        {&e.qyCoberturas, "CoberturasAntesPeriodo", 0},
        {&e.qyCoberturas, "Partos", nulo},
        {&e.qyPartos, "QTDEPARTOS1", nulo},
        {&e.qyPartos, "TOTALNASCIDOS2", nulo},
        {&e.qyRacao, "RACAOREP", 0},
        {&e.qyPeso, "QUANTPESO", nulo},
        {&e.qyPeso, "QUANTIDADEIDADE", nulo},
        {&e.qyOcorrencia, "DESCARTE1", 0},
        {&e.qyParidas, "PREVISTO1", 0},
    });
}

TEST_F(EnqueteNorvia, CancelarNoProgressoParaAntesDaProximaConsulta) {
    TEnqueteNorvia e(r->Conexao());
    std::vector<int> posicoes;
    const bool completo = e.Calcula(QStringLiteral("1"), kInicio, kFim, [&](int p) {
        posicoes.push_back(p);
        return p < 5;  // stop after the third query (position 5)
    });
    EXPECT_FALSE(completo);
    EXPECT_EQ(posicoes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(e.qyDesmames.Active());
    EXPECT_FALSE(e.qyCoberturas.Active());

    posicoes.clear();
    EXPECT_TRUE(e.Calcula(QStringLiteral("1"), kInicio, kFim, [&](int p) {
        posicoes.push_back(p);
        return true;
    }));
    EXPECT_EQ(posicoes.size(), 12u);
    EXPECT_EQ(posicoes.back(), 12);
}

TEST(EnqueteNorviaRotulos, CabecalhoDosLayouts) {
    EXPECT_EQ(RotuloIntegradoEnquete(QStringLiteral("JOSÉ DA SILVA")), QStringLiteral("NOME DO INT:  JOSÉ DA SILVA"));
    EXPECT_EQ(RotuloPeriodoGEnquete(QDate(2025, 1, 1), QDate(2025, 3, 31)), QStringLiteral("01JAN / 31MAR"));
    EXPECT_EQ(RotuloPeriodoGEnquete(QDate(2024, 9, 5), QDate(2024, 12, 20)), QStringLiteral("05SET / 20DEZ"));
    // running days 20514 and 20544; 119 days earlier 20395 and 20425
    EXPECT_EQ(RotuloPeriodoCEnquete(kInicio, kFim), QStringLiteral("514 - 544"));
    EXPECT_EQ(RotuloPeriodoCobCEnquete(kInicio, kFim), QStringLiteral("395 - 425"));
    const std::vector<std::pair<int, const char*>> meses = {{1, "JAN"}, {2, "FEV"}, {3, "MAR"}, {4, "ABR"}, {5, "MAI"},
                                                             {6, "JUN"}, {7, "JUL"}, {8, "AGO"}, {9, "SET"}, {10, "OUT"},
                                                             {11, "NOV"}, {12, "DEZ"}, {0, ""},   {13, ""}};
    for (const auto& [mes, texto] : meses) EXPECT_EQ(RetornaMesAbreviado(mes), QString::fromLatin1(texto)) << mes;
}

}  // namespace
