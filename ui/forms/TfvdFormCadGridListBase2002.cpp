/*
 * Drives a browse window in which a bar of buttons stands in for the tabs of a page control and a
 * row of period buttons sets how many days the list covers. Each bar button carries its page in
 * vdTabSheet; the bar's change callback restarts the search, reloads and drops the sort arrow.
 * Period buttons store their Tag as the day count and reload through the same virtual
 * AtualizaDados, which here runs no query and only refreshes buttons and title. GetGrid looks on
 * the current page, so focus and sort handling follow the page shown.
 */
#include "ui/forms/TfvdFormCadGridListBase2002.h"
#include "core/text/Mensagem.h"
#include "ui/controls/vdComum.h"

#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
}  // namespace

TfvdFormCadGridListBase2002::TfvdFormCadGridListBase2002(QWidget* parent) : TfvdFormCadGridBase2002(parent) {
    setObjectName(QStringLiteral("fvdFormCadGridListBase2002"));
    DefineMargensPainel(QMargins(0, 40, 0, 0));  // the bar of buttons above the panel
    pnBotoes = new TvdPanelBar(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    pnBotoes->setGeometry(0, 0, width(), 40);
    Botao1 = new TvdBitBtn(pnBotoes);
    Botao1->setObjectName(QStringLiteral("Botao1"));
    Botao1->setText(QStringLiteral("Botao1"));
    Botao1->resize(110, 34);
    // widget(0) is null when the page control has no page yet; SelecionaBotao then marks the
    // button and leaves the page alone.
    Botao1->vdTabSheet = vdPageControl1->widget(0);
    pnTituloTela = new TvdPanel(this);
    pnTituloTela->setObjectName(QStringLiteral("pnTituloTela"));
    pnTituloTela->hide();
    lbTituloTela = new TvdLabel(QStringLiteral("LANÇAMENTOS"), pnTituloTela);
    lbTituloTela->setObjectName(QStringLiteral("lbTituloTela"));
    pnBotoes->vdOnChange = [this] {
        try {
            pnBotoesvdOnChange();
        } catch (const std::exception& e) {
            // Handled here because Qt does not support exceptions that travel through its event
            // loop.
            TrataExcecaoControle(e);
        }
    };
    for (TvdBitBtn* b : {btSemana, btQuinzena, bt30Dias, bt6meses, bt1Ano, btTodos})
        b->OnClick = [this, b] { PressionaPeriodo(b); };
    btLimpar->OnClick = [this] {
        LimpaFiltro();
        AtualizaDados();
        LimpaOrdenacao();
        if (QAbstractItemView* g = GetGrid()) g->setFocus();
    };
    // A visible tab could change the page without moving the selected bar button.
    vdPageControl1->tabBar()->hide();
}

// The page control takes ownership of the page, and the page's layout makes it the parent of the
// grid. A null grade gives an empty page, for which GetGrid returns null; botao must not be null.
QWidget* TfvdFormCadGridListBase2002::AdicionaPagina(TvdBitBtn* botao, const QString& nomePagina, QAbstractItemView* grade) {
    auto* pagina = new QWidget;
    pagina->setObjectName(nomePagina);
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    if (grade) {
        lay->addWidget(grade);
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, this, [this, grade](const QPoint& p) {
            // The column is -1 when the click falls outside the cells; the last clicked column is
            // then kept and the menu still opens.
            const int c = grade->indexAt(p).column();
            if (c >= 0) SetColunaClicada(c);
            vdPopupMenu1->popup(grade->viewport()->mapToGlobal(p));
        });
        connect(grade, &QAbstractItemView::doubleClicked, this, [this] {
            if (spEditar->isVisibleTo(this)) spEditar->click();
        });
    }
    vdPageControl1->addTab(pagina, nomePagina);
    botao->vdTabSheet = pagina;
    return pagina;
}

void TfvdFormCadGridListBase2002::SelecionaBotao(TvdBitBtn* botao) {
    if (botao->vdTabSheet) vdPageControl1->setCurrentWidget(botao->vdTabSheet);
    botao->Seleciona();
    pnBotoes->BotaoRecebeuFoco(botao);
}

void TfvdFormCadGridListBase2002::pnBotoesvdOnChange() {
    TCursorEspera espera;
    m_busca.Reinicia();  // each page keeps no search of another
    AtualizaDados();
    LimpaOrdenacao();
}

void TfvdFormCadGridListBase2002::PressionaPeriodo(TvdBitBtn* botao) {
    // isVisibleTo ignores whether the window itself is on screen yet, so this also works while the
    // form is opening. With the bar hidden there is no reload either.
    if (!pnBarFiltro->isVisibleTo(this)) return;
    SetDiasFiltro(botao->Tag());
    MarcaBotaoPeriodo();
    AtualizaDados();
}

// Tries ever wider periods, reloading for each, until mostra reports success. From 15 days it
// skips 7 and 15 and starts at 30. It returns false at once when the filter is already 0 (all) or
// matches no button.
bool TfvdFormCadGridListBase2002::AlargaPeriodoAte(const std::function<bool()>& mostra) {
    if (!pnBarFiltro->isVisibleTo(this) || GetDiasFiltro() == 0) return false;
    const QList<TvdBitBtn*> periodos = {btSemana, btQuinzena, bt30Dias, bt6meses, bt1Ano, btTodos};
    TvdBitBtn* antes = nullptr;
    for (TvdBitBtn* b : periodos)
        if (b->Tag() == GetDiasFiltro()) antes = b;
    if (!antes) return false;
    for (TvdBitBtn* b : periodos) {
        // Tag 0 means no limit, so the widest period has the smallest number and must escape the
        // comparison.
        if (b->Tag() != 0 && b->Tag() <= antes->Tag()) continue;
        PressionaPeriodo(b);
        if (!mostra()) continue;
        MensagemInformacao(QStringLiteral("O registro gravado está fora do período \"%p\": a lista passou para o período \"%p\"."),
                           {antes->text().trimmed(), b->text().trimmed()});
        return true;
    }
    PressionaPeriodo(antes);  // not a question of period: the list stays as it was
    return false;
}

// An override that does not call this version also leaves out the count behind
// AtualizacoesDeDados.
void TfvdFormCadGridListBase2002::AtualizaDados() {
    ++m_atualizacoes;
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir})
        if (!b->vdFormName().isEmpty()) b->show();
    lbTitulo->setText(lbTitulo->text().toUpper());
    lbTitulo->adjustSize();  // the capitals are wider than the item's caption
    lbTitulo->setStyleSheet(QStringLiteral("color: #2D2D2D; font-family: Arial;"));
}

// texto is assigned only on success; with no selected button or no linked page it throws and texto
// keeps its value.
void TfvdFormCadGridListBase2002::GetItemSelecionado(QString& texto) {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    if (!b) throw EvdErro(QStringLiteral("[GetItemSelecionado] pnBotoes.Selected = nil"));
    if (!b->vdTabSheet) throw EvdErro(QStringLiteral("[GetItemSelecionado] vdTabSheet = nil"));
    texto = b->vdTabSheet->objectName().toUpper();
}

// Centres the title and shifts it by 45: a panel of 800 and a title of 200 give 300 + 45 = 345.
int TfvdFormCadGridListBase2002::PosicaoTitulo() {
    return qRound((vdPanel1->width() - lbTitulo->width()) / 2.0) + 45;
}

void TfvdFormCadGridListBase2002::LimpaOrdenacao() {
    if (auto* t = qobject_cast<QTableView*>(GetGrid())) t->horizontalHeader()->setSortIndicatorShown(false);
}

void TfvdFormCadGridListBase2002::SetTituloTela(const QString& texto) {
    lbTituloTela->setText(Traduz(texto).toUpper());
}

QAbstractItemView* TfvdFormCadGridListBase2002::GetGrid() {
    QWidget* pagina = vdPageControl1->currentWidget();
    if (!pagina) return nullptr;
    // The search is recursive and header views are item views too, but a parent is listed before
    // its children, so a grid comes ahead of its own headers.
    const auto grades = pagina->findChildren<QAbstractItemView*>();
    return grades.isEmpty() ? nullptr : grades.first();
}

void TfvdFormCadGridListBase2002::DispoeControles() {
    TfvdFormCadGridBase2002::DispoeControles();
    // The constructor sets the panel margins before it creates the bar, so a layout at that moment
    // would find a null pointer.
    if (pnBotoes) pnBotoes->setGeometry(0, 0, width(), 40);
}

void TfvdFormCadGridListBase2002::SemFiltro() {
    pnFiltroBottom->hide();
    pnFiltro->hide();
    spFiltro->hide();
    AposEsconderFiltro();
    // Comes after the hook, so a vertical position set for the page control in AposEsconderFiltro
    // is replaced by 25.
    vdPageControl1->move(vdPageControl1->x(), 25);
}

void TfvdFormCadGridListBase2002::FormShow() {
    TfvdFormCadGridBase2002::FormShow();
    pnBotoes->OrganizaBotoes();
    // The page is chosen before the period, because PressionaPeriodo reloads for whatever page is
    // then current.
    SelecionaBotao(Botao1);
    PressionaPeriodo(btSemana);
}
