#pragma once
// The backup files (".fbk", ".fbkz") opened by Hollerin: the file type and the program's entry are
// the files the installation writes for everyone (share/area_de_trabalho); the support shortcut
// writes them for the current user, naming this program, and makes Hollerin their default.
#include <QString>

inline const QString kTipoCopiaSeguranca = QStringLiteral("application/x-mirel-copia-seguranca");

// `programa`: the path the entry starts. Empty when done, else the reason.
QString RegistraAssociacaoCopias(const QString& programa);
// The program's entry with `programa` in its command (quoted as the entry format asks).
QString EntradaProgramaHollerin(const QString& modelo, const QString& programa);
