#pragma once
// "Configurar Peltrin": the folder of the partner file "Peltrin.txt", whether the program writes
// it at each start, and the file written now. Its reads and writes are
// customers/peltrin/ConfiguracaoPeltrin.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <functional>

class QLabel;
class QPushButton;
class TvdEdit;
class TvdRadioGroup;

class TfcusPeltrinConfig : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfcusPeltrinConfig(QWidget* dono = nullptr);

    QLabel* lblCaminhoArquivo = nullptr;
    TvdEdit* edtCaminhoArquivo = nullptr;
    QPushButton* btnCaminhoArquivo = nullptr;
    TvdRadioGroup* rgGerarAutomatico = nullptr;
    QLabel* lblGerarArquivo = nullptr;
    QPushButton* btnGerarArquivo = nullptr;

    // The folder dialog (the platform's by default): the chosen folder, empty when cancelled.
    static std::function<QString(QWidget* dono, const QString& titulo, const QString& inicio)> OnEscolhePasta;

    void btnCaminhoArquivoClick();
    void btnGerarArquivoClick();
    void btConfirmarClick() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;  // the caption is a button too
};
