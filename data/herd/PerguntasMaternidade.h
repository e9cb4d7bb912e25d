#pragma once
// The questions the litter writes may need to ask while a save runs. The data layer opens
// no window: the entry form hands in the answers (tests answer them directly).
#include "core/herd/MatrizSemLeitoes.h"

#include <QString>
#include <functional>

struct TPerguntasMaternidade {
    // A yes/no question with its text filled in; true is yes. Unset: the answer is no.
    std::function<bool(const QString& texto)> confirma;
    // The sow left without piglets: keep her lactating or leave her empty. Unset: not
    // confirmed.
    TPerguntaMatrizSemLeitoes matrizSemLeitoes;
};
