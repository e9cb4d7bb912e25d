#pragma once
// Input an entry form has not saved: what the user can change in its fields, kept when the form
// is ready or has saved, and compared when Escape would close it.
#include <QStringList>

class QWidget;

// One text per field of the panel, in creation order: two equal lists mean nothing was typed,
// picked or ticked in between.
QStringList EstadoCampos(const QWidget* painel);
// The panel's fields as they are now count as saved (marks the form as one that asks).
void MarcaCamposGravados(QWidget* form, const QWidget* painel);
// True when the form may close: it never marked its fields, nothing changed since, or the user
// answers Yes to "Os dados digitados ainda não foram gravados. Deseja sair sem gravá-los?".
bool PodeDescartarDigitacao(const QWidget* form, const QWidget* painel);
