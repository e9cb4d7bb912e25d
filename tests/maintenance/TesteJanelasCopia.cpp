// The make-copy window, the restore window and the restore from any backup file, on a copy of
// the farm database that the program's main connection reaches.
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/RestauracaoBackup.h"
#include "core/app/vdAplicacao.h"
#include "core/db/BackupFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Arquivos.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "core/util/Produto.h"
#include "core/util/Sessao.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/TfvdFormBackupCria2002.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "maintenance/TfvdFormBackupRestaura2002.h"
#include "maintenance/TfvdFormBackupRestauraGeral.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"
#include "ui/controls/TvdBitBtn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Runs a program to its end and returns its exit code. A program that cannot start, crashes or
// takes longer than 120 seconds gives -1, so a caller that expects 0 fails in each case.
int Executa(const QString& programa, const QStringList& argumentos, QString* saida = nullptr) {
    QProcess p;
    // Error output is joined to normal output, so the text shown by a failed assertion includes
    // what the tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000)) return -1;
    if (saida) *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Returns the first column of the first row as text. No row and a NULL value both give an empty
// string, so a test that expects a number fails on either.
QString Valor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    const QString v = q.next() ? q.value(0).toString() : QString();
    // Ends the query before the connection is used again, so no open result is left on it.
    q.finish();
    return v;
}

// Puts the row counts of four tables in one string, such as "emrMatriz=25 evdUsuario=1 ...", so
// two databases can be compared with a single equality.
QString Contagens(TvdConnection& c) {
    QString r;
    for (const char* tabela : {"emrMatriz", "evdUsuario", "emrEmpresa", "emrRelease"})
        r += QLatin1String(tabela) + QLatin1Char('=') + Valor(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))) +
             QLatin1Char(' ');
    return r.trimmed();
}

void Captura(QWidget& w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) w.grab().save(QDir(pasta).filePath(nome));
}

// Sets the modification time that the lists sort by. ReadWrite keeps the file's contents, and the
// file must be open for setFileTime(). A failed ASSERT leaves this helper but not the test that
// called it.
void DefineData(const QString& arquivo, const QDateTime& data) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
}

// --- without a database ------------------------------------------------------------------------

TEST(CopiasSeguranca, NomePadraoLevaSerieEDataHora) {
    const QDateTime agora(QDate(2026, 3, 7), QTime(9, 5, 4));
    // The date comes first, as day, month and two-digit year, then the time, each part padded to
    // two digits: 9:05:04 becomes 09-05-04.
    EXPECT_EQ(NomePadraoCopia(QStringLiteral("AB-123"), agora), QStringLiteral("Mirel_AB-123_07-03-26_09-05-04"));
    EXPECT_EQ(NomePadraoCopia(QString(), agora), QStringLiteral("Mirel_sem_número_série_07-03-26_09-05-04"));
    // a serial never brings a folder separator into the name
    EXPECT_EQ(NomePadraoCopia(QStringLiteral("../x"), agora), QStringLiteral("Mirel_x_07-03-26_09-05-04"));
}

TEST(CopiasSeguranca, CaracteresRecusadosNoNome) {
    for (QChar c : QStringLiteral("\"./:<>?\\|")) EXPECT_TRUE(CaractereRecusadoNomeCopia(c)) << QString(c).toStdString();
    for (QChar c : QStringLiteral("aZ09_- çã()")) EXPECT_FALSE(CaractereRecusadoNomeCopia(c)) << QString(c).toStdString();
    // Refused characters are dropped, with nothing put in their place.
    EXPECT_EQ(RemoveCaracteresRecusados(QStringLiteral("a.b/c:d")), QStringLiteral("abcd"));
}

TEST(CopiasSeguranca, ListaAsCopiasDaPastaDaMaisNovaParaAMaisAntiga) {
    TAmbienteTeste amb;
    const QDateTime hoje = QDateTime::currentDateTime();
    // Two copies share the age of 5 days to test the tie, the extensions mix upper and lower case,
    // and the .cpa and .txt files must stay out of the default list.
    const struct {
        const char* nome;
        int diasAtras;
    } arquivos[] = {{"velha.fbk", 30}, {"nova.FBKZ", 0}, {"meio.fbkz", 5}, {"access.cpa", 1}, {"notas.txt", 0}, {"b.FBK", 5}};
    for (const auto& a : arquivos) {
        amb.EscreveArquivo(QString::fromLatin1(a.nome), QStringLiteral("x"));
        DefineData(amb.Arquivo(QString::fromLatin1(a.nome)), hoje.addDays(-a.diasAtras));
    }
    QStringList nomes;
    for (const TArquivoCopia& c : ListaCopiasPasta(amb.Pasta())) nomes << c.nome;
    // Newest first; b.FBK and meio.fbkz have the same date, so their names decide.
    EXPECT_EQ(nomes, (QStringList{"nova.FBKZ", "b.FBK", "meio.fbkz", "velha.fbk"}));
    QList<TArquivoCopia> copias = ListaCopiasPasta(amb.Pasta());
    // With true the order is by name and the dates no longer count: nova.FBKZ, the newest, falls
    // to third place.
    OrdenaCopias(copias, true);
    nomes.clear();
    for (const TArquivoCopia& c : copias) nomes << c.nome;
    EXPECT_EQ(nomes, (QStringList{"b.FBK", "meio.fbkz", "nova.FBKZ", "velha.fbk"}));
    // The .cpa file is listed when the Access type is asked for, and the Firebird copies are then
    // left out.
    ASSERT_EQ(ListaCopiasPasta(amb.Pasta(), TvdDBType::vddbtypeMSAccess).size(), 1);
}

struct TCasoArquivo {
    const char* nome;
    const char* arquivo;  // created in the folder unless it begins with "-"
    const char* mensagem;
};
class ArquivoRestauracao : public ::testing::TestWithParam<TCasoArquivo> {};

TEST_P(ArquivoRestauracao, MensagemDoCaminho) {
    TAmbienteTeste amb;
    QString nome = QString::fromLatin1(GetParam().arquivo);
    // The dash is a mark for the test, not part of the name: it is cut off and the file is not
    // created, so the path points to nothing.
    if (nome.startsWith('-')) nome = nome.mid(1);
    else amb.EscreveArquivo(nome, QStringLiteral("x"));
    // An empty message means that the path is accepted.
    EXPECT_EQ(VerificaArquivoRestauracao(amb.Arquivo(nome)), QString::fromUtf8(GetParam().mensagem));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoRestauracao,
    ::testing::Values(TCasoArquivo{"fbk", "a.fbk", ""}, TCasoArquivo{"fbkz maiusculo", "a.FBKZ", ""},
                      TCasoArquivo{"cpa", "a.cpa",
                                   "Extensão de arquivo inválida.\r\rSelecione um arquivo contendo uma extensão válida (\".fbk\", \".fbkz\")"},
                      TCasoArquivo{"sem extensao", "a",
                                   "Extensão de arquivo inválida.\r\rSelecione um arquivo contendo uma extensão válida (\".fbk\", \".fbkz\")"},
                      TCasoArquivo{"inexistente", "-falta.fbk", "O nome do arquivo selecionado é inválido ou inexistente."}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// Replaces the message dialog, the program launcher and the program folder by ones the test
// controls, and fills the temporary folder with files to be kept or removed. No program is really
// started: each command is recorded.
class EnvioCopia : public ::testing::Test {
protected:
    void SetUp() override {
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        Parlavo::DefineIniciador([this](const Parlavo::TComando& c) {
            comandos << c;
            // True tells the caller that the program started.
            return true;
        });
        // The folder starts empty. A test that needs the communication program creates it there,
        // and the other one relies on its absence.
        QDir().mkpath(amb.Arquivo("programa"));
        Parlavo::DefinePastaPrograma(amb.Arquivo("programa"));
        QDir().mkpath(amb.Arquivo("copias"));
        amb.EscreveArquivo("copias/SERIE1.fbkz", QStringLiteral("copia"));
        const QString temp = RetornaPastaTemp();
        // The two .ini files differ in case and must both outlive a send; velho.fbkz and nota.txt
        // must not. The subfolder below must stay as well.
        for (const char* f : {"velho.fbkz", "Config.INI", "outro.ini", "nota.txt"})
            amb.EscreveArquivo(QStringLiteral("temp/") + QLatin1String(f), QStringLiteral("x"));
        QDir().mkpath(temp + QStringLiteral("sub"));
    }
    void TearDown() override {
        // These replacements are global and the lambdas hold this fixture's address, so they must
        // go before the fixture is destroyed.
        Parlavo::DefineIniciador({});
        Parlavo::DefinePastaPrograma({});
        DefineRespostaMensagens({});
    }
    TAmbienteTeste amb;
    QStringList mensagens;
    QList<Parlavo::TComando> comandos;
    // A fixed moment makes the name of the sent file predictable to the second.
    const QDateTime agora{QDate(2026, 12, 31), QTime(23, 59, 58)};
};

TEST_F(EnvioCopia, ProgramaDeComunicacaoRecebeAOperacao2ComOArquivoDeEnvio) {
    amb.EscreveArquivo("programa/parlavo", QStringLiteral("#!/bin/sh\n"));
    // The second send, one second later, shows that the file left by the first is cleared too.
    for (int vez = 0; vez < 2; ++vez) {
        const QString envio = EnviaCopiaInternet(nullptr, amb.Arquivo("copias/SERIE1.fbkz"), agora.addSecs(vez));
        // The name carries the date and time down to the second: 23:59:58 ends in 58 on the first
        // pass and in 59 on the second, which is 8 + vez after the 5.
        const QString esperado = RetornaPastaTemp() + QStringLiteral("ArquivoEnvio2026123123595%1.fbkz").arg(8 + vez);
        EXPECT_EQ(envio, esperado);
        ASSERT_EQ(comandos.size(), vez + 1);
        const QStringList args = comandos.last().argumentos;
        EXPECT_EQ(args.value(0), QStringLiteral("2"));
        EXPECT_EQ(args.value(4), esperado);
        // The path at index 4 is the temporary file, while this one keeps the name of the original
        // copy.
        EXPECT_EQ(args.value(5), QStringLiteral("SERIE1.fbkz"));
        EXPECT_EQ(args.value(7), QStringLiteral("FALSE"));  // the local file stays
        // each send empties the temporary folder but for its ".INI" files
        QStringList ficou = QDir(RetornaPastaTemp()).entryList(QDir::Files, QDir::Name);
        // One sent file remains, not two, beside the .ini files. The list is sorted by name, so
        // the order is fixed.
        EXPECT_EQ(ficou, (QStringList{QFileInfo(esperado).fileName(), "Config.INI", "outro.ini"}));
        EXPECT_TRUE(QFileInfo(RetornaPastaTemp() + QStringLiteral("sub")).isDir());
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
}

// Without the program the send returns an empty path, shows one message and starts nothing.
TEST_F(EnvioCopia, SemOProgramaDeComunicacaoNadaEIniciado) {
    EXPECT_TRUE(EnviaCopiaInternet(nullptr, amb.Arquivo("copias/SERIE1.fbkz"), agora).isEmpty());
    EXPECT_TRUE(comandos.isEmpty());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), SubstituiParametros(Parlavo::MensagemUtilitarioAusente(), {QStringLiteral("ftp.exe")}));
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("'ftp.exe'")));
    // The old file is still there, so the program is looked for before the temporary folder is
    // emptied.
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("temp/velho.fbkz")));
}

// --- on the farm database ----------------------------------------------------------------------

class JanelasCopia : public ::testing::Test {
protected:
    // Declared before banco and so destroyed after it: the database object goes before the
    // environment its file lives in.
    TAmbienteTeste ambiente;
    std::unique_ptr<TBancoFazenda> banco;
    QStringList mensagens;
    // 6 is Yes and 7 is No. The message handler reads this member at each question, so a test can
    // change the answer between two clicks.
    int resposta = 6;  // the answer to the date question
    // The application object is global, so a copy is kept here and put back in TearDown().
    TvdAplicacao aplicacaoAntes = vdAplicacao;
    QString logAntes = ArquivoLogConexao();

    void SetUp() override {
        banco = std::make_unique<TBancoFazenda>(ambiente, QStringLiteral("bdmr.fdb"));
        // Twenty-five rows, numbered 1 to 25, mark the original data. Tests delete some or all of
        // them and then tell by the count which database they are reading.
        for (int i = 1; i <= 25; ++i)
            Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'M%1')").arg(i));
        // This serial number must show up in the suggested name of a copy and in the name given to
        // a sent file.
        Conexao().ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = 'SER42'"));
        // The checking of a restored copy depends on this value: a copy whose users carry another
        // cdSistema is refused.
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetADOConnection(&Conexao());
        // The user is marked as logged in so that copies carry the mark; a restore must clear it.
        Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'S' WHERE cdUsuario = 0"));
        // Confirmations get the answer chosen by the test, other messages get 1. The texts are
        // kept in order, so tests can also check how many were shown.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens << texto;
            return tipo == TvdMsgType::vdmtConfirm ? resposta : 1;
        });
        DefineRestauracaoRealizada(false);
    }
    void TearDown() override {
        DefineRespostaMensagens({});
        // The flag is global, and a successful restore sets it; left on, it would reach the next
        // test.
        DefineRestauracaoRealizada(false);
        vdAplicacao = aplicacaoAntes;
        SetArquivoLogConexao(logAntes);
    }
    TvdConnection& Conexao() { return banco->Conexao(); }
    // Counts through the main connection, so after a swap the same call reads the database that
    // took the place of the old one.
    QString Sows() { return Valor(Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrMatriz")); }

    // The copy made through the window, into a folder of its own.
    QString CopiaPelaJanela(const QString& nome, const std::function<void(TfvdFormBackupCria2002&)>& depois = {}) {
        const QString pasta = ambiente.Arquivo("copias");
        QDir().mkpath(pasta);
        auto* janela = new TfvdFormBackupCria2002;
        janela->GaranteCriacao();
        janela->show();
        janela->DefinePasta(pasta);
        janela->edNomeArquivo->setText(nome);
        EXPECT_TRUE(janela->btIniciar->isEnabled());
        janela->btIniciar->click();
        // The group for sending appears once the copy is made, so its visibility stands for
        // success here; on failure the messages tell why.
        EXPECT_TRUE(janela->gbInternet->isVisible()) << mensagens.join('\n').toStdString();
        // Runs between the copy and the close, while the window can still be used for a send or a
        // picture.
        if (depois) depois(*janela);
        janela->close();
        // The name is typed without an extension, and the finished copy is the compressed .fbkz.
        return pasta + QLatin1Char('/') + nome + QStringLiteral(".fbkz");
    }
};

TEST_F(JanelasCopia, JanelaDeCopiaFazACopiaQueOGbakRestaura) {
    auto* janela = new TfvdFormBackupCria2002;
    janela->GaranteCriacao();
    janela->show();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("CRIAR CÓPIA DE SEGURANÇA"));
    EXPECT_TRUE(janela->edNomeArquivo->text().startsWith(QStringLiteral("Mirel_SER42_"))) << janela->edNomeArquivo->text().toStdString();
    EXPECT_EQ(janela->Pasta(), Pastas::Dados());
    EXPECT_FALSE(janela->gbInternet->isVisible());
    const QString antes = janela->edNomeArquivo->text();
    janela->edNomeArquivo->setFocus();
    // Puts the caret at the end with nothing selected, so an accepted character would be added to
    // the name and show up in the comparison.
    janela->edNomeArquivo->end(false);
    QTest::keyClicks(janela->edNomeArquivo, QStringLiteral("./"));
    EXPECT_EQ(janela->edNomeArquivo->text(), antes);
    Captura(*janela, QStringLiteral("backup_cria.png"));
    // a folder that does not exist takes no copy
    janela->DefinePasta(ambiente.Arquivo("nao-existe"));
    EXPECT_FALSE(janela->btIniciar->isEnabled());
    EXPECT_TRUE(janela->edDiretorio->text().isEmpty());
    janela->close();

    // Taken before the copy, to be compared with what gbak restores from it.
    const QString contagens = Contagens(Conexao());
    // The send goes through a stand-in communication program.
    QList<Parlavo::TComando> comandos;
    QDir().mkpath(ambiente.Arquivo("programa"));
    ambiente.EscreveArquivo("programa/parlavo", QStringLiteral("#!/bin/sh\n"));
    Parlavo::DefinePastaPrograma(ambiente.Arquivo("programa"));
    Parlavo::DefineIniciador([&](const Parlavo::TComando& c) {
        comandos << c;
        return true;
    });
    QString envio;
    const QString fbkz = CopiaPelaJanela(QStringLiteral("teste"), [&](TfvdFormBackupCria2002& j) {
        Captura(j, QStringLiteral("backup_cria_feita.png"));
        j.btEnviarViaInternet->click();
        envio = j.ArquivoEnvio();
    });
    // Both are reset before the first ASSERT, which could leave the test early with a launcher
    // that refers to local variables.
    Parlavo::DefineIniciador({});
    Parlavo::DefinePastaPrograma({});
    ASSERT_EQ(comandos.size(), 1);
    EXPECT_EQ(comandos.first().argumentos.value(0), QStringLiteral("2"));
    EXPECT_EQ(comandos.first().argumentos.value(4), envio);
    // The file is sent under the serial number, not under the name "teste" typed in the window.
    EXPECT_EQ(comandos.first().argumentos.value(5), QStringLiteral("SER42.fbkz"));
    EXPECT_TRUE(QFileInfo(envio).fileName().startsWith(QStringLiteral("ArquivoEnvio"))) << envio.toStdString();
    EXPECT_TRUE(QFileInfo::exists(envio));
    ASSERT_TRUE(QFileInfo::exists(fbkz)) << mensagens.join('\n').toStdString();
    QString lista;
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-l"), fbkz}, &lista), 0);
    // The last line printed by unzip -l is the total, so this proves that the archive has a single
    // entry.
    EXPECT_TRUE(lista.trimmed().endsWith(QStringLiteral("1 file"))) << lista.toStdString();
    const QString pasta = ambiente.Arquivo("gbak");
    QDir().mkpath(pasta);
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-o"), fbkz, QStringLiteral("-d"), pasta}), 0);
    QString saida;
    // Firebird's own tool rebuilds the database with -c, so the copy is proved good without the
    // program's own restore code.
    ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"),
                      {QStringLiteral("-c"), pasta + "/teste.fbk", pasta + "/r.fdb", QStringLiteral("-user"), QStringLiteral("SYSDBA")}, &saida),
              0)
        << saida.toStdString();
    auto restaurado = TBancoTeste::AbreBanco(pasta + "/r.fdb", QStringLiteral("contagem-janela"));
    EXPECT_EQ(Contagens(*restaurado), contagens);
    restaurado->Close();
    // The log records the path of the .fbk, although the file left in the folder is the .fbkz.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE nmForm = 'InicioBackup' AND ValorPK = '%1'")
                                   .arg(ambiente.Arquivo("copias/teste.fbk"))),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT dtUltimoBackup FROM emrConfig")), QDate::currentDate().toString(Qt::ISODate));
    // one file per copy: no second one named after the serial number
    EXPECT_FALSE(QFileInfo::exists(Pastas::Dados() + QStringLiteral("SER42.fbkz")));
    // The uncompressed .fbk must be gone once it is in the archive.
    EXPECT_EQ(QDir(ambiente.Arquivo("copias")).entryList(QDir::Files), QStringList{QStringLiteral("teste.fbkz")});
}

// Follows the restore window from its list to a finished restore: opening folder, order,
// selection, the date question answered first with No and then with Yes, and what is left on disk.
TEST_F(JanelasCopia, JanelaDeRestauracaoListaPerguntaERestaura) {
    const QString fbkz = CopiaPelaJanela(QStringLiteral("teste"));
    ambiente.EscreveArquivo("copias/antiga.FBK", QStringLiteral("x"));
    // Forty days back puts this file after the new copy by date, while its name puts it before.
    // The two orders therefore differ and each sort can be told from the other.
    DefineData(ambiente.Arquivo("copias/antiga.FBK"), QDateTime::currentDateTime().addDays(-40));
    ambiente.EscreveArquivo("copias/outra.txt", QStringLiteral("x"));
    // With the table empty, 25 rows later can come from nowhere but the copy.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz"));
    ASSERT_EQ(Sows(), QStringLiteral("0"));
    mensagens.clear();

    auto* janela = new TfvdFormBackupRestaura2002;
    // The window closes itself after a restore. It must outlive that, because Restaurou() and its
    // visibility are read afterwards; the test deletes it.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->GaranteCriacao();
    janela->show();
    // it opens where the last copy went, dates with their time
    EXPECT_EQ(janela->Pasta(), ambiente.Arquivo("copias/"));
    EXPECT_EQ(janela->Arquivos(), (QStringList{"teste.fbkz", "antiga.FBK"}));
    {
        const auto* modelo = janela->lvArquivos->model();
        // Row 0 is the newest file and column 1 its date, shown to the minute and taken from the
        // file's modification time.
        EXPECT_EQ(modelo->index(0, 1).data().toString(), QFileInfo(fbkz).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    janela->DefinePasta(ambiente.Arquivo("copias"));
    EXPECT_EQ(janela->Arquivos(), (QStringList{"teste.fbkz", "antiga.FBK"}));
    janela->OrdenaPorColuna(0);
    EXPECT_EQ(janela->Arquivos(), (QStringList{"antiga.FBK", "teste.fbkz"}));
    // Sorting by the date column starts from the newest, unlike the name column, which goes up.
    janela->OrdenaPorColuna(1);
    EXPECT_EQ(janela->Arquivos(), (QStringList{"teste.fbkz", "antiga.FBK"}));
    // Sorting selects nothing: the button waits for a chosen file.
    EXPECT_FALSE(janela->btIniciar->isEnabled());
    janela->SelecionaArquivo(QStringLiteral("teste.fbkz"));
    EXPECT_TRUE(janela->btIniciar->isEnabled());
    Captura(*janela, QStringLiteral("backup_restaura.png"));

    // With No, the one message is the question with the copy's date; the data, the window and the
    // global flag stay as they were.
    resposta = 7;
    janela->btIniciar->click();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(), SubstituiParametros(msgConfirmaRestauracao(), {QDate::currentDate().toString("dd/MM/yyyy")}));
    EXPECT_EQ(Sows(), QStringLiteral("0"));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(RestauracaoRealizada());

    // a file of the user's beside the archive, named as its entry
    ambiente.EscreveArquivo("copias/teste.fbk", QStringLiteral("do usuário"));
    resposta = 6;
    mensagens.clear();
    janela->btIniciar->click();
    EXPECT_TRUE(janela->Restaurou()) << mensagens.join('\n').toStdString();
    EXPECT_EQ(Sows(), QStringLiteral("25"));
    // The archive's entry is also called teste.fbk, so unpacking it beside the archive would
    // overwrite this file.
    EXPECT_EQ(ambiente.LeArquivo("copias/teste.fbk"), QStringLiteral("do usuário"));
    // The restore's intermediate files must be gone from the top of the test folder.
    EXPECT_TRUE(QDir(ambiente.Pasta()).entryList({QStringLiteral("*_restauracao_*")}).isEmpty());
    EXPECT_TRUE(RestauracaoRealizada());
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(mensagens.last(), msgBackupRestaurado());
    delete janela;
    (void)fbkz;
}

// One path exists with the wrong extension, the other has a good extension and no file. In both
// cases the window stays open and nothing is restored.
TEST_F(JanelasCopia, RestauracaoDeQualquerArquivoRecusaCaminhosRuins) {
    ambiente.EscreveArquivo("copia.cpa", QStringLiteral("x"));
    auto* janela = new TfvdFormBackupRestauraGeral;
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->GaranteCriacao();
    janela->show();
    EXPECT_FALSE(janela->btConfirmar->isEnabled());
    for (const QString& caminho : {ambiente.Arquivo("copia.cpa"), ambiente.Arquivo("falta.fbk")}) {
        mensagens.clear();
        janela->edtCaminhoBackup->setText(caminho);
        // Typed text is enough to enable the button; the path is checked on the click.
        EXPECT_TRUE(janela->btConfirmar->isEnabled());
        janela->btConfirmar->click();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens.first(), VerificaArquivoRestauracao(caminho));
        // The refused path is cleared, so the user has to give another.
        EXPECT_TRUE(janela->edtCaminhoBackup->text().isEmpty());
        EXPECT_FALSE(janela->Restaurou());
    }
    EXPECT_TRUE(janela->isVisible());
    delete janela;
}

TEST_F(JanelasCopia, CopiaDeOutraEdicaoFalhaNaConferenciaEOBancoAtualContinua) {
    // The copy is made while the users carry system 12, whereas SetUp() declared the program as
    // system 10. Line order matters: the value goes back to 10 after the copy, leaving the
    // mismatch in the copy alone.
    Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET cdSistema = 12"));
    const QString copia = ambiente.Arquivo("mult.fbk");
    ASSERT_TRUE(GeraBackup(banco->Caminho(), copia, false, false, {Conexao().Usuario(), Conexao().Senha()}));
    Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET cdSistema = 10"));
    // Leaves 20 rows here against 25 in the copy, so the last count shows which database is
    // connected.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz > 20"));
    mensagens.clear();

    const TBancoRestaurado r = RecuperaCopia(Conexao(), copia);
    EXPECT_FALSE(r.restaurou);
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join('\n').toStdString();
    EXPECT_EQ(mensagens.last(), QStringLiteral("Você está tentando recuperar dados do \"Mirel Multiplicadora\" dentro do \"Mirel Comercial\"."));
    // After a refusal the copy stays in the working folder, while the database restored from it is
    // removed.
    EXPECT_TRUE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("mult.fbk")));
    EXPECT_FALSE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("bdmr.FDB")));
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Sows(), QStringLiteral("20"));
}

// Covers the whole path of a restore in two stages: the window restores into the working folder
// and reports where, then SubstituiBancoRestaurado() puts that database in place. Until the second
// stage the current database must not change.
TEST_F(JanelasCopia, CopiaBoaFicaNaPastaDeTrabalhoEToma0LugarDoBanco) {
    QString serie;
    ASSERT_TRUE(CriaCopiaSeguranca(serie, ambiente.Arquivo("boa.fbk"), false, nullptr, true, &Conexao()));
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz"));
    // A leftover from an earlier restore; the working folder must be cleared of it.
    ambiente.EscreveArquivo("Restore/resto.txt", QStringLiteral("de antes"));
    mensagens.clear();

    auto* janela = new TfvdFormBackupRestauraGeral;
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->GaranteCriacao();
    janela->show();
    janela->edtCaminhoBackup->setText(ambiente.Arquivo("boa.fbkz"));
    Captura(*janela, QStringLiteral("backup_restaura_geral.png"));
    resposta = 7;
    // The copy is already in the working folder when the question is answered, so No leaves it
    // there but restores nothing.
    janela->btConfirmar->click();
    EXPECT_FALSE(janela->Restaurou());
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("boa.fbkz")));  // the copy stays in the working folder
    EXPECT_FALSE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("resto.txt")));
    EXPECT_EQ(Sows(), QStringLiteral("0"));

    resposta = 6;
    mensagens.clear();
    // The same window is used again, with the path still filled in, so a No does not spend the
    // attempt.
    janela->btConfirmar->click();
    ASSERT_TRUE(janela->Restaurou()) << mensagens.join('\n').toStdString();
    EXPECT_EQ(mensagens.size(), 1);  // only the date question
    EXPECT_EQ(janela->BancoRestaurado(), PastaRestauracao() + QStringLiteral("bdmr.FDB"));
    EXPECT_EQ(janela->BancoAtual(), banco->Caminho());
    EXPECT_EQ(janela->TipoBancoRestaurado(), TvdDBType::vddbtypeFirebird);
    // The auxiliary INI must describe the restored database: its type, file name and folder, in
    // the section of the current system.
    TIniFile ini(PastaRestauracao() + QStringLiteral("BD_CONFIG_AUX.INI"));
    const QString secao = RetornaSecaoConexaoSistemaAtual();
    EXPECT_EQ(ini.ReadString(secao, QStringLiteral("BD")), QStringLiteral("FIREBIRD"));
    EXPECT_EQ(ini.ReadString(secao, QStringLiteral("NomeArquivo")), QStringLiteral("bdmr.FDB"));
    EXPECT_EQ(ini.ReadString(secao, QStringLiteral("CaminhoArquivo")), PastaRestauracao());
    EXPECT_EQ(Sows(), QStringLiteral("0"));  // the current database is untouched until the main window swaps
    {
        auto restaurado = TBancoTeste::AbreBanco(janela->BancoRestaurado(), QStringLiteral("restaurado"));
        // The copy was made with user 0 logged in, so a count of 0 shows that the restore cleared
        // the mark.
        EXPECT_EQ(Valor(*restaurado, QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE flLogado = 'S'")), QStringLiteral("0"));
        // Closed here so that no connection holds the file when it is put in place.
        restaurado->Close();
    }

    // The result is taken from the window before the window is deleted, since the swap needs it
    // afterwards.
    TBancoRestaurado r = janela->Resultado();
    delete janela;
    // An empty string means success; otherwise the text tells what failed. The call also fills
    // r.bancoAuxiliar, read below.
    EXPECT_EQ(SubstituiBancoRestaurado(Conexao(), r), QString());
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Sows(), QStringLiteral("25"));
    // the farm as it was stays under a dated name, one no later restore takes
    EXPECT_EQ(CopiasAnterioresBanco(banco->Caminho()), QStringList{r.bancoAuxiliar});
    EXPECT_FALSE(QFileInfo::exists(PastaRestauracao() + QStringLiteral("bdmr.FDB")));
    auto anterior = TBancoTeste::AbreBanco(r.bancoAuxiliar, QStringLiteral("anterior"));
    // The table had been emptied before the swap, so 0 rows identify this file as the former
    // database.
    EXPECT_EQ(Valor(*anterior, QStringLiteral("SELECT COUNT(*) FROM emrMatriz")), QStringLiteral("0"));
    anterior->Close();
}

// Builds the result by hand to make the swap fail midway. The connection must come back on the
// original database, with its 25 rows and with no dated copy or other remains beside it.
TEST_F(JanelasCopia, SubstituicaoQueFalhaDevolveOBancoAtual) {
    TBancoRestaurado r;
    r.restaurou = true;
    r.bancoAtual = banco->Caminho();
    r.bancoRestaurado = ambiente.Arquivo("Restore");  // a folder: the copy fails
    QDir().mkpath(r.bancoRestaurado);
    // The text is not compared, since it is enough that a failure is reported.
    EXPECT_FALSE(SubstituiBancoRestaurado(Conexao(), r).isEmpty());
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Sows(), QStringLiteral("25"));
    EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).isEmpty());
    EXPECT_TRUE(RestosRestauracao(banco->Caminho()).isEmpty());
}

TEST_F(JanelasCopia, CopiaDoGbakDeOutroBancoRestauraPelasDuasJanelas) {
    // Another fixture's database, backed up by Firebird's own tool; its folder is gone before the restore.
    const QString fbk = ambiente.Arquivo("fora/gbak.fbk");
    QDir().mkpath(ambiente.Arquivo("fora"));
    {
        // The inner block destroys the other database and its environment at its end, so the
        // restore has nothing but the .fbk to work from.
        TAmbienteTeste outroAmbiente;
        TBancoFazenda outro(outroAmbiente, QStringLiteral("bdmr.fdb"));
        // Seven rows, against 25 in the current database, tell the two apart after each restore.
        for (int i = 1; i <= 7; ++i)
            outro.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'G%1')").arg(i));
        // The connection is closed before gbak opens the same file.
        outro.Conexao().Close();
        QString saida;
        ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"),
                          {QStringLiteral("-b"), outro.Caminho(), fbk, QStringLiteral("-user"), QStringLiteral("SYSDBA")}, &saida),
                  0)
            << saida.toStdString();
    }
    // From any file: restored and checked in the working folder, then put in place.
    TBancoRestaurado r = RecuperaCopia(Conexao(), fbk);
    ASSERT_TRUE(r.restaurou) << mensagens.join('\n').toStdString();
    // The first way takes two calls, RecuperaCopia() and then this swap; the window further down
    // does both on one click.
    ASSERT_EQ(SubstituiBancoRestaurado(Conexao(), r), QString());
    EXPECT_EQ(Sows(), QStringLiteral("7"));

    // Through the folder's list.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz"));
    auto* janela = new TfvdFormBackupRestaura2002;
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->GaranteCriacao();
    janela->show();
    // The window is sent to the folder explicitly, as no copy was made there by the program.
    janela->DefinePasta(ambiente.Arquivo("fora"));
    janela->SelecionaArquivo(QStringLiteral("gbak.fbk"));
    janela->btIniciar->click();
    EXPECT_TRUE(janela->Restaurou()) << mensagens.join('\n').toStdString();
    // The rows were deleted after the first restore, so these seven prove that the second one
    // worked by itself.
    EXPECT_EQ(Sows(), QStringLiteral("7"));
    delete janela;
}

}  // namespace
