#pragma once
// The listing of the farm's growth curve, with the daily gain and feed columns on request.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdCheckBox;
class TGroupBox;
struct TComponenteImpresso;

class TfmrFiltroRelTabCrescimento : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelTabCrescimento(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TGroupBox* gbColunas = nullptr;
    TvdCheckBox* ckGPD = nullptr;
    TvdCheckBox* ckConsumo = nullptr;

    void ExecutaRelatorio() override;
    void ppTextGPDPrint(TComponenteImpresso& c) const;
    void ppTextConsumoPrint(TComponenteImpresso& c) const;
};
