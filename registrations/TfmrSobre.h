#pragma once
// The about window: the program's release, the computer's facts, the support contacts and the
// three per-installation preferences of Sistema.ini (update check, backup sending, backup folder),
// written when the window closes.
#include "ui/forms/TfvdFormBase2002.h"

#include <QString>

class QCheckBox;
class QLabel;
class TvdBitBtn;
class TvdEdit;

// The maker's support contacts: Sistema.ini [Atendimento] Fone, Email and Skype, with these defaults.
struct TContatosSuporte {
    QString fone;
    QString email;
    QString skype;
};
TContatosSuporte LeContatosSuporte();

// The processor clock as the window shows it: "2.394,45 MHz".
QString TextoVelocidadeCPU(double mhz);
// The operating system's description, at most 50 characters (the whole text goes in the hint).
QString TextoSistemaOperacional(const QString& descricao);

class TfmrSobre : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfmrSobre(QWidget* parent = nullptr);

    QLabel* lbNome = nullptr;
    QLabel* lbVersao = nullptr;
    QLabel* lbAtualizacao = nullptr;
    QLabel* lbPublicacao = nullptr;
    QLabel* lbClock = nullptr;
    QLabel* lbSO = nullptr;
    QLabel* lbMemoria = nullptr;
    QLabel* lbCPU = nullptr;
    QLabel* lbFone = nullptr;
    QLabel* lbEmail = nullptr;
    QLabel* lbSkype = nullptr;
    QCheckBox* cbBaixaAutomaticamente = nullptr;
    QCheckBox* cbEnviaBackup = nullptr;
    QCheckBox* cbPastaBackup = nullptr;
    TvdEdit* edtCaminhoBackup = nullptr;
    TvdBitBtn* btDir = nullptr;
    TvdBitBtn* btFechar = nullptr;

    void cbPastaBackupClick();
    void btDirClick();
    // False (with "Diretório inválido" and the focus kept on the edit) when the text is not an existing folder.
    bool edtCaminhoBackupExit();
    // The mail handler's address for the support e-mail.
    QString EnderecoEmail() const;
    void lbEmailClick();

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
