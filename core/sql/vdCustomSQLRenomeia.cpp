// Renaming a table. Firebird has no RENAME and its system tables are read-only, so
// the table is rebuilt under the new name with the same columns, filled, and the old
// one dropped. Keys, indexes and triggers of the old table are not carried over.
#include "core/sql/vdCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

using T = TvdDBType;

// Builds the SQL type of one column from the catalogue row the cursor is on, so q must be open on
// the SELECT of RenomearTabela, whose aliases it reads. Only strings and text blobs get the
// character set.
static QString tipoDaColuna(const TvdQuery& q) {
    const int tipo = static_cast<int>(q.FieldByName(QStringLiteral("TIPO")).AsInteger());
    const int subtipo = static_cast<int>(q.FieldByName(QStringLiteral("SUBTIPO")).AsInteger());
    // Firebird records the scale as zero or a negative number: a stored -2 becomes the 2 that
    // NUMERIC(9,2) needs.
    const int escala = -static_cast<int>(q.FieldByName(QStringLiteral("ESCALA")).AsInteger());
    const int precisao = static_cast<int>(q.FieldByName(QStringLiteral("PRECISAO")).AsInteger());
    const int caracteres = static_cast<int>(q.FieldByName(QStringLiteral("CARACTERES")).AsInteger());
    const QString charset = q.FieldByName(QStringLiteral("CHARSET")).AsString().trimmed();
    const QString comCharset = charset.isEmpty() ? QString() : QStringLiteral(" CHARACTER SET ") + charset;
    // Exact decimals are stored as scaled integers, so this test must precede the switch;
    // otherwise a column of type 8 with scale 2 would come back as INTEGER and lose its decimal
    // places.
    if ((tipo == 7 || tipo == 8 || tipo == 16) && (subtipo == 1 || subtipo == 2 || escala > 0)) {
        // With no recorded precision, the number of digits follows the storage size: type 16 with
        // scale 2 gives NUMERIC(18,2).
        const int p = precisao > 0 ? precisao : (tipo == 7 ? 4 : tipo == 8 ? 9 : 18);
        return (subtipo == 2 ? QStringLiteral("DECIMAL(") : QStringLiteral("NUMERIC(")) + QString::number(p) + QLatin1Char(',') +
               QString::number(escala) + QLatin1Char(')');
    }
    switch (tipo) {
    case 7: return QStringLiteral("SMALLINT");
    case 8: return QStringLiteral("INTEGER");
    case 16: return QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 23: return QStringLiteral("BOOLEAN");
    // The length is counted in characters, not bytes, which is what a declaration expects even in
    // a multi-byte character set.
    case 14: return QStringLiteral("CHAR(") + QString::number(caracteres) + QLatin1Char(')') + comCharset;
    case 37: return QStringLiteral("VARCHAR(") + QString::number(caracteres) + QLatin1Char(')') + comCharset;
    case 261: return QStringLiteral("BLOB SUB_TYPE ") + QString::number(subtipo) + (subtipo == 1 ? comCharset : QString());
    // An unknown type stops the rename before the new table is created and while the old one is
    // still whole.
    default: throw EvdErro(QStringLiteral("Tipo de coluna %1 não suportado ao renomear a tabela.").arg(tipo));
    }
}

// On Access one statement creates and fills the new table. On Firebird the steps are catalogue,
// CREATE, INSERT and DROP. In both, the old table is dropped last, so an exception in the copy
// leaves it in place.
void TvdCustomSQL::RenomearTabela(TvdQuery& query, const QString& antigo, bool somenteSeNovoNaoExiste, const QString& novo) {
    // Both names are joined into the statements as plain text, since an identifier cannot be a
    // parameter, so they are checked before any SQL is built.
    ExigeIdentificadorSQL(antigo);
    ExigeIdentificadorSQL(novo);
    const T banco = TipoBanco();
    if (banco != T::vddbtypeMSAccess && banco != T::vddbtypeFirebird) BancoNaoDefinido(QStringLiteral("RenomearTabela"));
    // The copy is committed before the old table goes: a caller's transaction rolled
    // back afterwards would otherwise lose the rows.
    if (banco == T::vddbtypeFirebird && query.Connection() && query.Connection()->InTransaction())
        throw EvdErro(QStringLiteral("Não é possível renomear a tabela \"%1\" durante uma transação.").arg(antigo));
    // WHERE 1=0 makes the probe return no rows, whatever the size of the table. An EvdErro on
    // opening is taken to mean that the name is free, and the work goes on. When the probe
    // succeeds, the old table is left as it is.
    if (somenteSeNovoNaoExiste) {
        try {
            TvdQuery teste(query.Connection());
            teste.SQL() << QStringLiteral("SELECT * FROM ") + novo + QStringLiteral(" WHERE 1=0");
            teste.Open();
            return;  // the new table is there already
        } catch (const EvdErro&) {
        }
    }
    DropTable(query, novo);
    query.Close();
    query.SQL().clear();
    if (banco == T::vddbtypeMSAccess) {
        query.SQL() << QStringLiteral("SELECT * INTO ") + novo + QStringLiteral(" FROM ") + antigo;
        query.ExecSQL();
        query.SQL().clear();
        query.SQL() << QStringLiteral("DROP TABLE ") + antigo;
        query.ExecSQL();
        return;
    }
    // One row per column. The column's own NOT NULL flag goes before that of its domain, the LEFT
    // JOIN keeps columns without a character set, and the name is upper-cased because Firebird
    // stores unquoted names that way.
    query.SQL() << QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUBTIPO,")
                << QStringLiteral("  F.RDB$FIELD_SCALE AS ESCALA, F.RDB$FIELD_PRECISION AS PRECISAO, F.RDB$CHARACTER_LENGTH AS CARACTERES,")
                << QStringLiteral("  TRIM(CS.RDB$CHARACTER_SET_NAME) AS CHARSET, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) AS NAONULO,")
                << QStringLiteral("  RF.RDB$DEFAULT_SOURCE AS PADRAO")
                << QStringLiteral("FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE")
                << QStringLiteral("LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID")
                << QStringLiteral("WHERE RF.RDB$RELATION_NAME = ") + TextoSQL(antigo.toUpper())
                << QStringLiteral("ORDER BY RF.RDB$FIELD_POSITION");
    query.Open();
    // Without columns the CREATE below would have an empty list, so a missing table is reported
    // here.
    if (query.IsEmpty()) throw EvdErroBanco(QStringLiteral("Tabela \"%1\" não encontrada.").arg(antigo));
    QStringList colunas;
    QStringList nomes;
    for (query.First(); !query.Eof(); query.Next()) {
        const QString nome = IdentificadorCitadoSQL(query.FieldByName(QStringLiteral("NOME")).AsString());
        QString def = nome + QLatin1Char(' ') + tipoDaColuna(query);
        const QString padrao = query.FieldByName(QStringLiteral("PADRAO")).AsString().trimmed();
        // The catalogue keeps the default with its DEFAULT keyword, so it is appended as it
        // stands. It must come before NOT NULL in Firebird's grammar.
        if (!padrao.isEmpty()) def += QLatin1Char(' ') + padrao;
        if (query.FieldByName(QStringLiteral("NAONULO")).AsInteger() == 1) def += QStringLiteral(" NOT NULL");
        colunas << def;
        nomes << nome;
    }
    query.Close();
    TvdConnection& c = *query.Connection();
    // Firebird accepts rows in a new table only after its creation is committed, hence the
    // separate transaction before the INSERT.
    ExecutaDDLTransacaoPropria(c, QStringLiteral("CREATE TABLE ") + novo + QLatin1Char('(') + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    query.SQL().clear();
    // Naming the columns on both sides pairs them by name rather than by position.
    query.SQL() << QStringLiteral("INSERT INTO ") + novo + QStringLiteral(" (") + nomes.join(QLatin1Char(',')) + QLatin1Char(')')
                << QStringLiteral("SELECT ") + nomes.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + antigo;
    query.ExecSQL();
    ExecutaDDLTransacaoPropria(c, QStringLiteral("DROP TABLE ") + antigo);
}
