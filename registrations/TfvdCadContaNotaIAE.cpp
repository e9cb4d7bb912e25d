/*
 * Handles the entry of one account line of a note: the note and account are chosen through lookups
 * and the value is typed. Choosing a note sets TipoNota, and that kind drives the account lookup's
 * SQL, its captions and the presets of the account form opened from it. ValorOriginal keeps the
 * value as loaded, so that an edit passes only its change to the note-total question. Confirming
 * asks that question first and then goes on to the base form; GravaDados turns the choices into an
 * insert or update of evdContaNota.
 */
#include "registrations/TfvdCadContaNotaIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

namespace {
// Returns the filter and the ordering as two list elements. For tipo "S" only the accounts whose
// flOperacao is S are listed, by name.
QStringList sqlContas(const QString& tipo) {
    return {QStringLiteral("SELECT * FROM evdConta WHERE flOperacao = ") + TextoSQL(tipo), QStringLiteral("ORDER BY nmConta")};
}
}  // namespace

TfvdCadContaNotaIAE::TfvdCadContaNotaIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadContaNotaIAE"));
    setWindowTitle(QStringLiteral("Itens da Nota"));
    resize(420, 200);
    // Marks the label as required and puts it in the left column, so only y differs between rows;
    // the rows are 26 pixels apart (40, 66, 92) and each field is moved to the same y.
    auto rotulo = [this](const char* nome, const QString& texto, int y) {
        auto* s = new TvdStaticText(texto, vdPanel1);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetvdRequiredField(true);
        s->setGeometry(20, y, 130, 21);
        return s;
    };
    stNota = rotulo("stNota", QStringLiteral("&Número da nota"), 40);
    seNota = CriaControle<TvdSearch>(vdPanel1, "seNota", 140);
    seNota->setMaxLength(10);
    seNota->move(155, 40);
    stNota->SetFocusControl(seNota);
    stConta = rotulo("stConta", QStringLiteral("&Tipo Receita/Despesa"), 66);
    seNomeConta = CriaControle<TvdSearch>(vdPanel1, "seNomeConta", 240);
    seNomeConta->move(155, 66);
    stConta->SetFocusControl(seNomeConta);
    stValor = rotulo("stValor", QStringLiteral("&Valor"), 92);
    moValor = CriaNumero(vdPanel1, "moValor", 2, 120);
    moValor->SetvdSufix(QStringLiteral("R$"));
    moValor->move(155, 92);
    stValor->SetFocusControl(moValor);
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNomeConta->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seNomeContavdOnAfterCreateForm(f); };
}

void TfvdCadContaNotaIAE::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    // Agrees with PreparaTela, which also starts the account list with kind "E" until a note is
    // chosen.
    TipoNota = QStringLiteral("E");
    const QString sistema = vdAplicacao.GetSistema().trimmed();
    // Systems 10 and 12 register accounts through the fmr form, the others through the fvd form.
    // The name must match a form the lookup can create.
    seNomeConta->SetvdFormName(sistema == QLatin1String("10") || sistema == QLatin1String("12") ? QStringLiteral("fmrCadContaFinanceiraIAE")
                                                                                                 : QStringLiteral("fvdCadContaFinanceiraIAE"));
}

// Only the total check in btConfirmarClick uses this object; an override changes what that check
// reads, not how GravaDados writes.
TvdCustomSQL& TfvdCadContaNotaIAE::SQLProduto() { return mrSQLFirebird; }

void TfvdCadContaNotaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdContaNota"));
    SetCampoChave(QStringLiteral("cdContaNota"));
    // No control shows the key: GravaDados takes it from Codigo() for an insert and from
    // PegaValorChave() for an update.
    ControleChave = nullptr;
}

// Sets the caption and lookup layout only; callers assign Config.vdSQL, the row filter,
// beforehand. Kinds other than "E" take the expense wording.
void TfvdCadContaNotaIAE::ConfiguraPesquisaConta() {
    const bool receita = TipoNota == QLatin1String("E");
    stConta->setText(Traduz(receita ? QStringLiteral("T&ipo de receita") : QStringLiteral("T&ipo de despesa")));
    const QString nome = receita ? QStringLiteral("Nome da Receita") : QStringLiteral("Nome da Despesa");
    ConfiguraPesquisa(seNomeConta, receita ? QStringLiteral("Receitas") : QStringLiteral("Despesas"), QStringLiteral("cdConta"),
                      {QStringLiteral("nuConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
                       QStringLiteral("nmConta;") + Traduz(nome) + QStringLiteral(";200")},
                      {QStringLiteral("nmConta")}, {QStringLiteral("nuConta"), QStringLiteral("nmConta")},
                      {QStringLiteral("nuConta"), QStringLiteral("nmConta")}, QStringLiteral("evdConta"));
}

void TfvdCadContaNotaIAE::PreparaTela() {
    AlturaOriginal = height();
    seNomeConta->Config.vdSQL = sqlContas(QStringLiteral("E"));
    // Both lookups read through the connection that GravaDados writes with.
    seNota->SetvdConnection(Ciclo.Conexao());
    seNomeConta->SetvdConnection(Ciclo.Conexao());
    seNota->Config.vdSQL = ListaSQL::SQLNotas({}, QStringLiteral("dtNota DESC, nuNota"), {}, {});
    ConfiguraPesquisaNota(seNota, QStringLiteral("A"));
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // Comes after the base call, so the captions follow whatever TipoNota holds by then.
    ConfiguraPesquisaConta();
}

void TfvdCadContaNotaIAE::seNotavdAfterLookup() {
    // An account chosen for the previous note may be of the other kind, so it is dropped even when
    // the note was just emptied. In that case TipoNota and the account list stay as they were.
    seNomeConta->Clear();
    if (seNota->text().trimmed().isEmpty()) return;
    const QString tipo = seNota->RetornaCampo("flTipoNota").AsString().trimmed().toUpper();
    // A blank kind counts as "E"; a stored "s " becomes "S" and lists expense accounts.
    TipoNota = tipo.isEmpty() ? QStringLiteral("E") : tipo;
    seNomeConta->Config.vdSQL = sqlContas(TipoNota);
    ConfiguraPesquisaConta();
}

void TfvdCadContaNotaIAE::seNomeContavdOnAfterCreateForm(QWidget* form) {
    auto* conta = qobject_cast<TfvdCadContaFinanceiraIAE*>(form);
    // Forms of another class, and a null form, are left as they are.
    if (!conta) return;
    // Keeps rgTipo from emitting signals while the kind, operation and connection are not yet set;
    // the explicit rgTipoClick at the end does that work once they are.
    const QSignalBlocker bloqueio(conta->rgTipo);
    conta->rgTipo->SetItemIndex(TipoNota == QLatin1String("E") ? 1 : 0);
    conta->SetTipoConta(TipoNota);
    conta->SetOperacao(QLatin1Char('I'));
    conta->SetConexao(Ciclo.Conexao());
    conta->PreparaTela();
    // The kind's click lists only the groups of the note's kind.
    conta->rgTipoClick();
}

void TfvdCadContaNotaIAE::LimpaCampos() {
    // The note stays: the lines of one note are entered one after another.
    seNomeConta->Clear();
    moValor->Clear();
}

// A blank field counts as 0, so clearing it makes ValidaCamposObrigatorios refuse the line.
double TfvdCadContaNotaIAE::ValorAtual() const { return moValor->text().trimmed().isEmpty() ? 0.0 : moValor->GetValor(); }

void TfvdCadContaNotaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField nota = dsDadosCad->FieldByName(QStringLiteral("cdNota"));
    // The note goes before the account: seNotavdAfterLookup clears the account and replaces its
    // list, so a later note lookup could wipe an account already filled in.
    if (!nota.IsNull()) seNota->PesquisaCodigo(nota.AsString().trimmed());
    const TvdField conta = dsDadosCad->FieldByName(QStringLiteral("cdConta"));
    if (!conta.IsNull()) seNomeConta->PesquisaCodigo(conta.AsString().trimmed());
    const TvdField valor = dsDadosCad->FieldByName(QStringLiteral("vlContaNota"));
    // Base for DiferencaValor: a line loaded with 100 and edited to 130 gives 30.
    ValorOriginal = valor.IsNull() ? 0.0 : valor.AsFloat();
    moValor->SetValor(ValorOriginal);
}

void TfvdCadContaNotaIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // Zero, blank and negative values are all refused.
    if (ValorAtual() > 0) return;
    ::MensagemErro(MsgCampoMaiorQueZero, {Traduz(QStringLiteral("Valor"))});
    FocaControle(moValor);
    throw EAbortSilencioso();
}

void TfvdCadContaNotaIAE::btConfirmarClick() {
    // A deletion passes 0; an insert passes its full value, since ValorOriginal starts at 0. If
    // the user declines, the base confirm is not reached.
    const double diferenca = Operacao() == QLatin1Char('E') ? 0.0 : DiferencaValor();
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), SQLProduto(), seNota, diferenca)) return;
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
}

void TfvdCadContaNotaIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    // A lookup with nothing chosen is written as NULL rather than as an empty code.
    auto codigo = [](TvdSearch* s, const char* campo) {
        const QString c = CodigoEscolhido(s, campo);
        return c.isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(c);
    };
    const QString nota = codigo(seNota, "cdNota"), conta = codigo(seNomeConta, "cdConta");
    const QString valor = NumeroSQL(ValorAtual(), 5);
    TvdQuery q(Ciclo.Conexao());
    // Only 'I' and 'A' write here; for another operation the method does nothing beyond the base
    // call.
    if (Operacao() == QLatin1Char('I')) {
        vdCustomSQL.SQLInsert(q, QStringLiteral("evdContaNota"),
                              {{QStringLiteral("cdContaNota"), ListaSQL::Codigo(Codigo())},
                               {QStringLiteral("cdEmpresa"), ListaSQL::Codigo(vdAplicacao.GetEmpresa())},
                               {QStringLiteral("cdNota"), nota},
                               {QStringLiteral("cdConta"), conta},
                               {QStringLiteral("vlContaNota"), valor}});
    } else if (Operacao() == QLatin1Char('A')) {
        // cdEmpresa is not among the updated columns, so an edited line keeps the company it was
        // inserted with.
        vdCustomSQL.SQLUpdate(q, QStringLiteral("evdContaNota"),
                              {{QStringLiteral("cdNota"), nota}, {QStringLiteral("cdConta"), conta}, {QStringLiteral("vlContaNota"), valor}},
                              {{QStringLiteral("cdContaNota"), ListaSQL::Codigo(PegaValorChave())}});
    }
}

void TfvdCadContaNotaIAE::ExcluiDados() { TfvdFormConfirmarCancelarCad2002::ExcluiDados(); }
