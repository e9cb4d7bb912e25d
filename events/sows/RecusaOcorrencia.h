#pragma once
// Why an animal typed into an occurrence form (death, discard, reproductive loss, gilt
// heat, skipped heat) was not in its lookup's list, in the user's words. No window here:
// the form shows what this returns (TRecusaMatriz of RecusaMatriz.h).
#include "events/sows/RecusaMatriz.h"

enum class TFormOcorrencia {
    Morte,          // females must be empty or gestating
    Descarte,       // only a lactating female is explained
    PerdaReprodutiva,
    CioMarra,
    SaltaCio,
};

// flAnimal 'M' female, 'R' boar; `evento` the event's name in the message.
TRecusaMatriz ExplicaRecusaOcorrencia(TvdConnection& conexao, TFormOcorrencia forma, QChar flAnimal, const QString& digitado,
                                      const QString& evento);
