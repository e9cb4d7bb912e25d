// The lot card queries (see mrSQLCartaoLote.h).
#include "data/reports/mrSQLCartaoLote.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

namespace {

// One shared object supplies the SQL dialect and also holds the registered temporary tables, so
// what DeclaraGrupoLotes registers through it is not private to one query.
TmrCustomSQL& s() { return mrSQLFirebird; }
// The ratios of the economic result pass their dividend through this, because Firebird can drop
// the fraction when both sides of a division are integers.
QString dbl(const QString& x) { return s().GetSQLFloat(x); }
QString cc2() { return s().GetSQLConcat(); }

// Replaces whatever the query held and leaves it open, positioned for the caller to read.
void abre(TvdQuery& q, const QStringList& l) {
    q.Close();
    q.SQL() = l;
    q.Open();
}

// A phase as callers pass it: a code, or empty (or negative) for every phase.
QString faseOuTodas(const QString& fase) {
    const QString f = fase.trimmed();
    if (f.isEmpty()) return {};
    const QString c = TmrCustomSQL::CodigoSQL(f);
    // Both "" and "-1" come back empty, and the callers then leave out the phase condition; "5"
    // comes back as a code ready for their IN list.
    return c.toLongLong() < 0 ? QString() : c;
}

// The source the group members read: the lot's movements with its history in each phase.
QStringList origemLotesFechados() {
    // A lot appears once per movement, so the callers must group. X is the GrupoLotes temporary
    // table, which has to exist before this text is run; the left join leaves X.cdLote NULL for
    // lots not in the group, and RetornaSelecaoLotes relies on that for its mark.
    return {QStringLiteral(" FROM (((emrMovAnimais AS M "),
            QStringLiteral("   INNER JOIN (emrLote AS L LEFT JOIN evdEntidade AS E ON L.cdEntidade = E.cdEntidade) ON M.cdLote = L.cdLote) "),
            QStringLiteral("   LEFT JOIN emrHistoricoLote AS H ON M.cdLote = H.cdLote AND M.cdFase = H.cdFase AND M.cdEmpresa = H.cdEmpresa) "),
            QStringLiteral("   LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")) + QStringLiteral(" As X On M.cdLote = X.cdLote  ) ")};
}

}  // namespace

void TmrSQLCartaoLote::RetornaMovimentacaoEstoqueLote(TvdQuery& Query, TvdQuery& QueryAux, const QString& Lote, const QDate& DataInicial,
                                                      const QDate& DataFinal) {
    const QString lote = TmrCustomSQL::CodigoSQL(Lote);
    // Has to come before the SELECT, which reads its rows from the EstoqueLote temporary table. It
    // works on QueryAux, so Query is only touched at the end.
    s().LimpaEstoqueLoteData(QueryAux, lote, {});
    const QString estoque = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    // The period counts only when both dates are given; with a single one the whole history is
    // listed, without an opening row.
    const bool periodo = TmrCustomSQL::DataInformada(DataInicial) && TmrCustomSQL::DataInformada(DataFinal);
    QStringList l;
    if (periodo) {
        // The opening balance is the newest stock row before the period, by date and then by code,
        // shown with the date of the day before: a period from 10 March opens with a row dated 9
        // March. It moves 0 animals and carries only the stock. When nothing precedes the period
        // there is no such row. The extra SELECT level gives this branch its own ORDER BY, which
        // the row limit needs in order to pick the newest.
        QString evento = Traduz(QStringLiteral("Saldo inicial"));
        evento.remove(QLatin1Char('&'));
        l << QStringLiteral("SELECT * FROM (") << QStringLiteral("SELECT * FROM (")
          << QStringLiteral("SELECT ") + s().GetSQLTop() + QStringLiteral(" 1 X.codigo, F.nmFase AS Fase, ") +
                 s().getFormatedDateTime(QDateTime(DataInicial.addDays(-1), QTime(0, 0))) + QStringLiteral(" AS dtMovimentacao, ") +
                 TmrCustomSQL::ComoTexto(TextoSQL(evento), 60) + QStringLiteral(" AS evento,")
          << QStringLiteral("0 AS qtAnimais, qtEstoque, '' AS relacao, '' AS nmCampo1, '' AS vlCampo1 ")
          << QStringLiteral("FROM (") + estoque + QStringLiteral(" X ") << QStringLiteral("INNER JOIN emrFase F ON X.cdFase = F.cdFase) ")
          << QStringLiteral("WHERE X.dtMovimentacao < ") + s().getFormatedDate(DataInicial)
          << QStringLiteral("ORDER BY X.dtMovimentacao DESC, X.codigo DESC) AS Abertura") << QStringLiteral("UNION");
    }
    // Entries stay positive and exits turn negative: with no entry and an exit of 12 the row shows
    // -12.
    l << QStringLiteral(" SELECT X.codigo, F.nmFase AS Fase, dtMovimentacao, evento, IIF(qtEntrada > 0, qtEntrada, ")
      << QStringLiteral("       qtSaida*(-1)) AS qtAnimais, qtEstoque, relacao , nmCampo1, vlCampo1")
      << QStringLiteral(" FROM (") + estoque + QStringLiteral(" X ") << QStringLiteral("   INNER JOIN emrFase F ON X.cdFase = F.cdFase) ");
    // This branch also closes the derived table opened with the opening balance, so both blocks
    // must hang on the same condition or the parentheses no longer match.
    if (periodo)
        l << QStringLiteral("WHERE X.dtMovimentacao >= ") + s().getFormatedDate(DataInicial)
          << QStringLiteral("AND X.dtMovimentacao <= ") + s().getFormatedDate(DataFinal) << QStringLiteral(") AS Movimentos");
    // The opening row keeps the code of the stock row it was taken from, and that code decides its
    // place in the list.
    l << QStringLiteral("ORDER BY codigo");
    abre(Query, l);
}

void TmrSQLCartaoLote::RetornaResultadoEconomicoLote(TvdQuery& Query, const QString& Lote, const QString& Fase) {
    const QString l = TmrCustomSQL::CodigoSQL(Lote);
    // Only a blank phase means the whole lot here; a negative code is not turned into every phase,
    // as faseOuTodas does.
    const QString f = Fase.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Fase);
    // This text is glued behind an alias and a dot, as in "M." or "L.", so it must start with a
    // bare column name.
    const QString farm = FiltroEmpresa();
    auto daFase = [&](const QString& alias) { return f.isEmpty() ? QString() : QStringLiteral(" AND ") + alias + QStringLiteral(".cdFase =") + f; };
    // Decides where the vaccine price comes from. RetornaFichaLoteDetalhe tests the same
    // condition, and the two must agree for the card's lines to be valued like this result.
    const bool porCompra = ContextoGranja.flConsumoVacinaPelaCompra &&
                           (ContextoGranja.flSPS.trimmed() == QLatin1String("H") || ContextoGranja.flSPS.trimmed() == QLatin1String("T"));
    // One scalar subquery per product type over the same launches. By purchase, the quantity is
    // multiplied by the unit price of the launch it originated from, and a launch without origin
    // adds nothing, since SUM skips NULL. Otherwise the quantity is first converted by
    // relacaoUnidade: 50 used with a relation of 10 and a current cost of 20 gives 5 * 20 = 100. A
    // relation of zero or NULL counts as 1.
    auto vacinas = [&](const char* tipo, const char* alias) {
        const QString soma = porCompra ? QStringLiteral("(SELECT SUM(ABS(L.qtVacina)*X.vlUnitario)")
                                       : QStringLiteral("(SELECT SUM(ABS(") + dbl(QStringLiteral("L.qtVacina")) +
                                             QStringLiteral("/IIF(V.relacaoUnidade>0,V.relacaoUnidade,1))*L.vlCustoAtual)");
        return soma + QStringLiteral("    FROM (emrLancamentoVacina AS L INNER JOIN emrVacina AS V    ON L.cdVacina = V.cdVacina)") +
               (porCompra ? QStringLiteral(" LEFT JOIN emrLancamentoVacina AS X ON L.cdLancamentoVacinaOrigem = X.cdLancamentoVacina") : QString()) +
               QStringLiteral("    WHERE L.") + farm + QStringLiteral("    AND V.flTipo = '") + QLatin1String(tipo) + QStringLiteral("'    AND L.cdLote =") + l +
               daFase(QStringLiteral("L")) + QStringLiteral(") AS ") + QLatin1String(alias) + QLatin1Char(',');
    };
    // The salvage entry of a death (or of a usable-death sale): the account the death form
    // writes for the phase. Summed per movement, so several finance rows never repeat it.
    const QString conta = QStringLiteral("IIF(M.cdFase IN (5, 6, 8), 7, 6)");
    // Tied to the movement and its lot, this is NULL when the movement has no entry in that
    // account; the SUM around it skips the NULL and COALESCE turns an all-NULL total into 0.
    const QString salvamento = QStringLiteral("(SELECT SUM(ABS(F.vlMovimento)) FROM evdMovFinanceira AS F WHERE F.cdOrigemMovimento = M.cdMovAnimais "
                                              "AND F.cdLote = M.cdLote AND F.cdConta = ") + conta + QLatin1Char(')');
    // Covers usable deaths and sales of type 'O'. The sale condition below excludes that same sale
    // type, so no movement's value enters the receipts twice.
    const QString aproveitavel = QStringLiteral("((M.flTipo = 'O') OR (M.flTipo = 'V' AND M.flTipoVenda = 'O'))");
    // Only deaths with a salvage entry are counted, so the average value per head is not diluted
    // by animals that brought in nothing.
    const QString comSalvamento = QStringLiteral("EXISTS (SELECT 1 FROM evdMovFinanceira AS F WHERE F.cdOrigemMovimento = M.cdMovAnimais "
                                                 "AND F.cdLote = M.cdLote AND F.cdConta = ") + conta + QLatin1Char(')');
    const QString venda = QStringLiteral("M.flTipo = 'V' and M.flTipoVenda <> 'O'");
    // The levels are nested because a column alias cannot be used in the SELECT that defines it:
    // raw totals, then NULLs turned to 0, then expense, profit and return. One NULL part would
    // void the whole expense sum, hence the COALESCE step. With sales of 10000 for 80 animals and
    // expenses of 8000, the profit is 2000, the return 2000 / 8000 * 100 = 25 and the gain per
    // animal 125 - 100 = 25. Divisors of zero become 1 or make the result NULL. The two sources of
    // other expenses are summed for the whole lot, whatever the phase.
    QStringList q{
        QStringLiteral("SELECT Sub4.*,"), QStringLiteral("    IIF(Despesa > 0, RetornoCapitalAux, NULL) AS RetornoCapital"), QStringLiteral("FROM ("),
        QStringLiteral("SELECT Sub3.*,"),
        QStringLiteral("    IIF(TotalPesoVendas>0,") + dbl(QStringLiteral("Lucro")) + QStringLiteral("/IIF(Despesa>0,Despesa,1)*100,NULL) AS RetornoCapitalAux,"),
        QStringLiteral("    ValorVendasLeitao-DespesaLeitao AS GanhoLeitao,"), QStringLiteral("    ValorVendasKg-DespesaKg AS GanhoKg"), QStringLiteral("FROM ("),
        QStringLiteral("SELECT Sub2.*,"),
        QStringLiteral("    IIF(TotalVendas>0,") + dbl(QStringLiteral("Despesa")) + QStringLiteral("/TotalVendas,NULL) AS DespesaLeitao,"),
        QStringLiteral("    IIF(TotalPesoVendas>0,") + dbl(QStringLiteral("Despesa")) + QStringLiteral("/TotalPesoVendas,NULL) AS DespesaKg,"),
        QStringLiteral("    IIF(TotalPesoVendas>0,IIF(Receita>0,Receita,0)-IIF(Despesa>0,Despesa,0),NULL) AS Lucro"), QStringLiteral("FROM ("),
        QStringLiteral("SELECT Sub1.*,"),
        QStringLiteral("    ValorCompras+ValorRacao+ValorVacina+ValorMedicamento+ValorMaterial+ValorOutrasDespesas AS Despesa,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorRacao")) + QStringLiteral("/IIF(TotalEntradas>0,TotalEntradas,1) AS ValorRacaoLeitao"),
        QStringLiteral("FROM ("), QStringLiteral("SELECT Sub0.*,"),
        QStringLiteral("    COALESCE(ValorOutrasDespesasAux,0)+COALESCE(ValorOutrasDespesasAux2,0) AS ValorOutrasDespesas,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorMortesAproveitaveis")) +
            QStringLiteral("/IIF(TotalMortesAproveitaveis>0,TotalMortesAproveitaveis,1) AS ValorMortesAproveitaveisLeitao,"),
        QStringLiteral("    ValorVendas + ValorMortesAproveitaveis AS Receita,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorVendas")) + QStringLiteral("/IIF(TotalVendas>0,TotalVendas,1) AS ValorVendasLeitao,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorVendas")) + QStringLiteral("/IIF(TotalPesoVendas>0,TotalPesoVendas,1) AS ValorVendasKg,"),
        QStringLiteral("    COALESCE(ValorMaterialAux,0) AS ValorMaterial,"), QStringLiteral("    COALESCE(ValorMedicamentoAux,0) AS ValorMedicamento,"),
        QStringLiteral("    COALESCE(ValorVacinaAux,0) AS ValorVacina,"), QStringLiteral("    COALESCE(ValorRacaoAux,0) AS ValorRacao,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorCompras")) + QStringLiteral("/IIF(TotalCompras>0,TotalCompras,1) AS ValorComprasLeitao,"),
        QStringLiteral("    ") + dbl(QStringLiteral("ValorCompras")) + QStringLiteral("/IIF(TotalPesoCompras>0,TotalPesoCompras,1) AS ValorComprasKg"),
        QStringLiteral("FROM ("), QStringLiteral("SELECT"),
        QStringLiteral("Sum(IIF(M.flTipo = 'C',M.qtAnimais,0)) AS TotalCompras,"),
        QStringLiteral("Sum(IIF(M.flTipo = 'C',M.Peso,0)) AS TotalPesoCompras,"),
        QStringLiteral("COALESCE(Sum(IIF(M.flTipo = 'C',M.Valor,0)),0) AS ValorCompras,"),
        QStringLiteral("Sum(IIF(M.qtAnimais>0,M.qtAnimais,0)) AS TotalEntradas,"),
        s().RetornaCustoRacaoLote(l, f) + QStringLiteral(" AS ValorRacaoAux,"),
        vacinas("V", "ValorVacinaAux"),
        vacinas("M", "ValorMedicamentoAux"),
        QStringLiteral(" (SELECT SUM(ABS(L.qtMaterial)*L.vlCustoAtual)   FROM (emrLancamentoMaterial AS L INNER JOIN emrMaterial AS MA   ON L.cdMaterial = MA.cdMaterial)   WHERE L.") +
            farm + QStringLiteral("  AND L.cdLote =") + l + daFase(QStringLiteral("L")) + QStringLiteral(") AS ValorMaterialAux,"),
        QStringLiteral("Sum(IIF(") + venda + QStringLiteral(",ABS(M.qtAnimais),0)) AS TotalVendas,"),
        QStringLiteral("Sum(IIF(") + venda + QStringLiteral(",M.Peso,0)) AS TotalPesoVendas,"),
        QStringLiteral("COALESCE(Sum(IIF(") + venda + QStringLiteral(",M.Valor,0)),0) AS ValorVendas,"),
        QStringLiteral("Sum(IIF(") + aproveitavel + QStringLiteral(" AND ") + comSalvamento + QStringLiteral(", ABS(M.qtAnimais), 0)) AS TotalMortesAproveitaveis,"),
        QStringLiteral("COALESCE(Sum(IIF(") + aproveitavel + QStringLiteral(", ") + salvamento + QStringLiteral(", 0)),0) AS ValorMortesAproveitaveis,"),
        QStringLiteral("(SELECT SUM(ABS(F.vlMovimento))    FROM evdMovFinanceira AS F    WHERE F.") + farm +
            QStringLiteral("    AND vlMovimento < 0    AND cdConta IS NOT NULL    AND F.cdLote =") + l + QStringLiteral(") AS ValorOutrasDespesasAux,"),
        QStringLiteral("(SELECT SUM(ABS(CN.vlContaNota)) FROM (evdNota AS N INNER JOIN evdContaNota AS CN ON N.cdNota = CN.cdNota) WHERE N.") + farm +
            QStringLiteral(" AND CN.cdLote =") + l + QStringLiteral(") AS ValorOutrasDespesasAux2"),
        QStringLiteral("FROM emrMovAnimais AS M"),
        QStringLiteral("WHERE M.") + farm,
        QStringLiteral("AND M.cdLote =") + l + daFase(QStringLiteral("M")),
        QStringLiteral(") AS Sub0"), QStringLiteral(") AS Sub1"), QStringLiteral(") AS Sub2"), QStringLiteral(") AS Sub3"), QStringLiteral(") AS Sub4")};
    // The innermost SELECT aggregates without GROUP BY, so one row comes back even for a lot
    // without movements.
    abre(Query, q);
}

// The sum runs over all weanings of the lot, and the single row holds NULL, not 0, when there are
// none.
void TmrSQLCartaoLote::RetornaDesmamadosLote(TvdQuery& Query, const QString& Lote) {
    abre(Query, {QStringLiteral("SELECT tbl1.*"), QStringLiteral("FROM ("), QStringLiteral("   SELECT SUM(nuDesmamado) AS Desmamados"),
                 QStringLiteral("   FROM emrDesmame"), QStringLiteral("   WHERE cdLote =") + TmrCustomSQL::CodigoSQL(Lote), QStringLiteral(") AS tbl1")});
}

// Walks back from the receiving farrowing: maternity movements whose destination is Parto lead to
// their origin farrowings, and the shared cdCobertura leads from those to the weanings. Only
// weanings whose automatic flag equals Gerado are deleted; without such movements nothing is. The
// joins sit in a subquery because a Firebird DELETE names a single table.
void TmrSQLCartaoLote::ExcluiDesmamesPartosOrigem(TvdQuery& Query, const QString& Parto, const QString& Gerado) {
    Query.Close();
    Query.SQL() = QStringList{QStringLiteral("DELETE FROM emrDesmame"), QStringLiteral("WHERE cdDesmame IN"), QStringLiteral("("),
                              QStringLiteral("  SELECT D.cdDesmame"), QStringLiteral("  FROM emrDesmame AS D INNER JOIN"),
                              QStringLiteral("      (emrParto AS P INNER JOIN emrMovMaternidade AS M"),
                              QStringLiteral("       ON P.cdParto = M.cdPartoOrigem) ON D.cdCobertura = P.cdCobertura"),
                              QStringLiteral("  WHERE M.cdPartoDestino =") + TmrCustomSQL::CodigoSQL(Parto),
                              QStringLiteral("  AND D.flGeradoAutomaticamente =") + TextoSQL(Gerado.trimmed()), QStringLiteral(")")};
    Query.ExecSQL();
}

// Must run before RetornaSelecaoLotes and InsereLotesGrupo, which both join this table. Recreating
// it also drops the lots already chosen, so a new call starts an empty group.
void TmrSQLCartaoLote::DeclaraGrupoLotes() {
    const QStringList colunas{s().getSQLColuna(QStringLiteral("cdLote"), TvdTipoCampo::ftInteger, false, true, {}, 0, 0),
                              s().getSQLColuna(QStringLiteral("cdEmpresa"), TvdTipoCampo::ftInteger, false, true, {}, 0, 0),
                              s().getSQLColuna(QStringLiteral("Lote"), TvdTipoCampo::ftString, false, true, {}, 0, 30),
                              s().getSQLColuna(QStringLiteral("Ordem"), TvdTipoCampo::ftInteger, false, true, {}, 0, 0)};
    s().RegistraTabelaTemporaria(QStringLiteral("GrupoLotes"), colunas);
    RecriaTabelaTemp(QStringLiteral("GrupoLotes"));
}

void TmrSQLCartaoLote::RetornaSelecaoLotes(TvdQuery& Query, const QString& Fase) {
    const QString fase = faseOuTodas(Fase);
    // A lot already in the group is marked '>', which the left join to GrupoLotes makes possible
    // without hiding the others.
    QStringList l{QStringLiteral(" SELECT "), QStringLiteral("   L.cdLote, L.nmLote, IIF(X.cdLote Is Not Null,'>','') As Selecionada")};
    l << origemLotesFechados() << QStringLiteral(" WHERE M.") + FiltroEmpresa();
    if (!fase.isEmpty()) l << QStringLiteral(" AND M.cdFase IN (") + fase + QStringLiteral(") ");
    // The exit date test makes the left join to the history act as an inner one: a lot with no
    // closed phase history drops out. As dtEntrada is part of the grouping, a lot with different
    // entry dates in several phases gives one line for each; the most recent exits come first.
    l << QStringLiteral(" AND not H.dtSaida is null") << QStringLiteral(" GROUP BY L.cdLote, L.nmLote, H.dtEntrada, IIF(X.cdLote Is Not Null,'>','')")
      << QStringLiteral(" ORDER BY MAX(H.dtSaida) DESC, L.nmLote DESC");
    abre(Query, l);
}

// Adds in one statement the closed lots that are not yet in the group. "Closed" here means
// flSituacao = 'F' on the lot itself, while RetornaSelecaoLotes goes by the exit date of the phase
// history, so the two lists can differ.
void TmrSQLCartaoLote::InsereLotesGrupo(TvdQuery& Query, const QString& Fase) {
    const QString fase = faseOuTodas(Fase);
    const QString grupo = RetornaTabelaTemp(QStringLiteral("GrupoLotes"));
    // Every added lot gets the same high Ordem, so sorting by it puts them behind rows with a
    // smaller value.
    QStringList l{QStringLiteral("INSERT INTO ") + grupo, QStringLiteral("(cdLote, cdEmpresa, Lote, Ordem)"), QStringLiteral(" SELECT "),
                  QStringLiteral("   L.cdLote, L.cdEmpresa, L.nmLote, 9999999 ")};
    // NOT IN keeps a second call from adding a lot again. It depends on the group having no NULL
    // cdLote, since a single one would make the test fail for every lot.
    l << origemLotesFechados() << QStringLiteral(" WHERE M.") + FiltroEmpresa()
      << QStringLiteral(" AND L.cdLote NOT IN (SELECT cdLote FROM ") + grupo + QStringLiteral(")");
    if (!fase.isEmpty()) l << QStringLiteral(" AND M.cdFase IN (") + fase + QStringLiteral(") ");
    // one row per lot: a lot closed in several phases is added once
    l << QStringLiteral("AND L.flSituacao = 'F'") << QStringLiteral(" GROUP BY L.cdLote, L.cdEmpresa, L.nmLote");
    Query.Close();
    Query.SQL() = l;
    Query.ExecSQL();
}

// Expects an open query and leaves it at its end. Values are joined as they come, without quotes
// and with duplicates kept, as in 12,15,15, so only numeric codes suit an IN list. An empty query
// gives an empty text, and IN () is not valid SQL, so callers have to test for that.
QString TmrSQLCartaoLote::RetornaListaCampo(TvdQuery& Query, const QString& Campo) {
    QStringList valores;
    for (Query.First(); !Query.Eof(); Query.Next()) valores << Query.FieldByName(Campo).AsString();
    return valores.join(QLatin1Char(','));
}

namespace {

// Gives a translated label as a quoted SQL literal. The & is removed so that it does not show in
// print, and the common width of 100 lets labels of different lengths share a column of the UNION.
QString rotulo(const QString& texto) {
    QString t = Traduz(texto);
    t.remove(QLatin1Char('&'));
    return TmrCustomSQL::ComoTexto(TextoSQL(t), 100);
}

// The withdrawal columns of a vaccine line: days and the day the withdrawal ends.
QString carencia() {
    // The two columns stay, as NULLs, because dropping them would shift the later columns of this
    // UNION branch.
    if (vdAplicacao.GetMultiLanguage()) return QStringLiteral("NULL AS nmCampo6, NULL AS vlCampo6,");
    // Adding a number to a date in Firebird adds days: a launch on 10/03/24 with 21 days ends on
    // 31/03/24.
    const QString fim = QStringLiteral("LV.dtLancamento+VA.nuDiasCarencia");
    // Calendar type 'G' prints the date itself. The other types print a running day number
    // instead: the date less 25203 as an integer, cut to its last three digits, so 18432 shows as
    // 432.
    const QString dia = ContextoGranja.TipoCalendario() == QLatin1Char('G')
                            ? s().GetSQLFormatDate(fim, QStringLiteral("dd/mm/yy"))
                            : QStringLiteral("Right(CAST(") + s().GetSQLDateToInt(QStringLiteral("(") + fim + QStringLiteral("-25203)"), true) +
                                  QStringLiteral(" AS VARCHAR(20)),3)");
    // Prints, for example, "21 dias - 31/03/24". A product without withdrawal days must give an
    // empty text here, since joining a NULL would make the whole value NULL.
    return rotulo(QStringLiteral("Carência")) + QStringLiteral(" AS nmCampo6, IIF(VA.nuDiasCarencia IS NOT NULL, CAST(VA.nuDiasCarencia AS VARCHAR(10)) ") +
           cc2() + QStringLiteral(" ' dias - ' ") + cc2() + QStringLiteral(" ") + dia + QStringLiteral(", '') AS vlCampo6,");
}

}  // namespace

// Builds one UNION in which every branch delivers the same columns in the same order: names in
// nmCampo, their contents in vlCampo. A column added to one branch has to be added at the same
// position in all of them, the feed branch of RetornaCustoRacaoFichaLote included. The one Query
// first reads the settings, then serves the stock step and finally carries the result.
void TmrSQLCartaoLote::RetornaFichaLoteDetalhe(TvdQuery& Query, const QString& Lote, const QString& Fase, bool ComValores,
                                               const QDate& DataInicial, const QDate& DataFinal) {
    const QString lote = TmrCustomSQL::CodigoSQL(Lote);
    const QString fase = Fase.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(Fase);
    const QString farm = FiltroEmpresa();
    // 1. the farm's lot-card settings for the phase
    Query.Close();
    // A card for the whole lot, without a phase, takes the settings stored under phase -1.
    Query.SQL() = QStringList{QStringLiteral("SELECT * "), QStringLiteral("FROM emrConfigRelFichaLote"),
                              QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()),
                              QStringLiteral("AND cdFase = ") + (fase.isEmpty() ? QStringLiteral("-1") : fase)};
    Query.Open();
    // Without any settings both sections are shown. Once settings exist, a section needs its own
    // row: 15 for vaccines and medicines, 16 for materials.
    bool vacinas = Query.IsEmpty(), materiais = Query.IsEmpty();
    for (; !Query.Eof(); Query.Next()) {
        const int campo = static_cast<int>(Query.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        vacinas |= campo == 15;
        materiais |= campo == 16;
    }
    // The same Query goes to the stock step next, so the settings must be fully read by now.
    Query.Close();
    // 2. the lot's stock, for the age of each launch
    s().LimpaEstoqueLote(Query, lote, fase, {});

    const QString sps = ContextoGranja.flSPS.trimmed();
    const bool vacinaPelaCompra = ContextoGranja.flConsumoVacinaPelaCompra && (sps == QLatin1String("H") || sps == QLatin1String("T"));
    // Every type other than 'V' is labelled as a medicine.
    const QString vacinaOuMedicamento =
        QStringLiteral("IIF(VA.flTipo='V',") + rotulo(QStringLiteral("Vacina")) + QStringLiteral(",") + rotulo(QStringLiteral("Medicamento")) + QLatin1Char(')');
    // Each limit applies on its own, so one date alone gives an open-ended period, and both limit
    // days are included. The vaccine and material branches use it.
    auto periodo = [&](QStringList& l, const QString& a) {
        if (TmrCustomSQL::DataInformada(DataInicial)) l << QStringLiteral("AND ") + a + QStringLiteral(".dtLancamento >=") + s().getFormatedDate(DataInicial);
        if (TmrCustomSQL::DataInformada(DataFinal)) l << QStringLiteral("AND ") + a + QStringLiteral(".dtLancamento <=") + s().getFormatedDate(DataFinal);
    };

    // The outer SELECT, closed at the end as Detalhe, allows the whole union to be sorted by
    // column name. UNION merges rows that are equal in every column; the code column keeps two
    // otherwise equal launches of one branch apart.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // 3. feed
    s().RetornaCustoRacaoFichaLote(l, lote, fase, ComValores, DataInicial, DataFinal);
    // 4. the maternity vaccines of the litters weaned into the lot
    if (!fase.isEmpty() && fase.toInt() == RetornaFaseInicialLote()) {
        // Applies only when the card is for the lot's first phase, as these launches were made in
        // phase 2, before the weaning. They are matched through the sow and the lot of a weaning
        // that is not partial. The age counts from the litter's average birth date: born on 3 May
        // and vaccinated on 10 May gives 7, and a launch not later than the birth gives 0. The
        // price and value columns stay NULL, so the line informs without adding cost.
        l << QStringLiteral("UNION") << QStringLiteral("SELECT 2.1 AS Prioridade, ") + rotulo(QStringLiteral("Consumo")) + QStringLiteral(" AS TipoOperacao,")
          << vacinaOuMedicamento + cc2() + QStringLiteral("' - '") + cc2() + rotulo(QStringLiteral("MATERNIDADE")) + QStringLiteral(" AS Tipo,")
          << QStringLiteral("CAST(LV.dtLancamento AS TIMESTAMP) AS Data, LV.cdLancamentoVacina AS codigo,") << vacinaOuMedicamento + QStringLiteral(" AS nmCampo1,")
          << QStringLiteral("VA.nmVacina AS vlCampo1, ") + s().GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true) + QStringLiteral(" AS DataNasc,")
          << QStringLiteral("IIF(P.dtMediaNascimento < LV.dtLancamento, ") + s().GetSQLDiferencaDias(QStringLiteral("LV.dtLancamento"), QStringLiteral("P.dtMediaNascimento")) +
                 QStringLiteral(",0) AS Idade,")
          << QStringLiteral("NULL AS nmCampo2a, ") + rotulo(QStringLiteral("Quantidade")) + QStringLiteral(" AS nmCampo2b,")
          << s().GetSQLFormatFloat(QStringLiteral("ABS(LVA.qtVacina)"), QStringLiteral("#,0.00")) + QStringLiteral(" AS vlCampo2, ABS(LVA.qtVacina) AS Quantidade,")
          << QStringLiteral("NULL AS nmCampo3a, ") + rotulo(QStringLiteral("Matriz")) + QStringLiteral(" AS nmCampo3b, M.Id1 AS vlCampo3,") << carencia()
          << rotulo(QStringLiteral("Lote fabr.")) + QStringLiteral(" AS nmCampo7, LV.loteVacina AS vlCampo7, ") + rotulo(QStringLiteral("Validade")) +
                 QStringLiteral(" AS nmCampo8, ") + s().GetSQLFormatDate(QStringLiteral("LV.dtValidadeVacina"), QStringLiteral("dd/mm/yy")) + QStringLiteral(" AS vlCampo8,")
          << rotulo(QStringLiteral("Idade")) + QStringLiteral(" AS nmCampo4, NULL AS nuNota,") << rotulo(QStringLiteral("Valor Unitário (R$)")) + QStringLiteral(" AS nmCampo5,")
          << QStringLiteral("NULL as vlCampo5,") << QStringLiteral("NULL AS Valor")
          << QStringLiteral("FROM ((((emrLancamentoVacina AS LV INNER JOIN emrLancamentoVacinaAnimal AS LVA ON LV.cdLancamentoVacina = LVA.cdLancamentoVacina)")
          << QStringLiteral("INNER JOIN emrVacina AS VA ON LV.cdVacina = VA.cdVacina)")
          << QStringLiteral("INNER JOIN (emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura) ")
          << QStringLiteral("ON LVA.cdMatriz = D.cdMatriz AND LVA.cdLote = D.cdLote)") << QStringLiteral("INNER JOIN emrMatriz AS M ON LVA.cdMatriz = M.cdMatriz)")
          << QStringLiteral("WHERE LV.") + farm << QStringLiteral("AND LV.cdFase = 2") << QStringLiteral("AND LVA.cdLote =") + lote
          << QStringLiteral("AND LV.flTipoLancamento = 'U'") << QStringLiteral("AND D.flDesmameParcial = 'N'");
        // A switched-off section keeps its branch, and with it the shape of the union; asking for
        // a negative launch code is what empties it.
        if (!vacinas) l << QStringLiteral(" AND LV.cdLancamentoVacina < 0");
    }
    // 5. vaccines and medicines used on the lot
    l << QStringLiteral("UNION") << QStringLiteral("SELECT 2.2 AS Prioridade, ") + rotulo(QStringLiteral("Consumo")) + QStringLiteral(" AS TipoOperacao,")
      << vacinaOuMedicamento + QStringLiteral(" AS Tipo,") << QStringLiteral("CAST(LV.dtLancamento AS TIMESTAMP) AS Data, LV.cdLancamentoVacina AS codigo,")
      << vacinaOuMedicamento + QStringLiteral(" AS nmCampo1,") << QStringLiteral("VA.nmVacina AS vlCampo1, DataNasc, Idade,")
      << QStringLiteral("NULL AS nmCampo2a, ") + rotulo(QStringLiteral("Quantidade")) + QStringLiteral(" AS nmCampo2b,")
      << s().GetSQLFormatFloat(QStringLiteral("ABS(LV.qtVacina)"), QStringLiteral("#0")) + QStringLiteral(" AS vlCampo2, ABS(LV.qtVacina) AS Quantidade,")
      << QStringLiteral("NULL AS nmCampo3a, NULL AS nmCampo3b, NULL AS vlCampo3,") << carencia()
      << rotulo(QStringLiteral("Lote fabr.")) + QStringLiteral(" AS nmCampo7, LV.loteVacina AS vlCampo7, ") + rotulo(QStringLiteral("Validade")) +
             QStringLiteral(" AS nmCampo8, ") + s().GetSQLFormatDate(QStringLiteral("LV.dtValidadeVacina"), QStringLiteral("dd/mm/yy")) + QStringLiteral(" AS vlCampo8,")
      << rotulo(QStringLiteral("Idade")) + QStringLiteral(" AS nmCampo4, N.nuNota,") << rotulo(QStringLiteral("Valor Unitário (R$)")) + QStringLiteral(" AS nmCampo5,");
    // Without values the columns remain as NULL. By purchase the whole quantity takes the price of
    // the originating launch; otherwise the quantity is converted first: 30 used with a relation
    // of 10 and a current cost of 12 gives 3 * 12 = 36.
    if (!ComValores)
        l << QStringLiteral("NULL as vlCampo5,") << QStringLiteral("NULL AS Valor");
    else if (vacinaPelaCompra)
        l << QStringLiteral("X.vlUnitario as vlCampo5,") << QStringLiteral("ABS(LV.qtVacina)*X.vlUnitario AS Valor");
    else
        l << QStringLiteral("LV.vlCustoAtual as vlCampo5,") << QStringLiteral("ABS(LV.qtVacina/IIF(VA.relacaoUnidade>0,VA.relacaoUnidade,1))*LV.vlCustoAtual AS Valor");
    // The purchase price needs one more join, closed by its own parenthesis further down, hence
    // four opening ones instead of three. Whoever adds or removes a join must adjust this count.
    l << (vacinaPelaCompra ? QStringLiteral("FROM ((((emrLancamentoVacina AS LV") : QStringLiteral("FROM (((emrLancamentoVacina AS LV"));
    // Has to be appended exactly here, right behind the launch table: it supplies DataNasc and
    // Idade, which the SELECT above reads without an alias.
    s().RetornaIdadeEstoqueLote(l, lote, fase, DataInicial, DataFinal, QStringLiteral("emrLancamentoVacina"), QStringLiteral("LV"));
    l << QStringLiteral(") LEFT JOIN emrVacina AS VA ON LV.cdVacina = VA.cdVacina)");
    // A left join, so that a launch without an originating one still shows on the card, with its
    // price left NULL.
    if (vacinaPelaCompra) l << QStringLiteral("LEFT JOIN emrLancamentoVacina AS X ON LV.cdLancamentoVacinaOrigem = X.cdLancamentoVacina)");
    // By purchase, the invoice number comes from the originating launch, otherwise from the launch
    // itself.
    l << QStringLiteral("LEFT JOIN evdNota AS N ON ") + (vacinaPelaCompra ? QStringLiteral("X") : QStringLiteral("LV")) + QStringLiteral(".cdNota = N.cdNota)")
      << QStringLiteral("WHERE LV.") + farm;
    if (!fase.isEmpty()) l << QStringLiteral("AND LV.cdFase =") + fase;
    // Only launches of type 'U' are listed, so the other types kept in the same table stay off the
    // card.
    l << QStringLiteral("AND LV.cdLote =") + lote << QStringLiteral("AND LV.flTipoLancamento = 'U'");
    periodo(l, QStringLiteral("LV"));
    if (!vacinas) l << QStringLiteral(" AND LV.cdLancamentoVacina < 0");
    // 6. materials
    l << QStringLiteral("UNION") << QStringLiteral("SELECT 3 AS Prioridade, ") + rotulo(QStringLiteral("Consumo")) + QStringLiteral(" AS TipoOperacao,")
      << rotulo(QStringLiteral("Material")) + QStringLiteral(" AS Tipo,") << QStringLiteral("CAST(LM.dtLancamento AS TIMESTAMP) AS Data, LM.cdLancamentoMaterial AS codigo,")
      << rotulo(QStringLiteral("Material")) + QStringLiteral(" AS nmCampo1,") << QStringLiteral("MA.nmMaterial AS vlCampo1, DataNasc, Idade,")
      << QStringLiteral("NULL AS nmCampo2a, ") + rotulo(QStringLiteral("Quantidade")) + QStringLiteral(" AS nmCampo2b,")
      << s().GetSQLFormatFloat(QStringLiteral("ABS(LM.qtMaterial)"), QStringLiteral("#0")) + QStringLiteral(" AS vlCampo2, ABS(LM.qtMaterial) AS Quantidade,")
      << QStringLiteral("NULL AS nmCampo3a, NULL AS nmCampo3b, NULL AS vlCampo3, NULL AS nmCampo6, NULL AS vlCampo6,")
      << QStringLiteral("NULL AS nmCampo7, NULL AS vlCampo7, NULL AS nmCampo8, NULL AS vlCampo8,")
      << rotulo(QStringLiteral("Idade")) + QStringLiteral(" AS nmCampo4, N.nuNota,") << rotulo(QStringLiteral("Valor Unitário (R$)")) + QStringLiteral(" AS nmCampo5,");
    // Unlike vaccines, materials use the current cost in both modes and need no unit conversion: 4
    // used at 7.50 give 30.
    if (ComValores)
        l << QStringLiteral("LM.vlCustoAtual as vlCampo5,") << QStringLiteral("ABS(LM.qtMaterial)*LM.vlCustoAtual AS Valor");
    else
        l << QStringLiteral("NULL as vlCampo5,") << QStringLiteral("NULL AS Valor");
    // Follows the same count as the vaccine branch: the fourth parenthesis belongs to the join
    // with Z.
    l << (vacinaPelaCompra ? QStringLiteral("FROM ((((emrLancamentoMaterial AS LM") : QStringLiteral("FROM (((emrLancamentoMaterial AS LM"));
    s().RetornaIdadeEstoqueLote(l, lote, fase, DataInicial, DataFinal, QStringLiteral("emrLancamentoMaterial"), QStringLiteral("LM"));
    l << QStringLiteral(") LEFT JOIN emrMaterial AS MA ON LM.cdMaterial = MA.cdMaterial)");
    // Z serves only to reach the purchase invoice; the price does not come from it.
    if (vacinaPelaCompra) l << QStringLiteral("LEFT JOIN emrLancamentoMaterial AS Z ON LM.cdLancamentoMaterialOrigem = Z.cdLancamentoMaterial)");
    l << QStringLiteral("LEFT JOIN evdNota AS N ON ") + (vacinaPelaCompra ? QStringLiteral("Z") : QStringLiteral("LM")) + QStringLiteral(".cdNota = N.cdNota)")
      << QStringLiteral("WHERE LM.") + farm;
    if (!fase.isEmpty()) l << QStringLiteral("AND LM.cdFase =") + fase;
    l << QStringLiteral("AND LM.cdLote =") + lote << QStringLiteral("AND LM.flTipoLancamento = 'U'");
    periodo(l, QStringLiteral("LM"));
    if (!materiais) l << QStringLiteral(" AND LM.cdLancamentoMaterial < 0");
    // 7. the lot's expenses and note accounts
    if (ComValores && (sps == QLatin1String("C") || sps == QLatin1String("H") || sps == QLatin1String("T") || sps == QLatin1String("U"))) {
        // Fills the seventeen columns between Idade and Valor that mean nothing for an expense,
        // keeping the invoice number in its place. Both finance branches share it, so their
        // columns cannot drift apart.
        const QString nulos = QStringLiteral("NULL AS nmCampo2a, NULL AS nmCampo2b, NULL AS vlCampo2, NULL AS Quantidade, NULL AS nmCampo3a, NULL AS nmCampo3b, "
                                             "NULL AS vlCampo3, NULL AS nmCampo6, NULL AS vlCampo6, NULL AS nmCampo7, NULL AS vlCampo7, NULL AS nmCampo8, "
                                             "NULL AS vlCampo8, NULL AS nmCampo4, N.nuNota, NULL AS nmCampo5, NULL AS vlCampo5,");
        const QString inicio = QStringLiteral("SELECT 4 AS Prioridade, ") + rotulo(QStringLiteral("Financeiro")) + QStringLiteral(" AS TipoOperacao, ") +
                               rotulo(QStringLiteral("Despesas")) + QStringLiteral(" AS Tipo,");
        // Money going out is stored as negative and shown as positive. The inner join with the
        // account leaves out movements without one, in line with the cdConta IS NOT NULL test in
        // RetornaResultadoEconomicoLote.
        l << QStringLiteral("UNION") << inicio << QStringLiteral("CAST(M.dtMovimento AS TIMESTAMP) AS Data, M.cdMovFinanceira AS codigo,")
          << rotulo(QStringLiteral("Despesa")) + QStringLiteral(" AS nmCampo1, C.nmConta AS vlCampo1, NULL AS DataNasc, NULL AS Idade,") << nulos
          << QStringLiteral("ABS(M.vlMovimento) AS Valor") << QStringLiteral("FROM (evdMovFinanceira AS M INNER JOIN evdConta AS C ON M.cdConta = C.cdConta)")
          << QStringLiteral("LEFT JOIN evdNota AS N ON M.cdNota = N.cdNota") << QStringLiteral("WHERE M.") + farm << QStringLiteral("AND M.cdLote =") + lote
          << QStringLiteral("AND M.vlMovimento < 0");
        // Accounts charged to the lot directly on an invoice live in their own table, so they need
        // a second branch; they are dated by the invoice.
        l << QStringLiteral("UNION") << inicio << QStringLiteral("CAST(N.dtNota AS TIMESTAMP) AS Data, CN.cdContaNota AS codigo,")
          << rotulo(QStringLiteral("Despesa")) + QStringLiteral(" AS nmCampo1, C.nmConta AS vlCampo1, NULL AS DataNasc, NULL AS Idade,") << nulos
          << QStringLiteral("ABS(CN.vlContaNota) AS Valor") << QStringLiteral("FROM (evdNota AS N INNER JOIN (evdContaNota AS CN INNER JOIN evdConta AS C")
          << QStringLiteral("ON CN.cdConta = C.cdConta) ON N.cdNota = CN.cdNota)") << QStringLiteral("WHERE N.") + farm << QStringLiteral("AND CN.cdLote =") + lote;
    }
    // TipoOperacao is a translated label, so the order of the groups follows the wording of the
    // language in use. Inside the consumption group Prioridade sets the order: maternity vaccines
    // (2.1), then vaccines and medicines of the lot (2.2), then materials (3).
    l << QStringLiteral(") AS Detalhe") << QStringLiteral("ORDER BY TipoOperacao, Prioridade, Tipo, Data, vlCampo1");
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}
