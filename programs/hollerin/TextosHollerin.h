#pragma once
// Hollerin's texts (MensagensHollerin.inc), translated at start by CarregaMensagensHollerin; the
// shared texts it also uses come from core/text/MensagensVd.h. The log lines are written as they
// are, untranslated, so support reads one language.
#include "core/text/MensagensVd.h"

#include <QString>

#define MENSAGENS_TABELA "programs/hollerin/MensagensHollerin.inc"
#define MENSAGENS_MODO MENSAGENS_DECLARA
#include "core/text/MensagensExpande.inc"

// The version the window's title shows.
inline const QString kVersaoHollerin = QStringLiteral("3.2.2");

// Start-up text procedure: the shared texts, then Hollerin's own.
void CarregaMensagensHollerin();
