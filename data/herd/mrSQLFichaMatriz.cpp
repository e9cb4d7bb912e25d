// The totals the sow card prints per sow, kept in the work table FichaMatrizResumo.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"

// Rebuilds the work table in one pass: clears it, then fills it with a single INSERT from a select
// that aggregates per sow. CobRel and the table named by RetornaTabelaCoberturasMatriz are only
// read here, so both must be ready before the call.
void TmrCustomSQL::PreencheFichaMatrizResumo(TvdQuery& query, const QString& matrizes) {
    // the card names its group by the group table; anything else is a list of sow codes. The
    // group's select is our own, never the caller's text.
    const bool grupo = matrizes.contains(QLatin1String("emrGrupoFichaMatriz"), Qt::CaseInsensitive);
    // The selection always limits the first-cycle subquery aux, and in the list form it also
    // limits the outer sows. Both uses must keep the same text, or the first-cycle days would be
    // worked out for other sows than the ones summarised.
    const QString selecao = grupo ? QStringLiteral("SELECT cdMatriz FROM emrGrupoFichaMatriz WHERE ") + FiltroEmpresa()
                                  : ListaCodigosSQL(matrizes);
    const QString tabela = RetornaTabelaTemp(QStringLiteral("FichaMatrizResumo"));
    // The INSERT below only adds rows, so the previous run's rows have to go first.
    SQLDelete(query, tabela, {});

    // Decides which joined rows count as a farrowing. A covering repeats once per weaning, so a
    // litter of 10 with one partial and one final weaning comes as two rows; only the final one
    // passes, and the litter counts 10 instead of 20. A farrowing not yet weaned passes through
    // the IS NULL test.
    const QString conta = QStringLiteral("C.flMaeDeLeite = 'N' AND P.cdParto IS NOT NULL AND (D.flDesmameParcial = 'N' OR D.flDesmameParcial IS NULL)");
    // The statement groups by sow, so RM's dates need an aggregate; MAX merely picks the value
    // that repeats on her rows.
    const QString cobertura = QStringLiteral("MAX(RM.DATAULTIMACOBERTURA)"), desmame = QStringLiteral("MAX(RM.DATAULTIMODESMAME)");
    // the later of the two; a sow never weaned counts from her last covering
    const QString ativa = QStringLiteral("IIF(") + desmame + QStringLiteral(" IS NULL OR ") + cobertura + QStringLiteral(">") + desmame +
                          QLatin1Char(',') + cobertura + QLatin1Char(',') + desmame + QLatin1Char(')');
    // Days between the sow's last covering or weaning and her first occurrence of type 1 or 2.
    // Covered on day 290 and weaned on day 300, she counts from day 300. The result is 0 without
    // such an occurrence, or when she has neither a covering nor a weaning.
    const QString saida = QStringLiteral("IIF(MIN(O.dtMinOcorrencia) IS NULL OR ") + ativa + QStringLiteral(" IS NULL, 0,") +
                          GetSQLDiferencaDias(QStringLiteral("MIN(O.dtMinOcorrencia)"), ativa) + QLatin1Char(')');
    // Puts the farrowing condition around a value, so that the farrowing totals are taken from the
    // same rows: soma("1") counts the farrowings and soma("P.nuVivo") adds up their live piglets.
    auto soma = [&](const QString& valor) { return QStringLiteral("SUM(IIF(") + conta + QLatin1Char(',') + valor + QStringLiteral(",0))"); };

    // The statement has two levels. The inner select tbl1 makes the sums per sow, and the outer
    // one derives averages from them, since it can use the sums by name. Gestation of 230 days
    // over 2 farrowings gives 115; with no farrowing the divisor becomes 1 and the result is 0.
    // SomaDNP adds only the positive parts, so 12, NULL and -3 give 12.
    QStringList sql;
    // Columns are matched by position: the INSERT list and the outer select must keep the same
    // order, and a new total has to enter both as well as the inner select. Note that TotalDNP
    // receives the farrowing count. SomaDNPPrimeiroCiclo takes MAX instead of SUM because the aux
    // row repeats on each covering row of the sow.
    sql << QStringLiteral("INSERT INTO ") + tabela
        << QStringLiteral(" (cdMatriz, dtMinOcorrencia, dtMaxCobertura, dtMaxDesmame, dtUltimaOperacaoAtiva, SomaIDCEfetivo, SomaDNPPrimeiroCiclo,")
        << QStringLiteral("  SomaDNPSaida, TotalPartos, TotalLeitoes, TotalNatimortos, TotalMumificados, TotalMortosAoNascer, PesoLeitegadaParto,")
        << QStringLiteral("  TotalMortes, TotalDesmames, TotalDesmamesSemMaeLeite, TotalDesmamados, PesoLeitegadaDesmame, DiasGestacao,")
        << QStringLiteral("  DiasLactacao, SomaDNP, TotalDNP, cdGrupoCobertura)")
        << QStringLiteral("SELECT cdMatriz, dtMinOcorrencia, dtMaxCobertura, dtMaxDesmame, dtUltimaOperacaoAtiva, SomaIDCEfetivo, SomaDNPPrimeiroCiclo,")
        << QStringLiteral("  SomaDNPSaida, TotalPartos, TotalLeitoes, TotalNatimortos, TotalMumificados, TotalMortosAoNascer, PesoLeitegadaParto,")
        << QStringLiteral("  TotalMortes, TotalDesmames, TotalDesmamesSemMaeLeite, TotalDesmamados, PesoLeitegadaDesmame,")
        << QStringLiteral("  SomaDiasGestacao/IIF(TotalPartos>0,TotalPartos,1),")
        << QStringLiteral("  SomaDiasLactacao/IIF(TotalDesmamesSemMaeLeite>0,TotalDesmamesSemMaeLeite,1),")
        << QStringLiteral("  IIF(SomaIDCEfetivo>0,SomaIDCEfetivo,0) + IIF(SomaDNPPrimeiroCiclo>0,SomaDNPPrimeiroCiclo,0) + IIF(SomaDNPSaida>0,SomaDNPSaida,0),")
        << QStringLiteral("  tbl1.TotalPartos, cdGrupoCobertura")
        << QStringLiteral("FROM ( SELECT M.cdMatriz,")
        << QStringLiteral("  MIN(O.dtMinOcorrencia) AS dtMinOcorrencia,")
        << QStringLiteral("  ") + cobertura + QStringLiteral(" AS dtMaxCobertura,") << QStringLiteral("  ") + desmame + QStringLiteral(" AS dtMaxDesmame,")
        << QStringLiteral("  ") + ativa + QStringLiteral(" AS dtUltimaOperacaoAtiva,")
        << QStringLiteral("  SUM(IIF(C.flMaeDeLeite='N' AND X.cdUltimaCobCiclo=C.cdCobertura AND X.CicloInicial<>C.Ciclo,CAST(C.dtCobertura AS TIMESTAMP)-X.dtDesmameAnterior,0)) AS SomaIDCEfetivo,")
        << QStringLiteral("  MAX(IIF(aux.Quant>1, aux.dtUltimaCobCiclo-aux.dtPrimeiraCobCiclo, 0)) AS SomaDNPPrimeiroCiclo,")
        << QStringLiteral("  ") + saida + QStringLiteral(" AS SomaDNPSaida,")
        << QStringLiteral("  ") + soma(QStringLiteral("1")) + QStringLiteral(" AS TotalPartos,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.nuVivo")) + QStringLiteral(" AS TotalLeitoes,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.nuNatimorto")) + QStringLiteral(" AS TotalNatimortos,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.nuMumificado")) + QStringLiteral(" AS TotalMumificados,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.nuMortoAoNascer")) + QStringLiteral(" AS TotalMortosAoNascer,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.PesoLeitegada")) + QStringLiteral(" AS PesoLeitegadaParto,")
        << QStringLiteral("  SUM(IIF(D.flDesmameParcial = 'N',D.nuMorto,0)) AS TotalMortes,")
        << QStringLiteral("  SUM(IIF(D.flDesmameParcial = 'N',1,0)) AS TotalDesmames,")
        << QStringLiteral("  SUM(IIF(D.flDesmameParcial = 'N' AND C.flMaeDeLeite = 'N',1,0)) AS TotalDesmamesSemMaeLeite,")
        << QStringLiteral("  SUM(D.nuDesmamado) AS TotalDesmamados,") << QStringLiteral("  SUM(D.PesoLeitegada) AS PesoLeitegadaDesmame,")
        << QStringLiteral("  ") + soma(QStringLiteral("P.dtInicioParto-C.dtCobertura")) + QStringLiteral(" AS SomaDiasGestacao,")
        << QStringLiteral("  SUM(IIF(D.flDesmameParcial = 'N',D.dtDesmame-P.dtInicioParto,0)) AS SomaDiasLactacao,")
        // the covering group of her last covering (RM has one row per sow)
        << QStringLiteral("  MAX(C1.cdGrupoCobertura) AS cdGrupoCobertura");
    // In the group form the group table drives the query, and the INNER JOIN leaves out group
    // codes that have no sow.
    if (grupo)
        sql << QStringLiteral("FROM emrGrupoFichaMatriz AS GF") << QStringLiteral("INNER JOIN emrMatriz AS M on GF.cdMAtriz = M.cdMatriz");
    else
        sql << QStringLiteral("FROM emrMatriz AS M ");
    // The INNER JOIN makes a row in econResumoMatriz a condition for being summarised, while the
    // LEFT JOINs keep a sow that was never covered. C1 is her last covering alone and C is all of
    // them. The aux subquery spans the coverings of her first covered cycle when no weaning of the
    // cycle before exists: coverings on days 200 and 221 make Quant 2 and give 21 days.
    sql << QStringLiteral("INNER JOIN econResumoMatriz AS RM on RM.cdMAtriz = M.cdMatriz")
        << QStringLiteral("LEFT JOIN emrCobertura AS C1 ON C1.cdCobertura = RM.cdUltimaCobertura")
        << QStringLiteral("LEFT JOIN emrCobertura AS C ON C.cdMatriz = M.cdMatriz") << QStringLiteral("LEFT JOIN emrParto AS P ON C.cdCobertura = P.cdCobertura")
        << QStringLiteral("LEFT JOIN emrDesmame AS D ON C.cdCobertura = D.cdCobertura")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("CobRel")) +
               QStringLiteral(" AS X ON C.cdMatriz = X.cdMatriz AND C.cdCobertura = X.cdUltimaCobCiclo")
        << QStringLiteral("LEFT JOIN (SELECT cdMatriz, MIN(dtOcorrencia) AS dtMinOcorrencia FROM emrOcorrencia WHERE cdTipoOcorrencia in (1,2) "
                          "GROUP BY cdMatriz) AS O ON C.cdMatriz = O.cdMatriz")
        << QStringLiteral("LEFT JOIN (SELECT C.cdEmpresa, C.cdMatriz, C.Ciclo,")
        << QStringLiteral("           MIN(C.dtCobertura) AS dtPrimeiraCobCiclo, MAX(C.dtCobertura) AS dtUltimaCobCiclo, COUNT(C.cdCobertura) AS Quant")
        << QStringLiteral("           FROM emrCobertura AS C") << QStringLiteral("           INNER JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz")
        << QStringLiteral("           INNER JOIN ") + RetornaTabelaCoberturasMatriz() +
               QStringLiteral(" AS C3 ON C.cdMatriz = C3.cdMatriz AND C.Ciclo = C3.CicloPrimeiraCobertura")
        << QStringLiteral("           LEFT JOIN emrDesmameRelatorio AS D ON D.cdMatriz = C.cdMatriz AND C.Ciclo = (D.Ciclo+1)")
        << QStringLiteral("           WHERE C.") + FiltroEmpresa() << QStringLiteral("           AND C.flMaeDeLeite = 'N' AND D.cdMatriz IS NULL ")
        << QStringLiteral("           AND C.cdMatriz IN (") + selecao + QStringLiteral(")")
        << QStringLiteral("           GROUP BY C.cdEmpresa, C.cdMatriz, C.Ciclo) AS aux ON C.cdEmpresa = aux.cdEmpresa AND C.cdMatriz = aux.cdMatriz");
    // The join with the group table has already limited the sows, so only the company is left to
    // test here; the list form still needs its codes.
    if (grupo)
        sql << QStringLiteral("WHERE GF.") + FiltroEmpresa();
    else
        sql << QStringLiteral("WHERE M.cdMatriz IN (") + selecao + QStringLiteral(")");
    // Every column of the inner select besides M.cdMatriz has to be an aggregate, because this is
    // the only grouping key. The outer select refers to the alias tbl1, so the name must stay.
    sql << QStringLiteral("GROUP BY M.cdMatriz ) tbl1");
    ExecutaTexto(query, sql);
}
