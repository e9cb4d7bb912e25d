#pragma once
// The zipped form of a backup (.fbkz): a zip archive holding one entry, the .fbk
// file, stored under its bare file name.
#include <QString>

// Zips `arquivoFbk` into <name>.fbkz beside it (replacing one already there) and
// deletes the .fbk; returns the archive's path. `dividir` asks for split volumes,
// which this archive format does not offer here: the archive is always one file.
// Throws EvdErro.
QString CompactaBackup(const QString& arquivoFbk, bool dividir = false);
// Extracts the archive's first entry beside it as <archive name without the final "z">
// (x.fbkz gives x.fbk), replacing one already there; returns that path. Throws EvdErro.
// With `destino` the entry is written there instead.
QString DescompactaBackup(const QString& arquivoFbkz, const QString& destino = {});
// x.fbk -> x.fbkz (any other name gets ".fbkz" appended).
QString NomeBackupCompactado(const QString& arquivoFbk);
