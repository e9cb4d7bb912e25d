#pragma once
// The worksheet screen "FORMULÁRIOS DE COLETA": the farm's phase bar, the worksheets of the
// chosen phase, the option panels of the chosen worksheet with its optional columns, and the
// options the farm keeps (emrFormularioINI, Sistema.ini). What it offers is decided in
// CatalogoFormulariosManejo, what it keeps in OpcoesFormulariosManejo.
#include "reports/worksheets/CatalogoFormulariosManejo.h"
#include "reports/worksheets/OpcoesFormulariosManejo.h"
#include "reports/worksheets/fvdFormularioBase2002.h"
#include "data/reports/ModelosFormularioLote.h"

#include <QDate>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TvdBitBtn;
class TvdSearch;
class TvdCheckBox;
class TvdDate;
class TvdRadioGroup;

class TfmrFormulariosManejo : public TfvdFormularioBase2002 {
    Q_OBJECT
public:
    explicit TfmrFormulariosManejo(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    // Virtual operations, in this order in every subclass.
    virtual void AjustaCamposPreenchimento();
    virtual QString RetornaOrientacao() const { return {}; }
    virtual int MostraOpcoes();
    virtual void AjustaCamposGranja();
    virtual void MostraOpcoesFormMatriz();
    virtual void MostraOpcoesFormLote();
    virtual QString RetornaTemplateFormMatriz() const;
    virtual int TamanhoNomeTarefa() const { return 26; }
    virtual void RegistraPaineisOpcoes();

    // The size the window opens with inside the main window (the panels need its height).
    QSize sizeHint() const override { return {800, 610}; }

    void MontaInterface(int formulario, QListWidget* lista) override;
    void AjustaAlturaCampos() override;
    void FinalizaRelatorio() override;
    void ExecutaRelatorio() override;
    QString SubstituiMarcadores(const QString& texto) const override;
    void AjustaFonteTexto(TComponenteImpresso& texto) override;
    // The farm's worksheet margins into the sheet being built, or into a template.
    void AplicaMargens();
    static void AplicaMargens(TModeloRelatorio& modelo);
    QString RetornaLegendaFases() const;
    static bool TextoDoCampo(const TComponenteImpresso& c, const QString& campo);
    // The callbacks the worksheet templates name, and the data sets they bind by name ("Aux",
    // "SubRel2" ... "SubRel9"), into a report about to print.
    void LigaEventosFormulario(TRelatorio& r);

    // The legend of the print in progress (the template callbacks read it).
    QString Legenda;
    std::shared_ptr<const IConjuntoDados> qyAux;
    std::shared_ptr<const IConjuntoDados> qySubRel[10];  // 2..9 used

    const TCondicoesFormularios& Condicoes() const { return m_cond; }
    int FaseAtual() const { return m_fase; }
    bool Pronto() const { return m_pronto; }
    bool ExemploPermitido() const { return m_exemploPermitido; }
    const QList<QWidget*>& PaineisOpcoes() const { return m_paineis; }
    // The options as the controls hold them, and back into the controls.
    TOpcoesFormularios Opcoes() const;
    void DefineOpcoes(const TOpcoesFormularios& o);
    // What a column description becomes in the loaded definitions.
    QString Descricao(const QString& texto) const;

    // Handlers (the user's actions; tests call them as the controls do).
    void TreeView1Change();
    void vdPageControl1Change();
    void rbPreenchimentoAutomaticoClick();
    void ckImprimirExemploClick();
    void rbModelo1Click();
    void lbMarrasClick();
    void btGrupoMarrasClick();
    void btGrupoMarrasvdOnAfterCloseForm(QWidget* form, int resultado);
    void btLimparMatrizesClick();
    void btGrupoMatrizesClick();
    void RecebeMatrizes(const QStringList& itens);
    void btLimparGrupoMatrizesClick();
    void rgComposicaoMorteMovimentacaoClick();
    void rgOpcaoFormGeralLoteClick();
    void ckImprimirRodapeRacoesClick();
    void rgFormRacaoOpcaoClick();
    void ckConsiderarMatrizDoadoraClick();
    void CarregaGrupoMarras();

    // Option sheets.
    QWidget *TabSheet1 = nullptr, *tabCioMarra = nullptr, *tabCobertura = nullptr, *tabParto = nullptr, *tabDesmame = nullptr,
            *tabMorteMovimentacao = nullptr, *tabGeral = nullptr, *tabVacina = nullptr, *tabMatriz = nullptr,
            *tabConsumoRacao = nullptr, *tabMaeLeite = nullptr, *tabLote = nullptr;
    // Phase buttons (null when the farm does not show them).
    QAbstractButton *btPrimeiro = nullptr, *btReproducao = nullptr, *btMaternidade = nullptr, *btPreCreche = nullptr,
                    *btCreche = nullptr, *btRecria = nullptr, *btTerminacao = nullptr, *btGeral = nullptr,
                    *btHospitalUnico = nullptr;

    QGroupBox* gbPreenchimentoAutomatico = nullptr;
    QRadioButton *rbFormEmBranco = nullptr, *rbPreenchimentoAutomatico = nullptr;
    QGroupBox* gbImprimirDadosExemplo = nullptr;
    TvdCheckBox* ckImprimirExemplo = nullptr;

    QGroupBox* gbFormCioLeitoa = nullptr;
    QRadioButton *rbModelo1 = nullptr, *rbModelo2 = nullptr;
    TvdRadioGroup* rgFichasCioPorFormulario = nullptr;
    QGroupBox* gbGrupo = nullptr;
    QListWidget* ListaMarras = nullptr;
    TvdBitBtn* btGrupoMarras = nullptr;
    TvdBitBtn* btLimparMatrizes = nullptr;
    QLabel* lbMarras = nullptr;

    QGroupBox *gbFormCobMatrizes = nullptr, *gbFormCobMarras = nullptr;
    QRadioButton *ebEntreCobertura1 = nullptr, *rbTodasCobertura1 = nullptr, *rbEntreCobertura2 = nullptr, *rbTodasCobertura2 = nullptr;
    QSpinBox *edDiasInicialCobertura = nullptr, *edDiasFinalCobertura = nullptr, *edIdadeInicialCobertura = nullptr,
             *edIdadeFinalCobertura = nullptr;
    TvdRadioGroup* rgOrderByCobertura = nullptr;

    QGroupBox *gbFormPartoIncluir = nullptr, *gbFormPartoMatrizes = nullptr;
    QRadioButton *rbFormApenasParto = nullptr, *rbIncluirFormularioMorte = nullptr, *rbPartos12 = nullptr, *rbPartos10 = nullptr,
                 *rbPartos8 = nullptr, *rbEntreParto = nullptr, *rbTodosParto = nullptr;
    QSpinBox *edDiasInicialParto = nullptr, *edDiasFinalParto = nullptr;
    TvdRadioGroup* rgOrderByParto = nullptr;

    QGroupBox* gbFormDesmMatrizes = nullptr;
    QRadioButton *rbEntreDesmame = nullptr, *rbTodasDesmame = nullptr;
    QSpinBox *edDiasInicialDesmame = nullptr, *edDiasFinalDesmame = nullptr;
    TvdRadioGroup* rgOrderByDesmame = nullptr;

    TvdRadioGroup* rgComposicaoMorteMovimentacao = nullptr;
    TvdRadioGroup* rgOpcaoFormGeralLote = nullptr;
    QGroupBox* gbVacinas = nullptr;
    TvdCheckBox* ckImprimirRodapeVacinas = nullptr;

    QGroupBox* gbGrupoMatrizes = nullptr;
    QListWidget* ListaMatrizes = nullptr;
    TvdBitBtn *btGrupoMatrizes = nullptr, *btLimparGrupoMatrizes = nullptr;
    TvdCheckBox* cbAnotarMatrizesMov = nullptr;
    TvdRadioGroup* rgConfigFormMatriz = nullptr;

    QGroupBox* gbRodapeRacoes = nullptr;
    TvdCheckBox *ckImprimirDatasMes = nullptr, *ckImprimirRodapeRacoes = nullptr;
    TvdDate *daRacaoIni = nullptr, *daRacaoFim = nullptr;
    TvdRadioGroup* rgFormRacaoOpcao = nullptr;
    QGroupBox* gbFases = nullptr;
    QWidget* pnBotoesFase = nullptr;
    QAbstractButton *btReproducao2 = nullptr, *btMaternidade2 = nullptr, *btPreCreche2 = nullptr, *btCreche2 = nullptr,
                    *btRecria2 = nullptr, *btTerminacao2 = nullptr;
    TvdCheckBox *ckReproducao = nullptr, *ckMaternidade = nullptr, *ckPreCreche = nullptr, *ckCreche = nullptr,
                *ckRecria = nullptr, *ckTerminacao = nullptr;
    QGroupBox* gbFormLote = nullptr;  // the lot worksheet's own options
    // The lot worksheet: model, sections and their lines, page count.
    QComboBox* cbModeloFormLote = nullptr;
    QGroupBox* gbLoteFormLote = nullptr;
    TvdSearch* pesqLote = nullptr;  // the lot of the sheet: the phase's lots, the hospital lot fixed in the hospital
    TvdBitBtn* btAlterarModeloFormLote = nullptr;
    std::array<TvdCheckBox*, SecoesFormLote> cbSecoesLote{};  // cbListaTarefasLote, cbMorteLote, ...
    std::array<QSpinBox*, SecoesLinhasFormLote> moLinhasLote{};
    std::array<QLabel*, SecoesLinhasFormLote> lbLinhasLote{}, lbContaLote{}, lbAnotacoesLote{};
    QLabel *stnuLinhasDisponiveis = nullptr, *stnuLinhasOcupadas = nullptr, *lbAtencaoFormLote = nullptr;
    TModelosFormLote ModelosLote;
    int ModeloLoteMostrado = 0;
    // Lot phase 3 to 6 of the phase shown (the hospital follows finishing); 0 outside them.
    int FaseModeloLote() const;
    void CalculaLinhasDisponiveis();
    void AplicaModeloFormLote();
    void MostraLinhasFormLote();
    void GuardaModeloFormLote();
    void AtualizaNomesModelos();
    void cbListaTarefasLoteClick();
    void cbModeloFormLoteChange();
    // The lot chosen in pesqLote (cdLote), empty when none.
    QString LoteFormLote() const;
    // The ticked options and line counts as the lot sheet shows them.
    TFaseModeloFormLote OpcoesFormLote() const;
    // Prints the lot sheet of the item's phase ("mrFormLote2.rtm").
    void ImprimeFormLote();
    // "Mudar o nome do modelo": the chosen model's name, kept when confirmed.
    void btAlterarModeloFormLoteClick();

protected:
    void CarregaRelatorios() override;
    void CarregaConfigRelGraf();
    void GrupoMudou() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The layouts of the items.
    void EscondeOpcoes();
    void MostraOpcoesVacina();
    void MostraOpcoesCioMarra();
    void MostraOpcoesCobertura();
    void MostraOpcoesParto();
    void MostraOpcoesDesmame();
    void MostraOpcoesMorteMovimentacao();
    void MostraOpcoesMaeDeLeite();
    void MostraOpcoesFormGeral();
    void MostraOpcoesRacao();
    void MostraBotoesFaseRacao();
    int RetornaFormularioMorteMovimentacao();
    // Puts the widgets into the sheet in this order; the sheet's other panels are hidden.
    void Arranja(QWidget* pagina, const QList<QWidget*>& ordem);
    void MostraExemploSePermitido();
    void DesmarcaExemplo();
    void RegistraPainel(QWidget* w) { if (w) m_paineis << w; }
    // The panels registered again, for a subclass whose own panels exist only after this
    // class's creation ran.
    void RefazPaineisOpcoes();
    void GravaOpcoes();

    // Printing, item by item; false when the item printed (or refused) on its own.
    bool PreparaCioMarra(int& formulario);
    bool PreparaFichaMatriz();
    bool PreparaCobertura(int& formulario);
    bool PreparaParto(const QString& orientacao, const QString& titulo, bool exemplo);
    void PreparaMorteMovimentacao(int& formulario, QString& titulo, int& separador);
    void PreparaRacao();
    void PreparaVacinas(bool lotes);
    void PreparaFormGeral(QString& titulo);
    QString CausasOcorrencia(const QStringList& colunas, int tipo, std::shared_ptr<const IConjuntoDados>* destino = nullptr);
    QString m_tarefas[2];  // the sow card's task list and its date blanks, line by line

private:
    void criaPaginas();
    void criaBotoesFase();
    void FormCreate();
    QWidget* criaPagina(const char* nome);
    QWidget* linhaIntervalo(QRadioButton*& radio, QSpinBox*& de, QSpinBox*& ate, const QString& texto, int maximoDe,
                            int maximoAte, int largura, const char* nomeRadio, const char* nomeDe, const char* nomeAte);
    void ligaIntervalo(QRadioButton* entre, QRadioButton* todas, QSpinBox* de, QSpinBox* ate);
    void limpaPreenchimento();
    void ajustaLarguraPaineis();  // the registered panels as wide as the page control less 10
    void criaFormLote();
    void preparaPesquisaLote();

    TCondicoesFormularios m_cond;
    int m_fase = 0;
    bool m_pronto = false;
    bool m_exemploPermitido = false;
    bool m_carregando = false;  // the click handlers are detached while the options load
    QList<QWidget*> m_paineis;
    QButtonGroup* m_preenchimento = nullptr;
    int m_opcaoNumFichas = 0;
};
