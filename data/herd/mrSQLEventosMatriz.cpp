// Sow event rows: one flat list of entries, occurrences, coverings, farrowings, weanings
// and sales written into a work table the caller names, either every event of a period
// (the per-day sow stock) or the latest of each kind per sow up to a date (the herd at a
// date). Also the lot history list and the maternity stock adjustments.
//
// The auxiliary tables CobRel and PartoRel are emptied (created only when missing, in a
// transaction of their own) so a caller's transaction is neither committed nor broken.
#include "data/herd/mrCustomSQL.h"
#include "data/herd/IndicesDesligados.h"
#include "data/herd/LeituraSituacoesMatrizes.h"
#include "data/herd/OrdemEventos.h"
#include "data/analytics/UltimosEventosMatriz.h"

#include "core/app/vdAplicacao.h"
#include "core/db/ConexaoValores.h"
#include "core/db/LeituraLinhas.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"


#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

QString limite(const TmrCustomSQL& s, const QString& coluna, const QString& operador, const QDate& data) {
    if (!TmrCustomSQL::DataInformada(data)) return {};
    return QStringLiteral(" AND ") + coluna + QLatin1Char(' ') + operador + QLatin1Char(' ') + s.getFormatedDate(data);
}

// The filter is taken by value, so the caller's template keeps its % marks and can be used again
// under another alias. " AND %.Ciclo = 3" with alias C becomes " AND C.Ciclo = 3"; an empty filter
// stays empty.
QString comAlias(QString filtro, const QString& alias) { return filtro.replace(QLatin1Char('%'), alias); }

// Runs one INSERT ... SELECT on the caller's query object. Closing it and replacing the whole text
// lets the event methods share that object one after another, with nothing left over from the
// previous statement.
void insereEventos(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.ExecSQL();
}

}  // namespace

// Turns the user's choices into AND fragments, leaving a fragment empty when its choice is blank
// so that it can be appended unconditionally. The cycle and room fragments carry % in place of the
// alias and must go through comAlias. The breed and supplier fragment is tied to alias M, so a
// statement that uses it has to join emrMatriz AS M.
TmrCustomSQL::TFiltrosEventosMatriz TmrCustomSQL::FiltrosEventosMatriz(const QString& ciclo, const QString& racas,
                                                                     const QString& entidades, const QString& sala) {
    TFiltrosEventosMatriz f;
    if (!ciclo.trimmed().isEmpty()) {
        const QString c = CodigoSQL(ciclo);
        f.ciclo = QStringLiteral(" AND %.Ciclo = ") + c;
        // The sale statement takes its cycle from the sow's nuCiclos, so sales need a cycle filter
        // on M and not on the event row.
        f.cicloVenda = QStringLiteral(" AND M.nuCiclos = ") + c;
    }
    if (!racas.trimmed().isEmpty()) f.matriz = QStringLiteral(" AND M.cdRaca IN (") + ListaCodigosSQL(racas) + QLatin1Char(')');
    // Appended to the breed condition, not put in its place: with both lists given, a sow must
    // match both.
    if (!entidades.trimmed().isEmpty())
        f.matriz += QStringLiteral(" AND M.cdEntidade IN (") + ListaCodigosSQL(entidades) + QLatin1Char(')');
    if (!sala.trimmed().isEmpty()) f.sala = QStringLiteral(" AND %.cdSala = ") + CodigoSQL(sala);
    return f;
}

// Fixes the order of the 14 target columns. The SELECTs that follow this header fill them by
// position, so a column added or moved here must be added or moved in the SELECT of each event
// method. The table name becomes part of the statement text and cannot be bound, hence the
// identifier check.
QString TmrCustomSQL::CabecalhoEventosMatriz(const QString& tabela) {
    return QStringLiteral(" INSERT INTO ") + ExigeIdentificadorSQL(tabela) +
           QStringLiteral("(cdMatriz, Ciclo, Data, Flag, Operacao, Situacao, EstadoReprodutivo, Codigo, "
                          " Prioridade, flPrimeiraCobertura, flPrimeiraCoberturaMatriz, flDesmameParcial, flMaeDeLeite, "
                          "flOcorrenciaAnterior)");
}

// The first ten of the 14 columns, read from a subselect that must be named X and expose these
// names. It ends in a comma: the method that uses it appends the last four values, which differ
// from one kind of event to another.
static const QString colunasX = QStringLiteral(
    " SELECT X.cdMatriz, X.Ciclo, X.Data, X.Flag, X.Operacao, X.Situacao, X.EstadoReprodutivo, X.Codigo, X.Prioridade, "
    "X.flPrimeiraCobertura, ");

// Writes one entry row per sow, taken from her own record, with the sow's code as event code and
// priority 1, the lowest literal priority in these statements. A sow bought pregnant starts as
// 'G', others as 'V'. There is no cycle parameter, so a cycle chosen by the user does not remove
// entry rows.
void TmrCustomSQL::PreencheDadosMatrizEntradas(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                               const QDate& de, const QDate& ate) {
    insereEventos(query, {cabecalho, colunasX + QStringLiteral("NULL, NULL, 'N', NULL"), QStringLiteral("FROM ("),
                         QStringLiteral(" SELECT M.cdMatriz, M.CicloEntrada AS Ciclo, M.dtEntrada AS Data, 'E' AS Flag, ") +
                             ComoTexto(TextoTraduzido(QStringLiteral("Entrada na Granja"))) + QStringLiteral(" AS Operacao,"),
                         QStringLiteral(" 'A' AS Situacao, IIF(M.flCompraGestante = 'S', 'G', 'V') AS EstadoReprodutivo,"),
                         QStringLiteral(" M.cdMatriz AS Codigo, 1 AS Prioridade, NULL AS flPrimeiraCobertura"),
                         QStringLiteral(" FROM emrMatriz AS M"),
                         QStringLiteral(" WHERE M.") + FiltroEmpresa() + filtroMatriz +
                             limite(*this, QStringLiteral("M.dtEntrada"), QStringLiteral(">="), de) +
                             limite(*this, QStringLiteral("M.dtEntrada"), QStringLiteral("<="), ate),
                         QStringLiteral(") X")});
}

// Writes the sows' occurrences. With detalhado the grouping includes the occurrence code, so each
// occurrence keeps a row of its own; without it, occurrences of the same sow, cycle, flag and type
// collapse into one row with the greatest date and code. The inner query computes the cycle, the
// flag and the state; the outer one drops rows without a sow and applies the cycle filter.
void TmrCustomSQL::PreencheDadosMatrizOcorrencias(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                                  const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado) {
    // An occurrence linked to a covering belongs to that covering's cycle; one without a covering
    // falls back on the sow's current cycle. Since this is a computed column, the cycle filter is
    // applied outside the subselect, where it can be named X.Ciclo.
    const QString ciclo = QStringLiteral("IIF(C.cdCobertura IS NOT NULL,C.Ciclo,M.nuCiclos)");
    // a death after a cull is not a second exit
    const QString flag = QStringLiteral("IIF((O.cdTipoOcorrencia = 1) AND (O2.cdMatriz IS NOT NULL), 'V', "
                                        "CAST(O.cdTipoOcorrencia AS VARCHAR(2)))");
    // The state set on the occurrence type wins. A type that has none leaves the sow in the state
    // held on her own record.
    const QString estado = QStringLiteral("COALESCE(T.flEstadoReprodutivo, M.flEstadoReprodutivo)");
    // a loss of the sow's current gestation: her latest occurrence other than death and cull
    // is a return to heat, an abortion or a false pregnancy after her latest covering. Each is
    // read for the row's own sow through her index: joined as grouped tables of every sow they
    // were computed again for every occurrence of the period (seconds on a large herd).
    const auto ultimaOcorrencia = [](const char* coluna) {
        return QStringLiteral("(SELECT UO.") + QLatin1String(coluna) +
               QStringLiteral(" FROM emrOcorrencia AS UO WHERE UO.cdOcorrencia = (SELECT MAX(UA.cdOcorrencia) FROM emrOcorrencia AS UA"
                              " WHERE UA.cdMatriz = O.cdMatriz AND UA.cdTipoOcorrencia NOT IN (1,2)))");
    };
    // Example: a latest covering on 10 March and an abortion on 20 April give 'S'; a new covering
    // in May turns the answer to 'N'. For a sow with no covering the date is compared with NULL,
    // which is not true, so she gets 'N'. No period bound applies inside: the answer describes the
    // sow's whole record, not the days being read.
    const QString anterior = QStringLiteral("IIF((") + ultimaOcorrencia("cdTipoOcorrencia") + QStringLiteral(" IN (3,4,7)) AND (") +
                             ultimaOcorrencia("dtOcorrencia") +
                             QStringLiteral(" > (SELECT MAX(UC.dtCobertura) FROM emrCobertura AS UC WHERE UC.cdMatriz = O.cdMatriz)), 'S', 'N')");
    // The join to O2 finds the sows that have an occurrence of type 2. It is grouped by sow so
    // that it yields one row at most for each and cannot multiply the occurrences. The casts give
    // the empty columns of the subselect a text type.
    QStringList l{cabecalho,
                  colunasX + QStringLiteral("X.flPrimeiraCoberturaMatriz, X.flDesmameParcial, 'N', X.flOcorrenciaAnterior"),
                  QStringLiteral("FROM ("),
                  QStringLiteral(" SELECT O.cdMatriz, ") + ciclo + QStringLiteral(" AS Ciclo, MAX(O.dtOcorrencia) AS Data,"),
                  QStringLiteral("  ") + flag + QStringLiteral(" AS Flag, T.nmTipoOcorrencia AS Operacao, T.flSituacao AS Situacao,"),
                  QStringLiteral("  ") + estado + QStringLiteral(" AS EstadoReprodutivo, T.Prioridade AS Prioridade,"),
                  QStringLiteral("  MAX(O.cdOcorrencia) AS Codigo, CAST(NULL AS VARCHAR(1)) AS flPrimeiraCobertura,"),
                  QStringLiteral("  CAST(NULL AS VARCHAR(1)) AS flPrimeiraCoberturaMatriz, CAST(NULL AS VARCHAR(1)) AS flDesmameParcial,"),
                  QStringLiteral("  ") + (detalhado ? anterior : QStringLiteral("CAST(NULL AS VARCHAR(1))")) +
                      QStringLiteral(" AS flOcorrenciaAnterior"),
                  QStringLiteral(" FROM ((((emrOcorrencia AS O"),
                  QStringLiteral(" INNER JOIN emrTipoOcorrencia AS T ON O.cdTipoOcorrencia = T.cdTipoOcorrencia)"),
                  QStringLiteral(" LEFT JOIN emrCobertura AS C ON O.cdCobertura = C.cdCobertura)"),
                  QStringLiteral(" LEFT JOIN emrMatriz AS M ON O.cdMatriz = M.cdMatriz)"),
                  QStringLiteral(" LEFT JOIN ( SELECT O.cdMatriz FROM emrOcorrencia AS O WHERE O.") + FiltroEmpresa() +
                      QStringLiteral(" AND O.cdTipoOcorrencia=2 GROUP BY O.cdMatriz ") +
                      QStringLiteral("           ) AS O2 ON O.cdMatriz = O2.cdMatriz )")};
    // The GROUP BY repeats the same strings used in the SELECT (cycle, flag, state and, in detail,
    // the earlier-loss mark), because a non-aggregated expression has to appear in both. Change
    // such an expression in its variable, not in one of the two places. Once a breed or supplier
    // filter is present, it also removes occurrences whose sow is not found, since M is then all
    // NULL.
    l << QStringLiteral(" WHERE O.") + FiltroEmpresa() + filtroMatriz
      << QStringLiteral(" AND O.flAnimal = 'M' AND O.cdTipoOcorrencia NOT IN (5,9)") +
             limite(*this, QStringLiteral("O.dtOcorrencia"), QStringLiteral(">="), de) +
             limite(*this, QStringLiteral("O.dtOcorrencia"), QStringLiteral("<="), ate)
      << QStringLiteral(" GROUP BY O.cdMatriz, ") + ciclo + QStringLiteral(", ") + flag +
             QStringLiteral(", T.nmTipoOcorrencia, T.flSituacao, ") + estado + QStringLiteral(", T.Prioridade") +
             (detalhado ? QStringLiteral(", O.cdOcorrencia, ") + anterior : QString())
      << QStringLiteral(") X") << QStringLiteral(" WHERE X.cdMatriz IS NOT NULL ") + comAlias(filtroCiclo, QStringLiteral("X"));
    insereEventos(query, l);
}

// Writes the coverings in two steps: it first fills CobRel with the first covering of each sow,
// then joins that table to mark which event rows are first coverings. With detalhado there is one
// row per covering, without it the latest per sow and priority. Both leave out wet-nurse
// coverings; the second also leaves out those of sows bought pregnant.
void TmrCustomSQL::PreencheDadosMatrizCoberturas(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                                 const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado) {
    const QString cobRel = RetornaTabelaTemp(QStringLiteral("CobRel"));
    {
        // CobRel is emptied before being filled, so marks from an earlier call cannot leak into
        // this one. The surrounding block also ends the life of indices before the table is joined
        // further down.
        LimpaTabelaTemp(QStringLiteral("CobRel"));
        TIndicesDesligados indices(*this, query, QStringLiteral("CobRel"), {QStringLiteral("Ciclo"), QStringLiteral("cdMatriz")});
        // In detail the cycle is left out of CobRel and the later join is by sow alone. Otherwise
        // it is stored, so that the latest covering can be matched by sow and cycle.
        const QString ciclo = detalhado ? QString() : QStringLiteral(", Ciclo");
        // Reads the company's coverings of cycle 1 with no date, breed or supplier condition. A
        // covering inside the period is therefore marked as first only when it has the lowest code
        // in the sow's whole record, not merely the lowest in the period.
        ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + cobRel + QStringLiteral(" (cdEmpresa, cdMatriz ") + ciclo +
                                 QStringLiteral(", cdPrimeiraCobertura)"),
                             QStringLiteral(" SELECT cdEmpresa, cdMatriz ") + ciclo + QStringLiteral(", MIN(cdCobertura) AS cdPrimeiraCobertura "),
                             QStringLiteral(" FROM emrCobertura  "),
                             QStringLiteral(" WHERE ") + FiltroEmpresa() + QStringLiteral(" AND flMaeDeLeite='N' "),
                             QStringLiteral(" AND flCompraGestante = 'N' "), QStringLiteral(" AND Ciclo = 1 "),
                             QStringLiteral(" GROUP BY cdEmpresa, cdMatriz ") + ciclo});
    }
    const QString operacao = ComoTexto(TextoTraduzido(QStringLiteral("Cobertura")));
    // Ranks coverings against the other events. A covering of the current cycle of a sow now
    // recorded as pregnant gets 7. For a pregnant sow in cycle 4, the covering of cycle 4 gets 7,
    // while that of cycle 3 gets 4 in detail and 6 in the latest-event reading.
    const QString prioridade = QStringLiteral("IIF((C.Ciclo = M.nuCiclos) AND (M.flEstadoReprodutivo = 'G'), 7, "
                                              "IIF(C.flMaeDeLeite = 'S', 3, %1))")
                                   .arg(detalhado ? 4 : 6);
    QStringList l{cabecalho};
    if (detalhado) {
        // both bounds are always written: a missing one selects nothing
        const auto dia = [&](const QDate& d) { return DataInformada(d) ? getFormatedDate(d) : QStringLiteral("NULL"); };
        // A covering made during lactation is dated by the weaning of the same sow and cycle,
        // while the period is still tested on the covering date, so the date written may fall
        // outside the period. The two first-covering marks exclude each other: CicloEntrada 0 can
        // set the first mark and a value above 0 the second.
        l << QStringLiteral(" SELECT C.cdMatriz, C.Ciclo, IIF(C.flCobertaNaLactacao='S',D.dtDesm,C.dtCobertura), 'C', ") + operacao +
                 QStringLiteral(", 'A', 'G', C.cdCobertura, ") + prioridade + QLatin1Char(',')
          << QStringLiteral("   IIF((C1.cdPrimeiraCobertura = C.cdCobertura) AND (M.CicloEntrada = 0), 'S', 'N'),")
          << QStringLiteral("   IIF((C1.cdPrimeiraCobertura = C.cdCobertura) AND (M.CicloEntrada > 0), 'S', 'N'),")
          << QStringLiteral("   NULL, C.flMaeDeLeite, NULL")
          << QStringLiteral("     FROM ((emrCobertura AS C INNER JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz)")
          << QStringLiteral("     LEFT JOIN emrDesmameRelatorio AS D ON (D.cdMatriz = C.cdMatriz) AND (D.Ciclo = C.Ciclo))")
          << QStringLiteral("     LEFT JOIN ") + cobRel + QStringLiteral(" AS C1 ON C1.cdMatriz = C.cdMatriz")
          << QStringLiteral("     WHERE C.dtCobertura >=") + dia(de) << QStringLiteral("     AND C.dtCobertura <=") + dia(ate)
          << QStringLiteral("     AND C.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("C"))
          << QStringLiteral("     AND C.flMaeDeLeite='N' ");
    } else {
        // The column list added here sits at index 1, right after the header, and is replaced
        // below by one that reads C1. Anything inserted ahead of it would make that assignment
        // overwrite the wrong line. Since the priority is part of the grouping, a sow may give two
        // rows: her current pregnancy with 7 and her older coverings with 6.
        l << colunasX + QStringLiteral("NULL, NULL, NULL, NULL") << QStringLiteral("FROM (")
          << QStringLiteral("     SELECT C.cdMatriz, MAX(C.Ciclo) AS Ciclo, MAX(C.dtCobertura) AS Data, 'C' AS Flag, ") + operacao +
                 QStringLiteral(" AS Operacao,")
          << QStringLiteral("     'A' AS Situacao, 'G' AS EstadoReprodutivo, MAX(C.cdCobertura) AS Codigo, ") + prioridade +
                 QStringLiteral(" AS Prioridade,")
          << QStringLiteral("     CAST(NULL AS VARCHAR(1)) AS flPrimeiraCobertura")
          << QStringLiteral("     FROM emrCobertura AS C INNER JOIN emrMatriz AS M ON C.cdMatriz = M.cdMatriz")
          << QStringLiteral("     WHERE C.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("C"))
          << QStringLiteral("     AND C.flMaeDeLeite='N' ") << QStringLiteral("     AND C.flCompraGestante = 'N' ") +
                                                                  limite(*this, QStringLiteral("C.dtCobertura"), QStringLiteral(">="), de) +
                                                                  limite(*this, QStringLiteral("C.dtCobertura"), QStringLiteral("<="), ate)
          << QStringLiteral("     GROUP BY C.cdMatriz, ") + prioridade
          << QStringLiteral(") X");
        // the latest covering of a sow is her first one when CobRel holds it for that cycle
        l[1] = QStringLiteral(" SELECT X.cdMatriz, X.Ciclo, X.Data, X.Flag, X.Operacao, X.Situacao, X.EstadoReprodutivo, X.Codigo, "
                              "X.Prioridade, IIF(C1.cdPrimeiraCobertura = X.Codigo, 'S', 'N'), NULL, NULL, NULL, NULL");
        // Appended last because the join needs the alias X, which is closed just before. It is a
        // LEFT JOIN so that a sow absent from CobRel keeps her row; the comparison with NULL then
        // marks it 'N'. CobRel holds cycle 1 alone, so a latest covering of a later cycle is 'N'
        // too.
        l << QStringLiteral(" LEFT JOIN ") + cobRel + QStringLiteral(" AS C1 ON (C1.cdMatriz = X.cdMatriz) AND (C1.Ciclo = X.Ciclo)");
    }
    insereEventos(query, l);
}

// Writes the farrowings, the one event kind to which the room filter applies. With detalhado there
// is one row per farrowing, flagged 'P' even for a wet nurse. Without it the rows are the latest
// per sow and kind, and wet-nurse rows get their own flag, name and priority. Both use an inner
// join to the covering, so a farrowing without one is not written.
void TmrCustomSQL::PreencheDadosMatrizPartos(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                             const QString& filtroCiclo, const QString& filtroSala, const QDate& de,
                                             const QDate& ate, bool detalhado) {
    const QString parto = ComoTexto(TextoTraduzido(QStringLiteral("Parto")));
    const QString bounds = limite(*this, QStringLiteral("P.dtInicioParto"), QStringLiteral(">="), de) +
                           limite(*this, QStringLiteral("P.dtInicioParto"), QStringLiteral("<="), ate);
    if (detalhado) {
        // In detail the cycle filter is applied to the covering, while the latest-event statement
        // below applies it to the farrowing. The wet-nurse priority is 4 against 2 for the sow's
        // own farrowing, on a scale separate from the 3, 7 and 10 used below.
        insereEventos(query, {cabecalho,
                             QStringLiteral(" SELECT P.cdMatriz, P.Ciclo, P.dtInicioParto, 'P', ") + parto +
                                 QStringLiteral(", 'A', 'L', P.cdParto, IIF(C.flMaeDeLeite = 'S', 4, 2),"),
                             QStringLiteral("   NULL, NULL, NULL, C.flMaeDeLeite, NULL"),
                             QStringLiteral(" FROM (emrParto AS P INNER JOIN emrMatriz AS M ON P.cdMatriz = M.cdMatriz)"),
                             QStringLiteral(" INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura"),
                             QStringLiteral(" WHERE M.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("C")) +
                                 comAlias(filtroSala, QStringLiteral("P")) + bounds});
        // The detailed rows do not consult PartoRel, so that table is neither emptied nor filled
        // in this mode.
        return;
    }
    const QString partoRel = RetornaTabelaTemp(QStringLiteral("PartoRel"));
    {
        LimpaTabelaTemp(QStringLiteral("PartoRel"));
        TIndicesDesligados indices(*this, query, QStringLiteral("PartoRel"), {QStringLiteral("cdMatriz"), QStringLiteral("CODIGO")});
        // Keeps the highest farrowing code of each sow and cycle in the whole company, ignoring
        // dates, room and sow filters. Being the latest of a cycle is thus a property of the
        // record and does not change with what the user selected.
        ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + partoRel + QStringLiteral(" (Codigo, cdMatriz, Ciclo)"),
                             QStringLiteral(" SELECT MAX(P.cdParto) AS Codigo, P.cdMatriz, P.Ciclo  FROM emrParto AS P WHERE P.") +
                                 FiltroEmpresa() + QStringLiteral(" GROUP BY P.cdMatriz, P.Ciclo")});
    }
    // A wet-nurse farrowing is flagged 'L' in place of 'P'. Priority example: if a cycle holds the
    // sow's own farrowing 50 and a wet-nurse farrowing 61, PartoRel holds 61, so row 61 gets 10
    // and row 50 gets 3. Were a farrowing 70 of her own added to that cycle, row 61 would drop to
    // 7.
    const QString flag = QStringLiteral("IIF(C.flMaeDeLeite = 'S', 'L', 'P')");
    const QString operacao = QStringLiteral("IIF(C.flMaeDeLeite = 'S', ") + ComoTexto(TextoTraduzido(QStringLiteral("Mãe de leite"))) +
                             QStringLiteral(", ") + parto + QLatin1Char(')');
    // a wet-nurse farrowing that is the latest of its cycle outranks the sow's own
    const QString prioridade = QStringLiteral("IIF(C.flMaeDeLeite = 'S', IIF(P2.Codigo IS NOT NULL, 10, 7), 3)");
    // Grouping by flag, name and priority keeps the sow's own farrowings apart from the wet-nurse
    // ones, so a sow can give several rows here. Choosing between them is left to whoever orders
    // the work table by date and priority.
    insereEventos(query, {cabecalho, colunasX + QStringLiteral("NULL, NULL, X.flMaeDeLeite, NULL"), QStringLiteral("FROM ("),
                         QStringLiteral(" SELECT P.cdMatriz, MAX(P.Ciclo) AS Ciclo, MAX(P.dtInicioParto) AS Data, ") + flag +
                             QStringLiteral(" AS Flag, ") + operacao + QStringLiteral(" AS Operacao,"),
                         QStringLiteral("  'A' AS Situacao, 'L' AS EstadoReprodutivo, MAX(P.cdParto) AS Codigo, ") + prioridade +
                             QStringLiteral(" AS Prioridade,"),
                         QStringLiteral("  CAST(NULL AS VARCHAR(1)) AS flPrimeiraCobertura, C.flMaeDeLeite"),
                         QStringLiteral(" FROM ((emrParto AS P INNER JOIN emrMatriz AS M ON P.cdMatriz = M.cdMatriz)"),
                         QStringLiteral(" INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura)"),
                         QStringLiteral(" LEFT JOIN ") + partoRel +
                             QStringLiteral(" AS P2 ON (P2.Codigo = P.cdParto) AND (P2.cdMatriz = P.cdMatriz) AND (P2.Ciclo = P.Ciclo)"),
                         QStringLiteral(" WHERE M.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("P")) +
                             comAlias(filtroSala, QStringLiteral("P")) + bounds,
                         QStringLiteral(" GROUP BY P.cdMatriz, ") + flag + QStringLiteral(", ") + operacao + QStringLiteral(", ") +
                             prioridade + QStringLiteral(", C.flMaeDeLeite"),
                         QStringLiteral(") X")});
}

// Writes the weanings. In detail, partial weanings are included and carry their mark. The
// latest-event reading takes those with flDesmameParcial = 'N' and nothing else, so a partial
// weaning does not move a sow out of lactation.
void TmrCustomSQL::PreencheDadosMatrizDesmames(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                               const QString& filtroCiclo, const QDate& de, const QDate& ate, bool detalhado) {
    const QString operacao = ComoTexto(TextoTraduzido(QStringLiteral("Desmame")));
    const QString bounds = limite(*this, QStringLiteral("D.dtDesmame"), QStringLiteral(">="), de) +
                           limite(*this, QStringLiteral("D.dtDesmame"), QStringLiteral("<="), ate);
    // Shared by both modes. The selected columns, filters and priorities rely on its aliases D, M
    // and C, and the inner joins drop a weaning whose sow or covering is not found.
    const QString origem = QStringLiteral(" FROM (emrDesmame AS D INNER JOIN emrMatriz AS M ON D.cdMatriz = M.cdMatriz)"
                                          " INNER JOIN emrCobertura AS C ON D.cdCobertura = C.cdCobertura");
    if (detalhado) {
        insereEventos(query, {cabecalho,
                             QStringLiteral(" SELECT D.cdMatriz, D.Ciclo, D.dtDesmame, 'D', ") + operacao +
                                 QStringLiteral(", 'A', 'V', D.cdDesmame, IIF(C.flMaeDeLeite = 'S', 5, 3),"),
                             QStringLiteral("   NULL, NULL, D.flDesmameParcial, C.flMaeDeLeite, NULL"), origem,
                             QStringLiteral(" WHERE D.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("C")) +
                                 bounds});
        return;
    }
    const QString estado = QStringLiteral("IIF(D.flDesmameParcial = 'S', 'L', 'V')");
    const QString prioridade = QStringLiteral("IIF(C.flMaeDeLeite = 'S', 8, IIF(D.flDesmameParcial = 'S', 4, 5))");
    insereEventos(query, {cabecalho, colunasX + QStringLiteral("NULL, X.flDesmameParcial, X.flMaeDeLeite, NULL"), QStringLiteral("FROM ("),
                         QStringLiteral(" SELECT D.cdMatriz, MAX(D.Ciclo) AS Ciclo, MAX(D.dtDesmame) AS Data, 'D' AS Flag, ") + operacao +
                             QStringLiteral(" AS Operacao,"),
                         QStringLiteral("  'A' AS Situacao, ") + estado + QStringLiteral(" AS EstadoReprodutivo, MAX(D.cdDesmame) AS Codigo, ") +
                             prioridade + QStringLiteral(" AS Prioridade,"),
                         QStringLiteral("  CAST(NULL AS VARCHAR(1)) AS flPrimeiraCobertura, D.flDesmameParcial, C.flMaeDeLeite"), origem,
                         QStringLiteral(" WHERE D.") + FiltroEmpresa() + filtroMatriz + comAlias(filtroCiclo, QStringLiteral("D")) +
                             QStringLiteral(" AND D.fldesmameparcial = 'N' ") + bounds,
                         QStringLiteral(" GROUP BY D.cdMatriz, ") + estado + QStringLiteral(", ") + prioridade +
                             QStringLiteral(", D.flDesmameParcial, C.flMaeDeLeite"),
                         QStringLiteral(") X")});
}

// Writes the sales of sows with priority 20, above the literal priorities given to the other
// kinds, and state 'x'. The cycle filter passed in must be cicloVenda, which already names M: it
// is appended as it is, without comAlias.
void TmrCustomSQL::PreencheDadosMatrizOutros(TvdQuery& query, const QString& cabecalho, const QString& filtroMatriz,
                                             const QString& filtroCiclo, const QDate& de, const QDate& ate) {
    insereEventos(query, {cabecalho, colunasX + QStringLiteral("NULL, NULL, 'N', NULL"), QStringLiteral("FROM ("),
                         QStringLiteral(" SELECT V.cdMatriz, M.nuCiclos AS Ciclo, V.dtVenda AS Data, 'V' AS Flag, ") +
                             ComoTexto(TextoTraduzido(QStringLiteral("Venda"))) + QStringLiteral(" AS Operacao,"),
                         QStringLiteral("  'V' AS Situacao, 'x' AS EstadoReprodutivo, V.cdVenda AS Codigo, 20 AS Prioridade,"),
                         QStringLiteral("  CAST(NULL AS VARCHAR(1)) AS flPrimeiraCobertura"),
                         QStringLiteral(" FROM emrVenda AS V INNER JOIN emrMatriz AS M ON V.cdMatriz = M.cdMatriz"),
                         QStringLiteral(" WHERE M.") + FiltroEmpresa() + filtroMatriz + filtroCiclo +
                             QStringLiteral(" AND V.flAnimal = 'M'") + limite(*this, QStringLiteral("V.dtVenda"), QStringLiteral(">="), de) +
                             limite(*this, QStringLiteral("V.dtVenda"), QStringLiteral("<="), ate),
                         QStringLiteral(") X")});
}

// Appends the events of a period to the named table, in full detail. The table is not emptied
// here, so the caller must hand over a clean one or rows will add up. Give both dates: a missing
// one opens that side for the other kinds but makes the covering statement select nothing.
void TmrCustomSQL::PreencheDadosMatrizFiltro(TvdQuery& query, const QString& tabela, const QString& ciclo, const QString& racas,
                                             const QString& entidades, const QString& sala, const QDate& de, const QDate& ate) {
    const TFiltrosEventosMatriz f = FiltrosEventosMatriz(ciclo, racas, entidades, sala);
    const QString cab = CabecalhoEventosMatriz(tabela);
    PreencheDadosMatrizEntradas(query, cab, f.matriz, de, ate);
    PreencheDadosMatrizOcorrencias(query, cab, f.matriz, f.ciclo, de, ate, true);
    PreencheDadosMatrizCoberturas(query, cab, f.matriz, f.ciclo, de, ate, true);
    // The room reaches the farrowings alone. With a room chosen, entries, occurrences, coverings,
    // weanings and sales of sows in other rooms are still written.
    PreencheDadosMatrizPartos(query, cab, f.matriz, f.ciclo, f.sala, de, ate, true);
    PreencheDadosMatrizDesmames(query, cab, f.matriz, f.ciclo, de, ate, true);
    PreencheDadosMatrizOutros(query, cab, f.matriz, f.cicloVenda, de, ate);
}

// Appends the latest events of each kind up to a date. The opening date is passed empty so that no
// lower bound is written and the whole past counts; an empty closing date reads up to the last
// record. A sow can still have several rows, since each kind writes its own. As in the period
// version, the table must be emptied beforehand.
void TmrCustomSQL::PreencheEventosMatrizesFiltro(TvdQuery& query, const QString& tabela, const QDate& data, const QString& ciclo,
                                                 const QString& racas, const QString& entidades, const QString& sala) {
    const TFiltrosEventosMatriz f = FiltrosEventosMatriz(ciclo, racas, entidades, sala);
    const QString cab = CabecalhoEventosMatriz(tabela);
    PreencheDadosMatrizEntradas(query, cab, f.matriz, {}, data);
    PreencheDadosMatrizOcorrencias(query, cab, f.matriz, f.ciclo, {}, data, false);
    PreencheDadosMatrizCoberturas(query, cab, f.matriz, f.ciclo, {}, data, false);
    PreencheDadosMatrizPartos(query, cab, f.matriz, f.ciclo, f.sala, {}, data, false);
    PreencheDadosMatrizDesmames(query, cab, f.matriz, f.ciclo, {}, data, false);
    PreencheDadosMatrizOutros(query, cab, f.matriz, f.cicloVenda, {}, data);
}

// Builds the herd at a date in stages: the events go unordered into xEstoqueMatriz2, are copied in
// reading order into xEstoqueMatriz, and for a past date the first row of each sow goes into
// Estoque. The copy is what gives the rows their counter, so the order of these stages cannot be
// changed.
void TmrCustomSQL::GeraEstoqueMatrizesFiltro(TvdQuery& query, const QString& ciclo, const QDate& data, const QString& racas,
                                             const QString& entidades, const QString& sala) {
    const QString x = RetornaTabelaTemp(QStringLiteral("xEstoqueMatriz"));
    const QString x2 = RetornaTabelaTemp(QStringLiteral("xEstoqueMatriz2"));
    LimpaTabelaTemp(QStringLiteral("xEstoqueMatriz"));
    LimpaTabelaTemp(QStringLiteral("xEstoqueMatriz2"));
    // Declared at method level, so it lives until the method returns, whereas indicesX2 ends with
    // the inner block, before xEstoqueMatriz2 is read back in order.
    TIndicesDesligados indicesX(*this, query, QStringLiteral("xEstoqueMatriz"), {QStringLiteral("cdMatriz"), QStringLiteral("cdContador")});
    {
        TIndicesDesligados indicesX2(*this, query, QStringLiteral("xEstoqueMatriz2"),
                                     {QStringLiteral("cdMatriz"), QStringLiteral("cdContador"), QStringLiteral("Data, Prioridade")});
        PreencheEventosMatrizesFiltro(query, x2, data, ciclo, racas, entidades, sala);
    }
    // the counter follows the chronology's reading order (OrdemEventos.h): a sow's lowest
    // counter is her state at the date
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + x + QStringLiteral("(cdMatriz, Ciclo, Data, Flag, Operacao,"),
                         QStringLiteral("Situacao, EstadoReprodutivo, Codigo, Prioridade, cdRaca)"),
                         QStringLiteral("SELECT X.cdMatriz, X.Ciclo, X.Data, X.Flag, X.Operacao,"),
                         QStringLiteral("X.Situacao, X.EstadoReprodutivo, X.Codigo, X.Prioridade, M.cdRaca"),
                         QStringLiteral("FROM ") + x2 + QStringLiteral(" AS X INNER JOIN emrMatriz AS M ON X.cdMatriz = M.cdMatriz"),
                         QStringLiteral("ORDER BY ") + OrdemUltimoEvento(QStringLiteral("X"))});
    // Estoque is emptied and refilled for dates before today and for no others. With today's date,
    // a later one or none, it is left exactly as it was, and the result is in xEstoqueMatriz
    // alone.
    if (DataInformada(data) && data < QDate::currentDate()) {
        const QString estoque = RetornaTabelaTemp(QStringLiteral("Estoque"));
        LimpaTabelaTemp(QStringLiteral("Estoque"));
        // Keeps one row per sow by joining back on her lowest counter. If a sow has a weaning at
        // counter 40 and a farrowing at 41, row 40 is copied and she is counted as empty.
        ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + estoque +
                                 QStringLiteral("( cdMatriz, flSituacao, flEstadoReprodutivo, nuCiclos, operacao, data )"),
                             QStringLiteral("SELECT M.cdMatriz, M.Situacao AS flSituacao, M.EstadoReprodutivo AS flEstadoReprodutivo, "
                                            "M.Ciclo AS nuCiclos, M.operacao, M.data"),
                             QStringLiteral("FROM ") + x + QStringLiteral(" AS M"),
                             QStringLiteral("INNER JOIN ( SELECT MIN(cdContador) AS Contador FROM ") + x +
                                 QStringLiteral(" GROUP BY cdMatriz ) AS U"),
                             QStringLiteral("ON M.cdContador = U.Contador")});
    }
}

namespace {

// Every row of one SELECT handed to `linha`, read forward once.
void leLinhas(TvdConnection& c, const QString& sql, const std::function<void(const TLinhaLida&)>& linha) {
    ParaCadaLinha(c, sql, QStringLiteral("LeEventosMatriz"), linha);
}

// Replaces a NULL date with the engine's own mark for no date, so the engine receives plain
// numbers and the reading lambdas need no NULL tests for dates.
qint32 dia(const TLinhaLida& l, int i) { return l.Nulo(i) ? TUltimosEventosMatriz::SemData : l.Dia(i); }
qint32 numero(const TLinhaLida& l, int i, qint32 nulo) { return l.Nulo(i) ? nulo : l.Inteiro(i); }

}  // namespace

// Each table read once, raw and without joins, up to the period's end; the sows and coverings
// (and farrowings, whose latest of a cycle counts the farms' whatever the dates and filters)
// whole. The filters of breeds, suppliers and room come back as marks; the engine
// (TUltimosEventosMatriz) joins the rows and computes the latest of each kind.
TSituacoesMatrizes LeSituacoesMatrizes(TmrCustomSQL& s, TvdQuery& query, const QDate& inicio, const QDate& fim, const QString& ciclo,
                                       const QString& racas, const QString& entidades, const QString& sala) {
    // Both ends are required: the closing date is written straight into the statements below, and
    // the timeline is built from the first to the second.
    if (!TmrCustomSQL::DataInformada(inicio) || !TmrCustomSQL::DataInformada(fim))
        throw EvdErro(QStringLiteral("Período inválido para o estoque de matrizes."));
    query.Close();
    TvdConnection& c = *query.Connection();
    const TmrCustomSQL::TFiltrosEventosMatriz f = TmrCustomSQL::FiltrosEventosMatriz(ciclo, racas, entidades, sala);
    const QString empresa = FiltroEmpresa();
    const QString ate = s.getFormatedDate(fim);
    // Turns an optional filter into a 1 or 0 column. The 1 = 1 gives the leading AND something to
    // follow: an empty filter reads IIF(1 = 1, 1, 0) and marks every row, while a breed list reads
    // IIF(1 = 1 AND M.cdRaca IN (2,5), 1, 0).
    const auto marca = [](const QString& condicao) { return QStringLiteral("IIF(1 = 1") + condicao + QStringLiteral(", 1, 0)"); };
    const auto sim = [](const TLinhaLida& q, int i) { return q.Inteiro(i) == 1; };
    const auto codigo = [](const TLinhaLida& q, int i) { return numero(q, i, TUltimosEventosMatriz::SemCodigo); };
    const auto cicloLido = [](const TLinhaLida& q, int i) { return numero(q, i, TUltimosEventosMatriz::SemCiclo); };

    TUltimosEventosMatriz u;
    // Three cases are kept apart: no value means no cycle filter, a number means that cycle, and
    // SemCiclo means a filter was given that is not a number.
    std::optional<qint64> filtroCiclo;
    if (!ciclo.trimmed().isEmpty()) {
        // "NULL" matches no cycle
        bool ok = false;
        const qint64 n = TmrCustomSQL::CodigoSQL(ciclo).toLongLong(&ok);
        filtroCiclo = ok ? n : qint64(TUltimosEventosMatriz::SemCiclo);
    }
    u.Filtros(!f.matriz.isEmpty(), filtroCiclo);

    // The company and the breed and supplier filters are read as columns, not as a WHERE, so that
    // no sow to whom an event row points is absent from the engine. The lambda reads by position,
    // so its indexes must follow any change to the column list.
    leLinhas(c,
             QStringLiteral("SELECT M.cdMatriz, M.dtEntrada, M.CicloEntrada, IIF(M.flCompraGestante = 'S', 1, 0), M.nuCiclos, "
                            "M.flEstadoReprodutivo, IIF(M.") +
                 empresa + QStringLiteral(", 1, 0), ") + marca(f.matriz) + QStringLiteral(" FROM emrMatriz AS M"),
             [&](const TLinhaLida& q) {
                 u.Matriz(q.Inteiro(0), dia(q, 1), cicloLido(q, 2), sim(q, 3), cicloLido(q, 4),
                          TUltimosEventosMatriz::LetraEstado(q.Texto(5)), sim(q, 6), sim(q, 7));
             });
    // The wet-nurse mark has four values: 0 for 'N', 1 for 'S', 2 for NULL and 3 for other text.
    // The number is cast directly to TMarcaMaeDeLeite, so these values and that enumeration must
    // change together. No date limit applies, as a farrowing or weaning may refer to an old
    // covering.
    leLinhas(c,
             QStringLiteral("SELECT C.cdCobertura, C.cdMatriz, C.dtCobertura, C.Ciclo, IIF(C.flMaeDeLeite IS NULL, 2, "
                            "IIF(C.flMaeDeLeite = 'S', 1, IIF(C.flMaeDeLeite = 'N', 0, 3))), IIF(C.flCompraGestante = 'N', 1, 0), IIF(C.") +
                 empresa + QStringLiteral(", 1, 0) FROM emrCobertura AS C"),
             [&](const TLinhaLida& q) {
                 u.Cobertura(q.Inteiro(0), codigo(q, 1), dia(q, 2), cicloLido(q, 3),
                             TUltimosEventosMatriz::TMarcaMaeDeLeite(q.Inteiro(4)), sim(q, 5), sim(q, 6));
             });
    leLinhas(c, QStringLiteral("SELECT cdTipoOcorrencia, flSituacao, flEstadoReprodutivo, Prioridade FROM emrTipoOcorrencia"),
             [&](const TLinhaLida& q) {
                 // A NULL state is recorded apart from its letter, because it means the sow's own
                 // state must be used, as COALESCE does in the SQL of the occurrences. A NULL
                 // priority becomes INT_MIN, below any other value.
                 TTipoOcorrenciaMatriz t;
                 t.situacao = TUltimosEventosMatriz::LetraSituacao(q.Texto(1));
                 t.semEstado = q.Nulo(2);
                 t.estado = TUltimosEventosMatriz::LetraEstado(q.Texto(2));
                 t.prioridade = numero(q, 3, INT_MIN);
                 u.TipoOcorrencia(q.Inteiro(0), t);
             });
    // Sows with an occurrence of type 2 at any date, with no period limit, matching the O2
    // subselect of PreencheDadosMatrizOcorrencias. A change to one of the two conditions belongs
    // in the other as well.
    leLinhas(c, QStringLiteral("SELECT O.cdMatriz FROM emrOcorrencia AS O WHERE O.") + empresa + QStringLiteral(" AND O.cdTipoOcorrencia = 2"),
             [&](const TLinhaLida& q) {
                 if (!q.Nulo(0)) u.Descarte(q.Inteiro(0));
             });
    // There is an upper bound but no lower one: a sow's state on the eve of the period depends on
    // events that may be years older. The company, animal and type conditions repeat those of the
    // occurrence SQL.
    leLinhas(c,
             QStringLiteral("SELECT O.cdMatriz, O.dtOcorrencia, O.cdOcorrencia, O.cdTipoOcorrencia, O.cdCobertura FROM emrOcorrencia AS O WHERE O.") +
                 empresa + QStringLiteral(" AND O.flAnimal = 'M' AND O.cdTipoOcorrencia NOT IN (5,9) AND O.dtOcorrencia <= ") + ate,
             [&](const TLinhaLida& q) {
                 if (!q.Nulo(0)) u.Ocorrencia(q.Inteiro(0), dia(q, 1), q.Inteiro(2), q.Inteiro(3), codigo(q, 4));
             });
    // Farrowings come without date, company or room condition in the WHERE. One outside the chosen
    // room or after the period can still be the latest of its cycle and so change the priority of
    // another, as PartoRel shows in the SQL version. Company and room come as marks 5 and 6.
    leLinhas(c,
             QStringLiteral("SELECT P.cdMatriz, P.dtInicioParto, P.cdParto, P.Ciclo, P.cdCobertura, IIF(P.") + empresa +
                 QStringLiteral(", 1, 0), ") + marca(comAlias(f.sala, QStringLiteral("P"))) + QStringLiteral(" FROM emrParto AS P"),
             [&](const TLinhaLida& q) {
                 if (!q.Nulo(0))
                     u.Parto(q.Inteiro(0), dia(q, 1), q.Inteiro(2), cicloLido(q, 3), codigo(q, 4), sim(q, 5), sim(q, 6));
             });
    // Anything other than 'N' is read as partial, NULL included, which agrees with the
    // latest-event SQL, where only 'N' passes.
    leLinhas(c,
             QStringLiteral("SELECT D.cdMatriz, D.dtDesmame, D.cdDesmame, D.Ciclo, D.cdCobertura, IIF(D.flDesmameParcial = 'N', 0, 1) "
                            "FROM emrDesmame AS D WHERE D.") +
                 empresa + QStringLiteral(" AND D.dtDesmame <= ") + ate,
             [&](const TLinhaLida& q) {
                 if (!q.Nulo(0))
                     u.Desmame(q.Inteiro(0), dia(q, 1), q.Inteiro(2), cicloLido(q, 3), codigo(q, 4), sim(q, 5));
             });
    // Sales carry no company condition here. The SQL version tests the company on the sow, and
    // that mark was already given to the engine with her row.
    leLinhas(c, QStringLiteral("SELECT V.cdMatriz, V.dtVenda, V.cdVenda FROM emrVenda AS V WHERE V.flAnimal = 'M' AND V.dtVenda <= ") + ate,
             [&](const TLinhaLida& q) {
                 if (!q.Nulo(0)) u.Venda(q.Inteiro(0), dia(q, 1), q.Inteiro(2));
             });
    return u.Situacoes(inicio, fim);
}

namespace {
// The timeline the sow stock last read without filters, with what it was read for.
struct TUltimaLeitura {
    // Held for comparison and not dereferenced here. The connection name is compared as well,
    // since an address can be taken by a new object once the old one is gone.
    const TvdConnection* conexao = nullptr;
    QString nomeConexao, empresas;
    QDate inicio, fim;
    // Shared and constant: a reader that already holds the timeline keeps it alive and unchanged
    // after this entry is cleared or replaced.
    std::shared_ptr<const TSituacoesMatrizes> linha;
};
// One entry per thread, so no lock is needed, and a timeline read on one thread is not found from
// another.
TUltimaLeitura& ultimaLeitura() {
    static thread_local TUltimaLeitura u;
    return u;
}
}  // namespace

// Hands out the stored timeline when the connection, company filter and both dates are the same,
// otherwise null, in which case the caller has to read for itself. The key knows nothing of later
// changes to the events: what is returned is as old as the PreencheEstoqueMatrizDia call that
// stored it.
std::shared_ptr<const TSituacoesMatrizes> SituacoesMatrizesLidas(const TvdConnection& conexao, const QDate& inicio, const QDate& fim) {
    const TUltimaLeitura& u = ultimaLeitura();
    if (u.conexao != &conexao || u.nomeConexao != conexao.Nome() || u.empresas != FiltroEmpresa() || u.inicio != inicio || u.fim != fim)
        return nullptr;
    return u.linha;
}

void TmrCustomSQL::PreencheEstoqueMatrizDia(TvdQuery& query, const QString& ciclo, const QDate& dtInicial, const QDate& dtFinal,
                                            const QString& racas, const QString& entidades, const QString& sala) {
    // Checked before Datas is prepared, so an invalid period leaves that table untouched.
    if (!DataInformada(dtInicial) || !DataInformada(dtFinal))
        throw EvdErro(QStringLiteral("Período inválido para o estoque de matrizes."));
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    PreparaDatas(query, dtInicial, dtFinal);
    // The company is written on the rows now because the daily UPDATE below finds its row by
    // company and date.
    ExecutaTexto(query, {QStringLiteral("UPDATE ") + datas + QStringLiteral(" SET cdEmpresa = ") + empresa + QStringLiteral(", Valor = 0")});

    // The herd of each day is counted, not carried from day to day by rules of its own: each sow
    // holds, from the eve of the period on, the state of her latest event up to the day, read as
    // the herd at a date reads it, so every day's count equals that count and none goes below 0.
    ultimaLeitura() = {};
    // The stored timeline was cleared just before, so if this reading throws,
    // SituacoesMatrizesLidas finds nothing instead of a timeline from an earlier call.
    auto linha = std::make_shared<const TSituacoesMatrizes>(LeSituacoesMatrizes(*this, query, dtInicial, dtFinal, ciclo, racas, entidades, sala));
    // The stored key has no place for filters, so a filtered reading must not be kept: a later
    // caller would take part of the herd for the whole.
    if (ciclo.trimmed().isEmpty() && racas.trimmed().isEmpty() && entidades.trimmed().isEmpty() && sala.trimmed().isEmpty())
        ultimaLeitura() = {query.Connection(), query.Connection()->Nome(), FiltroEmpresa(), dtInicial, dtFinal, linha};
    const TContagemDiaria contagem = linha->ContagemCategorias();
    // The sow count is empty plus pregnant plus lactating. CategoriaMarra stays outside the sum
    // and is written to a column of its own.
    const auto matrizes = [](const std::vector<int>& c) { return c[CategoriaVazia] + c[CategoriaGestante] + c[CategoriaLactante]; };
    // Starts from the balance on the eve of the period, so that the first day's movement is a real
    // difference. With 100 on the eve, then 103 and 101, the movements are 3 and -2.
    int antes = matrizes(contagem.SaldoInicial());
    // one UPDATE prepared once, each day's counts bound: no statement text per day
    std::vector<std::vector<QVariant>> dias;
    const std::vector<std::vector<int>> saldos = contagem.Saldos();
    const QVariant codigoEmpresa = empresa == QLatin1String("NULL") ? QVariant() : QVariant(empresa.toLongLong());
    for (int i = 0; i < contagem.Dias(); ++i) {
        const std::vector<int>& c = saldos[size_t(i)];
        const int n = matrizes(c);
        // The order follows the question marks of the UPDATE: seven values to set, then company
        // and date to find the row. The total appears twice because it fills both Valor and
        // SaldoMatrizes.
        dias.push_back({n, n, c[CategoriaMarra], c[CategoriaVazia], c[CategoriaGestante], c[CategoriaLactante], n - antes, codigoEmpresa,
                        contagem.Dia(i)});
        antes = n;
    }
    query.Close();
    // The 9 is the number of values bound per row and must match both the question marks in the
    // text and the length of each entry in dias.
    ExecutaPorLinha(*query.Connection(),
                    QStringLiteral("UPDATE ") + datas +
                        QStringLiteral(" SET Valor = ?, SaldoMatrizes = ?, SaldoMarras = ?, SaldoVazias = ?, SaldoGestantes = ?, SaldoLactantes = ?, "
                                       "MovDiaMatrizes = ? WHERE cdEmpresa = ? AND Data = ?"),
                    9, dias, QStringLiteral("PreencheEstoqueMatrizDia"));
}

// Lists lots with their phase history. The left joins keep a lot that has no history yet, with
// NULL phase columns, but a phase filter removes it because NULL is in no list. The 1 = 1 lets
// either optional condition begin with "and".
void TmrCustomSQL::RetornaHistoricoLotes(TvdQuery& query, const QString& lotes, const QString& fases) {
    QStringList l{QStringLiteral("select L.cdLote, L.cdEmpresa, L.nmLote, L.flSituacao, HL.cdHistoricoLote, HL.cdFase, HL.dtEntrada, "
                                 "HL.dtSaida, F.nmFase"),
                  QStringLiteral("from ((emrLote L"), QStringLiteral("  left join emrHistoricoLote HL on HL.cdLote = L.cdLote)"),
                  QStringLiteral("  left join emrFase F on F.cdFase = HL.cdFase)"), QStringLiteral("where 1 = 1")};
    if (!lotes.trimmed().isEmpty()) l << QStringLiteral("  and L.cdLote in (") + ListaCodigosSQL(lotes) + QLatin1Char(')');
    if (!fases.trimmed().isEmpty()) l << QStringLiteral("  and HL.cdFase in (") + ListaCodigosSQL(fases) + QLatin1Char(')');
    l << QStringLiteral("order by L.cdLote");
    AbreTexto(query, l);
}

// Lists the maternity stock adjustments, telling direction by the sign of qtAnimais: -5 is shown
// as a quantity of 5 and labelled as an exit. A quantity of 0 is labelled an exit too, but is left
// out once either direction is chosen. The fixed lower date drops movements with no date or dated
// up to 1 January 1900.
void TmrCustomSQL::RetornaAjustesEstoqueMaternidade(TvdQuery& query, const QString& direcao, const QDate& de, const QDate& ate,
                                                    int ordem) {
    QStringList l{QStringLiteral("SELECT MV.*,"), QStringLiteral("ABS(MV.qtAnimais) AS QuantAnimais,"),
                  QStringLiteral("IIF(MV.qtAnimais>0, ") + ComoTexto(TextoTraduzido(QStringLiteral("Entrada"))) + QLatin1Char(',') +
                      ComoTexto(TextoTraduzido(QStringLiteral("Saída"))) + QStringLiteral(") AS tipoAcerto"),
                  QStringLiteral("FROM emrMovAnimais AS MV "), QStringLiteral("WHERE MV.") + FiltroEmpresa(),
                  QStringLiteral("AND MV.flTipo = 'X' "), QStringLiteral("AND MV.cdFase =2"),
                  QStringLiteral("AND MV.dtMovimentacao >") + getFormatedDate(QDate(1900, 1, 1))};
    // Case and surrounding spaces do not matter. Any text other than E or S, blank included, lists
    // both directions.
    const QString d = direcao.trimmed().toUpper();
    if (d == QLatin1String("E"))
        l << QStringLiteral("AND MV.qtAnimais > 0 ");
    else if (d == QLatin1String("S"))
        l << QStringLiteral("AND MV.qtAnimais < 0 ");
    if (DataInformada(de)) l << QStringLiteral("AND MV.dtMovimentacao >=") + getFormatedDate(de);
    if (DataInformada(ate)) l << QStringLiteral("AND MV.dtMovimentacao <=") + getFormatedDate(ate);
    // 1 puts the newest first and 2 the oldest first; with any other value no ORDER BY is written,
    // so the row order is up to the database.
    if (ordem == 1)
        l << QStringLiteral("ORDER BY MV.dtMovimentacao DESC");
    else if (ordem == 2)
        l << QStringLiteral("ORDER BY MV.dtMovimentacao");
    AbreTexto(query, l);
}

// Returns the date of the earliest maternity adjustment on or after the given date, leaving out
// the movement named by cdMovAnimais so that a record does not find itself. Another adjustment on
// the same day does count. With no date given, the earliest of all is returned.
QDate TmrCustomSQL::RetornaAjusteEstoquePosterior(TvdQuery& query, const QString& cdMovAnimais, const QDate& data) {
    QStringList l{QStringLiteral("SELECT MV.dtMovimentacao"), QStringLiteral("FROM emrMovAnimais AS MV "),
                  QStringLiteral("WHERE MV.") + FiltroEmpresa(), QStringLiteral("AND MV.flTipo = 'X' "),
                  QStringLiteral("AND MV.cdFase =2")};
    if (DataInformada(data)) l << QStringLiteral("AND MV.dtMovimentacao >=") + getFormatedDate(data);
    if (!cdMovAnimais.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdMovAnimais <>") + CodigoSQL(cdMovAnimais);
    l << QStringLiteral("ORDER BY MV.dtMovimentacao");
    AbreTexto(query, l);
    // With no later adjustment the result is an empty QDate, which callers must test for.
    // Otherwise the ascending order makes the first row the nearest one, and the rest are not
    // read.
    if (query.IsEmpty()) return {};
    return query.Fields(0).AsDate();
}
