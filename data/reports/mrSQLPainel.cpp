/*
 * Builds the Firebird statements behind the dashboard's charts and opens each one on the caller's
 * query. Each public method checks k and n, picks the reference date of its index, gathers the
 * statement as a list of lines, adds its filters, groups by year and period and hands the list to
 * abre. The farm condition writes the WHERE, so lines starting with AND must come after it and
 * before GROUP BY. Nothing is kept between calls; the farm's settings are read from the global
 * context.
 */
#include "data/reports/mrSQLPainel.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString data(const QDate& d) { return s().getFormatedDate(d); }
// Firebird divides one integer by another into an integer, so 7/2 gives 3; the ratios below pass
// their numerator through here before dividing.
QString fl(const QString& x) { return s().GetSQLFloat(x); }
QString per(const QString& x, int k) { return s().RetornaExpressaoPeriodoAno(x, k); }

// The series group by months; weeks and batches have no month expression here.
void exigePeriodo(int k, int n) {
    // The accepted values are the divisors of 12, so a period is a whole number of months: k = 4
    // gives 12 / 4 = 3. The feed conversion divides 12 by k as integers and relies on this check.
    if (k != 1 && k != 2 && k != 3 && k != 4 && k != 6 && k != 12)
        throw EvdErro(QStringLiteral("As séries do painel aceitam apenas meses, bimestres, trimestres, quadrimestres, semestres ou anos "
                                     "(tipo de período %1).")
                          .arg(k));
    if (n < 0 || n > k) throw EvdErro(QStringLiteral("Período %1 inválido para %2 períodos por ano.").arg(n).arg(k));
}
QString ano(const QString& x) { return s().GetSQLYear(x); }
QString num(int v) { return QString::number(v); }
void abre(TvdQuery& q, const QStringList& l) { ConvencoesSQL::Abre(q, l.join(QLatin1Char('\n'))); }

// The farm condition after the alias: "WHERE P." + FiltroEmpresa().
QString ondeEmpresa(const QString& alias) { return QStringLiteral("WHERE ") + alias + QLatin1Char('.') + FiltroEmpresa(); }

// The period filters of a reference date.
void filtrosPeriodo(QStringList& l, const QString& x, int k, int n, const QDate& inicio, const QDate& fim) {
    // The span below applies with or without a period number, so n = 2 with k = 4 over two full
    // years returns the second quarter of both.
    if (n != 0) l << QStringLiteral("AND ") + per(x, k) + QStringLiteral(" = ") + num(n);
    l << QStringLiteral("AND ") + x + QStringLiteral(" >= ") + data(inicio) << QStringLiteral("AND ") + x + QStringLiteral(" <= ") + data(fim);
}

void funcionario(QStringList& l, const QString& coluna, const QString& codigo) {
    if (!codigo.trimmed().isEmpty()) l << QStringLiteral("AND ") + coluna + QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(codigo.trimmed());
}

void fase(int f) {
    if (f < 0 || f > 9) throw EvdErro(QStringLiteral("Fase inválida: %1.").arg(f));
}

// The gestation goal as a plain number (a whole number of days without decimals).
QString gestacao() {
    const double g = ContextoGranja.DiasGestacao_R;
    // 114.0 is written as 114, while 114.5 differs from its rounded value and goes through
    // NumeroSQL.
    return g == qRound(g) ? QString::number(qRound(g)) : NumeroSQL(g, 4);
}

}  // namespace

// Averages piglet counts per farrowing. The covering is joined for its flMaeDeLeite flag and its
// cdFuncionario. A period without farrowings forms no group and yields no row.
void TmrSQLPainel::RetornaPainelPartos(TvdQuery& query, const QString& funcionarioParto, const QString& funcionarioCobertura,
                                       const QString& tipo, int k, int n, const QDate& inicio, const QDate& fim) {
    exigePeriodo(k, n);
    // Divides the sum over a group's farrowings by their number: 120 piglets in 10 farrowings give
    // 12. The lambda returns SQL text, so the zero test is made by the database, not here.
    const auto mediaDe = [](const QString& x) {
        return QStringLiteral("IIF(COUNT(cdParto)>0,") + fl(QStringLiteral("SUM(") + x + QLatin1Char(')')) + QStringLiteral("/COUNT(cdParto),0)");
    };
    const QString t = tipo.trimmed().toUpper();
    QString colunas;
    if (t == QLatin1String("D")) {
        colunas = mediaDe(QStringLiteral("nuMumificado")) + QStringLiteral(" AS MediaMumificado, ") + mediaDe(QStringLiteral("nuNatimorto")) +
                  QStringLiteral(" AS MediaNatimorto, ") + mediaDe(QStringLiteral("nuMortoAoNascer")) + QStringLiteral(" AS MediaMortoAoNascer, ") +
                  mediaDe(QStringLiteral("nuVivo")) + QStringLiteral(" AS MediaVivo, ");
    } else {
        QString soma;
        if (t == QLatin1String("T")) soma = QStringLiteral("nuMumificado+nuNatimorto+nuMortoAoNascer+nuVivo");
        else if (t == QLatin1String("M")) soma = QStringLiteral("nuMumificado");
        else if (t == QLatin1String("N")) soma = QStringLiteral("nuNatimorto");
        else if (t == QLatin1String("A")) soma = QStringLiteral("nuMortoAoNascer");
        else if (t == QLatin1String("V")) soma = QStringLiteral("nuVivo");
        else throw EvdErro(QStringLiteral("Tipo de contagem de partos inválido: \"%1\".").arg(t));
        colunas = mediaDe(soma) + QStringLiteral(" AS Media, ");
        // The totals let the mean of several periods be weighted by farrowings. With 10 farrowings
        // at 12 and 30 at 10, the sums give (120 + 300) / 40 = 10.5, while averaging the two means
        // would give 11.
        if (t == QLatin1String("V")) colunas += QStringLiteral(" COUNT(cdParto) as TotalPartos,  SUM(nuVivo) as TotalVivos, ");
        if (t == QLatin1String("T"))
            colunas += QStringLiteral(" COUNT(cdParto) as TotalPartos, SUM(nuVivo) + SUM(nuMortoAoNascer) + SUM(nuMumificado) + "
                                      "SUM(nuNatimorto) as TotalNascidos, ");
    }
    const QString x = QStringLiteral("P.dtInicioParto");
    QStringList l{QStringLiteral("SELECT ") + colunas + ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrParto P INNER JOIN emrCobertura C ON P.cdCobertura = C.cdCobertura"), ondeEmpresa(QStringLiteral("P")),
                  QStringLiteral("AND C.flMaeDeLeite = 'N'")};
    filtrosPeriodo(l, x, k, n, inicio, fim);
    funcionario(l, QStringLiteral("P.cdFuncionario"), funcionarioParto);
    funcionario(l, QStringLiteral("C.cdFuncionario"), funcionarioCobertura);
    // Firebird requires the year and period expressions of the SELECT list to appear here too, so
    // both are generated by the same calls. The text has no ORDER BY and fixes no row order.
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k);
    abre(query, l);
}

// Compares coverings with the farrowings they led to. The LEFT JOIN keeps coverings that have no
// farrowing, and COUNT(P.cdParto) skips their NULL, so 50 coverings with 45 farrowings give 45 /
// 50 * 100 = 90.
void TmrSQLPainel::RetornaPainelTaxaParicao(TvdQuery& query, const QString& funcionarioCobertura, int k, int n, const QDate& inicio,
                                            const QDate& fim) {
    exigePeriodo(k, n);
    const QString g = gestacao();
    // The due date as an SQL expression: a covering on day 10 of the year with a goal of 114 days
    // is due on day 124, in the fifth month, and is counted there.
    const QString r = QStringLiteral("(C.dtCobertura+") + g + QLatin1Char(')');
    QStringList l{QStringLiteral(" SELECT Partos, Coberturas, "), QStringLiteral("        Ano, Periodo, "),
                  QStringLiteral("        Coberturas AS PartosPrevistos, Partos AS PartosRealizados,"),
                  fl(QStringLiteral("Partos")) + QStringLiteral(" / IIF(Coberturas>0,Coberturas,1) * 100 AS TaxaParicao"),
                  QStringLiteral("FROM (SELECT COUNT(P.cdParto) AS Partos, COUNT(C.cdCobertura) AS Coberturas, ") + ano(r) +
                      QStringLiteral(" AS Ano, ") + per(r, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrCobertura AS C LEFT JOIN emrParto AS P ON P.cdCobertura = C.cdCobertura"),
                  ondeEmpresa(QStringLiteral("C"))};
    if (n != 0) l << QStringLiteral("AND ") + per(r, k) + QStringLiteral(" = ") + num(n);
    // The goal is subtracted from the span instead of being added to the column: dtCobertura >=
    // inicio - 114 selects the same rows as dtCobertura + 114 >= inicio.
    l << QStringLiteral("AND C.flMaeDeLeite = 'N'") << QStringLiteral("AND C.dtCobertura >= ") + data(inicio) + QLatin1Char('-') + g
      << QStringLiteral("AND C.dtCobertura <= ") + data(fim) + QLatin1Char('-') + g;
    funcionario(l, QStringLiteral("C.cdFuncionario"), funcionarioCobertura);
    // Partos is the alias of an aggregate, so it can be tested only outside the derived table. A
    // period whose coverings have no farrowing disappears instead of showing a rate of 0.
    l << QStringLiteral("GROUP BY ") + ano(r) + QStringLiteral(", ") + per(r, k) + QStringLiteral(") Sub0") << QStringLiteral("WHERE Partos > 0");
    abre(query, l);
}

// Divides total litter weight by total piglets born alive, so large litters weigh more: 150 over
// 100 piglets gives 1.5. With no live piglets the divisor becomes 1, which avoids a division by
// zero.
void TmrSQLPainel::RetornaPainelPesoNascimento(TvdQuery& query, const QString& funcionarioParto, int k, int n, const QDate& inicio,
                                               const QDate& fim) {
    exigePeriodo(k, n);
    const QString x = QStringLiteral("P.dtInicioParto");
    QStringList l{QStringLiteral("SELECT SUM(P.PesoLeitegada) as PesoTotalLeitegada, SUM(P.nuVivo) as TotalVivos, ") +
                      fl(QStringLiteral("SUM(P.PesoLeitegada)")) + QStringLiteral("/IIF(SUM(P.nuVivo)>0,SUM(P.nuVivo),1) AS Media, ") +
                      ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrParto AS P INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura"),
                  ondeEmpresa(QStringLiteral("P")), QStringLiteral("AND C.flMaeDeLeite = 'N'")};
    filtrosPeriodo(l, x, k, n, inicio, fim);
    funcionario(l, QStringLiteral("P.cdFuncionario"), funcionarioParto);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k);
    abre(query, l);
}

void TmrSQLPainel::RetornaPainelDesmamados(TvdQuery& query, const QString& funcionarioParto, int k, int n, const QDate& inicio,
                                           const QDate& fim) {
    exigePeriodo(k, n);
    // COUNT ignores NULL, so this counts only the rows whose covering has flMaeDeLeite 'N'. The
    // piglet sums are not restricted that way: if 10 such litters and one flagged 'S' wean 110
    // piglets together, the mean is 110 / 10 = 11.
    const QString np = QStringLiteral("COUNT(IIF(C.flMaeDeLeite = 'N', P.cdParto, nULl))");
    const QString npg = QStringLiteral("IIF(") + np + QStringLiteral(">0,") + np + QStringLiteral(",1)");
    const QString w = QStringLiteral("SUM(D.nuDesmamado)"), wp = QStringLiteral("SUM(DP.nuDesmamado)");
    // The partial sum is NULL when no litter of the group has partial weanings, and adding NULL
    // would wipe out the total. NULL > 0 is not true, so IIF falls to 0: 95 final weanings alone
    // give 95.
    const QString wt = QStringLiteral("(") + w + QStringLiteral("+IIF(") + wp + QStringLiteral(">0,") + wp + QStringLiteral(",0))");
    const QString x = QStringLiteral("D.dtDesmame");
    // The table of partial weanings must supply at most one row per cdCobertura; a second row
    // would repeat the final weaning and inflate its sums.
    QStringList l{QStringLiteral("SELECT ") + np + QStringLiteral(" AS NPartosAux, ") + npg + QStringLiteral(" AS NPartos, SUM(P.nuVivo) AS NVivos, ") +
                      fl(QStringLiteral("SUM(P.nuVivo)")) + QStringLiteral(" / ") + npg + QStringLiteral(" AS MediaVivos, ") + w +
                      QStringLiteral(" AS Desmamados, ") + wp + QStringLiteral(" AS Parciais, ") + wt + QStringLiteral(" AS NDesmamados, ") +
                      fl(wt) + QStringLiteral(" / ") + npg + QStringLiteral(" AS MediaDesmamados, ") + ano(x) + QStringLiteral(" AS Ano, ") +
                      per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM ((emrDesmame D INNER JOIN emrParto P ON D.cdCobertura = P.cdCobertura)"),
                  QStringLiteral("INNER JOIN emrCobertura C ON D.cdCobertura = C.cdCobertura)"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" AS DP ON D.cdCobertura = DP.cdCobertura"),
                  ondeEmpresa(QStringLiteral("D"))};
    filtrosPeriodo(l, x, k, n, inicio, fim);
    // D supplies final weanings only. Partial ones enter through DP, so letting them in here too
    // would count them a second time.
    l << QStringLiteral("AND D.flDesmameParcial = 'N'");
    funcionario(l, QStringLiteral("P.cdFuncionario"), funcionarioParto);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k);
    abre(query, l);
}

// Works in three nested levels because a column alias cannot be used in the SELECT list that
// defines it: sums innermost, then means, then GPD. With 100 piglets, 2800 days and 700 of weight,
// the means are 28 and 7; a birth mean of 1.4 gives 5.6 / 28 = 0.2.
void TmrSQLPainel::RetornaPainelPesoDesmame(TvdQuery& query, int k, int n, const QDate& inicio, const QDate& fim) {
    exigePeriodo(k, n);
    const QString x = QStringLiteral("D.dtDesmame");
    const QString parciais = QStringLiteral("SUM(D2.nuDesmamado)");
    // The partial table holds a mean age, so it is multiplied by its piglets to get back to days:
    // 10 piglets at a mean of 21 add 210 to the sum of the final weanings.
    const QString idadeParc = QStringLiteral("SUM(D2.IdadeMediaDesmame*D2.nuDesmamado)");
    QStringList l{QStringLiteral("SELECT Sub1.*, ") + fl(QStringLiteral("(PesoMedioDesm - PesoMedioNasc)")) +
                      QStringLiteral(" / IIF(IdadeMediaDesm>0,IdadeMediaDesm,1) AS GPD FROM ("),
                  QStringLiteral("SELECT Sub0.*, ") + QStringLiteral("   (") + fl(QStringLiteral("SomaIdadeDesmame2")) +
                      QStringLiteral(" / IIF(TotalDesmamados>0,TotalDesmamados,1)) AS IdadeMediaDesm,") + fl(QStringLiteral("TotalPesoLeitegada")) +
                      QStringLiteral("/IIF(TotalDesmamados>0,TotalDesmamados,1) AS PesoMedioDesm FROM ("),
                  QStringLiteral("SELECT SUM(D.nuDesmamado) AS Desmamados, ") + parciais + QStringLiteral(" AS Parciais, SUM(D.nuDesmamado)+IIF(") +
                      parciais + QStringLiteral(">0,") + parciais + QStringLiteral(",0) AS TotalDesmamados,"),
                  QStringLiteral("(SUM((") + s().GetSQLDiferencaDias(QStringLiteral("MV.dtMovimentacao"), QStringLiteral("MV.dtNascimento")) +
                      QStringLiteral(") * D.nuDesmamado)+ IIF(") + idadeParc + QStringLiteral(">0,") + idadeParc +
                      QStringLiteral(",0)) as SomaIdadeDesmame2,"),
                  QStringLiteral("SUM(D.PesoLeitegada)+IIF(SUM(D2.PesoLeitegada)>0,SUM(D2.PesoLeitegada),0) AS TotalPesoLeitegada,"),
                  QStringLiteral("SUM(P.PesoMedioNascimento * P.nuVivo) AS PesoTotalNascimento, SUM(P.nuVivo) AS TotalNascidos, ") +
                      fl(QStringLiteral("SUM(P.PesoMedioNascimento * P.nuVivo)")) +
                      QStringLiteral(" / IIF(SUM(P.nuVivo)>0, SUM(P.nuVivo),1) AS PesoMedioNasc,"),
                  ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM ((emrDesmame D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura)"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaDesmamesParciais() + QStringLiteral(" AS D2 ON D.cdCobertura = D2.cdCobertura)"),
                  QStringLiteral("LEFT JOIN emrMovAnimais AS MV ON D.cdMovAnimais = MV.cdMovAnimais"), ondeEmpresa(QStringLiteral("D"))};
    filtrosPeriodo(l, x, k, n, inicio, fim);
    l << QStringLiteral("AND D.flDesmameParcial = 'N'") << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k)
      << QStringLiteral(") sub0) sub1");
    abre(query, l);
}

// Piglets at risk are those born alive, less the given, plus the received: 12 - 2 + 1 = 11. The
// outer level caps the share, turning 120 into 100; NULL > 100 is not true, so a NULL share passes
// through unchanged.
void TmrSQLPainel::RetornaPainelMortalidadeMaternidade(TvdQuery& query, int k, int n, const QDate& inicio, const QDate& fim) {
    exigePeriodo(k, n);
    const QString x = QStringLiteral("D.dtDesmame");
    // Without the COALESCE calls, one NULL in nuDoado or nuRecebido would make the row's whole
    // expression NULL, and SUM would drop its nuVivo as well. ABS makes the deaths positive
    // whichever sign the joined table gives them.
    QStringList l{QStringLiteral("SELECT Sub1.*, IIF(PercMorteMaterAux>100,100,PercMorteMaterAux) AS PercMorteMater FROM ("),
                  QStringLiteral("SELECT Sub0.*, IIF(TotalVivos > 0,    (") + fl(QStringLiteral("QdeMorteMater")) +
                      QStringLiteral(" / TotalVivos * 100), NULL) AS PercMorteMaterAux FROM ("),
                  QStringLiteral("SELECT SUM(ABS(") + s().GetSQLCoalesce(QStringLiteral("M.Mortes"), QStringLiteral("0")) +
                      QStringLiteral(")) AS QdeMorteMater, SUM(P.nuVivo-") +
                      s().GetSQLCoalesce(QStringLiteral("D.nuDoado"), QStringLiteral("0")) + QLatin1Char('+') +
                      s().GetSQLCoalesce(QStringLiteral("D.nuRecebido"), QStringLiteral("0")) + QStringLiteral(") as TotalVivos, ") + per(x, k) +
                      QStringLiteral(" AS Periodo, ") + ano(x) + QStringLiteral(" AS Ano"),
                  QStringLiteral("FROM ((emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura)"),
                  QStringLiteral("LEFT JOIN ") + s().RetornaTabelaMortesPartos() + QStringLiteral(" AS M ON M.cdParto = P.cdParto)"),
                  ondeEmpresa(QStringLiteral("D")), QStringLiteral("AND D.flDesmameParcial = 'N'")};
    filtrosPeriodo(l, x, k, n, inicio, fim);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k) << QStringLiteral(") sub0) sub1");
    abre(query, l);
}

// Works out the daily gain of one phase from its animal movements: entries are rows with positive
// qtAnimais, exits those matching RetornaCondicaoSaidas. All columns sit on one level, so shared
// expressions are repeated in full.
void TmrSQLPainel::RetornaPainelDesempenhoFase(TvdQuery& query, int f, bool lotesFechados, int k, int n, const QDate& inicio,
                                               const QDate& fim) {
    exigePeriodo(k, n);
    fase(f);
    // With lotesFechados the rows are dated by the lot's exit from the phase. The history is LEFT
    // JOINed, so a lot without that date has NULL here, fails the span filter and drops out.
    const QString x = lotesFechados ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    const QString saida = s().RetornaCondicaoSaidas();
    const QString totalEntrada = QStringLiteral("ABS(SUM(IIF(M.qtAnimais > 0, M.qtAnimais, 0)))");
    const QString pesoEntrada = QStringLiteral("SUM(IIF(M.qtAnimais > 0, M.Peso, 0))");
    // Age in days times animals, so that big movements weigh more: 100 animals at 24 days and 50
    // at 30 add 2400 + 1500 = 3900, and 3900 / 150 = 26.
    const QString somaIdadeEntrada =
        QStringLiteral("SUM(IIF(M.qtAnimais>0,") + s().GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento")) +
        QStringLiteral("*M.qtAnimais,0))");
    const QString totalSaida = QStringLiteral("ABS(SUM(IIF(") + saida + QStringLiteral(", M.qtAnimais+M.qtAnimaisPosAbate, 0)))");
    const QString pesoSaida = QStringLiteral("SUM(IIF(") + saida + QStringLiteral(", M.Peso, 0))");
    const QString somaIdadeSaida = QStringLiteral("ABS(SUM(IIF(") + saida + QStringLiteral(", ") +
                                   s().GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"),
                                                           s().GetSQLCoalesce(QStringLiteral("M.dtNascimento"), QStringLiteral("M.dtMovimentacao"))) +
                                   QStringLiteral(" * ABS(M.qtAnimais+M.qtAnimaisPosAbate), 0)))");
    const auto media = [](const QString& a, const QString& b) {
        return fl(a) + QStringLiteral("/IIF(") + b + QStringLiteral(">0,") + b + QStringLiteral(",1)");
    };
    // Ages are rounded to one decimal before they are subtracted, so GPD builds on the rounded
    // values: 7004 / 100 becomes 70.0.
    const auto idade = [](const QString& a, const QString& b) {
        return QStringLiteral("ROUND(") + fl(a) + QStringLiteral("/IIF(") + b + QStringLiteral(">0,") + b + QStringLiteral(",1),1)");
    };
    const QString idadeSaida = idade(somaIdadeSaida, totalSaida), idadeEntrada = idade(somaIdadeEntrada, totalEntrada);
    const QString pesoMedioSaida = media(pesoSaida, totalSaida), pesoMedioEntrada = media(pesoEntrada, totalEntrada);
    // This is a bare subtraction without parentheses; it has to be wrapped wherever it is placed
    // inside a larger expression.
    const QString dias = idadeSaida + QStringLiteral(" - ") + idadeEntrada;
    // GPD is the weight gained divided by the days stayed: from 6.5 at 24 days to 23.3 at 66 days
    // gives 16.8 / 42 = 0.4. Without exits it is 0, and a stay of zero or fewer days is divided by
    // 1. Type 'O' rows, which the mortality query counts as deaths, stay out.
    QStringList l{QStringLiteral("SELECT"),
                  somaIdadeSaida + QStringLiteral(" AS SomaIdadeSaida,"),
                  idadeSaida + QStringLiteral(" AS IdadeMediaSaida,"),
                  somaIdadeEntrada + QStringLiteral(" AS SomaIdadeEntrada,"),
                  idadeEntrada + QStringLiteral(" AS IdadeMediaEntrada,"),
                  totalEntrada + QStringLiteral(" AS TotalEntrada,"),
                  pesoEntrada + QStringLiteral(" AS TotalPesoEntrada,"),
                  pesoMedioEntrada + QStringLiteral(" AS PesoMedioEntrada,"),
                  totalSaida + QStringLiteral(" AS TotalSaida,"),
                  pesoSaida + QStringLiteral(" AS TotalPesoSaida,"),
                  pesoMedioSaida + QStringLiteral(" AS PesoMedioSaida,"),
                  QStringLiteral("IIF(") + totalSaida + QStringLiteral(" > 0,") + fl(QStringLiteral("(") + pesoMedioSaida + QStringLiteral(" - ") +
                                                                                      pesoMedioEntrada + QStringLiteral(")")) +
                      QStringLiteral(" /       IIF((") + dias + QStringLiteral(")>0,       (") + dias + QStringLiteral("),1),     0) AS GPD,"),
                  ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrMovAnimais M LEFT JOIN emrHistoricoLote H ON ((M.cdLote = H.cdLote) AND (M.cdFase = H.cdFase))"),
                  ondeEmpresa(QStringLiteral("M")), QStringLiteral("AND M.flTipo NOT IN ('O')")};
    // Type 'L' movements count only when the lots are dated by their exit; the other two phase
    // queries follow the same rule.
    if (!lotesFechados) l << QStringLiteral("AND M.flTipo NOT IN ('L')");
    l << QStringLiteral("AND M.cdFase = ") + num(f);
    filtrosPeriodo(l, x, k, n, inicio, fim);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k);
    abre(query, l);
}

// Divides deaths by entries, both from the movement table: type 'O' rows are summed as deaths and
// positive quantities as entries, so 1000 in and 25 dead give 2.5. Without entries in the period
// the result is 0.
void TmrSQLPainel::RetornaPainelMortalidadeFase(TvdQuery& query, const QString& func, int f, bool lotesFechados, int k, int n,
                                                const QDate& inicio, const QDate& fim) {
    exigePeriodo(k, n);
    fase(f);
    const QString x = lotesFechados ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    QStringList l{QStringLiteral("SELECT Sub0.*, IIF(TotalEntradas > 0, (") + fl(QStringLiteral("TotalMortos")) +
                      QStringLiteral(" / TotalEntradas) * 100, 0) AS PercMortalidade FROM ("),
                  QStringLiteral("SELECT ABS(SUM(IIF(M.flTipo = 'O', M.qtAnimais, 0))) AS TotalMortos,"),
                  QStringLiteral("SUM(IIF(M.qtAnimais > 0, M.qtAnimais, 0)) AS TotalEntradas,"),
                  ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo"),
                  QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrHistoricoLote AS H ON M.cdLote = H.cdLote AND M.cdFase = H.cdFase"),
                  ondeEmpresa(QStringLiteral("M")), QStringLiteral("AND M.cdFase = ") + num(f)};
    if (!lotesFechados) l << QStringLiteral("AND M.flTipo <> 'L' ");
    filtrosPeriodo(l, x, k, n, inicio, fim);
    // The condition sits in the shared WHERE, so naming an employee narrows the entries as well as
    // the deaths.
    funcionario(l, QStringLiteral("M.cdFuncionario"), func);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k) << QStringLiteral(") as Sub0");
    abre(query, l);
}

// Divides feed eaten by weight gained. Sub0 sums the movements per period, Sub1 adds mean weights,
// and Sub2 adds the gain and, by a correlated subquery, the feed. 27000 of feed over 10000 of gain
// gives 2.7; the result is 0 when either is not positive.
void TmrSQLPainel::RetornaPainelConversaoAlimentar(TvdQuery& query, int f, bool lotesFechados, int k, int n, const QDate& inicio,
                                                   const QDate& fim) {
    exigePeriodo(k, n);
    fase(f);
    const QString x = lotesFechados ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
    const QString y = lotesFechados ? QStringLiteral("H2.dtSaida") : QStringLiteral("R.dtlancamento");
    // the feed the phase ate (consumption launches), as the phase's index counts it
    const QString racao = QStringLiteral("efabLancamentoRacao");
    QStringList nivel2;
    // For closed lots the gain is what left minus what entered, and the feed is that of lots whose
    // exit from this phase falls in the span, whatever the launch date.
    if (lotesFechados) {
        nivel2 << QStringLiteral("(PesoSai-PesoEnt) AS Ganho,") << QStringLiteral("(SELECT ABS(SUM(R.qtRacao))")
               << QStringLiteral("   FROM ") + racao + QStringLiteral(" AS R")
               << QStringLiteral("   INNER JOIN emrHistoricoLote AS H2 ON R.cdLote = H2.cdLote")
               << QStringLiteral("   WHERE R.") + FiltroEmpresa() << QStringLiteral("   AND R.flTipoLancamento = 'U' AND R.cdFase =") + num(f)
               << QStringLiteral("   AND H2.cdFase =") + num(f) << QStringLiteral("   AND H2.dtSaida >= ") + data(inicio)
               << QStringLiteral("   AND H2.dtSaida <= ") + data(fim) << QStringLiteral("   AND R.cdLote > 0");
    } else {
        // the weight the phase produced, as the phase's index counts it: what left less what came
        // in, and the stock's weight at the period's end less at its start, projected from the
        // farm's growth curve (the period's first and last day within the span)
        const QString meses = num(12 / k);
        // First month of the period. With k = 4 a period has 3 months, so period 3 gives 3 * (3 -
        // 1) + 1 = 7. With k = 1 it is fixed at month 1.
        const QString mes = k == 1 ? QStringLiteral("1") : QStringLiteral("(") + meses + QStringLiteral("*(Periodo-1)+1)");
        const QString primeiro = QStringLiteral("CAST(CAST(Ano AS VARCHAR(4))||'-'||LPAD(CAST(") + mes +
                                 QStringLiteral(" AS VARCHAR(2)), 2, '0')||'-01' AS DATE)");
        // The later of the period's first day and the span's start; the end below takes the
        // earlier of the two ends. A period cut by the span is thus measured only over the days
        // inside it.
        const QString de = QStringLiteral("MAXVALUE(") + primeiro + QStringLiteral(", ") + data(inicio) + QLatin1Char(')');
        const QString ate = QStringLiteral("MINVALUE(DATEADD(") + meses + QStringLiteral(" MONTH TO ") + primeiro + QStringLiteral(") - 1, ") +
                            data(fim) + QLatin1Char(')');
        const auto estoque = [&](const QString& dia) {
            return TmrSQLDesempenhoLote::ExpressaoPesoEstoque(TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa), num(f), dia, false);
        };
        // Opening stock is taken on the day before the first day, so that day's movements are not
        // counted twice. With 9000 out, 2000 in, 5000 in stock at the end and 4000 before, the
        // gain is 8000.
        nivel2 << QStringLiteral("(PesoSai-PesoEnt+") + estoque(ate) + QStringLiteral("-") + estoque(de + QStringLiteral(" - 1")) +
                      QStringLiteral(") AS Ganho,")
               << QStringLiteral("(SELECT IIF(SUM(ABS(R.qtRacao))>0,SUM(ABS(R.qtRacao)),0)")
               << QStringLiteral("   FROM ") + racao + QStringLiteral(" AS R") << QStringLiteral("   WHERE R.") + FiltroEmpresa()
               << QStringLiteral("   AND R.dtLancamento >= ") + data(inicio) << QStringLiteral("   AND R.dtLancamento <= ") + data(fim)
               << QStringLiteral("   AND R.flTipoLancamento = 'U' AND R.cdFase = ") + num(f);
    }
    // Ano and Periodo come from the enclosing row, which ties each feed total to its own period.
    // The closing parenthesis ends the subquery opened in either branch.
    nivel2 << QStringLiteral("   AND ") + ano(y) + QStringLiteral(" = Ano") << QStringLiteral("   AND ") + per(y, k) + QStringLiteral(" = Periodo ")
           << QStringLiteral(") AS QtdeRacao");
    QStringList l{QStringLiteral("SELECT Sub2.*, IIF((Ganho > 0 AND QtdeRacao > 0), (") + fl(QStringLiteral("QtdeRacao")) +
                      QStringLiteral(" / Ganho), 0) AS Conversao FROM ("),
                  QStringLiteral("SELECT Sub1.*, ")};
    l << nivel2;
    l << QStringLiteral("FROM (SELECT Sub0.*, ") + fl(QStringLiteral("PesoEnt")) + QStringLiteral("/IIF(AnimaisEnt>0,AnimaisEnt,1) AS PesoMedioEnt,") +
             fl(QStringLiteral("PesoSai")) + QStringLiteral("/IIF(AnimaisSai>0,AnimaisSai,1) AS PesoMedioSai")
      << QStringLiteral("FROM (SELECT SUM(IIF(M.qtAnimais>0, M.qtAnimais, 0)) AS AnimaisEnt,")
      << QStringLiteral("SUM(IIF((M.qtAnimais<0) AND (M.flTipo<>'O'), ABS(M.qtAnimais), 0)) AS AnimaisSai,")
      << QStringLiteral("SUM(IIF(M.qtAnimais>0, M.Peso, 0)) AS PesoEnt,") << QStringLiteral("SUM(IIF(M.qtAnimais<0, M.Peso, 0)) AS PesoSai,")
      << ano(x) + QStringLiteral(" AS Ano, ") + per(x, k) + QStringLiteral(" AS Periodo")
      << QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrHistoricoLote AS H ON M.cdLote = H.cdLote AND M.cdFase = H.cdFase")
      << ondeEmpresa(QStringLiteral("M")) << QStringLiteral("AND M.cdFase = ") + num(f) << QStringLiteral("AND M.cdLote > 0");
    if (!lotesFechados) l << QStringLiteral("AND M.flTipo <> 'L' ");
    filtrosPeriodo(l, x, k, n, inicio, fim);
    l << QStringLiteral("GROUP BY ") + ano(x) + QStringLiteral(", ") + per(x, k) << QStringLiteral(") as Sub0) as Sub1) as Sub2");
    abre(query, l);
}
