#pragma once
// The report centre's options kept in Sistema.ini: which keys, how a section's lines are read
// (a missing or empty section keeps the design state; a box is checked only by "S", except
// MorteMaternidade, also checked when missing or empty; the first missing or non-numeric value
// of a numeric key ends its section) and in which order they are written back.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class TTipoOpcaoRel {
    Marca,                // "S" / "N"
    MarcaPadraoMarcada,   // "S" / "N"; missing or empty reads as checked
    Indice,               // radio group item index
    Inteiro,              // a whole number (an edit's text)
    TipoQuantidade,       // "%" percentage, anything else leaves the choice; written "Qtde" or "%"
    Decimal,              // with the decimal comma, two places
};

struct TOpcaoRel {
    const char* secao;
    const char* chave;
    TTipoOpcaoRel tipo;
};

// Every option in reading order (sections in file order, keys in the order they are read).
const QList<TOpcaoRel>& OpcoesRelManejo();
// The same keys in the order they are written back.
QList<TOpcaoRel> OrdemGravacaoOpcoesRelManejo();
QStringList SecoesOpcoesRelManejo();

// A value as read: bool for boxes and TipoQuantidade (true: "%"), int for indices and whole
// numbers, double for decimals.
struct TValorOpcaoLido {
    QString chave;
    QVariant valor;
};
// The values the section's "key=value" lines give, in reading order; what is left out keeps its
// design state.
QList<TValorOpcaoLido> LeSecaoOpcoes(const QString& secao, const QStringList& linhas);
// The text written for a control's value (bool, int, double; TipoQuantidade: true for "%").
QString TextoOpcao(TTipoOpcaoRel tipo, const QVariant& valor);
// Reads "1.234,5" and "12,50"; false when the text is no number.
bool LeDecimalVirgula(const QString& texto, double& valor);
