#pragma once
// The farm's data-consistency settings (emrChecagensGranja): which checks run and their day
// limits, read over the defaults the page shows and stored back, without a window. The order is
// the page's: gilts, empty, pregnant, lactating, culled sows, culled boars, idle boars, lots, then
// the stocks of ingredients, feeds, vaccines/medicines and materials (without limits).
#include <QString>
#include <array>

class TvdConnection;
struct TGlobaisGranja;

struct TChecagensGranja {
    static constexpr int kMarcas = 12, kLimites = 8;
    std::array<bool, kMarcas> marcas{};
    std::array<int, kLimites> dias{};  // 0: not set
    bool algumaMarcada() const;
};

// The limits the page shows while nothing is stored: the farm's goals and 30, 0, 10, 20 days.
TChecagensGranja PadroesChecagens(const TGlobaisGranja& g);
// The farm's stored row over `c` (ticks and each stored limit); false when the farm has none.
bool LeChecagensGranja(TvdConnection& conexao, int empresa, TChecagensGranja& c);
// Writes the flags 'S'/'N' and the limits (NULL for 0); a farm without its row gets one.
void GravaChecagensGranja(TvdConnection& conexao, int empresa, const TChecagensGranja& c);
