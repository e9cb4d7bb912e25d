/*
 * Settles an open financial entry or replaces it with a new instalment plan.
 * CalculaAjustePagamento works out a discount or interest without touching the database; its
 * results reach the confirmation through the fields of TPagamentoFinanceiro.
 * ConfirmaPagamentoFinanceiro then derives the signed amount and the change to the note's total
 * from those fields, and writes the note and the entry under one transaction scope. It does not
 * recompute the adjustment, so valorAtual and montanteAjuste have to agree when it is called.
 */
#include "finance/PagamentoFinanceiro.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/Financeiro.h"
#include "data/herd/mrCustomSQL.h"

namespace {
const QString kNulo = QStringLiteral("NULL");
int sinal(QChar tipo) { return tipo == QLatin1Char('E') ? 1 : -1; }
}  // namespace

QString TResultadoAjuste::Mensagem() const {
    switch (aviso) {
    case TAvisoAjuste::ValorZero: return MsgValorNotaZero;
    case TAvisoAjuste::DescontoMaiorQueValor: return MsgDescontoMaiorQueNota;
    default: return {};
    }
}

TResultadoAjuste CalculaAjustePagamento(double valor, TAjusteNota ajuste, bool porPercentual, double montante,
                                        double percentual) {
    TResultadoAjuste r;
    r.valorAtual = valor;
    // Comes before the zero check, so a zero value without adjustment gives no warning. The
    // amounts passed in are returned unchanged.
    if (ajuste == TAjusteNota::Nenhum) {
        r.montante = montante;
        r.percentual = percentual;
        return r;
    }
    if (valor == 0) {
        r.aviso = TAvisoAjuste::ValorZero;
        return r;
    }
    const TCalculoAjuste c = porPercentual ? AjustePorPercentual(valor, percentual, ajuste) : AjustePorValor(valor, montante, ajuste);
    // Returning here leaves amount and percentage at their initial 0 and valorAtual at the
    // original value.
    if (!c.valido()) {
        r.aviso = TAvisoAjuste::DescontoMaiorQueValor;
        return r;
    }
    r.montante = c.valor;
    r.percentual = c.percentual;
    r.valorAtual = c.final;
    return r;
}

double ValorPagoFinanceiro(const TPagamentoFinanceiro& p) {
    // An adjustment counts only on a note's instalment. With value 100, a discount of 10 and
    // valorAtual 90, an expense gives -90; without a note the same entry gives -100.
    const bool ajustado = !p.cdNota.trimmed().isEmpty() && p.ajuste != TAjusteNota::Nenhum;
    return (ajustado ? p.valorAtual : p.valor) * sinal(p.tipo);
}

// The result follows the adjustment and not the entry's sign: a discount of 10 gives -10 for
// receipts and payments alike.
double AjusteTotalNota(const TPagamentoFinanceiro& p) {
    if (p.cdNota.trimmed().isEmpty()) return 0;
    if (p.ajuste == TAjusteNota::Desconto) return -p.montanteAjuste;
    if (p.ajuste == TAjusteNota::Juro) return p.montanteAjuste;
    return 0;
}

void ConfirmaPagamentoFinanceiro(TvdConnection& conexao, const TPagamentoFinanceiro& p, bool suino) {
    TEscopoTransacao transacao(conexao);
    TvdQuery q(&conexao);
    const bool nota = !p.cdNota.trimmed().isEmpty();
    const QString chave = TmrCustomSQL::CodigoSQL(p.cdMovFinanceira);
    const double pago = ValorPagoFinanceiro(p);
    if (const double ajuste = AjusteTotalNota(p); ajuste != 0) {
        const QString cdNota = TmrCustomSQL::CodigoSQL(p.cdNota);
        // Fills the current total from the note's total only where it is still NULL. It has to run
        // first, because in SQL NULL plus a number stays NULL and the adjustment would be lost.
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdNota"), {{QStringLiteral("vlTotalAtual"), QStringLiteral("vlTotalNota")}},
                                {{QStringLiteral("cdNota"), cdNota}, {QStringLiteral("vlTotalAtual"), kNulo}});
        // The change is relative, so each confirmation moves the total again. The parentheses keep
        // a negative amount valid: vlTotalAtual + (-10).
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdNota"),
                                {{QStringLiteral("vlTotalAtual"), QStringLiteral("vlTotalAtual + (") + NumeroSQL(ajuste, 5) + QLatin1Char(')')}},
                                {{QStringLiteral("cdNota"), cdNota}});
    }
    if (p.reparcelar) {
        // The delete shares the transaction with the new plan, so an exception from the engine
        // skips the commit and the old row is not lost.
        mrSQLFirebird.SQLDelete(q, QStringLiteral("evdMovFinanceira"), {{QStringLiteral("cdMovFinanceira"), chave}});
        const QString documento = nota ? QStringLiteral("N") : QStringLiteral("L");
        if (suino)
            mrFinanceiro.ExecutaComLote(conexao, documento, p.cdNota, p.cdConta, p.cdEntidade, QStringLiteral("I"), QStringLiteral("P"),
                                        p.obs, p.cdLote, pago, p.data);
        else
            vdFinanceiro.Executa(conexao, documento, p.cdNota, p.cdConta, p.cdEntidade, QStringLiteral("I"), QStringLiteral("P"), p.obs,
                                 pago, p.data);
    } else {
        // `pago` already carries the sign, so it is written as it is.
        TCamposSQL campos{
            {QStringLiteral("dtMovimento"), TmrCustomSQL::DataInformada(p.data) ? mrSQLFirebird.getFormatedDate(p.data) : kNulo},
            {QStringLiteral("vlMovimento"), NumeroSQL(pago, 5)},
            {QStringLiteral("Obs"), p.obs.trimmed().isEmpty() ? kNulo : TextoSQL(p.obs)},
            {QStringLiteral("flSituacao"), TextoSQL(QStringLiteral("F"))}};
        // The column left out, entity for swine and lot otherwise, keeps its stored value.
        if (suino) campos.append({QStringLiteral("cdLote"), TmrCustomSQL::CodigoOuNulo(p.cdLote)});
        else campos.append({QStringLiteral("cdEntidade"), TmrCustomSQL::CodigoOuNulo(p.cdEntidade)});
        mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdMovFinanceira"), campos, {{QStringLiteral("cdMovFinanceira"), chave}});
    }
    transacao.Commit();
}

bool PerguntaPagamentoFuturo(const TPagamentoFinanceiro& p, const QDate& hoje) {
    // Strictly after today: a payment dated today does not ask, nor does a missing date or a
    // re-scheduling.
    return !p.reparcelar && p.data.isValid() && p.data > hoje;
}

QString TextoDividaKg(double kg) {
    return QStringLiteral("Dívida: ") + FormataMascara(kg, QStringLiteral("#,0.00")) + QStringLiteral(" Kg");
}
