// The backup engine on a copy of the farm database: making a copy, restoring it, and the
// refusals that keep the previous database in use.
#include "core/db/AtualizacaoBanco.h"
#include "core/db/BackupFirebird.h"
#include "core/db/vdConnection.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/Sessao.h"
#include "core/app/RestauracaoBackup.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/MotorBackup.h"
#include "maintenance/TfvdFormBackupDiario2002.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "support/NomeCaso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs an external program and returns its exit code, or -1 when it did not end normally, so
// callers can simply compare with 0.
int Executa(const QString& programa, const QStringList& argumentos, QString* saida = nullptr) {
    QProcess p;
    // Error output is merged into the normal one, so the text shown on a failed assertion includes
    // what the tool wrote to stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // The wait lasts at most two minutes. It also returns false when the program cannot be
    // started, for instance because it is not installed; saida is left untouched in both cases.
    if (!p.waitForFinished(120000)) return -1;
    if (saida) *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Row counts that tell one state of the farm from another.
QString Contagens(TvdConnection& c) {
    // The result is one line such as "emrMatriz=25 evdUsuario=1 emrEmpresa=1 emrRelease=1", so two
    // states are compared as plain strings. A table whose query returns no row shows "?".
    QString r;
    for (const char* tabela : {"emrMatriz", "evdUsuario", "emrEmpresa", "emrRelease"}) {
        QSqlQuery q = c.Executa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
        r += QLatin1String(tabela) + QLatin1Char('=') + (q.next() ? q.value(0).toString() : QStringLiteral("?")) + QLatin1Char(' ');
        q.finish();
    }
    return r.trimmed();
}

QString ContagensDe(const QString& caminho) {
    // The path is part of the second argument, so two databases opened through this helper do not
    // share a name. The connection is closed before returning, which leaves the file free for the
    // next step.
    auto c = TBancoTeste::AbreBanco(caminho, QStringLiteral("contagem-") + caminho);
    const QString r = Contagens(*c);
    c->Close();
    return r;
}

// Gives the first column of the first row as text, so numbers are compared as strings like "25".
// No row and an SQL NULL both come out as an empty string.
QString Valor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    // The value is taken out before finish(), because the query's record can no longer be read
    // after it.
    const QString v = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return v;
}

// The fixture's farm: 25 sows and the administrator logged in.
void PreparaGranja(TvdConnection& c) {
    // Keys run without gaps from 1 to 25, and later cases count on that: deleting cdMatriz > 20
    // leaves exactly 20 sows. Both %1 marks are replaced by the same number, giving M1 to M25.
    for (int i = 1; i <= 25; ++i)
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'M%1')").arg(i));
    c.ExecutaComando(QStringLiteral("UPDATE evdUsuario SET flLogado = 'S' WHERE cdUsuario = 0"));
}

// A plain ".fbk" of the fixture's farm as SetUp leaves it, made by GeraBackup once per test
// program for the cases whose subject is what a restore does with a good copy.
class TCopiaGranja {
public:
    static void CopiaPara(const QString& destino) {
        // The static object is built on the first call and reused afterwards. If its constructor
        // throws, the next call tries to build it again.
        static TCopiaGranja copia;
        // QFile::copy does not overwrite, so an older file with the same name has to go first.
        QFile::remove(destino);
        if (!QFile::copy(copia.m_dir.filePath(QStringLiteral("granja.fbk")), destino))
            throw std::runtime_error("cópia da granja não copiada para " + destino.toStdString());
    }

private:
    // Uses an environment and a database of its own, both gone when the constructor ends; only the
    // backup in m_dir outlives them. The farm is prepared by the same PreparaGranja as in SetUp,
    // which keeps the shared copy equal to a fresh fixture.
    TCopiaGranja() {
        TAmbienteTeste ambiente;
        TBancoFazenda banco(ambiente, QStringLiteral("bdmr.fdb"));
        PreparaGranja(banco.Conexao());
        GeraBackup(banco.Caminho(), m_dir.filePath(QStringLiteral("granja.fbk")), false, false,
                   {banco.Conexao().Usuario(), banco.Conexao().Senha()});
        banco.Conexao().Close();
    }
    // Keeps the backup on disk until the program ends, when the static object is destroyed and the
    // folder is deleted with it.
    QTemporaryDir m_dir;
};

// Gives each test a fresh farm, records the text of the messages shown, and puts the global
// session and connection log path back afterwards.
class MotorBackup : public ::testing::Test {
protected:
    // Declared before banco because members are destroyed in reverse order: the database object
    // goes first, then the environment that holds its file.
    TAmbienteTeste ambiente;
    std::unique_ptr<TBancoFazenda> banco;
    QStringList mensagens;
    // The session and the log path are captured at construction, before SetUp changes the session,
    // so TearDown can restore what was there.
    TSessao sessaoAntes = Sessao();
    QString logAntes = ArquivoLogConexao();

    void SetUp() override {
        banco = std::make_unique<TBancoFazenda>(ambiente, QStringLiteral("bdmr.fdb"));
        PreparaGranja(Conexao());
        // The product check compares the database's cdSistema with the running system, so the
        // cases below treat 10 as the right product and 12 as a foreign one.
        Sessao().cdSistema = QStringLiteral("10");
        Sessao().cdUsuario = QStringLiteral("0");
        // Messages are answered with 1 instead of waiting for a person. The handler captures this
        // fixture, so it must be removed before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        // Removes the handler that points into this object; left in place, a message in a later
        // test would reach a destroyed fixture.
        DefineRespostaMensagens({});
        Sessao() = sessaoAntes;
        SetArquivoLogConexao(logAntes);
    }
    TvdConnection& Conexao() { return banco->Conexao(); }
    // Queries through Conexao() at each call, so after a restore it counts the rows of the
    // database then in use.
    QString Sows() { return Valor(Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrMatriz")); }

    // A plain ".fbk" of the database as it is now.
    QString CopiaAgora(const QString& nome) {
        const QString destino = ambiente.Arquivo(nome);
        // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be
        // used in a function that returns one. The copy includes whatever the test changed before
        // calling.
        EXPECT_TRUE(GeraBackup(banco->Caminho(), destino, false, false, {Conexao().Usuario(), Conexao().Senha()}));
        return destino;
    }
    // The same copy of the farm as SetUp left it, made once per test program.
    QString CopiaDaGranja(const QString& nome) {
        const QString destino = ambiente.Arquivo(nome);
        // An exception from the shared copy becomes an ordinary test failure here, and the path is
        // still returned.
        EXPECT_NO_THROW(TCopiaGranja::CopiaPara(destino));
        return destino;
    }
};

TEST_F(MotorBackup, CopiaTerminaComoFbkzQueOGbakRestaura) {
    const QString contagens = Contagens(Conexao());
    QString copia;
    // A plain ".fbk" is asked for, but the call is expected to end with a zipped ".fbkz", to
    // delete the plain file and to return the zipped path in copia.
    ASSERT_TRUE(CriaCopiaSeguranca(copia, ambiente.Arquivo("teste.fbk"), false, nullptr, true, &Conexao()))
        << mensagens.join('\n').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_TRUE(Conexao().Connected());
    const QString fbkz = ambiente.Arquivo("teste.fbkz");
    ASSERT_TRUE(QFileInfo::exists(fbkz));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo("teste.fbk")));
    QString lista;
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-l"), fbkz}, &lista), 0);
    // The listing of unzip closes with a total line, so ending in "1 file" shows that the archive
    // has a single entry.
    EXPECT_TRUE(lista.trimmed().endsWith(QStringLiteral("1 file"))) << lista.toStdString();
    // One file per copy: the one written, its folder remembered for the restore window.
    EXPECT_EQ(copia, fbkz);
    EXPECT_TRUE(QDir(Pastas::Dados()).entryList({QStringLiteral("*.fbkz")}, QDir::Files) == QStringList{QStringLiteral("teste.fbkz")});
    EXPECT_EQ(PastaCopias(), QFileInfo(fbkz).absolutePath());
    // The administrator was logged in before the copy and must still be afterwards.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0")), QStringLiteral("S"));

    // Unpacks into a separate folder, so the extracted file does not mix with those beside the
    // database.
    const QString pasta = ambiente.Arquivo("gbak");
    QDir().mkpath(pasta);
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-o"), fbkz, QStringLiteral("-d"), pasta}), 0);
    QString saida;
    // Firebird's own tool proves the copy independently of the engine's restore. The -c switch
    // creates a new database and refuses an existing file, so the target name must be unused.
    ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-c"), pasta + "/teste.fbk", pasta + "/restaurado.fdb",
                                                        QStringLiteral("-user"), QStringLiteral("SYSDBA")},
                      &saida),
              0)
        << saida.toStdString();
    EXPECT_EQ(ContagensDe(pasta + "/restaurado.fdb"), contagens);
}

TEST_F(MotorBackup, CopiaComOutroUsuarioERecusada) {
    // This second connection is the reason for the refusal and has to stay open until the checks
    // are done.
    auto outro = banco->NovaConexao(QStringLiteral("outro-usuario"));
    QString copia;
    EXPECT_FALSE(CriaCopiaSeguranca(copia, ambiente.Arquivo("teste.fbk"), false, nullptr, true, &Conexao()));
    // Exactly one message is expected, and neither the plain nor the zipped file may be left
    // behind.
    EXPECT_EQ(mensagens, QStringList{msgBancoEmUsoCopia()});
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo("teste.fbk")));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo("teste.fbkz")));
    EXPECT_TRUE(Conexao().Connected());
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT flLogado FROM evdUsuario WHERE cdUsuario = 0")), QStringLiteral("S"));
    outro->Close();
}

TEST_F(MotorBackup, RestauracaoTrazAsMatrizesDeVoltaEGravaOLog) {
    QString copia;
    ASSERT_TRUE(CriaCopiaSeguranca(copia, ambiente.Arquivo("teste.fbk"), false, nullptr, true, &Conexao()));
    // The sows are deleted after the copy, so the 25 counted later can only have come from the
    // restore.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz"));
    ASSERT_EQ(Sows(), QStringLiteral("0"));
    // Drops anything recorded so far, so the list checked below holds just the messages of the
    // restore.
    mensagens.clear();
    ASSERT_TRUE(RestauraCopiaSeguranca(ambiente.Arquivo("teste.fbkz"), nullptr, &Conexao())) << mensagens.join('\n').toStdString();
    EXPECT_EQ(mensagens, QStringList{msgBackupRestaurado()});
    // The caller's connection object is reused: the restore must leave it open on the restored
    // database.
    EXPECT_TRUE(Conexao().Connected());
    EXPECT_EQ(Sows(), QStringLiteral("25"));
    // The log path is asked for after the restore and must lead to a file that names the restored
    // copy.
    QFile log(ArquivoLogConexao());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << ArquivoLogConexao().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("!!! Backup Restaurado: ") + ambiente.Arquivo("teste.fbkz")));
}

TEST_F(MotorBackup, CopiaFeitaPeloGbakDeOutroBancoRestaura) {
    // Another fixture's database, backed up by Firebird's own tool.
    TAmbienteTeste outroAmbiente;
    // Declared outside the block because the database object is gone before the restore starts,
    // while the backup file stays in outroAmbiente.
    QString fbk;
    {
        TBancoFazenda outro(outroAmbiente, QStringLiteral("bdmr.fdb"));
        // Seven sows against the fixture's 25 show which database the restored data came from.
        for (int i = 1; i <= 7; ++i)
            outro.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'G%1')").arg(i));
        // The connection is closed before gbak reads the database file.
        outro.Conexao().Close();
        fbk = outroAmbiente.Arquivo("gbak.fbk");
        QString saida;
        ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-b"), outro.Caminho(), fbk, QStringLiteral("-user"),
                                                            QStringLiteral("SYSDBA")},
                          &saida),
                  0)
            << saida.toStdString();
    }
    ASSERT_TRUE(RestauraCopiaSeguranca(fbk, nullptr, &Conexao())) << mensagens.join('\n').toStdString();
    EXPECT_EQ(Sows(), QStringLiteral("7"));
}

// One refusal: an SQL change that makes the copy unacceptable, and the start of the message that
// must explain why.
struct TCasoRecusa {
    const char* nome;
    const char* alteracao;  // made before the copy
    const char* mensagemPropria;  // the check's own message, before the general one
};

class RecusaRestauracao : public MotorBackup, public ::testing::WithParamInterface<TCasoRecusa> {};

// The order matters: spoil the database, copy it, then repair the one in use. The copy then holds
// the fault and 25 sows, while the database in use is acceptable and has 20, so an unwanted swap
// would show in the counts.
TEST_P(RecusaRestauracao, BancoAnteriorContinuaEmUso) {
    const TCasoRecusa& caso = GetParam();
    Conexao().ExecutaComando(QString::fromUtf8(caso.alteracao));
    const QString copia = CopiaAgora(QStringLiteral("outro.fbk"));
    // Undoes the change of whichever case is running, so the database in use has the right product
    // and an old release, and only the copy can be refused.
    Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET cdSistema = 10"));
    Conexao().ExecutaComando(QStringLiteral("UPDATE emrRelease SET DataScript = '2020-01-01', nuRelease = '1.0.0.0'"));
    // Marks the database in use: 20 sows here against 25 in the copy.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz > 20"));
    const QString antes = Contagens(Conexao());

    EXPECT_FALSE(RestauraCopiaSeguranca(copia, nullptr, &Conexao()));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), msgFalhaRestauracao());
    // Two messages in this order: the check's own, then the general failure.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join('\n').toStdString();
    // Only the beginning is compared, since the release messages continue after the text given in
    // the table.
    EXPECT_TRUE(mensagens.first().startsWith(QString::fromUtf8(caso.mensagemPropria))) << mensagens.first().toStdString();
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Contagens(Conexao()), antes);
    EXPECT_EQ(Sows(), QStringLiteral("20"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT FIRST 1 cdSistema FROM evdUsuario")), QStringLiteral("10"));
}

// The first row carries system 12 where the session runs 10. The other two set the script date and
// the release number far ahead, one at a time, so each check is reached on its own. Names with
// spaces go through NomeCaso because GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaRestauracao,
    ::testing::Values(TCasoRecusa{"outro produto", "UPDATE evdUsuario SET cdSistema = 12",
                                  "Você está tentando recuperar dados do \"Mirel Multiplicadora\" dentro do \"Mirel Comercial\"."},
                      TCasoRecusa{"data de script mais nova", "UPDATE emrRelease SET DataScript = '2099-01-01'",
                                  "Os dados que você está tentando recuperar estão em uma versão superior"},
                      TCasoRecusa{"release mais nova", "UPDATE emrRelease SET nuRelease = '99.0.0.0'",
                                  "Os dados que você está tentando recuperar estão em uma versão superior"}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// One kind of damage: danifica receives the bytes of a good copy and returns those to be written
// under the name in arquivo, whose extension tells a plain copy from a zipped one.
struct TCasoCopiaDanificada {
    const char* nome;
    std::function<QByteArray(const QByteArray&)> danifica;
    const char* arquivo;
};

class CopiaDanificada : public MotorBackup, public ::testing::WithParamInterface<TCasoCopiaDanificada> {};

TEST_P(CopiaDanificada, ERecusadaEmPortuguesComOBancoAnteriorEmUso) {
    // The good copy lies in the same folder as the database, so it appears in both listings
    // compared at the end.
    const QString boa = CopiaDaGranja(QStringLiteral("boa.fbk"));
    QFile f(boa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray danificada = GetParam().danifica(f.readAll());
    f.close();
    const QString copia = ambiente.Arquivo(QString::fromUtf8(GetParam().arquivo));
    QFile g(copia);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(danificada);
    g.close();
    // Leaves 10 sows in use against 25 in the copy, so a restore that went through would be
    // noticed.
    Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz > 10"));
    // Listed only after both test files are written; from here on, a new name in the folder comes
    // from the restore.
    const QStringList antes = QDir(ambiente.Pasta()).entryList(QDir::Files);

    EXPECT_FALSE(RestauraCopiaSeguranca(copia, nullptr, &Conexao()));
    // Just the general message is expected, unlike the refusals by product or release, which first
    // give their own.
    EXPECT_EQ(mensagens, QStringList{msgFalhaRestauracao()});
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Sows(), QStringLiteral("10"));
    // Nothing is left beside the database but what was there (and the log).
    QStringList depois = QDir(ambiente.Pasta()).entryList(QDir::Files);
    // The log may or may not exist before the restore, so it is taken out of both lists.
    depois.removeAll(QStringLiteral("LogConexoes.txt"));
    QStringList esperado = antes;
    esperado.removeAll(QStringLiteral("LogConexoes.txt"));
    // Chopping the last letter turns "falsa.fbkz" into "falsa.fbk", the plain name that belongs to
    // a zipped copy; a file of that name is not counted as a leftover.
    if (QString::fromUtf8(GetParam().arquivo).endsWith('z')) depois.removeAll(QString::fromUtf8(GetParam().arquivo).chopped(1));
    EXPECT_EQ(depois, esperado);
}

// Covers a backup cut in half, 5000 bytes that are no backup at all, and the first 4000 bytes of a
// plain backup under a zipped name.
INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaDanificada,
    ::testing::Values(TCasoCopiaDanificada{"cortada ao meio", [](const QByteArray& b) { return b.left(b.size() / 2); }, "cortada.fbk"},
                      TCasoCopiaDanificada{"lixo", [](const QByteArray&) { return QByteArray(5000, 'x'); }, "lixo.fbk"},
                      TCasoCopiaDanificada{"zip que nao e zip", [](const QByteArray& b) { return b.left(4000); }, "falsa.fbkz"}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// Calls the two checks directly on the connection, without a restore around them, to compare the
// full text of each refusal.
TEST_F(MotorBackup, ValidacoesDizemOProdutoEARelease) {
    Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET cdSistema = 12"));
    try {
        ValidaSistemaBanco(Conexao());
        // Reached only if nothing was thrown; without it a check that accepts the wrong product
        // would pass the test unnoticed.
        FAIL() << "sem recusa";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Você está tentando recuperar dados do \"Mirel Multiplicadora\" dentro do \"Mirel Comercial\"."));
    }
    Conexao().ExecutaComando(QStringLiteral("UPDATE evdUsuario SET cdSistema = 10"));
    EXPECT_NO_THROW(ValidaSistemaBanco(Conexao()));
    EXPECT_NO_THROW(ValidaReleaseBanco(Conexao()));
    Conexao().ExecutaComando(QStringLiteral("UPDATE emrRelease SET nuRelease = '99.1.0.0'"));
    try {
        ValidaReleaseBanco(Conexao());
        FAIL() << "sem recusa";
    } catch (const EvdErro& e) {
        // The expected text is built from the message template, with the program's release first
        // and the database's second.
        EXPECT_EQ(e.Mensagem(), SubstituiParametros(msgReleaseSuperior(), {NumeroReleasePrograma(), QStringLiteral("99.1.0.0")}));
    }
}

TEST_F(MotorBackup, CopiaDiariaComOutroUsuarioNaoAcontece) {
    // Held open during the call: with another user connected, the daily copy must return false and
    // leave no file.
    auto outro = banco->NovaConexao(QStringLiteral("outro-usuario"));
    EXPECT_FALSE(ExecutaBackupDiarioBanco(Conexao()));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo("bck_Mirel_hoj.fbk")));
    outro->Close();
}

TEST_F(MotorBackup, CopiaDiariaDeixaOHojQueOGbakRestaura) {
    const QString contagens = Contagens(Conexao());
    // What counts is the file left behind, checked here for existence and then by restoring it
    // with gbak.
    ExecutaBackupDiario(&Conexao());
    const QString hoj = ambiente.Arquivo("bck_Mirel_hoj.fbk");
    ASSERT_TRUE(QFileInfo::exists(hoj));
    EXPECT_TRUE(Conexao().Connected());
    QString saida;
    // Restores into a new database, whose row counts must equal those taken before the copy.
    ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"),
                      {QStringLiteral("-c"), hoj, ambiente.Arquivo("diaria.fdb"), QStringLiteral("-user"), QStringLiteral("SYSDBA")},
                      &saida),
              0)
        << saida.toStdString();
    EXPECT_EQ(ContagensDe(ambiente.Arquivo("diaria.fdb")), contagens);
}

// The window's archive restore: into the archive's own folder, and the last file named.
TEST_F(MotorBackup, JanelaRestauraArquivoNaPastaDele) {
    QDir().mkpath(ambiente.Arquivo("origem"));
    ambiente.EscreveArquivo("origem/Dados.TXT", QStringLiteral("conteúdo"));
    // The archive goes to a different folder from its source file, so the checks can tell whether
    // the restore writes beside the archive or back to the original place.
    TvdBackup b;
    QDir().mkpath(ambiente.Arquivo("copias"));
    ASSERT_TRUE(b.Backup({ambiente.Arquivo("origem/Dados.TXT")}, ambiente.Arquivo("copias/x.cpa")));
    // With the source gone, the content read at the end cannot have been picked up from the
    // original file.
    QFile::remove(ambiente.Arquivo("origem/Dados.TXT"));
    TfvdFormBackupDiario2002 janela;
    ASSERT_TRUE(janela.RestauraArquivo(ambiente.Arquivo("copias/x.cpa")));
    EXPECT_EQ(janela.ArquivoRestaurado, ambiente.Arquivo("copias/Dados.TXT"));
    EXPECT_EQ(ambiente.LeArquivo("copias/Dados.TXT"), QStringLiteral("conteúdo"));
}

// The restore moves the window's gauge as the engine restores each table and index, and names the table.
TEST_F(MotorBackup, RestauracaoMostraOProgressoDoMotor) {
    const QString copia = CopiaDaGranja(QStringLiteral("progresso.fbk"));
    // The sizes are read before the restore from the farm in use, which has the same schema as the
    // copy; their sum is the maximum the gauge should report.
    const TTamanhoBanco tamanho = TamanhoBanco(Conexao());
    // Guards the test itself: with only a few tables or indexes the progress checks below would
    // show little.
    ASSERT_GT(tamanho.tabelas, 100);
    ASSERT_GT(tamanho.indices, 100);
    const int total = tamanho.tabelas + tamanho.indices;
    QList<int> posicoes;
    QStringList textos;
    TRetornoMotorBackup retorno;
    retorno.medidor = [&](int p, int m) {
        // Calls with a different maximum belong to other steps and are left out, so positions are
        // compared on one scale.
        if (m == total) posicoes << p;
    };
    retorno.estado = [&](const QString&, const QString& t) {
        // Empty texts are skipped, leaving only real status lines for the searches below.
        if (!t.isEmpty()) textos << t;
    };
    ASSERT_TRUE(RestauraCopiaSegurancaBanco(Conexao(), copia, retorno)) << mensagens.join('\n').toStdString();
    // one step per table and per index, never back
    ASSERT_FALSE(posicoes.isEmpty());
    // Up to a tenth of the steps may go unreported: with a total of 250 the last position must
    // reach 225.
    EXPECT_GE(posicoes.last(), total * 9 / 10) << posicoes.last() << " de " << total;
    for (int i = 1; i < posicoes.size(); ++i) EXPECT_GE(posicoes[i], posicoes[i - 1]);
    // The percentage depends on the run, so the pattern accepts digits there but fixes the table
    // name and the rest of the sentence.
    EXPECT_FALSE(textos.filter(QRegularExpression(QStringLiteral("^Restaurando a tabela EMRMATRIZ \\(\\d+%\\)\\.\\.\\.$"))).isEmpty())
        << textos.join(" | ").toStdString();
    EXPECT_FALSE(textos.filter(QRegularExpression(QStringLiteral("^Restaurando os índices \\(\\d+%\\)\\.\\.\\.$"))).isEmpty());
}

// A file that only carries the names a check once looked for (a few tables, a release row, one
// user) is no farm: both restores refuse it and the farm stays in use.
TEST_F(MotorBackup, BancoCascaRecusadoPelosDoisCaminhos) {
    TAmbienteTeste outro;
    QString casca;
    {
        TBancoTeste b(outro, QStringLiteral("casca.fdb"));
        // Each table starts with a single column X; the next two statements add the few columns
        // that a product or release check would read.
        for (const char* t : {"EVDUSUARIO", "EMRRELEASE", "EMREMPRESA", "EMRMATRIZ", "EMRLOTE", "EMRMOVANIMAIS", "EMRCOBERTURA", "EMRPARTO"})
            b.Conexao().ExecutaComando(QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(QLatin1String(t)));
        b.Conexao().ExecutaComando(QStringLiteral("ALTER TABLE EVDUSUARIO ADD cdSistema INTEGER, ADD cdUsuario INTEGER, ADD flLogado CHAR(1)"));
        b.Conexao().ExecutaComando(QStringLiteral("ALTER TABLE EMRRELEASE ADD DataScript DATE, ADD nuRelease VARCHAR(20)"));
        // System 10 is the session's own, so the refusal cannot be put down to a foreign product.
        b.Conexao().ExecutaComando(QStringLiteral("INSERT INTO EVDUSUARIO (cdSistema, cdUsuario) VALUES (10, 0)"));
        b.Conexao().ExecutaComando(QStringLiteral("INSERT INTO EMRRELEASE (DataScript, nuRelease) VALUES ('2027-01-01', '1.0.0.0')"));
        b.Conexao().ExecutaComando(QStringLiteral("INSERT INTO EMREMPRESA (X) VALUES (0)"));
        casca = outro.Arquivo("casca.fbk");
        ASSERT_TRUE(GeraBackup(b.Caminho(), casca, false, false, {b.Conexao().Usuario(), b.Conexao().Senha()}));
        b.Conexao().Close();
    }
    const QString antes = Contagens(Conexao());
    // First way in: the restore that replaces the farm directly. It must fail with the connection
    // open and the row counts unchanged.
    EXPECT_FALSE(RestauraCopiaSegurancaBanco(Conexao(), casca));
    ASSERT_TRUE(Conexao().Connected());
    EXPECT_EQ(Contagens(Conexao()), antes);
    EXPECT_EQ(mensagens.last(), QStringLiteral("Ocorreram erros durante a restauração do arquivo, selecione outra cópia e tente restaurá-la "
                                               "novamente.\r\nCaso o problema persista, entre em contato com a equipe de atendimento da "
                                               "Vandorel."));

    mensagens.clear();
    DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
        mensagens << texto;
        return 6;  // yes to the date question
    });
    // Second way in: RecuperaCopia reports failure in restaurou, and its closing message differs
    // from that of the first way.
    const TBancoRestaurado r = RecuperaCopia(Conexao(), casca);
    EXPECT_FALSE(r.restaurou);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("Não foi possível fazer a restauração da cópia de segurança. \rO arquivo selecionado "
                                               "parece estar corrompido."));
    EXPECT_EQ(Contagens(Conexao()), antes);
    // Neither refused restore may leave behind a kept copy of the previous database.
    EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).isEmpty());
}

// Restores in a row never run out of safety copies: after four restores of the menu's kind and
// two from any file, the farm as it was before the first is still in a kept copy.
TEST_F(MotorBackup, SeisRestauracoesGuardamAGranjaDeAntesDaPrimeira) {
    const QString copia = CopiaDaGranja(QStringLiteral("seis.fbk"));
    // Added after the copy was obtained, so this sow exists only in the farm as it stood before
    // the first restore.
    Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (99, 0, 'ORIGINAL')"));
    // The first pass already replaces the marked farm; the following ones replace a farm without
    // the mark, which could push the original out if only the latest copies were kept.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(RestauraCopiaSegurancaBanco(Conexao(), copia)) << mensagens.join('\n').toStdString();
    DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
        mensagens << texto;
        return 6;  // yes to the date question
    });
    for (int i = 0; i < 2; ++i) {
        // This kind of restore has two steps: RecuperaCopia prepares the restored database in a
        // file of its own, then SubstituiBancoRestaurado puts it in use and returns an empty
        // string on success.
        TBancoRestaurado r = RecuperaCopia(Conexao(), copia);
        ASSERT_TRUE(r.restaurou) << mensagens.join('\n').toStdString();
        ASSERT_EQ(SubstituiBancoRestaurado(Conexao(), r), QString());
        // After the swap, bancoAuxiliar must be among the kept copies of the previous database.
        EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).contains(r.bancoAuxiliar)) << r.bancoAuxiliar.toStdString();
        // the working folder's restored file has done its work
        EXPECT_FALSE(QFileInfo::exists(r.bancoRestaurado));
    }
    // The marked sow is gone from the database in use, so finding it below means that it survived
    // in a kept copy.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE Id1 = 'ORIGINAL'")), QStringLiteral("0"));
    const QStringList copias = CopiasAnterioresBanco(banco->Caminho());
    // Four direct restores plus two in two steps make six copies, one for each, with none dropped.
    EXPECT_EQ(copias.size(), 6);
    bool original = false;
    for (const QString& c : copias) {
        auto anterior = TBancoTeste::AbreBanco(c, QStringLiteral("anterior-") + c);
        // Once the mark is found the query is skipped by the short-circuit, but the remaining
        // copies are still opened, so each one must be a database that opens.
        original = original || Valor(*anterior, QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE Id1 = 'ORIGINAL'")) == QStringLiteral("1");
        anterior->Close();
    }
    EXPECT_TRUE(original);
}

}  // namespace
