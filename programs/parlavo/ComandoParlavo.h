#pragma once
// One command of Parlavo: the nine values of its command line or of a queue line, and the
// values derived from them when the command is taken up (InicializaParametros).
#include <QString>
#include <QStringList>
#include <QTime>

struct TComandoParlavo {
    QString cdTipoComunicacao;      // 1: "0" fetch the confirmation, "1" export, "2" backup, "3" synchronisation
    QString nuSerieCliente;         // 2: the installation's serial number
    QString nuComputadorCliente;    // 3: the computer within the installation
    QString remote_dir;             // 4: the FTP folder given ("/"), used only by other operations
    QString local_file;             // 5: the file to send, full path
    QString remote_filename;        // 6: the remote name, without the time stamp
    QString overwrite_remote_file;  // 7: carried along, decides nothing
    QString delete_local_file;      // 8: "TRUE" deletes the local file afterwards
    QString farm_guid;              // 9: the farm towards the maker's services

    // The nine arguments (a missing one is empty), each trimmed.
    static TComandoParlavo DosArgumentos(const QStringList& argumentos);
    QStringList Argumentos() const;
    // The queue line: the nine values in order, each followed by ";".
    QString LinhaFila() const;
    // A queue line back. Only the local file can hold ";" (a path), so the four values before it
    // are read from the start and the four after it from the end.
    static TComandoParlavo DaLinhaFila(const QString& linha);
};

// The FTP folder of an operation; other operations use the folder of the command.
QString PastaRemotaFtp(int operacao, const QString& pastaDoComando);

// What a command taken up runs with.
struct TParametrosComando {
    TComandoParlavo comando;
    bool operacaoNumerica = false;  // the operation code is an integer
    int operacao = -1;
    QString remote_filename;  // "hhnnss_" + the remote name
    QString remote_file_log;  // the local file's folder + the remote name with ".log"
    bool self_close = false;     // operation 0 ends the program by itself
    bool flTelaVisivel = true;   // the window shows while the operation runs
    bool delete_local_file = false;
    QString remote_dir;          // the FTP folder of the operation
    QString dest_dir;            // "/"
    qint64 file_bytes = 0;       // the local file's size; 0 when missing or unreadable
    double file_size = 0;        // the same in KiB (bytes / 1024)
};

// Takes a command up at the given time of day (the stamp of its remote name).
TParametrosComando InicializaParametros(const TComandoParlavo& comando, const QTime& agora);
