#pragma once
// The text of a printed report as a reader sees it: the document written to PDF and read back
// with pdftotext (layout kept). Empty when either step fails.
#include "reportengine/Exportacao.h"

#include <QProcess>
#include <QString>

inline QString TextoDoPdf(const TDocumentoRelatorio& doc, const QString& arquivo) {
    if (!ExportaRelatorio(doc, arquivo, TTipoExportacao::Pdf, false)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
