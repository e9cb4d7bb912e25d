#pragma once
// The main program's start-up and shutdown, in the order the suite has always
// followed. The steps that belong to other parts of the program come in as seams,
// so tests can run the sequence with their own.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QApplication;
class QWidget;

struct TEtapasInicio {
    // Registers the forms the program holds, before anything is opened by name.
    std::function<void()> registraFormularios;
    // The start-up text procedures (message texts of the core, the product and the feed mill).
    std::vector<std::function<void()>> textos;
    // True when the updater was started to install a downloaded update: the program ends.
    std::function<bool()> instalaAtualizacaoBaixada;
    // False when the program must end after the start-up maintenance.
    std::function<bool(const QString& argumento)> executaManutencaoInicial;
    // Shown first, so the user sees the program start while the database is prepared.
    std::function<QWidget*()> criaSplash;
    // Before the main window: the first run creates the database and the release update runs, with
    // their progress on the splash. False when the user chose not to go on (the program ends normally).
    std::function<bool(QWidget* splash)> preparaBanco;
    std::function<void()> executaConversaoIntegradora;
    // Places the main window before it shows (maximised, or where the user left it).
    std::function<void(QWidget* principal)> antesDeMostrar;
    // Called once the main window is shown (tests close it from here).
    std::function<void(QWidget* principal)> aposMostrar;
};

// The suite's hints: pale yellow with a golden frame.
void ConfiguraDicas();

// Writes "S" to [AcessoPermissao] Tem of Sistema.ini; false when it cannot.
bool VerificaPermissaoGravacao();

// Qt's own dialog texts (buttons, file and colour dialogs) in the program's language: Portuguese
// unless Sistema.ini [Config] Idioma picks another. False when Qt's translation file is missing.
bool CarregaTraducaoQt(QApplication& app);

// Runs the program; the return value is the process's exit code.
int ExecutaMirel(QApplication& app, const QStringList& argumentos, const TEtapasInicio& etapas);

// The name the main window was created under ("fmrMenu" or its replacement).
QString NomeFormPrincipal();
