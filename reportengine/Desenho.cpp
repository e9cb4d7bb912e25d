/*
 * Records QPainter calls as bytes and plays them back. Recording writes an SVG through
 * QSvgGenerator and puts the mark in front; the readers check the mark, strip it and give the rest
 * to QSvgRenderer. Bytes without the mark, or whose SVG does not load, paint nothing and have an
 * empty size.
 */
#include "reportengine/Desenho.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

namespace {
// "MRVG" and then an SVG document whose view box is the canvas the drawing was recorded on.
const QByteArray kMarca = QByteArrayLiteral("MRVG");
}  // namespace

QByteArray GravaDesenho(const QSizeF& tamanho, const std::function<void(QPainter&)>& desenha) {
    QByteArray svg;
    QBuffer buf(&svg);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gerador;
    gerador.setOutputDevice(&buf);
    gerador.setSize(tamanho.toSize());
    // The size above is rounded to whole units, so the view box carries the exact canvas, which
    // TamanhoDesenho reads back.
    gerador.setViewBox(QRectF(QPointF(0, 0), tamanho));
    // fonts given in points come out as a 96-dpi screen lays them out
    gerador.setResolution(96);
    {
        // The painter must end before the bytes are used, because the generator writes out the SVG
        // when painting finishes; hence the inner scope.
        QPainter p(&gerador);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        desenha(p);
    }
    return kMarca + svg;
}

bool EhDesenho(const QByteArray& dados) { return dados.startsWith(kMarca); }

QSizeF TamanhoDesenho(const QByteArray& dados) {
    if (!EhDesenho(dados)) return {};
    QSvgRenderer svg(dados.mid(kMarca.size()));
    return svg.isValid() ? svg.viewBoxF().size() : QSizeF();
}

void PintaDesenho(QPainter& p, const QByteArray& dados, const QRectF& destino) {
    if (!EhDesenho(dados) || destino.isEmpty()) return;
    QSvgRenderer svg(dados.mid(kMarca.size()));
    if (!svg.isValid()) return;
    p.save();
    // Intersecting keeps a clip the caller has already set.
    p.setClipRect(destino, Qt::IntersectClip);
    svg.render(&p, destino);
    p.restore();
}

QImage ImagemDesenho(const QByteArray& dados, const QSize& pixels) {
    // A QImage with a zero side is null and cannot be painted on, so each side is at least 1
    // pixel.
    QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PintaDesenho(p, dados, QRectF(QPointF(0, 0), QSizeF(img.size())));
    return img;
}
