#pragma once
// The framework's login dialog: user name and password checked against evdUsuario.
// A product derives from it and replaces the validation (see TfmrLogin).
#include "ui/main/ValidacaoLogin.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TvdConnection;

class TfvdFormLogin2002 : public QDialog {
    Q_OBJECT
public:
    explicit TfvdFormLogin2002(QWidget* dono = nullptr);

    // The remembered user (and farm) offered when the dialog is shown.
    virtual void PreencheUltimoLogin();
    // The confirmation: validates and, when accepted, closes with OK; a refusal keeps the dialog open.
    void btConfirmarClick();

    const TUsuario& UsuarioLogado() const { return m_usuario; }

    QLabel* lbUsuario;
    QLabel* lbSenha;
    QLineEdit* ebUsuario;
    QLineEdit* ebSenha;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

protected:
    // The rules; the result names the field a refusal puts the focus on.
    virtual TResultadoLogin Executa_Validacao();
    // After an accepted validation, before the dialog closes.
    virtual void AposValidacao();
    virtual QWidget* CampoDoFoco(TCampoLogin campo);
    void showEvent(QShowEvent* e) override;
    // the strip on top reads the window's caption
    void changeEvent(QEvent* e) override;
    TvdConnection* conexao() const;
    void DefineNomeUsuario(const QString& cdUsuario);

    QFormLayout* m_campos;
    QVBoxLayout* m_corpo;
    QLabel* m_topo = nullptr;
    TUsuario m_usuario;
    QString m_cdEmpresa;  // the framework's farm, from [Login] Empresa when it exists in evdEmpresa

private:
    bool m_mostrado = false;
};
