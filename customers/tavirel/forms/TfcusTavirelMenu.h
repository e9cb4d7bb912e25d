#pragma once
// The main window of the cooperative Tavirel's farms (form.custom "fmrMenu;fcusTavirelMenu"):
// the product's menu, which leaves the cooperative's four weekly indicator files in its folder
// each time it closes.
#include <QPushButton>  // complete before the menu header uses it

#include "ui/main/fmrMenu.h"

class TfcusTavirelMenu : public TfmrMenu {
    Q_OBJECT
public:
    explicit TfcusTavirelMenu(QWidget* dono = nullptr);

    // The installation's unit code ("0000" outside the cooperative's three units).
    QString CodigoUnidade() const { return m_unidade; }
    // The files into the cooperative's folder (the warning when it is missing); a failure is
    // shown and never stops the closing.
    void GeraArquivosTavirel();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void atualizaCodigoUnidade();
    QString m_unidade = QStringLiteral("0000");
    bool m_gerados = false;
};
