#pragma once
// Version numbers "major.minor.release.build" and their comparable integer form.
#include <QString>

// The n-th part (from 1) with at least two digits; "00" when missing or not a number.
QString RetornaParteVersao(int n, const QString& versao);
// The four parts so written, as one integer: "7.2.5.3" is 7020503, "7.x.5.3" is 7000503.
qint64 RetornaNumeroVersao(const QString& versao);
// The version of one of the suite's program files (the build's own version); empty for any other file.
QString RetornaVersaoArquivo(const QString& arquivo);
