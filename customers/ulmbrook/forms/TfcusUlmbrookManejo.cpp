/*
 * Adapts the herd management screen in three places: it colours imported feed consumptions, hides
 * two columns of the sale list and refuses changes to imported rows. Each override or callback
 * works with the base's behaviour rather than replacing it.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookManejo.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "customers/ulmbrook/UlmbrookManejo.h"
#include "data/herd/GuardaManejo.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdTreeView.h"

TfcusUlmbrookManejo::TfcusUlmbrookManejo(QWidget* parent) : TfmrManejo(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookManejo"));
    for (TvdDBGrid* g : {gridRacao, gridRacaoLote}) {
        if (!g) continue;
        // The grid's earlier colour rule is captured and run first, so the imported colour wins
        // where both apply.
        const auto padrao = g->OnCorTexto;
        g->OnCorTexto = [this, padrao](int linha, QColor& cor) {
            if (padrao) padrao(linha, cor);
            if (ConsumoImportadoUlmbrook(TLinhaManejo::DaQuery(*qyDados, linha))) cor = CorTColor(kCorConsumoImportado);
        };
    }
}

void TfcusUlmbrookManejo::AtualizaDados() {
    TfmrManejo::AtualizaDados();
    if (!ItemVendaUlmbrook(ListEsq->vdItemID())) return;
    gridVendaLote->SetColunaVisivel(QStringLiteral("Valor"), false);
    gridVendaLote->SetColunaVisivel(QStringLiteral("nuNota"), false);
}

bool TfcusUlmbrookManejo::VerificaPermiteAlterarExcluir(QChar modo) {
    QAbstractItemView* grade = GradeAtual() ? GradeAtual() : GetGrid();
    const int linha = grade ? grade->currentIndex().row() : -1;
    // An empty text means no objection, and the base then decides; otherwise the text is shown as
    // the reason.
    const QString recusa = RecusaConsumoImportadoUlmbrook(ListEsq->vdItemID(), modo, TLinhaManejo::DaQuery(*qyDados, qMax(0, linha)));
    if (recusa.isEmpty()) return TfmrManejo::VerificaPermiteAlterarExcluir(modo);
    MensagemErro(recusa);
    return false;
}
