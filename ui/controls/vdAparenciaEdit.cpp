/*
 * Gives edit widgets a shared look: one function paints the frame, the other sets the palette.
 * Neither keeps state, so callers must run them again when focus or the read-only flag changes.
 */
#include "ui/controls/vdAparenciaEdit.h"

#include "ui/controls/vdComum.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace vdAparenciaEdit {

void PintaMoldura(QWidget* w, bool arredondado, int raio, bool somenteLeitura) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the half-pixel inset makes the 1-pixel line cover exactly
    // the outermost pixel. With focus the path moves in to 1.0, and the 2-pixel pen covers 0 to 2.
    const QRectF r = QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (arredondado) {
        QPainterPath fora;
        fora.addRect(QRectF(w->rect()));
        QPainterPath dentro;
        dentro.addRoundedRect(r, raio, raio);
        // Paints the corners outside the rounded frame in the parent's colour, so the field does
        // not look square.
        p.fillPath(fora.subtracted(dentro), CorDoPai(w));
    }
    const bool foco = w->hasFocus();
    somenteLeitura = somenteLeitura || !w->isEnabled();
    QColor cor = foco ? CorTColor(somenteLeitura ? vdCores::FocoSomenteLeitura : vdCores::FocoEditavel)
                      : CorTColor(vdCores::MolduraCinza);
    p.setPen(QPen(cor, foco ? 2.0 : 1.0));
    p.setBrush(Qt::NoBrush);
    const QRectF m = foco ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r;
    if (arredondado)
        p.drawRoundedRect(m, raio, raio);
    else
        p.drawRect(m);
}

void AplicaFundo(QWidget* w, bool somenteLeitura) {
    QPalette pal = w->palette();
    // setColor without a group writes the Disabled group too, so the disabled colours must be set
    // after the general ones.
    pal.setColor(QPalette::Base, CorFundoEdit(somenteLeitura));
    // A text colour the form gave the field (property vdCorTexto) outlives focus changes.
    const QVariant cor = w->property("vdCorTexto");
    pal.setColor(QPalette::Text, cor.isValid() ? cor.value<QColor>() : CorTColor(vdCores::TextoCinza));
    // A disabled field looks it: the read-only grey behind a faded text, whatever its flag.
    pal.setColor(QPalette::Disabled, QPalette::Base, CorFundoEdit(true));
    pal.setColor(QPalette::Disabled, QPalette::Text, CorTColor(vdCores::TextoDesabilitado));
    w->setPalette(pal);
}

}  // namespace vdAparenciaEdit
