#pragma once
// Financeiro › "Relatórios": "Despesas" and "Receitas" (the accounts of a period by situation,
// income first) and "Movimento do Caixa" (the paid entries only, by kind; the general total
// only when both kinds are listed). The swine screen values debts held in kg of pig at the
// price per kg typed here. The rows and the templates' callbacks live in finance/RelMovFinanceira.
#include "finance/RelMovFinanceira.h"
#include "ui/reports/fvdRelBase2002.h"

class TGroupBox;
class TvdCheckBox;
class TvdDate;
class TvdMoney;
class TvdRadioGroup;
class TvdSearch;
class TvdStaticText;

class TfvdRelMovFinanceira : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfvdRelMovFinanceira(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    QWidget* TabSheet1 = nullptr;
    TGroupBox* gbPeriodo = nullptr;
    TvdDate* dtInicial = nullptr;
    TvdDate* dtFinal = nullptr;
    TGroupBox* gbFiltro = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stPrecoQuiloSuino = nullptr;
    TvdMoney* moPrecoQuiloSuino = nullptr;
    TGroupBox* gbExibir = nullptr;
    TvdCheckBox* ckContasAbertasAtrasadas = nullptr;
    TvdCheckBox* ckContasAbertasNaoAtrasadas = nullptr;
    TvdCheckBox* ckContasQuitadas = nullptr;
    TvdRadioGroup* rgTipoMovimentacao = nullptr;

    void TreeView1Change();
    void ExecutaRelatorio() override;
    virtual void ImprimeContas(const QString& tipo);
    virtual void ImprimeMovimentoCaixa();
    void AntesDeImprimir(TRelatorio& r);
    const TEventosRelMovFinanceira& Eventos() const { return m_eventos; }

protected:
    void CarregaRelatorios() override;
    void showEvent(QShowEvent* e) override;
    virtual bool Suino() const { return false; }
    virtual QString ModeloContas() const { return QStringLiteral("vdContasPagarReceber.rtm"); }
    virtual QString ModeloCaixa() const { return QStringLiteral("vdMovimentoCaixa.rtm"); }
    double PrecoKg() const;
    void imprime(const TParametrosRelMovFinanceira& p, const QString& modelo);
    void abreItensNota(const TAreaClicavel& area);

    TEventosRelMovFinanceira m_eventos;
    bool m_mostrado = false;
};

class TfmrRelMovFinanceira : public TfvdRelMovFinanceira {
    Q_OBJECT
public:
    explicit TfmrRelMovFinanceira(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

protected:
    bool Suino() const override { return true; }
    QString ModeloContas() const override { return QStringLiteral("mrContasPagarReceber.rtm"); }
    QString ModeloCaixa() const override { return QStringLiteral("mrMovimentoCaixa.rtm"); }
};
