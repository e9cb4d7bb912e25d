// Dorvane, the language switch: one window, no arguments.
#include "core/app/ProtecaoDados.h"
#include "core/widgets/SinaisEncerramento.h"
#include "core/widgets/TraducaoPrograma.h"
#include "programs/dorvane/TfvdMudaIdioma.h"

#include <QApplication>

int main(int argc, char** argv) {
    BloqueiaSinaisEncerramento();
    QApplication app(argc, argv);
    InstalaSinaisEncerramento();
    ProtegeDadosAoIniciar();
    // As in the main program; freeing it writes idiomas.ini.
    IniciaTraducao();
    struct TFimTraducao {
        ~TFimTraducao() { FinalizaTraducao(); }
    } fimTraducao;
    TfvdMudaIdioma janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.exec();
    return 0;
}
