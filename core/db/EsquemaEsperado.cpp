/*
 * Compares a database with the scripts that would have built it. TabelasEsperadasBanco collects
 * the tables created by the schema script and removes those created by sections newer than the
 * database's release. MotivoEsquemaInvalido reads that release from the database, asks for the
 * expected set and checks it against the catalogue. An empty set means the release is not
 * recognised, and an empty reason means the database passed.
 */
#include "core/db/EsquemaEsperado.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/vdConnection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {
QString leTexto(const QString& caminho) {
    QFile f(caminho);
    // A file that cannot be opened reads as empty text, so a missing script adds no tables and
    // raises no error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The tables a text creates, also inside EXECUTE STATEMENT strings and the files it runs.
void tabelasCriadas(const QString& texto, const QDir& pasta, QSet<QString>& tabelas, int profundidade = 0) {
    // Only white space may stand between CREATE and TABLE, so CREATE GLOBAL TEMPORARY TABLE is not
    // matched and those tables are not expected.
    static const QRegularExpression criacao(QStringLiteral("\\b(?:RE)?CREATE\\s+TABLE\\s+\"?([A-Za-z_][A-Za-z0-9_$]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto it = criacao.globalMatch(texto); it.hasNext();) tabelas.insert(it.next().captured(1).toUpper());
    static const QRegularExpression script(QStringLiteral("EXECUTE\\s+SCRIPT\\s+\"([^\"]+)\""), QRegularExpression::CaseInsensitiveOption);
    // Stops scripts that run each other from recursing without end. The check comes after the
    // tables are collected, so a text at depth 5 still counts but the scripts it runs are not
    // followed.
    if (profundidade > 4) return;
    for (auto it = script.globalMatch(texto); it.hasNext();) {
        const QString arquivo = pasta.filePath(it.next().captured(1));
        tabelasCriadas(leTexto(arquivo), pasta, tabelas, profundidade + 1);
    }
}

QString valor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    const QString v = q.next() ? q.value(0).toString().trimmed() : QString();
    q.finish();
    return v;
}
}  // namespace

QSet<QString> TabelasEsperadasBanco(const QDate& dataScript, const QString& pastaScripts) {
    TConfigAtualizacaoBanco config;
    config.pastaScripts = pastaScripts;
    const QDir pasta(PastaScriptsAtualizacao(config));
    const QStringList linhas = leTexto(pasta.filePath(config.arquivoRelease)).split(QLatin1Char('\n'));
    const std::vector<TSecaoScript> secoes = ListaDatasScript(linhas, config.arquivoRelease);
    // An invalid date, as when the release table is empty, ends here with the empty set that the
    // caller treats as a refusal.
    if (secoes.empty() || !dataScript.isValid()) return {};
    QDate maisAntiga = secoes.front().data;
    for (const TSecaoScript& s : secoes) maisAntiga = qMin(maisAntiga, s.data);
    if (dataScript < maisAntiga) return {};

    QSet<QString> esperadas;
    tabelasCriadas(leTexto(pasta.filePath(QStringLiteral("Esquema/Tabelas.sql"))), pasta, esperadas);
    // Sections the database has not received: what they create is not expected of it.
    QSet<QString> depois;
    for (size_t i = 0; i < secoes.size(); ++i) {
        if (secoes[i].data <= dataScript) continue;
        // A section runs up to the line where the next one starts, and the last runs to the end of
        // the file. With starts at 10 and 40, the first slice is linhas[10] to linhas[39]. This
        // relies on secoes being in line order.
        const int fim = i + 1 < secoes.size() ? secoes[i + 1].linha : int(linhas.size());
        tabelasCriadas(linhas.mid(secoes[i].linha, fim - secoes[i].linha).join(QLatin1Char('\n')), pasta, depois);
    }
    return esperadas - depois;
}

QString MotivoEsquemaInvalido(TvdConnection& conexao, const QString& pastaScripts) {
    const QString data = valor(conexao, QStringLiteral("SELECT MAX(DataScript) FROM emrRelease"));
    // The first ten characters are the yyyy-MM-dd part; any time after it would make the parse
    // fail.
    const QDate dataScript = QDate::fromString(data.left(10), Qt::ISODate);
    const QSet<QString> esperadas = TabelasEsperadasBanco(dataScript, pastaScripts);
    if (esperadas.isEmpty()) return QStringLiteral("a versão do banco registrada não é deste sistema");
    QSet<QString> existentes;
    {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next()) existentes.insert(q.value(0).toString().toUpper());
        q.finish();
    }
    QStringList faltam = (esperadas - existentes).values();
    if (!faltam.isEmpty()) {
        // A set has no fixed order, so the names are sorted to give the same message for the same
        // database. With 8 missing, the text lists five names and "e outras 3"; total is taken
        // first because faltam is cut.
        faltam.sort();
        const int total = int(faltam.size());
        if (total > 5) faltam = faltam.mid(0, 5) << QStringLiteral("e outras %1").arg(total - 5);
        return QStringLiteral("faltam as tabelas %1").arg(faltam.join(QStringLiteral(", ")));
    }
    // The count must be exactly 1, so both a missing model farm and a repeated one are refused.
    if (valor(conexao, QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = 0")).toInt() != 1)
        return QStringLiteral("falta a granja modelo (0)");
    return {};
}
