// Farrowing category captions (see CategoriasParto.h).
#include "data/reports/CategoriasParto.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/FaixasHorario.h"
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
        // The hours are cast to a number so that the comparisons below are numeric and not by
        // text.
        const QString h = QStringLiteral("CAST(") + horas + QStringLiteral(" AS INTEGER)");
        valor = TextoSQL(Traduz(QStringLiteral("Acima de")) + QStringLiteral(" 6h"));
        // The expression is built from the inside out, so counting down leaves "< 1" as the
        // outermost test and the first true one wins. With 3 hours the tests below 1, 2 and 3 fail
        // and "< 4" gives "3 a 4h"; 6 hours or more reach the innermost caption.
        for (int i = 6; i >= 1; --i)
            valor = QStringLiteral("IIF(") + h + QStringLiteral(" < ") + QString::number(i) + QStringLiteral(", ") +
                    TextoSQL(QStringLiteral("%1 a %2h").arg(i - 1).arg(i)) + QStringLiteral(", ") + valor + QLatin1Char(')');
    }
    // The missing-hour test wraps the rest, so the duration is used just when both hours are
    // there.
    return QStringLiteral("IIF((P.HoraInicioParto IS NULL) OR (P.HoraFimParto IS NULL), ") + texto(QStringLiteral("Sem Duração")) +
           QStringLiteral(", ") + valor + QLatin1Char(')');
}

QString FaixaHoraParto(bool porClasses) {
    const QString hora = s().GetSQLFormatDate(QStringLiteral("P.HoraInicioParto"), QStringLiteral("hh"));
    QString valor = hora;
    if (porClasses) {
        const QString x = s().GetSQLInt(hora);
        // the captions the drill-down maps back to a band
        const QStringList faixas = FaixasHorario::Faixas();
        valor = TextoSQL(faixas.at(0));
        // Counting up leaves the last band as the outermost test. Hour 14 fails ">= 18", passes
        // ">= 12" and gets faixas.at(2); hours below 6 fall through to faixas.at(0). The factor 6
        // must match the width of the bands in FaixasHorario.
        for (int i = 1; i < faixas.size(); ++i)
            valor = QStringLiteral("IIF(") + x + QStringLiteral(" >= ") + QString::number(6 * i) + QStringLiteral(", ") +
                    TextoSQL(faixas.at(i)) + QStringLiteral(", ") + valor + QLatin1Char(')');
    }
    return QStringLiteral("IIF(P.HoraInicioParto IS NULL, ") + texto(FaixasHorario::SemHora()) + QStringLiteral(", ") + valor +
           QLatin1Char(')');
}

QString DiaSemana(const QString& data) { return s().GetSQLWeekDay(data); }

QString NomeDiaSemana(const QString& data) {
    static const char* const nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    const QString dia = DiaSemana(data);
    // Saturday, day 7, is the innermost else branch, which is why the table holds six names. Day 3
    // matches i = 3 and takes nomes[2], "Terça".
    QString r = texto(QStringLiteral("Sábado"));
    for (int i = 6; i >= 1; --i)
        r = QStringLiteral("IIF(") + dia + QStringLiteral(" = ") + QString::number(i) + QStringLiteral(", ") +
            texto(QString::fromUtf8(nomes[i - 1])) + QStringLiteral(", ") + r + QLatin1Char(')');
    return r;
}

}  // namespace CategoriasParto
