#pragma once
// "Período dos Índices": the dashboard's period dialog. The dashboard's period button opens it by
// name, loads it and reads it back (its after-create and after-close events); the dialog only
// arranges, checks and confirms. What it decides lives in PeriodoPainel, without a window.
#include "graphs/dashboard/PeriodoPainel.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QGroupBox;
class TvdComboBox;
class TvdDate;
class TvdLabel;
class TvdMoney;
class TvdRadioButton;
class TvdRadioGroup;

class TfmrPainelPeriodo : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrPainelPeriodo(QWidget* parent = nullptr);

    QGroupBox* gbPeriodo = nullptr;
    TvdRadioButton* raUltimosDias = nullptr;
    TvdMoney* Dias = nullptr;
    TvdLabel* lbUltimosDias2 = nullptr;
    TvdRadioButton* raUltimoPeriodo = nullptr;
    TvdComboBox* cbTipoPeriodo = nullptr;
    TvdRadioButton* raPeriodoData = nullptr;
    TvdLabel* lbDataInicial = nullptr;
    TvdLabel* lbDataFinal = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdRadioGroup* rgOpcaoMirelGeral = nullptr;

    // The controls from a period and back.
    void MostraEscolha(const TEscolhaPeriodoPainel& e);
    TEscolhaPeriodoPainel Escolha() const;

    // The checks; a refusal shows its message, focuses its control and aborts silently.
    virtual void ValidaTela();

    void DiasChange();
    void cbTipoPeriodoChange();
    void dtInicialChange();

    static constexpr int AlturaOpcaoDesempenho = 65;

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;

private:
    bool m_mostrando = false;  // the controls are being loaded: the change handlers keep still
};
