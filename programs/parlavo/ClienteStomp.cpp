/*
 * Turns STOMP frames into bytes and back, and exchanges them with a broker over TLS from a worker
 * thread. Outgoing frames are encoded and written until the socket has taken them whole; incoming
 * bytes gather in the reader, which gives out a frame only once it is complete. Connecting comes
 * first, because writing and waiting for frames fail without an open socket. The worker loop owns
 * the client and takes queued jobs before it polls for messages; the mutex guards the queue, the
 * listener and the stop flag shared with the calling threads.
 */
#include "programs/parlavo/ClienteStomp.h"

#include "programs/parlavo/ErrosRede.h"

#include <QEventLoop>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <future>

QString TQuadroStomp::Cabecalho(const QString& nome) const {
    for (const auto& c : cabecalhos)
        if (c.first == nome) return c.second;
    return {};
}

bool TQuadroStomp::Tem(const QString& nome) const {
    for (const auto& c : cabecalhos)
        if (c.first == nome) return true;
    return false;
}

// Works in one pass, so a backslash added by one escape is not escaped again: "a:b" becomes
// "a\cb".
QString EscapaCabecalhoStomp(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'\\': r += QStringLiteral("\\\\"); break;
        case u'\r': r += QStringLiteral("\\r"); break;
        case u'\n': r += QStringLiteral("\\n"); break;
        case u':': r += QStringLiteral("\\c"); break;
        default: r += c;
        }
    }
    return r;
}

QString DesescapaCabecalhoStomp(const QString& texto, bool* ok) {
    if (ok) *ok = true;
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('\\')) {
            r += c;
            continue;
        }
        // A backslash at the very end leaves a null character here, which falls to the default
        // case like an undefined escape. Taking the pair together makes an escaped backslash
        // followed by "n" give a backslash and an "n", not a line feed.
        const QChar s = i + 1 < texto.size() ? texto.at(++i) : QChar();
        switch (s.unicode()) {
        case u'\\': r += QLatin1Char('\\'); break;
        case u'r': r += QLatin1Char('\r'); break;
        case u'n': r += QLatin1Char('\n'); break;
        case u'c': r += QLatin1Char(':'); break;
        default:
            if (ok) *ok = false;  // an undefined escape is an error of the sender
            r += c;
            if (!s.isNull()) r += s;
        }
    }
    return r;
}

// Encoding and reading share this test, so the login frames pass raw in either direction.
static bool semEscape(const QByteArray& comando) { return comando == "CONNECT" || comando == "CONNECTED"; }

QByteArray CodificaQuadroStomp(const TQuadroStomp& quadro) {
    const bool cru = semEscape(quadro.comando);
    QByteArray r = quadro.comando + '\n';
    for (const auto& c : quadro.cabecalhos) {
        r += (cru ? c.first : EscapaCabecalhoStomp(c.first)).toUtf8();
        r += ':';
        r += (cru ? c.second : EscapaCabecalhoStomp(c.second)).toUtf8();
        r += '\n';
    }
    r += '\n';
    r += quadro.corpo;
    // Appended as a single char: as a string literal the NUL would count as empty and the frame
    // would go out without its end.
    r += '\0';
    return r;
}

// Consumes a frame only when it is whole. Until then the bytes stay buffered, the next call scans
// them again, and the caller's frame is left untouched.
bool TLeitorQuadrosStomp::Proximo(TQuadroStomp& quadro, QString* erro) {
    // Line ends between frames are heart-beats.
    int inicio = 0;
    while (inicio < m_buffer.size() && (m_buffer.at(inicio) == '\n' || m_buffer.at(inicio) == '\r')) ++inicio;
    if (inicio) m_buffer.remove(0, inicio);
    if (m_buffer.isEmpty()) return false;
    int fimCabecalho = -1, tamanhoSeparador = 0;
    // The header ends at an empty line, which may be LF LF or LF CR LF. The separator's length, 2
    // or 3, is kept because the body starts right after it; a CR before the first LF is chopped
    // with its line below.
    for (int i = 0; i + 1 < m_buffer.size(); ++i) {
        if (m_buffer.at(i) != '\n') continue;
        if (m_buffer.at(i + 1) == '\n') {
            fimCabecalho = i;
            tamanhoSeparador = 2;
            break;
        }
        if (m_buffer.at(i + 1) == '\r' && i + 2 < m_buffer.size() && m_buffer.at(i + 2) == '\n') {
            fimCabecalho = i;
            tamanhoSeparador = 3;
            break;
        }
    }
    if (fimCabecalho < 0) return false;
    QList<QByteArray> linhas = m_buffer.left(fimCabecalho).split('\n');
    for (QByteArray& l : linhas)
        if (l.endsWith('\r')) l.chop(1);
    TQuadroStomp q;
    q.comando = linhas.takeFirst();
    const bool cru = semEscape(q.comando);
    qint64 tamanho = -1;
    for (const QByteArray& l : linhas) {
        // Splits at the first colon only, since an unescaped CONNECTED value may hold more:
        // "message:a:b" gives "message" and "a:b".
        const int doisPontos = l.indexOf(':');
        if (doisPontos < 0) continue;
        const QString nomeBruto = QString::fromUtf8(l.left(doisPontos));
        const QString valorBruto = QString::fromUtf8(l.mid(doisPontos + 1));
        const QString nome = cru ? nomeBruto : DesescapaCabecalhoStomp(nomeBruto);
        const QString valor = cru ? valorBruto : DesescapaCabecalhoStomp(valorBruto);
        if (nome == QLatin1String("content-length") && tamanho < 0) tamanho = valor.trimmed().toLongLong();
        q.cabecalhos.append({nome, valor});
    }
    const int inicioCorpo = fimCabecalho + tamanhoSeparador;
    int fim;
    if (tamanho >= 0) {
        // Counts bytes, so the body may itself hold NULs; the 1 is the closing NUL. For MESSAGE
        // with "content-length:3" and LF line ends, the header ends at 24, the body starts at 26,
        // 30 bytes are needed and the NUL must be at 29.
        if (m_buffer.size() < inicioCorpo + tamanho + 1) return false;
        fim = int(inicioCorpo + tamanho);
        if (m_buffer.at(fim) != '\0') {
            if (erro) *erro = QStringLiteral("Quadro STOMP malformado: falta o fim do corpo.");
            // With the length wrong, the start of the next frame cannot be told, so everything
            // buffered is dropped.
            m_buffer.clear();
            return false;
        }
    } else {
        fim = m_buffer.indexOf('\0', inicioCorpo);
        if (fim < 0) return false;
    }
    q.corpo = m_buffer.mid(inicioCorpo, fim - inicioCorpo);
    m_buffer.remove(0, fim + 1);
    quadro = q;
    return true;
}

TClienteStomp::TClienteStomp() = default;
TClienteStomp::~TClienteStomp() {
    if (m_socket) m_socket->abort();
}

bool TClienteStomp::Conectado() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

QString TClienteStomp::textoErroSocket() const {
    if (!m_socket) return QStringLiteral("Sem conexão com o servidor de mensagens.");
    const TErroRede tipo = ErroRedeSocket(m_socket->error());
    const QString detalhe = QStringLiteral("Servidor de mensagens: ") + m_socket->errorString();
    return TextoErroRede(tipo, detalhe);
}

bool TClienteStomp::escreve(const QByteArray& bytes, QString* erro) {
    if (!Conectado()) {
        if (erro) *erro = TextoErroRede(TErroRede::Perdida, QStringLiteral("Servidor de mensagens: conexão encerrada."));
        return false;
    }
    m_socket->write(bytes);
    // No event loop flushes the socket on this path, so the bytes are pushed out here. The 15
    // seconds limit each wait, not the whole write.
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(15000)) {
            if (erro) *erro = textoErroSocket();
            return false;
        }
    m_ultimoEnvio.restart();
    return true;
}

bool TClienteStomp::Conecta(const TConfigStomp& config, QString* erro) {
    m_socket = std::make_unique<QSslSocket>();
    // A fresh reader, so half a frame left from an earlier connection cannot run into the new
    // one's first answer.
    m_leitor = TLeitorQuadrosStomp();
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!config.arquivoCA.isEmpty()) {
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(config.arquivoCA, QSsl::Pem);
        // A missing or unreadable file ends the attempt here instead of falling back to the
        // system's store.
        if (ca.isEmpty()) {
            if (erro) *erro = QStringLiteral("Certificado do servidor de mensagens não encontrado: %1").arg(config.arquivoCA);
            return false;
        }
        ssl.setCaCertificates(ca);
    }
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(ssl);
    m_socket->connectToHostEncrypted(config.host, config.porta);
    if (!m_socket->waitForEncrypted(config.tempoConexaoMs)) {
        if (erro) *erro = textoErroSocket();
        m_socket->abort();
        return false;
    }
    TQuadroStomp connect;
    connect.comando = "CONNECT";
    connect.Com(QStringLiteral("accept-version"), QStringLiteral("1.2"))
        .Com(QStringLiteral("host"), config.host)
        .Com(QStringLiteral("login"), config.login)
        .Com(QStringLiteral("passcode"), config.passcode)
        .Com(QStringLiteral("heart-beat"), QStringLiteral("%1,%1").arg(config.heartBeatMs));
    // Clears the interval of an earlier connection, so no heart-beat goes out before the server
    // has answered CONNECT.
    m_heartBeatMs = 0;
    if (!escreve(CodificaQuadroStomp(connect), erro)) return false;
    TQuadroStomp resposta;
    QString falha;
    if (!Recebe(resposta, config.tempoConexaoMs, &falha)) {
        if (erro) *erro = falha.isEmpty() ? TextoErroRede(TErroRede::TempoEsgotado, QStringLiteral("Servidor de mensagens: sem resposta."))
                                          : falha;
        m_socket->abort();
        return false;
    }
    if (resposta.comando != "CONNECTED") {
        if (erro)
            *erro = QStringLiteral("O servidor de mensagens recusou a conexão: %1")
                        .arg(resposta.Cabecalho(QStringLiteral("message")).trimmed());
        m_socket->abort();
        return false;
    }
    // We beat at the larger of our interval and the one the server wants to hear.
    const QStringList hb = resposta.Cabecalho(QStringLiteral("heart-beat")).split(QLatin1Char(','));
    const int servidorQuer = hb.size() == 2 ? hb[1].trimmed().toInt() : 0;
    // Zero on either side turns our heart-beats off. With 1000 configured and "0,5000" answered,
    // the interval is 5000.
    m_heartBeatMs = config.heartBeatMs > 0 && servidorQuer > 0 ? std::max(config.heartBeatMs, servidorQuer) : 0;
    return true;
}

bool TClienteStomp::Envia(const TQuadroStomp& quadro, QString* erro) { return escreve(CodificaQuadroStomp(quadro), erro); }

void TClienteStomp::MantemViva() {
    if (m_heartBeatMs > 0 && Conectado() && m_ultimoEnvio.isValid() && m_ultimoEnvio.elapsed() >= m_heartBeatMs / 2)
        escreve(QByteArrayLiteral("\n"), nullptr);
}

bool TClienteStomp::Recebe(TQuadroStomp& quadro, int ms, QString* erro) {
    if (erro) erro->clear();
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        QString malformado;
        // Tried before the connection test, so frames already buffered are still delivered after
        // the server has closed.
        if (m_leitor.Proximo(quadro, &malformado)) return true;
        if (!malformado.isEmpty()) {
            if (erro) *erro = malformado;
            return false;
        }
        if (!Conectado()) {
            if (erro) *erro = textoErroSocket();
            return false;
        }
        const qint64 resta = ms - relogio.elapsed();
        if (resta <= 0) return false;
        MantemViva();
        // Waits in short slices so that MantemViva() gets its turn: at an interval of 1000 a slice
        // is 250 ms and the beat falls due after 500 ms of silence. Intervals under 4 would give
        // 0, hence the minimum of 1 below.
        const int fatia = int(std::min<qint64>(resta, m_heartBeatMs > 0 ? m_heartBeatMs / 4 : 100));
        // Bytes the socket already holds are taken at once, because waitForReadyRead() waits for
        // new ones.
        if (m_socket->bytesAvailable() > 0 || m_socket->waitForReadyRead(std::max(fatia, 1)))
            m_leitor.Acrescenta(m_socket->readAll());
    }
}

void TClienteStomp::Desconecta(int ms) {
    if (!Conectado()) {
        m_socket.reset();
        return;
    }
    TQuadroStomp d;
    d.comando = "DISCONNECT";
    const QString recibo = QStringLiteral("desconecta-%1").arg(++m_recibo);
    d.Com(QStringLiteral("receipt"), recibo);
    if (Envia(d)) {
        QElapsedTimer relogio;
        relogio.start();
        TQuadroStomp r;
        // Other frames that arrive before the receipt are read and dropped. Each pass waits only
        // for what is left of ms.
        while (relogio.elapsed() < ms && Recebe(r, int(ms - relogio.elapsed())))
            if (r.comando == "RECEIPT" && r.Cabecalho(QStringLiteral("receipt-id")) == recibo) break;
    }
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->waitForDisconnected(500);
    m_socket.reset();
}

TLinhaMensageria::TLinhaMensageria() {
    // Started in the constructor's body, when the mutex, the queue and the flag that laco() uses,
    // declared after m_thread, already exist.
    m_thread.reset(QThread::create([this] { laco(); }));
    m_thread->start();
}

TLinhaMensageria::~TLinhaMensageria() { Para(); }

void TLinhaMensageria::laco() {
    TClienteStomp cliente;
    for (;;) {
        std::function<void(TClienteStomp&)> job;
        std::function<void(const TQuadroStomp&)> aoReceber;
        {
            std::unique_lock<std::mutex> lk(m_mutex);
            // Sleeps only while disconnected; with a connection open the loop must go on to
            // Recebe(), which reads and sends the heart-beats. A new job may then wait for that
            // poll of up to 100 ms to end.
            if (!cliente.Conectado()) m_cv.wait(lk, [this] { return m_parar || !m_jobs.empty(); });
            // Jobs go before the stop flag, so those queued before Para() still run and their
            // callers get an answer.
            if (!m_jobs.empty()) {
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            } else if (m_parar) {
                break;
            }
            // Copied under the lock and called without it, so the listener may itself call
            // Escuta(). A call already under way finishes with the old listener.
            aoReceber = m_aoReceber;
        }
        if (job) {
            job(cliente);
            continue;
        }
        // Between jobs: what arrives goes to the listener; heart-beats keep the connection.
        TQuadroStomp q;
        if (cliente.Recebe(q, 100) && q.comando == "MESSAGE" && aoReceber) aoReceber(q);
    }
    cliente.Desconecta(1000);
}

// Must not be called from a job or the listener: the thread would wait for itself.
bool TLinhaMensageria::Executa(const std::function<bool(TClienteStomp&)>& job) {
    auto promessa = std::make_shared<std::promise<bool>>();
    std::future<bool> resultado = promessa->get_future();
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_parar) return false;
        // The promise is shared because std::function needs a copyable closure. The job is held by
        // reference, which holds good because this call does not return before the promise is set.
        m_jobs.push_back([promessa, &job](TClienteStomp& c) {
            bool ok = false;
            try {
                ok = job(c);
            } catch (...) {
                ok = false;
            }
            promessa->set_value(ok);
        });
    }
    m_cv.notify_all();
    // The window keeps serving its events (timers, buttons, repaints) while the broker answers.
    QEventLoop laco;
    QTimer espia;
    espia.setInterval(5);
    QObject::connect(&espia, &QTimer::timeout, &laco, [&] {
        if (resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready) laco.quit();
    });
    espia.start();
    // Skips the event loop when the job has already ended. Events served in it may call Executa()
    // again, and then the inner call must end before this one can return.
    if (resultado.wait_for(std::chrono::seconds(0)) != std::future_status::ready) laco.exec();
    return resultado.get();
}

void TLinhaMensageria::Escuta(std::function<void(const TQuadroStomp&)> aoReceber) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_aoReceber = std::move(aoReceber);
}

// Can be called again, as the destructor does after an explicit call. The flag changes under the
// mutex so that the sleeping loop cannot miss it between its test and its wait.
void TLinhaMensageria::Para() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_parar = true;
        m_aoReceber = nullptr;
    }
    m_cv.notify_all();
    if (m_thread && m_thread->isRunning()) m_thread->wait();
}
