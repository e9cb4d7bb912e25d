#pragma once
// The lookups the pharmacy's entry forms share: the consumption phase and the product.
#include "core/text/Traduz.h"
#include "ui/controls/TvdSearch.h"
#include "ui/herd/PresetsPesquisa.h"

// The phases of emrFase by code; the caller gives the list (RetornaFases).
inline void ConfiguraPesquisaFaseFarmacia(TvdSearch* s) {
    TConfigPesquisa& c = s->Config;
    c.vdTableName = QStringLiteral("emrFase");
    c.vdPrimaryKeyName = QStringLiteral("cdFase");
    c.vdSearchFields = c.vdTextFields = {QStringLiteral("cdFase"), QStringLiteral("nmFase")};
    c.vdOrderFields = {QStringLiteral("cdFase")};
    c.vdGridFields = {QStringLiteral("cdFase;") + TraduzSemAtalho(QStringLiteral("Código")) + QStringLiteral(";45"),
                      QStringLiteral("nmFase;") + TraduzSemAtalho(QStringLiteral("Nome")) + QStringLiteral(";180")};
    s->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Fases"));
}

// Vaccines and medicines, both kinds, with the product's registration form behind "+".
inline void ConfiguraPesquisaVacinaFarmacia(TvdSearch* s) {
    TPresetPesquisa p;
    ConfiguraPesquisaVacina(p, QStringLiteral("A"));
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Vacina/Medicamento"));
    p.vdFormName = QStringLiteral("fmrCadVacinaIAE");
    AplicaPresetPesquisa(s, p);
}
