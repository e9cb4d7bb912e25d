/*
 * Provides the common behaviour of the program's windows: one-time creation, styling, field
 * checks, keyboard handling, dragging and closing. The first show, or an earlier GaranteCriacao,
 * runs FormCreate, which translates, styles and places the window; FormShow then runs on each
 * show. Keys are caught by a filter on the whole application, matched to the form that owns the
 * receiving control, and offered to FormKeyDown and then FormKeyPress. Closing can arrive through
 * closeEvent or done, and a flag makes FormClose run once per showing.
 */
#include "ui/forms/TfvdFormBase2002.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdFormProperties.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdPopupList.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/forms/AjudaFormulario.h"
#include "ui/forms/DigitacaoNaoGravada.h"
#include "ui/util/FormHelpers.h"
#include "ui/util/FormPrincipal.h"
#include "core/text/Traduz.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QPushButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

TfvdFormBase2002::TfvdFormBase2002(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Closing deletes the object, so a form must be created with new unless it turns this
    // attribute off.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    resize(567, 325);
    vdPanel1 = new TvdPanel(this);
    vdPanel1->setObjectName(QStringLiteral("vdPanel1"));
    vdPanel1->BevelOuter = bvNone;
    vdPanel1->SetColor(CorTColor(vdCores::FundoDialogo));
    vdPanel1->setGeometry(rect());
    vdFormProperties1 = new TvdFormProperties(this);
    vdFormProperties1->setObjectName(QStringLiteral("vdFormProperties1"));
    TvdPopupList::Instala();
    // Each open form installs its own filter on the application and therefore sees the events of
    // other windows too; eventFilter has to sort out its own.
    qApp->installEventFilter(this);
}

TfvdFormBase2002::~TfvdFormBase2002() {
    // The application object may already be gone when a form is destroyed late.
    if (qApp) qApp->removeEventFilter(this);
}

void TfvdFormBase2002::SetBorderStyle(TBorderStyle b) {
    m_borderStyle = b;
    Qt::WindowFlags flags = Qt::Window;
    if (b == bsNone) flags |= Qt::FramelessWindowHint;
    if (b == bsDialog) flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // Qt hides a visible window when its flags change, so the style should be set before the form
    // is shown.
    setWindowFlags(flags);
}

void TfvdFormBase2002::GaranteCriacao() {
    if (m_criado) return;
    // The flag goes up before FormCreate so that a nested call does not create twice. FormCreate
    // is virtual and cannot run from the constructor, where the subclass's version would not be
    // reached yet.
    m_criado = true;
    if (objectName().isEmpty()) {
        QString nome = QString::fromLatin1(metaObject()->className());
        // The default name drops the class prefix: TfvdFormBase2002 becomes fvdFormBase2002. The
        // name identifies the form in the log and in the help.
        if (nome.startsWith('T')) nome.remove(0, 1);
        setObjectName(nome);
    }
    FormCreate();
}

void TfvdFormBase2002::FormCreate() {
    GravaLogSQL(QStringLiteral("--*** Abriu Tela - ") + objectName() + QStringLiteral(" ***"));
    m_corMenu = CorTColor(vdCores::MenuPopup);
    for (QMenu* m : findChildren<QMenu*>()) {
        QPalette pal = m->palette();
        pal.setColor(QPalette::Window, m_corMenu);
        m->setPalette(pal);
    }
    // Translation runs before the window is placed, and colours go on last, over the controls as
    // the earlier steps left them.
    InicializaTela();
    for (QTableView* g : findChildren<QTableView*>())
        if (!g->inherits("TvdStringGrid")) g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AjustaGrids();
    PosicionaTela();
    AplicaCores();
}

QString TfvdFormBase2002::PegaUsuario() const { return vdAplicacao.GetcdUsuario(); }

void TfvdFormBase2002::ExecutaEventoAplicacao(const QString& argumento) {
    Q_UNUSED(argumento);  // the application object has no notification callback yet
}

void TfvdFormBase2002::FocaControle(QWidget* w) {
    // Does nothing for a null, disabled, hidden or unfocusable control, so callers need not test
    // it first.
    if (w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
}

void TfvdFormBase2002::AplicaCores() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* st = qobject_cast<TvdStaticText*>(w)) {
            st->setFrameShape(QFrame::NoFrame);
            st->setAutoFillBackground(false);
        } else if (auto* p = qobject_cast<TvdPanel*>(w)) {
            // Only panels still in this one colour follow the window colour, which was set to
            // white above; panels in other colours keep theirs.
            if (p->Color() == CorTColor(0x00993333)) p->SetColor(palette().color(QPalette::Window));
        } else if (auto* g = qobject_cast<QTableView*>(w)) {
            QPalette gp = g->palette();
            gp.setColor(QPalette::Base, Qt::white);
            g->setPalette(gp);
        }
    }
}

bool TfvdFormBase2002::PontoSobreControleAtivo(const QPoint&) const { return false; }

void TfvdFormBase2002::InicializaTela() {
    if (vdAplicacao.GetMultiLanguage()) TraduzTela();
}

void TfvdFormBase2002::TraduzTela() {
    if (vdAplicacao.OnTraduzComponente) vdAplicacao.OnTraduzComponente(this);
}

void TfvdFormBase2002::TraduzControle(QWidget* controle) {
    if (!controle) return;
    // Going through the Qt property lets one routine serve labels, buttons and other widgets with
    // a text, without knowing their classes.
    const QVariant texto = controle->property("text");
    if (texto.isValid() && !texto.toString().isEmpty())
        controle->setProperty("text", Traduz(texto.toString()));
    if (!controle->toolTip().isEmpty()) controle->setToolTip(Traduz(controle->toolTip()));
}

void TfvdFormBase2002::AposCriarTela() {}

void TfvdFormBase2002::PosicionaTela() {
    QWidget* principal = FormPrincipal();
    // Nothing is moved when there is no main window, when this form is the main window, or when it
    // is embedded in another widget.
    if (!principal || principal == this || !isWindow()) return;
    int deslocamento = 0;
    // the menu bar may sit inside the main window's top panel
    if (auto* w = principal->findChild<QWidget*>(QStringLiteral("panelMenu")))
        deslocamento = w->mapTo(principal, QPoint(0, w->height())).y();
    const QPoint origem = principal->mapToGlobal(QPoint(0, 0));
    const int esquerda = (principal->width() - width()) / 2;
    // Centres the form in the area below the menu. For a 1200 x 800 main window with the menu
    // ending at 60, a 567 x 325 form goes to x = 316 and y = 400 + 30 - 162 = 268, relative to the
    // main window.
    const int topo = principal->height() / 2 + deslocamento / 2 - height() / 2;
    move(origem + QPoint(esquerda, topo));
}

void TfvdFormBase2002::PosicionaAtalhos() {
    for (TvdSpeedButton* b : findChildren<TvdSpeedButton*>()) {
        // The buttons must be siblings of vdPanel1 for stackUnder to work. They end up covered by
        // the panel, yet still count as visible, which Qt requires for their keyboard shortcuts.
        if (b->parentWidget() != vdPanel1->parentWidget()) b->setParent(vdPanel1->parentWidget());
        b->move(vdPanel1->pos());
        b->stackUnder(vdPanel1);
        // setParent hides a widget, so it has to be shown again.
        b->show();
    }
}

namespace {

// The order of a control in the window's focus chain (its position for Tab).
int OrdemTab(QWidget* janela, QWidget* alvo) {
    // Walks the circular focus chain from the window until it meets the target or a container of
    // it. The cap ends the walk on a damaged chain, and a target that is not found sorts after the
    // others.
    int i = 0;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela && i < 100000; w = w->nextInFocusChain(), ++i)
        if (w == alvo || w->isAncestorOf(alvo)) return i;
    return i + 1;
}

bool VisivelNoPainel(QWidget* w, QWidget* painel) {
    // Tests the explicit hidden state of the control and its containers up to the panel. Unlike
    // isVisible, this also gives a useful answer before the window itself is on screen.
    for (QWidget* p = w; p && p != painel; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

bool CampoVazio(QWidget* c) {
    // Money is tested before the plain line edit because it is one too. A value of 0 or below
    // counts as empty, even though the field shows text.
    if (auto* m = qobject_cast<TvdMoney*>(c)) return !(m->GetValor() > 0);
    if (auto* t = qobject_cast<TvdTime*>(c)) return t->text() == QLatin1String("00:00") || t->text().trimmed().isEmpty();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().trimmed().isEmpty();
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) return m->toPlainText().trimmed().isEmpty();
    if (auto* m = qobject_cast<QTextEdit*>(c)) return m->toPlainText().trimmed().isEmpty();
    if (auto* cb = qobject_cast<QComboBox*>(c)) return cb->currentText().isEmpty();
    // Other controls are judged by their text property; one without such a property is never taken
    // as empty.
    const QVariant t = c->property("text");
    return t.isValid() && t.toString().isEmpty();
}

}  // namespace

// Finds the required fields through their labels: a visible label marked as required points to its
// field by buddy. The fields are checked in Tab order, and the first empty one that can take focus
// gets it, a message and a silent abort.
void TfvdFormBase2002::ValidaCamposObrigatorios() {
    struct Rotulo {
        QWidget* campo;
        QString caption;
        int ordem;
    };
    QList<Rotulo> rotulos;
    for (QLabel* l : vdPanel1->findChildren<QLabel*>()) {
        // A required mark on a label without a buddy has no effect, since there is no field to
        // check.
        if (!VisivelNoPainel(l, vdPanel1) || !l->buddy()) continue;
        bool obrigatorio = false;
        if (auto* a = qobject_cast<TvdLabel*>(l)) obrigatorio = a->vdRequiredField;
        if (auto* s = qobject_cast<TvdStaticText*>(l)) obrigatorio = s->vdRequiredField();
        if (!obrigatorio) continue;
        QString caption = l->text();
        // The ampersand marks the shortcut letter and must not show in the message: "&Nome" is
        // reported as "Nome".
        caption.remove(QLatin1Char('&'));
        rotulos << Rotulo{l->buddy(), caption, OrdemTab(this, l->buddy())};
    }
    // Labels are found in creation order, which may differ from the order on screen; sorting makes
    // the first field reported the first one the user reaches with Tab.
    std::stable_sort(rotulos.begin(), rotulos.end(), [](const Rotulo& a, const Rotulo& b) { return a.ordem < b.ordem; });
    for (const Rotulo& r : rotulos) {
        QWidget* c = r.campo;
        if (!CampoVazio(c)) continue;
        const bool podeFocar = c->isEnabled() && VisivelNoPainel(c, this) && c->focusPolicy() != Qt::NoFocus;
        if (!podeFocar) continue;  // disabled or unfocusable fields are skipped
        c->setFocus(Qt::OtherFocusReason);
        const bool dinheiro = qobject_cast<TvdMoney*>(c) != nullptr;
        const QString msg = dinheiro ? Traduz(MsgCampoMaiorQueZero, QStringLiteral("uvdConst_msg_eCampoMaiorQueZero"))
                                     : Traduz(MsgCampoObrigatorio, QStringLiteral("uvdConst_msg_eCampoObrigatorio"));
        MensagemErro(msg, {r.caption});
        throw EAbortSilencioso();
    }
}

void TfvdFormBase2002::ValidaTextosBanco() {
    const auto rotulo = [this](QWidget* campo) {
        // The buddy may be the field itself or its parent, as when the text sits in the inner
        // editor of a combo box. With no match the caption is empty.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == campo || (campo->parentWidget() && l->buddy() == campo->parentWidget()))
                return QString(l->text()).remove(QLatin1Char('&'));
        return QString();
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!VisivelNoPainel(w, this)) continue;
        QString texto;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            texto = e->text();
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
            texto = pt->toPlainText();
        else if (auto* te = qobject_cast<QTextEdit*>(w))
            texto = te->toPlainText();
        else
            continue;
        // CaractereForaDoBanco returns the offending character, or nothing when the text can be
        // stored.
        const QString fora = CaractereForaDoBanco(texto);
        if (fora.isEmpty()) continue;
        // A disabled field is still refused, unlike in the required-field check; it just does not
        // receive the focus.
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
        MensagemErro(MensagemCaractereForaDoBanco(rotulo(w), fora));
        throw EAbortSilencioso();
    }
}

void TfvdFormBase2002::LimpaCampos() {
    for (QWidget* w : findChildren<QWidget*>()) {
        // Disabled controls keep their content.
        if (!w->isEnabled()) continue;
        // The order of the tests matters: money is also a line edit and needs its own Clear. The
        // inner editor of a combo box is passed over here and emptied with its combo below.
        if (auto* m = qobject_cast<TvdMoney*>(w))
            m->Clear();
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(w->parentWidget()))
            e->clear();
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
            pt->clear();
        else if (auto* te = qobject_cast<QTextEdit*>(w))
            te->clear();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setCurrentIndex(-1);
            // Dropping the selection does not cover text the user typed into an editable combo, so
            // that is cleared separately.
            if (cb->isEditable()) cb->clearEditText();
        } else if (auto* st = qobject_cast<TvdStaticText*>(w))
            st->SetvdMostraAlerta(false);
    }
}

void TfvdFormBase2002::AjustaGrids() {
    for (QTableView* g : findChildren<QTableView*>()) {
        if (g->inherits("TvdStringGrid")) continue;
        g->horizontalHeader()->setVisible(true);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        g->setShowGrid(true);
        g->setFrameShape(QFrame::NoFrame);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(9);
        g->setFont(f);
        g->horizontalHeader()->setFont(f);
    }
    const QScreen* tela = screen();
    // Both dimensions have to reach the minimum: a 1366 x 768 screen qualifies and a 1280 x 720
    // one does not.
    const bool grande = tela && tela->size().width() >= 1024 && tela->size().height() >= 768;
    if (LeIniSistema(QStringLiteral("Config"), QStringLiteral("AjustarFonte")) == QLatin1String("S") && grande) {
        // The grids themselves are left out, as they were given their own font above.
        for (QWidget* w : findChildren<QWidget*>())
            if (!qobject_cast<QTableView*>(w)) AjustaFontePadrao(w);
    }
}

TfvdFormBase2002* TfvdFormBase2002::FormDoReceptor(QObject* o) const {
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
        // The form test comes before the window test because a form is usually a window itself.
        // The nearest form wins, so one embedded in another receives its own keys.
        if (auto* f = qobject_cast<TfvdFormBase2002*>(w)) return f;
        if (w->isWindow()) return nullptr;  // a popup or another window
    }
    return nullptr;
}

namespace {
// A field the user cannot type into (disabled, or left out of the tab order).
bool CampoInativo(QWidget* w) {
    const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    return campo && (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus);
}
}  // namespace

bool TfvdFormBase2002::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() && CampoInativo(static_cast<QWidget*>(o)) &&
        FormDoReceptor(o) == this) {
        // A click on a field that takes no typing leaves no other field listening: what the
        // user types next must not land in the field focused before.
        if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco) && foco != o) foco->clearFocus();
        // The click goes on to its target; only the focus was changed.
        return false;
    }
    // Releases produced by a held key are ignored, so keeping F1 down opens the help once.
    if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
        // FormDoReceptor also gives null for objects that are not widgets, such as the native
        // window object that receives keys first. The static_cast further down relies on this
        // test.
        if (FormDoReceptor(o) != this) return false;
        QWidget* foco = QApplication::focusWidget();
        if (foco && o != foco) return false;
        return FormKeyUp(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e));
    }
    if (e->type() != QEvent::KeyPress) return false;
    if (FormDoReceptor(o) != this) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    auto* receptor = static_cast<QWidget*>(o);
    // Only the first delivery, to the focused control: a key a control ignores travels on to
    // its parents and must not be handled twice.
    QWidget* foco = QApplication::focusWidget();
    if (foco && receptor != foco) return false;
    try {
        // Returning true swallows the key. FormKeyPress gets only the keys that FormKeyDown did
        // not take.
        if (FormKeyDown(receptor, ke)) return true;
        return FormKeyPress(receptor, ke);
    } catch (const std::exception& erro) {
        // Exceptions must not travel through Qt's event dispatch, so they are dealt with here and
        // the key counts as handled.
        TrataExcecaoControle(erro);
        return true;
    }
}

void TfvdFormBase2002::ProximoControle() { focusNextPrevChild(true); }

QPushButton* TfvdFormBase2002::BotaoPadraoAposUltimoCampo(QWidget* foco) const {
    // A focused button is clicked by Enter itself and needs no default button.
    if (!foco || qobject_cast<QAbstractButton*>(foco)) return nullptr;
    QPushButton* padrao = nullptr;
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisibleTo(this) && b->window() == this) padrao = b;
    if (!padrao) return nullptr;
    // Another field the user can reach after this one: Enter moves there first.
    for (QWidget* w = foco->nextInFocusChain(); w && w != foco && w != this; w = w->nextInFocusChain()) {
        // Buttons do not count as fields. With fields A and B and a default OK, Enter on A finds B
        // and returns null; Enter on B meets only OK, then reaches the dialog, and OK is returned.
        if (w->window() != this || qobject_cast<QAbstractButton*>(w)) continue;
        if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) return nullptr;
    }
    return padrao;
}

bool TfvdFormBase2002::FormKeyPress(QWidget* receptor, QKeyEvent* e) {
    const int k = e->key();
    // Covers both Enter keys, with or without Shift; Alt and Ctrl combinations are left to the
    // control.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || FormDoReceptor(foco) != this) foco = receptor;
        if (qobject_cast<QPlainTextEdit*>(foco) || qobject_cast<QTextEdit*>(foco)) return false;  // a memo keeps Enter
        // The focus may be on a cell editor inside the grid, so the parents are searched as well.
        for (QWidget* w = foco; w && w != this; w = w->parentWidget()) {
            if (w->inherits("TvdStringGrid")) return false;
            if (auto* grade = qobject_cast<QTableView*>(w)) {
                // A data grid moves to its next column.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(grade, &tab);
                // The release completes the simulated Tab, so the grid sees a whole keystroke.
                QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(grade, &solta);
                return true;
            }
        }
        if (auto* botao = qobject_cast<QAbstractButton*>(foco)) {
            // A button inside a panel bar is not clicked; Enter leaves the bar for what follows
            // it.
            if (auto* barra = qobject_cast<TvdPanelBar*>(botao->parentWidget()))
                barra->FocaDepoisDaBarra();
            else
                botao->click();
            return true;
        }
        // From the last field, Enter confirms the dialog's default button.
        if (QPushButton* padrao = BotaoPadraoAposUltimoCampo(foco)) {
            padrao->click();
            return true;
        }
        // With vdEnterLikeTab off, Enter goes on to the control as a normal key.
        if (!vdFormProperties1->vdEnterLikeTab) return false;
        ProximoControle();
        return true;
    }
    if (k == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Escape acts by clicking the first usable cancel button, so the form's own cancel code
        // runs instead of a plain close.
        for (TvdBitBtn* b : findChildren<TvdBitBtn*>()) {
            if (b->Cancel() && b->isEnabled() && VisivelNoPainel(b, this)) {
                // an entry form with input not saved asks first
                if (!PodeDescartarDigitacao(this, vdPanel1)) return true;
                b->click();
                return true;
            }
        }
        return true;  // no cancel button: Escape does nothing
    }
    return false;
}

bool TfvdFormBase2002::FormKeyDown(QWidget* receptor, QKeyEvent* e) {
    if (qobject_cast<TvdTime*>(receptor)) return false;  // a time edit never reaches the form's key-down
    const int k = e->key();
    // Keeps only the three modifiers that matter, so the keypad flag does not spoil the
    // comparisons.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (k == Qt::Key_F11 && mods == Qt::ShiftModifier) {
        // Shift+F11 turns SQL logging on and stores the setting in the system ini, so it outlasts
        // this form.
        GravaIniSistema(QStringLiteral("Config"), QStringLiteral("GravaSQL"), QStringLiteral("S"));
        IniciaLogSQL();
        return true;
    }
    // Has to come before the plain F12 test, which ignores modifiers and would take this
    // combination too.
    if (k == Qt::Key_F12 && mods == Qt::ShiftModifier) {
        QStringList nomes;
        QWidget* foco = QApplication::focusWidget();
        // Lists the object names from the focused control up to the form, one per line.
        for (QWidget* w = foco; w && w != this; w = w->parentWidget()) nomes << w->objectName();
        nomes << objectName();
        MensagemInformacao(nomes.join('\n'));
        return true;
    }
    if (k == Qt::Key_F12) {
        QStringList classes;
        for (const QMetaObject* m = metaObject(); m; m = m->superClass()) classes << QString::fromLatin1(m->className());
        MensagemInformacao(classes.join('\n'));
        return true;
    }
    return false;
}

bool TfvdFormBase2002::FormKeyUp(QWidget*, QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Help opens on the release of F1 alone; with Shift, Ctrl or Alt the key is not handled.
    if (e->key() != Qt::Key_F1 || mods != Qt::NoModifier) return false;
    vdJetButton2Click();
    return true;
}

void TfvdFormBase2002::vdJetButton2Click() { MostraAjuda(objectName()); }


void TfvdFormBase2002::showEvent(QShowEvent* e) {
    // A form that is hidden and shown again must be able to run FormClose again.
    m_formCloseFeito = false;
    // Creation comes before the base's show handling, so the window is already named, translated
    // and styled when FormShow runs.
    GaranteCriacao();
    QDialog::showEvent(e);
    FormShow();
    // In the program a window opens inside the screen and below the main window's menu bar.
    if (isWindow() && FormPrincipal()) EncaixaJanela(this);
}

void TfvdFormBase2002::fechaUmaVez() {
    // Closing may pass through both done and closeEvent; the second one finds the flag up and does
    // nothing.
    if (m_formCloseFeito) return;
    m_formCloseFeito = true;
    FormClose();
}

void TfvdFormBase2002::closeEvent(QCloseEvent* e) {
    fechaUmaVez();
    QDialog::closeEvent(e);
}

void TfvdFormBase2002::done(int resultado) {
    // Since Qt 6.3 a dialog's done() eats its close event, so the form's closing runs here.
    fechaUmaVez();
    QDialog::done(resultado);
}

void TfvdFormBase2002::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // vdPanel1 is anchored on all four sides.
    if (vdPanel1 && vdPanel1->parentWidget() == this) vdPanel1->setGeometry(rect().marginsRemoved(m_margensPainel));
}

void TfvdFormBase2002::DefineMargensPainel(const QMargins& m) {
    m_margensPainel = m;
    // Margins of 0, 30, 0, 0 in a 567 x 325 form put the panel at y = 30 with a height of 295.
    // They are stored so that resizeEvent can apply them again.
    vdPanel1->setGeometry(rect().marginsRemoved(m));
}

void TfvdFormBase2002::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    const QPixmap& fundo = vdFormProperties1->vdBitmap;
    // The background bitmap is repeated over the whole window; without one the plain fill remains.
    if (!fundo.isNull() && fundo.width() > 0 && fundo.height() > 0) {
        QPainter p(this);
        p.drawTiledPixmap(rect(), fundo);
    }
}

void TfvdFormBase2002::mousePressEvent(QMouseEvent* e) {
    // A window without a title bar is dragged by its own surface. PontoSobreControleAtivo lets a
    // subclass keep some points out of the drag.
    if (isWindow() && m_borderStyle == bsNone && e->button() == Qt::LeftButton &&
        !PontoSobreControleAtivo(e->position().toPoint())) {
        m_arrastando = true;
        // Keeps the distance from the window's corner to the pointer. Pressing at 500,300 in a
        // window at 400,250 stores 100,50, so moving the pointer to 510,300 puts the window at
        // 410,250.
        m_origemArraste = e->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(e);
}

void TfvdFormBase2002::mouseMoveEvent(QMouseEvent* e) {
    if (m_arrastando) {
        move(e->globalPosition().toPoint() - m_origemArraste);
        return;
    }
    QDialog::mouseMoveEvent(e);
}

void TfvdFormBase2002::mouseReleaseEvent(QMouseEvent* e) {
    // The release of any button ends the drag.
    m_arrastando = false;
    QDialog::mouseReleaseEvent(e);
}

void TfvdFormBase2002::keyPressEvent(QKeyEvent* e) {
    // Escape is handled by the key preview; a base form is never closed by QDialog's own Escape.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}
