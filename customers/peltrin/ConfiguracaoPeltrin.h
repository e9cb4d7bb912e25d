#pragma once
// The partner Peltrin's settings per farm (ecusPeltrinConfig: the folder of "Peltrin.txt" and
// whether it is written at each start) and the writing of the file. No window: the settings
// window, the customer's main window and the tests call it.
#include <QString>

class TvdConnection;

struct TConfiguracaoPeltrin {
    bool existe = false;  // the farm has its row
    QString caminhoArq;   // the folder, with its trailing separator
    bool automatico = false;
};

// The folder with exactly one trailing separator ("/" stays as it is); empty stays empty.
QString PastaPeltrin(const QString& pasta);

TConfiguracaoPeltrin LeConfiguracaoPeltrin(TvdConnection& conexao, const QString& cdEmpresa);
// The farm's row with the folder (its trailing separator added) and the flag; created when the
// farm has none. One transaction.
void GravaConfiguracaoPeltrin(TvdConnection& conexao, const QString& cdEmpresa, const QString& pasta, bool automatico);
// "Peltrin.txt" of the current farm into the folder: false, and nothing written, without active sows.
bool GeraArquivoPeltrin(TvdConnection& conexao, const QString& pasta);
// The start's generation: the file when the farm's row asks for it; true when written.
bool GeraArquivoPeltrinAutomatico(TvdConnection& conexao, const QString& cdEmpresa);
