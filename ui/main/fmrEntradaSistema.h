#pragma once
// The first-run options, offered when the database has no farm yet.
#include "core/app/PrimeiraExecucao.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TvdConnection;

class TfmrEntradaSistema : public QDialog {
    Q_OBJECT
public:
    explicit TfmrEntradaSistema(QWidget* dono = nullptr);
    TOpcaoEntradaSistema Opcao() const { return m_opcao; }
    // Chooses as the user's click does.
    void Escolhe(TOpcaoEntradaSistema opcao);

    QPushButton* btDemonstracao;
    QPushButton* btNovaGranja;
    QPushButton* btRestaurar;
    QPushButton* btCancelar;

private:
    TOpcaoEntradaSistema m_opcao = TOpcaoEntradaSistema::Cancelar;
};
