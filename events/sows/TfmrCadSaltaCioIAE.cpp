/*
 * Entry form for one type 8 occurrence of a sow: the sow, a date and a remark. The sow search, the
 * date field and Historico come from the base form; the constructor rearranges the fields and
 * hooks their events. Choosing a sow loads her history, and leaving the date field takes the
 * previous event from that history and measures the interval against one of two limit rows.
 * PreparaTela decides which sows the search offers, and GravaDados passes the values to
 * mrSQLFirebird.GravaSaltaCio.
 */
#include "events/sows/TfmrCadSaltaCioIAE.h"

#include "core/herd/LimitesValidacao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaOcorrencia.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

TfmrCadSaltaCioIAE::TfmrCadSaltaCioIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadSaltaCioIAE"));
    setWindowTitle(QStringLiteral("Salta Cio"));
    SetOperacaoOcorrencia(QLatin1Char('8'));
    raTipo->hide();
    // The hidden type selector gives up its row: the sow takes its place and the date and the
    // remark follow in steps of 27 pixels.
    const int y0 = raTipo->y();
    stId1->setText(QStringLiteral("Matri&z"));
    stId1->move(stId1->x(), y0);
    seAnimal->move(seAnimal->x(), y0);
    stdaOcorrencia->setText(QStringLiteral("&Data do cio"));
    stdaOcorrencia->move(stdaOcorrencia->x(), y0 + 27);
    daOcorrencia->move(daOcorrencia->x(), y0 + 27);
    edObs = new TvdEdit(vdPanel1);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(60);
    edObs->setGeometry(daOcorrencia->x(), y0 + 54, 250, 21);
    stObs = new TvdStaticText(QStringLiteral("O&bservação"), vdPanel1);
    stObs->setObjectName(QStringLiteral("stObs"));
    stObs->vdGenero = geFeminino;
    stObs->SetFocusControl(edObs);
    stObs->setGeometry(stId1->x(), y0 + 54, 105, 21);
    seAnimal->vdAfterLookup = [this](QObject*) { seMatrizvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seMatrizvdOnLookupError(mostra); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    resize(440, y0 + 54 + 21 + 100);
}

namespace {
// Must stay above the two limits: namespace objects are initialised in the order they are written,
// and both are built from this name.
const QStringList kTelaSaltaCio{QStringLiteral("fmrCadSaltaCioIAE")};
const TLimiteLido kVaziaSaltaCio{kTelaSaltaCio, {1}, QStringLiteral("Vazia_SaltaCio")};
const TLimiteLido kLactanteSaltaCio{kTelaSaltaCio, {1}, QStringLiteral("Lactante_SaltaCio")};
}  // namespace

QString TfmrCadSaltaCioIAE::NomeEvento() const { return Traduz(QStringLiteral("Salta Cio")); }

// A previous event with flag 8, another record of this same kind, gives Vazia_SaltaCio, so two in
// a row are measured from each other. D and L lead to the lactating row.
QString TfmrCadSaltaCioIAE::CampoValidacao(QChar flag) {
    switch (flag.unicode()) {
    case '3':
    case '8':
    case 'P': return QStringLiteral("Vazia_SaltaCio");
    case 'D':
    case 'L': return QStringLiteral("Lactante_SaltaCio");
    default: return {};
    }
}

void TfmrCadSaltaCioIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    ConfiguraPesquisaMatriz(p, TraduzSemAtalho(QStringLiteral("Matrizes Vazias/Lactantes")), {}, false,
                            {QStringLiteral("nuCiclos;") + TraduzSemAtalho(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("EstadoReprodutivo;") + TraduzSemAtalho(QStringLiteral("Estado Reprod.")) + QStringLiteral(";100")});
    AplicaPresetPesquisa(seAnimal, p);
}

void TfmrCadSaltaCioIAE::PreparaTela() {
    GaranteCriacao();  // the lookup preset of the creation must not replace the list below
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.ordem = QStringLiteral("M.Id1");
    // A new record may only take sows in situation A and state V or L. In the other modes the list
    // is tied to the record's own sow with no filter on situation or state, so she is still found
    // after either has changed; -1 stands in when no record is loaded.
    if (Operacao() == QLatin1Char('I')) {
        f.situacoes = QStringLiteral("A");
        f.estados = QStringLiteral("V,L");
    } else {
        f.marras = true;
        f.cdMatriz = dsDadosCad && !dsDadosCad->IsEmpty() ? CampoRegistro(QStringLiteral("cdMatriz")) : QStringLiteral("-1");
    }
    mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, f);
    TfmrBaseOcorrenciaIAE::PreparaTela();
}

void TfmrCadSaltaCioIAE::seMatrizvdAfterLookup() {
    // Emptied before the blank test, so that clearing the sow does not leave the former one's
    // events behind for daOcorrenciaExit.
    Historico.Limpa();
    if (seAnimal->text().trimmed().isEmpty()) return;
    CarregaHistorico();
    MarcaPreDescarte();
}

// The search's own message stays on unless ExplicaRecusaOcorrencia finds a reason; then only the
// explained text is shown.
void TfmrCadSaltaCioIAE::seMatrizvdOnLookupError(bool& mostraMensagem) {
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    const TRecusaMatriz r =
        ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::SaltaCio, QLatin1Char('M'), seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadSaltaCioIAE::daOcorrenciaExit() {
    // The interval needs both a date and a sow, and someone on the way to Cancelar must not be
    // held back by a check.
    if (SaindoParaCancelar() || !daOcorrencia->GetData().isValid() || seAnimal->text().trimmed().isEmpty()) return;
    ValidaDatas();
    const TEventoVizinho& anterior = Historico.Anterior();
    // an event without a row of its own (an abortion, a false pregnancy) is not measured
    const QString campo = CampoValidacao(Historico.FlagAnterior());
    if (!anterior.data.isValid() || campo.isEmpty()) return;
    ValidaIntervalo(PegaNomeTela(), cdFase, LimiteDaLista({&kVaziaSaltaCio, &kLactanteSaltaCio}, campo), anterior.data, anterior.nome, NomeEvento(), Traduz(QStringLiteral("matriz")));
}

void TfmrCadSaltaCioIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    seAnimal->PesquisaCodigo(CampoRegistro(QStringLiteral("cdMatriz")));
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
    edObs->setText(CampoRegistro(QStringLiteral("Obs")));
}

void TfmrCadSaltaCioIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    // A new record is written under the code from Codigo(), an existing one under the key it was
    // opened with.
    mrSQLFirebird.GravaSaltaCio(qyGeral(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(),
                                vdAplicacao.GetEmpresa(), CdAnimal(), daOcorrencia->GetData(), edObs->text());
}

void TfmrCadSaltaCioIAE::LimpaCampos() {
    LimpaAlertas();
    seAnimal->Clear();
    daOcorrencia->SetData(QDate());
    edObs->clear();
    Historico.Limpa();
}
