#pragma once
// The page control of the forms that draw their own tabs: with OwnerDraw each tab's caption is
// written centred in its rectangle, in the page's own font and colour, on the control's colour.
#include <QColor>
#include <QTabBar>
#include <QTabWidget>

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool v);
    QColor Color;

private:
    bool m_ownerDraw = false;
};

// Fills a tab rectangle and writes its caption centred both ways (4 pixels added to the free
// height before halving); the confirm/cancel forms give it to their page controls.
class QPainter;
void DesenhaAba(QPainter& p, const QRect& r, const QString& caption, const QColor& fundo, const QColor& texto);
