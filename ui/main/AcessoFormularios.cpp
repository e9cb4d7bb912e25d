/*
 * Decides which forms and tree nodes the current user may reach, and opens forms by name. Keys are
 * a form or owner name plus a suffix, and AcessoPermitido judges one key at a time.
 * AbreFormularioPorNome checks the rights first, then looks for an open window, and only then
 * creates the form. The class name it stores as a property on the new form is what a later call
 * finds it by.
 */
#include "ui/main/AcessoFormularios.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
bool g_falhaLeitura = false;
const char* const kPropriedadeClasse = "vdNomeClasse";
}

QString ChaveAcessoMenu(const QString& nomeForm) { return nomeForm + QStringLiteral("-M"); }
QString ChaveAcessoBotao(const QString& nomeForm) { return nomeForm + QStringLiteral("-B"); }
QString ChaveAcessoBarra(const QString& dono, int tag) {
    return dono + '-' + QString::number(tag) + QStringLiteral("-P");
}
QString ChaveAcessoArvore(const QString& dono, const QString& idNo) { return dono + '-' + idNo + QStringLiteral("-T"); }

void DefineFalhaLeituraAcessos(bool falhou) { g_falhaLeitura = falhou; }
bool FalhaLeituraAcessos() { return g_falhaLeitura; }

// The order of the tests matters. With security off everything is allowed, even before a login.
// The user code "-1" is refused before the administrator test, and that test comes before the
// read-failure flag, so a failed read does not lock the administrator out.
bool AcessoPermitido(const QString& chave) {
    if (!vdAplicacao.GetCheckSeguranca()) return true;
    if (vdAplicacao.GetcdUsuario() == QLatin1String("-1")) return false;  // nobody logged in yet
    if (vdAplicacao.SuperUsuario()) return true;
    if (g_falhaLeitura) return false;
    return vdAplicacao.UsuarioAutorizado(chave);
}

bool PodeAbrirFormulario(const QString& nomeForm) {
    if (nomeForm.trimmed().isEmpty()) return false;
    return AcessoPermitido(ChaveAcessoMenu(nomeForm)) && AcessoPermitido(ChaveAcessoBotao(nomeForm)) &&
           AcessoPermitido(nomeForm);
}

QString MensagemAcessoNegado() {
    return QStringLiteral("O usuário não tem permissão para acessar esta tela.\n\n"
                          "Entre em contato com o administrador do sistema.");
}

// Compares the property set by AbreFormularioPorNome, ignoring case, and not the C++ class. A
// window without the property reads as an empty string and cannot match, because `classe` starts
// with "T".
static QMdiSubWindow* janelaAberta(QMdiArea* area, const QString& classe) {
    if (!area) return nullptr;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget() && s->widget()->property(kPropriedadeClasse).toString().compare(classe, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

QWidget* AbreFormularioPorNome(const QString& nomeForm, QMdiArea* area, QWidget* dono) {
    if (nomeForm.trimmed().isEmpty()) return nullptr;
    const QString mapeado = RetornaNomeFormMapeado(nomeForm);
    // The customer's replacement is guarded by the rights of the standard form too.
    if (!PodeAbrirFormulario(nomeForm) || !PodeAbrirFormulario(mapeado)) {
        GravaLogSQL(QStringLiteral("Acesso negado: ") + nomeForm);
        MensagemAtencao(MensagemAcessoNegado());
        return nullptr;
    }
    const QString classe = QStringLiteral("T") + mapeado;
    if (!TRegistroFormularios::Registrada(classe)) {
        MensagemErro(MensagemClasseNaoRegistrada(mapeado));
        return nullptr;
    }
    // Without an area nothing is found here, so each call then creates another window.
    if (QMdiSubWindow* aberta = janelaAberta(area, classe)) {
        // brought back from the task bar only: a maximised window stays maximised
        if (aberta->isMinimized()) aberta->showNormal();
        area->setActiveSubWindow(aberta);
        return aberta->widget();
    }
    QWidget* form = TRegistroFormularios::Cria(classe, dono);
    if (!form) return nullptr;
    form->setProperty(kPropriedadeClasse, classe);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* dialogo = qobject_cast<QDialog*>(form)) {
        // With WA_DeleteOnClose set, QDialog deletes itself when exec() returns, so `form` must
        // not be used or returned after this.
        dialogo->exec();
        return nullptr;
    }
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A form that is not a window of its own (the report lists) closes itself from its own
        // button: its frame must go with it, not stay behind empty.
        QObject::connect(form, &QObject::destroyed, sub, &QMdiSubWindow::close, Qt::QueuedConnection);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        form->show();
    }
    return form;
}

void AplicaAcessoArvore(QTreeWidget* arvore, const QString& nomeDono) {
    if (!arvore) return;
    for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
        const QString id = (*it)->data(0, PapelIdNoArvore).toString();
        // Also shows permitted nodes again, so the call can be repeated after the user changes. A
        // node without an id keeps its state.
        if (!id.isEmpty()) (*it)->setHidden(!AcessoPermitido(ChaveAcessoArvore(nomeDono, id)));
    }
}
