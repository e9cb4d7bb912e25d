// Quillet, the database translation utility: `quillet <system code> <language index>`.
#include "core/app/ProtecaoDados.h"
#include "core/db/TravasFirebird.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "programs/quillet/Quillet.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList argumentos = app.arguments().mid(1);
    // A wrong argument count ends here, before the set-up below touches anything.
    if (argumentos.size() != 2) return 0;
    ProtegeDadosAoIniciar();
    DefinePastaTravasFirebird();
    // An exception leaving main would terminate the process; here it becomes a message and exit
    // code 1.
    try {
        return ExecutaQuillet(argumentos);
    } catch (const std::exception& e) {
        MensagemErro(MensagemDaExcecao(e));
        return 1;
    }
}
