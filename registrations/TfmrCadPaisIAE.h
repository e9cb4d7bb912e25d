#pragma once
// Registration of a country (evdPais): the name, unique over all countries. A country that
// still has a state is not excluded. The countries already registered are listed below.
#include "ui/forms/TfvdFormConfirmarCancelarCadGrid2002.h"

class TvdEdit;
class TvdStaticText;

class TfmrCadPaisIAE : public TfvdFormConfirmarCancelarCadGrid2002 {
    Q_OBJECT
public:
    explicit TfmrCadPaisIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ebNome = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
};
