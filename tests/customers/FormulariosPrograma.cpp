// The windows under test open each other by name, as in the program: the program's own list registers them.
#include "programs/mirel/FormulariosMirel.h"

static const bool formulariosRegistrados = (RegistraFormulariosMirel(), true);
