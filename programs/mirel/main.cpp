// Mirel, the main program of the suite.
#include "core/widgets/InicioMirel.h"
#include "core/widgets/SinaisEncerramento.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "ui/main/fmrTelaEntrada.h"

#include <QApplication>

int main(int argc, char** argv) {
    BloqueiaSinaisEncerramento();
    QApplication app(argc, argv);
    InstalaSinaisEncerramento();
    TEtapasInicio etapas;
    // A first run creates the database from the release scripts; later runs apply the newer sections.
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    etapas.preparaBanco = PreparaBancoLocal;
    etapas.criaSplash = [] { return new TfmrTelaEntrada; };
    // The translation controller comes first so the shared and product texts are translated.
    etapas.textos = {IniciaTraducao, CarregaMensagens, InicializaTextos};
    // The controller writes its files (idiomas.ini, the audit log) when the program ends.
    struct FimTraducao {
        ~FimTraducao() { FinalizaTraducao(); }
    } fimTraducao;
    try {
        return ExecutaMirel(app, app.arguments(), etapas);
    } catch (const EAbortSilencioso&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return 1;
    }
}
