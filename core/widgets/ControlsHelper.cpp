/*
 * Gives controls their look: rounded masks and borders, greyed images, edit colours, picture
 * loading and grid column widths. Borders are drawn and erased by the same routine, the erasing
 * one only passing the parent's background colour, so both calls need the same radius and an
 * unmoved control. The methods of the shared object are const or static and pass their results
 * through arguments or return values.
 */
#include "core/widgets/ControlsHelper.h"

#include "core/util/Pastas.h"
#include "core/util/Cores.h"

#include <QBitmap>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <cmath>

TControlsHelper& ControlsHelper() {
    static TControlsHelper h;
    return h;
}


void TControlsHelper::ArredondaControle(QWidget* controle, int raio, bool encolheTexto) const {
    if (!controle) return;
    QPainterPath caminho;
    caminho.addRoundedRect(QRectF(controle->rect()), raio, raio);
    // The mask is cut for the present size, so it has to be applied again after a resize.
    controle->setMask(QRegion(caminho.toFillPolygon().toPolygon()));
    if (encolheTexto)
        if (auto* edit = qobject_cast<QLineEdit*>(controle)) edit->setTextMargins(raio, raio, raio, raio);
}

QImage& TControlsHelper::GeraBitmapDesabilitado(QImage& imagem, double fator) const {
    if (imagem.isNull()) return imagem;
    // The loop below reads each line as QRgb, which this format guarantees. The caller's image is
    // changed in place and may come back in another format.
    if (imagem.format() != QImage::Format_ARGB32) imagem = imagem.convertToFormat(QImage::Format_ARGB32);
    const double f = std::min(1.0, fator);
    for (int y = 0; y < imagem.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb p = linha[x];
            const int cinza = static_cast<int>(std::lround(0.30 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p)));
            // Moves the grey towards white by the factor: grey 100 with 0.5 gives 0.5 * 155 + 100
            // = 177.5, rounded to 178. A factor of 1 gives plain white; a negative one darkens,
            // hence the clamp.
            const int c = static_cast<int>(std::lround(f * (255 - cinza) + cinza));
            const int v = std::clamp(c, 0, 255);
            linha[x] = qRgba(v, v, v, qAlpha(p));
        }
    }
    return imagem;
}

QRect TControlsHelper::RetanguloBorda(const QWidget* controle) {
    if (!controle) return {};
    const QRect g = controle->geometry();
    // One pixel beyond the control on each side, in the parent's coordinates, so the painter must
    // be working on the parent. A control from 10 to 29 gives 9 to 30.
    return QRect(QPoint(g.left() - 1, g.top() - 1), QPoint(g.right() + 1, g.bottom() + 1));
}

void TControlsHelper::DesenhaBordaArredondada(QPainter& pintor, const QWidget* controle, const QColor& cor, int raio) const {
    if (!controle) return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(cor);
    pintor.setBrush(cor);
    pintor.drawRoundedRect(RetanguloBorda(controle), raio, raio);
    pintor.restore();
}

void TControlsHelper::ApagaBordaArredondada(QPainter& pintor, const QWidget* controle, int raio) const {
    if (!controle) return;
    const QWidget* pai = controle->parentWidget();
    const QColor cor = pai ? pai->palette().color(pai->backgroundRole()) : CorTColor(0xEDEEF2);
    DesenhaBordaArredondada(pintor, controle, cor, raio);
}

QColor TControlsHelper::CorEdit(const QWidget* edit) {
    // Looked up by property name, so it works for different edit classes; a null widget or one
    // without the property gets the editable colour.
    const bool somenteLeitura = edit && edit->property("readOnly").toBool();
    return CorTColor(somenteLeitura ? 14144723u : 16507814u);
}

QPixmap TControlsHelper::CarregaBitmap(const QString& nome, bool transparente) const {
    QPixmap p;
    // Tried in order: built-in resource, then .png, then .bmp. A file that exists but fails to
    // load does not end the search.
    for (const QString& caminho : {QStringLiteral(":/") + nome, Pastas::ArquivoCompartilhado(QStringLiteral("imgs/") + nome + QStringLiteral(".png")),
                                   Pastas::ArquivoCompartilhado(QStringLiteral("imgs/") + nome + QStringLiteral(".bmp"))})
        if (QFile::exists(caminho) && p.load(caminho)) break;
    if (p.isNull() || !transparente) return p;
    const QImage img = p.toImage();
    // The bottom-left pixel supplies the colour the mask is built from, so that corner must show
    // the background.
    p.setMask(QBitmap::fromImage(img.createMaskFromColor(img.pixel(0, img.height() - 1), Qt::MaskInColor)));
    return p;
}

std::vector<int> AjustaLarguraColunas(int larguraCliente, std::vector<int> larguras, bool linhasColunas, bool indicador,
                                      int indice) {
    // An index outside the list, -1 for instance, leaves the widths as they came.
    if (indice < 0 || indice >= static_cast<int>(larguras.size())) return larguras;
    int livre = larguraCliente;
    for (int l : larguras) livre -= l;
    if (linhasColunas) livre -= static_cast<int>(larguras.size());
    if (indicador) livre -= 11;
    // The chosen column absorbs the whole difference: 300 wide with columns 50, 100 and 80, lines
    // and indicator leaves 300 - 230 - 3 - 11 = 56, so column 1 becomes 156. When the columns are
    // too wide the remainder is negative and the column shrinks, with no lower limit.
    larguras[indice] += livre;
    return larguras;
}
