// The mill's link to finance: ingredient entries, the pending items of the current farm, the
// financial movements with their notes, the note detail and the items of notes.
#include "data/feedmill/fabSQLFirebird.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLComum.h"

using namespace fabSQL;

namespace {

// The session variable that keeps this connection's pending-list number, and its generator.
const QString kVariavelPendencias = QStringLiteral("MIREL_FAB_PENDENCIAS");
const QString kGeradorPendencias = QStringLiteral("SEQ_EFABAUXPENDENCIAS_EMUSO");

// Recognises the word NULL, in either case and with outer spaces, which callers pass as a code to
// ask for any filled counterpart. An empty text is not NULL here: it means no filter.
bool ehNulo(const QString& t) { return t.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

// A mask "#,0.000" with the decimals given.
QString mascara(int casas) { return casas > 0 ? QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,0"); }

}  // namespace

// SelecionaLancamentosIngrediente runs this procedure before its listing. CarregaPendencias does
// not use it and fills its own table with inserts.
void TfabSQLFirebird::CalculaPendencias(TvdQuery& query) {
    executa(query, {QStringLiteral("EXECUTE PROCEDURE sp_calcula_pendencias;")});
}

// ---- ingredient entries -------------------------------------------------------------------------

void TfabSQLFirebird::SelecionaLancamentosIngrediente(TvdQuery& query, const QString& cdLancamento, const QDate& inicio,
                                                      const QDate& fim, const QString& cdIngrediente, const QString& cdGrupo,
                                                      const QString& cdEntidade, const QString& tipoLancamento,
                                                      const QString& cdOutraEmpresa, const QString& modoContraparte,
                                                      const QString& ordem, bool somenteAtivos) {
    // This must come before the select is opened, because both use the same query object and the
    // listing has to be what the caller finds in it.
    CalculaPendencias(query);
    const int qt = ConfiguracaoFabrica.CasasQuantidade(), vl = ConfiguracaoFabrica.CasasValor();
    // An SQL expression, not a value: it refers to the alias CI, so the join of
    // efabSaldoIngrediente below must keep that alias. It is used three times, for the current
    // cost, its text and the total cost.
    const QString custo = RetornaCampoCustoSaldo(QStringLiteral("CI"), ConfiguracaoFabrica.MetodoCusto);
    // Signs are dropped with ABS, so the caller tells a purchase from a sale by flTipoLancamento.
    // The columns ending in F repeat a number as text with the configured decimals. A stored total
    // wins; when it is null or zero, quantity times unit value replaces it: -10 at 2.50 gives 25.
    // The balance joins on the entry's own date, and being a LEFT join it does not remove entries
    // of days without a balance row.
    QStringList l{
        QStringLiteral("SELECT LI.cdLancamentoIngrediente, LI.cdIngrediente, LI.dtLancamento, LI.flTipoLancamento, LI.deObservacao,"),
        QStringLiteral("LI.cdOrigemLancamento, LI.cdOutraEmpresa,"),
        QStringLiteral("ABS(LI.qtIngrediente) AS qtIngrediente, ABS(LI.vlUnitario) AS vlUnitario, ABS(LI.qtPreLimpeza) AS qtPreLimpeza,"),
        QStringLiteral("ABS(LI.qtIngredienteBruto) AS qtIngredienteBruto, I.nmIngrediente, LI.cdEntidade,"),
        QStringLiteral("iif(not LI.cdOutraEmpresa is null, OE.nmEmpresa, E.nmEntidade) as nmEntidade,"),
        QStringLiteral("LI.cdNota, N.nuNota, GI.nmGrupoIngrediente,"),
        RetornaCampoFloatToStr(qt, QStringLiteral("ABS(LI.qtIngrediente)"), QStringLiteral("qtIngredienteF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(qt, QStringLiteral("ABS(LI.qtIngredienteBruto)"), QStringLiteral("qtIngredienteBrutoF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(qt, QStringLiteral("ABS(LI.qtPreLimpeza)"), QStringLiteral("qtPreLimpezaF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(vl, QStringLiteral("ABS(LI.vlUnitario)"), QStringLiteral("vlUnitarioF")) + QLatin1Char(','),
        RetornaCampoFloatToStr(vl, custo, QStringLiteral("vlCustoAtualF")) + QLatin1Char(','),
        QStringLiteral("IIF(LI.vlTotal is null or LI.vlTotal = 0, (ABS(LI.qtIngrediente * LI.vlUnitario)), LI.vlTotal) AS vlTotal,"),
        QStringLiteral("LI.nmLote, LI.dtFabricacao, LI.dtValidade,"),
        custo + QStringLiteral(" as vlCustoAtual,"),
        QStringLiteral("ABS(LI.qtIngrediente * ") + custo + QStringLiteral(") as vlCustoTotal"),
        QStringLiteral("FROM efabLancamentoIngrediente LI"),
        QStringLiteral("INNER JOIN efabIngrediente I ON I.cdIngrediente = LI.cdIngrediente"),
        QStringLiteral("INNER JOIN efabGrupoIngrediente GI ON GI.cdGrupoIngrediente = I.cdGrupoIngrediente"),
        QStringLiteral("INNER JOIN efabtipoingrediente TI ON TI.cdIngrediente = LI.cdIngrediente AND TI.cdEmpresa = LI.cdEmpresa"),
        QStringLiteral("LEFT JOIN efabSaldoIngrediente CI on ((LI.cdIngrediente = CI.cdIngrediente) and (LI.cdEmpresa = CI.cdEmpresa) "
                       "and (LI.dtLancamento = CI.data))"),
        QStringLiteral("LEFT JOIN evdNota N ON N.cdNota = LI.cdNota"),
        QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = LI.cdEntidade"),
        QStringLiteral("LEFT JOIN ") + ExigeIdentificadorSQL(fabTabelaEmpresa) + QStringLiteral(" OE ON OE.cdEmpresa = LI.cdOutraEmpresa")};
    // An entry asked for by its code is read without the farm condition; otherwise the current
    // farm limits the list. One of the two branches always opens the WHERE, which is why all the
    // filters after it can start with AND.
    if (!cdLancamento.trimmed().isEmpty()) l << QStringLiteral("WHERE LI.cdLancamentoIngrediente = ") + codigo(cdLancamento);
    else l << QStringLiteral("WHERE LI.") + FiltroEmpresa();
    if (!tipoLancamento.trimmed().isEmpty()) l << QStringLiteral("AND LI.flTipoLancamento = ") + TextoSQL(tipoLancamento.trimmed());
    // Both bounds are inclusive and independent, so giving only one leaves the period open at the
    // other end.
    if (dataInformada(inicio)) l << QStringLiteral("AND LI.dtLancamento >= ") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << QStringLiteral("AND LI.dtLancamento <= ") + getFormatedDate(fim);
    if (codigoPositivo(cdIngrediente)) l << QStringLiteral("AND LI.cdIngrediente = ") + codigo(cdIngrediente);
    // The situation is that of the ingredient in the entry's farm, since TI is joined by
    // ingredient and farm together.
    if (somenteAtivos) l << QStringLiteral("AND TI.flSituacao = 'A'");
    if (codigoPositivo(cdGrupo)) l << QStringLiteral("AND I.cdGrupoIngrediente = ") + codigo(cdGrupo);
    const QString modo = modoContraparte.trimmed().toUpper();
    // The mode decides which counterpart code is read at all. 'E' and 'T' filter by a positive
    // entity code, but only 'E' accepts the word NULL, meaning entries with some entity. With 'T'
    // and no positive code, no counterpart filter is added.
    if ((modo == QLatin1String("E") || modo == QLatin1String("T")) && codigoPositivo(cdEntidade))
        l << QStringLiteral("AND LI.cdEntidade = ") + codigo(cdEntidade);
    else if (modo == QLatin1String("E") && ehNulo(cdEntidade))
        l << QStringLiteral("AND not LI.cdEntidade is null");
    // 'O' works the same way for the other farm: a positive code picks one, and the word NULL
    // keeps every entry that has one. An empty or different mode ignores both codes.
    if (modo == QLatin1String("O") && codigoPositivo(cdOutraEmpresa))
        l << QStringLiteral("AND LI.cdOutraEmpresa = ") + codigo(cdOutraEmpresa);
    else if (modo == QLatin1String("O") && ehNulo(cdOutraEmpresa))
        l << QStringLiteral("AND not LI.cdOutraEmpresa is null");
    // One letter picks the order, and an unknown or empty one falls to the last branch, newest
    // date first. The other orders run dates upwards. 'E' sorts by the entity's own name, not by
    // the column that shows the other farm's name in its place.
    const QString o = ordem.trimmed().toUpper();
    if (o == QLatin1String("I")) l << QStringLiteral("ORDER BY I.nmIngrediente, LI.dtLancamento, vlTotal, E.nmEntidade");
    else if (o == QLatin1String("E")) l << QStringLiteral("ORDER BY E.nmEntidade, LI.dtLancamento, vlTotal, I.nmIngrediente");
    else if (o == QLatin1String("G")) l << QStringLiteral("ORDER BY GI.nmGrupoIngrediente, LI.dtLancamento, vlTotal, I.nmIngrediente");
    else if (o == QLatin1String("D")) l << QStringLiteral("ORDER BY LI.dtLancamento, vlTotal, I.nmIngrediente");
    else l << QStringLiteral("ORDER BY LI.dtLancamento DESC, vlTotal, I.nmIngrediente");
    abre(query, l);
}

// ---- pending items --------------------------------------------------------------------------------

int TfabSQLFirebird::CarregaPendencias(TvdQuery& query, int opcao, const QDate& inicio, const QDate& fim, bool mostraForaPendencia,
                                       const QString& ordem) {
    // The only names accepted in the caller's order. TipoPendencia2 is not stored in the table:
    // the final select computes it, so it can be sorted on but must not be added to the insert's
    // columns.
    static const QStringList colunas{QStringLiteral("cdEmUso"),       QStringLiteral("Opcao"),         QStringLiteral("Codigo"),
                                     QStringLiteral("Data"),          QStringLiteral("Identificacao"), QStringLiteral("Pendencia"),
                                     QStringLiteral("TipoPendencia"), QStringLiteral("ForaPendencia"), QStringLiteral("TipoPendencia2")};
    // refused before anything is written
    const QString ordemSQL = ordemColunas(ordem.trimmed().isEmpty() ? QStringLiteral("Data DESC, Codigo DESC") : ordem, colunas);
    // Firebird types a bare literal as CHAR of its own length; the cast gives every translated
    // text the same VARCHAR type whatever the language. The source text is read as UTF-8 because
    // some of the captions have accents.
    const auto texto = [this](const char* t) {
        return QStringLiteral("CAST(") + getFormatedString(TraduzSemAtalho(QString::fromUtf8(t))) + QStringLiteral(" AS VARCHAR(100))");
    };
    // The two captions say what the user has to do: entries of options 4 to 7 lack a note, while
    // the notes of option 1 lack a form of payment.
    const QString vincular = texto("Vincular a uma nota");
    const QString registrar = texto("Registrar a forma de pagamento");

    // The connection's number: taken once from the generator and kept in the session, so each
    // user rebuilds and lists only the rows of that number.
    abre(query, {QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', ") + TextoSQL(kVariavelPendencias) +
                 QStringLiteral(") AS INTEGER) FROM RDB$DATABASE")});
    // An unset session variable reads as null, which becomes 0 here and means that this connection
    // has no number yet.
    int numero = query.IsEmpty() || query.Fields(0).IsNull() ? 0 : int(query.Fields(0).AsInteger());
    if (numero <= 0) {
        // A generator's increment stands outside transaction control, so two connections asking at
        // the same moment still receive different numbers, and a rollback does not give one back.
        abre(query, {QStringLiteral("SELECT GEN_ID(") + kGeradorPendencias + QStringLiteral(", 1) FROM RDB$DATABASE")});
        numero = int(query.Fields(0).AsInteger());
        // The USER_SESSION namespace lasts as long as the connection, not the transaction, so
        // later calls on this connection find the number and skip this branch.
        abre(query, {QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ") + TextoSQL(kVariavelPendencias) + QStringLiteral(", ") +
                     QString::number(numero) + QStringLiteral(") FROM RDB$DATABASE")});
    }
    query.Close();
    const QString n = QString::number(numero);
    // Both selects in insere must produce their columns in exactly this order, since the insert
    // matches them by position.
    const QString cabecalho = QStringLiteral("INSERT INTO efabAuxPendencias (cdEmUso, Opcao, Codigo, Data,Identificacao, Pendencia, "
                                             "TipoPendencia, ForaPendencia)");
    // Adds AND conditions only, so it must be called after the statement already has its WHERE.
    // Each bound is inclusive, and a date not informed is skipped.
    const auto periodo = [&](QStringList& l, const QString& coluna) {
        if (dataInformada(inicio)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + getFormatedDate(inicio);
        if (dataInformada(fim)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + getFormatedDate(fim);
    };
    // Writes the rows of one option. Option 1 lists notes; 4 to 7 list entries of ingredients or
    // rations. Other numbers must not reach this point, because the second branch would index its
    // captions outside the array.
    const auto insere = [&](int op) {
        QStringList l{cabecalho};
        if (op == 1) {
            // A note counts as pending while its payment type is 'X'. A negative movement code
            // marks it as taken out of the list: with movements -5 and 12 the minimum is -5 and
            // ForaPendencia is 'S'. A note without movements has a null minimum, the comparison is
            // not true and the result is 'N'.
            l << QStringLiteral("SELECT ") + n + QStringLiteral(", 1, N.cdNota, N.dtNota,")
              << texto("Número da Nota: ") + QStringLiteral(" || N.nuNota,") << registrar + QLatin1Char(',') << texto("Nota Fiscal") + QLatin1Char(',')
              << QStringLiteral("IIF((SELECT MIN(MF.cdMovFinanceira) FROM evdMovFinanceira MF WHERE MF.cdNota = N.cdNota) < 0, 'S', 'N')")
              << QStringLiteral("FROM evdNota N") << QStringLiteral("WHERE N.") + FiltroEmpresa() << QStringLiteral("AND ((N.flTipoPagamento = 'X')");
            // Leaves out the notes that have a negative movement. Null note codes are turned into
            // -1 because a single null inside NOT IN would make the test unknown for the remaining
            // notes, and the list would come out empty.
            if (!mostraForaPendencia)
                l << QStringLiteral("AND (N.cdNota NOT IN (SELECT IIF(cdNota IS NULL,-1,cdNota)")
                  << QStringLiteral("  FROM evdMovFinanceira WHERE ") + FiltroEmpresa() << QStringLiteral("  AND cdMovFinanceira < 0))");
            // Closes the parenthesis opened before the payment type, in both cases, so the period
            // conditions that follow stay outside it.
            l << QStringLiteral(")");
            periodo(l, QStringLiteral("N.dtNota"));
        } else {
            // Options 4 and 5 are ingredients, 6 and 7 rations; the even ones are purchases and
            // the odd ones sales. Option 6 is therefore a ration purchase, and its caption is
            // found at index 6 - 4 = 2, so the array must keep this order.
            const bool ingrediente = op == 4 || op == 5;
            const bool compra = op == 4 || op == 6;
            static const char* const tipos[] = {"Compra de Ingrediente", "Venda de Ingrediente", "Compra de Ração", "Venda de Ração"};
            // On an entry, a null cdNota means that it still waits for a note and -1 that it was
            // taken out of the pending list. The -1 rows are read only with mostraForaPendencia
            // and come marked 'S'; a null compared with -1 is not true, so the waiting ones get
            // 'N'.
            l << QStringLiteral("SELECT ") + n + QStringLiteral(", ") + QString::number(op) +
                     (ingrediente ? QStringLiteral(", M.cdLancamentoIngrediente") : QStringLiteral(", M.cdLancamentoRacao")) +
                     QStringLiteral(", M.dtLancamento,")
              << (ingrediente ? texto("Ingrediente ") + QStringLiteral(" || P.nmIngrediente,") : texto("Ração ") + QStringLiteral(" || P.nmRacao,"))
              << vincular + QLatin1Char(',') << texto(tipos[op - 4]) + QLatin1Char(',')
              << QStringLiteral("IIF(M.cdNota = -1, 'S', 'N')")
              << (ingrediente ? QStringLiteral("FROM efabLancamentoIngrediente AS M LEFT JOIN efabIngrediente AS P ON P.cdIngrediente = M.cdIngrediente")
                              : QStringLiteral("FROM efabLancamentoRacao AS M LEFT JOIN efabRacao AS P ON P.cdRacao = M.cdRacao"))
              << QStringLiteral("WHERE M.") + FiltroEmpresa()
              << (mostraForaPendencia ? QStringLiteral("AND (M.cdNota IS NULL OR M.cdNota = -1)") : QStringLiteral("AND (M.cdNota IS NULL)"))
              << (compra ? QStringLiteral("AND flTipoLancamento = 'C'") : QStringLiteral("AND flTipoLancamento = 'V'"));
            periodo(l, QStringLiteral("M.dtLancamento"));
            // a sale to (or purchase from) another farm of the database is settled there
            l << QStringLiteral("  AND M.cdOutraEmpresa IS NULL");
        }
        executa(query, l);
    };
    {
        // The delete and the inserts form one unit: Commit is reached only after all of them have
        // run, so a failure halfway does not leave a half-built list committed.
        TEscopoTransacao transacao(*query.Connection());
        // Clearing this connection's rows first keeps a second call from listing each item twice,
        // and the condition leaves other connections' rows alone.
        executa(query, {QStringLiteral("DELETE FROM efabAuxPendencias WHERE cdEmUso = ") + n});
        // Option 0 walks from 1 to 11, but the test lets only 1, 4, 5, 6 and 7 through. Any other
        // value runs the loop once: 5 loads ingredient sales alone, while 3 inserts nothing and
        // the list comes back empty.
        for (int op = opcao == 0 ? 1 : opcao; op <= (opcao == 0 ? 11 : opcao); ++op)
            if (op == 1 || (op >= 4 && op <= 7)) insere(op);
        transacao.Commit();
    }
    // Reads back only this connection's number, in the order checked at the start. The same number
    // is returned to the caller, as the key to these rows in efabAuxPendencias.
    abre(query, {QStringLiteral("SELECT P.*, ") + texto("Tipo") + QStringLiteral(" || ': ' || TipoPendencia AS TipoPendencia2"),
                 QStringLiteral("FROM efabAuxPendencias P WHERE P.cdEmUso = ") + n, QStringLiteral("ORDER BY ") + ordemSQL});
    return numero;
}

// ---- financial movements with their notes ---------------------------------------------------------

void TfabSQLFirebird::SelectMovFinanceiraNota(TvdQuery& query, const QString& cdConta, const QDate& inicio, const QDate& fim,
                                              const QString& cdNota, const QString& cdEntidade, const QString& tipo,
                                              const QString& situacao, const QString& vencido) {
    // A movement linked to a note takes its remark from the note and is described as 'Nota ' plus
    // the number; without a note it uses its own remark and the account's name. The LEFT joins
    // keep movements that lack an account, an entity or a note. DividaKg is the weight without its
    // sign, and DividaKgAux the same as text, with '-' when there is none.
    QStringList l{QStringLiteral("SELECT abs(m.vlmovimento) as vlmovimento,M.*, C.nuConta, C.nmConta,"),
                  QStringLiteral("E.nmEntidade, N.nuNota, N.vlTotalNota, N.vlTotalAtual,"),
                  QStringLiteral("IIF(M.vlMovimento IS NULL,NULL,ABS(M.vlMovimento)) AS vlMovimentoF,"),
                  QStringLiteral("IIF(M.PesoMovimento IS NOT NULL,ABS(M.PesoMovimento),NULL) AS DividaKg,"),
                  QStringLiteral("IIF(M.PesoMovimento IS NOT NULL,") +
                      GetSQLFormatFloat(QStringLiteral("ABS(M.PesoMovimento)"), QStringLiteral("#,0.00")) + QStringLiteral(",") +
                      getFormatedString(QStringLiteral("-")) + QStringLiteral(") AS DividaKgAux,"),
                  QStringLiteral("IIF((M.cdNota IS NOT NULL), CAST('*' AS VARCHAR(1)), NULL) AS Flag,"),
                  QStringLiteral("IIF((M.cdNota IS NOT NULL),N.Obs,M.Obs) AS Observacao,"),
                  QStringLiteral("IIF(M.cdNota IS NOT NULL, 'Nota '||N.nuNota, C.nmConta) AS TipoMovimentacao"),
                  QStringLiteral("FROM (((evdMovFinanceira M"),
                  QStringLiteral("LEFT JOIN evdConta C ON M.cdConta = C.cdConta)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN evdNota N ON M.cdNota = N.cdNota)")};
    TConectorSQL c = IniciaConector();
    // the current farm's movements only, as every other listing of the mill
    l << ProximoConector(c) + QStringLiteral("M.") + FiltroEmpresa();
    if (dataInformada(inicio)) l << ProximoConector(c) + QStringLiteral("M.dtMovimento >=") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << ProximoConector(c) + QStringLiteral("M.dtMovimento <= ") + getFormatedDate(fim);
    // These three filters apply to any text that is not blank; they do not test for a positive
    // code as the ingredient listing does.
    if (!cdConta.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("M.cdConta =") + codigo(cdConta);
    if (!cdNota.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("M.cdNota =") + codigo(cdNota);
    if (!cdEntidade.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("M.cdEntidade =") + codigo(cdEntidade);
    // Today comes from the clock of the machine running the program, not from the database server.
    const QString hoje = getFormatedDate(QDate::currentDate());
    // 'S' asks for overdue movements, those dated before today; one dated today is not yet
    // overdue. Any other non-empty value asks for the rest, today included, and an empty one does
    // not filter.
    if (vencido == QLatin1String("S")) l << ProximoConector(c) + QStringLiteral("M.dtMovimento <") + hoje;
    else if (!vencido.isEmpty()) l << ProximoConector(c) + QStringLiteral("M.dtMovimento >=") + hoje;
    if (!situacao.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("M.flSituacao = ") + TextoSQL(situacao.trimmed());
    // The direction is read from the sign of the value or of the weight, so a movement with value
    // 0 and weight -30 is still an outgoing one. A tipo other than 'E' or 'S' returns both
    // directions.
    if (tipo == QLatin1String("E")) l << ProximoConector(c) + QStringLiteral("((M.vlMovimento > 0) OR (M.PesoMovimento > 0))");
    else if (tipo == QLatin1String("S")) l << ProximoConector(c) + QStringLiteral("((M.vlMovimento < 0) OR (M.PesoMovimento < 0))");
    // Negative codes are not listed as movements; CarregaPendencias reads them as the mark of a
    // note taken out of the pending list.
    l << ProximoConector(c) + QStringLiteral("M.cdMovFinanceira > 0") << QStringLiteral("ORDER BY M.dtMovimento DESC, C.nmConta");
    abre(query, l);
}

// ---- note detail ------------------------------------------------------------------------------

void TfabSQLFirebird::GeraDetalhamentoNotas(TvdQuery& query, const QString& tipoNota, const QString& cdNota, double dataInicio,
                                            double dataFim) {
    // The base class runs first on the same query. The mill's detail must come after it, because
    // its last step opens the result that the caller will read.
    TvdCustomSQL::GeraDetalhamentoNotas(query, tipoNota, cdNota, dataInicio, dataFim);
    // A serial day of zero or less becomes a null date, which sets no bound. The empty entity and
    // order leave that filter out and select the default order.
    GeraDetalhamentoNota(query, tipoNota, cdNota, {}, {}, dataInicio > 0 ? DataDoDiaSerial(dataInicio) : QDate(),
                         dataFim > 0 ? DataDoDiaSerial(dataFim) : QDate());
}

// Works in two stages: it fills the temporary table with the lines of each note, from ingredients,
// rations and accounts, and then joins the notes to those lines. The caller gets one row per line,
// with the note's data repeated on each.
void TfabSQLFirebird::GeraDetalhamentoNota(TvdQuery& query, const QString& tipoNota, const QString& cdNota, const QString& cdEntidade,
                                           const QString& ordem, const QDate& inicio, const QDate& fim) {
    static const QStringList colunasNota{QStringLiteral("cdNota"),  QStringLiteral("nuNota"),     QStringLiteral("dtNota"),
                                         QStringLiteral("vlTotalNota"), QStringLiteral("nmEntidade"), QStringLiteral("Ordem"),
                                         QStringLiteral("Tipo")};
    // The order is resolved before the work table is touched. The caller may choose only from the
    // columns above; Ordem and Tipo are then added, so that the lines keep their sequence within
    // equal values of the chosen columns.
    const QString ordemSQL = ordem.trimmed().isEmpty()
                                 ? QStringLiteral("tbl1.cdNota, tbl1.nuNota, tbl1.dtNota DESC, tbl1.Ordem, tbl1.Tipo")
                                 : ordemColunas(ordem, colunasNota, QStringLiteral("tbl1.")) + QStringLiteral(", tbl1.Ordem, tbl1.Tipo");
    const QString tabela = RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    // The empty condition clears the whole work table. Lines left by an earlier call would
    // otherwise join their notes again and appear twice.
    SQLDelete(query, tabela, {});

    // the current farm's notes, as the herd's note detail
    TConectorSQL c = IniciaConector();
    // One text, WHERE included, serves the three inserts, the inner select and the grand total.
    // Each of them must therefore give evdNota the alias N, and a new filter may refer only to
    // that table. Sharing it keeps the total on the same notes as the lines.
    QString condicao = ProximoConector(c) + QStringLiteral("N.") + FiltroEmpresa();
    if (!cdNota.trimmed().isEmpty()) condicao += ProximoConector(c) + QStringLiteral("N.cdNota =") + codigo(cdNota);
    if (!cdEntidade.trimmed().isEmpty()) condicao += ProximoConector(c) + QStringLiteral("N.cdEntidade =") + codigo(cdEntidade);
    if (!tipoNota.trimmed().isEmpty()) condicao += ProximoConector(c) + QStringLiteral("N.flTipoNota =") + TextoSQL(tipoNota.trimmed());
    if (dataInformada(inicio)) condicao += ProximoConector(c) + QStringLiteral("N.dtNota >=") + getFormatedDate(inicio);
    if (dataInformada(fim)) condicao += ProximoConector(c) + QStringLiteral("N.dtNota <=") + getFormatedDate(fim);

    const auto texto = [this](const QString& t, int tamanho = 150) {
        return QStringLiteral("CAST(") + getFormatedString(TraduzSemAtalho(t)) + QStringLiteral(" AS VARCHAR(") + QString::number(tamanho) +
               QStringLiteral("))");
    };
    const QString cc = GetSQLConcat();
    // the unit value and the quantity are texts of the work table, written as the farm shows them
    const QString valorUnitario = GetSQLFormatFloat(QStringLiteral("ABS(M.vlUnitario)"), mascara(ConfiguracaoFabrica.CasasValor()));
    const auto quantidade = [&](const char* coluna) {
        return GetSQLFormatFloat(QStringLiteral("ABS(M.") + QLatin1String(coluna) + QLatin1Char(')'), mascara(ConfiguracaoFabrica.CasasQuantidade()));
    };
    const QString insere =
        QStringLiteral("INSERT INTO ") + tabela + QStringLiteral("(cdNota, Ordem, Tipo, Descricao, Valor, ValorUnitario, Quantidade) ");
    // Ordem is 7 for a purchase and 8 for any other type. With MostraValor 'U' the line's value is
    // computed, 200 at 1.50 giving 300; otherwise the stored total is shown, which may differ from
    // that product. The inner join leaves out notes without ingredient entries.
    executa(query, {insere, QStringLiteral("SELECT N.cdNota, IIF(M.flTipoLancamento='C',7,8),"),
                    QStringLiteral("IIF(M.flTipoLancamento='C',") + texto(QStringLiteral("Compra de ingrediente")) + QLatin1Char(',') +
                        texto(QStringLiteral("Venda de ingrediente")) + QStringLiteral(") AS Tipo,"),
                    texto(QStringLiteral("Ingrediente"), 50) + cc + QStringLiteral("' '") + cc + QStringLiteral(" P.nmIngrediente AS Descricao,"),
                    ConfiguracaoFabrica.MostraValor == QLatin1String("U") ? QStringLiteral("ABS(M.vlUnitario * M.qtIngrediente) AS Valor,")
                                                                          : QStringLiteral("ABS(M.vltotal) AS Valor,"),
                    valorUnitario + QStringLiteral(" AS ValorUnitario,"), quantidade("qtIngrediente") + QStringLiteral(" AS Quantidade"),
                    QStringLiteral("FROM evdNota AS N INNER JOIN (efabLancamentoIngrediente AS M INNER JOIN efabIngrediente AS P"),
                    QStringLiteral("ON M.cdIngrediente = P.cdIngrediente) ON N.cdNota = M.cdNota"), condicao});
    // Rations follow with 9 and 10, after the ingredients of the same note. Their value is always
    // computed from quantity and unit value, whatever MostraValor says.
    executa(query, {insere, QStringLiteral("SELECT N.cdNota, IIF(M.flTipoLancamento='C',9,10),"),
                    QStringLiteral("IIF(M.flTipoLancamento='C',") + texto(QStringLiteral("Compra de ração")) + QLatin1Char(',') +
                        texto(QStringLiteral("Venda de ração")) + QStringLiteral(") AS Tipo,"),
                    texto(QStringLiteral("Ração"), 50) + cc + QStringLiteral("' '") + cc + QStringLiteral(" R.nmRacao AS Descricao,"),
                    QStringLiteral("ABS(M.vlUnitario * M.qtRacao) AS Valor,"), valorUnitario + QStringLiteral(" AS ValorUnitario,"),
                    quantidade("qtRacao") + QStringLiteral(" AS Quantidade"),
                    QStringLiteral("FROM evdNota AS N INNER JOIN (efabLancamentoRacao AS M INNER JOIN efabRacao AS R"),
                    QStringLiteral("ON M.cdRacao = R.cdRacao) ON N.cdNota = M.cdNota"), condicao});
    // Accounts get 15 and so close the note. The account's name goes into Tipo, and they have no
    // unit value or quantity. The aliases have no effect here, since the insert matches columns by
    // position.
    executa(query, {insere, QStringLiteral("SELECT N.cdNota, 15, C.nmConta AS Tipo, NULL AS Descricao,"),
                    QStringLiteral("CN.vlContaNota AS vlItem, NULL AS vlUnitario, NULL AS qtItem"),
                    QStringLiteral("FROM (evdNota AS N INNER JOIN evdContaNota AS CN ON CN.cdNota = N.cdNota)"),
                    QStringLiteral("INNER JOIN evdConta AS C ON C.cdConta = CN.cdConta"), condicao});

    // The paid value is shown only for notes that also have a debt in weight. SUM over no rows, or
    // over nulls alone, is null, so a note without such movements gets empty texts and empty
    // labels.
    const QString temDivida = QStringLiteral("tbl1.DividaKgAux IS NOT NULL");
    const QString temPago = QStringLiteral("tbl1.DividaKgAux IS NOT NULL AND tbl1.ValorPagoAux IS NOT NULL");
    // The total comes from its own one-row select because tbl1 repeats a note on each of its
    // lines: a note of 100 with three lines would add up to 300 there. Weights are summed without
    // sign, so -30 and 20 give 50. The LEFT join to the work table keeps a note without lines,
    // once, with those columns null. Type 'E' names the entity as the buyer and any other type as
    // the supplier.
    abre(query, {QStringLiteral("SELECT tbl1.*, tbl2.vlTotal,"),
                 QStringLiteral("IIF(") + temDivida + QStringLiteral(", ") +
                     GetSQLFormatFloat(QStringLiteral("tbl1.DividaKgAux"), QStringLiteral("#,0.00")) + cc + QStringLiteral("' '") + cc +
                     texto(QStringLiteral("Kg"), 20) + QStringLiteral(", '') AS DividaKg,"),
                 QStringLiteral("IIF(") + temDivida + QStringLiteral(", ") + texto(QStringLiteral("Dívida em Kg"), 40) + cc +
                     QStringLiteral("':', '') AS lbDividaKg,"),
                 QStringLiteral("IIF(") + temPago + QStringLiteral(", ") + texto(QStringLiteral("R$"), 20) + cc +
                     GetSQLFormatFloat(QStringLiteral("tbl1.ValorPagoAux"), QStringLiteral("#,0.00")) + QStringLiteral(", '') AS ValorPago,"),
                 QStringLiteral("IIF(") + temPago + QStringLiteral(", ") + texto(QStringLiteral("Valor pago"), 40) + cc +
                     QStringLiteral("':', '') AS lbValorPago"),
                 QStringLiteral("FROM (SELECT N.cdNota, N.nuNota, N.dtNota, N.vlTotalNota,"),
                 QStringLiteral("  (SELECT SUM(ABS(MF.PesoMovimento)) FROM evdMovFinanceira MF WHERE MF.cdNota = N.cdNota) AS DividaKgAux,"),
                 QStringLiteral("  (SELECT SUM(ABS(MF.vlMovimento)) FROM evdMovFinanceira MF WHERE MF.cdNota = N.cdNota) AS ValorPagoAux,"),
                 QStringLiteral("  X.Ordem, X.Tipo, X.Descricao, X.Valor, X.ValorUnitario, X.Quantidade,"),
                 QStringLiteral("  IIF(N.flTipoNota = 'E', ") + texto(QStringLiteral("Comprador"), 40) + QStringLiteral(", ") +
                     texto(QStringLiteral("Fornecedor"), 40) + QStringLiteral(") AS nmCampoEntidade, E.nmEntidade"),
                 QStringLiteral("  FROM (evdNota N LEFT JOIN ") + tabela + QStringLiteral(" X ON X.cdNota = N.cdNota)"),
                 QStringLiteral("  LEFT JOIN evdEntidade E ON E.cdEntidade = N.cdEntidade"), QStringLiteral("  ") + condicao,
                 QStringLiteral(") tbl1"),
                 QStringLiteral("CROSS JOIN (SELECT SUM(N.vlTotalNota) AS vlTotal FROM evdNota N ") + condicao + QStringLiteral(") tbl2"),
                 QStringLiteral("ORDER BY ") + ordemSQL});
}

// ---- items of notes -----------------------------------------------------------------------------

void TfabSQLFirebird::SelecionaItensNota(TvdQuery& query, const QString& cdNota, const QDate& inicio, const QDate& fim,
                                         const QString& cdEntidade, const QString& tipoNota, const QString& ordem) {
    // A blank code means the items of all notes that pass the outer filters; a given code limits
    // each part of the union to that note.
    const bool umaNota = !cdNota.trimmed().isEmpty();
    const QString nota = umaNota ? codigo(cdNota) : QString();
    // The filter goes inside each part of the union, under that part's own alias, so that entries
    // without a note are dropped before the parts are put together.
    const auto filtro = [&](const QString& alias) {
        return QStringLiteral("    WHERE ") + alias + (umaNota ? QStringLiteral(".cdNota = ") + nota : QStringLiteral(".cdNota is not Null"));
    };
    // The index picks the kind of item: 0 to 2 for the products, 3 and 4 for accounts by their
    // operation. The translated text must fit in 30 characters, as Firebird's CAST raises an error
    // when it would cut off letters.
    const auto tipo = [this](int i) {
        return QStringLiteral("CAST(") + getFormatedString(TraduzSemAtalho(fabTextosItem.value(i))) + QStringLiteral(" AS VARCHAR(30))");
    };
    // The first part names the columns; the others follow by position. Nuclei, rations and
    // accounts round the item's value to three decimals, so 12.5 at 0.3333, which is 4.16625,
    // becomes 4.166, while ingredients keep the full product. Accounts have no quantity or unit
    // value and send 0 for both, and their null remark is cast to give it a text type. The inner
    // join to evdNota also drops items whose note code matches no note.
    QStringList l{
        QStringLiteral("SELECT Tipo,Nome,ChaveProduto,ChaveLancamento,ABS(Quantidade) qtItem,vlUnitario,vlItem, Nt.dtNota, "),
        QStringLiteral("IIF(flTipoNota='E', CAST(") + getFormatedString(TraduzSemAtalho(QStringLiteral("Comprador")) + QLatin1Char(':')) +
            QStringLiteral(" AS VARCHAR(40)), CAST(") + getFormatedString(TraduzSemAtalho(QStringLiteral("Fornecedor")) + QLatin1Char(':')) +
            QStringLiteral(" AS VARCHAR(40))) AS nmCampoEntidade,"),
        QStringLiteral("E.nmentidade,Nt.vlTotalNota,nuNota,Nt.cdNota,deObservacao"),
        QStringLiteral("FROM ("),
        QStringLiteral("  SELECT ") + tipo(0) + QStringLiteral(" AS Tipo, I.nmIngrediente AS Nome, LI.cdIngrediente AS ChaveProduto,"),
        QStringLiteral("    LI.cdLancamentoIngrediente AS ChaveLancamento, LI.qtingrediente AS Quantidade, LI.vlunitario AS vlUnitario,"),
        QStringLiteral("    (ABS(LI.qtingrediente)*LI.vlunitario) vlItem, LI.cdNota, LI.deObservacao, 1 AS Ordem"),
        QStringLiteral("    FROM efabLancamentoIngrediente LI INNER JOIN efabIngrediente I ON I.cdIngrediente = LI.cdIngrediente"),
        filtro(QStringLiteral("LI")),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT ") + tipo(1) + QStringLiteral(", N.nmNucleo, LN.cdNucleo, LN.cdLancamentoNucleo, LN.qtnucleo, LN.vlunitario,"),
        QStringLiteral("    ROUND((ABS(LN.qtnucleo)*LN.vlunitario),3) vlItem, LN.cdNota, LN.deObservacao, 2"),
        QStringLiteral("    FROM efabLancamentoNucleo LN INNER JOIN efabNucleo N ON N.cdNucleo = LN.cdNucleo"),
        filtro(QStringLiteral("LN")),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT ") + tipo(2) + QStringLiteral(", R.nmRacao, LR.cdRacao, LR.cdLancamentoRacao, LR.qtracao, LR.vlunitario,"),
        QStringLiteral("    ROUND((ABS(LR.qtracao)*LR.vlunitario),3) vlItem, LR.cdNota, LR.deObservacao, 3"),
        QStringLiteral("    FROM efabLancamentoRacao LR INNER JOIN efabRacao R ON R.cdRacao = LR.cdRacao"),
        filtro(QStringLiteral("LR")),
        QStringLiteral("  UNION ALL"),
        QStringLiteral("  SELECT IIF(C.flOperacao = 'S', ") + tipo(3) + QStringLiteral(", ") + tipo(4) +
            QStringLiteral("), C.nmConta, C.cdConta, LC.cdContaNota, 0, 0,"),
        QStringLiteral("    Round(LC.vlContaNota,3) vlItem, LC.cdNota, CAST(NULL AS VARCHAR(255)), 4"),
        QStringLiteral("    FROM evdContaNota LC INNER JOIN evdConta C ON C.cdConta = LC.cdConta"),
        filtro(QStringLiteral("LC")),
        QStringLiteral(") UNI"),
        QStringLiteral("INNER JOIN evdNota Nt ON Nt.cdNota = UNI.cdNota"),
        QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = Nt.cdEntidade")};
    // its own connector: the items' filters above are inside the union
    TConectorSQL c = IniciaConector();
    // the current farm's notes, as every other listing of the mill
    l << ProximoConector(c) + QStringLiteral("Nt.") + FiltroEmpresa();
    // These conditions concern the note, not the item, so they stay outside the union. When cdNota
    // is given they still apply, and a note of another farm returns nothing.
    if (!cdEntidade.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("Nt.cdEntidade = ") + codigo(cdEntidade);
    if (!tipoNota.trimmed().isEmpty()) l << ProximoConector(c) + QStringLiteral("Nt.flTipoNota = ") + TextoSQL(tipoNota.trimmed());
    if (dataInformada(inicio)) l << ProximoConector(c) + QStringLiteral("Nt.dtNota >= ") + getFormatedDate(inicio);
    if (dataInformada(fim)) l << ProximoConector(c) + QStringLiteral("Nt.dtNota <= ") + getFormatedDate(fim);
    const QString o = ordem.trimmed().toUpper();
    // 'F' groups by entity and 'D' by date; anything else goes by note number. All three then use
    // ordem, which the union supplies though the outer select does not show it, to keep
    // ingredients, nuclei, rations and accounts in that sequence within a note.
    if (o == QLatin1String("F")) l << QStringLiteral("  ORDER BY nmentidade,nuNota,dtNota DESC,ordem,vlItem,nome");
    else if (o == QLatin1String("D")) l << QStringLiteral("  ORDER BY dtNota DESC, nuNota,ordem,vlItem,nome");
    else l << QStringLiteral("  ORDER BY nuNota,dtNota DESC,ordem,vlItem,nome");
    abre(query, l);
}

// Reads one note by its code alone, with no farm condition. The LEFT join keeps a note without an
// entity, with a null name, and a code that does not exist gives an empty result.
void TfabSQLFirebird::SelecionaNota(TvdQuery& query, const QString& cdNota) {
    abre(query, {QStringLiteral("SELECT Nt.dtNota,E.nmEntidade,Nt.vlTotalNota"), QStringLiteral("FROM evdNota Nt"),
                 QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = Nt.cdEntidade"),
                 QStringLiteral("WHERE Nt.cdNota = ") + codigo(cdNota)});
}
