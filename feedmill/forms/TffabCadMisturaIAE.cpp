/*
 * Registers, alters and deletes a nucleus in efabNucleo, together with its situation and weekly
 * sale at the current farm. PreparaTela sets up the category search and the layout for the
 * operation, PreencheCampos joins the shared row with the farm's own data, and GravaDados gathers
 * the controls into a TNucleo for the data layer. An insert goes on to the formula editor before
 * the save ends, so cancelling the editor cancels the nucleus too. Refusals are raised as
 * EAbortSilencioso, which ends the operation under way.
 */
#include "feedmill/forms/TffabCadMisturaIAE.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>
#include <memory>

namespace {
constexpr int kAlturaDesativar = 24;
// Builds the number mask from the configured decimals: 3 gives "#,##0.000", while zero or less
// gives "#,##0" with no decimal point.
QString mascaraQuantidade() {
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    return casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
}
const QString kRotuloProducao = QStringLiteral("Produção Semanal (consumido em ração) : ");
}  // namespace

TffabCadMisturaIAE::TffabCadMisturaIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabCadMisturaIAE"));
    setWindowTitle(QStringLiteral("Núcleo"));
    QWidget* p = vdPanel1;
    ednmMistura = CriaControle<TvdEdit>(p, "ednmMistura", 300);
    stNome = CriaRotulo(p, "stNome", QStringLiteral("Nome"), ednmMistura, 20, 40, 110, 135);
    stNome->SetvdRequiredField(true);
    seCategoriaMistura = CriaControle<TvdSearch>(p, "seCategoriaMistura", 300);
    stCategoria = CriaRotulo(p, "stCategoria", QStringLiteral("Categoria"), seCategoriaMistura, 20, 66, 110, 135, true);
    stCategoria->SetvdRequiredField(true);
    mKgSemana = CriaNumero(p, "mKgSemana", 3, 150);
    mKgSemana->SetvdSufix(QStringLiteral("KG/Semana"));
    stVenda = CriaRotulo(p, "stVenda", QStringLiteral("Venda Semanal"), mKgSemana, 20, 92, 110, 135, true);
    LprodSemana = new QLabel(p);
    LprodSemana->setObjectName(QStringLiteral("LprodSemana"));
    LprodSemana->setGeometry(20, 118, 420, 21);
    cbDesativar = new TvdCheckBox(p);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso desse núcleo nesta fábrica"));
    cbDesativar->setGeometry(20, 146, 420, 20);
    // Full height is 146 + 24 + 80 = 250. PreparaTela takes off 24 + 8 for an insert, giving 218,
    // because the checkbox row is hidden then.
    m_alturaCheia = 146 + kAlturaDesativar + 80;
    resize(470, m_alturaCheia);
    PrimeiroControle = ednmMistura;
}

void TffabCadMisturaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabNucleo"));
    SetCampoChave(QStringLiteral("cdNucleo"));
}

void TffabCadMisturaIAE::PreparaTela() {
    ConfiguraPesquisa(seCategoriaMistura, QStringLiteral("Grupo de Ração"), QStringLiteral("cdGrupoRacao"),
                      {QStringLiteral("C.cdGrupoRacao;Código;50"), QStringLiteral("nmGrupoRacao;Nome;200")}, {QStringLiteral("nmGrupoRacao")},
                      {QStringLiteral("nmGrupoRacao")}, {QStringLiteral("C.cdGrupoRacao"), QStringLiteral("nmGrupoRacao")},
                      QStringLiteral("efabGrupoRacao"));
    // The alias C must stay in this query, since the search's columns name the key as
    // C.cdGrupoRacao.
    seCategoriaMistura->Config.vdSQL = {QStringLiteral("SELECT C.* FROM efabGrupoRacao C"), QStringLiteral("ORDER BY nmGrupoRacao")};
    seCategoriaMistura->SetvdConnection(Ciclo.Conexao());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    const bool insercao = Operacao() == QLatin1Char('I');
    cbDesativar->setVisible(!insercao);
    LprodSemana->setVisible(!insercao);
    resize(width(), insercao ? m_alturaCheia - kAlturaDesativar - 8 : m_alturaCheia);
}

void TffabCadMisturaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString cd = PegaValorChave();
    ednmMistura->setText(dsDadosCad->FieldByName(QStringLiteral("nmNucleo")).AsString().trimmed());
    const TvdField grupo = dsDadosCad->FieldByName(QStringLiteral("cdGrupoRacao"));
    // A nucleus without a category leaves the search as it is instead of looking up an empty code.
    if (!grupo.IsNull()) seCategoriaMistura->PesquisaCodigo(grupo.AsString().trimmed());
    TvdQuery q(Ciclo.Conexao());
    // The box says "deactivated" while the query answers "active", hence the negation.
    cbDesativar->SetChecked(!NucleoAtivoNaGranja(q, cd));
    double producao = 0, venda = 0;
    // When there is no weekly figure, the label shows a plain 0 instead of a masked number such as
    // 0.000.
    const bool tem = LeSemanaNucleo(q, cd, producao, venda);
    mKgSemana->SetValor(venda);
    LprodSemana->setText(Traduz(kRotuloProducao) +
                         (tem ? FormataMascara(producao, mascaraQuantidade()) : QStringLiteral("0")));
}

void TffabCadMisturaIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmNucleo"), ednmMistura->text().trimmed())) {
        ::MensagemErro(MensagensCadastroFabrica::JaCadastrado, {Traduz(QStringLiteral("Núcleo"))});
        FocaControle(ednmMistura);
        throw EAbortSilencioso();
    }
}

bool TffabCadMisturaIAE::abreEditorFormula(const QString& cdNucleo) {
    if (AbreFormulaNovoNucleo) return AbreFormulaNovoNucleo(cdNucleo);
    // without the editor in this program the nucleus is kept and its formula entered later
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TffabCadFormulaMisturaIAE"), this);
    auto* editor = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(w);
    // Covers both no form at all and a form of another class: deleting a null pointer does
    // nothing, and the answer is true so that GravaDados keeps the nucleus.
    if (!editor) {
        delete w;
        return true;
    }
    // freed here, not by its closing: the code reads it after exec
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfvdFormConfirmarCancelarCad2002> dono(editor);
    editor->SetConexao(Ciclo.Conexao());
    editor->SetOperacao(QLatin1Char('I'));
    // The editor learns which nucleus it works on through this property, so it is set before
    // PreparaTela, as are the connection and the mode.
    editor->setProperty("cdProduto", cdNucleo);
    editor->PreparaTela();
    return editor->exec() == 1;
}

void TffabCadMisturaIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const bool insercao = Operacao() == QLatin1Char('I');
    // The same code serves the nucleus row and the formula editor, so the formula is entered for
    // the nucleus just written.
    const QString cd = insercao ? Codigo() : PegaValorChave();
    TNucleo n;
    n.nmNucleo = ednmMistura->text();
    n.cdGrupoRacao = CodigoEscolhido(seCategoriaMistura, "cdGrupoRacao");
    // A blank field is saved as zero without asking the control for a number.
    n.vendaSemanal = mKgSemana->text().trimmed().isEmpty() ? 0 : mKgSemana->GetValor();
    n.desativado = cbDesativar->Checked();
    TvdQuery q(Ciclo.Conexao());
    // The nucleus is written before the editor opens, so the editor finds its row on the shared
    // connection.
    GravaNucleo(q, Operacao(), cd, n);
    // the editor writes in this insert's transaction: cancelled, nothing of the nucleus stays
    if (insercao && !abreEditorFormula(cd)) throw EAbortSilencioso();
}

void TffabCadMisturaIAE::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    // ExcluiNucleo does the whole deletion here, in place of the base step. The callback puts the
    // date and company of the last movement before the user, and an answer other than 6 counts as
    // a refusal.
    const TResultadoExclusao r = ExcluiNucleo(q, PegaValorChave(), [](const TUltimoMovimento& m) {
        return MensagemConfirmacao(MensagensCadastroFabrica::ExclusaoNucleo, {m.data.toString(QStringLiteral("dd/MM/yyyy")), m.nmEmpresa.trimmed()}) == 6;
    });
    // A refusal must raise, or the form would go on as if the nucleus had been deleted.
    if (r == TResultadoExclusao::Recusado) throw EAbortSilencioso();
}

void TffabCadMisturaIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    ednmMistura->clear();
    seCategoriaMistura->Clear();
    mKgSemana->Clear();
    FocaControle(ednmMistura);
}
