#pragma once
// "Importação de dados do VANDOREL CENTRAL": the progress of the central registrations import
// (data/herd/CadastrosCentral), a step per section; Cancelar stops it with everything undone.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QLabel;
class QProgressBar;
class TvdConnection;

class TfmrImportaCadastrosCentral : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrImportaCadastrosCentral(QWidget* dono = nullptr);

    QProgressBar* Gauge = nullptr;
    QLabel* lbPercentual = nullptr;
    QLabel* lbTabela = nullptr;
    QProgressBar* Animacao = nullptr;  // the busy indicator
    bool Continuar = true;
    int Passo = 0;
    int TotalPassos = 15;

    // The whole import of the file; raises on failure (EAbortSilencioso after Cancelar), with
    // everything undone and the file kept.
    void ImportaArquivo(TvdConnection& conexao, const QString& arquivo, const QString& nmIntegradora);
    void AvancaPasso(int passo, const QString& cabecalho);
    void MostraProgresso(int passo);

protected:
    void FormCreate() override;
    void btCancelarClick() override;
};

// After a login: when the central file is in the data folder, the window shown (not modal)
// over the import and freed; nothing without the file. Errors reach the caller.
void ImportaCadastrosCentralSeHouver(TvdConnection& conexao, const QString& nmIntegradora, QWidget* dono);
