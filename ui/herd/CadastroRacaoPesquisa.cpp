/*
 * Hooks the lookup's form-creation event so that the ration form it opens receives the caller's
 * connection and phase.
 */
#include "ui/herd/CadastroRacaoPesquisa.h"

#include "ui/controls/TvdSearch.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

void LigaCadastroRacaoNaFase(TvdSearch* pesquisa, std::function<int()> fase, std::function<TvdConnection*()> conexao) {
    // The callables are moved into the handler and run when a form is created, so phase and
    // connection are read then, not now. Whatever they capture must still exist at that time.
    pesquisa->EventosCadastro.vdOnAfterCreateForm = [fase = std::move(fase), conexao = std::move(conexao)](QObject*, QWidget* form) {
        auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
        if (!cad) return;
        if (TvdConnection* c = conexao()) cad->SetConexao(c);
        // a ration form without phases opens to include as any other
        if (!QMetaObject::invokeMethod(form, "ConfiguraCadastroRacao", Q_ARG(int, fase())))
            TfvdFormConfirmarCancelarCad2002::PreparaInclusaoPelaPesquisa(form, conexao());
        cad->SetAbertoPelaPesquisa(true);
    };
}
