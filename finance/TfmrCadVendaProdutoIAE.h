#pragma once
// What a sale of a store product (vaccine or medicine, material) shares: the sale kind (an
// outside buyer with an optional note, or another farm of the database), the note and buyer
// look-ups, and the buying farm's consumption phase and lot when that farm consumes by
// purchase. The subclass owns the product rows above and the writes.
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

class TGroupBox;
class TvdBitBtn;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

class TfmrCadVendaProdutoIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TfmrCadVendaProdutoIAE(QWidget* parent = nullptr);

    TGroupBox* gbTipoVenda = nullptr;
    TvdRadioButton* rbVendaExterna = nullptr;
    TvdRadioButton* rbVendaGranjaMirel = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    TvdStaticText* stEntidade = nullptr;
    TvdSearch* seEntidade = nullptr;
    TvdStaticText* stGranja = nullptr;
    TvdSearch* seGranja = nullptr;
    TvdStaticText* stFase = nullptr;
    TvdSearch* seFase = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdSearch* seLote = nullptr;

    void rbVendaExternaClick();
    void rbVendaGranjaMirelClick();
    // A sale-kind click before a product is chosen is refused (the kind decides the phases).
    bool gbTipoVendaClick(bool granja);
    void seGranjavdAfterLookup();
    void seFasevdAfterLookup();
    void seNotavdAfterLookup();
    void btFichaNotaClick();
    // The buying farm's phases for the product; clears the farm when there is none.
    void PreencheFasesConsumo();
    // The sale kind, buyer or farm, phase and lot of the caller's row.
    void PreencheTipoVenda();

    double Estoque() const { return m_estoque; }
    bool HaOutrasGranjas() const { return m_outrasGranjas; }

protected:
    void FormCreate() override;
    // Made by the subclass's constructor after its own rows, so the focus runs top to bottom.
    void CriaParteVenda(int larguraGrupo, int xGranjaMirel);
    // Lays the sale part out from y down and fits the form's height.
    void PosicionaParteVenda(int y);
    // Before the inherited preparation: the look-ups' lists and the sale kind reset.
    void PreparaParteVenda();
    // The note's value question; false when the user refused.
    bool ConfirmaValorNota(double totalAtual);
    void PreencheNota();
    // The destination (farm, phase, lot) or the buyer (note, entity) the form shows.
    void DestinoEscolhido(QString& granja, QString& fase, QString& lote, QString& nota, QString& entidade) const;

    virtual void posiciona() = 0;
    virtual TvdSearch* PesquisaProduto() const = 0;
    virtual TvdStaticText* RotuloProduto() const = 0;
    virtual QString ProdutoEscolhido() const = 0;
    virtual bool ConsomePelaCompra(const QString& granja) const = 0;
    // "-1" when the product has no consumption phase on that farm.
    virtual QString FasesConsumo(const QString& granja) const = 0;
    virtual QString MensagemSemFase() const = 0;

    double m_estoque = -1;
    double m_totalInicial = 0;
    bool m_outrasGranjas = false;
    QString m_granjaAnterior;
};
