#pragma once
// Performance indices of the breeding herd over a period: the auxiliary work tables every
// index request prepares first, and the event blocks (coverings C, farrowings P, weanings D,
// non-productive days O1, expected farrowings PP, reproductive losses O) that the indices
// driver joins to its list of groups.
//
// Each block counts its events for every farm key and group with one INSERT ... SELECT into
// its period work table (the expected farrowings are a subquery instead) and hands back the
// join text. The pieces a block receives may all be empty; "%" in them stands for the block's
// table alias and "$" for its event date column (data/reports/ConvencoesSQL.h). SelectGrupo
// ends with " AS cdGrupo," and CamposGrupo is "cdGrupo," when the result is grouped.
#include "core/db/TabelasTemp.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TvdQuery;
class TvdConnection;

class TmrSQLIndicesDesempenho {
public:
    // Fills, for the period given as SQL date literals, the per-sow tables the blocks read:
    // coverings per cycle, farrowings, last and partial weanings, matings per covering, then
    // (unless SomenteCoberturas) gilt heats, first loss per covering, the weaning before each
    // cycle, deaths and culls with each sow's last productive events, and idle days between
    // coverings. Every statement runs on QueryAux, inside the caller's transaction when
    // there is one.
    static void PreparaTabelasIndices(TvdQuery& QueryAux, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                      bool SomenteCoberturas);
    // The whole-history tables the preparation fills, the blocks' tables (filled at every call of
    // the driver or of a graph over the blocks), and the driver's own work tables (those of the
    // blocks among them).
    static QStringList TabelasPreparacao();
    static QStringList TabelasBlocos();
    static QStringList TabelasDriver();
    // What the coverings block joins for the matings per covering (MontasCobertura): the table,
    // or, inside TIndicesNumaTransacao, a derived table of the same columns read from the
    // matings of the period given (there the prepared one), looked up by covering: filling the
    // table cost more than the lookups.
    static QString FonteMontasCobertura(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // What is joined for the first and last covering of each sow's cycle (CobRelCompleto: cdMatriz,
    // Ciclo, cdPrimeiraCobertura, cdUltimaCobCiclo, dtPrimeiraCobertura, dtUltimaCobCiclo): the
    // table, or, inside TIndicesNumaTransacao, a derived table of the same columns grouped from the
    // coverings (the twin is not filled).
    static QString FonteCoberturasCiclo(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // What the DNP block joins for each death's or cull's sow (cdMatriz, her last covering dtCob,
    // weaning dtDesm, farrowing dtParto and loss dtOco, 1900 for none, and Descartada 1 when she was
    // ever culled; a sow without coverings has no row): from their tables, or, inside
    // TIndicesNumaTransacao, a derived table that asks the events (the twins are not filled).
    static QString FonteUltimosEventosDNP(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // " LEFT JOIN ... DAnt ON ..." that finds, for the covering C, the weaning that closed her
    // cycle before (DAnt.dtDesmameAnterior): from the table DesmAntRel, or, inside
    // TIndicesNumaTransacao, from the weanings themselves (the table is not filled there).
    static QString JuncaoDesmameAnterior(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // What is joined for the window's farrowings (PartoRel: cdEmpresa, Codigo, cdMatriz, Ciclo,
    // dtInicioParto): the table, or, inside TIndicesNumaTransacao, a derived table of the same
    // columns and rows read from the farrowings by sow and cycle (the twin is not filled).
    static QString FontePartosJanela(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // " LEFT JOIN ... D3 ON ..." that finds D3.cdDesm = D.cdDesmame when the weaning D (of the
    // period, complete) is the last complete one of its sow's cycle: from the table
    // DesmameRelatorio, or, inside TIndicesNumaTransacao, from the weanings themselves (the
    // table is not filled there).
    static QString JuncaoUltimoDesmame(const QString& DataInicialSQL, const QString& DataFinalSQL);
    // The sows' day-by-day stock the indices of the period read (in Datas, from a year before
    // the end at the latest), filled unless it is there. It writes no work table of the
    // preparation: before or after it, in either order.
    static void PreparaEstoqueIndices(TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal);
    // The general indices of the period with sales and replacements, one row, for a caller that
    // reads them at once: the sows' stock first, then the work tables prepared and the row returned
    // inside TIndicesNumaTransacao; `le` reads the row in Query before the commit.
    static void LeIndicesGerais(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal,
                                const std::function<void(TvdQuery&)>& le);

    // Medidas: the block table's columns the reader will read (every one when empty); the others
    // are left NULL, and a lookup that only they need is not made.
    static void RetornaIndicesCobertura(const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                        const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                        const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                        const QString& JoinExtra, const QString& CondicaoExtra, const QString& DataInicialSQL,
                                        const QString& DataFinalSQL, TvdQuery& QueryAux, QString& Resultado,
                                        const QStringList& Medidas = {});

    static void RetornaIndicesParto(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                    const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                    const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                    const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                    const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado,
                                    const QStringList& Medidas = {});

    static void RetornaIndicesDesmame(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                      const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                      const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                      const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                      const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado);

    // The period is the one the auxiliary tables were prepared for (its dates read only where the
    // last events are asked of the events, see FonteUltimosEventosDNP).
    static void RetornaIndicesDNP(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                  const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupoMatriz,
                                  const QString& GroupByGrupoMatriz, const QString& FiltroMatriz, const QString& JoinExtra,
                                  const QString& CondicaoExtra, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                  QString& Resultado);

    // Not stored: the join text carries its own subquery (its SELECT alone also in Select,
    // for a caller that stores it). With QueryAux the first loss of each covering is refilled
    // into ProblemaReprodutivo first.
    static void RetornaIndicesPartosPrevistos(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                              const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                              const QString& FiltroEvento, const QString& FiltroCruzamento,
                                              const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                              const QString& DataInicialSQL, const QString& DataFinalSQL, TvdQuery* QueryAux,
                                              QString& Resultado, QString* Select = nullptr);

    static void RetornaIndicesOcorrencia(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                         const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                         const QString& SelectGrupo, const QString& GroupByGrupo, const QString& FiltroEvento,
                                         const QString& FiltroCruzamento, const QString& JoinExtra, const QString& CondicaoExtra,
                                         const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado);

    // ---- stock, sales and derived figures ------------------------------------------------------
    // The lines of a SELECT of the average sow and gilt stock over the year up to DataFinal and
    // over the period, from the daily balances of Datas (filled by the caller), the days before
    // the farm's first covering left out. With every farm shown, the balances of every farm add up.
    // The sows' intervals are IntervaloEstMedMatrizesAno and IntervaloEstMedMatrizesPeriodo (names
    // of at most 31 characters).
    static void RetornaIndicesEstoqueMedio(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial,
                                           const QDate& DataFinal, const QString& DataFinalSQL, const QString& CampoEmpresa,
                                           const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                           const QString& JoinExtra, const QString& CondicaoExtra);
    // The same split by farm (cdGrupo = the farm's code), also when every farm is shown: the
    // grouping by farm gives each farm its own stock.
    static void RetornaIndicesEstoqueMedioPorGranja(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial,
                                                    const QDate& DataFinal, const QString& DataFinalSQL);
    // Piglet deaths in the farrowing unit (MV); Select as for the expected farrowings.
    static void RetornaIndicesMortesMaternidade(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                                const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                                const QString& FiltroEvento, const QString& FiltroCruzamento, const QString& FiltroSala,
                                                const QString& JoinExtra, const QString& CondicaoExtra, const QString& DataInicialSQL,
                                                const QString& DataFinalSQL, QString& Resultado, QString* Select = nullptr);
    // Weight of the piglets sold (MV2), per farm only: the group pieces are not read. Select as
    // for the expected farrowings.
    static void RetornaIndicesVendaLeitoes(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                           const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                           const QString& FiltroEvento, const QString& FiltroCruzamento, const QString& JoinExtra,
                                           const QString& CondicaoExtra, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                           QString& Resultado, QString* Select = nullptr);
    // Piglets produced and delivered by a segregated-weaning unit (LP), per farm only: weanings
    // before 06/01/2006, sales from that day on.
    static void RetornaIndicesLeitoesProduzidos(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                                const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                                const QString& FiltroEvento, const QString& FiltroCruzamento, const QString& JoinExtra,
                                                const QString& CondicaoExtra, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                                QString& Resultado);
    // Three join lines, per farm only: sales (V), replacements (RepAno), sow deaths and culls (OcoAno).
    static void RetornaIndicesVendaReposicao(QStringList& Linhas, const QString& CampoEmpresa, const QDate& DataInicial,
                                             const QDate& DataFinal, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                             const QString& GroupByGrupo, const QString& JoinExtra, const QString& CondicaoExtra);
    // The select columns of the non-productive days and the per-sow-per-year figures over the
    // blocks C, P, D, O, O1 (and EstM for the stock-based form). Every figure is written out in
    // full: the database does not resolve a column of the same select list by its name. The
    // per-breed stock is not kept: EstoquePorRaca takes the average stock of EstM as well.
    static void RetornaIndicesDerivados(QStringList& Linhas, bool PorEstoque, bool EstoquePorRaca);
    // Piglets weaned in the period by every weaning, partial ones included (DP); Select as for
    // the expected farrowings.
    static void RetornaIndicesDesmamadosPeriodo(const QString& Alias, QString& Resultado, const QString& JoinGrupo,
                                                const QString& DataInicialSQL, const QString& DataFinalSQL, const QString& CondicaoExtra,
                                                const QString& FiltroCobertura1, const QString& FiltroCobertura2,
                                                const QString& FiltroSala, const QString& JoinExtra, const QString& CampoEmpresa,
                                                const QString& SelectGrupo, const QString& ChaveEmpresa, const QString& GroupByGrupo,
                                                QString* Select = nullptr);

    // ---- the indices of the period ------------------------------------------------------------
    // Opens on Query one row per farm key and group with the herd's indices between the two
    // dates (both included). The auxiliary tables must hold the same period
    // (PreparaTabelasIndices on QueryAux) and Datas the farms' days with their balances.
    // Agrupamento: 0 general, 3 insemination or natural mating, 11 month, 12 quarter,
    // 13 semester, 14 year, 10 week, 15 farm batch, 1 breed (the breeds required), 2 cycle
    // class, 20 farm; any other code gives one row per farm with no group columns. The filter texts are codes or whole numbers, checked
    // before they enter the text.
    static void RetornaIndicesDesempenho(TvdQuery& Query, TvdQuery& QueryAux, const QDate& DataInicial, const QDate& DataFinal,
                                         int Agrupamento, bool Reservado1, bool Reservado2, bool Reservado3,
                                         bool IncluiReposicaoVendas, bool RacasDaLista, const QString& Ciclo,
                                         const QString& Fornecedor, const QString& Racas, const QString& IdadeCioInicial,
                                         const QString& IdadeCioFinal, const QString& NumeroCio, const QString& Cruzamentos,
                                         const QString& Sala, const QString& GrupoCobertura);

    // ---- per-farm indices (mrSQLIndicesEmpresas.cpp) --------------------------------------------
    // Appends to Linhas a parenthesised derived table with one row per farm key (the key 100
    // when every farm is shown): cdEmpresa, nuTotalDesmamados and the per-sow-per-year figures
    // of the coverings, occurrences, farrowings, weanings and non-productive days of the
    // period. The auxiliary tables must hold the period; the caller adds alias and join.
    static void RetornaIndicesEmpresas(TvdQuery& QueryAux, QStringList& Linhas, const QDate& DataInicial, const QDate& DataFinal);

private:
    static void estoqueMedio(QStringList& Linhas, const QString& DataInicialSQL, const QDate& DataInicial, const QDate& DataFinal,
                             const QString& DataFinalSQL, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                             const QString& SelectGrupo, const QString& GroupByGrupo, const QString& JoinExtra,
                             const QString& CondicaoExtra, bool porGranja);
};

// For a caller that prepares the index tables and reads everything it needs from them in one
// transaction of its own: while this lives the preparation and the blocks fill their twins of the
// transaction (nothing deleted before, nothing left after) and the driver and the blocks read
// those. Commit() after the last read. Inside a caller's transaction it changes nothing (TTabelasDaTransacao).
// The twins read by the coverings block alone hold only the rows the preparation's period joins:
// read the indices of the period prepared.
class TIndicesNumaTransacao : public TTabelasDaTransacao {
public:
    explicit TIndicesNumaTransacao(TvdConnection& conexao);
};
