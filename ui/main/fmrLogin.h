#pragma once
// The product's login: the framework dialog plus the farm to work on and the two
// start-up options; the product's rules (farm rights, server-clock logged-in rule,
// recording the login) are those of TValidacaoLogin::ValidaProduto.
#include "ui/main/fvdFormLogin2002.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

class TfmrLogin : public TfvdFormLogin2002 {
    Q_OBJECT
public:
    explicit TfmrLogin(QWidget* dono = nullptr);

    void PreencheUltimoLogin() override;
    QString cdEmpresa() const;
    QString nmEmpresa() const;
    // Selects a farm of the list by code; false when it is not listed.
    bool SelecionaGranja(const QString& cdEmpresa);

    QComboBox* seGranja;
    QGroupBox* gbAgenda;
    QCheckBox* cbChecagens;
    QCheckBox* cbAgenda;

    void done(int resultado) override;

protected:
    TResultadoLogin Executa_Validacao() override;
    void AposValidacao() override;
    QWidget* CampoDoFoco(TCampoLogin campo) override;

private:
    void carregaGranjas();
};
