/*
 * Paints a push button from up to three pictures and moves it between the up, over and down
 * states. The mouse and focus events set m_estado and m_selecionado, and paintEvent picks the
 * picture from m_estado. A button whose parent is a TvdPanelBar follows other rules: selecting it
 * resets its siblings, and it ignores hover while selected. Qt's clicked signal leads to Click,
 * which resets the state, runs the handler, may close the dialog and then opens the named form.
 */
#include "ui/controls/TvdBitBtn.h"

#include "core/app/vdAplicacao.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/vdImagens.h"

#include <QDialog>
#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>

TvdBitBtn::TvdBitBtn(QWidget* parent) : QPushButton(parent) {
    QFont f = font();
    f.setBold(false);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press them.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        // Exceptions must not escape into Qt's event loop, so whatever a handler or the opening of
        // a form throws as std::exception is reported here.
        try {
            Click();
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    });
}

TvdBitBtn::~TvdBitBtn() = default;

void TvdBitBtn::SetvdCaptionAlignment(TvdCaptionAlignment a) {
    m_alinhamento = a;
    update();
}

void TvdBitBtn::SetvdCaptionColor(const QColor& c) {
    vdCaptionColor = c;
    update();
}

void TvdBitBtn::SetvdBitmapUp(const QPixmap& p) {
    m_up = p;
    // The grey picture is made from the normal one, so it is dropped here and rebuilt at the next
    // disabled paint.
    m_cinza = QPixmap();
    update();
}

void TvdBitBtn::SetvdFormName(const QString& nome) {
    m_formName = nome;
    // This can hide the button but never reveals it: a hidden one stays hidden even for an
    // authorised user, and an empty name leaves the visibility alone.
    if (!nome.isEmpty()) setVisible(!isHidden() && vdAplicacao.UsuarioAutorizado(nome + QStringLiteral("-B")));
}

QString TvdBitBtn::GetEstado() const {
    switch (m_estado) {
    case Estado::Over: return QStringLiteral("over");
    case Estado::Down: return QStringLiteral("down");
    default: return QStringLiteral("up");
    }
}

// Needed after changing vdTintFactor, because the cached grey picture keeps the old tint.
void TvdBitBtn::AtualizaDesabilitado() {
    m_cinza = QPixmap();
    update();
}

bool TvdBitBtn::EhBotaoBarra() const {
    if (!qobject_cast<TvdPanelBar*>(parentWidget())) return false;
    // The owner condition: our owner is always a form with controls on it.
    return true;
}

void TvdBitBtn::Click() {
    // Focus moves before the handler runs, so a field being edited elsewhere in the window has
    // already lost it by then.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
    // Comes after setFocus, since focusInEvent may just have put the button in the over or down
    // state.
    SetEstadoUp();
    if (OnClick) OnClick();
    // Zero means the button closes nothing. The named form is still handled after done().
    if (m_modalResult != 0)
        if (auto* d = qobject_cast<QDialog*>(window())) d->done(m_modalResult);
    AbreFormulario(this, m_formName, vdEventos);
}

// Like its two companions, it changes the state only when the matching picture exists, but the
// selection flag is cleared either way.
void TvdBitBtn::SetEstadoUp() {
    if (!m_up.isNull()) m_estado = Estado::Up;
    m_selecionado = false;
}

void TvdBitBtn::SetEstadoOver() {
    if (!m_over.isNull()) m_estado = Estado::Over;
}

void TvdBitBtn::SetEstadoDown() {
    if (!m_down.isNull()) m_estado = Estado::Down;
    m_selecionado = true;
}

void TvdBitBtn::Seleciona() {
    QWidget* pai = parentWidget();
    if (EhBotaoBarra() && pai) {
        for (auto* irmao : pai->findChildren<TvdBitBtn*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (irmao == this) continue;
            if (irmao->m_selecionado || irmao->m_estado != Estado::Up) {
                irmao->SetEstadoUp();
                // Set directly because SetEstadoUp leaves the state alone on a sibling without a
                // normal picture.
                irmao->m_estado = Estado::Up;
                irmao->m_selecionado = false;
                irmao->update();
            }
        }
    }
    if (EhBotaoBarra())
        SetEstadoDown();
    else
        SetEstadoOver();
    update();
    // SetEstadoOver does not touch the flag, so buttons outside a bar are marked here.
    m_selecionado = true;
}

// A focused button keeps the hover look unless it is selected; otherwise it returns to up, which
// also clears the selection.
void TvdBitBtn::EstadoComoAoSair() {
    if (hasFocus() && !m_selecionado)
        SetEstadoOver();
    else
        SetEstadoUp();
}

void TvdBitBtn::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) return;
    if (e->button() == Qt::LeftButton) {
        // The state is set before the base handler, which may open the menu and return only once
        // it closes.
        if (menu())
            SetEstadoOver();
        else
            SetEstadoDown();
        update();
    }
    QPushButton::mousePressEvent(e);
}

void TvdBitBtn::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) return;
    // Must precede the base handler: that one emits clicked, and Click then puts the state back to
    // up. In the opposite order the button would end up selected after its click.
    if (e->button() == Qt::LeftButton) Seleciona();
    QPushButton::mouseReleaseEvent(e);
}

void TvdBitBtn::enterEvent(QEnterEvent* e) {
    m_mouseDentro = true;
    if (EhBotaoBarra()) {
        if (!m_selecionado) {
            SetEstadoOver();
            update();
        }
    } else {
        SetEstadoOver();
        update();
        if (OnMouseEnter) OnMouseEnter();
    }
    QPushButton::enterEvent(e);
}

void TvdBitBtn::leaveEvent(QEvent* e) {
    m_mouseDentro = false;
    if (EhBotaoBarra()) {
        if (!m_selecionado) {
            SetEstadoUp();
            // Forced for the same reason as in Seleciona: without a normal picture SetEstadoUp
            // would leave the hover state in place.
            m_estado = Estado::Up;
            update();
        }
    } else {
        EstadoComoAoSair();
        update();
        if (vdOnMouseLeave) vdOnMouseLeave();
    }
    QPushButton::leaveEvent(e);
}

void TvdBitBtn::focusInEvent(QFocusEvent* e) {
    QPushButton::focusInEvent(e);
    if (auto* barra = qobject_cast<TvdPanelBar*>(parentWidget())) {
        // vdTabSheet is a QPointer, so it reads as null once the page is destroyed. The page is
        // brought forward before the bar is told about the focus.
        if (vdTabSheet) {
            // The page's QTabWidget: page -> QStackedWidget -> QTabWidget.
            if (auto* pilha = qobject_cast<QStackedWidget*>(vdTabSheet->parentWidget()))
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(vdTabSheet);
        }
        barra->BotaoRecebeuFoco(this);
        Seleciona();
    } else {
        EstadoComoAoSair();
    }
    update();
}

void TvdBitBtn::focusOutEvent(QFocusEvent* e) {
    QPushButton::focusOutEvent(e);
    // Bar buttons keep their look when focus leaves; selecting a sibling is what resets them.
    if (!EhBotaoBarra()) {
        EstadoComoAoSair();
        update();
    }
}

// On a bar, Enter hands the focus on through the bar instead of clicking. Other keys go to
// QPushButton.
void TvdBitBtn::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (auto* barra = qobject_cast<TvdPanelBar*>(parentWidget())) {
            barra->FocaDepoisDaBarra();
            return;
        }
    }
    QPushButton::keyPressEvent(e);
}

void TvdBitBtn::paintEvent(QPaintEvent* e) {
    if (m_up.isNull()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    switch (m_estado) {
    case Estado::Over: PintaOver(p); break;
    case Estado::Down: PintaDown(p); break;
    default: PintaUp(p); break;
    }
}

static QFont fonteEstilo(QFont f, bool negrito) {
    f.setBold(negrito);
    return f;
}

// The grey picture is built at the first disabled paint and then reused from m_cinza.
void TvdBitBtn::PintaUp(QPainter& p) {
    m_estado = Estado::Up;
    PintaBitmap(p, (isEnabled() || !m_pintaDesabilitado) ? m_up : (m_cinza.isNull() ? (m_cinza = GeraBitmapDesabilitado(m_up, vdTintFactor)) : m_cinza));
    DesenhaTexto(p, text(), Estado::Up, rect());
}

void TvdBitBtn::PintaOver(QPainter& p) {
    // Falling back to PintaUp also sets m_estado to up, so state and picture agree. When disabled,
    // the grey version of the normal picture is drawn here, not one of the hover picture.
    if (m_over.isNull()) return PintaUp(p);
    m_estado = Estado::Over;
    PintaBitmap(p, isEnabled() || !m_pintaDesabilitado ? m_over : GeraBitmapDesabilitado(m_up, vdTintFactor));
    DesenhaTexto(p, text(), Estado::Over, rect());
}

void TvdBitBtn::PintaDown(QPainter& p) {
    if (m_down.isNull()) return PintaUp(p);
    m_estado = Estado::Down;
    PintaBitmap(p, isEnabled() || !m_pintaDesabilitado ? m_down : GeraBitmapDesabilitado(m_up, vdTintFactor));
    DesenhaTexto(p, text(), Estado::Down, rect());
}

void TvdBitBtn::PintaBitmap(QPainter& p, const QPixmap& img) {
    if (img.isNull()) return;
    // Filled first so that transparent parts of the picture show Color.
    p.fillRect(rect(), Color);
    // Measured in logical pixels, the unit of width() and height(), so high-resolution pictures
    // compare correctly.
    const QSizeF tamanho = img.deviceIndependentSize();
    if (tamanho.width() < width() && tamanho.height() < height()) {
        // a picture smaller than the face (an icon of the set): centred, above the caption when
        // there is one and room for both, else at the left of it
        const QSize t = tamanho.toSize();
        // With a 24 x 24 icon and a 16-pixel text line, an 80 x 60 button has room for both (60 >=
        // 44) and gets x = 28, y = 9. At a height of 30 there is no room, so the icon goes to x =
        // 3, y = 3.
        int x = (width() - t.width()) / 2, y = (height() - t.height()) / 2;
        if (!text().isEmpty()) {
            const int linha = fontMetrics().height();
            if (height() >= t.height() + linha + 4) y = std::max(1, (height() - t.height() - linha) / 2 - 1);
            else x = 3;
        }
        p.drawPixmap(QPoint(x, y), img);
        return;
    }
    // A picture at least as large as the face is cut at the right and bottom; one smaller in a
    // single direction repeats in that direction.
    p.drawTiledPixmap(rect(), img);
}

void TvdBitBtn::DesenhaTexto(QPainter& p, const QString& texto, Estado estado, QRect r) {
    QFont f = font();
    QColor cor = palette().color(QPalette::ButtonText);
    if (estado == Estado::Down) {
        f = fonteEstilo(f, vdCaptionStyleBold);
        cor = vdCaptionColor;
    } else if (estado == Estado::Over) {
        f = fonteEstilo(f, vdCaptionStyleOverBold);
        cor = vdCaptionColorOver;
    }
    // Tested after the state, so a disabled caption is grey in any state but keeps that state's
    // weight.
    if (!isEnabled()) cor = CorTColor(0x00A0A0A0);
    p.setFont(f);
    p.setPen(cor);
    r.translate(1, 1);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;
    // Measured after setFont, since bold text can wrap into more lines and change the height.
    const QRect medida = p.boundingRect(r, flags, texto);
    const int h = medida.height(), fundo = r.bottom();
    int topo = 0;
    // With a button 40 high, fundo is 40; for h = 16, centre gives 11 and bottom gives 23.
    // Centre-bottom gives 16 + 40 + 5 - 20 = 41, which would overflow, so it falls back to 23. At
    // a height of 100 it gives 71 and stays there.
    switch (m_alinhamento) {
    case tvdcaTop: topo = 0; break;
    case tvdcaCenter: topo = fundo / 2 - h / 2 - 1; break;
    case tvdcaBottom: topo = fundo - h - 1; break;
    case tvdcaCenterBottom: {
        const int linha = p.fontMetrics().height();
        topo = linha + fundo + h / 3 - fundo / 2;
        if (topo + h > fundo) topo = fundo - h - 1;
        break;
    }
    }
    p.drawText(QRect(r.left(), topo + 1, r.width(), h), flags, texto);
}
