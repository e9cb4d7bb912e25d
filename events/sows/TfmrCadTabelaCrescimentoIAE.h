#pragma once
// One week of the farm's growth curve, altered from the farm information screen: the weight
// (never below the previous week's), the daily gain and the daily feed.
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TvdMoney;
class TvdStaticText;
class TvdLabel;

class TfmrCadTabelaCrescimentoIAE : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrCadTabelaCrescimentoIAE(QWidget* parent = nullptr);

    TvdStaticText* stSemana = nullptr;
    TvdStaticText* stIdade = nullptr;
    TvdMoney* moPeso = nullptr;
    TvdMoney* moGPD = nullptr;
    TvdMoney* moConsumo = nullptr;

    int Semana() const { return m_semana; }
    int Dias() const { return m_dias; }

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;

private:
    int m_semana = 0;
    int m_dias = 0;
};
