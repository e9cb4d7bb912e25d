#pragma once
// The main window of the customer Quenda (form.custom "fmrMenu;fcusMenuQuenda"): the finance
// area shows its entries and reports only to users who may use the finance screen; to the
// others it is the area of the notes ("Notas Fiscais").
#include <QPushButton>  // complete before the menu header uses it

#include "ui/main/fmrMenu.h"

class TfcusMenuQuenda : public TfmrMenu {
    Q_OBJECT
public:
    explicit TfcusMenuQuenda(QWidget* dono = nullptr);

    void AposLogin(const QString& cdUsuario, const QString& status) override;
    // The finance area by the logged user's right on the finance screen.
    void AjustaMenuFinanceiro(bool permitido);

private:
    QString m_textoFinanceiro;  // the area's own caption, back for a user who may
};
