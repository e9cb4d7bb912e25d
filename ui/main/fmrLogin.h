#pragma once
// The product's login dialog: user, password and the farm to work on, plus the two
// start-up options. The rules live in TValidacaoLogin; this window only gathers and shows.
#include "ui/main/ValidacaoLogin.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TvdConnection;

class TfmrLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfmrLogin(QWidget* dono = nullptr);

    // The remembered user and farm ([Login], then Sistema.ini [Identificacao]).
    void PreencheUltimoLogin();
    // The confirmation: validates and, when accepted, closes with OK.
    void btConfirmarClick();

    const TUsuario& UsuarioLogado() const { return m_usuario; }
    QString cdEmpresa() const;
    QString nmEmpresa() const;
    // Selects a farm of the list by code; false when it is not listed.
    bool SelecionaGranja(const QString& cdEmpresa);

    QLabel* lbUsuario;
    QLabel* lbSenha;
    QLineEdit* ebUsuario;
    QLineEdit* ebSenha;
    QComboBox* seGranja;
    QGroupBox* gbAgenda;
    QCheckBox* cbChecagens;
    QCheckBox* cbAgenda;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaGranjas();
    void defineNomeUsuario(const QString& cdUsuario);
    TvdConnection* conexao() const;

    TUsuario m_usuario;
    bool m_mostrado = false;
};
