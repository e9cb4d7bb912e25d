#pragma once
// "Listagem de Materiais": the farm's active materials by code or by name, opened by the view
// button of the farm information screen's material item.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TfmrFiltroRelMaterial : public TfmrFiltroRelBasicos {
    Q_OBJECT
public:
    explicit TfmrFiltroRelMaterial(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    // The ORDER BY of the chosen order.
    QString Ordem() const;
    void ExecutaRelatorio() override;
};
