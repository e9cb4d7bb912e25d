#include "core/db/Conexao.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/util/IniFile.h"
#include "support/AmbienteTeste.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTcpServer>
#include <gtest/gtest.h>

TEST(ServidorFirebird, ConexaoPeloMesmoCaminhoDoEmbutido) {
    TServidorFirebird servidor;
    if (!servidor.MotivoIndisponivel().isEmpty()) GTEST_SKIP() << servidor.MotivoIndisponivel().toStdString();
    TAmbienteTeste amb;
    const QString secao = QStringLiteral("[ConexaoMirel]\r\nHost=127.0.0.1\r\nPorta=%1\r\nCaminhoArquivo=%2\r\nNomeArquivo=servidor.fdb\r\nSenhaBanco=%3\r\n")
                              .arg(servidor.Porta())
                              .arg(servidor.Pasta());
    amb.EscreveArquivo("BD_CONFIG.ini", secao.arg(TServidorFirebird::Senha()));
    TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    auto fb = std::make_shared<TConexaoFirebird>(&ini, TFabricaSistema::GetSistema(10));
    ASSERT_EQ(fb->RetornaCaminhoBanco(), QString("127.0.0.1/%1:%2servidor.fdb").arg(servidor.Porta()).arg(servidor.Pasta()));
    CriaBancoFirebird(fb->RetornaCaminhoBanco(), fb->RetornaUsuario(), fb->RetornaSenha());

    TConexaoController controller(fb);
    TvdConnection conexao("teste-servidor");
    controller.Configura(&conexao);
    controller.Conecta(&conexao);
    ASSERT_TRUE(conexao.Connected());
    QSqlQuery q = conexao.Executa("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "TCPv4");
    conexao.Close();

    // A wrong password is refused, and neither the message nor the log shows it.
    amb.EscreveArquivo("BD_CONFIG.ini", secao.arg("SenhaErrada77"));
    TIniFile ini2(amb.Arquivo("BD_CONFIG.ini"));
    auto errada = std::make_shared<TConexaoFirebird>(&ini2, TFabricaSistema::GetSistema(10));
    DefineArquivoLogConexao(errada->RetornaCaminhoBanco());
    TConexaoController controller2(errada);
    TvdConnection conexao2("teste-servidor-errada");
    controller2.Configura(&conexao2);
    try {
        controller2.Conecta(&conexao2);
        FAIL() << "senha errada não pode conectar";
    } catch (const EErroConexao& e) {
        EXPECT_TRUE(e.Mensagem().contains("falhou")) << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains("SenhaErrada77", Qt::CaseInsensitive));
    }
    QFile arquivoLog(ArquivoLogConexao());  // beside the database: the server runs on this machine
    ASSERT_TRUE(arquivoLog.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(arquivoLog.readAll());
    EXPECT_TRUE(log.contains("A conexão com o banco \"servidor.fdb\""));
    EXPECT_FALSE(log.contains("SenhaErrada77", Qt::CaseInsensitive));
}

// Of two servers that took the same free port at once only one listens on it: a server takes the
// port as its own only when its process holds the listening socket, not when someone answers.
TEST(ServidorFirebird, PortaSoDoProcessoQueEscuta) {
    TServidorFirebird servidor;
    if (!servidor.MotivoIndisponivel().isEmpty()) GTEST_SKIP() << servidor.MotivoIndisponivel().toStdString();
    if (!QFile::exists(QStringLiteral("/proc/net/tcp"))) GTEST_SKIP() << "sem /proc";
    EXPECT_TRUE(TServidorFirebird::PortaDoProcesso(servidor.Porta(), servidor.Processo()));
    // another process does not listen there
    EXPECT_FALSE(TServidorFirebird::PortaDoProcesso(servidor.Porta(), QCoreApplication::applicationPid()));
    // a port this process listens on is its, not the server's
    QTcpServer proprio;
    ASSERT_TRUE(proprio.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(TServidorFirebird::PortaDoProcesso(proprio.serverPort(), QCoreApplication::applicationPid()));
    EXPECT_FALSE(TServidorFirebird::PortaDoProcesso(proprio.serverPort(), servidor.Processo()));
    // a port nobody listens on any more is nobody's
    const quint16 fechada = proprio.serverPort();
    proprio.close();
    EXPECT_FALSE(TServidorFirebird::PortaDoProcesso(fechada, QCoreApplication::applicationPid()));
}
