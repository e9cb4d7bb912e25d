#include "core/sql/LiteralSQL.h"

#include "core/util/Excecoes.h"

#include <QRegularExpression>
#include <cmath>

QString TextoSQL(const QString& texto) {
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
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

double DiaSerial(const QDate& data, const QTime& hora) {
    const double dia = static_cast<double>(origem().daysTo(data));
    const QTime h = hora.isValid() ? hora : QTime(0, 0);
    return dia + h.msecsSinceStartOfDay() / 86400000.0;
}

QDate DataDoDiaSerial(double dia) { return origem().addDays(static_cast<qint64>(std::floor(dia))); }

static const QRegularExpression& reNome() {
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:\[[A-Za-z0-9_ .\-]+\]\.)?(?:[A-Za-z_][A-Za-z0-9_$]*|"(?:[^"]|"")+")(?:\.(?:[A-Za-z_][A-Za-z0-9_$]*|"(?:[^"]|"")+"))?$)"));
    return re;
}

bool IdentificadorSQLValido(const QString& nome) { return reNome().match(nome).hasMatch(); }

const QString& ExigeIdentificadorSQL(const QString& nome) {
    if (!IdentificadorSQLValido(nome)) throw EvdErro(QStringLiteral("Nome inválido no comando SQL: \"%1\"").arg(nome));
    return nome;
}

const QString& ExigeTabelaComAliasSQL(const QString& texto) {
    const QStringList partes = texto.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = !partes.isEmpty() && partes.size() <= 3;
    if (ok && partes.size() == 3) ok = partes[1].compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0;
    for (const QString& p : partes) ok = ok && (IdentificadorSQLValido(p) || p.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0);
    if (!ok) throw EvdErro(QStringLiteral("Nome inválido no comando SQL: \"%1\"").arg(texto));
    return texto;
}

QString IdentificadorCitadoSQL(const QString& nome) {
    QString r = nome.trimmed();
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}
