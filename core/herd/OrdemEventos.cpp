/*
 * Checks that an event's date fits between its neighbours in the history. VizinhosDoEvento picks
 * the rows on either side, and AvaliaDataEvento tests the date against them, stopping at the first
 * rule broken. An accepted date returns the default result, which leaves the alert mark alone.
 */
#include "core/herd/OrdemEventos.h"

#include "core/herd/NomesEventos.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Validacao.h"

namespace {
TEventoVizinho vizinho(const TEventoHistorico& e) {
    return {QString(e.flag), RetornaNomeEvento(e.flag), e.data};
}
}  // namespace

TVizinhosEvento VizinhosDoEvento(const QList<TEventoHistorico>& historico, int indice) {
    TVizinhosEvento v;
    // For three rows, index 3 gives row 2 as previous and no next, while index 0 gives only a
    // next.
    if (indice > 0 && indice - 1 < historico.size()) v.anterior = vizinho(historico.at(indice - 1));
    if (indice >= 0 && indice + 1 < historico.size()) v.proximo = vizinho(historico.at(indice + 1));
    return v;
}

TResultadoValidacao AvaliaDataEvento(const QDate& data, const TEventoVizinho& anterior, const TEventoVizinho& proximo,
                                     const QString& nomeOperacao) {
    TResultadoValidacao r;
    QString futura;
    if (data.isValid() && DataMaiorReferencia(data, futura)) {
        r.recusado = true;
        // This text goes out whole, with no values to fill in.
        r.mensagem = futura;
        return r;
    }
    // An empty date counts as earlier than any previous event.
    if (anterior.data.isValid() && (!data.isValid() || data < anterior.data)) {
        r.recusado = true;
        r.mensagem = RetornaMensagemEvento(anterior.codigo);
        r.valores = {Traduz(nomeOperacao), Traduz(anterior.nome), FormataDataCalendario(false, anterior.data)};
        return r;
    }
    // The comparison is strict, so sharing a day with either neighbour is accepted.
    if (proximo.data.isValid() && data.isValid() && data > proximo.data) {
        r.recusado = true;
        r.mensagem = msg_eDataMaiorQueOperacaoSeguinte + QStringLiteral(" (") + proximo.nome + QStringLiteral(" - ") +
                     FormataDataCalendario(false, proximo.data) + QStringLiteral(").");
    }
    return r;
}
