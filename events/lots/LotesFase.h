#pragma once
// The lot row under a phase lookup: after a phase is chosen the lot lookup lists the lots that
// may stand in that phase (of the given farm, or of the current one) and the row disappears for
// phases without lots. The form's height always comes from `alturaBase` (the height with the
// lot row shown), so calling it again for the same phase changes nothing.
#include <QString>

class QWidget;
class TvdSearch;
class TvdStaticText;

// `rotuloLote`'s focus control is the lot lookup; nothing happens without it or without a phase.
// `limite`: see SituacoesLotesFase (core/herd/LotesFase.h).
void PreencheLotesDaFase(QWidget* formulario, TvdSearch* pesquisaFase, TvdStaticText* rotuloLote, const QString& cdGranja, int alturaBase,
                         int limite = 4);
