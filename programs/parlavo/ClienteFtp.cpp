/*
 * Uploads files and asks for their size over FTP with TLS, using blocking calls whose socket waits
 * run through one sliced loop that watches for an abort. `Connect` opens the control connection,
 * secures it and logs in; `Put` and `Size` need that login and refuse to run without it. Commands
 * go out one at a time, and their replies are cut from the shared buffer `m_linhas`, so each reply
 * must be read before the next command or the two fall out of step. Failures come back as false or
 * -1, with a text in `erro` when the caller gives one.
 */
#include "programs/parlavo/ClienteFtp.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <unistd.h>

namespace {
constexpr int kFatiaMs = 200;   // waits are cut in slices, so that Abort() is seen at once
// Both the size of one read in `Put` and the amount of unsent data below which it goes on to the
// next read.
constexpr qint64 kBloco = 64 * 1024;

// The active mode's listener: keeps the accepted connection's descriptor for a TLS socket.
class TServidorDados : public QTcpServer {
public:
    // -1 means that no connection has arrived yet; `Put` waits for this to change.
    qintptr descritor = -1;

protected:
    // Overridden because the default would wrap the connection in a plain QTcpSocket, while `Put`
    // needs the bare descriptor to build a QSslSocket on it. The first connection is kept; a later
    // one is closed at once so that its descriptor does not leak.
    void incomingConnection(qintptr d) override {
        if (descritor < 0) descritor = d;
        else ::close(int(d));
    }
};
}  // namespace

TClienteFtp::TClienteFtp(QObject* parent) : QObject(parent) {}

// Drops the connection without a QUIT, so destruction neither waits for the server nor emits a
// status.
TClienteFtp::~TClienteFtp() { fechaControle(); }

// Records the error's category in `m_ultimoErro` as well as building the text. A null socket
// counts as `Outro`.
QString TClienteFtp::erroSocket(QAbstractSocket* s, const QString& oQue) const {
    m_ultimoErro = s ? ErroRedeSocket(s->error()) : TErroRede::Outro;
    const QString detalhe = QStringLiteral("FTP: %1: %2").arg(oQue, s ? s->errorString() : QStringLiteral("sem conexão"));
    return TextoErroRede(m_ultimoErro, detalhe);
}

// For replies that arrived but refused the request: the network worked, so the category is
// `Outro`. A refused upload reads like "FTP: envio recusado: 550 Permission denied".
QString TClienteFtp::erroResposta(const TResposta& r, const QString& oQue) const {
    m_ultimoErro = TErroRede::Outro;
    return QStringLiteral("FTP: %1: %2 %3").arg(oQue).arg(r.codigo).arg(r.texto.trimmed());
}

// Emits the status as a side effect of building the text, and leaves `m_ultimoErro` as it was.
QString TClienteFtp::cancelado() {
    emit Status(TEstadoFtp::Cancelado);
    return QStringLiteral("Transferência interrompida.");
}

// Calls passo(slice) until it is true; false on abort, on a dead socket or when ms pass.
bool TClienteFtp::espera(const std::function<bool(int)>& passo, int ms, QAbstractSocket* socket, QString* erro,
                         const QString& oQue) {
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // Tested before each slice, so a wait begun after an abort fails without trying its step.
        // With a null `erro` the `Cancelado` status is not emitted either, as `cancelado()` does
        // both.
        if (m_abortar) {
            if (erro) *erro = cancelado();
            return false;
        }
        // The step runs before the socket's error is looked at, so a reply that arrived just
        // before the server closed the connection is still read.
        if (passo(kFatiaMs)) return true;
        // A slice that runs out leaves SocketTimeoutError on the socket, and UnknownSocketError is
        // the value of a socket that has had no error. Neither means a dead connection, so the
        // loop goes on.
        if (socket && socket->error() != QAbstractSocket::SocketTimeoutError &&
            socket->error() != QAbstractSocket::UnknownSocketError) {
            if (erro) *erro = erroSocket(socket, oQue);
            return false;
        }
        // Checked after the step, so there is at least one try, and a wait may overrun `ms` by
        // about one slice.
        if (relogio.elapsed() >= ms) {
            m_ultimoErro = TErroRede::TempoEsgotado;
            if (erro) *erro = TextoErroRede(TErroRede::TempoEsgotado, QStringLiteral("FTP: %1: sem resposta do servidor.").arg(oQue));
            return false;
        }
    }
}

// Reads one whole reply, however many lines it has. Bytes beyond it stay in `m_linhas` for the
// next call.
bool TClienteFtp::leResposta(TResposta& r, QString* erro) {
    r = TResposta();
    QString primeiro;
    // Takes one line off the buffer, or leaves the buffer untouched while the line is incomplete.
    // With "220 ok\r\n" the break is at 6 and 8 bytes go; with a bare "\n" end, 7 go.
    const auto linhaPronta = [this](QString& linha) {
        const int fim = m_linhas.indexOf("\r\n");
        const int lf = fim >= 0 ? fim : m_linhas.indexOf('\n');
        if (lf < 0) return false;
        linha = QString::fromUtf8(m_linhas.left(lf));
        m_linhas.remove(0, lf + (fim >= 0 ? 2 : 1));
        return true;
    };
    QString linha;
    for (;;) {
        // The buffer is tried first: a line that came together with an earlier one is already
        // here, and waiting on the socket for it could run into the time-out.
        const bool pronta = linhaPronta(linha) ||
                            espera(
                                [&](int fatia) {
                                    if (m_controle->bytesAvailable() > 0 || m_controle->waitForReadyRead(fatia))
                                        m_linhas += m_controle->readAll();
                                    return linhaPronta(linha);
                                },
                                TempoConexaoSeg * 1000, m_controle.get(), erro, QStringLiteral("resposta do servidor"));
        if (!pronta) return false;
        // "123-" opens a reply of several lines, which "123 " closes.
        if (primeiro.isEmpty()) {
            primeiro = linha.left(3);
            r.texto = linha.mid(4);
            // A bare "220" is shorter than four characters and also ends the reply, with an empty
            // text.
            if (linha.size() < 4 || linha.at(3) != QLatin1Char('-')) break;
        } else {
            // The lines "220-Hi", "220-more" and "220 Ready" give code 220 and the text
            // "Hi\n220-more\n220 Ready": only the first line loses its code.
            r.texto += QLatin1Char('\n') + linha;
            if (linha.startsWith(primeiro + QLatin1Char(' '))) break;
        }
    }
    // A first line that does not start with a number gives 0, which the callers' code checks do
    // not accept as success.
    r.codigo = primeiro.toInt();
    return true;
}

// True means that a reply came, not that the server agreed; callers must still check `r.codigo`.
bool TClienteFtp::comando(const QString& linha, TResposta& r, QString* erro) {
    if (!m_controle || m_controle->state() != QAbstractSocket::ConnectedState) {
        m_ultimoErro = TErroRede::Perdida;
        if (erro) *erro = TextoErroRede(TErroRede::Perdida, QStringLiteral("FTP: conexão de controle encerrada."));
        return false;
    }
    m_controle->write(linha.toUtf8() + "\r\n");
    // Only the first word of the command names the step in an error text, so a failed "PASS ..."
    // shows "PASS" and not the password.
    if (!espera([&](int fatia) { return m_controle->bytesToWrite() == 0 || m_controle->waitForBytesWritten(fatia); },
                TempoConexaoSeg * 1000, m_controle.get(), erro, linha.section(QLatin1Char(' '), 0, 0)))
        return false;
    return leResposta(r, erro);
}

// Serves both the control and the data connection; the socket must already be connected.
bool TClienteFtp::iniciaTls(QSslSocket& s, QString* erro) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!ArquivoCA.isEmpty()) {
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(ArquivoCA, QSsl::Pem);
        // A CA file that yields no certificate stops the connection instead of falling back to the
        // default list.
        if (ca.isEmpty()) {
            m_ultimoErro = TErroRede::Outro;
            if (erro) *erro = QStringLiteral("FTP: certificado não encontrado: %1").arg(ArquivoCA);
            return false;
        }
        // Replaces the default authorities, so with `ArquivoCA` set only its certificates can
        // vouch for the server.
        ssl.setCaCertificates(ca);
    }
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The data channel resumes the control channel's session where the server asks for it.
    if (m_controle && &s != m_controle.get()) {
        ssl.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
        ssl.setSessionTicket(m_controle->sslConfiguration().sessionTicket());
    } else {
        // Qt does not keep the session ticket by default. Without this the control channel would
        // have none to hand to the data channel.
        ssl.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
    }
    s.setSslConfiguration(ssl);
    // The sockets are connected by IP address, so the name that the certificate must match has to
    // be given here.
    s.setPeerVerifyName(Host.trimmed());
    s.startClientEncryption();
    return espera([&](int fatia) { return s.isEncrypted() || s.waitForEncrypted(fatia); }, TempoConexaoSeg * 1000, &s, erro,
                  QStringLiteral("conexão segura"));
}

// Ends an earlier connection first. Once the socket exists, each failure goes through
// `fechaControle()`, so no half-made login is left behind.
bool TClienteFtp::Connect(QString* erro) {
    Disconnect();
    m_ultimoErro = TErroRede::Nenhum;
    emit Status(TEstadoFtp::Localizando);
    if (m_abortar) {
        if (erro) *erro = cancelado();
        return false;
    }
    // IPv4, as the server's address is known to the maker.
    QHostAddress endereco(Host.trimmed());
    if (endereco.isNull()) {
        // This lookup blocks outside `espera()`, so an abort made meanwhile is noticed at the next
        // wait.
        const QHostInfo info = QHostInfo::fromName(Host.trimmed());
        for (const QHostAddress& a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                endereco = a;
                break;
            }
        if (endereco.isNull()) {
            m_ultimoErro = TErroRede::NaoEncontrado;
            if (erro) *erro = TextoErroRede(m_ultimoErro, QStringLiteral("FTP: servidor \"%1\" não encontrado.").arg(Host));
            return false;
        }
    }
    emit Status(TEstadoFtp::Conectando);
    m_controle = std::make_unique<QSslSocket>();
    m_linhas.clear();
    m_controle->connectToHost(endereco, Port);
    QTcpSocket* controle = m_controle.get();
    if (!espera([&](int fatia) { return controle->state() == QAbstractSocket::ConnectedState || controle->waitForConnected(fatia); },
                TempoConexaoSeg * 1000, controle, erro, QStringLiteral("conexão")))
        return fechaControle(), false;
    TResposta r;
    if (!leResposta(r, erro)) return fechaControle(), false;
    if (r.codigo != 220) {
        if (erro) *erro = erroResposta(r, QStringLiteral("saudação"));
        return fechaControle(), false;
    }
    // The login travels only inside TLS: a server that refuses it gets no password.
    if (!comando(QStringLiteral("AUTH TLS"), r, erro)) return fechaControle(), false;
    if (r.codigo != 234) {
        if (erro) *erro = erroResposta(r, QStringLiteral("o servidor não aceitou a conexão segura (AUTH TLS)"));
        return fechaControle(), false;
    }
    if (!iniciaTls(*m_controle, erro)) return fechaControle(), false;
    if (!comando(QStringLiteral("USER ") + Username, r, erro)) return fechaControle(), false;
    // A server may answer USER with 230 and need no password; the check below then judges that
    // same reply.
    if (r.codigo == 331) {
        if (!comando(QStringLiteral("PASS ") + Password, r, erro)) return fechaControle(), false;
    }
    if (r.codigo != 230) {
        if (erro) *erro = erroResposta(r, QStringLiteral("usuário ou senha recusados"));
        return fechaControle(), false;
    }
    for (const QString& c : {QStringLiteral("PBSZ 0"), QStringLiteral("PROT P"), QStringLiteral("TYPE I")}) {
        if (!comando(c, r, erro)) return fechaControle(), false;
        if (r.codigo / 100 != 2) {
            if (erro) *erro = erroResposta(r, c);
            return fechaControle(), false;
        }
    }
    m_conectado = true;
    emit Status(TEstadoFtp::Conectado);
    return true;
}

// Asks for a port with EPSV, then with PASV if that is refused, and makes the TCP connection. TLS
// is left to `Put`, which starts it after the server has accepted STOR.
bool TClienteFtp::abreDadosPassivo(std::unique_ptr<QSslSocket>& dados, QString* erro) {
    TResposta r;
    const QHostAddress endereco = m_controle->peerAddress();
    quint16 porta = 0;
    if (!comando(QStringLiteral("EPSV"), r, erro)) return false;
    if (r.codigo == 229) {
        // "(|||50123|)" gives port 50123. A 229 reply in another form leaves `porta` at 0, which
        // is refused below.
        static const QRegularExpression epsv(QStringLiteral("\\(\\|\\|\\|(\\d+)\\|\\)"));
        const auto m = epsv.match(r.texto);
        if (m.hasMatch()) porta = quint16(m.captured(1).toUInt());
    } else {
        if (!comando(QStringLiteral("PASV"), r, erro)) return false;
        // The last two numbers are the port's high and low bytes: "10,0,0,5,195,80" gives 195 *
        // 256 + 80 = 50000.
        static const QRegularExpression pasv(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
        const auto m = pasv.match(r.texto);
        if (r.codigo != 227 || !m.hasMatch()) {
            if (erro) *erro = erroResposta(r, QStringLiteral("o servidor recusou o modo passivo"));
            return false;
        }
        // The data connection goes to the server of the control connection, whatever address PASV names.
        porta = quint16(m.captured(5).toUInt() * 256 + m.captured(6).toUInt());
    }
    if (porta == 0) {
        if (erro) *erro = erroResposta(r, QStringLiteral("resposta do modo passivo"));
        return false;
    }
    dados = std::make_unique<QSslSocket>();
    dados->connectToHost(endereco, porta);
    QSslSocket* d = dados.get();
    return espera([&](int fatia) { return d->state() == QAbstractSocket::ConnectedState || d->waitForConnected(fatia); },
                  TempoConexaoSeg * 1000, d, erro, QStringLiteral("conexão de dados"));
}

// Listens and tells the server where to connect, with EPRT first and PORT if that is refused. The
// connection itself arrives after STOR, so `servidor` must outlive this call.
bool TClienteFtp::preparaDadosAtivo(QTcpServer& servidor, QString* erro) {
    const QHostAddress local = m_controle->localAddress();
    // Port 0 lets the system choose a free one. The control connection's local address is used
    // because the server is already talking to it.
    if (!servidor.listen(local, 0)) {
        m_ultimoErro = TErroRede::Outro;
        if (erro) *erro = QStringLiteral("FTP: não foi possível abrir a porta do modo ativo: ") + servidor.errorString();
        return false;
    }
    TResposta r;
    const QString ip = local.toString();
    if (!comando(QStringLiteral("EPRT |1|%1|%2|").arg(ip).arg(servidor.serverPort()), r, erro)) return false;
    if (r.codigo / 100 == 2) return true;
    QString virgulas = ip;
    virgulas.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!comando(QStringLiteral("PORT %1,%2,%3").arg(virgulas).arg(servidor.serverPort() / 256).arg(servidor.serverPort() % 256), r,
                 erro))
        return false;
    if (r.codigo / 100 == 2) return true;
    if (erro) *erro = erroResposta(r, QStringLiteral("o servidor recusou o modo ativo"));
    return false;
}

// Sends one file: prepares the data connection, sends STOR, starts TLS, sends the blocks, closes
// the data connection and reads the final reply. Success needs that last reply, as sent bytes
// alone do not prove that the server stored them.
bool TClienteFtp::Put(const QString& arquivoLocal, const QString& caminhoRemoto, QString* erro) {
    if (!m_conectado) {
        if (erro) *erro = QStringLiteral("Não conectado ao servidor de FTP.");
        return false;
    }
    QFile arquivo(arquivoLocal);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        m_ultimoErro = TErroRede::Outro;
        if (erro) *erro = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivoLocal, arquivo.errorString());
        return false;
    }
    // Fixed here for the whole transfer: data appended later is not sent, and a file that shrinks
    // meanwhile ends in the read error below.
    const qint64 total = arquivo.size();
    std::unique_ptr<QSslSocket> dados;
    TServidorDados servidor;
    // Must come before STOR, since the server needs to know by then where the data will travel.
    if (Passive ? !abreDadosPassivo(dados, erro) : !preparaDadosAtivo(servidor, erro)) return false;
    TResposta r;
    if (!comando(QStringLiteral("STOR ") + caminhoRemoto, r, erro)) return false;
    // 150 announces that the data connection is about to open, 125 that it is already open.
    if (r.codigo != 150 && r.codigo != 125) {
        if (erro) *erro = erroResposta(r, QStringLiteral("envio recusado"));
        return false;
    }
    if (!Passive) {
        if (!espera([&](int fatia) { return servidor.descritor >= 0 || servidor.waitForNewConnection(fatia); },
                    TempoConexaoSeg * 1000, nullptr, erro, QStringLiteral("conexão de dados do modo ativo")))
            return false;
        dados = std::make_unique<QSslSocket>();
        // From here `dados` owns the descriptor and closes it.
        dados->setSocketDescriptor(servidor.descritor);
    }
    servidor.close();
    // A small send buffer keeps the progress (and the idle time-out) close to what the network took.
    dados->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(2 * kBloco));
    if (!iniciaTls(*dados, erro)) return false;
    // Emitted only once the data channel is encrypted, so a refused upload never starts the
    // progress. An empty file skips the loop and still gets its final `Work(0)`.
    emit WorkBegin(total);
    emit Status(TEstadoFtp::Transferindo);
    qint64 lidos = 0;
    qint64 ultimoAviso = 0;
    QSslSocket* d = dados.get();
    while (lidos < total) {
        const QByteArray bloco = arquivo.read(std::min(kBloco, total - lidos));
        if (bloco.isEmpty()) {
            m_ultimoErro = TErroRede::Outro;
            if (erro) *erro = QStringLiteral("Falha na leitura do arquivo \"%1\": %2").arg(arquivoLocal, arquivo.errorString());
            d->abort();
            return false;
        }
        // The write only queues the block. The wait below holds back the next read until less than
        // one block is pending or some bytes have left, so the file is not loaded into memory at
        // once.
        d->write(bloco);
        lidos += bloco.size();
        // A transfer that makes no progress for the idle time-out has lost its connection.
        if (!espera([&](int fatia) { return d->encryptedBytesToWrite() + d->bytesToWrite() < kBloco || d->waitForBytesWritten(fatia); },
                    TempoSemProgressoSeg * 1000, d, erro, QStringLiteral("transferência"))) {
            d->abort();
            return false;
        }
        // The first block is reported at once, as `ultimoAviso` starts at 0; after that at most
        // one report goes out per 100 ms.
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        if (agora - ultimoAviso >= 100) {
            ultimoAviso = agora;
            // Queued bytes are not counted as sent. Encrypted data is larger than its source, so
            // 65536 bytes read with 65600 still queued would give -64, hence the floor at 0.
            emit Work(std::max<qint64>(0, lidos - d->bytesToWrite() - d->encryptedBytesToWrite()));
        }
    }
    if (!espera([&](int fatia) { return (d->bytesToWrite() == 0 && d->encryptedBytesToWrite() == 0) || d->waitForBytesWritten(fatia); },
                TempoSemProgressoSeg * 1000, d, erro, QStringLiteral("transferência"))) {
        d->abort();
        return false;
    }
    // The 100 ms limit may have skipped the last block's report, so the full size is sent here.
    emit Work(total);
    // What the server sent on the data connection (TLS 1.3 session tickets) is read first: closing a
    // socket with unread bytes resets the connection, and the server would take the file as broken.
    while (d->bytesAvailable() > 0 || d->waitForReadyRead(100)) d->readAll();
    // The end of the data is the end of the TLS session and of the connection.
    d->disconnectFromHost();
    // The result is ignored, because the server's final reply decides. No socket is passed either:
    // the other side closing is what is awaited here, not an error.
    if (d->state() != QAbstractSocket::UnconnectedState)
        espera([&](int fatia) { return d->state() == QAbstractSocket::UnconnectedState || d->waitForDisconnected(fatia); },
               TempoConexaoSeg * 1000, nullptr, nullptr, QString());
    dados.reset();
    // The server confirms only after seeing the end of the data, so this read must follow the
    // close.
    if (!leResposta(r, erro)) return false;
    if (r.codigo / 100 != 2) {
        if (erro) *erro = erroResposta(r, QStringLiteral("envio não concluído"));
        return false;
    }
    return true;
}

// Returns -1 on failure, so 0 is a real answer: an empty file.
qint64 TClienteFtp::Size(const QString& caminhoRemoto, QString* erro) {
    if (!m_conectado) {
        if (erro) *erro = QStringLiteral("Não conectado ao servidor de FTP.");
        return -1;
    }
    TResposta r;
    if (!comando(QStringLiteral("SIZE ") + caminhoRemoto, r, erro)) return -1;
    bool ok = false;
    const qint64 tamanho = r.texto.trimmed().toLongLong(&ok);
    // Both are needed: "213 1048576" gives 1048576, while an error reply's text may also begin
    // with digits.
    if (r.codigo != 213 || !ok) {
        if (erro) *erro = erroResposta(r, QStringLiteral("tamanho do arquivo"));
        return -1;
    }
    return tamanho;
}

// Also works when there is no connection. Emptying `m_linhas` keeps leftovers of this session from
// being read as the next server's greeting.
void TClienteFtp::fechaControle() {
    if (m_controle) m_controle->abort();
    m_controle.reset();
    m_linhas.clear();
    m_conectado = false;
}

// Says QUIT only after a complete login, and ends with no socket whatever the server answers.
void TClienteFtp::Disconnect() {
    if (!m_controle) return;
    if (m_conectado) {
        emit Status(TEstadoFtp::Desconectando);
        TResposta r;
        // `comando` and `leResposta` take their limit from this field, so it is lowered for the
        // QUIT and restored right after: 30 becomes 5, while 3 stays 3. The limit applies to the
        // sending and to the reply separately.
        const int tempo = TempoConexaoSeg;
        TempoConexaoSeg = std::min(TempoConexaoSeg, 5);  // a goodbye is not waited for long
        comando(QStringLiteral("QUIT"), r, nullptr);
        TempoConexaoSeg = tempo;
        m_controle->disconnectFromHost();
        emit Status(TEstadoFtp::Encerrado);
    }
    fechaControle();
}
