#pragma once
// The herd report centre: the phase bar, the tree of the phase's reports (catalogue of
// CatalogoRelManejo), the filter page of the chosen report and the dispatch to its launcher.
#include "core/db/vdQuery.h"
#include "reports/centre/CatalogoRelManejo.h"
#include "reports/centre/DesempenhoRelManejo.h"
#include "reports/centre/EventosRelManejo.h"
#include "ui/reports/fvdRelBase2002.h"

#include <QDate>
#include <QHash>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QListWidget;
class TvdCheckBox;
class TvdComboBox;
class TvdDBGrid;
class TvdDate;
class TvdEdit;
class TvdRadioGroup;
class TvdSearch;
class QRadioButton;
struct TGlobaisGranja;

// Defaults of the filter pages, by the day the window opens.
// The task list: from the first day (today included) on the farm's week start day (1 Sunday
// .. 7 Saturday) to that day + 6.
QPair<QDate, QDate> PeriodoPadraoListaTarefas(const QDate& hoje, int inicioSemana);
// The month combos' index: the previous month (December, 11, in January).
int IndiceMesAnterior(const QDate& hoje);

class TfmrRelManejo;
// Opens a favourite in the window: the stored report found under its phase button, the empty
// "INICIAL"/"FINAL" dates of its page given the period, Visualizar pressed. A report the tree no
// longer holds opens nothing (a short message); false then.
bool AbreRelatorioFavorito(TfmrRelManejo& janela, int item, int botaoTag, int itemTree, const QDate& inicio, const QDate& fim);
QString MensagemFavoritoIndisponivel();
QString MensagemRelatorioIndisponivelPainel();
QString MensagemNenhumaChecagemMarcada();
QString MensagemChecagensEmDia();

class TfmrRelManejo : public TfmrRelBase {
    Q_OBJECT
public:
    // Without an owner (dashboard, favourites) the window prints in the background and never shows.
    explicit TfmrRelManejo(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    ~TfmrRelManejo() override;

    void ExecutaRelatorio() override;
    void setVisible(bool visivel) override;

    // The launchers by catalogue name; a name without one shows the not-available message.
    using TLancador = std::function<void(const TChamadaRelatorio&)>;
    void RegistraLancador(const QString& nome, TLancador f) { m_lancadores.insert(nome, std::move(f)); }
    bool TemLancador(const QString& nome) const { return m_lancadores.contains(nome); }

    const TCondicoesCatalogo& Condicoes() const { return m_condicoes; }

    // The star beside the tree: marks or unmarks the selected report for the farm and user, then
    // tells the registered windows (kMsgFavoritosAlterados).
    void imEstrelaFavoritaClick();
    // The dashboard's entry points, as the user would: the phase pressed, the report chosen, its page
    // filled and Visualizar pressed. False (nothing printed) when the user's tree does not hold it.
    // `fasePainel`: 0 reproduction, 1 maternity, 3..6 the lot phases.
    bool VisualizaDesempenhoPainel(int fasePainel, const QDate& inicio, const QDate& fim);
    bool AbreRelatorioPorItem(int item);
    // A launcher no tree item offers (the sales of sows or boars, 81), for the callers that name
    // it: printed as Visualizar prints, with the values its page holds. False when the window has
    // no launcher of that name (the not-available message).
    bool VisualizaLancador(const QString& nome, int item);
    // The dashboard's period for the performance reports it opens (invalid: none).
    QDate InicioDesempenhoPainel, FimDesempenhoPainel;

    // Form state.
    int ItemImpresso = 0;
    QString FiltroRelatorio;
    QString TituloHiperlink;
    QString SessaoFichaMatriz;
    bool GrupoFichaMatrizGravado = false;
    long double GanhoPesoRebanho = 0, ConversaoAlimentarRebanho = 0;
    bool CustosRecalculados = false;
    // The production-cost statement's period, read by its account links.
    QDate InicioCustoProducao, FimCustoProducao;
    struct TPrevisaoLembrada {
        QDate inicio, fim;  // invalid: no date
        int de = 0, ate = 0;
    };
    TPrevisaoLembrada PrevisaoPartos, PrevisaoDesmames;  // items 22 and 26
    // The covering map (items 12 and 14): its period after alignment and the running week value
    // its callbacks keep (-999 before each map); the pre-cull marks of the worst sows changed.
    QDate InicioMapaCoberturas, FimMapaCoberturas;
    int SemanaMapaCoberturas = -999;
    bool AlterouPreDescarte = false;
    // The gilt map's period widened to the farm's whole weeks (LancadoresRebanho2.cpp).
    QDate InicioMapaMarras, FimMapaMarras;
    // The last day of the farm batch that holds the date (LancadoresPrevisoes.cpp).
    QDate RetornaFimBanda(const QDate& data);

    // Phase buttons (null when the farm does not run the phase).
    QAbstractButton *btPrimeiro = nullptr, *btReproducao = nullptr, *btMaternidade = nullptr, *btPreCreche = nullptr,
                    *btCreche = nullptr, *btRecria = nullptr, *btTerminacao = nullptr, *btGeral = nullptr;

    // Data sets the launchers fill.
    TvdQuery *qyGeral = nullptr, *qyAux = nullptr, *qyAux2 = nullptr, *qyAux3 = nullptr, *qyAux4 = nullptr,
             *qyAux5 = nullptr, *qyAux6 = nullptr, *qyPlanilha = nullptr, *qyGranja = nullptr;

    // Phase check-box bars of the general herd report and the global sales.
    QWidget *pnBotoesFase = nullptr, *pnBotoesFaseVG = nullptr;
    TvdCheckBox *ckReproducao = nullptr, *ckMaternidade = nullptr, *ckPreCreche = nullptr, *ckCreche = nullptr,
                *ckRecria = nullptr, *ckTerminacao = nullptr, *ckHospital = nullptr;
    TvdCheckBox *ckReproducaoVG = nullptr, *ckMaternidadeVG = nullptr, *ckPreCrecheVG = nullptr, *ckCrecheVG = nullptr,
                *ckRecriaVG = nullptr, *ckTerminacaoVG = nullptr;
    QAbstractButton *btReproducao2 = nullptr, *btMaternidade2 = nullptr, *btPreCreche2 = nullptr, *btCreche2 = nullptr,
                    *btRecria2 = nullptr, *btTerminacao2 = nullptr, *btHospital = nullptr;
    QAbstractButton *btReproducaoVG = nullptr, *btMaternidadeVG = nullptr, *btPreCrecheVG = nullptr,
                    *btCrecheVG = nullptr, *btRecriaVG = nullptr, *btTerminacaoVG = nullptr;
    TvdDBGrid* gbGranjas = nullptr;
    QLabel *imEstrelaNormal = nullptr, *imEstrelaFavorita = nullptr;

    // Option controls kept in Sistema.ini and the controls the tree selection lays out.
    TvdRadioGroup *rgOrdemMarra = nullptr, *rgOpcaoMirelGeral = nullptr, *rgFichaMatrizPagina = nullptr,
                  *rgFichaMacho = nullptr, *rgFicha = nullptr, *rgLotesFechados = nullptr,
                  *rgProdutividadeSelecionar = nullptr, *rgProdutividadeOrdenar = nullptr, *rgCustoOpcao = nullptr,
                  *rgTipoRelatorioDesempRep = nullptr, *rgTipoRelDesempFase = nullptr, *rgTipoMirelGeral = nullptr,
                  *rgMatrizes = nullptr, *rgPrevisao = nullptr, *rgTipoLotesFase = nullptr,
                  *rgOrdemLotesFase = nullptr, *rgOrdemRepCio = nullptr;
    TvdCheckBox *cbHospital = nullptr, *cbHospital2 = nullptr, *cbLegendaDesempRep = nullptr,
                *cbMirelGeralLegenda = nullptr, *cbMapaCobLegenda = nullptr;
    TvdCheckBox *ckEspacoManejo = nullptr, *ckEspacoLeitoes = nullptr, *ckHistoricoVacinacao = nullptr,
                *ckPrevisaoVacinacao = nullptr, *ck2UltimosPartos = nullptr, *ckMorteMaternidade = nullptr,
                *ckInfoAdicionalMatriz = nullptr;
    TvdCheckBox *ckMostrarFuncionarioObs = nullptr, *ckInfoAdicionalMacho = nullptr;
    TvdCheckBox *ckInformacoesFinanceiras = nullptr, *ckListarTarefasPlanilha = nullptr, *ckInfoAdicionalLote = nullptr,
                *ckInfoAdicionalHospital = nullptr;
    TvdCheckBox *ckMostrarHospital = nullptr, *ckAgruparParceiro = nullptr, *ck3ouMaisPartos = nullptr;
    TvdCheckBox *ckMarras = nullptr, *ckMostrarRealizados = nullptr, *ckMatrizesCobertas = nullptr,
                *ckHospitalVendas = nullptr;
    QRadioButton *rbQuantidade = nullptr, *rbPercentual = nullptr;
    TvdEdit *nuMatrizes = nullptr, *moTaxaRetorno = nullptr, *edIdadeLimiteAnestro = nullptr,
            *edIdadeCoberturaAnestro = nullptr, *edDiasDe = nullptr, *edDiasAte = nullptr, *edIdadeMinimaLotes = nullptr;
    TvdEdit *edAnoDesempenho = nullptr, *edAnoFase = nullptr, *edAnoCusto = nullptr;
    TvdComboBox *cbMesDesempenho = nullptr, *cbMesFase = nullptr, *cbDiaSemana1 = nullptr, *cbDiaSemana2 = nullptr;
    TvdDate *edInicioMapaCob = nullptr, *edFimMapaCob = nullptr, *edInicioPlanilha = nullptr, *edFimPlanilha = nullptr,
            *edInicioPrevisao = nullptr, *edFimPrevisao = nullptr;
    QLabel *lbSelecionarMatrizes = nullptr, *lbTextoPrevisao = nullptr, *lbTextoPrevLotes = nullptr,
           *lbFuncionarioRepCio = nullptr, *lbRacaPrevisao = nullptr;
    QWidget *pnFuncionarioRepCio = nullptr, *gbFiltroRepCio = nullptr, *gbDatasLotes = nullptr,
            *gbPrevisaoLotes = nullptr, *gbAnaliseCobertura = nullptr, *gbParceiro = nullptr, *gbEstoque = nullptr,
            *gbFases = nullptr, *gbOpcoesPlanilha = nullptr, *pnHospital = nullptr, *pnHospital2 = nullptr;
    QListWidget* ListaMatrizes = nullptr;
    TvdSearch *seGrupoCoberturaDesempenho = nullptr, *seSalaDesempenho = nullptr;
    class QGroupBox* gbCioMarra = nullptr;
    QRadioButton *rbFiltrarPeriodo = nullptr, *rbFiltrarIdade = nullptr;
    QWidget *pnPeriodoCio = nullptr, *pnIdadeCio = nullptr;

    // The filter pages (TfmrRelManejoFiltros.cpp): the set-up with the farm's terms, the layouts
    // by the pages' options and the checks of the values typed in them.
    virtual void ConfiguraFiltros();
    void ConfiguraBotoes();
    virtual void ArrumaTelaListaMatrizes();
    virtual void ArrumaTelaDesempenho();
    void ArrumaTelaFichaLote(int fase);
    void ValidarNumeroDeCiclosMatriz(TvdEdit* edicao);
    void ValidaIntervalo(TvdEdit* inicial, TvdEdit* final_, const QString& legenda);
    void AtualizaPlanilhaSituacoes();
    void btTarefaClick();
    void rgMachosClick();
    void seLotevdOnLookupError(bool& mostraMensagem);
    // The data-consistency page: on a screen at most 1024 wide the question captions are fitted
    // to their boxes; a customer rule runs each time the page shows.
    void AjustaTelaChecagens(int larguraTela);
    void tabCheckShow();
    struct TLinhaChecagem {
        TvdCheckBox* marca = nullptr;
        TvdEdit* dias = nullptr;  // null for the stock checks
    };
    QList<TLinhaChecagem> LinhasChecagem;  // in the order of the page
    QWidget *gbChecaMatrizes = nullptr, *gbChecaMachos = nullptr, *gbChecaLotes = nullptr, *gbChecaEstoque = nullptr;
    QAbstractButton* btChecaFabrica = nullptr;
    // The page's settings per farm (emrChecagensGranja): loaded when the window is created, stored
    // when the page is left and when the window closes.
    virtual void ConfiguraTelaChecagens();
    virtual void GravaChecagens();
    virtual void CarregaChecagens();
    virtual bool TemChecagemMarcada();
    void tabCheckExit() { GravaChecagens(); }
    // Item 79: the findings of the ticked checks through "mrAgenda.rtm".
    void ImprimeInconsistencias();
    void rgProdutividadeSelecionarClick();
    QString SituacoesPlanilhaAtual;  // the task list's animal situations last loaded
    TvdRadioGroup *rgOrdemMatrizes = nullptr, *rgMachos = nullptr, *rgOrdemMachos = nullptr, *rgOrdemAnestro = nullptr,
                  *rgGrupoDesempenho = nullptr, *rgPeriodoDesempenho = nullptr, *rgProdutividadeMatrizes = nullptr;
    TvdCheckBox *ckResumoMatrizes = nullptr, *ckOcultarFornecedor = nullptr, *ckTentativasCobertura = nullptr,
                *ckNaoListarSemens = nullptr, *ckResumoMachos = nullptr;
    TvdCheckBox *ckPlanilhaMarrasVazias = nullptr, *ckPlanilhaGestantes = nullptr, *ckPlanilhaLactantes = nullptr,
                *ckPlanilhaLeitoes = nullptr;
    TvdEdit *ednuCiclos = nullptr, *edDiasMatrizesI = nullptr, *edDiasMatrizesF = nullptr, *nuCiclo = nullptr,
            *edIdadeMachoI = nullptr, *edIdadeMachoF = nullptr, *moDiasProdutividadeI = nullptr,
            *moDiasProdutividadeF = nullptr;
    TvdSearch *seRacaMatrizes = nullptr, *seFornecedorMatrizes = nullptr, *seSalaMatrizes = nullptr,
              *seRacaDesempenho = nullptr, *seLoteFicha = nullptr;
    QWidget *pnOpcoesMatrizes = nullptr, *pnDiasMatrizes = nullptr, *pnSalaMatrizes = nullptr, *pnIntervaloIdade = nullptr,
            *pnIntervaloCiclos = nullptr, *pnResumoMachos = nullptr, *pnCicloDesempenho = nullptr,
            *pnRacaDesempenho = nullptr, *gbComparaRacas = nullptr, *gbLinhasExtras = nullptr, *gbConfigIndices = nullptr,
            *gbOpcoesFichaLote = nullptr, *gbQuantidadeProdutividade = nullptr;
    QLabel *lbDiasMatrizes = nullptr, *lbDiasRotulo = nullptr, *lbAnestro = nullptr, *lbFaixas = nullptr,
           *lbAlterarTarefa = nullptr, *lbIntervaloProdutividade = nullptr, *lbFraseProdutividade = nullptr,
           *lbSufixoProdutividade = nullptr, *lbConfigFichaLote = nullptr;
    // The breeds the performance report compares, codes and names in order, and their list on the page.
    QStringList CodigosRacasComparadas, RacasComparadas;
    QListWidget* ListaRacasComparadas = nullptr;
    TvdDBGrid* grdPlanilha = nullptr;
    QAbstractButton* btTarefa = nullptr;
    // Whether the task button's edit form opened (it opens only over a task row).
    int TarefasAbertas = 0;
    // Lookups and edits of the list, card, stock, heat and retention pages the launchers read.
    TvdSearch *seRacaMarras = nullptr, *seFornecedorMarras = nullptr, *seRacaMachos = nullptr,
              *seFornecedorMachos = nullptr, *seRacaAnestro = nullptr, *seMatriz = nullptr,
              *seMatrizForaPlantel = nullptr, *seReprodutor = nullptr, *seReprodutorForaPlantel = nullptr,
              *seRacaRetencao = nullptr, *seFornecedorRetencao = nullptr, *seProcedenciaDesempenho = nullptr,
              *seFuncionarioRepCio = nullptr, *seSalaMapaMaternidade = nullptr, *seSalaProdutividade = nullptr,
              *seRacaProdutividade = nullptr;
    TvdEdit *edIdadeMarraI = nullptr, *edIdadeMarraF = nullptr, *edIdadeCioI = nullptr, *edIdadeCioF = nullptr,
            *edIdade1CioI = nullptr, *edIdade1CioF = nullptr, *edCioCobertura = nullptr,
            *edDiasLactacaoI = nullptr, *edDiasLactacaoF = nullptr;
    TvdDate *edDataLotes = nullptr, *edInicioFichaMacho = nullptr, *edFimFichaMacho = nullptr, *edInicioCio = nullptr, *edFimCio = nullptr,
            *edDataEstoque = nullptr, *edInicioRetencao = nullptr, *edFimRetencao = nullptr;
    TvdCheckBox *ckResumoMarras = nullptr, *ckOcultarFornecedorMarras = nullptr, *ckOcultarFornecedorMachos = nullptr,
                *ckNaoListarRufioes = nullptr, *ckEstoqueMatrizes = nullptr, *ckEstoqueReprodutores = nullptr,
                *ckEstoqueLeitoes = nullptr, *ckFichaMatriz2UltPartos2 = nullptr;
    std::array<TvdCheckBox*, 5> ckCios{};  // "Primeiro" .. "Quinto"
    QRadioButton *rbMatrizPlantel = nullptr, *rbMatrizForaPlantel = nullptr, *rbReprodutorPlantel = nullptr,
                 *rbReprodutorForaPlantel = nullptr, *rbCioTodos = nullptr, *rbCioSelecionados = nullptr,
                 *rbPrevisaoPeriodo = nullptr, *rbPrevisaoDias = nullptr;
    TvdRadioGroup *rgFichaMatrizModo = nullptr, *rgAgrupamentoRetencao = nullptr;
    QAbstractButton *btMatriz = nullptr, *btReprodutor = nullptr, *btLeitao = nullptr, *btLimparMatrizes = nullptr,
                    *btLimparIdadeCio = nullptr, *btLimparNuCio = nullptr, *btLimparRacas = nullptr;
    QWidget *gbFichaMatrizUnica = nullptr, *gbCiosSelecionados = nullptr;
    QLabel *lbMatrizPlantel = nullptr, *lbMatrizForaPlantel = nullptr, *lbReprodutorPlantel = nullptr,
           *lbReprodutorForaPlantel = nullptr;
    // The forecast page: by period or by days, the minimum days, cycle and breeds; the orderings.
    QWidget *gbFiltroPrevisao = nullptr, *pnCicloPrevisao = nullptr;
    TvdEdit *edDiasMinimoPrevisao = nullptr, *nuCiclosPrevisaoDePartos = nullptr;
    QLabel *lbTextoPrevisaoFim = nullptr, *lbRacaMatrizPrevisao = nullptr;
    TvdSearch *seRacaMatrizPrevisao = nullptr, *seRacaReprodutorPrevisao = nullptr;
    TvdRadioGroup *rgOrdemPrevisao = nullptr, *rgOrdemPlanilha = nullptr;
    void ConfiguraOrdenacaoRelatorio(const QList<int>& fases, const QString& legenda, TvdRadioGroup* grupo);
    void ArrumaFiltroPrevisao(int id);
    void rbPrevisaoPeriodoClick();
    void cbAnaliseCoberturasClick();
    void gbPrevisaoExit();
    // The values of the page of `item` (the selected one when -1), as the launchers and the
    // template callbacks read them.
    TFiltrosRelManejo LeFiltros(int item = -1) const;
    // The handlers of the pages.
    void CarregaListaMatrizes();
    void LimpaListaMatrizes();
    void rgFichaMatrizPaginaClick();
    void rbMatrizPlantelClick();
    void rbReprodutorPlantelClick();
    void pnBotoesFasevdOnChange();

    // The template callbacks (EventosRelManejo.h), bound into every report the window prints,
    // and what they read of the window when it prints (TfmrRelManejoEventos.cpp).
    std::shared_ptr<TEventosRelManejo> EventosRelatorio;
    TContextoRelManejo ContextoEventos();

    // The options of Sistema.ini: read into the controls, written from them.
    void CarregaOpcoes();
    void GravaOpcoes();

    // The animal lists, cards and stock (LancadoresListas.cpp): the hooks customer variants override.
    virtual QString RetornaModeloListagem(bool resumo);
    virtual void GeraFichasMatrizes(const QString& matrizes, QString& paginaFicha);
    virtual void AbreListaMarras(const QString& racas, const QString& fornecedor, const QString& idadeDe, const QString& idadeAte, int ordem);
    virtual void AbreListaMatrizes(const QString& ciclo, const QString& racas, const QString& fornecedor, const QString& incluiMarras,
                                   const QString& descartadas, int ordem, const QString& sala);
    virtual void AbreListaReprodutores(const QString& racas, const QString& fornecedor, bool semSemen, bool descartados, bool semRufiao,
                                       int ordem);
    int TotalAnimaisEstoque = 0;  // the head count of the last stock report

    // The performance reports, "Mirel - Geral" and the herd movement (TfmrRelManejoDesempenho.cpp):
    // the period of each page and the launchers.
    TvdDate *edInicioDesempenho = nullptr, *edFimDesempenho = nullptr, *edInicioFase = nullptr, *edFimFase = nullptr,
            *edInicioMirelGeral = nullptr, *edFimMirelGeral = nullptr, *edInicioMovimentacao = nullptr, *edFimMovimentacao = nullptr,
            *edInicioLotesFechados = nullptr, *edFimLotesFechados = nullptr;
    TSecoesDesempenho SecoesRelatorio;  // of the last run, read by the template callbacks
    double EstoqueMedioMatrizesPeriodo = 0;
    void ImprimeDesempenho(QChar tipo);
    // Consolidated mode: the farm condition leaves out the farms not chosen in the "GRANJAS"
    // box (the work table Empresa); none chosen, the error and a silent abort, the condition as
    // it was. The caller holds a TEscopoGranja, which puts the condition back.
    void AplicaFiltroGranjasSelecionadas();
    // True unless the maternity room search shows a room (the indices a room cannot give are left out).
    virtual bool SemFiltroSala() const;
    // The dashboard's period put into the page of a performance item (13, 23, t3, t4).
    void DefinePeriodoDesempenho(int item, const QDate& inicio, const QDate& fim);
    void ImprimeMovimentacaoPlantel();
    // "Mirel - Geral" or a lot phase grouped, from the rows of MirelGeralAgrupado (phases "1,2,3").
    void ImprimeGeralAgrupado(const QString& fases);
    // The period lists of the performance pages and of "Mirel - Geral" (OpcoesPeriodoRelManejo.cpp):
    // week .. year and, on a farm that works in batches, its batch, which they then start on.
    // The item index is what the launchers pass on (+ 10 as the grouping code).
    void CriaOpcoesPeriodo();
    virtual void CarregaOpcoesPeriodo();
    void ConfiguraBandas();
    TvdRadioGroup *rgPeriodoDesempFase = nullptr, *rgPeriodoMirelGeral = nullptr;
    // The general report's page by its type (0 "Geral", 1 "Por período"): the lot option and
    // legend for the first, the index configuration and the period list for the second.
    void ArrumaTelaMirelGeral();
    void rgTipoRelMirelGeralClick() { ArrumaTelaMirelGeral(); }
    void RetornaModeloMirelGeral(QString& modelo) const;
    // Shown while the maternity room search holds a room.
    QLabel* lbAvisoFiltroMaternidade = nullptr;
    void seSalaDesempenhoMudou();
    // Customer variants add index fields to the performance query; none here.
    virtual QString CamposDesempenhoCliente() const { return {}; }

    // The drill-down links (HiperlinksRelManejo.cpp). A click in the preview goes by the link's
    // handler name; the linked report prints modal on the window's device and nests (its header
    // names end in "2", one level deeper "3"); TituloHiperlink is its title while it prints.
    void AbreRelatorioHiperlink(std::unique_ptr<TvdQuery> principal, const QString& modelo, const QString& titulo,
                                const QStringList& pipelines = {}, const QList<std::shared_ptr<const IConjuntoDados>>& auxiliares = {},
                                const QString& itemAcesso = {}, const std::function<void(TRelatorio&)>& liga = {});
    // The complete lot card a lot link opens ("Ficha do Lote"), over the lot-card row the link
    // read and its five auxiliary sets: detail, tasks, performance, economic result, additional
    // information.
    virtual void ImprimeFichaLoteCompleta(std::unique_ptr<TvdQuery> ficha, const QList<std::shared_ptr<const IConjuntoDados>>& auxiliares);
    // The figure behind a tag of a performance report (ListaEventosRelManejo.h), in `query`.
    virtual void ListaEventosDesempenho(std::unique_ptr<TvdQuery> query, int tag, bool geral, const QString& grupoCobertura,
                                        const QString& cruzamento, const QString& fornecedor, const QString& ciclo,
                                        const QString& racas, const QString& lotes, const QString& sala, const QDate& inicio,
                                        const QDate& fim);
    // The crossbreed a customised window filters the listings by; none here.
    virtual QString RetornaCruzamento() const { return {}; }
    // What lies behind one line of the production-cost statement (CustoProducaoContas.cpp):
    // the account's list over the statement's period, in `query`.
    virtual void ListaItensCustoProducao(std::unique_ptr<TvdQuery> query, int conta, const QDate& inicio, const QDate& fim);
    // A clickable area of a previewed report, by its handler's name.
    void AoClicarHiperlink(const TAreaClicavel& area);
    // Binds "LinkMatriz" and "LinkLote" and the link handlers into a report about to print.
    void ConfiguraLinks(TRelatorio& relatorio);
    // Blue and underlined while this report and the window's print on screen, its height kept;
    // elsewhere plain (and black when forced).
    void FormataHiperlink(TComponenteImpresso& c, bool forcaCor) const;
    int ProfundidadeHiperlink = 0;  // linked reports open now

protected:
    void CarregaRelatorios() override;
    virtual void MontaArvorePlantel();
    virtual void MontaGerenciaisPlantel();
    virtual void MontaOperacionaisPlantel();
    virtual void MontaArvoreReproducao();
    virtual void MontaGerenciaisReproducao();
    virtual void MontaOperacionaisReproducao();
    virtual void MontaArvoreMaternidade();
    virtual void MontaGerenciaisMaternidade();
    virtual void MontaOperacionaisMaternidade();
    virtual void MontaArvoreFase();
    virtual void MontaGerenciaisFase();
    virtual void MontaOperacionaisFase();
    virtual void MontaArvoreGeral();
    virtual void MontaGerenciaisGeral();
    virtual void MontaOperacionaisGeral();
    virtual void RecebeMatrizesSelecionadas(const QStringList& itens);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Chooses the report under the phase button; false when the user's tree does not hold it.
    bool escolheRelatorio(int botaoTag, int item);
    void visualizaNaTela();
    friend bool AbreRelatorioFavorito(TfmrRelManejo&, int, int, int, const QDate&, const QDate&);
    void LigaEventosRelatorio();
    void criaPaginas();
    void nomeiaBotoesFase();
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void ConfiguraBotoesFases();
    void CriaControlesDesempenho();
    void LeDatasDesempenho(TFiltrosRelManejo& f, int item) const;
    void SincronizaCheckFases();
    void TreeView1Change();
    void adicionaGrupo(TGrupoRelManejo grupo);
    void preparaGradeGranjas(int id);
    void mostraGradeGranjas();
    void ArrumaFiltroCioMarra(int id);
    void preparaPrevisao(int id);
    void guardaPrevisao(int id);
    void preparaLotesFase(int id);
    void mostraFavorito(int id);
    void defineListaPlanilha(const QString& fase);
    void AbreListaLotesFase(int fase);
    void SelecionaMatrizesFicha();
    QWidget* pagina(const QString& nome);
    QHash<QString, std::function<QVariant()>> m_leOpcao;
    QHash<QString, std::function<void(const QVariant&)>> m_poeOpcao;
    void ligaOpcao(const char* secao, const char* chave, std::function<QVariant()> le, std::function<void(const QVariant&)> poe);

    TCondicoesCatalogo m_condicoes;
    QHash<QString, TLancador> m_lancadores;
    std::optional<std::pair<QString, int>> m_lancadorNomeado;  // VisualizaLancador's, while it prints
    QString m_checagensLidas;  // the data-consistency settings as stored
    bool m_semDono = false;
    bool m_mostrado = false;
    bool m_consolidado = false;
    int m_itemAnterior = -1;
    TvdQuery *qyLotes = nullptr, *qyLotesVendas = nullptr;
};
