#pragma once
// The data folder holds the database, settings with credentials, logs and backups: only
// the user who runs the programs may read it.
#include <QString>

// Makes everything the process creates from now on readable by its owner only (umask
// 077), takes every right of group and others from the data folder and what already lies
// in it (so folders become 0700 and files 0600), and ciphers a clear support mail password left in Sistema.ini. Run once at start.
void ProtegeDadosAoIniciar();
// The folder and everything below it closed to group and others; false when a mode could not be set.
bool RestringePasta(const QString& pasta);
