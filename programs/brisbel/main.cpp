// Brisbel, the updater: `brisbel <main program> <update file> [1|2]`; modes 1 and 2 show no
// window, without a mode the user goes through the steps in the window.
#include "core/app/ProtecaoDados.h"
#include "programs/brisbel/AtualizadorBrisbel.h"
#include "programs/brisbel/TfmrBrisbel.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Atualizador de Versão"));
    ProtegeDadosAoIniciar();
    const QStringList argumentos = app.arguments().mid(1);
    const int r = ExecutaBrisbel(argumentos);
    if (r >= 0) return r;
    TfmrBrisbel janela(argumentos[0], argumentos[1]);
    janela.exec();
    return 0;
}
