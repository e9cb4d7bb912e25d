#pragma once
// The closed-lot report's columns for one lot phase (3 to 6): at most 17 per phase, the
// carcass-typing group only in finishing on a farm that types carcasses.
#include "reports/pickers/TfvdFormSelecionaCamposFase.h"

class TfmrRelSelecionaCamposLotesFechados : public TfvdFormSelecionaCamposFase {
    Q_OBJECT
public:
    static constexpr int kLimite = 17;
    explicit TfmrRelSelecionaCamposLotesFechados(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    void ConfiguraTabelas() override;
    SelecaoCamposFase::TCatalogo Catalogo() override;
    int Limite() const override { return kLimite; }
};
