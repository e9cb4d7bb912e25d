/*
 * Draws radio buttons with an image in place of the system circle, and adds a variant that leaves
 * the decision about its state to its group. A click on a group button does not check it directly:
 * it goes to the group, which moves the selection and checks the button from there.
 */
#include "ui/controls/TvdRadioButton.h"

#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdImagens.h"

#include <QKeyEvent>
#include <QPainter>

TvdRadioButton::TvdRadioButton(QWidget* parent) : QRadioButton(parent) {
    PintaTextoCinza(this);
}

TvdRadioButton::TvdRadioButton(const QString& texto, QWidget* parent) : TvdRadioButton(parent) { setText(texto); }

void TvdRadioButton::paintEvent(QPaintEvent* e) {
    QRadioButton::paintEvent(e);
    if (!isVisible()) return;
    QPainter p(this);
    const QPixmap img = ImagemRecurso(QStringLiteral("TVDRADIO%1%2")
                                          .arg(isChecked() ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"))
                                          .arg(isEnabled() ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED")));
    const int y = height() / 2 - img.height() / 2 - 1;
    QWidget* pai = parentWidget();
    // Blanks the 16 pixel strip where the base class drew its circle, so the standard one does not
    // show around the image.
    p.fillRect(QRect(0, 0, 16, qMin(height(), y + 15)), pai ? pai->palette().color(pai->backgroundRole())
                                                            : palette().color(QPalette::Window));
    p.drawPixmap(1, y + 1, img);
}

TvdGroupButton::TvdGroupButton(TvdRadioGroup* grupo) : TvdRadioButton(grupo), m_grupo(grupo) {
    // Qt's own exclusivity is off because TvdRadioGroup::SetItemIndex unchecks the old button and
    // checks the new one.
    setAutoExclusive(false);
    setEnabled(grupo->isEnabled());
    hide();
}

TvdGroupButton::~TvdGroupButton() = default;

// The base version is not called, so the button stays as it was when the group refuses changes.
// Exceptions are handled here so that the flag is cleared and later clicks still work.
void TvdGroupButton::nextCheckState() {
    if (m_emClique) return;  // re-entry is ignored
    m_emClique = true;
    if (m_grupo->PodeModificar()) {
        try {
            m_grupo->BotaoClicado(this);
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    }
    m_emClique = false;
}

void TvdGroupButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Space) && !m_grupo->PodeModificar()) return;
    TvdRadioButton::keyPressEvent(e);
}
