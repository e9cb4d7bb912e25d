#include "events/sows/ValidacaoMatrizLactante.h"

#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDate.h"
#include "ui/herd/ValidacoesRebanho.h"

bool ValidaDataOperacao(const THistoricoMatrizLactante& h, TvdDate* data, TvdStaticText* rotulo, TvdQuery& qyParam,
                        bool mensagem) {
    const QDate d = data->GetData();
    if (!d.isValid() || h.cdMatriz.isEmpty()) return true;
    const TResultadoValidacao r = TmrMatrizLactanteController::AvaliaDataOperacao(h, d);
    if (r.recusado) {
        if (mensagem) ::MensagemErro(r.mensagem, r.valores);
        data->clear();
        if (!mensagem) return false;
        if (data->isEnabled() && data->isVisible()) data->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // a farm without limits for the age has no row there: nothing to hold the age to
    const bool temLimites = qyParam.Active() && !qyParam.IsEmpty() && !qyParam.Eof();
    if (mensagem && temLimites && h.dtMediaNascimento.isValid()) {
        const QString animal = TmrMatrizLactanteController::RetornaTipoMatriz(h.Flag).toLower() + QStringLiteral(" \"") + h.cdMatriz +
                               QLatin1Char('"');
        ValidaLimitesCampo(LimitesDoRegistro(qyParam), data, rotulo, TmrMatrizLactanteController::IdadeMedia(h, d), animal,
                           Traduz(QStringLiteral("Média de Nascimento")), RetornaNomeEvento(h.Flag), h.dtMediaNascimento);
    }
    return true;
}
