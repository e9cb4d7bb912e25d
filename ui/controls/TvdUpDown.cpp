/*
 * Places a small stepper over an edit and changes a number by clicks on its two halves. The linked
 * edit, or failing that an associate that is a TvdEdit, carries the widget, while steps go to the
 * associate alone. Both setters pass through Registra, which moves the back pointer and the event
 * filter to the carrying edit; from then on the filter calls Posiciona when that edit moves,
 * resizes, shows or hides.
 */
#include "ui/controls/TvdUpDown.h"

#include "ui/controls/TvdEdit.h"
#include "ui/controls/vdImagens.h"

#include <QMouseEvent>
#include <QPainter>

TvdUpDown::TvdUpDown(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

TvdEdit* TvdUpDown::EditDesenho() const {
    if (m_linked) return m_linked;
    return qobject_cast<TvdEdit*>(m_associate.data());
}

// Call it after m_associate or m_linked has changed, with the edit registered before. The old edit
// loses its back pointer only if it still points here, so a stepper that has taken it over is not
// detached.
void TvdUpDown::Registra(TvdEdit* antigo) {
    if (antigo && antigo->UpDown() == this) antigo->DefineUpDown(nullptr);
    if (antigo) antigo->removeEventFilter(this);
    m_registrado = EditDesenho();
    if (m_registrado) {
        m_registrado->DefineUpDown(this);
        m_registrado->installEventFilter(this);
        m_editPreparado = false;
        Posiciona();
    }
}

void TvdUpDown::SetAssociate(QLineEdit* e) {
    TvdEdit* antigo = m_registrado;
    m_associate = e;
    // An integer in the edit becomes the position; for other text the position is written into the
    // edit, so both start equal.
    if (e) {
        bool ok = false;
        const int v = e->text().toInt(&ok);
        if (ok) m_posicao = v;
        else e->setText(QString::number(m_posicao));
    }
    Registra(antigo);
}

void TvdUpDown::SetvdLinkedEdit(TvdEdit* e) {
    TvdEdit* antigo = m_registrado;
    m_linked = e;
    Registra(antigo);
}

void TvdUpDown::SetPosition(int p) {
    m_posicao = qBound(Min, p, Max);
    if (m_associate) m_associate->setText(QString::number(m_posicao));
}

void TvdUpDown::Posiciona() {
    TvdEdit* e = EditDesenho();
    if (!e) return;
    // setParent hides a widget; the setVisible at the end brings it back.
    if (parentWidget() != e->parentWidget()) setParent(e->parentWidget());
    move(e->x() + e->width() - 19, e->y() + 1);
    raise();
    if (!m_editPreparado) {
        m_editPreparado = true;
        e->setFrame(false);
        e->update();
    }
    // isHidden() rather than isVisible(): an edit in a window not yet shown is not visible, but
    // its stepper must appear with it.
    setVisible(!e->isHidden());
}

bool TvdUpDown::eventFilter(QObject* o, QEvent* e) {
    if (o == m_registrado && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show ||
                              e->type() == QEvent::Hide))
        Posiciona();
    return false;
}

void TvdUpDown::paintEvent(QPaintEvent*) {
    static const char* nomes[] = {"TVDUPDOWNUP", "TVDUPDOWNUPOVER", "TVDUPDOWNDOWNOVER", "TVDUPDOWNOVER"};
    QPainter p(this);
    QPixmap img = ImagemRecurso(QString::fromLatin1(nomes[m_estado]));
    if (!isEnabled()) img = GeraBitmapDesabilitado(img, 0.7);
    p.drawPixmap(rect(), img);
}

void TvdUpDown::mouseMoveEvent(QMouseEvent* e) {
    const int y = int(e->position().y());
    m_estado = y < height() / 2 ? 1 : y >= height() / 2 ? 2 : 3;
    update();
}

void TvdUpDown::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled()) return;
    const bool cima = e->position().y() < height() / 2;
    // The associate is stepped also when the up-down sits on another edit (vdLinkedEdit).
    if (m_associate) {
        const int novo = m_posicao + (cima ? Increment : -Increment);
        // A step past a limit is refused, not shortened: at 99 with Max 100 and Increment 3 the
        // value stays 99. Click is emitted all the same.
        if (novo >= Min && novo <= Max) {
            m_estado = cima ? 1 : 2;
            SetPosition(novo);
        } else {
            m_estado = 0;
        }
    }
    update();
    emit Click(cima);
}

void TvdUpDown::mouseReleaseEvent(QMouseEvent*) {
    m_estado = 0;
    update();
}

void TvdUpDown::leaveEvent(QEvent*) {
    m_estado = 0;
    update();
}
