#pragma once
// The pre-cull mark of a chosen sow: flag "S" paints her caption and the lookup's text in
// the alert colour, shows the caption's alert mark with "Matriz Pré-Descartada" and the
// information of her pre-cull; "N" brings the normal colours back; any other flag changes
// nothing.
#include <QString>

class QLineEdit;
class TvdConnection;
class TvdStaticText;

// Returns true for "S", false for "N"; `atual` for any other flag.
bool AplicaMarcaPreDescarte(TvdStaticText* rotulo, QLineEdit* campo, const QString& flag, TvdConnection* conexao, int cdMatriz,
                            bool atual = false);
