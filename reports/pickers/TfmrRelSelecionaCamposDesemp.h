#pragma once
// The picker of the grouped performance reports' indices: the catalogue of one phase, one tab
// per group, and the farm's choice of them (SelecaoIndicesDesempenho). Without a phase given by
// the opener it offers a bar of the phases the farm runs and starts on the lowest. The chosen
// rows are ordered by group and code, so the move buttons are hidden.
#include "reports/pickers/TfvdFormSeleciona.h"

#include <QList>

class QTabBar;
class QToolButton;

class TfmrRelSelecionaCamposDesemp : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TfmrRelSelecionaCamposDesemp(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    // Opens the picker modally over `dono` for the phase ("1" to "6"; empty: the phase bar).
    // True when confirmed.
    static bool Configura(QWidget* dono, const QString& fase);

    // The opener's input: "1" to "6", or empty for the phase bar.
    QString Fase;

    QWidget* pnBotoesFase = nullptr;
    QToolButton *btReproducao2 = nullptr, *btMaternidade2 = nullptr, *btPreCreche2 = nullptr, *btCreche2 = nullptr,
                *btRecria2 = nullptr, *btTerminacao2 = nullptr;
    QTabBar* PageControl1 = nullptr;
    QLabel* lbTotalGeral = nullptr;

    // The phase shown (1 to 6) and the current tab's group number (-1: no tab).
    int FaseAtual() const { return m_fase; }
    int GrupoAtual() const;
    // A phase button's click.
    void EscolheFase(int fase);
    // One tab per group of the phase, then both lists.
    void MontaAbas();
    // The phase buttons, by phase 1 to 6.
    QList<QToolButton*> BotoesFase() const;

    void ConfiguraTabelas() override;
    void CarregaDisponiveis(TvdQuery& query) override;
    void CarregaSelecionados(TvdQuery& query) override;
    void EnviaSelecionado() override;
    void RetiraSelecionado(qint64 codigo) override;
    void AtualizaListas() override;
    void btEnviarTodosClick() override;
    void RetornaTodos();

protected:
    void FormShow() override;
    QString TextoTotal(int n) const override;

private:
    void preparaBarraFases();
    void pintaBotoesFase();
    void posiciona(int topo);
    void preencheLista();

    int m_fase = 1;
    QString m_rotuloBaixoPeso;
};
