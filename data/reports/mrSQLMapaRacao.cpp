/*
 * Projects the feed each lot will need by crossing the farm's ration schedule with the lots that
 * still hold animals. The schedule counts in days of age, so a lot's mean birth date turns each
 * line into a calendar date, and its balance turns the quantity per animal into a lot total. The
 * result goes through the MapaRacao temporary table, which is then joined to itself to put the
 * following ration beside each row. A second method only builds the text of the plain schedule
 * listing, sharing the same joins.
 */
#include "data/reports/mrSQLMapaRacao.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// The lots with animals outside the finished, hospital and closed situations, with their balance
// and the birth date of their entries weighted by the animals of each entry.
QString lotesComSaldo() {
    // Only positive movements weigh in the mean birth date, while the balance sums them all, so
    // removals lower the balance without shifting the date.
    const QString entrados = QStringLiteral("SUM(IIF(M.qtAnimais > 0, M.qtAnimais, 0))");
    const QString dias = QStringLiteral("SUM(IIF(M.qtAnimais > 0, ") + s().GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true) +
                         QStringLiteral(" * M.qtAnimais, 0))");
    // With 100 animals born on day 10 and 300 on day 14, the mean is (1000 + 4200) / 400 = day 13.
    // The divisor falls back to 1 so that it is never zero.
    return QStringLiteral("(SELECT M.cdEmpresa, M.cdLote, L.nmLote, ") +
           s().GetSQLIntToDate(dias + QStringLiteral(" / IIF(") + entrados + QStringLiteral(" > 0, ") + entrados + QStringLiteral(", 1)")) +
           QStringLiteral(" AS DataNasc, SUM(M.qtAnimais) AS Saldo\n"
                          " FROM emrMovAnimais M INNER JOIN emrLote L ON L.cdLote = M.cdLote\n"
                          " WHERE L.flSituacao NOT IN ('A','H','F') AND M.cdFase > 2\n"
                          " GROUP BY M.cdEmpresa, M.cdLote, L.nmLote\n"
                          " HAVING SUM(M.qtAnimais) > 0) FL");
}

// The schedule lines with their task and ration (the ration's phases are the farm's, in efabTipoRacao).
QString planilhaRacoes() {
    return QStringLiteral("FROM emrPlanilhaTrabalho P\n"
                          "INNER JOIN emrTarefaPlanilhaTrabalho T ON T.cdTarefaPlanilhaTrabalho = P.cdTarefaPlanilhaTrabalho\n"
                          "INNER JOIN efabRacao R ON R.cdRacao = P.cdRacao\n");
}

}  // namespace

void TmrSQLMapaRacao::GeraMapaRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim, int ordem) {
    const QString racao = ConvencoesSQL::FiltroCodigos(cdRacao);
    // Rows left from an earlier run would mix with the new ones in the self-join below.
    s().LimpaTabelaTemp(QStringLiteral("MapaRacao"));
    const QString tabela = RetornaTabelaTemp(QStringLiteral("MapaRacao"));
    // The ORDER BY matters: the next query takes cdAuto + 1 as the lot's following ration, so rows
    // must go in by lot and then by starting age. A line of 2.5 per animal for a lot of 40 gives
    // 100.
    ConvencoesSQL::Executa(
        query, QStringLiteral("INSERT INTO ") + tabela +
                   QStringLiteral(" (cdLote, nmLote, DataNasc, Saldo, DataInicio, Inicio, cdRacao, nmRacao, Quantidade, Obs)\n"
                                  "SELECT FL.cdLote, FL.nmLote, FL.DataNasc, FL.Saldo, (P.Inicio + FL.DataNasc) AS DataInicio, P.Inicio,"
                                  " R.cdRacao, R.nmRacao, P.Quantidade * FL.Saldo AS Quantidade, P.Obs\n") +
                   planilhaRacoes() +
                   QStringLiteral("INNER JOIN efabTipoRacao TR ON P.cdRacao = TR.cdRacao AND P.cdEmpresa = TR.cdEmpresa\n"
                                  "INNER JOIN ") +
                   lotesComSaldo() + QStringLiteral(" ON FL.cdEmpresa = P.cdEmpresa\nWHERE P.") + FiltroEmpresa() +
                   QStringLiteral(" AND (TR.flPreCreche = 'S' OR TR.flCreche = 'S' OR TR.flRecria = 'S' OR TR.flTerminacao = 'S'"
                                  " OR TR.flMaternidadeTipoRacao = 'L')\n"
                                  "ORDER BY FL.cdLote, P.Inicio"));
    // The ration and date filters act on A alone, so the next ration still shows when it falls
    // outside them. The LEFT JOIN keeps a lot's last ration, with null next columns.
    QString sql = QStringLiteral("SELECT A.*, B.DataInicio AS DataProx, B.nmRacao AS RacaoProx, B.Quantidade AS QtdeProx\nFROM ") + tabela +
                  QStringLiteral(" A\nLEFT JOIN ") + tabela +
                  QStringLiteral(" B ON A.cdLote = B.cdLote AND A.cdAuto = B.cdAuto - 1\nWHERE A.DataInicio >= ") + s().GetSQLDataCorrente();
    // A start before the current date changes nothing, as the condition above already cuts there.
    if (TmrCustomSQL::DataInformada(inicio)) sql += QStringLiteral(" AND A.DataInicio >= ") + s().getFormatedDate(inicio);
    if (TmrCustomSQL::DataInformada(fim)) sql += QStringLiteral(" AND A.DataInicio <= ") + s().getFormatedDate(fim);
    if (!racao.isEmpty()) sql += QStringLiteral(" AND A.cdRacao IN (") + racao + QLatin1Char(')');
    switch (ordem) {
    case 1: sql += QStringLiteral("\nORDER BY A.Inicio, A.nmRacao, A.DataInicio, A.nmLote"); break;
    case 2: sql += QStringLiteral("\nORDER BY A.DataNasc DESC, A.cdLote, A.nmLote, A.DataInicio"); break;
    default: sql += QStringLiteral("\nORDER BY A.DataInicio, A.DataNasc DESC, A.nmLote"); break;
    }
    ConvencoesSQL::Abre(query, sql);
}

void TmrSQLMapaRacao::RetornaRacoesPlanilhaTrabalho(QStringList& sql) {
    // Replaces whatever the caller's list held.
    sql = QStringList{QStringLiteral("SELECT R.cdRacao, R.nmRacao, P.Inicio, P.Fim, P.Quantidade, P.Obs"), planilhaRacoes().trimmed(),
                      QStringLiteral("WHERE P.") + FiltroEmpresa(), QStringLiteral("ORDER BY P.Inicio, R.nmRacao")};
}
