#pragma once
// The breeding herd, sows and boars, as it stood at a date, rebuilt from the events alone,
// and the stock questions asked of it: sows by reproductive state, cycle and situation,
// boars by category, and the crossings of the last coverings.
//
// A date before today is answered from the rebuilt herd (the work tables Estoque and
// EstoqueReprodutor): the caller rebuilds with the same date first, since the questions do
// not know which date the tables hold. Today or a later date reads the live registers
// (emrMatriz, emrReprodutor). The sow rebuild itself is the herd's
// (TmrCustomSQL::GeraEstoqueMatrizesFiltro, which the per-day sow stock also uses).
#include <QDate>
#include <QString>

class TvdQuery;

class TmrSQLEstoqueRebanho {
public:
    // The latest sow events of each kind up to the date, without filters, appended to the
    // table (a physical work-table name).
    static void PreencheEventosMatrizesData(TvdQuery& Query, const QString& Tabela, const QDate& Data);
    // The sow herd at the end of the date without filters: xEstoqueMatriz2, xEstoqueMatriz and,
    // for a date before today, Estoque.
    static void GeraEstoqueMatrizesData(TvdQuery& Query, const QDate& Data);

    // Every boar event up to the date appended to the table (a physical work-table name):
    // entries, the latest occurrence of each type, the latest mating, sales and the discard
    // of semen records. Every row carries the boar's semen, teaser and natural-mating flags.
    static void PreencheEventosReprodutores(TvdQuery& Query, const QString& Tabela, const QDate& Data);
    // Refills xEstoqueReprod2 with the boar events up to the date and xEstoqueReprod with the
    // same rows numbered in reading order (a boar's lowest cdContador is his latest event).
    static void GeraEstoqueReprodutores(TvdQuery& Query, const QDate& Data);

    // Opens the active sows by reproductive state (Modo 1) or by cycle (Modo 2) at the date
    // and returns their total (TmrCustomSQL::RetornaComposicaoRebanho).
    static int RetornaEstoqueMatrizesEstado(TvdQuery& Query, int Modo, const QDate& Data);
    // Opens the sows by situation (Quantidade, flSituacao, Situacao, TotalMatrizes, perc):
    // active gilts, active sows and culled sows still in the herd; with a situation letter
    // only that situation, with a cycle only sows of that cycle. Returns the sows listed; the
    // query is left on its first row.
    static int RetornaEstoqueMatrizesSituacao(TvdQuery& Query, const QString& Situacao, const QDate& Data,
                                              const QString& Ciclo);
    // Opens the boars by category (Quantidade, Reprodutores, TotalReprodutores, perc) in the
    // alphabetical order of the labels; Situacoes is a list of quoted situation letters
    // ("'A','D'"; empty: every situation). For a date before today EstoqueReprodutor is first
    // refilled from xEstoqueReprod. perc divides by the active and culled boars, semen
    // records left out. Returns the boars listed; the query is left on its first row.
    static int RetornaEstoqueReprodutores(TvdQuery& Query, const QString& Situacoes, const QDate& Data, bool IncluiSemen);
    // Opens one row per female breed, male breed and product (RacaFemea, RacaMacho, Produto,
    // DataSelecionada, Qtde) counting the active sows by their latest covering (not as a wet
    // nurse) up to the date; a crossing without a product breed reads "ABATE". Breeds and the
    // reproductive state letter are optional filters.
    static void RetornaCruzamentosEstoque(TvdQuery& Query, const QString& RacaFemea, const QDate& Data,
                                          const QString& RacaMacho, const QString& Estado);

    // The piglets in the farrowing unit now: every phase-2 movement of the farm summed (the
    // maternity map's total is checked against it); 0 without movements.
    static int EstoqueLeitoesMaternidade(TvdQuery& Query);

    // A list of quoted situation letters ("'A','D'", blanks and quotes optional) checked and
    // written again as literals; empty when the text is. Anything else is refused.
    static QString ListaSituacoesSQL(const QString& Situacoes);
    // True when the date is before today: the stock is then read from the rebuilt herd.
    static bool DataPassada(const QDate& Data);
};
