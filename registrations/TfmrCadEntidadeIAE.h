#pragma once
// Registration of the persons and companies the farm buys from and sells to ("Cliente /
// Fornecedor"): name (unique, blanks around it ignored), address with the municipality,
// telephones, internet and observations on five tabs. An entity in use is deactivated
// instead of excluded.
#include "registrations/CadEntidade.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TPageControl;
class TvdCheckBox;
class TvdEdit;
class TvdMemo;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfmrCadEntidadeIAE : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrCadEntidadeIAE(QWidget* parent = nullptr);

    TPageControl* PageControl1 = nullptr;
    TvdEdit *ebNome, *ebNomeFantasia, *ebCpfCgc, *ebInscricaoEstadual;
    TvdRadioButton *rbFisica, *rbJuridica;
    TvdStaticText* stInscricaoEstadual = nullptr;
    TvdEdit *ebEndereco, *ebBairro, *ebComplemento, *ebCEP, *ebCaixaPostal;
    TvdSearch* pesqMunicipio = nullptr;
    TvdEdit *ebFoneComercial, *ebFoneCelular, *ebFoneResidencial, *ebFAX;
    TvdEdit *ebEMail, *ebHomePage;
    TvdMemo* Memo1 = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    // The word of the messages.
    QString NomeEntidade() const { return QStringLiteral("Cliente / Fornecedor"); }
    // What the fields hold, as the save writes it.
    TEntidade Dados() const;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;

protected:
    void FormCreate() override;

private:
    int m_altura = 0;
};
