// Parlavo's window offscreen, with its clock in the test's hands: results, the countdown, the queue
// looked at while it runs, the close and minimise buttons, the tray, the watchdog and the question;
// then during a real upload to the FTP server of the tests.
#include "core/util/SistemaIni.h"
#include "programs/parlavo/FilaComandos.h"
#include "programs/parlavo/TextosParlavo.h"
#include "programs/parlavo/TfvdComunVandorel.h"
#include "programs/parlavo/TfvdComunVandorelFormMensagem.h"
#include "programs/parlavo/UploadFtp.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"
#include "tests/programs/parlavo/ProcessoParlavo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the window object inside the test process. ParlavoJanela calls its methods and timer
// handlers by hand and moves a clock of its own, so the countdown and the watchdog are checked
// without real waiting. ParlavoJanelaEnvio keeps the real clock and acts from polling timers,
// which fire while the upload call is still running. Both replace the end of the program with the
// counter encerrado. The message texts are global to the process, so language 0 has to be put back
// after a test that changes it.
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

// Reads the colour from the label's palette, so the window need not be shown or painted.
QColor corStatus(const TfvdComunVandorel& t) { return t.lbStatus->palette().color(QPalette::WindowText); }

class ParlavoJanela : public ::testing::Test {
protected:
    void SetUp() override {
        // The texts are loaded before the window is built, so that it starts in language 0
        // whatever ran before.
        InicializaConstMensagens(0);
        tela = std::make_unique<TfvdComunVandorel>();
        // The lambda reads agora at each call, so a test moves the window's time just by changing
        // that member.
        tela->DefineRelogio([this] { return agora; });
        // Stands in for ending the program, which would end the test run too. A count also shows a
        // second call, which a flag would hide.
        tela->DefineAoEncerrar([this] { ++encerrado; });
    }
    void TearDown() override {
        tela.reset();
        InicializaConstMensagens(0);
    }
    void toma(const QStringList& argumentos) { tela->InicializaParametros(TComandoParlavo::DosArgumentos(argumentos)); }

    TAmbienteTeste amb;
    // The fixed time gives the "103015_" prefix expected of the remote names.
    QDateTime agora{QDate(2024, 3, 5), QTime(10, 30, 15)};
    int encerrado = 0;
    std::unique_ptr<TfvdComunVandorel> tela;
};

TEST_F(ParlavoJanela, SucessoVerdeEFechaAoFimDaContagem) {
    // The local file is a blank: no upload takes place here, and the result is handed to
    // showMessages directly.
    toma({"1", "4711", "1", "/", " ", "arquivo.vdr", "TRUE", "FALSE", "{G}"});
    EXPECT_EQ(tela->Parametros().remote_filename, "103015_arquivo.vdr");
    tela->close_screen = true;  // the run's steps are done: its answer arrives
    tela->showMessages("FILE_TRANSFER_SUCCESS", true);
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("Arquivo enviado com SUCESSO."));
    EXPECT_EQ(corStatus(*tela), kVerde);
    EXPECT_EQ(tela->mmMensagem->toPlainText(),
              QStringLiteral("Seu arquivo foi enviado e confirmado pela Vandorel.\n"
                             "Você pode fechar essa tela agora e continuar utilizando normalmente seu Mirel."));
    EXPECT_EQ(tela->lbProgress->text(), QStringLiteral("100% concluído"));
    EXPECT_FALSE(tela->lbProgress->isHidden());
    EXPECT_TRUE(tela->lbBytes->isHidden());
    EXPECT_EQ(tela->Progresso->value(), tela->Progresso->maximum());
    EXPECT_TRUE(tela->timerClose->isActive());
    // 1/1400 of a day: 61.714 s.
    agora = agora.addMSecs(61700);
    tela->timerCloseTimer();
    EXPECT_EQ(encerrado, 0);
    // 61714 ms less the 61700 gone by leaves 14 ms, so the last group of the text is milliseconds
    // and not seconds.
    EXPECT_EQ(tela->lbTempo->text(), QStringLiteral("Essa janela será fechada automaticamente em 00:00:014"));
    // 61720 ms is past the limit of 61714, so the next tick ends the run.
    agora = agora.addMSecs(20);
    tela->timerCloseTimer();
    EXPECT_EQ(encerrado, 1);
}

TEST_F(ParlavoJanela, ComandoNaFilaInterrompeAContagem) {
    toma({"2", "4711", "1", "/", " ", "copia.fbk", "TRUE", "FALSE", "{G}"});
    tela->close_screen = true;
    tela->showMessages("HASH_DOES_NOT_MATCH", true);
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("Envio não finalizado."));
    EXPECT_EQ(corStatus(*tela), kVermelho);
    agora = agora.addSecs(30);
    // Queued with about 31 s of the countdown left. Operation 7 has no steps of its own, so the
    // window just takes the command and waits.
    ASSERT_TRUE(addFile_INI("comunica", "7;4711;1;/; ; ;TRUE;FALSE; ;"));
    tela->timerCloseTimer();
    EXPECT_EQ(tela->Parametros().operacao, 7) << "o comando da fila foi tomado";
    EXPECT_FALSE(tela->horaEncerramento.isValid()) << "a contagem parou";
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("INICIANDO COMUNICAÇÃO COM A VANDOREL"));
    // 150 s have now passed since the result, well beyond the 61.7 s of the countdown. Nothing
    // ends because taking the command cleared horaEncerramento.
    agora = agora.addSecs(120);
    tela->timerCloseTimer();
    EXPECT_EQ(encerrado, 0) << "uma operação desconhecida espera que a janela seja fechada";
    TComandoParlavo c;
    EXPECT_FALSE(HaComandosNaFila(c));
}

TEST_F(ParlavoJanela, FecharDepoisDoResultadoEncerraNoTique) {
    toma({"3", "4711", "1", "/", " ", "s.xml", "TRUE", "FALSE", "{G}"});
    tela->close_screen = true;
    tela->showMessages("-100003");
    QTest::mouseClick(tela->btFechar, Qt::LeftButton);  // final: no question
    EXPECT_TRUE(tela->FInterrompidoPeloUsuario);
    // The click sets the flag and leaves the ending to the timer. The clock has not moved, so the
    // tick below ends the run because of the flag and not because the countdown ran out.
    EXPECT_EQ(encerrado, 0);
    tela->timerCloseTimer();
    EXPECT_EQ(encerrado, 1);
}

TEST_F(ParlavoJanela, MinimizaEVoltaPelaBandeja) {
    toma({"3", "4711", "1", "/", " ", "s.xml", "TRUE", "FALSE", "{G}"});
    tela->show();
    QTest::mouseClick(tela->btMinimizar, Qt::LeftButton);
    EXPECT_FALSE(tela->isVisible());
    // Moved away from the corner first, so that the position checked below can come from TrayClick
    // alone.
    tela->move(10, 10);
    tela->TrayClick();
    EXPECT_TRUE(tela->isVisible());
    const QRect area = tela->screen()->availableGeometry();
    EXPECT_EQ(tela->geometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(tela->size(), QSize(486, 175));
}

TEST_F(ParlavoJanela, SemProgressoPor30SegundosEPerdaDeConexao) {
    toma({"3", "4711", "1", "/", " ", "s.xml", "TRUE", "FALSE", "{G}"});
    tela->setComunicationProgress(2048);
    tela->timerAtividadeTimer();  // progress seen
    agora = agora.addSecs(29);
    tela->timerAtividadeTimer();
    EXPECT_NE(tela->lbStatus->text(), QStringLiteral("Perda de conexão com a internet.")) << "29 s sem progresso ainda não é perda";
    tela->setComunicationProgress(3000);
    agora = agora.addSecs(10);
    tela->timerAtividadeTimer();  // progress again
    // 68 s after the start but 29 s after the value 3000 was seen: the limit counts from the last
    // tick that found new progress.
    agora = agora.addSecs(29);
    tela->timerAtividadeTimer();
    EXPECT_NE(tela->lbStatus->text(), QStringLiteral("Perda de conexão com a internet."));
    // 31 s without progress, one more than the limit of 30.
    agora = agora.addSecs(2);
    tela->timerAtividadeTimer();
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("Perda de conexão com a internet."));
    EXPECT_EQ(corStatus(*tela), kVermelho);
}

// Answers the next modal question by clicking one of its labels.
void respondePeloRotulo(bool sim, QString* titulo = nullptr, QString* mensagem = nullptr, int* altura = nullptr) {
    // The question runs an event loop of its own and holds up the caller until it is answered, so
    // the answer is armed beforehand. The timer looks every 20 ms until the question is visible,
    // then stops so that it answers just one. It goes through deleteLater because it is still
    // inside its own signal. The pointers passed in must stay valid until then.
    auto* espia = new QTimer;
    QObject::connect(espia, &QTimer::timeout, espia, [=] {
        auto* d = qobject_cast<TfvdComunVandorelFormMensagem*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        espia->stop();
        espia->deleteLater();
        // The texts and the height are read before the click, since the click ends the question.
        if (titulo) *titulo = d->findChild<QLabel*>("stDisponivel")->text();
        if (mensagem) *mensagem = d->lbMensagem->text();
        if (altura) *altura = d->height();
        QTest::mouseClick(sim ? d->lbSim : d->lbNao, Qt::LeftButton);
    });
    espia->start(20);
}

TEST(ParlavoPergunta, RotulosRespondemEAlturaCresce) {
    InicializaConstMensagens(0);
    QString titulo, mensagem;
    int curta = 0, longa = 0;
    respondePeloRotulo(false, &titulo, &mensagem, &curta);
    // 7 is the answer of the No label and 6 that of the Yes label. The %p in the text is replaced
    // by the value from the list.
    EXPECT_EQ(MsgConfirma("Enviar %p agora?", {"o arquivo"}), 7);
    EXPECT_EQ(titulo, "CONFIRME");
    EXPECT_EQ(mensagem, "Enviar o arquivo agora?");
    respondePeloRotulo(true, nullptr, nullptr, &longa);
    EXPECT_EQ(MsgConfirma("um\rdois\rtres\rquatro\rcinco\rseis", {}), 6);
    // The second question has six lines, two beyond the fourth: 2 * 16 = 32. The first has one
    // line and keeps the base height.
    EXPECT_EQ(longa - curta, 32) << "16 px por linha além da quarta";
    InicializaConstMensagens(1);
    respondePeloRotulo(true);
    auto* d = new QTimer;
    QString sim;
    // This timer runs every 5 ms against the 20 ms of the answering one, so that the label is read
    // before the click ends the question.
    QObject::connect(d, &QTimer::timeout, d, [&] {
        if (auto* f = qobject_cast<TfvdComunVandorelFormMensagem*>(QApplication::activeModalWidget())) sim = f->lbSim->text();
    });
    d->start(5);
    EXPECT_EQ(MsgConfirma("¿Seguro?", {}), 6);
    // MsgConfirma has returned, so the timer is not inside its signal and can be deleted directly.
    // It must go before f's text target, sim, leaves scope.
    delete d;
    EXPECT_EQ(sim, QStringLiteral("Sí"));
    InicializaConstMensagens(0);
}

// The window while a real upload runs: a slow FTP server of the tests, a broker nobody listens on.
class ParlavoJanelaEnvio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!TServidorFtpLocal::Indisponivel().isEmpty()) return;
        s_ftp = std::make_unique<TServidorFtpLocal>(TServidorFtpLocal::TOpcoes{true, true, 400000});
        // A failed start leaves s_ftp null and the reason in s_erro. SetUp reports it in each
        // test, as no test is running yet here.
        if (!s_ftp->Inicia(&s_erro)) s_ftp.reset();
    }
    static void TearDownTestSuite() { s_ftp.reset(); }
    void SetUp() override {
        // A server that this machine cannot offer skips the test; one that is offered but did not
        // start fails it on the next line.
        if (const QString motivo = TServidorFtpLocal::Indisponivel(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
        ASSERT_TRUE(s_ftp) << s_erro.toStdString();
        GravaIniSistema("Servidores", "FTP", QStringLiteral("127.0.0.1:%1").arg(s_ftp->Porta()));
        GravaIniSistema("FTPVandorel", "Usuario", s_ftp->Usuario());
        ASSERT_TRUE(GravaSenhaFtpVandorel(s_ftp->Senha()));
        GravaIniSistema("FTPVandorel", "CertificadoCA", s_ftp->Certificado());
        // A port that nobody listens on makes the notice after the upload fail, so these tests
        // need no broker.
        GravaIniSistema("Servidores", "Mensageria", QStringLiteral("127.0.0.1:%1").arg(TParLocal::PortaLivre()));
        QDir().mkpath(amb.Arquivo("saida"));
        QFile f(amb.Arquivo("saida/arquivo.vdr"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The size, together with the slow server, keeps the upload going long enough for the 20
        // ms polling to catch it midway.
        f.write(QByteArray(1200000, 'v'));
        f.close();
        tela = std::make_unique<TfvdComunVandorel>();
        tela->DefineAoEncerrar([this] { ++encerrado; });
    }
    void TearDown() override {
        tela.reset();
        InicializaConstMensagens(0);
    }
    // Runs fn once the upload has begun to move bytes.
    void quandoEnviando(std::function<void()> fn) {
        auto* espia = new QTimer;
        QObject::connect(espia, &QTimer::timeout, espia, [this, espia, fn] {
            // Both conditions are needed: bytes have moved and the step has not ended, so fn runs
            // in the middle of the transfer.
            if (tela->PosicaoProgresso() <= 0 || !tela->PassoEmAndamento()) return;
            // Stopped before fn is called, because fn may open a question whose event loop would
            // let this timer fire again.
            espia->stop();
            espia->deleteLater();
            fn();
        });
        espia->start(20);
    }
    QString log() const { return LeTexto(amb.Arquivo("LogParlavo.txt")); }

    static inline std::unique_ptr<TServidorFtpLocal> s_ftp;
    static inline QString s_erro;
    TAmbienteTeste amb;
    int encerrado = 0;
    std::unique_ptr<TfvdComunVandorel> tela;
};

TEST_F(ParlavoJanelaEnvio, FecharRespondidoNaoNaoMudaNada) {
    InicializaConstMensagens(0);
    tela->InicializaParametros(TComandoParlavo::DosArgumentos({"3", "4711", "1", "/", amb.Arquivo("saida/arquivo.vdr"), "arquivo.vdr", "TRUE", "FALSE", "{G}"}));
    bool perguntou = false;
    quandoEnviando([&] {
        perguntou = true;
        // Armed before the click, which does not return until the question has been answered.
        respondePeloRotulo(false);
        QTest::mouseClick(tela->btFechar, Qt::LeftButton);
    });
    tela->RealizaProcessoComunicacaoVandorel();
    EXPECT_TRUE(perguntou);
    EXPECT_FALSE(tela->FInterrompidoPeloUsuario);
    // The date is proof that the upload went on to its end after the No.
    EXPECT_FALSE(LeIni(amb.Pasta(), "SyncKestra", "DataSync").isEmpty()) << log().toStdString();
    EXPECT_FALSE(log().contains("Resultado:")) << log().toStdString();
    EXPECT_EQ(encerrado, 0);
}

TEST_F(ParlavoJanelaEnvio, FecharRespondidoSimInterrompeSemAviso) {
    InicializaConstMensagens(0);
    tela->InicializaParametros(TComandoParlavo::DosArgumentos({"1", "4711", "1", "/", amb.Arquivo("saida/arquivo.vdr"), "arquivo.vdr", "TRUE", "FALSE", "{G}"}));
    QString titulo, mensagem;
    quandoEnviando([&] {
        respondePeloRotulo(true);
        QTest::mouseClick(tela->btFechar, Qt::LeftButton);
        // Read right after the click, while the transfer is still under way, to show that the
        // window reacts at once and does not wait for the upload to return.
        titulo = tela->lbStatus->text();
        mensagem = tela->mmMensagem->toPlainText();
        EXPECT_EQ(encerrado, 0) << "nada termina enquanto o envio não volta";
    });
    tela->RealizaProcessoComunicacaoVandorel();
    EXPECT_EQ(titulo, QStringLiteral("Erro na comunicação."));
    EXPECT_EQ(mensagem, QStringLiteral("Entre em contato com a Vandorel e informe o erro:\n-100005"));
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("Erro na comunicação."));
    EXPECT_EQ(corStatus(*tela), kVermelho);
    EXPECT_FALSE(log().contains("Mensageria")) << "nenhum aviso é enviado";
    // The end comes from the window's own timer, so the wait has to run the event loop itself.
    EXPECT_TRUE(EsperaAte([&] {
        QCoreApplication::processEvents();
        return encerrado == 1;
    }, 2000)) << "termina no tique seguinte à volta do envio";
}

TEST_F(ParlavoJanelaEnvio, EmEspanholEnquantoEnvia) {
    GravaIniSistema("Config", "Idioma", "2");
    // Without an argument the language comes from the ini file, so the setting must be written
    // first. The window already exists from SetUp, so its title has to be set anew by the calls
    // that follow.
    InicializaConstMensagens();
    tela->InicializaParametros(TComandoParlavo::DosArgumentos({"1", "4711", "1", "/", amb.Arquivo("saida/arquivo.vdr"), "arquivo.vdr", "TRUE", "FALSE", "{G}"}));
    QString titulo, status;
    int posicao = -1;
    quandoEnviando([&] {
        titulo = tela->lbTitulo->text();
        status = tela->lbStatus->text();
        posicao = tela->Progresso->value();
    });
    tela->RealizaProcessoComunicacaoVandorel();
    EXPECT_EQ(titulo, QStringLiteral("EXPORTACIÓN DE DATOS - VANDOREL"));
    // This text and "100% concluído" below are the same in Spanish as in Portuguese, so the title
    // is what shows the language.
    EXPECT_EQ(status, QStringLiteral("AGUARDE. Enviando..."));
    // A value strictly between 0 and the maximum shows that the callback ran during the upload and
    // not after it.
    EXPECT_GT(posicao, 0);
    EXPECT_LT(posicao, tela->Progresso->maximum());
    // The broker does not answer: the file was sent, its receipt not confirmed.
    EXPECT_EQ(tela->lbStatus->text(), QStringLiteral("Archivo enviado."));
    EXPECT_EQ(corStatus(*tela), kVerde);
    EXPECT_EQ(tela->Progresso->value(), tela->Progresso->maximum());
    EXPECT_EQ(tela->lbProgress->text(), QStringLiteral("100% concluído"));
}

}  // namespace
