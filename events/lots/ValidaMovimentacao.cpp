/*
 * Reads the lookups and the date of an entry form into one structure, has VerificaMovimentoProduto
 * judge it, and turns a failure into a message, a focus change and an exception. Both public
 * functions end in valida: one passes a phase lookup, the other a phase code with a null lookup.
 * The message is shown before the throw, so callers should let the exception pass and not report
 * it again.
 */
#include "events/lots/ValidaMovimentacao.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/ValidacaoMovimentoProduto.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"

namespace {

// A missing lookup, a closed query and a query without rows all read as empty text, which valida
// treats as nothing chosen.
QString campo(TvdSearch* s, const char* nome) {
    if (!s || !s->GetQuery() || !s->GetQuery()->Active() || s->GetQuery()->IsEmpty()) return {};
    const TvdField f = s->RetornaCampo(QString::fromLatin1(nome));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

bool podeFocar(QWidget* w) { return w && !w->isHidden() && w->isEnabled(); }

void valida(TvdSearch* produto, TvdSearch* fase, const QString& cdFase, TvdSearch* lote, TvdQuery* query, TvdDate* data,
            const QString& cdEmpresa) {
    using namespace ValidacaoMovimento;
    if (!produto || !lote || lote->isHidden() || cdEmpresa.trimmed().isEmpty() || !query) return;
    if (fase && fase->isHidden()) return;
    const QString cdLote = campo(lote, "cdLote");
    if (cdLote.isEmpty() || cdLote.toLongLong() <= 0) return;

    TDadosMovimentoProduto d;
    d.cdEmpresa = cdEmpresa;
    d.cdLote = cdLote;
    d.nmLote = campo(lote, "nmLote");
    d.temLote = !lote->text().trimmed().isEmpty();
    d.data = data ? data->GetData() : QDate();
    d.formProduto = produto->vdFormName();
    // The product's phase flags are read only when there is a phase lookup, and the phase test is
    // switched on only if a phase is chosen in it. With a phase code, testaFase keeps its default.
    if (fase) {
        d.cdFase = campo(fase, "cdFase");
        d.nmFase = campo(fase, "nmFase");
        d.testaFase = !d.cdFase.isEmpty();
        d.fasesProduto = {campo(produto, "flReproducao"), campo(produto, "flMaternidade"), campo(produto, "flPreCreche"),
                          campo(produto, "flCreche"),     campo(produto, "flRecria"),      campo(produto, "flTerminacao")};
    } else {
        d.cdFase = cdFase;
    }
    const TFalhaMovimentoProduto falha = VerificaMovimentoProduto(*query, d);
    if (falha.foco == TFocoFalha::Nenhum) return;
    MensagemErro(falha.mensagem);
    // A phase failure can focus only the phase lookup. Any other failure goes to the date, or to
    // the lot when the date is absent, hidden or disabled.
    if (falha.foco == TFocoFalha::Fase) {
        if (podeFocar(fase)) fase->setFocus(Qt::OtherFocusReason);
    } else if (podeFocar(data)) {
        data->setFocus(Qt::OtherFocusReason);
    } else if (podeFocar(lote)) {
        lote->setFocus(Qt::OtherFocusReason);
    }
    throw EAbortSilencioso();
}

}  // namespace

void ValidaMovimentacaoProduto(TvdSearch* produto, TvdSearch* fase, TvdSearch* lote, TvdQuery* query, TvdDate* data,
                               const QString& cdEmpresa) {
    // In valida a null lookup means that the phase came as a code, so without this return the
    // check would run with an empty phase.
    if (!fase) return;
    valida(produto, fase, {}, lote, query, data, cdEmpresa);
}

void ValidaMovimentacaoProdutoFase(TvdSearch* produto, const QString& cdFase, TvdSearch* lote, TvdQuery* query,
                                   TvdDate* data, const QString& cdEmpresa) {
    valida(produto, nullptr, cdFase, lote, query, data, cdEmpresa);
}
