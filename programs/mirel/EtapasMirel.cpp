#include "programs/mirel/EtapasMirel.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include <QPushButton>  // the main window's header uses it whole

#include "data/herd/ContextoGranja.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fmrTelaEntrada.h"

TEtapasInicio EtapasMirel() {
    TEtapasInicio etapas;
    etapas.registraFormularios = RegistraFormulariosMirel;
    // A first run creates the database from the release scripts; later runs apply the newer sections.
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    // The update also makes the shared work tables, so programs never change the schema while others work.
    DefineTabelasTrabalhoNaAtualizacao([](TvdConnection& c) { AtualizaTabelasTrabalhoBanco(c); });
    // Each farm entered gets the run's work tables the herd and report code fill.
    DefinePreparoGranja(PreparaSessaoGranja);
    etapas.preparaBanco = [](QWidget* splash) {
        TRetornoPreparaBanco retorno;
        retorno.confirmaCriacao = [](const QString& caminho) {
            return MensagemConfirmacao(MensagemBancoInexistente(caminho)) == 6;
        };
        if (auto* tela = qobject_cast<TfmrTelaEntrada*>(splash))
            retorno.progresso = [tela](int feitos, int total, const QString& texto) { tela->MostraProgresso(feitos, total, texto); };
        return PreparaBancoLocal(retorno);
    };
    etapas.criaSplash = [] { return new TfmrTelaEntrada; };
    // The translation controller comes first so the shared and product texts are translated.
    etapas.textos = {IniciaTraducao, CarregaMensagens, InicializaTextos};
    return etapas;
}
