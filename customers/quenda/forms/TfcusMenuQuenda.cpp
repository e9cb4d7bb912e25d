/*
 * After login, shows the finance area in full or cuts it down to its notes, according to the
 * user's right. AposLogin runs the standard login first and then passes the right to
 * AjustaMenuFinanceiro, which hides the finance items or leaves them alone, and sets the button's
 * caption.
 */
#include "customers/quenda/forms/TfcusMenuQuenda.h"

#include "core/text/Traduz.h"
#include "ui/main/AcessoFormularios.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

TfcusMenuQuenda::TfcusMenuQuenda(QWidget* dono) : TfmrMenu(dono) {
    // The caption is read here, before AjustaMenuFinanceiro can replace it, so a later user with
    // the right gets it back.
    if (auto* botao = findChild<QPushButton*>(QStringLiteral("MenuFinanceiro"))) m_textoFinanceiro = botao->text();
}

void TfcusMenuQuenda::AposLogin(const QString& cdUsuario, const QString& status) {
    TfmrMenu::AposLogin(cdUsuario, status);
    AjustaMenuFinanceiro(PodeAbrirFormulario(QStringLiteral("fmrFinanceiro")));
}

void TfcusMenuQuenda::AjustaMenuFinanceiro(bool permitido) {
    // with the right, the items stay as the standard login left them (it hides them where they do not apply)
    if (!permitido)
        for (QAction* a : PopupFinanceiro->actions()) {
            const QString nome = a->property("vdFormName").toString();
            if (nome == QLatin1String("fmrFinanceiro") || nome == QLatin1String("fmrRelMovFinanceira")) a->setVisible(false);
        }
    if (auto* botao = findChild<QPushButton*>(QStringLiteral("MenuFinanceiro")))
        botao->setText(permitido ? m_textoFinanceiro : Traduz(QStringLiteral("Notas Fiscais")));
}
