#pragma once
// The one translation entry of the suite: what the translation hook (set at start to the
// translation controller) makes of a text; the text itself when there is no hook or the
// hook has no translation for it.
#include <QString>
#include <functional>

// chave: the translation id; empty looks the text itself up.
QString Traduz(const QString& texto, const QString& chave = {});
// The caption without its first "&" (the keyboard mark), as messages and lists name a field.
QString SemAtalho(QString texto);
// Translated, without its first "&": a caption for a pick list, column or literal.
QString TraduzSemAtalho(const QString& texto);

// The hook Traduz asks. The application object installs one that forwards to its own
// OnTraduzTexto, so core text code never needs the application object.
using TGanchoTraducao = std::function<void(const QString& texto, const QString& chave, QString& resultado)>;
void DefineGanchoTraducao(TGanchoTraducao gancho);
