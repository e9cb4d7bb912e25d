// Farrowing forecast of the worksheets and the lot lookups of the lot screens.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Integradora.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"

#include <cmath>

// Opens query with one row for each row of the covered-sows subquery M: the sow's printed
// identification, her cycles and her expected farrowing. The identification follows the
// integrator: for Quenda, ID1 and ID2 are joined by a dash that appears only when ID2 is filled.
void TmrCustomSQL::RetornaMatrizesPrevisao(TvdQuery& query, const QString& diasMinimo, const QString& diasMaximo,
                                           const QString& ordem) {
    QStringList l;
    l << QStringLiteral("SELECT ");
    if (EhIntegradora(Integradoras::Galdren))
        l << RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M")) + QStringLiteral(" AS Matriz,");
    else if (EhIntegradora(Integradoras::Quenda))
        l << QStringLiteral("iif(M.ID1<>'',M.ID1, '') ") + GetSQLConcat() + QStringLiteral(" iif(M.ID2<>'','-'") + GetSQLConcat() +
                 QStringLiteral("M.ID2, '') As Matriz, ");
    else
        l << QStringLiteral("M.ID1 As Matriz, ");
    // the forecast adds the whole days of the gestation goal
    const QString previsao = GetSQLDiasAdd(QStringLiteral("M.dtCobertura"), static_cast<int>(std::trunc(ContextoGranja.DiasGestacao_R)));
    // The empty test has to come first, because at(0) needs at least one character; an unset
    // calendar counts as 'G'.
    const QChar calendario = ContextoGranja.flCalendario.isEmpty() ? QLatin1Char('G') : ContextoGranja.flCalendario.at(0);
    // PrevisaoAux stays the plain date expression, while Previsao is the same date passed through
    // GetSQLDataCalendario. With a goal of 114.7 days both start from dtCobertura plus 114.
    l << QStringLiteral("NULL AS CampoAux1,") << QStringLiteral("M.nuCiclos, NULL AS CampoAux2,")
      << previsao + QStringLiteral(" AS PrevisaoAux,") << GetSQLDataCalendario(previsao, calendario) + QStringLiteral(" AS Previsao")
      << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesCobertas() + QStringLiteral(" M") << QStringLiteral("WHERE M.") + FiltroEmpresa();
    // Blank and "0" both mean no limit, on either side: a minimum of "100" with a maximum of "0"
    // leaves only M.Dias >= 100.
    if (diasMinimo.trimmed() != QLatin1String("0") && !diasMinimo.trimmed().isEmpty())
        l << QStringLiteral("AND M.Dias >= ") + CodigoSQL(diasMinimo);
    if (diasMaximo.trimmed() != QLatin1String("0") && !diasMaximo.trimmed().isEmpty())
        l << QStringLiteral("AND M.Dias <= ") + CodigoSQL(diasMaximo);
    // Only "0" puts the longest covered first; any other value, a blank one included, sorts by ID1
    // and uses the days within equal ID1.
    if (ordem.trimmed() != QLatin1String("0")) l << QStringLiteral("ORDER BY M.Id1, M.Dias DESC");
    else l << QStringLiteral("ORDER BY M.Dias DESC, M.Id1");
    AbreTexto(query, l);
}

// Returns a subselect in parentheses without an alias, so the statement that embeds it has to name
// it. The birth date is a mean weighted by animals: 10 born on day 100 and 30 born on day 104 give
// (1000 + 3120) / 40 = 103. Movements that take animals out have no part in it.
QString TmrCustomSQL::RetornaNascimentoMedioLotes() const {
    return QStringLiteral("( SELECT cdLote, cdFase,  ") +
           GetSQLFloatToDate(QStringLiteral(" SUM(") + GetSQLDateToFloat(QStringLiteral("dtNascimento")) + QStringLiteral(" * qtAnimais) ") +
                             QStringLiteral(" / ") + QStringLiteral(" IIF(SUM(qtAnimais)>0,SUM(qtAnimais),1) ")) +
           QStringLiteral(" AS DataNasc ") + QStringLiteral("  FROM emrMovAnimais ") + QStringLiteral("  WHERE qtAnimais > 0 ") +
           QStringLiteral("  AND cdLote IS NOT NULL ") + QStringLiteral("  GROUP BY cdLote, cdFase )");
}

// Tells whether the code belongs to an 'M' or 'R' movement and leaves query open, so the caller
// can read the row on true. A movement of another kind gives false even though it exists.
bool TmrCustomSQL::RetornaMovimentoReposicao(TvdQuery& query, const QString& cdMovAnimais) {
    // The LEFT JOIN keeps a movement whose lot is not found; its lot columns are then NULL.
    AbreTexto(query, {QStringLiteral("SELECT *"), QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrLote AS L"),
                      QStringLiteral("ON M.cdLote = L.cdLote AND M.cdEmpresa = L.cdEmpresa"),
                      QStringLiteral("WHERE M.flTipo IN ('M','R')"), QStringLiteral("AND M.cdMovAnimais =") + CodigoSQL(cdMovAnimais)});
    return !query.IsEmpty();
}
