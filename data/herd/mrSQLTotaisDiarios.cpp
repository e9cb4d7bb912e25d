// Values per calendar day computed inside the database (sow counts, boar stock, a lot's
// stock day by day) and a lot's entry and exit dates by phase.
//
// Firebird 3 does not let a PSQL loop see its own updates through a cursor the way the
// running totals once relied on, so every running total here is a window SUM() OVER, or a
// PSQL variable carried from one row to the next.
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

// Rebuilds the entry and exit dates of one lot in one phase from its movements, then writes them
// to emrHistoricoLote, adding the row first when it is missing. Entry is the first day with a
// positive qtAnimais and exit the last day with a negative one. With +100 on day 45000, -40 on
// 45020 and -60 on 45030, entry is 45000 and exit 45030; had the last movement been -50, ten
// animals would remain and the exit would be written as NULL.
void TmrCustomSQL::AtualizaDatasHistoricoLote(TvdQuery& query, const QString& lote, const QString& fase) {
    const auto cdLote = CodigoLote(lote);
    // The lot is checked before the phase, so a lot without a code, or one that is not a common
    // lot, ends the call silently even when the phase text is invalid. Only a common lot gets as
    // far as the exception below.
    if (!cdLote || !EhLoteComum(*cdLote)) return;
    bool ok = false;
    const int cdFase = fase.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Fase inválida: \"%1\".").arg(fase));
    // Phases up to 2 get no history dates here; the call returns before touching the database.
    if (cdFase <= 2) return;
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString l = QString::number(*cdLote), f = QString::number(cdFase);

    // The same day-number expression feeds both MIN and MAX, so the two results and their marker
    // values are compared on one integer scale.
    const QString dia = GetSQLDateToInt(QStringLiteral("dtMovimentacao"), true);
    // 999999 and 0 stand for "no such movement": they lose against any real day number in MIN and
    // MAX, and the outer SELECT turns them back into null. When no movement matches at all, the
    // aggregates still return one row, with both values null, so the fields below can be read
    // without testing for an empty result.
    AbreTexto(query, {QStringLiteral("SELECT IIF(tbl1.DataEntradaX=999999,null,") + GetSQLIntToDate(QStringLiteral("tbl1.DataEntradaX")) +
                          QStringLiteral(") AS DataEntrada, "),
                      QStringLiteral("       IIF(tbl1.DataSaidaX=0,null,") + GetSQLIntToDate(QStringLiteral("tbl1.DataSaidaX")) +
                          QStringLiteral(") AS DataSaida"),
                      QStringLiteral("FROM ("),
                      QStringLiteral("  SELECT MIN(IIF(qtAnimais>0, ") + dia + QStringLiteral(", 999999)) AS DataEntradaX,"),
                      QStringLiteral("         MAX(IIF(qtAnimais<0, ") + dia + QStringLiteral(", 0)) AS DataSaidaX"),
                      QStringLiteral("  FROM emrMovAnimais"), QStringLiteral("  WHERE cdEmpresa =") + empresa,
                      QStringLiteral("  AND cdLote =") + l, QStringLiteral("  AND cdFase =") + f, QStringLiteral(") AS tbl1")});
    const TvdField e = query.FieldByName(QStringLiteral("DataEntrada"));
    const TvdField s = query.FieldByName(QStringLiteral("DataSaida"));
    // Both dates become SQL literals here, before query is reused for the balance check and the
    // Seek, which replace the result they came from. The text NULL goes unquoted into the UPDATE
    // and so clears the column.
    const QString entrada = e.IsNull() ? QStringLiteral("NULL") : getFormatedDate(e.AsDate());
    QString saida = s.IsNull() ? QStringLiteral("NULL") : getFormatedDate(s.AsDate());
    // a lot that still holds animals in the phase has not left it
    if (saida != QLatin1String("NULL") && RetornaSaldoLoteSala(query, f, l) != 0) saida = QStringLiteral("NULL");

    // The key values must follow the order of the key columns: phase first, then lot.
    if (!Seek(query, QStringLiteral("emrHistoricoLote"), {}, {QStringLiteral("cdHistoricoLote")},
              {QStringLiteral("cdFase"), QStringLiteral("cdLote")}, {f, l})) {
        // Without an entry there is no reason to create a history row. A row that already exists
        // does not take this path, so its dates are still overwritten, with NULL if the movements
        // are gone.
        if (entrada == QLatin1String("NULL")) return;
        InsereHistoricoLote(query, l, f);
    }
    // the row just added gets its dates too
    ExecutaTexto(query, {QStringLiteral("UPDATE emrHistoricoLote"), QStringLiteral("SET dtEntrada =") + entrada,
                         QStringLiteral(",   dtSaida   =") + saida, QStringLiteral("  WHERE cdEmpresa =") + empresa,
                         QStringLiteral("AND cdLote =") + l, QStringLiteral("AND cdFase =") + f});
}

namespace {
// A negative number keeps its sign in the text, so -3 after "AX.Valor+" reads as AX.Valor+-3,
// which SQL takes as a subtraction.
QString literalInteiro(int n) { return QString::number(n); }
}  // namespace

// Turns the sow events into net changes per day and stores them in the Datas rows between inicio
// and fim. Despite the Saldo column names, the values are still daily movements at this point;
// CalculaSaldoDiarioValores is what adds the opening figures and accumulates them. The event table
// must be filled beforehand, and the unnamed parameters have no effect.
void TmrCustomSQL::CalculaSaldoMatrizesDia(TvdQuery& query, int, const QDate& inicio, const QDate& fim, int, int, int, int,
                                           const QDate&) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString eventos = RetornaTabelaTemp(QStringLiteral("xEstoqueMatrizNOVO"));
    // This fragment ends with one extra parenthesis, which closes the "sum(" written before it at
    // each of its three uses. Changing it without that in mind breaks the whole statement. It
    // counts +1 for an 'E' with Ciclo above 0 or a first 'C', and -1 for a '1' or '2' with Ciclo
    // above 0.
    const QString matrizes = QStringLiteral("IIF(M.Flag IN ('E') AND M.Ciclo>0,+1,0) +"
                                            "IIF(M.Flag IN ('1','2') AND M.Ciclo>0,-1,0) +"
                                            "IIF(M.Flag='C' AND M.flPrimeiraCobertura='S',+1,0))");
    // Each event moves one animal between columns, so the sums have to change together. A 'C' with
    // flPrimeiraCobertura 'S' and flMaeDeLeite 'N' gives SaldoMarras -1, SaldoGestantes +1 and
    // SaldoMatrizes +1; a 'D' with flDesmameParcial 'N' gives SaldoLactantes -1 and SaldoVazias
    // +1, leaving SaldoMatrizes alone. Grouping by date gives the MERGE one source row per day.
    // There is no insert branch, so a day missing from Datas is not created, and a day without
    // events keeps its values. MovDiaMatrizes repeats SaldoMatrizes because the later accumulation
    // leaves it as the daily movement.
    ExecutaTexto(query,
                 {QStringLiteral("MERGE INTO ") + datas + QStringLiteral(" AS AX USING ("), QStringLiteral("select"),
                  QStringLiteral("sum(IIF(M.Flag IN ('3','4','P') AND (M.flMaeDeLeite='N'),-1,0) + "
                                 "IIF(M.Flag='C' AND (M.flMaeDeLeite='N'),+1,0) + "
                                 "IIF(M.Flag IN ('1','2') AND (M.Ciclo>0) AND (M.EstadoReprodutivo='G') AND  (M.flMaeDeLeite='N'),-1,0)) "
                                 "as SaldoGestantes,"),
                  QStringLiteral("sum(IIF(M.Flag IN ('D') AND (M.flDesmameParcial='N'),-1,0)+"
                                 "IIF(M.Flag='P',+1,0) +"
                                 "IIF(M.Flag IN ('1','2') AND M.Ciclo>0 AND M.EstadoReprodutivo='L',-1,0)) as SaldoLactantes,"),
                  QStringLiteral("sum(IIF(M.Flag='D' AND (M.flDesmameParcial='N'),+1,0) +"
                                 "IIF(M.Flag IN ('3','4'),+1,0) +"
                                 "IIF((M.Flag='C') AND (M.flPrimeiraCobertura<>'S') AND (M.flMaeDeLeite='N'),-1,0) +"
                                 "IIF((M.Flag='P') AND (M.flMaeDeLeite='S') AND (M.EstadoReprodutivo='L'),-1,0) +"
                                 "IIF(M.Flag IN ('1','2') AND (M.Ciclo>0) AND (M.EstadoReprodutivo='V'),-1,0) +"
                                 "IIF(M.Flag IN ('E') AND M.Ciclo>0,+1,0)) as SaldoVazias,"),
                  QStringLiteral("sum(IIF(M.Flag IN ('E') AND M.Ciclo=0,+1,0) +"
                                 "IIF(M.Flag='C' AND M.flPrimeiraCobertura='S',-1,0) +"
                                 "IIF(M.Flag IN ('1','2') AND M.Ciclo=0,-1,0)) as SaldoMarras,"),
                  QStringLiteral("sum(") + matrizes + QStringLiteral(" as SaldoMatrizes,"),
                  QStringLiteral("sum(") + matrizes + QStringLiteral(" as Valor,"),
                  QStringLiteral("sum(") + matrizes + QStringLiteral(" as MovDiaMatrizes,"),
                  QStringLiteral("M.Data from ") + eventos + QStringLiteral(" as m group by data) AS M "),
                  QStringLiteral("ON AX.Data = M.Data"), QStringLiteral("AND AX.cdEmpresa = ") + empresa,
                  QStringLiteral("AND AX.Data >= ") + getFormatedDate(inicio), QStringLiteral("AND AX.Data <= ") + getFormatedDate(fim),
                  QStringLiteral("WHEN MATCHED THEN"), QStringLiteral("UPDATE"),
                  QStringLiteral("SET AX.SaldoGestantes = M.SaldoGestantes ,"), QStringLiteral("AX.SaldoLactantes = M.SaldoLactantes ,"),
                  QStringLiteral("AX.SaldoVazias = M.SaldoVazias,"), QStringLiteral("AX.SaldoMarras = m.SaldoMarras,"),
                  QStringLiteral("AX.SaldoMatrizes = m.SaldoMatrizes,"), QStringLiteral("AX.Valor = m.Valor,"),
                  QStringLiteral("AX.MovDiaMatrizes = m.MovDiaMatrizes")});
}

// Converts daily movements into closing balances, from data onwards. The opening figures are added
// to the row of that day first, and the block then carries them forward: an opening of 50 with
// movements of 2, -1 and 0 yields 52, 51 and 51. The movements must already be in Datas, and the
// method must run once per filling, since a second run would accumulate values that are already
// balances.
void TmrCustomSQL::CalculaSaldoDiarioValores(TvdQuery& query, int matrizes, int marras, int vazias, int gestantes, int lactantes,
                                             const QDate& data) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString dia = getFormatedDate(data);
    // The sow count goes into both Valor and SaldoMatrizes, which hold the same movement. The day
    // needs a row in Datas, otherwise the UPDATE matches nothing and the balances start from zero.
    ExecutaTexto(query, {QStringLiteral("UPDATE ") + datas + QStringLiteral(" AS AX"),
                         QStringLiteral("SET AX.Valor = AX.Valor+") + literalInteiro(matrizes) + QLatin1Char(','),
                         QStringLiteral("AX.SaldoVazias = AX.SaldoVazias+") + literalInteiro(vazias) + QLatin1Char(','),
                         QStringLiteral("AX.SaldoMatrizes = AX.SaldoMatrizes+") + literalInteiro(matrizes) + QLatin1Char(','),
                         QStringLiteral("AX.SaldoGestantes = AX.SaldoGestantes+") + literalInteiro(gestantes) + QLatin1Char(','),
                         QStringLiteral("AX.SaldoLactantes = AX.SaldoLactantes+") + literalInteiro(lactantes) + QLatin1Char(','),
                         QStringLiteral("AX.SaldoMarras = AX.SaldoMarras+") + literalInteiro(marras),
                         QStringLiteral("WHERE AX.cdEmpresa = ") + empresa, QStringLiteral("AND AX.Data        = ") + dia});
    // The running sums live in variables: each row is written with everything before it,
    // whatever the cursor sees of the rows already written.
    ExecutaTexto(query,
                 {QStringLiteral("EXECUTE BLOCK AS"),
                  QStringLiteral("DECLARE VARIABLE vSaldoGestantes INTEGER = 0;"), QStringLiteral("DECLARE VARIABLE vSaldoLactantes INTEGER = 0;"),
                  QStringLiteral("DECLARE VARIABLE vSaldoVazias INTEGER = 0;"), QStringLiteral("DECLARE VARIABLE vSaldoMarras INTEGER = 0;"),
                  QStringLiteral("DECLARE VARIABLE vSaldoMatrizes INTEGER = 0;"), QStringLiteral("DECLARE VARIABLE vValor DOUBLE PRECISION = 0;"),
                  QStringLiteral("DECLARE VARIABLE vCodigo INTEGER;"), QStringLiteral("DECLARE VARIABLE dGestantes INTEGER;"),
                  QStringLiteral("DECLARE VARIABLE dLactantes INTEGER;"), QStringLiteral("DECLARE VARIABLE dVazias INTEGER;"),
                  QStringLiteral("DECLARE VARIABLE dMarras INTEGER;"), QStringLiteral("DECLARE VARIABLE dMatrizes INTEGER;"),
                  QStringLiteral("DECLARE VARIABLE dValor DOUBLE PRECISION;"), QStringLiteral("BEGIN"),
                  QStringLiteral("  FOR SELECT Codigo, COALESCE(Valor, 0), COALESCE(SaldoGestantes, 0), COALESCE(SaldoLactantes, 0),"),
                  QStringLiteral("             COALESCE(SaldoVazias, 0), COALESCE(SaldoMarras, 0), COALESCE(SaldoMatrizes, 0)"),
                  QStringLiteral("      FROM ") + datas, QStringLiteral("      WHERE cdEmpresa = ") + empresa,
                  QStringLiteral("      AND Data >=") + dia, QStringLiteral("      order by Data, codigo"),
                  QStringLiteral("      INTO :vCodigo, :dValor, :dGestantes, :dLactantes, :dVazias, :dMarras, :dMatrizes"),
                  QStringLiteral("  DO BEGIN"), QStringLiteral("    vValor = vValor + dValor;"),
                  QStringLiteral("    vSaldoGestantes = vSaldoGestantes + dGestantes;"),
                  QStringLiteral("    vSaldoLactantes = vSaldoLactantes + dLactantes;"), QStringLiteral("    vSaldoVazias = vSaldoVazias + dVazias;"),
                  QStringLiteral("    vSaldoMarras = vSaldoMarras + dMarras;"), QStringLiteral("    vSaldoMatrizes = vSaldoMatrizes + dMatrizes;"),
                  QStringLiteral("    UPDATE ") + datas + QStringLiteral(" AX"),
                  QStringLiteral("    SET AX.Valor = :vValor, AX.SaldoGestantes = :vSaldoGestantes, AX.SaldoLactantes = :vSaldoLactantes,"),
                  QStringLiteral("        AX.SaldoVazias = :vSaldoVazias, AX.SaldoMarras = :vSaldoMarras, AX.SaldoMatrizes = :vSaldoMatrizes"),
                  QStringLiteral("    WHERE AX.cdEmpresa = ") + empresa + QStringLiteral(" AND AX.Codigo = :vCodigo;"), QStringLiteral("  END"),
                  QStringLiteral("END")});
}

// Adds the opening value to the row of the given day and then replaces each valor with the sum of
// itself and the rows before it. Rows are taken by Data, with codigo deciding only between rows of
// equal date. Like the sow version, it expects daily movements and must not be repeated over its
// own result.
void TmrCustomSQL::AcumulaValoresDatas(TvdQuery& query, int inicial, const QDate& data) {
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    // An opening of zero or less is skipped, and the running total then starts from the movements
    // alone.
    if (inicial > 0)
        ExecutaTexto(query, {QStringLiteral("UPDATE ") + datas + QStringLiteral(" AS AX"),
                             QStringLiteral("SET AX.Valor = AX.Valor+") + literalInteiro(inicial),
                             QStringLiteral("WHERE AX.cdEmpresa = ") + empresa, QStringLiteral("AND AX.Data =") + getFormatedDate(data)});
    // the whole table, in Codigo order, as a running total
    ExecutaTexto(query, {QStringLiteral("EXECUTE BLOCK AS"), QStringLiteral("DECLARE VARIABLE vTotal DOUBLE PRECISION = 0;"),
                         QStringLiteral("DECLARE VARIABLE vValor DOUBLE PRECISION;"), QStringLiteral("DECLARE VARIABLE vCodigo INTEGER;"),
                         QStringLiteral("BEGIN"),
                         QStringLiteral("  FOR SELECT codigo, COALESCE(valor, 0) FROM ") + datas +
                             QStringLiteral(" ORDER BY Data, codigo INTO :vCodigo, :vValor DO"),
                         QStringLiteral("  BEGIN"), QStringLiteral("    vTotal = vTotal + vValor;"),
                         QStringLiteral("    UPDATE ") + datas + QStringLiteral(" SET valor = :vTotal WHERE codigo = :vCodigo;"),
                         QStringLiteral("  END"), QStringLiteral("END")});
}

// Fills Datas with the boar stock at the end of each day from inicio to fim, leaving out records
// marked as semen. Boars that entered before the period minus those that left before it give the
// opening; daily entries and exits follow, and AcumulaValoresDatas does the sum. With 12 in and 5
// out beforehand the opening is 7; two entries on the first day and one exit on the second give 9
// and then 8.
void TmrCustomSQL::CalculaSaldoInicialReprodutores(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    PreparaDatas(query, inicio, fim);
    const QString empresa = CodigoSQL(vdAplicacao.GetEmpresa());
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    const QString d1 = getFormatedDate(inicio), d2 = getFormatedDate(fim);
    // The comparison is strictly before inicio, because movements on the first day itself are
    // counted by the MERGE below and would otherwise enter twice.
    AbreTexto(query, {QStringLiteral("SELECT X.*, (X.Entradas - X.Saidas) AS SaldoInicial"), QStringLiteral("FROM ("),
                      QStringLiteral("  SELECT SUM(IIF(R.dtEntrada < ") + d1 + QStringLiteral(",1,0)) AS Entradas,"),
                      QStringLiteral("  SUM(IIF(R.dtSaida < ") + d1 + QStringLiteral(",1,0)) AS Saidas"),
                      QStringLiteral("  FROM emrReprodutor AS R"), QStringLiteral("  WHERE R.cdEmpresa =") + empresa,
                      QStringLiteral("  AND R.flEhSemen = 'N'"), QStringLiteral(") X")});
    const TvdField s = query.FieldByName(QStringLiteral("SaldoInicial"));
    // SUM over no boars returns null, and a negative difference makes no sense as a stock, so both
    // become 0. The value is read before query is used for the next statements.
    const int inicial = s.IsNull() || s.AsInteger() <= 0 ? 0 : static_cast<int>(s.AsInteger());

    // The MERGE statements add to the current Valor, so it has to start at 0: a leftover number
    // would be counted in, and a null would stay null.
    SQLUpdate(query, datas, {{QStringLiteral("Valor"), QStringLiteral("0")}}, {{QStringLiteral("cdEmpresa"), empresa}});
    // Boars of the same day are counted first: a MERGE may not match one day twice.
    for (const auto& [coluna, sinal] : {std::pair{QStringLiteral("dtEntrada"), QStringLiteral("+")},
                                        std::pair{QStringLiteral("dtSaida"), QStringLiteral("-")}}) {
        // Entries and exits need separate passes because one boar can belong to two different
        // days. The day and company must both match, and dates outside the period find no row to
        // update.
        ExecutaTexto(query, {QStringLiteral("MERGE INTO ") + datas + QStringLiteral(" AS AX USING ("),
                             QStringLiteral("  SELECT cdEmpresa, ") + coluna + QStringLiteral(" AS Dia, COUNT(*) AS Qtde"),
                             QStringLiteral("  FROM emrReprodutor"),
                             QStringLiteral("  WHERE ") + coluna + QStringLiteral(" IS NOT NULL AND flEhSemen = 'N'"),
                             QStringLiteral("  GROUP BY cdEmpresa, ") + coluna + QStringLiteral(") AS EN"),
                             QStringLiteral("ON AX.Data = EN.Dia AND AX.cdEmpresa=EN.cdEmpresa"),
                             QStringLiteral("AND AX.cdEmpresa = ") + empresa, QStringLiteral("AND AX.Data >=") + d1,
                             QStringLiteral("AND AX.Data <=") + d2, QStringLiteral("WHEN MATCHED THEN"),
                             QStringLiteral("UPDATE SET AX.Valor = AX.Valor ") + sinal + QStringLiteral(" EN.Qtde")});
    }
    // This has to come last: it turns movements into balances, and anything added to a single day
    // afterwards would not reach the days that follow.
    AcumulaValoresDatas(query, inicial, inicio);
}

// Builds the day-by-day stock of a lot in EstoqueLote, with entries, exits, closing stock and the
// average birth date of the animals. A blank lot or room drops that filter and widens the result.
// The cursor text is assembled first and then embedded in a PSQL block that carries stock and
// average from one day to the next.
void TmrCustomSQL::CalculaEstoqueLote(TvdQuery& query, const QString& lote, const QString& fase, const QString& sala) {
    const QString f = fase.trimmed();
    const QString l = lote.trimmed().isEmpty() ? QString() : CodigoSQL(lote);
    // A blank phase, "H" in either case, or "9" means that the movements are not restricted by
    // phase.
    bool semFase = f.isEmpty() || f.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 || f == QLatin1String("9");
    if (!l.isEmpty() && EhLoteHospitalUnico(l)) semFase = true;  // the single hospital holds every phase
    const QString e = QStringLiteral(" SUM(IIF(qtAnimais>0,qtAnimais,0)) ");
    // One row per movement date. The birth date is an average weighted by the animals that came
    // in: 10 born on day 100 and 30 born on day 120 give (1000 + 3600) / 40 = 115. On a day with
    // exits only, the divisor becomes 1 and the result 0, which avoids a division by zero; that 0
    // carries no weight later, because it is multiplied by zero entries.
    QStringList cursor{QStringLiteral("SELECT dtMovimentacao,") + e + QStringLiteral(" as qtEntrada,"),
                       QStringLiteral("ABS(SUM(IIF(qtAnimais<0,qtAnimais,0))) as qtSaida,"),
                       QStringLiteral("SUM(IIF(qtAnimais>0, ") + GetSQLDateToFloat(QStringLiteral("dtNascimento")) + QStringLiteral("*qtAnimais,0)) /"),
                       QStringLiteral("IIF(") + e + QStringLiteral(">0,") + e + QStringLiteral(",1) as dtMediaNascimento"),
                       QStringLiteral("FROM emrMovAnimais"), QStringLiteral("WHERE ") + FiltroEmpresa()};
    if (!l.isEmpty()) cursor << QStringLiteral("AND cdLote = ") + l;
    if (!sala.trimmed().isEmpty()) cursor << QStringLiteral("AND cdSalaLote = ") + CodigoSQL(sala);
    // With flSPS 'D', a request for phase 2 reads the movements stored under cdFase 0.
    if (ContextoGranja.flSPS.trimmed() == QLatin1String("D") && f == QLatin1String("2"))
        cursor << QStringLiteral("AND cdFase = 0");
    else if (!semFase)
        cursor << QStringLiteral("AND cdFase = ") + CodigoSQL(f);
    // The date order is essential, since the block below derives each stock from the previous row.
    cursor << QStringLiteral("GROUP BY dtMovimentacao") << QStringLiteral("ORDER BY dtMovimentacao");

    const QString estoque = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    QStringList l2{QStringLiteral("EXECUTE BLOCK AS"),
                   QStringLiteral("DECLARE VARIABLE vcdAuto INTEGER = 0;"),
                   QStringLiteral("DECLARE VARIABLE vData TIMESTAMP;"),
                   QStringLiteral("DECLARE VARIABLE vEntrada BIGINT;"),
                   QStringLiteral("DECLARE VARIABLE vSaida BIGINT;"),
                   QStringLiteral("DECLARE VARIABLE vMediaNascimento DOUBLE PRECISION;"),
                   QStringLiteral("DECLARE VARIABLE vMediaEstoque DOUBLE PRECISION = 0;"),
                   QStringLiteral("DECLARE VARIABLE vEstoque BIGINT = 0;"),
                   QStringLiteral("BEGIN"),
                   QStringLiteral("  FOR")};
    // The cursor becomes the body of the FOR, so its five columns must keep the order of the INTO
    // list that follows.
    for (const QString& c : cursor) l2 << QStringLiteral("    ") + c;
    // The average is updated before the stock, because it needs the stock held before this day's
    // movements. With 40 animals averaging 115 and 10 arriving at 140, it becomes (4600 + 1400) /
    // 50 = 120. Exits lower the stock but leave the average unchanged, as if the animals leaving
    // were of average age. The IF keeps the previous average when stock plus entries is not
    // positive, so the divisor is never zero. The first row seeds the average, and codigo counts
    // from 1.
    l2 << QStringLiteral("    INTO :vData, :vEntrada, :vSaida, :vMediaNascimento") << QStringLiteral("  DO BEGIN")
       << QStringLiteral("    IF (vcdAuto = 0) THEN BEGIN") << QStringLiteral("      vMediaEstoque = vMediaNascimento;")
       << QStringLiteral("      vEstoque = 0;") << QStringLiteral("    END") << QStringLiteral("    vcdAuto = vcdAuto + 1;")
       << QStringLiteral("    IF (((vEntrada > 0) OR (vEstoque > 0)) AND ((vEstoque + vEntrada) > 0)) THEN")
       << QStringLiteral("      vMediaEstoque = ((vMediaEstoque * vEstoque) + (vMediaNascimento * vEntrada)) / (vEstoque + vEntrada);")
       << QStringLiteral("    vEstoque = vEstoque + (vEntrada - vSaida);")
       << QStringLiteral("    INSERT INTO ") + estoque +
              QStringLiteral(" (codigo, dtMovimentacao, qtEntrada, qtSaida, dtMediaNascimento, dtMediaEstoque, qtEstoque)")
       << QStringLiteral("    VALUES (:vcdAuto, :vData, :vEntrada, :vSaida, :vMediaNascimento, :vMediaEstoque, :vEstoque);")
       << QStringLiteral("  END") << QStringLiteral("END");
    ExecutaTexto(query, l2);
}

// Prepares the calendar rows for the period and opens a list of dates for a form, with CampoAux1
// as an empty column. The date format depends on the farm's calendar setting.
void TmrCustomSQL::RetornaDatasFormulario(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    PreparaDatas(query, inicio, fim);
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
    QStringList l;
    // Calendar 'G' returns the date itself. Otherwise the day number is shifted by 25203 and cut
    // to its last three digits: 45000 gives 19797 and shows as 797. These labels repeat after 1000
    // days, so they do not identify a date over longer periods.
    if (ContextoGranja.flCalendario.trimmed() == QLatin1String("G"))
        l << QStringLiteral("SELECT Data, null AS CampoAux1");
    else
        l << QStringLiteral("SELECT Right(") + GetSQLDateToInt(QStringLiteral("Data"), true) + QStringLiteral(" -25203,3) AS Data, null AS CampoAux1");
    // The null test also provides the WHERE to which the optional limits attach with AND. Data
    // here means the table column, not the shortened label of the same name, so the limits compare
    // real dates.
    l << QStringLiteral("FROM ") + datas << QStringLiteral("WHERE Data IS NOT NULL");
    // Each limit is applied only when its date was given, so either side of the period can stay
    // open.
    if (DataInformada(inicio)) l << QStringLiteral("AND Data >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND Data <=") + getFormatedDate(fim);
    AbreTexto(query, l);
}
