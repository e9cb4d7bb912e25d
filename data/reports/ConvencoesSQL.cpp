/*
 * Builds SQL fragments shared by the report queries and runs the finished statements. Fragments
 * may hold '%' for the table alias and '$' for the date column, filled in later, so one fragment
 * can serve several blocks. The company column and its grouping key both depend on whether
 * ContextoGranja is consolidated, and must be used as a matching pair. To fill a work table,
 * EsvaziaParaPreencher comes first and InsereEmMassa after it. The execution helpers replace the
 * text and result of the query they are given.
 */
#include "data/reports/ConvencoesSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/IndicesDesligados.h"
#include "data/herd/mrCustomSQL.h"

#include <QRegularExpression>

namespace ConvencoesSQL {

// A denominator that is zero, negative or NULL is replaced by 1, so the division cannot fail: 5
// over 0 gives 5, and 0 over 0 gives 0. The denominator appears twice in the text, so it should be
// an expression that can be repeated.
QString RazaoProtegida(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador) {
    return sql.GetSQLFloat(numerador) + QStringLiteral(" / IIF(") + denominador + QStringLiteral(">0,") + denominador +
           QStringLiteral(",1)");
}

// The factor stands in front, so the multiplication comes before the division: 3 of 12 is 300 / 12
// = 25. PercentualAtras divides first and multiplies the quotient.
QString PercentualFrente(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador) {
    return QStringLiteral("100.00000*") + RazaoProtegida(sql, numerador, denominador);
}

QString PercentualAtras(const TvdCustomSQL& sql, const QString& numerador, const QString& denominador) {
    return RazaoProtegida(sql, numerador, denominador) + QStringLiteral("*100");
}

// All '%' signs are replaced, so a fragment passed here cannot hold a LIKE pattern. Without a date
// column any '$' stays in the text.
QString SubstituiMarcadores(QString fragmento, const QString& alias, const QString& colunaData) {
    fragmento.replace(QLatin1Char('%'), alias);
    if (!colunaData.isEmpty()) fragmento.replace(QLatin1Char('$'), colunaData);
    return fragmento;
}

// Just the first '%' is replaced; later ones remain as they are.
QString SubstituiMarcadorChave(QString expressao, const QString& alias) {
    const qsizetype i = expressao.indexOf(QLatin1Char('%'));
    if (i >= 0) expressao.replace(i, 1, alias);
    return expressao;
}

QString CampoEmpresa() {
    return ContextoGranja.Consolidado() ? QStringLiteral("100 AS cdEmpresa") : QStringLiteral("%.cdEmpresa");
}

QString ChaveEmpresa(const TmrCustomSQL& sql) {
    return ContextoGranja.Consolidado() ? sql.AjustaChaveAgrupamento(QStringLiteral("100")) : QStringLiteral("%.cdEmpresa");
}

QString CampoEmpresaConstante() {
    FiltroEmpresa();  // refuses a farm code that is not a number
    return (ContextoGranja.Consolidado() ? QStringLiteral("100") : QString::number(ContextoGranja.cdEmpresa.trimmed().toInt())) +
           QStringLiteral(" AS cdEmpresa");
}

QString ChaveEmpresaConstante(const TmrCustomSQL& sql) {
    // On Firebird a bare 1 in GROUP BY means the first select column, so the company constant has
    // to be listed first in the query.
    if (TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird) return QStringLiteral("1");
    return ContextoGranja.Consolidado() ? sql.AjustaChaveAgrupamento(QStringLiteral("100")) : QString::number(ContextoGranja.cdEmpresa.trimmed().toInt());
}

QString FiltroEmpresaSemIndice(const QString& alias) {
    QString f = FiltroEmpresa();
    const QString coluna = QStringLiteral("cdEmpresa");
    Q_ASSERT(f.startsWith(coluna));
    // Adding 0 keeps the value but makes the column an expression, which an index on cdEmpresa
    // cannot serve: with alias M, "cdEmpresa = 3" becomes "M.cdEmpresa + 0 = 3". This relies on
    // the filter starting with the column name.
    f.insert(coluna.size(), QStringLiteral(" + 0"));
    return alias + QLatin1Char('.') + f;
}

// The join is added once, and just when one of the pieces reads the OCio alias. Otherwise a single
// space comes back, so the result can be concatenated either way.
QString JuncaoCioMarra(const QString& colunaMatriz, const QStringList& pecas) {
    for (const QString& p : pecas)
        if (p.contains(QStringLiteral("OCio."), Qt::CaseInsensitive))
            return QStringLiteral(" LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("OCioRel")) + QStringLiteral(" OCio ON OCio.cdMatriz = ") +
                   colunaMatriz + QLatin1Char(' ');
    return QStringLiteral(" ");
}

QString SemMatrizNaoLida(const QString& sql) {
    static const QRegularExpression juncao(QStringLiteral("\\s+INNER JOIN emrMatriz (AS )?M ON M\\.cdMatriz = \\w+\\.cdMatriz\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression leitura(QStringLiteral("\\bM\\."), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = juncao.match(sql);
    if (!m.hasMatch()) return sql;
    QString sem = sql;
    // The join is cut out before looking for other uses of M, because its own ON clause contains
    // "M.cdMatriz". If the remaining text still reads M, the statement is returned unchanged.
    sem.remove(m.capturedStart(), m.capturedLength());
    return sem.contains(leitura) ? sql : sem;
}

// The closing parenthesis pairs with one the caller must have opened earlier in its FROM clause.
QString JuncaoBloco(const QString& tabelaLogica, const QString& alias, const QString& joinGrupo) {
    return QStringLiteral("LEFT JOIN ") + RetornaTabelaTemp(tabelaLogica) + QStringLiteral(" AS ") + alias + QStringLiteral(" ON Emp.cdEmpresa = ") +
           alias + QStringLiteral(".cdEmpresa") + SubstituiMarcadores(joinGrupo, alias) + QLatin1Char(')');
}

void PreparaTabelasTemp(const QStringList& tabelasLogicas) {
    // Called for its effect on the work table; the returned name is not needed here.
    for (const QString& t : tabelasLogicas) RetornaTabelaTemp(t);
}

// Blank text means no filter and gives an empty result. A list that cannot be parsed and one
// containing NULL end in the same message, because the inner EvdErro is caught and replaced.
QString FiltroCodigos(const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    try {
        const QString lista = TmrCustomSQL::ListaCodigosSQL(texto);
        if (!lista.contains(QLatin1String("NULL"))) return lista;
    } catch (const EvdErro&) {
    }
    throw EvdErro(QStringLiteral("Filtro inválido: \"%1\". Informe apenas códigos ou números separados por vírgula.").arg(texto.trimmed()));
}

namespace {
void prepara(TvdQuery& query, const QString& sql) {
    query.Close();
    query.SQL().clear();
    query.SQL() << sql;
}
}  // namespace

void Abre(TvdQuery& query, const QString& sql) {
    prepara(query, sql);
    query.Open();
}

void Executa(TvdQuery& query, const QString& sql) {
    prepara(query, sql);
    query.ExecSQL();
}

void EsvaziaParaPreencher(TvdQuery& query, const QString& tabelaLogica) {
    // The empty condition list deletes all rows of the table, and it runs just when the session
    // asks for it.
    if (SessaoTabTemp().EsvaziarAntesDePreencher(tabelaLogica)) mrSQLFirebird.SQLDelete(query, RetornaTabelaTemp(tabelaLogica), {});
}

void InsereEmMassa(TvdCustomSQL& sql, TvdQuery& query, const QString& tabelaLogica, const QString& insertSelect,
                   const QString& indice) {
    // This must stay a named local: it lives until the function ends, even if the insert throws,
    // while an unnamed temporary would be destroyed before the insert starts.
    TIndicesDesligados indices(sql, query, tabelaLogica, {indice});
    Executa(query, insertSelect);
}

}  // namespace ConvencoesSQL
