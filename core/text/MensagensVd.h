#pragma once
// The shared message texts (titles, buttons, period words, backup, exports, login,
// finance, feed-mill options, the restore utility, users, the update offer). Each is
// empty until CarregaMensagens assigns it its translation at start; callers pass the
// variable to a message routine with values for its "%p" placeholders.
#include <QString>

#define MSG(v, k, t) extern QString v;
#define MSG_ESP(v, k, t, m) extern QString v;
#define MSG_OUTRA(v, k, t)
#define MSG_ESP_OUTRA(v, k, t, m)
#include "core/text/MensagensVd.inc"
#undef MSG
#undef MSG_ESP
#undef MSG_OUTRA
#undef MSG_ESP_OUTRA

// Start-up text procedure: every variable above := Traduz(default text, key).
void CarregaMensagens();

namespace MensagensDetalhe {
// Rows that are built or post-processed instead of translated as they stand.
enum ModoTexto { SemE, Dias, Propria, Conexao, Corrompido, ComCRLF };
QString TextoEspecial(const QString& atual, const char* chave, const char* texto, ModoTexto modo);
// The maintenance notice of Firebird installations (empty on others).
QString AvisoManutencao();
}
