#pragma once
// Where the suite keeps its files. Everything the programs write (BD_CONFIG.ini,
// Sistema.ini, form.custom, logs, temp, the default database) lives in the data
// folder; read-only files that ship with the programs live in the share folder.
#include <QString>

namespace Pastas {
// MIREL_HOME when set, else $XDG_DATA_HOME/Mirel (~/.local/share/Mirel). Ends with "/"; created on demand.
QString Dados();
// The installed share folder (scripts, report templates, language file, images). Ends with "/".
QString Compartilhada();
// A file in the data folder.
QString ArquivoDados(const QString& nome);
// A file in the share folder.
QString ArquivoCompartilhado(const QString& nome);
}
