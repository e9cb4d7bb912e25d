#pragma once
// A purchase of the feed mill: one positive row ('C') in the product's movement table, linked to
// its purchase note and supplier. The farm's setting decides whether the unit value or the total
// is typed; both are reconciled on save. The ingredient purchase adds pre-cleaning, traceability
// and quality measurements (TffabCadCompraIngredienteIAE). Writes in data/feedmill/LancamentosFabrica.
#include "data/feedmill/LancamentosFabrica.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TvdBitBtn;
class TvdDate;
class TvdMoney;
class TvdSearch;
class TvdStaticText;

class TffabFormCadCompra : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabFormCadCompra(QWidget* parent = nullptr);

    TvdStaticText* stData = nullptr;
    TvdDate* dtLancamento = nullptr;
    TvdStaticText* stProduto = nullptr;
    TvdSearch* seProduto = nullptr;
    TvdStaticText* stQuantidade = nullptr;
    TvdMoney* qtProduto = nullptr;
    TvdStaticText* stUnitario = nullptr;
    TvdMoney* moUnitario = nullptr;
    TvdStaticText* stValorTotal = nullptr;
    TvdMoney* moValorTotal = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;

    // An item of a collective note: supplier, note and the note button are hidden.
    bool ItemColetivo = false;
    double ValorTotalOriginal = 0;
    bool RecalculaTotal = true;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;
    virtual void OcultaDadosNota();

    // What the form holds, values reconciled as they are saved.
    TLancamentoFabrica Dados() const;
    // The total the note check counts for this item.
    double TotalItem() const;
    TTabelaLancamentoFabrica Tabela() const { return m_tabela; }

    void eventoCalculaVlTotal();
    void eventoCalculaVlUnitario();
    void seNotavdAfterLookup();
    void btFichaNotaClick();
    void dtLancamentoExit();

protected:
    TffabFormCadCompra(QWidget* parent, QChar tipo);
    void FormCreate() override;
    void FormShow() override;
    void btConfirmarClick() override;
    void SetaInfoTabela() override;
    // The product lookup of the subclass (its SQL per mode).
    virtual void ConfiguraPesquisaProduto() = 0;
    // Lays the rows out top-down, skipping hidden ones; subclasses add theirs after `y`.
    virtual int Posiciona();
    // Rows of a subclass before the quantity and after the supplier; answer the next free top.
    virtual int PosicionaAntesQuantidade(int y) { return y; }
    virtual int PosicionaDepois(int y) { return y; }
    // A change of unit or total (the ingredient form checks the price variation).
    virtual void ValoresMudaram() {}
    int LinhaCampos(int y, TvdStaticText* st, QWidget* campo);

    TTabelaLancamentoFabrica m_tabela;
    QChar m_tipo;
};

class TffabCadCompraRacaoIAE : public TffabFormCadCompra {
    Q_OBJECT
public:
    explicit TffabCadCompraRacaoIAE(QWidget* parent = nullptr);

protected:
    void ConfiguraPesquisaProduto() override;
};
