#pragma once
// "Criando uma nova granja": the farm's name, its production system and phases; on confirm
// every row of the new farm in one transaction (data/herd/CriaGranja), with a progress window
// whose Cancelar stops the creation. Closes with OK once the farm exists; the property
// "cdEmpresa" then holds its code.
#include "data/herd/CriaGranja.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <array>

class TvdCheckBox;
class TvdEdit;
class TvdLabel;
class TvdRadioGroup;
class TvdConnection;
class TfvdFormPercentual2002;

class TfmrCadGranjaIAE : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrCadGranjaIAE(QWidget* dono = nullptr);

    TvdRadioGroup* raSPS;
    TvdCheckBox* ckReproducao;
    TvdCheckBox* ckPreCreche;
    TvdCheckBox* ckCreche;
    TvdCheckBox* ckRecria;
    TvdCheckBox* ckTerminacao;
    TvdBitBtn* imgReproducao;
    TvdBitBtn* imgPreCreche;
    TvdBitBtn* imgCreche;
    TvdBitBtn* imgRecria;
    TvdBitBtn* imgTerminacao;
    TvdEdit* edGranja;
    TvdLabel* stGranja;

    virtual int TotalPassos() const { return TotalPassosNovaGranja; }
    // The code given to the farm at the first attempt (0 before it), kept for a retry.
    int CodigoGranja() const { return m_codigo; }
    // The progress window while a creation runs (null otherwise).
    TfvdFormPercentual2002* Progresso() const { return m_progresso; }
    // The farm as the controls describe it.
    TNovaGranja Dados() const;

    void raSPSClick();
    void btConfirmarClick() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    // Writes the farm inside the open transaction (the progress window reports each step).
    virtual void CriaGranja(TvdConnection& conexao, const TNovaGranja& granja);

private:
    std::array<TvdCheckBox*, TotalFasesNovaGranja> caixas() const;
    std::array<TvdBitBtn*, TotalFasesNovaGranja> figuras() const;
    void mostraFiguras();
    void faseClicada(int fase);
    int m_codigo = 0;
    TfvdFormPercentual2002* m_progresso = nullptr;
    int m_passo = 0;
};
