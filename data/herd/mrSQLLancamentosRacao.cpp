// Feed consumptions of phases and lots, written to the feed mill's launch table, the farm's
// ration lists and the per-farm ration rows of new farms and of the central import.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/GeradoresChave.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"

// Builds and runs the SQL that lists rations, records what phases and lots eat, and prepares or
// checks each farm's ration rows. Texts are assembled in pieces and run through the query the
// caller passes in, so a result must be read before that query is used again. Consumptions go to
// efabLancamentoRacao as negative quantities, which lets a plain sum over that table serve as the
// balance in the negative ration check. Recording a consumption may also generate a linked
// production through fabSQLFirebird, and this shared context keeps the key of the last one
// generated by an insert.
TContextoLancamentoRacao ContextoLancamentoRacao;

namespace {
// Decides whether a code is used as a filter. Empty text, letters, zero, negatives and numbers
// beyond 64 bits all give false, so "12 " filters by 12 while "0" or "" means no filter.
bool codigoPositivo(const QString& c) {
    bool ok = false;
    const qint64 n = c.trimmed().toLongLong(&ok);
    return ok && n > 0;
}
// Optional references go to the database as NULL when blank, so an absent lot or phase is not
// stored as some code.
QString codigoOuNulo(const QString& c) {
    return c.trimmed().isEmpty() ? QStringLiteral("NULL") : TmrCustomSQL::CodigoSQL(c);
}
// A consumption leaves the stock: stored negative, and never as a gain.
double quantidadeConsumo(double q) { return q > 0 ? q : 0; }
}  // namespace

// Builds the text without running it; AbreRacoes is the variant that opens it. Each filter is
// added only when its argument carries a value.
void TmrCustomSQL::RetornaRacoes(QStringList& sql, const QString& tipoEntrada, const QString& cdRacao, const QString& cdGrupo,
                                 const QString& ordem, const QString& situacao, int fase) const {
    // Replaces whatever the list held. The farm filter always opens the WHERE, which is why every
    // later filter can start with AND. A composition dated at the minimum date appears as the
    // translated "Primeira" instead of a date, so dtComposicaoAtual is meant for display and
    // dtComposicao for calculation.
    sql = QStringList{
        QStringLiteral("SELECT R.*,TR.flSituacao, TR.flTipoEntrada, TR.cdComposicaoRacaoAtual, CM.cdComposicaoRacao, CR.nmGrupoRacao,  CM.dtComposicao,"),
        QStringLiteral("IIF(CM.dtComposicao =") + GetSQLDataMinima() + QStringLiteral(",") + ComoTexto(TextoTraduzido(QStringLiteral("Primeira")), 20) +
            QStringLiteral(",") + ComoTexto(QStringLiteral("CM.dtComposicao"), 20) + QStringLiteral(") AS dtComposicaoAtual,"),
        QStringLiteral("CM.qtPesoTotal, CM.cdFuncionario,"),
        fabSQLFirebird.RetornaExpressaoFases(QStringLiteral("TR")) + QStringLiteral(" AS Fases,"),
        QStringLiteral("TR.flReproducao, TR.flMaternidade, TR.flPreCreche, TR.flCreche, TR.flRecria, TR.flTerminacao, TR.flMaternidadeTipoRacao,"),
        QStringLiteral("IIF(TR.flSituacao ='I',") + ComoTexto(TextoTraduzido(QStringLiteral("INATIVO")), 20) + QStringLiteral(",") +
            ComoTexto(TextoTraduzido(QStringLiteral("ATIVO")), 20) + QStringLiteral(") AS Situacao,"),
        QStringLiteral("IIF(TR.flTipoEntrada ='C',") + ComoTexto(TextoTraduzido(QStringLiteral("Comprada Pronta")), 40) + QStringLiteral(",") +
            ComoTexto(TextoTraduzido(QStringLiteral("Produzida na Fábrica")), 40) + QStringLiteral(") AS Tipo"),
        QStringLiteral("FROM ((efabRacao AS R"),
        QStringLiteral("INNER JOIN (efabTipoRacao TR"),
        QStringLiteral("LEFT JOIN efabComposicaoRacao AS CM ON TR.cdComposicaoRacaoAtual = CM.cdComposicaoRacao)"),
        QStringLiteral("ON R.cdRacao = TR.cdRacao)"),
        QStringLiteral("INNER JOIN efabGrupoRacao CR ON R.cdGrupoRacao = CR.cdGrupoRacao)"),
        QStringLiteral(" WHERE TR.") + FiltroEmpresa()};
    if (!tipoEntrada.trimmed().isEmpty()) sql << QStringLiteral(" AND TR.flTipoEntrada = ") + getFormatedString(tipoEntrada.trimmed());
    if (codigoPositivo(cdRacao)) sql << QStringLiteral(" AND R.cdRacao = ") + CodigoSQL(cdRacao);
    if (codigoPositivo(cdGrupo)) sql << QStringLiteral(" AND CR.cdGrupoRacao = ") + CodigoSQL(cdGrupo);
    if (!situacao.trimmed().isEmpty()) sql << QStringLiteral("AND TR.flSituacao = ") + getFormatedString(situacao.trimmed());
    // the declassified, evaluation and hospital phases eat the rations of any phase
    if (fase >= 0 && fase <= 6) sql << QStringLiteral("AND TR.") + RetornaCampoFase(fase) + QStringLiteral(" = 'S'");
    // Blank or N sorts by name, C by code and G by group; within these, flSituacao comes before
    // the name or code. Any other letter leaves the rows without a defined order.
    const QString o = ordem.trimmed().toUpper();
    if (o.isEmpty() || o == QLatin1String("N")) sql << QStringLiteral("ORDER BY TR.flSituacao, R.nmRacao");
    else if (o == QLatin1String("C")) sql << QStringLiteral("ORDER BY TR.flSituacao, R.cdRacao");
    else if (o == QLatin1String("G")) sql << QStringLiteral("ORDER BY CR.nmGrupoRacao, TR.flSituacao, R.nmRacao");
}

// The empty type, code and group switch those filters off in RetornaRacoes, leaving only the
// situation and the order to the caller.
void TmrCustomSQL::AbreRacoes(TvdQuery& query, const QString& situacao, const QString& ordem) {
    QStringList l;
    RetornaRacoes(l, {}, {}, {}, ordem, situacao);
    AbreTexto(query, l);
}

// Opens the active rations a phase may eat and fills legenda from the same result. Phases up to 6
// use their own flag column, with negatives treated as phase 0; above 6 the flags marked in fases
// decide.
void TmrCustomSQL::RetornaRacoesFases(TvdQuery& query, int fase, const TFasesRacao& fases, QString& legenda) {
    // The farm is matched inside the join, so both branches below can begin their own WHERE.
    QStringList l{QStringLiteral("SELECT R.cdRacao, R.nmRacao, TR.flReproducao, TR.flMaternidade, TR.flPreCreche, TR.flCreche, TR.flrecria, "
                                 "TR.flTerminacao, TR.flSituacao"),
                  QStringLiteral("FROM efabRacao as R"),
                  QStringLiteral("INNER JOIN efabTipoRacao as TR on R.cdRacao = TR.cdRacao and TR.cdEmpresa = ") +
                      CodigoSQL(vdAplicacao.GetEmpresa())};
    if (fase <= 6) {
        l << QStringLiteral("WHERE (TR.") + RetornaCampoFase(fase < 0 ? 0 : fase) + QStringLiteral(" = 'S')")
          << QStringLiteral("AND TR.flSituacao = 'A'");
    } else {
        QStringList marcadas;
        const std::pair<bool, const char*> flags[] = {{fases.reproducao, "flReproducao"}, {fases.maternidade, "flMaternidade"},
                                                      {fases.preCreche, "flPreCreche"},   {fases.creche, "flCreche"},
                                                      {fases.recria, "flRecria"},         {fases.terminacao, "flTerminacao"}};
        for (const auto& [marcada, campo] : flags)
            if (marcada) marcadas << QStringLiteral("TR.") + QLatin1String(campo) + QStringLiteral(" = 'S'");
        // The parentheses keep the OR list under the active filter: with reproducao and creche
        // marked it reads (TR.flReproducao = 'S' OR TR.flCreche = 'S'). Without them, AND would
        // bind only to the first flag and inactive rations would enter through the second. With
        // nothing marked, the code -1 stands in, keeping the SQL valid and the list empty instead
        // of complete.
        l << QStringLiteral(" WHERE TR.flSituacao = 'A'")
          << QStringLiteral("AND (") + (marcadas.isEmpty() ? QStringLiteral("R.cdRacao = -1") : marcadas.join(QStringLiteral(" OR "))) +
                 QStringLiteral(")");
    }
    l << QStringLiteral("ORDER BY R.nmRacao, R.cdRacao");
    AbreTexto(query, l);
    // Has to follow the opening, since the legend is taken from the query's rows.
    legenda = RetornaLegendaCodigos(query);
}

// Only the period is left to the caller; the remaining arguments of RetornaConsumoRacao are fixed
// here.
void TmrCustomSQL::AbreConsumoRacaoLote(TvdQuery& query, const QDate& dtInicial, const QDate& dtFinal) {
    RetornaConsumoRacao(query, {}, dtInicial, dtFinal, {}, {}, {}, false, 2, {}, true);
}

// Writes one consumption under the key already set in l, then generates the matching production
// when the mill is configured for it. A quantity of 12.5 is stored as -12.5, while -3 or 0 is
// stored as 0.
void TmrCustomSQL::InsereLancamentoRacao(TvdQuery& query, const TLancamentoRacao& l) {
    const double quantidade = quantidadeConsumo(l.quantidade);
    const bool temOrigem = !l.cdOrigem.trimmed().isEmpty();
    // Copied out of the query now, because the insert below reuses the same query. It stays empty
    // when the ration is blank or not found, and then no production is generated.
    QString tipoEntrada;
    if (!l.cdRacao.trimmed().isEmpty()) {
        fabSQLFirebird.SelecionaRacoes(query, {}, l.cdRacao, {}, {}, {});
        if (!query.Active()) query.Open();
        if (!query.IsEmpty()) tipoEntrada = query.FieldByName(QStringLiteral("flTipoEntrada")).AsString().trimmed();
    }
    const QString cdLancamento = CodigoSQL(l.cdLancamentoRacao);
    SQLInsert(query, QStringLiteral("efabLancamentoRacao"),
              {{QStringLiteral("cdLancamentoRacao"), cdLancamento},
               {QStringLiteral("cdEmpresa"), CodigoSQL(l.cdEmpresa)},
               {QStringLiteral("cdRacao"), codigoOuNulo(l.cdRacao)},
               {QStringLiteral("cdFase"), codigoOuNulo(l.cdFase)},
               {QStringLiteral("flTipoLancamento"), getFormatedString(QStringLiteral("U"))},
               {QStringLiteral("cdLote"), codigoOuNulo(l.cdLote)},
               {QStringLiteral("dtLancamento"), DataInformada(l.data) ? getFormatedDate(l.data) : QStringLiteral("NULL")},
               {QStringLiteral("qtRacao"), quantidade > 0 ? NumeroSQL(-quantidade, 5) : QStringLiteral("0")},
               {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
               {QStringLiteral("cdOrigemLancamento"), codigoOuNulo(l.cdOrigem)},
               {QStringLiteral("flGeradoAutomatico"), getFormatedString(temOrigem ? QStringLiteral("S") : QStringLiteral("N"))}});
    // Only rations of type P are produced here. A launch that already has an origin is itself
    // marked automatic, so it does not start another production.
    if (ConfiguracaoFabrica.ProduzRacaoPeloConsumo && tipoEntrada == QLatin1String("P") && !temOrigem) {
        // Read after the insert so that the consumption's own key counts: if it was stored as 501
        // and is the highest, the production gets 502. Reading it earlier could give both launches
        // the same key.
        const QString producao =
            QString::number(GetMaxField(query, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
        ContextoLancamentoRacao.cdUltimaProducaoAutomatica = producao;
        // The production receives the positive quantity and the consumption's key, the link by
        // which AtualizaLancamentoRacao later finds it.
        fabSQLFirebird.GravaProducaoRacao(query, QLatin1Char('I'), producao, cdLancamento, l.cdRacao, l.data, quantidade);
    }
}

// Rewrites the consumption and carries the change to its automatic production, if there is one.
// The launch type, origin and registration time stay as the insert left them, and no production is
// created here.
void TmrCustomSQL::AtualizaLancamentoRacao(TvdQuery& query, const TLancamentoRacao& l) {
    const double quantidade = quantidadeConsumo(l.quantidade);
    const QString cdLancamento = CodigoSQL(l.cdLancamentoRacao);
    SQLUpdate(query, QStringLiteral("efabLancamentoRacao"),
              {{QStringLiteral("cdRacao"), codigoOuNulo(l.cdRacao)},
               {QStringLiteral("cdFase"), codigoOuNulo(l.cdFase)},
               {QStringLiteral("cdLote"), codigoOuNulo(l.cdLote)},
               {QStringLiteral("dtLancamento"), DataInformada(l.data) ? getFormatedDate(l.data) : QStringLiteral("NULL")},
               {QStringLiteral("qtRacao"), quantidade > 0 ? NumeroSQL(-quantidade, 5) : QStringLiteral("0")},
               {QStringLiteral("cdEmpresa"), CodigoSQL(l.cdEmpresa)}},
              {{QStringLiteral("cdLancamentoRacao"), cdLancamento}});
    // A linked production is recognised by three conditions together: its origin is this
    // consumption, it is marked automatic and its type is P. When none matches, the work ends with
    // the update above.
    if (fabSQLFirebird.Seek(query, QStringLiteral("efabLancamentoRacao"), {}, {QStringLiteral("cdLancamentoRacao")},
                            {QStringLiteral("cdOrigemLancamento"), QStringLiteral("flGeradoAutomatico"), QStringLiteral("flTipoLancamento")},
                            {cdLancamento, getFormatedString(QStringLiteral("S")), getFormatedString(QStringLiteral("P"))})) {
        // The key must leave the query before GravaProducaoRacao takes the same query over.
        const QString producao = query.FieldByName(QStringLiteral("cdLancamentoRacao")).AsString().trimmed();
        fabSQLFirebird.GravaProducaoRacao(query, QLatin1Char('A'), producao, cdLancamento, l.cdRacao, l.data, quantidade);
    }
}

// Builds no SQL of its own: the consumption's key is handed to fabSQLFirebird, which does the
// work.
void TmrCustomSQL::ExcluiLancamentoRacao(TvdQuery& query, const QString& cdLancamentoRacao) {
    fabSQLFirebird.ExcluiProducaoAutomaticaRacao(query, CodigoSQL(cdLancamentoRacao));
}

// The stock comes from the SP_CustoRacao procedure for one ration, farm and date; when it returns
// no row, the result is 0.
double TmrCustomSQL::RetornaEstoqueRacao(TvdQuery& query, const QString& cdRacao, const QString& cdEmpresa, const QDate& data) {
    AbreTexto(query, {QStringLiteral("SELECT S_QTESTOQUEATUAL FROM SP_CustoRacao(") + CodigoSQL(cdRacao) + QStringLiteral(", ") +
                      CodigoSQL(cdEmpresa) + QStringLiteral(", ") + getFormatedDate(data) + QStringLiteral(")")});
    return query.IsEmpty() ? 0 : query.Fields(0).AsFloat();
}

// Prepares a new farm: first its configuration, then its product rows, then the phase flags of the
// farm in use. The order matters because the final MERGE only updates rows that already exist and
// inserts none.
void TmrCustomSQL::CopiaTiposRacaoGranja(TvdQuery& query, const QString& cdEmpresa, const TProgressoDados& progresso) {
    const QString nova = CodigoSQL(cdEmpresa);
    // Cancelling raises EAbortSilencioso between two steps; nothing is undone here, so the
    // transaction's outcome rests with the caller.
    const auto passo = [&] {
        if (!progresso.Avanca()) throw EAbortSilencioso();
    };
    fabSQLFirebird.CriaConfiguracaoEmpresa(query, nova);
    passo();
    for (int tipo : {TfabSQLFirebird::Ingrediente, TfabSQLFirebird::Nucleo, TfabSQLFirebird::Racao}) {
        fabSQLFirebird.CriaProdutosEmpresa(query, nova, tipo);
        passo();
    }
    // Without a farm in use there is nothing to copy: matching every farm's row would give
    // one ration of the new farm several sources, which the database refuses.
    const QString atual = vdAplicacao.GetEmpresa().trimmed();
    // Both sides are compared after CodigoSQL, so they have the same format. A farm is not merged
    // with itself.
    if (atual.isEmpty() || CodigoSQL(atual) == nova) {
        // Counts the skipped copy as done, so both paths report five steps: one for the
        // configuration, three for the products and one for the flags.
        passo();
        return;
    }
    QStringList l{QStringLiteral("MERGE INTO efabTipoRacao AS tbl1 USING efabTipoRacao AS tbl2"), QStringLiteral("ON tbl1.cdRacao = tbl2.cdRacao"),
                  QStringLiteral("AND tbl1.cdEmpresa = ") + nova, QStringLiteral("AND tbl2.cdEmpresa = ") + CodigoSQL(atual)};
    // Only the phase flags are copied. Situation, entry type and current composition keep the
    // values they have on the new farm.
    l << QStringLiteral("WHEN MATCHED THEN")
      << QStringLiteral("UPDATE SET flReproducao = tbl2.flReproducao, flMaternidade = tbl2.flMaternidade, "
                        "flMaternidadeTipoRacao = tbl2.flMaternidadeTipoRacao, flPreCreche = tbl2.flPreCreche,")
      << QStringLiteral("  flCreche = tbl2.flCreche, flRecria = tbl2.flRecria, flTerminacao = tbl2.flTerminacao");
    ExecutaTexto(query, l);
    passo();
}

// Deactivates the rations flagged S in the given table, on every farm, as there is no farm filter.
// A ration absent from that table yields NULL and is left alone. The table must hold at most one
// row per cdRacao, or the subquery fails. Its name is joined into the SQL as an identifier, hence
// the check by ExigeIdentificadorSQL.
void TmrCustomSQL::InativaRacoesIntegradora(TvdQuery& query, const QString& tabela) {
    ExecutaTexto(query, {QStringLiteral("UPDATE eFabTipoRacao TR SET TR.flSituacao = 'I' WHERE (select R.flIntegradora from ") +
                         ExigeIdentificadorSQL(tabela) + QStringLiteral(" as R where R.cdRacao = TR.cdRacao ) = 'S'")});
}

// Gives each farm's ration a launch of type S, dated at the minimum date, where it has none yet.
// Running it again adds nothing for pairs already covered.
void TmrSQLFirebird::InsereEstoqueMinimoRacao(TvdQuery& query, const QString& /*nome*/) {
    // Keys from the table's own generator: a sequence made for the run could not be used
    // before the caller's transaction commits.
    AlcancaMaiorChave(query, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"));
    // The type S filter sits inside the subquery so that the LEFT JOIN keeps rations without such
    // a launch; their tbl2 key comes back NULL and they are the ones inserted. Placed in the outer
    // WHERE, it would contradict the IS NULL test and select nothing.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO efabLancamentoRacao"), QStringLiteral("(cdLancamentoRacao, cdEmpresa, cdRacao, "),
                         QStringLiteral(" dtLancamento, flTipoLancamento)"),
                         QStringLiteral("SELECT GEN_ID(") + NomeGeradorTabela(QStringLiteral("efabLancamentoRacao")) + QStringLiteral(", 1), TR.cdEmpresa "),
                         QStringLiteral(", TR.cdRacao, ") + GetSQLDataMinima() + QStringLiteral(", 'S'"), QStringLiteral("FROM efabTipoRacao as TR"),
                         QStringLiteral("LEFT JOIN"), QStringLiteral("("),
                         QStringLiteral("  SELECT * FROM efabLancamentoRacao WHERE flTipoLancamento = 'S'"), QStringLiteral(") AS tbl2"),
                         QStringLiteral("ON TR.cdEmpresa = tbl2.cdEmpresa AND TR.cdRacao = tbl2.cdRacao"),
                         QStringLiteral("WHERE tbl2.cdLancamentoRacao IS NULL")});
}

// Adds to the check table the active ingredients whose summed launches fall below the farm's
// minimum: CampoAuxiliar1 gets the minimum and CampoAuxiliar6 the stock. Both sides are rounded to
// two places, so with a minimum of 10, a stock of 9.996 passes and 9.99 is listed. An ingredient
// without launches on the farm has no row to join and does not appear.
void TmrCustomSQL::InsereChecagemIngredientesEstoqueMinimo(TvdQuery& query) {
    const QString e = CodigoSQL(vdAplicacao.GetEmpresa());
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")) +
                             QStringLiteral(" (Identificacao, CampoAuxiliar1, CampoAuxiliar6)"),
                         QStringLiteral("  select I.nmingrediente,"),
                         QStringLiteral("  ") + GetSQLFormatFloat(QStringLiteral("TI.qtestoqueminimo"), QStringLiteral("#,0.0")) + QStringLiteral(","),
                         QStringLiteral("  ") + GetSQLFormatFloat(QStringLiteral("LI.qtEstoqueAtual"), QStringLiteral("#,0.0")),
                         QStringLiteral("  from efabingrediente I"),
                         QStringLiteral("  inner join efabtipoingrediente TI on TI.cdingrediente = I.cdingrediente"),
                         QStringLiteral("  inner join (select cdIngrediente, sum(qtingrediente) as qtEstoqueAtual"),
                         QStringLiteral("               from efabLancamentoIngrediente b"), QStringLiteral("               where cdempresa = ") + e,
                         QStringLiteral("               group by cdingrediente) as LI on LI.cdingrediente = I.cdIngrediente"),
                         QStringLiteral("  where TI.cdempresa = ") + e, QStringLiteral("    and TI.flsituacao = 'A'"),
                         QStringLiteral("    and Round(LI.qtEstoqueAtual,2) < Round(TI.qtestoqueminimo,2)")});
}

void TmrCustomSQL::InsereChecagemRacoesNegativas(TvdQuery& query) {
    const QString e = CodigoSQL(vdAplicacao.GetEmpresa());
    // The join to efabtiporacao includes the farm as well as the ration; by ration alone, each
    // launch would be summed once for every farm that has an active row for it.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("ChecagensGranja")) +
                             QStringLiteral(" (Identificacao, CampoAuxiliar6)"),
                         QStringLiteral("select R.nmRacao, ") + GetSQLFormatFloat(QStringLiteral("sum(coalesce(LR.qtRacao,0))"), QStringLiteral("#,##0.00")),
                         QStringLiteral("from efabLancamentoRacao LR"), QStringLiteral("inner join efabRacao R on LR.cdRacao = R.cdRacao"),
                         QStringLiteral("inner join efabtiporacao TR on LR.cdracao = TR.cdracao and LR.cdEmpresa = TR.cdEmpresa and TR.flsituacao = 'A'"),
                         QStringLiteral("where LR.cdempresa = ") + e, QStringLiteral("group by R.nmRacao"),
                         QStringLiteral("having Round(sum(LR.qtRacao),2) < 0")});
}
