/*
 * Builds the feed mill's report screen: a tree of reports under three group buttons, one page of
 * options per subject, and the code that turns those options into a query and a printed template.
 * The number of the tree item, read through ItemID, steers it: TreeView1Change shows the boxes
 * that report needs and ExecutaRelatorio sends the same number to its print method. A typical
 * print method sets Titulo, runs a fabSQLFirebird selection and hands the query to
 * ImprimeConsulta. Reports share controls, so each page set-up restates what is visible and stacks
 * the boxes last. TfmrfabRelFabricaRacao adds report 21.
 */
#include "feedmill/forms/TffabRelFabricaRacao.h"

#include "feedmill/forms/MetodosTelaFabrica.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/FormulaFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/mrCustomSQL.h"
#include "core/app/GranjaDemonstracao.h"
#include "feedmill/ImpressaoRelFabrica.h"
#include "feedmill/ItensNotaFabrica.h"
#include "feedmill/PesquisasFabrica.h"
#include "feedmill/RelConsumoRacao.h"
#include "feedmill/RelContagemEstoque.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "feedmill/forms/TffrmCustos.h"
#include "data/feedmill/MetodosFabrica.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdImagens.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// Horizontal place of the field that goes with a label. Labels inside a filter panel pass kCampo -
// 4, because those panels start 4 pixels into their box: 4 + 106 gives the same 110 as a field
// placed straight in a box, so all of them line up.
constexpr int kCampo = 110;

// Adds an empty page to the stack under a fixed object name. CarregaRelatorios hands these same
// texts to AdicionaItem as the page of each report, so a page renamed here must be renamed there
// too.
QWidget* pagina(QStackedWidget* pc, const char* nome) {
    auto* p = new QWidget(pc);
    p->setObjectName(QLatin1String(nome));
    pc->addWidget(p);
    return p;
}

// A blank field becomes a null QDate instead of whatever GetData would make of an empty text. The
// print methods rely on this: they test isValid to tell an open end of the period from a typed
// one.
QDate dataDe(TvdDate* d) { return d->text().trimmed().isEmpty() ? QDate() : d->GetData(); }

// The cost a report is valued by: what the user set on the report's cost frame.
struct TCustoRelatorio {
    QString metodo, meses;
    bool extra = false;
};
// Takes a copy of the frame's choices at the moment of printing. Each page has its own frame, so
// the caller must pass the one of its report: ffrmCustos1 for rations, ffrmCustosNucleo for
// nuclei, ffrmCustosAcerto for the stock page.
TCustoRelatorio CustoDoQuadro(const TffrmCustos* quadro) {
    TCustoRelatorio c;
    c.metodo = quadro->MetodoCusto();
    c.meses = quadro->Meses();
    // The months travel to the SQL builders as text, so having none is sent as the word NULL
    // rather than as an empty string.
    if (c.meses.isEmpty()) c.meses = QStringLiteral("NULL");
    c.extra = quadro->UsaCustosExtras();
    return c;
}

// The pictures of a group button: resting, under the mouse, and pressed while its group is the chosen one.
class TBitmapsGrupo : public QObject {
public:
    // The button is the QObject parent, so it owns this helper and callers may create one with new
    // and keep no pointer. Hover arrives through the event filter and the chosen state through
    // toggled; the closing call to atualiza sets the first picture, before either of them has
    // fired.
    TBitmapsGrupo(QAbstractButton* botao, const QString& normal, const QString& sobre, const QString& pressionado)
        : QObject(botao), m_botao(botao), m_normal(ImagemRecurso(normal)), m_sobre(ImagemRecurso(sobre)), m_pressionado(ImagemRecurso(pressionado)) {
        botao->setProperty("vdBitmap", normal);
        if (auto* t = qobject_cast<QToolButton*>(botao)) t->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The size of the resting picture rules all three: a larger hover or pressed picture would
        // be shrunk to fit it.
        botao->setIconSize(m_normal.size());
        botao->installEventFilter(this);
        connect(botao, &QAbstractButton::toggled, this, [this] { atualiza(); });
        atualiza();
    }
    // Only watches the mouse coming and going. It returns false for every event, so the button
    // still receives them and behaves as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
            m_dentro = e->type() == QEvent::Enter;
            atualiza();
        }
        return false;
    }

private:
    // Being chosen wins over the mouse: a checked button keeps its pressed picture while hovered.
    // Since m_dentro is kept up to date meanwhile, a button unchecked under the mouse goes
    // straight to the hover picture.
    void atualiza() { m_botao->setIcon(m_botao->isChecked() ? m_pressionado : m_dentro ? m_sobre : m_normal); }
    QAbstractButton* m_botao;
    QPixmap m_normal, m_sobre, m_pressionado;
    // Remembered because toggled says nothing about the mouse, and atualiza needs both facts to
    // pick the picture.
    bool m_dentro = false;
};

// The "ATENÇÃO" box over a page's list-inactive check box.
TGroupBox* CaixaAtencao(QWidget* pagina, const char* nome, const QString& texto) {
    auto* caixa = new TGroupBox(Traduz(QStringLiteral("ATENÇÃO")), pagina);
    caixa->setObjectName(QLatin1String(nome));
    // The height on the page is provisional: the page's stacking call moves the box to its real
    // place, just above the check box it warns about.
    caixa->setGeometry(12, 0, 470, 48);
    auto* aviso = new QLabel(Traduz(texto), caixa);
    aviso->setObjectName(QLatin1String(nome) + QStringLiteral("Texto"));
    aviso->setWordWrap(true);
    aviso->setGeometry(10, 16, 450, 30);
    return caixa;
}

// A count's arrows: Min to Max, following what is typed in the count.
TvdUpDown* Setas(TvdMoney* numero, const char* nome, int minimo, int maximo) {
    // The arrows are children of the count's own parent, so they are hidden and disabled along
    // with the box that holds the count.
    auto* setas = new TvdUpDown(numero->parentWidget());
    setas->setObjectName(QLatin1String(nome));
    setas->Min = minimo;
    setas->Max = maximo;
    setas->SetAssociate(numero);
    // Follows typing only when the text is a whole number inside the limits and differs from the
    // present position. With limits 1 and 3, typing 2 moves the arrows to 2, while an empty field,
    // "x" or 7 leaves them where they were. When arrows and text already agree nothing is set
    // again.
    QObject::connect(numero, &QLineEdit::textChanged, setas, [setas](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        if (ok && n != setas->Position() && n >= setas->Min && n <= setas->Max) setas->SetPosition(n);
    });
    return setas;
}

// A cost frame placed on a report page, hidden until a cost report shows it.
TffrmCustos* QuadroCustos(QWidget* pagina, const char* nome) {
    auto* quadro = new TffrmCustos(pagina);
    quadro->setObjectName(QLatin1String(nome));
    quadro->setGeometry(12, 0, 470, quadro->height());
    quadro->hide();
    // Disabled as well as hidden. MostraCustos is the counterpart that switches both states
    // together when a report needs the frame.
    quadro->setEnabled(false);
    return quadro;
}
}  // namespace

// Creates every page and control once. The ConfiguraAba methods later only show, hide, caption,
// fill and stack what exists here, so a control that a report needs must be created here even if
// it starts hidden. Several handlers read controls of more than one page, which is why callbacks
// are attached after initial values are set.
TffabRelFabricaRacao::TffabRelFabricaRacao(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("ffabRelFabricaRacao"));
    setWindowTitle(QStringLiteral("Relatórios da Fábrica de Ração"));
    // Called from a constructor, sizeHint resolves to this class's own version, the 820 by 680
    // given further down, even when a derived screen is being built.
    resize(sizeHint());
    setMinimumSize(760, 520);
    TabSheet1 = pagina(vdPageControl1, "TabSheet1");
    tabMistura = pagina(vdPageControl1, "tabMistura");
    tabRacao = pagina(vdPageControl1, "tabRacao");
    tabRacao->setMinimumHeight(380);
    tabNotasFab = pagina(vdPageControl1, "tabNotasFab");
    tabAcerto = pagina(vdPageControl1, "tabAcerto");
    TabFormulario = pagina(vdPageControl1, "TabFormulario");

    gbPeriodoRacao = new TGroupBox(QStringLiteral(" Defina o período "), tabRacao);
    gbPeriodoRacao->setObjectName(QStringLiteral("gbPeriodoRacao"));
    gbPeriodoRacao->setGeometry(12, 5, 470, 71);
    dtInicialRacao = CriaControle<TvdDate>(gbPeriodoRacao, "dtInicialRacao", 100);
    stInicialRacao = CriaRotulo(gbPeriodoRacao, "stInicialRacao", QStringLiteral("Data &inicial"), dtInicialRacao, 16, 18, 100, kCampo, true);
    stInicialRacao->SetvdRequiredField(true);
    dtFinalRacao = CriaControle<TvdDate>(gbPeriodoRacao, "dtFinalRacao", 100);
    stFinalRacao = CriaRotulo(gbPeriodoRacao, "stFinalRacao", QStringLiteral("Data &final"), dtFinalRacao, 16, 44, 100, kCampo, true);
    stFinalRacao->SetvdRequiredField(true);
    // The default period is today and the 30 days before it, which makes 31 days when both ends
    // are counted. The nucleus, ingredient and stock pages start from the same default.
    dtInicialRacao->SetData(HojePrograma().addDays(-30));
    dtFinalRacao->SetData(HojePrograma());

    gbFiltroRacao = new TGroupBox(QStringLiteral(" Filtros para o relatório"), tabRacao);
    gbFiltroRacao->setObjectName(QStringLiteral("gbFiltroRacao"));
    gbFiltroRacao->setGeometry(12, 81, 470, 50);
    pnRacao = new QWidget(gbFiltroRacao);
    pnRacao->setObjectName(QStringLiteral("pnRacao"));
    pnRacao->setGeometry(4, 15, 460, 25);
    seRacao = CriaControle<TvdSearch>(pnRacao, "seRacao", 320);
    stRacao = CriaRotulo(pnRacao, "stRacao", QStringLiteral("Ração"), seRacao, 12, 2, 90, kCampo - 4, true);
    // every ration of the farm, of any entry kind, active only
    ConfiguraPesquisa(seRacao, QStringLiteral("Ração"), QStringLiteral("R.cdRacao"),
                      {QStringLiteral("cdRacao;Código;45"), QStringLiteral("nmRacao;Nome;200")}, {QStringLiteral("R.nmRacao")},
                      {QStringLiteral("nmRacao")}, {QStringLiteral("R.cdRacao"), QStringLiteral("R.nmRacao")}, QStringLiteral("efabRacao"));
    // Comes after ConfiguraPesquisa so that the query bound to the current farm is the one that
    // stays in the search. ConfiguraAbaRacao writes it again for each report, because some of them
    // offer other rations.
    ConfiguraPesquisaRacaoTela(false, false);
    seRacao->SetvdConnection(&Base().Conexao());
    seRacao->SetvdFormName(QString());
    pnFuncionarioRacao = new QWidget(gbFiltroRacao);
    pnFuncionarioRacao->setObjectName(QStringLiteral("pnFuncionarioRacao"));
    pnFuncionarioRacao->setGeometry(4, 40, 460, 25);
    seFuncionarioRacao = CriaControle<TvdSearch>(pnFuncionarioRacao, "seFuncionarioRacao", 320);
    CriaRotulo(pnFuncionarioRacao, "stFuncionarioRacao", QStringLiteral("F&uncionário"), seFuncionarioRacao, 12, 2, 90, kCampo - 4);
    // The employees' table has a configurable name: fabTabelaFuncionario when it is filled,
    // emrFuncionario otherwise. The nucleus page makes the same choice for its own employee
    // search.
    ConfiguraPesquisa(seFuncionarioRacao, QStringLiteral("Funcionário"), QStringLiteral("cdFuncionario"),
                      {QStringLiteral("cdFuncionario;Código;45"), QStringLiteral("nmFuncionario;Nome;200")}, {QStringLiteral("nmFuncionario")},
                      {QStringLiteral("nmFuncionario")}, {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")},
                      fabTabelaFuncionario.isEmpty() ? QStringLiteral("emrFuncionario") : fabTabelaFuncionario);
    seFuncionarioRacao->SetvdConnection(&Base().Conexao());
    seFuncionarioRacao->SetvdFormName(QString());
    pnFuncionarioRacao->hide();
    // The panels made here all start hidden and on the same spot. EmpilhaPaineisRacao gives each
    // visible one a row of its own, so showing a panel without calling it would leave panels on
    // top of one another.
    const auto painelRacao = [this](const char* nome) {
        auto* p = new QWidget(gbFiltroRacao);
        p->setObjectName(QLatin1String(nome));
        p->setGeometry(4, 40, 460, 25);
        p->hide();
        return p;
    };
    pnFornecedorRacao = painelRacao("pnFornecedorRacao");
    seFornecedorRacao = CriaControle<TvdSearch>(pnFornecedorRacao, "seFornecedorRacao", 320);
    stFornecedorRacao = CriaRotulo(pnFornecedorRacao, "stFornecedorRacao", QStringLiteral("Fornece&dor"), seFornecedorRacao, 12, 2, 90, kCampo - 4);
    // The letter chooses the side of the trade: S for suppliers here, E for buyers further down.
    // The notes page uses the same two letters to tell purchase notes from sale notes.
    ConfiguraPesquisaEntidade(seFornecedorRacao, QStringLiteral("S"));
    pnCompradorRacao = painelRacao("pnCompradorRacao");
    seCompradorRacao = CriaControle<TvdSearch>(pnCompradorRacao, "seCompradorRacao", 320);
    stCompradorRacao = CriaRotulo(pnCompradorRacao, "stCompradorRacao", QStringLiteral("Compra&dor"), seCompradorRacao, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seCompradorRacao, QStringLiteral("E"));
    pnGrupoRacao = painelRacao("pnGrupoRacao");
    seGrupoRacao = CriaControle<TvdSearch>(pnGrupoRacao, "seGrupoRacao", 320);
    CriaRotulo(pnGrupoRacao, "stGrupoRacao", QStringLiteral("&Grupo"), seGrupoRacao, 12, 2, 90, kCampo - 4);
    seGrupoRacao->SetvdConnection(&Base().Conexao());
    ConfiguraPesquisaGrupoRacao(seGrupoRacao);
    pnTipoVendaRacao = painelRacao("pnTipoVendaRacao");
    // Taller than the other filter panels, 40 against 25, because it holds a captioned group. That
    // is why EmpilhaPaineisRacao adds up real heights instead of using a fixed step while this
    // panel is shown.
    pnTipoVendaRacao->resize(460, 40);
    rgTipoVendaRacao = new TvdRadioGroup(pnTipoVendaRacao);
    rgTipoVendaRacao->setObjectName(QStringLiteral("rgTipoVendaRacao"));
    rgTipoVendaRacao->SetCaption(Traduz(QStringLiteral("Comprador")));
    rgTipoVendaRacao->SetColumns(3);
    // The order of these items is read back by index: rgTipoVendaRacaoClick treats 1 as an
    // external party and 2 as another farm, and ImprimeLancamentosRacao turns 0, 1 and 2 into T, E
    // and O.
    rgTipoVendaRacao->SetItems({Traduz(QStringLiteral("Todos")), Traduz(QStringLiteral("Externo")), Traduz(QStringLiteral("Interno"))});
    rgTipoVendaRacao->SetItemIndex(0);
    rgTipoVendaRacao->setGeometry(8, 0, 440, 38);
    // Attached after the first choice is set, so that setting it cannot call the handler while the
    // internal farm's panel, created just below, does not exist yet.
    rgTipoVendaRacao->OnClick = [this] { rgTipoVendaRacaoClick(); };
    pnCompradorInternoRacao = painelRacao("pnCompradorInternoRacao");
    seCompradorInternoRacao = CriaControle<TvdSearch>(pnCompradorInternoRacao, "seCompradorInternoRacao", 320);
    stCompradorInternoRacao = CriaRotulo(pnCompradorInternoRacao, "stCompradorInternoRacao", QStringLiteral("Comprador Interno"),
                                         seCompradorInternoRacao, 12, 2, 90, kCampo - 4);
    {
        TPresetPesquisa granja;
        ::ConfiguraPesquisaGranja(granja);
        AplicaPresetPesquisa(seCompradorInternoRacao, granja);
        // An internal party is another farm, identified by cdEmpresa. The farms' query is written
        // after the preset is applied, so that applying the preset cannot overwrite it.
        fabSQLFirebird.RetornaSQLEmpresas(seCompradorInternoRacao->Config.vdSQL, false, false);
    }
    for (TvdSearch* p : {seFornecedorRacao, seCompradorRacao, seGrupoRacao, seCompradorInternoRacao}) {
        p->SetvdConnection(&Base().Conexao());
        p->SetvdFormName(QString());
    }
    // the production lot of the traceability
    pnLoteProducao = new QWidget(gbFiltroRacao);
    pnLoteProducao->setObjectName(QStringLiteral("pnLoteProducao"));
    pnLoteProducao->setGeometry(4, 40, 460, 25);
    seLoteProducao = CriaControle<TvdSearch>(pnLoteProducao, "seLoteProducao", 220);
    stLoteProducao = CriaRotulo(pnLoteProducao, "stLoteProducao", QStringLiteral("Lote de Produção"), seLoteProducao, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisa(seLoteProducao, QStringLiteral("Lote de Produção"), QStringLiteral("L.cdLoteProducao"),
                      {QStringLiteral("cdLoteProducao;Número do Lote;100"), QStringLiteral("nmRacao;Nome da Ração;400"),
                       QStringLiteral("dtLancamento;Data de Produção;120")},
                      {QStringLiteral("L.cdLoteProducao DESC")}, {QStringLiteral("cdLoteProducao")},
                      {QStringLiteral("L.cdLoteProducao"), QStringLiteral("R.nmRacao")}, QStringLiteral("efabLancamentoRacao"));
    // Lists the productions (flTipoLancamento 'P') of the farm in use that carry a lot number,
    // highest lot first. dtLancamento is not only for show: seLoteProducaovdAfterLookup copies it
    // into both period fields. The farm's code is put in the text once, while the screen is being
    // built.
    seLoteProducao->Config.vdSQL = {
        QStringLiteral("SELECT L.cdLoteProducao, R.nmRacao, L.dtLancamento, L.cdRacao FROM efabLancamentoRacao L"),
        QStringLiteral("INNER JOIN efabRacao R ON R.cdRacao = L.cdRacao"),
        QStringLiteral("WHERE L.flTipoLancamento = 'P' AND L.cdLoteProducao IS NOT NULL AND L.cdEmpresa = ") +
            ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
        QStringLiteral("ORDER BY L.cdLoteProducao DESC")};
    seLoteProducao->SetvdConnection(&Base().Conexao());
    seLoteProducao->SetvdFormName(QString());
    seLoteProducao->vdAfterLookup = [this](QObject*) { seLoteProducaovdAfterLookup(); };
    seLoteProducao->vdOnClear = [this](QObject*) { seLoteProducaovdOnClear(); };
    lObsRastreioNucleo = new QLabel(gbFiltroRacao);
    lObsRastreioNucleo->setObjectName(QStringLiteral("lObsRastreioNucleo"));
    lObsRastreioNucleo->setGeometry(12, 65, 450, 18);
    pnLoteProducao->hide();
    lObsRastreioNucleo->hide();
    ckListarInativasRacao = new TvdCheckBox(QStringLiteral("&Listar rações marcadas como inativas"), tabRacao);
    ckListarInativasRacao->setObjectName(QStringLiteral("ckListarInativasRacao"));
    ckListarInativasRacao->setGeometry(12, 140, 320, 21);
    gbTextoRacaoInativa = CaixaAtencao(tabRacao, "gbTextoRacaoInativa",
                                       QStringLiteral("As rações inativas não serão consideradas nos cálculos do relatório se a opção abaixo "
                                                      "estiver desmarcada."));
    ffrmCustos1 = QuadroCustos(tabRacao, "ffrmCustos1");
    // Choosing a cost method and ticking the extras end in the same handler, which lets the frame
    // react and then stacks the page again under it.
    ffrmCustos1->rgCusto->OnClick = [this] { ffrmCustos1rgCustoClick(); };
    ffrmCustos1->cbCustosExtras->OnClick = [this] { ffrmCustos1rgCustoClick(); };
    rgGenericoRacao1 = new TvdRadioGroup(tabRacao);
    rgGenericoRacao1->setObjectName(QStringLiteral("rgGenericoRacao1"));
    rgGenericoRacao1->hide();

    rgGenericoRacao1->OnClick = [this] { rgGenericoRacao1Click(); };
    rgTipoRelRacao = new TvdRadioGroup(tabRacao);
    rgTipoRelRacao->setObjectName(QStringLiteral("rgTipoRelRacao"));
    rgTipoRelRacao->hide();
    rgOrdenarRacao = new TvdRadioGroup(tabRacao);
    rgOrdenarRacao->setObjectName(QStringLiteral("rgOrdenarRacao"));
    rgOrdenarRacao->hide();
    gbBatidaR = new TGroupBox(QStringLiteral(" Configuração das batidas "), tabRacao);
    gbBatidaR->setObjectName(QStringLiteral("gbBatidaR"));
    gbBatidaR->setGeometry(12, 0, 470, 120);
    cbBatidaCadastradaR = new TvdCheckBox(QStringLiteral("Usar o valor cadastrado para cada batida"), gbBatidaR);
    cbBatidaCadastradaR->setObjectName(QStringLiteral("cbBatidaCadastradaR"));
    cbBatidaCadastradaR->setGeometry(10, 18, 400, 21);
    cbBatidaCadastradaR->OnClick = [this] { cbBatidaCadastradaClick(); };
    gbBatidasFixasR = new TGroupBox(QStringLiteral(" Mostrar várias batidas e fixar um valor para elas "), gbBatidaR);
    gbBatidasFixasR->setObjectName(QStringLiteral("gbBatidasFixasR"));
    gbBatidasFixasR->setGeometry(8, 42, 454, 72);
    edNumBatidasR = CriaNumero(gbBatidasFixasR, "edNumBatidasR", 0, 40);
    CriaRotulo(gbBatidasFixasR, "stNumBatidasR", QStringLiteral("Número de Batidas"), edNumBatidasR, 10, 18, 125, 140);
    // Three is a hard limit: there are three weight fields, and ImprimeConsulta hands over exactly
    // that many places for batch weights.
    edNumBatidasR->SetvdMaxValue(3);
    edNumBatidasR->SetValor(1);
    // Connected after SetValor(1) on purpose of order: edNumBatidasChange reads the batch boxes of
    // the ration page and of the nucleus page, and neither set is complete at this point. Nothing
    // may change this text before the nucleus page has been built.
    connect(edNumBatidasR, &QLineEdit::textChanged, this, [this] { edNumBatidasChange(); });
    UpDown2 = Setas(edNumBatidasR, "UpDown2", 1, 3);
    connect(UpDown2, &TvdUpDown::Click, this, [this](bool) { UpDown1Click(); });
    const char* nomesBatidas[3] = {"edBatida1R", "edBatida2R", "edBatida3R"};
    TvdMoney** batidas[3] = {&edBatida1R, &edBatida2R, &edBatida3R};
    // The weights stand side by side, 145 pixels apart, at x 10, 155 and 300. Each starts at 1000
    // Kg; choosing a ration for its sheet replaces the first one by the weight of its current
    // formula.
    for (int i = 0; i < 3; ++i) {
        *batidas[i] = CriaNumero(gbBatidasFixasR, nomesBatidas[i], 3, 90);
        (*batidas[i])->move(10 + i * 145, 44);
        (*batidas[i])->SetValor(1000);
        (*batidas[i])->SetvdSufix(QStringLiteral(" Kg"));
    }
    gbBatidaR->hide();
    seRacao->vdAfterLookup = [this](QObject*) { seRacaovdAfterLookup(); };

    // the notes page
    rgPeriodoNotasFab = new TGroupBox(QStringLiteral(" Defina o período "), tabNotasFab);
    rgPeriodoNotasFab->setObjectName(QStringLiteral("rgPeriodoNotasFab"));
    rgPeriodoNotasFab->setGeometry(12, 5, 470, 70);
    // No default period is given on this page, unlike the ration, nucleus, ingredient and stock
    // pages. A blank end goes to the notes query as a null date.
    dtInicialNotasFab = CriaControle<TvdDate>(rgPeriodoNotasFab, "dtInicialNotasFab", 100);
    CriaRotulo(rgPeriodoNotasFab, "stInicialNotasFab", QStringLiteral("Data &inicial"), dtInicialNotasFab, 16, 18, 100, kCampo, true);
    dtFinalNotasFab = CriaControle<TvdDate>(rgPeriodoNotasFab, "dtFinalNotasFab", 100);
    CriaRotulo(rgPeriodoNotasFab, "stFinalNotasFab", QStringLiteral("Data &final"), dtFinalNotasFab, 16, 42, 100, kCampo, true);
    rgFiltrosNotaFab = new TGroupBox(QStringLiteral(" Filtros para o relatório"), tabNotasFab);
    rgFiltrosNotaFab->setObjectName(QStringLiteral("rgFiltrosNotaFab"));
    rgFiltrosNotaFab->setGeometry(12, 80, 470, 70);
    // The supplier and buyer panels are both given row 15, since ConfiguraAbaNotas shows just one
    // of them at a time. The note number keeps row 40 below, so this page needs no panel stacking.
    const auto painelNota = [this](const char* nome, int y) {
        auto* p = new QWidget(rgFiltrosNotaFab);
        p->setObjectName(QLatin1String(nome));
        p->setGeometry(4, y, 460, 25);
        return p;
    };
    pnFornecedorNotaFab = painelNota("pnFornecedorNotaFab", 15);
    seFornecedorNotasFab = CriaControle<TvdSearch>(pnFornecedorNotaFab, "seFornecedorNotasFab", 320);
    CriaRotulo(pnFornecedorNotaFab, "stFornecedorNotasFab", QStringLiteral("Fornece&dor"), seFornecedorNotasFab, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seFornecedorNotasFab, QStringLiteral("S"));
    pnCompradorNotaFab = painelNota("pnCompradorNotaFab", 15);
    seCompradorNotasFab = CriaControle<TvdSearch>(pnCompradorNotaFab, "seCompradorNotasFab", 320);
    CriaRotulo(pnCompradorNotaFab, "stCompradorNotasFab", QStringLiteral("Compra&dor"), seCompradorNotasFab, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seCompradorNotasFab, QStringLiteral("E"));
    pnNotaFab = painelNota("pnNotaFab", 40);
    seNotaFab = CriaControle<TvdSearch>(pnNotaFab, "seNotaFab", 220);
    CriaRotulo(pnNotaFab, "stNotaFab", QStringLiteral("Número da Nota"), seNotaFab, 12, 2, 90, kCampo - 4);
    for (TvdSearch* p : {seFornecedorNotasFab, seCompradorNotasFab, seNotaFab}) {
        p->SetvdConnection(&Base().Conexao());
        p->SetvdFormName(QString());
    }
    rgOrdenarNotasFab = new TvdRadioGroup(tabNotasFab);
    rgOrdenarNotasFab->setObjectName(QStringLiteral("rgOrdenarNotasFab"));
    rgOrdenarNotasFab->hide();

    // the nucleus page
    gbPeriodoMistura = new TGroupBox(QStringLiteral(" Defina o período "), tabMistura);
    gbPeriodoMistura->setObjectName(QStringLiteral("gbPeriodoMistura"));
    gbPeriodoMistura->setGeometry(12, 5, 470, 70);
    dtInicialPeriodoMI = CriaControle<TvdDate>(gbPeriodoMistura, "dtInicialPeriodoMI", 100);
    stInicialPeriodoMI =
        CriaRotulo(gbPeriodoMistura, "stInicialPeriodoMI", QStringLiteral("Data &inicial"), dtInicialPeriodoMI, 16, 18, 100, kCampo, true);
    dtFinalPeriodoMI = CriaControle<TvdDate>(gbPeriodoMistura, "dtFinalPeriodoMI", 100);
    stFinalPeriodoMI = CriaRotulo(gbPeriodoMistura, "stFinalPeriodoMI", QStringLiteral("Data &final"), dtFinalPeriodoMI, 16, 42, 100, kCampo, true);
    dtInicialPeriodoMI->SetData(HojePrograma().addDays(-30));
    dtFinalPeriodoMI->SetData(HojePrograma());
    gbFiltroMistura = new TGroupBox(QStringLiteral(" Filtros para o relatório"), tabMistura);
    gbFiltroMistura->setObjectName(QStringLiteral("gbFiltroMistura"));
    gbFiltroMistura->setGeometry(12, 80, 470, 70);
    pnMistura = new QWidget(gbFiltroMistura);
    pnMistura->setObjectName(QStringLiteral("pnMistura"));
    pnMistura->setGeometry(4, 15, 460, 25);
    seMistura = CriaControle<TvdSearch>(pnMistura, "seMistura", 320);
    CriaRotulo(pnMistura, "stMistura", QStringLiteral("&Núcleo"), seMistura, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisa(seMistura, QStringLiteral("Núcleo"), QStringLiteral("N.cdNucleo"),
                      {QStringLiteral("cdNucleo;Código;45"), QStringLiteral("nmNucleo;Nome;200")}, {QStringLiteral("N.nmNucleo")},
                      {QStringLiteral("nmNucleo")}, {QStringLiteral("N.cdNucleo"), QStringLiteral("N.nmNucleo")}, QStringLiteral("efabNucleo"));
    // Offers the nuclei that are active in the farm in use, whatever ckListarInativasMI says: that
    // check box goes to the report's own query and does not widen this list.
    seMistura->Config.vdSQL = {QStringLiteral("SELECT N.cdNucleo, N.nmNucleo FROM efabNucleo N"),
                               QStringLiteral("INNER JOIN efabTipoNucleo TN ON TN.cdNucleo = N.cdNucleo AND TN.cdEmpresa = ") +
                                   ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                               QStringLiteral("WHERE TN.flSituacao = 'A'"), QStringLiteral("ORDER BY N.nmNucleo")};
    pnFuncionario = new QWidget(gbFiltroMistura);
    pnFuncionario->setObjectName(QStringLiteral("pnFuncionario"));
    pnFuncionario->setGeometry(4, 40, 460, 25);
    seFuncionario = CriaControle<TvdSearch>(pnFuncionario, "seFuncionario", 320);
    CriaRotulo(pnFuncionario, "stFuncionario", QStringLiteral("F&uncionário"), seFuncionario, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisa(seFuncionario, QStringLiteral("Funcionário"), QStringLiteral("cdFuncionario"),
                      {QStringLiteral("cdFuncionario;Código;45"), QStringLiteral("nmFuncionario;Nome;200")}, {QStringLiteral("nmFuncionario")},
                      {QStringLiteral("nmFuncionario")}, {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")},
                      fabTabelaFuncionario.isEmpty() ? QStringLiteral("emrFuncionario") : fabTabelaFuncionario);
    for (TvdSearch* p : {seMistura, seFuncionario}) {
        p->SetvdConnection(&Base().Conexao());
        p->SetvdFormName(QString());
    }
    ckListarInativasMI = new TvdCheckBox(QStringLiteral("&Listar núcleos marcados como inativos"), tabMistura);
    ckListarInativasMI->setObjectName(QStringLiteral("ckListarInativasMI"));
    ckListarInativasMI->setGeometry(12, 0, 320, 21);
    gbTextoNucleoInativo = CaixaAtencao(tabMistura, "gbTextoNucleoInativo",
                                        QStringLiteral("Os núcleos inativos não serão considerados nos cálculos do relatório se a opção abaixo "
                                                       "estiver desmarcada."));
    ffrmCustosNucleo = QuadroCustos(tabMistura, "ffrmCustosNucleo");
    ffrmCustosNucleo->rgCusto->OnClick = [this] { ffrmCustosNucleorgCustoClick(); };
    // OnClick holds a single callback, so the frame's own reaction has to be called from here. It
    // goes first, because the stacking that follows reads the height the frame then has.
    ffrmCustosNucleo->cbCustosExtras->OnClick = [this] {
        ffrmCustosNucleo->cbCustosExtrasClick();
        posicionaAbaNucleo();
    };
    pnCompradorMistura = new QWidget(gbFiltroMistura);
    pnCompradorMistura->setObjectName(QStringLiteral("pnCompradorMistura"));
    pnCompradorMistura->setGeometry(4, 40, 460, 25);
    seCompradorMistura = CriaControle<TvdSearch>(pnCompradorMistura, "seCompradorMistura", 320);
    CriaRotulo(pnCompradorMistura, "stCompradorMistura", QStringLiteral("Compra&dor"), seCompradorMistura, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seCompradorMistura, QStringLiteral("E"));
    pnGrupoMistura = new QWidget(gbFiltroMistura);
    pnGrupoMistura->setObjectName(QStringLiteral("pnGrupoMistura"));
    pnGrupoMistura->setGeometry(4, 40, 460, 25);
    seGrupoMistura = CriaControle<TvdSearch>(pnGrupoMistura, "seGrupoMistura", 320);
    CriaRotulo(pnGrupoMistura, "stGrupoMistura", QStringLiteral("&Grupo"), seGrupoMistura, 12, 2, 90, kCampo - 4);
    seGrupoMistura->SetvdConnection(&Base().Conexao());
    ConfiguraPesquisaGrupoNucleo(seGrupoMistura);
    for (TvdSearch* p : {seCompradorMistura, seGrupoMistura}) {
        p->SetvdConnection(&Base().Conexao());
        p->SetvdFormName(QString());
    }
    pnCompradorMistura->hide();
    pnGrupoMistura->hide();
    seMistura->vdAfterLookup = [this](QObject*) { seMisturavdAfterLookup(); };
    // Taken by address so that the loop fills the members themselves. The groups stay empty and
    // hidden until ConfiguraAbaNucleo gives them captions; the ones a report does not use are
    // hidden again on each change.
    for (TvdRadioGroup** rg : {&rgAgruparAbatMi, &rgGenericoNucleo1, &rgGenericoNucleo2}) {
        *rg = new TvdRadioGroup(tabMistura);
        (*rg)->hide();
    }
    rgAgruparAbatMi->setObjectName(QStringLiteral("rgAgruparAbatMi"));
    rgGenericoNucleo1->setObjectName(QStringLiteral("rgGenericoNucleo1"));
    rgGenericoNucleo2->setObjectName(QStringLiteral("rgGenericoNucleo2"));
    gbBatidas = new TGroupBox(QStringLiteral(" Configuração das batidas "), tabMistura);
    gbBatidas->setObjectName(QStringLiteral("gbBatidas"));
    gbBatidas->setGeometry(12, 0, 470, 120);
    cbBatidaCadastrada = new TvdCheckBox(QStringLiteral("Usar o valor cadastrado para cada batida"), gbBatidas);
    cbBatidaCadastrada->setObjectName(QStringLiteral("cbBatidaCadastrada"));
    cbBatidaCadastrada->setGeometry(10, 18, 400, 21);
    cbBatidaCadastrada->OnClick = [this] { cbBatidaCadastradaClick(); };
    gbBatidasFixas = new TGroupBox(QStringLiteral(" Mostrar várias batidas e fixar um valor para elas "), gbBatidas);
    gbBatidasFixas->setObjectName(QStringLiteral("gbBatidasFixas"));
    gbBatidasFixas->setGeometry(8, 42, 454, 72);
    edNumBatidas = CriaNumero(gbBatidasFixas, "edNumBatidas", 0, 40);
    CriaRotulo(gbBatidasFixas, "stNumBatidas", QStringLiteral("Número de Batidas"), edNumBatidas, 10, 18, 125, 140);
    edNumBatidas->SetvdMaxValue(3);
    edNumBatidas->SetValor(1);
    // Both batch counts call the same handler, and it updates the two pages in one go. By now the
    // ration page's fields exist, and the nucleus weights are created a few lines below.
    connect(edNumBatidas, &QLineEdit::textChanged, this, [this] { edNumBatidasChange(); });
    UpDown1 = Setas(edNumBatidas, "UpDown1", 1, 3);
    connect(UpDown1, &TvdUpDown::Click, this, [this](bool) { UpDown1Click(); });
    {
        const char* nomes[3] = {"edBatida1", "edBatida2", "edBatida3"};
        TvdMoney** batidas[3] = {&edBatida1, &edBatida2, &edBatida3};
        for (int i = 0; i < 3; ++i) {
            *batidas[i] = CriaNumero(gbBatidasFixas, nomes[i], 3, 90);
            (*batidas[i])->move(10 + i * 145, 44);
            (*batidas[i])->SetValor(1000);
            (*batidas[i])->SetvdSufix(QStringLiteral(" Kg"));
        }
    }
    gbBatidas->hide();

    // the ingredient page
    rgIntervaloDatas = new TGroupBox(QStringLiteral(" Defina o período "), TabSheet1);
    rgIntervaloDatas->setObjectName(QStringLiteral("rgIntervaloDatas"));
    rgIntervaloDatas->setGeometry(12, 5, 470, 70);
    dtInicialPeriodo = CriaControle<TvdDate>(rgIntervaloDatas, "dtInicialPeriodo", 100);
    stInicialPeriodo = CriaRotulo(rgIntervaloDatas, "stInicialPeriodo", QStringLiteral("Data &inicial"), dtInicialPeriodo, 16, 18, 100, kCampo, true);
    dtFinalPeriodo = CriaControle<TvdDate>(rgIntervaloDatas, "dtFinalPeriodo", 100);
    stFinalPeriodo = CriaRotulo(rgIntervaloDatas, "stFinalPeriodo", QStringLiteral("Data &final"), dtFinalPeriodo, 16, 42, 100, kCampo, true);
    dtInicialPeriodo->SetData(HojePrograma().addDays(-30));
    dtFinalPeriodo->SetData(HojePrograma());
    gbFiltros = new TGroupBox(QStringLiteral(" Filtros para o relatório"), TabSheet1);
    gbFiltros->setObjectName(QStringLiteral("gbFiltros"));
    gbFiltros->setGeometry(12, 80, 470, 120);
    // These panels start visible and piled on the same row. ConfiguraAbaIngrediente has to hide
    // the ones a report does not use and spread the others before the page can be read.
    const auto painel = [this](const char* nome) {
        auto* p = new QWidget(gbFiltros);
        p->setObjectName(QLatin1String(nome));
        p->setGeometry(4, 15, 460, 25);
        return p;
    };
    pnIngrediente = painel("pnIngrediente");
    seIngrediente = CriaControle<TvdSearch>(pnIngrediente, "seIngrediente", 320);
    CriaRotulo(pnIngrediente, "stIngrediente", QStringLiteral("Ingrediente"), seIngrediente, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaIngredienteFabrica(seIngrediente, false);
    pnFornecedor = painel("pnFornecedor");
    seFornecedor = CriaControle<TvdSearch>(pnFornecedor, "seFornecedor", 320);
    stFornecedor = CriaRotulo(pnFornecedor, "stFornecedor", QStringLiteral("Fornece&dor"), seFornecedor, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seFornecedor, QStringLiteral("S"));
    pnGrupoIngrediente = painel("pnGrupoIngrediente");
    seGrupoIngrediente = CriaControle<TvdSearch>(pnGrupoIngrediente, "seGrupoIngrediente", 320);
    CriaRotulo(pnGrupoIngrediente, "stGrupoIngrediente", QStringLiteral("Grupo"), seGrupoIngrediente, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisa(seGrupoIngrediente, QStringLiteral("Grupo"), QStringLiteral("cdGrupoIngrediente"),
                      {QStringLiteral("cdGrupoIngrediente;Código;45"), QStringLiteral("nmGrupoIngrediente;Nome;200")},
                      {QStringLiteral("nmGrupoIngrediente")}, {QStringLiteral("nmGrupoIngrediente")},
                      {QStringLiteral("cdGrupoIngrediente"), QStringLiteral("nmGrupoIngrediente")}, QStringLiteral("efabGrupoIngrediente"));
    pnConsumidor = painel("pnConsumidor");
    seComprador = CriaControle<TvdSearch>(pnConsumidor, "seComprador", 320);
    stComprador = CriaRotulo(pnConsumidor, "stComprador", QStringLiteral("Compra&dor"), seComprador, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaEntidade(seComprador, QStringLiteral("E"));
    pnTipoVenda = painel("pnTipoVenda");
    pnTipoVenda->resize(460, 40);
    rgTipoVendaIngrediente = new TvdRadioGroup(pnTipoVenda);
    rgTipoVendaIngrediente->setObjectName(QStringLiteral("rgTipoVendaIngrediente"));
    rgTipoVendaIngrediente->SetCaption(Traduz(QStringLiteral("Comprador")));
    rgTipoVendaIngrediente->SetColumns(3);
    // The order is a contract by index, as on the ration page: the click handler tests 1 and 2,
    // and ImprimeLancamentosIngrediente turns 0, 1 and 2 into T, E and O.
    rgTipoVendaIngrediente->SetItems({Traduz(QStringLiteral("Todos")), Traduz(QStringLiteral("Externo")), Traduz(QStringLiteral("Interno"))});
    rgTipoVendaIngrediente->SetItemIndex(0);
    rgTipoVendaIngrediente->setGeometry(8, 0, 440, 38);
    rgTipoVendaIngrediente->OnClick = [this] { rgTipoVendaIngredienteClick(); };
    pnCompradorInterno = painel("pnCompradorInterno");
    seCompradorInterno = CriaControle<TvdSearch>(pnCompradorInterno, "seCompradorInterno", 320);
    stCompradorInterno =
        CriaRotulo(pnCompradorInterno, "stCompradorInterno", QStringLiteral("Comprador Interno"), seCompradorInterno, 12, 2, 90, kCampo - 4);
    {
        TPresetPesquisa granja;
        ::ConfiguraPesquisaGranja(granja);
        AplicaPresetPesquisa(seCompradorInterno, granja);
        fabSQLFirebird.RetornaSQLEmpresas(seCompradorInterno->Config.vdSQL, false, false);
    }
    pnNota = painel("pnNota");
    seNotaIngrediente = CriaControle<TvdSearch>(pnNota, "seNotaIngrediente", 220);
    CriaRotulo(pnNota, "stNotaIngrediente", QStringLiteral("&Nota"), seNotaIngrediente, 12, 2, 90, kCampo - 4);
    ConfiguraPesquisaNota(seNotaIngrediente, QStringLiteral("S"));
    // Sets the query explicitly so that the newest purchase notes come first, with the note number
    // deciding among notes of the same day.
    seNotaIngrediente->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("S"), QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    for (TvdSearch* p : {seIngrediente, seFornecedor, seGrupoIngrediente, seComprador, seCompradorInterno, seNotaIngrediente}) {
        p->SetvdConnection(&Base().Conexao());
        p->SetvdFormName(QString());
    }
    ckListarInativasIngr = new TvdCheckBox(QStringLiteral("&Listar ingredientes marcados como inativos"), TabSheet1);
    ckListarInativasIngr->setObjectName(QStringLiteral("ckListarInativasIngr"));
    ckListarInativasIngr->setGeometry(12, 0, 320, 21);
    gbTextoIngrInativa = CaixaAtencao(TabSheet1, "gbTextoIngrInativa",
                                      QStringLiteral("Os ingredientes inativos não serão considerados nos cálculos do relatório se a opção "
                                                     "abaixo estiver desmarcada."));
    for (TvdRadioGroup** rg : {&rgGenericoIngr1, &rgGenericoIngr2, &rgGenericoIngr3}) {
        *rg = new TvdRadioGroup(TabSheet1);
        (*rg)->hide();
    }
    rgGenericoIngr1->setObjectName(QStringLiteral("rgGenericoIngr1"));
    rgGenericoIngr2->setObjectName(QStringLiteral("rgGenericoIngr2"));
    rgGenericoIngr3->setObjectName(QStringLiteral("rgGenericoIngr3"));
    // Serves the purchase forecast, report 18, which looks ahead from one base day instead of
    // covering a period. ConfiguraAbaIngrediente shows it in the place of the period box.
    gbDataBase = new TGroupBox(QStringLiteral(" Defina a data "), TabSheet1);
    gbDataBase->setObjectName(QStringLiteral("gbDataBase"));
    gbDataBase->setGeometry(12, 5, 470, 48);
    dtDataBase = CriaControle<TvdDate>(gbDataBase, "dtDataBase", 100);
    CriaRotulo(gbDataBase, "stDataBase", QStringLiteral("Da&ta"), dtDataBase, 16, 18, 100, kCampo, true)->SetvdRequiredField(true);
    dtDataBase->SetData(HojePrograma());
    // Holds a number of days, as its label says, from 1 to 9999. ImprimePrevisaoCompra passes it
    // on as days without any conversion.
    seSemanas = CriaNumero(gbDataBase, "seSemanas", 0, 50, 4);
    CriaRotulo(gbDataBase, "stSemanas", QStringLiteral("Número de Dias"), seSemanas, 240, 18, 100, 340);
    seSemanas->SetvdMaxValue(9999);
    seSemanas->SetValor(1);
    udSemanas = Setas(seSemanas, "udSemanas", 1, 9999);
    gbDataBase->hide();
    gbFiltros2 = new TGroupBox(QStringLiteral(" Filtros para o relatório"), TabSheet1);
    gbFiltros2->setObjectName(QStringLiteral("gbFiltros2"));
    gbFiltros2->setGeometry(12, 60, 500, 60);
    frmInsumos2 = new TfrmInsumos(gbFiltros2);
    frmInsumos2->setObjectName(QStringLiteral("frmInsumos2"));
    frmInsumos2->move(6, 18);
    frmInsumos2->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    frmInsumos2->SetConexao(&Base().Conexao());
    // The three flags stand for the ingredient, nucleus and ration rows, in that order. The
    // forecast deals with ingredients alone, so the other two stay out.
    frmInsumos2->MostraLinhas(true, false, false);
    frmInsumos2->resize(490, frmInsumos2->height());
    // Each row is squeezed into the 490 pixels available beside the tree: the options take 262,
    // and the label and the search share x 372 with a width of 115, ending at 487. All four pieces
    // have to change together or the search would run out of its row.
    for (TfrmInsumos::TLinha& l : frmInsumos2->Linhas) {
        l.painel->resize(490, l.painel->height());
        l.opcoes->resize(262, l.opcoes->height());
        l.rotulo->setGeometry(372, l.rotulo->y(), 115, l.rotulo->height());
        l.pesquisa->setGeometry(372, l.pesquisa->y(), 115, l.pesquisa->height());
    }
    // The frame starts 18 pixels down in its box, so adding 25 to its height leaves 7 pixels free
    // beneath it.
    gbFiltros2->resize(gbFiltros2->width(), frmInsumos2->height() + 25);
    gbFiltros2->hide();
    cbEstoqueMinimo = new TvdCheckBox(QStringLiteral("Somente estoque abaixo do mínimo"), TabSheet1);
    cbEstoqueMinimo->setObjectName(QStringLiteral("cbEstoqueMinimo"));
    cbEstoqueMinimo->hide();
    cbEstoqueMaior = new TvdCheckBox(QStringLiteral("Somente estoque maior que zero"), TabSheet1);
    cbEstoqueMaior->setObjectName(QStringLiteral("cbEstoqueMaior"));
    cbEstoqueMaior->hide();
    // Counted once, when the screen is built. With a single farm no party can be internal, so the
    // choice of party kind stays hidden on the ration and ingredient pages, and purchases and
    // sales are asked for with the mode T.
    VariasGranjas = ContaGranjas(Base().Conexao()) > 1;

    // the stock page
    gbFiltroDataAcerto = new TGroupBox(QStringLiteral(" Defina o período "), tabAcerto);
    gbFiltroDataAcerto->setObjectName(QStringLiteral("gbFiltroDataAcerto"));
    gbFiltroDataAcerto->setGeometry(12, 5, 470, 70);
    dtIniAcertoRel = CriaControle<TvdDate>(gbFiltroDataAcerto, "dtIniAcertoRel", 100);
    stIniAcertoRel = CriaRotulo(gbFiltroDataAcerto, "stIniAcertoRel", QStringLiteral("Data &inicial"), dtIniAcertoRel, 16, 18, 100, kCampo, true);
    dtFinAcertoRel = CriaControle<TvdDate>(gbFiltroDataAcerto, "dtFinAcertoRel", 100);
    stFinAcertoRel = CriaRotulo(gbFiltroDataAcerto, "stFinAcertoRel", QStringLiteral("Data &final"), dtFinAcertoRel, 16, 42, 100, kCampo, true);
    dtIniAcertoRel->SetData(HojePrograma().addDays(-30));
    dtFinAcertoRel->SetData(HojePrograma());
    gbFiltroDataEstoque = new TGroupBox(QStringLiteral(" Defina a data "), tabAcerto);
    gbFiltroDataEstoque->setObjectName(QStringLiteral("gbFiltroDataEstoque"));
    gbFiltroDataEstoque->setGeometry(12, 5, 470, 48);
    dtDataEstoque = CriaControle<TvdDate>(gbFiltroDataEstoque, "dtDataEstoque", 100);
    stDataEstoque = CriaRotulo(gbFiltroDataEstoque, "stDataEstoque", QStringLiteral("Da&ta"), dtDataEstoque, 16, 18, 100, kCampo, true);
    dtDataEstoque->SetData(HojePrograma());
    gbFiltroProdutos = new TGroupBox(QStringLiteral(" Filtros para o relatório"), tabAcerto);
    gbFiltroProdutos->setObjectName(QStringLiteral("gbFiltroProdutos"));
    gbFiltroProdutos->setGeometry(12, 80, 500, 170);
    frmInsumos1 = new TfrmInsumos(gbFiltroProdutos);
    frmInsumos1->setObjectName(QStringLiteral("frmInsumos1"));
    frmInsumos1->move(6, 18);
    frmInsumos1->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    frmInsumos1->SetConexao(&Base().Conexao());
    frmInsumos1->MostraLinhas(true, true, true);
    // narrower lookups, so the rows fit the page beside the tree
    frmInsumos1->resize(490, frmInsumos1->height());
    for (TfrmInsumos::TLinha& l : frmInsumos1->Linhas) {
        l.painel->resize(490, l.painel->height());
        l.opcoes->resize(262, l.opcoes->height());
        l.rotulo->setGeometry(372, l.rotulo->y(), 115, l.rotulo->height());
        l.pesquisa->setGeometry(372, l.pesquisa->y(), 115, l.pesquisa->height());
    }
    // The filter on unused ingredients applies only while the ingredient row is ticked. Disabling
    // the box would not be enough: ImprimeEstoque reads whether it is checked, not whether it is
    // enabled, so the tick is removed as well. The check box is created just below, which works
    // because the lambda reads the member when it is called.
    frmInsumos1->AoSelecionarIngrediente = [this] {
        const bool marcado = frmInsumos1->cbIngrediente()->Checked();
        ck_FiltrarSomenteNaoUtilizados->setEnabled(marcado);
        if (!marcado) ck_FiltrarSomenteNaoUtilizados->SetChecked(false);
    };
    ck_FiltrarSomenteNaoUtilizados = new TvdCheckBox(QStringLiteral("Mostrar somente os ingredientes  não utilizados em fórmula de ração."), tabAcerto);
    ck_FiltrarSomenteNaoUtilizados->setObjectName(QStringLiteral("ck_FiltrarSomenteNaoUtilizados"));
    ck_FiltrarSomenteNaoUtilizados->setGeometry(12, 0, 460, 21);
    ck_FiltrarSomenteComSaldo = new TvdCheckBox(QStringLiteral("Mostrar somente os itens com saldo."), tabAcerto);
    ck_FiltrarSomenteComSaldo->setObjectName(QStringLiteral("ck_FiltrarSomenteComSaldo"));
    ck_FiltrarSomenteComSaldo->setGeometry(12, 0, 460, 21);
    rgGenericoAcerto1 = new TvdRadioGroup(tabAcerto);
    rgGenericoAcerto1->setObjectName(QStringLiteral("rgGenericoAcerto1"));
    rgGenericoAcerto1->hide();
    ckListarInativasAcerto = new TvdCheckBox(QStringLiteral("&Listar itens marcados como inativos"), tabAcerto);
    ckListarInativasAcerto->setObjectName(QStringLiteral("ckListarInativasAcerto"));
    ckListarInativasAcerto->setGeometry(12, 0, 320, 21);
    gbInativasTabAcerto = CaixaAtencao(tabAcerto, "gbInativasTabAcerto",
                                       QStringLiteral("Os itens inativos não serão considerados nos cálculos do relatório se a opção abaixo "
                                                      "estiver desmarcada."));
    ffrmCustosAcerto = QuadroCustos(tabAcerto, "ffrmCustosAcerto");
    ffrmCustosAcerto->rgCusto->OnClick = [this] { ffrmCustosAcertorgCustoClick(); };
    ffrmCustosAcerto->cbCustosExtras->OnClick = [this] {
        ffrmCustosAcerto->cbCustosExtrasClick();
        posicionaAbaEstoque();
    };
    frmInsumos1->AoSelecionarRacao = [this] { AoSelecionarRacao(); };
    // only the valued movement follows its option with the cost frame
    rgGenericoAcerto1->OnClick = [this] {
        // The other stock reports use this same group for something else, such as the order of the
        // count form (70) or the active filter of the formula analysis (7), and there a click must
        // not bring up the cost frame.
        if (ItemID() != 44) return;
        MostraCustos(ffrmCustosAcerto, rgGenericoAcerto1->ItemIndex() == 1);
        posicionaAbaEstoque();
    };

    // the blank forms' page
    opNumCopias = new TvdRadioGroup(TabFormulario);
    opNumCopias->setObjectName(QStringLiteral("opNumCopias"));
    ConfiguraRadioGroup(opNumCopias, 5, 110, 1, QStringLiteral("Selecione quantas cópias deseja imprimir"),
                        {"0&1 cópia", "0&5 cópias", "1&0 cópias", "&Especificar:"});
    opNumCopias->SetCaption(QStringLiteral(" &Selecione quantas cópias deseja imprimir "));
    edNumCopias = CriaNumero(TabFormulario, "edNumCopias", 0, 50, 3);
    edNumCopias->SetvdMaxValue(100);
    edNumCopias->move(120, 88);
    edNumCopias->setEnabled(false);
    // Only the fourth option, index 3, takes a typed number. The index and the number both go to
    // CopiasFormulario when a form is printed, and the field accepts up to 100.
    opNumCopias->OnClick = [this] { edNumCopias->setEnabled(opNumCopias->ItemIndex() == 3); };

    // The second argument is the index that GrupoSelecionado gives back to CarregaRelatorios, so
    // these numbers must match the cases of its switch: 0 operation, 1 analysis, 2 forms.
    btPrimeiro = AdicionaBotaoGrupo(QStringLiteral("Operação"), 0);
    btAnalise = AdicionaBotaoGrupo(QStringLiteral("Analise"), 1);
    btFORMULARIOS = AdicionaBotaoGrupo(QStringLiteral("Formulários"), 2);
    btPrimeiro->setObjectName(QStringLiteral("btPrimeiro"));
    btAnalise->setObjectName(QStringLiteral("btAnalise"));
    btFORMULARIOS->setObjectName(QStringLiteral("btFORMULARIOS"));
    new TBitmapsGrupo(btPrimeiro, QStringLiteral("RACAO_UP"), QStringLiteral("RACAO_OVER"), QStringLiteral("RACAO_DOWN"));
    new TBitmapsGrupo(btAnalise, QStringLiteral("FABRICA_ANALISE_UP"), QStringLiteral("FABRICA_ANALISE_OVER"),
                      QStringLiteral("FABRICA_ANALISE_DOWN"));
    new TBitmapsGrupo(btFORMULARIOS, QStringLiteral("FORMULARIO_UP"), QStringLiteral("FORMULARIO_OVER"), QStringLiteral("FORMULARIO_DOWN"));
    // Connected at the very end, because the handler reshapes boxes of all the pages and each of
    // them has to exist first. It is called through this object, so the farm program's screen gets
    // its own version once it is built.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
}

// On the first showing only, loads the first group unless one was already chosen. It is not done
// in the constructor, where a call to AdicionaItensOperacao would still land in this class and
// miss what a derived screen adds. m_mostrado keeps a later hide and show from taking the user
// back to the start.
void TffabRelFabricaRacao::showEvent(QShowEvent* e) {
    TfvdRel2ListBase2002::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    if (GrupoSelecionado() < 0) {
        AtualizaGrupo();
        SelecionaGrupo(0);
    }
}

// 41 is the purchase side and 42 the sale side of one and the same page. ConfiguraAbaNotas and
// ExecutaRelatorioItem tell them apart by this number alone.
void TffabRelFabricaRacao::AdicionaNotasCompra(QTreeWidgetItem* grupo) { AdicionaItem(QStringLiteral("Relatório de notas"), grupo, QStringLiteral("tabNotasFab"), 41); }

void TffabRelFabricaRacao::AdicionaNotasVenda(QTreeWidgetItem* grupo) { AdicionaItem(QStringLiteral("Relatório de notas"), grupo, QStringLiteral("tabNotasFab"), 42); }

// Fills the tree for the group button that is down. The number given to an item is the identity of
// its report: TreeView1Change, the ConfiguraAba methods and ExecutaRelatorioItem all switch on it,
// so a new report needs an entry in each of them. The mill's configuration decides which items are
// offered.
void TffabRelFabricaRacao::CarregaRelatorios() {
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    const bool nucleo = c.UtilizaNucleo;
    // A heading gets no page and no number, so choosing one matches no case in TreeView1Change.
    const auto grupo = [this](const char* t) { return AdicionaItem(TraduzSemAtalho(QString::fromUtf8(t)), nullptr); };
    // An item whose condition is false is not added at all, rather than added and disabled. The
    // nucleus sale, for one, needs two settings at once: nuclei in use and nuclei sold.
    const auto item = [this](QTreeWidgetItem* g, const char* t, const char* p, int id, bool mostra = true) {
        if (mostra) AdicionaItem(QString::fromUtf8(t), g, QLatin1String(p), id);
    };
    switch (GrupoSelecionado()) {
        case 0: {
            SetTituloTela(Traduz(QStringLiteral("OPERAÇÃO")));
            QTreeWidgetItem* g = grupo("Fórmula");
            item(g, "Histórico de Núcleo", "tabMistura", 16, nucleo);
            item(g, "Histórico de Ração", "tabRacao", 30);
            g = grupo("Compra");
            item(g, "Ingrediente", "TabSheet1", 2);
            item(g, "Ração", "tabRacao", 23);
            AdicionaNotasCompra(g);
            g = grupo("Produção");
            item(g, "Consumo Ingrediente", "TabSheet1", 8);
            item(g, "Consumo Núcleo", "tabMistura", 13, nucleo);
            item(g, "Produção de núcleo", "tabMistura", 12, nucleo);
            item(g, "Produção de ração", "tabRacao", 28);
            g = grupo("Venda");
            item(g, "Ingrediente", "TabSheet1", 3, c.VendeIngrediente);
            item(g, "Núcleo", "tabMistura", 17, nucleo && c.VendeNucleo);
            item(g, "Ração", "tabRacao", 24, c.VendeRacao);
            AdicionaNotasVenda(g);
            // A place for a derived screen to add reports of its own. What it adds comes between
            // the sales and the stock headings; TfmrfabRelFabricaRacao puts the ration consumption
            // here.
            AdicionaItensOperacao(g);
            g = grupo("Estoque");
            item(g, "Acerto de estoque", "tabAcerto", 4);
            break;
        }
        case 1: {
            SetTituloTela(Traduz(QStringLiteral("ANALISE")));
            // Each visit to this group puts the forecast's base day back to the present day, which
            // is the earliest one ImprimePrevisaoCompra accepts.
            dtDataBase->SetData(HojePrograma());
            QTreeWidgetItem* g = grupo("Fórmula");
            item(g, "Uso de ingrediente", "TabSheet1", 9);
            item(g, "Uso de núcleo", "tabMistura", 14, nucleo);
            item(g, "Análise de fórmula", "tabAcerto", 7);
            g = grupo("Compra");
            item(g, "Análise de qualidade", "TabSheet1", 6, c.ControlaQualidade);
            item(g, "Previsão de Compra", "TabSheet1", 18);
            item(g, "Rastreabilidade", "tabRacao", 19);
            g = grupo("Produção");
            item(g, "Custo do Núcleo", "tabMistura", 31, nucleo);
            item(g, "Custo da Ração", "tabRacao", 29);
            g = grupo("Estoque");
            item(g, "Movimentação", "tabAcerto", 44);
            item(g, "Histórico diário", "tabAcerto", 43);
            item(g, "Estoque", "tabAcerto", 5);
            break;
        }
        case 2: {
            SetTituloTela(Traduz(QStringLiteral("FORMULÁRIOS")));
            QTreeWidgetItem* g = grupo("Fórmula");
            item(g, "Ficha para núcleo", "tabMistura", 51, nucleo);
            item(g, "Ficha para ração", "tabRacao", 52);
            g = grupo("Compra");
            item(g, "Ingrediente", "TabFormulario", 71);
            item(g, "Ração", "TabFormulario", 72);
            g = grupo("Produção");
            item(g, "Núcleo", "TabFormulario", 73, nucleo);
            item(g, "Ração", "TabFormulario", 74);
            item(g, "Ticket", "TabFormulario", 78);
            g = grupo("Venda");
            item(g, "Ingrediente", "TabFormulario", 75);
            item(g, "Núcleo", "TabFormulario", 76, nucleo);
            item(g, "Ração", "TabFormulario", 77);
            g = grupo("Estoque");
            // Unlike forms 71 to 78, this one lists stock items taken from a query, so it needs
            // the product filters of the stock page instead of the copies page.
            item(g, "Acerto de estoque", "tabAcerto", 70);
            break;
        }
        default: break;
    }
}

namespace {
// Boxes placed one under the other, 5 pixels apart, from `y`; hidden ones take no room.
int empilha(const QList<QWidget*>& caixas, int y) {
    for (QWidget* c : caixas) {
        // isHidden tells whether the box itself was hidden, while isVisible would be false for all
        // of them as long as the page is not on screen, and nothing would be placed. Null entries
        // are allowed; posicionaAbaEstoque uses one to leave out a position.
        if (!c || c->isHidden()) continue;
        c->move(c->x(), y);
        y += c->height() + 5;
    }
    return y;
}
// The two forms of a date box: a period, or a single date on the end control ("Da&ta").
void FormaCaixaData(TGroupBox* caixa, TvdStaticText* stInicial, TvdDate* inicial, TvdStaticText* stFinal, TvdDate* final_, bool unica,
                    bool obrigatoria) {
    // With a single date the end control climbs to the first row, from 42 to 18, and the box
    // shrinks from 70 to 48. The start date is hidden but keeps its value, so a report with one
    // date has to read the end field and ignore the start.
    stInicial->setVisible(!unica);
    inicial->setVisible(!unica);
    stFinal->setText(Traduz(unica ? QStringLiteral("Da&ta") : QStringLiteral("Data &final")));
    stFinal->move(stFinal->x(), unica ? 18 : 42);
    final_->move(final_->x(), unica ? 18 : 42);
    caixa->setTitle(QLatin1Char(' ') + Traduz(unica ? QStringLiteral("Defina a data") : QStringLiteral("Defina o período")) + QLatin1Char(' '));
    caixa->resize(caixa->width(), unica ? 48 : 70);
    // A hidden start date is not marked as required, whatever the page asks for, since the user
    // would have no way to fill it.
    stInicial->SetvdRequiredField(obrigatoria && !unica);
    stFinal->SetvdRequiredField(obrigatoria);
}
}  // namespace

// Stands in front of the free function of the same name, which is why the inner call needs the
// leading colons. Mind the order of the arguments: here columns and title come before the items,
// there the items come before the title and the columns.
void TffabRelFabricaRacao::ConfiguraRadioGroup(TvdRadioGroup* rg, int topo, int altura, int colunas, const QString& titulo,
                                               const QStringList& itens) {
    // The report screen's groups all sit at the same left edge and width.
    rg->setGeometry(12, topo, 470, altura);
    ::ConfiguraRadioGroup(rg, topo, altura, itens, titulo, colunas);
    // Configuring a group also shows it. A page set-up can therefore hide all its groups and let
    // the report's case bring back the ones it fills, but a group that must stay hidden has to be
    // hidden again afterwards, as happens for the ration sale.
    rg->show();
}

// Runs whenever the current tree item changes. It first undoes what the previous report may have
// left, such as the ration filters that a production lot disables and the cost frames, and then
// lets the page of the new report set itself up. The resets must come first, since the set-up may
// disable or show those same controls again.
void TffabRelFabricaRacao::TreeView1Change() {
    frmInsumos1->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    frmInsumos2->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
    HabilitaControles(gbFiltroRacao, true, true);
    HabilitaControles(gbPeriodoRacao, true, true);
    // a cost frame belongs to its report: the page of the report chosen shows its own again
    for (TffrmCustos* quadro : {ffrmCustos1, ffrmCustosNucleo, ffrmCustosAcerto}) MostraCustos(quadro, false);
    switch (ItemID()) {
        case 19: case 23: case 24: case 28: case 29: case 30: case 52: ConfiguraAbaRacao(); break;
        case 4: case 5: case 7: case 43: case 44: case 70: ConfiguraAbaEstoque(); break;
        case 2: case 3: case 6: case 8: case 9: case 18: ConfiguraAbaIngrediente(); break;
        case 12: case 13: case 14: case 16: case 17: case 31: case 51: ConfiguraAbaNucleo(); break;
        case 41: case 42: ConfiguraAbaNotas(); break;
        // Headings and the blank forms, 71 to 78, have nothing to prepare: the copies page is the
        // same for each of those forms.
        default: break;
    }
}

// Rebuilds the ration list for the farm in use. WHERE 1 = 1 keeps a WHERE in place when inactive
// rations are wanted, so the condition for produced ones can be added with AND in both cases. With
// (true, true) the filter reads: WHERE 1 = 1 AND TR.flTipoEntrada = 'P'.
void TffabRelFabricaRacao::ConfiguraPesquisaRacaoTela(bool soProduzidas, bool comInativas) {
    QString filtro = comInativas ? QStringLiteral("WHERE 1 = 1") : QStringLiteral("WHERE TR.flSituacao = 'A'");
    if (soProduzidas) filtro += QStringLiteral(" AND TR.flTipoEntrada = 'P'");
    // The current formula's code is selected along with the name because seRacaovdAfterLookup
    // reads it from the chosen row to find the batch weight.
    seRacao->Config.vdSQL = {QStringLiteral("SELECT R.cdRacao, R.nmRacao, TR.cdComposicaoRacaoAtual FROM efabRacao R"),
                             QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") +
                                 ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                             filtro, QStringLiteral("ORDER BY R.nmRacao")};
}

// Sets up the ration page for the report chosen. Visibility is decided first, then captions and
// options, and the boxes are stacked last, because stacking skips what is hidden and reads final
// heights. The farm program's screen extends this method and goes through it first.
void TffabRelFabricaRacao::ConfiguraAbaRacao() {
    const int id = ItemID();
    // the rations the report may take; the one chosen stays when it still belongs
    const QString racao = CodigoEscolhido(seRacao, "cdRacao");
    // Traceability (19), cost (29) and history (30) offer only produced rations, and traceability
    // offers the inactive ones too. The chosen code was read just above, before this call replaces
    // the query it came from.
    ConfiguraPesquisaRacaoTela(id == 19 || id == 29 || id == 30, id == 19);
    // Looks the old code up in the new list. A result other than zero means it is not there, and
    // the choice is dropped rather than left to filter a report that does not offer it.
    if (!racao.isEmpty() && seRacao->PesquisaCodigo(racao) != 0) seRacao->Clear();
    gbPeriodoRacao->setVisible(id != 52);
    // The cost report (29) is the one on this page that values by a single day, so the box takes
    // its one-date form and ImprimeCustoRacao reads the end field.
    FormaCaixaData(gbPeriodoRacao, stInicialRacao, dtInicialRacao, stFinalRacao, dtFinalRacao, id == 29, true);
    if (id == 29) stInicialRacao->SetvdRequiredField(false);
    ckListarInativasRacao->setVisible(id != 19 && id != 30);
    gbTextoRacaoInativa->setVisible(!ckListarInativasRacao->isHidden());
    MostraCustos(ffrmCustos1, id == 29);
    rgGenericoRacao1->setVisible(id == 23 || id == 24 || id == 28 || id == 52);
    rgOrdenarRacao->setVisible(id == 52);
    rgTipoRelRacao->setVisible(id == 29);
    gbBatidaR->setVisible(id == 52);
    pnLoteProducao->setVisible(id == 19);
    lObsRastreioNucleo->setVisible(id == 19);
    pnFuncionarioRacao->setVisible(id == 30);
    pnFornecedorRacao->setVisible(id == 23);
    // rgTipoVendaRacaoClick may have left this panel disabled for the report before, and that
    // handler does not run for all reports, so the panel is enabled here first. The buyer's panel
    // gets the same treatment.
    pnFornecedorRacao->setEnabled(true);
    pnCompradorRacao->setVisible(id == 19 || id == 24);
    pnCompradorRacao->setEnabled(true);
    pnGrupoRacao->setVisible(id == 23 || id == 24 || id == 28 || id == 52);
    // a hidden party keeps no choice that would still filter
    if (id != 23) seFornecedorRacao->Clear();
    if (id != 19 && id != 24) seCompradorRacao->Clear();
    pnTipoVendaRacao->setVisible(VariasGranjas && (id == 23 || id == 24));
    pnCompradorInternoRacao->hide();
    // isVisibleTo answers whether the panel would show if its box did, so the test holds even
    // while the page is not on screen.
    if (pnTipoVendaRacao->isVisibleTo(gbFiltroRacao)) {
        TvdStaticText* parte = id == 23 ? stFornecedorRacao : stCompradorRacao;
        // Drops the shortcut mark before the caption is reused: "Fornece&dor" becomes "Fornecedor"
        // over the options and "Fornecedor interno" beside the farm search, instead of giving the
        // same shortcut to several controls.
        const QString legenda = QString(parte->text()).remove(QLatin1Char('&'));
        rgTipoVendaRacao->SetCaption(legenda);
        stCompradorInternoRacao->setText(legenda + QStringLiteral(" interno"));
        rgTipoVendaRacao->SetItemIndex(0);
        rgTipoVendaRacaoClick();
    } else {
        seCompradorInternoRacao->Clear();
        EmpilhaPaineisRacao();
    }
    if (id == 19) {
        const QString nota = QStringLiteral("*") + Traduz(QStringLiteral("Os ingredientes dos núcleos só serão mostrados se o lote de produção "
                                                                          "for selecionado"),
                                                           QStringLiteral("msg_NUCLEO_RASTREABILIDADE"));
        lObsRastreioNucleo->setText(nota);
        lObsRastreioNucleo->setToolTip(nota);
        // Needs the lot panel in its final row, so it comes after the panels were stacked. That
        // stacking set the height of the box for the panels alone; the 20 pixels added next make
        // room for this line and would be lost if the panels were stacked again.
        lObsRastreioNucleo->move(stLoteProducao->x() + pnLoteProducao->x(), pnLoteProducao->y() + 25);
        gbFiltroRacao->resize(gbFiltroRacao->width(), gbFiltroRacao->height() + 20);
        // A lot may still be typed from an earlier visit, while TreeView1Change has just enabled
        // all the filters again. Running the lookup handler puts the lot's effect back; with a
        // blank lot it goes to the clearing path instead.
        seLoteProducaovdAfterLookup();
    }
    const QString agrupar = QStringLiteral("Selecione como você deseja agrupar as informações");
    switch (id) {
        case 23: ConfiguraRadioGroup(rgGenericoRacao1, 0, 55, 2, agrupar, {"Por Ração", "Por Fornecedor", "Por Grupo"}); break;
        case 24:
            ConfiguraRadioGroup(rgGenericoRacao1, 0, 55, 2, agrupar, {"Por Ração", "Por Comprador", "Por Grupo"});
            ConfiguraRadioGroup(rgTipoRelRacao, 0, 40, 2, QStringLiteral("Selecione o tipo de relatório"), {"Resumida", "Completa"});
            // The full version is the default. The group is then hidden because
            // ConfiguraRadioGroup has just shown it, and the choice only appears once the sale is
            // grouped by buyer.
            rgTipoRelRacao->SetItemIndex(1);
            rgTipoRelRacao->hide();
            break;
        case 28:
            ConfiguraRadioGroup(rgGenericoRacao1, 0, 82, 1, QStringLiteral("Selecione como você deseja visualizar a produção"),
                                {"Diário", "Agrupado", "Agrupado (mostrando os ingredientes da fórmula)"});
            break;
        case 29:
            ConfiguraRadioGroup(rgTipoRelRacao, 0, 40, 2, QStringLiteral("Selecione o tipo de relatório"), {"Resumida", "Completa"});
            ffrmCustos1rgCustoClick();
            break;
        case 52:
            ConfiguraRadioGroup(rgGenericoRacao1, 0, 55, 2, QStringLiteral("Mostrar em tamanho"), {"Normal", "Grande"});
            ConfiguraRadioGroup(rgOrdenarRacao, 0, 55, 2, QStringLiteral("Ordenar rações por"), {"Código", "Nome"});
            break;
        default: break;
    }
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    for (TvdMoney* b : {edBatida1R, edBatida2R, edBatida3R}) b->SetvdDecimals(casas);
    if (id == 52) cbBatidaCadastradaClick();
    posicionaAbaRacao(id);
}

// Gives the filter panels in the order they are stacked. While the party kind is shown, the group
// comes before it and the party or internal farm right after it; the employee and lot panels are
// left out, as reports 30 and 19 never show the kind. A derived screen may append panels of its
// own.
QList<QWidget*> TffabRelFabricaRacao::PaineisFiltroRacao() const {
    if (pnTipoVendaRacao->isVisibleTo(gbFiltroRacao))
        return {pnRacao, pnGrupoRacao, pnTipoVendaRacao, pnFornecedorRacao, pnCompradorRacao, pnCompradorInternoRacao};
    return {pnRacao, pnFornecedorRacao, pnCompradorRacao, pnFuncionarioRacao, pnGrupoRacao, pnLoteProducao};
}

void TffabRelFabricaRacao::EmpilhaPaineisRacao() {
    const QList<QWidget*> paineis = PaineisFiltroRacao();
    if (!pnTipoVendaRacao->isVisibleTo(gbFiltroRacao)) {
        // Without the party kind the visible panels are all 25 high, so a fixed step is enough.
        // The loop below is for the case where one of them is 40 high.
        EmpilhaPaineis(15, 25, 5, paineis, gbFiltroRacao);
        return;
    }
    // edge to edge: the kind, then the party or the internal farm in its place
    int y = 15;
    for (QWidget* p : paineis) {
        if (p->isHidden()) continue;
        p->move(p->x(), y);
        y += p->height();
    }
    // For a sale with ration, group, kind and buyer shown, the heights 25 + 25 + 40 + 25 added to
    // the start at 15 reach 130, and the box becomes 145 high.
    gbFiltroRacao->resize(gbFiltroRacao->width(), y + 15);
}

// Option 0, any party, leaves the party search in view but disabled; option 1 enables it; option 2
// puts the farm search in its place. The search that falls out of use is cleared, so a code the
// user can no longer change does not go on filtering. Reports other than the ration purchase and
// sale are turned away at once.
void TffabRelFabricaRacao::rgTipoVendaRacaoClick() {
    const int id = ItemID();
    if (id != 23 && id != 24) return;
    QWidget* parte = id == 23 ? pnFornecedorRacao : pnCompradorRacao;
    TvdSearch* pesquisa = id == 23 ? seFornecedorRacao : seCompradorRacao;
    const int tipo = rgTipoVendaRacao->ItemIndex();
    parte->setVisible(tipo != 2);
    parte->setEnabled(tipo == 1);
    if (tipo != 1) pesquisa->Clear();
    pnCompradorInternoRacao->setVisible(tipo == 2);
    if (tipo != 2) seCompradorInternoRacao->Clear();
    EmpilhaPaineisRacao();
    posicionaAbaRacao(id);
}

// The argument is not used: the layout depends only on which boxes are hidden and how high they
// are. It has to be called after anything that changes either of the two.
void TffabRelFabricaRacao::posicionaAbaRacao(int) {
    empilha({gbPeriodoRacao, gbFiltroRacao, ffrmCustos1, gbBatidaR, rgGenericoRacao1, rgTipoRelRacao, rgOrdenarRacao, gbTextoRacaoInativa,
             ckListarInativasRacao},
            5);
}

void TffabRelFabricaRacao::seLoteProducaovdAfterLookup() {
    if (seLoteProducao->text().trimmed().isEmpty()) {
        seLoteProducaovdOnClear();
        return;
    }
    // a lot tells its own ration and day: the other filters give way
    HabilitaControles(gbFiltroRacao, false, true, {}, {pnLoteProducao, lObsRastreioNucleo});
    HabilitaControles(gbPeriodoRacao, false, true);
    // The dates are about to be filled from the lot and are disabled for typing, so they stop
    // being marked as required until the lot is cleared.
    stInicialRacao->SetvdRequiredField(false);
    stFinalRacao->SetvdRequiredField(false);
    // The day the lot was produced becomes both ends of the period. The fields are disabled but
    // ImprimeRastreabilidade still reads them, so the trace covers that single day.
    const QDate dia = seLoteProducao->RetornaCampo(QStringLiteral("dtLancamento")).AsDate();
    dtInicialRacao->SetData(dia);
    dtFinalRacao->SetData(dia);
    // Emptied as well as disabled, because the print method takes the code of these searches
    // without asking whether they are enabled.
    seRacao->Clear();
    seCompradorRacao->Clear();
}

void TffabRelFabricaRacao::seLoteProducaovdOnClear() {
    // The lookup handler also comes here when the text is already blank. The test avoids clearing
    // an empty search again, which could call this same handler through vdOnClear. The period
    // keeps the lot's day until the user changes it.
    if (!seLoteProducao->text().trimmed().isEmpty()) seLoteProducao->Clear();
    HabilitaControles(gbFiltroRacao, true, true);
    HabilitaControles(gbPeriodoRacao, true, true);
    stInicialRacao->SetvdRequiredField(true);
    stFinalRacao->SetvdRequiredField(true);
}

void TffabRelFabricaRacao::rgGenericoRacao1Click() {
    // the sale of rations grouped by buyer may print its summary
    if (ItemID() != 24) return;
    // Index 1 is "Por Comprador", the one grouping that has a summary. Since a box appears or
    // disappears, the page is stacked again right after.
    rgTipoRelRacao->setVisible(rgGenericoRacao1->ItemIndex() == 1);
    posicionaAbaRacao(24);
}

// Serves the ration sheet and the nucleus sheet; the report number tells which box to act on.
// Ticked means each batch uses its registered weight, so the fixed weights are disabled.
// ImprimeConsulta looks at that same enabled state to decide whether weights are passed at all.
void TffabRelFabricaRacao::cbBatidaCadastradaClick() {
    const bool nucleo = ItemID() == 51;
    TGroupBox* caixa = nucleo ? gbBatidasFixas : gbBatidasFixasR;
    const bool fixas = !(nucleo ? cbBatidaCadastrada : cbBatidaCadastradaR)->Checked();
    caixa->setEnabled(fixas);
    HabilitaControles(caixa, fixas, true);
    // Enabling the box has just enabled all three weights, so the batch count has to decide again
    // which of them stay on.
    if (fixas) edNumBatidasChange();
}

// The second weight needs at least two batches and the third needs three: with a count of 2, the
// first two fields are on and the third is off. A page whose box is disabled is skipped, otherwise
// changing a count would switch on fields that the check box turned off.
void TffabRelFabricaRacao::edNumBatidasChange() {
    const auto habilita = [](TGroupBox* caixa, TvdMoney* numero, TvdMoney* segunda, TvdMoney* terceira) {
        if (!caixa->isEnabled()) return;
        const int n = int(numero->GetValor());
        segunda->setEnabled(n > 1);
        terceira->setEnabled(n > 2);
    };
    habilita(gbBatidasFixas, edNumBatidas, edBatida2, edBatida3);
    habilita(gbBatidasFixasR, edNumBatidasR, edBatida2R, edBatida3R);
}

void TffabRelFabricaRacao::UpDown1Click() { edNumBatidasChange(); }

// For the nucleus sheet only, proposes the total weight of the current formula as the first batch.
// The formula is reached by an inner join, so a nucleus without one returns no row and the field
// keeps its value. The user may still type over the proposal.
void TffabRelFabricaRacao::seMisturavdAfterLookup() {
    if (ItemID() != 51 || seMistura->text().trimmed().isEmpty()) return;
    const QString nucleo = CodigoEscolhido(seMistura, "cdNucleo");
    if (nucleo.isEmpty()) return;
    TvdQuery q(&Base().Conexao());
    q.SQL() = {QStringLiteral("SELECT CN.qtPesoTotal FROM efabTipoNucleo TN"),
               QStringLiteral("INNER JOIN efabComposicaoNucleo CN ON CN.cdComposicaoNucleo = TN.cdComposicaoNucleoAtual"),
               QStringLiteral("WHERE TN.cdNucleo = ") + ListaSQL::Codigo(nucleo) + QStringLiteral(" AND TN.cdEmpresa = ") +
                   ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    q.Open();
    if (!q.Eof()) edBatida1->SetValor(q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat());
}

// Does for the ration sheet what seMisturavdAfterLookup does for the nucleus, but reads the
// formula directly, since the ration list already brings the code of the current one. An empty
// code ends the method and leaves the weight as it was.
void TffabRelFabricaRacao::seRacaovdAfterLookup() {
    if (ItemID() != 52 || seRacao->text().trimmed().isEmpty()) return;
    const QString composicao = CodigoEscolhido(seRacao, "cdComposicaoRacaoAtual");
    if (composicao.isEmpty()) return;
    TvdQuery q(&Base().Conexao());
    q.SQL() = {QStringLiteral("SELECT qtPesoTotal FROM efabComposicaoRacao WHERE cdComposicaoRacao = ") + ListaSQL::Codigo(composicao)};
    q.Open();
    if (!q.Eof()) edBatida1R->SetValor(q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat());
}

// Sets up the ingredient page. The purchase forecast (18) is the odd one: it trades the period and
// the usual filters for a base day and the product rows of frmInsumos2. Purchase (2) and sale (3)
// differ only in the party they filter by.
void TffabRelFabricaRacao::ConfiguraAbaIngrediente() {
    const int id = ItemID();
    const bool lancamento = id == 2 || id == 3;
    rgIntervaloDatas->setVisible(lancamento || id == 6 || id == 8);
    // No report on this page uses the one-date form of the box; the forecast has a separate box
    // for its base day.
    FormaCaixaData(rgIntervaloDatas, stInicialPeriodo, dtInicialPeriodo, stFinalPeriodo, dtFinalPeriodo, false, true);
    gbFiltros->setVisible(id != 18);
    pnIngrediente->setVisible(lancamento || id == 8 || id == 9);
    // The group filter goes wherever the ingredient filter goes, so a report that offers one
    // offers the other.
    pnGrupoIngrediente->setVisible(pnIngrediente->isVisibleTo(gbFiltros));
    pnFornecedor->setVisible(id == 2 || id == 6);
    pnFornecedor->setEnabled(true);
    pnConsumidor->setVisible(id == 3);
    pnConsumidor->setEnabled(true);
    pnNota->setVisible(id == 6);
    ckListarInativasIngr->setVisible(lancamento || id == 8);
    gbTextoIngrInativa->setVisible(!ckListarInativasIngr->isHidden());
    gbDataBase->setVisible(id == 18);
    gbFiltros2->setVisible(id == 18);
    if (id == 18) {
        frmInsumos2->ProduzNucleo = ConfiguracaoFabrica.UtilizaNucleo;
        frmInsumos2->MostraLinhas(true, false, false);
        gbFiltros2->resize(gbFiltros2->width(), frmInsumos2->height() + 25);
    }
    const bool partes = VariasGranjas && lancamento;
    pnTipoVenda->setVisible(partes);
    pnCompradorInterno->hide();
    // All three groups are hidden here, and the switch below brings back the ones it fills,
    // because ConfiguraRadioGroup shows the group it configures.
    for (TvdRadioGroup* rg : {rgGenericoIngr1, rgGenericoIngr2, rgGenericoIngr3}) rg->hide();
    const QString agrupar = QStringLiteral("Selecione como você deseja agrupar as informações");
    const QString visualizar = QStringLiteral("Selecione como você deseja visualizar as informações");
    // The print methods read these options back by index. Swapping two captions here would print
    // another template under the wrong name unless the table in the matching print method is
    // swapped too.
    switch (id) {
        case 2: ConfiguraRadioGroup(rgGenericoIngr1, 0, 55, 2, agrupar, {"Por Ingrediente", "Por Fornecedor", "Por Grupo"}); break;
        case 3: ConfiguraRadioGroup(rgGenericoIngr1, 0, 55, 2, agrupar, {"Por Ingrediente", "Por Comprador", "Por Grupo"}); break;
        case 6: ConfiguraRadioGroup(rgGenericoIngr1, 0, 55, 2, agrupar, {"Por Fornecedor", "Por Nota", "Por Ingrediente"}); break;
        case 8: ConfiguraRadioGroup(rgGenericoIngr1, 0, 82, 1, visualizar, {"Diário", "Agrupado (mostrando as rações utilizadas)", "Agrupado"}); break;
        case 18:
            ConfiguraRadioGroup(rgGenericoIngr1, 0, 55, 2, visualizar, {"Por Ingrediente", "Por Grupo"});
            ConfiguraRadioGroup(rgGenericoIngr2, 0, 55, 2, QStringLiteral("Ordenar relatório por"), {"Ingrediente", "Quantidade"});
            ConfiguraRadioGroup(rgGenericoIngr3, 0, 55, 2, QStringLiteral("Incluir os ingredientes sem necessidade de compra"), {"Sim", "Não"});
            // "Não" is the default, so ingredients that need no purchase are left out.
            // ImprimePrevisaoCompra asks for them only when index 0 is chosen.
            rgGenericoIngr3->SetItemIndex(1);
            break;
        default: break;
    }
    if (partes) {
        // the kind of party heads the party panels, named after the supplier's or buyer's caption
        TvdStaticText* parte = id == 2 ? stFornecedor : stComprador;
        const QString legenda = QString(parte->text()).remove(QLatin1Char('&'));
        rgTipoVendaIngrediente->SetCaption(legenda);
        stCompradorInterno->setText(legenda + QStringLiteral(" interno"));
        rgTipoVendaIngrediente->SetItemIndex(0);
        rgTipoVendaIngredienteClick();
    } else {
        // Here the visible panels are all 25 high and take rows 25 apart. For the quality report
        // the supplier goes to 15 and the note to 40.
        EmpilhaPaineis(15, 25, 5, {pnIngrediente, pnFornecedor, pnGrupoIngrediente, pnConsumidor, pnNota}, gbFiltros);
    }
    empilha({gbDataBase, gbFiltros2, rgIntervaloDatas, gbFiltros, rgGenericoIngr1, rgGenericoIngr2, rgGenericoIngr3, gbTextoIngrInativa,
             ckListarInativasIngr},
            5);
}

// Sets up the nucleus page, in the same order as the ration page: visibility, options, stacking.
// The use report (14) and the sheet (51) show no dates, and the cost (31) shows a single one.
void TffabRelFabricaRacao::ConfiguraAbaNucleo() {
    const int id = ItemID();
    gbPeriodoMistura->setVisible(id != 14 && id != 51);
    FormaCaixaData(gbPeriodoMistura, stInicialPeriodoMI, dtInicialPeriodoMI, stFinalPeriodoMI, dtFinalPeriodoMI, id == 31,
                   id != 14 && id != 51);
    pnGrupoMistura->setVisible(id == 12 || id == 13 || id == 14 || id == 17 || id == 51);
    pnFuncionario->setVisible(id == 16);
    pnCompradorMistura->setVisible(id == 17);
    // The buyer is filled in for the sale alone, so leaving that report drops it.
    if (id != 17) seCompradorMistura->Clear();
    ckListarInativasMI->setVisible(id != 14 && id != 16);
    gbTextoNucleoInativo->setVisible(!ckListarInativasMI->isHidden());
    gbBatidas->setVisible(id == 51);
    MostraCustos(ffrmCustosNucleo, id == 31);
    for (TvdRadioGroup* rg : {rgAgruparAbatMi, rgGenericoNucleo1, rgGenericoNucleo2}) rg->hide();
    EmpilhaPaineis(15, 25, 5, {pnMistura, pnFuncionario, pnCompradorMistura, pnGrupoMistura}, gbFiltroMistura);
    // These heights equal what EmpilhaPaineis has just worked out: two panels for reports 12 and
    // 16 give 15 + 2 x 25 + 5 = 70, and the three of report 17 give 95. A panel added to one of
    // these reports would need its number changed here.
    if (id == 16 || id == 12) gbFiltroMistura->resize(gbFiltroMistura->width(), 70);
    if (id == 17) gbFiltroMistura->resize(gbFiltroMistura->width(), 95);
    const QString visualizar = QStringLiteral("Selecione como você deseja visualizar as informações");
    switch (id) {
        case 12:
            ConfiguraRadioGroup(rgGenericoNucleo1, 0, 82, 1, QStringLiteral("Selecione como você deseja visualizar a produção"),
                                {"Diário", "Agrupado", "Agrupado (mostrando os ingredientes da fórmula)"});
            break;
        case 13: ConfiguraRadioGroup(rgGenericoNucleo1, 0, 82, 2, visualizar, {"Diário", "Agrupado"}); break;
        case 17:
            ConfiguraRadioGroup(rgAgruparAbatMi, 0, 55, 2, QStringLiteral("Selecione como você deseja agrupar as informações"),
                                {"Por Núcleo", "Por Comprador", "Por Grupo"});
            break;
        case 31:
            // Applied before the extra costs are switched off, so that whatever the frame does
            // with its check box, the lines below have the last word.
            ffrmCustosNucleorgCustoClick();
            // a nucleus carries no extra cost
            ffrmCustosNucleo->cbCustosExtras->SetChecked(false);
            ffrmCustosNucleo->cbCustosExtras->setEnabled(false);
            // Called by hand so that the frame follows the change made in code, whether or not
            // SetChecked runs a click handler.
            ffrmCustosNucleo->cbCustosExtrasClick();
            ConfiguraRadioGroup(rgGenericoNucleo1, 0, 55, 2, QStringLiteral("Selecione o tipo de relatório"), {"Resumida", "Completa"});
            break;
        case 51:
            ConfiguraRadioGroup(rgGenericoNucleo1, 0, 55, 2, QStringLiteral("Mostrar em tamanho"), {"Normal", "Grande"});
            ConfiguraRadioGroup(rgGenericoNucleo2, 0, 55, 2, QStringLiteral("Ordenar núcleos por"), {"Código", "Nome"});
            break;
        default: break;
    }
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    for (TvdMoney* b : {edBatida1, edBatida2, edBatida3}) b->SetvdDecimals(casas);
    // Brings the weight fields in line with the check box each time the sheet is chosen, including
    // which of them the batch count allows.
    if (id == 51) cbBatidaCadastradaClick();
    posicionaAbaNucleo();
}

void TffabRelFabricaRacao::posicionaAbaNucleo() {
    empilha({gbPeriodoMistura, gbFiltroMistura, ffrmCustosNucleo, gbBatidas, rgAgruparAbatMi, rgGenericoNucleo1, rgGenericoNucleo2,
             gbTextoNucleoInativo, ckListarInativasMI},
            5);
}

// One page serves purchase and sale notes. The supplier and buyer panels take turns on the same
// row, and the note chosen before is dropped because it may belong to the other side.
void TffabRelFabricaRacao::ConfiguraAbaNotas() {
    const bool compra = ItemID() == 41;
    pnFornecedorNotaFab->setVisible(compra);
    pnCompradorNotaFab->setVisible(!compra);
    // the notes of the report's kind only
    seNotaFab->Clear();
    const QString tipo = compra ? QStringLiteral("S") : QStringLiteral("E");
    ConfiguraPesquisaNota(seNotaFab, tipo);
    // Built again for each side, since the S or E is part of the query text. The connection and
    // form name are set again after it, as the constructor does for each search.
    seNotaFab->Config.vdSQL = ListaSQL::SQLNotas(tipo, QStringLiteral("dtNota DESC, nuNota"), {}, {}, {});
    seNotaFab->SetvdConnection(&Base().Conexao());
    seNotaFab->SetvdFormName(QString());
    rgFiltrosNotaFab->resize(rgFiltrosNotaFab->width(), 70);
    ConfiguraRadioGroup(rgOrdenarNotasFab, 0, 40, 2, QStringLiteral("Ordenar Relatório"),
                        {"Por Nota", compra ? "Por Fornecedor" : "Por Comprador"});
    empilha({rgPeriodoNotasFab, rgFiltrosNotaFab, rgOrdenarNotasFab}, 5);
}

// The ingredient page's counterpart of rgTipoVendaRacaoClick, with the same meaning for the three
// options. It lays out both the panels and the page by itself, because here the party kind changes
// the height of the filter box each time.
void TffabRelFabricaRacao::rgTipoVendaIngredienteClick() {
    const int id = ItemID();
    if (id != 2 && id != 3) return;
    QWidget* parte = id == 2 ? pnFornecedor : pnConsumidor;
    TvdSearch* pesquisa = id == 2 ? seFornecedor : seComprador;
    const int tipo = rgTipoVendaIngrediente->ItemIndex();
    parte->setVisible(tipo != 2);
    parte->setEnabled(tipo == 1);
    if (tipo != 1) pesquisa->Clear();
    pnCompradorInterno->setVisible(tipo == 2);
    if (tipo != 2) seCompradorInterno->Clear();
    // edge to edge: the kind, then the party or the internal farm in its place
    QList<QWidget*> paineis{pnIngrediente, pnGrupoIngrediente, pnTipoVenda, parte, pnCompradorInterno, pnNota};
    int y = 15;
    for (QWidget* p : paineis) {
        if (p->isHidden()) continue;
        p->move(p->x(), y);
        y += p->height();
    }
    gbFiltros->resize(gbFiltros->width(), y + 15);
    empilha({gbDataBase, gbFiltros2, rgIntervaloDatas, gbFiltros, rgGenericoIngr1, rgGenericoIngr2, rgGenericoIngr3, gbTextoIngrInativa,
             ckListarInativasIngr},
            5);
}

// Prints the ingredient purchases or sales. The two share the query, the options and the way the
// template is named; what changes is the word in the title, the party search that is read and the
// C or V sent to the query.
void TffabRelFabricaRacao::ImprimeLancamentosIngrediente(bool compra) {
    const QDate inicio = dataDe(dtInicialPeriodo), fim = dataDe(dtFinalPeriodo);
    // The two ends are checked against each other only when both are filled. With one of them
    // blank there is nothing to compare, and the null date goes on to the query. The other print
    // methods that check a period do it the same way.
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    const QString palavra = compra ? QStringLiteral("Compra") : QStringLiteral("Venda");
    QString entidade = CodigoEscolhido(compra ? seFornecedor : seComprador, "cdEntidade");
    // This query gets the word NULL when no party is chosen, while the ration query is given an
    // empty text for the same case. The two conventions are not interchangeable.
    if (entidade.isEmpty()) entidade = QStringLiteral("NULL");
    QString modo = QStringLiteral("T"), outraEmpresa = QStringLiteral("NULL");
    // The party kind counts only while its panel is shown, which takes more than one farm.
    // Otherwise the mode stays T with no farm named, whatever the hidden controls hold. If no
    // option is chosen the list's fallback also gives T.
    if (pnTipoVenda->isVisibleTo(this)) {
        modo = QStringList{QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("O")}.value(rgTipoVendaIngrediente->ItemIndex(), QStringLiteral("T"));
        const QString granja = CodigoEscolhido(seCompradorInterno, "cdEmpresa");
        if (pnCompradorInterno->isVisibleTo(this) && !granja.isEmpty()) outraEmpresa = granja;
    }
    static const char* const kGrupos[3][2] = {{"GroupIngrediente.rtm", "I"}, {"GroupFornecedor.rtm", "E"}, {"GroupGrupo.rtm", "G"}};
    // Keeps the index inside the table: with no option chosen the index is -1 and becomes 0, the
    // first grouping.
    const int g = qBound(0, rgGenericoIngr1->ItemIndex(), 2);
    // The template's name is put together from pieces: a sale grouped by party gives
    // fabIngredienteVendaGroupFornecedor.rtm. The same table row supplies the letter sent to the
    // query, so the rows come grouped the way the template expects.
    const QString modelo = QStringLiteral("fabIngrediente") + palavra + QLatin1String(kGrupos[g][0]);
    Titulo = palavra + QStringLiteral(" de Ingrediente");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        // Kept in an inner block so that the wait cursor ends with the query and does not stay on
        // while the report is shown. The other print methods use the same block.
        TCursorEspera espera;
        fabSQLFirebird.SelecionaLancamentosIngrediente(q, {}, inicio, fim, CodigoEscolhido(seIngrediente, "cdIngrediente"),
                                                       CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente"), entidade,
                                                       compra ? QStringLiteral("C") : QStringLiteral("V"), outraEmpresa, modo,
                                                       QLatin1String(kGrupos[g][1]), !ckListarInativasIngr->Checked());
    }
    // Has to be set before ImprimeConsulta, which copies it into the filter description and into
    // the print settings.
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, modelo);
}

// Sets up the stock page for six reports that share one product frame. The stock (5) shows a
// single date, the count form (70) shows none, and the others show a period.
void TffabRelFabricaRacao::ConfiguraAbaEstoque() {
    const int id = ItemID();
    const bool periodo = id == 4 || id == 7 || id == 43 || id == 44;
    gbFiltroDataAcerto->setVisible(periodo);
    // Only the movement (44) needs both ends of the period. The stock count (4), the formula
    // analysis (7) and the daily history (43) also run with an open one.
    stIniAcertoRel->SetvdRequiredField(id == 44);
    stFinAcertoRel->SetvdRequiredField(id == 44);
    gbFiltroDataEstoque->setVisible(id == 5);
    ck_FiltrarSomenteNaoUtilizados->setVisible(id == 5);
    ck_FiltrarSomenteComSaldo->setVisible(id == 5);
    ckListarInativasAcerto->setVisible(id != 7);
    gbInativasTabAcerto->setVisible(id != 7);
    rgGenericoAcerto1->setVisible(id == 7 || id == 43 || id == 44 || id == 70);
    // The formula analysis reads only the nucleus and ration filters, so its ingredient row is
    // hidden. The box is resized right after, since the frame's height depends on the rows shown.
    frmInsumos1->MostraLinhas(id != 7, true, true);
    gbFiltroProdutos->resize(gbFiltroProdutos->width(), frmInsumos1->height() + 25);
    switch (id) {
        case 7:
            ConfiguraRadioGroup(rgGenericoAcerto1, 0, 55, 2, QStringLiteral("Selecione o tipo de dados que você deseja visualizar "),
                                {"Todos", "Somente ativos", "Somente inativos"});
            break;
        case 43:
            ConfiguraRadioGroup(rgGenericoAcerto1, 0, 60, 1, QStringLiteral("Selecione como você deseja agrupar as informações"),
                                {"Agrupar movimentações por dia", "Mostrar histórico completo das movimentações"});
            break;
        case 44:
            ConfiguraRadioGroup(rgGenericoAcerto1, 0, 40, 2, QStringLiteral("Selecione o tipo de relatório"), {"Quantitativo", "Financeiro"});
            break;
        case 70: ConfiguraRadioGroup(rgGenericoAcerto1, 0, 40, 2, QStringLiteral("Ordenar itens por"), {"Código", "Nome"}); break;
        default: break;
    }
    // the valued movement shows its cost only while "Financeiro" is chosen
    MostraCustos(ffrmCustosAcerto, id == 5 || id == 7 || (id == 44 && rgGenericoAcerto1->ItemIndex() == 1));
    posicionaAbaEstoque();
}

void TffabRelFabricaRacao::posicionaAbaEstoque() {
    // the stock's cost sits between its two check boxes; the others' under their options
    const bool estoque = ItemID() == 5;
    // The cost frame is named twice, but one of the two entries is always null and is skipped, so
    // the frame has one place per report: in the middle for the stock and after the options for
    // the others.
    empilha({gbFiltroDataAcerto, gbFiltroDataEstoque, gbFiltroProdutos, ck_FiltrarSomenteNaoUtilizados, estoque ? ffrmCustosAcerto : nullptr,
             ck_FiltrarSomenteComSaldo, rgGenericoAcerto1, estoque ? nullptr : ffrmCustosAcerto, gbInativasTabAcerto, ckListarInativasAcerto},
            5);
}

// Visible and enabled always change together. The cost method is loaded each time the frame is
// shown and not when it is hidden, so the frame is ready to be read as soon as it appears.
void TffabRelFabricaRacao::MostraCustos(TffrmCustos* quadro, bool mostra) {
    quadro->setVisible(mostra);
    quadro->setEnabled(mostra);
    if (mostra) quadro->CarregaMetodoCusto(false);
}

// Replaces the frame's own reaction to the cost choice, so it must call it. That comes first
// because the stacking uses the height the frame has afterwards. The next two methods do the same
// for the nucleus and stock pages.
void TffabRelFabricaRacao::ffrmCustos1rgCustoClick() {
    ffrmCustos1->rgCustoClick();
    posicionaAbaRacao(ItemID());
}

void TffabRelFabricaRacao::ffrmCustosNucleorgCustoClick() {
    ffrmCustosNucleo->rgCustoClick();
    posicionaAbaNucleo();
}

void TffabRelFabricaRacao::ffrmCustosAcertorgCustoClick() {
    ffrmCustosAcerto->rgCustoClick();
    posicionaAbaEstoque();
}

void TffabRelFabricaRacao::AoSelecionarRacao() {
    // the extra costs are the rations' own
    const bool racao = frmInsumos1->cbRacao()->Checked();
    // The tick is removed along with the enabled state, so that extras chosen earlier do not stay
    // in force for a report without rations. The frame's handler is then called by hand to follow
    // both changes, and the page is stacked again.
    ffrmCustosAcerto->cbCustosExtras->setEnabled(racao);
    if (!racao) ffrmCustosAcerto->cbCustosExtras->SetChecked(false);
    ffrmCustosAcerto->cbCustosExtrasClick();
    posicionaAbaEstoque();
}

// Places the visible panels on rows a fixed distance apart and fits the box to them. With 15, 25
// and 5, three visible panels go to 15, 40 and 65 and the box ends up 95 high; with none it would
// be 20. Panels taller than the step would overlap, which is why the pages with the party kind use
// a loop of their own.
void TffabRelFabricaRacao::EmpilhaPaineis(int topo, int passo, int base, const QList<QWidget*>& paineis, QWidget* caixa) {
    int y = topo;
    for (QWidget* p : paineis) {
        if (p->isHidden()) continue;
        p->move(p->x(), y);
        y += passo;
    }
    caixa->resize(caixa->width(), y + base);
}

void TffabRelFabricaRacao::AbreProgresso() {
    if (!m_progresso) m_progresso = new TfvdFormPercentual2002(this);
    // Set before the window is shown, because Qt does not apply a change of modality to a window
    // already on screen.
    m_progresso->setWindowModality(Qt::ApplicationModal);
    QTreeWidgetItem* no = TreeView1->currentItem();
    m_progresso->stTitulo->setText(no ? no->text(0) : windowTitle());
    m_progresso->show();
    // Draws the window at once. The query that follows keeps the event loop busy, and without this
    // the window could stay blank until it is over.
    m_progresso->repaint();
}

// Putting the pointer back to null is what lets the later progress calls do nothing and lets the
// next report create a new window. It may be called with no window open.
void TffabRelFabricaRacao::FechaProgresso() {
    if (!m_progresso) return;
    m_progresso->close();
    delete m_progresso;
    m_progresso = nullptr;
}

void TffabRelFabricaRacao::IniciaProgresso(int maximo) {
    if (!m_progresso) return;
    m_progresso->SetMaximo(maximo);
    m_progresso->SetPosicao(0);
}

// Does nothing when no progress window is open, so a print method can call it without knowing
// whether it runs under ExecutaRelatorio.
void TffabRelFabricaRacao::AvancaProgresso() {
    if (m_progresso) m_progresso->IncrementaGauge();
}

// Sends the report number to its print method. True means the number is known, not that something
// was printed: ImprimePrevisaoCompra may refuse the base day and still count as done, so the user
// does not get a second message. A derived screen handles its own numbers and passes the others
// here.
bool TffabRelFabricaRacao::ExecutaRelatorioItem(int id) {
    if (id >= 71 && id <= 78) {
        ImprimeFormularioEmBranco(id);
        return true;
    }
    switch (id) {
        case 2: case 3: ImprimeLancamentosIngrediente(id == 2); return true;
        case 4: ImprimeAcertoEstoque(); return true;
        case 5: ImprimeEstoque(); return true;
        case 6: ImprimeQualidade(); return true;
        case 7: ImprimeAnaliseFormula(); return true;
        case 8: ImprimeAbatimentoIngredientes(); return true;
        case 9: ImprimeUsoIngrediente(); return true;
        case 12: ImprimeProducaoNucleo(); return true;
        case 13: ImprimeAbatimentoNucleos(); return true;
        case 14: ImprimeUsoNucleo(); return true;
        case 16: ImprimeHistoricoNucleo(); return true;
        case 17: ImprimeVendaNucleo(); return true;
        case 18: ImprimePrevisaoCompra(); return true;
        case 19: ImprimeRastreabilidade(); return true;
        case 23: case 24: ImprimeLancamentosRacao(id == 23); return true;
        case 28: ImprimeProducaoRacao(); return true;
        case 29: ImprimeCustoRacao(); return true;
        case 30: ImprimeHistoricoRacao(); return true;
        case 31: ImprimeCustoNucleo(); return true;
        case 41: case 42: ImprimeItensNotas(id == 41); return true;
        case 43: ImprimeHistoricoEstoque(); return true;
        case 44: ImprimeMovimentacaoEstoque(); return true;
        case 51: ImprimeFichaNucleo(); return true;
        case 52: ImprimeFichaRacao(); return true;
        case 70: ImprimeFormularioContagem(); return true;
        default: return false;
    }
}

QSize TffabRelFabricaRacao::sizeHint() const { return {820, 680}; }

// Wraps the chosen report in a progress window. The message about an unavailable report waits
// until that window is closed, so it does not come up under a modal window.
void TffabRelFabricaRacao::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    bool executou = false;
    AbreProgresso();
    try {
        // A common print method advances once after setting its title and twice more through
        // ImprimeConsulta, three of these four steps, so the window may close before the gauge is
        // full.
        IniciaProgresso(4);
        executou = ExecutaRelatorioItem(ItemID());
    } catch (...) {
        // The progress window is modal to the whole program, so an exception must not leave it
        // open. It is closed first, and the same exception then goes on to whoever shows it.
        FechaProgresso();
        throw;
    }
    FechaProgresso();
    if (!executou) MensagemInformacao(MensagemFuncaoIndisponivel());
}

// The shared ending of the print methods that run a query. It gathers the title, period and batch
// weights into one structure and prints the rows on the given template. Titulo and TextoPeriodo
// are read from the members, so the caller must have set them by now.
void TffabRelFabricaRacao::ImprimeConsulta(TvdQuery& query, const QString& modelo, const std::function<void(TRelatorio&)>& liga) {
    AvancaProgresso();
    Base().DescricaoFiltro = TextoPeriodo;
    TImpressaoFabrica imp;
    imp.id = ItemID();
    imp.titulo = Titulo;
    imp.periodo = TextoPeriodo;
    imp.parte = LegendaParte;
    imp.tipoItem = LegendaTipoItem;
    imp.entidadeComDoisPontos = rgGenericoIngr1->ItemIndex() == 1;
    imp.notaUnica = !seNotaFab->text().trimmed().isEmpty();
    // Batch weights go out only for the two sheets, and only while the fixed weights are enabled.
    // Each one then depends on its own field: with a batch count of 2, batidas[0] and batidas[1]
    // are filled and batidas[2] keeps its initial value.
    if ((imp.id == 52 && gbBatidasFixasR->isEnabled()) || (imp.id == 51 && gbBatidasFixas->isEnabled())) {
        const TvdMoney* pesos[3] = {edBatida1R, edBatida2R, edBatida3R};
        const TvdMoney* pesosNucleo[3] = {edBatida1, edBatida2, edBatida3};
        for (int i = 0; i < 3; ++i) {
            const TvdMoney* peso = imp.id == 51 ? pesosNucleo[i] : pesos[i];
            if (peso->isEnabled()) imp.batidas[i] = peso->GetValor();
        }
    }
    // A query that was never opened still prints, on an empty set of rows in memory, instead of
    // failing when it is read.
    auto dados = query.Active() ? ConjuntoDaConsulta(query) : std::make_shared<TConjuntoDadosMemoria>();
    // imp and liga are captured by copy, so the callback does not depend on this method's
    // variables. The caller's own step runs first and the common preparation second.
    Base().ImprimeDataSet(dados, modelo, [imp, liga](TRelatorio& r) {
        if (liga) liga(r);
        PreparaImpressaoFabrica(r, imp);
    });
    AvancaProgresso();
}

void TffabRelFabricaRacao::ImprimeAcertoEstoque() {
    const QDate inicio = dataDe(dtIniAcertoRel), fim = dataDe(dtFinAcertoRel);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Acerto de Estoque");
    AvancaProgresso();
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // Has to run before the selection, on the same kinds that are ticked, so that the
        // selection lists balances already brought up to date.
        fabSQLFirebird.AtualizaSaldoAcertoEstoque(q, i.marcado, n.marcado, r.marcado);
        fabSQLFirebird.SelecionaItensAcertoEstoque(q, {}, inicio, fim, i.nivel, n.nivel, r.nivel, i.codigo, n.codigo, r.codigo,
                                                   QStringLiteral("ORDER BY nmProduto, dtAcerto, Estoque"), i.marcado, n.marcado, r.marcado,
                                                   !ckListarInativasAcerto->Checked());
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    // The one report that passes a step of its own to ImprimeConsulta: the count's events are
    // attached to the report before the common preparation runs.
    ImprimeConsulta(q, kModeloContagemEstoque, [](TRelatorio& r) { LigaEventosContagemEstoque(r); });
}

void TffabRelFabricaRacao::ImprimeEstoque() {
    const QDate hoje = QDate::currentDate();
    // A blank date means the present day by the system's calendar, so the stock report does not
    // stop for want of a date.
    const QDate data = dataDe(dtDataEstoque).isValid() ? dataDe(dtDataEstoque) : hoje;
    Titulo = QStringLiteral("Estoque");
    AvancaProgresso();
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    const TCustoRelatorio c = CustoDoQuadro(ffrmCustosAcerto);
    const QString ordem = QStringLiteral("nmProduto,cdProduto");
    const bool ativos = !ckListarInativasAcerto->Checked(), comSaldo = ck_FiltrarSomenteComSaldo->Checked(),
               foraDeFormulas = ck_FiltrarSomenteNaoUtilizados->Checked();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // farm "0" is every farm: the builder gathers them and puts the current one back
        if (vdAplicacao.GetEmpresa().trimmed() == QLatin1String("0"))
            fabSQLFirebird.SelecionaEstoqueCustoTodasGranjas(q, c.meses, data, c.metodo, i.codigo, i.nivel, n.codigo, n.nivel, r.codigo, r.nivel,
                                                             ordem, i.marcado, n.marcado, r.marcado, ativos, comSaldo, foraDeFormulas, c.extra);
        else
            fabSQLFirebird.SelecionaEstoqueCusto(q, c.meses, data, c.metodo, i.codigo, i.nivel, n.codigo, n.nivel, r.codigo, r.nivel, {}, ordem,
                                                 i.marcado, n.marcado, r.marcado, ativos, comSaldo, true, foraDeFormulas, c.extra);
    }
    // The stock has a closing day and no start, hence the empty first date in the text.
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo({}, data);
    ImprimeConsulta(q, QStringLiteral("fabEstoque.rtm"));
}

void TffabRelFabricaRacao::ImprimeHistoricoEstoque() {
    const QDate inicio = dataDe(dtIniAcertoRel), fim = dataDe(dtFinAcertoRel);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Histórico Diário do Estoque");
    AvancaProgresso();
    // One choice decides two things that must agree: the C or empty text sent to the query, and
    // the template that prints its rows.
    const bool porDia = rgGenericoAcerto1->ItemIndex() == 0;
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaHistoricoEstoque(q, i.codigo, inicio, fim, n.codigo, r.codigo, i.nivel, n.nivel, r.nivel,
                                                 porDia ? QStringLiteral("C") : QString(), i.marcado, n.marcado, r.marcado,
                                                 !ckListarInativasAcerto->Checked());
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, porDia ? QStringLiteral("fabHistoricoEstoqueAgrupadoDia.rtm") : QStringLiteral("fabHistoricoEstoque.rtm"));
}

void TffabRelFabricaRacao::ImprimeMovimentacaoEstoque() {
    const QDate inicio = dataDe(dtIniAcertoRel), fim = dataDe(dtFinAcertoRel);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    AvancaProgresso();
    // Only index 1 is the valued version, the same test that shows the cost frame in
    // ConfiguraAbaEstoque. Anything else, including no choice at all, counts as quantities.
    const bool quantitativo = rgGenericoAcerto1->ItemIndex() != 1;
    // no title of its own: the template's, never the one of the report printed before
    Titulo.clear();
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    const bool ativos = !ckListarInativasAcerto->Checked();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        if (quantitativo) {
            fabSQLFirebird.SelecionaMovimentacaoQuantitativa(q, i.nivel, inicio, fim, n.nivel, r.nivel, i.codigo, n.codigo, r.codigo, i.marcado,
                                                             n.marcado, r.marcado, ativos);
        } else {
            // The frame is read in this branch alone, because it is hidden and disabled while the
            // quantities are chosen.
            const TCustoRelatorio c = CustoDoQuadro(ffrmCustosAcerto);
            fabSQLFirebird.SelecionaMovimentacaoEstoque(q, c.metodo, inicio, fim, c.meses, i.nivel, n.nivel, r.nivel, i.codigo, n.codigo,
                                                        r.codigo, i.marcado, n.marcado, r.marcado, c.extra, ativos);
        }
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, quantitativo ? QStringLiteral("fabMovimentacaoQuantitativa.rtm") : QStringLiteral("fabMovimentacao.rtm"));
}

void TffabRelFabricaRacao::ImprimeFormularioContagem() {
    Titulo = QStringLiteral("Formulário de Acerto de Estoque");
    AvancaProgresso();
    const TFiltroInsumo i = frmInsumos1->RetornaFiltro(QStringLiteral("I")), n = frmInsumos1->RetornaFiltro(QStringLiteral("N")),
                        r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The form takes the items as of the present day, since neither date box is shown for it.
        // The order is by name (N) when the second option is chosen and by code (C) otherwise.
        fabSQLFirebird.SelecionaContagemEstoque(q, i.codigo, QDate::currentDate(), i.nivel, n.codigo, n.nivel, r.codigo, r.nivel,
                                                rgGenericoAcerto1->ItemIndex() == 1 ? QStringLiteral("N") : QStringLiteral("C"), i.marcado,
                                                n.marcado, r.marcado, !ckListarInativasAcerto->Checked());
    }
    ImprimeConsulta(q, QStringLiteral("fabFormularioContagemEstoque.rtm"));
}

void TffabRelFabricaRacao::ImprimeFichaRacao() {
    Titulo = QStringLiteral("Fórmula de Ração");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // the date box is hidden here: an empty end date means the formula in force now
        fabSQLFirebird.SelecionaFormulasRacoes(q, CodigoEscolhido(seRacao, "cdRacao"), dataDe(dtFinalRacao),
                                               CodigoEscolhido(seGrupoRacao, "cdGrupoRacao"),
                                               rgOrdenarRacao->ItemIndex() == 1 ? QStringLiteral("N") : QStringLiteral("C"),
                                               !ckListarInativasRacao->Checked());
    }
    // "Grande" has a template of its own, told apart by the G at the end of its name. The batch
    // weights do not pass through here; ImprimeConsulta collects them from the page.
    ImprimeConsulta(q, rgGenericoRacao1->ItemIndex() == 1 ? QStringLiteral("fabRacaoBatidasG.rtm") : QStringLiteral("fabRacaoBatidas.rtm"));
}

void TffabRelFabricaRacao::ImprimeUsoIngrediente() {
    Titulo = QStringLiteral("Uso de Ingrediente");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The report shows the formulas that use an ingredient, so it is narrowed by ingredient
        // and group alone, without a period.
        fabSQLFirebird.SelecionaUsoIngrediente(q, CodigoEscolhido(seIngrediente, "cdIngrediente"),
                                               CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente"));
    }
    ImprimeConsulta(q, QStringLiteral("fabUsoIngrediente.rtm"));
}

void TffabRelFabricaRacao::ImprimeCustoRacao() {
    Titulo = QStringLiteral("Custo da Ração Produzida");
    AvancaProgresso();
    const TCustoRelatorio c = CustoDoQuadro(ffrmCustos1);
    // Values the formulas on one day, read from the end field because the box is in its one-date
    // form. A blank field means the present day.
    const QDate data = dataDe(dtFinalRacao).isValid() ? dataDe(dtFinalRacao) : QDate::currentDate();
    const bool completa = rgTipoRelRacao->ItemIndex() == 1;
    const QString racao = CodigoEscolhido(seRacao, "cdRacao");
    const bool ativas = !ckListarInativasRacao->Checked();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        if (completa)
            fabSQLFirebird.SelecionaCustoFormulaCompleto(q, c.meses, data, c.metodo, racao, QStringLiteral("R"), ativas, c.extra);
        else
            fabSQLFirebird.SelecionaCustoFormulaResumido(q, c.meses, data, c.metodo, racao, QStringLiteral("R"), ativas, c.extra);
    }
    // Writes the description of the cost method into TextoPeriodo, so the line that shows a period
    // in other reports tells here how the cost was worked out. It must come before
    // ImprimeConsulta, which copies that text.
    RetornaDescricaoMetodoCusto(ffrmCustos1->rgCusto->ItemIndex(), c.meses, TextoPeriodo);
    ImprimeConsulta(q, completa ? QStringLiteral("fabRacaoCusto.rtm") : QStringLiteral("fabRacaoCustoResumido.rtm"));
}

void TffabRelFabricaRacao::ImprimeAnaliseFormula() {
    const QDate inicio = dataDe(dtIniAcertoRel), fim = dataDe(dtFinAcertoRel);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    // its own title and period: another report's would be misleading
    Titulo = QStringLiteral("Análise de Fórmula");
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    AvancaProgresso();
    // Follows the options in order: all sends an empty status, active only sends A and inactive
    // only sends I. The check box for inactive items is hidden for this report, as this group does
    // its work.
    static const char* const kSituacoes[3] = {"", "A", "I"};
    const QString situacao = QLatin1String(kSituacoes[qBound(0, rgGenericoAcerto1->ItemIndex(), 2)]);
    const TFiltroInsumo n = frmInsumos1->RetornaFiltro(QStringLiteral("N")), r = frmInsumos1->RetornaFiltro(QStringLiteral("R"));
    const TCustoRelatorio c = CustoDoQuadro(ffrmCustosAcerto);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaHistoricoComposicoes(q, c.meses, inicio, fim, c.metodo, n.nivel, r.nivel, n.codigo, r.codigo, situacao, n.marcado,
                                                     r.marcado, c.extra);
    }
    ImprimeConsulta(q, QStringLiteral("fabAnaliseFormula.rtm"));
}

void TffabRelFabricaRacao::ImprimeLancamentosRacao(bool compra) {
    const QDate inicio = dataDe(dtInicialRacao), fim = dataDe(dtFinalRacao);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    const QString palavra = compra ? QStringLiteral("Compra") : QStringLiteral("Venda");
    Titulo = palavra + QStringLiteral(" de Ração");
    AvancaProgresso();
    // an empty party stays empty here: the builder reads it as any
    const QString entidade = CodigoEscolhido(compra ? seFornecedorRacao : seCompradorRacao, "cdEntidade");
    QString modo = QStringLiteral("T"), outraEmpresa = QStringLiteral("NULL");
    if (pnTipoVendaRacao->isVisibleTo(this)) {
        modo = QStringList{QStringLiteral("T"), QStringLiteral("E"), QStringLiteral("O")}.value(rgTipoVendaRacao->ItemIndex(), QStringLiteral("T"));
        const QString granja = CodigoEscolhido(seCompradorInternoRacao, "cdEmpresa");
        if (pnCompradorInternoRacao->isVisibleTo(this) && !granja.isEmpty()) outraEmpresa = granja;
    }
    // Each row joins the end of a template's name to the letter that groups the query, so the two
    // cannot drift apart. Grouping by party gives fabRacaoCompraGroupFornecedor.rtm and E, for
    // suppliers and buyers alike.
    static const char* const kGrupos[3][2] = {{"GroupRacao.rtm", "R"}, {"GroupFornecedor.rtm", "E"}, {"GroupGrupo.rtm", "G"}};
    const int g = qBound(0, rgGenericoRacao1->ItemIndex(), 2);
    // the sales print on the purchase templates, whose party caption follows the title
    QString modelo = QStringLiteral("fabRacaoCompra") + QLatin1String(kGrupos[g][0]);
    // The summary exists only for a sale grouped by buyer. All three conditions are tested because
    // the choice between summary and full keeps its value while its group is hidden.
    const bool resumida = !compra && g == 1 && rgTipoRelRacao->ItemIndex() == 0;
    const QString racao = CodigoEscolhido(seRacao, "cdRacao"), grupo = CodigoEscolhido(seGrupoRacao, "cdGrupoRacao"),
                  tipo = compra ? QStringLiteral("C") : QStringLiteral("V");
    const bool ativas = !ckListarInativasRacao->Checked();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        if (resumida) {
            modelo = QStringLiteral("fabRacaoVendaFornecedorResumida.rtm");
            fabSQLFirebird.SelecionaResumoLancamentosRacao(q, {}, inicio, fim, racao, entidade, grupo, tipo, outraEmpresa, modo, ativas);
        } else {
            fabSQLFirebird.SelecionaLancamentosRacao(q, {}, inicio, fim, racao, entidade, grupo, tipo, outraEmpresa, modo,
                                                     QLatin1String(kGrupos[g][1]), ativas);
        }
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, modelo);
}

void TffabRelFabricaRacao::ImprimeQualidade() {
    const QDate inicio = dataDe(dtInicialPeriodo), fim = dataDe(dtFinalPeriodo);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    // its own title: another report's would be misleading
    Titulo = QStringLiteral("Análise de Qualidade");
    AvancaProgresso();
    // The second column is not a template: it is the text printed in the place of the period, to
    // name the grouping. The rows follow the order of the options on the page.
    static const char* const kModelos[3][2] = {{"fabQualidadeFornecedor.rtm", "(Agrupado por fornecedor)"},
                                               {"fabQualidadeNota.rtm", "(Agrupado por nota)"},
                                               {"fabQualidadeIngrediente.rtm", "(Agrupado por ingrediente)"}};
    const int g = qBound(0, rgGenericoIngr1->ItemIndex(), 2);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The sort order is taken by the same index as the template, so OrdensQualidadeCompras
        // must list its orders as supplier, note, ingredient. Rows sorted otherwise would break up
        // the groups of the template.
        fabSQLFirebird.SelecionaQualidadeCompras(q, CodigoEscolhido(seFornecedor, "cdEntidade"), inicio, fim,
                                                 CodigoEscolhido(seNotaIngrediente, "cdNota"), TfabSQLFirebird::OrdensQualidadeCompras().at(g));
    }
    TextoPeriodo = QString::fromUtf8(kModelos[g][1]);
    ImprimeConsulta(q, QLatin1String(kModelos[g][0]));
}

void TffabRelFabricaRacao::ImprimeAbatimentoIngredientes() {
    const QDate inicio = dataDe(dtInicialPeriodo), fim = dataDe(dtFinalPeriodo);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Utilização de Ingrediente");
    AvancaProgresso();
    // Pairs each option with its query letter and template: daily I, grouped with the rations A,
    // grouped only R. The order is the one ConfiguraAbaIngrediente gives the options.
    static const char* const kLayouts[3][2] = {
        {"I", "fabIngredienteAbatimento.rtm"}, {"A", "fabIngredienteAbatimentoAgrupado.rtm"}, {"R", "fabIngredienteAbatimentoResumido.rtm"}};
    const int g = qBound(0, rgGenericoIngr1->ItemIndex(), 2);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaAbatimentoIngredientes(q, CodigoEscolhido(seIngrediente, "cdIngrediente"), inicio, fim,
                                                       CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente"), QLatin1String(kLayouts[g][0]),
                                                       !ckListarInativasIngr->Checked());
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, QLatin1String(kLayouts[g][1]));
}

void TffabRelFabricaRacao::ImprimeProducaoNucleo() {
    const QDate inicio = dataDe(dtInicialPeriodoMI), fim = dataDe(dtFinalPeriodoMI);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Produção de Núcleo");
    AvancaProgresso();
    // The code of a nucleus group is read from the field cdGrupoRacao, the same name the ration
    // page uses for its groups. The other nucleus reports read it in the same way.
    const QString nucleo = CodigoEscolhido(seMistura, "cdNucleo"), grupo = CodigoEscolhido(seGrupoMistura, "cdGrupoRacao");
    const bool ativos = !ckListarInativasMI->Checked();
    const int g = qBound(0, rgGenericoNucleo1->ItemIndex(), 2);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The daily, grouped and with-ingredients views each have a query of their own. The
        // templates listed after the query are taken by the same index, so both must keep the
        // order of the options.
        if (g == 0)
            fabSQLFirebird.SelecionaLancamentosNucleoCusto(q, {}, inicio, fim, nucleo, grupo, {}, QStringLiteral("P"), {}, ativos);
        else if (g == 1)
            fabSQLFirebird.SelecionaProducaoNucleoAgrupada(q, nucleo, inicio, fim, grupo, ativos);
        else
            fabSQLFirebird.SelecionaProducaoNucleoIngredientes(q, nucleo, inicio, fim, grupo, ativos);
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    static const char* const kModelos[3] = {"fabNucleoProducao.rtm", "fabNucleoProducaoAgrupada.rtm", "fabNucleoProducaoIngredientes.rtm"};
    ImprimeConsulta(q, QLatin1String(kModelos[g]));
}

void TffabRelFabricaRacao::ImprimeAbatimentoNucleos() {
    const QDate inicio = dataDe(dtInicialPeriodoMI), fim = dataDe(dtFinalPeriodoMI);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Consumo de Núcleo");
    AvancaProgresso();
    // Only the second option groups the rows; with any other index the daily view is printed. The
    // letter for the query and the template both follow this flag.
    const bool agrupado = rgGenericoNucleo1->ItemIndex() == 1;
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaAbatimentoNucleos(q, CodigoEscolhido(seMistura, "cdNucleo"), inicio, fim,
                                                  CodigoEscolhido(seGrupoMistura, "cdGrupoRacao"),
                                                  agrupado ? QStringLiteral("A") : QStringLiteral("M"), !ckListarInativasMI->Checked());
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, agrupado ? QStringLiteral("fabNucleoAbatimentoAgrupado.rtm") : QStringLiteral("fabNucleoAbatimento.rtm"));
}

void TffabRelFabricaRacao::ImprimeVendaNucleo() {
    const QDate inicio = dataDe(dtInicialPeriodoMI), fim = dataDe(dtFinalPeriodoMI);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Venda de Núcleo");
    AvancaProgresso();
    // Full template names, each with the letter that groups its query: M by nucleus, E by buyer, G
    // by group. The V in the call below restricts the entries to sales.
    static const char* const kGrupos[3][2] = {
        {"fabNucleoVendaGroupNucleo.rtm", "M"}, {"fabNucleoVendaGroupComprador.rtm", "E"}, {"fabNucleoVendaGroupGrupo.rtm", "G"}};
    const int g = qBound(0, rgAgruparAbatMi->ItemIndex(), 2);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaLancamentosNucleo(q, {}, inicio, fim, CodigoEscolhido(seMistura, "cdNucleo"),
                                                  CodigoEscolhido(seGrupoMistura, "cdGrupoRacao"), CodigoEscolhido(seCompradorMistura, "cdEntidade"),
                                                  QStringLiteral("V"), QLatin1String(kGrupos[g][1]), !ckListarInativasMI->Checked(), true);
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, QLatin1String(kGrupos[g][0]));
}

void TffabRelFabricaRacao::ImprimePrevisaoCompra() {
    const QDate base = dataDe(dtDataBase);
    // A base day before the program's today is refused with a message, and nothing is printed.
    // Today itself is accepted, and so is a blank field, which the lines below replace by today.
    if (base.isValid() && HojePrograma() > base) {
        MensagemAtencao(Traduz(QStringLiteral("A Data Base, deve ser igual ou superior a data corrente.")));
        return;
    }
    Titulo = QStringLiteral("Previsão Compra de Ingredientes para a Produção");
    AvancaProgresso();
    // The builder takes the number of days as text. The conversion to a whole number keeps
    // decimals out of it, so 7 goes as "7".
    const QString dias = QString::number(qlonglong(seSemanas->GetValor()));
    TFiltroInsumo i = frmInsumos2->RetornaFiltro(QStringLiteral("I"));
    // Having no ingredient chosen is sent as code 0 to this query, whereas the stock reports pass
    // an empty code as it is.
    if (i.codigo.trimmed().isEmpty()) i.codigo = QStringLiteral("0");
    const bool porGrupo = rgGenericoIngr1->ItemIndex() == 1;
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaPrevisaoCompra(q, rgGenericoIngr3->ItemIndex() == 0, base.isValid() ? base : HojePrograma(), dias, i.codigo,
                                               i.nivel, porGrupo ? QStringLiteral("G") : QStringLiteral("I"),
                                               rgGenericoIngr2->ItemIndex() == 1 ? QStringLiteral("Q") : QStringLiteral("I"));
    }
    // The forecast has no period, so this line carries its base day and its number of days. It
    // repeats the default of the query for a blank field, so that the heading names the day really
    // used.
    TextoPeriodo = QStringLiteral("Data base: ") + (base.isValid() ? base : HojePrograma()).toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral("   Número de Dias: ") + dias;
    ImprimeConsulta(q, porGrupo ? QStringLiteral("fabIngredientePrevisaoCompraAgrupado.rtm") : QStringLiteral("fabIngredientePrevisaoCompra.rtm"));
}

void TffabRelFabricaRacao::ImprimeRastreabilidade() {
    const QDate inicio = dataDe(dtInicialRacao), fim = dataDe(dtFinalRacao);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    // its own title: another report's would be misleading
    Titulo = QStringLiteral("Rastreabilidade");
    TvdQuery q(&Base().Conexao());
    // The query may refuse a trace. Only the selection is inside the try, so that an error while
    // printing is not taken for a refusal.
    try {
        fabSQLFirebird.SelecionaRastreioIngrediente(q, inicio, fim, CodigoEscolhido(seRacao, "cdRacao"),
                                                    CodigoEscolhido(seLoteProducao, "cdLoteProducao"),
                                                    CodigoEscolhido(seCompradorRacao, "cdEntidade"), vdAplicacao.GetEmpresa().trimmed());
    } catch (const EvdErro& e) {
        // A refusal that is recognised comes back as a text meant for the user and replaces the
        // original message. An empty text means some other error, which goes on unchanged, as the
        // bare throw keeps the original exception.
        const QString motivo = MensagemRastreioRecusado(e.Mensagem());
        if (motivo.isEmpty()) throw;
        throw EvdErro(motivo);
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, QStringLiteral("fabRastreioIngrediente.rtm"));
}

void TffabRelFabricaRacao::ImprimeProducaoRacao() {
    const QDate inicio = dataDe(dtInicialRacao), fim = dataDe(dtFinalRacao);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Produção de Ração");
    AvancaProgresso();
    const QString racao = CodigoEscolhido(seRacao, "cdRacao"), grupo = CodigoEscolhido(seGrupoRacao, "cdGrupoRacao");
    const bool ativas = !ckListarInativasRacao->Checked();
    // The same three views as in ImprimeProducaoNucleo: daily, grouped, and grouped with the
    // formula's ingredients. Query and template are both taken by this index.
    const int g = qBound(0, rgGenericoRacao1->ItemIndex(), 2);
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        if (g == 0)
            fabSQLFirebird.SelecionaProducaoRacao(q, racao, inicio, fim, grupo, QStringLiteral("R"), ativas, true);
        else if (g == 1)
            fabSQLFirebird.SelecionaProducaoRacaoAgrupada(q, racao, inicio, fim, grupo, ativas);
        else
            fabSQLFirebird.SelecionaProducaoRacaoIngredientes(q, racao, inicio, fim, grupo, ativas);
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    static const char* const kModelos[3] = {"fabRacaoProducao.rtm", "fabRacaoProducaoAgrupada.rtm", "fabRacaoProducaoIngredientes.rtm"};
    ImprimeConsulta(q, QLatin1String(kModelos[g]));
}

void TffabRelFabricaRacao::ImprimeCustoNucleo() {
    Titulo = QStringLiteral("Custo do Núcleo Produzido");
    AvancaProgresso();
    const TCustoRelatorio c = CustoDoQuadro(ffrmCustosNucleo);
    const QDate data = dataDe(dtFinalPeriodoMI).isValid() ? dataDe(dtFinalPeriodoMI) : QDate::currentDate();
    const bool completa = rgGenericoNucleo1->ItemIndex() == 1;
    const QString nucleo = CodigoEscolhido(seMistura, "cdNucleo");
    const bool ativos = !ckListarInativasMI->Checked();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        if (completa)
            fabSQLFirebird.SelecionaCustoFormulaCompleto(q, c.meses, data, c.metodo, nucleo, QStringLiteral("N"), ativos, c.extra);
        else
            fabSQLFirebird.SelecionaCustoFormulaResumido(q, c.meses, data, c.metodo, nucleo, QStringLiteral("N"), ativos, c.extra);
    }
    RetornaDescricaoMetodoCusto(ffrmCustosNucleo->rgCusto->ItemIndex(), c.meses, TextoPeriodo);
    // Nuclei print on the ration cost templates. The N sent to the query and the title make the
    // difference, so a change to either template shows in both reports.
    ImprimeConsulta(q, completa ? QStringLiteral("fabRacaoCusto.rtm") : QStringLiteral("fabRacaoCustoResumido.rtm"));
}

void TffabRelFabricaRacao::ImprimeFichaNucleo() {
    Titulo = QStringLiteral("Fórmula de Núcleo");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // the date box is hidden here: the end date the page holds picks the formula
        fabSQLFirebird.SelecionaFormulasNucleosAtivos(q, CodigoEscolhido(seMistura, "cdNucleo"), dataDe(dtFinalPeriodoMI),
                                                      CodigoEscolhido(seGrupoMistura, "cdGrupoRacao"),
                                                      rgGenericoNucleo2->ItemIndex() == 1 ? QStringLiteral("N") : QStringLiteral("C"),
                                                      !ckListarInativasMI->Checked());
    }
    // The size is chosen in the first group and the order in the second. On the ration page the
    // order comes from rgOrdenarRacao instead.
    ImprimeConsulta(q, rgGenericoNucleo1->ItemIndex() == 1 ? QStringLiteral("fabNucleoBatidasG.rtm") : QStringLiteral("fabNucleoBatidas.rtm"));
}

void TffabRelFabricaRacao::ImprimeUsoNucleo() {
    Titulo = QStringLiteral("Uso de Núcleo");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaUsoNucleo(q, CodigoEscolhido(seMistura, "cdNucleo"), CodigoEscolhido(seGrupoMistura, "cdGrupoRacao"));
    }
    ImprimeConsulta(q, QStringLiteral("fabUsoNucleo.rtm"));
}

void TffabRelFabricaRacao::ImprimeHistoricoRacao() {
    const QDate inicio = dataDe(dtInicialRacao), fim = dataDe(dtFinalRacao);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Histórico de alteração de Ração");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The formula changes may be narrowed to one employee, chosen in the ration page's own
        // search. The nucleus history reads the separate search of its page.
        fabSQLFirebird.SelecionaComposicoesRacao(q, CodigoEscolhido(seFuncionarioRacao, "cdFuncionario"), inicio, fim,
                                                 CodigoEscolhido(seRacao, "cdRacao"));
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, QStringLiteral("fabHistAlteracaoRacao.rtm"));
}

void TffabRelFabricaRacao::ImprimeHistoricoNucleo() {
    const QDate inicio = dataDe(dtInicialPeriodoMI), fim = dataDe(dtFinalPeriodoMI);
    if (inicio.isValid() && fim.isValid()) ValidaPeriodo(inicio, fim);
    Titulo = QStringLiteral("Histórico de alteração de núcleo");
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        fabSQLFirebird.SelecionaComposicoesNucleo(q, CodigoEscolhido(seFuncionario, "cdFuncionario"), inicio, fim,
                                                  CodigoEscolhido(seMistura, "cdNucleo"));
    }
    TextoPeriodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    ImprimeConsulta(q, QStringLiteral("fabHistAlteracaoNucleo.rtm"));
}

void TffabRelFabricaRacao::ImprimeItensNotas(bool compra) {
    const QDate inicio = dataDe(dtInicialNotasFab), fim = dataDe(dtFinalNotasFab);
    const QString palavra = compra ? QStringLiteral("Compra") : QStringLiteral("Venda");
    Titulo = QStringLiteral("Itens da Nota de ") + palavra;
    AvancaProgresso();
    TvdQuery q(&Base().Conexao());
    {
        TCursorEspera espera;
        // The party comes from the search in view, and S or E must match it, as ConfiguraAbaNotas
        // does for the list of notes. F asks for the order by party on both sides; an empty text
        // leaves the order by note.
        fabSQLFirebird.SelecionaItensNota(q, CodigoEscolhido(seNotaFab, "cdNota"), inicio, fim,
                                          CodigoEscolhido(compra ? seFornecedorNotasFab : seCompradorNotasFab, "cdEntidade"),
                                          compra ? QStringLiteral("S") : QStringLiteral("E"),
                                          rgOrdenarNotasFab->ItemIndex() == 1 ? QStringLiteral("F") : QString());
    }
    ImprimeConsulta(q, kModeloItensNotaFabrica);
}

// Prints a form meant to be filled in by hand, so the only data it reads is the row of the farm in
// use. The title, captions and template come from FormularioEmBranco by the report number. It goes
// straight to ImprimePipeline and not through ImprimeConsulta, since it has no period, batches or
// filter to hand over.
void TffabRelFabricaRacao::ImprimeFormularioEmBranco(int id) {
    const TFormularioEmBranco f = FormularioEmBranco(id);
    Titulo = f.titulo;
    LegendaParte = f.parte;
    LegendaTipoItem = f.tipoItem;
    TvdQuery q(&Base().Conexao());
    // A table's name cannot be passed as a parameter, so the configured name is checked as an
    // identifier before it is joined to the text. The farm's code goes through ListaSQL::Codigo
    // like the other codes on this screen.
    q.SQL() = {QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(fabTabelaEmpresa) + QStringLiteral(" WHERE cdEmpresa = ") +
               ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    q.Open();
    TImpressaoFabrica imp;
    imp.id = id;
    imp.titulo = f.titulo;
    imp.parte = f.parte;
    imp.tipoItem = f.tipoItem;
    // the copies hold for this form only
    Base().Copias = CopiasFormulario(opNumCopias->ItemIndex(), int(edNumCopias->GetValor()));
    // The number of copies lives in Base() and outlasts this call. It goes back to 1 when printing
    // fails as well as when it ends, otherwise the next report would come out with this form's
    // number of copies.
    try {
        Base().ImprimePipeline(f.modelo, ConjuntoDaConsulta(q), [imp](TRelatorio& r) { PreparaImpressaoFabrica(r, imp); });
    } catch (...) {
        Base().Copias = 1;
        throw;
    }
    Base().Copias = 1;
}

// ---- the farm program's screen ------------------------------------------------------------------

TfmrfabRelFabricaRacao::TfmrfabRelFabricaRacao(QWidget* dono, TvdConnection* conexao) : TffabRelFabricaRacao(dono, conexao) {
    // The base constructor has already built all the pages, so only the lot filter is added here,
    // inside the ration filters.
    setObjectName(QStringLiteral("fmrfabRelFabricaRacao"));
    pnLoteConsumo = new QWidget(gbFiltroRacao);
    pnLoteConsumo->setObjectName(QStringLiteral("pnLoteConsumo"));
    pnLoteConsumo->setGeometry(4, 40, 460, 25);
    seLoteConsumo = CriaControle<TvdSearch>(pnLoteConsumo, "seLoteConsumo", 220);
    stLoteConsumo = CriaRotulo(pnLoteConsumo, "stLoteConsumo", QStringLiteral("&Lote"), seLoteConsumo, 12, 2, 90, kCampo - 4);
    seLoteConsumo->setToolTip(Traduz(QStringLiteral("Informe o lote")));
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    p.vdSearchFormCaption = QStringLiteral("Lote");
    AplicaPresetPesquisa(seLoteConsumo, p);
    // the lots of the growing phases and the finished ones
    seLoteConsumo->Config.vdSQL.clear();
    // The lines left by the preset were removed just before, because this call writes the query
    // into that same list.
    mrSQLFirebird.RetornaDataNascimentoLote(seLoteConsumo->Config.vdSQL, {}, {}, QStringLiteral("3,4,5,6,F"), {}, false, 0);
    seLoteConsumo->SetvdConnection(&Base().Conexao());
    seLoteConsumo->SetvdFormName(QString());
    pnLoteConsumo->hide();
    // Only from this point do virtual calls reach this class, so the tree built now includes the
    // consumption heading. It must come after the lot panel exists, as choosing a report may lead
    // to ConfiguraPaginaRacao. The first showing then finds a group chosen and leaves it alone.
    AtualizaGrupo();
    SelecionaGrupo(0);
}

QList<QWidget*> TfmrfabRelFabricaRacao::PaineisFiltroRacao() const {
    // Added at the end, so the lot takes the last row in both arrangements of the base list. While
    // hidden it takes no room.
    return TffabRelFabricaRacao::PaineisFiltroRacao() << pnLoteConsumo;
}

// The heading passed in is not used: the consumption gets a heading of its own at the top level,
// with report 21 under it.
void TfmrfabRelFabricaRacao::AdicionaItensOperacao(QTreeWidgetItem*) {
    QTreeWidgetItem* g = AdicionaItem(TraduzSemAtalho(QStringLiteral("Consumo")), nullptr);
    AdicionaItem(QStringLiteral("Ração"), g, QStringLiteral("tabRacao"), 21);
}

// The base version resets the shared controls first. It does not know report 21, so the ration
// page is set up for it here; for the purchase (23) the base itself calls ConfiguraAbaRacao, which
// leads to the version below.
void TfmrfabRelFabricaRacao::TreeView1Change() {
    TffabRelFabricaRacao::TreeView1Change();
    if (ItemID() == 21) ConfiguraAbaRacao();
}

void TfmrfabRelFabricaRacao::ConfiguraAbaRacao() {
    TffabRelFabricaRacao::ConfiguraAbaRacao();
    ConfiguraPaginaRacao();
}

// Adds the lot filter to the consumption (21) and to the ration purchase (23). The base has
// already stacked everything with the lot hidden, so the panels and then the page are stacked
// again. For the consumption it also fills the grouping options, which brings back the group that
// the base hid for a number it does not know.
void TfmrfabRelFabricaRacao::ConfiguraPaginaRacao() {
    const int id = ItemID();
    pnLoteConsumo->setVisible(id == 21 || id == 23);
    if (id != 21 && id != 23) return;
    EmpilhaPaineisRacao();
    if (id == 21)
        ConfiguraRadioGroup(rgGenericoRacao1, 0, 75, 1, QStringLiteral("Selecione como você deseja agrupar as informações"),
                            {"Diário", "Agrupado", "Agrupado com análise percentual"});
    posicionaAbaRacao(id);
}

// Takes its own number first and leaves the others to the base, including the false that reports
// an unknown one.
bool TfmrfabRelFabricaRacao::ExecutaRelatorioItem(int id) {
    if (id != 21) return TffabRelFabricaRacao::ExecutaRelatorioItem(id);
    ImprimeConsumoRacao();
    return true;
}

// Gathers the choices of the ration page in a filter and leaves the query and the printing to the
// free function of the same name, hence the leading colons. It does not go through
// ImprimeConsulta, so the period, title and progress steps set there do not apply. Blank dates are
// passed on as null ones.
void TfmrfabRelFabricaRacao::ImprimeConsumoRacao() {
    TFiltroConsumoRacao f;
    f.inicio = dataDe(dtInicialRacao);
    f.fim = dataDe(dtFinalRacao);
    f.cdRacao = CodigoEscolhido(seRacao, "cdRacao");
    f.cdLote = CodigoEscolhido(seLoteConsumo, "cdLote");
    f.listaInativas = ckListarInativasRacao->Checked();
    // The enumeration must keep the order of the options: daily, grouped, grouped with
    // percentages. With no option chosen the index -1 becomes 0, so the cast gets a number from 0
    // to 2.
    f.agrupamento = static_cast<TAgrupamentoConsumoRacao>(qBound(0, rgGenericoRacao1->ItemIndex(), 2));
    TvdQuery q(&Base().Conexao());
    // Lives to the end of the method, so the wait cursor covers the printing too, unlike in the
    // reports that close their block after the query.
    TCursorEspera espera;
    ::ImprimeConsumoRacao(Base(), q, f);
}
