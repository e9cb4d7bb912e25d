// Lot lists with their situation, balance, mean birth date and age; the lot balances
// and the stock checks the movement forms make before they accept a change.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContadoresPainel.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/TiposRebanho.h"

namespace {

// True only when the whole text parses as a 64-bit integer. Empty text and "H" give false, which
// lets VerificaEstoqueLote skip the steps that need a numeric phase.
bool ehNumero(const QString& texto) {
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

}  // namespace

// "h" and " H " both become a bare H without quotes, a blank phase becomes empty text, and
// anything else goes through CodigoSQL. Callers can therefore tell a hospital or blank phase from
// a numbered one with ehNumero.
QString TmrCustomSQL::FaseOuHospitalSQL(const QString& fase) {
    const QString f = fase.trimmed();
    if (f.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) return QStringLiteral("H");
    return f.isEmpty() ? QString() : CodigoSQL(f);
}

// Builds an SQL expression, not a name: hospital lots keep only as many leading characters as the
// hospital term has, other lots keep the full name. With a term of 8 characters and alias L, the
// hospital branch is LEFT(L.nmLote,8).
QString TmrCustomSQL::NomeLoteCortado(const QString& alias) {
    const QString n = QString::number(ContextoGranja.TermoHospital().size());
    return QStringLiteral("IIF(") + CondicaoLoteHospital(alias + QStringLiteral(".cdLote")) + QStringLiteral(",LEFT(") + alias +
           QStringLiteral(".nmLote,") + n + QStringLiteral("),") + alias + QStringLiteral(".nmLote)");
}

// The lot's mean birth date: the second one when the lot's second phase is the phase asked.
static QString mediaNascimento(const TmrCustomSQL& s, const QString& fase) {
    // Without a phase there is nothing to compare flSituacao2 with, so the first date is taken.
    if (fase.isEmpty()) return QStringLiteral(" L.dtMediaNascimento ");
    return QStringLiteral(" IIF(L.flSituacao2=") + s.getFormatedString(fase) + QStringLiteral(", L.dtMediaNascimento2, L.dtMediaNascimento) ");
}

// Days from the mean birth date to today with one decimal, "-" for open and closed lots.
static QStringList linhasIdade() {
    // The strings are pieces of one expression and must stay in this order; the caller adds the
    // alias to the last one where it needs it. Both dates are counted from 30.12.1899, so that
    // base cancels out: today at 45000 and a birth at 44990.5 give 9.5. The second date is chosen
    // by flSituacao2='2', whatever phase the list was asked for.
    return {QStringLiteral("IIF((L.flSituacao NOT IN ('F','A')) AND ( IIF(L.flSituacao2='2', L.dtMediaNascimento2, L.dtMediaNascimento)  IS NOT NULL),"),
            QStringLiteral("    Trim( CAST ( ( IIF( IIF(L.flSituacao2='2', L.dtMediaNascimento2, L.dtMediaNascimento)  IS NOT NULL,"),
            QStringLiteral("    ROUND ( current_date - cast('30.12.1899' as date) - cast(-1 * (cast('30.12.1899 00:00:00' as timestamp) - "
                           "cast(IIF(L.flSituacao2='2', "),
            QStringLiteral(" L.dtMediaNascimento2, L.dtMediaNascimento) as timestamp)) as numeric(18,3)) , 2 ) , NULL) ) AS numeric(18,1)) ) , '-' )")};
}

// The situation filter shared by the lot lists.
static void condicoesSituacao(const TmrCustomSQL& s, QStringList& l, const QString& x, const QString& y, bool incluiHospital,
                              const QString& fase) {
    // Every piece added below starts with AND or continues such a group, so the caller must
    // already have written a WHERE with at least one condition.
    const QString q7 = s.getFormatedString(QStringLiteral("7"));
    // With x given, the conditions are alternatives: y, the hospital lots and phase 7 each let in
    // more lots. Without x, y narrows the list instead.
    if (!x.isEmpty()) {
        // The outer parenthesis opened here holds all the OR parts together; without it they would
        // bypass the company and lot conditions before them.
        l << QStringLiteral("AND (") << QStringLiteral("((L.flSituacao IN (") + x + QStringLiteral(")) AND (L.cdLote > 0))");
        if (incluiHospital)
            l << QStringLiteral("OR ((L.flSituacao=") + s.getFormatedString(QStringLiteral("H")) + QStringLiteral(") AND (L.cdLote<0))");
        if (!y.isEmpty()) l << QStringLiteral("OR ((L.flSituacao2 IN (") + y + QStringLiteral(")) AND (L.cdLote > 0))");
        // Phase 7 is the one phase whose lots are also accepted with a negative cdLote.
        if (fase == QLatin1String("7")) l << QStringLiteral("OR ((L.flSituacao=") + q7 + QStringLiteral(") AND (L.cdLote<0))");
        l << QStringLiteral(")");
    } else {
        if (!y.isEmpty()) l << QStringLiteral("AND L.flSituacao2 IN (") + y + QLatin1Char(')');
        // Negative codes are cut unless the hospital is wanted. With phase 7 the group reads
        // (L.cdLote > 0 OR L.flSituacao = 7), so negative lots in that situation stay.
        if (!incluiHospital) {
            l << QStringLiteral("AND (L.cdLote > 0");
            if (fase == QLatin1String("7")) l << QStringLiteral("OR L.flSituacao = ") + q7;
            l << QStringLiteral(")");
        }
    }
}

// Only writes the statement into sql, replacing what was there; running it is up to the caller.
// The clauses are built in SQL order, and several flags act in more than one place: terminacao and
// access each change the columns, the number of opening parentheses and the joins, and ordem 9
// adds a column, a condition and a sort.
void TmrCustomSQL::RetornaSaldoLote(QStringList& sql, const QString& cdEmpresa, const QString& cdLote, const QString& cdFase,
                                    const QString& situacoes, const QString& situacoes2, bool incluiHospital, int ordem) {
    const bool access = TipoBanco() == TvdDBType::vddbtypeMSAccess;
    // The text below has just two forms, one for Access and one for the rest, so a type that is
    // neither of the two known ones is reported before building starts.
    if (!access && TipoBanco() != TvdDBType::vddbtypeFirebird) BancoNaoDefinido(QStringLiteral("RetornaSaldoLote"));
    const QString f = cdFase.trimmed().isEmpty() ? QString() : CodigoSQL(cdFase);
    const QString x = ListaTextosSQL(situacoes);
    const QString y = ListaTextosSQL(situacoes2);
    const bool terminacao = ContextoGranja.flSPS == QLatin1String("T");
    const QString qF = getFormatedString(QStringLiteral("F"));
    // Movements of phase 2 are looked up under phase 0: f = 2 gives IIF(2=2,0,2), which is 0,
    // while f = 3 stays 3. With a blank phase this text is not valid SQL, so condicaoFase may be
    // used only behind a check that f is not empty.
    const QString faseMov = QStringLiteral("IIF(") + f + QStringLiteral("=2,0,") + f + QStringLiteral(")");
    // the movements that count for the phase
    const QString condicaoFase = CondicaoFaseOuHospitalUnico(QStringLiteral("M.cdLote"), QStringLiteral("M.cdFase"), faseMov);
    QStringList l;
    l << QStringLiteral("SELECT L.cdLote, ") + NomeLoteCortado(QStringLiteral("L")) +
             QStringLiteral(" AS nmLote, L.flSituacao, L.flSituacao2, L.Obs, L.cdEmpresa,");
    l << RetornaExpressaoSituacaoLote() + QStringLiteral(" AS Situacao, ");
    if (access) {
        l << QStringLiteral("SL.SaldoLote,");
    } else if (!f.isEmpty()) {
        l << QStringLiteral("( SELECT SUM(M.qtAnimais) ") << QStringLiteral("  FROM emrMovAnimais as M")
          << QStringLiteral("WHERE ") + condicaoFase;
    } else {
        // the balance of the highest phase the lot has movements in
        l << QStringLiteral("( SELECT SUM(M.qtAnimais) ") << QStringLiteral("  FROM emrMovAnimais as M")
          << QStringLiteral("  INNER JOIN (SELECT Max(MVs.cdFase) As maxfase, MVs.cdLote FROM emrMovAnimais As MVs GROUP BY MVs.cdLote) AS MV2")
          << QStringLiteral("  ON MV2.cdLote = M.cdLote") << QStringLiteral("WHERE M.cdFase = MV2.maxfase");
    }
    // Closes the subquery that either Firebird branch left open after its WHERE, and ties it to
    // the outer row so that each lot gets its own sum. A lot with no matching movements gets a
    // null balance, not 0.
    if (!access) l << QStringLiteral("AND M.cdLote = L.cdLote) AS SaldoLote,");
    l << mediaNascimento(*this, f) + QStringLiteral(" as DataMediaNasc,");
    if (access) {
        const QString media = QStringLiteral("IIF(L.flSituacao2='2', L.dtMediaNascimento2, L.dtMediaNascimento)");
        l << QStringLiteral("IIF((L.flSituacao NOT IN ('F','A')) AND (") + media + QStringLiteral(" IS NOT NULL), ") +
                 GetSQLFormatFloat(RetornaExpressaoDias(media, {}), QStringLiteral("#,#0.0")) + QStringLiteral(", '-') AS Idade");
    } else {
        QStringList idade = linhasIdade();
        idade.last() += QStringLiteral("  AS Idade");
        l << idade;
    }
    // The sort of order 9 refers to this column by its alias, so the column and that ORDER BY must
    // be kept together. With a phase, only movements of that phase set the date.
    if (ordem == 9 && !f.isEmpty())
        l << QStringLiteral(", (SELECT MAX(M9.dtMovimentacao) FROM emrMovAnimais AS M9 WHERE M9.cdLote = L.cdLote AND M9.cdFase = ") + f +
                 QStringLiteral(") AS dtUltimaMovimentacao");
    else if (ordem == 9)
        l << QStringLiteral(", (SELECT MAX(M9.dtMovimentacao) FROM emrMovAnimais AS M9 WHERE M9.cdLote = L.cdLote) AS dtUltimaMovimentacao");
    // These columns come from alias E, which is joined further down under the same flag.
    if (terminacao) l << QStringLiteral(", E.nmEntidade AS nmParceiro, E.nmEntidade");
    // The text starts with the bare column name because it is used twice, once after "L." and once
    // after "L2.". Any replacement must keep that form.
    const QString filtroEmpresa = cdEmpresa.trimmed().isEmpty() ? FiltroEmpresa() : QStringLiteral("cdEmpresa =") + CodigoSQL(cdEmpresa);
    // Access wants chained joins nested in parentheses, so one is opened here for each optional
    // join and each join closes its own. With both flags on, the text starts with "((" and the
    // partner join and the balance join each end in ")".
    l << QStringLiteral("FROM ") + QString(int(terminacao) + int(access), QLatin1Char('(')) + QStringLiteral(" emrLote AS L");
    if (terminacao) l << QStringLiteral("LEFT JOIN evdEntidade AS E ON L.cdEntidade = E.cdEntidade )");
    if (access) {
        // Access: the balance of each lot from one grouped table
        l << QStringLiteral("LEFT JOIN (SELECT M.cdLote, SUM(M.qtAnimais) AS SaldoLote")
          << QStringLiteral("  FROM emrMovAnimais AS M INNER JOIN emrLote AS L2 ON M.cdLote = L2.cdLote")
          << QStringLiteral("  WHERE L2.") + filtroEmpresa;
        if (!f.isEmpty()) l << QStringLiteral("  AND ") + condicaoFase;
        // Because of the LEFT JOIN, lots missing from the grouped table still appear, with a null
        // SaldoLote.
        l << QStringLiteral("  AND NOT M.cdLote IS NULL") << QStringLiteral("  GROUP BY M.cdLote) AS SL ON SL.cdLote = L.cdLote)");
    }
    l << QStringLiteral("WHERE L.") + filtroEmpresa;
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND L.cdLote =") + CodigoSQL(cdLote);
    condicoesSituacao(*this, l, x, y, incluiHospital, f);
    // Lots in situation 0 are dropped whatever situations the caller asked for.
    l << QStringLiteral("AND L.flSituacao <> ") + getFormatedString(QStringLiteral("0"));
    // order 9: one row per lot with movements (in the phase), ordered by its latest one
    if (ordem == 9)
        l << QStringLiteral("AND EXISTS (SELECT 1 FROM emrMovAnimais AS M WHERE M.cdLote = L.cdLote AND M.cdEmpresa = L.cdEmpresa") +
                 (f.isEmpty() ? QString() : QStringLiteral(" AND M.cdFase = ") + f) + QLatin1Char(')');
    // Order 10 sorts exactly like order 2 and differs only by this filter, which keeps lots that
    // have a movement in the phase. With no phase the two orders give the same list.
    if (ordem == 10 && !f.isEmpty())
        l << QStringLiteral("and l.cdLote in (select m.cdLote from emrmovanimais as m where m.cdfase = ") + f + QLatin1Char(')');
    // Lots in situation F are pushed to the end by orders 1, 2, 6 and 10. An unknown order number
    // falls back to the lot name.
    switch (ordem) {
    case 1: l << QStringLiteral("ORDER BY IIF(L.flSituacao IN (") + qF + QStringLiteral("), 1, 0), L.nmLote"); break;
    case 2:
    case 10:
        // the date is widened to the no-date literal's type: the database compares no DATE with a TIMESTAMP here
        l << QStringLiteral("ORDER BY IIF(L.flSituacao=") + qF + QStringLiteral(",2,1), IIF(L.dtMediaNascimento IS NOT NULL, ") +
                 GetSQLDateToDateTime(QStringLiteral("L.dtMediaNascimento")) + QLatin1Char(',') + GetSQLDataMinima() +
                 QStringLiteral(") DESC, L.nmLote DESC");
        break;
    // Lots whose first situation equals the phase asked come first, the others follow, both by
    // name.
    case 3: l << QStringLiteral("ORDER BY IIF(L.flSituacao=") + getFormatedString(f) + QStringLiteral(",1,2), L.nmLote"); break;
    case 5: l << QStringLiteral("ORDER BY L.flSituacao, L.nmLote DESC"); break;
    case 6:
        // The numbers are only ranks: ordinary lots get 1, situation A gets 99 and F gets 100, so
        // A comes just before F at the end of the list.
        l << QStringLiteral("ORDER BY IIF(L.flSituacao=") + qF + QStringLiteral(",100,IIF(L.flSituacao=") +
                 getFormatedString(QStringLiteral("A")) + QStringLiteral(",99,1)), L.nmLote");
        break;
    case 7: l << QStringLiteral("ORDER BY L.nmLote DESC"); break;
    case 8: l << QStringLiteral("ORDER BY L.flSituacao, L.nmLote"); break;
    case 9: l << QStringLiteral("ORDER BY dtUltimaMovimentacao DESC, L.nmLote DESC"); break;
    default: l << QStringLiteral("ORDER BY L.nmLote");
    }
    sql = l;
}

// Same statement as RetornaSaldoLote with a blank company, which makes it use FiltroEmpresa. The
// birth date is its DataMediaNasc column; the balance and age come along with it.
void TmrCustomSQL::RetornaDataNascimentoLote(QStringList& sql, const QString& cdLote, const QString& cdFase, const QString& situacoes,
                                             const QString& situacoes2, bool incluiHospital, int ordem) {
    RetornaSaldoLote(sql, {}, cdLote, cdFase, situacoes, situacoes2, incluiHospital, ordem);
}

void TmrCustomSQL::AbreDataNascimentoLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& situacoes,
                                          const QString& situacoes2, bool incluiHospital, int ordem) {
    // The query is closed before its SQL list is rewritten in place through the reference, and it
    // is left open on the result for the caller.
    query.Close();
    RetornaDataNascimentoLote(query.SQL(), cdLote, cdFase, situacoes, situacoes2, incluiHospital, ordem);
    query.Open();
}

// Works in two layers: the inner select totals deaths (type O) and salvage sales (type V with sale
// type O) per lot, and the outer one adds the lot's data and filters on those totals. Only the
// text is built; nothing is run here.
void TmrCustomSQL::RetornaLotesAproveitamento(QStringList& sql, const QString& cdLote, const QString& cdFase, const QDate& limite,
                                              bool filtraData, bool incluiNegativos) {
    const QString f = cdFase.trimmed().isEmpty() ? QString() : CodigoSQL(cdFase);
    const QString lote = cdLote.trimmed().isEmpty() ? QString() : CodigoSQL(cdLote);
    QStringList interna;
    // The signs are turned so that dead animals count as positive. If qtAnimais sums to -10 and
    // qtAnimaisPosAbate to -4, somaMortos is 10 and SaldoLote is 6; at -10 the balance reaches 0.
    interna << QStringLiteral("SELECT cdLote, -Sum(qtAnimais) As somaMortos, -Sum(qtAnimais)+Sum(qtAnimaisPosAbate) As SaldoLote, "
                              "Max(dtmovimentacao) As maxDt")
            << QStringLiteral("FROM emrMovAnimais")
            << QStringLiteral("WHERE cdLote Is Not Null And (flTipo = 'O' Or (flTipo = 'V' And flTipoVenda = 'O'))");
    if (!f.isEmpty()) interna << QStringLiteral(" AND ") + CondicaoFaseOuHospitalUnico(QStringLiteral("cdLote"), QStringLiteral("cdFase"), f);
    interna << QStringLiteral(" AND ") + FiltroEmpresa();
    if (!lote.isEmpty()) interna << QStringLiteral(" AND cdLote = ") + lote;
    // Hospital lots carry negative codes, so this condition leaves them out.
    if (!incluiNegativos) interna << QStringLiteral(" AND cdLote > 0");
    interna << QStringLiteral("GROUP BY cdLote");

    QStringList l;
    l << QStringLiteral("SELECT L.cdLote, ") + NomeLoteCortado(QStringLiteral("L")) +
             QStringLiteral(" AS nmLote, L.flSituacao, L.flSituacao2, L.Obs, L.cdEmpresa, A.SaldoLote, A.maxDt,");
    l << RetornaExpressaoSituacaoLote() + QStringLiteral(" AS Situacao, ");
    l << mediaNascimento(*this, f) + QStringLiteral(" as DataMediaNasc,");
    QStringList idade = linhasIdade();
    idade.last() += QStringLiteral("  AS Idade");
    l << idade;
    l << QStringLiteral("FROM (") << interna << QStringLiteral(") AS A");
    l << QStringLiteral("INNER JOIN emrLote AS L ON L.cdLote = A.cdLote");
    // A lot asked for by code skips both the balance and the date filter, so it is listed even
    // when its balance is 0, provided it has at least one of the movements counted above.
    if (lote.isEmpty()) {
        // lots whose dead are all sold for salvage have nothing left to list
        l << QStringLiteral("WHERE A.somaMortos > 0 AND A.SaldoLote > 0");
        // Measures from the lot's last counted movement to the limit date. With the limit on day
        // 300, a last movement on day 200 passes and one on day 199 does not; movements after the
        // limit give a negative difference and pass too.
        if (filtraData && DataInformada(limite))
            l << QStringLiteral("AND ") + GetSQLDiferencaDias(getFormatedDate(limite), QStringLiteral("A.maxDt")) + QStringLiteral(" <= 100");
    }
    l << QStringLiteral("ORDER BY A.maxDt desc");
    sql = l;
}

// Rows of EstoqueLote whose stock is below zero.
static qint64 contaNegativos(TvdQuery& query) {
    // Takes over the caller's query, so any result it held is lost. COUNT without grouping returns
    // one row even for an empty table, which is why the field is read without testing IsEmpty.
    query.Close();
    query.SQL() = QStringList{QStringLiteral("SELECT COUNT(A.codigo) AS Quant FROM ") + RetornaTabelaTemp(QStringLiteral("EstoqueLote")) +
                              QStringLiteral(" AS A WHERE A.qtEstoque < 0")};
    query.Open();
    return query.FieldByName(QStringLiteral("Quant")).AsInteger();
}

// The table is emptied first because contaNegativos looks at every row in it: a negative row left
// by an earlier check would make this one fail.
bool TmrCustomSQL::VerificaEstoqueMortesAproveitamento(TvdQuery& query, const QString& cdLote, const QString& cdFase) {
    const QString t = RetornaTabelaTemp(QStringLiteral("EstoqueLote"));
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + t});
    CalculaEstoqueMortesAproveitamento(query, cdLote, cdFase);
    return contaNegativos(query) == 0;
}

// More than a check: when all tests pass it also updates the lot's mean birth date and the panel
// counter. The tests run from room to lot to phase transfer, and the first failure returns false
// with neither update done. The same query serves every step, so its earlier contents do not
// survive.
bool TmrCustomSQL::VerificaEstoqueLote(TvdQuery& query, const QString& cdLote, const QString& cdFase, const QString& cdSala,
                                       bool segundaFase) {
    const QString lote = CodigoSQL(cdLote);
    const QString fase = FaseOuHospitalSQL(cdFase);
    bool ok = true;
    // The room needs its own test because the lot total can hide it: -3 in one room and 10 in
    // another still add up to 7.
    if (!cdSala.trimmed().isEmpty()) {
        LimpaEstoqueLote(query, lote, fase, CodigoSQL(cdSala));
        ok = contaNegativos(query) == 0;
    }
    if (ok) {
        // Must stay after the room pass. With the two swapped, EstoqueLote would be left holding a
        // single room when the mean birth date is worked out.
        LimpaEstoqueLote(query, lote, fase, {});
        ok = contaNegativos(query) == 0;
    }
    // a lot split over two phases must have reached its second phase by a phase transfer
    if (ok && ContextoGranja.flSPS != QLatin1String("D") && ehNumero(fase)) {
        // Finds the lot only if its second situation is this very phase; for any other lot the
        // result is empty and the transfer test is skipped.
        AbreTexto(query, {QStringLiteral("SELECT cdLote, flSituacao2 FROM emrLote"), QStringLiteral("WHERE cdLote = ") + lote,
                          QStringLiteral("AND flSituacao2 = ") + getFormatedString(fase)});
        // Lots in second situation 7 and lots with a code of zero or below are exempt from needing
        // a transfer.
        if (!query.IsEmpty() && query.FieldByName(QStringLiteral("flSituacao2")).AsString().trimmed() != QLatin1String("7") &&
            lote.toLongLong() > 0) {
            // One type F movement of the lot in this phase is enough; if there is none, the whole
            // check fails.
            AbreTexto(query, {QStringLiteral("SELECT *"), QStringLiteral("FROM emrMovAnimais "), QStringLiteral("WHERE flTipo = 'F'"),
                              QStringLiteral("AND cdFase = ") + fase, QStringLiteral("AND cdLote = ") + lote});
            ok = !query.IsEmpty();
        }
    }
    if (ok) {
        // EstoqueLote still holds the lot in the phase in all rooms
        AtualizaNascimentoMedioLote(query, lote, fase, segundaFase);
        // The counter takes a phase number, so the hospital and a blank phase have none to update.
        if (ehNumero(fase)) AtualizaContadorPainel(*this, query, fase.toInt());
    }
    return ok;
}

// Adds up what was weaned into the lot and subtracts no later movements. A blank lot code gives
// the total for the whole company filter. The ungrouped SUM returns a row even when nothing
// matches.
int TmrCustomSQL::RetornaSaldoDesmameLote(TvdQuery& query, const QString& cdLote) {
    QStringList l{QStringLiteral("SELECT tbl1.* FROM (SELECT SUM(nuDesmamado) AS saldo FROM emrDesmame AS D"),
                  QStringLiteral("WHERE D.") + FiltroEmpresa()};
    if (!cdLote.trimmed().isEmpty()) l << QStringLiteral("AND D.cdLote = ") + CodigoSQL(cdLote);
    l << QStringLiteral(") AS tbl1");
    AbreTexto(query, l);
    return static_cast<int>(query.FieldByName(QStringLiteral("saldo")).AsInteger());
}

// Lists the weaning entries of one lot, either one row per weaning or, with agrupado, a single
// summary row. Quantities are taken as absolute values, so the stored sign does not affect counts
// or averages.
void TmrCustomSQL::RetornaEntradasMatrizesLote(TvdQuery& query, const QString& cdLote, bool agrupado) {
    const QString qt = QStringLiteral("ABS(M.qtAnimais)");
    const QString soma = QStringLiteral("SUM(") + qt + QLatin1Char(')');
    // Keeps the divisions below from failing on a zero quantity: a sum of 40 divides by 40, a sum
    // of 0 divides by 1.
    const QString divisor = [](const QString& x) { return QStringLiteral("IIF(") + x + QStringLiteral(">0,") + x + QStringLiteral(",1)"); }(soma);
    // Age in days on the date of the movement, not today's age as in the lot lists.
    const QString idade = GetSQLDiferencaDias(QStringLiteral("M.dtMovimentacao"), QStringLiteral("M.dtNascimento"));
    QStringList l{QStringLiteral("SELECT tbl1.* FROM (")};
    if (agrupado) {
        // The mean age is weighted by quantity: 10 animals of 20 days and 30 of 24 days give (200
        // + 720) / 40 = 23. Peso is the weight of the whole movement, so its sum is divided by the
        // animals. Matrizes counts joined rows, so a sow with two weanings in the lot counts
        // twice. GetSQLFloat wraps the dividends because Firebird divides integers without
        // decimals: 25 / 2 would give 12.
        l << QStringLiteral("SELECT COUNT(Ma.cdMatriz) AS Matrizes, ") + soma + QStringLiteral(" AS Quantidade,")
          << GetSQLFloat(soma) + QStringLiteral(" / IIF(COUNT(Ma.cdMatriz)>0,COUNT(Ma.cdMatriz),1) AS QuantidadeMedia,")
          << GetSQLFloat(QStringLiteral("SUM(") + idade + QStringLiteral("*") + qt + QLatin1Char(')')) + QStringLiteral(" / ") + divisor +
                 QStringLiteral(" AS IdadeMedia,")
          << GetSQLFloat(QStringLiteral("SUM(M.Peso)")) + QStringLiteral(" / ") + divisor + QStringLiteral(" AS PesoMedio");
    } else {
        l << QStringLiteral("SELECT M.dtMovimentacao AS Data, Ma.ID1 AS Matriz, ") + qt + QStringLiteral(" AS Quantidade,")
          << idade + QStringLiteral(" AS IdadeMedia,")
          << GetSQLFloat(QStringLiteral("M.Peso")) + QStringLiteral(" / IIF(") + qt + QStringLiteral(">0,") + qt + QStringLiteral(",1) AS PesoMedio");
    }
    l << QStringLiteral("FROM emrMovAnimais AS M")
      << QStringLiteral("INNER JOIN emrDesmame AS D ON M.cdMovAnimais = D.cdMovAnimais")
      << QStringLiteral("INNER JOIN emrMatriz AS Ma ON D.cdMatriz = Ma.cdMatriz")
      << QStringLiteral("LEFT JOIN emrLote AS L ON L.cdLote = M.cdLote")
      << QStringLiteral("WHERE M.flTipo = 'D'") << QStringLiteral("AND M.") + FiltroEmpresa()
      << QStringLiteral("AND M.cdLote =") + CodigoSQL(cdLote);
    // Grouping means a lot without entries returns no row instead of a row of nulls. Only the
    // detailed form is sorted, since Data and Matriz do not exist in the summary.
    if (agrupado)
        l << QStringLiteral("GROUP BY L.nmLote") << QStringLiteral(") AS tbl1");
    else
        l << QStringLiteral(") AS tbl1") << QStringLiteral("ORDER BY tbl1.Data, tbl1.Matriz");
    AbreTexto(query, l);
}

// Unlike RetornaSaldoLote, this starts from the movements and groups by lot and phase, so a lot
// with animals in two phases appears twice, each row with its own balance.
void TmrCustomSQL::RetornaLotesReposicaoInterna(QStringList& sql, const QString& cdFase, const QList<int>& situacoes,
                                                const QList<int>& situacoes2, bool incluiHospital) {
    const QString f = cdFase.trimmed().isEmpty() ? QString() : CodigoSQL(cdFase);
    QStringList textos;
    QString x, y;
    // The same list serves both conversions, which works because RetornaFasesTexto clears it first
    // and x has been joined before the second call refills it.
    RetornaFasesTexto(situacoes, textos);
    RetornaListaSeparadaVirgula(textos, x);
    RetornaFasesTexto(situacoes2, textos);
    RetornaListaSeparadaVirgula(textos, y);
    // Built once and used in both SELECT and GROUP BY, where the two texts must match for the
    // database to accept the ungrouped columns.
    const QString media = mediaNascimento(*this, f);
    const QStringList idade = linhasIdade();
    QStringList l;
    l << QStringLiteral("SELECT L.cdLote, ") + NomeLoteCortado(QStringLiteral("L")) +
             QStringLiteral(" AS nmLote, M.cdFase, L.flSituacao, L.flSituacao2, L.Obs, L.cdEmpresa,");
    l << RetornaExpressaoSituacaoLote(QStringLiteral("M.cdFase")) + QStringLiteral(" AS Situacao, ");
    l << media + QStringLiteral(" as DataMediaNasc,");
    l << idade;
    // The alias goes only onto the copy in l; idade itself stays without it because GROUP BY uses
    // it again below.
    l.last() += QStringLiteral(" AS Idade,");
    l << QStringLiteral("SUM(M.qtAnimais) AS SaldoLote") << QStringLiteral("FROM ((emrMovAnimais M")
      << QStringLiteral("left join emrFase F on M.cdFase = F.cdFase)") << QStringLiteral("left join emrLote AS L on M.cdLote = L.cdLote)")
      << QStringLiteral("WHERE M.") + FiltroEmpresa();
    condicoesSituacao(*this, l, x, y, incluiHospital, f);
    l << QStringLiteral("group by L.cdLote, L.nmLote, M.cdFase, L.flSituacao, L.flSituacao2, L.Obs, L.cdEmpresa, ") + media +
             QLatin1Char(',');
    l << idade;
    // Lot and phase pairs that are used up or negative are left out.
    l << QStringLiteral("HAVING SUM(M.qtAnimais) > 0") << QStringLiteral("ORDER BY L.nmLote");
    sql = l;
}

// Totals the movements per phase and returns the balance of the lowest phase with a positive sum,
// not the total of all. With 40 in phase 3 and 15 in phase 4 the result is 40; if phase 3 is at 0,
// it is 15. The query stays open, so the caller can also read the phase and the remaining rows.
int TmrCustomSQL::RetornaSaldoFasesLote(TvdQuery& query, const QString& cdFase, const QString& cdLote, const QString& cdSala) {
    const QString f = cdFase.trimmed().isEmpty() ? QString() : CodigoSQL(cdFase);
    const QString lote = cdLote.trimmed().isEmpty() ? QString() : CodigoSQL(cdLote);
    QStringList l{QStringLiteral("SELECT tbl1.saldo, tbl1.cdFase"), QStringLiteral("FROM ("),
                  QStringLiteral("   SELECT SUM(MV.qtAnimais) AS saldo, MV.cdFase"),
                  QStringLiteral("   FROM emrMovAnimais AS MV LEFT JOIN emrLote AS LO ON MV.cdLote = LO.cdLote"),
                  QStringLiteral("   WHERE MV.") + FiltroEmpresa()};
    // For a given lot, phases up to 2 are ignored unless phase 2 itself is asked for. That case
    // must be exempt because it is looked up under phase 0 just below, and both conditions
    // together would match nothing.
    if (!lote.isEmpty() && f != QLatin1String("2")) l << QStringLiteral("   AND MV.cdFase > 2");
    if (!f.isEmpty()) {
        const QString faseMov = f == QLatin1String("2") ? QStringLiteral("0") : f;
        l << QStringLiteral("   AND ") + CondicaoFaseOuHospitalUnico(QStringLiteral("MV.cdLote"), QStringLiteral("MV.cdFase"), faseMov);
    }
    if (!lote.isEmpty()) l << QStringLiteral("AND MV.cdLote=") + lote;
    if (!cdSala.trimmed().isEmpty()) l << QStringLiteral("AND MV.cdSalaLote=") + CodigoSQL(cdSala);
    l << QStringLiteral("group by MV.cdFase") << QStringLiteral("having SUM(qtAnimais) > 0") << QStringLiteral(") AS tbl1")
      << QStringLiteral("ORDER BY tbl1.cdFase");
    AbreTexto(query, l);
    return query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("saldo")).AsInteger());
}

// Empty text can mean a blank code or a lot not found under the company filter. For a blank code
// the query is not touched and keeps its earlier state.
QString TmrCustomSQL::RetornaSituacaoLote(TvdQuery& query, const QString& cdLote) {
    if (cdLote.trimmed().isEmpty()) return {};
    AbreTexto(query, {QStringLiteral("SELECT L.flSituacao FROM emrLote AS L"), QStringLiteral("WHERE L.") + FiltroEmpresa(),
                      QStringLiteral("AND L.cdLote = ") + CodigoSQL(cdLote)});
    return query.IsEmpty() ? QString() : query.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed();
}

// Turns the phase numbers into SQL text literals, since flSituacao and flSituacao2 are compared as
// text. Earlier contents of textos are discarded.
void TmrCustomSQL::RetornaFasesTexto(const QList<int>& fases, QStringList& textos) const {
    textos.clear();
    for (int f : fases) textos << getFormatedString(QString::number(f));
}

// An empty list gives empty text, which condicoesSituacao takes as no filter on that situation, so
// no empty IN () is produced.
void TmrCustomSQL::RetornaListaSeparadaVirgula(const QStringList& textos, QString& lista) { lista = textos.join(QLatin1Char(',')); }

// Adds signed movements, so entries of 50 and exits of 20 give 30. A limit date is included in the
// period and gives the balance at the end of that day; without one all movements count. The phase
// is always part of the filter, so cdFase must be filled in.
int TmrCustomSQL::RetornaTotalAnimaisFase(TvdQuery& query, const QString& cdFase, const QDate& limite) {
    QStringList l{QStringLiteral("select sum(M2.qtAnimais) as TotalAnimais"), QStringLiteral("from emrMovAnimais as M2"),
                  QStringLiteral("where M2.") + FiltroEmpresa(), QStringLiteral("AND M2.cdFase = ") + CodigoSQL(cdFase)};
    if (DataInformada(limite)) l << QStringLiteral("AND M2.dtMovimentacao <= ") + getFormatedDate(limite);
    AbreTexto(query, l);
    return static_cast<int>(query.FieldByName(QStringLiteral("TotalAnimais")).AsInteger());
}
