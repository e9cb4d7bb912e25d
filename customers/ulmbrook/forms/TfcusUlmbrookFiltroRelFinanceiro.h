#pragma once
// "Listagem de Despesas" / "Listagem de Receitas": the cooperative's entries of one account type
// printed from the entries' list (its Visualizar button sets the type), by period, account and
// entity, ordered by date or by account; imported entries marked with an asterisk.
#include "customers/ulmbrook/UlmbrookRelFinanceiro.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TvdDate;
class TvdQuery;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfcusUlmbrookFiltroRelFinanceiro : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookFiltroRelFinanceiro(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfcusUlmbrookFiltroRelFinanceiro() override;

    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdSearch* seConta = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdRadioGroup* rgOrdenar = nullptr;

    // 'D' expenses (the default) or 'R' revenues.
    void SetTipoConta(QChar tipo);
    QChar TipoConta() const { return m_tipo; }
    void ExecutaRelatorio() override;
    void AntesDeImprimir(TRelatorio& r);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QChar m_tipo = QLatin1Char('D');
    TEventosRelFinanceiroUlmbrook m_eventos;
    std::unique_ptr<TvdQuery> m_consulta;
};
