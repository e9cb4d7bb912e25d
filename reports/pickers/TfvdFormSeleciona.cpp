/*
 * Builds the two-list dialog and turns each button click into a write through GrupoSelecao,
 * followed by a fresh read of what was written. Query feeds the grid of available rows, Query2 the
 * chosen rows and qyAux the commands, while m_tabelas names the tables and fields they work on.
 * FormCreate has the picker fill m_tabelas and opens the transaction, and FormShow loads both
 * lists. The button handlers run inside Executa, so a failure is reported there and the dialog
 * stays up. The transaction then ends in Confirmar, Cancelar, FormClose or, at the latest, the
 * destructor.
 */
#include "reports/pickers/TfvdFormSeleciona.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/TituloCampo.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormHelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace {

constexpr int kMargem = 10;
constexpr int kLarguraBotao = 32;
constexpr int kAlturaBotao = 26;
// The chosen total's colour once the limit is reached (red 242, green 101, blue 84).
constexpr quint32 kCorLimite = 5531122;

// The two texts differ only in the final full stop. ordena uses the first for moving up and the
// second for moving down, and passes them to Traduz exactly as written here.
const QString kMsgOrdenar = QStringLiteral("Selecione o registro que você deseja ordenar.");
const QString kMsgOrdenarBaixo = QStringLiteral("Selecione o registro que você deseja ordenar");

QLabel* titulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    // Without this a QLabel leaves its background unpainted and the dark Window colour set below
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, CorTColor(vdCores::FaixaEscura));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

TvdBitBtn* botao(QWidget* pai, const char* nome, const QString& dica) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->resize(kLarguraBotao, kAlturaBotao);
    return b;
}

}  // namespace

TfvdFormSeleciona::TfvdFormSeleciona(QWidget* parent, TvdConnection* conexao)
    : TfvdFormConfirmarCancelarBase2002(parent), m_conexao(conexao ? conexao : vdAplicacao.GetADOConnection()) {
    setObjectName(QStringLiteral("fvdFormSeleciona"));
    setWindowTitle(QStringLiteral("Selecionar"));
    // All three queries share the connection that carries the transaction, so Query and Query2 see
    // the rows qyAux has written before they are committed.
    for (TvdQuery* q : {&Query, &Query2, &qyAux}) q->SetConnection(m_conexao);
    QWidget* p = vdPanel1;

    pnEntradaTitulo = titulo(p, "pnEntradaTitulo", QStringLiteral("Disponíveis"));
    pnSelecionadas = titulo(p, "pnSelecionadas", QStringLiteral("Selecionadas"));
    Grid1 = new TvdDBGrid(p);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->SetDataSet(&Query);
    Lista = new QListWidget(p);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lbTotalDisponivel = new QLabel(QStringLiteral("Total: "), p);
    lbTotalDisponivel->setObjectName(QStringLiteral("lbTotalDisponivel"));
    lbTotalSel = new QLabel(QStringLiteral("Total: "), p);
    lbTotalSel->setObjectName(QStringLiteral("lbTotalSel"));

    btEnviar = botao(p, "btEnviar", QStringLiteral("Enviar o registro"));
    btEnviarTodos = botao(p, "btEnviarTodos", QStringLiteral("Enviar todos"));
    btVoltar = botao(p, "btVoltar", QStringLiteral("Retornar o registro"));
    btVoltarTodos = botao(p, "btVoltarTodos", QStringLiteral("Retornar todos"));
    btcima = botao(p, "btcima", QStringLiteral("Subir"));
    btBaixo = botao(p, "btBaixo", QStringLiteral("Descer"));
    btEnviar->OnClick = [this] { btEnviarClick(); };
    btEnviarTodos->OnClick = [this] { btEnviarTodosClick(); };
    btVoltar->OnClick = [this] { btVoltarClick(); };
    btVoltarTodos->OnClick = [this] { btVoltarTodosClick(); };
    btcima->OnClick = [this] { btcimaClick(); };
    btBaixo->OnClick = [this] { btBaixoClick(); };
    // The double clicks go through the buttons and not straight to the handlers, so a picker that
    // assigns another OnClick gets it for both gestures.
    connect(Grid1, &QAbstractItemView::doubleClicked, this, [this] { btEnviar->Click(); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { btVoltar->Click(); });

    resize(620, 440);
    // The lists start 8 pixels below the header band and leave 50 pixels free at the bottom of the
    // 440.
    PosicionaListas(AlturaFaixa + 8, 440 - AlturaFaixa - 8 - 50);
}

TfvdFormSeleciona::~TfvdFormSeleciona() {
    // A dialog ended in any other way than Confirmar leaves nothing behind.
    try {
        // Inside a destructor the virtual call resolves to this class's CancelaTransacao, never to
        // a derived picker's. Exceptions are swallowed because one leaving a destructor would end
        // the program.
        if (TransacaoAberta()) CancelaTransacao();
    } catch (const std::exception&) {
    }
}

// Widths above 100 are kept, so a picker can size Grid1 and Lista first and then call this again;
// otherwise 260 and 240 apply. With those two, the send buttons stand at x = 10 + 260 + 10 = 280,
// the list at 280 + 32 + 10 = 322 and the order buttons at 322 + 240 + 8 = 570.
void TfvdFormSeleciona::PosicionaListas(int topo, int altura) {
    const int larguraGrade = Grid1->width() > 100 ? Grid1->width() : 260;
    const int larguraLista = Lista->width() > 100 ? Lista->width() : 240;
    const int xBotoes = kMargem + larguraGrade + 10;
    const int xLista = xBotoes + kLarguraBotao + 10;
    const int xOrdem = xLista + larguraLista + 8;
    // Takes off 22 pixels for the title above and 20 for the total below: a height of 300 leaves
    // 258 for the grid and the list.
    const int alturaGrade = altura - 22 - 20;
    pnEntradaTitulo->setGeometry(kMargem, topo, larguraGrade, 20);
    Grid1->setGeometry(kMargem, topo + 22, larguraGrade, alturaGrade);
    lbTotalDisponivel->setGeometry(kMargem, topo + 24 + alturaGrade, larguraGrade, 18);
    pnSelecionadas->setGeometry(xLista, topo, larguraLista, 20);
    Lista->setGeometry(xLista, topo + 22, larguraLista, alturaGrade);
    lbTotalSel->setGeometry(xLista, topo + 24 + alturaGrade, larguraLista, 18);
    // Centres the four buttons on the middle of the lists: each takes 26 + 6 = 32 pixels, so the
    // column starts 2 * 32 = 64 above it.
    int y = topo + 22 + alturaGrade / 2 - 2 * (kAlturaBotao + 6);
    for (TvdBitBtn* b : {btEnviar, btEnviarTodos, btVoltar, btVoltarTodos}) {
        b->move(xBotoes, y);
        y += kAlturaBotao + 6;
    }
    btcima->move(xOrdem, topo + 22 + alturaGrade / 2 - kAlturaBotao - 3);
    btBaixo->move(xOrdem, topo + 22 + alturaGrade / 2 + 3);
}

// ---- life cycle -------------------------------------------------------------------------------

void TfvdFormSeleciona::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    CarregaBitmapsBotao(btEnviar, QStringLiteral("REL_PG_POSTERIOR_UP"), QStringLiteral("REL_PG_POSTERIOR_OVER"),
                        QStringLiteral("REL_PG_POSTERIOR_DOWN"));
    CarregaBitmapsBotao(btEnviarTodos, QStringLiteral("REL_ULTIMA_PG_UP"), QStringLiteral("REL_ULTIMA_PG_OVER"),
                        QStringLiteral("REL_ULTIMA_PG_DOWN"));
    CarregaBitmapsBotao(btVoltar, QStringLiteral("REL_PG_ANTERIOR_UP"), QStringLiteral("REL_PG_ANTERIOR_OVER"),
                        QStringLiteral("REL_PG_ANTERIOR_DOWN"));
    CarregaBitmapsBotao(btVoltarTodos, QStringLiteral("REL_PRIMEIRA_PG_UP"), QStringLiteral("REL_PRIMEIRA_PG_OVER"),
                        QStringLiteral("REL_PRIMEIRA_PG_DOWN"));
    CarregaBitmapsBotao(btcima, QStringLiteral("SETA_SOBE_UP"), QStringLiteral("SETA_SOBE_OVER"), QStringLiteral("SETA_SOBE_DOWN"));
    CarregaBitmapsBotao(btBaixo, QStringLiteral("SETA_DESCE_UP"), QStringLiteral("SETA_DESCE_OVER"), QStringLiteral("SETA_DESCE_DOWN"));
    // Called here and not in the constructor, where a derived picker's override would not be
    // reached. It has to come before the lines below, which read the names it sets.
    ConfiguraTabelas();
    m_tabelas.Valida();
    if (!m_tabelas.campoCodigo.isEmpty()) Grid1->vdPrimaryKey = m_tabelas.campoCodigo;
    // The default column is added only to a grid that has none, so columns a picker has set up
    // earlier stay as they are.
    if (Grid1->Columns().isEmpty() && !m_tabelas.campoDescricao.isEmpty())
        Grid1->AddColumn(m_tabelas.campoDescricao, TituloPadraoCampo(m_tabelas.campoDescricao), Grid1->width() - 30);
    IniciaTransacao();
}

void TfvdFormSeleciona::FormShow() {
    TfvdFormConfirmarCancelarBase2002::FormShow();
    // Loading runs through Executa, so a failing query is reported and the exception does not
    // leave FormShow.
    Executa([this] {
        // shown again after it was closed: a new transaction for the new showing
        if (!m_transacao) IniciaTransacao();
        AtualizaListas();
    });
}

void TfvdFormSeleciona::FormClose() {
    TfvdFormConfirmarCancelarBase2002::FormClose();
    // Closed without Confirmar (the window's close box, Esc): nothing is kept.
    if (TransacaoAberta()) Executa([this] { CancelaTransacao(); });
}

void TfvdFormSeleciona::btConfirmarClick() {
    try {
        // The commit comes before the base handler, which is reached only when ConfirmaTransacao
        // has returned without an exception.
        ConfirmaTransacao();
    } catch (const std::exception& e) {
        // The engine has undone the work: the dialog ends as cancelled, the opener keeps its list.
        TrataExcecaoControle(e);
        done(mrCancel);
        return;
    }
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}

void TfvdFormSeleciona::btCancelarClick() {
    TfvdFormConfirmarCancelarBase2002::btCancelarClick();
    // The check keeps this from rolling back a second time when FormClose has already ended the
    // transaction.
    if (TransacaoAberta()) Executa([this] { CancelaTransacao(); });
}

// ---- the operations ---------------------------------------------------------------------------

void TfvdFormSeleciona::IniciaTransacao() {
    // Needs a connection and throws without one. A call while the transaction is open changes
    // nothing, so there is never a second one inside the first.
    if (!m_conexao) throw EvdErro(QStringLiteral("A consulta não tem uma conexão com o banco de dados."));
    if (TransacaoAberta()) return;
    m_transacao = std::make_unique<TEscopoTransacao>(*m_conexao, objectName());
}

void TfvdFormSeleciona::CancelaTransacao() {
    // The pointer is moved out first, so m_transacao is already null while Rollback runs. A
    // repeated call then does nothing, even after a Rollback that threw, and the next FormShow
    // sees that it must start a new transaction.
    if (auto t = std::move(m_transacao)) t->Rollback();
}

void TfvdFormSeleciona::ConfirmaTransacao() {
    // Moved out for the same reason: after a Commit that throws, TransacaoAberta answers false and
    // closing the dialog does not try a rollback of its own.
    if (auto t = std::move(m_transacao)) t->Commit();
}

// These are only starting values. With the source table empty CarregaDisponiveis loads nothing,
// and a limit of 0 means that btEnviarClick applies none.
void TfvdFormSeleciona::ConfiguraTabelas() {
    SetTabelaOrigem({});
    SetTabelaSelecao(GrupoSelecao::kTabelaGrupoSelecao);
    SetCampoCodigoSelecao(QStringLiteral("cdSelecao"));
    SetCampoDescricaoSelecao(QStringLiteral("nmCampoSelecao"));
    SetCampoDescricao({});
    SetCampoCodigo({});
    SetLimiteSelecao(0);
}

void TfvdFormSeleciona::CarregaDisponiveis(TvdQuery& query) {
    // Without a source table the query is left untouched, neither closed nor given a statement.
    if (m_tabelas.tabelaOrigem.isEmpty()) return;
    query.Close();
    // Table and field names cannot be bound as parameters, so they are joined into the text, each
    // one passed through ExigeIdentificadorSQL first.
    query.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(m_tabelas.tabelaOrigem),
                              QStringLiteral("ORDER BY ") + ExigeIdentificadorSQL(m_tabelas.campoDescricao)};
    query.Open();
}

void TfvdFormSeleciona::CarregaSelecionados(TvdQuery& query) { GrupoSelecao::AbreSelecionados(query, m_tabelas); }

void TfvdFormSeleciona::InsereSelecionado(qint64 codigo, int ordem) {
    // The description comes from Query's current row, not from `codigo`, so the caller must have
    // Query on the row with that code. EnviaSelecionado ensures it through LinhaAtual.
    const QString texto = Query.FieldByName(m_tabelas.campoDescricao).AsString().trimmed();
    GrupoSelecao::InsereSelecionado(qyAux, m_tabelas, codigo, texto, ordem);
}

void TfvdFormSeleciona::EnviaSelecionado() {
    if (LinhaAtual() < 0) return;
    const qint64 codigo = Query.FieldByName(m_tabelas.campoCodigo).AsInteger();
    // A row already chosen is not inserted again; only the total is refreshed. A new one goes to
    // the end: with three chosen, it gets order 4.
    if (!GrupoSelecao::Selecionado(qyAux, m_tabelas, codigo)) {
        const int ordem = GrupoSelecao::ContaSelecionados(qyAux, m_tabelas) + 1;
        InsereSelecionado(codigo, ordem);
        AdicionaItem({codigo, ordem, Query.FieldByName(m_tabelas.campoDescricao).AsString().trimmed()});
        ReabreSelecionados();
    }
    lbTotalSel->setText(TextoTotal(Query2.RecordCount()));
}

void TfvdFormSeleciona::EnviaTodos() { GrupoSelecao::EnviaTodos(qyAux, m_tabelas); }

void TfvdFormSeleciona::RetiraSelecionado(qint64 codigo) { GrupoSelecao::RetiraSelecionado(qyAux, m_tabelas, codigo); }

void TfvdFormSeleciona::TrocaOrdem(TvdQuery& query, int ordem, qint64 codigoVizinho, int passo) {
    GrupoSelecao::TrocaOrdem(query, m_tabelas, ordem, codigoVizinho, passo);
}

// The order matters: both queries are opened before the totals are read, and PreencheLista copies
// its rows from Query2. The first grid row is selected only when the grid has no current one,
// which keeps the user's place.
void TfvdFormSeleciona::AtualizaListas() {
    TCursorEspera cursor;
    CarregaDisponiveis(Query);
    if (Query.Active()) lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
    CarregaSelecionados(Query2);
    lbTotalSel->setText(TextoTotal(Query2.RecordCount()));
    PreencheLista();
    if (Query.Active() && !Query.IsEmpty() && !Grid1->currentIndex().isValid()) Grid1->selectRow(0);
}

bool TfvdFormSeleciona::LocalizaDescricaoTraduzida(const QString& texto) {
    // Compares translated texts, since that is what the caller has, so every row has to be tried
    // in turn. On a match Query2 stays on that row; without one it is left at the end.
    for (Query2.First(); !Query2.Eof(); Query2.Next())
        if (Traduz(Query2.FieldByName(QStringLiteral("descricao")).AsString().trimmed()) == texto) return true;
    return false;
}

// ---- helpers ----------------------------------------------------------------------------------

QString TfvdFormSeleciona::TextoTotal(int n) const { return QStringLiteral("Total: ") + QString::number(n); }

void TfvdFormSeleciona::AtualizaTotais() {
    if (Query.Active()) lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
    // A closed Query2 counts as 0, whereas a closed Query leaves the available total as it was.
    lbTotalSel->setText(TextoTotal(Query2.Active() ? Query2.RecordCount() : 0));
}

// Call this before reading fields from Query, because the grid's selection and the query's
// position are brought together here. With no selection, or with one beyond the end (row 7 of a
// query that now has 5 rows), it falls back to row 0.
int TfvdFormSeleciona::LinhaAtual() {
    if (!Query.Active() || Query.IsEmpty()) return -1;
    int linha = Grid1->currentIndex().isValid() ? Grid1->currentIndex().row() : 0;
    if (linha >= Query.RecordCount()) linha = 0;
    Query.MoveTo(linha);
    return linha;
}

bool TfvdFormSeleciona::PosicionaGrade(const QString& campo, const QString& valor) {
    if (!Query.Active()) return false;
    const int coluna = Query.IndiceCampo(campo);
    if (coluna < 0) return false;
    // The search reads values by index and moves neither Query nor the grid until it finds a
    // match, so a failed search leaves the position alone.
    for (int i = 0; i < Query.RecordCount(); ++i)
        if (Query.Valor(i, coluna).toString().trimmed().compare(valor.trimmed(), Qt::CaseInsensitive) == 0) {
            Query.MoveTo(i);
            Grid1->selectRow(i);
            return true;
        }
    return false;
}

void TfvdFormSeleciona::ReabreDisponiveis() {
    // Runs the statement already held by Query again; an empty one means that nothing has been
    // loaded yet.
    if (Query.SQL().isEmpty()) return;
    Query.Close();
    Query.Open();
}

void TfvdFormSeleciona::ReabreSelecionados() { CarregaSelecionados(Query2); }

void TfvdFormSeleciona::AdicionaItem(const GrupoSelecao::TItemSelecao& item) {
    // Passing Lista to the constructor appends the item and makes the list its owner. The code
    // kept under Qt::UserRole is what btVoltarClick later uses to remove the row.
    auto* i = new QListWidgetItem(QIcon(ImagemRecurso(QStringLiteral("TVDCHECKBOXCHECKEDENABLED"))), item.Legenda(), Lista);
    i->setData(Qt::UserRole, item.codigo);
}

void TfvdFormSeleciona::PreencheLista() {
    Lista->clear();
    if (Query2.Active())
        for (Query2.First(); !Query2.Eof(); Query2.Next())
            AdicionaItem({Query2.FieldByName(m_tabelas.campoCodigoSelecao).AsInteger(),
                          static_cast<int>(Query2.FieldByName(QStringLiteral("Ordem")).AsInteger()),
                          Query2.FieldByName(m_tabelas.campoDescricaoSelecao).AsString().trimmed()});
    // Selects the first row after each refill; a caller that wants another one, as ordena does,
    // must set it afterwards.
    if (Lista->count() > 0) Lista->setCurrentRow(0);
}

QStringList TfvdFormSeleciona::ItensLista() const {
    QStringList r;
    for (int i = 0; i < Lista->count(); ++i) r << Lista->item(i)->text();
    return r;
}

void TfvdFormSeleciona::Executa(const std::function<void()>& trabalho) {
    try {
        // Declared inside the try so that the wait cursor is gone before the handler below shows
        // the error.
        TCursorEspera cursor;
        trabalho();
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
    }
}

TfvdFormPercentual2002* TfvdFormSeleciona::CriaProgresso(int maximo) {
    auto* progresso = new TfvdFormPercentual2002(this);
    // numeraComProgresso deletes the window itself, so closing it must not delete it first.
    progresso->setAttribute(Qt::WA_DeleteOnClose, false);
    progresso->setWindowTitle(Traduz(QStringLiteral("Enviando...")));
    progresso->stTitulo->setText(progresso->windowTitle());
    progresso->SetMaximo(maximo);
    progresso->SetPosicao(0);
    progresso->show();
    return progresso;
}

// ---- the buttons ------------------------------------------------------------------------------

void TfvdFormSeleciona::btEnviarClick() {
    Executa([this] {
        if (LinhaAtual() < 0) return;
        // the row about to be sent fills the selection
        if (m_tabelas.limite > 0 && Lista->count() + 1 == m_tabelas.limite) {
            btEnviar->hide();
            btEnviar->setEnabled(false);
            QPalette p = lbTotalSel->palette();
            p.setColor(QPalette::WindowText, CorTColor(kCorLimite));
            lbTotalSel->setPalette(p);
        }
        EnviaSelecionado();
        // Puts Query back on the grid's row, since the send may have moved it. The description is
        // kept because reopening loses the position, and PosicionaGrade then looks for that text.
        LinhaAtual();
        const QString texto = Query.FieldByName(m_tabelas.campoDescricao).AsString();
        ReabreDisponiveis();
        if (Query.Active()) lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
        PosicionaGrade(m_tabelas.campoDescricao, texto);
    });
}

void TfvdFormSeleciona::btVoltarClick() {
    Executa([this] {
        QListWidgetItem* item = Lista->currentItem();
        if (Lista->count() == 0 || !item) return;
        RetiraSelecionado(item->data(Qt::UserRole).toLongLong());
        // Both queries are read again before the totals and the list, which take their values from
        // them.
        ReabreSelecionados();
        ReabreDisponiveis();
        AtualizaTotais();
        PreencheLista();
    });
}

void TfvdFormSeleciona::btEnviarTodosClick() {
    Executa([this] {
        if (LinhaAtual() >= 0) {
            const qint64 codigo = Query.FieldByName(m_tabelas.campoCodigo).AsInteger();
            if (!GrupoSelecao::Selecionado(qyAux, m_tabelas, codigo)) EnviaTodos();
        }
        numeraComProgresso();
    });
}

void TfvdFormSeleciona::numeraComProgresso() {
    // The QPointer turns null if the window is destroyed while the numbering runs, which makes the
    // later checks and deletes harmless.
    QPointer<TfvdFormPercentual2002> progresso = CriaProgresso(999999);
    int passo = 1;
    const int total = GrupoSelecao::ContaSelecionados(qyAux, m_tabelas);
    // The provisional maximum gives way to one based on the count: 10 chosen rows give 10 * 2 + 1
    // + 5 = 26.
    if (progresso) progresso->SetMaximo(total * 2 + passo + 5);
    Lista->clear();
    try {
        // The callback moves the bar one step per call and answers false once the window is gone
        // or Continua says no.
        const auto itens = GrupoSelecao::NumeraProvisorios(qyAux, m_tabelas, [&] {
            if (!progresso || !progresso->Continua()) return false;
            progresso->SetPosicao(++passo);
            return true;
        });
        for (const auto& i : itens) AdicionaItem(i);
    } catch (...) {
        // The window is removed on this path too, and the exception goes on to Executa, which
        // reports it.
        delete progresso.data();
        throw;
    }
    delete progresso.data();
    ReabreSelecionados();
    ReabreDisponiveis();
    AtualizaTotais();
    if (Lista->count() > 0) Lista->setCurrentRow(0);
}

void TfvdFormSeleciona::btVoltarTodosClick() {
    Executa([this] {
        GrupoSelecao::RetiraTodos(qyAux, m_tabelas);
        ReabreSelecionados();
        ReabreDisponiveis();
        AtualizaTotais();
        Lista->clear();
    });
}

void TfvdFormSeleciona::btcimaClick() { ordena(-1); }

void TfvdFormSeleciona::btBaixoClick() { ordena(+1); }

// Swaps the current row with its neighbour; `passo` is -1 for up and +1 for down. At either end of
// the list nothing happens, while an empty list or no current row brings a message.
void TfvdFormSeleciona::ordena(int passo) {
    Executa([this, passo] {
        if (Lista->count() == 0 || !Lista->currentItem()) {
            MensagemErro(Traduz(passo < 0 ? kMsgOrdenar : kMsgOrdenarBaixo));
            throw EAbortSilencioso();
        }
        const int i = Lista->currentRow();
        if (passo < 0 && i == 0) return;
        if (passo > 0 && i + 1 == Lista->count()) return;
        // the neighbour above (position i) or below (position i + 2)
        const qint64 vizinho = GrupoSelecao::CodigoNaOrdem(qyAux, m_tabelas, passo < 0 ? i : i + 2);
        TrocaOrdem(qyAux, i + 1, vizinho, passo);
        ReabreSelecionados();
        PreencheLista();
        // PreencheLista has gone back to the first row, so the moved one is selected again and
        // further clicks keep moving it.
        Lista->setCurrentRow(i + passo);
    });
}
