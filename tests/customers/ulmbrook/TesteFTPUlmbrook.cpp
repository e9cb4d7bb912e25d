// The FTP side of the cooperative import against a real FTPS server: what a farm downloads,
// imports and deletes, the messages when there is nothing or no account, and the change of
// transfer mode when the server refuses passive connections.
#include "core/app/ClienteFTP.h"
#include "core/text/Cifra.h"
#include "core/util/IniFile.h"
#include "customers/ulmbrook/ServidorTrialisTeste.h"
#include "customers/ulmbrook/UlmbrookFTP.h"
#include "customers/ulmbrook/UlmbrookTeste.h"

#include <QDir>
#include <algorithm>

using namespace TesteUlmbrook;

namespace {

// Logs a client in to local FTPS servers with the account of the farm's cooperative, then lists,
// downloads, imports and deletes exchange files. SetUp chooses cooperative 0, clears the settings
// and the folders on both sides, and points the program at the server that accepts passive mode.
// The tests follow the order ConectaFTP, BaixaArquivosFTP, ImportaArquivosBaixados,
// ApagaArquivosFTP, with one client and one list of names passed along. FTPPassivo and
// FTPArquivosApagados are globals, so SetUp sets both and TearDown puts the first one back.
class FTPUlmbrook : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        servidores = &ServidoresTrialis();
        // When the servers could not start the test is skipped rather than failed. GTEST_SKIP
        // leaves SetUp here, and TearDown still runs afterwards.
        if (!servidores->erro.isEmpty()) GTEST_SKIP() << servidores->erro.toStdString();
        conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET codCooperativa = 0"));
        // Tests below write user, password and transfer mode to these sections. Without the
        // erasing, one test's account or mode would reach the next.
        IniSistema().EraseSection(QStringLiteral("Trialis"));
        IniSistema().EraseSection(QStringLiteral("FTP"));
        QDir(PastaFTPUlmbrook()).removeRecursively();
        // Both servers are emptied for the three accounts, so that a file left by an earlier test
        // cannot appear in a listing.
        for (TServidorFtpLocal* s : {servidores->normal.get(), servidores->semPassivo.get()})
            for (const char* conta : {"ulmbrook", "fennick", "tarsel"}) EsvaziaPasta(*s, QString::fromLatin1(conta), QStringLiteral("Envio"));
        ApontaServidorTrialis(*servidores->normal);
        // The old mode is kept before it is overwritten, because the refused passive test leaves
        // the global at false.
        passivoAntes = FTPPassivo;
        FTPPassivo = true;
        FTPArquivosApagados = false;
    }
    void TearDown() override {
        FTPPassivo = passivoAntes;
        Base::TearDown();
    }
    // Why the farm's account cannot log in, for a failure's message.
    static std::string motivo() {
        // Opens a connection of its own just to obtain the error text. It is streamed into an
        // assertion, so it runs only when that assertion fails.
        TClienteFTP ftp;
        QString erro;
        ftp.Conecta(ContaFTPCooperativa(0), true, &erro);
        return erro.toStdString();
    }
    static QStringList ordenada(QStringList l) {
        // The download order follows the server's listing, which the test does not want to depend
        // on; the parameter is a copy, so the caller's list keeps its order.
        l.sort();
        return l;
    }
    TServidoresTrialis* servidores = nullptr;
    // Starts as true because TearDown writes it back even when SetUp skipped before saving the
    // real value.
    bool passivoAntes = true;
};

TEST_F(FTPUlmbrook, BaixaSoOsArquivosDeRacaoDaGranjaImportaEApagaNoServidor) {
    TServidorFtpLocal& s = *servidores->normal;
    // Six files, of which two must come down. The prefix 123451 is farm code 12345 followed by
    // company 1. The others differ in one point each: the financial extension, company 2, an extra
    // digit before the underscore, and another farm code.
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_marco.MirelR"),
                 "05/03/2024;1000;1.25;9101;\r\n06/03/2024;500;1.25;9102;\r\n07/03/2024;250;2;9103;\r\n");
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_abril.MirelR"), "02/04/2024;300;1.3;9101;\r\n");
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_marco.MirelF"), "10/03/2024;10;A;1;;1;;;;\r\n");
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123452_marco.MirelR"), "05/03/2024;1;1;9101;\r\n");
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/1234511_marco.MirelR"), "05/03/2024;1;1;9101;\r\n");
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/999991_marco.MirelR"), "05/03/2024;1;1;9101;\r\n");

    TClienteFTP ftp;
    ASSERT_TRUE(ConectaFTP(conexao(), ftp)) << motivo() << mensagens.join(" | ").toStdString();
    QStringList lista;
    QStringList progresso;
    TProgressoUlmbrook p;
    // The callbacks write their calls into one list, so a single comparison checks the title, the
    // maximum of 2 files, one step per file and the closing, in that order.
    p.inicia = [&](const QString& titulo, int maximo) { progresso << titulo + QStringLiteral(" %1").arg(maximo); };
    p.avanca = [&] {
        progresso << QStringLiteral("+");
        return true;
    };
    p.fecha = [&] { progresso << QStringLiteral("fim"); };
    ASSERT_TRUE(BaixaArquivosFTP(QLatin1Char('R'), conexao(), lista, ftp, p)) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(ordenada(lista), (QStringList{QStringLiteral("123451_abril.MirelR"), QStringLiteral("123451_marco.MirelR")}));
    EXPECT_EQ(QDir(PastaFTPUlmbrook()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("123451_abril.MirelR"), QStringLiteral("123451_marco.MirelR")}));
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("Importando arquivos de RAÇÃO do Servidor da Ulmbrook... 2"), QStringLiteral("+"),
                                      QStringLiteral("+"), QStringLiteral("fim")}));
    // A download that worked leaves its transfer mode in the settings, here 1 for passive.
    EXPECT_EQ(LeIniSistema(QStringLiteral("FTP"), QStringLiteral("passive")), QStringLiteral("1"));

    ASSERT_TRUE(ImportaArquivosBaixados(conexao(), lista)) << mensagens.join(" | ").toStdString();
    // Three rows come from the March file and one from April. The four files that did not match
    // would have added more.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao WHERE cdEmpresa = 1")), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(Mes, ',') FROM (SELECT Mes FROM ecusLogImportaUlmbrook ORDER BY Mes)")),
              QStringLiteral("03/2024,04/2024"));
    // Importing consumes the local copies, while the originals stay on the server until the
    // separate deletion below.
    EXPECT_TRUE(QDir(PastaFTPUlmbrook()).entryList(QDir::Files).isEmpty());

    ApagaArquivosFTP(ftp, lista);
    EXPECT_TRUE(FTPArquivosApagados);
    // What is left is what was not downloaded. 1234511 comes before 123451_ because the digit 1
    // sorts before the underscore.
    EXPECT_EQ(Arquivos(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio")),
              (QStringList{QStringLiteral("1234511_marco.MirelR"), QStringLiteral("123451_marco.MirelF"),
                           QStringLiteral("123452_marco.MirelR"), QStringLiteral("999991_marco.MirelR")}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // a deletion that fails tells so
    ApagaArquivosFTP(ftp, lista);
    // The files are already gone, so the same call fails the second time and the flag must go back
    // to false rather than keep the earlier success.
    EXPECT_FALSE(FTPArquivosApagados);
}

TEST_F(FTPUlmbrook, SemArquivoNoServidorAvisaPorTipo) {
    // A file of company 2 is in the folder, so the empty answer comes from the name filter and not
    // from an empty folder.
    PoeArquivo(*servidores->normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123452_marco.MirelR"), "x");
    TClienteFTP ftp;
    ASSERT_TRUE(ConectaFTP(conexao(), ftp));
    QStringList lista;
    EXPECT_FALSE(BaixaArquivosFTP(QLatin1Char('R'), conexao(), lista, ftp));
    EXPECT_FALSE(BaixaArquivosFTP(QLatin1Char('F'), conexao(), lista, ftp));
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Não há arquivo de RAÇÃO disponível para esta granja. Faça contato com Adm "
                                                     "Suínos da Trialis."),
                                      QStringLiteral("Não há arquivo FINANCEIRO disponível para esta granja. Faça contato com Adm "
                                                     "Suínos da Trialis.")}));
    EXPECT_TRUE(lista.isEmpty());
    // With nothing downloaded, no transfer mode may be recorded as the one that works.
    EXPECT_FALSE(IniSistema().ValueExists(QStringLiteral("FTP"), QStringLiteral("passive")));
}

TEST_F(FTPUlmbrook, GranjaSemConfiguracaoRecebeAMensagemDeConexao) {
    vdAplicacao.SetEmpresa(QStringLiteral("2"));
    // The server's log keeps growing, so the count is taken before and compared after: equal
    // counts mean that no connection was even tried.
    const int conexoes = int(servidores->normal->Protocolo().count(QStringLiteral("CONNECT")));
    QString usuario, senha;
    EXPECT_FALSE(PegaUsuarioSenhaFTP(conexao(), usuario, senha));
    TClienteFTP ftp;
    EXPECT_FALSE(ConectaFTP(conexao(), ftp));
    // Both calls above fail, yet together they leave a single message.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Dados para fazer a conexão com o servidor da Trialis não foram localizados. \n\r"
                                                    "Por favor entre em contato com atendimento da Vandorel solicitando orientações.")});
    EXPECT_EQ(servidores->normal->Protocolo().count(QStringLiteral("CONNECT")), conexoes);
}

// The three cooperatives of the table and one code outside it.
TEST_F(FTPUlmbrook, CodigoDaCooperativaEscolheAContaEUmCodigoForaDaTabelaERecusado) {
    PoeArquivo(*servidores->normal, QStringLiteral("fennick"), QStringLiteral("Envio/123451_fennick.MirelF"), "10/03/2024;10;A;1;;1;;;;\r\n");
    const std::pair<int, const char*> contas[] = {{0, "ulmbrook"}, {1, "fennick"}, {2, "tarsel"}};
    for (const auto& [codigo, usuario] : contas) {
        // The code is read from the table when the client connects, so it has to be updated before
        // PegaUsuarioSenhaFTP and ConectaFTP.
        conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET codCooperativa = %1").arg(codigo));
        QString u, senha;
        ASSERT_TRUE(PegaUsuarioSenhaFTP(conexao(), u, senha));
        EXPECT_EQ(u, QString::fromLatin1(usuario));
        TClienteFTP ftp;
        EXPECT_TRUE(ConectaFTP(conexao(), ftp)) << usuario;
    }
    TClienteFTP fennick;
    conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET codCooperativa = 1"));
    ASSERT_TRUE(ConectaFTP(conexao(), fennick));
    QStringList lista;
    ASSERT_TRUE(BaixaArquivosFTP(QLatin1Char('F'), conexao(), lista, fennick));
    // The file was placed only in this account's folder, so finding it proves that the login went
    // to the right cooperative and not just to some valid account.
    EXPECT_EQ(lista, QStringList{QStringLiteral("123451_fennick.MirelF")});

    conexao().ExecutaComando(QStringLiteral("UPDATE ecusConfigImportaUlmbrook SET codCooperativa = 3"));
    // Filled beforehand so that the checks below prove the function clears both texts instead of
    // leaving them untouched.
    QString u = QStringLiteral("x"), senha = QStringLiteral("x");
    // The farm has its configuration row, so the call succeeds, but code 3 has no account. The
    // refusal comes from ConectaFTP and without a message.
    ASSERT_TRUE(PegaUsuarioSenhaFTP(conexao(), u, senha));
    EXPECT_TRUE(u.isEmpty());
    EXPECT_TRUE(senha.isEmpty());
    TClienteFTP ftp;
    EXPECT_FALSE(ConectaFTP(conexao(), ftp));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

// The password is a ciphered setting; a wrong one is refused by the server, the right one logs in.
TEST_F(FTPUlmbrook, SenhaDaCooperativaVemCifradaDaConfiguracao) {
    // The final 0 of the key is the cooperative's code, the one SetUp chose. The setting is read
    // at each connection, so the same client can be refused and then accepted.
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("SenhaCifrada0"), Criptografa(QStringLiteral("Errada123")));
    TClienteFTP ftp;
    EXPECT_FALSE(ConectaFTP(conexao(), ftp));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("SenhaCifrada0"), Criptografa(QStringLiteral("Q7vend59")));
    EXPECT_TRUE(ConectaFTP(conexao(), ftp));
    // another user of the same server, named by the setting
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("Usuario0"), QStringLiteral("tarsel"));
    GravaIniSistema(QStringLiteral("Trialis"), QStringLiteral("SenhaCifrada0"), Criptografa(QStringLiteral("R8fen926")));
    EXPECT_TRUE(ConectaFTP(conexao(), ftp));
}

// A server whose certificate is not trusted gets no password.
TEST_F(FTPUlmbrook, CertificadoSemConfiancaNaoRecebeASenha) {
    // Without this key the client has no authority against which to check the test server's
    // certificate.
    IniSistema().DeleteKey(QStringLiteral("Trialis"), QStringLiteral("ArquivoCA"));
    // The count includes the opening quote of the logged command. An unchanged count shows that
    // the connection stopped before the password was sent.
    const int antes = int(servidores->normal->Protocolo().count(QStringLiteral("\"PASS")));
    TClienteFTP ftp;
    EXPECT_FALSE(ConectaFTP(conexao(), ftp));
    EXPECT_EQ(servidores->normal->Protocolo().count(QStringLiteral("\"PASS")), antes);
}

TEST_F(FTPUlmbrook, PassivoRecusadoPassaAoAtivoListaDeNovoEOModoFica) {
    TServidorFtpLocal& s = *servidores->semPassivo;
    ApontaServidorTrialis(s, 2);
    PoeArquivo(s, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_marco.MirelR"), "05/03/2024;10;1;9101;\r\n");
    const auto comandos = [&](const QString& c) { return int(s.Protocolo().count(QStringLiteral("\"") + c)); };
    TClienteFTP ftp;
    ASSERT_TRUE(ConectaFTP(conexao(), ftp));
    // Taken after the first login, so that the check below can ask for exactly one more.
    const int logins = comandos(QStringLiteral("PASS"));
    QStringList lista;
    // In active mode the server connects back to the client, which a firewall on the machine may
    // block. The result is therefore kept and the list checked only if the download worked, while
    // the change of mode is checked in both cases.
    const bool baixou = BaixaArquivosFTP(QLatin1Char('R'), conexao(), lista, ftp);
    EXPECT_FALSE(FTPPassivo);
    // the passive set-up was refused, the client logged in again and asked in active mode
    EXPECT_GE(comandos(QStringLiteral("EPSV")) + comandos(QStringLiteral("PASV")), 1);
    EXPECT_EQ(comandos(QStringLiteral("PASS")), logins + 1);
    // A client may use the extended command or the older one, so either counts as asking for
    // active mode, just as EPSV and PASV do above.
    EXPECT_GE(comandos(QStringLiteral("EPRT")) + comandos(QStringLiteral("PORT")), 1);
    if (baixou) EXPECT_EQ(lista, QStringList{QStringLiteral("123451_marco.MirelR")});

    // the next connection of the run starts in the mode the listing left
    TClienteFTP outro;
    ASSERT_TRUE(ConectaFTP(conexao(), outro));
    // The new client takes its mode from the global FTPPassivo, so it does not go through the
    // refusal again.
    EXPECT_FALSE(outro.Passivo());
}

}  // namespace
