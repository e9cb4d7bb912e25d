#include "reportengine/Desenho.h"

#include <QBuffer>
#include <QDataStream>
#include <QPainter>
#include <QPicture>

namespace {
// "MRVG", the canvas size, then the QPicture's own bytes.
const QByteArray kMarca = QByteArrayLiteral("MRVG");

bool le(const QByteArray& dados, QSizeF& tamanho, QPicture& figura) {
    if (!EhDesenho(dados)) return false;
    QDataStream s(dados.mid(kMarca.size()));
    s.setVersion(QDataStream::Qt_6_4);
    QByteArray corpo;
    s >> tamanho >> corpo;
    if (s.status() != QDataStream::Ok || tamanho.isEmpty()) return false;
    figura.setData(corpo.constData(), uint(corpo.size()));
    return !figura.isNull();
}
}  // namespace

QByteArray GravaDesenho(const QSizeF& tamanho, const std::function<void(QPainter&)>& desenha) {
    QPicture figura;
    {
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        desenha(p);
    }
    QByteArray r = kMarca;
    QBuffer buf(&r);
    buf.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream s(&buf);
    s.setVersion(QDataStream::Qt_6_4);
    s << tamanho << QByteArray(figura.data(), qsizetype(figura.size()));
    return r;
}

bool EhDesenho(const QByteArray& dados) { return dados.startsWith(kMarca); }

QSizeF TamanhoDesenho(const QByteArray& dados) {
    QSizeF t;
    QPicture f;
    return le(dados, t, f) ? t : QSizeF();
}

void PintaDesenho(QPainter& p, const QByteArray& dados, const QRectF& destino) {
    QSizeF t;
    QPicture f;
    if (!le(dados, t, f) || destino.isEmpty()) return;
    p.save();
    p.setClipRect(destino, Qt::IntersectClip);
    p.translate(destino.topLeft());
    p.scale(destino.width() / t.width(), destino.height() / t.height());
    p.drawPicture(0, 0, f);
    p.restore();
}

QImage ImagemDesenho(const QByteArray& dados, const QSize& pixels) {
    QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    PintaDesenho(p, dados, QRectF(QPointF(0, 0), QSizeF(img.size())));
    return img;
}
