#pragma once
// "Exportação de Dados - VANDOREL": the championship farms exported with the synchronisation
// exporter, everything, the last months or the changes since the last confirmed synchronisation;
// each farm's files handed to Parlavo, or moved to a folder of the user's.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <functional>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTreeView;
class TfvdFormPercentual2002;
class TvdConnection;

class TfmrFormExportaVandorel : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrFormExportaVandorel(QWidget* dono = nullptr);

    QLabel* vdLabel1 = nullptr;
    QTableWidget* vdDBGrid1 = nullptr;
    QRadioButton* rbTodos = nullptr;
    QRadioButton* rbAteData = nullptr;
    QRadioButton* rbSincronizar = nullptr;
    QRadioButton* rbInternet = nullptr;
    QRadioButton* rbPasta = nullptr;
    QTreeView* trDiretorios = nullptr;
    QLineEdit* edDiretorio = nullptr;
    QLabel* lbExportacao = nullptr;

    // Whether the computer is online; the platform's answer unless a test sets another.
    static void DefineConectadoInternet(std::function<bool()> conectado);
    // The folder picked in the tree (as the tree gives it); the tree's handler calls it.
    void EscolhePasta(const QString& pasta);
    // Where the files go: the picked folder with rbPasta, else the working folder.
    QString PastaDestino() const;
    // The text kept when the user declined to send inconsistent data.
    const QString& MensagemAbortada() const { return m_mensagemAbortada; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    void btCancelarClick() override;

private:
    TvdConnection& conexao() const;
    void abreGranjas();
    // False when the run stops here (no farm, or the user declined).
    bool verificaInconsistencias(TfvdFormPercentual2002& progresso);
    void exporta(TfvdFormPercentual2002& progresso);

    QFileSystemModel* m_pastas = nullptr;
    QString m_mensagemAbortada;
    QString m_release;
    QString m_pastaEscolhida;
    QString m_pastaTrabalho;
    int m_contador = 0;
};
