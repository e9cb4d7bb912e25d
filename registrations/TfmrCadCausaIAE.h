#pragma once
// Registration of the causes of deaths, discards and piglet declassifications ("Causa"): the
// name, the animal kinds the cause applies to (those of the farm's phases), the occurrence
// types, and for a sow discard whether it is a reproductive problem.
#include "registrations/CadCausa.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdRadioGroup;
class TvdStaticText;

class TfmrCadCausaIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadCausaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmCausa = nullptr;
    TGroupBox* gbAnimais = nullptr;
    TvdBitBtn *btMarra, *btMatriz, *btReprodutor, *btLeitaoMat, *btLeitaoCresc, *btTerminado;
    TvdCheckBox *ckMarra, *ckMatriz, *ckReprodutor, *ckLeitaoMat, *ckLeitaoCresc, *ckTerminado;
    TGroupBox* gbOcorrencias = nullptr;
    TvdCheckBox *cbDescarte, *cbMorte, *cbDesclassificacao;
    TvdRadioGroup* rgProblemaReprodutivo = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // What the fields hold, as the save writes it.
    TCausa Dados() const;

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void AbreDadosCadastrados() override;

    void ckMatrizClick();
    void cbDescarteClick();

protected:
    void FormCreate() override;

private:
    QList<QPair<TvdBitBtn*, TvdCheckBox*>> animais() const;
    void arranjaAnimais();
    int m_alturaCheia = 0;
    int m_larguraCheia = 0;
};
