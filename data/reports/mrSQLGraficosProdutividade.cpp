// Productivity per sow and year for the analysis centre (see mrSQLGraficosProdutividade.h).
#include "data/reports/mrSQLGraficosProdutividade.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

using namespace ConvencoesGraficos;
using namespace ConvencoesSQL;

namespace {

// The grouping source, the pieces every block receives and the blocks' join texts.
struct TPecas {
    // campo and chave are the company column as selected and as grouped, kept with the marker that
    // SubstituiMarcadorChave replaces by a table alias. S and E are the first and last day of the
    // range, already written as SQL dates.
    QString campo, chave, S, E;
    // The first four belong together: camposGrupo names the group columns, selectGrupo computes
    // them, groupByGrupo repeats the expressions after a leading comma, and joinGrupo ties a
    // block's row to the row of fonte. They stay empty for the whole range and for the farm
    // grouping. colunas is what the caller's SELECT takes from fonte and, unless empty, ends in a
    // comma because more columns follow.
    QString camposGrupo, selectGrupo, groupByGrupo, joinGrupo, fonte, colunas;
    // Both are empty or start with a space. filtroMatriz is filtro with the cycle read from the
    // sow instead of the covering, for the block of RetornaIndicesDNP.
    QString filtro, filtroMatriz;
};

// The blocks' period expressions are month based: weeks and farm batches have none here.
void exigePeriodoMensal(int tipoPeriodo) {
    // Called by pecas before it writes any SQL, so a refused period type raises EvdErro with
    // nothing prepared or opened.
    if (tipoPeriodo != tpMes && tipoPeriodo != tpTrimestre && tipoPeriodo != tpSemestre && tipoPeriodo != tpAno)
        throw EvdErro(QStringLiteral("Os gráficos de produtividade e de dias não produtivos aceitam apenas períodos de mês, trimestre, "
                                     "semestre ou ano."));
}

// A class code that is a bare number (no class configured) would be read by GROUP BY as a
// column position.
QString agrupavel(const QString& expressao) {
    // toInt is used for its success flag alone: " 9999 " parses and becomes CAST(9999 AS INTEGER),
    // while a CASE or IIF text fails to parse and comes back unchanged.
    bool numero = false;
    expressao.trimmed().toInt(&numero);
    return numero ? QStringLiteral("CAST(") + expressao.trimmed() + QStringLiteral(" AS INTEGER)") : expressao;
}

// Checks the period arguments, then fills the pieces for one grouping. Each branch must keep its
// camposGrupo, joinGrupo and the columns of fonte in step, because the blocks join their rows to
// fonte by exactly those names. The list of permitted groupings is checked by the two callers, not
// here.
TPecas pecas(TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal, int TipoPeriodo, int NumeroPeriodo, int Agrupamento,
             bool PorFaixa, const TFiltros& filtros) {
    TmrCustomSQL& s = mrSQLFirebird;
    // Without a chosen period the groupings other than 0 use just the range, so their period type
    // is not checked here.
    if (Agrupamento == 0 || NumeroPeriodo != 0) exigePeriodoMensal(TipoPeriodo);
    // TipoPeriodo is also the number of periods in a year and so the upper limit: with 4, the
    // values 0 to 4 pass and 5 is refused. 0 means that no period was chosen.
    if (NumeroPeriodo < 0 || NumeroPeriodo > TipoPeriodo)
        throw EvdErro(QStringLiteral("Período %1 inválido para %2 períodos por ano.").arg(NumeroPeriodo).arg(TipoPeriodo));
    TPecas p;
    p.campo = CampoEmpresa();
    p.chave = ChaveEmpresa(s);
    p.S = s.getFormatedDate(DataInicial);
    p.E = s.getFormatedDate(DataFinal);
    // fonte reads the farm under the alias emp, while p.campo and p.chave keep their marker for
    // the blocks.
    const QString campoEmp = SubstituiMarcadorChave(p.campo, QStringLiteral("emp")), chaveEmp = SubstituiMarcadorChave(p.chave, QStringLiteral("emp"));
    if (Agrupamento == 0) {
        // each block puts its own date column in place of "%.$"
        const QString ano = ExpressaoAno(QStringLiteral("%.$"), TipoPeriodo), per = ExpressaoPeriodo(QStringLiteral("%.$"), TipoPeriodo);
        p.camposGrupo = QStringLiteral("ANO,PERIODO,");
        p.selectGrupo = ano + QStringLiteral(" AS Ano, ") + per + QStringLiteral(" AS Periodo,");
        p.groupByGrupo = QStringLiteral(", ") + ano + QStringLiteral(", ") + per;
        // The year has to match too: with months, January of two different years has the same
        // Periodo and would otherwise meet both rows.
        p.joinGrupo = QStringLiteral(" AND ((%.Ano = Emp.Ano) AND (%.Periodo = Emp.Periodo))");
        // the periods up to today
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", ") + ExpressaoAno(QStringLiteral("A.Data"), TipoPeriodo) +
                  QStringLiteral(" AS Ano, ") + ExpressaoPeriodo(QStringLiteral("A.Data"), TipoPeriodo) + QStringLiteral(" AS Periodo") +
                  QStringLiteral(" FROM emrEmpresa AS emp, ") + TabelaDatas() + QStringLiteral(" AS A WHERE emp.") + FiltroEmpresa() +
                  QStringLiteral(" AND A.Data >= ") + p.S + QStringLiteral(" AND A.Data <= ") + p.E +
                  QStringLiteral(" AND A.Data <= CURRENT_DATE GROUP BY ") + chaveEmp + QStringLiteral(", ") +
                  AgrupamentoPeriodo(QStringLiteral("A.Data"), TipoPeriodo) + QStringLiteral(" ) ");
        p.colunas = QStringLiteral("Emp.Ano, 1 AS ContPeriodo, Emp.Periodo,");
    } else if (Agrupamento == 2 && PorFaixa) {
        // the cycles 1 to 31 in the farm's cycle classes, a cycle outside them in 9999
        const TClassesGrafico fonte = Classes(Auxiliar, QStringLiteral("CCO"), QStringLiteral("(A.Dia)"));
        // The same class expression is built twice, over A.Dia for fonte and over C.ciclo for the
        // events. Both must come from "CCO", or the Ciclo of a block would not meet the Ordem of
        // its class.
        const QString ciclo = agrupavel(Classes(Auxiliar, QStringLiteral("CCO"), QStringLiteral("(C.ciclo)")).ordem);
        const QString ordem = agrupavel(fonte.ordem);
        p.camposGrupo = QStringLiteral("Ciclo,");
        p.selectGrupo = ciclo + QStringLiteral(" AS Ciclo,");
        p.groupByGrupo = QStringLiteral(", ") + ciclo;
        p.joinGrupo = QStringLiteral(" AND (%.Ciclo = Emp.Ordem)");
        // Grouping by description and code folds the numbers of one class into one row: if 3, 4
        // and 5 share a class, they leave a single Ordem. The rows of emrDias with Mes = 1 serve
        // as the list of numbers 1 to 31.
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", ") + fonte.descricao + QStringLiteral(" AS Descricao, ") + ordem +
                  QStringLiteral(" AS Ordem FROM emrEmpresa AS emp, emrDias AS A WHERE emp.") + FiltroEmpresa() +
                  QStringLiteral(" AND A.Mes = 1 GROUP BY ") + chaveEmp + QStringLiteral(", ") + fonte.descricao + QStringLiteral(", ") + ordem +
                  QStringLiteral(" ) ");
        p.colunas = QStringLiteral("Emp.Ordem, Emp.Descricao,");
    } else if (Agrupamento == 2) {
        // the cycles 1 to 31
        p.camposGrupo = QStringLiteral("Ciclo,");
        p.selectGrupo = QStringLiteral("C.ciclo,");
        p.groupByGrupo = QStringLiteral(", C.ciclo");
        p.joinGrupo = QStringLiteral(" AND (%.Ciclo = Emp.Ordem)");
        // A.Dia is both label and key. A cycle above 31 has no row here for joinGrupo to meet.
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", A.Dia AS Descricao, A.Dia AS Ordem FROM emrEmpresa AS emp, emrDias AS A") +
                  QStringLiteral(" WHERE emp.") + FiltroEmpresa() + QStringLiteral(" AND A.Mes = 1 GROUP BY ") + chaveEmp +
                  QStringLiteral(", A.Dia ) ");
        p.colunas = QStringLiteral("Emp.Ordem, Emp.Descricao,");
    } else if (Agrupamento == 3) {
        p.camposGrupo = QStringLiteral("cdRaca,");
        p.selectGrupo = QStringLiteral("M.cdRaca,");
        p.groupByGrupo = QStringLiteral(", M.cdRaca");
        p.joinGrupo = QStringLiteral(" AND (%.cdRaca = Emp.Ordem)");
        // Farms and breeds are crossed with no condition between them, so a breed has its row even
        // without events. The WHERE that the callers put around the query drops the empty ones.
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", R.cdRaca AS Ordem, R.nmRaca AS Descricao FROM emrEmpresa AS emp, emrRaca AS R") +
                  QStringLiteral(" WHERE emp.") + FiltroEmpresa() + QStringLiteral(" GROUP BY ") + chaveEmp + QStringLiteral(", R.nmRaca, R.cdRaca ) ");
        p.colunas = QStringLiteral("Emp.Ordem, Emp.Descricao,");
    } else if (Agrupamento == 100) {
        // Grouping 100 is reached from RetornaGraficoDNP alone; RetornaGraficoPartosFemeaAno
        // refuses it.
        p.camposGrupo = QStringLiteral("cdMatriz,");
        p.selectGrupo = QStringLiteral("M.cdMatriz,");
        p.groupByGrupo = QStringLiteral(", M.cdMatriz");
        p.joinGrupo = QStringLiteral(" AND (%.cdMatriz = Emp.Ordem)");
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(", M.cdMatriz AS Ordem, M.id1 AS Descricao FROM emrEmpresa AS emp, emrMatriz AS M") +
                  QStringLiteral(" WHERE emp.") + FiltroEmpresa() + QStringLiteral(" GROUP BY ") + chaveEmp + QStringLiteral(", M.id1, M.cdMatriz ) ");
        // The sow's key is given twice: as Ordem, like the other groupings, and under its own name
        // for whoever reads the rows.
        p.colunas = QStringLiteral("Emp.Ordem, Emp.Ordem AS cdMatriz, Emp.Descricao,");
    } else if (Agrupamento == CategoriaGranja) {
        // each farm apart, also when every farm is shown
        p.campo = p.chave = QStringLiteral("%.cdEmpresa");
        // The four group pieces stay empty: the farm code put into campo and chave already
        // separates the rows.
        p.fonte = QStringLiteral(" (SELECT emp.cdEmpresa, emp.nmEmpresa FROM emrEmpresa AS emp WHERE emp.") + FiltroEmpresa() + QStringLiteral(" ) ");
        p.colunas = QStringLiteral("Emp.nmEmpresa AS Descricao, Emp.cdEmpresa AS Ordem,");
    } else {
        // Of the groupings the callers let through, 1 alone ends here. There is one row per
        // company key, and colunas stays empty.
        p.fonte = QStringLiteral(" (SELECT ") + campoEmp + QStringLiteral(" FROM emrEmpresa AS emp WHERE emp.") + FiltroEmpresa() +
                  QStringLiteral(" GROUP BY ") + chaveEmp + QStringLiteral(" ) ");
    }
    QStringList linhas;
    // the period chosen on the period graph, for the grouped graphs
    if (Agrupamento != 0 && NumeroPeriodo != 0 && TipoPeriodo > tpAno)
        linhas << CondicaoPeriodoSelecionado(QStringLiteral("%.$"), TipoPeriodo, NumeroPeriodo);
    linhas << LinhasFiltros(filtros, Agrupamento == 0 ? TRegraFiltro::A : TRegraFiltro::C);
    // The leading space lets the text follow another condition directly; with no lines it stays
    // fully empty.
    p.filtro = linhas.isEmpty() ? QString() : QLatin1Char(' ') + linhas.join(QLatin1Char(' '));
    p.filtroMatriz = p.filtro;
    // The case is ignored because the lines come from LinhasFiltros and may spell the column
    // differently. A condition C.ciclo = 3 becomes M.nuCiclos = 3.
    p.filtroMatriz.replace(QStringLiteral("C.ciclo"), QStringLiteral("M.nuCiclos"), Qt::CaseInsensitive);
    return p;
}

// The blocks after "FROM (..." and the source, in the order their tables depend on each other;
// the weanings' only when asked. The coverings' and farrowings' measures: those the graph reads
// (every one when none is named).
void blocos(QStringList& l, TvdQuery& Auxiliar, const TPecas& p, bool desmames, const QStringList& medidasCoberturas = {},
            const QStringList& medidasPartos = {}) {
    using I = TmrSQLIndicesDesempenho;
    // The list is the same whether or not desmames is set, and it is prepared before the
    // transaction scope opens.
    PreparaTabelasTemp({QStringLiteral("CoberturasPeriodoRel"), QStringLiteral("PartosPeriodoRel"), QStringLiteral("DesmamePeriodoRel"),
                        QStringLiteral("OcorrenciaPeriodoRel"), QStringLiteral("DNPRel"), QStringLiteral("ProblemaReprodutivo")});
    TEscopoTransacao transacao(*Auxiliar.Connection());
    // Each call hands back its join text in j, which is added to l at once because the next call
    // receives the same variable.
    QString j;
    // The aliases C, O, P, D and O1 given to these calls are the ones the callers write in their
    // column lists, so a change here has to be made there too.
    I::RetornaIndicesCobertura(QStringLiteral("C"), p.camposGrupo, p.joinGrupo, p.campo, p.chave, p.selectGrupo, p.groupByGrupo, p.filtro, {}, {}, {},
                               p.S, p.E, Auxiliar, j, medidasCoberturas);
    l << j;
    I::RetornaIndicesOcorrencia(Auxiliar, QStringLiteral("O"), p.camposGrupo, p.joinGrupo, p.campo, p.chave, p.selectGrupo, p.groupByGrupo, p.filtro,
                                {}, {}, {}, p.S, p.E, j);
    l << j;
    I::RetornaIndicesParto(Auxiliar, QStringLiteral("P"), p.camposGrupo, p.joinGrupo, p.campo, p.chave, p.selectGrupo, p.groupByGrupo, p.filtro, {},
                           {}, {}, {}, p.S, p.E, j, medidasPartos);
    l << j;
    // This fifth block has to agree with the parentheses the callers open before fonte: five with
    // the weanings, four without.
    if (desmames) {
        I::RetornaIndicesDesmame(Auxiliar, QStringLiteral("D"), p.camposGrupo, p.joinGrupo, p.campo, p.chave, p.selectGrupo, p.groupByGrupo,
                                 p.filtro, {}, {}, {}, {}, p.S, p.E, j);
        l << j;
    }
    // Work on copies, since p is shared. Just the cycle groupings contain C.ciclo; the texts of
    // the others pass through unchanged.
    QString selectMatriz = p.selectGrupo, groupByMatriz = p.groupByGrupo;
    selectMatriz.replace(QStringLiteral("C.ciclo"), QStringLiteral("M.nuCiclos"));
    groupByMatriz.replace(QStringLiteral("C.ciclo"), QStringLiteral("M.nuCiclos"));
    I::RetornaIndicesDNP(Auxiliar, QStringLiteral("O1"), p.camposGrupo, p.joinGrupo, p.campo, p.chave, selectMatriz, groupByMatriz, p.filtroMatriz,
                         {}, {}, p.S, p.E, j);
    l << j;
    // Reached when every block has returned; an exception from one of them leaves the scope
    // without a commit.
    transacao.Commit();
}

// One part of the non-productive days. numero is both the value a "Tipo" filter carries and the
// Ordem of the row, nome is the label before translation, and coluna is the column that
// RetornaGraficoDNP selects under the same name.
struct TComponenteDNP {
    int numero;
    const char* nome;
    const char* coluna;
};
// In the order the grouping by component lists them.
const TComponenteDNP kComponentes[] = {
    {1, "Morte gestante", "SOMATIPOOCORRENCIA_1"}, {2, "Descarte gestante", "SOMATIPOOCORRENCIA_2"},
    {3, "Rep. de cio", "SOMATIPOOCORRENCIA_3"},    {4, "Aborto", "SOMATIPOOCORRENCIA_4"},
    {7, "Falsa Prenhez", "SOMATIPOOCORRENCIA_7"},  {5, "IDC", "SomaIDC"},
    {6, "Morte vazia", "SomaMorte"},               {8, "Descarte vazia", "SomaDescarte"},
    {9, "Paradas", "SomaDiasParadas"},
};
// Chooses the block that supplies the column: C for 5 and 9, O1 for 6 and 8, O for the rest.
// Number 6 gives IIF(O1.SomaMorte>0,O1.SomaMorte,0), so a null becomes 0. RetornaGraficoDNP relies
// on the text not starting with a parenthesis.
QString expressaoComponente(const TComponenteDNP& c) {
    const QString coluna = QString::fromLatin1(c.coluna);
    const QString alias = c.numero == 5 || c.numero == 9 ? QStringLiteral("C.") : c.numero == 6 || c.numero == 8 ? QStringLiteral("O1.") : QStringLiteral("O.");
    return QStringLiteral("IIF(") + alias + coluna + QStringLiteral(">0,") + alias + coluna + QStringLiteral(",0)");
}

}  // namespace

// Builds one row per group from all five blocks, computes the yearly indices over them and filters
// in an outer SELECT, where the computed columns can be named.
void TmrSQLGraficosProdutividade::RetornaGraficoPartosFemeaAno(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial,
                                                               const QDate& DataFinal, int TipoPeriodo, int Agrupamento,
                                                               const TFiltros& Filtros, int NumeroPeriodo, bool PorFaixa) {
    if (!QList<int>{0, 1, 2, 3, CategoriaGranja}.contains(Agrupamento))
        throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Agrupamento));
    const TPecas p = pecas(Auxiliar, DataInicial, DataFinal, TipoPeriodo, NumeroPeriodo, Agrupamento, PorFaixa, Filtros);
    // The list ends in a comma on purpose: RetornaIndicesDerivados adds its columns to l next,
    // before the FROM.
    QStringList l{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT ") + p.colunas,
                  QStringLiteral("P.PeriodoMedioGestacao, D.DiasLactacaoMatriz, D.MediaDesmamados,")};
    TmrSQLIndicesDesempenho::RetornaIndicesDerivados(l, false, false);
    // One opening parenthesis for each of the five blocks; the closing ones come with the join
    // texts.
    l << QStringLiteral("FROM (((((") + p.fonte + QStringLiteral(" as Emp");
    blocos(l, Auxiliar, p, true);
    // A null index fails the comparison as well, so groups without events drop out here.
    l << QStringLiteral(") AS X") << QStringLiteral("WHERE X.PartosFemeaAno > 0 AND X.DesmamadosFemeaAno > 0");
    if (Agrupamento == 0) l << QStringLiteral("ORDER BY X.Ano, X.Periodo");
    else if (Agrupamento == 2) l << QStringLiteral("ORDER BY X.Ordem");
    else if (Agrupamento == 3) l << QStringLiteral("ORDER BY X.Descricao");
    // Joining with line breaks keeps the pieces apart, so they need no trailing spaces.
    Abre(Query, l.join(QLatin1Char('\n')));
}

// Splits the component filters from the others, builds a main query with one row per group and
// wraps it. Grouping 4 turns the single row of that query into one row per component; the other
// groupings just filter and sort it.
void TmrSQLGraficosProdutividade::RetornaGraficoDNP(TvdQuery& Query, TvdQuery& Auxiliar, const QDate& DataInicial, const QDate& DataFinal,
                                                    int TipoPeriodo, int Agrupamento, const TFiltros& Filtros, int NumeroPeriodo,
                                                    bool PorFaixa) {
    if (!QList<int>{0, 1, 2, 3, 4, CategoriaGranja, 100}.contains(Agrupamento))
        throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(Agrupamento));
    // a filter of the category "Tipo" holds a component number: the sum is that component's alone
    TFiltros outros;
    QList<int> componentes;
    for (const TFiltro& f : Filtros) {
        // Text that is no number gives 0, which matches no component and so leads to a sum of 0
        // further down.
        if (f.chave == 1) componentes << f.condicao.trimmed().toInt();
        else outros << f;
    }
    // Each part has its own IIF, so a block with no row for the group adds 0 instead of turning
    // the whole sum null. The opening parenthesis is what tells this default from a component's
    // expression below.
    QString soma = QStringLiteral("(IIF(C.SomaIDC>0,C.SomaIDC,0) + IIF(C.SomaDiasParadas>0,C.SomaDiasParadas,0) + "
                                  "IIF(O.SomaOcorrencia>0,O.SomaOcorrencia,0) + IIF(O1.SomaDNP1>0,O1.SomaDNP1,0))");
    for (int n : componentes)
        for (const TComponenteDNP& c : kComponentes)
            if (c.numero == n) soma = expressaoComponente(c);
    // The sum still starts with a parenthesis when no component matched: a filter of 12 would
    // otherwise show the total of all components.
    if (!componentes.isEmpty() && soma.startsWith(QLatin1Char('(')))
        soma = QStringLiteral("0");  // a number outside the components sums nothing
    // Grouping 4 needs the totals of the whole range, which is grouping 1. outros goes in without
    // the component filters, which are no conditions for the blocks.
    const TPecas p = pecas(Auxiliar, DataInicial, DataFinal, TipoPeriodo, NumeroPeriodo, Agrupamento == 4 ? 1 : Agrupamento, PorFaixa, outros);
    // Null farrowings count as 0, and the quotient below then divides by 1: 120 days without a
    // farrowing give a MediaDNP of 120.
    const QString total = QStringLiteral("IIF(P.NUPARTOS>0,P.NUPARTOS,0)");
    QStringList principal{QStringLiteral("SELECT ") + p.colunas,
                          QStringLiteral("O.SOMATIPOOCORRENCIA_1, O.SOMATIPOOCORRENCIA_2, O.SOMATIPOOCORRENCIA_3, O.SOMATIPOOCORRENCIA_4, "
                                         "O.SOMATIPOOCORRENCIA_7, O1.SomaMorte, O1.SomaDescarte, C.SomaIDC, C.SomaDiasParadas,"),
                          soma + QStringLiteral(" AS SomaDNP, ") + total + QStringLiteral(" AS TotalDNP,"),
                          // a floating quotient: a fixed scale of 2 would cut 1,667 days to 1,66
                          QStringLiteral("(") + mrSQLFirebird.GetSQLFloat(soma) + QStringLiteral("/IIF(") + total + QStringLiteral(">0,") + total +
                              QStringLiteral(",1)) AS MediaDNP"),
                          QStringLiteral("FROM ((((") + p.fonte + QStringLiteral(" as Emp")};
    // Four blocks for the four parentheses opened above. The measures named are those the columns
    // read from C and P; another column from these two has to be added to the lists.
    blocos(principal, Auxiliar, p, false, {QStringLiteral("SomaIDC"), QStringLiteral("SomaDiasParadas")}, {QStringLiteral("nuPartos")});
    QStringList l;
    if (Agrupamento == 4) {
        l << QStringLiteral("SELECT X.*, 'legenda' as nmLegenda FROM (");
        bool primeiro = true;
        for (const TComponenteDNP& c : kComponentes) {
            // No alias here: the column is read from Y, the main query, which gives it out under
            // its plain name.
            const QString coluna = QStringLiteral("COALESCE(") + QString::fromLatin1(c.coluna) + QStringLiteral(", 0)");
            if (!primeiro) l << QStringLiteral("UNION");
            primeiro = false;
            // TotalDNP changes meaning at this level: inside Y it is the number of farrowings,
            // while the column given out is the component's days. With 60 days of a component, 40
            // farrowings and a SomaDNP of 240, MediaDNP is 1.5, PercDNP 25 and TotalDNP 60. UNION
            // merges none of the rows, since their Ordem differs.
            l << QStringLiteral("SELECT ") + QString::number(c.numero) + QStringLiteral(" as Ordem, ") +
                     TextoSQL(TraduzSemAtalho(QString::fromUtf8(c.nome))) + QStringLiteral(" as Descricao,")
              << mrSQLFirebird.GetSQLFloat(coluna) + QStringLiteral("/IIF(TotalDNP > 0, TotalDNP, 1) as MediaDNP,")
              << QStringLiteral("100*") + mrSQLFirebird.GetSQLFloat(coluna) + QStringLiteral("/IIF(SomaDNP > 0, SomaDNP, 1) as PercDNP,")
              << coluna + QStringLiteral(" as TotalDNP FROM (") << principal << QStringLiteral(") AS Y");
        }
        l << QStringLiteral(") AS X");
        // With a component filter SomaDNP is already that component's sum, so the row kept here
        // shows a PercDNP of 100 when it has days.
        for (int i = 0; i < componentes.size(); ++i)
            l << (i == 0 ? QStringLiteral("WHERE X.Ordem = ") : QStringLiteral("AND X.Ordem = ")) + QString::number(componentes[i]);
        l << QStringLiteral("ORDER BY MediaDNP DESC");
    } else {
        // A sow needs days to be listed. The other groupings also keep a group with farrowings and
        // no days, whose mean is 0, or with days and no farrowing.
        l << QStringLiteral("SELECT * FROM (") << principal << QStringLiteral(") AS X")
          << (Agrupamento == 100 ? QStringLiteral("WHERE (X.SomaDNP > 0)") : QStringLiteral("WHERE ((X.TotalDNP > 0) OR (X.SomaDNP > 0))"));
        if (Agrupamento == 0) l << QStringLiteral("ORDER BY X.Ano, X.Periodo");
        else if (Agrupamento == 2) l << QStringLiteral("ORDER BY X.Ordem");
        else if (Agrupamento == 3) l << QStringLiteral("ORDER BY X.Descricao");
        else if (Agrupamento == 100) l << QStringLiteral("ORDER BY X.SomaDNP DESC");
    }
    Abre(Query, l.join(QLatin1Char('\n')));
}
