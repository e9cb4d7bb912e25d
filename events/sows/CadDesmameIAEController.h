#pragma once
// The weaning form's decisions that need no window: the kind of a weaning from its counts,
// the piglets it may wean, and where the sow-room lookup goes for each kind.
#include <QChar>
#include <QString>

class TvdSearch;

// The counts of the litter as the weaning form holds them.
struct TContagemDesmame {
    int vivos = 0, recebidos = 0, doados = 0, mortos = 0, jahDesmamados = 0, desmamados = 0;
    // Piglets this weaning may take: received + born alive - donated - dead - weaned before.
    int Disponiveis() const { return recebidos + vivos - doados - mortos - jahDesmamados; }
    // Left with the sow after this weaning.
    int Restantes() const { return Disponiveis() - desmamados; }
};

// How the sow-room lookup is set for a kind.
struct TConfiguracaoSalaMatriz {
    bool habilitada = true;
    int fase = 1;           // the phase its rooms belong to
    bool limpa = false;     // the room chosen for the previous kind no longer fits
    bool selecionaAtual = false;  // the sow's current room is chosen
};

class TmrCadDesmameIAEController {
public:
    // 'P' partial (weaned and piglets left), '0' null (none weaned), 'N' normal.
    static QChar TipoDesmame(const TContagemDesmame& c);
    // A partial weaning keeps the sow in maternity (phase 2): in mode I with a known room she
    // stays there (chosen, locked); in mode A a record with a room keeps it (locked). Any other
    // kind sends her to reproduction (phase 1), dropping a room chosen for a partial one.
    static TConfiguracaoSalaMatriz DecideSalaMatriz(QChar tipo, QChar modo, const QString& salaAtual, bool registroSemSala,
                                                    QChar tipoAnterior);
    // Applies the decision to the lookup (its rooms of the phase, caption, choice, lock).
    static void ConfiguraSalaMatriz(TvdSearch* seSala, QChar tipo, QChar modo, const QString& salaAtual, bool registroSemSala,
                                    QChar tipoAnterior);
    // The sow-room lookup over the farm's rooms of a phase (0: every phase).
    static void FiltraSalas(TvdSearch* seSala, int fase);
};
