/*
 * Opens a form from its name and chooses how to show it by its kind. The order is fixed: name
 * mapping, registry check, search for an open MDI child, creation, after-create event, then
 * display. A dialog is deleted here after its closing event, while another form is returned still
 * open. The form is held in a QPointer, since event code or the form itself may delete it on the
 * way.
 */
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"

#include "core/app/RegistroFormularios.h"
#include "core/text/Mensagem.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

bool EhFilhoMDI(QWidget* f) {
    auto* b = qobject_cast<TfvdFormBase2002*>(f);
    return b && b->FormStyle() == TfvdFormBase2002::fsMDIChild;
}

// For a TfvdFormBase2002 the border style alone decides, even if the class is also a QDialog; for
// other widgets the QDialog type does.
bool EhDialogo(QWidget* f) {
    if (auto* b = qobject_cast<TfvdFormBase2002*>(f)) return b->BorderStyle() == TfvdFormBase2002::bsDialog;
    return qobject_cast<QDialog*>(f) != nullptr;
}

}  // namespace

QWidget* TrazFilhoMDIParaFrente(const QString& classe) {
    QMdiArea* mdi = AreaMDIPrincipal();
    if (!mdi) return nullptr;
    for (QMdiSubWindow* sub : mdi->subWindowList()) {
        QWidget* w = sub->widget();
        // className() names the nearest class that declares Q_OBJECT, so a form lacking the macro
        // would be compared under the name of its base.
        if (w && QString::fromLatin1(w->metaObject()->className()).compare(classe, Qt::CaseInsensitive) == 0) {
            // brought back from the task bar only: a maximised window stays maximised
            if (sub->isMinimized()) sub->showNormal();
            mdi->setActiveSubWindow(sub);
            sub->raise();
            return w;
        }
    }
    return nullptr;
}

QWidget* AbreFormulario(QObject* sender, QString& vdFormName, const TvdEventosFormulario& ev) {
    if (vdFormName.isEmpty()) return nullptr;
    // The caller's string is changed here, before the registry check, so it holds the mapped name
    // even when the class turns out to be unregistered.
    vdFormName = RetornaNomeFormMapeado(vdFormName);
    const QString nome = vdFormName;
    const QString classe = QStringLiteral("T") + nome;
    if (!TRegistroFormularios::Registrada(classe)) {
        MensagemAtencao(MensagemClasseNaoRegistrada(nome));
        return nullptr;
    }
    if (QWidget* aberto = TrazFilhoMDIParaFrente(classe)) return aberto;
    QPointer<QWidget> form;
    try {
        {
            // The inner block destroys `espera` before an event runs or a dialog opens.
            TCursorEspera espera;
            form = TRegistroFormularios::Cria(classe, FormPrincipal());
            if (auto* b = qobject_cast<TfvdFormBase2002*>(form.data())) b->GaranteCriacao();
        }
        if (!form) return nullptr;
        if (ev.vdOnAfterCreateForm) ev.vdOnAfterCreateForm(sender, form);
        if (!EhFilhoMDI(form) && EhDialogo(form)) {
            // The form is freed here, after the closing event has seen it.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            if (ev.vdOnBeforeShowForm) ev.vdOnBeforeShowForm(sender, form);
            int resultado = mrAbort;
            try {
                if (auto* d = qobject_cast<QDialog*>(form.data())) {
                    resultado = d->exec();
                } else {
                    form->setWindowModality(Qt::ApplicationModal);
                    form->show();
                    resultado = mrNone;
                }
            } catch (...) {
                // A failure still gives the caller its closing event, with mrAbort, and frees the
                // form before the outer handler reports the error. `form` is tested because it may
                // already be gone; deleting null does nothing.
                if (ev.vdOnAfterCloseForm && form) ev.vdOnAfterCloseForm(sender, form, mrAbort);
                delete form.data();
                throw;
            }
            if (ev.vdOnAfterCloseForm && form) ev.vdOnAfterCloseForm(sender, form, resultado);
            delete form.data();
            return nullptr;
        }
        if (EhFilhoMDI(form)) {
            if (QMdiArea* mdi = AreaMDIPrincipal()) {
                // Clears the window flags so that the form becomes the content of the subwindow
                // that addSubWindow wraps around it. That subwindow is what TrazFilhoMDIParaFrente
                // finds on the next opening.
                form->setWindowFlags(Qt::Widget);
                mdi->addSubWindow(form);
            }
        } else {
            // A form that is no window of its own (a report filter) would be drawn inside the
            // main window, under the screen that opened it.
            if (!form->isWindow()) form->setWindowFlag(Qt::Window);
            // opened from a modal window (the herd screen): a free window would sit behind it
            // and take no input
            if (QApplication::activeModalWidget()) form->setWindowModality(Qt::ApplicationModal);
        }
        form->show();
        if (!EhFilhoMDI(form)) {
            form->raise();
            form->activateWindow();
        }
        return form;
    } catch (...) {
        // Exceptions from the caller's events also arrive here and are reported under this same
        // message.
        MensagemErro(QStringLiteral("Erro na criação do formulário (") + nome + QStringLiteral(")"));
        throw;
    }
}
