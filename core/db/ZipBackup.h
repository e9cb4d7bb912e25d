#pragma once
// The suite's one zip writer: an archive holding one entry, a file stored under its bare
// file name. The zipped form of a backup (.fbkz) is such an archive of the .fbk file.
#include <QString>

// Writes `arquivoZip` (replacing one already there) holding `arquivo` as its one entry; the
// file itself stays. Built under a temporary name, so a failure leaves no half archive.
// Throws EvdErro.
void CompactaArquivo(const QString& arquivo, const QString& arquivoZip);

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
