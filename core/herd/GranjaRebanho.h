#pragma once
// The current farm's settings that the herd helpers read: production system, phase
// flags, terms, identification set-up, mating groups, goals and the integrator name.
// The main window fills it at login and at every change of farm; tests set it directly.
#include <QDate>
#include <QMap>
#include <QString>

class TvdConnection;

struct TGranjaRebanho {
    QString flSPS;
    // "S" when the farm has the phase.
    QString flReproducao = QStringLiteral("S"), flMaternidade = QStringLiteral("S"),
            flPreCreche = QStringLiteral("N"), flCreche = QStringLiteral("S"), flRecria = QStringLiteral("N"),
            flTerminacao = QStringLiteral("S");
    QString flLocalizacao = QStringLiteral("N");
    // Terms: flNome1 "M" Marrã/Leitoa, flNome2 "T" Terminado/Cevado, flNome3 "R" Reprodutor/Macho.
    QString flNome1, flNome2, flNome3;
    bool traducaoAtiva = false;
    // Identifications ("B" Brinco, "M" Mossa, "T" Tatuagem; flID2 "N" none) and the sow search mode.
    QString flID1 = QStringLiteral("B"), flID2 = QStringLiteral("N"), flDigitacaoMatriz;
    QString flPesoMatriz = QStringLiteral("S"), flEspessuraToucinhoMatriz = QStringLiteral("N"),
            flScoreCorporalMatriz = QStringLiteral("N");
    // Mating groups: interval in days as text ("0" none) and the base date (invalid when unset).
    QString nuDiasBanda = QStringLiteral("0");
    QDate daBaseBanda;
    // Goal colours and the goal columns of emrMetaSuino by name.
    QString flUtilizaCorMetaMirel = QStringLiteral("N");
    int CorAcimaMeta = 0, CorAbaixoMeta = 0;
    QMap<QString, double> metas;
    // emrConfigIntegradora: the name (empty for an independent farm) and whether a row exists.
    QString nmIntegradora;
    bool temConfigIntegradora = false;

    bool Tem(const QString& flag) const { return flag == QLatin1String("S"); }
    double Meta(const QString& coluna) const { return metas.value(coluna.toUpper(), 0.0); }
};

TGranjaRebanho& GranjaRebanho();

// Reads the farm's emrEmpresa and emrMetaSuino rows and the integrator name into the settings.
// Columns that are NULL keep the defaults above. False when the farm has no row.
bool CarregaGranjaRebanho(TvdConnection& conexao, int cdEmpresa, TGranjaRebanho& granja);

// The farm's words: gilt ("Marrã"/"Leitoa"), boar ("Reprodutor"/"Macho"), finished pig
// ("Terminado"/"Cevado"). Untranslated: callers join them into longer texts before translating.
QString TermoMarra();
QString TermoReprodutor();
QString TermoTerminado();
