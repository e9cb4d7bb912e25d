/*
 * Declares the breed form: a name, a deactivation box and the steps it overrides in the shared
 * registration form.
 */
#pragma once
// Registration of the breeds ("Raça"), installation-wide; a breed in use is deactivated.
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdCheckBox;
class TvdEdit;
class TvdStaticText;

class TfmrCadRacaIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadRacaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmRaca = nullptr;
    TvdCheckBox* cbDesativar = nullptr;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;

protected:
    void FormCreate() override;

private:
    // Zero until FormCreate has run; PreparaTela then leaves the height as it is.
    int m_alturaCheia = 0;
};
