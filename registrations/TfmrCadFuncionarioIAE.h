#pragma once
// Registration of the farm's employees: pay, labour charges, daily hours and how many of
// those hours go to each of the farm's production phases.
#include "registrations/CadFuncionario.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

#include <array>

class TGroupBox;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdStaticText;
class TvdTime;

class TfmrCadFuncionarioIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadFuncionarioIAE(QWidget* parent = nullptr);

    TvdEdit* ednmFuncionario = nullptr;
    TvdTime* hrTrabalho = nullptr;
    TvdMoney* edvlSalario = nullptr;
    TvdMoney* edpeEncargo = nullptr;
    TvdCheckBox* ckAtivo = nullptr;
    TGroupBox* gbRateio = nullptr;
    TvdTime* raReproducao = nullptr;
    TvdTime* raMaternidade = nullptr;
    TvdTime* raPreCreche = nullptr;
    TvdTime* raCreche = nullptr;
    TvdTime* raRecria = nullptr;
    TvdTime* raTerminacao = nullptr;
    // The phase edits by phase code - 1.
    std::array<TvdTime*, 6> Fases() const;
    // The last labour charge saved while the form is open.
    double UltimoEncargo = 0;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void LimpaCampos() override;
    void AbreDadosCadastrados() override;

protected:
    void FormCreate() override;

private:
    std::array<TvdStaticText*, 6> m_rotulos{};
    int m_alturaSemRateio = 0;
    void dispoeFases();
};
