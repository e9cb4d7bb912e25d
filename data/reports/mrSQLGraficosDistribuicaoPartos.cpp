// Farrowing distributions (see mrSQLGraficosDistribuicaoPartos.h).
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/Intervalos.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/CategoriasCobertura.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/FaixasHorario.h"
#include "data/reports/mrSQLGraficosParicao.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// For labels that are translated. Numeric ranges such as "0 a 1h" go through TextoSQL directly and
// stay as written.
QString texto(const QString& t) { return RotuloSQL(TraduzSemAtalho(t)); }

// The category columns of a population, what its counts are grouped by and how they are sorted.
struct TCategoria {
    // Each expression needs an alias, because the levels above see only the alias.
    QString colunas;    // select list of the population (ending without a comma)
    // Serves as select list and as GROUP BY list, so it must hold only aliases defined in colunas.
    QString externas;   // the same columns by name in the grouping
    // May be empty only for the farrowing rate query, which then leaves out ORDER BY; the other
    // query always writes the clause.
    QString ordem;      // ORDER BY of the result
};

// Description and order from the configured classes, or the value itself for both.
TCategoria porValor(TvdQuery& auxiliar, bool porClasses, const QString& tipo, const QString& valor,
                    const QString& semClasse = QStringLiteral("Não identificado")) {
    // semClasse matters only here: it is the label handed on for values that no class covers.
    // Without classes a null value stays a null description.
    if (porClasses) {
        const TClassesGrafico c = Classes(auxiliar, tipo, QStringLiteral("(") + valor + QLatin1Char(')'), semClasse);
        return {c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS Ordem"), QStringLiteral("Descricao, Ordem"),
                QStringLiteral("Ordem")};
    }
    return {valor + QStringLiteral(" AS Descricao, ") + valor + QStringLiteral(" AS Ordem"), QStringLiteral("Descricao, Ordem"),
            QStringLiteral("Ordem")};
}

// Whole hours of the farrowing in six one-hour classes and one above.
QString classesDuracao(const QString& horas) {
    // The tests are nested, so each one is reached only when the smaller limits have failed: 2
    // hours fails < 1 and < 2, passes < 3 and becomes "2 a 3h". Exactly 6 hours falls into the
    // last class.
    QString r;
    for (int i = 1; i <= 6; ++i)
        r += QStringLiteral("IIF(") + horas + QStringLiteral(" < ") + QString::number(i) + QStringLiteral(", ") +
             TextoSQL(QStringLiteral("%1 a %2h").arg(i - 1).arg(i)) + QStringLiteral(", ");
    // The six closing parentheses match the six IIFs opened in the loop; change both together.
    return r + texto(QStringLiteral("Acima de")) + s().GetSQLConcat() + QStringLiteral("' 6h'") + QString(6, QLatin1Char(')'));
}

// The hour of the start of the farrowing in the four bands of the graphs.
QString classesHorario(const QString& hora) {
    // Tested from the latest band down, with each lower limit belonging to its band: 14 fails >=
    // 18, passes >= 12 and takes the third text, and 6 takes the second. The list of bands must
    // hold at least four texts, from the earliest to the latest.
    const QStringList faixas = FaixasHorario::Faixas();
    return QStringLiteral("IIF(") + hora + QStringLiteral(" >= 18, ") + TextoSQL(faixas.at(3)) + QStringLiteral(", IIF(") + hora +
           QStringLiteral(" >= 12, ") + TextoSQL(faixas.at(2)) + QStringLiteral(", IIF(") + hora + QStringLiteral(" >= 6, ") +
           TextoSQL(faixas.at(1)) + QStringLiteral(", ") + TextoSQL(faixas.at(0)) + QStringLiteral(")))");
}

// Both switches below end in a default that means the farm, so a number outside the list has to be
// stopped here or it would be drawn as a farm graph.
void exigeTipoPeriodoECategoria(int tipoPeriodo, int categoria, std::initializer_list<int> validas) {
    ExigeTipoPeriodo(tipoPeriodo);
    for (int c : validas)
        if (c == categoria) return;
    throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(categoria));
}

}  // namespace

QString TmrSQLGraficosDistribuicaoPartos::DescricaoDuracaoParto(bool PorClasses) {
    const QString horas = TmrSQLSelecaoMatrizes::RetornaExpressaoHorasParto();
    // The null test has to come first. With a missing hour each < comparison would be unknown, and
    // the farrowing would slip through to "Acima de 6h".
    return QStringLiteral("IIF((P.HoraInicioParto IS NULL) OR (P.HoraFimParto IS NULL), ") + texto(QStringLiteral("Sem Duração")) +
           QStringLiteral(", ") + (PorClasses ? classesDuracao(horas) : horas) + QLatin1Char(')');
}

// The expression reads alias P, so the query that uses it must join emrParto under that name.
QString TmrSQLGraficosDistribuicaoPartos::DescricaoHorarioParto(bool PorClasses) {
    const QString hora = s().GetSQLFormatDate(QStringLiteral("P.HoraInicioParto"), QStringLiteral("hh"));
    // A null hour would fail all the >= tests and land in the earliest band, hence the test in
    // front. The hour comes out as text and is turned into an integer for the bands, so that it
    // compares as a number.
    return QStringLiteral("IIF(P.HoraInicioParto IS NULL, ") + texto(FaixasHorario::SemHora()) + QStringLiteral(", ") +
           (PorClasses ? classesHorario(s().GetSQLInt(hora)) : hora) + QLatin1Char(')');
}

// Returns the day's name and its number, the number being what sorts the days. The names rely on
// the database helper counting from 1 for Sunday.
TClassesGrafico TmrSQLGraficosDistribuicaoPartos::DiaSemana(const QString& Data) {
    const QString d = s().GetSQLWeekDay(Data);
    static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    QString descricao;
    for (int i = 0; i < 6; ++i)
        descricao += QStringLiteral("IIF(") + d + QStringLiteral(" = ") + QString::number(i + 1) + QStringLiteral(", ") +
                     texto(QString::fromUtf8(nomes[i])) + QStringLiteral(", ");
    // Saturday has no test of its own: 7 fails the six comparisons and takes the last text. The
    // parentheses close the six IIFs of the loop.
    return {descricao + texto(QStringLiteral("Sábado")) + QString(6, QLatin1Char(')')), d};
}

// Days from the previous weaning to the covering. The calling query must provide the aliases C and
// DAnt.
TClassesGrafico TmrSQLGraficosDistribuicaoPartos::IntervaloDesmameCobertura(TvdQuery& Auxiliar, bool PorClasses) {
    const QString dias = s().GetSQLDiferencaDias(QStringLiteral("C.dtCobertura"), QStringLiteral("DAnt.dtDesmameAnterior"));
    TClassesGrafico idc{dias, dias};
    // Without classes the number of days serves as both text and order. With classes both are
    // replaced by the configured intervals; note that GetSQLIntervalos takes the order expression
    // before the description.
    if (PorClasses) {
        idc = {};
        ListaSQL::GetSQLIntervalos(*Auxiliar.Connection(), QStringLiteral("IDC"), QStringLiteral("-99"),
                                   TraduzSemAtalho(QStringLiteral("1º Parto")), idc.ordem, idc.descricao,
                                   QStringLiteral("(") + dias + QLatin1Char(')'));
    }
    // Both expressions go through the shared IDC wrappers in either mode, so classed and unclassed
    // graphs follow the same rules.
    return {RetornaDescricaoIDC(idc.descricao), RetornaOrdemIDC(idc.ordem)};
}

// The population is written once and put into the SQL twice, as the grand total and as the rows to
// be grouped. A condition added to it therefore changes count and total alike, and the shares keep
// adding up to 100.
void TmrSQLGraficosDistribuicaoPartos::RetornaGraficoDistribuicaoPartos(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                        const QDate& DataFinal, const TFiltros& Filtros,
                                                                        int NumeroPeriodo, int TipoPeriodo, int Categoria,
                                                                        bool PorClasses) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    exigeTipoPeriodoECategoria(TipoPeriodo, Categoria,
                               {cpDiasGestacao, cpTipoParto, cpDuracao, cpCiclo, cpHorario, cpDiaSemana, CategoriaGranja});
    // The joins on sow, covering and date are inner, so a farrowing lacking one of them is not
    // counted. The farrowing type is a left join and only leaves a null description. The last
    // condition drops farrowings whose covering belongs to a nurse sow.
    QStringList populacao{QStringLiteral("FROM emrParto P"),
                          QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz"),
                          QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                          QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = P.dtInicioParto"),
                          QStringLiteral("  LEFT JOIN emrTipoParto TP ON TP.cdTipoParto = P.cdTipoParto"),
                          QStringLiteral("WHERE P.") + FiltroEmpresa(),
                          QStringLiteral("AND P.dtInicioParto >= ") + s().getFormatedDate(DataInicial),
                          QStringLiteral("AND P.dtInicioParto <= ") + s().getFormatedDate(DataFinal),
                          QStringLiteral("AND C.flMaeDeLeite = 'N'")};
    // Added to the population itself, so the total is that of the chosen period and not of the
    // whole range.
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) populacao << periodo;
    populacao << LinhasFiltros(Filtros, TRegraFiltro::C);

    TCategoria c;
    switch (Categoria) {
    case cpDiasGestacao:
        // Length of gestation in days, from covering to farrowing. Description and order hold the
        // same value when classes are off, so either can sort.
        c = porValor(Auxiliar, PorClasses, QStringLiteral("DGP"), s().GetSQLDiferencaDias(QStringLiteral("P.dtInicioParto"),
                                                                                             QStringLiteral("C.dtCobertura")));
        if (!PorClasses) c.ordem = QStringLiteral("Descricao");
        break;
    case cpTipoParto:
        c = {QStringLiteral("TP.nmTipoParto AS Descricao, TP.cdTipoParto AS Ordem"), QStringLiteral("Ordem, Descricao"), QStringLiteral("Ordem")};
        break;
    case cpDuracao:
        // There is no order column, so the text itself sorts. That works for the classes because
        // their texts begin with rising digits, "0 a 1h", "1 a 2h" and so on.
        c = {DescricaoDuracaoParto(PorClasses) + QStringLiteral(" AS Descricao"), QStringLiteral("Descricao"), QStringLiteral("Descricao")};
        break;
    case cpCiclo: c = porValor(Auxiliar, PorClasses, QStringLiteral("CCO"), QStringLiteral("P.Ciclo")); break;
    case cpHorario:
        c = {DescricaoHorarioParto(PorClasses) + QStringLiteral(" AS Descricao"), QStringLiteral("Descricao"), QStringLiteral("Descricao")};
        break;
    case cpDiaSemana: {
        const TClassesGrafico d = DiaSemana(QStringLiteral("P.dtInicioParto"));
        // The day number is selected and grouped too, just to sort by it; by name, Quarta would
        // come before Segunda.
        c = {d.ordem + QStringLiteral(" AS DiaSemana, ") + d.descricao + QStringLiteral(" AS Descricao"), QStringLiteral("DiaSemana, Descricao"),
             QStringLiteral("DiaSemana")};
        break;
    }
    default:
        // The population has no farm join, so the name is fetched by a subquery. It is evaluated
        // per farrowing in Sub0, and the grouping one level up sees an ordinary column.
        c = {QStringLiteral("(SELECT E.nmEmpresa FROM emrEmpresa E WHERE E.cdEmpresa = C.cdEmpresa) AS Descricao, C.cdEmpresa AS Ordem"),
             QStringLiteral("Descricao, Ordem"), QStringLiteral("Ordem, Descricao")};
        break;
    }

    // Sub0 works out the category of each farrowing, SubT counts by category, and this level takes
    // the share: 45 of 180 gives 45 * 100 / 180 = 25. Grouping above Sub0 avoids repeating the
    // long category expressions in GROUP BY.
    QStringList l{QStringLiteral("SELECT SubT.*,"),
                  QStringLiteral("  ") + s().GetSQLFloat(QStringLiteral("SubT.QtdePartos")) +
                      QStringLiteral(" * 100 / IIF(SubT.TotalPartos > 0, SubT.TotalPartos, 1) AS PercDistribParto,"),
                  QStringLiteral("  ") + ColunaLegenda(),
                  QStringLiteral("FROM (SELECT ") + c.externas + QStringLiteral(", COUNT(Sub0.cdParto) AS QtdePartos,"),
                  QStringLiteral("  (SELECT COUNT(P.cdParto)")};
    // The two copies of the population each declare their own aliases, so the total does not
    // depend on the category of the row.
    l << populacao << QStringLiteral("  ) AS TotalPartos") << QStringLiteral("  FROM (SELECT ") + c.colunas + QStringLiteral(", P.cdParto");
    l << populacao << QStringLiteral("  ) Sub0") << QStringLiteral("  GROUP BY ") + c.externas << QStringLiteral(") SubT")
      << QStringLiteral("ORDER BY ") + c.ordem;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Starts from the coverings expected to farrow, not from the farrowings, and left joins the
// farrowing. COUNT skips nulls, so cdParto counts the coverings that farrowed and cdCobertura all
// of them: 50 coverings with 43 farrowings give a rate of 86 and 7 losses.
void TmrSQLGraficosDistribuicaoPartos::RetornaGraficoDistribuicaoTaxaParicao(TvdQuery& Query, TvdQuery& Auxiliar,
                                                                             const QDate& DataInicial, const QDate& DataFinal,
                                                                             int NumeroPeriodo, int TipoPeriodo,
                                                                             const TFiltros& Filtros, int Categoria, int Variante,
                                                                             bool PorClasses, bool CoberturasRegulares) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    exigeTipoPeriodoECategoria(TipoPeriodo, Categoria, {ctCiclo, ctRaca, ctPrimiparas, ctIDC, ctGrupoCobertura, CategoriaGranja});
    // The variant is checked for first-litter sows only; the other categories ignore it.
    if (Categoria == ctPrimiparas && Variante != vpIdadePrimeiraCobertura && Variante != vpCios && Variante != vpPeso)
        throw EvdErro(QStringLiteral("Variante inválida: %1.").arg(Variante));

    TCategoria c;
    switch (Categoria) {
    case ctCiclo: c = porValor(Auxiliar, PorClasses, QStringLiteral("CCO"), QStringLiteral("C.Ciclo")); break;
    case ctRaca: c = {QStringLiteral("R.nmRaca AS Descricao, R.cdRaca AS Ordem"), QStringLiteral("Descricao, Ordem"), QStringLiteral("Descricao")}; break;
    case ctPrimiparas:
        if (Variante == vpIdadePrimeiraCobertura) {
            // Age in days at the sow's first covering, from her birth.
            c = porValor(Auxiliar, PorClasses, QStringLiteral("IPC"),
                         s().GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento")));
        } else if (Variante == vpCios) {
            // The count is turned into text because the same column also holds a label. Ordem is a
            // constant here, so the sort goes by the text.
            c = {QStringLiteral("IIF(O.nuCios IS NULL, ") + texto(QStringLiteral("Sem Registro")) + QStringLiteral(", ") +
                     s().GetSQLIntToStr(QStringLiteral("O.nuCios"), 10) + QStringLiteral(") AS Descricao, 0 AS Ordem"),
                 QStringLiteral("Descricao, Ordem"), QStringLiteral("Descricao")};
        } else if (PorClasses) {
            c = porValor(Auxiliar, true, QStringLiteral("PCM"), QStringLiteral("C.PesoMatriz"), QStringLiteral("Sem registro"));
        } else {
            // Ordem keeps the weight as a number, so 95 sorts before 140, which the formatted text
            // would not do.
            c = {QStringLiteral("IIF(C.PesoMatriz IS NULL, ") + texto(QStringLiteral("Sem registro")) + QStringLiteral(", ") +
                     s().GetSQLFormatFloat(QStringLiteral("C.PesoMatriz"), QStringLiteral("#0")) +
                     QStringLiteral(") AS Descricao, C.PesoMatriz AS Ordem"),
                 QStringLiteral("Descricao, Ordem"), QStringLiteral("Ordem")};
        }
        break;
    case ctIDC: {
        const TClassesGrafico idc = IntervaloDesmameCobertura(Auxiliar, PorClasses);
        c = {idc.descricao + QStringLiteral(" AS Descricao, ") + idc.ordem + QStringLiteral(" AS Ordem"), QStringLiteral("Descricao, Ordem"),
             QStringLiteral("Ordem")};
        break;
    }
    case ctGrupoCobertura:
        // Coverings without a group are gathered under one bracketed label, with a null order.
        c = {QStringLiteral("IIF(GC.cdGrupoCobertura IS NOT NULL, GC.nmGrupoCobertura, '(' ") + s().GetSQLConcat() +
                 texto(QStringLiteral("Não informado")) + s().GetSQLConcat() + QStringLiteral(" ')') AS Descricao, GC.cdGrupoCobertura AS Ordem"),
             QStringLiteral("Descricao, Ordem"), QStringLiteral("Ordem")};
        break;
    default:
        c = {QStringLiteral("E.nmEmpresa AS Descricao, E.cdEmpresa AS Ordem"), QStringLiteral("Descricao, Ordem"), QString()};
        break;
    }

    // Counting, naming with the rate, and the subtraction each take a level, because each uses
    // aliases of the level below.
    QStringList l{QStringLiteral("SELECT sub2.*, sub2.PartosPrevistos - sub2.PartosRealizados AS Perdas"),
                  QStringLiteral("FROM (SELECT sub1.*, sub1.Coberturas AS PartosPrevistos, sub1.Partos AS PartosRealizados,"),
                  QStringLiteral("  ") + s().GetSQLFloat(QStringLiteral("sub1.Partos")) +
                      QStringLiteral(" * 100 / IIF(sub1.Coberturas > 0, sub1.Coberturas, 1) AS TaxaParicao"),
                  QStringLiteral("  FROM (SELECT Descricao, Ordem, COUNT(sub0.cdParto) AS Partos, COUNT(sub0.cdCobertura) AS Coberturas"),
                  QStringLiteral("    FROM (SELECT ") + c.colunas + QStringLiteral(", C.Ciclo, P.cdParto, C.cdCobertura"),
                  QStringLiteral("      FROM emrCobertura C")};
    // Brings in the sow, date, first covering and previous weaning aliases M, AD, C1 and DAnt used
    // further down. It belongs with CoberturasPrevistas conditions below: change one only with the
    // other in mind.
    l << TmrSQLGraficosParicao::JuncoesCoberturasPrevistas();
    // The farrowing must stay a left join. As an inner join it would drop the coverings that did
    // not farrow, and each rate would be 100.
    l << QStringLiteral("  INNER JOIN emrEmpresa E ON E.cdEmpresa = C.cdEmpresa")
      << QStringLiteral("  LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura")
      << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca")
      << QStringLiteral("  LEFT JOIN emrGrupoCobertura GC ON GC.cdGrupoCobertura = C.cdGrupoCobertura");
    // Nothing here fills this temporary table, so the caller must have done it before. It is
    // joined only for the heat variant, so the other graphs do not depend on it.
    if (Categoria == ctPrimiparas && Variante == vpCios)
        l << QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("OCioRel")) + QStringLiteral(" O ON O.cdMatriz = C.cdMatriz");
    // Opens the conditions, so the joins must all stand above it and the lines appended after it
    // begin with AND.
    l << TmrSQLGraficosParicao::CondicoesCoberturasPrevistas(DataInicial, DataFinal);
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) l << periodo;
    if (Categoria == ctPrimiparas) l << QStringLiteral("AND (C.ciclo=1)");
    // Keeps only coverings that are the first one recorded in C1 and that have a previous weaning.
    // Repeat coverings and sows never weaned before thus leave both the counts and the rate.
    if (CoberturasRegulares)
        l << QStringLiteral("AND (C.cdCobertura = C1.cdPrimeiraCobertura) AND (DAnt.dtDesmameAnterior IS NOT NULL)");
    l << LinhasFiltros(Filtros, TRegraFiltro::C);
    l << QStringLiteral("    ) sub0") << QStringLiteral("    GROUP BY Descricao, Ordem) sub1") << QStringLiteral("  ) sub2");
    if (!c.ordem.isEmpty()) l << QStringLiteral("ORDER BY ") + c.ordem;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
