// Gilt retention on the herd fixture: five gilts entered in March 2025 (four in one week), one
// sow entered in her second cycle and a gilt of farm 2, none of which count; the cycles reached
// and the losses are counted by hand from the events each gilt gets.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TAM = TmrSQLAnalisesMatrizes;

class RetencaoLeitoas : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreencheDatasAno(r, 2025);  // weeks of seven days from 1 January: 05/03 and 06/03 are in week 10
        // L1 (05/03) never covered, active. L2 (05/03) covered, no farrowing, dead (abortion).
        // L3 (06/03) two farrowings (10 and 12 born alive), active. L4 (06/03) never covered,
        // culled (old age). L5 (20/03, another week) never covered, culled (old age).
        leitoa(QStringLiteral("L1"), QDate(2025, 3, 5));
        const int l2 = leitoa(QStringLiteral("L2"), QDate(2025, 3, 5), QStringLiteral("M"));
        r.InsereCobertura(l2, 1, QDate(2025, 4, 10));
        saida(l2, 1, 2, QDate(2025, 6, 1));
        const int l3 = leitoa(QStringLiteral("L3"), QDate(2025, 3, 6));
        r.InserePartos(l3, r.InsereCobertura(l3, 1, QDate(2025, 4, 1)), 1, QDate(2025, 7, 24), 10);
        r.InserePartos(l3, r.InsereCobertura(l3, 2, QDate(2025, 9, 1)), 2, QDate(2025, 12, 24), 12);
        saida(leitoa(QStringLiteral("L4"), QDate(2025, 3, 6), QStringLiteral("D")), 2, 3, QDate(2025, 5, 1));
        saida(leitoa(QStringLiteral("L5"), QDate(2025, 3, 20), QStringLiteral("D")), 2, 3, QDate(2025, 5, 1));
        // not gilts of this farm's entries
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 2 WHERE cdMatriz = %1")
                      .arg(r.InsereMatriz(QStringLiteral("S6"), QDate(2025, 3, 5))));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz = %1")
                      .arg(r.InsereMatriz(QStringLiteral("F7"), QDate(2025, 3, 5), 2)));
    }
    int leitoa(const QString& id, const QDate& entrada, const QString& situacao = QStringLiteral("A")) {
        const int k = r.InsereMatriz(id, entrada);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0, flSituacao = '%1' WHERE cdMatriz = %2").arg(situacao).arg(k));
        return k;
    }
    void saida(int matriz, int tipo, int causa, const QDate& data) {
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = %1 WHERE cdOcorrencia = %2").arg(causa).arg(r.InsereOcorrencia(matriz, tipo, data)));
    }
    void retencao(int agrupamento) {
        TAM::RetornaRetencaoLeitoas(q, {}, QDate(2025, 3, 1), QDate(2025, 3, 31), {}, agrupamento);
    }
    double c(int n) { return Coluna(QStringLiteral("C%1").arg(n)).toDouble(); }
    int codigoDe(const QDate& dia) {
        retencao(TAM::RetencaoPorDia);
        for (q.First(); !q.Eof(); q.Next())
            if (Coluna(QStringLiteral("DTENTRADA")).toString() == dia.toString(QStringLiteral("dd/MM/yy"))) return Coluna(QStringLiteral("codigo")).toInt();
        ADD_FAILURE() << "no row for " << dia.toString().toStdString();
        return -1;
    }
};

TEST_F(RetencaoLeitoas, PorDiaDeEntrada) {
    retencao(TAM::RetencaoPorDia);
    ASSERT_EQ(q.RecordCount(), 3);
    // 05/03: L1 never covered counts in TOTALDIA only, L2 covered without farrowing in CICLO0 only
    EXPECT_EQ(Coluna(QStringLiteral("DTENTRADA")).toString(), QStringLiteral("05/03/25"));
    EXPECT_EQ(Coluna(QStringLiteral("TOTALDIA")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("TotalAtivas")).toInt(), 1);
    EXPECT_DOUBLE_EQ(c(0), 50);
    EXPECT_DOUBLE_EQ(c(1), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaVivos")).toDouble(), 0);
    q.Next();
    // 06/03: L3 reached cycle 2, L4 none
    EXPECT_EQ(Coluna(QStringLiteral("TOTALDIA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(c(0), 50);
    EXPECT_DOUBLE_EQ(c(1), 50);
    EXPECT_DOUBLE_EQ(c(2), 50);
    EXPECT_DOUBLE_EQ(c(3), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaVivos")).toDouble(), 11);  // 22 born alive / 2 gilts
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaCiclo")).toDouble(), 2);
    q.Next();
    // 20/03: L5 only, no active gilt
    EXPECT_EQ(Coluna(QStringLiteral("TOTALDIA")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercAtivas")).toDouble(), 0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("MediaCiclo")).IsNull());
}

TEST_F(RetencaoLeitoas, PorSemanaDeEntrada) {
    retencao(TAM::RetencaoPorSemana);
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("TOTALDIA")).toInt(), 4);
    EXPECT_EQ(Coluna(QStringLiteral("TotalAtivas")).toInt(), 2);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercAtivas")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(c(0), 50);
    EXPECT_DOUBLE_EQ(c(1), 25);
    EXPECT_DOUBLE_EQ(c(2), 25);
    EXPECT_DOUBLE_EQ(c(3), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaVivos")).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("MediaCiclo")).toDouble(), 1);  // (L1 none + L3 2) / 2 active
    EXPECT_EQ(Coluna(QStringLiteral("dtentrada")).toString(), QStringLiteral("10/2025"));
    q.Next();
    EXPECT_EQ(Coluna(QStringLiteral("TOTALDIA")).toInt(), 1);
}

TEST_F(RetencaoLeitoas, ResumoSoContaAsQuePoderiamTerChegadoAoCiclo) {
    // by these goals a gilt reaches her first farrowing 100 days after entry and every further
    // cycle takes 10200 days: all five could have reached cycle 1, none cycle 2
    ContextoGranja.IdadeCoberturaLeitoa_R = 220;
    ContextoGranja.DefineMeta(QStringLiteral("IdadeSelecaoLeitoa_R"), 220);
    ContextoGranja.DiasGestacao_R = 100;
    ContextoGranja.DiasLactacao_R = 100;
    ContextoGranja.IDCio_R = 10000;
    retencao(TAM::RetencaoResumo);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(c(0), 40);  // L2 and L3 of five
    EXPECT_DOUBLE_EQ(c(1), 20);  // L3 of the five old enough
    for (int n : {2, 3, 10}) EXPECT_TRUE(q.FieldByName(QStringLiteral("C%1").arg(n)).IsNull()) << n;
}

TEST_F(RetencaoLeitoas, PerdasDoDiaEDaSemana) {
    const int codigo = codigoDe(QDate(2025, 3, 5));
    TAM::RetornaPerdasRetencaoLeitoas(q, {}, 0, false, codigo, false, {});
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("Matriz")).toString(), QStringLiteral("L2"));  // those that left first
    EXPECT_EQ(Coluna(QStringLiteral("Situacao")).toString(), QStringLiteral("Morta"));
    EXPECT_EQ(Coluna(QStringLiteral("nmCausa")).toString(), QStringLiteral("ABORTO"));
    q.Next();
    EXPECT_EQ(Coluna(QStringLiteral("Matriz")).toString(), QStringLiteral("L1"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nmCausa")).IsNull());

    TAM::RetornaPerdasRetencaoLeitoas(q, {}, 0, false, codigo, true, {});
    QStringList gilts;
    for (q.First(); !q.Eof(); q.Next()) gilts << Coluna(QStringLiteral("Matriz")).toString();
    EXPECT_EQ(gilts, (QStringList{QStringLiteral("L2"), QStringLiteral("L4"), QStringLiteral("L1"), QStringLiteral("L3")}));

    TAM::RetornaPerdasRetencaoLeitoas(q, {}, 4, true, codigo, true, {});
    std::map<QString, std::pair<int, double>> resumo;
    for (q.First(); !q.Eof(); q.Next())
        resumo[Coluna(QStringLiteral("Situacao")).toString() + QLatin1Char('|') + Coluna(QStringLiteral("nmCausa")).toString()] = {
            Coluna(QStringLiteral("Quant")).toInt(), Coluna(QStringLiteral("Perc")).toDouble()};
    EXPECT_EQ(resumo, (std::map<QString, std::pair<int, double>>{{QStringLiteral("Ativa|"), {2, 50.0}},
                                                                 {QStringLiteral("Descartada|IDADE AVANÇADA"), {1, 25.0}},
                                                                 {QStringLiteral("Morta|ABORTO"), {1, 25.0}}}));
}

}  // namespace
