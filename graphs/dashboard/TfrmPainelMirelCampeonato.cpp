// The dashboard's championship page: the farm's standing for the chosen edition, fetched from the
// maker's customer service on a worker while the window keeps painting.
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "graphs/dashboard/CampeonatoPainel.h"
#include "ui/controls/vdComum.h"
#include "core/util/SistemaIni.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QThread>
#include <memory>

namespace {

const QColor kAzul(0x2A, 0x4B, 0xEE);
const QColor kAzulEscuro(0x26, 0x34, 0x4F);
const QColor kCinza(0x55, 0x55, 0x55);
const QColor kVermelho(0xD0, 0x30, 0x30);

// The parent given owns the label, so callers may drop the pointer; titles that never change do
// just that. The font size is in pixels because the rectangles here are fixed in pixels too, and a
// point size would grow with the screen's DPI and be cut off.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, QRect ret, int pixels, bool negrito, const QColor& cor) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    l->setGeometry(ret);
    return l;
}

// A plain child widget shows its parent's background, so the Window colour set here would not
// appear without autoFillBackground.
QWidget* quadro(QWidget* pai, const QString& nome, QRect ret, const QColor& cor) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    w->setGeometry(ret);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    return w;
}

// The application's own connection comes first and the data module's is the fallback. The result
// is null when neither exists, so a caller has to test it before making a query.
TvdConnection* conexao() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) return c;
    return vdDataModule ? &vdDataModule->ADOConnection() : nullptr;
}

// Gives an empty string when there is no connection. The addresses built from it are then made
// with an empty serial number instead of failing here.
QString numeroSerie() {
    TvdConnection* c = conexao();
    if (!c) return {};
    TvdQuery q(c);
    return mrSQLFirebird.RetornaNumeroSerie(q);
}

}  // namespace

// Builds the controls once, with empty texts where the content depends on the service's answer;
// MostraSituacaoCampeonato fills them and decides what is visible. tabPremiale must exist before
// the call, and a second call would put a second set of controls on top of the first.
void TfrmPainelMirel::criaCampeonato() {
    // QLabel has no click signal, so a label acting as a link needs the frame as its event filter;
    // without that line it would show the hand cursor and do nothing.
    const auto link = [this](QWidget* pai, const QString& nome, const QString& texto, QRect ret) {
        QLabel* l = rotulo(pai, nome, texto, ret, 10, false, kAzul);
        l->setCursor(Qt::PointingHandCursor);
        l->setWordWrap(true);
        l->installEventFilter(this);
        return l;
    };
    rotulo(tabPremiale, QStringLiteral("lbTituloPremiale"), QStringLiteral("PREMIALE"), {8, 6, 100, 18}, 13, true, QColor(0xC8, 0x9B, 0x1E));
    cbEdicaoCampeonato = new QComboBox(tabPremiale);
    cbEdicaoCampeonato->setObjectName(QStringLiteral("cbEdicaoCampeonato"));
    cbEdicaoCampeonato->setGeometry(8, 28, 180, 22);
    // activated comes from the user's choice, not from changes made by code, so CarregaEdicoes can
    // clear and refill the list without starting a request. It also comes when the same edition is
    // picked again, which then asks the service once more.
    connect(cbEdicaoCampeonato, &QComboBox::activated, this, [this] { ExecutaNoControle([this] { cbEdicaoCampeonatoChange(); }); });
    pgPremiale = new QStackedWidget(tabPremiale);
    pgPremiale->setObjectName(QStringLiteral("pgPremiale"));
    pgPremiale->setGeometry(0, 54, 192, 290);
    // The stack takes each page as its child and shows one at a time, so controls of different
    // pages may use the same coordinates.
    const auto pagina = [this](const QString& nome) {
        auto* w = new QWidget(pgPremiale);
        w->setObjectName(nome);
        pgPremiale->addWidget(w);
        return w;
    };
    tabIndisponibilidade = pagina(QStringLiteral("tabIndisponibilidade"));
    tabParticipante = pagina(QStringLiteral("tabParticipante"));
    tabNaoParticipante = pagina(QStringLiteral("tabNaoParticipante"));

    // unavailable
    lbMsgPremiale = link(tabIndisponibilidade, QStringLiteral("lbMsgPremiale"), QString(), {8, 8, 180, 90});
    // This label and the message above it stay empty until MostraSituacaoCampeonato writes the
    // site and the error text.
    lbLinkPremiale_1 = link(tabIndisponibilidade, QStringLiteral("lbLinkPremiale_1"), QString(), {8, 104, 180, 16});

    // participant
    QWidget* w = tabParticipante;
    lbSuaPosicaoAtual = rotulo(w, QStringLiteral("lbSuaPosicaoAtual"), QString(), {8, 2, 180, 15}, 11, true, kAzulEscuro);
    rotulo(w, QStringLiteral("lbTituloBrasil"), QStringLiteral("Brasil"), {8, 20, 80, 14}, 10, false, kCinza);
    lbEstado = rotulo(w, QStringLiteral("lbEstado"), QString(), {100, 20, 88, 14}, 10, false, kCinza);
    lbPosicaoBrasil = rotulo(w, QStringLiteral("lbPosicaoBrasil"), QString(), {8, 34, 80, 26}, 20, true, kAzul);
    lbPosicaoEstado = rotulo(w, QStringLiteral("lbPosicaoEstado"), QString(), {100, 34, 88, 26}, 20, true, kAzul);
    // Each number and its caption sit side by side in two columns, at x 8 and x 100. Here the
    // number takes 8 to 42 and the caption starts at 42; in the state column 100 + 30 gives 130.
    // Widening a number means moving its caption as well.
    lbTotalBrasil = rotulo(w, QStringLiteral("lbTotalBrasil"), QString(), {8, 62, 34, 14}, 10, true, kAzulEscuro);
    lbTextoTotalBrasil = rotulo(w, QStringLiteral("lbTextoTotalBrasil"), QString(), {42, 62, 56, 14}, 10, false, kCinza);
    lbTotalEstado = rotulo(w, QStringLiteral("lbTotalEstado"), QString(), {100, 62, 30, 14}, 10, true, kAzulEscuro);
    lbTextoTotalEstado = rotulo(w, QStringLiteral("lbTextoTotalEstado"), QString(), {130, 62, 60, 14}, 10, false, kCinza);
    lbTotalBrasilP = rotulo(w, QStringLiteral("lbTotalBrasilP"), QString(), {8, 76, 34, 14}, 10, true, kAzulEscuro);
    lbTextoTotalBrasilP = rotulo(w, QStringLiteral("lbTextoTotalBrasilP"), QStringLiteral("atualizadas"), {42, 76, 56, 14}, 10, false, kCinza);
    lbTotalEstadoP = rotulo(w, QStringLiteral("lbTotalEstadoP"), QString(), {100, 76, 30, 14}, 10, true, kAzulEscuro);
    lbTextoTotalEstadoP = rotulo(w, QStringLiteral("lbTextoTotalEstadoP"), QStringLiteral("atualizadas"), {130, 76, 60, 14}, 10, false, kCinza);
    // This strip, pnEdicaoAuditoria and pnAvaliacao share one rectangle (y 96 to 116), and their
    // visibility is set separately for each answer. Should two be visible together, the one
    // created later covers the other.
    pnEdicaoEncerrada = quadro(w, QStringLiteral("pnEdicaoEncerrada"), {8, 96, 180, 20}, QColor(0xE8, 0xEC, 0xF4));
    rotulo(pnEdicaoEncerrada, QStringLiteral("lbEdicaoEncerrada"), QString::fromUtf8("Edição Encerrada"), {6, 3, 170, 14}, 10, true, kAzulEscuro);
    pnEdicaoAuditoria = quadro(w, QStringLiteral("pnEdicaoAuditoria"), {8, 96, 180, 20}, QColor(0xFF, 0xF4, 0xD6));
    rotulo(pnEdicaoAuditoria, QStringLiteral("lbEdicaoAuditoria"), QString::fromUtf8("Edição em fase de auditoria"), {6, 3, 170, 14}, 10, true,
           kAzulEscuro);
    pnAvaliacao = quadro(w, QStringLiteral("pnAvaliacao"), {8, 96, 180, 20}, QColor(0xFD, 0xE8, 0xE8));
    lbAvisoBloqueio = rotulo(pnAvaliacao, QStringLiteral("lbAvisoBloqueio"), QString(), {6, 3, 170, 14}, 10, true, kVermelho);
    lbLinkAcessoPremiale = link(w, QStringLiteral("lbLinkAcessoPremiale"), QStringLiteral("Clique aqui e acesse a ferramenta de comparação (on-line)"),
                                {8, 120, 180, 28});
    pnUltimoEnvio = quadro(w, QStringLiteral("pnUltimoEnvio"), {8, 152, 180, 52}, QColor(0xF4, 0xF7, 0xFC));
    rotulo(pnUltimoEnvio, QStringLiteral("lbTituloUltimoEnvio"), QString::fromUtf8("Último envio de dados"), {6, 3, 170, 14}, 10, true, kAzulEscuro);
    lbUltExportacao = rotulo(pnUltimoEnvio, QStringLiteral("lbUltExportacao"), QString(), {6, 18, 170, 14}, 11, false, kAzulEscuro);
    lbMesesAtraso = rotulo(pnUltimoEnvio, QStringLiteral("lbMesesAtraso"), QString(), {6, 34, 170, 14}, 10, true, kVermelho);
    pnEnvieSeusDados = quadro(w, QStringLiteral("pnEnvieSeusDados"), {8, 210, 180, 24}, kAzul);
    // The label fills the whole panel, so a click anywhere on it counts. It is not made with
    // link() because that paints the text in kAzul, the colour of this panel; the cursor and event
    // filter are therefore set by hand below.
    lbEnvieSeusDados = rotulo(pnEnvieSeusDados, QStringLiteral("lbEnvieSeusDados"), QStringLiteral("Envie seus dados agora"), {0, 0, 180, 24}, 11, true,
                              Qt::white);
    lbEnvieSeusDados->setAlignment(Qt::AlignCenter);
    lbEnvieSeusDados->setCursor(Qt::PointingHandCursor);
    lbEnvieSeusDados->installEventFilter(this);

    // not taking part
    w = tabNaoParticipante;
    lbTotalBrasil2 = rotulo(w, QStringLiteral("lbTotalBrasil2"), QString(), {8, 4, 60, 24}, 18, true, kAzul);
    rotulo(w, QStringLiteral("lbTextoTotalBrasil2"), QStringLiteral("granjas inscritas"), {70, 10, 118, 14}, 10, false, kCinza);
    lbParticipePremiale = rotulo(w, QStringLiteral("lbParticipePremiale"),
                                 QString::fromUtf8("Faça parte do maior benchmarking da suinocultura e compare o desempenho da sua granja com granjas "
                                                   "de todo o Brasil, sem sair de casa e gratuitamente."),
                                 {8, 34, 180, 90}, 10, false, kCinza);
    lbParticipePremiale->setWordWrap(true);
    lbParticipePremiale->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNaoParticipanteFechada = rotulo(w, QStringLiteral("lbNaoParticipanteFechada"),
                                      QString::fromUtf8("Essa edição já está encerrada e sua granja não era participante. Você pode conferir "
                                                        "todos os dados desta edição em"),
                                      {8, 4, 180, 54}, 10, false, kCinza);
    lbNaoParticipanteFechada->setWordWrap(true);
    lbNaoParticipanteFechada->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The panel ends at y 230 (130 + 100), which leaves the site link at y 242 just below it.
    // MostraSituacaoCampeonato moves that link, since the panel is hidden for a closed edition.
    pnInscricao = quadro(w, QStringLiteral("pnInscricao"), {8, 130, 180, 100}, QColor(0xF4, 0xF7, 0xFC));
    rotulo(pnInscricao, QStringLiteral("lbInscricao"), QString::fromUtf8("Inscreva-se"), {6, 4, 170, 14}, 11, true, kAzulEscuro);
    // The phone number is read from the system settings while the page is built, so a later change
    // there does not reach this label.
    rotulo(pnInscricao, QStringLiteral("lbFonePremiale"), LeIniSistema(ChaveSistemaIni::AtendimentoFone), {6, 24, 170, 16}, 12, true, kAzulEscuro);
    lbEnviouEmailPremiale = link(pnInscricao, QStringLiteral("lbEnviouEmailPremiale"), QStringLiteral("Enviar e-mail de inscrição"), {6, 48, 170, 16});
    lbLinkPremiale = link(w, QStringLiteral("lbLinkPremiale"), QString(), {8, 242, 180, 16});
    // This page stays in front until an answer selects another.
    pgPremiale->setCurrentWidget(tabIndisponibilidade);
}

// Every condition must hold: online, flSPS equal to C, D or U, no demonstration, no multi-language
// mode and a company other than "0". flSPS is trimmed and put in upper case first, so " d " counts
// as D.
bool TfrmPainelMirel::CampeonatoDisponivel() const {
    const QString sps = ContextoGranja.flSPS.trimmed().toUpper();
    return ConectadoPainel() && (sps == QLatin1String("C") || sps == QLatin1String("D") || sps == QLatin1String("U")) && !EmDemonstracao() &&
           !vdAplicacao.GetMultiLanguage() && vdAplicacao.GetEmpresa().trimmed() != QLatin1String("0");
}

// AtualizaCampeonato returns after the answer has been shown or has failed, so the page comes to
// the front with its content already set.
void TfrmPainelMirel::btPremialeClick() {
    SelecionaBotao(btPremiale);
    AtualizaCampeonato();
    MostraAba(tabPremiale);
}

// The period is reloaded and recalculated on each call, even when the standing is already there.
// Only the request to the service is skipped by m_campeonatoConsultado.
void TfrmPainelMirel::AtualizaCampeonato() {
    CarregaPeriodo();
    CalculaPeriodo();
    // The flag is set after a failed request too, so pressing the button again does not retry
    // while it stays true. Choosing an edition in the list does send a new request, as that path
    // does not look at the flag.
    if (m_campeonatoConsultado) return;
    IniciaConsultaCampeonato();
    AguardaConsultaCampeonato();
    m_campeonatoConsultado = true;
    EscondeAguarde();
}

// Clearing first keeps the editions from being listed twice. The first edition becomes the current
// one, so an earlier choice of the user is lost; with an empty list the index stays at -1.
void TfrmPainelMirel::CarregaEdicoes() {
    cbEdicaoCampeonato->clear();
    cbEdicaoCampeonato->addItems(EdicoesCampeonato(HojePrograma()));
    cbEdicaoCampeonato->setCurrentIndex(0);
}

// The edition goes in as its position in the list together with the list's length, not as its
// text. The list must therefore be filled first, and its order must not be changed on its own.
QUrl TfrmPainelMirel::MontaEnderecoCampeonato() const {
    return EnderecoCampeonato(numeroSerie(), vdAplicacao.GetEmpresa().trimmed(), cbEdicaoCampeonato->count(), cbEdicaoCampeonato->currentIndex());
}

// When the championship is not available, no request is made and the flag is set as if it had been
// asked. m_consulta is then normally null and AguardaConsultaCampeonato returns at once.
void TfrmPainelMirel::IniciaConsultaCampeonato() {
    if (!CampeonatoDisponivel()) {
        m_campeonatoConsultado = true;
        return;
    }
    MostraAguarde();
    // Must come before the address is built, which reads the count and the current index of this
    // list.
    CarregaEdicoes();
    m_campeonatoConsultado = false;
    m_consulta = TConsultaCampeonato::Inicia(MontaEnderecoCampeonato(), TempoLimiteCampeonato());
}

namespace {
// Waits for the request while the window keeps painting (user input waits).
QString aguarda(TConsultaCampeonato& c) {
    while (!c.Concluida()) {
        // Painting and timers go on, while clicks and keys stay queued. Otherwise the user could
        // pick another edition during the wait, and the handler would replace m_consulta while
        // this loop still holds a reference to it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Without the pause the loop would keep a processor core busy; the price is up to about 20
        // ms of delay in noticing the end.
        QThread::msleep(20);
    }
    // Reached only once the request has finished. An exception thrown here passes to the caller,
    // which logs it.
    return QString::fromUtf8(c.resposta.get());
}
}  // namespace

// Does nothing without a pending request. An exception goes to the log and no message is shown;
// the flag and the reset after the catch run on both paths, so the finished request is released
// either way.
void TfrmPainelMirel::AguardaConsultaCampeonato() {
    if (!m_consulta) return;
    TCursorEspera espera;
    try {
        MostraSituacaoCampeonato(aguarda(*m_consulta));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("AguardaConsultaCampeonato: ") + MensagemDaExcecao(e));
    }
    m_campeonatoConsultado = true;
    m_consulta.reset();
}

// Asks for the chosen edition without going through IniciaConsultaCampeonato, because that refills
// the list and would put the choice back on the first edition. The wait is shown by the cursor
// alone, without the wait strip. After a logged failure the page may still show the previous
// edition.
void TfrmPainelMirel::cbEdicaoCampeonatoChange() {
    TCursorEspera espera;
    try {
        m_consulta = TConsultaCampeonato::Inicia(MontaEnderecoCampeonato(), TempoLimiteCampeonato());
        MostraSituacaoCampeonato(aguarda(*m_consulta));
    } catch (const std::exception& e) {
        GravaLogSQL(QStringLiteral("cbEdicaoCampeonatoChange: ") + MensagemDaExcecao(e));
    }
    m_consulta.reset();
}

void TfrmPainelMirel::MostraSituacaoCampeonato(const QString& resposta) {
    TCursorEspera espera;
    // The whole answer is interpreted before a control is touched, so if this throws, the page
    // keeps what it showed before.
    const TTelaCampeonato t = MontaTelaCampeonato(resposta, HojePrograma());
    const QString site = SitePremiale().toString();
    // These texts are set for each answer, ahead of the switch, because the unavailable case
    // returns right after choosing its page.
    lbMsgPremiale->setText(msg_ErroAcessoBasePremiale);
    lbLinkPremiale_1->setText(site);
    lbLinkPremiale->setText(site);
    switch (t.pagina) {
    case TTelaCampeonato::Indisponivel: pgPremiale->setCurrentWidget(tabIndisponibilidade); return;
    case TTelaCampeonato::Participante: {
        pgPremiale->setCurrentWidget(tabParticipante);
        lbTotalBrasil->setText(t.totalBrasil);
        lbTotalEstado->setText(t.totalEstado);
        lbTotalBrasilP->setText(t.totalBrasilP);
        lbTotalEstadoP->setText(t.totalEstadoP);
        lbEstado->setText(t.estado);
        lbPosicaoBrasil->setText(t.posicaoBrasil);
        lbPosicaoEstado->setText(t.posicaoEstado);
        lbSuaPosicaoAtual->setText(t.suaPosicao);
        lbAvisoBloqueio->setText(t.avisoBloqueio);
        lbTextoTotalBrasil->setText(t.textoTotal);
        lbTextoTotalEstado->setText(t.textoTotal);
        // The casts give the list a single element type; a mix of QLabel* and QWidget* would not
        // compile in this loop. These controls belong to an edition still open and are hidden for
        // the others.
        for (QWidget* x : {static_cast<QWidget*>(lbTextoTotalBrasilP), static_cast<QWidget*>(lbTextoTotalEstadoP),
                           static_cast<QWidget*>(lbTotalBrasilP), static_cast<QWidget*>(lbTotalEstadoP),
                           static_cast<QWidget*>(lbLinkAcessoPremiale), pnUltimoEnvio})
            x->setVisible(t.edicaoAberta);
        pnEdicaoEncerrada->setVisible(t.edicaoEncerrada);
        pnEdicaoAuditoria->setVisible(t.edicaoAuditoria);
        pnAvaliacao->setVisible(t.avaliacao);
        lbUltExportacao->setText(t.ultimaExportacao);
        lbMesesAtraso->setText(t.mesesAtraso);
        // The label lies inside pnUltimoEnvio, so for an edition that is not open it stays unseen
        // whatever this value is.
        lbMesesAtraso->setVisible(t.mesesAtrasoVisivel);
        pnEnvieSeusDados->setVisible(t.envieSeusDados);
        return;
    }
    case TTelaCampeonato::NaoParticipante:
        pgPremiale->setCurrentWidget(tabNaoParticipante);
        lbTotalBrasil2->setText(t.totalBrasil2);
        // The invitation and the enrolment panel appear for an open edition, the closed-edition
        // text in the other case; the two are never shown together.
        lbParticipePremiale->setVisible(t.edicaoAberta);
        pnInscricao->setVisible(t.edicaoAberta);
        lbNaoParticipanteFechada->setVisible(!t.edicaoAberta);
        // Only the height changes, so the link follows the text left visible above it; x stays at
        // 8 as built.
        lbLinkPremiale->move(lbLinkPremiale->x(), t.topoLinkPremiale);
        return;
    }
}

void TfrmPainelMirel::lbLinkAcessoPremialeClick() { AbreEnderecoPainel(SitePremiale()); }

// The serial number is read at each click, so a connection opened after the page was built is
// taken into account.
void TfrmPainelMirel::lbEnviouEmailPremialeClick() { AbreEnderecoPainel(EmailInscricaoPremiale(numeroSerie())); }

void TfrmPainelMirel::lbEnvieSeusDadosClick() {
    // The form's name without its class prefix, as the availability check takes it.
    const QString form = QStringLiteral("frkgFormExportaCentral");
    // An unavailable form ends in a message, before anything is created.
    if (!FormularioDisponivel(form)) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    // The form has no parent, so this pointer alone owns it and destroys it at the end of the
    // method. The registry takes the mapped name with the "T" prefix, unlike the check above.
    std::unique_ptr<QWidget> f(TRegistroFormularios::Cria(QStringLiteral("T") + RetornaNomeFormMapeado(form), nullptr));
    // If the form deleted itself on closing, the unique_ptr would delete it a second time.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // exec returns when the dialog is closed, which keeps the form alive for as long as the user
    // works in it.
    if (auto* d = qobject_cast<QDialog*>(f.get())) d->exec();
}
