#pragma once
// The frame of the analysis centre: the tree of graphs of one phase at the left and, at the
// right, the period graph above the grouped graph, each with its bar of graph buttons, view
// buttons, page control and bottom strip. It is abstract: a subclass fills the tree, creates
// the graph buttons (ConfiguraTelaGrafico) and builds the graphs behind MontaGraficoPeriodo
// and MontaGraficoAgrupado. The settings it keeps per phase and tree item live in
// graphs/base/ConfigGraficoBase.h.
#include "graphs/base/ConfigGraficoBase.h"
#include "graphs/base/CoresGrafico.h"
#include "graphs/base/GraficoAgrupado.h"
#include "graphs/base/GraficoPeriodo.h"
#include "graphs/base/ImpressaoFilaGrafico.h"
#include "graphs/base/ObjetoGrafico.h"
#include "ui/reports/fvdRelBase2002.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QStandardItemModel;
class QStackedWidget;
class QButtonGroup;
class QTableView;
class QToolButton;
class TGrafico;
class TSerieGrafico;
class TvdDBGrid;
class TvdPageBtn;
class TvdQuery;

class TfvdGraficoBase2009 : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfvdGraficoBase2009(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfvdGraficoBase2009() override;

    // What the subclass calls.
    TvdPageBtn* CriaBotaoGrafico(QWidget* barra, const QString& titulo, int tag);
    TvdPageBtn* CriaBotaoGraficoNome(QWidget* barra, const QString& nome, const QString& texto, int tag);
    // Each action of the menu holds its sub-graph number in the property "Tag".
    TvdPageBtn* CriaBotaoGraficoPopup(QWidget* barra, const QString& titulo, int tag, QMenu* popup);
    void FinalizaBarraBotoes(QWidget* barra);
    void LimpaBarraBotoes(QWidget* barra);
    // Clicks the first visible button of the bar with that tag (-1: any tag but the popup arrows').
    virtual void SelecionaBotaoPadrao(QWidget* barra, int tag);
    void ClicaBotao(QAbstractButton* botao);
    void DefineFaixas(const QString& tipo, const QString& descricao, const QString& filtro, int tipoNumero);
    void SelecionaSubGrafico(int cdSubGrafico);
    bool EhComparativo() const;
    void CarregaPeriodoPadrao();
    void GravaPeriodoPadrao();
    void GravaConfigPeriodo();
    void GravaConfigAgrupado();
    void GravaConfigEscala();
    // The period dialog's OK: new dates, saved, and both graphs rebuilt.
    void AplicaPeriodo(const QDate& inicial, const QDate& final);
    // The performance row of a drawing (-100 period, -101 grouped) or of the period load (-102).
    void RegistraDesempenho(int codigo);

    // Draws the period graph from the open qyGrafPeriodo (the builder's last step).
    void MostraGraficoPeriodo();
    // The panel's options taken into the period graph, saved, and the graph drawn again from
    // the open query.
    void AtualizaGraficoPeriodo();
    // The columns of a table view from the graph's CamposTabela (a first legend column when
    // asked, a last progress-bar column in `cor` for CampoBarraProgresso); their total width.
    int MontaColunasGrid(TvdDBGrid* grid, TObjetoGrafico& grafico, bool legenda, const QColor& cor);
    // The hint over a point of the period chart ("" for none).
    QString DicaPeriodo(int serie, int ponto);
    // The six effective series colours of the report settings.
    TCoresGrafico Cores();

    // Draws the grouped graph from the open qyGrafAgrupado (the builder's last step).
    void MostraGraficoAgrupado();
    // The columns of a related cross table of `numColunas` columns, their captions read from
    // the current row of qyGrafAgrupado; called by the builder before MostraGraficoAgrupado.
    void MontaTabelaCruzada(const QString& titulo, const QString& variavel, int larguraPrimeira, int numColunas, bool soQuantidade);
    // The hint over a point of the grouped chart ("" for none).
    QString DicaAgrupado(int serie, int ponto);
    // Shows the screen's filters and queries again the graphs asked for.
    void AtualizaPainelFiltro(bool redesenhaPeriodo, bool redesenhaAgrupado);
    // The period chart's points in their colour for the filtered period, light elsewhere.
    void DestacaPeriodoFiltrado();
    // The year condition of the period filter.
    QString RetornaCampoPeriodo() const;
    // The colour of the bar cells of a row of the period table.
    QColor CorBarraPeriodo(int linha) const;
    // The bands over the related cross table, as drawn.
    QList<TBandaTabela> BandasRelacionadas() const { return m_bandasRelacionadas; }
    QStandardItemModel* ModeloRelacionado() const { return m_modeloRelacionado; }
    // A grouped-options combo box of a subclass may use this handler: the graph queried again.
    void cbOpcoesAgrupadoChange();

    // "Adicionar a impressão" of either panel: the graph of the button's panel (Tag 1 period,
    // 2 grouped) frozen into the print queue in the size chosen.
    void btAddGraficoClick(QToolButton* botao);
    void btLimpaFilaClick() { LimpaFila(); }
    int TamanhoFila() const { return int(FilaImpressao.size()); }
    const TObjetoGrafico* GraficoDaFila(int i) const { return FilaImpressao.at(size_t(i)).get(); }
    // The print buttons print the whole queue in one document.
    void ExecutaRelatorio() override;
    // The preview keeps its commands: delete a graph, move it down or up.
    void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento& regenera) override;
    using TfvdFormCustomRelGrafBase::Visualiza;
    // What the last printing laid out per queued graph, in queue order.
    const std::vector<TSecaoFila>& SecoesImpressas() const { return m_secoesImpressas; }
    static constexpr int LimiteFilaImpressao = 10;

    TObjetoGrafico* GraficoPeriodo() const { return m_graficoPeriodo.get(); }
    TObjetoGrafico* GraficoAgrupado() const { return m_graficoAgrupado.get(); }
    TObjetoTela* ObjetoTela() const { return m_objetoTela; }
    QDate DataInicial() const { return m_dataInicial; }
    QDate DataFinal() const { return m_dataFinal; }
    bool Comparativo() const { return m_comparativo; }
    QChar TipoSeriePeriodo() const { return m_tipoSeriePeriodo; }
    QChar TipoSerieAgrupado() const { return m_tipoSerieAgrupado; }
    QString Destino() const { return m_destino; }
    int NumeroEstadosTela() const { return int(m_estadosTela.size()); }
    // The analysis centre reads the farm's batch length here ("0" or blank: no batches).
    QString DiasBanda;

    // Components the subclass and the handlers use.
    QLabel *lbPeriodoGrafico = nullptr, *lbFilaDeImpressao = nullptr;
    QToolButton *btPeriodo = nullptr, *btLimpaFila = nullptr;
    QFrame* pnPainelFiltro = nullptr;
    QLabel *lbNenhumFiltro = nullptr, *Label8 = nullptr, *lbFiltroCampo1 = nullptr, *lbSeparador2 = nullptr, *lbFiltroCampo2 = nullptr;
    QToolButton *btLimpaFiltro = nullptr, *btVoltaFiltro = nullptr;
    QFrame* pnPainelConfiguracao = nullptr;
    QLabel* lbTipoAnalise = nullptr;
    QComboBox* cbOpcoesIndices = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame *lbLinhaDivisor = nullptr, *lbLinhaDivisorUp = nullptr, *lbLinhaDivisorDown = nullptr;
    // upper panel
    QFrame* pnPainelGrafPeriodo = nullptr;
    QScrollArea* PageScrollerGrafPeriodo = nullptr;
    QWidget* vdPanelBarGrafPeriodo = nullptr;
    QToolButton *btBarra1 = nullptr, *btLinha1 = nullptr, *btTabela1 = nullptr;
    QRadioButton *rbSequencia = nullptr, *rbComparativo = nullptr;
    QFrame* beDivisorPainel = nullptr;
    QStackedWidget* pgControlPeriodo = nullptr;
    QWidget *tabChartPeriodo = nullptr, *tabTabelaPeriodo = nullptr, *tabVazioPeriodo = nullptr;
    TGrafico* ChartPeriodo = nullptr;
    TvdDBGrid* gridTabelaPeriodo = nullptr;
    QFrame* pnPainelBaseGrafPeriodo = nullptr;
    QCheckBox *cbLinhaMeta = nullptr, *cbLinhaMedia = nullptr, *cbMostrarRotulos = nullptr, *cbEscalaFixa = nullptr;
    QLabel *spMeta = nullptr, *lbMeta = nullptr, *spMedia = nullptr, *lbMedia = nullptr, *lbAddGrafPeriodo = nullptr;
    QToolButton *btConfigEscala = nullptr, *btAddGrafPeriodo = nullptr;
    QLabel* pnEscalaErro = nullptr;
    // lower panel
    QFrame* pnPainelGrafAgrupado = nullptr;
    QScrollArea* PageScrollerGrafAgrupado = nullptr;
    QWidget* vdPanelBarGrafAgrupado = nullptr;
    QToolButton *btbarra2 = nullptr, *btPizza2 = nullptr, *btTabela2 = nullptr;
    QStackedWidget* pgControlAgrupado = nullptr;
    QWidget *tabChartAgrupado = nullptr, *tabTabelaAgrupado = nullptr, *tabVazioAgrupado = nullptr, *tabRelacaoAgrupado = nullptr;
    TGrafico *ChartAgrupado = nullptr, *ChartPizzaAgrupado = nullptr;
    TvdDBGrid* gridTabelaAgrupada = nullptr;
    QTableView* gridRelacionado = nullptr;
    QFrame* pnPainelBaseGrafAgrupado = nullptr;
    QFrame *pnConfigNuFatiasPizza = nullptr, *pnConfigTipoPercentual = nullptr, *pnConfigFaixas = nullptr;
    QLabel *lbNumDeFatias = nullptr, *lbNuFatiaAtual = nullptr, *lbAddGraficoAgrupado = nullptr;
    QSlider* TrackBarPizza = nullptr;
    QCheckBox *cbRelColuna = nullptr, *cbRelLinha = nullptr, *cbRelAmbos = nullptr;
    QRadioButton *rbPorTodas = nullptr, *rbPorFaixas = nullptr;
    QToolButton *btConfigFaixas = nullptr, *btAddGraficoAgrupado = nullptr;
    QLabel* pnAvisoAddGrafico = nullptr;
    TvdQuery *qyGrafPeriodo = nullptr, *qyGrafAgrupado = nullptr;

    static constexpr int AlturaMinimaPainel = 48;

protected:
    // Empty: the subclass shows its option panels and creates its buttons for the tree item.
    virtual void ConfiguraTelaGrafico() {}
    virtual void AtualizaGraficos();
    virtual void MontaGraficoPeriodo();
    virtual void MontaGraficoAgrupado();
    virtual void MontaFiltroCategoria() {}
    // A tree item was chosen: the graph buttons of the item and its remembered graphs.
    virtual void TreeView1Change();
    // A category filter from point `indice` of `serie`, or without a series from the current
    // row of qyGrafAgrupado.
    virtual void FiltraCategoria(TSerieGrafico* serie, int indice);
    virtual void MostraBarrasAgrupado();
    virtual void MostraTabelaAgrupado();
    virtual void MostraPizzaAgrupado();
    virtual void MostraTabelaRelacionada();
    // The range dialog of the grouped graph, opened with DefineFaixas' values; true on OK.
    virtual bool AbreConfigFaixas();
    // Adds the point to the series; a value outside the fixed scale sets ExcedeuEscala.
    virtual void VerificaLimites(TSerieGrafico& serie, const QString& rotulo, double valor, const QColor& cor);
    // A period chosen by a double-click on the period chart (redrawing it) or on a row of its
    // table; the drill-down takes it from here.
    virtual void FiltraPeriodo(int periodo, int ano, bool redesenhaPeriodo);
    virtual void MostraAvisoFila();
    // "Limpar fila (n)" with the queue's length.
    void AtualizaTextoFila();
    void LimpaFila();
    void GrupoMudou() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

    int SequenciaCruzamento = 0;
    QString FaixaTipo, FaixaDescricao, FaixaFiltro;
    int FaixaTipoNumero = 0;
    bool ExcedeuEscala = false;
    std::vector<std::unique_ptr<TObjetoGrafico>> FilaImpressao;

private:
    void criaComponentes();
    TvdPageBtn* criaBotao(QWidget* barra, const QString& nome, const QString& texto, int tag, int margem);
    QWidget* criaPainelPeriodo();
    QWidget* criaPainelAgrupado();
    void itemMudou();
    void botaoClicado(TvdPageBtn* botao);
    void selecionaGraficoPeriodo(TvdPageBtn* botao);
    void selecionaGraficoAgrupado(TvdPageBtn* botao);
    void carregaConfigPeriodo();
    void carregaConfigAgrupado();
    void carregaConfigEscala();
    void aplicaVisibilidadeSeqComp();
    void atualizaBarraFiltro();
    void posicionaLinhasDivisor();
    void abrePeriodo();
    // The scale dialog; false when cancelled.
    bool configuraEscala();
    void escalaFixaMudou(bool fixa);
    void configuraBotaoConfig();
    // the period graph's drawing
    void preparaChartPeriodo();
    void posicionaRodapePeriodo(bool tabela);
    void mostraComparativo();
    void mostraSequencia();
    void preencheSeriesAno(const TAnoPeriodo& ano, int indiceAno, bool comparativo);
    void mostraSeriesCampos();
    void mostraTabelaPeriodo();
    void pontoPeriodoClicado(int serie, int ponto);
    void linhaPeriodoClicada(int linha);
    // the grouped graph
    void conectaAgrupado();
    void soltaSeriesAgrupado();
    void posicionaPizza();
    void trackBarPizzaMudou(int posicao);
    void pontoAgrupadoClicado(TGrafico* chart, int serie, int ponto);
    void linhaAgrupadaClicada(int linha);
    void configuraFaixas();
    void limpaFiltro();
    void voltaFiltro();
    void atualizaLinhaDestacada();
    void soltaSeriesPeriodo();
    void reorganizaBarra(QWidget* barra);
    void mostraSubGrafico(TvdPageBtn* botao, const QString& sub);
    TChaveTela chaveTela() const;
    QString legendaSubGrafico(TvdPageBtn* botao, int cdSubGrafico) const;

    void comandoPreview(const TAreaClicavel& area);
    void finalizaFila();

    std::shared_ptr<TRelatorio> m_relatorioFila;
    std::vector<TObjetoGrafico*> m_filaImpressa;  // the queue as it was printed
    std::vector<TSecaoFila> m_secoesImpressas;
    TfvdFormPreview2002* m_preview = nullptr;
    QWidget* m_painelAviso = nullptr;
    bool m_botaoAutomatico = false;
    std::unique_ptr<TObjetoGrafico> m_graficoPeriodo, m_graficoAgrupado;
    TObjetoTela* m_objetoTela = nullptr;
    QChar m_tipoSeriePeriodo = QLatin1Char('B'), m_tipoSerieAgrupado = QLatin1Char('T');
    bool m_comparativo = false;
    bool m_ocupouArea = false;
    QString m_destino = QStringLiteral("TELA");
    QDate m_dataInicial, m_dataFinal;
    std::map<QString, std::unique_ptr<TObjetoTela>> m_estadosTela;
    QDateTime m_inicioMedicao;
    int m_itemAnterior = -1;
    QWidget* m_areaTrabalho = nullptr;
    QWidget* m_opcoesPeriodo = nullptr;  // the goal, average, marks and scale controls, placed by hand
    QButtonGroup *m_vistasPeriodo = nullptr, *m_vistasAgrupado = nullptr;
    QStandardItemModel* m_modeloRelacionado = nullptr;
    QWidget* m_cabecalhoBandas = nullptr;
    QList<TBandaTabela> m_bandasRelacionadas;
    bool m_esticaUltimaColuna = false;
};
