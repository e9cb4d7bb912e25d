/*
 * Entry form for a reproductive loss of a gestating sow, with the kind of loss given from outside
 * through DefinePerda. PreparaTela chooses which sows can be picked, and a successful lookup loads
 * the sow's history and finds the covering the loss belongs to. That covering, kept in cdCobertura
 * and dtCobertura, feeds the interval check and is written with the record. An unknown covering is
 * held as -1 and an invalid date, which skips the interval check and saves an empty code.
 */
#include "events/sows/TfmrCadPerdaReprodutivaIAE.h"

#include "events/sows/LimitesPerdas.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/EventosMatriz.h"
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

namespace {
// Left edges of the label and field columns: labels 165 wide starting at 20 end at 185, 5 before
// the fields.
constexpr int kRotulo = 20, kCampo = 190;
}  // namespace

TfmrCadPerdaReprodutivaIAE::TfmrCadPerdaReprodutivaIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadPerdaReprodutivaIAE"));
    setWindowTitle(QStringLiteral("Perda Reprodutiva"));
    raTipo->hide();
    // only sows here: the rows start where the kind would be
    const int y0 = raTipo->y();
    // The base form's own controls are moved rather than recreated; the rows sit 27 apart, at y0,
    // y0 + 27 and y0 + 54.
    stId1->setText(QStringLiteral("Matri&z"));
    stId1->setGeometry(kRotulo, y0, 165, 21);
    seAnimal->move(kCampo, y0);
    stdaOcorrencia->setText(QStringLiteral("&Data da ocorrência"));
    stdaOcorrencia->setGeometry(kRotulo, y0 + 27, 165, 21);
    daOcorrencia->move(kCampo, y0 + 27);
    edObs = new TvdEdit(vdPanel1);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(60);
    edObs->setGeometry(kCampo, y0 + 54, 250, 21);
    stObs = new TvdStaticText(QStringLiteral("O&bservação"), vdPanel1);
    stObs->setObjectName(QStringLiteral("stObs"));
    stObs->vdGenero = geFeminino;
    stObs->SetFocusControl(edObs);
    stObs->setGeometry(kRotulo, y0 + 54, 165, 21);
    seAnimal->vdAfterLookup = [this](QObject*) { seMatrizvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seMatrizvdOnLookupError(mostra); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    // The height is the top of the last row, plus its 21, plus 100 left below it.
    resize(480, y0 + 54 + 21 + 100);
}

// Call this before any check or save: the kind selects the interval limits and is stored in the
// record. The operation character is built by adding to '0', so kind 3 gives '3'; only 0 to 9
// yield a digit.
void TfmrCadPerdaReprodutivaIAE::DefinePerda(int tipo, const QString& nmCampo) {
    m_tipo = tipo;
    m_nmCampo = nmCampo;
    SetOperacaoOcorrencia(QChar(QLatin1Char(static_cast<char>('0' + tipo))));
}

void TfmrCadPerdaReprodutivaIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    ConfiguraPesquisaMatriz(p, TraduzSemAtalho(QStringLiteral("Matrizes Gestantes")), {}, false,
                            {QStringLiteral("nuCiclos;") + TraduzSemAtalho(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("EstadoReprodutivo;") + TraduzSemAtalho(QStringLiteral("Estado Reprod.")) + QStringLiteral(";100")});
    AplicaPresetPesquisa(seAnimal, p);
}

void TfmrCadPerdaReprodutivaIAE::SetaInfoTabela() { TfmrBaseOcorrenciaIAE::SetaInfoTabela(); }

void TfmrCadPerdaReprodutivaIAE::PreparaTela() {
    GaranteCriacao();  // the lookup preset of the creation must not replace the list below
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.situacoes = QStringLiteral("A");
    f.estados = QStringLiteral("G");
    f.marras = true;
    f.ordem = QStringLiteral("M.Id1");
    if (Operacao() != QLatin1Char('I')) {
        // the record's sow whatever her state now
        f = {};
        // With no record loaded, the code -1 is passed so that the filter still names one sow
        // instead of being left without a code.
        f.cdMatriz = dsDadosCad && !dsDadosCad->IsEmpty() ? CampoRegistro(QStringLiteral("cdMatriz")) : QStringLiteral("-1");
        // Set again because the reset above also wiped this flag.
        f.marras = true;
    }
    mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, f);
    TfmrBaseOcorrenciaIAE::PreparaTela();
}

// The old covering is dropped first, so an emptied field or a sow without one cannot keep the
// previous sow's. A new record takes the sow's last covering; an existing one keeps the covering
// stored in it, even if she has been mated since.
void TfmrCadPerdaReprodutivaIAE::seMatrizvdAfterLookup() {
    Historico.Limpa();
    cdCobertura = -1;
    dtCobertura = {};
    if (seAnimal->text().trimmed().isEmpty()) return;
    CarregaHistorico();
    const QString matriz = CdAnimal();
    TvdQuery& q = qyGeral();
    if (Operacao() == QLatin1Char('I')) {
        MarcaPreDescarte();
        if (mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, matriz, QDate())) {
            cdCobertura = static_cast<int>(q.FieldByName(QStringLiteral("Codigo")).AsInteger());
            dtCobertura = q.FieldByName(QStringLiteral("Data")).AsDate();
        }
    } else {
        const QString cobertura = CampoRegistro(QStringLiteral("cdCobertura"));
        if (!cobertura.isEmpty() && mrSQLFirebird.Seek(q, QStringLiteral("emrCobertura"), {}, {QStringLiteral("dtCobertura")},
                                                       {QStringLiteral("cdCobertura")}, {TmrCustomSQL::CodigoSQL(cobertura)})) {
            cdCobertura = cobertura.toInt();
            dtCobertura = q.FieldByName(QStringLiteral("dtCobertura")).AsDate();
        }
    }
    // The date may have been entered before the sow, so the check made on leaving the date is
    // repeated now that the covering is known.
    ValidaDatasEIntervalo();
}

// The standard message stays on unless a specific explanation is found; without a connection none
// can be looked up.
void TfmrCadPerdaReprodutivaIAE::seMatrizvdOnLookupError(bool& mostraMensagem) {
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    const TRecusaMatriz r = ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::PerdaReprodutiva, QLatin1Char('M'),
                                                    seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    // Turned off so that the user sees one message, not two.
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadPerdaReprodutivaIAE::daOcorrenciaExit() { ValidaDatasEIntervalo(); }

// Shared by the lookup, the date's exit and the confirmation. It returns silently while cancelling
// or when the sow or date is missing, so it can run at any stage of data entry but does not
// enforce required fields.
void TfmrCadPerdaReprodutivaIAE::ValidaDatasEIntervalo() {
    if (SaindoParaCancelar() || !daOcorrencia->GetData().isValid() || seAnimal->text().trimmed().isEmpty()) return;
    ValidaDatas();
    // Without a covering date there is nothing to measure the interval from, so only the dates are
    // checked.
    if (dtCobertura.isValid())
        ValidaIntervalo(PegaNomeTela(), cdFase, &LimitePerdaReprodutiva(m_tipo), dtCobertura, Traduz(QStringLiteral("Cobertura")), NomeEvento(),
                        Traduz(QStringLiteral("matriz")));
}

void TfmrCadPerdaReprodutivaIAE::ValidaCamposObrigatorios() {
    TfmrBaseOcorrenciaIAE::ValidaCamposObrigatorios();
    ValidaDatasEIntervalo();
}

void TfmrCadPerdaReprodutivaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    seAnimal->PesquisaCodigo(CampoRegistro(QStringLiteral("cdMatriz")));
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
    edObs->setText(CampoRegistro(QStringLiteral("Obs")));
}

void TfmrCadPerdaReprodutivaIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    TOcorrenciaMatriz o;
    o.modo = Operacao();
    o.cdTipoOcorrencia = m_tipo;
    // A new record uses the form's code, an existing one the key of the record being edited.
    o.cdOcorrencia = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    o.cdEmpresa = vdAplicacao.GetEmpresa();
    o.cdMatriz = CdAnimal();
    // The -1 marker must not reach the database as a code: -1 becomes an empty string, while 57
    // becomes "57".
    o.cdCobertura = cdCobertura > 0 ? QString::number(cdCobertura) : QString();
    o.Obs = edObs->text().trimmed();
    o.dtOcorrencia = daOcorrencia->GetData();
    mrSQLFirebird.InsereOcorrenciaMatriz(qyGeral(), o);
}

void TfmrCadPerdaReprodutivaIAE::ExcluiDados() {
    // The sow's code comes from the record rather than from the lookup field, and her state is
    // restored before the base class carries out the deletion.
    mrSQLFirebird.VoltaGestante(qyGeral(), CampoRegistro(QStringLiteral("cdMatriz")));
    TfmrBaseOcorrenciaIAE::ExcluiDados();
}

void TfmrCadPerdaReprodutivaIAE::LimpaCampos() {
    LimpaAlertas();
    seAnimal->Clear();
    daOcorrencia->SetData(QDate());
    edObs->clear();
    Historico.Limpa();
    // Reset explicitly, so that clearing the form does not depend on the sow field raising its
    // lookup event.
    cdCobertura = -1;
    dtCobertura = {};
}

void TfmrCadPerdaReprodutivaIAE::FormClose() {
    SetAtualizaContadoresAlerta(true);
    SetAtualizaContadorPainel(false, -1);
    TfmrBaseOcorrenciaIAE::FormClose();
}
