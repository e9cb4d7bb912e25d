/*
 * Builds the filter page of the financial reports and turns its choices into a query and a
 * template. The entry picked in the tree decides which filters show and, when run, which of the
 * two Imprime methods collects the parameters; both hand over to imprime, which prints. m_eventos
 * carries the title, period and price to the report's callbacks, so it must be filled before
 * printing starts. A click on a printed area comes back through AoClicarArea. The derived class
 * reuses all this with other templates and captions and a visible price field.
 */
#include "finance/TfmrRelMovFinanceira.h"

#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTreeWidget>

TfvdRelMovFinanceira::TfvdRelMovFinanceira(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdRelMovFinanceira"));
    setWindowTitle(QStringLiteral("Relatórios financeiros"));
    resize(820, 520);
    setMinimumSize(760, 500);  // the filter page in full, also inside the main window's work area
    TabSheet1 = new QWidget(vdPageControl1);
    // CarregaRelatorios names this page by the same text, so the two must change together.
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->setMinimumHeight(400);
    vdPageControl1->addWidget(TabSheet1);

    gbPeriodo = new TGroupBox(QStringLiteral(" Defina o período "), TabSheet1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, 8, 460, 84);
    dtInicial = CriaControle<TvdDate>(gbPeriodo, "dtInicial", 100);
    CriaRotulo(gbPeriodo, "stInicial", QStringLiteral("Data &Inicial"), dtInicial, 16, 22, 90, 110, true);
    dtFinal = CriaControle<TvdDate>(gbPeriodo, "dtFinal", 100);
    CriaRotulo(gbPeriodo, "stFinal", QStringLiteral("Data Fi&nal"), dtFinal, 16, 50, 90, 110, true);
    // The period opens on the last 30 days: on 31 March it runs from 1 March to 31 March.
    dtInicial->SetData(QDate::currentDate().addDays(-30));
    dtFinal->SetData(QDate::currentDate());

    gbFiltro = new TGroupBox(QStringLiteral(" Se desejar, filtre pela informação abaixo "), TabSheet1);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(12, 100, 460, 84);
    seEntidade = CriaControle<TvdSearch>(gbFiltro, "seEntidade", 300);
    stEntidade = CriaRotulo(gbFiltro, "stEntidade", QStringLiteral("Entidade"), seEntidade, 16, 22, 90, 140);
    seEntidade->SetvdConnection(&Base().Conexao());
    // No kind is chosen yet, so the search starts with an empty one; TreeView1Change sets it again
    // for suppliers or customers.
    ConfiguraPesquisaEntidade(seEntidade, QString());
    seEntidade->SetvdFormName(QString());
    moPrecoQuiloSuino = CriaNumero(gbFiltro, "moPrecoQuiloSuino", 2, 90);
    stPrecoQuiloSuino = CriaRotulo(gbFiltro, "stPrecoQuiloSuino", QStringLiteral("Preço do kg do suíno"), moPrecoQuiloSuino, 16, 50,
                                   140, 160);
    // The price stays hidden here and is shown by TfmrRelMovFinanceira. PrecoKg follows Suino(),
    // not the visibility of the field.
    stPrecoQuiloSuino->hide();
    moPrecoQuiloSuino->hide();

    gbExibir = new TGroupBox(QStringLiteral(" Selecione as contas que deseja exibir "), TabSheet1);
    gbExibir->setObjectName(QStringLiteral("gbExibir"));
    gbExibir->setGeometry(12, 192, 460, 96);
    // The boxes start checked, so an untouched page lists every situation and passes the test in
    // ImprimeContas.
    auto caixa = [this](const char* nome, const QString& caption, int y) {
        auto* c = new TvdCheckBox(caption, gbExibir);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(16, y, 320, 21);
        c->SetChecked(true);
        return c;
    };
    ckContasAbertasAtrasadas = caixa("ckContasAbertasAtrasadas", QStringLiteral("Contas em aberto, atrasadas"), 20);
    ckContasAbertasNaoAtrasadas = caixa("ckContasAbertasNaoAtrasadas", QStringLiteral("Contas em aberto, não atrasadas"), 44);
    ckContasQuitadas = caixa("ckContasQuitadas", QStringLiteral("Contas quitadas"), 68);

    rgTipoMovimentacao = new TvdRadioGroup(TabSheet1);
    rgTipoMovimentacao->setObjectName(QStringLiteral("rgTipoMovimentacao"));
    rgTipoMovimentacao->SetCaption(QStringLiteral(" Selecione o tipo de movimentação "));
    rgTipoMovimentacao->SetItems({QStringLiteral("Ambos"), QStringLiteral("Receitas"), QStringLiteral("Despesas")});
    rgTipoMovimentacao->SetColumns(3);
    rgTipoMovimentacao->SetItemIndex(0);
    // Takes the same place as gbFiltro (12, 100). TreeView1Change shows one or the other, never
    // both.
    rgTipoMovimentacao->setGeometry(12, 100, 460, 48);
    rgTipoMovimentacao->hide();

    AdicionaBotaoGrupo(QStringLiteral("Financeiro"), 0);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
    AoClicarArea = [this](const TAreaClicavel& a) { ExecutaNoControle([&] { abreItensNota(a); }); };
    // Comes last, when the tree signal is connected and the controls that TreeView1Change shows
    // and hides exist.
    AtualizaGrupo();
}

// The ids 1, 2 and 3 are what TreeView1Change and ExecutaRelatorio test. A new entry needs its id
// in both, or it shows no filters and prints nothing.
void TfvdRelMovFinanceira::CarregaRelatorios() {
    QTreeWidgetItem* g = AdicionaItem(TraduzSemAtalho(QStringLiteral("Financeiro")), nullptr);
    AdicionaItem(QStringLiteral("Despesas"), g, QStringLiteral("TabSheet1"), 1);
    AdicionaItem(QStringLiteral("Receitas"), g, QStringLiteral("TabSheet1"), 2);
    AdicionaItem(QStringLiteral("Movimento do Caixa"), g, QStringLiteral("TabSheet1"), 3);
}

// Only the first showing picks "Despesas", and only if nothing is selected yet; later ones keep
// the user's choice.
void TfvdRelMovFinanceira::showEvent(QShowEvent* e) {
    TfvdRel2ListBase2002::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    if (ItemID() < 0) SelecionaItem(1);
}

// Fits the page to the entry: the accounts reports (1 and 2) use the entity filter and the
// situation boxes, the cash book (3) the kind of movement. A negative id leaves the page as it
// was.
void TfvdRelMovFinanceira::TreeView1Change() {
    const int id = ItemID();
    if (id < 0) return;
    const bool contas = id == 1 || id == 2;
    gbFiltro->setVisible(contas);
    gbExibir->setVisible(contas);
    rgTipoMovimentacao->setVisible(id == 3);
    stEntidade->setText(id == 1 ? QStringLiteral("Fornece&dor") : QStringLiteral("Cli&ente"));
    // "S" goes with suppliers and "E" with customers, the same letters ExecutaRelatorio passes to
    // ImprimeContas.
    if (contas) ConfiguraPesquisaEntidade(seEntidade, id == 1 ? QStringLiteral("S") : QStringLiteral("E"));
}

// Gives 0 when the screen has no price or the field is blank, so the query receives 0 in both
// cases.
double TfvdRelMovFinanceira::PrecoKg() const {
    return Suino() && !moPrecoQuiloSuino->text().trimmed().isEmpty() ? moPrecoQuiloSuino->GetValor() : 0;
}

void TfvdRelMovFinanceira::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    switch (ItemID()) {
    case 1: ImprimeContas(QStringLiteral("S")); break;
    case 2: ImprimeContas(QStringLiteral("E")); break;
    case 3: ImprimeMovimentoCaixa(); break;
    default: break;
    }
}

// With all three boxes cleared it shows the message, moves the focus and throws before m_eventos
// is touched, so nothing is printed. Otherwise it sets the kind and the entity caption, which
// imprime does not fill.
void TfvdRelMovFinanceira::ImprimeContas(const QString& tipo) {
    if (!ckContasAbertasAtrasadas->Checked() && !ckContasAbertasNaoAtrasadas->Checked() && !ckContasQuitadas->Checked()) {
        MensagemErro(Traduz(MsgContaFinanceiraRelatorio));
        gbExibir->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    m_eventos.tipo = tipo;
    m_eventos.entidade = Traduz(tipo == QLatin1String("E") ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    TParametrosRelMovFinanceira p;
    p.ordem = 3;
    p.precoKg = PrecoKg();
    p.abertasAtrasadas = ckContasAbertasAtrasadas->Checked();
    p.abertasNaoAtrasadas = ckContasAbertasNaoAtrasadas->Checked();
    p.quitadas = ckContasQuitadas->Checked();
    p.tipo = tipo;
    p.entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    p.inicio = dtInicial->GetData();
    p.fim = dtFinal->GetData();
    imprime(p, ModeloContas());
}

void TfvdRelMovFinanceira::ImprimeMovimentoCaixa() {
    // Index 0 ("Ambos") leaves the kind empty, 1 gives "E" and 2 gives "S".
    const int i = rgTipoMovimentacao->ItemIndex();
    TParametrosRelMovFinanceira p;
    p.tipo = i == 1 ? QStringLiteral("E") : i == 2 ? QStringLiteral("S") : QString();
    m_eventos.tipo = p.tipo;
    m_eventos.entidade = Traduz(QStringLiteral("Entidade"));
    p.ordem = 3;
    p.quitadas = true;  // the cash book lists what was paid, whatever the boxes say
    p.inicio = dtInicial->GetData();
    p.fim = dtFinal->GetData();
    imprime(p, ModeloCaixa());
}

// Fills the part of m_eventos common to both reports. Callers set tipo and entidade first, since
// the callbacks are attached from m_eventos during the print call at the end.
void TfvdRelMovFinanceira::imprime(const TParametrosRelMovFinanceira& p, const QString& modelo) {
    TCursorEspera espera;
    m_eventos.tela = true;
    m_eventos.titulo = TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : QString();
    m_eventos.periodo = TRelatorioBase::MontaTextoPeriodo(p.inicio, p.fim);
    m_eventos.suino = Suino();
    // The price goes to the callbacks as the typed text, while the query gets it as a number
    // through p.precoKg.
    m_eventos.precoDigitado = Suino() ? moPrecoQuiloSuino->text().trimmed() : QString();
    // A new object for each print, so marks from an earlier report do not carry over.
    m_eventos.marcas = std::make_shared<TMarcasRelMovFinanceira>();
    Base().ImprimeDataSet(ConsultaRelMovFinanceira(Base().Conexao(), p), modelo, [this](TRelatorio& r) { AntesDeImprimir(r); });
}

void TfvdRelMovFinanceira::AntesDeImprimir(TRelatorio& r) { LigaEventosRelMovFinanceira(r, m_eventos); }

// Opens the items of a note clicked in the report. Areas with another action are ignored, and a
// missing, non-numeric or zero cdNota leaves nota at 0 or below, so no window opens.
void TfvdRelMovFinanceira::abreItensNota(const TAreaClicavel& area) {
    if (area.acao.compare(kAcaoNotaRelatorio, Qt::CaseInsensitive) != 0) return;
    int nota = 0;
    // The keys are walked one by one because the name is compared without regard to case.
    for (auto it = area.valores.begin(); it != area.valores.end(); ++it)
        if (it.key().compare(QLatin1String("cdNota"), Qt::CaseInsensitive) == 0) nota = it.value().toInt();
    if (nota > 0) VisualizaItensNota(Base().Conexao(), mrSQLFirebird, nota, this);
}

// While the base constructor runs, a call to Suino() still gives the base's false, so the price
// fields are shown here, once the base has built them.
TfmrRelMovFinanceira::TfmrRelMovFinanceira(QWidget* dono, TvdConnection* conexao) : TfvdRelMovFinanceira(dono, conexao) {
    setObjectName(QStringLiteral("fmrRelMovFinanceira"));
    gbFiltro->setTitle(QStringLiteral(" Filtro para o relatório "));
    stPrecoQuiloSuino->show();
    moPrecoQuiloSuino->show();
    // The base keeps no pointer to the two date labels, so they are found by object name; renaming
    // them there would leave the captions unchanged, with no error.
    if (auto* s = gbPeriodo->findChild<TvdStaticText*>(QStringLiteral("stInicial"))) s->setText(QStringLiteral("Data &inicial"));
    if (auto* s = gbPeriodo->findChild<TvdStaticText*>(QStringLiteral("stFinal"))) s->setText(QStringLiteral("Data &final"));
    ckContasAbertasAtrasadas->SetCaption(QStringLiteral("Contas em aberto atrasadas"));
    ckContasAbertasNaoAtrasadas->SetCaption(QStringLiteral("Contas em aberto não atrasadas"));
}
