#pragma once
// The declared lengths of text columns, read from the database's schema.
#include "core/util/Excecoes.h"

#include <QHash>
#include <QString>

class TvdConnection;

// Every text column of a table with its length in characters, keyed by the column name in
// upper case; empty for a table that does not exist.
QHash<QString, int> TamanhosColunasTexto(TvdConnection& conexao, const QString& tabela);
// One column's length; 0 for a column that is not text or does not exist. Names are matched
// without regard to case.
int TamanhoColunaTexto(TvdConnection& conexao, const QString& tabela, const QString& coluna);

// A text longer than its column holds. Every writer gives this one refusal, whether the writer
// saw the column's size before the engine or the engine refused the statement.
class EvdTextoLongo : public EvdErro {
public:
    EvdTextoLongo(const QString& coluna, int tamanho);
    const QString& Coluna() const { return m_coluna; }  // empty when the statement does not say
    int Tamanho() const { return m_tamanho; }

private:
    QString m_coluna;
    int m_tamanho;
};
// "O campo "Nome do lote" aceita no máximo 30 caracteres." (the column's heading, TituloCampo.h).
QString MensagemTextoLongo(const QString& coluna, int tamanho);
// The engine's text is its refusal of a text longer than the column ("string right truncation").
bool EhTruncamentoTexto(const QString& textoBanco);
// That refusal in the user's words: the column found in the statement (an INSERT's or UPDATE's
// literal of the length the engine names), its size from the engine's text.
EvdTextoLongo TruncamentoTexto(const QString& textoBanco, const QString& comando);
// The characters a text literal ('...', apostrophes doubled) holds for its column (trailing blanks,
// which the engine drops, left out); -1 for anything but one plain literal.
int TamanhoLiteralTexto(const QString& valor);
