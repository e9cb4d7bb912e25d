// HTML export: one page per file, every item placed where it is on paper.
#include "reportengine/Exportacao.h"

#include "reportengine/Desenho.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

// QString::number writes a decimal point whatever the locale, as CSS requires: 12.5 gives
// "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString estiloTexto(const TItemPagina& i) {
    // The font name stands between single quotes inside a double-quoted attribute: single quotes
    // are removed for the CSS, and the escaping takes care of the HTML. Passing the values in one
    // arg() call keeps a "%" inside one of them from being taken as a marker.
    QString s = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-family:'%5';font-size:%6pt;color:%7;")
                    .arg(mm(i.ret.left()), mm(i.ret.top()), mm(i.ret.width()), mm(i.ret.height()),
                         QString(i.fonte).remove('\'').toHtmlEscaped(), QString::number(i.tamanho, 'f', 1), i.cor.name());
    if (i.negrito) s += QStringLiteral("font-weight:bold;");
    if (i.italico) s += QStringLiteral("font-style:italic;");
    if (i.sublinhado) s += QStringLiteral("text-decoration:underline;");
    if (i.fundo.isValid()) s += QStringLiteral("background:%1;").arg(i.fundo.name());
    // Horizontal flags may be combined with vertical ones, so the bits are tested instead of
    // comparing the whole value.
    if (i.alinhamento & Qt::AlignRight) s += QStringLiteral("text-align:right;");
    else if (i.alinhamento & Qt::AlignHCenter) s += QStringLiteral("text-align:center;");
    // Overrides the "pre" of class t, which otherwise keeps a text on its own lines without
    // wrapping.
    if (i.quebraLinha) s += QStringLiteral("white-space:normal;");
    return s;
}

}  // namespace

// Here pagina counts from 0, and arquivosPaginas serves only the navigation bar. An index outside
// the document still writes a complete file, with an empty sheet. The result is false when the
// file cannot be opened or fully written.
bool GravaHtmlPagina(const TDocumentoRelatorio& doc, int pagina, const QStringList& arquivosPaginas, const QString& arquivo) {
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n");
    h += QStringLiteral("<title>%1</title>\n").arg(doc.titulo.toHtmlEscaped());
    // The sheet is positioned "relative" so that the absolute millimetres of its items count from
    // the corner of the paper, not of the browser window.
    h += QStringLiteral("<style>\nbody{margin:0;background:#808080}\n"
                        ".pagina{position:relative;margin:8px auto;background:#fff;overflow:hidden;width:%1;height:%2}\n"
                        ".t{position:absolute;white-space:pre;overflow:hidden;line-height:1.15}\n"
                        ".i{position:absolute}\n.nav{text-align:center;font-family:sans-serif;padding:4px}\n"
                        ".nav a{color:#fff;margin:0 8px}\n</style>\n</head>\n<body>\n")
             .arg(mm(doc.largura), mm(doc.altura));
    auto nav = [&] {
        if (arquivosPaginas.size() <= 1) return QString();
        QString n = QStringLiteral("<div class=\"nav\">");
        for (int p = 0; p < arquivosPaginas.size(); ++p) {
            // The current page is shown without a link. The others are linked by bare file name,
            // so the pages must stay together in one folder but can be moved as a set.
            if (p == pagina) n += QStringLiteral("<b style=\"color:#fff;margin:0 8px\">%1</b>").arg(p + 1);
            else n += QStringLiteral("<a href=\"%1\">%2</a>").arg(QFileInfo(arquivosPaginas[p]).fileName().toHtmlEscaped()).arg(p + 1);
        }
        return n + QStringLiteral("</div>\n");
    };
    h += nav();
    h += QStringLiteral("<div class=\"pagina\">\n");
    if (pagina >= 0 && pagina < doc.NumPaginas()) {
        // The list holds the addresses of items inside doc, so the loop below has to walk the same
        // list by reference; copies would not be found in it.
        const QList<const TItemPagina*> visiveis = TextosVisiveis(doc.paginas[pagina]);
        for (const TItemPagina& i : doc.paginas[pagina].itens) {
            if (i.tipo == TTipoItem::Texto) {
                if (!visiveis.contains(&i)) continue;
                h += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(estiloTexto(i), i.texto.toHtmlEscaped());
            } else if (i.tipo == TTipoItem::Imagem && (!i.imagem.isNull() || !i.desenho.isEmpty())) {
                // The picture is embedded as base64, so the page needs no companion files. A
                // recorded drawing is rasterised first: 100 mm of width gives int(100 * 150 /
                // 25.4) = 590 pixels.
                QByteArray png;
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                // a drawing at 150 dpi: the page's own resolution in a browser is unknown
                const QImage img = i.desenho.isEmpty() ? i.imagem
                                                       : ImagemDesenho(i.desenho, QSize(int(i.ret.width() * 150 / 25.4), int(i.ret.height() * 150 / 25.4)));
                img.save(&b, "PNG");
                h += QStringLiteral("<img class=\"i\" alt=\"\" style=\"left:%1;top:%2;width:%3;height:%4\" src=\"data:image/png;base64,%5\">\n")
                         .arg(mm(i.ret.left()), mm(i.ret.top()), mm(i.ret.width()), mm(i.ret.height()), QString::fromLatin1(png.toBase64()));
            }
            // Lines and shapes stay out of the file exports.
        }
    }
    h += QStringLiteral("</div>\n");
    h += nav();
    h += QStringLiteral("</body>\n</html>\n");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The size compared is that of the UTF-8 bytes, since accented letters take more than one;
    // flush() brings out an error still waiting in the buffer.
    const QByteArray bytes = h.toUtf8();
    return f.write(bytes) == bytes.size() && f.flush();
}
