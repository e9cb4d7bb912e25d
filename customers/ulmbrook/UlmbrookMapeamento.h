#pragma once
// The mapping of the cooperative's delivered feed to the farm's phases. A delivery says how much
// arrived, not who ate it: each row is split over the breeding herd, reproduction, maternity,
// nursery, finishing and a leftover carried into the next month, and the split becomes the
// feed mill's movements (a purchase and one consumption per phase) that the hub, the feed
// reports and the economic result read. Every movement written here is marked as the import's
// (flImportaUlmbrook and flGeradoAutomatico 'S'); no window here.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TvdConnection;

// One row of the mapping: a delivery (or a leftover) waiting to be split, or a month's mapped
// movements shown again as a row.
struct TLinhaMapeamento {
    int cdAuto = 0;  // the ecusUlmbrookRacao row (unmapped rows); the feed code (mapped rows)
    QDate data;
    QString nmRacao;  // with " (SOBRA)" on a leftover row
    double quantidade = 0;
    double qtPlantel = 0, qtReproducao = 0, qtMaternidade = 0, qtCreche = 0, qtTerminacao = 0, qtSobra = 0;
    // The phase flags of the farm's feed ('S' the feed may be given in the phase).
    QString flRecria, flMaternidade, flReproducao, flCreche, flTerminacao;
    QString flMapeado = QStringLiteral("N");
    int codRacao = 0;
    double valorUnitario = 0;
    int cdOrigem = 0;  // 0 for a delivery; the purchase a leftover comes from

    bool Sobra() const { return cdOrigem > 0; }
    bool Mapeada() const { return flMapeado == QLatin1String("S"); }
};

// The six quantities of a split, in the order of the window's edits.
enum TCampoDivisao { dvPlantel, dvReproducao, dvMaternidade, dvCreche, dvTerminacao, dvSobra, dvQuantos };
// The phase code each split quantity goes to (the leftover has none: -1).
int FaseDivisao(TCampoDivisao campo);
double& QuantidadeDivisao(TLinhaMapeamento& linha, TCampoDivisao campo);
double QuantidadeDivisao(const TLinhaMapeamento& linha, TCampoDivisao campo);

// Which of the six quantities the row lets the user fill: the feed's phase flags decide the
// five phases (the reproduction flag both the breeding herd and reproduction), the leftover is
// closed on leftover rows. With exactly one phase open, that phase takes the whole quantity.
struct TCamposDivisao {
    bool aberto[dvQuantos] = {};
    int FasesAbertas() const;
    int UnicaFaseAberta() const;  // the one open phase, or -1
};
TCamposDivisao CamposDivisao(const TLinhaMapeamento& linha);

inline const QString kMsgSomaDivisaoUlmbrook =
    QStringLiteral("A soma das quantidades parciais deve ser igual à quantidade total de ração.");
inline const QString kMsgSobraTotalUlmbrook =
    QStringLiteral("A quantidade de sobra não pode ser igual à quantidade total de ração.");
inline const QString kMsgMapeamentoRealizadoUlmbrook = QStringLiteral("Mapeamento realizado com sucesso.");
inline const QString kMsgMapeamentosNaoSalvosUlmbrook =
    QStringLiteral("Existem mapeamentos que não foram salvos. Deseja cancelar mesmo assim?");

// The check of a split typed for a row of quantity `total` (magnitudes as typed): the two
// totals compared as "#,##0.00" texts, then a leftover equal to the whole. Empty when it passes.
QString VerificaDivisaoUlmbrook(double total, const double (&valores)[dvQuantos]);

// The row takes the split (each value times the sign of the row's quantity) and is marked
// mapped; an unmapped row is written so in ecusUlmbrookRacao too (the open quantities only).
void GravaMapeamentoLinha(TvdConnection& conexao, TLinhaMapeamento& linha, const double (&valores)[dvQuantos], bool linhaDoBanco);

// The farm's rows waiting in ecusUlmbrookRacao with their feed's name and phase flags, the
// largest first (the statement of the session's database kind, and its rows).
QStringList SQLRacoesImportadas(const QString& empresa);
std::vector<TLinhaMapeamento> SelectRacoesImportadas(TvdConnection& conexao, const QString& empresa);
// The import's movements of the month as rows: `sobras` false the deliveries (consumptions of
// the purchase's day; leftover what they left), true the leftovers mapped in the month
// (consumptions after the purchase's day). Firebird.
QStringList SQLRacoesMapeadas(const QString& empresa, bool sobras, int mes, int ano);
// Both forms of the month, the largest first.
std::vector<TLinhaMapeamento> SelectRacoesMapeadas(TvdConnection& conexao, const QString& empresa, int mes, int ano);

// The movements of the rows: in the mapped mode every row of the month again after its earlier
// movements are deleted; otherwise the rows marked mapped, which then leave ecusUlmbrookRacao.
// Per row a purchase (a delivery) or the purchase a leftover comes from (its consumptions of the
// month deleted first), one consumption per phase with a quantity, and a leftover row dated a
// month later. Run inside the caller's transaction.
struct TGeracaoMovimentos {
    QString empresa;
    bool modoMapeadas = false;
    int mes = 0;
    int ano = 0;
    QDate hoje;
};
void GeraMovimentos(TvdConnection& conexao, const std::vector<TLinhaMapeamento>& linhas, const TGeracaoMovimentos& g);

// The writes of an Access database, as SQL text (dates in the session's dialect): a movement of
// efarMovRacao (the purchase 'C' with entity 1 and no origin, or the use 'U' of a phase
// consumption, its origin that consumption) and a phase consumption of emrLancamentoRacao
// pointing at the purchase (cdMovRacao). 0 for an entity or origin writes NULL.
QString SQLInsereMovRacao(int cdMovRacao, const QString& empresa, int cdRacao, QChar tipo, int cdEntidade, int cdOrigem,
                          double quantidade, double valorUnitario, const QDate& data, const QDate& hoje);
QString SQLInsereLancamentoRacaoMr(int cdLancamentoRacao, const QString& empresa, int cdRacao, int fase, double quantidade,
                                   int cdMovRacao, const QDate& data, const QDate& hoje);
