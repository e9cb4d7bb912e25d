// Hour bands of the graphs (see FaixasHorario.h).
#include "data/reports/FaixasHorario.h"

#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QRegularExpression>

namespace FaixasHorario {

// The order matters: RetornaFaixaHorario pairs these captions by index with its own list of hour
// ranges, so a caption added, removed or moved here needs the same change there.
QStringList Faixas() {
    return {QStringLiteral("00:00 às 05:59"), QStringLiteral("06:00 às 11:59"), QStringLiteral("12:00 às 17:59"),
            QStringLiteral("18:00 às 23:59")};
}

QString SemHora() { return QStringLiteral("Sem hora"); }

}  // namespace FaixasHorario

namespace {

const QString kIndeterminado = QStringLiteral("Indeterminado");

// "hh and hh": the only range text that may enter the statement.
bool ehIntervaloHoras(const QString& r) {
    // The anchors make the whole text match, so nothing can follow the second number into the
    // statement.
    static const QRegularExpression re(QStringLiteral("^\\d{1,2} and \\d{1,2}$"));
    return re.match(r).hasMatch();
}

}  // namespace

QString RetornaFaixaHorario(const QString& Campo, const QString& Faixa) {
    static const QStringList intervalos{QStringLiteral("00 and 05"), QStringLiteral("06 and 11"), QStringLiteral("12 and 17"),
                                        QStringLiteral("18 and 23")};
    const QString f = Faixa.trimmed();
    // "06:00 às 11:59" is at index 1 and gives "06 and 11"; BETWEEN includes both ends and the
    // hour of 11:59 is 11, so the band is covered to its last minute.
    const int i = FaixasHorario::Faixas().indexOf(f);
    if (i >= 0) return RetornaCondicaoFaixaHora(Campo, intervalos.at(i));
    // The caption arrives translated, but the marker is passed on untranslated, the only form the
    // condition builder recognises.
    if (f == Traduz(FaixasHorario::SemHora())) return RetornaCondicaoFaixaHora(Campo, FaixasHorario::SemHora());
    return RetornaCondicaoFaixaHora(Campo, kIndeterminado);
}

QString RetornaCondicaoFaixaHora(const QString& Campo, const QString& Faixa) {
    return RetornaCondicaoFaixaHora(Campo, Faixa, Sessao().tipoBanco);
}

QString RetornaCondicaoFaixaHora(const QString& Campo, const QString& Faixa, TvdDBType TipoBanco) {
    const QString& f = ExigeIdentificadorSQL(Campo);
    const QString r = Faixa.trimmed();
    const bool semHora = r == FaixasHorario::SemHora();
    const bool todas = r == kIndeterminado;
    // The check stands before the switch, so a bad range raises even for a database kind that
    // would give an empty text.
    if (!semHora && !todas && !ehIntervaloHoras(r)) throw EvdErro(QStringLiteral("Faixa de horário inválida: %1.").arg(Faixa));
    switch (TipoBanco) {
    case TvdDBType::vddbtypeFirebird:
        if (semHora) return f + QStringLiteral(" is null ");
        if (todas) return QStringLiteral("((") + f + QStringLiteral(" IS NOT NULL) or (") + f + QStringLiteral(" is null))");
        return QStringLiteral("EXTRACT(hour FROM ") + f + QStringLiteral(") BETWEEN ") + r;
    case TvdDBType::vddbtypeMSAccess:
        if (semHora) return QStringLiteral("IIF(") + f + QStringLiteral(" IS NOT NULL,0,1) = 1");
        if (todas) return QStringLiteral("IIF(") + f + QStringLiteral(" IS NOT NULL,1,1) = 1");
        // A row without a time becomes -99, which falls in no range because the accepted bounds
        // carry no sign.
        return QStringLiteral("IIF(") + f + QStringLiteral(" IS NOT NULL,FORMAT(") + f + QStringLiteral(", 'hh'),-99) BETWEEN ") + r;
    default: return {};
    }
}
