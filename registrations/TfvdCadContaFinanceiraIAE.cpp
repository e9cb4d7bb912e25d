/*
 * Registers financial accounts through two forms: the base one edits kind, group and name, and the
 * derived one adds percentages per production phase. The kind drives the base form, because
 * rgTipoClick rebuilds the group search and the captions from it and empties the chosen group, so
 * it has to run before a group is looked up. Validation shows its own message and throws to stop
 * the save. The derived overrides call the base first, so the account is handled before its
 * apportionment.
 */
#include "registrations/TfvdCadContaFinanceiraIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

namespace {

constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 10;
constexpr int kAlturaLinha = 26;

// The caption is read as UTF-8 because it may hold accents, while the object name is plain ASCII.
// The control passed in is the one the label is tied to, so it must be created before its label.
TvdStaticText* rotulo(QWidget* pai, const char* nome, const char* texto, QWidget* controle) {
    auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->SetFocusControl(controle);
    return s;
}

// Two decimals in the program's locale, so 33.333 is shown as 33.33 with that locale's decimal
// mark.
QString percentual(double v) { return LocalePrograma().toString(v, 'f', 2) + QLatin1Char('%'); }

}  // namespace

TfvdCadContaFinanceiraIAE::TfvdCadContaFinanceiraIAE(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdCadContaFinanceiraIAE"));
    setWindowTitle(QStringLiteral("Conta Financeira"));
    resize(460, 230);
    QWidget* p = vdPanel1;
    rgTipo = new TvdRadioGroup(p);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral(" Tipo de conta financeira "));
    // The order of the items matters: index 0 is expense, letter 'S', and index 1 is income,
    // letter 'E'. LetraTipo, rgTipoClick and PreencheCampos all rely on these positions.
    rgTipo->SetItems({QStringLiteral("&Despesa"), QStringLiteral("&Receita")});
    rgTipo->SetColumns(2);
    rgTipo->SetItemIndex(0);
    rgTipo->setGeometry(10, kTopo, 440, 44);
    seGrupoConta = new TvdSearch(p);
    seGrupoConta->setObjectName(QStringLiteral("seGrupoConta"));
    seGrupoConta->Config.vdTableName = QStringLiteral("evdGrupoConta");
    seGrupoConta->Config.vdPrimaryKeyName = QStringLiteral("cdGrupoConta");
    seGrupoConta->Config.vdSearchFields = {QStringLiteral("cdGrupoConta"), QStringLiteral("nmGrupoConta")};
    seGrupoConta->Config.vdTextFields = {QStringLiteral("nmGrupoConta")};
    seGrupoConta->Config.vdOrderFields = {QStringLiteral("flOperacao"), QStringLiteral("nmGrupoConta")};
    seGrupoConta->Config.vdGridFields = {QStringLiteral("cdGrupoConta;Código;50"), QStringLiteral("nmGrupoConta;Nome;220")};
    stGrupo = rotulo(p, "stGrupo", "&Grupo de despesa", seGrupoConta);
    stGrupo->SetvdRequiredField(true);
    edNomeConta = new TvdEdit(p);
    edNomeConta->setObjectName(QStringLiteral("edNomeConta"));
    edNomeConta->setMaxLength(30);
    stNome = rotulo(p, "stNome", "&Nome da despesa", edNomeConta);
    stNome->SetvdRequiredField(true);
    stNome->vdGenero = geFeminino;
    stGrupo->setGeometry(10, kTopo + 54, 140, 21);
    seGrupoConta->setGeometry(150, kTopo + 54, 300, 21);
    stNome->setGeometry(10, kTopo + 80, 140, 21);
    edNomeConta->setGeometry(150, kTopo + 80, 300, 21);
    // Connected last, when the search, the edit and both captions that the handler touches already
    // exist.
    rgTipo->OnClick = [this] { rgTipoClick(); };
    PrimeiroControle = rgTipo;
}

void TfvdCadContaFinanceiraIAE::FormCreate() {
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    // A kind preset before this point is lost, so SetTipoConta has to come after it. The preset
    // group is not cleared here.
    m_tipo.clear();
}

void TfvdCadContaFinanceiraIAE::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    // The focus is left alone in mode 'E' and when the kind is disabled, as it is when only the
    // apportionment may be changed.
    if (Operacao() != QLatin1Char('E') && rgTipo->isEnabled()) rgTipo->setFocus(Qt::OtherFocusReason);
}

// Applies the kind at once by rebuilding the group search. SetGrupoConta only stores its code, so
// it should be called before this method for the search to take it in.
void TfvdCadContaFinanceiraIAE::SetTipoConta(const QString& tipo) {
    m_tipo = tipo.trimmed();
    rgTipoClick();
}

// Anything but index 1 counts as an expense, including no selection.
QChar TfvdCadContaFinanceiraIAE::LetraTipo() const { return rgTipo->ItemIndex() == 1 ? QLatin1Char('E') : QLatin1Char('S'); }

// Runs on a click and is also called directly whenever the kind or the presets must take effect. A
// preset kind wins over the click: with m_tipo "S", choosing income puts the selection back on
// expense before anything else is read.
void TfvdCadContaFinanceiraIAE::rgTipoClick() {
    if (m_tipo == QLatin1String("S")) rgTipo->SetItemIndex(0);
    else if (m_tipo == QLatin1String("E")) rgTipo->SetItemIndex(1);
    // The group chosen so far may belong to the other kind, so it is dropped along with the old
    // query.
    seGrupoConta->Clear();
    QStringList sql{QStringLiteral("SELECT * FROM evdGrupoConta")};
    // Without a preset group the search offers all groups of the chosen kind. With one it is
    // limited to that code, which is converted to a number first: " 12 " becomes 12, and a text
    // that is not a number becomes 0.
    if (m_grupo.trimmed().isEmpty()) {
        sql << QStringLiteral("WHERE flOperacao = ") + TextoSQL(QString(LetraTipo()));
    } else {
        // a preset group without a letter of its own (the mill's) takes accounts of either kind
        sql << QStringLiteral("WHERE (flOperacao = ") + TextoSQL(QString(LetraTipo())) + QStringLiteral(" OR flOperacao IS NULL)")
            << QStringLiteral("AND cdGrupoConta = ") + QString::number(m_grupo.trimmed().toLongLong());
    }
    sql << QStringLiteral("ORDER BY flOperacao, nmGrupoConta");
    seGrupoConta->Config.vdSQL = sql;
    // Read again from the control, since a preset kind may have moved the selection above.
    const bool receita = rgTipo->ItemIndex() == 1;
    seGrupoConta->vdSearchFormCaption = Traduz(receita ? QStringLiteral("Grupos de Receitas") : QStringLiteral("Grupos de Despesas"));
    seGrupoConta->setToolTip(Traduz(receita ? QStringLiteral("Selecione o grupo de receita") : QStringLiteral("Selecione o grupo de despesa")));
    stGrupo->setText(Traduz(receita ? QStringLiteral("&Grupo de receita") : QStringLiteral("&Grupo de despesa")));
    stNome->setText(Traduz(receita ? QStringLiteral("&Nome da receita") : QStringLiteral("&Nome da despesa")));
    edNomeConta->setToolTip(Traduz(receita ? QStringLiteral("Informe o nome da receita") : QStringLiteral("Informe o nome da despesa")));
}

void TfvdCadContaFinanceiraIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdConta"));
    SetCampoChave(QStringLiteral("cdConta"));
}

void TfvdCadContaFinanceiraIAE::PreparaTela() {
    // The search needs its connection before PreencheCampos looks up a group through it, so this
    // comes ahead of the base call.
    seGrupoConta->SetvdConnection(Ciclo.Conexao());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    // The dependents are only needed for an exclusion. The derived form replaces this list with
    // its own after calling this method.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = DependentesConta(false);
    // A new account has no stored kind to start from, so the search is built here from the current
    // selection or the preset. For an existing record PreencheCampos does it.
    if (Operacao() == QLatin1Char('I')) rgTipoClick();
}

// The order is essential: the kind is set, rgTipoClick filters the search and empties it, and only
// then is the group looked up. Looking it up earlier would have the group erased again.
void TfvdCadContaFinanceiraIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    edNomeConta->setText(dsDadosCad->FieldByName(QStringLiteral("nmConta")).AsString().trimmed());
    // Only "S" selects expense; any other content, even an empty one, selects income. A preset
    // kind still overrides this in the rgTipoClick call that follows.
    rgTipo->SetItemIndex(dsDadosCad->FieldByName(QStringLiteral("Tipo")).AsString().trimmed() == QLatin1String("S") ? 0 : 1);
    rgTipoClick();
    seGrupoConta->PesquisaCodigo(dsDadosCad->FieldByName(QStringLiteral("cdGrupoConta")).AsString());
}

void TfvdCadContaFinanceiraIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCad2002::ValidaCamposObrigatorios();
    // The name is compared without surrounding blanks, so " Luz " clashes with an existing "Luz".
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmConta"), edNomeConta->text().trimmed())) {
        ::MensagemErro(QStringLiteral("%p já cadastrada."), {Traduz(QStringLiteral("Conta Financeira"))});
        // Message and focus come before the throw, because nothing after it runs. The exception
        // keeps the caller from going on to save.
        FocaControle(edNomeConta);
        throw EAbortSilencioso();
    }
}

QString TfvdCadContaFinanceiraIAE::CodigoConta() { return Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(); }

// The number depends on the kind selected at the time of the call. The :: is required, as the
// plain name would find this method, which takes no arguments.
QString TfvdCadContaFinanceiraIAE::ProximoNumeroConta() { return ::ProximoNumeroConta(*Ciclo.Conexao(), LetraTipo()); }

void TfvdCadContaFinanceiraIAE::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    TContaFinanceira c;
    c.nmConta = edNomeConta->text();
    c.cdGrupoConta = seGrupoConta->RetornaCampo(QStringLiteral("cdGrupoConta")).AsString();
    // The group's own letter decides the kind of the account. A group without one takes the letter
    // selected on the form, so such a group with income selected gives 'E'.
    const QString letra = seGrupoConta->RetornaCampo(QStringLiteral("flOperacao")).AsString().trimmed();
    c.flOperacao = letra.isEmpty() ? LetraTipo() : letra.at(0);
    GravaContaFinanceira(*Ciclo.Conexao(), Operacao(), CodigoConta(), c);
}

// Only the name is emptied; kind and group keep their current values.
void TfvdCadContaFinanceiraIAE::LimpaCampos() { edNomeConta->clear(); }

// ---- swine form: the apportionment over the phases --------------------------------------

TfmrCadContaFinanceiraIAE::TfmrCadContaFinanceiraIAE(QWidget* parent) : TfvdCadContaFinanceiraIAE(parent) {
    setObjectName(QStringLiteral("fmrCadContaFinanceiraIAE"));
    gbRateio = new TGroupBox(QStringLiteral(" Configuração de rateio entre fases (%) "), vdPanel1);
    gbRateio->setObjectName(QStringLiteral("gbRateio"));
    pnRateio = new TvdPanel(gbRateio);
    pnRateio->setObjectName(QStringLiteral("pnRateio"));
    // Builds one phase row and stores its edit in the member passed by reference. The label's name
    // comes from the edit's by replacing the first two characters, "vlCreche" giving "stCreche",
    // so each edit name must keep a two-letter prefix.
    const auto linha = [this](const char* painel, const char* texto, const char* edit, TvdMoney*& valor) {
        auto* pn = new TvdPanel(pnRateio);
        pn->setObjectName(QString::fromLatin1(painel));
        valor = new TvdMoney(pn);
        valor->setObjectName(QString::fromLatin1(edit));
        valor->SetvdDecimals(2);
        valor->SetvdMaxValue(100);
        valor->SetvdSufix(QStringLiteral("%"));
        valor->setGeometry(150, 2, 100, 21);
        // All six edits share this handler, which adds up every phase and not just the one being
        // left.
        valor->OnExit = [this](QObject*) { vlReproducaoExit(); };
        rotulo(pn, (QByteArray("st") + (edit + 2)).constData(), texto, valor)->setGeometry(4, 2, 140, 21);
        return pn;
    };
    pnReprod = linha("pnReprod", "R&eprodução", "vlReproducao", vlReproducao);
    pnMaternidade = linha("pnMaternidade", "&Maternidade", "vlMaternidade", vlMaternidade);
    pnPreCreche = linha("pnPreCreche", "&Pré-Creche", "vlPreCreche", vlPreCreche);
    pnCreche = linha("pnCreche", "&Creche", "vlCreche", vlCreche);
    pnRecria = linha("pnRecria", "Recr&ia", "vlRecria", vlRecria);
    pnTerminacao = linha("pnTerminacao", "&Terminação", "vlTerminacao", vlTerminacao);
    pnTotal = new TvdPanel(pnRateio);
    pnTotal->setObjectName(QStringLiteral("pnTotal"));
    (new TvdLabel(QStringLiteral("Total:"), pnTotal))->setGeometry(4, 2, 140, 21);
    stTotal = new TvdLabel(QStringLiteral("0,00%"), pnTotal);
    stTotal->setObjectName(QStringLiteral("stTotal"));
    stTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stTotal->setGeometry(150, 2, 100, 21);
    ArranjaFases();
}

void TfmrCadContaFinanceiraIAE::ArranjaFases() {
    const TGlobaisGranja& g = ContextoGranja;
    const std::pair<TvdPanel*, QString> linhas[] = {{pnReprod, g.flReproducao},   {pnMaternidade, g.flMaternidade},
                                                    {pnPreCreche, g.flPreCreche}, {pnCreche, g.flCreche},
                                                    {pnRecria, g.flRecria},       {pnTerminacao, g.flTerminacao}};
    int y = 0;
    for (const auto& [painel, flag] : linhas) {
        // Only the flag "N" hides a phase; an empty flag leaves it shown.
        painel->setVisible(flag != QLatin1String("N"));
        // isHidden tells whether the panel itself was hidden. isVisible would be false for every
        // row while the window is not yet on screen, as in the call from the constructor.
        if (painel->isHidden()) continue;
        painel->setGeometry(0, y, 290, kAlturaLinha);
        y += kAlturaLinha;
    }
    // The total sits right below the last visible phase. With two phases the rows are at 0 and 26,
    // the total at 52, the panel is 78 high and the group box 103.
    pnTotal->setGeometry(0, y, 290, kAlturaLinha);
    const int altura = y + kAlturaLinha;
    pnRateio->setGeometry(10, 20, 290, altura);
    gbRateio->setGeometry(10, kTopo + 112, 440, altura + 25);
    resize(width(), kTopo + 112 + altura + 25 + 70);
}

// Reads all six edits, hidden ones included, so a percentage held by a phase that is not shown
// still counts in the total.
TRateioFases TfmrCadContaFinanceiraIAE::Rateio() const {
    TRateioFases r;
    r.reproducao = vlReproducao->GetValor();
    r.maternidade = vlMaternidade->GetValor();
    r.preCreche = vlPreCreche->GetValor();
    r.creche = vlCreche->GetValor();
    r.recria = vlRecria->GetValor();
    r.terminacao = vlTerminacao->GetValor();
    return r;
}

// Refreshes the total after any phase edit is left. The warning colour appears only above 100: 60
// and 50 give 110 in red, while 60 and 30 give 90 in black, which validation still refuses.
void TfmrCadContaFinanceiraIAE::vlReproducaoExit() {
    const double total = Total();
    stTotal->setText(percentual(total));
    QPalette p = stTotal->palette();
    p.setColor(QPalette::WindowText, total > 100 ? QColor(242, 101, 84) : QColor(Qt::black));
    stTotal->setPalette(p);
}

void TfmrCadContaFinanceiraIAE::PreparaTela() {
    TfvdCadContaFinanceiraIAE::PreparaTela();
    // Replaces the list the base method has just set, so it must come after that call.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = DependentesConta(true);
    // With PermiteAlterarConta off, an alteration reaches only the percentages. The loop below
    // only disables controls and never enables them again.
    const bool soRateio = Operacao() == QLatin1Char('A') && !PermiteAlterarConta;
    for (QWidget* w : {static_cast<QWidget*>(rgTipo), static_cast<QWidget*>(seGrupoConta), static_cast<QWidget*>(edNomeConta)})
        if (soRateio) w->setEnabled(false);
}

void TfmrCadContaFinanceiraIAE::FormShow() {
    TfvdCadContaFinanceiraIAE::FormShow();
    // Repeated from the constructor so that the layout follows the farm's flags as they are when
    // the window is shown.
    ArranjaFases();
    // A farm of this production system books every account to reproduction.
    if (ContextoGranja.flSPS == QLatin1String("Q")) {
        // This runs after the base FormShow and in every mode, so it replaces whatever percentage
        // the edit held for reproduction.
        vlReproducao->SetValor(100);
        stTotal->setText(percentual(100));
    }
}

void TfmrCadContaFinanceiraIAE::PreencheCampos() {
    TfvdCadContaFinanceiraIAE::PreencheCampos();
    // The same test in the base method only leaves that method, so it is needed again before the
    // record is read here.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    m_cdConta = dsDadosCad->FieldByName(QStringLiteral("cdConta")).AsString().trimmed();
    // The percentages are read for the account and the current company together, the same pair
    // GravaDados writes them with.
    const TRateioFases r = LeRateioConta(*Ciclo.Conexao(), m_cdConta, vdAplicacao.GetEmpresa());
    vlReproducao->SetValor(r.reproducao);
    vlMaternidade->SetValor(r.maternidade);
    vlPreCreche->SetValor(r.preCreche);
    vlCreche->SetValor(r.creche);
    vlRecria->SetValor(r.recria);
    vlTerminacao->SetValor(r.terminacao);
    // The label is set directly because the exit handler runs only when an edit is left.
    stTotal->setText(percentual(r.Total()));
}

void TfmrCadContaFinanceiraIAE::ValidaCamposObrigatorios() {
    TfvdCadContaFinanceiraIAE::ValidaCamposObrigatorios();
    // Checked after the base rules, so a missing field or a repeated name is reported first. 60
    // and 40 pass, 60 and 30 do not.
    if (!Rateio().Valido()) {
        ::MensagemErro(QStringLiteral("O percentual de rateio por fases deve totalizar 100%."));
        FocaControle(gbRateio);
        throw EAbortSilencioso();
    }
}

void TfmrCadContaFinanceiraIAE::GravaDados() {
    // The account is written first, then the percentages that refer to its code. For an inclusion
    // that code is Codigo(), otherwise the key of the record being altered.
    TfvdCadContaFinanceiraIAE::GravaDados();
    const bool nova = Operacao() == QLatin1Char('I');
    GravaRateioConta(*Ciclo.Conexao(), nova ? Codigo() : PegaValorChave(), vdAplicacao.GetEmpresa(), Rateio(), nova);
}

void TfmrCadContaFinanceiraIAE::ExcluiDados() {
    // The key is kept before the account is deleted, so removing the apportionment does not depend
    // on the record still being there. No company is passed, unlike when the percentages are read
    // or written.
    const QString conta = PegaValorChave();
    TfvdCadContaFinanceiraIAE::ExcluiDados();
    ExcluiRateioConta(*Ciclo.Conexao(), conta);
}

void TfmrCadContaFinanceiraIAE::LimpaCampos() {
    TfvdCadContaFinanceiraIAE::LimpaCampos();
    // All phases at zero is a state that validation accepts, so a cleared form can be saved
    // without an apportionment.
    for (TvdMoney* m : {vlReproducao, vlMaternidade, vlPreCreche, vlCreche, vlRecria, vlTerminacao}) m->SetValor(0);
    stTotal->setText(percentual(0));
}
