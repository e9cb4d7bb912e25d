/*
 * Records the making of one batch of ration or of nucleus, with one class serving both: the flag
 * given to the constructor picks the table, key column, product search, SQL and formula panel.
 * Choosing a product runs the lookup handler, which suggests a quantity for a new ration and loads
 * the formula into the panel. On confirmation the base saves first, then the data layer writes the
 * production, and a stock shortage is listed before the save is aborted. Panel visibility, button
 * pictures and window height change together in one method. For rations, the panel's state is kept
 * in the system settings between openings.
 */
#include "feedmill/forms/TffabProducaoRacao.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/SistemaIni.h"
#include "core/util/Validacao.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "events/lots/RelIngredientesSemEstoque.h"
#include "feedmill/PainelFormulaFabrica.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdImagens.h"
#include "ui/main/fmrMenu.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

namespace {
// Settings section that FormClose writes and FormShow reads for the state of the ration's formula
// panel.
const QString kSecao = QStringLiteral("Fabrica");
// Row n of the form starts at kTopo + n * kLinha: the quantity, row 2, is at 40 + 54 = 94, and the
// formula panel at 40 + 81 + 8 = 129.
constexpr int kRotulo = 20, kCampo = 150, kTopo = 40, kLinha = 27;
}  // namespace

TffabProducaoRacao::TffabProducaoRacao(QWidget* parent) : TffabProducaoRacao(parent, false) {}

TffabProducaoMistura::TffabProducaoMistura(QWidget* parent) : TffabProducaoRacao(parent, true) {}

// Builds the controls of both variants. The product search is held in seRacao either way, though
// its object name is seMistura for the nucleus, so code that finds controls by name must tell the
// two apart.
TffabProducaoRacao::TffabProducaoRacao(QWidget* parent, bool nucleo) : TfvdFormConfirmarCancelarCad2002(parent), m_nucleo(nucleo) {
    setObjectName(nucleo ? QStringLiteral("ffabProducaoMistura") : QStringLiteral("ffabProducaoRacao"));
    setWindowTitle(nucleo ? QStringLiteral("Produção de Núcleo") : QStringLiteral("Produção de Ração"));
    QWidget* p = vdPanel1;
    seRacao = nucleo ? CriaControle<TvdSearch>(p, "seMistura", 230) : CriaControle<TvdSearch>(p, "seRacao", 230);
    stProduto = CriaRotulo(p, "stProduto", nucleo ? QStringLiteral("&Núcleo") : QStringLiteral("Nome da &ração"), seRacao, kRotulo, kTopo,
                           125, kCampo);
    stProduto->SetvdRequiredField(true);
    btDados = new TvdBitBtn(p);
    btDados->setObjectName(QStringLiteral("btDados"));
    btDados->setGeometry(kCampo + 236, kTopo, 26, 21);
    btDados->OnClick = [this] { btDadosClick(); };
    btDados->hide();
    daMovRacao = CriaControle<TvdDate>(p, "daMovRacao", 100);
    stData = CriaRotulo(p, "stData", nucleo ? QStringLiteral("&Data da produção") : QStringLiteral("&Data do movimento "), daMovRacao, kRotulo,
                        kTopo + kLinha, 125, kCampo, true);
    stData->SetvdRequiredField(true);
    daMovRacao->OnExit = [this](QObject*) { daMovRacaoExit(); };
    moqtMovRacao = CriaNumero(p, "moqtMovRacao", 3, 120);
    if (!nucleo) moqtMovRacao->SetvdSufix(QStringLiteral("Kg"));
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), moqtMovRacao, kRotulo, kTopo + 2 * kLinha, 125, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    pnFormula = nucleo ? new TPainelFormulaFabrica(p, QStringLiteral("Fórmula do Núcleo"), QStringLiteral("nmIngrediente"),
                                                   QStringLiteral("Ingrediente"), QStringLiteral("qtIngrediente"), false)
                       : new TPainelFormulaFabrica(p, QStringLiteral("Fórmula do Ração"), QStringLiteral("nome"), QStringLiteral("Nome"),
                                                   QStringLiteral("qtFormula"), true);
    pnFormula->move(kRotulo, kTopo + 3 * kLinha + 8);
    // The change button may be missing from the panel, hence the test before it is wired.
    if (pnFormula->btAlterarFormula) pnFormula->btAlterarFormula->OnClick = [this] { btAlterarFormulaClick(); };
    qyFormula = new TvdQuery(Ciclo.Conexao(), this);
    qyFormula->setObjectName(QStringLiteral("qyFormula"));
    // Measured once while the panel has its full height. alternaFormula derives both window
    // heights from this value, so repeated switching does not add up.
    m_alturaCheia = pnFormula->y() + pnFormula->height() + 80;
    resize(480, m_alturaCheia);
    seRacao->vdAfterLookup = [this](QObject*) { seRacaovdAfterLookup(); };
    PrimeiroControle = seRacao;
    // Default answer to a shortage, kept in a replaceable member; GravaDados tolerates it being
    // empty and still aborts.
    MostraIngredientesSemEstoque = [this](const QList<TItemSemEstoque>& itens) {
        PerguntaIngredientesSemEstoque(this, Ciclo.Conexao(), itens, MostraRelatorioFaltas);
    };
}

// Table and key column switch on the same flag, so a change to one variant has to touch both
// lines.
void TffabProducaoRacao::SetaInfoTabela() {
    SetNomeTabela(m_nucleo ? QStringLiteral("efabLancamentoNucleo") : QStringLiteral("efabLancamentoRacao"));
    SetCampoChave(m_nucleo ? QStringLiteral("cdLancamentoNucleo") : QStringLiteral("cdLancamentoRacao"));
}

// Callers test the result with toLongLong() > 0: an empty text converts to 0 and so counts as no
// product chosen.
QString TffabProducaoRacao::codigoProduto() const { return CodigoEscolhido(seRacao, m_nucleo ? "cdNucleo" : "cdRacao"); }

// The product can be chosen only while inserting; an existing production keeps the one it was
// recorded with.
void TffabProducaoRacao::PreparaTela() {
    const bool insercao = Operacao() == QLatin1Char('I');
    seRacao->setEnabled(insercao);
    stProduto->setEnabled(insercao);
    const QString chave = m_nucleo ? QStringLiteral("N.cdNucleo") : QStringLiteral("R.cdRacao");
    const QString nome = m_nucleo ? QStringLiteral("N.nmNucleo") : QStringLiteral("R.nmRacao");
    QStringList grade{(m_nucleo ? QStringLiteral("cdNucleo;Código;50") : QStringLiteral("cdRacao;Código;45")), (m_nucleo ? QStringLiteral("nmNucleo;Nome;200") : QStringLiteral("nmRacao;Nome;200"))};
    if (m_nucleo) grade << QStringLiteral("qtPesoTotal;Total Fórmula (kg);120");
    // The key and name carry a table alias, which the SQL assigned below must define; mid(2) drops
    // it where the plain field name is needed, so "N.nmNucleo" gives "nmNucleo".
    ConfiguraPesquisa(seRacao, m_nucleo ? QStringLiteral("Núcleo") : QStringLiteral("Ração"), chave, grade, {nome}, {nome.mid(2)}, {chave, nome},
                      m_nucleo ? QStringLiteral("efabNucleo") : QStringLiteral("efabRacao"));
    seRacao->Config.vdSQL = m_nucleo ? SQLNucleosProduzidos(insercao) : SQLRacoesProduzidas(insercao);
    seRacao->SetvdConnection(Ciclo.Conexao());
    qyFormula->SetConnection(Ciclo.Conexao());
    if (!m_nucleo) {
        bool inclui = false, altera = false;
        RetornaPermissaoTela(*Ciclo.Conexao(), QStringLiteral("fmrCadRacaoIAE"), inclui, altera);
        // the "+" only where the user may insert rations and the program holds the ration form
        const bool existe = FormularioDisponivel(QStringLiteral("ffabCadRacaoIAE"));
        seRacao->SetvdFormName(inclui && existe ? QStringLiteral("ffabCadRacaoIAE") : QString());
    }
    moqtMovRacao->SetvdDecimals(ConfiguracaoFabrica.CasasQuantidade());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    if (m_nucleo) btDados->setVisible(!insercao);
    // the panel is switched once when the form shows
    pnFormula->setVisible(m_nucleo ? insercao : true);
}

void TffabProducaoRacao::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    if (m_nucleo) {
        // isHidden() tells whether the panel itself was hidden, even while the window is not on
        // screen yet; isVisible() would also depend on the parent.
        alternaFormula(pnFormula->isHidden());
        return;
    }
    const QString exibir = LeIniSistema(kSecao, QStringLiteral("ExibirFormula"));
    const QString modo = LeIniSistema(kSecao, QStringLiteral("ModoVisualFormula"));
    // the formula shows only for an existing production the user last left with it shown
    const bool mostra = exibir == QLatin1String("S") && Operacao() != QLatin1Char('I');
    alternaFormula(mostra);
    // Any stored value other than "G", an empty one included, selects the page that is not the
    // grid.
    pnFormula->MostraGrade(modo == QLatin1String("G"));
}

void TffabProducaoRacao::FormClose() {
    // Without a product the lookup handler has hidden the panel, so saving then would overwrite
    // the user's preference with "N".
    if (!m_nucleo && codigoProduto().toLongLong() > 0) {
        GravaIniSistema(kSecao, QStringLiteral("ExibirFormula"), FormulaVisivel() ? QStringLiteral("S") : QStringLiteral("N"));
        GravaIniSistema(kSecao, QStringLiteral("ModoVisualFormula"), pnFormula->PaginaGrade() ? QStringLiteral("G") : QStringLiteral("C"));
    }
    TfvdFormConfirmarCancelarCad2002::FormClose();
}

bool TffabProducaoRacao::FormulaVisivel() const { return !pnFormula->isHidden(); }

// The one place that shows or hides the panel after preparation, so that button and window height
// stay in step with it.
void TffabProducaoRacao::alternaFormula(bool mostra) {
    pnFormula->setVisible(mostra);
    const QString produto = m_nucleo ? QStringLiteral("do núcleo") : QStringLiteral("da ração");
    const QString base = mostra ? QStringLiteral("REDUZIR2") : QStringLiteral("EXPANDIR2");
    btDados->SetvdBitmapUp(ImagemRecurso(base));
    btDados->SetvdBitmapOver(ImagemRecurso(mostra ? QStringLiteral("REDUZIR_OVER2") : QStringLiteral("EXPANDIR_OVER2")));
    btDados->SetvdBitmapDown(ImagemRecurso(mostra ? QStringLiteral("REDUZIR_DOWN2") : QStringLiteral("EXPANDIR_DOWN2")));
    btDados->setText(mostra ? QStringLiteral("<<") : QStringLiteral(">>"));
    btDados->setToolTip(Traduz((mostra ? QStringLiteral("Clique aqui para esconder a fórmula ") : QStringLiteral("Clique aqui para ver a fórmula ")) +
                               produto));
    // With a panel of height H at top 129, the full window is 129 + H + 80 = H + 209, and the
    // reduced one H + 209 - H - 5 = 204.
    resize(width(), mostra ? m_alturaCheia : m_alturaCheia - pnFormula->height() - 5);
}

void TffabProducaoRacao::btDadosClick() { alternaFormula(!FormulaVisivel()); }

// The code passed on has two meanings, told apart by insercao: the product's current composition
// for a new production, or the production's own key for an existing one.
void TffabProducaoRacao::carregaFormula() {
    const bool insercao = Operacao() == QLatin1Char('I');
    QString codigo;
    if (insercao) codigo = CodigoEscolhido(seRacao, m_nucleo ? "cdComposicaoNucleoAtual" : "cdComposicaoRacaoAtual");
    else codigo = PegaValorChave();
    // The query still gets a number when there is no composition, instead of an empty text.
    if (codigo.isEmpty()) codigo = QStringLiteral("-1");
    qyFormula->Close();
    if (m_nucleo) fabSQLFirebird.CarregaFormulaNucleo(*qyFormula, codigo, insercao);
    else fabSQLFirebird.CarregaFormulaRacao(*qyFormula, codigo, insercao);
    // The loader may already have opened the query, so it is opened here only if still closed.
    if (!qyFormula->Active()) qyFormula->Open();
    pnFormula->Mostra(qyFormula);
}

// Runs after a search and is also called by PreencheCampos, so it must not disturb the values of
// an existing production.
void TffabProducaoRacao::seRacaovdAfterLookup() {
    const QString produto = codigoProduto();
    if (!m_nucleo) btDados->setVisible(produto.toLongLong() > 0);
    if (seRacao->text().trimmed().isEmpty()) {
        pnFormula->Limpa();
        alternaFormula(false);
        return;
    }
    if (Operacao() == QLatin1Char('I')) {
        const TvdField peso = seRacao->RetornaCampo(QStringLiteral("qtPesoTotal"));
        // A new ration starts with the weight of its whole formula: a qtPesoTotal of 1000 puts
        // 1000 in the quantity. The insertion test above protects the recorded quantity, which
        // PreencheCampos sets before calling this handler.
        if (!peso.IsNull() && !m_nucleo) moqtMovRacao->SetValor(peso.AsFloat());
    }
    carregaFormula();
}

void TffabProducaoRacao::daMovRacaoExit() { ValidaDataFutura(daMovRacao->GetData(), daMovRacao); }

void TffabProducaoRacao::btAlterarFormulaClick() {
    if (seRacao->text().trimmed().isEmpty()) {
        ::MensagemErro(MensagensCadastroFabrica::OperacaoNaoPermitida, {Traduz(MensagensCadastroFabrica::RacaoNaoEscolhida)});
        throw EAbortSilencioso();
    }
    // the mill's formula editor is a form of its own, not part of this program yet
    if (!TRegistroFormularios::Registrada(QStringLiteral("TffabCadFormulaRacaoIAE"))) {
        ::MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    QString nome = QStringLiteral("ffabCadFormulaRacaoIAE");
    TvdEventosFormulario eventos;
    const QString racao = codigoProduto();
    eventos.vdOnAfterCreateForm = [this, racao](QObject*, QWidget* form) {
        if (auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form)) cad->SetConexao(Ciclo.Conexao());
        // The method is called by name through Qt's meta-object, so the editor must declare it as
        // a slot or invokable taking a QString; a mismatch is not caught when compiling. The
        // connection is set first.
        QMetaObject::invokeMethod(form, "ConfiguraAlteracaoFormula", Q_ARG(QString, racao));
    };
    AbreFormulario(pnFormula->btAlterarFormula, nome, eventos);
    // Searching the same code again refreshes the current composition code held by the lookup,
    // which carregaFormula uses on an insertion.
    seRacao->PesquisaCodigo(codigoProduto());
    carregaFormula();
}

void TffabProducaoRacao::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString produto = m_nucleo ? QStringLiteral("cdNucleo") : QStringLiteral("cdRacao");
    const TvdField cd = dsDadosCad->FieldByName(produto);
    if (!cd.IsNull()) seRacao->PesquisaCodigo(cd.AsString().trimmed());
    daMovRacao->SetData(dsDadosCad->FieldByName(QStringLiteral("dtLancamento")).AsDateTime().date());
    moqtMovRacao->SetValor(dsDadosCad->FieldByName(m_nucleo ? QStringLiteral("qtNucleo") : QStringLiteral("qtRacao")).AsFloat());
    // Called last and explicitly, so the formula is loaded for the product just found.
    seRacaovdAfterLookup();
}

void TffabProducaoRacao::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    // The code of a new production is taken after the base save has run; an existing one uses its
    // key.
    const QString codigo = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    const QDate data = daMovRacao->GetData();
    const double quantidade = moqtMovRacao->GetValor();
    TvdQuery q(Ciclo.Conexao());
    try {
        if (m_nucleo) GravaProducaoNucleo(q, Operacao(), codigo, codigoProduto(), data, quantidade);
        else fabSQLFirebird.GravaProducaoRacao(q, Operacao(), codigo, {}, codigoProduto(), data, quantidade);
    } catch (const EvdErro& e) {
        // The shortage is recognised by its exact message text, so that text and the one raised
        // must stay identical; other errors go on unchanged.
        if (QString::fromUtf8(e.what()) != MensagemEstoqueNegativo) throw;
        // what is missing is read before the base undoes the production
        const QString composicao = m_nucleo ? ComposicaoAtualNucleo(q, codigoProduto()) : ComposicaoAtualRacao(q, codigoProduto());
        const QList<TItemSemEstoque> faltas =
            m_nucleo ? RetornaIngredientesSemEstoqueNucleo(q, composicao, quantidade, data, codigo)
                     : RetornaIngredientesSemEstoque(q, composicao, quantidade, data, codigo);
        if (MostraIngredientesSemEstoque) MostraIngredientesSemEstoque(faltas);
        // Thrown even after the list was shown, so the save never passes for a success.
        throw EAbortSilencioso();
    }
}

void TffabProducaoRacao::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    if (m_nucleo) ExcluiProducaoNucleo(q, PegaValorChave());
    else ExcluiProducaoRacao(q, PegaValorChave());
}

void TffabProducaoRacao::LimpaCampos() {
    // the date stays for the next production
    const QDate data = daMovRacao->GetData();
    // The base clears the fields, so the date is read before this call and put back after it.
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    seRacao->Clear();
    moqtMovRacao->Clear();
    daMovRacao->SetData(data);
    pnFormula->Limpa();
    // The casts give both branches a common pointer type, which the conditional needs. Typing
    // resumes at the product for a nucleus and at the date for a ration.
    FocaControle(m_nucleo ? static_cast<QWidget*>(seRacao) : static_cast<QWidget*>(daMovRacao));
}
