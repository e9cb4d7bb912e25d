#pragma once
// The text of a printed report as a reader sees it: the document written to PDF and read back
// with pdftotext (layout kept). Empty when either step fails. When MIREL_TESTE_PDFS names a
// folder, the PDF is kept there under the test's name, to be looked at.
#include "reportengine/Exportacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

inline QString TextoDoPdf(const TDocumentoRelatorio& doc, const QString& arquivo) {
    if (!ExportaRelatorio(doc, arquivo, TTipoExportacao::Pdf, false)) return {};
    if (qEnvironmentVariableIsSet("MIREL_TESTE_PDFS")) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString nome = QFileInfo(arquivo).fileName();
        if (t) nome = QStringLiteral("%1_%2_%3").arg(QString::fromUtf8(t->test_suite_name()), QString::fromUtf8(t->name()), nome);
        nome.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString destino = QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(nome);
        QFile::remove(destino);
        QFile::copy(arquivo, destino);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts one component of the template printed, page after page.
inline QList<TItemPagina> ItensDoComponente(const TDocumentoRelatorio& doc, const QString& nome) {
    QList<TItemPagina> l;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome && i.tipo == TTipoItem::Texto) l << i;
    return l;
}

// The line of the PDF text holding every piece, in that order; empty when none does.
inline QString LinhaDoPdf(const QString& pdf, const QStringList& pecas) {
    for (const QString& l : pdf.split(QLatin1Char('\n'))) {
        int de = 0;
        bool todas = true;
        for (const QString& p : pecas) {
            const int i = l.indexOf(p, de);
            if (i < 0) {
                todas = false;
                break;
            }
            de = i + int(p.size());
        }
        if (todas) return l;
    }
    return {};
}

// An identification printed as a whole word of the report's text: a day count (1020), an amount
// (102,00) or the printing time (02:50) holding the same digits does not count, so a check does
// not turn with the date or the clock.
inline bool TemPalavra(const QString& texto, const QString& palavra) {
    const QString e = QRegularExpression::escape(palavra);
    return texto.contains(QRegularExpression(QStringLiteral("(?<![\\w/,.:])%1(?![\\w/,.:])").arg(e)));
}
