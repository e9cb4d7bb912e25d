/*
 * Checks what the program learns about its machine and how it runs other programs. Parsers for the
 * processor, memory and system descriptions get fixed text, so their results do not depend on the
 * machine; calls that read the real system are checked only for being filled in or for agreeing
 * with each other. Power readings use a temporary folder in place of the system's own. The command
 * tests start real programs from /bin and look at output, exit code and time limit.
 */
#include "core/util/LinhaComando.h"
#include "core/util/MonitorBateria.h"
#include "core/util/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Two processors with different names and speeds, so that a parser that ran on to the second would
// give "Outro" or 800 instead of the first one's data.
const char* const kCpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: GenuineIntel\n"
    "cpu family\t: 6\n"
    "model\t\t: 142\n"
    "model name\t: Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"
    "stepping\t: 10\n"
    "cpu MHz\t\t: 2112.000\n"
    "\n"
    "processor\t: 1\n"
    "model name\t: Outro\n"
    "cpu MHz\t\t: 800.000\n";

TEST(Plataforma, ProcessorFromCpuInfo) {
    EXPECT_EQ(Plataforma::NomeCPUDeCpuInfo(QString::fromLatin1(kCpuInfo)),
              QStringLiteral("Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz / GenuineIntel Family 6 Model 142 Stepping 10"));
    // Without the vendor and family lines, the name stands alone with no trailing separator.
    EXPECT_EQ(Plataforma::NomeCPUDeCpuInfo(QStringLiteral("model name : ARM Cortex\n")), QStringLiteral("ARM Cortex"));
    // Only the identifier: the identifier alone.
    EXPECT_EQ(Plataforma::NomeCPUDeCpuInfo(QStringLiteral("vendor_id: AuthenticAMD\ncpu family: 23\nmodel: 8\nstepping: 2\n")),
              QStringLiteral("AuthenticAMD Family 23 Model 8 Stepping 2"));
    EXPECT_EQ(Plataforma::NomeCPUDeCpuInfo(QString()), QStringLiteral("Processador não identificado"));
    EXPECT_DOUBLE_EQ(Plataforma::VelocidadeCPUDeCpuInfo(QString::fromLatin1(kCpuInfo)), 2112.0);
    EXPECT_DOUBLE_EQ(Plataforma::VelocidadeCPUDeCpuInfo(QString()), 0.0);
    EXPECT_FALSE(Plataforma::NomeCPU().isEmpty());
}

TEST(Plataforma, MemoryAndSystemDescription) {
    // The file counts in kB: 16303428 / 1024 is 15921.3, and the fraction is dropped.
    EXPECT_EQ(Plataforma::MemoriaTotalMBDeMeminfo(QStringLiteral("MemTotal:       16303428 kB\nMemFree: 1 kB\n")), 15921);
    EXPECT_EQ(Plataforma::MemoriaTotalMBDeMeminfo(QStringLiteral("nada")), 0);
    EXPECT_GT(Plataforma::MemoriaTotalMB(), 0);
    EXPECT_EQ(TTotalMemory::RetornaMemoria(), TTotalMemory::RetornaMemoriaTotal());
    // PRETTY_NAME must be chosen over NAME, which also ends in the same letters, and its quotes
    // removed. The next case shows that a value without quotes is read too.
    EXPECT_EQ(Plataforma::DescricaoDeOsRelease(QStringLiteral("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(Plataforma::DescricaoDeOsRelease(QStringLiteral("PRETTY_NAME=Alpine\n")), QStringLiteral("Alpine"));
    EXPECT_EQ(Plataforma::DescricaoDeOsRelease(QString()), QString());
    EXPECT_FALSE(Plataforma::DescricaoSistemaOperacional().isEmpty());
}

TEST(Plataforma, ServerAndOldWindowsChecksReadTheDescription) {
    const TvdSistemaOperacional& so = SistemaOperacional();
    const QString nome = so.GetNomeWindows().toUpper();
    // The answer depends on the machine running the test, so it is compared with the system's own
    // name instead of a fixed value.
    EXPECT_EQ(so.EhServidor(), nome.contains(QLatin1String("SERVER")));
    EXPECT_FALSE(so.EhXP());
    // Being Server 2003 implies being a server; the opposite need not hold.
    EXPECT_FALSE(so.EhServidor2003() && !so.EhServidor());
}

TEST(Plataforma, Administrator) {
    // User id 0 is an administrator without belonging to any group; other users need the group
    // sudo or adm.
    EXPECT_TRUE(Plataforma::EhAdministrador(0, {}));
    EXPECT_TRUE(Plataforma::EhAdministrador(1000, {QStringLiteral("users"), QStringLiteral("sudo")}));
    EXPECT_TRUE(Plataforma::EhAdministrador(1000, {QStringLiteral("adm")}));
    // Group names are compared whole, so one that merely begins with sudo does not count.
    EXPECT_FALSE(Plataforma::EhAdministrador(1000, {QStringLiteral("users"), QStringLiteral("sudoers-x")}));
    EXPECT_EQ(Plataforma::UsuarioAdministrador(), Plataforma::EhAdministrador(geteuid(), Plataforma::GruposDoUsuario()));
}

TEST(Plataforma, NamesAndOwner) {
    EXPECT_FALSE(Plataforma::NomeComputador().isEmpty());
    EXPECT_FALSE(Plataforma::UsuarioSistema().isEmpty());
    QString usuario, dominio;
    // The test's own process is the one whose owner is known for certain: the current user on this
    // computer.
    ASSERT_TRUE(Plataforma::DonoProcesso(getpid(), usuario, dominio));
    EXPECT_EQ(usuario, Plataforma::UsuarioSistema());
    EXPECT_EQ(dominio, Plataforma::NomeComputador());
    EXPECT_FALSE(Plataforma::DonoProcesso(-5, usuario, dominio));
    EXPECT_FALSE(Plataforma::FinalizaProcessoOutrosUsuarios(QStringLiteral("mirel")));
    const QString ip = Plataforma::EnderecoIP();
    // A machine without a network may have no address, so its form is checked only when there is
    // one: four numbers with three dots.
    if (!ip.isEmpty()) EXPECT_EQ(ip.count('.'), 3) << ip.toStdString();
}

// ---- power supply, on a folder laid out like /sys/class/power_supply

class EnergiaFixture : public ::testing::Test {
protected:
    // Builds one supply as a folder holding a file for each attribute. The line break after each
    // value matches what the kernel writes, so the reader has to strip it.
    void Fonte(const QString& nome, const QMap<QString, QString>& arquivos) {
        QDir(dir.path()).mkpath(nome);
        for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
            QFile f(dir.filePath(nome + '/' + it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value().toUtf8() + '\n');
        }
    }
    QTemporaryDir dir;
};

TEST_F(EnergiaFixture, DesktopWithoutBattery) {
    // No supply at all is taken as a desktop: on mains power, with 255 as the percentage in place
    // of a real reading.
    const Plataforma::TEstadoEnergia e = Plataforma::LeEstadoEnergia(dir.path());
    EXPECT_FALSE(e.possuiBateria);
    EXPECT_TRUE(e.ligadoTomada);
    EXPECT_EQ(e.percentualBateria, 255);
}

TEST_F(EnergiaFixture, LaptopOnBattery) {
    Fonte(QStringLiteral("AC"), {{QStringLiteral("type"), QStringLiteral("Mains")}, {QStringLiteral("online"), QStringLiteral("0")}});
    Fonte(QStringLiteral("BAT0"), {{QStringLiteral("type"), QStringLiteral("Battery")},
                                   {QStringLiteral("capacity"), QStringLiteral("42")},
                                   {QStringLiteral("status"), QStringLiteral("Discharging")}});
    // A battery of scope Device belongs to an accessory. Its 5 percent must not replace the
    // computer's own 42.
    Fonte(QStringLiteral("hid-mouse"), {{QStringLiteral("type"), QStringLiteral("Battery")},
                                        {QStringLiteral("scope"), QStringLiteral("Device")},
                                        {QStringLiteral("capacity"), QStringLiteral("5")}});
    TvdMonitorBateriaPC monitor(nullptr, dir.path());
    EXPECT_TRUE(monitor.PossuiBateria());
    EXPECT_FALSE(monitor.LigadoTomada());
    EXPECT_EQ(monitor.RetornaPercentualBateria(), 42);
}

TEST_F(EnergiaFixture, LaptopOnMainsAndBatteryWithoutMainsEntry) {
    Fonte(QStringLiteral("BAT1"), {{QStringLiteral("type"), QStringLiteral("Battery")},
                                   {QStringLiteral("capacity"), QStringLiteral("100")},
                                   {QStringLiteral("status"), QStringLiteral("Full")}});
    // With no mains entry, the battery's status decides: Full means plugged in.
    EXPECT_TRUE(Plataforma::LeEstadoEnergia(dir.path()).ligadoTomada);
    Fonte(QStringLiteral("ADP1"), {{QStringLiteral("type"), QStringLiteral("Mains")}, {QStringLiteral("online"), QStringLiteral("1")}});
    const Plataforma::TEstadoEnergia e = Plataforma::LeEstadoEnergia(dir.path());
    EXPECT_TRUE(e.ligadoTomada);
    EXPECT_EQ(e.percentualBateria, 100);
}

TEST(MonitorBateria, TimerCallsTheEvent) {
    TvdMonitorBateriaPC monitor;
    int chamadas = 0;
    monitor.VerificaBateria();  // no event: nothing happens
    // The handler receives the monitor itself, so it can query the state without keeping a pointer
    // to it.
    monitor.OnVerificaBateria = [&](TvdMonitorBateriaPC& m) {
        EXPECT_EQ(&m, &monitor);
        ++chamadas;
    };
    monitor.Inicia();
    EXPECT_TRUE(monitor.Ativo());
    // Called directly because no event loop runs here, so the timer cannot fire; the count of 1
    // also shows that Inicia did not call the handler.
    monitor.VerificaBateria();
    EXPECT_EQ(chamadas, 1);
    monitor.Para();
    EXPECT_FALSE(monitor.Ativo());
}

// ---- command runner

TEST(LinhaComando, CapturesOutputAndErrorsTogether) {
    // Collects the pieces passed to the callback while the program runs; joined, they must equal
    // the final output.
    QByteArray partes;
    const TResultadoComando r = TvdCommandLine::Executa(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo saida; echo erro 1>&2; exit 3")}, {}, 10000,
        [&](const QByteArray& p) { partes += p; });
    EXPECT_TRUE(r.iniciou);
    EXPECT_FALSE(r.expirou);
    // A program's own exit code is a result, not a failure to start, so iniciou stays true with
    // code 3.
    EXPECT_EQ(r.codigoSaida, 3);
    EXPECT_TRUE(r.saida.contains(QStringLiteral("saida")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("erro")));
    EXPECT_EQ(QString::fromLocal8Bit(partes), r.saida);
}

TEST(LinhaComando, ArgumentsAreNeverShellText) {
    QTemporaryDir dir;
    const QString marca = dir.filePath(QStringLiteral("injetado"));
    // A value from a setting with shell syntax reaches the program as one plain argument.
    const QString valor = QStringLiteral("a; touch ") + marca + QStringLiteral(" $(id)");
    // With a shell in between, the semicolon would start the touch command and $(id) would be
    // expanded. Here echo returns the text unchanged and the marker file never appears.
    const TResultadoComando r = TvdCommandLine::Executa(QStringLiteral("/bin/echo"), {valor}, dir.path());
    EXPECT_TRUE(r.Sucesso());
    EXPECT_EQ(r.saida.trimmed(), valor);
    EXPECT_FALSE(QFile::exists(marca));
}

TEST(LinhaComando, WorkingFolderAndMissingProgram) {
    QTemporaryDir dir;
    // pwd prints the real path, while the temporary folder may be reached through a symbolic link,
    // so the expected side is resolved as well.
    EXPECT_EQ(TvdCommandLine::ExecutaComando(QStringLiteral("/bin/pwd"), {}, dir.path()).trimmed(),
              QDir(dir.path()).canonicalPath());
    const TResultadoComando r = TvdCommandLine::Executa(QStringLiteral("/nao/existe/programa"), {});
    EXPECT_FALSE(r.iniciou);
    EXPECT_TRUE(r.saida.isEmpty());
    EXPECT_TRUE(TvdCommandLine::ExecutaComando(QStringLiteral("/nao/existe/programa"), {}).isEmpty());
}

TEST(LinhaComando, TimeLimitEndsTheProgram) {
    // The exec makes sleep take the place of the shell, so ending the started process also ends
    // the sleeper; a separate child could live on and hold the output open. The limit of 300 comes
    // long before the 30 seconds are over.
    const TResultadoComando r =
        TvdCommandLine::Executa(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo antes; exec sleep 30")}, {}, 300);
    EXPECT_TRUE(r.iniciou);
    EXPECT_TRUE(r.expirou);
    EXPECT_FALSE(r.Sucesso());
    // Output received before the limit is kept.
    EXPECT_TRUE(r.saida.contains(QStringLiteral("antes")));
}

}  // namespace

namespace {

// The fourth argument chooses whether to wait. When waiting, the result is the program's exit
// code, such as 4; without waiting, a program that started gives 0. A program that cannot start
// gives -1 in both modes, and so does one that runs past its limit, so -1 alone does not tell
// these apart.
TEST(ExecutaEAguarda, ExitCodesAndMissingProgram) {
    EXPECT_EQ(ExecutaEAguarda(QStringLiteral("/nao/existe/programa"), {}, {}, true), -1);
    EXPECT_EQ(ExecutaEAguarda(QStringLiteral("/nao/existe/programa"), {}, {}, false), -1);
    EXPECT_EQ(ExecutaEAguarda(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 4")}, {}, true), 4);
    EXPECT_EQ(ExecutaEAguarda(QStringLiteral("/bin/true"), {}, {}, false), 0);
    EXPECT_EQ(ExecutaEAguarda(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec sleep 30")}, {}, true, 300), -1);
}

}  // namespace

namespace {

// A calculator is found in the folders given, the known names in their order of preference.
TEST(Calculadora, FoundOnlyWhenInstalled) {
    QTemporaryDir vazia, pasta;
    ASSERT_TRUE(vazia.isValid() && pasta.isValid());
    EXPECT_TRUE(Plataforma::CaminhoCalculadora({vazia.path()}).isEmpty());
    // Creates a small script with execute permission for its owner, standing in for an installed
    // calculator.
    const auto cria = [&](const QString& nome) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    cria(QStringLiteral("xcalc"));
    EXPECT_EQ(Plataforma::CaminhoCalculadora({pasta.path()}), pasta.filePath(QStringLiteral("xcalc")));
    // Now both programs are in the folder, and kcalc is chosen although xcalc was there first:
    // preference goes by name, not by age.
    cria(QStringLiteral("kcalc"));
    EXPECT_EQ(Plataforma::CaminhoCalculadora({pasta.path()}), pasta.filePath(QStringLiteral("kcalc")));
}

}  // namespace
