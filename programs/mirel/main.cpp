// Mirel, the main program of the suite.
#include "core/widgets/InicioMirel.h"
#include "core/widgets/SinaisEncerramento.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "programs/mirel/EtapasMirel.h"

#include <QApplication>

int main(int argc, char** argv) {
    BloqueiaSinaisEncerramento();
    QApplication app(argc, argv);
    InstalaSinaisEncerramento();
    const TEtapasInicio etapas = EtapasMirel();
    DefineCopiaDiariaMirel();
    // The translation controller writes its files (idiomas.ini, the audit log) when the program ends.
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
