#pragma once
// The farm information screen of a cooperative installation (form.custom: "fmrInfoGranja;
// fcusUlmbrookInfoGranja"): the identification page also says which cooperative the farm belongs
// to and which of its files the farm imports.
#include "registrations/TfmrInfoGranja.h"

class TvdCheckBox;
class TvdComboBox;

class TfcusUlmbrookInfoGranja : public TfmrInfoGranja {
    Q_OBJECT
public:
    explicit TfcusUlmbrookInfoGranja(QWidget* parent = nullptr);

    TGroupBox* gbTrialis = nullptr;
    TvdComboBox* cbCooperativa = nullptr;
    TvdCheckBox* ckRacao = nullptr;
    TvdCheckBox* ckFinanceiro = nullptr;

    // After the standard page's save: the farm's cooperative settings and entity 1's name.
    bool GravaDadosGranja() override;

protected:
    void FinalizaCriacao() override;
};
