/*
 * Lets the user pick one animal load by its GTA and prints its bulletin with the medicine and
 * vaccine lines. The constructor lays out the lookup, the first show gives it its query and
 * chooses any preset row, and ExecutaRelatorio reads the load and movement codes off the chosen
 * row to open three queries for the template. Fase, cdCargaAnimal and cdMovAnimais have to be set
 * before the dialog first shows, because the lookup is prepared from them only once.
 */
#include "reports/filters/TfmrFiltroRelBoletimSanitario.h"

#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLBoletimSanitario.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/util/FormHelpers.h"

namespace {
const QString kTitulo = QStringLiteral("Emissão do Boletim Sanitário");
const QString kModelo = QStringLiteral("mrBoletimSanitario.rtm");
constexpr int kLargura = 430;
}  // namespace

TfmrFiltroRelBoletimSanitario::TfmrFiltroRelBoletimSanitario(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelBoletimSanitario"));
    setWindowTitle(kTitulo);
    stOperacaoTela->setText(Traduz(kTitulo));
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    gbFiltro = new TGroupBox(QStringLiteral(" Filtro para o relatório "), painel);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(12, 40, kLargura - 24, 90);
    seGTA = CriaControle<TvdSearch>(gbFiltro, "seGTA", 250);
    stGTA = CriaRotulo(gbFiltro, "stGTA", QStringLiteral("&GTA"), seGTA, 14, 24, 60, 80, true);
    stGTA->SetvdRequiredField(true);
    ckInfoVacinas = new TvdCheckBox(QStringLiteral("Não incluir informação de vacina/medicamento"), gbFiltro);
    ckInfoVacinas->setObjectName(QStringLiteral("ckInfoVacinas"));
    ckInfoVacinas->setGeometry(14, 56, kLargura - 60, 20);
    // The load code is the starting key; FormShow swaps it for the movement key while it chooses a
    // preset movement.
    ConfiguraPesquisa(seGTA, QStringLiteral("GTA"), QStringLiteral("CA.cdCargaAnimal"),
                      {QStringLiteral("GTA;GTA;100"), QStringLiteral("dtGTA;Data de Emissão;95"), QStringLiteral("quantidade;Quantidade;90")},
                      {QStringLiteral("GTA")}, {QStringLiteral("gta")}, {QStringLiteral("gta")}, QStringLiteral("emrCargaAnimal"));
    seGTA->SetvdConnection(&Base().Conexao());
    resize(kLargura, 190);
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 145);
    btImprimir->move(kLargura - 195, 145);
    btCancelar->move(kLargura - 100, 145);
}

// Qt sends a show event each time the dialog reappears, so the flag keeps a later show from
// preparing the lookup again. FormShow tests it too, since it can also be invoked directly.
void TfmrFiltroRelBoletimSanitario::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    if (!m_mostrado) FormShow();
}

void TfmrFiltroRelBoletimSanitario::FormShow() {
    if (m_mostrado) return;
    m_mostrado = true;
    // The query goes in before any preset is searched. Load and movement are left empty here, so
    // the list is narrowed by phase and not to one row.
    TmrSQLBoletimSanitario::RetornaBoletimSanitario(seGTA->Config.vdSQL, Fase, QString(), QString());
    // Sets the key even when the code is 0 and no search follows; the second call below relies on
    // this.
    auto escolhe = [this](const QString& chave, int codigo) {
        seGTA->Config.vdPrimaryKeyName = chave;
        if (codigo <= 0) return;
        try {
            seGTA->PesquisaCodigo(QString::number(codigo));
        } catch (const std::exception&) {
            // a load the list does not offer is simply not chosen
        }
    };
    // A movement wins over a load. With cdMovAnimais 12 and cdCargaAnimal 5, the first call
    // searches movement 12 and the second gets 0, so it only puts the load key back; with
    // cdMovAnimais 0 it searches load 5.
    if (cdMovAnimais > 0) escolhe(QStringLiteral("M.movAnimaisSelecao"), cdMovAnimais);
    escolhe(QStringLiteral("CA.cdCargaAnimal"), cdMovAnimais > 0 ? 0 : cdCargaAnimal);
    if (Fase < 2) {
        // the herd and reproduction sales: no vaccine or medicine section
        ckInfoVacinas->hide();
        ckInfoVacinas->SetChecked(true);
    }
}

void TfmrFiltroRelBoletimSanitario::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    if (seGTA->text().trimmed().isEmpty()) {
        if (seGTA->isVisible()) seGTA->setFocus(Qt::OtherFocusReason);
        ::MensagemErro(TfvdFormBase2002::MsgCampoObrigatorio, {QStringLiteral("GTA")});
        // The message has already been shown, so this exception only stops the run before any
        // query is opened.
        throw EAbortSilencioso();
    }
    TCursorEspera espera;
    TvdConnection& c = Base().Conexao();
    // Both codes come from the chosen row, whichever key was used to preset it, and all the
    // queries for the bulletin receive the pair.
    const QString carga = CodigoEscolhido(seGTA, "cdCargaAnimal");
    const QString movimento = CodigoEscolhido(seGTA, "movAnimaisSelecao");
    TvdQuery qyGeral(&c), qyAux(&c), qyAux2(&c);
    TmrSQLBoletimSanitario::AbreBoletimSanitario(qyGeral, Fase, carga, movimento);
    // Only the tick is tested, not whether the box is visible. That is how the hidden, ticked box
    // of phases below 2 leaves both sections without lines.
    if (ckInfoVacinas->Checked()) {
        // the sections stay open and empty
        for (TvdQuery* q : {&qyAux, &qyAux2})
            mrSQLFirebird.Seek(*q, QStringLiteral("emrEmpresa"), {}, {QStringLiteral("*")}, {QStringLiteral("cdEmpresa")}, {QStringLiteral("-1")});
    } else {
        // The withdrawal lines are asked for relative to the loading date, so the main query has
        // to be open first. When it has no row, a null date is passed on.
        const QDate carregamento = qyGeral.IsEmpty() ? QDate() : qyGeral.FieldByName(QStringLiteral("dtCarregamento")).AsDate();
        TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(qyAux, carga, movimento, QStringLiteral("M"), carregamento);
        TmrSQLBoletimSanitario::RetornaCarenciaVacinasCarga(qyAux2, carga, movimento, QStringLiteral("V"), carregamento);
    }
    const auto medicamentos = ConjuntoDaConsulta(qyAux);
    const auto vacinas = ConjuntoDaConsulta(qyAux2);
    // The main query drives the report, while the two withdrawal datasets are attached under the
    // names the template uses for them.
    Base().ImprimeDataSet(ConjuntoDaConsulta(qyGeral), kModelo, [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux"), medicamentos);
        r.DefineDados(QStringLiteral("Aux2"), vacinas);
    });
}
