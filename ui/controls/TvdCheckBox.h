#pragma once
// The set's check box, drawn completely by itself: a 12 x 12 box image and the caption.
// Only a click on the box or the caption toggles it; it is never in the tab order.
// Flags are stored as "S" / "N": ValorSN and DefineSN read and write them.
#include "ui/controls/vdComum.h"

#include <QWidget>

class TCustomFlatControl : public QWidget {
    Q_OBJECT
    MIREL_VDAUTOR
    Q_PROPERTY(bool vdCustomizable MEMBER vdCustomizable)
public:
    explicit TCustomFlatControl(QWidget* parent = nullptr) : QWidget(parent) {}
    bool vdCustomizable = true;

protected:
    bool m_mouseDentro = false;
};

class TvdCheckBox : public TCustomFlatControl {
    Q_OBJECT
public:
    explicit TvdCheckBox(QWidget* parent = nullptr);
    explicit TvdCheckBox(const QString& caption, QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    // Fires OnClick when the value changes on a box that is showing.
    void SetChecked(bool v);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool WordWrap = false;
    std::function<void()> OnClick;

    QString ValorSN() const { return m_checked ? QStringLiteral("S") : QStringLiteral("N"); }
    void DefineSN(const QString& v) { SetChecked(v == QLatin1String("S")); }
    // The width that reacts to a click: the box and the caption.
    int LarguraAtiva() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Alterna();
    void DisparaClick();
    bool m_checked = false;
    QString m_caption;
    int m_atalho = 0;
};
