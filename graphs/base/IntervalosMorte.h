#pragma once
// The death-age intervals of a phase (evdIntervaloMorte): the list "Faixas de Idade" with
// include, alter and delete, and the entry form "Faixa de Idade" of one interval. No two
// intervals of a phase share a day. The opener sets the phase before showing the list.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class QGroupBox;
class TvdDBGrid;
class TvdMoney;
class TvdQuery;
class TvdSpeedButton;

class TfvdIntervalosMorteGraf : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdIntervalosMorteGraf(QWidget* parent = nullptr);

    int cdFase = -1;
    TvdSpeedButton *spIncluir = nullptr, *spEditar = nullptr, *spExcluir = nullptr;
    TvdDBGrid* vdDBGrid16 = nullptr;
    TvdQuery* qyItens = nullptr;

    // Opens the entry form in the button's mode (Tag 0 include, 1 alter, 2 delete), then reloads.
    void spIncluirClick(TvdSpeedButton* sender);
    void CarregaIntervalos();

protected:
    void FormCreate() override;
};

class TfvdCadIntervaloMorte : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadIntervaloMorte(QWidget* parent = nullptr);

    int cdFase = -1;
    QGroupBox* gbDias = nullptr;
    TvdMoney *vlDiasInicio = nullptr, *vlDiasFinal = nullptr;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
};
