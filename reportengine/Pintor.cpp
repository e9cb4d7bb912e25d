/*
 * Turns laid-out pages into drawing calls. PintaPagina() does all the item drawing; the image, PDF
 * and printer functions prepare a device, work out its pixels per millimetre (resolution / 25.4)
 * and call it for the pages they want. Items are painted in list order, so a later one covers an
 * earlier one. The two paged outputs share a layout without margins, because item positions are
 * measured from the corner of the sheet.
 */
#include "reportengine/Pintor.h"

#include "reportengine/Desenho.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace {

// The size is set in pixels so that text grows with pxPorMm like the frames do: 10 pt at 600 dpi
// (23.62 px/mm) gives 83 px. At least 1, because QFont refuses a pixel size of zero.
QFont fonteItem(const TItemPagina& i, double pxPorMm) {
    QFont f(i.fonte);
    // Points to device pixels: 1 pt = 25.4/72 mm.
    f.setPixelSize(std::max(1, int(std::lround(i.tamanho * 25.4 / 72.0 * pxPorMm))));
    f.setBold(i.negrito);
    f.setItalic(i.italico);
    f.setUnderline(i.sublinhado);
    return f;
}

QRectF emPx(const QRectF& r, double k) { return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k); }

}  // namespace

void PintaPagina(QPainter& p, const TPaginaRelatorio& pagina, double k) {
    // Pen, font and hints set here must not leak out: GravaPdf() and ImprimeDocumento() use one
    // painter for all their pages.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TItemPagina& i : pagina.itens) {
        switch (i.tipo) {
        case TTipoItem::Texto: {
            const QRectF r = emPx(i.ret, k);
            if (i.fundo.isValid()) p.fillRect(r, i.fundo);
            p.setFont(fonteItem(i, k));
            p.setPen(i.cor);
            int flags = i.alinhamento | Qt::AlignTop;
            if (i.quebraLinha) flags |= Qt::TextWordWrap;
            else flags |= Qt::TextSingleLine;
            // Fields clip at their frame, as on paper, with room below for the descenders: drawText
            // would clip at the frame itself, and a font taller than the frame lost the tail of its
            // commas there (a decimal comma read as a point).
            p.save();
            // A 5 mm frame therefore shows ink down to 6 mm. The inner save/restore limits the
            // clip to this text; without it the next items would be cut too.
            p.setClipRect(r.adjusted(0, 0, 0, r.height() * 0.2));
            p.drawText(r, flags | Qt::TextDontClip, i.texto);
            p.restore();
            break;
        }
        case TTipoItem::Linha: {
            QPen pen(i.cor);
            // Never thinner than one pixel: 0.1 mm at 96 dpi would be 0.38 px and fade under
            // antialiasing.
            pen.setWidthF(std::max(1.0, i.espessura * k));
            p.setPen(pen);
            p.drawLine(QPointF(i.ret.left() * k, i.ret.top() * k), QPointF(i.ret.right() * k, i.ret.bottom() * k));
            break;
        }
        case TTipoItem::Retangulo:
        case TTipoItem::Elipse: {
            if (i.espessura <= 0 || !i.cor.isValid()) {
                p.setPen(Qt::NoPen);  // a filled area without a border
            } else {
                QPen pen(i.cor);
                pen.setWidthF(std::max(1.0, i.espessura * k));
                p.setPen(pen);
            }
            p.setBrush(i.preenchimento.isValid() ? QBrush(i.preenchimento) : QBrush(Qt::NoBrush));
            if (i.tipo == TTipoItem::Retangulo) p.drawRect(emPx(i.ret, k));
            else p.drawEllipse(emPx(i.ret, k));
            p.setBrush(Qt::NoBrush);
            break;
        }
        case TTipoItem::Imagem:
            // A vector drawing takes precedence over the bitmap.
            if (!i.desenho.isEmpty()) PintaDesenho(p, i.desenho, emPx(i.ret, k));
            else p.drawImage(emPx(i.ret, k), i.imagem);
            break;
        }
    }
    p.restore();
}

QImage ImagemPagina(const TDocumentoRelatorio& doc, int pagina, double dpi) {
    const double k = dpi / 25.4;
    // An A4 sheet at 96 dpi becomes 794 x 1123 pixels; the minimum of 1 avoids a null image for an
    // empty size.
    QImage img(std::max(1, int(std::lround(doc.largura * k))), std::max(1, int(std::lround(doc.altura * k))), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    // A page number out of range yields a blank sheet, not a null image.
    if (pagina < 0 || pagina >= doc.NumPaginas()) return img;
    QPainter p(&img);
    PintaPagina(p, doc.paginas.at(pagina), k);
    return img;
}

static QPageLayout layoutFolha(const TDocumentoRelatorio& doc) {
    // QPageSize gets the short side first and the orientation turns it: 297 x 210 mm is passed as
    // 210 x 297 plus Landscape. A square sheet counts as portrait.
    const QPageSize tamanho(QSizeF(std::min(doc.largura, doc.altura), std::max(doc.largura, doc.altura)), QPageSize::Millimeter);
    return QPageLayout(tamanho, doc.largura > doc.altura ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool GravaPdf(const TDocumentoRelatorio& doc, QIODevice* destino) {
    QPdfWriter pdf(destino);
    pdf.setResolution(600);
    pdf.setTitle(doc.titulo);
    pdf.setCreator(QStringLiteral("Mirel"));
    pdf.setPageLayout(layoutFolha(doc));
    QPainter p;
    if (!p.begin(&pdf)) return false;
    const double k = pdf.resolution() / 25.4;
    for (int i = 0; i < doc.NumPaginas(); ++i) {
        // begin() already opened the first page, so a new one is needed only between pages.
        if (i > 0) pdf.newPage();
        PintaPagina(p, doc.paginas.at(i), k);
    }
    return p.end();
}

bool ImprimeDocumento(const TDocumentoRelatorio& doc, QPrinter& impressora, int de, int ate) {
    impressora.setFullPage(true);
    impressora.setPageLayout(layoutFolha(doc));
    if (impressora.docName().isEmpty()) impressora.setDocName(doc.titulo);
    // From 1-based to 0-based: 2..5 of a four-page document gives indexes 1 to 3. Zero leaves that
    // end open.
    const int primeira = de > 0 ? de - 1 : 0;
    const int ultima = ate > 0 ? std::min(ate, doc.NumPaginas()) - 1 : doc.NumPaginas() - 1;
    QPainter p;
    if (!p.begin(&impressora)) return false;
    const double k = impressora.resolution() / 25.4;
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira) impressora.newPage();
        PintaPagina(p, doc.paginas.at(i), k);
    }
    return p.end();
}
