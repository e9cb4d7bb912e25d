#pragma once
// The folder tree of the suite's windows (backups, exports, imports): folders only, from the root
// Sistema.ini names, and a folder chosen by the program shown selected once the file system has
// been read that far.
#include <QString>

class QFileSystemModel;
class QTreeView;

// The tree's root: Sistema.ini [TShellTreeView] Root; its default "rfMyComputer" (and any value
// that is not a folder here) stands for the file-system root.
QString RaizArvorePastas();

QFileSystemModel* MontaArvorePastas(QTreeView* arvore);
// Selects the folder without firing the tree's selection handlers.
void SelecionaPastaArvore(QTreeView* arvore, const QString& pasta);
