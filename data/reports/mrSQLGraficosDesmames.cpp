// Weaning graphs (see mrSQLGraficosDesmames.h).
#include "data/reports/mrSQLGraficosDesmames.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Date column of the joined date table, not of the weaning. The period expressions and the period
// condition are built on it, so they only work in a query that contains the AD join of juncoes().
const QString kData = QStringLiteral("AD.Data");

// Partial weanings older than this many days before the range are not added to their litter.
constexpr int kDiasParciais = 300;

// Throws before any grouping SQL is built. The switches below treat their default branch as the
// farm, so without this check an unknown number, such as 5 in the weight graph, would quietly
// return the farm graph.
void exigeCategoria(int categoria, std::initializer_list<int> validas) {
    for (int c : validas)
        if (c == categoria) return;
    throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(categoria));
}

// Firebird truncates the division of two integers, so 3 / 4 would give 0. Casting the numerator
// alone is enough to make the whole division floating point.
QString dbl(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS DOUBLE PRECISION)"); }
// x / IIF(d>0, d, 1) in floating point.
QString razao(const QString& x, const QString& d) {
    // A divisor that is zero or null fails the > 0 test and becomes 1, so the result is then x
    // itself and not an error: 0 over 0 gives 0. The expression d is written twice into the SQL,
    // so pass a plain column name where possible.
    return dbl(x) + QStringLiteral(" / IIF(") + d + QStringLiteral(" > 0, ") + d + QStringLiteral(", 1)");
}

// The weanings placed on their date, with the sow, the farrowing and the covering of the litter.
QStringList juncoes() {
    // These are inner joins, so a weaning without its sow, farrowing, covering or a row for its
    // date in the date table drops out of the graph. That is why the public methods call
    // PreparaDatas for the same range before they open a query. The aliases D, AD, M, P and C are
    // the ones the other helpers, the categories and the conditions refer to.
    return {QStringLiteral("FROM emrDesmame D"), QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = D.dtDesmame"),
            QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = D.cdMatriz"),
            QStringLiteral("  INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura"),
            QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura")};
}

// Starts the WHERE clause, so it has to follow the last join, and whatever is appended after it
// must begin with AND. Both ends of the range are included.
QStringList condicoes(const QDate& DataInicial, const QDate& DataFinal, bool soFinais) {
    QStringList l{QStringLiteral("WHERE D.") + FiltroEmpresa(), QStringLiteral("AND D.dtDesmame >= ") + s().getFormatedDate(DataInicial),
                  QStringLiteral("AND D.dtDesmame <= ") + s().getFormatedDate(DataFinal)};
    // Without this line partial weanings come in as rows of their own, each dated on its own day.
    // Queries that leave it out must not also join the partial sums, or those piglets would be
    // counted twice.
    if (soFinais) l << QStringLiteral("AND D.flDesmameParcial = 'N'");
    return l;
}

// Conditions of a grouped graph: its population, the chosen period and every filter.
QStringList condicoesDistribuicao(const QDate& DataInicial, const QDate& DataFinal, bool soFinais, int NumeroPeriodo,
                                  int TipoPeriodo, const TFiltros& Filtros) {
    // The callers put the returned list both in the grouped query and in the subquery for the
    // grand total. Keeping the two identical is what makes the percentages of the groups add up to
    // 100. Filters are written under rule C here, while the period graphs use rule A.
    QStringList l = condicoes(DataInicial, DataFinal, soFinais);
    const QString periodo = CondicaoPeriodoSelecionado(kData, TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) l << periodo;
    l << LinhasFiltros(Filtros, TRegraFiltro::C);
    return l;
}

// One row per litter: the partial weanings from 300 days before the range up to its end, their
// piglets, their weight and the sum of their ages (days x piglets), each 0 when not positive.
QString desmamesParciaisRecentes(const QDate& DataInicial, const QDate& DataFinal) {
    // Age is weighted by piglets so that it can be added up across weanings and divided by piglets
    // only at the end. Partial weanings of 5 piglets at 18 days and 7 at 24 days give 90 + 168 =
    // 258, and 258 / 12 = 21.5 days on average.
    const QString idade = QStringLiteral("(") + s().GetSQLDiferencaDias(QStringLiteral("MV2.dtMovimentacao"), QStringLiteral("MV2.dtNascimento")) +
                          QStringLiteral(") * Ds.nuDesmamado");
    // Also turns a null sum into 0, because null > 0 is not true. That happens when none of the
    // partial weanings of a litter has a movement row.
    const auto positivo = [](const QString& soma) { return QStringLiteral("IIF(") + soma + QStringLiteral(" > 0, ") + soma + QStringLiteral(", 0)"); };
    // A partial weaning without its movement row keeps its piglets; only its weight and age are missing.
    return QStringList{QStringLiteral("(SELECT Ds.cdCobertura,"),
                       positivo(QStringLiteral("SUM(Ds.nuDesmamado)")) + QStringLiteral(" AS nuDesmamadosParc,"),
                       positivo(QStringLiteral("SUM(MV2.Peso)")) + QStringLiteral(" AS PesoTotalDesmamadosParc,"),
                       positivo(QStringLiteral("SUM(") + idade + QStringLiteral(")")) + QStringLiteral(" AS SomaIdadeDesmamadosParc"),
                       QStringLiteral("   FROM emrDesmame Ds"), QStringLiteral("     INNER JOIN emrMatriz Ms ON Ms.cdMatriz = Ds.cdMatriz"),
                       QStringLiteral("     LEFT JOIN emrMovAnimais MV2 ON Ds.cdMovAnimais = MV2.cdMovAnimais"),
                       QStringLiteral("   WHERE Ds.") + FiltroEmpresa(), QStringLiteral("   AND Ds.flDesmameParcial = 'S'"),
                       QStringLiteral("   AND Ds.dtDesmame >= ") + s().getFormatedDate(DataInicial.addDays(-kDiasParciais)),
                       QStringLiteral("   AND Ds.dtDesmame <= ") + s().getFormatedDate(DataFinal), QStringLiteral("   GROUP BY Ds.cdCobertura) D2")}
        .join(QLatin1Char('\n'));
}

// Sub1 and Sub2 of the weight graphs over Sub0 (one row per final weaning with its litter's
// partial weanings), grouped by the columns of Sub0 given, with `extras` carried into Sub2.
QStringList somasPeso(const QStringList& sub0, const QString& colunasGrupo, const QString& extras) {
    // Piglets of one litter, final plus partial, with null or negative counts taken as 0. It is
    // the weight given to the litter's mean birth weight below.
    const QString pos = QStringLiteral("(IIF(nuDesmamado > 0, nuDesmamado, 0) + IIF(nuDesmamadosParc > 0, nuDesmamadosParc, 0))");
    // Litters without a birth weight are left out of both the sum and its divisor. With 10 piglets
    // at 1.4 and 12 without a record, the mean is 14 / 10 = 1.4, not 14 / 22.
    const QString comPesoNasc = QStringLiteral("PesoMedioNascimento > 0");
    // Age at the final weaning, taken from its movement row. The names carry no alias because they
    // are read from Sub0, which must therefore export both dates.
    const QString idade = s().GetSQLDiferencaDias(QStringLiteral("dtMovimentacao"), QStringLiteral("dtNascimento"));
    // Built in layers because an alias can't be reused in the select list that defines it: Sub1
    // adds up, and this outer level divides the sums. `extras` must be empty or end in a comma,
    // since the first ratio follows it directly. PesoLeitegada divides by weanings without nurse
    // sows, though their weight is in the sum: litters of 80 and 76 and a nurse sow's 24 give 180
    // / 2 = 90.
    QStringList l{QStringLiteral("SELECT S1.*,") + extras,
                  razao(QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalDesmames")) + QStringLiteral(" AS PesoLeitegada,"),
                  razao(QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalDesmamados")) + QStringLiteral(" AS PesoMedioDesm,"),
                  razao(QStringLiteral("SomaIdadeDesmame"), QStringLiteral("TotalDesmamados")) + QStringLiteral(" AS IdadeMediaDesm,"),
                  razao(QStringLiteral("PesoTotalNascimento"), QStringLiteral("nuDesmadosNascRelDesmames")) + QStringLiteral(" AS PesoMedioNasc,"),
                  dbl(s().getFormatedFloat(ContextoGranja.DiasLactacao_R)) + QStringLiteral(" AS IdadeMeta, 1 AS ContPeriodo"),
                  QStringLiteral("FROM (SELECT SUM(IIF(flMaeDeLeite = 'N', 1, 0)) AS TotalDesmames,"),
                  QStringLiteral("  COALESCE(SUM(nuDesmamado), 0) + SUM(nuDesmamadosParc) AS TotalDesmamados,"),
                  QStringLiteral("  SUM(PesoLeitegada) + SUM(PesoTotalDesmamadosParc) AS PesoTotalLeitegada,"),
                  QStringLiteral("  COALESCE(SUM((") + idade + QStringLiteral(") * nuDesmamado), 0) + SUM(SomaIdadeDesmamadosParc) AS SomaIdadeDesmame,"),
                  QStringLiteral("  SUM(IIF(") + comPesoNasc + QStringLiteral(", PesoMedioNascimento * ") + pos + QStringLiteral(", 0)) AS PesoTotalNascimento,"),
                  QStringLiteral("  SUM(IIF(") + comPesoNasc + QStringLiteral(", ") + pos + QStringLiteral(", 0)) AS nuDesmadosNascRelDesmames,"),
                  QStringLiteral("  ") + colunasGrupo,
                  QStringLiteral("FROM (")};
    // colunasGrupo is used both in the select list and in GROUP BY, so it must hold aliases that
    // sub0 defines, such as "Ano, Periodo".
    l << sub0 << QStringLiteral(") S0") << QStringLiteral("GROUP BY ") + colunasGrupo << QStringLiteral(") S1");
    return l;
}

// The columns of Sub0 of the weight graphs: one final weaning and its litter's partial weanings.
QStringList colunasPeso() {
    // Ends in a comma: the caller has to append its own grouping columns before the joins. The
    // partial sums are turned from null to 0 here because Sub1 adds them without a COALESCE; in a
    // group where no litter had partial weanings, a null would wipe out the whole total.
    return {QStringLiteral("SELECT C.flMaeDeLeite, D.nuDesmamado, COALESCE(D2.nuDesmamadosParc, 0) AS nuDesmamadosParc,"),
            QStringLiteral("  COALESCE(D.PesoLeitegada, 0) AS PesoLeitegada, COALESCE(D2.PesoTotalDesmamadosParc, 0) AS PesoTotalDesmamadosParc,"),
            QStringLiteral("  D.dtDesmame, P.dtMediaNascimento, COALESCE(D2.SomaIdadeDesmamadosParc, 0) AS SomaIdadeDesmamadosParc,"),
            QStringLiteral("  P.PesoMedioNascimento, P.nuVivo, D.nuRecebido, D.nuDoado, MV.dtMovimentacao, MV.dtNascimento,")};
}

QStringList juncoesPeso(const QDate& DataInicial, const QDate& DataFinal) {
    // Both additions are left joins, so a final weaning without a movement row or without partial
    // weanings stays in the graph. The partial sums are already grouped by covering, so joining
    // them can't multiply the rows.
    QStringList l = juncoes();
    l << QStringLiteral("  LEFT JOIN emrMovAnimais MV ON MV.cdMovAnimais = D.cdMovAnimais")
      << QStringLiteral("  LEFT JOIN ") + desmamesParciaisRecentes(DataInicial, DataFinal) + QStringLiteral(" ON D.cdCobertura = D2.cdCobertura");
    return l;
}

QString gpd() {
    // Daily gain from the means of the group, not the mean of each litter's gain: (6.2 - 1.4) / 24
    // = 0.2. It reads aliases computed by somasPeso, so it can only stand in a select around that
    // query.
    return QStringLiteral("(PesoMedioDesm - PesoMedioNasc) / IIF(IdadeMediaDesm > 0, IdadeMediaDesm, 1) AS GPD");
}

// The sums of the weaned-piglet graphs over final weanings with their litters' partial piglets
// (DP), or over every weaning.
QStringList somasDesmamados(bool TodosDesmames) {
    return {QStringLiteral("  SUM(IIF(C.flMaeDeLeite = 'N', 1, 0)) AS TotalDesmames,"), QStringLiteral("  SUM(P.nuVivo) AS TotalVivos,"),
            TodosDesmames ? QStringLiteral("  SUM(D.nuDesmamado) AS TotalDesmamados,")
                          : QStringLiteral("  SUM(D.nuDesmamado) + ") + s().GetSQLCoalesce(QStringLiteral("SUM(DP.nuDesmamado)"), QStringLiteral("0")) +
                                QStringLiteral(" AS TotalDesmamados,")};
}

// Unlike razao(), a zero divisor gives 0 here. A group holding only nurse sows has weaned piglets
// but TotalDesmames = 0, and its means are shown as 0 instead of as the raw totals.
QString medias() {
    return QStringLiteral("IIF(TotalDesmames > 0, ") + dbl(QStringLiteral("TotalVivos")) + QStringLiteral(" / TotalDesmames, 0) AS MediaVivos, IIF(TotalDesmames > 0, ") +
           dbl(QStringLiteral("TotalDesmamados")) + QStringLiteral(" / TotalDesmames, 0) AS MediaDesmamados");
}

// Must come after juncoes(), whose farrowing alias P it joins on. Being a left join, it keeps
// litters that had no partial weaning.
QString juncaoParciais() {
    return QStringLiteral("  LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" DP ON DP.cdCobertura = P.cdCobertura");
}

// Descricao, Ordem and what a grouped graph groups and orders by.
struct TCategoria {
    // descricao and ordem are SQL expressions over the joined tables, and ordenacao names an alias
    // of the finished query. grupo repeats the expressions for GROUP BY; the weight graph groups
    // by alias instead and never reads it, so some of its categories leave it empty.
    QString descricao, ordem, grupo, ordenacao;
};

// With classes, description and order are two different expressions and both must be in GROUP BY,
// as both are selected. Without them one expression serves for everything. The value is put in
// parentheses so that a subtraction stays one operand inside the class conditions.
TCategoria porClasseOuValor(TvdQuery& Auxiliar, bool PorClasses, const QString& tipo, const QString& valor) {
    if (!PorClasses) return {valor, valor, valor, QStringLiteral("Ordem")};
    const TClassesGrafico c = Classes(Auxiliar, tipo, QStringLiteral("(") + valor + QStringLiteral(")"));
    return {c.descricao, c.ordem, c.descricao + QStringLiteral(", ") + c.ordem, QStringLiteral("Ordem")};
}

// Needs the farm join, which the distribution methods add and the period graphs do not. Farms are
// sorted by code, not by name.
const TCategoria kGranja{QStringLiteral("E.nmEmpresa"), QStringLiteral("E.cdEmpresa"), QStringLiteral("E.nmEmpresa, E.cdEmpresa"),
                         QStringLiteral("Ordem")};
// Needs the left join on emrRaca. Breeds are sorted by name, and sows without a breed form a group
// with a null name.
const TCategoria kRaca{QStringLiteral("R.nmRaca"), QStringLiteral("R.cdRaca"), QStringLiteral("R.cdRaca, R.nmRaca"), QStringLiteral("Descricao")};

}  // namespace

// Gives a row only for periods that have a final weaning; empty periods are simply absent.
// PreparaDatas works with the same Query object that is opened at the end, so it has to come
// before.
void TmrSQLGraficosDesmames::RetornaGraficoDesmamesPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                           const QDate& DataFinal, const TFiltros& Filtros, int) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList l{QStringLiteral("SELECT COUNT(D.cdDesmame) AS QtdeDesmames, ") + ColunasPeriodo(kData, TipoPeriodo)};
    l << juncoes() << condicoes(DataInicial, DataFinal, true) << LinhasFiltros(Filtros, TRegraFiltro::A);
    // When a single farm is read its code joins the grouping; in consolidated mode the farms are
    // merged into one count per period.
    l << QStringLiteral("GROUP BY ") + (ContextoGranja.Consolidado() ? QString() : QStringLiteral("D.cdEmpresa, ")) +
             AgrupamentoPeriodo(kData, TipoPeriodo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Puts the same joins and conditions into the SQL twice: once grouped by category and once as a
// scalar subquery for the grand total, from which the outer select takes the percentage.
void TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoDesmames(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                int TipoPeriodo, int Categoria, bool PorClasses, int) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    exigeCategoria(Categoria, {1, 2, CategoriaGranja});
    TCategoria cat;
    switch (Categoria) {
    case 1:
        // Lactation length in days, from the start of the farrowing to the weaning: farrowed on 1
        // March and weaned on 22 March gives 21.
        cat = porClasseOuValor(Auxiliar, PorClasses, QStringLiteral("DLD"),
                               s().GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("P.dtInicioParto")));
        break;
    case 2: {
        const auto t = [](const char* texto) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(QString::fromUtf8(texto))); };
        // The nurse sow is tested first, so her weaning of no piglet counts as "Mãe de Leite" and
        // not as "Nulo".
        cat.descricao = QStringLiteral("IIF(C.flMaeDeLeite = 'S', ") + t("Mãe de Leite") + QStringLiteral(", IIF(D.nuDesmamado = 0, ") + t("Nulo") +
                        QStringLiteral(", ") + t("Normal") + QStringLiteral("))");
        // Must test in the same order as the description. Otherwise one label could get two order
        // values and split into two groups.
        cat.ordem = QStringLiteral("IIF(C.flMaeDeLeite = 'S', 2, IIF(D.nuDesmamado = 0, 1, 0))");
        cat.grupo = cat.descricao + QStringLiteral(", ") + cat.ordem;
        cat.ordenacao = QStringLiteral("Ordem");
        break;
    }
    // Only the farm category can get here, as exigeCategoria has rejected the rest.
    default: cat = kGranja; break;
    }
    const QStringList cond = condicoesDistribuicao(DataInicial, DataFinal, true, NumeroPeriodo, TipoPeriodo, Filtros);
    // The farm join changes no count (every weaning has its farm); it is kept in the total so
    // that a filter made from the farm graph reads there too.
    QStringList total{QStringLiteral("(SELECT COUNT(D.cdDesmame)")};
    // The subquery declares its own D, AD, M, P and C, which hide the outer ones. It is therefore
    // not tied to the group and returns the same total on each row.
    total << juncoes() << JuncaoEmpresa(QStringLiteral("D.cdEmpresa")) << cond << QStringLiteral(")");
    // 30 weanings out of 120 give 30 / 120 * 100 = 25.
    QStringList l{QStringLiteral("SELECT EXT.*, ") + razao(QStringLiteral("QtdeDesmames"), QStringLiteral("TotalDesmames")) +
                      QStringLiteral(" * 100 AS PercDistribDesmames"),
                  QStringLiteral("FROM (SELECT ") + cat.descricao + QStringLiteral(" AS Descricao, ") + cat.ordem + QStringLiteral(" AS Ordem,"),
                  QStringLiteral("  COUNT(D.cdDesmame) AS QtdeDesmames,"), total.join(QLatin1Char('\n')) + QStringLiteral(" AS TotalDesmames,"),
                  QStringLiteral("  ") + ColunaLegenda()};
    l << juncoes() << JuncaoEmpresa(QStringLiteral("D.cdEmpresa")) << cond;
    l << QStringLiteral("GROUP BY ") + cat.grupo << QStringLiteral(") EXT") << QStringLiteral("ORDER BY ") + cat.ordenacao;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Sums are made inside T and the means outside it, because medias() reads the aliases of the sums.
void TmrSQLGraficosDesmames::RetornaGraficoDesmamadosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                             const QDate& DataFinal, const TFiltros& Filtros, int, bool TodosDesmames) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList l{QStringLiteral("SELECT T.*, ") + medias(), QStringLiteral("FROM (SELECT")};
    l << somasDesmamados(TodosDesmames) << QStringLiteral("  ") + ColunasPeriodo(kData, TipoPeriodo);
    l << juncoes();
    // The join and the final-only condition below switch together. Partial piglets come either
    // through DP or as rows of their own, never both ways.
    if (!TodosDesmames) l << juncaoParciais();
    l << condicoes(DataInicial, DataFinal, !TodosDesmames) << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(kData, TipoPeriodo) << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Percentages are shares of the weanings, while the means are per weaning inside each group.
void TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoDesmamados(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                  const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                  int TipoPeriodo, int Categoria, bool PorClasses, bool TodosDesmames) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    exigeCategoria(Categoria, {1, 2, 3, CategoriaGranja});
    TCategoria cat;
    switch (Categoria) {
    // Grouped by the piglets of the weaning row alone. A litter with 3 piglets weaned early and 8
    // at the end falls under 8, although TotalDesmamados adds 11 for it when only final weanings
    // are read.
    case 1: cat = porClasseOuValor(Auxiliar, PorClasses, QStringLiteral("NLD"), QStringLiteral("D.nuDesmamado")); break;
    case 2: cat = porClasseOuValor(Auxiliar, PorClasses, QStringLiteral("CCO"), QStringLiteral("D.Ciclo")); break;
    case 3: cat = kRaca; break;
    default: cat = kGranja; break;
    }
    // Kept in one list because the grouped query and the total need the same joins: a filter on
    // farm or breed must find its alias in both.
    QStringList de = juncoes();
    if (!TodosDesmames) de << juncaoParciais();
    // A left join, so that sows without a breed still count in the total and in the other
    // categories.
    de << JuncaoEmpresa(QStringLiteral("D.cdEmpresa")) << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca");
    const QStringList cond = condicoesDistribuicao(DataInicial, DataFinal, !TodosDesmames, NumeroPeriodo, TipoPeriodo, Filtros);
    // Nurse sows are left out here exactly as in TotalDesmames; counting them only in the divisor
    // would keep the shares from reaching 100.
    QStringList total{QStringLiteral("(SELECT SUM(IIF(C.flMaeDeLeite = 'N', 1, 0))")};
    total << de << cond << QStringLiteral(")");
    QStringList l{QStringLiteral("SELECT EXT.*, ") + razao(QStringLiteral("TotalDesmames"), QStringLiteral("TotalGeralDesmames")) +
                      QStringLiteral(" * 100 AS PercDistribDesmames, ") + medias(),
                  QStringLiteral("FROM (SELECT ") + cat.descricao + QStringLiteral(" AS Descricao, ") + cat.ordem + QStringLiteral(" AS Ordem,")};
    l << somasDesmamados(TodosDesmames) << total.join(QLatin1Char('\n')) + QStringLiteral(" AS TotalGeralDesmames,")
      << QStringLiteral("  ") + ColunaLegenda();
    l << de << cond << QStringLiteral("GROUP BY ") + cat.grupo << QStringLiteral(") EXT") << QStringLiteral("ORDER BY ") + cat.ordenacao;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Each final weaning becomes a row of Sub0 with its year and period, somasPeso turns the rows into
// one per period, and the gain is worked out last from the means.
void TmrSQLGraficosDesmames::RetornaGraficoPesoDesmamePeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                              const QDate& DataFinal, const TFiltros& Filtros, int) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    QStringList sub0 = colunasPeso();
    // The aliases Ano and Periodo are the names handed to somasPeso below for grouping; rename
    // them in both places.
    sub0 << QStringLiteral("  ") + ExpressaoAno(kData, TipoPeriodo) + QStringLiteral(" AS Ano, ") + ExpressaoPeriodo(kData, TipoPeriodo) +
                QStringLiteral(" AS Periodo");
    sub0 << juncoesPeso(DataInicial, DataFinal) << condicoes(DataInicial, DataFinal, true) << LinhasFiltros(Filtros, TRegraFiltro::A);
    QStringList l{QStringLiteral("SELECT S2.*, ") + gpd(), QStringLiteral("FROM (")};
    l << somasPeso(sub0, QStringLiteral("Ano, Periodo"), QString()) << QStringLiteral(") S2");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Same chain as the period graph, but grouped by category and with the share of weaned piglets,
// not of weanings.
void TmrSQLGraficosDesmames::RetornaGraficoDistribuicaoPesoDesmame(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                   const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                   int TipoPeriodo, int Categoria, bool PorClasses) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    exigeCategoria(Categoria, {1, 2, 3, 4, CategoriaGranja});
    TCategoria cat;
    switch (Categoria) {
    case 1: {
        // Mean piglet weight of the final weaning alone, rounded to one decimal so that near
        // weights share a group: 82.4 / 11 = 7.49 becomes 7.5.
        const QString w = QStringLiteral("ROUND(D.PesoLeitegada / IIF(D.nuDesmamado > 0, D.nuDesmamado, 1), 1)");
        if (PorClasses) {
            cat = porClasseOuValor(Auxiliar, true, QStringLiteral("PSD"), w);
        } else {
            // The text is only for display; sorting uses the number, since as text "10.0" would
            // come before "9.5".
            cat = {s().GetSQLFormatFloat(w, QStringLiteral("#,#0.0")), w, {}, QStringLiteral("Ordem")};
        }
        break;
    }
    case 2:
        cat = PorClasses ? porClasseOuValor(Auxiliar, true, QStringLiteral("CCO"), QStringLiteral("D.Ciclo"))
                         : TCategoria{QStringLiteral("P.Ciclo"), QStringLiteral("P.Ciclo"), {}, QStringLiteral("Ordem")};
        break;
    case 3: cat = kRaca; break;
    case 4:
        // Age in whole days counted from the mean birth date of the litter. The IdadeMediaDesm
        // shown for the group comes from the movement dates instead, so the two need not agree
        // exactly.
        cat = porClasseOuValor(Auxiliar, PorClasses, QStringLiteral("IS2"),
                               QStringLiteral("ROUND(") + s().GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("P.dtMediaNascimento")) +
                                   QStringLiteral(", 0)"));
        break;
    default: cat = kGranja; break;
    }
    QStringList de = juncoesPeso(DataInicial, DataFinal);
    de << JuncaoEmpresa(QStringLiteral("D.cdEmpresa")) << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca");
    QStringList cond = condicoesDistribuicao(DataInicial, DataFinal, true, NumeroPeriodo, TipoPeriodo, Filtros);
    // a weaning of no piglet has no piglet weight nor weaning age
    if (Categoria == 1 || Categoria == 4) cond << QStringLiteral("AND D.nuDesmamado > 0");

    QStringList sub0 = colunasPeso();
    sub0 << QStringLiteral("  ") + cat.descricao + QStringLiteral(" AS Descricao, ") + cat.ordem + QStringLiteral(" AS Ordem");
    sub0 << de << cond;
    // Must add up the same piglets as TotalDesmamados in somasPeso, final plus partial, over the
    // same joins and conditions. A group of 330 out of 1100 then gives 30%.
    QStringList total{QStringLiteral("(SELECT COALESCE(SUM(D.nuDesmamado), 0) + COALESCE(SUM(D2.nuDesmamadosParc), 0)")};
    total << de << cond << QStringLiteral(")");
    QStringList l{QStringLiteral("SELECT S2.*, ") + razao(QStringLiteral("TotalDesmamados"), QStringLiteral("TotalDesmamadosGeral")) +
                      QStringLiteral(" * 100 AS PercDistribDesmamados, ") + gpd(),
                  QStringLiteral("FROM (")};
    // The total goes in through `extras`, above the grouping, so it needs no place in GROUP BY.
    // The trailing comma is required by the ratio that follows it.
    l << somasPeso(sub0, QStringLiteral("Descricao, Ordem"),
                   QStringLiteral(" ") + ColunaLegenda() + QStringLiteral(",\n") + total.join(QLatin1Char('\n')) + QStringLiteral(" AS TotalDesmamadosGeral,"))
      << QStringLiteral(") S2") << QStringLiteral("ORDER BY ") + cat.ordenacao;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
