#pragma once
// The product's main window: the frame of TfvdFormMenu2002 with the product's areas;
// it connects to the database when it is created and asks for the login when shown.
#include "ui/main/fvdFormMenu2002.h"

class TfmrMenu : public TfvdFormMenu2002 {
    Q_OBJECT
public:
    explicit TfmrMenu(QWidget* dono = nullptr);

    QString PegaTextoInformacao() const override { return QStringLiteral("fmrMenu-6-P"); }
    QString PegaVersao() const override { return QStringLiteral("7.2.5.3"); }
    // The farm chosen in the login form becomes the current farm.
    void AposFormLogin(QDialog* formLogin) override;
};
