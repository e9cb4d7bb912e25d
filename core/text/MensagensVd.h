#pragma once
// The shared message texts (titles, buttons, period words, backup, exports, login,
// finance, feed-mill options, the restore utility, users, the update offer). Each is
// empty until CarregaMensagens assigns it its translation at start; callers pass the
// variable to a message routine with values for its "%p" placeholders.
#include <QString>

#define MENSAGENS_TABELA "core/text/MensagensVd.inc"
#define MENSAGENS_MODO MENSAGENS_DECLARA
#include "core/text/MensagensExpande.inc"

// Start-up text procedure: every variable above := Traduz(default text, key).
void CarregaMensagens();

namespace MensagensDetalhe {
// Rows that are built or post-processed instead of translated as they stand.
enum ModoTexto { SemE, Dias, Propria, Conexao, Corrompido, ComCRLF };
QString TextoEspecial(const QString& atual, const char* chave, const char* texto, ModoTexto modo);
// The maintenance notice of Firebird installations (empty on others).
QString AvisoManutencao();
}
