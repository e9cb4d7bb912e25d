#pragma once
// The lot performance table: the movements of the lots chosen aggregated into one of three
// work tables (one row per lot, per lot and room, per group of the phase report, or all the
// closed lots of a phase together), and the readers of the lot reports built on it (lots in a
// phase with their exit forecast, the lot card).
#include <QDate>
#include <QString>
#include <QVariant>

class TvdQuery;

// What GeraDesempenhoLote aggregates. Dates left invalid bound nothing; a position date of
// today is no position date.
struct TArgumentosDesempenhoLote {
    QString Fases;       // the phase code ("9": the farm's single hospital), or a list for the filter
    QString Lotes;       // comma list of lot codes, or empty
    QString Situacao;    // "A" open lots, "F" closed lots, anything else no situation filter
    QString Parceiro;    // the partner's entity code, or empty
    QString IdadeSaida;  // exit age in days; empty: the phase's goal
    int Tipo = 0;        // 0 per lot, 1 per group (DesempenhoFase), 2 closed lots together, 3 per lot and room
    bool IncluiHospital = false;
    bool LimpaTabela = false;
    bool NomeParceiroGranja = false;  // the partner's name as Granja on finishing farms
    QDate DataInicial, DataFinal, DataPosicao;
    // Pieces of the phase report (kind 1): the grouping code ("20" by farm), select-list text
    // placed first (with cdGrupo and nmGrupo), a join, the GROUP BY expression and a date
    // condition whose "%" stands for the date column.
    QString Agrupamento, ColunasExtras, JuncaoExtra, ExpressaoGrupo, CondicaoData;
};

// The selection of the report centre's lot cards.
struct TOpcoesFichaLoteCompleta {
    QString Fases;       // the phase of the cards ("9": the farm's single hospital)
    QString Lotes;       // comma list of lot codes, or empty: every open lot of the phase
    QDate DataPosicao;   // the cards' date; invalid or today: no position date
    int TipoFicha = 0;   // 0 plain, 1 with the exit forecast, 2 balances, 3 by room
    QString IdadeMinima, IdadeMaxima;  // whole days, empty: no bound
    QDate PrevisaoInicial, PrevisaoFinal;
    int Ordem = 0;       // as RetornaPrevisaoSaidaLotes
    QString IdadeSaida;  // the age the exit forecast aims at, whole days; empty: the phase's goal
    bool IncluiHospital = false;
    bool AgrupaParceiro = false;  // the partner's name as Granja, so the cards group by partner
};

class TmrSQLDesempenhoLote {
public:
    static void GeraDesempenhoLote(TvdQuery& Query, TArgumentosDesempenhoLote Args);
    // The first thirteen arguments of GeraDesempenhoLote, no report pieces.
    static void PreencheDesempenhoLote(TvdQuery& Query, const QString& Fases, const QString& Lotes, const QString& Situacao,
                                       const QString& Parceiro, const QString& IdadeSaida, int Tipo, bool IncluiHospital,
                                       bool LimpaTabela, bool NomeParceiroGranja, const QDate& DataInicial,
                                       const QDate& DataFinal, const QDate& DataPosicao);
    // Refills PesoMedNascLote: the mean birth weight of the piglets weaned into each lot,
    // weighted by the piglets weaned (the farm's weanings; every farm's when all are shown).
    static void PreenchePesoMedNascLote(TvdQuery& Query);
    // The feed one phase consumed in the period, lot by lot or not: the scalar subquery
    // "(SELECT ...) AS TotalRacao," (and a line break) over the farm's consumption launches of
    // the phase dated from the first to the last day, 0 when not above 0. The "%" of
    // CondicaoData stands for the launch date; without IncluiHospital the hospital's launches
    // are left out; PorGranja ties the launches to the report's farm row GR.
    static QString RetornaConsumoRacaoLote(const QString& Fase, const QDate& DataInicial, const QDate& DataFinal,
                                           const QString& CondicaoData, bool IncluiHospital, bool PorGranja);

    // The lots of the phases flagged (and the single hospital, phase 9, with IncluiHospital)
    // open on the position date, then opened through RetornaPrevisaoSaidaLotes. TipoRelatorio:
    // 0 plain list, 1 with the exit forecast, 2 balances, 3 by room.
    static void RetornaLotesFase(TvdQuery& Query, bool Fase3, bool Fase4, bool Fase5, bool Fase6, bool IncluiHospital, int Ordem,
                                 int TipoRelatorio, const QDate& DataPosicao);
    // Opens DesempenhoLote. Ages are whole numbers of days (empty: no bound); Ordem 0 by lot
    // name, 1 by exit forecast with the fixed lots last, anything else unordered.
    static void RetornaPrevisaoSaidaLotes(TvdQuery& Query, bool ComPrevisao, const QString& IdadeMinima, const QString& IdadeMaxima,
                                          const QDate& PrevisaoInicial, const QDate& PrevisaoFinal, int Ordem, int TipoRelatorio);
    // Fills DesempenhoLote for the one lot in the phase and opens it with the lot's rooms
    // (TextoLocalizacao, nmLocalizacao) when the farm keeps lots in rooms.
    static void RetornaFichaLote(TvdQuery& Query, const QString& Lote, const QString& Fase);
    // The open lots of the cards' selection on their date (kind 3 per lot and room), opened
    // through RetornaPrevisaoSaidaLotes with the forecast for kind 1.
    static void AbreFichaLoteCompleta(TvdQuery& Query, const TOpcoesFichaLoteCompleta& Opcoes);

    // The closed lots of the period: one row per phase of Fases (digits "3" to "6"; empty: all
    // four) with all its closed lots together, opened from DesempLotesFechados.
    static void GeraDesempenhoLotesFechados(TvdQuery& Query, const QString& Fases, const QString& Lotes, const QString& Parceiro,
                                            const QDate& DataInicial, const QDate& DataFinal);
    // The closed lots of the phase one by one, opened from DesempenhoLote.
    static void RetornaDesempenhoLotesFechados(TvdQuery& Query, const QString& Fase, const QString& Lotes, const QString& Parceiro,
                                               const QDate& DataInicial, const QDate& DataFinal);
    // The breeds some sow has (or, for the Galdren integrator, the genetics brands), with
    // Selecionada ">" for those of the selection text (" 1,  2, " as the breed window writes it).
    static void RetornaRacasSelecao(TvdQuery& Query, const QString& RacasSelecionadas);

    // ---- pieces of the table, for the reports built on it ----------------------------------
    // The days in the phase: exit age less entry age once the lot has left the phase, else its
    // age on the reference date (invalid: today) from the date column less its entry age.
    static QString RetornaExpressaoDiasFase(const QString& Fases, const QString& ColunaData, const QDate& Referencia, bool Agregado);
    // PesoAosXDias<Sufixo>_PE and _PS: the weight at the target age IdadeMeta<Sufixo> projected
    // from the entry and from the exit with the farm's growth curve.
    static QString RetornaExpressaoPesoProjetado(const QString& Sufixo);
    // The weight of a phase's stock at a date (SQL expressions), projected from the growth curve
    // by SP_CALCULA_PESOPROJETADOESTOQUE: of the farm given, of every farm summed when the logged
    // farm is the consolidated one; 0 when there is none.
    static QString ExpressaoPesoEstoque(const QString& Empresa, const QString& Fase, const QString& Dia, bool Hospital);
    // The lot card's caption of the weight projected to an age: "Peso aos 63 dias" for "63".
    static QString RotuloPesoAosXDias(const QString& dias);
    // Whether the card prints its weight at N days: only a weight projected from the lot's weighed
    // exits (a lot that has none has nothing to project from, and printed 0,00 for it).
    static bool MostraPesoAosXDias(const QVariant& pesoProjetado);
};
