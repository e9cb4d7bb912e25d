#pragma once
// "IMPORTAR DADOS TRIALIS": the cooperative's feed or financial file of the current farm, taken
// from a folder of the computer or from the alliance's FTP server, in four numbered steps. The
// imports themselves are customers/ulmbrook/UlmbrookImportacao, without a window.
#include "core/app/ClienteFTP.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QStringList>

class QFileSystemModel;
class QTreeView;
class QTreeWidget;
class TvdConnection;
class TvdRadioButton;

class TfcusUlmbrookImportador : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookImportador(QWidget* parent = nullptr);

    TvdRadioButton* rbRacao = nullptr;
    TvdRadioButton* rbFinanceiro = nullptr;
    TvdRadioButton* rbLocal = nullptr;
    TvdRadioButton* rbFTP = nullptr;
    QTreeView* trDiretorios = nullptr;
    QTreeWidget* lvArquivos = nullptr;
    TvdLabel* stConfirmar2 = nullptr;
    TvdBitBtn* btIniciar = nullptr;
    TvdBitBtn* btMapeamento = nullptr;

    enum TColunaOrdem { OrdemNome = 0, OrdemData = 1 };

    // The kind ('R' or 'F') and the place chosen, the folder, the file and the mask in force.
    QChar Tipo() const;
    bool ModoFTP() const;
    QString Pasta() const { return m_pasta; }
    QString ArquivoEscolhido() const { return m_arquivo; }
    QString Mascara() const { return m_mascara; }
    QStringList ArquivosServidor() const { return m_listaFTP; }

    // Step 1: "Ração" or "Financeiro" (the rest follows as a click does).
    void SelecionaTipoArquivo(QChar tipo);
    // Step 2, local: a folder of the tree; taken when it exists and is absolute.
    void SelecionaPasta(const QString& pasta);
    // Step 2: "Local" or "FTP".
    void SelecionaLocal(bool ftp);
    // Step 3: the list of the folder (or of the "ftp" folder) under the mask, sorted by date.
    void CarregaListaArquivos();
    void OrdenaPor(TColunaOrdem coluna);
    // Step 3: a name of the list (empty: none).
    void SelecionaArquivo(const QString& nome);
    // Step 4.
    void IniciaImportacao();

protected:
    void FormCreate() override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TvdConnection* conexao() const;
    void atualizaBotaoIniciar();
    bool abreMapeamento();
    QFileSystemModel* m_pastas = nullptr;
    QString m_prefixo;
    QString m_pasta;
    QString m_arquivo;
    QString m_mascara;
    QStringList m_listaFTP;
    TColunaOrdem m_ordem = OrdemData;
    TClienteFTP m_ftp;
};
