// The rate of returns to heat (type 3) against the coverings, over 2023 (the shared fixture's
// own coverings live in 2024 and 2025).
//   May: coverings of X (02/05) and Y (03/05); X returns to heat on 20/05 and 22/05, Y on 25/05.
//   June: no covering; Y's covering gets an abortion (type 4) on 10/06, another type.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosCoberturas.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace ConvencoesGraficos;

// The fixture puts two coverings and four occurrences into the base class's test database, all
// dated by day so that the month of each event decides where it is counted. Tests read the report
// through serie(), and DistribuicoesCoberturas builds on the same rows.
class GraficosCoberturas : public TTesteRelatorios {
protected:
    // The sows come first, then their coverings, then the occurrences, since each step needs the
    // key returned by the one before. Both returns of X hang on the single covering cx, which is
    // what pushes May to three returns against two coverings.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreencheDatasAno(r, 2023);
        const int x = r.InsereMatriz(QStringLiteral("X"), QDate(2022, 10, 1));
        const int y = r.InsereMatriz(QStringLiteral("Y"), QDate(2022, 10, 1));
        const int cx = r.InsereCobertura(x, 1, QDate(2023, 5, 2));
        const int cy = r.InsereCobertura(y, 1, QDate(2023, 5, 3));
        ocorrencia(x, cx, 3, QDate(2023, 5, 20));
        ocorrencia(x, cx, 3, QDate(2023, 5, 22));
        ocorrencia(y, cy, 3, QDate(2023, 5, 25));
        ocorrencia(y, cy, 4, QDate(2023, 6, 10));
    }
    // InsereOcorrencia takes no covering, so the link is written afterwards, using the occurrence
    // key it returned. The caller has to pass a covering of the same sow, as nothing here checks
    // it.
    void ocorrencia(int matriz, int cobertura, int tipo, const QDate& dia) {
        const int o = r.InsereOcorrencia(matriz, tipo, dia);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1 WHERE cdOcorrencia = %2").arg(cobertura).arg(o));
    }
    // aux holds the rate as computed and perc the rate capped at 100: for May and type 3 they are
    // 150 and 100.
    struct TLinha {
        int coberturas, ocorrencias;
        double aux, perc;
    };
    // Runs the rate graph by month for May and June 2023 and keys the rows by month number. The
    // range stays within one year, so a month number stands for a single period; a second row for
    // the same month would overwrite the first.
    std::map<int, TLinha> serie(const QString& tipo) {
        TmrSQLGraficosCoberturas::RetornaGraficoTaxaOcorrencia(q, tipo, QDate(2023, 5, 1), QDate(2023, 6, 30), tpMes, {});
        std::map<int, TLinha> s;
        for (q.First(); !q.Eof(); q.Next())
            s[q.FieldByName(QStringLiteral("Periodo")).AsInteger()] = {
                static_cast<int>(q.FieldByName(QStringLiteral("QtdeCoberturas")).AsInteger()),
                static_cast<int>(q.FieldByName(QStringLiteral("QtdeOcorrencias")).AsInteger()),
                q.FieldByName(QStringLiteral("PercOcoAux")).AsFloat(), q.FieldByName(QStringLiteral("PercOco")).AsFloat()};
        return s;
    }
};

// May has 3 returns for 2 coverings: 3 / 2 gives 150 in the auxiliary column, while the published
// rate stops at 100.
TEST_F(GraficosCoberturas, MoreReturnsThanCoveringsCapTheRateAt100) {
    auto s = serie(QStringLiteral("3"));
    // Indexing the map with a missing month would insert a row of zeros, and the zero expectations
    // for June would then pass with no row at all. Checking the size first proves that June came
    // back from the report.
    ASSERT_EQ(s.size(), 2u);
    // X's covering has two returns and still counts once
    EXPECT_EQ(s[5].coberturas, 2);
    EXPECT_EQ(s[5].ocorrencias, 3);
    EXPECT_DOUBLE_EQ(s[5].aux, 150);
    EXPECT_DOUBLE_EQ(s[5].perc, 100);
    // June has neither a covering nor a return, and the rate is 0 instead of a division by zero.
    EXPECT_EQ(s[6].coberturas, 0);
    EXPECT_DOUBLE_EQ(s[6].perc, 0);
}

// The abortion of 10/06 belongs to Y's covering of 03/05, yet it is counted in June, the month of
// the occurrence. May therefore keeps its 2 coverings with 0 occurrences, and June has 1
// occurrence with nothing to divide by.
TEST_F(GraficosCoberturas, AnOccurrenceInAMonthWithoutCoveringsGivesNoRate) {
    auto s = serie(QStringLiteral("4"));
    EXPECT_EQ(s[5].coberturas, 2);
    EXPECT_EQ(s[5].ocorrencias, 0);
    EXPECT_EQ(s[6].ocorrencias, 1);
    EXPECT_DOUBLE_EQ(s[6].aux, 0);
    EXPECT_DOUBLE_EQ(s[6].perc, 0);
    // The type travels as text into the report, and this one, which is not a plain type number,
    // has to raise EvdErro.
    EXPECT_THROW(serie(QStringLiteral("3)) OR (1=1")), EvdErro);
}

// The coverings of May 2023 on top of the rates' fixture, with the work tables of the indices
// filled for the range as the graph centre fills them:
//   X (gilt, cycle 1) 02/05, re-covered on 23/05 after her returns; Y (gilt) 03/05;
//   W weaned on 01/05 and covered on 06/05 (5 days, two matings), returns on 01/06 (26 days of
//   gestation);
//   Z covered on 08/05 while still nursing (weaned on 12/05).
// X and Y were born 200 days before 01/10/2022: 413 and 414 days old at their first covering.
// Days of gestation at the returns: X 18 and 20, Y 22, W 26.
class DistribuicoesCoberturas : public GraficosCoberturas {
protected:
    // The base SetUp has to run first because X and Y come from it. prepara() comes last, so that
    // the work tables take in every row inserted here; a test that adds rows later must call it
    // again.
    void SetUp() override {
        GraficosCoberturas::SetUp();
        // Only X and Y get a first covering date. W and Z stay without one, and the age categories
        // rely on that: they show up under an empty description with order 0.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = (SELECT MIN(C.dtCobertura) FROM emrCobertura C "
                                 "WHERE C.cdMatriz = emrMatriz.cdMatriz) WHERE Id1 IN ('X', 'Y')"));
        // The base SetUp keeps X's key in a local variable, so it is looked up again by her Id1.
        Abre(QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = 'X'"));
        x = Coluna(QStringLiteral("cdMatriz")).toInt();
        // The re-covering stays in cycle 1, like the covering of 02/05. Cycle 1 thus has three
        // coverings (X twice, Y once) and cycle 2 has two (W and Z).
        r.InsereCobertura(x, 1, QDate(2023, 5, 23));
        const auto [w, cw] = porca(QStringLiteral("W"), QDate(2023, 5, 1), QDate(2023, 5, 6));
        ocorrencia(w, cw, 3, QDate(2023, 6, 1));
        // These are the only matings registered in the fixture; the other four May coverings count
        // as having none.
        r.InsereMonta(cw, 1, QDate(2023, 5, 6));
        r.InsereMonta(cw, 2, QDate(2023, 5, 7));
        // Weaning on 12/05 comes four days after the covering on 08/05, so Z falls in the nursing
        // group and not under a number of days. Her keys are not needed.
        porca(QStringLiteral("Z"), QDate(2023, 5, 12), QDate(2023, 5, 8));
        prepara();
    }
    // The range starts in December 2022, ahead of the May graphs, so that a covering from the end
    // of that year can also be counted once the tables are filled again.
    void prepara() {
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(aux, mrSQLFirebird.getFormatedDate(QDate(2022, 12, 1)),
                                                       mrSQLFirebird.getFormatedDate(QDate(2023, 6, 30)), false);
    }
    // A sow of one litter, weaned and covered again on the dates given: the sow and that covering.
    std::pair<int, int> porca(const QString& id, const QDate& desmame, const QDate& cobertura) {
        // The farrowing of 23/11/2022 falls 114 days after the covering of 01/08/2022. That first
        // covering carries the litter and the weaning in cycle 1; the covering returned is the one
        // of cycle 2. The order of the two dates is not checked, which is what lets Z be covered
        // before her weaning.
        const int m = r.InsereMatriz(id, QDate(2022, 6, 1));
        const int c1 = r.InsereCobertura(m, 1, QDate(2022, 8, 1));
        r.InserePartos(m, c1, 1, QDate(2022, 11, 23), 12);
        r.InsereDesmame(m, c1, 1, desmame, 11);
        return {m, r.InsereCobertura(m, 2, cobertura)};
    }
    using TLinhas = std::vector<std::tuple<QString, int, int>>;  // description, order, count
    // Every row: Descricao, the order column and a count column.
    TLinhas linhas(const QString& ordem, const QString& quantidade) {
        // Reading starts at the current row and runs to the end without going back. A test that
        // also wants single columns has to run the report again first, which is why many calls
        // appear twice. The order of the rows is part of what gets compared.
        TLinhas l;
        for (; !q.Eof(); q.Next())
            l.emplace_back(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), q.FieldByName(ordem).AsInteger(),
                           q.FieldByName(quantidade).AsInteger());
        return l;
    }
    void classes(const QString& tipo, const std::vector<std::tuple<int, int, int, const char*>>& faixas) {
        // Existing classes of this type are removed first, so that the report sees just the ones
        // given. Both limits belong to the class, and cdIntervalo comes back as the order column.
        // The name goes between quotes as it is, so it must not contain an apostrophe.
        r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = '%1'").arg(tipo));
        for (const auto& [cd, de, ate, nome] : faixas)
            r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) "
                                     "VALUES ('%1', %2, %3, %4, '%5')")
                          .arg(tipo)
                          .arg(cd)
                          .arg(de)
                          .arg(ate)
                          .arg(QString::fromUtf8(nome)));
    }
    // The range is fixed to May, which holds all five coverings of the fixture. With the defaults
    // nothing is narrowed: each flag or filter that a test passes takes coverings away or groups
    // them differently.
    void coberturas(int categoria, bool porClasses = false, bool primeiras = false, bool desmamadas = false, const TFiltros& filtros = {}) {
        TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoCoberturas(q, aux, QDate(2023, 5, 1), QDate(2023, 5, 31), filtros, 0, tpMes,
                                                                       categoria, porClasses, primeiras, desmamadas);
    }
    // The range runs to the end of June because W returns on 01/06. A periodo of 0 keeps the whole
    // range, and 6 keeps June. Category numbers are not shared with coberturas(): 1 is the days of
    // gestation here and the age at first covering there, while 6 is the age here and the sow's
    // weight there.
    void ocorrencias(int categoria, const TFiltros& filtros = {}, bool porClasses = false, const QDate& de = QDate(2023, 5, 1),
                     int periodo = 0) {
        TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoOcorrencias(q, aux, de, QDate(2023, 6, 30), filtros, periodo, tpMes, categoria,
                                                                        porClasses, QStringLiteral("3"), QStringLiteral("DGR"), 7);
    }
    // The filter of a bar of the days-of-gestation graph, as the graph centre writes it.
    static TFiltro filtroDias(int dias) {
        // Key 1 marks the days of gestation, and the reports treat it specially: the occurrence
        // graphs apply it to the occurrences alone, and the coverings per period ignore it. A
        // value of 20 picks X's return of 22/05, counted from 02/05.
        return {1, QStringLiteral("Dias de Gest."),
                mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("dtOcorrencia"), QStringLiteral("C.dtCobertura")) +
                    QStringLiteral(" = ") + QString::number(dias),
                -1};
    }
    int x = 0;
    TvdQuery aux{&r.Conexao()};
};

// The five coverings of May are X twice and Y, W and Z once. Two are first coverings of gilts, so
// the share is 2 / 5 = 40.
TEST_F(DistribuicoesCoberturas, CoveringsPerPeriodCountTheFirstCoveringsOfGilts) {
    TmrSQLGraficosCoberturas::RetornaGraficoCoberturasPeriodo(q, tpMes, QDate(2023, 5, 1), QDate(2023, 6, 30), {});
    ASSERT_FALSE(q.Eof()) << q.SQL().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Coluna(QStringLiteral("Periodo")).toInt(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("QtdeCoberturas")).toInt(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("nuPrimiparasCobertas")).toInt(), 2);  // X's re-covering is not a first covering
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercPrimiparasCobertas")).toDouble(), 40);
    EXPECT_EQ(Coluna(QStringLiteral("SomaIdadePrimeiraCobertura")).toInt(), 413 + 414);
    // The mean is 827 / 2 = 413.5; the tolerance of half a day also accepts a result rounded to
    // 413 or 414.
    EXPECT_NEAR(Coluna(QStringLiteral("IdadePrimeiraCobertura")).toDouble(), 413.5, 0.5);
    // Unlike the rate graph, which returns a row of zeros for June, this one leaves out a month
    // without coverings.
    q.Next();
    EXPECT_TRUE(q.Eof());  // no covering in June

    // the cycle filter of a grouped graph applies; the days of gestation (key 1) and the year do not
    TmrSQLGraficosCoberturas::RetornaGraficoCoberturasPeriodo(
        q, tpMes, QDate(2023, 5, 1), QDate(2023, 6, 30),
        {{2, {}, QStringLiteral("(C.ciclo) = 2"), -1}, {1, {}, QStringLiteral("1 = 0"), -1}, FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022)});
    // Had the condition 1 = 0 or the year 2022 been applied, no row would be left. Only the cycle
    // filter works, leaving W and Z, neither of them a gilt.
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(Coluna(QStringLiteral("QtdeCoberturas")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("nuPrimiparasCobertas")).toInt(), 0);
}

// Special groups carry negative orders and so come before the real intervals, whose order is the
// number of days: 5 for W, from 01/05 to 06/05.
TEST_F(DistribuicoesCoberturas, IntervalFromWeaningPutsRepeatsGiltsAndNursingSowsApart) {
    coberturas(8);
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantCobertura")),
              (TLinhas{{QStringLiteral("Primíparas"), -98, 2}, {QStringLiteral("Recoberturas"), -97, 1},
                       {QStringLiteral("Lactante Coberta"), -96, 1}, {QStringLiteral("5"), 5, 1}}));
    coberturas(8);
    // The first row is the gilts: 2 of 5 coverings, or 40 percent.
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 5);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDistribCobertura")).toDouble(), 40);
    EXPECT_EQ(Coluna(QStringLiteral("nmLegenda")).toString().trimmed(), QStringLiteral("legenda"));

    // by classes the interval takes its class; the three groups stay apart
    classes(QStringLiteral("IDC"), {{1, 0, 7, "Até 7 dias"}, {2, 8, 999, "8 dias ou mais"}});
    coberturas(8, true);
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantCobertura")),
              (TLinhas{{QStringLiteral("Primíparas"), -98, 2}, {QStringLiteral("Recoberturas"), -97, 1},
                       {QStringLiteral("Lactante Coberta"), -96, 1}, {QStringLiteral("Até 7 dias"), 1, 1}}));
    // weaned sows only: the first covering of the cycle after a weaning
    coberturas(8, true, false, true);
    // Both gilts and X's re-covering drop out, leaving Z and W. The total shrinks with them, so
    // each row is now 1 / 2 = 50 percent.
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantCobertura")),
              (TLinhas{{QStringLiteral("Lactante Coberta"), -96, 1}, {QStringLiteral("Até 7 dias"), 1, 1}}));
    coberturas(8, true, false, true);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDistribCobertura")).toDouble(), 50);
}

// ordem names the column read as the middle value of each expected row. Where it is
// QuantCobertura, the count is simply read twice, as in 5, 5.
struct TCasoDistribuicao {
    const char* nome;
    int categoria;
    bool primeiras;
    const char* ordem;
    std::vector<std::tuple<const char*, int, int>> esperado;
};

// The base is already a gtest fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CategoriasDistribuicao : public DistribuicoesCoberturas, public ::testing::WithParamInterface<TCasoDistribuicao> {};

// Whole lists are compared, so a missing, extra or misplaced group fails the case as much as a
// wrong count.
TEST_P(CategoriasDistribuicao, CountTheCoveringsOfMay) {
    const auto& c = GetParam();
    coberturas(c.categoria, false, c.primeiras);
    TLinhas esperado;
    for (const auto& [d, o, n] : c.esperado) esperado.emplace_back(QString::fromUtf8(d), o, n);
    EXPECT_EQ(linhas(QString::fromLatin1(c.ordem), QStringLiteral("QuantCobertura")), esperado);
}

// Weekdays count from Sunday as 1: 08/05 is a Monday (2), 02/05 and 23/05 are Tuesdays (3), 03/05
// a Wednesday (4) and 06/05 a Saturday (7). Limiting the ages to first coverings takes 413 from
// two coverings to one, as X's re-covering goes.
INSTANTIATE_TEST_SUITE_P(
    Coberturas, CategoriasDistribuicao,
    ::testing::Values(
        // W and Z have no first-covering date; X's re-covering keeps her age
        TCasoDistribuicao{"idade_primeira_cobertura", 1, false, "Ordem", {{"", 0, 2}, {"413", 413, 2}, {"414", 414, 1}}},
        TCasoDistribuicao{"so_primeiras_coberturas_de_leitoas", 1, true, "Ordem", {{"413", 413, 1}, {"414", 414, 1}}},
        TCasoDistribuicao{"ciclo", 2, false, "Ordem", {{"1", 1, 3}, {"2", 2, 2}}},
        TCasoDistribuicao{"raca", 3, false, "Ordem", {{"LANDRACE TESTE", 901, 5}}},
        TCasoDistribuicao{"dia_da_semana", 4, false, "DiaSemana", {{"Segunda", 2, 1}, {"Terça", 3, 2}, {"Quarta", 4, 1}, {"Sábado", 7, 1}}},
        TCasoDistribuicao{"cios_sem_registro", 5, false, "QuantCobertura", {{"Sem Registro", 5, 5}}},
        TCasoDistribuicao{"peso_da_matriz_arredondado", 6, false, "QuantCobertura", {{"181", 5, 5}}},
        TCasoDistribuicao{"montas", 7, false, "Ordem", {{"", 0, 4}, {"2", 2, 1}}},
        TCasoDistribuicao{"grupo_de_cobertura", 9, false, "Ordem", {{"(Não informado)", 0, 5}}},
        TCasoDistribuicao{"granja", 99, false, "Ordem", {{"GRANJA 1", 1, 5}}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Cycle 1 has 3 coverings and 3 returns, cycle 2 has 2 coverings and 1 return. The rate divides by
// the coverings of the same row (3 / 3 and 1 / 2), while the two distribution shares divide by the
// totals: 3 / 4 = 75 and 3 / 5 = 60.
TEST_F(DistribuicoesCoberturas, OccurrencesAgainstTheCoveringsOfEachCycle) {
    ocorrencias(2);
    // X's covering has two returns and is still one covering of cycle 1
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantCobertura")), (TLinhas{{QStringLiteral("1"), 1, 3}, {QStringLiteral("2"), 2, 2}}));
    ocorrencias(2);
    EXPECT_EQ(Coluna(QStringLiteral("QuantOcorrencia")).toInt(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("TotalOcorrencia")).toInt(), 4);
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 5);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercOcorrencia")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDistribOcorrencia")).toDouble(), 75);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDistribCobertura")).toDouble(), 60);
    q.Next();
    EXPECT_EQ(Coluna(QStringLiteral("QuantOcorrencia")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercOcorrencia")).toDouble(), 50);

    // the days of gestation narrow the occurrences; every covering of the cycle still counts
    ocorrencias(2, {filtroDias(20)});
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 3);
    EXPECT_EQ(Coluna(QStringLiteral("QuantOcorrencia")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("TotalOcorrencia")).toInt(), 1);
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 5);
    // One return is left over the same three coverings: 1 / 3. The row of cycle 2 remains although
    // its only return, at 26 days, was filtered out.
    EXPECT_NEAR(Coluna(QStringLiteral("PercOcorrencia")).toDouble(), 33.33, 0.01);
    q.Next();
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("QuantOcorrencia")).toInt(), 0);
}

// A number of days exists only where there is an occurrence, so Z's covering and X's re-covering
// have no row to go to, and each row counts just the covering its return belongs to.
TEST_F(DistribuicoesCoberturas, OccurrencesByDaysOfGestationKeepOnlyCoveringsWithAnOccurrence) {
    ocorrencias(1);
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantOcorrencia")),
              (TLinhas{{QStringLiteral("18"), 18, 1}, {QStringLiteral("20"), 20, 1}, {QStringLiteral("22"), 22, 1}, {QStringLiteral("26"), 26, 1}}));
    ocorrencias(1);
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 1);

    // Category 100 lists the occurrences one by one instead of counting them, so X appears twice,
    // with the date and days of each return.
    ocorrencias(100);
    std::vector<std::tuple<QString, QDate, int>> matrizes;
    for (; !q.Eof(); q.Next())
        matrizes.emplace_back(Coluna(QStringLiteral("Descricao")).toString().trimmed(), Coluna(QStringLiteral("dtOcorrencia")).toDate(),
                              Coluna(QStringLiteral("diasGestacao")).toInt());
    EXPECT_EQ(matrizes, (std::vector<std::tuple<QString, QDate, int>>{{QStringLiteral("X"), QDate(2023, 5, 20), 18},
                                                                     {QStringLiteral("X"), QDate(2023, 5, 22), 20},
                                                                     {QStringLiteral("Y"), QDate(2023, 5, 25), 22},
                                                                     {QStringLiteral("W"), QDate(2023, 6, 1), 26}}));

    ocorrencias(4);  // every covering was made by the same technician
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantOcorrencia")), (TLinhas{{QStringLiteral("JOAO"), 901, 4}}));
}

TEST_F(DistribuicoesCoberturas, AgeAtFirstCoveringAndTheChosenMonthNarrowBothSides) {
    // only the first coverings of gilts: X's (413 days, two returns) and Y's (414, one)
    ocorrencias(6);
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantOcorrencia")),
              (TLinhas{{QStringLiteral("413"), 413, 2}, {QStringLiteral("414"), 414, 1}}));
    ocorrencias(6);
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 1);
    // W and Z have left the totals as well as the rows: 2 of the 5 coverings and 3 of the 4
    // returns remain.
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 2);
    EXPECT_EQ(Coluna(QStringLiteral("TotalOcorrencia")).toInt(), 3);

    // June: no covering, W's return; the share falls back on the occurrences themselves
    ocorrencias(2, {}, false, QDate(2023, 5, 1), 6);
    EXPECT_EQ(linhas(QStringLiteral("Ordem"), QStringLiteral("QuantOcorrencia")), (TLinhas{{QStringLiteral("2"), 2, 1}}));
    ocorrencias(2, {}, false, QDate(2023, 5, 1), 6);
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 0);
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercOcorrencia")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(Coluna(QStringLiteral("PercDistribOcorrencia")).toDouble(), 100);
}

TEST_F(DistribuicoesCoberturas, TheChosenYearReadsTheOccurrencesOnTheirOwnDate) {
    // V, covered in December 2022, returns to heat in January 2023
    AcrescentaDia(r, QDate(2022, 12, 20), 51, 2022, 17);
    const int v = r.InsereMatriz(QStringLiteral("V"), QDate(2022, 10, 1));
    ocorrencia(v, r.InsereCobertura(v, 1, QDate(2022, 12, 20)), 3, QDate(2023, 1, 10));
    // SetUp filled the work tables before V existed, so they are filled again to include her
    // covering.
    prepara();
    ocorrencias(99, {}, false, QDate(2022, 12, 1));
    // V adds one covering to the five of May and one return to the four of the fixture.
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 6);
    EXPECT_EQ(Coluna(QStringLiteral("TotalOcorrencia")).toInt(), 5);
    // Here the year filter does apply, and to each side by its own date: the coverings drop from 6
    // to 5, while the returns stay at 5 because V's is dated 10/01/2023.
    ocorrencias(99, {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2023)}, false, QDate(2022, 12, 1));
    EXPECT_EQ(Coluna(QStringLiteral("Descricao")).toString().trimmed(), QStringLiteral("GRANJA 1"));
    EXPECT_EQ(Coluna(QStringLiteral("TotalCobertura")).toInt(), 5);  // V's covering is of 2022
    EXPECT_EQ(Coluna(QStringLiteral("TotalOcorrencia")).toInt(), 5);  // her return is of 2023
    EXPECT_EQ(Coluna(QStringLiteral("QuantCobertura")).toInt(), 5);
    EXPECT_EQ(Coluna(QStringLiteral("QuantOcorrencia")).toInt(), 5);
}

// Days of gestation give the rows, through the DGR classes, and cycles give the columns, through
// the CCO classes.
TEST_F(DistribuicoesCoberturas, DaysOfGestationByCycleFillTheCrossTable) {
    classes(QStringLiteral("DGR"), {{1, 0, 19, "Até 19"}, {2, 20, 99, "20 ou mais"}});
    classes(QStringLiteral("CCO"), {{1, 1, 1, "Primeiro"}, {2, 2, 99, "Demais"}});
    ocorrencias(3, {}, true);
    // The cells are read from a temporary table named after 7, the same number that ocorrencias()
    // passes to the report, so the report has to run first.
    Abre(QStringLiteral("SELECT nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, QuantCobertura, QuantOcorrencia, PercOcorrencia FROM ") +
         RetornaTabelaTemp(NomeTabelaCruzamento(7)) + QStringLiteral(" ORDER BY ordemVariavel, cdTituloColuna"));
    std::vector<std::tuple<QString, int, QString, int, int, int>> celulas;
    for (; !q.Eof(); q.Next())
        celulas.emplace_back(Coluna(QStringLiteral("nmVariavel")).toString().trimmed(), Coluna(QStringLiteral("ordemVariavel")).toInt(),
                             Coluna(QStringLiteral("nmTituloColuna")).toString().trimmed(), Coluna(QStringLiteral("cdTituloColuna")).toInt(),
                             Coluna(QStringLiteral("QuantCobertura")).toInt(), Coluna(QStringLiteral("QuantOcorrencia")).toInt());
    // X's return at 18 days fills the first row; hers at 20 and Y's at 22 make the 2 of the
    // second, and W's at 26 stands under cycle 2. X's covering thus counts in both rows. Columns
    // are titled by their limits, not by the class names, and a combination without returns has no
    // cell.
    EXPECT_EQ(celulas, (std::vector<std::tuple<QString, int, QString, int, int, int>>{
                           {QStringLiteral("Até 19"), 1, QStringLiteral("<= 1"), 1, 1, 1},
                           {QStringLiteral("20 ou mais"), 2, QStringLiteral("<= 1"), 1, 2, 2},
                           {QStringLiteral("20 ou mais"), 2, QStringLiteral(">= 2"), 2, 1, 1}}));
}

}  // namespace
