/*
 * Holds one fixed colour table and serves it raw, converted to QColor, or one entry at a time by
 * line position.
 */
#include "ui/graficos/PaletaFormula.h"

#include "core/util/Cores.h"

const QList<unsigned int>& PaletaFormulaTColor() {
    static const QList<unsigned int> cores{0x00FF00, 0x0000FF, 0x00FFFF, 0xFF0000, 0x000080, 0x008080, 0x008000,
                                           0xFF00FF, 0xFFFF00, 0x800000, 0x808000, 0xFF99CC, 0x993333, 0x0066FF,
                                           0x008080, 0x996666, 0xFFFF00, 0x808080, 0xFFFFFF, 0x000000};
    return cores;
}

QList<QColor> PaletaFormula() {
    QList<QColor> r;
    for (unsigned int c : PaletaFormulaTColor()) r << CorTColor(c);
    return r;
}

QColor CorLinhaFormula(int posicao) {
    const QList<unsigned int>& p = PaletaFormulaTColor();
    // Negative positions count as 0 and the remainder wraps the rest: with 20 entries, position 20
    // takes entry 0 and 23 takes entry 3.
    return CorTColor(p.at((posicao < 0 ? 0 : posicao) % p.size()));
}
