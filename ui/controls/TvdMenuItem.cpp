/*
 * Runs a menu entry's handler and opens its form, and sets the visibility of entries from the
 * user's rights.
 */
#include "ui/controls/TvdMenuItem.h"

#include "core/app/vdAplicacao.h"

#include <QMenu>
#include <QPointer>

TvdMenuItem::TvdMenuItem(const QString& texto, QObject* parent) : QAction(texto, parent) {
    connect(this, &QAction::triggered, this, [this] {
        try {
            Click();
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    });
}

void TvdMenuItem::Click() {
    if (OnClick) OnClick();
    if (menu()) return;  // an item with sub-items opens nothing
    // QPointer turns null if the form is destroyed elsewhere, so the delete below cannot hit a
    // dead object.
    QPointer<QWidget> form = AbreFormulario(this, m_formName, vdEventos);
    if (vdCriaFormQuickReport && form) delete form.data();
}

static void aplica(const QList<QAction*>& acoes) {
    for (QAction* a : acoes) {
        // Visibility is set both ways, so a second run after a change of rights can show an entry
        // again. Other kinds of action keep their visibility, but their submenus are still walked.
        if (auto* item = qobject_cast<TvdMenuItem*>(a))
            item->setVisible(vdAplicacao.UsuarioAutorizado(item->vdFormName() + QStringLiteral("-M")));
        if (QMenu* sub = a->menu()) aplica(sub->actions());
    }
}

void AplicaAcessoMenu(QWidget* menu) {
    if (menu) aplica(menu->actions());
}
