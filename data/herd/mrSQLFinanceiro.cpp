// Finance queries: the farm's entries with their notes and debts in kg, the income and
// expense report, the account tree and lists, the account lines of notes, the money of one
// account in a period; and the zero apportionment rows a new account needs on every farm.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"

namespace {

// Gives GeraDetalhamentoNota its date as a serial day, with -1 in place of a date that was not
// given.
double diaOuSemLimite(const QDate& d) { return TmrCustomSQL::DataInformada(d) ? DiaSerial(d) : -1; }

// The sign rule of an income ("E") or expense ("S") entry, money or weight; empty otherwise.
QString regraTipo(const QString& tipo) {
    // An entry may hold money or only weight. With vlMovimento NULL and a weight of 120, the first
    // test is unknown and the second is true, so the entry still counts as income.
    if (tipo == QLatin1String("E")) return QStringLiteral("AND ((M.vlMovimento > 0) OR (M.PesoMovimento > 0))");
    if (tipo == QLatin1String("S")) return QStringLiteral("AND ((M.vlMovimento < 0) OR (M.PesoMovimento < 0))");
    // Any other type, an empty one included, sets no condition, and both signs are listed.
    return {};
}

}  // namespace

// The account filter of both lists, with the note detail when asked for.
static void filtroConta(QStringList& l, const QString& conta, bool detalharNota) {
    // Asks for the DetalhamentoNota table only when the detail is wanted. The filter merely reads
    // that table, so GeraDetalhamentoNota must have filled it beforehand; both callers do so
    // before they build their own statement.
    l << ListaSQL::FiltroContaDetalhamentoNota(conta.trimmed(), detalharNota,
                                               detalharNota ? RetornaTabelaTemp(QStringLiteral("DetalhamentoNota")) : QString());
}

// Opens the list of financial entries with their account, entity and note, newest first. Each
// filter is added only when its argument is filled, so a call with blank arguments lists all the
// company's entries with a positive code.
void TmrCustomSQL::SelectMovFinanceiraNota(TvdQuery& query, const QString& conta, const QDate& inicio, const QDate& fim,
                                           const QString& nota, const QString& entidade, const QString& tipo,
                                           const QString& situacao, const QString& vencido, bool detalharNota) {
    const bool comConta = !conta.trimmed().isEmpty();
    // The detail depends on an account: without one the filter that reads the detail table is not
    // added, so there is no point in filling it. It has to happen before the list is opened,
    // because it works with the same query object.
    if (detalharNota && comConta)
        GeraDetalhamentoNota(query, tipo, diaOuSemLimite(inicio), diaOuSemLimite(fim), CodigoSQL(conta),
                             entidade.trimmed().isEmpty() ? QString() : CodigoSQL(entidade));
    // Money and weight leave as absolute values under their own names, so the sign is not visible
    // in vlMovimento or DividaKg. The conditions below use the M. prefix and therefore still test
    // the signed columns. DividaKgAux is the weight as printed, with '-' when there is none, and
    // Flag marks with '*' the entries that belong to a note.
    QStringList l{QStringLiteral("SELECT C.nuConta, C.nmConta, E.nmEntidade, N.nuNota, N.vlTotalnota, N.vlTotalatual,"),
                  QStringLiteral("M.cdMovfinanceira, M.cdConta, M.cdEntidade, M.cdEmpresa, "),
                  QStringLiteral("M.pesoMovimento, M.dtMovimento, M.flSituacao, M.cdOrigemmovimento, M.cdLote,"),
                  QStringLiteral("M.flTipopagamento, M.cdNota, M.obs, M.dtRegistro, M.cdConfigparcelas,"),
                  QStringLiteral("IIF(M.vlMovimento IS NULL,NULL,ABS(M.vlMovimento)) AS vlMovimento,"),
                  QStringLiteral("IIF(M.PesoMovimento IS NOT NULL,ABS(M.PesoMovimento),NULL) AS DividaKg,"),
                  QStringLiteral("IIF(M.PesoMovimento IS NOT NULL,") +
                      GetSQLFormatFloat(QStringLiteral("ABS(M.PesoMovimento)"), QStringLiteral("#,0.00")) +
                      QStringLiteral(",'-') AS DividaKgAux,"),
                  QStringLiteral("IIF(M.cdNota IS NOT NULL,'*',NULL) AS Flag,"),
                  ListaSQL::ExpressaoTipoMovimentacao() + QStringLiteral(" AS TipoMovimentacao"),
                  QStringLiteral("FROM evdMovFinanceira M"),
                  QStringLiteral("LEFT JOIN evdConta C ON M.cdConta = C.cdConta"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade"),
                  QStringLiteral("LEFT JOIN evdNota N ON M.cdNota = N.cdNota"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa()};
    // Start and end are independent and both inclusive; a missing one leaves that side open.
    if (DataInformada(inicio)) l << QStringLiteral("AND M.dtMovimento >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND M.dtMovimento <= ") + getFormatedDate(fim);
    if (comConta) filtroConta(l, conta, detalharNota);
    if (!nota.trimmed().isEmpty()) l << QStringLiteral("AND M.cdNota =") + CodigoSQL(nota);
    if (!entidade.trimmed().isEmpty()) l << QStringLiteral("AND M.cdEntidade =") + CodigoSQL(entidade);
    // 'S' takes what is dated before the reference date, and any other non-empty value takes the
    // rest. An entry dated on that very day is not yet overdue. The test looks at the date alone;
    // whether the entry is open is left to situacao.
    if (vencido == QLatin1String("S")) l << QStringLiteral("AND M.dtMovimento <") + getFormatedDate(DataReferencia());
    else if (!vencido.isEmpty()) l << QStringLiteral("AND M.dtMovimento >=") + getFormatedDate(DataReferencia());
    if (!situacao.trimmed().isEmpty()) l << QStringLiteral("AND M.flSituacao = ") + getFormatedString(situacao.trimmed());
    // Income or expense is decided by the sign of the stored amounts, since the select shows them
    // without it.
    if (const QString r = regraTipo(tipo); !r.isEmpty()) l << r;
    // Entries with a code of zero or below stay out of the list.
    l << QStringLiteral("AND M.cdMovFinanceira > 0") << QStringLiteral("ORDER BY M.dtMovimento DESC, C.nmConta");
    AbreTexto(query, l);
}

// Opens the income and expense report. Unlike the list above it keeps the sign of the amounts,
// converts entries held only in weight to money at precoKg, and selects the situations through
// three independent switches.
void TmrCustomSQL::SelectRelMovFinanceira(TvdQuery& query, const QString& conta, const QDate& inicio, const QDate& fim,
                                          const QString& entidade, const QString& tipo, bool abertasVencidas,
                                          bool abertasAVencer, bool quitadas, bool detalharNota, double precoKg,
                                          int ordem) {
    const bool comConta = !conta.trimmed().isEmpty();
    // As in the list, the detail table must be filled before the account filter reads it, and only
    // an account makes it necessary.
    if (detalharNota && comConta)
        GeraDetalhamentoNota(query, tipo, diaOuSemLimite(inicio), diaOuSemLimite(fim), CodigoSQL(conta),
                             entidade.trimmed().isEmpty() ? QString() : CodigoSQL(entidade));
    // A missing date is formatted as the word NULL; the period conditions below test for that
    // text, because comparing a column with NULL would reject all rows.
    const QString dtInicio = getFormatedDate(inicio), dtFim = getFormatedDate(fim);
    // The price goes into the SQL as text, used for entries without vlMovimento: -100 kg at 5.50
    // comes out as -550.
    const QString preco = getFormatedFloat(precoKg);
    // late as the finance list judges it: due before today
    const QString dia = getFormatedDate(DataReferencia());
    // Kept in a variable because the same expression is both a column and a sort key.
    const QString documento = ListaSQL::ExpressaoTipoMovimentacao();
    // Only situation 'A' is split by date into late and not late; anything else prints as settled.
    // The columns auxflDividaKg (1) and flDividaKg ('*') mark the rows whose amount was worked out
    // from weight, so the print can tell them from real money.
    QStringList l{QStringLiteral("SELECT C.nmConta, E.nmEntidade,"),
                  QStringLiteral("IIF(M.flSituacao = 'A', IIF(M.dtMovimento < ") + dia + QStringLiteral(", ") +
                      ComoTexto(TextoTraduzido(QStringLiteral("Em aberto atrasado"))) + QStringLiteral(", ") +
                      ComoTexto(TextoTraduzido(QStringLiteral("Em aberto não atrasado"))) + QStringLiteral("), ") +
                      ComoTexto(TextoTraduzido(QStringLiteral("Quitado"))) + QStringLiteral(") AS Situacao,"),
                  QStringLiteral("IIF(M.vlMovimento IS NOT NULL, M.vlMovimento, M.PesoMovimento * ") + preco +
                      QStringLiteral(") AS vlMovimento,"),
                  QStringLiteral("ABS(M.PesoMovimento) AS DividaKg, IIF(M.vlMovimento IS NOT NULL,0,1) AS auxflDividaKg,"),
                  QStringLiteral("IIF(M.vlMovimento IS NOT NULL,'','*') AS flDividaKg,"),
                  QStringLiteral("M.dtMovimento, M.dtRegistro, M.Obs, M.flSituacao, M.cdNota, N.nuNota, G.flOperacao,"),
                  QStringLiteral("IIF(M.vlMovimento>0,'RECEITAS','DESPESAS') AS TipoOperacao,"),
                  documento + QStringLiteral(" AS TipoMovimentacao"),
                  QStringLiteral("FROM evdMovFinanceira M"),
                  QStringLiteral("LEFT JOIN evdConta C ON M.cdConta = C.cdConta"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade"),
                  QStringLiteral("LEFT JOIN evdGrupoConta G ON C.cdGrupoConta = G.cdGrupoConta"),
                  QStringLiteral("LEFT JOIN evdNota N ON M.cdNota = N.cdNota"),
                  QStringLiteral("WHERE M.") + FiltroEmpresa()};
    if (comConta) filtroConta(l, conta, detalharNota);
    if (!entidade.trimmed().isEmpty()) l << QStringLiteral("AND M.cdEntidade = ") + CodigoSQL(entidade);
    if (const QString r = regraTipo(tipo); !r.isEmpty()) l << r;
    // Both ends are inclusive and apply to dtMovimento, not to the date of registration.
    if (dtInicio != QLatin1String("NULL")) l << QStringLiteral("AND M.dtMovimento >= ") + dtInicio;
    if (dtFim != QLatin1String("NULL")) l << QStringLiteral("AND M.dtMovimento <= ") + dtFim;
    // The switches are alternatives, so their conditions are joined by OR inside one pair of
    // parentheses; without these the OR would escape the company and period filters. With none
    // switched on no condition is added, and the report brings all situations.
    QStringList termos;
    if (quitadas) termos << QStringLiteral("(M.flSituacao = 'F')");
    // Late means strictly before the reference day and the next condition starts on that day, so
    // no dated open entry falls into both or between them.
    if (abertasVencidas) termos << QStringLiteral("((M.flSituacao = 'A') AND (M.dtMovimento < ") + dia + QStringLiteral("))");
    if (abertasAVencer) termos << QStringLiteral("((M.flSituacao = 'A') AND (M.dtMovimento >= ") + dia + QStringLiteral("))");
    if (!termos.isEmpty()) l << QStringLiteral("AND (") + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // Every known order starts with flSituacao, which puts open entries ('A') ahead of settled
    // ones ('F'). Order 3 then places positive amounts before the others. A number outside 0 to 3
    // leaves the rows unsorted.
    switch (ordem) {
    case 0: l << QStringLiteral("ORDER BY M.flSituacao, M.dtMovimento, ") + documento + QStringLiteral(", E.nmEntidade"); break;
    case 1: l << QStringLiteral("ORDER BY M.flSituacao, E.nmEntidade, M.dtMovimento, ") + documento; break;
    case 2: l << QStringLiteral("ORDER BY M.flSituacao, ") + documento + QStringLiteral(", M.dtMovimento, E.nmEntidade"); break;
    case 3: l << QStringLiteral("ORDER BY M.flSituacao, IIF(M.vlMovimento>0,1,2), M.dtMovimento, ") + documento; break;
    default: break;
    }
    AbreTexto(query, l);
}

// Builds the account tree as flat rows, in the order in which they are to be shown: a heading for
// income or expense, then each group followed by its accounts. The query is opened twice, first to
// learn the table's columns and then for the tree.
void TmrCustomSQL::RetornaContasFinanceiras(TvdQuery& query) {
    // The condition is never true, so this brings the columns of evdConta without reading
    // accounts.
    AbreTexto(query, {QStringLiteral("SELECT * FROM evdConta WHERE 1 = 0")});
    // Not every database needs to have this column; naming it where it is absent would make the
    // whole statement fail, so the tree then selects NULL in its place.
    const bool integradora = query.IndiceCampo(QStringLiteral("flIntegradora")) >= 0;
    query.Close();
    const auto palavra = [this](const QString& texto) { return TextoTraduzido(texto).toUpper(); };
    // Makes the select of one heading. The first select of the union names the columns, and its
    // CASTs give the NULL columns a type and length. All branches must keep the same twelve
    // columns in the same order. The row is taken from the emrEmpresa record of code 0, which the
    // heading needs in order to appear.
    const auto cabecalho = [&](const QString& nome, const QString& aux, const char* tipo) {
        return QStringList{
            QStringLiteral("SELECT ") + ComoTexto(palavra(nome), 120) + QStringLiteral(" AS Nome, ") + ComoTexto(palavra(aux), 120) +
                QStringLiteral(" AS NomeAUX, 1 AS Prioridade, CAST('") + QLatin1String(tipo) +
                QStringLiteral("' AS VARCHAR(1)) AS Tipo, CAST('0' AS VARCHAR(30)) AS Grupo, 1 AS OrdenaAux,"),
            QStringLiteral("CAST(NULL AS VARCHAR(10)) AS nuConta, 1 AS Identacao, CAST(NULL AS VARCHAR(30)) AS nmConta,"),
            QStringLiteral("CAST(NULL AS INTEGER) AS cdGrupoConta, CAST(NULL AS VARCHAR(1)) AS flIntegradora,"),
            QStringLiteral("CAST(NULL AS VARCHAR(10)) AS cdConta"),
            QStringLiteral("FROM emrEmpresa WHERE cdEmpresa = 0")};
    };
    // The sort builds the tree: Tipo separates income from expense, Prioridade puts the heading
    // (1) first, Grupo holds a group together, and OrdenaAux places the group's row (2) ahead of
    // its accounts (3). Within a group, NomeAUX holds the account code padded to two digits, so 7
    // becomes "07" and sorts before "12". Identacao carries the depth, from 1 to 3.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // TextoTraduzido stands between || operators as a complete SQL operand, so no quotes are
    // written around it here.
    l << cabecalho(QStringLiteral("RECEITAS"), QStringLiteral("ENTRADAS"), "E") << QStringLiteral("UNION ALL")
      << cabecalho(QStringLiteral("DESPESAS"), QStringLiteral("SAÍDAS"), "S") << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT CAST('>>  '||") + TextoTraduzido(QStringLiteral("Grupo:")) +
             QStringLiteral("||' '||nmGrupoConta AS VARCHAR(120)), CAST('_'||nmGrupoConta AS VARCHAR(120)), 2,")
      << QStringLiteral("K.Tipo, nmGrupoConta, 2, NULL, 2, NULL, NULL, NULL, NULL")
      // a group without a letter of its own (the feed mill's) holds accounts of both kinds: its row under each
      << QStringLiteral("FROM evdGrupoConta G INNER JOIN (SELECT CAST('E' AS VARCHAR(1)) AS Tipo FROM RDB$DATABASE UNION ALL")
      << QStringLiteral("SELECT CAST('S' AS VARCHAR(1)) FROM RDB$DATABASE) K ON K.Tipo = COALESCE(G.flOperacao, K.Tipo)")
      << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT CAST('.          '||") + TextoTraduzido(QStringLiteral("Conta:")) +
             QStringLiteral("||' '||CAST(C.nuConta AS VARCHAR(10))||' - '||C.nmConta AS VARCHAR(120)),")
      // Both branches typed as VARCHAR: a bare '' is a CHAR(1) blank, and " 12" would sort before "09".
      << QStringLiteral("CAST(IIF(C.cdConta<10,CAST('0' AS VARCHAR(1)),CAST('' AS VARCHAR(1)))||Trim(CAST(C.cdConta AS VARCHAR(10))) AS VARCHAR(120)), 2,")
      << QStringLiteral("C.flOperacao, G.nmGrupoConta, 3, CAST(C.nuConta AS VARCHAR(10)), 3, C.nmConta, C.cdGrupoConta,")
      << (integradora ? QStringLiteral("C.flIntegradora,") : QStringLiteral("NULL,"))
      << QStringLiteral("CAST(C.cdConta AS VARCHAR(10))")
      << QStringLiteral("FROM evdConta C INNER JOIN evdGrupoConta G ON C.cdGrupoConta = G.cdGrupoConta")
      << QStringLiteral(") ORDER BY Tipo, Prioridade, Grupo, OrdenaAux, NomeAUX");
    AbreTexto(query, l);
}

// Lists the accounts with their group, income first, then by group, then by the column the caller
// chose. An unknown column raises EvdErro before anything is opened.
void TmrCustomSQL::RetornaContasReceitaDespesa(TvdQuery& query, const QString& ordem) {
    // The caller names the column: only the account list's own columns may follow ORDER BY.
    static const QStringList conhecidas{QStringLiteral("nmConta"), QStringLiteral("nuConta"), QStringLiteral("cdConta"),
                                        QStringLiteral("C.nmConta"), QStringLiteral("C.nuConta"), QStringLiteral("C.cdConta")};
    // The whole trimmed text must match an entry, ignoring case: " c.NMCONTA " is accepted, while
    // "nmConta DESC" or two columns are refused.
    const QString coluna = ordem.trimmed();
    if (!conhecidas.contains(coluna, Qt::CaseInsensitive))
        throw EvdErro(QStringLiteral("Ordem inválida da lista de contas: \"%1\".").arg(ordem));
    // The type comes out twice, in the plural for a group heading (Tipo) and in the singular for a
    // row's own column (nmColunaTipo); any flOperacao other than 'E' reads as expense.
    AbreTexto(query, {QStringLiteral("SELECT C.*, G.nmGrupoConta,"),
                      QStringLiteral("IIF(C.flOperacao = 'E', ") + ComoTexto(TextoTraduzido(QStringLiteral("Receitas"))) +
                          QStringLiteral(", ") + ComoTexto(TextoTraduzido(QStringLiteral("Despesas"))) + QStringLiteral(") AS Tipo,"),
                      QStringLiteral("IIF(C.flOperacao = 'E', ") + ComoTexto(TextoTraduzido(QStringLiteral("Receita"))) +
                          QStringLiteral(", ") + ComoTexto(TextoTraduzido(QStringLiteral("Despesa"))) +
                          QStringLiteral(") AS nmColunaTipo"),
                      QStringLiteral("FROM evdConta AS C INNER JOIN evdGrupoConta AS G ON C.cdGrupoConta = G.cdGrupoConta"),
                      QStringLiteral("ORDER BY IIF(C.flOperacao='E',1,2), nmGrupoConta, ") + coluna});
}

// Opens the account lines of the company's notes, one row per line, with the note, the account and
// the lot each line refers to. All filters are optional and act on the note, not on the line.
void TmrCustomSQL::RetornaContasNota(TvdQuery& query, const QString& tipoNota, const QString& nota, const QDate& inicio,
                                     const QDate& fim) {
    // Type 'S' is printed as a purchase note and any other type as a sale note. Lines need their
    // note and account to appear, but not a lot. The lot text adds the lot's entity after a dash;
    // without a lot it is NULL, since joining NULL with || gives NULL.
    QStringList l{QStringLiteral("SELECT CN.*, N.nuNota, C.nmConta, N.dtNota, E.nmEntidade,"),
                  QStringLiteral("IIF(N.flTipoNota='S',") + ComoTexto(getFormatedString(QStringLiteral("Nota de Compra"))) +
                      QStringLiteral(",") + ComoTexto(getFormatedString(QStringLiteral("Nota de Venda"))) + QStringLiteral(") AS Tipo,"),
                  QStringLiteral("LO.nmLote || IIF(E2.nmEntidade IS NOT NULL,' - ' || E2.nmEntidade,'') AS Lote"),
                  QStringLiteral("FROM evdContaNota CN"),
                  QStringLiteral("INNER JOIN evdNota N ON CN.cdNota = N.cdNota"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON N.cdEntidade = E.cdEntidade"),
                  QStringLiteral("INNER JOIN evdConta C ON CN.cdConta = C.cdConta"),
                  QStringLiteral("LEFT JOIN emrLote LO ON CN.cdLote = LO.cdLote"),
                  QStringLiteral("LEFT JOIN evdEntidade E2 ON LO.cdEntidade = E2.cdEntidade"),
                  QStringLiteral("WHERE CN.") + FiltroEmpresa(),
                  QStringLiteral("AND CN.cdConta > 13")};
    if (!tipoNota.trimmed().isEmpty()) l << QStringLiteral("AND N.flTipoNota =") + getFormatedString(tipoNota.trimmed());
    if (!nota.trimmed().isEmpty()) l << QStringLiteral("AND N.cdNota =") + CodigoSQL(nota);
    // The period is that of the note's date, inclusive at both ends, and either end may be
    // missing.
    if (DataInformada(inicio)) l << QStringLiteral("AND N.dtNota >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral("AND N.dtNota <=") + getFormatedDate(fim);
    l << QStringLiteral("ORDER BY N.nuNota, N.dtNota");
    AbreTexto(query, l);
}

// Lists the money of one account from three sources, numbered by Ordem: entries made directly on
// it, its share of note entries, and material used. Only entries in situation 'F' count for the
// first two. A share is the entry times the line over the note total: an entry of 400 on a note of
// 1000, with a line of 250 for this account, gives 400 * 0.25 = 100.
void TmrCustomSQL::RetornaMovimentosContaPeriodo(TvdQuery& query, const QString& conta, const QDate& inicio,
                                                 const QDate& fim) {
    const QString c = CodigoSQL(conta);
    // Writes the period conditions for whichever date column a branch uses, so the three branches
    // cannot drift apart in how they treat the limits.
    const auto periodo = [&](const QString& coluna) {
        // With neither date given the list stays empty, and the branch runs without a period.
        QStringList p;
        if (DataInformada(inicio)) p << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + getFormatedDate(inicio);
        if (DataInformada(fim)) p << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + getFormatedDate(fim);
        return p;
    };
    // The outer select exists so that one ORDER BY can sort the union by column name. The first
    // branch names and types the columns for the other two, which must return eight values in the
    // same order.
    QStringList l{QStringLiteral("SELECT * FROM (")};
    // Direct entries of the account.
    l << QStringLiteral("SELECT 1 AS Ordem, CAST(IIF(M.vlMovimento > 0,'E','S') AS VARCHAR(1)) AS Grupo, C.cdConta, C.nmConta,")
      << QStringLiteral("M.dtMovimento, CAST(M.Obs AS VARCHAR(255)) AS Obs, E.nmEntidade, ABS(M.vlMovimento) AS Valor")
      << QStringLiteral("FROM evdMovFinanceira M INNER JOIN evdConta C ON M.cdConta = C.cdConta")
      << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
      << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'F'")
      << QStringLiteral("AND C.cdConta = ") + c;
    // The period must come before UNION ALL: each branch has its own WHERE, and a condition added
    // later would limit only the next branch.
    l << periodo(QStringLiteral("M.dtMovimento")) << QStringLiteral("UNION ALL");
    // Note entries, split over the note's account lines by each line's share of the note total
    // (a note of total 0 has no share to give).
    l << QStringLiteral("SELECT 2, IIF(M.vlMovimento > 0,'E','S'), C.cdConta, C.nmConta,")
      << QStringLiteral("M.dtMovimento, M.Obs, E.nmEntidade,")
      << QStringLiteral("ABS(M.vlMovimento)*(ABS(CN.vlContaNota)/NULLIF(N.vlTotalNota, 0))")
      << QStringLiteral("FROM evdMovFinanceira M INNER JOIN evdNota N ON M.cdNota = N.cdNota")
      << QStringLiteral("INNER JOIN evdContaNota CN ON CN.cdNota = N.cdNota")
      << QStringLiteral("INNER JOIN evdConta C ON CN.cdConta = C.cdConta")
      << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade")
      << QStringLiteral("WHERE M.") + FiltroEmpresa() << QStringLiteral("AND M.flSituacao = 'F'")
      << QStringLiteral("AND C.cdConta = ") + c;
    // Note entries go by the date of the financial entry, as the direct ones do, and not by the
    // date of the note.
    l << periodo(QStringLiteral("M.dtMovimento")) << QStringLiteral("UNION ALL");
    // Material consumed on the account's materials.
    l << QStringLiteral("SELECT 3, IIF(LM.qtMaterial > 0,'E','S'), C.cdConta, C.nmConta,")
      << QStringLiteral("LM.dtLancamento, 'Material: '||MA.nmMaterial, E.nmEntidade,")
      << QStringLiteral("ABS(LM.vlCustoAtual)*ABS(LM.qtMaterial)")
      << QStringLiteral("FROM emrLancamentoMaterial LM INNER JOIN emrMaterial MA ON LM.cdMaterial = MA.cdMaterial")
      << QStringLiteral("INNER JOIN evdConta C ON MA.cdConta = C.cdConta")
      << QStringLiteral("LEFT JOIN evdEntidade E ON LM.cdEntidade = E.cdEntidade")
      << QStringLiteral("WHERE LM.") + FiltroEmpresa() << QStringLiteral("AND LM.flTipoLancamento = 'U'")
      << QStringLiteral("AND C.cdConta = ") + c;
    // Materials have no financial entry, so their period is tested on the date of the material
    // record. The parenthesis closes the union, and the rows come out by source and then by date.
    l << periodo(QStringLiteral("LM.dtLancamento")) << QStringLiteral(") ORDER BY Ordem, dtMovimento");
    AbreTexto(query, l);
}

// Gives every farm but the current one a row for the account with zero in each of the six phases.
// The current farm is left out, so its own row has to be written separately.
void TmrCustomSQL::InsereRateioContaGranjas(TvdQuery& query, const QString& cdConta) {
    // A single INSERT from a select covers however many farms there are. Nothing in it looks for
    // existing rows, so it is meant to run once per account; a second call would try to insert the
    // same farms again.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO emrContaRateioFase"),
                         QStringLiteral("(cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, rateioPreCreche,"),
                         QStringLiteral(" rateioCreche, rateioRecria, rateioTerminacao)"),
                         QStringLiteral(" SELECT ") + CodigoSQL(cdConta) + QStringLiteral(", cdEmpresa, 0, 0, 0, 0, 0, 0"),
                         QStringLiteral(" FROM emrEmpresa AS E"),
                         QStringLiteral(" WHERE E.cdEmpresa <> ") + CodigoSQL(vdAplicacao.GetEmpresa())});
}
