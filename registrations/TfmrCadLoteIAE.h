#pragma once
// Registration of the farm's lots of growing pigs ("Lote"): the number, a remark and, on
// finishing farms, the partner the lot is raised for.
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

class TvdEdit;
class TvdSearch;
class TvdStaticText;

class TfmrCadLoteIAE : public TfmrFormConfirmarCancelarCadGrid {
    Q_OBJECT
public:
    explicit TfmrCadLoteIAE(QWidget* parent = nullptr);

    TvdStaticText* stNome = nullptr;
    TvdEdit* ednmLote = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;

    void ValidaCamposObrigatorios() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void AbreDadosCadastrados() override;

protected:
    void FormCreate() override;

private:
    int m_alturaCheia = 0;
};
