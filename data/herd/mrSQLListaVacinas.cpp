// The list of vaccines and medicines the lookups and listings of products share.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"

// Assembles the product list as SQL lines and, in the second method, runs it. RetornaListaVacinas
// turns its arguments into a SELECT over emrVacina, adding a condition only for the filters that
// were given, and AbreListaVacinas passes the same arguments through it and gives the lines to
// AbreTexto. Keeping the two apart lets a caller take the text without opening a query.
void TmrCustomSQL::RetornaListaVacinas(QStringList& sql, const QString& tipo, const QString& reproducao, const QString& maternidade,
                                       const QString& preCreche, const QString& creche, const QString& recria,
                                       const QString& terminacao, const QString& situacao, int ordem) {
    sql.clear();
    // The condition on cdVacina also guarantees a WHERE, so the filters below can all start with
    // AND.
    sql << QStringLiteral("SELECT V.*,")
        << QStringLiteral("IIF(V.flTipo = 'V', ") + TextoTraduzido(QStringLiteral("Vacina")) + QStringLiteral(", ") +
               TextoTraduzido(QStringLiteral("Medicamento")) + QStringLiteral(") AS Tipo")
        << QStringLiteral("FROM emrVacina AS V") << QStringLiteral("WHERE V.cdVacina > 0");
    const QString t = tipo.trimmed().toUpper();
    if (t != QLatin1String("A") && !t.isEmpty()) sql << QStringLiteral("AND V.flTipo = ") + getFormatedString(t);
    if (!situacao.trimmed().isEmpty()) sql << QStringLiteral("AND V.flSituacao = ") + getFormatedString(situacao.trimmed());
    const QList<QPair<QString, QString>> fases{{reproducao, QStringLiteral("flReproducao")}, {maternidade, QStringLiteral("flMaternidade")},
                                               {preCreche, QStringLiteral("flPreCreche")},   {creche, QStringLiteral("flCreche")},
                                               {recria, QStringLiteral("flRecria")},         {terminacao, QStringLiteral("flTerminacao")}};
    QStringList testes;
    // A phase counts only when marked "S"; any other value adds no test rather than excluding it.
    // With reproducao and creche at "S" the line becomes AND (V.flReproducao = 'S' OR V.flCreche =
    // 'S').
    for (const auto& [valor, coluna] : fases)
        if (valor.trimmed().toUpper() == QLatin1String("S")) testes << QStringLiteral("V.") + coluna + QStringLiteral(" = 'S'");
    // The parentheses matter: AND binds tighter than OR, so without them a second phase would
    // bypass the type and situation filters.
    if (!testes.isEmpty()) sql << QStringLiteral("AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (ordem == 1) sql << QStringLiteral("ORDER BY V.nmVacina");
    else if (ordem == 2) sql << QStringLiteral("ORDER BY V.flTipo DESC, V.nmVacina");
}

void TmrCustomSQL::AbreListaVacinas(TvdQuery& query, const QString& tipo, const QString& reproducao, const QString& maternidade,
                                    const QString& preCreche, const QString& creche, const QString& recria,
                                    const QString& terminacao, const QString& situacao, int ordem) {
    QStringList sql;
    RetornaListaVacinas(sql, tipo, reproducao, maternidade, preCreche, creche, recria, terminacao, situacao, ordem);
    AbreTexto(query, sql);
}
