/*
 * Reads text column lengths from the Firebird catalog and turns the engine's truncation error into
 * an EvdTextoLongo that names the column. The catalog functions need a connection; the rest works
 * only on strings. TruncamentoTexto takes the two lengths from the engine's text, then searches
 * the failed statement for a literal of the actual length. TamanhoLiteralTexto does the measuring
 * for that search, and MensagemTextoLongo builds the text the exception carries.
 */
#include "core/db/ColunasTexto.h"

#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/TituloCampo.h"

#include <QRegularExpression>

#include <QSqlQuery>
#include <QVariant>

// Both the table name and the returned keys are trimmed and put in upper case, so a caller looking
// up a key directly must do the same. Columns whose character length is null in the catalog are
// left out.
QHash<QString, int> TamanhosColunasTexto(TvdConnection& conexao, const QString& tabela) {
    QHash<QString, int> r;
    QSqlQuery q = conexao.Executa(
        QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                       "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ") +
        TextoSQL(tabela.trimmed().toUpper()) + QStringLiteral(" AND F.RDB$CHARACTER_LENGTH IS NOT NULL"));
    while (q.next()) r.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toInt());
    return r;
}

// Queries the whole table on every call; to check several columns, take the hash once from
// TamanhosColunasTexto.
int TamanhoColunaTexto(TvdConnection& conexao, const QString& tabela, const QString& coluna) {
    return TamanhosColunasTexto(conexao, tabela).value(coluna.trimmed().toUpper(), 0);
}

EvdTextoLongo::EvdTextoLongo(const QString& coluna, int tamanho)
    : EvdErro(MensagemTextoLongo(coluna, tamanho)), m_coluna(coluna), m_tamanho(tamanho) {}

QString MensagemTextoLongo(const QString& coluna, int tamanho) {
    // A size of 0 or less means the limit is unknown, so the sentence gives no number.
    const QString limite = tamanho > 0 ? QStringLiteral("no máximo %1 caractere%2").arg(tamanho).arg(tamanho == 1 ? QString() : QStringLiteral("s"))
                                       : QStringLiteral("menos caracteres do que os informados");
    if (coluna.trimmed().isEmpty()) return QStringLiteral("Um dos textos informados é maior do que o campo aceita: %1.").arg(limite);
    return QStringLiteral("O campo \"%1\" aceita %2.").arg(TituloPadraoCampo(coluna.trimmed()), limite);
}

bool EhTruncamentoTexto(const QString& textoBanco) {
    return textoBanco.contains(QLatin1String("string right truncation"), Qt::CaseInsensitive);
}

// Example: 'D''Lua ' has the inner text D''Lua with a trailing blank; the pair becomes one
// apostrophe, the blank is dropped, and the result is 5.
int TamanhoLiteralTexto(const QString& valor) {
    const QString v = valor.trimmed();
    if (v.size() < 2 || !v.startsWith(QLatin1Char('\'')) || !v.endsWith(QLatin1Char('\''))) return -1;
    const QString dentro = v.mid(1, v.size() - 2);
    // a lone apostrophe inside: not one literal
    for (qsizetype i = 0; i < dentro.size(); ++i)
        if (dentro.at(i) == QLatin1Char('\'')) {
            // Skipping the second of a pair keeps it from being taken for a lone one. An
            // expression such as 'a' || 'b' also starts and ends with an apostrophe, and is
            // rejected here with -1.
            if (i + 1 < dentro.size() && dentro.at(i + 1) == QLatin1Char('\'')) ++i;
            else return -1;
        }
    QString texto = dentro;
    texto.replace(QStringLiteral("''"), QStringLiteral("'"));
    while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
    return int(texto.size());
}

namespace {
// The list split at its top-level commas (none inside literals or parentheses).
QStringList partesLista(const QString& lista) {
    QStringList partes;
    QString atual;
    int nivel = 0;
    bool literal = false;
    for (const QChar c : lista) {
        // A doubled apostrophe flips the flag twice, so the scan is still inside the literal after
        // it.
        if (c == QLatin1Char('\'')) literal = !literal;
        if (!literal) {
            if (c == QLatin1Char('(')) ++nivel;
            else if (c == QLatin1Char(')')) --nivel;
            else if (c == QLatin1Char(',') && nivel == 0) {
                partes << atual.trimmed();
                atual.clear();
                continue;
            }
        }
        atual += c;
    }
    // Only an empty last part is dropped; empty parts in the middle stay, so positions still match
    // between two lists.
    if (!atual.trimmed().isEmpty()) partes << atual.trimmed();
    return partes;
}

QString semAspas(QString nome) {
    nome = nome.trimmed();
    if (nome.size() >= 2 && nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"'))) nome = nome.mid(1, nome.size() - 2);
    return nome;
}

// The column whose literal has `tamanho` characters, in an INSERT or UPDATE; empty when none.
QString colunaDoTexto(const QString& comando, int tamanho) {
    // The values group is greedy and runs to the last parenthesis, so function calls inside it
    // stay whole. An INSERT from a SELECT does not match and yields no column.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\S+?\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+\\S+\\s+SET\\s+(.*?)(?:\\s+WHERE\\s.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = insert.match(comando); m.hasMatch()) {
        const QStringList colunas = partesLista(m.captured(1));
        const QStringList valores = partesLista(m.captured(2));
        // Columns and values are paired by position, and the first literal of that length decides.
        for (int i = 0; i < qMin(colunas.size(), valores.size()); ++i)
            if (TamanhoLiteralTexto(valores[i]) == tamanho) return semAspas(colunas[i]);
    } else if (const auto u = update.match(comando); u.hasMatch()) {
        for (const QString& atribuicao : partesLista(u.captured(1))) {
            // The first equals sign ends the column name; later ones belong to the value.
            const qsizetype igual = atribuicao.indexOf(QLatin1Char('='));
            if (igual > 0 && TamanhoLiteralTexto(atribuicao.mid(igual + 1)) == tamanho) return semAspas(atribuicao.left(igual));
        }
    }
    return {};
}
}  // namespace

// With "expected length 30, actual 42", the statement is searched for a literal of 42 characters
// and the exception carries the limit 30. Without both numbers, it carries an empty column and 0,
// which gives the general message.
EvdTextoLongo TruncamentoTexto(const QString& textoBanco, const QString& comando) {
    static const QRegularExpression tamanhos(QStringLiteral("expected length (\\d+), actual (\\d+)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = tamanhos.match(textoBanco);
    if (!m.hasMatch()) return EvdTextoLongo(QString(), 0);
    return EvdTextoLongo(colunaDoTexto(comando, m.captured(2).toInt()), m.captured(1).toInt());
}
