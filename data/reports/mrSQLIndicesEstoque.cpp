// The blocks of the performance indices that measure the herd's size and outputs: average
// stock, piglet deaths in maternity, piglets sold, the segregated-weaning unit's production,
// sales and replacement; and the figures derived from the event blocks.
#include "data/reports/mrSQLIndicesDesempenho.h"

#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

using namespace ConvencoesSQL;

namespace {

// All SQL text here is formatted through the one global Firebird object, so date and number
// literals keep a single dialect.
TmrCustomSQL& s() { return mrSQLFirebird; }
// every statement here is bounded by its period
QString farm(const QString& alias) { return FiltroEmpresaSemIndice(alias); }
QString data(const QDate& d) { return s().getFormatedDate(d); }
// Both ends are included. The text starts with AND, so it has to follow a condition that is
// already in the WHERE.
QString periodo(const QString& coluna, const QString& inicio, const QString& fim) {
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + inicio + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + fim;
}
QString chave(const QString& expressao, const QString& alias) { return SubstituiMarcadorChave(expressao, alias); }
// Sums one daily balance over a date window, with days outside it adding 0, so a single read of
// EstM can serve the year and the period side by side. Firebird truncates when it divides two
// integers, and this sum is later divided by a day count, hence the pass through GetSQLFloat.
QString somaEntre(const QString& coluna, const QString& inicio, const QString& fim) {
    return QStringLiteral("SUM(IIF(EstM.Data >= ") + inicio + QStringLiteral(" AND EstM.Data <= ") + fim + QStringLiteral(", ") +
           s().GetSQLFloat(QStringLiteral("EstM.") + coluna) + QStringLiteral(", 0))");
}
// The final parenthesis closes one that the caller opened after FROM, so each use needs its own
// opening there. The LEFT JOIN keeps a farm that has no rows in the block, and its figures then
// read NULL, which the expressions using them have to handle.
QString juncaoFazenda(const QString& subconsulta, const QString& alias) {
    return QStringLiteral(" LEFT JOIN (") + subconsulta + QStringLiteral(") AS ") + alias + QStringLiteral(" ON emp.cdEmpresa = ") + alias +
           QStringLiteral(".cdEmpresa)");
}

}  // namespace

void TmrSQLIndicesDesempenho::RetornaIndicesEstoqueMedio(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial,
                                                         const QDate& DataFinal, const QString& DataFinalSQL, const QString& CampoEmpresa,
                                                         const QString& ChaveEmpresa, const QString& SelectGrupo,
                                                         const QString& GroupByGrupo, const QString& JoinExtra,
                                                         const QString& CondicaoExtra) {
    estoqueMedio(Linhas, DataInicialSQL, DataInicial, DataFinal, DataFinalSQL, CampoEmpresa, ChaveEmpresa, SelectGrupo, GroupByGrupo, JoinExtra,
                 CondicaoExtra, false);
}

// Uses the farm itself as the group: the SELECT piece ends with a comma and the GROUP BY piece
// starts with one, because both are pasted between other columns. The true flag also switches the
// source table and keeps the requested period as the span of every farm.
void TmrSQLIndicesDesempenho::RetornaIndicesEstoqueMedioPorGranja(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial,
                                                                  const QDate& DataFinal, const QString& DataFinalSQL) {
    estoqueMedio(Linhas, DataInicialSQL, DataInicial, DataFinal, DataFinalSQL, CampoEmpresa(), ChaveEmpresa(s()),
                 QStringLiteral("C.cdGrupo AS cdGrupo,"), QStringLiteral(", C.cdGrupo"), {}, {}, true);
}

// Averages a daily balance as the sum of its days divided by the number of days in the window: 100
// sows on each of 10 days give 1000 / 10 = 100. A day missing from the temporary table adds
// nothing to the sum but still counts in the divisor, so the table has to hold every day from B to
// E when the statement runs.
void TmrSQLIndicesDesempenho::estoqueMedio(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial,
                                           const QDate& DataFinal, const QString& DataFinalSQL, const QString& CampoEmpresa,
                                           const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                           const QString& JoinExtra, const QString& CondicaoExtra, bool porGranja) {
    // Going back 364 days gives a window of 365 days, because the final day counts as well.
    const QDate inicioAno = DataFinal.addDays(-364);
    const QString E = DataFinalSQL, A = data(inicioAno), I = DataInicialSQL;
    // The earlier of the two starts, so one read covers both windows. A 30-day period reads from
    // the start of the year window, while a two-year period reads from its own first day.
    const QString B = data(qMin(DataInicial, inicioAno));
    // The by-farm call also passes a group column, but is excluded here so that its farms keep the
    // requested dates instead of taking them from their stock rows.
    const bool agrupado = !porGranja && !SelectGrupo.trimmed().isEmpty();
    const QString DI = agrupado ? QStringLiteral("MIN(EstM.Data)") : I;
    const QString DF = agrupado ? QStringLiteral("MAX(EstM.Data)") : E;
    // C holds one row per farm, or a single row when farms are not separated, so MIN does not
    // change the value. It is needed because the date is not in the GROUP BY.
    const QString F = s().GetSQLDateTimeToDate(QStringLiteral("MIN(C.dtMatrizIaux)"));
    // The later of the first covering and the start of the year. A farm that began covering 100
    // days into the window is divided by 265 days and not 365, so the time before it had a herd
    // does not pull its average down.
    const QString inicioMatrizes = QStringLiteral("IIF(") + F + QStringLiteral(" > ") + A + QStringLiteral(", ") + F + QStringLiteral(", ") + A +
                                   QLatin1Char(')');
    const QString inicioPeriodo = QStringLiteral("IIF(") + F + QStringLiteral(" > ") + DI + QStringLiteral(", ") + F + QStringLiteral(", ") +
                                  DI + QLatin1Char(')');
    // The + 1 counts both end days. Rows dated before the first covering are dropped and none is
    // read after E, so wherever a row survives this divisor is at least 1.
    const QString diasAno = QLatin1Char('(') + E + QStringLiteral(" - ") + inicioMatrizes + QStringLiteral(" + 1)");
    const QString diasPeriodo = QLatin1Char('(') + DF + QStringLiteral(" - ") + inicioPeriodo + QStringLiteral(" + 1)");
    const bool consolidado = ContextoGranja.Consolidado();
    // Firebird names have at most 31 characters: the two stock intervals of the sows are shortened

    Linhas << QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("C")) + QStringLiteral(", ") +
                  SubstituiMarcadores(SelectGrupo, QStringLiteral("EstM"), QStringLiteral("Data"));
    // These columns follow SelectGrupo directly, so a group piece that is not empty has to bring
    // its own trailing comma.
    Linhas << DI + QStringLiteral(" AS DataInicialAux, ") + DF + QStringLiteral(" AS DataFinalAux, ") + inicioMatrizes +
                  QStringLiteral(" AS dtMatrizI, ") + inicioPeriodo + QStringLiteral(" AS dtMatrizIPeriodo,");
    Linhas << RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoMatrizes"), A, E), diasAno) + QStringLiteral(" AS EstoqueMedioMatrizesAno, ") +
                  diasAno + QStringLiteral(" AS IntervaloEstMedMatrizesAno,");
    // RetornaIndicesDerivados reads this average and its interval by name under the alias EstM, so
    // renaming either column breaks the figures per sow based on stock.
    Linhas << RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoMatrizes"), I, E), diasPeriodo) +
                  QStringLiteral(" AS EstoqueMedioMatrizesPeriodo, ") + diasPeriodo + QStringLiteral(" AS IntervaloEstMedMatrizesPeriodo,");
    // Divided by the same day counts as the sows, so the SaldoMarras and SaldoMatrizes averages of
    // one window can be compared or added.
    Linhas << RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoMarras"), A, E), diasAno) + QStringLiteral(" AS EstoqueMedioLeitoasAno, ") +
                  RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoMarras"), I, E), diasPeriodo) + QStringLiteral(" AS EstoqueMedioLeitoas,");
    // These balances are averaged over the period only. Both interval columns repeat the day count
    // already given for the sows, so each average travels with its own divisor.
    Linhas << RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoGestantes"), I, E), diasPeriodo) +
                  QStringLiteral(" AS EstoqueMedioGestantes, ") + diasPeriodo + QStringLiteral(" AS IntervaloEstoqueMedioGestantes, ") +
                  RazaoProtegida(s(), somaEntre(QStringLiteral("SaldoLactantes"), I, E), diasPeriodo) +
                  QStringLiteral(" AS EstoqueMedioLactantes, ") + diasPeriodo + QStringLiteral(" AS IntervaloEstoqueMedioLactantes");
    // all farms as the one key 100: every farm's days join it, whatever its code. The first
    // covering is the first entry of the date index, farm by farm for each farm apart (a farm
    // without coverings gives a NULL date, which no day passes, as no row did).
    // By farm, each farm apart (never the model farm 0) and its own days (EstoqueMatrizGranjas.h).
    if (porGranja)
        Linhas << QStringLiteral("FROM (SELECT ") + chave(CampoEmpresa, QStringLiteral("G")) +
                      QStringLiteral(", G.cdEmpresa AS cdGrupo, (SELECT MIN(C.dtCobertura) FROM emrCobertura C WHERE C.cdEmpresa + 0 = "
                                     "G.cdEmpresa AND C.flMaeDeLeite = 'N') AS dtMatrizIaux FROM emrEmpresa G WHERE ") +
                      farm(QStringLiteral("G")) + QStringLiteral(" AND G.cdEmpresa > 0) AS C");
    else
        Linhas << QStringLiteral("FROM (SELECT ") + CampoEmpresaConstante() + QStringLiteral(", MIN(C.dtCobertura) AS dtMatrizIaux FROM emrCobertura C WHERE ") +
                      farm(QStringLiteral("C")) +
                      QStringLiteral(" AND C.flMaeDeLeite = 'N') AS C");
    // The farm and date limits sit inside the subquery, so only the days needed reach the join.
    // Although this is a LEFT JOIN, the later test on EstM.Data fails for NULL, so a farm with no
    // stock days gives no row at all rather than a row of zeros.
    Linhas << QStringLiteral("LEFT JOIN (SELECT X.cdEmpresa, X.Data, X.SaldoMarras, X.SaldoMatrizes, X.SaldoGestantes, X.SaldoLactantes, "
                             "X.SaldoVazias FROM ") +
                  RetornaTabelaTemp(porGranja ? QStringLiteral("EstoqueMatrizGranja") : QStringLiteral("Datas")) + QStringLiteral(" AS X WHERE ") +
                  farm(QStringLiteral("X")) + periodo(QStringLiteral("X.Data"), B, E) + QStringLiteral(") AS EstM ON ") +
                  (porGranja ? QStringLiteral("C.cdGrupo = EstM.cdEmpresa")
                             : consolidado ? QStringLiteral("1 = 1") : QStringLiteral("C.cdEmpresa = EstM.cdEmpresa"));
    // The caller's join comes after EstM and may therefore refer to it. The caller's extra
    // condition is added behind an existing one and has to begin with AND.
    Linhas << SubstituiMarcadores(JoinExtra, QStringLiteral("EstM"), QStringLiteral("Data"));
    // days before the farm's first covering do not count
    Linhas << QStringLiteral("WHERE C.dtMatrizIaux <= EstM.Data ") + SubstituiMarcadores(CondicaoExtra, QStringLiteral("EstM"), QStringLiteral("Data"));
    Linhas << QStringLiteral("GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("C")) +
                  SubstituiMarcadores(GroupByGrupo, QStringLiteral("EstM"), QStringLiteral("Data"));
}

// Adds up the animals in movements of type O and phase 2, tied to their farrowing through
// cdRelacionado. The inner joins leave out a movement whose farrowing, sow or covering is not
// found. ABS is taken on each movement, so quantities of -3 and 2 count as 5 and do not cancel
// out.
void TmrSQLIndicesDesempenho::RetornaIndicesMortesMaternidade(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                                              const QString& ChaveEmpresa, const QString& SelectGrupo,
                                                              const QString& GroupByGrupo, const QString& FiltroEvento,
                                                              const QString& FiltroCruzamento, const QString& FiltroSala,
                                                              const QString& JoinExtra, const QString& CondicaoExtra,
                                                              const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado,
                                                              QString* Select) {
    const QString mv = QStringLiteral("MV"), dataMov = QStringLiteral("dtMovimentacao");
    // Group and extra pieces are bound to the movement, while the event and crossing filters are
    // bound to the covering C and the room filter to the farrowing P. Binding a filter to the
    // wrong alias would test another table's columns.
    auto peca = [&](const QString& t) { return SubstituiMarcadores(t, mv, dataMov); };
    QString sub = QStringLiteral("SELECT ") + chave(CampoEmpresa, mv) + QStringLiteral(", ") + peca(SelectGrupo) +
                QStringLiteral(" SUM(ABS(MV.qtAnimais)) AS nuMortesMaternidade FROM emrMovAnimais MV INNER JOIN emrParto P ON P.cdParto = "
                               "MV.cdRelacionado INNER JOIN emrMatriz M ON M.cdMatriz = P.cdMatriz INNER JOIN emrCobertura C ON "
                               "C.cdCobertura = P.cdCobertura") +
                JuncaoCioMarra(QStringLiteral("P.cdMatriz"), {FiltroEvento, FiltroCruzamento, FiltroSala, JoinExtra, CondicaoExtra, SelectGrupo, GroupByGrupo}) +
                peca(JoinExtra) +
                QStringLiteral(" WHERE ") + farm(mv) + QStringLiteral(" AND MV.flTipo = 'O' AND MV.cdFase = 2") +
                periodo(QStringLiteral("MV.dtMovimentacao"), DataInicialSQL, DataFinalSQL) +
                SubstituiMarcadores(FiltroCruzamento, QStringLiteral("C"), dataMov) + SubstituiMarcadores(FiltroEvento, QStringLiteral("C"), dataMov) +
                SubstituiMarcadores(FiltroSala, QStringLiteral("P"), dataMov) + peca(CondicaoExtra) + QStringLiteral(" GROUP BY ") +
                chave(ChaveEmpresa, mv) + peca(GroupByGrupo);
    // Works on the whole statement, so it has to come after the last piece is added and before the
    // text is handed out, or Select and Resultado would differ.
    sub = SemMatrizNaoLida(sub);
    // The optional output receives the bare SELECT, without the join around it, for a caller that
    // wants to run or embed it alone.
    if (Select) *Select = sub;
    // Written out instead of using juncaoFazenda because JoinGrupo has to extend the ON condition
    // before the closing parenthesis.
    Resultado = QStringLiteral(" LEFT JOIN (") + sub + QStringLiteral(") AS ") + Alias + QStringLiteral(" ON emp.cdEmpresa = ") + Alias +
                QStringLiteral(".cdEmpresa") + SubstituiMarcadores(JoinGrupo, Alias) + QLatin1Char(')');
}

// The unnamed parameters are ignored: group pieces, filters and extra joins have no effect, and
// the result is one weight per farm key for the period. A farm without sales has no row here and
// reads NULL after the join.
void TmrSQLIndicesDesempenho::RetornaIndicesVendaLeitoes(const QString& Alias, const QString&, const QString& CampoEmpresa,
                                                         const QString& ChaveEmpresa, const QString&, const QString&, const QString&,
                                                         const QString&, const QString&, const QString&, const QString& DataInicialSQL,
                                                         const QString& DataFinalSQL, QString& Resultado, QString* Select) {
    const QString sub = QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("MV")) +
                        QStringLiteral(", SUM(MV.Peso) AS PesoVendasLeitoes FROM emrMovAnimais AS MV WHERE ") + farm(QStringLiteral("MV")) +
                        QStringLiteral(" AND MV.flTipo = 'V'") + periodo(QStringLiteral("MV.dtMovimentacao"), DataInicialSQL, DataFinalSQL) +
                        QStringLiteral(" GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("MV"));
    if (Select) *Select = sub;
    Resultado = juncaoFazenda(sub, Alias);
}

void TmrSQLIndicesDesempenho::RetornaIndicesLeitoesProduzidos(const QString& Alias, const QString&, const QString& CampoEmpresa,
                                                              const QString& ChaveEmpresa, const QString&, const QString&, const QString&,
                                                              const QString&, const QString&, const QString&,
                                                              const QString& DataInicialSQL, const QString& DataFinalSQL,
                                                              QString& Resultado) {
    // the day the farms' way of recording a segregated weaning changed
    const QString dia = s().getFormatedDateStr(QStringLiteral("06/01/2006"));
    // The tests before and from the changeover day exclude each other, so no movement is counted
    // under both ways of recording, even when the period spans that day. ABS is taken on the total
    // here, so entries of opposite sign offset each other before the sign is dropped.
    const QString sub = QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("MV")) +
                        QStringLiteral(", ABS(SUM(IIF(MV.flTipo = 'D' AND MV.cdFase = 0 AND MV.dtMovimentacao < ") + dia +
                        QStringLiteral(", MV.qtAnimais, 0))) AS Desmamados, ABS(SUM(IIF(MV.flTipo = 'V' AND MV.flTipoVenda = 'N' AND "
                                       "MV.dtMovimentacao >= ") +
                        dia + QStringLiteral(", MV.qtAnimais, 0))) AS VendidosEntregues, ABS(SUM(IIF(MV.flTipo = 'V' AND MV.dtMovimentacao >= ") +
                        dia + QStringLiteral(", MV.qtAnimais, 0))) AS VendidosProduzidos FROM emrMovAnimais MV WHERE ") +
                        farm(QStringLiteral("MV")) + periodo(QStringLiteral("MV.dtMovimentacao"), DataInicialSQL, DataFinalSQL) +
                        QStringLiteral(" GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("MV"));
    // The outer SELECT is needed because a column cannot use the alias of another in the same
    // list. With 40 animals in Desmamados, 25 in VendidosEntregues and 35 in VendidosProduzidos,
    // nuEntregues is 65 and nuProduzidos is 75. The tests against 0 also turn NULL into 0, so one
    // missing part does not blank the sum.
    Resultado = juncaoFazenda(QStringLiteral("SELECT Sub.*, IIF(Sub.Desmamados > 0, Sub.Desmamados, 0) + IIF(Sub.VendidosEntregues > 0, "
                                             "Sub.VendidosEntregues, 0) AS nuEntregues, IIF(Sub.Desmamados > 0, Sub.Desmamados, 0) + "
                                             "IIF(Sub.VendidosProduzidos > 0, Sub.VendidosProduzidos, 0) AS nuProduzidos FROM (") +
                                  sub + QStringLiteral(") Sub"),
                              Alias);
}

// Appends three joins under the fixed aliases V, RepAno and OcoAno, each closing one parenthesis,
// so the caller's FROM has to open three for them. The unnamed group and extra pieces are ignored,
// and the results are totals per farm key.
void TmrSQLIndicesDesempenho::RetornaIndicesVendaReposicao(QStringList& Linhas, const QString& CampoEmpresa, const QDate& DataInicial,
                                                           const QDate& DataFinal, const QString& ChaveEmpresa, const QString&,
                                                           const QString&, const QString&, const QString&) {
    // The same 365-day window as in estoqueMedio, so a yearly count from here and the yearly
    // average stock refer to the same year.
    const QDate inicioAno = DataFinal.addDays(-364);
    const QString S = data(DataInicial), E = data(DataFinal), A = data(inicioAno), B = data(qMin(DataInicial, inicioAno));
    // Uses one condition for both the count and the weight, so the two always describe the same
    // sales. The name becomes the ending of both columns: Marras gives nuVendasMarras and
    // PesoVendasMarras.
    auto venda = [](const QString& condicao, const QString& nome) {
        return QStringLiteral("SUM(IIF(") + condicao + QStringLiteral(", 1, 0)) AS nuVendas") + nome + QStringLiteral(", SUM(IIF(") + condicao +
               QStringLiteral(", V.PesoSaida, 0)) AS PesoVendas") + nome;
    };
    // Sales are counted for the period only, with no yearly column. The LEFT JOIN keeps boar
    // sales, which need no sow row. A sow sale falls under Marras at cycle 0 and under Matrizes
    // above it; if its sow is not found, nuCiclos is NULL and it enters neither.
    Linhas << juncaoFazenda(QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("V")) + QStringLiteral(", ") +
                                venda(QStringLiteral("V.flAnimal = 'M' AND M.nuCiclos = 0"), QStringLiteral("Marras")) + QStringLiteral(", ") +
                                venda(QStringLiteral("V.flAnimal = 'M' AND M.nuCiclos > 0"), QStringLiteral("Matrizes")) + QStringLiteral(", ") +
                                venda(QStringLiteral("V.flAnimal = 'R'"), QStringLiteral("Reprodutores")) +
                                QStringLiteral(" FROM emrVenda V LEFT JOIN emrMatriz M ON M.cdMatriz = V.cdMatriz WHERE ") + farm(QStringLiteral("V")) +
                                periodo(QStringLiteral("V.dtVenda"), S, E) + QStringLiteral(" GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("V")),
                            QStringLiteral("V"));
    // a replacement entered empty (entry cycle 0), or pregnant when bought so (entry cycle 1)
    Linhas << juncaoFazenda(QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("M")) + QStringLiteral(", SUM(IIF(M.dtEntrada >= ") + S +
                                QStringLiteral(", 1, 0)) AS nuReposicoesPeriodo, SUM(IIF(M.dtEntrada >= ") + A +
                                QStringLiteral(", 1, 0)) AS nuReposicoesAno FROM emrMatriz M WHERE ") + farm(QStringLiteral("M")) +
                                QStringLiteral(" AND M.CicloEntrada = IIF(M.flCompraGestante = 'S', 1, 0)") + periodo(QStringLiteral("M.dtEntrada"), B, E) +
                                QStringLiteral(" GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("M")),
                            QStringLiteral("RepAno"));
    // The WHERE sets the common end and the earlier start, and each column adds its own start.
    // With a 30-day period, a death 10 days before the end counts in both death columns and one
    // 200 days before it only in the year's. With a period longer than a year, the oldest deaths
    // count only in the period's.
    Linhas << juncaoFazenda(QStringLiteral("SELECT ") + chave(CampoEmpresa, QStringLiteral("O")) +
                                QStringLiteral(", SUM(IIF(O.cdTipoOcorrencia = 1 AND O.dtOcorrencia >= ") + S +
                                QStringLiteral(", 1, 0)) AS nuMortesMatrizesPeriodo, SUM(IIF(O.cdTipoOcorrencia = 1 AND O.dtOcorrencia >= ") + A +
                                QStringLiteral(", 1, 0)) AS nuMortesMatrizesAno, SUM(IIF(O.cdTipoOcorrencia = 2 AND O.dtOcorrencia >= ") + A +
                                QStringLiteral(", 1, 0)) AS nuDescartesMatrizesAno FROM emrOcorrencia O INNER JOIN emrMatriz M ON M.cdMatriz = "
                                               "O.cdMatriz WHERE ") +
                                farm(QStringLiteral("O")) + QStringLiteral(" AND O.flAnimal = 'M' AND O.cdTipoOcorrencia IN (1, 2)") +
                                periodo(QStringLiteral("O.dtOcorrencia"), B, E) + QStringLiteral(" GROUP BY ") + chave(ChaveEmpresa, QStringLiteral("O")),
                            QStringLiteral("OcoAno"));
}

// Writes only column text, so the aliases it names have to exist in the caller's FROM: C, O, O1, P
// and D in both modes, and EstM as well when PorEstoque is true. Both modes give the yearly
// figures per sow under the same names, one from the length of the cycle and the other from event
// counts over average stock.
void TmrSQLIndicesDesempenho::RetornaIndicesDerivados(QStringList& Linhas, bool PorEstoque, bool /*EstoquePorRaca*/) {
    // Each part comes from a joined block that may have no row for the farm. The test turns NULL
    // into 0; without it a single missing block would make the whole sum NULL.
    const QString somaDNP = QStringLiteral("(IIF(C.SomaIDC > 0, C.SomaIDC, 0) + IIF(C.SomaDiasParadas > 0, C.SomaDiasParadas, 0) + "
                                           "IIF(O.SomaOcorrencia > 0, O.SomaOcorrencia, 0) + IIF(O1.SomaDNP1 > 0, O1.SomaDNP1, 0))");
    // Days are spread over farrowings: 1200 days and 100 farrowings give 12 days each. Firebird
    // ignores case in unquoted names, so this is the same column as P.nuPartos below.
    const QString totalDNP = QStringLiteral("IIF(P.NUPARTOS > 0, P.NUPARTOS, 0)");
    const QString mediaDNP = RazaoProtegida(s(), somaDNP, totalDNP);
    const QString Y = s().getFormatedFloat(DiasPorAno());
    Linhas << somaDNP + QStringLiteral(" AS SomaDNP,") << totalDNP + QStringLiteral(" AS TotalDNP,") << mediaDNP + QStringLiteral(" AS MediaDNP,");
    if (!PorEstoque) {
        // The cycle is gestation plus lactation plus the mean of the days above. Lengths of 115,
        // 25 and 10 days make 150, so with a Y of 365 a sow farrows 2.43 times a year, and 11
        // weaned per litter give about 26.8. The full text of mediaDNP is repeated because its
        // alias cannot be used in the same SELECT list.
        const QString ciclo = QStringLiteral("(P.PeriodoMedioGestacao + D.DiasLactacaoMatriz + ") + mediaDNP + QLatin1Char(')');
        // If any part of the cycle is NULL, the comparison is not true and the result is 0, so
        // there is no division by an empty or zero cycle.
        const QString partos = QStringLiteral("IIF(") + ciclo + QStringLiteral(" > 0, ") + Y + QStringLiteral(" / ") + ciclo + QStringLiteral(", 0)");
        const QString desmamados = QStringLiteral("(D.MediaDesmamados * ") + partos + QLatin1Char(')');
        // a period without weanings or farrowings reads 0 per sow and year, not NULL
        const auto zero = [](const QString& x) { return s().GetSQLCoalesce(x, QStringLiteral("0")); };
        // With no weanings the averages are NULL, and NULL times 0 is still NULL, which is why the
        // products need the coalesce although partos is already 0. The cycle length itself stays
        // NULL, since 0 days would be a false reading.
        Linhas << ciclo + QStringLiteral(" AS DiasIntervaloCiclo1,") << partos + QStringLiteral(" AS PartosFemeaAno,")
               << zero(desmamados) + QStringLiteral(" AS DesmamadosFemeaAno,")
               << zero(desmamados + QStringLiteral(" * D.PesoMedioDesmame")) + QStringLiteral(" AS KgDesmamadosFemeaAno,")
               << zero(QStringLiteral("P.MediaVivos * ") + partos) + QStringLiteral(" AS VivosFemeaAno");
        return;
    }
    const QString estoque = QStringLiteral("EstM.EstoqueMedioMatrizesPeriodo");
    // Falls back to 1 when the interval is NULL or 0, so the divisions below have a usable
    // divisor.
    const QString J = QStringLiteral("IIF(EstM.IntervaloEstMedMatrizesPeriodo > 0, EstM.IntervaloEstMedMatrizesPeriodo, 1)");
    // Farrowings per sow scaled from the period to a year: 60 farrowings, 100 sows and 90 days
    // with a Y of 365 give 365 * 0.6 / 90 = 2.43. No stock, or a NULL one, gives 0.
    const QString partos = QStringLiteral("IIF(") + estoque + QStringLiteral(" > 0, (") + Y + QStringLiteral(" * (") + s().GetSQLFloat(QStringLiteral("P.nuPartos")) +
                           QStringLiteral(" / ") + estoque + QStringLiteral(")) / ") + J + QStringLiteral(", 0)");
    // The whole herd's weaned total scaled to a year, before the division by sows: 600 weaned in
    // 90 days become about 2433 with a Y of 365, which is 24.3 for each of 100 sows.
    const QString desmamadosAno = QLatin1Char('(') + s().GetSQLFloat(QStringLiteral("D.nuTotalDesmamados")) + QStringLiteral(" * ") + Y +
                                  QStringLiteral(" / ") + J + QLatin1Char(')');
    // Two cases end in 0 here: the outer test covers missing stock, and the COALESCE covers a farm
    // that has stock but no weanings in the period.
    const QString desmamados = QStringLiteral("IIF(") + estoque + QStringLiteral(" > 0, COALESCE(") + desmamadosAno + QStringLiteral(" / ") + estoque +
                               QStringLiteral(", 0), 0)");
    const QString vivosAno = QLatin1Char('(') + s().GetSQLFloat(QStringLiteral("P.nuTotalVivos")) + QStringLiteral(" * ") + Y +
                             QStringLiteral(" / ") + J + QLatin1Char(')');
    // Both stock columns repeat the divisor behind the figures per sow. As in the other mode, the
    // last column carries no comma, so the caller can go straight on to FROM.
    Linhas << estoque + QStringLiteral(" AS EstoquePartos,") << estoque + QStringLiteral(" AS EstoqueDesmames,")
           << partos + QStringLiteral(" AS PartosFemeaAno,") << desmamadosAno + QStringLiteral(" AS nuDesmamadosAno,")
           << desmamados + QStringLiteral(" AS DesmamadosFemeaAno,")
           << desmamados + QStringLiteral(" * D.PesoMedioDesmame AS KgDesmamadosFemeaAno,") << vivosAno + QStringLiteral(" AS nuVivosAno,")
           << QStringLiteral("IIF(") + estoque + QStringLiteral(" > 0, ") + vivosAno + QStringLiteral(" / ") + estoque +
                  QStringLiteral(", 0) AS VivosFemeaAno");
}
