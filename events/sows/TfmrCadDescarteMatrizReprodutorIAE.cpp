/*
 * Drives the entry, change and deletion of a discard. The kind radio decides which animals and
 * causes can be picked, and choosing an animal, a cause or a date runs the checks that tie them
 * together: history, dates, cause and interval. When the cause has a loss type (TipoPerdaDaCausa
 * not 0), a gestating female brings up the notice and the time since her covering is held to a
 * limit. ValidaCamposObrigatorios repeats these checks on the final values, and the record is then
 * written through mrSQLFirebird. Changing the kind clears the animal, so code that fills the
 * screen must set the kind first.
 */
#include "events/sows/TfmrCadDescarteMatrizReprodutorIAE.h"

#include "core/herd/LimitesValidacao.h"
#include "events/sows/LimitesPerdas.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaOcorrencia.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
constexpr int kRotulo = 20, kCampo = 130, kAlturaAtencao = 70;

}  // namespace

TfmrCadDescarteMatrizReprodutorIAE::TfmrCadDescarteMatrizReprodutorIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadDescarteMatrizReprodutorIAE"));
    setWindowTitle(QStringLiteral("Descarte"));
    SetOperacaoOcorrencia(QLatin1Char('2'));
    SetHistoricoAteAmanha(true);
    QWidget* p = vdPanel1;

    CriaCampoCausa(seCausa, stCausa, false);

    gbObservacao = new TGroupBox(QStringLiteral("OBSERVAÇÃO"), p);
    gbObservacao->setObjectName(QStringLiteral("gbObservacao"));
    gbObservacao->setGeometry(kRotulo, LinhaControle(3) + 6, 410, 84);
    lbAtencao1 = new QLabel(gbObservacao);
    lbAtencao1->setObjectName(QStringLiteral("lbAtencao1"));
    lbAtencao1->setWordWrap(true);
    lbAtencao1->setGeometry(10, 18, 390, 60);

    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->setGeometry(kRotulo, gbObservacao->y() + gbObservacao->height() + 6, 410, kAlturaAtencao);
    vdLabel1 = new QLabel(gbAtencao);
    vdLabel1->setObjectName(QStringLiteral("vdLabel1"));
    vdLabel1->setWordWrap(true);
    vdLabel1->setGeometry(10, 18, 390, kAlturaAtencao - 22);

    // The handlers are set after the controls exist and call plain methods of this class.
    // PreencheCampos and VerificaCausa take the cause's handler off for a moment and put it back,
    // so a step added to it does not run during those lookups.
    raTipo->OnClick = [this] { raTipoClick(); };
    seAnimal->vdAfterLookup = [this](QObject*) { seAnimalvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seAnimalvdOnLookupError(mostra); };
    seCausa->vdAfterLookup = [this](QObject*) { seCausavdAfterLookup(); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    resize(460, gbAtencao->y() + kAlturaAtencao + 90);
}

QString TfmrCadDescarteMatrizReprodutorIAE::NomeEvento() const { return Traduz(QStringLiteral("Descarte")); }

void TfmrCadDescarteMatrizReprodutorIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    // The height is taken with room for the notice included. mostraAtencao derives both window
    // sizes from it, and while it is still 0 that method leaves the window size alone.
    m_alturaCheia = height();
    const QString termo = ContextoGranja.TermoReprodutor();
    raTipo->SetItems({Traduz(QStringLiteral("Fêmea")), Traduz(termo)});
    raTipo->SetItemIndex(0);
    lbAtencao1->setText(Traduz(QStringLiteral("Ao registrar a venda de uma matriz ou %p, o sistema gera automaticamente o descarte do "
                                              "animal. Se a venda ocorreu no mesmo dia do descarte, você pode sair dessa tela e ir "
                                              "diretamente para a tela de cadastro de venda."))
                            .replace(QStringLiteral("%p"), termo.toLower()));
    gbAtencao->hide();
}

// Hiding the notice also takes its space away: the box's 70 pixels plus the gap of 6 above it, so
// the window becomes 76 pixels shorter than m_alturaCheia. Sizes are computed from the full height
// and not from the current one, so repeated calls do not shrink it further.
void TfmrCadDescarteMatrizReprodutorIAE::mostraAtencao(bool mostra) {
    gbAtencao->setVisible(mostra);
    if (m_alturaCheia > 0) resize(width(), mostra ? m_alturaCheia : m_alturaCheia - kAlturaAtencao - 6);
}

void TfmrCadDescarteMatrizReprodutorIAE::PreparaTela() {
    seCausa->SetvdConnection(Ciclo.Conexao());
    TPresetPesquisa causa;
    causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
    ConfiguraPesquisaCausa(causa, Ciclo.Conexao());
    causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
    AplicaPresetPesquisa(seCausa, causa);
    TfmrBaseOcorrenciaIAE::PreparaTela();
    // A new record has no stored kind, so the lists are built here for the kind preselected in
    // FormCreate. For a stored discard PreencheCampos calls raTipoClick itself, once it knows the
    // kind.
    if (Operacao() == QLatin1Char('I')) {
        raTipoClick();
        mostraAtencao(false);
    }
}

// Loads the causes that fit the animal: flReprodutor for a boar, flMatriz for a sow, and flMarra
// for a female whose nuCiclos is 0. The cycles are known only after an animal is chosen, which is
// why seAnimalvdAfterLookup calls this again after raTipoClick has done so.
void TfmrCadDescarteMatrizReprodutorIAE::carregaCausas() {
    const bool boar = FlAnimal() == QLatin1Char('R');
    QString coluna = boar ? QStringLiteral("flReprodutor") : QStringLiteral("flMatriz");
    if (!boar && CampoAnimal(QStringLiteral("nuCiclos")) == QLatin1String("0")) coluna = QStringLiteral("flMarra");
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("2"), coluna, boar ? QLatin1Char('N') : QLatin1Char('S'),
                                              Operacao() == QLatin1Char('I'), {});
}

void TfmrCadDescarteMatrizReprodutorIAE::raTipoClick() {
    seAnimal->Clear();
    const bool insercao = Operacao() == QLatin1Char('I');
    // A new discard may pick only animals in situation A. The other modes must also find animals
    // that have left the herd, since the animal of a stored discard is itself in situation D.
    const QString situacoes = insercao ? QStringLiteral("A") : QStringLiteral("A,D,M,V");
    TmrCustomSQL::TFiltroMatrizesSelecao matrizes;
    matrizes.situacoes = situacoes;
    if (insercao) matrizes.estados = QStringLiteral("V,G");
    matrizes.marras = true;
    TFiltroReprodutores reprodutores;
    reprodutores.situacoes = situacoes;
    // pre-culled females first
    ConfiguraPesquisaOcorrencia(matrizes, reprodutores,
                                {QStringLiteral("PreDescarte;") + TraduzSemAtalho(QStringLiteral("Pré-Descarte")) + QStringLiteral(";80")},
                                QStringLiteral("ORDER BY IIF(M.flPreDescarte='S',0,1), M.Id1"));
    carregaCausas();
}

QString TfmrCadDescarteMatrizReprodutorIAE::cdCausa() {
    if (seCausa->text().trimmed().isEmpty()) return {};
    const TvdField f = seCausa->RetornaCampo(QStringLiteral("cdCausa"));
    return f.Existe() && !f.IsNull() ? f.AsString().trimmed() : QString();
}

// The order matters. The cause list is rebuilt first because VerificaCausa looks the chosen cause
// up again in it. Any of the checks may abort, and then the later ones do not run.
void TfmrCadDescarteMatrizReprodutorIAE::seAnimalvdAfterLookup() {
    if (seAnimal->text().trimmed().isEmpty()) {
        Historico.Limpa();
        return;
    }
    carregaCausas();
    CarregaHistorico();
    ValidaDatas();
    VerificaCausa();
    VerificaIntervalo();
}

// Leaves the control's own message on unless ExplicaRecusaOcorrencia can say why this animal is
// refused. Then that explanation is shown and the generic message is turned off, so the user sees
// one message and not two.
void TfmrCadDescarteMatrizReprodutorIAE::seAnimalvdOnLookupError(bool& mostraMensagem) {
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    const TRecusaMatriz r =
        ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::Descarte, FlAnimal(), seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadDescarteMatrizReprodutorIAE::daOcorrenciaExit() {
    if (seAnimal->text().trimmed().isEmpty()) return;
    ValidaDatas();
    VerificaIntervalo();
}

void TfmrCadDescarteMatrizReprodutorIAE::seCausavdAfterLookup() { VerificaCausa(); }

// Runs after either the animal or the cause changes, since the notice depends on both. It needs a
// female in state G and a cause with a loss type, so a boar with the same cause hides it.
void TfmrCadDescarteMatrizReprodutorIAE::VerificaCausa() {
    const QString causa = cdCausa();
    const bool temAnimal = !seAnimal->text().trimmed().isEmpty();
    if (Operacao() == QLatin1Char('I') && temAnimal && !causa.isEmpty()) {
        // the list of the kind may no longer hold the cause (a boar after a female's cause)
        const auto depois = seCausa->vdAfterLookup;
        // The cause's own handler is this method, so it is taken off during the lookup to keep the
        // call from entering itself again.
        seCausa->vdAfterLookup = nullptr;
        const int r = seCausa->PesquisaCodigo(causa);
        seCausa->vdAfterLookup = depois;
        if (r != 0) throw EAbortSilencioso();
    }
    const bool perda = temAnimal && !causa.isEmpty() && TipoPerdaDaCausa(causa) != 0 && FlAnimal() == QLatin1Char('M') &&
                       CampoAnimal(QStringLiteral("flEstadoReprodutivo")) == QLatin1String("G");
    if (perda) {
        const QString nome = seCausa->RetornaCampo(QStringLiteral("nmCausa")).AsString().trimmed().toLower();
        vdLabel1->setText(Traduz(QStringLiteral("Você está registrando um descarte de matriz por \"%p\".Como a matriz está gestante, a "
                                                "ocorrência de \"%p\" será gerada automaticamente pelo Mirel."),
                                 QStringLiteral("TEXTO_ATENCAO_PERDA_REPRODUTIVA"))
                              .replace(QStringLiteral("%p"), nome));
    }
    mostraAtencao(perda);
}

// Returns without a check when the animal is not a female, when the date, animal or cause is
// missing, or when the cause has no loss type. On entry the covering is inferred from state G; for
// a stored discard it is read from the record's cdCobertura, because the female's present state no
// longer tells how she was then.
void TfmrCadDescarteMatrizReprodutorIAE::VerificaIntervalo() {
    if (FlAnimal() != QLatin1Char('M') || !daOcorrencia->GetData().isValid()) return;
    const QString animal = CdAnimal(), causa = cdCausa();
    if (animal.isEmpty() || causa.isEmpty()) return;
    const bool comCobertura = Operacao() == QLatin1Char('I')
                                  ? CampoAnimal(QStringLiteral("flEstadoReprodutivo")) == QLatin1String("G")
                                  : CampoRegistro(QStringLiteral("cdCobertura")).toInt() > 0;
    const int tipo = TipoPerdaDaCausa(causa);
    if (!comCobertura || tipo == 0) return;
    TvdQuery& q = qyGeral();
    if (!mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, animal, QDate())) return;
    const QDate cobertura = q.FieldByName(QStringLiteral("Data")).AsDate();
    // The limits are those of the loss itself, taken by its type. The type is also the event's
    // code digit, so type 3 asks RetornaNomeEvento for '3'; this holds only for types of one
    // digit.
    const TLimiteLido& linha = LimitePerdaReprodutiva(tipo);
    ValidaIntervalo(linha.nmTelas.first(), -1, &linha, cobertura, Traduz(QStringLiteral("Cobertura")),
                    RetornaNomeEvento(QChar(QLatin1Char('0' + tipo))), Traduz(QStringLiteral("fêmea")));
}

void TfmrCadDescarteMatrizReprodutorIAE::ValidaCamposObrigatorios() {
    TfmrBaseOcorrenciaIAE::ValidaCamposObrigatorios();
    ValidaDatas();
    VerificaCausa();
    VerificaIntervalo();
}

void TfmrCadDescarteMatrizReprodutorIAE::LimpaCampos() {
    // the date and the cause stay for the next discard
    seAnimal->Clear();
    stdaOcorrencia->SetvdMostraAlerta(false);
    Historico.Limpa();
    // The cause is kept, so a notice already showing stays up when that cause has a loss type and
    // is hidden otherwise.
    if (TipoPerdaDaCausa(cdCausa()) == 0) mostraAtencao(false);
}

void TfmrCadDescarteMatrizReprodutorIAE::FocaPrimeiroControle() {
    if (daOcorrencia->GetData().isValid() && seAnimal->isVisible() && seAnimal->isEnabled()) {
        seAnimal->setFocus(Qt::OtherFocusReason);
        return;
    }
    TfmrBaseOcorrenciaIAE::FocaPrimeiroControle();
}

// Kind, date and cause go in before the animal. The kind comes first because raTipoClick clears
// the animal, and the animal comes last because its lookup runs the checks that read the date and
// the cause.
void TfmrCadDescarteMatrizReprodutorIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const bool boar = CampoRegistro(QStringLiteral("flAnimal")) != QLatin1String("M");
    raTipo->SetItemIndex(boar ? 1 : 0);
    raTipoClick();
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
    const QString causa = CampoRegistro(QStringLiteral("cdCausa"));
    if (!causa.isEmpty()) {
        const auto depois = seCausa->vdAfterLookup;
        seCausa->vdAfterLookup = nullptr;
        seCausa->PesquisaCodigo(causa);
        seCausa->vdAfterLookup = depois;
    }
    seAnimal->PesquisaCodigo(CampoRegistro(boar ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz")));
}

void TfmrCadDescarteMatrizReprodutorIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    TDescarte d;
    d.modo = Operacao();
    d.flAnimal = FlAnimal();
    d.cdAnimal = CdAnimal();
    d.cdOcorrencia = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    d.data = daOcorrencia->GetData();
    bool ok = false;
    const int causa = cdCausa().toInt(&ok);
    // A cause that is empty or not a number is passed as -1.
    d.cdCausa = ok ? causa : -1;
    mrSQLFirebird.GravaVendaDescarte(qyGeral(), d);
}

// The linked loss is read before anything is deleted, because the link is held in the discard's
// own row. ExcluiDescarte then gets the animal and the loss, and the base class deletes last. An
// empty perda means that no loss was linked.
void TfmrCadDescarteMatrizReprodutorIAE::ExcluiDados() {
    const QChar fl = CampoRegistro(QStringLiteral("flAnimal")) == QLatin1String("M") ? QLatin1Char('M') : QLatin1Char('R');
    const QString animal = CampoRegistro(fl == QLatin1Char('M') ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"));
    // the linked loss as stored now, not as the hub's list last read it
    QString perda;
    TvdQuery& q = qyGeral();
    if (mrSQLFirebird.Seek(q, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("cdPerdaReprodRelacionada")},
                           {QStringLiteral("cdOcorrencia")}, {TmrCustomSQL::CodigoSQL(PegaValorChave())}) &&
        !q.FieldByName(QStringLiteral("cdPerdaReprodRelacionada")).IsNull())
        perda = q.FieldByName(QStringLiteral("cdPerdaReprodRelacionada")).AsString().trimmed();
    mrSQLFirebird.ExcluiDescarte(qyGeral(), fl, animal, perda);
    TfmrBaseOcorrenciaIAE::ExcluiDados();
}

void TfmrCadDescarteMatrizReprodutorIAE::FormClose() {
    SetAtualizaContadoresAlerta(true);
    SetAtualizaContadorPainel(false, -1);
    TfmrBaseOcorrenciaIAE::FormClose();
}
