#pragma once
// Feed consumed by one lot of a lot phase. The declassified-piglet and hospital phases feed
// their farm's one fixed lot, which the form chooses and hides.
#include "events/lots/TfmrLancRacaoBase.h"

class TfmrLancRacaoLote : public TfmrLancRacaoBase {
    Q_OBJECT
public:
    explicit TfmrLancRacaoLote(QWidget* parent = nullptr);

    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void PreparaTela() override;
    int PegaMargemBotao() override { return 2; }
    // Mode I: the lots standing in the phase or a later lot phase, hospital and closed lots
    // (those of the phase first); modes A and E: the record's lot only, fixed.
    virtual void MontaPesquisaLote();

private:
    bool m_encolhido = false;
};
