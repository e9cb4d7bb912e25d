/*
 * Builds and opens the Firebird queries behind the herd forecasts: first heats, expected
 * farrowings, coverings with their outcome, expected weanings and the ranking of boars. The
 * methods that take a query assemble a list of SQL lines, append a filter when its argument is
 * filled in, add the ordering and hand the list to abre, which joins it and opens it on the
 * caller's query. The helpers return SQL fragments, not values, and count on fixed aliases in the
 * statement around them, such as M, C and P1. Where prepared dates or a temporary table are
 * needed, that call comes before the SELECT is opened.
 */
#include "data/reports/mrSQLPrevisoesMatrizes.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLDesempenhoReprodutores.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
bool informada(const QDate& d) { return TmrCustomSQL::DataInformada(d); }
// An empty result is what the methods below read as "no filter", so they test lista(x) before
// appending a condition; otherwise an IN () with nothing inside would reach the database.
QString lista(const QString& t) { return ConvencoesSQL::FiltroCodigos(t); }
QString diasAteHoje(const QString& x) { return s().GetSQLDiasAteHoje(x); }
// Takes the earlier date first and the later one second, and swaps them for GetSQLDiferencaDias.
// Both are SQL expressions; swapping them at a call turns every age and interval negative.
QString entre(const QString& de, const QString& ate) { return s().GetSQLDiferencaDias(ate, de); }
// The cast comes before the trim so that numbers can be joined with || and padded by LPAD without
// stray blanks. The result is text and no longer compares or sorts as a number.
QString texto(const QString& x) { return QStringLiteral("TRIM(CAST(") + x + QStringLiteral(" AS VARCHAR(20)))"); }
QString id(const QString& animal, const QString& raca) { return s().RetornaIdentificacaoAnimal(animal, raca); }

// Joins with line breaks, so each list entry is separated from the next even without a trailing
// blank, and an empty entry, such as a breed join that is not wanted, leaves only a blank line.
void abre(TvdQuery& q, const QStringList& linhas) { ConvencoesSQL::Abre(q, linhas.join(QLatin1Char('\n'))); }

// Minutes a farrowing lasted, from its start and end days and hours.
QString minutosParto(const QString& p) {
    // The days between the two dates are added to the end time as 1440 minutes each, which lets a
    // farrowing cross midnight. From 22:30 to 01:15 on the next day: 75 + 1440 - 1350 = 165
    // minutes. A NULL date or hour makes the whole expression NULL, which horasMinutos passes on.
    return QStringLiteral("((EXTRACT(HOUR FROM ") + p + QStringLiteral(".horaFimParto) * 60 + EXTRACT(MINUTE FROM ") + p +
           QStringLiteral(".horaFimParto) + 24 * 60 * ") + entre(p + QStringLiteral(".dtInicioParto"), p + QStringLiteral(".dtFimParto")) +
           QStringLiteral(") - (EXTRACT(HOUR FROM ") + p + QStringLiteral(".horaInicioParto) * 60 + EXTRACT(MINUTE FROM ") + p +
           QStringLiteral(".horaInicioParto)))");
}
// Minutes as "hh:mm".
QString horasMinutos(const QString& minutos) {
    // The expression is repeated in the text three times, so it must be free of side effects and
    // is best kept short. 165 minutes give FLOOR(165 / 60) = 2 and MOD(165, 60) = 45, padded to
    // "02:45"; NULL minutes stay NULL instead of becoming a partial string.
    const QString m = QStringLiteral("CAST(") + minutos + QStringLiteral(" AS INTEGER)");
    return QStringLiteral("IIF(") + minutos + QStringLiteral(" IS NOT NULL, LPAD(") + texto(QStringLiteral("FLOOR(") + m + QStringLiteral(" / 60)")) +
           QStringLiteral(", 2, '0') || ':' || LPAD(") + texto(QStringLiteral("MOD(") + m + QStringLiteral(", 60)")) +
           QStringLiteral(", 2, '0'), NULL)");
}
// The sow's mean farrowing duration (duracaoParto) and mean born alive (vivosParto) over her
// farrowings with an end date, the wet nurse's left out when asked.
QString duracaoMediaPartos(bool semMaeDeLeite) {
    // Sums all end times and all start times per sow and divides the difference by the number of
    // farrowings: two that lasted 165 and 195 minutes give 360 / 2 = 180, shown as "03:00". Rows
    // lacking an end date or either hour are left out, since SUM skips NULL and the two totals
    // would then cover different farrowings; the mean born alive is therefore taken over the same
    // timed farrowings. The fragment joins to M.cdMatriz and takes the alias P, so the farrowing
    // itself has to be P1 in statements that use it.
    return QStringLiteral("LEFT JOIN (SELECT X.cdMatriz, X.vivosParto, ") +
           horasMinutos(QStringLiteral("(X.TotalMinFim - X.TotalMinInicio) / IIF(X.TotalPartos > 0, X.TotalPartos, 1)")) +
           QStringLiteral(" AS duracaoParto FROM (SELECT PD.cdMatriz, COUNT(*) AS TotalPartos, ") + s().GetSQLAVG(QStringLiteral("PD.nuVivo")) +
           QStringLiteral(" AS vivosParto, SUM(EXTRACT(HOUR FROM PD.horaFimParto) * 60 + EXTRACT(MINUTE FROM PD.horaFimParto) + 24 * 60 * ") +
           entre(QStringLiteral("PD.dtInicioParto"), QStringLiteral("PD.dtFimParto")) +
           QStringLiteral(") AS TotalMinFim, SUM(EXTRACT(HOUR FROM PD.horaInicioParto) * 60 + EXTRACT(MINUTE FROM PD.horaInicioParto))"
                          " AS TotalMinInicio FROM emrParto PD INNER JOIN emrCobertura CD ON CD.cdCobertura = PD.cdCobertura"
                          " WHERE PD.dtFimParto IS NOT NULL AND PD.horaFimParto IS NOT NULL AND PD.horaInicioParto IS NOT NULL") +
           (semMaeDeLeite ? QStringLiteral(" AND CD.flMaeDeLeite = 'N'") : QString()) +
           QStringLiteral(" GROUP BY PD.cdMatriz) X) P ON P.cdMatriz = M.cdMatriz");
}
QString colunasParto() {
    // Needs emrParto joined as P1 and ends in a comma, so another column must follow. The birth
    // weight divides by 1 when nobody was born alive, which avoids a division by zero; for a
    // covering without a farrowing the left join makes all these columns NULL.
    return QStringLiteral("P1.cdParto, P1.dtInicioParto, P1.nuVivo, P1.nuNatimorto, P1.nuMumificado, P1.nuMortoAoNascer,"
                          " P1.nuVivo + P1.nuNatimorto + P1.nuMumificado + P1.nuMortoAoNascer AS TotalNascidos,"
                          " P1.PesoLeitegada/IIF(P1.nuVivo>0,P1.nuVivo,1) AS PesoNasc,");
}
QString observacoes() {
    // One note column is split in two by flCompraGestante, so a row fills at most one of Obs and
    // deCompraGestante. It has no trailing comma: a caller that adds columns after it must supply
    // one.
    return QStringLiteral(" IIF(C.flCompraGestante='N',C.Obs,NULL) AS Obs, IIF(C.flCompraGestante='S',C.Obs,NULL) AS deCompraGestante");
}
// Being an inner join, it filters the rows as well as joining them: coverings outside the chosen
// boar breeds vanish. With no breeds it returns an empty string and leaves the statement
// unrestricted. The cobertura argument is the column of the outer query that holds the covering's
// code.
QString juncaoRacaMacho(const QString& racasMachos, const QString& cobertura) {
    if (racasMachos.trimmed().isEmpty()) return {};
    return QStringLiteral(" INNER JOIN ") + TmrSQLPrevisoesMatrizes::RetornaCoberturasRacaMacho(racasMachos) +
           QStringLiteral(" CURR ON CURR.cdCobertura = ") + cobertura;
}
// Both bounds are inclusive and independent, so either may be missing. The lines start with AND
// and therefore have to come after a WHERE that already holds a condition; dias is the SQL
// expression being bounded, not a number.
void limitesDias(QStringList& l, const QString& dias, const QString& diasDe, const QString& diasAte) {
    if (!lista(diasDe).isEmpty()) l << QStringLiteral(" AND ") + dias + QStringLiteral(" >= ") + lista(diasDe);
    if (!lista(diasAte).isEmpty()) l << QStringLiteral(" AND ") + dias + QStringLiteral(" <= ") + lista(diasAte);
}
// A period of expected dates: the events that fall in it once the days are added.
void periodoPrevisto(QStringList& l, const QString& coluna, const QString& dias, const QDate& inicio, const QDate& fim, bool somaDias) {
    // Both forms ask the same thing, whether column + days lies within the period, ends included.
    // With 10 days and a period starting on the 20th, the adding form tests column + 10 >= the
    // 20th and the other tests column >= (the 20th - 10), that is the 10th. The second form leaves
    // the column alone on the left of the comparison. Each end is skipped when its date is not
    // informed.
    const QString sinal = somaDias ? QStringLiteral(" + ") : QStringLiteral(" - ");
    if (somaDias) {
        if (informada(inicio)) l << QStringLiteral(" AND ") + coluna + sinal + dias + QStringLiteral(" >= ") + data(inicio);
        if (informada(fim)) l << QStringLiteral(" AND ") + coluna + sinal + dias + QStringLiteral(" <= ") + data(fim);
    } else {
        if (informada(inicio)) l << QStringLiteral(" AND ") + coluna + QStringLiteral(" >= (") + data(inicio) + sinal + dias + QLatin1Char(')');
        if (informada(fim)) l << QStringLiteral(" AND ") + coluna + QStringLiteral(" <= (") + data(fim) + sinal + dias + QLatin1Char(')');
    }
}
// Gives a value that can stand inside date arithmetic or after an equals sign, where an empty text
// or a comma would break the SQL. "114" stays 114, while an empty text or "113,114" becomes 0;
// with 0 days the expected date is simply the starting date.
QString diasOuZero(const QString& t) {
    const QString d = lista(t);
    return d.isEmpty() || d.contains(QLatin1Char(',')) ? QStringLiteral("0") : d;
}

}  // namespace

// Keeps a covering only when its matings were all by boars of one breed: the lowest and the
// highest breed code must be equal, and that code must be in the list. Matings by breeds 3 and 5
// give mi = 3 and ma = 5, so the covering is dropped even if the list is "3,5". The text is a
// parenthesised subquery without an alias, which the caller adds, and racas must not be empty
// because it fills the IN list.
QString TmrSQLPrevisoesMatrizes::RetornaCoberturasRacaMacho(const QString& racas) {
    return QStringLiteral(" ( SELECT cdCobertura FROM( SELECT M.cdCobertura, MAX(RA.cdRaca) AS ma, MIN(RA.cdRaca) AS mi FROM emrMonta M"
                          " INNER JOIN emrCobertura C ON C.cdCobertura = M.cdCobertura INNER JOIN emrReprodutor R ON R.cdReprodutor = M.cdReprodutor"
                          " INNER JOIN emrRaca RA ON RA.cdRaca = R.cdRaca GROUP BY M.cdCobertura ) X WHERE ma = mi AND ma in ( ") +
           lista(racas) + QStringLiteral(" ) )");
}

void TmrSQLPrevisoesMatrizes::RetornaMapaMarras(TvdQuery& query, bool porPrimeiroCio, const QDate& inicio, const QDate& fim, int situacao,
                                                const QString& racas) {
    // Runs before the SELECT because the statement joins the temporary table Datas, from which the
    // week of the reference date is read.
    s().PreparaDatas(query, inicio, fim);
    // The reference date, first heat or entry, drives the week lookup, the period filter and the
    // ordering together; changing it in one place only would list animals under weeks that do not
    // match the filter.
    const QString b = porPrimeiroCio ? QStringLiteral("O1.dtOcorrencia") : QStringLiteral("M.dtEntrada");
    const QString rotulo = TextoSQL(porPrimeiroCio ? Traduz(QStringLiteral("1º Cio")) : Traduz(QStringLiteral("de entrada")));
    // Each call yields one correlated subquery column, for example cio(2) gives Data2Cio, the
    // earliest type 5 occurrence with cioMarra = 2. MIN keeps it to a single value if the same
    // heat was recorded twice, and a heat never recorded is NULL. The text ends in a comma.
    auto cio = [](int n) {
        return QStringLiteral("(SELECT MIN(OC.dtOcorrencia) FROM emrOcorrencia AS OC WHERE OC.cdTipoOcorrencia=5 AND OC.cioMarra = ") +
               QString::number(n) + QStringLiteral(" AND OC.cdMatriz = M.cdMatriz) AS Data") + QString::number(n) + QStringLiteral("Cio,");
    };
    // Looks at every type 5 occurrence of the sow whatever its heat number, and is used twice: as
    // the last heat and, with 21 days added, as the next one expected. A last heat on the 3rd
    // gives the 24th.
    const QString ultimo = QStringLiteral("(SELECT MAX(O.dtOcorrencia) FROM emrOcorrencia AS O WHERE O.cdTipoOcorrencia=5 AND O.cdMatriz = M.cdMatriz)");
    // The inner join to O1 makes a recorded first heat a condition for appearing, even when the
    // map goes by entry date. The covering joined is the one of cycle 1 on the sow's first
    // covering date, and farrowing, outcome and weaned total hang from it, so they are NULL for an
    // animal not yet covered. Occurrences that point to a related loss are left out of the
    // outcome, since they follow from another occurrence already listed. The weaned total sums all
    // weanings of that covering.
    QStringList l{QStringLiteral("SELECT M.cdMatriz, M.id1, A.Semana as SemanaAno, ") + rotulo + QStringLiteral(" as TipoSemana, M.dtEntrada, M.dtNascimento,"),
                  entre(QStringLiteral("M.dtNascimento"), QStringLiteral("M.dtEntrada")) + QStringLiteral(" as IdadeEntrada,"),
                  entre(QStringLiteral("M.dtNascimento"), QStringLiteral("O1.dtOcorrencia")) + QStringLiteral(" as Idade1Cio,"),
                  entre(QStringLiteral("M.dtEntrada"), QStringLiteral("O1.dtOcorrencia")) + QStringLiteral(" as IntervaloEntrada1Cio,"),
                  QStringLiteral("O1.dtOcorrencia as Data1Cio,"), cio(2), cio(3), cio(4),
                  ultimo + QStringLiteral(" AS DataUltCio,"), QStringLiteral("(") + ultimo + QStringLiteral("+21) AS ProximoCio,"),
                  QStringLiteral("C.dtCobertura,"),
                  entre(QStringLiteral("M.dtNascimento"), QStringLiteral("C.dtCobertura")) + QStringLiteral(" AS IdadeCobertura,"),
                  entre(QStringLiteral("M.dtEntrada"), QStringLiteral("C.dtCobertura")) + QStringLiteral(" AS IntervaloEntradaCobertura,"),
                  entre(QStringLiteral("O1.dtOcorrencia"), QStringLiteral("C.dtCobertura")) + QStringLiteral(" AS Intervalo1CioCobertura,"),
                  QStringLiteral("P.pesoMedioNascimento, P.nuVivo, (P.nuVivo + P.nuNatimorto + P.nuMumificado + P.nuMortoAoNascer) as nuTotalNascidos, "),
                  QStringLiteral("IIF(O.cdOcorrencia is not null, TRIM(OT.nmTipoOcorrencia) || ' - ' || ") +
                      texto(entre(QStringLiteral("C.dtCobertura"), QStringLiteral("O.dtOcorrencia"))) +
                      QStringLiteral(" || ' dias',null) AS DescricaoOcorrencia,"),
                  QStringLiteral("(SELECT sum(nuDesmamado) FROM emrDesmame as D WHERE D.cdCobertura = P.cdCObertura) as nuDesmamado"),
                  QStringLiteral("FROM emrMatriz M INNER JOIN emrOcorrencia O1 ON O1.cdMatriz = M.cdMatriz AND O1.cdTipoOcorrencia = 5 AND O1.cioMarra = 1"),
                  QStringLiteral("LEFT JOIN emrCobertura C ON C.cdMatriz = M.cdMatriz AND (C.dtCobertura = M.dtPrimeiraCobertura) and (C.ciclo = 1)"),
                  QStringLiteral("LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura"),
                  QStringLiteral("LEFT JOIN emrOcorrencia O ON (O.cdCobertura = C.cdCobertura) and (O.cdPerdaReprodRelacionada IS NULL)"),
                  QStringLiteral("LEFT JOIN emrTipoOcorrencia OT ON OT.cdTipoOcorrencia = O.cdTipoOcorrencia"),
                  QStringLiteral("LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" A ON A.data = ") + b,
                  QStringLiteral("WHERE M.") + FiltroEmpresa()};
    // These conditions can start with AND because the farm filter has already opened the WHERE;
    // the bounds are inclusive.
    if (informada(inicio)) l << QStringLiteral("AND ") + b + QStringLiteral(" >= ") + data(inicio);
    if (informada(fim)) l << QStringLiteral("AND ") + b + QStringLiteral(" <= ") + data(fim);
    if (!lista(racas).isEmpty()) l << QStringLiteral("AND M.cdRaca in (") + lista(racas) + QLatin1Char(')');
    // Cases 2 and 3 narrow the 'A' animals by reproductive state, and case 4 joins two situations,
    // whence its outer parentheses: without them the OR would escape the farm and period filters.
    // The letter 'V' belongs to two different columns here, flEstadoReprodutivo in case 2 and
    // flSituacao in case 4. Any other value applies no filter.
    switch (situacao) {
    case 1: l << QStringLiteral("AND M.flSituacao = 'A'"); break;
    case 2: l << QStringLiteral("AND (M.flSituacao = 'A') AND (M.flEstadoReprodutivo = 'V') "); break;
    case 3: l << QStringLiteral("AND (M.flSituacao = 'A') AND (M.flEstadoReprodutivo = 'G') "); break;
    case 4: l << QStringLiteral("AND ((M.flSituacao = 'D') OR (M.flSituacao = 'V')) "); break;
    case 5: l << QStringLiteral("AND M.flSituacao = 'M'"); break;
    default: break;
    }
    l << QStringLiteral("ORDER BY ") + b + QStringLiteral(", M.ID1");
    abre(query, l);
}

void TmrSQLPrevisoesMatrizes::RetornaPrevisaoPartos(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                                    const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                                    const QString& diasGestacao, const QString& ciclo, bool completo, int ordem) {
    // Must be a single number because it is added to the covering date in the column list and
    // subtracted from the period in the filter; both have to use the same value for the dates
    // shown to agree with the period asked for.
    const QString gestacao = diasOuZero(diasGestacao);
    const QString dias = diasAteHoje(QStringLiteral("C.dtCobertura"));
    // The outer SELECT exists so that CicloMatriz can be built from the aliases nuCiclos and
    // Tentativas: a sow in cycle 3 with two coverings in that cycle reads "3/2". P holds her mean
    // over timed farrowings, UP her last farrowing and P1 the farrowing of the covering listed, so
    // the three must not be confused when columns are added.
    QStringList l{QStringLiteral("SELECT SubT.*, ") + texto(QStringLiteral("SubT.nuCiclos")) + QStringLiteral(" || '/' || ") +
                      texto(QStringLiteral("SubT.Tentativas")) + QStringLiteral(" AS CicloMatriz from("),
                  QStringLiteral("SELECT M.cdMatriz, M.nuCiclos, ") + id(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,"),
                  QStringLiteral("(SELECT Count(Ciclo) FROM emrCobertura AS Aux WHERE Aux.cdMatriz = M.cdMatriz AND Aux.Ciclo = M.nuCiclos) AS Tentativas, "),
                  QStringLiteral("C.cdCobertura, C.dtCobertura, ") + dias + QStringLiteral(" AS DiasGestacao,"),
                  QStringLiteral("(C.dtCobertura+") + gestacao + QStringLiteral(") AS PrevisaoParto,"),
                  QStringLiteral("P.duracaoParto, P.vivosParto, UP.duracaoUltimoParto, UP.nmTipoParto, UP.vivosUltParto,"),
                  QStringLiteral("MC.Machos, R.nmRaca,"), colunasParto()};
    // Goes together with the join to D further down, which depends on the same flag; one without
    // the other leaves either an unknown alias or an unused join.
    if (completo) l << QStringLiteral("D.DesmamadosParto,");
    // The covering must belong to the sow's current cycle. The last farrowing comes from the
    // summary table's cdUltimoParto, and its covering must not be a wet nurse's; when it is, the
    // UP columns are NULL rather than falling back to an earlier farrowing.
    l << observacoes() << QStringLiteral("FROM emrMatriz M INNER JOIN emrCobertura C ON C.cdMatriz = M.cdMatriz AND C.Ciclo = M.nuCiclos")
      << juncaoRacaMacho(racasMachos, QStringLiteral("C.cdCobertura"))
      << QStringLiteral("LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca")
      << QStringLiteral("LEFT JOIN") + s().RetornaReprodutoresCobertura({}) + QStringLiteral("MC ON MC.cdCobertura = C.cdCobertura")
      << QStringLiteral("LEFT JOIN emrParto P1 ON P1.cdCobertura = C.cdCobertura") << duracaoMediaPartos(true)
      << QStringLiteral("LEFT JOIN (SELECT RU.cdMatriz, TP.nmTipoParto, ") + horasMinutos(minutosParto(QStringLiteral("PU"))) +
             QStringLiteral(" AS duracaoUltimoParto, PU.nuVivo as vivosUltParto FROM ") + s().RetornaTabelaResumoMatriz() +
             QStringLiteral(" RU INNER JOIN emrParto PU ON PU.cdParto = RU.cdUltimoParto INNER JOIN emrCobertura CU ON CU.cdCobertura = PU.cdCobertura"
                            " LEFT JOIN emrTipoParto TP ON TP.cdTipoParto = PU.cdTipoParto WHERE CU.flMaeDeLeite = 'N') UP ON UP.cdMatriz = M.cdMatriz");
    // Averaged and grouped by sow before joining, so the join adds at most one row per sow.
    // Joining the weanings directly would repeat the sow once for each of them.
    if (completo)
        l << QStringLiteral("LEFT JOIN ( SELECT cdMatriz, ") + s().GetSQLAVG(QStringLiteral("nuDesmamado")) +
                 QStringLiteral(" as desmamadosParto FROM emrDesmame GROUP BY cdMatriz ) AS D ON M.cdMatriz = D.cdMatriz");
    // Only sows in state 'G' and situation 'A' are expected to farrow. A sow covered several times
    // in the cycle is listed under one covering, the one with the highest code among those not
    // marked as wet nurse, so earlier attempts do not appear as further forecasts.
    l << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flEstadoReprodutivo = 'G' AND M.flSituacao = 'A'")
      << QStringLiteral("AND C.flMaeDeLeite = 'N'")
      << QStringLiteral("AND C.cdCobertura = (SELECT MAX(C2.cdCobertura) FROM emrCobertura C2 WHERE C2.cdMatriz = M.cdMatriz AND C2.flMaeDeLeite = ") +
             s().getFormatedString(QStringLiteral("N")) + QLatin1Char(')');
    // Selects by expected farrowing date, while the next line bounds the days already elapsed
    // since the covering; the two filters add up when both are filled in.
    periodoPrevisto(l, QStringLiteral("C.dtCobertura"), gestacao, inicio, fim, false);
    limitesDias(l, dias, diasDe, diasAte);
    if (!lista(racasFemeas).isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + lista(racasFemeas) + QLatin1Char(')');
    if (!lista(ciclo).isEmpty()) l << QStringLiteral("AND C.ciclo = ") + diasOuZero(ciclo);
    // Closing the subquery has to come after all filters, which refer to M and C and are not
    // visible outside it. Order 0 puts the longest pregnancies first, and so the nearest
    // farrowings; any other value sorts by the sow's displayed identification.
    l << QStringLiteral(") as SubT")
      << (ordem == 0 ? QStringLiteral("ORDER BY SubT.DiasGestacao DESC, SubT.Matriz") : QStringLiteral("ORDER BY SubT.Matriz"));
    abre(query, l);
}

void TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                                             const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                                             const QString& diasGestacao, const QString& grupoCobertura, const QString& ciclo,
                                                             bool resumo, bool porDataCobertura, int ordem) {
    const QString gestacao = diasOuZero(diasGestacao);
    // Always counts up to today, even for a covering that has already ended. It serves the day
    // limits and the ordering, unlike the DiasGestacao column, which stops at the outcome.
    const QString hoje = diasAteHoje(QStringLiteral("C.dtCobertura"));
    const QString descarte = TextoSQL(RetornaNomeEvento(QLatin1Char('2')));
    // DiasAteHoje and ID1 carry the order out of the subquery
    QStringList l{QStringLiteral("SELECT ") + hoje + QStringLiteral(" AS DiasAteHoje, M.ID1, M.cdMatriz, M.nuCiclos, ") +
                      id(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,"),
                  QStringLiteral("(SELECT Count(Ciclo) FROM emrCobertura AS Aux WHERE Aux.cdMatriz = M.cdMatriz"
                                 " AND Aux.Ciclo = IIF(P1.cdParto IS NOT NULL, P1.ciclo, M.nuCiclos)) AS Tentativas,"),
                  QStringLiteral("C.cdCobertura, C.dtCobertura,"),
                  QStringLiteral("IIF(P1.cdParto IS NOT NULL, ") + entre(QStringLiteral("C.dtCobertura"), QStringLiteral("P1.dtInicioParto")) +
                      QStringLiteral(", IIF(O.cdOcorrencia IS NOT NULL, ") + entre(QStringLiteral("C.dtCobertura"), QStringLiteral("O.dtOcorrencia")) +
                      QStringLiteral(", ") + hoje + QStringLiteral(")) AS DiasGestacao,"),
                  QStringLiteral("(C.dtCobertura+") + gestacao + QStringLiteral(") AS PrevisaoParto,"), QStringLiteral("P.duracaoParto, MC.Machos,"),
                  colunasParto(), QStringLiteral("O.cdTipoOcorrencia,"), observacoes() + QLatin1Char(','),
                  QStringLiteral("IIF(O.cdOcorrencia IS NOT NULL, TRIM(TPO.nmTipoOcorrencia) || ' (' || ") +
                      s().GetSQLDataCalendario(QStringLiteral("O.dtOcorrencia"), ContextoGranja.TipoCalendario()) +
                      QStringLiteral(" || ')' || IIF(CA.nmCausa IS NOT NULL, ' - ' || TRIM(CA.nmCausa), '') || IIF(O.cdDescarteVinculado IS NOT NULL, ' - ' || ") +
                      descarte + QStringLiteral(", ''), '') AS Ocorrencia"),
                  QStringLiteral("FROM emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                  juncaoRacaMacho(racasMachos, QStringLiteral("C.cdCobertura")),
                  QStringLiteral("LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca"),
                  QStringLiteral("LEFT JOIN") + s().RetornaReprodutoresCobertura({}) + QStringLiteral("MC ON MC.cdCobertura = C.cdCobertura"),
                  QStringLiteral("LEFT JOIN emrParto P1 ON P1.cdCobertura = C.cdCobertura"), duracaoMediaPartos(false),
                  QStringLiteral("LEFT JOIN (SELECT O1.cdCobertura, O1.cdOcorrencia, O1.dtOcorrencia, O1.cdTipoOcorrencia, O1.cdCausa,"
                                 " O2.cdOcorrencia as cdDescarteVinculado FROM emrOcorrencia O1"
                                 " LEFT JOIN emrOcorrencia O2 ON O2.cdPerdaReprodRelacionada = O1.cdOcorrencia"
                                 " WHERE O1.cdCobertura IS NOT NULL AND O1.cdPerdaReprodRelacionada IS NULL ) AS O ON O.cdCobertura = C.cdCobertura"),
                  QStringLiteral("LEFT JOIN emrTipoOcorrencia TPO ON TPO.cdTipoOcorrencia = O.cdTipoOcorrencia"),
                  QStringLiteral("LEFT JOIN emrCausa CA ON CA.cdCausa = O.cdCausa"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa(), QStringLiteral("AND C.flMaeDeLeite = 'N'")};
    if (!lista(ciclo).isEmpty()) l << QStringLiteral("AND C.ciclo = ") + diasOuZero(ciclo);
    // The two modes use different arguments. By covering date, the period applies to dtCobertura
    // and the covering group counts, while day limits and sow breeds are ignored; otherwise the
    // period applies to the expected farrowing, with day limits and sow breeds, and the group is
    // ignored. Boar breeds and cycle apply in both.
    if (porDataCobertura) {
        if (informada(inicio)) l << QStringLiteral("AND C.dtCobertura >= ") + data(inicio);
        if (informada(fim)) l << QStringLiteral("AND C.dtCobertura <= ") + data(fim);
        if (!lista(grupoCobertura).isEmpty()) l << QStringLiteral("AND C.cdGrupoCobertura = ") + diasOuZero(grupoCobertura);
    } else {
        periodoPrevisto(l, QStringLiteral("C.dtCobertura"), gestacao, inicio, fim, false);
        limitesDias(l, hoje, diasDe, diasAte);
        if (!lista(racasFemeas).isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + lista(racasFemeas) + QLatin1Char(')');
    }
    // The detailed listing wraps the statement and leaves here; the summary continues with the
    // bare SELECT in l, which still ends in its WHERE conditions and can take one more.
    if (!resumo) {
        l.prepend(QStringLiteral("SELECT SubT.*, ") + texto(QStringLiteral("SubT.nuCiclos")) + QStringLiteral(" || '/' || ") +
                  texto(QStringLiteral("SubT.Tentativas")) + QStringLiteral(" AS CicloMatriz from("));
        l << QStringLiteral(") as SubT")
          << (ordem == 0 ? QStringLiteral("ORDER BY SubT.DiasAteHoje DESC, SubT.ID1") : QStringLiteral("ORDER BY SubT.ID1"));
        abre(query, l);
        return;
    }
    // each covering counts once, under its first outcome occurrence
    l << QStringLiteral("AND (O.cdOcorrencia IS NULL OR O.cdOcorrencia = (SELECT FIRST 1 O3.cdOcorrencia FROM emrOcorrencia O3"
                        " WHERE O3.cdCobertura = C.cdCobertura AND O3.cdPerdaReprodRelacionada IS NULL ORDER BY O3.dtOcorrencia, O3.cdOcorrencia))");
    // The divisor is the number of coverings, or 1 when there are none, so no percentage divides
    // by zero.
    const QString aux = QStringLiteral("Y.PartosPrevistosAux");
    // The cast forces a fractional division, since two integers would divide to an integer: 12 of
    // 20 would give 0 instead of 60. The text starts with a comma and a blank, which the last use
    // below relies on.
    auto perc = [&](const QString& c, const QString& nome) {
        return QStringLiteral(", CAST(") + c + QStringLiteral(" AS DOUBLE PRECISION) / ") + aux + QStringLiteral(" * 100 AS ") + nome;
    };
    // What is left once farrowings and the five counted outcomes are taken away. With 20
    // coverings, 12 farrowings, 3 returns to heat, 1 abortion, 1 cull and 1 death, 2 remain, which
    // is 10 percent. An occurrence of a type not counted here leaves its covering in this
    // remainder.
    const QString andamento = QStringLiteral("(Y.PartosPrevistos - Y.PartosRealizados - Y.RepCio - Y.Abortos - Y.FalsaPrenhez - Y.Descartes - Y.Mortes)");
    // Two levels are needed: the inner one counts and names the totals, the outer one computes
    // percentages from those names. COUNT(cdParto) skips NULL and so counts only coverings that
    // farrowed. The mid(2) at the end cuts the comma and blank that perc puts first, because a
    // comma already stands before it; changing that prefix means changing the 2.
    QStringList r{QStringLiteral("SELECT Y.PartosPrevistos, Y.PercPartosPrevistos, Y.PartosRealizados, Y.PartosPrevistosAux, Y.RepCio,"
                                 " Y.Abortos, Y.FalsaPrenhez, Y.Descartes, Y.Mortes") +
                      perc(QStringLiteral("Y.PartosRealizados"), QStringLiteral("PercPartosRealizados")) +
                      perc(QStringLiteral("Y.RepCio"), QStringLiteral("PercRepCio")) + perc(QStringLiteral("Y.Abortos"), QStringLiteral("PercAbortos")) +
                      perc(QStringLiteral("Y.FalsaPrenhez"), QStringLiteral("PercFalsaPrenhez")) +
                      perc(QStringLiteral("Y.Descartes"), QStringLiteral("PercDescartes")) + perc(QStringLiteral("Y.Mortes"), QStringLiteral("PercMortes")) +
                      QStringLiteral(", ") + andamento + QStringLiteral(" AS GestacoesEmAndamento, ") + perc(andamento, QStringLiteral("PercGestacoesEmAndamento")).mid(2),
                  QStringLiteral("FROM (SELECT COUNT(cdCobertura) AS PartosPrevistos, 100 AS PercPartosPrevistos, COUNT(cdParto) AS PartosRealizados,"
                                 " IIF(COUNT(cdCobertura) > 0, COUNT(cdCobertura), 1) AS PartosPrevistosAux,"
                                 " SUM(IIF(cdTipoOcorrencia=3,1,0)) AS RepCio, SUM(IIF(cdTipoOcorrencia=4,1,0)) AS Abortos,"
                                 " SUM(IIF(cdTipoOcorrencia=7,1,0)) AS FalsaPrenhez, SUM(IIF(cdTipoOcorrencia=2,1,0)) AS Descartes,"
                                 " SUM(IIF(cdTipoOcorrencia=1,1,0)) AS Mortes FROM (")};
    // Adds all the lines of the covering SELECT as the innermost table X; the totals over it form
    // Y. It must not carry an unused outer wrapper, as the counts read cdCobertura, cdParto and
    // cdTipoOcorrencia directly from it.
    r << l << QStringLiteral(") X) Y");
    abre(query, r);
}

void TmrSQLPrevisoesMatrizes::RetornaPrevisaoDesmames(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                                      const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                                      const QString& diasLactacao, int ordem) {
    // Called on the same query before the statement is built and opened, as in
    // RetornaPrevisaoDesmamesRealizados, which uses the same tables of deaths and weanings.
    s().PreparaConsulta(query);
    const QString lactacao = diasOuZero(diasLactacao);
    // Both come from left joins, so a litter without deaths or weanings has NULL there. The
    // comparison with NULL is not true and yields 0, which keeps the balance from turning NULL as
    // a whole.
    const QString m0 = QStringLiteral(" IIF(MO.Mortes>0,MO.Mortes,0) "), w0 = QStringLiteral(" IIF(DP.nuDesmamado>0,DP.nuDesmamado,0) ");
    // The mean birth date goes through an integer and back, and this form is used for the date
    // shown, the piglets' age and the forecast. The period filter below works on the column
    // itself.
    const QString n = s().GetSQLIntToDate(s().GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true));
    const QString idade = diasAteHoje(n);
    // The balance is born alive plus received minus given away, dead and already weaned: 12 + 2 -
    // 1 - 1 - 4 = 8 still with the sow. The rows come from the subquery of nursing sows, one
    // farrowing being looked up for each through cdParto, and its alias ML also stands in for the
    // breed in the identification.
    QStringList l{QStringLiteral("SELECT ") + id(QStringLiteral("ML"), QStringLiteral("ML")) + QStringLiteral(" AS Matriz,"),
                  QStringLiteral("ML.cdMatriz, P.dtInicioParto, P.nuVivo, P.nuRecebido, P.nuDoado,"), m0 + QStringLiteral("AS nuMorto,"),
                  w0 + QStringLiteral("AS JahDesmamados,"),
                  QStringLiteral("(P.nuVivo+P.nuRecebido-P.nuDoado-") + m0 + QStringLiteral("-") + w0 + QStringLiteral(") AS Saldo,"),
                  n + QStringLiteral(" AS dtMediaNascimento,"), QStringLiteral("ML.Dias as DiasMatriz, ML.nuCiclos, "),
                  QStringLiteral("ML.IdadeLeitoes as DiasLeitoes,"), n + QStringLiteral(" + ") + lactacao + QStringLiteral(" as Previsao,"),
                  QStringLiteral("IIF(ML.flMaeDeLeite='S',CAST('*' AS VARCHAR(1)),NULL) AS MaeLeite"),
                  QStringLiteral("FROM") + s().RetornaSubconsultaMatrizesLactantes() + QStringLiteral("ML INNER JOIN emrParto P ON P.cdParto = ML.cdParto"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaMortesPartos() + QStringLiteral(" MO ON MO.cdParto = P.cdParto"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" DP ON DP.cdCobertura = P.cdCobertura"),
                  juncaoRacaMacho(racasMachos, QStringLiteral("P.cdCobertura")), QStringLiteral("WHERE ML.") + FiltroEmpresa()};
    // Here the days are added to the birth date: with 21 days of lactation, a litter with a mean
    // birth on the 1st is expected on the 22nd and falls in a period that includes that day.
    periodoPrevisto(l, QStringLiteral("P.dtMediaNascimento"), lactacao, inicio, fim, true);
    limitesDias(l, QStringLiteral("(") + idade + QLatin1Char(')'), diasDe, diasAte);
    if (!lista(racasFemeas).isEmpty()) l << QStringLiteral("AND ML.cdRaca IN (") + lista(racasFemeas) + QLatin1Char(')');
    // Order 0 repeats the age expression instead of an alias, the same one the day limits use, and
    // lists the oldest litters first; otherwise the sow's ID1 decides.
    l << (ordem == 0 ? QStringLiteral("ORDER BY ") + idade + QStringLiteral(" DESC, ML.ID1") : QStringLiteral("ORDER BY ML.ID1"));
    abre(query, l);
}

void TmrSQLPrevisoesMatrizes::RetornaPrevisaoDesmamesRealizados(TvdQuery& query, const QString& diasDe, const QDate& inicio, const QDate& fim,
                                                                const QString& diasAte, const QString& racasFemeas, const QString& racasMachos,
                                                                const QString& diasLactacao, const QString& grupoCobertura,
                                                                bool porDataCobertura, int ordem) {
    s().PreparaConsulta(query);
    const QString lactacao = diasOuZero(diasLactacao);
    // For a litter with its final weaning the received and given figures are read from the weaning
    // record, otherwise from the farrowing. Both expressions need the alias D to be the final
    // weaning only, as joined below.
    const QString r0 = QStringLiteral(" IIF(D.cdDesmame IS NOT NULL, D.nuRecebido, P.nuRecebido) ");
    const QString d0 = QStringLiteral(" IIF(D.cdDesmame IS NOT NULL, D.nuDoado, P.nuDoado) ");
    const QString m0 = QStringLiteral(" IIF(MO.Mortes>0,MO.Mortes,0) "), w0 = QStringLiteral(" IIF(DP.nuDesmamado>0,DP.nuDesmamado,0) ");
    // Counts the coverings of the cycle the litter was weaned in, or of the sow's current cycle
    // while it is not weaned. The parentheses let the text serve both as a column and inside the
    // cast for CicloMatriz.
    const QString t0 = QStringLiteral("(SELECT COUNT(*) FROM emrCobertura Aux WHERE Aux.cdMatriz = M.cdMatriz AND Aux.Ciclo = "
                                      "IIF(D.cdDesmame IS NOT NULL, D.Ciclo, M.nuCiclos))");
    const QString n = s().GetSQLIntToDate(s().GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true));
    const QString idade = diasAteHoje(n);
    // Lists litters with and without a final weaning in one result, so most columns choose by
    // D.cdDesmame: the sow's days stop at the weaning or run until today, and the weaning age is 0
    // while there is none. DesmameNulo marks a final weaning that weaned no piglets, and the mean
    // weight gives 0 there instead of dividing by zero. DiasLeitoes, by contrast, always counts up
    // to today.
    QStringList l{QStringLiteral("SELECT ") + id(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,"),
                  QStringLiteral("M.cdMatriz, P.dtInicioParto, P.nuVivo,"), r0 + QStringLiteral("as nuRecebidoAux,"),
                  d0 + QStringLiteral("as nuDoadoAux,"),
                  QStringLiteral("IIF((D.cdDesmame IS NOT NULL) AND (D.nuDesmamado=0), ") + RotuloSQL(Traduz(QStringLiteral("Desmame Nulo"))) +
                      QStringLiteral(",'') as DesmameNulo,"),
                  m0 + QStringLiteral("AS nuMortoAux,"), w0 + QStringLiteral("AS JahDesmamados,"),
                  QStringLiteral("(P.nuVivo+") + r0 + QStringLiteral("-") + d0 + QStringLiteral("-") + m0 + QStringLiteral("-") + w0 +
                      QStringLiteral(") AS Saldo,"),
                  n + QStringLiteral(" AS dtMediaNascimento,"),
                  QStringLiteral("IIF(D.cdDesmame IS NOT NULL, ") + entre(QStringLiteral("P.dtInicioParto"), QStringLiteral("D.dtDesmame")) +
                      QStringLiteral(", ") + diasAteHoje(QStringLiteral("P.dtInicioParto")) + QStringLiteral(") as DiasMatriz,"),
                  t0 + QStringLiteral(" AS Tentativas,"),
                  texto(QStringLiteral("P.Ciclo")) + QStringLiteral(" || '/' || ") + texto(t0) + QStringLiteral(" AS CicloMatriz,"),
                  idade + QStringLiteral(" as DiasLeitoes,"), n + QStringLiteral(" + ") + lactacao + QStringLiteral(" as Previsao,"),
                  QStringLiteral("IIF(M.flMaeDeLeite='S',CAST('*' AS VARCHAR(1)),NULL) AS MaeLeite,"), QStringLiteral("D.dtDesmame, D.nuDesmamado, D.PesoLeitegada,"),
                  QStringLiteral("IIF(D.nuDesmamado>0,D.PesoLeitegada/D.nuDesmamado,0) as PesoMedioLeitao,"),
                  QStringLiteral("IIF(D.cdDesmame IS NOT NULL, ") + entre(n, QStringLiteral("D.dtDesmame")) + QStringLiteral(", 0) as IdadeLeitao"),
                  QStringLiteral("FROM emrParto AS P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                  QStringLiteral("INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" DP ON DP.cdCobertura = P.cdCobertura"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaMortesPartos() + QStringLiteral(" MO ON MO.cdParto = P.cdParto"),
                  juncaoRacaMacho(racasMachos, QStringLiteral("P.cdCobertura")),
                  // only the final weaning joins: a litter with partial weanings alone is still to wean
                  QStringLiteral("LEFT JOIN emrDesmame as D on D.cdCobertura = P.cdCobertura AND D.flDesmameParcial = 'N'"),
                  QStringLiteral("WHERE P.") + FiltroEmpresa(),
                  QStringLiteral("AND ((D.cdDesmame is null) or ((D.cdDesmame is not null) and (D.flDesmameParcial = 'N')) )")};
    // By covering date, wet nurse coverings are left out and the covering group may filter; by
    // expected weaning, wet nurses stay in, and the limits on the piglets' age apply instead of
    // the group. The sow breeds that follow hold for both modes.
    if (porDataCobertura) {
        l << QStringLiteral("AND C.flMaeDeLeite = 'N'");
        if (informada(inicio)) l << QStringLiteral("AND C.dtCobertura >= ") + data(inicio);
        if (informada(fim)) l << QStringLiteral("AND C.dtCobertura <= ") + data(fim);
        if (!lista(grupoCobertura).isEmpty()) l << QStringLiteral("AND C.cdGrupoCobertura = ") + diasOuZero(grupoCobertura);
    } else {
        periodoPrevisto(l, QStringLiteral("P.dtMediaNascimento"), lactacao, inicio, fim, true);
        limitesDias(l, idade, diasDe, diasAte);
    }
    if (!lista(racasFemeas).isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + lista(racasFemeas) + QLatin1Char(')');
    l << (ordem == 0 ? QStringLiteral("ORDER BY ") + idade + QStringLiteral(" DESC, P.dtInicioParto, M.ID1") : QStringLiteral("ORDER BY M.ID1"));
    abre(query, l);
}

void TmrSQLPrevisoesMatrizes::RetornaDesempenhoReprodutores(TvdQuery& query, int ordenacao, int montas, bool melhores, const QDate& inicio,
                                                            const QDate& fim, const QString& idadeMinima, const QString& idadeMaxima) {
    // Has to run first and with the same period: the SELECT below reads its figures from the
    // temporary table DesempReprodutor rather than from the matings.
    TmrSQLDesempenhoReprodutores::GeraDesempenhoReprodutores(query, {}, inicio, fim);
    const QString idade = diasAteHoje(QStringLiteral("R.dtNascimento"));
    // The inner SELECT names Semen so that the outer one can test it and add the suffix to the
    // identification. Semen shows "-" for its age, which is why Idade is text in the result. The
    // mating choice maps to the table's Ordem crosswise: 1 reads Ordem 2, 2 reads Ordem 1 and
    // anything else reads 3.
    QStringList l{QStringLiteral("SELECT SubX.*, TRIM(id1) || IIF(Semen<>'',' (sêmen)','') AS Reprod from ("),
                  QStringLiteral("SELECT IIF(R.flEhSemen = 'S', '-', ") + texto(idade) + QStringLiteral(") as Idade, A.*, "),
                  QStringLiteral("IIF(R.flEhSemen = 'S','Sêmen','') AS Semen, id1"),
                  QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("DesempReprodutor")) +
                      QStringLiteral(" A INNER JOIN emrReprodutor as R on R.cdReprodutor = A.cdReprodutor"),
                  QStringLiteral("WHERE Ordem =  ") + (montas == 1 ? QStringLiteral("2") : montas == 2 ? QStringLiteral("1") : QStringLiteral("3"))};
    // The limits use the numeric age expression, not the text column Idade, and are inclusive. A
    // boar without a birth date has a NULL age and drops out as soon as either limit is given.
    if (!lista(idadeMinima).isEmpty()) l << QStringLiteral("AND ") + idade + QStringLiteral(" >=") + diasOuZero(idadeMinima);
    if (!lista(idadeMaxima).isEmpty()) l << QStringLiteral("AND ") + idade + QStringLiteral(" <=") + diasOuZero(idadeMaxima);
    l << QStringLiteral(") as SubX");
    // "Best" reverses direction with the criterion: for PercRepCio the lowest value comes first,
    // for NascTotais the highest. Ties are settled by Idade and then id1, in ascending order
    // either way.
    if (ordenacao == 0)
        l << (melhores ? QStringLiteral("ORDER BY PercRepCio, Idade, id1") : QStringLiteral("ORDER BY PercRepCio DESC, Idade, id1"));
    else
        l << (melhores ? QStringLiteral("ORDER BY NascTotais DESC, Idade, id1") : QStringLiteral("ORDER BY NascTotais, Idade, id1"));
    abre(query, l);
}
