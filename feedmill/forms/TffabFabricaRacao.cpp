/*
 * Runs the feed mill's main screen, where a button picks one of three groups, a tree lists that
 * group's items and the item picked decides what is shown. Items 1 to 40 open a list in qyDados,
 * and for some of them the selected row then fills qyFormula for the detail pane; items from 41 on
 * fill a settings page instead. The settings handlers change ConfiguracaoFabrica in memory first
 * and GravaConfiguracao stores it, while m_carregando keeps a page being filled from passing for a
 * user's edit. Some pages are also saved on leaving them, so the tree's change handler deals with
 * the item left before it lets the new one load. The herd variant changes the object name and
 * three entry forms.
 */
#include "feedmill/forms/TffabFabricaRacao.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Periodos.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/graficos/GraficoBarras.h"
#include "ui/graficos/PaletaFormula.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"
#include "ui/reports/frmPersonalizaRel.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString kFormulaGrafico = QStringLiteral("grafico");

// Starts on the first option. Callers assign OnClick after this returns, so the initial
// SetItemIndex reaches no handler; the stored choice is put in later, when the page is filled.
TvdRadioGroup* radio(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, const QRect& g, int colunas = 1) {
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->SetCaption(titulo);
    r->SetColumns(colunas);
    r->SetItems(itens);
    r->SetItemIndex(0);
    r->setGeometry(g);
    return r;
}

TvdCheckBox* caixa(QWidget* pai, const char* nome, const QString& titulo, const QRect& g) {
    auto* c = new TvdCheckBox(titulo, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setGeometry(g);
    return c;
}

TvdMoney* percentual(QWidget* pai, const char* nome, const QRect& g) {
    auto* m = new TvdMoney(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetvdDecimals(1);
    m->SetvdSufix(QStringLiteral("%"));
    m->setGeometry(g);
    return m;
}

// addTab takes ownership of the page, which is why it is created without a parent. The tab is
// labelled with the plain object name; the code switches pages itself through mostraPagina.
QWidget* pagina(QTabWidget* paginas, const char* nome) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nome));
    paginas->addTab(w, QString::fromLatin1(nome));
    return w;
}

QString usuario() { return vdAplicacao.GetUsuario(); }
QString empresa() { return vdAplicacao.GetEmpresa(); }
}  // namespace

// ------------------------------------------------------------------------ TffabFabricaRacao

TffabFabricaRacao::TffabFabricaRacao(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("ffabFabricaRacao"));
    setWindowTitle(Traduz(QStringLiteral("Fábrica de Ração")));
    resize(1100, 650);
    Botao1->setObjectName(QStringLiteral("Botao1"));
    Botao1->setText(Traduz(QStringLiteral("Operação")));
    // The tag carries the group of the button: GrupoAtual reads it back from the selected button,
    // and CarregaItens chooses the tree's items by it.
    Botao1->SetTag(GrupoFabrica::Operacao);
    Botao1->vdTabSheet = nullptr;
    Botao1->resize(150, 34);
    btOperacao = new TvdBitBtn(pnBotoes);
    btOperacao->setObjectName(QStringLiteral("btOperacao"));
    btOperacao->setText(Traduz(QStringLiteral("Cadastros")));
    btOperacao->SetTag(GrupoFabrica::Cadastros);
    btOperacao->vdTabSheet = nullptr;
    btOperacao->resize(150, 34);
    btConfiguracoes = new TvdBitBtn(pnBotoes);
    btConfiguracoes->setObjectName(QStringLiteral("btConfiguracoes"));
    btConfiguracoes->setText(Traduz(QStringLiteral("Configurações")));
    btConfiguracoes->SetTag(GrupoFabrica::Configuracoes);
    btConfiguracoes->vdTabSheet = nullptr;
    btConfiguracoes->resize(150, 34);
    pnBotoes->vdMargin = 180;

    // Shares the parent and the size of the insert button. It starts hidden because only
    // AtualizaDados knows whether the current item has a collective entry and where the button
    // fits.
    spESColetiva = new TvdBitBtn(spIncluir->parentWidget());
    spESColetiva->setObjectName(QStringLiteral("spESColetiva"));
    spESColetiva->setText(Traduz(QStringLiteral("Coletiva")));
    spESColetiva->setToolTip(Traduz(QStringLiteral("Incluir vários itens de uma vez")));
    spESColetiva->resize(spIncluir->size());
    spESColetiva->hide();
    GuardaDisponibilidade(spESColetiva);
    // The collective entry only inserts, so the mode is fixed to I. PreparaFormCadastro recognises
    // this button as the sender and also hands the form its vdTipo.
    spESColetiva->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, QLatin1Char('I')); };
    // The list is reopened after the collective entry closes.
    spESColetiva->vdEventos.vdOnAfterCloseForm = [this](QObject*, QWidget*, int) { AtualizaDados(); };

    criaLista();
    criaPaginas();

    // Leaving the costs page saves it; a refusal keeps the tree on it.
    auto mudanca = ListEsq->OnChange;
    // Wraps the handler that was there before, which runs last, once the page being left has been
    // dealt with. m_itemAnterior moves on only when the change goes through, so after a refusal it
    // still names the page on screen and the next attempt saves again.
    ListEsq->OnChange = [this, mudanca] {
        // The code below puts the tree back with SelecionaItem, which can raise this same change.
        // Without the flag that return trip would be handled as a move by the user and would save
        // the page once more.
        if (m_voltando) return;
        const int item = ItemAtual();
        if (m_itemAnterior == ItemFabrica::Custos && item != ItemFabrica::Custos && m_custosMostrado) {
            // Cleared before saving, and set again only if the tree really is back on the costs
            // item. When the user went to another group the flag stays off, so the page left
            // behind is not saved again on closing.
            m_custosMostrado = false;
            if (!GravaCustos()) {
                m_voltando = true;
                ListEsq->SelecionaItem(ItemFabrica::Custos);
                m_voltando = false;
                // Another group's tree has no costs item: the page was left, its message shown.
                if (ItemAtual() == ItemFabrica::Custos) {
                    m_custosMostrado = true;
                    mostraPagina(tabCustos);
                    return;
                }
            }
        }
        // The name is saved here only outside a farm. A refused name brings the tree back in the
        // same way as the costs, but only if the current tree still holds the item.
        if (m_itemAnterior == ItemFabrica::NomeFabrica && item != ItemFabrica::NomeFabrica && !Fazenda() && !tabNomeFabricaExit()) {
            m_voltando = true;
            ListEsq->SelecionaItem(ItemFabrica::NomeFabrica);
            m_voltando = false;
            if (ItemAtual() == ItemFabrica::NomeFabrica) {
                mostraPagina(tabNomeFabrica);
                return;
            }
        }
        // These three pages cannot hold the user back, as their handlers return nothing. The
        // purchase percentage may already have been saved when its field lost the focus; the
        // handler compares the values first, so calling it again writes nothing twice.
        if (m_itemAnterior == ItemFabrica::ConfigVenda && item != ItemFabrica::ConfigVenda) tabConfigVendaExit();
        if (m_itemAnterior == ItemFabrica::ConfigRel && item != ItemFabrica::ConfigRel) tabConfigRelExit();
        if (m_itemAnterior == ItemFabrica::ConfigCompra && item != ItemFabrica::ConfigCompra) edPercentualCompraExit();
        m_itemAnterior = item;
        if (mudanca) mudanca();
    };

    // The report filter form gets the item, the period and the screen's filter.
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        // RelatorioFabrica turns the item and the filter into the report's parameters. An item
        // without a report answers with valido off, and the form is then left as it was created.
        const TRelatorioFabrica r = RelatorioFabrica(ItemAtual(), Filtro);
        if (!f || !r.valido) return;
        f->setProperty("vdItemID", ItemAtual());
        f->setProperty("dtInicial", CopiaInicial());
        f->setProperty("dtFinal", CopiaFinal());
        f->setProperty("vdItemIDRelatorio", r.itemRelatorio);
        f->setProperty("vdFlagTabela", r.flagTabela);
        f->setProperty("cdProduto", r.produto);
        f->setProperty("cdGrupo", r.grupo);
        f->setProperty("cdEntidade", r.entidade);
        f->setProperty("flAtivo", r.ativo);
    };
    spEditar->OnClick = [this] { spEditarClick(); };
    // A form that is not part of this build answers with the main window's not-available message.
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) GuardaDisponibilidade(b);
}

// Swaps the plain grid of the base screen for a splitter with the list on the left and a detail
// pane on the right. The detail pane stacks three pages, the chart, the formula table and a
// message for rations without a formula, and shows one of them at a time.
void TffabFabricaRacao::criaLista() {
    QWidget* folha = gridDados->parentWidget();
    tabLista = folha;
    folha->setObjectName(QStringLiteral("tabLista"));
    spDetalhe = new QSplitter(Qt::Horizontal, folha);
    spDetalhe->setObjectName(QStringLiteral("spDetalhe"));
    gridLista = new TvdDBGrid(spDetalhe);
    gridLista->setObjectName(QStringLiteral("gridLista"));
    gridLista->SetDataSet(qyDados);
    gridLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLista->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLista->verticalHeader()->hide();
    auto* detalhe = new QWidget(spDetalhe);
    detalhe->setObjectName(QStringLiteral("pnFormula"));
    auto* lay = new QVBoxLayout(detalhe);
    lay->setContentsMargins(4, 0, 0, 0);
    btAlternarVisualizacao = new TvdBitBtn(detalhe);
    btAlternarVisualizacao->setObjectName(QStringLiteral("btAlternarVisualizacao"));
    btAlternarVisualizacao->setText(Traduz(QStringLiteral("Alternar visualização")));
    btAlternarVisualizacao->setFixedHeight(26);
    lay->addWidget(btAlternarVisualizacao);
    pnDetalhe = new QStackedWidget(detalhe);
    pnDetalhe->setObjectName(QStringLiteral("pcFormula"));
    Chart1 = new TGraficoBarras(pnDetalhe);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->SetMostraValores(true, 0);
    gridFormula = new TvdDBGrid(pnDetalhe);
    gridFormula->setObjectName(QStringLiteral("gridFormula"));
    qyFormula = new TvdQuery(vdAplicacao.GetADOConnection(), this);
    gridFormula->SetDataSet(qyFormula);
    gridFormula->verticalHeader()->hide();
    gridFormula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pnRacaoSemFormula = new QLabel(pnDetalhe);
    pnRacaoSemFormula->setObjectName(QStringLiteral("pnRacaoSemFormula"));
    pnRacaoSemFormula->setAlignment(Qt::AlignCenter);
    pnRacaoSemFormula->setWordWrap(true);
    pnRacaoSemFormula->setStyleSheet(QStringLiteral("font-weight: bold; color: #5F4B40;"));
    pnDetalhe->addWidget(Chart1);
    pnDetalhe->addWidget(gridFormula);
    pnDetalhe->addWidget(pnRacaoSemFormula);
    lay->addWidget(pnDetalhe, 1);
    spDetalhe->addWidget(gridLista);
    spDetalhe->addWidget(detalhe);
    spDetalhe->setStretchFactor(0, 3);
    spDetalhe->setStretchFactor(1, 2);
    // The order matters: the splitter takes the old grid's place in the layout while that grid
    // still exists, then the grid is deleted, and gridDados is pointed at the new list so that
    // code working through that pointer does not touch a deleted widget.
    folha->layout()->replaceWidget(gridDados, spDetalhe);
    delete gridDados;
    gridDados = gridLista;
    // Switches between chart and table. On the message page neither test matches and a click does
    // nothing. For the formula items the choice survives a move to another row, because
    // qyDadosAfterScroll changes the page only to enter or leave the message.
    btAlternarVisualizacao->OnClick = [this] {
        if (pnDetalhe->currentWidget() == Chart1) pnDetalhe->setCurrentWidget(gridFormula);
        else if (pnDetalhe->currentWidget() == gridFormula) pnDetalhe->setCurrentWidget(Chart1);
    };
    // A double click stands for the edit button, but only while that button is shown. Items that
    // hide it, such as ration production generated from consumption, therefore ignore the double
    // click.
    connect(gridLista, &QAbstractItemView::doubleClicked, this, [this] {
        if (spEditar->isVisibleTo(this)) spEditar->click();
    });
    // This listens to the selection model the grid has now. Qt gives a view another one when its
    // model is replaced, so the dataset has to be attached before this line or the detail pane
    // would stop following the row.
    connect(gridLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { qyDadosAfterScroll(); });

    // Colours one row, and the last rule that matches wins. The grey of an inactive row is set
    // first, so an item's own rule may replace it.
    gridLista->OnCorTexto = [this](int linha, QColor& cor) {
        if (!qyDados->Active()) return;
        const auto valor = [&](const char* campo) {
            // The lists differ in their fields. A field the current list lacks reads as a null
            // value and as empty text, so the rules below need no check of their own.
            const int c = qyDados->IndiceCampo(QLatin1String(campo));
            return c < 0 ? QVariant() : qyDados->Valor(linha, c);
        };
        const auto texto = [&](const char* campo) { return valor(campo).toString().trimmed(); };
        const int item = ItemAtual();
        if (texto("flSituacao") == QLatin1String("I")) cor = QColor(Qt::gray);
        switch (item) {
            case ItemFabrica::CompraIngrediente:
            case ItemFabrica::CompraRacao:
            case ItemFabrica::VendaIngrediente:
            case ItemFabrica::VendaRacao:
                if (!valor("cdOrigemLancamento").isNull()) cor = CorTColor(CorAlertaFabrica);
                break;
            case ItemFabrica::ProducaoRacao:
                if (texto("flGeradoAutomatico") == QLatin1String("S")) cor = CorTColor(CorAlertaFabrica);
                break;
            case ItemFabrica::FormulaRacao:
                if (valor("cdComposicaoRacaoAtual").isNull()) cor = CorTColor(CorAlertaFabrica);
                break;
            case ItemFabrica::Ingrediente:
            case ItemFabrica::Racao:
                if (Fazenda() && texto("flIntegradora") == QLatin1String("S")) cor = CorTColor(CorAlertaFabrica);
                // Repeated on purpose after the integrator test: an inactive ingredient or ration
                // of the integrator ends up grey, not in the alert colour.
                if (texto("flSituacao") == QLatin1String("I")) cor = QColor(Qt::gray);
                break;
            // An account code that is not a whole number, an empty one included, gets a colour of
            // its own. Numeric codes up to 19 get the alert colour and larger ones keep the colour
            // they had: 19 is marked, 20 is not.
            case ItemFabrica::Contas: {
                bool ok = false;
                const int conta = texto("cdConta").toInt(&ok);
                if (!ok) cor = CorTColor(10040115);
                else if (conta <= 19) cor = CorTColor(CorAlertaFabrica);
                break;
            }
            default:
                break;
        }
    };
    // Changes only the text shown. The automatic flag becomes a sentence for S and a blank for
    // anything else, a composition date holding one of the two marker values reads as the first
    // one, and in the adjustments list 01/01/1900 becomes a dash in whatever column it appears.
    gridLista->OnGetText = [this](const QString& campo, int, QString& texto) {
        if (campo.compare(QLatin1String("flGeradoAutomatico"), Qt::CaseInsensitive) == 0)
            texto = texto.trimmed() == QLatin1String("S") ? TextoGeradoAutomaticamente : QString();
        else if (campo.startsWith(QLatin1String("dtComposicao"), Qt::CaseInsensitive) &&
                 (texto.trimmed() == QLatin1String("01/01/1900") || texto.trimmed() == QLatin1String("-25201")))
            texto = Traduz(QStringLiteral("Primeira"));
        else if (ItemAtual() == ItemFabrica::Acerto && texto.trimmed() == QLatin1String("01/01/1900"))
            texto = QStringLiteral("-");
    };
}

// Creates the settings pages with their controls and handlers, but without stored values;
// carregaPagina puts those in each time an item is opened. In the yes/no groups built from simNao,
// index 0 is yes and index 1 is no, and the handlers rely on that order.
void TffabFabricaRacao::criaPaginas() {
    const QStringList simNao{Traduz(QStringLiteral("Sim")), Traduz(QStringLiteral("Não"))};
    tabNomeFabrica = pagina(vdPageControl1, "tabNomeFabrica");
    auto* lbNome = new QLabel(Traduz(QStringLiteral("Nome da Fábrica")), tabNomeFabrica);
    lbNome->setGeometry(20, 20, 300, 21);
    ebNome = new TvdEdit(tabNomeFabrica);
    ebNome->setObjectName(QStringLiteral("ebNome"));
    ebNome->setGeometry(20, 44, 400, 23);
    ebNome->setMaxLength(100);
    connect(ebNome, &QLineEdit::editingFinished, this, [this] { ebNomeExit(); });

    tabConfigProducao = pagina(vdPageControl1, "tabConfigProducao");
    rgControleEstoqueRacao =
        radio(tabConfigProducao, "rgControleEstoqueRacao", Traduz(QStringLiteral(" Como você deseja registrar a produção de ração? ")),
              {Traduz(QStringLiteral("Registrar a produção e a venda separadamente")),
               Traduz(QStringLiteral("Registrar somente a venda (a produção será registrada automaticamente)"))},
              QRect(20, 20, 620, 70));
    // Here the second option is the one that switches the setting on: index 1 means production is
    // recorded from the sale, the reverse of the yes/no groups.
    rgControleEstoqueRacao->OnClick = [this] { rgControleEstoqueRacaoClick(); };
    rgUtilizaNucleo = radio(tabConfigProducao, "rgUtilizaNucleo", Traduz(QStringLiteral(" Você produz núcleo / premix? ")), simNao,
                            QRect(20, 100, 620, 48), 2);
    rgUtilizaNucleo->OnClick = [this] { rgUtilizaNucleoClick(); };

    tabConfigCompra = pagina(vdPageControl1, "tabConfigCompra");
    auto* gbVariacao = new TGroupBox(Traduz(QStringLiteral(" Variação de preço na compra de ingrediente ")), tabConfigCompra);
    gbVariacao->setGeometry(20, 20, 620, 60);
    auto* lbVariacao = new QLabel(Traduz(QStringLiteral("Avisar quando o preço variar mais de")), gbVariacao);
    lbVariacao->setGeometry(12, 26, 230, 21);
    edPercentualCompra = percentual(gbVariacao, "edPercentualCompra", QRect(250, 26, 80, 21));
    connect(edPercentualCompra, &QLineEdit::editingFinished, this, [this] { edPercentualCompraExit(); });
    rgControlaQualidade = radio(tabConfigCompra, "rgControlaQualidade",
                                Traduz(QStringLiteral(" Você deseja controlar a qualidade dos ingredientes comprados? ")), simNao,
                                QRect(20, 90, 620, 48), 2);
    rgControlaQualidade->OnClick = [this] { rgControlaQualidadeClick(); };
    rgControlaRastreabilidade = radio(tabConfigCompra, "rgControlaRastreabilidade",
                                      Traduz(QStringLiteral(" Você deseja controlar a rastreabilidade dos ingredientes? ")), simNao,
                                      QRect(20, 148, 620, 48), 2);
    rgControlaRastreabilidade->OnClick = [this] { rgControlaRastreabilidadeClick(); };
    rgRegistraConsumoRacaoPelaCompra = radio(
        tabConfigCompra, "rgRegistraConsumoRacaoPelaCompra",
        Traduz(QStringLiteral("Você deseja registrar automaticamente o consumo de ração a partir da compra?")), simNao,
        QRect(20, 206, 620, 48), 2);
    rgRegistraConsumoRacaoPelaCompra->OnClick = [this] { rgRegistraConsumoRacaoPelaCompraClick(); };
    // Hidden from the start because the question applies to farms only; FormCreate shows it when
    // Fazenda answers true.
    rgRegistraConsumoRacaoPelaCompra->hide();

    tabConfigVenda = pagina(vdPageControl1, "tabConfigVenda");
    gbVendeInsumos = new TGroupBox(Traduz(QStringLiteral(" O que você vende? ")), tabConfigVenda);
    gbVendeInsumos->setObjectName(QStringLiteral("gbVendeInsumos"));
    gbVendeInsumos->setGeometry(5, 5, 620, 87);
    ckVendeIngrediente = caixa(gbVendeInsumos, "ckVendeIngrediente", Traduz(QStringLiteral("Ingrediente")), QRect(16, 22, 250, 20));
    ckVendeRacao = caixa(gbVendeInsumos, "ckVendeRacao", Traduz(QStringLiteral("Ração")), QRect(16, 42, 250, 20));
    ckVendeNucleo = caixa(gbVendeInsumos, "ckVendeNucleo", Traduz(QStringLiteral("Núcleo / Premix")), QRect(16, 62, 250, 20));
    for (TvdCheckBox* c : {ckVendeIngrediente, ckVendeRacao, ckVendeNucleo}) c->OnClick = [this] { ckVendeClick(); };
    // Builds one mark-up group and hands its field back through the edit reference. Only the size
    // is set here; the position comes from MostraConfiguracaoVenda, which stacks the visible
    // groups.
    const auto grupoVenda = [this](const char* nome, const char* titulo, TvdMoney*& edit, const char* nomeEdit) {
        auto* g = new TGroupBox(Traduz(QString::fromUtf8(titulo)), tabConfigVenda);
        g->setObjectName(QString::fromLatin1(nome));
        g->resize(620, 56);
        auto* l = new QLabel(Traduz(QStringLiteral("Adicionar ao custo o percentual de")), g);
        l->setGeometry(12, 24, 220, 21);
        edit = percentual(g, nomeEdit, QRect(240, 24, 80, 21));
        return g;
    };
    gbVendaIngrediente = grupoVenda("gbVendaIngrediente", "Preço sugerido na venda de ingrediente ", vdMoney1, "vdMoney1");
    gbVendaRacao = grupoVenda("gbVendaRacao", "Preço sugerido na venda de ração ", edPercentualVendaR, "edPercentualVendaR");
    gbVendaNucleo = grupoVenda("gbVendaNucleo", "Preço sugerido na venda de núcleo / premix ", edPercentualVendaMistura,
                               "edPercentualVendaMistura");
    // A mark-up typed lives in memory until the page is left.
    connect(vdMoney1, &QLineEdit::textEdited, this, [this] { ConfiguracaoFabrica.PeVendaIngrediente = vdMoney1->GetValor(); });
    // textEdited fires for typing only, not when the program sets the text. Filling the fields in
    // MostraConfiguracaoVenda therefore does not write their values back into the configuration.
    connect(edPercentualVendaR, &QLineEdit::textEdited, this, [this] { ConfiguracaoFabrica.PeVendaRacao = edPercentualVendaR->GetValor(); });
    connect(edPercentualVendaMistura, &QLineEdit::textEdited, this,
            [this] { ConfiguracaoFabrica.PeVendaNucleo = edPercentualVendaMistura->GetValor(); });

    tabCustos = pagina(vdPageControl1, "tabCustos");
    frmCustos = new TffrmCustos(tabCustos);
    frmCustos->move(20, 20);
    rgCustoSugerido = radio(tabCustos, "rgCustoSugerido",
                            Traduz(QStringLiteral(" Sugerir o valor de venda a partir do custo? ")), simNao, QRect(20, 180, 440, 48), 2);
    rgCustoSugerido->OnClick = [this] { rgCustoSugeridoClick(); };

    tabConfigRel = pagina(vdPageControl1, "tabConfigRel");
    frmPersonalizaRel = new TfrmPersonalizaRel(tabConfigRel);
    frmPersonalizaRel->move(8, 8);
    frmPersonalizaRel->spVisualizarPreview->OnClick = [this] {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        // The report lives on the stack and is destroyed when this handler ends, so nothing may
        // hold on to it after VisualizaDemonstracao returns.
        TfvdRelSimples relatorio(this, c);
        relatorio.setObjectName(QStringLiteral("relAgenda"));
        frmPersonalizaRel->VisualizaDemonstracao(*c, relatorio);
    };

    tabGerais = pagina(vdPageControl1, "tabGerais");
    auto* gbCasas = new TGroupBox(Traduz(QStringLiteral(" Casas decimais ")), tabGerais);
    gbCasas->setObjectName(QStringLiteral("gbCasasDecimaisCompra"));
    gbCasas->setGeometry(20, 20, 320, 90);
    // Builds one label, field and up-down trio and returns the two controls through references.
    // The field is read-only, so the number changes through the arrows and stays within min and
    // max.
    const auto casas = [gbCasas](const char* rotulo, const char* nome, int y, TvdEdit*& edit, TvdUpDown*& ud, int min, int max) {
        auto* l = new QLabel(Traduz(QString::fromUtf8(rotulo)), gbCasas);
        l->setGeometry(12, y, 150, 21);
        edit = new TvdEdit(gbCasas);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setGeometry(170, y, 60, 21);
        edit->setReadOnly(true);
        ud = new TvdUpDown(gbCasas);
        ud->Min = min;
        ud->Max = max;
        ud->SetAssociate(edit);
        ud->Posiciona();
    };
    casas("Valores", "moCasasDecimaisValor", 24, moCasasDecimaisValor, UpDownVl, MinDecimaisValor, MaxDecimaisValor);
    casas("Quantidades", "moCasasDecimaisQuantidade", 54, moCasasDecimaisQuantidade, UpDownQt, MinDecimaisQtdade, MaxDecimaisQtdade);
    UpDownVl->setObjectName(QStringLiteral("UpDownVl"));
    UpDownQt->setObjectName(QStringLiteral("UpDownQt"));
    connect(UpDownVl, &TvdUpDown::Click, this, [this] { CasasDecimaisClick(); });
    connect(UpDownQt, &TvdUpDown::Click, this, [this] { CasasDecimaisClick(); });
    rgMostraValor = radio(tabGerais, "rgMostraValor", Traduz(QStringLiteral(" Nas compras e vendas, digitar o ")),
                          {Traduz(QStringLiteral("Valor unitário")), Traduz(QStringLiteral("Valor total"))}, QRect(20, 120, 320, 48), 2);
    rgMostraValor->OnClick = [this] { rgMostraValorClick(); };

    tabEstoque = pagina(vdPageControl1, "tabEstoque");
    auto* gbEstoque = new TGroupBox(Traduz(QStringLiteral(" Não permitir estoque negativo de ")), tabEstoque);
    gbEstoque->setGeometry(20, 20, 400, 90);
    ckControlaEstoqueIngrediente = caixa(gbEstoque, "ckControlaEstoqueIngrediente", Traduz(QStringLiteral("Ingrediente")), QRect(16, 22, 250, 20));
    ckControlaEstoqueRacao = caixa(gbEstoque, "ckControlaEstoqueRacao", Traduz(QStringLiteral("Ração")), QRect(16, 42, 250, 20));
    ckControlaEstoqueNucleo = caixa(gbEstoque, "ckControlaEstoqueNucleo", Traduz(QStringLiteral("Núcleo / Premix")), QRect(16, 62, 250, 20));
    for (TvdCheckBox* c : {ckControlaEstoqueIngrediente, ckControlaEstoqueRacao, ckControlaEstoqueNucleo})
        c->OnClick = [this] { ckControlaEstoqueClick(); };
}

// Finishes the screen once the base has been created: button images, the user's stored period, the
// report customisation and the differences a farm needs.
void TffabFabricaRacao::FormCreate() {
    TfvdFormCadGrid2ListBase2002::FormCreate();
    const struct {
        TvdBitBtn* botao;
        const char *up, *over, *down;
    } imagens[] = {{Botao1, "RACAO_UP", "RACAO_OVER", "RACAO_DOWN"},
                   {btOperacao, "CADASTROS_UP", "CADASTROS_OVER", "CADASTROS_DOWN"},
                   {btConfiguracoes, "CONFIG_RACAO_UP", "CONFIG_RACAO_OVER", "CONFIG_RACAO_DOWN"},
                   {btAlternarVisualizacao, "ALTERNAR", "ALTERNAR_OVER", "ALTERNAR_DOWN"},
                   {spESColetiva, "INCLUIR_ITENS", "INCLUIR_ITENS_OVER", "INCLUIR_ITENS_DOWN"}};
    // A button gets its images only if the normal-state picture exists among the resources;
    // otherwise it keeps the look it has.
    for (const auto& i : imagens)
        if (!ImagemRecurso(QString::fromLatin1(i.up)).isNull())
            CarregaBitmapsBotao(i.botao, QString::fromLatin1(i.up), QString::fromLatin1(i.over), QString::fromLatin1(i.down));
    PeriodoPadrao();
    frmPersonalizaRel->CarregaPersonalizacao();
    // The choice is set outside a page load, with m_carregando off. Should this raise the click
    // handler it does no harm, since the handler finds the same value already in ContextoGranja,
    // or no farm, and returns.
    rgRegistraConsumoRacaoPelaCompra->setVisible(Fazenda());
    rgRegistraConsumoRacaoPelaCompra->SetItemIndex(ContextoGranja.flConsumoRacaoPelaCompra ? 0 : 1);
    // On a farm the wording covers consumption as well as sale. The order of the two options stays
    // the same, because the handler goes by the index.
    if (Fazenda()) {
        rgControleEstoqueRacao->SetItems({Traduz(QStringLiteral("Registrar a produção e a venda/consumo separadamente")),
                                          Traduz(QStringLiteral("Registrar somente a venda/consumo (a produção de ração será registrada "
                                                                "automaticamente)"))});
    }
}

// Loads the filter this user last stored for this company and makes it the period of the screen.
// Without a connection, a company or a user the filter stays empty. AplicaFiltro also calls this
// to read back what the dialog stored.
void TffabFabricaRacao::PeriodoPadrao() {
    Filtro = {};
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (c && !empresa().trimmed().isEmpty() && !usuario().trimmed().isEmpty()) Filtro = LeFiltroFabrica(*c, empresa(), usuario());
    // The period is emptied first. A filter with neither a day count nor dates would otherwise
    // leave the previous period in force.
    SetPeriodo(QString(), QDate(), QDate());
    // A quick period in days takes precedence over dates. SetPeriodo takes the end before the
    // start: a filter from 1 to 31 March is passed as an empty day text, 31 March, 1 March.
    // Swapping the two would turn the range around.
    if (!Filtro.dias.isEmpty()) SetPeriodo(Filtro.dias, QDate(), QDate());
    else if (Filtro.inicial.isValid() || Filtro.final.isValid()) SetPeriodo(QString(), Filtro.final, Filtro.inicial);
    // The base runs after the stored period is in place, so whatever default it applies starts
    // from the user's choice and not from an empty period.
    TfvdFormCadGrid2ListBase2002::PeriodoPadrao();
}

void TffabFabricaRacao::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    pnBotoes->OrganizaBotoes();
    SelecionaBotao(Botao1);
}

// The period and filter bars belong to the operations group only. The other groups hide all three
// panels here, after the base has reacted to the change.
void TffabFabricaRacao::pnBotoesvdOnChange() {
    TfvdFormCadGrid2ListBase2002::pnBotoesvdOnChange();
    const bool operacao = GrupoAtual() == GrupoFabrica::Operacao;
    pnFiltroBottom->setVisible(operacao);
    if (!operacao) {
        pnFiltro->hide();
        pnBarFiltro->hide();
    }
}

int TffabFabricaRacao::GrupoAtual() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    // -1 stands for no button selected, so CarregaItens can be called before a group has been
    // chosen.
    return b ? b->Tag() : -1;
}

int TffabFabricaRacao::ItemAtual() const { return ListEsq->vdItemID(); }

void TffabFabricaRacao::CarregaItens() {
    SetTituloTela(Traduz(QStringLiteral("LANÇAMENTOS")));
    switch (GrupoAtual()) {
        case GrupoFabrica::Operacao: CarregaItensOperacao(); break;
        case GrupoFabrica::Cadastros: CarregaItensCadastros(); break;
        case GrupoFabrica::Configuracoes: CarregaItensConfiguracoes(); break;
        default: break;
    }
}

namespace {
// Adds the items under their group nodes (a group node is made once, at its first item).
void adicionaItens(TvdTreeView* arvore, const QList<TItemFabrica>& itens) {
    QTreeWidgetItem* grupo = nullptr;
    QString atual;
    for (const TItemFabrica& i : itens) {
        // A new node is made whenever the group name differs from the one just before, so items of
        // one group must follow each other in the list. The order A, A, B, A would give three
        // nodes, with A twice.
        if (!grupo || i.grupo != atual) {
            grupo = arvore->AdicionaItem(nullptr, Traduz(i.grupo), 2, 2, {});
            atual = i.grupo;
        }
        if (grupo) arvore->AdicionaItem(grupo, Traduz(i.caption), 1, 0, i.Linha());
    }
}
}  // namespace

// The items depend on the farm flag and on the settings at the moment the tree is filled. A
// setting changed afterwards, such as the use of nucleus, reaches the tree when it is filled
// again.
void TffabFabricaRacao::CarregaItensOperacao() {
    ListEsq->SetNomeDono(objectName());
    adicionaItens(ListEsq, ItensFabrica(GrupoFabrica::Operacao, Fazenda(), ConfiguracaoFabrica));
}

void TffabFabricaRacao::CarregaItensCadastros() {
    ListEsq->SetNomeDono(objectName());
    adicionaItens(ListEsq, ItensFabrica(GrupoFabrica::Cadastros, Fazenda(), ConfiguracaoFabrica));
}

void TffabFabricaRacao::CarregaItensConfiguracoes() {
    ListEsq->SetNomeDono(objectName());
    adicionaItens(ListEsq, ItensFabrica(GrupoFabrica::Configuracoes, Fazenda(), ConfiguracaoFabrica));
}

// Shows the title as group and item, joined by a dash. A group node has no parent, so for it the
// title set by the base stays.
void TffabFabricaRacao::MostraItem() {
    TfvdFormCadGrid2ListBase2002::MostraItem();
    QTreeWidgetItem* atual = ListEsq->currentItem();
    if (atual && atual->parent()) {
        lbTitulo->setText(atual->parent()->text(0) + QStringLiteral(" - ") + atual->text(0));
        lbTitulo->adjustSize();
    }
}

// The rations list takes no period, hence the two empty dates. AtualizaDados opens this item
// through here instead of calling AbreListaFabrica itself.
void TffabFabricaRacao::AbreRacoes() {
    AbreListaFabrica(*qyDados, ItemFabrica::Racao, Fazenda(), Filtro, {}, {});
}

// This and the two methods below are the points where the herd variant puts in its own entry
// forms. This one sets the form itself and so must run after the general form name was set; the
// other two only return a name.
void TffabFabricaRacao::DefineFormularioVendaRacao() { SetFormularioCadastro(QStringLiteral("ffabCadVendaRacaoIAE")); }
QString TffabFabricaRacao::RetornaFormularioCompraRacao() { return QStringLiteral("ffabCadCompraRacaoIAE"); }
QString TffabFabricaRacao::RetornaFormularioIngrediente() { return QStringLiteral("ffabCadIngredienteIAE"); }

void TffabFabricaRacao::mostraPagina(QWidget* p) {
    if (vdPageControl1->currentWidget() != p) vdPageControl1->setCurrentWidget(p);
}

// Rebuilds the list's columns for an item. The field names must match those of the query
// AbreListaFabrica opens, and AplicaColunas has to follow once the query is open. Items without a
// case are left with no columns.
void TffabFabricaRacao::colunas(int item) {
    QList<TvdColumn>& c = gridLista->Columns();
    c.clear();
    const auto col = [this](const char* campo, const QString& titulo, int largura) -> TvdColumn& {
        return gridLista->AddColumn(QString::fromLatin1(campo), titulo, largura);
    };
    // The number of decimals follows the settings with a lower limit: three quantity decimals give
    // #,##0.000, and a setting of zero still gives #,##0.0. The limit also keeps the format from
    // ending in a bare decimal point.
    const QString qt = QStringLiteral("#,##0.") + QString(qMax(1, ConfiguracaoFabrica.CasasQuantidade()), QLatin1Char('0'));
    // Money keeps at least two decimals, even when fewer are configured.
    const QString vl = QStringLiteral("#,##0.") + QString(qMax(2, ConfiguracaoFabrica.CasasValor()), QLatin1Char('0'));
    switch (item) {
        case ItemFabrica::Ingrediente:
            col("cdIngrediente", Traduz(QStringLiteral("Código")), 60);
            col("nmIngrediente", Traduz(QStringLiteral("Nome")), 220);
            col("nmGrupoIngrediente", Traduz(QStringLiteral("Grupo")), 150);
            col("qtEstoqueMinimo", Traduz(QStringLiteral("Estoque Mínimo")), 110).vdDisplayFormat = qt;
            col("qtEstoqueAtual", Traduz(QStringLiteral("Estoque Atual")), 110).vdDisplayFormat = qt;
            break;
        case ItemFabrica::CompraIngrediente:
        case ItemFabrica::VendaIngrediente:
        case ItemFabrica::CompraRacao:
        case ItemFabrica::VendaRacao:
        case ItemFabrica::VendaNucleo: {
            // Five purchase and sale lists share one layout. These flags choose the product's name
            // field, the quantity and total fields, and whether the other party is called supplier
            // or buyer.
            const bool ingrediente = item == ItemFabrica::CompraIngrediente || item == ItemFabrica::VendaIngrediente;
            const bool nucleo = item == ItemFabrica::VendaNucleo;
            const bool compra = item == ItemFabrica::CompraIngrediente || item == ItemFabrica::CompraRacao;
            col("dtLancamento", Traduz(QStringLiteral("Data")), 80);
            if (ingrediente) col("nmIngrediente", Traduz(QStringLiteral("Ingrediente")), 200);
            else if (nucleo) col("nmNucleo", Traduz(QStringLiteral("Núcleo")), 200);
            else col("nmRacao", Traduz(QStringLiteral("Ração")), 200);
            // The quantity field has a different name in each query: qtIngrediente for
            // ingredients, qtNucleoF for nucleus and qtRacaoF for rations. The total follows a
            // simpler split, vlTotal for ingredients and vlTotalF for the other two.
            col(ingrediente ? "qtIngrediente" : nucleo ? "qtNucleoF" : "qtRacaoF", Traduz(QStringLiteral("Quantidade (kg)")), 100)
                .vdDisplayFormat = qt;
            col("vlUnitario", Traduz(QStringLiteral("Unitário (R$)")), 90).vdDisplayFormat = vl;
            col(ingrediente ? "vlTotal" : "vlTotalF", Traduz(QStringLiteral("Total (R$)")), 90).vdDisplayFormat = vl;
            col("nuNota", Traduz(QStringLiteral("Número Nota")), 80);
            col("nmEntidade", Traduz(compra ? QStringLiteral("Fornecedor") : QStringLiteral("Comprador")), 200);
            if (item == ItemFabrica::VendaIngrediente || item == ItemFabrica::VendaNucleo || item == ItemFabrica::VendaRacao)
                col("deObservacao", Traduz(QStringLiteral("Observação")), 200);
            // A sale shows the lot only when traceability is on and production is generated from
            // the sale. With production recorded separately, the lot column appears in the
            // production list alone.
            if (item == ItemFabrica::VendaRacao && ConfiguracaoFabrica.ControlaRastreabilidade && ConfiguracaoFabrica.ProduzRacaoPeloConsumo)
                col("cdLoteProducao", Traduz(Fazenda() ? QStringLiteral("Lote") : QStringLiteral("Lote de Produção")), 100);
            break;
        }
        case ItemFabrica::Acerto:
            col("dtAcerto", Traduz(QStringLiteral("Data")), 90);
            col("nmFuncionario", Traduz(QStringLiteral("Funcionário")), 250);
            break;
        case ItemFabrica::FormulaNucleo:
        case ItemFabrica::Nucleo:
            col("cdNucleo", Traduz(QStringLiteral("Código")), 60);
            col("nmNucleo", Traduz(QStringLiteral("Núcleo")), 200);
            col("nmGrupoRacao", Traduz(QStringLiteral("Grupo")), 130);
            col("qtPesoTotal", Traduz(QStringLiteral("Peso Fórmula (kg)")), 110).vdDisplayFormat = qt;
            col("dtComposicao", Traduz(QStringLiteral("Últ. Alteração")), 90);
            break;
        case ItemFabrica::ProducaoNucleo:
            col("dtLancamento", Traduz(QStringLiteral("Data")), 80);
            col("nmNucleo", Traduz(QStringLiteral("Núcleo")), 220);
            col("qtNucleoF", Traduz(QStringLiteral("Quantidade (kg)")), 110).vdDisplayFormat = qt;
            break;
        case ItemFabrica::Racao:
        case ItemFabrica::FormulaRacao:
            col("cdRacao", Traduz(QStringLiteral("Código")), 60);
            col("nmRacao", Traduz(QStringLiteral("Ração")), 200);
            col("nmGrupoRacao", Traduz(QStringLiteral("Categoria")), 120);
            // Registration and formula list share the first three columns. The registration then
            // shows the kind of ration plus the phases on a farm or the weekly production
            // elsewhere; the formula list shows the weight and the date of the last change.
            if (item == ItemFabrica::Racao) {
                col("Tipo", Traduz(QStringLiteral("Tipo de Ração")), 140);
                if (Fazenda()) col("Fases", Traduz(QStringLiteral("Fases onde a ração é utilizada")), 200);
                else col("ProducaoSemanal", Traduz(QStringLiteral("Produção Semanal (Kg)")), 130).vdDisplayFormat = qt;
            } else {
                col("qtPesoTotal", Traduz(QStringLiteral("Peso Fórmula (kg)")), 110).vdDisplayFormat = qt;
                col("dtComposicao", Traduz(QStringLiteral("Últ. Alteração")), 90);
            }
            break;
        case ItemFabrica::ProducaoRacao:
            col("dtLancamento", Traduz(QStringLiteral("Data")), 80);
            col("nmRacao", Traduz(QStringLiteral("Ração")), 200);
            col("qtRacaoF", Traduz(QStringLiteral("Quantidade (kg)")), 110).vdDisplayFormat = qt;
            if (ConfiguracaoFabrica.ControlaRastreabilidade)
                col("cdLoteProducao", Traduz(Fazenda() ? QStringLiteral("Lote") : QStringLiteral("Lote de Produção")), 100);
            // The column is titled as remarks but is bound to the automatic flag; the grid's
            // OnGetText turns that flag into a readable sentence or a blank.
            col("flGeradoAutomatico", Traduz(QStringLiteral("Observações")), 300);
            break;
        case ItemFabrica::Entidade:
            col("cdEntidade", Traduz(QStringLiteral("Código")), 60);
            col("nmEntidade", Traduz(QStringLiteral("Nome")), 250);
            col("nmMunicipio", Traduz(QStringLiteral("Município")), 180);
            col("Sigla", Traduz(QStringLiteral("UF")), 40);
            break;
        case ItemFabrica::Funcionario:
            col("cdFuncionario", Traduz(QStringLiteral("Código")), 60);
            col("nmFuncionario", Traduz(QStringLiteral("Nome")), 250);
            break;
        case ItemFabrica::Contas:
            col("Nome", Traduz(QStringLiteral("Receitas e Despesas")), 400);
            break;
        case ItemFabrica::Municipio:
            col("cdMunicipio", Traduz(QStringLiteral("Código")), 60);
            col("nmMunicipio", Traduz(QStringLiteral("Município")), 250);
            col("Sigla", Traduz(QStringLiteral("UF")), 40);
            break;
        case ItemFabrica::Estado:
            col("cdUF", Traduz(QStringLiteral("Código")), 60);
            col("nmUF", Traduz(QStringLiteral("Estado")), 250);
            col("Sigla", Traduz(QStringLiteral("Sigla")), 50);
            break;
        case ItemFabrica::Pais:
            col("cdPais", Traduz(QStringLiteral("Código")), 60);
            col("nmPais", Traduz(QStringLiteral("País")), 250);
            break;
        case ItemFabrica::ItemQualidade:
            col("cdItemQualidade", Traduz(QStringLiteral("Código")), 60);
            col("nmItemQualidade", Traduz(QStringLiteral("Item de Qualidade")), 250);
            col("nmUnidade", Traduz(QStringLiteral("Unidade")), 80);
            break;
        default:
            break;
    }
}

bool TffabFabricaRacao::UsaFiltroPeriodo() { return UsaFiltroPeriodoFabrica(ItemAtual()); }

// A day count of zero is enough to answer true. AplicaFiltro sets it after the dialog is
// confirmed, so a choice made without any period still counts as a filter.
bool TffabFabricaRacao::TemFiltro() {
    // The filter bar is hidden while a filter shows: that alone does not drop the quick period.
    return !Filtro.dias.isEmpty() || DataInicial().isValid() || DataFinal().isValid() || GetDiasFiltro() == 0;
}

// Answers only whether the filter holds some code, as 1 or 0; the codes themselves stay in Filtro.
int TffabFabricaRacao::PegaCodigoFiltro() { return Filtro.TemCodigo() ? 1 : 0; }

// Loads whatever the current item needs and may be called again for the same item. Buttons,
// columns, form names and the detail pane are all decided anew on each run, because the item shown
// before may have changed any of them.
void TffabFabricaRacao::AtualizaDados() {
    TCursorEspera espera;
    const int item = ItemAtual();
    try {
        TfvdFormCadGrid2ListBase2002::AtualizaDados();
        // The entry form is emptied first, so a settings page does not inherit the form of the
        // list shown before it. List items get theirs further down.
        SetFormularioCadastro(QString());
        spVisualizar->SetvdFormName(FormularioRelatorioFabrica(item));
        spFiltro->SetvdFormName(QStringLiteral("ffabFiltroMovRacao"));
        vdPanel2->setVisible(item > 0 && item < 41);
        qyDados->Close();
        // Items from 41 on are settings pages, and zero or less means no item. Both stop here with
        // qyDados already closed, which makes the row colouring and qyDadosAfterScroll return at
        // once.
        if (item >= 41 || item <= 0) {
            if (item >= 41) carregaPagina(item);
            pnFiltroBottom->hide();
            spESColetiva->hide();
            return;
        }
        mostraPagina(tabLista);
        TvdConnection* c = vdAplicacao.GetADOConnection();
        if (!c) return;
        qyDados->SetConnection(c);
        qyFormula->SetConnection(c);
        GuardaPeriodo();
        // The general table gives the form name, then the overridable methods replace it for
        // purchases of ration and for ingredients, so the herd variant takes effect here.
        QString form = FormularioFabrica(item, Fazenda());
        if (item == ItemFabrica::CompraRacao) form = RetornaFormularioCompraRacao();
        if (item == ItemFabrica::Ingrediente) form = RetornaFormularioIngrediente();
        // An item before may have hidden a button; each item decides again.
        for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) b->show();
        SetFormularioCadastro(form);
        // Has to come after the call above, which would otherwise overwrite the sale form this
        // method sets.
        if (item == ItemFabrica::VendaRacao) DefineFormularioVendaRacao();
        if (item == ItemFabrica::Racao && Fazenda()) {
            // The herd's ration registration decides what the farm may do with rations here too.
            bool inclusao = true, alteracao = true;
            // Both permissions start as granted, so the buttons stay available unless the lookup
            // takes one away. The insert permission also governs deleting; the edit permission
            // governs only editing. The matching menu entries follow the buttons.
            RetornaPermissaoTela(*c, QStringLiteral("fmrCadRacaoIAE"), inclusao, alteracao);
            spIncluir->setVisible(inclusao);
            spExcluir->setVisible(inclusao);
            Incluir1->setVisible(inclusao);
            Excluir1->setVisible(inclusao);
            spEditar->setVisible(alteracao);
            Editar1->setVisible(alteracao);
        }
        colunas(item);
        // Only period items of the operations group are limited by dates. For all others two
        // invalid dates are passed to AbreListaFabrica.
        const bool periodo = UsaFiltroPeriodo() && GrupoAtual() == GrupoFabrica::Operacao;
        const QDate inicio = periodo ? CopiaInicial() : QDate(), fim = periodo ? CopiaFinal() : QDate();
        if (item == ItemFabrica::Racao) AbreRacoes();
        else AbreListaFabrica(*qyDados, item, Fazenda(), Filtro, inicio, fim);
        // The columns were defined before the query was opened and are applied now that its fields
        // exist.
        gridLista->AplicaColunas();
        // A formula belongs to a ration or nucleus that already exists, so these lists offer
        // editing only. This must stay after the loop that shows the three buttons again, or that
        // loop would undo it.
        if (item == ItemFabrica::FormulaNucleo || item == ItemFabrica::FormulaRacao) {
            spIncluir->hide();
            spExcluir->hide();
        }
        // When production comes from the sale or consumption, its rows are not entered by hand, so
        // all three buttons go. The double click and the collective entry depend on these buttons
        // and disappear with them.
        if (item == ItemFabrica::ProducaoRacao && ConfiguracaoFabrica.ProduzRacaoPeloConsumo) {
            spIncluir->hide();
            spEditar->hide();
            spExcluir->hide();
        }
        if (item == ItemFabrica::ItemQualidade) spFiltro->hide();
        const bool detalhe = item == ItemFabrica::Acerto || item == ItemFabrica::FormulaNucleo || item == ItemFabrica::ProducaoNucleo ||
                             item == ItemFabrica::FormulaRacao || item == ItemFabrica::ProducaoRacao;
        // Widget 1 of the splitter is the detail pane, added after the list. It is shown for the
        // five items whose rows have a composition or counted items to display.
        spDetalhe->widget(1)->setVisible(detalhe);
        btAlternarVisualizacao->setVisible(item == ItemFabrica::FormulaNucleo || item == ItemFabrica::FormulaRacao);
        // The adjustments' items read the balances at each count, prepared once per visit.
        if (item == ItemFabrica::Acerto) fabSQLFirebird.AtualizaSaldoAcertoEstoque(*qyFormula, true, ConfiguracaoFabrica.UtilizaNucleo, true);
        if (qyDados->RecordCount() > 0) gridLista->selectRow(0);
        // selectRow triggers the row handler only if the current row changes, and an empty list
        // selects nothing. The direct call fills or empties the detail pane in those cases too.
        if (detalhe) qyDadosAfterScroll();
        if (GrupoAtual() == GrupoFabrica::Operacao) textoFiltro(item);
        else {
            pnFiltroBottom->hide();
        }
        DispoeControles();
    } catch (...) {
        // If loading fails the button is still brought in line with the new item before the error
        // goes on; otherwise it would keep the state of the item shown before.
        spESColetiva->setVisible(!TipoColetivaFabrica(item).isEmpty() && spIncluir->isVisibleTo(this));
        throw;
    }
    // The collective entry needs both a collective type for the item and a visible insert button,
    // so whatever hides the insert button, permissions included, hides this one as well.
    spESColetiva->setVisible(!TipoColetivaFabrica(item).isEmpty() && spIncluir->isVisibleTo(this));
    if (spESColetiva->isVisibleTo(this)) {
        spESColetiva->SetvdFormName(FormularioColetivaFabrica(Fazenda()));
        spESColetiva->move(spFiltro->x() + spFiltro->width() + 4, spFiltro->y());
        // the buttons' strip is as wide as its six buttons: it grows to the left to show this one
        QWidget* faixa = spESColetiva->parentWidget();
        const int direita = spESColetiva->x() + spESColetiva->width();
        // The strip grows without moving its right edge. A strip at x 400 with width 600 ends at
        // 1000; if the button needs 700, the strip moves to x 300 with width 700 and still ends at
        // 1000.
        if (faixa->width() < direita) {
            faixa->move(faixa->x() - (direita - faixa->width()), faixa->y());
            faixa->resize(direita, faixa->height());
        }
    }
}

void TffabFabricaRacao::textoFiltro(int item) {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    QString periodo;
    // A period the user chose is described first. The default day count is mentioned only when the
    // filter also holds a code; with no code and no chosen period the period text stays empty, so
    // a default alone is not presented as a filter.
    if (UsaFiltroPeriodo() && (!Filtro.dias.isEmpty() || DataInicial().isValid() || DataFinal().isValid()))
        periodo = RetornaTextoPeriodo(Filtro.dias, DataInicial(), DataFinal());
    else if (UsaFiltroPeriodo() && Filtro.TemCodigo() && GetDiasFiltro() > 0)
        periodo = RetornaTextoPeriodo(QString::number(GetDiasFiltro()), {}, {});
    IniciaTextoFiltro();
    const QString texto = TextoFiltroFabrica(*c, item, Filtro, periodo);
    if (texto.isEmpty()) {
        MarcaSemFiltro();
        // The formulas take no period: their bar stays hidden.
        MostraFiltro(!UsaFiltroPeriodo());
    } else {
        vdLabelFiltro->setText(texto);
        vdLabelFiltro->adjustSize();
        MarcaFiltroAtivo();
        MostraFiltro(true);
    }
    PosicionaFiltro();
}

// Fills the chart and the table from the same open qyFormula. Callers must have loaded the query
// first and name the two fields that hold the ingredient and its amount, since the ration and
// nucleus queries name them differently.
void TffabFabricaRacao::desenhaFormula(const QString& campoNome, const QString& campoValor) {
    QStringList nomes;
    QList<double> valores;
    QList<QColor> cores;
    // The rows walked from the last to the first, each in the colour of its position.
    for (int i = qyFormula->RecordCount() - 1; i >= 0; --i) {
        // Prepending while walking backwards leaves the lists in row order: with three rows the
        // walk goes 2, 1, 0 and the lists end as 0, 1, 2. The query is left on its first row.
        qyFormula->MoveTo(i);
        nomes.prepend(qyFormula->FieldByName(campoNome).AsString().trimmed());
        valores.prepend(qyFormula->FieldByName(campoValor).AsFloat());
        cores.prepend(CorLinhaFormula(i));
    }
    Chart1->Limpa();
    Chart1->SetCategorias(nomes);
    Chart1->SetCoresCategorias(cores);
    Chart1->AdicionaSerie({Traduz(QStringLiteral("Fórmula")), valores, QColor()});
    gridFormula->Columns().clear();
    gridFormula->AddColumn(campoNome, Traduz(QStringLiteral("Nome")), 200);
    gridFormula->AddColumn(campoValor, Traduz(QStringLiteral("Fórmula")), 100).vdDisplayFormat = QStringLiteral("#,##0.000");
    gridFormula->AplicaColunas();
}

// Refreshes the detail pane for the selected row. It runs on every change of the current row and
// once from AtualizaDados after a list with details is opened; for items without a detail the
// switch does nothing.
void TffabFabricaRacao::qyDadosAfterScroll() {
    const int item = ItemAtual();
    if (!qyDados->Active()) return;
    // With no current row the first one is used, and an empty list is never moved. The grid's row
    // number is also the record's position in qyDados.
    const int linha = gridLista->currentIndex().isValid() ? gridLista->currentIndex().row() : 0;
    const bool vazio = qyDados->RecordCount() == 0;
    if (!vazio) qyDados->MoveTo(linha);
    // An empty list, a field the query lacks and a null value all read as an empty string, so the
    // cases below have one kind of absence to handle.
    const auto campo = [this, vazio](const char* c) {
        if (vazio || qyDados->IndiceCampo(QLatin1String(c)) < 0) return QString();
        const TvdField f = qyDados->FieldByName(QLatin1String(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    // The loaders expect a code, so an absent one is passed as -1 instead of as empty text. An
    // empty list thus still goes through the same loading and drawing steps.
    const auto ouMenosUm = [](const QString& v) { return v.isEmpty() ? QStringLiteral("-1") : v; };
    try {
        switch (item) {
            case ItemFabrica::FormulaRacao: {
                const QString composicao = campo("cdComposicaoRacaoAtual");
                // A ration bought ready, marked C, or one without a current composition has
                // nothing to draw. The old formula is closed and the chart emptied, so the
                // previous row's data does not linger behind the message. An empty list does not
                // come in here; it goes on with -1.
                if (!vazio && (campo("flTipoEntrada") == QLatin1String("C") || composicao.isEmpty())) {
                    qyFormula->Close();
                    Chart1->Limpa();
                    pnRacaoSemFormula->setText(TextoRacaoSemFormula(campo("nmRacao")));
                    pnDetalhe->setCurrentWidget(pnRacaoSemFormula);
                    btAlternarVisualizacao->hide();
                    return;
                }
                btAlternarVisualizacao->show();
                fabSQLFirebird.CarregaFormulaRacao(*qyFormula, ouMenosUm(composicao), true);
                desenhaFormula(QStringLiteral("nome"), QStringLiteral("qtFormula"));
                // Leaves the message page only. If the user had switched to the table, moving to
                // another ration with a formula keeps the table.
                if (pnDetalhe->currentWidget() == pnRacaoSemFormula) pnDetalhe->setCurrentWidget(Chart1);
                break;
            }
            case ItemFabrica::FormulaNucleo:
                fabSQLFirebird.CarregaFormulaNucleo(*qyFormula, ouMenosUm(campo("cdComposicaoNucleoAtual")), true);
                desenhaFormula(QStringLiteral("nmIngrediente"), QStringLiteral("qtIngrediente"));
                if (pnDetalhe->currentWidget() == pnRacaoSemFormula) pnDetalhe->setCurrentWidget(Chart1);
                break;
            case ItemFabrica::ProducaoRacao:
                // For a production the key is the entry's own code and the last argument is false,
                // whereas the formula list passes the current composition with true. The table is
                // then forced, since the switch button is hidden for productions.
                fabSQLFirebird.CarregaFormulaRacao(*qyFormula, ouMenosUm(campo("cdLancamentoRacao")), false);
                desenhaFormula(QStringLiteral("nome"), QStringLiteral("qtFormula"));
                pnDetalhe->setCurrentWidget(gridFormula);
                break;
            case ItemFabrica::ProducaoNucleo:
                fabSQLFirebird.CarregaFormulaNucleo(*qyFormula, ouMenosUm(campo("cdLancamentoNucleo")), false);
                desenhaFormula(QStringLiteral("nmIngrediente"), QStringLiteral("qtIngrediente"));
                pnDetalhe->setCurrentWidget(gridFormula);
                break;
            case ItemFabrica::Acerto: {
                fabSQLFirebird.SelecionaItensAcertoEstoque(*qyFormula, ouMenosUm(campo("cdAcertoEstoque")), {}, {}, {}, {}, {}, {}, {}, {},
                                                           {}, true, ConfiguracaoFabrica.UtilizaNucleo, true, false);
                // Adjustments have several text columns and no share to draw, so the table gets
                // its own columns here instead of going through desenhaFormula.
                gridFormula->Columns().clear();
                gridFormula->AddColumn(QStringLiteral("Tipo"), Traduz(QStringLiteral("Tipo")), 80);
                gridFormula->AddColumn(QStringLiteral("nmProduto"), Traduz(QStringLiteral("Nome")), 180);
                gridFormula->AddColumn(QStringLiteral("nmGrupo"), Traduz(QStringLiteral("Grupo")), 120);
                gridFormula->AddColumn(QStringLiteral("qtDiferenca"), Traduz(QStringLiteral("Diferença")), 90);
                gridFormula->AplicaColunas();
                pnDetalhe->setCurrentWidget(gridFormula);
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& e) {
        // The error is shown here and goes no further, because this method also runs from a Qt
        // signal, where an exception must not escape. Closing the query keeps the pane from
        // holding the data of another row.
        qyFormula->Close();
        MensagemErro(MensagemDaExcecao(e));
    }
}

// Applies a filter handed in by code, without the dialog: it is stored for the user, turned into
// the screen's period and the list is reloaded. Without a connection it still takes effect in
// memory.
void TffabFabricaRacao::AplicaFiltroFabrica(const TFiltroFabrica& f) {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    TFiltroFabrica novo = f;
    // An item without a period cannot have changed it, so the period in force is carried over.
    // Otherwise filtering such a list would erase the period chosen for the other items.
    if (!UsaFiltroPeriodo()) {
        novo.dias = Filtro.dias;
        novo.inicial = Filtro.inicial;
        novo.final = Filtro.final;
    }
    if (c) GravaFiltroFabrica(*c, empresa(), usuario(), novo);
    Filtro = novo;
    SetPeriodo(QString(), QDate(), QDate());
    if (!Filtro.dias.isEmpty()) SetPeriodo(Filtro.dias, QDate(), QDate());
    else if (Filtro.inicial.isValid() || Filtro.final.isValid()) SetPeriodo(QString(), Filtro.final, Filtro.inicial);
    // The default day count survives only if the filter has no period of its own. With 30 quick
    // days or a start date set it becomes 0, so the default does not compete with the explicit
    // period.
    SetDiasFiltro(Filtro.dias.isEmpty() && !Filtro.inicial.isValid() && !Filtro.final.isValid() ? GetDiasFiltro() : 0);
    AtualizaDados();
}

// Tells the dialog which item it filters and the letter of the product kind, so it can adapt its
// fields. The base is called first even when there is no form.
void TffabFabricaRacao::PreparaFiltro(QObject* sender, QWidget* formFiltro) {
    TfvdFormCadGrid2ListBase2002::PreparaFiltro(sender, formFiltro);
    if (!formFiltro) return;
    formFiltro->setProperty("vdItemID", ItemAtual());
    formFiltro->setProperty("vdTipoProduto", QString(LetraFiltroFabrica(ItemAtual())));
}

void TffabFabricaRacao::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    // Any answer other than OK leaves the filter and the list as they are.
    if (resultado != mrOk) return;
    // The dialog keeps its choice in the user's row: read it back.
    PeriodoPadrao();
    SetDiasFiltro(0);
    AtualizaDados();
}

// The stored filter is removed as well as the one in memory; clearing only the memory would bring
// the old filter back the next time PeriodoPadrao reads it. The base goes last, when Filtro is
// already empty.
void TffabFabricaRacao::LimpaFiltro() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (c && !empresa().trimmed().isEmpty() && !usuario().trimmed().isEmpty()) LimpaFiltroFabrica(*c, empresa(), usuario());
    Filtro = {};
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
}

// Asks GuardaFabrica whether the selected row may be changed (alterar true) or deleted (false). An
// empty answer allows it; any other text is shown and EAbortSilencioso is thrown to stop the
// caller. The list must not be empty, so both callers run VerificaGridVazio first.
void TffabFabricaRacao::guarda(bool alterar) {
    const int item = ItemAtual();
    const QModelIndex atual = gridLista->currentIndex();
    qyDados->MoveTo(atual.isValid() ? atual.row() : 0);
    const auto campo = [this](const char* c) {
        if (qyDados->IndiceCampo(QLatin1String(c)) < 0) return QString();
        const TvdField f = qyDados->FieldByName(QLatin1String(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    // Gathers the fields that the rules of different items look at. Those the current list does
    // not have stay empty.
    TLinhaFabrica l;
    l.identacao = campo("Identacao");
    l.cdConta = campo("cdConta");
    l.tipo = campo("Tipo");
    l.nmConta = campo("nmConta");
    l.flGeradoAutomatico = campo("flGeradoAutomatico");
    l.cdOrigemLancamento = campo("cdOrigemLancamento");
    l.nmEntidade = campo("nmEntidade");
    l.flIntegradora = campo("flIntegradora");
    const QString recusa = GuardaFabrica(item, l, alterar);
    if (recusa.isEmpty()) return;
    MensagemErro(recusa);
    throw EAbortSilencioso();
}

void TffabFabricaRacao::spEditarClick() {
    VerificaGridVazio(MsgSemAlterar);
    guarda(true);
}

// Nothing is deleted in this method: it only checks, and returning normally means that neither the
// empty-grid check nor the row's rule objected.
void TffabFabricaRacao::spExcluirClick() {
    VerificaGridVazio(MsgSemExcluir);
    guarda(false);
}

void TffabFabricaRacao::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    // Set before the cast below, so the collective form receives its type even if it is not one of
    // the confirm/cancel registration forms.
    if (sender == spESColetiva && formCadastro) formCadastro->setProperty("vdTipo", TipoColetivaFabrica(ItemAtual()));
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    // Forms of any other class are prepared by the base alone; the registration forms skip the
    // base and are set up below.
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    const int linha = gridLista->currentIndex().row();
    // Editing and deleting work on the selected record, so qyDados is placed on it before the form
    // sees it. An insert leaves the position alone, and with no current row the index is -1 and
    // nothing moves.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    // Comes last: the mode, the dataset and the connection have to be in place when the form
    // prepares itself.
    cad->PreparaTela();
}

// Only the costs page can keep the screen open. It is saved here if it is the page on display and
// has been filled; a refusal answers false and closeEvent then ignores the close request.
bool TffabFabricaRacao::PodeFechar() {
    if (vdPageControl1->currentWidget() == tabCustos && m_custosMostrado) return GravaCustos();
    return true;
}

void TffabFabricaRacao::closeEvent(QCloseEvent* e) {
    if (!PodeFechar()) {
        e->ignore();
        return;
    }
    TfvdFormCadGrid2ListBase2002::closeEvent(e);
}

// ----------------------------------------------------------------------------- settings pages

void TffabFabricaRacao::carregaPagina(int item) {
    // While the flag is on, the click handlers of the pages return at once. Without it, setting a
    // control to its stored value could be taken for a change and saved, possibly before the other
    // controls of the page were filled.
    m_carregando = true;
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    switch (item) {
        case ItemFabrica::NomeFabrica:
            ebNome->setText(vdAplicacao.GetNomeEmpresa());
            mostraPagina(tabNomeFabrica);
            break;
        case ItemFabrica::ConfigProducao:
            // Opening the page starts with no production change pending;
            // rgControleEstoqueRacaoClick raises the flag when the user switches the mode.
            m_producaoMudou = false;
            rgControleEstoqueRacao->SetItemIndex(c.ProduzRacaoPeloConsumo ? 1 : 0);
            rgUtilizaNucleo->SetItemIndex(c.UtilizaNucleo ? 0 : 1);
            mostraPagina(tabConfigProducao);
            break;
        case ItemFabrica::ConfigCompra: {
            bool ok = false;
            // The percentage is kept as text and may hold a comma or a point: 7,5 is read as 7.5.
            // Text that is not a number shows as 0.
            const double v = QString(c.PercVariacaoCompra).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            edPercentualCompra->SetValor(ok ? v : 0);
            rgControlaQualidade->SetItemIndex(c.ControlaQualidade ? 0 : 1);
            rgControlaRastreabilidade->SetItemIndex(c.ControlaRastreabilidade ? 0 : 1);
            rgRegistraConsumoRacaoPelaCompra->SetItemIndex(ContextoGranja.flConsumoRacaoPelaCompra ? 0 : 1);
            mostraPagina(tabConfigCompra);
            break;
        }
        case ItemFabrica::ConfigVenda:
            MostraConfiguracaoVenda();
            mostraPagina(tabConfigVenda);
            break;
        case ItemFabrica::Custos:
            frmCustos->CarregaMetodoCusto(true);
            rgCustoSugerido->SetItemIndex(c.SugerirCusto.trimmed() == QLatin1String("S") ? 0 : 1);
            // From here on, leaving the page or closing the screen saves the costs. The flag is
            // set only after the fields were loaded, so an unfilled page is not written.
            m_custosMostrado = true;
            mostraPagina(tabCustos);
            break;
        case ItemFabrica::ConfigRel:
            mostraPagina(tabConfigRel);
            break;
        case ItemFabrica::Gerais:
            // A stored number of decimals outside the allowed range is brought to the nearest
            // limit, so the arrows start from a valid position.
            UpDownVl->SetPosition(qBound(MinDecimaisValor, c.CasasValor(), MaxDecimaisValor));
            UpDownQt->SetPosition(qBound(MinDecimaisQtdade, c.CasasQuantidade(), MaxDecimaisQtdade));
            moCasasDecimaisValor->setText(QString::number(UpDownVl->Position()));
            moCasasDecimaisQuantidade->setText(QString::number(UpDownQt->Position()));
            // U selects the unit value; any other stored value, an empty one included, selects the
            // total.
            rgMostraValor->SetItemIndex(c.MostraValor.trimmed() == QLatin1String("U") ? 0 : 1);
            mostraPagina(tabGerais);
            break;
        case ItemFabrica::Estoque:
            ckControlaEstoqueNucleo->setVisible(c.UtilizaNucleo);
            ckControlaEstoqueIngrediente->SetChecked(c.ControlaEstoqueIngrediente);
            ckControlaEstoqueRacao->SetChecked(c.ControlaEstoqueRacao);
            // Without nucleus in use the box is hidden and not loaded, and ckControlaEstoqueClick
            // then takes the stored value instead of the box.
            if (c.UtilizaNucleo) ckControlaEstoqueNucleo->SetChecked(c.ControlaEstoqueNucleo);
            mostraPagina(tabEstoque);
            break;
        default:
            break;
    }
    m_carregando = false;
}

// Stores the whole configuration, not just the setting that changed, together with two flags
// telling whether the production mode or the stock control changed. The flags are cleared only
// after the save returns, so a save that throws, or a missing connection, leaves them pending for
// the next one.
void TffabFabricaRacao::GravaConfiguracao() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    GravaConfiguracaoFabrica(*c, empresa(), usuario(), objectName(), ConfiguracaoFabrica, m_producaoMudou, m_estoqueMudou);
    m_producaoMudou = m_estoqueMudou = false;
}

void TffabFabricaRacao::ebNomeExit() {
    // The field also loses the focus when its page is hidden. The visibility test keeps the
    // message, and the attempt to take the focus back, for a page that is still on screen.
    if (!ebNome->text().trimmed().isEmpty() || !ebNome->isVisible()) return;
    MensagemErro(MensagemCampoPreenchido(QStringLiteral("Nome da Fábrica")));
    ebNome->setFocus();
}

// Saves the name and answers whether the page may be left. An EvdErro is shown and answers false;
// without a connection nothing can be saved and the user is let go.
bool TffabFabricaRacao::tabNomeFabricaExit() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return true;
    try {
        GravaNomeFabrica(*c, empresa(), ebNome->text());
    } catch (const EvdErro& e) {
        MensagemErro(e.Mensagem());
        ebNome->setFocus();
        return false;
    }
    return true;
}

void TffabFabricaRacao::rgUtilizaNucleoClick() {
    // Choosing the option already in force changes nothing, so it is not written. The same
    // comparison guards the quality, traceability and production groups.
    if (m_carregando || (rgUtilizaNucleo->ItemIndex() == 0) == ConfiguracaoFabrica.UtilizaNucleo) return;
    ConfiguracaoFabrica.UtilizaNucleo = rgUtilizaNucleo->ItemIndex() == 0;
    GravaConfiguracao();
}

void TffabFabricaRacao::rgControleEstoqueRacaoClick() {
    if (m_carregando || (rgControleEstoqueRacao->ItemIndex() == 1) == ConfiguracaoFabrica.ProduzRacaoPeloConsumo) return;
    // Raised before saving, because GravaConfiguracao passes it on and then clears it.
    m_producaoMudou = true;
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = rgControleEstoqueRacao->ItemIndex() == 1;
    GravaConfiguracao();
}

// Runs when the field is finished and again when the tree leaves the page, so it has to be
// harmless when repeated.
void TffabFabricaRacao::edPercentualCompraExit() {
    if (m_carregando) return;
    const QString novo = QString::number(edPercentualCompra->GetValor());
    bool ok = false;
    // Compared as numbers, not as text: a stored 7,5 equals a typed 7.5 and is not saved again.
    const double atual = QString(ConfiguracaoFabrica.PercVariacaoCompra).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && atual == edPercentualCompra->GetValor()) return;
    // A stored text that is not a number was shown as 0. If the field still holds 0 the user typed
    // nothing, and the stored text is left as it is.
    if (!ok && edPercentualCompra->GetValor() == 0) return;
    ConfiguracaoFabrica.PercVariacaoCompra = novo;
    GravaConfiguracao();
}

void TffabFabricaRacao::rgControlaQualidadeClick() {
    if (m_carregando || (rgControlaQualidade->ItemIndex() == 0) == ConfiguracaoFabrica.ControlaQualidade) return;
    ConfiguracaoFabrica.ControlaQualidade = rgControlaQualidade->ItemIndex() == 0;
    GravaConfiguracao();
}

void TffabFabricaRacao::rgControlaRastreabilidadeClick() {
    if (m_carregando || (rgControlaRastreabilidade->ItemIndex() == 0) == ConfiguracaoFabrica.ControlaRastreabilidade) return;
    ConfiguracaoFabrica.ControlaRastreabilidade = rgControlaRastreabilidade->ItemIndex() == 0;
    GravaConfiguracao();
}

void TffabFabricaRacao::MostraConfiguracaoVenda() {
    // The page is filled either from carregaPagina, with the flag already on, or from
    // ckVendeClick, with it off. The earlier state is restored at the end, so a call made during a
    // load does not end the protection too early.
    const bool carregando = m_carregando;
    m_carregando = true;
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    ckVendeIngrediente->SetChecked(c.VendeIngrediente);
    ckVendeRacao->SetChecked(c.VendeRacao);
    ckVendeNucleo->SetChecked(c.VendeNucleo);
    vdMoney1->SetValor(c.PeVendaIngrediente);
    edPercentualVendaR->SetValor(c.PeVendaRacao);
    edPercentualVendaMistura->SetValor(c.PeVendaNucleo);
    ckVendeNucleo->setVisible(c.UtilizaNucleo);
    // The box is 87 high for three choices and 66 when the nucleus choice, the last one, is
    // hidden.
    gbVendeInsumos->resize(gbVendeInsumos->width(), c.UtilizaNucleo ? 87 : 66);
    gbVendaIngrediente->setVisible(c.VendeIngrediente && ckVendeIngrediente->Checked());
    gbVendaNucleo->setVisible(c.UtilizaNucleo && c.VendeNucleo && ckVendeNucleo->Checked());
    gbVendaRacao->setVisible(c.VendeRacao && ckVendeRacao->Checked());
    // The groups shown stack under the boxes: ingredient, nucleus, ration.
    int y = gbVendeInsumos->y() + gbVendeInsumos->height() + 5;
    const int largura = qMax(300, tabConfigVenda->width() - 10);
    for (TGroupBox* g : {gbVendaIngrediente, gbVendaNucleo, gbVendaRacao}) {
        // isHidden tells whether the group itself was hidden. isVisible would also be false while
        // the page is not on display, and the page is filled before it is shown.
        if (g->isHidden()) continue;
        g->setGeometry(5, y, largura, g->height());
        // A hidden group takes no room. With the box at 5 and 87 high the first group starts at
        // 97; being 56 high, it puts the next one at 158.
        y += g->height() + 5;
    }
    gbVendeInsumos->resize(largura, gbVendeInsumos->height());
    m_carregando = carregando;
}

// Saves the three choices, then lays the page out again, because each choice shows or hides its
// mark-up group.
void TffabFabricaRacao::ckVendeClick() {
    if (m_carregando) return;
    ConfiguracaoFabrica.VendeIngrediente = ckVendeIngrediente->Checked();
    ConfiguracaoFabrica.VendeRacao = ckVendeRacao->Checked();
    // If nucleus is not used and its box is hidden, the stored choice is left alone instead of
    // being replaced by the state of a box the user cannot see.
    if (ckVendeNucleo->isVisibleTo(this) || ConfiguracaoFabrica.UtilizaNucleo) ConfiguracaoFabrica.VendeNucleo = ckVendeNucleo->Checked();
    GravaConfiguracao();
    MostraConfiguracaoVenda();
}

// Saves without comparing anything: a typed mark-up changes only the configuration in memory and
// raises no flag, so this is where it is certain to be stored.
void TffabFabricaRacao::tabConfigVendaExit() { GravaConfiguracao(); }

void TffabFabricaRacao::rgCustoSugeridoClick() {
    if (m_carregando) return;
    const QString novo = rgCustoSugerido->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    if (novo == ConfiguracaoFabrica.SugerirCusto.trimmed()) return;
    ConfiguracaoFabrica.SugerirCusto = novo;
    GravaConfiguracao();
}

// Answers whether the costs were stored, which decides if the page may be left or the screen
// closed. A silent abort answers false with no message from here; an EvdErro is shown first.
// Without a connection it answers true, so the user is not locked in.
bool TffabFabricaRacao::GravaCustos() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return true;
    try {
        frmCustos->GravaMetodoCusto();
    } catch (const EAbortSilencioso&) {
        return false;
    } catch (const EvdErro& e) {
        MensagemErro(e.Mensagem());
        return false;
    }
    return true;
}

void TffabFabricaRacao::tabConfigRelExit() {
    // On a farm the customisation is not stored when this page is left.
    if (Fazenda()) return;
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) frmPersonalizaRel->GravaPersonalizacao(*c);
}

// Serves both arrows, so it copies both positions to the fields and to the configuration,
// whichever was clicked. The values are kept as text.
void TffabFabricaRacao::CasasDecimaisClick() {
    if (m_carregando) return;
    moCasasDecimaisValor->setText(QString::number(UpDownVl->Position()));
    moCasasDecimaisQuantidade->setText(QString::number(UpDownQt->Position()));
    ConfiguracaoFabrica.DecimaisQtdade = moCasasDecimaisQuantidade->text();
    ConfiguracaoFabrica.DecimaisValor = moCasasDecimaisValor->text();
    GravaConfiguracao();
}

void TffabFabricaRacao::rgMostraValorClick() {
    if (m_carregando) return;
    const QString novo = rgMostraValor->ItemIndex() == 0 ? QStringLiteral("U") : QStringLiteral("T");
    if (novo == ConfiguracaoFabrica.MostraValor.trimmed()) return;
    ConfiguracaoFabrica.MostraValor = novo;
    GravaConfiguracao();
}

void TffabFabricaRacao::ckControlaEstoqueClick() {
    if (m_carregando) return;
    TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    // With the nucleus box hidden the stored value stands in for it, so the comparison below sees
    // no difference there and the save does not alter it.
    const bool nucleo = ckControlaEstoqueNucleo->isVisibleTo(this) ? ckControlaEstoqueNucleo->Checked() : c.ControlaEstoqueNucleo;
    if (ckControlaEstoqueIngrediente->Checked() == c.ControlaEstoqueIngrediente && ckControlaEstoqueRacao->Checked() == c.ControlaEstoqueRacao &&
        nucleo == c.ControlaEstoqueNucleo)
        return;
    c.ControlaEstoqueIngrediente = ckControlaEstoqueIngrediente->Checked();
    c.ControlaEstoqueRacao = ckControlaEstoqueRacao->Checked();
    c.ControlaEstoqueNucleo = nucleo;
    // Tells GravaConfiguracao that the stock control itself changed; it is raised only after the
    // comparison has found a real difference.
    m_estoqueMudou = true;
    GravaConfiguracao();
}

// This setting lives in ContextoGranja, not in ConfiguracaoFabrica, and so has its own save. The
// value in memory changes even when there is no connection to store it.
void TffabFabricaRacao::rgRegistraConsumoRacaoPelaCompraClick() {
    if (m_carregando || !Fazenda()) return;
    const bool novo = rgRegistraConsumoRacaoPelaCompra->ItemIndex() == 0;
    if (novo == ContextoGranja.flConsumoRacaoPelaCompra) return;
    ContextoGranja.flConsumoRacaoPelaCompra = novo;
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) GravaConsumoRacaoPelaCompra(*c, empresa(), usuario(), objectName(), novo);
}

// ----------------------------------------------------------------------- TfmrfabFabricaRacao

TfmrfabFabricaRacao::TfmrfabFabricaRacao(QWidget* parent) : TffabFabricaRacao(parent) {
    // Replaces the name given by the base constructor. The tree's owner name and the settings
    // saves use objectName, so the herd's screen is told apart from the plain one there.
    setObjectName(QStringLiteral("fmrfabFabricaRacao"));
}

// The herd's versions of the three form hooks. AtualizaDados calls them each time an item is
// loaded, so only the forms differ and the rest of the flow is shared. For purchases of ration the
// form is ffabCadCompraRacaoConsumoAuto.
void TfmrfabFabricaRacao::DefineFormularioVendaRacao() { SetFormularioCadastro(QStringLiteral("fmrfabCadVendaRacaoIAE")); }
QString TfmrfabFabricaRacao::RetornaFormularioCompraRacao() { return QStringLiteral("ffabCadCompraRacaoConsumoAuto"); }
QString TfmrfabFabricaRacao::RetornaFormularioIngrediente() { return QStringLiteral("fmrfabCadIngredienteIAE"); }
