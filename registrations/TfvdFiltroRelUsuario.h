#pragma once
// The users listing: "Resumido" lists the active users, "Completo" adds each normal user's
// permission tree.
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdRadioGroup;

class TfvdFiltroRelUsuario : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelUsuario(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdRadioGroup* rgTipoRelatorio = nullptr;

    void ExecutaRelatorio() override;
};
