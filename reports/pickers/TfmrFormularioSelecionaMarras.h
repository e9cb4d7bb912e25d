#pragma once
// The gilt picker of the gilt-heat worksheet: the farm's active gilts not yet covered, the
// longest empty first (">" on the ones already chosen), and the worksheet's group
// emrGrupoFormularioMarra in its order, which the user may rearrange.
#include "reports/pickers/TfvdFormSeleciona.h"

class TGroupBox;

class TfmrFormularioSelecionaMarras : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TfmrFormularioSelecionaMarras(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    TGroupBox* gbAtencao = nullptr;
    QLabel* lbTexto = nullptr;

    void ConfiguraTabelas() override;
    void CarregaDisponiveis(TvdQuery& query) override;
    void EnviaTodos() override;

private:
    void aplicaTermos();
};
