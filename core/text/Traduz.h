#pragma once
// The one translation entry of the suite: the text itself, or what the application's
// translation hook (set at start to the translation controller) makes of it.
#include <QString>

// chave: the translation id; empty looks the text itself up.
QString Traduz(const QString& texto, const QString& chave = {});
