/*
 * Checks that a note is chosen, loads its items into the caller's query and shows them in the
 * preview. A blank lookup leaves by exception, an empty result by false, and otherwise the answer
 * is whatever Visualiza returns. The preview reads the same query that was just filled, so the
 * query must outlive the call to Visualiza.
 */
#include "feedmill/ItensNotaFabrica.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include <QApplication>

const QString kModeloItensNotaFabrica = QStringLiteral("fabItensNotaUnico.rtm");

bool ImprimeItensNota(TvdQuery& query, TvdSearch* seNota, QWidget* dono) {
    if (seNota->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("O campo \"%p\" deve ser selecionado."), {QStringLiteral("Nota")});
        if (seNota->isEnabled() && seNota->isVisible()) seNota->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // the cursor comes back on every way out, an error included
    struct TCursor {
        TCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TCursor() {
            if (ativo) QApplication::restoreOverrideCursor();
        }
        // Qt stacks override cursors, so clearing the flag keeps the destructor from popping a
        // second one that an outer caller may have set.
        void restaura() {
            if (ativo) QApplication::restoreOverrideCursor();
            ativo = false;
        }
        bool ativo = true;
    } cursor;
    fabSQLFirebird.SelecionaItensNota(query, CodigoEscolhido(seNota, "cdNota"), {}, {}, {}, {}, {});
    if (query.IsEmpty()) {
        // Restored before the message, or the user would answer it under the wait cursor.
        cursor.restaura();
        MensagemErro(QStringLiteral("Não há itens registrados para essa nota."));
        return false;
    }
    TfvdRelSimples janela(dono, query.Connection());
    janela.setObjectName(QStringLiteral("fabItensNotaUnico"));
    janela.MostraPreview = MostraPreviewItensNota();
    janela.Base().TituloRelatorio = QStringLiteral("Itens da Nota");
    const bool mostrou = janela.Visualiza(ConjuntoDaConsulta(query), kModeloItensNotaFabrica);
    cursor.restaura();
    if (seNota->isEnabled() && !seNota->text().trimmed().isEmpty()) seNota->setFocus(Qt::OtherFocusReason);
    return mostrou;
}
