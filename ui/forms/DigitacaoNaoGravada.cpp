/*
 * Takes a text snapshot of a panel's fields and stores it as a dynamic property on the form
 * itself, so the form class needs no member for it. MarcaCamposGravados writes the snapshot, and
 * PodeDescartarDigitacao takes a fresh one and compares the two. Both calls must receive the same
 * panel, or the lists differ without any typing.
 */
#include "ui/forms/DigitacaoNaoGravada.h"

#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {
const char* const kCamposGravados = "mirelCamposGravados";
}

QStringList EstadoCampos(const QWidget* painel) {
    QStringList estado;
    if (!painel) return estado;
    for (const QWidget* w : painel->findChildren<QWidget*>()) {
        // An editable combo can change its text while its index stays the same, so both go into
        // one entry: index 2 with "Lote" gives "2Lote".
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) estado << e->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w)) estado << QString::number(c->currentIndex()) + c->currentText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) estado << QString::number(b->isChecked());
        else if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) estado << m->toPlainText();
        else if (const auto* t = qobject_cast<const QTextEdit*>(w)) estado << t->toPlainText();
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) estado << QString::number(v->model()->rowCount());
    }
    return estado;
}

void MarcaCamposGravados(QWidget* form, const QWidget* painel) {
    if (form) form->setProperty(kCamposGravados, EstadoCampos(painel));
}

bool PodeDescartarDigitacao(const QWidget* form, const QWidget* painel) {
    if (!form) return true;
    const QVariant gravados = form->property(kCamposGravados);
    // A form that was never marked has an invalid property and closes without a question.
    if (!gravados.isValid() || EstadoCampos(painel) == gravados.toStringList()) return true;
    return MensagemConfirmacao(Traduz(QStringLiteral("Os dados digitados ainda não foram gravados. Deseja sair sem gravá-los?"))) == 6;
}
