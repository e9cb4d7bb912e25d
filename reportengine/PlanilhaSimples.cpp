/*
 * Writes a table of texts as a one-sheet workbook with libxlsxwriter. The work runs in a callback
 * that GravaArquivosSeguro() gets along with the final name; it writes to the temporary name it is
 * given and reports failure by returning false.
 */
#include "reportengine/PlanilhaSimples.h"

#include "core/util/Excecoes.h"
#include "reportengine/Exportacao.h"

#include <QFile>
#include <xlsxwriter.h>

void GravaPlanilhaTextos(const QString& arquivo, const QList<QStringList>& linhas, int primeiraNumerica) {
    GravaArquivosSeguro({{arquivo, [&](const QString& temporario) {
                              const QByteArray nome = QFile::encodeName(temporario);
                              lxw_workbook* wb = workbook_new(nome.constData());
                              if (!wb) return false;
                              lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
                              bool ok = ws != nullptr;
                              for (int r = 0; ok && r < linhas.size(); ++r)
                                  for (int c = 0; ok && c < linhas[r].size(); ++c) {
                                      const QString& t = linhas[r][c];
                                      bool numero = false;
                                      const double v = r > 0 && c >= primeiraNumerica ? t.toDouble(&numero) : 0;
                                      const lxw_error e = numero ? worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, nullptr)
                                                                 : worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                                                                          t.toUtf8().constData(), nullptr);
                                      ok = e == LXW_NO_ERROR;
                                  }
                              // workbook_close() stands first so that it runs, and frees the
                              // workbook, even after a cell failed.
                              return workbook_close(wb) == LXW_NO_ERROR && ok;
                          }}});
}
