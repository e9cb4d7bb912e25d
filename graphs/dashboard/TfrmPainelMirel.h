#pragma once
// The dashboard at the right edge of the main window: greeting, farm and date, a bar of buttons with
// a page per production phase, favourites, news and championship, the period of the indices, the
// wait strip and the documents area; collapsible to a 30-pixel strip. The main window drives it
// through TPainelMenu (ui/main/fmrMenu.h); RegistraPainelMirel hands it the maker.
#include "graphs/dashboard/ControlesPainel.h"
#include "graphs/dashboard/PeriodoPainel.h"
#include "ui/main/fmrMenu.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QMovie;
class QTabWidget;
class QTextEdit;
class QTreeView;
class QComboBox;
class QStackedWidget;
class QUrl;
class QPushButton;
class TvdPanelBar;
class TCalculaPainelDentro;
class TGrafico;
class TSerieGrafico;
struct TGraficoPainel;
struct TNoticiaPainel;
struct TConsultaCampeonato;

// The dashboard's ways into the herd report centre, set by the program's start (the centre's entry
// points refuse a report the user may not open). Without them the not-available message shows.
struct TCentralRelatoriosPainel {
    // The phase's performance report (tag 0 reproduction, 1 maternity, 3..6 the lot phases) for the
    // dashboard period; `lotesFechados`: from the lots that left the phase.
    std::function<void(int tag, const QDate& inicio, const QDate& fim, bool lotesFechados)> visualizaDesempenho;
    // The report of a catalogue item (stock labels, task list).
    std::function<void(int item)> abrePorItem;
    // A favourite of the user (its report id, phase button, tree index) for the period given.
    std::function<void(int item, int botaoTag, int itemTree, const QDate& inicio, const QDate& fim)> abreFavorito;
    // The inconsistency report (checks on, agenda off).
    std::function<void()> imprimeInconsistencias;
};
void DefineCentralRelatoriosPainel(TCentralRelatoriosPainel central);
const TCentralRelatoriosPainel& CentralRelatoriosPainel();

QString MensagemNomeDocumentoEmBranco();

// The dashboard's ways out to the web: whether the computer is online and how an address opens
// (the default browser or mail program). Tests replace them; empty members keep the defaults.
struct TWebPainel {
    std::function<bool()> conectado;
    std::function<void(const QUrl&)> abre;
};
void DefineWebPainel(TWebPainel web);
bool ConectadoPainel();
void AbreEnderecoPainel(const QUrl& endereco);
// The documents tree (its own drag and drop), made by the frame.
QTreeView* CriaArvoreDocumentosPainel(QWidget* pai);

// The main window creates the dashboard through this maker once the program's start called it.
void RegistraPainelMirel();

class TfrmPainelMirel : public QWidget, public TPainelMenu {
    Q_OBJECT
public:
    explicit TfrmPainelMirel(QWidget* dono = nullptr);
    ~TfrmPainelMirel() override;

    static constexpr int LarguraExpandido = 222;
    static constexpr int LarguraRecolhido = 30;
    static constexpr int DeslocamentoRecolhido = 192;

    // TPainelMenu
    QWidget* Janela() override { return this; }
    void AtualizaPainel() override;
    void CalculaPeriodo() override;
    void LiberaCalculoPainel() override;
    void SetPainelRecolhido(bool recolhido) override;
    bool PainelRecolhido() const override { return m_recolhido; }
    bool Calculando() const override;

    void MostraDataAtual();
    void MostraNomeGranja();
    void PreparaAbas();
    void PosicionaBotoes();
    void ReiniciaCalculos();
    void CarregaPeriodo();
    void GravaPeriodo();
    void PreparaCalculo();
    void TraduzTextos();
    void MostraAba(QWidget* aba);
    void PageControl1Change();
    void MostraAguarde();
    void EscondeAguarde();
    void SelecionaBotao(TvdBitBtn* botao);

    void btTamanhoPainelClick();
    void btRelatoriosVisualizadosClick();
    void btPeriodovdOnAfterCreateForm(QObject* sender, QWidget* form);
    void btPeriodovdOnAfterCloseForm(QObject* sender, QWidget* form, int resultado);
    void btImprimePainelClick(QObject* sender);
    void lbEstoqueTerminacaoClick(QObject* sender);

    // The period state and its bounds.
    const TPeriodoPainel& Periodo() const { return m_periodo; }
    const TLimitesPeriodo& Limites() const { return m_limites; }
    // The phases whose indices are up to date (reproduction .. finishing).
    const std::array<bool, 6>& Calculados() const { return m_calculados; }
    bool CampeonatoConsultado() const { return m_campeonatoConsultado; }
    TvdBitBtn* BotaoAtual() const { return m_botaoAtual; }
    // A phase page asks for its indices: the page calculator reads these.
    struct TParametrosCalculo {
        QDate inicio, fim;
        QChar loteFechado = QLatin1Char('N');
    };
    const TParametrosCalculo& ParametrosCalculo() const { return m_parametros; }

    // The index calculator of the frame's life (created by PreparaCalculo on first use).
    TCalculaPainelDentro& Calculador();
    bool CalculadoPagina(int pagina) const { return m_calculados.at(size_t(pagina)); }
    void SetCalculadoPagina(int pagina, bool v) { m_calculados.at(size_t(pagina)) = v; }
    // Page 0 reproduction .. 5 finishing.
    QWidget* AbaPagina(int pagina) const;
    struct TRotulosIndices {
        std::array<QLabel*, 5> titulo{}, valor{}, tituloMeta{}, meta{};
    };
    const TRotulosIndices& RotulosIndices(int pagina) const { return m_rotulosIndices.at(size_t(pagina)); }
    // After a failed run: "-" in every value and goal label of the page.
    void LimpaIndicesPagina(int pagina);
    // A phase button's run (page 0 reproduction .. 5 finishing).
    void CalculaPagina(int pagina);
    // The chart of a phase (1..6) with its stored first kind; MontaGrafico draws a given kind.
    void MontaGraficoFase(int fase);
    void MontaGrafico(int fase, int tipo);
    // The kinds chosen per phase 1..6 (cdGrafico1).
    int TipoGrafico(int fase) const { return m_tiposGrafico.at(size_t(fase - 1)).first; }
    void CarregaGraficos();
    void GravaGraficoFase(int fase, int tipo);
    void btGrafico1vdOnAfterCreateForm(QObject* sender, QWidget* form);
    void btGrafico1vdOnAfterCloseForm(QObject* sender, QWidget* form, int resultado);
    // The chart of each phase page and its legend strip.
    struct TGraficoPagina {
        QWidget* pnMeta = nullptr;
        QLabel *spMeta = nullptr, *lbMeta = nullptr, *spMedia = nullptr, *lbMedia = nullptr;
        PainelMirel::TvdBitBtn* btGrafico = nullptr;
        TGrafico* chart = nullptr;
    };
    const TGraficoPagina& GraficoPagina(int pagina) const { return m_graficos.at(size_t(pagina)); }
    // The description of each page's chart as last drawn (tipo 0: none yet).
    const TGraficoPainel& DescricaoGrafico(int pagina) const;
    // The hint of the page's chart over a bar.
    void ChartTerminacao1MouseMove(int pagina, int serie, int ponto);

    // ---- documents: the report history as two groups (recent, saved) of at most five each
    static constexpr int GrupoRecentes = 2, GrupoSalvos = 3, TamanhoNomeDocumento = 50;
    static constexpr int PapelCodigo = Qt::UserRole + 1, PapelGrupo = Qt::UserRole + 2, PapelPasta = Qt::UserRole + 3;
    QStandardItemModel* ModeloDocumentos() const;
    QStandardItem* NoRecentes() const;
    QStandardItem* NoSalvos() const;
    QStandardItem* NoSelecionado() const;
    static bool EhPasta(const QStandardItem* no);
    static int GrupoDoNo(const QStandardItem* no);
    QStandardItem* NoDoDocumento(int codigo) const;
    void PreparaRaizes();
    void LimpaDocumentos();
    void CarregaDocumentos();
    void AdicionaDocumento(int codigo, const QString& nome, bool permanente, const QString& tipo);
    void RemoveDocumento(int codigo);
    void MoveDocumento(QStandardItem* no, QStandardItem* alvo);
    void tvHistRelDblClick();
    void itemPopupRenomearClick();
    // The edited name: blanks are refused and the old name stays.
    void tvHistRelEdited(QStandardItem* no, const QString& texto);
    void itemPopupLixeiraClick();
    void itemPopupSalvosClick();
    bool tvHistRelDragOver(QStandardItem* alvo) const;
    void tvHistRelDragDrop(QStandardItem* alvo);
    // Enables the popup's items for the selected node; false when no popup opens.
    bool ppTvHistRelPopup();

    // ---- news: two items of the downloaded feed at a time
    bool NoticiasDisponiveis() const;
    bool CarregaNoticias();
    void MostraNoticias();
    void btFrentePortalClick();
    void btVoltarPortalClick();
    void btPortal1Click(int caixa);
    void lbVandorelClick();
    std::pair<int, int> PosicoesNoticias() const { return {m_posicaoNoticia1, m_posicaoNoticia2}; }
    struct TCaixaNoticia {
        QWidget* pnPortal = nullptr;
        QLabel *pnCategoria = nullptr, *lbTitulo = nullptr, *lbDescricao = nullptr, *lbData = nullptr;
        QPushButton* btPortal = nullptr;
        QString link;
    };
    const TCaixaNoticia& CaixaNoticia(int caixa) const { return m_caixas.at(size_t(caixa)); }
    PainelMirel::TvdBitBtn *btVoltarPortal = nullptr, *btFrentePortal = nullptr;
    QWidget* pnPortalSite = nullptr;
    QLabel* lbVandorel = nullptr;

    // ---- championship: the farm's standing, fetched on a worker at most once between refreshes
    bool CampeonatoDisponivel() const;
    void btPremialeClick();
    void AtualizaCampeonato();
    void IniciaConsultaCampeonato();
    void AguardaConsultaCampeonato();
    void cbEdicaoCampeonatoChange();
    void MostraSituacaoCampeonato(const QString& resposta);
    void CarregaEdicoes();
    QUrl MontaEnderecoCampeonato() const;
    void lbLinkAcessoPremialeClick();
    void lbEnvieSeusDadosClick();
    void lbEnviouEmailPremialeClick();
    QComboBox* cbEdicaoCampeonato = nullptr;
    QStackedWidget* pgPremiale = nullptr;
    QWidget *tabIndisponibilidade = nullptr, *tabParticipante = nullptr, *tabNaoParticipante = nullptr;
    QLabel *lbMsgPremiale = nullptr, *lbLinkPremiale_1 = nullptr, *lbLinkPremiale = nullptr, *lbLinkAcessoPremiale = nullptr;
    QLabel *lbTotalBrasil = nullptr, *lbTotalEstado = nullptr, *lbTotalBrasilP = nullptr, *lbTotalEstadoP = nullptr, *lbEstado = nullptr;
    QLabel *lbTextoTotalBrasil = nullptr, *lbTextoTotalEstado = nullptr, *lbTextoTotalBrasilP = nullptr, *lbTextoTotalEstadoP = nullptr;
    QLabel *lbPosicaoBrasil = nullptr, *lbPosicaoEstado = nullptr, *lbSuaPosicaoAtual = nullptr, *lbAvisoBloqueio = nullptr;
    QLabel *lbUltExportacao = nullptr, *lbMesesAtraso = nullptr, *lbEnvieSeusDados = nullptr;
    QWidget *pnUltimoEnvio = nullptr, *pnEnvieSeusDados = nullptr, *pnEdicaoEncerrada = nullptr, *pnEdicaoAuditoria = nullptr,
            *pnAvaliacao = nullptr, *pnInscricao = nullptr;
    QLabel *lbTotalBrasil2 = nullptr, *lbParticipePremiale = nullptr, *lbNaoParticipanteFechada = nullptr, *lbEnviouEmailPremiale = nullptr;

    // ---- favourites and data checks
    void btFavoritosClick();
    void CarregaFavoritos();
    void VerificaInconsistencias();
    void lbRelatorio1Click(int indice);
    void lbRelatorioInconsistenciaClick();

    // Controls, named as the dashboard's pages and tests expect.
    QWidget *pnTopo, *Panel11, *pnLinhaData, *pnCentral, *pnEsquerda, *pnDireita, *pnPageControl, *pnPortalConteudo,
        *pnPeriodo, *pnAguarde, *pnHistRel, *pnlTituloHistRel;
    QLabel *lbBemVindo, *lbDataAtual, *lbNomeGranja, *lbPeriodoPainel, *lbPeriodo, *lbTextoPortal, *lbAguarde1, *lbAguarde2,
        *AnimateAguarde, *lbDocumentos;
    PainelMirel::TvdBitBtn *btTamanhoPainel, *btPeriodo, *btSalvarHist, *btExcluirHist, *btRelatoriosVisualizados;
    TvdPanelBar* pnlTabControlBotoes;
    PainelMirel::TvdBitBtn *btPortal, *btPremiale, *btReproducao, *btMaternidade, *btPreCreche, *btCreche, *btRecria,
        *btTerminacao, *btFavoritos;
    QTabWidget* PageControl1;
    QWidget *tabPortal, *tabPremiale, *tabReproducao, *tabMaternidade, *tabPreCreche, *tabCreche, *tabRecria, *tabTerminacao,
        *tabFavoritos, *tabEntrada;
    QTextEdit *mmEntrada, *mmDica;
    QLabel* lbPortalVandorel;
    QTreeView* tvHistRel;
    PainelMirel::TvdPanel* pnlHistResumido;
    // Each phase page: its title, print button and stock labels (the indices come with the calculator).
    std::array<QLabel*, 6> lbTituloFase{};
    std::array<PainelMirel::TvdBitBtn*, 6> btImprimePainel{};
    QLabel *lbEstoqueVazia, *lbEstoqueLeitoas, *lbEstoqueGestante, *lbEstoqueLactante, *lbEstoqueMaternidade,
        *lbEstoquePreCreche, *lbEstoqueCreche, *lbEstoqueRecria, *lbEstoqueTerminacao, *lbListaTarefas;
    PainelMirel::TImage* Image5;
    QMenu* ppTvHistRel;
    QAction *itemPopupVisualizar1, *itemPopupRenomear, *itemPopupLixeira, *itemPopupDocumentosSalvos;
    std::array<QLabel*, 6> lbRelatorio{};
    std::array<PainelMirel::TImage*, 6> imgRel{};
    QLabel *lbTituloFavoritos, *lbSituacaoColetaDados, *lbConsistente, *lbInconsistente, *lbRelatorioInconsistencia;
    PainelMirel::TImage* imgRelIncosistente;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<PainelMirel::TvdBitBtn*> botoesBarra() const;
    void empilhaBotoes();
    QWidget* criaPaginaFase(int indice, const QString& nome, int tagImpressao);
    QLabel* criaRotuloEstoque(QWidget* pai, const QString& nome, int tag, int y);
    void aplicaImagensTamanho();
    void aplicaImagensRelatorios();
    void criaIndicesPagina(int pagina, QWidget* w);
    void criaGraficoPagina(int pagina, QWidget* w);
    void criaDocumentos();
    void criaFavoritos();
    void criaNoticias();
    void criaCampeonato();
    std::unique_ptr<TConsultaCampeonato> m_consulta;
    void preencheCaixa(int caixa, const TNoticiaPainel& n);
    std::array<TCaixaNoticia, 2> m_caixas{};

    TPeriodoPainel m_periodo;
    TLimitesPeriodo m_limites;
    TParametrosCalculo m_parametros;
    std::array<bool, 6> m_calculados{};
    bool m_campeonatoConsultado = false;
    bool m_recolhido = false;
    QPointer<TvdBitBtn> m_botaoAtual;
    QMovie* m_animacao = nullptr;
    int m_posicaoNoticia1 = 1, m_posicaoNoticia2 = 2;
    std::unique_ptr<TCalculaPainelDentro> m_calculador;
    std::array<TRotulosIndices, 6> m_rotulosIndices{};
    std::array<TGraficoPagina, 6> m_graficos{};
    std::array<std::pair<int, int>, 6> m_tiposGrafico{};
    std::array<std::shared_ptr<TGraficoPainel>, 6> m_descricoes{};
    std::array<std::shared_ptr<TSerieGrafico>, 6> m_series{};
};
