// The herd reports of sow entries, occurrences and coverings by week.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"

// Builds the SQL of three herd reports from filter structures, adding a condition only for a
// filter that was filled in. The entry and covering reports run their text on the query passed in,
// while the occurrence report only appends lines to the caller's list. The covering report works
// in two passes: it first stores a mean date per group in a temporary table, then joins that table
// to the detail rows. Column names, table aliases and brackets are spread over many string pieces,
// so a change to one piece usually needs a matching change further down.
void TmrCustomSQL::RetornaRelEntradaMatrizes(TvdQuery& query, const TFiltroEntradaMatrizes& f) {
    const auto t = [this](const char* texto) { return ComoTexto(TextoTraduzido(QString::fromUtf8(texto))); };
    // Counts the coverings of the sow's current cycle. It is used twice below, as a number and as
    // the second half of the cycle label: a sow with nuCiclos 3 and two coverings in that cycle
    // gives Tentativas 2 and CicloMatriz 3/2, and one not yet covered gives 3/0.
    const QString tentativas =
        QStringLiteral(" (SELECT Count(Aux.Ciclo) FROM emrCobertura AS Aux WHERE Aux.cdMatriz = M.cdMatriz AND Aux.Ciclo = M.nuCiclos) ");
    QStringList l;
    // Age is the difference in days between today and the birth date. The nested IIFs have a
    // catch-all branch: an entry reason other than R, S or A, NULL included, reads as system
    // implantation, and a reproductive state other than V or G reads as lactating. The LEFT JOINs
    // keep sows that have no breed, entity or note.
    l << QStringLiteral("SELECT ") << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS IDMatriz,")
      << tentativas + QStringLiteral(" AS Tentativas, Trim( CAST(nuCiclos AS VARCHAR(10)) )||'/'||Trim( CAST( ") + tentativas +
             QStringLiteral(" AS VARCHAR(10))) AS CicloMatriz,")
      << QStringLiteral("M.dtEntrada, R.nmRaca, E.nmEntidade, M.PesoEntrada,")
      << QStringLiteral("M.dtNascimento, (") + GetSQLDateToInt(QStringLiteral("CURRENT_DATE")) + QStringLiteral("-") +
             GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true) + QStringLiteral(") AS Idade, M.vlCompra,")
      << QStringLiteral("IIF(M.flMotivoEntrada='R',") + t("Reposição") + QStringLiteral(",")
      << QStringLiteral("    IIF(M.flMotivoEntrada='S',") + t("Substituição") + QStringLiteral(",")
      << QStringLiteral("    IIF(M.flMotivoEntrada='A',") + t("Aumento de Plantel") + QStringLiteral(",")
      << QStringLiteral("    ") + t("Implantação do sistema") + QStringLiteral("))) AS MotivoEntrada,")
      << QStringLiteral("M.flSituacao, M.flEstadoReprodutivo, M.nuCiclos, M.Obs, N.nuNota,")
      << QStringLiteral("IIF(flEstadoReprodutivo = 'V',") + t("Vazia") + QStringLiteral(",")
      << QStringLiteral("   IIF(flEstadoReprodutivo = 'G',") + t("Gestante") + QStringLiteral(",")
      << QStringLiteral("   ") + t("Lactante") + QStringLiteral(")) as nmEstadoReprodutivo")
      << QStringLiteral("FROM ((emrMatriz AS M") << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)")
      << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade)")
      << QStringLiteral("LEFT JOIN evdNota AS N ON M.cdNota = N.cdNota") << QString() << QStringLiteral("WHERE M.") + FiltroEmpresa();
    // Both limits are inclusive, and each works without the other, so a single date gives a range
    // open on one side.
    if (DataInformada(f.dtInicial)) l << QStringLiteral("AND M.dtEntrada >=") + getFormatedDate(f.dtInicial);
    if (DataInformada(f.dtFinal)) l << QStringLiteral("AND M.dtEntrada <=") + getFormatedDate(f.dtFinal);
    if (!f.racas.trimmed().isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + ListaCodigosSQL(f.racas) + QStringLiteral(")");
    if (CodigoInformado(f.cdEntidade)) l << QStringLiteral("AND M.cdEntidade = ") + CodigoSQL(f.cdEntidade);
    // The separate flag is needed because a blank primeiroCiclo would otherwise count as "not S"
    // and limit the report to sows with cicloEntrada above 0.
    if (f.filtraCicloEntrada)
        l << (f.primeiroCiclo.trimmed() == QLatin1String("S") ? QStringLiteral("AND M.cicloEntrada = 0") : QStringLiteral("AND M.cicloEntrada > 0"));
    // The IS NULL half matters: in SQL, NULL <> 0 is not true, so without it the sows with no
    // entity would disappear together with those of entity 0.
    if (!f.incluiEntidade0) l << QStringLiteral("AND ((M.cdEntidade <> 0) OR (M.cdEntidade IS NULL))");
    // The order is a piece of SQL and cannot be quoted like a value, so it goes through
    // OrdemVerificada before it joins the statement.
    if (!f.ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ListaSQL::OrdemVerificada(f.ordem);
    AbreTexto(query, l);
}

// Appends the whole SELECT to sql without clearing the list or running it, so the caller passes a
// list ready to receive it and opens the query afterwards. One text serves both kinds of animal:
// alias X stands for the sow or the male table, O for the occurrence, CO for its covering and R2
// for the males of that covering.
void TmrCustomSQL::RetornaOcorrenciasRelatorio(QStringList& sql, const TFiltroRelatorioOcorrencias& f, const TAvisoRelatorio& aviso) {
    // Only R selects the male form; a blank or any other value builds the sow form.
    const bool matriz = f.flAnimal.trimmed() != QLatin1String("R");
    const QString x = matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
    const auto t = [this](const QString& texto) { return ComoTexto(TextoTraduzido(texto)); };
    const auto diaDe = [this](const QString& c) { return GetSQLDateToInt(c, true); };
    const QString descarte = QString::number(TipoOcorrencia::Descarte);
    sql << QStringLiteral("SELECT") << QStringLiteral("T.nmTipoOcorrencia, O.cdCobertura,")
        << QStringLiteral("R.nmRaca, E.nmEntidade, O.cdMatriz,dtEntrada,")
        << RetornaIdentificacaoAnimal(QStringLiteral("X"), QStringLiteral("R")) + QStringLiteral(" AS cdAnimal,");
    // Males have no cycle here, yet the four columns are still returned as NULL so that both forms
    // offer the same column names to whoever reads the result.
    if (!matriz) {
        sql << QStringLiteral("NULL AS nuCiclo, NULL AS nmCampoCiclo, NULL AS nmCampoReprodutor, NULL AS Reprodutor,");
    } else {
        // The cycle comes from a different place by type: 5 and 8 use CioMarra, 3, 4 and 7 use the
        // cycle of the covering, and the others use the sow's current count. For a sow now in
        // cycle 4, a type 3 record on a covering of cycle 2 shows 2, while a type 1 record shows
        // 4.
        sql << QStringLiteral("IIF(O.cdTipoOcorrencia IN (5,8),O.CioMarra,IIF(O.cdTipoOcorrencia IN (3,4,7),CO.Ciclo,X.nuCiclos)) AS nuCiclo,")
            << QStringLiteral("IIF(O.cdTipoOcorrencia=5,") + ComoTexto(QStringLiteral("'Cio Detectado'")) + QStringLiteral(",") +
                   t(QStringLiteral("Ciclo")) + QStringLiteral(") AS nmCampoCiclo,")
            << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2,3,4,7),") +
                   ComoTexto(getFormatedString(ContextoGranja.TermoReprodutor().left(6).trimmed() + QLatin1Char('/') + TraduzSemAtalho(QStringLiteral("Sêmen")))) +
                   QStringLiteral(",") + ComoTexto(QStringLiteral("''")) + QStringLiteral(") AS nmCampoReprodutor,")
            << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2,3,4,7),R2.Machos,'') AS Reprodutor,");
    }
    // Dias is the occurrence date less the covering date, so a covering on day 100 and an
    // occurrence on day 121 give 21. Obs carries the cause name for types 1 and 2 and the free
    // text for 3, 4, 7, 8 and 9, except that a type 3 record tied to a related covering stays
    // blank. Its branches all ask for the same length, 255, to keep one column type.
    sql << QStringLiteral("O.dtRegistro, O.dtOcorrencia, O.CioMarra,")
        << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2,3,4,7),") + t(QStringLiteral("Dias")) + QStringLiteral(",") +
               ComoTexto(QStringLiteral("''")) + QStringLiteral(") AS lbDias,")
        << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2,3,4,7), ") + diaDe(QStringLiteral("O.dtOcorrencia")) + QStringLiteral("-") +
               diaDe(QStringLiteral("CO.dtCobertura")) + QStringLiteral(",NULL) AS Dias,")
        << QStringLiteral("CO.dtCobertura, CO.IDCobertura,")
        << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2),") + t(QStringLiteral("Causa")) + QStringLiteral(",")
        << QStringLiteral("   IIF(O.cdTipoOcorrencia IN (3,4,7,8,9),") + t(QStringLiteral("Observação")) + QStringLiteral(",") +
               ComoTexto(QStringLiteral("''")) + QStringLiteral(")) AS lbObs,")
        << QStringLiteral("IIF(O.cdTipoOcorrencia IN (1,2),") + ComoTexto(QStringLiteral("C.nmCausa"), 255) + QStringLiteral(",")
        << QStringLiteral("    IIF((O.cdTipoOcorrencia=3) AND (O.cdCOberturaRelacionada IS NOT NULL),") + ComoTexto(QStringLiteral("''"), 255) +
               QStringLiteral(",")
        << QStringLiteral("    IIF(O.cdTipoOcorrencia IN (3,4,7,8,9),") + ComoTexto(QStringLiteral("O.Obs"), 255) + QStringLiteral(",") +
               ComoTexto(QStringLiteral("''"), 255) + QStringLiteral("))) AS Obs,")
        << QStringLiteral("IIF(O.cdTipoOcorrencia = 3, ") + t(QStringLiteral("Rep. Cio")) + QStringLiteral(",")
        << QStringLiteral(" IIF(O.cdTipoOcorrencia = 4, ") + t(QStringLiteral("Aborto")) + QStringLiteral(",")
        << QStringLiteral("   IIF(O.cdTipoOcorrencia = 1, ") + t(QStringLiteral("Morte")) + QStringLiteral(",")
        << QStringLiteral("      IIF(O.cdTipoOcorrencia = 2, ") + t(QStringLiteral("Descarte")) + QStringLiteral(",")
        << QStringLiteral("        IIF(O.cdTipoOcorrencia = 7, ") + t(QStringLiteral("Falsa Prenhez")) + QStringLiteral(", ") +
               ComoTexto(QStringLiteral("''")) + QStringLiteral("))))) AS lbTipoOcorrencia,")
        << QStringLiteral("IIF((X.flSituacao='V') AND (O.cdTipoOcorrencia=") + descarte + QStringLiteral("),")
        << QStringLiteral("    ") + t(matriz ? QStringLiteral("Vendida") : QStringLiteral("Vendido")) + QStringLiteral(",") +
               ComoTexto(QStringLiteral("''")) + QStringLiteral(") AS flVenda,");
    // The employee is shown when no type filter is set or when the filter text holds a 3, 4 or 7.
    // Otherwise both columns come back as NULL, which keeps the column list unchanged.
    const QString tipos = f.tipos.trimmed();
    if (!tipos.isEmpty() && !tipos.contains(QLatin1Char('3')) && !tipos.contains(QLatin1Char('4')) && !tipos.contains(QLatin1Char('7')))
        sql << QStringLiteral("NULL AS lbFuncionario, NULL AS nmFuncionario,");
    else
        sql << t(QStringLiteral("Funcionário")) + QStringLiteral(" AS lbFuncionario, F.nmFuncionario,");
    // O2 finds an occurrence that names this one in cdPerdaReprodRelacionada, and its presence
    // fills flDescartada. The join can match more than once, in which case the row of O is
    // repeated. The brackets opened after FROM are closed one by one by the joins that follow, so
    // adding a join means balancing them again.
    sql << QStringLiteral("IIF(CO.flCompraGestante='S',CO.Obs,NULL) AS deCompraGestante,")
        << QStringLiteral("IIF(O2.cdOcorrencia > 0, ") + t(QStringLiteral("Descarte")) + QStringLiteral(",") + ComoTexto(QStringLiteral("''")) +
               QStringLiteral(") AS flDescartada")
        << QStringLiteral("FROM ((((emrOcorrencia AS O")
        << QStringLiteral("LEFT JOIN emrTipoOcorrencia AS T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia)")
        << QStringLiteral("LEFT JOIN emrCausa AS C ON O.cdCausa = C.cdCausa)")
        << QStringLiteral("LEFT JOIN ((") + x + QStringLiteral(" AS X LEFT JOIN emrRaca AS R ON X.cdRaca = R.cdRaca)")
        << QStringLiteral("           LEFT JOIN evdEntidade AS E ON X.cdEntidade = E.cdEntidade) ON ") +
               (matriz ? QStringLiteral("O.cdMatriz = X.cdMatriz)") : QStringLiteral("O.cdReprodutor = X.cdReprodutor)"))
        << QStringLiteral("LEFT JOIN ((emrCobertura AS CO LEFT JOIN ") + RetornaReprodutoresCobertura(QString()) +
               QStringLiteral(" AS R2 ON CO.cdCobertura = R2.cdCobertura)")
        << QStringLiteral("            LEFT JOIN emrFuncionario AS F ON CO.cdFuncionario = F.cdFuncionario) ON O.cdCobertura = CO.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrOcorrencia AS O2 ON O.cdOcorrencia = O2.cdPerdaReprodRelacionada")
        << QStringLiteral("WHERE X.") + FiltroEmpresa();
    if (DataInformada(f.dtInicial)) sql << QStringLiteral("AND O.dtOcorrencia >=") + getFormatedDate(f.dtInicial);
    if (DataInformada(f.dtFinal)) sql << QStringLiteral("AND O.dtOcorrencia <=") + getFormatedDate(f.dtFinal);
    if (!f.racas.trimmed().isEmpty()) sql << QStringLiteral("AND X.cdRaca IN (") + ListaCodigosSQL(f.racas) + QStringLiteral(")");
    // A condition on CO also removes occurrences that have no covering, because the LEFT JOIN
    // leaves its columns NULL and the comparison is then not true. The cycle, crossing and
    // covering group filters below act the same way.
    if (CodigoInformado(f.cdFuncionario)) sql << QStringLiteral("AND CO.cdFuncionario =") + CodigoSQL(f.cdFuncionario);
    // An explicit type list replaces the default rule, so discards do appear when asked for. In
    // the default rule the male piece closes the first inner bracket and opens a second, which is
    // why the same closing pair balances both forms.
    if (!tipos.isEmpty())
        sql << QStringLiteral("AND O.cdTipoOcorrencia IN (") + ListaCodigosSQL(tipos) + QStringLiteral(")");
    else
        // discards are left out, but for the discards of semen records
        sql << QStringLiteral("AND ((O.cdTipoOcorrencia <> ") + descarte +
                   (matriz ? QString() : QStringLiteral(") OR (O.cdTipoOcorrencia = ") + descarte + QStringLiteral("  AND X.flEhSemen='S'")) +
                   QStringLiteral("))");
    // The test uses the sow's current nuCiclos, not her cycle at the time of the occurrence: L
    // keeps those at 0, M those above 0, and other values add no condition.
    if (f.categoria.trimmed() == QLatin1String("L")) sql << QStringLiteral("AND X.nuCiclos = 0");
    else if (f.categoria.trimmed() == QLatin1String("M")) sql << QStringLiteral("AND X.nuCiclos > 0");
    const QString coluna = matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor");
    // Selects the animal's own key if it has a discard on record. Inside the brackets O2 is a new
    // alias that hides the outer O2 join, and the link to O makes the test run per animal.
    const QString subconsulta = QStringLiteral(" (SELECT O2.%1 FROM emrOcorrencia AS O2 WHERE O2.%1 = O.%1 AND O2.cdTipoOcorrencia = %2)")
                                    .arg(coluna, descarte);
    // The filter works on the animal, not on the single record: for a sow with three occurrences,
    // one of them a discard, N drops all three and S leaves all three to the other filters. Any
    // other value adds no condition.
    if (f.descartadas.trimmed() == QLatin1String("N")) sql << QStringLiteral("AND O.") + coluna + QStringLiteral(" NOT IN") + subconsulta;
    else if (f.descartadas.trimmed() == QLatin1String("S")) sql << QStringLiteral("AND O.") + coluna + QStringLiteral(" IN") + subconsulta;
    // With no animal kind the caller is warned, if it supplied a callback, but the text is still
    // completed, in the sow form and without a condition on flAnimal.
    if (f.flAnimal.trimmed().isEmpty()) {
        if (aviso) aviso(QStringLiteral("O campo flAnimal é obrigatório"));
    } else {
        sql << QStringLiteral("AND O.flAnimal = ") + getFormatedString(f.flAnimal.trimmed().left(1));
    }
    if (CodigoInformado(f.Ciclo)) sql << QStringLiteral("AND CO.Ciclo = ") + CodigoSQL(f.Ciclo);
    if (CodigoInformado(f.cdEntidade)) sql << QStringLiteral("AND X.cdEntidade = ") + CodigoSQL(f.cdEntidade);
    // The crossing filter applies only when the system code is 12; elsewhere a filled-in value is
    // ignored without notice.
    if (CodigoInformado(f.cdCruzamento) && vdAplicacao.GetSistema() == QLatin1String("12"))
        sql << QStringLiteral("AND CO.cdCruzamento = ") + CodigoSQL(f.cdCruzamento);
    if (CodigoInformado(f.cdGrupoCobertura)) sql << QStringLiteral("AND CO.cdGrupoCobertura = ") + CodigoSQL(f.cdGrupoCobertura);
    // Keeps occurrences tied to a covering and leaves out those recorded as a consequence of
    // another occurrence, the same rows that O2 looks up above.
    if (f.somenteOcorrenciasCoberturas) sql << QStringLiteral("AND CO.cdCobertura IS NOT NULL AND O.cdPerdaReprodRelacionada IS NULL");
    // Each order starts with the type name, so records of one type stay together. A value outside
    // 0 to 4 leaves the rows unordered.
    switch (f.ordem) {
    case 0: sql << QStringLiteral("ORDER BY nmTipoOcorrencia, dtOcorrencia, X.ID1"); break;
    case 1: sql << QStringLiteral("ORDER BY nmTipoOcorrencia, X.ID1, dtOcorrencia"); break;
    case 2: sql << QStringLiteral("ORDER BY nmTipoOcorrencia, nmCausa, dtOcorrencia, X.ID1"); break;
    case 3: sql << QStringLiteral("ORDER BY nmTipoOcorrencia, nuCiclos, dtOcorrencia, X.ID1"); break;
    case 4: sql << QStringLiteral("ORDER BY nmTipoOcorrencia, CO.Ciclo, dtOcorrencia, X.ID1"); break;
    default: break;
    }
}

// Lists coverings with their outcome and the mean farrowing date of their group. The steps depend
// on each other: prepare the dates, empty the means table, fill it, then open the listing that
// joins it. The grouping is by week for 0, by nuGrupo for 2 and by covering group for any other
// value.
void TmrCustomSQL::RetornaCoberturasAgrupadas(TvdQuery& query, bool somenteGestacoesAtuais, const QDate& dtInicial, const QDate& dtFinal,
                                              const QString& racasMatriz, const QString& racasReprodutor, const QString& cdGrupoCobertura,
                                              int agrupamento) {
    // Comes before both statements because they look up Semana and nuGrupo in the Datas table by
    // covering date.
    PreparaDatas(query, dtInicial, dtFinal);
    // This one expression is the selected key, the GROUP BY, the join to the means and the > 0
    // filter. Keeping it in one place guarantees that a covering meets the mean of its own group.
    const QString k = agrupamento == 0 ? QStringLiteral("A.Semana") : agrupamento == 2 ? QStringLiteral("A.nuGrupo") : QStringLiteral("C.cdGrupoCobertura");
    const bool grupoCobertura = agrupamento != 0 && agrupamento != 2;
    const QString medias = RetornaTabelaTemp(QStringLiteral("SemanaMediaPartos"));
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    const double gestacao = ContextoGranja.DiasGestacao_R;
    const QString concat = GetSQLConcat();
    const auto t = [this](const QString& texto) { return ComoTexto(TextoTraduzido(texto)); };
    // Restricts to active, pregnant sows and to their last covering, where last means the highest
    // cdCobertura rather than the latest date. Both statements use the list.
    const QStringList gestacoesAtuais{QStringLiteral("AND M.flSituacao = 'A'"), QStringLiteral("AND M.flEstadoReprodutivo = 'G'"),
                                      QStringLiteral("AND C.cdCobertura = (SELECT MAX(C2.cdCobertura) FROM emrCobertura AS C2 WHERE C2.cdMatriz = C.cdMatriz)")};

    // The same query object runs the DELETE and the INSERT before it is opened with the result, so
    // an earlier result set is closed first.
    query.Close();
    // Rows left from an earlier run would match the join on Agrupamento again, repeating coverings
    // or showing old means.
    ExecutaTexto(query, {QStringLiteral("DELETE from ") + medias});

    // the group means: the real farrowings once there are any, else the coverings plus the gestation
    const QString fParto = GetSQLDateToFloat(QStringLiteral("P.dtInicioParto")), fCobertura = GetSQLDateToFloat(QStringLiteral("C.dtCobertura"));
    // A single farrowing switches the whole group to real dates. With coverings on days 100 and
    // 104, a gestation of 114 and no farrowing, the mean is 102 + 114 = 216; once one sow farrows
    // on day 213 it becomes 213. Zero dates are turned into NULL because AVG skips NULL but would
    // count a zero.
    QStringList m{QStringLiteral("insert into ") + medias + QStringLiteral(" ( agrupamento , DataMediaCoberturas, DataMediaPartos)"),
                  QStringLiteral("SELECT ") + k,
                  QStringLiteral("    ,avg(") + GetSQLDateToInt(QStringLiteral("C.dtCobertura"), true) + QStringLiteral(") as DataMediaCoberturas"),
                  QStringLiteral("    ,IIF(COUNT(P.cdParto) > 0,avg(iif(") + fParto + QStringLiteral(" = 0,null,") + fParto + QStringLiteral("))"),
                  QStringLiteral("    ,avg(iif(") + fCobertura + QStringLiteral(" = 0,null,") + fCobertura + QStringLiteral("))+") +
                      getFormatedFloat(gestacao) + QStringLiteral(" ) as DataMediaPartos"),
                  QStringLiteral("    FROM ((((emrCobertura AS C"), QStringLiteral("    INNER JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz)"),
                  QStringLiteral("    LEFT JOIN emrParto AS P ON P.cdCobertura = C.cdCobertura)"),
                  QStringLiteral("    LEFT JOIN emrReprodutor AS RE ON C.cdReprodutor = RE.cdReprodutor)"),
                  QStringLiteral("    LEFT JOIN ") + datas + QStringLiteral(" A on A.data = C.dtCobertura)"),
                  QStringLiteral("    WHERE C.") + FiltroEmpresa(), QStringLiteral("    AND C.flMaeDeLeite = 'N'")};
    // These filters are repeated on the detail query below and must stay in step with it, or the
    // mean dates would describe other coverings than the ones listed.
    if (somenteGestacoesAtuais)
        for (const QString& c : gestacoesAtuais) m << QStringLiteral("    ") + c;
    if (!racasMatriz.trimmed().isEmpty()) m << QStringLiteral("    AND M.cdRaca IN (") + ListaCodigosSQL(racasMatriz) + QStringLiteral(")");
    if (!racasReprodutor.trimmed().isEmpty()) m << QStringLiteral("    AND RE.cdRaca IN (") + ListaCodigosSQL(racasReprodutor) + QStringLiteral(")");
    if (CodigoInformado(cdGrupoCobertura)) m << QStringLiteral("  AND C.cdGrupoCobertura = ") + CodigoSQL(cdGrupoCobertura);
    if (DataInformada(dtInicial)) m << QStringLiteral("    AND C.dtCobertura >=") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) m << QStringLiteral("    AND C.dtCobertura <=") + getFormatedDate(dtFinal);
    // The > 0 test also drops coverings whose key is NULL, such as those with a date not found in
    // Datas or with no covering group.
    m << QStringLiteral("    AND ") + k + QStringLiteral(" > 0") << QStringLiteral("    GROUP BY ") + k;
    ExecutaTexto(query, m);

    // Whole days from the covering to its farrowing or occurrence, as text for the Ocorrencia
    // column: covered on 1 March and farrowed on 23 June gives 114.
    const QString diasParto = GetSQLIntToStr(QStringLiteral("Cast(PA.dtInicioParto-C.dtCobertura as integer)"), 20);
    const QString diasOcorrencia = GetSQLIntToStr(QStringLiteral("Cast(O.dtOcorrencia-C.dtCobertura as integer)"), 20);
    QStringList x;
    // The expected farrowing is the covering date plus the gestation days. OcorrenciaAnterior
    // takes an occurrence from another covering of the same sow in the same cycle. Ocorrencia
    // prefers the farrowing, as in "Parto - 114 dias", and otherwise shows the occurrence type,
    // its cause in brackets if there is one, and the days.
    x << QStringLiteral("SELECT") << QStringLiteral("IIF(C.flMaeDeLeite='N',") + k + QStringLiteral(",null) AS SemanaGrupo, D.cdDesmame, C.IDCobertura, ")
      << QStringLiteral("F1.nmFuncionario, C.dtCobertura,") +
             GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("C.dtCobertura"), true) + QStringLiteral("+") + getFormatedFloat(gestacao)) +
             QStringLiteral(" AS dtPrevisaoParto,")
      << QStringLiteral("TC.Tentativas, ") + GetSQLIntToStr(QStringLiteral("C.Ciclo"), 3) + concat + QStringLiteral("'/'") + concat +
             GetSQLIntToStr(QStringLiteral("TC.Tentativas"), 3) + QStringLiteral(" AS CicloMatriz,")
      << QStringLiteral("(SELECT ") + GetSQLTop() + QStringLiteral(" 1 TO2.nmTipoOcorrencia FROM emrCobertura AS C2 LEFT JOIN")
      << QStringLiteral("    (emrOcorrencia AS O2 LEFT JOIN emrTipoOcorrencia AS TO2") << QStringLiteral("     ON O2.cdTipoOcorrencia = TO2.cdTipoOcorrencia)")
      << QStringLiteral("     ON C2.cdCobertura = O2.cdCobertura") << QStringLiteral("     WHERE C.cdCobertura <> C2.cdCobertura AND C.Ciclo = C2.Ciclo")
      << QStringLiteral("     AND C.cdMatriz = C2.cdMatriz) AS OcorrenciaAnterior,")
      << QStringLiteral("MC.Machos AS Reprodutores,") << QStringLiteral("M.cdMatriz,")
      << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,")
      << QStringLiteral("IIF(PA.cdParto is not null, ") + TextoTraduzido(QStringLiteral("Parto")) + QStringLiteral(" ") + concat +
             QStringLiteral(" ' - ' ") + concat + QStringLiteral(" ") + diasParto + QStringLiteral(",")
      << QStringLiteral("T.nmTipoOcorrencia") + concat + QStringLiteral("IIF(O.cdCausa IS NOT NULL,' ('") + concat + QStringLiteral("Ca.nmCausa") +
             concat + QStringLiteral("')','')") + concat + QStringLiteral("' - '") + concat
      << QStringLiteral("     ") + diasOcorrencia + QStringLiteral(")") + concat + getFormatedString(QStringLiteral(" ") + TraduzSemAtalho(QStringLiteral("dias"))) +
             QStringLiteral(" AS Ocorrencia,")
      << QStringLiteral("IIF(O.cdOcorrencia IS NOT NULL,1,0) AS QuantOcorrencias,") << QStringLiteral("O.cdOcorrencia, PA.dtInicioParto as dtParto,")
      << QStringLiteral("IIF(C.flCompraGestante='S',C.Obs,NULL) AS deCompraGestante,")
      << GetSQLIntToDate(QStringLiteral("P2.DataMediaPartos")) + QStringLiteral(" AS DataPartos");
    if (grupoCobertura)
        x << QStringLiteral(",C.cdGrupoCobertura, GC.nmGrupoCobertura, ") + GetSQLIntToDate(QStringLiteral("P2.DataMediaCoberturas")) +
                 QStringLiteral(" as DataCoberturas");
    // Each join down to P2 closes one of the brackets opened here, so adding or removing one
    // changes the count. The weaning is that of the previous cycle: a covering in cycle 3 looks
    // for the weaning of cycle 2. The NULL test on O sits in the ON clause so that coverings
    // without an occurrence remain.
    x << QStringLiteral("FROM (((((((((((((emrCobertura AS C")
      << QStringLiteral("LEFT JOIN emrOcorrencia AS O ON ((C.cdCobertura=O.cdCobertura) and (O.cdPerdaReprodRelacionada IS NULL)))")
      << QStringLiteral("LEFT JOIN emrTipoOcorrencia AS T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia) ")
      << QStringLiteral("LEFT JOIN emrCausa AS Ca ON O.cdCausa = Ca.cdCausa)") << QStringLiteral("LEFT JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)") << QStringLiteral("LEFT JOIN ") + datas + QStringLiteral(" A on A.data = C.dtCobertura)")
      << QStringLiteral("LEFT JOIN emrFuncionario AS F1 ON C.cdFuncionario = F1.cdFuncionario)")
      << QStringLiteral("LEFT JOIN emrDesmame AS D ON (C.cdMatriz = D.cdMatriz) AND (C.Ciclo = D.Ciclo+1))")
      << QStringLiteral("LEFT JOIN emrParto AS PA ON PA.cdCobertura = C.cdCobertura)")
      << QStringLiteral("LEFT JOIN ") + RetornaReprodutoresCobertura(QString()) + QStringLiteral(" AS MC ON MC.cdCobertura = C.cdCobertura)")
      << QStringLiteral("LEFT JOIN ") + RetornaTentativasCobertura(dtFinal) + QStringLiteral(" AS TC ON TC.cdMatriz = C.cdMatriz AND TC.Ciclo = C.Ciclo)")
      << QStringLiteral("LEFT JOIN emrReprodutor AS RE ON C.cdReprodutor = RE.cdReprodutor)")
      << QStringLiteral("LEFT JOIN ") + medias + QStringLiteral(" AS P2 ON P2.Agrupamento = ") + k + QStringLiteral(")");
    // Follows the last closing bracket, so this optional join needs no opening one.
    if (grupoCobertura) x << QStringLiteral("LEFT JOIN emrGrupoCobertura GC on GC.cdGrupoCobertura = C.cdGrupoCobertura");
    x << QStringLiteral("WHERE C.") + FiltroEmpresa();
    if (somenteGestacoesAtuais) x << gestacoesAtuais;
    if (!racasMatriz.trimmed().isEmpty()) x << QStringLiteral("AND M.cdRaca IN (") + ListaCodigosSQL(racasMatriz) + QStringLiteral(")");
    if (!racasReprodutor.trimmed().isEmpty()) x << QStringLiteral("AND RE.cdRaca IN (") + ListaCodigosSQL(racasReprodutor) + QStringLiteral(")");
    if (DataInformada(dtInicial)) x << QStringLiteral("AND C.dtCobertura >=") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) x << QStringLiteral("AND C.dtCobertura <=") + getFormatedDate(dtFinal);
    if (CodigoInformado(cdGrupoCobertura)) x << QStringLiteral("AND C.cdGrupoCobertura = ") + CodigoSQL(cdGrupoCobertura);
    x << QStringLiteral("AND (C.flMaeDeLeite='N' AND ") + k + QStringLiteral(" > 0)");

    // Goes at the end of both the select list and the GROUP BY, hence the leading comma; the two
    // lists have to name the same columns.
    const QString extras = grupoCobertura ? QStringLiteral(",cdGrupoCobertura, nmGrupoCobertura, DataCoberturas") : QString();
    QStringList l;
    // The outer query derives the previous operation from the inner columns: an earlier occurrence
    // in the cycle wins, then a weaning, and with neither the sow counts as newly arrived on the
    // farm. IDC is filled only in the weaning case. The GROUP BY lists every selected column and
    // there are no aggregates, so it merely merges identical rows produced by the joins.
    l << QStringLiteral("SELECT") << QStringLiteral("SemanaGrupo,nmFuncionario, dtCobertura, dtPrevisaoParto,Tentativas, CicloMatriz,OcorrenciaAnterior, ")
      << QStringLiteral("IIF(OcorrenciaAnterior IS NOT NULL,NULL,IIF(cdDesmame IS NULL,") << QStringLiteral("    NULL,IDCobertura)) AS IDC,")
      << QStringLiteral("IIF(OcorrenciaAnterior IS NOT NULL,") + ComoTexto(QStringLiteral("OcorrenciaAnterior"), 100) + QStringLiteral(",")
      << QStringLiteral("    IIF(cdDesmame IS NOT NULL,") + ComoTexto(TextoTraduzido(QStringLiteral("Desmame")), 100) + QStringLiteral(",")
      << QStringLiteral("    ") + ComoTexto(TextoTraduzido(QStringLiteral("Entrada na Granja")), 100) + QStringLiteral(")) AS OperacaoAnterior,")
      << QStringLiteral("Reprodutores,cdMatriz,Matriz,Ocorrencia,QuantOcorrencias,dtParto,deCompraGestante,DataPartos,")
      << QStringLiteral("SemanaGrupo As SemanaAno,dtPrevisaoParto As dtPrevPartoAux") + extras << QStringLiteral(" FROM (") << x
      << QStringLiteral(") AS X  ") << QStringLiteral("group by SemanaGrupo,nmFuncionario, dtCobertura, dtPrevisaoParto,Tentativas, CicloMatriz,OcorrenciaAnterior,")
      << QStringLiteral("Reprodutores,cdMatriz,Matriz,Ocorrencia,QuantOcorrencias,dtParto,deCompraGestante,DataPartos,")
      << QStringLiteral("SemanaAno,dtPrevPartoAux ,IDC,OperacaoAnterior") + extras << QStringLiteral("ORDER BY X.dtCobertura, X.Matriz ");
    AbreTexto(query, l);
}
