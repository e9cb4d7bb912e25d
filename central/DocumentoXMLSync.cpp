/*
 * Writes the synchronisation document straight to disk, one line at a time. The calls go in order:
 * Cria, EscreveCabecalho, EscreveBloco for each table, then Fecha, which the destructor also
 * calls. EscreveCabecalho leaves three elements open and Fecha ends them, so the two must change
 * together. Every line goes through escreve, which adds the line end and throws EvdErro when the
 * write falls short.
 */
#include "central/DocumentoXMLSync.h"

#include "central/CatalogoExportacao.h"
#include "central/LinhaExportacao.h"
#include "core/util/Excecoes.h"

TDocumentoXMLSync::~TDocumentoXMLSync() {
    try {
        Fecha();
    } catch (const std::exception&) {
        // A destructor reports nothing; the caller that wants the error calls Fecha.
    }
}

void TDocumentoXMLSync::Cria(const QString& caminho) {
    // QFile must not be given another name while it is open.
    m_arquivo.close();
    m_arquivo.setFileName(caminho);
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EvdErro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(caminho, m_arquivo.errorString()));
    // The permissions passed to open apply only to a file it creates; one that already existed is
    // restricted here.
    m_arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TDocumentoXMLSync::escreve(const QString& linha) {
    const QByteArray bytes = linha.toUtf8() + "\r\n";
    if (m_arquivo.write(bytes) != bytes.size())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo.fileName(), m_arquivo.errorString()));
}

void TDocumentoXMLSync::EscreveCabecalho(const QString& serie, const QString& cdEmpresa, const QString& guidGranja) {
    using LinhaExportacao::EscapaTexto;
    using LinhaExportacao::TextoElemento;
    escreve(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    escreve(QStringLiteral("<mirel>"));
    escreve(QStringLiteral("  <nuSerie>") + TextoElemento(EscapaTexto(serie)) + QStringLiteral("</nuSerie>"));
    escreve(QStringLiteral("  <granjas>"));
    escreve(QStringLiteral("    <granja>"));
    escreve(QStringLiteral("        <id>") + TextoElemento(EscapaTexto(cdEmpresa)) + QStringLiteral("</id>"));
    escreve(QStringLiteral("        <guidGranja>") + TextoElemento(EscapaTexto(guidGranja)) + QStringLiteral("</guidGranja>"));
}

// The rows arrive as finished element lines without a line end and are written as they are, with
// no escaping here.
void TDocumentoXMLSync::EscreveBloco(int codigo, const QStringList& linhas) {
    if (linhas.isEmpty()) return;
    const QString plural = CatalogoExportacao::TagPlural(codigo);
    escreve(QStringLiteral("        <") + plural + QLatin1Char('>'));
    for (const QString& l : linhas) escreve(l);
    escreve(QStringLiteral("        </") + plural + QLatin1Char('>'));
}

void TDocumentoXMLSync::Fecha() {
    if (!m_arquivo.isOpen()) return;
    // Closed first, whatever happens while the last lines are written: a failure here is not repeated.
    struct TFecha {
        QFile& f;
        ~TFecha() { f.close(); }
    } fecha{m_arquivo};
    // Reverse order of the elements EscreveCabecalho left open.
    escreve(QStringLiteral("    </granja>"));
    escreve(QStringLiteral("  </granjas>"));
    escreve(QStringLiteral("</mirel>"));
    // QFile buffers its writes, so a full disk may show only now; close returns no result to
    // check.
    if (!m_arquivo.flush())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo.fileName(), m_arquivo.errorString()));
}
