#pragma once
// Registration of the farm's mating groups ("Grupo de Cobertura"); a group some mating is
// gathered in is kept.
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdEdit;
class TvdStaticText;

class TfmrCadGrupoCoberturaIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadGrupoCoberturaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmGrupoCobertura = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void AbreDadosCadastrados() override;
};
