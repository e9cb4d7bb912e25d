/*
 * Evaluates summary expressions against the rows of a query. CalculaAgregados passes each active
 * aggregate to calcula, which parses the text, finds the column and scans the rows, or takes the
 * record count for COUNT(*).
 */
#include "ui/controls/vdAgregados.h"

#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"

#include <QRegularExpression>

namespace {

// Over the values 10, null and 4, SUM gives 14, COUNT 2, MIN 4, MAX 10 and AVG 7, while COUNT(*)
// gives 3.
QVariant calcula(const QString& expressao, const TvdQuery& q) {
    static const QRegularExpression forma(QStringLiteral("^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\(\\s*([A-Za-z0-9_$.*]+)\\s*\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(expressao);
    if (!m.hasMatch()) throw EvdErro(QStringLiteral("Expressão de agregado inválida: ") + expressao);
    const QString funcao = m.captured(1).toUpper();
    const QString campo = m.captured(2);
    const int n = q.RecordCount();
    if (campo == QLatin1String("*")) {
        if (funcao != QLatin1String("COUNT")) throw EvdErro(QStringLiteral("Expressão de agregado inválida: ") + expressao);
        return n;
    }
    const int col = q.IndiceCampo(campo);
    if (col < 0) throw EvdErro(QStringLiteral("O campo \"") + campo + QStringLiteral("\" não existe."));
    int contados = 0;
    double soma = 0, menor = 0, maior = 0;
    for (int r = 0; r < n; ++r) {
        const QVariant v = q.Valor(r, col);
        if (v.isNull()) continue;
        const double x = v.toDouble();
        // The first value seeds both extremes; starting from 0 would give a wrong minimum for
        // positive values and a wrong maximum for negative ones.
        menor = contados == 0 ? x : qMin(menor, x);
        maior = contados == 0 ? x : qMax(maior, x);
        soma += x;
        ++contados;
    }
    if (funcao == QLatin1String("COUNT")) return contados;
    if (funcao == QLatin1String("SUM")) return soma;
    // Must follow COUNT and SUM, which give 0 over no values; the others give null, and the
    // average avoids dividing by zero.
    if (contados == 0) return {};
    if (funcao == QLatin1String("MIN")) return menor;
    if (funcao == QLatin1String("MAX")) return maior;
    return soma / contados;
}

}  // namespace

void CalculaAgregados(QList<TvdAgregado>& agregados, const TvdQuery& dados) {
    for (TvdAgregado& a : agregados)
        if (a.Active) a.Value = calcula(a.Expression, dados);
}
