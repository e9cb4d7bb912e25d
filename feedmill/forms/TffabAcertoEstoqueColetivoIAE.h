#pragma once
// "Acerto de Estoque": a physical count of the mill's ingredients, nuclei and rations at a
// date. Page 1 loads the products of the ticked kinds with their stock and takes the counts;
// page 2 lists only what differs and confirms; every difference becomes an entry linked to
// the count (data/feedmill/ContagemEstoque).
#include "data/feedmill/ContagemEstoque.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QAbstractTableModel>
#include <functional>

class QLabel;
class QStackedWidget;
class QTableView;
class TfrmInsumos;
class TfvdFormPreview2002;
class TvdBitBtn;
class TvdDate;
class TvdSearch;
class TvdStaticText;

// The count grid's model: Tipo, Código, Produto, Grupo, Estoque Atual, Contagem, Diferença;
// only Contagem is edited, and only on the counting page.
class TModeloContagem : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloContagem(TListaContagem& lista, QObject* parent) : QAbstractTableModel(parent), m_lista(lista) {}
    enum { ColTipo, ColCodigo, ColProduto, ColGrupo, ColEstoque, ColContagem, ColDiferenca, NumColunas };
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_lista.NumLinhas(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : NumColunas; }
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override;
    void Recarrega() {
        beginResetModel();
        endResetModel();
    }
    bool Editavel = true;

private:
    TListaContagem& m_lista;
};

class TffabAcertoEstoqueColetivoIAE : public TfvdFormConfirmarCancelarCad2002 {
    Q_OBJECT
public:
    explicit TffabAcertoEstoqueColetivoIAE(QWidget* parent = nullptr);

    QStackedWidget* pcPaginas = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    TvdStaticText* stData = nullptr;
    TvdDate* dtAcerto = nullptr;
    TvdStaticText* stFuncionario = nullptr;
    TvdSearch* seFuncionario = nullptr;
    TfrmInsumos* frmInsumos = nullptr;
    TvdBitBtn* btLocalizar = nullptr;
    QTableView* dbGrid = nullptr;
    QLabel* lbConfirmacao = nullptr;
    QTableView* dbGrid2 = nullptr;
    TvdBitBtn* btTroca = nullptr;
    TvdBitBtn* btVisualizar = nullptr;

    // The count list both grids show.
    TListaContagem Lista;
    TModeloContagem* Modelo() const { return m_modelo; }

    bool NaConfirmacao() const;
    void btLocalizarClick();
    void btTrocaClick();
    void btVisualizarClick();

    void SetaInfoTabela() override;
    void PreparaTela() override;
    void PreencheCampos() override;
    void ValidaCamposObrigatorios() override;
    void LimpaCampos() override;
    void GravaDados() override;
    void ExcluiDados() override;
    QDate PegaDataOperacao() override;

private:
    void mostraPagina(int pagina);
    void recarregaGrades();
    TModeloContagem* m_modelo = nullptr;
};
