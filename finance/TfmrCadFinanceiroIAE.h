#pragma once
// The farm's own income or expense entry (evdMovFinanceira): the caller sets the kind ("E"
// income, "S" expense) and the mode before PreparaTela. Cash writes one paid row, instalments
// go through the plan dialog; its writes and checks live in finance/LancamentoFinanceiro.
// The swine form adds the expense's lot, keeps the reserved accounts out of the list and fills
// the salaries of the salary group.
#include "finance/LancamentoFinanceiro.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfvdCadFinanceiroIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadFinanceiroIAE(QWidget* parent = nullptr);

    // "E" income or "S" expense; set before PreparaTela.
    QString Tipo = QStringLiteral("S");
    void SetTipo(const QString& tipo) { Tipo = tipo.trimmed().toUpper(); }
    QChar LetraTipo() const { return Tipo == QLatin1String("E") ? QLatin1Char('E') : QLatin1Char('S'); }

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovimento = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seNomeConta = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* moValor = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;
    TGroupBox* rgFormaPagamento = nullptr;
    TvdRadioButton* rbAVista = nullptr;
    TvdRadioButton* rbAPrazo = nullptr;

    // What the fields hold.
    virtual TLancamentoFinanceiro Dados() const;

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    void SetaInfoTabela() override;
    // The account form opened by the account lookup's register button, preset to the kind.
    void seNomeContavdOnAfterCreateForm(QWidget* form);

protected:
    virtual bool Suino() const { return false; }
    int m_alturaCheia = 0;
};

class TfmrCadFinanceiroIAE : public TfvdCadFinanceiroIAE {
    Q_OBJECT
public:
    explicit TfmrCadFinanceiroIAE(QWidget* parent = nullptr);

    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    TLancamentoFinanceiro Dados() const override;
    void PreparaTela() override;
    void PreencheCampos() override;
    // An account of the salary group fills in the farm's salaries.
    void seNomeContavdAfterLookup();
    bool MostraLote() const { return m_mostraLote; }

protected:
    bool Suino() const override { return true; }

private:
    bool m_mostraLote = false;
    QString m_cdLote;  // the row's lot
};
