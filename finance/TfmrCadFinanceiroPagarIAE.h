#pragma once
// The payment or receipt of an open entry of the finance list: "Completo" settles it on a date
// with the amount paid, "Reparcelar" replaces it by a new instalment plan; a note's instalment
// may carry a discount or interest, which also moves the note's current total. The caller
// sets the kind ("S" payment, "E" receipt) and opens it in mode A on its current row. The
// arithmetic and the writes live in finance/PagamentoFinanceiro.
#include "finance/PagamentoFinanceiro.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TGroupBox;
class TvdDate;
class TvdEdit;
class TvdLabel;
class TvdMoney;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfvdCadFinanceiroPagarIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfvdCadFinanceiroPagarIAE(QWidget* parent = nullptr);

    QString Tipo = QStringLiteral("S");
    void SetTipo(const QString& tipo) { Tipo = tipo.trimmed().toUpper(); }
    QChar LetraTipo() const { return Tipo == QLatin1String("E") ? QLatin1Char('E') : QLatin1Char('S'); }

    TvdStaticText* stData = nullptr;
    TvdDate* dtMovimento = nullptr;
    TvdStaticText* stTipo = nullptr;
    TvdSearch* seTipo = nullptr;
    TvdStaticText* stValor = nullptr;
    TvdMoney* moValor = nullptr;
    TGroupBox* gbDescontos = nullptr;
    TvdRadioButton *rgNaoIncluir = nullptr, *rbDesconto = nullptr, *rbJuro = nullptr;
    TvdStaticText* stDesconto = nullptr;
    TvdMoney* moDesconto = nullptr;
    TvdMoney* peDesconto = nullptr;
    TvdStaticText* stValorFinal = nullptr;
    TvdMoney* moValorFinal = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;
    TGroupBox* rgFormaPagamento = nullptr;
    TvdRadioButton* rbAVista = nullptr;
    TvdRadioButton* rbAPrazo = nullptr;

    // The row is a note's instalment.
    bool TemNota() const { return !m_cdNota.isEmpty(); }
    TAjusteNota Ajuste() const;
    virtual TPagamentoFinanceiro Dados() const;

    // The discount radios (sender: the radio clicked).
    void rbJuroClick(QObject* sender);
    // Recomputes from the amount (tag 1) or the percentage (tag 2).
    void moDescontoExit(QObject* sender);

    void PreparaTela() override;
    void PreencheCampos() override;
    void GravaDados() override;
    void SetaInfoTabela() override;

protected:
    void FormCreate() override;
    virtual bool Suino() const { return false; }
    // Moves the controls up by `dy`.
    void Sobe(const QList<QWidget*>& controles, int dy);

    int m_alturaCheia = 0;
    QString m_cdNota, m_cdConta;
    QList<QPair<QWidget*, QPoint>> m_posicoes;  // where each control was built
};

class TfmrCadFinanceiroPagarIAE : public TfvdCadFinanceiroPagarIAE {
    Q_OBJECT
public:
    explicit TfmrCadFinanceiroPagarIAE(QWidget* parent = nullptr);

    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;
    TvdLabel* lbDivida = nullptr;

    TPagamentoFinanceiro Dados() const override;
    void PreparaTela() override;
    void PreencheCampos() override;
    // After the required fields: a payment dated after today asks first.
    void ValidaCamposObrigatorios() override;
    bool TemDividaKg() const { return m_temDivida; }

protected:
    bool Suino() const override { return true; }

private:
    bool m_temDivida = false;
    QString m_cdLote;
};
