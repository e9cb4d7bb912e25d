#pragma once
// Facts about the computer and its user, in one place for the whole suite:
// names and address, administrator rights, operating system, memory, processor,
// power supply and the versions of the suite's own files. The text readers take
// the file contents so they can be checked with any machine's samples.
#include <QString>
#include <QStringList>

namespace Plataforma {
QString NomeComputador();
QString UsuarioSistema();  // the login user (the "Windows user" of the logs)

// First IPv4 address of the computer's host name (the first non-loopback interface
// address when the name resolves to none); empty when there is none.
QString EnderecoIP();

// Root, or a member of one of the administrator groups (sudo, adm, wheel, admin).
bool UsuarioAdministrador();
bool EhAdministrador(unsigned uid, const QStringList& grupos);
QStringList GruposDoUsuario();

// "Debian GNU/Linux 12 (bookworm)" from /etc/os-release; the kernel description when it is missing.
QString DescricaoSistemaOperacional();
QString DescricaoDeOsRelease(const QString& conteudo);
QString VersaoSistemaOperacional();  // kernel version

// Total physical memory in megabytes; 0 when unknown.
qint64 MemoriaTotalMB();
qint64 MemoriaTotalMBDeMeminfo(const QString& conteudo);

// "model name / vendor Family f Model m Stepping s"; one of them when the other is missing;
// "Processador não identificado" when neither is there.
QString NomeCPU();
QString NomeCPUDeCpuInfo(const QString& conteudo);
// Megahertz; 0 when unknown.
double VelocidadeCPU();
double VelocidadeCPUDeCpuInfo(const QString& conteudo);

struct TEstadoEnergia {
    bool possuiBateria = false;
    bool ligadoTomada = true;
    int percentualBateria = 255;  // 0..100, 255 when it cannot be told
};
// Read from /sys/class/power_supply (or the given folder with the same layout).
TEstadoEnergia LeEstadoEnergia(const QString& pasta = QStringLiteral("/sys/class/power_supply"));

// "%d.%d.%d.%d" of one of the suite's programs in the running program's folder (the
// build's own version); empty for any other file.
QString GetVersaoArquivo(const QString& arquivo);
QString GetVersaoSistema();

// The system reports a working internet connection; false when it cannot tell.
bool ConectadoInternet();

// Owner of a running process (the domain is this computer's name); false when it cannot be read.
bool DonoProcesso(qint64 pid, QString& usuario, QString& dominio);
// Ending other users' copies of the program is not done here: they belong to their users
// (and a normal account cannot end them). Always false, nothing is ended.
bool FinalizaProcessoOutrosUsuarios(const QString& arquivoPrograma);
}  // namespace Plataforma

// The operating-system object of the login and the database defaults.
class TvdSistemaOperacional {
public:
    QString GetNomeWindows() const { return Plataforma::DescricaoSistemaOperacional(); }
    QString GetVersaoWindows() const { return Plataforma::VersaoSistemaOperacional(); }
    bool EhServidor() const { return GetNomeWindows().toUpper().contains(QLatin1String("SERVER")); }
    bool EhXP() const { return GetNomeWindows().toUpper().contains(QLatin1String(" XP")); }
    bool EhVista() const { return GetNomeWindows().toUpper().contains(QLatin1String(" VISTA")); }
    bool EhServidor2003() const { return EhServidor() && GetNomeWindows().contains(QLatin1String("2003")); }
    bool UsuarioAdministrador() const { return Plataforma::UsuarioAdministrador(); }
    QString GetNomeComputador() const { return Plataforma::NomeComputador(); }
    QString GetNomeUsuario() const { return Plataforma::UsuarioSistema(); }
    QString GetIP() const { return Plataforma::EnderecoIP(); }
    QString GetVersaoArquivo(const QString& arquivo) const { return Plataforma::GetVersaoArquivo(arquivo); }
    QString GetVersaoSistema() const { return Plataforma::GetVersaoSistema(); }
};
const TvdSistemaOperacional& SistemaOperacional();

class TTotalMemory {
public:
    static qint64 RetornaMemoriaTotal() { return Plataforma::MemoriaTotalMB(); }
    static qint64 RetornaMemoria() { return RetornaMemoriaTotal(); }
};
inline double RetornaVelocidadeCPU() { return Plataforma::VelocidadeCPU(); }
inline QString RetornaNomeCPU() { return Plataforma::NomeCPU(); }

// The names the rest of the program has always called these by.
inline QString RetornaUsuarioWindows() { return Plataforma::UsuarioSistema(); }
inline QString RetornaNomeComputador() { return Plataforma::NomeComputador(); }
inline bool WindowsServer2003() { return SistemaOperacional().EhServidor2003(); }
inline bool UsuarioAdministrador() { return Plataforma::UsuarioAdministrador(); }

namespace Plataforma {
// The desktop calculator: the first of the known calculator programs found on the PATH
// (or in the given folders); empty when none is installed.
QString CaminhoCalculadora(const QStringList& pastas = {});
// Starts it directly (no shell); false when none is installed or it cannot be started.
bool AbreCalculadora();
}  // namespace Plataforma
