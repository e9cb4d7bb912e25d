#include "data/reports/mrSQLMapaCoberturas.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <cfenv>
#include <cmath>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }
QString flt(double v) { return s().getFormatedFloat(v); }
QString meta(const char* coluna) { return flt(ContextoGranja.Meta(QLatin1String(coluna))); }
int dias(const char* coluna) { return static_cast<int>(ContextoGranja.Meta(QLatin1String(coluna))); }
QString inteiro(const QString& x) { return s().GetSQLInt(x); }
QString texto(const QString& x) { return QStringLiteral("CAST(") + x + QStringLiteral(" AS VARCHAR(60))"); }
// a day number back to a date: whole days only
QString dia(const QString& numero) { return QStringLiteral("CAST(") + s().GetSQLIntToDate(numero) + QStringLiteral(" AS DATE)"); }
QString numeroDia(const QString& data) { return s().GetSQLDateToFloat(data); }
// as VARCHAR: CASE over CHAR literals would pad every letter to the longest
QString literal(const QString& t, const char* chave) { return texto(RotuloSQL(Traduz(t, QLatin1String(chave)))); }

void executa(TvdQuery& q, const QString& sql) { ConvencoesSQL::Executa(q, sql); }

// The first day of every week or batch of Datas. A failure here is shown and the map is
// still built: its periods without a first day are then left out.
void preencheInicioPeriodos(TvdQuery& query, const QString& colunaAno, const QString& colunaPeriodo) {
    const auto aux = TvdCustomSQL::CriaQueryMesmaConexao(query);
    try {
        executa(*aux, QStringLiteral("DELETE FROM ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")));
        executa(*aux, QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")) +
                          QStringLiteral(" (anoSemana, semana, datainiciosem) SELECT ") + colunaAno + QStringLiteral(" as anoSemana, ") +
                          colunaPeriodo + QStringLiteral(" as semana, Min(data) As datainiciosem FROM ") +
                          RetornaTabelaTemp(QStringLiteral("Datas")) + QStringLiteral(" WHERE ") + colunaAno + QStringLiteral(" > 0 AND ") +
                          colunaPeriodo + QStringLiteral(" > 0 GROUP BY ") + colunaAno + QStringLiteral(", ") + colunaPeriodo);
    } catch (const EvdErroBanco& e) {
        MensagemErro(msg_eErroBancoCorrompido, {QString::fromUtf8(e.what())});
    }
}

// Weaning date (mean, a missing one counting as day 0) and weaned piglets of every covering
// of the period (all its weanings, whatever their date): the map reads no other covering, and
// the whole history's weanings would be grouped for nothing.
void preencheDesmamados(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    RecriaTabelaTemp(QStringLiteral("DesmamadoPorCobertura"));
    const QString media = s().GetSQLFloatToDate(QStringLiteral("AVG(IIF(D.dtDesmame IS NULL, 0, ") + numeroDia(QStringLiteral("D.dtDesmame")) +
                                                QStringLiteral("))"));
    ConvencoesSQL::InsereEmMassa(s(), query, QStringLiteral("DesmamadoPorCobertura"),
                                 QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DesmamadoPorCobertura")) +
                                     QStringLiteral(" (cdCobertura, dtDesmame, nuDesmamado) SELECT D.cdCobertura, ") + media +
                                     QStringLiteral(", SUM(D.nuDesmamado) FROM emrCobertura C INNER JOIN emrDesmame D ON D.cdCobertura = "
                                                    "C.cdCobertura WHERE C.dtCobertura >= ") +
                                     s().getFormatedDate(inicio) + QStringLiteral(" AND C.dtCobertura <= ") + s().getFormatedDate(fim) +
                                     QStringLiteral(" GROUP BY D.cdCobertura"),
                                 QStringLiteral("cdCobertura"));
}

// Week n after covering: more than 7(n-1) days and at most 7n; week 1 takes the covering day,
// week 16 everything later.
QString semanaOcorrencia(int n) {
    const int de = n == 1 ? -1 : 7 * (n - 1);
    const int ate = n == 16 ? 999 : 7 * n;
    const QString d = s().GetSQLDiferencaDias(QStringLiteral("B.dtOcorrencia"), QStringLiteral("B.dtCobertura"));
    return QStringLiteral("IIF(") + d + QStringLiteral(" > ") + QString::number(de) + QStringLiteral(" AND ") + d + QStringLiteral(" <= ") +
           QString::number(ate) + QStringLiteral(", B.cdOcorrencia, NULL) AS Ocorrencia") + QString::number(n);
}

}  // namespace

double TmrSQLMapaCoberturas::ReposicaoEsperada(double peReposicao, double saldoMatrizes, int agrupamento, int diasBanda) {
    double periodos = 0;
    if (agrupamento == PorSemana) periodos = 53;
    else if (agrupamento == PorBanda) periodos = diasBanda;
    if (periodos <= 0) return 0;
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves to even
    const double r = std::nearbyint(peReposicao / 100.0 * saldoMatrizes / periodos);
    std::fesetround(modo);
    return r;
}

double TmrSQLMapaCoberturas::CoberturasMeta(double coberturasSemana, int agrupamento, int diasBanda) {
    if (agrupamento == PorSemana) return coberturasSemana;
    if (agrupamento == PorBanda) return diasBanda / 7.0 * coberturasSemana;
    return 0;
}

int TmrSQLMapaCoberturas::DiasBanda() {
    bool ok = false;
    const QString t = ContextoGranja.nuDiasBanda.trimmed();
    const int d = t.toInt(&ok);
    if (!ok || d <= 0)
        throw EvdErro(QStringLiteral("Os dias da banda da granja (\"%1\") não são um número inteiro positivo: corrija-os nas "
                                     "informações da granja para agrupar por banda.")
                          .arg(t));
    return d;
}

double TmrSQLMapaCoberturas::RetornaSaldoMatrizesData(TvdQuery& query, const QDate& inicio, const QDate& fim) {
    s().PreencheEstoqueMatrizDia(query, {}, inicio, fim, {}, {}, {});
    ConvencoesSQL::Abre(query, QStringLiteral("SELECT A.SaldoMatrizes FROM ") + RetornaTabelaTemp(QStringLiteral("Datas")) +
                                   QStringLiteral(" AS A WHERE A.cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()) +
                                   QStringLiteral(" AND A.Data = ") + s().getFormatedDate(fim));
    const double saldo = query.IsEmpty() ? 0 : query.Fields(0).AsFloat();
    query.Close();
    return saldo > 0 ? saldo : 0;
}

void TmrSQLMapaCoberturas::RetornaMapaCoberturas(TvdQuery& query, const QString& racasMatrizes, const QDate& inicio, const QDate& fim,
                                                 const QString& racasReprodutores, int agrupamento) {
    const bool grupo = agrupamento == PorGrupoCobertura;
    const bool banda = agrupamento == PorBanda;
    const int diasBanda = banda ? DiasBanda() : 0;
    const QString filtroMatrizes = ConvencoesSQL::FiltroCodigos(racasMatrizes);
    const QString filtroReprodutores = ConvencoesSQL::FiltroCodigos(racasReprodutores);
    const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));

    // 1-2. period columns and the first day of each period
    s().PreparaDatas(query, inicio, fim);
    const QString colAno = banda ? QStringLiteral("AnoGrupo") : QStringLiteral("AnoSemana");
    const QString colPeriodo = banda ? QStringLiteral("nuGrupo") : QStringLiteral("Semana");
    if (!grupo) preencheInicioPeriodos(query, colAno, colPeriodo);

    // 3. mortality shares of the growing phases
    double terminacao = ContextoGranja.Meta(QStringLiteral("peMortalidade_T"));
    if (ContextoGranja.flRecria == QLatin1String("S")) terminacao += ContextoGranja.Meta(QStringLiteral("peMortalidade_RC"));
    double creche = ContextoGranja.Meta(QStringLiteral("peMortalidade_C"));
    if (ContextoGranja.flPreCreche == QLatin1String("S")) creche += ContextoGranja.Meta(QStringLiteral("peMortalidade_PC"));

    // 4-5. sow stock and the targets per period
    const double saldo = RetornaSaldoMatrizesData(query, inicio, fim);
    const double rValor = ReposicaoEsperada(ContextoGranja.Meta(QStringLiteral("peReposicao_R")), saldo, agrupamento, diasBanda);
    const double tValor = CoberturasMeta(ContextoGranja.Meta(QStringLiteral("nuCoberturaSemana_R")), agrupamento, diasBanda);
    const QString R = flt(rValor), T = flt(tValor);

    // 6. weanings per covering
    preencheDesmamados(query, inicio, fim);

    // 7a. base rows
    QStringList base{QStringLiteral("SELECT D.cdCobertura AS DcdCobertura, C.cdCobertura AS CcdCobertura, C.flMaeDeLeite, C.dtCobertura,"),
                     QStringLiteral(" O.cdOcorrencia, O.dtOcorrencia, O.cdTipoOcorrencia, P.cdParto, P.dtInicioParto, P.nuVivo,"),
                     QStringLiteral(" D.dtDesmame, D.nuDesmamado, O.flAnimal,")};
    if (grupo)
        base << QStringLiteral(" C.cdGrupoCobertura AS codigoGrupoCobertura, GC.nmGrupoCobertura AS nomeGrupoCobertura");
    else
        base << QStringLiteral(" A.") + colAno + QStringLiteral(" AS AnoPeriodo, A.") + colPeriodo + QStringLiteral(" AS Periodo, A.Data");
    base << QStringLiteral(" FROM emrCobertura C INNER JOIN emrMatriz M ON M.cdMatriz = C.cdMatriz")
         << QStringLiteral(" LEFT JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura")
         << QStringLiteral(" LEFT JOIN emrParto P ON P.cdCobertura = C.cdCobertura")
         << QStringLiteral(" LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("DesmamadoPorCobertura")) +
                QStringLiteral(" D ON D.cdCobertura = C.cdCobertura")
         << QStringLiteral(" LEFT JOIN emrReprodutor RE ON RE.cdReprodutor = C.cdReprodutor");
    if (grupo)
        base << QStringLiteral(" LEFT JOIN emrGrupoCobertura GC ON GC.cdGrupoCobertura = C.cdGrupoCobertura");
    else
        base << QStringLiteral(" LEFT JOIN ") + datas + QStringLiteral(" A ON A.data = C.dtCobertura");
    base << QStringLiteral(" WHERE M.") + FiltroEmpresa() << QStringLiteral(" AND C.dtCobertura >= ") + s().getFormatedDate(inicio) +
                                                             QStringLiteral(" AND C.dtCobertura <= ") + s().getFormatedDate(fim)
         << QStringLiteral(" AND C.flMaeDeLeite = 'N' AND O.cdPerdaReprodRelacionada IS NULL");
    if (!filtroMatrizes.isEmpty()) base << QStringLiteral(" AND M.cdRaca IN (") + filtroMatrizes + QLatin1Char(')');
    if (!filtroReprodutores.isEmpty()) base << QStringLiteral(" AND RE.cdRaca IN (") + filtroReprodutores + QLatin1Char(')');

    // 7b. the week of each occurrence after its covering
    QStringList semanas{QStringLiteral("SELECT DISTINCT B.*")};
    for (int n = 1; n <= 16; ++n) semanas << QStringLiteral(", ") + semanaOcorrencia(n);
    if (grupo)
        semanas << QStringLiteral(", B.codigoGrupoCobertura AS cdGrupoCobertura, B.nomeGrupoCobertura AS nmGrupoCobertura");
    else
        semanas << QStringLiteral(", IIF(B.flMaeDeLeite = 'N', B.AnoPeriodo, NULL) AS Ano, IIF(B.flMaeDeLeite = 'N', B.Periodo, NULL) AS SemanaAno");
    semanas << QStringLiteral(" FROM (") + base.join(QLatin1Char('\n')) + QStringLiteral(") B");

    // 7c. aggregates per period
    const QString C = QStringLiteral("COUNT(IIF(W.flMaeDeLeite='N', W.CcdCobertura, NULL))");
    QStringList agregados{
        QStringLiteral("SELECT ") + (grupo ? QStringLiteral("W.cdGrupoCobertura, W.nmGrupoCobertura,") : QStringLiteral("W.Ano, W.SemanaAno,")),
        C + QStringLiteral(" AS TotalCoberturas,"),
        QStringLiteral("COUNT(IIF(W.flMaeDeLeite='N', W.cdParto, NULL)) AS TotalRealPartos,"),
        QStringLiteral("COUNT(W.cdOcorrencia) AS TotalOcorrencias,"),
        QStringLiteral("COUNT(W.DcdCobertura) AS TotalRealDesmames,"),
        QStringLiteral("SUM(IIF(W.cdTipoOcorrencia = 2 AND W.flAnimal = 'M', 1, 0)) AS DescartesMatrizesReais,"),
        QStringLiteral("SUM(IIF(W.cdTipoOcorrencia = 1 AND W.flAnimal = 'M', 1, 0)) AS MortesMatrizes,"),
        QStringLiteral("SUM(IIF(W.cdTipoOcorrencia IN (1, 2) AND W.flAnimal = 'M', 1, 0)) AS DescartesMortesMatrizesReais,"),
        QStringLiteral("COUNT(IIF(W.flMaeDeLeite='S', W.CcdCobertura, NULL)) AS TotalMaesDeLeite,"),
        QStringLiteral("SUM(IIF(W.flMaeDeLeite='N', W.cdParto, 0)) AS SomaPartosAux,"),
        QStringLiteral("AVG(") + numeroDia(QStringLiteral("W.dtCobertura")) + QStringLiteral(") AS MediaCoberturaAux,"),
        QStringLiteral("MIN(W.dtCobertura) AS PrimeiraCoberturaAux,"),
        QStringLiteral("MAX(") + s().GetSQLDiferencaDias(QStringLiteral("CURRENT_DATE"), QStringLiteral("W.dtCobertura")) +
            QStringLiteral(") AS DiasGestacao,"),
        QStringLiteral("SUM(W.nuVivo) AS SomaVivosAux,"),
        s().GetSQLAVGDate(QStringLiteral("W.dtInicioParto")) + QStringLiteral(" AS MediaPartoAux,"),
        QStringLiteral("MIN(W.dtInicioParto) AS PrimeiroPartoAux,"),
        s().GetSQLAVGDate(QStringLiteral("W.dtDesmame")) + QStringLiteral(" AS MediaDesmameAux,"),
        QStringLiteral("SUM(W.nuDesmamado) AS SomaDesmamadosAux")};
    for (int n = 1; n <= 16; ++n) {
        const QString k = QString::number(n);
        agregados << QStringLiteral(", COUNT(W.Ocorrencia") + k + QStringLiteral(") AS Ocorrencias") + k +
                         QStringLiteral(", MAX(IIF(W.Ocorrencia") + k + QStringLiteral(" IS NOT NULL, W.cdTipoOcorrencia, NULL)) AS TipoOcorrencias") +
                         k + QLatin1Char('a');
    }
    agregados << QStringLiteral(" FROM (") + semanas.join(QLatin1Char('\n')) + QStringLiteral(") W")
              << (grupo ? QStringLiteral(" GROUP BY W.cdGrupoCobertura, W.nmGrupoCobertura") : QStringLiteral(" GROUP BY W.Ano, W.SemanaAno"));

    // 7d. derived columns; each projection falls back on the goals where the real events are missing
    const QString gC = QStringLiteral("G.TotalCoberturas"), gF = QStringLiteral("G.TotalRealPartos"),
                  gO = QStringLiteral("G.TotalOcorrencias"), gW = QStringLiteral("G.TotalRealDesmames"),
                  gQ = QStringLiteral("G.DescartesMatrizesReais");
    const QString pariu = QStringLiteral("G.SomaPartosAux > 0");
    const QString dataCoberturas = dia(QStringLiteral("ROUND(G.MediaCoberturaAux, 0)"));
    const QString totalPartos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + gF + QStringLiteral(", IIF(") + gO +
                                QStringLiteral(" > 0, ") + gC + QStringLiteral(" - ") + gO + QStringLiteral(", ") +
                                inteiro(gC + QStringLiteral(" * ") + meta("peParicao_R") + QStringLiteral(" / 100")) + QStringLiteral("))");
    const QString dataPartos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + dia(QStringLiteral("G.MediaPartoAux")) +
                               QStringLiteral(", ") + s().GetSQLDiasAdd(dataCoberturas, dias("DiasGestacao_R")) + QLatin1Char(')');
    const QString totalVivos = QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, G.SomaVivosAux, ") +
                               inteiro(totalPartos + QStringLiteral(" * ") + meta("TotalNascidoVivo_M")) + QLatin1Char(')');
    const QString realParicao = QStringLiteral("CASE WHEN ") + gF + QStringLiteral(" > 0 THEN ") + gF + QStringLiteral(" WHEN ") + gO +
                                QStringLiteral(" > 0 THEN ") + gC + QStringLiteral(" - ") + gO + QStringLiteral(" ELSE NULL END");
    const QString taxaReal = QStringLiteral("CAST(") + realParicao + QStringLiteral(" AS DOUBLE PRECISION) * 100 / IIF(") + gC +
                             QStringLiteral(" = 0, 1, ") + gC + QLatin1Char(')');
    const QString dataDesmames = QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, ") + dia(QStringLiteral("G.MediaDesmameAux")) +
                                 QStringLiteral(", ") + s().GetSQLDiasAdd(dataPartos, dias("DiasLactacao_R")) + QLatin1Char(')');
    const QString totalDesmamados = QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, G.SomaDesmamadosAux, ") +
                                    inteiro(totalVivos + QStringLiteral(" - ") + totalVivos + QStringLiteral(" * ") + meta("peMortalidade_M") +
                                            QStringLiteral(" / 100")) +
                                    QLatin1Char(')');
    const QString reposicaoAux = QStringLiteral("(CASE WHEN ") + pariu + QStringLiteral(" THEN 0 WHEN ") + gQ + QStringLiteral(" > 0 THEN IIF(") +
                                 gQ + QStringLiteral(" <= ") + R + QStringLiteral(", ") + R + QStringLiteral(" - ") + gQ +
                                 QStringLiteral(", 0) ELSE ") + R + QStringLiteral(" END)");
    const QString reposicaoReal = QStringLiteral("COALESCE(CASE WHEN ") + gF + QStringLiteral(" > 0 THEN ") + T + QStringLiteral(" - ") + gF +
                                  QStringLiteral(" + ") + reposicaoAux + QStringLiteral(" WHEN ") + gO + QStringLiteral(" > 0 THEN ") + T +
                                  QStringLiteral(" - (") + gC + QStringLiteral(" - ") + gO + QStringLiteral(") + ") + reposicaoAux +
                                  QStringLiteral(" WHEN ") + gC + QStringLiteral(" < ") + T + QStringLiteral(" THEN ") + T + QStringLiteral(" - ") +
                                  gC + QStringLiteral(" + ") + reposicaoAux + QStringLiteral(" ELSE 0 END, 0)");
    const QString proximaCobertura = s().GetSQLDiasAdd(dataDesmames, dias("IDCio_R"));
    const QString saidaCreche = inteiro(totalDesmamados + QStringLiteral(" - ") + totalDesmamados + QStringLiteral(" * ") + flt(creche) +
                                        QStringLiteral(" / 100"));
    const QString intR = inteiro(R);

    QStringList externo{QStringLiteral("SELECT DISTINCT G.*,"),
                        T + QStringLiteral(" AS CobSemanaMeta,"),
                        dataCoberturas + QStringLiteral(" AS DataCoberturas,"),
                        gC + QStringLiteral(" - ") + gO + QStringLiteral(" AS TotalRealCoberturas,")};
    QString ocorridas;
    for (int n = 1; n <= 16; ++n) {
        const QString k = QString::number(n);
        const QString quantas = QStringLiteral("G.Ocorrencias") + k, tipo = QStringLiteral("G.TipoOcorrencias") + k + QLatin1Char('a');
        externo << QStringLiteral("CASE WHEN ") + quantas + QStringLiteral(" = 0 THEN NULL WHEN ") + quantas + QStringLiteral(" > 1 THEN ") +
                       literal(QStringLiteral("v"), "* MAPA_COB_OCORRENCIA") + QStringLiteral(" WHEN ") + tipo + QStringLiteral(" = 1 THEN ") +
                       literal(QStringLiteral("m"), "* MAPA_COB_MORTE") + QStringLiteral(" WHEN ") + tipo + QStringLiteral(" = 2 THEN ") +
                       literal(QStringLiteral("d"), "* MAPA_COB_DESCARTE") + QStringLiteral(" WHEN ") + tipo + QStringLiteral(" = 7 THEN ") +
                       literal(QStringLiteral("f"), "* MAPA_COB_FALSAPRENHEZ") + QStringLiteral(" WHEN ") + tipo + QStringLiteral(" = 3 THEN ") +
                       literal(QStringLiteral("r"), "* MAPA_COB_REPCIO") + QStringLiteral(" ELSE ") +
                       literal(QStringLiteral("a"), "* MAPA_COB_ABORTO") + QStringLiteral(" END AS TipoOcorrencia") + k + QLatin1Char(',');
        ocorridas += (n > 1 ? QStringLiteral(" + ") : QString()) + quantas;
        const QString seguem = gC + QStringLiteral(" - (") + ocorridas + QLatin1Char(')');
        externo << seguem + QStringLiteral(" AS Coberturas") + k + QLatin1Char(',')
                << QStringLiteral("CASE WHEN G.DiasGestacao >= ") + QString::number(7 * (n - 1)) + QStringLiteral(" THEN ") + seguem +
                       QStringLiteral(" ELSE NULL END AS Coberturas") + k + QStringLiteral("Rel,");
    }
    externo << totalPartos + QStringLiteral(" AS TotalPartos,") << dataPartos + QStringLiteral(" AS DataPartos,")
            << s().GetSQLFloatToDate(QStringLiteral("IIF(") + gF + QStringLiteral(" > 0, ") + numeroDia(QStringLiteral("G.PrimeiroPartoAux")) +
                                     QStringLiteral(", ") + numeroDia(QStringLiteral("G.PrimeiraCoberturaAux")) + QStringLiteral(" + ") +
                                     meta("DiasGestacao_R") + QLatin1Char(')')) +
                   QStringLiteral(" AS DataInicioPartos,")
            << totalVivos + QStringLiteral(" AS TotalVivos,") << meta("TotalNascidoVivo_M") + QStringLiteral(" AS NascVivosAlvo,")
            << taxaReal + QStringLiteral(" AS TaxaParicaoReal,") << meta("peParicao_R") + QStringLiteral(" AS TaxaParicaoAlvo,")
            << QStringLiteral("COALESCE(") + taxaReal + QStringLiteral(", ") + meta("peParicao_R") + QStringLiteral(") AS TaxaParicao,")
            << QStringLiteral("IIF(") + gW + QStringLiteral(" > 0, ") + gW + QStringLiteral(", ") + totalPartos + QStringLiteral(") AS TotalDesmames,")
            << dataDesmames + QStringLiteral(" AS DataDesmames,") << totalDesmamados + QStringLiteral(" AS TotalDesmamados,")
            << meta("peMortalidade_M") + QStringLiteral(" AS PercMorteMaternidade,") << meta("peReposicao_R") + QStringLiteral(" AS ReposicaoAlvo,")
            << R + QStringLiteral(" AS ReposicaoEsperada,")
            << texto(TextoSQL(QString::number(rValor, 'f', 0) + QLatin1Char(' ') + Traduz(QStringLiteral("por semana")))) +
                   QStringLiteral(" AS TextoReposicaoEsperada,")
            << QStringLiteral("CASE WHEN ") + pariu + QStringLiteral(" THEN ") + texto(gQ) + QStringLiteral(" WHEN ") + gQ +
                   QStringLiteral(" > 0 THEN ") + texto(gQ) + QStringLiteral(" || IIF(") + gQ + QStringLiteral(" < ") + R + QStringLiteral(", '+' || ") +
                   texto(intR + QStringLiteral(" - ") + gQ) + QStringLiteral(" || '*', '') ELSE ") + texto(intR) +
                   QStringLiteral(" || '*' END AS DescartesMatrizes,")
            << reposicaoAux + QStringLiteral(" AS ReposicaoAux,") << reposicaoReal + QStringLiteral(" AS ReposicaoReal,")
            << proximaCobertura + QStringLiteral(" AS DataProximaCobertura,")
            << s().GetSQLFloatToDate(numeroDia(proximaCobertura) + QStringLiteral(" - (") + meta("IdadeCoberturaLeitoa_R") + QStringLiteral(" - ") +
                                     meta("IdadeSelecaoLeitoa_R") + QLatin1Char(')')) +
                   QStringLiteral(" AS DataSelecaoLeitoas,")
            << meta("IdadeSelecaoLeitoa_R") + QStringLiteral(" AS DiasSelecaoAlvo,") << meta("IdadeSaida_C") + QStringLiteral(" AS IdadeSaidaCrecheAlvo,")
            << s().GetSQLDiasAdd(dataPartos, dias("IdadeSaida_C")) + QStringLiteral(" AS DataSaidaCreche,")
            << flt(creche) + QStringLiteral(" AS PercMorteCreche,") << saidaCreche + QStringLiteral(" AS TotalSaidaCreche,")
            << meta("IdadeSaida_T") + QStringLiteral(" AS IdadeSaidaTerminacaoAlvo,")
            << s().GetSQLDiasAdd(dataPartos, dias("IdadeSaida_T")) + QStringLiteral(" AS DataSaidaTerminacao,");
    if (!grupo)
        externo << QStringLiteral("DS.datainiciosem AS DataDiaSemana,")
                << s().GetSQLIntToStr(QStringLiteral("G.Ano"), 4) + QStringLiteral(" || ") + s().GetSQLIntToStr(QStringLiteral("G.SemanaAno"), 4) +
                       QStringLiteral(" AS SemanaGrupo,")
                << s().GetSQLIntToStr(QStringLiteral("G.SemanaAno"), 4) + QStringLiteral(" || ' / ' || ") +
                       s().GetSQLIntToStr(QStringLiteral("D1.") + colPeriodo, 4) + QStringLiteral(" AS SemanaCobParicao,");
    externo << QStringLiteral("IIF(") + reposicaoReal + QStringLiteral(" > 0, ") + reposicaoReal + QStringLiteral(", 0) AS Reposicao,")
            << inteiro(saidaCreche + QStringLiteral(" - ") + saidaCreche + QStringLiteral(" * ") + flt(terminacao) + QStringLiteral(" / 100")) +
                   QStringLiteral(" AS TotalSaidaTerminacao,")
            << flt(terminacao) + QStringLiteral(" AS PercMorteTerminacao")
            << QStringLiteral("FROM (") + agregados.join(QLatin1Char('\n')) + QStringLiteral(") G");
    if (grupo) {
        externo << QStringLiteral("ORDER BY DataCoberturas");
    } else {
        externo << QStringLiteral("INNER JOIN ") + RetornaTabelaTemp(QStringLiteral("DatasTemp")) +
                       QStringLiteral(" DS ON DS.semana = G.SemanaAno AND DS.anoSemana = G.Ano")
                << QStringLiteral("INNER JOIN ") + datas + QStringLiteral(" D1 ON D1.Data = ") + dataPartos
                << QStringLiteral("ORDER BY G.Ano, G.SemanaAno");
    }
    ConvencoesSQL::Abre(query, externo.join(QLatin1Char('\n')));
}
