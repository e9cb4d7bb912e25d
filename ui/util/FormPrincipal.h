#pragma once
// The application's main form: the owner of forms opened by name, the frame whose MDI area
// holds the MDI children, and the area dialogs are centred in.
class QWidget;
class QMdiArea;

void DefineFormPrincipal(QWidget* form);
// The form given to DefineFormPrincipal while it lives, else the first top-level main window; null when none.
QWidget* FormPrincipal();
QMdiArea* AreaMDIPrincipal();
