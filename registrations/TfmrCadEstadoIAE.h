#pragma once
// Registration of a state (evdUF): its country, name (unique over all states) and
// abbreviation (two states may share one). A state that still has a municipality is not
// excluded. The states already registered are listed below with their countries.
#include "ui/forms/TfvdFormConfirmarCancelarCadGrid2002.h"

class TvdEdit;
class TvdSearch;
class TvdStaticText;

class TfmrCadEstadoIAE : public TfvdFormConfirmarCancelarCadGrid2002 {
    Q_OBJECT
public:
    explicit TfmrCadEstadoIAE(QWidget* parent = nullptr);

    TvdStaticText* stPais = nullptr;
    TvdSearch* sePais = nullptr;
    TvdStaticText* stNome = nullptr;
    TvdEdit* ebNome = nullptr;
    TvdStaticText* stSigla = nullptr;
    TvdEdit* ebSigla = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void AbreDadosCadastrados() override;
};
