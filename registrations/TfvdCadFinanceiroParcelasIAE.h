#pragma once
// The instalment plan of a document: an optional down payment ("à vista") and the rest split
// in instalments of money or of live weight, due monthly or every N days. Opened by the
// financial movement engine inside the document's save; it writes the entries and the plan
// row on the connection it is given and answers OK, or cancel (the save then stops).
#include "data/herd/ParcelasFinanceiras.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

class TvdConnection;
class TvdDate;
class TvdEdit;
class TvdLabel;
class TvdMoney;
class TvdRadioGroup;
class TvdStaticText;
class TvdStringGrid;
class TGroupBox;

class TfvdCadFinanceiroParcelasIAE : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    explicit TfvdCadFinanceiroParcelasIAE(QWidget* parent = nullptr);

    // Presets, given by the engine before the dialog is shown.
    void SetConta(const QString& conta) { m_presets.conta = conta; }
    void SetEntidade(const QString& entidade) { m_presets.entidade = entidade; }
    void SetTipoMovimento(QChar tipo) { m_presets.tipoMovimento = tipo; }
    void SetOperacao(QChar operacao) { m_presets.operacao = operacao; }
    void SetValorTotal(double valor) { m_presets.valorTotal = valor; }
    void SetNota(const QString& nota) { m_presets.nota = nota; }
    void SetDataDocumento(const QDate& data) { m_presets.dataDocumento = data; }
    void SetPresets(const TPresetsParcelas& p);
    // Where the plan is written (the caller's save).
    void SetConexao(TvdConnection* c) { m_conexao = c; }

    // The due date after `data` by the way chosen in rgParcelas.
    QDate GetProximaData(const QDate& data) const;
    void ValidaCamposObrigatorios() override;
    void ConfereParcelas();
    void CarregaParcelas(const TPlanoParcelas& plano);
    void AtualizaSomaParcelas();
    QString DescricaoDocumento() const;
    virtual void GravaParcelas();
    // The plan as the controls hold it.
    TPlanoParcelas Plano() const;
    bool Gerado() const { return m_gerado; }

    TGroupBox* gbEntrada = nullptr;
    TvdStaticText *stdtEntrada = nullptr, *stvlEntrada = nullptr;
    TvdDate* dtEntrada = nullptr;
    TvdMoney* vlEntrada = nullptr;
    TGroupBox* gbParcelas = nullptr;
    TvdRadioGroup* rgDivida = nullptr;
    TvdStaticText *stValorAPagar = nullptr, *stnuParcelas = nullptr, *stdtParcela = nullptr;
    TvdMoney* vlAPagar = nullptr;
    TvdMoney* nuParcelas = nullptr;
    TvdDate* dtParcela = nullptr;
    TvdRadioGroup* rgParcelas = nullptr;
    TvdMoney* nuDias = nullptr;
    TvdBitBtn* btGerarParcelas = nullptr;
    TvdLabel* Label1 = nullptr;
    TvdStringGrid* sgParcelas = nullptr;
    TvdDate* daParcela = nullptr;
    TvdMoney* moParcela = nullptr;
    TvdLabel* vlSomaParcelas = nullptr;
    TvdStaticText* stObs = nullptr;
    TvdEdit* edObs = nullptr;
    TvdLabel *stSomatorio = nullptr, *vlSomatorio = nullptr, *stMoedaSomatorio = nullptr;
    TvdLabel *stTotal = nullptr, *vlTotal = nullptr, *stMoedaTotal = nullptr;

    // Handlers.
    void vlEntradaExit();
    void rgDividaClick();
    void dtEntradaExit();
    void dtParcelaExit();
    void nuDiasChange();
    void nuParcelasChange();
    void btGerarParcelasClick();
    void sgParcelasvdAfterChangeColumnValue() { AtualizaSomaParcelas(); }

protected:
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // A money value as the dialog shows it ("1.234,50").
    static QString Formata(double valor);
    QString TextoData(const QDate& data) const;
    QDate DataDoTexto(const QString& texto) const;
    QString Caption(const TvdStaticText* rotulo) const;

    TPresetsParcelas m_presets;
    TvdConnection* m_conexao = nullptr;
    bool m_gerado = false;
};

// The swine variant: the lot on every entry, the plan row only for notes.
class TfmrCadFinanceiroParcelasIAE : public TfvdCadFinanceiroParcelasIAE {
    Q_OBJECT
public:
    explicit TfmrCadFinanceiroParcelasIAE(QWidget* parent = nullptr);
    void SetLote(const QString& lote) { m_presets.lote = lote; }
    void GravaParcelas() override;
};
