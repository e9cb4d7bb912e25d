/*
 * Builds the SQL of ten farm and period queries as text and opens them for the survey layouts.
 * Calcula runs the Abre methods in a fixed order and reports progress between them; each method
 * fills its own public query. Figures from the stock, index and forecast routines are prepared
 * through the scratch query m_aux and reach the final SQL as number literals, temporary tables or
 * join fragments. Nested SELECTs name the figures so that an outer level can add them up. The free
 * functions at the end write the farm and period labels.
 */
#include "customers/norvia/EnqueteNorvia.h"

#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLEstoqueRebanho.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"

#include <QStringList>

namespace {

// Dates enter the SQL as literal text in the form mrSQLFirebird gives, so these queries have no
// date parameters to bind.
QString data(const QDate& d) { return mrSQLFirebird.getFormatedDate(d); }
// Both ends are included: with inicio equal to fim, the condition still matches that one day.
QString entre(const QString& coluna, const QDate& inicio, const QDate& fim) {
    return coluna + QStringLiteral(" >= ") + data(inicio) + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + data(fim);
}
// 0 when the value is not above 0 (a sum over no rows among them).
QString zero(const QString& x) { return QStringLiteral("IIF((") + x + QStringLiteral(") > 0, (") + x + QStringLiteral("), 0)"); }
QString n(qint64 v) { return QString::number(v); }

void abre(TvdQuery& q, const QStringList& linhas) {
    // Closing first lets the same object be opened again for another farm or period, and clearing
    // keeps the new lines from being appended to the previous statement.
    q.Close();
    q.SQL().clear();
    q.SQL() << linhas;
    q.Open();
}

// Culls (2) or deaths (1) of sows of the farm in the period, by the sow's cycle count now.
QString ocorrenciasMatrizes(const QString& emp, int tipo, const QString& ciclos, const QDate& inicio, const QDate& fim,
                            const QString& extra = {}) {
    // The result is a subselect in parentheses, ready to stand as a column or inside zero().
    // ciclos is an operator with its value: "> 0" becomes "AND M.nuCiclos > 0", and an empty text
    // drops the cycle filter. extra is appended as it is, so it must bring its own leading " AND
    // ".
    return QStringLiteral("(SELECT COUNT(*) FROM emrOcorrencia O INNER JOIN emrMatriz M ON M.cdMatriz = O.cdMatriz WHERE O.cdEmpresa = ") +
           emp + QStringLiteral(" AND O.cdTipoOcorrencia = ") + n(tipo) + QStringLiteral(" AND ") + entre(QStringLiteral("O.dtOcorrencia"), inicio, fim) +
           (ciclos.isEmpty() ? QString() : QStringLiteral(" AND M.nuCiclos ") + ciclos) + extra + QLatin1Char(')');
}

}  // namespace

// m_aux uses the same connection as the ten result queries; qyGeral may read the temporary herd
// table that the stock routine has rebuilt through m_aux.
TEnqueteNorvia::TEnqueteNorvia(TvdConnection& conexao)
    : qyGeral(&conexao), qyParicoes(&conexao), qyDesmames(&conexao), qyCoberturas(&conexao), qyIDC(&conexao), qyParidas(&conexao),
      qyPartos(&conexao), qyRacao(&conexao), qyPeso(&conexao), qyOcorrencia(&conexao), m_aux(&conexao) {}

// The order must match NomesPipelines() index by index, because position is all that pairs a query
// with its name. The pointers lead to members, so they are valid only while this object lives.
std::array<TvdQuery*, 10> TEnqueteNorvia::Consultas() {
    return {&qyGeral, &qyParicoes, &qyDesmames, &qyCoberturas, &qyIDC, &qyParidas, &qyPartos, &qyRacao, &qyPeso, &qyOcorrencia};
}

const std::array<const char*, 10>& TEnqueteNorvia::NomesPipelines() {
    static const std::array<const char*, 10> nomes{"ppGeral", "plParicoes", "plDesmames", "plCoberturas", "plIDC",
                                                   "plParidas", "plPartos",  "plRacao",    "plPeso",       "plOcorrencia"};
    return nomes;
}

// Positions 1 and 2 are reported before any query opens, then 3 to 12 after the ten queries. A
// false at 3 therefore leaves only qyGeral opened by this run, and a false at 12 still returns
// false although all ten are open. Without a callback the run goes to the end.
bool TEnqueteNorvia::Calcula(const QString& cdEmpresa, const QDate& inicio, const QDate& fim, const TPassoEnquete& passo) {
    const auto segue = [&](int posicao) { return !passo || passo(posicao); };
    using Abre = void (TEnqueteNorvia::*)(const QString&, const QDate&, const QDate&);
    // This order fixes what a progress position means: entry i, counted from 0, has just been
    // opened when position i + 3 is reported.
    static const Abre ordem[] = {&TEnqueteNorvia::AbreGeral,   &TEnqueteNorvia::AbreParicoes, &TEnqueteNorvia::AbreDesmames,
                                 &TEnqueteNorvia::AbreCoberturas, &TEnqueteNorvia::AbreIDC,   &TEnqueteNorvia::AbreParidas,
                                 &TEnqueteNorvia::AbrePartos,  &TEnqueteNorvia::AbreRacao,    &TEnqueteNorvia::AbrePeso,
                                 &TEnqueteNorvia::AbreOcorrencia};
    if (!segue(1) || !segue(2)) return false;
    int posicao = 2;
    for (Abre a : ordem) {
        (this->*a)(cdEmpresa, inicio, fim);
        if (!segue(++posicao)) return false;
    }
    return true;
}

// Works in two phases. First the stock routines count the herd at fim through m_aux, and the
// counts are kept in local variables. Then one statement is built in three levels: S sums the
// sales, X names the single figures, and the outer SELECT adds figures of X, since a column alias
// cannot be used by its neighbours in the same SELECT list.
void TEnqueteNorvia::AbreGeral(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    using TER = TmrSQLEstoqueRebanho;
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // the herd at the end date, counted first and written as literals
    TER::GeraEstoqueMatrizesData(m_aux, fim);
    // The herd of the date is generated first and then read by state; both calls need the same
    // date and the same scratch query.
    TER::RetornaEstoqueMatrizesEstado(m_aux, 1, fim);
    qint64 P = 0, L = 0, G = 0, A = 0, V = 0;
    for (m_aux.First(); !m_aux.Eof(); m_aux.Next()) {
        const qint64 qt = m_aux.FieldByName(QStringLiteral("Quantidade")).AsInteger();
        // Rows of priority 1 go to L, reported as Leitoas, and skip the split by state. For
        // example, 20 animals of priority 1 and other rows of 70 "G", 15 "L" and 5 "V" give L =
        // 20, P = 90, G = 70, A = 15 and V = 5. State "L" is added to A, not to the variable L.
        if (m_aux.FieldByName(QStringLiteral("Prioridade")).AsInteger() == 1) {
            L += qt;
            continue;
        }
        P += qt;
        // Trimmed so that blanks padding the column do not defeat the comparison with a single
        // letter. A state other than the three below still counts in P, so G + A + V can be less
        // than P.
        const QString estado = m_aux.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString().trimmed();
        if (estado == QLatin1String("G")) G += qt;
        else if (estado == QLatin1String("L")) A += qt;
        else if (estado == QLatin1String("V")) V += qt;
    }
    // Reuses m_aux, so the loop over the sow rows has to be finished by now.
    TER::GeraEstoqueReprodutores(m_aux, fim);
    const qint64 B = TER::RetornaEstoqueReprodutores(m_aux, QStringLiteral("'A'"), fim, false);
    // Phase 2 alone becomes LeitoesMat, while phases 3 and 4 are added together as LeitoesCre.
    const qint64 M = mrSQLFirebird.RetornaTotalAnimaisFase(m_aux, QStringLiteral("2"), fim);
    const qint64 C = mrSQLFirebird.RetornaTotalAnimaisFase(m_aux, QStringLiteral("3"), fim) +
                     mrSQLFirebird.RetornaTotalAnimaisFase(m_aux, QStringLiteral("4"), fim);

    // culled sows still on the farm: the rebuilt herd for a past date, the register otherwise
    const QString rebanho = TER::DataPassada(fim) ? RetornaTabelaTemp(QStringLiteral("Estoque")) + QStringLiteral(" EM WHERE 1 = 1")
                                                  : QStringLiteral("emrMatriz EM WHERE EM.cdEmpresa = ") + emp;
    // Both herd sources already end in a WHERE condition, which is why these counts can continue
    // with AND. The rebuilt table gets no farm filter here, so cdEmpresa has to be the farm the
    // stock routine worked on. nuCiclos separates sows with a cycle from gilts with none, so no
    // animal falls in both counts.
    const QString descFemeas = QStringLiteral("(SELECT COUNT(*) FROM ") + rebanho + QStringLiteral(" AND EM.flSituacao = 'D' AND EM.nuCiclos > 0)");
    const QString descMarras = QStringLiteral("(SELECT COUNT(*) FROM ") + rebanho + QStringLiteral(" AND EM.flSituacao = 'D' AND EM.nuCiclos = 0)");

    // Shared by the count, the age and the weight of these sales, so that the three describe the
    // same movements. The age is a total weighted by animals, not a mean: 100 animals sold at 60
    // days and 50 at 66 give 6000 + 3300 = 9300. ABS makes the sums independent of the sign stored
    // in the quantity.
    const QString integracao = QStringLiteral("MV.cdFase IN (3, 4) AND MV.flTipoVenda = 'N'");
    const QString periodoOco = entre(QStringLiteral("O.dtOcorrencia"), inicio, fim);
    // The counts from m_aux are written in as numbers: with B = 4, L = 20 and P = 90,
    // Reprodutores0 is 114. If 3 culled sows and 1 culled gilt are still on the farm,
    // TotalReprodutores becomes 118, and a Vazias0 of 5 becomes Vazias 9. Figures added in the
    // outer SELECT are first passed through zero() or are plain counts, because one NULL operand
    // would make the whole total NULL. MortesCreche is not wrapped and stays NULL when there were
    // no such movements.
    abre(qyGeral,
         {QStringLiteral("SELECT X.*,"),
          QStringLiteral("X.Vazias0 + X.DescartesFemeasnaGranja + X.DescartesMarrasnaGranja AS Vazias,"),
          QStringLiteral("X.Reprodutores0 + X.DescartesFemeasnaGranja + X.DescartesMarrasnaGranja AS TotalReprodutores,"),
          QStringLiteral("X.Reprodutores0 + X.DescartesFemeasnaGranja + X.DescartesMarrasnaGranja + X.LeitoesMat + X.LeitoesCre AS TotalAnimais,"),
          QStringLiteral("X.VendidosIntegracao + X.VendidosTerceiros + X.VendidosFrigorifico AS TotalAnimaisVendidos,"),
          QStringLiteral("X.MortesLeitoas + X.MortesMachos AS MortesLeitoasEMachos,"),
          QStringLiteral("X.DescartesMarras + X.DescartesMatriz AS TotalDescartesFemeas,"),
          QStringLiteral("X.DescartesMarras + X.DescartesFemeasRepCio AS DescartesRepCioEMarras,"),
          QStringLiteral("X.DescartesMarras + X.DescartesMachos AS TotalDescartes,"),
          QStringLiteral("X.ReposicaoFemeas + X.ReposicaoMachos AS TotalReposicao"),
          QStringLiteral("FROM (SELECT"),
          n(P) + QStringLiteral(" AS Porcas, ") + n(L) + QStringLiteral(" AS Leitoas, ") + n(G) + QStringLiteral(" AS Gestantes, ") + n(A) +
              QStringLiteral(" AS Lactantes, ") + n(B) + QStringLiteral(" AS Cachacos, ") + n(M) + QStringLiteral(" AS LeitoesMat, ") + n(C) +
              QStringLiteral(" AS LeitoesCre, ") + n(V) + QStringLiteral(" AS Vazias0, ") + n(B + L + P) + QStringLiteral(" AS Reprodutores0,"),
          descFemeas + QStringLiteral(" AS DescartesFemeasnaGranja,"), descMarras + QStringLiteral(" AS DescartesMarrasnaGranja,"),
          zero(QStringLiteral("S.VI")) + QStringLiteral(" AS VendidosIntegracao, ") + zero(QStringLiteral("S.VT")) +
              QStringLiteral(" AS VendidosTerceiros, ") + zero(QStringLiteral("S.VF")) + QStringLiteral(" AS VendidosFrigorifico,"),
          zero(mrSQLFirebird.GetSQLInt(QStringLiteral("S.IdadeVI"))) + QStringLiteral(" AS IdadeAnimaisVendidos,"),
          QStringLiteral("IIF(S.PesoVI > 0, ") + mrSQLFirebird.GetSQLFormatFloat(QStringLiteral("S.PesoVI"), QStringLiteral("#,0.00")) +
              QStringLiteral(", '0') AS PesoAnimaisVendidos,"),
          zero(ocorrenciasMatrizes(emp, 1, QStringLiteral("> 0"), inicio, fim)) + QStringLiteral(" AS MortesMatrizes,"),
          zero(ocorrenciasMatrizes(emp, 1, QStringLiteral("= 0"), inicio, fim)) + QStringLiteral(" AS MortesLeitoas,"),
          zero(QStringLiteral("(SELECT COUNT(*) FROM emrOcorrencia O WHERE O.cdEmpresa = ") + emp +
               QStringLiteral(" AND O.cdTipoOcorrencia = 1 AND O.cdReprodutor IS NOT NULL AND ") + periodoOco + QLatin1Char(')')) +
              QStringLiteral(" AS MortesMachos,"),
          QStringLiteral("(SELECT SUM(ABS(MC.qtAnimais)) FROM emrMovAnimais MC WHERE MC.cdEmpresa = ") + emp +
              QStringLiteral(" AND MC.flTipo = 'O' AND MC.cdFase IN (3, 4) AND ") + entre(QStringLiteral("MC.dtMovimentacao"), inicio, fim) +
              QStringLiteral(") AS MortesCreche,"),
          zero(ocorrenciasMatrizes(emp, 2, QStringLiteral("= 0"), inicio, fim)) + QStringLiteral(" AS DescartesMarras,"),
          zero(ocorrenciasMatrizes(emp, 2, QStringLiteral("> 0"), inicio, fim)) + QStringLiteral(" AS DescartesMatriz,"),
          zero(ocorrenciasMatrizes(emp, 2, {}, inicio, fim, QStringLiteral(" AND O.cdCausa = 1"))) + QStringLiteral(" AS DescartesFemeasRepCio,"),
          zero(ocorrenciasMatrizes(emp, 2, {}, inicio, fim, QStringLiteral(" AND O.cdCausa <> 1"))) +
              QStringLiteral(" AS DescartesFemeasOutrasCausas,"),
          zero(QStringLiteral("(SELECT COUNT(*) FROM emrVenda VR WHERE VR.cdEmpresa = ") + emp +
               QStringLiteral(" AND VR.cdReprodutor IS NOT NULL AND ") + entre(QStringLiteral("VR.dtVenda"), inicio, fim) + QLatin1Char(')')) +
              QStringLiteral(" AS DescartesMachos,"),
          // not from the farm's own growing lots
          zero(QStringLiteral("(SELECT COUNT(*) FROM emrMatriz RM WHERE RM.cdEmpresa = ") + emp + QStringLiteral(" AND ") +
               entre(QStringLiteral("RM.dtEntrada"), inicio, fim) + QStringLiteral(" AND RM.CicloEntrada = 0 AND RM.cdMovAnimais IS NULL)")) +
              QStringLiteral(" AS ReposicaoFemeas,"),
          zero(QStringLiteral("(SELECT COUNT(*) FROM emrReprodutor RR WHERE RR.cdEmpresa = ") + emp + QStringLiteral(" AND ") +
               entre(QStringLiteral("RR.dtEntrada"), inicio, fim) + QStringLiteral(" AND RR.flEhSemen = 'N' AND RR.cdMovAnimais IS NULL)")) +
              QStringLiteral(" AS ReposicaoMachos"),
          // the sales of the period summed once
          QStringLiteral("FROM (SELECT SUM(IIF(") + integracao + QStringLiteral(", ABS(MV.qtAnimais), 0)) AS VI,"),
          QStringLiteral("SUM(IIF(MV.cdFase IN (3, 4) AND MV.flTipoVenda = 'L', ABS(MV.qtAnimais), 0)) AS VT,"),
          QStringLiteral("SUM(IIF(MV.cdFase = 7, ABS(MV.qtAnimais), 0)) AS VF,"),
          QStringLiteral("SUM(IIF(") + integracao + QStringLiteral(", (MV.dtMovimentacao - MV.dtNascimento) * ABS(MV.qtAnimais), NULL)) AS IdadeVI,"),
          QStringLiteral("SUM(IIF(") + integracao + QStringLiteral(", MV.Peso, NULL)) AS PesoVI"),
          QStringLiteral("FROM emrMovAnimais MV WHERE MV.cdEmpresa = ") + emp + QStringLiteral(" AND MV.flTipo = 'V' AND ") +
              entre(QStringLiteral("MV.dtMovimentacao"), inicio, fim) + QStringLiteral(") S) X")});
}

void TEnqueteNorvia::AbreParicoes(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // The four figures of the inner SELECT are 0, not NULL, in a period without farrowings, so the
    // outer total is 0 as well. TotalMortosAoNascer joins two columns: 4 in nuMortoAoNascer and 2
    // in nuNatimorto give 6, and with 110 live and 3 mummified TotalNascidos is 119.
    abre(qyParicoes, {QStringLiteral("SELECT X.*, X.TotalVivos + X.TotalMumificados + X.TotalMortosAoNascer AS TotalNascidos FROM ("),
                      QStringLiteral("SELECT COUNT(P.cdParto) AS Partos, ") + zero(QStringLiteral("SUM(P.nuVivo)")) + QStringLiteral(" AS TotalVivos, ") +
                          zero(QStringLiteral("SUM(P.nuMumificado)")) + QStringLiteral(" AS TotalMumificados, ") +
                          zero(QStringLiteral("SUM(P.nuMortoAoNascer)")) + QStringLiteral(" + ") + zero(QStringLiteral("SUM(P.nuNatimorto)")) +
                          QStringLiteral(" AS TotalMortosAoNascer"),
                      // nurse-sow matings left out
                      QStringLiteral("FROM emrParto P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"),
                      QStringLiteral("WHERE P.cdEmpresa = ") + emp + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND ") +
                          entre(QStringLiteral("P.dtInicioParto"), inicio, fim),
                      QStringLiteral(") X")});
}

void TEnqueteNorvia::AbreDesmames(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // Counts final weanings by a condition on the weaning or its mating. It does not join
    // emrParto, so a weaning whose mating has no farrowing row is counted here although it adds
    // nothing to the sums of the main SELECT.
    const auto conta = [&](const QString& condicao) {
        return QStringLiteral("(SELECT COUNT(*) FROM emrDesmame D2 INNER JOIN emrCobertura C2 ON C2.cdCobertura = D2.cdCobertura WHERE D2.cdEmpresa = ") +
               emp + QStringLiteral(" AND D2.flDesmameParcial = 'N' AND ") + entre(QStringLiteral("D2.dtDesmame"), inicio, fim) +
               QStringLiteral(" AND ") + condicao + QLatin1Char(')');
    };
    // The three counts do not overlap: 40 weanings with animals, 2 with zero or NULL and 3 of
    // nurse sows give TotalDesmames 45 and LotesDesmamados 43. Desmamados adds the partial
    // weanings of the same matings, taken from 400 days before the period, so that animals weaned
    // early still count when the final weaning falls inside it. The partials are grouped by mating
    // before the join; joined singly, they would repeat the final weaning's row and inflate its
    // sums. With no final weaning, Desmamados stays NULL, because NULL + 0 is NULL.
    abre(qyDesmames,
         {QStringLiteral("SELECT X.*, X.DESMAMES + X.NULOS + X.MAEDELEITE AS TotalDesmames, X.DESMAMES + X.MAEDELEITE AS LotesDesmamados FROM ("),
          QStringLiteral("SELECT SUM(D.nuDesmamado) + ") + zero(QStringLiteral("SUM(PA.Parciais)")) + QStringLiteral(" AS Desmamados,"),
          zero(QStringLiteral("SUM(P.nuVivo)")) + QStringLiteral(" AS VivosDosDesmamados,"),
          mrSQLFirebird.GetSQLInt(QStringLiteral("SUM(D.dtDesmame - P.dtMediaNascimento)")) + QStringLiteral(" AS DiasAmamentacao,"),
          conta(QStringLiteral("C2.flMaeDeLeite = 'N' AND D2.nuDesmamado > 0")) + QStringLiteral(" AS DESMAMES,"),
          conta(QStringLiteral("C2.flMaeDeLeite = 'N' AND (D2.nuDesmamado = 0 OR D2.nuDesmamado IS NULL)")) + QStringLiteral(" AS NULOS,"),
          conta(QStringLiteral("C2.flMaeDeLeite = 'S'")) + QStringLiteral(" AS MAEDELEITE"),
          QStringLiteral("FROM emrDesmame D INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura"),
          QStringLiteral("INNER JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura"),
          // the partial weanings of each mating, summed once per mating
          QStringLiteral("LEFT JOIN (SELECT DP.cdCobertura, SUM(DP.nuDesmamado) AS Parciais FROM emrDesmame DP WHERE DP.cdEmpresa = ") + emp +
              QStringLiteral(" AND DP.flDesmameParcial = 'S' AND ") + entre(QStringLiteral("DP.dtDesmame"), inicio.addDays(-400), fim) +
              QStringLiteral(" GROUP BY DP.cdCobertura) PA ON PA.cdCobertura = D.cdCobertura"),
          QStringLiteral("WHERE D.cdEmpresa = ") + emp + QStringLiteral(" AND D.flDesmameParcial = 'N' AND ") +
              entre(QStringLiteral("D.dtDesmame"), inicio, fim),
          QStringLiteral(") X")});
}

void TEnqueteNorvia::AbreCoberturas(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // Two windows meet in one row. The main SELECT takes the matings of the period moved back by
    // kDiasCoberturasEnquete, and the LEFT JOIN keeps those without a farrowing, so Partos can be
    // set against CoberturasAntesPeriodo. In a year that is not a leap year, 1 January to 31 March
    // looks at matings from 4 September to 2 December. CoberturasPeriodo and RepCio use the period
    // itself. The farrowings are tied to their mating, not filtered by date.
    abre(qyCoberturas,
         {QStringLiteral("SELECT COUNT(C.cdCobertura) AS CoberturasAntesPeriodo, SUM(IIF(P.cdParto IS NOT NULL, 1, 0)) AS Partos,"),
          QStringLiteral("(SELECT COUNT(*) FROM emrCobertura C2 WHERE C2.cdEmpresa = ") + emp + QStringLiteral(" AND C2.flMaeDeLeite = 'N' AND ") +
              entre(QStringLiteral("C2.dtCobertura"), inicio, fim) + QStringLiteral(") AS CoberturasPeriodo,"),
          QStringLiteral("(SELECT COUNT(*) FROM emrOcorrencia O WHERE O.cdEmpresa = ") + emp + QStringLiteral(" AND O.cdTipoOcorrencia = 3 AND ") +
              entre(QStringLiteral("O.dtOcorrencia"), inicio, fim) + QStringLiteral(") AS RepCio"),
          QStringLiteral("FROM emrCobertura C LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura"),
          QStringLiteral("WHERE C.cdEmpresa = ") + emp + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND ") +
              entre(QStringLiteral("C.dtCobertura"), inicio.addDays(-kDiasCoberturasEnquete), fim.addDays(-kDiasCoberturasEnquete))});
}

void TEnqueteNorvia::AbreIDC(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    using TI = TmrSQLIndicesDesempenho;
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    const QString S = data(inicio), E = data(fim);
    // Has to run before the fragments below are requested, with the same two date literals, as it
    // prepares the tables for the index routines.
    TI::PreparaTabelasIndices(m_aux, S, E, false);
    // The same field and key texts go to the four index routines, while here their marker is
    // replaced by the alias emp of the farm table. The first subselect thus yields the farm
    // columns that the fragments are joined to.
    const QString campo = ConvencoesSQL::CampoEmpresa(), chave = ConvencoesSQL::ChaveEmpresa(mrSQLFirebird);
    // SOMAIDC is left as it comes and may be NULL, whereas the terms of TOTALIDC go through zero()
    // one by one, so a missing kind of occurrence does not wipe out the total. The FROM opens four
    // parentheses that are not closed here: the four fragments appended below have to close them,
    // so adding or dropping a fragment also means changing this line.
    QStringList l{QStringLiteral("SELECT C.SomaIDC AS SOMAIDC,"),
                  zero(QStringLiteral("C.SomaIDC")) + QStringLiteral(" + ") + zero(QStringLiteral("O.SOMATIPOOCORRENCIA_7")) + QStringLiteral(" + ") +
                      zero(QStringLiteral("O.SOMATIPOOCORRENCIA_4")) + QStringLiteral(" + ") + zero(QStringLiteral("O.SOMATIPOOCORRENCIA_3")) +
                      QStringLiteral(" + ") + zero(QStringLiteral("O.SOMATIPOOCORRENCIA_1")) + QStringLiteral(" + ") +
                      zero(QStringLiteral("O.SOMATIPOOCORRENCIA_2")) + QStringLiteral(" + ") + zero(QStringLiteral("O1.SomaDescarte")) +
                      QStringLiteral(" + ") + zero(QStringLiteral("O1.SomaMorte")) + QStringLiteral(" + ") + zero(QStringLiteral("C.SomaDiasParadas")) +
                      QStringLiteral(" AS TOTALIDC,"),
                  QStringLiteral("O.nuAbortos AS NUABORTOS, C.nuPrimiparasCobertas AS NUPRIMIPARASCOBERTAS"),
                  QStringLiteral("FROM (((( (SELECT ") + ConvencoesSQL::SubstituiMarcadorChave(campo, QStringLiteral("emp")) +
                      QStringLiteral(" FROM emrEmpresa AS emp WHERE emp.cdEmpresa = ") + emp + QStringLiteral(" GROUP BY ") +
                      ConvencoesSQL::SubstituiMarcadorChave(chave, QStringLiteral("emp")) + QStringLiteral(") AS Emp")};
    QString j;
    // Each call leaves its join text in j, which is appended before the next call replaces it. The
    // aliases C, O and O1 passed here are the ones the SELECT list above refers to.
    TI::RetornaIndicesCobertura(QStringLiteral("C"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, S, E, m_aux, j);
    l << j;
    TI::RetornaIndicesOcorrencia(m_aux, QStringLiteral("O"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, S, E, j);
    l << j;
    TI::RetornaIndicesParto(m_aux, QStringLiteral("P"), {}, {}, campo, chave, {}, {}, {}, {}, {}, {}, {}, S, E, j);
    l << j;
    TI::RetornaIndicesDNP(m_aux, QStringLiteral("O1"), {}, {}, campo, chave, {}, {}, {}, {}, {}, S, E, j);
    l << j;
    abre(qyIDC, l);
}

void TEnqueteNorvia::AbreParidas(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // Both ends move back by the same number of days, so the length of the period is kept.
    const QDate de = inicio.addDays(-kDiasParidasEnquete), ate = fim.addDays(-kDiasParidasEnquete);
    qint64 previstos[2] = {0, 0}, realizados[2] = {0, 0};
    for (int ciclo = 1; ciclo <= 2; ++ciclo) {
        // The farm is not an argument, so the forecast routine takes the current one. m_aux is
        // used again in the second pass, hence both figures are copied out at once; cycle 1 goes
        // to index 0 and cycle 2 to index 1.
        TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(m_aux, {}, de, ate, {}, {}, {}, {}, {}, QString::number(ciclo), true, true, 0);
        previstos[ciclo - 1] = m_aux.FieldByName(QStringLiteral("PartosPrevistos")).AsInteger();
        realizados[ciclo - 1] = m_aux.FieldByName(QStringLiteral("PartosRealizados")).AsInteger();
    }
    // The four numbers are already known; selecting them from the farm's row only turns them into
    // a dataset that a layout can read like the others. A code without a row in emrEmpresa would
    // give no row at all.
    abre(qyParidas, {QStringLiteral("SELECT ") + n(previstos[0]) + QStringLiteral(" AS PREVISTO1, ") + n(realizados[0]) +
                         QStringLiteral(" AS REALIZADO1, ") + n(previstos[1]) + QStringLiteral(" AS PREVISTO2, ") + n(realizados[1]) +
                         QStringLiteral(" AS REALIZADO2"),
                     QStringLiteral("FROM emrEmpresa WHERE cdEmpresa = ") + emp});
}

void TEnqueteNorvia::AbrePartos(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // Writes one derived table for a cycle: ciclo(1) gives Q1 and ciclo(2) gives Q2, the names
    // used in the SELECT list. Grouping by farm leaves no row when the cycle had no farrowing, and
    // the LEFT JOIN then keeps the farm's row with NULL in both figures.
    const auto ciclo = [&](int c) {
        return QStringLiteral("LEFT JOIN (SELECT P.cdEmpresa, COUNT(P.cdParto) AS QTDEPARTOS, SUM(P.NUVIVO) + SUM(P.NUMORTOAONASCER) + "
                              "SUM(P.NUMUMIFICADO) + SUM(P.NUNATIMORTO) AS TOTALNASCIDOS FROM emrParto P INNER JOIN emrCobertura C ON "
                              "C.cdCobertura = P.cdCobertura WHERE P.cdEmpresa = ") +
               emp + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND P.CICLO = ") + n(c) + QStringLiteral(" AND ") +
               entre(QStringLiteral("P.dtInicioParto"), inicio, fim) + QStringLiteral(" GROUP BY P.cdEmpresa) Q") + n(c) + QStringLiteral(" ON Q") +
               n(c) + QStringLiteral(".cdEmpresa = E.cdEmpresa");
    };
    abre(qyPartos, {QStringLiteral("SELECT Q1.QTDEPARTOS AS QTDEPARTOS1, Q1.TOTALNASCIDOS AS TOTALNASCIDOS1, Q2.QTDEPARTOS AS QTDEPARTOS2, "
                                   "Q2.TOTALNASCIDOS AS TOTALNASCIDOS2"),
                    QStringLiteral("FROM emrEmpresa E"), ciclo(1), ciclo(2), QStringLiteral("WHERE E.cdEmpresa = ") + emp});
}

void TEnqueteNorvia::AbreRacao(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // the lot performance's feed expression, read alone per phase
    const auto fase = [&](const char* f) {
        // The feed expression is a piece of a SELECT list that ends in a comma, so "1 AS Um" is
        // there to complete the list. RDB$DATABASE is Firebird's one-row system table, which makes
        // the subselect yield a single value.
        return QStringLiteral("(SELECT RC.TotalRacao FROM (SELECT ") +
               TmrSQLDesempenhoLote::RetornaConsumoRacaoLote(QString::fromLatin1(f), inicio, fim, {}, true, false) +
               QStringLiteral(" 1 AS Um FROM RDB$DATABASE) RC)");
    };
    // Phases 5 and 6 are read separately and added into RACAOTER; phases 1 and 4 have a column
    // each.
    abre(qyRacao, {QStringLiteral("SELECT ") + fase("1") + QStringLiteral(" AS RACAOREP, ") + fase("4") + QStringLiteral(" AS RACAOCRE, ") +
                       fase("5") + QStringLiteral(" + ") + fase("6") + QStringLiteral(" AS RACAOTER"),
                   QStringLiteral("FROM emrEmpresa WHERE cdEmpresa = ") + emp});
}

void TEnqueteNorvia::AbrePeso(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // Kept in a variable because the same expression must stand in both the SELECT list and the
    // GROUP BY, or Firebird rejects the ungrouped column.
    const QString idade = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("M.DTPRIMEIRACOBERTURA"), QStringLiteral("M.DTNASCIMENTO"));
    // first matings of gilts, grouped by weight and age at mating
    abre(qyPeso, {QStringLiteral("SELECT SUM(COALESCE(G.PESOMATRIZ, 0) * G.QTDE) AS QUANTPESO, SUM(G.IDADE * G.QTDE) AS QUANTIDADEIDADE FROM ("),
                  QStringLiteral("SELECT C.PESOMATRIZ, ") + idade + QStringLiteral(" AS IDADE, COUNT(*) AS QTDE"),
                  QStringLiteral("FROM emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz"),
                  QStringLiteral("WHERE C.cdEmpresa = ") + emp + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND C.CICLO = 1 AND ") +
                      QStringLiteral("C.DTCOBERTURA = M.DTPRIMEIRACOBERTURA AND ") + entre(QStringLiteral("C.dtCobertura"), inicio, fim),
                  QStringLiteral("GROUP BY C.PESOMATRIZ, ") + idade + QStringLiteral(") G")});
}

void TEnqueteNorvia::AbreOcorrencia(const QString& cdEmpresa, const QDate& inicio, const QDate& fim) {
    // The code is turned into SQL text once and captured by the lambda for the four counts.
    const QString emp = TmrCustomSQL::CodigoSQL(cdEmpresa);
    // by the sow's cycle count now, not at the occurrence
    const auto conta = [&](int tipo, int ciclo) {
        return ocorrenciasMatrizes(emp, tipo, QStringLiteral("= ") + n(ciclo), inicio, fim, QStringLiteral(" AND O.flAnimal = 'M'"));
    };
    // Type 2 fills the DESCARTE columns and type 1 the MORTE columns, with the cycle as the
    // suffix. They are plain counts, so a farm without such occurrences shows 0 and not an empty
    // figure.
    abre(qyOcorrencia, {QStringLiteral("SELECT ") + conta(2, 1) + QStringLiteral(" AS DESCARTE1, ") + conta(1, 1) + QStringLiteral(" AS MORTE1, ") +
                            conta(2, 2) + QStringLiteral(" AS DESCARTE2, ") + conta(1, 2) + QStringLiteral(" AS MORTE2"),
                        QStringLiteral("FROM emrEmpresa WHERE cdEmpresa = ") + emp});
}

QString RotuloIntegradoEnquete(const QString& nome) { return QStringLiteral("NOME DO INT:  ") + nome; }

QString RotuloPeriodoGEnquete(const QDate& inicio, const QDate& fim) {
    // The day is padded to two digits, so the 1st reads "01" before the month's short name. The
    // year is left out, and equal periods of different years get the same label.
    const auto dia = [](const QDate& d) { return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + RetornaMesAbreviado(d.month()); };
    return dia(inicio) + QStringLiteral(" / ") + dia(fim);
}

QString RotuloPeriodoCEnquete(const QDate& inicio, const QDate& fim) {
    // Both dates are converted separately to running days, so 1 January to 31 March of a common
    // year, 89 days apart, can read "123 - 212".
    return TextoDataCorrida(DateToDataCorrida(inicio), true) + QStringLiteral(" - ") + TextoDataCorrida(DateToDataCorrida(fim), true);
}

QString RotuloPeriodoCobCEnquete(const QDate& inicio, const QDate& fim) {
    // Uses the same constant as AbreCoberturas, so the label names the mating window that
    // qyCoberturas counts; changing the shift in one place alone would make them disagree.
    return RotuloPeriodoCEnquete(inicio.addDays(-kDiasCoberturasEnquete), fim.addDays(-kDiasCoberturasEnquete));
}
