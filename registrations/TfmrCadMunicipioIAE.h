#pragma once
// Registration of a municipality (evdMunicipio): its state, name (unique over all
// municipalities, whatever the state) and default postal code, with the list of the
// municipalities already registered below the fields. A municipality used by an entity or
// as a farm's location is not excluded.
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdEdit;
class TvdSearch;
class TvdStaticText;

class TfmrCadMunicipioIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadMunicipioIAE(QWidget* parent = nullptr);

    TvdStaticText* stEstado = nullptr;
    TvdSearch* seEstado = nullptr;
    TvdStaticText* stNome = nullptr;
    TvdEdit* ebNome = nullptr;
    TvdStaticText* stCEP = nullptr;
    TvdEdit* ebCEP = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
};
