#pragma once
// The FTP client of the upload, on Qt's TLS socket: explicit FTPS only (AUTH TLS before the login,
// the data channel protected too, the server's certificate checked), passive (EPSV, then PASV) or
// active (EPRT, then PORT), with connect, answer and idle time-outs. Its calls block and must all
// run on one thread other than the window's; progress and status arrive as signals, which reach
// the window queued. Abort() may be called from any thread.
// (libcurl 7.88 of Debian 12 cannot protect an active data connection, which the second try of an
// upload needs when the server refuses passive mode.)
#include "programs/parlavo/ErrosRede.h"

#include <QObject>
#include <functional>
#include <memory>
#include <QString>
#include <atomic>

// The client's states, as the window shows them.
enum class TEstadoFtp { Localizando, Conectando, Conectado, Desconectando, Transferindo, Cancelado, Encerrado };

class QAbstractSocket;
class QSslSocket;
class QTcpServer;

class TClienteFtp : public QObject {
    Q_OBJECT
public:
    explicit TClienteFtp(QObject* parent = nullptr);
    ~TClienteFtp() override;

    QString Host;
    quint16 Port = 21;
    QString Username;
    QString Password;
    bool Passive = true;
    QString ArquivoCA;            // a certificate file to trust instead of the system's store
    int TempoConexaoSeg = 30;     // connecting and every server answer
    int TempoSemProgressoSeg = 30;  // a transfer without progress for this long fails

    // Connects and logs in (TLS first). False on any error, its text in *erro.
    bool Connect(QString* erro = nullptr);
    bool Connected() const { return m_conectado; }
    // Stores the file under the remote path (a file of that name is replaced).
    bool Put(const QString& arquivoLocal, const QString& caminhoRemoto, QString* erro = nullptr);
    // The size the server reports for the remote path (SIZE); -1 on error.
    qint64 Size(const QString& caminhoRemoto, QString* erro = nullptr);
    void Disconnect();
    // Ends the running call (and refuses the next ones) with the transfer aborted.
    void Abort() { m_abortar = true; }
    bool Abortado() const { return m_abortar; }
    // The network kind of the last error.
    TErroRede UltimoErroRede() const { return m_ultimoErro; }

signals:
    void Status(TEstadoFtp estado);
    void WorkBegin(qint64 total);
    void Work(qint64 feito);

private:
    struct TResposta {
        int codigo = 0;
        QString texto;
    };
    bool espera(const std::function<bool(int)>& passo, int ms, QAbstractSocket* socket, QString* erro, const QString& oQue);
    bool leResposta(TResposta& r, QString* erro);
    bool comando(const QString& linha, TResposta& r, QString* erro);
    bool iniciaTls(QSslSocket& s, QString* erro);
    bool abreDadosPassivo(std::unique_ptr<QSslSocket>& dados, QString* erro);
    bool preparaDadosAtivo(QTcpServer& servidor, QString* erro);
    QString erroSocket(QAbstractSocket* s, const QString& oQue) const;
    QString erroResposta(const TResposta& r, const QString& oQue) const;
    QString cancelado();
    void fechaControle();

    std::unique_ptr<QSslSocket> m_controle;
    QByteArray m_linhas;  // what the control connection sent beyond the last answer read
    bool m_conectado = false;
    std::atomic_bool m_abortar{false};
    mutable TErroRede m_ultimoErro = TErroRede::Nenhum;
};
