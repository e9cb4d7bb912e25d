/*
 * Registers rations in efabRacao, bought ready or made at the mill, with each farm's situation and
 * weekly production, and a herd variant that adds the phases where the ration is used. A ration
 * made at the mill can't be saved without a composition, so GravaDados opens the formula editor
 * inside the save when there is none to keep. The herd variant runs the base save first and then
 * stores the phases under the CodigoRacao it left behind. The layout is stacked again whenever a
 * choice shows or hides a block. The two functions at the end let herd forms set up a form they
 * created.
 */
#include "feedmill/forms/TffabCadRacaoIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/GuardaTarefas.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/CadastroRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/forms/TffabCadFormulaIAE.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <memory>

namespace {
constexpr int kEsquerda = 20, kCampo = 135, kLinha = 26, kTopoTipo = 92, kAlturaTipo = 44, kRodape = 80;
constexpr int kLarguraBotao = 78, kAlturaBotao = 44;

// The index follows the order of Fases() and must be 0 to 5, so a change in one list has to be
// made in the other. A phase counts as present when its flag is exactly "S".
bool granjaTemFase(int i) {
    const TGlobaisGranja& g = ContextoGranja;
    const QString* flags[] = {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    return *flags[i] == QLatin1String("S");
}
}  // namespace

// ---- the ration ----------------------------------------------------------------------------------

TffabCadRacaoIAE::TffabCadRacaoIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabCadRacaoIAE"));
    setWindowTitle(QStringLiteral("Ração"));
    QWidget* p = vdPanel1;
    ednmRacao = CriaControle<TvdEdit>(p, "ednmRacao", 300);
    ednmRacao->setMaxLength(30);
    stNome = CriaRotulo(p, "stNome", QStringLiteral("Nome"), ednmRacao, kEsquerda, 40, 110, kCampo);
    stNome->SetvdRequiredField(true);
    seCategoriaRacao = CriaControle<TvdSearch>(p, "seCategoriaRacao", 300);
    stCategoria = CriaRotulo(p, "stCategoria", QStringLiteral("Categoria"), seCategoriaRacao, kEsquerda, 66, 110, kCampo, true);
    stCategoria->SetvdRequiredField(true);
    rgTipoRacao = new TvdRadioGroup(p);
    rgTipoRacao->setObjectName(QStringLiteral("rgTipoRacao"));
    rgTipoRacao->SetCaption(QStringLiteral("Tipo de Ração"));
    rgTipoRacao->SetItems({QStringLiteral("Comprada Pronta"), QStringLiteral("Produzida na Fábrica")});
    rgTipoRacao->SetColumns(2);
    // Index 1, made at the mill, is the starting choice and the one Produzida() tests for.
    rgTipoRacao->SetItemIndex(1);
    rgTipoRacao->setGeometry(kEsquerda, kTopoTipo, 415, kAlturaTipo);
    // Assigned after the first choice is set: Empilha uses mKgSemana and cbDesativar, which don't
    // exist yet at this point.
    rgTipoRacao->OnClick = [this] { rgTipoRacaoClick(); };
    mKgSemana = CriaNumero(p, "mKgSemana", 3, 150);
    mKgSemana->SetvdSufix(QStringLiteral("KG/Semana"));
    stProducao = CriaRotulo(p, "stProducao", QStringLiteral("Produção Semanal"), mKgSemana, kEsquerda, kTopoTipo + kAlturaTipo + 5,
                            kCampo - kEsquerda - 2, kCampo, true);
    cbDesativar = new TvdCheckBox(p);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso dessa ração nesta fábrica"));
    // The zero top is provisional; Empilha gives the box its real position.
    cbDesativar->setGeometry(kEsquerda, 0, 415, 20);
    resize(470, 300);
    PrimeiroControle = ednmRacao;
}

void TffabCadRacaoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabRacao"));
    SetCampoChave(QStringLiteral("cdRacao"));
}

// The blocks under the production row, from top to bottom. The herd variant overrides this to put
// its own in the stack, and Empilha needs no change.
QList<QWidget*> TffabCadRacaoIAE::BlocosAbaixo() const { return {cbDesativar}; }

// Places the visible blocks one under another and fits the form's height to them. For a bought
// ration being altered in the base form, y starts at 92 + 44 + 5 = 141, the checkbox goes to 143,
// y becomes 141 + 20 + 5 = 166 and the form ends 246 high. On an insert the checkbox is hidden and
// the height is 141 + 80 = 221.
void TffabCadRacaoIAE::Empilha() {
    int y = rgTipoRacao->y() + rgTipoRacao->height() + 5;
    const bool producao = Produzida();
    stProducao->setVisible(producao);
    mKgSemana->setVisible(producao);
    if (producao) {
        stProducao->move(stProducao->x(), y);
        mKgSemana->move(mKgSemana->x(), y);
        y += mKgSemana->height() + 5;
    }
    for (QWidget* w : BlocosAbaixo()) {
        // isHidden tells whether the block itself was hidden. isVisible would be false for all of
        // them until the form is on screen, and this also runs before that.
        if (w->isHidden()) continue;
        w->move(w->x(), y + 2);
        y += w->height() + 5;
    }
    resize(width(), y + kRodape);
}

bool TffabCadRacaoIAE::Produzida() const { return rgTipoRacao->ItemIndex() == 1; }

void TffabCadRacaoIAE::rgTipoRacaoClick() { Empilha(); }

void TffabCadRacaoIAE::PreparaTela() {
    ConfiguraPesquisa(seCategoriaRacao, QStringLiteral("Grupo de Ração"), QStringLiteral("cdGrupoRacao"),
                      {QStringLiteral("C.cdGrupoRacao;Código;50"), QStringLiteral("nmGrupoRacao;Nome;200")}, {QStringLiteral("nmGrupoRacao")},
                      {QStringLiteral("nmGrupoRacao")}, {QStringLiteral("C.cdGrupoRacao"), QStringLiteral("nmGrupoRacao")},
                      QStringLiteral("efabGrupoRacao"));
    seCategoriaRacao->Config.vdSQL = {QStringLiteral("SELECT C.* FROM efabGrupoRacao C"), QStringLiteral("ORDER BY nmGrupoRacao")};
    seCategoriaRacao->SetvdConnection(Ciclo.Conexao());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // Must come before Empilha, which leaves no room for a hidden box.
    cbDesativar->setVisible(Operacao() != QLatin1Char('I'));
    Empilha();
}

void TffabCadRacaoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const QString cd = PegaValorChave();
    ednmRacao->setText(dsDadosCad->FieldByName(QStringLiteral("nmRacao")).AsString().trimmed());
    const TvdField grupo = dsDadosCad->FieldByName(QStringLiteral("cdGrupoRacao"));
    if (!grupo.IsNull()) seCategoriaRacao->PesquisaCodigo(grupo.AsString().trimmed());
    TvdQuery q(Ciclo.Conexao());
    const TRacaoGranja g = LeRacaoGranja(q, cd);
    cbDesativar->SetChecked(!g.ativa);
    mKgSemana->SetValor(g.producaoSemanal);
    // Shown as bought only when this farm has a record that says so. A ration with no record here
    // (existe false) gets index 1, made at the mill, like a new one.
    rgTipoRacao->SetItemIndex(g.existe && !g.produzida ? 0 : 1);
    // The type may have changed just above, and with it the production row.
    Empilha();
}

void TffabCadRacaoIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmRacao"), ednmRacao->text().trimmed())) {
        ::MensagemErro(MensagensCadastroFabrica::JaCadastrada, {Traduz(QStringLiteral("Ração"))});
        FocaControle(ednmRacao);
        throw EAbortSilencioso();
    }
}

// Returns the code of the composition entered, or an empty string when the editor is cancelled.
// Unlike the nucleus form, a missing editor is an error here, because a ration made at the mill
// needs its composition.
QString TffabCadRacaoIAE::abreFormula(const QString& cdRacao) {
    if (AbreFormulaRacao) return AbreFormulaRacao(cdRacao);
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TffabCadFormulaRacaoIAE"), this);
    auto* editor = qobject_cast<TffabCadFormulaIAE*>(w);
    if (!editor) {
        delete w;
        throw EvdErro(QStringLiteral("Classe de Fomulário (TffabCadFormulaRacaoIAE) não registrada!"));
    }
    // freed here, not by its closing: the composition is read after exec
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TffabCadFormulaIAE> dono(editor);
    editor->SetConexao(Ciclo.Conexao());
    editor->SetOperacao(QLatin1Char('I'));
    // Tells the editor which ration it works on; set before PreparaTela along with the connection
    // and the mode.
    editor->setProperty("cdProduto", cdRacao);
    editor->PreparaTela();
    if (editor->exec() != 1) return {};
    // The string is copied into the result before dono frees the editor.
    return editor->CodigoComposicao;
}

void TffabCadRacaoIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const bool insercao = Operacao() == QLatin1Char('I');
    // Kept in a member, not a local, because the herd variant's GravaDados uses it after this
    // method returns.
    CodigoRacao = insercao ? Codigo() : PegaValorChave();
    TRacao r;
    r.nmRacao = ednmRacao->text();
    r.cdGrupoRacao = CodigoEscolhido(seCategoriaRacao, "cdGrupoRacao");
    r.produzida = Produzida();
    r.producaoSemanal = mKgSemana->text().trimmed().isEmpty() ? 0 : mKgSemana->GetValor();
    // The box is hidden on an insert, so its state is ignored and a new ration starts active.
    r.desativado = !insercao && cbDesativar->Checked();
    TvdQuery q(Ciclo.Conexao());
    if (insercao) {
        // Written before the editor opens, which then works on a ration that already exists. A
        // bought ration skips the editor.
        InsereRacao(q, CodigoRacao, r);
        // the editor writes in this save's transaction: cancelled, nothing of the ration stays
        if (r.produzida && abreFormula(CodigoRacao).isEmpty()) throw EAbortSilencioso();
    } else {
        QString composicao = ComposicaoAManter(q, CodigoRacao, r.produzida);
        // Made at the mill with no composition to keep, as can happen when a bought ration changes
        // type: the user has to enter one now.
        if (r.produzida && composicao.isEmpty()) {
            // the editor finds the ration already made at the mill here
            AlteraRacao(q, CodigoRacao, r, {});
            composicao = abreFormula(CodigoRacao);
            if (composicao.isEmpty()) throw EAbortSilencioso();
        }
        // On the path through the editor this is the second write of the row, now with the
        // composition's code; otherwise it is the only one.
        AlteraRacao(q, CodigoRacao, r, composicao);
    }
    // Comes last on both paths, once the ration and its composition are written; a cancelled
    // editor leaves by exception and never gets here.
    fabSQLFirebird.AtualizaProducaoSemanalNucleo(q);
}

void TffabCadRacaoIAE::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    // The callback runs when the deletion needs the user's consent, showing the date and company
    // of the last movement; an answer other than 6 refuses it.
    const TResultadoExclusao r = ExcluiRacao(q, PegaValorChave(), [](const TUltimoMovimento& m) {
        return MensagemConfirmacao(MensagensCadastroFabrica::ExclusaoRacao, {m.data.toString(QStringLiteral("dd/MM/yyyy")), m.nmEmpresa.trimmed()}) == 6;
    });
    // Without the exception a refused deletion would end like a completed one.
    if (r == TResultadoExclusao::Recusado) throw EAbortSilencioso();
}

void TffabCadRacaoIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    ednmRacao->clear();
    seCategoriaRacao->Clear();
    mKgSemana->Clear();
    FocaControle(ednmRacao);
}

// ---- the herd variant ----------------------------------------------------------------------------

TfmrfabCadRacaoIAE::TfmrfabCadRacaoIAE(QWidget* parent) : TffabCadRacaoIAE(parent) {
    setObjectName(QStringLiteral("fmrfabCadRacaoIAE"));
    QWidget* p = vdPanel1;
    gbFases = new TGroupBox(QStringLiteral(" Marque a(s) fase(s) onde esta ração é utilizada na granja "), p);
    gbFases->setObjectName(QStringLiteral("gbFases"));
    gbFases->setGeometry(kEsquerda - 10, 0, 600, 92);
    // Creates a phase button with its checkbox and ties them together, so a click on the button
    // works as a click on the box.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeCaixa, TvdCheckBox*& caixa) {
        TvdBitBtn* b = CriaBotaoComMarca(gbFases, nomeBotao, caption, nomeCaixa, caixa, kLarguraBotao, kAlturaBotao);
        // The handler outlives this call, so it captures a copy of the pointer and not the
        // reference parameter.
        TvdCheckBox* c = caixa;
        b->OnClick = [this, c] {
            // A phase locked by ConfiguraCadastroRacao has its box disabled and must not be
            // toggled through the button.
            if (!c->isEnabled()) return;
            c->SetChecked(!c->Checked());
            MostraTipoRacaoMaternidade();
        };
        return b;
    };
    btReproducao = cria("btReproducao", "Reprodução", "ckReproducao", ckReproducao);
    btMaternidade = cria("btMaternidade", "Maternidade", "ckMaternidade", ckMaternidade);
    btPreCreche = cria("btPreCreche", "Pré-Creche", "ckPreCreche", ckPreCreche);
    btCreche = cria("btCreche", "Creche", "ckCreche", ckCreche);
    btRecria = cria("btRecria", "Recria", "ckRecria", ckRecria);
    btTerminacao = cria("btTerminacao", "Terminação", "ckTerminacao", ckTerminacao);
    // The box can also be clicked directly, without passing through its button, and the choice
    // below has to follow.
    ckMaternidade->OnClick = [this] { MostraTipoRacaoMaternidade(); };
    rgTipoRacaoMaternidade = new TvdRadioGroup(p);
    rgTipoRacaoMaternidade->setObjectName(QStringLiteral("rgTipoRacaoMaternidade"));
    rgTipoRacaoMaternidade->SetItems({QStringLiteral("Ração de matriz"), QStringLiteral("Ração de leitão")});
    rgTipoRacaoMaternidade->SetColumns(2);
    // -1 means nothing chosen yet; ValidaCamposObrigatorios insists on a choice once maternity is
    // marked.
    rgTipoRacaoMaternidade->SetItemIndex(-1);
    rgTipoRacaoMaternidade->setGeometry(kEsquerda - 10, 0, 600, 30);
    rgTipoRacaoMaternidade->hide();
    resize(620, height());
}

// This order is a contract: granjaTemFase takes the same index, the fases array of TFasesRacao is
// read and written by it, and ConfiguraCadastroRacao counts along it from 1. Reordering the pairs
// would store marks under the wrong phase.
QList<QPair<TvdBitBtn*, TvdCheckBox*>> TfmrfabCadRacaoIAE::Fases() const {
    return {{btReproducao, ckReproducao}, {btMaternidade, ckMaternidade}, {btPreCreche, ckPreCreche},
            {btCreche, ckCreche},         {btRecria, ckRecria},           {btTerminacao, ckTerminacao}};
}

QList<QWidget*> TfmrfabCadRacaoIAE::BlocosAbaixo() const { return {gbFases, rgTipoRacaoMaternidade, cbDesativar}; }

// The sow or piglet choice shows only while the phase group is shown and maternity is marked. It
// always restacks, since its row comes and goes.
void TfmrfabCadRacaoIAE::MostraTipoRacaoMaternidade() {
    rgTipoRacaoMaternidade->setVisible(!gbFases->isHidden() && ckMaternidade->Checked());
    Empilha();
}

void TfmrfabCadRacaoIAE::PreparaTela() {
    TffabCadRacaoIAE::PreparaTela();
    // captions only: the small phase pictures do not fit the button and maternity has none
    int i = 0, x = 8;
    // Packs the phases the farm has to the left, with no gaps. With only reproduction and nursery,
    // the buttons go to x = 8 and 8 + 78 + 8 = 94, and their boxes to 41 and 127. The index i
    // advances for absent phases too, to stay in step with the flags.
    for (auto [b, c] : Fases()) {
        const bool tem = granjaTemFase(i);
        b->setVisible(tem);
        c->setVisible(tem);
        // Undoes a lock left by an earlier preparation; the locks that apply now are set again
        // further down or by the caller.
        b->setEnabled(true);
        c->setEnabled(true);
        if (tem) {
            b->move(x, 18);
            c->move(x + 33, 18 + kAlturaBotao + 4);
            x += kLarguraBotao + 8;
        }
        ++i;
    }
    const TGlobaisGranja& g = ContextoGranja;
    const bool insercao = Operacao() == QLatin1Char('I');
    // Decided before the marks below, which test whether the group is hidden.
    gbFases->setVisible(g.flSPS != QLatin1String("I"));
    gbFases->setEnabled(true);
    ednmRacao->setEnabled(true);
    if (insercao) {
        // Suggests a phase on an insert: nursery for "H" without pre-nursery, finishing for "T"
        // with neither rearing nor nursery. The user can still change it.
        if (g.flSPS == QLatin1String("H") && g.flPreCreche != QLatin1String("S")) ckCreche->SetChecked(true);
        if (g.flSPS == QLatin1String("T") && g.flRecria != QLatin1String("S") && g.flCreche != QLatin1String("S"))
            ckTerminacao->SetChecked(true);
    }
    // one phase only: the choice goes away and the ration counts as used in reproduction
    if (gbFases->isHidden()) ckReproducao->SetChecked(true);
    if (Operacao() == QLatin1Char('A') && dsDadosCad && !dsDadosCad->IsEmpty()) {
        // FindField and Existe() allow for a list that doesn't carry this column; the ration then
        // stays open to changes.
        const TvdField integradora = dsDadosCad->FindField(QStringLiteral("flIntegradora"));
        if (integradora.Existe() && integradora.AsString().trimmed() == QLatin1String("S")) {
            // A ration marked "S" keeps its name and phases fixed here, while its category, type
            // and weekly production can still be altered.
            ednmRacao->setEnabled(false);
            gbFases->setEnabled(false);
        }
    }
    // Last, because it depends on the group's visibility and on the maternity mark settled above.
    MostraTipoRacaoMaternidade();
}

void TfmrfabCadRacaoIAE::PreencheCampos() {
    TffabCadRacaoIAE::PreencheCampos();
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    // this farm's row holds the phases; the caller's list may not carry them
    TvdQuery q(Ciclo.Conexao());
    const TFasesRacao f = LeFasesRacao(q, PegaValorChave());
    int i = 0;
    for (auto [b, c] : Fases()) c->SetChecked(f.fases[size_t(i++)]);
    // 'M' selects sow ration (0), 'L' piglet ration (1), and anything else leaves the choice
    // empty. GravaDados does the reverse.
    rgTipoRacaoMaternidade->SetItemIndex(f.tipoMaternidade == QLatin1Char('M') ? 0 : f.tipoMaternidade == QLatin1Char('L') ? 1 : -1);
    MostraTipoRacaoMaternidade();
}

void TfmrfabCadRacaoIAE::ValidaCamposObrigatorios() {
    TffabCadRacaoIAE::ValidaCamposObrigatorios();
    // With the group hidden there is nothing for the user to mark: PreparaTela has already ticked
    // reproduction.
    if (gbFases->isHidden()) return;
    bool alguma = false;
    for (auto [b, c] : Fases()) alguma = alguma || c->Checked();
    if (!alguma) {
        ::MensagemErro(MensagensCadastroFabrica::NenhumaFase);
        FocaControle(gbFases);
        throw EAbortSilencioso();
    }
    // Index -1 means that neither sow nor piglet was chosen, which is accepted only when maternity
    // is unmarked.
    if (ckMaternidade->Checked() && rgTipoRacaoMaternidade->ItemIndex() < 0) {
        ::MensagemErro(MensagensCadastroFabrica::TipoRacaoMaternidade);
        FocaControle(rgTipoRacaoMaternidade);
        throw EAbortSilencioso();
    }
}

void TfmrfabCadRacaoIAE::GravaDados() {
    // Must run first: it writes the ration and sets CodigoRacao, which the phases are stored
    // under. If it aborts, no phase is written.
    TffabCadRacaoIAE::GravaDados();
    TFasesRacao f;
    int i = 0;
    for (auto [b, c] : Fases()) f.fases[size_t(i++)] = c->Checked();
    // Index 0 is stored as 'M' and 1 as 'L'. With the choice hidden, tipoMaternidade keeps its
    // initial value, so an old selection isn't saved after maternity is unmarked.
    if (!rgTipoRacaoMaternidade->isHidden() && rgTipoRacaoMaternidade->ItemIndex() >= 0)
        f.tipoMaternidade = rgTipoRacaoMaternidade->ItemIndex() == 1 ? QLatin1Char('L') : QLatin1Char('M');
    TvdQuery q(Ciclo.Conexao());
    GravaFasesRacao(q, CodigoRacao, f, Operacao() == QLatin1Char('I'));
    // Runs only when an alteration leaves the ration deactivated, and after the new state has been
    // written.
    if (Operacao() == QLatin1Char('A') && cbDesativar->Checked())
        VerificaRacaoPlanilha(*Ciclo.Conexao(), CodigoRacao.toInt(), QStringLiteral("cdRacao"), QStringLiteral("A"), QStringLiteral("ração"));
}

void TfmrfabCadRacaoIAE::ExcluiDados() {
    // Here the check comes before the deletion, while the ration's row still exists.
    VerificaRacaoPlanilha(*Ciclo.Conexao(), PegaValorChave().toInt(), QStringLiteral("cdRacao"), QStringLiteral("E"), QStringLiteral("ração"));
    TffabCadRacaoIAE::ExcluiDados();
}

void TfmrfabCadRacaoIAE::LimpaCampos() {
    TffabCadRacaoIAE::LimpaCampos();
    // With the group hidden the reproduction mark set by PreparaTela must survive; clearing it
    // would let the next ration be saved with no phase, since the validation returns early in that
    // case.
    if (!gbFases->isHidden())
        for (auto [b, c] : Fases()) c->SetChecked(false);
}

void TfmrfabCadRacaoIAE::ConfiguraCadastroRacao(int fase) { TfmrFormsFabricaRacao::ConfiguraCadastroRacao(*this, fase); }

// ---- what the herd forms do to a form they created -----------------------------------------------

void TfmrFormsFabricaRacao::ConfiguraCadastroRacao(TfmrfabCadRacaoIAE& form, int fase) {
    // On another database the form is left as its creator made it, not even prepared.
    if (vdAplicacao.GetvdDBType() != TvdDBType::vddbtypeFirebird) return;
    // The mode comes before PreparaTela, which reads it to lay out the screen and suggest phases.
    form.SetOperacao(QLatin1Char('I'));
    form.PreparaTela();
    // Phases count from 1, and zero or less falls back to reproduction. With fase 4, nursery is
    // ticked and locked while the other five are cleared and left open to the user.
    const int travada = fase <= 0 ? 1 : fase;
    int p = 1;
    for (auto [b, c] : form.Fases()) {
        const bool esta = p++ == travada;
        c->SetChecked(esta);
        c->setEnabled(!esta);
        b->setEnabled(!esta);
    }
    // The marks were changed from code, so the maternity choice is brought into line explicitly.
    form.MostraTipoRacaoMaternidade();
}

void TfmrFormsFabricaRacao::ConfiguraAlteracaoFormula(QWidget& editor, const QString& cdRacao) {
    if (vdAplicacao.GetvdDBType() != TvdDBType::vddbtypeFirebird) return;
    // Called by name through Qt's meta-object system, so the editor's class needn't be known here.
    // The method must be a slot or invokable and take one QString; without it nothing is called.
    QMetaObject::invokeMethod(&editor, "ConfiguraAlteracaoFormula", Q_ARG(QString, cdRacao));
}
