/*
 * Builds the entry form for a state and ties it to its table. The constructor creates the
 * controls, SetaInfoTabela names the table, key and name column, and AbreDadosCadastrados fills
 * the list below the fields. PreencheCampos carries the stored row in dsDadosCad to the controls,
 * ValidaCamposObrigatorios refuses a name already registered, and GravaDados hands what the
 * controls hold to GravaEstado. The operation letter steers two steps: 'I' saves under Codigo()
 * instead of the existing key, and 'E' sets the integrity rules.
 */
#include "registrations/TfmrCadEstadoIAE.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "registrations/CadLocalidade.h"
#include "core/sql/listas/ListasEntidades.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadEstadoIAE::TfmrCadEstadoIAE(QWidget* parent) : TfvdFormConfirmarCancelarCadGrid2002(parent) {
    setObjectName(QStringLiteral("fmrCadEstadoIAE"));
    setWindowTitle(Traduz(QStringLiteral("Estado")));
    resize(440, 190 + TGradeDadosCadastrados::AlturaGrade());
    QWidget* p = vdPanel1;
    const int topo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 14;
    // Takes the control by pointer, so the control has to be created before its label. The y
    // passed here must be the one given to the control, or the two no longer share a row.
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int y, bool obrigatorio) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->SetvdRequiredField(obrigatorio);
        s->setGeometry(10, y, 118, 21);
        return s;
    };
    sePais = new TvdSearch(p);
    sePais->setObjectName(QStringLiteral("sePais"));
    sePais->Config.vdTableName = QStringLiteral("evdPais");
    sePais->Config.vdPrimaryKeyName = QStringLiteral("cdPais");
    sePais->Config.vdSearchFields = {QStringLiteral("cdPais"), QStringLiteral("nmPais")};
    sePais->Config.vdTextFields = {QStringLiteral("nmPais")};
    sePais->Config.vdOrderFields = {QStringLiteral("nmPais")};
    // Grid entries are written as field;caption;width, unlike the plain field names in the lists
    // above.
    sePais->Config.vdGridFields = {QStringLiteral("cdPais;Código;50"), QStringLiteral("nmPais;País;220")};
    sePais->vdSearchFormCaption = QStringLiteral("Países");
    sePais->setGeometry(130, topo, 290, 21);
    stPais = rotulo("stPais", "&País", sePais, topo, true);
    ebNome = new TvdEdit(p);
    ebNome->setObjectName(QStringLiteral("ebNome"));
    ebNome->setMaxLength(50);
    ebNome->setGeometry(130, topo + 28, 290, 21);
    stNome = rotulo("stNome", "Nome do &Estado", ebNome, topo + 28, true);
    ebSigla = new TvdEdit(p);
    ebSigla->setObjectName(QStringLiteral("ebSigla"));
    ebSigla->setMaxLength(2);
    ebSigla->setGeometry(130, topo + 56, 40, 21);
    stSigla = rotulo("stSigla", "&Sigla", ebSigla, topo + 56, false);
    sePais->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    sePais->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    PrimeiroControle = sePais;
    gridDados->AddColumn(QStringLiteral("cdUF"), QStringLiteral("Código"), 55);
    gridDados->AddColumn(QStringLiteral("nmUF"), QStringLiteral("Nome"), 180);
    gridDados->AddColumn(QStringLiteral("nmPais"), QStringLiteral("País"), 150);
    lbTitulo->setText(QStringLiteral("Estados já cadastrados"));
}

void TfmrCadEstadoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdUF"));
    SetCampoChave(QStringLiteral("cdUF"));
    CampoNome = QStringLiteral("nmUF");
    ControleNome = ebNome;
}

void TfmrCadEstadoIAE::AbreDadosCadastrados() {
    qyDados.Close();
    // The appended ORDER BY relies on SQLUF naming its state table est; a change of that alias
    // there breaks this list.
    qyDados.SQL() = ListaSQL::SQLUF() << QStringLiteral("ORDER BY est.nmUF");
    qyDados.Open();
}

void TfmrCadEstadoIAE::PreparaTela() {
    // The search receives its connection and the name of the country form before the base prepares
    // the screen, so it is ready for whatever the base does, including a country lookup by
    // PesquisaCodigo.
    sePais->SetvdConnection(Ciclo.Conexao());
    sePais->SetvdFormName(QStringLiteral("fmrCadPaisIAE"));
    TfvdFormConfirmarCancelarCadGrid2002::PreparaTela();
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeEstado();
}

void TfmrCadEstadoIAE::PreencheCampos() {
    // Without a stored row the controls stay as they are.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ebNome->setText(dsDadosCad->FieldByName(QStringLiteral("nmUF")).AsString().trimmed());
    ebSigla->setText(dsDadosCad->FieldByName(QStringLiteral("Sigla")).AsString().trimmed());
    const TvdField pais = dsDadosCad->FieldByName(QStringLiteral("cdPais"));
    // A state stored without a country skips the lookup and leaves the search untouched.
    if (!pais.IsNull()) sePais->PesquisaCodigo(pais.AsString().trimmed());
}

void TfmrCadEstadoIAE::ValidaCamposObrigatorios() {
    TfvdFormConfirmarCancelarCadGrid2002::ValidaCamposObrigatorios();
    // The test covers nmUF alone, without the country, so the same name under another country is
    // refused too. Blanks around the name are dropped first. The exception ends the confirmation
    // after the message has been shown and the focus set.
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmUF"), ebNome->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Estado"))});
        FocaControle(ebNome);
        throw EAbortSilencioso();
    }
}

void TfmrCadEstadoIAE::GravaDados() {
    TfvdFormConfirmarCancelarCadGrid2002::GravaDados();
    // The search shows text, but the table needs the code, so cdPais is taken from the row found.
    // An empty search gives an empty code, without asking for a field of a row that was not
    // chosen.
    const QString pais = sePais->text().trimmed().isEmpty() ? QString() : sePais->RetornaCampo(QStringLiteral("cdPais")).AsString();
    GravaEstado(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), ebNome->text(),
                ebSigla->text(), pais);
}

void TfmrCadEstadoIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCadGrid2002::LimpaCampos();
    sePais->Clear();
    ebSigla->clear();
    ebNome->clear();
}
