// Piglets moved from one lactating sow to another (either side may be missing): the movement
// row, the donated and received counters of both farrowings, a nurse farrowing for a receptor
// without a litter, and the day-by-day replay of both litters that refuses a negative day.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"

namespace {

QString contador(const QString& coluna, int diferenca) {
    return QStringLiteral("COALESCE(") + coluna + QStringLiteral(",0)") + (diferenca < 0 ? QString() : QStringLiteral("+")) +
           QString::number(diferenca);
}

}  // namespace

QChar TmrCustomSQL::GravaMovimentacaoLeitao(TvdQuery& query, TMovimentacaoLeitao& m) {
    TMovimentoMaternidade& mov = m.movimento;
    if (m.modo == QLatin1Char('I')) {
        if (m.criaMaeDeLeite && !m.cdMatrizReceptora.trimmed().isEmpty()) {
            QString novo;
            GravaMatrizMaeDeLeite(query, {}, m.cdMatrizReceptora, m.cicloReceptora, m.cdSala, m.nuBaia, mov.dtMovimentacao, novo);
            mov.cdPartoDestino = novo;
            mov.flMaeDeLeite = QStringLiteral("S");
        } else {
            mov.flMaeDeLeite = QStringLiteral("N");
        }
        GravaMovimentoMaternidade(query, mov);
    } else {
        AlteraMovimentoMaternidade(query, mov, m.quantidadeOriginal, m.atualizaNascimento);
    }
    return ReprocessaNinhadasMovimentacao(query, mov.cdPartoOrigem, mov.cdPartoDestino);
}

void TmrCustomSQL::RetiraContadoresMovimentacaoLeitao(TvdQuery& query, const QString& cdPartoOrigem, const QString& cdPartoDestino,
                                                      int quantidade) {
    if (quantidade <= 0) return;
    if (!cdPartoOrigem.trimmed().isEmpty())
        SQLUpdate(query, QStringLiteral("emrParto"), {{QStringLiteral("nuDoado"), contador(QStringLiteral("nuDoado"), -quantidade)}},
                  {{QStringLiteral("cdParto"), CodigoSQL(cdPartoOrigem)}});
    if (!cdPartoDestino.trimmed().isEmpty())
        SQLUpdate(query, QStringLiteral("emrParto"),
                  {{QStringLiteral("nuRecebido"), contador(QStringLiteral("nuRecebido"), -quantidade)}},
                  {{QStringLiteral("cdParto"), CodigoSQL(cdPartoDestino)}});
}

QChar TmrCustomSQL::ReprocessaNinhadasMovimentacao(TvdQuery& query, const QString& cdPartoOrigem, const QString& cdPartoDestino) {
    if (!AtualizaNascimentoMedioParto(query, cdPartoOrigem.trimmed(), true, false)) return QLatin1Char('S');
    if (!AtualizaNascimentoMedioParto(query, cdPartoDestino.trimmed(), true, false)) return QLatin1Char('R');
    return QChar();
}
