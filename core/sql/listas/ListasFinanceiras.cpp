/*
 * Builds the SELECTs for financial movements, notes, accounts of notes and vaccine entries and
 * stock, and the INSERTs that give products a starting stock entry. The movement, note and vaccine
 * entry lists open their WHERE with the current farm's filter, and the optional filters follow as
 * AND lines. Shared pieces, such as the movement label, the account filter and the note filters,
 * are text fragments that count on the table aliases M, N and C of the statement around them.
 * SomaDetalhamentoNota is the one function here that runs its statement; the others return text
 * for the caller to execute.
 */
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/RotuloSQL.h"
#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"

#include "core/db/vdConnection.h"
#include "core/sql/listas/ConsultaLista.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/util/Excecoes.h"

#include <QVariant>

namespace ListaSQL {

namespace {

// Appends AND lines, so the list must already hold a WHERE. Both ends are inclusive, and an
// invalid date leaves its side open: with only inicio valid, everything from that day on is
// listed.
void datas(QStringList& l, const QString& coluna, const QDate& inicio, const QDate& fim) {
    if (inicio.isValid()) l << QStringLiteral("AND ") + coluna + QStringLiteral(" >=") + Data(inicio);
    if (fim.isValid()) l << QStringLiteral("AND ") + coluna + QStringLiteral(" <=") + Data(fim);
}

QString literalTipoNota(const QString& tipo) { return Texto(tipo); }

}  // namespace

// Lists movements newest first, with vlMovimento shown without its sign. The left joins keep
// movements that have no account, entity or note.
QStringList SQLSelectMovFinanceira(const QString& conta, const QString& flagVencido, const QString& situacao,
                                   const QString& direcao, const QDate& inicio, const QDate& fim, const QDate& hoje) {
    // TipoMovimentacao reads "Nota 123" for a movement tied to note 123 and the account's name for
    // the rest. The brackets after FROM pair the joins two by two, as Access demands.
    // FiltroEmpresa is glued to "M.", so its text has to begin with a bare column name.
    QStringList l{QStringLiteral("SELECT M.*, C.nuConta, C.nmConta,"),
                  QStringLiteral("E.nmEntidade, ABS(M.vlMovimento) AS vlMovimento, N.nuNota,"),
                  QStringLiteral("IIF(M.cdNota IS NOT NULL,'*',NULL) AS Flag,"),
                  QStringLiteral("IIF(M.cdNota IS NOT NULL,'Nota '") + Concat() + QStringLiteral("N.nuNota,C.nmConta) AS TipoMovimentacao, "),
                  QStringLiteral("N.vlTotalAtual, N.vlTotalNota "),
                  QStringLiteral("FROM ((evdMovFinanceira M"),
                  QStringLiteral("LEFT JOIN evdConta C ON M.cdConta = C.cdConta)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN evdNota AS N ON M.cdNota = N.cdNota"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero)};
    if (inicio.isValid()) l << QStringLiteral("AND M.dtMovimento >=") + Data(inicio);
    if (fim.isValid()) l << QStringLiteral("AND M.dtMovimento <= ") + Data(fim);
    if (!conta.isEmpty()) l << QStringLiteral("AND M.cdConta =") + Codigo(conta);
    // "S" asks for dates before hoje, any other non-empty flag for hoje or later, and an empty one
    // for both. A movement dated hoje is therefore not yet overdue.
    if (flagVencido == QLatin1String("S")) l << QStringLiteral("AND M.dtMovimento <") + Data(hoje);
    else if (!flagVencido.isEmpty()) l << QStringLiteral("AND M.dtMovimento >=") + Data(hoje);
    if (!situacao.isEmpty()) l << QStringLiteral("AND M.flSituacao = ") + Texto(situacao);
    if (direcao == QLatin1String("E")) l << QStringLiteral("AND vlMovimento > 0");
    else if (direcao == QLatin1String("S")) l << QStringLiteral("AND vlMovimento < 0");
    // Rows with a zero or negative movement code are kept out of the list.
    l << QStringLiteral("AND M.cdMovFinanceira > 0") << QStringLiteral("ORDER BY M.dtMovimento DESC, C.nmConta");
    return l;
}

// Gives the translated word and the note's number, or the account's name when there is no note.
// The space is a literal of its own because the translated word brings none. The text is used both
// as a column and inside ORDER BY, so it must stay a plain expression with no alias.
QString ExpressaoTipoMovimentacao() {
    return QStringLiteral("IIF(M.cdNota IS NOT NULL,") + RotuloSQL(Traduz(QStringLiteral("Nota"))) + Concat() + QStringLiteral("' '") +
           Concat() + QStringLiteral("N.nuNota,C.nmConta)");
}

// Keeps movements of the account itself and, with detalharNotas, those whose note has a detail row
// for that account, whose code is matched against the ordem column. The outer brackets hold the OR
// together; without them it would let rows past the farm and date filters.
QStringList FiltroContaDetalhamentoNota(const QString& conta, bool detalharNotas, const QString& tabelaDetalhamentoNota) {
    const QString c = Codigo(conta);
    QStringList l{QStringLiteral("AND ((M.cdConta = ") + c + ')'};
    // The table name cannot be quoted as a value, so it goes through NomeTabelaVerificado. It is
    // read only in this branch and may stay empty when detalharNotas is off. The "))" ends the
    // subquery and the OR group, and the last ")" the bracket opened after AND.
    if (detalharNotas)
        l << QStringLiteral("OR (N.cdNota in (SELECT cdNota FROM ") + NomeTabelaVerificado(tabelaDetalhamentoNota) +
                 QStringLiteral(" as A")
          << QString(17, ' ') + QStringLiteral("WHERE A.ordem = ") + c + QStringLiteral("))");
    l << QStringLiteral(")");
    return l;
}

// Unlike SQLSelectMovFinanceira, this report keeps the sign of vlMovimento and takes its group
// heading from it: 250 falls under RECEITAS, -80 under DESPESAS, and 0 under DESPESAS too.
QStringList SQLSelectRelMovFinanceira(const TFiltroRelMovFinanceira& f, const QDate& hoje) {
    const QString t = ExpressaoTipoMovimentacao();
    QStringList l{QStringLiteral("SELECT C.nmConta, E.nmEntidade,"),
                  QStringLiteral("M.vlMovimento, M.dtMovimento, M.Obs,"),
                  QStringLiteral("M.flSituacao, M.cdNota, N.nuNota, G.flOperacao,"),
                  QStringLiteral("IIF(M.vlMovimento>0, ") + RotuloSQL(Traduz(QStringLiteral("RECEITAS"))) + ',' +
                      RotuloSQL(Traduz(QStringLiteral("DESPESAS"))) + QStringLiteral(") AS TipoOperacao,"),
                  t + QStringLiteral(" AS TipoMovimentacao"),
                  QStringLiteral("FROM (((evdMovFinanceira M"),
                  QStringLiteral("LEFT JOIN evdConta C ON M.cdConta = C.cdConta)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN evdGrupoConta G ON C.cdGrupoConta = G.cdGrupoConta)"),
                  QStringLiteral("LEFT JOIN evdNota AS N ON M.cdNota = N.cdNota"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero)};
    if (!f.conta.isEmpty()) l << FiltroContaDetalhamentoNota(f.conta, f.detalharNotas, f.tabelaDetalhamentoNota);
    if (!f.entidade.isEmpty()) l << QStringLiteral("AND M.cdEntidade = ") + Codigo(f.entidade);
    // "E" keeps positive values and "S" negative ones; a movement of 0 appears only when no
    // direction is given.
    if (f.direcao == QLatin1String("E")) l << QStringLiteral("AND M.vlMovimento > 0");
    else if (f.direcao == QLatin1String("S")) l << QStringLiteral("AND M.vlMovimento < 0");
    if (f.inicio.isValid()) l << QStringLiteral("AND M.dtMovimento >= ") + Data(f.inicio);
    if (f.fim.isValid()) l << QStringLiteral("AND M.dtMovimento <= ") + Data(f.fim);

    // "A" marks open movements and "F" settled ones. Both date tests use the same h, so an open
    // movement with a date is either overdue or still to fall due, never both: one dated hoje is
    // still to fall due.
    const QString a = Texto(QStringLiteral("A")), q = Texto(QStringLiteral("F")), h = Data(hoje);
    const QString vencidas = QStringLiteral("((M.flSituacao = ") + a + QStringLiteral(") AND (M.dtMovimento < ") + h + QStringLiteral("))");
    const QString aVencer = QStringLiteral("((M.flSituacao = ") + a + QStringLiteral(") AND (M.dtMovimento >= ") + h + QStringLiteral("))");
    // With both kinds of open movement wanted the date no longer matters, so the status alone is
    // tested. If settled ones are wanted as well, no line is added, and the same happens when none
    // of the three flags is set.
    if (f.abertasAVencer && f.abertasVencidas) {
        if (!f.quitadas) l << QStringLiteral("AND M.flSituacao = ") + a;
    } else if (f.quitadas) {
        // At most one OR follows, since the case with both open flags was taken above. Settled
        // plus overdue gives "(status F OR (status A AND date before hoje))"; the bracket opened
        // here is closed after the choice.
        l << QStringLiteral("AND (M.flSituacao = ") + q;
        if (f.abertasVencidas) l << QStringLiteral("  OR ") + vencidas;
        else if (f.abertasAVencer) l << QStringLiteral("  OR ") + aVencer;
        l << QStringLiteral(")");
    } else if (f.abertasVencidas) {
        l << QStringLiteral("  AND ") + vencidas;
    } else if (f.abertasAVencer) {
        l << QStringLiteral("  AND ") + aVencer;
    }

    // The label expression is repeated in full because Access cannot sort by a column alias. A
    // number outside 0 to 4 leaves the rows unordered.
    switch (f.ordem) {
    case 0: l << QStringLiteral("ORDER BY M.dtMovimento, ") + t + QStringLiteral(", E.nmEntidade"); break;
    case 1: l << QStringLiteral("ORDER BY E.nmEntidade, M.dtMovimento, ") + t; break;
    case 2: l << QStringLiteral("ORDER BY ") + t + QStringLiteral(", M.dtMovimento, E.nmEntidade"); break;
    // Sorting on 1 for positive and 2 for the rest puts receipts first and places a value of 0
    // with the expenses, matching the TipoOperacao heading, so each group stays in one block.
    case 3: l << QStringLiteral("ORDER BY IIF(M.vlMovimento>0,1,2), M.dtMovimento, ") + t; break;
    // Outside Access this gives the same order as case 3.
    case 4:
        // Access joins with "+" and takes double-quoted texts; elsewhere that text would be a
        // column name, so the label expression above serves.
        if (EhAccess())
            l << QStringLiteral("ORDER BY IIF(M.vlMovimento>0,1,2), M.dtMovimento, IIF(M.cdNota IS NOT NULL,\"Nota \"+N.nuNota,C.nmConta)");
        else
            l << QStringLiteral("ORDER BY IIF(M.vlMovimento>0,1,2), M.dtMovimento, ") + t;
        break;
    default: break;
    }
    return l;
}

// Gives one row per note that has detail rows, with the code in column 0 and the sum in column 1;
// a note without any gives no row.
QStringList SQLSomaDetalhamentoNota(const QList<int>& notas, const QString& tabelaDetalhamentoNota) {
    return {QStringLiteral("select cdNota, sum(Valor)"), QStringLiteral("from ") + NomeTabelaVerificado(tabelaDetalhamentoNota),
            QStringLiteral("where cdNota in ") + ListaCodigos(notas), QStringLiteral("group by cdNota")};
}

// Returns 0 when no row can be opened, so a failed query and a note without details look alike to
// the caller.
double SomaDetalhamentoNota(TvdConnection& conexao, const QList<int>& notas, const QString& tabelaDetalhamentoNota) {
    QSqlQuery q;
    if (!AbrePrimeira(conexao, SQLSomaDetalhamentoNota(notas, tabelaDetalhamentoNota), q)) return 0;
    return q.value(1).toDouble();
}

// Shared by the three note lists: the statement must name evdNota as N and already have its WHERE.
// Empty texts and invalid dates add nothing.
static void filtrosNota(QStringList& l, const QString& tipoNota, const QString& nota, const QString& entidade, const QDate& inicio,
                        const QDate& fim) {
    if (!tipoNota.isEmpty()) l << QStringLiteral("AND N.flTipoNota =") + literalTipoNota(tipoNota);
    if (!nota.isEmpty()) l << QStringLiteral("AND N.cdNota =") + Codigo(nota);
    if (!entidade.isEmpty()) l << QStringLiteral("AND N.cdEntidade =") + Codigo(entidade);
    datas(l, QStringLiteral("N.dtNota"), inicio, fim);
}

// Note that fim comes before inicio here, while filtrosNota takes them the other way round. Both
// are QDate, so swapped arguments compile and simply give an empty list for a normal period.
QStringList SQLNotas(const QString& tipoNota, const QString& ordem, const QDate& fim, const QDate& inicio, const QString& nota) {
    const QString juros = Traduz(QStringLiteral("Juros")), descontos = Traduz(QStringLiteral("Descontos"));
    QStringList l;
    if (EhAccess()) {
        // A double quote inside a translated word is doubled, or it would end the double-quoted
        // Access text early.
        auto dq = [](QString s) { return s.replace('"', QStringLiteral("\"\"")); };
        // peNota compares the current total with the original: 210 against 200 reads as plus 5%
        // with the interest word, 190 as minus 5% with the discount word. Equal totals give an
        // empty text, and a current total that is null or 0 gives NULL.
        l << QStringLiteral("SELECT N.*, E.nmEntidade, Format(vlTotalNota,\"#,0.00\") AS vlTotalNotaF,")
          << QStringLiteral(" IIF(N.vlTotalAtual > 0,")
          << QStringLiteral("(IIF((N.vlTotalAtual IS NULL) OR (N.vlTotalAtual = N.vlTotalNota),\"\", IIF(N.vlTotalAtual > N.vlTotalNota, ")
          << QStringLiteral("\"+ \" +Format(((N.vlTotalAtual/N.vlTotalNota)*100)-100,\"#,0.00\")+\"% (\"+\"") + dq(juros) +
                 QStringLiteral("\" + \")\",")
          << QStringLiteral("\"- \" +Format(((N.vlTotalNota - N.vlTotalAtual)/N.vlTotalNota)*100,\"#,0.00\")+\"% (\"+\"") + dq(descontos) +
                 QStringLiteral("\" + \")\"))")
          << QStringLiteral("), NULL") << QStringLiteral(") AS peNota,");
    } else {
        // One expression serves both directions, because abs removes the sign and the text around
        // it writes "+" or "-": 190 against 200 gives 95 - 100 = -5, shown as 5 after the minus.
        const QString percentual =
            FormataNumeroSQL(QStringLiteral("abs(cast(((N.vlTotalAtual/N.vlTotalNota)*100)-100 as double precision))"), QStringLiteral("#,0.00"));
        // A note whose total is 0 has no percentage (and dividing by it would fail the whole list).
        l << QStringLiteral("SELECT N.*, E.nmEntidade, ") + FormataNumeroSQL(QStringLiteral("vlTotalNota"), QStringLiteral("#,0.00")) +
                 QStringLiteral(" AS vlTotalNotaF,")
          << QStringLiteral("IIF((N.vlTotalAtual IS NULL) OR (N.vlTotalAtual = N.vlTotalNota) OR (vlTotalAtual = 0) OR (N.vlTotalNota = 0),") +
                 QStringLiteral("''") + QStringLiteral(", IIF(N.vlTotalAtual > N.vlTotalNota, ")
          << QStringLiteral("'+ '||") + percentual + QStringLiteral("||'% ('||") + Texto(juros) + QStringLiteral("||')',")
          << QStringLiteral("'- '||") + percentual + QStringLiteral("||'% ('||") + Texto(descontos) + QStringLiteral("||')')")
          << QStringLiteral(") AS peNota,");
    }
    // A note of type E shows the other party as buyer and reads as a sale; type S shows a supplier
    // and reads as a purchase. The two IIFs test opposite letters, so they must be changed
    // together.
    l << QStringLiteral("IIF(N.flTipoNota=") + Texto(QStringLiteral("E")) + ',' + RotuloSQL(Traduz(QStringLiteral("Comprador"))) + ','
      << QStringLiteral("    ") + RotuloSQL(Traduz(QStringLiteral("Fornecedor"))) + QStringLiteral(") AS nmCampoEntidade,")
      << QStringLiteral("IIF(N.flTipoNota=") + Texto(QStringLiteral("S")) + ',' + RotuloSQL(Traduz(QStringLiteral("Nota de Compra"))) + ','
      << QStringLiteral("    ") + RotuloSQL(Traduz(QStringLiteral("Nota de Venda"))) + QStringLiteral(") AS Tipo")
      << QStringLiteral("FROM evdNota AS N LEFT JOIN evdEntidade AS E ON N.cdEntidade = E.cdEntidade")
      << QStringLiteral("WHERE N.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero);
    filtrosNota(l, tipoNota, nota, {}, inicio, fim);
    // The order is optional here; when given, it passes through OrdemVerificada, since column
    // names cannot be sent as quoted values.
    if (!ordem.isEmpty()) l << QStringLiteral("ORDER BY ") + OrdemVerificada(ordem);
    return l;
}

// A plainer form of SQLNotas with an entity filter, no peNota and labels fixed in Portuguese. In
// the parameters entidade comes before nota, while filtrosNota expects nota first; both are
// strings, so a mix-up would compile.
QStringList SQLNotasPeriodo(const QString& tipoNota, const QString& ordem, const QDate& fim, const QDate& inicio, const QString& entidade,
                            const QString& nota) {
    QStringList l{QStringLiteral("SELECT N.*, E.nmEntidade, "),
                  FormataNumeroSQL(QStringLiteral("vlTotalNota"), QStringLiteral("#,0.00")) + QStringLiteral(" AS vlTotalNotaF,"),
                  QStringLiteral("IIF(N.flTipoNota='E','Comprador','Fornecedor') AS nmCampoEntidade,"),
                  QStringLiteral("IIF(N.flTipoNota='S','Nota de Compra','Nota de Venda') AS Tipo"),
                  QStringLiteral("FROM evdNota AS N LEFT JOIN evdEntidade AS E ON N.cdEntidade = E.cdEntidade"),
                  QStringLiteral("WHERE N.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero)};
    filtrosNota(l, tipoNota, nota, entidade, inicio, fim);
    if (!ordem.isEmpty()) l << QStringLiteral("ORDER BY ") + OrdemVerificada(ordem);
    return l;
}

// Gives one row per account line of a note, so a note split over three accounts comes three times.
// The period is tested on the note's date, and the left join to the entity is bracketed so that
// notes without one stay in.
QStringList SQLSelectContasNota(const QString& tipoNota, const QDate& fim, const QDate& inicio, const QString& nota) {
    QStringList l{QStringLiteral("SELECT CN.*, N.nuNota, C.nmConta, N.dtNota, E.nmEntidade,"),
                  QStringLiteral("IIF(N.flTipoNota='S','Nota de Compra','Nota de Venda') AS Tipo"),
                  QStringLiteral("FROM (evdContaNota AS CN INNER JOIN"),
                  QStringLiteral("(evdNota AS N LEFT JOIN evdEntidade AS E ON N.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("ON CN.cdNota = N.cdNota)"),
                  QStringLiteral("INNER JOIN evdConta AS C ON CN.cdConta = C.cdConta"),
                  QStringLiteral("WHERE CN.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
                  QStringLiteral("AND CN.cdConta > 13")};
    filtrosNota(l, tipoNota, nota, {}, inicio, fim);
    l << QStringLiteral("ORDER BY N.nuNota, N.dtNota");
    return l;
}

// The order letter is turned into one of three fixed column lists, so no caller text reaches ORDER
// BY. Any other letter throws before a line is built.
QStringList SQLSelectRelMovVacina(const QString& tipoLancamento, const QString& ordem, const QString& entidade, const QString& vacina,
                                  const QString& tipoProduto, const QDate& fim, const QDate& inicio) {
    QString lista;
    if (ordem == QLatin1String("V")) lista = QStringLiteral("V.nmVacina, L.dtLancamento, E.nmEntidade");
    else if (ordem == QLatin1String("E")) lista = QStringLiteral("E.nmEntidade, L.dtLancamento, V.nmVacina");
    else if (ordem == QLatin1String("T")) lista = QStringLiteral("V.flTipo, L.dtLancamento, V.nmVacina");
    else throw EvdErro(QStringLiteral("Flag Inválido para o parâmetro 'Ordem', em 'SelectRelMovVacina'"));
    // Access reads a column alias of the same SELECT; the others need the expression itself.
    const QString custo = EhAccess() ? QStringLiteral("vlCusto") : QStringLiteral("(L.vlCustoAtual / V.relacaoUnidade)");
    // The cost is divided by relacaoUnidade to get the cost of one unit of consumption: 50 per
    // purchase unit holding 100 doses gives 0.50, and 200 doses then total 100. ABS is used
    // because quantities may be stored negative. Both dates go in without a validity test, so here
    // the caller must pass a complete period.
    QStringList l{QStringLiteral("SELECT L.dtLancamento, V.nmVacina, V.unidadeCompra,"),
                  QStringLiteral("V.unidadeConsumo, ABS(L.qtVacina) AS qtVacina, L.vlUnitario,"),
                  QStringLiteral("(L.vlCustoAtual / V.relacaoUnidade) AS vlCusto,"),
                  QStringLiteral("IIF(V.flTipo = 'V', 'Vacina', 'Medicamento') AS Tipo, E.nmEntidade, N.nuNota,"),
                  QStringLiteral("(ABS(L.qtVacina) * L.vlUnitario) AS ValorTotalCompra,"),
                  QStringLiteral("(ABS(L.qtVacina) * ") + custo + QStringLiteral(") AS ValorTotalConsumo"),
                  QStringLiteral("FROM ((evdLancamentoVacina L"),
                  QStringLiteral("INNER JOIN evdVacina V ON L.cdVacina = V.cdVacina)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON L.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN evdNota AS N ON L.cdNota = N.cdNota"),
                  QStringLiteral("WHERE L.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
                  QStringLiteral("AND L.dtLancamento >= ") + Data(inicio),
                  QStringLiteral("AND L.dtLancamento <= ") + Data(fim)};
    // A filter made only of spaces counts as empty in this function, which the note lists do not
    // do.
    if (!tipoLancamento.trimmed().isEmpty()) l << QStringLiteral("AND L.flTipoLancamento = ") + Texto(tipoLancamento);
    if (!tipoProduto.trimmed().isEmpty()) l << QStringLiteral("AND V.flTipo = ") + Texto(tipoProduto);
    if (!vacina.trimmed().isEmpty()) l << QStringLiteral("AND L.cdVacina = ") + Codigo(vacina);
    if (!entidade.trimmed().isEmpty()) l << QStringLiteral("AND L.cdEntidade = ") + Codigo(entidade);
    l << QStringLiteral("ORDER BY ") + lista;
    return l;
}

// There is a text for Access only; for other databases the list comes back empty, and the caller
// has to check for that before running it.
QStringList SQLSelectLancamentoVacina(const QString& lancamento, const QString& tipoLancamento, const QString& entidade,
                                      const QString& vacina, const QDate& fim, const QDate& inicio) {
    if (!EhAccess()) return {};
    // vlUnitario is shown without its sign, but ValorTotal is computed from the stored values: a
    // quantity of -10 at 2 gives -20.
    QStringList l{QStringLiteral("SELECT"),
                  QStringLiteral("LV.cdLancamentoVacina, LV.cdVacina, LV.dtLancamento,"),
                  QStringLiteral("LV.qtVacina, ABS(LV.vlUnitario) AS vlUnitario,"),
                  QStringLiteral("V.nmVacina, E.cdEntidade, E.nmEntidade, LV.cdNota, N.nuNota,"),
                  QStringLiteral("(LV.qtVacina * LV.vlUnitario) AS ValorTotal"),
                  QStringLiteral("FROM ((evdLancamentoVacina LV"),
                  QStringLiteral("LEFT JOIN evdVacina V ON LV.cdVacina = V.cdVacina)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON LV.cdEntidade = E.cdEntidade)"),
                  QStringLiteral("LEFT JOIN evdNota AS N ON LV.cdNota = N.cdNota"),
                  QStringLiteral("WHERE LV.") + FiltroEmpresa(TGranjaZero::SoAGranjaZero)};
    if (!lancamento.trimmed().isEmpty()) l << QStringLiteral("AND LV.cdLancamentoVacina = ") + Codigo(lancamento);
    if (inicio.isValid()) l << QStringLiteral("AND LV.dtLancamento >= ") + Data(inicio);
    if (fim.isValid()) l << QStringLiteral("AND LV.dtLancamento <= ") + Data(fim);
    // The code is tested as a number, so an empty text, "0", "-1" or anything that is not a number
    // means no filter, since toLongLong gives 0 when it cannot convert.
    if (vacina.toLongLong() > 0) l << QStringLiteral("AND LV.cdVacina = ") + Codigo(vacina);
    if (entidade.toLongLong() > 0) l << QStringLiteral("AND LV.cdEntidade = ") + Codigo(entidade);
    if (!tipoLancamento.trimmed().isEmpty()) l << QStringLiteral("AND LV.flTipoLancamento = ") + Texto(tipoLancamento);
    l << QStringLiteral("ORDER BY LV.dtLancamento DESC, V.nmVacina");
    return l;
}

// Keeps the stock row whose date equals the dtEstoque the view gives for the same vaccine; both
// columns must match, or rows of other dates would come in. Stock and cost are per purchase unit:
// 3 in stock with a relation of 50 gives 150 for consumption, and at a cost of 40 a CustoTotal of
// 120.
QStringList SQLSelectEstoqueVacina(const QString& vacina, const QString& ordem, const QString& tipoProduto) {
    QStringList l{QStringLiteral("SELECT VA.cdVacina, VA.nmVacina, VA.unidadeConsumo, "),
                  QStringLiteral("VA.unidadeCompra,  VA.relacaoUnidade, VA.flTipo,"),
                  QStringLiteral("AX.dtLancamento, AX.qtEstoqueAtual AS qtEstoqueCompra, AX.vlCustoAtual,"),
                  QStringLiteral("AX.dtLancamento, (AX.qtEstoqueAtual * VA.relacaoUnidade) AS qtEstoqueConsumo,"),
                  QStringLiteral("(AX.qtEstoqueAtual * AX.vlCustoAtual) AS CustoTotal"),
                  QStringLiteral("FROM (evdAuxEstoqueCustoVacina AS AX"),
                  QStringLiteral("INNER JOIN vvdUltimaOperacaoVacina AS UO"),
                  QStringLiteral("ON (AX.dtLancamento=UO.dtEstoque AND AX.cdVacina=UO.cdVacina))"),
                  QStringLiteral("INNER JOIN evdVacina AS VA ON AX.cdVacina=VA.cdVacina")};
    if (!tipoProduto.isEmpty()) l << QStringLiteral("WHERE VA.flTipo = ") + Texto(tipoProduto);
    // There is no farm filter line to build on, so whichever filter comes first has to write the
    // WHERE.
    if (!vacina.isEmpty()) l << (tipoProduto.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND")) + QStringLiteral(" VA.cdVacina = ") + Codigo(vacina);
    // The type leads the order, which keeps each type in one block. The caller's column follows a
    // comma, so unlike in the note lists ordem is not optional.
    l << QStringLiteral("ORDER BY VA.flTipo, ") + OrdemVerificada(ordem);
    return l;
}

// Both texts stand for 1 January 1900: Access counts days from 30 December 1899, so that day is
// number 2. It dates the starting entries ahead of later ones.
QString DataMinimaSQL() {
    if (EhAccess()) return QStringLiteral("2.00000");
    return QStringLiteral("Cast( '01/01/1900 00:00:00' as timestamp)");
}

// Inserts one entry of quantity 0 and type 'S' for each row of the product table. The new key is
// maiorCodigo plus the product's code: with 500 and products 1, 2 and 7 the keys are 501, 502 and
// 507. They stay free only if maiorCodigo is the highest key in use and product codes are positive
// and unique. The selected values must keep the order of the column list. Nothing checks for
// existing starting entries, so a second run adds another set.
static QStringList insereInicial(const QString& tabela, const QString& chave, const QString& produto, const QString& quantidade,
                                 const QString& tabelaProduto, qint64 maiorCodigo, const QString& empresa) {
    return {QStringLiteral("INSERT INTO ") + tabela,
            QStringLiteral("(") + chave + QStringLiteral(", cdEmpresa, ") + produto + QStringLiteral(", dtLancamento, "),
            quantidade + QStringLiteral(", flTipoLancamento)"),
            QStringLiteral("SELECT (") + QString::number(maiorCodigo) + QStringLiteral(" + ") + produto + QStringLiteral("),") +
                Codigo(empresa) + ',',
            produto + QStringLiteral(", ") + DataMinimaSQL() + QStringLiteral(", 0, 'S'"),
            QStringLiteral("FROM ") + tabelaProduto};
}

// maiorCodigo must be taken from evdLancamentoVacina, the table that receives the new keys.
QStringList SQLInsereLancamentoInicialVacina(qint64 maiorCodigo, const QString& empresa) {
    return insereInicial(QStringLiteral("evdLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), QStringLiteral("cdVacina"),
                         QStringLiteral("qtVacina"), QStringLiteral("evdVacina"), maiorCodigo, empresa);
}

// Same scheme for materials, with its own key sequence, so the highest code of the vaccine entries
// does not serve here.
QStringList SQLInsereLancamentoInicialMaterial(qint64 maiorCodigo, const QString& empresa) {
    return insereInicial(QStringLiteral("evdLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), QStringLiteral("cdMaterial"),
                         QStringLiteral("qtMaterial"), QStringLiteral("evdMaterial"), maiorCodigo, empresa);
}

}  // namespace ListaSQL
