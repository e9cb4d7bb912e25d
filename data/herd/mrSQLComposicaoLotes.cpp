// The piglet and growing-pig stock by phase at a date, with the hospital animals apart.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"

// Computes the stock per phase by summing animal movements up to a date, since a balance is the
// sum of its entries. A first query gets the overall total, which is then written as a literal
// into a second one that unites phases 2 to 6, phase 7 and, in some settings, a hospital row. The
// second result stays open on its first row for the caller, and the return value is the sum of its
// lot and hospital animals.
int TmrCustomSQL::RetornaComposicaoLotes(TvdQuery& query, const QString& cdFase, const QDate& data) {
    const QString fase = cdFase.trimmed().isEmpty() ? QString() : CodigoSQL(cdFase);
    const QString ate = DataInformada(data) ? QStringLiteral("AND M.dtMovimentacao <= ") + getFormatedDate(data) : QString();
    const QString filtroFase = fase.isEmpty() ? QString() : QStringLiteral("AND M.cdFase =") + fase;

    // The phase filter is left out on purpose of scope: the total spans all phases, so percentages
    // keep the same base when one phase is asked for. A movement in phase 3 with no lot counts,
    // while one in phase 3 with lot -5 does not.
    AbreTexto(query, {QStringLiteral("select sum(M2.qtAnimais)  as TotalAnimais"), QStringLiteral("from emrMovAnimais as M2"),
                      QStringLiteral("where M2.") + FiltroEmpresa(), QStringLiteral("  and ( (M2.cdLote>0 ) or"),
                      QStringLiteral("      ( (M2.cdFase=0 ) and (M2.cdLote is not null) ) or"),
                      QStringLiteral("      ( (M2.cdFase<>0) and (M2.cdLote is null) ) or (M2.cdLote<-2000) )"),
                      DataInformada(data) ? QStringLiteral("    AND M2.dtMovimentacao <= ") + getFormatedDate(data) : QString()});
    const TvdField t = query.FieldByName(QStringLiteral("TotalAnimais"));
    // SUM over no rows gives null, which must become "0" because the text is pasted into the SQL
    // below.
    const QString total = t.IsNull() ? QStringLiteral("0") : QString::number(t.AsInteger());
    query.Close();

    const QString lote = QStringLiteral(" SUM(IIF((M.cdLote>0) OR (M.cdLote IS NULL) OR (M.cdLote<-2000),M.qtAnimais,0)) ");
    // Lot codes between -2000 and 0, both ends excluded, are the hospital ones; they get their own
    // column only when flHospital is "V".
    const QString hospital = ContextoGranja.flHospital.trimmed() == QLatin1String("V")
                                 ? QStringLiteral("SUM(IIF((M.cdLote<0) AND (M.cdLote>-2000),M.qtAnimais,0)) AS AnimaisHospital,")
                                 : QStringLiteral("0 AS AnimaisHospital,");
    // Shared by the first two UNION branches, which must agree in number and order of columns.
    // With 250 lot animals out of 1000, perc is 100 * 250 / 1000 = 25; a total of 0 is replaced by
    // 1 as divisor.
    const QStringList colunas{QStringLiteral("SELECT M.cdFase, ") + ComoTexto(QStringLiteral("F.nmFase"), 100) + QStringLiteral(" AS Fase,") +
                                  lote + QStringLiteral("AS AnimaisLote,"),
                              hospital, total + QStringLiteral(" AS TotalAnimais,"),
                              QStringLiteral("(100 * ") + GetSQLFloat(lote) + QStringLiteral(" / IIF(") + total + QStringLiteral(">0,") +
                                  total + QStringLiteral(",1)) AS perc")};
    QStringList l{QStringLiteral("SELECT X.* FROM (")};
    l << colunas << QStringLiteral("FROM ((emrMovAnimais AS M") << QStringLiteral("LEFT JOIN emrFase AS F ON M.cdFase = F.cdFase)")
      << QStringLiteral("LEFT JOIN emrEmpresa AS E ON M.cdEmpresa = E.cdEmpresa)") << QStringLiteral("WHERE M.") + FiltroEmpresa()
      << QStringLiteral("AND M.cdFase >= 2") << QStringLiteral("AND M.cdFase <> 9")
      << QStringLiteral("AND ((M.cdFase = 2 AND E.flMaternidade = 'S') OR (M.cdFase = 3 AND E.flPreCreche = 'S') OR")
      << QStringLiteral("     (M.cdFase = 4 AND E.flCreche = 'S') OR (M.cdFase = 5 AND E.flRecria = 'S') OR")
      << QStringLiteral("     (M.cdFase = 6 AND E.flTerminacao = 'S'))") << filtroFase << ate
      << QStringLiteral("GROUP BY M.cdFase, F.nmFase") << QStringLiteral("UNION");
    l << colunas << QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrFase AS F ON M.cdFase = F.cdFase")
      << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.cdFase = 7") << filtroFase << ate
      << QStringLiteral("GROUP BY M.cdFase, F.nmFase");
    // The hospital row takes code 9, which sorts it after the phases. It repeats the six columns
    // by hand, so a change to colunas must be made here too.
    if (HospitalUnico(ContextoGranja.flHospital) && fase.isEmpty())
        l << QStringLiteral("UNION")
          << QStringLiteral("SELECT 9, ") + ComoTexto(TextoTraduzido(ContextoGranja.TermoHospital()), 100) + QStringLiteral(" AS Fase,")
          << QStringLiteral("SUM(M.qtAnimais) AS AnimaisLote,") << QStringLiteral("0 AS AnimaisHospital,")
          << total + QStringLiteral(" AS TotalAnimais,") << QStringLiteral("0 AS perc") << QStringLiteral("FROM emrMovAnimais AS M")
          << QStringLiteral("WHERE ") + CondicaoHospitalUnico(QStringLiteral("M.cdLote")) << ate << QStringLiteral("GROUP BY M.cdLote");
    l << QStringLiteral(" ) X") << QStringLiteral("ORDER BY X.cdFase");
    // Filters that were not requested are empty strings in the list; a null QString compares equal
    // to an empty one, so this removes them all.
    l.removeAll(QString());
    AbreTexto(query, l);
    int soma = 0;
    for (query.First(); !query.Eof(); query.Next())
        soma += static_cast<int>(query.FieldByName(QStringLiteral("AnimaisLote")).AsInteger() +
                                 query.FieldByName(QStringLiteral("AnimaisHospital")).AsInteger());
    // The summing loop ran to the end, so the cursor is put back for the caller.
    query.First();
    return soma;
}
