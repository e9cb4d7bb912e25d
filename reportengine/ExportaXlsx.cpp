// Spreadsheet export: every text of the report in a cell, laid out by rows and columns.
#include "reportengine/Exportacao.h"

#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

namespace {

// Other types, such as bool, dates and strings, are written to the sheet as the text the report
// printed.
bool ehNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort: return true;
    default: return false;
    }
}

// Number pattern for a cell from the text shown: as many decimals as the report printed.
QByteArray formatoNumero(const QString& texto) {
    // Reads the printed form, with a comma for decimals and points for thousands, but builds the
    // pattern in the file format's own notation: "1.234,50" gives "#,##0.00" and "12" gives "0".
    const int virgula = texto.lastIndexOf(',');
    const int casas = virgula < 0 ? 0 : int(texto.size() - virgula - 1);
    QByteArray f = texto.contains('.') ? "#,##0" : "0";
    if (casas > 0) f += "." + QByteArray(casas, '0');
    return f;
}

}  // namespace

bool GravaXlsx(const TDocumentoRelatorio& doc, const QString& arquivo) {
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* wb = workbook_new(nome.constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    bool ok = ws != nullptr;
    const TTabelaExportada t = MontaTabelaExportada(doc);
    QHash<QByteArray, lxw_format*> formatos;
    // The formats belong to the workbook and are freed with it; the map only holds pointers, so
    // none may be used after workbook_close.
    auto formato = [&](const TItemPagina& i, const QByteArray& numero) -> lxw_format* {
        const QByteArray k = numero + (i.negrito ? "|b" : "") + (i.italico ? "|i" : "") + "|" + i.cor.name().toLatin1();
        auto it = formatos.find(k);
        if (it != formatos.end()) return it.value();
        lxw_format* f = workbook_add_format(wb);
        if (i.negrito) format_set_bold(f);
        if (i.italico) format_set_italic(f);
        // The mask drops the alpha byte, since the library takes a plain RGB number.
        if (i.cor != Qt::black) format_set_font_color(f, lxw_color_t(i.cor.rgb() & 0xFFFFFF));
        if (!numero.isEmpty()) format_set_num_format(f, numero.constData());
        if (i.alinhamento & Qt::AlignRight) format_set_align(f, LXW_ALIGN_RIGHT);
        formatos.insert(k, f);
        return f;
    };
    // Column widths follow the gaps between the report's columns (about 2 mm a character).
    for (int c = 0; ok && c < t.colunas.size(); ++c) {
        // The last column has no neighbour and is taken as 30 mm wide, that is 15 characters.
        // Columns starting at 10 and 50 mm give a width of 20, while a gap of 3 mm is raised to
        // the minimum of 4.
        const double fim = c + 1 < t.colunas.size() ? t.colunas[c + 1] : t.colunas[c] + 30;
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(4.0, (fim - t.colunas[c]) / 2.0), nullptr);
    }
    for (int r = 0; ok && r < t.linhas.size(); ++r) {
        for (const TCelulaExportada& c : t.linhas[r]) {
            const TItemPagina& i = *c.item;
            lxw_error e;
            // The raw value goes into the cell so the sheet can calculate with it, and the pattern
            // makes it look as printed.
            if (ehNumero(i.valor)) {
                e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c.coluna), i.valor.toDouble(), formato(i, formatoNumero(i.texto)));
            } else {
                // Cells hold at most 32767 characters.
                const QByteArray texto = i.texto.left(32767).toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c.coluna), texto.constData(), formato(i, {}));
            }
            // The error is only noted: the rest of this row is still tried, and the loop stops
            // before the next one.
            if (e != LXW_NO_ERROR) ok = false;
        }
    }
    // Closing writes the file and frees the workbook, so it also runs after a failed cell.
    const lxw_error fim = workbook_close(wb);
    return ok && fim == LXW_NO_ERROR;
}
