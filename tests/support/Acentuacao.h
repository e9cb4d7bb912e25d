#pragma once
// Portuguese words written without an accent they carry ("voce", "Terminaçao", "ATENÇAO"):
// a word whose letters, marks taken away, spell a known accented word, but which is not it.
// The known spellings are learnt from texts (the message tables) and from a list of words.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The text with its marks taken away and in lower case ("Atenção" -> "atencao").
QString SemMarcas(const QString& texto);

class TDicionarioAcentos {
public:
    // Every word of the text that carries a mark is a known spelling.
    void Aprende(const QString& texto);
    // The words of the text missing an accent, each as "palavra (grafia)".
    QStringList FaltaAcento(const QString& texto) const;
    int Tamanho() const { return int(m_grafias.size()); }
    // The program's accented words a caption or message may carry, besides those the tables teach.
    static const QStringList& PalavrasConhecidas();

private:
    QHash<QString, QString> m_grafias;  // the word without marks -> its accented spelling (lower case)
};

// The texts a window shows: its title, labels, buttons, boxes, tabs, list items, hints and the
// headings of its lists, each as "objeto: texto".
QStringList TextosDaJanela(QWidget* janela);

// One row of the program's message tables: its variable and its Brazilian Portuguese text.
struct TLinhaMensagem {
    const char* variavel;
    const char* texto;
};
// Every row of the shared and the swine message tables.
const QList<TLinhaMensagem>& TabelaMensagens();
// The known spellings: the words of the message tables and the list of known words.
TDicionarioAcentos DicionarioDoPrograma();
