#pragma once
// The text of a printed report as a reader sees it: the document written to PDF and read back
// with pdftotext (layout kept). Empty when either step fails.
#include "reportengine/Exportacao.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

inline QString TextoDoPdf(const TDocumentoRelatorio& doc, const QString& arquivo) {
    if (!ExportaRelatorio(doc, arquivo, TTipoExportacao::Pdf, false)) return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An identification printed as a whole word of the report's text: a day count (1020) or an
// amount (102,00) holding the same digits does not count, so a check does not turn with the date.
inline bool TemPalavra(const QString& texto, const QString& palavra) {
    const QString e = QRegularExpression::escape(palavra);
    return texto.contains(QRegularExpression(QStringLiteral("(?<![\\w/,.])%1(?![\\w/,.])").arg(e)));
}
