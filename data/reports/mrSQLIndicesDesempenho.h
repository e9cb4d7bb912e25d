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
#include <QString>

class TvdQuery;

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

    static void RetornaIndicesCobertura(const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                        const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                        const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                        const QString& JoinExtra, const QString& CondicaoExtra, const QString& DataInicialSQL,
                                        const QString& DataFinalSQL, TvdQuery& QueryAux, QString& Resultado);

    static void RetornaIndicesParto(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                    const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                    const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                    const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                    const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado);

    static void RetornaIndicesDesmame(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                      const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupo,
                                      const QString& GroupByGrupo, const QString& FiltroEvento, const QString& FiltroCruzamento,
                                      const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                      const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado);

    // The period is the one the auxiliary tables were prepared for; the dates are not read.
    static void RetornaIndicesDNP(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo, const QString& JoinGrupo,
                                  const QString& CampoEmpresa, const QString& ChaveEmpresa, const QString& SelectGrupoMatriz,
                                  const QString& GroupByGrupoMatriz, const QString& FiltroMatriz, const QString& JoinExtra,
                                  const QString& CondicaoExtra, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                  QString& Resultado);

    // Not stored: the join text carries its own subquery. With QueryAux the first loss of
    // each covering is refilled into ProblemaReprodutivo first.
    static void RetornaIndicesPartosPrevistos(const QString& Alias, const QString& JoinGrupo, const QString& CampoEmpresa,
                                              const QString& ChaveEmpresa, const QString& SelectGrupo, const QString& GroupByGrupo,
                                              const QString& FiltroEvento, const QString& FiltroCruzamento,
                                              const QString& FiltroSala, const QString& JoinExtra, const QString& CondicaoExtra,
                                              const QString& DataInicialSQL, const QString& DataFinalSQL, TvdQuery* QueryAux,
                                              QString& Resultado);

    static void RetornaIndicesOcorrencia(TvdQuery& QueryAux, const QString& Alias, const QString& CamposGrupo,
                                         const QString& JoinGrupo, const QString& CampoEmpresa, const QString& ChaveEmpresa,
                                         const QString& SelectGrupo, const QString& GroupByGrupo, const QString& FiltroEvento,
                                         const QString& FiltroCruzamento, const QString& JoinExtra, const QString& CondicaoExtra,
                                         const QString& DataInicialSQL, const QString& DataFinalSQL, QString& Resultado);
};
