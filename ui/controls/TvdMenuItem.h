#pragma once
// A menu entry that opens a registered form by name and that the access rights can hide
// ("<vdFormName>-M").
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"

#include <QAction>
#include <functional>

class QMenu;
class QWidget;

class TvdMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TvdMenuItem(const QString& texto = {}, QObject* parent = nullptr);

    QString vdFormName() const { return m_formName; }
    void SetvdFormName(const QString& n) {
        if (n != m_formName) m_formName = n;
    }
    TvdEventosFormulario vdEventos;
    bool vdCriaFormQuickReport = false;
    std::function<void()> OnClick;

    virtual void Click();

private:
    QString m_formName;
};

// Shows or hides every TvdMenuItem of the menu, at every depth, by its "<vdFormName>-M" access item.
void AplicaAcessoMenu(QWidget* menu);
