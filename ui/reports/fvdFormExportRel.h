#pragma once
// The export dialog: file kind, folder and file name. It asks before writing over files
// that exist; the caller then exports to ArquivoExportacao() with the chosen kind.
#include "reportengine/Exportacao.h"

#include <QDialog>
#include <functional>

class QFileSystemModel;
class QLineEdit;
class QRadioButton;
class QTreeView;

class TfvdFormExportRel : public QDialog {
    Q_OBJECT
public:
    // paginas: the report's page count (an HTML export writes one file per page).
    explicit TfvdFormExportRel(int paginas = 1, QWidget* dono = nullptr);

    QString ArquivoExportacao() const { return m_arquivo; }
    TTipoExportacao TipoExportacao() const;
    void SetTipoExportacao(TTipoExportacao t);
    QString Pasta() const { return m_pasta; }
    // A local folder: shown and kept (with a trailing "/"); anything else clears the folder and the name.
    void SelecionaPasta(const QString& caminho);
    void SetNomeArquivo(const QString& nome);
    // The confirm button: validation, path, overwrite question; closes with OK when all is well,
    // the folder kept as the next export's start.
    bool Confirma();
    // Where the dialog starts: the folder of the last export (Sistema.ini [Exportacao]
    // UltimaPasta) while it exists, else the data folder.
    static QString PastaExportacao();

    QLineEdit* edNomeArquivo = nullptr;
    QLineEdit* edDiretorio = nullptr;
    QRadioButton *rbExcel = nullptr, *rbWord = nullptr, *rbPDF = nullptr, *rbHTML = nullptr;
    QTreeView* trDiretorios = nullptr;

private:
    bool ValidaCamposObrigatorios();
    QFileSystemModel* m_modelo = nullptr;
    QString m_pasta;
    QString m_arquivo;
    int m_paginas;
};
