// Piglet deaths in the farrowing unit as the death form records them: the movement row, then
// the litter replayed so that no day of it goes below zero.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"

bool TmrCustomSQL::RegistraMorteMaternidade(TvdQuery& query, QChar modo, const TMorteMaternidade& morte, bool replay,
                                            const TPerguntasMaternidade& perguntas) {
    if (modo == QLatin1Char('I')) GravaMorteMaternidade(query, modo, morte);
    else AtualizaMorteMaternidade(query, morte);
    if (!replay) return true;
    return AtualizaNascimentoMedioParto(query, morte.cdParto, true, true, perguntas);
}

void TmrCustomSQL::ExcluiMorteMaternidade(TvdQuery& query, const QString& cdMovAnimais, const QString& cdParto) {
    SQLDelete(query, QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais"), CodigoSQL(cdMovAnimais)}});
    // fewer deaths never make a day negative; the state of the sow follows the litter again
    AtualizaNascimentoMedioParto(query, cdParto, true, false);
}
