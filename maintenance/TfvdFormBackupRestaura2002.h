#pragma once
// "RECUPERAR CÓPIA DE SEGURANÇA": the backup files of a folder with their dates, one of them
// restored over the current database by the backup engine. After a restore the application-wide
// flag tells the main window to ask for the login again.
#include "maintenance/CopiasSeguranca.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QFileSystemModel;
class QStandardItemModel;
class QTreeView;

class TfvdFormBackupRestaura2002 : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormBackupRestaura2002(QWidget* parent = nullptr);

    QTreeView* trDiretorios = nullptr;
    QTreeView* lvArquivos = nullptr;
    TvdBitBtn* btIniciar = nullptr;

    void DefinePasta(const QString& pasta);
    QString Pasta() const { return m_pasta; }
    // The listed files, in the order shown.
    QStringList Arquivos() const;
    void OrdenaPorColuna(int coluna);  // 0 name, 1 date
    void SelecionaArquivo(const QString& nome);
    QString ArquivoEscolhido() const { return m_arquivo; }
    bool Restaurou() const { return m_restaurou; }
    void btIniciarClick();

private:
    void mostraLista();
    QFileSystemModel* m_pastas = nullptr;
    QStandardItemModel* m_lista = nullptr;
    QList<TArquivoCopia> m_copias;
    QString m_pasta;
    QString m_arquivo;
    bool m_restaurou = false;
};
