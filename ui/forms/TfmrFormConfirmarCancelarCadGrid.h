#pragma once
// The simple registration forms' base: an entry form with an expandable grid of the records
// already registered below its fields. Whether the grid is open is remembered in
// Sistema.ini [Cadastros] DadosGrid.
#include "ui/forms/CadastroComGrade.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

class TfmrFormConfirmarCancelarCadGrid : public TCadastroComGrade<TfmrFormConfirmarCancelarCad> {
    Q_OBJECT
public:
    explicit TfmrFormConfirmarCancelarCadGrid(QWidget* parent = nullptr);

    static constexpr int AlturaTitulo = TGradeDadosCadastrados::AlturaTitulo;
    static constexpr int AlturaDados = TGradeDadosCadastrados::AlturaDados;

    virtual void MostraEscondeDados();

protected:
    void alternaDados() final { MostraEscondeDados(); }
};
