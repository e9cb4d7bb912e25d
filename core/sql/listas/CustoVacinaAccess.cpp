/*
 * Builds the Access statements that recompute vaccine stock and cost by day and copy the cost back
 * to the entries. Data goes from evdLancamentoVacina into evdAuxEstoqueCustoVacina, is carried
 * forward there from row to row, and returns by vaccine and date. The functions only return text,
 * so the caller must run the list in order.
 */
#include "core/sql/listas/CustoVacinaAccess.h"

#include "core/app/GlobaisGranja.h"
#include "core/sql/listas/LiteraisLista.h"

namespace ListaSQL {

// The purchase price is weighted by quantity: 10 at 2 and 30 at 4 give 140 / 40 = 3.5, and a day
// without purchases gets 0. Types other than C and S are divided by relacaoUnidade before they
// enter the day's quantity.
QString SQLInsereAuxEstoqueCustoVacina() {
    return QStringList{
        QStringLiteral("INSERT INTO evdAuxEstoqueCustoVacina"),
        QStringLiteral("(cdVacina, dtLancamento, qtEstoqueDia, qtCompra, "),
        QStringLiteral(" vlUnitarioCompra, vlCustoAtual, relacaoUnidade)"),
        QStringLiteral(" SELECT LA.cdVacina, dtLancamento, "),
        QStringLiteral(" FORMAT(SUM(IIF(flTipoLancamento IN (\"C\", \"S\"), qtVacina, qtVacina/relacaoUnidade)), \"0.0000\") AS qtEstoqueDia,"),
        QStringLiteral(" FORMAT(SUM(IIF(flTipoLancamento IN (\"C\", \"S\"), qtVacina, 0)), \"0.0000\") AS qtCompra,"),
        QStringLiteral(" FORMAT(IIF(qtCompra>0, SUM(IIF(flTipoLancamento IN (\"C\", \"S\"),"),
        QStringLiteral(" (qtVacina*vlUnitario), 0))/qtCompra, 0), \"0.0000\") AS vlUnitarioCompra,"),
        QStringLiteral(" vlUnitarioCompra AS vlCustoAtual, VA.relacaoUnidade"),
        QStringLiteral(" FROM evdLancamentoVacina AS LA INNER JOIN evdVacina AS VA"),
        QStringLiteral(" ON LA.cdVacina=VA.cdVacina"),
        QStringLiteral(" WHERE ") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
        QStringLiteral(" GROUP BY LA.cdVacina, dtLancamento, relacaoUnidade"),
    }
        .join(QLatin1Char('\n'));
}

// A is the row just before B for the same vaccine, so stock does not run from one vaccine into the
// next. With 10 in stock at 2 and 30 bought at 4, the cost becomes (20 + 120) / 40 = 3.5. A stock
// of zero or less leaves the purchase price alone; without a purchase A's cost is kept.
QString SQLAcumulaAuxEstoqueCustoVacina() {
    return QStringList{
        QStringLiteral("UPDATE evdAuxEstoqueCustoVacina AS A"),
        QStringLiteral("INNER JOIN evdAuxEstoqueCustoVacina AS B"),
        QStringLiteral("ON (A.cdAuto=B.cdAuto-1) AND (A.cdVacina=B.cdVacina)"),
        QStringLiteral("SET B.qtEstoqueAtual = FORMAT((A.qtEstoqueAtual + B.qtEstoqueDia), \"0.000\")"),
        QStringLiteral(", B.vlCustoAtual = IIF(B.qtCompra > 0, FORMAT((( IIF(A.qtEstoqueAtual > 0,"),
        QStringLiteral(" (A.qtEstoqueAtual*A.vlCustoAtual), 0) + (B.qtCompra*B.vlUnitarioCompra)) / "),
        QStringLiteral("IIF((A.qtEstoqueAtual) > 0,"),
        QStringLiteral("(A.qtEstoqueAtual+B.qtCompra), B.qtCompra)), \"0.0000\"), A.vlCustoAtual)"),
    }
        .join(QLatin1Char('\n'));
}

QString SQLAtualizaCustoLancamentoVacina() {
    return QStringList{
        QStringLiteral("UPDATE evdLancamentoVacina AS MP INNER JOIN evdAuxEstoqueCustoVacina AS AX"),
        QStringLiteral("ON MP.cdVacina=AX.cdVacina AND MP.dtLancamento=AX.dtLancamento"),
        QStringLiteral("SET MP.vlCustoAtual = Ax.vlCustoAtual"),
        QStringLiteral("WHERE ") + FiltroEmpresa(TGranjaZero::SoAGranjaZero),
    }
        .join(QLatin1Char('\n'));
}

QStringList SQLRecalculaCustoVacinaAccess() {
    // The insert does not fill qtEstoqueAtual, so the rows dated up to 01/01/1900 are seeded from
    // their own quantity before the accumulation, which adds to that stock.
    return {
        QStringLiteral("DELETE * FROM evdAuxEstoqueCustoVacina"),
        // Dropping and adding the counter restarts it: the rows inserted next are 1, 2, 3...
        QStringLiteral("ALTER TABLE evdAuxEstoqueCustoVacina DROP COLUMN cdAuto INTEGER"),
        QStringLiteral("ALTER TABLE evdAuxEstoqueCustoVacina ADD COLUMN cdAuto COUNTER"),
        SQLInsereAuxEstoqueCustoVacina(),
        QStringList{QStringLiteral("UPDATE evdAuxEstoqueCustoVacina"), QStringLiteral("SET qtEstoqueAtual = qtEstoqueDia"),
                    QStringLiteral("WHERE dtLancamento <= #01/01/1900#")}
            .join(QLatin1Char('\n')),
        SQLAcumulaAuxEstoqueCustoVacina(),
        SQLAtualizaCustoLancamentoVacina(),
    };
}

}  // namespace ListaSQL
