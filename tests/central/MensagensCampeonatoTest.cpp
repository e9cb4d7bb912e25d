// The championship's dialogs offscreen: both kinds of the question (captions, the box only in
// the reminder, heights, answers) and the ineligibility notice (drag, size, answer, language).
#include "central/rkgMensagem.h"
#include "central/rkgTelaNaoPodeParticipar.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "core/widgets/TraducaoPrograma.h"
#include "support/AmbienteTeste.h"
#include "ui/controls/TvdBitBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Saves a picture only when the variable names a folder. Without it nothing is written, and a
// failed save does not fail the test.
void Captura(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) w.grab().save(QDir(pasta).filePath(nome));
}

// Runs `faz` on the first championship question once it shows; returns what the routine answered.
int Responde(const std::function<int()>& pergunta, const std::function<void(TfrkgMensagem&)>& faz) {
    // The question blocks inside pergunta until it is answered, so a timer running in its event
    // loop has to do the answering. It looks every 10 ms for the active modal window and ignores
    // any other kind. The action given in faz must close the question, or pergunta does not
    // return.
    bool visto = false;
    QTimer t;
    t.setInterval(10);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TfrkgMensagem*>(QApplication::activeModalWidget());
        if (!d || visto) return;
        // Set before faz runs, so that a later tick cannot act on the same dialog twice.
        visto = true;
        faz(*d);
    });
    t.start();
    const int r = pergunta();
    // Fails when pergunta came back without a championship question having been on screen, in
    // which case faz was not run.
    EXPECT_TRUE(visto);
    return r;
}

// %p marks where the parameter goes, here the month, and each \r is a line break of the message.
const QString kLembrete = QStringLiteral(
    "Você ainda não exportou seus dados referentes ao mês de \"%p\" para o campeonato Premiale Vandorel.\r\rO que você deseja fazer? \r\r");
const QString kInconsistencia = QStringLiteral(
    "A granja \"%p\" apresenta inconsistências nos seus dados.\rEssas inconsistências podem interferir nos índices de produtividade "
    "avaliados.\r\rO que você deseja fazer? ");

TEST(PerguntaCampeonato, InconsistenciaSemCaixaComBotoesDoTipo1E30PixelsAMais) {
    // Measured inside the callback and compared afterwards, because the dialog belongs to the
    // routine and cannot be used once it has returned.
    int altura = 0, alturaBase = 0;
    const int r = Responde([] { return urkgMensagem::MensagemInconsistencia(kInconsistencia, {QStringLiteral("GRANJA UM")}); },
                           [&](TfrkgMensagem& d) {
                               EXPECT_EQ(d.Tipo(), 1);
                               EXPECT_EQ(d.stDisponivel->text(), QStringLiteral("ATENÇÃO"));
                               EXPECT_EQ(d.btSim->text(), QStringLiteral("&Enviar assim mesmo"));
                               EXPECT_EQ(d.btNao->text(), QStringLiteral("Cancel&ar"));
                               EXPECT_TRUE(d.cbNaoAvisarNovamente->isHidden());
                               EXPECT_TRUE(d.Mensagem().startsWith(QStringLiteral("A granja \"GRANJA UM\" apresenta")));
                               altura = d.height();
                               // The height the common message window would have for this text.
                               // Comparing with it, and not with a fixed number, keeps the test
                               // valid when the fonts change.
                               alturaBase = TfvdFormMensagem2002::AlturaProjeto + d.RetornaAlturaAdicional(d.Mensagem());
                               // the longer captions fit their buttons
                               for (QPushButton* b : {d.btSim, d.btNao})
                                   EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 24) << b->text().toStdString();
                               // The buttons were widened for their captions and must still not
                               // overlap.
                               EXPECT_LE(d.btSim->geometry().right(), d.btNao->x());
                               Captura(d, QStringLiteral("rkg_inconsistencia.png"));
                               d.btSim->click();
                           });
    // The first button answers 6 and the second 7, as the next question shows.
    EXPECT_EQ(r, 6);
    EXPECT_EQ(altura, alturaBase + 30);
    EXPECT_EQ(Responde([] { return urkgMensagem::MensagemInconsistencia(kInconsistencia, {QStringLiteral("X")}); },
                       [](TfrkgMensagem& d) { d.btNao->click(); }),
              7);
}

// Runs the four combinations of box and button. A ticked box answers 2 whichever button is
// pressed, so the caller learns that the reminder is to stop but not which button was chosen.
TEST(PerguntaCampeonato, LembreteComCaixaAoLadoDoSegundoBotaoE40PixelsAMais) {
    struct TCaso {
        const char* nome;
        bool marca;
        bool primeiro;
        int esperado;
    } casos[] = {{"Exportar agora", false, true, 6},
                 {"Deixar para mais tarde", false, false, 7},
                 {"caixa marcada e Exportar agora", true, true, 2},
                 {"caixa marcada e Deixar para mais tarde", true, false, 2}};
    for (const TCaso& c : casos) {
        int altura = 0, alturaBase = 0;
        const int r = Responde([] { return urkgMensagem::MensagemLembreteExportacao(kLembrete, {QStringLiteral("Fevereiro")}); },
                               [&](TfrkgMensagem& d) {
                                   EXPECT_EQ(d.Tipo(), 2);
                                   EXPECT_EQ(d.btSim->text(), QStringLiteral("&Exportar agora"));
                                   EXPECT_EQ(d.btNao->text(), QStringLiteral("&Deixar para mais tarde"));
                                   EXPECT_FALSE(d.cbNaoAvisarNovamente->isHidden());
                                   EXPECT_EQ(d.cbNaoAvisarNovamente->text(), QStringLiteral("Não mostrar esse aviso novamente"));
                                   // The box sits below the second button with their right edges
                                   // in line. It must grow to the left for a long text, so its
                                   // left side is checked against the window as well.
                                   EXPECT_EQ(d.cbNaoAvisarNovamente->geometry().right(), d.btNao->geometry().right());
                                   EXPECT_GE(d.cbNaoAvisarNovamente->width(), d.cbNaoAvisarNovamente->sizeHint().width());
                                   EXPECT_GE(d.cbNaoAvisarNovamente->x(), 0);
                                   EXPECT_GT(d.cbNaoAvisarNovamente->y(), d.btNao->geometry().bottom());
                                   EXPECT_LE(d.cbNaoAvisarNovamente->geometry().bottom(), d.height());
                                   EXPECT_TRUE(d.Mensagem().contains(QStringLiteral("mês de \"Fevereiro\"")));
                                   altura = d.height();
                                   alturaBase = TfvdFormMensagem2002::AlturaProjeto + d.RetornaAlturaAdicional(d.Mensagem());
                                   // Two of the four cases press the first button and write the
                                   // same picture, so the later one remains.
                                   if (c.primeiro) Captura(d, QStringLiteral("rkg_lembrete.png"));
                                   // The box has to be set before the click, which ends the dialog
                                   // and fixes the answer.
                                   d.cbNaoAvisarNovamente->setChecked(c.marca);
                                   (c.primeiro ? d.btSim : d.btNao)->click();
                               });
        EXPECT_EQ(r, c.esperado) << c.nome;
        // Ten pixels more than the question without a box, over the same base height.
        EXPECT_EQ(altura, alturaBase + 40) << c.nome;
    }
}

// Closing the window and pressing Esc are not the same: closing answers 2, like a ticked box,
// while Esc answers 7, like the second button.
TEST(PerguntaCampeonato, FechadaSemBotaoRespondeCanceladoEEscEOSegundoBotao) {
    EXPECT_EQ(Responde([] { return urkgMensagem::MensagemLembreteExportacao(kLembrete, {QStringLiteral("Março")}); },
                       [](TfrkgMensagem& d) { d.close(); }),
              2);
    EXPECT_EQ(Responde([] { return urkgMensagem::MensagemLembreteExportacao(kLembrete, {QStringLiteral("Março")}); },
                       [](TfrkgMensagem& d) {
                           // Sent straight to the dialog, so the result does not depend on which
                           // control has the focus.
                           QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                           QApplication::sendEvent(&d, &esc);
                       }),
              7);
}

// With an answer function set, no dialog opens. The function receives the text with the month
// already in place and the line breaks untouched, and its 7 is returned as the answer.
TEST(PerguntaCampeonato, SemNinguemParaResponderQuemRespondeEARotinaDeMensagens) {
    QString visto;
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        EXPECT_EQ(tipo, TvdMsgType::vdmtConfirm);
        visto = texto;
        return 7;
    });
    EXPECT_EQ(urkgMensagem::MensagemLembreteExportacao(kLembrete, {QStringLiteral("Dezembro")}), 7);
    // Removed as soon as it is done, since it refers to local variables and would otherwise answer
    // the questions of later tests.
    DefineRespostaMensagens({});
    EXPECT_EQ(visto, QStringLiteral("Você ainda não exportou seus dados referentes ao mês de \"Dezembro\" para o campeonato Premiale "
                                    "Vandorel.\r\rO que você deseja fazer? \r\r"));
}

// ---- the ineligibility notice ----------------------------------------------------------------

void Arrasta(QWidget* alvo, const QPoint& de, const QPoint& para) {
    // Both global points are worked out before the first event. The window moves during the drag,
    // so converting the target afterwards would add the movement a second time.
    const QPoint g0 = alvo->mapToGlobal(de), g1 = alvo->mapToGlobal(para);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(de), QPointF(g0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &press);
    // A move event has no button of its own; the held left button goes in the next argument, which
    // is where a drag is recognised.
    QMouseEvent move(QEvent::MouseMove, QPointF(para), QPointF(g1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &move);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(para), QPointF(g1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
}

TEST(AvisoNaoPodeParticipar, ArrastadoPeloTextoMoveSemMudarDeTamanhoEPelaBordaNada) {
    // Created by its registered name, so the test also covers the registration. There is no
    // parent, and the pointer deletes the window.
    std::unique_ptr<QWidget> w(TRegistroFormularios::Cria(QStringLiteral("TfrkgTelaNaoPodeParticipar"), nullptr));
    auto* aviso = qobject_cast<TfrkgTelaNaoPodeParticipar*>(w.get());
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(aviso->stDisponivel->text(), QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(aviso->Memo1->text(), QStringLiteral("Infelizmente você não pode participar do\n\n campeonato Premiale Vandorel,\n\n pois são "
                                                   "aceitas apenas granjas com sistema de\n\n produção UPL ou Ciclo Completo."));
    EXPECT_EQ(aviso->btNao->text(), QStringLiteral("&Fechar"));
    aviso->move(100, 100);
    aviso->show();
    Captura(*aviso, QStringLiteral("rkg_nao_participa.png"));
    const QSize tamanho = aviso->size();
    const QPoint antes = aviso->pos();
    // From (20, 10) to (60, 40) is a drag of 40 by 30, and the window has to move by just that.
    Arrasta(aviso->Memo1, QPoint(20, 10), QPoint(60, 40));
    EXPECT_EQ(aviso->pos(), antes + QPoint(40, 30));
    EXPECT_EQ(aviso->size(), tamanho);
    const QPoint depois = aviso->pos();
    // the right edge and the bottom-right corner
    Arrasta(aviso, QPoint(aviso->width() - 2, aviso->height() / 2), QPoint(aviso->width() + 40, aviso->height() / 2));
    Arrasta(aviso, QPoint(aviso->width() - 1, aviso->height() - 1), QPoint(aviso->width() + 30, aviso->height() + 30));
    EXPECT_EQ(aviso->pos(), depois);
    EXPECT_EQ(aviso->size(), tamanho);
    // Equal minimum and maximum sizes fix the window, so a drag on its edge has nothing to resize.
    EXPECT_EQ(aviso->minimumSize(), tamanho);
    EXPECT_EQ(aviso->maximumSize(), tamanho);
}

TEST(AvisoNaoPodeParticipar, FecharResponde7) {
    TfrkgTelaNaoPodeParticipar aviso;
    // Queued before exec and delivered by its event loop; called directly, the click would come
    // before the dialog was running.
    QTimer::singleShot(0, &aviso, [&] { aviso.btNao->click(); });
    EXPECT_EQ(aviso.exec(), 7);
}

TEST(AvisoNaoPodeParticipar, EmEspanholMostraATraducaoDaChave) {
    TAmbienteTeste amb;
    // The file holds a backslash followed by r, not a real carriage return. The notice has to turn
    // each pair into a line break, which the label shows as a line feed.
    amb.EscreveArquivo(QStringLiteral("Linguagem.txt"),
                       QStringLiteral("[SP]\nMSG_NAOPARTICIPAPREMIALE\tLamentablemente usted no puede participar\\r\\r del campeonato.\n"));
    // The language number has to be stored before IniciaTraducao. Value 2 leads to the section SP
    // of the file written above.
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    IniciaTraducao();
    QString texto;
    {
        // The text is taken while the translation is active, and the block destroys the notice
        // before the translation is shut down.
        TfrkgTelaNaoPodeParticipar aviso;
        texto = aviso.Memo1->text();
    }
    FinalizaTraducao();
    // These hooks and the language flag belong to the whole program. They are cleared so that the
    // tests that run later see the Portuguese texts again.
    vdAplicacao.OnTraduzTexto = nullptr;
    vdAplicacao.OnFlagIdioma = nullptr;
    vdAplicacao.OnTraduzComponente = nullptr;
    vdAplicacao.SetMultiLanguage(false);
    EXPECT_EQ(texto, QStringLiteral("Lamentablemente usted no puede participar\n\n del campeonato."));
}

}  // namespace
