#include "programs/mirel/FormulariosMirel.h"

#include "core/app/RegistroFormularios.h"
#include "events/hub/TfmrManejo.h"
#include "events/sows/TfmrCadDesmameIAE.h"
#include "events/sows/TfmrCadMatrizIAE.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "registrations/TfmrCadGrupoCoberturaIAE.h"
#include "registrations/TfmrCadLoteIAE.h"
#include "registrations/TfmrCadPlanilhaTrabalhoIAE.h"
#include "registrations/TfmrCadRacaIAE.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "registrations/TfmrListaVacinas.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/main/fvdFormLogin2002.h"

#include <vector>

namespace {
struct TFormularioPrograma {
    const char* classe;
    TFabricaFormulario fabrica;
};

template <typename T>
TFabricaFormulario fabrica() {
    return [](QWidget* dono) -> QWidget* { return new T(dono); };
}

const std::vector<TFormularioPrograma>& lista() {
    static const std::vector<TFormularioPrograma> formularios = {
        // The main window and the login.
        {"TfmrMenu", fabrica<TfmrMenu>()},
        {"TfvdFormLogin2002", fabrica<TfvdFormLogin2002>()},
        {"TfmrLogin", fabrica<TfmrLogin>()},
        // Farm registrations.
        {"TfmrCadSalaIAE", fabrica<TfmrCadSalaIAE>()},
        {"TfmrCadVacinaIAE", fabrica<TfmrCadVacinaIAE>()},
        // Pharmacy.
        {"TfmrListaVacinas", fabrica<TfmrListaVacinas>()},
        // Herd management.
        {"TfmrManejo", fabrica<TfmrManejo>()},
        // Farm registrations: causes, breeds, lots, mating groups and the work schedule's tasks.
        {"TfmrCadCausaIAE", fabrica<TfmrCadCausaIAE>()},
        {"TfmrCadRacaIAE", fabrica<TfmrCadRacaIAE>()},
        {"TfmrCadLoteIAE", fabrica<TfmrCadLoteIAE>()},
        {"TfmrCadGrupoCoberturaIAE", fabrica<TfmrCadGrupoCoberturaIAE>()},
        {"TfmrCadPlanilhaTrabalhoIAE", fabrica<TfmrCadPlanilhaTrabalhoIAE>()},
        // Finance registrations.
        {"TfmrCadContaFinanceiraIAE", fabrica<TfmrCadContaFinanceiraIAE>()},
        // Sow events.
        {"TfmrCadMatrizIAE", fabrica<TfmrCadMatrizIAE>()},
        // Sow events: piglet deaths and weanings.
        {"TfmrCadMorteMaternidadeIAE", fabrica<TfmrCadMorteMaternidadeIAE>()},
        {"TfmrCadDesmameIAE", fabrica<TfmrCadDesmameIAE>()},
    };
    return formularios;
}
}  // namespace

void RegistraFormulariosMirel() {
    for (const TFormularioPrograma& f : lista()) TRegistroFormularios::RegisterClass(QString::fromLatin1(f.classe), f.fabrica);
}

QStringList FormulariosMirel() {
    QStringList r;
    for (const TFormularioPrograma& f : lista()) r << QString::fromLatin1(f.classe);
    return r;
}
