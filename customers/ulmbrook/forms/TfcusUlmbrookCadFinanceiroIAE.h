#pragma once
// A cooperative financial entry typed by hand ("Despesa " or "Receita " with the mode): the
// opener sets the account type ('D' or 'R') before PreparaTela. The value and quantity are typed
// as magnitudes; "Estornar Valores" makes the entry a reversal. The sign rule and the writes are
// customers/ulmbrook/UlmbrookFinanceiro.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdCheckBox;
class TvdDate;
class TvdEdit;
class TvdMoney;
class TvdSearch;
class TvdStaticText;
struct TLancamentoUlmbrook;

class TfcusUlmbrookCadFinanceiroIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfcusUlmbrookCadFinanceiroIAE(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtLancamento = nullptr;
    TvdStaticText* stConta = nullptr;
    TvdSearch* seConta = nullptr;
    TvdStaticText* stProduto = nullptr;
    TvdEdit* ednmProduto = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* moValorTotal = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* moQuantidade = nullptr;
    TvdCheckBox* cbEstorno = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdEdit* ednuNota = nullptr;
    TvdStaticText* stSerie = nullptr;
    TvdEdit* ednuSerie = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;

    void SetTipoConta(QChar tipo) { m_tipo = tipo == QLatin1Char('R') ? QLatin1Char('R') : QLatin1Char('D'); }
    QChar TipoConta() const { return m_tipo; }
    // What the fields hold.
    TLancamentoUlmbrook Dados() const;

    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;
    void PreparaTela() override;
    void ValidaCamposObrigatorios() override;
    // The screen title with the mode.
    virtual void MostraOperacao();

private:
    QChar m_tipo = QLatin1Char('D');
};
