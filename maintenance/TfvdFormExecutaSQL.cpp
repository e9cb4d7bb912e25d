/*
 * Runs SQL from an editor on the open database and shows the rows, the time and the record count.
 * btConfirmarClick takes the selected text, or the whole editor when the selection is blank,
 * passes it to ExecutaScriptSQL and keeps the returned query in m_resultado, which the grid shows
 * and Exportar1Click turns into a spreadsheet. While there is no result the grid is bound to the
 * empty m_vazia. Access is tested by recusa before the window is shown, through exec or
 * setVisible, and once more before a script runs.
 */
#include "maintenance/TfvdFormExecutaSQL.h"

#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Sessao.h"
#include "maintenance/ExecutaSQL.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "reportengine/Exportacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/util/FormHelpers.h"
#include "ui/util/FormPrincipal.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

bool PodeUsarConsoleSQL() { return Sessao().SuperUsuario(); }

namespace {

// Colours the editor line by line. The passes run from keywords to numbers, strings and comments,
// and a later setFormat replaces an earlier one, so the order decides: in 'A 12 OR' the 12 and the
// OR are first painted as number and keyword, then the whole string takes m_texto. Each line is
// coloured by itself, with nothing carried over from the one before.
class TRealceSQL : public QSyntaxHighlighter {
public:
    explicit TRealceSQL(QTextDocument* doc) : QSyntaxHighlighter(doc) {
        m_palavra.setForeground(QColor(0, 0, 160));
        m_palavra.setFontWeight(QFont::Bold);
        m_texto.setForeground(QColor(160, 0, 0));
        m_numero.setForeground(QColor(0, 128, 128));
        m_comentario.setForeground(QColor(0, 128, 0));
        m_comentario.setFontItalic(true);
    }

protected:
    void highlightBlock(const QString& linha) override {
        static const QRegularExpression palavras(
            QStringLiteral("\\b(SELECT|FROM|WHERE|AND|OR|NOT|NULL|IS|IN|LIKE|BETWEEN|EXISTS|INSERT|INTO|VALUES|UPDATE|SET|"
                           "DELETE|CREATE|ALTER|DROP|TABLE|VIEW|INDEX|PROCEDURE|TRIGGER|EXECUTE|BLOCK|RETURNS|AS|BEGIN|"
                           "END|IF|THEN|ELSE|FOR|DO|SUSPEND|DECLARE|VARIABLE|JOIN|LEFT|RIGHT|INNER|OUTER|ON|GROUP|BY|ORDER|"
                           "HAVING|UNION|ALL|DISTINCT|FIRST|SKIP|CASE|WHEN|COMMIT|ROLLBACK|TERM|GRANT|REVOKE|COALESCE|CAST)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // The word boundaries leave the digit of a name such as TAB1 alone, while 12.50 is matched
        // as one number.
        static const QRegularExpression numeros(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
        // A doubled quote stays inside the string, so 'D''AGUA' is one match. The last quote is
        // optional, which colours a string still being typed up to the end of the line.
        static const QRegularExpression textos(QStringLiteral("'(?:[^']|'')*'?"));
        for (auto it = palavras.globalMatch(linha); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), m_palavra);
        }
        for (auto it = numeros.globalMatch(linha); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), m_numero);
        }
        for (auto it = textos.globalMatch(linha); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), m_texto);
        }
        // Painted last, from the dashes to the end of the line, over whatever the words, numbers
        // and quotes after them received.
        if (const int c = int(linha.indexOf(QStringLiteral("--"))); c >= 0) setFormat(c, int(linha.size()) - c, m_comentario);
    }

private:
    QTextCharFormat m_palavra, m_texto, m_numero, m_comentario;
};

TvdStaticText* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* s = new TvdStaticText(texto, pai);
    s->setObjectName(QString::fromLatin1(nome));
    return s;
}

TvdBitBtn* botaoPequeno(QWidget* pai, const char* nome) {
    auto* b = new TvdBitBtn(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFixedSize(26, 26);
    b->setShortcut(QKeySequence());
    return b;
}

// The rows of a result as a one-page document: the heading line, then one line per row.
TDocumentoRelatorio documentoGrade(const TvdQuery& q) {
    // The page is sized from its cells: 3 fields and 10 rows give 10*2 + 40*3 = 140 wide and 10*2
    // + 5*11 = 75 high, the extra row being the heading. With no fields, the width of one column
    // is still kept.
    constexpr double largura = 40, altura = 5, margem = 10;
    TDocumentoRelatorio doc;
    doc.titulo = QStringLiteral("consulta");
    doc.largura = margem * 2 + largura * std::max(1, q.FieldCount());
    doc.altura = margem * 2 + altura * (q.RecordCount() + 1);
    TPaginaRelatorio pagina;
    const auto celula = [&](int linha, int coluna, const QVariant& valor, bool negrito) {
        TItemPagina item;
        item.ret = QRectF(margem + coluna * largura, margem + linha * altura, largura, altura);
        item.texto = valor.toString();
        item.valor = valor;
        item.negrito = negrito;
        pagina.itens << item;
    };
    for (int c = 0; c < q.FieldCount(); ++c) celula(0, c, q.FieldNames().at(c), true);
    for (int l = 0; l < q.RecordCount(); ++l)
        for (int c = 0; c < q.FieldCount(); ++c) celula(l + 1, c, q.Valor(l, c), false);
    doc.paginas << pagina;
    return doc;
}

}  // namespace

TfvdFormExecutaSQL::TfvdFormExecutaSQL(QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent), m_vazia(std::make_unique<TvdQuery>()) {
    setObjectName(QStringLiteral("fvdFormExecutaSQL"));
    setWindowTitle(QStringLiteral("Tela utilizada pela equipe de atendimento da Vandorel"));
    SetBorderStyle(bsSizeable);
    resize(900, 600);
    QWidget* p = vdPanel1;

    Splitter1 = new QSplitter(Qt::Vertical, p);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    vdMemo1 = new QPlainTextEdit(Splitter1);
    vdMemo1->setObjectName(QStringLiteral("vdMemo1"));
    vdMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::Monospace);
    fixa.setPointSize(10);
    vdMemo1->setFont(fixa);
    new TRealceSQL(vdMemo1->document());
    auto* baixo = new QWidget(Splitter1);
    auto* layout = new QVBoxLayout(baixo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnTitulo = new QLabel(QStringLiteral("Resultado da consulta"), baixo);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setFixedHeight(20);
    pnTitulo->setAutoFillBackground(true);
    layout->addWidget(pnTitulo);
    vdDBGrid1 = new TvdDBGrid(baixo);
    vdDBGrid1->setObjectName(QStringLiteral("vdDBGrid1"));
    vdDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(vdDBGrid1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* exportar = PopupMenu1->addAction(QStringLiteral("Exportar"));
    exportar->setObjectName(QStringLiteral("Exportar1"));
    connect(exportar, &QAction::triggered, this, [this] { Exportar1Click(); });
    // The signal gives a position relative to the viewport of the grid, not to its frame, so the
    // viewport must do the mapping for the menu to open under the pointer.
    connect(vdDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(vdDBGrid1->viewport()->mapToGlobal(pos)); });

    stTempo = rotulo(p, "stTempo", QStringLiteral("Tempo:"));
    stRegistros = rotulo(p, "stRegistros", QStringLiteral("Registros:"));

    btConfirmar->setText(QStringLiteral("E&xecutar"));
    stConfirmar->setText(QStringLiteral("E&xecutar"));
    btConfirmar->setToolTip(QStringLiteral("Clique aqui para executar a operação"));
    btCancelar->setText(QStringLiteral("Fech&ar"));
    stCancelar->setText(QStringLiteral("Fech&ar"));

    btLimpar = botaoPequeno(p, "btLimpar");
    btLimpar->OnClick = [this] { btLimparClick(); };
    stLimpar = rotulo(p, "stLimpar", QStringLiteral("&Limpar"));
    stLimpar->installEventFilter(this);
    btAbrir = botaoPequeno(p, "btAbrir");
    btAbrir->OnClick = [this] { btAbrirClick(); };
    stAbrir = rotulo(p, "stAbrir", QStringLiteral("Abrir ar&quivo"));
    stAbrir->installEventFilter(this);
    // Alt+L and Alt+Q press the buttons through their captions.
    stLimpar->setBuddy(btLimpar);
    stAbrir->setBuddy(btAbrir);
    vdDBGrid1->SetDataSet(m_vazia.get());
    posiciona();
}

// The grid is a child widget and outlives m_resultado and m_vazia, which go before the base class
// deletes its children; detaching it first keeps it from holding a query already destroyed.
TfvdFormExecutaSQL::~TfvdFormExecutaSQL() { vdDBGrid1->SetDataSet(nullptr); }

void TfvdFormExecutaSQL::FormCreate() {
    TfvdFormConfirmarCancelarBase2002::FormCreate();
    CarregaBitmapsLimpar(btLimpar);
    CarregaBitmapsBotao(btAbrir, QStringLiteral("VISUALIZAR"), QStringLiteral("VISUALIZAR_OVER"), QStringLiteral("VISUALIZAR_DOWN"));
    // Nearly the whole main window: the console needs room for the script and the rows.
    if (QWidget* principal = FormPrincipal(); principal && principal != this) {
        // A main window of 1200 by 800 at (100, 50) puts the console at (120, 85) with 1160 by
        // 760. The minimums hold for a small one: 500 by 300 still gives 600 by 400.
        move(principal->x() + 20, principal->y() + 35);
        resize(std::max(600, principal->width() - 40), std::max(400, principal->height() - 40));
    }
}

void TfvdFormExecutaSQL::FormShow() {
    if (TvdConnection* c = conexao()) CriaTabelaHistoricoSQL(*c);
    vdMemo1->setFocus();
}

TvdConnection* TfvdFormExecutaSQL::conexao() const { return Conexao ? Conexao : ConexaoPrincipalBackup(); }

// Returns true when the user must be kept out. The log entry and the message come once per window,
// since m_recusado remembers them: a second attempt to show it is refused silently.
bool TfvdFormExecutaSQL::recusa() {
    if (PodeUsarConsoleSQL()) return false;
    if (!m_recusado) {
        m_recusado = true;
        GravaLogSQL(QStringLiteral("Acesso negado: fvdFormExecutaSQL"));
        MensagemAtencao(MensagemAcessoNegado());
    }
    return true;
}

// Refusing here avoids entering the modal loop for a window that setVisible would not show.
int TfvdFormExecutaSQL::exec() {
    if (recusa()) {
        close();
        return Rejected;
    }
    return TfvdFormConfirmarCancelarBase2002::exec();
}

void TfvdFormExecutaSQL::setVisible(bool visivel) {
    if (visivel && recusa()) {
        // Closed from the event loop, once the call that tried to show the window has returned.
        // With this as its context, the timer is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    TfvdFormConfirmarCancelarBase2002::setVisible(visivel);
}

// Lays everything out from btConfirmar. With that button at y = 560, base is 552, the time and
// count labels span 534 to 552 and the splitter ends at 530, unless its minimum height of 60
// pushes it lower. The captions are sized before the last four moves, because captions and buttons
// are chained from right to left and each x is found by subtracting the width of the item being
// placed.
void TfvdFormExecutaSQL::posiciona() {
    const int topo = AlturaFaixa + 8;
    const int base = btConfirmar->y() - 8;
    Splitter1->setGeometry(10, topo, vdPanel1->width() - 20, std::max(60, base - topo - 22));
    stTempo->setGeometry(10, base - 18, 180, 18);
    stRegistros->setGeometry(200, base - 18, 180, 18);
    stLimpar->resize(stLimpar->sizeHint().width() + 4, 18);
    stAbrir->resize(stAbrir->sizeHint().width() + 4, 18);
    const int y = btConfirmar->y();
    stLimpar->move(btConfirmar->x() - 8 - stLimpar->width(), y + 4);
    btLimpar->move(stLimpar->x() - 5 - btLimpar->width(), y);
    stAbrir->move(btLimpar->x() - 8 - stAbrir->width(), y + 4);
    btAbrir->move(stAbrir->x() - 5 - btAbrir->width(), y);
}

void TfvdFormExecutaSQL::resizeEvent(QResizeEvent* e) {
    TfvdFormConfirmarCancelarBase2002::resizeEvent(e);
    if (Splitter1) posiciona();
}

bool TfvdFormExecutaSQL::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && (o == stLimpar || o == stAbrir)) {
        (o == stLimpar ? btLimpar : btAbrir)->click();
        return true;
    }
    return TfvdFormConfirmarCancelarBase2002::eventFilter(o, e);
}

void TfvdFormExecutaSQL::btConfirmarClick() {
    TvdConnection* c = conexao();
    if (!c || !PodeUsarConsoleSQL()) return;
    QString texto = vdMemo1->textCursor().selectedText();
    // selectedText marks line breaks with U+2029; left so, a selection of two lines would not
    // reach the script as two lines.
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!texto.trimmed().isEmpty()) vdMemo1->setFocus();
    else texto = vdMemo1->toPlainText();
    if (texto.trimmed().isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TResultadoExecucaoSQL r;
    try {
        r = ExecutaScriptSQL(*c, texto);
    } catch (const std::exception& e) {
        // Restored on both paths, and here before the message, so the wait cursor does not stay
        // over it. After an error m_resultado and the grid keep the previous run.
        QApplication::restoreOverrideCursor();
        MensagemErro(dynamic_cast<const EvdErro*>(&e) ? static_cast<const EvdErro&>(e).Mensagem() : QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    m_resultado = r.consulta;
    vdDBGrid1->SetDataSet(m_resultado ? m_resultado.get() : m_vazia.get());
    stTempo->setText(Traduz(QStringLiteral("Tempo"), QStringLiteral("TEMPO")) + QStringLiteral(": ") + FormataTempoSQL(r.milissegundos));
    stRegistros->setText(Traduz(QStringLiteral("Registro"), QStringLiteral("REGISTRO")) + QStringLiteral(": ") +
                         QString::number(r.registros));
    if (r.alterou) MensagemAtencao(QStringLiteral("Operação %p concluída."), {QStringLiteral("SQL")});
}

void TfvdFormExecutaSQL::btCancelarClick() { TfvdFormConfirmarCancelarBase2002::btCancelarClick(); }

void TfvdFormExecutaSQL::btLimparClick() {
    vdMemo1->clear();
    vdMemo1->setFocus();
}

void TfvdFormExecutaSQL::btAbrirClick() {
    const QString arquivo = EscolheArquivo ? EscolheArquivo()
                                           : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir arquivo"), Pastas::Dados(),
                                                                          QStringLiteral("SQL Files (*.sql)"));
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MensagemErro(QStringLiteral("Não foi possível abrir o arquivo \"%p\"."), {arquivo});
        return;
    }
    // Replaced only once the file has opened, so a failed open keeps the script in the editor.
    // Loading does not run it.
    vdMemo1->clear();
    vdMemo1->setPlainText(QString::fromUtf8(f.readAll()));
}

QString TfvdFormExecutaSQL::Exportar1Click() {
    if (!m_resultado) return {};
    // The name is fixed, so each export goes to the same path. That path is returned only if the
    // export reports success.
    const QString arquivo = Pastas::ArquivoDados(QStringLiteral("consulta.xlsx"));
    return ExportaRelatorioComAviso(documentoGrade(*m_resultado), arquivo, TTipoExportacao::Excel) ? arquivo : QString();
}
