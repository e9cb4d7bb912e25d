// Running stocks computed inside the database: one EXECUTE BLOCK walks the rows in
// order, keeps the running values in block variables (a loop never reads back rows it
// wrote itself) and inserts one row per step into a work table of this connection.
// TvdQuery sends the text unparsed, so the blocks' ":variable" references stay theirs.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"

namespace {

// A blank code comes back as an empty string, which the caller reads as "no filter"; anything else
// goes through CodigoSQL before it reaches the statement. Testing the result with isEmpty() is
// therefore enough to decide whether a condition is added.
QString codigoOpcional(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(codigo);
}

}  // namespace

// Returns a parenthesised subselect, not a value, so that it can stand on the right of a
// comparison in a larger statement. codigo numbers the steps of a walk, so the highest one marks
// the final state of the stock. With a date, steps after it are left out. If no step qualifies,
// MAX gives null and a comparison with it matches no row.
QString TmrCustomSQL::RetornaUltimoEstoqueLote(const QDate& data) const {
    QString r = QStringLiteral("( SELECT MAX(codigo) FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    if (DataInformada(data)) r += QStringLiteral(" WHERE dtMovimentacao <= ") + getFormatedDate(data);
    return r + QStringLiteral(" )");
}

// Old steps go before the new calculation, because RetornaUltimoEstoqueLote takes the highest
// codigo of the whole table and would otherwise pick up a step left by another lot.
void TmrCustomSQL::LimpaEstoqueLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& cdSala) {
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote"))});
    CalculaEstoqueLote(query, cdLote, cdFase, cdSala);
}

// The same clearing for the variant without a room. CalculaEstoqueLoteFase numbers its steps from
// 1 and deletes nothing, so a run of 12 steps after one of 40 would leave the older codigo 40
// standing as the last state.
void TmrCustomSQL::LimpaEstoqueLoteData(TvdQuery& query, const QString& cdLote, const QString& cdFase) {
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote"))});
    CalculaEstoqueLoteFase(query, cdLote, cdFase);
}

// Fills the EstoqueLote work table with one row per movement, carrying the stock and the
// animal-weighted mean birth date after it. The table must be empty on entry. A blank lot or phase
// adds no condition, and the phase values "H" and "9" add none either; without a lot, the
// movements of different lots run into one common stock.
void TmrCustomSQL::CalculaEstoqueLoteFase(TvdQuery& query, const QString& cdLote, const QString& cdFase) {
    const QString fase = FaseOuHospitalSQL(cdFase);
    const QString lote = codigoOpcional(cdLote);
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    // Animals coming in: a positive quantity counts, while zero, negative or null gives 0. The
    // same text serves as the entry column and as the divisor of the mean below, so the two cannot
    // drift apart.
    const QString entrada = QStringLiteral(" IIF(MA.qtAnimais>0,MA.qtAnimais,0) ");
    // The lot is tested first, so EhLoteHospitalUnico is not asked about an empty code. The flag
    // changes just the label of lot transfers further down.
    const bool hospitalDaGranja = !lote.isEmpty() && EhLoteHospitalUnico(lote);
    // The 100 passed here is the length of the VARCHAR(100) variables that receive these labels;
    // change both together.
    auto txt = [&](const char* texto) { return ComoTexto(TextoTraduzido(QString::fromUtf8(texto)), 100); };

    QStringList l;
    // Dates are averaged as numbers with five decimals, which keeps a resolution of about one
    // second per day fraction. vcdAuto starts at 0 because the loop uses that value to recognise
    // its first row.
    l << QStringLiteral("EXECUTE BLOCK") << QStringLiteral("AS")
      << QStringLiteral("declare variable vcdAuto             integer;") << QStringLiteral("declare variable vdtMovimentacao     timestamp;")
      << QStringLiteral("declare variable vqtEntrada          integer;") << QStringLiteral("declare variable vqtSaida            integer;")
      << QStringLiteral("declare variable vqtestoque          integer;")
      << QStringLiteral("declare variable vdtMediaNascimento  numeric(18,  5  );")
      << QStringLiteral("declare variable vdtMediaEstoque     numeric(18,  5  );")
      << QStringLiteral("declare variable vcdFase             integer;") << QStringLiteral("declare variable vflTipo             VARCHAR(1);")
      << QStringLiteral("declare variable vevento             VARCHAR(100);") << QStringLiteral("declare variable vrelacao            VARCHAR(100);")
      << QStringLiteral("declare variable vnmCampo1           VARCHAR(100);") << QStringLiteral("declare variable vvlCampo1           VARCHAR(100);")
      << QStringLiteral("BEGIN") << QStringLiteral("  vcdAuto  = 0;") << QStringLiteral("  FOR");
    // The columns from here to nmCampo1 and vlCampo1 are matched by position with the INTO list,
    // so adding or moving one means changing both. Without a phase the constant 9 is stored as
    // cdFase in place of the movement's own phase.
    l << QStringLiteral("SELECT ") + (fase.isEmpty() ? QStringLiteral("9") : QStringLiteral("MA.cdFase")) +
             QStringLiteral(", MA.dtMovimentacao, MA.flTipo,");
    // The sign of qtAnimais decides the side: -5 gives an entry of 0 and an exit of 5, while 8
    // gives an entry of 8 and an exit of 0.
    l << entrada + QStringLiteral(" as qtEntrada,") << QStringLiteral("ABS(IIF(MA.qtAnimais<0,MA.qtAnimais,0)) as qtSaida,");
    // An entry yields its own birth date as a number, multiplied and divided by the same quantity.
    // For an exit both parts fall back, 0 / 1 = 0, so the division never meets a zero. That 0 does
    // no harm in the running mean, where it is weighted by an entry of 0.
    l << QStringLiteral("IIF(MA.qtAnimais>0,") + GetSQLDateToFloat(QStringLiteral("MA.dtNascimento")) + QStringLiteral("*MA.qtAnimais,0) /")
      << QStringLiteral("IIF(") + entrada + QStringLiteral(">0,") + entrada + QStringLiteral(",1) as dtMediaNascimento,");
    // the event
    const QString transfLote = hospitalDaGranja ? TextoTraduzido(QStringLiteral("Transf. lote")) + QStringLiteral(" || ' - ' || F2.nmFase")
                                                : txt("Transf. lote");
    // The first matching IIF wins and the last argument is the fallback, so the closing
    // parentheses must equal the number of IIFs opened: eight for the event, nine for the relation
    // and four for the kinds of sale inside the event. A new type needs one more of each. In the
    // hospital case the phase name is joined with ||, which gives null as a whole if the phase is
    // missing. A transfer of type 'F' shows the lot name when its phase is 7 and the related phase
    // name otherwise.
    l << QStringLiteral("IIF(MA.flTipo='D',") + txt("Desmame") + QStringLiteral(",") << QStringLiteral("IIF(MA.flTipo='L',") + transfLote + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo='C',") + txt("Compra") + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo='F',") + txt("Transf. da fase") + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo='S',") + txt("Transf. de sala") + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo='V',") << QStringLiteral("  IIF(MA.flTipoVenda='N',") + txt("Venda normal") + QStringLiteral(",")
      << QStringLiteral("  IIF(MA.flTipoVenda='L',") + txt("Venda desclassificados") + QStringLiteral(",")
      << QStringLiteral("  IIF(MA.flTipoVenda='O',") + txt("Venda aproveitamento") + QStringLiteral(",")
      << QStringLiteral("  IIF(MA.flTipoVenda='A',") + txt("Auto-consumo") + QStringLiteral(",") + txt("Doação") + QStringLiteral(")))),")
      << QStringLiteral("IIF(MA.flTipo='O',") + txt("Morte") + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo IN ('M','R'),") + txt("Reposição") + QStringLiteral(",") + txt("Não identificado") +
             QStringLiteral(")))))))) AS evento, ");
    // what the movement relates to
    l << QStringLiteral("IIF(MA.flTipo='D', M.ID1,")
      << QStringLiteral("IIF((MA.flTipo = 'L') OR ((MA.flTipo='F') AND (MA.cdFase = 7)), L.nmLote, ")
      << QStringLiteral("IIF(MA.flTipo='C', E.nmEntidade,") << QStringLiteral("IIF((MA.flTipo = 'F') AND (MA.cdFase <> 7), F.nmFase, ")
      << QStringLiteral("IIF(MA.flTipo='S', S2.nmSala,")
      << QStringLiteral("IIF(MA.flTipo='V', IIF(MA.flTipoVenda IN ('N', 'L', 'D', 'O'), E.nmEntidade, ''),")
      << QStringLiteral("IIF(MA.flTipo='O', C.nmCausa,") << QStringLiteral("IIF(MA.flTipo='M',") + txt("Matriz") + QStringLiteral(",")
      << QStringLiteral("IIF(MA.flTipo='R',") + txt("Reprodutor") + QStringLiteral(",") + txt("Hospital") +
             QStringLiteral("))))))))) AS relacao ");
    // Both branches add two columns, because the INTO list expects them whatever the setting;
    // where no location is shown they are null.
    if (ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("L"))
        l << QStringLiteral(", ") + ComoTexto(TextoTraduzido(QStringLiteral("Localização")), 100) +
                 QStringLiteral(" AS nmCampo1, S.nmSala AS vlCampo1 ");
    else
        l << QStringLiteral(", NULL AS nmCampo1, NULL AS vlCampo1 ");
    // These are LEFT JOINs because a movement normally has just some of these relations. An inner
    // join would drop the others and the running stock would miss their animals. The sow of a
    // weaning is reached in steps: the paired movement M2 gives the weaning, and the weaning gives
    // the sow.
    l << QStringLiteral("FROM emrMovAnimais MA") << QStringLiteral("LEFT JOIN emrMovAnimais M2 ON MA.cdMovAnimais2 = M2.cdMovAnimais ")
      << QStringLiteral("LEFT JOIN emrDesmame D ON M2.cdRelacionado = D.cdDesmame")
      << QStringLiteral("LEFT JOIN emrMatriz M ON D.cdMatriz = M.cdMatriz") << QStringLiteral("LEFT JOIN emrLote L ON L.cdLote = MA.cdLote2")
      << QStringLiteral("LEFT JOIN emrFase F ON F.cdFase = MA.cdRelacionado") << QStringLiteral("LEFT JOIN emrFase F2 ON F2.cdFase = MA.cdFase")
      << QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = MA.cdEntidade") << QStringLiteral("LEFT JOIN emrCausa C ON C.cdCausa = MA.cdCausa")
      << QStringLiteral("LEFT JOIN emrSala S ON MA.cdSalaLote = S.cdSala") << QStringLiteral("LEFT JOIN emrSala S2 ON MA.cdSalaLote2 = S2.cdSala");
    l << QStringLiteral(" WHERE MA.") + FiltroEmpresa() << QStringLiteral(" AND MA.cdFase > 2 ");
    if (ContextoGranja.flSPS == QLatin1String("D") && fase == QLatin1String("2"))
        l << QStringLiteral("AND MA.cdFase = 0");
    else if (!fase.isEmpty() && fase != QLatin1String("H") && fase != QLatin1String("9"))
        l << QStringLiteral("AND MA.cdFase = ") + fase;
    // The lot condition narrows the walk before anything is summed, so the stock starts from 0 at
    // the first movement of this lot.
    if (!lote.isEmpty()) l << QStringLiteral("AND MA.cdLote = ") + lote;
    // The running values depend on this order. cdMovAnimais settles movements with the same
    // timestamp, so a repeated run gives the same codigo to the same movement. When the filter
    // fixes one phase, the leading cdFase is constant and the rows stay in date order.
    l << QStringLiteral(" ORDER BY ") + (fase.isEmpty() ? QString() : QStringLiteral("MA.cdFase,")) +
             QStringLiteral("MA.dtMovimentacao, Ma.cdMovAnimais");
    // Ten variables for ten columns, in the order of the SELECT; the body that follows runs once
    // per movement.
    l << QStringLiteral("  into :vcdFase,:vdtMovimentacao,:vflTipo,:vqtEntrada,:vqtSaida,:vdtMediaNascimento,")
      << QStringLiteral("       :vevento,:vrelacao,:vnmCampo1,:vvlCampo1  DO") << QStringLiteral("  BEGIN");
    // The mean is updated before the stock because its weight is the stock before this movement.
    // Ten animals with birth value 100 give mean 100 and stock 10; thirty more with 120 give
    // (100*10 + 120*30) / 40 = 115 and stock 40; an exit of 5 gives (115*40 + 0*0) / 40 = 115 and
    // stock 35, so exits leave the mean alone. The condition keeps the divisor above zero: with
    // stock -10 and an entry of 5 the old mean stays and the stock becomes -5.
    l << QStringLiteral("    if (vcdAuto = 0) then") << QStringLiteral("    BEGIN") << QStringLiteral("      vdtMediaEstoque = vdtMediaNascimento;")
      << QStringLiteral("      vqtestoque = 0;") << QStringLiteral("    END") << QStringLiteral("    vcdAuto = vcdAuto+1;")
      << QStringLiteral("    if (((vqtEntrada>0) or (vqtEstoque>0)) and ((vqtEstoque + vqtEntrada)>0)) then")
      << QStringLiteral("      vdtMediaEstoque = (((vdtMediaEstoque*vqtEstoque)+(vdtMediaNascimento*vqtEntrada))/")
      << QStringLiteral("                         (vqtEstoque + vqtEntrada));")
      << QStringLiteral("    vqtEstoque = vqtEstoque + (vqtEntrada - vqtSaida);")
      << QStringLiteral("    insert into ") + t
      << QStringLiteral("    (codigo, dtMovimentacao, qtEntrada, qtSaida, dtMediaNascimento, dtMediaEstoque,")
      << QStringLiteral("     qtEstoque, cdFase, flTipo, evento, relacao, nmCampo1, vlCampo1) VALUES")
      << QStringLiteral("    (:vcdAuto, :vdtMovimentacao, :vqtEntrada, :vqtSaida, :vdtMediaNascimento, :vdtMediaEstoque,")
      << QStringLiteral("     :vqtEstoque, :vcdFase, :vflTipo, :vevento, :vrelacao, :vnmCampo1, :vvlCampo1);")
      << QStringLiteral("  END") << QStringLiteral("END");
    ExecutaTexto(query, l);
}

// Copies the calculated means back into the permanent tables, first to the lot and then to its
// outgoing movements. It reads EstoqueLote as it stands, so the calculation for this same lot must
// have run just before on this connection.
void TmrCustomSQL::AtualizaNascimentoMedioLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, bool segundaData) {
    const QString lote = CodigoSQL(cdLote);
    const QString fase = FaseOuHospitalSQL(cdFase);
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    // The lot gets the mean of the last step, whatever its date, since an empty date is passed.
    // With no steps in the work table the subselect finds nothing and the lot's column becomes
    // null.
    ExecutaTexto(query, {QStringLiteral("UPDATE emrLote as L"),
                         segundaData ? QStringLiteral("SET L.dtMediaNascimento2 = ") : QStringLiteral("SET L.dtMediaNascimento = "),
                         QStringLiteral("( SELECT ") + GetSQLFloatToDate(QStringLiteral("A.dtMediaEstoque")) + QStringLiteral("  FROM ") + t +
                             QStringLiteral(" as A") + QStringLiteral("  WHERE A.codigo = ") + RetornaUltimoEstoqueLote({}) +
                             QStringLiteral(")"),
                         QStringLiteral("WHERE L.cdLote = ") + lote});
    // Looks up the step with the movement's own timestamp. An exit does not change the mean, so
    // the step's value is also the mean of the stock the animals left.
    const QString media = QStringLiteral("(SELECT ") + GetSQLFloatToDate(QStringLiteral("L.dtMediaEstoque")) + QStringLiteral(" FROM ") + t +
                          QStringLiteral(" as L WHERE M.dtMovimentacao = L.dtMovimentacao)");
    // Comparing with the mean limits the update to rows whose date really changes. It also
    // protects movements without a matching step: the subselect is then null, the comparison is
    // not true, and the stored date stays. Negative lot codes additionally leave out the transfer
    // types 'L' and 'F'.
    QStringList l{QStringLiteral("UPDATE emrMovAnimais as M"),
                  QStringLiteral("SET M.dtNascimento = ") + media,
                  QStringLiteral("WHERE M.qtAnimais < 0"),
                  QStringLiteral("AND M.cdLote = ") + lote,
                  QStringLiteral("AND M.dtNascimento <> ") + media,
                  QStringLiteral("AND (M.flTipo not in ('D', 'M', 'R'))"),
                  QStringLiteral("AND (M.cdFase <> 2)"),
                  QStringLiteral("AND ((cdLote > 0) OR ((cdLote < 0) AND (M.flTipo not in ('L','F'))))")};
    // Without a phase, or with "H", movements are updated just for negative lot codes. For lot 15
    // and no phase the conditions contradict each other, so no movement changes and the lot row
    // above is the whole effect.
    if (ContextoGranja.flSPS == QLatin1String("D") && fase == QLatin1String("2"))
        l << QStringLiteral("AND M.cdFase = 0");
    else if (!fase.isEmpty() && fase != QLatin1String("H"))
        l << QStringLiteral("AND M.cdFase = ") + fase;
    else
        l << QStringLiteral("AND M.cdLote < 0");
    ExecutaTexto(query, l);
}

// Expects the caller's SELECT as the text of the query, with five columns in the order ordem,
// cdFase, dtMovimentacao, qtOperacao, qtestoque. Its rows must be grouped by phase and sorted by
// time within it, because a change of phase is what restarts the stock. The text is copied first,
// since the same query object then carries the DELETE and the block.
void TmrCustomSQL::CalculaEstoqueFases(TvdQuery& query) {
    QStringList selecao = query.SQL();
    // the caller's SELECT goes inside the block, where a closing ";" would end the FOR
    while (!selecao.isEmpty() && selecao.last().trimmed().isEmpty()) selecao.removeLast();
    // A text of blank lines leaves an empty list, on which last() must not be called.
    if (!selecao.isEmpty()) {
        // The loop also removes repeated endings: "ORDER BY 1 ; ;" loses one semicolon per round
        // until "ORDER BY 1" is left.
        QString& ultima = selecao.last();
        while (ultima.trimmed().endsWith(QLatin1Char(';'))) ultima = ultima.trimmed().chopped(1);
    }
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase"));
    // This table is cleared here, so the caller need not do it, and codigo can start again at 1.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + t});
    // -999 stands for "no phase yet" and makes the first row take the opening branch; it relies on
    // no phase having that code.
    QStringList l{QStringLiteral("EXECUTE BLOCK"), QStringLiteral("AS"),
                  QStringLiteral("declare variable vcdAuto integer;"), QStringLiteral("declare variable vordem integer;"),
                  QStringLiteral("declare variable vcdFase integer;"), QStringLiteral("declare variable vcdFaseAnt integer;"),
                  QStringLiteral("declare variable vqtOperacao integer;"), QStringLiteral("declare variable vqtestoque integer;"),
                  QStringLiteral("declare variable vqtestoqueAnt integer;"), QStringLiteral("declare variable vDias integer;"),
                  QStringLiteral("declare variable vdtMovimentacao timestamp;"), QStringLiteral("declare variable vdtMovimentacaoAnt timestamp;"),
                  QStringLiteral("BEGIN"), QStringLiteral("  vcdAuto  = 0;"), QStringLiteral("  vcdFaseAnt = -999;"), QStringLiteral("  for")};
    l << selecao;
    // The first row of a phase sets the stock, and later rows add their movement to it while their
    // own qtestoque is ignored. An opening stock of 50 with movement 0 stores 50, then -8 stores
    // 42 and 20 stores 62. A null stock with a movement of 12 opens at 12. Later movements must
    // not be null, as a null sum would carry on to the end of the phase.
    l << QStringLiteral("  into :vordem,:vcdFase,:vdtMovimentacao,:vqtOperacao,:vqtestoque  DO") << QStringLiteral("  BEGIN")
      << QStringLiteral("    vcdAuto = vcdAuto+1;") << QStringLiteral("    IF (:vcdFaseAnt <> :vcdFase) THEN") << QStringLiteral("    BEGIN")
      << QStringLiteral("      insert into ") + t + QStringLiteral(" (codigo, ordem, cdFase, dtMovimentacao, qtOperacao, qtestoque) VALUES")
      // the first row of a phase adds its own movement too: a phase without an opening row
      // starts from its first day's movement
      << QStringLiteral("      (:vcdAuto, :vordem, :vcdFase, :vdtMovimentacao, COALESCE(:vqtOperacao, 0), COALESCE(:vqtestoque, 0) + COALESCE(:vqtOperacao, 0));")
      << QStringLiteral("      vqtEstoqueAnt = COALESCE(:vqtestoque, 0) + COALESCE(:vqtOperacao, 0);") << QStringLiteral("    END") << QStringLiteral("    ELSE") << QStringLiteral("    BEGIN")
      << QStringLiteral("      vqtEstoqueAnt = :vqtEstoqueAnt + :vqtOperacao;")
      << QStringLiteral("      insert into ") + t + QStringLiteral(" (codigo, ordem, cdFase, dtMovimentacao, qtOperacao, qtestoque) VALUES")
      << QStringLiteral("      (:vcdAuto, :vordem, :vcdFase, :vdtMovimentacao, :vqtOperacao, :vqtestoqueAnt);") << QStringLiteral("    END")
      << QStringLiteral("    vcdFaseAnt    = :vcdFase;") << QStringLiteral("  END") << QStringLiteral("END");
    ExecutaTexto(query, l);
}

// The base class has no SQL for this and passes the method's name to BancoNaoDefinido; the
// Firebird class overrides it with a block.
void TmrCustomSQL::PreencheEstoqueDiaADia(TvdQuery&, const QDate&, const QDate&) {
    BancoNaoDefinido(QStringLiteral("PreencheEstoqueDiaADia"));
}

// Turns the list of state changes into one row per sow and day, walking backwards from fim. It
// only adds rows, so the target table must be empty beforehand, and within a sow cdAuto must rise
// with the date.
void TmrSQLFirebird::PreencheEstoqueDiaADia(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    Q_UNUSED(inicio);
    const QString fonte = RetornaTabelaTemp(QStringLiteral("MatrizSituacaoDia"));
    const QString destino = RetornaTabelaTemp(QStringLiteral("EstoqueDiaADia"));
    // DATADIA is the latest day not yet filled for the current sow. With the end on day 30 and
    // changes on days 10 and 20, the later change fills 30 down to 20, with dias running from 11
    // to 1, and leaves DATADIA at 19 for the earlier one. A departure on day 25 moves DATADIA to
    // 24, so the days from 25 on stay empty. A change after the end date inserts nothing.
    // CDMATRIZOLD starts at 0, which assumes no sow has that code.
    ExecutaTexto(
        query,
        {QStringLiteral("EXECUTE BLOCK AS"), QStringLiteral("declare variable vCDMATRIZ integer;"), QStringLiteral("declare variable VDATAEVENTO DATE;"),
         QStringLiteral("declare variable vFLESTADOREPRODUTIVO varchar(10);"), QStringLiteral("declare variable vFLSITUACAO varchar(10);"),
         QStringLiteral("declare variable vCICLO integer;"), QStringLiteral("declare variable vCDRACA integer;"),
         QStringLiteral("declare variable vDIAS integer;"), QStringLiteral("declare variable CDMATRIZOLD integer;"),
         QStringLiteral("declare variable DATADIA date;"), QStringLiteral("declare variable DATAFIM date;"), QStringLiteral("BEGIN"),
         QStringLiteral("  CDMATRIZOLD = 0;"), QStringLiteral("  DATAFIM = ") + getFormatedDate(fim) + QLatin1Char(';'),
         QStringLiteral("  FOR SELECT M.cdMatriz, M.data, "), QStringLiteral("    M.flSituacao, M.flEstadoReprodutivo, M.Ciclo, MA.cdRaca "),
         QStringLiteral("    FROM ") + fonte + QStringLiteral(" AS M "),
         QStringLiteral("    INNER JOIN emrMatriz as MA on Ma.cdMatriz = M.cdMAtriz"), QStringLiteral("    ORDER BY M.cdmatriz, M.cdAuto DESC "),
         QStringLiteral("    INTO :vCDMATRIZ, :VDATAEVENTO, :vFLSITUACAO, :vFLESTADOREPRODUTIVO, :vCICLO, :vCDRACA DO"),
         QStringLiteral("  BEGIN"), QStringLiteral("    IF (:cdmatrizold <> :vCDMATRIZ) THEN "), QStringLiteral("    BEGIN"),
         QStringLiteral("      CDMATRIZOLD = :vCDMATRIZ;"), QStringLiteral("      DATADIA = :DATAFIM;"), QStringLiteral("    END"),
         QStringLiteral("    IF (vFLSITUACAO = 'A') THEN"), QStringLiteral("    BEGIN"),
         QStringLiteral("      WHILE (vDATAEVENTO <= :DATADIA) DO "), QStringLiteral("      BEGIN"),
         QStringLiteral("        INSERT INTO ") + destino + QStringLiteral(" (cdMatriz, data, ciclo, flSituacao, flEstadoReprodutivo, cdRaca, dias) "),
         QStringLiteral("        VALUES (:vCDMATRIZ, :DATADIA, :vCICLO, :vFLSITUACAO, :vFLESTADOREPRODUTIVO, :vCDRACA, :DATADIA - :vDATAEVENTO +1 );"),
         QStringLiteral("        DATADIA  = :DATADIA - 1; "), QStringLiteral("      END"), QStringLiteral("    END"), QStringLiteral("    ELSE"),
         // a departure after the end date must not carry the earlier state past the end
         QStringLiteral("    IF (vDATAEVENTO - 1 < DATADIA) THEN"), QStringLiteral("      DATADIA = vDATAEVENTO-1;"), QStringLiteral("  END"),
         QStringLiteral("END")});
}

// Here the animals that die or are sold as type 'O' are the entries, and the quantities in
// qtAnimaisPosAbate are the exits. The steps go into the same EstoqueLote table as the lot stock,
// with codigo from 1, so the table must be empty first and holds one of the two results at a time.
void TmrCustomSQL::CalculaEstoqueMortesAproveitamento(TvdQuery& query, const QString& cdLote, const QString& cdFase) {
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    QStringList l{QStringLiteral("EXECUTE BLOCK"), QStringLiteral("AS"),
                  QStringLiteral("declare variable vcdAuto integer;"), QStringLiteral("declare variable vqtEntrada integer;"),
                  QStringLiteral("declare variable vqtSaida integer;"), QStringLiteral("declare variable vqtestoque integer;"),
                  QStringLiteral("declare variable vdtMovimentacao timestamp;"), QStringLiteral("BEGIN"), QStringLiteral("  vcdAuto  = 0;"),
                  QStringLiteral("  vqtestoque = 0;"), QStringLiteral("  for"), QStringLiteral("SELECT dtMovimentacao,"),
                  QStringLiteral("SUM(IIF(qtAnimais<0,-qtAnimais,0)) as qtEntrada,"),
                  QStringLiteral("ABS(SUM(IIF(qtAnimaisPosAbate<0,qtAnimaisPosAbate,0))) as qtSaida"), QStringLiteral("FROM emrMovAnimais"),
                  QStringLiteral("WHERE ") + FiltroEmpresa(),
                  QStringLiteral("And (flTipo = 'O' Or (flTipo = 'V' And flTipoVenda = 'O') )")};
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND cdLote = ") + CodigoSQL(cdLote);
    if (!cdFase.trimmed().isEmpty()) l << QStringLiteral("AND cdFase = ") + CodigoSQL(cdFase);
    // Grouping gives one step per timestamp, so several deaths recorded together count as one
    // entry. A first step with 4 in and 1 out stores stock 3, and a second with 2 in and 0 out
    // stores 5.
    l << QStringLiteral("GROUP BY dtMovimentacao") << QStringLiteral("ORDER BY dtMovimentacao")
      << QStringLiteral("  into :vdtMovimentacao,:vqtEntrada,:vqtSaida  DO") << QStringLiteral("  BEGIN")
      << QStringLiteral("    vcdAuto = vcdAuto+1;") << QStringLiteral("    vqtEstoque = vqtEstoque + (vqtEntrada - vqtSaida);")
      << QStringLiteral("    insert into ") + t + QStringLiteral(" (codigo, dtMovimentacao, qtEntrada, qtSaida, qtEstoque) VALUES")
      << QStringLiteral("    (:vcdAuto, :vdtMovimentacao, :vqtEntrada, :vqtSaida, :vqtEstoque);") << QStringLiteral("  END")
      << QStringLiteral("END");
    ExecutaTexto(query, l);
}
