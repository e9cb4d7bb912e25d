/*
 * Builds the municipality form and fills in the steps its base form leaves open: naming the table,
 * preparing the screen, loading, checking, clearing and writing. The controls hold the record
 * between those steps: PreencheCampos copies the dataset into them, ValidaCamposObrigatorios
 * checks the name, and GravaDados reads them back for GravaMunicipio. Operacao() tells the steps
 * apart, with 'I' for a new record and 'E' for an exclusion.
 */
#include "registrations/TfmrCadMunicipioIAE.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasEntidades.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/CadLocalidade.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

// The panel, grid and title label used here belong to the base form, so its constructor has to run
// first. Each label is made after its field because SetFocusControl needs the field to exist.
TfmrCadMunicipioIAE::TfmrCadMunicipioIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadMunicipioIAE"));
    setWindowTitle(Traduz(QStringLiteral("Município")));
    resize(460, 380);
    QWidget* p = vdPanel1;
    const int topo = 40;
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int y, bool obrigatorio) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->SetvdRequiredField(obrigatorio);
        s->setGeometry(10, y, 98, 21);
        return s;
    };
    seEstado = new TvdSearch(p);
    seEstado->setObjectName(QStringLiteral("seEstado"));
    seEstado->Config.vdTableName = QStringLiteral("evdUF");
    seEstado->Config.vdPrimaryKeyName = QStringLiteral("cdUF");
    seEstado->Config.vdSearchFields = {QStringLiteral("cdUF"), QStringLiteral("Sigla"), QStringLiteral("nmUF")};
    seEstado->Config.vdTextFields = {QStringLiteral("nmUF")};
    seEstado->Config.vdOrderFields = {QStringLiteral("nmUF")};
    seEstado->Config.vdGridFields = {QStringLiteral("cdUF;Código;50"), QStringLiteral("Sigla;Sigla;45"), QStringLiteral("nmUF;Estado;220")};
    // The ordering is added as one more line of the statement and uses the alias est, so it
    // depends on SQLUF() giving the state table that alias and leaving the statement open for an
    // ORDER BY.
    seEstado->Config.vdSQL = ListaSQL::SQLUF() << QStringLiteral("ORDER BY est.nmUF");
    seEstado->vdSearchFormCaption = QStringLiteral("Estados");
    seEstado->setGeometry(110, topo, 320, 21);
    stEstado = rotulo("stEstado", "&Estado", seEstado, topo, true);
    ebNome = new TvdEdit(p);
    ebNome->setObjectName(QStringLiteral("ebNome"));
    ebNome->setMaxLength(50);
    ebNome->setGeometry(110, topo + 28, 320, 21);
    stNome = rotulo("stNome", "&Município", ebNome, topo + 28, true);
    ebCEP = new TvdEdit(p);
    ebCEP->setObjectName(QStringLiteral("ebCEP"));
    // Eight characters hold a CEP typed as digits only, such as 01001000; with the hyphen it would
    // not fit.
    ebCEP->setMaxLength(8);
    ebCEP->setGeometry(110, topo + 56, 90, 21);
    stCEP = rotulo("stCEP", "CE&P Padrão", ebCEP, topo + 56, false);
    // Both events of the state's registration form are passed to the base form's handlers. The
    // lambdas capture this, which outlives the search because the search is a child of the form's
    // panel.
    seEstado->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seEstado->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 60);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Município"), 300);
    lbTitulo->setText(QStringLiteral("Municípios já cadastrados"));
    PrimeiroControle = seEstado;
}

void TfmrCadMunicipioIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdMunicipio"));
    SetCampoChave(QStringLiteral("cdMunicipio"));
    CampoNome = QStringLiteral("nmMunicipio");
    ControleNome = ebNome;
}

// The search receives its connection and registration form before the base preparation runs. The
// integrity rules are set after it, and only for an exclusion, the one mode in which they are
// assigned.
void TfmrCadMunicipioIAE::PreparaTela() {
    seEstado->SetvdConnection(Ciclo.Conexao());
    seEstado->SetvdFormName(QStringLiteral("fmrCadEstadoIAE"));
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeMunicipio();
}

// Without a loaded record the fields stay as they are. A null state is skipped too, so the search
// is not asked to look up an empty code.
void TfmrCadMunicipioIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ebNome->setText(dsDadosCad->FieldByName(QStringLiteral("nmMunicipio")).AsString().trimmed());
    ebCEP->setText(dsDadosCad->FieldByName(QStringLiteral("CEPPadrao")).AsString().trimmed());
    const TvdField uf = dsDadosCad->FieldByName(QStringLiteral("cdUF"));
    if (!uf.IsNull()) seEstado->PesquisaCodigo(uf.AsString().trimmed());
}

void TfmrCadMunicipioIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    // Only the column and the trimmed name are passed, with no state, so a name registered under
    // one state is also refused under another. The exception stops the save silently because the
    // message has already been shown.
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmMunicipio"), ebNome->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Município"))});
        FocaControle(ebNome);
        throw EAbortSilencioso();
    }
}

void TfmrCadMunicipioIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    // The state code is read from the search only when its text is filled; a blank text sends an
    // empty string. The key comes from Codigo() for a new record and from PegaValorChave() in the
    // other modes.
    const QString uf = seEstado->text().trimmed().isEmpty() ? QString() : seEstado->RetornaCampo(QStringLiteral("cdUF")).AsString();
    GravaMunicipio(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), ebNome->text(), uf,
                   ebCEP->text());
}

void TfmrCadMunicipioIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadGrid::LimpaCampos();
    ebCEP->clear();
    seEstado->Clear();
    ebNome->clear();
}
