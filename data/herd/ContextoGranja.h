#pragma once
// The farm settings and goals that herd statements depend on. The main window loads
// them at login and at every change of farm; builders read them while they build, so
// a statement always reflects the farm chosen at that moment. Tests set them directly.
#include <QString>

class TvdConnection;

struct TContextoGranja {
    // emrEmpresa
    QString flSPS = QStringLiteral("U");
    QString flHospital = QStringLiteral("N");
    QString flCalendario = QStringLiteral("G");
    QString flReproducao = QStringLiteral("S");
    QString flMaternidade = QStringLiteral("S");
    QString flPreCreche = QStringLiteral("N");
    QString flCreche = QStringLiteral("S");
    QString flRecria = QStringLiteral("N");
    QString flTerminacao = QStringLiteral("S");
    QString flPesoMatriz = QStringLiteral("N");
    QString flEspessuraToucinhoMatriz = QStringLiteral("N");
    QString flNome1 = QStringLiteral("M");  // 'L': gilts are called "Leitoa"
    QString flNome4 = QStringLiteral("H");  // 'H': the sick bay is called "Hospital"
    QString flLocalizacao = QStringLiteral("N");  // 'A' or 'L': lot movements carry their room
    // emrMetaSuino (days; may be fractional)
    double DiasGestacao_R = 114;
    double DiasLactacao_R = 21;
    double IDCio_R = 5;
    double IdadeCoberturaLeitoa_R = 220;
    // emrConfigIntegradora.nmIntegradora, read once at start
    QString nmIntegradora;

    QString TermoMarra() const;     // "Marrã" or "Leitoa"
    QString TermoHospital() const;  // "Hospital" or "Enfermaria"
    // 6 finishing, 5 rearing, 4 nursery, 3 pre-nursery, else 0
    int UltimaFaseLote() const;
};

extern TContextoGranja ContextoGranja;

// Reads the farm's row of emrEmpresa and its goals (emrMetaSuino) into ContextoGranja.
// A farm without goals keeps the goal values it had.
void CarregaContextoGranja(TvdConnection& conexao, const QString& cdEmpresa);
