#pragma once
// A label with raised, recessed or shadowed text, the required-field flag read by the form's
// check, and the grammatical gender of the noun it names. Its buddy is the labelled field.
#include "ui/controls/vdComum.h"

#include <QLabel>

enum TvdTextStyle { vdtsNone, vdtsRaised, vdtsRecessed, vdtsShadow };
enum TvdGenero { geMasculino, geFeminino };

class TvdLabel : public QLabel {
    Q_OBJECT
    MIREL_VDAUTOR
    Q_PROPERTY(bool vdCustomizable MEMBER vdCustomizable)
public:
    explicit TvdLabel(QWidget* parent = nullptr);
    explicit TvdLabel(const QString& texto, QWidget* parent = nullptr);

    QColor vdShadowColor() const { return m_sombra; }
    void SetvdShadowColor(const QColor& c);
    int vdShadowDepth() const { return m_profundidade; }
    void SetvdShadowDepth(int d);
    TvdTextStyle vdTextStyle() const { return m_estilo; }
    void SetvdTextStyle(TvdTextStyle s);
    bool vdRequiredField = false;
    TvdGenero vdGenero = geMasculino;
    bool vdCustomizable = true;
    // The labelled field (the label's focus control).
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* w) { setBuddy(w); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_sombra = CorTColor(0x00A0A0A0);
    int m_profundidade = 2;
    TvdTextStyle m_estilo = vdtsNone;
};
