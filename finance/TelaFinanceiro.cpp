/*
 * Holds the rules behind the finance screen: reading, creating and clearing each user's stored
 * filter row, working out the period it stands for, and choosing texts and row colours.
 * GaranteFiltroFinanceiro leaves the query on the user's row, which EstadoDaLinhaFiltro can then
 * turn into a plain state struct. Both database writers commit a transaction of their own. Today's
 * date is passed in wherever it matters, so the date rules depend on their arguments alone, and an
 * invalid QDate stands for a side of the period without a limit.
 */
#include "finance/TelaFinanceiro.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/FiltroMovFinanceira.h"
#include "ui/forms/FiltroPeriodoData.h"

namespace {

// Null and blank both end up as an empty string. The trim also removes the padding of fixed-length
// columns, which would make comparisons such as the one with "S" fail.
QString texto(const TvdQuery& q, const char* campo) {
    const TvdField v = q.FindField(QString::fromLatin1(campo));
    return v.IsNull() ? QString() : v.AsString().trimmed();
}

QDate data(const TvdQuery& q, const char* campo) {
    const TvdField v = q.FindField(QString::fromLatin1(campo));
    return v.IsNull() ? QDate() : v.AsDate();
}

}  // namespace

TEstadoFiltroFinanceiro EstadoDaLinhaFiltro(const TvdQuery& q, const QDate& hoje) {
    TEstadoFiltroFinanceiro e;
    // Without an open row the caller gets the struct's default state.
    if (!q.Active() || q.IsEmpty()) return e;
    e.flSituacao = texto(q, "flSituacao");
    e.flAtrasado = texto(q, "flAtrasado");
    e.cdConta = texto(q, "cdConta");
    e.incluiNota = texto(q, "flIncluiNota") == QLatin1String("S");
    e.cdNota = texto(q, "cdNota");
    e.foraPendencia = texto(q, "flForaPendenciaSemInfo") == QLatin1String("S");
    e.diasAntes = texto(q, "Dias");
    e.diasDepois = texto(q, "DiasDepois");
    // Day counts take precedence: the stored dates are read only when both counts are empty. A
    // stored "0" is not empty, so it selects today and not the dates.
    if (e.diasAntes.isEmpty() && e.diasDepois.isEmpty()) {
        e.inicio = data(q, "dtInicial");
        e.fim = data(q, "dtFinal");
        return e;
    }
    // Both ends start at today and each count moves one of them. On the 10th, 5 days before and
    // none after gives the 5th to the 10th; with 3 days after it gives the 5th to the 13th.
    e.inicio = e.fim = hoje;
    if (!e.diasAntes.isEmpty()) e.inicio = hoje.addDays(-e.diasAntes.toInt());
    if (!e.diasDepois.isEmpty()) e.fim = hoje.addDays(e.diasDepois.toInt());
    return e;
}

// On return q is open on the user's filter row, inserted first if there was none. The query must
// already have its connection, which is dereferenced for the insert.
void GaranteFiltroFinanceiro(TvdQuery& q, const QString& cdEmpresa, const QString& cdUsuario) {
    AbreFiltroUsuario(q, kTabelaFiltroMovFinanceira, cdEmpresa, cdUsuario);
    if (!q.IsEmpty()) return;
    TvdConnection& conexao = *q.Connection();
    {
        // The key is read and the row inserted inside one transaction, and the block closes it
        // before q is opened again.
        TEscopoTransacao transacao(conexao);
        TvdQuery insere(&conexao);
        // The table's next key (its generator on Firebird), as the other writers number their rows.
        const qint64 chave = mrSQLFirebird.GetMaxField(insere, kTabelaFiltroMovFinanceira, kChaveFiltroMovFinanceira) + 1;
        // Only the key and the two owner codes are written; the filter columns are not set by this
        // insert.
        mrSQLFirebird.SQLInsert(insere, kTabelaFiltroMovFinanceira,
                                {{kChaveFiltroMovFinanceira, NumeroSQL(double(chave), 0)},
                                 {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)},
                                 {QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)}});
        transacao.Commit();
    }
    // The first opening found no rows, so the query is run again to pick up the one just
    // committed.
    AbreFiltroUsuario(q, kTabelaFiltroMovFinanceira, cdEmpresa, cdUsuario);
}

// Resets the stored filter with an update, so the row stays in place and a user without a row gets
// none from this call.
void LimpaFiltroFinanceiro(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool suino) {
    const QString nulo = QStringLiteral("NULL");
    // The pendency flag goes back to "N" while the other columns become NULL. With dias and
    // DiasDepois cleared along with the dates, EstadoDaLinhaFiltro reads back a period without
    // limits.
    TCamposSQL campos{{QStringLiteral("dtInicial"), nulo},  {QStringLiteral("dtFinal"), nulo},
                      {QStringLiteral("dias"), nulo},       {QStringLiteral("flSituacao"), nulo},
                      {QStringLiteral("flAtrasado"), nulo}, {QStringLiteral("DiasDepois"), nulo},
                      {QStringLiteral("cdConta"), nulo},    {QStringLiteral("flForaPendenciaSemInfo"), TextoSQL(QStringLiteral("N"))}};
    // The note is cleared only when suino is set; otherwise a stored cdNota survives the reset.
    if (suino) campos.append({QStringLiteral("cdNota"), nulo});
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    mrSQLFirebird.SQLUpdate(q, kTabelaFiltroMovFinanceira, campos,
                            {{QStringLiteral("cdUsuario"), TmrCustomSQL::CodigoSQL(cdUsuario)},
                             {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(cdEmpresa)}});
    transacao.Commit();
}

// One option on the screen is stored as two columns, so both must be written together;
// TextoSituacaoFinanceiro reads the same pair back.
void SituacaoDaOpcao(int item, QString& flSituacao, QString& flAtrasado) {
    flSituacao = SituacaoGravada(item);
    flAtrasado = AtrasadoGravado(item);
}

// The window's dates are used untouched when there is a filter; otherwise the period is counted
// back from today. With 30 days and today the 31st of March it runs from the 1st to the 31st.
void PeriodoEfetivoFinanceiro(bool temFiltro, int diasFiltro, const QDate& inicioJanela, const QDate& fimJanela,
                              const QDate& hoje, QDate& inicio, QDate& fim) {
    if (temFiltro) {
        inicio = inicioJanela;
        fim = fimJanela;
    } else if (diasFiltro < 1) {
        // Less than one day means no limit: both dates are left invalid.
        inicio = fim = QDate();
    } else {
        fim = hoje;
        inicio = hoje.addDays(-diasFiltro);
    }
    // Comes after the chain so that it overrides what the chain made of this special day count:
    // the period starts tomorrow and has no end.
    if (!temFiltro && diasFiltro == kDiasFuturas) {
        inicio = hoje.addDays(1);
        fim = QDate();
    }
}

// The overdue flag counts only for open accounts, and an open account without "S" or "N" gives an
// empty text. Values are compared without trimming, which suits the already trimmed ones from
// EstadoDaLinhaFiltro.
QString TextoSituacaoFinanceiro(const QString& flSituacao, const QString& flAtrasado) {
    if (flSituacao == QLatin1String("A") && flAtrasado == QLatin1String("S")) return Traduz(QStringLiteral("Contas em aberto, atrasadas"));
    if (flSituacao == QLatin1String("A") && flAtrasado == QLatin1String("N"))
        return Traduz(QStringLiteral("Contas em aberto, não atrasadas"));
    if (flSituacao == QLatin1String("F")) return Traduz(QStringLiteral("Contas quitadas"));
    return {};
}

QString TextoPeriodoLancamentos(const QDate& inicio, const QDate& fim) {
    // In Qt's format the capital MM is the month; lower case mm would print minutes.
    const auto d = [](const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    if (inicio.isValid() && fim.isValid())
        return Traduz(QStringLiteral("Lançamentos entre")) + QLatin1Char(' ') + d(inicio) + QLatin1Char(' ') + Traduz(QStringLiteral("e")) +
               QLatin1Char(' ') + d(fim);
    if (inicio.isValid()) return Traduz(QStringLiteral("Lançamentos a partir de")) + QLatin1Char(' ') + d(inicio);
    if (fim.isValid()) return Traduz(QStringLiteral("Lançamentos até")) + QLatin1Char(' ') + d(fim);
    return {};
}

// A settled entry is tested first, so it is never shown as overdue however old it is. The date
// must be strictly before today: an entry dated today, or one without a valid date, still counts
// as open.
TCorLinhaFinanceiro CorLinhaFinanceiro(const QString& flSituacao, const QDate& dtMovimento, const QDate& hoje) {
    if (flSituacao.trimmed() == QLatin1String("F")) return TCorLinhaFinanceiro::Normal;
    return dtMovimento.isValid() && dtMovimento < hoje ? TCorLinhaFinanceiro::Atrasada : TCorLinhaFinanceiro::EmAberto;
}

// Returns the untranslated text with "%p" still in it, to be replaced by the note. 'E' gives the
// deletion message and any other mode the one about changes.
QString MensagemLancamentoDaNota(QChar modo) {
    if (modo == QLatin1Char('E'))
        return QStringLiteral("Esse registro está vinculado à nota fiscal \"%p\" e não pode ser excluído.\r\rPara excluir os dados "
                              "financeiros desse registro, vá no cadastro da nota fiscal.");
    return QStringLiteral("Esse registro está vinculado à nota fiscal \"%p\" e não pode ser alterado.\r\rPara alterar os dados "
                          "financeiros desse registro, vá no cadastro da nota fiscal.");
}

// Income has a customer; any other type, an empty one included, gives the supplier. The word is
// returned untranslated.
QString NomeEntidadeFinanceiro(const QString& tipo) {
    return tipo == QLatin1String("E") ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
}
