#pragma once
// The cooperative's financial reports: "Despesas" and "Receitas" (the entries of a period, by
// account, entity and origin) and "Resultado Econômico" (the profit-and-loss statement of a year
// by month, two months, quarter or half year, optionally per kg sold or per nursery piglet). The
// queries are customers/ulmbrook/UlmbrookFinanceiro and UlmbrookResultadoEconomico; the
// templates' callbacks UlmbrookRelFinanceiro.
#include "customers/ulmbrook/UlmbrookRelFinanceiro.h"
#include "ui/reports/fvdRelBase2002.h"

class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdQuery;
class TvdRadioButton;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TvdUpDown;

class TfcusUlmbrookRelFinanceiro : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookRelFinanceiro(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfcusUlmbrookRelFinanceiro() override;

    // "Despesas" and "Receitas"
    QWidget* TabSheet1 = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdSearch* seConta = nullptr;
    TvdRadioGroup* rgRegistros = nullptr;
    // "Resultado Econômico"
    QWidget* tabResultado = nullptr;
    TvdEdit* edAno = nullptr;
    TvdUpDown* udAno = nullptr;
    TvdRadioGroup* rgPeriodo = nullptr;
    TvdRadioGroup* rgTipoRelatorio = nullptr;
    TGroupBox* gbConversao = nullptr;
    TvdRadioButton* rbNenhuma = nullptr;
    TvdRadioButton* rbConverter = nullptr;
    TvdEdit* edConversao = nullptr;
    TvdRadioButton* rbLeitoes = nullptr;

    void TreeView1Change();
    void ExecutaRelatorio() override;
    virtual void ImprimeLancamentos(QChar tipoConta);
    void ImprimeResultadoEconomico();
    void AntesDeImprimir(TRelatorio& r);
    // The filter line the economic result prints.
    QString LinhaFiltro() const;
    const TEventosRelFinanceiroUlmbrook& Eventos() const { return m_eventos; }

protected:
    void CarregaRelatorios() override;
    bool ValidaCamposObrigatorios() override;

private:
    TEventosRelFinanceiroUlmbrook m_eventos;
    std::unique_ptr<TvdQuery> m_consulta, m_auxiliar;
};
