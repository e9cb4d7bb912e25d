#pragma once
// Parlavo's log, LogParlavo.txt in the data folder: every result shown, and what went wrong where no
// window tells it (a dropped queue line, an FTP or broker error). Secrets are masked; writing never
// raises.
#include <QString>

QString ArquivoLogParlavo();
void GravaLogParlavo(const QString& linha);
