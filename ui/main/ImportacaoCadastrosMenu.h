#pragma once
// The central registrations import the main window runs after every login, once the
// integrator's name is read (the program's start sets it, so this window links no central
// library; nothing is done without it). Its errors are shown by the main window.
#include <QString>
#include <functional>

class QWidget;
class TvdConnection;

void DefineImportacaoCadastrosCentral(std::function<void(TvdConnection&, const QString& nmIntegradora, QWidget* dono)> importacao);
