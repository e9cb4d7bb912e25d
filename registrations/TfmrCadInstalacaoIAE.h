#pragma once
// Registration of the farm's installations and equipment, with value, useful life, quantity
// (always 1 for an installation) and start of use: what the depreciation cost is made of.
#include "registrations/CadFuncionario.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioGroup;
class TvdStaticText;

class TfmrCadInstalacaoIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadInstalacaoIAE(QWidget* parent = nullptr);

    TvdRadioGroup* rgTipo = nullptr;
    TvdEdit* ednmInstalacao = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* vlInstalacao = nullptr;
    TvdMoney* VidaUtil = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* Quantidade = nullptr;
    TvdDate* daInicio = nullptr;

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;
    void rgTipoClick();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    int m_alturaCheia = 0;
    void ajustaAltura();
};
