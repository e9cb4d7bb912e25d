#pragma once
// Translation of a window's widgets at run time: captions, titles, hints, list items
// and actions, each looked up by "<form>_<widget>" first and then by its text.
#include <QString>
#include <QStringList>

class QWidget;
class QObject;

// The application's OnTraduzComponente hook: the window title and every widget and action below.
void TraduzFormulario(QWidget* formulario);
void TraduzComponentes(QWidget* dono);
void TraduzControle(QWidget* controle, QWidget* dono);
// Every line that is not blank becomes its translation.
void TraduzItens(QStringList& itens);
// Lines "field;label;...": the label is translated and loses its first "&".
void TraduzListaComRotulo(QStringList& linhas);
QString RetornaIdComponente(const QObject* controle, const QObject* dono);
QString RetornaIdHint(const QObject* controle, const QObject* dono);
