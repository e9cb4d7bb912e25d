#pragma once
// The application's main form: the owner of forms opened by name, the frame whose MDI area
// holds the MDI children, and the area dialogs are centred in.
class QWidget;
class QMdiArea;

void DefineFormPrincipal(QWidget* form);
// The form given to DefineFormPrincipal while it lives, else the first top-level main window; null when none.
QWidget* FormPrincipal();
QMdiArea* AreaMDIPrincipal();

// Where windows may open: the available area of the screen, below the main window's menu bar
// and no wider than the main window while that window shows. The bar is the main window's to name.
#include <QRect>
void DefineBarraMenuPrincipal(QWidget* barra);
// Tests give the screen area of the machine they stand for (an empty rectangle: the screen's own).
void DefineAreaTelaTeste(const QRect& area);
QRect AreaJanelas(const QWidget* janela);
// A window's frame rectangle moved and, when it is larger, shrunk so that it lies inside the area.
QRect EncaixaRetangulo(const QRect& janela, const QRect& area);
// Moves and shrinks a top-level window into AreaJanelas, its frame included; the main window
// itself and child widgets are left alone.
void EncaixaJanela(QWidget* janela);
// Sets a top-level window, its frame included, over the whole of AreaJanelas: the windows whose
// content grows with the space they have (charts) take the screen the main window leaves.
void OcupaAreaJanelas(QWidget* janela);
