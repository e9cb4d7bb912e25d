/*
 * Runs the entry window for a material: name, phases of use, opening stock and cost, minimum stock
 * and expense account. PreparaTela fits the form to the farm, showing the phases it runs and
 * moving the lower panels up when there is no phase to choose. The phase buttons, farm bits,
 * images, database flags and TMaterial::fases are matched by position, with fases() setting the
 * order. PreencheCampos keeps the loaded amounts in Carregado, and Dados gathers the controls into
 * the TMaterial used for both validation and saving. AlteraMaterial then receives the new values
 * along with the loaded ones.
 */
#include "registrations/TfmrCadMaterialIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>

namespace {

// Width of a phase button. PreparaTela adds 8 to it for the step from one visible button to the
// next.
constexpr int kLarguraBotao = 78;
constexpr int kTopo = 40;

// Creates a number field that may be left empty; the caller chooses the decimals and the unit
// shown after the number.
TvdMoney* numero(QWidget* pai, const char* nome, int decimais, const QString& sufixo) {
    auto* m = new TvdMoney(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetvdDecimals(decimais);
    m->SetvdPermitionToEmpty(true);
    m->SetvdSufix(sufixo);
    return m;
}

TvdStaticText* rotulo(QWidget* pai, const char* nome, const char* texto, QWidget* controle) {
    auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
    s->setObjectName(QString::fromLatin1(nome));
    // A label may be created without a field, in which case no focus target is set.
    if (controle) s->SetFocusControl(controle);
    return s;
}

}  // namespace

TfmrCadMaterialIAE::TfmrCadMaterialIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadMaterialIAE"));
    setWindowTitle(QStringLiteral("Material"));
    resize(620, 560);
    QWidget* p = vdPanel1;

    ednmMaterial = new TvdEdit(p);
    ednmMaterial->setObjectName(QStringLiteral("ednmMaterial"));
    ednmMaterial->setMaxLength(100);
    stNome = rotulo(p, "stNome", "&Nome", ednmMaterial);
    stNome->SetvdRequiredField(true);
    stNome->setGeometry(10, kTopo, 200, 21);
    ednmMaterial->setGeometry(215, kTopo, 380, 21);

    gbFases = new TGroupBox(QStringLiteral(" Marque a(s) fase(s) onde este material é utilizado na granja "), p);
    gbFases->setObjectName(QStringLiteral("gbFases"));
    gbFases->setGeometry(10, kTopo + 30, 600, 92);
    pnBotoesFase = new QWidget(gbFases);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    pnBotoesFase->setGeometry(8, 16, 584, 72);
    // Creates a phase button together with its check box, which comes back through the reference
    // parameter and so fills the class member.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeCaixa, TvdCheckBox*& caixa) {
        TvdBitBtn* b = CriaBotaoComMarca(pnBotoesFase, nomeBotao, caption, nomeCaixa, caixa, kLarguraBotao, 44);
        // The click handler runs long after cria has returned, so it captures the pointer value
        // and not the reference parameter.
        TvdCheckBox* c = caixa;
        b->OnClick = [c] {
            // A disabled box keeps its tick when the button is clicked.
            if (c->isEnabled()) c->SetChecked(!c->Checked());
        };
        return b;
    };
    btReproducao = cria("btReproducao", "Reprodução", "ckReproducao", ckReproducao);
    btMaternidade = cria("btMaternidade", "Maternidade", "ckMaternidade", ckMaternidade);
    btPreCreche = cria("btPreCreche", "Pré-Creche", "ckPreCreche", ckPreCreche);
    btCreche = cria("btCreche", "Creche", "ckCreche", ckCreche);
    btRecria = cria("btRecria", "Recria", "ckRecria", ckRecria);
    btTerminacao = cria("btTerminacao", "Terminação", "ckTerminacao", ckTerminacao);

    pnDetalhes = new TvdPanel(p);
    pnDetalhes->setObjectName(QStringLiteral("pnDetalhes"));
    pnDetalhes->setGeometry(10, kTopo + 126, 600, 110);
    moEstoqueInicial = numero(pnDetalhes, "moEstoqueInicial", 0, QStringLiteral("unidades"));
    moCustoInicial = numero(pnDetalhes, "moCustoInicial", 2, QStringLiteral("R$"));
    edEstoqueMin = numero(pnDetalhes, "edEstoqueMin", 0, QStringLiteral("unidades"));
    stEstoqueInicial = rotulo(pnDetalhes, "stEstoqueInicial", "&Estoque inicial", moEstoqueInicial);
    stCustoInicial = rotulo(pnDetalhes, "stCustoInicial", "&Custo inicial unitário compra", moCustoInicial);
    stEstoqueMin = rotulo(pnDetalhes, "stEstoqueMin", "Estoque mínimo", edEstoqueMin);
    seNomeConta = new TvdSearch(pnDetalhes);
    seNomeConta->setObjectName(QStringLiteral("seNomeConta"));
    stConta = rotulo(pnDetalhes, "stConta", "&Conta financeira", seNomeConta);
    stConta->SetvdRequiredField(true);
    stConta->vdGenero = geFeminino;
    // Lays out the four rows 27 pixels apart, at 2, 29, 56 and 83; the last field ends at 104,
    // inside the panel's height of 110.
    int y = 2;
    for (auto [s, c, largura] : {std::tuple{stEstoqueInicial, static_cast<QWidget*>(moEstoqueInicial), 140},
                                 std::tuple{stCustoInicial, static_cast<QWidget*>(moCustoInicial), 140},
                                 std::tuple{stEstoqueMin, static_cast<QWidget*>(edEstoqueMin), 140},
                                 std::tuple{stConta, static_cast<QWidget*>(seNomeConta), 300}}) {
        s->setGeometry(0, y, 200, 21);
        c->setGeometry(205, y, largura, 21);
        y += 27;
    }
    seNomeConta->Config.vdTableName = QStringLiteral("evdConta");
    seNomeConta->Config.vdPrimaryKeyName = QStringLiteral("cdConta");
    seNomeConta->Config.vdSearchFields = {QStringLiteral("nuConta"), QStringLiteral("nmConta")};
    seNomeConta->Config.vdTextFields = {QStringLiteral("nmConta")};
    seNomeConta->Config.vdOrderFields = {QStringLiteral("nmConta")};
    // Restricts the search to accounts with flOperacao 'S'. The account form opened from here is
    // preset to the same type, so a new account also belongs to this list.
    seNomeConta->Config.vdSQL = {QStringLiteral("SELECT * FROM evdConta"), QStringLiteral("WHERE flOperacao = 'S'"), QStringLiteral("ORDER BY nmConta")};
    seNomeConta->SetvdFormName(QStringLiteral("fmrCadContaFinanceiraIAE"));
    // Creation uses this class's own handler because the account form needs its type preset;
    // closing goes to the inherited one.
    seNomeConta->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seNomeContavdOnAfterCreateForm(f); };
    seNomeConta->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };

    pnDesativar = new TvdPanel(p);
    pnDesativar->setObjectName(QStringLiteral("pnDesativar"));
    pnDesativar->setGeometry(10, kTopo + 240, 600, 24);
    cbDesativar = new TvdCheckBox(pnDesativar);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso desse material em todo o sistema"));
    cbDesativar->setGeometry(0, 2, 500, 20);

    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 350);
    lbTitulo->setText(QStringLiteral("Materiais já cadastrados"));
    PrimeiroControle = ednmMaterial;
}

void TfmrCadMaterialIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    // PreparaTela goes back to this height before shrinking the window, so it must hold the size
    // without any reduction.
    m_alturaCheia = height();
}

void TfmrCadMaterialIAE::FormShow() { TfmrFormConfirmarCancelarCadGrid::FormShow(); }

// The order here is a contract: position i is bit i of the farm's phases, bitmaps[i] in
// PreparaTela, flags[i] in PreencheCampos and fases[i] in Dados. A phase moved or inserted here
// has to be moved in those places too.
QList<QPair<TvdBitBtn*, TvdCheckBox*>> TfmrCadMaterialIAE::fases() const {
    return {{btReproducao, ckReproducao}, {btMaternidade, ckMaternidade}, {btPreCreche, ckPreCreche},
            {btCreche, ckCreche},         {btRecria, ckRecria},           {btTerminacao, ckTerminacao}};
}

void TfmrCadMaterialIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMaterial"));
    SetCampoChave(QStringLiteral("cdMaterial"));
    CampoNome = QStringLiteral("nmMaterial");
    ControleNome = ednmMaterial;
    ControleChave = nullptr;
}

// Lists materials without a company condition. The aliases Codigo and Nome must match the grid
// columns added in the constructor.
void TfmrCadMaterialIAE::AbreDadosCadastrados() {
    qyDados.Close();
    qyDados.SQL().clear();
    qyDados.SQL() << QStringLiteral("SELECT cdMaterial AS Codigo, nmMaterial AS Nome FROM emrMaterial ORDER BY nmMaterial");
    qyDados.Open();
}

void TfmrCadMaterialIAE::PreparaTela() {
    const TGlobaisGranja& g = ContextoGranja;
    // Restores the full height first, because the steps below subtract from the current one. From
    // 560, hiding the phases gives 468 and an insertion then gives 443; without the reset, a
    // second call would shrink the form again.
    if (m_alturaCheia) resize(width(), m_alturaCheia);
    seNomeConta->vdSearchFormCaption = Traduz(QStringLiteral("Despesas"));
    seNomeConta->Config.vdGridFields = {
        QStringLiteral("nuConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
        QStringLiteral("nmConta;") + Traduz(QStringLiteral("Nome da Despesa")).remove(QLatin1Char('&')) + QStringLiteral(";200")};
    // The search needs its connection before PreencheCampos looks up a stored account through it.
    seNomeConta->SetvdConnection(Ciclo.Conexao());
    moEstoqueInicial->SetvdSufix(Traduz(QStringLiteral("unidades")));
    edEstoqueMin->SetvdSufix(Traduz(QStringLiteral("unidades")));
    moCustoInicial->SetvdSufix(Traduz(QStringLiteral("R$")));

    TfmrFormConfirmarCancelarCadGrid::PreparaTela();

    // Only the phases the current farm runs.
    unsigned daGranja = 0;
    // Without a connection the mask stays 0 and no phase is shown.
    if (Ciclo.Conexao()) daGranja = RetornaFasesGranja(LeFlagsFases(*Ciclo.Conexao(), g.cdEmpresa.toInt()));
    static const char* bitmaps[] = {"FASE_REP_PEQ", "FASE_MAT_PEQ", "FASE_PRE_PEQ", "FASE_CRE_PEQ", "FASE_REC_PEQ", "FASE_TER_PEQ"};
    int i = 0, x = 0;
    for (auto [b, c] : fases()) {
        // Bit i stands for phase i in fases(). A mask of 9 has bits 0 and 3 set, so it shows
        // Reprodução at x = 0 and Creche right beside it at x = 86.
        const bool usada = daGranja & (1u << i);
        if (usada && !ImagemRecurso(QString::fromLatin1(bitmaps[i])).isNull())
            CarregaBitmapsBotao(b, QString::fromLatin1(bitmaps[i]), {}, {});
        // Advanced before the continue below; otherwise a hidden phase would leave the index
        // behind and the following buttons would test the wrong bit.
        ++i;
        b->setVisible(usada);
        c->setVisible(usada);
        if (!usada) continue;
        // x moves on for visible phases only, so the buttons close up without gaps, and the check
        // box sits under its button.
        b->move(x, 0);
        c->move(x + 36, 50);
        x += kLarguraBotao + 8;
    }
    const bool incluindo = Operacao() == QLatin1Char('I');
    if (incluindo) {
        // For a new material on a farm with these settings the phase is ticked in advance; the
        // user can still change it.
        if (g.flSPS == QLatin1String("H") && g.flPreCreche == QLatin1String("N")) ckCreche->SetChecked(true);
        if (g.flSPS == QLatin1String("T") && g.flRecria == QLatin1String("N") && g.flCreche == QLatin1String("N"))
            ckTerminacao->SetChecked(true);
    }
    // Top of the details panel: 70 + 92 + 4 = 166 with the phase group shown, or 70 when it is
    // hidden below.
    int yDetalhes = gbFases->y() + gbFases->height() + 4;
    if (g.flSPS == QLatin1String("I")) {
        // One phase only: the phase choice goes away and the form shrinks.
        gbFases->hide();
        // The user cannot tick a phase in a hidden group, so it is ticked here. LimpaCampos skips
        // the phases while the group is hidden, which keeps this tick for the next entry.
        ckReproducao->SetChecked(true);
        yDetalhes = gbFases->y();
        resize(width(), height() - gbFases->height());
    } else {
        // Undoes an earlier hide, in case the form is prepared again for a farm that does have a
        // phase choice.
        gbFases->show();
    }
    pnDetalhes->move(pnDetalhes->x(), yDetalhes);
    pnDesativar->move(pnDesativar->x(), yDetalhes + pnDetalhes->height() + 2);
    // A new material cannot be created as inactive: the row is hidden, the form loses its 25
    // pixels, and Dados ignores the box outside an alteration.
    pnDesativar->setVisible(!incluindo);
    if (incluindo) resize(width(), height() - 25);
    if (Operacao() == QLatin1Char('A') && dsDadosCad) {
        // FindField is used with Existe so that a list query without this column is accepted and
        // leaves the fields unlocked.
        const TvdField integradora = dsDadosCad->FindField(QStringLiteral("flIntegradora"));
        if (integradora.Existe() && integradora.AsString().trimmed() == QLatin1String("S")) {
            // A material flagged 'S' here keeps its name and phases; stock, cost, account and the
            // inactive mark can still be altered. Disabling the group also disables the boxes and
            // buttons inside it.
            ednmMaterial->setEnabled(false);
            gbFases->setEnabled(false);
        }
    }
    // The opening rows go with the material; the movements are asked of MaterialEmUso.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
}

void TfmrCadMaterialIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const char* c) { return dsDadosCad->FindField(QLatin1String(c)); };
    ednmMaterial->setText(f("nmMaterial").AsString().trimmed());
    // Same order as fases(), since the loop below pairs them by position.
    const char* flags[] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
    int i = 0;
    // Boxes of phases the farm does not run are filled as well, though hidden. Dados reads all
    // six, so those stored flags survive an alteration.
    for (auto [b, c] : fases()) c->SetChecked(f(flags[i++]).AsString().trimmed() == QLatin1String("S"));
    moCustoInicial->SetValor(f("vlUnitario").AsFloat());
    moEstoqueInicial->SetValor(f("qtMaterial").AsFloat());
    edEstoqueMin->SetValor(f("qtEstoqueMinimo").AsFloat());
    // The box is the reverse of an active state: 'I' in flSituacao ticks it, and another value
    // clears it.
    cbDesativar->SetChecked(f("flSituacao").AsString().trimmed() == QLatin1String("I"));
    if (!f("cdConta").IsNull()) seNomeConta->PesquisaCodigo(f("cdConta").AsString().trimmed());
    // The loaded amounts are read back from the controls and not from the record, so they have
    // gone through the same fields as the values Dados reads later, and the two can be compared.
    Carregado.vlCustoInicial = moCustoInicial->GetValor();
    Carregado.qtEstoqueInicial = moEstoqueInicial->GetValor();
    Carregado.qtEstoqueMinimo = edEstoqueMin->GetValor();
}

void TfmrCadMaterialIAE::LimpaCampos() {
    // A hidden group keeps the tick PreparaTela forced, and a disabled box keeps its own, because
    // the user could not set either again.
    if (!gbFases->isHidden())
        for (auto [b, c] : fases())
            if (c->isEnabled()) c->SetChecked(false);
    ednmMaterial->clear();
    for (TvdMoney* m : {moEstoqueInicial, moCustoInicial, edEstoqueMin}) m->Clear();
    seNomeConta->clear();
    ednmMaterial->setFocus(Qt::OtherFocusReason);
}

TMaterial TfmrCadMaterialIAE::Dados() const {
    TMaterial m;
    // The cast is there because PegaValorChave is not const while this method is. On insertion the
    // code comes from the form, as there is no stored record yet.
    m.cdMaterial = Operacao() == QLatin1Char('I') ? Codigo() : const_cast<TfmrCadMaterialIAE*>(this)->PegaValorChave();
    m.nmMaterial = ednmMaterial->text();
    // A blank search gives an empty account code; otherwise the code is taken from the record the
    // search found, not from the typed name.
    m.cdConta = seNomeConta->text().trimmed().isEmpty() ? QString()
                                                        : seNomeConta->RetornaCampo(QStringLiteral("cdConta")).AsString().trimmed();
    int i = 0;
    // Copies the ticks by position, hidden boxes included.
    for (auto [b, c] : fases()) m.fases[size_t(i++)] = c->Checked();
    m.inativo = Operacao() == QLatin1Char('A') && cbDesativar->Checked();
    m.qtEstoqueInicial = moEstoqueInicial->GetValor();
    m.vlCustoInicial = moCustoInicial->GetValor();
    m.qtEstoqueMinimo = edEstoqueMin->GetValor();
    return m;
}

void TfmrCadMaterialIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    TMaterial m = Dados();
    // A new material has no stored row, so its provisional code is removed for the validation.
    // This affects the local copy; GravaDados calls Dados again and gets the code.
    if (Operacao() == QLatin1Char('I')) m.cdMaterial.clear();
    const TRecusaMaterial r = ValidaMaterial(*Ciclo.Conexao(), m);
    // A result that tests false means there is no refusal, and saving may go on.
    if (!r) return;
    ::MensagemErro(r.mensagem, r.valores);
    // Puts the focus on the field that caused the refusal. For other fields the message alone is
    // shown and the focus stays where it was.
    switch (r.campo) {
    case TCampoMaterial::Nome: FocaControle(ednmMaterial); break;
    case TCampoMaterial::Fases: FocaControle(gbFases); break;
    case TCampoMaterial::CustoInicial: FocaControle(moCustoInicial); break;
    default: break;
    }
    // Reached for every refusal, also one without a focus target, so refused data does not go on
    // to GravaDados.
    throw EAbortSilencioso();
}

void TfmrCadMaterialIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    const TMaterial m = Dados();
    // Insertion and alteration are the two cases written here. The alteration also hands over
    // Carregado, so that the stock and cost loaded earlier are known next to the new ones.
    if (Operacao() == QLatin1Char('I')) InsereMaterial(*Ciclo.Conexao(), m);
    else if (Operacao() == QLatin1Char('A')) AlteraMaterial(*Ciclo.Conexao(), m, Carregado);
}

void TfmrCadMaterialIAE::ExcluiDados() {
    const QString chave = PegaValorChave();
    // Refused inside the exclusion's transaction: the change-log row goes back with it.
    if (MaterialEmUso(*Ciclo.Conexao(), chave)) {
        ::MensagemErro(msg_aExclusaoNaoPermitida2, {OperacoesMaterialEmUso()});
        // Leaves before anything below has been deleted, once the user has been told which
        // operations use the material.
        throw EAbortSilencioso();
    }
    // The material's own entries are deleted before the inherited call removes the material, so
    // that they do not refer to a missing row.
    ExcluiLancamentosMaterial(*Ciclo.Conexao(), chave);
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
}

// Prepares the account form opened from the search field so that it starts as an insertion of the
// type this search lists. A form of another class is left alone.
void TfmrCadMaterialIAE::seNomeContavdOnAfterCreateForm(QWidget* form) {
    auto* conta = qobject_cast<TfvdCadContaFinanceiraIAE*>(form);
    if (!conta) return;
    {
        // Holds back the radio's signals while the index changes, so that listeners do not react
        // before the form has its operation and connection. The inner braces end the block before
        // PreparaTela runs.
        const QSignalBlocker bloqueio(conta->rgTipo);
        conta->rgTipo->SetItemIndex(0);
    }
    // Type and operation are set explicitly, and the connection is shared with this form, before
    // PreparaTela uses them.
    conta->SetTipoConta(QStringLiteral("S"));
    conta->SetOperacao(QLatin1Char('I'));
    conta->SetConexao(Ciclo.Conexao());
    conta->PreparaTela();
    // Locked after PreparaTela has run, so the user cannot switch to a type that this search would
    // not list.
    conta->rgTipo->setEnabled(false);
}
