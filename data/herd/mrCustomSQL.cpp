// Conventions shared by every herd builder: the farm condition, checked codes,
// translated texts and the open/execute steps.
#include "data/herd/mrCustomSQL.h"
#include "core/sql/RotuloSQL.h"

#include "core/sql/SQLProduto.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"

#include <QRegularExpression>

// Defined before sqlProdutoDefinido on purpose: statics of one source file are initialised in
// order, so the object is already built when its address is registered.
TmrSQLFirebird mrSQLFirebird;

// Core code that needs the product's dialect reads this builder through RetornaSQLProduto.
static const bool sqlProdutoDefinido = (DefineSQLProduto(&mrSQLFirebird), true);

// An empty text is no number and raises too; an optional code has to go through CodigoOuNulo
// instead.
QString TmrCustomSQL::CodigoSQL(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QStringLiteral("NULL");
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(codigo));
    // Written from the parsed number, not from the caller's text: " 007 " becomes 7, so no
    // character of the input reaches the statement.
    return QString::number(n);
}

QString TmrCustomSQL::ListaCodigosSQL(const QString& lista) {
    QStringList r;
    // Empty parts are dropped ("1,,2" gives 1,2), but a part of blanks only still reaches
    // CodigoSQL and raises.
    for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) r << CodigoSQL(c);
    // An empty list would leave "IN ()", which is not valid SQL.
    if (r.isEmpty()) throw EvdErro(QStringLiteral("Lista de códigos vazia."));
    return r.join(QLatin1Char(','));
}

QString TmrCustomSQL::ListaTextosSQL(const QString& lista) const {
    QStringList r;
    for (QString c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Outer blanks and quotes go before quoting again, so 'A','D' and A','D both give the
        // codes A and D.
        c = c.trimmed();
        while (c.startsWith(QLatin1Char('\''))) c.remove(0, 1);
        while (c.endsWith(QLatin1Char('\''))) c.chop(1);
        if (!c.isEmpty()) r << getFormatedString(c);
    }
    // Unlike ListaCodigosSQL, a list without codes returns an empty text, which the caller must
    // test before building an IN.
    return r.join(QLatin1Char(','));
}

bool TmrCustomSQL::DataInformada(const QDate& data) { return data.isValid() && data > QDate(1899, 12, 30); }

QString TmrCustomSQL::TextoTraduzido(const QString& texto) const {
    // A caption only shown: a translated letter the database cannot store never stops the query.
    const QString t = TraduzSemAtalho(texto);
    return t.isEmpty() ? getFormatedString(t) : RotuloSQL(t);
}

QString TmrCustomSQL::ComoTexto(const QString& expressao, int tamanho) {
    // The expression goes in unquoted, so it must already be SQL. Firebird raises an error when
    // the text is longer than the size.
    return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS VARCHAR(") + QString::number(tamanho) + QStringLiteral("))");
}

void TmrCustomSQL::AbreTexto(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.Open();
}

void TmrCustomSQL::ExecutaTexto(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.ExecSQL();
}

// Each branch yields the same five columns in the same order, ending without a comma. A single
// measure goes in the second pair with the first NULL; with neither, the remarks come uncut and
// the three sizes are unused.
void TmrCustomSQL::AcrescentaPesoToucinhoMatriz(QStringList& l, const QString& alias, int obsAmbos, int obsToucinho,
                                                int obsPeso) const {
    const bool peso = ContextoGranja.flPesoMatriz == QLatin1String("S");
    const bool toucinho = ContextoGranja.flEspessuraToucinhoMatriz == QLatin1String("S");
    const QString nmPeso = ComoTexto(TextoTraduzido(QStringLiteral("Peso Matriz")));
    const QString nmToucinho = ComoTexto(TextoTraduzido(QStringLiteral("Esp. Touc.")));
    // The weight goes out formatted, while the backfat column is selected as stored.
    const QString vlPeso = GetSQLFormatFloat(alias + QStringLiteral(".PesoMatriz"), QStringLiteral("#,0.00"));
    const QString colToucinho = QStringLiteral(" AS nmCampo2, ") + alias + QStringLiteral(".EspessuraToucinhoMatriz AS Campo2,");
    const auto obs = [&](int tamanho) { return QStringLiteral("LEFT(%1.Obs, %2) AS Observacao").arg(alias).arg(tamanho); };
    if (peso && toucinho)
        l << nmPeso + QStringLiteral(" AS nmCampo1, ") + vlPeso + QStringLiteral(" AS Campo1,") << nmToucinho + colToucinho
          << obs(obsAmbos);
    else if (toucinho)
        l << QStringLiteral("NULL AS nmCampo1, NULL AS Campo1,") << nmToucinho + colToucinho << obs(obsToucinho);
    else if (peso)
        l << QStringLiteral("NULL AS nmCampo1, NULL AS Campo1,") << nmPeso + QStringLiteral(" AS nmCampo2, ") + vlPeso + QStringLiteral(" AS Campo2,")
          << obs(obsPeso);
    else
        l << QStringLiteral("NULL AS nmCampo1, NULL AS Campo1, NULL AS nmCampo2, NULL AS Campo2,") << alias + QStringLiteral(".Obs AS Observacao");
}
