#pragma once
// An ingredient purchase: gross quantity less pre-cleaning is the net quantity stored, the unit
// value is compared with the ingredient's last purchase, and with the farm's settings the lot,
// manufacture and expiry dates and the marked quality measurements are kept with it.
#include "feedmill/forms/TffabFormCadCompra.h"

#include <QAbstractTableModel>

class QLabel;
class QTableView;
class TvdEdit;
class TvdPanel;

// The quality grid: the ingredient's items; only the value and the mark may be edited, and a row
// is never added by the user.
class TModeloQualidadeCompra : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Item = 0, Unidade, Valor, Ativo, Colunas };
    explicit TModeloQualidadeCompra(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void Define(const QList<TItemQualidadeCompra>& itens);
    const QList<TItemQualidadeCompra>& Itens() const { return m_itens; }
    int casasValor = 2;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_itens.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : Colunas; }
    QVariant data(const QModelIndex& i, int role) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int secao, Qt::Orientation o, int role) const override;

private:
    QList<TItemQualidadeCompra> m_itens;
};

// What a typed character puts in a quality value: '.' becomes ','; digits and ',' pass; any
// other character puts nothing (a null QChar).
QChar CaractereValorQualidade(QChar c);

class TffabCadCompraIngredienteIAE : public TffabFormCadCompra {
    Q_OBJECT
public:
    explicit TffabCadCompraIngredienteIAE(QWidget* parent = nullptr);

    TvdStaticText* stQtBruta = nullptr;
    TvdMoney* moQtBruta = nullptr;
    TvdStaticText* stPreLimpeza = nullptr;
    TvdMoney* moPreLimpeza = nullptr;
    QLabel* lbVariacao = nullptr;
    TvdPanel* pnItemQualidade = nullptr;
    QTableView* gridItens = nullptr;
    TModeloQualidadeCompra* cDataSet = nullptr;
    TvdPanel* pnRastreabilidade = nullptr;
    TvdStaticText* stFabricacao = nullptr;
    TvdDate* dtFabricacao = nullptr;
    TvdStaticText* stValidade = nullptr;
    TvdDate* dtValidade = nullptr;
    TvdStaticText* stLote = nullptr;
    TvdEdit* edLote = nullptr;

    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void GravaDados() override;
    void LimpaCampos() override;

    void seProdutovdAfterLookup();
    void eventoCalculaQdeLiquida();
    // False (after the message, focus on the manufacture date) when it is after the purchase date.
    bool dtFabricacaoExit();
    void VerificaVariacaoPreco();
    void btFichaNotaIngredienteClick();

protected:
    // The grid's keys: Delete zeroes the value, Tab goes to the next row's value, the mark takes
    // no typing; the value's editor takes only what CaractereValorQualidade lets through.
    bool eventFilter(QObject* o, QEvent* e) override;
    void ConfiguraPesquisaProduto() override;
    int PosicionaAntesQuantidade(int y) override;
    int PosicionaDepois(int y) override;
    void ValoresMudaram() override { VerificaVariacaoPreco(); }
};
