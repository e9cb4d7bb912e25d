#pragma once
// Texts of the forms and controls through the application's translation hook
// (vdAplicacao.OnTraduzTexto); the text itself when there is no hook or no translation.
#include <QString>

QString TraduzTextoUI(const QString& texto, const QString& chave = {});
