#pragma once
// Access rights of the logged-in user: the keys of each kind of control, and the one
// opening of a form by name that every path (menu, bar button, form button, tree
// node, a call from code) goes through, so a denied form cannot be opened at all.
#include <QString>

class QMdiArea;
class QTreeWidget;
class QWidget;

QString ChaveAcessoMenu(const QString& nomeForm);                      // "<form>-M"
QString ChaveAcessoBotao(const QString& nomeForm);                     // "<form>-B"
QString ChaveAcessoBarra(const QString& dono, int tag);                // "<owner>-<tag>-P"
QString ChaveAcessoArvore(const QString& dono, const QString& idNo);  // "<owner>-<node>-T"

// When the denied list could not be read, nothing is allowed to anyone but the administrator.
void DefineFalhaLeituraAcessos(bool falhou);
bool FalhaLeituraAcessos();

// One item: the administrator may use all; otherwise the application object's rule,
// except that with security on nothing is allowed before a login or after a failed read.
bool AcessoPermitido(const QString& chave);
// A form by name: denied when its menu entry, its form button or its register-button
// entry is denied.
bool PodeAbrirFormulario(const QString& nomeForm);

QString MensagemAcessoNegado();

// Opens a form by name: form.custom replacement, access check, class "T" + name from the
// registry; an open MDI child of that class is brought to the front; a dialog is shown
// modally; any other window becomes an MDI child of the area (or a window of its own).
// Null when refused (the message has been shown) or when the form was a dialog.
QWidget* AbreFormularioPorNome(const QString& nomeForm, QMdiArea* area, QWidget* dono);

// Tree nodes carry their id in column 0 under this role; a denied node is hidden.
constexpr int PapelIdNoArvore = 0x0100 + 1;  // Qt::UserRole + 1
void AplicaAcessoArvore(QTreeWidget* arvore, const QString& nomeDono);
