// How the sow occurrences of one type spread over cycles, breeds, causes, reproductive
// states or farms, or the list of them with their non-productive days.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/Intervalos.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

// Builds and opens one SELECT that counts the occurrences of one type, either grouped by a
// category or listed one by one. The grouping code picks three things that must agree: the
// descriptive columns, the GROUP BY text and the ORDER BY text. An inner SELECT yields a row per
// group plus the overall total, and the outer one turns the two counts into a percentage. The same
// condition builder serves the groups and the total, so both cover the same period and filters.
// The result is left open in query; queryIntervalos only lends its connection.
void TmrCustomSQL::RetornaGraficoOcorrencias(TvdQuery& query, TvdQuery& queryIntervalos, const QDate& dtInicial,
                                             const QDate& dtFinal, const QStringList& filtros, int numeroPeriodo, int tipoPeriodo,
                                             int agrupamento, bool classesCiclo, const QString& cdTipoOcorrencia,
                                             const QString& flAnimal, bool somenteComCiclos) {
    // Refuses unknown groupings before anything is prepared: the second switch has no default, so
    // such a code would leave GROUP BY and ORDER BY empty.
    switch (agrupamento) {
    case 1: case 2: case 3: case 4: case 99: case 100: break;
    default: throw EvdErro(QStringLiteral("Agrupamento inválido: %1.").arg(agrupamento));
    }
    // Must run before the SELECT is opened: occurrences are inner joined to the Datas table by
    // day, so a day missing there drops its occurrences.
    PreparaDatas(query, dtInicial, dtFinal);
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString periodo = RetornaExpressaoPeriodoDatas(QStringLiteral("AD.Data"), tipoPeriodo);
    // Filled only for grouping 1 with cycle classes; the other branches never read them.
    QString classeDescricao, classeOrdem;
    if (agrupamento == 1 && classesCiclo)
        ListaSQL::GetSQLIntervalos(*queryIntervalos.Connection(), QStringLiteral("CCO"), QStringLiteral("9999"),
                                   Traduz(QStringLiteral("Não identificado")), classeOrdem, classeDescricao,
                                   QStringLiteral("(M.nuCiclos)"));
    // a sow whose last litter was zeroed by a null weaning on the day still had it
    const QString juncaoDesmame =
        QStringLiteral("LEFT JOIN (SELECT cdMatriz, MAX(dtDesmame) AS dtUltDesmame FROM emrDesmame WHERE nuDesmamado=0 GROUP BY cdMatriz"
                       ") AS D ON ((D.cdMatriz = O.cdMatriz) AND (D.dtUltDesmame = O.dtOcorrencia)))");
    // A sow with no cycles gets the %1 term whatever her state. With 3 cycles and state V she is
    // Lactante if the join found a zeroed weaning on that day, otherwise Vazia; G gives Gestante
    // and any other state Lactante.
    const QString estado =
        QStringLiteral("IIF(M.nuCiclos = 0, %1, IIF(M.flEstadoReprodutivo = 'V', IIF(D.dtUltDesmame IS NOT NULL, %2, %3), "
                       "IIF(M.flEstadoReprodutivo = 'G', %4, %2)))")
            .arg(ComoTexto(TextoTraduzido(ContextoGranja.TermoMarra())), ComoTexto(TextoTraduzido(QStringLiteral("Lactante"))),
                 ComoTexto(TextoTraduzido(QStringLiteral("Vazia"))), ComoTexto(TextoTraduzido(QStringLiteral("Gestante"))));
    // Makes the same tests as estado and must change with it: 0 for no cycles, 1 Vazia, 2
    // Gestante, 3 Lactante. Each description has one rank, so grouping by both doesn't split a
    // state.
    const QString ordemEstado = QStringLiteral("IIF(M.nuCiclos = 0,0, IIF(M.flEstadoReprodutivo = 'V', IIF(D.dtUltDesmame IS NOT NULL, 3,1), "
                                               "IIF(M.flEstadoReprodutivo = 'G',2,3)))");

    // the conditions of both the categories and the total
    auto condicoes = [&](bool noTotal) {
        QStringList c{QStringLiteral(" WHERE O.") + FiltroEmpresa(), QStringLiteral(" AND O.cdTipoOcorrencia = ") + CodigoSQL(cdTipoOcorrencia),
                      QStringLiteral(" AND O.flAnimal = ") + TextoSQL(flAnimal.trimmed()),
                      QStringLiteral(" AND O.dtOcorrencia >= ") + getFormatedDate(dtInicial),
                      QStringLiteral(" AND O.dtOcorrencia <= ") + getFormatedDate(dtFinal)};
        if (somenteComCiclos) c << QStringLiteral("AND M.nuCiclos > 0");
        // Without a period number, or with period type 1 or lower, the whole date range counts.
        if (numeroPeriodo > 0 && tipoPeriodo > 1) c << QStringLiteral("AND ") + periodo + QStringLiteral(" = ") + QString::number(numeroPeriodo);
        // The replacement is case-sensitive, so it only touches filters that spell AD.DATA in
        // capitals. It works on a copy because the caller's list is const and is used again for
        // the groups.
        for (const QString& f : filtros)
            if (!f.trimmed().isEmpty())
                c << QStringLiteral("AND ") + (noTotal ? QString(f).replace(QStringLiteral("AD.DATA"), QStringLiteral("O.dtOcorrencia")) : f);
        return c;
    };

    // The decimal constant keeps the division from being an integer one: 1 of 3 gives 33.33333. A
    // zero total is replaced by the row's own count, which avoids dividing by zero.
    QStringList l{QStringLiteral("SELECT tbl1.*, "),
                  QStringLiteral("(tbl1.QuantOcorrencia * 100.00000 / IIF(tbl1.TotalOcorrencia>0,tbl1.TotalOcorrencia,tbl1.QuantOcorrencia)) "
                                 "AS PercDistribOcorrencia,"),
                  QStringLiteral("'legenda' as nmLegenda"), QStringLiteral("FROM ("), QStringLiteral("SELECT")};
    // grupo must repeat every plain column the case selects, while ordem may only use names
    // visible outside the derived table, hence the tbl1 prefix.
    QString grupo, ordem;
    switch (agrupamento) {
    case 1:
        if (classesCiclo) {
            l << classeDescricao + QStringLiteral(" as Descricao,") << classeOrdem + QStringLiteral(" as Ordem,");
            grupo = classeDescricao + QStringLiteral(", ") + classeOrdem;
        } else {
            l << QStringLiteral("M.nuCiclos as Descricao, M.nuCiclos as Ordem,");
            grupo = QStringLiteral("M.nuCiclos");
        }
        ordem = QStringLiteral("tbl1.Ordem");
        break;
    // The breed is left joined, so sows without one share a row with a null description. Grouping
    // by code as well keeps two breeds of the same name apart.
    case 2:
        l << QStringLiteral("R.nmRaca as descricao, R.cdRaca as ordem,");
        grupo = QStringLiteral("R.cdRaca, R.nmRaca");
        ordem = QStringLiteral("tbl1.QuantOcorrencia DESC");
        break;
    case 3:
        l << QStringLiteral("C.nmCausa as descricao, C.cdCausa as ordem,");
        grupo = QStringLiteral("C.nmCausa, C.cdCausa");
        ordem = QStringLiteral("tbl1.QuantOcorrencia DESC");
        break;
    case 4:
        l << estado + QStringLiteral(" as descricao,") << ordemEstado + QStringLiteral(" as ordem,");
        grupo = estado + QStringLiteral(", ") + ordemEstado;
        ordem = QStringLiteral("tbl1.ordem");
        break;
    case 99:
        l << QStringLiteral("E.nmEmpresa as Descricao, E.cdEmpresa as ordem,");
        grupo = QStringLiteral("E.nmEmpresa, E.cdEmpresa");
        ordem = QStringLiteral("tbl1.ordem, tbl1.Descricao");
        break;
    // The list has no Ordem column. Occurrences of one sow on the same day with the same cause
    // fold into one row with QuantOcorrencia above 1. DataUltimaOperacao is grouped because DNP is
    // computed from it.
    case 100:
        l << QStringLiteral("M.id1 as descricao, M.cdMatriz, M.nuCiclos, O.dtOcorrencia, C.nmCausa, R.nmRaca,")
          << estado + QStringLiteral(" as estadoRep,")
          << QStringLiteral("IIF(M.nuCiclos = 0, 0, ") + GetSQLDiferencaDias(QStringLiteral("O.dtOcorrencia"), QStringLiteral("U.DataUltimaOperacao")) +
                 QStringLiteral(") as DNP,");
        grupo = QStringLiteral("M.id1, M.cdMatriz, M.nuCiclos, O.dtOcorrencia, C.nmCausa, R.nmRaca, ") + estado +
                QStringLiteral(", U.DataUltimaOperacao");
        ordem = QStringLiteral("tbl1.dtOcorrencia, tbl1.descricao");
        break;
    }
    l << QStringLiteral("COUNT(O.cdOcorrencia) AS QuantOcorrencia,");
    // The inner O, AD, M and D hide the outer aliases, so conditions on them don't depend on the
    // current group and every row gets the same total.
    l << QStringLiteral("(SELECT COUNT(O.cdOcorrencia)") << QStringLiteral(" FROM (((emrOcorrencia O")
      << QStringLiteral(" INNER JOIN ") + datas + QStringLiteral(" AD ON O.dtOcorrencia = AD.Data)")
      << QStringLiteral(" INNER JOIN emrMatriz M ON O.cdMatriz = M.cdMatriz)") << QStringLiteral(" ") + juncaoDesmame;
    l << condicoes(true);
    l << QStringLiteral(" ) AS TotalOcorrencia");
    // Each join closes one of the seven opening brackets, the last one inside juncaoDesmame.
    // Another join needs another bracket here; the total above uses three in the same way.
    l << QStringLiteral("FROM (((((((emrOcorrencia AS O") << QStringLiteral("INNER JOIN ") + datas + QStringLiteral(" AD ON O.dtOcorrencia = AD.Data)")
      << RetornaJuncaoEmpresa(QStringLiteral("O.CDEMPRESA")) + QStringLiteral(")")
      << QStringLiteral("INNER JOIN emrMatriz M ON O.cdMatriz = M.cdMatriz)")
      << QStringLiteral("INNER JOIN ") + RetornaTabelaUltimaOperacao() + QStringLiteral(" AS U ON M.cdMatriz = U.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrCausa C ON C.cdCausa = O.cdCausa)") << QStringLiteral("LEFT JOIN emrRaca R ON M.cdRaca = R.cdRaca)")
      << juncaoDesmame;
    l << condicoes(false);
    l << QStringLiteral("GROUP BY ") + grupo << QStringLiteral(") tbl1") << QStringLiteral("ORDER BY ") + ordem;
    AbreTexto(query, l);
}
