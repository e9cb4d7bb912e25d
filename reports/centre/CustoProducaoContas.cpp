// The production-cost statement's drill-down: the list behind a clicked line.
#include "reports/centre/CustoProducaoContas.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLVendasAnimais.h"
#include "reports/centre/TfmrRelManejo.h"

// A plain table from the clicked line's code to the list, report template, title and access item.
// It runs no query: ListaItensCustoProducao picks the query by lista and hands the other three to
// the report. The access item is filled for the two lot sales and empty elsewhere.
TItemCustoProducao ItemCustoProducao(int conta, const QString& macho) {
    using L = TListaCustoProducao;
    switch (conta) {
    case 1: return {L::CompraMatrizes, QStringLiteral("mrEntradaMatriz.rtm"), QStringLiteral("Compra de Matriz"), {}};
    case 2: return {L::CompraMachos, QStringLiteral("mrEntradaReprodutor.rtm"), QStringLiteral("Compra de ") + macho, {}};
    case 3: return {L::CompraLotes, QStringLiteral("mrGeralLote.rtm"), QStringLiteral("Compra"), {}};
    case 4: return {L::VendaMatrizes, QStringLiteral("mrVendaMatriz.rtm"), QStringLiteral("Venda de Matriz"), {}};
    case 5: return {L::VendaMachos, QStringLiteral("mrVendaReprodutor.rtm"), QStringLiteral("Venda de ") + macho, {}};
    case 6: return {L::VendaLotesLeitoes, QStringLiteral("mrGeralLote.rtm"), QStringLiteral("Venda"), QStringLiteral("333")};
    case 7: return {L::VendaLotesTerminados, QStringLiteral("mrGeralLoteTerminacao.rtm"), QStringLiteral("Venda"), QStringLiteral("333")};
    case -2:
        return {L::ConsumoVacinas, QStringLiteral("mrVacinaConsumoGroupVacina.rtm"), QStringLiteral("Consumo de Vacina/Medicamento"), {}};
    // Codes -1 and 0 open the same feed consumption list.
    case -1:
    case 0: return {L::ConsumoRacao, QStringLiteral("mrfabRacaoConsumo.rtm"), QStringLiteral("Consumo de Ração"), {}};
    // Any code outside -2 to 7 is taken as a finance account, and its number goes into the query.
    // Code 8, for example, lists the movements of account 8, so a new pseudo-account needs its own
    // case above.
    default: return {L::MovimentosConta, QStringLiteral("mrItemDetalheCustoProducao.rtm"), QStringLiteral("Contas"), {}};
    }
}

// Takes over the query, fills it for the period according to the line's list and passes it on to
// the report window. The period goes to whichever query is chosen.
void TfmrRelManejo::ListaItensCustoProducao(std::unique_ptr<TvdQuery> query, int conta, const QDate& inicio, const QDate& fim) {
    using L = TListaCustoProducao;
    // The farm's own word for boars ends up in the titles of codes 2 and 5.
    const TItemCustoProducao item = ItemCustoProducao(conta, ContextoGranja.Termo(3).singular);
    TvdQuery& q = *query;
    const QString vendaLotes = QStringLiteral("dtMovimentacao, nmLote, nmEntidade");
    // There is no default, and all the values of the enum have a case. A list added without one
    // would reach the report with its query unfilled.
    switch (item.lista) {
    case L::MovimentosConta: mrSQLFirebird.RetornaMovimentosContaPeriodo(q, QString::number(conta), inicio, fim); break;
    case L::CompraMatrizes: {
        TFiltroEntradaMatrizes f;
        f.dtInicial = inicio;
        f.dtFinal = fim;
        f.ordem = QStringLiteral("dtEntrada, M.ID1");
        f.incluiEntidade0 = true;
        mrSQLFirebird.RetornaRelEntradaMatrizes(q, f);
        break;
    }
    case L::CompraMachos: TmrSQLVendasAnimais::RetornaEntradaReprodutores(q, false, {}, {}, {}, inicio, fim, true); break;
    case L::CompraLotes:
        TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(q, QStringLiteral("C"), inicio, fim, {}, {}, {}, {},
                                                        QStringLiteral("dtMovimentacao, nmLote"), false, true, false);
        break;
    // Sows and boars share one sales query and differ by the letter: code 4 passes "M", code 5
    // passes "R".
    case L::VendaMatrizes:
    case L::VendaMachos:
        TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(q, {}, inicio, fim, {},
                                                              item.lista == L::VendaMatrizes ? QStringLiteral("M") : QStringLiteral("R"), {},
                                                              0, false, {});
        break;
    // The two lists share the movement query but split the phases with no overlap. A sale in phase
    // 4 shows under code 6 and one in phase 5 under code 7, so no phase is listed twice.
    case L::VendaLotesLeitoes:
    case L::VendaLotesTerminados:
        TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(
            q, QStringLiteral("V"), inicio, fim, QStringLiteral("'N','L','O'"),
            item.lista == L::VendaLotesLeitoes ? QStringLiteral("0,3,4,7,9") : QStringLiteral("5,6,8"), {}, {}, vendaLotes, false, true, true);
        break;
    case L::ConsumoVacinas:
        mrSQLFirebird.AbreRelMovVacina(q, QStringLiteral("U"), inicio, fim, {}, {}, {}, {}, {}, QStringLiteral("T"), QStringLiteral("V"), false);
        break;
    case L::ConsumoRacao: mrSQLFirebird.AbreConsumoRacaoLote(q, inicio, fim); break;
    }
    // Ownership leaves here, so q must not be used after this call.
    AbreRelatorioHiperlink(std::move(query), item.modelo, item.titulo, {}, {}, item.itemAcesso);
}
