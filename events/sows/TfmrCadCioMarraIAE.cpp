/*
 * Records a heat of a gilt on the shared occurrence form, with the choice of animal kind hidden
 * and the other rows moved up into its place. PreparaTela writes the list of gilts on offer,
 * choosing one loads her history, and leaving the date checks it against that history. The
 * interval from the event before the heat is then held against one of two limit rows, picked by
 * that event's flag. The history belongs to the chosen gilt and is emptied whenever she changes.
 */
#include "events/sows/TfmrCadCioMarraIAE.h"

#include "core/herd/LimitesValidacao.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaOcorrencia.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

TfmrCadCioMarraIAE::TfmrCadCioMarraIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadCioMarraIAE"));
    SetOperacaoOcorrencia(QLatin1Char('5'));
    SetChecaEntrada(false);
    raTipo->hide();
    // The animal row takes the place of the hidden group and the date goes 27 lower; the form's
    // height is that row's top plus the date's 21 and 100 for the rest.
    const int y0 = raTipo->y();
    stId1->move(stId1->x(), y0);
    seAnimal->move(seAnimal->x(), y0);
    stdaOcorrencia->setText(QStringLiteral("Data do cio"));
    stdaOcorrencia->move(stdaOcorrencia->x(), y0 + 27);
    daOcorrencia->move(daOcorrencia->x(), y0 + 27);
    seAnimal->vdAfterLookup = [this](QObject*) { seMatrizvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seMatrizvdOnLookupError(mostra); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    resize(420, y0 + 27 + 21 + 100);
}

namespace {
const QStringList kTelaCioMarra{QStringLiteral("fmrCadCioMarraIAE")};
// A name returned by CampoValidacao must have its entry here and in the list in daOcorrenciaExit,
// or its limit row is not found. The screen list above has to be defined first, since both entries
// copy it as they are built.
const TLimiteLido kEntradaCioMarra{kTelaCioMarra, {0}, QStringLiteral("Entrada_CioMarra")};
const TLimiteLido kCioMarraCioMarra{kTelaCioMarra, {0}, QStringLiteral("CioMarra_CioMarra")};
}  // namespace

QString TfmrCadCioMarraIAE::NomeEvento() const { return Traduz(QStringLiteral("Cio de ") + ContextoGranja.TermoMarra()); }

QString TfmrCadCioMarraIAE::CampoValidacao(QChar flagAnterior) {
    // After an earlier heat (flag '5') the interval runs from heat to heat; a previous event with
    // another flag falls to the entry row.
    return flagAnterior == QLatin1Char('5') ? QStringLiteral("CioMarra_CioMarra") : QStringLiteral("Entrada_CioMarra");
}

void TfmrCadCioMarraIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    const QString marra = ContextoGranja.TermoMarra();
    setWindowTitle(Traduz(QStringLiteral("Cio de ") + marra));
    stId1->setText(QStringLiteral("&") + Traduz(marra));
    stId1->vdGenero = geFeminino;
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    p.vdSearchFormCaption = TraduzSemAtalho(ContextoGranja.Termo(1).plural);
    ConfiguraPesquisaAnimal(p, false);
    AplicaPresetPesquisa(seAnimal, p);
}

void TfmrCadCioMarraIAE::PreparaTela() {
    GaranteCriacao();  // the lookup preset of the creation must not replace the list below
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.marras = true;
    f.ordem = QStringLiteral("M.Id1");
    // Inserting offers gilts with situation A, state V and cycle 0. An existing record lists its
    // own animal by key, as she may no longer pass those filters; with no record loaded the key is
    // -1, so the list is not left open.
    if (Operacao() == QLatin1Char('I')) {
        f.situacoes = QStringLiteral("A");
        f.estados = QStringLiteral("V");
        f.ciclo = QStringLiteral("0");
    } else {
        f.cdMatriz = dsDadosCad && !dsDadosCad->IsEmpty() ? CampoRegistro(QStringLiteral("cdMatriz")) : QStringLiteral("-1");
    }
    mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, f);
    TfmrBaseOcorrenciaIAE::PreparaTela();
}

void TfmrCadCioMarraIAE::seMatrizvdAfterLookup() {
    // Emptied before the test for a blank choice, so that clearing the lookup does not leave the
    // previous gilt's events behind.
    Historico.Limpa();
    if (seAnimal->text().trimmed().isEmpty()) return;
    CarregaHistorico();
}

void TfmrCadCioMarraIAE::seMatrizvdOnLookupError(bool& mostraMensagem) {
    // The lookup's own message is the default; it is switched off below once a specific reason for
    // the refusal has been found.
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    const TRecusaMatriz r =
        ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::CioMarra, QLatin1Char('M'), seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadCioMarraIAE::daOcorrenciaExit() {
    if (SaindoParaCancelar() || !daOcorrencia->GetData().isValid() || seAnimal->text().trimmed().isEmpty()) return;
    // A refused date aborts here by exception, so the interval below is measured for accepted
    // dates.
    ValidaDatas();
    const TEventoVizinho& anterior = Historico.Anterior();
    // With no dated event before the heat there is no interval to measure.
    if (!anterior.data.isValid()) return;
    ValidaIntervalo(PegaNomeTela(), cdFase,
                    LimiteDaLista({&kEntradaCioMarra, &kCioMarraCioMarra}, CampoValidacao(Historico.FlagAnterior())), anterior.data, anterior.nome, NomeEvento(),
                    QString(stId1->text()).remove(QLatin1Char('&')).toLower());
}

void TfmrCadCioMarraIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    seAnimal->PesquisaCodigo(CampoRegistro(QStringLiteral("cdMatriz")));
    // A NULL date comes back as an empty text and leaves the date edit as it is.
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
}

void TfmrCadCioMarraIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    // A new heat takes its key from Codigo(); an existing one is written back under its own.
    mrSQLFirebird.GravaCioMarra(qyGeral(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(),
                                vdAplicacao.GetEmpresa(), CdAnimal(), daOcorrencia->GetData(), {});
}

void TfmrCadCioMarraIAE::LimpaCampos() {
    LimpaAlertas();
    seAnimal->Clear();
    daOcorrencia->SetData(QDate());
    Historico.Limpa();
}
