#pragma once
// Registration of the income and expense accounts: the kind, the group of that kind and the
// name (unique over all accounts). The swine form adds the account's apportionment over the
// farm's phases, which must add up to 100% or be all zero.
#include "registrations/CadContaFinanceira.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdEdit;
class TvdLabel;
class TvdMoney;
class TvdPanel;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;
class TGroupBox;

class TfvdCadContaFinanceiraIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadContaFinanceiraIAE(QWidget* parent = nullptr);

    // Presets of the opener: the kind ("E", "S" or empty) and a group code (empty: any).
    void SetTipoConta(const QString& tipo);
    void SetGrupoConta(const QString& grupo) { m_grupo = grupo; }
    QString GetGrupoConta() const { return m_grupo; }

    TvdRadioGroup* rgTipo = nullptr;
    TvdStaticText* stGrupo = nullptr;
    TvdSearch* seGrupoConta = nullptr;
    TvdStaticText* stNome = nullptr;
    TvdEdit* edNomeConta = nullptr;

    void rgTipoClick();
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    QString ProximoNumeroConta();

protected:
    void FormCreate() override;
    void FormShow() override;
    // The operation letter of the kind chosen: 'S' expense, 'E' income.
    QChar LetraTipo() const;
    // The code of the record in modes A and E, of the new account in mode I.
    QString CodigoConta();

    QString m_tipo;
    QString m_grupo;
};

class TfmrCadContaFinanceiraIAE : public TfvdCadContaFinanceiraIAE {
    Q_OBJECT
public:
    explicit TfmrCadContaFinanceiraIAE(QWidget* parent = nullptr);

    TGroupBox* gbRateio = nullptr;
    TvdPanel* pnRateio = nullptr;
    TvdPanel *pnReprod = nullptr, *pnMaternidade = nullptr, *pnPreCreche = nullptr, *pnCreche = nullptr, *pnRecria = nullptr,
             *pnTerminacao = nullptr, *pnTotal = nullptr;
    TvdMoney *vlReproducao = nullptr, *vlMaternidade = nullptr, *vlPreCreche = nullptr, *vlCreche = nullptr,
             *vlRecria = nullptr, *vlTerminacao = nullptr;
    TvdLabel* stTotal = nullptr;

    // Set by the opener before showing: kind, group and name may change in mode 'A'.
    bool PermiteAlterarConta = true;

    TRateioFases Rateio() const;
    double Total() const { return Rateio().Total(); }
    void vlReproducaoExit();
    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;

protected:
    void FormShow() override;
    // Shows the farm's phases only, stacked, and fits the group and the window to them.
    void ArranjaFases();

    QString m_cdConta;
};
