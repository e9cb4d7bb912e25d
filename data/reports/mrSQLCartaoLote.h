#pragma once
// What the lot card shows besides the performance figures: the lot's stock movements with an
// opening line, its economic result, and the group of closed lots the closed-lot reports read;
// with the small lot helpers of the same family.
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLCartaoLote {
public:
    // The detail lines of the lot card (empty phase: the card without a phase): feed, the
    // maternity vaccines of the litters weaned into the lot (first lot phase only), vaccines and
    // medicines, materials and, with values on farms that keep lot expenses, the expenses and
    // note accounts of the lot. The farm's lot-card settings for the phase hide vaccines (no
    // field 15) and materials (no field 16); without any setting row everything shows. Without
    // ComValores no value is shown. EstoqueLote is refilled for the lot.
    static void RetornaFichaLoteDetalhe(TvdQuery& Query, const QString& Lote, const QString& Fase, bool ComValores,
                                        const QDate& DataInicial, const QDate& DataFinal);
    // The lot's movements from EstoqueLote (refilled on QueryAux) with their running stock;
    // with both dates, only the period's, after an opening line with the stock of the last
    // movement before it (none when there is no earlier movement).
    static void RetornaMovimentacaoEstoqueLote(TvdQuery& Query, TvdQuery& QueryAux, const QString& Lote, const QDate& DataInicial,
                                               const QDate& DataFinal);
    // Revenue, costs, profit and return on capital of the lot (in the phase, when given).
    // Usable deaths count only with the salvage entry the death form writes for the phase; a
    // movement with several finance rows counts once. Profit, cost per animal and return are
    // NULL for a lot that sold no weight.
    static void RetornaResultadoEconomicoLote(TvdQuery& Query, const QString& Lote, const QString& Fase);
    // Opens the lot's weaned piglets (Desmamados).
    static void RetornaDesmamadosLote(TvdQuery& Query, const QString& Lote);
    // Deletes the weanings (generated automatically or not: Gerado "S"/"N") of the litters
    // whose piglets were moved to the farrowing Parto.
    static void ExcluiDesmamesPartosOrigem(TvdQuery& Query, const QString& Parto, const QString& Gerado);

    // ---- the group of closed lots ---------------------------------------------------------------
    // Declares GrupoLotes (cdLote, cdEmpresa, Lote, Ordem) and re-creates it empty.
    static void DeclaraGrupoLotes();
    // The lots that left the phase (empty or negative: any phase), latest exit first, marked
    // ">" in Selecionada when they are in the group.
    static void RetornaSelecaoLotes(TvdQuery& Query, const QString& Fase);
    // Adds to the group every closed lot of the phase not yet in it, with the order 9999999.
    static void InsereLotesGrupo(TvdQuery& Query, const QString& Fase);
    // The field's values of every row of the open dataset joined by ","; empty without rows.
    static QString RetornaListaCampo(TvdQuery& Query, const QString& Campo);
};
