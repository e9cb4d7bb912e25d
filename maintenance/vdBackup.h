#pragma once
// The backup archive (".cpa"): files packed one after another, each as chunks of at most
// 16 384 source bytes, every chunk a zlib stream of its own (or stored when it does not
// shrink), over one or more volumes. The restore utility shares it.
//
// On Linux names keep their letter case; names written on Windows ("c:\dados\x.mdb") are
// read with "\" as the separator. A stored name never leads outside the target folder.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/util/Excecoes.h"

class QIODevice;
class QFile;
class QWidget;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// An error of the archive (codes 1 to 7) or an unreadable archive, with its English text.
class EvdErroBackup : public EvdErro {
public:
    EvdErroBackup(int codigo, const QString& texto) : EvdErro(texto), m_codigo(codigo) {}
    int Codigo() const { return m_codigo; }

private:
    int m_codigo;
};

// The English text of an error code; empty for 0 and unknown codes.
QString TextoErroBackup(int codigo);

// DOS date-time (date in the high 16 bits, time in the low 16, local time).
quint32 DataHoraDos(const QDateTime& momento);
QDateTime DataHoraDeDos(quint32 dos);

class TvdBackup {
public:
    static constexpr int kTamanhoBloco = 16384;
    static constexpr int kMaximoVolumes = 999;
    static inline const QString kNomeStream = QStringLiteral(":STREAM");
    static inline const QString kNomeListaIds = QStringLiteral("FILE:LIST");

    using TProgressEvent = std::function<void(TvdBackup& sender, const QString& arquivo, int percentual, bool& continuar)>;
    using TNeedDiskEvent = std::function<void(TvdBackup& sender, quint16 disco, bool& continuar)>;
    using TRestoreFileEvent = std::function<void(TvdBackup& sender, QString& arquivo, quint32 dataDos, bool& restaura)>;
    using TFileRestoredEvent = std::function<void(TvdBackup& sender, QString& arquivo, QFile& stream)>;
    using TBackupErrorEvent = std::function<void(TvdBackup& sender, int codigo, const QString& texto)>;

    TvdBackup();
    ~TvdBackup();
    TvdBackup(const TvdBackup&) = delete;
    TvdBackup& operator=(const TvdBackup&) = delete;

    QString Version() const { return QStringLiteral("5.00"); }
    TBackupMode BackupMode() const { return m_backupMode; }
    // bmIncremental also sets SetArchiveFlag (Linux has no archive attribute: both change nothing here).
    void SetBackupMode(TBackupMode modo);

    QString BackupTitle;
    TCompressionLevel CompressionLevel = TCompressionLevel::clDefault;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    qint64 MaxSize = 0;  // volume size limit in bytes; 0: one volume
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;

    // Used instead of a file when the archive name is ":STREAM" (the caller owns them).
    QIODevice* BackupStream = nullptr;
    QIODevice* RestoreStream = nullptr;

    int FileCount() const { return m_fileCount; }
    int FilesDone() const { return m_filesDone; }
    qint32 TotalSize() const { return m_totalSize; }
    qint32 SizeDone() const { return m_sizeDone; }
    qint32 ArchiveSize() const { return m_archiveSize; }
    const QString& CurrentFile() const { return m_currentFile; }
    bool Busy() const { return m_busy; }
    bool Continue() const { return m_continue; }
    void SetContinue(bool continuar) { m_continue = continuar; }
    int ErrorCode() const { return m_errorCode; }

    // Writes the archive; true only when its end value was written.
    bool Backup(const QStringList& especificacoes, const QString& nomeArquivo);
    // Restores into the folder (empty: each file to its stored path); true when no error
    // was set and the run was not stopped. A missing archive gives false, with no event.
    bool Restore(const QString& nomeArquivo, const QString& pastaDestino);

    // Collects the files a file pattern names ("folder/*.txt", "... /s" with subfolders)
    // into `lista`: subfolders first, never the archive itself, a path once.
    void ListaArquivos(const QString& especificacao, QStringList& lista, const QString& nomeArquivo) const;

    // The volume file of disk `disco` (>= 2): the archive's extension becomes "." + three digits.
    static QString NomeVolume(const QString& nomeArquivo, int disco);

private:
    struct TEscrita;
    struct TLeitura;

    void GravaArquivo(TEscrita& escrita, QFile& origem, qint64& restante);
    void LeArquivo(TLeitura& leitura, QFile* destino);
    bool PedeDisco(int disco);
    void Progresso(const QString& arquivo);
    void FimProgresso();
    void ReportaErro();
    QString CaminhoDestino(const QString& nomeGuardado, const QString& pasta, bool& recusado) const;

    TBackupMode m_backupMode = TBackupMode::bmAll;
    int m_fileCount = 0;
    int m_filesDone = 0;
    qint32 m_totalSize = 0;
    qint64 m_sizeDone = 0;
    qint32 m_archiveSize = 0;
    QString m_currentFile;
    bool m_busy = false;
    bool m_continue = true;
    int m_errorCode = 0;
};

// Shows the confirmation dialog (kind 3, title "Confirme") with each "%p" of the text
// replaced in order; 1 for the left button, 2 for the right one, -1 otherwise. Where the
// message answers are set (tests, batch runs) they answer as for MensagemOkCancelar.
int MensagemBackup(const QString& texto, const QStringList& valores = {});
