// RTF export: each line of a page a paragraph with tab stops at the report's columns.
#include "reportengine/Exportacao.h"

#include <QFile>
#include <cmath>

namespace {

// A twip is 1/1440 inch, so an A4 width of 210 mm gives 11906.
long twips(double mm) { return std::lround(mm * 1440.0 / 25.4); }

QByteArray textoRtf(const QString& s) {
    QByteArray r;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') r += '\\', r += char(u);
        else if (u == '\n') r += "\\line ";
        else if (u == '\r') continue;
        else if (u < 0x80) r += char(u);
        else r += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return r;
}

}  // namespace

bool GravaRtf(const TDocumentoRelatorio& doc, const QString& arquivo) {
    const TTabelaExportada t = MontaTabelaExportada(doc);
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    r += "\\paperw" + QByteArray::number(twips(doc.largura)) + "\\paperh" + QByteArray::number(twips(doc.altura));
    if (doc.largura > doc.altura) r += "\\landscape";
    r += "\\margl360\\margr360\\margt360\\margb360\n";
    const double esquerda = t.colunas.isEmpty() ? 0 : t.colunas.first();
    int pagina = 0;
    for (int l = 0; l < t.linhas.size(); ++l) {
        // Each entry is the index just past a page's last row, so an empty page repeats the
        // previous one: with 3, 3, 5, row 3 is preceded by two page breaks.
        while (pagina < t.fimPagina.size() && l >= t.fimPagina[pagina]) {
            r += "\\page\n";
            ++pagina;
        }
        r += "\\pard\\plain\\f0";
        for (int c = 1; c < t.colunas.size(); ++c) r += "\\tx" + QByteArray::number(twips(t.colunas[c] - esquerda));
        r += ' ';
        int coluna = 0;
        for (const TCelulaExportada& c : t.linhas[l]) {
            // Tabs are written only for the distance from the previous cell, which relies on the
            // cells being sorted by column.
            for (; coluna < c.coluna; ++coluna) r += "\\tab ";
            const TItemPagina& i = *c.item;
            // RTF measures fonts in half points: 8 pt is \fs16.
            r += "{\\fs" + QByteArray::number(std::lround(i.tamanho * 2));
            if (i.negrito) r += "\\b";
            if (i.italico) r += "\\i";
            r += ' ' + textoRtf(i.texto) + '}';
        }
        r += "\\par\n";
    }
    r += "}\n";
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(r) == r.size() && f.flush();
}
