/*
 * Assembles the SQL of three sow reports and opens it on the query passed in, leaving the
 * arithmetic to the database. The body condition report has the per-cycle temporary tables
 * prepared, then refills a table of totals per sow, and only then joins both to the coverings, so
 * these steps must keep their order. The two gilt reports share the helpers for the gilt filter,
 * the cycle subquery and the week label. Both find the entry day of a gilt in the temporary table
 * Datas, which the retention report prepares and the drill-down reads as it finds it.
 */
#include "data/reports/mrSQLAnalisesMatrizes.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString tabela(const char* nome) { return RetornaTabelaTemp(QString::fromLatin1(nome)); }
// Pads with zeros on the left, so cycle 4 becomes '04' and labels built from it line up.
QString doisDigitos(const QString& x) { return QStringLiteral("LPAD(") + s().GetSQLIntToStr(x, 10) + QStringLiteral(", 2, '0')"); }

}  // namespace

void TmrSQLAnalisesMatrizes::RetornaVariacaoCorporal(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    // The flags are used twice: to widen the range handed to the preparation, and at the end to
    // decide whether a date condition is added at all. The far dates 1900 and 2999 therefore never
    // reach the final query.
    const bool comInicio = TmrCustomSQL::DataInformada(inicio), comFim = TmrCustomSQL::DataInformada(fim);
    // The per-cycle tables cover the period; an open side reaches every event of the herd.
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(query, s().getFormatedDate(comInicio ? inicio : QDate(1900, 1, 1)),
                                                   s().getFormatedDate(comFim ? fim : QDate(2999, 12, 31)), true);

    // Emptied before each fill, because the final query joins this table by sow and rows left from
    // an earlier run would repeat her lines.
    s().LimpaTabelaTemp(QStringLiteral("FichaMatrizResumo"));
    // Guard for the farrowing sums. The join to emrDesmame repeats a farrowing for each weaning of
    // the same covering, so its piglets are taken only on the row that is not partial; a null flag
    // counts as not partial.
    const QString K = QStringLiteral("C.flMaeDeLeite = 'N' AND P.cdParto IS NOT NULL AND (D.flDesmameParcial = 'N' OR D.flDesmameParcial IS NULL)");
    // Gives one guarded sum of a farrowing column. The text ends in a comma, so it cannot be the
    // last item of the select list.
    auto total = [&](const char* coluna, const char* nome) {
        return QStringLiteral("SUM(IIF(") + K + QStringLiteral(", P.") + QLatin1String(coluna) + QStringLiteral(", 0)) AS ") +
               QLatin1String(nome) + QStringLiteral(",\n");
    };
    // TotalDesmamados is summed without the guard, so partial weanings add their piglets too. A
    // litter of 12 live-born with 4 weaned in a partial weaning and 7 in the final one gives
    // TotalLeitoes 12, TotalDesmamados 11, TotalPartos 1 and TotalDesmames 1.
    ConvencoesSQL::InsereEmMassa(
        s(), query, QStringLiteral("FichaMatrizResumo"),
        QStringLiteral("INSERT INTO ") + tabela("FichaMatrizResumo") +
            QStringLiteral(" (cdMatriz, TotalLeitoes, TotalNatimortos, TotalMumificados, TotalMortosAoNascer, TotalDesmamados, TotalPartos,"
                           " TotalDesmames)\nSELECT C.cdMatriz,\n") +
            total("nuVivo", "TotalLeitoes") + total("nuNatimorto", "TotalNatimortos") + total("nuMumificado", "TotalMumificados") +
            total("nuMortoAoNascer", "TotalMortosAoNascer") +
            QStringLiteral("SUM(D.nuDesmamado) AS TotalDesmamados,\nSUM(IIF(") + K +
            QStringLiteral(", 1, 0)) AS TotalPartos,\nSUM(IIF(D.flDesmameParcial = 'N', 1, 0)) AS TotalDesmames\n"
                           "FROM emrCobertura AS C\nINNER JOIN emrParto AS P ON C.cdCobertura = P.cdCobertura\n"
                           "INNER JOIN emrDesmame AS D ON C.cdCobertura = D.cdCobertura\nWHERE C.") +
            FiltroEmpresa() + QStringLiteral("\nGROUP BY C.cdMatriz"));

    // Piglets of the final weaning plus those of the partial ones. The IIF turns the null of a
    // missing DP row into 0, since a null would wipe out the whole sum: 8 and 3 give 11, 8 and no
    // row give 8. The same expression divides the litter weight below, replaced by 1 when it is
    // not above 0.
    const QString desmamados = QStringLiteral("(D.nuDesmamado + IIF(DP.nuDesmamadosParc > 0, DP.nuDesmamadosParc, 0))");
    // C and CR are the new covering, while D2, D, P and CA belong to the cycle before: D2.Ciclo +
    // 1 = CR.Ciclo pairs a covering of cycle 4 with the weaning of cycle 3, whose own covering
    // then leads to P and CA. Weights of 200 at that covering, 220 at farrowing and 209 at weaning
    // give a VariacaoParto of 10 and a VariacaoDesmame of -5. The weight conditions in the WHERE
    // also keep these two divisors above zero.
    QStringList l{
        QStringLiteral("SELECT ") + s().RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("R")) +
            QStringLiteral(" AS IDMatriz, MA.cdMatriz,"),
        QStringLiteral("R.nmRaca, C.Ciclo, C.PesoMatriz AS PesoMatrizCob, C.dtCobertura, TC.Tentativas,"),
        doisDigitos(QStringLiteral("C.Ciclo")) + QStringLiteral(" || '/' || ") + doisDigitos(QStringLiteral("TC.Tentativas")) +
            QStringLiteral(" AS CicloMatriz,"),
        s().GetSQLDiferencaDias(QStringLiteral("CR.dtPrimeiraCobertura"), QStringLiteral("D.dtDesmame")) + QStringLiteral(" AS IDC,"),
        s().GetSQLDiferencaDias(QStringLiteral("CR.dtUltimaCobCiclo"), QStringLiteral("D.dtDesmame")) + QStringLiteral(" AS IDP,"),
        QStringLiteral("P.PesoMatriz AS PesoMatrizParto, P.nuVivo,"),
        QStringLiteral("(P.nuVivo + P.nuNatimorto + P.nuMumificado + P.nuMortoAoNascer) AS nuTotalNascidos,"),
        QStringLiteral("P.PesoLeitegada / IIF(P.nuVivo > 0, P.nuVivo, 1) AS PesoLeitaoParto,"),
        desmamados + QStringLiteral(" AS nuDesmamados, D.PesoMatriz AS PesoMatrizDesm,"),
        QStringLiteral("D.PesoLeitegada / IIF(") + desmamados + QStringLiteral(" > 0, ") + desmamados + QStringLiteral(", 1) AS PesoLeitaoDesm,"),
        QStringLiteral("100.00000 * ((P.PesoMatriz - CA.PesoMatriz) / CA.PesoMatriz) AS VariacaoParto,"),
        QStringLiteral("100.00000 * ((D.PesoMatriz - P.PesoMatriz) / P.PesoMatriz) AS VariacaoDesmame,"),
        QStringLiteral("CAST(FM.TotalLeitoes AS DOUBLE PRECISION) / IIF(FM.TotalPartos > 0, FM.TotalPartos, 1) AS MediaVivos,"),
        QStringLiteral("CAST(FM.TotalDesmamados AS DOUBLE PRECISION) / IIF(FM.TotalDesmames > 0, FM.TotalDesmames, 1) AS MediaDesmamados,"),
        QStringLiteral("CAST(FM.TotalLeitoes + FM.TotalNatimortos + FM.TotalMumificados + FM.TotalMortosAoNascer AS DOUBLE PRECISION)"
                       " / IIF(FM.TotalPartos > 0, FM.TotalPartos, 1) AS MediaNascidos"),
        QStringLiteral("FROM emrCobertura AS C"),
        QStringLiteral("INNER JOIN emrMatriz AS MA ON C.cdMatriz = MA.cdMatriz"),
        QStringLiteral("LEFT JOIN emrRaca AS R ON MA.cdRaca = R.cdRaca"),
        QStringLiteral("INNER JOIN ") + tabela("CobRelCompleto") + QStringLiteral(" AS CR ON C.cdCobertura = CR.cdUltimaCobCiclo"),
        QStringLiteral("INNER JOIN ") + s().RetornaTentativasCobertura({}) + QStringLiteral(" AS TC ON TC.cdMatriz = C.cdMatriz AND TC.Ciclo = C.Ciclo"),
        QStringLiteral("INNER JOIN ") + tabela("DesmameRelatorio") + QStringLiteral(" AS D2 ON D2.cdMatriz = CR.cdMatriz AND (D2.Ciclo + 1) = CR.Ciclo"),
        QStringLiteral("INNER JOIN emrDesmame AS D ON D.cdDesmame = D2.cdDesm"),
        QStringLiteral("INNER JOIN emrParto AS P ON P.cdCobertura = D.cdCobertura"),
        QStringLiteral("INNER JOIN emrCobertura AS CA ON CA.cdCobertura = D.cdCobertura"),
        QStringLiteral("LEFT JOIN ") + tabela("DesmParcialRel") + QStringLiteral(" AS DP ON D.cdCobertura = DP.cdCobertura"),
        QStringLiteral("LEFT JOIN ") + tabela("FichaMatrizResumo") + QStringLiteral(" AS FM ON MA.cdMatriz = FM.cdMatriz"),
        QStringLiteral("WHERE MA.") + FiltroEmpresa() + QStringLiteral(" AND C.flMaeDeLeite = 'N'"),
        QStringLiteral("AND ((CA.PesoMatriz > 0) AND (P.PesoMatriz > 0) AND (D.PesoMatriz > 0))")};
    // The period is tested on the new covering, not on the farrowing or weaning before it, and
    // both ends are included.
    if (comInicio) l << QStringLiteral("AND C.dtCobertura >= ") + s().getFormatedDate(inicio);
    if (comFim) l << QStringLiteral("AND C.dtCobertura <= ") + s().getFormatedDate(fim);
    // The covering key settles the order of coverings made on the same day.
    l << QStringLiteral("ORDER BY C.dtCobertura, C.cdCobertura, MA.ID1, C.Ciclo");
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}

namespace {

// QString::number ignores the locale and writes a decimal point, as SQL needs: 142.5 becomes
// 142.50.
QString numero(double v) { return QString::number(v, 'f', 2); }

// Per sow: her highest covered and farrowed cycles and her live-born total (wet-nurse coverings aside).
QString ciclosMatriz() {
    // The subquery is grouped by sow, so joining it cannot multiply her rows. Its own LEFT JOIN
    // keeps coverings without a farrowing: a gilt covered but never farrowed has a CicloCobertura
    // and a null CicloParto, and one never covered has no row at all. The surrounding query must
    // name the sow table M.
    return QStringLiteral("LEFT JOIN (SELECT C.cdMatriz, MAX(C.Ciclo) AS CicloCobertura, MAX(P.Ciclo) AS CicloParto, SUM(P.nuVivo) AS TotalVivos\n"
                          "  FROM emrCobertura C LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura\n"
                          "  WHERE C.flMaeDeLeite = 'N' GROUP BY C.cdMatriz) AS CP ON M.cdMatriz = CP.cdMatriz\n");
}

// Opens the WHERE clause of both gilt reports, so it has to follow the last join, and callers may
// add only AND conditions after it.
QString filtrosLeitoas(const QString& racas, const QString& cdEntidade) {
    QString t = QStringLiteral("WHERE M.") + FiltroEmpresa() + QStringLiteral(" AND M.CicloEntrada = 0\n");
    const QString r = ConvencoesSQL::FiltroCodigos(racas);
    if (!r.isEmpty()) t += QStringLiteral("AND M.cdRaca IN (") + r + QStringLiteral(")\n");
    // FiltroCodigos only tells here whether an entity was given; the comparison itself is with one
    // code, not a list.
    if (!ConvencoesSQL::FiltroCodigos(cdEntidade).isEmpty())
        t += QStringLiteral("AND M.cdEntidade = ") + TmrCustomSQL::CodigoSQL(cdEntidade.trimmed()) + QLatin1Char('\n');
    return t;
}

// "ww/yyyy" of a row with semana and anosemana.
QString rotuloSemana(const QString& alias) {
    // The alias comes with its dot, as in "ME.", or empty where a single table is in scope. Week 5
    // is written 05.
    return s().GetSQLFormatFloat(alias + QStringLiteral("semana"), QStringLiteral("#00")) + QStringLiteral(" || '/' || CAST(") + alias +
           QStringLiteral("anosemana AS VARCHAR(10))");
}

// The cast makes the division a floating-point one; Firebird would cut the quotient of two
// integers, giving 3 for 7 / 2 instead of 3.5. The denominator is not tested here, so a caller
// whose denominator can be 0 must wrap the call in an IIF.
QString razao(const QString& numerador, const QString& denominador) {
    return QStringLiteral("CAST(") + numerador + QStringLiteral(" AS DOUBLE PRECISION) / ") + denominador;
}

}  // namespace

// The statement grows from the inside out: ME lists the gilts with their days on the farm and
// their cycle, somas counts them per day or week, and the outer select turns the counts into
// shares. A grouping value other than those for the summary and the day is handled as by week.
void TmrSQLAnalisesMatrizes::RetornaRetencaoLeitoas(TvdQuery& query, const QString& racas, const QDate& inicio, const QDate& fim,
                                                    const QString& cdEntidade, int agrupamento) {
    // Has to run before the query, which takes week and code of each entry date from Datas; the
    // inner join there drops a gilt whose entry date is not in that table.
    s().PreparaDatas(query, inicio, fim);
    const TGlobaisGranja& g = ContextoGranja;
    // Days after entry by which the first farrowing is due, taking a gilt to enter at the
    // selection age. With covering at 230 days, selection at 160 and a gestation of 114 it is
    // 184.00.
    const QString primeiro = numero(g.IdadeCoberturaLeitoa_R - g.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")) + g.DiasGestacao_R);
    // Days that each further cycle adds to that limit; 114, 21 and 5 give 140.00.
    const QString ciclo = numero(g.DiasGestacao_R + g.DiasLactacao_R + g.IDCio_R);

    // This nuCiclos is worked out from CP and is not the column of emrMatriz. It stays null for a
    // gilt never covered, who then counts in TOTALDIA but fails even the test for cycle 0.
    // DiasNaGranja runs to today also for a gilt that has left, so she still counts among those
    // due to reach a cycle.
    const QString me =
        QStringLiteral("(SELECT D.codigo, D.anosemana, D.semana, M.cdMatriz, M.dtEntrada, M.flSituacao, ") +
        s().GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) +
        QStringLiteral(" AS DiasNaGranja, TotalVivos,\n"
                       "IIF(CP.CicloParto IS NOT NULL, CP.CicloParto, IIF(CicloCobertura IS NOT NULL, 0, NULL)) AS nuCiclos\n"
                       "FROM emrMatriz AS M\nINNER JOIN ") +
        RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" D ON D.Data = M.dtEntrada\n") + ciclosMatriz() +
        filtrosLeitoas(racas, cdEntidade) + QStringLiteral("AND M.dtEntrada >= ") + s().getFormatedDate(inicio) +
        QStringLiteral(" AND M.dtEntrada <= ") + s().getFormatedDate(fim) + QStringLiteral(") AS ME");

    // SomaCiclo takes active gilts only, because it is later divided by TotalAtivas.
    QString somas = QStringLiteral("COUNT(ME.cdMatriz) AS TOTALDIA, SUM(IIF(ME.flSituacao = 'A', 1, 0)) AS TotalAtivas, SUM(TotalVivos) AS SomaVivos,\n"
                                   "SUM(IIF(ME.flSituacao = 'A', nuCiclos, 0)) AS SomaCiclo");
    // CICLOn is cumulative: a gilt in cycle 3 adds 1 to CICLO0 through CICLO3. SomaMediaCiclon
    // counts the gilts present long enough to be due; with 184 and 140 the limits are 184 days for
    // cycle 1, 324 for cycle 2 and 464 for cycle 3. The arg calls fill the lowest placeholder
    // left, so their order must stay, and the parentheses around %4 keep the -1 of cycle 0 valid.
    for (int n = 0; n <= 10; ++n)
        somas += QStringLiteral(",\nSUM(IIF(ME.nuCiclos >= %1, 1, 0)) AS CICLO%1, SUM(IIF(ME.DiasNaGranja >= %2 + %3 * (%4), 1, 0)) AS SomaMediaCiclo%1")
                     .arg(n)
                     .arg(primeiro, ciclo)
                     .arg(n - 1);
    // The select list and the GROUP BY must carry the same expression, so both take it from this
    // variable.
    const QString semana = rotuloSemana(QStringLiteral("ME."));

    QString sql;
    if (agrupamento == RetencaoResumo) {
        // Sums the weekly counts before dividing, so gilts weigh equally and not weeks: 5 of 10 in
        // one week and 30 of 30 in another give 87.5, not 75. Cycle 0 is measured against all
        // gilts entered, the later cycles against those due.
        sql = QStringLiteral("SELECT IIF(SUM(TOTALDIA) > 0, SUM(100.00 * CICLO0) / SUM(TOTALDIA), NULL) AS C0");
        for (int n = 1; n <= 10; ++n)
            sql += QStringLiteral(",\nIIF(SUM(SomaMediaCiclo%1) > 0, SUM(100.00 * CICLO%1) / SUM(SomaMediaCiclo%1), NULL) AS C%1").arg(n);
        sql += QStringLiteral("\nFROM (SELECT anosemana, semana, ") + semana + QStringLiteral(" AS dtentrada,\n") + somas + QStringLiteral("\nFROM ") + me +
               QStringLiteral("\nGROUP BY anosemana, semana, ") + semana + QStringLiteral(") X");
    } else {
        const bool porDia = agrupamento == RetencaoPorDia;
        // TOTALDIA can divide without a test, since a group exists only if it holds a gilt.
        // TotalAtivas can be 0 when all have left, and MediaCiclo is then null, while MediaVivos
        // falls to 0 when there is no birth to sum.
        QString colunas = QStringLiteral("TOTALDIA, TotalAtivas, ") + razao(QStringLiteral("100.00 * TotalAtivas"), QStringLiteral("TOTALDIA")) +
                          QStringLiteral(" AS PercAtivas,\nIIF((TOTALDIA > 0) AND (SomaVivos IS NOT NULL), ") +
                          razao(QStringLiteral("SomaVivos"), QStringLiteral("TOTALDIA")) +
                          QStringLiteral(", 0) AS MediaVivos,\nIIF(TotalAtivas > 0, ") + razao(QStringLiteral("SomaCiclo"), QStringLiteral("TotalAtivas")) +
                          QStringLiteral(", NULL) AS MediaCiclo");
        // These shares are of all the gilts entered in the day or week, due or not, unlike the
        // summary's.
        for (int n = 0; n <= 10; ++n)
            colunas += QStringLiteral(",\n") + razao(QStringLiteral("100.00 * CICLO%1").arg(n), QStringLiteral("TOTALDIA")) + QStringLiteral(" AS C%1").arg(n);
        // Both groupings return the same column names. By week, dtentrada holds the week label and
        // codigo the highest day code of that week, which is enough for the drill-down to find the
        // week again.
        sql = QStringLiteral("SELECT anosemana, semana, ") +
              (porDia ? s().GetSQLDataCalendario(QStringLiteral("dtEntrada"), g.TipoCalendario()) + QStringLiteral(" AS DTENTRADA")
                      : QStringLiteral("dtentrada")) +
              QStringLiteral(", codigo, ") + colunas + QStringLiteral("\nFROM (SELECT anosemana, semana, ") +
              (porDia ? QStringLiteral("dtEntrada, codigo") : semana + QStringLiteral(" AS dtentrada, MAX(codigo) AS codigo")) +
              QStringLiteral(",\n") + somas + QStringLiteral("\nFROM ") + me + QStringLiteral("\nGROUP BY anosemana, semana, ") +
              (porDia ? QStringLiteral("dtEntrada, codigo") : semana) + QStringLiteral(") X\nORDER BY anosemana, semana") +
              (porDia ? QStringLiteral(", codigo") : QString());
    }
    ConvencoesSQL::Abre(query, sql);
}

void TmrSQLAnalisesMatrizes::RetornaPerdasRetencaoLeitoas(TvdQuery& query, const QString& racas, int leitoas, bool resumo,
                                                          int codigoDia, bool porSemana, const QString& cdEntidade) {
    // The labels hold accents and are read as UTF-8 before translation.
    auto texto = [](const char* t) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(QString::fromUtf8(t)), 30); };
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // The lowest cdOcorrencia of types 1 and 2 leaves one occurrence per sow, so the joins to
    // occurrence and cause cannot repeat her; without one the cause is null. Active gilts are not
    // filtered out but labelled as such. The filter text goes last because it opens the WHERE.
    QString detalhe =
        QStringLiteral("SELECT D.codigo, D.anosemana, D.semana, ") + s().RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
        QStringLiteral(" AS Matriz, M.nuCiclos, CicloParto,\nIIF(M.flSituacao = 'A', ") + texto("Ativa") +
        QStringLiteral(", IIF(M.flSituacao = 'D', ") + texto("Descartada") + QStringLiteral(", IIF(M.flSituacao = 'M', ") + texto("Morta") +
        QStringLiteral(", ") + texto("Vendida") + QStringLiteral("))) AS Situacao,\nIIF(M.flEstadoReprodutivo = 'V', ") + texto("Vazia") +
        QStringLiteral(", IIF(M.flEstadoReprodutivo = 'G', ") + texto("Gestação") + QStringLiteral(", ") + texto("Lactação") +
        QStringLiteral(")) AS EstadoReprodutivo,\nR.nmRaca, E.nmEntidade, C.nmCausa, M.cdMatriz, M.dtEntrada, M.flSituacao, ") +
        s().GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) +
        QStringLiteral(" AS DiasNaGranja, TotalVivos\nFROM emrMatriz AS M\nINNER JOIN ") + datas +
        QStringLiteral(" D ON D.Data = M.dtEntrada\nLEFT JOIN emrRaca AS R ON R.cdRaca = M.cdRaca\n"
                       "LEFT JOIN evdEntidade AS E ON E.cdEntidade = M.cdEntidade\n") +
        ciclosMatriz() +
        QStringLiteral("LEFT JOIN (SELECT cdMatriz, MIN(cdOcorrencia) AS cdMinOcorrencia FROM emrOcorrencia WHERE cdTipoOcorrencia IN (1, 2)"
                       " GROUP BY cdMatriz) AS O ON M.cdMatriz = O.cdMatriz\n"
                       "LEFT JOIN emrOcorrencia AS O1 ON O1.cdOcorrencia = O.cdMinOcorrencia\n"
                       "LEFT JOIN emrCausa AS C ON O1.cdCausa = C.cdCausa\n") +
        filtrosLeitoas(racas, cdEntidade);
    // By week, the label of each entry day is compared with the label of the chosen day, so the
    // other days of that week match too. The inner select stands for a single value, so codigo may
    // match no more than one row of Datas.
    if (porSemana)
        detalhe += QStringLiteral("AND ") + rotuloSemana(QStringLiteral("D.")) + QStringLiteral(" = (SELECT ") + rotuloSemana(QString()) +
                   QStringLiteral(" FROM ") + datas + QStringLiteral(" WHERE codigo = ") + QString::number(codigoDia) + QStringLiteral(")\n");
    else
        detalhe += QStringLiteral("AND D.codigo = ") + QString::number(codigoDia) + QLatin1Char('\n');
    QString sql;
    if (resumo) {
        sql = QStringLiteral("SELECT Situacao, nmCausa, COUNT(*) AS Quant");
        // With leitoas at 0 or below the Perc column is missing from the result, not null, and
        // there is no division by zero. A group of 3 out of 40 gives 7.5.
        if (leitoas > 0) sql += QStringLiteral(", (100.00 * COUNT(*)) / ") + QString::number(leitoas) + QStringLiteral(" AS Perc");
        sql += QStringLiteral("\nFROM (") + detalhe + QStringLiteral(") AS X\nGROUP BY X.Situacao, X.nmCausa\nORDER BY X.Situacao, COUNT(*) DESC");
    } else {
        // Gilts no longer active sort as 0 and so come on top. The order is added only here, as
        // the summary nests detalhe and sorts outside it.
        sql = detalhe + QStringLiteral("ORDER BY IIF(M.flSituacao = 'A', 1, 0), M.nuCiclos, CicloParto, M.ID1");
    }
    ConvencoesSQL::Abre(query, sql);
}
