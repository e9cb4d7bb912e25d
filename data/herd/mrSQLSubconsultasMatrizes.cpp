// The empty, gestating and lactating sow subqueries that lists and forecasts select from. All
// rest on the sow summary table: the last operation, covering or farrowing of each sow.
#include "data/herd/mrCustomSQL.h"

#include "core/herd/Integradora.h"
#include "data/herd/ContextoGranja.h"

// The two extra columns end in a comma because the callers splice this text into the middle of a
// select list. They use the aliases M and R, so a query that calls this must join emrMatriz as M
// and emrRaca as R. For other integrators the text is empty and the list closes up without a gap.
QString TmrCustomSQL::RetornaCamposIdentificacaoIntegradora() const {
    if (EhIntegradora(Integradoras::Galdren))
        return QStringLiteral("M.CodGranjaNascimento, R.Letra,");
    return {};
}

// Returns a parenthesised select with no alias, which the caller must add after it. The join on
// cdUltimaCobertura also asks that C.Ciclo equal M.nuCiclos, so a sow whose last covering belongs
// to another cycle is left out, as is one with no summary row or no breed.
QString TmrCustomSQL::RetornaSubconsultaMatrizesCobertas() const {
    // The day count goes in twice, as Dias and inside Semana. Weeks count from 1: days 0 to 6 give
    // week 1, and day 10 gives FLOOR(10/7 + 1) = 2.
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("C.dtCobertura"));
    return QStringLiteral(" ( SELECT M.cdMatriz, M.ID1, M.ID2, M.nuCiclos, M.flEstadoReprodutivo, M.flSituacao, M.cdEmpresa, \n") +
           QStringLiteral("   C.dtCobertura, C.cdCobertura, M.dtNascimento, M.cdRaca, R.nmRaca, M.flMotivoEntrada, M.CicloEntrada, \n") +
           RetornaCamposIdentificacaoIntegradora() + QStringLiteral("   ") + dias + QStringLiteral(" AS Dias, ") +
           QStringLiteral("   FLOOR((") + dias + QStringLiteral("/7)+1) AS Semana, ") +
           QStringLiteral("   M.flPreDescarte, M.cdSala, M.nuBaia, M.dtEntrada ") + QStringLiteral("   FROM emrMatriz AS M ") +
           QStringLiteral("   INNER JOIN econResumoMatriz as RM on RM.cdMatriz = M.cdMatriz ") +
           QStringLiteral("   INNER JOIN emrCobertura AS C ON ((RM.cdUltimaCobertura = C.cdCobertura) AND (C.Ciclo = M.nuCiclos))") +
           QStringLiteral("   INNER JOIN emrRaca as R on R.cdRaca = M.cdRaca ") + QStringLiteral("   WHERE M.") + FiltroEmpresa() +
           QStringLiteral("   AND M.flEstadoReprodutivo='G' ") + QStringLiteral("   AND M.flSituacao='A' ") + QStringLiteral(" ) ");
}

// Unlike the gestating subquery, this one does not tie the farrowing to the sow's current cycle.
// It hands out CICLOULTIMACOBERTURA and CicloParto beside nuCiclos, so a caller can compare them.
// The room is the farrowing's (P.cdSala), not the one on the sow's register.
QString TmrCustomSQL::RetornaSubconsultaMatrizesLactantes() const {
    // Dias and Semana count from the start of the farrowing, while IdadeLeitoes counts from
    // dtMediaNascimento, so the two ages can differ for one litter.
    const QString dias = GetSQLDiasAteHoje(QStringLiteral("P.dtInicioParto"));
    return QStringLiteral(" ( SELECT M.cdMatriz, M.Id1, M.ID2, M.nuCiclos, M.flEstadoReprodutivo, M.flSituacao, M.cdRaca, ") +
           RetornaCamposIdentificacaoIntegradora() + QStringLiteral("   M.cdEmpresa, M.flMaeDeLeite, P.dtMediaNascimento, ") +
           QStringLiteral("   P.dtInicioParto, P.cdParto, P.nuVivo,  ") + dias + QStringLiteral(" AS Dias, ") +
           GetSQLDiasAteHoje(QStringLiteral("P.dtMediaNascimento")) + QStringLiteral(" AS IdadeLeitoes, ") +
           QStringLiteral("   FLOOR((") + dias + QStringLiteral("/7)+1) AS Semana, P.cdSala, R.nmRaca, ") +
           QStringLiteral("   M.dtNascimento, M.dtEntrada, M.flMotivoEntrada, M.cicloEntrada, M.flPreDescarte, M.nuBaia, ") +
           QStringLiteral("   RM.CICLOULTIMACOBERTURA, P.ciclo as CicloParto ") + QStringLiteral("   FROM emrMatriz As M ") +
           QStringLiteral("   INNER JOIN econResumoMatriz As RM On RM.cdMatriz = M.cdMAtriz") +
           QStringLiteral("   INNER JOIN emrParto As P On RM.cdUltimoParto = P.cdParto") +
           QStringLiteral("   INNER JOIN emrRaca AS R ON M.cdRaca = R.cdRaca") + QStringLiteral("   WHERE M.") + FiltroEmpresa() +
           QStringLiteral("   AND M.flEstadoReprodutivo='L' ") + QStringLiteral("   AND M.flSituacao='A' ") + QStringLiteral(" ) ");
}

// The starting date is an expression, not a column, so its whole text is repeated wherever the
// select needs it. A change to it reaches DataUltimaOperacao, Dias and Semana together.
QString TmrCustomSQL::RetornaSubconsultaMatrizesVazias() const {
    // a gilt counts from the day she reaches covering age, a sow from her last operation
    const QString l = QStringLiteral("IIF(M.nuCiclos=0, ") +
                      GetSQLDiasAdd(QStringLiteral("M.dtNascimento"), static_cast<int>(ContextoGranja.IdadeCoberturaLeitoa_R)) +
                      QStringLiteral(", RM.DataUltimaOperacao)");
    // Both dates become day numbers before they are subtracted.
    const QString hoje = GetSQLDateToInt(QStringLiteral("CURRENT_DATE")), dia = GetSQLDateToInt(l, true);
    const QString nl = QStringLiteral("\n");
    // The IIF keeps Dias from going negative: a gilt 10 days short of covering age shows 0, not
    // -10.
    return QStringLiteral(" ( SELECT M.cdMatriz, M.ID1, M.ID2, M.nuCiclos, M.flEstadoReprodutivo, M.flSituacao, M.cdEmpresa, M.dtNascimento, M.dtEntrada, ") + nl +
           QStringLiteral("   M.cdRaca, R.nmRaca, M.flMotivoEntrada, M.CicloEntrada, ") + nl + RetornaCamposIdentificacaoIntegradora() +
           QStringLiteral("   ") + l + QStringLiteral(" AS DataUltimaOperacao, RM.dataultimodesmame, ") + nl +
           QStringLiteral("   IIF( (") + hoje + QStringLiteral(" - ") + dia + QStringLiteral(" ) >0, ") + hoje + QStringLiteral(" - ") + dia +
           QStringLiteral(", 0 ) AS Dias, ") + nl + QStringLiteral("   ") + RetornaExpressaoUltimaOperacao() +
           QStringLiteral(" AS UltimaOperacao, ") + nl + QStringLiteral("   FLOOR( ( (") + hoje + QStringLiteral(" - ") + dia +
           QStringLiteral(")/7 ) + 1 ) AS Semana, ") + nl + QStringLiteral("   M.flPreDescarte, M.cdSala, M.nuBaia ") + nl +
           QStringLiteral("   FROM emrMatriz AS M ") + nl + QStringLiteral("   INNER JOIN econResumoMatriz AS RM ON M.cdMatriz = RM.cdMatriz ") + nl +
           QStringLiteral("   INNER JOIN emrRaca AS R ON M.cdRaca = R.cdRaca ") + nl + QStringLiteral("   WHERE M.") + FiltroEmpresa() + nl +
           QStringLiteral("   AND M.flSituacao = 'A' ") + nl + QStringLiteral("   AND M.flEstadoReprodutivo = 'V' ") + nl + QStringLiteral(" ) ") + nl;
}
