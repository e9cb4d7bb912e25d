#pragma once
// The product's users screen: only the items of the farm's phases and of what its feed mill
// sells are offered, and item texts use the farm's words.
#include "registrations/TfvdFormControleAcesso2002.h"

class TfmrFormControleAcesso : public TfvdFormControleAcesso2002 {
    Q_OBJECT
public:
    explicit TfmrFormControleAcesso(QWidget* parent = nullptr);

    QString TraduzItem(const QString& texto) const override;

protected:
    void FormCreate() override;

private:
    TTermosItemAcesso m_termos;
};
