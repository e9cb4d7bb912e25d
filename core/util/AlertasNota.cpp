/*
 * Weighs a note's stored total against its detailed items plus a new value, asking the user when
 * the total falls short, and words the stock alert.
 */
#include "core/util/AlertasNota.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/util/Numeros.h"

bool ValidaValorNota(TvdConnection& conexao, const QString& tabelaDetalhamentoNota, int cdNota, const QString& nuNota,
                     double valor) {
    if (cdNota < 1) return true;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT vlTotalNota FROM evdNota WHERE cdNota = ") + QString::number(cdNota);
    q.Open();
    // A note without a row counts as total 0, so a positive sum leads to the question.
    const double total = q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    const double itens = ListaSQL::SomaDetalhamentoNota(conexao, {cdNota}, tabelaDetalhamentoNota);
    // Money compared in cents, so sums of decimals never raise a false alarm.
    if (qRound64(total * 100) >= qRound64((itens + valor) * 100)) return true;
    // Only the answer 6 lets the caller go on.
    return MensagemConfirmacao(msg_AlertaTotalNotaFiscal, {nuNota.trimmed()}) == 6;
}

QString TextoAlertaEstoque(double quantidade, int decimais) {
    return SubstituiParametros(msg_eQuantidaMaiorQueEstoqueDisponivel, {FormataFloat(decimais, quantidade)});
}
