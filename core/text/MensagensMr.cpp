#include "core/text/MensagensMr.h"

#include "core/text/Traduz.h"

#define MSG(v, k, t) QString v;
#define MSG_ESP(v, k, t, m) QString v;
#define MSG_OUTRA(v, k, t)
#define MSG_ESP_OUTRA(v, k, t, m)
#include "core/text/MensagensMr.inc"
#undef MSG
#undef MSG_ESP
#undef MSG_OUTRA
#undef MSG_ESP_OUTRA

void InicializaTextos() {
    using namespace MensagensDetalhe;
#define MSG(v, k, t) v = Traduz(QString::fromUtf8(t), QString::fromUtf8(k));
#define MSG_OUTRA(v, k, t) MSG(v, k, t)
#define MSG_ESP(v, k, t, m) v = TextoEspecial(v, k, t, m);
#define MSG_ESP_OUTRA(v, k, t, m) MSG_ESP(v, k, t, m)
#include "core/text/MensagensMr.inc"
#undef MSG
#undef MSG_ESP
#undef MSG_OUTRA
#undef MSG_ESP_OUTRA
}
