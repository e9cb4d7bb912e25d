#pragma once
// Progress of long data work as the data layer reports it: the window that shows it (or a
// test) hands these in. The data layer opens no window.
#include <functional>

struct TProgressoDados {
    // The number of steps and the position to start from.
    std::function<void(int maximo, int posicao)> inicia;
    // One step done; false when the user cancelled (the work then stops and is undone).
    std::function<bool()> avanca;

    void Inicia(int maximo, int posicao) const {
        if (inicia) inicia(maximo, posicao);
    }
    bool Avanca() const { return !avanca || avanca(); }
};
