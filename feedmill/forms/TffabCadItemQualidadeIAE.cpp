/*
 * Edits one row of efabItemQualidade, a name with its unit, and offers a modal chooser that hands
 * an item's code to its caller. The editor gives the base form its table and key, the loading of
 * the fields, the checks and the writes, all on the connection kept in Ciclo. The chooser uses the
 * same base form but saves nothing: Prepara must run before it shows, and the caller reads
 * cdItemQualidade once it has closed. An item still to be registered can be entered from the
 * chooser's search, which opens a form in insert mode on the same connection.
 */
#include "feedmill/forms/TffabCadItemQualidadeIAE.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

TffabCadItemQualidadeIAE::TffabCadItemQualidadeIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabCadItemQualidadeIAE"));
    setWindowTitle(QStringLiteral("Item de Qualidade"));
    resize(430, 150);
    ednmItemQualidade = CriaControle<TvdEdit>(vdPanel1, "ednmItemQualidade", 300);
    stNome = CriaRotulo(vdPanel1, "stNome", QStringLiteral("Nome"), ednmItemQualidade, 20, 40, 90, 110);
    stNome->SetvdRequiredField(true);
    ednmUnidade = CriaControle<TvdEdit>(vdPanel1, "ednmUnidade", 120);
    stUnidade = CriaRotulo(vdPanel1, "stUnidade", QStringLiteral("Unidade"), ednmUnidade, 20, 66, 90, 110, true);
    stUnidade->SetvdRequiredField(true);
    PrimeiroControle = ednmItemQualidade;
}

void TffabCadItemQualidadeIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("efabItemQualidade"));
    SetCampoChave(QStringLiteral("cdItemQualidade"));
}

void TffabCadItemQualidadeIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmItemQualidade->setText(dsDadosCad->FieldByName(QStringLiteral("nmItemQualidade")).AsString().trimmed());
    ednmUnidade->setText(dsDadosCad->FieldByName(QStringLiteral("nmUnidade")).AsString().trimmed());
}

void TffabCadItemQualidadeIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // Runs after the base checks. A name already in the table gets its message here, and the
    // exception then stops the save before GravaDados writes anything.
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmItemQualidade"), ednmItemQualidade->text().trimmed())) {
        ::MensagemErro(MensagensCadastroFabrica::JaCadastrado, {Traduz(QStringLiteral("Item de Qualidade"))});
        FocaControle(ednmItemQualidade);
        throw EAbortSilencioso();
    }
}

void TffabCadItemQualidadeIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    TvdQuery q(Ciclo.Conexao());
    // An insert writes under Codigo(), read after the base step above; any other operation writes
    // to the key of the row the form was opened on.
    GravaItemQualidade(q, Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), ednmItemQualidade->text(),
                       ednmUnidade->text());
}

void TffabCadItemQualidadeIAE::ExcluiDados() {
    TvdQuery q(Ciclo.Conexao());
    // The use test comes before the base deletion, so an item still linked is refused with its row
    // untouched.
    if (ItemQualidadeEmUso(q, PegaValorChave())) {
        ::MensagemErro(MensagensCadastroFabrica::OperacaoNaoPermitida, {Traduz(MensagensCadastroFabrica::ItemQualidadeVinculado)});
        throw EAbortSilencioso();
    }
    TfvdFormConfirmarCancelarCad2002::ExcluiDados();
}

void TffabCadItemQualidadeIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCad2002::LimpaCampos();
    ednmItemQualidade->clear();
    FocaControle(ednmUnidade);
}

// ---- the chooser -------------------------------------------------------------------------------

TffabAdicionaItemQualidade::TffabAdicionaItemQualidade(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("ffabAdicionaItemQualidade"));
    setWindowTitle(QStringLiteral("Item de Qualidade"));
    resize(430, 120);
    seItemQualidade = CriaControle<TvdSearch>(vdPanel1, "seItemQualidade", 300);
    stItem = CriaRotulo(vdPanel1, "stItem", QStringLiteral("Item"), seItemQualidade, 20, 40, 90, 110);
    stItem->SetvdRequiredField(true);
    seItemQualidade->vdAfterLookup = [this](QObject*) { seItemQualidadevdAfterLookup(); };
    seItemQualidade->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seItemQualidadevdOnAfterCreateForm(f); };
    seItemQualidade->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = seItemQualidade;
}

void TffabAdicionaItemQualidade::Prepara(TvdConnection* conexao) {
    SetConexao(conexao);
    PreparaTela();
    ConfiguraPesquisa(seItemQualidade, QStringLiteral("Item de Qualidade"), QStringLiteral("cdItemQualidade"),
                      {QStringLiteral("cdItemQualidade;Código;50"), QStringLiteral("nmItemQualidade;Nome;200")},
                      {QStringLiteral("nmItemQualidade")}, {QStringLiteral("cdItemQualidade"), QStringLiteral("nmItemQualidade")},
                      {QStringLiteral("cdItemQualidade"), QStringLiteral("nmItemQualidade")}, QStringLiteral("efabItemQualidade"));
    // Set after ConfiguraPesquisa, so the search lists the whole table in name order.
    seItemQualidade->Config.vdSQL = {QStringLiteral("SELECT * FROM efabItemQualidade"), QStringLiteral("ORDER BY nmItemQualidade")};
    seItemQualidade->SetvdConnection(conexao);
    // The form the search opens for registering; seItemQualidadevdOnAfterCreateForm receives it
    // once created.
    seItemQualidade->SetvdFormName(QStringLiteral("ffabCadItemQualidadeIAE"));
}

void TffabAdicionaItemQualidade::seItemQualidadevdAfterLookup() {
    cdItemQualidade = CodigoEscolhido(seItemQualidade, "cdItemQualidade");
}

void TffabAdicionaItemQualidade::seItemQualidadevdOnAfterCreateForm(QWidget* form) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
    if (!cad) return;
    // Mode and connection are set before PreparaTela, so the screen is prepared for an insert on
    // the chooser's own connection. A form of another class has already been left alone by the
    // cast above.
    cad->SetOperacao(QLatin1Char('I'));
    cad->SetConexao(Ciclo.Conexao());
    cad->PreparaTela();
}

void TffabAdicionaItemQualidade::btConfirmarClick() {
    // nothing is saved here: the chosen item goes back to the caller
    ValidaCamposObrigatorios();
    // Read again from the control, so the result is what the search shows at this moment and
    // doesn't depend on the last lookup event.
    cdItemQualidade = CodigoEscolhido(seItemQualidade, "cdItemQualidade");
    done(1);  // OK
}

void TffabAdicionaItemQualidade::btCancelarClick() {
    // A lookup may already have stored a code; without this a cancelled chooser would still hand
    // that item to the caller.
    cdItemQualidade.clear();
    done(2);  // cancelled
}
