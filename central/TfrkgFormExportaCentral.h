#pragma once
// The championship export window of the older format: the participating farms exported,
// zipped and sent through the communication program or moved into a folder the user picks.
// The run itself is TExportacaoCampeonato; the window gives it the answers and the progress.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTreeView;
class TvdConnection;

class TfrkgFormExportaCentral : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfrkgFormExportaCentral(QWidget* dono = nullptr);

    QTableWidget* vdDBGrid2 = nullptr;
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbAteData = nullptr;
    QRadioButton* rbInternet = nullptr;
    QRadioButton* rbPasta = nullptr;
    QTreeView* trDiretorios = nullptr;
    QLineEdit* edDiretorio = nullptr;
    QLabel* lbExportacao = nullptr;

    // The folder the files are written and zipped in.
    static QString RetornaDiretorioPadrao();
    // Where the archives go: the folder picked in the tree with rbPasta, else the working folder.
    QString DefineDiretorioDestino() const;
    void AtualizaOpcaoInternet();
    void AbreGranjas();
    void ExportaGranjas();

protected:
    void showEvent(QShowEvent* e) override;
    void btConfirmarClick() override;

private:
    TvdConnection* conexao() const;
    void trDiretoriosChange();
    QFileSystemModel* m_pastas = nullptr;
};
