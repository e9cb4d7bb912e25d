#pragma once
// The two-list picker over a report catalogue for one phase the opener gives: one tab per group
// of the catalogue, the group's rows the farm has not chosen in the phase on the left and its
// chosen ones on the right, and the phase's total over every group below (lbTotalGeral). The
// rows are ordered by group and code, so the move buttons are hidden. With a limit, the send
// buttons hide once the phase holds that many rows and send-all adds a tab only when all of it fits.
#include "data/reports/SelecaoCamposFase.h"
#include "reports/pickers/TfvdFormSeleciona.h"

class QTabBar;

class TfvdFormSelecionaCamposFase : public TfvdFormSeleciona {
    Q_OBJECT
public:
    explicit TfvdFormSelecionaCamposFase(QWidget* parent = nullptr, TvdConnection* conexao = nullptr);

    // The opener's input (also read from the property "cdFase" when the opener sets that).
    int Fase = 0;

    QTabBar* PageControl1 = nullptr;
    QLabel* lbTotalGeral = nullptr;
    QLabel* lbAviso = nullptr;

    // The catalogue of the phase, with its condition for this farm.
    virtual SelecaoCamposFase::TCatalogo Catalogo() = 0;
    // Most rows per phase; 0 for none.
    virtual int Limite() const { return 0; }

    int GrupoAtual() const;
    int TotalFase() const { return m_totalFase; }
    // One tab per group, then both lists.
    void MontaAbas();
    void AtualizaListas() override;
    void EnviaSelecionado() override;
    void RetiraSelecionado(qint64 codigo) override;
    void btEnviarTodosClick() override;
    void RetornaTodos();

protected:
    void FormShow() override;
    QString TextoTotal(int n) const override;

private:
    void aplicaLimite();
    void preencheLista();
    SelecaoCamposFase::TCatalogo m_catalogo;
    int m_totalFase = 0;
};
