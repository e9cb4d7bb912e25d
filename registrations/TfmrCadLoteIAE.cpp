/*
 * Runs the entry window for a lot: its number, a remark and, where ContextoGranja.flSPS is "T", a
 * partner picked through a search field. PreparaTela decides whether the partner row shows and
 * gives the search its connection and SQL, which PreencheCampos then relies on to look up a stored
 * partner. Saving goes through ValidaCamposObrigatorios and then GravaDados, which takes back the
 * code returned by GravaLote. Exclusion surrounds the inherited delete with the removal of the
 * lot's history before it and of its saved filters after it.
 */
#include "registrations/TfmrCadLoteIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/CadLote.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

TfmrCadLoteIAE::TfmrCadLoteIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadLoteIAE"));
    setWindowTitle(QStringLiteral("Lote"));
    resize(480, 400);
    QWidget* p = vdPanel1;
    // The row position is passed in so that label and field share the same y; the required mark is
    // set separately, on the number alone.
    auto rotulo = [&](const char* nome, const char* texto, QWidget* controle, int y) {
        auto* s = new TvdStaticText(QString::fromUtf8(texto), p);
        s->setObjectName(QString::fromLatin1(nome));
        s->SetFocusControl(controle);
        s->setGeometry(10, y, 90, 21);
        return s;
    };
    ednmLote = new TvdEdit(p);
    ednmLote->setObjectName(QStringLiteral("ednmLote"));
    ednmLote->setMaxLength(10);
    ednmLote->setGeometry(102, 40, 120, 21);
    stNome = rotulo("stNome", "&Número", ednmLote, 40);
    stNome->SetvdRequiredField(true);
    edObs = new TvdEdit(p);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(30);
    edObs->setGeometry(102, 66, 300, 21);
    stObs = rotulo("stObs", "&Observação", edObs, 66);
    seEntidade = new TvdSearch(p);
    seEntidade->setObjectName(QStringLiteral("seEntidade"));
    seEntidade->Config.vdPrimaryKeyName = QStringLiteral("cdEntidade");
    // The code is qualified with the alias E, so the SQL given to this search in PreparaTela must
    // use that alias for the entity table.
    seEntidade->Config.vdSearchFields = {QStringLiteral("E.cdEntidade"), QStringLiteral("nmEntidade")};
    seEntidade->Config.vdTextFields = {QStringLiteral("nmEntidade")};
    // Each entry holds the column, its caption and its width, separated by semicolons.
    seEntidade->Config.vdGridFields = {QStringLiteral("cdEntidade;Código;45"), QStringLiteral("nmEntidade;Nome;280")};
    seEntidade->vdSearchFormCaption = QStringLiteral("Parceiros");
    seEntidade->setGeometry(102, 92, 300, 21);
    stEntidade = rotulo("stEntidade", "&Parceiro", seEntidade, 92);
    seEntidade->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { eventoOnAfterCreateForm(o, f); };
    seEntidade->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Lote"), 200);
    lbTitulo->setText(QStringLiteral("Lotes já cadastrados"));
}

void TfmrCadLoteIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    // Recorded after the base FormCreate. PreparaTela resizes from this value, and skips the
    // resize while it is still 0.
    m_alturaCheia = height();
}

void TfmrCadLoteIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLote"));
    SetCampoChave(QStringLiteral("cdLote"));
    CampoNome = QStringLiteral("nmLote");
    ControleNome = ednmLote;
    // The code has no control on this form, so there is none to hand to the base class.
    ControleChave = nullptr;
}

// Replaces the inherited list so that it shows this company's lots and leaves out negative codes.
// The alias Nome must match the column added to gridDados in the constructor.
void TfmrCadLoteIAE::AbreDadosCadastrados() {
    qyDados.Close();
    qyDados.SQL().clear();
    qyDados.SQL() << QStringLiteral("SELECT cdLote AS Codigo, nmLote AS Nome FROM emrLote")
                  << QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()) +
                         QStringLiteral(" AND cdLote >= 0")
                  << QStringLiteral("ORDER BY nmLote");
    qyDados.Open();
}

void TfmrCadLoteIAE::PreparaTela() {
    // The partner is asked on finishing farms only.
    const bool parceiro = ContextoGranja.flSPS == QLatin1String("T");
    stEntidade->setVisible(parceiro);
    seEntidade->setVisible(parceiro);
    // Computed from the full height, so preparing the form again does not shrink it twice: 400
    // becomes 376 without the partner row and returns to 400 with it.
    if (m_alturaCheia) resize(width(), parceiro ? m_alturaCheia : m_alturaCheia - 24);
    // Connection and SQL are in place before the inherited PreparaTela, because PesquisaCodigo in
    // PreencheCampos works through this search.
    seEntidade->SetvdConnection(Ciclo.Conexao());
    QStringList sql;
    mrSQLFirebird.RetornaEntidades(sql, false, false, Operacao() == QLatin1Char('I'));
    seEntidade->Config.vdSQL = sql;
    seEntidade->SetvdFormName(QStringLiteral("fmrCadEntidadeIAE"));
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    // Set after the inherited PreparaTela so that the lot's own list of dependent tables is the
    // one in force for an exclusion.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeLote();
}

void TfmrCadLoteIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmLote->setText(dsDadosCad->FieldByName(QStringLiteral("nmLote")).AsString().trimmed());
    const TvdField obs = dsDadosCad->FieldByName(QStringLiteral("Obs"));
    // A null remark or partner leaves its control untouched, so no lookup is made with an empty
    // code.
    if (!obs.IsNull()) edObs->setText(obs.AsString().trimmed());
    const TvdField entidade = dsDadosCad->FieldByName(QStringLiteral("cdEntidade"));
    // Searching by the stored code makes the field show the partner's name and lets RetornaCampo
    // give the code back on saving.
    if (!entidade.IsNull()) seEntidade->PesquisaCodigo(entidade.AsString().trimmed());
}

void TfmrCadLoteIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    // Runs after the inherited checks, so a missing number is reported before a repeated one. The
    // trimmed text is compared, so spaces around a number do not make it new.
    if (Ciclo.ExisteValorTextoEmpresa(QStringLiteral("nmLote"), ednmLote->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Lote"))});
        FocaControle(ednmLote);
        throw EAbortSilencioso();
    }
}

void TfmrCadLoteIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    TLote l;
    l.cdEmpresa = vdAplicacao.GetEmpresa();
    l.nmLote = ednmLote->text();
    l.obs = edObs->text();
    // A hidden or blank search leaves cdEntidade at its default, so a farm that does not show the
    // partner row saves the lot without a partner.
    if (!seEntidade->isHidden() && !seEntidade->text().trimmed().isEmpty())
        l.cdEntidade = seEntidade->RetornaCampo(QStringLiteral("cdEntidade")).AsString();
    const QString cd = GravaLote(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), l);
    // The code GravaLote returned replaces the one held by the form, so code that asks for
    // Codigo() after an insertion gets the stored one.
    if (Operacao() == QLatin1Char('I')) SetCodigo(cd);
}

void TfmrCadLoteIAE::ExcluiDados() {
    // The key is copied first because it is still needed once the record has been deleted.
    const QString cd = PegaValorChave();
    // The history goes before the lot it belongs to; the filters are cleaned last, after the
    // inherited deletion has gone through without an exception.
    ExcluiHistoricoLote(*Ciclo.Conexao(), cd);
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
    LimpaFiltrosLote(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), cd);
}
