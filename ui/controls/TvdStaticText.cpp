/*
 * The alert and required flags choose one mark, the alert winning when both are set:
 * AtualizaMarcador loads pixmap and hint, and paintEvent draws the mark over the label.
 */
#include "ui/controls/TvdStaticText.h"

#include "ui/controls/vdImagens.h"

#include <QPainter>

TvdStaticText::TvdStaticText(QWidget* parent) : QLabel(parent) {
    PintaTextoCinza(this);
}
TvdStaticText::TvdStaticText(const QString& texto, QWidget* parent) : TvdStaticText(parent) { setText(texto); }

void TvdStaticText::SetvdRequiredField(bool v) {
    m_obrigatorio = v;
    // A hidden label only stores the flag; mark and hint stay as they were until AtualizaMarcador
    // runs.
    if (isVisible()) AtualizaMarcador();
    update();
}

void TvdStaticText::SetvdMostraAlerta(bool v) {
    m_alerta = v;
    if (isVisible()) AtualizaMarcador();
    update();
}

void TvdStaticText::DefineShowHint(bool v) { m_mostraHint = v; }

void TvdStaticText::AtualizaMarcador() {
    if (m_alerta) {
        m_marca = ImagemRecurso(QStringLiteral("img_Alerta"));
        setToolTip(m_hintAlerta);
        DefineShowHint(true);
    } else if (m_obrigatorio) {
        m_marca = ImagemRecurso(QStringLiteral("img_obrigatorio"));
        setToolTip(HintObrigatorio);
        DefineShowHint(true);
    } else {
        // m_marca keeps its old pixmap here, which paintEvent ignores while both flags are off.
        setToolTip(QString());
        DefineShowHint(false);
    }
}

void TvdStaticText::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if ((m_alerta || m_obrigatorio) && !m_marca.isNull()) {
        QPainter p(this);
        p.drawPixmap(width() - 8, 0, m_marca);
    } else if (!m_alerta && !m_obrigatorio && m_mostraHint) {
        DefineShowHint(false);
    }
}
