/*
 * Queries EmrRelatorioPalm in order of date, phase and identification and feeds the rows to a
 * report window, with a text event that turns phase codes into names.
 */
#include "ui/main/RelatorioPalm.h"

#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "reportengine/ConjuntoDados.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"

bool ImprimeRelatorioPalm(QWidget* dono, TvdConnection& conexao, const std::function<void(TfvdFormPreview2002&)>& mostra) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT cdFase, flTipo, ID, DataOperacaoPalm FROM EmrRelatorioPalm ORDER BY DataOperacaoPalm, cdFase, ID");
    q.Open();
    TfvdRelSimples janela(dono, &conexao);
    if (mostra) janela.MostraPreview = mostra;
    janela.Base().TituloRelatorio = QStringLiteral("Palm® - Relatório do sincronismo");
    return janela.Visualiza(ConjuntoDaConsulta(q), QStringLiteral("mrPalm.rtm"), [](TRelatorio& r) {
        // The name is the key by which the event is found. Text that is not a whole number stays
        // as it came, so a blank does not turn into phase 0.
        r.RegistraEventoTexto(QStringLiteral("eventoNomeFasePalm"), [](TComponenteImpresso&, QString& t) {
            bool ok = false;
            const int fase = t.trimmed().toInt(&ok);
            if (ok) t = RetornaNomeFase(fase);
        });
    });
}
