// Hollerin's window offscreen on a data folder set up as an installation leaves it: the
// diagnosis, the restores from the daily copies, from a backup file and from a database file, the
// refusals, the location dialog and the support console.
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/app/InstanciaUnica.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "maintenance/TfvdFormExecutaSQL.h"
#include "programs/hollerin/InicioHollerin.h"
#include "programs/hollerin/LogHollerin.h"
#include "programs/hollerin/TextosHollerin.h"
#include "programs/hollerin/TfbckAcessoSuporte.h"
#include "programs/hollerin/TfbckHollerin.h"
#include "programs/hollerin/TfbckLocalArquivo.h"
#include "support/JanelaAberta.h"
#include "tests/programs/hollerin/InstalacaoHollerin.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/SenhaAdministrador.h"

#include <QApplication>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace InstalacaoHollerin;

namespace {

// A file that cannot be opened reads as empty, so looking for a text in a log that was never
// written simply finds nothing.
QString leTexto(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Several passes, because handling one event can post others that are only delivered on the next
// pass.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

const QString kBackupRestaurado = QStringLiteral("Operação concluída com sucesso.");
const QString kPergunta = QStringLiteral("Tem certeza de que deseja sobrescrever seus dados pelos dados do arquivo selecionado?");

// Each test gets its own data folder, database, connection and window. Message boxes never wait
// for a person: their texts go to mensagens in the order shown, and questions are answered with
// resposta. The window is declared after the connection it was given, so it is also destroyed
// before it.
class JanelaHollerin : public ::testing::Test {
protected:
    // The section and the database must exist before Abre, since the window makes its first
    // diagnosis when it opens.
    void SetUp() override {
        CarregaMensagensHollerin();
        EscreveBDConfig();
        ASSERT_TRUE(CopiaModelo(banco()));
        // The handler captures the fixture, so it must not outlive the test; TearDown removes it.
        // The text is noted before aoPerguntar runs, and whatever is not a question gets the
        // answer 1.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            if (tipo == TvdMsgType::vdmtConfirm) {
                if (aoPerguntar) aoPerguntar();
                return resposta;
            }
            return 1;
        });
    }
    // The window goes first because it works on conexao, and the configuration is ended only after
    // the connection is closed. The message handler stays to the last, so a message shown while
    // closing still reaches mensagens instead of opening a box.
    void TearDown() override {
        tela.reset();
        conexao.Close();
        TConfiguracaoAplicacao::Finaliza();
        DefineRespostaMensagens(nullptr);
    }
    QString banco() const { return amb.Arquivo("bdmr.fdb"); }
    // The window on the installation, shown, its first diagnosis done.
    TfbckHollerin* Abre(const TArgumentoHollerin& argumento = {}) {
        ISistemaPtr sistema;
        // Configuring comes first because it fills sistema, which the window is built with. On
        // failure the result is null, so callers assert it before touching tela.
        if (!ConfiguraHollerin(argumento, sistema)) return nullptr;
        tela = std::make_unique<TfbckHollerin>(argumento, sistema, conexao);
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        processa();
        return tela.get();
    }
    // A file of the test's folder, as the open dialog would give it.
    void Escolhe(const QString& arquivo) {
        // Replaces the open dialog, whatever title and filter the window passes, so the click runs
        // the window's own handling of a chosen file.
        tela->EscolheArquivo = [arquivo](const QString&, const QString&) { return arquivo; };
        tela->btSelecionar->click();
    }
    // The replaced databases kept by earlier restores; an empty list means that no restore has put
    // a file in place.
    QStringList anteriores() const { return CopiasAnterioresBanco(banco()); }
    // Looks only at files directly in the data folder, in any letter case.
    bool haArquivoAntes() const {
        for (const QString& n : QDir(amb.Pasta()).entryList(QDir::Files))
            if (n.contains(QLatin1String("_antes"), Qt::CaseInsensitive)) return true;
        return false;
    }

    TAmbienteTeste amb;
    TvdConnection conexao{QStringLiteral("hollerin-janela")};
    std::unique_ptr<TfbckHollerin> tela;
    QStringList mensagens;
    // 6 is Yes and lets the restore go on; tests that refuse set 7, which is No.
    int resposta = 6;
    // Runs while the question is still open, before the answer is returned, so a test can check
    // the state of the disk at that very moment. Left empty, it is skipped.
    std::function<void()> aoPerguntar;
};

TEST_F(JanelaHollerin, DiagnosticoDoBancoComSeuRelease) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    QString release;
    {
        // The expected release is read straight from the database on a connection of its own. It
        // is closed before the window opens, because only one engine can have the file at a time.
        auto c = TBancoTeste::AbreBanco(banco(), QStringLiteral("release-hollerin"));
        QSqlQuery q = c->Executa(QStringLiteral("SELECT nuRelease FROM emrRelease"));
        ASSERT_TRUE(q.next());
        release = q.value(0).toString().trimmed();
        q.finish();
        c->Close();
    }
    ASSERT_FALSE(release.isEmpty());
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(tela->lbDiagnostico->text(), "NORMAL");
    EXPECT_EQ(tela->lbReleaseAtual->text(), release);
    EXPECT_TRUE(tela->lbReleaseAtual->isVisible());
    EXPECT_EQ(tela->LLocalArquivo->text(), banco());
    EXPECT_TRUE(tela->btExeSql->isVisible()) << "o suporte aparece com o banco aberto";
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("VANDOREL - Sistema de Recuperação de Dados - 3.2.2"));
    EXPECT_EQ(tela->btCancelar->text(), "Fech&ar");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // A connection left open after the diagnosis would keep the file busy for the restore and for
    // the main program.
    EXPECT_FALSE(conexao.Connected()) << "o diagnóstico solta o banco";
}

TEST_F(JanelaHollerin, DiagnosticoDeArquivoDanificadoOuAusente) {
    // With the main program running the database cannot open here (one engine per file), and
    // that is no reason to call it damaged.
    const struct {
        const char* nome;
        bool existe;
        bool programaAberto;
        const char* estado;
    } casos[] = {
        {"lixo", true, false, "CORROMPIDO / INVÁLIDO"},
        {"ausente", false, false, "NÃO EXISTENTE / Verifique compartilhamento!"},
        {"programa aberto", true, true, "Para prosseguir o feche a aplicação \"Mirel Comercial\"!"},
    };
    // Each round starts without the database and the log of the previous one, so the log text can
    // only come from this round's diagnosis.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(banco());
        if (caso.existe) amb.EscreveArquivo("bdmr.fdb", QString(20000, QLatin1Char('x')));
        QFile::remove(ArquivoLogHollerin());
        // Declared inside the loop, so the lock is released at the end of its round. The file is
        // garbage in this case too, yet the expected text asks to close the program: the lock is
        // considered before the content is blamed.
        QLockFile programa(ArquivoTravaInstancia(QStringLiteral("Mirel Comercial")));
        if (caso.programaAberto) ASSERT_TRUE(programa.tryLock(0));
        ASSERT_NE(Abre(), nullptr);
        EXPECT_EQ(tela->lbDiagnostico->text(), QString::fromUtf8(caso.estado));
        EXPECT_FALSE(tela->lbReleaseAtual->isVisible());
        EXPECT_FALSE(tela->btExeSql->isVisible());
        // Only a file that exists is tried and logs an error; a missing one is diagnosed without a
        // failed opening.
        EXPECT_EQ(leTexto(ArquivoLogHollerin()).contains("Erro no FazerDiagnosticoDados : "), caso.existe);
        // The window and the configuration are both ended here, because Abre sets them up again
        // for the next case.
        tela.reset();
        TConfiguracaoAplicacao::Finaliza();
    }
}

TEST_F(JanelaHollerin, CopiaDeHojeRestauradaGuardaOBancoAnterior) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    // The name and the place are those of today's copy, so the window finds it without a file
    // being chosen.
    ASSERT_TRUE(QFile::copy(copias.fbk, amb.Arquivo("bck_Mirel_hoj.fbk")));
    ASSERT_NE(Abre(), nullptr);
    tela->rbCopiaHoje->click();
    EXPECT_TRUE(tela->rbCopiaHoje->isChecked());
    EXPECT_EQ(tela->lbNomeArquivo->text(), "bck_Mirel_hoj.fbk");
    EXPECT_EQ(tela->lbDataCopia->text(), QFileInfo(amb.Arquivo("bck_Mirel_hoj.fbk")).lastModified().toString("dd/MM/yyyy"));
    EXPECT_TRUE(tela->lbTamanhoArquivo->text().endsWith(" KB"));
    EXPECT_FALSE(tela->pnArquivo->isVisible());
    // The question comes before anything is touched.
    bool intacto = false;
    // The file's identity is compared rather than its bytes, since opening the database for the
    // diagnosis already changes its header.
    const QString antes = Identidade(banco());
    // Called from inside the click below, at the moment of the question. A restore that had
    // already moved or replaced the database would change the identity or leave an entry in
    // anteriores.
    aoPerguntar = [&] { intacto = Identidade(banco()) == antes && anteriores().isEmpty(); };
    tela->btConfirmar->click();
    processa();
    EXPECT_TRUE(intacto);
    // Exactly these two messages, in this order: the question and then the success.
    EXPECT_EQ(mensagens, (QStringList{kPergunta, kBackupRestaurado}));
    EXPECT_EQ(Conta(banco(), SqlMarca("COPIA")), 1) << "o banco tem as linhas da cópia";
    const QStringList guardados = anteriores();
    // Asserted, because first() on an empty list is not allowed.
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(Conta(guardados.first(), SqlMarca("COPIA")), 0) << "o banco substituído fica como estava";
    EXPECT_FALSE(haArquivoAntes());
    EXPECT_EQ(tela->lbDiagnostico->text(), "NORMAL");
    // The copy and the installed database both come from the same model file, so their releases
    // must agree.
    EXPECT_EQ(tela->lbReleaseCopia->text(), tela->lbReleaseAtual->text());
    EXPECT_FALSE(tela->lbReleaseCopia->text().isEmpty());
    EXPECT_FALSE(tela->pnAviso->isVisible());
    EXPECT_FALSE(conexao.Connected());
}

TEST_F(JanelaHollerin, CopiaDeHojeAoLadoDoBancoDeOutraPasta) {
    // The final slash matters: file names are appended directly to this text below.
    const QString pasta = amb.Arquivo("dados/");
    EscreveBDConfig(QStringLiteral("ConexaoMirel"), pasta);
    ASSERT_TRUE(CopiaModelo(pasta + "bdmr.fdb"));
    // With the database gone from the data folder, a NORMAL diagnosis can only come from the other
    // folder.
    QFile::remove(banco());
    amb.EscreveArquivo("bck_Mirel_hoj.fbk", QString(5000, QLatin1Char('x')));  // in the data folder, away from the database
    // The two copies share a name and differ in size: this one has 16 bytes and shows as 0 KB,
    // while the 5000 bytes of the other would show as 5 KB. The size on the window therefore tells
    // which one was taken.
    amb.EscreveArquivo("dados/bck_Mirel_hoj.fbk", "ao lado do banco");
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(tela->lbDiagnostico->text(), "NORMAL");
    EXPECT_EQ(tela->CopiaDiaria(true), pasta + "bck_Mirel_hoj.fbk");
    tela->rbCopiaHoje->click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(tela->rbCopiaHoje->isChecked());
    EXPECT_EQ(tela->lbTamanhoArquivo->text(), "0 KB");
    EXPECT_EQ(tela->lbNomeArquivo->text(), "bck_Mirel_hoj.fbk");
}

TEST_F(JanelaHollerin, NaoRestauraNadaMasGuardaOArquivo) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    QDir().mkpath(amb.Arquivo("pendrive"));
    ASSERT_TRUE(QFile::copy(copias.fbk, amb.Arquivo("pendrive/copia.fbk")));
    // A remembered file that no longer exists is still what the dialog starts from.
    GravaIniSistema("Hollerin", "UltimoArquivo", "/nao/existe/velho.fbk");
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(tela->ArquivoDialogo(), "/nao/existe/velho.fbk");
    tela->rbArquivo->click();
    EXPECT_TRUE(tela->pnArquivo->isVisible());
    Escolhe(amb.Arquivo("pendrive/copia.fbk"));
    EXPECT_EQ(tela->edArquivo->text(), amb.Arquivo("pendrive/copia.fbk"));
    EXPECT_EQ(tela->lbNomeArquivo->text(), "copia.fbk");
    // The answer is No: the restore must stop at the question, with the same file still behind the
    // database's name and nothing set aside.
    resposta = 7;
    const QString antes = Identidade(banco());
    tela->btConfirmar->click();
    processa();
    EXPECT_EQ(mensagens, QStringList{kPergunta});
    EXPECT_EQ(Identidade(banco()), antes);
    EXPECT_EQ(Conta(banco(), SqlMarca("COPIA")), 0);
    EXPECT_TRUE(anteriores().isEmpty());
    // The choice is remembered on confirming, even when the question is then refused.
    EXPECT_EQ(LeIniSistema("Hollerin", "UltimoArquivo"), amb.Arquivo("pendrive/copia.fbk"));
}

TEST_F(JanelaHollerin, CopiaCompactadaRestaurada) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    QDir().mkpath(amb.Arquivo("pendrive"));
    // The capital extension checks that a compressed copy is recognised in any letter case during
    // the restore too.
    ASSERT_TRUE(QFile::copy(copias.fbkz, amb.Arquivo("pendrive/Copia.FBKZ")));
    ASSERT_NE(Abre(), nullptr);
    tela->rbArquivo->click();
    Escolhe(amb.Arquivo("pendrive/Copia.FBKZ"));
    tela->btConfirmar->click();
    processa();
    EXPECT_EQ(mensagens, (QStringList{kPergunta, kBackupRestaurado}));
    EXPECT_EQ(Conta(banco(), SqlMarca("COPIA")), 1);
    // A compressed copy keeps the replaced database just as a plain one does.
    EXPECT_EQ(anteriores().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("pendrive/Copia.FBKZ"))) << "a cópia do usuário fica onde estava";
}

// Every refused choice names what is missing and leaves the database as it was, without the question.
TEST_F(JanelaHollerin, EscolhasRecusadas) {
    amb.EscreveArquivo("copia.cpa", "cópia do Access");
    amb.EscreveArquivo("banco.txt", "texto");
    // The option is a pointer to a member of the window, because each round builds a new window;
    // null stands for confirming with nothing selected. An empty file name skips the choosing
    // step.
    const struct {
        const char* nome;
        TvdRadioButton* TfbckHollerin::*opcao;
        const char* arquivo;
        const char* mensagem;
    } casos[] = {
        {"sem opção", nullptr, "", "Selecione a opção para fazer a recuperação de dados."},
        {"cópia sem arquivo", &TfbckHollerin::rbArquivo, "", "Selecione a cópia de segurança pressionando no botão ao lado."},
        {"cópia do Access", &TfbckHollerin::rbArquivo, "copia.cpa", "O arquivo selecionado não é uma cópia de segurança válida."},
        {"banco sem arquivo", &TfbckHollerin::rbBancoArquivo, "", "Selecione o arquivo de dados pressionando no botão ao lado."},
        {"banco de outra extensão", &TfbckHollerin::rbBancoArquivo, "banco.txt", "O arquivo selecionado não é um arquivo de dados válido."},
    };
    // Taken once before the loop and compared after it, so one refusal that touched the database
    // would fail the test.
    const QString antes = Identidade(banco());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NE(Abre(), nullptr);
        if (caso.opcao) (tela.get()->*caso.opcao)->click();
        if (*caso.arquivo) Escolhe(amb.Arquivo(QString::fromUtf8(caso.arquivo)));
        // Only messages from the confirmation count; anything shown while opening or choosing is
        // dropped.
        mensagens.clear();
        tela->btConfirmar->click();
        processa();
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(LeIniSistema("Hollerin", "UltimoArquivo").isEmpty()) << "uma escolha recusada não é confirmada";
        tela.reset();
        TConfiguracaoAplicacao::Finaliza();
    }
    EXPECT_EQ(Identidade(banco()), antes);
    EXPECT_TRUE(anteriores().isEmpty());
}

TEST_F(JanelaHollerin, CopiaDeOntemAusenteDesmarcaAOpcao) {
    ASSERT_NE(Abre(), nullptr);
    tela->rbCopiaOntem->click();
    // The warning comes from selecting the option, with no confirmation needed, and the option is
    // cleared so that a missing copy cannot be confirmed afterwards.
    EXPECT_EQ(mensagens, QStringList{"Não existe o arquivo com a cópia de segurança de Ontem."});
    EXPECT_FALSE(tela->rbCopiaOntem->isChecked());
    EXPECT_TRUE(tela->lbNomeArquivo->text().isEmpty());
}

TEST_F(JanelaHollerin, BancoDeArquivoRecusadoComOProgramaAberto) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    QDir().mkpath(amb.Arquivo("pendrive"));
    ASSERT_TRUE(QFile::copy(copias.banco, amb.Arquivo("pendrive/bdmr.fdb")));
    ASSERT_NE(Abre(), nullptr);
    // The lock the main program holds while it runs on this data folder.
    QLockFile trava(ArquivoTravaInstancia(QStringLiteral("Mirel Comercial")));
    // Locked only after the window opened, so the first diagnosis runs normally and the refusal
    // comes from the confirmation. The zero timeout makes the attempt fail at once instead of
    // waiting.
    ASSERT_TRUE(trava.tryLock(0));
    tela->rbBancoArquivo->click();
    Escolhe(amb.Arquivo("pendrive/bdmr.fdb"));
    const QString antes = Identidade(banco());
    tela->btConfirmar->click();
    processa();
    // The refusal is the only message.
    EXPECT_EQ(mensagens, QStringList{"Não é possível restaurar esta cópia de segurança porque o banco de dados está sendo "
                                     "utilizado por outro usuário."});
    EXPECT_EQ(Identidade(banco()), antes);
    EXPECT_EQ(Conta(banco(), SqlMarca("COPIA")), 0);
    EXPECT_TRUE(anteriores().isEmpty());
    EXPECT_FALSE(tela->pnAviso->isVisible());
    // Released first, since the attempt below would otherwise fail because of the test's own lock
    // and say nothing about the window's.
    trava.unlock();
    // The main program's lock was only tried: it is free for the program again.
    QLockFile programa(ArquivoTravaInstancia(QStringLiteral("Mirel Comercial")));
    EXPECT_TRUE(programa.tryLock(0));
}

TEST_F(JanelaHollerin, BancoDeArquivoSubstituiOBanco) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    QDir().mkpath(amb.Arquivo("pendrive"));
    ASSERT_TRUE(QFile::copy(copias.banco, amb.Arquivo("pendrive/bdmr.fdb")));
    // As on a read-only medium.
    QFile::setPermissions(amb.Arquivo("pendrive/bdmr.fdb"), QFile::ReadOwner);
    ASSERT_NE(Abre(), nullptr);
    tela->rbBancoArquivo->click();
    Escolhe(amb.Arquivo("pendrive/bdmr.fdb"));
    tela->btConfirmar->click();
    processa();
    // A database file goes in without the question asked for backups, so the success message
    // stands alone.
    EXPECT_EQ(mensagens, QStringList{kBackupRestaurado});
    EXPECT_EQ(Conta(banco(), SqlMarca("COPIA")), 1);
    const QStringList guardados = anteriores();
    ASSERT_EQ(guardados.size(), 1);
    // The row COPIA exists only in the chosen file; finding none here shows that the kept file is
    // the old database and not the new one.
    EXPECT_EQ(Conta(guardados.first(), SqlMarca("COPIA")), 0);
    EXPECT_EQ(tela->lbDiagnostico->text(), "NORMAL");
    // Nothing of the work is left beside the database.
    QStringList sobras;
    // Looks for the name parts of temporary files in the database's folder; the kept previous
    // database is expected there and is not counted.
    for (const QString& n : QDir(amb.Pasta()).entryList(QDir::Files))
        if (n.contains("_hollerin_") || n.contains("Auxiliar", Qt::CaseInsensitive) || n.contains("_restauracao_")) sobras << n;
    EXPECT_TRUE(sobras.isEmpty()) << sobras.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("pendrive/bdmr.fdb")));
}

TEST_F(JanelaHollerin, BancoDeArquivoQueNaoAbreNaoEntra) {
    // The extension is right and the content is not a database, so this passes the check by name
    // and must be refused when the file is opened.
    amb.EscreveArquivo("velho.fdb", QString(40000, QLatin1Char('z')));
    ASSERT_NE(Abre(), nullptr);
    tela->rbBancoArquivo->click();
    Escolhe(amb.Arquivo("velho.fdb"));
    const QString antes = Identidade(banco());
    tela->btConfirmar->click();
    processa();
    // The same text as for a wrong extension, and the old database has not been moved by then.
    EXPECT_EQ(mensagens, QStringList{"O arquivo selecionado não é um arquivo de dados válido."});
    EXPECT_EQ(Identidade(banco()), antes);
    EXPECT_TRUE(anteriores().isEmpty());
}

TEST_F(JanelaHollerin, LocalDoArquivoGravadoNaSecao) {
    // A port without a host is written with localhost, and blanks around it are removed: " 3051 "
    // is stored as 3051. With both empty, both stay empty.
    const struct {
        const char* host;
        const char* porta;
        const char* hostGravado;
    } casos[] = {
        {"127.0.0.1", "3051", "127.0.0.1"},
        {"", " 3051 ", "localhost"},
        {"", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.host) + "/" + caso.porta);
        ASSERT_NE(Abre(), nullptr);
        const QString pasta = amb.Arquivo("outra/");
        QString caminhoGravado, hostGravado, portaGravada;
        // The click blocks while the dialog is open, so the second function works on it meanwhile.
        // The result tells whether the dialog appeared at all; without it the checks inside would
        // be skipped unnoticed.
        const bool visto = AoMostrar<TfbckLocalArquivo>([&] { tela->btnAlteraLocal->click(); },
                                                        [&](TfbckLocalArquivo& local) {
                                                            EXPECT_EQ(local.lbNomeArq->text(), "bdmr.fdb");
                                                            EXPECT_EQ(local.edArquivo->text(), amb.Pasta());
                                                            // This folder is never created, so the diagnosis
                                                            // that follows has to report a missing database in
                                                            // each case.
                                                            local.edArquivo->setText(pasta);
                                                            local.edtLocal->setText(QString::fromUtf8(caso.host));
                                                            local.edtPorta->setText(QString::fromUtf8(caso.porta));
                                                            local.btConfirmar->click();
                                                            // what the dialog wrote, before the window reads it again
                                                            const TIniFile ini(CaminhoBDConfig());
                                                            caminhoGravado = ini.ReadString("ConexaoMirel", "CaminhoArquivo");
                                                            hostGravado = ini.ReadString("ConexaoMirel", "Host");
                                                            portaGravada = ini.ReadString("ConexaoMirel", "Porta");
                                                        });
        EXPECT_TRUE(visto);
        EXPECT_EQ(caminhoGravado, pasta);
        EXPECT_EQ(hostGravado, QString::fromUtf8(caso.hostGravado));
        EXPECT_EQ(portaGravada, QString::fromUtf8(caso.porta).trimmed());
        // The window diagnoses the new place at once.
        EXPECT_EQ(tela->lbDiagnostico->text(), QStringLiteral("NÃO EXISTENTE / Verifique compartilhamento!"));
        // Only the end is compared, as a host and port may come before the path.
        EXPECT_TRUE(tela->LLocalArquivo->text().endsWith(pasta + "bdmr.fdb")) << tela->LLocalArquivo->text().toStdString();
        tela.reset();
        TConfiguracaoAplicacao::Finaliza();
        // The section is written anew so that the next round starts from the data folder again,
        // without this round's host and port.
        QFile::remove(CaminhoBDConfig());
        EscreveBDConfig();
    }
}

TEST_F(JanelaHollerin, SuporteSoParaOAdministrador) {
    const QString senha = QStringLiteral("Sup0rte!Certo");
    {
        auto c = TBancoTeste::AbreBanco(banco(), QStringLiteral("senha-hollerin"));
        // The password is stored in the installed database through a separate connection, closed
        // before the window needs the file.
        ASSERT_TRUE(DefineSenhaAdministrador(*c, senha, senha).isEmpty());
        c->Close();
    }
    ASSERT_NE(Abre(), nullptr);
    ASSERT_TRUE(tela->btExeSql->isVisible());
    // Two waits, one inside the other: the inner one fills in the access dialog opened by the
    // button, and the outer one waits for the console that a correct password brings up. The
    // result is that of the outer wait, so false means that the console never opened.
    const auto entra = [&](const QString& tentativa, const std::function<void(TfvdFormExecutaSQL&)>& usa) {
        return AoMostrar<TfvdFormExecutaSQL>(
            [&] {
                AoMostrar<TfbckAcessoSuporte>([&] { tela->btExeSql->click(); },
                                              [&](TfbckAcessoSuporte& acesso) {
                                                  acesso.ebUsuario->setText("administrador");
                                                  acesso.ebSenha->setText(tentativa);
                                                  acesso.btConfirmar->click();
                                              });
            },
            usa);
    };
    EXPECT_FALSE(entra("errada", [](TfvdFormExecutaSQL&) {}));
    EXPECT_EQ(mensagens, QStringList{"Falha na identificação. Senha não confere!"});
    // A failed attempt must not leave the session with administrator rights.
    EXPECT_FALSE(Sessao().SuperUsuario());
    int usuarios = -1;
    QString titulo;
    EXPECT_TRUE(entra(senha, [&](TfvdFormExecutaSQL& console) {
        titulo = console.windowTitle();
        console.vdMemo1->setPlainText("SELECT COUNT(*) AS QTDE FROM evdUsuario");
        console.btConfirmarClick();
        // Without a result the count stays at -1, which the comparisons below reject.
        if (console.Resultado()) usuarios = int(console.Resultado()->FieldByName("QTDE").AsInteger());
    }));
    EXPECT_EQ(titulo, QStringLiteral("Tela utilizada pela equipe de atendimento da Vandorel"));
    // Counted again on an independent connection after the console is closed, so the console is
    // shown to have queried the installed database.
    EXPECT_EQ(usuarios, Conta(banco(), "SELECT COUNT(*) FROM evdUsuario"));
    EXPECT_GE(usuarios, 1);
    EXPECT_FALSE(Sessao().SuperUsuario()) << "o administrador sai com o console";
    EXPECT_FALSE(conexao.Connected());
}

TEST_F(JanelaHollerin, BDMostraOSeletorDoTipoDeBanco) {
    ASSERT_NE(Abre(), nullptr);
    EXPECT_FALSE(tela->rgTipoBanco->isVisible());
    tela->activateWindow();
    tela->rbCopiaHoje->setFocus();
    QTest::keyClick(tela->rbCopiaHoje, Qt::Key_B);
    // The first key may move the focus, so the second goes to whichever widget has it now, or to
    // the same option when none has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tela->rbCopiaHoje, Qt::Key_D);
    EXPECT_TRUE(tela->rgTipoBanco->isVisible());
    EXPECT_EQ(tela->rgTipoBanco->Items(), QStringList{"Firebird"});
    // Leaving it writes the kind into the section and diagnoses again.
    TIniFile(CaminhoBDConfig()).WriteString("ConexaoMirel", "BD", "");
    // The handler is called directly. The section's BD was emptied just before, so the FIREBIRD
    // read below can only have been written by this call.
    tela->rgTipoBancoClick();
    EXPECT_FALSE(tela->rgTipoBanco->isVisible());
    const TIniFile ini(CaminhoBDConfig());
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "BD"), "FIREBIRD");
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "NomeArquivo"), "bdmr.fdb");
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "CaminhoArquivo"), amb.Pasta());
    EXPECT_EQ(tela->lbDiagnostico->text(), "NORMAL");
}

// Started with a backup file: the question comes before anything is overwritten; No keeps the
// database and still remembers the file. A path holding "mult" is the multi-farm edition's.
TEST_F(JanelaHollerin, IniciadoComUmaCopia) {
    const TCopiasModelo& copias = TCopiasModelo::Instancia();
    ASSERT_TRUE(copias.erro.isEmpty()) << copias.erro.toStdString();
    // The same backup is offered from two folders. Only the folder name differs, so it alone must
    // decide the edition, the name of the daily copy and the connection section.
    const struct {
        const char* pasta;
        int sistema;
        const char* copiaHoje;
    } casos[] = {
        {"pendrive/", 10, "bck_Mirel_hoj.fbk"},
        {"copias_Mult/", 12, "bck_Mirel_MULT_hoj.fbk"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pasta);
        const QString copia = amb.Arquivo(QString::fromUtf8(caso.pasta) + "copia.fbk");
        QDir().mkpath(QFileInfo(copia).absolutePath());
        ASSERT_TRUE(QFile::copy(copias.fbk, copia));
        // Taken again in each round, as the callback below compares against this round's starting
        // state.
        const QString antes = Identidade(banco());
        bool intacto = false;
        aoPerguntar = [&] { intacto = Identidade(banco()) == antes && anteriores().isEmpty(); };
        resposta = 7;
        mensagens.clear();
        int sistema = 0;
        QString copiaHoje, secao;
        // Runs the program's whole start with a command line, and not through Abre. The window
        // exists only during this call, so what the test needs from it is copied out by the
        // function given here.
        const int r = ExecutaHollerin(*qApp, {"hollerin", copia}, [&](TfbckHollerin& t) {
            // The zero timer postpones the reading until the event loop runs, and closing the
            // window then lets the call return. Without the close the test would wait for a
            // person.
            QTimer::singleShot(0, &t, [&] {
                sistema = t.Sistema().GetCodigo();
                copiaHoje = QFileInfo(t.CopiaDiaria(true)).fileName();
                secao = RetornaSecaoConexao();
                t.close();
            });
        });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(mensagens, QStringList{kPergunta});
        EXPECT_TRUE(intacto);
        EXPECT_EQ(Identidade(banco()), antes);
        // The path from the command line is remembered like one chosen in the dialog, although the
        // answer was No.
        EXPECT_EQ(LeIniSistema("Hollerin", "UltimoArquivo"), copia);
        EXPECT_EQ(sistema, caso.sistema);
        EXPECT_EQ(copiaHoje, QString::fromUtf8(caso.copiaHoje));
        EXPECT_EQ(secao, caso.sistema == 12 ? "ConexaoMULT" : "ConexaoMirel");
    }
}

}  // namespace
