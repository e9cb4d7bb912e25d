// Born and birth-weight graphs (see mrSQLGraficosNascidos.h).
#include "data/reports/mrSQLGraficosNascidos.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"

using namespace ConvencoesGraficos;
using C = TmrSQLGraficosNascidos;
using Partos = TmrSQLGraficosDistribuicaoPartos;

namespace {

// The single source of dialect-specific text (float conversions, date differences, date literals)
// for the fragments below, so none of them spells such an expression by hand.
TmrCustomSQL& s() { return mrSQLFirebird; }

QString traduzido(const QString& texto) { return RotuloSQL(Traduz(texto)); }
// "(Não informado)" for a record without employee or group.
QString naoInformado() { return TextoSQL(QStringLiteral("(") + Traduz(QStringLiteral("Não informado")) + QStringLiteral(")")); }
QString razao(const QString& n, const QString& d) { return ConvencoesSQL::RazaoProtegida(s(), n, d); }
// A sum of whole numbers that is 0, not NULL, over rows that left the column empty.
QString soma(const QString& x) { return QStringLiteral("COALESCE(SUM(") + x + QStringLiteral("),0)"); }
// The prefix p is the table alias with its dot ("P.") over the base tables, or empty where a
// subquery already exposes the bare columns. Each count is summed and defaulted on its own,
// because one NULL term would turn the whole sum into NULL. The result has no outer parentheses,
// so callers give it an alias (TotalNascidos) and calculate with that name one level further out.
QString somaNascidos(const QString& p) {
    return soma(p + QStringLiteral("nuVivo")) + QStringLiteral(" + ") + soma(p + QStringLiteral("nuMortoAoNascer")) + QStringLiteral(" + ") +
           soma(p + QStringLiteral("nuMumificado")) + QStringLiteral(" + ") + soma(p + QStringLiteral("nuNatimorto"));
}
// total of a kind against the born, in percent; 0 without born piglets
QString percNascidos(const QString& total, const QString& nascidos) {
    // The total goes through GetSQLFloat because Firebird divides two integers as integers: 1 / 12
    // * 100 would yield 0 instead of about 8.33. Both arguments are names of columns of the
    // enclosed select, not aggregates.
    return QStringLiteral("IIF(") + nascidos + QStringLiteral(" > 0, ") + s().GetSQLFloat(total) + QStringLiteral(" / ") + nascidos +
           QStringLiteral(" * 100, 0)");
}
// Mean per farrowing, with the same conversion before the division as in percNascidos, and 0
// instead of NULL when the count is 0.
QString mediaPartos(const QString& total, const QString& partos) {
    return QStringLiteral("IIF(") + partos + QStringLiteral(" > 0, ") + s().GetSQLFloat(total) + QStringLiteral(" / ") + partos +
           QStringLiteral(", 0)");
}

// The left join keeps farrowings that have no row in the work table. The condition must match at
// most one row for each farrowing, because the callers count and sum after the joins and a second
// match would count the litter twice.
QString juncaoTemp(const QString& tabela, const QString& alias, const QString& condicao) {
    return QStringLiteral("  LEFT JOIN ") + RetornaTabelaTemp(tabela) + QLatin1Char(' ') + alias + QStringLiteral(" ON ") + condicao;
}
// An inner join by equality: a farrowing whose day is not in the date table drops out of the
// graph. This is why the public methods call PreparaDatas for the range before they run a query.
QString juncaoDatas() { return QStringLiteral("  INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = P.dtInicioParto"); }
// Supplies the aliases C1 and DAnt, matched by sow and cycle. kRegulares and the day expressions
// of the previous weaning are valid only in a query that contains these joins.
QStringList juncoesCiclo() {
    return {juncaoTemp(QStringLiteral("CobRelCompleto"), QStringLiteral("C1"), QStringLiteral("C1.cdMatriz = C.cdMatriz AND C1.Ciclo = C.Ciclo")),
            juncaoTemp(QStringLiteral("DesmAntRel"), QStringLiteral("DAnt"),
                       QStringLiteral("DAnt.cdMatriz = C.cdMatriz AND C.Ciclo = DAnt.CicloAux"))};
}
// The farrowings of the range: the farm, wet-nurse litters left out.
QStringList condicoesPartos(const QDate& DataInicial, const QDate& DataFinal) {
    // The first line carries the WHERE, so this list must come straight after the last join, and
    // whatever is appended later has to start with AND. Both dates are inclusive.
    return {QStringLiteral("WHERE P.") + FiltroEmpresa(), QStringLiteral("AND C.flMaeDeLeite = 'N'"),
            QStringLiteral("AND P.dtInicioParto >= ") + s().getFormatedDate(DataInicial),
            QStringLiteral("AND P.dtInicioParto <= ") + s().getFormatedDate(DataFinal)};
}
// Keeps farrowings that come from the first covering of their cycle, by sows with an earlier
// weaning; repeat coverings and first farrowings drop out. A missing C1 row also excludes the
// farrowing, since a comparison with NULL is not true, even though the join itself is a left join.
const QString kRegulares = QStringLiteral("AND (C.cdCobertura = C1.cdPrimeiraCobertura) AND (DAnt.dtDesmameAnterior IS NOT NULL)");

// The category columns of the born graphs: what the inner table selects, what the grouping
// shows and groups by, and the order of the result.
struct TColunasCategoria {
    // Expressions over the joined tables. The column names they produce are the only ones the
    // outer levels can see, so the other three fields must use exactly those names.
    QString internas;
    QString agrupadas;
    QString grupo;
    // May be empty for the born graphs, which then add no ORDER BY of their own. The birth-weight
    // distribution appends it without a test, so its categories must fill it.
    QString ordem;
};

// The noreturn mark lets functions that return a value end with this call, and lets a switch treat
// the category as settled after its default branch.
[[noreturn]] void recusaCategoria(int categoria) { throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(categoria)); }

// A range test: the cross categories must stay consecutive in the enumeration, with
// cnCruzamentoCiclo first and cnCruzamentoIntervalo last.
bool cruzamento(int categoria) { return categoria >= C::cnCruzamentoCiclo && categoria <= C::cnCruzamentoIntervalo; }

// Tests the code of the joined employee row rather than the one stored in the record, so a code
// that finds no employee in its farm also gets the "not informed" label.
QString funcionario(const QString& alias) {
    return QStringLiteral("IIF(") + alias + QStringLiteral(".cdFuncionario IS NOT NULL, ") + alias + QStringLiteral(".nmFuncionario, ") +
           naoInformado() + QLatin1Char(')');
}

// Groups by label and order value together, so two entries with the same label but different codes
// stay separate. The separate order value lets classes and numbers sort by value instead of by
// their text.
TColunasCategoria descricaoOrdem(const TClassesGrafico& c, const QString& ordem) {
    return {c.descricao + QStringLiteral(" AS Descricao, ") + c.ordem + QStringLiteral(" AS Ordem"), QStringLiteral("Descricao, Ordem"),
            QStringLiteral("Descricao, Ordem"), ordem};
}

// Days of the previous lactation and days from the previous weaning to the covering, as
// classes or as the day count ("1º Parto", -99 without a previous weaning).
QString diasLactacaoAnterior() { return s().GetSQLDiferencaDias(QStringLiteral("DAnt.dtDesmameAnterior"), QStringLiteral("DAnt.dtPartoAnterior")); }
// As in the lactation length above, the later date is the first argument. Both expressions depend
// on the DAnt join and mean nothing without a previous weaning, a case that diasOuPrimeiroParto
// handles first.
QString diasDesmameCobertura() { return s().GetSQLDiferencaDias(QStringLiteral("C.dtCobertura"), QStringLiteral("DAnt.dtDesmameAnterior")); }
// Only a sow without a previous weaning is a first farrowing: a day count outside every class
// stays "Não identificado".
TClassesGrafico diasOuPrimeiroParto(TvdQuery& aux, const QString& tipo, const QString& dias, bool porClasses) {
    // The plain day count is turned into text for the description because it shares an IIF with
    // the "1º Parto" label, while the order value stays numeric.
    const TClassesGrafico valor = porClasses ? Classes(aux, tipo, QStringLiteral("(") + dias + QStringLiteral(")"))
                                             : TClassesGrafico{s().GetSQLIntToStr(dias, 20), dias};
    const QString semDesmame = QStringLiteral("IIF(DAnt.dtDesmameAnterior IS NULL, ");
    // Both columns repeat the same NULL test, so label and order value cannot disagree. A sow
    // whose previous lactation took 21 days gets "21" and 21 when no classes are asked for; one
    // without a previous weaning gets "1º Parto" and -99, which places her ahead of the day counts
    // in ascending order.
    return {semDesmame + traduzido(QStringLiteral("1º Parto")) + QStringLiteral(", ") + valor.descricao + QLatin1Char(')'),
            semDesmame + QStringLiteral("-99, ") + valor.ordem + QLatin1Char(')')};
}

// Translates a category into its SQL fragments. The meaning of variante depends on the category:
// it picks the measure for first and second farrowings, and the employee of the farrowing or of
// the covering. Whatever alias a fragment uses must be joined by juncoesNascidos for the same
// category and variant. An unknown category, or an unknown variant of the first and second
// farrowings, throws before the caller runs its own queries.
TColunasCategoria colunasNascidos(TvdQuery& aux, int categoria, int variante, bool porClasses, const QString& valorNascidos) {
    const bool classe = porClasses || cruzamento(categoria);
    switch (categoria) {
    case C::cnTamanhoLeitegada:
        return descricaoOrdem(classe ? Classes(aux, QStringLiteral("NLV"), valorNascidos) : TClassesGrafico{valorNascidos, valorNascidos},
                              QStringLiteral("Ordem"));
    case C::cnCiclo:
        return descricaoOrdem(classe ? Classes(aux, QStringLiteral("CCO"), QStringLiteral("(P.Ciclo)"))
                                     : TClassesGrafico{QStringLiteral("P.Ciclo"), QStringLiteral("P.Ciclo")},
                              QStringLiteral("Ordem"));
    case C::cnRaca:
        // Sorted by the breed's name; its code is still grouped on, so breeds sharing a name are
        // not merged.
        return descricaoOrdem({QStringLiteral("R.nmRaca"), QStringLiteral("R.cdRaca")}, QStringLiteral("Descricao"));
    case C::cnLactacaoAnterior:
        return descricaoOrdem(diasOuPrimeiroParto(aux, QStringLiteral("DLD"), diasLactacaoAnterior(), classe), QStringLiteral("Ordem"));
    case C::cnIntervaloDesmameCobertura:
        // repeat coverings, gilts and sows covered while nursing apart from the intervals
        return descricaoOrdem(Partos::IntervaloDesmameCobertura(aux, classe), QStringLiteral("Ordem"));
    case C::cnFaixaHorario:
        // There is no order column here: the bands are grouped and sorted by their label alone, so
        // their sequence follows the text that DescricaoHorarioParto produces.
        return {Partos::DescricaoHorarioParto(porClasses) + QStringLiteral(" AS Descricao"), QStringLiteral("Descricao"),
                QStringLiteral("Descricao"), QStringLiteral("Descricao")};
    case C::cnDuracao:
        return {Partos::DescricaoDuracaoParto(porClasses) + QStringLiteral(" AS Descricao"), QStringLiteral("Descricao"),
                QStringLiteral("Descricao"), {}};
    case C::cnDiaSemanaParto:
    case C::cnDiaSemanaCobertura: {
        const TClassesGrafico dia =
            Partos::DiaSemana(categoria == C::cnDiaSemanaParto ? QStringLiteral("P.dtInicioParto") : QStringLiteral("C.dtCobertura"));
        // The weekday number takes the place of Ordem under the name DiaSemana, so the days follow
        // their number and not the alphabet.
        return {dia.ordem + QStringLiteral(" AS DiaSemana, ") + dia.descricao + QStringLiteral(" AS Descricao"),
                QStringLiteral("DiaSemana, Descricao"), QStringLiteral("DiaSemana, Descricao"), QStringLiteral("DiaSemana")};
    }
    case C::cnFuncionarioParto:
        // The order is left empty because RetornaGraficoDistribuicaoNascidos ranks these employees
        // by the loss from perdaVariante in an extra outer select.
        return {funcionario(QStringLiteral("F")) + QStringLiteral(" AS Descricao, F.cdFuncionario AS cdFuncionario"),
                QStringLiteral("Descricao, cdFuncionario"), QStringLiteral("Descricao, cdFuncionario"), {}};
    case C::cnPrimeiroParto:
    case C::cnSegundoParto:
        switch (variante) {
        case 1: {
            // The sow's age in days at her first covering, counted from her birth date. It comes
            // from the sow's record, so it is the same for her first and second farrowing.
            const QString dias = s().GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento"));
            return descricaoOrdem(classe ? Classes(aux, QStringLiteral("IPC"), QStringLiteral("(") + dias + QStringLiteral(")"))
                                         : TClassesGrafico{dias, dias},
                                  QStringLiteral("Ordem"));
        }
        case 2:
            // The alias O exists only because juncoesNascidos adds it under the same test of
            // category and variant 2; change both places together.
            return {QStringLiteral("IIF(O.nuCios IS NULL, ") + traduzido(QStringLiteral("Sem Registro")) + QStringLiteral(", ") +
                        s().GetSQLIntToStr(QStringLiteral("O.nuCios"), 10) + QStringLiteral(") AS Descricao"),
                    QStringLiteral("Descricao"), QStringLiteral("Descricao"), QStringLiteral("Descricao")};
        case 3:
            return descricaoOrdem(classe ? Classes(aux, QStringLiteral("PCM"), QStringLiteral("(C.PesoMatriz)"), QStringLiteral("Sem Registro"))
                                         : TClassesGrafico{QStringLiteral("IIF(C.PesoMatriz IS NULL, ") + traduzido(QStringLiteral("Sem Registro")) +
                                                               QStringLiteral(", ") +
                                                               s().GetSQLFormatFloat(QStringLiteral("C.PesoMatriz"), QStringLiteral("#0")) +
                                                               QLatin1Char(')'),
                                                           QStringLiteral("C.PesoMatriz")},
                                  QStringLiteral("Ordem"));
        default: throw EvdErro(QStringLiteral("Variação inválida do agrupamento %1: %2.").arg(categoria).arg(variante));
        }
    case C::cnFuncionario: {
        // Variant 1 reads the employee of the covering, other values the one of the farrowing. The
        // code column is called cdFuncionarioCob in both cases, so the result keeps one shape.
        const QString f = variante == 1 ? QStringLiteral("FC") : QStringLiteral("F");
        return {funcionario(f) + QStringLiteral(" AS Descricao, ") + f + QStringLiteral(".cdFuncionario AS cdFuncionarioCob"),
                QStringLiteral("Descricao, cdFuncionarioCob"), QStringLiteral("Descricao, cdFuncionarioCob"), QStringLiteral("Descricao")};
    }
    case C::cnGrupoCobertura:
        return descricaoOrdem({QStringLiteral("IIF(GC.cdGrupoCobertura IS NOT NULL, GC.nmGrupoCobertura, ") + naoInformado() + QLatin1Char(')'),
                               QStringLiteral("GC.cdGrupoCobertura")},
                              QStringLiteral("Descricao"));
    case C::cnMontas:
        return {s().GetSQLIntToStr(QStringLiteral("MO.nuMontas"), 2) + QStringLiteral(" AS Descricao, MO.nuMontas AS Ordem"),
                QStringLiteral("Descricao"), QStringLiteral("Descricao, Ordem"), QStringLiteral("Descricao")};
    case C::cnGranja:
        return descricaoOrdem({QStringLiteral("E.nmEmpresa"), QStringLiteral("C.cdEmpresa")}, QStringLiteral("Ordem"));
    case C::cnPartos:
        // Lists single farrowings instead of classes: sow, cycle and start date are part of the
        // grouping, so the sums of the outer levels describe one litter, and the rows run by date.
        return {QStringLiteral("M.ID1 AS Descricao, M.cdMatriz, C.Ciclo, P.dtInicioParto, R.nmRaca"),
                QStringLiteral("Descricao, cdMatriz, Ciclo, dtInicioParto, nmRaca"),
                QStringLiteral("Descricao, cdMatriz, Ciclo, dtInicioParto, nmRaca"), QStringLiteral("dtInicioParto, Descricao")};
    default: break;
    }
    if (cruzamento(categoria)) {
        TClassesGrafico linhas;
        switch (categoria) {
        case C::cnCruzamentoCiclo: linhas = Classes(aux, QStringLiteral("CCO"), QStringLiteral("(P.Ciclo)")); break;
        case C::cnCruzamentoRaca: linhas = {QStringLiteral("R.nmRaca"), QStringLiteral("R.cdRaca")}; break;
        case C::cnCruzamentoLactacao: linhas = diasOuPrimeiroParto(aux, QStringLiteral("DLD"), diasLactacaoAnterior(), true); break;
        // The default stands for cnCruzamentoIntervalo, the only value left in the range that
        // cruzamento accepts. A new cross category inside that range needs its own case, or it
        // would silently be built as the interval.
        default: linhas = diasOuPrimeiroParto(aux, QStringLiteral("IDC"), diasDesmameCobertura(), true); break;
        }
        // The columns of a cross table are the litter-size classes in their short form, whatever
        // the row category is.
        const TClassesGrafico colunas = ClassesResumidas(aux, QStringLiteral("NLV"), valorNascidos);
        const QString quatro = QStringLiteral("nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna");
        // The order of these four columns is fixed by the INSERT of
        // RetornaGraficoDistribuicaoNascidos, which lists its target columns in the same sequence.
        // No sorting is given, since the rows go into a table.
        return {linhas.descricao + QStringLiteral(" AS nmVariavel, ") + linhas.ordem + QStringLiteral(" AS ordemVariavel, ") +
                    colunas.descricao + QStringLiteral(" AS nmTituloColuna, ") + colunas.ordem + QStringLiteral(" AS cdTituloColuna"),
                quatro, quatro, {}};
    }
    recusaCategoria(categoria);
}

// Joins of the born graphs' farrowings: the covering, the sow, the day and the work tables
// of the cycle, then what the categories and the drill-down filters read.
QStringList juncoesNascidos(int categoria, int variante) {
    // The aliases set here (P, C, M, AD, C1, DAnt, R, F, FC, GC) are what the category fragments
    // and the filters can name; renaming one breaks text that is assembled elsewhere.
    QStringList l{QStringLiteral("FROM emrParto P"), QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"), juncaoDatas()};
    l << juncoesCiclo();
    // Left joins, so a farrowing without breed, employee or covering group still counts. Employees
    // are matched by code and farm together, so that an equal code in another farm cannot bring in
    // a wrong name or a second row.
    l << QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca")
      << QStringLiteral("  LEFT JOIN emrFuncionario F ON F.cdFuncionario = P.cdFuncionario AND F.cdEmpresa = P.cdEmpresa")
      << QStringLiteral("  LEFT JOIN emrFuncionario FC ON FC.cdFuncionario = C.cdFuncionario AND FC.cdEmpresa = C.cdEmpresa")
      << QStringLiteral("  LEFT JOIN emrGrupoCobertura GC ON GC.cdGrupoCobertura = C.cdGrupoCobertura");
    if ((categoria == C::cnPrimeiroParto || categoria == C::cnSegundoParto) && variante == 2)
        l << juncaoTemp(QStringLiteral("OCioRel"), QStringLiteral("O"), QStringLiteral("O.cdMatriz = C.cdMatriz"));
    if (categoria == C::cnMontas) l << juncaoTemp(QStringLiteral("MontasCobertura"), QStringLiteral("MO"), QStringLiteral("MO.cdCobertura = C.cdCobertura"));
    if (categoria == C::cnGranja) l << JuncaoEmpresa(QStringLiteral("C.cdEmpresa"));
    return l;
}

// The loss that orders the employees of the farrowings, highest first.
QString perdaVariante(int variante) {
    // Returns names that exist only as output columns of the distribution query, so the caller has
    // to wrap that query before it can sort by them.
    switch (variante) {
    case 0: return QStringLiteral("PercNatimorto");
    case 1: return QStringLiteral("PercMumificado");
    case 2: return QStringLiteral("PercMortoAoNascer");
    case 3:
        // The three losses together as a fraction of the born: 1 + 0 + 2 out of 15 gives 0.2. It
        // serves only for sorting, so it is not multiplied by 100.
        return QStringLiteral("IIF(TotalNascidos > 0, ") + s().GetSQLFloat(QStringLiteral("TotalNatimorto + TotalMumificado + TotalMortoAoNascer")) +
               QStringLiteral(" / TotalNascidos, 0)");
    default: throw EvdErro(QStringLiteral("Tipo de perda inválido: %1.").arg(variante));
    }
}

// Birth weight: the sums of a period or category, then the means over them.
QString somasPeso(const QString& p) {
    // The weight is the one sum without a default: it stays NULL when no litter in the group has a
    // weight, which keeps "not weighed" apart from a weight of 0. The counts become 0 instead.
    return QStringLiteral("SUM(") + p + QStringLiteral("PesoLeitegada) AS PesoTotalLeitegada, ") + soma(p + QStringLiteral("nuVivo")) +
           QStringLiteral(" AS TotalVivos, ") + somaNascidos(p) + QStringLiteral(" AS TotalNascidos, COUNT(") + p +
           QStringLiteral("cdParto) AS TotalPartos, ") + soma(p + QStringLiteral("nuLeitoesAbaixo")) + QStringLiteral(" AS TotalLeitaoInviaveis");
}
QString mediasPeso() {
    // Reads the aliases created by somasPeso, so it belongs one select further out. With 10
    // farrowings, 120 living piglets and a total weight of 168, the means are 12 piglets per
    // litter, 16.8 per litter and 1.4 per piglet. The share below the weight limit is NULL without
    // living piglets, where percNascidos would give 0.
    return razao(QStringLiteral("TotalVivos"), QStringLiteral("TotalPartos")) + QStringLiteral(" AS MediaVivos, ") +
           razao(QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalPartos")) + QStringLiteral(" AS PesoLeitegada, ") +
           razao(QStringLiteral("PesoTotalLeitegada"), QStringLiteral("TotalVivos")) + QStringLiteral(" AS PesoMedio, ") +
           QStringLiteral("IIF(TotalVivos > 0, ") + s().GetSQLFloat(QStringLiteral("TotalLeitaoInviaveis")) +
           QStringLiteral(" / TotalVivos * 100, NULL) AS PercLeitaoInviaveis");
}

// Returns the total as text because the callers paste it into the next statement as a constant. No
// row or a NULL becomes "0", so that statement stays valid SQL. The query is closed afterwards,
// which leaves it free for its next use.
QString lerTotal(TvdQuery& aux, const QStringList& sql) {
    ConvencoesSQL::Abre(aux, sql.join(QLatin1Char('\n')));
    const QString t = aux.Eof() || aux.Fields(0).IsNull() ? QStringLiteral("0") : aux.Fields(0).AsString().trimmed();
    aux.Close();
    return t;
}

}  // namespace

void TmrSQLGraficosNascidos::RetornaGraficoNascidosPeriodo(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                           const QDate& DataFinal, const TFiltros& Filtros, int) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // The same flag goes to ColunasPeriodo and AgrupamentoPeriodo; they must agree, or the select
    // would show period columns that the GROUP BY does not cover.
    const bool grupo = TipoPeriodo == tpGrupo;
    QStringList l{QStringLiteral("SELECT T.*,"),
                  mediaPartos(QStringLiteral("TotalVivos"), QStringLiteral("TotalPartos")) + QStringLiteral(" AS MediaVivo,"),
                  mediaPartos(QStringLiteral("TotalNascidos"), QStringLiteral("TotalPartos")) + QStringLiteral(" AS MediaNascidos,")};
    // Adds a percentage of the born and a mean per farrowing for each kind, such as PercNatimorto
    // and MediaNatimorto from TotalNatimorto. The strings must match the aliases of the inner
    // select, and the last kind gets no trailing comma because FROM follows it.
    for (const char* k : {"Natimorto", "Mumificado", "MortoAoNascer"})
        l << percNascidos(QStringLiteral("Total") + QLatin1String(k), QStringLiteral("TotalNascidos")) + QStringLiteral(" AS Perc") +
                 QLatin1String(k) + QStringLiteral(",")
          << mediaPartos(QStringLiteral("Total") + QLatin1String(k), QStringLiteral("TotalPartos")) + QStringLiteral(" AS Media") +
                 QLatin1String(k) + (qstrcmp(k, "MortoAoNascer") == 0 ? QString() : QStringLiteral(","));
    l << QStringLiteral("FROM (SELECT COUNT(P.cdParto) AS TotalPartos, ") + soma(QStringLiteral("P.nuVivo")) + QStringLiteral(" AS TotalVivos,")
      << soma(QStringLiteral("P.nuMortoAoNascer")) + QStringLiteral(" AS TotalMortoAoNascer, ") + soma(QStringLiteral("P.nuMumificado")) +
             QStringLiteral(" AS TotalMumificado, ") + soma(QStringLiteral("P.nuNatimorto")) + QStringLiteral(" AS TotalNatimorto,")
      << somaNascidos(QStringLiteral("P.")) + QStringLiteral(" AS TotalNascidos,")
      << ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, grupo) << QStringLiteral("FROM emrParto P")
      << QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura")
      << QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz") << juncaoDatas();
    l << juncoesCiclo() << condicoesPartos(DataInicial, DataFinal) << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, grupo) << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Runs in two steps: Auxiliar first reads the number of farrowings of the whole population, then
// Query groups them by category. The second statement has three levels: Sub0 labels each
// farrowing, SubT sums by label, and the outer select derives means and percentages. A cross
// category writes its rows into a table; the others leave Query open.
void TmrSQLGraficosNascidos::RetornaGraficoDistribuicaoNascidos(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                int TipoPeriodo, int Categoria, int Variante, bool PorClasses,
                                                                bool SomenteRegulares, int NumeroCruzamento) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // The litter size that the size classes are built on: living piglets for variants 1 and 3,
    // otherwise all born. A litter with 12 living, 1 dead at birth and 1 stillborn counts as 12 or
    // as 14. Without the COALESCE, one empty column would make the sum NULL.
    const QString valorNascidos = Variante == 1 || Variante == 3
                                      ? QStringLiteral("P.nuVivo")
                                      : QStringLiteral("(COALESCE(P.nuVivo,0) + COALESCE(P.nuMortoAoNascer,0) + COALESCE(P.nuMumificado,0) + "
                                                       "COALESCE(P.nuNatimorto,0))");
    const TColunasCategoria cat = colunasNascidos(Auxiliar, Categoria, Variante, PorClasses, valorNascidos);
    const QString perda = Categoria == cnFuncionarioParto ? perdaVariante(Variante) : QString();

    QStringList restricoes;
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) restricoes << periodo;
    // Kept in one list because the total and the grouped query must apply the same restrictions;
    // otherwise the shares would be measured against another population.
    restricoes << LinhasFiltros(Filtros, TRegraFiltro::C);

    // every farrowing of the population, whatever its category: the share of each category
    QStringList total{QStringLiteral("SELECT COUNT(P.cdParto)")};
    total << juncoesNascidos(0, 0) << condicoesPartos(DataInicial, DataFinal);
    // The regular-sow restriction applies to the total too, but the cycle conditions of the first
    // and second farrowings do not: 30 first farrowings among 200 therefore add up to 15 percent,
    // not 100.
    if (SomenteRegulares) total << kRegulares;
    total << restricoes;
    const QString totalPartos = lerTotal(Auxiliar, total);

    QStringList l;
    const bool cruza = cruzamento(Categoria);
    if (cruza) {
        const QString tabela = RetornaGraficoTotaisReproducao(NumeroCruzamento, QLatin1Char('I'));
        // INSERT and SELECT are paired by position, not by name. The first eleven columns are
        // listed in the SELECT just below, and the calculated ones follow in the shared code after
        // the branch, ending with Quantidade, Total and the legend. Adding or moving a calculated
        // column there means changing this list as well.
        l << QStringLiteral("INSERT INTO ") + tabela
          << QStringLiteral("(NMVARIAVEL, ORDEMVARIAVEL, NMTITULOCOLUNA, CDTITULOCOLUNA, QTDEVIVOS, TOTALNASCIDOS, QTDEPARTOS, TOTALPARTOS,")
          << QStringLiteral(" TOTALNATIMORTO, TOTALMUMIFICADO, TOTALMORTOAONASCER, MEDIAVIVOS, MEDIANASCIDOS, PERCDISTRIBPARTOS,")
          << QStringLiteral(" PERCNATIMORTO, PERCMUMIFICADO, PERCMORTOAONASCER, QUANTIDADE, TOTAL, NMLEGENDA)")
          << QStringLiteral("SELECT nmVariavel, ordemVariavel, nmTituloColuna, cdTituloColuna, QtdeVivos, TotalNascidos, QtdePartos,")
          << QStringLiteral(" TotalPartos, TotalNatimorto, TotalMumificado, TotalMortoAoNascer,");
    } else {
        // Opens the extra level that the final "Ext" line closes; both hang on the same test of
        // perda. The wrapper turns the calculated percentages into real columns that the ranking
        // can sort by.
        if (!perda.isEmpty()) l << QStringLiteral("SELECT * FROM (");
        l << QStringLiteral("SELECT SubT.*,");
    }
    l << razao(QStringLiteral("QtdeVivos"), QStringLiteral("QtdePartos")) + QStringLiteral(" AS MediaVivos,")
      << razao(QStringLiteral("TotalNascidos"), QStringLiteral("QtdePartos")) + QStringLiteral(" AS MediaNascidos,")
      << ConvencoesSQL::PercentualAtras(s(), QStringLiteral("QtdePartos"), QStringLiteral("TotalPartos")) +
             QStringLiteral(" AS PercDistribPartos,");
    // Here each kind ends with a comma, the last one too, because Quantidade follows.
    for (const char* k : {"Natimorto", "Mumificado", "MortoAoNascer"})
        l << percNascidos(QStringLiteral("Total") + QLatin1String(k), QStringLiteral("TotalNascidos")) + QStringLiteral(" AS Perc") +
                 QLatin1String(k) + QLatin1Char(',');
    l << QStringLiteral("QtdePartos AS Quantidade, TotalPartos AS Total,") << ColunaLegenda()
      << QStringLiteral("FROM (SELECT ") + cat.agrupadas + QStringLiteral(",")
      << QStringLiteral("  ") + soma(QStringLiteral("nuVivo")) + QStringLiteral(" AS QtdeVivos, ") + somaNascidos(QString()) +
             QStringLiteral(" AS TotalNascidos,")
      << QStringLiteral("  COUNT(cdParto) AS QtdePartos, ") + totalPartos + QStringLiteral(" AS TotalPartos,")
      << QStringLiteral("  ") + soma(QStringLiteral("nuNatimorto")) + QStringLiteral(" AS TotalNatimorto, ") + soma(QStringLiteral("nuMumificado")) +
             QStringLiteral(" AS TotalMumificado, ") + soma(QStringLiteral("nuMortoAoNascer")) + QStringLiteral(" AS TotalMortoAoNascer")
      << QStringLiteral("FROM (SELECT ") + cat.internas + QStringLiteral(",")
      << QStringLiteral("  P.nuVivo, P.nuMortoAoNascer, P.nuMumificado, P.nuNatimorto, P.cdParto");
    // Must receive the same category and variant as colunasNascidos, since the fragments in Sub0
    // refer to joins that are added only for them.
    l << juncoesNascidos(Categoria, Variante) << condicoesPartos(DataInicial, DataFinal);
    if (Categoria == cnPrimeiroParto) l << QStringLiteral("AND (C.ciclo=1)");
    if (SomenteRegulares) l << kRegulares;
    if (Categoria == cnSegundoParto) l << QStringLiteral("AND (C.ciclo=2)");
    l << restricoes;
    l << QStringLiteral(") Sub0") << QStringLiteral("GROUP BY ") + cat.grupo << QStringLiteral(") SubT");
    if (!cat.ordem.isEmpty()) l << QStringLiteral("ORDER BY ") + cat.ordem;
    if (!perda.isEmpty()) l << QStringLiteral(") Ext ORDER BY ") + perda + QStringLiteral(" DESC");

    // The cross form is an INSERT and returns no rows, so it is executed rather than opened; its
    // figures are in the table afterwards.
    if (cruza) ConvencoesSQL::Executa(Query, l.join(QLatin1Char('\n')));
    else ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

void TmrSQLGraficosNascidos::RetornaGraficoPesoNascimento(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                          const QDate& DataFinal, const TFiltros& Filtros, int) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const bool grupo = TipoPeriodo == tpGrupo;
    QStringList l{QStringLiteral("SELECT T.*, ") + mediasPeso(), QStringLiteral("FROM (SELECT ") + somasPeso(QStringLiteral("P.")) + QLatin1Char(','),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, true, grupo), QStringLiteral("FROM emrParto P"),
                  QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                  QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz"), juncaoDatas()};
    // The filters can name only P, C, M and AD here, because this series does without the cycle,
    // breed and employee joins. Litters without living piglets stay in and count as farrowings in
    // the means, whereas the distribution by category leaves them out.
    l << condicoesPartos(DataInicial, DataFinal) << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo, grupo) << QStringLiteral(") T");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

void TmrSQLGraficosNascidos::RetornaGraficoDistribuicaoPesoNascimento(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                                      const QDate& DataFinal, const TFiltros& Filtros, int NumeroPeriodo,
                                                                      int TipoPeriodo, int Categoria, bool PorClasses) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // Each case has to fill all four fields, because the statement at the end uses ordem without
    // checking it.
    TColunasCategoria cat;
    switch (Categoria) {
    case 1: {
        // Mean weight of a living piglet, rounded to one decimal so that near values share a
        // group: 16.8 / 12 and 17.3 / 12 both become 1.4. The replacement divisor 1 only guards
        // the division, since litters without living piglets are excluded by the conditions below.
        const QString peso = QStringLiteral("ROUND(") + s().GetSQLFloat(QStringLiteral("P.PesoLeitegada")) +
                             QStringLiteral(" / IIF(P.nuVivo > 0, P.nuVivo, 1), 1)");
        if (PorClasses) {
            const TClassesGrafico c = Classes(Auxiliar, QStringLiteral("PNV"), QStringLiteral("(") + peso + QStringLiteral(")"));
            cat = descricaoOrdem({QStringLiteral("TRIM(") + c.descricao + QLatin1Char(')'), c.ordem}, QStringLiteral("Ordem"));
        } else {
            cat = descricaoOrdem({s().GetSQLFormatFloat(peso, QStringLiteral("#,#0.0")), peso}, QStringLiteral("Ordem"));
        }
        break;
    }
    case 2:
        if (PorClasses) {
            const TClassesGrafico c = Classes(Auxiliar, QStringLiteral("CCO"), QStringLiteral("(P.Ciclo)"));
            cat = descricaoOrdem({QStringLiteral("TRIM(") + c.descricao + QLatin1Char(')'), c.ordem}, QStringLiteral("Ordem"));
        } else {
            cat = descricaoOrdem({QStringLiteral("P.Ciclo"), QStringLiteral("P.Ciclo")}, QStringLiteral("Ordem"));
        }
        break;
    case 3: cat = descricaoOrdem({QStringLiteral("R.nmRaca"), QStringLiteral("R.cdRaca")}, QStringLiteral("Descricao")); break;
    case CategoriaGranja: cat = descricaoOrdem({QStringLiteral("E.nmEmpresa"), QStringLiteral("C.cdEmpresa")}, QStringLiteral("Ordem")); break;
    case cnPartos:
        cat = {QStringLiteral("M.ID1 AS Descricao, M.cdMatriz, C.Ciclo, P.dtInicioParto, R.nmRaca"),
               QStringLiteral("Descricao, cdMatriz, Ciclo, dtInicioParto, nmRaca"), QStringLiteral("Descricao, cdMatriz, Ciclo, dtInicioParto, nmRaca"),
               QStringLiteral("dtInicioParto, Descricao")};
        break;
    default: recusaCategoria(Categoria);
    }

    // Shared by the overall total and the grouped query, so both see the same farrowings. Breed
    // and employee are joined in both because the filters may name them.
    QStringList populacao{QStringLiteral("FROM emrParto P"), QStringLiteral("  INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                          QStringLiteral("  INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"), juncaoDatas(),
                          QStringLiteral("  LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca"),
                          QStringLiteral("  LEFT JOIN emrFuncionario F ON F.cdFuncionario = P.cdFuncionario AND F.cdEmpresa = P.cdEmpresa")};
    QStringList condicoes = condicoesPartos(DataInicial, DataFinal);
    // Drops litters with no living piglets, and also those whose count is NULL. They have no
    // weight per piglet, and they would otherwise raise the number of farrowings in the means.
    condicoes << QStringLiteral("AND P.nuVivo > 0");
    const QString periodo = CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), TipoPeriodo, NumeroPeriodo);
    if (!periodo.isEmpty()) condicoes << periodo;
    condicoes << LinhasFiltros(Filtros, TRegraFiltro::C);

    QStringList geral{QStringLiteral("SELECT ") + soma(QStringLiteral("P.nuVivo"))};
    geral << populacao << condicoes;
    // The living piglets of the whole population, read before the main query and repeated in each
    // of its rows as TotalVivosGeral. A category with 300 of 1200 living piglets thus holds 25
    // percent.
    const QString vivosGeral = lerTotal(Auxiliar, geral);

    QStringList l{QStringLiteral("SELECT SubT.*, ") + mediasPeso() + QLatin1Char(','),
                  ConvencoesSQL::PercentualAtras(s(), QStringLiteral("TotalVivos"), QStringLiteral("TotalVivosGeral")) +
                      QStringLiteral(" AS PercDistribVivos"),
                  QStringLiteral("FROM (SELECT ") + cat.agrupadas + QStringLiteral(", ") + somasPeso(QString()) + QLatin1Char(','),
                  QStringLiteral("  ") + vivosGeral + QStringLiteral(" AS TotalVivosGeral, ") + ColunaLegenda(),
                  QStringLiteral("FROM (SELECT ") + cat.internas + QLatin1Char(','),
                  QStringLiteral("  P.PesoLeitegada, P.nuVivo, P.nuMortoAoNascer, P.nuMumificado, P.nuNatimorto, P.nuLeitoesAbaixo, P.cdParto")};
    l << populacao;
    // The farm join has to stand between the common joins and the WHERE. Only the grouped query
    // needs it, as the total shows no farm name.
    if (Categoria == CategoriaGranja) l << JuncaoEmpresa(QStringLiteral("C.cdEmpresa"));
    l << condicoes << QStringLiteral(") Sub0") << QStringLiteral("GROUP BY ") + cat.grupo << QStringLiteral(") SubT")
      << QStringLiteral("ORDER BY ") + cat.ordem;
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
