/*
 * Turns the rows of an Access table into INSERT scripts for Firebird, and runs a program while
 * counting the error marker in its output. Both writers share Valor and ListaColunas; they differ
 * in the date format, the layout and the closing COMMIT. A script is built whole in memory before
 * Grava opens the file, so a value that cannot be converted raises an error and leaves an earlier
 * script untouched. ExecutaPrompt feeds the output to TContadorMarcador piece by piece as it
 * arrives.
 */
#include "maintenance/conversao/ScriptsConversao.h"

#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/LinhaComando.h"
#include "core/util/SistemaIni.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <charconv>

namespace {
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The shortest text that reads back as the same number, with "." whatever the locale.
QString TextoDouble(double d) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the result code needs no test.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(r.ptr - buffer));
}

// A number of the data set: a double, or the text of a money or decimal value with its first "," as ".".
QString TextoNumero(const TCampoAccess& campo, const QVariant& valor) {
    if (valor.typeId() == QMetaType::Double) {
        const double d = valor.toDouble();
        // Infinity and NaN have no numeric literal in SQL.
        if (!std::isfinite(d)) throw EvdErro(QStringLiteral("Valor numérico inválido no campo ") + campo.nome);
        return TextoDouble(d);
    }
    // "12,5" becomes "12.5". Text with a thousands separator, such as "1.234,50", becomes
    // "1.234.50", fails the pattern below and raises an error instead of being written as another
    // number.
    QString t = valor.toString().trimmed();
    const int virgula = t.indexOf(QLatin1Char(','));
    if (virgula >= 0) t[virgula] = QLatin1Char('.');
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    if (!numero.match(t).hasMatch()) throw EvdErro(QStringLiteral("Valor numérico inválido no campo %1: %2").arg(campo.nome, valor.toString()));
    return t;
}

QString TextoInteiro(const TCampoAccess& campo, const QVariant& valor) {
    bool ok = false;
    const qint64 n = valor.toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Valor inteiro inválido no campo %1: %2").arg(campo.nome, valor.toString()));
    // Printed again from the integer, so a text "007" is written as 7.
    return QString::number(n);
}

// Two hex digits per byte: the bytes 0A FF give x'0aff', and an empty array gives x''.
QString Binario(const QVariant& valor) { return QStringLiteral("x'") + QString::fromLatin1(valor.toByteArray().toHex()) + QLatin1Char('\''); }

QString Booleano(const QVariant& valor) {
    // Text is compared here because QVariant's own conversion takes nearly every text for true,
    // "N" included.
    const bool verdadeiro = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toUpper() == QLatin1String("TRUE")
                                                                  : valor.toBool();
    return verdadeiro ? QStringLiteral("'S'") : QStringLiteral("'N'");
}

QString DataHora(const QVariant& valor, const QString& formatoData) {
    const QDateTime dt = valor.toDateTime();
    if (!dt.isValid()) throw EvdErro(QStringLiteral("Data inválida: ") + valor.toString());
    QString t = dt.date().toString(formatoData);
    // Midnight is left out: with the INSERT writer's format, 1 May 2020 gives '05/01/2020', and at
    // half past ten '05/01/2020 10:30:00'.
    if (dt.time() != QTime(0, 0)) t += dt.time().toString(QStringLiteral(" HH:mm:ss"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString Valor(const TCampoAccess& campo, const QVariant& valor, const QString& formatoData) {
    // Tested before the type, so the converters below do not have to deal with NULL.
    if (Nulo(valor)) return QStringLiteral("NULL");
    switch (campo.tipo) {
    case TTipoCampoJet::Texto:
    case TTipoCampoJet::Memo:
    case TTipoCampoJet::IdReplicacao: return TextoSQL(valor.toString());
    case TTipoCampoJet::OLE:
    case TTipoCampoJet::Binario: return Binario(valor);
    case TTipoCampoJet::DataHora: return DataHora(valor, formatoData);
    case TTipoCampoJet::Simples:
    case TTipoCampoJet::Duplo:
    case TTipoCampoJet::Moeda:
    case TTipoCampoJet::Numerico: return TextoNumero(campo, valor);
    case TTipoCampoJet::Booleano: return Booleano(valor);
    case TTipoCampoJet::Byte:
    case TTipoCampoJet::Inteiro:
    case TTipoCampoJet::InteiroLongo: return TextoInteiro(campo, valor);
    }
    // A type code not listed above is written as quoted text.
    return TextoSQL(valor.toString());
}

// Keeps the order of tabela.campos, which the writers also follow for the values: the two lists
// must match by position.
QString ListaColunas(const TTabelaAccess& tabela) {
    QStringList nomes;
    for (const TCampoAccess& c : tabela.campos) nomes << NomeColunaDestino(c.nome);
    return nomes.join(QStringLiteral(", "));
}

void Grava(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    // The flush belongs to the test because write may only fill a buffer, and a full disk can show
    // up as late as this.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 || !f.flush())
        throw EvdErro(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(caminho));
}
}  // namespace

// The cut comes first, so the name that is checked is the one that gets written.
QString NomeColunaDestino(const QString& campo) { return ExigeIdentificadorSQL(campo.left(31)); }

QString ValorScriptInsert(const TCampoAccess& campo, const QVariant& valor) {
    return Valor(campo, valor, QStringLiteral("MM/dd/yyyy"));
}

QString TextoScriptInsert(const TTabelaAccess& tabela, const QString& tabelaDestino) {
    const QString cabeca = QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabelaDestino) + QStringLiteral("\n  (") +
                           ListaColunas(tabela) + QStringLiteral(")\nVALUES\n  (");
    QString texto;
    for (const TLinhaAccess& linha : tabela.linhas) {
        QStringList valores;
        // The loop runs over the columns, not over the row's values: a row shorter than the column
        // list gets NULL for what it lacks.
        for (int i = 0; i < tabela.campos.size(); ++i) valores << ValorScriptInsert(tabela.campos[i], linha.value(i));
        texto += cabeca + valores.join(QStringLiteral(", ")) + QStringLiteral(");\n\n");
    }
    return texto;
}

void GeraScriptInsert(const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino) {
    Grava(caminho, TextoScriptInsert(tabela, tabelaDestino));
}

QString ValorScriptExportacao(const TCampoAccess& campo, const QVariant& valor) {
    return Valor(campo, valor, QStringLiteral("yyyy.MM.dd"));
}

QString TextoScriptExportacao(const TTabelaAccess& tabela, const QString& tabelaDestino) {
    const QString cabeca = QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabelaDestino) + QStringLiteral(" (") +
                           ListaColunas(tabela) + QStringLiteral(") VALUES (");
    QString texto;
    for (const TLinhaAccess& linha : tabela.linhas) {
        QStringList valores;
        for (int i = 0; i < tabela.campos.size(); ++i) valores << ValorScriptExportacao(tabela.campos[i], linha.value(i));
        texto += cabeca + valores.join(QStringLiteral(", ")) + QStringLiteral(");\n");
    }
    // Added even when the table has no rows, so that script holds just the COMMIT;
    // TextoScriptInsert gives an empty text there.
    return texto + QStringLiteral("COMMIT;\n");
}

void GeraScriptExportacao(const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino) {
    Grava(caminho, TextoScriptExportacao(tabela, tabelaDestino));
}

void GeraScript(bool geradorProprio, const TTabelaAccess& tabela, const QString& caminho, const QString& tabelaDestino) {
    if (geradorProprio) GeraScriptInsert(tabela, caminho, tabelaDestino);
    else GeraScriptExportacao(tabela, caminho, tabelaDestino);
}

TContadorMarcador::TContadorMarcador(QByteArray marcador) : m_marcador(std::move(marcador)) {}

void TContadorMarcador::Le(const QByteArray& parte) {
    const QByteArray texto = m_resto + parte;
    qsizetype de = 0;
    for (qsizetype achou = texto.indexOf(m_marcador, de); achou >= 0; achou = texto.indexOf(m_marcador, de)) {
        ++m_total;
        // The search goes on behind the marker, so overlapping matches are not counted.
        de = achou + m_marcador.size();
    }
    // Only what is not part of a counted marker may begin the next one.
    m_resto = texto.mid(qMax(de, texto.size() - (m_marcador.size() - 1)));
}

QString ExecutaPrompt(const QString& programa, const QStringList& argumentos, const QString& pasta, int& erros) {
    TContadorMarcador contador;
    // A conversion's table may take long: the limit only guards against a program that never ends.
    bool ok = false;
    int minutos = LeIniSistema(QStringLiteral("Conversao"), QStringLiteral("TempoLimiteIsqlMinutos")).trimmed().toInt(&ok);
    // A missing, unreadable, zero or negative setting falls back to 240 minutes, that is 14400000
    // ms.
    if (!ok || minutos <= 0) minutos = 240;
    const int kLimiteMs = minutos * 60 * 1000;
    const TResultadoComando r =
        TvdCommandLine::Executa(programa, argumentos, pasta, kLimiteMs, [&contador](const QByteArray& parte) { contador.Le(parte); });
    if (!r.iniciou) return {};
    // Markers seen before the time limit count as well: two of them and then the limit add three
    // errors.
    erros += contador.Total();
    if (r.expirou) {
        // ended by the limit: a failure the run counts, with its reason in the log
        ++erros;
        return r.saida + QStringLiteral("\r\n%1 não terminou em %2 minutos e foi encerrado.").arg(programa).arg(minutos);
    }
    return r.saida;
}

QString ProgramaIsql() {
    // On Debian plain "isql" is unixODBC's tool, and Firebird's is installed as isql-fb.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    return debian.isEmpty() ? QStringLiteral("isql") : debian;
}

QStringList ArgumentosIsql(const QString& script, const QString& banco, const QString& usuario) {
    // The character set must stay the one Grava writes, or accented letters reach the database
    // wrong.
    QStringList a{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-i"), script};
    if (!usuario.isEmpty()) a << QStringLiteral("-user") << usuario;
    return a << banco;
}
