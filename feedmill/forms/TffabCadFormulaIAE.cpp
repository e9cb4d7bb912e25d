/*
 * Edits the composition of a ration or nucleus: item lines with quantity, current cost and
 * simulated cost, their totals, a printed simulation and the save. The lines live in cdsFormula
 * and the grid is redrawn from it, so a typed cell goes through PostaCelula and PostaValor and
 * returns by MostraLinhas. FormulaAlterada, ConfirmouFormula and m_fechando decide whether closing
 * asks first. Operation and record must be set before PreparaTela, as ConfiguraAlteracaoFormula
 * does. Each subclass loads its stored lines, and the ration one also changes the table and the
 * product query.
 */
#include "feedmill/forms/TffabCadFormulaIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "core/util/Validacao.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolTip>

namespace {
const QString kModeloSimulacao = QStringLiteral("fabSimulacaoFormula.rtm");
const QColor kCorSomenteLeitura = CorTColor(0xF0ECE8);
constexpr int kLarguraIngredientes = 216;

// Digits and one "," (the last one typed wins); "." is typed as ",".
class TEditorCelula : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Sorts each key into a branch: paste, select all, keys that move or erase, the comma, and
    // digits. A key that fits none reaches the end without being passed to QLineEdit, which is how
    // letters and signs are kept out.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Paste)) {
            // a pasted text keeps its digits and only its last ","
            QString colado;
            for (const QChar c : QApplication::clipboard()->text())
                if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) colado += c == QLatin1Char('.') ? QLatin1Char(',') : c;
            // The text goes in at the cursor, so the cleaning must look at the whole field.
            // Pasting "1.234,5" into an empty field first gives "1,234,5"; everything before the
            // last comma then loses its commas and "1234,5" remains.
            insert(colado);
            const QString t = text();
            const int ultima = int(t.lastIndexOf(QLatin1Char(',')));
            if (ultima >= 0) {
                QString limpo = t.left(ultima);
                limpo.remove(QLatin1Char(','));
                setText(limpo + t.mid(ultima));
            }
            return;
        }
        if (e->matches(QKeySequence::SelectAll)) {
            selectAll();
            return;
        }
        QString t = e->text();
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Home ||
            e->key() == Qt::Key_End || e->key() == Qt::Key_Delete || t.isEmpty())
            return QLineEdit::keyPressEvent(e);
        if (t == QLatin1String(".")) t = QStringLiteral(",");
        if (t == QLatin1String(",")) {
            // only the last "," stays
            QString atual = text();
            // With "1,25" and the cursor at the end, position 4, one comma lies before it.
            // Removing it gives "125", the position drops to 3, and the result is "125," with the
            // cursor after the new comma. Without the correction the comma would land one place
            // too far.
            const int pos = cursorPosition();
            const int antes = int(atual.left(pos).count(QLatin1Char(',')));
            atual.remove(QLatin1Char(','));
            const int novaPos = pos - antes;
            atual.insert(novaPos, QLatin1Char(','));
            setText(atual);
            setCursorPosition(novaPos + 1);
            return;
        }
        if (t.size() == 1 && t[0].isDigit()) {
            // The text is kept because the length can be judged only after QLineEdit has put the
            // digit in, or replaced a selection with it. Zeros at the front do not count towards
            // the limit.
            const QString antes = text();
            QLineEdit::keyPressEvent(e);
            // more digits than a number keeps would be stored cut: refused once, the column named
            if (TvdMoney::Digitos(text()).remove(QRegularExpression(QStringLiteral("^0+"))).size() > TvdMoney::MaximoDigitos) {
                setText(antes);
                // Shown for the first digit refused; m_recusou silences the following ones until a
                // digit is accepted again.
                if (!m_recusou) TrataExcecaoControle(EvdErro(TvdMoney::TextoNaoCabe(accessibleName())));
                m_recusou = true;
            } else {
                m_recusou = false;
            }
        }
        // anything else is dropped
    }

private:
    bool m_recusou = false;
};

// Joins the grid to the formula: it opens the restricted editor and hands the typed text to the
// grid instead of storing it in the model.
class TDelegadoFormula : public QStyledItemDelegate {
public:
    explicit TDelegadoFormula(TGradeFormula* grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
        auto* e = new TEditorCelula(pai);
        // The column's header is stored as the accessible name because the editor's message for
        // too many digits quotes it.
        e->setAccessibleName(m_grade->model()->headerData(indice.column(), Qt::Horizontal).toString());
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(indice.data(Qt::EditRole).toString());
        e->selectAll();  // what is typed replaces the cell's value
    }
    // The model is left alone on purpose: the value goes to cdsFormula through PostaCelula, and
    // the cell gets its formatted text at the next redraw.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const override {
        m_grade->PostaCelula(indice.row(), indice.column(), static_cast<QLineEdit*>(editor)->text());
    }

private:
    TGradeFormula* m_grade;
};

double numeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t == QLatin1String(".")) return 0;
    return t.toDouble();
}

// "code - name" of a row.
QString textoItem(const TvdQuery& q, const char* codigo, const char* nome) {
    return q.FieldByName(QLatin1String(codigo)).AsString().trimmed() + QStringLiteral(" - ") +
           q.FieldByName(QLatin1String(nome)).AsString().trimmed();
}
}  // namespace

// ---- grid ----------------------------------------------------------------------------------------

TGradeFormula::TGradeFormula(TffabCadFormulaIAE* form, QWidget* parent) : QTableWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("grFormula"));
    setColumnCount(5);
    setItemDelegate(new TDelegadoFormula(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionsMovable(false);
    setTabKeyNavigation(false);
}

// Only quantity and simulated cost can be posted; a request for any other column is ignored, so
// the callers need not check it.
void TGradeFormula::PostaCelula(int linha, int coluna, const QString& texto) {
    if (coluna != ColQuant && coluna != ColSimul) return;
    m_form->PostaValor(linha, coluna, numeroDigitado(texto));
}

// Moving the cell from in here calls this method again, but then with an editable column, which
// meets neither test, so it goes no deeper.
void TGradeFormula::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QTableWidget::currentChanged(atual, anterior);
    if (!atual.isValid()) return;
    // the cursor rests on the two editable columns only
    if (atual.column() == ColDescricao || atual.column() == ColIngredientes) setCurrentCell(atual.row(), ColQuant);
    else if (atual.column() == ColCusto) setCurrentCell(atual.row(), ColSimul);
}

// Row and column are read before the base call. The base is given no hint, since it would
// otherwise move to the next cell by itself; a request for the next item goes down one row in the
// same column, and on the last row the cell stays.
void TGradeFormula::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
    const int linha = currentRow(), coluna = currentColumn();
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (dica == QAbstractItemDelegate::EditNextItem && linha + 1 < rowCount()) setCurrentCell(linha + 1, coluna);
}

// Gives the grid the keys of a data entry table: Delete posts zero, Enter is swallowed, and Left
// and Right jump between the two editable columns. Other keys pass the filter below the switch.
void TGradeFormula::keyPressEvent(QKeyEvent* e) {
    const int linha = currentRow();
    switch (e->key()) {
        case Qt::Key_Delete:
            // Ctrl+Delete deletes no line here
            if (!(e->modifiers() & Qt::ControlModifier) && linha >= 0) PostaCelula(linha, currentColumn(), QStringLiteral("0"));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: return;
        case Qt::Key_Left:
            if (linha >= 0) setCurrentCell(linha, ColQuant);
            return;
        case Qt::Key_Right:
            if (linha >= 0) setCurrentCell(linha, ColSimul);
            return;
        case Qt::Key_Tab:
            if (linha + 1 < rowCount()) setCurrentCell(linha + 1, currentColumn());
            return;
        default: break;
    }
    const QString t = e->text();
    // Of the keys that carry text, those that can begin a number, Backspace and F2 go on to the
    // base, which may open the editor. Keys without text are not filtered.
    if (!t.isEmpty() && !(t[0].isDigit() || t == QLatin1String(",") || t == QLatin1String(".")) && e->key() != Qt::Key_Backspace &&
        e->key() != Qt::Key_F2) {
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) return;
    }
    QTableWidget::keyPressEvent(e);
}

// ---- editor --------------------------------------------------------------------------------------

TffabCadFormulaIAE::TffabCadFormulaIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    // Builds all controls by hand at fixed places. Starting values are set before the handlers are
    // attached, and the connection and queries wait for PreparaTela.
    setObjectName(QStringLiteral("ffabCadFormulaIAE"));
    setWindowTitle(QStringLiteral("Fórmula"));
    QWidget* p = vdPanel1;
    constexpr int x = 15, campo = 130;
    seProduto = CriaControle<TvdSearch>(p, "seProduto", 260);
    stProduto = CriaRotulo(p, "stProduto", QStringLiteral("&Núcleo"), seProduto, x, 40, 100, campo);
    // The user does not pick the product here; code sets it, in PreencheCampos for an existing
    // formula or in PosicionaProduto for a new one.
    seProduto->setEnabled(false);
    qtBatida = CriaNumero(p, "qtBatida", ConfiguracaoFabrica.CasasQuantidade(), 110);
    qtBatida->SetvdSufix(QStringLiteral("Kg"));
    stBatida = CriaRotulo(p, "stBatida", QStringLiteral("&Batida"), qtBatida, x, 66, 100, campo, true);
    stBatida->SetvdRequiredField(true);
    cbFixar = new TvdCheckBox(p);
    cbFixar->setObjectName(QStringLiteral("cbFixar"));
    cbFixar->SetCaption(QStringLiteral("Fi&xar neste valor"));
    cbFixar->setGeometry(campo + 140, 66, 140, 21);
    cbFixar->SetChecked(true);
    rgUnidadeBatida = new TvdRadioGroup(p);
    rgUnidadeBatida->setObjectName(QStringLiteral("rgUnidadeBatida"));
    rgUnidadeBatida->SetCaption(QStringLiteral("Unidade"));
    rgUnidadeBatida->SetItems({QStringLiteral("Percentual"), QStringLiteral("Quantidade")});
    rgUnidadeBatida->SetColumns(2);
    rgUnidadeBatida->SetItemIndex(1);
    rgUnidadeBatida->setGeometry(campo + 270, 34, 210, 44);
    daDataAlteracao = CriaControle<TvdDate>(p, "daDataAlteracao", 110);
    stDataAlteracao = CriaRotulo(p, "stDataAlteracao", QStringLiteral("Data de Alteração"), daDataAlteracao, x, 92, 112, campo, true);
    stDataAlteracao->SetvdRequiredField(true);
    // An empty date may be left behind while typing; ValidaCamposObrigatorios asks for it when the
    // formula is confirmed.
    daDataAlteracao->OnExit = [this](QObject*) {
        if (!daDataAlteracao->text().trimmed().isEmpty()) ValidaDataFutura(daDataAlteracao->GetData(), daDataAlteracao);
    };
    seFuncionario = CriaControle<TvdSearch>(p, "seFuncionario", 230);
    stFuncionario = CriaRotulo(p, "stFuncionario", QStringLiteral("&Funcionário"), seFuncionario, campo + 250, 92, 80, campo + 330);

    // the lists of available items, a page per kind
    pcIngrNucleo = new QTabWidget(p);
    pcIngrNucleo->setObjectName(QStringLiteral("pcIngrNucleo"));
    pcIngrNucleo->setGeometry(x, 145, 250, 330);
    stSelecionar = new QLabel(p);
    stSelecionar->setObjectName(QStringLiteral("stSelecionar"));
    stSelecionar->setGeometry(x, 122, 250, 20);
    // Builds one page with its group lookup, item lookup and list, and returns them through the
    // reference parameters, so the same code serves ingredients and nuclei.
    const auto pagina = [this](const char* nome, const QString& titulo, TvdSearch*& grupo, TvdSearch*& item, QListWidget*& lista) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        grupo = new TvdSearch(w);
        grupo->setGeometry(60, 6, 170, 21);
        auto* rg = new TvdStaticText(QStringLiteral("Grupo"), w);
        rg->setGeometry(4, 6, 55, 21);
        rg->SetFocusControl(grupo);
        item = new TvdSearch(w);
        item->setGeometry(60, 32, 170, 21);
        auto* ri = new TvdStaticText(QStringLiteral("Item"), w);
        ri->setGeometry(4, 32, 55, 21);
        ri->SetFocusControl(item);
        lista = new QListWidget(w);
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lista->setGeometry(4, 60, 236, 236);
        lista->setMouseTracking(true);
        pcIngrNucleo->addTab(w, titulo);
        // The handler outlives this call, so it captures a copy of the pointer and not the
        // reference parameter.
        QListWidget* l = lista;
        connect(lista, &QListWidget::itemDoubleClicked, this, [this] { IncluiSelecionados(); });
        connect(lista, &QListWidget::itemEntered, this, [l](QListWidgetItem* i) {
            // a text wider than the list shows whole as the hint
            l->setToolTip(l->fontMetrics().horizontalAdvance(i->text()) > l->viewport()->width() ? i->text() : QString());
        });
        // Lets eventFilter see the Enter key in the list.
        lista->installEventFilter(this);
        return w;
    };
    tsIngredientes = pagina("tsIngredientes", QStringLiteral("Ingredientes"), seGrupoIngrediente, seIngrediente, lbIngredientes);
    tsNucleos = pagina("tsNucleos", QStringLiteral("Núcleos"), seGrupoNucleo, seNucleo, lbNucleos);
    seGrupoIngrediente->setObjectName(QStringLiteral("seGrupoIngrediente"));
    seIngrediente->setObjectName(QStringLiteral("seIngrediente"));
    seGrupoNucleo->setObjectName(QStringLiteral("seGrupoNucleo"));
    seNucleo->setObjectName(QStringLiteral("seNucleo"));
    lbIngredientes->setObjectName(QStringLiteral("lbIngredientes"));
    lbNucleos->setObjectName(QStringLiteral("lbNucleos"));
    // Connected after both pages exist: adding the first tab already emits currentChanged, and
    // MudaPagina writes to labels that are created further down. For that reason it is called by
    // hand at the end of the constructor.
    connect(pcIngrNucleo, &QTabWidget::currentChanged, this, [this] { MudaPagina(); });

    btAdicionar = new TvdBitBtn(p);
    btAdicionar->setObjectName(QStringLiteral("btAdicionar"));
    btAdicionar->setGeometry(x + 258, 250, 30, 30);
    btAdicionar->setText(QStringLiteral(">"));
    btAdicionar->OnClick = [this] { IncluiSelecionados(); };
    CarregaBitmapsBotao(btAdicionar, QStringLiteral("REL_PG_POSTERIOR_UP"), QStringLiteral("REL_PG_POSTERIOR_OVER"), QStringLiteral("REL_PG_POSTERIOR_DOWN"));
    btRemover = new TvdBitBtn(p);
    btRemover->setObjectName(QStringLiteral("btRemover"));
    btRemover->setGeometry(x + 258, 290, 30, 30);
    btRemover->setText(QStringLiteral("<"));
    btRemover->OnClick = [this] { RemoveLinha(); };
    CarregaBitmapsBotao(btRemover, QStringLiteral("REL_PG_ANTERIOR_UP"), QStringLiteral("REL_PG_ANTERIOR_OVER"), QStringLiteral("REL_PG_ANTERIOR_DOWN"));

    stFormulacao = new QLabel(p);
    stFormulacao->setObjectName(QStringLiteral("stFormulacao"));
    stFormulacao->setGeometry(x + 295, 122, 460, 20);
    stTotais = new QLabel(p);
    stTotais->setObjectName(QStringLiteral("stTotais"));
    stTotais->setGeometry(x + 295, 145, 460, 20);
    grFormula = new TGradeFormula(this, p);
    grFormula->setGeometry(x + 295, 167, 460, 230);
    btImprimir = new TvdBitBtn(p);
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    btImprimir->setGeometry(x + 295 + 460 - 80, 120, 80, 22);
    btImprimir->setToolTip(QStringLiteral("Imprimir a simulação"));
    btImprimir->setText(QStringLiteral("Imprimir"));
    btImprimir->OnClick = [this] { ImprimeSimulacao(); };
    CarregaBitmapsBotao(btImprimir, QStringLiteral("VISUALIZAR2"), QStringLiteral("VISUALIZAR_OVER2"), QStringLiteral("VISUALIZAR_DOWN2"));

    const auto info = [p](const char* nome, int xi, int y, int w) {
        auto* l = new QLabel(p);
        l->setObjectName(QLatin1String(nome));
        l->setGeometry(xi, y, w, 20);
        return l;
    };
    stUltimoFuncionario = info("stUltimoFuncionario", x + 295, 402, 210);
    stUltimaData = info("stUltimaData", x + 505, 402, 275);
    stCustoTotal = info("stCustoTotal", x + 295, 424, 210);
    stCustoUnitario = info("stCustoUnitario", x + 505, 424, 275);
    stSimulTotal = info("stSimulTotal", x + 295, 446, 210);
    stSimulUnitario = info("stSimulUnitario", x + 505, 446, 275);

    grFormula->setHorizontalHeaderLabels({QString(), Traduz(QStringLiteral("Ingredientes")), Traduz(QStringLiteral("Quant.")),
                                          Traduz(QStringLiteral("Custo Atual")), Traduz(QStringLiteral("Custo Simul."))});
    grFormula->setColumnWidth(0, 18);
    grFormula->setColumnWidth(1, kLarguraIngredientes);
    grFormula->setColumnWidth(2, 80);
    grFormula->setColumnWidth(3, 80);
    grFormula->setColumnWidth(4, 80);
    stUltimoFuncionario->setText(QStringLiteral("  ") + Traduz(QStringLiteral("Funcionário")) + QStringLiteral(": "));
    stUltimaData->setText(QStringLiteral("  ") + Traduz(QStringLiteral("Última alteração")) + QStringLiteral(": "));

    // Unchecked, the batch follows the sum of the lines and cannot be typed; checked, the user's
    // value rules.
    cbFixar->OnClick = [this] {
        qtBatida->setEnabled(cbFixar->Checked());
        AtualizaTotais();
    };
    qtBatida->OnExit = [this](QObject*) { AtualizaTotais(); };
    rgUnidadeBatida->OnClick = [this] { ConverteUnidade(); };
    // Emptying any of the four lookups brings back the full list of the visible page.
    const auto limpaLookup = [this](TvdSearch* s) {
        s->vdOnClear = [this](QObject*) { RecarregaListas(); };
    };
    for (TvdSearch* s : {seGrupoIngrediente, seIngrediente, seGrupoNucleo, seNucleo}) limpaLookup(s);
    // Choosing a group drops the single item chosen before and lists the group's available items.
    seGrupoIngrediente->vdAfterLookup = [this](QObject*) {
        seIngrediente->Clear();
        CarregaListaDisponiveis(lbIngredientes, CodigoEscolhido(seGrupoIngrediente, "cdGrupoIngrediente"));
    };
    seGrupoNucleo->vdAfterLookup = [this](QObject*) {
        seNucleo->Clear();
        CarregaListaDisponiveis(lbNucleos, CodigoEscolhido(seGrupoNucleo, "cdGrupoRacao"));
    };
    seIngrediente->vdAfterLookup = [this](QObject*) { CarregaListaItem(true); };
    seNucleo->vdAfterLookup = [this](QObject*) { CarregaListaItem(false); };
    // Owned by the form, because dsDadosCad points to it for as long as the form is in use when
    // ConfiguraAlteracaoFormula opened it.
    m_produto = new TvdQuery(Ciclo.Conexao(), this);
    m_produto->setObjectName(QStringLiteral("qyProduto"));
    resize(800, 530);
    PrimeiroControle = qtBatida;
    MudaPagina();
    AtualizaTotais();
}

// TipoProduto is more than a label: table and column names, and the choice of queries, are derived
// from it. The ration form overrides this method, and PreparaTela calls it before anything that
// depends on the type.
void TffabCadFormulaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabNucleo"));
    SetCampoChave(QStringLiteral("cdNucleo"));
    TipoProduto = QStringLiteral("Nucleo");
}

QString TffabCadFormulaIAE::ProximoCodigo() {
    // the product exists: the insert is of its first composition, logged under the product
    return CodigoEscolhido(seProduto, TipoProduto == QLatin1String("Racao") ? "cdRacao" : "cdNucleo");
}

bool TffabCadFormulaIAE::Percentual() const { return rgUnidadeBatida->ItemIndex() == 0; }

// Forms the names from the product type: for "Racao" the lookup reads cdRacao and nmRacao from
// efabRacao, ordered by name. A new type would have to follow the same naming.
void TffabCadFormulaIAE::configuraPesquisaProduto() {
    const bool racao = TipoProduto == QLatin1String("Racao");
    const QString p = racao ? QStringLiteral("Racao") : QStringLiteral("Nucleo");
    ConfiguraPesquisa(seProduto, racao ? QStringLiteral("Ração") : QStringLiteral("Núcleo"), QStringLiteral("cd") + p,
                      {QStringLiteral("cd") + p + QStringLiteral(";Código;50"), QStringLiteral("nm") + p + QStringLiteral(";Nome;200")},
                      {QStringLiteral("nm") + p}, {QStringLiteral("nm") + p}, {QStringLiteral("cd") + p, QStringLiteral("nm") + p},
                      QStringLiteral("efab") + p);
    seProduto->Config.vdSQL = {QStringLiteral("SELECT cd%1, nm%1 FROM efab%1").arg(p), QStringLiteral("ORDER BY nm%1").arg(p)};
    seProduto->SetvdConnection(Ciclo.Conexao());
    stProduto->setText(racao ? QStringLiteral("&Ração") : QStringLiteral("&Núcleo"));
}

// Sets up the employee lookup for whichever employee table the mill is configured to use. It is
// called again whenever the choice between all and active employees changes, and rebuilds the
// whole query each time.
void TffabCadFormulaIAE::configuraFuncionario(bool somenteAtivos) {
    // The table name is a setting that goes into the SQL as text, so it must pass as an identifier
    // first.
    const QString tabela = ExigeIdentificadorSQL(fabTabelaFuncionario);
    // The two layouts differ: emrFuncionario is filtered by company and marks active rows with
    // flAtivo = 'S', while the other table has no company condition and uses flSituacao = 'A'.
    const bool rebanho = tabela.compare(QLatin1String("emrFuncionario"), Qt::CaseInsensitive) == 0;
    seFuncionario->Config.vdTableName = tabela;
    seFuncionario->Config.vdPrimaryKeyName = QStringLiteral("cdFuncionario");
    seFuncionario->Config.vdSearchFields = {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")};
    seFuncionario->Config.vdTextFields = {QStringLiteral("nmFuncionario")};
    seFuncionario->Config.vdGridFields = {QStringLiteral("cdFuncionario;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";45"),
                                          QStringLiteral("nmFuncionario;") + Traduz(QStringLiteral("Nome")) + QStringLiteral(";150")};
    seFuncionario->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Funcionário"));
    QStringList sql{QStringLiteral("SELECT * FROM ") + tabela};
    QStringList condicoes;
    if (rebanho) condicoes << QStringLiteral("cdEmpresa = ") + NumeroSQL(vdAplicacao.GetEmpresa().toDouble(), 0);
    if (somenteAtivos) condicoes << (rebanho ? QStringLiteral("flAtivo = 'S'") : QStringLiteral("flSituacao = 'A'"));
    // For emrFuncionario, company 3 and active rows only, this yields WHERE cdEmpresa = 3 AND
    // flAtivo = 'S'; with no condition the WHERE is left out altogether.
    if (!condicoes.isEmpty()) sql << QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql << QStringLiteral("ORDER BY nmFuncionario");
    seFuncionario->Config.vdSQL = sql;
    seFuncionario->SetvdConnection(Ciclo.Conexao());
}

// Prepares the lookups, then the employee filter, then an empty formula, and only after that calls
// the base preparation. What follows depends on the operation: delete disables the two move
// buttons, while insert and edit load the ingredient list and set the grid for a formula without
// nuclei.
void TffabCadFormulaIAE::PreparaTela() {
    GaranteCriacao();
    // Must precede the product lookup, whose names come from TipoProduto.
    SetaInfoTabela();
    configuraPesquisaProduto();
    for (TvdSearch* s : {seGrupoIngrediente, seIngrediente, seGrupoNucleo, seNucleo}) s->SetvdConnection(Ciclo.Conexao());
    ConfiguraPesquisa(seGrupoIngrediente, QStringLiteral("Grupo de Ingrediente"), QStringLiteral("cdGrupoIngrediente"),
                      {QStringLiteral("cdGrupoIngrediente;Código;50"), QStringLiteral("nmGrupoIngrediente;Nome;200")},
                      {QStringLiteral("nmGrupoIngrediente")}, {QStringLiteral("nmGrupoIngrediente")},
                      {QStringLiteral("cdGrupoIngrediente"), QStringLiteral("nmGrupoIngrediente")}, QStringLiteral("efabGrupoIngrediente"));
    ConfiguraPesquisa(seGrupoNucleo, QStringLiteral("Grupo de Núcleo"), QStringLiteral("cdGrupoRacao"),
                      {QStringLiteral("cdGrupoRacao;Código;50"), QStringLiteral("nmGrupoRacao;Nome;200")}, {QStringLiteral("nmGrupoRacao")},
                      {QStringLiteral("nmGrupoRacao")}, {QStringLiteral("cdGrupoRacao"), QStringLiteral("nmGrupoRacao")},
                      QStringLiteral("efabGrupoRacao"));
    const QString empresa = NumeroSQL(vdAplicacao.GetEmpresa().toDouble(), 0);
    ConfiguraPesquisa(seIngrediente, QStringLiteral("Ingrediente"), QStringLiteral("cdIngrediente"),
                      {QStringLiteral("cdIngrediente;Código;50"), QStringLiteral("nmIngrediente;Nome;200")}, {QStringLiteral("nmIngrediente")},
                      {QStringLiteral("nmIngrediente")}, {QStringLiteral("cdIngrediente"), QStringLiteral("nmIngrediente")},
                      QStringLiteral("efabIngrediente"));
    // active at this farm; the lookup's own conditions name the columns without an alias
    seIngrediente->Config.vdSQL = {QStringLiteral("SELECT I.cdIngrediente, I.nmIngrediente FROM efabIngrediente I"),
                                   QStringLiteral("WHERE EXISTS (SELECT 1 FROM efabTipoIngrediente T WHERE T.cdIngrediente = I.cdIngrediente AND "
                                                  "T.cdEmpresa = ") + empresa + QStringLiteral(" AND T.flSituacao = 'A')"),
                                   QStringLiteral("ORDER BY I.nmIngrediente")};
    ConfiguraPesquisa(seNucleo, QStringLiteral("Núcleo"), QStringLiteral("cdNucleo"),
                      {QStringLiteral("cdNucleo;Código;50"), QStringLiteral("nmNucleo;Nome;200")}, {QStringLiteral("nmNucleo")},
                      {QStringLiteral("nmNucleo")}, {QStringLiteral("cdNucleo"), QStringLiteral("nmNucleo")}, QStringLiteral("efabNucleo"));
    seNucleo->Config.vdSQL = {QStringLiteral("SELECT N.cdNucleo, N.nmNucleo FROM efabNucleo N"),
                              QStringLiteral("WHERE EXISTS (SELECT 1 FROM efabTipoNucleo T WHERE T.cdNucleo = N.cdNucleo AND T.cdEmpresa = ") +
                                  empresa + QStringLiteral(" AND T.flSituacao = 'A')"),
                              QStringLiteral("ORDER BY N.nmNucleo")};
    m_produto->SetConnection(Ciclo.Conexao());
    qtBatida->SetvdDecimals(ConfiguracaoFabrica.CasasQuantidade());
    const QChar op = Operacao();
    // the employee of the row: active ones only when that one is active
    bool ativos = true;
    // On an edit, if the employee stored in the record is no longer active, the filter is lifted
    // so the lookup offers inactive ones as well. With no employee, or none found, only active
    // ones are offered.
    if (op == QLatin1Char('A') && dsDadosCad && dsDadosCad->Active() && !dsDadosCad->IsEmpty()) {
        const TvdField f = dsDadosCad->FindField(QStringLiteral("cdFuncionario"));
        if (!f.IsNull()) {
            TvdQuery q(Ciclo.Conexao());
            q.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(fabTabelaFuncionario) +
                           QStringLiteral(" WHERE cdFuncionario = ") + NumeroSQL(f.AsFloat(), 0);
            q.Open();
            if (!q.IsEmpty()) {
                const int ia = q.IndiceCampo(QStringLiteral("flAtivo")), is = q.IndiceCampo(QStringLiteral("flSituacao"));
                // The column present in the row tells which employee table this is, so its name
                // need not be compared here.
                if (ia >= 0) ativos = q.FieldByName(QStringLiteral("flAtivo")).AsString().trimmed() == QLatin1String("S");
                else if (is >= 0) ativos = q.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed() == QLatin1String("A");
            }
        }
    }
    // PreencheCampos widens the filter for a moment and uses this to put it back.
    m_funcionariosAtivos = ativos;
    configuraFuncionario(ativos);
    // Lines of a product shown earlier are dropped, from the table and from the grid.
    cdsFormula.Fecha();
    MostraLinhas();
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    if (op == QLatin1Char('E')) {
        btAdicionar->setEnabled(false);
        btRemover->setEnabled(false);
    } else {
        CarregaListaDisponiveis(lbIngredientes, {});
        // The hidden tab bar is also the sign that this formula takes no nuclei: RecarregaListas
        // tests it. HabilitaNucleos undoes this for rations.
        pcIngrNucleo->tabBar()->hide();
        pcIngrNucleo->setCurrentWidget(tsIngredientes);
        grFormula->setColumnHidden(TGradeFormula::ColDescricao, true);
        grFormula->setColumnWidth(TGradeFormula::ColIngredientes, kLarguraIngredientes);
        btAdicionar->setEnabled(true);
        btRemover->setEnabled(true);
        // An edit has its batch in the record. A new formula starts from a batch of 1000 and calls
        // the date a creation date.
        if (op != QLatin1Char('A')) {
            qtBatida->SetValor(1000);
            stDataAlteracao->setText(QStringLiteral("Data de criação"));
        }
    }
    if (lbIngredientes->count() > 0) lbIngredientes->setCurrentRow(0);
    // The caller of an insert can pass the product as the dynamic property "cdProduto"; without it
    // the lookup stays as it is.
    const QVariant produto = property("cdProduto");
    if (op == QLatin1Char('I') && produto.isValid()) PosicionaProduto(produto.toString());
    // Filling the screen uses the same methods as the user's edits and they mark the formula as
    // changed, so the mark is cleared last.
    FormulaAlterada = false;
    AtualizaTotais();
}

void TffabCadFormulaIAE::PosicionaProduto(const QString& cdProduto) { seProduto->PesquisaCodigo(cdProduto); }

// The base version reads a nucleus; the ration form replaces it. The query must return the
// composition columns that PreencheCampos reads.
void TffabCadFormulaIAE::SelecionaProduto(TvdQuery& query, const QString& cdProduto) {
    fabSQLFirebird.SelecionaNucleos(query, cdProduto, {}, {}, false);
}

// Entry point for changing the formula of an existing product. Operation and record are in place
// before PreparaTela runs, because that method reads both to choose the employee filter and the
// layout.
void TffabCadFormulaIAE::ConfiguraAlteracaoFormula(const QString& cdProduto) {
    GaranteCriacao();
    SetOperacao(QLatin1Char('A'));
    m_produto->SetConnection(Ciclo.Conexao());
    SelecionaProduto(*m_produto, cdProduto);
    // Covers a selection that has prepared the query without opening it.
    if (!m_produto->Active()) m_produto->Open();
    dsDadosCad = m_produto;
    PreparaTela();
}

void TffabCadFormulaIAE::HabilitaNucleos() {
    CarregaListaDisponiveis(lbNucleos, {});
    pcIngrNucleo->tabBar()->show();
    pcIngrNucleo->setCurrentWidget(tsIngredientes);
    // Shown before its width is read, as Qt reports 0 for a hidden column. The names column then
    // gives up that width, 216 - 18 = 198, and the total stays the same.
    grFormula->setColumnHidden(TGradeFormula::ColDescricao, false);
    grFormula->setColumnWidth(TGradeFormula::ColIngredientes, kLarguraIngredientes - grFormula->columnWidth(TGradeFormula::ColDescricao));
}

// Brings the stored product, batch, employee and date to the screen and then loads the lines. The
// batch comes before CarregaFormula because a formula kept in percent is converted with it.
void TffabCadFormulaIAE::PreencheCampos() {
    if (!dsDadosCad || !dsDadosCad->Active() || dsDadosCad->IsEmpty()) return;
    // The last employee may be inactive by now, so the search runs over all of them.
    configuraFuncionario(false);
    const QString chave = PegaValorChave();
    seProduto->PesquisaCodigo(chave);
    qtBatida->SetValor(dsDadosCad->FieldByName(QStringLiteral("qtPesoTotal")).AsFloat());
    const TvdField func = dsDadosCad->FindField(QStringLiteral("cdFuncionario"));
    // Shown when the record has no employee or the search does not find one.
    QString nomeFuncionario = QStringLiteral("---");
    if (!func.IsNull() && seFuncionario->PesquisaCodigo(func.AsString().trimmed()) == 0 && !seFuncionario->text().trimmed().isEmpty())
        nomeFuncionario = seFuncionario->text().trimmed();
    stUltimoFuncionario->setText(QStringLiteral("  ") + Traduz(QStringLiteral("Funcionário")) + QStringLiteral(": ") + nomeFuncionario);
    // the last employee was found among all; the one who makes the change is chosen among the active ones
    configuraFuncionario(m_funcionariosAtivos);
    // The date 1900-01-01 is treated as the mark of a first formulation and shown as such. The
    // true value still goes to DataComposicaoAtual, against which the new date is checked.
    const QDate data = dsDadosCad->FieldByName(QStringLiteral("dtComposicao")).AsDate();
    stUltimaData->setText(QStringLiteral("  ") + Traduz(QStringLiteral("Última alteração")) + QStringLiteral(": ") +
                          (data == QDate(1900, 1, 1) ? Traduz(QStringLiteral("Primeira formulação")) : FormataDataCalendario(false, data)));
    DataComposicaoAtual = data;
    // Left empty so that each change gets a date of its own; the confirm refuses to go on without
    // it.
    daDataAlteracao->clear();
    const TvdField atual = dsDadosCad->FindField(campoComposicaoAtual());
    CarregaFormula(atual.IsNull() ? QString() : atual.AsString().trimmed());
}

// Adds one line, both when the user picks an item and when a stored formula is loaded. The text
// "code - name" identifies the line, so callers must build it in exactly that form. The formula is
// marked as changed, which loaders have to undo.
void TffabCadFormulaIAE::AdicionaItemFormula(bool ingrediente, const QString& texto, double quantidade, double custo) {
    // Clears the flag on every way out, including the early return for a duplicate and an
    // exception.
    struct TIncluindo {
        TTabelaFormula& t;
        ~TIncluindo() { t.IncluindoItem = false; }
    } incluindo{cdsFormula};
    cdsFormula.IncluindoItem = true;
    // The same item can appear once in a formula; a second one is refused with a message and the
    // table stays as it was.
    if (cdsFormula.Aberta() && cdsFormula.Contem(texto)) {
        ::MensagemErro(MensagensFormula::IngredienteSelecionado, {texto.trimmed()});
        return;
    }
    FormulaAlterada = true;
    TLinhaFormula l;
    l.descricao = ingrediente ? QStringLiteral("I") : QStringLiteral("N");
    l.ingredientes = texto.trimmed();
    l.quant = quantidade;
    l.custo = custo;
    // The simulated cost starts equal to the current one, so the two totals differ only by what
    // the user then types.
    l.simul = custo;
    cdsFormula.Insere(l);
    MostraLinhas();
    AtualizaTotais();
}

// Rebuilds every cell from cdsFormula and puts the cursor back near where it was. Anything kept
// only in the grid would be lost here, so changes must go to the table first.
void TffabCadFormulaIAE::MostraLinhas() {
    const int linha = grFormula->currentRow(), coluna = grFormula->currentColumn();
    // Filling the cells would otherwise send out the grid's change signals for each of them.
    const QSignalBlocker bloqueio(grFormula);
    grFormula->setRowCount(cdsFormula.Quantidade());
    const QString mq = MascaraQuantidadeFabrica(), mv = MascaraValorFabrica();
    for (int i = 0; i < cdsFormula.Quantidade(); ++i) {
        const TLinhaFormula& l = cdsFormula.Linha(i);
        const QStringList textos{l.descricao, l.ingredientes, FormataMascara(l.quant, mq), FormataMascara(l.custo, mv), FormataMascara(l.simul, mv)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Must name the same two columns as PostaCelula accepts; the others lose the editable
            // flag and get the read-only colour.
            const bool editavel = c == TGradeFormula::ColQuant || c == TGradeFormula::ColSimul;
            if (!editavel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == TGradeFormula::ColDescricao) item->setTextAlignment(Qt::AlignCenter);
            else if (c >= TGradeFormula::ColQuant) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == TGradeFormula::ColDescricao || c == TGradeFormula::ColIngredientes || c == TGradeFormula::ColCusto)
                item->setBackground(kCorSomenteLeitura);
            grFormula->setItem(i, c, item);
        }
    }
    // The row is held within the new count: after removing the last of 5 lines, row 4 becomes row
    // 3, and -1, no row, becomes 0. The column stays on the simulated cost if it was there, else
    // it goes to the quantity.
    if (cdsFormula.Quantidade() > 0)
        grFormula->setCurrentCell(qBound(0, linha, cdsFormula.Quantidade() - 1), coluna == TGradeFormula::ColSimul ? coluna : TGradeFormula::ColQuant);
}

// Stores a typed value in the formula. Quantities are rounded to the mill's decimals, whereas the
// simulated cost is passed on as typed. A row outside the table or another column leaves
// everything unchanged.
void TffabCadFormulaIAE::PostaValor(int linha, int coluna, double valor) {
    if (linha < 0 || linha >= cdsFormula.Quantidade()) return;
    if (coluna == TGradeFormula::ColQuant) cdsFormula.DefineQuant(linha, ArredondaQuantidadeFabrica(valor));
    else if (coluna == TGradeFormula::ColSimul) cdsFormula.DefineSimul(linha, valor);
    else return;
    FormulaAlterada = true;
    // redrawn after the editor has gone
    QMetaObject::invokeMethod(this, [this] { MostraLinhas(); }, Qt::QueuedConnection);
    // Totals are computed from cdsFormula, so they need not wait for the queued redraw.
    AtualizaTotais();
}

// Moves the chosen items of the visible list into the formula, each with quantity 0 and its cost
// of today. The user then types the quantities in the grid.
void TffabCadFormulaIAE::IncluiSelecionados() {
    const bool ingrediente = pcIngrNucleo->currentWidget() != tsNucleos;
    QListWidget* lista = ingrediente ? lbIngredientes : lbNucleos;
    // The server's date is used, so a wrong clock on the workstation does not change which price
    // applies.
    const QDate hoje = GetDataHoraServidor(*Ciclo.Conexao()).date();
    TvdQuery q(Ciclo.Conexao());
    grFormula->setUpdatesEnabled(false);
    // Painting of the grid comes back when the method is left, even if a query throws.
    struct TReativa {
        QWidget* w;
        ~TReativa() { w->setUpdatesEnabled(true); }
    } reativa{grFormula};
    // The selection is copied before the loop, since the loop removes items from the list it would
    // be walking through.
    const QList<QListWidgetItem*> escolhidos = [&] {
        QList<QListWidgetItem*> r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->isSelected()) r << lista->item(i);
        return r;
    }();
    for (QListWidgetItem* item : escolhidos) {
        const QString texto = item->text();
        // The code is what stands before the first hyphen: "12 - Milho" gives "12". Hyphens within
        // the name do no harm, but a code containing one would be cut.
        const QString codigo = texto.section(QLatin1Char('-'), 0, 0).trimmed();
        QString preco;
        double estoque = 0;
        fabSQLFirebird.RetornaPrecoVenda(q, ingrediente ? QStringLiteral("Ingrediente") : QStringLiteral("Nucleo"), codigo, QStringLiteral("C"),
                                         preco, estoque, hoje);
        preco.remove(QLatin1Char('.'));
        AdicionaItemFormula(ingrediente, texto, 0, numeroDigitado(preco));
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lista->takeItem(lista->row(item));
    }
    lista->setFocus(Qt::OtherFocusReason);
}

// Takes the current line out of the formula and offers its item again. Without an open table, a
// line or a current row it does nothing.
void TffabCadFormulaIAE::RemoveLinha() {
    const int linha = grFormula->currentRow();
    if (!cdsFormula.Aberta() || cdsFormula.Vazia() || linha < 0) return;
    cdsFormula.Exclui(linha);
    FormulaAlterada = true;
    MostraLinhas();
    // Comes after the removal, because the lists leave out whatever the formula still contains.
    RecarregaListas();
    AtualizaTotais();
}

// Fills a list with the available items of a group, or of all groups when the code is empty. The
// list passed in decides between ingredients and nuclei.
void TffabCadFormulaIAE::CarregaListaDisponiveis(QListWidget* lista, const QString& cdGrupo) {
    lista->clear();
    TvdQuery q(Ciclo.Conexao(), this);
    const bool ingrediente = lista == lbIngredientes;
    if (ingrediente) fabSQLFirebird.SelecionaIngredientes(q, QStringLiteral("A"), QStringLiteral("C"), {}, cdGrupo, false);
    else fabSQLFirebird.SelecionaNucleos(q, {}, cdGrupo, QStringLiteral("N.cdNucleo"), true);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString t = ingrediente ? textoItem(q, "cdIngrediente", "nmIngrediente") : textoItem(q, "cdNucleo", "nmNucleo");
        // Items already in the formula are skipped by comparing the full text, the same "code -
        // name" that AdicionaItemFormula stores.
        if (!cdsFormula.Contem(t)) lista->addItem(t);
    }
}

// Reduces the list to the one item chosen in the lookup and selects it, so that the button or
// Enter can move it at once. The group is cleared because it no longer describes what the list
// shows.
void TffabCadFormulaIAE::CarregaListaItem(bool ingrediente) {
    TvdSearch* item = ingrediente ? seIngrediente : seNucleo;
    TvdSearch* grupo = ingrediente ? seGrupoIngrediente : seGrupoNucleo;
    QListWidget* lista = ingrediente ? lbIngredientes : lbNucleos;
    grupo->Clear();
    lista->clear();
    const QString cd = CodigoEscolhido(item, ingrediente ? "cdIngrediente" : "cdNucleo");
    if (cd.isEmpty()) return;
    const QString texto = cd + QStringLiteral(" - ") + item->RetornaCampo(ingrediente ? QStringLiteral("nmIngrediente") : QStringLiteral("nmNucleo")).AsString().trimmed();
    // An item that is in the formula already leaves the list empty.
    if (cdsFormula.Contem(texto)) return;
    lista->addItem(texto);
    lista->item(0)->setSelected(true);
    lista->setCurrentRow(0);
}

// Clears both lookups of the visible page and lists everything available again. It runs when a
// lookup is cleared, when the page changes and after a line is removed.
void TffabCadFormulaIAE::RecarregaListas() {
    const bool ingrediente = pcIngrNucleo->currentWidget() != tsNucleos;
    for (TvdSearch* s : ingrediente ? QList<TvdSearch*>{seGrupoIngrediente, seIngrediente} : QList<TvdSearch*>{seGrupoNucleo, seNucleo}) {
        const QSignalBlocker b(s);
        // Clearing fires the handler that leads here, so it is set aside during Clear and put back
        // afterwards; otherwise the method would call itself.
        auto limpa = std::move(s->vdOnClear);
        s->Clear();
        s->vdOnClear = std::move(limpa);
    }
    // No lists can be read before the form has a connection.
    if (!Ciclo.Conexao()) return;
    if (ingrediente) CarregaListaDisponiveis(lbIngredientes, {});
    else if (!pcIngrNucleo->tabBar()->isHidden()) CarregaListaDisponiveis(lbNucleos, {});
}

// Updates the captions for the page shown. The lists are reloaded only once the form is created
// and connected, which allows the call from the constructor.
void TffabCadFormulaIAE::MudaPagina() {
    const bool nucleo = pcIngrNucleo->currentWidget() == tsNucleos;
    stSelecionar->setText(QStringLiteral("  ") + Traduz(nucleo ? QStringLiteral("Selecionar Núcleo") : QStringLiteral("Selecionar Ingrediente")));
    stFormulacao->setText(QStringLiteral("  ") + Traduz(QStringLiteral("Formulação")));
    if (Criado() && Ciclo.Conexao() && Ciclo.Conexao()->Connected()) RecarregaListas();
}

// Computes everything from the lines, the unit and the batch in one call and only displays the
// result. It must follow each change to any of these, which is why nearly every editing method
// ends with it.
void TffabCadFormulaIAE::AtualizaTotais() {
    const TTotaisFormula t = CalculaTotaisFormula(cdsFormula, Percentual(), cbFixar->Checked(), qtBatida->GetValor());
    // With the batch not fixed, the sum of the lines is written back as the batch.
    if (!cbFixar->Checked()) qtBatida->SetValor(t.batida);
    stTotais->setText(t.linhaTotais);
    QPalette p = stTotais->palette();
    p.setColor(QPalette::WindowText, CorTColor(t.corTotais));
    stTotais->setPalette(p);
    stCustoTotal->setText(t.custoTotal);
    stCustoUnitario->setText(t.custoUnitario);
    stSimulTotal->setText(t.simulTotal);
    stSimulUnitario->setText(t.simulUnitario);
}

// Converts the lines when the unit changes, using the batch as the base. With 1000 Kg, 250 Kg
// becomes 250 × 100 / 1000 = 25 %, and on the way back 25 × 1000 / 100 = 250 Kg. Without an open
// formula only the check box and the header change.
void TffabCadFormulaIAE::ConverteUnidade() {
    if (cdsFormula.Aberta()) {
        const double soma = cdsFormula.SomaQuant();
        const double batida = qtBatida->GetValor();
        double fator = 0;
        if (Percentual()) {
            // In percent the lines no longer add up to a weight, so the batch cannot be derived
            // from them and must stay fixed.
            cbFixar->SetChecked(true);
            cbFixar->setEnabled(false);
            // A zero batch would divide by zero; it gives factor 0, as does a formula whose
            // quantities add up to nothing.
            fator = soma > 0 && batida != 0 ? 100 / batida : 0;
        } else {
            cbFixar->setEnabled(true);
            fator = batida / 100;
        }
        // One decimal more than quantities normally have limits the loss of a round trip. With two
        // decimals, 333.33 Kg of 1000 becomes 33.333 % and returns as 333.33; at 33.33 % it would
        // return as 333.30.
        cdsFormula.Converte(fator, ConfiguracaoFabrica.CasasQuantidade() + 1);
        FormulaAlterada = true;
        MostraLinhas();
    } else if (Percentual()) {
        cbFixar->SetChecked(true);
        cbFixar->setEnabled(false);
    } else {
        cbFixar->setEnabled(true);
    }
    grFormula->horizontalHeaderItem(TGradeFormula::ColQuant)
        ->setText(Traduz(Percentual() ? QStringLiteral("Quant. %") : QStringLiteral("Quant. Kg")));
    AtualizaTotais();
}

// Checks run from the cheap to the costly: required fields, at least one line, a date, the date
// against the stored history on an edit, and the total. Each refusal shows its message before the
// silent abort, so the caller adds none.
void TffabCadFormulaIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    if (cdsFormula.Aberta() && !cdsFormula.Vazia()) {
        if (daDataAlteracao->text().trimmed().isEmpty()) {
            ::MensagemErro(QStringLiteral("O campo \"%p\" deve ser preenchido."), {Traduz(QStringLiteral("Data"))});
            FocaControle(daDataAlteracao);
            throw EAbortSilencioso();
        }
        // An insert is the product's first composition and has no earlier date to be compared
        // with.
        if (Operacao() == QLatin1Char('A') && !ValidaDataAlteracao()) {
            daDataAlteracao->selectAll();
            FocaControle(daDataAlteracao);
            throw EAbortSilencioso();
        }
        if (!ValidaTotalFormula()) throw EAbortSilencioso();
        return;
    }
    ::MensagemErro(MensagensCadastroFabrica::OperacaoNaoPermitida, {Traduz(MensagensFormula::SemIngredientes)});
    throw EAbortSilencioso();
}

// Tests the new date first against the reference date, then with RecusaDataAlteracao, which
// receives the product's key, the current composition and its date. An empty refusal means the
// date is accepted; any other brings its own message and parameters, shown here.
bool TffabCadFormulaIAE::ValidaDataAlteracao() {
    const QDate data = daDataAlteracao->GetData();
    QString mensagem;
    if (VerificaDataMaiorReferencia(mensagem, true, data)) return false;
    TvdQuery q(Ciclo.Conexao());
    // Without a record the field is empty, and so is the composition code handed to the check.
    const TvdField atual = dsDadosCad ? dsDadosCad->FindField(campoComposicaoAtual()) : TvdField();
    const TRecusaFormula r =
        RecusaDataAlteracao(q, TipoProduto, data, PegaValorChave(), atual.IsNull() ? QString() : atual.AsString().trimmed(), DataComposicaoAtual);
    if (r.Vazia()) return true;
    ::MensagemErro(r.mensagem, r.parametros);
    return false;
}

// The rule itself is in RecusaTotalFormula, which judges lines, unit and batch as typed. This
// method shows the refusal.
bool TffabCadFormulaIAE::ValidaTotalFormula() {
    const TRecusaFormula r = RecusaTotalFormula(cdsFormula, Percentual(), qtBatida->text());
    if (r.Vazia()) return true;
    ::MensagemErro(r.mensagem, r.parametros);
    // When the cause is a line without quantity, the focus goes to the grid, where it can be
    // typed.
    if (r.quantidadeNula) FocaControle(grFormula);
    return false;
}

// Gathers the screen into one TGravacaoFormula and lets GravaFormulaFabrica write it on the form's
// connection. Validation has to come earlier, as nothing here looks again at the dates or the
// total.
void TffabCadFormulaIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const bool alteracao = Operacao() == QLatin1Char('A');
    // Changing an existing formula needs the answer 6; any other aborts the save without a further
    // message.
    if (alteracao && MensagemConfirmacao(MensagensFormula::AlterandoFormulacao) != 6) throw EAbortSilencioso();
    UnidadePercentual = Percentual();
    TGravacaoFormula g;
    g.tipo = TipoProduto;
    g.operacao = alteracao ? QLatin1Char('A') : QLatin1Char('I');
    // An edit takes the product from the record's key, an insert from the lookup, where
    // PosicionaProduto put it.
    g.cdProduto = alteracao ? PegaValorChave() : CodigoEscolhido(seProduto, TipoProduto == QLatin1String("Racao") ? "cdRacao" : "cdNucleo");
    if (alteracao && dsDadosCad) {
        const TvdField atual = dsDadosCad->FindField(campoComposicaoAtual());
        g.cdComposicaoAtual = atual.IsNull() ? QString() : atual.AsString().trimmed();
    }
    g.dataComposicaoAtual = DataComposicaoAtual;
    g.formulaAlterada = FormulaAlterada;
    g.data = daDataAlteracao->GetData();
    g.pesoTotal = qtBatida->GetValor();
    g.cdFuncionario = CodigoEscolhido(seFuncionario, "cdFuncionario");
    g.percentual = UnidadePercentual;
    // the lines are stored in kilograms of the batch, whatever the unit shown
    g.linhasKg = cdsFormula.Linhas();
    // Works on the copy in g, so the screen keeps its percentages: 25 % of a batch of 800 is
    // stored as 25 × 800 / 100 = 200 Kg. The percent flag goes along and lets the loaders convert
    // back.
    if (UnidadePercentual)
        for (TLinhaFormula& l : g.linhasKg) l.quant = ArredondaQuantidadeFabrica(l.quant * g.pesoTotal / 100, 1);
    // An insert opened without a product would reach this point with an empty code, and the lines
    // would belong to nothing.
    if (g.cdProduto.isEmpty()) throw EvdErro(QStringLiteral("A fórmula não tem produto."));
    TvdQuery q(Ciclo.Conexao());
    CodigoComposicao = GravaFormulaFabrica(q, g);
}

// Deletes the product together with its formula, but only if it has no movement; otherwise the
// user is told and the delete is aborted before anything is removed.
void TffabCadFormulaIAE::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    const QString cd = PegaValorChave();
    const int tipo = TipoProduto == QLatin1String("Racao") ? TfabSQLFirebird::Racao : TfabSQLFirebird::Nucleo;
    if (UltimoMovimentoProduto(q, tipo, cd).existe()) {
        ::MensagemErro(MensagensCadastroFabrica::ExisteMovimento);
        throw EAbortSilencioso();
    }
    // The formula's rows go first, then the base removes the product they belong to.
    ExcluiLinhasProdutoFormula(q, TipoProduto, cd);
    TfvdFormConfirmarCancelarCad2002::ExcluiDados();
}

// The batch returns to the 1000 that a new formula starts with.
void TffabCadFormulaIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    qtBatida->SetValor(1000);
}

// The same form object can be shown again, so the marks of an earlier close or confirm must not
// carry over; a stale m_fechando would skip the question about unsaved changes.
void TffabCadFormulaIAE::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    ConfirmouFormula = false;
    m_fechando = false;
}

// The flag is raised before the save, so that a close started inside Confirma does not ask about
// changes being saved. If the save fails or is aborted it is lowered again and the exception goes
// on, leaving the question in force for a later close.
void TffabCadFormulaIAE::btConfirmarClick() {
    ConfirmouFormula = true;
    try {
        Confirma();
    } catch (...) {
        ConfirmouFormula = false;
        throw;
    }
    // an insert is the product's first formula: nothing more to type here
    if (Operacao() == QLatin1Char('I')) done(1);
}

// Answers whether the form may go away. It asks only on an edit with changes not confirmed, and
// then lets the form close only on the answer 6.
bool TffabCadFormulaIAE::podeFechar() {
    if (Operacao() == QLatin1Char('A') && FormulaAlterada && !ConfirmouFormula)
        return MensagemConfirmacao(MensagensFormula::NenhumaAlteracao) == 6;
    return true;
}

// Common exit for the dialog's results. The first pass asks and sets m_fechando; once that is set,
// calls go straight to the base, so the user is not asked twice for one close.
void TffabCadFormulaIAE::done(int resultado) {
    if (m_fechando) return TfvdFormConfirmarCancelarCad2002::done(resultado);
    if (!podeFechar()) return;
    // Outside insert, edit and delete, a result of 1 still requires valid fields; a refusal,
    // already shown, keeps the form open.
    if (Operacao() != QLatin1Char('I') && Operacao() != QLatin1Char('A') && Operacao() != QLatin1Char('E') && resultado == 1) {
        try {
            ValidaCamposObrigatorios();
        } catch (const EAbortSilencioso&) {
            return;
        }
    }
    m_fechando = true;
    TfvdFormConfirmarCancelarCad2002::done(resultado);
}

bool TffabCadFormulaIAE::eventFilter(QObject* o, QEvent* e) {
    // Enter in a list moves its chosen items into the formula
    if ((o == lbIngredientes || o == lbNucleos) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            IncluiSelecionados();
            return true;
        }
    }
    return TfvdFormConfirmarCancelarCad2002::eventFilter(o, e);
}

// Closing the window asks the same question as done. m_fechando is set before the base handler, so
// if that leads to done it passes without asking again.
void TffabCadFormulaIAE::closeEvent(QCloseEvent* e) {
    if (!m_fechando && !podeFechar()) {
        e->ignore();
        return;
    }
    m_fechando = true;
    TfvdFormConfirmarCancelarCad2002::closeEvent(e);
}

// ---- simulation ----------------------------------------------------------------------------------

QString TffabCadFormulaIAE::ppLabel1GetText() const { return QString(stProduto->text()).remove(QLatin1Char('&')) + QLatin1Char(':'); }
// These getters read the controls, so the report prints the texts exactly as the screen shows
// them, with the simulated values not yet saved.
QString TffabCadFormulaIAE::ppLabel7GetText() const { return seProduto->text(); }
QString TffabCadFormulaIAE::ppLabel8GetText() const { return stCustoTotal->text(); }
QString TffabCadFormulaIAE::ppCustoAtualGetText() const { return stCustoUnitario->text(); }
QString TffabCadFormulaIAE::ppLabel9GetText() const { return stSimulTotal->text(); }
QString TffabCadFormulaIAE::ppCustoSimuladoGetText() const { return stSimulUnitario->text(); }

// Previews the formula as it stands on screen, saved or not. An empty formula gives a message and
// aborts.
void TffabCadFormulaIAE::ImprimeSimulacao() {
    TCursorEspera cursor;
    if (!cdsFormula.Aberta() || cdsFormula.Vazia()) {
        ::MensagemAtencao(MensagensFormula::SemInformacoes);
        throw EAbortSilencioso();
    }
    // The rows are copied into a set in memory, so the report needs no query. The values of each
    // row must follow the order of these column names.
    auto dados = std::make_shared<TConjuntoDadosMemoria>(
        QStringList{QStringLiteral("descricao"), QStringLiteral("Ingredientes"), QStringLiteral("Quant"), QStringLiteral("Custo"), QStringLiteral("Simul")});
    for (const TLinhaFormula& l : cdsFormula.Linhas()) dados->AdicionaLinha({l.descricao, l.ingredientes, l.quant, l.custo, l.simul});
    TfvdRelSimples janela(this, Ciclo.Conexao());
    janela.setObjectName(QStringLiteral("fabSimulacaoFormula"));
    // A replacement for the preview, when one was given, takes the place of the window's own.
    if (MostraSimulacao) janela.MostraPreview = MostraSimulacao;
    janela.Base().TituloRelatorio = QStringLiteral("Simulação de Fórmula");
    janela.Visualiza(dados, kModeloSimulacao, [this](TRelatorio& r) {
        // Ties a report event to a getter by name. The getter is copied into the handler and
        // called when the text is printed; it uses this form, which outlives the local report
        // window.
        const auto texto = [&r](const char* nome, std::function<QString()> f) {
            r.RegistraEventoTexto(QLatin1String(nome), [f](TComponenteImpresso&, QString& t) { t = f(); });
        };
        texto("ppLabel1GetText", [this] { return ppLabel1GetText(); });
        texto("ppLabel7GetText", [this] { return ppLabel7GetText(); });
        texto("ppLabel8GetText", [this] { return ppLabel8GetText(); });
        texto("ppCustoAtualGetText", [this] { return ppCustoAtualGetText(); });
        texto("ppLabel9GetText", [this] { return ppLabel9GetText(); });
        texto("ppCustoSimuladoGetText", [this] { return ppCustoSimuladoGetText(); });
    });
}

// ---- ration and nucleus --------------------------------------------------------------------------

TffabCadFormulaRacaoIAE::TffabCadFormulaRacaoIAE(QWidget* parent) : TffabCadFormulaIAE(parent) {
    setObjectName(QStringLiteral("ffabCadFormulaRacaoIAE"));
    setWindowTitle(QStringLiteral("Fórmula de Ração"));
    TipoProduto = QStringLiteral("Racao");
}

void TffabCadFormulaRacaoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabRacao"));
    SetCampoChave(QStringLiteral("cdRacao"));
    TipoProduto = QStringLiteral("Racao");
}

// The base leaves the layout for ingredients only, so nuclei are enabled after it. A delete has no
// lists to choose from and keeps the base state.
void TffabCadFormulaRacaoIAE::PreparaTela() {
    TffabCadFormulaIAE::PreparaTela();
    if (Operacao() != QLatin1Char('E')) HabilitaNucleos();
}

// Reads the ration by its code, in place of the nucleus query of the base.
void TffabCadFormulaRacaoIAE::SelecionaProduto(TvdQuery& query, const QString& cdProduto) {
    fabSQLFirebird.SelecionaRacoesAtivas(query, {}, true, {}, {}, cdProduto);
}

// Replaces the lines with those of the given composition, with current costs. Without a
// composition the table stays closed, which the confirm treats as a formula without ingredients.
void TffabCadFormulaRacaoIAE::CarregaFormula(const QString& cdComposicao) {
    cdsFormula.Fecha();
    if (!cdComposicao.isEmpty()) {
        TvdQuery q(Ciclo.Conexao());
        fabSQLFirebird.SelecionaFormulaRacaoCusto(q, cdComposicao, true);
        QString unidade;
        for (q.First(); !q.Eof(); q.Next()) {
            // Each row holds either an ingredient or a nucleus; a null ingredient code marks the
            // nucleus.
            const bool ingrediente = !q.FieldByName(QStringLiteral("cdIngrediente")).IsNull();
            const QString cd = q.FieldByName(ingrediente ? QStringLiteral("cdIngrediente") : QStringLiteral("cdNucleo")).AsString().trimmed();
            AdicionaItemFormula(ingrediente, cd + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                                q.FieldByName(QStringLiteral("qtFormula")).AsFloat(), q.FieldByName(QStringLiteral("vlCusto")).AsFloat());
            unidade = q.FieldByName(QStringLiteral("flUnidade")).AsString().trimmed();
        }
        // The rows hold kilograms, so a formula kept in percent is switched after all its lines
        // are in, using the batch that PreencheCampos has already set.
        if (unidade == QLatin1String("%")) {
            rgUnidadeBatida->SetItemIndex(0);
            ConverteUnidade();
        }
    }
    // Adding and converting the stored lines marked the formula as changed, though the user has
    // changed nothing yet.
    FormulaAlterada = false;
}

// The weekly nucleus production depends on the saved formula, so it is updated after the base save
// and on the same connection. If the user declines the change, the base aborts and this part is
// not reached.
void TffabCadFormulaRacaoIAE::GravaDados() {
    TffabCadFormulaIAE::GravaDados();
    TvdQuery q(Ciclo.Conexao());
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
}

TffabCadFormulaMisturaIAE::TffabCadFormulaMisturaIAE(QWidget* parent) : TffabCadFormulaIAE(parent) {
    setObjectName(QStringLiteral("ffabCadFormulaMisturaIAE"));
    setWindowTitle(QStringLiteral("Fórmula de Núcleo"));
}

// Does for a nucleus what the ration form does for its own lines, with another query and other
// column names. The same order holds: close, add the lines, convert if in percent, clear the
// change mark.
void TffabCadFormulaMisturaIAE::CarregaFormula(const QString& cdComposicao) {
    cdsFormula.Fecha();
    if (!cdComposicao.isEmpty()) {
        TvdQuery q(Ciclo.Conexao());
        fabSQLFirebird.SelecionaFormulaNucleoCusto(q, cdComposicao, true);
        QString unidade;
        for (q.First(); !q.Eof(); q.Next()) {
            // A nucleus is made of ingredients alone, so every line is added as one.
            AdicionaItemFormula(true, textoItem(q, "cdIngrediente", "nmIngrediente"), q.FieldByName(QStringLiteral("qtIngrediente")).AsFloat(),
                                q.FieldByName(QStringLiteral("vlCusto")).AsFloat());
            unidade = q.FieldByName(QStringLiteral("flUnidade")).AsString().trimmed();
        }
        if (unidade == QLatin1String("%")) {
            rgUnidadeBatida->SetItemIndex(0);
            ConverteUnidade();
        }
    }
    FormulaAlterada = false;
}
