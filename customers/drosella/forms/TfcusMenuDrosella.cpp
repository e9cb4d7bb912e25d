/*
 * Adds the Protheus import/export entry to the utilities popup while the menu is being
 * constructed, and at each show sets the shared flag that turns on the check for already exported
 * launches.
 */
#include "customers/drosella/forms/TfcusMenuDrosella.h"

#include "core/text/Traduz.h"
#include "ui/forms/CicloCadastro.h"

#include <QAction>
#include <QMenu>

TfcusMenuDrosella::TfcusMenuDrosella(QWidget* dono) : TfmrMenu(dono) {
    ImportarExportarDrosella =
        AdicionaItemMenu(PopupUtilitarios, Traduz(QStringLiteral("Importar/Exportar Protheus")), QStringLiteral("fcusDrosellaImportarExportar"));
    ImportarExportarDrosella->setObjectName(QStringLiteral("ImportarExportarDrosella"));
}

void TfcusMenuDrosella::showEvent(QShowEvent* e) {
    TfmrMenu::showEvent(e);
    // stays on for the rest of the run
    VerificaExportadoIntegradora() = true;
}
