#pragma once
// "Listagem de Despesas/Receitas": the payables or receivables of a period, opened from the
// finance screen for the group shown (DefineOperacao), by account, entity and situation. The
// swine listing values debts held in kg of pig at the price per kg typed here. The rows and
// the templates' callbacks live in finance/RelMovFinanceira.
#include "finance/RelMovFinanceira.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfvdFiltroRelMovFinanceira : public TfvdFormFiltroRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdFiltroRelMovFinanceira(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seNomeConta = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdRadioGroup* rgOrdenar = nullptr;
    TGroupBox* gbExibir = nullptr;
    TvdCheckBox* ckContasAbertasAtrasadas = nullptr;
    TvdCheckBox* ckContasAbertasNaoAtrasadas = nullptr;
    TvdCheckBox* ckContasQuitadas = nullptr;
    TvdCheckBox* cbIncluirNota = nullptr;

    // "E" income or "S" expense; any other kind raises "Flag 'Operação' inválido!".
    void DefineOperacao(const QString& tipo);
    QString Operacao() const { return m_tipo; }
    // What the controls ask of the report query.
    virtual TParametrosRelMovFinanceira Parametros() const;
    void ExecutaRelatorio() override;
    // The labels and callbacks of the template (also what the last print used).
    void AntesDeImprimir(TRelatorio& r);
    const TEventosRelMovFinanceira& Eventos() const { return m_eventos; }

protected:
    void showEvent(QShowEvent* e) override;
    virtual bool Suino() const { return false; }
    virtual QString Modelo() const { return QStringLiteral("vdContasPagarReceber.rtm"); }
    virtual QString PrecoDigitado() const { return {}; }
    void seNomeContavdAfterLookup();
    void abreItensNota(const TAreaClicavel& area);

    QString m_tipo;
    TEventosRelMovFinanceira m_eventos;
};

class TfmrFiltroRelMovFinanceira : public TfvdFiltroRelMovFinanceira {
    Q_OBJECT
public:
    explicit TfmrFiltroRelMovFinanceira(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    TvdStaticText* stPrecoQuiloSuino = nullptr;
    TvdMoney* moPrecoQuiloSuino = nullptr;
    TvdBitBtn* btLimparPrecoSuino = nullptr;

    TParametrosRelMovFinanceira Parametros() const override;
    void ExecutaRelatorio() override;
    void btLimparPrecoSuinoClick();

protected:
    bool Suino() const override { return true; }
    QString Modelo() const override { return QStringLiteral("mrContasPagarReceber.rtm"); }
    QString PrecoDigitado() const override;
};
