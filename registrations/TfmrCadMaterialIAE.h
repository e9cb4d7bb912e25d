#pragma once
// Registration of a material of the farm store ("Material"): its name, the expense account
// its cost goes to, the phases it is used in, and for the current farm the opening stock, its
// unit cost and the minimum stock. The writes and checks live in registrations/CadMaterial.
#include "registrations/CadMaterial.h"
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class QLabel;
class TGroupBox;
class TvdBitBtn;
class TvdCheckBox;
class TvdEdit;
class TvdMoney;
class TvdPanel;
class TvdSearch;
class TvdStaticText;

class TfmrCadMaterialIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadMaterialIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmMaterial = nullptr;
    TGroupBox* gbFases = nullptr;
    QWidget* pnBotoesFase = nullptr;
    TvdBitBtn *btReproducao, *btMaternidade, *btPreCreche, *btCreche, *btRecria, *btTerminacao;
    TvdCheckBox *ckReproducao, *ckMaternidade, *ckPreCreche, *ckCreche, *ckRecria, *ckTerminacao;
    TvdPanel* pnDetalhes = nullptr;
    TvdStaticText* stEstoqueInicial = nullptr;
    TvdMoney* moEstoqueInicial = nullptr;
    TvdStaticText* stCustoInicial = nullptr;
    TvdMoney* moCustoInicial = nullptr;
    TvdStaticText* stEstoqueMin = nullptr;
    TvdMoney* edEstoqueMin = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seNomeConta = nullptr;
    TvdPanel* pnDesativar = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // The current farm's values loaded with the record (modes A and E).
    TMaterialCarregado Carregado;

    // What the fields hold, as the save writes it.
    TMaterial Dados() const;

    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void AbreDadosCadastrados() override;

    void seNomeContavdOnAfterCreateForm(QWidget* form);

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    QList<QPair<TvdBitBtn*, TvdCheckBox*>> fases() const;
    int m_alturaCheia = 0;
};
