#pragma once
// "Compra/Venda coletiva": one purchase or sale note with all its items, added, edited and deleted
// through the single-item forms on this form's connection. Everything done while the form is open
// is one transaction: Confirmar commits it, Cancelar (or closing) undoes every item change. A sale
// ration whose production failed for lack of stock blocks the confirm until its item goes.
// The list and the checks live in data/feedmill/NotaColetivaFabrica.
#include "data/feedmill/NotaColetivaFabrica.h"
#include "ui/forms/TfvdFormConfirmarCancelarCadTransaction.h"

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class TvdBitBtn;
class TvdSearch;
class TvdStaticText;

class TffabCadESColetivaIAE : public TfvdFormConfirmarCancelarCadTransaction {
    Q_OBJECT
    // The mill's main screen sets the kind through this property.
    Q_PROPERTY(QString vdTipo READ TipoTela WRITE SetTipoTelaPropriedade)
public:
    explicit TffabCadESColetivaIAE(QWidget* parent = nullptr);

    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;
    TvdBitBtn* btFichaNota = nullptr;
    QLabel* stDataCompra = nullptr;
    QLineEdit* edDataCompraValue = nullptr;
    QLabel* stFornecedor = nullptr;
    QLineEdit* edFornecedorValue = nullptr;
    QLabel* stValorNota = nullptr;
    QLineEdit* edValorNotaValue = nullptr;
    QLabel* lbTituloItens = nullptr;
    QTableWidget* gridItens = nullptr;
    QWidget* PanelButtons = nullptr;
    TvdBitBtn* spIngrediente = nullptr;
    TvdBitBtn* spNucleo = nullptr;
    TvdBitBtn* spRacao = nullptr;
    TvdBitBtn* spDespesas = nullptr;
    TvdBitBtn* spEditar = nullptr;
    TvdBitBtn* spExcluir = nullptr;
    QLabel* stVlTotalItens = nullptr;
    QLabel* stVlTotalItensValue = nullptr;

    // An item form was opened since the last confirm.
    bool ItensAlterados = false;
    // The note's items as listed, and the rations whose production failed inside the note.
    QList<TItemNotaColetiva> Itens;
    QStringList ItensControle;

    QString TipoTela() const { return m_tipo; }
    // 'E' sale or 'S' purchase; any other letter shows the creation error and answers false.
    bool SetTipoTela(const QString& tipo);

    // Opens the item form of a kind (index of TiposItemColetiva) in mode 'I', 'A' or 'E'; edit and
    // delete act on the current item.
    void AbreItem(int indice, QChar modo);
    // A button by its tag: 0-3 insert, 4 edit, 5 delete; the note is required first.
    void AbrirCadUnicoClick(int tag);
    void CarregaCabecalhoNota(const QString& cdNota);
    void CarregaItens(const QString& cdNota);
    QString NotaAtual() const;
    int ItemAtual() const;

    void SetaInfoTabela() override;
    void PreencheCampos() override;
    void PreparaTela() override;
    void LimpaCampos() override;
    void GravaDados() override;

    void seNotavdAfterLookup();
    void btFichaNotaClick();

    // How an item form is shown; modal by default (tests watch the window).
    std::function<int(TfvdFormConfirmarCancelarCad2002&)> ExibeItem;

protected:
    void FormCreate() override;
    bool FormKeyDown(QWidget* receptor, QKeyEvent* e) override;
    void btConfirmarClick() override;
    void btCancelarClick() override;
    // The ration purchase of the note.
    virtual TfvdFormConfirmarCancelarCad2002* CriaFormCompraRacao();

private:
    void SetTipoTelaPropriedade(const QString& tipo) { SetTipoTela(tipo); }
    TfvdFormConfirmarCancelarCad2002* criaItem(int indice);
    void mostraItens();
    QString m_tipo = QStringLiteral("S");
    QDate m_dataNota;
};

// The farm variant: the ration purchase consumes the ration on a farm that books its feed by purchase.
class TfmrfabCadESColetivaIAE : public TffabCadESColetivaIAE {
    Q_OBJECT
public:
    explicit TfmrfabCadESColetivaIAE(QWidget* parent = nullptr);

protected:
    TfvdFormConfirmarCancelarCad2002* CriaFormCompraRacao() override;
};
