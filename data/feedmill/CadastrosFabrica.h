#pragma once
// The writes and checks of the mill's registration and production forms, without a window:
// productions of rations and nuclei with their deductions, ingredients, nuclei and quality
// items with the rows every farm keeps of them. Run the writes inside the saving transaction;
// new keys come from the tables' generators (GetMaxField).
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TvdQuery;

// ---- productions -----------------------------------------------------------------------------
// A nucleus production ('I' inserts under cdProducao, 'A' rewrites it after removing its old
// deductions) with the nucleus's current composition, then its "N" deductions. Raises
// EvdErro(MensagemEstoqueNegativo) like the ration's production; the caller rolls back.
void GravaProducaoNucleo(TvdQuery& query, QChar operacao, const QString& cdProducao, const QString& cdNucleo, const QDate& data,
                         double quantidade);
// The current composition of the nucleus at the current farm and its batch weight; empty when none.
QString ComposicaoAtualNucleo(TvdQuery& query, const QString& cdNucleo, double* pesoTotal = nullptr);
QString ComposicaoAtualRacao(TvdQuery& query, const QString& cdRacao, double* pesoTotal = nullptr);
// Deletes a production with its deductions, nothing else.
void ExcluiProducaoRacao(TvdQuery& query, const QString& cdProducao);
void ExcluiProducaoNucleo(TvdQuery& query, const QString& cdProducao);

// ---- the last movement of a product ----------------------------------------------------------
struct TUltimoMovimento {
    QDate data;
    QString nmEmpresa;
    bool existe() const { return data.isValid(); }
};
// The latest entry of the product other than an opening one, in any farm. tipo: 0 ingredient, 1 nucleus, 2 ration.
TUltimoMovimento UltimoMovimentoProduto(TvdQuery& query, int tipo, const QString& cdProduto);

// ---- ingredients -------------------------------------------------------------------------------
struct TIngrediente {
    QString nmIngrediente;     // trimmed; empty stored as NULL
    QString cdGrupoIngrediente;  // blank stored as NULL
    double qtEstoqueMinimo = 0;
    bool desativado = false;     // counts in mode A only
    bool comPrincipioAtivo = false;  // the farm variant with the medicine fields shown
    QString nmPrincipioAtivo;
    int nuDiasCarencia = 0;
    QStringList itensQualidade;  // cdItemQualidade in list order
};
// The group whose ingredients are medicines (active principle and withdrawal period).
inline const QString GrupoIngredienteMedicamento = QStringLiteral("9");
// The ingredient is a line of the current composition of an active nucleus or ration of the current farm.
bool IngredienteEmUsoAtivo(TvdQuery& query, const QString& cdIngrediente);
// The word of the in-use refusal: "ração/núcleo" when the farm uses nuclei, else "ração".
QString ComposicoesDaGranja();
// Inserts ('I', with the opening entry here and the rows of every other farm) or rewrites ('A')
// the ingredient; both rewrite its quality items in list order. The farm variant's fields are
// written as NULL and 0 unless comPrincipioAtivo.
void GravaIngrediente(TvdQuery& query, QChar operacao, const QString& cdIngrediente, const TIngrediente& ingrediente);
// The refusal of an exclusion (empty when it may go): in a formula, or with movements.
QString RecusaExclusaoIngrediente(TvdQuery& query, const QString& cdIngrediente);
// Deletes the ingredient with its opening entries, farm rows, pending, balance and quality rows.
void ExcluiIngrediente(TvdQuery& query, const QString& cdIngrediente);
// The quality items of the ingredient: code, name, unit, by name.
struct TItemQualidade {
    QString cdItemQualidade, nmItemQualidade, nmUnidade;
};
QList<TItemQualidade> ItensQualidadeIngrediente(TvdQuery& query, const QString& cdIngrediente);
TItemQualidade LeItemQualidade(TvdQuery& query, const QString& cdItemQualidade);

// ---- nuclei ------------------------------------------------------------------------------------
struct TNucleo {
    QString nmNucleo;
    QString cdGrupoRacao;
    double vendaSemanal = 0;
    bool desativado = false;  // counts in mode A only
};
// 'I': the nucleus, its farm row, opening entry and the rows of every other farm; 'A': name,
// category, situation and weekly sale (the current composition kept).
void GravaNucleo(TvdQuery& query, QChar operacao, const QString& cdNucleo, const TNucleo& nucleo);
// Weekly production and sale of the current farm's row; false without a row.
bool LeSemanaNucleo(TvdQuery& query, const QString& cdNucleo, double& producao, double& venda);
bool NucleoAtivoNaGranja(TvdQuery& query, const QString& cdNucleo);
// What the exclusion of a nucleus does: refused in a ration formula or when already inactive
// with movements; with movements and active the user is asked (pergunta answers Yes) and
// Yes makes it inactive at the current farm only; otherwise every row of it is deleted, its
// own formulas included. A refusal is shown (MensagemErro) before it is answered.
enum class TResultadoExclusao { Excluido, Inativado, Mantido, Recusado };
TResultadoExclusao ExcluiNucleo(TvdQuery& query, const QString& cdNucleo,
                                const std::function<bool(const TUltimoMovimento&)>& perguntaInativa);

// ---- quality items -----------------------------------------------------------------------------
void GravaItemQualidade(TvdQuery& query, QChar operacao, const QString& cdItemQualidade, const QString& nome, const QString& unidade);
bool ItemQualidadeEmUso(TvdQuery& query, const QString& cdItemQualidade);

// Refusal texts shown by the forms.
namespace MensagensCadastroFabrica {
inline const QString OperacaoNaoPermitida = QStringLiteral("Operação não permitida. %p");
inline const QString IngredienteEmFormula =
    QStringLiteral("Item não pode ser excluído.\r\rEstá vinculado a fórmula de Núcleo e/ou Ração.");
inline const QString ExisteMovimento =
    QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\rEstá vinculado a tabela de Movimentação.");
inline const QString NucleoEmFormula = QStringLiteral("Item não pode ser excluído.\rEstá vinculado a fórmula de Ração.");
inline const QString ItemQualidadeVinculado = QStringLiteral("Item não pode ser excluído.\r\rEstá vinculado a um Ingrediente.");
inline const QString ExclusaoNucleo = QStringLiteral(
    "Este núcleo não pode ser excluído porque já foram feitas movimentações, a última em %p na fábrica %p. Deseja tornar "
    "este núcleo inativo para que não seja mais listado nos relatórios?");
inline const QString IngredienteEmUso =
    QStringLiteral("Este ingrediente não pode ser inativado, porque esta em uso na composição de %p.");
inline const QString JaCadastrado = QStringLiteral("%p já cadastrado.");
inline const QString ItemQualidadeSelecionado = QStringLiteral("O Item de Qualidade \"%p\" já está selecionado.");
inline const QString RacaoNaoEscolhida = QStringLiteral("O campo \"Nome da Ração\" tem que estar preenchido .");
}  // namespace MensagensCadastroFabrica

// The lookups of the production forms: the current farm's rations made at the mill and its
// nuclei, each with its current composition and batch weight (qtPesoTotal); active ones only when asked.
QStringList SQLRacoesProduzidas(bool somenteAtivas);
QStringList SQLNucleosProduzidos(bool somenteAtivos);
