#pragma once
// The caption of an entry field: it names the field it labels (its buddy), shows the
// required-field mark or the alert mark with a hint, and its gender chooses the wording
// of messages about that field.
#include "ui/controls/TvdLabel.h"

#include <QPixmap>

class TvdStaticText : public QLabel {
    Q_OBJECT
    MIREL_VDAUTOR
    Q_PROPERTY(bool vdCustomizable MEMBER vdCustomizable)
public:
    explicit TvdStaticText(QWidget* parent = nullptr);
    explicit TvdStaticText(const QString& texto, QWidget* parent = nullptr);

    QString vdHintAlerta() const { return m_hintAlerta; }
    void SetvdHintAlerta(const QString& h) { m_hintAlerta = h; }
    bool vdRequiredField() const { return m_obrigatorio; }
    void SetvdRequiredField(bool v);
    bool vdMostraAlerta() const { return m_alerta; }
    void SetvdMostraAlerta(bool v);
    TvdGenero vdGenero = geMasculino;
    bool vdCustomizable = true;
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* w) { setBuddy(w); }
    bool ShowHint() const { return m_mostraHint; }
    // Picks the mark and the hint from the two flags.
    void AtualizaMarcador();

    static inline const QString HintObrigatorio = QStringLiteral("Este campo é obrigatório");

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void DefineShowHint(bool v);
    QString m_hintAlerta;
    bool m_obrigatorio = false;
    bool m_alerta = false;
    bool m_mostraHint = false;
    QPixmap m_marca;
};
