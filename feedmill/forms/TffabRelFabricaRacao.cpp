#include "feedmill/forms/TffabRelFabricaRacao.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/herd/mrCustomSQL.h"
#include "feedmill/RelConsumoRacao.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QStackedWidget>
#include <QTreeWidget>

namespace {
constexpr int kCampo = 110;

QWidget* pagina(QStackedWidget* pc, const char* nome) {
    auto* p = new QWidget(pc);
    p->setObjectName(QLatin1String(nome));
    pc->addWidget(p);
    return p;
}

QDate dataDe(TvdDate* d) { return d->text().trimmed().isEmpty() ? QDate() : d->GetData(); }
}  // namespace

TffabRelFabricaRacao::TffabRelFabricaRacao(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("ffabRelFabricaRacao"));
    setWindowTitle(QStringLiteral("Relatórios da Fábrica de Ração"));
    resize(820, 560);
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
    seRacao->Config.vdSQL = {QStringLiteral("SELECT R.cdRacao, R.nmRacao FROM efabRacao R"),
                             QStringLiteral("INNER JOIN efabTipoRacao TR ON TR.cdRacao = R.cdRacao AND TR.cdEmpresa = ") +
                                 ListaSQL::Codigo(vdAplicacao.GetEmpresa()),
                             QStringLiteral("WHERE TR.flSituacao = 'A'"), QStringLiteral("ORDER BY R.nmRacao")};
    seRacao->SetvdConnection(&Base().Conexao());
    seRacao->SetvdFormName(QString());
    ckListarInativasRacao = new TvdCheckBox(QStringLiteral("&Listar rações marcadas como inativas"), tabRacao);
    ckListarInativasRacao->setObjectName(QStringLiteral("ckListarInativasRacao"));
    ckListarInativasRacao->setGeometry(12, 140, 320, 21);
    rgGenericoRacao1 = new TvdRadioGroup(tabRacao);
    rgGenericoRacao1->setObjectName(QStringLiteral("rgGenericoRacao1"));
    rgGenericoRacao1->hide();

    AdicionaBotaoGrupo(QStringLiteral("Operação"), 0);
    AdicionaBotaoGrupo(QStringLiteral("Analise"), 1);
    AdicionaBotaoGrupo(QStringLiteral("Formulários"), 2);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
}

void TffabRelFabricaRacao::showEvent(QShowEvent* e) {
    TfvdRel2ListBase2002::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    if (GrupoSelecionado() < 0) {
        AtualizaGrupo();
        SelecionaGrupo(0);
    }
}

void TffabRelFabricaRacao::AdicionaNotasCompra(QTreeWidgetItem* grupo) { AdicionaItem(QStringLiteral("Relatório de notas"), grupo, QStringLiteral("tabNotasFab"), 41); }

void TffabRelFabricaRacao::AdicionaNotasVenda(QTreeWidgetItem* grupo) { AdicionaItem(QStringLiteral("Relatório de notas"), grupo, QStringLiteral("tabNotasFab"), 42); }

void TffabRelFabricaRacao::CarregaRelatorios() {
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    const bool nucleo = c.UtilizaNucleo;
    const auto grupo = [this](const char* t) { return AdicionaItem(TraduzSemAtalho(QString::fromUtf8(t)), nullptr); };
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
            AdicionaItensOperacao(g);
            g = grupo("Estoque");
            item(g, "Acerto de estoque", "tabAcerto", 4);
            break;
        }
        case 1: {
            SetTituloTela(Traduz(QStringLiteral("ANALISE")));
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
            item(g, "Acerto de estoque", "tabAcerto", 70);
            break;
        }
        default: break;
    }
}

void TffabRelFabricaRacao::TreeView1Change() {
    if (vdPageControl1->currentWidget() == tabRacao) ConfiguraPaginaRacao();
}

void TffabRelFabricaRacao::ConfiguraPaginaRacao() {
    const int id = ItemID();
    rgGenericoRacao1->setVisible(id == 21 || id == 23 || id == 24 || id == 28 || id == 52);
}

void TffabRelFabricaRacao::EmpilhaPaineis(int topo, int passo, int base, const QList<QWidget*>& paineis, QWidget* caixa) {
    int y = topo;
    for (QWidget* p : paineis) {
        if (p->isHidden()) continue;
        p->move(p->x(), y);
        y += passo;
    }
    caixa->resize(caixa->width(), y + base);
}

bool TffabRelFabricaRacao::ExecutaRelatorioItem(int) { return false; }

void TffabRelFabricaRacao::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    if (!ExecutaRelatorioItem(ItemID())) MensagemInformacao(MensagemFuncaoIndisponivel());
}

// ---- the farm program's screen ------------------------------------------------------------------

TfmrfabRelFabricaRacao::TfmrfabRelFabricaRacao(QWidget* dono, TvdConnection* conexao) : TffabRelFabricaRacao(dono, conexao) {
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
    mrSQLFirebird.RetornaDataNascimentoLote(seLoteConsumo->Config.vdSQL, {}, {}, QStringLiteral("3,4,5,6,F"), {}, false, 0);
    seLoteConsumo->SetvdConnection(&Base().Conexao());
    seLoteConsumo->SetvdFormName(QString());
    pnLoteConsumo->hide();
    rgGenericoRacao1->OnClick = [this] { rgGenericoRacao1Click(); };
    AtualizaGrupo();
    SelecionaGrupo(0);
}

void TfmrfabRelFabricaRacao::AdicionaItensOperacao(QTreeWidgetItem*) {
    QTreeWidgetItem* g = AdicionaItem(TraduzSemAtalho(QStringLiteral("Consumo")), nullptr);
    AdicionaItem(QStringLiteral("Ração"), g, QStringLiteral("tabRacao"), 21);
}

void TfmrfabRelFabricaRacao::TreeView1Change() {
    TffabRelFabricaRacao::TreeView1Change();
    if (ItemID() == 21) ConfiguraPaginaRacao();
}

void TfmrfabRelFabricaRacao::ConfiguraPaginaRacao() {
    TffabRelFabricaRacao::ConfiguraPaginaRacao();
    const int id = ItemID();
    pnLoteConsumo->setVisible(id == 21 || id == 23);
    if (id == 21) {
        EmpilhaPaineis(15, 25, 5, {pnRacao, pnLoteConsumo}, gbFiltroRacao);
        gbFiltroRacao->move(gbFiltroRacao->x(), gbPeriodoRacao->y() + gbPeriodoRacao->height() + 5);
        rgGenericoRacao1->SetCaption(QStringLiteral(" &") + Traduz(QStringLiteral("Selecione como você deseja agrupar as informações")) +
                                     QStringLiteral(" "));
        rgGenericoRacao1->SetColumns(1);
        rgGenericoRacao1->SetItems({Traduz(QStringLiteral("Diário")), Traduz(QStringLiteral("Agrupado")),
                                    Traduz(QStringLiteral("Agrupado com análise percentual"))});
        rgGenericoRacao1->SetItemIndex(0);
        rgGenericoRacao1->setGeometry(12, gbFiltroRacao->y() + gbFiltroRacao->height() + 5, 470, 75);
        ckListarInativasRacao->move(12, rgGenericoRacao1->y() + rgGenericoRacao1->height() + 5);
    }
}

void TfmrfabRelFabricaRacao::rgGenericoRacao1Click() {}

bool TfmrfabRelFabricaRacao::ExecutaRelatorioItem(int id) {
    if (id != 21) return TffabRelFabricaRacao::ExecutaRelatorioItem(id);
    ImprimeConsumoRacao();
    return true;
}

void TfmrfabRelFabricaRacao::ImprimeConsumoRacao() {
    TFiltroConsumoRacao f;
    f.inicio = dataDe(dtInicialRacao);
    f.fim = dataDe(dtFinalRacao);
    f.cdRacao = CodigoEscolhido(seRacao, "cdRacao");
    f.cdLote = CodigoEscolhido(seLoteConsumo, "cdLote");
    f.listaInativas = ckListarInativasRacao->Checked();
    f.agrupamento = static_cast<TAgrupamentoConsumoRacao>(qBound(0, rgGenericoRacao1->ItemIndex(), 2));
    TvdQuery q(&Base().Conexao());
    TCursorEspera espera;
    ::ImprimeConsumoRacao(Base(), q, f);
}
