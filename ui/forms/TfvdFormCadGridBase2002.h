#pragma once
// The browse window of a registration: a grid over a query, the buttons that open the
// entry form (by name, in mode 'I', 'A' or 'E'), find up and down, sorting from the popup,
// the period bar and the filter bar. After an entry form closes the grid is reopened and
// the new or altered row is selected again.
#include "ui/forms/BuscaGrade.h"
#include "ui/forms/ColunasLista.h"
#include "ui/forms/TfvdFormBase2002.h"

#include <QList>
#include <QString>
#include <functional>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTableView;
class QTimer;
class TvdBitBtn;
class TvdDBGrid;
class TvdLabel;
class TvdPanel;
class TvdQuery;
class TvdModeloGrade;
class IFormCadastro;

class TfvdFormCadGridBase2002 : public TfvdFormBase2002 {
    Q_OBJECT
public:
    explicit TfvdFormCadGridBase2002(QWidget* parent = nullptr);
    ~TfvdFormCadGridBase2002() override;

    TvdLabel* lbTitulo = nullptr;
    QTabWidget* vdPageControl1 = nullptr;
    QTableView* gridDados = nullptr;
    TvdQuery* qyDados = nullptr;
    TvdQuery* qyAux = nullptr;
    // The plain grid's model: its columns headed by captions (DefineTitulo), dates in Portuguese form.
    TvdModeloGrade* dsDados = nullptr;
    TvdPanel* vdPanel2 = nullptr;
    TvdBitBtn* spIncluir = nullptr;
    TvdBitBtn* spEditar = nullptr;
    TvdBitBtn* spExcluir = nullptr;
    TvdBitBtn* spLocalizar = nullptr;
    TvdBitBtn* spVisualizar = nullptr;
    TvdBitBtn* spFiltro = nullptr;
    TvdBitBtn* btFechar = nullptr;
    TvdPanel* pnFiltroBottom = nullptr;
    QLabel* lbFiltroUltimos = nullptr;
    TvdPanel* pnBarFiltro = nullptr;
    TvdBitBtn* btSemana = nullptr;
    TvdBitBtn* btQuinzena = nullptr;
    TvdBitBtn* bt30Dias = nullptr;
    TvdBitBtn* bt6meses = nullptr;
    TvdBitBtn* bt1Ano = nullptr;
    TvdBitBtn* btTodos = nullptr;
    TvdPanel* pnFiltro = nullptr;
    TvdLabel* vdLabelFiltro = nullptr;
    TvdBitBtn* btLimpar = nullptr;
    QMenu* vdPopupMenu1 = nullptr;
    QAction* Incluir1 = nullptr;
    QAction* Editar1 = nullptr;
    QAction* Excluir1 = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* Localizarprxima1 = nullptr;
    QAction* Visualizar1 = nullptr;
    QAction* ClassificaoCrescente1 = nullptr;
    QAction* ClassificaoDecrescente1 = nullptr;
    QAction* Filtro1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The entry form opened by Incluir, Alterar and Excluir; the buttons show only with a name.
    void SetFormularioCadastro(const QString& nomeForm);

    // Opens (or reopens) the grid's query.
    void AbreDados();
    // The plain grid shows only these columns, in this order, each under its caption, also after
    // every reopening; an empty list shows every column of the query.
    void MostraColunas(const QList<TColunaLista>& colunas);

    // Find: runs a search with the given text and direction from the current cell; raises
    // the not-found message (EvdErro) when nothing matches and leaves the row where it was.
    void Localiza(const QString& texto, TDirecaoBusca direcao);
    // "Localizar próxima" with the kept text and direction.
    void LocalizaProxima();
    const TEstadoBusca& EstadoBusca() const { return m_busca; }

    // Sorting by the last clicked column (nothing when no column was clicked).
    void SetColunaClicada(int coluna) { m_colunaClicada = coluna; }
    int ColunaClicada() const { return m_colunaClicada; }
    void Ordena(bool crescente);

    int GetDiasFiltro() const { return m_diasFiltro; }
    void SetDiasFiltro(int dias) { m_diasFiltro = dias; }
    QString ChaveAlterada() const { return m_chaveAlterada; }

    // The table behind the grid's rows and its key, for the delete in place.
    QString NomeTabela;
    QString CampoChave;

    // The key column value of the current row ("" without a row).
    QString ChaveLinhaAtual(const QString& campo) const;
    // Selects the row whose `campo` equals `chave`; false when none does.
    bool LocalizaLinha(const QString& campo, const QString& chave);

    virtual void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado);
    virtual void PreparaFiltro(QObject* sender, QWidget* formFiltro);
    virtual void VerificaGridVazio(const QString& mensagem);
    virtual void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo);
    virtual void AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado);
    // A row just saved that the list's period leaves out (a back-dated or future entry): the
    // period widens, button by button, until `mostra` finds the row, and the user is told;
    // false, with the period as it was, when no period shows it. Here no period to widen.
    virtual bool AlargaPeriodoAte(const std::function<bool()>& mostra) {
        (void)mostra;
        return false;
    }
    // Deletes the current row in place: the row of NomeTabela whose CampoChave (the query's
    // first column when empty) holds the grid's current value, with its change-log row, in
    // one transaction of the entry-form life cycle. A database refusal passes on unchanged.
    virtual void ExcluiRegistro();
    virtual QAbstractItemView* GetGrid();
    virtual void PosicionaFiltro();
    virtual void LimpaFiltro();

    void InicializaTela() override;
    void PosicionaTela() override;

    static inline const QString MsgSemAlterar = QStringLiteral("Não existem informações para alterar");
    static inline const QString MsgSemVisualizar = QStringLiteral("Não existem informações para visualizar");
    static inline const QString MsgSemExcluir = QStringLiteral("Não existem informações para excluir");
    static inline const QString MsgSemLocalizar = QStringLiteral("Não existem informações para localizar");

protected:
    // A data grid of the screen's own over qyDados: whole rows, one at a time, read-only; a
    // double click alters the row as Editar does.
    TvdDBGrid* NovaGradeDados(QWidget* folha, const QString& nome);
    // Such a grid in place of the plain one, in the same page.
    TvdDBGrid* TrocaGradeDados(const QString& nome);
    // The column under a press or a right click is the one the popup's sorting acts on (the
    // popup opens on the right click); a title click hands that field's grid column to `titulo`.
    void LigaColunasGrade(TvdDBGrid* g, std::function<void(int coluna)> titulo);
    void FormCreate() override;
    void resizeEvent(QResizeEvent* e) override;
    // Places the title, the buttons, the bars and the pages in the panel's current size.
    virtual void DispoeControles();
    bool FormKeyDown(QWidget* receptor, QKeyEvent* e) override;
    virtual void spLocalizarClick();
    virtual void spExcluirClick();
    void vdPopupMenu1Popup();
    // Shows the period bar with the button of the current period pressed.
    void MarcaBotaoPeriodo();

    TEstadoBusca m_busca;

private:
    void CriaBotoes();
    void CriaBarraFiltro();
    void CriaMenu();
    void LigaBotaoCadastro(TvdBitBtn* botao, QChar modo);
    void RealizaBusca();
    void aplicaColunas();
    QList<TColunaLista> m_colunas;
    int m_colunaClicada = -1;
    int m_diasFiltro = 7;
    QString m_chaveAlterada;
};
