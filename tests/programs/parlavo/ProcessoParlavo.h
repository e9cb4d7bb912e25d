#pragma once
// Parlavo started for real from the build's program folder, on the test's data folder, offscreen.
#include "tests/programs/ProcessoPrograma.h"

inline QString ExecutavelParlavo() { return ExecutavelPrograma(QStringLiteral("parlavo")); }

class TProcessoParlavo : public TProcessoPrograma {
public:
    explicit TProcessoParlavo(const QString& pastaDados) : TProcessoPrograma(ExecutavelParlavo(), pastaDados) {}
};
