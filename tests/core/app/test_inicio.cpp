#include "core/widgets/InicioMirel.h"
#include "core/app/InstanciaUnica.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/PreparaBanco.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/AmbienteTeste.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QDirIterator>
#include <QFileInfo>
#include <sys/stat.h>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QImage>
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
        if (l.startsWith(">>>") || l.startsWith("<<<") || l.startsWith("---")) r << l;
    return r;
}

TEtapasInicio etapasQueFecham() {
    TEtapasInicio etapas;
    etapas.registraFormularios = RegistraFormulariosMirel;
    etapas.preparaBanco = [](QWidget*) { return PreparaBancoLocal(); };
    etapas.aposMostrar = [](QWidget* w) { QTimer::singleShot(0, w, [w] { w->close(); }); };
    return etapas;
}
}  // namespace
MIREL_REGISTRA_FORM(TfmrFalhaNaCriacao);
namespace {
class TfmrJanelaSimples : public QWidget {
public:
    explicit TfmrJanelaSimples(QWidget* dono) : QWidget(dono) {}
};
}  // namespace
MIREL_REGISTRA_FORM(TfmrJanelaSimples);

TEST(InicioMirel, PrimeiraExecucaoCriaOBancoEAbreAJanela) {
    TAmbienteTeste amb;
    TEtapasInicio etapas = etapasQueFecham();
    QString linhaStatus;
    etapas.aposMostrar = [&](QWidget* w) {
        if (auto* l = w->findChild<QLabel*>("lbInfoSys")) linhaStatus = l->text();
        QTimer::singleShot(0, w, [w] { w->close(); });
    };
    const int rc = ExecutaMirel(*qApp, {"mirel"}, etapas);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(NomeFormPrincipal(), "fmrMenu");
    EXPECT_TRUE(QFile::exists(amb.Arquivo("bdmr.fdb")));
    TIniFile bd(amb.Arquivo("BD_CONFIG.ini"));
    for (const char* chave : {"CaminhoArquivo", "NomeArquivo", "Host", "Porta", "Biblioteca"})
        EXPECT_TRUE(bd.ValueExists("ConexaoMirel", chave)) << chave;
    const QString log = amb.LeArquivo("LogConexoes.txt");
    EXPECT_EQ(linhasDeEvento(log), QStringList({"--- Abrindo o Sistema", ">>> Conectou ao banco", "<<< Fechou normalmente"}));
    EXPECT_EQ(TIniFile(amb.Arquivo("Sistema.ini")).ReadString("AcessoPermissao", "Tem"), "S");
    // One version everywhere: the log header and the status line show the same value.
    const QRegularExpression versao(" - Sistema: ([0-9.]+) - ");
    const QRegularExpressionMatch m = versao.match(log);
    ASSERT_TRUE(m.hasMatch()) << log.toStdString();
    EXPECT_TRUE(linhaStatus.contains("Versão " + m.captured(1) + " ")) << linhaStatus.toStdString() << " / " << m.captured(1).toStdString();
}

// Settings, logs, the database and later backups are the farm's data: nobody but the
// user who runs the program may read them.
TEST(InicioMirel, PastaDeDadosEArquivosSoDoDonoAposPrimeiraExecucao) {
    TAmbienteTeste amb;
    const mode_t anterior = ::umask(022);
    QDir(amb.Pasta()).mkpath("logs");
    // A file left readable by an older version; it names a plain main window, so this test does
    // not depend on the product's menu.
    amb.EscreveArquivo("form.custom", "fmrMenu;fmrJanelaSimples\r\n");
    ASSERT_TRUE(QFile::permissions(amb.Arquivo("form.custom")) & QFile::ReadOther);
    // A support mail password typed in the clear by hand.
    amb.EscreveArquivo("Sistema.ini", "[EmailSuporte]\r\nSenha=Clara#Suporte9\r\n");
    EXPECT_EQ(ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham()), 0);
    QFile backup(amb.Arquivo("copia.fbk"));  // a file written after the start, as a backup is
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.close();
    ::umask(anterior);

    const auto modo = [](const QString& caminho) {
        struct stat st {};
        ::lstat(QFile::encodeName(caminho).constData(), &st);
        return st.st_mode & 0777;
    };
    const QString ini = amb.LeArquivo("Sistema.ini");
    EXPECT_FALSE(ini.contains("Clara#Suporte9")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("SenhaCifrada=")) << ini.toStdString();
    EXPECT_EQ(modo(amb.Pasta()), 0700u);
    for (const char* nome : {"bdmr.fdb", "Sistema.ini", "BD_CONFIG.ini", "LogConexoes.txt", "form.custom", "copia.fbk"}) {
        ASSERT_TRUE(QFile::exists(amb.Arquivo(nome))) << nome;
        EXPECT_EQ(modo(amb.Arquivo(nome)), 0600u) << nome;
    }
    QDirIterator it(amb.Pasta(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (!f.isSymLink()) EXPECT_EQ(modo(f.filePath()) & 077, 0u) << f.filePath().toStdString();
    }
}

// A start that ends in an error says so, and does not also claim a normal close.
TEST(InicioMirel, ErroNaJanelaPrincipalRegistraSoOErro) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("form.custom", "fmrMenu;fmrFalhaNaCriacao\r\n");
    EXPECT_THROW(ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham()), EvdErro);
    const QString log = amb.LeArquivo("LogConexoes.txt");
    EXPECT_TRUE(log.contains("<<< Terminou por erro!\r\nfalhou ao criar a janela")) << log.toStdString();
    EXPECT_EQ(linhasDeEvento(log), QStringList({"<<< Terminou por erro!"}));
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
QString programaMirel() { return QStringLiteral(MIREL_PASTA_PROGRAMAS "/mirel"); }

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
    // The refused copy leaves the running copy's log alone: no close is claimed while it runs.
    EXPECT_EQ(amb.LeArquivo("LogConexoes.txt").count("<<< Fechou normalmente"), 0) << amb.LeArquivo("LogConexoes.txt").toStdString();

    primeira.terminate();  // SIGTERM closes through the message loop
    ASSERT_TRUE(primeira.waitForFinished(120000));
    EXPECT_EQ(linhasDeEvento(amb.LeArquivo("LogConexoes.txt")),
              QStringList({"--- Abrindo o Sistema", ">>> Conectou ao banco", "<<< Fechou normalmente"}));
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

// The hints get their golden frame from the program's style, not from a style sheet on the
// application, so the program's fields keep the grey backgrounds of their palettes.
TEST(InicioMirel, DicasComMolduraSemFolhaDeEstiloNoPrograma) {
    TAmbienteTeste amb;
    EXPECT_EQ(ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham()), 0);
    EXPECT_FALSE(qApp->styleSheet().contains(QStringLiteral("QToolTip"))) << qApp->styleSheet().toStdString();
    QWidget alvo;
    alvo.show();
    QToolTip::showText(alvo.mapToGlobal(QPoint(5, 5)), QStringLiteral("Dica de teste"), &alvo);
    QWidget* dica = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel")) dica = w;
    ASSERT_NE(dica, nullptr);
    const QImage img = dica->grab().toImage();
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(248, 219, 63));
    EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() / 2), QColor(243, 231, 165));
    QToolTip::hideText();
}

// Qt's own buttons speak the program's language.
TEST(InicioMirel, TextosDoQtEmPortugues) {
    TAmbienteTeste amb;
    ASSERT_TRUE(CarregaTraducaoQt(*qApp)) << "qtbase_pt_BR.qm (qt6-translations-l10n) não encontrado";
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove('&'), "Cancelar");
    EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text().remove('&'), "Sim");
    EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Não"));
}

// A database folder that is not there (an unmounted network folder): the Portuguese connection
// message with the reason as its last line, nothing created, and the log says the start failed.
TEST(InicioMirel, PastaDoBancoAusenteTerminaComAMensagemDeConexao) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nCaminhoArquivo=" + amb.Arquivo("rede/dados/") +
                                            "\r\nNomeArquivo=bdmr.fdb\r\nHost=\r\n");
    QString mensagem;
    try {
        ExecutaMirel(*qApp, {"mirel"}, etapasQueFecham());
        ADD_FAILURE() << "a partida deveria falhar";
    } catch (const EErroConexao& e) {
        mensagem = e.Mensagem();
    }
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O sistema não conseguiu conectar-se ao banco de dados."))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith(QStringLiteral("Detalhe: A pasta \"") + amb.Arquivo("rede/dados") +
                                  QStringLiteral("\" do banco de dados não existe.")))
        << mensagem.toStdString();
    EXPECT_FALSE(QDir(amb.Arquivo("rede")).exists());
    EXPECT_EQ(linhasDeEvento(amb.LeArquivo("LogConexoes.txt")), QStringList({"<<< Terminou por erro!"}));
}
