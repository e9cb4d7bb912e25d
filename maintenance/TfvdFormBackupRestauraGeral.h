#pragma once
// "RECUPERAR CÓPIA DE SEGURANÇA" from any backup file: the file is restored into the working
// folder and checked there; the main window puts it in place of the current database after
// the window closes with OK (Resultado()).
#include "core/app/RestauracaoBackup.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class QLineEdit;
class QPushButton;

class TfvdFormBackupRestauraGeral : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormBackupRestauraGeral(QWidget* parent = nullptr);

    QLineEdit* edtCaminhoBackup = nullptr;
    QPushButton* btLimpar = nullptr;
    QPushButton* btDir = nullptr;

    const TBancoRestaurado& Resultado() const { return m_resultado; }
    bool Restaurou() const { return m_resultado.restaurou; }
    QString BancoRestaurado() const { return m_resultado.bancoRestaurado; }
    QString BancoAtual() const { return m_resultado.bancoAtual; }
    TvdDBType TipoBancoRestaurado() const { return m_resultado.tipoRestaurado; }

    void RecuperaCopia();

protected:
    void btConfirmarClick() override;

private:
    void atualizaConfirmar();
    TBancoRestaurado m_resultado;
};
