#pragma once
// "CRIAR CÓPIA DE SEGURANÇA": the folder and the name of a backup copy of the current
// database, the copy made by the backup engine, and the send of that copy to the maker.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDateTime>

class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QTreeView;
class TvdConnection;

class TfvdFormBackupCria2002 : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormBackupCria2002(QWidget* parent = nullptr);

    QTreeView* trDiretorios = nullptr;
    QLineEdit* edDiretorio = nullptr;
    QLineEdit* edNomeArquivo = nullptr;
    TvdBitBtn* btIniciar = nullptr;
    QGroupBox* gbInternet = nullptr;
    TvdBitBtn* btEnviarViaInternet = nullptr;

    // The folder the copy goes to (ends with "/"; empty when none can be written there).
    QString Pasta() const { return m_pasta; }
    void DefinePasta(const QString& pasta);
    QString ArquivoCopia() const { return m_arquivoCopia; }
    // The send file of the last send (empty when nothing was started).
    QString ArquivoEnvio() const { return m_arquivoEnvio; }
    // The moment the default name and the send file take; the clock unless a test sets it.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    void btIniciarClick();
    void btEnviarViaInternetClick();
    // The start button follows the folder and the name.
    void AtualizaBotoes();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    TvdConnection* conexao() const;
    QFileSystemModel* m_pastas = nullptr;
    QString m_pasta;
    QString m_arquivoCopia;
    QString m_arquivoEnvio;
};
