#pragma once
// The finance screen's pending herd and feed-mill items, without a window: the tree of kinds the
// farm shows, which list (the herd's work table Pendencias or the feed mill's efabAuxPendencias)
// an item reads, its load and the removal of that load's rows, the kind a row registers or is
// taken out as, the form that registers a kind with the record it is handed, and the take-out
// itself (cdNota -1 in the source row; for a note a placeholder entry whose negative key comes
// from its own generator, SEQ_EVDMOVFINANCEIRA_PENDENCIA, inside the saving transaction).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class IConjuntoDados;
class TvdConnection;
class TvdQuery;

// One node of the pending group's tree: a plain group caption and the item's caption and id
// (the id follows "TabManejo#").
struct TItemPendencia {
    QString grupo;
    QString caption;
    int id = 0;
};

// What the tree depends on.
struct TGranjaPendencias {
    QString flSPS;
    QString termoReprodutor;
    bool vendeIngrediente = false, vendeRacao = false;  // feed-mill settings
    bool vendeVacina = false, vendeMaterial = false;    // flVendeVacinaMedicamento, flVendeMaterial
};

// The farm's pending kinds in the order they are shown; groups stay in the order met.
QList<TItemPendencia> ItensPendencia(const TGranjaPendencias& g);
// The boar term of the sale item: from 6 letters on, its first 6 and ".".
QString TermoReprodutorAbreviado(const QString& termo);
// The current farm's settings of the tree (emrEmpresa and the loaded feed-mill settings).
TGranjaPendencias LeGranjaPendencias(TvdConnection& conexao, const QString& cdEmpresa);

// The feed mill's list serves the items 17 to 20 on a Firebird database of the swine systems.
bool UsaPendenciasFabrica(int idItem, const QString& sistema, bool firebird);

// Loads the item's list into `query` (newest first) and answers the load number its rows carry.
int CarregaPendenciasItem(TvdQuery& query, int idItem, bool fabrica, const QDate& inicio, const QDate& fim, bool foraPendencia);
// Removes the rows of load `numero` from the list it was written to; 0 does nothing.
void DescartaCargaPendencias(TvdConnection& conexao, bool fabrica, int numero);

// The kind a row is registered as (17 to 20 on the feed mill's list), and taken out as (7 to 10).
int TipoRegistroPendencia(int idItem, bool fabrica, int opcaoLinha);
int TipoRetiradaPendencia(int idItem, bool fabrica, int opcaoLinha);

// The form that registers the kind (empty when none does: 6 and, from the herd list, 7 to 10).
QString FormularioPendencia(int tipo, bool fabrica);
// The message shown for a kind no form registers.
QString MensagemPendenciaSemFormulario();
// Opens on `query` the source record the kind's form is handed, positioned on it; false when
// the record no longer exists.
bool AbreRegistroPendencia(TvdQuery& query, int tipo, const QString& codigo);
// Before a note taken out of pending is registered: its placeholder entries are removed.
void DesfazRetiradaNota(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdNota);

// Takes the record out of pending without financial data, in one transaction.
void TiraDaPendencia(TvdConnection& conexao, int tipo, const QString& codigo, const QString& cdEmpresa);

inline const QString kPerguntaTiraPendencia =
    QStringLiteral("Tem certeza que você deseja tirar esse registro da pendência sem informar os dados financeiros?");

// The show-items-out-of-pending state of the user's saved finance filter.
void GravaForaPendenciaFiltro(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool mostra);

// ---- the report "Pendência Financeira" --------------------------------------------------------------

// The kinds the report offers, in order (the farm's sow, boar and finished-pig terms given).
QStringList TiposRelPendencia(const TGranjaPendencias& g, const QString& termoMatriz, const QString& termoTerminado);
// The herd list's kind selector of a text of that list (1 "Todas"; 0 when unknown).
int SeletorRelPendencia(const QString& texto, const TGranjaPendencias& g, const QString& termoMatriz, const QString& termoTerminado);
// The report's rows without the items taken out of pending: the herd list of the selector and,
// with the feed mill's list, its rows for the feed kinds 7 to 10 (alone, or beside "Todas").
// Ordered by date (Data, Opcao, Codigo) or by kind (Opcao, Data, Codigo); the loads are removed.
std::shared_ptr<const IConjuntoDados> ConsultaRelPendencias(TvdConnection& conexao, int seletor, bool fabrica, const QDate& inicio,
                                                            const QDate& fim, bool porData);
// The template of the order.
QString ModeloRelPendencias(bool porData);
