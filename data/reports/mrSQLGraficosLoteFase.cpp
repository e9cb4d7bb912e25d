// Period series of the growing-pig phases and the open lots' balances (see mrSQLGraficosLoteFase.h).
#include "data/reports/mrSQLGraficosLoteFase.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"

using namespace ConvencoesGraficos;

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// Gives the phase code as bare digits: the queries compare it unquoted with cdFase, and
// RetornaGraficoSaldoLotes passes it through TextoSQL to compare it with a text column.
QString fase(int f) { return QString::number(f); }

}  // namespace

// Decides which date puts a movement in a period. For the lots that left, every movement takes the
// exit date of the lot's history row for the phase, so entries, deaths and exits of one lot land
// together in the period it left. Otherwise each movement counts on its own date. The calling
// statement must name emrMovAnimais M and emrHistoricoLote H.
QString TmrSQLGraficosLoteFase::ColunaDataMovimento(bool LotesQueSairam) {
    return LotesQueSairam ? QStringLiteral("H.dtSaida") : QStringLiteral("M.dtMovimentacao");
}

// Returns lines that each begin with AND and read alias M, so they must follow a WHERE that
// already holds a condition. The type 'L' movements are restricted only when movements are read by
// their own date; for the lots that left they stay in.
QStringList TmrSQLGraficosLoteFase::CondicoesSelecao(bool LotesQueSairam, bool IncluiHospital, bool SemTransfSala) {
    QStringList l;
    if (!LotesQueSairam) {
        const QString h = ContextoGranja.flHospital.trimmed();
        // An 'L' movement survives only in this branch, and only when cdLote2 is negative; a null
        // cdLote2 drops it. With flHospital 'V' the choice follows IncluiHospital: false comes
        // here, true goes to the other branch, where no 'L' movement counts.
        if (h == QLatin1String("U") || (h == QLatin1String("V") && !IncluiHospital))
            l << QStringLiteral("AND ((M.flTipo <> 'L') OR ((M.flTipo = 'L') AND (M.cdLote2 < 0)))");
        else
            l << QStringLiteral("AND (M.flTipo <> 'L')");
    }
    if (SemTransfSala) l << QStringLiteral("AND (M.flTipo <> 'S')");
    // Lots with negative codes are the hospital's, so a positive code is what keeps them out; a
    // movement without a lot goes out too, as null fails the comparison.
    if (!IncluiHospital) l << QStringLiteral("AND M.cdLote > 0");
    return l;
}

// Select list of the grouped movements. Every item ends with a comma, so another column must
// follow it. The aliases are read by name in the outer levels of RetornaGraficoDesempenhoFase.
// Deaths are summed and then turned positive with ABS, so the sign stored in qtAnimais does not
// matter to the mortality.
QStringList TmrSQLGraficosLoteFase::ColunasEntradaSaida() {
    return {s().RetornaExpressaoQuantidadeEntradas() + QStringLiteral(" AS TotalEntrada,"),
            s().RetornaExpressaoIdadeEntrada() + QStringLiteral(" AS SomaIdadeEntrada,"),
            s().RetornaExpressaoPesoEntradas() + QStringLiteral(" AS TotalPesoEntrada,"),
            s().RetornaExpressaoDivisao() + QStringLiteral(" AS PesoMedioEntrada,"),
            s().RetornaExpressaoMediaArredondada2() + QStringLiteral(" AS IdadeMediaEntrada,"),
            s().RetornaExpressaoSomaQuantidade() + QStringLiteral(" AS TotalSaida,"),
            s().RetornaExpressaoIdadeSaida() + QStringLiteral(" AS SomaIdadeSaida,"),
            s().RetornaExpressaoSomaPeso() + QStringLiteral(" AS TotalPesoSaida,"),
            s().RetornaExpressaoDivisao2() + QStringLiteral(" AS PesoMedioSaida,"),
            s().RetornaExpressaoMediaArredondada() + QStringLiteral(" AS IdadeMediaSaida,"),
            QStringLiteral("ABS(SUM(IIF(M.flTipo = 'O', M.qtAnimais, 0))) AS TotalMortos,")};
}

// Builds one statement in three levels, because a column computed in one level can only be used by
// name in the next: INTE sums the movements per period, the middle level adds the mortality, and
// EXT derives the days in the phase and the daily gain from the averages.
void TmrSQLGraficosLoteFase::RetornaGraficoDesempenhoFase(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                          const QDate& DataFinal, int Fase, const TFiltros& Filtros,
                                                          bool LotesQueSairam, bool IncluiHospital) {
    // The statement below joins the days table, so its dates have to be prepared for the range
    // before it is opened.
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    const QString data = ColunaDataMovimento(LotesQueSairam);
    // With mean ages of 63 and 168 days, DiasFase is 105; mean weights of 22 and 110 then give a
    // GPD of 88 / 105, about 0.84. A difference of zero, below zero or null becomes 1 day, which
    // keeps the division valid. A period without exits has a GPD of 0. In the middle level, 12
    // deaths on 480 entries give 2.5 percent, and no entries give 0.
    QStringList l{QStringLiteral("SELECT EXT.*,"),
                  QStringLiteral("IIF((EXT.IdadeMediaSaida - EXT.IdadeMediaEntrada) > 0, EXT.IdadeMediaSaida - EXT.IdadeMediaEntrada, 1) AS DiasFase,"),
                  QStringLiteral("IIF(EXT.TotalSaida > 0, (EXT.PesoMedioSaida - EXT.PesoMedioEntrada) /"),
                  QStringLiteral("    IIF((EXT.IdadeMediaSaida - EXT.IdadeMediaEntrada) > 0, EXT.IdadeMediaSaida - EXT.IdadeMediaEntrada, 1), 0) AS GPD"),
                  QStringLiteral("FROM (SELECT INTE.*,"),
                  QStringLiteral("  IIF(INTE.TotalEntrada > 0, CAST(INTE.TotalMortos * 100.00 / INTE.TotalEntrada AS DOUBLE PRECISION), 0) AS PercMortalidade"),
                  QStringLiteral("  FROM (SELECT")};
    l << ColunasEntradaSaida();
    l << ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo);
    // Outer joins keep a movement whose lot has no history row for the phase when it is dated by
    // itself. When dated by H.dtSaida, a missing row or a lot still in the phase gives a null
    // date, and the range conditions below drop it.
    l << QStringLiteral("FROM ((emrMovAnimais M LEFT JOIN emrHistoricoLote H")
      << QStringLiteral("ON ((M.cdLote = H.cdLote) AND (M.cdFase = H.cdFase)))")
      << QStringLiteral("LEFT JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = ") + data + QLatin1Char(')')
      << QStringLiteral("WHERE M.") + FiltroEmpresa();
    // The last argument leaves the type 'S' movements out here, whereas the feed conversion keeps
    // them.
    l << CondicoesSelecao(LotesQueSairam, IncluiHospital, true);
    l << QStringLiteral("AND M.cdFase = ") + fase(Fase)
      << QStringLiteral("AND ") + data + QStringLiteral(" >= ") + s().getFormatedDate(DataInicial)
      << QStringLiteral("AND ") + data + QStringLiteral(" <= ") + s().getFormatedDate(DataFinal);
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    // Must use the same date column and period type as ColunasPeriodo above, or the select list
    // would hold period columns that are not grouped.
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo);
    l << QStringLiteral("  ) INTE") << QStringLiteral(") EXT");
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Divides the feed of each period by the weight gained in it. INTE sums the movements, the next
// level adds the feed, and the outer levels work out the gain, either with the projected weight of
// the stock or from entries and exits alone. Feed and movements must be dated by the same rule,
// hence the two forms of the feed subquery.
void TmrSQLGraficosLoteFase::RetornaGraficoConversaoAlimentar(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                              const QDate& DataFinal, int Fase, const TFiltros& Filtros,
                                                              bool LotesQueSairam, bool IncluiHospital) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    Q_UNUSED(Filtros);  // the conversion takes no drill-down filter
    const QString data = ColunaDataMovimento(LotesQueSairam);
    const QString d1 = s().getFormatedDate(DataInicial), d2 = s().getFormatedDate(DataFinal);
    const QString datas = TabelaDatas();
    // the movements of a period: the stock's weight at each end projected from the farm's growth
    // curve enters the gain, as the phase's index counts it (the hospital's stock with its movements)
    const bool projecao = !LotesQueSairam && TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird;
    // the feed's Datas row D2 falls in the group's year and period
    const QString mesmoPeriodo = QStringLiteral(" AND ") + ExpressaoAno(QStringLiteral("D2.Data"), TipoPeriodo) +
                                 QStringLiteral(" = INTE.Ano AND ") + ExpressaoPeriodo(QStringLiteral("D2.Data"), TipoPeriodo) +
                                 QStringLiteral(" = INTE.Periodo");
    // A scalar subquery correlated with INTE.Ano and INTE.Periodo, so it is only valid in a select
    // that reads from INTE.
    QString racao;
    if (!LotesQueSairam) {
        // the phase's consumption only, as the dashboard and the lot reports count it (a ration bought
        // with its consumption has the purchase and the consumption on the phase)
        racao = QStringLiteral("(SELECT IIF(SUM(ABS(R.qtRacao))>0, SUM(ABS(R.qtRacao)), 0) FROM efabLancamentoRacao R") +
                QStringLiteral(" INNER JOIN ") + datas + QStringLiteral(" D2 ON D2.Data = R.dtLancamento") + QStringLiteral(" WHERE R.") +
                FiltroEmpresa() + QStringLiteral(" AND R.flTipoLancamento = 'U' AND R.cdFase = ") + fase(Fase) + QStringLiteral(" AND R.dtLancamento >= ") + d1 +
                QStringLiteral(" AND R.dtLancamento <= ") + d2 +
                (IncluiHospital ? QString() : QStringLiteral(" AND ((R.cdLote > 0) OR (R.cdLote is null))")) + mesmoPeriodo + QLatin1Char(')');
    } else {
        // Feed follows its lot: it counts in the period the lot left the phase, whatever day it
        // was posted. Feed posted in March for a lot that left in April belongs to April, next to
        // that lot's movements. Feed without a lot finds no history row and is not counted. A
        // period without feed yields null here, not 0 as in the other form.
        racao = QStringLiteral("(SELECT ABS(SUM(R.qtRacao)) FROM (efabLancamentoRacao R") +
                QStringLiteral(" INNER JOIN emrHistoricoLote H2 ON ((H2.cdLote = R.cdLote) AND (H2.cdFase = ") + fase(Fase) +
                QStringLiteral(")))") + QStringLiteral(" INNER JOIN ") + datas + QStringLiteral(" D2 ON D2.Data = H2.dtSaida") +
                QStringLiteral(" WHERE R.") + FiltroEmpresa() + QStringLiteral(" AND R.flTipoLancamento = 'U' AND R.cdFase = ") + fase(Fase) +
                QStringLiteral(" AND H2.dtSaida >= ") + d1 + QStringLiteral(" AND H2.dtSaida <= ") + d2 +
                (IncluiHospital ? QString() : QStringLiteral(" AND (R.cdLote > 0)")) + mesmoPeriodo + QLatin1Char(')');
    }

    // innermost: the movements of each period
    QStringList inte{QStringLiteral("SELECT"),
                     s().RetornaExpressaoQuantidadeEntradas() + QStringLiteral(" AS TotalEntradas,"),
                     s().RetornaExpressaoSomaQuantidade() + QStringLiteral(" AS TotalSaidas,"),
                     s().RetornaExpressaoPesoEntradas() + QStringLiteral(" AS PesoTotalEntrada,"),
                     s().RetornaExpressaoSomaPeso() + QStringLiteral(" AS PesoTotalSaida,"),
                     s().RetornaExpressaoDivisao() + QStringLiteral(" AS PesoEntrada,"),
                     s().RetornaExpressaoDivisao2() + QStringLiteral(" AS PesoSaida,"),
                     ColunasPeriodo(QStringLiteral("D1.Data"), TipoPeriodo, false),
                     QStringLiteral("FROM ((emrMovAnimais M LEFT JOIN emrHistoricoLote H"),
                     QStringLiteral("ON ((M.cdLote = H.cdLote) AND (M.cdFase = H.cdFase)))"),
                     QStringLiteral("LEFT JOIN ") + datas + QStringLiteral(" D1 ON D1.Data = ") + data + QLatin1Char(')'),
                     QStringLiteral("WHERE M.") + FiltroEmpresa()};
    // Type 'S' movements stay in, so the entry and exit expressions receive them.
    inte << CondicoesSelecao(LotesQueSairam, IncluiHospital, false);
    inte << QStringLiteral("AND M.cdFase = ") + fase(Fase) << QStringLiteral("AND ") + data + QStringLiteral(" >= ") + d1
         << QStringLiteral("AND ") + data + QStringLiteral(" <= ") + d2;
    inte << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("D1.Data"), TipoPeriodo);

    // one level up: the feed of the group's period (and its stock dates), read against the
    // group's own year and period columns
    QStringList ext{QStringLiteral("SELECT INTE.*, ") + racao + QStringLiteral(" AS TotalRacao")};
    // The first and last day of each group are taken inside the requested range, so a period cut
    // by it is measured only over the part asked for. A monthly series from 10 January to 20 March
    // gets 10 to 31 January, the whole of February and 1 to 20 March. The text in dias closes the
    // parenthesis that each use opens.
    if (projecao) {
        const QString dias = QStringLiteral(" FROM ") + datas + QStringLiteral(" D2 WHERE D2.Data >= ") + d1 +
                             QStringLiteral(" AND D2.Data <= ") + d2 + mesmoPeriodo + QLatin1Char(')');
        ext << QStringLiteral(", (SELECT MIN(D2.Data)") + dias + QStringLiteral(" AS DataInicialEstoque")
            << QStringLiteral(", (SELECT MAX(D2.Data)") + dias + QStringLiteral(" AS DataFinalEstoque");
    }
    ext << QStringLiteral("FROM (") << inte << QStringLiteral(") INTE");

    QStringList l;
    if (projecao) {
        // Reads the stock dates as columns of tbl0, which is why they are selected one level
        // further in. The opening weight is asked for the day before the first day, so that in
        // consecutive periods the closing day of one is the opening day of the next.
        auto estimado = [&](const QString& dia, const char* nome) {
            return TmrSQLDesempenhoLote::ExpressaoPesoEstoque(TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()), fase(Fase), dia, IncluiHospital) +
                   QStringLiteral(" AS ") + QLatin1String(nome);
        };
        l << QStringLiteral("SELECT EXT.*, ") + s().RetornaExpressaoGanhoPeso({}) + QStringLiteral(" AS Conversao")
          << QStringLiteral("FROM (SELECT tbl0.*, ") + estimado(QStringLiteral("tbl0.DataInicialEstoque-1"), "PesoEstimadoSaldoI") +
                 QStringLiteral(", ") + estimado(QStringLiteral("tbl0.DataFinalEstoque"), "PesoEstimadoSaldoF")
          << QStringLiteral("FROM (") << ext << QStringLiteral(") tbl0) EXT");
    } else {
        // the weight the lots that left produced: what left less what came in, the animals that
        // died in the phase included, as the dashboard and the lot reports count it (the mean gain
        // times the exits would leave out the weight the dead animals came in with)
        const QString g = QStringLiteral("(PesoTotalSaida-PesoTotalEntrada)");
        // With 52000 out, 12000 in and 100000 of feed, the gain is 40000 and the conversion 2.5. A
        // gain of zero or less, or feed that is zero or null, gives 0 instead of a division. This
        // branch also serves movements read by their own date when the database is not Firebird.
        l << QStringLiteral("SELECT EXT.*, ") + g + QStringLiteral(" as GanhoPesoTotal,")
          << QStringLiteral("IIF((") + g + QStringLiteral(" > 0 AND TotalRacao > 0), (TotalRacao / ") + g + QStringLiteral("), 0) AS Conversao")
          << QStringLiteral("FROM (") << ext << QStringLiteral(") EXT");
    }
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// Averages the rows of the temporary table EstoqueLeitaoFase, which must be filled beforehand
// since nothing here does it. The divisor is the number of rows, not of calendar days, so a day
// without a row does not lower the average. Days after today are left out, and a running period is
// averaged up to today.
void TmrSQLGraficosLoteFase::RetornaGraficoEstoqueMedioLeitoes(TvdQuery& Query, int TipoPeriodo, const QDate& DataInicial,
                                                               const QDate& DataFinal, int Fase, const TFiltros& Filtros) {
    mrSQLFirebird.PreparaDatas(Query, DataInicial, DataFinal);
    ExigeTipoPeriodo(TipoPeriodo);
    // The factor 1.00 keeps decimals in the division: stocks of 100 and 101 average 100.50, where
    // integers would give 100.
    QStringList l{QStringLiteral("SELECT IIF(count(*)>0,(1.00*sum(qtEstoque))/count(*), min(qtEstoque)) as EstoqueMedioLeitao,"),
                  ColunasPeriodo(QStringLiteral("AD.Data"), TipoPeriodo),
                  QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase")) + QStringLiteral(" A"),
                  QStringLiteral("INNER JOIN ") + TabelaDatas() + QStringLiteral(" AD ON AD.Data = ") +
                      s().GetSQLDateTimeToDate(QStringLiteral("A.dtMovimentacao")),
                  QStringLiteral("WHERE A.cdFase = ") + fase(Fase),
                  QStringLiteral("AND AD.Data >= ") + s().getFormatedDate(DataInicial),
                  QStringLiteral("AND AD.Data <= ") + s().getFormatedDate(DataFinal),
                  QStringLiteral("AND AD.Data <= CURRENT_DATE")};
    l << LinhasFiltros(Filtros, TRegraFiltro::A);
    l << QStringLiteral("GROUP BY ") + AgrupamentoPeriodo(QStringLiteral("AD.Data"), TipoPeriodo);
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}

// The balance is the sum of all movements of the phase up to and including Data, with no first
// date, because an earlier limit would lose the animals that entered before it. The columns differ
// by context: lots with their age for a single farm, farm names with their totals when
// consolidated.
void TmrSQLGraficosLoteFase::RetornaGraficoSaldoLotes(TvdQuery& Query, int Fase, const QDate& Data) {
    const QString dia = s().getFormatedDate(Data);
    // Shared by both forms below, which put their own select list before it and their grouping
    // after it.
    QStringList interno{QStringLiteral("FROM emrLote L INNER JOIN emrMovAnimais M ON M.cdLote = L.cdLote"),
                        QStringLiteral("WHERE M.") + FiltroEmpresa(), QStringLiteral("AND M.cdFase = ") + fase(Fase),
                        QStringLiteral("AND M.dtMovimentacao <= ") + dia};
    // the farm's single hospital lot is no lot of the phase
    if (ContextoGranja.flHospital.trimmed() == QLatin1String("U")) interno << QStringLiteral("AND L.flSituacao <> ") + TextoSQL(QStringLiteral("H"));
    QStringList l;
    // A lot carries two mean birth dates; the second applies when flSituacao2 holds the code of
    // this phase, the first otherwise. A mean date of 1 March read on 30 April gives an age of 60
    // days, and a lot without a date keeps a null age. The outer level is needed to filter on the
    // summed balance, which hides lots already emptied.
    if (!ContextoGranja.Consolidado()) {
        l << QStringLiteral("SELECT EXT.*,")
          << QStringLiteral("IIF(EXT.DataMediaNasc IS NULL, NULL, ROUND(CAST(") + dia +
                 QStringLiteral(" AS DATE) - EXT.DataMediaNasc, 0)) AS Idade")
          << QStringLiteral("FROM (SELECT L.cdLote, L.nmLote, L.flSituacao, L.flSituacao2, L.cdLote as ordem,")
          << QStringLiteral("IIF(L.flSituacao2 = ") + TextoSQL(fase(Fase)) +
                 QStringLiteral(", L.dtMediaNascimento2, L.dtMediaNascimento) AS DataMediaNasc,")
          << QStringLiteral("SUM(M.qtAnimais) AS SaldoLote") << interno
          << QStringLiteral("GROUP BY L.cdLote, L.nmLote, L.flSituacao, L.flSituacao2, L.dtMediaNascimento, L.dtMediaNascimento2")
          << QStringLiteral(") EXT") << QStringLiteral("WHERE EXT.SaldoLote > 0");
    } else {
        // Groups by the farm code alone and looks the name up outside, so the order follows the
        // code and not the name. Farms without a positive balance do not appear.
        l << QStringLiteral("SELECT (SELECT E.nmEmpresa FROM emrEmpresa E WHERE E.cdEmpresa = EXT.cdEmpresa) AS DESCRICAO, EXT.SaldoLote")
          << QStringLiteral("FROM (SELECT M.cdEmpresa, SUM(M.qtAnimais) AS SaldoLote") << interno << QStringLiteral("GROUP BY M.cdEmpresa")
          << QStringLiteral(") EXT") << QStringLiteral("WHERE EXT.SaldoLote > 0") << QStringLiteral("ORDER BY EXT.cdEmpresa");
    }
    ConvencoesSQL::Abre(Query, l.join(QLatin1Char('\n')));
}
