#pragma once
// The SQL side of the lookup edit, without a window: the condition of one search field by
// its type, the database kind and the pass (exact, then partial), the rule that adds a
// condition to a given statement, and the statement of a table lookup. The typed text
// enters the SQL only through the quoting helper.
#include "core/app/vdAplicacao.h"

#include <QMetaType>
#include <QStringList>

struct TConfigPesquisa {
    QString vdTableName;
    QString vdPrimaryKeyName;
    QStringList vdSearchFields;
    QStringList vdSelectFields{QStringLiteral("*")};
    QStringList vdTextFields;
    QStringList vdOrderFields;
    QStringList vdGridFields;
    QStringList vdSQL;
    bool vdUseLikeOnSearch = true;
};

// Raises the preparation errors and fills the empty lists with their defaults.
void PreparaConfigPesquisa(TConfigPesquisa& c);

// The condition (without "WHERE") of one field; empty when the field is skipped (a number
// field and a text that is no integer). Raises for a kind or type without a rule.
QString CondicaoPesquisa(const QString& campo, QMetaType::Type tipo, TvdDBType banco, const QString& texto,
                         bool parcial, bool usaLike);

// Copies the statement and adds the condition before its ORDER BY line ("WHERE" or "AND"
// after an earlier WHERE line), or at the end.
QStringList AdicionaFiltroSQL(const QStringList& sql, const QString& condicao);

// The statement of a lookup: vdSQL with the condition, or SELECT/FROM/WHERE/ORDER BY.
QStringList MontaSQLPesquisa(const TConfigPesquisa& c, const QString& condicao);

// The not-found text: the label's caption (no "&") and the typed text, masculine or feminine.
QString MensagemNaoEncontrado(const QString& rotulo, bool masculino, const QString& texto);
