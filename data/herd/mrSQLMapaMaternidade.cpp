// The maternity map (every lactating sow with her litter's numbers) and the lactating sows
// offered for a group change of room and pen.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

// Builds the SQL that lists lactating sows, either opened as the maternity map or inserted into a
// temporary table for the change of room and pen. Both start from
// RetornaSubconsultaMatrizesLactantes and keep to the company filter. For the map, an inner SELECT
// gathers and cleans the counts of each farrowing, and an outer one works out totals, percentages
// and balance. RetornaMortesMaternidadeMatriz only writes that text; AbreMortesMaternidade runs
// it.
QString TmrCustomSQL::RetornaExpressaoDuracaoParto(bool /*comAlias*/) const {
    // the table keeps the duration as a computed column "h:mm"
    return QStringLiteral("Duracao");
}

// Appends to sql without clearing it and runs nothing. Blank room or age arguments add no filter,
// and both age limits are inclusive.
void TmrCustomSQL::RetornaMortesMaternidadeMatriz(QStringList& sql, const QString& cdSala, const QString& idadeMinima,
                                                  const QString& idadeMaxima, int ordem) {
    // All born: 12 live, 1 stillborn, 1 dead at birth and 0 mummified make 14. The sum carries no
    // parentheses of its own, so it can be compared or passed to IIF as it stands, but needs them
    // before being multiplied or divided.
    const QString n = QStringLiteral(" tbl1.Vivos + tbl1.Natimortos + tbl1.MortosAoNascer + tbl1.Mumificados ");
    // Piglets the sow has to raise: 12 live plus 2 received less 3 given away make 11. With 1
    // death, the mortality is 100 * 1 / 11, about 9.09 percent.
    const QString t = QStringLiteral(" (tbl1.Vivos + tbl1.Recebidos - tbl1.Doados) ");
    // A sow without partial weanings has NULL here from the left join. The comparison then fails
    // and gives 0, which keeps the balance from turning NULL.
    const QString jah = QStringLiteral(" IIF(tbl1.JahDesmamadosAux>0,tbl1.JahDesmamadosAux,0) ");
    // The same name serves as source column of tbl1 and, after Perc, as result column. When
    // nothing was born the divisor becomes 1, so the percentage is 0 instead of a division by
    // zero: 1 stillborn of 14 gives about 7.14.
    auto percentual = [&](const QString& coluna) {
        return QStringLiteral("100.00 * tbl1.") + coluna + QStringLiteral("/IIF(") + n + QStringLiteral(">0,") + n + QStringLiteral(",1) AS Perc") +
               coluna + QLatin1Char(',');
    };
    // Turns NULL and negative counts into 0, so that the sums of the outer SELECT can rely on
    // plain numbers.
    auto positivo = [](const QString& coluna, const QString& nome) {
        return QStringLiteral("IIF((P.") + coluna + QStringLiteral(")>0,(P.") + coluna + QStringLiteral("),0) AS ") + nome + QLatin1Char(',');
    };
    // The mean birth date goes through a whole number and back to a date. The piglets' age and the
    // expected weaning are both reckoned from this same expression.
    const QString diaMedio = GetSQLIntToDate(GetSQLDateToInt(QStringLiteral("P.dtMediaNascimento"), true));
    const QString idade = GetSQLDiasAteHoje(diaMedio);
    // Changes only the identification shown; the sort orders below use ML.ID1 in either case.
    const QString matriz = EhIntegradora(Integradoras::Galdren)
                               ? RetornaIdentificacaoTatuagem(QStringLiteral("ML"), QStringLiteral("ML"))
                               : QStringLiteral("ML.ID1");
    // Without pen control, the lbBaia and nuBaia columns still appear, as typed NULLs, so the
    // result keeps the same set of columns.
    const bool baia = ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M");

    // Only the farrowing and its covering are required; type, employee, room, deaths and partial
    // weanings are left joins, so a sow lacking them still appears. The opening parentheses after
    // FROM pair with the joins, so adding or removing a join means changing both. Saldo follows
    // the litter: 12 live, 2 received, 3 given, 1 dead and 4 already weaned leave 6.
    // DiasEmLactacao counts from the start of farrowing, DiasEmLactacaoLeitoes from the mean birth
    // date.
    sql << QStringLiteral("SELECT tbl1.*,") << n + QStringLiteral(" AS NascTotais,") << percentual(QStringLiteral("Natimortos"))
        << percentual(QStringLiteral("MortosAoNascer")) << percentual(QStringLiteral("Mumificados")) << t + QStringLiteral(" AS totalGeral, ")
        << QStringLiteral("100.00 * tbl1.Mortos/IIF(") + t + QStringLiteral(">0,") + t + QStringLiteral(",1) AS PercMortesMaternidade,")
        << jah + QStringLiteral(" AS JahDesmamados,")
        << QStringLiteral("tbl1.Vivos+tbl1.Recebidos-tbl1.Doados-tbl1.Mortos-") + jah + QStringLiteral(" AS Saldo")
        << QStringLiteral("FROM (") << QStringLiteral("SELECT ML.cdMatriz,") << matriz + QStringLiteral(" AS Matriz,") << QStringLiteral("P.dtInicioParto,")
        << positivo(QStringLiteral("nuVivo"), QStringLiteral("Vivos")) << positivo(QStringLiteral("nuNatimorto"), QStringLiteral("Natimortos"))
        << positivo(QStringLiteral("nuMortoAoNascer"), QStringLiteral("MortosAoNascer"))
        << positivo(QStringLiteral("nuMumificado"), QStringLiteral("Mumificados")) << positivo(QStringLiteral("nuRecebido"), QStringLiteral("Recebidos"))
        << positivo(QStringLiteral("nuDoado"), QStringLiteral("Doados"))
        // the table keeps the signed sum of the death exits
        << QStringLiteral("ABS((") + GetSQLCoalesce(QStringLiteral("MO.Mortes"), QStringLiteral("0")) + QStringLiteral(")) AS Mortos,")
        << QStringLiteral("(DP.nuDesmamado) AS JahDesmamadosAux,") << QStringLiteral("TP.nmTipoParto, F.nmFuncionario, S.cdSala, S.nmSala,")
        << GetSQLDiasAteHoje(QStringLiteral("P.dtInicioParto")) + QStringLiteral(" AS DiasEmLactacao,")
        << idade + QStringLiteral(" as DiasEmLactacaoLeitoes,")
        << GetSQLFormatDate(QStringLiteral("P.dtMediaNascimento"), QStringLiteral("dd/mm/yy")) + QStringLiteral(" AS DataNasc,")
        << GetSQLDiasAdd(diaMedio, static_cast<int>(ContextoGranja.DiasLactacao_R)) + QStringLiteral(" AS PrevisaoDesmame,")
        << QStringLiteral("IIF(C.flMaeDeLeite='S',") + ComoTexto(QStringLiteral("'*'"), 1) + QLatin1Char(',') + ComoTexto(QStringLiteral("''"), 1) +
               QStringLiteral(") AS MaeDeLeite,")
        << QStringLiteral("IIF(C.flMaeDeLeite='S',") + ComoTexto(TextoTraduzido(QStringLiteral("Mãe de leite")), 30) +
               QStringLiteral(",'') AS TextoMaeDeLeite,")
        << QStringLiteral("P.") + RetornaExpressaoDuracaoParto() + QStringLiteral(", ")
        << (baia ? ComoTexto(TextoTraduzido(QStringLiteral("Baia")), 30) + QStringLiteral(" AS lbBaia, P.nuBaia")
                 : QStringLiteral("CAST(NULL AS VARCHAR(30)) AS lbBaia, CAST(NULL AS VARCHAR(10)) AS nuBaia"))
        << QStringLiteral("FROM (((((((") + RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" AS ML ")
        << QStringLiteral("INNER JOIN emrParto P ON ML.cdParto = P.cdParto)") << QStringLiteral("INNER JOIN emrCobertura AS C ON C.cdCobertura = P.cdCobertura)")
        << QStringLiteral("LEFT JOIN emrTipoParto AS TP ON TP.cdTipoParto = P.cdTipoParto)")
        << QStringLiteral("LEFT JOIN emrFuncionario AS F ON F.cdFuncionario = P.cdFuncionario)") << QStringLiteral("LEFT JOIN emrSala AS S ON S.cdSala = P.cdSala)")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaMortesPartos() + QStringLiteral(" AS MO ON P.cdParto = MO.cdParto)")
        << QStringLiteral("LEFT JOIN ") + RetornaTabelaDesmamesParciais() + QStringLiteral(" AS DP ON P.cdCobertura = DP.cdCobertura)")
        << QStringLiteral("WHERE ML.") + FiltroEmpresa();
    // The whole age expression is repeated because the alias DiasEmLactacaoLeitoes cannot be used
    // in the WHERE of its own SELECT.
    if (!idadeMinima.trimmed().isEmpty()) sql << QStringLiteral("AND (") + idade + QStringLiteral(") >= ") + CodigoSQL(idadeMinima);
    if (!idadeMaxima.trimmed().isEmpty()) sql << QStringLiteral("AND (") + idade + QStringLiteral(") <= ") + CodigoSQL(idadeMaxima);
    // Filters by the room stored on the farrowing, not the one on the sow's row.
    if (!cdSala.trimmed().isEmpty()) sql << QStringLiteral("AND P.cdSala =") + CodigoSQL(cdSala);
    // by name length first, so that room 2 comes before room 10
    const QString sala = GetSQLLength(QStringLiteral("S.nmSala")) + QStringLiteral(", S.nmSala, ");
    // The order is placed inside tbl1, and the outer SELECT adds none. Case 2 also sorts pens by
    // length first, so pen 9 comes before pen 10. Other values leave the rows unordered.
    switch (ordem) {
    case 0: sql << QStringLiteral("ORDER BY ") + sala + QStringLiteral("ML.ID1"); break;
    case 1: sql << QStringLiteral("ORDER BY ") + sala + QStringLiteral("P.dtMediaNascimento, ML.ID1"); break;
    case 2:
        sql << QStringLiteral("ORDER BY ") + sala + GetSQLLength(QStringLiteral("P.nuBaia")) + QStringLiteral(", P.nuBaia, ML.ID1");
        break;
    case 3: sql << QStringLiteral("ORDER BY P.dtMediaNascimento DESC, ML.ID1"); break;
    default: break;
    }
    // Closes the parenthesis opened after the outer FROM, so any further filter or order for the
    // inner SELECT has to be added before this point.
    sql << QStringLiteral(") AS tbl1");
}

// Starts from an empty list, since the builder only appends, and leaves the map open in query.
void TmrCustomSQL::AbreMortesMaternidade(TvdQuery& query, const QString& cdSala, const QString& idadeMinima, const QString& idadeMaxima,
                                         int ordem) {
    QStringList sql;
    RetornaMortesMaternidadeMatriz(sql, cdSala, idadeMinima, idadeMaxima, ordem);
    AbreTexto(query, sql);
}

// Adds rows without emptying the temporary table, so it must be empty beforehand or sows from an
// earlier call remain in the list. Each row starts with flMarcar at N. A blank room or pen adds no
// filter.
void TmrCustomSQL::PreencheLocalizacaoMatriz(TvdQuery& query, const QString& cdSala, const QString& nuBaia) {
    const QString id = RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("M"));
    QStringList sql;
    sql << QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("LocalizacaoMatriz")) +
               QStringLiteral(" (cdParto, cdMatriz, Matriz, dtMediaNascimento, Dias, Ciclo, flMarcar, cdSala, nmSala)")
        << QStringLiteral("SELECT M.cdParto, M.cdMatriz, ") + id + QStringLiteral(" AS Matriz,")
        << QStringLiteral("M.dtMediaNascimento, M.Dias, M.CicloPArto as Ciclo, ") << QStringLiteral("'N', M.cdSala, S.nmSala")
        << QStringLiteral("FROM ") + RetornaSubconsultaMatrizesLactantes() + QStringLiteral(" AS M")
        << QStringLiteral("LEFT JOIN emrSala AS S ON M.cdSala = S.cdSala") << QStringLiteral("WHERE M.") + FiltroEmpresa();
    // Here the room is the one given by the lactating sows subquery, the same value that is stored
    // in the temporary table.
    if (!cdSala.trimmed().isEmpty()) sql << QStringLiteral("AND M.cdSala =") + CodigoSQL(cdSala);
    // the pen as typed on the screen, quoted like any other text
    if (!nuBaia.trimmed().isEmpty()) sql << QStringLiteral("AND M.nuBaia = ") + getFormatedString(nuBaia.trimmed());
    sql << QStringLiteral("ORDER BY M.dtInicioParto, ") + id;
    ExecutaTexto(query, sql);
}
