#pragma once
// The swine product's texts: reproductive states, situations, batch states and the
// product's messages. Empty until InicializaTextos assigns their translations at start.
// Rows whose key the shared texts also carry assign those shared variables again.
#include "core/text/MensagensVd.h"

#define MSG(v, k, t) extern QString v;
#define MSG_ESP(v, k, t, m) extern QString v;
#define MSG_OUTRA(v, k, t)
#define MSG_ESP_OUTRA(v, k, t, m)
#include "core/text/MensagensMr.inc"
#undef MSG
#undef MSG_ESP
#undef MSG_OUTRA
#undef MSG_ESP_OUTRA

// Start-up text procedure of the product (runs after CarregaMensagens).
void InicializaTextos();
