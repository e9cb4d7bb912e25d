/*
 * Expands one table twice: first to define the product's text variables, then in InicializaTextos
 * to assign their translations.
 */
#include "core/text/MensagensMr.h"

#include "core/text/Traduz.h"

#define MENSAGENS_TABELA "core/text/MensagensMr.inc"
#define MENSAGENS_MODO MENSAGENS_DEFINE
#include "core/text/MensagensExpande.inc"

void InicializaTextos() {
    using namespace MensagensDetalhe;
#define MENSAGENS_TABELA "core/text/MensagensMr.inc"
#define MENSAGENS_MODO MENSAGENS_ATRIBUI
#include "core/text/MensagensExpande.inc"
}
