#pragma once
// The filter of the cooperative's financial entries: the period of the saved row (the base's),
// the account of the tab's type and the entity ("Fornecedor" for expenses, "Comprador" for
// revenues), kept in the farm's and user's row of ecusUlmbrookFiltroFinanceiro.
#include "ui/forms/TfvdFiltroBaseData.h"

class TvdSearch;
class TvdStaticText;

// A lookup of the cooperative's accounts of a type (the filter's and the entry form's).
void ConfiguraPesquisaContaUlmbrook(TvdSearch* pesquisa, QChar tipo);

class TfcusUlmbrookFiltroFinanceiro : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfcusUlmbrookFiltroFinanceiro(QWidget* parent = nullptr);

    TvdStaticText* stConta = nullptr;
    TvdSearch* seConta = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;

    // 'D' expenses or 'R' revenues: the accounts offered, the captions.
    void SetTipoConta(QChar tipo);
    QChar TipoConta() const { return m_tipo; }

    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;

protected:
    void FormShow() override;

private:
    QChar m_tipo = QLatin1Char('D');
};
