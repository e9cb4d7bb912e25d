/*
 * Sets up a folder tree on a QFileSystemModel and selects a folder in it, although the model reads
 * folders in the background. The wanted path is kept as a property of the tree, shared by the
 * directoryLoaded handler and the delayed retries, and cleared once that folder has been read.
 * MontaArvorePastas must come first, since SelecionaPastaArvore does nothing on a tree without
 * such a model.
 */
#include "ui/controls/ArvorePastas.h"

#include "core/util/SistemaIni.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

namespace {
const char* const kPastaPedida = "mirelPastaPedida";

void seleciona(QTreeView* arvore, QFileSystemModel* modelo, const QString& pasta) {
    const QModelIndex no = modelo->index(pasta);
    if (!no.isValid()) return;
    for (QModelIndex acima = no.parent(); acima.isValid(); acima = acima.parent()) arvore->expand(acima);
    if (arvore->currentIndex() != no) {
        // Listeners of the selection model are not told, so they do not take this for a choice by
        // the user.
        QSignalBlocker bloqueio(arvore->selectionModel());
        arvore->setCurrentIndex(no);
    }
    arvore->scrollTo(no, QAbstractItemView::PositionAtCenter);
}
}  // namespace

QString RaizArvorePastas() {
    const QString raiz = LeIniSistema(QStringLiteral("TShellTreeView"), QStringLiteral("Root"), QStringLiteral("rfMyComputer")).trimmed();
    // An empty setting, the default name or a path that is not a folder all fall back to the file
    // system root.
    if (raiz.isEmpty() || raiz.compare(QLatin1String("rfMyComputer"), Qt::CaseInsensitive) == 0 || !QFileInfo(raiz).isDir())
        return QDir::rootPath();
    return QFileInfo(raiz).absoluteFilePath();
}

QFileSystemModel* MontaArvorePastas(QTreeView* arvore) {
    auto* modelo = new QFileSystemModel(arvore);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    const QString raiz = RaizArvorePastas();
    modelo->setRootPath(raiz);
    arvore->setModel(modelo);
    arvore->setRootIndex(modelo->index(raiz));
    for (int c = 1; c < modelo->columnCount(); ++c) arvore->hideColumn(c);
    arvore->header()->hide();
    // The folders load as they are read: the one asked for is selected once it is there.
    QObject::connect(modelo, &QFileSystemModel::directoryLoaded, arvore, [arvore, modelo](const QString& lida) {
        const QString pedida = arvore->property(kPastaPedida).toString();
        if (pedida.isEmpty()) return;
        seleciona(arvore, modelo, pedida);
        // once it is read the user's browsing is left alone
        if (lida == pedida) arvore->setProperty(kPastaPedida, QString());
    });
    return modelo;
}

void SelecionaPastaArvore(QTreeView* arvore, const QString& pasta) {
    auto* modelo = qobject_cast<QFileSystemModel*>(arvore->model());
    if (!modelo) return;
    const QString caminho = QDir(pasta).absolutePath();
    arvore->setProperty(kPastaPedida, caminho);
    // asking for the index makes the model read the folders on the way; they come in a moment
    seleciona(arvore, modelo, caminho);
    for (int espera : {150, 500, 1500})
        QTimer::singleShot(espera, arvore, [arvore, modelo, caminho] {
            // A retry acts only while the request is pending or the folder is still current, so it
            // does not pull the user back.
            if (arvore->property(kPastaPedida).toString() == caminho || arvore->currentIndex() == modelo->index(caminho))
                seleciona(arvore, modelo, caminho);
        });
}
