/*
 * Builds the SQL for boar performance and for the list of one boar's coverings. The static
 * subquery builders count matings per covering and per boar, and comparing the two counts tells a
 * covering served by one boar from a shared one. GeraDesempenhoReprodutores empties the work table
 * and runs three inserts into it, told apart by Ordem: 1 shared, 2 exclusive, 3 all.
 * RetornaDesempenhoReprodutor calls it before reading, so the table holds just the rows of the
 * latest fill. RetornaCoberturasReprodutor stands apart and reads the herd tables directly,
 * without the work table.
 */
#include "data/reports/mrSQLDesempenhoReprodutores.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
QString real(const QString& x) { return s().GetSQLFloat(x); }
// an average that is 0 unless positive
QString mediaPositiva(const QString& x) {
    // The average is written twice in the expression, once to test and once to return. COALESCE
    // turns the NULL of a group without farrowings into 0, so the column gets 0 instead of NULL.
    const QString m = s().GetSQLAVG(x);
    return QStringLiteral("IIF(COALESCE(") + m + QStringLiteral(", 0) > 0, ") + m + QStringLiteral(", 0)");
}
// Adds the four birth counts of the farrowing alias p. With a LEFT JOIN that found no farrowing
// the sum is NULL, not 0, so an average skips that covering instead of being pulled down by it.
// The text has no parentheses of its own, so it must go inside a function call or be wrapped.
QString nascidos(const QString& p) {
    return p + QStringLiteral(".nuVivo + ") + p + QStringLiteral(".nuMumificado + ") + p + QStringLiteral(".nuNatimorto + ") + p +
           QStringLiteral(".nuMortoAoNascer");
}
QString tabela() { return RetornaTabelaTemp(QStringLiteral("DesempReprodutor")); }

// With aberta true the statement is opened as a result set for the caller to read; with false it
// is executed, as the DELETE and INSERT statements need.
void abre(TvdQuery& q, const QString& sql, bool aberta) { aberta ? ConvencoesSQL::Abre(q, sql) : ConvencoesSQL::Executa(q, sql); }

// Joins for mating n under the aliases Mn, Rn and Fn: montas(2) gives M2, R2 and F2. They are LEFT
// JOINs so that a covering with fewer matings stays in the list with NULL in those columns. The
// covering must already be in the FROM clause as C.
QString montas(int n) {
    const QString k = QString::number(n);
    return QStringLiteral(" LEFT JOIN emrMonta M") + k + QStringLiteral(" ON M") + k + QStringLiteral(".cdCobertura = C.cdCobertura AND M") + k +
           QStringLiteral(".nuMonta = ") + k + QStringLiteral(" LEFT JOIN emrReprodutor R") + k + QStringLiteral(" ON R") + k +
           QStringLiteral(".cdReprodutor = M") + k + QStringLiteral(".cdReprodutor LEFT JOIN emrFuncionario F") + k + QStringLiteral(" ON F") +
           k + QStringLiteral(".cdFuncionario = M") + k + QStringLiteral(".cdFuncionario");
}

}  // namespace

// One row per covering and boar, set against the covering's full count. With three matings, two by
// boar 7 and one by boar 9, the rows are 7 with 2 of 3 and 9 with 1 of 3, both 'S'; if boar 7 did
// all three there is a single row, 3 of 3, 'N'. Matings without a boar form a group of their own,
// so they also make the named boar's row 'S'.
QString TmrSQLDesempenhoReprodutores::RetornaSubconsultaMontasReprodutor() {
    return QStringLiteral("( SELECT cdCobertura, cdReprodutor, nuMontas, Total, IIF(nuMontas<>Total,'S','N') AS flDiferente"
                          " FROM (SELECT M.cdCobertura, M.cdReprodutor, COUNT(*) AS nuMontas,"
                          " (SELECT COUNT(*) FROM emrMonta M1 WHERE M1.cdCobertura = M.cdCobertura) AS Total"
                          " FROM emrMonta M GROUP BY M.cdCobertura, M.cdReprodutor) X )");
}

// A covering without matings has no row here, so an INNER JOIN to this subquery drops it. The
// leading blank lets the text follow a JOIN keyword directly.
QString TmrSQLDesempenhoReprodutores::RetornaSubconsultaMontasCobertura() {
    return QStringLiteral(" ( SELECT cdCobertura, Count(cdMonta) AS nuMontas FROM emrMonta GROUP BY cdCobertura )");
}

// The test NM1.nuMontas = NM2.nuMontas keeps a covering only when one boar's count equals the full
// count. At most one boar can meet it, so the join to NM2 does not multiply coverings. Totals are
// grouped by the boar written on the covering, C.cdReprodutor. Both dates are written
// unconditionally, so the caller must pass real bounds; GeraDesempenhoReprodutores replaces
// missing ones first.
QString TmrSQLDesempenhoReprodutores::RetornaSubconsultaDesempenhoExclusivo(const QDate& inicio, const QDate& fim) {
    return QStringLiteral("(SELECT C.cdReprodutor, COUNT(C.cdCobertura) AS TotalCoberturas, SUM(NM1.nuMontas) AS TotalMontas,"
                          " SUM(IIF(O.cdTipoOcorrencia = 3, 1, 0)) AS TotalRepCio, COUNT(P.cdParto) AS TotalPartos, ") +
           s().GetSQLAVG(nascidos(QStringLiteral("P"))) + QStringLiteral(" AS TotalNascidos, ") + s().GetSQLAVG(QStringLiteral("P.nuVivo")) +
           QStringLiteral(" AS Vivos, ") + s().GetSQLAVG(QStringLiteral("P.nuNatimorto")) + QStringLiteral(" AS Natimortos, ") +
           s().GetSQLAVG(QStringLiteral("P.nuMumificado")) + QStringLiteral(" AS Mumificados, ") +
           s().GetSQLAVG(QStringLiteral("P.nuMortoAoNascer")) + QStringLiteral(" AS MortosAoNascer") +
           QStringLiteral(" FROM emrCobertura C INNER JOIN") + RetornaSubconsultaMontasCobertura() +
           QStringLiteral(" NM1 ON NM1.cdCobertura = C.cdCobertura INNER JOIN ") + RetornaSubconsultaMontasReprodutor() +
           QStringLiteral(" NM2 ON NM2.cdCobertura = C.cdCobertura") +
           QStringLiteral(" LEFT JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura") +
           QStringLiteral(" WHERE C.flMaeDeLeite = 'N' AND C.dtCobertura >= ") + data(inicio) + QStringLiteral(" AND C.dtCobertura <= ") +
           data(fim) + QStringLiteral(" AND NM1.nuMontas = NM2.nuMontas GROUP BY C.cdReprodutor)");
}

void TmrSQLDesempenhoReprodutores::RetornaCoberturasReprodutor(TvdQuery& query, const QString& reprodutor, const QDate& inicio,
                                                               const QDate& fim) {
    const QString r = TmrCustomSQL::CodigoSQL(reprodutor);
    // Days from the covering to the occurrence; the expression is used twice below, as a number
    // and inside the caption.
    const QString dias = s().GetSQLDiferencaDias(QStringLiteral("O.dtOcorrencia"), QStringLiteral("C.dtCobertura"));
    // The first mating is an INNER JOIN, so a covering without a mating numbered 1 is not listed.
    // Data is the start of the farrowing when there is one, else the occurrence date, else NULL.
    // Ocorrencia joins the type's name and the days, ending like "- 21 dias", and stays NULL
    // without an occurrence.
    QStringList l{QStringLiteral("SELECT C.cdCobertura, C.dtCobertura, C.Ciclo, ") +
                      s().RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("RM")) + QStringLiteral(" AS Matriz,"),
                  QStringLiteral(" C.Obs AS ObsCobertura, P.Obs AS ObsParto,"),
                  QStringLiteral(" R1.Id1 AS Rep1, R2.Id1 AS Rep2, R3.Id1 AS Rep3, R4.Id1 AS Rep4,"),
                  QStringLiteral(" F1.nmFuncionario AS Func1, F2.nmFuncionario AS Func2, F3.nmFuncionario AS Func3, F4.nmFuncionario AS Func4,"),
                  QStringLiteral(" FP.nmFuncionario AS FuncParto,"),
                  QStringLiteral(" IIF(P.cdParto IS NOT NULL, P.dtInicioParto, O.dtOcorrencia) AS Data,"),
                  QStringLiteral(" P.nuVivo, P.nuNatimorto, P.nuMortoAoNascer, P.nuMumificado,"),
                  QStringLiteral(" P.nuVivo + P.nuNatimorto + P.nuMortoAoNascer + P.nuMumificado AS Total,"),
                  QStringLiteral(" T.nmTipoOcorrencia, ") + dias + QStringLiteral(" AS DiasOcorrencia,"),
                  QStringLiteral(" IIF(O.cdOcorrencia IS NOT NULL, TRIM(T.nmTipoOcorrencia) || ' - ' || CAST(") + dias +
                      QStringLiteral(" AS VARCHAR(10)) || ' ' || ") + RotuloSQL(Traduz(QStringLiteral("dias"))) +
                      QStringLiteral(", NULL) AS Ocorrencia"),
                  QStringLiteral(" FROM emrCobertura C INNER JOIN emrMonta M1 ON M1.cdCobertura = C.cdCobertura AND M1.nuMonta = 1"),
                  QStringLiteral(" LEFT JOIN emrReprodutor R1 ON R1.cdReprodutor = M1.cdReprodutor"),
                  QStringLiteral(" LEFT JOIN emrFuncionario F1 ON F1.cdFuncionario = M1.cdFuncionario"),
                  montas(2), montas(3), montas(4),
                  QStringLiteral(" INNER JOIN emrMatriz MA ON MA.cdMatriz = C.cdMatriz LEFT JOIN emrRaca RM ON RM.cdRaca = MA.cdRaca"),
                  QStringLiteral(" LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura"),
                  QStringLiteral(" LEFT JOIN emrFuncionario FP ON FP.cdFuncionario = P.cdFuncionario"),
                  QStringLiteral(" LEFT JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura"),
                  QStringLiteral(" LEFT JOIN emrTipoOcorrencia T ON T.cdTipoOcorrencia = O.cdTipoOcorrencia")};
    // The parenthesis opened here is closed after the loop. Without it the date conditions added
    // later would bind only to the last OR branch, since AND binds tighter than OR.
    QString cond = QStringLiteral(" WHERE (M1.cdReprodutor = ") + r;
    for (int n = 2; n <= 4; ++n) {
        const QString m = QStringLiteral("M") + QString::number(n);
        // An unmatched LEFT JOIN also gives a NULL boar, so cdMonta IS NOT NULL is needed to tell
        // a recorded mating without a boar from a mating that does not exist.
        cond += QStringLiteral(" OR ") + m + QStringLiteral(".cdReprodutor = ") + r + QStringLiteral(" OR (") + m +
                QStringLiteral(".cdMonta IS NOT NULL AND ") + m + QStringLiteral(".cdReprodutor IS NULL)");
    }
    l << cond + QLatin1Char(')');
    // A missing date adds no condition, which leaves that side of the period open.
    if (TmrCustomSQL::DataInformada(inicio)) l << QStringLiteral(" AND C.dtCobertura >= ") + data(inicio);
    if (TmrCustomSQL::DataInformada(fim)) l << QStringLiteral(" AND C.dtCobertura <= ") + data(fim);
    l << QStringLiteral(" ORDER BY C.dtCobertura");
    abre(query, l.join(QLatin1Char('\n')), true);
}

void TmrSQLDesempenhoReprodutores::GeraDesempenhoReprodutores(TvdQuery& query, const QString& reprodutor, const QDate& inicio,
                                                              const QDate& fim) {
    // Far-off dates stand in for missing limits because the filter and the exclusive subquery both
    // always write two bounds.
    const QDate de = TmrCustomSQL::DataInformada(inicio) ? inicio : QDate(1900, 1, 1);
    const QDate ate = TmrCustomSQL::DataInformada(fim) ? fim : QDate(2999, 1, 1);
    // Emptied before the inserts, which only add rows; otherwise a second fill would mix with the
    // first.
    abre(query, QStringLiteral("DELETE FROM ") + tabela(), false);

    // Shared by the three inserts, so each of them must name the covering C and the boar R. It
    // opens the WHERE clause, and further conditions can only follow it with AND. A boar asked for
    // by code is taken whatever his situation; only the fill for all boars is limited to
    // flSituacao 'A'.
    const QString filtro = QStringLiteral(" WHERE C.") + FiltroEmpresa() + QStringLiteral(" AND C.dtCobertura >= ") + data(de) +
                           QStringLiteral(" AND C.dtCobertura <= ") + data(ate) +
                           (reprodutor.trimmed().isEmpty() ? QStringLiteral(" AND R.flSituacao = 'A'")
                                                           : QStringLiteral(" AND R.cdReprodutor = ") + TmrCustomSQL::CodigoSQL(reprodutor));
    // Values are matched by position, so both SELECT lists below must keep this column order.
    const QString insert = QStringLiteral("INSERT INTO ") + tabela() +
                           QStringLiteral(" (cdReprodutor, Coberturas, RepeticaoCio, PercRepCio, Partos, NascTotais, Vivos, Natimortos,"
                                          " Mumificados, MortosAoNascer, Intervalo, Ordem, Monta, MontasPorCobertura) ");
    // Joined on the covering alone, this repeats a covering once per boar in it, each row carrying
    // that boar's own mating count.
    const QString montasReprodutorCobertura =
        QStringLiteral("(SELECT M.cdReprodutor, M.cdCobertura, COUNT(*) AS TotalMontas FROM emrMonta AS M GROUP BY M.cdReprodutor, M.cdCobertura)");

    // shared (1) and all (3) coverings count a covering once for every boar with matings in it
    auto porCobertura = [&](int ordem, const QString& monta, bool somenteMistas) {
        const QString coberturas = QStringLiteral("COUNT(C.cdCobertura)");
        const QString repeticoes = QStringLiteral("SUM(IIF(O.cdTipoOcorrencia = 3, 1, 0))");
        // MontasPorCobertura divides the boar's own matings by his coverings: 2 matings in one
        // covering and 1 in another give 3 over 2, or 1.5.
        QString sql = insert + QStringLiteral("SELECT R.cdReprodutor, ") + coberturas + QStringLiteral(", ") + repeticoes + QStringLiteral(", ") +
                      ConvencoesSQL::PercentualAtras(s(), repeticoes, coberturas) + QStringLiteral(", COUNT(P.cdParto), ") +
                      QStringLiteral("COALESCE(") + s().GetSQLAVG(nascidos(QStringLiteral("P"))) + QStringLiteral(", 0), ") +
                      mediaPositiva(QStringLiteral("P.nuVivo")) + QStringLiteral(", ") + mediaPositiva(QStringLiteral("P.nuNatimorto")) +
                      QStringLiteral(", ") + mediaPositiva(QStringLiteral("P.nuMumificado")) + QStringLiteral(", ") +
                      mediaPositiva(QStringLiteral("P.nuMortoAoNascer")) + QStringLiteral(", '-', ") + QString::number(ordem) +
                      QStringLiteral(", ") + RotuloSQL(Traduz(monta)) + QStringLiteral(", ") +
                      ConvencoesSQL::RazaoProtegida(s(), QStringLiteral("SUM(MT.TotalMontas)"), coberturas) +
                      QStringLiteral(" FROM emrCobertura C LEFT JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura"
                                     " LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura");
        // M is tied to the covering's own boar, so it adds at most one row per covering and only
        // decides whether the covering is shared. MT then credits each boar: with two matings by 7
        // and one by 9, both get one covering, with 2 and 1 matings.
        if (somenteMistas)
            sql += QStringLiteral(" INNER JOIN ") + RetornaSubconsultaMontasReprodutor() +
                   QStringLiteral(" M ON M.cdCobertura = C.cdCobertura AND M.cdReprodutor = C.cdReprodutor");
        sql += QStringLiteral(" INNER JOIN ") + montasReprodutorCobertura + QStringLiteral(" MT ON MT.cdCobertura = C.cdCobertura") +
               QStringLiteral(" INNER JOIN emrReprodutor R ON R.cdReprodutor = MT.cdReprodutor") + filtro +
               (somenteMistas ? QStringLiteral(" AND M.flDiferente = 'S'") : QString()) + QStringLiteral(" GROUP BY R.cdReprodutor");
        abre(query, sql, false);
    };
    porCobertura(1, QStringLiteral("Mista"), true);

    // coverings served alone: the boar's totals of the exclusive subquery
    const auto maximo = [](const char* c) { return QStringLiteral("COALESCE(MAX(MU.") + QLatin1String(c) + QStringLiteral("), 0)"); };
    // The subquery has one row per boar, but the join to emrMonta repeats it for each of his
    // matings. MAX takes the repeated value once where SUM would multiply it: 10 coverings seen
    // over 12 mating rows stay 10. Matings are converted to floating point before the division, so
    // 12 over 10 gives 1.2 and not a truncated 1.
    abre(query,
         insert + QStringLiteral("SELECT R.cdReprodutor, MAX(MU.TotalCoberturas), MAX(MU.TotalRepCio), ") +
             ConvencoesSQL::PercentualAtras(s(), QStringLiteral("MAX(MU.TotalRepCio)"), QStringLiteral("MAX(MU.TotalCoberturas)")) +
             QStringLiteral(", MAX(MU.TotalPartos), ") + maximo("TotalNascidos") + QStringLiteral(", ") + maximo("Vivos") + QStringLiteral(", ") +
             maximo("Natimortos") + QStringLiteral(", ") + maximo("Mumificados") + QStringLiteral(", ") + maximo("MortosAoNascer") +
             QStringLiteral(", '-', 2, ") + RotuloSQL(Traduz(QStringLiteral("Exclusiva"))) +
             QStringLiteral(", IIF(MAX(MU.TotalCoberturas) > 0, ") + real(QStringLiteral("MAX(MU.TotalMontas)")) +
             QStringLiteral(" / MAX(MU.TotalCoberturas), 0)") +
             QStringLiteral(" FROM emrMonta M LEFT JOIN emrCobertura C ON C.cdCobertura = M.cdCobertura"
                            " LEFT JOIN emrParto P ON P.cdCobertura = M.cdCobertura INNER JOIN ") +
             RetornaSubconsultaDesempenhoExclusivo(de, ate) +
             QStringLiteral(" MU ON MU.cdReprodutor = M.cdReprodutor INNER JOIN emrReprodutor R ON R.cdReprodutor = M.cdReprodutor") + filtro +
             QStringLiteral(" GROUP BY R.cdReprodutor"),
         false);

    porCobertura(3, QStringLiteral("Geral"), false);
}

void TmrSQLDesempenhoReprodutores::RetornaDesempenhoReprodutor(TvdQuery& query, const QString& reprodutor, const QDate& inicio,
                                                               const QDate& fim) {
    GeraDesempenhoReprodutores(query, reprodutor, inicio, fim);
    // The count does not depend on the row being tested: it is the number of shared rows in the
    // whole table. After a fill for one boar it is 0 or 1, so a boar without shared coverings
    // shows at most his "Geral" row. With several shared rows, as a fill for all boars can give,
    // the exclusive rows are hidden too.
    abre(query,
         QStringLiteral("SELECT * FROM ") + tabela() + QStringLiteral(" WHERE Ordem <> 2 OR (SELECT COUNT(*) FROM ") + tabela() +
             QStringLiteral(" WHERE Ordem = 1) = 1 ORDER BY Ordem"),
         true);
}
