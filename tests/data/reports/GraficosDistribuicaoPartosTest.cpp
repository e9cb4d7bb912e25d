// Farrowing distributions over a small fixture of March 2023 (gestation goal 114 days):
//   K1 cycle 1, covered 07/11/2022, farrowed Wednesday 01/03 from 06:30 to 08:45 (2 h, 114 days);
//   K2 cycle 2, covered 10/11/2022, farrowed Saturday 04/03 at 19:00, no end hour (114 days);
//   K3 cycle 2, covered 20/10/2022 and again 11/11/2022, farrowed Tuesday 07/03, no hours (116 days);
//   K4 cycle 3, covered 15/11/2022 (due 09/03), did not farrow;
//   K5 a wet nurse's covering of 14/11/2022 "farrowed" Monday 06/03 10:00 to 11:00: never counted.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using G = TmrSQLGraficosDistribuicaoPartos;
using namespace ConvencoesGraficos;

// Checks how farrowings and farrowing rates are split into groups, and which coverings and
// farrowings enter the count at all. SetUp inserts five sows whose cases differ by one trait each;
// partos and taxa run the two graphs over March 2023 and leave the result in q, which linhas or a
// loop then reads to its end. Tests on regular coverings and weaning intervals must first call
// ciclosEDesmames, which fills the work tables those graphs read. Tests on classes call classes
// before the graph.
class DistribuicaoPartos : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        PreparaGraficosParicao(r, 2023);
        // Starts the heat records empty; the gilt test counts on finding none until it inserts its
        // own.
        RecriaTabelaTemp(QStringLiteral("OCioRel"));
        // The maps are keyed from 1, so m[3] and c[3] belong to K3.
        for (int i = 1; i <= 5; ++i) m[i] = r.InsereMatriz(QStringLiteral("K%1").arg(i), QDate(2022, 1, 1));
        c[1] = r.InsereCobertura(m[1], 1, QDate(2022, 11, 7));
        // 06:30 to 08:45 is 2 h 15 min, which the duration graph must report as 2 whole hours.
        parto(m[1], c[1], 1, QDate(2023, 3, 1), "06:30", "08:45");
        c[2] = r.InsereCobertura(m[2], 2, QDate(2022, 11, 10));
        parto(m[2], c[2], 2, QDate(2023, 3, 4), "19:00", nullptr);
        anterior = r.InsereCobertura(m[3], 2, QDate(2022, 10, 20));  // due in February
        c[3] = r.InsereCobertura(m[3], 2, QDate(2022, 11, 11));
        parto(m[3], c[3], 2, QDate(2023, 3, 7), nullptr, nullptr);
        c[4] = r.InsereCobertura(m[4], 3, QDate(2022, 11, 15));
        // Due on 08/03, so without the wet nurse mark this covering would enter the March figures.
        c[5] = r.InsereCobertura(m[5], 3, QDate(2022, 11, 14), true);
        parto(m[5], c[5], 3, QDate(2023, 3, 6), "10:00", "11:00");
    }
    // Both hours are put on the day of the farrowing, so one that runs past midnight cannot be
    // described. A null pointer leaves the hour unrecorded.
    void parto(int matriz, int cobertura, int ciclo, const QDate& dia, const char* inicio, const char* fim) {
        const int p = r.InserePartos(matriz, cobertura, ciclo, dia, 12);
        // The quotes are added here and not in the statement, so that a missing hour can go in as
        // a bare NULL.
        auto hora = [&](const char* h) {
            return h ? QStringLiteral("'%1 %2'").arg(dia.toString(Qt::ISODate), QLatin1String(h)) : QStringLiteral("NULL");
        };
        r.Executa(QStringLiteral("UPDATE emrParto SET HoraInicioParto = %1, HoraFimParto = %2 WHERE cdParto = %3")
                      .arg(hora(inicio), hora(fim))
                      .arg(p));
    }
    // Replaces all classes of the type instead of adding to them. The first number of each entry
    // comes back as Ordem, and both limits belong to the class.
    void classes(const QString& tipo, const QList<std::tuple<int, double, double, const char*>>& linhas) {
        r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = '%1'").arg(tipo));
        for (const auto& [cd, de, ate, nome] : linhas)
            r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('%1', %2, %3, %4, '%5')")
                          .arg(tipo)
                          .arg(cd)
                          .arg(de)
                          .arg(ate)
                          .arg(QString::fromUtf8(nome)));
    }
    void partos(int categoria, bool porClasses) {
        G::RetornaGraficoDistribuicaoPartos(q, aux, QDate(2023, 3, 1), QDate(2023, 3, 31), {}, 0, tpMes, categoria, porClasses);
    }
    // The dates select coverings by the day they are due, 114 days on, so the November coverings
    // belong to March. The variant matters to the gilt grouping, and the order of the last
    // arguments differs from that of the graph function.
    void taxa(int categoria, bool porClasses, bool regulares = false, int variante = 0) {
        G::RetornaGraficoDistribuicaoTaxaParicao(q, aux, QDate(2023, 3, 1), QDate(2023, 3, 31), 0, tpMes, {}, categoria, variante,
                                                 porClasses, regulares);
    }
    // The work tables of the cycles: K3's March covering follows an earlier one of the same cycle;
    // K2 (9 days before its covering) and K4 (on the given day) were weaned before; K1 is a gilt.
    void ciclosEDesmames(const QDate& desmameK4) {
        // primeira is the first covering of the sow's cycle; a later covering in the same cycle is
        // then recognised as a repeat.
        auto ciclo = [&](int matriz, int cic, int primeira) {
            r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, Ciclo, cdPrimeiraCobertura) VALUES (1, %2, %3, %4)")
                          .arg(RetornaTabelaTemp(QStringLiteral("CobRelCompleto")))
                          .arg(matriz)
                          .arg(cic)
                          .arg(primeira));
        };
        // A sow with no row here has no earlier weaning.
        auto desmame = [&](int matriz, int cic, const QDate& dia) {
            r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdMatriz, CicloAux, dtDesmameAnterior) VALUES (1, %2, %3, '%4')")
                          .arg(RetornaTabelaTemp(QStringLiteral("DesmAntRel")))
                          .arg(matriz)
                          .arg(cic)
                          .arg(dia.toString(Qt::ISODate)));
        };
        ciclo(m[1], 1, c[1]);
        ciclo(m[2], 2, c[2]);
        // The first covering is the October one, which makes c[3] the repeat.
        ciclo(m[3], 2, anterior);
        ciclo(m[4], 3, c[4]);
        desmame(m[2], 2, QDate(2022, 11, 1));
        desmame(m[3], 2, QDate(2022, 10, 10));
        // The caller picks this date around K4's covering of 15/11: 01/11 is 14 days before it and
        // makes a regular covering, 20/11 is after it and makes a sow covered while nursing.
        desmame(m[4], 3, desmameK4);
    }
    // Descricao -> column, over the whole result, in its order.
    QList<QPair<QString, double>> linhas(const QString& coluna) {
        // Reads q to its end, so a second column needs the graph to be run again.
        QList<QPair<QString, double>> l;
        for (; !q.Eof(); q.Next())
            l << qMakePair(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), q.FieldByName(coluna).AsFloat());
        return l;
    }
    std::map<int, int> m, c;
    // K3's first covering, due on 11/02/2023 and so outside the March range.
    int anterior = 0;
    TvdQuery aux{&r.Conexao()};
};

using Linhas = QList<QPair<QString, double>>;

TEST_F(DistribuicaoPartos, DuracaoSemHorasEHorarioSemHoraInicial) {
    partos(G::cpDuracao, true);
    // K2 has no end hour and K3 has no hours, so neither has a duration; both land in the same
    // group.
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("2 a 3h"), 1}, {QStringLiteral("Sem Duração"), 2}}));
    partos(G::cpDuracao, false);
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("02"), 1}, {QStringLiteral("Sem Duração"), 2}}));

    partos(G::cpHorario, true);
    // A start hour is enough for this grouping, so K2 counts under 19:00 and K3 alone stays
    // without an hour.
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("06:00 às 11:59"), 1},
                                                             {QStringLiteral("18:00 às 23:59"), 1},
                                                             {QStringLiteral("Sem hora"), 1}}));
    partos(G::cpHorario, false);
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("06"), 1}, {QStringLiteral("19"), 1}, {QStringLiteral("Sem hora"), 1}}));
}

TEST_F(DistribuicaoPartos, DiasDeGestacaoCicloEDiaDaSemana) {
    partos(G::cpDiasGestacao, false);
    // K3's gestation runs from the covering of 11/11, which gives 116 days; from the October one
    // it would be 138.
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("114"), 2}, {QStringLiteral("116"), 1}}));
    // The class takes the two farrowings at 114 days, and K3's 116 is left for the unclassified
    // group with order 9999.
    classes(QStringLiteral("DGP"), {{1, 110, 115, "Até 115"}});
    partos(G::cpDiasGestacao, true);
    EXPECT_EQ(linhas(QStringLiteral("Ordem")), (Linhas{{QStringLiteral("Até 115"), 1}, {QStringLiteral("Não identificado"), 9999}}));

    partos(G::cpCiclo, false);
    EXPECT_EQ(linhas(QStringLiteral("QtdePartos")), (Linhas{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}}));

    // Weekdays are numbered from Sunday as 1, so Tuesday, Wednesday and Saturday come back as 3, 4
    // and 7, in that order.
    partos(G::cpDiaSemana, false);
    EXPECT_EQ(linhas(QStringLiteral("DiaSemana")),
              (Linhas{{QStringLiteral("Terça"), 3}, {QStringLiteral("Quarta"), 4}, {QStringLiteral("Sábado"), 7}}));
}

// Every category of one result shares the same population: its farrowings add up to all of them
// (the wet nurse's left out) and its shares to 100.
class DistribuicaoPartosCategoria : public DistribuicaoPartos, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(DistribuicaoPartosCategoria, PercentuaisSomamCemSemAmaDeLeite) {
    for (bool porClasses : {false, true}) {
        // The farm grouping runs with farm 0 chosen in place of farm 1; the groupings that do not
        // compare farms keep the fixture's choice.
        if (GetParam().second == CategoriaGranja) EscolheGranja(QStringLiteral("0"));
        partos(GetParam().second, porClasses);
        double soma = 0;
        int qtde = 0;
        for (; !q.Eof(); q.Next()) {
            soma += q.FieldByName(QStringLiteral("PercDistribParto")).AsFloat();
            qtde += q.FieldByName(QStringLiteral("QtdePartos")).AsInteger();
            // The total repeats on each row and is the divisor of the shares, so it must be 3
            // whatever the grouping.
            EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 3);
            EXPECT_EQ(q.FieldByName(QStringLiteral("nmLegenda")).AsString().trimmed(), QStringLiteral("legenda"));
        }
        // Farrowings with no hour or class must still fall in some group, or the sum would drop
        // below 3; counting K5 would make it 4.
        EXPECT_EQ(qtde, 3) << porClasses;
        EXPECT_NEAR(soma, 100, 1e-9) << porClasses;
    }
}

// The first item of each pair becomes the test's name, where GoogleTest accepts only letters and
// digits, and the second is the category handed to partos. The 99 has to equal CategoriaGranja for
// the farm choice above to apply.
INSTANTIATE_TEST_SUITE_P(Categorias, DistribuicaoPartosCategoria,
                         ::testing::Values(std::pair{"DiasGestacao", 1}, std::pair{"TipoParto", 2}, std::pair{"Duracao", 3},
                                           std::pair{"Ciclo", 4}, std::pair{"Horario", 5}, std::pair{"DiaSemana", 6},
                                           std::pair{"Granja", 99}),
                         [](const auto& i) { return std::string(i.param.first); });

TEST_F(DistribuicaoPartos, UmPeriodoEscolhidoRestringeAsDuasContagens) {
    // The range and the filter cover the whole year, so the month number alone decides: 4 leaves
    // nothing and 3 keeps the three farrowings.
    G::RetornaGraficoDistribuicaoPartos(q, aux, QDate(2023, 1, 1), QDate(2023, 12, 31), {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2023)},
                                        4, tpMes, G::cpCiclo, false);
    EXPECT_TRUE(q.Eof());  // April has no farrowing
    G::RetornaGraficoDistribuicaoPartos(q, aux, QDate(2023, 1, 1), QDate(2023, 12, 31), {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2023)},
                                        3, tpMes, G::cpCiclo, false);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("TotalPartos")).AsInteger(), 3);
}

TEST_F(DistribuicaoPartos, TaxaDeParicaoPorCiclo) {
    taxa(G::ctCiclo, false);
    ASSERT_FALSE(q.Eof());
    struct E { const char* descricao; int coberturas, partos; double taxa; int perdas; };
    // Cycle 2 holds K2 and K3's November covering; K3's earlier one was due in February. Cycle 3
    // holds K4 alone, since K5 is a wet nurse, and its missing farrowing makes a rate of 0 and one
    // loss.
    for (const E& e : {E{"1", 1, 1, 100, 0}, E{"2", 2, 2, 100, 0}, E{"3", 1, 0, 0, 1}}) {
        ASSERT_FALSE(q.Eof()) << e.descricao;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QLatin1String(e.descricao));
        EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), e.coberturas) << e.descricao;
        EXPECT_EQ(q.FieldByName(QStringLiteral("PartosPrevistos")).AsInteger(), e.coberturas) << e.descricao;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Partos")).AsInteger(), e.partos) << e.descricao;
        EXPECT_EQ(q.FieldByName(QStringLiteral("PartosRealizados")).AsInteger(), e.partos) << e.descricao;
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(), e.taxa) << e.descricao;
        EXPECT_EQ(q.FieldByName(QStringLiteral("Perdas")).AsInteger(), e.perdas) << e.descricao;
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
}

// Works from the current date, because the graph leaves out coverings that are not yet due. The
// range reaches ten days to either side of today, so both due dates lie inside it and the cut at
// today is what separates them.
TEST_F(DistribuicaoPartos, CoberturaDevidaDepoisDeHojeNaoConta) {
    const QDate hoje = QDate::currentDate();
    // The two offsets are the due days of the coverings below: 114 - 120 = -6 and 114 - 110 = 4.
    // Days in 2023 are skipped because the fixture already has that year.
    for (int i : {-6, 4})
        if (hoje.addDays(i).year() != 2023) AcrescentaDia(r, hoje.addDays(i), 50, hoje.year(), 17);
    // Cycle 7 is used by no other sow in the fixture, so the row can be told apart.
    const int k = r.InsereMatriz(QStringLiteral("K6"), hoje.addDays(-400));
    r.InsereCobertura(k, 7, hoje.addDays(-120));  // due six days ago
    r.InsereCobertura(k, 7, hoje.addDays(-110));  // due in four days
    G::RetornaGraficoDistribuicaoTaxaParicao(q, aux, hoje.addDays(-10), hoje.addDays(10), 0, tpAno, {}, G::ctCiclo, 0, false, false);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Coberturas")).AsInteger(), 1);
    // The covering due six days ago has no farrowing and counts as a loss.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Perdas")).AsInteger(), 1);
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(DistribuicaoPartos, CoberturasRegularesDeixamDeForaMarrasERecoberturas) {
    // K4 is weaned 14 days before its covering here, so it stays among the regular ones.
    ciclosEDesmames(QDate(2022, 11, 1));
    taxa(G::ctCiclo, false, true);
    // K1 leaves as a gilt and K3 as a repeat covering, so cycle 1 vanishes and cycle 2 drops from
    // 2 to 1. The second call shows that the same data gives all four without the flag.
    EXPECT_EQ(linhas(QStringLiteral("Coberturas")), (Linhas{{QStringLiteral("2"), 1}, {QStringLiteral("3"), 1}}));
    taxa(G::ctCiclo, false, false);
    EXPECT_EQ(linhas(QStringLiteral("Coberturas")), (Linhas{{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 1}}));
}

TEST_F(DistribuicaoPartos, IntervaloDesmameCoberturaComOsGruposAParte) {
    ciclosEDesmames(QDate(2022, 11, 20));  // K4 covered while still nursing
    taxa(G::ctIDC, false);
    // The special groups have negative orders and so come before the intervals: K1 is the gilt, K3
    // the repeat and K4 the nursing sow. K2's 9 days from weaning to covering serve as both label
    // and order.
    EXPECT_EQ(linhas(QStringLiteral("Ordem")), (Linhas{{QStringLiteral("Primíparas"), -98},
                                                        {QStringLiteral("Recoberturas"), -97},
                                                        {QStringLiteral("Lactante Coberta"), -96},
                                                        {QStringLiteral("9"), 9}}));
    // K2's 9 days fall outside the single class, and its covering comes back in the group with
    // order -99. Once a class from 8 to 10 exists, below, it moves there.
    classes(QStringLiteral("IDC"), {{1, 0, 7, "0 a 7"}});
    taxa(G::ctIDC, true);
    EXPECT_EQ(linhas(QStringLiteral("Ordem")), (Linhas{{QStringLiteral("1º Parto"), -99},
                                                        {QStringLiteral("Primíparas"), -98},
                                                        {QStringLiteral("Recoberturas"), -97},
                                                        {QStringLiteral("Lactante Coberta"), -96}}));
    classes(QStringLiteral("IDC"), {{1, 0, 7, "0 a 7"}, {2, 8, 10, "8 a 10"}});
    taxa(G::ctIDC, true);
    // Class orders are positive and sort after the negative groups, so the last row is K2's class.
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Descricao")).AsString().trimmed(), QStringLiteral("8 a 10"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Ordem")).AsInteger(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TaxaParicao")).AsFloat(), 100);  // K2 farrowed
}

TEST_F(DistribuicaoPartos, PrimiparasPorIdadeCioEPeso) {
    // K1 is the only gilt due in March: born 200 days before 01/01/2022, first covered 07/11/2022
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtPrimeiraCobertura = '2022-11-07' WHERE cdMatriz = %1").arg(m[1]));
    taxa(G::ctPrimiparas, false, false, G::vpIdadePrimeiraCobertura);
    // The age is counted from birth to first covering: 200 days up to 01/01/2022 and 310 more to
    // 07/11/2022 make 510.
    EXPECT_EQ(linhas(QStringLiteral("Partos")), (Linhas{{QString::number(QDate(2022, 1, 1).addDays(-200).daysTo(QDate(2022, 11, 7))), 1}}));
    // The heat table is still empty, so the gilt goes to the group without a record; after the
    // insert she moves to the group of 2 heats.
    taxa(G::ctPrimiparas, false, false, G::vpCios);
    EXPECT_EQ(linhas(QStringLiteral("Coberturas")), (Linhas{{QStringLiteral("Sem Registro"), 1}}));
    r.Executa(QStringLiteral("INSERT INTO %1 (cdMatriz, nuCios) VALUES (%2, 2)").arg(RetornaTabelaTemp(QStringLiteral("OCioRel"))).arg(m[1]));
    taxa(G::ctPrimiparas, false, false, G::vpCios);
    EXPECT_EQ(linhas(QStringLiteral("Coberturas")), (Linhas{{QStringLiteral("2"), 1}}));
    taxa(G::ctPrimiparas, false, false, G::vpPeso);  // the fixture's coverings weigh 180.5 kg
    // The label is rounded to a whole kilogram while Ordem keeps the exact 180.5.
    EXPECT_EQ(linhas(QStringLiteral("Ordem")), (Linhas{{QStringLiteral("181"), 180.5}}));
    // 180.5 kg is above the single class, and here an unclassified gilt is labelled as having no
    // record, with order 9999.
    classes(QStringLiteral("PCM"), {{1, 0, 150, "Até 150"}});
    taxa(G::ctPrimiparas, true, false, G::vpPeso);
    EXPECT_EQ(linhas(QStringLiteral("Ordem")), (Linhas{{QStringLiteral("Sem registro"), 9999}}));
}

TEST_F(DistribuicaoPartos, GrupoDeCoberturaRacaEGranja) {
    taxa(G::ctGrupoCobertura, false);
    // No covering group is recorded for these coverings, so all four due in March share one row:
    // K1, K2, K3's second and K4.
    EXPECT_EQ(linhas(QStringLiteral("Coberturas")), (Linhas{{QStringLiteral("(Não informado)"), 4}}));
    EscolheGranja(QStringLiteral("0"));
    taxa(CategoriaGranja, false);
    // The farm row carries the farm's name and the three farrowings, K5's left out.
    EXPECT_EQ(linhas(QStringLiteral("Partos")), (Linhas{{QStringLiteral("GRANJA 1"), 3}}));
}

// Each argument is refused on its own: an unknown category in either graph, and an unknown variant
// under the valid gilt category.
TEST_F(DistribuicaoPartos, AgrupamentoDesconhecidoERecusado) {
    EXPECT_THROW(partos(7, false), EvdErro);
    EXPECT_THROW(taxa(5, false), EvdErro);
    EXPECT_THROW(taxa(G::ctPrimiparas, false, false, 4), EvdErro);
}

}  // namespace
