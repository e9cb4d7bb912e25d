// Brisbel, the updater: started for real from the build's program folder on a fresh data folder.
// Mode 1 downloads from the tests' HTTPS site (tests/support/pares/https_atualizacao.py) and keeps
// only a file whose size and SHA-256 are the published ones; mode 2 installs an archive over a
// prefix made by the install rules, keeping the old one, refusing an archive that writes outside
// its tree, and doing nothing while the main program holds its lock. The window walks the four
// steps against the same site.
#include "core/app/InstanciaUnica.h"
#include "core/text/Cifra.h"
#include "core/text/Mensagem.h"
#include "core/util/IniFile.h"
#include "maintenance/MetodosVersaoSite.h"
#include "programs/brisbel/AtualizadorBrisbel.h"
#include "programs/brisbel/TfmrBrisbel.h"
#include "support/AmbienteTeste.h"
#include "support/ParLocal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#ifndef MIREL_PASTA_PROGRAMAS
#error "MIREL_PASTA_PROGRAMAS must name the build's program folder"
#endif
#ifndef MIREL_PASTA_BUILD
#error "MIREL_PASTA_BUILD must name the build folder"
#endif
#ifndef MIREL_PARES_DIR_TESTE
#error "MIREL_PARES_DIR_TESTE must name tests/support/pares"
#endif

namespace {

const QString kUsuario = QStringLiteral("granja");
const QString kSenha = QStringLiteral("S3nha do site");
const QString kBrisbel = QStringLiteral(MIREL_PASTA_PROGRAMAS "/brisbel");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& dados, bool executavel = false) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size()) return false;
    f.close();
    if (executavel) f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    return true;
}

QString hex(const QByteArray& dados) { return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex()); }

bool rodaComando(const QString& programa, const QStringList& argumentos, QString* saida = nullptr,
                 const QString& pasta = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (saida) *saida = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// The tests' download site, started once for the test program.
class TSiteDownload : public TParLocal {
public:
    bool Inicia(QString* erro) {
        QDir().mkpath(Pasta());
        if (!GeraCertificado(Certificado(), m_dir.filePath(QStringLiteral("chave.pem")), erro)) return false;
        return TParLocal::Inicia(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral(MIREL_PARES_DIR_TESTE "/https_atualizacao.py"), QStringLiteral("--porta"),
                                  QStringLiteral("{porta}"), QStringLiteral("--pasta"), Pasta(), QStringLiteral("--cert"),
                                  Certificado(), QStringLiteral("--chave"), m_dir.filePath(QStringLiteral("chave.pem")),
                                  QStringLiteral("--usuario"), kUsuario, QStringLiteral("--senha"), kSenha},
                                 erro);
    }
    QString Pasta() const { return m_dir.filePath(QStringLiteral("download")); }
    QString Certificado() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString Site() const { return QStringLiteral("https://127.0.0.1:%1").arg(Porta()); }
    // Publishes a file and its digest line ("<sha256> <bytes> <name>", as scripts/pacote.sh writes it).
    void Publica(const QString& nome, const QByteArray& corpo, const QString& linhaDigest = {}) const {
        grava(QDir(Pasta()).filePath(nome), corpo);
        const QString linha = linhaDigest.isEmpty() ? QStringLiteral("%1  %2  %3\n").arg(hex(corpo)).arg(corpo.size()).arg(nome)
                                                    : linhaDigest;
        grava(QDir(Pasta()).filePath(nome + QStringLiteral(".sha256")), linha.toUtf8());
    }

private:
    QTemporaryDir m_dir;
};

class Brisbel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        site = std::make_unique<TSiteDownload>();
        QString erro;
        if (!site->Inicia(&erro)) {
            falhaSite = erro;
            return;
        }
        corpoGrande = QByteArray(18000001, 'm');
        site->Publica(QStringLiteral("Mirel_9_0.tar.gz"), corpoGrande);
        site->Publica(QStringLiteral("Setup_2.EXE"), corpoGrande);
        site->Publica(QStringLiteral("Minimo.tar.gz"), QByteArray(18000000, 'm'));
        // The published digest is that of another body of the same size.
        QByteArray outro = corpoGrande;
        outro[100] = 'x';
        site->Publica(QStringLiteral("Alterado.tar.gz"), corpoGrande,
                      QStringLiteral("%1 %2 Alterado.tar.gz\n").arg(hex(outro)).arg(outro.size()));
        site->Publica(QStringLiteral("Parado.tar.gz"), corpoGrande);
        grava(QDir(site->Pasta()).filePath(QStringLiteral("Parado.tar.gz.parada")), "1000000");
    }
    static void TearDownTestSuite() {
        site.reset();
        corpoGrande.clear();
    }
    void SetUp() override {
        if (!falhaSite.isEmpty()) GTEST_SKIP() << falhaSite.toStdString();
        // As the main program leaves it when it starts mode 1.
        ini = QStringLiteral("[Atualizador]\nSiteDownload=%1\nUsuario=%2\nSenhaCifrada=%3\nArquivoCA=%4\nSegundosParada=2\n"
                             "[AtualizacaoAutomatica]\nStatus=E\nnuVersaoSite=9.0.0.0\n")
                  .arg(site->Site(), kUsuario, Criptografa(kSenha), site->Certificado());
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), ini);
        QDir().mkpath(Temp());
    }
    QString Temp() const { return amb.Arquivo(QStringLiteral("temp/")); }
    QString Ini(const char* secao, const char* chave) const {
        return TIniFile(amb.Arquivo(QStringLiteral("Sistema.ini"))).ReadString(QLatin1String(secao), QLatin1String(chave));
    }
    // Runs brisbel to its end; its exit code, -1 when it did not end in time.
    int roda(const QStringList& argumentos, const QProcessEnvironment& extra = {}) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("MIREL_HOME"), amb.Pasta());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& k : extra.keys()) ambiente.insert(k, extra.value(k));
        p.setProcessEnvironment(ambiente);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(kBrisbel, argumentos);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return -1;
        }
        saida = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static inline std::unique_ptr<TSiteDownload> site;
    static inline QString falhaSite;
    static inline QByteArray corpoGrande;
    TAmbienteTeste amb;
    QString ini;
    QString saida;
};

TEST_F(Brisbel, ModoUmGuardaODownloadConferidoEOProgramaPrincipalIniciaAInstalacao) {
    const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
    ASSERT_EQ(roda({QStringLiteral("/opt/mirel/bin/mirel"), nome, QStringLiteral("1")}), 0) << saida.toStdString();
    EXPECT_EQ(le(Temp() + nome), corpoGrande);
    EXPECT_FALSE(QFileInfo::exists(Temp() + QStringLiteral("Mirel_9_0.tar.gz.temp")));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "Status"), QStringLiteral("B"));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "nmArquivoatualizacao"), nome);
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "SHA256Atualizacao"), hex(corpoGrande));

    // The next start of a main program of an older version starts mode 2 with that name.
    struct Inicio {
        QString programa;
        QStringList argumentos;
        QString pasta;
    };
    QList<Inicio> inicios;
    uvdMetodosVersaoSite::TAmbienteAtualizacao a;
    a.lancador = [&](const QString& programa, const QStringList& argumentos, const QString& pasta) {
        inicios.append({programa, argumentos, pasta});
        return true;
    };
    a.pastaPrograma = QStringLiteral(MIREL_PASTA_PROGRAMAS);
    a.caminhoPrograma = QStringLiteral("/opt/mirel/bin/mirel");
    a.versaoPrograma = QStringLiteral("7.2.5.3");
    a.usuarioAdministrador = [] { return true; };
    a.esperaInstalacaoMs = 0;
    uvdMetodosVersaoSite::DefineAmbienteAtualizacao(a);
    const bool iniciou = uvdMetodosVersaoSite::InstalaAtualizacaoBaixada();
    uvdMetodosVersaoSite::DefineAmbienteAtualizacao({});
    EXPECT_TRUE(iniciou);
    ASSERT_EQ(inicios.size(), 1);
    EXPECT_EQ(inicios[0].programa, kBrisbel);
    EXPECT_EQ(inicios[0].argumentos, (QStringList{QStringLiteral("/opt/mirel/bin/mirel"), nome, QStringLiteral("2")}));
    EXPECT_EQ(QDir(inicios[0].pasta).absolutePath(), QDir(Temp()).absolutePath());
    // The digest stays for mode 2.
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "SHA256Atualizacao"), hex(corpoGrande));
}

TEST_F(Brisbel, ModoUmNaoGuardaNemAnotaUmDownloadRecusado) {
    struct Caso {
        const char* nome;
        const char* arquivo;
        const char* senha;  // null: the right one
    };
    const Caso casos[] = {
        {"exatamente o tamanho mínimo", "Minimo.tar.gz", nullptr},
        {"corpo diferente do SHA-256 publicado", "Alterado.tar.gz", nullptr},
        {"senha errada", "Mirel_9_0.tar.gz", "outra"},
        {"download parado além do limite", "Parado.tar.gz", nullptr},
        {"arquivo que o site não tem", "Inexistente.tar.gz", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString texto = ini;
        if (c.senha) texto.replace(Criptografa(kSenha), Criptografa(QString::fromUtf8(c.senha)));
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), texto);
        const QByteArray antes = le(amb.Arquivo(QStringLiteral("Sistema.ini")));
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_NE(roda({QStringLiteral("/opt/mirel/bin/mirel"), QString::fromLatin1(c.arquivo), QStringLiteral("1")}), 0);
        EXPECT_FALSE(QFileInfo::exists(Temp() + QLatin1String(c.arquivo)));
        EXPECT_EQ(QDir(Temp()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(le(amb.Arquivo(QStringLiteral("Sistema.ini"))), antes);
    }
}

TEST_F(Brisbel, BaixaNoNomeTemporarioERenomeiaNoFim) {
    struct Caso {
        const char* nome;
        const char* temporario;
    };
    const Caso nomes[] = {{"Setup_2.EXE", "Setup_2.temp"},
                          {"Mirel.exe.tar.gz", "Mirel.temp.tar.gz"},
                          {"Mirel_9_0.tar.gz", "Mirel_9_0.tar.gz.temp"}};
    for (const Caso& c : nomes) EXPECT_EQ(NomeTemporarioDownload(QLatin1String(c.nome)), QLatin1String(c.temporario)) << c.nome;

    bool viuTemporario = false;
    qint64 ultimo = 0;
    const TDownload d = BaixaAtualizacao(QStringLiteral("Setup_2.EXE"), Temp(), TConfiguracaoDownload::DoSistemaIni(),
                                         [&](qint64 recebidos, qint64) {
                                             if (recebidos > 0 && QFileInfo::exists(Temp() + QStringLiteral("Setup_2.temp")) &&
                                                 !QFileInfo::exists(Temp() + QStringLiteral("Setup_2.EXE")))
                                                 viuTemporario = true;
                                             ultimo = recebidos;
                                             return true;
                                         });
    EXPECT_EQ(d.resultado, TResultadoDownload::Baixado);
    EXPECT_TRUE(viuTemporario);
    EXPECT_EQ(ultimo, corpoGrande.size());
    EXPECT_EQ(le(Temp() + QStringLiteral("Setup_2.EXE")), corpoGrande);
    EXPECT_EQ(QString::fromLatin1(d.sha256), hex(corpoGrande));
    EXPECT_FALSE(QFileInfo::exists(Temp() + QStringLiteral("Setup_2.temp")));

    // A cancel during the download leaves neither file.
    const TDownload cancelado = BaixaAtualizacao(QStringLiteral("Setup_2.EXE"), Temp(), TConfiguracaoDownload::DoSistemaIni(),
                                                 [](qint64 recebidos, qint64) { return recebidos < 1000000; });
    EXPECT_EQ(cancelado.resultado, TResultadoDownload::Cancelado);
    EXPECT_EQ(QDir(Temp()).entryList(QDir::Files), QStringList());

    // Plain HTTP is never used, credentials or not.
    TConfiguracaoDownload http = TConfiguracaoDownload::DoSistemaIni();
    http.site.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_EQ(BaixaAtualizacao(QStringLiteral("Setup_2.EXE"), Temp(), http).resultado, TResultadoDownload::ErroDownload);
    EXPECT_EQ(QDir(Temp()).entryList(QDir::Files), QStringList());
}

TEST_F(Brisbel, ComMenosDeDoisArgumentosAvisaETermina) {
    QStringList mensagens;
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    EXPECT_NE(ExecutaBrisbel({QStringLiteral("/opt/mirel/bin/mirel")}), 0);
    DefineRespostaMensagens(nullptr);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Execução impossível. Esperados 2 parâmetros e foram encontrados 1. Entre em contato com o suporte")});
}

// ---------------------------------------------------------------------------------------------
// Mode 2 and the install.

const char* const kMarcador = "#!/bin/sh\necho %1 > \"$MARCA_BRISBEL\"\n";

class BrisbelInstalacao : public Brisbel {
protected:
    static void SetUpTestSuite() {
        modelo = std::make_unique<QTemporaryDir>();
        // An installed prefix as the install rules write it: the shared files, the desktop files, the programs.
        const QString prefixo = modelo->filePath(QStringLiteral("prefixo"));
        // The top folder's own rules only (the libraries are not needed here), then the programs.
        const QString build = QStringLiteral(MIREL_PASTA_BUILD);
        const QStringList scripts[] = {{QStringLiteral("-DCMAKE_INSTALL_LOCAL_ONLY=1"), QStringLiteral("-P"), build + QStringLiteral("/cmake_install.cmake")},
                                       {QStringLiteral("-P"), build + QStringLiteral("/programs/cmake_install.cmake")}};
        for (const QStringList& script : scripts) {
            QString s;
            if (!rodaComando(QStringLiteral("cmake"), QStringList{QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefixo} + script, &s)) {
                falhaModelo = s;
                return;
            }
        }
        // The installed main program gives way to a marker that says it was started.
        grava(prefixo + QStringLiteral("/bin/mirel"), QString::fromLatin1(kMarcador).arg(QStringLiteral("antigo")).toUtf8(), true);
    }
    static void TearDownTestSuite() { modelo.reset(); }
    void SetUp() override {
        if (!falhaModelo.isEmpty()) GTEST_SKIP() << falhaModelo.toStdString();
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[AtualizacaoAutomatica]\nStatus=\n"));
        QDir().mkpath(Temp());
        base = amb.Arquivo(QStringLiteral("instalacao"));
        QDir().mkpath(base);
        prefixo = base + QStringLiteral("/mirel");
        ASSERT_TRUE(rodaComando(QStringLiteral("cp"), {QStringLiteral("-a"), modelo->filePath(QStringLiteral("prefixo")), prefixo}));
        programa = prefixo + QStringLiteral("/bin/mirel");
        marca = amb.Arquivo(QStringLiteral("marca"));
        // The update's tree: every program of the suite, the main one a marker of the new version.
        arvore = amb.Arquivo(QStringLiteral("pacote/arvore"));
        for (const QString& p : ProgramasDaSuite())
            grava(arvore + QStringLiteral("/bin/") + p, p == QLatin1String("mirel")
                                                            ? QString::fromLatin1(kMarcador).arg(QStringLiteral("novo")).toUtf8()
                                                            : QByteArray("#!/bin/sh\nexit 0\n"),
                  true);
        ASSERT_TRUE(rodaComando(QStringLiteral("cp"), {QStringLiteral("-a"), prefixo + QStringLiteral("/share"), arvore + QStringLiteral("/")}));
        QDir(arvore + QStringLiteral("/share/applications")).removeRecursively();
        grava(arvore + QStringLiteral("/share/mirel/versao.txt"), "9.0");
    }
    // Packs the tree as scripts/pacote.sh does (plus `extra` members), into temp/<nome>; its digest.
    QString empacota(const QString& nome, const QStringList& extra = {}) {
        QStringList args{QStringLiteral("-czPf"), Temp() + nome, QStringLiteral("bin"), QStringLiteral("share")};
        args << extra;
        QString s;
        EXPECT_TRUE(rodaComando(QStringLiteral("tar"), args, &s, arvore)) << s.toStdString();
        return QString::fromLatin1(Sha256Arquivo(Temp() + nome));
    }
    QString marcaLida(int esperaMs) {
        QElapsedTimer r;
        r.start();
        while (!QFileInfo::exists(marca) && r.elapsed() < esperaMs) QThread::msleep(50);
        QThread::msleep(100);
        return QString::fromUtf8(le(marca)).trimmed();
    }
    int modoDois(const QString& nome) {
        QProcessEnvironment e;
        e.insert(QStringLiteral("MARCA_BRISBEL"), marca);
        return roda({programa, nome, QStringLiteral("2")}, e);
    }
    // A fresh prefix and update tree within one test.
    void recomeca() {
        QDir(amb.Arquivo(QStringLiteral("pacote"))).removeRecursively();
        QDir(base).removeRecursively();
        SetUp();
    }
    // The prefix is the one the install rules wrote.
    void prefixoIntacto() {
        EXPECT_EQ(le(programa), QString::fromLatin1(kMarcador).arg(QStringLiteral("antigo")).toUtf8());
        EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral("/share/mirel/versao.txt")));
        EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral(".anterior")));
        EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral(".nova")));
    }

    static inline std::unique_ptr<QTemporaryDir> modelo;
    static inline QString falhaModelo;
    QString base, prefixo, programa, marca, arvore;
};

TEST_F(BrisbelInstalacao, ModoDoisInstalaGuardaAAnteriorEIniciaONovoPrograma) {
    const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
    const QString sha = empacota(nome);
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[AtualizacaoAutomatica]\nSHA256Atualizacao=%1\n").arg(sha));

    ASSERT_EQ(modoDois(nome), 0) << saida.toStdString();
    EXPECT_EQ(marcaLida(5000), QStringLiteral("novo"));
    EXPECT_EQ(le(prefixo + QStringLiteral("/share/mirel/versao.txt")), QByteArray("9.0"));
    EXPECT_EQ(le(prefixo + QStringLiteral(".anterior/bin/mirel")), QString::fromLatin1(kMarcador).arg(QStringLiteral("antigo")).toUtf8());
    EXPECT_FALSE(QFileInfo::exists(prefixo + QStringLiteral(".nova")));
    EXPECT_FALSE(QFileInfo::exists(Temp() + nome));
    EXPECT_EQ(Ini("AtualizacaoAutomatica", "SHA256Atualizacao"), QString());
    // The new prefix's desktop entries name its own programs and pass the validator.
    for (const char* p : {"mirel", "dorvane"}) {
        const QString entrada = prefixo + QStringLiteral("/share/applications/") + QLatin1String(p) + QStringLiteral(".desktop");
        const QString texto = QString::fromUtf8(le(entrada));
        EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=\"%1/bin/%2\"\n").arg(prefixo, QLatin1String(p)))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\nIcon=%1/share/icons/hicolor/scalable/apps/mirel.svg\n").arg(prefixo)));
        QString s;
        EXPECT_TRUE(rodaComando(QStringLiteral("desktop-file-validate"), {entrada}, &s)) << s.toStdString();
        EXPECT_EQ(s, QString());
    }
    EXPECT_TRUE(QFileInfo::exists(prefixo + QStringLiteral("/share/icons/hicolor/scalable/apps/mirel.svg")));
    EXPECT_TRUE(QFileInfo::exists(prefixo + QStringLiteral("/share/mime/packages/mirel-backup.xml")));
}

TEST_F(BrisbelInstalacao, ModoDoisNaoFazNadaEnquantoOProgramaPrincipalRoda) {
    const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
    const QString sha = empacota(nome);
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[AtualizacaoAutomatica]\nSHA256Atualizacao=%1\n").arg(sha));
    // The lock the main program "Mirel Comercial" holds while it runs for this data folder.
    QLockFile trava(ArquivoTravaInstancia(QStringLiteral("Mirel Comercial")));
    ASSERT_TRUE(trava.tryLock(0));
    EXPECT_EQ(modoDois(nome), 0) << saida.toStdString();
    trava.unlock();
    EXPECT_EQ(marcaLida(500), QString());
    prefixoIntacto();
    EXPECT_TRUE(QFileInfo::exists(Temp() + nome));
}

TEST_F(BrisbelInstalacao, ModoDoisRecusaUmArquivoQueEscreveForaDaArvoreEIniciaOAntigo) {
    grava(amb.Arquivo(QStringLiteral("pacote/x")), "fora");
    const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
    const QString sha = empacota(nome, {QStringLiteral("../x")});
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[AtualizacaoAutomatica]\nSHA256Atualizacao=%1\n").arg(sha));
    EXPECT_NE(modoDois(nome), 0) << saida.toStdString();
    EXPECT_EQ(marcaLida(5000), QStringLiteral("antigo"));
    prefixoIntacto();
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/x")));
}

TEST_F(BrisbelInstalacao, RecusaOQueNaoEDaSuiteOuNaoConfere) {
    struct Caso {
        const char* nome;
        const char* motivo;  // part of the reason logged
        std::function<QStringList(const QString& arvore, const QString& pasta)> prepara;  // extra members
        bool outroSha = false;
    };
    const Caso casos[] = {
        {"ligação para fora", "ligação para fora da árvore", [](const QString& arvore, const QString& pasta) {
             QFile::link(QStringLiteral("../../.."), arvore + QStringLiteral("/share/mirel/fora"));
             return QStringList();
         }},
        {"ligação absoluta", "ligação para fora da árvore", [](const QString& arvore, const QString& pasta) {
             QFile::link(QStringLiteral("/etc"), arvore + QStringLiteral("/bin/etc"));
             return QStringList();
         }},
        {"caminho absoluto", "caminho absoluto", [](const QString& arvore, const QString& pasta) {
             grava(pasta + QStringLiteral("absoluto"), "a");
             return QStringList{pasta + QStringLiteral("absoluto")};
         }},
        {"pasta que não é da instalação", "fora de bin/", [](const QString& arvore, const QString& pasta) {
             grava(arvore + QStringLiteral("/etc/cron.d/x"), "x");
             return QStringList{QStringLiteral("etc")};
         }},
        {"programa faltando", "não contém o programa quillet", [](const QString& arvore, const QString& pasta) {
             QFile::remove(arvore + QStringLiteral("/bin/quillet"));
             return QStringList();
         }},
        {"SHA-256 diferente do download", "não é o do download", [](const QString&, const QString&) { return QStringList(); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
        const QString sha = empacota(nome, c.prepara(arvore, amb.Pasta()));
        QString motivo;
        EXPECT_FALSE(InstalaAtualizacao(programa, Temp() + nome, (c.outroSha ? hex("outro") : sha).toLatin1(), &motivo));
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
        prefixoIntacto();
        EXPECT_TRUE(QFileInfo::exists(Temp() + nome));
    }
    // A main program outside an installed tree (the build's own folder) is never updated.
    recomeca();
    const QString nome = QStringLiteral("Mirel_9_0.tar.gz");
    const QString shaPrefixo = empacota(nome);
    QString motivo;
    EXPECT_FALSE(InstalaAtualizacao(kBrisbel, Temp() + nome, shaPrefixo.toLatin1(), &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("não está numa instalação"))) << motivo.toStdString();
    // Nor a prefix that holds other programs' files too (it would be replaced whole).
    for (const char* alheio : {"/share/doc/outro/LEIAME", "/bin/outro", "/etc/outro.conf"}) {
        SCOPED_TRACE(alheio);
        grava(prefixo + QLatin1String(alheio), "outro programa");
        motivo.clear();
        EXPECT_FALSE(InstalaAtualizacao(programa, Temp() + nome, shaPrefixo.toLatin1(), &motivo));
        EXPECT_TRUE(motivo.contains(QStringLiteral("não está numa instalação"))) << motivo.toStdString();
        prefixoIntacto();
        EXPECT_EQ(le(prefixo + QLatin1String(alheio)), QByteArray("outro programa"));
        QFile::remove(prefixo + QLatin1String(alheio));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The window: the four steps against the tests' site and an installed prefix.

class BrisbelJanela : public BrisbelInstalacao {
protected:
    static void SetUpTestSuite() {
        Brisbel::SetUpTestSuite();
        BrisbelInstalacao::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        BrisbelInstalacao::TearDownTestSuite();
        Brisbel::TearDownTestSuite();
    }
    void SetUp() override {
        if (!falhaSite.isEmpty()) GTEST_SKIP() << falhaSite.toStdString();
        BrisbelInstalacao::SetUp();
        // An update of a few kilobytes: the smallest size accepted is lowered for the test.
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"),
                           QStringLiteral("[Atualizador]\nSiteDownload=%1\nUsuario=%2\nSenhaCifrada=%3\nArquivoCA=%4\n"
                                          "SegundosParada=2\nTamanhoMinimo=1000\n")
                               .arg(site->Site(), kUsuario, Criptografa(kSenha), site->Certificado()));
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            perguntas << t;
            return 6;
        });
        // The main program the window starts is a marker that writes there.
        qputenv("MARCA_BRISBEL", QFile::encodeName(marca));
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        qunsetenv("MARCA_BRISBEL");
    }
    // Packs the tree and publishes it on the site under `nome`.
    void publica(const QString& nome, const QStringList& extra = {}) {
        empacota(nome, extra);
        site->Publica(nome, le(Temp() + nome));
        QFile::remove(Temp() + nome);
    }
    QStringList perguntas;
};

TEST_F(BrisbelJanela, QuatroEtapasFechamAsCopiasDoUsuarioEInstalam) {
    // The user's main program runs: a real program file in the prefix's bin/ (it only waits).
    QFile::remove(programa);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programa));
    QProcess aberto;
    aberto.start(programa, {QStringLiteral("120")});
    ASSERT_TRUE(aberto.waitForStarted());
    const QString nome = QStringLiteral("Atualizacao_9.tar.gz");
    publica(nome);

    TfmrBrisbel janela(programa, nome);
    janela.esperaMs = 0;
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Atualizador de Versão"));
    EXPECT_EQ(janela.size(), QSize(609, 400));
    EXPECT_EQ(janela.lbFechaProduto->text(), QStringLiteral("Fechando Mirel Comercial"));
    EXPECT_EQ(janela.lbIniciaProduto->text(), QStringLiteral("Iniciando Mirel Comercial atualizado"));
    EXPECT_EQ(janela.Etapa(0), TfmrBrisbel::Atual);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(janela.Etapa(i), TfmrBrisbel::Pendente);
    for (QWidget* p : {janela.pnDownloadArquivo, janela.pnFechaProduto, janela.pnAtualizadoSucesso, janela.pnErro})
        EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();

    janela.btIniciar->click();
    EXPECT_EQ(janela.Etapa(0), TfmrBrisbel::Concluida);
    EXPECT_EQ(janela.Etapa(1), TfmrBrisbel::Atual);
    EXPECT_TRUE(janela.pnFechaProduto->isVisible());
    EXPECT_FALSE(janela.pnDownloadArquivo->isVisible());
    EXPECT_EQ(janela.lbMensagem->text(), QStringLiteral("Download Concluído!"));
    EXPECT_EQ(janela.btIniciar->text(), QStringLiteral("Continuar"));
    EXPECT_TRUE(janela.btIniciar->isEnabled());
    EXPECT_EQ(le(Temp() + nome), le(QDir(site->Pasta()).filePath(nome)));
    EXPECT_EQ(aberto.state(), QProcess::Running);

    janela.btIniciar->click();
    // The user's copy was asked to end, then the new version was installed and started.
    // (already reaped while the window processed its events, or about to be)
    EXPECT_TRUE(aberto.state() == QProcess::NotRunning || aberto.waitForFinished(5000));
    EXPECT_EQ(aberto.exitStatus(), QProcess::CrashExit);  // ended by its signal
    for (int i = 0; i < 4; ++i) EXPECT_EQ(janela.Etapa(i), TfmrBrisbel::Concluida) << i;
    EXPECT_TRUE(janela.pnAtualizadoSucesso->isVisible());
    EXPECT_FALSE(janela.pnErro->isVisible());
    EXPECT_FALSE(janela.btIniciar->isVisible());
    EXPECT_EQ(janela.btCancelar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(marcaLida(5000), QStringLiteral("novo"));
    EXPECT_EQ(le(prefixo + QStringLiteral("/share/mirel/versao.txt")), QByteArray("9.0"));
    EXPECT_TRUE(QFileInfo::exists(prefixo + QStringLiteral(".anterior/bin/mirel")));
    EXPECT_FALSE(QFileInfo::exists(Temp() + nome));

    janela.btCancelar->click();
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(perguntas, QStringList());
}

TEST_F(BrisbelJanela, FalhasMostramOErroEFecharNaoPergunta) {
    const QString nome = QStringLiteral("Atualizacao_9.tar.gz");
    {
        SCOPED_TRACE("senha errada");
        publica(nome);
        QString texto = amb.LeArquivo(QStringLiteral("Sistema.ini"));
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), texto.replace(Criptografa(kSenha), Criptografa(QStringLiteral("outra"))));
        TfmrBrisbel janela(programa, nome);
        janela.show();
        janela.btIniciar->click();
        EXPECT_EQ(janela.Etapa(0), TfmrBrisbel::Falhou);
        EXPECT_TRUE(janela.pnDownloadArquivo->isVisible());
        EXPECT_EQ(janela.lbMensagem->text(),
                  QStringLiteral("Erro ao baixar a atualização, verifique sua internet ou entre contato com a Vandorel"));
        EXPECT_FALSE(janela.btIniciar->isEnabled());
        EXPECT_FALSE(janela.pnFechaProduto->isVisible());
        janela.btCancelar->click();
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(perguntas, QStringList());
        amb.EscreveArquivo(QStringLiteral("Sistema.ini"), texto.replace(Criptografa(QStringLiteral("outra")), Criptografa(kSenha)));
    }
    {
        SCOPED_TRACE("o programa principal não fecha (outra cópia mantém a trava)");
        publica(nome);
        QLockFile trava(ArquivoTravaInstancia(QStringLiteral("Mirel Comercial")));
        ASSERT_TRUE(trava.tryLock(0));
        TfmrBrisbel janela(programa, nome);
        janela.esperaMs = 0;
        janela.segundosFechamento = 1;
        janela.show();
        janela.btIniciar->click();
        ASSERT_EQ(janela.btIniciar->text(), QStringLiteral("Continuar"));
        janela.btIniciar->click();
        EXPECT_EQ(janela.Etapa(1), TfmrBrisbel::Falhou);
        EXPECT_EQ(janela.Etapa(2), TfmrBrisbel::Pendente);
        EXPECT_TRUE(janela.pnErro->isVisible());
        EXPECT_TRUE(janela.btCancelar->isEnabled());
        prefixoIntacto();
        EXPECT_EQ(marcaLida(300), QString());
        janela.btCancelar->click();
        EXPECT_FALSE(janela.isVisible());
    }
    {
        SCOPED_TRACE("atualização que escreve fora da árvore");
        grava(amb.Arquivo(QStringLiteral("pacote/x")), "fora");
        publica(nome, {QStringLiteral("../x")});
        TfmrBrisbel janela(programa, nome);
        janela.esperaMs = 0;
        janela.show();
        janela.btIniciar->click();
        ASSERT_EQ(janela.btIniciar->text(), QStringLiteral("Continuar"));
        janela.btIniciar->click();
        EXPECT_EQ(janela.Etapa(1), TfmrBrisbel::Concluida);
        EXPECT_EQ(janela.Etapa(2), TfmrBrisbel::Falhou);
        EXPECT_EQ(janela.Etapa(3), TfmrBrisbel::Pendente);
        EXPECT_TRUE(janela.pnErro->isVisible());
        EXPECT_FALSE(janela.pnAtualizadoSucesso->isVisible());
        prefixoIntacto();
        janela.btCancelar->click();
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(perguntas, QStringList());
    }
}

TEST_F(BrisbelJanela, CancelarDuranteODownloadPerguntaERemoveOArquivo) {
    const QString nome = QStringLiteral("Atualizacao_9.tar.gz");
    publica(nome);
    // The body stops after 1000 bytes; the cancel comes while it waits.
    grava(QDir(site->Pasta()).filePath(nome + QStringLiteral(".parada")), "1000");
    TfmrBrisbel janela(programa, nome);
    janela.show();
    bool temporarioDuranteODownload = false;
    QTimer::singleShot(500, &janela, [&] {
        temporarioDuranteODownload = QFileInfo::exists(Temp() + NomeTemporarioDownload(nome));
        janela.btCancelar->click();
    });
    janela.btIniciar->click();
    QFile::remove(QDir(site->Pasta()).filePath(nome + QStringLiteral(".parada")));
    EXPECT_TRUE(temporarioDuranteODownload);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Tem certeza de que deseja cancelar a atualização automática do sistema?")});
    EXPECT_EQ(janela.lbMensagem->text(), QStringLiteral("Download cancelado!"));
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(QDir(Temp()).entryList(QDir::Files), QStringList());
}
