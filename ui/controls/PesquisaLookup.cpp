/*
 * Builds the text of lookup statements and runs none of them. PreparaConfigPesquisa comes first,
 * to check the settings and fill their gaps; CondicaoPesquisa then writes the condition for one
 * field, and MontaSQLPesquisa puts a condition into the final statement, through AdicionaFiltroSQL
 * when the settings bring their own SQL. Statements are lists of lines, and the place of a
 * condition is found line by line.
 */
#include "ui/controls/PesquisaLookup.h"

#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

void PreparaConfigPesquisa(TConfigPesquisa& c) {
    if (c.vdSQL.isEmpty() && c.vdTableName.trimmed().isEmpty())
        throw EvdErro(QStringLiteral("\"vdTableName\" está vazio"));
    if (c.vdSearchFields.isEmpty()) throw EvdErro(QStringLiteral("\"vdSearchFields\" está vazio"));
    // The search fields are known to be filled from here on, so they can serve as the default for
    // the text and grid fields.
    if (c.vdTextFields.isEmpty()) c.vdTextFields = c.vdSearchFields;
    if (c.vdSQL.isEmpty() && c.vdSelectFields.isEmpty()) c.vdSelectFields = QStringList{QStringLiteral("*")};
    // Each entry is a pair separated by a semicolon; the default repeats the field, so NOME gives
    // "NOME;NOME".
    if (c.vdGridFields.isEmpty())
        for (const QString& f : c.vdSearchFields) c.vdGridFields << f + QLatin1Char(';') + f;
    if (c.vdSQL.isEmpty() && c.vdOrderFields.isEmpty() && !c.vdPrimaryKeyName.isEmpty())
        c.vdOrderFields = QStringList{c.vdPrimaryKeyName};
}

namespace {

// ‹x›: between double quotes on Access, apostrophes elsewhere; the quote character inside is doubled.
QString literal(const QString& x, TvdDBType banco) {
    if (banco == TvdDBType::vddbtypeMSAccess) {
        QString t = x;
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    return TextoSQL(x);
}

}  // namespace

QString CondicaoPesquisa(const QString& campo, QMetaType::Type tipo, TvdDBType banco, const QString& texto,
                         bool parcial, bool usaLike) {
    // The field name is joined to the SQL without quotes, so it has to pass as an identifier
    // first.
    ExigeIdentificadorSQL(campo);
    const QString T = texto.toUpper();
    const bool like = parcial && usaLike;
    switch (tipo) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        switch (banco) {
        case TvdDBType::vddbtypeMSAccess:
            return QStringLiteral("UCASE(") + campo + (like ? QStringLiteral(") LIKE ") + literal(QLatin1Char('%') + T + QLatin1Char('%'), banco)
                                                            : QStringLiteral(") = ") + literal(T, banco));
        case TvdDBType::vddbtypeFirebird:
            // CONTAINING already searches inside the text, so no % signs are added as they are for
            // LIKE.
            return QStringLiteral("UPPER(") + campo + (like ? QStringLiteral(") CONTAINING ") : QStringLiteral(") = ")) + literal(T, banco);
        case TvdDBType::vddbtypeOracle:
        case TvdDBType::vddbtypePostgreSQL:
        case TvdDBType::vddbtypeMySQL:
            return QStringLiteral("UPPER(") + campo + (like ? QStringLiteral(") LIKE ") + literal(QLatin1Char('%') + T + QLatin1Char('%'), banco)
                                                            : QStringLiteral(") = ") + literal(T, banco));
        default: throw EvdErro(QStringLiteral("[lookup]: Banco não especificado"));
        }
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        // Numbers are compared exactly in both passes. "007" gives "campo = 7", because the parsed
        // number is written and not the typed text; "12a" or "1,5" gives an empty condition, also
        // for a Double field.
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        return ok ? campo + QStringLiteral(" = ") + QString::number(n) : QString();
    }
    default: throw EvdErro(QStringLiteral("[Lookup]: Tipo não configurado"));
    }
}

// The lines SELECT, FROM, WHERE, ORDER BY come out as SELECT, FROM, WHERE, AND condition, ORDER
// BY; without the WHERE line the new one starts with "WHERE". The condition must not be empty, as
// it is added without a check.
QStringList AdicionaFiltroSQL(const QStringList& sql, const QString& condicao) {
    QStringList r;
    bool temWhere = false, inserida = false;
    for (const QString& linha : sql) {
        const QString u = linha.toUpper();
        // Only the first ORDER BY line triggers the insertion, so the condition goes in once.
        if (!inserida && u.contains(QLatin1String("ORDER BY"))) {
            r << (temWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condicao;
            inserida = true;
        }
        if (u.contains(QLatin1String("WHERE"))) temWhere = true;
        r << linha;
    }
    if (!inserida) r << (temWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + condicao;
    return r;
}

QStringList MontaSQLPesquisa(const TConfigPesquisa& c, const QString& condicao) {
    if (!c.vdSQL.isEmpty()) return condicao.isEmpty() ? c.vdSQL : AdicionaFiltroSQL(c.vdSQL, condicao);
    QStringList r{QStringLiteral("SELECT ") + c.vdSelectFields.join(QLatin1Char(',')),
                  QStringLiteral("FROM ") + ExigeTabelaComAliasSQL(c.vdTableName)};
    if (!condicao.isEmpty()) r << QStringLiteral("WHERE ") + condicao;
    if (!c.vdOrderFields.isEmpty()) r << QStringLiteral("ORDER BY ") + c.vdOrderFields.join(QLatin1Char(','));
    return r;
}

QString MensagemNaoEncontrado(const QString& rotulo, bool masculino, const QString& texto) {
    QString m = masculino ? QStringLiteral("%s \"%s\" não encontrado.") : QStringLiteral("%s \"%s\" não encontrada.");
    QString caption = rotulo;
    caption.remove(QLatin1Char('&'));
    const int i = m.indexOf(QLatin1String("%s"), 0, Qt::CaseInsensitive);
    m.replace(i, 2, caption);
    // The second search starts after the inserted caption, so a "%s" inside the caption itself is
    // not taken for the place of the typed text.
    const int j = m.indexOf(QLatin1String("%s"), i + caption.size(), Qt::CaseInsensitive);
    if (j >= 0) m.replace(j, 2, texto);
    return m;
}
