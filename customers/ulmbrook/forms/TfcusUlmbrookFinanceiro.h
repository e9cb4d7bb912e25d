#pragma once
// "Lançamentos" of the cooperative: the farm's financial entries in two tabs, "Despesas" (debit
// accounts) and "Receitas" (credit accounts), filtered by period, account and entity (saved per
// farm and user). Imported entries are drawn in the import colour and cannot be altered or
// deleted here. The list and its saved filter are customers/ulmbrook/UlmbrookFinanceiro.
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class TvdDBGrid;

class TfcusUlmbrookFinanceiro : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookFinanceiro(QWidget* parent = nullptr);

    TvdBitBtn* btReceitas = nullptr;  // Botao1 is "Despesas"

    TvdDBGrid* Grade() const;
    // 'D' on the "Despesas" tab, 'R' on "Receitas".
    QChar TipoConta() const;
    QString ContaFiltro() const { return m_conta; }
    QString EntidadeFiltro() const { return m_entidade; }

    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;
    void PreparaFiltro(QObject* sender, QWidget* formFiltro) override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    void LimpaFiltro() override;
    void AtualizaDados() override;
    void PeriodoPadrao() override;
    void CarregaItens() override;
    bool TemFiltro() override;
    // The filter bar's caption: the period, the account and the entity, joined by "   -   ".
    virtual QString MontaTextoFiltro();

    // Alterar and Excluir refuse an imported row (its message); true when the row may change.
    bool PodeMudarLinha(QChar modo);

protected:
    void FormCreate() override;
    // Without the menu tree the list takes the whole width.
    void DispoeControles() override;

private:
    void configuraGrade();
    void tomaFiltro(const TFiltroFinanceiroUlmbrook& f);
    QString m_conta;
    QString m_entidade;
};
