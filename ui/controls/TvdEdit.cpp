#include "ui/controls/TvdEdit.h"

#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdAparenciaEdit.h"
#include "ui/controls/vdImagens.h"
#include "ui/controls/vdComum.h"
#include "core/util/Excecoes.h"

#include "ui/controls/TvdStaticText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <QTimer>

TvdEdit::TvdEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    vdAparenciaEdit::AplicaFundo(this, false);
    RecriaBotoes();
    AjustaAreaTexto();
}

TvdEdit::~TvdEdit() { delete m_limpar; }  // it has no parent while hidden

bool TvdEdit::TeclaDoFormulario(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}

void TvdEdit::SetvdLinkedButton(TvdBitBtn* b) {
    m_linked = b;
    PosicionaBotoes();
    AjustaAreaTexto();
    update();
}

void TvdEdit::SetvdExtraLinkedButton(TvdBitBtn* b) {
    m_extra = b;
    PosicionaBotoes();
    AjustaAreaTexto();
    update();
}

void TvdEdit::SetvdShowBtnClear(bool v) {
    m_showClear = v;
    if (m_limpar) {
        m_limpar->setParent(v ? this : nullptr);
        m_limpar->setVisible(v);
    }
    HabilitaBotoes(isEnabled() && !isReadOnly());
    PosicionaBotoes();
    AjustaAreaTexto();
    update();
}

void TvdEdit::BotaoLimparClick() {
    clear();
    if (vdOnClearButtonClick) vdOnClearButtonClick(this);
}

void TvdEdit::RecriaBotoes() {
    DestroiBotoes();
    CriaBotoes();
    CarregaBitmaps();
}

void TvdEdit::DestroiBotoes() {
    delete m_limpar;
    m_limpar = nullptr;
}

void TvdEdit::CriaBotoes() {
    m_limpar = new TvdBitBtn(m_showClear ? this : nullptr);
    m_limpar->setFocusPolicy(Qt::NoFocus);
    m_limpar->setText(QString());
    m_limpar->setFixedSize(16, 16);
    m_limpar->Color = Qt::white;
    m_limpar->setVisible(m_showClear);
    m_limpar->move(width() - 16 - 3, height() / 2 - 8);
    m_limpar->OnClick = [this] { BotaoLimparClick(); };
}

void TvdEdit::CarregaBitmaps() {
    if (!m_limpar) return;
    m_limpar->SetvdBitmapUp(ImagemRecurso(QStringLiteral("TVDEDITCLEAR")));
    m_limpar->SetvdBitmapOver(ImagemRecurso(QStringLiteral("TVDEDITCLEAROVER")));
    m_limpar->SetvdBitmapDown(ImagemRecurso(QStringLiteral("TVDEDITCLEARDOWN")));
}

int TvdEdit::LarguraBotoes() const {
    int l = 0;
    if (m_showClear && m_limpar) l += m_limpar->width() + 2;
    if (m_linked && !m_linked->isHidden()) l += m_linked->width() + 2;
    if (m_extra && !m_extra->isHidden())
        l += m_extra->width() + 3;
    else
        l += 1;
    return l;
}

void TvdEdit::MostraBotoes(bool v) {
    if (!m_limpar) return;
    m_limpar->move(m_limpar->x(), height() / 2 - 8);
    m_limpar->setVisible(v && m_limpar->parentWidget() == this);
}

bool TvdEdit::TemBotoes() const {
    return (m_linked && !m_linked->isHidden()) || (m_extra && !m_extra->isHidden()) || m_showClear;
}

void TvdEdit::HabilitaBotoes(bool v) {
    if (m_limpar && m_showClear) m_limpar->setEnabled(v);
    if (m_linked) m_linked->setEnabled(v);
    if (m_extra) m_extra->setEnabled(v);
    if (m_upDown) m_upDown->setEnabled(v);
}

void TvdEdit::PosicionaBotoes() {
    if (isHidden()) return;
    if (m_limpar && m_showClear) m_limpar->move(width() - 16 - 3, height() / 2 - 8);
    auto coloca = [this](TvdBitBtn* b, int k) {
        if (!b || b->isHidden()) return;
        if (b->parentWidget() != parentWidget()) b->setParent(parentWidget());
        b->setFixedSize(16, 16);
        b->move(x() + width() - k * 19 - 1, y() + height() / 2 - 8);
        b->setEnabled(isEnabled());
        b->setVisible(!isHidden());
        b->raise();
    };
    coloca(m_linked, (m_extra ? 1 : 0) + (m_showClear ? 1 : 0) + 1);
    coloca(m_extra, (m_showClear ? 1 : 0) + 1);
}

void TvdEdit::setVisible(bool v) {
    QLineEdit::setVisible(v);
    if (m_linked) m_linked->setVisible(v);
    if (m_extra) m_extra->setVisible(v);
}

void TvdEdit::AjustaAreaTexto() {
    int direita = 4 + (TemBotoes() ? LarguraBotoes() : 0);
    // an up-down sits over the right end: the text stops before it
    if (m_upDown) direita = std::max(direita, 20);
    setTextMargins(3, 0, direita, 0);
}

void TvdEdit::keyPressEvent(QKeyEvent* e) {
    if (TeclaDoFormulario(e)) {
        e->ignore();  // the form moves on or cancels
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TvdEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    vdAparenciaEdit::AplicaFundo(this, isReadOnly());
    selectAll();
    // the click that brought the focus must not put the caret inside the value
    m_cliqueDoFoco = e->reason() == Qt::MouseFocusReason;
    update();
}

void TvdEdit::mousePressEvent(QMouseEvent* e) {
    const bool seleciona = e->button() == Qt::LeftButton && (m_cliqueDoFoco || SelecionaTudoAoClicar());
    m_cliqueDoFoco = false;
    m_selecionouNoClique = false;
    QLineEdit::mousePressEvent(e);
    if (seleciona) {
        selectAll();
        m_selecionouNoClique = true;
    }
}

void TvdEdit::mouseMoveEvent(QMouseEvent* e) {
    // no drag turns the whole selection of the click into a part of it
    if (m_selecionouNoClique && (e->buttons() & Qt::LeftButton)) return;
    m_selecionouNoClique = false;
    QLineEdit::mouseMoveEvent(e);
}

bool TvdEdit::SaidaDoCampo(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

void TvdEdit::SaiSemEvento(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    vdAparenciaEdit::AplicaFundo(this, isReadOnly());
    m_cliqueDoFoco = false;
    update();
}

QString TvdEdit::NomeCampo() const {
    QString nome;
    if (const QWidget* janela = window()) {
        for (const TvdStaticText* r : janela->findChildren<TvdStaticText*>())
            if (r->FocusControl() == this) {
                nome = r->text();
                break;
            }
    }
    if (nome.isEmpty()) nome = accessibleName();
    nome.remove(QLatin1Char('&'));
    nome = nome.trimmed();
    while (nome.endsWith(QLatin1Char(':'))) nome.chop(1);
    return nome.trimmed();
}

QString TvdEdit::ComNomeCampo(const QString& mensagem) const {
    const QString nome = NomeCampo();
    return nome.isEmpty() ? mensagem : nome + QStringLiteral(": ") + mensagem;
}

void TvdEdit::focusOutEvent(QFocusEvent* e) {
    SaiSemEvento(e);
    // A message box or a menu takes the focus only for a while: no exit, or a check that shows
    // a message would run again behind its own message, without end.
    if (!SaidaDoCampo(e)) return;
    // A window being hidden or destroyed moves the focus out of its controls; that is no exit
    // the user made, and by then the form's own members may already be gone.
    if (window()->testAttribute(Qt::WA_WState_Hidden)) return;
    if (!OnExit) return;
    // A check that refuses the value on leaving has told the user already (or is shown here);
    // nothing may escape through the event loop, which would end the program.
    try {
        OnExit(this);
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
    }
}

void TvdEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    vdAparenciaEdit::PintaMoldura(this, vdRounded, vdRoundedSize, isReadOnly());
}

void TvdEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    PosicionaBotoes();
    AjustaAreaTexto();
}

void TvdEdit::moveEvent(QMoveEvent* e) {
    QLineEdit::moveEvent(e);
    PosicionaBotoes();
}

void TvdEdit::showEvent(QShowEvent* e) {
    QLineEdit::showEvent(e);
    PosicionaBotoes();
    AjustaAreaTexto();
}

void TvdEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) {
        vdAparenciaEdit::AplicaFundo(this, isReadOnly());
        HabilitaBotoes(!isReadOnly());
    } else if (e->type() == QEvent::EnabledChange) {
        HabilitaBotoes(isEnabled());
    }
}

void TvdEdit::RecusaAoSair(const QString& mensagem) {
    if (m_recusaPendente) return;  // one message for one refusal
    m_recusaPendente = true;
    QMetaObject::invokeMethod(
        this,
        [this, mensagem] {
            m_recusaPendente = false;
            // a form's own check on coming back must not swallow this message
            ExecutaNoControle([this] { setFocus(Qt::OtherFocusReason); });
            selectAll();  // what is typed next replaces the refused value
            TrataExcecaoControle(EvdErro(mensagem));
        },
        Qt::QueuedConnection);
}
