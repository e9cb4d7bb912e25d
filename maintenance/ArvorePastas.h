#pragma once
// The folder tree of the backup windows: folders only, from the root Sistema.ini names, and a
// folder chosen by the program shown selected once the file system has been read that far.
#include <QString>

class QFileSystemModel;
class QTreeView;

QFileSystemModel* MontaArvorePastas(QTreeView* arvore);
// Selects the folder without firing the tree's selection handlers.
void SelecionaPastaArvore(QTreeView* arvore, const QString& pasta);
