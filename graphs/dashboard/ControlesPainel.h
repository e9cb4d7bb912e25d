#pragma once
// The dashboard's own controls: it lies at the right edge of the screen, so its hints open to the
// left of the cursor; its documents strip shows a caption drawn vertically while collapsed.
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdPanel.h"

#include <QFont>
#include <QLabel>
#include <QPoint>

namespace PainelMirel {

// Where a hint opens: its left edge at the cursor's X minus the text's width minus 5.
QPoint PosicaoDicaEsquerda(const QPoint& cursor, const QString& texto, const QFont& fonte);

class TvdBitBtn : public ::TvdBitBtn {
    Q_OBJECT
public:
    using ::TvdBitBtn::TvdBitBtn;

protected:
    bool event(QEvent* e) override;
};

class TImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    int Tag = 0;
    std::function<void()> OnClick;

protected:
    bool event(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TvdPanel : public ::TvdPanel {
    Q_OBJECT
public:
    using ::TvdPanel::TvdPanel;
    // With the switch on, `titulo` is drawn rotated by 90 degrees, centred.
    void SetTituloVertical(bool ligado);
    bool TituloVertical() const { return m_vertical; }
    void SetTitulo(const QString& titulo);
    QString Titulo() const { return m_titulo; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_vertical = false;
    QString m_titulo;
};

}  // namespace PainelMirel
