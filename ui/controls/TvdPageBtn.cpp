/*
 * Draws a page button that can be linked to a parent and a child button. The state painters draw a
 * bitmap, then the caption in that state's font and colour. With a caption the bitmap is stretched
 * in three slices, and painting also updates whether the child is enabled. State changes of a
 * button with menu() set keep its parent shown as down.
 */
#include "ui/controls/TvdPageBtn.h"

#include <QPainter>

TvdPageBtn::TvdPageBtn(QWidget* parent) : TvdBitBtn(parent) {}

void TvdPageBtn::DesenhaTresFatias(QPainter& p, const QPixmap& img, const QRect& d) {
    const int w = img.width(), h = d.height();
    if (w <= 32) {
        p.drawPixmap(d, img);
        return;
    }
    // The 16-pixel ends keep their width and only the middle stretches. QRect::right() is the last
    // column, so in a 100-pixel button the right end covers 84 to 99 and the middle 16 to 83.
    p.drawPixmap(QRect(d.left(), d.top(), 16, h), img, QRect(0, 0, 16, img.height()));
    p.drawPixmap(QRect(d.right() - 15, d.top(), 16, h), img, QRect(w - 16, 0, 16, img.height()));
    p.drawPixmap(QRect(d.left() + 16, d.top(), d.width() - 32, h), img, QRect(16, 0, w - 32, img.height()));
}

void TvdPageBtn::PintaBitmap(QPainter& p, const QPixmap& img) {
    if (text().isEmpty()) {
        if (!isEnabled() && vdPageBtnPai) return TvdBitBtn::PintaBitmap(p, vdPageBtnPai->vdBitmapUp());
        return TvdBitBtn::PintaBitmap(p, img);
    }
    p.fillRect(rect(), Color);
    DesenhaTresFatias(p, img, rect());
    // The child is usable while this button or the child itself is selected; this is settled
    // during painting, so it takes effect with the next repaint.
    if (vdPageBtnFilho) vdPageBtnFilho->setEnabled(Selecionado() || vdPageBtnFilho->Selecionado());
}

void TvdPageBtn::PintaUp(QPainter& p) {
    if (vdBitmapUp().isNull()) return;
    PintaBitmap(p, vdBitmapUp());
    // The shift cancels the one DesenhaTexto adds, so the caption sits one pixel further left than
    // in the other states.
    DesenhaTexto(p, vdCaptionBase, Estado::Up, rect().translated(-1, -1));
}

void TvdPageBtn::PintaOver(QPainter& p) {
    if (vdBitmapOver().isNull()) return;
    PintaBitmap(p, vdBitmapOver());
    DesenhaTexto(p, vdCaptionBase, Estado::Over, rect());
}

void TvdPageBtn::PintaDown(QPainter& p) {
    if (vdBitmapDown().isNull()) return;
    PintaBitmap(p, vdBitmapDown());
    DesenhaTexto(p, text(), Estado::Down, rect());
}

void TvdPageBtn::DesenhaTexto(QPainter& p, const QString& texto, Estado estado, QRect r) {
    QFont f = font();
    QColor cor = palette().color(QPalette::ButtonText);
    if (estado == Estado::Down) {
        f.setBold(vdCaptionStyleBold);
        cor = vdCaptionColor;
    } else if (estado == Estado::Over) {
        f.setBold(vdCaptionStyleOverBold);
        cor = vdCaptionColorOver;
    }
    p.setFont(f);
    p.setPen(cor);
    r.translate(1, 1);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter;
    const int quebra = int(texto.indexOf(QLatin1String("\r\n")));
    if (quebra >= 0) {
        // A caption with a line break uses fixed tops ten pixels apart, and the caption alignment
        // does not apply.
        p.drawText(QRect(r.left(), -1, r.width(), r.height()), flags, texto.left(quebra));
        p.drawText(QRect(r.left(), 9, r.width(), r.height()), flags, texto.mid(quebra + 2));
        return;
    }
    const int h = p.boundingRect(r, flags, texto).height();
    int topo = 0;
    // Uses the wrapped height: with r.bottom() at 40 and h at 12, centre gives 13, bottom 27 and
    // centre-bottom 20.
    switch (vdCaptionAlignment()) {
    case tvdcaTop: topo = 0; break;
    case tvdcaCenter: topo = r.bottom() / 2 - h / 2 - 1; break;
    case tvdcaBottom: topo = r.bottom() - h - 1; break;
    case tvdcaCenterBottom: topo = r.bottom() - 7 - h - 1; break;
    }
    p.drawText(QRect(r.left(), topo, r.width(), h), flags, texto);
}

void TvdPageBtn::MarcaPai() {
    if (menu() && vdPageBtnPai) {
        // Writes the state directly because SetEstadoDown would call the parent's own MarcaPai and
        // carry the mark further up.
        vdPageBtnPai->m_estado = Estado::Down;
        vdPageBtnPai->update();
    }
}

void TvdPageBtn::SetEstadoUp() {
    TvdBitBtn::SetEstadoUp();
    MarcaPai();
}
void TvdPageBtn::SetEstadoOver() {
    TvdBitBtn::SetEstadoOver();
    MarcaPai();
}
void TvdPageBtn::SetEstadoDown() {
    TvdBitBtn::SetEstadoDown();
    MarcaPai();
}
