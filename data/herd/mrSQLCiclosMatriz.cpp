// Sow cycle data: one cycle of every sow in a work table, the per-sow farrowing summary,
// the gilts' expected heats and the group change of room and pen.
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LiteraisRebanho.h"

#include <memory>

using namespace LiteraisRebanho;

namespace {

using F = TvdTipoCampo;

// The cycle table's columns, in the order its INSERT fills them.
struct ColunaCiclo {
    const char* nome;
    F tipo;
    // Length of a text column; the numeric and date columns leave it at 0.
    int tamanho;
};
// The INSERT matches by position, not by name. The first eighteen entries follow the inner SELECT
// of PreencheCiclosMatriz, which arrives as X.*, and the last five follow the columns computed
// around it. A column added or moved here must be added or moved in that SELECT too.
const ColunaCiclo kColunasCiclo[] = {
    {"CDMATRIZ", F::ftInteger, 0},          {"VIVOS", F::ftInteger, 0},          {"DESMAMADOS", F::ftInteger, 0},
    {"CICLOMATRIZ", F::ftInteger, 0},       {"DATACOBERTURA", F::ftDateTime, 0}, {"MACHO", F::ftString, 100},
    {"DATAPARTO", F::ftDateTime, 0},        {"NATIMORTOS", F::ftInteger, 0},     {"MUMIFICADOS", F::ftInteger, 0},
    {"MORTOSAONASCER", F::ftInteger, 0},    {"PESOLEITEGADANASC", F::ftFloat, 0}, {"DATADESMAME", F::ftDateTime, 0},
    {"PESOLEITEGADADESM", F::ftFloat, 0},   {"PERIODOGESTACAO", F::ftFloat, 0},  {"TOTALPARTOS", F::ftInteger, 0},
    {"TEMPO", F::ftFloat, 0},               {"PERIODOLACTACAO", F::ftFloat, 0},  {"CDTIPOPARTO", F::ftInteger, 0},
    {"TIPOPARTO", F::ftString, 100},        {"PESONASC", F::ftFloat, 0},         {"PESODESMAME", F::ftFloat, 0},
    {"DURACAOPARTOAUX", F::ftFloat, 0},     {"DURACAOPARTO", F::ftString, 100},
};

}  // namespace

// Fills a work table with one row for each sow that has the cycle asked for, and returns the
// table's real name for the caller's own SQL. The shift counts back from the latest cycle: of the
// coverings when modo is 'C', otherwise of the farrowings. A sow covered up to cycle 5 and
// farrowed up to cycle 4 gives, for shift 1, cycle 4 in mode 'C' and cycle 3 in the other. A
// negative shift raises EvdErro.
QString TmrCustomSQL::PreencheCiclosMatriz(int deslocamento, QChar modo) {
    if (deslocamento < 0) throw EvdErro(QStringLiteral("Ciclo inválido."));
    // The name carries the shift but not the mode, so shift 1 is vmrInfoCicloC1 in both. A second
    // call with the same shift replaces the rows of the first; a caller that needs both modes must
    // finish with one before asking for the other.
    const QString logico = QStringLiteral("vmrInfoCicloC") + QString::number(deslocamento);
    QStringList definicoes, colunas;
    // The table definition and the column list of the INSERT come from the same array in one pass,
    // so they cannot drift apart.
    for (const ColunaCiclo& c : kColunasCiclo) {
        definicoes << getSQLColuna(QLatin1String(c.nome), c.tipo, false, true, {}, 0, c.tamanho);
        colunas << QLatin1String(c.nome);
    }
    // The table and its index are registered under the logical name before the real name is asked
    // for; from there on the SQL uses the real name only.
    RegistraTabelaTemporaria(logico, definicoes);
    RegistraIndiceTemporario(logico, QStringLiteral("cdmatriz"));
    const QString tabela = RetornaTabelaTemp(logico);

    const QString d = QString::number(deslocamento);
    QStringList filtroCiclo;
    // Both joins keep the one cycle equal to the sow's highest minus the shift, and a sow without
    // that cycle drops out. Mode 'C' compares the covering, so a sow that has not farrowed yet
    // stays, with her farrowing columns empty. The other mode compares the farrowing, and this
    // inner join removes coverings that have none.
    if (modo == QLatin1Char('C'))
        filtroCiclo << QStringLiteral("      INNER JOIN ( SELECT C2.cdMatriz, MAX(C2.Ciclo)-") + d + QStringLiteral(" AS Ciclo ")
                    << QStringLiteral("                   FROM emrCobertura AS C2 ")
                    << QStringLiteral("                   GROUP BY C2.cdMatriz) AS C2 ")
                    << QStringLiteral("            ON C.cdMatriz = C2.cdMatriz AND C.Ciclo = C2.Ciclo ");
    else
        filtroCiclo << QStringLiteral("      INNER JOIN ( SELECT P2.cdMatriz, MAX(P2.Ciclo)-") + d + QStringLiteral(" AS Ciclo ")
                    << QStringLiteral("                   FROM emrParto AS P2 ")
                    << QStringLiteral("                   GROUP BY P2.cdMatriz) AS P2 ")
                    << QStringLiteral("            ON P.cdMatriz = P2.cdMatriz AND P.Ciclo = P2.Ciclo ");

    // Mean farrowing time. Tempo adds 24 for each day between start and end, so a farrowing from
    // 22 to 3 on the next day counts 3 + 24 - 22 = 5. The statement uses this division only where
    // both Tempo and TotalPartos are above zero and gives NULL otherwise, which avoids a division
    // by zero and tells an unknown time from a short one.
    const QString media = QStringLiteral("X.Tempo/X.TotalPartos");
    // The inner SELECT groups by sow. Weanings are summed for each covering before they are
    // joined, so a litter weaned in several parts does not repeat its farrowing row. UC finds the
    // highest cdCobertura of each cycle, and Macho comes from that covering, so a repeated
    // covering shows its last boar; a sow bought pregnant shows 'C.Gest.' instead.
    QStringList sql;
    // The mean weights divide by 1 when there are no piglets, so the division never meets a zero:
    // a litter of 15.6 with 12 live piglets gives 1.3, and a weight of 0 with none gives 0.
    sql << QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(")")
        << QStringLiteral(" SELECT X.*, TP.nmTipoParto as TipoParto, ")
        << QStringLiteral("X.PesoLeitegadaNasc/IIF(X.Vivos>0,X.Vivos,1) AS PesoNasc, ")
        << QStringLiteral("X.PesoLeitegadaDesm/IIF(X.Desmamados>0,X.Desmamados,1) AS PesoDesmame, ")
        << QStringLiteral("IIF(X.TotalPartos>0 AND X.Tempo>0, X.Tempo/X.TotalPartos, NULL) AS duracaoPartoAux, ")
        << QStringLiteral("IIF(X.TotalPartos>0 AND X.Tempo>0,") + GetSQLFormatDate(GetSQLFloatToDate(media), QStringLiteral("hh:nn")) +
               QStringLiteral(", NULL) AS duracaoParto ")
        << QStringLiteral("FROM")
        << QStringLiteral("( SELECT M.cdMatriz, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.nuVivo, null)) AS Vivos, ")
        << QStringLiteral("SUM(IIf(D.nuDesmamado Is Not Null, D.nuDesmamado, null)) AS Desmamados, ")
        << QStringLiteral("MAX(IIf(C.cdCobertura Is Not Null, C.Ciclo, null)) AS CicloMatriz, ")
        << QStringLiteral("MAX(IIf(C.dtCobertura Is Not Null, C.dtCobertura, null)) AS DataCobertura, ")
        << QStringLiteral("MAX(IIf(C.dtCobertura Is Not Null, IIf(C.flCompraGestante = 'S', 'C.Gest.',R.ID1), null)) AS Macho, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.dtInicioParto, null)) AS DataParto, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.nuNatimorto, null)) AS Natimortos, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.nuMumificado, null)) AS Mumificados, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.nuMortoAoNascer, null)) AS MortosAoNascer, ")
        << QStringLiteral("MAX(IIf(P.cdParto Is Not Null, P.PesoLeitegada, 0)) AS PesoLeitegadaNasc, ")
        << QStringLiteral("MAX(IIf(D.dtDesmame Is Not Null, D.dtDesmame, null)) AS DataDesmame, ")
        << QStringLiteral("SUM(IIf(D.PesoLeitegada Is Not Null, D.PesoLeitegada, 0)) AS PesoLeitegadaDesm, ")
        << QStringLiteral("SUM(IIF(P.cdParto IS NOT NULL, P.dtInicioParto-C.dtCobertura, 0)) AS PeriodoGestacao, ")
        << QStringLiteral("SUM( IIF(P.cdParto Is Not Null, 1, 0) ) AS TotalPartos, ")
        << QStringLiteral("SUM( IIF(P.cdParto Is Not Null, ((P.HoraFimParto + (24 * (P.dtFimParto-P.dtInicioParto))) - P.HoraInicioParto), 0) ) AS Tempo, ")
        << QStringLiteral("MAX(IIF(D.dtDesmame IS NOT NULL, D.dtDesmame-P.dtInicioParto, 0)) AS PeriodoLactacao, ")
        << QStringLiteral("MAX(IIf(P.cdParto IS NOT NULL, P.cdTipoParto, null)) as cdTipoParto ")
        << QStringLiteral("FROM emrMatriz AS M ")
        << QStringLiteral("INNER JOIN emrCobertura AS C ON C.cdMatriz = M.cdMatriz ")
        << QStringLiteral("INNER JOIN ( SELECT CM.CDMATRIZ, MAX(CM.CDCOBERTURA) AS CDULTIMACOBERTURA, CM.CICLO ")
        << QStringLiteral("             FROM EMRCOBERTURA AS CM ")
        << QStringLiteral("             WHERE CM.flMaeDeLeite = 'N' ")
        << QStringLiteral("             AND CM.cdCobertura Is Not Null ")
        << QStringLiteral("             GROUP BY CM.CDMATRIZ, CM.CICLO ) AS UC ")
        << QStringLiteral("      ON UC.CDMATRIZ = C.CDMATRIZ AND UC.CICLO = C.CICLO ")
        << QStringLiteral("INNER JOIN emrCobertura AS UCM ON UCM.CDCOBERTURA = UC.CDULTIMACOBERTURA ")
        << QStringLiteral("LEFT JOIN emrReprodutor AS R ON R.cdReprodutor = UCM.cdReprodutor ")
        << QStringLiteral("LEFT JOIN emrParto AS P ON C.cdCobertura = P.cdCobertura ")
        << QStringLiteral("LEFT JOIN ( select ")
        << QStringLiteral("cdCobertura,")
        << QStringLiteral("max(dtDesmame) as dtDesmame,")
        << QStringLiteral("sum(nuDesmamado) as nuDesmamado,")
        << QStringLiteral("sum(PesoLeitegada) as PesoLeitegada")
        << QStringLiteral("from emrDesmame")
        << QStringLiteral("group by cdCobertura ) as D on P.cdCobertura = D.cdCobertura ")
        << filtroCiclo
        << QStringLiteral("WHERE C.flMaeDeLeite = 'N' ")
        << QStringLiteral("AND ( ((") + d + QStringLiteral("=0) AND (C.cdCobertura Is Not Null)) OR (") + d + QStringLiteral("<>0) ) ")
        << QStringLiteral("GROUP BY M.cdMatriz ) AS X ")
        << QStringLiteral("LEFT JOIN emrTipoParto as TP on TP.cdTipoParto = X.cdTipoParto ")
        << QStringLiteral("ORDER BY X.cdMatriz ");

    // The connection is taken from the data module, so without one the method stops with a clear
    // error before it touches a null pointer.
    if (!vdDataModule) throw EvdErro(QStringLiteral("O módulo de dados não foi criado."));
    // a query of its own, gone with this scope whatever happens
    auto query = std::make_unique<TvdQuery>(&vdDataModule->ADOConnection());
    // each fill stands alone: rows of an earlier call, or of the other mode, would mix in
    SQLDelete(*query, tabela, {});
    ExecutaTexto(*query, sql);
    // The real name is returned, not the logical one, so the caller can put it straight into a
    // FROM or JOIN.
    return tabela;
}

// Opens one row per sow with her lifetime totals and means, in three levels. The innermost SELECT
// sums coverings, farrowings, weanings and occurrences, tbl1 feeds the ratios built on those sums,
// and tbl2 feeds the formatted columns. A column needed outside has to be passed up through each
// level. Since the joins from emrMatriz are LEFT, a sow with no covering is listed too.
void TmrCustomSQL::RetornaResumoPartosMatriz(TvdQuery& query, const QString& cdMatriz, const QString& situacoes) {
    // Counts the coverings that are not nurse-sow ones. The 1.00 is deliberate: it makes the sum a
    // decimal, so the means divided by it keep their fractions.
    const QString cob = QStringLiteral(" SUM(IIF(C.flMaeDeLeite='N',1.00,0.00)) ");
    // Occurrences of type 3 are the ones reported as RepCio. Over the coverings they give
    // PercRepCio: 2 of them in 8 coverings make 100.00 * 2 / 8 = 25.
    const QString rep = QStringLiteral(" SUM(IIF(O.cdTipoOcorrencia=3, 1, 0)) ");
    // The later date is the first argument in these three spans. The third covers the other two:
    // with 114 days from covering to farrowing and 21 from farrowing to weaning, ciclo is 135.
    const QString gestacao = GetSQLDiferencaDias(QStringLiteral("P.dtInicioParto"), QStringLiteral("C.dtCobertura"));
    const QString lactacao = GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("P.dtInicioParto"));
    const QString ciclo = GetSQLDiferencaDias(QStringLiteral("D.dtDesmame"), QStringLiteral("C.dtCobertura"));
    // Nurse-sow coverings do not count as farrowings, yet their days do enter the mean interval
    // below through PeriodoMaeLeite.
    const QString partos = QStringLiteral(" SUM(IIF( (C.flMaeDeLeite='N') AND (P.cdParto IS NOT NULL), 1, 0)) ");
    // days as a float: an integer division would cut the mean interval to whole days
    const QString media = QStringLiteral(" ((") + GetSQLFloat(QStringLiteral("tbl1.PeriodoGestLactIDC")) +
                          QStringLiteral(" + IIF(tbl1.PeriodoMaeLeite>0,tbl1.PeriodoMaeLeite,0)) / IIF(tbl1.Partos>0,tbl1.Partos,1)) ");
    // Wraps one raw Aux column of tbl2 as a formatted column. The callers put the separating comma
    // inside the name, as in "IDCMedio,", so a column moved to the end of the list must lose it.
    auto formata = [this](const QString& aux, const QString& nome) {
        return GetSQLFormatFloat(QStringLiteral("tbl2.") + aux, QStringLiteral("#,0.00")) + QStringLiteral(" AS ") + nome;
    };

    // Divisors are replaced by 1 when they are not above zero, so a sow without farrowings or
    // weanings causes no division error. PFAAux is 365.25 over the mean interval: 280 days plus 20
    // nurse days over 2 farrowings give 150, hence 2.435. A mean that is not positive gives 0
    // there, and PFA then shows NULL. The animal's identification sits in MAX because it is not in
    // the GROUP BY.
    QStringList sql;
    sql << QStringLiteral("SELECT tbl2.cdMatriz, tbl2.ID1, tbl2.ID2, tbl2.Matriz, tbl2.nuCiclos, tbl2.nmRaca, tbl2.flEstadoReprodutivo,")
        << QStringLiteral("tbl2.EstadoReprodutivo, tbl2.Coberturas, tbl2.RepCio,")
        << formata(QStringLiteral("PercRepCioAux"), QStringLiteral("PercRepCio,")) << formata(QStringLiteral("IDCMedioAux"), QStringLiteral("IDCMedio,"))
        << formata(QStringLiteral("PeriodoGestacaoAux"), QStringLiteral("PeriodoGestacao,"))
        << QStringLiteral("tbl2.Partos, tbl2.Vivos, tbl2.TotalNasc, tbl2.TotalNatimortos, tbl2.TotalMumificados, tbl2.TotalMortosAoNascer, ")
        << QStringLiteral("tbl2.TotalPesoLeitegadaNasc, tbl2.Desmames, tbl2.Desmamados, tbl2.TotalPesoLeitegadaDesm, ")
        << QStringLiteral("tbl2.SomaDiasLactacao, tbl2.PeriodoGestLactIDC, tbl2.PeriodoMaeLeite, tbl2.QuantPartos,")
        << formata(QStringLiteral("MediaVivosAux"), QStringLiteral("MediaVivos,"))
        << formata(QStringLiteral("PercNatimortoAux"), QStringLiteral("PercNatimorto,"))
        << formata(QStringLiteral("PercMumificadoAux"), QStringLiteral("PercMumificado,"))
        << formata(QStringLiteral("PercMortoAoNascerAux"), QStringLiteral("PercMortoAoNascer,"))
        << formata(QStringLiteral("PesoNascAux"), QStringLiteral("PesoNasc,"))
        << formata(QStringLiteral("MediaDesmamadosAux"), QStringLiteral("MediaDesmamados,"))
        << formata(QStringLiteral("PesoDesmAux"), QStringLiteral("PesoDesm,"))
        << formata(QStringLiteral("DiasLactacaoAux"), QStringLiteral("DiasLactacao,"))
        << QStringLiteral("tbl2.Media, tbl2.PFAAux, ")
        << QStringLiteral("IIF(tbl2.PFAAux > 0,") + GetSQLFormatFloat(QStringLiteral("tbl2.PFAAux"), QStringLiteral("#,0.00")) +
               QStringLiteral(",NULL) AS PFA")
        << QStringLiteral("FROM ( SELECT tbl1.*,")
        << QStringLiteral("  IIF(tbl1.flEstadoReprodutivo='V',") + ComoTexto(TextoTraduzido(QStringLiteral("Vazia")), 30) + QStringLiteral(",")
        << QStringLiteral("  IIF(tbl1.flEstadoReprodutivo='G',") + ComoTexto(TextoTraduzido(QStringLiteral("Gestante")), 30) + QStringLiteral(",")
        << QStringLiteral("  ") + ComoTexto(TextoTraduzido(QStringLiteral("Lactante")), 30) + QStringLiteral(")) AS EstadoReprodutivo,")
        << QStringLiteral("  tbl1.Vivos / IIF(tbl1.Partos>0,CAST(tbl1.Partos AS DOUBLE PRECISION),1.00) AS MediaVivosAux,")
        << QStringLiteral("  100.00 * tbl1.TotalNatimortos / IIF(tbl1.TotalNasc>0,tbl1.TotalNasc,1) AS PercNatimortoAux,")
        << QStringLiteral("  100.00 * tbl1.TotalMumificados / IIF(tbl1.TotalNasc>0,tbl1.TotalNasc,1) AS PercMumificadoAux,")
        << QStringLiteral("  100.00 * tbl1.TotalMortosAoNascer / IIF(tbl1.TotalNasc>0,tbl1.TotalNasc,1) AS PercMortoAoNascerAux,")
        << QStringLiteral("  tbl1.TotalPesoLeitegadaNasc / IIF(tbl1.Vivos>0,tbl1.Vivos,1) AS PesoNascAux,")
        << QStringLiteral("  tbl1.Desmamados / IIF(tbl1.Desmames>0,CAST(tbl1.Desmames AS DOUBLE PRECISION),1.00) AS MediaDesmamadosAux,")
        << QStringLiteral("  tbl1.TotalPesoLeitegadaDesm / IIF(tbl1.Desmamados>0,tbl1.Desmamados,1) AS PesoDesmAux,")
        << QStringLiteral("  tbl1.SomaDiasLactacao / IIF(tbl1.Desmames>0,CAST(tbl1.Desmames AS DOUBLE PRECISION),1.00) AS DiasLactacaoAux,")
        << media + QStringLiteral(" AS Media,")
        << QStringLiteral(" IIF(") + media + QStringLiteral(">0, ") + getFormatedFloat(365.25) + QStringLiteral("/") + media +
               QStringLiteral(", 0) AS PFAAux")
        << QStringLiteral("  FROM ( SELECT M.cdMatriz, M.ID1, M.ID2, MAX(") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) +
               QStringLiteral(") AS Matriz,")
        << QStringLiteral("        M.nuCiclos, R.nmRaca, M.flEstadoReprodutivo,")
        << cob + QStringLiteral(" AS Coberturas,")
        << rep + QStringLiteral(" AS RepCio,")
        << QStringLiteral(" 100.00 * ") + rep + QStringLiteral("/IIF(") + cob + QStringLiteral(">0,") + cob + QStringLiteral(",1) AS PercRepCioAux,")
        << QStringLiteral("SUM(IIF(C.flMaeDeLeite='N',IDCobertura,0))/IIF(") + cob + QStringLiteral(">0,") + cob + QStringLiteral(",1.00) AS IDCMedioAux,")
        << QStringLiteral("SUM(IIF(C.flMaeDeLeite='N',") + gestacao + QStringLiteral(",0))/IIF(") + cob + QStringLiteral(">0,") + cob +
               QStringLiteral(",1) AS PeriodoGestacaoAux,")
        << partos + QStringLiteral(" AS Partos,")
        << QStringLiteral(" SUM(P.nuVivo)  AS Vivos,")
        << QStringLiteral(" SUM(P.nuVivo)+SUM(P.nuNatimorto)+SUM(P.nuMumificado)+SUM(P.nuMortoAoNascer)  AS TotalNasc,")
        << QStringLiteral("SUM(IIF(P.nuNatimorto>0,P.nuNatimorto,0)) AS TotalNatimortos, ")
        << QStringLiteral("SUM(IIF(P.nuMumificado>0,P.nuMumificado,0)) AS TotalMumificados, ")
        << QStringLiteral("SUM(IIF(P.nuMortoAoNascer>0,P.nuMortoAoNascer,0)) AS TotalMortosAoNascer, ")
        << QStringLiteral("SUM(P.PesoLeitegada) AS TotalPesoLeitegadaNasc, ")
        << QStringLiteral(" COUNT(D.cdDesmame)  AS Desmames,")
        << QStringLiteral(" SUM(D.nuDesmamado)  AS Desmamados,")
        << QStringLiteral("SUM(D.PesoLeitegada) AS TotalPesoLeitegadaDesm, ")
        << QStringLiteral("SUM(IIF(D.cdDesmame IS NOT NULL,") + lactacao + QStringLiteral(",0)) AS SomaDiasLactacao,")
        << QStringLiteral(" SUM(IIF((C.flMaeDeLeite='N') AND (D.cdDesmame IS NOT NULL),") + ciclo +
               QStringLiteral("+IIF(C.IDCobertura>0,C.IDCobertura,0),0))  AS PeriodoGestLactIDC,")
        << QStringLiteral(" SUM(IIF((C.flMaeDeLeite='S') AND (D.cdDesmame IS NOT NULL),") + ciclo +
               QStringLiteral("+IIF(C.IDCobertura>0,C.IDCobertura,0),0))  AS PeriodoMaeLeite,")
        << QStringLiteral(" SUM(IIF((C.flMaeDeLeite='N') AND (P.cdParto IS NOT NULL) AND (D.cdDesmame IS NOT NULL), 1, 0))  AS QuantPartos")
        << QStringLiteral("        FROM emrMatriz AS M")
        << QStringLiteral("        LEFT JOIN emrRaca AS R ON R.cdRaca = M.cdRaca")
        << QStringLiteral("        LEFT JOIN emrCobertura AS C ON C.cdMatriz = M.cdMatriz")
        << QStringLiteral("        LEFT JOIN emrParto AS P ON P.cdCobertura = C.cdCobertura")
        << QStringLiteral("        LEFT JOIN emrDesmame AS D ON D.cdCobertura = C.cdCobertura")
        << QStringLiteral("        LEFT JOIN emrOcorrencia AS O ON O.cdCobertura = C.cdCobertura")
        << QStringLiteral("        WHERE M.") + FiltroEmpresa();
    // Both optional filters belong to the innermost SELECT and must be added before the GROUP BY
    // line, so that the sums are made only for the sows wanted. A blank argument leaves its filter
    // out.
    if (!cdMatriz.trimmed().isEmpty()) sql << QStringLiteral("      AND M.cdMatriz =") + CodigoSQL(cdMatriz);
    if (!situacoes.trimmed().isEmpty()) sql << QStringLiteral("      AND M.flSituacao IN (") + ListaTextosSQL(situacoes) + QStringLiteral(")");
    sql << QStringLiteral("        GROUP BY M.cdMatriz, M.ID1, M.ID2, M.nuCiclos, R.nmRaca, M.flEstadoReprodutivo ) tbl1 ) tbl2")
        << QStringLiteral("   ORDER BY ID1");
    AbreTexto(query, sql);
}

// Lists the active sows with nuCiclos = 0 with the number and date of their next heat. The number
// is the recorded heats, occurrences of type 5, plus one; the date is 21 days after the last of
// them, or the entry date when there is none. Two heats with the last on 10 May give number 3,
// 'Terceiro', expected on 31 May.
void TmrCustomSQL::RetornaCiosPrevistos(TvdQuery& query, const QString& cios, const QDate& inicio, const QDate& fim, int idadeMinima,
                                        int idadeMaxima) {
    // Quant comes from a LEFT JOIN and is null for a sow with no recorded heat; null plus one
    // stays null, and coalesce turns it into 1. The expression is kept as text because the WHERE
    // clause cannot see the alias Cios of its own SELECT and has to repeat it.
    const QString k = QStringLiteral(" coalesce( (O.Quant + 1) ,1)");
    const QString u = QStringLiteral(" O.dtUltimaOco ");
    const QString previsto = GetSQLDiasAdd(u, 21);
    // Age today, shown as Idade and used by the age limits. IdadePrevisao is another figure: the
    // age on the expected date.
    const QString idade = GetSQLDiasAteHoje(QStringLiteral("M.dtNascimento"));
    // The join to O1 repeats a sow for each of her occurrences. The last condition brings her back
    // to one row by keeping the occurrence whose code is the highest of type 5, or the single
    // empty row of a sow with no occurrences at all.
    QStringList sql;
    sql << QStringLiteral("SELECT tbl1.*, ")
        << QStringLiteral("IIF(tbl1.Cios=1,'Primeiro',IIF(tbl1.Cios=2,'Segundo',IIF(tbl1.Cios=3,'Terceiro',")
        << QStringLiteral("   IIF(tbl1.Cios=4,'Quarto',IIF(tbl1.Cios=5,'Quinto',IIF(tbl1.Cios=6,'Sexto',")
        << QStringLiteral("   'Acima do Sexto')))))) AS CioPrevisto,")
        << GetSQLDiferencaDias(QStringLiteral("tbl1.DataPrevisao"), QStringLiteral("tbl1.dtNascimento")) + QStringLiteral(" AS IdadePrevisao")
        << QStringLiteral("FROM (")
        << QStringLiteral("     SELECT M.cdMatriz, M.ID1,")
        << QStringLiteral("     ") + RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R")) + QStringLiteral(" AS Matriz,")
        << QStringLiteral("     M.dtEntrada, M.dtNascimento, R.nmRaca, E.nmEntidade,")
        << QStringLiteral("     ") + GetSQLDiasAteHoje(QStringLiteral("M.dtEntrada")) + QStringLiteral(" AS Dias, ") + idade + QStringLiteral(" AS Idade,")
        << QStringLiteral("     coalesce(") + k + QStringLiteral(",1) AS Cios,")
        << QStringLiteral("     ") + u + QStringLiteral(" AS DataOcorrencia,")
        << QStringLiteral("     IIF(") + k + QStringLiteral(">1,") + previsto + QStringLiteral(",M.dtEntrada) AS DataPrevisao")
        << QStringLiteral("     FROM (((emrMatriz AS M LEFT JOIN emrRaca AS R ON M.cdRaca = R.cdRaca)")
        << QStringLiteral("     LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade)")
        << QStringLiteral("     LEFT JOIN emrOcorrencia AS O1 ON O1.cdMatriz = M.cdMatriz")
        << QStringLiteral("     LEFT JOIN ( SELECT cdMatriz, COUNT(cdOcorrencia) AS Quant, MAX(dtOcorrencia) AS dtUltimaOco, MAX(cdOcorrencia) AS cdUltimaOco ")
        << QStringLiteral("                  FROM emrOcorrencia WHERE cdTipoOcorrencia=5 GROUP BY cdMatriz")
        << QStringLiteral("                ) AS O ON O.cdMatriz = M.cdMatriz)")
        << QStringLiteral("     WHERE M.") + FiltroEmpresa() << QStringLiteral("     AND M.flSituacao = 'A'") << QStringLiteral("     AND M.nuCiclos = 0")
        << QStringLiteral("     AND ( ((O1.cdOcorrencia IS NOT NULL) AND (O1.cdOcorrencia = O.cdUltimaOco))")
        << QStringLiteral("             OR ") << QStringLiteral("           (O1.cdOcorrencia IS NULL)") << QStringLiteral("          )");
    // The list is compared with the heat to come, not with those already recorded: "2" finds the
    // sows with exactly one on record.
    if (!cios.trimmed().isEmpty()) sql << QStringLiteral("     AND ") + k + QStringLiteral(" IN (") + ListaCodigosSQL(cios) + QStringLiteral(")");
    // Zero or less switches an age limit off. Both limits include their own value, and a sow with
    // no birth date fails either one, since a comparison with null is not true.
    if (idadeMinima > 0) sql << QStringLiteral("     AND ") + idade + QStringLiteral(">=") + QString::number(idadeMinima);
    if (idadeMaxima > 0) sql << QStringLiteral("     AND ") + idade + QStringLiteral("<=") + QString::number(idadeMaxima);
    // Adds one date limit on the same date that DataPrevisao shows, so it has to make the same
    // choice: last heat plus 21 days from the second heat on, entry date for the first. If the
    // rule for DataPrevisao changes, this test must change with it. From 1 June on, a last heat on
    // 12 May stays, expected on 2 June, and one on 10 May falls out.
    auto limite = [&](const QDate& data, const QString& op) {
        const QString dt = getFormatedDate(data);
        sql << QStringLiteral("     AND ( ( (") + k + QStringLiteral(">1) AND ((") + previsto + QStringLiteral(") ") + op + QStringLiteral(" ") + dt +
                   QStringLiteral(" ) )")
            << QStringLiteral("           OR")
            << QStringLiteral("          ( ( ((") + k + QStringLiteral(" <=1) or (O.Quant is null)) ) AND (M.dtEntrada ") + op + QStringLiteral(" ") + dt +
                   QStringLiteral(") )")
            << QStringLiteral("          )");
    };
    // Each limit is a separate AND group, so one may be given without the other; together they
    // form a range that includes both days.
    if (DataInformada(inicio)) limite(inicio, QStringLiteral(">="));
    if (DataInformada(fim)) limite(fim, QStringLiteral("<="));
    sql << QStringLiteral(") tbl1") << QStringLiteral("     ORDER BY tbl1.DataPrevisao, tbl1.ID1");
    AbreTexto(query, sql);
}

// Writes one room and one pen to the rows marked 'S' in the LocalizacaoMatriz work table, first in
// the caller's table and then in emrMatriz. That work table must already be filled, with cdMatriz,
// flMarcar and a column named like chave. Both fields are written each time, so a caller who wants
// to change only the room must still pass the current pen.
void TmrCustomSQL::AtualizaLocalizacaoMatrizes(TvdQuery& query, const QString& tabela, const QString& chave, const QString& cdSala,
                                               const QString& nuBaia) {
    // Table and key names enter the SQL unquoted. Checking both at the top means that a bad name
    // is caught before either update has run.
    const QString alvo = ExigeIdentificadorSQL(tabela.trimmed()), coluna = ExigeIdentificadorSQL(chave.trimmed());
    const QString sala = CodigoOuNulo(cdSala), baia = TextoOuNulo(*this, nuBaia);
    const QString localizacao = RetornaTabelaTemp(QStringLiteral("LocalizacaoMatriz"));
    // The query may still be open on the caller's earlier rows; it is closed before being used for
    // statements that return none.
    query.Close();
    // There is only a WHEN MATCHED branch, so a marked row without a counterpart is passed over
    // and nothing is inserted. The key column must have the same name in the target and in the
    // work table.
    ExecutaTexto(query, {QStringLiteral("MERGE INTO ") + alvo + QStringLiteral(" AS tbl USING ") + localizacao + QStringLiteral(" AS X"),
                         QStringLiteral("ON tbl.") + coluna + QStringLiteral(" = X.") + coluna, QStringLiteral("AND X.flMarcar = 'S'"),
                         QStringLiteral("WHEN MATCHED THEN"),
                         QStringLiteral("UPDATE SET tbl.cdSala =") + sala + QStringLiteral(", tbl.nuBaia =") + baia});
    // The same marks are applied to the sow's own record, this time by cdMatriz, so that her room
    // and pen agree with the table updated above. A change to the fields set in one statement
    // belongs in the other as well.
    ExecutaTexto(query, {QStringLiteral("MERGE INTO emrMatriz AS tbl USING ") + localizacao + QStringLiteral(" AS X"),
                         QStringLiteral("ON tbl.cdMatriz = X.cdMatriz"), QStringLiteral("AND X.flMarcar = 'S'"),
                         QStringLiteral("WHEN MATCHED THEN"),
                         QStringLiteral("UPDATE SET tbl.cdSala =") + sala + QStringLiteral(", tbl.nuBaia =") + baia});
}
