/*
 * Gives the occurrence forms their common part: the choice between female and boar, the animal
 * lookup, the date and, on request, a cause field. The choice in raTipo drives the rest through
 * FlAnimal: which table is searched, which key is read and which checks apply. CarregaHistorico
 * has to run for the current animal before ValidaDatas, which judges the date against Historico.
 * Refusals show their message and then throw EAbortSilencioso, so the calling action stops without
 * a second message.
 */
#include "events/sows/TfmrBaseOcorrenciaIAE.h"

#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/app/GlobaisGranja.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdPanel.h"
#include "registrations/TfmrCadCausaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/MarcaPreDescarte.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

namespace {
constexpr int kRotulo = 20, kCampo = 130, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
}  // namespace

TfmrBaseOcorrenciaIAE::TfmrBaseOcorrenciaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    resize(460, 240);
    QWidget* p = vdPanel1;
    raTipo = new TvdRadioGroup(p);
    raTipo->setObjectName(QStringLiteral("raTipo"));
    raTipo->SetColumns(2);
    raTipo->SetItems({QStringLiteral("Fêmea"), QStringLiteral("Reprodutor")});
    // FlAnimal depends on this order of the items: index 1 is the boar.
    raTipo->SetItemIndex(0);
    raTipo->setGeometry(kRotulo, kTopo, 300, 34);

    seAnimal = new TvdSearch(p);
    seAnimal->setObjectName(QStringLiteral("seAnimal"));
    seAnimal->resize(150, 21);
    stId1 = new TvdStaticText(QStringLiteral("&Fêmea"), p);
    stId1->setObjectName(QStringLiteral("stId1"));
    stId1->SetvdRequiredField(true);
    stId1->vdGenero = geFeminino;
    stId1->SetFocusControl(seAnimal);
    seAnimal->OnExit = [this](QObject* s) { eventoSaidaPeloBotaoCancelar(s); };

    daOcorrencia = new TvdDate(p);
    daOcorrencia->setObjectName(QStringLiteral("daOcorrencia"));
    daOcorrencia->resize(100, 21);
    stdaOcorrencia = new TvdStaticText(QStringLiteral("&Data"), p);
    stdaOcorrencia->setObjectName(QStringLiteral("stdaOcorrencia"));
    stdaOcorrencia->SetvdRequiredField(true);
    stdaOcorrencia->vdGenero = geFeminino;
    stdaOcorrencia->SetFocusControl(daOcorrencia);

    stId1->setGeometry(kRotulo, LinhaControle(0), 105, 21);
    seAnimal->move(kCampo, LinhaControle(0));
    stdaOcorrencia->setGeometry(kRotulo, LinhaControle(1), 105, 21);
    daOcorrencia->move(kCampo, LinhaControle(1));
    PrimeiroControle = seAnimal;
}

// Creates the field in the pointers of the caller, so each subclass keeps its own members. It
// occupies row 2, right below the date.
void TfmrBaseOcorrenciaIAE::CriaCampoCausa(TvdSearch*& se, TvdStaticText*& st, bool morte) {
    QWidget* p = vdPanel1;
    se = new TvdSearch(p);
    se->setObjectName(QStringLiteral("seCausa"));
    se->resize(250, 21);
    st = new TvdStaticText(QStringLiteral("&Causa"), p);
    st->setObjectName(QStringLiteral("stCausa"));
    st->SetvdRequiredField(true);
    st->vdGenero = geFeminino;
    st->SetFocusControl(se);
    st->setGeometry(20, LinhaControle(2), 105, 21);
    se->move(130, LinhaControle(2));
    se->SetvdFormName(QStringLiteral("fmrCadCausaIAE"));
    // morte is captured by value because the handler runs long after this call has returned. The
    // kind of animal is not captured; ConfiguraCadastroCausa reads it when the form opens.
    se->EventosCadastro.vdOnAfterCreateForm = [this, morte](QObject*, QWidget* f) { ConfiguraCadastroCausa(f, morte); };
}

// Points the search at the females or the boars according to FlAnimal, and changes the label to
// match. The constructor ties no handler to raTipo, so this has to be called again after the
// choice changes. colunasExtra and ordemMatrizes affect the females only.
void TfmrBaseOcorrenciaIAE::ConfiguraPesquisaOcorrencia(const TmrCustomSQL::TFiltroMatrizesSelecao& matrizes,
                                                       TFiltroReprodutores reprodutores, const QStringList& colunasExtra,
                                                       const QString& ordemMatrizes) {
    TPresetPesquisa p;
    if (FlAnimal() == QLatin1Char('M')) {
        p.vdTableName = QStringLiteral("emrMatriz");
        p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
        // Column entries are texts in three parts separated by semicolons, beginning with the
        // field and its translated caption; colunasExtra must follow the same form and is placed
        // after the fixed ones.
        ConfiguraPesquisaMatriz(p, TraduzSemAtalho(QStringLiteral("Fêmeas")), {}, false,
                                QStringList{QStringLiteral("nuCiclos;") + TraduzSemAtalho(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                                            QStringLiteral("EstadoReprodutivo;") + TraduzSemAtalho(QStringLiteral("Estado Reprod.")) +
                                                QStringLiteral(";100"),
                                            QStringLiteral("Situacao;") + TraduzSemAtalho(QStringLiteral("Situação")) + QStringLiteral(";100")} +
                                    colunasExtra);
        AplicaPresetPesquisa(seAnimal, p);
        mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, matrizes);
        // Added at the end of the SQL just built, so the text must be a complete clause that can
        // stand last.
        if (!ordemMatrizes.isEmpty()) seAnimal->Config.vdSQL << ordemMatrizes;
        stId1->setText(QStringLiteral("&Fêmea"));
        stId1->vdGenero = geFeminino;
    } else {
        p.vdTableName = QStringLiteral("emrReprodutor");
        p.vdPrimaryKeyName = QStringLiteral("Rep.cdReprodutor");
        p.vdSearchFormCaption = TraduzSemAtalho(ContextoGranja.Termo(3).plural);
        ConfiguraPesquisaAnimal(p, false);
        AplicaPresetPesquisa(seAnimal, p);
        // The filter was received by value, so these two settings override whatever the caller
        // chose without changing its copy.
        reprodutores.flEhSemen = QStringLiteral("N");
        reprodutores.ordem = 2;
        mrSQLFirebird.RetornaReprodutores(seAnimal->Config.vdSQL, reprodutores);
        stId1->setText(QStringLiteral("&") + Traduz(ContextoGranja.TermoReprodutor()));
        stId1->vdGenero = geMasculino;
    }
}

// The 44 clears the radio group, 34 high, with a gap of 10. Rows are 27 apart, so row 0 is at
// kTopo + 44 and row 2 at kTopo + 98.
int TfmrBaseOcorrenciaIAE::LinhaControle(int n) const { return kTopo + 44 + n * kLinha; }

void TfmrBaseOcorrenciaIAE::FormCreate() { TfmrFormConfirmarCancelarCadFase::FormCreate(); }

QString TfmrBaseOcorrenciaIAE::NomeEvento() const { return RetornaNomeEvento(m_operacao); }

QChar TfmrBaseOcorrenciaIAE::FlAnimal() const {
    // Whatever is not index 1 counts as female, including no selection.
    return raTipo->ItemIndex() == 1 ? QLatin1Char('R') : QLatin1Char('M');
}

// Returns an empty text alike for no animal typed, a field the lookup lacks and a NULL, so callers
// need a single test. With the field blank the lookup is not consulted.
QString TfmrBaseOcorrenciaIAE::CampoAnimal(const QString& campo) {
    if (seAnimal->text().trimmed().isEmpty()) return {};
    const TvdField f = seAnimal->RetornaCampo(campo);
    return f.Existe() && !f.IsNull() ? f.AsString().trimmed() : QString();
}

QString TfmrBaseOcorrenciaIAE::CdAnimal() {
    return CampoAnimal(FlAnimal() == QLatin1Char('M') ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"));
}

void TfmrBaseOcorrenciaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrOcorrencia"));
    SetCampoChave(QStringLiteral("cdOcorrencia"));
    // The key has no control on the form.
    ControleChave = nullptr;
}

void TfmrBaseOcorrenciaIAE::PreparaTela() {
    GaranteCriacao();
    seAnimal->SetvdConnection(Ciclo.Conexao());
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // Outside insertion the animal and its kind are locked, so an existing occurrence cannot be
    // moved to another animal.
    if (Operacao() != QLatin1Char('I')) {
        seAnimal->setEnabled(false);
        raTipo->setEnabled(false);
    }
}

// Gives -1 for an insertion and for a key that is not a number; CarregaHistorico passes it on to
// locate the record.
int TfmrBaseOcorrenciaIAE::ChaveRegistro() {
    if (Operacao() == QLatin1Char('I')) return -1;
    bool ok = false;
    const int k = PegaValorChave().trimmed().toInt(&ok);
    return ok ? k : -1;
}

// The counterpart of CampoAnimal for the record being edited, with the same empty result for a
// missing field or NULL. It also copes with no dataset or one without rows.
QString TfmrBaseOcorrenciaIAE::CampoRegistro(const QString& campo) {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return {};
    const TvdField f = dsDadosCad->FindField(campo);
    return f.Existe() && !f.IsNull() ? f.AsString().trimmed() : QString();
}

// Empties the history before anything else, so with no animal or connection it does not keep the
// previous animal's events. Localiza works on what Carrega read and must come after it.
void TfmrBaseOcorrenciaIAE::CarregaHistorico() {
    Historico.Limpa();
    const QString animal = CdAnimal();
    if (animal.isEmpty() || !Ciclo.Conexao()) return;
    // With m_ateAmanha the limit is one day later: on 10 March events up to the 11th are
    // requested.
    const QDate limite = m_ateAmanha ? HojePrograma().addDays(1) : HojePrograma();
    Historico.Carrega(*Ciclo.Conexao(), FlAnimal(), animal, m_operacao, limite);
    Historico.Localiza(Operacao(), m_operacao, ChaveRegistro());
}

bool TfmrBaseOcorrenciaIAE::SaindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

void TfmrBaseOcorrenciaIAE::ValidaDatas() {
    // Leaving the date by way of Cancelar must not raise a refusal that would hold the user in the
    // form.
    if (SaindoParaCancelar()) return;
    const QDate data = daOcorrencia->GetData();
    if (!data.isValid() || seAnimal->text().trimmed().isEmpty()) return;
    // Remains invalid, meaning no entry date to check, for boars, when m_checaEntrada is off and
    // when the female has none recorded.
    QDate entrada;
    if (m_checaEntrada && FlAnimal() == QLatin1Char('M')) {
        const QString e = CampoAnimal(QStringLiteral("dtEntrada"));
        if (!e.isEmpty()) entrada = seAnimal->RetornaCampo(QStringLiteral("dtEntrada")).AsDate();
    }
    const TRecusaDataOcorrencia r = Historico.AvaliaData(data, Operacao(), NomeEvento(), entrada);
    if (!r.recusado) return;
    ::MensagemErro(r.resultado.mensagem, r.resultado.valores);
    if (r.limpaData) daOcorrencia->SetData(QDate());
    // Focus goes back to the date only if it can take it; the exception then stops the caller.
    if (daOcorrencia->isEnabled() && daOcorrencia->isVisible()) daOcorrencia->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrBaseOcorrenciaIAE::MarcaPreDescarte() {
    // The warning concerns females being inserted; boars and existing records leave the label and
    // PreDescarte untouched.
    if (Operacao() != QLatin1Char('I') || FlAnimal() != QLatin1Char('M')) return;
    const QString animal = CdAnimal();
    if (animal.isEmpty()) return;
    PreDescarte = AplicaMarcaPreDescarte(stId1, seAnimal, CampoAnimal(QStringLiteral("flPreDescarte")), Ciclo.Conexao(),
                                         animal.toInt(), PreDescarte);
}

// Checks the days between inicio and the typed date against the configured limits. An interval
// with either date missing is skipped, but missing limits are refused, so a lost parameter cannot
// let a date through unchecked.
void TfmrBaseOcorrenciaIAE::ValidaIntervalo(const QString& nmTela, int fase, const TLimiteLido* campo, const QDate& inicio,
                                            const QString& eventoInicio, const QString& eventoFim, const QString& animal) {
    const QDate data = daOcorrencia->GetData();
    if (!data.isValid() || !inicio.isValid() || !Ciclo.Conexao()) return;
    TLimitesValidacao l;
    if (!campo || !LeLimitesOcorrencia(*Ciclo.Conexao(), nmTela, fase, *campo, l)) {
        ::MensagemErro(QStringLiteral("Parâmetro de validação não encontrado."));
        throw EAbortSilencioso();
    }
    // The count is signed: from 1 to 11 March it is 10, and a date before inicio gives a negative
    // number.
    ValidaLimitesCampo(l, daOcorrencia, stdaOcorrencia, static_cast<int>(inicio.daysTo(data)), animal, eventoInicio, eventoFim,
                       inicio);
}

// Prepares the cause form opened from the search so that the new cause suits this occurrence:
// death or cull, and the animal's kind, are ticked and locked. A form of another class gets only
// the common handling.
void TfmrBaseOcorrenciaIAE::ConfiguraCadastroCausa(QWidget* form, bool morte) {
    eventoOnAfterCreateForm(this, form);
    auto* causa = qobject_cast<TfmrCadCausaIAE*>(form);
    if (!causa) return;
    TvdCheckBox* evento = morte ? causa->cbMorte : causa->cbDescarte;
    evento->SetChecked(true);
    evento->setEnabled(false);
    const bool boar = FlAnimal() == QLatin1Char('R');
    TvdCheckBox* kind = boar ? causa->ckReprodutor : causa->ckMatriz;
    kind->SetChecked(true);
    kind->setEnabled(false);
    (boar ? causa->btReprodutor : causa->btMatriz)->setEnabled(false);
}
