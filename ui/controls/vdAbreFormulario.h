#pragma once
// Opening a registered form by name, shared by the bit button, the speed button, the
// graphic button and the menu item: the name passes through form.custom, "T" + name comes
// from the form registry, an open MDI child of that class is brought to the front, a dialog
// is shown modally and freed, any other form shows itself and lives on.
#include <QString>
#include <functional>

class QObject;
class QWidget;

struct TvdEventosFormulario {
    std::function<void(QObject* sender, QWidget* form)> vdOnAfterCreateForm;
    std::function<void(QObject* sender, QWidget* form)> vdOnBeforeShowForm;
    std::function<void(QObject* sender, QWidget* form, int modalResult)> vdOnAfterCloseForm;
};

// Modal results as the forms give them.
enum TvdModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// vdFormName receives the mapped name. Returns the form that was brought to the front or left
// open (null when nothing stays open). An error while creating or showing is reported with
// "Erro na criação do formulário (<name>)" and raised again.
QWidget* AbreFormulario(QObject* sender, QString& vdFormName, const TvdEventosFormulario& eventos);

// The open MDI child of the class ("T" + name), brought to the front in normal size; null when none is open.
QWidget* TrazFilhoMDIParaFrente(const QString& classe);
