/*
 * Walks a filter panel's widget tree and turns the state of its visible controls into text.
 * DescricaoFiltro starts at the panel's children; percorre writes the line of a control or, for a
 * plain container, hands over to filhos, which calls percorre again for the child widgets. The
 * lines gather in one list, passed along by reference, in the order of the walk.
 */
#include "ui/reports/DescricaoFiltro.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Removes the first ampersand only, so a caption "R&&D" becomes "R&D".
QString semAmpersand(QString t) {
    const int i = t.indexOf('&');
    if (i >= 0) t.remove(i, 1);
    return t;
}

// A control without an object name goes by its class: an unnamed line edit holding 10 gives
// "QLineEdit:10;".
QString nome(const QWidget* w) {
    const QString n = semAmpersand(w->objectName());
    return n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n;
}

// Visible to the user: its own flag and its parents' up to the panel (the panel may be hidden itself).
bool visivel(const QWidget* w, const QWidget* painel) {
    // isHidden reads a widget's own flag; isVisible would be false for the whole tree while the
    // panel itself is hidden.
    for (const QWidget* p = w; p && p != painel; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

void percorre(const QWidget* w, const QWidget* painel, QStringList& linhas);

void filhos(const QWidget* w, const QWidget* painel, QStringList& linhas) {
    for (QObject* o : w->children())
        if (auto* f = qobject_cast<QWidget*>(o)) percorre(f, painel, linhas);
}

// The order of the tests matters: radio buttons and check boxes are also QAbstractButton, and list
// widgets and text edits are also scroll areas, so these have to be tested before the general
// types that would catch them.
void percorre(const QWidget* w, const QWidget* painel, QStringList& linhas) {
    if (!visivel(w, painel)) return;
    if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        if (t->currentWidget()) percorre(t->currentWidget(), painel, linhas);
        return;
    }
    if (auto* s = qobject_cast<const QStackedWidget*>(w)) {
        if (s->currentWidget()) percorre(s->currentWidget(), painel, linhas);
        return;
    }
    QString linha;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (e->parentWidget() && qobject_cast<QComboBox*>(e->parentWidget())) return;  // the combo box speaks for it
        if (!e->text().isEmpty()) linha = nome(w) + ':' + semAmpersand(e->text());
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (!c->currentText().isEmpty()) linha = nome(w) + ':' + semAmpersand(c->currentText());
    } else if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
        // Date and time edits come through here too, as they derive from QAbstractSpinBox; the
        // text includes a spin box's prefix and suffix.
        if (!s->text().isEmpty()) linha = nome(w) + ':' + s->text();
    } else if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        const QString n = w->objectName().isEmpty() ? QStringLiteral("QRadioButton.") + semAmpersand(r->text()) : nome(w);
        linha = n + ':' + (r->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (auto* k = qobject_cast<const QCheckBox*>(w)) {
        linha = nome(w) + ':' + (k->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)) {
        return;  // buttons and static texts say nothing about the filter
    } else if (auto* l = qobject_cast<const QListWidget*>(w)) {
        if (l->count() == 0) return;
        linha = nome(w);
        // Writes all the items, selected or not, each on its own indented line below the name; the
        // closing semicolon comes after the last item.
        for (int i = 0; i < l->count(); ++i) linha += QStringLiteral("\r\n     ") + semAmpersand(l->item(i)->text());
    } else if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) {
        if (!m->toPlainText().isEmpty()) linha = nome(w) + ':' + m->toPlainText();
    } else if (auto* m2 = qobject_cast<const QTextEdit*>(w)) {
        if (!m2->toPlainText().isEmpty()) linha = nome(w) + ':' + m2->toPlainText();
    } else if (w->children().isEmpty() || qobject_cast<const QAbstractScrollArea*>(w)) {
        linha = QString::fromLatin1(w->metaObject()->className()) + ':' + w->objectName();
    } else {
        filhos(w, painel, linhas);  // a container
        return;
    }
    if (!linha.isEmpty()) linhas << linha + ';';
}

}  // namespace

QString DescricaoFiltro(const QWidget* painel) {
    QStringList linhas;
    if (painel) filhos(painel, painel, linhas);
    return linhas.join(QStringLiteral("\r\n"));
}
