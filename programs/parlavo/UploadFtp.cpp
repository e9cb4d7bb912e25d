/*
 * Gathers the FTP account from the settings, joins it with the command's parameters in one upload
 * object and drives the client through connect, store, size check and disconnect.
 * InicializaParametros has to run first, because connecting and storing read only the fields it
 * fills. Ftp_Put ends the connection whether it succeeds or not, so a further try starts again
 * with Ftp_Connect.
 */
#include "programs/parlavo/UploadFtp.h"

#include "core/app/ServidorFTP.h"
#include "core/util/SistemaIni.h"
#include "programs/parlavo/ContaServico.h"
#include "programs/parlavo/LogParlavo.h"

namespace {
const QString kSecao = QStringLiteral("FTPVandorel");
}  // namespace

TContaFtpVandorel ContaFtpVandorel() {
    // Has to come before ServidorFTP() is read below, since this setting selects the server. Only
    // the exact value "S" passes true.
    DefineServidorFTP(LeIniSistema(ChaveSistemaIni::AmbienteVandorel) == QLatin1String("S"));
    // The maker's account and its built-in password, used while the settings are missing.
    const TContaServico conta = LeContaServico(ServidorFTP(), kSecao, 21, QStringLiteral("pid"), QStringLiteral("trevolin5831"));
    TContaFtpVandorel c;
    c.host = conta.host;
    c.porta = conta.porta;
    c.usuario = conta.usuario;
    c.senha = conta.senha;
    c.certificadoCA = conta.certificadoCA;
    c.tempoConexaoSeg = LeInteiroServico(kSecao, QStringLiteral("TempoConexao"), 30);
    c.tempoSemProgressoSeg = LeInteiroServico(kSecao, QStringLiteral("TempoSemProgresso"), 30);
    return c;
}

bool GravaSenhaFtpVandorel(const QString& senha) { return GravaSenhaServico(kSecao, senha); }

// Copies everything into plain fields, so the blocking calls on the worker thread read neither the
// settings nor the window's parameters.
void oFTPVandorel::InicializaParametros(const TParametrosComando& p) {
    const TContaFtpVandorel conta = ContaFtpVandorel();
    host = conta.host;
    port_number = conta.porta;
    user = conta.usuario;
    pwd = conta.senha;
    certificadoCA = conta.certificadoCA;
    tempoConexaoSeg = conta.tempoConexaoSeg;
    tempoSemProgressoSeg = conta.tempoSemProgressoSeg;
    remote_dir = p.remote_dir;
    remote_file = p.remote_filename;
    remote_file_log = p.remote_file_log;
    overwrite_remote_file = p.comando.overwrite_remote_file;
    file_name = p.comando.local_file;
    file_size = p.file_size;
    file_bytes = p.file_bytes;
    passive = readPassive();
}

bool oFTPVandorel::readPassive() {
    const QString v = LeIniSistema(QStringLiteral("FTP"), QStringLiteral("FTPVandorelPassive")).trimmed();
    if (v.isEmpty()) return true;
    bool ok = false;
    const int n = v.toInt(&ok);
    // Any number but 0 means passive, and so does "true" in any case. "0" gives false, "2" gives
    // true, and another word such as "yes" gives false.
    return ok ? n != 0 : v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void oFTPVandorel::writePassive(bool passivo) {
    GravaIniSistema(QStringLiteral("FTP"), QStringLiteral("FTPVandorelPassive"), passivo ? QStringLiteral("1") : QStringLiteral("0"));
}

bool oFTPVandorel::Ftp_Connect(TClienteFtp& cliente, bool passivo) {
    cliente.Host = host;
    cliente.Port = port_number;
    cliente.Username = user;
    cliente.Password = pwd;
    // The mode comes from the argument, not from the field passive, so a caller can try either
    // mode without changing the remembered one.
    cliente.Passive = passivo;
    cliente.ArquivoCA = certificadoCA;
    cliente.TempoConexaoSeg = tempoConexaoSeg;
    cliente.TempoSemProgressoSeg = tempoSemProgressoSeg;
    QString erro;
    if (cliente.Connect(&erro)) return true;
    // The reason for the failure goes only to the log; the caller just gets false.
    GravaLogParlavo(QStringLiteral("FTP %1:%2: conexão não estabelecida: %3").arg(host).arg(port_number).arg(erro));
    return false;
}

void oFTPVandorel::Ftp_Disconnect(TClienteFtp& cliente) {
    if (cliente.Connected()) cliente.Disconnect();
}

// On success resultado is left as the caller set it, so the return value is what tells the
// outcome.
bool oFTPVandorel::Ftp_Put(TClienteFtp& cliente, QString& resultado) {
    bool ok = false;
    QString erro;
    if (cliente.Put(file_name, CaminhoRemoto(), &erro)) {
        // A store that reports success is not enough: the server's size must equal file_bytes
        // exactly. With 1000 bytes here and 990 there, the result is "-100010".
        const qint64 remoto = cliente.Size(CaminhoRemoto(), &erro);
        // A negative size means that the server's size could not be obtained, so the upload counts
        // as failed although the store itself succeeded.
        if (remoto < 0) {
            resultado = erro;
        } else if (remoto != file_bytes) {
            resultado = ctArquivoCorrompidoEnvio;
            GravaLogParlavo(QStringLiteral("FTP %1: o servidor tem %2 bytes, o arquivo local %3.")
                                .arg(CaminhoRemoto()).arg(remoto).arg(file_bytes));
        } else {
            ok = true;
        }
    } else {
        resultado = erro;
    }
    // A size difference has already written its own log line above, so it is not logged twice.
    if (!ok && resultado != ctArquivoCorrompidoEnvio)
        GravaLogParlavo(QStringLiteral("FTP %1: envio não concluído: %2").arg(CaminhoRemoto(), resultado));
    Ftp_Disconnect(cliente);
    return ok;
}
