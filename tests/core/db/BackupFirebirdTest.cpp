// Backup and restore of a real embedded database through the services API.
#include "core/db/BackupFirebird.h"
#include "core/db/MetodosBanco.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/ZipBackup.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "core/util/Sessao.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// One row of a table test, as UTF-8 text that the tests convert with fromUtf8 before comparing.
struct TCasoTexto {
    const char* entrada;
    const char* esperado;
};

// The host is what precedes the colon, without the port after the slash. A single letter before
// the colon is a drive, so "C:\dados\bdmr.fdb" counts as local, as does a path with no colon.
TEST(CaminhosBackup, HostDoCaminho) {
    const TCasoTexto casos[] = {
        {"servidor/3050:C:\\dados\\bdmr.fdb", "servidor"},
        {"servidor:/srv/dados/bdmr.fdb", "servidor"},
        {"C:\\dados\\bdmr.fdb", "localhost"},
        {"/home/ana/.local/share/Mirel/bdmr.fdb", "localhost"},
    };
    for (const auto& c : casos) EXPECT_EQ(RetornaHost(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

// The two halves of a database address. The cut is at the first colon after the server, so the
// drive in "servidor:C:\dados\bdmr.fdb" stays with the path. Unlike RetornaHost,
// RetornaNomeServidor keeps the port and gives an empty text, not "localhost", when no server is
// named.
TEST(CaminhosBackup, CaminhoNoServidorENomeDoServidor) {
    EXPECT_EQ(RetornaCaminhoNoServidor(QStringLiteral("servidor:C:\\dados\\bdmr.fdb")), QStringLiteral("C:\\dados\\bdmr.fdb"));
    EXPECT_EQ(RetornaCaminhoNoServidor(QStringLiteral("servidor/3050:/srv/bdmr.fdb")), QStringLiteral("/srv/bdmr.fdb"));
    EXPECT_EQ(RetornaCaminhoNoServidor(QStringLiteral("/srv/bdmr.fdb")), QStringLiteral("/srv/bdmr.fdb"));
    EXPECT_EQ(RetornaNomeServidor(QStringLiteral("servidor/3051:/srv/bdmr.fdb")), QStringLiteral("servidor/3051"));
    EXPECT_EQ(RetornaNomeServidor(QStringLiteral("servidor:/srv/bdmr.fdb")), QStringLiteral("servidor"));
    EXPECT_EQ(RetornaNomeServidor(QStringLiteral("/srv/bdmr.fdb")), QString());
}

// Local means the loopback names in either case, with or without a port, and also a text that is
// itself a drive or absolute path.
TEST(CaminhosBackup, ServidorLocalEArquivosDoServidor) {
    const std::pair<const char*, bool> casos[] = {
        {"localhost/3050", true}, {"LOCALHOST", true}, {"127.0.0.1", true}, {"c:\\dados", true},
        {"/var/lib/mirel", true}, {"servidor/3050", false}, {"", true},  // no host: the embedded engine
    };
    for (const auto& [texto, local] : casos) EXPECT_EQ(EhServidorLocal(QString::fromUtf8(texto)), local) << texto;
    // For a local server the path comes back unchanged, since the server and this program see the
    // same file.
    EXPECT_EQ(RetornaCaminhoRede(QString(), QStringLiteral("/d/x.fdb")), QStringLiteral("/d/x.fdb"));
    EXPECT_EQ(RetornaCaminhoRede(QStringLiteral("localhost/3050"), QStringLiteral("/d/x.fdb")), QStringLiteral("/d/x.fdb"));
    // A remote server's file is out of reach: no local path that could be a different file.
    EXPECT_EQ(RetornaCaminhoRede(QStringLiteral("servidor/3050"), QStringLiteral("/d/x.fdb")), QString());
}

// Only a final ".fdb", in either case, is replaced; the "fdb" in a folder name stays. Any other
// ending is kept and the suffix appended, so "/d/bdmr.gdb" becomes "/d/bdmr.gdb_Auxiliar.FBK" and
// the result differs from the database path in every row.
TEST(CaminhosBackup, TrocaExtensaoNuncaDevolveOProprioBanco) {
    const TCasoTexto casos[] = {
        {"/d/bdmr.fdb", "/d/bdmr_Auxiliar.FBK"},
        {"/d/BDMR.FDB", "/d/BDMR_Auxiliar.FBK"},
        {"/d/fdb.dir/bdmr.fdb", "/d/fdb.dir/bdmr_Auxiliar.FBK"},
        {"/d/bdmr", "/d/bdmr_Auxiliar.FBK"},
        {"/d/bdmr.gdb", "/d/bdmr.gdb_Auxiliar.FBK"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TrocaExtensaoBanco(QString::fromUtf8(c.entrada), QStringLiteral("_Auxiliar.FBK")), QString::fromUtf8(c.esperado));
}

// Keeps the step names and the log lines in the order they arrive, so a test can look at them
// after the operation ends.
class TAcompanhamentoGravado : public IAcompanhamentoBackup {
public:
    void Etapa(const QString& d) override { etapas << d; }
    void Linha(const QString& l) override { linhas << l; }
    QStringList etapas, linhas;
};

// The rows of the test table and the farm's sows: what a restore must bring back or leave alone.
QStringList LeLinhas(TvdConnection& c) {
    QStringList r;
    // The ORDER BY here and in the next query lets two snapshots be compared with a plain list
    // equality, whatever order the engine stores the rows in.
    QSqlQuery q = c.Executa(QStringLiteral("SELECT ID, NOME, VALOR FROM CLIENTE ORDER BY ID"));
    while (q.next()) r << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
    // The "matriz " prefix keeps these lines distinct from the client lines in the same list.
    QSqlQuery m = c.Executa(QStringLiteral("SELECT cdMatriz, Id1 FROM emrMatriz ORDER BY cdMatriz"));
    while (m.next()) r << QStringLiteral("matriz ") + m.value(0).toString() + '|' + m.value(1).toString();
    return r;
}

// Reads a database file other than the one the fixture has open, through a connection named after
// its path. It closes before returning, so the file can be moved, replaced or read again by the
// next step.
QStringList LeLinhasDe(const QString& caminho) {
    TvdConnection c(QStringLiteral("leitura-") + caminho);
    c.SetConnectionString(QStringLiteral("DbName=") + caminho);
    c.SetCredenciais(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    c.Open();
    const QStringList r = LeLinhas(c);
    c.Close();
    return r;
}

// Runs a program and gives its exit code, or -1 when it does not start, crashes or takes longer
// than two minutes. Error output is merged into saida, which stays untouched when the wait fails.
int Executa(const QString& programa, const QStringList& argumentos, QString* saida = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000)) return -1;
    if (saida) *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The farm of the fixture: sows and rows, apostrophes and accents included.
void PreparaGranja(TvdConnection& c) {
    // Forty sows, numbered from 1, so that AlteraBanco has some above 30 to delete and some below
    // to keep.
    for (int i = 1; i <= 40; ++i)
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'M%1')").arg(i));
    c.ExecutaComando(QStringLiteral("CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, "
                                    "NOME VARCHAR(60), VALOR NUMERIC(15,4))"));
    // The loop runs inside the engine, so 300 rows cost one statement. VALOR is the number times
    // 1.25, which gives client 7 the value 8.75 and makes a row with mixed-up columns show.
    c.ExecutaComando(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 300) DO BEGIN "
        "INSERT INTO CLIENTE VALUES (:i, 'Cliente ' || :i, :i * 1.25); i = i + 1; END END"));
    // The doubled apostrophe is SQL's way of writing one. Client 7 is below the range AlteraBanco
    // deletes, so this text is compared both in the original rows and in the altered ones.
    c.ExecutaComando(QStringLiteral("UPDATE CLIENTE SET NOME = 'Granja São João d''Ávila' WHERE ID = 7"));
}

// Copies of the fixture's farm as SetUp leaves it, made once per test program and copied into a
// test's folder by the cases whose subject is the restore: a backup by GeraBackup under the name
// the test gives it ("bdmr.fbk", zipped or not), and that backup restored by Firebird's gbak.
enum class TCopiaGranja { Fbk, Fbkz, RestauradaPeloGbak };

class TCopiasGranja {
public:
    // Puts one of the prepared copies at destino, replacing what is there. It reports failure by
    // throwing, which is why callers wrap it in ASSERT_NO_THROW: a copy that could not be made
    // stops the test before its real subject.
    static void CopiaPara(TCopiaGranja tipo, const QString& destino) {
        // Built on the first call and kept until the program ends. If the constructor throws, the
        // object does not exist and the next call tries again.
        static TCopiasGranja copias;
        const QString origem = tipo == TCopiaGranja::Fbk    ? copias.m_dir.filePath(QStringLiteral("fbk/bdmr.fbk"))
                               : tipo == TCopiaGranja::Fbkz ? copias.m_dir.filePath(QStringLiteral("fbkz/bdmr.fbkz"))
                                                            : copias.m_dir.filePath(QStringLiteral("gbak.fdb"));
        // QFile::copy refuses an existing destination, so the old file has to go first.
        QFile::remove(destino);
        if (!QFile::copy(origem, destino)) throw std::runtime_error("cópia da granja não copiada para " + destino.toStdString());
    }

private:
    // The database used here lives only as long as the constructor; what remains is the three
    // files in m_dir. An exception leaves no half-built set behind for later tests to use.
    TCopiasGranja() {
        TAmbienteTeste ambiente;
        TBancoFazenda banco(ambiente, QStringLiteral("bdmr.fdb"));
        PreparaGranja(banco.Conexao());
        const TCredenciaisFirebird credenciais{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
        // Both backups are requested as "bdmr.fbk", the name the zipped one carries inside its
        // archive. Separate folders keep one run from touching the other's file.
        QDir(m_dir.path()).mkpath(QStringLiteral("fbk"));
        QDir(m_dir.path()).mkpath(QStringLiteral("fbkz"));
        const QString fbk = m_dir.filePath(QStringLiteral("fbk/bdmr.fbk"));
        GeraBackup(banco.Caminho(), fbk, false, false, credenciais);
        GeraBackup(banco.Caminho(), m_dir.filePath(QStringLiteral("fbkz/bdmr.fbk")), true, false, credenciais);
        banco.Conexao().Close();
        QProcess gbak;
        gbak.setProcessChannelMode(QProcess::MergedChannels);
        // The -c switch creates a database from a backup. Using Firebird's own tool gives a data
        // file whose making did not depend on the restore code under test.
        gbak.start(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-c"), fbk, m_dir.filePath(QStringLiteral("gbak.fdb")),
                                                     QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                                                     QStringLiteral("x")});
        if (!gbak.waitForFinished(120000) || gbak.exitCode() != 0)
            throw std::runtime_error("gbak não restaurou a cópia da granja: " + gbak.readAll().toStdString());
    }
    // Its destructor removes the folder and the copies, which happens at program exit because the
    // owner is static.
    QTemporaryDir m_dir;
};

// A farm database with sows and rows (apostrophes and accents included) and its open connection.
class BackupFirebird : public ::testing::Test {
protected:
    // Takes the snapshot in originais after the farm is filled and before any test acts. Later
    // checks compare a restored or untouched database with this list.
    void SetUp() override {
        banco = std::make_unique<TBancoFazenda>(ambiente, QStringLiteral("bdmr.fdb"));
        PreparaGranja(Conexao());
        originais = LeLinhas(Conexao());
        QDir().mkpath(ambiente.Arquivo(QStringLiteral("copias")));
    }
    TvdConnection& Conexao() { return banco->Conexao(); }
    TCredenciaisFirebird Credenciais() const { return {QStringLiteral("SYSDBA"), QStringLiteral("masterkey")}; }
    // The database changes after the copy, so a restore is seen to bring the copy back.
    void AlteraBanco() {
        // Of the rows PreparaGranja wrote, clients 1 to 100 and sows 1 to 30 remain, and client
        // 1000 is new. A restore therefore has to bring rows back and also drop one.
        Conexao().ExecutaComando(QStringLiteral("DELETE FROM CLIENTE WHERE ID > 100"));
        Conexao().ExecutaComando(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz > 30"));
        Conexao().ExecutaComando(QStringLiteral("INSERT INTO CLIENTE VALUES (1000, 'Depois da cópia', 1)"));
        alterados = LeLinhas(Conexao());
        // A failed ASSERT leaves only this helper, so the calling test goes on to its next line.
        ASSERT_NE(alterados, originais);
    }
    // Copies sit in a folder of their own, so the checks that list the database's folder for
    // leftovers do not meet them.
    QString Copia(const QString& nome) const { return ambiente.Arquivo(QStringLiteral("copias/") + nome); }

    // Declared before banco so that the database is destroyed while its folder still exists.
    TAmbienteTeste ambiente;
    std::unique_ptr<TBancoFazenda> banco;
    QStringList originais, alterados;
};

// Makes the copy while the fixture's connection is open, then lets gbak, not this program, judge
// whether the file is a usable backup.
TEST_F(BackupFirebird, CopiaFbkComConexaoAbertaQueOGbakRestaura) {
    TAcompanhamentoGravado acompanhamento;
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_TRUE(GeraBackup(banco->Caminho(), destino, false, false, Credenciais(), &acompanhamento));
    EXPECT_TRUE(QFileInfo::exists(destino));
    // Masks out the owner's bits and expects nothing to be left for group or others.
    EXPECT_EQ(QFile::permissions(destino) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "a cópia é só do dono";
    // The name TrocaExtensaoBanco builds for a file beside the database; nothing may remain under
    // it once the copy is done.
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("bdmr_Auxiliar.FBK"))));
    EXPECT_FALSE(acompanhamento.linhas.isEmpty());
    // The engine's log names the tables it saves, so finding CLIENTE shows that its lines reached
    // the listener.
    EXPECT_TRUE(acompanhamento.linhas.join('\n').contains(QStringLiteral("CLIENTE"), Qt::CaseInsensitive));
    EXPECT_TRUE(Conexao().Connected());
    EXPECT_EQ(LeLinhas(Conexao()), originais);

    // Restored into a second file, so the open database plays no part in the comparison below.
    const QString restaurado = ambiente.Arquivo(QStringLiteral("gbak.fdb"));
    QString saida;
    ASSERT_EQ(Executa(QStringLiteral("/usr/bin/gbak"),
                      {QStringLiteral("-c"), destino, restaurado, QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       QStringLiteral("-password"), QStringLiteral("x")},
                      &saida),
              0)
        << saida.toStdString();
    EXPECT_EQ(LeLinhasDe(restaurado), originais);
}

// The caller asks for "bdmr.fbk" with compression on and gets "bdmr.fbkz" in the same folder. The
// uncompressed file must be gone, which the listing of a single file confirms.
TEST_F(BackupFirebird, CopiaCompactadaTemUmaEntradaSemPasta) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_TRUE(GeraBackup(banco->Caminho(), destino, true, false, Credenciais()));
    const QString arquivo = Copia(QStringLiteral("bdmr.fbkz"));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_EQ(QDir(ambiente.Arquivo(QStringLiteral("copias"))).entryList(QDir::Files), QStringList{QStringLiteral("bdmr.fbkz")});
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("bdmr_Auxiliar.FBK"))));

    QString nomes, lista;
    // With -Z1 unzip prints one entry name per line. Equality with the bare name therefore proves
    // two things at once: a single entry, and no folder in front of it.
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-Z1"), arquivo}, &nomes), 0) << nomes.toStdString();
    EXPECT_EQ(nomes.trimmed(), QStringLiteral("bdmr.fbk"));
    ASSERT_EQ(Executa(QStringLiteral("unzip"), {QStringLiteral("-l"), arquivo}, &lista), 0);
    EXPECT_TRUE(lista.trimmed().endsWith(QStringLiteral("1 file"))) << lista.toStdString();
}

TEST_F(BackupFirebird, CopiaSubstituiAAnteriorNoDestino) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    // The old file holds a few bytes of text, so a size above 1000 afterwards can only come from
    // the new backup.
    ambiente.EscreveArquivo(QStringLiteral("copias/bdmr.fbk"), QStringLiteral("cópia antiga"));
    ASSERT_TRUE(GeraBackup(banco->Caminho(), destino, false, false, Credenciais()));
    EXPECT_GT(QFileInfo(destino).size(), 1000);
}

// A failed copy says why: a missing database or folder is named, never blamed on permissions.
TEST_F(BackupFirebird, FalhaDaCopiaNomeiaACausaENaoDeixaArquivos) {
    const QString semBanco = ambiente.Arquivo(QStringLiteral("nao_existe.fdb"));
    const QString semPasta = ambiente.Arquivo(QStringLiteral("pasta/que/nao/existe"));
    // Each row gives the database, the destination and the whole message expected, since the point
    // is that the message names the exact database or folder.
    struct {
        QString banco, destino, mensagem;
    } casos[] = {
        {semBanco, Copia(QStringLiteral("x.fbk")),
         QStringLiteral("Não foi possível criar a cópia do banco oficial: o banco de dados \"%1\" não foi encontrado.\n"
                        "Dúvidas, entre em contato com o suporte da VANDOREL.")
             .arg(semBanco)},
        {banco->Caminho(), semPasta + QStringLiteral("/x.fbk"),
         QStringLiteral("Não foi possível criar a cópia do banco oficial: a pasta \"%1\" não existe.\n"
                        "Dúvidas, entre em contato com o suporte da VANDOREL.")
             .arg(semPasta)},
    };
    for (const auto& c : casos) {
        try {
            GeraBackup(c.banco, c.destino, true, false, Credenciais());
            // Without this line a copy that succeeded would skip the catch block and its message
            // check.
            ADD_FAILURE() << "a cópia deveria falhar: " << c.destino.toStdString();
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
        EXPECT_FALSE(QFileInfo::exists(c.destino));
        // Work files carry "_copia_" in their names and sit beside the database, not at the
        // destination, so both places are checked.
        EXPECT_TRUE(QDir(ambiente.Pasta()).entryList({QStringLiteral("*_copia_*")}, QDir::Files).isEmpty());
    }
    EXPECT_EQ(LeLinhas(Conexao()), originais);
}

// Files the copy cannot write: the advice on write permission, as the program always gave it.
TEST_F(BackupFirebird, DestinoSemPermissaoPedeVerificarAPermissao) {
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    const QString pasta = ambiente.Arquivo(QStringLiteral("somente_leitura"));
    QDir().mkpath(pasta);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
    try {
        GeraBackup(banco->Caminho(), pasta + QStringLiteral("/x.fbk"), false, false, Credenciais());
        ADD_FAILURE() << "a cópia deveria falhar";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não foi possível criar a cópia do banco oficial. Verifique se você tem permissão de "
                                               "escrita na pasta do sistema.\nDúvidas, entre em contato com o suporte da VANDOREL."));
    }
    // Gives the write permission back so the temporary folder can be removed at the end of the
    // test.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BackupFirebird, RestauracaoTrazAsMesmasLinhasEGuardaOBancoAnterior) {
    // Both kinds of archive go through the same database. The second pass starts from the rows the
    // first one restored, so AlteraBanco can delete the same ranges and insert client 1000 again.
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "fbkz" : "fbk");
        const QString destino = Copia(QStringLiteral("bdmr.fbk"));
        const QString arquivo = zip ? Copia(QStringLiteral("bdmr.fbkz")) : destino;
        ASSERT_NO_THROW(TCopiasGranja::CopiaPara(zip ? TCopiaGranja::Fbkz : TCopiaGranja::Fbk, arquivo));
        AlteraBanco();
        TAcompanhamentoGravado acompanhamento;
        // The connection is handed over open and has to come back open, already looking at the
        // restored file; the next two checks depend on that.
        ASSERT_TRUE(RestauraBackupConexao(Conexao(), banco->Caminho(), arquivo, &acompanhamento));
        EXPECT_TRUE(Conexao().Connected());
        EXPECT_EQ(LeLinhas(Conexao()), originais);
        EXPECT_EQ(QFile::permissions(banco->Caminho()) &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions()) << "o banco restaurado é só do dono";
        EXPECT_FALSE(acompanhamento.linhas.isEmpty());
        // The replaced database stays aside, whole, under a dated name.
        const QStringList copias = CopiasAnterioresBanco(banco->Caminho());
        // Guards first(). The list runs from newest to oldest, so in the second pass this is the
        // database that pass replaced.
        ASSERT_FALSE(copias.isEmpty());
        EXPECT_TRUE(QFileInfo(copias.first()).fileName().startsWith(QStringLiteral("bdmr_anterior_"))) << copias.first().toStdString();
        EXPECT_EQ(LeLinhasDe(copias.first()), alterados);
        EXPECT_TRUE(QDir(ambiente.Pasta()).entryList({QStringLiteral("*_restauracao*")}, QDir::Files).isEmpty());
        // The archive's inner name must not turn up beside the database either.
        EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("bdmr.fbk"))));
        // the unzipped copy is the restore's own and goes with it: nothing is written beside the archive
        if (zip) EXPECT_FALSE(QFileInfo::exists(Copia(QStringLiteral("bdmr.fbk"))));
        // Empties the folder between passes. The plain "bdmr.fbk" of the first pass would
        // otherwise be taken for an unzipped leftover in the second.
        QDir(ambiente.Arquivo(QStringLiteral("copias"))).removeRecursively();
        QDir().mkpath(ambiente.Arquivo(QStringLiteral("copias")));
    }
}

// A backup of another database, made from its own connection.
QString CopiaDeOutroBanco(const TAmbienteTeste& ambiente, const QString& nome, const std::function<void(TvdConnection&)>& prepara) {
    // A bare test database without the farm's tables, holding just what prepara creates. It goes
    // away on return and only the backup in the copias folder remains.
    TBancoTeste outro(ambiente, nome + QStringLiteral(".fdb"));
    prepara(outro.Conexao());
    const QString destino = ambiente.Arquivo(QStringLiteral("copias/") + nome + QStringLiteral(".fbk"));
    if (!GeraBackup(outro.Caminho(), destino, false, false, {QStringLiteral("SYSDBA"), QStringLiteral("masterkey")}))
        throw std::runtime_error("cópia do outro banco falhou");
    return destino;
}

// Gives an empty array when the file cannot be opened, which the caller's size check then catches.
QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Truncates the file and writes the bytes as they are, for backups damaged on purpose that are not
// valid text.
void EscreveBytes(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Offers a series of unusable archives to the same database. After each refusal the connection
// must be open, the rows unchanged, no earlier database put aside and no work file left, so every
// case also checks that the one before it did no harm.
TEST_F(BackupFirebird, RestauracaoQueFalhaDeixaOBancoAnteriorNoLugar) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbk, destino));
    const QByteArray bom = LeArquivo(destino);
    // The damage below needs room. The last flipped byte is 199 * 7 = 1393 places past the middle,
    // and with more than 20000 bytes at least 10000 follow the middle.
    ASSERT_GT(bom.size(), 20000);
    // A farm database written by another product of the maker: its users belong to that product.
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbk, Copia(QStringLiteral("outro_sistema.fbk"))));
    AlteraBanco();
    ambiente.EscreveArquivo(QStringLiteral("copias/lixo.fbk"), QStringLiteral("isto não é uma cópia do banco"));
    ambiente.EscreveArquivo(QStringLiteral("copias/lixo.fbkz"), QStringLiteral("nem isto é um zip"));
    // Begins with 600 genuine bytes and goes on with filler, so the file starts like a backup and
    // stops being one later.
    QByteArray cortado = bom.left(600);
    cortado += QByteArray(4000, '\x5a');
    EscreveBytes(Copia(QStringLiteral("cortado.fbk")), cortado);
    EscreveBytes(Copia(QStringLiteral("metade.fbk")), bom.left(bom.size() / 2));
    // 200 bytes flipped in the middle of the data.
    QByteArray trocado = bom;
    // The complement differs from the byte it replaces, whatever that was, so all 200 positions
    // really change. The length stays the same, unlike in the two cut files.
    for (int i = 0; i < 200; ++i) trocado[bom.size() / 2 + i * 7] = static_cast<char>(~trocado[bom.size() / 2 + i * 7]);
    EscreveBytes(Copia(QStringLiteral("bytes_trocados.fbk")), trocado);
    // This and the next are sound backups of the wrong database: one has no tables, the other has
    // a CLIENTE table but none of the farm's. Refusing them takes a look at the content, not just
    // at the file format.
    CopiaDeOutroBanco(ambiente, QStringLiteral("sem_tabelas"), [](TvdConnection&) {});
    CopiaDeOutroBanco(ambiente, QStringLiteral("outro_banco"), [](TvdConnection& c) {
        c.ExecutaComando(QStringLiteral("CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"));
        c.ExecutaComando(QStringLiteral("INSERT INTO CLIENTE VALUES (1, 'outro')"));
    });

    struct TCasoFalha {
        const char* arquivo;
        const char* mensagem;  // part of the message the user reads
    };
    const TCasoFalha casos[] = {
        {"lixo.fbk", ""},
        {"lixo.fbkz", "Não foi possível abrir o arquivo"},
        {"cortado.fbk", ""},
        {"metade.fbk", ""},
        {"bytes_trocados.fbk", ""},
        {"sem_tabelas.fbk", "não é uma cópia de segurança do banco de dados deste sistema"},
        {"outro_banco.fbk", "não é uma cópia de segurança do banco de dados deste sistema"},
        {"outro_sistema.fbk", "não há usuários deste sistema"},
        {"nao_existe.fbk", "não encontrado"},
    };
    // Puts the session's system code back when the test ends by any path, including a failed
    // ASSERT. The session is shared, so a code left at 77 would reach the tests that run after
    // this one.
    struct TSistemaDeVolta {
        QString antes = Sessao().cdSistema;
        ~TSistemaDeVolta() { Sessao().cdSistema = antes; }
    } deVolta;
    TSessao& sessao = Sessao();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // Only the case of another system runs as another system; the others as the farm's own.
        // The farm copy holds users of system 10 only: run as system 77 it belongs to another product.
        sessao.cdSistema = QString::fromUtf8(c.arquivo) == QStringLiteral("outro_sistema.fbk") ? QStringLiteral("77") : QStringLiteral("10");
        try {
            RestauraBackupConexao(Conexao(), banco->Caminho(), Copia(QString::fromUtf8(c.arquivo)));
            ADD_FAILURE() << "a restauração deveria ser recusada";
        } catch (const EvdErro& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << e.Mensagem().toStdString();
            EXPECT_FALSE(e.Mensagem().isEmpty());
        }
        // Checked on each turn, since the next case hands this same connection over again.
        EXPECT_TRUE(Conexao().Connected());
        EXPECT_EQ(LeLinhas(Conexao()), alterados);
        EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).isEmpty());
        EXPECT_TRUE(QDir(ambiente.Pasta()).entryList({QStringLiteral("*_restauracao*")}, QDir::Files).isEmpty());
    }
}

TEST_F(BackupFirebird, RestauracaoRecusaBancoAbertoNestePrograma) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbk, destino));
    AlteraBanco();
    try {
        // This form takes a path and credentials but no connection, so it has no means of closing
        // the one the fixture holds; it refuses instead. RestauraBackupConexao receives that
        // connection and can go ahead.
        RestauraBackup(banco->Caminho(), destino, Credenciais());
        ADD_FAILURE() << "a restauração com o banco aberto deveria ser recusada";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("está aberto"))) << e.what();
    }
    EXPECT_EQ(LeLinhas(Conexao()), alterados);
    EXPECT_TRUE(CopiasAnterioresBanco(banco->Caminho()).isEmpty());
}

// Each restore puts the database it replaces aside under a name of its own: the original farm
// survives any number of later restores, and a name already taken is never overwritten.
TEST_F(BackupFirebird, RestauracoesSeguidasGuardamCadaBancoAnterior) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbk, destino));
    AlteraBanco();
    // Whatever sits at the name of this second stays as it is (one file: the three newest stay).
    const QDateTime agora = QDateTime::currentDateTime();
    QStringList ocupados;
    for (int i = 0; i < 1; ++i) {
        // Same pattern as the names a restore gives, with the current second. A restore that
        // starts within that second finds its first choice taken and has to use another name.
        const QString nome = QStringLiteral("bdmr_anterior_%1.fdb").arg(agora.addSecs(i).toString(QStringLiteral("yyyyMMdd_HHmmss")));
        ambiente.EscreveArquivo(nome, QStringLiteral("ocupado"));
        ocupados << nome;
    }
    // Two restores in a row, with no change between them: the first replaces the altered farm, the
    // second replaces the farm just restored. The copies put aside must therefore differ in
    // content.
    ASSERT_TRUE(RestauraBackupConexao(Conexao(), banco->Caminho(), destino));
    EXPECT_EQ(LeLinhas(Conexao()), originais);
    ASSERT_TRUE(RestauraBackupConexao(Conexao(), banco->Caminho(), destino));
    EXPECT_EQ(LeLinhas(Conexao()), originais);
    for (const QString& nome : ocupados) EXPECT_EQ(ambiente.LeArquivo(nome), QStringLiteral("ocupado")) << nome.toStdString();

    QStringList copias = CopiasAnterioresBanco(banco->Caminho());
    // Takes the placeholder out, so the size and the positions below concern only what the two
    // restores put aside.
    for (const QString& nome : ocupados) copias.removeAll(ambiente.Arquivo(nome));
    ASSERT_EQ(copias.size(), 2);
    EXPECT_EQ(LeLinhasDe(copias[0]), originais);  // the newest: what the second restore replaced
    EXPECT_EQ(LeLinhasDe(copias[1]), alterados);  // the farm as it was before the first
}

TEST_F(BackupFirebird, SoAsCopiasAnterioresMaisRecentesFicam) {
    const QString destino = Copia(QStringLiteral("bdmr.fbk"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbk, destino));
    // Listed from oldest to newest; the "_2" name counts as later than the same time without it.
    // The restore adds one for today, making five, so the two at the front of this list are
    // removed and today's, 2022 and 2021 "_2" stay in that order.
    const QStringList antigas = {QStringLiteral("bdmr_anterior_20200101_080000.fdb"), QStringLiteral("bdmr_anterior_20210101_080000.fdb"),
                                 QStringLiteral("bdmr_anterior_20210101_080000_2.fdb"), QStringLiteral("bdmr_anterior_20220101_080000.fdb")};
    for (const QString& nome : antigas) ambiente.EscreveArquivo(nome, nome);
    // Older than all the others but belonging to a database with another name, so neither the
    // listing nor the removal may touch it.
    ambiente.EscreveArquivo(QStringLiteral("outro_anterior_20190101_080000.fdb"), QStringLiteral("outro banco"));
    ASSERT_TRUE(RestauraBackupConexao(Conexao(), banco->Caminho(), destino));
    const QStringList copias = CopiasAnterioresBanco(banco->Caminho());
    ASSERT_EQ(copias.size(), kCopiasAnterioresGuardadas);
    EXPECT_TRUE(QFileInfo(copias[0]).fileName().startsWith(QStringLiteral("bdmr_anterior_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_EQ(QFileInfo(copias[1]).fileName(), antigas[3]);
    EXPECT_EQ(QFileInfo(copias[2]).fileName(), antigas[2]);
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(antigas[0])));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(antigas[1])));
    EXPECT_TRUE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("outro_anterior_20190101_080000.fdb"))));
}

// Copies younger than the kept days all stay; an old copy goes, unless it is the newest that holds a farm.
TEST_F(BackupFirebird, CopiasAnterioresSaemPelaIdadeMenosAUltimaComGranja) {
    const QDate hoje = QDate::currentDate();
    // Builds a name from a date and a sequence number used as the seconds: 1 gives "_080001". The
    // padding to two digits keeps the time at six digits.
    const auto nome = [](const QDate& d, int seq) {
        return QStringLiteral("bdmr_anterior_%1_0800%2.fdb").arg(d.toString(QStringLiteral("yyyyMMdd"))).arg(seq, 2, 10, QLatin1Char('0'));
    };
    // five recent copies (more than the count kept whatever their age)
    QStringList recentes;
    // Index 0 is today and index 4 is four days ago, so the list already runs from newest to
    // oldest, the order CopiasAnterioresBanco gives at the end.
    for (int i = 0; i < 5; ++i) {
        recentes << nome(hoje.addDays(-i), i);
        ambiente.EscreveArquivo(recentes.last(), QStringLiteral("recente"));
    }
    // two old ones: a real farm database and a file that holds none
    const QString comGranja = nome(hoje.addDays(-90), 1);
    const QString semGranja = nome(hoje.addDays(-60), 1);
    ambiente.EscreveArquivo(semGranja, QStringLiteral("sem granja"));
    Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (3, 'Granja Velha')"));
    // Closed while the file is copied, so the copy is taken from a database nobody is writing to,
    // then opened again.
    Conexao().Close();
    ASSERT_TRUE(QFile::copy(banco->Caminho(), ambiente.Arquivo(comGranja)));
    Conexao().Open();
    // The current day is a parameter, which lets the second call below look forty days ahead
    // without changing any file.
    RemoveCopiasAnterioresAntigas(banco->Caminho(), Credenciais(), hoje);
    for (const QString& r : recentes) EXPECT_TRUE(QFileInfo::exists(ambiente.Arquivo(r))) << r.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(semGranja)));
    EXPECT_TRUE(QFileInfo::exists(ambiente.Arquivo(comGranja)));
    // forty days later the recent ones are old too; the three newest stay, and the farm's
    RemoveCopiasAnterioresAntigas(banco->Caminho(), Credenciais(), hoje.addDays(40));
    QStringList ficaram;
    for (const QString& c : CopiasAnterioresBanco(banco->Caminho())) ficaram << QFileInfo(c).fileName();
    EXPECT_EQ(ficaram, (QStringList{recentes[0], recentes[1], recentes[2], comGranja}));
}

TEST_F(BackupFirebird, RestauracaoOndeAindaNaoHaBanco) {
    const QString destino = Copia(QStringLiteral("bdmr.fbkz"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::Fbkz, destino));
    const QString novo = ambiente.Arquivo(QStringLiteral("novo/bdmr.fdb"));
    // The test makes the destination folder; only the database file is missing when the restore
    // begins.
    ASSERT_TRUE(QDir().mkpath(ambiente.Arquivo(QStringLiteral("novo"))));
    ASSERT_TRUE(RestauraBackup(novo, destino, Credenciais()));
    EXPECT_EQ(LeLinhasDe(novo), originais);
    // Just the database: no unzipped copy or work file, and nothing put aside, since there was
    // nothing to replace.
    EXPECT_EQ(QDir(ambiente.Arquivo(QStringLiteral("novo"))).entryList(QDir::Files), QStringList{QStringLiteral("bdmr.fdb")});
}

// A database file from another disk: every file of the work carries a name the next restore's
// clean-up removes, so a run killed at any step leaves nothing it does not know.
TEST_F(BackupFirebird, RestauracaoDeArquivoDeDadosSoUsaNomesQueALimpezaConhece) {
    // the farm's backup restored by Firebird's own tool
    const QString pendrive = Copia(QStringLiteral("pendrive.fdb"));
    ASSERT_NO_THROW(TCopiasGranja::CopiaPara(TCopiaGranja::RestauradaPeloGbak, pendrive));
    AlteraBanco();

    // Refused files leave the database as it was and nothing beside it.
    Conexao().Close();
    // Pairs a file with the reason expected for its refusal, since the exception tells the cases
    // apart by Motivo and not only by text.
    struct TCaso {
        QString arquivo;
        EArquivoBancoRecusado::TMotivo motivo;
    };
    EscreveBytes(Copia(QStringLiteral("texto.fdb")), QByteArray(40000, 'z'));
    // The first file does not exist, so it already fails while being copied. The second can be
    // copied but is plain text, so it is refused as not being a database.
    for (const TCaso& c : {TCaso{Copia(QStringLiteral("nao_ha.fdb")), EArquivoBancoRecusado::NaoCopiou},
                           TCaso{Copia(QStringLiteral("texto.fdb")), EArquivoBancoRecusado::NaoEhBanco}}) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            RestauraArquivoBanco(banco->Caminho(), c.arquivo, Credenciais());
            ADD_FAILURE() << "aceitou";
        } catch (const EArquivoBancoRecusado& e) {
            EXPECT_EQ(e.Motivo(), c.motivo) << e.Mensagem().toStdString();
        }
        EXPECT_TRUE(RestosRestauracao(banco->Caminho()).isEmpty());
        // The underscore in the pattern leaves out bdmr.fdb itself and catches both work files and
        // databases put aside.
        EXPECT_EQ(QDir(ambiente.Pasta()).entryList({QStringLiteral("bdmr_*")}, QDir::Files), QStringList());
    }
    // Read through a connection of its own, since the fixture's was closed to let the file be
    // replaced.
    EXPECT_EQ(LeLinhasDe(banco->Caminho()), alterados);

    // While the engine restores, the copy of the file and its backup are leftovers the clean-up knows.
    struct TOlhaRestos : TAcompanhamentoGravado {
        QString banco;
        QStringList restos;
        // Looks at the folder from inside the restore, at the moment the engine is about to start,
        // because the work files are gone once the call returns. The base method runs first so the
        // steps are still recorded.
        void Etapa(const QString& d) override {
            TAcompanhamentoGravado::Etapa(d);
            // Depends on the exact text of the step. If that text changed, restos would stay empty
            // and the comparison after the restore would fail.
            if (d == QStringLiteral("Restaurando a cópia do banco de dados")) {
                for (const QString& r : RestosRestauracao(banco)) restos << QFileInfo(r).suffix();
                // Every file starting with bdmr, except the database, must be in the list the
                // clean-up uses; one that is not is recorded as unknown and breaks the expected
                // value.
                for (const QString& n : QDir(QFileInfo(banco).absolutePath()).entryList({QStringLiteral("bdmr*")}, QDir::Files))
                    if (n != QStringLiteral("bdmr.fdb") && !RestosRestauracao(banco).contains(QFileInfo(banco).absolutePath() + '/' + n))
                        restos << QStringLiteral("desconhecido: ") + n;
            }
        }
    } olha;
    olha.banco = banco->Caminho();
    RestauraArquivoBanco(banco->Caminho(), pendrive, Credenciais(), &olha);
    // At that step the backup is the one leftover, and no unknown name was seen beside it.
    EXPECT_EQ(olha.restos, QStringList{QStringLiteral("fbk")});
    EXPECT_TRUE(olha.etapas.contains(QStringLiteral("Copiando o arquivo de dados")));
    EXPECT_EQ(LeLinhasDe(banco->Caminho()), originais);
    EXPECT_EQ(LeLinhasDe(pendrive), originais) << "o arquivo escolhido fica como estava";
    EXPECT_TRUE(RestosRestauracao(banco->Caminho()).isEmpty());
    const QStringList anteriores = CopiasAnterioresBanco(banco->Caminho());
    // The two refusals above put nothing aside, so the single copy is the altered farm replaced by
    // the successful restore.
    ASSERT_EQ(anteriores.size(), 1);
    EXPECT_EQ(LeLinhasDe(anteriores.first()), alterados);
}

TEST(ZipBackup, CompactaEDescompactaUmArquivo) {
    TAmbienteTeste ambiente;
    QByteArray conteudo;
    // Numbers that vary but can be repeated, starting 0;919;838; because 7919 and 15838 keep their
    // last three digits. Lost or misplaced bytes would show in the comparison.
    for (int i = 0; i < 20000; ++i) conteudo += QByteArray::number(i * 7919 % 1000) + ';';
    QFile f(ambiente.Arquivo(QStringLiteral("x.fbk")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    // Closing writes out what is still buffered, so the whole content is on disk before it is
    // compressed.
    f.close();
    // Compressing consumes its input and swaps the extension, with no ".zip" left over. Unpacking
    // recreates the ".fbk" beside the archive and, in contrast, keeps the archive.
    const QString arquivo = CompactaBackup(ambiente.Arquivo(QStringLiteral("x.fbk")));
    EXPECT_EQ(arquivo, ambiente.Arquivo(QStringLiteral("x.fbkz")));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("x.fbk"))));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("x.zip"))));
    EXPECT_EQ(DescompactaBackup(arquivo), ambiente.Arquivo(QStringLiteral("x.fbk")));
    QFile r(ambiente.Arquivo(QStringLiteral("x.fbk")));
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), conteudo);
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

TEST(ZipBackup, ArquivoQueNaoEZipFalhaSemDeixarResto) {
    TAmbienteTeste ambiente;
    ambiente.EscreveArquivo(QStringLiteral("y.fbkz"), QStringLiteral("não é zip"));
    EXPECT_THROW(DescompactaBackup(ambiente.Arquivo(QStringLiteral("y.fbkz"))), EvdErro);
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("y.fbk"))));
    // A missing input is reported with the same exception type as a bad archive.
    EXPECT_THROW(CompactaBackup(ambiente.Arquivo(QStringLiteral("falta.fbk"))), EvdErro);
    // The extension is recognised in capitals too, while the folder and the base name keep their
    // case.
    EXPECT_EQ(NomeBackupCompactado(QStringLiteral("/c/b.FBK")), QStringLiteral("/c/b.fbkz"));
}

}  // namespace

namespace {
// Sets the uncompressed size an archive's one entry declares, in its local and central headers.
void DeclaraTamanho(QByteArray& zip, quint32 tamanho) {
    // Writes four bytes with the lowest first, as the zip format stores its numbers: 1000 is
    // 0x3E8, so the bytes are E8 03 00 00.
    auto escreve = [&](qsizetype pos) {
        for (int i = 0; i < 4; ++i) zip[pos + i] = static_cast<char>((tamanho >> (8 * i)) & 0xff);
    };
    // The signatures that open the local header and the central directory entry. The length 4 is
    // given explicitly, and the first match is enough in an archive with one entry.
    const qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    // The uncompressed size is at offset 22 of the local header and 24 of the central one. Both
    // are changed, so a reader sees the same false size whichever it trusts.
    escreve(local + 22);
    escreve(central + 24);
}
}  // namespace

// An entry that unpacks to more than it declares is refused before it can fill the disk.
TEST(ZipBackup, EntradaMaiorQueODeclaradoERecusada) {
    TAmbienteTeste ambiente;
    // One repeated letter compresses to very little, so a small archive unpacks to 300000 bytes
    // against the 1000 declared below.
    ambiente.EscreveArquivo(QStringLiteral("z.fbk"), QString(300000, QLatin1Char('a')));
    const QString arquivo = CompactaBackup(ambiente.Arquivo(QStringLiteral("z.fbk")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray zip = f.readAll();
    f.close();
    DeclaraTamanho(zip, 1000);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zip);
    f.close();
    // The refusal must leave neither the final file nor the ".tmp" one, so the part already
    // unpacked does not stay behind.
    EXPECT_THROW(DescompactaBackup(arquivo), EvdErro);
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("z.fbk"))));
    EXPECT_FALSE(QFileInfo::exists(ambiente.Arquivo(QStringLiteral("z.fbk.tmp"))));
}
