#pragma once
// Reader of the suite's language file (format described in README.md, "Translation
// file format"): UTF-8 text, one "[SIGLA]" section per language, one entry per line
// with the key, a TAB and the translation. Keys match in any letter case.
#include <QHash>
#include <QString>

class TArquivoTraducao {
public:
    // Loads the section of one language; false when the file cannot be read.
    bool Carrega(const QString& arquivo, const QString& sigla);
    // Parses text already in memory (the same format as the file).
    void CarregaTexto(const QString& conteudo, const QString& sigla);

    // The translation of a key; "" when the language has no entry for it and "0"
    // when the file holds no section for the language at all.
    QString PegaTxtId(const QString& chave) const;
    bool PossuiIdioma() const { return m_possuiIdioma; }
    int Quantidade() const { return int(m_entradas.size()); }

    static QString DesfazEscapes(const QString& valor);
    static QString FazEscapes(const QString& valor);

private:
    QHash<QString, QString> m_entradas;  // upper-cased key -> translation
    bool m_possuiIdioma = false;
};
