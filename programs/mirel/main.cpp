// Mirel, the main program of the suite.
#include "core/app/InicioMirel.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TEtapasInicio etapas;
    // A first run creates the database from the release scripts; later runs apply the newer sections.
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    etapas.preparaBanco = PreparaBancoLocal;
    try {
        return ExecutaMirel(app, app.arguments(), etapas);
    } catch (const EAbortSilencioso&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return 1;
    }
}
