// The lot performance table and its readers (see mrSQLDesempenhoLote.h).
#include "data/reports/mrSQLDesempenhoLote.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLMovimentoLote.h"

#include <QStringList>
#include <cmath>
#include <memory>

namespace {

using TML = TmrSQLMovimentoLote;
// Shared builder for the SQL pieces that vary with the database, such as date and float literals,
// concatenation and age in days.
TmrCustomSQL& s() { return mrSQLFirebird; }

QString data(const QDate& d) { return s().getFormatedDate(d); }
QString concat() { return s().GetSQLConcat(); }

// A translated text as a quoted literal ("&" removed).
QString literal(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    return TextoSQL(t);
}

// The targets of a phase: exit age, projection (age, weight, discount) and aggregations.
struct TMetasFase {
    // Age in days at which the animals are expected to leave the phase. It feeds the forecast exit
    // date alone; the projected weights use idadeProjecao instead.
    int idadeSaida = 0;
    // Age in days at which the projected weight is compared. Zero means not configured, which
    // turns the projection off.
    int idadeProjecao = 0;
    double pesoProjetado = 0;
    QString desconto;  // a float literal; empty: none
    // agregacao1 asks for the weight ratio 60/21 days, agregacao2 for the ratios 150/60 and
    // 150/21.
    bool agregacao1 = false, agregacao2 = false;
    // Age, weight and discount are needed together: the corrected conversion uses the weight and
    // the discount, the projected weights use the age. With one of them absent the whole group of
    // projection columns is left out of the insert.
    bool projecao() const { return idadeProjecao > 0 && pesoProjetado > 0 && !desconto.isEmpty(); }
};

// The first character of the list decides the targets, so "3,4" gets those of phase 3. An empty
// list or a code outside 2 to 6 gets an exit age and no projection.
TMetasFase metasFase(const QString& fases) {
    const TGlobaisGranja& g = ContextoGranja;
    TMetasFase m;
    const QChar f = fases.trimmed().isEmpty() ? QChar() : fases.trimmed().at(0);
    // Reads one phase's conversion parameters. Values of zero or less become 0, or an empty text
    // for the discount, which projecao() then reads as not configured.
    auto conversao = [&](const char* sigla, const char* meta) {
        const TParametrosConversao p = g.conversao.value(QLatin1String(sigla));
        // The exit age comes from the farm's targets and the projection age from the conversion
        // parameters, so the two may differ. Both are cut to whole days.
        m.idadeSaida = static_cast<int>(g.Meta(QLatin1String(meta)));
        m.idadeProjecao = p.idadeSaida > 0 ? static_cast<int>(p.idadeSaida) : 0;
        m.pesoProjetado = p.pesoProjetado > 0 ? p.pesoProjetado : 0;
        // The discount is configured as a percentage and used per kilogram: 1 becomes 0.01, that
        // is 0.01 of conversion for each kilogram away from the target weight.
        if (p.desconto > 0) m.desconto = s().getFormatedFloat(p.desconto / 100);
    };
    if (f == QLatin1Char('2')) {
        // Weaning has no conversion parameters of its own: the lactation length serves as both
        // exit age and projection age, the target weaning weight as projected weight, and the
        // discount is fixed.
        m.idadeSaida = m.idadeProjecao = static_cast<int>(g.DiasLactacao_R);
        const double peso = g.Meta(QStringLiteral("PesoLeitaoDesmame_M"));
        m.pesoProjetado = peso > 0 ? peso : 0;
        m.desconto = QStringLiteral("0.01");
    } else if (f == QLatin1Char('3')) {
        conversao("PC", "IdadeSaida_PC");
    } else if (f == QLatin1Char('4')) {
        conversao("C", "IdadeSaida_C");
        m.agregacao1 = true;
    } else if (f == QLatin1Char('5')) {
        conversao("RC", "IdadeSaida_RC");
        m.agregacao1 = true;
    } else if (f == QLatin1Char('6')) {
        conversao("T", "IdadeSaida_T");
        m.agregacao2 = true;
    } else {
        // With no projection age, weight or discount set, projecao() is false and the caller gets
        // the plain card with a forecast age that is not used.
        m.idadeSaida = static_cast<int>(g.Meta(QStringLiteral("IdadeSaida_T")));
    }
    return m;
}

// Writes a weight with at most two decimals and no trailing zeros, for use both in a label and as
// a number inside the SQL: 6.50 gives "6.5" and 25.00 gives "25".
QString pesoTexto(double peso) {
    // Rounding happens before formatting, and the loop below stops as soon as the point is gone,
    // so 100.00 ends as "100" and keeps the zeros of its whole part.
    QString t = QString::number(std::round(peso * 100) / 100, 'f', 2);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}

// Columns shared by the three target tables. Both the insert list and nivel3 are built from this
// list, so a name added here must exist in the tables and also come out of the inner levels.
const QStringList& colunasComuns() {
    static const QStringList c = [] {
        QStringList l = QStringLiteral(
                            "cdFase,nmFase,EntCompra,EntDesmame,EntTransfFase,EntTransfLote,EntTransfHospital,TotalEntradas,"
                            "DataEntrada,DataEntradaF,DataNascimento,DataNascimentoF,PesoNasc,IdadeEntrada,PesoEntrada,"
                            "PesoTotalEntrada,IdadeAtual,SaiMorte,SaiVenda,SaiVendaNormal,SaiVendaDesclassificado,SaiVendaSelecao,"
                            "SaiDoacao,SaiAutoConsumo,SaiReposicao,SaiTransfFase,SaiTransfLote,SaiTransfHospital,TotalSaidas,"
                            "DataSaida,DataSaidaF,IdadeSaida,PesoSaida,PesoTotalSaida,PesoSaidaVenda")
                            .split(QLatin1Char(','));
        // Four entry slots and ten exit slots, each a value with its own label column, named
        // Entrada1 and nmEntrada1 and so on.
        for (int i = 1; i <= 4; ++i) l << QStringLiteral("Entrada%1").arg(i) << QStringLiteral("nmEntrada%1").arg(i);
        for (int i = 1; i <= 10; ++i) l << QStringLiteral("Saida%1").arg(i) << QStringLiteral("nmSaida%1").arg(i);
        l << QStringLiteral(
                 "Saldo,GanhoPesoLeitao,DiasFase,PercMortalidade,TotalRacao,RacaoLeitao,ConvAlimentar,GPD,QuantAnimaisCarcaca,"
                 "TipifPesoTotal,TipifPesoMedio,TipifPercCarneMagra,TipifPercBonificacao,nmTipificacao,nmTipifPesoTotal,"
                 "nmTipifPesoMedio,nmTipifPercCarneMagra,nmTipifPercBonificacao,nmTipifEspToucinho,TipifEspToucinho")
                 .split(QLatin1Char(','));
        return l;
    }();
    return c;
}

// Columns that tell one row from another, which depend on the kind of card: 1 a phase with its
// group and opening stock, 2 the closed lots summed up, 0 and 3 a lot, with the room added for 3.
QStringList colunasIdentidade(int tipo) {
    switch (tipo) {
    case 1: return {QStringLiteral("cdGrupo"), QStringLiteral("nmGrupo"), QStringLiteral("cdEmpresa"), QStringLiteral("SaldoI"),
                    QStringLiteral("EstoqueMedioLeitao")};
    case 2: return {QStringLiteral("TotalLotes")};
    default: {
        QStringList l = QStringLiteral("cdEmpresa,Granja,cdLote,nmLote,Obs,Lote,LoteParceiro,TextoParceiro,nmParceiro,Situacao,flSituacao")
                            .split(QLatin1Char(','));
        // The room columns exist in the select through the extra columns and the extra join set by
        // the constructor for this kind.
        if (tipo == 3) l << QStringLiteral("cdSalaLote") << QStringLiteral("nmLocalizacao");
        return l;
    }
    }
}

// The work state of one call: the arguments checked and the texts derived from them.
class TGeracao {
public:
    // Normalises the arguments once so that the SQL builders can test isValid() and isEmpty()
    // without checking the input again. The order matters: the targets need the phase list, and
    // the flags at the end need the targets.
    explicit TGeracao(TArgumentosDesempenhoLote a) : A(std::move(a)) {
        // A card dated today is the same as a card with no date: dropping the date makes the
        // filter use the lot's current status instead of its history of entries and exits, and
        // keeps the weight aggregations available.
        if (A.DataPosicao.isValid() && A.DataPosicao == QDate::currentDate()) A.DataPosicao = QDate();
        if (!TmrCustomSQL::DataInformada(A.DataPosicao)) A.DataPosicao = QDate();
        if (!TmrCustomSQL::DataInformada(A.DataInicial)) A.DataInicial = QDate();
        if (!TmrCustomSQL::DataInformada(A.DataFinal)) A.DataFinal = QDate();
        fasesLista = A.Fases.trimmed().isEmpty() ? QString() : TmrCustomSQL::ListaCodigosSQL(A.Fases);
        // First code of the list, written as cdFase on the rows and used in the subqueries; "0"
        // stands for no phase given.
        fase = fasesLista.isEmpty() ? QStringLiteral("0") : fasesLista.section(QLatin1Char(','), 0, 0).trimmed();
        // True when the hospital is the single phase asked for. The phase filter and the phase
        // match of the feed join are then left out, and the hospital is found by the lot's status.
        hospitalUnico = fasesLista == QLatin1String("9");
        lotes = A.Lotes.trimmed().isEmpty() ? QString() : TmrCustomSQL::ListaCodigosSQL(A.Lotes);
        parceiro = A.Parceiro.trimmed().isEmpty() ? QString() : TmrCustomSQL::CodigoSQL(A.Parceiro);
        modoHospital = ContextoGranja.flHospital.trimmed();
        // Kinds 1 and 2 add up several lots in one row, so expressions that refer to cdLote or
        // flSituacao cannot be used for them.
        agregado = A.Tipo == 1 || A.Tipo == 2;
        metas = metasFase(fasesLista);
        // An exit age given by the caller moves the forecast exit date; the projection age and
        // weight stay those of the farm.
        if (!A.IdadeSaida.trimmed().isEmpty()) metas.idadeSaida = TmrCustomSQL::CodigoSQL(A.IdadeSaida).toInt();
        projecao = metas.projecao();
        // The ratios between phases need a projection, make no sense per room, and are not offered
        // on a card for a past date. Clearing the flags here removes their block, their labels and
        // their columns together.
        if (!projecao || A.Tipo == 3 || A.DataPosicao.isValid()) metas.agregacao1 = metas.agregacao2 = false;
        agregacao = metas.agregacao1 || metas.agregacao2;
        // The movements of a period gained what left less what came in and what the stock grew
        // by: the stock's weight at each end is projected from the farm's growth curve, so the
        // animals there at the start or still there at the end are not read as weight lost or
        // gained (a month of more entries than exits would show a conversion of 10).
        estoqueProjetado = A.Tipo == 1 && TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird;
        // A lot (or a lot's room) still holding animals gained what left and what its stock weighs
        // on the card's date, projected as the phase's stock is, less what came in: counting the
        // exits alone shows an open lot no gain and a lot partly sold a conversion of 5.
        estoqueLote = (A.Tipo == 0 || A.Tipo == 3) && TvdCustomSQL::TipoBanco() == TvdDBType::vddbtypeFirebird;
        // The room is read from the movement, so the same lot gives one row for each room it was
        // in. The columns set here go with the grouping by M.cdSalaLote and S.nmSala in
        // agrupamento().
        if (A.Tipo == 3) {
            A.ColunasExtras = QStringLiteral("M.cdSalaLote, S.nmSala as nmLocalizacao,");
            A.JuncaoExtra = QStringLiteral("LEFT JOIN emrSala AS S ON S.cdSala = M.cdSalaLote");
        } else if (A.Tipo == 1 && !A.ColunasExtras.contains(QLatin1String("cdGrupo"), Qt::CaseInsensitive)) {
            // a phase report without groups still fills the group columns of its table
            A.ColunasExtras += QStringLiteral(" CAST(NULL AS VARCHAR(30)) AS cdGrupo, CAST(NULL AS VARCHAR(60)) AS nmGrupo,");
        }
    }

    // Runs the whole generation: birth weights first, then the feed source, then a single INSERT
    // fed by nested selects. Both preparations have to come before the insert, which joins their
    // results. The caller's query is left closed, with its SQL overwritten.
    void executa(TvdQuery& query) {
        TvdQuery& q = query;
        std::unique_ptr<TvdQuery> auxiliar = TvdCustomSQL::CriaQueryMesmaConexao(q);
        // Fills the temporary table that nivel0 joins as X; without it the lots would take birth
        // weights left by an earlier run, or none.
        TmrSQLDesempenhoLote::PreenchePesoMedNascLote(q);
        // The returned text is placed as the source of the alias R1 in nivel0, so it must be set
        // before montaInsert is called.
        tabelaRacao = s().RetornaConsumoRacaoFaseLote(auxiliar.get(), A.DataPosicao);
        const QString tabela = RetornaTabelaTemp(A.Tipo == 1   ? QStringLiteral("DesempenhoFase")
                                                 : A.Tipo == 2 ? QStringLiteral("DesempLotesFechados")
                                                               : QStringLiteral("DesempenhoLote"));
        // Callers that add one phase after another clear the table themselves and pass false here;
        // otherwise each phase would erase the one before.
        if (A.LimpaTabela) {
            s().LimpaTabelaTemp(A.Tipo == 1   ? QStringLiteral("DesempenhoFase")
                                : A.Tipo == 2 ? QStringLiteral("DesempLotesFechados")
                                              : QStringLiteral("DesempenhoLote"));
        }
        q.Close();
        q.SQL() = montaInsert(tabela);
        q.ExecSQL();
        // The auxiliary query that took part in preparing the feed source is released after the
        // insert that reads that source has run.
        auxiliar.reset();
    }

private:
    // Copy owned by this object: the constructor changes dates, extra columns and the extra join
    // in it, leaving the caller's values alone.
    TArgumentosDesempenhoLote A;
    // The code lists have been through the SQL code helpers and are empty when the caller gave
    // none; an empty text means that no such filter is written.
    QString fasesLista, fase, lotes, parceiro, modoHospital, tabelaRacao;
    bool hospitalUnico = false, agregado = false, projecao = false, agregacao = false, estoqueProjetado = false, estoqueLote = false;
    TMetasFase metas;

    QString nomeFase() const {
        // With no phase given the name of phase 2 is shown, as there is no phase 0 to name.
        const int f = fase.toInt();
        return literal(RetornaNomeFase(f == 0 ? 2 : f));
    }

    // ---- efficiency ---------------------------------------------------------------------
    QString entradasLiquidas() const { return QStringLiteral("(EntDesmame+EntCompra+EntTransfFase+EntTransfLote-SaiTransfLote)"); }
    // Gives either the label column or the value column of the efficiency, so that both follow the
    // same conditions. The value is the share of net entries not lost: with 200 net entries, 6
    // deaths, 3 sent to hospital and 1 sold declassified it is (1-10/200)*100 = 95.
    QString eficiencia(bool rotulo) const {
        const QString N = entradasLiquidas();
        // The sum goes through GetSQLFloat because a division between integers would cut 10/200
        // down to 0.
        const QString valor = rotulo ? literal(Traduz(QStringLiteral("Eficiência")) + QStringLiteral(" (%)"))
                                     : QStringLiteral("(1-(") + s().GetSQLFloat(QStringLiteral("(SaiMorte+SaiTransfHospital+SaiVendaDesclassificado)")) +
                                           QStringLiteral("/") + N + QStringLiteral("))*100");
        const QString alias = rotulo ? QStringLiteral(" As nmCampoEficiencia ") : QStringLiteral(" As eficiencia ");
        // A lot still open has not finished losing animals, so it gets NULL. The test on net
        // entries also keeps the division away from zero.
        if (A.Tipo == 0) return QStringLiteral("IIF((flSituacao = 'F') AND (") + N + QStringLiteral(" > 0),") + valor + QStringLiteral(",NULL)") + alias;
        // Closed lots summed up get an efficiency from phase 4 onwards. There is no flSituacao to
        // test here because the row covers many lots.
        if (A.Tipo == 2 && fase.toInt() >= 4)
            return rotulo ? valor + alias : QStringLiteral("IIF((") + N + QStringLiteral(" > 0),") + valor + QStringLiteral(",NULL)") + alias;
        return QStringLiteral("NULL") + alias;
    }

    // ---- identity ---------------------------------------------------------------------------
    QString identidade() const {
        const QString F = nomeFase();
        // Phase card. The opening balance and the mean stock are scalar subqueries, since they
        // need rows outside the period or outside the movements being summed.
        if (A.Tipo == 1) {
            QString r;
            // With all farms in one row the farm code can be neither selected nor grouped; nivel3
            // then supplies a constant 0 under that name.
            if (!ContextoGranja.Consolidado()) r += QStringLiteral("GR.cdEmpresa,\n");
            r += F + QStringLiteral(" AS nmFase,\n") + fase + QStringLiteral(" AS cdFase,\n");
            // Movements are signed, entries positive and exits negative, so their sum before the
            // first day is the stock the period opens with: 500 in and 120 out give 380. Rows
            // without a lot are counted; negative lot codes are left out when the hospital is not
            // included.
            r += QStringLiteral("( SELECT SUM(M2.qtAnimais) FROM emrMovAnimais AS M2\n  WHERE M2.") + FiltroEmpresa() +
                 QStringLiteral(" AND M2.cdFase = ") + fase + QLatin1Char('\n');
            if (!A.IncluiHospital) r += QStringLiteral("  AND ((M2.cdLote > 0) OR (M2.cdLote IS NULL))\n");
            r += QStringLiteral("  AND M2.dtMovimentacao < ") + data(A.DataInicial) + QStringLiteral(") AS SaldoI,\n");
            // The caller's date condition carries % where the date column goes, so the same text
            // can be applied to different tables. It is appended as it stands and must bring its
            // own AND.
            QString condicao = A.CondicaoData;
            condicao.replace(QLatin1Char('%'), QStringLiteral("A.dtMovimentacao"));
            // Mean of the daily stock over the days the condition lets through. The factor 1.00
            // avoids an integer division, and with no days the MIN branch gives NULL instead of
            // dividing by zero. The daily table is only read here, so it has to be filled
            // beforehand.
            r += QStringLiteral("(SELECT IIF(count(*)>0,(1.00*sum(qtEstoque))/count(*), min(qtEstoque)) FROM ") +
                 RetornaTabelaTemp(QStringLiteral("EstoqueLeitaoFase")) + QStringLiteral(" A WHERE A.cdFase = ") + fase + QLatin1Char(' ') +
                 condicao + QStringLiteral(") as EstoqueMedioLeitao,\n");
            return r;
        }
        if (A.Tipo == 2) {
            // The count is turned into text because it is used twice: as TotalLotes and inside the
            // phase name. With 12 lots the name reads as the phase followed by " - 12 " and the
            // translated words for closed lots.
            QString c = QStringLiteral("(SELECT ") + QStringLiteral("CAST(COUNT(H2.cdLote) AS VARCHAR(10))") +
                        QStringLiteral(" FROM emrHistoricoLote AS H2 INNER JOIN emrLote AS L ON H2.cdLote = L.cdLote WHERE H2.") + FiltroEmpresa() +
                        QStringLiteral(" AND H2.cdFase IN (") + fase + QLatin1Char(')');
            if (A.DataInicial.isValid()) c += QStringLiteral(" AND H2.dtSaida >= ") + data(A.DataInicial);
            if (A.DataFinal.isValid()) c += QStringLiteral(" AND H2.dtSaida <= ") + data(A.DataFinal);
            if (!lotes.isEmpty()) c += QStringLiteral(" AND H2.cdLote in (") + lotes + QLatin1Char(')');
            if (!parceiro.isEmpty()) c += QStringLiteral(" AND L.cdEntidade =") + parceiro;
            c += QLatin1Char(')');
            return c + QStringLiteral(" AS TotalLotes,\n") + F + concat() + QStringLiteral("' - '") + concat() + c + concat() + QStringLiteral("' '") + concat() +
                   literal(Traduz(QStringLiteral("lotes fechados"))) + QStringLiteral(" AS nmFase,\n") + fase + QStringLiteral(" AS cdFase,\n");
        }
        // Heading under which the reports group the rows: farm and phase when farms are
        // consolidated, the partner's name when asked for, otherwise the phase. The readers sort
        // by this column, so it also decides the order of the groups.
        QString granja;
        if (ContextoGranja.Consolidado())
            granja = QStringLiteral("GR.nmEmpresa ") + concat() + QStringLiteral(" ' - ' ") + concat() + F;
        else if (A.NomeParceiroGranja)
            granja = QStringLiteral("IIF(GR.flSPS='T', IIF(E.cdEntidade IS NOT NULL,E.nmEntidade,''), '')");
        else
            granja = F;
        // The partner columns are filled for farms with this flag and hold an empty text for the
        // others.
        const QString terminacao = QStringLiteral("(GR.flSPS='T')");
        return granja + QStringLiteral(" AS Granja,\n") + F + QStringLiteral(" AS nmFase,\n") + fase + QStringLiteral(" AS cdFase,\n") +
               QStringLiteral("CAST(GR.cdEmpresa AS INTEGER) AS cdEmpresa, CAST(L.cdLote AS INTEGER) AS cdLote, L.nmLote, L.Obs,\n") +
               QStringLiteral("L.nmLote ") + concat() + QStringLiteral(" IIF(L.Obs IS NOT NULL, ' - ' ") + concat() + QStringLiteral(" L.Obs, '') AS Lote,\n") +
               QStringLiteral("IIF(") + terminacao + QStringLiteral(", L.nmLote ") + concat() + QStringLiteral(" ' - ' ") + concat() +
               QStringLiteral(" COALESCE(E.nmEntidade, ''), '') AS LoteParceiro,\n") + QStringLiteral("IIF(") + terminacao +
               QStringLiteral(" AND (E.cdEntidade IS NOT NULL), ") + literal(Traduz(QStringLiteral("Parceiro:"))) +
               QStringLiteral(", '') AS TextoParceiro,\n") + QStringLiteral("IIF(") + terminacao +
               QStringLiteral(", COALESCE(E.nmEntidade, ''), '') AS nmParceiro,\n") + s().RetornaExpressaoSituacaoLote() +
               QStringLiteral(" AS Situacao, L.flSituacao,\n");
    }

    // Each plain column that identidade() and racao() select for a lot has to be listed here too,
    // because the database rejects a column that is neither grouped nor summed.
    QString agrupamento() const {
        if (A.Tipo == 0 || A.Tipo == 3) {
            QString g = QStringLiteral("GROUP BY GR.nmEmpresa, GR.cdEmpresa, GR.flSPS, L.cdLote, L.nmLote, ");
            if (A.Tipo == 3) g += QStringLiteral("M.cdSalaLote, S.nmSala, ");
            return g + QStringLiteral("L.Obs, L.flSituacao, R1.Racao, E.cdEntidade, E.nmEntidade");
        }
        if (A.Tipo == 1) {
            if (ContextoGranja.Consolidado())
                return A.ExpressaoGrupo.trimmed().isEmpty() ? QString() : QStringLiteral("GROUP BY ") + A.ExpressaoGrupo;
            // One row for the farm, split further by the caller's group expression, which has to
            // match the group columns it passed as extra columns.
            return QStringLiteral("GROUP BY GR.cdEmpresa") + (A.ExpressaoGrupo.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + A.ExpressaoGrupo);
        }
        // Without a GROUP BY the sums of kind 2 collapse into exactly one row, even when no lot
        // matches.
        return {};
    }

    // ---- feed -------------------------------------------------------------------------------
    QString racao() const {
        // The feed comes already totalled per lot from the join. It is grouped rather than summed,
        // because a SUM would count it once for each movement of the lot.
        if (A.Tipo == 0 || A.Tipo == 3) return QStringLiteral("R1.Racao AS TotalRacao,\n");
        if (A.Tipo == 2) {
            // The feed of the closed lots is summed in its own subquery, with the same dates, lots
            // and partner as the count of lots, so that both describe the same animals. A missing
            // or negative total becomes 0.
            QString r = QStringLiteral("( SELECT IIF(SUM(R2.Racao)>0,SUM(R2.Racao),0) FROM ") + s().RetornaConsumoRacaoFaseLote(nullptr, {}) +
                        QStringLiteral(" AS R2  LEFT JOIN (emrHistoricoLote AS H2 LEFT JOIN emrLote AS L ON H2.cdLote = L.cdLote)") +
                        QStringLiteral(" ON R2.cdLote = H2.cdLote AND R2.cdFase = H2.cdFase  WHERE R2.cdFase =") + fase +
                        QStringLiteral(" AND R2.") + FiltroEmpresa() + QLatin1Char('\n');
            if (A.DataInicial.isValid()) r += QStringLiteral("AND H2.dtSaida >= ") + data(A.DataInicial) + QLatin1Char('\n');
            if (A.DataFinal.isValid()) r += QStringLiteral("AND H2.dtSaida <= ") + data(A.DataFinal) + QLatin1Char('\n');
            if (!lotes.isEmpty()) r += QStringLiteral("AND H2.cdLote in (") + lotes + QStringLiteral(")\n");
            if (!parceiro.isEmpty()) r += QStringLiteral("AND L.cdEntidade =") + parceiro + QLatin1Char('\n');
            return r + QStringLiteral(") AS TotalRacao,\n");
        }
        // For a phase the feed is what was used within the period, whatever the lot. Grouping
        // "20", by farm, also ties the feed to the farm of the row.
        return TmrSQLDesempenhoLote::RetornaConsumoRacaoLote(fase, A.DataInicial, A.DataFinal, A.CondicaoData, A.IncluiHospital,
                                                             A.Agrupamento.trimmed() == QLatin1String("20"));
    }

    // ---- filter -----------------------------------------------------------------------------
    QStringList filtro(bool principal) const {
        // Builds the WHERE for two queries. With principal true it serves the card itself; with
        // false it serves the aggregation block, which reads phases 2, 4 and 6 whatever phase was
        // asked for and has no exit date under the alias H.
        QStringList l{QStringLiteral("WHERE M.") + FiltroEmpresa()};
        if (!lotes.isEmpty()) l << QStringLiteral("AND M.cdLote in (") + lotes + QLatin1Char(')');
        if (!principal)
            l << QStringLiteral("AND M.cdFase IN (2, 4, 6)");
        else if (!fasesLista.isEmpty() && !hospitalUnico)
            l << QStringLiteral("AND M.cdFase IN (") + fasesLista + QLatin1Char(')');
        if (!parceiro.isEmpty()) l << QStringLiteral("AND L.cdEntidade =") + parceiro;
        // The farm's hospital mode decides where those animals appear: with "V" they are added to
        // the phase being read, with "U" they form a card of their own under phase 9.
        const bool hospitalDaFase = A.IncluiHospital && modoHospital == QLatin1String("V");
        const bool somenteHospital = A.IncluiHospital && modoHospital == QLatin1String("U") && hospitalUnico;
        const QString f = TextoSQL(fase);
        if (A.Tipo == 1) {
            // Both ends of the period are written without a test, so a phase card needs valid
            // initial and final dates.
            l << QStringLiteral("AND M.dtMovimentacao >= ") + data(A.DataInicial) << QStringLiteral("AND M.dtMovimentacao <= ") + data(A.DataFinal);
            if (!A.IncluiHospital) l << QStringLiteral("AND M.cdLote > 0");
            // Movements of type L name a second lot. They are dropped as moves inside the phase,
            // except that when the hospital is kept apart those whose second lot has a negative
            // code are counted, since the animals do leave or enter the group being measured.
            if (somenteHospital)
                l << QStringLiteral("AND (L.flSituacao='H')");
            else if (modoHospital == QLatin1String("U") || (modoHospital == QLatin1String("V") && !A.IncluiHospital))
                l << QStringLiteral("AND ((M.flTipo <> 'L') OR ((M.flTipo = 'L') AND (M.cdLote2 < 0)))");
            else
                l << QStringLiteral("AND (M.flTipo <> 'L')");
        } else if (A.Situacao.trimmed() == QLatin1String("A")) {
            // On a past date the current status says nothing, so the lot's history decides.
            // Movements after the date are cut off as well, which makes the summed balance the one
            // of that day.
            if (A.DataPosicao.isValid()) {
                const QString d = data(A.DataPosicao);
                // The entry day counts and the exit day does not: a lot that entered on the 1st
                // and left on the 10th is in the phase on the 9th and no longer on the 10th. A lot
                // without an exit date is still there.
                const QString naFase = QStringLiteral("((H.dtEntrada <=") + d + QStringLiteral(") and ((H.dtSaida > ") + d +
                                       QStringLiteral(") or (H.dtSaida IS NULL)))");
                l << QStringLiteral("AND (M.dtMovimentacao <= ") + d + QLatin1Char(')');
                if (hospitalDaFase)
                    l << QStringLiteral("AND (") + naFase + QStringLiteral(" OR (L.flSituacao='H'))");
                else if (somenteHospital)
                    l << QStringLiteral("AND (L.flSituacao='H')");
                else
                    l << QStringLiteral("AND (M.cdLote >= 0)") << QStringLiteral("AND ") + naFase;
            } else if (hospitalDaFase) {
                // A lot can be in two phases at once, hence the test on both status columns. The
                // lots with status H are added whatever phase was asked for.
                l << QStringLiteral("AND ((L.flSituacao=") + f + QStringLiteral(") OR (L.flSituacao2=") + f + QStringLiteral(") OR (L.flSituacao='H'))");
            } else if (somenteHospital) {
                l << QStringLiteral("AND (L.flSituacao='H')");
            } else {
                // Lots with negative codes are kept out of the ordinary card, then the lot's
                // current status has to be the phase in one of its two status columns.
                l << QStringLiteral("AND (M.cdLote >= 0)")
                  << QStringLiteral("AND ((L.flSituacao = ") + f + QStringLiteral(") OR (L.flSituacao2 = ") + f + QStringLiteral("))");
            }
        } else if (A.Situacao.trimmed() == QLatin1String("F") && principal) {
            // Closed lots are those with an exit from the phase, within the dates given, both ends
            // included. The aggregation block skips this part and applies the same dates through
            // its own join.
            l << QStringLiteral("AND NOT H.dtSaida IS NULL");
            if (A.DataInicial.isValid()) l << QStringLiteral("AND H.dtSaida >= ") + data(A.DataInicial);
            if (A.DataFinal.isValid()) l << QStringLiteral("AND H.dtSaida <= ") + data(A.DataFinal);
        }
        // Movements of type S matter when the rows are per room; on the other cards they are left
        // out.
        if (A.Tipo != 3) l << QStringLiteral("AND (M.flTipo <> 'S')");
        return l;
    }

    // ---- projection -------------------------------------------------------------------------
    // The mean weight and age the lot's animals end at: of its exits and, while it holds animals,
    // of its stock on the card's date (projected); its exits' means when it holds none.
    QString comEstoque() const { return QStringLiteral("(PesoEstimadoSaldoF > 0 AND IdadeAtual IS NOT NULL)"); }
    QString cabecasFinais() const {
        return QStringLiteral("(QtSaidasPesadas+IIF(") + comEstoque() + QStringLiteral(", Saldo, 0))");
    }
    // Mean weight over the animals gone and those still there. With 40 out weighing 4000 kg in
    // total and 60 in stock estimated at 5400 kg it is 9400/100 = 94 kg. With no heads at all it
    // is 0.
    QString pesoFinalLote() const {
        const QString n = cabecasFinais();
        return QStringLiteral("IIF(") + n + QStringLiteral(">0, CAST(PesoTotalSaida+IIF(") + comEstoque() +
               QStringLiteral(", PesoEstimadoSaldoF, 0) AS DOUBLE PRECISION)/") + n + QStringLiteral(", 0)");
    }
    // The same weighting applied to age: 40 animals out at 150 days and 60 in stock at 140 give
    // (6000+8400)/100 = 144 days.
    QString idadeFinalLote() const {
        const QString n = cabecasFinais();
        return QStringLiteral("IIF(") + n + QStringLiteral(">0, CAST(IdadeSaida*QtSaidasPesadas+IIF(") + comEstoque() +
               QStringLiteral(", IdadeAtual*Saldo, 0) AS DOUBLE PRECISION)/") + n + QStringLiteral(", 0)");
    }

    // Brings the conversion to the target weight so that lots ending at different weights can be
    // compared. With a target of 100 kg, a discount of 0.01 and a conversion of 2.50, a lot ending
    // at 110 kg gives 2.40 and one ending at 90 kg gives 2.60. At the exact weight, or with no
    // conversion, the value passes unchanged.
    QString conversaoAosXDias() const {
        const QString W = pesoTexto(metas.pesoProjetado), K = metas.desconto;
        // the weight the conversion was reached at: a lot holding animals counts its stock's
        const QString P = estoqueLote ? QStringLiteral("PesoFinalLote") : QStringLiteral("PesoSaida");
        return literal(Traduz(QStringLiteral("C.A.")) + QLatin1Char(' ') + W + QLatin1Char(' ') + Traduz(QStringLiteral("kg"))) +
               QStringLiteral(" AS nmCampoConvAosXDias,\n") + QStringLiteral("IIF((") + P + QStringLiteral(" <> ") + W +
               QStringLiteral(") AND (ConvAlimentar>0), IIF(") + P + QStringLiteral(" > ") + W + QStringLiteral(", ConvAlimentar-((") + P +
               QStringLiteral("-") + W + QStringLiteral(")*") + K + QStringLiteral("), ConvAlimentar+((") + W + QStringLiteral("-") + P +
               QStringLiteral(")*") + K + QStringLiteral(")), ConvAlimentar) AS ConvAosXDias,\n");
    }
    // Labels and values of the weight at the projection age, one starting from the entry and one
    // from the exit. The values read the IdadeMeta column, which nivel2 adds when there is a
    // projection.
    QString pesoAosXDias() const {
        const QString idade = QString::number(metas.idadeProjecao);
        QString e = Traduz(QStringLiteral("Peso aos %p dias (pela entr.)"), QStringLiteral("* PESO_AOS_X_DIAS_E"));
        QString sa = Traduz(QStringLiteral("Peso aos %p dias (pela saída)"), QStringLiteral("* PESO_AOS_X_DIAS_S"));
        return literal(e.replace(QStringLiteral("%p"), idade)) + QStringLiteral(" AS nmCampoPesoAosXDias_PE,\n") +
               literal(sa.replace(QStringLiteral("%p"), idade)) + QStringLiteral(" AS nmCampoPesoAosXDias_PS,\n") +
               TmrSQLDesempenhoLote::RetornaExpressaoPesoProjetado({}) + QStringLiteral(",\n");
    }

    // ---- levels -----------------------------------------------------------------------------
    QString nivel0() const {
        // Innermost select, which turns movements into one row per lot, room, phase or set of
        // closed lots. The outer levels work on its column names, so ages, weights and rates can
        // be written once and reused by name.
        QString r = QStringLiteral("SELECT ") + A.ColunasExtras + QLatin1Char('\n') + identidade() +
                    TML::RetornaExpressaoEntradas(true, true, A.Tipo == 3) +
                    TML::RetornaExpressaoDadosEntrada(A.Tipo == 1, agregado, fase, true) +
                    TML::RetornaExpressaoSaidas(true, true, A.Tipo == 3, true) + TML::RetornaExpressaoDadosSaida(agregado) +
                    TML::RetornaExpressaoTipificacao(fase) + racao() + QStringLiteral("SUM(M.qtAnimais) AS Saldo");
        // Adds the first and last stock dates of the group, which nivel1 passes to the weight
        // projection.
        if (estoqueProjetado) r += QStringLiteral(",") + s().RetornaExpressaoDatasEstoque(A.CondicaoData, A.DataInicial, A.DataFinal);
        // Number of heads used to weight the mean exit weight and age in the final means of the
        // lot.
        if (estoqueLote) r += QStringLiteral(", ") + s().RetornaExpressaoSomaQuantidade() + QStringLiteral(" AS QtSaidasPesadas");
        // The hospital is read across phases, so its feed is matched by farm and lot without
        // comparing the phase.
        const QString faseRacao = hospitalUnico ? QString() : QStringLiteral(" AND M.cdFase = R1.cdFase");
        // The eight opening brackets pair with the eight joins that end in a closing one; a new
        // join inside the group needs one more of each. The extra join comes after them and may be
        // empty. Movements without a matching lot or farm drop out through the INNER JOINs.
        QStringList l{r,
                      QStringLiteral("FROM (((((((( emrMovAnimais AS M"),
                      QStringLiteral("INNER JOIN emrLote AS L ON M.cdLote = L.cdLote)"),
                      QStringLiteral("INNER JOIN emrEmpresa AS GR ON M.cdEmpresa = GR.cdEmpresa)"),
                      QStringLiteral("LEFT JOIN emrCargaAnimal AS I ON M.cdCargaAnimal = I.cdCargaAnimal)"),
                      QStringLiteral("LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("PesoMedNascLote")) + QStringLiteral(" AS X ON M.cdLote = X.cdLote)"),
                      QStringLiteral("LEFT JOIN ") + tabelaRacao +
                          QStringLiteral(" AS R1 ON M.cdEmpresa = R1.cdEmpresa AND M.cdLote = R1.cdLote") + faseRacao + QLatin1Char(')'),
                      QStringLiteral("LEFT JOIN evdEntidade AS E ON L.cdEntidade = E.cdEntidade)"),
                      QStringLiteral("LEFT JOIN emrHistoricoLote AS H ON M.cdLote = H.cdLote AND M.cdFase = H.cdFase AND M.cdEmpresa = H.cdEmpresa)"),
                      QStringLiteral("LEFT JOIN emrFase AS F ON F.cdFase = M.cdFase)"),
                      A.JuncaoExtra};
        // The grouping may be an empty text, in which case the select returns a single summed row.
        l << filtro(true) << agrupamento();
        return l.join(QLatin1Char('\n'));
    }

    // Computes the projected weights at 21, 60 and 150 days from phases 2, 4 and 6 and lays them
    // side by side as PesoAosXDias1 to 3. For lots it is joined by farm and lot; for a summed card
    // it is listed after tbl0 with a comma and has no join condition.
    QString blocoAgregacao() const {
        const bool porLote = A.Tipo == 0;
        // Picks one phase into its own column, preferring the weight projected from the exit to
        // the one projected from the entry. A phase without data contributes 0, which the ratios
        // later treat as missing.
        auto peso = [](int f, int n) {
            return QStringLiteral("    ROUND(Sum(IIF(cdFase = %1, IIF(PesoAosXDias_PS IS NOT NULL, PesoAosXDias_PS, PesoAosXDias_PE),0)),2) As PesoAosXDias%2")
                .arg(f)
                .arg(n);
        };
        QStringList l;
        l << (porLote ? QStringLiteral("LEFT JOIN (SELECT\n    cdLote, cdEmpresa, ") : QStringLiteral("    ,     (SELECT"));
        l << peso(2, 1) + QLatin1Char(',') << peso(4, 2) + QLatin1Char(',') << peso(6, 3);
        l << QStringLiteral("FROM(") << QStringLiteral("SELECT cdfase,") + (porLote ? QStringLiteral("cdEmpresa,cdLote,") : QString()) +
                                              TmrSQLDesempenhoLote::RetornaExpressaoPesoProjetado({});
        // The select inside PP0 has to produce the entry and exit weights and ages plus IdadeMeta,
        // as those are the names the projection expression reads one level above.
        l << QStringLiteral("FROM ( SELECT ") + TML::RetornaExpressaoDadosEntrada(true, false, {}, false) + TML::RetornaExpressaoSaidas(true, true, false, false) +
                 TML::RetornaExpressaoDadosSaida(false) + (porLote ? QStringLiteral("M.cdEmpresa,L.cdLote,") : QString()) +
                 QStringLiteral("SUM(M.qtAnimais) AS Saldo,");
        l << QStringLiteral("M.cdFase AS cdfase, IIF(M.cdFase = 2, 21,     ") << QStringLiteral("        IIF(M.cdFase = 4, 60,     ")
          << QStringLiteral("        IIF(M.cdFase = 6, 150, NULL))) As IdadeMeta");
        l << QStringLiteral("FROM ((emrMovAnimais AS M") << QStringLiteral("INNER JOIN emrLote AS L ON M.cdLote = L.cdLote)")
          << QStringLiteral("INNER JOIN emrEmpresa AS GR ON M.cdEmpresa = GR.cdEmpresa)");
        // For closed lots the phases 2, 4 and 6 are read for the lots that left the requested
        // phase in the period. The dates belong to that exit and not to the weaning or nursery
        // movements being read.
        if (A.Tipo != 1 && A.Situacao.trimmed() == QLatin1String("F")) {
            l << QStringLiteral("INNER JOIN (SELECT cdLote from emrHistoricoLote AS Hs") << QStringLiteral("            WHERE Hs.") + FiltroEmpresa();
            if (!lotes.isEmpty()) l << QStringLiteral("            AND Hs.cdLote in (") + lotes + QLatin1Char(')');
            if (!fasesLista.isEmpty() && !hospitalUnico) l << QStringLiteral("            AND Hs.cdFase IN (") + fasesLista + QLatin1Char(')');
            if (A.DataInicial.isValid()) l << QStringLiteral("            AND Hs.dtSaida >= ") + data(A.DataInicial);
            if (A.DataFinal.isValid()) l << QStringLiteral("            AND Hs.dtSaida <= ") + data(A.DataFinal);
            l << QStringLiteral("    ) as H on H.cdLote = M.cdLote");
        }
        l << filtro(false);
        if (porLote)
            l << QStringLiteral("Group By M.cdEmpresa,M.cdFase,L.cdLote ) AS PP0 ) AS PP1 GROUP BY cdEmpresa,cdlote ) as PP  On PP.cdLote = tbl0.cdLote And pp.cdEmpresa = tbl0.cdempresa");
        else
            l << QStringLiteral("Group By M.cdEmpresa,M.cdFase          ) AS PP0 ) AS PP1                          ) as PP ");
        return l.join(QLatin1Char('\n'));
    }

    // Adds what depends on the summed dates of nivel0: days in the phase, current age, and the
    // projected weight of the stock.
    QString nivel1() const {
        QString r = QStringLiteral("SELECT tbl0.*,\n");
        // On a dated card both the days in the phase and the age are counted up to that date;
        // without one they follow the average birth date up to the present.
        if (A.DataPosicao.isValid()) {
            r += TmrSQLDesempenhoLote::RetornaExpressaoDiasFase(fase, QStringLiteral("DataNascimento2"), A.DataPosicao, agregado) +
                 QStringLiteral(" AS DiasFase,\n");
            const QString idade = s().RetornaExpressaoDias(QStringLiteral("DataNascimento2"), A.DataPosicao);
            // Lots with negative codes are fixed and mix animals of many ages, so the entry age
            // stands for the current age. A summed row has no cdLote, which is why the test is
            // left out there.
            r += (agregado ? idade : QStringLiteral("IIF(tbl0.cdLote <0, IdadeEntrada, ") + idade + QLatin1Char(')')) + QStringLiteral(" AS IdadeAtual");
        } else {
            r += TmrSQLDesempenhoLote::RetornaExpressaoDiasFase(fase, QStringLiteral("DataMediaNasc"), {}, agregado) + QStringLiteral(" AS DiasFase,\n");
            r += s().RetornaExpressaoDataMediaNascimento() + QStringLiteral(" AS IdadeAtual");
        }
        if (estoqueProjetado) {
            // all farms in one row: every farm's stock
            const auto estoque = [&](const QString& dia) {
                return TmrSQLDesempenhoLote::ExpressaoPesoEstoque(QStringLiteral("tbl0.cdEmpresa"), QStringLiteral("tbl0.cdFase"), dia,
                                                                  A.IncluiHospital);
            };
            // The opening stock is weighed on the day before the first stock day, so the movements
            // of that first day are not counted both as stock and as entries. The closing stock is
            // weighed on the last day itself.
            r += QStringLiteral(", ") + estoque(QStringLiteral("tbl0.DataInicialEstoque-1")) + QStringLiteral(" AS PesoEstimadoSaldoI, ") +
                 estoque(QStringLiteral("tbl0.DataFinalEstoque")) + QStringLiteral(" AS PesoEstimadoSaldoF");
        }
        if (estoqueLote) {
            // The balance was cut at the card's date, so the weight has to be projected to that
            // same date.
            const QString dia = A.DataPosicao.isValid() ? data(A.DataPosicao) : QStringLiteral("CURRENT_DATE");
            // Heads in stock times the projected mean weight: 60 at 90 kg give 5400 kg. An unknown
            // mean gives 0, which makes the final means fall back on the exits. A lot starts
            // empty, hence the opening weight of 0, written as a floating number to keep the
            // column's type.
            r += QStringLiteral(", IIF(tbl0.Saldo > 0, tbl0.Saldo * COALESCE((SELECT PESOMEDIO FROM SP_CALCULA_PESOPROJETADOLOTE(tbl0.cdEmpresa, "
                                "tbl0.cdLote, tbl0.cdFase, ") +
                 dia + QStringLiteral(")), 0), 0) AS PesoEstimadoSaldoF, CAST(0 AS DOUBLE PRECISION) AS PesoEstimadoSaldoI");
        }
        // Both this list and the block appended below depend on the same flag, since the alias PP
        // exists only with the block.
        if (agregacao) r += QStringLiteral(", PP.PesoAosXDias1,PP.PesoAosXDias2,PP.PesoAosXDias3");
        r += QStringLiteral("\nFROM (\n") + nivel0() + QStringLiteral("\n) AS tbl0\n");
        if (agregacao) r += blocoAgregacao() + QLatin1Char('\n');
        return r;
    }

    // Computes the rates from the columns of nivel1: mortality, daily gain, conversion, feed per
    // piglet and the forecast. Everything from below is passed on through tbl1.*, so these names
    // must not clash with it.
    QString nivel2() const {
        QString r = QStringLiteral("SELECT\n") + TML::RetornaColunasEntradas(agregado, fase) + TML::RetornaColunasSaidas(agregado, fase) +
                    TML::RetornaExpressaoPercMortalidade();
        if (estoqueLote) {
            // The final weight and age replace the exit means in the daily gain, and the weight is
            // also published as PesoFinalLote for the corrected conversion of nivel3.
            const QString peso = pesoFinalLote(), idade = idadeFinalLote();
            r += TML::RetornaExpressaoGPD(peso, idade) + peso + QStringLiteral(" AS PesoFinalLote,\n");
        } else {
            r += TML::RetornaExpressaoGPD();
        }
        // The expression can come back empty. A typed NULL then takes its place, because the
        // common column list names RacaoLeitao on each card.
        const QString racaoLeitao = TML::RetornaExpressaoRacaoLeitao();
        r += racaoLeitao.isEmpty() ? QStringLiteral("CAST(NULL AS DOUBLE PRECISION) AS RacaoLeitao,\n") : racaoLeitao;
        // Where the stock was weighed the conversion uses the gain that includes it; otherwise it
        // rests on entries and exits alone.
        if (estoqueProjetado || estoqueLote)
            r += s().RetornaExpressaoGanhoPeso({}) + QStringLiteral(" AS ConvAlimentar,\n");
        else
            r += TML::RetornaExpressaoConversao(false, agregado) + QStringLiteral(" AS ConvAlimentar,\n");
        if (projecao) {
            // The forecast exit is the birth date plus the exit age: born on 1 March with 63 days
            // gives 3 May. The Aux column stays a date, for filtering and sorting, while
            // PrevisaoSaida is the text shown. IdadeMetaLeitao holds the current age, so that the
            // second projection gives the weight today.
            const QString previsao = s().GetSQLDiasAdd(QStringLiteral("DataNascimento"), metas.idadeSaida);
            r += QString::number(metas.idadeProjecao) + QStringLiteral(" AS IdadeMeta,\n") + previsao + QStringLiteral(" AS PrevisaoSaidaAux,\n") +
                 s().GetSQLFormatDate(previsao, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" AS PrevisaoSaida,\n") +
                 QStringLiteral("Round(IdadeAtual,1) AS IdadeMetaLeitao,\n");
        }
        return r + QStringLiteral(" tbl1.*\nFROM (\n") + nivel1() + QStringLiteral(") AS tbl1\n");
    }

    // Selects the columns of the card by name and adds the labels and the values corrected to the
    // target weight, which need the rates of nivel2 to be ready as columns.
    QString nivel3() const {
        QStringList nomes = colunasIdentidade(A.Tipo);
        // nivel0 does not select a farm code when farms are consolidated, so a constant keeps the
        // table's column filled.
        if (A.Tipo == 1 && ContextoGranja.Consolidado()) nomes.replace(nomes.indexOf(QStringLiteral("cdEmpresa")), QStringLiteral("0 as cdEmpresa"));
        nomes << colunasComuns();
        QString r = QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", "));
        if (estoqueProjetado) r += QStringLiteral(", PesoEstimadoSaldoF, PesoEstimadoSaldoI");
        // The pieces joined here end in a comma, except for the efficiency label, which therefore
        // has to stay last.
        if (projecao) {
            r += QStringLiteral(",IdadeMeta, PrevisaoSaidaAux, PrevisaoSaida,\n") + conversaoAosXDias() + pesoAosXDias();
            if (agregacao) r += QStringLiteral("PesoAosXDias1,PesoAosXDias2,PesoAosXDias3,\n");
            // Same projection with the suffix Leitao, which reads IdadeMetaLeitao, the current
            // age. Its result from the entry is stored later as PesoMedioEstimado.
            r += TmrSQLDesempenhoLote::RetornaExpressaoPesoProjetado(QStringLiteral("Leitao")) + QStringLiteral(",\n");
            const QString ag = Traduz(QStringLiteral("Agregação de peso"));
            r += literal(ag + QStringLiteral(" 60/21")) + QStringLiteral(" AS nmCampoAgregacao1,\n") + literal(ag + QStringLiteral(" 150/60")) +
                 QStringLiteral(" AS nmCampoAgregacao2,\n") + literal(ag + QStringLiteral(" 150/21")) + QStringLiteral(" AS nmCampoAgregacao3,\n") +
                 eficiencia(true);
        }
        return r + QStringLiteral("\nFROM (\n") + nivel2() + QStringLiteral(") AS tbl2\n");
    }

    // Builds the INSERT from two parallel lists, target columns and source expressions. The
    // database matches them by position, so whatever is added to one must be added to the other at
    // the same place.
    QStringList montaInsert(const QString& tabela) const {
        QStringList destino = colunasIdentidade(A.Tipo);
        destino << colunasComuns();
        QStringList origem = destino;
        // Without a projection these columns are not named in the insert at all, since nivel3 does
        // not produce them.
        if (projecao) {
            // Stores 0 instead of NULL or a negative value, so that the readers can multiply and
            // compare these weights without testing for NULL.
            auto positivo = [](const QString& coluna, const QString& alias) {
                return QStringLiteral("IIF(") + s().GetSQLCoalesce(coluna, QStringLiteral("0")) + QStringLiteral(" > 0, ") + coluna +
                       QStringLiteral(", 0) as ") + alias;
            };
            const QStringList fixas{QStringLiteral("IdadeMeta"), QStringLiteral("PrevisaoSaidaAux"), QStringLiteral("PrevisaoSaida"),
                                    QStringLiteral("nmCampoConvAosXDias"), QStringLiteral("ConvAosXDias"),
                                    QStringLiteral("nmCampoPesoAosXDias_PE"), QStringLiteral("nmCampoPesoAosXDias_PS")};
            destino << fixas << QStringLiteral("PesoAosXDias_PE") << QStringLiteral("PesoAosXDias_PS") << QStringLiteral("nmCampoEficiencia")
                    << QStringLiteral("PesoMedioEstimado");
            origem << fixas << positivo(QStringLiteral("PesoAosXDias_PE"), QStringLiteral("PesoAosXDias_PE"))
                   << positivo(QStringLiteral("PesoAosXDias_PS"), QStringLiteral("PesoAosXDias_PS")) << QStringLiteral("nmCampoEficiencia")
                   << positivo(QStringLiteral("PesoAosXDiasLeitao_PE"), QStringLiteral("PesoMedioEstimado"));
            // The comma keeps both additions under the same condition; splitting the pair would
            // shift the columns that follow.
            if (metas.agregacao1) destino << QStringLiteral("nmCampoAgregacao1"), origem << QStringLiteral("nmCampoAgregacao1");
            if (metas.agregacao2)
                destino << QStringLiteral("nmCampoAgregacao2") << QStringLiteral("nmCampoAgregacao3"),
                    origem << QStringLiteral("nmCampoAgregacao2") << QStringLiteral("nmCampoAgregacao3");
            destino << QStringLiteral("eficiencia");
            origem << eficiencia(false);
            // Ratio between two projected weights, 0 when one of them is missing or not positive.
            // With 24 kg at 60 days and 6 kg at 21 days the first ratio is 4.
            auto razao = [](const QString& a, const QString& b, const QString& alias) {
                return QStringLiteral("IIF((") + s().GetSQLCoalesce(a, QStringLiteral("0")) + QStringLiteral(" > 0) and (") +
                       s().GetSQLCoalesce(b, QStringLiteral("0")) + QStringLiteral(" > 0), (") + a + QStringLiteral(" / ") + b +
                       QStringLiteral("), 0) As ") + alias;
            };
            if (metas.agregacao1) {
                destino << QStringLiteral("agregacao1");
                origem << razao(QStringLiteral("PesoAosXDias2"), QStringLiteral("PesoAosXDias1"), QStringLiteral("agregacao1"));
            }
            if (metas.agregacao2) {
                destino << QStringLiteral("agregacao2") << QStringLiteral("agregacao3");
                origem << razao(QStringLiteral("PesoAosXDias3"), QStringLiteral("PesoAosXDias2"), QStringLiteral("agregacao2"))
                       << razao(QStringLiteral("PesoAosXDias3"), QStringLiteral("PesoAosXDias1"), QStringLiteral("agregacao3"));
            }
        }
        // The estimated stock weights are stored for the phase card alone. The lot cards use
        // theirs inside the calculation and do not save them.
        if (estoqueProjetado) {
            destino << QStringLiteral("PesoEstimadoSaldoF") << QStringLiteral("PesoEstimadoSaldoI");
            origem << QStringLiteral("PesoEstimadoSaldoF") << QStringLiteral("PesoEstimadoSaldoI");
        }
        return {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + destino.join(QStringLiteral(", ")) + QStringLiteral(")"),
                QStringLiteral("SELECT ") + origem.join(QStringLiteral(",\n")), QStringLiteral("FROM ("), nivel3(), QStringLiteral(") AS tbl3")};
    }
};

}  // namespace

// The arguments are taken by value and moved into the work object, which is free to change them.
void TmrSQLDesempenhoLote::GeraDesempenhoLote(TvdQuery& Query, TArgumentosDesempenhoLote Args) {
    TGeracao(std::move(Args)).executa(Query);
}

// Shorthand for the callers that need no grouping. The group expression, the date condition and
// the extra columns keep their defaults, so a grouped phase card has to go through
// GeraDesempenhoLote.
void TmrSQLDesempenhoLote::PreencheDesempenhoLote(TvdQuery& Query, const QString& Fases, const QString& Lotes, const QString& Situacao,
                                                  const QString& Parceiro, const QString& IdadeSaida, int Tipo, bool IncluiHospital,
                                                  bool LimpaTabela, bool NomeParceiroGranja, const QDate& DataInicial,
                                                  const QDate& DataFinal, const QDate& DataPosicao) {
    TArgumentosDesempenhoLote a;
    a.Fases = Fases;
    a.Lotes = Lotes;
    a.Situacao = Situacao;
    a.Parceiro = Parceiro;
    a.IdadeSaida = IdadeSaida;
    a.Tipo = Tipo;
    a.IncluiHospital = IncluiHospital;
    a.LimpaTabela = LimpaTabela;
    a.NomeParceiroGranja = NomeParceiroGranja;
    a.DataInicial = DataInicial;
    a.DataFinal = DataFinal;
    a.DataPosicao = DataPosicao;
    GeraDesempenhoLote(Query, std::move(a));
}

// Rebuilds the mean birth weight of each lot, weighted by the piglets each litter weaned into it:
// 10 at 1.4 kg and 5 at 1.1 kg give 19.5/15 = 1.3 kg. Litters without a birth weight stay out of
// both sums, so they do not pull the mean down. The query passed in is closed and reused.
void TmrSQLDesempenhoLote::PreenchePesoMedNascLote(TvdQuery& Query) {
    s().LimpaTabelaTemp(QStringLiteral("PesoMedNascLote"));
    QStringList l{QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("PesoMedNascLote")) + QStringLiteral(" (cdLote, PesoNasc, Leitoes)"),
                  QStringLiteral("SELECT D.cdLote, Sum(P.PesoMedioNascimento*D.nuDesmamado)/IIf(Sum(D.nuDesmamado)>0,Sum(D.nuDesmamado),1),"),
                  QStringLiteral(" Sum(D.nuDesmamado)"),
                  QStringLiteral(" FROM emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura"),
                  QStringLiteral(" WHERE (P.PesoMedioNascimento > 0) AND (D.nuDesmamado > 0) AND (D.cdLote IS NOT NULL)")};
    // Consolidated cards need the lots of all farms, so the farm filter is left out for them.
    if (!ContextoGranja.Consolidado()) l << QStringLiteral(" AND D.") + FiltroEmpresa();
    l << QStringLiteral(" GROUP BY D.cdLote");
    Query.Close();
    Query.SQL() = l;
    Query.ExecSQL();
}

// Gives the SQL for the days an animal spent in the phase. Having left, it is the exit age minus
// the entry age: 63-21 = 42. Still there, it is the current age minus the entry age: 50-21 = 29. A
// summed row uses the first form alone, with 0 when an age is missing or the difference is not
// positive.
QString TmrSQLDesempenhoLote::RetornaExpressaoDiasFase(const QString& Fases, const QString& ColunaData, const QDate& Referencia, bool Agregado) {
    if (Agregado)
        return QStringLiteral("IIF((IdadeSaida > 0) AND (IdadeEntrada > 0) AND ((IdadeSaida-IdadeEntrada)>0),IdadeSaida-IdadeEntrada,0)");
    // The column name is written straight into the SQL, so it has to pass as a plain identifier
    // first.
    const QString A = s().RetornaExpressaoDias(ExigeIdentificadorSQL(ColunaData), Referencia);
    QString C;
    // Decides when a lot counts as gone. On a past date its balance must be zero; otherwise its
    // status must differ from the phase, taken from the row itself when no phase was given.
    if (TmrCustomSQL::DataInformada(Referencia))
        C = QStringLiteral("AND (Saldo = 0)");
    else if (Fases.trimmed().isEmpty())
        C = QStringLiteral("AND (flSituacao<>Trim(CAST(cdFase AS VARCHAR(5))))");
    else
        C = QStringLiteral("AND (flSituacao<>") + TextoSQL(TmrCustomSQL::CodigoSQL(Fases.trimmed())) + QLatin1Char(')');
    return QStringLiteral("IIF((IdadeSaida > 0) AND (IdadeEntrada > 0) ") + C + QStringLiteral(", ") +
           QStringLiteral("   IIF(IdadeSaida > IdadeEntrada, IdadeSaida-IdadeEntrada, 0), ") + QStringLiteral("      IIF((") + A +
           QStringLiteral(" IS NOT NULL), ") + A + QStringLiteral("-IdadeEntrada, 0))");
}

// Projected total weight of a phase's stock at the close of a day, 0 when there is none. Fase and
// Dia are SQL expressions, so columns of the surrounding query may be passed.
QString TmrSQLDesempenhoLote::ExpressaoPesoEstoque(const QString& Empresa, const QString& Fase, const QString& Dia, bool Hospital) {
    const QString argumentos = QStringLiteral(", ") + Fase + QStringLiteral(", ") + Dia + (Hospital ? QStringLiteral(", 'S')") : QStringLiteral(", 'N')"));
    // For all farms the procedure runs once per farm and the weights are added; Empresa is not
    // used. The LEFT JOIN on 1 = 1 hands each farm's code to the procedure and keeps farms for
    // which it returns no row.
    if (ContextoGranja.Consolidado())
        return QStringLiteral("(SELECT COALESCE(SUM(PE.PESOTOTAL), 0) FROM emrEmpresa AS GE LEFT JOIN SP_CALCULA_PESOPROJETADOESTOQUE(GE.cdEmpresa") +
               argumentos + QStringLiteral(" AS PE ON 1 = 1)");
    return QStringLiteral("COALESCE((SELECT PESOTOTAL FROM SP_CALCULA_PESOPROJETADOESTOQUE(") + Empresa + argumentos + QStringLiteral("), 0)");
}

QString TmrSQLDesempenhoLote::RotuloPesoAosXDias(const QString& dias) {
    return Traduz(QStringLiteral("Peso aos %p dias"), QStringLiteral("* PESO_AOS_X_DIAS")).replace(QStringLiteral("%p"), dias.trimmed());
}

// A weight that could not be projected is stored as 0 by the insert, so zero has to be hidden just
// like NULL.
bool TmrSQLDesempenhoLote::MostraPesoAosXDias(const QVariant& pesoProjetado) {
    return !pesoProjetado.isNull() && pesoProjetado.toDouble() > 0;
}

// Gives two columns, _PE from the entry and _PS from the exit: the known weight plus the gain the
// procedure returns between that age and the target age. An entry at 6 kg with a gain of 18 kg
// gives 24. Without a known weight the result is NULL. The surrounding query must offer the
// weights, both ages and IdadeMeta followed by the suffix.
QString TmrSQLDesempenhoLote::RetornaExpressaoPesoProjetado(const QString& Sufixo) {
    const QString& x = Sufixo.isEmpty() ? Sufixo : ExigeIdentificadorSQL(Sufixo);
    // The growth curve is looked up with the farm currently open in the application, not with the
    // farm of the row.
    const QString empresa = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    return QStringLiteral("IIF((PesoEntrada > 0), PesoEntrada + (SELECT GANHOPESO  FROM SP_CALCULA_PESOPROJETADO(") + empresa +
           QStringLiteral(",IdadeEntrada,IdadeMeta") + x + QStringLiteral(")),null) AS PesoAosXDias") + x + QStringLiteral("_PE ") +
           QStringLiteral(", IIF((PesoSaida   > 0), PesoSaida   + (SELECT GANHOPESO  FROM SP_CALCULA_PESOPROJETADO(") + empresa +
           QStringLiteral(",IdadeSaida  ,IdadeMeta") + x + QStringLiteral(")),null) AS PesoAosXDias") + x + QStringLiteral("_PS ");
}

// Card of the lots now in the chosen phases, or in them on DataPosicao, left open in Query. With
// no phase chosen the table stays empty and the query opens without rows.
void TmrSQLDesempenhoLote::RetornaLotesFase(TvdQuery& Query, bool Fase3, bool Fase4, bool Fase5, bool Fase6, bool IncluiHospital, int Ordem,
                                            int TipoRelatorio, const QDate& DataPosicao) {
    // Cleared once here, because the phases below are added to the same table with clearing turned
    // off.
    s().LimpaTabelaTemp(QStringLiteral("DesempenhoLote"));
    const int tipo = TipoRelatorio == 3 ? 3 : 0;
    QStringList fases;
    if (Fase3) fases << QStringLiteral("3");
    if (Fase4) fases << QStringLiteral("4");
    if (Fase5) fases << QStringLiteral("5");
    if (Fase6) fases << QStringLiteral("6");
    // The hospital becomes a phase of its own in mode "U". In mode "V" its animals already come
    // with each phase through the filter.
    if (IncluiHospital && ContextoGranja.flHospital.trimmed() == QLatin1String("U")) fases << QStringLiteral("9");
    // One call per phase, since a run writes a single cdFase and takes the targets of a single
    // phase.
    for (const QString& f : fases)
        PreencheDesempenhoLote(Query, f, {}, QStringLiteral("A"), {}, {}, tipo, IncluiHospital, false, false, {}, {}, DataPosicao);
    RetornaPrevisaoSaidaLotes(Query, TipoRelatorio == 1, {}, {}, {}, {}, Ordem, TipoRelatorio);
}

// Reads the DesempenhoLote table left by an earlier fill and opens it; it calculates nothing of
// the card itself, so the table has to be filled first.
void TmrSQLDesempenhoLote::RetornaPrevisaoSaidaLotes(TvdQuery& Query, bool ComPrevisao, const QString& IdadeMinima,
                                                     const QString& IdadeMaxima, const QDate& PrevisaoInicial, const QDate& PrevisaoFinal,
                                                     int Ordem, int TipoRelatorio) {
    QStringList l;
    if (ComPrevisao)
        l << QStringLiteral("SELECT i.*,") << QStringLiteral("Left(I.Lote,32) AS LoteAux,")
          << QStringLiteral("(SaiReposicao+SaiTransfFase+SaiTransfLote+SaiTransfHospital) AS TotalOutrasSaidas,")
          << QStringLiteral("PesoMedioEstimado*Saldo as PesoTotalEstimado");
    else
        l << QStringLiteral("SELECT I.*,") << QStringLiteral("Left(I.Lote,32) AS LoteAux");
    l << QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")) + QStringLiteral(" AS I")
      << QStringLiteral("WHERE I.cdLote IS NOT NULL");
    // Blank limits and missing dates add no filter, and the limits given are inclusive. A row
    // whose age or forecast is NULL fails the comparison, so setting a limit also removes the lots
    // without that value.
    if (!IdadeMinima.trimmed().isEmpty()) l << QStringLiteral("AND I.IdadeAtual >=") + TmrCustomSQL::CodigoSQL(IdadeMinima);
    if (!IdadeMaxima.trimmed().isEmpty()) l << QStringLiteral("AND I.IdadeAtual <=") + TmrCustomSQL::CodigoSQL(IdadeMaxima);
    if (TmrCustomSQL::DataInformada(PrevisaoInicial)) l << QStringLiteral("AND I.PrevisaoSaidaAux >=") + data(PrevisaoInicial);
    if (TmrCustomSQL::DataInformada(PrevisaoFinal)) l << QStringLiteral("AND I.PrevisaoSaidaAux <=") + data(PrevisaoFinal);
    // A lot that moved leaves rows for the rooms it has left; on the room report those with no
    // animals are dropped.
    if (TipoRelatorio == 3) l << QStringLiteral("AND I.Saldo > 0");
    // Order 0 goes by lot name and order 1 by forecast date, with the lots of positive code ahead
    // of the fixed ones. Another value leaves the order to the database.
    if (Ordem == 0)
        l << QStringLiteral(" ORDER BY I.cdEmpresa, I.cdFase, I.Granja, I.nmLocalizacao, I.nmLote, I.PrevisaoSaidaAux");
    else if (Ordem == 1)
        l << QStringLiteral(" ORDER BY I.cdEmpresa, I.cdFase, I.Granja, I.nmLocalizacao, IIF(I.cdLote >0, 0, 1), I.PrevisaoSaidaAux, I.nmLote");
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}

// Card of one lot in a phase with the rooms it occupies. The rooms are read first, because the
// same query object is then reused for filling the table and for the final select.
void TmrSQLDesempenhoLote::RetornaFichaLote(TvdQuery& Query, const QString& Lote, const QString& Fase) {
    const QString loc = ContextoGranja.flLocalizacao.trimmed();
    // The two location modes in which the rooms are looked up; in the others the location is
    // returned as NULL.
    const bool comSalas = loc == QLatin1String("A") || loc == QLatin1String("L");
    QString salas;
    if (comSalas) {
        QStringList sql;
        s().RetornaSalasSaldo(sql, Fase, Lote, vdAplicacao.GetEmpresa(), true);
        Query.Close();
        Query.SQL() = sql;
        Query.Open();
        // Joins the room names with commas and skips blank ones, so that no empty item appears in
        // the list.
        for (; !Query.Eof(); Query.Next()) {
            const QString nome = Query.FieldByName(QStringLiteral("nmSala")).AsString().trimmed();
            if (nome.isEmpty()) continue;
            salas += (salas.isEmpty() ? QString() : QStringLiteral(",")) + nome;
        }
        Query.Close();
        // Cut to the same 100 characters as the text column the list is converted to below.
        salas = salas.left(100);
    }
    // Status "T" matches neither the test for open lots nor the one for closed lots, so the lot is
    // found whether it is still in the phase or not.
    PreencheDesempenhoLote(Query, Fase, Lote, QStringLiteral("T"), {}, {}, 0, false, true, false, {}, {}, {});
    QStringList l{QStringLiteral("SELECT ")};
    if (comSalas)
        l << literal(Traduz(QStringLiteral("Localização")) + QStringLiteral(":")) + QStringLiteral(" AS TextoLocalizacao,")
          << TmrCustomSQL::ComoTexto(TextoSQL(salas), 100) + QStringLiteral(" AS nmLocalizacao,");
    else
        l << QStringLiteral("NULL AS TextoLocalizacao,") << QStringLiteral("NULL AS Localizacao,");
    l << QStringLiteral("I.* FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")) + QStringLiteral(" AS I");
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}

// Fills the card of the open lots and opens it with the age and forecast limits. Grouping by
// partner works by writing the partner's name into the Granja column, by which the reader sorts.
void TmrSQLDesempenhoLote::AbreFichaLoteCompleta(TvdQuery& Query, const TOpcoesFichaLoteCompleta& Opcoes) {
    const int tipo = Opcoes.TipoFicha == 3 ? 3 : 0;
    PreencheDesempenhoLote(Query, Opcoes.Fases, Opcoes.Lotes, QStringLiteral("A"), {}, Opcoes.IdadeSaida, tipo, Opcoes.IncluiHospital, true,
                           Opcoes.AgrupaParceiro, {}, {}, Opcoes.DataPosicao);
    RetornaPrevisaoSaidaLotes(Query, Opcoes.TipoFicha == 1, Opcoes.IdadeMinima, Opcoes.IdadeMaxima, Opcoes.PrevisaoInicial,
                              Opcoes.PrevisaoFinal, Opcoes.Ordem, Opcoes.TipoFicha);
}

// One summed row for each phase asked for, over the lots that left it in the period; an empty
// Fases means all four. A phase without closed lots still gets its row, because the sums are not
// grouped.
void TmrSQLDesempenhoLote::GeraDesempenhoLotesFechados(TvdQuery& Query, const QString& Fases, const QString& Lotes, const QString& Parceiro,
                                                       const QDate& DataInicial, const QDate& DataFinal) {
    // Cleared once, ahead of the loop, for the same reason as in RetornaLotesFase.
    s().LimpaTabelaTemp(QStringLiteral("DesempLotesFechados"));
    const QString fases = Fases.trimmed();
    for (const QChar f : {QLatin1Char('3'), QLatin1Char('4'), QLatin1Char('5'), QLatin1Char('6')})
        if (fases.isEmpty() || fases.contains(f))
            PreencheDesempenhoLote(Query, QString(f), Lotes, QStringLiteral("F"), Parceiro, {}, 2, false, false, false, DataInicial, DataFinal, {});
    Query.Close();
    Query.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("DesempLotesFechados")) +
                              QStringLiteral(" ORDER BY cdFase, nmFase")};
    Query.Open();
}

// The lots behind those sums, one row each. It uses the DesempenhoLote table and clears it, so a
// card prepared there before is lost.
void TmrSQLDesempenhoLote::RetornaDesempenhoLotesFechados(TvdQuery& Query, const QString& Fase, const QString& Lotes, const QString& Parceiro,
                                                          const QDate& DataInicial, const QDate& DataFinal) {
    PreencheDesempenhoLote(Query, Fase, Lotes, QStringLiteral("F"), Parceiro, {}, 0, false, true, false, DataInicial, DataFinal, {});
    Query.Close();
    Query.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("DesempenhoLote")) +
                              QStringLiteral(" ORDER BY PrevisaoSaidaAux, nmLote")};
    Query.Open();
}

// Lists the breeds that have at least one sow, marking with '>' those already selected.
void TmrSQLDesempenhoLote::RetornaRacasSelecao(TvdQuery& Query, const QString& RacasSelecionadas) {
    QString selecao = RacasSelecionadas;
    // Two characters are removed without a test, so the text must end in the separator: "4, 7, "
    // becomes "4, 7". Without the separator the last code would be cut.
    if (!selecao.isEmpty()) selecao.chop(2);  // the window's trailing ", "
    const QString lista = selecao.trimmed().isEmpty() ? QString() : TmrCustomSQL::ListaCodigosSQL(selecao);
    QStringList l;
    if (!EhIntegradora(Integradoras::Galdren)) {
        // The join with the sows repeats a breed for each animal, hence the DISTINCT.
        l << QStringLiteral("SELECT DISTINCT R.cdRaca, R.nmRaca,");
        // The mark is left out entirely when nothing is selected, because an empty IN () is not
        // valid SQL.
        if (!lista.isEmpty())
            l << QStringLiteral("IIF(R.cdRaca IN (SELECT R2.cdRaca FROM emrRaca AS R2 WHERE R2.cdRaca IN (") + lista + QStringLiteral(")),")
              << QStringLiteral("'>', '') AS Selecionada");
        else
            l << s().GetSQLIntToStr(QStringLiteral("null"), 1) + QStringLiteral(" AS Selecionada");
        l << QStringLiteral("FROM emrRaca AS R INNER JOIN emrMatriz AS M ON R.cdRaca = M.cdRaca") << QStringLiteral("ORDER BY R.nmRaca");
    } else {
        // For this integrator the breeds are shown by brand, and a brand is marked when at least
        // one of its breeds is selected. The second join to the breed table carries the selection;
        // with none, the code -99 keeps the join condition valid where an empty IN () would fail.
        l << QStringLiteral("SELECT MR.cdMarcaGaldren, MR.nmMarcaGaldren as nmRaca,")
          << QStringLiteral("(select * from sp_marcagaldren(MR.cdMarcaGaldren)) as cdRaca, ")
          << QStringLiteral("IIF(Max(R2.cdRaca) > 0 ,'>', '') AS Selecionada") << QStringLiteral("FROM emrRaca AS R")
          << QStringLiteral("INNER JOIN emrMarcaGaldren AS MR ON MR.cdMarcaGaldren = R.cdMarcaGaldren")
          << QStringLiteral("INNER JOIN emrMatriz AS M ON R.cdRaca = M.cdRaca") << QStringLiteral("LEFT JOIN emrRaca as R2 on ((R2.cdRaca = R.cdRaca)")
          << (lista.isEmpty() ? QStringLiteral("AND (R2.cdRaca = -99))") : QStringLiteral("AND (R2.cdRaca IN (") + lista + QStringLiteral(")))"))
          << QStringLiteral("GROUP BY MR.cdMarcaGaldren, MR.nmMarcaGaldren") << QStringLiteral("ORDER BY MR.nmMarcaGaldren");
    }
    Query.Close();
    Query.SQL() = l;
    Query.Open();
}

// Feed used by a phase in the period, as a scalar column named TotalRacao. Usage is recorded as
// negative, so the sign is turned: -120 and -80 give 200. No entries, or a total that is not
// positive, give 0. Both dates are written without a test and must be valid.
QString TmrSQLDesempenhoLote::RetornaConsumoRacaoLote(const QString& Fase, const QDate& DataInicial, const QDate& DataFinal,
                                                      const QString& CondicaoData, bool IncluiHospital, bool PorGranja) {
    QString condicao = CondicaoData;
    // The placeholder takes the feed entry's date here, so the feed falls into the same groups as
    // the movements.
    condicao.replace(QLatin1Char('%'), QStringLiteral("r.dtLancamento"));
    QString r = QStringLiteral("(SELECT IIF(SUM(-1*(R.qtRacao))>0,SUM(-1*(R.qtRacao)),0)    FROM efabLancamentoRacao AS R    WHERE R.") +
                FiltroEmpresa() + QStringLiteral(" AND R.cdFase = ") + TmrCustomSQL::CodigoSQL(Fase) + QStringLiteral("    AND R.dtLancamento >=") +
                data(DataInicial) +
                QStringLiteral("    AND R.dtLancamento <=") + data(DataFinal) + QStringLiteral(" AND R.flTipoLancamento = ") +
                TextoSQL(QStringLiteral("U")) + QLatin1Char(' ') + condicao;
    // Feed recorded without a lot was given to the phase as a whole and stays in; just the fixed
    // lots, which have codes that are not positive, are removed.
    if (!IncluiHospital) r += QStringLiteral(" AND ((R.cdLote > 0) OR (R.cdLote IS NULL)) ");
    // Refers to the alias GR of the surrounding query, so the column can be placed only inside a
    // select that has the farm table under that name.
    if (PorGranja) r += QStringLiteral(" AND R.cdEmpresa = GR.cdEmpresa");
    return r + QStringLiteral(") AS TotalRacao,\n");
}
