#pragma once
// The XML synchronisation document of one farm's export, written as text lines (UTF-8, CR LF,
// no document model): the header lines, one block per table with rows, and the closing lines,
// which are written whatever happens once the document is open, so it is always well formed.
#include <QFile>
#include <QString>
#include <QStringList>

class TDocumentoXMLSync {
public:
    TDocumentoXMLSync() = default;
    TDocumentoXMLSync(const TDocumentoXMLSync&) = delete;
    TDocumentoXMLSync& operator=(const TDocumentoXMLSync&) = delete;
    // Closes it (closing lines included) when the caller did not.
    ~TDocumentoXMLSync();

    // Creates (or empties) the file, readable by its owner only; raises EvdErro with the
    // system's message when it cannot.
    void Cria(const QString& caminho);
    // The declaration, "<mirel>", the serial, "<granjas>", "<granja>", the farm and its GUID.
    void EscreveCabecalho(const QString& serie, const QString& cdEmpresa, const QString& guidGranja);
    // A table's block from the element lines of its rows; nothing when it has none.
    void EscreveBloco(int codigo, const QStringList& linhas);
    // The closing lines, then the file is closed; nothing once closed.
    void Fecha();
    bool Aberto() const { return m_arquivo.isOpen(); }

private:
    void escreve(const QString& linha);
    QFile m_arquivo;
};
