/*
 * Stops a piglet movement whose date or sow does not fit, and tells the user why.
 * ValidaDataOperacao leaves the verdict on the date's order to the controller and goes on to the
 * age limits only when that passes and messages are wanted. ExplicaMatrizNaoLactante reads the sow
 * straight from emrMatriz by its tag and reports the first reason that applies.
 */
#include "events/sows/ValidacaoMatrizLactante.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdDate.h"
#include "ui/herd/ValidacoesRebanho.h"

bool ValidaDataOperacao(const THistoricoMatrizLactante& h, TvdDate* data, TvdStaticText* rotulo, TvdQuery& qyParam,
                        bool mensagem) {
    const QDate d = data->GetData();
    if (!d.isValid() || h.cdMatriz.isEmpty()) return true;
    const TResultadoValidacao r = TmrMatrizLactanteController::AvaliaDataOperacao(h, d);
    if (r.recusado) {
        if (mensagem) ::MensagemErro(r.mensagem, r.valores);
        // Cleared in both modes, after the message has been shown.
        data->clear();
        if (!mensagem) return false;
        // A disabled or hidden date cannot take the focus.
        if (data->isEnabled() && data->isVisible()) data->setFocus(Qt::OtherFocusReason);
        // Ends the caller's operation as well; the user has already seen the message.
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

void ExplicaMatrizNaoLactante(TvdConnection* conexao, const QString& id, bool& mostraMensagem) {
    if (id.isEmpty() || !conexao) return;
    TvdQuery q(conexao);
    // Both sides are upper-cased, so the tag matches however it was typed, within the current farm
    // only.
    const bool achou = mrSQLFirebird.Seek(q, QStringLiteral("emrMatriz"), {}, {QStringLiteral("*")},
                                          {QStringLiteral("cdEmpresa"), QStringLiteral("UPPER(Id1)")},
                                          {TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa),
                                           QStringLiteral("UPPER(") + TextoSQL(id) + QLatin1Char(')')});
    if (!achou) return;
    const auto primeira = [](const QString& s) {
        const QString t = s.trimmed();
        // Blank text gives a null character, which matches no letter and so counts as not active
        // or not lactating.
        return t.isEmpty() ? QChar() : t.at(0).toUpper();
    };
    const QChar situacao = primeira(q.FieldByName(QStringLiteral("flSituacao")).AsString());
    const QChar estado = primeira(q.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString());
    const QString evento = Traduz(QStringLiteral("movimentação de leitão"));
    // The situation comes before the state, so an inactive sow gets one message only. An active,
    // lactating sow gets none and mostraMensagem keeps its value.
    if (situacao != QLatin1Char('A')) {
        mostraMensagem = false;
        ::MensagemErro(msg_eOperacaoMatriz, {id, evento, RetornaSituacaoAnimal(situacao, QStringLiteral("M")).toLower()});
    } else if (estado != QLatin1Char('L')) {
        mostraMensagem = false;
        ::MensagemErro(msg_eOperacaoMatriz, {id, evento, RetornaEstadoReprodutivo(estado, QStringLiteral("2")).toLower()});
    }
}
