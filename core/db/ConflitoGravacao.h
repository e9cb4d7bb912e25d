#pragma once
// Two users writing the same rows at once. The engine refuses one of the writes whole (lock
// conflict, deadlock, update conflict, or a row another user has just created under a guarding
// unique constraint, named UNQ_*); the connection raises EvdConflitoGravacao for it, whose
// Mensagem() tells the user to save again while what() keeps the engine's text for the logs.
#include "core/util/Excecoes.h"

#include <QString>

class EvdConflitoGravacao : public EvdErroBanco {
public:
    using EvdErroBanco::EvdErroBanco;
};

// Whether the engine's text is such a collision.
bool EhConflitoGravacao(const QString& textoBanco);
// What the user reads then.
QString MensagemConflitoGravacao();
