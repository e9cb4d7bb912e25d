#pragma once
// The integrator configuration of the installation (first row of emrConfigIntegradora)
// and what the main window shows from it: the central export entry, the partner logo
// and the partner entries of the farm.
#include <QString>

class TvdConnection;

struct TConfiguracaoIntegradora {
    // A row naming an integrator or an export program. The release scripts keep a row
    // with a blank name only to date the integrator script: that is no integrator.
    bool configurada = false;
    QString nmExportador;
    QString nmIntegradora;
    QString nmItemMenu;
    bool flExportarDados = false;
    bool pollenta = false;     // upper-cased name "POLLENTA"
    bool cooperativa = false;  // upper-cased name "ULMBROOK" on Firebird
    double diasPorAno = 365.25;
};

// Reads the first row; raises when the table cannot be read.
TConfiguracaoIntegradora LeConfiguracaoIntegradora(TvdConnection& conexao, bool firebird);

// Days per year of the installation's integrator, read at every login (365 for POLLENTA).
double& DiasPorAno();

// The central export entry: its caption (nmItemMenu, else the standard one) and whether it
// shows: only when the configured export program exists and exporting is switched on.
struct TEntradaExportacaoCentral {
    bool visivel = false;
    QString texto;
};
TEntradaExportacaoCentral EntradaExportacaoCentral(const TConfiguracaoIntegradora& config, const QString& textoPadrao,
                                                   bool exportadorExiste);

// The partner entries of the Utilities menu.
struct TItensIntegracao {
    bool osmarin = false;
    bool enqueteNorvia = false;
    bool saidasPlantel = false;
    bool norvia = false;
    bool bdporc = false;
    bool drevix = false;
};
struct TEntradaItensIntegracao {
    QString cdEmpresa;
    bool consolidado = false;
    QString idioma;  // the configured language number
    bool administrador = false;
    bool sistemasIntegracao = false;  // integration systems exist
};
// The farm's flags are read from its emrEmpresa row; an unreadable flag counts as "N".
TItensIntegracao LeItensIntegracao(TvdConnection& conexao, const TEntradaItensIntegracao& entrada);

// The partner logo: "logo.bmp" in the data folder.
QString CaminhoLogoParceiro();
