/*
 * Runs the worksheet screen: the user picks a phase, then a worksheet in the tree, and the page
 * shows the option boxes which that worksheet takes. TreeView1Change has MostraOpcoes lay out the
 * boxes and return a form number, and MontaInterface fills the column list for that number. Boxes
 * are built once, and Arranja moves the shared ones from page to page. m_carregando silences
 * handlers while code sets controls, and m_pronto holds layout back until FormCreate has its phase
 * buttons. Options are loaded on creation and written back in closeEvent.
 */
#include "reports/worksheets/TfmrFormulariosManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "reportengine/Relatorio.h"
#include "data/herd/mrCustomSQL.h"
#include "data/herd/TiposRebanho.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/controls/TvdSearch.h"
#include "reports/pickers/TfmrRelSelecionaMatrizes.h"
#include "reports/pickers/TfvdFormSeleciona.h"
#include "reports/worksheets/ImpressaoFormularioLote.h"
#include "reports/worksheets/TfmrNomeModeloFormLote.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdImagens.h"
#include "ui/main/ErroBanco.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The application's hook decides when one is set; the ini key is the fallback.
QString idiomaAtual() {
    if (vdAplicacao.OnFlagIdioma) return vdAplicacao.OnFlagIdioma();
    return LeIniSistema(ChaveSistemaIni::Idioma);
}

// The layout must stay a QVBoxLayout: many callers cast gb->layout() to that type with static_cast
// to add a row of buttons or a grid, and a different layout class would make those casts invalid.
QGroupBox* caixa(const QString& titulo, QWidget* pai, const char* nome) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QLatin1String(nome));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(8, 4, 8, 6);
    l->setSpacing(2);
    return g;
}

// Adds itself to the box's layout, unlike marca and botao, whose callers place the widget
// themselves. The box must therefore already have its layout, as one made by caixa does.
QRadioButton* radio(const QString& texto, QGroupBox* g, const char* nome) {
    auto* r = new QRadioButton(texto, g);
    r->setObjectName(QLatin1String(nome));
    g->layout()->addWidget(r);
    return r;
}

// Items go in before the index, because the index refers to them; -1 starts with none chosen. The
// minimum height is 24 plus 20 for each row, with rows rounded up: 5 items in one column give 24 +
// 100 = 124, and in two columns 3 rows, so 84.
TvdRadioGroup* grupo(const QString& titulo, const QStringList& itens, QWidget* pai, const char* nome, int indice, int colunas = 1) {
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetColumns(colunas);
    r->SetItemIndex(indice);
    r->setMinimumHeight(24 + 20 * int((itens.size() + colunas - 1) / colunas));
    return r;
}

// The initial tick is set before the caller assigns OnClick, so building a box runs no handler.
TvdCheckBox* marca(const QString& texto, QWidget* pai, const char* nome, bool marcada) {
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->SetChecked(marcada);
    c->setMinimumHeight(20);
    return c;
}

TvdBitBtn* botao(const QString& texto, QWidget* pai, const char* nome) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setMinimumSize(90, 24);
    return b;
}

// Unticks every radio of a group that may also show none ticked.
void desmarca(QButtonGroup* g) {
    // An exclusive group refuses to leave its checked button unchecked, so exclusivity is lifted
    // for the loop and put back after. setChecked does not emit idClicked, so the auto-fill
    // handler stays quiet here.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
}

}  // namespace

TfmrFormulariosManejo::TfmrFormulariosManejo(QWidget* dono, TvdConnection* conexao) : TfvdFormularioBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFormulariosManejo"));
    setWindowTitle(Traduz(QStringLiteral("Formulários de Coleta")));
    SetTituloTela(QStringLiteral("Formulários de Coleta"));
    resize(1000, 660);
    // Has to come before FormCreate, which takes the phase buttons, the starting phase and the
    // farm's columns from these conditions.
    m_cond = CondicoesFormularios(ContextoGranja, idiomaAtual());
    Base().TipoDocumento = 1;  // the report history files the worksheets as their own kind
    Base().LigaEventos = [this](TRelatorio& r) { LigaEventosFormulario(r); };
    // The base read the definitions before this class could turn their placeholders.
    CarregaFormularios();
    // AjustaAlturaCampos divides the number of listed columns by this to get the rows it makes
    // room for.
    ColunasCampos = 3;
    gbCamposFormulario->setTitle(Traduz(QStringLiteral(" Marque os campos opcionais que você quer que apareçam no formulário ")));
    criaPaginas();
    FormCreate();
}

// Markers are filled in before the translation, so the dictionary is asked for the finished text.
// The first & is then dropped, since these texts end up as list captions where it would show as a
// plain character. It is also handed as a callback to the functions that adjust the form
// definitions.
QString TfmrFormulariosManejo::Descricao(const QString& texto) const {
    QString d = Traduz(SubstituiMarcadores(texto));
    const int e = d.indexOf(QLatin1Char('&'));
    if (e >= 0) d.remove(e, 1);
    return d.trimmed();
}

// Pages start empty apart from a vertical layout, which Arranja casts to QVBoxLayout and fills.
// The side margins of 5 are what ajustaLarguraPaineis subtracts as 10, so the two must change
// together.
QWidget* TfmrFormulariosManejo::criaPagina(const char* nome) {
    auto* p = new QWidget(vdPageControl1);
    p->setObjectName(QLatin1String(nome));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(5, 5, 5, 5);
    l->setSpacing(5);
    vdPageControl1->addWidget(p);
    return p;
}

// Builds the row and hands the radio and both edits back through the reference parameters, so the
// class members are set by the call itself. The row has no parent until the caller adds it to a
// box's layout.
QWidget* TfmrFormulariosManejo::linhaIntervalo(QRadioButton*& r, QSpinBox*& de, QSpinBox*& ate, const QString& texto, int maximoDe,
                                               int maximoAte, int largura, const char* nomeRadio, const char* nomeDe,
                                               const char* nomeAte) {
    // "Entre %p e %p dias ...": the two edits sit where the text names them.
    auto* linha = new QWidget;
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // "Entre %p e %p dias vazias" splits into three parts: the radio's caption, the label between
    // the edits and the label after them. value() returns empty text for a part that is not there,
    // so a translation with fewer %p markers loses a label but does not read past the list.
    const QStringList partes = Traduz(texto).split(QStringLiteral("%p"));
    r = new QRadioButton(partes.value(0).trimmed(), linha);
    r->setObjectName(QLatin1String(nomeRadio));
    l->addWidget(r);
    de = new QSpinBox(linha);
    de->setObjectName(QLatin1String(nomeDe));
    // Both edits start at 0, which ligaIntervalo takes as not filled in.
    de->setRange(0, maximoDe);
    de->setMinimumWidth(largura + 20);
    l->addWidget(de);
    l->addWidget(new QLabel(partes.value(1).trimmed(), linha));
    ate = new QSpinBox(linha);
    ate->setObjectName(QLatin1String(nomeAte));
    ate->setRange(0, maximoAte);
    ate->setMinimumWidth(largura + 20);
    l->addWidget(ate);
    l->addWidget(new QLabel(partes.value(2).trimmed(), linha));
    l->addStretch();
    return linha;
}

// Keeps the radios in step with the edits: 3 and 0 tick the range radio, while setting both back
// to 0 ticks the one for all. The lambda copies the pointers, because the parameters are gone by
// the time an edit changes.
void TfmrFormulariosManejo::ligaIntervalo(QRadioButton* entre, QRadioButton* todas, QSpinBox* de, QSpinBox* ate) {
    auto muda = [=] {
        if (de->value() > 0 || ate->value() > 0) entre->setChecked(true);
        else todas->setChecked(true);
    };
    connect(de, &QSpinBox::valueChanged, this, muda);
    connect(ate, &QSpinBox::valueChanged, this, muda);
}

// Creates each widget once and connects most handlers at the end, so the default ticks and indexes
// set along the way do not start layout work on half-built pages. Anything a handler touches must
// exist before the closing block of connections.
void TfmrFormulariosManejo::criaPaginas() {
    TabSheet1 = criaPagina("TabSheet1");
    tabCioMarra = criaPagina("tabCioMarra");
    tabCobertura = criaPagina("tabCobertura");
    tabParto = criaPagina("tabParto");
    tabDesmame = criaPagina("tabDesmame");
    tabMorteMovimentacao = criaPagina("tabMorteMovimentacao");
    tabGeral = criaPagina("tabGeral");
    tabVacina = criaPagina("tabVacina");
    tabMatriz = criaPagina("tabMatriz");
    tabConsumoRacao = criaPagina("tabConsumoRacao");
    tabMaeLeite = criaPagina("tabMaeLeite");
    tabLote = criaPagina("tabLote");

    // Auto-fill box and example box: they move between sheets.
    gbPreenchimentoAutomatico = caixa(Traduz(QStringLiteral(" Selecione o tipo de formulário ")), TabSheet1, "gbPreenchimentoAutomatico");
    rbFormEmBranco = radio(Traduz(QStringLiteral("Em branco")), gbPreenchimentoAutomatico, "rbFormEmBranco");
    rbPreenchimentoAutomatico =
        radio(Traduz(QStringLiteral("Preencher automaticamente informações auxiliares")), gbPreenchimentoAutomatico, "rbPreenchimentoAutomatico");
    // The ids are the values of TOpcoesFormularios::preenchimento, 0 blank and 1 auto-fill.
    // Opcoes() stores checkedId() as it is, and that gives -1 when neither is ticked, so
    // renumbering would change what gets saved.
    m_preenchimento = new QButtonGroup(this);
    m_preenchimento->addButton(rbFormEmBranco, 0);
    m_preenchimento->addButton(rbPreenchimentoAutomatico, 1);
    gbPreenchimentoAutomatico->hide();

    // Lives on vdPanel1 and not on a page, so Arranja does not show or hide it. Each sheet's
    // function has to settle its visibility, usually through MostraExemploSePermitido or
    // DesmarcaExemplo.
    gbImprimirDadosExemplo = caixa(QString(), vdPanel1, "gbImprimirDadosExemplo");
    ckImprimirExemplo = marca(Traduz(QStringLiteral("Imprimir dados de exemplo na primeira linha do formulário")), gbImprimirDadosExemplo,
                              "ckImprimirExemplo", false);
    gbImprimirDadosExemplo->layout()->addWidget(ckImprimirExemplo);
    // The column box leaves the panel's layout because Arranja will put it into the layout of
    // whichever page is shown; the example box takes a place in the panel instead.
    if (auto* lp = qobject_cast<QVBoxLayout*>(vdPanel1->layout())) {
        lp->removeWidget(gbCamposFormulario);
        lp->addWidget(gbImprimirDadosExemplo);
    }
    gbImprimirDadosExemplo->hide();

    // Gilt heat.
    gbFormCioLeitoa = caixa(Traduz(QStringLiteral(" Selecione o modelo do formulário ")), tabCioMarra, "gbFormCioLeitoa");
    rbModelo1 = radio(Traduz(QStringLiteral("Controle Individual")), gbFormCioLeitoa, "rbModelo1");
    rbModelo2 = radio(Traduz(QStringLiteral("Controle Coletivo")), gbFormCioLeitoa, "rbModelo2");
    rbModelo2->setChecked(true);
    // The item index is what the ini key OpcaoNumFichas holds. LeIniFormularios accepts 0 to 2, so
    // a fourth item here would need that range widened too.
    rgFichasCioPorFormulario = grupo(Traduz(QStringLiteral(" Número de fichas por formulário ")),
                                     {Traduz(QStringLiteral("4 fichas para registro de 4 cios")),
                                      Traduz(QStringLiteral("4 fichas para registro de 4 cios + vacinação")),
                                      Traduz(QStringLiteral("8 fichas para registro de 3 cios + vacinação"))},
                                     tabCioMarra, "rgFichasCioPorFormulario", 0);
    gbGrupo = caixa(QString(), tabCioMarra, "gbGrupo");
    lbMarras = new QLabel(gbGrupo);
    lbMarras->setObjectName(QStringLiteral("lbMarras"));
    // Rich text is needed for the link: FormCreate sets the caption as an anchor, and clicking it
    // raises linkActivated.
    lbMarras->setTextFormat(Qt::RichText);
    gbGrupo->layout()->addWidget(lbMarras);
    ListaMarras = new QListWidget(gbGrupo);
    ListaMarras->setObjectName(QStringLiteral("ListaMarras"));
    gbGrupo->layout()->addWidget(ListaMarras);
    auto* botoesMarras = new QHBoxLayout;
    btGrupoMarras = botao(Traduz(QStringLiteral("Selecionar")), gbGrupo, "btGrupoMarras");
    btGrupoMarras->OnClick = [this] { btGrupoMarrasClick(); };
    btLimparMatrizes = botao(Traduz(QStringLiteral("Limpar")), gbGrupo, "btLimparMatrizes");
    botoesMarras->addWidget(btGrupoMarras);
    botoesMarras->addWidget(btLimparMatrizes);
    botoesMarras->addStretch();
    static_cast<QVBoxLayout*>(gbGrupo->layout())->addLayout(botoesMarras);
    gbGrupo->setMinimumHeight(150);
    gbGrupo->hide();

    // Covering.
    gbFormCobMatrizes = caixa(Traduz(QStringLiteral(" Listar as matrizes ")), tabCobertura, "gbFormCobMatrizes");
    // The first edit stops at 9 days and the second at 99, unlike the other ranges, which go up to
    // 999 on both sides.
    gbFormCobMatrizes->layout()->addWidget(linhaIntervalo(ebEntreCobertura1, edDiasInicialCobertura, edDiasFinalCobertura,
                                                          QStringLiteral("Entre %p e %p dias vazias"), 9, 99, 30, "ebEntreCobertura1",
                                                          "edDiasInicialCobertura", "edDiasFinalCobertura"));
    rbTodasCobertura1 = radio(Traduz(QStringLiteral("Todas")), gbFormCobMatrizes, "rbTodasCobertura1");
    rbTodasCobertura1->setChecked(true);
    gbFormCobMarras = caixa(QString(), tabCobertura, "gbFormCobMarras");
    gbFormCobMarras->layout()->addWidget(linhaIntervalo(rbEntreCobertura2, edIdadeInicialCobertura, edIdadeFinalCobertura,
                                                        QStringLiteral("Entre %p e %p dias de idade"), 999, 999, 30, "rbEntreCobertura2",
                                                        "edIdadeInicialCobertura", "edIdadeFinalCobertura"));
    rbTodasCobertura2 = radio(Traduz(QStringLiteral("Todas")), gbFormCobMarras, "rbTodasCobertura2");
    rbTodasCobertura2->setChecked(true);
    rgOrderByCobertura = grupo(Traduz(QStringLiteral(" Ordenar formulário por ")), {Traduz(QStringLiteral("Ciclo")), Traduz(QStringLiteral("Matriz"))},
                               tabCobertura, "rgOrderByCobertura", 0);
    ligaIntervalo(ebEntreCobertura1, rbTodasCobertura1, edDiasInicialCobertura, edDiasFinalCobertura);
    ligaIntervalo(rbEntreCobertura2, rbTodasCobertura2, edIdadeInicialCobertura, edIdadeFinalCobertura);

    // Farrowing.
    gbFormPartoIncluir = caixa(Traduz(QStringLiteral(" Selecione a composição do formulário ")), tabParto, "gbFormPartoIncluir");
    rbFormApenasParto = radio(Traduz(QStringLiteral("Formulário de parto")), gbFormPartoIncluir, "rbFormApenasParto");
    rbIncluirFormularioMorte = radio(QString(), gbFormPartoIncluir, "rbIncluirFormularioMorte");
    // The composition radios and the litters-per-form radios share one parent box, and Qt makes
    // sibling radios without a group exclude each other. Two separate groups let the user hold one
    // choice of each kind.
    auto* composicao = new QButtonGroup(gbFormPartoIncluir);
    composicao->addButton(rbFormApenasParto);
    composicao->addButton(rbIncluirFormularioMorte);
    auto* linhaPartos = new QHBoxLayout;
    linhaPartos->addWidget(new QLabel(Traduz(QStringLiteral("Partos por formulário:")), gbFormPartoIncluir));
    auto* partos = new QButtonGroup(gbFormPartoIncluir);
    // Each tuple holds the address of a member pointer, so the loop can create the radio and store
    // it in the class. None is ticked here; DefineOpcoes does that when the saved number is 8, 10
    // or 12.
    for (auto [r, n, nome] : {std::tuple{&rbPartos12, 12, "rbPartos12"}, std::tuple{&rbPartos10, 10, "rbPartos10"},
                              std::tuple{&rbPartos8, 8, "rbPartos8"}}) {
        *r = new QRadioButton(QString::number(n), gbFormPartoIncluir);
        (*r)->setObjectName(QLatin1String(nome));
        partos->addButton(*r, n);
        linhaPartos->addWidget(*r);
    }
    linhaPartos->addStretch();
    static_cast<QVBoxLayout*>(gbFormPartoIncluir->layout())->addLayout(linhaPartos);
    gbFormPartoMatrizes = caixa(Traduz(QStringLiteral(" Listar as matrizes ")), tabParto, "gbFormPartoMatrizes");
    gbFormPartoMatrizes->layout()->addWidget(linhaIntervalo(rbEntreParto, edDiasInicialParto, edDiasFinalParto,
                                                            QStringLiteral("Entre %p e %p dias em gestação"), 999, 999, 30, "rbEntreParto",
                                                            "edDiasInicialParto", "edDiasFinalParto"));
    rbTodosParto = radio(Traduz(QStringLiteral("Todas")), gbFormPartoMatrizes, "rbTodosParto");
    rbTodosParto->setChecked(true);
    rgOrderByParto = grupo(Traduz(QStringLiteral(" Ordenar formulário por ")),
                           {Traduz(QStringLiteral("Dias de gestação")), Traduz(QStringLiteral("Matriz"))}, tabParto, "rgOrderByParto", 0);
    ligaIntervalo(rbEntreParto, rbTodosParto, edDiasInicialParto, edDiasFinalParto);

    // Weaning.
    gbFormDesmMatrizes = caixa(Traduz(QStringLiteral(" Listar as matrizes ")), tabDesmame, "gbFormDesmMatrizes");
    gbFormDesmMatrizes->layout()->addWidget(linhaIntervalo(rbEntreDesmame, edDiasInicialDesmame, edDiasFinalDesmame,
                                                           QStringLiteral("Entre %p e %p Idade média dos leitões "), 999, 999, 20,
                                                           "rbEntreDesmame", "edDiasInicialDesmame", "edDiasFinalDesmame"));
    rbTodasDesmame = radio(Traduz(QStringLiteral("Todas")), gbFormDesmMatrizes, "rbTodasDesmame");
    rbTodasDesmame->setChecked(true);
    rgOrderByDesmame = grupo(Traduz(QStringLiteral(" Ordenar formulário por ")),
                             {Traduz(QStringLiteral("Idade média dos leitões")), Traduz(QStringLiteral("Matriz"))}, tabDesmame,
                             "rgOrderByDesmame", 0);
    ligaIntervalo(rbEntreDesmame, rbTodasDesmame, edDiasInicialDesmame, edDiasFinalDesmame);

    // Maternity death and movement; general lot form; vaccines.
    rgComposicaoMorteMovimentacao = grupo(Traduz(QStringLiteral(" Selecione a composição do formulário ")),
                                          {Traduz(QStringLiteral("Formulário de movimentação")), Traduz(QStringLiteral("Formulário de morte")),
                                           Traduz(QStringLiteral("Ambos"))},
                                          tabMorteMovimentacao, "rgComposicaoMorteMovimentacao", 2);
    // The order of these five items is tied to form numbers: rgOpcaoFormGeralLoteClick adds the
    // index to 22, so moving an item would list another form's columns.
    rgOpcaoFormGeralLote = grupo(Traduz(QStringLiteral(" Selecione a composição do formulário ")),
                                 {Traduz(QStringLiteral("Formulário de Venda")), Traduz(QStringLiteral("Formulário de Morte")),
                                  Traduz(QStringLiteral("Formulário de Compra")), Traduz(QStringLiteral("Formulário de Transferência entre Lotes")),
                                  Traduz(QStringLiteral("Formulário de Transferência entre Fases"))},
                                 tabGeral, "rgOpcaoFormGeralLote", 0);
    gbVacinas = caixa(QString(), tabVacina, "gbVacinas");
    ckImprimirRodapeVacinas = marca(Traduz(QStringLiteral("Imprimir no rodapé a lista das vacinas disponíveis")), gbVacinas,
                                    "ckImprimirRodapeVacinas", true);
    gbVacinas->layout()->addWidget(ckImprimirRodapeVacinas);

    // Sow card.
    gbGrupoMatrizes = caixa(QString(), tabMatriz, "gbGrupoMatrizes");
    auto* lbMatrizes = new QLabel(Traduz(QStringLiteral("&Clique aqui para selecionar as matrizes")), gbGrupoMatrizes);
    gbGrupoMatrizes->layout()->addWidget(lbMatrizes);
    ListaMatrizes = new QListWidget(gbGrupoMatrizes);
    ListaMatrizes->setObjectName(QStringLiteral("ListaMatrizes"));
    gbGrupoMatrizes->layout()->addWidget(ListaMatrizes);
    auto* botoesMatrizes = new QHBoxLayout;
    btGrupoMatrizes = botao(Traduz(QStringLiteral("Selecionar")), gbGrupoMatrizes, "btGrupoMatrizes");
    btLimparGrupoMatrizes = botao(Traduz(QStringLiteral("Limpar")), gbGrupoMatrizes, "btLimparGrupoMatrizes");
    // The buddy makes the shortcut letter marked in the label's text move the focus to the button.
    lbMatrizes->setBuddy(btGrupoMatrizes);
    botoesMatrizes->addWidget(btGrupoMatrizes);
    botoesMatrizes->addWidget(btLimparGrupoMatrizes);
    botoesMatrizes->addStretch();
    static_cast<QVBoxLayout*>(gbGrupoMatrizes->layout())->addLayout(botoesMatrizes);
    gbGrupoMatrizes->setMinimumHeight(180);
    gbGrupoMatrizes->hide();
    cbAnotarMatrizesMov = marca(Traduz(QStringLiteral("Anotar as matrizes receptoras nas movimentações")), tabMatriz, "cbAnotarMatrizesMov", false);
    rgConfigFormMatriz = grupo(Traduz(QStringLiteral(" Selecione como você deseja visualizar o formulário ")),
                               {Traduz(QStringLiteral("1 matriz por página")), Traduz(QStringLiteral("2 matrizes por página"))}, tabMatriz,
                               "rgConfigFormMatriz", 1);

    // Feed consumption.
    gbRodapeRacoes = caixa(QString(), tabConsumoRacao, "gbRodapeRacoes");
    ckImprimirDatasMes = marca(Traduz(QStringLiteral("Trazer o formulário preenchido com as datas do período")), gbRodapeRacoes,
                               "ckImprimirDatasMes", true);
    gbRodapeRacoes->layout()->addWidget(ckImprimirDatasMes);
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(Traduz(QStringLiteral("de")), gbRodapeRacoes));
    daRacaoIni = new TvdDate(gbRodapeRacoes);
    daRacaoIni->setObjectName(QStringLiteral("daRacaoIni"));
    daRacaoIni->setMaximumWidth(110);
    datas->addWidget(daRacaoIni);
    datas->addWidget(new QLabel(Traduz(QStringLiteral("até")), gbRodapeRacoes));
    daRacaoFim = new TvdDate(gbRodapeRacoes);
    daRacaoFim->setObjectName(QStringLiteral("daRacaoFim"));
    daRacaoFim->setMaximumWidth(110);
    datas->addWidget(daRacaoFim);
    datas->addStretch();
    static_cast<QVBoxLayout*>(gbRodapeRacoes->layout())->addLayout(datas);
    ckImprimirRodapeRacoes = marca(Traduz(QStringLiteral("Imprimir no rodapé a lista das rações disponíveis")), gbRodapeRacoes,
                                   "ckImprimirRodapeRacoes", true);
    gbRodapeRacoes->layout()->addWidget(ckImprimirRodapeRacoes);
    // Starts with nothing chosen, matching opcaoRacao -1; DefineOpcoes puts the saved choice in.
    rgFormRacaoOpcao = grupo(QString(),
                             {Traduz(QStringLiteral("Mostrar todas as rações cadastradas na granja")),
                              Traduz(QStringLiteral("Mostrar as rações para as fases selecionadas abaixo"))},
                             tabConsumoRacao, "rgFormRacaoOpcao", -1);
    gbFases = caixa(Traduz(QStringLiteral(" Marque as fases que você deseja visualizar no relatório ")), tabConsumoRacao, "gbFases");
    pnBotoesFase = new QWidget(gbFases);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    auto* grade = new QGridLayout(pnBotoesFase);
    grade->setContentsMargins(0, 0, 0, 0);
    gbFases->layout()->addWidget(pnBotoesFase);
    // One line for each phase, in the order of the fasesRacao array. The pointers address class
    // members, which the loop below fills.
    struct Fase {
        QAbstractButton** botao;
        TvdCheckBox** marca;
        const char *nomeBotao, *nomeMarca, *legenda;
    } fases[] = {{&btReproducao2, &ckReproducao, "btReproducao2", "ckReproducao", "Reprodução"},
                 {&btMaternidade2, &ckMaternidade, "btMaternidade2", "ckMaternidade", "Maternidade"},
                 {&btPreCreche2, &ckPreCreche, "btPreCreche2", "ckPreCreche", "Pré-Creche"},
                 {&btCreche2, &ckCreche, "btCreche2", "ckCreche", "Creche"},
                 {&btRecria2, &ckRecria, "btRecria2", "ckRecria", "Recria"},
                 {&btTerminacao2, &ckTerminacao, "btTerminacao2", "ckTerminacao", "Terminação"}};
    for (const Fase& f : fases) {
        auto* b = new QToolButton(pnBotoesFase);
        b->setObjectName(QLatin1String(f.nomeBotao));
        // The captions are plain char strings with accented letters, so they have to be decoded as
        // UTF-8 before the translation looks them up.
        b->setText(Traduz(QString::fromUtf8(f.legenda)));
        b->setMinimumSize(78, 30);
        *f.botao = b;
        *f.marca = marca(QString(), pnBotoesFase, f.nomeMarca, false);
        (*f.marca)->setMinimumSize(20, 20);
        // The lambda outlives the local table, so it must capture the check box itself and not f
        // or f.marca.
        TvdCheckBox* caixaFase = *f.marca;
        // The phase button ticks its box as well.
        connect(b, &QToolButton::clicked, this, [caixaFase] { caixaFase->SetChecked(!caixaFase->Checked()); });
    }
    gbFases->hide();

    gbFormLote = caixa(QString(), tabLote, "gbFormLote");
    gbFormLote->hide();
    criaFormLote();

    // Handlers.
    connect(m_preenchimento, &QButtonGroup::idClicked, this, [this](int) { rbPreenchimentoAutomaticoClick(); });
    ckImprimirExemplo->OnClick = [this] { ckImprimirExemploClick(); };
    connect(rbModelo1, &QRadioButton::toggled, this, [this] { rbModelo1Click(); });
    connect(lbMarras, &QLabel::linkActivated, this, [this] { lbMarrasClick(); });
    btLimparMatrizes->OnClick = [this] { btLimparMatrizesClick(); };
    btGrupoMatrizes->OnClick = [this] { btGrupoMatrizesClick(); };
    btLimparGrupoMatrizes->OnClick = [this] { btLimparGrupoMatrizesClick(); };
    connect(rgComposicaoMorteMovimentacao, &TvdRadioGroup::Click, this, [this] { rgComposicaoMorteMovimentacaoClick(); });
    connect(rgOpcaoFormGeralLote, &TvdRadioGroup::Click, this, [this] { rgOpcaoFormGeralLoteClick(); });
    ckImprimirRodapeRacoes->OnClick = [this] { ckImprimirRodapeRacoesClick(); };
    ckImprimirDatasMes->OnClick = [this] { ckImprimirRodapeRacoesClick(); };
    connect(rgFormRacaoOpcao, &TvdRadioGroup::Click, this, [this] { rgFormRacaoOpcaoClick(); });
    // Connected after all pages were added: a stacked widget changes its current page when the
    // first one goes in, and the handler needs the shared boxes to exist.
    connect(vdPageControl1, &QStackedWidget::currentChanged, this, [this] { vdPageControl1Change(); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // eventFilter uses the page control's resize to limit the width of the option boxes.
    vdPageControl1->installEventFilter(this);
    pnBotoesFase->installEventFilter(this);
}

// Makes one button for each phase that BotoesFaseFormularios returns for this farm, and keeps it
// in the matching class member. Phases the farm lacks get a button too, but a hidden one, so the
// members stay valid pointers.
void TfmrFormulariosManejo::criaBotoesFase() {
    // Matched to the returned list by position alone: the list must keep this order and may not be
    // longer than these nine entries, or a button lands in the wrong member or past the end.
    QAbstractButton** campos[] = {&btPrimeiro, &btReproducao, &btMaternidade, &btPreCreche, &btCreche,
                                  &btRecria,   &btTerminacao, &btGeral,       &btHospitalUnico};
    const QList<TBotaoFaseFormulario> botoes = BotoesFaseFormularios(m_cond);
    for (int i = 0; i < botoes.size(); ++i) {
        const TBotaoFaseFormulario& b = botoes[i];
        QAbstractButton* w = AdicionaBotaoGrupo(b.tag == ffHospital ? b.legenda : Traduz(b.legenda), b.tag);
        w->setObjectName(b.nome);
        w->setProperty("vdBitmap", b.imagem);
        const QPixmap img = ImagemRecurso(b.imagem);
        // Without the image the button keeps its caption alone.
        if (!img.isNull()) w->setIcon(img);
        w->setVisible(b.visivel);
        *campos[i] = w;
    }
    if (auto* l = pnBotoes->layout()) {
        QMargins m = l->contentsMargins();
        m.setLeft(MargemBarraFormularios(m_cond));
        l->setContentsMargins(m);
    }
}

// The order of the calls matters. The phase buttons must exist before SelecionaGrupo picks one,
// and m_pronto stays false until that is done, so tree changes on the way neither lay out options
// nor touch the remembered phase. The saved options and the ini values come next, and the last
// call does the layout that was held back, now with all controls filled.
void TfmrFormulariosManejo::FormCreate() {
    m_carregando = true;  // steps 1 to 5: the edits sit in their radios, the handlers wait for the options
    rbIncluirFormularioMorte->setText(Traduz(QStringLiteral("Formulário de parto")) + QStringLiteral(" + ") +
                                      Traduz(QStringLiteral("Formulário de morte e movimentação")));
    m_carregando = false;
    criaBotoesFase();
    const int inicial = FaseInicialFormularios(m_cond, FaseLembradaFormularios());
    // Adapts the form definitions to the farm before the first phase is selected, so that the
    // column lists are built from the adapted ones.
    AjustaCamposGranja();
    if (inicial >= 0) SelecionaGrupo(inicial);
    // A negative starting phase means there is none to select; m_fase then falls back to 0.
    m_fase = std::max(0, inicial);
    // The function returns a reference, so this assignment stores the phase where
    // FaseInicialFormularios above takes it from the next time.
    FaseLembradaFormularios() = m_fase;
    m_pronto = true;
    // The shortcut mark is removed because a & begins an entity in rich text. The farm's own term
    // for gilts is put in afterwards, in lower case, as it stands in the middle of a sentence.
    lbMarras->setText(QStringLiteral("<a href=\"#\">") +
                      Traduz(QStringLiteral("Se desejar, &clique aqui para selecionar %p")).replace(QStringLiteral("&"), QString())
                          .replace(QStringLiteral("%p"), Traduz(m_cond.termoMarras.toLower())) +
                      QStringLiteral("</a>"));
    CarregaGrupoMarras();
    CarregaConfigRelGraf();
    const QDate hoje = QDate::currentDate();
    // The feed period opens with the current month: on 17 March the first date is 1 March.
    daRacaoIni->SetData(QDate(hoje.year(), hoje.month(), 1));
    daRacaoFim->SetData(FimDoMes(hoje));
    bool anotar = cbAnotarMatrizesMov->Checked();
    m_opcaoNumFichas = rgFichasCioPorFormulario->ItemIndex();
    // Both variables go in with the controls' present values and are passed by reference, so a key
    // that is absent or unreadable leaves the screen's default in place.
    LeIniFormularios(m_opcaoNumFichas, anotar);
    rgFichasCioPorFormulario->SetItemIndex(m_opcaoNumFichas);
    cbAnotarMatrizesMov->SetChecked(anotar);
    RefazPaineisOpcoes();
    TreeView1Change();
}

// The list is emptied before the boxes are registered again, so a second call does not enter them
// twice.
void TfmrFormulariosManejo::RefazPaineisOpcoes() {
    m_paineis.clear();
    RegistraPaineisOpcoes();
    ajustaLarguraPaineis();
}

void TfmrFormulariosManejo::ajustaLarguraPaineis() {
    // The 10 are the page's left and right margins of 5 each: a page control 800 wide leaves 790
    // for a box.
    const int largura = vdPageControl1->width() - 10;
    if (largura <= 0) return;  // not laid out yet: its first resize sets them
    // The example box is skipped because it lies on vdPanel1, whose width is not that of the
    // pages.
    for (QWidget* w : m_paineis)
        if (w && w != gbImprimirDadosExemplo) w->setMaximumWidth(largura);
}

// A farm without a saved row gets the defaults of LeOpcoesFormularios. The flag keeps the handlers
// from rebuilding the page for each control that is set.
void TfmrFormulariosManejo::CarregaConfigRelGraf() {
    m_carregando = true;
    DefineOpcoes(LeOpcoesFormularios(Base().Conexao(), vdAplicacao.GetEmpresa()));
    m_carregando = false;
}

// Gathers the state of the controls into one value, the counterpart of DefineOpcoes. Groups with
// nothing ticked come out as -1, or as 0 for the litters per form, which GravaOpcoesFormularios
// knows how to store.
TOpcoesFormularios TfmrFormulariosManejo::Opcoes() const {
    TOpcoesFormularios o;
    o.composicaoParto = rbIncluirFormularioMorte->isChecked() ? 1 : rbFormApenasParto->isChecked() ? 0 : -1;
    o.linhasParto = rbPartos8->isChecked() ? 8 : rbPartos10->isChecked() ? 10 : rbPartos12->isChecked() ? 12 : 0;
    o.modeloCioLeitoa = rbModelo1->isChecked() ? 0 : 1;
    o.rodapeRacoes = ckImprimirRodapeRacoes->Checked();
    o.imprimirDatasRacao = ckImprimirDatasMes->Checked();
    o.opcaoRacao = rgFormRacaoOpcao->ItemIndex();
    // Both arrays follow the order of fasesRacao, index 0 being phase 1 in the saved text; a
    // different order here would save the ticks under other phases.
    const TvdCheckBox* fases[] = {ckReproducao, ckMaternidade, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
    const QAbstractButton* botoes[] = {btReproducao2, btMaternidade2, btPreCreche2, btCreche2, btRecria2, btTerminacao2};
    // isHidden and not isVisible: a child of a page that is not showing counts as not visible, so
    // isVisible would drop every phase whenever another worksheet is open. isHidden reports a
    // button that was itself hidden for a phase the farm does not have.
    for (int i = 0; i < 6; ++i) o.fasesRacao[i] = fases[i]->Checked() && !botoes[i]->isHidden();
    o.imprimirExemplo = ckImprimirExemplo->Checked();
    o.preenchimento = m_preenchimento->checkedId();
    o.opcaoMorteMovimentacao = rgComposicaoMorteMovimentacao->ItemIndex();
    o.rodapeVacinas = ckImprimirRodapeVacinas->Checked();
    return o;
}

// Puts a whole set of options into the controls. Values that mean no choice, such as
// composicaoParto -1 or linhasParto 0, leave those radios as they are.
void TfmrFormulariosManejo::DefineOpcoes(const TOpcoesFormularios& o) {
    // The former state is kept and restored, not simply cleared, so a caller that already silenced
    // the handlers, as CarregaConfigRelGraf does, still has them silent afterwards.
    const bool antes = m_carregando;
    m_carregando = true;
    if (o.composicaoParto == 1) rbIncluirFormularioMorte->setChecked(true);
    else if (o.composicaoParto == 0) rbFormApenasParto->setChecked(true);
    if (o.linhasParto == 8) rbPartos8->setChecked(true);
    else if (o.linhasParto == 10) rbPartos10->setChecked(true);
    else if (o.linhasParto == 12) rbPartos12->setChecked(true);
    (o.modeloCioLeitoa == 0 ? rbModelo1 : rbModelo2)->setChecked(true);
    ckImprimirRodapeRacoes->SetChecked(o.rodapeRacoes);
    ckImprimirDatasMes->SetChecked(o.imprimirDatasRacao);
    rgFormRacaoOpcao->SetItemIndex(o.opcaoRacao);
    TvdCheckBox* fases[] = {ckReproducao, ckMaternidade, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
    for (int i = 0; i < 6; ++i) fases[i]->SetChecked(o.fasesRacao[i]);
    ckImprimirExemplo->SetChecked(o.imprimirExemplo);
    if (o.preenchimento == 1) rbPreenchimentoAutomatico->setChecked(true);
    else if (o.preenchimento == 0) rbFormEmBranco->setChecked(true);
    else desmarca(m_preenchimento);
    // The stored number is not limited when read, so an index outside the three items is ignored
    // here and the group keeps its own.
    if (o.opcaoMorteMovimentacao >= 0 && o.opcaoMorteMovimentacao <= 2) rgComposicaoMorteMovimentacao->SetItemIndex(o.opcaoMorteMovimentacao);
    ckImprimirRodapeVacinas->SetChecked(o.rodapeVacinas);
    m_carregando = antes;
}

void TfmrFormulariosManejo::GravaOpcoes() { GravaOpcoesFormularios(Base().Conexao(), vdAplicacao.GetEmpresa(), Opcoes()); }

// Fills the tree for the selected phase: one parent node for each group name and the catalogue's
// worksheets below it, each with its page and id. On the maternity phase it also refreshes the
// texts and controls that depend on the farm's settings.
void TfmrFormulariosManejo::CarregaRelatorios() {
    const int fase = GrupoSelecionado();
    QHash<QString, QTreeWidgetItem*> grupos;
    for (const TItemCatalogoFormulario& i : CatalogoFormularios(fase, m_cond)) {
        // operator[] enters a null pointer for a name not seen yet, and g refers to that slot, so
        // storing the new node fills the map as well. The next worksheet of the same group finds
        // it and adds no second parent.
        QTreeWidgetItem*& g = grupos[i.grupo];
        if (!g) g = AdicionaItem(i.grupo, nullptr);
        AdicionaItem(i.titulo, g, i.pagina, i.id);
    }
    if (fase == ffMaternidade) {
        rbIncluirFormularioMorte->setText(LegendaPartoComMorte(m_cond));
        const bool controle = m_cond.flControleMaternidade == QLatin1String("S");
        rgComposicaoMorteMovimentacao->setVisible(controle);
        rgComposicaoMorteMovimentacao->SetItemIndex(ComposicaoMorteMovimentacaoPadrao(m_cond));
    }
    // While the window is being created the selection is not the user's, so the remembered phase
    // is left alone until m_pronto.
    if (m_pronto) FaseLembradaFormularios() = fase;
}

// m_fase is set before the base does its part, so that any layout it sets off already works with
// the new phase. No selected group counts as 0.
void TfmrFormulariosManejo::GrupoMudou() {
    m_fase = std::max(0, GrupoSelecionado());
    TfvdFormularioBase2002::GrupoMudou();
}

// Tree signals can arrive while the window is still being built, hence the two guards.
// MostraOpcoes is an argument and so finishes first: the page is laid out, and its returned form
// number then decides which columns are listed.
void TfmrFormulariosManejo::TreeView1Change() {
    if (!gbCamposFormulario || !m_pronto) return;
    MontaInterface(MostraOpcoes(), lsCampos);
}

// Decides what the page shows for the selected worksheet and returns the number of the form whose
// columns belong to it. The layout comes from OpcoesItemFormulario, which is also given the two
// composition groups, since for some worksheets the form depends on what is chosen there.
int TfmrFormulariosManejo::MostraOpcoes() {
    const int id = ItemID();
    const TOpcoesItemFormulario o = OpcoesItemFormulario(id, rgOpcaoFormGeralLote->ItemIndex(), rgComposicaoMorteMovimentacao->ItemIndex());
    const bool lote = o.layout == TLayoutFormulario::FormLote;
    gbCamposFormulario->setVisible(!lote);
    gbFormLote->setVisible(false);
    // The lot sheet brings its own controls; MostraOpcoesFormLote shows the page control again
    // once it has switched it to the lot page.
    vdPageControl1->setVisible(!lote);
    int formulario = o.formulario;
    // The definitions are adapted to the phase before the layout functions run, because
    // MostraOpcoesRacao fills the column list itself and must not do so from the previous phase's
    // definitions.
    AjustaCamposFaseFormularios(Formularios, m_fase, [this](const QString& t) { return Descricao(t); });
    switch (o.layout) {
    case TLayoutFormulario::Esconde: EscondeOpcoes(); break;
    case TLayoutFormulario::Vacina: MostraOpcoesVacina(); break;
    case TLayoutFormulario::CioMarra: MostraOpcoesCioMarra(); break;
    case TLayoutFormulario::FormMatriz: MostraOpcoesFormMatriz(); break;
    case TLayoutFormulario::Cobertura: MostraOpcoesCobertura(); break;
    case TLayoutFormulario::Parto: MostraOpcoesParto(); break;
    case TLayoutFormulario::MorteMovimentacao:
        MostraOpcoesMorteMovimentacao();
        // Asked for again after the layout call, as that call sets the composition index; the
        // number obtained at the top was worked out from the earlier index.
        formulario = RetornaFormularioMorteMovimentacao();
        break;
    case TLayoutFormulario::Desmame: MostraOpcoesDesmame(); break;
    case TLayoutFormulario::MaeDeLeite: MostraOpcoesMaeDeLeite(); break;
    case TLayoutFormulario::FormLote: MostraOpcoesFormLote(); break;
    case TLayoutFormulario::Racao: MostraOpcoesRacao(); break;
    case TLayoutFormulario::FormGeral: MostraOpcoesFormGeral(); break;
    case TLayoutFormulario::Nenhum: break;
    }
    // The weaning sheet lists the worksheet of its auto-fill choice.
    if (o.layout == TLayoutFormulario::Desmame && !rbPreenchimentoAutomatico->isChecked()) formulario = 21;
    return formulario;
}

// Lets the base fill the list, then removes the columns the user cannot choose and turns the
// remaining captions into plain translated text.
void TfmrFormulariosManejo::MontaInterface(int formulario, QListWidget* lista) {
    TfvdFormularioBase2002::MontaInterface(formulario, lista);
    {
        // Removing and renaming items would otherwise send change signals from a list that is
        // still being prepared.
        const QSignalBlocker b(lista);
        // Goes from the end to the start, because takeItem moves the following items up and a
        // forward loop would skip one after each removal.
        for (int i = lista->count() - 1; i >= 0; --i) {
            QListWidgetItem* item = lista->item(i);
            if (!(item->flags() & Qt::ItemIsEnabled)) {
                delete lista->takeItem(i);  // a mandatory column is always printed: nothing to choose
                continue;
            }
            QString t = Traduz(item->text());
            const int e = t.indexOf(QLatin1Char('&'));
            if (e >= 0) t.remove(e, 1);
            item->setText(t);
        }
    }
    // Comes last, since the height depends on how many columns remain after the removal.
    AjustaAlturaCampos();
}

// Rows are rounded up: 7 columns in threes need 3 rows, so 75 pixels plus the title's font height
// and 16. An empty list still gets one row.
void TfmrFormulariosManejo::AjustaAlturaCampos() {
    TfvdFormularioBase2002::AjustaAlturaCampos();
    // A hidden box is left alone; it gets its height when a layout shows it and the list is
    // filled.
    if (!gbCamposFormulario || gbCamposFormulario->isHidden()) return;
    // Whole rows of three, with room for the box's title: the list never scrolls.
    const int n = lsCampos->count();
    // The inner max guards the division in case ColunasCampos is 0.
    const int linhas = std::max(1, (n + ColunasCampos - 1) / std::max(1, ColunasCampos));
    gbCamposFormulario->setFixedHeight(linhas * 25 + gbCamposFormulario->fontMetrics().height() + 16);
    lsCampos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The one place that composes a page: afterwards it shows exactly the boxes in ordem, from top to
// bottom, whatever it showed before. Handlers can therefore call a sheet's function again and
// again without first undoing the earlier layout.
void TfmrFormulariosManejo::Arranja(QWidget* pagina, const QList<QWidget*>& ordem) {
    // Empties the layout. Deleting a layout item does not delete the widget it managed, so the
    // boxes survive and can be added again.
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    while (QLayoutItem* i = l->takeAt(0)) delete i;
    // Only direct children are hidden; the controls inside a box keep their own state and reappear
    // with it.
    for (QWidget* w : pagina->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!ordem.contains(w)) w->hide();
    // These two may still belong to another page, where the search among this page's children does
    // not find them.
    for (QWidget* w : {static_cast<QWidget*>(gbCamposFormulario), static_cast<QWidget*>(gbPreenchimentoAutomatico)})
        if (!ordem.contains(w)) w->hide();
    for (QWidget* w : ordem) {
        // Changing the parent hides a widget in Qt, which is why show() follows for each box,
        // moved or not.
        if (w->parentWidget() != pagina) w->setParent(pagina);
        l->addWidget(w);
        w->show();
    }
    // The stretch takes the spare height, so the boxes stay together at the top.
    l->addStretch();
}

void TfmrFormulariosManejo::MostraExemploSePermitido() { gbImprimirDadosExemplo->setVisible(m_exemploPermitido); }

// Used when auto-fill is on, as the example row and auto-fill exclude each other. The handlers are
// silenced because ckImprimirExemploClick lays the page out again, and this function is called in
// the middle of such a layout.
void TfmrFormulariosManejo::DesmarcaExemplo() {
    gbImprimirDadosExemplo->hide();
    const bool antes = m_carregando;
    m_carregando = true;
    ckImprimirExemplo->SetChecked(false);
    m_carregando = antes;
}

// An empty order hides every box on the current page, leaving just the example box where the
// language allows it.
void TfmrFormulariosManejo::EscondeOpcoes() {
    Arranja(vdPageControl1->currentWidget(), {});
    MostraExemploSePermitido();
}

// Clears the current page and settles the example box first, then puts the vaccine box on its own
// page.
void TfmrFormulariosManejo::MostraOpcoesVacina() {
    EscondeOpcoes();
    Arranja(tabVacina, {gbVacinas});
}

// Shows the model choice alone and lets rbModelo1Click add what the chosen model needs, so both
// paths share one rule.
void TfmrFormulariosManejo::MostraOpcoesCioMarra() {
    Arranja(tabCioMarra, {gbFormCioLeitoa});
    rbModelo1Click();
}

// The individual model adds the card choice and the gilt list and hides the example box; the
// collective one keeps the model box only.
void TfmrFormulariosManejo::rbModelo1Click() {
    // The radio can toggle while options are being loaded or while another worksheet is selected;
    // laying out this page then would move shared boxes away from the one in use.
    if (m_carregando || ItemID() != 1) return;
    if (rbModelo1->isChecked()) {
        Arranja(tabCioMarra, {gbFormCioLeitoa, rgFichasCioPorFormulario, gbGrupo});
        gbImprimirDadosExemplo->hide();
    } else {
        Arranja(tabCioMarra, {gbFormCioLeitoa});
        MostraExemploSePermitido();
    }
}

void TfmrFormulariosManejo::MostraOpcoesCobertura() {
    // The auto-fill box is shared by three sheets, so each of them puts its own wording on the
    // radio every time it is shown.
    rbPreenchimentoAutomatico->setText(Traduz(QStringLiteral("Com as matrizes que irão cobrir")));
    gbFormCobMarras->setTitle(Traduz(QStringLiteral("Listar as ") + m_cond.termoMarras.toLower()));
    // With auto-fill the sheet offers the ranges and the sort order and drops the example row;
    // blank, it keeps the optional columns and may offer the example.
    if (rbPreenchimentoAutomatico->isChecked()) {
        DesmarcaExemplo();
        Arranja(tabCobertura, {gbPreenchimentoAutomatico, gbFormCobMatrizes, gbFormCobMarras, rgOrderByCobertura, gbCamposFormulario});
    } else {
        Arranja(tabCobertura, {gbPreenchimentoAutomatico, gbCamposFormulario});
        MostraExemploSePermitido();
    }
}

// The composition and the litters per form are offered for the blank sheet, the range of days and
// the sort order for the filled one. The order passed to Arranja is the order on screen.
void TfmrFormulariosManejo::MostraOpcoesParto() {
    rbPreenchimentoAutomatico->setText(Traduz(QStringLiteral("Com as matrizes que irão parir")));
    if (rbPreenchimentoAutomatico->isChecked()) {
        DesmarcaExemplo();
        Arranja(tabParto, {gbPreenchimentoAutomatico, gbFormPartoMatrizes, rgOrderByParto, gbCamposFormulario});
    } else {
        Arranja(tabParto, {gbPreenchimentoAutomatico, gbFormPartoIncluir, gbCamposFormulario});
        MostraExemploSePermitido();
    }
}

void TfmrFormulariosManejo::MostraOpcoesDesmame() {
    rbPreenchimentoAutomatico->setText(Traduz(QStringLiteral("Com as matrizes que irão desmamar")));
    if (rbPreenchimentoAutomatico->isChecked()) {
        DesmarcaExemplo();
        Arranja(tabDesmame, {gbPreenchimentoAutomatico, gbFormDesmMatrizes, rgOrderByDesmame, gbCamposFormulario});
    } else {
        const TCondicoesFormularios& c = m_cond;
        // The blank weaning sheet offers the column box only if the farm has at least one of these
        // settings on. For flLocalizacao that means L, M or A; with any other value there and the
        // rest off, the auto-fill choice stands alone.
        const bool registra = c.flPesoMatriz == QLatin1String("S") || c.flEspessuraToucinhoMatriz == QLatin1String("S") ||
                              c.flScoreCorporalMatriz == QLatin1String("S") || c.flLocalizacao == QLatin1String("L") ||
                              c.flLocalizacao == QLatin1String("M") || c.flLocalizacao == QLatin1String("A");
        if (registra) Arranja(tabDesmame, {gbPreenchimentoAutomatico, gbCamposFormulario});
        else Arranja(tabDesmame, {gbPreenchimentoAutomatico});
        MostraExemploSePermitido();
    }
}

// The items are replaced before the index is set, because the index refers to the new items.
// MostraOpcoes asks for the form number after this has run, so the index chosen here decides which
// columns are listed.
void TfmrFormulariosManejo::MostraOpcoesMorteMovimentacao() {
    const int indice = m_cond.flControleMaternidade == QLatin1String("N") ? 1 : 2;
    rgComposicaoMorteMovimentacao->SetItems({Traduz(QStringLiteral("Formulário de movimentação")),
                                             Traduz(QStringLiteral("Formulário de Morte")), Traduz(QStringLiteral("Ambos"))});
    rgComposicaoMorteMovimentacao->SetItemIndex(indice);
    // A farm that does not control maternity movements has the death sheet only: nothing to compose.
    if (m_cond.flControleMaternidade == QLatin1String("S")) Arranja(tabMorteMovimentacao, {rgComposicaoMorteMovimentacao});
    else Arranja(tabMorteMovimentacao, {});
    MostraExemploSePermitido();
}

// Besides returning the form number it writes the title above the options. Both come from the same
// index, so the title shown and the columns listed belong to the same sheet.
int TfmrFormulariosManejo::RetornaFormularioMorteMovimentacao() {
    const int indice = rgComposicaoMorteMovimentacao->ItemIndex();
    lbRelatorioSelecionado->setText(Traduz(TituloMorteMovimentacao(indice)).toUpper());
    return FormularioMorteMovimentacao(indice);
}

void TfmrFormulariosManejo::MostraOpcoesMaeDeLeite() {
    Arranja(tabMaeLeite, {gbCamposFormulario});
    MostraExemploSePermitido();
}

void TfmrFormulariosManejo::MostraOpcoesFormGeral() {
    Arranja(tabGeral, {rgOpcaoFormGeralLote, gbCamposFormulario});
    MostraExemploSePermitido();
}

void TfmrFormulariosManejo::MostraOpcoesRacao() {
    // The ration handlers call this directly, so another worksheet may be the selected one; its
    // page must not be rebuilt as the ration sheet.
    if (ItemID() != 62) return;
    // Needed here as well as in TreeView1Change, because the click handlers reach this function
    // without going through the tree.
    MontaInterface(10, lsCampos);
    QList<QWidget*> ordem{gbCamposFormulario, gbRodapeRacoes};
    if (ckImprimirRodapeRacoes->Checked()) {
        ordem << rgFormRacaoOpcao;
        // The phase box needs three things at once: the footer ticked, the second ration option,
        // and flSPS other than H and T. If one is missing the box stays hidden.
        const bool porFase = rgFormRacaoOpcao->ItemIndex() == 1 && m_cond.flSPS != QLatin1String("H") && m_cond.flSPS != QLatin1String("T");
        if (porFase) ordem << gbFases;
    }
    Arranja(tabConsumoRacao, ordem);
    if (gbFases->isVisible() || ordem.contains(gbFases)) MostraBotoesFaseRacao();
    MostraExemploSePermitido();
}

// Packs the phases the farm has into neighbouring columns, button above and tick below. With only
// the second and fourth phases active they take columns 0 and 1. Opcoes() relies on the hiding
// done here, since it drops the tick of a phase whose button is hidden.
void TfmrFormulariosManejo::MostraBotoesFaseRacao() {
    auto* grade = static_cast<QGridLayout*>(pnBotoesFase->layout());
    const QString flags[] = {m_cond.flReproducao, m_cond.flMaternidade, m_cond.flPreCreche, m_cond.flCreche, m_cond.flRecria, m_cond.flTerminacao};
    QAbstractButton* botoes[] = {btReproducao2, btMaternidade2, btPreCreche2, btCreche2, btRecria2, btTerminacao2};
    TvdCheckBox* marcas[] = {ckReproducao, ckMaternidade, ckPreCreche, ckCreche, ckRecria, ckTerminacao};
    int coluna = 0;
    for (int i = 0; i < 6; ++i) {
        // Taken out of the grid first, or a widget placed earlier would be entered in it twice.
        grade->removeWidget(botoes[i]);
        grade->removeWidget(marcas[i]);
        // Only an explicit N turns a phase off; an empty flag counts as active.
        const bool ativa = flags[i] != QLatin1String("N");
        botoes[i]->setVisible(ativa);
        marcas[i]->setVisible(ativa);
        if (!ativa) continue;
        grade->addWidget(botoes[i], 0, coluna, Qt::AlignHCenter);
        grade->addWidget(marcas[i], 1, coluna, Qt::AlignHCenter);
        ++coluna;
    }
    // The first unused column takes the spare width, which keeps the phases together on the left.
    grade->setColumnStretch(coluna, 1);
}

void TfmrFormulariosManejo::MostraOpcoesFormMatriz() {
    Arranja(tabMatriz, {gbGrupoMatrizes, cbAnotarMatrizesMov, rgConfigFormMatriz});
    gbImprimirDadosExemplo->hide();
}

// Loads the selected model's settings for the current phase into the controls. It also runs when
// the model changes, after GuardaModeloFormLote has stored the ticks of the previous one.
void TfmrFormulariosManejo::MostraOpcoesFormLote() {
    gbImprimirDadosExemplo->hide();
    // MostraOpcoes hid the page control before coming here, so it is switched to the lot page and
    // then shown again.
    vdPageControl1->setCurrentWidget(tabLote);
    vdPageControl1->show();
    // in the sheet's layout, or it keeps the size it was made with
    Arranja(tabLote, {gbFormLote});
    // Records which model the controls are about to hold, as GuardaModeloFormLote writes back to
    // this index. An empty combo reports -1 and is taken as the first model, so ModelosLote needs
    // at least one entry.
    ModeloLoteMostrado = std::max(0, cbModeloFormLote->currentIndex());
    preparaPesquisaLote();
    const int fase = FaseModeloLote();
    if (fase) {
        // A reference into ModelosLote, not a copy: a handler running during the loops would have
        // AplicaModeloFormLote write half-loaded controls into the very model being read.
        const TFaseModeloFormLote& f = ModelosLote[ModeloLoteMostrado].Fase(fase);
        m_carregando = true;  // the handlers wait until every control holds the model
        for (int i = 0; i < SecoesFormLote; ++i) cbSecoesLote[i]->SetChecked(f.marcado[i]);
        for (int i = 0; i < SecoesLinhasFormLote; ++i) {
            const QSignalBlocker b(moLinhasLote[i]);
            moLinhasLote[i]->setValue(f.linhas[i]);
        }
        m_carregando = false;
    }
    // Does once, with the full model in place, the work that the silenced handlers would have done
    // for each control.
    cbListaTarefasLoteClick();
}

// Prepares the lot search for the selected sheet. The tens of the item id give the phase, so 31 is
// phase 3 and 91 is phase 9, the hospital.
void TfmrFormulariosManejo::preparaPesquisaLote() {
    const int fase = ItemID() / 10;
    const bool hospital = fase == 9;
    const QSignalBlocker b(pesqLote);
    pesqLote->Clear();
    // the hospital lots go with every phase, unless the farm keeps a single one apart
    const bool incluiHospital = !(ContextoGranja.flHospital.trimmed() == QLatin1String("U") && !hospital);
    if (hospital) {
        // The hospital has one lot for the farm, so it is looked up at once and the search is
        // disabled below; on the other sheets the user chooses among the phase's lots.
        const QString codigo = QString::number(LoteHospitalDaGranja(vdAplicacao.GetEmpresa().toLongLong()));
        mrSQLFirebird.RetornaDataNascimentoLote(pesqLote->Config.vdSQL, codigo, {}, {}, {}, true, 2);
        try {
            pesqLote->PesquisaCodigo(codigo);
        } catch (const std::exception&) {
            // a hospital lot without movements: the sheet prints its blank header
        }
    } else {
        const QString f = QString::number(fase);
        mrSQLFirebird.RetornaDataNascimentoLote(pesqLote->Config.vdSQL, {}, {}, f, f, incluiHospital, 2);
    }
    pesqLote->setEnabled(!hospital);
}

// Empty text means no lot is chosen, and so does a search box not created yet. TarefasFormLote is
// then given the phase to go by.
QString TfmrFormulariosManejo::LoteFormLote() const { return pesqLote ? CodigoEscolhido(pesqLote, "cdLote") : QString(); }

// Tells which phase's part of a model the sheet uses: ids in the thirties to the sixties give 3 to
// 6, and the nineties give 6. Anything else gives 0, which the callers read as having no stored
// settings.
int TfmrFormulariosManejo::FaseModeloLote() const {
    const int fase = ItemID() / 10;
    if (fase == 9) return 6;  // the hospital sheet starts from finishing and is not stored
    return fase >= 3 && fase <= 6 ? fase : 0;
}

// Builds the lot sheet and loads its models. ModelosLote is filled before the names go into the
// combo, and the combo's handler is connected last of all.
void TfmrFormulariosManejo::criaFormLote() {
    auto* l = static_cast<QVBoxLayout*>(gbFormLote->layout());
    gbLoteFormLote = caixa(Traduz(QStringLiteral(" Lote ")), gbFormLote, "gbLoteFormLote");
    pesqLote = new TvdSearch(gbLoteFormLote);
    pesqLote->setObjectName(QStringLiteral("pesqLote"));
    TPresetPesquisa lote;
    ConfiguraPesquisaLote(lote);
    AplicaPresetPesquisa(pesqLote, lote);
    pesqLote->SetvdFormName(QString());
    // The search runs on the same connection as the rest of the form.
    pesqLote->SetvdConnection(&Base().Conexao());
    // the task list's lines depend on the lot
    pesqLote->vdAfterLookup = [this](QObject*) { cbListaTarefasLoteClick(); };
    pesqLote->vdOnClear = [this](QObject*) { cbListaTarefasLoteClick(); };
    gbLoteFormLote->layout()->addWidget(pesqLote);
    l->addWidget(gbLoteFormLote);
    auto* linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(new QLabel(Traduz(QStringLiteral("Modelo")), gbFormLote));
    cbModeloFormLote = new QComboBox(gbFormLote);
    cbModeloFormLote->setObjectName(QStringLiteral("cbModeloFormLote"));
    linhaModelo->addWidget(cbModeloFormLote, 1);
    btAlterarModeloFormLote = new TvdBitBtn(gbFormLote);
    btAlterarModeloFormLote->setObjectName(QStringLiteral("btAlterarModeloFormLote"));
    btAlterarModeloFormLote->setToolTip(Traduz(QStringLiteral("Mudar o nome do modelo")));
    btAlterarModeloFormLote->setFixedSize(32, 26);
    // If the picture is not among the resources the button shows three dots, so it does not end up
    // blank.
    if (!ImagemRecurso(QStringLiteral("ALTERAR")).isNull())
        CarregaBitmapsBotao(btAlterarModeloFormLote, QStringLiteral("ALTERAR"), QStringLiteral("ALTERAR_OVER"), QStringLiteral("ALTERAR_DOWN"));
    else
        btAlterarModeloFormLote->setText(QStringLiteral("..."));
    btAlterarModeloFormLote->OnClick = [this] { btAlterarModeloFormLoteClick(); };
    linhaModelo->addWidget(btAlterarModeloFormLote);
    l->addLayout(linhaModelo);
    auto* opcoes = caixa(Traduz(QStringLiteral(" Configure o seu formulário de lote ")), gbFormLote, "gbOpcoesFormLote");
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(Traduz(QStringLiteral("Marque as opções que você deseja acrescentar no formulário")), opcoes), 0, 0);
    grade->addWidget(new QLabel(Traduz(QStringLiteral("Informe quantas anotações você deseja fazer para cada opção marcada")), opcoes), 0, 1, 1, 4);
    // The captions and the names run in parallel by section. The edits' names start one section
    // later, because section 0, the task list, has no line count of its own: section 1, Morte,
    // uses entry 0 of the edits.
    static const char* const textos[] = {"Lista de tarefas", "Morte", "Transferência entre lotes", "Transferência entre fases", "Venda",
                                         "Vacina/Medicamento", "Ração", "Acompanhamento do técnico", "Anotações gerais"};
    static const char* const nomes[] = {"cbListaTarefasLote", "cbMorteLote", "cbTransfLote", "cbTransfFase", "cbVendaLote",
                                        "cbVacinaMedicamentoLote", "cbRacaoLote", "cbAcompanhamentoTecnico", "cbObservacoesLote"};
    static const char* const edicoes[] = {"moMorteLoteLinhas", "moTransfLoteLinhas", "moTransfFaseLinhas", "moVendaLoteLinhas",
                                          "moVacinaMedicamentoLoteLinhas", "moRacaoLoteLinhas", "moAcompanhamentoTecnicoLinhas",
                                          "moObervacoesLoteLinhas"};
    for (int i = 0; i < SecoesFormLote; ++i) {
        cbSecoesLote[i] = marca(Traduz(QString::fromUtf8(textos[i])), opcoes, nomes[i], false);
        // the whole caption: the grid column takes the box's own width, box and text
        cbSecoesLote[i]->setMinimumWidth(17 + cbSecoesLote[i]->LarguraAtiva());
        grade->addWidget(cbSecoesLote[i], i + 1, 0);
        cbSecoesLote[i]->OnClick = [this] { if (!m_carregando) cbListaTarefasLoteClick(); };
        if (i == 0) continue;
        // The same shift holds wherever edits and ticks meet: edit k belongs to tick k + 1.
        const int k = i - 1;
        moLinhasLote[k] = new QSpinBox(opcoes);
        moLinhasLote[k]->setObjectName(QLatin1String(edicoes[k]));
        moLinhasLote[k]->setRange(0, 99);
        lbLinhasLote[k] = new QLabel(opcoes);
        lbContaLote[k] = new QLabel(opcoes);
        lbAnotacoesLote[k] = new QLabel(opcoes);
        grade->addWidget(moLinhasLote[k], i + 1, 1);
        grade->addWidget(lbLinhasLote[k], i + 1, 2);
        grade->addWidget(lbContaLote[k], i + 1, 3);
        grade->addWidget(lbAnotacoesLote[k], i + 1, 4);
        // A changed line count needs AplicaModeloFormLote alone: the lines available depend on the
        // ticks and the tasks, not on the counts. Without a phase there is no model to change, so
        // nothing runs.
        connect(moLinhasLote[k], &QSpinBox::valueChanged, this, [this] { if (!m_carregando && FaseModeloLote()) AplicaModeloFormLote(); });
    }
    static_cast<QVBoxLayout*>(opcoes->layout())->addLayout(grade);
    l->addWidget(opcoes);
    auto* linhas = caixa(QString(), gbFormLote, "gbLinhasFormLote");
    auto* grLinhas = new QGridLayout;
    stnuLinhasDisponiveis = new QLabel(linhas);
    stnuLinhasDisponiveis->setObjectName(QStringLiteral("stnuLinhasDisponiveis"));
    stnuLinhasOcupadas = new QLabel(linhas);
    stnuLinhasOcupadas->setObjectName(QStringLiteral("stnuLinhasOcupadas"));
    grLinhas->addWidget(new QLabel(Traduz(QStringLiteral("Total de linhas em uma página")), linhas), 0, 0);
    grLinhas->addWidget(stnuLinhasDisponiveis, 0, 1);
    grLinhas->addWidget(new QLabel(Traduz(QStringLiteral("Linhas utilizadas")), linhas), 1, 0);
    grLinhas->addWidget(stnuLinhasOcupadas, 1, 1);
    static_cast<QVBoxLayout*>(linhas->layout())->addLayout(grLinhas);
    l->addWidget(linhas);
    lbAtencaoFormLote = new QLabel(Traduz(QStringLiteral("ATENÇÃO: O total de linhas utilizadas ultrapassou o total de linhas disponíveis em uma "
                                                         "folha. O formulário ocupará duas páginas.")),
                                   gbFormLote);
    lbAtencaoFormLote->setObjectName(QStringLiteral("lbAtencaoFormLote"));
    lbAtencaoFormLote->setWordWrap(true);
    lbAtencaoFormLote->setStyleSheet(QStringLiteral("font-weight: bold; color: #F24136;"));  // 5531122
    lbAtencaoFormLote->hide();
    l->addWidget(lbAtencaoFormLote);
    // If the models cannot be read the standard ones take their place, so the screen still opens
    // and has something to show in the combo.
    try {
        TvdQuery q(&Base().Conexao());
        ModelosLote = CarregaModelosFormLote(q, RetornaUltimaFaseLote());
    } catch (const std::exception&) {
        ModelosLote = PadroesModelosFormLote(RetornaUltimaFaseLote());
    }
    // Filled before the handler below is connected, so it does not lay out the lot page while the
    // window is being created.
    AtualizaNomesModelos();
    connect(cbModeloFormLote, &QComboBox::currentIndexChanged, this, [this] { if (!m_carregando) cbModeloFormLoteChange(); });
}

// Brings ticks and line counts into agreement, then works out how many lines a page has left for
// the ticked sections. Ticking a section that has 0 lines gives it 1; unticking one that has 4
// sets it back to 0.
void TfmrFormulariosManejo::CalculaLinhasDisponiveis() {
    std::array<bool, SecoesFormLote> marcado{};
    for (int i = 0; i < SecoesFormLote; ++i) marcado[i] = cbSecoesLote[i]->Checked();
    // Each setValue below would otherwise start AplicaModeloFormLote with part of the counts still
    // old.
    m_carregando = true;
    for (int k = 0; k < SecoesLinhasFormLote; ++k) {
        if (marcado[k + 1]) {
            if (moLinhasLote[k]->value() < 1) moLinhasLote[k]->setValue(1);
        } else {
            moLinhasLote[k]->setValue(0);
        }
    }
    m_carregando = false;
    // the task list takes a line per task it prints: the chosen lot's, or the phase's without a lot
    int tarefas = 0;
    // The tasks are looked up only when their section is ticked. A failed look-up counts as no
    // tasks, so the totals are still shown.
    if (marcado[0]) {
        try {
            tarefas = TarefasFormLote(Base().Conexao(), LoteFormLote(), ItemID() / 10)->NumLinhas();
        } catch (const std::exception&) {
            tarefas = 0;
        }
    }
    stnuLinhasDisponiveis->setText(QString::number(LinhasDisponiveisFormLote(marcado, tarefas)));
}

// Copies the ticks and line counts of sections 1 onwards into the selected model, and refreshes
// the counters and the warning. The available lines must already be in their label, so
// CalculaLinhasDisponiveis goes first whenever a tick or the lot has changed.
void TfmrFormulariosManejo::AplicaModeloFormLote() {
    const int fase = FaseModeloLote();
    const int m = std::max(0, cbModeloFormLote->currentIndex());
    std::array<int, SecoesLinhasFormLote> linhas{};
    for (int k = 0; k < SecoesLinhasFormLote; ++k) {
        linhas[k] = moLinhasLote[k]->value();
        // FaseModeloLote gives 6 for the hospital sheet too; without the test on 91 its temporary
        // settings would overwrite those of phase 6.
        if (fase && ItemID() != 91) {
            ModelosLote[m].Fase(fase).marcado[k + 1] = cbSecoesLote[k + 1]->Checked();
            ModelosLote[m].Fase(fase).linhas[k] = linhas[k];
        }
        // Lines times the notes that fit on one: 3 lines at 2 notes each would show 6. The words
        // beside the numbers are singular for exactly 1, and 0 takes the plural.
        const int conta = linhas[k] * AnotacoesPorLinhaFormLote[k];
        lbContaLote[k]->setText(QString::number(conta));
        lbAnotacoesLote[k]->setText(conta == 1 ? Traduz(QStringLiteral("anotação")).toLower() : Traduz(QStringLiteral("anotações")).toLower());
        lbLinhasLote[k]->setText(linhas[k] == 1 ? Traduz(QStringLiteral("linha")).toLower() : Traduz(QStringLiteral("linhas")).toLower());
    }
    const int usadas = LinhasUtilizadasFormLote(linhas);
    stnuLinhasOcupadas->setText(QString::number(usadas));
    bool ok = false;
    // The number is read back from the label. If the text is not a number, ok stays false and no
    // warning appears.
    const int disponiveis = stnuLinhasDisponiveis->text().toInt(&ok);
    // Equal still fits on one page: with 40 lines available, 40 used give no warning and 41 do.
    const bool passa = ok && disponiveis < usadas;
    stnuLinhasOcupadas->setStyleSheet(passa ? QStringLiteral("color: #F24136;") : QStringLiteral("color: black;"));
    lbAtencaoFormLote->setVisible(passa);
}

// A section's edit and its three labels appear only while it is ticked. Section 0 is left out
// because it has none.
void TfmrFormulariosManejo::MostraLinhasFormLote() {
    for (int k = 0; k < SecoesLinhasFormLote; ++k) {
        const bool v = cbSecoesLote[k + 1]->Checked();
        for (QWidget* w : {static_cast<QWidget*>(moLinhasLote[k]), static_cast<QWidget*>(lbLinhasLote[k]),
                           static_cast<QWidget*>(lbContaLote[k]), static_cast<QWidget*>(lbAnotacoesLote[k])})
            w->setVisible(v);
    }
}

// Stores the ticks in the model shown, section 0 included, which AplicaModeloFormLote leaves out.
// ModeloLoteMostrado is used and not the combo, because after a change the combo already points to
// the new model.
void TfmrFormulariosManejo::GuardaModeloFormLote() {
    const int fase = FaseModeloLote();
    // the hospital sheet's changes last while the screen is open, never into the models
    if (!fase || ItemID() == 91 || !gbFormLote->isVisible()) return;
    for (int i = 0; i < SecoesFormLote; ++i) ModelosLote[ModeloLoteMostrado].Fase(fase).marcado[i] = cbSecoesLote[i]->Checked();
}

// Clearing the combo loses its selection, so the index is remembered and set again. The handler is
// silenced, as it would store and reload a model when only the names changed. On the first fill
// the index is -1 and becomes 0.
void TfmrFormulariosManejo::AtualizaNomesModelos() {
    const int i = std::max(0, cbModeloFormLote->currentIndex());
    const bool antes = m_carregando;
    m_carregando = true;
    cbModeloFormLote->clear();
    for (const TModeloFormLote& m : ModelosLote) cbModeloFormLote->addItem(m.nome);
    cbModeloFormLote->setCurrentIndex(i);
    m_carregando = antes;
}

void TfmrFormulariosManejo::btAlterarModeloFormLoteClick() {
    const int m = std::max(0, cbModeloFormLote->currentIndex());
    // the dialog frame frees itself on close: kept alive until its name is read
    QPointer<TfmrNomeModeloFormLote> d = new TfmrNomeModeloFormLote(ModelosLote[m].nome, this);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->GaranteCriacao();
    // The pointer is tested as well, because QPointer turns null if the dialog was destroyed while
    // it was open.
    const bool confirmado = d->exec() == mrOk && d;
    // The name must be copied out before the dialog is deleted on the next line.
    const QString nome = confirmado ? d->Nome() : QString();
    delete d.data();
    if (!confirmado) return;
    // Changed in memory only; closeEvent writes the models to the database.
    ModelosLote[m].nome = nome;
    AtualizaNomesModelos();
}

// Shared by the section ticks, the lot search and the loading of a model. The order matters: the
// first call corrects the line counts and writes the available lines, the second reads both, and
// the third shows or hides the edits by the ticks.
void TfmrFormulariosManejo::cbListaTarefasLoteClick() {
    CalculaLinhasDisponiveis();
    AplicaModeloFormLote();
    MostraLinhasFormLote();
}

void TfmrFormulariosManejo::cbModeloFormLoteChange() {
    // Has to come first: MostraOpcoesFormLote sets ModeloLoteMostrado to the new model and loads
    // its values over the controls, after which the old ticks would be gone.
    GuardaModeloFormLote();
    MostraOpcoesFormLote();
}

QString TfmrFormulariosManejo::RetornaTemplateFormMatriz() const {
    return rgConfigFormMatriz->ItemIndex() == 1 ? QStringLiteral("formMatriz.rtm") : QStringLiteral("formMatriz2.rtm");
}

void TfmrFormulariosManejo::RegistraPaineisOpcoes() {
    for (QWidget* w : {static_cast<QWidget*>(gbVacinas), static_cast<QWidget*>(gbFormCobMatrizes), static_cast<QWidget*>(gbFormCobMarras),
                       static_cast<QWidget*>(rgOrderByCobertura), static_cast<QWidget*>(gbCamposFormulario),
                       static_cast<QWidget*>(gbFormLote), static_cast<QWidget*>(gbImprimirDadosExemplo),
                       static_cast<QWidget*>(rgComposicaoMorteMovimentacao), static_cast<QWidget*>(rgOpcaoFormGeralLote),
                       static_cast<QWidget*>(gbGrupoMatrizes), static_cast<QWidget*>(cbAnotarMatrizesMov),
                       static_cast<QWidget*>(rgConfigFormMatriz), static_cast<QWidget*>(gbRodapeRacoes)})
        RegistraPainel(w);
}

// Adapts the form definitions to the blank or auto-filled variant and lists the columns again for
// the page in view. Pages other than these three have no auto-fill choice, so their list is left
// alone.
void TfmrFormulariosManejo::AjustaCamposPreenchimento() {
    const auto d = [this](const QString& t) { return Descricao(t); };
    QWidget* pagina = vdPageControl1->currentWidget();
    const bool automatico = rbPreenchimentoAutomatico->isChecked();
    AjustaCamposPreenchimentoFormularios(Formularios, automatico, d);
    // While the window is being created only the definitions are adapted; the list is filled by
    // the TreeView1Change at the end of FormCreate.
    if (!m_pronto) return;
    if (pagina == tabCobertura) MontaInterface(1, lsCampos);
    else if (pagina == tabParto) MontaInterface(3, lsCampos);
    else if (pagina == tabDesmame) MontaInterface(automatico ? 4 : 21, lsCampos);
}

void TfmrFormulariosManejo::AjustaCamposGranja() {
    AjustaCamposGranjaFormularios(Formularios, m_cond, [this](const QString& t) { return Descricao(t); });
}

// The two shared boxes follow the user to the new page. Changing their parent hides them, so the
// auto-fill box is shown again here for the three pages that use it, while the column box waits
// for Arranja.
void TfmrFormulariosManejo::vdPageControl1Change() {
    QWidget* pagina = vdPageControl1->currentWidget();
    if (!pagina) return;
    gbCamposFormulario->setParent(pagina);
    gbPreenchimentoAutomatico->setParent(pagina);
    const bool preenche = pagina == tabCobertura || pagina == tabParto || pagina == tabDesmame;
    gbPreenchimentoAutomatico->setVisible(preenche);
    setTabOrder(gbPreenchimentoAutomatico, gbCamposFormulario);
    AjustaCamposPreenchimento();
}

// Answers the user's choice between blank and auto-filled: unticks the example if needed, lays the
// page out again and then lists the columns of the chosen variant.
void TfmrFormulariosManejo::rbPreenchimentoAutomaticoClick() {
    if (m_carregando) return;
    // Disabled until the page and the column list are rebuilt, so that no second click is taken
    // halfway through.
    gbPreenchimentoAutomatico->setEnabled(false);
    if (rbPreenchimentoAutomatico->isChecked()) {
        const bool antes = m_carregando;
        // Silenced because the example box's own handler would lay out the same page a second
        // time.
        m_carregando = true;
        ckImprimirExemplo->SetChecked(false);
        m_carregando = antes;
    }
    QWidget* pagina = vdPageControl1->currentWidget();
    if (pagina == tabCobertura) MostraOpcoesCobertura();
    else if (pagina == tabParto) MostraOpcoesParto();
    else if (pagina == tabDesmame) MostraOpcoesDesmame();
    AjustaCamposPreenchimento();
    gbPreenchimentoAutomatico->setEnabled(true);
}

// The other side of the same rule: ticking the example turns auto-fill off, just as choosing
// auto-fill unticks the example.
void TfmrFormulariosManejo::ckImprimirExemploClick() {
    if (m_carregando) return;
    if (ckImprimirExemplo->Checked() && rbPreenchimentoAutomatico->isChecked()) {
        // The group must be non-exclusive for a moment, or it would keep its checked radio.
        // Afterwards neither is ticked, so Opcoes() reports -1, which is saved as N, the same as
        // blank.
        m_preenchimento->setExclusive(false);
        rbPreenchimentoAutomatico->setChecked(false);
        m_preenchimento->setExclusive(true);
    }
    QWidget* pagina = vdPageControl1->currentWidget();
    if (pagina == tabCobertura) MostraOpcoesCobertura();
    else if (pagina == tabParto) MostraOpcoesParto();
    AjustaCamposPreenchimento();
}

void TfmrFormulariosManejo::lbMarrasClick() { btGrupoMarrasClick(); }

void TfmrFormulariosManejo::btGrupoMarrasClick() {
    // The gilt picker comes with its own work; until then the user reads why nothing opens.
    QString nome = QStringLiteral("fmrFormularioSelecionaMarras");
    if (!FormularioDisponivel(nome)) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TvdEventosFormulario eventos;
    // The picker's outcome comes back through this event, so the callback has to be set before the
    // form is opened.
    eventos.vdOnAfterCloseForm = [this](QObject*, QWidget* f, int r) { btGrupoMarrasvdOnAfterCloseForm(f, r); };
    AbreFormulario(btGrupoMarras, nome, eventos);
}

void TfmrFormulariosManejo::btGrupoMarrasvdOnAfterCloseForm(QWidget* form, int resultado) {
    // Any result but 1 leaves the list on screen as it was.
    if (resultado != 1 || !form) return;
    auto* seletor = qobject_cast<TfvdFormSeleciona*>(form);
    // The form arrives as a plain QWidget; one of another class, or without its list, is ignored
    // and nothing is cleared.
    if (!seletor || !seletor->Lista) return;
    ListaMarras->clear();
    for (int i = 0; i < seletor->Lista->count(); ++i) ListaMarras->addItem(seletor->Lista->item(i)->text());
}

// The farm is filtered through the joined animal, as the condition is on M.cdEmpresa, and the
// gilts keep the order stored with the group.
void TfmrFormulariosManejo::CarregaGrupoMarras() {
    ListaMarras->clear();
    QSqlQuery q = Base().Conexao().Executa(
        QStringLiteral("SELECT M.ID1 FROM emrGrupoFormularioMarra G INNER JOIN emrMatriz M ON G.cdMarra = M.cdMatriz "
                       "WHERE M.cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()) + QStringLiteral(" ORDER BY G.Ordem"),
        QStringLiteral("CarregaGrupoMarras"));
    while (q.next()) ListaMarras->addItem(q.value(0).toString());
}

void TfmrFormulariosManejo::btLimparMatrizesClick() {
    ListaMarras->clear();
    TEscopoTransacao t(Base().Conexao());
    Base().Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrGrupoFormularioMarra"), QStringLiteral("btLimparMatrizesClick"));
    t.Commit();
}

void TfmrFormulariosManejo::btGrupoMatrizesClick() {
    QStringList lista;
    // Only a confirmed selection replaces the list; cancelling keeps the sows chosen before.
    if (TfmrRelSelecionaMatrizes::SelecionaParaFicha(this, lista)) RecebeMatrizes(lista);
}

void TfmrFormulariosManejo::RecebeMatrizes(const QStringList& itens) {
    ListaMatrizes->clear();
    ListaMatrizes->addItems(itens);
}

// Empties the list on screen and the stored sow group of this farm; the condition on cdEmpresa
// leaves the rows of other farms in place.
void TfmrFormulariosManejo::btLimparGrupoMatrizesClick() {
    ListaMatrizes->clear();
    TEscopoTransacao t(Base().Conexao());
    Base().Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrGrupoFichaMatriz WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                                    QStringLiteral("btLimparGrupoMatrizesClick"));
    t.Commit();
}

void TfmrFormulariosManejo::rgComposicaoMorteMovimentacaoClick() {
    // The index is also set by code when the maternity phase is opened, at which moment another
    // page may be showing; its column list must not be replaced.
    if (m_carregando || vdPageControl1->currentWidget() != tabMorteMovimentacao) return;
    MontaInterface(RetornaFormularioMorteMovimentacao(), lsCampos);
}

void TfmrFormulariosManejo::rgOpcaoFormGeralLoteClick() {
    if (m_carregando) return;
    // The forms are numbered in the order of the items: index 0 lists form 22 and index 4 form 26.
    // The clamp turns -1, nothing chosen, into 22.
    MontaInterface(22 + std::clamp(rgOpcaoFormGeralLote->ItemIndex(), 0, 4), lsCampos);
}

void TfmrFormulariosManejo::ckImprimirRodapeRacoesClick() {
    if (m_carregando) return;
    if (ckImprimirRodapeRacoes->Checked()) rgFormRacaoOpcao->SetItemIndex(0);
    MostraOpcoesRacao();
}

void TfmrFormulariosManejo::rgFormRacaoOpcaoClick() {
    if (m_carregando) return;
    MostraOpcoesRacao();
}

void TfmrFormulariosManejo::ckConsiderarMatrizDoadoraClick() { MontaInterface(20, lsCampos); }

// Runs before the base's own ending, while relGeral can still be used. Both the report and the
// component are tested, since there may be no report and a model may have no second sheet.
void TfmrFormulariosManejo::FinalizaRelatorio() {
    // The second sheet of a page (farrowing with the death sheet) goes with the print.
    if (relGeral)
        if (TComponenteModelo* segunda = relGeral->Modelo().Componente(QStringLiteral("SubRelatorio2"))) {
            segunda->subTitulo.reset();
            segunda->subCabecalho.reset();
            segunda->subDetalhe.reset();
            segunda->subSumario.reset();
            segunda->subGrupos.clear();
        }
    TfvdFormularioBase2002::FinalizaRelatorio();
}

// Whether the example row may be offered depends on the first character of the language: 0, 2, 5
// and 6 allow it. The page is laid out again only if the answer changed, so showing the window
// again normally costs nothing.
void TfmrFormulariosManejo::showEvent(QShowEvent* e) {
    TfvdFormularioBase2002::showEvent(e);
    const QString idioma = m_cond.idioma;
    const bool antes = m_exemploPermitido;
    m_exemploPermitido = idioma.startsWith(QLatin1Char('0')) || idioma.startsWith(QLatin1Char('2')) ||
                         idioma.startsWith(QLatin1Char('5')) || idioma.startsWith(QLatin1Char('6'));
    if (antes != m_exemploPermitido) TreeView1Change();
}

// It only reacts to the two resizes and passes every event on to the base, so nothing is
// swallowed.
bool TfmrFormulariosManejo::eventFilter(QObject* o, QEvent* e) {
    if (o == vdPageControl1 && e->type() == QEvent::Resize) {
        ajustaLarguraPaineis();
    } else if (o == pnBotoesFase && e->type() == QEvent::Resize) {
        pnBotoesFase->update();
    }
    return TfvdFormularioBase2002::eventFilter(o, e);
}

// Saves everything the screen keeps, then lets the base close. A database error is reported but
// does not stop the closing, and the ini values are written in either case.
void TfmrFormulariosManejo::closeEvent(QCloseEvent* e) {
    // With the list empty, a resize that arrives during the closing finds no box to adjust.
    m_paineis.clear();
    try {
        TvdConnection& c = Base().Conexao();
        {
            // The sow group lasts while the screen is open; the gilt group stays.
            TEscopoTransacao t(c);
            c.ExecutaComando(QStringLiteral("DELETE FROM emrGrupoFichaMatriz WHERE cdEmpresa = ") + ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                             QStringLiteral("FormClose"));
            t.Commit();
        }
        GravaOpcoes();
        // Takes in the last ticks before the models are written, and while the lot sheet is still
        // visible, which it checks; after the base has closed the window it would store nothing.
        GuardaModeloFormLote();
        TvdQuery q(&c);
        GravaModelosFormLote(q, ModelosLote);
    } catch (const std::exception& erro) {
        MensagemErro(TextoErroParaUsuario(erro, QStringLiteral("gravar as opções dos formulários")));
    }
    // Outside the try block, so the two ini keys are kept even when the database could not be
    // written.
    GravaIniFormularios(rgFichasCioPorFormulario->ItemIndex(), cbAnotarMatrizesMov->Checked());
    TfvdFormularioBase2002::closeEvent(e);
}
