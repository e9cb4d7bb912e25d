/*
 * Edits the rooms of emrSala: name, phase and number of pens. The phase lives in seven exclusive
 * radio buttons, and FaseMarcada and MarcaFase translate between them and the FaseSala codes.
 * PreparaTela reads the farm's set-up into Config before AjustaTela, which decides from it what is
 * shown and where. PreencheCampos records the saved phase and whether the room is in use, and
 * ckPreCrecheClick relies on both to turn back a phase change.
 */
#include "registrations/TfmrCadSalaIAE.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

#include <QButtonGroup>

namespace {
constexpr int kLarguraBotao = 78;
constexpr int kTopoGrupo = 40;
}  // namespace

TfmrCadSalaIAE::TfmrCadSalaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadSalaIAE"));
    setWindowTitle(QStringLiteral("Localização"));
    resize(560, 452);

    gbFases = new TGroupBox(QStringLiteral(" Localização "), vdPanel1);
    gbFases->setObjectName(QStringLiteral("gbFases"));
    gbFases->setGeometry(10, kTopoGrupo, 540, 92);
    pnBotoesFase = new QWidget(gbFases);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    pnBotoesFase->setGeometry(6, 16, 528, 72);
    // The group makes the radios exclusive among themselves, so marking one clears the others.
    auto* grupo = new QButtonGroup(this);
    // CriaBotaoComMarca fills the member passed as radio, so the group and the handlers can use it
    // only after that call. The click handler keeps its own copy of the pointer.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeRadio, TvdRadioButton*& radio) {
        TvdBitBtn* b = CriaBotaoComMarca(pnBotoesFase, nomeBotao, caption, nomeRadio, radio, kLarguraBotao, 44);
        grupo->addButton(radio);
        TvdRadioButton* r = radio;
        b->OnClick = [r] { r->setChecked(true); };
        connect(radio, &QAbstractButton::clicked, this, [this] { ckPreCrecheClick(); });
        return b;
    };
    btReproducao = cria("btReproducao", "Reprodução", "ckReproducao", ckReproducao);
    btMaternidade = cria("btMaternidade", "Maternidade", "ckMaternidade", ckMaternidade);
    btPreCreche = cria("btPreCreche", "Pré-Creche", "ckPreCreche", ckPreCreche);
    btCreche = cria("btCreche", "Creche", "ckCreche", ckCreche);
    btRecria = cria("btRecria", "Recria", "ckRecria", ckRecria);
    btTerminacao = cria("btTerminacao", "Terminação", "ckTerminacao", ckTerminacao);
    btAvaliacao = cria("btAvaliacao", "Avaliação", "ckAvaliacao", ckAvaliacao);
    btAvaliacao->hide();
    ckAvaliacao->hide();

    stSala = new TvdStaticText(QStringLiteral("&Nome"), vdPanel1);
    stSala->setObjectName(QStringLiteral("stSala"));
    stSala->SetvdRequiredField(true);
    stSala->vdGenero = geFeminino;
    ednmSala = new TvdEdit(vdPanel1);
    ednmSala->setObjectName(QStringLiteral("ednmSala"));
    ednmSala->setMaxLength(100);
    stSala->SetFocusControl(ednmSala);
    stBaias = new TvdStaticText(QStringLiteral("Número de &baias"), vdPanel1);
    stBaias->setObjectName(QStringLiteral("stBaias"));
    moBaias = new TvdMoney(vdPanel1);
    moBaias->setObjectName(QStringLiteral("moBaias"));
    moBaias->SetvdDecimals(0);
    // An empty count is allowed and differs from zero: GravaDados then leaves nuBaias of the new
    // TSala untouched.
    moBaias->SetvdPermitionToEmpty(true);
    stBaias->SetFocusControl(moBaias);

    stSala->setGeometry(20, kTopoGrupo + 100, 110, 21);
    ednmSala->setGeometry(132, kTopoGrupo + 100, 300, 21);
    stBaias->setGeometry(20, kTopoGrupo + 126, 110, 21);
    moBaias->setGeometry(132, kTopoGrupo + 126, 80, 21);

    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 220);
    gridDados->AddColumn(QStringLiteral("Fase"), QStringLiteral("Fase"), 103);
    gridDados->AddColumn(QStringLiteral("nuBaias"), QStringLiteral("Baias")).Alignment = Qt::AlignRight;
    lbTitulo->setText(QStringLiteral("Localizações já cadastradas"));
    setTabOrder(gbFases, ednmSala);
    setTabOrder(ednmSala, moBaias);
}

void TfmrCadSalaIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    SalaLivre = true;
    // No phase loaded yet. With SalaLivre true this value is not compared, so a new room can take
    // any phase.
    FaseGravada = -1;
    m_alturaCheia = height();
}

// The order matters: arranjaBotoes and FormShow match their visibility and picture arrays to these
// pairs by position, so a phase added or moved here must be moved there too.
QList<QPair<TvdBitBtn*, TvdRadioButton*>> TfmrCadSalaIAE::fases() const {
    return {{btReproducao, ckReproducao}, {btMaternidade, ckMaternidade}, {btPreCreche, ckPreCreche},
            {btCreche, ckCreche},         {btRecria, ckRecria},           {btTerminacao, ckTerminacao},
            {btAvaliacao, ckAvaliacao}};
}

int TfmrCadSalaIAE::FaseMarcada() const {
    using namespace FaseSala;
    if (ckReproducao->isChecked()) return Reproducao;
    if (ckMaternidade->isChecked()) return Maternidade;
    if (ckPreCreche->isChecked()) return PreCreche;
    if (ckCreche->isChecked()) return Creche;
    if (ckRecria->isChecked()) return Recria;
    if (ckTerminacao->isChecked()) return Terminacao;
    if (ckAvaliacao->isChecked()) return Avaliacao;
    return Nenhuma;
}

// A code outside the listed ones, such as -1, falls back to ckReproducao. The pen fields therefore
// follow FaseMarcada, read back from the radios, and not the code received. Where the farm does
// not use phases they are left as AjustaTela hid them.
void TfmrCadSalaIAE::MarcaFase(int cdFase) {
    using namespace FaseSala;
    TvdRadioButton* r = ckReproducao;
    switch (cdFase) {
    case Maternidade: r = ckMaternidade; break;
    case PreCreche: r = ckPreCreche; break;
    case Creche: r = ckCreche; break;
    case Recria: r = ckRecria; break;
    case Terminacao: r = ckTerminacao; break;
    case Avaliacao: r = ckAvaliacao; break;
    default: break;
    }
    r->setChecked(true);
    const bool baias = FaseTemBaias(FaseMarcada());
    if (UsaFasesSala()) {
        stBaias->setVisible(baias);
        moBaias->setVisible(baias);
    }
}

// The :: reaches the free function; without it the name would find this member, which takes no
// argument. Being virtual, the answer can be changed by a derived form.
bool TfmrCadSalaIAE::UsaFasesSala() { return ::UsaFasesSala(Config); }

void TfmrCadSalaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrSala"));
    SetCampoChave(QStringLiteral("cdSala"));
    CampoNome = QStringLiteral("nmSala");
    ControleNome = ednmSala;
    ControleChave = nullptr;
}

void TfmrCadSalaIAE::PreparaTela() {
    // Must come before AjustaTela, since the phase questions there and in MarcaFase are answered
    // from this copy.
    Config = ConfigGranjaSala();
    // Undoes the shrinking AjustaTela may have done earlier; before FormCreate has stored a
    // height, the current one is kept.
    resize(width(), m_alturaCheia ? m_alturaCheia : height());
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    AjustaTela();
    if (Operacao() == QLatin1Char('E')) {
        qyGeral().vdReferentialIntegrity = IntegridadeSala(vdAplicacao.GetSistema());
    }
}

void TfmrCadSalaIAE::arranjaBotoes() {
    const TFasesVisiveisSala v = FasesVisiveisSala(Config, vdAplicacao.GetSistema());
    const bool visiveis[] = {v.reproducao, v.maternidade, v.preCreche, v.creche, v.recria, v.terminacao, v.avaliacao};
    int x = 0, i = 0;
    for (auto [b, r] : fases()) {
        b->setVisible(visiveis[i++]);
        // isVisibleTo asks whether the button would show once the panel does. Plain isVisible
        // would be false while the form is not yet on screen, and no button would be placed.
        r->setVisible(b->isVisibleTo(pnBotoesFase));
        if (!b->isVisibleTo(pnBotoesFase)) continue;
        b->move(x, 0);
        r->move(x + 36, 48);
        // Hidden buttons are skipped before this step, so the shown ones close up: with breeding
        // and nursery alone they stand at 0 and 86 (78 + 8).
        x += kLarguraBotao + 8;
    }
}

void TfmrCadSalaIAE::AjustaTela() {
    arranjaBotoes();
    if (!UsaFasesSala()) {
        gbFases->hide();
        stBaias->hide();
        moBaias->hide();
        stSala->move(stSala->x(), 10);
        ednmSala->move(ednmSala->x(), 10);
        gridDados->SetColunaVisivel(QStringLiteral("Fase"), false);
        gridDados->SetColunaVisivel(QStringLiteral("nuBaias"), false);
    }
    // Without the phase box the form loses its height and 5 pixels more: a full height of 452
    // gives 452 - 92 - 5 = 355. The width never falls below 452 (132 + 300 + 20), so the name
    // field is not cut off.
    if (gbFases->isHidden()) {
        AlturaTotal = m_alturaCheia - gbFases->height() - 5;
        const int largura = width() + stSala->width() + ednmSala->width() - vdPanel1->width() + 28;
        resize(qMax(largura, ednmSala->x() + ednmSala->width() + 20), AlturaTotal);
        // The final place of the name when the box is hidden is y = 48; the move to 10 above does
        // not last.
        ednmSala->move(ednmSala->x(), 18 + 30);
        stSala->move(stSala->x(), ednmSala->y());
    }
    // Runs once the box's visibility is settled, because FaseInicialSala takes it into account.
    if (Operacao() == QLatin1Char('I')) {
        const TFasesVisiveisSala v = FasesVisiveisSala(Config, vdAplicacao.GetSistema());
        MarcaFase(FaseInicialSala(Config, !gbFases->isHidden(), v));
    }
    // The pens go 5 pixels under the name wherever it ended up: with the phase box, 140 + 21 + 5 =
    // 166.
    if (!stBaias->isHidden()) {
        stBaias->move(stBaias->x(), ednmSala->y() + ednmSala->height() + 5);
        moBaias->move(moBaias->x(), stBaias->y());
    }
}

void TfmrCadSalaIAE::FormShow() {
    TfmrFormConfirmarCancelarCadGrid::FormShow();
    static const char* bitmaps[] = {"FASE_REP_PEQ", "FASE_MAT_PEQ", "FASE_PRE_PEQ", "FASE_CRE_PEQ",
                                    "FASE_REC_PEQ", "FASE_TER_PEQ", "AVALIACAO_UP2"};
    int i = 0;
    for (auto [b, r] : fases()) {
        // A picture missing from the resources leaves the button without one, but the index must
        // still advance or the later buttons would get the wrong picture.
        if (ImagemRecurso(QString::fromLatin1(bitmaps[i])).isNull()) {
            ++i;
            continue;
        }
        CarregaBitmapsBotao(b, QString::fromLatin1(bitmaps[i++]), {}, {});
    }
    arranjaBotoes();
    // On deletion the focus is left where the base put it.
    if (Operacao() == QLatin1Char('E')) return;
    QList<QAbstractButton*> botoes;
    for (auto [b, r] : fases())
        if (b != btAvaliacao) botoes << b;
    // The name takes the focus when the phase box is disabled or hidden, or when FocaPrimeiroBotao
    // reports failure.
    if (!(gbFases->isEnabled() && !gbFases->isHidden() && FocaPrimeiroBotao(botoes))) ednmSala->setFocus(Qt::OtherFocusReason);
}

// Shared by the seven radios. The pen fields follow the new phase first; if the room is in use and
// the phase differs from the saved one, the message is shown and MarcaFase puts back both the
// phase and its pen fields. m_voltandoFase makes the handler return at once during that step.
void TfmrCadSalaIAE::ckPreCrecheClick() {
    if (m_voltandoFase) return;
    const int fase = FaseMarcada();
    const bool baias = FaseTemBaias(fase);
    moBaias->setVisible(baias);
    stBaias->setVisible(baias);
    if (!SalaLivre && fase != FaseGravada) {
        ::MensagemErro(msg_eAlterarFaseLocalizacaoEmUso);
        m_voltandoFase = true;
        MarcaFase(FaseGravada);
        m_voltandoFase = false;
    }
}

void TfmrCadSalaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    ednmSala->setText(dsDadosCad->FieldByName(QStringLiteral("nmSala")).AsString().trimmed());
    const TvdField baias = dsDadosCad->FindField(QStringLiteral("nuBaias"));
    // A null count clears the field, so it is not shown as zero.
    if (baias.IsNull()) moBaias->Clear();
    else moBaias->SetValor(double(baias.AsInteger()));
    FaseGravada = int(dsDadosCad->FieldByName(QStringLiteral("cdFase")).AsInteger());
    SalaLivre = !SalaEmUso(*Ciclo.Conexao(), dsDadosCad->FieldByName(QStringLiteral("cdSala")).AsInteger());
    // FaseGravada and SalaLivre are set before the phase is marked, and the flag keeps the marking
    // from being treated as the user's choice.
    m_voltandoFase = true;
    MarcaFase(FaseGravada);
    m_voltandoFase = false;
}

void TfmrCadSalaIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    // The phase and the company go into the question along with the name, and the operation and
    // key identify the record being edited.
    if (SalaDuplicada(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), FaseMarcada(), ednmSala->text(), Operacao(),
                      PegaValorChave())) {
        ::MensagemErro(msg_eJaCadastrada, {Traduz(QStringLiteral("Localização"))});
        FocaControle(ednmSala);
        throw EAbortSilencioso();
    }
}

void TfmrCadSalaIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    TSala sala;
    sala.cdEmpresa = vdAplicacao.GetEmpresa();
    sala.nmSala = ednmSala->text();
    sala.cdFase = FaseMarcada();
    if (!moBaias->text().trimmed().isEmpty()) sala.nuBaias = int(moBaias->GetValorInteiro());
    // The key is the new code on insertion and the chosen record's key otherwise.
    GravaSala(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), sala);
}

void TfmrCadSalaIAE::AbreDadosCadastrados() { AbreExpressaoNomeFase(qyDados, vdAplicacao.GetEmpresa()); }
