/*
 * Turns values and names into pieces of SQL text. Text is first checked against the database's
 * character set and for control characters, then quoted by TextoSQL, which TextoOuNuloSQL and
 * RotuloSQL also end in. Names are matched against one pattern, and the functions that demand a
 * valid name hand back the caller's own string. Dates travel as day numbers counted from one fixed
 * origin.
 */
#include "core/sql/LiteralSQL.h"
#include "core/sql/RotuloSQL.h"

#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"

#include <QRegularExpression>
#include <cmath>

QString CaractereForaDoBanco(const QString& texto) {
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (ByteWin1252(c) >= 0) continue;
        // A complete surrogate pair is returned as two units, so the message shows the whole
        // character; half a pair comes back alone.
        const bool par = QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        return texto.mid(i, par ? 2 : 1);
    }
    return {};
}

QString MensagemCaractereForaDoBanco(const QString& campo, const QString& caractere) {
    if (campo.isEmpty())
        return QStringLiteral("O texto contém o caractere \"%1\", que o banco de dados não aceita. Troque-o e grave novamente.")
            .arg(caractere);
    return QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que o banco de dados não aceita. Troque-o e grave novamente.")
        .arg(campo, caractere);
}

// NUL is reported as code 0, so callers must test for >= 0 and not for a non-zero result.
int CaractereDeControle(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F) return u;
    }
    return -1;
}

QString MensagemCaractereDeControle(const QString& campo, int codigo) {
    const QString qual = codigo == 0 ? QStringLiteral("o caractere nulo (NUL)") : QStringLiteral("um caractere de controle (código %1)").arg(codigo);
    if (campo.isEmpty()) return QStringLiteral("O texto contém %1, que não pode ser gravado. Retire-o e grave novamente.").arg(qual);
    return QStringLiteral("O campo \"%1\" contém %2, que não pode ser gravado. Retire-o e grave novamente.").arg(campo, qual);
}

QString TextoSQL(const QString& texto) {
    if (const QString fora = CaractereForaDoBanco(texto); !fora.isEmpty())
        throw EvdErro(MensagemCaractereForaDoBanco({}, fora));
    // A NUL would end the statement at the engine's door, and a text silently shortened is not what
    // the user typed: either is refused.
    if (const int controle = CaractereDeControle(texto); controle >= 0) throw EvdErro(MensagemCaractereDeControle({}, controle));
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString RotuloSQL(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        // A surrogate pair is handled as one character, so an emoji becomes one "?" and not two.
        const QString c = texto.mid(i, texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1);
        i += c.size() - 1;
        if (CaractereForaDoBanco(c).isEmpty()) {
            r += c;
            continue;
        }
        // The letter without its marks ("ą" -> "a"); the few with none of their own, by hand.
        QString base;
        for (const QChar b : c.normalized(QString::NormalizationForm_KD))
            if (!b.isMark()) base += b;
        // No decomposition, or one that still does not fit, falls back to the table, where the two
        // strings match by position: "Đ" is at index 3 and gives "D". What is not listed becomes
        // "?".
        if (base == c || !CaractereForaDoBanco(base).isEmpty()) {
            static const QString de = QStringLiteral(u"łŁđĐħĦıŀĿ"), para = QStringLiteral("lLdDhHilL");
            const qsizetype k = de.indexOf(c);
            base = k >= 0 ? QString(para.at(k)) : QStringLiteral("?");
        }
        r += base;
    }
    // Quoting comes last, so the replaced letters pass through the same checks and apostrophe
    // doubling as the rest.
    return TextoSQL(r);
}

QString TextoOuNuloSQL(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("NULL") : TextoSQL(t);
}

QString NumeroSQL(double valor, int decimais) {
    if (!std::isfinite(valor)) throw EvdErro(QStringLiteral("Valor numérico inválido para o comando SQL."));
    // QString::number always uses the C locale.
    return QString::number(valor, 'f', decimais);
}

static const QDate& origem() {
    static const QDate d(1899, 12, 30);
    return d;
}

// Noon on 31/12/1899 gives 1.5. An invalid time counts as midnight.
double DiaSerial(const QDate& data, const QTime& hora) {
    const double dia = static_cast<double>(origem().daysTo(data));
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    return dia + h.msecsSinceStartOfDay() / 86400000.0;
}

// Rounding down matters before the origin: -0.5 is noon of 29/12/1899, and cutting the fraction
// off would give the 30th.
QDate DataDoDiaSerial(double dia) { return origem().addDays(static_cast<qint64>(std::floor(dia))); }

// At most one bracketed prefix and two dotted parts match, so "A.B.C" is refused. Inside a quoted
// name, a double quote must be doubled.
static const QRegularExpression& reNome() {
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:\[[A-Za-z0-9_ .\-]+\]\.)?(?:[A-Za-z_][A-Za-z0-9_$]*|"(?:[^"]|"")+")(?:\.(?:[A-Za-z_][A-Za-z0-9_$]*|"(?:[^"]|"")+"))?$)"));
    return re;
}

bool IdentificadorSQLValido(const QString& nome) { return reNome().match(nome).hasMatch(); }

// The result refers to the argument itself, so it must not be kept longer than the string passed
// in.
const QString& ExigeIdentificadorSQL(const QString& nome) {
    if (!IdentificadorSQLValido(nome)) throw EvdErro(QStringLiteral("Nome inválido no comando SQL: \"%1\"").arg(nome));
    return nome;
}

// With three parts the middle one must be AS: "emrParto AS P" passes, "emrParto P X" raises. The
// split is made at blanks, so a quoted name containing one is refused.
const QString& ExigeTabelaComAliasSQL(const QString& texto) {
    const QStringList partes = texto.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = !partes.isEmpty() && partes.size() <= 3;
    if (ok && partes.size() == 3) ok = partes[1].compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0;
    for (const QString& p : partes) ok = ok && (IdentificadorSQLValido(p) || p.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0);
    if (!ok) throw EvdErro(QStringLiteral("Nome inválido no comando SQL: \"%1\"").arg(texto));
    return texto;
}

// The trim removes the blanks that pad names in Firebird's system tables; inside quotes they would
// count as part of the name.
QString IdentificadorCitadoSQL(const QString& nome) {
    QString r = nome.trimmed();
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
