#pragma once
// The upload of one command to the maker's FTP server (the upload object of the window): the
// account and host from the settings, the folder of the operation, the time-stamped remote name,
// the size check after the store, and the transfer mode remembered in Sistema.ini.
#include "programs/parlavo/ClienteFtp.h"
#include "programs/parlavo/ComandoParlavo.h"

#include <QString>

// Result codes of the upload, classified by the window.
inline const QString ctEnvioNaoFinalizado = QStringLiteral("-100003");   // the preset result of every try
inline const QString ctArquivoCorrompidoEnvio = QStringLiteral("-100010");  // the server holds another size
inline const QString ctArquivoEnviado = QStringLiteral("Arquivo enviado");

// The maker's FTP account. Sistema.ini: the host in [Servidores] FTP (FTPTesteInterno in the internal
// test environment), "host" or "host:port"; [FTPVandorel] Usuario, SenhaCifrada (the password
// ciphered, core/text/Cifra.h; missing: the built-in one), CertificadoCA (a certificate file to
// trust), TempoConexao and TempoSemProgresso (seconds).
struct TContaFtpVandorel {
    QString host;
    quint16 porta = 21;
    QString usuario;
    QString senha;
    QString certificadoCA;
    int tempoConexaoSeg = 30;
    int tempoSemProgressoSeg = 30;
};
TContaFtpVandorel ContaFtpVandorel();
// Writes the password ciphered into [FTPVandorel] SenhaCifrada.
bool GravaSenhaFtpVandorel(const QString& senha);

class oFTPVandorel {
public:
    QString host;
    quint16 port_number = 21;
    QString user;
    QString pwd;
    QString remote_dir;
    QString remote_file;
    QString remote_file_log;
    QString overwrite_remote_file;
    QString file_name;
    double file_size = 0;   // KiB
    qint64 file_bytes = 0;  // the exact byte count the server must hold
    bool passive = true;
    QString certificadoCA;
    int tempoConexaoSeg = 30;
    int tempoSemProgressoSeg = 30;

    void InicializaParametros(const TParametrosComando& p);
    // Sistema.ini [FTP] FTPVandorelPassive ("1"/"0"; missing: passive).
    static bool readPassive();
    static void writePassive(bool passivo);

    // These block: the window runs them on a worker thread.
    bool Ftp_Connect(TClienteFtp& cliente, bool passivo);
    void Ftp_Disconnect(TClienteFtp& cliente);
    // Store, then SIZE against the local byte count ("-100010" on a difference), then disconnect;
    // on failure *resultado holds the client's error text or the code.
    bool Ftp_Put(TClienteFtp& cliente, QString& resultado);
    QString CaminhoRemoto() const { return remote_dir + remote_file; }
};
