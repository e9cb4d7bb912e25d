/*
 * Runs the form that inserts, alters or deletes one ration consumption. PreparaTela connects the
 * lookup and the formula query, and PreencheCampos loads a stored record. Choosing a ration runs
 * seRacaovdAfterLookup, which loads and draws the formula of a mill-made ration and reads the
 * stock at the form's date. That stock is kept in EstoqueRacao, where -1 means not read; leaving
 * the quantity field compares against it as a warning, while GravaDados compares again and
 * refuses. The formula panel changes the form's height, and its state is kept in the system ini
 * between uses.
 */
#include "events/lots/TfmrLancRacaoBase.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/LancamentoRacao.h"
#include "data/herd/mrCustomSQL.h"
#include "events/lots/RelIngredientesSemEstoque.h"
#include "ui/controls/TPageControl.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/graficos/GraficoBarras.h"
#include "ui/herd/CadastroRacaoPesquisa.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/main/fmrMenu.h"

#include <QLabel>
#include <QLocale>

namespace {
constexpr int kRotulo = 20, kCampo = 150, kLinha = 27, kAlturaTitulo = 20, kAlturaFormula = 210;
// The ini section shared by FormShow, which reads the display choices, and FormClose, which writes
// them.
const char* const kSecao = "Fabrica";

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 125, kCampo);
}

TvdBitBtn* botao(QWidget* p, const char* nome, const QString& texto, const QString& dica) {
    auto* b = new TvdBitBtn(p);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(Traduz(dica));
    // Without focus, a click on one of these buttons leaves the cursor in the field being edited,
    // so that field's exit handler does not run just because the formula was toggled.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Translated once, on the first call, and kept for the life of the program. The caller's argument
// list fills in the product name.
const QString& msgEstoqueInsuficiente() {
    static const QString t = Traduz(QStringLiteral("Estoque de \"%p\" insuficiente para consumo."));
    return t;
}
}  // namespace

TfmrLancRacaoBase::TfmrLancRacaoBase(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrLancRacaoBase"));
    setWindowTitle(QStringLiteral("Ração"));
    QWidget* p = vdPanel1;
    // The query has no connection yet; PreparaTela gives it one, so no formula can be loaded
    // before that.
    qyFormula = new TvdQuery(nullptr, this);
    m_topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;

    int y = m_topo;
    daLancamento = CriaControle<TvdDate>(p, "daLancamento", 100);
    daLancamento->setToolTip(Traduz(QStringLiteral("Informe a data de lançamento")));
    Statictext4 = rotulo(p, "Statictext4", QStringLiteral("&Data do lançamento"), daLancamento, y);
    Statictext4->vdGenero = geFeminino;
    Statictext4->SetvdRequiredField(true);
    daLancamento->OnExit = [this](QObject*) { daLancamentoExit(); };

    seRacao = CriaControle<TvdSearch>(p, "seRacao", 230);
    seRacao->setToolTip(Traduz(QStringLiteral("Informe a ração")));
    Statictext1 = rotulo(p, "Statictext1", QStringLiteral("&Ração"), seRacao, y += kLinha);
    Statictext1->vdGenero = geFeminino;
    Statictext1->SetvdRequiredField(true);
    seRacao->vdAfterLookup = [this](QObject*) { seRacaovdAfterLookup(); };
    // Clearing the ration runs the same handler as choosing one: its branch for empty text hides
    // the formula and forgets the stock.
    seRacao->vdOnClear = [this](QObject*) { seRacaovdAfterLookup(); };
    btDados = botao(p, "btDados", QStringLiteral("..."), QStringLiteral("Clique aqui para ver a fórmula da ração"));
    btDados->setGeometry(kCampo + 236, y, 26, 21);
    btDados->OnClick = [this] { btDadosClick(); };
    btDados->hide();

    qtRacao = CriaNumero(p, "qtRacao", 1, 100);
    qtRacao->setToolTip(Traduz(QStringLiteral("Informe a quantidade de ração")));
    qtRacao->SetvdSufix(QStringLiteral("kg"));
    Statictext5 = rotulo(p, "Statictext5", QStringLiteral("&Quantidade"), qtRacao, y += kLinha);
    Statictext5->vdGenero = geFeminino;
    Statictext5->SetvdRequiredField(true);
    qtRacao->OnExit = [this](QObject*) { qtRacaoExit(); };

    pnFormula = new TvdPanel(p);
    pnFormula->setObjectName(QStringLiteral("pnFormula"));
    pnFormula->setGeometry(kRotulo, y + kLinha + 8, 440, kAlturaTitulo + kAlturaFormula);
    pnTitulo = new QLabel(Traduz(QStringLiteral("Fórmula da Ração")), pnFormula);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setGeometry(0, 0, 380, kAlturaTitulo);
    QFont negrito = pnTitulo->font();
    negrito.setBold(true);
    pnTitulo->setFont(negrito);
    btAlternarVisualizacao = botao(pnFormula, "btAlternarVisualizacao", Traduz(QStringLiteral("Grade")),
                                   QStringLiteral("Clique aqui para alternar o modo de visualização da fórmula"));
    btAlternarVisualizacao->setGeometry(330, 0, 55, kAlturaTitulo);
    btAlternarVisualizacao->OnClick = [this] { btAlternarVisualizacaoClick(); };
    btAlterarFormula = botao(pnFormula, "btAlterarFormula", Traduz(QStringLiteral("Alterar")),
                             QStringLiteral("Clique aqui para alterar a fórmula da ração"));
    btAlterarFormula->setGeometry(388, 0, 52, kAlturaTitulo);
    btAlterarFormula->OnClick = [this] { btAlterarFormulaClick(); };
    PageControl1 = new TPageControl(pnFormula);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, kAlturaTitulo + 2, 440, kAlturaFormula - 2);
    // With the tab bar hidden, btAlternarVisualizacao is the user's way between chart and grid,
    // and its caption has to follow the page on show.
    PageControl1->tabBar()->hide();
    tabGrafico = new QWidget;
    tabGrafico->setObjectName(QStringLiteral("tabGrafico"));
    tcFormula = new TGraficoBarras(tabGrafico);
    tcFormula->setObjectName(QStringLiteral("tcFormula"));
    tcFormula->setGeometry(0, 0, 436, kAlturaFormula - 6);
    tcFormula->SetMostraValores(true, 1);
    tcFormula->SetCoresPorCategoria(true);
    tabGrade = new QWidget;
    tabGrade->setObjectName(QStringLiteral("tabGrade"));
    grFormula = new TvdDBGrid(tabGrade);
    grFormula->setObjectName(QStringLiteral("grFormula"));
    grFormula->setGeometry(0, 0, 436, kAlturaFormula - 6);
    grFormula->AddColumn(QStringLiteral("Tipo"), Traduz(QStringLiteral("Tipo")), 80);
    grFormula->AddColumn(QStringLiteral("nome"), Traduz(QStringLiteral("Nome")), 220);
    grFormula->AddColumn(QStringLiteral("qtFormula"), Traduz(QStringLiteral("Quantidade")), 90).Alignment = Qt::AlignRight;
    PageControl1->addTab(tabGrafico, Traduz(QStringLiteral("Gráfico")));
    PageControl1->addTab(tabGrade, Traduz(QStringLiteral("Grade")));
    pnFormula->hide();
    // The rows sit at m_topo, m_topo + 27 and m_topo + 54, and the panel at m_topo + 89 with a
    // height of 230, so the full height is m_topo + 389. AlternaFormula derives the collapsed
    // height from this value, so a subclass that moves the rows must adjust it too.
    m_alturaCheia = pnFormula->y() + pnFormula->height() + 70;
    resize(480, m_alturaCheia);
    PrimeiroControle = daLancamento;
    MostraIngredientesSemEstoque = [this](const QList<TItemSemEstoque>& itens) {
        PerguntaIngredientesSemEstoque(this, Ciclo.Conexao(), itens);
    };
}

// The form starts collapsed: 230 for the panel and 5 more come off the full height, which leaves
// m_topo + 154 for the base form.
void TfmrLancRacaoBase::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    AlternaFormula(false);
}

void TfmrLancRacaoBase::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabLancamentoRacao"));
    SetCampoChave(QStringLiteral("cdLancamentoRacao"));
    ControleChave = nullptr;
}

void TfmrLancRacaoBase::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    seRacao->SetvdConnection(conexao);
    qyFormula->SetConnection(conexao);
    grFormula->SetDataSet(qyFormula);
    const bool insercao = Operacao() == QLatin1Char('I');
    // An alteration may change the date and the quantity but not the ration, so leEstoque keeps
    // comparing against the ration that was recorded.
    if (Operacao() == QLatin1Char('A')) seRacao->setEnabled(false);
    qtRacao->SetvdDecimals(ConfiguracaoFabrica.DecimaisLancamentoRacao);
    TPresetPesquisa racao;
    ConfiguraPesquisaRacao(racao, RetornaNomeFase(cdFase, false), conexao);
    racao.colunas << TColunaPesquisa{QStringLiteral("Tipo"), Traduz(QStringLiteral("Tipo")), 130};
    AplicaPresetPesquisa(seRacao, racao);
    // Phase and connection are handed over as functions, so they are read when the lookup needs
    // them and not frozen at this moment.
    LigaCadastroRacaoNaFase(seRacao, [this] { return cdFase; }, [this] { return Ciclo.Conexao(); });
    // the declassified, evaluation and hospital phases eat the rations of any phase
    const int fase = cdFase == 7 || cdFase == 8 || cdFase == 9 ? -1 : cdFase;
    mrSQLFirebird.RetornaRacoes(seRacao->Config.vdSQL, {}, {}, {}, QStringLiteral("N"), insercao ? QStringLiteral("A") : QString(), fase);
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    CodigoLote.clear();
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    // A copy taken at each preparation; a change in the mill's configuration reaches an open form
    // only when it is prepared again.
    ControlaEstoque = ConfiguracaoFabrica.ControlaEstoqueRacao;
    // A date already in the field is kept, so today is just the default for an insertion that has
    // none.
    if (insercao && !daLancamento->GetData().isValid()) daLancamento->SetData(HojePrograma());
}

// Loads the stored record into the m_...Registro members first and the controls after. The order
// matters: looking the ration up leads to leEstoque, which needs the date in its field and the
// recorded ration and quantity to give the record's own consumption back.
void TfmrLancRacaoBase::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdRacao, dtLancamento, qtRacao, cdLote FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") +
                   TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    m_cdRacaoRegistro = q.FieldByName(QStringLiteral("cdRacao")).AsString().trimmed();
    m_dataRegistro = q.FieldByName(QStringLiteral("dtLancamento")).IsNull() ? QDate() : q.FieldByName(QStringLiteral("dtLancamento")).AsDate();
    // The sign stored in the ledger is dropped, so the form and the stock sums work with a
    // positive quantity: -250 is shown as 250.
    m_quantidadeRegistro = qAbs(q.FieldByName(QStringLiteral("qtRacao")).AsFloat());
    q.Close();
    daLancamento->SetData(m_dataRegistro);
    qtRacao->SetValor(m_quantidadeRegistro);
    if (!m_cdRacaoRegistro.isEmpty()) seRacao->PesquisaCodigo(m_cdRacaoRegistro);
}

// True for a ration whose entry type is 'P'. An empty field also gives false, the same answer as
// for a bought ration, so callers that must tell the two apart test the text first.
bool TfmrLancRacaoBase::RacaoProduzida() const {
    if (seRacao->text().trimmed().isEmpty()) return false;
    return seRacao->RetornaCampo(QStringLiteral("flTipoEntrada")).AsString().trimmed() == QLatin1String("P");
}

// Reloads the lines of the chosen ration's current composition into qyFormula, which feeds both
// the grid and the chart. The result is false when there are no lines, which seRacaovdAfterLookup
// treats as a ration that cannot be used.
bool TfmrLancRacaoBase::CarregaFormula() {
    const QString composicao = CodigoEscolhido(seRacao, "cdComposicaoRacaoAtual");
    qyFormula->Close();
    // no current composition: no lines (an empty code would list every composition's)
    fabSQLFirebird.CarregaFormulaRacao(*qyFormula, composicao.isEmpty() ? QStringLiteral("-1") : composicao, true);
    if (!qyFormula->Active()) qyFormula->Open();
    // The columns are applied once the query is open, after each reload.
    grFormula->AplicaColunas();
    return !qyFormula->IsEmpty();
}

// Total weight of the current composition, proposed as the quantity of a new consumption. A
// missing composition, row or weight gives 0.
double TfmrLancRacaoBase::PegaPesoFormula() {
    const QString composicao = CodigoEscolhido(seRacao, "cdComposicaoRacaoAtual");
    if (composicao.isEmpty()) return 0;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + TmrCustomSQL::CodigoSQL(composicao);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsFloat();
}

// Names and values are collected in the same pass, so the nth bar belongs to the nth name.
// CarregaFormula must have opened the query before.
void TfmrLancRacaoBase::DesenhaFormula() {
    QStringList nomes;
    TGraficoBarras::TSerie serie;
    serie.nome = Traduz(QStringLiteral("Fórmula"));
    // one bar per line, each with its own colour of the palette
    for (qyFormula->First(); !qyFormula->Eof(); qyFormula->Next()) {
        nomes << qyFormula->FieldByName(QStringLiteral("nome")).AsString().trimmed();
        serie.valores << qyFormula->FieldByName(QStringLiteral("qtFormula")).AsFloat();
    }
    // The loop ends past the last line and the grid shares this query, so the cursor goes back to
    // the first.
    qyFormula->First();
    tcFormula->Limpa();
    tcFormula->SetCategorias(nomes);
    tcFormula->AdicionaSerie(serie);
}

// Reads the ration's stock for the company at the form's date. The value is first set to -1, so
// leaving early for want of a ration, date or connection reads as unknown, which EstoqueSuficiente
// lets pass.
void TfmrLancRacaoBase::leEstoque() {
    EstoqueRacao = -1;
    const QString racao = CodigoEscolhido(seRacao, "cdRacao");
    const QDate data = daLancamento->GetData();
    if (racao.isEmpty() || !data.isValid() || !Ciclo.Conexao()) return;
    TvdQuery q(Ciclo.Conexao());
    EstoqueRacao = mrSQLFirebird.RetornaEstoqueRacao(q, racao, vdAplicacao.GetEmpresa(), data);
    // the record's own consumption is not a use of the stock it is measured against
    if (Operacao() != QLatin1Char('I') && racao == m_cdRacaoRegistro) EstoqueRacao += m_quantidadeRegistro;
}

// Brings the form in line with the ration field. An empty field hides the formula; a bought ration
// has none to show; a mill-made one must have formula lines or it is refused and cleared. Bought
// rations and accepted mill-made ones go on to the stock reading at the end.
void TfmrLancRacaoBase::seRacaovdAfterLookup() {
    EstoqueRacao = -1;
    if (seRacao->text().trimmed().isEmpty()) {
        btDados->hide();
        pnFormula->hide();
        return;
    }
    if (!RacaoProduzida()) {
        pnFormula->hide();
        btDados->hide();
    } else if (CarregaFormula()) {
        btDados->show();
        const bool positiva = CodigoEscolhido(seRacao, "cdRacao").toLongLong() > 0;
        // The formula can be altered for rations with a positive code, and not while deleting. An
        // empty code converts to 0 and so fails the test as well.
        btAlterarFormula->setVisible(positiva && Operacao() != QLatin1Char('E'));
        // The formula's weight is proposed on insertion only; in the other modes it would
        // overwrite the recorded quantity.
        if (Operacao() == QLatin1Char('I')) qtRacao->SetValor(PegaPesoFormula());
        DesenhaFormula();
        // btDados must already be shown here, because AlternaFormula refuses to open the panel
        // while that button is hidden.
        AlternaFormula(m_formulaVisivel);
    } else {
        ::MensagemErro(msg_eOperacaoNaoPermitidaP, {QStringLiteral("\r") + Traduz(QStringLiteral("Ração SEM fórmula registrada."))});
        seRacao->Clear();
        btDados->hide();
        pnFormula->hide();
        return;
    }
    leEstoque();
}

void TfmrLancRacaoBase::daLancamentoExit() {
    // Leaving the field for the Cancel button skips the date check, so a wrong date does not stand
    // in the way of giving up.
    if (btCancelar && btCancelar->hasFocus()) return;
    if (!daLancamento->GetData().isValid()) return;
    ValidaDataFutura(daLancamento);
    // the stock is that of the date: a date changed after the ration reads it again
    leEstoque();
}

bool TfmrLancRacaoBase::ControleEstoqueAtivo() const { return ControlaEstoque; }

// Compares the quantity with the stock for bought rations, and for mill-made ones when the mill
// does not produce by consumption. Otherwise consumption triggers its own production and the
// answer is true. An unread stock also passes. The limit is inclusive: 100 kg in stock allow 100
// kg.
bool TfmrLancRacaoBase::EstoqueSuficiente() const {
    const bool comprada = !RacaoProduzida();
    if (!(comprada || !ConfiguracaoFabrica.ProduzRacaoPeloConsumo)) return true;
    if (EstoqueRacao == -1) return true;
    return EstoqueRacao >= qtRacao->GetValor();
}

// Only marks the quantity's label, with the stock in the hint, and lets the user go on; the
// refusal comes in GravaDados. A stock of 1234.5 appears as "1.234,5".
void TfmrLancRacaoBase::qtRacaoExit() {
    TResultadoValidacao r;
    if (ControleEstoqueAtivo() && !EstoqueSuficiente()) {
        r.marca = TAcaoMarca::Mostra;
        r.dica = Traduz(QStringLiteral("Estoque")) + QStringLiteral(": ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(EstoqueRacao, 'f', 1);
    } else {
        r.marca = TAcaoMarca::Limpa;
    }
    AplicaMarcaAlerta(Statictext5, r);
}

void TfmrLancRacaoBase::AlternaFormula(bool mostra) {
    // isHidden tells whether the button itself was hidden, while isVisible would also be false as
    // long as the form is not yet on screen.
    const bool pode = mostra && !btDados->isHidden();
    pnFormula->setVisible(pode);
    btDados->setToolTip(Traduz(pode ? QStringLiteral("Clique aqui para esconder a fórmula da ração")
                                    : QStringLiteral("Clique aqui para ver a fórmula da ração")));
    btDados->setText(pode ? QStringLiteral("<<") : QStringLiteral(">>"));
    resize(width(), pode ? m_alturaCheia : m_alturaCheia - pnFormula->height() - 5);
}

void TfmrLancRacaoBase::btDadosClick() {
    // Remembers the user's wish apart from the panel's real state, so the next mill-made ration
    // opens the way this one was left.
    m_formulaVisivel = pnFormula->isHidden();
    AlternaFormula(m_formulaVisivel);
}

void TfmrLancRacaoBase::btAlternarVisualizacaoClick() {
    const bool grade = PageControl1->currentWidget() != tabGrade;
    PageControl1->setCurrentWidget(grade ? tabGrade : tabGrafico);
    // The caption names the view the next click will bring, not the one on show.
    btAlternarVisualizacao->setText(Traduz(grade ? QStringLiteral("Gráfico") : QStringLiteral("Grade")));
}

void TfmrLancRacaoBase::btAlterarFormulaClick() {
    if (seRacao->text().trimmed().isEmpty()) {
        ::MensagemErro(msg_eOperacaoNaoPermitidaP, {Traduz(QStringLiteral("O campo \"Nome da Ração\" tem que estar preenchido ."))});
        // The message has already been given, so the abort carries none of its own.
        throw EAbortSilencioso();
    }
    // the feed mill's formula form is not part of this program yet
    if (!TRegistroFormularios::Registrada(QStringLiteral("TffabCadFormulaRacaoIAE"))) {
        ::MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    QString nome = QStringLiteral("ffabCadFormulaRacaoIAE");
    TvdEventosFormulario eventos;
    const QString racao = CodigoEscolhido(seRacao, "cdRacao");
    // the editor alters the ration's current formula on this form's connection
    eventos.vdOnAfterCreateForm = [this, racao](QObject*, QWidget* form) {
        if (auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form)) cad->SetConexao(Ciclo.Conexao());
        // Called by name through the meta-object, so the editor's class need not be known here;
        // the method has to stay a slot or invokable that takes one QString.
        QMetaObject::invokeMethod(form, "ConfiguraAlteracaoFormula", Q_ARG(QString, racao));
    };
    AbreFormulario(btAlterarFormula, nome, eventos);
    // back from the formula form: the ration and its formula as they are now
    seRacao->PesquisaCodigo(CodigoEscolhido(seRacao, "cdRacao"));
}

void TfmrLancRacaoBase::FormShow() {
    TfmrFormConfirmarCancelarCadFase::FormShow();
    // 'G' stands for the grid and 'C' for the chart. The chart is selected first so that the
    // toggle is sure to land on the grid and set the matching caption.
    if (LeIniSistema(QString::fromLatin1(kSecao), QStringLiteral("ModoVisualFormula")) == QLatin1String("G")) {
        PageControl1->setCurrentWidget(tabGrafico);
        btAlternarVisualizacaoClick();
    }
    if (Operacao() != QLatin1Char('I') && RacaoProduzida()) {
        m_formulaVisivel = LeIniSistema(QString::fromLatin1(kSecao), QStringLiteral("ExibirFormula")) == QLatin1String("S");
        AlternaFormula(m_formulaVisivel);
    }
}

void TfmrLancRacaoBase::FormClose() {
    // Stored only while a ration with a positive code is chosen. With the field empty the panel is
    // hidden anyway, and saving that would replace the user's choice with 'N'.
    if (CodigoEscolhido(seRacao, "cdRacao").toLongLong() > 0) {
        GravaIniSistema(QString::fromLatin1(kSecao), QStringLiteral("ExibirFormula"), pnFormula->isHidden() ? QStringLiteral("N") : QStringLiteral("S"));
        GravaIniSistema(QString::fromLatin1(kSecao), QStringLiteral("ModoVisualFormula"),
                        PageControl1->currentWidget() == tabGrade ? QStringLiteral("G") : QStringLiteral("C"));
    }
    TfmrFormConfirmarCancelarCadFase::FormClose();
}

// Writes the consumption after the base's own step. The stock is checked again because the exit
// handler merely warns. If the write fails on negative stock after an automatic production was
// started, the missing ingredients are shown and the save is aborted.
void TfmrLancRacaoBase::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    if (ControleEstoqueAtivo()) {
        // One more attempt for a stock not read so far; if it is still -1 afterwards, the check
        // lets the quantity through.
        if (EstoqueRacao == -1) leEstoque();
        if (!EstoqueSuficiente()) {
            ::MensagemErro(msgEstoqueInsuficiente(), {Traduz(QStringLiteral("Ração"))});
            qtRacao->setFocus(Qt::OtherFocusReason);
            throw EAbortSilencioso();
        }
    }
    const bool insercao = Operacao() == QLatin1Char('I');
    TLancamentoRacao l;
    l.cdLancamentoRacao = insercao ? Codigo() : PegaValorChave();
    l.cdEmpresa = vdAplicacao.GetEmpresa();
    l.cdRacao = CodigoEscolhido(seRacao, "cdRacao");
    l.cdLote = CodigoLote;
    l.cdFase = QString::number(cdFase);
    l.data = daLancamento->GetData();
    l.quantidade = qtRacao->GetValor();
    // Emptied before the write, so a code found here after a failure belongs to this attempt and
    // not to an earlier one.
    ContextoLancamentoRacao.cdUltimaProducaoAutomatica.clear();
    try {
        if (insercao) mrSQLFirebird.InsereLancamentoRacao(qyGeral(), l);
        else mrSQLFirebird.AtualizaLancamentoRacao(qyGeral(), l);
    } catch (const EvdErro& e) {
        const QString producao = ContextoLancamentoRacao.cdUltimaProducaoAutomatica;
        // Negative stock is recognised by its exact message text, so that text must stay the same
        // where it is thrown. Other errors, and a shortage with no automatic production behind it,
        // go on to the caller unchanged.
        if (QString::fromUtf8(e.what()) != MensagemEstoqueNegativo || producao.isEmpty()) throw;
        // what is missing is read before the transaction is undone
        TvdQuery q(Ciclo.Conexao());
        const QList<TItemSemEstoque> faltas =
            RetornaIngredientesSemEstoque(q, CodigoEscolhido(seRacao, "cdComposicaoRacaoAtual"), l.quantidade, l.data, producao);
        ContextoLancamentoRacao.cdUltimaProducaoAutomatica.clear();
        if (MostraIngredientesSemEstoque) MostraIngredientesSemEstoque(faltas);
        throw EAbortSilencioso();
    }
    // After an insertion the ration is emptied and the handler hides its formula and forgets the
    // stock; the date stays for the next entry.
    if (insercao) {
        seRacao->Clear();
        seRacaovdAfterLookup();
    }
}

void TfmrLancRacaoBase::ExcluiDados() {
    mrSQLFirebird.ExcluiLancamentoRacao(qyGeral(), PegaValorChave());
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
}

// Clears the quantity, its warning and the stock read, and leaves date and ration alone.
void TfmrLancRacaoBase::LimpaCampos() {
    LimpaAlertas();
    qtRacao->Clear();
    EstoqueRacao = -1;
}
