/*
 * Builds and runs a list window: a grid over qyDados whose buttons, popup menu and shortcut keys
 * all lead to the same actions. An entry form opened from a button receives its mode and the
 * current row's key through IFormCadastro; when it closes, AtualizaGrid reopens the query and puts
 * the selection back. Rows are followed by key value rather than by position, because AbreDados
 * jumps to the first row. m_busca carries the find text and direction from one search to the next,
 * and m_colunaClicada holds the column that the popup sorts. The widgets are built in the
 * constructor, since the later layout and event methods use them without null checks.
 */
#include "ui/forms/TfvdFormCadGridBase2002.h"

#include "ui/controls/ModeloGrade.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CicloCadastro.h"
#include "ui/forms/IFormCadastro.h"
#include "ui/forms/TfvdFormLocalizar2002.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TvdBitBtn* NovoBotao(QWidget* pai, const QString& nome, const QString& caption, int largura = 22) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(nome);
    b->setText(caption);
    b->setFixedSize(largura, 22);
    return b;
}

// Recognises a delete refused because other rows still point to the record. The text is
// upper-cased first, so the fragments compared here must stay in upper case; a refusal worded
// differently returns false and spExcluirClick lets it pass on as an ordinary error.
bool FalhaDeReferencia(const QString& texto) {
    const QString t = texto.toUpper();
    return t.contains(QLatin1String("MASTER HAS DETAIL RECORDS")) || t.contains(QLatin1String("VIOLATION OF FOREIGN KEY CONSTRAINT"));
}

}  // namespace

TfvdFormCadGridBase2002::TfvdFormCadGridBase2002(QWidget* parent) : TfvdFormBase2002(parent) {
    SetFormStyle(fsMDIChild);
    setObjectName(QStringLiteral("fvdFormCadGridBase2002"));
    resize(900, 560);
    // The queries and the model are children of the form and are destroyed with it. qyDados comes
    // first because dsDados is built on it.
    qyDados = new TvdQuery(vdAplicacao.GetADOConnection(), this);
    qyAux = new TvdQuery(vdAplicacao.GetADOConnection(), this);
    dsDados = new TvdModeloGrade(qyDados, this);

    lbTitulo = new TvdLabel(QStringLiteral("Nome do Cadastro"), vdPanel1);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = lbTitulo->font();
    f.setPointSize(14);
    f.setBold(true);
    lbTitulo->setFont(f);

    vdPageControl1 = new QTabWidget(vdPanel1);
    vdPageControl1->setObjectName(QStringLiteral("vdPageControl1"));
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet1"));
    auto* lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    gridDados = new QTableView(pagina);
    gridDados->setObjectName(QStringLiteral("gridDados"));
    // The model is attached before the connection below is made: Qt calls slots in connection
    // order, so the view finishes its own reset before aplicaColunas hides and moves columns.
    gridDados->setModel(dsDados);
    // a reopened query keeps the screen's columns (after the view's own reset, which shows every column)
    connect(dsDados, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_colunas.isEmpty()) aplicaColunas();
    });
    gridDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDados->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridDados->verticalHeader()->hide();
    gridDados->horizontalHeader()->setStretchLastSection(true);
    gridDados->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    lay->addWidget(gridDados);
    vdPageControl1->addTab(pagina, QStringLiteral("Dados"));
    // There is a single page, so its tab would only take up room.
    vdPageControl1->tabBar()->hide();

    // CriaBotoes and CriaMenu connect signals of gridDados, so the grid must already exist at this
    // point.
    CriaBotoes();
    CriaBarraFiltro();
    CriaMenu();
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
}

TfvdFormCadGridBase2002::~TfvdFormCadGridBase2002() = default;

void TfvdFormCadGridBase2002::CriaBotoes() {
    vdPanel2 = new TvdPanel(vdPanel1);
    vdPanel2->setObjectName(QStringLiteral("vdPanel2"));
    // Six slots of 24 pixels, each a 22-pixel button and a gap of 2, make 144. A further button
    // needs a wider panel here as well as an entry in the loop below.
    vdPanel2->resize(6 * 24, 22);
    // only the buttons show: room left over in a wider bar must not look like one more button
    vdPanel2->BevelOuter = bvNone;
    spIncluir = NovoBotao(vdPanel2, QStringLiteral("spIncluir"), QStringLiteral("+"));
    spEditar = NovoBotao(vdPanel2, QStringLiteral("spEditar"), QStringLiteral("A"));
    spExcluir = NovoBotao(vdPanel2, QStringLiteral("spExcluir"), QStringLiteral("-"));
    spLocalizar = NovoBotao(vdPanel2, QStringLiteral("spLocalizar"), QStringLiteral("L"));
    spVisualizar = NovoBotao(vdPanel2, QStringLiteral("spVisualizar"), QStringLiteral("V"));
    spFiltro = NovoBotao(vdPanel2, QStringLiteral("spFiltro"), QStringLiteral("F"));
    // Hidden at first, yet it keeps its slot at x = 120, so showing it later moves no other
    // button.
    spFiltro->hide();
    int x = 0;
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spLocalizar, spVisualizar, spFiltro}) {
        b->move(x, 0);
        x += 24;
    }
    btFechar = NovoBotao(vdPanel1, QStringLiteral("btFechar"), QStringLiteral("X"));
    btFechar->OnClick = [this] { close(); };
    for (const auto& [b, funcao] : {std::pair{spIncluir, "INCLUIR"}, std::pair{spEditar, "ALTERAR"}, std::pair{spExcluir, "EXCLUIR"},
                                    std::pair{spLocalizar, "LOCALIZAR"}, std::pair{spVisualizar, "VISUALIZAR"},
                                    std::pair{spFiltro, "FILTRAR"}, std::pair{btFechar, "CANCELAR"}})
        CarregaFiguraBotao(b, QLatin1String(funcao));

    LigaBotaoCadastro(spIncluir, QLatin1Char('I'));
    LigaBotaoCadastro(spEditar, QLatin1Char('A'));
    LigaBotaoCadastro(spExcluir, QLatin1Char('E'));
    // Alterar, Excluir and Visualizar need a row and check for one first; Incluir has no such
    // check because it must also work on an empty list.
    spEditar->OnClick = [this] { VerificaGridVazio(MsgSemAlterar); };
    spExcluir->OnClick = [this] { spExcluirClick(); };
    spVisualizar->OnClick = [this] { VerificaGridVazio(MsgSemVisualizar); };
    // Visualizar does not go through LigaBotaoCadastro: closing its form only gives the focus
    // back, and the grid is not reopened.
    spVisualizar->vdEventos.vdOnAfterCloseForm = [this](QObject*, QWidget*, int) { gridDados->setFocus(); };
    spLocalizar->OnClick = [this] { spLocalizarClick(); };
    spFiltro->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFiltro(s, f); };
    // The filter is applied before the focus returns, so the grid already has its new content when
    // the user is back in it.
    spFiltro->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) {
        AplicaFiltro(s, f, r);
        gridDados->setFocus();
    };
    // The double click presses the button instead of opening the form itself, so it gets the same
    // empty-grid check and the same form hooks. Where Editar is hidden it does nothing.
    connect(gridDados, &QAbstractItemView::doubleClicked, this, [this] {
        if (spEditar->isVisibleTo(this)) spEditar->click();
    });
}

// Ties one button to the entry-form cycle: after creation the form gets its mode and key, before
// showing the key being altered is noted, and after closing the grid is refreshed. The mode letter
// is captured by value because the hook runs long after this method has returned.
void TfvdFormCadGridBase2002::LigaBotaoCadastro(TvdBitBtn* botao, QChar modo) {
    botao->vdEventos.vdOnAfterCreateForm = [this, modo](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, modo); };
    // The key is noted before the form is shown, while the grid still stands on the row being
    // worked on; AtualizaGrid needs it after the query has been reopened. The mode is read from
    // the form itself, and for an inclusion the key is left empty so that no earlier one lingers.
    botao->vdEventos.vdOnBeforeShowForm = [this](QObject*, QWidget* f) {
        auto* cad = dynamic_cast<IFormCadastro*>(f);
        const QChar m = cad ? cad->Modo() : QChar();
        m_chaveAlterada = (cad && (m == QLatin1Char('A') || m == QLatin1Char('E'))) ? ChaveLinhaAtual(cad->CampoChave()) : QString();
    };
    botao->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) {
        AtualizaGrid(s, f, r);
        // disconnect() without arguments drops every connection made from the timer's signals, so
        // whoever uses Timer1 during an entry form must connect it again at the next opening.
        Timer1->stop();
        Timer1->disconnect();
    };
}

void TfvdFormCadGridBase2002::CriaBarraFiltro() {
    pnFiltroBottom = new TvdPanel(vdPanel1);
    pnFiltroBottom->setObjectName(QStringLiteral("pnFiltroBottom"));
    // 50 pixels for the label and six periods of 70 give 470; pnBarFiltro below starts at 50 and
    // takes the remaining 420.
    pnFiltroBottom->resize(50 + 6 * 70, 24);
    lbFiltroUltimos = new QLabel(QStringLiteral("Filtros: "), pnFiltroBottom);
    lbFiltroUltimos->setObjectName(QStringLiteral("lbFiltroUltimos"));
    lbFiltroUltimos->move(2, 4);
    pnBarFiltro = new TvdPanel(pnFiltroBottom);
    pnBarFiltro->setObjectName(QStringLiteral("pnBarFiltro"));
    pnBarFiltro->setStyleSheet(QStringLiteral("#pnBarFiltro { background: #E8EBF0; }"));
    pnBarFiltro->setGeometry(50, 0, 6 * 70, 24);
    // botao points to the form's own member pointer, which lets one loop create each button and
    // also fill in the matching field.
    struct P {
        TvdBitBtn** botao;
        const char* nome;
        const char* caption;
        int dias;
    };
    const P periodos[] = {{&btSemana, "btSemana", "7 dias", 7},      {&btQuinzena, "btQuinzena", "15 dias", 15},
                          {&bt30Dias, "bt30Dias", "30 dias", 30},     {&bt6meses, "bt6meses", "6 meses ", 180},
                          {&bt1Ano, "bt1Ano", "1 ano ", 365},         {&btTodos, "btTodos", "Todos", 0}};
    int x = 0;
    for (const P& p : periodos) {
        TvdBitBtn* b = NovoBotao(pnBarFiltro, QString::fromLatin1(p.nome), QString::fromUtf8(p.caption), 66);
        b->SetTag(p.dias);
        b->setCheckable(true);
        // Auto-exclusive buttons under the same parent act as a group: pressing one releases the
        // others, so at most one period shows as pressed.
        b->setAutoExclusive(true);
        b->move(x, 1);
        x += 70;
        *p.botao = b;
    }
    pnFiltro = new TvdPanel(vdPanel1);
    pnFiltro->setObjectName(QStringLiteral("pnFiltro"));
    pnFiltro->resize(520, 22);
    vdLabelFiltro = new TvdLabel(QStringLiteral("Filtros"), pnFiltro);
    vdLabelFiltro->setObjectName(QStringLiteral("vdLabelFiltro"));
    btLimpar = NovoBotao(pnFiltro, QStringLiteral("btLimpar"), QStringLiteral("x"), 20);
    CarregaFiguraBotao(btLimpar, QStringLiteral("FECHAR_PEQ"));
    btLimpar->setToolTip(QStringLiteral("Limpar"));
    // Called through a lambda so that the virtual LimpaFiltro is resolved at the click, and a
    // derived screen's version runs.
    btLimpar->OnClick = [this] { LimpaFiltro(); };
    pnFiltro->hide();
}

void TfvdFormCadGridBase2002::CriaMenu() {
    vdPopupMenu1 = new QMenu(this);
    vdPopupMenu1->setObjectName(QStringLiteral("vdPopupMenu1"));
    // The captions given here are provisional: vdPopupMenu1Popup sets them again, translated, each
    // time the menu opens.
    auto nova = [this](const char* nome, const QString& caption) {
        QAction* a = vdPopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    Incluir1 = nova("Incluir1", QStringLiteral("&Incluir"));
    Editar1 = nova("Editar1", QStringLiteral("&Alterar"));
    Excluir1 = nova("Excluir1", QStringLiteral("E&xcluir"));
    Localizar1 = nova("Localizar1", QStringLiteral("&Localizar"));
    Localizarprxima1 = nova("Localizarprxima1", QStringLiteral("Localizar próxima"));
    Visualizar1 = nova("Visualizar1", QStringLiteral("&Visualizar"));
    vdPopupMenu1->addSeparator();
    ClassificaoCrescente1 = nova("ClassificaoCrescente1", QStringLiteral("Classificação &Crescente"));
    ClassificaoDecrescente1 = nova("ClassificaoDecrescente1", QStringLiteral("Classificação &Decrescente"));
    Filtro1 = nova("Filtro1", QStringLiteral("&Filtro"));
    // Wraps an action so that an exception ends in TrataExcecaoControle: Qt does not support
    // exceptions leaving a slot. It is used for the items that call a form method directly, such
    // as a find that raises its not-found error; f is copied into the returned lambda because the
    // argument is gone by the time the item is chosen.
    auto protegido = [](const std::function<void()>& f) {
        return [f] {
            try {
                f();
            } catch (const std::exception& e) {
                TrataExcecaoControle(e);
            }
        };
    };
    connect(Incluir1, &QAction::triggered, this, [this] { spIncluir->click(); });
    connect(Editar1, &QAction::triggered, this, [this] { spEditar->click(); });
    connect(Excluir1, &QAction::triggered, this, [this] { spExcluir->click(); });
    connect(Localizar1, &QAction::triggered, this, protegido([this] { spLocalizarClick(); }));
    connect(Localizarprxima1, &QAction::triggered, this, protegido([this] { LocalizaProxima(); }));
    connect(Visualizar1, &QAction::triggered, this, [this] { spVisualizar->click(); });
    connect(Filtro1, &QAction::triggered, this, [this] { spFiltro->click(); });
    connect(ClassificaoCrescente1, &QAction::triggered, this, protegido([this] { Ordena(true); }));
    connect(ClassificaoDecrescente1, &QAction::triggered, this, protegido([this] { Ordena(false); }));
    connect(vdPopupMenu1, &QMenu::aboutToShow, this, [this] { vdPopupMenu1Popup(); });
    gridDados->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridDados, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The column is stored before popup(), because opening the menu fires aboutToShow and
        // vdPopupMenu1Popup writes this column's title into the sort items. columnAt gives -1 to
        // the right of the last column, and then the earlier choice is kept.
        const int c = gridDados->columnAt(p.x());
        if (c >= 0) m_colunaClicada = c;
        // For a scroll area, Qt reports this position in viewport coordinates, so it is mapped
        // from the viewport and not from the grid.
        vdPopupMenu1->popup(gridDados->viewport()->mapToGlobal(p));
    });
    connect(gridDados, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { m_colunaClicada = i.column(); });
}

void TfvdFormCadGridBase2002::FormCreate() {
    TfvdFormBase2002::FormCreate();
    pnFiltro->hide();
    // A newly created form starts without the search text and the altered key of an earlier use.
    m_busca.Reinicia();
    m_chaveAlterada.clear();
    MarcaBotaoPeriodo();
}

void TfvdFormCadGridBase2002::InicializaTela() {
    TfvdFormBase2002::InicializaTela();
    spIncluir->setToolTip(Traduz(QStringLiteral("Pressione este botão para incluir um novo registro (ALT + I) ")));
    spEditar->setToolTip(Traduz(QStringLiteral("Pressione este botão para alterar as informações do registro (ALT + A) ")));
    spExcluir->setToolTip(Traduz(QStringLiteral("Pressione este botão para excluir um registro (ALT + E) ")));
    spLocalizar->setToolTip(Traduz(QStringLiteral("Pressione este botão para localizar dados cadastrados (ALT + L) ")));
    spVisualizar->setToolTip(Traduz(QStringLiteral("Pressione este botão para visualizar dados cadastrados (ALT + V) ")));
    spFiltro->setToolTip(Traduz(QStringLiteral("Pressione este botão para filtrar dados cadastrados (ALT + T) ")));
    btFechar->setToolTip(Traduz(QStringLiteral("Pressione este botão para fechar esta janela")));
}

void TfvdFormCadGridBase2002::PosicionaTela() {
    TfvdFormBase2002::PosicionaTela();
    DispoeControles();
}

void TfvdFormCadGridBase2002::resizeEvent(QResizeEvent* e) {
    TfvdFormBase2002::resizeEvent(e);
    DispoeControles();
}

// Places everything by hand from the panel's size; it runs from PosicionaTela and again on each
// resize, so it must give the same result however often it is called.
void TfvdFormCadGridBase2002::DispoeControles() {
    const int w = vdPanel1->width();
    const int h = vdPanel1->height();
    lbTitulo->move(16, 8);
    lbTitulo->adjustSize();
    // The buttons hang from the right edge, and vdPanel2 is measured from btFechar, so btFechar
    // moves first. With w = 900, btFechar lands at 900 - 22 - 13 = 865 and vdPanel2 at 865 - 144 -
    // 10 = 711.
    btFechar->move(w - btFechar->width() - 13, 5);
    vdPanel2->move(btFechar->x() - vdPanel2->width() - 10, 5);
    pnFiltroBottom->move(12, 36);
    pnFiltro->move(52, 41);
    PosicionaFiltro();
    // The page starts at 64, below the bars, and its height of h - 70 leaves 6 pixels free at the
    // bottom.
    vdPageControl1->setGeometry(8, 64, w - 16, h - 70);
}

// Gives the three buttons the same form name. A button that has been hidden stays hidden even when
// a name is given, so a screen can take away a single operation; an empty name hides all three.
void TfvdFormCadGridBase2002::SetFormularioCadastro(const QString& nomeForm) {
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) {
        b->SetvdFormName(nomeForm);
        b->setVisible(!nomeForm.isEmpty() && !b->isHidden());
    }
    if (nomeForm.isEmpty())
        for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) b->hide();
}

// Without a connection this does nothing. Otherwise the query is run afresh and the first row is
// selected, so a caller that wants to stay on its row must remember the key beforehand, as
// AtualizaGrid does.
void TfvdFormCadGridBase2002::AbreDados() {
    if (!qyDados->Connection()) return;
    qyDados->Close();
    qyDados->Open();
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
}

void TfvdFormCadGridBase2002::MostraColunas(const QList<TColunaLista>& colunas) {
    m_colunas = colunas;
    aplicaColunas();
}

// Hides all columns when a list is set, then shows the listed ones from left to right. With a
// closed query there are no fields, so only the captions are passed on and the rest happens when
// the model resets after opening. An empty list unhides the columns but does not undo earlier
// moves or widths.
void TfvdFormCadGridBase2002::aplicaColunas() {
    const QStringList campos = qyDados->Active() ? qyDados->FieldNames() : QStringList();
    QHeaderView* h = gridDados->horizontalHeader();
    for (int i = 0; i < campos.size(); ++i) gridDados->setColumnHidden(i, !m_colunas.isEmpty());
    int visual = 0;
    for (const TColunaLista& c : m_colunas) {
        dsDados->DefineTitulo(c.campo, c.titulo);
        // Finds the field by its whole name, ignoring case; escaping keeps characters such as a
        // dot or $ from acting as pattern signs.
        const int i = int(campos.indexOf(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(c.campo)),
                                                            QRegularExpression::CaseInsensitiveOption)));
        // A listed field that the query lacks is skipped without using up a position, so no gap
        // appears in the order.
        if (i < 0) continue;
        gridDados->setColumnHidden(i, false);
        // Each move shifts the other sections, so the current visual place is asked for every
        // time. With the fields CODIGO, NOME, DATA and the list NOME, CODIGO, NOME goes from place
        // 1 to 0, which pushes CODIGO to place 1, where its own move leaves it.
        h->moveSection(h->visualIndex(i), visual++);
        if (c.largura > 0) gridDados->setColumnWidth(i, c.largura);
    }
}

QAbstractItemView* TfvdFormCadGridBase2002::GetGrid() { return gridDados; }

// Returns only when the query is open and has rows, so code after the call can count on a record.
// Otherwise it shows the message and throws, which also ends the caller's action.
void TfvdFormCadGridBase2002::VerificaGridVazio(const QString& mensagem) {
    if (qyDados->Active() && !qyDados->IsEmpty()) return;
    MensagemErro(Traduz(mensagem));
    if (QAbstractItemView* g = GetGrid()) g->setFocus();
    throw EAbortSilencioso();
}

// An empty string means no current row, a closed query, an unknown field or an empty key alike;
// callers treat all of these as nothing to work on. Blanks at the ends are removed, to match the
// comparison in LocalizaLinha.
QString TfvdFormCadGridBase2002::ChaveLinhaAtual(const QString& campo) const {
    const QModelIndex atual = gridDados->currentIndex();
    if (!atual.isValid() || !qyDados->Active()) return {};
    const int c = qyDados->IndiceCampo(campo);
    if (c < 0) return {};
    return qyDados->Valor(atual.row(), c).toString().trimmed();
}

// Walks the rows from the top and stops at the first match, so with repeated keys the uppermost
// row wins. Only the grid's value is trimmed: chave must arrive without outer blanks, and letter
// case counts. An empty key never matches, even if a row has an empty value.
bool TfvdFormCadGridBase2002::LocalizaLinha(const QString& campo, const QString& chave) {
    const int c = qyDados->IndiceCampo(campo);
    if (c < 0 || chave.isEmpty()) return false;
    for (int i = 0; i < qyDados->RecordCount(); ++i) {
        if (qyDados->Valor(i, c).toString().trimmed() == chave) {
            // The query and the view each keep their own current row, so both are moved.
            qyDados->MoveTo(i);
            gridDados->setCurrentIndex(gridDados->model()->index(i, 0));  // the view may show the rows through a proxy
            gridDados->selectRow(i);
            gridDados->setFocus();
            return true;
        }
    }
    return false;
}

// Hands the form its mode and, except for an inclusion, the key of the current row. The form names
// the key field itself, so the query must contain a field of that name, or the key arrives empty.
// A form without IFormCadastro is left as it is.
void TfvdFormCadGridBase2002::PreparaFormCadastro(QObject*, QWidget* formCadastro, QChar modo) {
    if (gridDados->isVisible()) gridDados->setFocus();
    auto* cad = dynamic_cast<IFormCadastro*>(formCadastro);
    if (!cad) return;
    cad->SetModo(modo);
    if (modo != QLatin1Char('I')) cad->SetChave(ChaveLinhaAtual(cad->CampoChave()));
}

void TfvdFormCadGridBase2002::AtualizaGrid(QObject*, QWidget* formCadastro, int resultado) {
    auto* cad = dynamic_cast<IFormCadastro*>(formCadastro);
    // Key and row number are read before anything is reopened, because AbreDados moves the
    // selection to the first row.
    const QString anterior = cad ? ChaveLinhaAtual(cad->CampoChave()) : QString();
    const int linhaAnterior = gridDados->currentIndex().row();
    // Painting is held back while the rows are reloaded and the selection jumps about. It has to
    // be switched on again on both ways out, hence the catch that restores it and rethrows.
    gridDados->setUpdatesEnabled(false);
    try {
        // The entry form writes through its own statements; the grid reads them back.
        if (resultado == mrOk || (cad && !cad->Codigo().isEmpty())) AbreDados();
        // The row to find depends on the mode: the new code after an inclusion, the key noted
        // before showing after an alteration. After a deletion the key stays empty and the search
        // fails on purpose, which leads to the fallback below.
        QString chave;
        if (cad && cad->Modo() == QLatin1Char('I')) chave = cad->Codigo();
        else if (cad && cad->Modo() == QLatin1Char('A')) chave = m_chaveAlterada;
        bool achou = cad && LocalizaLinha(cad->CampoChave(), chave);
        // a row included out of the list's period: the period widens to show it
        if (!achou && cad && cad->Modo() == QLatin1Char('I') && !chave.trimmed().isEmpty())
            achou = AlargaPeriodoAte([this, cad, chave] { return LocalizaLinha(cad->CampoChave(), chave); });
        if (!achou) {
            // The fallback first tries the row that was current before, as after a cancelled
            // inclusion. If that is gone too, the same position is used, limited to the rows left:
            // after deleting row 4, the last of five, qBound(0, 4, 3) selects row 3. With no row
            // before, -1 becomes 0.
            if (!(cad && LocalizaLinha(cad->CampoChave(), anterior)) && qyDados->RecordCount() > 0) {
                const int l = qBound(0, linhaAnterior, qyDados->RecordCount() - 1);
                gridDados->selectRow(l);
            }
        }
    } catch (...) {
        gridDados->setUpdatesEnabled(true);
        throw;
    }
    gridDados->setUpdatesEnabled(true);
}

void TfvdFormCadGridBase2002::ExcluiRegistro() {
    // A design error of the screen, told before anything runs.
    if (NomeTabela.isEmpty()) throw EvdErro(QStringLiteral("A PROPRIEDADE \"NomeTabela\" ESTA EM BRANCO"));
    const QString campo = CampoChave.isEmpty() ? qyDados->FieldNames().value(0) : CampoChave;
    const QString chave = ChaveLinhaAtual(campo);
    if (chave.isEmpty()) return;  // no row, or a row without a key: nothing to delete
    // The cycle works on the connection of qyDados and receives the names and key it needs as
    // plain fields, which must all be set before ExecutaOperacao.
    TCicloCadastro ciclo(qyDados->Connection());
    ciclo.Operacao = QLatin1Char('E');
    ciclo.NomeTabela = NomeTabela;
    ciclo.CampoChave = campo;
    ciclo.ValorChaveAtual = chave;
    ciclo.NomeForm = objectName();
    // The database's own refusal must reach spExcluirClick with its text, so the delete runs
    // here instead of the entry form's, which turns it into a message of its own.
    ciclo.ExcluiDados = [&] {
        // qyAux is put on the connection the cycle was given, so that the delete takes part in the
        // cycle's transaction.
        qyAux->SetConnection(qyDados->Connection());
        vdCustomSQL.SQLDelete(*qyAux, ciclo.NomeTabela, {{ciclo.CampoChave, LiteralChave(chave)}});
    };
    ciclo.ExecutaOperacao();
}

void TfvdFormCadGridBase2002::spExcluirClick() {
    VerificaGridVazio(MsgSemExcluir);
    // With an entry form named, the deletion belongs to that form, so the in-place one ends here,
    // after the empty-grid check.
    if (!spExcluir->vdFormName().isEmpty()) return;
    if (MensagemConfirmacao(Traduz(QStringLiteral("Confirma a exclusão?"))) != mrYes) return;
    const QModelIndex atual = gridDados->currentIndex();
    // The integrity check receives only the query, so the query must stand on the row selected in
    // the grid.
    if (atual.isValid()) qyDados->MoveTo(atual.row());
    if (!VerificaIntegridadeReferencial(*qyDados)) return;
    try {
        ExcluiRegistro();
    } catch (const EvdErro& e) {
        // Only a refusal caused by related records is turned into the friendly message, with the
        // database's text in brackets beneath it; other errors go on unchanged. In the handled
        // case the grid is not reopened, so the selection stays on the row.
        if (!FalhaDeReferencia(e.Mensagem())) throw;
        MensagemErro(Traduz(QStringLiteral("Esta informação não pode ser excluída, pois está relacionada com outras tabelas.")) +
                     QStringLiteral("\n[") + e.Mensagem().toUpper() + QStringLiteral("]"));
        return;
    }
    // No key is restored here, so after an in-place deletion the list stands on its first row.
    AbreDados();
}

void TfvdFormCadGridBase2002::PosicionaFiltro() {
    vdLabelFiltro->move(27, 3);
    btLimpar->move(1, 1);
}

// The base window has no filter of its own. These three empty versions are hooks for derived
// screens, reached from btLimpar and from the filter form's creation and closing.
void TfvdFormCadGridBase2002::LimpaFiltro() {}
void TfvdFormCadGridBase2002::AplicaFiltro(QObject*, QWidget*, int) {}
void TfvdFormCadGridBase2002::PreparaFiltro(QObject*, QWidget*) {}

// Checks the button whose tag equals the current period: the initial 7 marks btSemana. A value
// that is no button's tag, such as 45, gets no button checked.
void TfvdFormCadGridBase2002::MarcaBotaoPeriodo() {
    for (TvdBitBtn* b : {btSemana, btQuinzena, bt30Dias, bt6meses, bt1Ano, btTodos})
        b->setChecked(b->Tag() == m_diasFiltro);
}

// A form name on this button is a mistake in the screen, because the method opens its own dialog.
// The visibility test matters because the popup item and other callers can arrive here without
// pressing the button.
void TfvdFormCadGridBase2002::spLocalizarClick() {
    if (!spLocalizar->vdFormName().isEmpty())
        throw EvdErro(QStringLiteral("Não defina nada na propriedade \"vdFormName\" do botao \"spLocalizar\""));
    if (!vdPanel2->isVisibleTo(this) || !spLocalizar->isVisibleTo(this)) return;
    VerificaGridVazio(MsgSemLocalizar);
    if (!qyDados->Active()) return;
    TfvdFormLocalizar2002 dialogo(this);
    dialogo.GaranteCriacao();
    // The dialog opens with the last text and direction. Cancelling it leaves m_busca untouched,
    // since only Localiza stores the new values.
    dialogo.SetTexto(m_busca.texto);
    dialogo.SetDirecao(m_busca.direcao);
    if (dialogo.exec() != mrOk) return;
    Localiza(dialogo.Texto(), dialogo.Direcao());
}

void TfvdFormCadGridBase2002::Localiza(const QString& texto, TDirecaoBusca direcao) {
    // Stored before searching, so even a text that was not found is offered again in the dialog
    // and used by LocalizaProxima.
    m_busca.texto = texto;
    m_busca.direcao = direcao;
    RealizaBusca();
}

void TfvdFormCadGridBase2002::LocalizaProxima() {
    // With nothing searched for yet, there is no text to repeat, so the dialog is opened instead.
    if (m_busca.texto.isEmpty()) {
        spLocalizarClick();
        return;
    }
    RealizaBusca();
}

void TfvdFormCadGridBase2002::RealizaBusca() {
    QAbstractItemView* grid = GetGrid();
    if (!grid || !grid->model()) return;
    const QModelIndex atual = grid->currentIndex();
    // Without a current cell the search starts at the first row and column.
    const int linha = atual.isValid() ? atual.row() : 0;
    const int coluna = atual.isValid() ? atual.column() : 0;
    TResultadoBusca r;
    {
        TCursorEspera espera;
        r = BuscaNaGrade(*grid->model(), m_busca.texto, linha, m_busca.ColunaInicial(coluna), m_busca.direcao);
    }
    if (!r.encontrado) throw EvdErro(MensagemNaoEncontrada(m_busca.texto));
    // Cleared only after a hit; a search that fails leaves the flag and the current cell as they
    // were.
    m_busca.primeiraBusca = false;
    // GetGrid can be overridden to return another view, whose row numbers mean nothing to qyDados;
    // only the data grid moves the query along.
    if (grid == gridDados) qyDados->MoveTo(r.linha);
    grid->setCurrentIndex(grid->model()->index(r.linha, r.coluna));
    grid->setFocus();
}

// Sorting changes the row numbers, so the first field's value is remembered and its row selected
// again afterwards. If that field repeats values, the uppermost matching row is chosen. A view
// other than gridDados is sorted without restoring the row.
void TfvdFormCadGridBase2002::Ordena(bool crescente) {
    QAbstractItemView* grid = GetGrid();
    if (m_colunaClicada < 0 || !grid || !grid->model()) return;
    const QString chave = grid == gridDados ? ChaveLinhaAtual(qyDados->FieldNames().value(0)) : QString();
    grid->model()->sort(m_colunaClicada, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (grid == gridDados && !chave.isEmpty()) LocalizaLinha(qyDados->FieldNames().value(0), chave);
}

void TfvdFormCadGridBase2002::vdPopupMenu1Popup() {
    Incluir1->setText(Traduz(QStringLiteral("Incluir")));
    Editar1->setText(Traduz(QStringLiteral("Alterar")));
    Excluir1->setText(Traduz(QStringLiteral("Excluir")));
    Localizar1->setText(Traduz(QStringLiteral("Localizar")));
    Localizarprxima1->setText(Traduz(QStringLiteral("Localizar próxima")));
    Visualizar1->setText(Traduz(QStringLiteral("Visualizar")));
    Filtro1->setText(Traduz(QStringLiteral("Filtro")));
    QString coluna;
    // The title of the column to be sorted is appended in brackets, for example " [Nome]"; before
    // any column has been clicked nothing is added.
    if (m_colunaClicada >= 0 && GetGrid() && GetGrid()->model())
        coluna = QStringLiteral(" [") + GetGrid()->model()->headerData(m_colunaClicada, Qt::Horizontal).toString() + QStringLiteral("]");
    ClassificaoCrescente1->setText(Traduz(QStringLiteral("Classificação &crescente")) + coluna);
    ClassificaoDecrescente1->setText(Traduz(QStringLiteral("Classificação &decrescente")) + coluna);
    const bool painel = vdPanel2->isVisibleTo(this);
    // Each item is shown only while its button is, so the menu cannot offer what the screen has
    // taken away. Both find items depend on spLocalizar.
    const std::pair<QAction*, TvdBitBtn*> pares[] = {{Incluir1, spIncluir}, {Editar1, spEditar},     {Excluir1, spExcluir},
                                                     {Localizar1, spLocalizar}, {Localizarprxima1, spLocalizar},
                                                     {Visualizar1, spVisualizar}, {Filtro1, spFiltro}};
    for (const auto& [acao, botao] : pares) acao->setVisible(painel && botao->isVisibleTo(this));
}

bool TfvdFormCadGridBase2002::FormKeyDown(QWidget* receptor, QKeyEvent* e) {
    // Returns true even when the button is hidden: the shortcut is still used up and does not
    // reach the base class.
    auto aperta = [this](TvdBitBtn* b) {
        if (b->isVisibleTo(this)) b->click();
        return true;
    };
    // The comparison is exact, so Alt together with Shift or Ctrl is not a shortcut.
    if (e->modifiers() == Qt::AltModifier) {
        switch (e->key()) {
        case Qt::Key_I: return aperta(spIncluir);
        case Qt::Key_A: return aperta(spEditar);
        case Qt::Key_E: return aperta(spExcluir);
        case Qt::Key_L: return aperta(spLocalizar);
        case Qt::Key_V: return aperta(spVisualizar);
        case Qt::Key_T: return aperta(spFiltro);
        default: break;
        }
    }
    // Insert, Delete and F2 count only when the key goes to a grid or other item view; in a text
    // field they must keep their editing meaning.
    if (receptor && qobject_cast<QAbstractItemView*>(receptor) && e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Insert: return aperta(spIncluir);
        case Qt::Key_Delete: return aperta(spExcluir);
        case Qt::Key_F2: return aperta(spEditar);
        default: break;
        }
    }
    return TfvdFormBase2002::FormKeyDown(receptor, e);
}

TvdDBGrid* TfvdFormCadGridBase2002::NovaGradeDados(QWidget* folha, const QString& nome) {
    auto* g = new TvdDBGrid(folha);
    g->setObjectName(nome);
    g->SetDataSet(qyDados);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(g, &QAbstractItemView::doubleClicked, this, [this] {
        if (spEditar->isVisibleTo(this)) spEditar->click();
    });
    return g;
}

// Swaps the widget in the page's layout, then deletes the old grid and redirects gridDados. The
// old grid's connections die with it: NovaGradeDados has already renewed the double click, but
// column presses and the popup need LigaColunasGrade. Pointers to the old grid kept elsewhere are
// invalid afterwards.
TvdDBGrid* TfvdFormCadGridBase2002::TrocaGradeDados(const QString& nome) {
    QWidget* folha = gridDados->parentWidget();
    TvdDBGrid* g = NovaGradeDados(folha, nome);
    folha->layout()->replaceWidget(gridDados, g);
    delete gridDados;
    gridDados = g;
    return g;
}

void TfvdFormCadGridBase2002::LigaColunasGrade(TvdDBGrid* g, std::function<void(int coluna)> titulo) {
    connect(g, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { SetColunaClicada(i.column()); });
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
        // Outside the cells indexAt gives an invalid index with column -1, and the column chosen
        // earlier is kept.
        const int c = g->indexAt(p).column();
        if (c >= 0) SetColunaClicada(c);
        vdPopupMenu1->popup(g->viewport()->mapToGlobal(p));
    });
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g, titulo](int logico) {
        // The header reports a field position in the query, while titulo expects a position in the
        // grid's Columns, so the two are matched by field name. With the fields CODIGO, NOME, DATA
        // and the columns NOME, DATA, a click on DATA reports 2 and calls titulo(1). A field
        // without a column does nothing.
        const QString campo = qyDados->FieldNames().value(logico);
        for (int i = 0; i < g->Columns().size(); ++i)
            if (g->Columns()[i].FieldName.compare(campo, Qt::CaseInsensitive) == 0) {
                SetColunaClicada(i);
                // titulo is the screen's own code and runs inside a slot, so its exceptions are
                // dealt with here instead of passing through Qt.
                try {
                    titulo(i);
                } catch (const std::exception& e) {
                    TrataExcecaoControle(e);
                }
                return;
            }
    });
}
