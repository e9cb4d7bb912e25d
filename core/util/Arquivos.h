#pragma once
// Files and folders the suite writes: its temp folder, copies, clean-ups and the
// check that a folder can be written before anything is saved there.
#include <QString>

// Copies, overwriting the target; false when it fails.
bool CopiaArquivo(const QString& origem, const QString& destino);
// The data folder's "temp", created when missing; ends with "/".
QString RetornaPastaTemp();
// Deletes the folder's files (and, recursively, its sub-folders' files); `remove` removes
// the folder itself (and the emptied sub-folders) at the end.
void ExcluiPasta(const QString& pasta, bool recursivo, bool remove);
// A new file can be created there (a probe file is created and deleted again).
bool PastaGravavel(const QString& pasta);
// PastaGravavel; when it fails and `levanta` is set, throws EvdErro naming the folder.
bool VerificaPastaGravavel(const QString& pasta, bool levanta);

// The path with its last part in the letter case stored on disk (a trailing separator
// stays); `achou` says whether that part exists. Paths from other computers' settings
// may name files in another case.
QString RetornaNomeReal(const QString& caminho, bool* achou = nullptr);
// Every part in its stored case, stopping at the first part not found.
QString RetornaCaminhoReal(const QString& caminho);
