#pragma once
// "Pendência Financeira": the pending herd and feed-mill items of a period, of one kind or all,
// by date or grouped by kind. The rows come from finance/PendenciasFinanceiras.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdDate;
class TvdRadioGroup;

class TfmrFiltroRelPendenciaFinanceira : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfmrFiltroRelPendenciaFinanceira(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdRadioGroup* rgOrdenar = nullptr;  // "Data", "Tipo de pendência"
    TvdRadioGroup* rgTipo = nullptr;     // rebuilt at creation

    void ExecutaRelatorio() override;
    // The kinds of the farm, "Todas" chosen.
    void CarregaTipos();
};
