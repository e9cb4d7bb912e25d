#pragma once
// The lookups the pharmacy's entry forms share: the consumption phase and the product.
#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "ui/controls/TvdCheckBox.h"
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

// A product registered from a pharmacy lookup starts with the phases the farm works: it is
// bought for them, and the user unticks what does not apply.
inline void PresetaFasesProdutoFarmacia(QWidget* form) {
    auto* cad = qobject_cast<TfmrCadVacinaIAE*>(form);
    if (!cad || cad->Operacao() != QLatin1Char('I')) return;
    const TGlobaisGranja& g = ContextoGranja;
    const std::pair<TvdCheckBox*, QString> fases[] = {{cad->ckReproducao, g.flReproducao}, {cad->ckMaternidade, g.flMaternidade},
                                                      {cad->ckPreCreche, g.flPreCreche},   {cad->ckCreche, g.flCreche},
                                                      {cad->ckRecria, g.flRecria},         {cad->ckTerminacao, g.flTerminacao}};
    for (const auto& [ck, flag] : fases)
        if (ck && ck->isVisibleTo(cad) && flag == QLatin1String("S")) ck->SetChecked(true);
}
