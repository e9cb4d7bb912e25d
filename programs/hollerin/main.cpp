// Hollerin, the restore utility: tells what state the farm's database is in and puts a copy
// back (today's or yesterday's daily copy, a backup file or a database file), never leaving the
// farm with less than it had.
#include "core/widgets/SinaisEncerramento.h"
#include "core/widgets/TraducaoPrograma.h"
#include "programs/hollerin/InicioHollerin.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A logout or shutdown closes the window through the message loop, never in the middle of a
    // restore (the engine's threads never see the signal).
    BloqueiaSinaisEncerramento();
    QApplication app(argc, argv);
    InstalaSinaisEncerramento();
    IniciaTraducao();
    struct TFimTraducao {
        ~TFimTraducao() { FinalizaTraducao(); }
    } fimTraducao;
    return ExecutaHollerin(app, app.arguments());
}
