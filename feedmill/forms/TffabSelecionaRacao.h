#pragma once
// The ration picker "Selecionar Rações": the rations made at the mill on the left (">" on those
// chosen), the current farm's chosen ones in their order on the right. The choice is kept in the
// work table RacaoSelecionada (ration, farm, name, position), which the mill's ration list marks by.
#include "reports/pickers/TfvdFormSeleciona.h"

class TffabSelecionaRacao : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TffabSelecionaRacao(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    void ConfiguraTabelas() override;
    void CarregaDisponiveis(TvdQuery& query) override;
    // Send-all takes the rations offered (made at the mill), never a ration bought ready.
    void EnviaTodos() override;
};
