#pragma once
// The date check of the maternity forms that move a lactating sow's piglets (nurse sow,
// collective and piglet movements), on the record the lactating-sow controller loaded.
#include "data/herd/MatrizLactanteController.h"

class TvdConnection;
class TvdDate;
class TvdQuery;
class TvdStaticText;

// With `mensagem`: a date before the previous operation or after the next one shows the
// error, clears and focuses the date and aborts; then the litter's mean age is checked
// against the "IdadeMedia" row on which `qyParam` stands (none: not checked) (outside the permitted range it
// aborts, outside the acceptable one it marks `rotulo`). Without `mensagem` a date out of
// order is only cleared (and false returned). An empty date or no sow passes.
bool ValidaDataOperacao(const THistoricoMatrizLactante& h, TvdDate* data, TvdStaticText* rotulo, TvdQuery& qyParam,
                        bool mensagem);

// A sow lookup that found no lactating sow for the typed tag: when the tag is a sow of the
// farm that is not active, or not lactating, says why ("A matriz ... não pode registrar
// movimentação de leitão porque está ...") and clears `mostraMensagem`.
void ExplicaMatrizNaoLactante(TvdConnection* conexao, const QString& id, bool& mostraMensagem);
