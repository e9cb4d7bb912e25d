#pragma once
// The main window of the customer Drosella (chosen through form.custom in place of fmrMenu):
// Utilitários offers "Importar/Exportar Protheus", and once shown every entry form asks before
// altering or excluding a launch already sent to the company system.
#include <QPushButton>  // the menu bar header holds QPointer<QPushButton>
#include "ui/main/fmrMenu.h"

class TfcusMenuDrosella : public TfmrMenu {
    Q_OBJECT
public:
    explicit TfcusMenuDrosella(QWidget* dono = nullptr);
    QAction* ImportarExportarDrosella = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
