/*
 * Sums moves per day and category into a grid of net changes, then reads end-of-day counts off it
 * in one pass. Moves may come in any order, since Saldos only sees their sums.
 */
#include "data/analytics/ContagemDiaria.h"

#include <algorithm>

TContagemDiaria::TContagemDiaria(const QDate& inicio, const QDate& fim, int categorias)
    : inicio_(inicio),
      dias_(inicio.isValid() && fim.isValid() && fim >= inicio ? int(inicio.daysTo(fim)) + 1 : 0),
      categorias_(std::max(categorias, 0)),
      inicial_(size_t(categorias_), 0),
      mudancas_(size_t(dias_) * size_t(categorias_), 0) {}

void TContagemDiaria::Inicial(int categoria, int passo) {
    if (categoria >= 0 && categoria < categorias_) inicial_[size_t(categoria)] += passo;
}

void TContagemDiaria::Muda(const QDate& dia, int de, int para) {
    const qint64 i = inicio_.daysTo(dia);
    // An invalid or reversed period leaves dias_ at 0, so every day stops here and the empty grid
    // is not indexed.
    if (i < 0 || i >= dias_ || de == para) return;
    const size_t base = size_t(i) * size_t(categorias_);
    // Each side is tested alone: de -1 and para 2 only adds one to category 2.
    if (de >= 0 && de < categorias_) --mudancas_[base + size_t(de)];
    if (para >= 0 && para < categorias_) ++mudancas_[base + size_t(para)];
}

std::vector<std::vector<int>> TContagemDiaria::Saldos() const {
    std::vector<std::vector<int>> saldos(static_cast<size_t>(dias_));
    std::vector<int> corrente = inicial_;
    for (int d = 0; d < dias_; ++d) {
        const size_t base = size_t(d) * size_t(categorias_);
        for (int c = 0; c < categorias_; ++c) corrente[size_t(c)] += mudancas_[base + size_t(c)];
        saldos[size_t(d)] = corrente;
    }
    return saldos;
}
