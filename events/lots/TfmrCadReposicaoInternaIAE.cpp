/*
 * Turns one animal of a growing lot into a registered sow or boar, which means keeping two rows in
 * step: the lot movement and the animal's row in emrMatriz or emrReprodutor, joined by
 * cdMovAnimais. EhMatriz picks the table, the limits, the movement letter and the visible groups
 * throughout. Leaving a field or changing the kind runs the checks for identification, age and
 * weight, and a refusal shows its message and throws EAbortSilencioso. Saving writes the movement
 * before the animal, and deleting goes the other way round. The queries share qyGeral, so each
 * method closes it before another one uses it.
 */
#include "events/lots/TfmrCadReposicaoInternaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/herd/LimitesValidacao.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "core/util/Validacao.h"
#include "data/herd/CadReposicaoInternaIAEController.h"
#include "data/herd/ReposicaoInterna.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLabel>

namespace {
// The entry rows of the sow and boar registers.
const TLimiteLido kIdadeEntradaLeitoa{{QStringLiteral("fmrCadMatrizIAE")}, {0}, QStringLiteral("IdadeEntradaLeitoa")};
const TLimiteLido kPesoEntradaLeitoa{{QStringLiteral("fmrCadMatrizIAE")}, {0}, QStringLiteral("PesoEntradaLeitoa")};
const TLimiteLido kIdadeEntradaReprodutor{{QStringLiteral("fmrCadReprodutorIAE")}, {0}, QStringLiteral("IdadeEntrada")};
const TLimiteLido kPesoEntradaReprodutor{{QStringLiteral("fmrCadReprodutorIAE")}, {0}, QStringLiteral("PesoEntrada")};
// Pixel positions and heights. The boar's group is taller than the sow's, so ConfiguraTipoAnimal
// needs both heights to size the window.
constexpr int kRotulo = 20, kCampo = 150, kAlturaMotivo = 40, kAlturaTipoMacho = 84, kAlturaLocalizacao = 27;

using Controller = TmrCadReposicaoInternaIAEController;

QString campo(TvdSearch* s, const char* nome) { return CodigoEscolhido(s, nome); }
}  // namespace

TfmrCadReposicaoInternaIAE::TfmrCadReposicaoInternaIAE(QWidget* parent) : TfmrCadMovimentacaoBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadReposicaoInternaIAE"));
    setWindowTitle(QStringLiteral("Reposição Interna"));
    QWidget* p = vdPanel1;
    stData->setText(QStringLiteral("&Data da reposição"));
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };
    // Each record moves exactly one animal, so the quantity is locked here and kept at 1 in the
    // preparation, the clearing and the saved values.
    qtAnimais->setEnabled(false);

    raTipoAnimal = new TvdRadioGroup(p);
    raTipoAnimal->setObjectName(QStringLiteral("raTipoAnimal"));
    raTipoAnimal->SetColumns(2);
    raTipoAnimal->setToolTip(QStringLiteral("Escolha reposição interna de matriz ou reprodutor"));
    // The group is placed on the free row before AdicionaLinha takes that row with a hidden dummy
    // control. Swapping the two lines would put the group one row too low, over the first
    // identification.
    raTipoAnimal->setGeometry(kCampo - 4, ProximaLinha() - 6, 260, 34);
    AdicionaLinha("stTipoAnimal", QString(), new QWidget(p), 10)->hide();

    edId1 = CriaControle<TvdEdit>(p, "edId1", 120);
    LimitaPelaColuna(edId1, QStringLiteral("emrMatriz"), QStringLiteral("Id1"));
    edId1->setToolTip(QStringLiteral("Informe a identificação principal do animal"));
    // not a required field: an empty first identification takes the second one
    stId1 = AdicionaLinha("stId1", QStringLiteral("&Brinco"), edId1);
    // "@" marks dead and retired animals: never typed here
    connect(edId1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('@'))) return;
        // Only the marks left of the cursor shift it: in "1@2" with the cursor at 2, one mark is
        // removed before it and the cursor goes to 1. setText does not emit textEdited, so this
        // does not call itself.
        const int pos = edId1->cursorPosition() - t.left(edId1->cursorPosition()).count(QLatin1Char('@'));
        edId1->setText(QString(t).remove(QLatin1Char('@')));
        edId1->setCursorPosition(pos);
    });
    edId1->OnExit = [this](QObject*) { edId1Exit(); };
    edId2 = CriaControle<TvdEdit>(p, "edId2", 120);
    LimitaPelaColuna(edId2, QStringLiteral("emrMatriz"), QStringLiteral("Id2"));
    stId2 = AdicionaLinha("stId2", QStringLiteral("&Mossa"), edId2);

    daNascimento = CriaControle<TvdDate>(p, "daNascimento", 100);
    stdtNascimento = AdicionaLinha("stdtNascimento", QStringLiteral("Data de &nascimento"), daNascimento);
    stdtNascimento->vdGenero = geFeminino;
    daNascimento->OnExit = [this](QObject*) { daNascimentoExit(); };
    lbIdade = new QLabel(p);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    lbIdade->resize(120, 16);

    PesoEntrada = CriaNumero(p, "PesoEntrada", 3, 80, 8);
    PesoEntrada->SetvdSufix(QStringLiteral("kg"));
    stPeso = AdicionaLinha("stPeso", QStringLiteral("&Peso de entrada"), PesoEntrada);
    PesoEntrada->OnExit = [this](QObject*) { PesoEntradaExit(); };
    vlCompra = CriaNumero(p, "vlCompra", 2, 100);
    stValor = AdicionaLinha("stValor", QStringLiteral("&Valor de compra"), vlCompra);
    // textChanged also fires when code sets the value, so the alert follows loading and clearing
    // as well as typing.
    connect(vlCompra, &QLineEdit::textChanged, this, [this] { vlCompraChange(); });

    seRaca = CriaControle<TvdSearch>(p, "seRaca", 200);
    stRaca = AdicionaLinha("stRaca", QStringLiteral("&Raça"), seRaca);
    stRaca->SetvdRequiredField(true);
    stRaca->vdGenero = geFeminino;

    // Both option groups start on this same row, because only one of them shows at a time.
    const int grupos = ProximaLinha();
    rgMotivoEntrada = new TvdRadioGroup(p);
    rgMotivoEntrada->setObjectName(QStringLiteral("rgMotivoEntrada"));
    rgMotivoEntrada->SetCaption(QStringLiteral(" Motivo da entrada "));
    rgMotivoEntrada->SetColumns(2);
    rgMotivoEntrada->SetItems({QStringLiteral("R&eposição"), QStringLiteral("A&umento de plantel")});
    rgMotivoEntrada->SetItemIndex(0);
    rgMotivoEntrada->setGeometry(kRotulo, grupos, 380, kAlturaMotivo);

    rgTipoMacho = new TvdRadioGroup(p);
    rgTipoMacho->setObjectName(QStringLiteral("rgTipoMacho"));
    rgTipoMacho->SetCaption(QStringLiteral(" Tipo "));
    rgTipoMacho->SetItems({QStringLiteral("Utilizado em inseminação artificial (I.A.)"), QStringLiteral("Utilizado em monta natural"),
                           QStringLiteral("Rufião")});
    rgTipoMacho->SetItemIndex(0);
    rgTipoMacho->setGeometry(kRotulo, grupos, 380, kAlturaTipoMacho);
    rgTipoMacho->hide();

    pnLocalizacao = new TvdPanel(p);
    pnLocalizacao->setObjectName(QStringLiteral("pnLocalizacao"));
    pnLocalizacao->setGeometry(0, grupos + kAlturaMotivo + 6, 440, kAlturaLocalizacao);
    pnLocalizacao->BevelOuter = bvNone;
    seSala = CriaControle<TvdSearch>(pnLocalizacao, "seSala", 160);
    seSala->move(kCampo, 2);
    stSala = new TvdStaticText(QStringLiteral("Localização Fêmea"), pnLocalizacao);
    stSala->setObjectName(QStringLiteral("stSala"));
    stSala->setGeometry(kRotulo, 2, 125, 21);
    stSala->SetFocusControl(seSala);
    edBaia = CriaControle<TvdEdit>(pnLocalizacao, "edBaia", 50);
    LimitaPelaColuna(edBaia, QStringLiteral("emrMatriz"), QStringLiteral("nuBaia"));
    stBaia = new TvdStaticText(QStringLiteral("Baia"), pnLocalizacao);
    stBaia->setObjectName(QStringLiteral("stBaia"));
    stBaia->setGeometry(kCampo + 200, 2, 30, 21);
    stBaia->SetFocusControl(edBaia);
    edBaia->move(kCampo + 232, 2);
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        // Only the room register gets the special setup; any other form opened from the lookup
        // goes to the inherited handler.
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        if (!sala) return eventoOnAfterCreateForm(s, f);
        ConfiguraCadastroSala(sala, {QStringLiteral("C")});
        sala->SetAbertoPelaPesquisa(true);
    };
    seSala->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };
    pnLocalizacao->hide();
    m_alturaBase = grupos;
}

// Only index 1 means a boar; with nothing selected the form behaves as for a sow.
bool TfmrCadReposicaoInternaIAE::EhMatriz() const { return raTipoAnimal->ItemIndex() != 1; }

// Sets the lookups, the phase source and the operation name before the inherited preparation, then
// applies what must hold after it: quantity 1, the state of the second identification and the
// layout for the kind.
void TfmrCadReposicaoInternaIAE::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    const bool insercao = Operacao() == QLatin1Char('I');
    // Detached while the items change, since raTipoAnimalClick also runs checks that can throw.
    raTipoAnimal->OnClick = nullptr;
    raTipoAnimal->SetItems({Traduz(QStringLiteral("Matriz")), ContextoGranja.TermoReprodutor().isEmpty()
                                                                   ? Traduz(QStringLiteral("Reprodutor"))
                                                                   : ContextoGranja.TermoReprodutor()});
    // An earlier choice survives a new preparation; sow is only the starting value.
    if (raTipoAnimal->ItemIndex() < 0) raTipoAnimal->SetItemIndex(0);
    raTipoAnimal->OnClick = [this] { raTipoAnimalClick(); };
    stId1->setText(QStringLiteral("&") + Traduz(ContextoGranja.ID1.nome));
    stId2->setText(QStringLiteral("&") + Traduz(ContextoGranja.ID2.nome));

    seRaca->SetvdConnection(conexao);
    seSala->SetvdConnection(conexao);
    TPresetPesquisa raca;
    ConfiguraPesquisaRaca(raca, {});
    raca.vdSearchFormCaption = QStringLiteral("Raças");
    raca.vdSearchFields = raca.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
    raca.vdFormName = QStringLiteral("fmrCadRacaIAE");
    AplicaPresetPesquisa(seRaca, raca);
    // the genetics company's farms keep every breed of its list
    const bool todas = EhIntegradora(Integradoras::Galdren);
    // A breed with a null situation counts as active, because COALESCE turns the null into 'A'.
    seRaca->Config.vdSQL = {QStringLiteral("SELECT cdRaca, nmRaca"), QStringLiteral("FROM emrRaca"),
                            todas ? QStringLiteral("WHERE 1 = 1") : QStringLiteral("WHERE COALESCE(flSituacao, 'A') = 'A'"),
                            QStringLiteral("ORDER BY cdRaca")};
    // Both rights start as granted, so without a connection the breed register stays available.
    // Losing the insert right removes the register's form name from the lookup.
    bool inclui = true, altera = true;
    if (conexao) RetornaPermissaoTela(*conexao, QStringLiteral("fmrCadRacaIAE"), inclui, altera);
    if (!inclui) seRaca->SetvdFormName(QString());

    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, RetornaNomeFase(1));
    sala.vdFormName = QStringLiteral("fmrCadSalaIAE");
    AplicaPresetPesquisa(seSala, sala);
    seSala->Config.vdSQL = {QStringLiteral("SELECT cdSala, nuSala, nmSala, nuBaias"), QStringLiteral("FROM emrSala"),
                            QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdFase = 1 AND cdSala > 0"),
                            QStringLiteral("ORDER BY cdSala")};

    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    if (insercao) {
        // Only a starting letter: GravaDados sets it again from the kind of animal chosen.
        TipoMovimento = QLatin1Char('M');
        mrSQLFirebird.RetornaLotesReposicaoInterna(seLote->Config.vdSQL, {}, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, true);
    } else {
        // the stored lot alone, whatever its situation now
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, LoteArmazenado(), {}, {}, {}, true, 0);
    }
    NomeOperacao = Traduz(QStringLiteral("Reposição Interna"));
    // A new record takes its phase from the lot row chosen; an existing one has no phase lookup
    // and falls back on FasePadrao, while faseLote reads the stored phase.
    PesquisaFase = insercao ? seLote : nullptr;
    FasePadrao = 1;
    TfmrCadMovimentacaoBaseIAE::PreparaTela();
    seRaca->PosicionaBotoes();
    seSala->PosicionaBotoes();
    // Repeated after the inherited call, so that the quantity ends at 1 and locked whatever the
    // base did to it.
    qtAnimais->SetValor(1);
    qtAnimais->setEnabled(false);
    // mid(1) skips the shortcut mark put in front above, so "&Mossa" is tested as "Mossa" and
    // stays enabled. A name beginning with N, in either case, turns the second identification off.
    const bool semId2 = stId2->text().mid(1).startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
    edId2->setEnabled(!semId2);
    stId2->setEnabled(!semId2);
    // Sows and boars are stored in different tables, so the kind of a saved animal stays fixed.
    if (Operacao() == QLatin1Char('A')) raTipoAnimal->setEnabled(false);
    // The alert otherwise changes only with the text, so its first state is set here.
    vlCompraChange();
    ConfiguraTipoAnimal();
}

void TfmrCadReposicaoInternaIAE::ConfiguraLocalizacaoLote() {
    TfmrCadMovimentacaoBaseIAE::ConfiguraLocalizacaoLote();
    // Replaces the visibility the base has just decided, so this must follow the inherited call.
    pnLocalizacaoLote->setVisible(TipoGranjaAL());
    lbIdade->move(daNascimento->x() + daNascimento->width() + 40, stdtNascimento->y() + 3);
}

// Shows the groups of the chosen kind and fits the window to them. With stRaca at y 300 the group
// starts at 330. A boar ends at 330 + 84 = 414 and gets a height of 484; a sow without location
// ends at 370 and gets 440; with location the panel sits at 376, ends at 403 and gives 473.
void TfmrCadReposicaoInternaIAE::ConfiguraTipoAnimal() {
    const bool matriz = EhMatriz();
    const int topo = stRaca->y() + 30;
    rgMotivoEntrada->setVisible(matriz);
    rgTipoMacho->setVisible(!matriz);
    const bool localizacao = matriz && TipoGranjaAM();
    pnLocalizacao->setVisible(localizacao);
    rgMotivoEntrada->move(rgMotivoEntrada->x(), topo);
    rgTipoMacho->move(rgTipoMacho->x(), topo);
    pnLocalizacao->move(0, topo + kAlturaMotivo + 6);
    int fundo = matriz ? topo + kAlturaMotivo : topo + kAlturaTipoMacho;
    if (localizacao) fundo = pnLocalizacao->y() + kAlturaLocalizacao;
    resize(width(), fundo + 70);
}

// The phase the animal comes from, not the one it enters. An existing record uses its stored phase
// even if the lot has moved on since; with no phase known the result is FasePadrao, which
// PreparaTela sets to 1.
int TfmrCadReposicaoInternaIAE::faseLote() {
    if (Operacao() != QLatin1Char('I')) return Armazenado.cdFase.isEmpty() ? FasePadrao : Armazenado.cdFase.toInt();
    const QString fase = campo(seLote, "cdFase");
    return fase.isEmpty() ? FasePadrao : fase.toInt();
}

void TfmrCadReposicaoInternaIAE::CalculaSaldoLote() {
    // the lot's balance in the phase of the row chosen (or of the record)
    const QString lote = TemLote() ? PegaCodigoLote() : QString();
    // No lot means a balance of 0 without asking the database.
    SetSaldo(lote.isEmpty() ? 0
                            : mrSQLFirebird.RetornaSaldoFasesLote(qyGeral(), QString::number(faseLote()), lote, PegaCodigoSalaLote(false)));
    qyGeral().Close();
}

void TfmrCadReposicaoInternaIAE::AtualizaDataNascimento() {
    const QString lote = TemLote() ? PegaCodigoLote() : QString();
    int fase = faseLote();
    // The calculation starts from the date in the field, so a date it does not change is written
    // back as it was.
    QDate nascimento = daNascimento->GetData();
    Controller::CalculaDataNascimento(lote, campo(seLote, "flSituacao2"), campo(seLote, "flSituacao"), Operacao(), fase, fase,
                                      qyGeral(), nascimento, daMovimentacao->GetData());
    daNascimento->SetData(nascimento);
}

void TfmrCadReposicaoInternaIAE::seLotevdAfterLookup() {
    // The birth date is brought up to date with the new lot before the inherited handler runs.
    AtualizaDataNascimento();
    TfmrCadMovimentacaoBaseIAE::seLotevdAfterLookup();
}

// Identification and weight limits differ between sows and boars, so values already typed are
// checked again under the new kind. Either check may throw, which is why the layout is changed
// first.
void TfmrCadReposicaoInternaIAE::raTipoAnimalClick() {
    ConfiguraTipoAnimal();
    if (saindoParaCancelar()) return;
    VerificaIdentificacaoExistente(edId1->text());
    if (PesoEntrada->GetValor() != 0) PesoEntradaExit();
}

void TfmrCadReposicaoInternaIAE::edId1Exit() {
    if (saindoParaCancelar()) return;
    VerificaIdentificacaoExistente(edId1->text());
}

// Refuses an identification already used by the same kind of animal on this farm. An empty one
// passes, because the second identification may stand in for it. When altering, the record's own
// movement code is handed over so that the animal does not clash with itself.
void TfmrCadReposicaoInternaIAE::VerificaIdentificacaoExistente(const QString& id1) {
    if (id1.trimmed().isEmpty()) return;
    const bool matriz = EhMatriz();
    const QString proprio = Operacao() == QLatin1Char('I') ? QString() : Armazenado.cdMovAnimais;
    if (!ReposicaoInterna::IdentificacaoEmUso(qyGeral(), matriz, vdAplicacao.GetEmpresa(), id1, proprio)) return;
    if (matriz)
        ::MensagemErro(Traduz(QStringLiteral("Já existe uma matriz registrada com a identificação \"%p\" nessa granja.")), {id1.trimmed()});
    else
        ::MensagemErro(Traduz(QStringLiteral("Já existe um %p registrado com a identificação \"%p\" nessa granja.")),
                     {raTipoAnimal->Items().value(1).toLower(), id1.trimmed()});
    // Focus is set before throwing, since nothing after the throw runs.
    if (edId1->isEnabled()) edId1->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

// Shows the age in days and holds it against the limits of the matching register. The flag adds
// the refusal of a birth date after the replacement date; without it such a pair gives a negative
// age, which only the minimum limit can catch.
void TfmrCadReposicaoInternaIAE::validaIdade(bool daNascimentoSaindo) {
    const QDate nascimento = daNascimento->GetData(), reposicao = daMovimentacao->GetData();
    // With either date missing there is no age, so the label is emptied and nothing is refused.
    if (!nascimento.isValid() || !reposicao.isValid()) {
        lbIdade->clear();
        return;
    }
    if (daNascimentoSaindo && nascimento > reposicao) {
        ::MensagemErro(Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p.")),
                     {Traduz(QStringLiteral("de nascimento")), Traduz(QStringLiteral(" de reposição"))});
        daMovimentacao->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // Born on 1 March and moved on 1 April gives 31 days; the same day gives 0.
    const int idade = int(nascimento.daysTo(reposicao));
    lbIdade->setText(QStringLiteral("(") + QString::number(idade) + Traduz(QStringLiteral(" dias")) + QStringLiteral(")"));
    TvdQuery& q = qyGeral();
    const bool matriz = EhMatriz();
    // No parameter row means no age limit.
    if (!ReposicaoInterna::AbreLimitesTelaCampo(q, matriz ? kIdadeEntradaLeitoa : kIdadeEntradaReprodutor)) {
        q.Close();
        return;
    }
    const TLimitesValidacao l = LimitesDoRegistro(q);
    q.Close();
    // Decimals are cut off and both ends are allowed: with limits 150 and 240, ages 150 and 240
    // pass while 149 and 241 are refused.
    const int minimo = int(l.minPermitido), maximo = int(l.maxPermitido);
    QString limite, valor;
    if (idade < minimo) {
        limite = QStringLiteral("mínima");
        valor = QString::number(minimo);
    } else if (idade > maximo) {
        limite = QStringLiteral("máxima");
        valor = QString::number(maximo);
    } else {
        return;
    }
    ::MensagemErro(Traduz(QStringLiteral("Você está tentando registrar a reposição interna de um animal com idade de %p dias.\r\rA "
                                       "idade ") +
                          limite + QStringLiteral(" permitida para a operação de \"Reposição interna\" é de %p dias.")),
                 {QString::number(idade), valor});
    daMovimentacao->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrCadReposicaoInternaIAE::daNascimentoExit() {
    if (saindoParaCancelar()) return;
    // The replacement date is checked first, because the age is counted up to it.
    if (daMovimentacao->GetData().isValid()) ValidaDataFutura(daMovimentacao);
    validaIdade(true);
}

// The order matters: the base checks the date first, the birth date is then recalculated for it,
// and only then is the age tested, so the limits see the new birth date.
void TfmrCadReposicaoInternaIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    TfmrCadMovimentacaoBaseIAE::daMovimentacaoExit();
    AtualizaDataNascimento();
    validaIdade(false);
}

void TfmrCadReposicaoInternaIAE::PesoEntradaExit() {
    if (saindoParaCancelar()) return;
    const double peso = PesoEntrada->GetValor();
    // Zero stands for no weight given, and the limits do not apply to it.
    if (peso == 0) return;
    const bool matriz = EhMatriz();
    TvdQuery& q = qyGeral();
    if (ReposicaoInterna::AbreLimitesTelaCampo(q, matriz ? kPesoEntradaLeitoa : kPesoEntradaReprodutor)) {
        const TLimitesValidacao l = LimitesDoRegistro(q);
        // The limits are already copied, so the shared query is closed before the validation,
        // which may interrupt the method.
        q.Close();
        ValidaLimitesEdicao(l, PesoEntrada, stPeso, peso, Traduz(QStringLiteral("Peso")), QStringLiteral("Kg"), 3);
    }
    q.Close();
}

// A missing purchase value only raises the alert on the label; this method does not refuse it.
void TfmrCadReposicaoInternaIAE::vlCompraChange() { stValor->SetvdMostraAlerta(vlCompra->GetValor() <= 0); }

void TfmrCadReposicaoInternaIAE::ValidaCamposObrigatorios() {
    TfmrCadMovimentacaoBaseIAE::ValidaCamposObrigatorios();
    // One identification is enough: the refusal comes only when the first and the second together
    // give nothing.
    if (ReposicaoInterna::Identificacao(edId1->text(), edId2->text()).isEmpty()) {
        ::MensagemErro(msg_eCampoObrigatorio, {SemAtalho(stId1->text())});
        edId1->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // the age limits hold also when the dates were never left
    validaIdade(true);
}

// Overrides what the base collected: one animal, the birth date shown on screen, and a weight only
// when it is above zero. A new movement takes its phase from DefineFaseMovimento, an existing one
// keeps its stored phase.
void TfmrCadReposicaoInternaIAE::PegaValoresMovimento(TValoresMovimento& v) {
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    v.cdFase = QString::number(Operacao() == QLatin1Char('I') ? DefineFaseMovimento() : faseLote());
    v.dtNascimento = daNascimento->GetData();
    v.qtAnimais = 1;
    v.Peso.reset();
    if (PesoEntrada->GetValor() > 0) v.Peso = PesoEntrada->GetValor();
    v.cdEntidade = QStringLiteral("0");
}

// Writes the movement through the base and then the animal that points to it. The letter is set
// first because the inherited save works with TipoMovimento.
void TfmrCadReposicaoInternaIAE::GravaDados() {
    const bool matriz = EhMatriz();
    TipoMovimento = matriz ? QLatin1Char('M') : QLatin1Char('R');
    TfmrCadMovimentacaoBaseIAE::GravaDados();
    ReposicaoInterna::TAnimal a;
    a.matriz = matriz;
    a.cdEmpresa = vdAplicacao.GetEmpresa();
    a.cdRaca = campo(seRaca, "cdRaca");
    a.Id1 = ReposicaoInterna::Identificacao(edId1->text(), edId2->text());
    // A farm that has the second identification turned off stores it empty.
    a.Id2 = edId2->isEnabled() ? edId2->text().trimmed() : QString();
    a.dtEntrada = daMovimentacao->GetData();
    a.dtNascimento = daNascimento->GetData();
    a.PesoEntrada = PesoEntrada->GetValor();
    a.vlCompra = vlCompra->GetValor();
    // Room and pen are taken only for a sow whose location panel is in use; otherwise they stay
    // empty in the animal.
    if (matriz && !pnLocalizacao->isHidden()) {
        a.cdSala = campo(seSala, "cdSala");
        a.nuBaia = edBaia->text().trimmed();
    }
    a.flMotivoEntrada = rgMotivoEntrada->ItemIndex() == 1 ? QLatin1Char('A') : QLatin1Char('R');
    // qMax turns "nothing selected" (-1) into 0, the first use in the list.
    a.tipoMacho = qMax(0, rgTipoMacho->ItemIndex());
    // The new movement's code is read here, after the inherited save, to link the animal to it.
    a.cdMovAnimais = Operacao() == QLatin1Char('I') ? Codigo() : Armazenado.cdMovAnimais;
    // the identification the animal is stored under, the second one when the first is empty
    VerificaIdentificacaoExistente(a.Id1);
    if (Operacao() == QLatin1Char('I'))
        ReposicaoInterna::InsereAnimal(qyGeral(), a);
    else
        ReposicaoInterna::AtualizaAnimal(qyGeral(), a);
    qyGeral().Close();
}

void TfmrCadReposicaoInternaIAE::ExcluiDados() {
    // The animal goes first because its row carries the movement's code; deleting the movement
    // first would leave the animal pointing to nothing.
    ReposicaoInterna::ExcluiAnimal(qyGeral(), Armazenado.cdMovAnimais);
    qyGeral().Close();
    TfmrCadMovimentacaoBaseIAE::ExcluiDados();
}

// The base fills Armazenado, then the movement's letter tells which table holds the animal. That
// takes two queries in turn on the shared object, so the first one is closed before the second
// text is set.
void TfmrCadReposicaoInternaIAE::PreencheCampos() {
    TfmrCadMovimentacaoBaseIAE::PreencheCampos();
    if (Armazenado.cdMovAnimais.isEmpty()) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT flTipo, Peso FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    const double peso = q.IsEmpty() || q.Fields(1).IsNull() ? 0 : q.Fields(1).AsFloat();
    q.Close();
    // Any letter other than "M", including an empty result, is read as a boar.
    const bool matriz = tipo == QLatin1String("M");
    TipoMovimento = matriz ? QLatin1Char('M') : QLatin1Char('R');
    raTipoAnimal->OnClick = nullptr;
    raTipoAnimal->SetItemIndex(matriz ? 0 : 1);
    raTipoAnimal->OnClick = [this] { raTipoAnimalClick(); };
    // Called directly because the click handler was off while the index was set.
    ConfiguraTipoAnimal();
    q.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + (matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor")) +
                          QStringLiteral(" WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais)};
    q.Open();
    if (!q.IsEmpty()) {
        const auto texto = [&](const char* c) {
            const TvdField f = q.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? QString() : f.AsString().trimmed();
        };
        // Breed and room are copied out now, since their lookups run only after the query is
        // closed.
        const QString racaAnimal = texto("cdRaca"), sala = matriz ? texto("cdSala") : QString();
        edId1->setText(texto("Id1"));
        edId2->setText(texto("Id2"));
        // A null date or purchase value leaves its field untouched.
        if (!q.FieldByName(QStringLiteral("dtNascimento")).IsNull()) daNascimento->SetData(q.FieldByName(QStringLiteral("dtNascimento")).AsDate());
        if (!q.FieldByName(QStringLiteral("vlCompra")).IsNull()) vlCompra->SetValor(q.FieldByName(QStringLiteral("vlCompra")).AsFloat());
        if (matriz) {
            rgMotivoEntrada->SetItemIndex(texto("flMotivoEntrada") == QLatin1String("A") ? 1 : 0);
            edBaia->setText(texto("nuBaia"));
        } else {
            // The teaser mark wins: a boar marked both flRufiao and flUtilizadoEmMontaNatural
            // gives 2, natural mating alone gives 1, neither gives 0. The numbers are the
            // positions in rgTipoMacho.
            const int uso = texto("flRufiao") == QLatin1String("S") ? 2 : texto("flUtilizadoEmMontaNatural") == QLatin1String("S") ? 1 : 0;
            rgTipoMacho->SetItemIndex(uso);
        }
        q.Close();
        if (!racaAnimal.isEmpty()) seRaca->PesquisaCodigo(racaAnimal);
        if (!sala.isEmpty()) seSala->PesquisaCodigo(sala);
    }
    q.Close();
    // The weight shown comes from the movement row read first, not from the animal's row.
    if (peso > 0) PesoEntrada->SetValor(peso);
}

void TfmrCadReposicaoInternaIAE::LimpaCampos() {
    TfmrCadMovimentacaoBaseIAE::LimpaCampos();
    lbIdade->clear();
    // Restored after the inherited clearing, because the locked field gives the user no way to
    // enter the 1 again.
    qtAnimais->SetValor(1);
    edId1->clear();
    edId2->clear();
    daNascimento->SetData(QDate());
    PesoEntrada->Clear();
    vlCompra->Clear();
}
