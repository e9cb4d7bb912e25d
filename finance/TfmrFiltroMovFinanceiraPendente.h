#pragma once
// The filter of the finance screen's pending group: the period of the saved-filter dialog and
// whether the items taken out of pending are listed too, kept in the user's
// evdFiltroMovFinanceira row of the farm (flForaPendenciaSemInfo).
#include "ui/forms/TfvdFiltroBaseData.h"

class TvdCheckBox;
class TvdLabel;

class TfmrFiltroMovFinanceiraPendente : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfmrFiltroMovFinanceiraPendente(QWidget* parent = nullptr);

    TvdLabel* lbSemRegistro = nullptr;
    TvdCheckBox* cbForaPendencia = nullptr;

    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;
};
