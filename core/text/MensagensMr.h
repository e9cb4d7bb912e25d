#pragma once
// The swine product's texts: reproductive states, situations, batch states and the
// product's messages. Empty until InicializaTextos assigns their translations at start.
// Rows whose key the shared texts also carry assign those shared variables again.
#include "core/text/MensagensVd.h"

#define MENSAGENS_TABELA "core/text/MensagensMr.inc"
#define MENSAGENS_MODO MENSAGENS_DECLARA
#include "core/text/MensagensExpande.inc"

// Start-up text procedure of the product (runs after CarregaMensagens).
void InicializaTextos();
