/*
 * Picks one of three constant limit-row keys by loss type and returns it by reference, so callers
 * share these objects rather than receive copies.
 */
#include "events/sows/LimitesPerdas.h"

#include "core/herd/LimitesValidacao.h"
#include "data/herd/EventosMatriz.h"

namespace {
const TLimiteLido kCoberturaRepCio{{QStringLiteral("fmrCadRepeticaoCioIAE")}, {1}, QStringLiteral("Cobertura_RepCio")};
const TLimiteLido kCoberturaAborto{{QStringLiteral("fmrCadAbortoIAE")}, {1}, QStringLiteral("Cobertura_Aborto")};
const TLimiteLido kCoberturaFalsaPrenhez{{QStringLiteral("fmrCadFalsaPrenhezIAE")}, {1}, QStringLiteral("Cobertura_FalsaPrenhez")};
}  // namespace

const TLimiteLido& LimitePerdaReprodutiva(int tipo) {
    switch (tipo) {
    case TipoOcorrencia::RepeticaoCio: return kCoberturaRepCio;
    case TipoOcorrencia::Aborto: return kCoberturaAborto;
    // Unknown codes also land here and get the false pregnancy row, not an error.
    default: return kCoberturaFalsaPrenhez;
    }
}
