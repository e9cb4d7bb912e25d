#pragma once
// Small texts of the herd screens.
#include <QString>

// "1 leitão", "3 leitões" (translated word).
QString FormataQuantidadeLeitoes(int n);
// The text, or "NULL" when it is empty or only blanks (the text itself still goes
// through TextoSQL when it is written into SQL).
QString RetornaValorOuNull(const QString& texto);
// Captions of the first and second identification columns ("Brinco", "Mossa", "Tatuagem").
QString NomeIdentificacao(const QString& flag);
QString RotuloId1();
QString RotuloId2();
