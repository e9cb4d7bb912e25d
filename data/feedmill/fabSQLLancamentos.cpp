// Listings of the mill's entries: nucleus and ration entries with their counterpart and cost,
// the ration productions, and the quality items of ingredient purchases.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// Tells the word NULL, in upper or lower case, from a blank text. contraparteRacao gives the two
// different meanings: blank adds no condition, while NULL can ask for entries that have the column
// filled.
bool ehNulo(const QString& t) { return t.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

// An entry type as a literal: callers pass it bare or already quoted ("V" or "'V'").
QString tipoSQL(const QString& tipo) {
    // The apostrophes are removed before TextoSQL adds its own, so V and 'V' end as the same
    // literal. Without this step a quoted type would be quoted twice and match no entry.
    QString t = tipo;
    t.remove(QLatin1Char('\''));
    return TextoSQL(t.trimmed());
}

// The conditions shared by the nucleus listings, each line opened by "AND".
void filtrosNucleo(QStringList& l, const QString& cdLancamento, const QDate& inicio, const QDate& fim, const QString& cdNucleo,
                   const QString& cdGrupo, const QString& cdEntidade, const QString& tipoLancamento, bool somenteAtivos,
                   const TfabSQLFirebird& sql) {
    // The caller's statement must already have a WHERE with a first condition and use the aliases
    // LM, M and TN. An entry code counts as soon as it is not blank, while the nucleus, group and
    // counterpart codes count when codigoPositivo accepts them. The conditions add up, so an entry
    // asked for by code is still subject to the period and the other filters.
    if (!tipoLancamento.trimmed().isEmpty()) l << QStringLiteral("AND LM.flTipoLancamento = ") + tipoSQL(tipoLancamento);
    if (!cdLancamento.trimmed().isEmpty()) l << QStringLiteral("AND LM.cdLancamentoNucleo = ") + codigo(cdLancamento);
    // Both ends belong to the period, and either may be left open.
    if (dataInformada(inicio)) l << QStringLiteral("AND LM.dtLancamento >= ") + sql.getFormatedDate(inicio);
    if (dataInformada(fim)) l << QStringLiteral("AND LM.dtLancamento <= ") + sql.getFormatedDate(fim);
    if (codigoPositivo(cdNucleo)) l << QStringLiteral("AND LM.cdNucleo = ") + codigo(cdNucleo);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND M.cdGrupoRacao = ") + codigo(cdGrupo);
    if (codigoPositivo(cdEntidade)) l << QStringLiteral("AND LM.cdEntidade = ") + codigo(cdEntidade);
    if (somenteAtivos) l << QStringLiteral("AND TN.flSituacao = 'A'");
}

// The letter is compared exactly as given, so a lower-case or padded one falls to the last line.
// That default lists the newest entries first, while D lists the oldest first. The aliases E and
// GR must be in the caller's joins.
QString ordemNucleo(const QString& ordem) {
    if (ordem == QLatin1String("N")) return QStringLiteral("ORDER BY M.nmNucleo, LM.dtLancamento, E.nmEntidade");
    if (ordem == QLatin1String("E")) return QStringLiteral("ORDER BY E.nmEntidade, LM.dtLancamento, M.nmNucleo");
    if (ordem == QLatin1String("G")) return QStringLiteral("ORDER BY GR.nmGrupoRacao, LM.dtLancamento, M.nmNucleo");
    if (ordem == QLatin1String("D")) return QStringLiteral("ORDER BY LM.dtLancamento, M.nmNucleo");
    return QStringLiteral("ORDER BY LM.dtLancamento DESC, M.nmNucleo");
}

// LM has to come right before these lines in the FROM. They are inner joins, so an entry is listed
// just when its nucleus has a group and a row in efabtiponucleo for the farm. The farm test in the
// last join also keeps an entry from repeating once per farm that has the nucleus.
QStringList juncoesNucleo() {
    return {QStringLiteral("INNER JOIN efabNucleo AS M ON LM.cdNucleo = M.cdNucleo"),
            QStringLiteral("INNER JOIN efabGrupoRacao GR ON M.cdGrupoRacao = GR.cdGrupoRacao "),
            QStringLiteral("INNER JOIN efabtiponucleo TN ON TN.cdnucleo = M.cdnucleo and TN.") + FiltroEmpresa()};
}

// The counterpart conditions of the ration listings (each without its connector).
QStringList contraparteRacao(const QString& cdEntidade, const QString& cdOutraEmpresa, const QString& modoContraparte) {
    // The mode decides which counterpart column is looked at, cdEntidade or cdOutraEmpresa, and
    // the matching code decides how. Aliases other than LR are not needed.
    const QString modo = modoContraparte.trimmed().toUpper();
    QStringList c;
    // With a blank mode the codes are ignored, even if they are filled in.
    if (modo.isEmpty()) return c;
    // Modes that start with E or T filter by the given code: mode E with code 15 gives
    // "LR.cdEntidade = 15". The word NULL is ruled out first, so it is not read as a code.
    if ((modo.startsWith(QLatin1Char('E')) || modo.startsWith(QLatin1Char('T'))) && !ehNulo(cdEntidade) && codigoPositivo(cdEntidade))
        c << QStringLiteral("LR.cdEntidade = ") + codigo(cdEntidade);
    // Mode E with the word NULL asks for entries with some counterpart, whichever it is. Here the
    // mode must be exactly E, so one that starts with T adds nothing in this case.
    if (modo == QLatin1String("E") && ehNulo(cdEntidade)) c << QStringLiteral("not LR.cdEntidade is null");
    // Mode O repeats the two cases on the other farm: a code picks that farm, and the word NULL
    // picks the entries that have one filled in.
    if (modo == QLatin1String("O") && !ehNulo(cdOutraEmpresa) && codigoPositivo(cdOutraEmpresa))
        c << QStringLiteral("LR.cdOutraEmpresa = ") + codigo(cdOutraEmpresa);
    if (modo == QLatin1String("O") && ehNulo(cdOutraEmpresa)) c << QStringLiteral("not LR.cdOutraEmpresa is null");
    return c;
}

// The filters of the ration listings after the farm or entry condition, without connector.
QStringList filtrosRacao(const QString& tipoLancamento, const QDate& inicio, const QDate& fim, const QString& cdRacao,
                         const QString& cdGrupo, bool somenteAtivos, const TfabSQLFirebird& sql) {
    // The conditions come out bare because the callers connect them in different ways: the entry
    // listing through its connector object, the summary with a fixed "AND ". The caller needs the
    // aliases LR, GR and TR.
    QStringList c;
    if (!tipoLancamento.trimmed().isEmpty()) c << QStringLiteral("LR.flTipoLancamento = ") + tipoSQL(tipoLancamento);
    if (dataInformada(inicio)) c << QStringLiteral("LR.dtLancamento >= ") + sql.getFormatedDate(inicio);
    if (dataInformada(fim)) c << QStringLiteral("LR.dtLancamento <= ") + sql.getFormatedDate(fim);
    if (codigoPositivo(cdRacao)) c << QStringLiteral("LR.cdRacao = ") + codigo(cdRacao);
    if (codigoPositivo(cdGrupo)) c << QStringLiteral("GR.cdGrupoRacao = ") + codigo(cdGrupo);
    if (somenteAtivos) c << QStringLiteral("TR.flSituacao = 'A'");
    return c;
}

// A table name cannot be passed as a quoted value, so it goes through ExigeIdentificadorSQL before
// it is written into the FROM.
QString tabelaEmpresa() { return ExigeIdentificadorSQL(fabTabelaEmpresa); }

}  // namespace

// ---- nucleus entries --------------------------------------------------------------------------------

void TfabSQLFirebird::SelecionaLancamentosNucleo(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                                 const QString& cdNucleo, const QString& cdGrupo, const QString& cdEntidade,
                                                 const QString& tipoLancamento, const QString& ordem, bool somenteAtivos, bool comCusto) {
    // A single cost date serves the whole listing, the end of the period or today, so entries of
    // the same nucleus show the same unit cost whatever their own dates.
    // SelecionaLancamentosNucleoCusto takes the cost of each entry's day instead.
    const QDate dataCusto = dataInformada(fim) ? fim : QDate::currentDate();
    // Called before the listing is built, on the same query that later receives its text. The
    // listings here that read costs make this call; the ration summary, which has no cost column,
    // does not.
    CalculaPendencias(query);
    // The quantity is shown without its sign. The stored total is used when there is one; if it is
    // null or zero, the unit value times the absolute quantity takes its place: 2.5 with a
    // quantity of -100 gives 250.
    QStringList l{QStringLiteral("SELECT"),
                  QStringLiteral("LM.cdLancamentoNucleo, LM.cdNucleo, GR.nmGrupoRacao, LM.dtLancamento, LM.deObservacao,"),
                  QStringLiteral("ABS(LM.qtNucleo) as qtNucleo, LM.vlUnitario, "),
                  QStringLiteral("M.nmNucleo, E.cdEntidade, E.nmEntidade, "),
                  QStringLiteral("LM.cdNota, N.nuNota, cdComposicaoNucleo,"),
                  QStringLiteral(" IIF(vlTotal is null or vlTotal = 0, (LM.vlUnitario * ABS(LM.qtNucleo)), vlTotal) AS vlTotal ")};
    // The columns vlCustoTotal and vlCusto exist just in this case, so a caller that passes false
    // must not read them. With a unit cost of 2 and a quantity of -50 the cost total is -100,
    // although qtNucleo shows 50.
    if (comCusto) {
        const QString custo = RetornaCampoCustoUnitario(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto);
        // the signed quantity: an exit gives a negative total
        l << QStringLiteral(",") + custo + QStringLiteral(" * LM.qtNucleo AS vlCustoTotal ")
          << QStringLiteral(",(") + custo + QStringLiteral(") as vlCusto");
    }
    // The cost procedure takes the nucleus and the farm from the entry itself. The LEFT JOINs keep
    // entries that have no cost, no note or no counterpart. The farm condition opens the WHERE, so
    // the lines of filtrosNucleo can all begin with "AND".
    l << QStringLiteral("FROM ") << QStringLiteral("efabLancamentoNucleo AS LM") << juncoesNucleo()
      << QStringLiteral("   LEFT JOIN SP_CustoNucleo(LM.cdNucleo, LM.cdEmpresa, ") + getFormatedDate(dataCusto) +
             QStringLiteral(") SP ON M.cdNucleo = SP.s_cdNucleo ")
      << QStringLiteral("LEFT JOIN evdNota AS N ON LM.cdNota = N.cdNota")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LM.cdEntidade = E.cdEntidade") << QStringLiteral(" WHERE LM.") + FiltroEmpresa();
    filtrosNucleo(l, cdLancamento, inicio, fim, cdNucleo, cdGrupo, cdEntidade, tipoLancamento, somenteAtivos, *this);
    l << ordemNucleo(ordem);
    abre(query, l);
}

// Lists the same entries as SelecionaLancamentosNucleo, but with the cost read from the balance
// row of the entry's own day. An inner select works out the cost total and an outer one divides it
// by the quantity to get the unit cost.
void TfabSQLFirebird::SelecionaLancamentosNucleoCusto(TvdQuery& query, const QString& cdLancamento, const QDate& inicio,
                                                      const QDate& fim, const QString& cdNucleo, const QString& cdGrupo,
                                                      const QString& cdEntidade, const QString& tipoLancamento, const QString& ordem,
                                                      bool somenteAtivos) {
    CalculaPendencias(query);
    const QString custo = RetornaCampoCustoSaldo(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto);
    // Inside, quantity and cost total lose their signs, so the division outside gives a positive
    // unit cost: a quantity of -50 at cost 2 becomes 50 and 100, and 100 / 50 is 2 again. vlTotal
    // is worked out from unit value and quantity here, without looking at a stored total.
    QStringList l{QStringLiteral("SELECT"),
                  QStringLiteral("cdLancamentoNucleo,cdNucleo, nmGrupoRacao, dtLancamento, deObservacao, nmNucleo, cdEntidade, nmEntidade,"),
                  // a zero quantity has no unit cost instead of a division error
                  QStringLiteral("cdNota, nuNota, cdComposicaoNucleo, (vlCustoTotal/NULLIF(qtNucleo, 0)) AS vlCusto, qtNucleo, "
                                 "vlCustoTotal, vlunitario, vlTotal"),
                  QStringLiteral("FROM("),
                  QStringLiteral("SELECT "),
                  QStringLiteral("LM.cdLancamentoNucleo, LM.cdNucleo, GR.nmGrupoRacao, LM.dtLancamento, LM.deObservacao, M.nmNucleo, E.cdEntidade,"),
                  QStringLiteral("E.nmEntidade, LM.cdNota, N.nuNota, cdComposicaoNucleo,abs(LM.qtNucleo) as qtNucleo,"),
                  QStringLiteral("LM.vlunitario, abs(LM.vlunitario * LM.qtNucleo) as vlTotal,"),
                  custo + QStringLiteral(" AS vlCustoAtual,"),
                  QStringLiteral("abs(") + custo + QStringLiteral(" * LM.qtNucleo) AS vlCustoTotal"),
                  QStringLiteral("FROM efabLancamentoNucleo AS LM")};
    // The balance row is matched by nucleus, farm and day, and the three are needed to get the
    // balance of that entry's date. If there is no such row the entry stays in the list with null
    // costs.
    l << juncoesNucleo()
      << QStringLiteral("LEFT JOIN efabSaldonucleo SP on ((LM.cdNucleo = SP.cdNucleo) and (LM.cdEmpresa = SP.cdEmpresa) and "
                        "(LM.dtLancamento = SP.data))")
      << QStringLiteral("LEFT JOIN evdNota AS N ON LM.cdNota = N.cdNota")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LM.cdEntidade = E.cdEntidade") << QStringLiteral(" WHERE LM.") + FiltroEmpresa();
    // The filters belong to the inner select, because the aliases LM, M and TN do not exist
    // outside it.
    filtrosNucleo(l, cdLancamento, inicio, fim, cdNucleo, cdGrupo, cdEntidade, tipoLancamento, somenteAtivos, *this);
    l << ordemNucleo(ordem) << QStringLiteral(")");
    abre(query, l);
}

// ---- ration entries ------------------------------------------------------------------------------------

void TfabSQLFirebird::SelecionaLancamentosRacao(TvdQuery& query, const QString& cdLancamento, const QDate& inicio, const QDate& fim,
                                                const QString& cdRacao, const QString& cdEntidade, const QString& cdGrupo,
                                                const QString& tipoLancamento, const QString& cdOutraEmpresa,
                                                const QString& modoContraparte, const QString& ordem, bool somenteAtivos) {
    // Has to come before the reading of efabSaldoRacao below, as in the other listings with costs.
    CalculaPendencias(query);
    // The select has no WHERE of its own: the connector supplies the opening word for the first
    // condition and the joining word for the next ones. Each condition must therefore take exactly
    // one Proximo(), in the order in which it is written.
    TConectorSQL conector = IniciaConector();
    // The decimal places are used for the columns ending in F, which carry the quantity, unit
    // value and cost as formatted text beside the numeric ones.
    const int qt = ConfiguracaoFabrica.CasasQuantidade(), vl = ConfiguracaoFabrica.CasasValor();
    const QString custo = RetornaCampoCustoSaldo(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto);
    // The outer select lets the ORDER BY use output names such as nmEntidade, which is the other
    // farm's name when cdOutraEmpresa is filled and the counterpart's name otherwise. Quantities
    // and unit values lose their sign. A null or zero total is replaced by quantity times unit
    // value: -200 at 1.5 gives 300. That product is taken in double precision because Firebird
    // adds up the decimal places of exact numbers when multiplying, which can overflow.
    QStringList l{
        QStringLiteral("SELECT *"),
        QStringLiteral("FROM ("),
        QStringLiteral("SELECT DISTINCT"),
        QStringLiteral("LR.cdLancamentoRacao, LR.cdRacao, GR.nmGrupoRacao, LR.dtLancamento,LR.flTipoLancamento, LR.deObservacao, "
                       "LR.cdOrigemLancamento,LR.cdOutraEmpresa,LR.cdLoteProducao,"),
        QStringLiteral("ABS(LR.qtRacao) as qtRacao, ABS(LR.vlUnitario) AS vlUnitario,"),
        custo + QStringLiteral(" * ABS(LR.qtRacao) AS vlCustoTotal,"),
        custo + QStringLiteral(" as vlCustoAtual,"),
        QStringLiteral("R.nmRacao, E.cdEntidade, IIF(not LR.cdOutraEmpresa is null, OE.nmEmpresa,  E.nmEntidade) as nmEntidade, LR.cdNota, "
                       "N.nuNota, "),
        RetornaCampoFloatToStr(qt, QStringLiteral("ABS(LR.qtRacao)"), QStringLiteral("qtRacaoF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(vl, QStringLiteral("ABS(LR.vlUnitario)"), QStringLiteral("vlUnitarioF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(vl, custo, QStringLiteral("vlCustoAtualF")) + QLatin1Char(','),
        QStringLiteral("IIF(vlTotal is null or vlTotal = 0, ABS(cast(cast(LR.qtRacao as double precision)* cast(LR.vlUnitario as double "
                       "precision) as double precision)), vlTotal) AS vlTotal"),
        QStringLiteral("FROM efabLancamentoRacao AS LR"),
        QStringLiteral("INNER JOIN efabRacao AS R ON LR.cdRacao = R.cdRacao"),
        QStringLiteral("INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao"),
        QStringLiteral("INNER JOIN efabtiporacao TR ON TR.cdRacao = R.cdRacao and TR.") + FiltroEmpresa(),
        QStringLiteral("LEFT JOIN evdNota AS N ON LR.cdNota = N.cdNota"),
        QStringLiteral("LEFT JOIN efabSaldoRacao SP on ((LR.cdRacao = SP.cdRacao) and (LR.cdEmpresa = SP.cdEmpresa) and "
                       "(LR.dtLancamento = SP.data))"),
        QStringLiteral("LEFT JOIN evdEntidade E ON LR.cdEntidade = E.cdEntidade"),
        QStringLiteral("LEFT JOIN ") + tabelaEmpresa() + QStringLiteral(" AS OE ON LR.cdOutraEmpresa = OE.cdEmpresa")};
    // one entry is listed whatever the current farm
    if (!cdLancamento.trimmed().isEmpty()) l << conector.Proximo() + QStringLiteral("LR.cdLancamentoRacao = ") + codigo(cdLancamento);
    else l << conector.Proximo() + QStringLiteral("LR.") + FiltroEmpresa();
    // These filters also apply when an entry code was given, so a period that does not contain the
    // entry leaves the result empty. They come after the farm or entry condition, which has
    // already taken the connector's first word.
    for (const QString& c : filtrosRacao(tipoLancamento, inicio, fim, cdRacao, cdGrupo, somenteAtivos, *this)) l << conector.Proximo() + c;
    for (const QString& c : contraparteRacao(cdEntidade, cdOutraEmpresa, modoContraparte)) l << conector.Proximo() + c;
    l << QStringLiteral(") AS X");
    // These names are the columns of X, not of the tables, so vlTotal sorts by the calculated
    // total. The letter must match exactly; any other value, D aside, puts the newest entries
    // first.
    if (ordem == QLatin1String("R")) l << QStringLiteral("ORDER BY nmRacao, dtLancamento, vlTotal, nmEntidade");
    else if (ordem == QLatin1String("E")) l << QStringLiteral("ORDER BY nmEntidade, dtLancamento, vlTotal, nmRacao");
    else if (ordem == QLatin1String("G")) l << QStringLiteral("ORDER BY nmGrupoRacao, dtLancamento, vlTotal, nmRacao");
    else if (ordem == QLatin1String("D")) l << QStringLiteral("ORDER BY dtLancamento, vlTotal, nmRacao");
    else l << QStringLiteral("ORDER BY dtLancamento DESC, vlTotal, nmRacao");
    abre(query, l);
}

// Adds up the ration entries per counterpart and ration. It shares the filters of
// SelecionaLancamentosRacao, but has no cost columns and keeps to the current farm even when an
// entry code is given.
void TfabSQLFirebird::SelecionaResumoLancamentosRacao(TvdQuery& query, const QString& cdLancamento, const QDate& inicio,
                                                      const QDate& fim, const QString& cdRacao, const QString& cdEntidade,
                                                      const QString& cdGrupo, const QString& tipoLancamento,
                                                      const QString& cdOutraEmpresa, const QString& modoContraparte,
                                                      bool somenteAtivos) {
    // The two sums are kept as text because they are used again in the unit value, where their
    // output aliases cannot be referred to.
    const QString q = QStringLiteral("SUM(ABS(LR.qtRacao))");
    // The fallback to quantity times unit value is decided entry by entry, before the sum. Take an
    // entry of -100 at 2 with no total and one of 50 with a total of 120: the sum is 200 + 120 =
    // 320 over a quantity of 150, so the unit value is about 2.13, an average weighted by
    // quantity.
    const QString t = QStringLiteral("SUM(IIF(vlTotal is null or vlTotal = 0, ABS(LR.qtRacao) * LR.vlUnitario, vlTotal))");
    QStringList l{QStringLiteral("SELECT IIF(not LR.cdOutraEmpresa is null, OE.nmEmpresa,  E.nmEntidade) as nmEntidade,"),
                  QStringLiteral("R.nmRacao, GR.nmGrupoRacao,"),
                  q + QStringLiteral(" AS qtRacao,"),
                  t + QStringLiteral(" AS vlTotal,"),
                  // no quantity, no unit value (not the total as if it were one unit)
                  QStringLiteral("IIF(") + q + QStringLiteral(" > 0, ") + t + QStringLiteral(" / ") + q + QStringLiteral(", 0) AS vlUnitario"),
                  QStringLiteral("FROM ((((efabLancamentoRacao AS LR"),
                  QStringLiteral("INNER JOIN efabRacao AS R ON LR.cdRacao = R.cdRacao)"),
                  QStringLiteral("INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao)"),
                  QStringLiteral("INNER JOIN efabtiporacao TR ON TR.cdRacao = R.cdRacao and TR.cdEmpresa = LR.cdEmpresa)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON LR.cdEntidade = E.cdEntidade"),
                  QStringLiteral("LEFT JOIN ") + tabelaEmpresa() + QStringLiteral(" AS OE ON LR.cdOutraEmpresa = OE.cdEmpresa)"),
                  QStringLiteral("WHERE LR.") + FiltroEmpresa()};
    // The farm condition already opened the WHERE, so each condition gathered here can be joined
    // with "AND ". The entry code is put first, but the order does not change the result.
    QStringList c = filtrosRacao(tipoLancamento, inicio, fim, cdRacao, cdGrupo, somenteAtivos, *this);
    if (!cdLancamento.trimmed().isEmpty()) c.prepend(QStringLiteral("LR.cdLancamentoRacao = ") + codigo(cdLancamento));
    c << contraparteRacao(cdEntidade, cdOutraEmpresa, modoContraparte);
    for (const QString& f : c) l << QStringLiteral("AND ") + f;
    // cdOutraEmpresa and both names are grouped because the displayed name is chosen from them.
    // Rations are kept apart by code, so two with the same name give two lines; counterparts are
    // grouped by name, so two with the same name share a line.
    l << QStringLiteral("GROUP BY LR.cdOutraEmpresa, E.nmEntidade, OE.nmEmpresa, R.cdRacao, R.nmRacao, GR.cdGrupoRacao, GR.nmGrupoRacao")
      << QStringLiteral("ORDER BY IIF(not LR.cdOutraEmpresa is null, OE.nmEmpresa,  E.nmEntidade), R.nmRacao");
    abre(query, l);
}

// Lists the entries of type P with the cost from the ration's balance row of the production day. A
// production with no balance row for its day is kept, with null costs.
void TfabSQLFirebird::SelecionaProducoesRacao(TvdQuery& query, const QString& cdRacao, const QDate& inicio, const QDate& fim,
                                              const QString& cdGrupo, const QString& ordem, bool somenteAtivos) {
    CalculaPendencias(query);
    const QString custo = RetornaCampoCustoSaldo(QStringLiteral("SP"), ConfiguracaoFabrica.MetodoCusto);
    // The cost total is rounded to five decimals: 3 at a unit cost of 0.3333333 gives 0.9999999,
    // shown as 1. The farm filter appears twice on purpose, once on the ration's type row and once
    // on the entry; without the first, a ration registered in several farms would take the
    // settings of the others.
    QStringList l{QStringLiteral("SELECT DISTINCT LR.cdLancamentoRacao, LR.dtLancamento, LR.cdComposicaoRacao, LR.flGeradoAutomatico, "),
                  QStringLiteral("  R.cdRacao, R.nmRacao, GR.nmGrupoRacao, LR.cdLoteProducao,"),
                  QStringLiteral("  ") + custo + QStringLiteral(" as vlCusto,"),
                  QStringLiteral("  ABS(LR.qtRacao) as qtRacao,"),
                  QStringLiteral("  round(ABS(LR.qtRacao)* ") + custo + QStringLiteral(", 5) as vlCustoTotal"),
                  QStringLiteral("FROM efabLancamentoRacao AS LR "),
                  QStringLiteral("  INNER JOIN efabRacao AS R ON LR.cdRacao = R.cdRacao"),
                  QStringLiteral("  INNER JOIN efabGrupoRacao GR ON R.cdGrupoRacao = GR.cdGrupoRacao"),
                  QStringLiteral("  INNER JOIN efabtiporacao TR ON R.cdracao = TR.cdracao and TR.") + FiltroEmpresa(),
                  QStringLiteral("  LEFT JOIN efabSaldoRacao SP on ((LR.cdRacao = SP.cdRacao) and (LR.cdEmpresa = SP.cdEmpresa) and "
                                 "(LR.dtLancamento = SP.data))"),
                  QStringLiteral(" WHERE LR.") + FiltroEmpresa(),
                  QStringLiteral("AND LR.flTipoLancamento = 'P'")};
    if (dataInformada(inicio)) l << QStringLiteral("AND LR.dtLancamento >= ") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << QStringLiteral("AND LR.dtLancamento <= ") + getFormatedDate(fim);
    if (codigoPositivo(cdRacao)) l << QStringLiteral("AND LR.cdRacao = ") + codigo(cdRacao);
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND GR.cdGrupoRacao = ") + codigo(cdGrupo);
    // This flag and the flTipoEntrada test after it are read from the ration's present row, not
    // from the entry. A change there brings the ration's past productions into the listing or
    // takes them out.
    if (somenteAtivos) l << QStringLiteral("AND TR.flSituacao = 'A'");
    // made in the mill, not bought ready
    l << QStringLiteral("AND TR.flTipoEntrada = 'P'");
    // Only R changes the order, to ration name and then date; any other value gives the newest
    // productions first.
    l << (ordem == QLatin1String("R") ? QStringLiteral("ORDER BY R.nmRacao, LR.dtLancamento")
                                      : QStringLiteral("ORDER BY LR.dtLancamento DESC, R.nmRacao"));
    abre(query, l);
}

// ---- quality items ---------------------------------------------------------------------------------------

void TfabSQLFirebird::SelecionaQualidadeLancamento(TvdQuery& query, const QString& cdLancamento) {
    // Starts from the quality items assigned to the ingredient and looks up what was recorded for
    // the purchase. An ingredient with three items of which two were recorded gives three rows,
    // the last with a null quantity, so missing values can be seen and filled in.
    QStringList l{QStringLiteral("select LI.cdLancamentoIngrediente, LI.dtLancamento, IQ.cdItemQualidade, IQ.nmItemQualidade, IQ.nmUnidade, "
                                 "LIQ.qtItemQualidade"),
                  QStringLiteral("from (((efabLancamentoIngrediente LI"),
                  QStringLiteral("inner join efabingredientequalidade IGQ on IGQ.cdingrediente = LI.cdingrediente)"),
                  QStringLiteral("inner join efabitemQualidade IQ on IQ.cditemqualidade = IGQ.cditemqualidade)"),
                  QStringLiteral("left join efablancingreditemqualid LIQ"),
                  QStringLiteral("  on LIQ.cdlancamentoingrediente = LI.cdlancamentoingrediente and LIQ.cditemqualidade = IGQ.cditemqualidade)"),
                  QStringLiteral("WHERE LI.flTipoLancamento = 'C'")};
    // Without an accepted code the condition is left out and the items of purchase entries in
    // general are listed, with no farm filter.
    if (codigoPositivo(cdLancamento)) l << QStringLiteral("AND LI.cdLancamentoIngrediente = ") + codigo(cdLancamento);
    l << QStringLiteral("ORDER BY IQ.nmItemQualidade");
    preparaOuAbre(query, l);
}

// Lists the quality items assigned to an ingredient, without any recorded values.
void TfabSQLFirebird::SelecionaItensQualidadeIngrediente(TvdQuery& query, const QString& cdIngrediente) {
    QStringList l{QStringLiteral(" SELECT Q.cdItemQualidade, Q.nmItemQualidade, Q.nmUnidade"),
                  QStringLiteral(" FROM (efabItemQualidade Q "),
                  QStringLiteral("   INNER JOIN efabIngredienteQualidade IQ ON Q.cdItemQualidade = IQ.cdItemQualidade) ")};
    // Without an ingredient the join still runs over the assignments, so an item assigned to two
    // ingredients comes out twice and an item assigned to none does not appear.
    if (codigoPositivo(cdIngrediente)) l << QStringLiteral("WHERE IQ.cdIngrediente = ") + codigo(cdIngrediente);
    l << QStringLiteral("ORDER BY Q.nmItemQualidade");
    preparaOuAbre(query, l);
}

// These are the orders that SelecionaQualidadeCompras accepts, so their aliases must exist in its
// statement. It compares them with a text passed through simplified(), so a new entry has to be
// written with single spaces and none at the ends, or it would never match.
const QStringList& TfabSQLFirebird::OrdensQualidadeCompras() {
    // Being static, the list is built on the first call and lives until the program ends, which
    // makes it right to return a reference.
    static const QStringList ordens{
        QStringLiteral("IIF(LI.cdNota IS null, E.nmEntidade, EN.nmEntidade), LI.dtLancamento, LQ.qtitemqualidade DESC"),
        QStringLiteral("N.nuNota, LI.dtLancamento, LQ.qtitemqualidade DESC"),
        QStringLiteral("I.nmIngrediente, LI.dtLancamento, LQ.qtitemqualidade DESC")};
    return ordens;
}

void TfabSQLFirebird::SelecionaQualidadeCompras(TvdQuery& query, const QString& cdEntidade, const QDate& inicio, const QDate& fim,
                                                const QString& cdNota, const QString& ordem) {
    // the order is written into the statement: only the listing's own orders pass
    const QString o = ordem.simplified();
    // Extra spaces and upper or lower case do not matter, but the whole text must match:
    // "N.nuNota" alone is refused. A blank order is accepted and leaves the rows unsorted. The
    // check comes before the query is touched, so an exception leaves it as it was.
    if (!o.isEmpty() && !OrdensQualidadeCompras().contains(o, Qt::CaseInsensitive))
        throw EvdErro(QStringLiteral("Ordenação inválida: \"%1\".").arg(ordem));
    // Unlike SelecionaQualidadeLancamento, the quality values come by inner join, so just the
    // recorded items are listed. The supplier shown is the note's when the entry has a note and
    // the entry's own otherwise. Purchases without a note stay in the list thanks to the LEFT
    // JOIN.
    QStringList l{
        QStringLiteral(" SELECT LI.cdLancamentoIngrediente, LI.dtLancamento, LI.cdIngrediente, I.nmIngrediente, "
                       "LI.cdIngrediente||' - '||I.nmIngrediente AS Ingrediente, "),
        QStringLiteral("   LI.qtIngrediente, N.nuNota, "),
        QStringLiteral("   IIF(LI.cdNota IS null, E.nmEntidade, EN.nmEntidade) AS nmFornecedor, "),
        QStringLiteral("   IQ.nmItemQualidade, IQ.nmUnidade, LQ.qtitemqualidade "),
        QStringLiteral(" FROM ((((efabLancamentoIngrediente LI "),
        QStringLiteral("   INNER JOIN efabingrediente I ON LI.cdIngrediente = I.cdIngrediente) "),
        QStringLiteral("   INNER JOIN (efablancingreditemqualid LQ "),
        QStringLiteral("     INNER JOIN efabitemqualidade IQ ON LQ.cdItemQualidade = IQ.cdItemQualidade) "),
        QStringLiteral("   ON LI.cdlancamentoingrediente = LQ.cdlancamentoingrediente) "),
        QStringLiteral("   LEFT JOIN (evdnota N "),
        QStringLiteral("     LEFT JOIN evdentidade EN ON N.cdentidade = EN.cdEntidade) "),
        QStringLiteral("   ON LI.cdNota = N.cdNota) "),
        QStringLiteral("   LEFT JOIN evdEntidade E ON LI.cdentidade = E.cdEntidade) "),
        QStringLiteral(" WHERE LI.") + FiltroEmpresa(),
        QStringLiteral(" AND LI.fltipolancamento = 'C'")};
    if (dataInformada(inicio)) l << QStringLiteral(" AND LI.dtLancamento >= ") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << QStringLiteral(" AND LI.dtLancamento <= ") + getFormatedDate(fim);
    // An entry whose own supplier is 5 and whose note belongs to supplier 8 is found by either
    // code, but is shown under 8. The parentheses are needed because AND binds tighter than OR.
    if (codigoPositivo(cdEntidade)) {
        const QString e = codigo(cdEntidade);
        // the entry's own supplier or its note's, never widening the conditions above
        l << QStringLiteral(" AND (LI.cdEntidade = ") + e + QStringLiteral(" OR N.cdEntidade = ") + e + QStringLiteral(")");
    }
    if (codigoPositivo(cdNota)) l << QStringLiteral(" AND LI.cdNota = ") + codigo(cdNota);
    // What is written is the simplified text that passed the check above, not the original
    // argument, so both uses must keep to `o`.
    if (!o.isEmpty()) l << QStringLiteral("ORDER BY ") + o;
    abre(query, l);
}
