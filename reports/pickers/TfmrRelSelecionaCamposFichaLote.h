#pragma once
// The lot card's operations for one phase (1 to 6): only those the phase and the farm's phases
// and production system have, whether sent one by one or a tab at a time.
#include "reports/pickers/TfvdFormSelecionaCamposFase.h"

class TfmrRelSelecionaCamposFichaLote : public TfvdFormSelecionaCamposFase {
    Q_OBJECT
public:
    explicit TfmrRelSelecionaCamposFichaLote(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    void ConfiguraTabelas() override;
    SelecaoCamposFase::TCatalogo Catalogo() override;
};
