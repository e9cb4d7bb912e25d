#include "core/widgets/InicioMirel.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/PreparaBanco.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "support/AmbienteTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
class TfmrFalhaNaCriacao : public QWidget {
public:
    explicit TfmrFalhaNaCriacao(QWidget* dono) : QWidget(dono) { throw EvdErro("falhou ao criar a janela"); }
};

QStringList linhasDeEvento(const QString& log) {
    QStringList r;
    for (const QString& l : log.split("\r\n"))
        if (l.startsWith(">>>") || l.startsWith("<<<")) r << l;
    return r;
}

TEtapasInicio etapasQueFecham() {
    TEtapasInicio etapas;
    etapas.preparaBanco = PreparaBancoLocal;
    etapas.aposMostrar = [](QWidget* w) { QTimer::singleShot(0, w, [w] { w->close(); }); };
    return etapas;
}
}  // namespace
MIREL_REGISTRA_FORM(TfmrFalhaNaCriacao);

TEST(InicioMirel, PrimeiraExecucaoCriaOBancoEAbreAJanela) {
    TAmbienteTeste amb;
    const int rc = ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham());
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(NomeFormPrincipal(), "fmrMenu");
    EXPECT_TRUE(QFile::exists(amb.Arquivo("bdmr.fdb")));
    TIniFile bd(amb.Arquivo("BD_CONFIG.ini"));
    for (const char* chave : {"CaminhoArquivo", "NomeArquivo", "Host", "Porta", "Biblioteca"})
        EXPECT_TRUE(bd.ValueExists("ConexaoMirel", chave)) << chave;
    EXPECT_EQ(linhasDeEvento(amb.LeArquivo("LogConexoes.txt")),
              QStringList({">>> Conectou ao banco", "<<< Fechou normalmente"}));
    EXPECT_EQ(TIniFile(amb.Arquivo("Sistema.ini")).ReadString("AcessoPermissao", "Tem"), "S");
}

TEST(InicioMirel, ErroNaJanelaPrincipalRegistraEFechaDoMesmoJeito) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("form.custom", "fmrMenu;fmrFalhaNaCriacao\r\n");
    EXPECT_THROW(ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham()), EvdErro);
    const QString log = amb.LeArquivo("LogConexoes.txt");
    EXPECT_TRUE(log.contains("<<< Terminou por erro!\r\nfalhou ao criar a janela")) << log.toStdString();
    EXPECT_EQ(linhasDeEvento(log), QStringList({"<<< Terminou por erro!", "<<< Fechou normalmente"}));
}

TEST(InicioMirel, PastaSemPermissaoDeEscritaAvisaETermina) {
    TAmbienteTeste amb;
    QDir().mkpath(amb.Arquivo("Sistema.ini"));  // a folder in the way: the settings file cannot be written
    QString mensagem;
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        EXPECT_EQ(tipo, TvdMsgType::vdmtError);
        mensagem = texto;
        return 7;
    });
    bool janela = false;
    TEtapasInicio etapas = etapasQueFecham();
    etapas.aposMostrar = [&](QWidget*) { janela = true; };
    EXPECT_EQ(ExecutaMirel(*qApp, {"mirel"}, etapas), 1);
    DefineRespostaMensagens(nullptr);
    EXPECT_FALSE(janela);
    EXPECT_TRUE(mensagem.contains("permissão de escrita na pasta \"" + amb.Pasta() + "\"")) << mensagem.toStdString();
    EXPECT_EQ(linhasDeEvento(amb.LeArquivo("LogConexoes.txt")), QStringList({"<<< Fechou normalmente"}));
}

namespace {
QString programaMirel() { return QStringLiteral(MIREL_BIN_DIR "/mirel/mirel"); }

bool esperaLog(const TAmbienteTeste& amb, const QString& trecho, int vezes, int msMax) {
    for (int t = 0; t < msMax; t += 100) {
        if (amb.LeArquivo("LogConexoes.txt").count(trecho) >= vezes) return true;
        QThread::msleep(100);
    }
    return false;
}

void iniciaMirel(QProcess& p, const TAmbienteTeste& amb) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MIREL_HOME", amb.Pasta());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(programaMirel(), {});
    ASSERT_TRUE(p.waitForStarted(10000));
}
}  // namespace

TEST(InicioMirel, SegundaCopiaTerminaSemAbrirJanela) {
    TAmbienteTeste amb;
    QProcess primeira, segunda;
    iniciaMirel(primeira, amb);
    ASSERT_TRUE(esperaLog(amb, ">>> Conectou ao banco", 1, 120000)) << amb.LeArquivo("LogConexoes.txt").toStdString();
    iniciaMirel(segunda, amb);
    ASSERT_TRUE(segunda.waitForFinished(120000)) << "a segunda cópia deve terminar sozinha";
    EXPECT_EQ(segunda.exitCode(), 0);
    EXPECT_EQ(primeira.state(), QProcess::Running) << "a primeira continua";
    EXPECT_EQ(amb.LeArquivo("LogConexoes.txt").count(">>> Conectou ao banco"), 1);

    primeira.terminate();  // SIGTERM closes through the message loop
    ASSERT_TRUE(primeira.waitForFinished(120000));
    EXPECT_TRUE(amb.LeArquivo("LogConexoes.txt").trimmed().endsWith("<<< Fechou normalmente"));
}

TEST(InicioMirel, AbreVariosPermiteSegundaCopia) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("Sistema.ini", "[Config]\r\nAbreVarios=S\r\n");
    // Another copy "runs": this test holds its lock (a second copy may not share the embedded
    // database with a real first copy, so the first one here keeps only the lock).
    QLockFile trava(ArquivoTravaInstancia("Mirel Comercial"));
    ASSERT_TRUE(trava.tryLock(0));
    QProcess segunda;
    iniciaMirel(segunda, amb);
    EXPECT_TRUE(esperaLog(amb, ">>> Conectou ao banco", 1, 120000)) << amb.LeArquivo("LogConexoes.txt").toStdString();
    segunda.terminate();
    EXPECT_TRUE(segunda.waitForFinished(120000));
    EXPECT_TRUE(amb.LeArquivo("LogConexoes.txt").trimmed().endsWith("<<< Fechou normalmente"));
}
