/*
 * Counts sows with a single SQL query: active ones with at least one cycle, joined to their
 * last-operation row and to the farrowing that row points to. The arguments are checked or
 * normalised first, then each one that is not empty adds its own AND line, so an empty argument
 * restricts nothing. The state argument also decides what the two bounds measure.
 */
#include "data/reports/mrSQLAnaliseProdutividade.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

int TmrSQLAnaliseProdutividade::RetornaAnaliseProdutividade(TvdQuery& query, const QString& estado, const QString& racas,
                                                            const QString& salas, const QString& de, const QString& ate, bool tresPartos) {
    TmrCustomSQL& s = mrSQLFirebird;
    const QString e = estado.trimmed().toUpper();
    // The check runs before any SQL is built and on the trimmed, upper-cased text, so " g " passes
    // as G.
    if (!e.isEmpty() && e != QLatin1String("G") && e != QLatin1String("L") && e != QLatin1String("V"))
        throw EvdErro(QStringLiteral("Estado reprodutivo inválido: \"%1\".").arg(estado.trimmed()));
    const QString r = ConvencoesSQL::FiltroCodigos(racas), sa = ConvencoesSQL::FiltroCodigos(salas);
    const QString d = ConvencoesSQL::FiltroCodigos(de), a = ConvencoesSQL::FiltroCodigos(ate);
    // The key of the last farrowing has another column name on Access; the inner join below needs
    // the right one and drops a sow without a farrowing.
    const QString ultimoParto = s.TipoBanco() == TvdDBType::vddbtypeMSAccess ? QStringLiteral("U.UltimoParto") : QStringLiteral("U.cdUltimoParto");
    QStringList l{QStringLiteral("SELECT COUNT(M.cdMatriz) AS Matrizes"), QStringLiteral("FROM (emrMatriz AS M "),
                  QStringLiteral("INNER JOIN ") + s.RetornaTabelaUltimaOperacao() + QStringLiteral(" AS U ON M.cdMatriz = U.cdMatriz)"),
                  QStringLiteral("INNER JOIN emrParto AS P ON P.cdParto = ") + ultimoParto, QStringLiteral("WHERE M.") + FiltroEmpresa(),
                  QStringLiteral("AND M.nuCiclos > 0 AND M.flSituacao = 'A'")};
    if (!e.isEmpty()) l << QStringLiteral("AND M.flEstadoReprodutivo = ") + TextoSQL(e);
    if (!r.isEmpty()) l << QStringLiteral("AND M.cdRaca IN (") + r + QLatin1Char(')');
    if (!sa.isEmpty()) l << QStringLiteral("AND M.cdSala IN (") + sa + QLatin1Char(')');
    if (tresPartos) l << QStringLiteral("AND P.Ciclo >= 3");
    // with a state the bounds are days since the last operation, without one they are cycles
    const QString medida = e.isEmpty() ? QStringLiteral("M.nuCiclos") : QStringLiteral("(") + s.GetSQLDiasAteHoje(QStringLiteral("U.DataUltimaOperacao")) + QLatin1Char(')');
    // Each bound can stand alone and both are inclusive: state G with 30 and 40 keeps sows 30 to
    // 40 days past their last operation.
    if (!d.isEmpty()) l << QStringLiteral("AND ") + medida + QStringLiteral(" >= ") + d;
    if (!a.isEmpty()) l << QStringLiteral("AND ") + medida + QStringLiteral(" <= ") + a;
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
    const TvdField f = query.FieldByName(QStringLiteral("Matrizes"));
    // A null or blank count is returned as 0 without being read as a number.
    return f.IsNull() || f.AsString().trimmed().isEmpty() ? 0 : static_cast<int>(f.AsInteger());
}
