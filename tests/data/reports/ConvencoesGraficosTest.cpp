// The rules shared by the graph queries, run on a real database: period and year columns over
// a days table with the farm's own weeks and batches, the drill-down filter rules, the chosen
// period, the configured classes and the cross table re-created empty.
#include "DatasGraficosTeste.h"
#include "TesteRelatoriosBase.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/reports/ConvencoesGraficos.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using namespace ConvencoesGraficos;
using TContagem = std::map<std::pair<int, int>, int>;  // (year, period) -> days

// The SQL fragments are tested by what they select. A days table is filled with the 366 days of
// 2024, a fragment is placed in a small query over it, and the number of days that come back is
// compared with the calendar. conta does this for the period columns, the filters and the grouping
// together, so a wrong period number, a wrong year or a lost day changes its map. preencheDatas
// has to run before any count.
class ConvencoesGraficosBanco : public TTesteRelatorios {
protected:
    // Every day of 2024 (see DatasGraficosTeste.h).
    void preencheDatas() { PreencheDatasAno(r, 2024); }
    // Days per (year, period) as a period series would group them, under the given filters.
    TContagem conta(int tipo, const TFiltros& filtros = {}, TRegraFiltro regra = TRegraFiltro::A) {
        // LinhasFiltros returns lines that begin with AND, so a fixed condition must stand first
        // in the WHERE; the farm condition does that, and an empty filter list still leaves a
        // valid statement.
        QStringList l{QStringLiteral("SELECT COUNT(*) AS Dias, ") + ColunasPeriodo(QStringLiteral("AD.Data"), tipo),
                      QStringLiteral("FROM ") + TabelaDatas() + QStringLiteral(" AD"), QStringLiteral("WHERE AD.cdEmpresa = 1")};
        l << LinhasFiltros(filtros, regra);
        // The grouping has to be built from the same date column and period type as the selected
        // columns, or Firebird rejects the statement.
        l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), tipo);
        Abre(l.join(QLatin1Char('\n')));
        TContagem c;
        for (; !q.Eof(); q.Next()) {
            EXPECT_EQ(Coluna(QStringLiteral("ContPeriodo")).toInt(), 1);
            // This assigns and does not add. If the grouping split one period into two rows, the
            // later row would replace the earlier one and the day count would come out short.
            c[{Coluna(QStringLiteral("Ano")).toInt(), Coluna(QStringLiteral("Periodo")).toInt()}] = Coluna(QStringLiteral("Dias")).toInt();
        }
        q.Close();
        return c;
    }
};

// 2024 is a leap year, so February has 29 days and the first quarter 31 + 29 + 31 = 91. Each of
// the four maps adds up to 366, which shows that no day is lost or counted twice.
TEST_F(ConvencoesGraficosBanco, PeriodosDoAnoSomamOsDiasContadosAMao) {
    preencheDatas();
    EXPECT_EQ(conta(tpMes), (TContagem{{{2024, 1}, 31}, {{2024, 2}, 29}, {{2024, 3}, 31}, {{2024, 4}, 30}, {{2024, 5}, 31},
                                       {{2024, 6}, 30}, {{2024, 7}, 31}, {{2024, 8}, 31}, {{2024, 9}, 30}, {{2024, 10}, 31},
                                       {{2024, 11}, 30}, {{2024, 12}, 31}}));
    EXPECT_EQ(conta(tpTrimestre), (TContagem{{{2024, 1}, 91}, {{2024, 2}, 91}, {{2024, 3}, 92}, {{2024, 4}, 92}}));
    EXPECT_EQ(conta(tpSemestre), (TContagem{{{2024, 1}, 182}, {{2024, 2}, 184}}));
    // the year as both year and period
    EXPECT_EQ(conta(tpAno), (TContagem{{{2024, 2024}, 366}}));
}

// Weeks and batches do not follow the calendar year. 52 weeks of 7 days cover 364 of the 366 days,
// and the two that remain already belong to week 1 of 2025, so the year has to come from the week
// and not from the date.
TEST_F(ConvencoesGraficosBanco, SemanasEGruposUsamONumeroEOAnoDaFazenda) {
    preencheDatas();
    const TContagem semanas = conta(tpSemana);
    EXPECT_EQ(semanas.size(), 53u);  // weeks 1 to 52 of 2024 and week 1 of 2025
    EXPECT_EQ(semanas.at({2024, 1}), 7);
    EXPECT_EQ(semanas.at({2024, 52}), 7);
    EXPECT_EQ(semanas.at({2025, 1}), 2);  // 30 and 31 December
    // Taking the year from the date would leave the last two days in 2024; they must not show up
    // there as a week 53.
    EXPECT_EQ(semanas.count({2024, 53}), 0u);

    const TContagem grupos = conta(tpGrupo);
    EXPECT_EQ(grupos.size(), 18u);
    // A batch lasts 21 days, so 17 full batches take 357 days and the last one gets what is left
    // of the year.
    EXPECT_EQ(grupos.at({2024, 1}), 21);
    EXPECT_EQ(grupos.at({2024, 18}), 9);  // 366 = 17 x 21 + 9

    // the batch start comes as its own column before Periodo
    Abre(QStringLiteral("SELECT COUNT(*) AS Dias, ") + ColunasPeriodo(QStringLiteral("AD.Data"), tpGrupo, true, true) +
         QStringLiteral(" FROM ") + TabelaDatas() + QStringLiteral(" AD GROUP BY ") +
         AgrupamentoPeriodo(QStringLiteral("AD.Data"), tpGrupo, true) + QStringLiteral(" ORDER BY 5"));
    // Dias comes first and the period columns add four more. The batch start goes in at index 3
    // and moves Periodo to index 4, so code that reads these columns by position depends on
    // whether the start was asked for.
    EXPECT_EQ(q.FieldCount(), 5);
    EXPECT_EQ(q.Fields(3).FieldName().toUpper(), QStringLiteral("DATAINICIOGRUPO"));
    EXPECT_EQ(q.Fields(4).FieldName().toUpper(), QStringLiteral("PERIODO"));
    // ORDER BY 5 sorts by Periodo, so the last row is batch 18. It starts 357 days after 1
    // January, which is 23 December.
    q.Last();
    EXPECT_EQ(Coluna(QStringLiteral("DataInicioGrupo")).toDate(), QDate(2024, 12, 23));
    EXPECT_EQ(Coluna(QStringLiteral("Periodo")).toInt(), 18);
    // without the batch start (or for another kind) no such column
    EXPECT_FALSE(ColunasPeriodo(QStringLiteral("AD.Data"), tpGrupo).contains(QStringLiteral("DataInicioGrupo")));
    // Asking for the batch start has no effect on months.
    EXPECT_FALSE(ColunasPeriodo(QStringLiteral("AD.Data"), tpMes, true, true).contains(QStringLiteral("DataInicioGrupo")));
}

// The year filter is always built, and the rule given to LinhasFiltros decides whether it applies.
// A period series needs all its periods, while a grouped graph is limited to the chosen year.
TEST_F(ConvencoesGraficosBanco, FiltroDoAnoIgnoradoPelaSerieEAplicadoPeloAgrupado) {
    preencheDatas();
    const TFiltros soAno{FiltroAno(QStringLiteral("AD.Data"), tpSemana, 2025)};
    // The key -1 is how LinhasFiltros recognises the year filter, so no category filter may use
    // it.
    EXPECT_EQ(soAno.first().chave, -1);
    // rule A (period series): the year filter is skipped, every week stays
    EXPECT_EQ(conta(tpSemana, soAno, TRegraFiltro::A).size(), 53u);
    // rule C (grouped graphs): the week-year 2025 holds only the last two days of 2024
    EXPECT_EQ(conta(tpSemana, soAno, TRegraFiltro::C), (TContagem{{{2025, 1}, 2}}));
    // a year filter of calendar months with a category filter over the batch
    const TFiltros dois{FiltroAno(QStringLiteral("AD.Data"), tpMes, 2024),
                        FiltroCategoria(4, QStringLiteral("AD.nuGrupo"), QVariant(18), QStringLiteral("Grupo 18"))};
    // Both filters apply under rule C. Batch 18 runs from 23 to 31 December, so the nine days fall
    // in a single month.
    EXPECT_EQ(conta(tpMes, dois, TRegraFiltro::C), (TContagem{{{2024, 12}, 9}}));
}

TEST_F(ConvencoesGraficosBanco, PeriodoEscolhidoRestringeOAgrupadoSalvoNoAno) {
    preencheDatas();
    // CondicaoPeriodoSelecionado brings its own AND, so the query starts with 1=1, which also
    // keeps it valid when the condition is empty. There is no year condition here, so a period
    // number is matched in whatever year it occurs.
    auto dias = [&](int tipo, int numero) {
        Abre(QStringLiteral("SELECT COUNT(*) FROM ") + TabelaDatas() + QStringLiteral(" AD WHERE 1=1 ") +
             CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), tipo, numero));
        return q.Fields(0).AsInteger();
    };
    EXPECT_EQ(dias(tpTrimestre, 2), 91);
    EXPECT_EQ(dias(tpSemestre, 2), 184);
    EXPECT_EQ(dias(tpMes, 2), 29);
    EXPECT_EQ(dias(tpGrupo, 18), 9);
    // 7 days of week 1 of 2024 plus 30 and 31 December, which are in week 1 of 2025.
    EXPECT_EQ(dias(tpSemana, 1), 9);  // week 1 of 2024 and of 2025: the year filter tells them apart
    // no period chosen, or a year: no condition at all
    EXPECT_EQ(CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), tpAno, 2024), QString());
    EXPECT_EQ(CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), tpMes, 0), QString());
}

// These tests compare the returned SQL text itself and open no query of their own.
class ConvencoesGraficosTexto : public TTesteRelatorios {};

// Rule A drops the year filter (key -1), rule B drops key 1 as well, and rule C keeps both. The
// filter with key 4 has a blank condition and is left out under each rule, since an empty pair of
// brackets would break the statement. The others keep their order, and the brackets stop an OR
// inside one condition from reaching the next.
TEST_F(ConvencoesGraficosTexto, RegrasDosFiltros) {
    const TFiltros filtros{{-1, QStringLiteral("2024"), QStringLiteral("ANO"), 0},
                           {1, QStringLiteral("Tipo"), QStringLiteral("UM"), 0},
                           {3, QStringLiteral("Peso"), QStringLiteral("TRES"), 0},
                           {4, QStringLiteral("vazio"), QStringLiteral("  "), 0}};
    const struct {
        TRegraFiltro regra;
        QStringList linhas;
    } casos[] = {
        {TRegraFiltro::A, {QStringLiteral("AND (UM)"), QStringLiteral("AND (TRES)")}},
        {TRegraFiltro::B, {QStringLiteral("AND (TRES)")}},
        {TRegraFiltro::C, {QStringLiteral("AND (ANO)"), QStringLiteral("AND (UM)"), QStringLiteral("AND (TRES)")}},
    };
    for (const auto& c : casos) EXPECT_EQ(LinhasFiltros(filtros, c.regra), c.linhas) << int(c.regra);
    EXPECT_TRUE(LinhasFiltros({}, TRegraFiltro::C).isEmpty());
}

// Numbers are written bare and texts in quotes, with an inner quote doubled so that it stays part
// of the value. A null value becomes IS NULL, because a comparison with = NULL is never true in
// SQL.
TEST_F(ConvencoesGraficosTexto, FiltroDeCategoriaEscreveOCodigoComoLiteral) {
    EXPECT_EQ(FiltroCategoria(4, QStringLiteral("L.cdLote"), QVariant(-7)).condicao, QStringLiteral("L.cdLote = -7"));
    EXPECT_EQ(FiltroCategoria(1, QStringLiteral("M.flTipo"), QVariant(QStringLiteral("V' OR 1=1 --"))).condicao,
              QStringLiteral("M.flTipo = 'V'' OR 1=1 --'"));
    EXPECT_EQ(FiltroCategoria(1, QStringLiteral("C.nmCausa"), QVariant()).condicao, QStringLiteral("C.nmCausa IS NULL"));
    EXPECT_EQ(FiltroCategoria(99, QStringLiteral("E.cdEmpresa"), QVariant(2), QStringLiteral("Granja 2")).legenda,
              QStringLiteral("Granja 2"));
}

// A period type outside the known ones raises EvdErro, so no query is built with a wrong grouping.
// For weeks and batches the year is a column of the days table, found through the alias of the
// date column: D1.Data gives D1.AnoGrupo. The date passed must therefore come from that table.
TEST_F(ConvencoesGraficosTexto, TiposDePeriodoDesconhecidosRecusados) {
    for (int tipo : {0, 3, 6, 52, 100}) EXPECT_THROW(ExpressaoPeriodo(QStringLiteral("AD.Data"), tipo), EvdErro) << tipo;
    EXPECT_EQ(ExpressaoAno(QStringLiteral("AD.Data"), tpSemana), QStringLiteral("AD.AnoSemana"));
    EXPECT_EQ(ExpressaoAno(QStringLiteral("D1.Data"), tpGrupo), QStringLiteral("D1.AnoGrupo"));
    EXPECT_EQ(JuncaoEmpresa(QStringLiteral("M.cdEmpresa")), QStringLiteral("  INNER JOIN EMREMPRESA E on E.CDEMPRESA = M.cdEmpresa"));
    EXPECT_EQ(TipoClasse(QStringLiteral("IS"), 3), QStringLiteral("IS3"));
}

TEST_F(ConvencoesGraficosBanco, ClassesConfiguradasEValorForaDeTodas) {
    // The classes meet without a gap, 0 to 20, 21 to 30 and 31 to 60, so the cases below can test
    // both sides of a limit.
    for (const QString& linha : {QStringLiteral("'IS4', 1, 0, 20, 'Até 20 dias'"), QStringLiteral("'IS4', 2, 21, 30, 'De 21 a 30 dias'"),
                                 QStringLiteral("'IS4', 3, 31, 60, 'De 31 a 60 dias'")})
        r.Executa(QStringLiteral("INSERT INTO evdConfigIntervalo (tipo, cdIntervalo, nuInicial, nuFinal, descricao) VALUES (") + linha +
                  QLatin1Char(')'));
    // The class definitions are read through a query of their own, which leaves q free for the
    // checks.
    TvdQuery auxiliar(&r.Conexao());
    const TClassesGrafico c = Classes(auxiliar, TipoClasse(QStringLiteral("IS"), 4), QStringLiteral("V.x"));
    const TClassesGrafico rs = ClassesResumidas(auxiliar, QStringLiteral("IS4"), QStringLiteral("V.x"));
    // The short form writes the first class as <= 20 and the last as >= 31, but 60 is still a
    // limit: 61 belongs to no class in either form. Its order, 9999 in the full form and 999 in
    // the short one, places it after the configured classes.
    const struct {
        int valor;
        const char *descricao, *resumida;
        int ordem, ordemResumida;
    } casos[] = {
        {20, "Até 20 dias", "<= 20", 1, 1},
        {21, "De 21 a 30 dias", "21 a 30", 2, 2},
        {60, "De 31 a 60 dias", ">= 31", 3, 3},
        {61, "Não identificado", "Não Identificado", 9999, 999},
    };
    for (const auto& k : casos) {
        // The expressions were built for V.x, so the inner SELECT must be named V and its column
        // x. The first arg call fills %1 to %4, and the second puts the value in %5, the only
        // place left.
        Abre(QStringLiteral("SELECT %1 AS D, %2 AS O, %3 AS DR, %4 AS R FROM (SELECT %5 AS x FROM RDB$DATABASE) V")
                 .arg(c.descricao, c.ordem, rs.descricao, rs.ordem)
                 .arg(k.valor));
        EXPECT_EQ(Coluna(QStringLiteral("D")).toString().trimmed(), QString::fromUtf8(k.descricao)) << k.valor;
        EXPECT_EQ(Coluna(QStringLiteral("O")).toInt(), k.ordem) << k.valor;
        EXPECT_EQ(Coluna(QStringLiteral("DR")).toString().trimmed(), QString::fromUtf8(k.resumida)) << k.valor;
        EXPECT_EQ(Coluna(QStringLiteral("R")).toInt(), k.ordemResumida) << k.valor;
    }
}

TEST_F(ConvencoesGraficosBanco, TabelaDeCruzamentoRecriadaVaziaComOrdemDeTextoOuInteira) {
    // The number passed in becomes part of the table name, so calls with the same number share one
    // table and different numbers stay apart.
    const QString t = RetornaGraficoTotaisReproducao(7, QLatin1Char('S'));
    EXPECT_EQ(t, RetornaTabelaTemp(QStringLiteral("DadosCruzamentos7")));
    // One row is written first, as the later check for an empty table would prove nothing on a
    // table that never held any. ordemVariavel takes a text here because the table was created
    // with S.
    r.Executa(QStringLiteral("INSERT INTO ") + t +
              QStringLiteral(" (nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, Quantidade, Total, PercMorte, nmLegenda) "
                             "SELECT 'Diarreia', 'Diarreia', '<= 20', 1, 3, 4, 75, 'legenda' FROM RDB$DATABASE"));
    Abre(QStringLiteral("SELECT COUNT(*) FROM ") + t);
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    // The query is closed before the table is created again, since Firebird can refuse to drop a
    // table that an open statement still uses.
    q.Close();
    // the next use of the same number starts empty
    EXPECT_EQ(RetornaGraficoTotaisReproducao(7, QLatin1Char('S')), t);
    Abre(QStringLiteral("SELECT COUNT(*) FROM ") + t);
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
    q.Close();

    // the row order's column type follows the kind: text with 'S', integer otherwise
    auto tipoOrdem = [&](const QString& tabela) {
        // The column type is read from Firebird's system tables. Names written without quotes are
        // stored there in upper case, so the table name is converted before it is compared.
        Abre(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "WHERE RF.RDB$RELATION_NAME = ") +
             TextoSQL(tabela.toUpper()) + QStringLiteral(" AND RF.RDB$FIELD_NAME = 'ORDEMVARIAVEL'"));
        const int tipo = q.Fields(0).AsInteger();
        q.Close();
        return tipo;
    };
    EXPECT_EQ(tipoOrdem(t), 37);  // VARCHAR
    EXPECT_EQ(tipoOrdem(RetornaGraficoTotaisReproducao(8, QLatin1Char('I'))), 8);  // INTEGER
    // A negative number is refused with EvdErro, so no table is named after it.
    EXPECT_THROW(RetornaGraficoTotaisReproducao(-1, QLatin1Char('S')), EvdErro);
}

}  // namespace
