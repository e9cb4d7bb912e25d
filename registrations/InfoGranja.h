#pragma once
// The farm information screen without its window: which groups and tree items a farm gets,
// the guards on predefined registration rows, the identification save, the production
// system (phases per system, the checks that refuse a change, the save of phases, hospital
// and disqualified lots, apportionment and access items in one transaction, the location
// remap), the depreciation apportionment and the form margins.
#include "ui/forms/ColunasLista.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class TvdConnection;
struct TGlobaisGranja;

// ---- groups and tree ----------------------------------------------------------------------------

namespace GrupoInfoGranja {
constexpr int ConfiguracoesGranja = 0, Cadastros = 1, Metas = 2, Tarefas = 3, ConfiguracoesSistema = 4;
}

struct TItemInfoGranja {
    QString caption;
    QString pagina;  // the page's object name
    int id = 0;
    // "pagina#id", the line the tree keeps for the item.
    QString Linha() const { return pagina + QLatin1Char('#') + QString::number(id); }
};
struct TRaizInfoGranja {
    QString caption;
    QList<TItemInfoGranja> itens;
};

// What decides the items beside the farm settings.
struct TCondicoesInfoGranja {
    bool bancoAccess = false;  // "Ração" only on an Access database
    // The integrator's control row of the finance screen: none (or unreadable), or whether the
    // user may alter it.
    std::optional<bool> financeiroPermiteAlteracao;
    // The screen's management-pages flag while a new system is chosen but not saved; the
    // stored system decides without it.
    std::optional<bool> paginasManejo;
};

// The groups the farm offers: farm "0" only goals and system settings.
QList<int> GruposInfoGranja(const TGlobaisGranja& g);
// Group captions by group number.
QString CaptionGrupoInfoGranja(int grupo);
// The farm has sows: systems "U", "D" and "C" (the reproduction and maternity management items).
bool PaginasManejoInfoGranja(const QString& flSPS);
// Root nodes and items of one group, in order, every condition applied.
QList<TRaizInfoGranja> ItensArvoreInfoGranja(int grupo, const TGlobaisGranja& g, const TCondicoesInfoGranja& c);
// The finance screen's row of emrControleTelasIntegradora; none when absent or unreadable.
std::optional<bool> LeControleFinanceiroIntegradora(TvdConnection& conexao);

// ---- registration lists ------------------------------------------------------------------------

// The entry form that Incluir, Alterar and Excluir open for a registration or task item; empty
// for the configuration pages.
QString FormularioCadastroInfoGranja(int id);
// The listing dialog with filters of its own that Visualizar opens for an item; empty for the others.
QString FormListagemInfoGranja(int id);
// The columns a registration or task item's list shows, under their captions: the rooms' bays only
// where the farm locates by room and bay (`flLocalizacao` "A" or "M"), the lots' partner only on a
// finishing farm (`flSPS` "T").
QList<TColunaLista> ColunasListaInfoGranja(int id, const QString& flSPS, const QString& flLocalizacao);

// The row under the cursor as the guards read it.
struct TLinhaCadastroInfoGranja {
    int id = 0;  // the item shown
    QString flIntegradora;
    QString codigo;  // cdCausa or cdConta; empty on an account group row
    int identacao = 3;
    QString tipo;  // "E" income, "S" expense
    QString nome;  // nmCausa, nmConta or nmEntidade
    QString cdProcedencia;
};
struct TGuardaCadastro {
    QString mensagem;             // empty: allowed
    bool contaEditavel = true;    // accounts: kind, group and name may change
    bool nomeCausaBloqueado = false;
};
TGuardaCadastro GuardaAlteracaoInfoGranja(const TLinhaCadastroInfoGranja& l);
QString GuardaExclusaoInfoGranja(const TLinhaCadastroInfoGranja& l);
// The text colour of a grid row (a colour number as the platform writes it, blue byte highest);
// none keeps the grid's own. `flSituacao` "I" is an inactive record.
struct TCorLinhaCadastro {
    std::optional<quint32> cor;
    bool negrito = false;
};
TCorLinhaCadastro CorLinhaInfoGranja(const TLinhaCadastroInfoGranja& l, const QString& flSituacao, bool temConfigIntegradora);
inline constexpr quint32 kCorPreDefinido = 5531122;
inline constexpr quint32 kCorGrupoConta = 10040115;
inline constexpr quint32 kCorInativo = 0x808080;
// Grids where only the Delete key reaches the entry form (Insert and F2 do nothing).
bool GradeSoTeclaExcluir(int id);

// ---- identification -----------------------------------------------------------------------------

struct TIdentificacaoGranja {
    QString nmEmpresa, nmProprietario, nmResponsavelTecnico, nmCRMV, nmOrgaoEstadual, nmGeoreferenciamento;
    QString cdMunicipio;  // empty: none
    int flResponsavelBoletim = 0;  // 0..3; 3 "Outros"
    QString nmResponsavelTecnicoOutro;
};
inline const QString kNomeGranjaCampo = QStringLiteral("Nome da Granja");
TIdentificacaoGranja LeIdentificacaoGranja(TvdConnection& conexao, const QString& cdEmpresa);
// Writes the farm's row and gives the farm's access items (2001 on) its name, in one transaction.
// The name is required: EvdErro when it is blank.
void GravaIdentificacaoGranja(TvdConnection& conexao, const QString& cdEmpresa, const TIdentificacaoGranja& d);

// ---- production system ---------------------------------------------------------------------------

// Phases of the page, in order: reproduction, pre-nursery, nursery, rearing, finishing.
enum TFaseSistema { fsReproducao = 0, fsPreCreche, fsCreche, fsRecria, fsTerminacao };
inline constexpr int kFasesSistema = 5;
// The lot phase code of each box (reproduction's lots stand in the maternity, 2).
int FaseLoteDoSistema(int fase);
// The apportionment phase code of each box (reproduction's is 0).
int FaseRateioDoSistema(int fase);
struct TEstadoFase {
    bool habilitada = false;
    bool marcada = false;
};
// Systems in the order of the question: "U", "D", "C", "H", "T".
inline const QString kSistemasProducao = QStringLiteral("UDCHT");
std::array<TEstadoFase, kFasesSistema> ConfiguraFasesSistema(const QString& flSPS);
// The system has no such phase, so choosing it must pass the phase's lot and apportionment checks.
bool FaseDeixadaNoSistema(const QString& flSPS, int fase);
// The location the system allows, from the one held: "D" keeps "M" for "A" and "M", else "N";
// "H" and "T" give "N" for "M" and "N", else "L"; others keep it.
QString LocalizacaoDoSistema(const QString& flSPS, const QString& atual);
// No lot of the farm (code 0 or more) has the phase in flSituacao or flSituacao2.
bool FaseSemLotes(TvdConnection& conexao, const QString& cdEmpresa, int fase);
// Accounts of the current farm bear a share of the phase.
bool FaseComRateio(TvdConnection& conexao, int fase);
inline const QString kMsgFaseComLotes = QStringLiteral("A fase \"%p\" não pode ser desmarcada porque há animais na instalação.");
inline const QString kMsgFaseComRateio = QStringLiteral(
    "A %p não pode ser desmarcada porque há receitas/despesas rateadas para essa fase.\r\rAltere primeiro o cadastro dessas "
    "receitas/despesas para depois excluir a %p.");
inline const QString kMsgSistemaComAnimais =
    QStringLiteral("A alteração no sistema de produção não pode ser realizada porque há animais na fase \"%p\".");
inline const QString kMsgSemSistema = QStringLiteral("Você deve selecionar o sistema de produção de sua granja.");
inline const QString kMsgCampoSelecionado = QStringLiteral("O campo \"%p\" deve ser selecionado.");
inline const QString kCampoFaseDesmame = QStringLiteral("Pré-Creche ou Creche (que indica a fase/instalação de desmame)");

// The refusal of a change of system from `anterior` to `novo` (the stored one) with the boxes
// the new system leaves unticked; empty when allowed. The checks run as the screen runs them:
// leaving "D" with lots in the maternity, then per unticked phase its lots and its apportionment.
QString VerificaMudancaSistema(TvdConnection& conexao, const QString& cdEmpresa, const QString& anterior, const QString& novo);
// The page may be left/saved: a system chosen, and "U" and "C" with a weaning phase.
QString ValidaSistemaProducao(const QString& flSPS, bool preCreche, bool creche);

struct TSistemaProducao {
    QString flSPS;
    std::array<bool, kFasesSistema> fases{};
};
// Saves the system in one transaction: the phase hospital lots, the farm's flags (maternity
// equal to reproduction), on a change of system the default depreciation split and the access
// items from 3000, and the disqualified-animals lot ("7" for "U" and "D"). The in-memory
// settings follow only after the commit. A failure leaves the stored system as it was.
void GravaSistemaProducao(TvdConnection& conexao, TGlobaisGranja& g, const TSistemaProducao& s, bool sistemaMudou);

// ---- depreciation apportionment ---------------------------------------------------------------

// Rows in the order reproduction, maternity, pre-nursery, nursery, rearing, finishing.
inline constexpr int kLinhasRateio = 6;
using TRateioDepreciacao = std::array<double, kLinhasRateio>;
// The rows shown for the phase boxes (maternity follows reproduction).
std::array<bool, kLinhasRateio> LinhasRateioVisiveis(const std::array<bool, kFasesSistema>& fases);
constexpr int AlturaCaixaRateio(int linhas) { return 45 + 28 * linhas; }
double TotalRateio(const TRateioDepreciacao& r);  // rounded to 2 decimals
bool TotalRateioValido(double total);              // 0 or 100
inline const QString kMsgTotalRateio = QStringLiteral("O percentual de rateio por fases deve totalizar 100%.");
TRateioDepreciacao LeRateioDepreciacao(TvdConnection& conexao, const QString& cdEmpresa);
// Writes the farm's depreciation row (cdConta -1); false and nothing written when the total is
// neither 0 nor 100.
bool GravaRateioDepreciacao(TvdConnection& conexao, const QString& cdEmpresa, const TRateioDepreciacao& r);

// ---- form margins ------------------------------------------------------------------------------

// One step of the up-down: 0.05 up or down, never below 0.
double AjustaMargem(double valor, bool sobe);
