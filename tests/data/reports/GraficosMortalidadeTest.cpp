// The maternity mortality graphs over a small farrowing unit of 2023 (the shared fixture's own
// litters live in 2024). Every expected value is counted by hand from the rows below.
//
// Farm 1:
//   sow A: farrowed 20/01, 12 born alive. Deaths: 22/01 2 piglets (ESMAGAMENTO, JOAO, 08:30,
//     2 days, Sunday); 06/02 1 piglet with no cause, employee or hour (17 days, Monday).
//     Partial weaning 30/01 (3 piglets); final weaning 10/02, 1 piglet given and 2 received:
//     13 piglets at risk.
//   sow B: farrowed 25/02, 10 born alive. Death 02/03 4 piglets (ESMAGAMENTO, MARIA, 19:00,
//     5 days, Thursday). Final weaning 20/03 written without its fostering: 10 at risk.
//   sow C: farrowed 04/04, 3 born alive. Death 07/04 5 piglets (DIARREIA, JOAO, 03:00, 3 days,
//     Friday): more deaths than piglets. Final weaning 25/04. A wet nurse's litter of 7 on 10/04.
// Farm 2:
//   sow Z: farrowed 15/01, 8 born alive. Death 18/01 1 piglet (DIARREIA, 12:00, 3 days).
//     Final weaning 08/02: 8 at risk.
// Weeks of the days table: 20/01 w3, 22/01 w4, 06/02 w6, 25/02 w8, 02/03 w9, 04/04 and 07/04 w14.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"
#include "data/reports/FaixasHorario.h"
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "data/reports/mrSQLGraficosMortalidade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using G = TmrSQLGraficosMortalidade;
using namespace ConvencoesGraficos;

const QDate Inicio(2023, 1, 1), Fim(2023, 4, 30);
constexpr int Esmagamento = 950, Diarreia = 951, Joao = 901, Maria = 902;

// One row of a mortality rate: deaths, piglets at risk (empty when none), the capped rate.
struct TTaxa {
    int ano, periodo, mortes;
    std::optional<int> vivos;
    std::optional<double> perc;
};
bool operator==(const TTaxa& a, const TTaxa& b) {
    const bool percIgual = a.perc.has_value() == b.perc.has_value() && (!a.perc || std::abs(*a.perc - *b.perc) < 1e-6);
    return std::tie(a.ano, a.periodo, a.mortes, a.vivos) == std::tie(b.ano, b.periodo, b.mortes, b.vivos) && percIgual;
}
void PrintTo(const TTaxa& t, std::ostream* os) {
    *os << t.ano << '/' << t.periodo << ": " << t.mortes << " of " << (t.vivos ? std::to_string(*t.vivos) : "NULL") << " = "
        << (t.perc ? std::to_string(*t.perc) : "NULL");
}

// One row of a distribution: caption, order, deaths, share.
struct TCategoria {
    QString descricao;
    QVariant ordem;
    int quantidade;
    double perc;
};
bool operator==(const TCategoria& a, const TCategoria& b) {
    return a.descricao == b.descricao && a.ordem.toString() == b.ordem.toString() && a.quantidade == b.quantidade &&
           std::abs(a.perc - b.perc) < 1e-6;
}
void PrintTo(const TCategoria& c, std::ostream* os) {
    *os << '"' << c.descricao.toStdString() << "\" [" << c.ordem.toString().toStdString() << "] " << c.quantidade << ' ' << c.perc;
}

class GraficosMortalidade : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (950, 'ESMAGAMENTO')"));
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa) VALUES (951, 'DIARREIA')"));
        r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (902, 1, 'MARIA', 'S')"));
        r.Executa(QStringLiteral("DELETE FROM evdConfigIntervalo WHERE tipo = 'IMM'"));

        const int a = r.InsereMatriz(QStringLiteral("A"), QDate(2022, 6, 1));
        const int pa = leitegada(a, QDate(2023, 1, 20), 12);
        morte(pa, QDate(2023, 1, 22), 2, Esmagamento, Joao, QStringLiteral("08:30"), QDate(2023, 1, 20));
        morte(pa, QDate(2023, 2, 6), 1, 0, 0, {}, QDate(2023, 1, 20));
        desmame(a, QDate(2023, 1, 30), 3, true);
        const int da = desmame(a, QDate(2023, 2, 10), 6, false);
        r.Executa(QStringLiteral("UPDATE emrDesmame SET nuDoado = 1, nuRecebido = 2 WHERE cdDesmame = %1").arg(da));

        const int b = r.InsereMatriz(QStringLiteral("B"), QDate(2022, 6, 1));
        const int pb = leitegada(b, QDate(2023, 2, 25), 10);
        morte(pb, QDate(2023, 3, 2), 4, Esmagamento, Maria, QStringLiteral("19:00"), QDate(2023, 2, 25));
        desmame(b, QDate(2023, 3, 20), 6, false, false);

        const int c = r.InsereMatriz(QStringLiteral("C"), QDate(2022, 6, 1));
        const int pc = leitegada(c, QDate(2023, 4, 4), 3);
        morte(pc, QDate(2023, 4, 7), 5, Diarreia, Joao, QStringLiteral("03:00"), QDate(2023, 4, 4));
        desmame(c, QDate(2023, 4, 25), 0, false);
        const int ama = r.InsereCobertura(c, 1, QDate(2023, 4, 10), true);
        r.InserePartos(c, ama, 1, QDate(2023, 4, 10), 7);

        const int z = r.InsereMatriz(QStringLiteral("Z"), QDate(2022, 6, 1), 2);
        const int pz = leitegada(z, QDate(2023, 1, 15), 8);
        morte(pz, QDate(2023, 1, 18), 1, Diarreia, 0, QStringLiteral("12:00"), QDate(2023, 1, 15));
        desmame(z, QDate(2023, 2, 8), 8, false);

        PreencheDatasAno(r, 2023);
    }

    int leitegada(int matriz, const QDate& parto, int vivos) {
        m_cobertura = r.InsereCobertura(matriz, 1, parto.addDays(-115));
        return r.InserePartos(matriz, m_cobertura, 1, parto, vivos);
    }
    // A weaning of the last litter written; with its fostering written as none by default.
    int desmame(int matriz, const QDate& dia, int desmamados, bool parcial, bool comAdocao = true) {
        const int k = r.InsereDesmame(matriz, m_cobertura, 1, dia, desmamados, parcial);
        if (comAdocao) r.Executa(QStringLiteral("UPDATE emrDesmame SET nuDoado = 0, nuRecebido = 0 WHERE cdDesmame = %1").arg(k));
        return k;
    }
    void morte(int parto, const QDate& dia, int qt, int causa, int funcionario, const QString& hora, const QDate& nascimento) {
        const int k = r.InsereMorteLeitao(parto, dia, qt);
        auto ou = [](int v) { return v ? QString::number(v) : QStringLiteral("NULL"); };
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = %1, cdFuncionario = %2, Hora = %3, dtNascimento = '%4' "
                                 "WHERE cdMovAnimais = %5")
                      .arg(ou(causa), ou(funcionario),
                           hora.isEmpty() ? QStringLiteral("NULL")
                                          : QStringLiteral("'%1 %2:00'").arg(dia.toString(Qt::ISODate), hora),
                           nascimento.toString(Qt::ISODate))
                      .arg(k));
    }
    void classeIdade(int codigo, int de, int ate, const char* nome) {
        r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES ('IMM', %1, %2, %3, '%4')")
                      .arg(codigo)
                      .arg(de)
                      .arg(ate)
                      .arg(QString::fromUtf8(nome)));
    }

    std::vector<TTaxa> taxas(bool porPeriodoDaMorte, int tipo, const TFiltros& filtros = {}) {
        if (porPeriodoDaMorte) G::RetornaGraficoMortalidadeNoPeriodo(q, tipo, Inicio, Fim, filtros);
        else G::RetornaGraficoMortalidadeRelDesmames(q, tipo, Inicio, Fim, filtros);
        std::vector<TTaxa> v;
        for (; !q.Eof(); q.Next()) v.push_back({num("Ano"), num("Periodo"), num("QdeMorteMater"), opcional("TotalVivos"), percentual()});
        std::sort(v.begin(), v.end(), [](const TTaxa& x, const TTaxa& y) { return std::tie(x.ano, x.periodo) < std::tie(y.ano, y.periodo); });
        return v;
    }
    // Farm code, deaths, piglets at risk and rate of the per-farm reading.
    std::vector<TTaxa> porGranja(bool porPeriodoDaMorte, const QDate& de, const QDate& ate, const TFiltros& filtros = {}) {
        if (porPeriodoDaMorte) G::RetornaGraficoMortalidadeNoPeriodoEmpresa(q, filtros, de, ate);
        else G::RetornaGraficoMortalidadeRelDesmamesEmpresa(q, filtros, de, ate);
        std::vector<TTaxa> v;
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(Coluna(QStringLiteral("Descricao")).toString().trimmed(), QStringLiteral("GRANJA %1").arg(num("Ordem")));
            v.push_back({0, num("Ordem"), num("QdeMorteMater"), opcional("TotalVivos"), percentual()});
        }
        return v;
    }
    std::vector<TCategoria> distribuicao(int categoria, bool porClasses, bool porPeriodoDaMorte, const QDate& de = Inicio,
                                         const QDate& ate = Fim, const TFiltros& filtros = {}, int periodo = 0) {
        G::RetornaGraficoDistribuicaoMortesMaternidade(q, aux, de, ate, filtros, periodo, tpMes, 2, categoria, porClasses, porPeriodoDaMorte,
                                                       4);
        std::vector<TCategoria> v;
        const char* ordem = categoria == 1 ? "cdCausa" : categoria == 2 ? "OrdemIdade" : categoria == 4 ? "DiaSemana"
                                                       : categoria == 6 ? "cdFuncionario" : porClasses ? "Descricao" : "Ordem";
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(Coluna(QStringLiteral("nmLegenda")).toString().trimmed(), QStringLiteral("legenda"));
            const QVariant o = Coluna(QString::fromLatin1(ordem));
            v.push_back({Coluna(QStringLiteral("Descricao")).toString().trimmed(), o.isNull() ? QVariant() : QVariant(o.toString().trimmed()),
                         num("Quantidade"), dbl("PercMorte")});
        }
        return v;
    }
    int num(const char* c) { return Coluna(QString::fromLatin1(c)).toInt(); }
    double dbl(const char* c) { return Coluna(QString::fromLatin1(c)).toDouble(); }
    std::optional<int> opcional(const char* c) {
        const QVariant v = Coluna(QString::fromLatin1(c));
        return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    }
    std::optional<double> percentual() {
        const QVariant v = Coluna(QStringLiteral("PercMorteMater"));
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }

    int m_cobertura = 0;
    TvdQuery aux{&r.Conexao()};
};

const std::nullopt_t Nulo = std::nullopt;

// ---- period series -----------------------------------------------------------------------------

struct TCasoSerie {
    const char* nome;
    bool porPeriodoDaMorte;
    int tipo;
    std::vector<TTaxa> esperado;
};
void PrintTo(const TCasoSerie& c, std::ostream* os) { *os << c.nome; }

class SeriesMortalidade : public GraficosMortalidade, public ::testing::WithParamInterface<TCasoSerie> {};

TEST_P(SeriesMortalidade, DeathsAgainstThePigletsAtRiskCountedByHand) {
    EXPECT_EQ(taxas(GetParam().porPeriodoDaMorte, GetParam().tipo), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Leituras, SeriesMortalidade,
    ::testing::Values(
        // March has deaths and no farrowing: no rate. April: 5 deaths of 3 piglets (the wet
        // nurse's litter is not born alive of the unit) is capped at 100.
        TCasoSerie{"NoPeriodoMes",
                   true,
                   tpMes,
                   {{2023, 1, 2, 12, 100.0 * 2 / 12}, {2023, 2, 1, 10, 10.0}, {2023, 3, 4, Nulo, Nulo}, {2023, 4, 5, 3, 100.0}}},
        TCasoSerie{"NoPeriodoTrimestre", true, tpTrimestre, {{2023, 1, 7, 22, 100.0 * 7 / 22}, {2023, 2, 5, 3, 100.0}}},
        // a week's deaths against the piglets born that same week
        TCasoSerie{"NoPeriodoSemana",
                   true,
                   tpSemana,
                   {{2023, 4, 2, Nulo, Nulo}, {2023, 6, 1, Nulo, Nulo}, {2023, 9, 4, Nulo, Nulo}, {2023, 14, 5, 3, 100.0}}},
        // every death of a litter in the month of its final weaning (January's deaths of sow A
        // in February); the partial weaning of January is no row; B's weaning written without
        // its fostering still counts its 10 piglets
        TCasoSerie{"RelDesmamesMes",
                   false,
                   tpMes,
                   {{2023, 2, 3, 13, 100.0 * 3 / 13}, {2023, 3, 4, 10, 40.0}, {2023, 4, 5, 3, 100.0}}},
        TCasoSerie{"RelDesmamesAno", false, tpAno, {{2023, 2023, 12, 26, 100.0 * 12 / 26}}}),
    [](const ::testing::TestParamInfo<TCasoSerie>& i) { return std::string(i.param.nome); });

TEST_F(GraficosMortalidade, AFarmFilterRestrictsTheDeathsAndThePigletsTheyAreComparedWith) {
    EscolheGranja(QStringLiteral("0"));
    EXPECT_EQ(taxas(true, tpMes)[0], (TTaxa{2023, 1, 3, 20, 15.0}));  // both farms in January
    const TFiltros granja2{FiltroCategoria(CategoriaGranja, QStringLiteral("M.cdEmpresa"), 2)};
    EXPECT_EQ(taxas(true, tpMes, granja2), (std::vector<TTaxa>{{2023, 1, 1, 8, 12.5}}));
    EXPECT_EQ(taxas(false, tpMes, granja2), (std::vector<TTaxa>{{2023, 2, 1, 8, 12.5}}));
}

TEST_F(GraficosMortalidade, ACategoryFilterRestrictsOnlyTheDeathsAndTheYearFilterIsLeftToTheSeries) {
    const TFiltros filtros{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022),
                           FiltroCategoria(1, QStringLiteral("M.cdCausa"), Esmagamento)};
    // April's litter still has its 3 piglets at risk, with no death of that cause
    EXPECT_EQ(taxas(false, tpMes, filtros),
              (std::vector<TTaxa>{{2023, 2, 2, 13, 100.0 * 2 / 13}, {2023, 3, 4, 10, 40.0}, {2023, 4, 0, 3, 0.0}}));
    EXPECT_EQ(taxas(true, tpMes, filtros), (std::vector<TTaxa>{{2023, 1, 2, 12, 100.0 * 2 / 12}, {2023, 3, 4, Nulo, Nulo}}));
}

TEST_F(GraficosMortalidade, FarmFiltersMoveTheirFirstMovementAliasOnly) {
    const TFiltros f{FiltroCategoria(CategoriaGranja, QStringLiteral("M.cdEmpresa"), 2), FiltroCategoria(1, QStringLiteral("M.cdCausa"), 950),
                     {CategoriaGranja, {}, QStringLiteral("M.cdEmpresa = 1 OR M.cdEmpresa = 2"), -1}};
    EXPECT_EQ(G::LinhasFiltrosEmpresa(f, QStringLiteral("D")),
              (QStringList{QStringLiteral("AND (D.cdEmpresa = 2)"), QStringLiteral("AND (D.cdEmpresa = 1 OR M.cdEmpresa = 2)")}));
}

// ---- per farm ----------------------------------------------------------------------------------

TEST_F(GraficosMortalidade, PerFarmReadings) {
    EscolheGranja(QStringLiteral("0"));
    // farm 1: 12 deaths; 25 born alive (the wet nurse's 7 left out), 26 at risk at weaning
    EXPECT_EQ(porGranja(true, Inicio, Fim), (std::vector<TTaxa>{{0, 1, 12, 25, 48.0}, {0, 2, 1, 8, 12.5}}));
    EXPECT_EQ(porGranja(false, Inicio, Fim), (std::vector<TTaxa>{{0, 1, 12, 26, 100.0 * 12 / 26}, {0, 2, 1, 8, 12.5}}));
    // a farm with deaths and no farrowing in the range
    EXPECT_EQ(porGranja(true, QDate(2023, 3, 1), QDate(2023, 3, 31)), (std::vector<TTaxa>{{0, 1, 4, Nulo, Nulo}}));
    // the year of a period bar is not theirs; a cause restricts the deaths only
    const TFiltros filtros{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022), FiltroCategoria(1, QStringLiteral("M.cdCausa"), Diarreia)};
    EXPECT_EQ(porGranja(false, Inicio, Fim, filtros), (std::vector<TTaxa>{{0, 1, 5, 26, 100.0 * 5 / 26}, {0, 2, 1, 8, 12.5}}));
    EXPECT_EQ(porGranja(false, Inicio, Fim, {FiltroCategoria(CategoriaGranja, QStringLiteral("M.cdEmpresa"), 2)}),
              (std::vector<TTaxa>{{0, 2, 1, 8, 12.5}}));
}

// ---- distributions -----------------------------------------------------------------------------

struct TCasoDistribuicao {
    const char* nome;
    int categoria;
    bool porClasses;
    std::vector<TCategoria> esperado;
};
void PrintTo(const TCasoDistribuicao& c, std::ostream* os) { *os << c.nome; }

class DistribuicoesMortes : public GraficosMortalidade, public ::testing::WithParamInterface<TCasoDistribuicao> {};

// The period reading over January to April: 12 deaths of farm 1.
TEST_P(DistribuicoesMortes, CategoriesOfTheDeathsInThePeriod) {
    classeIdade(1, 0, 3, "Até 3 dias");
    classeIdade(2, 4, 10, "4 a 10 dias");
    const auto v = distribuicao(GetParam().categoria, GetParam().porClasses, true);
    EXPECT_EQ(v, GetParam().esperado);
    double soma = 0;
    for (const auto& c : v) soma += c.perc;
    EXPECT_NEAR(soma, 100, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Categorias, DistribuicoesMortes,
    ::testing::Values(
        TCasoDistribuicao{"Causa",
                          1,
                          false,
                          {{QStringLiteral("ESMAGAMENTO"), 950, 6, 50},
                           {QStringLiteral("DIARREIA"), 951, 5, 500.0 / 12},
                           {QString(), QVariant(), 1, 100.0 / 12}}},
        TCasoDistribuicao{"IdadeEmDias",
                          2,
                          false,
                          {{QStringLiteral("2"), 2, 2, 100.0 / 6},
                           {QStringLiteral("3"), 3, 5, 500.0 / 12},
                           {QStringLiteral("5"), 5, 4, 100.0 / 3},
                           {QStringLiteral("17"), 17, 1, 100.0 / 12}}},
        TCasoDistribuicao{"IdadePorClasses",
                          2,
                          true,
                          {{QStringLiteral("Até 3 dias"), 1, 7, 700.0 / 12},
                           {QStringLiteral("4 a 10 dias"), 2, 4, 100.0 / 3},
                           {QStringLiteral("Não identificado"), 9999, 1, 100.0 / 12}}},
        TCasoDistribuicao{"DiaDaSemana",
                          4,
                          false,
                          {{QStringLiteral("Domingo"), 1, 2, 100.0 / 6},
                           {QStringLiteral("Segunda"), 2, 1, 100.0 / 12},
                           {QStringLiteral("Quinta"), 5, 4, 100.0 / 3},
                           {QStringLiteral("Sexta"), 6, 5, 500.0 / 12}}},
        // without classes a death without hour sorts last
        TCasoDistribuicao{"Hora",
                          5,
                          false,
                          {{QStringLiteral("03"), 3, 5, 500.0 / 12},
                           {QStringLiteral("08"), 8, 2, 100.0 / 6},
                           {QStringLiteral("19"), 19, 4, 100.0 / 3},
                           {QStringLiteral("Sem hora"), 99, 1, 100.0 / 12}}},
        TCasoDistribuicao{"FaixaDeHorario",
                          5,
                          true,
                          {{QStringLiteral("00:00 às 05:59"), QStringLiteral("00:00 às 05:59"), 5, 500.0 / 12},
                           {QStringLiteral("06:00 às 11:59"), QStringLiteral("06:00 às 11:59"), 2, 100.0 / 6},
                           {QStringLiteral("18:00 às 23:59"), QStringLiteral("18:00 às 23:59"), 4, 100.0 / 3},
                           {QStringLiteral("Sem hora"), QStringLiteral("Sem hora"), 1, 100.0 / 12}}},
        TCasoDistribuicao{"Funcionario",
                          6,
                          false,
                          {{QStringLiteral("JOAO"), 901, 7, 700.0 / 12},
                           {QStringLiteral("MARIA"), 902, 4, 100.0 / 3},
                           {QStringLiteral("(Não informado)"), QVariant(), 1, 100.0 / 12}}}),
    [](const ::testing::TestParamInfo<TCasoDistribuicao>& i) { return std::string(i.param.nome); });

TEST_F(GraficosMortalidade, TheWeaningReadingCountsTheDeathsOfTheLittersFinallyWeaned) {
    // February and March: sow A's 3 deaths (one dated January) and sow B's 4
    EXPECT_EQ(distribuicao(1, false, false, QDate(2023, 2, 1), QDate(2023, 3, 31)),
              (std::vector<TCategoria>{{QStringLiteral("ESMAGAMENTO"), 950, 6, 600.0 / 7}, {QString(), QVariant(), 1, 100.0 / 7}}));
    // January holds only a partial weaning, which carries no death
    EXPECT_TRUE(distribuicao(1, false, false, QDate(2023, 1, 1), QDate(2023, 1, 31)).empty());
    // the chosen month is February's weaning; the weekdays stay those of the deaths
    EXPECT_EQ(distribuicao(4, false, false, Inicio, Fim, {}, 2),
              (std::vector<TCategoria>{{QStringLiteral("Domingo"), 1, 2, 200.0 / 3}, {QStringLiteral("Segunda"), 2, 1, 100.0 / 3}}));
}

TEST_F(GraficosMortalidade, TheDistributionAppliesEveryFilterAndAnOpenBound) {
    // the year of a period bar applies to grouped graphs
    EXPECT_TRUE(distribuicao(1, false, true, Inicio, Fim, {FiltroAno(QStringLiteral("AD.Data"), tpMes, 2022)}).empty());
    // a drill-down from the cause graph into the employees: the total follows it
    EXPECT_EQ(distribuicao(6, false, true, Inicio, Fim, {FiltroCategoria(1, QStringLiteral("M.cdCausa"), Esmagamento)}),
              (std::vector<TCategoria>{{QStringLiteral("MARIA"), 902, 4, 200.0 / 3}, {QStringLiteral("JOAO"), 901, 2, 100.0 / 3}}));
    // no start: every death up to February
    EXPECT_EQ(distribuicao(1, false, true, QDate(), QDate(2023, 2, 28)),
              (std::vector<TCategoria>{{QStringLiteral("ESMAGAMENTO"), 950, 2, 200.0 / 3}, {QString(), QVariant(), 1, 100.0 / 3}}));
    EXPECT_THROW(distribuicao(7, false, true), EvdErro);
}

TEST_F(GraficosMortalidade, ADrillDownFromAnHourBandSelectsItsDeaths) {
    auto faixa = [](const char* legenda) {
        return TFiltros{{5, {}, RetornaFaixaHorario(QStringLiteral("M.Hora"), QString::fromUtf8(legenda)), -1}};
    };
    EXPECT_EQ(distribuicao(1, false, true, Inicio, Fim, faixa("06:00 às 11:59")),
              (std::vector<TCategoria>{{QStringLiteral("ESMAGAMENTO"), 950, 2, 100}}));
    EXPECT_EQ(distribuicao(6, false, true, Inicio, Fim, faixa("Sem hora")),
              (std::vector<TCategoria>{{QStringLiteral("(Não informado)"), QVariant(), 1, 100}}));
    // the weaning reading of February: sow A's deaths of 08:30 and without hour
    EXPECT_EQ(taxas(false, tpMes, faixa("06:00 às 11:59"))[0], (TTaxa{2023, 2, 2, 13, 100.0 * 2 / 13}));
}

TEST_F(GraficosMortalidade, CauseByAgeClassFillsTheCrossTable) {
    classeIdade(1, 0, 3, "Até 3 dias");
    classeIdade(2, 4, 10, "4 a 10 dias");
    distribuicao(3, false, true);
    Abre(QStringLiteral("SELECT nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, Quantidade, Total, nmLegenda FROM ") +
         RetornaTabelaTemp(NomeTabelaCruzamento(4)) + QStringLiteral(" ORDER BY cdTituloColuna, nmVariavel"));
    using TCelula = std::tuple<QString, QString, int, int>;
    std::vector<TCelula> v;
    for (; !q.Eof(); q.Next()) {
        EXPECT_EQ(num("Total"), 12);
        EXPECT_EQ(Coluna(QStringLiteral("nmLegenda")).toString().trimmed(), QStringLiteral("legenda"));
        EXPECT_EQ(Coluna(QStringLiteral("ordemVariavel")).toString(), Coluna(QStringLiteral("nmVariavel")).toString());
        v.emplace_back(Coluna(QStringLiteral("nmVariavel")).toString().trimmed(), Coluna(QStringLiteral("nmTituloColuna")).toString(),
                       num("cdTituloColuna"), num("Quantidade"));
    }
    EXPECT_EQ(v, (std::vector<TCelula>{{QStringLiteral("DIARREIA"), QStringLiteral("<= 3"), 1, 5 },
                                       {QStringLiteral("ESMAGAMENTO"), QStringLiteral("<= 3"), 1, 2 },
                                       {QStringLiteral("ESMAGAMENTO"), QStringLiteral(">= 4"), 2, 4 },
                                       {QString(), QStringLiteral("Não Identificado"), 999, 1}}));

    // the related table the graph centre shows: causes by rows, the three age columns
    ASSERT_EQ(TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, 4), 3);
    std::vector<std::tuple<QString, int, int, int, int>> linhas;
    for (; !q.Eof(); q.Next())
        linhas.emplace_back(Coluna(QStringLiteral("nmVariavel")).toString().trimmed(), num("quantidade0"), num("quantidade1"),
                            num("quantidade2"), num("TotalLinha"));
    EXPECT_EQ(linhas, (std::vector<std::tuple<QString, int, int, int, int>>{{QString(), 0, 0, 1, 1},
                                                                           {QStringLiteral("DIARREIA"), 5, 0, 0, 5},
                                                                           {QStringLiteral("ESMAGAMENTO"), 2, 4, 0, 6},
                                                                           {QStringLiteral("Total"), 7, 4, 1, 12}}));
}

}  // namespace
