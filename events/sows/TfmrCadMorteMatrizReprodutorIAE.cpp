/*
 * Records, edits and deletes the death of one sow or boar, with an optional buyer and value when
 * the carcass is used. The type radio decides which animals and causes can be looked up; finding
 * an animal then narrows the causes, loads its history and checks the dates. GravaDados gathers
 * the screen into one TMorteAnimal for mrSQLFirebird, and ExcluiDados has the animal restored
 * before the record goes. The layout depends on whether the usable option is offered and whether
 * its box is ticked, and cbAproveitavelClick keeps group, notes and window height in step with
 * both.
 */
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Integradora.h"
#include "core/herd/NomesEventos.h"
#include "core/text/ControleTraducao.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaOcorrencia.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
constexpr int kRotulo = 20, kCampo = 130;
const QString kGaldrenIdioma = QStringLiteral("4");
}  // namespace

TfmrCadMorteMatrizReprodutorIAE::TfmrCadMorteMatrizReprodutorIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadMorteMatrizReprodutorIAE"));
    setWindowTitle(QStringLiteral("Morte"));
    SetOperacaoOcorrencia(QLatin1Char('1'));
    SetHistoricoAteAmanha(true);
    QWidget* p = vdPanel1;

    CriaCampoCausa(seCausa, stCausa, true);

    cbAproveitavel = new TvdCheckBox(QStringLiteral("&Morte aproveitável"), p);
    cbAproveitavel->setObjectName(QStringLiteral("cbAproveitavel"));
    cbAproveitavel->setGeometry(kCampo, LinhaControle(3), 200, 21);
    cbAproveitavel->OnClick = [this] { cbAproveitavelClick(); };

    gbAproveitavel = new TGroupBox(p);
    gbAproveitavel->setObjectName(QStringLiteral("gbAproveitavel"));
    gbAproveitavel->setGeometry(kRotulo, LinhaControle(4), 410, 76);
    seEntidade = new TvdSearch(gbAproveitavel);
    seEntidade->setObjectName(QStringLiteral("seEntidade"));
    seEntidade->setGeometry(kCampo - kRotulo, 16, 250, 21);
    stEntidade = new TvdStaticText(QStringLiteral("&Comprador"), gbAproveitavel);
    stEntidade->setObjectName(QStringLiteral("stEntidade"));
    stEntidade->setGeometry(10, 16, 95, 21);
    stEntidade->SetFocusControl(seEntidade);
    Valor = new TvdMoney(gbAproveitavel);
    Valor->setObjectName(QStringLiteral("Valor"));
    Valor->SetvdDecimals(2);
    Valor->SetvdPermitionToEmpty(true);
    Valor->setGeometry(kCampo - kRotulo, 43, 110, 21);
    stValor = new TvdStaticText(QStringLiteral("&Valor"), gbAproveitavel);
    stValor->setObjectName(QStringLiteral("stValor"));
    stValor->setGeometry(10, 43, 95, 21);
    stValor->SetFocusControl(Valor);
    connect(Valor, &QLineEdit::textChanged, this, [this] { ValorChange(); });

    gbAtencao = new TGroupBox(QStringLiteral("OBSERVAÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    lbAtencao1 = new QLabel(gbAtencao);
    lbAtencao1->setObjectName(QStringLiteral("lbAtencao1"));
    lbAtencao1->setWordWrap(true);
    lbAtencao1->setGeometry(10, 18, 390, 48);
    lbAtencao2 = new QLabel(gbAtencao);
    lbAtencao2->setObjectName(QStringLiteral("lbAtencao2"));
    lbAtencao2->setWordWrap(true);
    lbAtencao2->setGeometry(10, 68, 390, 48);

    raTipo->OnClick = [this] { raTipoClick(); };
    seAnimal->vdAfterLookup = [this](QObject*) { seAnimalvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seAnimalvdOnLookupError(mostra); };
    daOcorrencia->OnExit = [this](QObject*) { daOcorrenciaExit(); };
    // Row 4, the 76 of the group, a gap of 3, 124 for the notes and 90 below. The 124 must equal
    // the starting m_alturaObservacao, since ajustaObservacao resizes the window by the difference
    // from it.
    resize(460, LinhaControle(4) + 76 + 3 + 124 + 90);
}

QString TfmrCadMorteMatrizReprodutorIAE::NomeEvento() const {
    return FlAnimal() == QLatin1Char('R') ? RetornaNomeEvento(QLatin1Char('A')) : Traduz(QStringLiteral("Morte"));
}

// The order matters here: the note texts must be in place before ajustaObservacao measures them,
// and m_alturaCheia must be read after that resize, because posiciona derives the shorter window
// heights from it.
void TfmrCadMorteMatrizReprodutorIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    const QString termo = ContextoGranja.TermoReprodutor();
    raTipo->SetItems({Traduz(QStringLiteral("Fêmea")), Traduz(termo)});
    raTipo->SetItemIndex(0);
    lbAtencao1->setText(Traduz(QStringLiteral("Ao registrar a morte de uma matriz ou %p, o sistema automaticamente acrescentará no final da "
                                              "identificação do animal o símbolo \"@\" e um número (Exemplo: L-123@1, A01@2, 345@3)."))
                            .replace(QStringLiteral("%p"), termo.toLower()));
    lbAtencao2->setText(Traduz(QStringLiteral("É dessa forma que o sistema libera a identificação do animal para ser usada em outro animal "
                                              "da granja. O número que vem depois do \"@\" indica quantas vezes essa identificação já foi usada."),
                               QStringLiteral("FMRCADVENDAIAE_LBOBS2")));
    ajustaObservacao();
    m_alturaCheia = height();
    // The option is withheld in two cases: the Galdren integrator running in language "4", or a
    // farm in ModoVendaAproveitamento. In the second case ExcluiDados looks for a sale of the
    // animal before it deletes.
    m_ofereceAproveitavel = !((EhIntegradora(Integradoras::Galdren) && GetIdiomaConfigurado() == kGaldrenIdioma) ||
                              ContextoGranja.ModoVendaAproveitamento);
    if (!m_ofereceAproveitavel) {
        cbAproveitavel->SetChecked(false);
        cbAproveitavel->hide();
        gbAproveitavel->hide();
    }
}

// Connections, presets and SQL go in before the base preparation, so the lookups are ready for
// whatever it loads; cbAproveitavelClick runs after it to lay the form out for the box's final
// state.
void TfmrCadMorteMatrizReprodutorIAE::PreparaTela() {
    seCausa->SetvdConnection(Ciclo.Conexao());
    seEntidade->SetvdConnection(Ciclo.Conexao());
    const bool insercao = Operacao() == QLatin1Char('I');
    TPresetPesquisa causa;
    causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
    ConfiguraPesquisaCausa(causa, Ciclo.Conexao());
    causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
    AplicaPresetPesquisa(seCausa, causa);
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, insercao);
    Valor->SetvdSufix(Traduz(QStringLiteral("R$")));
    TfmrBaseOcorrenciaIAE::PreparaTela();
    cbAproveitavelClick();
    // Insertion only: raTipoClick clears the animal and the cause, which on an edit would wipe
    // what PreencheCampos has looked up.
    if (insercao) raTipoClick();
}

void TfmrCadMorteMatrizReprodutorIAE::carregaCausas(const QString& coluna) {
    const bool boar = FlAnimal() == QLatin1Char('R');
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QString(OperacaoOcorrencia()), coluna,
                                              boar ? QLatin1Char('N') : QLatin1Char('S'), Operacao() == QLatin1Char('I'), {});
}

void TfmrCadMorteMatrizReprodutorIAE::raTipoClick() {
    seCausa->Clear();
    seAnimal->Clear();
    const bool insercao = Operacao() == QLatin1Char('I');
    // A saved death has already put the animal in situation M, so an edit must include M to find
    // it; a new death accepts just A and D.
    const QString situacoes = insercao ? QStringLiteral("A,D") : QStringLiteral("A,D,M");
    TmrCustomSQL::TFiltroMatrizesSelecao matrizes;
    matrizes.situacoes = situacoes;
    if (insercao) matrizes.estados = QStringLiteral("V,G");
    matrizes.marras = true;
    matrizes.ordem = QStringLiteral("M.Id1");
    TFiltroReprodutores reprodutores;
    reprodutores.situacoes = situacoes;
    ConfiguraPesquisaOcorrencia(matrizes, reprodutores);
    carregaCausas(FlAnimal() == QLatin1Char('M') ? QStringLiteral("flMatriz") : QStringLiteral("flReprodutor"));
}

// A blank field drops the old history. Otherwise a female with nuCiclos 0 gets the flMarra causes
// and one with 3 gets flMatriz, while boars keep the list raTipoClick gave them. The dates are
// validated last, with the new animal's history loaded.
void TfmrCadMorteMatrizReprodutorIAE::seAnimalvdAfterLookup() {
    if (seAnimal->text().trimmed().isEmpty()) {
        Historico.Limpa();
        return;
    }
    if (FlAnimal() == QLatin1Char('M'))
        carregaCausas(CampoAnimal(QStringLiteral("nuCiclos")) == QLatin1String("0") ? QStringLiteral("flMarra") : QStringLiteral("flMatriz"));
    CarregaHistorico();
    ValidaDatas();
}

// Starts from the lookup's own message and replaces it only when ExplicaRecusaOcorrencia finds a
// reason; with no connection or no explanation, the standard message is still shown.
void TfmrCadMorteMatrizReprodutorIAE::seAnimalvdOnLookupError(bool& mostraMensagem) {
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    const TRecusaMatriz r = ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::Morte, FlAnimal(), seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadMorteMatrizReprodutorIAE::daOcorrenciaExit() { ValidaDatas(); }

// Visibility has to change first: posiciona and ValorChange both read whether the group is hidden.
// PreparaTela and PreencheCampos also call this to bring the form in line with the box.
void TfmrCadMorteMatrizReprodutorIAE::cbAproveitavelClick() {
    const bool aberto = m_ofereceAproveitavel && cbAproveitavel->Checked();
    gbAproveitavel->setVisible(aberto);
    stValor->SetvdRequiredField(aberto);
    posiciona();
    ValorChange();
}

// The notes take the height their texts need at the box's width (a translation may be longer),
// under the box's title; the box and the window follow.
void TfmrCadMorteMatrizReprodutorIAE::ajustaObservacao() {
    const int largura = 390, topo = gbAtencao->fontMetrics().height() + 6;
    const int h1 = lbAtencao1->heightForWidth(largura), h2 = lbAtencao2->heightForWidth(largura);
    lbAtencao1->setGeometry(10, topo, largura, h1);
    lbAtencao2->setGeometry(10, topo + h1 + 6, largura, h2);
    const int altura = topo + h1 + 6 + h2 + 8;
    // Only the difference is added, so a second run with the same texts changes nothing. With topo
    // 22, h1 48 and h2 64, altura is 22 + 48 + 6 + 64 + 8 = 148, and the first run makes the
    // window 148 - 124 = 24 taller.
    resize(width(), height() + altura - m_alturaObservacao);
    m_alturaObservacao = altura;
    gbAtencao->resize(gbAtencao->width(), altura);
}

void TfmrCadMorteMatrizReprodutorIAE::posiciona() {
    const int alturaGrupo = gbAproveitavel->height() + 3;
    // isHidden, not isVisible: until the window is first shown isVisible is false for its
    // children, and an open group would be laid out as closed.
    const bool aberto = !gbAproveitavel->isHidden();
    const int topo = m_ofereceAproveitavel ? gbAproveitavel->y() : cbAproveitavel->y();
    gbAtencao->setGeometry(kRotulo, aberto ? topo + alturaGrupo : topo, 410, m_alturaObservacao);
    // m_alturaCheia is 0 until FormCreate has measured it, and until then no resize is done. With
    // a full height of 500 and the group taking 76 + 3, the closed window is 421 high, or 394 when
    // the option is not offered.
    if (m_alturaCheia > 0) resize(width(), aberto ? m_alturaCheia : m_alturaCheia - alturaGrupo - (m_ofereceAproveitavel ? 0 : 27));
}

void TfmrCadMorteMatrizReprodutorIAE::ValorChange() {
    const bool marca = !gbAproveitavel->isHidden() && Valor->GetValor() <= 0;
    stValor->SetvdMostraAlerta(marca);
}

// The type comes first because raTipoClick clears the lookups and rebuilds their SQL; then the
// animal, whose handler may switch the cause list; and the cause only after that. With no record
// loaded nothing is touched.
void TfmrCadMorteMatrizReprodutorIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const bool boar = CampoRegistro(QStringLiteral("flAnimal")) != QLatin1String("M");
    raTipo->SetItemIndex(boar ? 1 : 0);
    raTipoClick();
    seAnimal->PesquisaCodigo(CampoRegistro(boar ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz")));
    if (!CampoRegistro(QStringLiteral("dtOcorrencia")).isEmpty())
        daOcorrencia->SetData(dsDadosCad->FieldByName(QStringLiteral("dtOcorrencia")).AsDate());
    const QString causa = CampoRegistro(QStringLiteral("cdCausa"));
    if (!causa.isEmpty()) seCausa->PesquisaCodigo(causa);
    TvdQuery& q = qyGeral();
    const QString conta = QString::number(boar ? ContaVendaMorte::Reprodutor : ContaVendaMorte::Matriz);
    // The sale is kept as a finance entry, found by this death's key as origin plus the account
    // for sows or boars. Finding one is what ticks the box; the death record itself is not
    // consulted for it.
    if (mrSQLFirebird.Seek(q, QStringLiteral("evdMovFinanceira"), {}, {QStringLiteral("vlMovimento"), QStringLiteral("cdEntidade")},
                           {QStringLiteral("cdOrigemMovimento"), QStringLiteral("cdConta")},
                           {TmrCustomSQL::CodigoSQL(PegaValorChave()), conta})) {
        const double valor = q.FieldByName(QStringLiteral("vlMovimento")).AsFloat();
        const TvdField entidade = q.FieldByName(QStringLiteral("cdEntidade"));
        const QString cdEntidade = entidade.IsNull() ? QString() : entidade.AsString().trimmed();
        if (m_ofereceAproveitavel) {
            cbAproveitavel->SetChecked(true);
            cbAproveitavelClick();
        }
        Valor->SetValor(valor);
        if (!cdEntidade.isEmpty()) seEntidade->PesquisaCodigo(cdEntidade);
    }
}

void TfmrCadMorteMatrizReprodutorIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    TMorteAnimal m;
    m.modo = Operacao();
    m.cdOcorrencia = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    m.cdEmpresa = vdAplicacao.GetEmpresa();
    m.flAnimal = FlAnimal();
    m.cdAnimal = CdAnimal();
    m.ID1 = CampoAnimal(QStringLiteral("ID1"));
    m.cdCausa = seCausa->text().trimmed().isEmpty() ? QString() : seCausa->RetornaCampo(QStringLiteral("cdCausa")).AsString().trimmed();
    m.dtMorte = daOcorrencia->GetData();
    // The flag needs both the offer and the tick; value and buyer are sent along whatever it says.
    m.aproveitavel = m_ofereceAproveitavel && cbAproveitavel->Checked();
    m.vlVenda = Valor->GetValor();
    m.PesoSaida = 0;
    m.cdEntidade = seEntidade->text().trimmed().isEmpty() ? QString() : seEntidade->RetornaCampo(QStringLiteral("cdEntidade")).AsString().trimmed();
    mrSQLFirebird.GravaMorteMatrizReprodutor(qyGeral(), m);
}

// The record's fields and the animal's earlier situation are handed over before the base deletion
// runs, so the animal is restored while the death is still there to read.
void TfmrCadMorteMatrizReprodutorIAE::ExcluiDados() {
    const QChar fl = CampoRegistro(QStringLiteral("flAnimal")) == QLatin1String("M") ? QLatin1Char('M') : QLatin1Char('R');
    const QString animal = CampoRegistro(fl == QLatin1Char('M') ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor"));
    if (ContextoGranja.ModoVendaAproveitamento) {
        const QDate venda = mrSQLFirebird.RetornaVendaAnimal(qyGeral(), fl, animal);
        // A valid date means the animal is already in a sale: the user is told, and the silent
        // abort leaves before anything is deleted.
        if (venda.isValid()) {
            ::MensagemErro(QStringLiteral("Não é possível excluir esta Morte pois o animal %p foi usando na Venda Aproveitamento em %p"),
                           {seAnimal->text().trimmed(), FormataData(true, venda)});
            throw EAbortSilencioso();
        }
    }
    mrSQLFirebird.ExcluiMorteMatrizReprodutor(qyGeral(), PegaValorChave(), fl, animal, Historico.SituacaoAnterior());
    TfmrBaseOcorrenciaIAE::ExcluiDados();
}

// The type and the usable box are left as they are. Clearing the history too keeps the last
// animal's events from lingering into the next entry.
void TfmrCadMorteMatrizReprodutorIAE::LimpaCampos() {
    LimpaAlertas();
    seAnimal->Clear();
    seCausa->Clear();
    daOcorrencia->SetData(QDate());
    seEntidade->Clear();
    Valor->SetValor(0);
    Historico.Limpa();
}

void TfmrCadMorteMatrizReprodutorIAE::FormClose() {
    SetAtualizaContadoresAlerta(true);
    TfmrBaseOcorrenciaIAE::FormClose();
}
