// The sow evaluation report: each active sow's lifetime figures, her last three cycles side
// by side, and the farrowings and piglets per sow per year that follow from her mean cycle.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"

// Builds a single SQL statement and opens it in the caller's query. The filter is checked first;
// then the text is nested from the inside out in effect: X joins and sums the raw records to one
// row per sow, tbl1 turns those sums into means, tbl2 turns zeros into NULLs and adds weights and
// lactation, and the outer SELECT derives the yearly rates. Each level exists because it reads
// aliases computed by the level below, so a renamed column must be followed upward. The
// non-productive days come from a subquery that takes the last mating of each cycle and counts
// from the previous cycle's weaning, or from the cycle's first mating when there is none.
QString TmrCustomSQL::RetornaSomaDNP() {
    return QStringLiteral(
        " ( SELECT cdMatriz,     SUM(SomaParto) as TotalDNP,    SUM(DiasDNP) AS SomaDiasDNP     FROM ( SELECT C.cdMatriz,     "
        "IIF(MAX(P.cdParto) IS NOT NULL, 1, 0) as SomaParto,    (C.dtCobertura - IIF(max(D.dtDesmame) IS NULL,min(C1.dtCobertura),"
        "max(D.dtDesmame))) AS DiasDNP     FROM (((emrCobertura as C    LEFT JOIN emrParto as P on C.cdCobertura = P.cdCobertura)    "
        "LEFT JOIN emrDesmame as D on (C.cdMatriz = D.cdMatriz) and (C.ciclo = D.ciclo+1))    LEFT JOIN emrCobertura as C1 on "
        "(C.cdMatriz = C1.cdMatriz) and (C.ciclo = C1.ciclo))    WHERE C.flMaeDeLeite = 'N'    AND C1.flMaeDeLeite = 'N'    "
        "GROUP BY C.cdMatriz, C.cdCobertura, C.ciclo, C.dtCobertura    HAVING C.cdCobertura = max(C1.cdCobertura))    GROUP BY "
        "cdMatriz  ) ");
}

namespace {

// The mean of those of the three values that are above 0 (or 0 and above), NULL when none is.
QString mediaUltimos3(const TmrCustomSQL& s, const QString& v1, const QString& v2, const QString& v3, const QString& op,
                      const QString& nome) {
    // A NULL value makes its comparison unknown, so IIF takes the false branch and that cycle
    // falls out of both the sum and the count. With op ">" a 0 falls out too; with ">=" it stays
    // in.
    const QString c1 = QLatin1Char('(') + v1 + op + QStringLiteral("0)"), c2 = QLatin1Char('(') + v2 + op + QStringLiteral("0)"),
                  c3 = QLatin1Char('(') + v3 + op + QStringLiteral("0)");
    // The outer IIF asks that at least one value qualifies, which also keeps the divisor from
    // being 0. With ">" the values 12, NULL and 10 give 22 / 2 = 11; with ">=" the values 1, 0 and
    // NULL give 1 / 2 = 0.5. The text ends in a comma, so the caller must put another column after
    // it.
    return QStringLiteral("IIF(") + c1 + QStringLiteral(" OR ") + c2 + QStringLiteral(" OR ") + c3 + QStringLiteral(",") +
           s.GetSQLFloat(QStringLiteral("(IIF(") + c1 + QLatin1Char(',') + v1 + QStringLiteral(",0)+IIF(") + c2 + QLatin1Char(',') + v2 +
                         QStringLiteral(",0)+IIF(") + c3 + QLatin1Char(',') + v3 + QStringLiteral(",0))")) +
           QStringLiteral("/") + QStringLiteral("    (IIF(") + c1 + QStringLiteral(",1,0)+IIF(") + c2 + QStringLiteral(",1,0)+IIF(") + c3 +
           QStringLiteral(",1,0)),NULL) AS ") + nome + QLatin1Char(',');
}

// The column is read through the alias M, so the result fits only inside the innermost SELECT. A
// NULL name becomes an empty string, because in standard SQL one NULL operand would turn the whole
// father-and-mother concatenation into NULL.
QString primeiroNome(const QString& coluna) {
    const QString c = QStringLiteral("M.") + coluna;
    return QStringLiteral("IIF(") + c + QStringLiteral(" IS NOT NULL, Left(TRIM(") + c + QStringLiteral("), POSITION(' ',TRIM(") + c +
           QStringLiteral("))),'')");
}

}  // namespace

// Collects the statement line by line in l, writing the outermost SELECT first and the joins and
// filters last. Both checks throw EvdErro before any text is built, so the query is left untouched
// by a rejected filter.
void TmrCustomSQL::RetornaAvaliacaoMatrizes(TvdQuery& query, const TFiltroAvaliacaoMatrizes& f) {
    // The range check matters for the final switch, whose default branch sorts by nmPaiMae and
    // ID1. Those columns are selected only for order 5, so any other stray value would name
    // columns that do not exist.
    if (f.ordem < 0 || f.ordem > 5) throw EvdErro(QStringLiteral("Ordem inválida para a avaliação de matrizes."));
    // Trimming and upper-casing let " g " pass as G. An empty state is valid and means no filter
    // on it, but it also changes what the lower and upper limits apply to further down.
    const QString estado = f.estado.trimmed().toUpper();
    if (!estado.isEmpty() && estado != QLatin1String("G") && estado != QLatin1String("L") && estado != QLatin1String("V"))
        throw EvdErro(QStringLiteral("Estado reprodutivo inválido: \"%1\".").arg(f.estado));
    QString p[3];
    // Index 0 becomes the joined table P1, 1 becomes P2 and 2 becomes P3. The same cycle mode goes
    // to all three, so the columns shown side by side are chosen by one rule.
    for (int i = 0; i < 3; ++i) p[i] = PreencheCiclosMatriz(i, f.modoCiclos);
    // This flag is read twice, for the Origem column and for the GROUP BY. The two must agree,
    // since the birth farm code is selected without an aggregate.
    const bool galdren = EhIntegradora(Integradoras::Galdren);
    // An empty setting falls back to 'G'; at(0) must not be called on an empty string.
    const QChar calendario = ContextoGranja.flCalendario.isEmpty() ? QLatin1Char('G') : ContextoGranja.flCalendario.at(0);
    const QString conc = GetSQLConcat();
    // The same text goes into the SELECT list and the GROUP BY. Keeping it in one variable
    // guarantees that the two match, as grouping by an expression requires.
    const QString ident = RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R"));
    // Used in the WHERE clause, where aggregates are not allowed. The Dias column wraps the same
    // date in MAX because it sits in the grouped SELECT list.
    const QString diasUltima = GetSQLDiasAteHoje(QStringLiteral("U.DataUltimaOperacao"));
    // The cast drops any fraction, so the expected farrowing date moves by whole days.
    const int gestacao = static_cast<int>(ContextoGranja.DiasGestacao_R);

    // Cycles per year: 365.25 divided by the length of a mean cycle, or 0 when no length is known.
    // With 10 non-productive days, 21 of lactation and 114 of gestation, the cycle is 145 days and
    // the rate about 2.52; 12 born alive then give a VFA of about 30.2. The text is repeated for
    // PFA, VFA and DFA because an alias cannot be used by its neighbours in the same SELECT list.
    const QString F = QStringLiteral("IIF(((tbl2.dnpPorParto + tbl2.MediaPeriodoLactacao + tbl2.PeriodoGestacao) > 0), 365.25 / "
                                     "(tbl2.dnpPorParto + tbl2.MediaPeriodoLactacao + tbl2.PeriodoGestacao), 0)");
    QStringList l;
    // A limit of 0 or less returns all rows. FIRST stands in the outermost SELECT, next to the
    // ORDER BY, so it keeps the leading sows of the chosen order and not an arbitrary set.
    l << QStringLiteral("SELECT ") + (f.limiteLinhas > 0 ? QStringLiteral("FIRST ") + QString::number(f.limiteLinhas) : QString()) +
             QStringLiteral(" tbl2.*,")
      << F + QStringLiteral(" as PFA,") << QStringLiteral("(") + F + QStringLiteral("*tbl2.Vivos) as VFA,")
      << QStringLiteral("(") + F + QStringLiteral("*tbl2.Desmamados) as DFA") << QStringLiteral("FROM (");

    // tbl2
    const QString n = QString::number(f.matrizesAvaliadas);
    // The total comes from the caller and is not counted here, so it is the same on every row and
    // does not follow the filters. Zero lactation and weaning means become NULL, which makes DFA
    // NULL as well for a sow without weanings. MediaPeriodoLactacao divides the days of all
    // complete weanings by only those outside flMaeDeLeite cycles: 21 own days plus 20 in such a
    // cycle give 41 / 1 = 41, so the extra suckling lengthens the cycle without counting as
    // another one.
    l << QStringLiteral("SELECT tbl1.*,") << n + QStringLiteral(" AS TotalMatrizes,")
      << ComoTexto(getFormatedString(Traduz(QStringLiteral("Total de matrizes avaliadas")) + QStringLiteral(": ") + n), 100) +
             QStringLiteral(" AS TextoTotalMatrizes,")
      << QStringLiteral("IIF(PeriodoLactacaoAux = 0,NULL,PeriodoLactacaoAux) as PeriodoLactacao,")
      << QStringLiteral("IIF(DesmamadosAUX = 0,null,DesmamadosAUX) as Desmamados,")
      << QStringLiteral("IIF((PesoLeitegadaParto > 0) AND (SomaVivosAux > 0),")
      << QStringLiteral("CAST(PesoLeitegadaParto  AS Double PRECISION) / SomaVivosAux,0) as PesoNasc,")
      << QStringLiteral("IIF((PesoLeitegadaDesmame > 0) AND (TotalDesmamados > 0),")
      << QStringLiteral("CAST(PesoLeitegadaDesmame AS Double PRECISION) / TotalDesmamados,0) as PesoDesm,")
      << QStringLiteral("CAST(SomaMortosAoNascerAux AS Double PRECISION)/IIF(TotalPartos>0,TotalPartos,1) AS MediaMortosAoNascer,")
      << QStringLiteral("IIF((SomaDiasLactacao > 0) and (TotalDesmamesSemMaeLeite > 0),")
      << QStringLiteral("CAST(SomaDiasLactacao AS Double PRECISION) / TotalDesmamesSemMaeLeite,0) as MediaPeriodoLactacao")
      << QStringLiteral("FROM (");

    // tbl1
    const auto media = [&](const QString& soma, const QString& cont, const QString& nome) {
        // The divisor falls back to 1, so a sow without records gets 0 / 1 = 0 and no division
        // error. GetSQLFloat keeps the decimals: 23 over 2 must give 11.5, not 11.
        return GetSQLFloat(QStringLiteral("X.") + soma) + QStringLiteral(" / IIF(X.") + cont + QStringLiteral(">0,X.") + cont +
               QStringLiteral(",1) AS ") + nome + QLatin1Char(',');
    };
    l << QStringLiteral("SELECT X.*, ") << media(QStringLiteral("SomaPeriodoGestacao"), QStringLiteral("QuantPeriodoGestacao"), QStringLiteral("PeriodoGestacao"))
      << media(QStringLiteral("SomaPeriodoLactacao"), QStringLiteral("QuantPeriodoLactacao"), QStringLiteral("PeriodoLactacaoAux"))
      << media(QStringLiteral("SomaVivosAUX"), QStringLiteral("QuantNascimentos"), QStringLiteral("Vivos"))
      << media(QStringLiteral("SomaNatimortosAUX"), QStringLiteral("QuantNascimentos"), QStringLiteral("Natimortos"))
      << media(QStringLiteral("SomaMumificadosAUX"), QStringLiteral("QuantNascimentos"), QStringLiteral("Mumificados"))
      << media(QStringLiteral("TotalDesmamados"), QStringLiteral("TotalDesmames"), QStringLiteral("DesmamadosAUX"));
    // Appends 1, 2 and 3 to the base name, so "Vivos" reads X.Vivos1, X.Vivos2 and X.Vivos3. Those
    // aliases come from the porCiclo loop below; a base name missing from that list would break
    // the statement.
    const auto ult3 = [&](const QString& base, const QString& nome, const QString& op = QStringLiteral(">")) {
        return mediaUltimos3(*this, QStringLiteral("X.") + base + QLatin1Char('1'), QStringLiteral("X.") + base + QLatin1Char('2'),
                             QStringLiteral("X.") + base + QLatin1Char('3'), op, nome);
    };
    l << ult3(QStringLiteral("Vivos"), QStringLiteral("VivosUltimos3")) << ult3(QStringLiteral("Desmamados"), QStringLiteral("DesmamadosUltimos3"))
      << ult3(QStringLiteral("PesoNasc"), QStringLiteral("PesoNascUltimos3"))
      << ult3(QStringLiteral("PesoDesmame"), QStringLiteral("PesoDesmameUltimos3"))
      << ult3(QStringLiteral("PeriodoGestacao"), QStringLiteral("PeriodoGestacaoUltimos3"))
      << ult3(QStringLiteral("PeriodoLactacao"), QStringLiteral("PeriodoLactacaoUltimos3"))
      // stillborn, mummified and died at birth: a 0 is a value of its own, so the mean is over
      // the cycles that have one
      << ult3(QStringLiteral("Natimortos"), QStringLiteral("NatimortosUltimos3"), QStringLiteral(">="))
      << ult3(QStringLiteral("Mumificados"), QStringLiteral("MumificadosUltimos3"), QStringLiteral(">="))
      << ult3(QStringLiteral("MortosAoNascer"), QStringLiteral("MortosAoNascerUltimos3"), QStringLiteral(">="));
    // Despite the Soma prefix, these columns count the cycles that have a value, the same count
    // that divides the matching mean. Values 1, 0 and NULL give 2, which tells a reader a mean of
    // 0 from no data.
    for (const QString& b : {QStringLiteral("Natimortos"), QStringLiteral("Mumificados"), QStringLiteral("MortosAoNascer")})
        l << QStringLiteral("(IIF(X.%1>=0,1,0)+IIF(X.%2>=0,1,0)+IIF(X.%3>=0,1,0)) AS Soma%4,")
                 .arg(b + QLatin1Char('1'), b + QLatin1Char('2'), b + QLatin1Char('3'), b);
    // The mean duration is a number, so it is converted to a date before being formatted as hours
    // and minutes. This is the last column of tbl1 and therefore carries no trailing comma.
    l << QStringLiteral("IIF(X.DuracaoPartoUltimosAux3>0, ") +
             GetSQLFormatDate(GetSQLFloatToDate(QStringLiteral("X.DuracaoPartoUltimosAux3")), QStringLiteral("hh:nn")) +
             QStringLiteral(", NULL) AS DuracaoPartoUltimos3")
      << QStringLiteral("FROM ") << QStringLiteral("(");

    // X: one row per sow
    const QString origem = galdren ? ComoTexto(getFormatedString(Traduz(QStringLiteral("Origem")) + QStringLiteral(": "))) + conc +
                                         QStringLiteral("M.CodGranjaNascimento ")
                                   : QStringLiteral(" NULL ");
    // C1 here is the sow's latest mating, joined below, and not the C1 used inside RetornaSomaDNP.
    // With 114 days of gestation, a mating on 1 March gives 23 June.
    const QString prevParto = GetSQLDataCalendario(QStringLiteral("(C1.Data + ") + QString::number(gestacao) + QLatin1Char(')'), calendario);
    // The rows being grouped are farrowings combined with their weanings, so values that belong to
    // the sow are either grouped or passed through MAX. The expected farrowing appears only for
    // state G, and the return to heat only when it belongs to the current cycle; otherwise both
    // are empty text. Gestation is measured only for farrowings outside flMaeDeLeite cycles, while
    // lactation counts every weaning, starting from dtFimParto instead of dtInicioParto in those
    // cycles.
    l << QStringLiteral("SELECT X.Ordem,") << ident + QStringLiteral(" AS Matriz,") << QStringLiteral("UGC.nmGrupoCobertura, ")
      << origem + QStringLiteral(" AS Origem,") << QStringLiteral("M.cdMatriz, M.nuCiclos, M.flEstadoReprodutivo, R.nmRaca,")
      << GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento")) + QStringLiteral(" AS Idade1Cob,")
      << QStringLiteral("MAX(IIF(M.flEstadoReprodutivo = 'G', ") +
             ComoTexto(getFormatedString(Traduz(QStringLiteral("Previsão de parto")) + QStringLiteral(": "))) + conc + prevParto +
             QStringLiteral(", '')) AS PrevParto,")
      << QStringLiteral("MAX(IIF(O1.Ciclo = M.nuCiclos,") +
             ComoTexto(getFormatedString(Traduz(QStringLiteral("Repetição de cio")) + QStringLiteral(": "))) + conc +
             GetSQLDataCalendario(QStringLiteral("O1.Data"), calendario) + QStringLiteral(", '')) AS RepCio,")
      << QStringLiteral("IIF(M.flEstadoReprodutivo='G',") + ComoTexto(TextoTraduzido(QStringLiteral("Gestação")), 30) + QLatin1Char(',')
      << QStringLiteral("   IIF(M.flEstadoReprodutivo='L',") + ComoTexto(TextoTraduzido(QStringLiteral("Lactação")), 30) + QLatin1Char(',')
      << QStringLiteral("   IIF(M.flEstadoReprodutivo='V',") + ComoTexto(TextoTraduzido(QStringLiteral("Vazia")), 30) +
             QStringLiteral(",''))) AS EstadoReprodutivo,")
      << GetSQLDiasAteHoje(QStringLiteral("MAX(U.DataUltimaOperacao)")) + QStringLiteral(" AS Dias,")
      << QStringLiteral("MAX(U.flUltimaOperacao) AS UltimaOperacao,")
      << QStringLiteral("SUM(IIF((P.dtInicioParto IS NOT NULL) AND (C.flMaeDeLeite='N'),1,0)) AS QuantPeriodoGestacao,")
      << QStringLiteral("SUM(IIF((P.dtInicioParto IS NOT NULL) AND (C.flMaeDeLeite='N'),") +
             GetSQLDiferencaDias(QStringLiteral("P.dtInicioParto"), QStringLiteral("C.dtCobertura")) + QStringLiteral(",0)) AS SomaPeriodoGestacao,")
      << QStringLiteral("SUM(IIF(D.dtDesmame IS NOT NULL,1,0)) AS QuantPeriodoLactacao,")
      << QStringLiteral("SUM(IIF(D.dtDesmame IS NOT NULL,") +
             GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("IIF(C.flMaeDeLeite='N',P.dtInicioParto,P.dtFimParto)")) +
             QStringLiteral(",0)) AS SomaPeriodoLactacao,")
      << QStringLiteral("SUM(IIF((P.cdParto IS NOT NULL) AND (C.flMaeDeLeite='N'),1,0)) AS QuantNascimentos,");
    // These sums use the same condition as QuantNascimentos, so the means in tbl1 divide like by
    // like. Changing the condition here means changing it there too.
    for (const auto& [col, nome] : {std::pair{QStringLiteral("nuVivo"), QStringLiteral("SomaVivosAUX")},
                                    std::pair{QStringLiteral("nuNatimorto"), QStringLiteral("SomaNatimortosAUX")},
                                    std::pair{QStringLiteral("nuMumificado"), QStringLiteral("SomaMumificadosAUX")},
                                    std::pair{QStringLiteral("nuMortoAoNascer"), QStringLiteral("SomaMortosAoNascerAUX")}})
        l << QStringLiteral("SUM(IIF((P.cdParto IS NOT NULL) AND (C.flMaeDeLeite='N'),P.") + col + QStringLiteral(",0)) AS ") + nome +
                 QLatin1Char(',');
    // a mean number of days: an integer division would cut it to whole days
    l << QStringLiteral("IIF(MAX(TotalDNP)>0,") + GetSQLFloat(QStringLiteral("MAX(SomaDiasDNP)")) +
             QStringLiteral("/MAX(TotalDNP),0) AS dnpPorParto,")
      << QStringLiteral("SUM(IIF(D.cdDesmame IS NOT NULL,D.nuDesmamado,0)) AS TotalDesmamados,")
      << QStringLiteral("SUM(IIF((D.cdDesmame IS NOT NULL) AND (D.flDesmameParcial='N') AND (C.flMaeDeLeite='N'),1,0)) AS TotalDesmames,");
    // The columns that each of the three cycle tables must supply. Every name here reappears with
    // the suffix 1, 2 or 3, and ult3 depends on that spelling.
    const QStringList porCiclo{QStringLiteral("Vivos"),           QStringLiteral("Desmamados"),     QStringLiteral("Ciclo"),
                               QStringLiteral("Natimortos"),      QStringLiteral("Mumificados"),    QStringLiteral("MortosAoNascer"),
                               QStringLiteral("PesoNasc"),        QStringLiteral("PesoDesmame"),    QStringLiteral("PeriodoGestacao"),
                               QStringLiteral("DuracaoPartoAux"), QStringLiteral("DuracaoParto"),   QStringLiteral("PeriodoLactacao"),
                               QStringLiteral("DataCobertura"),   QStringLiteral("Macho"),          QStringLiteral("DataParto"),
                               QStringLiteral("TipoParto")};
    // Produces 16 columns for each of 3 cycles, 48 in all. MAX is needed only because the cycle
    // tables are not in the GROUP BY. Ciclo is the one name that differs at the source, where it
    // is CicloMatriz.
    for (int k = 1; k <= 3; ++k)
        for (const QString& c : porCiclo)
            l << QStringLiteral("MAX(P") + QString::number(k) + QLatin1Char('.') +
                     (c == QLatin1String("Ciclo") ? QStringLiteral("CicloMatriz") : c) + QStringLiteral(") AS ") + c + QString::number(k) +
                     QLatin1Char(',');
    // The duration is averaged here over aggregates, since P1 to P3 are not grouped, and tbl1 only
    // formats the result. A farrowing with a partial and a final weaning appears in two rows, so
    // PesoLeitegadaParto and TotalPartos take only the row whose weaning is not partial, or the
    // single row without any weaning; otherwise the same litter would be added twice.
    l << mediaUltimos3(*this, QStringLiteral("MAX(P1.DuracaoPartoAux)"), QStringLiteral("MAX(P2.DuracaoPartoAux)"),
                       QStringLiteral("MAX(P3.DuracaoPartoAux)"), QStringLiteral(">"), QStringLiteral("DuracaoPartoUltimosAux3"))
      << QStringLiteral("SUM(IIF(C.flMaeDeLeite = 'N' AND P.cdParto IS NOT NULL AND (D.flDesmameParcial = 'N' OR D.flDesmameParcial IS "
                        "NULL),P.PesoLeitegada,0)) AS PesoLeitegadaParto,")
      << QStringLiteral("SUM(D.PesoLeitegada) AS PesoLeitegadaDesmame,")
      // a sow with several pre-culling notes shows her latest
      << QStringLiteral("IIF(M.flPreDescarte='S',")
      << QStringLiteral("(select FIRST 1 ") + ComoTexto(getFormatedString(Traduz(QStringLiteral("PRÉ-DESCARTE")).toUpper() + QStringLiteral(" - "))) +
             conc + GetSQLDataCalendario(QStringLiteral("O9.dtOcorrencia"), calendario) + conc + QStringLiteral("' - '") + conc +
             QStringLiteral("COALESCE(O9.OBS, '') ")
      << QStringLiteral("   FROM emrOcorrencia As O9") << QStringLiteral("  WHERE O9.cdTipoOcorrencia = 9 AND O9.cdMatriz = M.cdMatriz")
      << QStringLiteral("  ORDER BY O9.dtOcorrencia DESC, O9.cdOcorrencia DESC) , '') AS InfoPreDescarte,")
      << QStringLiteral("SUM(IIF(C.flMaeDeLeite = 'N' AND P.cdParto IS NOT NULL AND (D.flDesmameParcial = 'N' OR D.flDesmameParcial IS "
                        "NULL) ,1,0)) AS TotalPartos,")
      << QStringLiteral("SUM(IIF(D.flDesmameParcial = 'N',") + GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("P.dtInicioParto")) +
             QStringLiteral(",0)) AS SomaDiasLactacao,")
      << QStringLiteral("SUM(IIF(D.flDesmameParcial = 'N' AND C.flMaeDeLeite = 'N',1,0)) AS TotalDesmamesSemMaeLeite");
    const QString paiMae = primeiroNome(QStringLiteral("nomePai")) + conc + QStringLiteral("'-'") + conc + primeiroNome(QStringLiteral("NomeMae"));
    // The previous column ends without a comma, so this optional block brings its own. The columns
    // added here need their counterparts in the GROUP BY, which tests for order 5 again.
    if (f.ordem == 5) l << QStringLiteral(",") + paiMae + QStringLiteral(" as nmPaiMae,") << QStringLiteral("M.Nome as nmMatriz, M.ID1, M.dtEntrada, M.dtNascimento");

    // One parenthesis is opened here for each of the 14 joins that follow, and each join closes
    // one; adding or removing a join means adjusting this count. All are left joins, so a sow
    // without farrowings still gets a row, with sums of 0. Inside this level X is
    // emrGrupoFichaMatriz; outside it, X names the whole derived table. C is reached through the
    // farrowing, so matings that produced none do not appear in it.
    l << QStringLiteral("FROM ((((((((((((((emrMatriz AS M")
      << QStringLiteral("LEFT JOIN ( SELECT cdMatriz, MAX(dtCobertura) AS Data FROM emrCobertura GROUP BY cdMatriz ) AS C1 ON M.cdMatriz = C1.cdMatriz)")
      << QStringLiteral("LEFT JOIN ( SELECT O.cdMatriz, MAX(C.Ciclo) AS Ciclo, MAX(O.dtOcorrencia) AS Data ")
      << QStringLiteral("FROM emrOcorrencia AS O INNER JOIN emrCobertura AS C ON O.cdCobertura = C.cdCobertura ")
      << QStringLiteral("WHERE cdTipoOcorrencia = 3 GROUP BY O.cdMatriz) AS O1 ON M.cdMatriz = O1.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrGrupoFichaMatriz AS X ON M.cdMatriz = X.cdMatriz)")
      << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade)")
      << QStringLiteral("LEFT JOIN emrParto AS P ON M.cdMatriz = P.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrDesmame AS D ON P.cdCobertura = D.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura) ")
      << QStringLiteral("LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)");
    // Each cycle table must return at most one row per sow. These joins happen before the
    // grouping, so a second row would double every SUM above.
    for (int k = 0; k < 3; ++k)
        l << QStringLiteral("LEFT JOIN ") + p[k] + QStringLiteral(" AS P%1 ON M.cdMatriz = P%1.cdMatriz)").arg(k + 1);
    // The non-productive days are already grouped by sow, so this join adds no rows. UGC looks up
    // the mating group through the last mating reported by U, so it depends on U being joined
    // first.
    l << QStringLiteral("LEFT JOIN ") + RetornaSomaDNP() + QStringLiteral(" AS DNP ON M.cdMatriz = DNP.cdMatriz)")
      << QStringLiteral("LEFT JOIN ") + RetornaTabelaUltimaOperacao() + QStringLiteral(" AS U ON M.cdMatriz = U.cdMatriz)")
      << QString()
      << QStringLiteral("LEFT JOIN ( select CX.cdCobertura, GCX.nmGrupoCobertura") << QStringLiteral("from (emrCobertura as CX")
      << QStringLiteral("left join emrGrupoCobertura as GCX on GCX.cdGrupoCobertura = CX.cdGrupoCobertura)")
      << QStringLiteral(") AS UGC on UGC.cdCobertura = U.cdUltimaCobertura )");

    // The alias is put directly in front of the returned text, so that text has to begin with a
    // plain column name.
    l << QStringLiteral("WHERE M.") + FiltroEmpresa();
    // The condition acts on rows before grouping: it removes those cycles from the sums, not the
    // whole sow. A sow without farrowings has a NULL here and drops out too.
    if (f.somenteSemMaeDeLeite) l << QStringLiteral("AND C.flMaeDeLeite = 'N'");
    // A blank list adds no condition, because an empty IN () is not valid SQL. The breed and room
    // filters follow the same rule.
    if (!f.matrizes.trimmed().isEmpty()) l << QStringLiteral("AND M.cdMatriz IN (") + ListaCodigosSQL(f.matrizes) + QLatin1Char(')');
    l << QStringLiteral("AND M.flSituacao = 'A'");
    if (!estado.isEmpty()) l << QStringLiteral("AND M.flEstadoReprodutivo = ") + getFormatedString(estado);
    if (!f.racas.trimmed().isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + ListaCodigosSQL(f.racas) + QLatin1Char(')');
    if (!f.salas.trimmed().isEmpty()) l << QStringLiteral("AND M.cdSala IN (") + ListaCodigosSQL(f.salas) + QLatin1Char(')');
    // Sorting by weaned piglets also narrows the data. Farrowings without a weaned count leave
    // every sum, including the one for born alive, and a sow with no such count at all disappears.
    if (f.ordem == 1) l << QStringLiteral("AND D.nuDesmamado IS NOT NULL");
    // P3 is a left join, so a NULL key there means the sow has no row in the third cycle table.
    if (f.exigeTerceiroCiclo) l << QStringLiteral("AND P3.cdMatriz IS NOT NULL");
    // The limits change meaning with the state filter. Limits of 3 and 5 select sows with 3 to 5
    // cycles when no state is given, but 3 to 5 days since the last operation when one is. Both
    // ends are included, and either may be left blank.
    const QString alvo = estado.isEmpty() ? QStringLiteral("M.nuCiclos") : QStringLiteral("(") + diasUltima + QLatin1Char(')');
    if (!f.limiteInferior.trimmed().isEmpty()) l << QStringLiteral("AND ") + alvo + QStringLiteral(" >= ") + CodigoSQL(f.limiteInferior);
    if (!f.limiteSuperior.trimmed().isEmpty()) l << QStringLiteral("AND ") + alvo + QStringLiteral(" <= ") + CodigoSQL(f.limiteSuperior);
    // The parent filters apply only to the order that displays the parents; under any other order
    // they are ignored. They compare against the same expression that builds nmPaiMae.
    if (f.ordem == 5) {
        if (!f.nomePai.trimmed().isEmpty()) l << QStringLiteral("AND ") + primeiroNome(QStringLiteral("nomePai")) + QStringLiteral(" = ") + getFormatedString(f.nomePai.trimmed());
        if (!f.nomeMae.trimmed().isEmpty()) l << QStringLiteral("AND ") + primeiroNome(QStringLiteral("NomeMae")) + QStringLiteral(" = ") + getFormatedString(f.nomeMae.trimmed());
    }
    // Every column selected without an aggregate must appear here, including the optional ones, so
    // the tests for order 5 and for the origin flag repeat those of the SELECT list. The closing
    // lines then end X, tbl1 and tbl2 in that order, from the inside out.
    l << QStringLiteral("GROUP BY ") + ident +
             QStringLiteral(", UGC.nmGrupoCobertura, M.cdMatriz, M.nuCiclos, M.flEstadoReprodutivo, R.nmRaca, M.dtPrimeiraCobertura, "
                            "M.dtNascimento, X.Ordem,")
      << QStringLiteral("          IIF(E.cdEntidade > 0, E.nmEntidade, ''), M.flPreDescarte") +
             (f.ordem == 5 ? QStringLiteral(",M.NomePai, M.NomeMae, M.Nome, M.ID1, M.dtEntrada, M.dtNascimento") : QString()) +
             (galdren ? QStringLiteral(" , M.CodGranjaNascimento") : QString())
      << QStringLiteral(") AS X") << QStringLiteral(") AS tbl1") << QStringLiteral(") AS tbl2");
    // The direction applies to both figures in orders 0 to 3, while Matriz as the tie-breaker
    // stays ascending. Orders 4 and 5 ignore it.
    const QString d = f.descendente ? QStringLiteral(" DESC ") : QString();
    // With a row limit set, this order also decides which sows are returned at all. The yearly
    // rates can be sorted by alias because they are computed in this same outermost SELECT.
    switch (f.ordem) {
    case 0: l << QStringLiteral("ORDER BY Vivos ") + d + QStringLiteral(", Desmamados ") + d + QStringLiteral(", Matriz"); break;
    case 1: l << QStringLiteral("ORDER BY Desmamados ") + d + QStringLiteral(",  Vivos") + d + QStringLiteral(", Matriz"); break;
    case 2: l << QStringLiteral("ORDER BY VFA ") + d + QStringLiteral(", DFA ") + d + QStringLiteral(", Matriz"); break;
    case 3: l << QStringLiteral("ORDER BY DFA ") + d + QStringLiteral(",  VFA") + d + QStringLiteral(", Matriz"); break;
    case 4: l << QStringLiteral("ORDER BY Ordem"); break;
    default: l << QStringLiteral("ORDER BY tbl2.nmPaiMae, tbl2.ID1"); break;
    }
    // Drops the empty entry pushed among the joins, so it leaves no blank line in the statement.
    l.removeAll(QString());
    AbreTexto(query, l);
}
