#pragma once
// The first-run options, offered when the database has no farm yet, and the small window
// that creates a farm by its name.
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

class TfmrNovaGranja : public QDialog {
    Q_OBJECT
public:
    explicit TfmrNovaGranja(TvdConnection& conexao, QWidget* dono = nullptr);
    // Creates the farm; refusals are shown and the window stays open.
    void btConfirmarClick();
    int cdEmpresa() const { return m_cdEmpresa; }
    QString nmEmpresa() const { return m_nome; }

    QLineEdit* ebNome;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

private:
    TvdConnection& m_conexao;
    int m_cdEmpresa = 0;
    QString m_nome;
};
