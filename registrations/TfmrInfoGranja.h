#pragma once
// "Dados da Granja": the farm's identification, production system, depreciation split and
// print margins, and from it the farm's registrations and work tasks. Five group buttons fill
// the tree at the left; each item shows its page or the registration grid whose buttons open
// the entry form by name. Each page saves when it is left, when the window loses activation
// and before it closes; its rules live in registrations/InfoGranja.
#include "registrations/ConfiguracaoGranja.h"
#include "registrations/InfoGranja.h"
#include "registrations/MetasGranja.h"
#include <QHash>
#include <QLabel>  // TvdMoney.h hands out its suffix label

#include "ui/controls/TvdMoney.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

class QLabel;
class QTreeWidgetItem;
class TGroupBox;
class TvdCheckBox;
class TvdEdit;
class TvdLabel;
class TvdRadioGroup;
class TvdSearch;
class TvdUpDown;
class TfrmPersonalizaRel;
class TfvdFormPreview2002;
class TvdComboBox;
class TvdDate;
class TvdRadioButton;
class TvdPanelBar;

class TfmrInfoGranja : public TfvdFormCadGrid2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrInfoGranja(QWidget* parent = nullptr);

    // Every money edit of this window: a page-leave check that refused the field marks it, so
    // that the field's own exit check does not show its message a second time.
    class TvdMoney : public ::TvdMoney {
    public:
        using ::TvdMoney::TvdMoney;
        bool JaValidado = false;
        // The field's exit check: true (and the mark cleared, the focus back on the field) when
        // the page-leave check already refused it.
        bool ConsomeValidacao();
    };

    // Group buttons (Botao1, "CONFIGURAÇÕES DA GRANJA", comes from the base).
    TvdBitBtn* btCadastros = nullptr;
    TvdBitBtn* btMetas = nullptr;
    TvdBitBtn* btTarefas = nullptr;
    TvdBitBtn* btConfigSistema = nullptr;

    // Identification page.
    QWidget* tabNomeGranja = nullptr;
    TvdEdit *ebNome = nullptr, *edProprietario = nullptr, *edResponsavel = nullptr, *edCRMV = nullptr, *edOrgaoDefesa = nullptr,
            *edGeorreferenciamento = nullptr, *edUF = nullptr, *edResponsavelOutro = nullptr;
    TvdLabel *lbCRMV = nullptr, *lbResponsavelOutro = nullptr;
    TvdSearch* seMunicipio = nullptr;
    TGroupBox* gbResponsavelBoletim = nullptr;
    TvdRadioGroup* rgResponsavelTecnico = nullptr;

    // Production-system page.
    QWidget* tabSPS = nullptr;
    TvdRadioGroup* raSPS = nullptr;
    TvdCheckBox *ckReproducao = nullptr, *ckPreCreche = nullptr, *ckCreche = nullptr, *ckRecria = nullptr, *ckTerminacao = nullptr;
    TvdBitBtn *imgReproducao = nullptr, *imgPreCreche = nullptr, *imgCreche = nullptr, *imgRecria = nullptr, *imgTerminacao = nullptr;

    // Depreciation page.
    QWidget* tabDepreciacao = nullptr;
    TGroupBox* gbDepreciacao = nullptr;
    std::array<TvdLabel*, kLinhasRateio> lbRateio{};
    std::array<TvdMoney*, kLinhasRateio> vlRateio{};
    TvdLabel *lbTotal = nullptr, *stTotal = nullptr;

    // Form margins page.
    QWidget* tabConfigFormulario = nullptr;
    TGroupBox* gbFormularioMargens = nullptr;
    TvdMoney *edMargemTopo = nullptr, *edMargemBase = nullptr, *edMargemEsquerda = nullptr, *edMargemDireita = nullptr;
    TvdUpDown *upMargemTopo = nullptr, *upMargemBase = nullptr, *upMargemEsquerda = nullptr, *upMargemDireita = nullptr;

    // Report and graph settings page.
    QWidget* tabConfigRelGraf = nullptr;
    TfrmPersonalizaRel* frmPersonalizaRel = nullptr;
    void frmPersonalizaRelspVisualizarPreviewClick();
    void tabConfigRelGrafExit();
    // How the sample report's preview is shown (modal by default); tests look at it instead.
    std::function<void(TfvdFormPreview2002&)> MostraPreviewDemonstracao;

    // ---- farm configuration pages: calendar and validation intervals ----------------------------
    QWidget* tabCalendario = nullptr;
    TvdRadioGroup* raCalendario = nullptr;
    TGroupBox *gbInicioSemana = nullptr, *gbPrimeiraSemana = nullptr, *gbSimulacao = nullptr;
    TvdComboBox *cbSemanaDe = nullptr, *cbSemanaAte = nullptr;
    TvdRadioButton *rbPrimeiroDia = nullptr, *rbPrimeiraSemana = nullptr;
    TvdLabel *lbPrimeiroDia = nullptr, *lbPrimeiroDiaExemplo = nullptr, *lbPrimeiraSemana = nullptr, *lbPrimeiraSemanaExemplo = nullptr;
    TvdLabel *lbSimPrimeira = nullptr, *stSimPrimeira = nullptr, *lbSimAtual = nullptr, *stSimAtual = nullptr, *lbSimUltima = nullptr,
             *stSimUltima = nullptr;
    void PreparaCalendario();
    void PreparaDiasSemana();
    void tabCalendarioShow();
    void raCalendarioClick();
    void rbPrimeiroDiaClick();
    void cbSemanaDeChange();
    void GravaCalendario();
    void AtualizaSimulacaoCalendario();
    // "Today" of the simulation; tests fix it.
    QDate HojeCalendario;

    QWidget* tabConfigIntervalos = nullptr;
    TvdPanelBar* pnBotoesFases = nullptr;
    std::array<TvdBitBtn*, 6> btFasesIntervalo{};  // tags 1 reproduction .. 6 finishing
    TGroupBox* gbIntervalos = nullptr;
    std::array<TvdLabel*, 7> stIntervalo{}, lbUnidadeIntervalo{};
    std::array<TvdMoney*, 7> vlMin{}, vlMax{};
    TvdBitBtn* btVoltarIndicesPadrao = nullptr;
    TvdLabel* lbVoltarIndicesPadrao = nullptr;
    void tabConfigIntervalosShow();
    void BotoesFasesClick(TvdBitBtn* botao);
    int FaseIntervaloAtual() const { return m_faseIntervalo; }
    void gbIntervalosExit();
    // Leaving a maximum (rows 1..7): false, the maximum set to the minimum and the focus back, when it is below it.
    bool vlMaxExit(int linha);
    // Rows 5 to 7: both edits within the row's range; only warns.
    bool ValidaMinimoMaximos(int linha);
    bool ValidaMaximoMinimo(TvdMoney* minimo, TvdMoney* maximo, const QString& caption);
    bool ValidaMetaIndiceTecnico(double meta, TvdMoney* minimo, TvdMoney* maximo);
    void btVoltarIndicesPadraoClick();
    // 1 while the reproduction goals or validation rows are shown, else -1.
    int ContextoReproducao() const { return m_contextoReproducao; }

    // Goals pages (items 31 to 36, TPaginaMeta order) and the goal colours (item 37).
    std::array<QWidget*, kPaginasMeta> tabMetas{};
    std::array<TGroupBox*, kPaginasMeta> gbMetas{};
    QHash<QString, TvdMoney*> edMetas;  // by goal column
    TvdCheckBox* ckAtualizarTodasGranjas = nullptr;
    QWidget* tabCores = nullptr;
    std::array<TvdBitBtn*, 4> pnCorAcima{}, pnCorAbaixo{};
    TvdCheckBox* ckUsaCorMeta = nullptr;
    int CorAcima() const { return m_corAcima; }
    int CorAbaixo() const { return m_corAbaixo; }
    void MostraPaginaMeta(int pagina);
    void HabilitaPaginaMeta(int pagina);
    TValoresMeta ValoresPaginaMeta(int pagina) const;
    void fMetaExit(const QString& coluna);
    bool ValidaFaixaMeta(TvdMoney* campo, const TCampoMeta& c, bool jaValidado);
    bool SaiDaPaginaMeta(int pagina);
    void GravaPaginaMeta(int pagina);
    void MarcaCorMeta(bool acima, int numero);
    // After an exit age or weight of a piglet page passed its range: warns when the page before
    // it in the tree has a goal not below it, and recomputes the phase's daily gain from that
    // page's exit weight and age.
    void ValidaMetaFaseAnterior(int pagina, const QString& coluna, bool mostraMensagem = true);
    void tabCoresExit();

    // ---- management options (items 3, 7 and 8) and animal identification pages ----------------
    QWidget* tabManejo = nullptr;
    TvdRadioGroup *gbMontas = nullptr, *raPesoMatriz = nullptr, *raEspessuraToucinhoMatriz = nullptr, *raCoberturaLactantes = nullptr,
                  *rgSistemaBanda = nullptr;
    TGroupBox* gbSistemaBanda = nullptr;
    TvdDate* daDataBaseBanda = nullptr;
    TvdLabel* lbDataBaseBanda = nullptr;
    TvdRadioGroup *raPesoLeitoesParto = nullptr, *raPesoLeitoesDesmame = nullptr, *raControleMaternidade = nullptr, *raFuncHora = nullptr,
                  *raBaixaViabilidade = nullptr;
    TvdRadioGroup *raLocalizacao = nullptr, *raTipoHospital = nullptr, *raTipificacaoCarcaca = nullptr, *raTipoCalculoConsumoRacao = nullptr;
    void tabManejoShow();
    void tabManejoExit();
    bool ValidaDataCorrida(TvdDate* data);
    // The band date's exit check: false (message shown, date cleared and focused) when invalid.
    bool ValidaDataBanda();
    void rgSistemaBandaClick();
    void raTipoHospitalClick();
    void raLocalizacaoClick();
    QString RetornaCodigoLocalizacao() const;
    void PosicionaLocalizacao(const QString& codigo);
    void PreparaCondicaoCorporal();
    void PreparaLocalizacao();
    void PreparaTipoHospital();
    bool ControleMaternidadeMudou() const { return m_controleMaternidadeMudou; }
    bool HospitalMudou() const { return m_hospitalMudou; }

    QWidget* tabIDAnimais = nullptr;
    TvdRadioGroup *raId1 = nullptr, *raId2 = nullptr;
    TGroupBox* raDigitacaoMatriz = nullptr;
    TvdRadioButton *raDigitacaoMatrizCompleta = nullptr, *raDigitacaoMatrizAprox = nullptr;
    TvdLabel *lbExemplo1 = nullptr, *lbExemplo2 = nullptr;
    TGroupBox* gbNomenclatura = nullptr;
    TvdRadioGroup *raNome1 = nullptr, *raNome2 = nullptr, *raNome3 = nullptr, *raNome4 = nullptr;
    TGroupBox* gbNomeLoteDesmame = nullptr;
    TvdRadioGroup *rgSemanaLote = nullptr, *rgTipoFormatacao = nullptr, *rgCasasDecimaisAno = nullptr;
    TvdLabel* lbExemploLote = nullptr;
    void tabIDAnimaisShow();
    void raId2Click();
    void AtualizaExemploLote();

    // The pages other windows of the suite will fill; they say so meanwhile.
    QWidget* tabIndisponivel = nullptr;
    QLabel* lbIndisponivel = nullptr;

    static inline const QString kMsgSaidaPagina =
        QStringLiteral("Ao menos um valor de meta esta fora dos limites permitidos.\rRevise todos os valores informados.");

    // ---- the nine operations of this window, in slot order -------------------------------------
    virtual bool GravaPaginaAtual();
    virtual bool GravaDadosGranja();
    virtual bool ConfiguraBandas();
    virtual int PreparaIdentificacaoAnimais();
    virtual void ExtensaoGranja1() {}
    virtual void CarregaImagens();
    virtual void FinalizaCriacao() {}
    virtual void ExtensaoGranja2() {}
    virtual void PreparaResponsavelBoletim();

    // ---- pages ---------------------------------------------------------------------------------
    void CarregaDadosGranja();
    void CarregaSistemaProducao();
    void RestauraSistemaProducao();
    bool GravaSistemaProducao();
    // The code of the option chosen ("" with none).
    QString SistemaEscolhido() const;
    TSistemaProducao SistemaDaPagina() const;
    void raSPSClick();
    void ckFaseClick(int fase);
    void tabDepreciacaoShow();
    void vlReproducaoExit();
    bool GravaRateioDepreciacao();
    TRateioDepreciacao RateioDaPagina() const;
    void AjustaMargem(TvdMoney* edit, bool sobe);
    void GravaMargens();

    // The item shown: its id and page.
    int ItemAtual() const;
    QString PaginaAtual() const;
    int GrupoAtual() const;
    // Selects a group and, when asked, one of its items by id (a click on the button, then on the node).
    void EscolheGrupo(int grupo);
    bool EscolheItem(int id, const QString& pagina = {});
    bool SistemaMudou() const { return m_sistemaMudou; }
    QString LocalizacaoAnterior() const { return m_localizacaoAnterior; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void PosicionaTela() override;
    void DispoeControles() override;
    void CarregaItens() override;
    void MostraItem() override;
    void AtualizaDados() override;
    int PosicaoTitulo() override;
    void PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) override;
    bool FormKeyDown(QWidget* receptor, QKeyEvent* e) override;
    void spExcluirClick() override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void FormDeactivate();

private:
    void criaIdentificacao();
    void criaSistemaProducao();
    void criaDepreciacao();
    void criaMargens();
    void criaConfigRelGraf();
    // Farm configuration pages (calendar, validation intervals): built, loaded, shown and saved.
    void criaPaginasConfiguracao();
    void carregaPaginasConfiguracao();
    void mostraPaginaConfiguracao(int grupo, int id);
    bool gravaPaginaConfiguracao(const QString& pagina);
    void carregaLinhasIntervalo();
    bool m_configurandoCalendario = false;
    int m_faseIntervalo = 0;
    int m_contextoReproducao = -1;
    QList<TLinhaIntervalo> m_linhasIntervalo;
    void criaPaginasMetas();
    int paginaMetaDe(const QString& pagina) const;
    void mostraValoresMeta(int pagina, const TValoresMeta& v);
    int m_corAcima = 0, m_corAbaixo = 0;
    // Management and identification pages: built and loaded.
    void criaPaginasManejo();
    void carregaPaginasManejo();
    bool m_controleMaternidadeMudou = false;
    bool m_hospitalMudou = false;
    bool m_configurandoManejo = false;
    QWidget* novaPagina(const QString& nome);
    TvdBitBtn* novoGrupo(const QString& nome, int grupo);
    void configuraFases(const QString& sps);
    void atualizaImagensFases();
    void abreLista(int id);
    TLinhaCadastroInfoGranja linhaAtual() const;
    void spEditarClick();
    bool podeSairDoItem();
    bool saiDaPagina(const QString& pagina);
    void ligaMdi();
    TvdCheckBox* caixa(int fase) const;

    bool m_sistemaMudou = false;
    bool m_paginasManejo = false;
    bool m_contaEditavel = true;
    bool m_mudandoItem = false;
    bool m_recusaPagina = false;
    bool m_configurando = false;
    bool m_gravando = false;
    bool m_ligadoMdi = false;
    QString m_spsGravado;
    QString m_localizacaoAnterior;
    QString m_paginaMostrada;
    QTreeWidgetItem* m_itemMostrado = nullptr;
};
