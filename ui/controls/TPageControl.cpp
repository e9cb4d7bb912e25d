/*
 * Swaps the tab bar of a QTabWidget for one that can paint its tabs itself. The bar asks its owner
 * at each repaint whether OwnerDraw is on, and otherwise leaves the work to Qt.
 */
#include "ui/controls/TPageControl.h"

#include "ui/controls/vdComum.h"

#include <QPainter>
#include <QStyleOptionTab>

namespace {
class TBarraAbas : public QTabBar {
public:
    explicit TBarraAbas(TPageControl* dono) : QTabBar(dono), m_dono(dono) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!m_dono->OwnerDraw()) return QTabBar::paintEvent(e);
        QPainter p(this);
        for (int i = 0; i < count(); ++i) {
            QWidget* pagina = m_dono->widget(i);
            QFont f = pagina ? pagina->font() : font();
            // The current tab is bold; the others are bold only if their page's font is.
            f.setBold(i == currentIndex() || f.bold());
            p.setFont(f);
            const QColor texto = pagina ? pagina->palette().color(QPalette::WindowText) : CorTColor(vdCores::TextoCinza);
            // darker(106) lowers the brightness by about 6 %, which sets the other tabs off from
            // the current one.
            const QColor fundo = i == currentIndex() ? m_dono->Color : m_dono->Color.darker(106);
            DesenhaAba(p, tabRect(i), tabText(i), fundo, texto);
        }
    }

private:
    TPageControl* m_dono;
};
}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent), Color(CorTColor(vdCores::FundoDialogo)) {
    // Qt requires the bar to be set before any page is added.
    setTabBar(new TBarraAbas(this));
}

void TPageControl::SetOwnerDraw(bool v) {
    m_ownerDraw = v;
    tabBar()->update();
}

void DesenhaAba(QPainter& p, const QRect& r, const QString& caption, const QColor& fundo, const QColor& texto) {
    p.fillRect(r, fundo);
    QString t = caption;
    // drawText is called without mnemonic handling and would print the "&".
    t.remove(QLatin1Char('&'));
    const QFontMetrics fm = p.fontMetrics();
    const int x = (r.left() + r.right() - fm.horizontalAdvance(t)) / 2;
    const int y = (r.top() + r.bottom() - fm.height() + 4) / 2;
    p.setPen(texto);
    p.drawText(QRect(x, y, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, t);
}
