#pragma once
// "Integração de Dados": the farms of the installation with the mark "Ativar?" for one partner
// system, its acceptance term, and Confirmar storing every farm's row (central/IntegracaoSistemas).
#include "core/db/vdQuery.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QDate>
#include <functional>

class QLabel;
class TGroupBox;
class TvdCheckBox;
class TvdDBGrid;
class TvdPanel;
class TvdSpeedButton;

class TfmrConfigIntegracaoSistemas : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfmrConfigIntegracaoSistemas(QWidget* dono = nullptr);

    // Set by the opener before the window shows (also through the property "CodigoSistema").
    int CodigoSistema = 0;
    QString NomeSistema;
    int QuantidadeGranjas = 0;
    // Today's date for the stored rows; tests set another day.
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    TvdPanel* pnCabecalho = nullptr;
    QLabel* lbCabecalho = nullptr;
    TvdDBGrid* gridGranjas = nullptr;
    TvdSpeedButton* btMarcarTodos = nullptr;
    TvdSpeedButton* btDesmarcarTodos = nullptr;
    QLabel* lbMarcarTodos = nullptr;
    QLabel* lbDesmarcarTodos = nullptr;
    TGroupBox* gbTermoAceite = nullptr;
    QLabel* lbTermoAceite = nullptr;
    TvdCheckBox* cbTermoAceite = nullptr;
    TvdQuery qyGranjas;

    void AbreSistema();
    void CarregaGranjas();
    void MostraSistema();
    void btMarcarTodosClick(bool marcar);
    void cbTermoAceiteClick();
    // False (and nothing stored) when a check refuses.
    bool GravaIntegracoes();

protected:
    void showEvent(QShowEvent* e) override;
    void btConfirmarClick() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reabreGranjas();
    void marcaLinha(int linha);
    TvdConnection* conexao() const;
    bool m_haGranjasAtivas = false;
    QString m_termo;
};
