#pragma once
// "Lançamentos": the screen from which every herd event is recorded. A bar of phase buttons
// along the top; each phase fills the tree at the left with its event types in two groups,
// "Eventos" and "Insumos"; each event type shows its list in one grid and binds Incluir,
// Alterar and Excluir to its entry form, which receives the phase, the mode, this screen's
// list (its current row is the record) and connection before it prepares itself.
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

#include <QDate>
#include <functional>
#include <memory>

class QTreeWidgetItem;
class TvdDBGrid;
class TvdSpeedButton;
struct TGrupoArvoreManejo;
struct TFiltroColunaManejo;
class TfvdFiltroEspecifico;

class TfmrManejo : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrManejo(QWidget* parent = nullptr);
    ~TfmrManejo() override;

    // Phase buttons; the Tag is the phase code (Botao1, the herd, comes from the base).
    TvdBitBtn* btReproducao = nullptr;
    TvdBitBtn* btMaternidade = nullptr;
    TvdBitBtn* btPreCreche = nullptr;
    TvdBitBtn* btCreche = nullptr;
    TvdBitBtn* btRecria = nullptr;
    TvdBitBtn* btTerminacao = nullptr;
    TvdBitBtn* btLeitoesDesc = nullptr;
    TvdBitBtn* btHospitalUnico = nullptr;

    // Secondary buttons.
    TvdBitBtn* spFicha = nullptr;
    TvdSpeedButton* btFichaInvisivel = nullptr;
    TvdBitBtn* spLocalizacaoMatrizes = nullptr;
    TvdBitBtn* spBoletimSanitario = nullptr;
    TvdBitBtn* spIncluirColetiva = nullptr;

    // The grids of the event types; every one shows qyDados (gridDados, the sow list, is the base's).
    TvdDBGrid* gridReprodutor = nullptr;
    TvdDBGrid* gridReposicaoInterna = nullptr;
    TvdDBGrid* gridOcorrencia = nullptr;
    TvdDBGrid* gridVenda = nullptr;
    TvdDBGrid* gridInfoAdd = nullptr;
    TvdDBGrid* gridRacao = nullptr;
    TvdDBGrid* gridVacina = nullptr;
    TvdDBGrid* gridMaterialLote = nullptr;
    TvdDBGrid* gridCobertura = nullptr;
    TvdDBGrid* gridMovMatriz = nullptr;
    TvdDBGrid* gridParto = nullptr;
    TvdDBGrid* gridMovLeitao = nullptr;
    TvdDBGrid* gridMorteLeitao = nullptr;
    TvdDBGrid* gridDesmame = nullptr;
    TvdDBGrid* gridTransfFase = nullptr;
    TvdDBGrid* gridVendaLote = nullptr;
    TvdDBGrid* gridAcertoEstoque = nullptr;
    TvdDBGrid* gridCompraLote = nullptr;
    TvdDBGrid* gridTransfLote = nullptr;
    TvdDBGrid* gridTransfSala = nullptr;
    TvdDBGrid* gridMorteLote = nullptr;
    TvdDBGrid* gridRacaoLote = nullptr;
    TvdDBGrid* gridVacinaLote = nullptr;
    TvdDBGrid* gridMaeLeite = nullptr;
    TvdDBGrid* gridClassificacaoLote = nullptr;

    // A sow's event history, loaded by the guard before an alteration or exclusion.
    TvdQuery* qyDadosMatriz = nullptr;

    // ---- state --------------------------------------------------------------------------------
    // The phase code of the selected phase button; -1 with none.
    int FaseSelecionada() const;
    TvdBitBtn* UltimoBotaoFase() const { return m_ultimoBotao; }
    // The phase button of a phase code, or null.
    TvdBitBtn* BotaoFase(int fase) const;
    QList<TvdBitBtn*> BotoesFase() const;
    bool Mostrado() const { return m_mostrado; }
    QString CaptionData() const { return m_captionData; }
    bool CioMarra() const { return m_cioMarra; }
    QString FormCadastroAtual() const { return m_formCadastroAtual; }
    // Set by the guard before an alteration: whether the sow's cycle and purchase may still change.
    bool PermiteAlterarEntrada = true;
    // Set by the guard when it loaded a sow's history into qyDadosMatriz.
    bool HistoricoMatrizCarregado = false;
    // The saved filter's sow, boar and lot codes (empty: none), with what the caption shows of them.
    QString cdMatrizFiltro, cdReprodutorFiltro, cdLoteFiltro;
    QString textoMatrizFiltro, textoReprodutorFiltro, textoLoteFiltro;
    bool MatrizFiltroAtivo() const { return !cdMatrizFiltro.isEmpty(); }
    bool ReprodutorFiltroAtivo() const { return !cdReprodutorFiltro.isEmpty(); }
    bool LoteFiltroAtivo() const { return !cdLoteFiltro.isEmpty(); }
    // The period the lists open with (invalid dates: no bound).
    QDate InicioPeriodo() const { return m_inicio; }
    QDate FimPeriodo() const { return m_fim; }
    // The grid of the item last bound, or null.
    QAbstractItemView* GradeAtual() const { return m_gradeAtual; }
    // The current row of the list on screen (-1 without one), and a field of it ("" without a row).
    int LinhaNaTela();
    QString ValorLinhaNaTela(const QString& campo);
    // Presses a phase button as the mouse does.
    void PressionaFase(TvdBitBtn* botao);

    // ---- overrides of the base ------------------------------------------------------------------
    void PosicionaTela() override;
    void TraduzTela() override;
    QAbstractItemView* GetGrid() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    // After the entry form: the list reopens on the record just saved, or the one altered.
    void AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) override;
    void LimpaFiltro() override;
    void AtualizaDados() override;
    int PosicaoTitulo() override;
    void CarregaItens() override;
    void MostraItem() override;
    // The user's saved filter is read (its row made on the first opening), then 7 days.
    void PeriodoPadrao() override;
    bool TemFiltro() override;
    // The caption panel takes the period bar's place, beside "Filtros:", as wide as its text.
    int PegaCodigoFiltro() override;
    // After the filter dialog: an OK reads the saved filter again and refreshes the list.
    void AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) override;

    // ---- column value filters -------------------------------------------------------------
    // A click on the title of the designed column `coluna` of the grid: removes its marker and
    // reopens the list, or asks for one value and reopens the list filtered by it.
    void TituloClicado(TvdDBGrid* grade, int coluna);
    // Asks the user for the value of a column filter (the one-value dialog); false when
    // cancelled. Tests answer in its place.
    std::function<bool(const TFiltroColunaManejo& filtro, QString& valor)> EscolheValorColuna;
    // Sets the one-value dialog's lookup for the column: the table, the farm's rows, the phase's
    // rows, the farm's boar list or the sale-note list.
    void PreparaFiltroColuna(TfvdFiltroEspecifico& dialogo, const TFiltroColunaManejo& filtro);

    // ---- operations a customer variant may override, in their order -----------------------------
    virtual void CarregaItensPlantel(int grupo);
    virtual void CarregaItensReproducao(int grupo);
    virtual void CarregaItensMaternidade(int grupo, QTreeWidgetItem*& noGrupo);
    virtual void CarregaItensFaseLote(int fase, int grupo, QTreeWidgetItem*& noGrupo);
    virtual void AdicionaItemVendaLote(QTreeWidgetItem* noGrupo, QChar prefixo);
    virtual void AdicionaItemVendaHospital(QTreeWidgetItem* noGrupo);
    virtual void AdicionaItemVendaFemea(QTreeWidgetItem* noGrupo);
    virtual void CarregaItensLeitoesDesclassificados(int grupo, QTreeWidgetItem*& noGrupo);
    virtual void CarregaItensHospital(int grupo, QTreeWidgetItem*& noGrupo);
    virtual void AdicionaItemAcertoEstoque(QTreeWidgetItem* noGrupo);
    virtual bool VerificaPermiteAlterarExcluir(QChar modo);
    virtual QString MostraGrid(QAbstractItemView* grid, bool matriz, bool reprodutor, bool lote, bool periodo);
    virtual int PegaColunaFuncionarioParto() { return 11; }
    virtual int PegaColunaLocalizacaoParto() { return 12; }
    virtual int PegaColunaVendaLote() { return 7; }
    virtual int PegaColunaNotaVendaLote() { return 6; }
    virtual int PegaColunaFornecedorCompraLote() { return 7; }
    virtual int PegaColunaNotaCompraLote() { return 6; }
    virtual QString PegaFormularioFiltroLote() { return QStringLiteral("fmrFiltroLote"); }
    virtual QString PegaFormularioFichaLote() { return QStringLiteral("fmrFiltroRelFichaLote"); }
    virtual void AplicaFiltroSalvo(QWidget* filtro);
    // The sow card gets the row's sow; a dead or sold one widens its list to every situation.
    void PreparaFichaMatriz(QWidget& ficha);
    virtual void AdicionaItemMovimentacaoLeitao(QTreeWidgetItem* noGrupo);
    virtual void AdicionaItemDesclassificacaoMaternidade(QTreeWidgetItem* noGrupo);
    virtual void AdicionaItemDesclassificacaoFase(QTreeWidgetItem* noGrupo);
    virtual void ConfiguraBotoesFase();
    virtual QString PegaFormularioMatriz() { return QStringLiteral("fmrCadMatrizIAE"); }
    virtual QString PegaFormularioReprodutor() { return QStringLiteral("fmrCadReprodutorIAE"); }
    virtual QString PegaFormularioCobertura() { return QStringLiteral("fmrCadCoberturaIAE"); }
    virtual QString PegaFormularioParto() { return QStringLiteral("fmrCadPartoIAE"); }
    virtual QString PegaFormularioMovimentacaoLeitao() { return QStringLiteral("fmrCadMovimentacaoLeitaoIAE"); }
    virtual QString PegaFormularioMorteMaternidade() { return QStringLiteral("fmrCadMorteMaternidadeIAE"); }
    virtual QString PegaFormularioDesmame() { return QStringLiteral("fmrCadDesmameIAE"); }
    virtual QString PegaFormularioMaeDeLeite() { return QStringLiteral("fmrCadMovimentacaoMaeDeLeiteIAE"); }
    virtual QString PegaFormularioMovMatriz() { return QStringLiteral("fmrCadMovMatrizIAE"); }
    virtual QString PegaFormularioTransfSala() { return QStringLiteral("fmrCadTransfSalaIAE"); }
    virtual void AbreListaPartos();
    virtual QString PegaFormularioVendaLote(int fase, int tipo);
    virtual void AbreVendasLote(int fase, int tipo);
    virtual QString PegaFormularioTransfLote() { return QStringLiteral("fmrCadTransfLoteIAE"); }
    virtual void AbreTransferenciasLote(int fase);
    virtual QString PegaFormularioMorteLote() { return QStringLiteral("fmrCadMorteIAE"); }
    virtual void AbreMortesLote(int fase);
    virtual void AbreMortesLeitao();
    virtual QString PegaFormularioCompraLote() { return QStringLiteral("fmrCadCompraLoteIAE"); }
    virtual void AbreComprasLote(int fase);
    virtual QString PegaFormularioTransfFase() { return QStringLiteral("fmrCadTransfFaseIAE"); }
    virtual void AbreTransferenciasFase(int fase);
    virtual bool MostraPainelSemFiltro() { return false; }
    virtual bool PermiteMovimentacaoColetiva() { return true; }

    void AbreTransferenciasSala(int fase);
    void AbreAcertosEstoque();

    // The integrator's name the tree compares (the application's, for the whole run).
    virtual QString NomeIntegradora() const;
    // The sale kinds (flTipoVenda) the lot-sale list of the item shows, and the kinds (flTipo)
    // of the sow and boar sale list; also after a title filter.
    virtual QString PegaTiposVendaLote(int id);
    virtual QString PegaTiposVenda(int) { return QStringLiteral("N"); }

protected:
    // An item a customer variant binds its own way (grid, entry form, list): true when it did.
    virtual bool LigaItemCliente(int, int) { return false; }
    void liga(QAbstractItemView* grid, const QString& form, bool s, bool b, bool l, bool p);
    void SetCaptionData(const QString& caption) { m_captionData = caption; }
    void FormCreate() override;
    void FormShow() override;
    void pnBotoesvdOnChange() override;
    void DispoeControles() override;

private:
    TvdBitBtn* novoBotaoFase(const QString& nome, const QString& caption, int tag);
    TvdDBGrid* novaGrade(const QString& pagina, const QString& nome);
    void criaBotoesSecundarios();
    // Adds the phase's group node and its items of the group.
    QTreeWidgetItem* adicionaGrupo(int fase, int grupo);
    const TGrupoArvoreManejo* grupoDaFase(int fase, int grupo) const;
    QTreeWidgetItem* adicionaDescrito(QTreeWidgetItem* noGrupo, int origem);
    void ligaItem(int id, int fase);
    void abreMovimentosLote(TvdDBGrid* grid, const QString& tipos, const QString& fase, const QString& tiposVenda);
    void calculaPeriodo();
    void aplicaFiltroManejo(bool cria);
    void configuraGrades();
    TvdDBGrid* novaGradeDados();
    void colunasDoItem(int id, int fase);
    bool escolheValorPadrao(const TFiltroColunaManejo& filtro, QString& valor);
    void reabreLista(TvdDBGrid* grade, const TFiltroColunaManejo* filtro, const QString& valor);

    TvdBitBtn* m_ultimoBotao = nullptr;
    bool m_mostrado = false;
    QString m_captionData = QStringLiteral("Data");
    bool m_cioMarra = false;
    QString m_formCadastroAtual;
    QDate m_inicio, m_fim;
    QAbstractItemView* m_gradeAtual = nullptr;
    QString m_chaveAntes;  // key of the row handed to the entry form
    int m_faseArvore = -1;
    QString m_diasFiltro;  // the saved day count ("" when the period is explicit or absent)
    std::unique_ptr<QList<TGrupoArvoreManejo>> m_grupos;
};
