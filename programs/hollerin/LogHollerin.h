#pragma once
// Hollerin's log, LogHollerin.txt in the data folder: the start of an unattended run, an invalid
// command line, a diagnosis that failed and every error of a run nobody watches. Writing never raises.
#include <QString>

QString ArquivoLogHollerin();
// One line: the date and time, "->" and the text; an empty text writes an empty line.
void GravaLogHollerin(const QString& texto);
