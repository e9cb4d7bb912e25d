#include "core/util/FormatoRegional.h"

TFormatoRegional& FormatoRegional() {
    static TFormatoRegional f;
    return f;
}

void ConfiguraFormatoRegional() { FormatoRegional() = TFormatoRegional{}; }
