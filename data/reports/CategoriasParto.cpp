// Farrowing category captions (see CategoriasParto.h).
#include "data/reports/CategoriasParto.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"

namespace CategoriasParto {

namespace {
TmrCustomSQL& s() { return mrSQLFirebird; }
QString texto(const QString& t) { return TextoSQL(TraduzSemAtalho(t)); }
}  // namespace

QString DuracaoParto(bool porClasses) {
    const QString horas = TmrSQLSelecaoMatrizes::RetornaExpressaoHorasParto();
    QString valor = horas;
    if (porClasses) {
        const QString h = QStringLiteral("CAST(") + horas + QStringLiteral(" AS INTEGER)");
        valor = TextoSQL(Traduz(QStringLiteral("Acima de")) + QStringLiteral(" 6h"));
        for (int i = 6; i >= 1; --i)
            valor = QStringLiteral("IIF(") + h + QStringLiteral(" < ") + QString::number(i) + QStringLiteral(", ") +
                    TextoSQL(QStringLiteral("%1 a %2h").arg(i - 1).arg(i)) + QStringLiteral(", ") + valor + QLatin1Char(')');
    }
    return QStringLiteral("IIF((P.HoraInicioParto IS NULL) OR (P.HoraFimParto IS NULL), ") + texto(QStringLiteral("Sem Duração")) +
           QStringLiteral(", ") + valor + QLatin1Char(')');
}

QString FaixaHoraParto(bool porClasses) {
    const QString hora = s().GetSQLFormatDate(QStringLiteral("P.HoraInicioParto"), QStringLiteral("hh"));
    QString valor = hora;
    if (porClasses) {
        const QString x = s().GetSQLInt(hora);
        valor = QStringLiteral("IIF(") + x + QStringLiteral(" >= 18, '18:00 às 23:59', IIF(") + x + QStringLiteral(" >= 12, '12:00 às 17:59', IIF(") +
                x + QStringLiteral(" >= 6, '06:00 às 11:59', '00:00 às 05:59')))");
    }
    return QStringLiteral("IIF(P.HoraInicioParto IS NULL, ") + texto(QStringLiteral("Sem hora")) + QStringLiteral(", ") + valor +
           QLatin1Char(')');
}

QString DiaSemana(const QString& data) { return s().GetSQLWeekDay(data); }

QString NomeDiaSemana(const QString& data) {
    static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    const QString dia = DiaSemana(data);
    QString r = texto(QStringLiteral("Sábado"));
    for (int i = 6; i >= 1; --i)
        r = QStringLiteral("IIF(") + dia + QStringLiteral(" = ") + QString::number(i) + QStringLiteral(", ") +
            texto(QString::fromUtf8(nomes[i - 1])) + QStringLiteral(", ") + r + QLatin1Char(')');
    return r;
}

}  // namespace CategoriasParto
