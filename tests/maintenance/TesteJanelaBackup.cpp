// The engine's progress window and the archive's confirmation dialog.
#include "core/text/Mensagem.h"
#include "maintenance/MotorBackup.h"
#include "maintenance/TfvdFormBackup2002.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "support/NomeCaso.h"
#include "ui/controls/TvdBitBtn.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pictures are opt-in: with MIREL_CAPTURAS unset or empty the widget is not grabbed. The result of
// save() is ignored, so a picture that cannot be written does not fail the test.
void Captura(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) w.grab().save(QDir(pasta).filePath(nome));
}

TEST(JanelaBackupDiario, MostraOEstadoQueOMotorInforma) {
    TfvdFormBackupDiario2002 janela;
    janela.GaranteCriacao();
    janela.MostraFechar();
    janela.show();
    EXPECT_EQ(janela.stTitulo->text(), QStringLiteral("PROGRESSO DE TAREFA"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Aguarde"));
    EXPECT_EQ(janela.lbProgresso->text(), QStringLiteral("0,00%"));
    EXPECT_EQ(janela.btFechar->text(), QStringLiteral("C&ancelar"));
    // Retorno() gives the callbacks that the engine reports through. The test calls them by hand,
    // so the window is checked with no engine running.
    const TRetornoMotorBackup r = janela.Retorno();
    r.medidor(1, 2);
    // The first text belongs to lbTitulo and the second to lbProgresso. The gauge set by
    // medidor(1, 2) must survive this call: position 1 of a maximum of 2.
    r.estado(QString(), QStringLiteral("Gerando cópia de segurança..."));
    EXPECT_EQ(janela.lbProgresso->text(), QStringLiteral("Gerando cópia de segurança..."));
    EXPECT_EQ(janela.gaProgresso->value(), 1);
    EXPECT_EQ(janela.gaProgresso->maximum(), 2);
    Captura(janela, QStringLiteral("backup_diario_progresso.png"));
    r.estado(QStringLiteral("Operação concluída."), QStringLiteral("Cópia de segurança gerada!"));
    EXPECT_EQ(janela.lbTitulo->text(), QStringLiteral("Operação concluída."));
    r.esconde();
    EXPECT_FALSE(janela.isVisible());
}

// The engine reports thousands of lines a run and the window draws them at its own pace; but a
// new step's text is on screen at once, even in the middle of a burst (what follows a step may be
// long and silent), and the last progress of a burst is drawn as soon as the window's events run.
TEST(JanelaBackupDiario, PassoNovoApareceNaHoraMesmoNoMeioDasLinhas) {
    TfvdFormBackupDiario2002 janela;
    janela.GaranteCriacao();
    janela.show();
    struct TPinturas : QObject {
        QLabel* rotulo = nullptr;
        QStringList textos;  // the label's text at each of its paints
        bool eventFilter(QObject* o, QEvent* e) override {
            // The filter sees the event before the label handles it, so the text noted here is the
            // one about to be drawn.
            if (o == rotulo && e->type() == QEvent::Paint) textos << rotulo->text();
            // Returning false passes the event on; true would swallow the paint and the label
            // would never be drawn.
            return false;
        }
    } pinturas;
    pinturas.rotulo = janela.lbProgresso;
    janela.lbProgresso->installEventFilter(&pinturas);
    const TRetornoMotorBackup r = janela.Retorno();
    TAcompanhamentoMotor motor(r, TTamanhoBanco{10, 10});
    for (const char* passo : {"Compactando", "Conferindo a cópia restaurada"}) {
        // The lines cycle through T0 to T9 and no event loop runs between them, so nothing queued
        // is drawn during the burst.
        for (int i = 0; i < 3000; ++i) motor.Linha(QStringLiteral("gbak: restoring table T%1").arg(i % 10));
        motor.Etapa(QString::fromUtf8(passo));
        ASSERT_FALSE(pinturas.textos.isEmpty());
        // No events are processed after Etapa(), so this paint must have happened inside the call.
        // The step is given without its dots and shown with them.
        EXPECT_EQ(pinturas.textos.last(), QString::fromUtf8(passo) + QStringLiteral("..."));
    }
    motor.Linha(QStringLiteral("gbak: restoring index IDX_T1"));
    // The label's text changes at once, but its paint may wait: the text is read before the events
    // run and the recorded paint after.
    EXPECT_EQ(janela.lbProgresso->text(), QStringLiteral("Restaurando os índices (100%)..."));
    QApplication::processEvents();
    EXPECT_EQ(pinturas.textos.last(), QStringLiteral("Restaurando os índices (100%)..."));
}

// A non-empty Operacao means a run is under way. Closing then clears Continuar and leaves the
// window open; once Operacao is empty the same click closes it, and WA_DeleteOnClose deletes it.
// The QPointer turns null on deletion, which is how the test sees it.
TEST(JanelaBackupDiario, FecharDuranteUmaExecucaoSoPedeParada) {
    QPointer<TfvdFormBackupDiario2002> janela = new TfvdFormBackupDiario2002;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->GaranteCriacao();
    janela->MostraFechar();
    janela->show();
    janela->Operacao = QStringLiteral("R");
    janela->btFechar->click();
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->Continuar);
    EXPECT_TRUE(janela->isVisible());
    // The archive stops at its next progress report.
    bool continuar = true;
    // The handler is called directly, as the archive would call it. With Continuar false it must
    // both clear the flag it was given and throw.
    EXPECT_THROW(janela->bkBackup.OnProgress(janela->bkBackup, QStringLiteral("x"), 10, continuar), EvdErro);
    EXPECT_FALSE(continuar);
    janela->Operacao.clear();
    janela->btFechar->click();
    QApplication::processEvents();
    // Deletion on close is a deferred event, which processEvents() does not deliver when no event
    // loop is running, so it is sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST(JanelaBackupDiario, ParadaPeloFecharTerminaOArquivoComCodigo4) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file must be big enough for the archive to report on it at least twice, since the stop
    // is asked for at the second report.
    f.write(QByteArray(200000, 'a'));
    f.close();
    TfvdFormBackupDiario2002 janela;
    janela.Operacao = QStringLiteral("C");
    int relatos = 0;
    // The window's own handler is kept and called from the replacement, so the stop still goes
    // through the real code.
    auto progresso = janela.bkBackup.OnProgress;
    janela.bkBackup.OnProgress = [&](TvdBackup& b, const QString& arquivo, int p, bool& continuar) {
        // Reports without a file name are not counted. Continuar goes false just before the
        // window's handler runs, so the second counted report is the one that stops the archive.
        if (!arquivo.isEmpty() && ++relatos == 2) janela.Continuar = false;  // the user clicks Cancelar
        progresso(b, arquivo, p, continuar);
    };
    std::vector<int> erros;
    janela.bkBackup.OnError = [&](TvdBackup&, int codigo, const QString&) { erros.push_back(codigo); };
    EXPECT_FALSE(janela.bkBackup.Backup({f.fileName()}, dir.filePath(QStringLiteral("x.cpa"))));
    // The exception thrown in the handler does not leave Backup(): it comes out as a false result
    // and a single error with code 4.
    EXPECT_EQ(erros, std::vector<int>{4});
    EXPECT_EQ(relatos, 2);
}

TEST(JanelaBackupDiario, VolumeSeguintePedidoComOkECancelar) {
    TfvdFormBackupDiario2002 janela;
    QStringList perguntas;
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        EXPECT_EQ(tipo, TvdMsgType::vdmtOKCancel);
        perguntas << texto;
        // 2 is the answer for Cancel, which must turn continuar false.
        return 2;
    });
    bool continuar = true;
    janela.bkBackup.OnNeedDisk(janela.bkBackup, 3, continuar);
    // The handler refers to a local list, so it is removed before that list goes out of scope.
    DefineRespostaMensagens({});
    EXPECT_FALSE(continuar);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Insira o disco 3 e clique em OK para continuar.")});
}

// One row per dialog type: the number for DefineTipo(), the captions expected on the two buttons
// and whether help is shown.
struct TCasoTipo {
    const char* nome;
    int tipo;
    const char* esquerda;  // nullptr: hidden
    const char* direita;
    bool ajuda;
};

class TiposDialogoBackup : public ::testing::TestWithParam<TCasoTipo> {};

TEST_P(TiposDialogoBackup, BotoesDoTipo) {
    const TCasoTipo& c = GetParam();
    TfvdFormBackup2002 d;
    d.DefineTipo(c.tipo);
    d.show();
    EXPECT_EQ(d.btSim->isVisible(), c.esquerda != nullptr);
    if (c.esquerda) EXPECT_EQ(d.stSim->text(), QString::fromUtf8(c.esquerda));
    EXPECT_EQ(d.stNao->text(), QString::fromUtf8(c.direita));
    EXPECT_EQ(d.btAjuda->isVisible(), c.ajuda);
    if (c.tipo == 4) {
        TfvdFormBackup2002 outro;
        outro.DefineTipo(3);
        // Type 4 is 30 pixels taller than type 3, and its right button ends 30 pixels from the
        // window's edge. QRect::right() is x + width - 1, hence the + 1: a button at 100 with
        // width 80 has right() 179 and ends at 180.
        EXPECT_EQ(d.height(), outro.height() + 30);
        EXPECT_EQ(d.btNao->geometry().right() + 1, d.width() - 30);
    }
    Captura(d, QStringLiteral("backup_dialogo_%1.png").arg(c.tipo));
}

// gtest accepts no spaces in a parameter's name, so the readable names go through NomeCaso.
INSTANTIATE_TEST_SUITE_P(Casos, TiposDialogoBackup,
                         ::testing::Values(TCasoTipo{"fechar aviso", 0, nullptr, "Fechar", true},
                                           TCasoTipo{"fechar informacao", 1, nullptr, "Fechar", true},
                                           TCasoTipo{"sim nao", 2, "Sim", "Não", true},
                                           TCasoTipo{"ok cancelar", 3, "OK", "Cancelar", true},
                                           TCasoTipo{"habilitar", 4, "Habilitar agora", "Deixar para mais tarde", false}),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

TEST(DialogoBackup, TextoLongoCresceAJanela) {
    // 110 characters are five lines of 22 and need no extra height; 132 make a sixth line and add
    // 16 pixels. With two CRs the count is 110 + 44 = 154, seven lines, so 32 pixels.
    EXPECT_EQ(TfvdFormBackup2002::AlturaAdicional(QString(22 * 5, 'x')), 0);
    EXPECT_EQ(TfvdFormBackup2002::AlturaAdicional(QString(22 * 6, 'x')), 16);
    // Every CR counts as 22 characters.
    EXPECT_EQ(TfvdFormBackup2002::AlturaAdicional(QString(22 * 5, 'x') + QStringLiteral("\r\r")), 2 * 16);
}

TEST(DialogoBackup, BotaoEsquerdoRespondeUmEODireitoDois) {
    for (const int esperado : {1, 2}) {
        // Mostra() returns after a button is clicked, so the click is queued first and runs in the
        // dialog's own event loop. Mostra() creates the dialog itself, so the click has to find it
        // among the top-level windows.
        QTimer::singleShot(0, [esperado] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TfvdFormBackup2002*>(w); d && d->isVisible()) {
                    Captura(*d, QStringLiteral("backup_confirme.png"));
                    (esperado == 1 ? d->btSim : d->btNao)->click();
                }
        });
        EXPECT_EQ(TfvdFormBackup2002::Mostra(QStringLiteral("Please insert disk 2 and click OK to continue."), 3,
                                             QStringLiteral("Confirme")),
                  esperado);
    }
}

}  // namespace
