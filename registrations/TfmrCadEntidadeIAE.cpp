/*
 * Edits a customer or supplier spread over five tabs. The constructor builds the pages with two
 * small helpers, one for a tab and one for a labelled edit. PreencheCampos copies a row into the
 * controls, Dados collects them into a TEntidade, and GravaDados passes that on under a new or an
 * existing key. The municipality is held by a search control, so it is loaded by code and read
 * back as a field of the row found.
 */
#include "registrations/TfmrCadEntidadeIAE.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TPageControl.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"

#include <QVBoxLayout>

namespace {
// Pixels: the width of the label column and the distance between rows. Row n starts at 12 + 28 *
// n, so row 4 is at 124.
constexpr int kRotulo = 130;
constexpr int kLinha = 28;
}  // namespace

TfmrCadEntidadeIAE::TfmrCadEntidadeIAE(QWidget* parent) : TfmrFormConfirmarCancelarCad(parent) {
    setObjectName(QStringLiteral("fmrCadEntidadeIAE"));
    setWindowTitle(Traduz(QStringLiteral("Cliente / Fornecedor")));
    resize(560, 330);
    QWidget* p = vdPanel1;
    PageControl1 = new TPageControl(p);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->SetOwnerDraw(true);
    PageControl1->setGeometry(8, TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8, 544, 210);
    // Adds a page and returns it as parent for its fields. Pages are numbered in the order of
    // these calls, and the indexes used below and in other methods depend on that order.
    auto pagina = [&](const char* nome, const char* titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, Traduz(QString::fromUtf8(titulo), QString::fromUtf8(titulo).toUpper()));
        return w;
    };
    QWidget* dados = pagina("tsDados", "Dados");
    QWidget* endereco = pagina("tsEndereco", "Endereço");
    QWidget* telefones = pagina("tsTelefones", "Telefones");
    QWidget* internet = pagina("tsInternet", "Internet");
    QWidget* observacoes = pagina("tsObservacoes", "Observações");
    // The helper passes the title in capitals as second argument, and toUpper keeps the accents
    // (ENDEREÇO). These two titles are set again with the unaccented word; 1 and 4 are the
    // positions of the two pages.
    PageControl1->setTabText(1, Traduz(QStringLiteral("Endereço"), QStringLiteral("ENDERECO")));
    PageControl1->setTabText(4, Traduz(QStringLiteral("Observações"), QStringLiteral("OBSERVACOES")));

    // Creates an edit and its label on the given row. The label's name is the edit's with the
    // first two letters replaced by "st": ebNome gives stNome.
    auto edit = [&](QWidget* pai, const char* nome, int tamanho, const char* rotulo, int linha, int largura = 380,
                    bool obrigatorio = false) {
        auto* e = new TvdEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->setGeometry(kRotulo + 10, 12 + linha * kLinha, largura, 21);
        auto* s = new TvdStaticText(QString::fromUtf8(rotulo), pai);
        s->setObjectName(QStringLiteral("st") + QString::fromLatin1(nome).mid(2));
        s->SetFocusControl(e);
        s->SetvdRequiredField(obrigatorio);
        s->setGeometry(8, 12 + linha * kLinha, kRotulo, 21);
        return e;
    };
    ebNome = edit(dados, "ebNome", 60, "Nome/Ra&zão Social", 0, 380, true);
    ebNomeFantasia = edit(dados, "ebNomeFantasia", 50, "&Nome Fantasia", 1);
    rbFisica = new TvdRadioButton(QStringLiteral("Pessoa Fí&sica"), dados);
    rbFisica->setObjectName(QStringLiteral("rbFisica"));
    rbFisica->setGeometry(kRotulo + 10, 12 + 2 * kLinha, 130, 21);
    // Physical person is the default, here and after LimpaCampos. Both radio buttons share a
    // parent, so checking one clears the other.
    rbFisica->setChecked(true);
    rbJuridica = new TvdRadioButton(QStringLiteral("Pessoa &Jurídica"), dados);
    rbJuridica->setObjectName(QStringLiteral("rbJuridica"));
    rbJuridica->setGeometry(kRotulo + 150, 12 + 2 * kLinha, 140, 21);
    ebCpfCgc = edit(dados, "ebCpfCgc", 19, "C&PF / CNPJ", 3, 160);
    ebInscricaoEstadual = edit(dados, "ebInscricaoEstadual", 16, "&Inscrição Estadual", 4, 160);
    // The helper returns just the edit, so the label is found by its derived name; FormCreate
    // needs it to hide both together.
    stInscricaoEstadual = dados->findChild<TvdStaticText*>(QStringLiteral("stInscricaoEstadual"));

    ebEndereco = edit(endereco, "ebEndereco", 60, "&Endereço", 0);
    ebBairro = edit(endereco, "ebBairro", 24, "&Bairro", 1, 200);
    ebComplemento = edit(endereco, "ebComplemento", 50, "C&omplemento", 2);
    pesqMunicipio = new TvdSearch(endereco);
    pesqMunicipio->setObjectName(QStringLiteral("pesqMunicipio"));
    pesqMunicipio->Config.vdTableName = QStringLiteral("evdMunicipio");
    pesqMunicipio->Config.vdPrimaryKeyName = QStringLiteral("cdMunicipio");
    pesqMunicipio->Config.vdSearchFields = {QStringLiteral("cdMunicipio"), QStringLiteral("nmMunicipio")};
    pesqMunicipio->Config.vdTextFields = {QStringLiteral("nmMunicipio")};
    pesqMunicipio->Config.vdOrderFields = {QStringLiteral("nmMunicipio")};
    // Each entry holds the field, the column title and the width, separated by semicolons.
    pesqMunicipio->Config.vdGridFields = {QStringLiteral("cdMunicipio;Código;50"), QStringLiteral("nmMunicipio;Município;250")};
    pesqMunicipio->vdSearchFormCaption = QStringLiteral("Municípios");
    // Placed by hand on row 3, since the helper makes plain edits only; the row numbers around it
    // leave the space.
    pesqMunicipio->setGeometry(kRotulo + 10, 12 + 3 * kLinha, 300, 21);
    auto* stMunicipio = new TvdStaticText(QStringLiteral("&Município"), endereco);
    stMunicipio->setObjectName(QStringLiteral("stMunicipio"));
    stMunicipio->SetFocusControl(pesqMunicipio);
    stMunicipio->setGeometry(8, 12 + 3 * kLinha, kRotulo, 21);
    ebCEP = edit(endereco, "ebCEP", 10, "&CEP", 4, 100);
    ebCaixaPostal = edit(endereco, "ebCaixaPostal", 5, "Cai&xa Postal", 5, 70);
    // Forwards the events of the registration form opened from the search to this form's handlers.
    pesqMunicipio->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    pesqMunicipio->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };

    ebFoneComercial = edit(telefones, "ebFoneComercial", 16, "Fone &Comercial", 0, 160);
    ebFoneCelular = edit(telefones, "ebFoneCelular", 16, "Fone Ce&lular", 1, 160);
    ebFoneResidencial = edit(telefones, "ebFoneResidencial", 16, "Fone &Residencial", 2, 160);
    ebFAX = edit(telefones, "ebFAX", 16, "&Fax", 3, 160);

    ebEMail = edit(internet, "ebEMail", 56, "E-&mail", 0);
    ebHomePage = edit(internet, "ebHomePage", 56, "&Home Page", 1);

    Memo1 = new TvdMemo(observacoes);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto* lay = new QVBoxLayout(observacoes);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(Memo1);

    cbDesativar = new TvdCheckBox(p);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso desse cliente/fornecedor em todo o sistema"));
    cbDesativar->setGeometry(12, PageControl1->geometry().bottom() + 6, 440, 20);
    PrimeiroControle = ebNome;
}

void TfmrCadEntidadeIAE::FormCreate() {
    TfmrFormConfirmarCancelarCad::FormCreate();
    // Stored after the base class has run; PreparaTela computes each height from it.
    m_altura = height();
    // The state registration is a Brazilian document.
    const bool multi = vdAplicacao.GetMultiLanguage();
    ebInscricaoEstadual->setVisible(!multi);
    // The label comes from a lookup by name, which gives null if the name does not match.
    if (stInscricaoEstadual) stInscricaoEstadual->setVisible(!multi);
}

void TfmrCadEntidadeIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdEntidade"));
    SetCampoChave(QStringLiteral("cdEntidade"));
}

void TfmrCadEntidadeIAE::PreparaTela() {
    // The search gets its connection before the form is used, because PreencheCampos looks the
    // municipality up by code.
    pesqMunicipio->SetvdConnection(Ciclo.Conexao());
    pesqMunicipio->SetvdFormName(QStringLiteral("fmrCadMunicipioIAE"));
    TfmrFormConfirmarCancelarCad::PreparaTela();
    // Removes shortcut marks from the titles, which a Qt tab bar would otherwise turn into
    // keyboard shortcuts. Repeating it does no harm.
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->setTabText(i, PageControl1->tabText(i).remove(QLatin1Char('&')));
    const bool incluindo = Operacao() == QLatin1Char('I');
    cbDesativar->setVisible(!incluindo);
    // A new entity has no cbDesativar, so the form is 18 pixels lower: 330 becomes 312. Starting
    // from m_altura keeps the reduction from adding up.
    if (m_altura) resize(width(), incluindo ? m_altura - 18 : m_altura);
    // Only a delete ('E') needs to know which other data refers to the entity.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeEntidade();
}

void TfmrCadEntidadeIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    // A column absent from the query gives an empty text instead of being asked for, so the form
    // also works with a dataset that brings fewer columns.
    const auto campo = [&](const char* nome) {
        const int i = d.IndiceCampo(QString::fromLatin1(nome));
        return i < 0 ? QString() : d.FieldByName(QString::fromLatin1(nome)).AsString().trimmed();
    };
    // Ties each edit to its column. A new text field needs an entry here, a line in Dados and a
    // place in the list of LimpaCampos.
    const QList<QPair<TvdEdit*, const char*>> edits{
        {ebNome, "nmEntidade"},      {ebNomeFantasia, "nmFantasia"},       {ebEndereco, "Endereco"},
        {ebBairro, "Bairro"},        {ebComplemento, "Complemento"},       {ebCEP, "Cep"},
        {ebCaixaPostal, "CaixaPostal"}, {ebCpfCgc, "CgcCpf"},              {ebInscricaoEstadual, "InscEstadual"},
        {ebFoneComercial, "FoneComercial"}, {ebFoneCelular, "FoneCelular"}, {ebFoneResidencial, "FoneResidencial"},
        {ebFAX, "Fax"},              {ebEMail, "Email"},                   {ebHomePage, "HomePage"}};
    for (const auto& [e, nome] : edits) e->setText(campo(nome));
    const QString tipo = campo("flTipoPessoa");
    // "1" is a physical person and any other non-empty value a legal one; an empty value leaves
    // the current choice as it is.
    if (tipo == QLatin1String("1")) rbFisica->setChecked(true);
    else if (!tipo.isEmpty()) rbJuridica->setChecked(true);
    // Without a code no search is made, and whatever the control holds stays.
    if (!campo("cdMunicipio").isEmpty()) pesqMunicipio->PesquisaCodigo(campo("cdMunicipio"));
    // Cleared first because appendPlainText adds to the existing text; the notes of the row shown
    // before would otherwise remain on top.
    Memo1->clear();
    Memo1->appendPlainText(campo("Observacao"));
    cbDesativar->SetChecked(campo("flSituacao") == QLatin1String("I"));
}

// Collects the controls as typed, without trimming the texts.
TEntidade TfmrCadEntidadeIAE::Dados() const {
    TEntidade e;
    e.nmEntidade = ebNome->text();
    e.nmFantasia = ebNomeFantasia->text();
    e.endereco = ebEndereco->text();
    e.bairro = ebBairro->text();
    e.complemento = ebComplemento->text();
    // The code is taken from the row found by the search, and just when its text is not blank; an
    // emptied search leaves cdMunicipio at its default.
    if (!pesqMunicipio->text().trimmed().isEmpty()) e.cdMunicipio = pesqMunicipio->RetornaCampo(QStringLiteral("cdMunicipio")).AsString();
    e.cep = ebCEP->text();
    e.caixaPostal = ebCaixaPostal->text();
    e.juridica = rbJuridica->isChecked();
    e.cgcCpf = ebCpfCgc->text();
    e.inscEstadual = ebInscricaoEstadual->text();
    e.foneComercial = ebFoneComercial->text();
    e.foneCelular = ebFoneCelular->text();
    e.foneResidencial = ebFoneResidencial->text();
    e.fax = ebFAX->text();
    e.email = ebEMail->text();
    e.homePage = ebHomePage->text();
    e.observacao = Memo1->toPlainText();
    // A hidden box counts as not ticked, so a new entity is saved as active.
    e.inativa = !cbDesativar->isHidden() && cbDesativar->Checked();
    return e;
}

// After the base class's checks, refuses a name that is already registered. The name is trimmed
// for the comparison, so added spaces do not make it a different one.
void TfmrCadEntidadeIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCad::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmEntidade"), ebNome->text().trimmed())) {
        // The name is on the first page; a control on a page that is not showing cannot take the
        // focus, so the page is changed before FocaControle.
        PageControl1->setCurrentIndex(0);
        ::MensagemErro(msg_eJaCadastrado, {Traduz(NomeEntidade())});
        FocaControle(ebNome);
        throw EAbortSilencioso();
    }
}

void TfmrCadEntidadeIAE::GravaDados() {
    TfmrFormConfirmarCancelarCad::GravaDados();
    // A local object, so it lasts until the method ends, including when GravaEntidade throws.
    TCursorEspera espera;
    // For an insert the key is Codigo(); any other operation writes to the key of the row that was
    // opened.
    GravaEntidade(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), Dados());
}

// Empties the fields for the next entry and returns to the first page, where the name is. The
// search is cleared through its own Clear.
void TfmrCadEntidadeIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCad::LimpaCampos();
    for (TvdEdit* e : {ebNome, ebNomeFantasia, ebEndereco, ebBairro, ebComplemento, ebCEP, ebCaixaPostal, ebCpfCgc, ebInscricaoEstadual,
                       ebFoneComercial, ebFoneCelular, ebFoneResidencial, ebFAX, ebEMail, ebHomePage})
        e->clear();
    pesqMunicipio->Clear();
    Memo1->clear();
    rbFisica->setChecked(true);
    PageControl1->setCurrentIndex(0);
}
