/*
 * Expands one message table twice: at file level to define the texts, and inside the load function
 * to assign them.
 */
#include "programs/hollerin/TextosHollerin.h"

#include "core/text/Traduz.h"

#define MENSAGENS_TABELA "programs/hollerin/MensagensHollerin.inc"
#define MENSAGENS_MODO MENSAGENS_DEFINE
#include "core/text/MensagensExpande.inc"

void CarregaMensagensHollerin() {
    CarregaMensagens();
#define MENSAGENS_TABELA "programs/hollerin/MensagensHollerin.inc"
#define MENSAGENS_MODO MENSAGENS_ATRIBUI
#include "core/text/MensagensExpande.inc"
}
