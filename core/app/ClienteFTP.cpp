/*
 * Runs FTP steps over libcurl on one easy handle that is kept between calls, so that its open
 * connection can be used again. Conecta creates the state and proves the login; listing, download
 * and deletion then each call prepara, add their own options and finish with executa. That order
 * matters, because prepara clears whatever options the previous step set. A failed libcurl step
 * leaves executa as an EErroFTP, which Conecta turns into false and a message, while the other
 * operations let it reach the caller.
 */
#include "core/app/ClienteFTP.h"

#include "core/text/LogFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <curl/curl.h>

// Holds what must outlive a single call: libcurl writes into the error buffer and reads the
// command list during the transfer without copying either. The destructor releases both the list
// and the handle, and releasing the handle closes its connection.
struct TClienteFTP::TEstado {
    CURL* curl = nullptr;
    curl_slist* comandos = nullptr;
    char erro[CURL_ERROR_SIZE] = {};
    QByteArray url, usuario, senha, ca;
    ~TEstado() {
        if (comandos) curl_slist_free_all(comandos);
        if (curl) curl_easy_cleanup(curl);
    }
};

namespace {

// The failures of a data connection: the server refused the passive or active set-up, or the
// connection it asked for could not be made or went silent.
bool falhaDeDados(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return true;
    default:
        return false;
    }
}

QString mensagem(CURLcode c, const char* detalhe) {
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("O servidor FTP não foi encontrado.");
    case CURLE_LOGIN_DENIED: return QStringLiteral("O servidor FTP recusou o usuário ou a senha.");
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("O servidor FTP não ofereceu conexão segura (TLS). A senha não foi enviada.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O certificado do servidor FTP não é válido. A senha não foi enviada.");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("O servidor FTP não respondeu a tempo.");
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("O arquivo não foi encontrado no servidor FTP.");
    default: break;
    }
    // The error buffer can be empty after a failure; libcurl's general text for the code is used
    // then.
    const QString texto = QString::fromUtf8(detalhe && *detalhe ? detalhe : curl_easy_strerror(c));
    return QStringLiteral("Falha na comunicação com o servidor FTP: ") + texto;
}

// Each segment of an absolute path escaped, after "%2F" so that the path starts at the server's root.
QByteArray caminhoUrl(CURL* curl, const QString& caminho) {
    // "/Envio/a b.zip" becomes "/%2FEnvio/a%20b.zip". Escaping by segment keeps the separators as
    // slashes; escaping the whole path would encode them too.
    QByteArray r = "/%2F";
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < partes.size(); ++i) {
        const QByteArray bruto = partes[i].toUtf8();
        char* e = curl_easy_escape(curl, bruto.constData(), int(bruto.size()));
        if (i) r += '/';
        r += e;
        curl_free(e);
    }
    // The closing slash must survive the split, because libcurl takes a URL that ends in one as a
    // folder to list and not as a file to fetch.
    if (caminho.endsWith(QLatin1Char('/')) && !partes.isEmpty()) r += '/';
    return r;
}

// Returning the full count tells libcurl that the data was taken; any other count would stop the
// transfer with a write error.
size_t descarta(char*, size_t tamanho, size_t n, void*) { return tamanho * n; }
size_t acumula(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}
// A failed write gives -1 and a partial one a smaller count. Either differs from what libcurl
// passed in, so the transfer ends with an error instead of leaving a gap in the file.
size_t grava(char* dados, size_t tamanho, size_t n, void* destino) {
    return size_t(static_cast<QSaveFile*>(destino)->write(dados, qint64(tamanho * n)));
}

// A name a server hands us goes back to it only as a plain path.
void exigeCaminhoSimples(const QString& caminho) {
    // An FTP command ends at its line break and a C string at its zero, so a name holding one of
    // these would reach the server as something other than one path. The check runs before
    // anything is sent.
    for (QChar c : caminho)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            throw EErroFTP(QStringLiteral("Nome de arquivo inválido no servidor FTP."), int(CURLE_BAD_FUNCTION_ARGUMENT), false);
}

}  // namespace

TClienteFTP::TClienteFTP() { curl_global_init(CURL_GLOBAL_DEFAULT); }

TClienteFTP::~TClienteFTP() { Desconecta(); }

// Can be called repeatedly, also with no state: deleting a null pointer does nothing. Conecta uses
// it to start afresh and to clean up after a failure.
void TClienteFTP::Desconecta() {
    delete m_estado;
    m_estado = nullptr;
    m_conectado = false;
}

// Needs m_estado to exist. Options particular to a step have to be set after this call, since the
// reset would wipe them.
void TClienteFTP::prepara(const QString& caminho) {
    TEstado& e = *m_estado;
    // A reset keeps the handle's open connection, which the next step takes up again.
    curl_easy_reset(e.curl);
    // The reset has already made the handle forget the previous command list, so it can be freed
    // here.
    if (e.comandos) {
        curl_slist_free_all(e.comandos);
        e.comandos = nullptr;
    }
    e.erro[0] = 0;
    e.url = "ftp://" + m_conta.host.trimmed().toUtf8() + ":" + QByteArray::number(m_conta.porta) + caminhoUrl(e.curl, caminho);
    curl_easy_setopt(e.curl, CURLOPT_URL, e.url.constData());
    curl_easy_setopt(e.curl, CURLOPT_ERRORBUFFER, e.erro);
    curl_easy_setopt(e.curl, CURLOPT_USERNAME, e.usuario.constData());
    curl_easy_setopt(e.curl, CURLOPT_PASSWORD, e.senha.constData());
    curl_easy_setopt(e.curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(e.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // With 2 the certificate must also carry the name of the host being reached. When no
    // certificate file is given, libcurl's default store stays in force.
    curl_easy_setopt(e.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!e.ca.isEmpty()) curl_easy_setopt(e.curl, CURLOPT_CAINFO, e.ca.constData());
    // Keeps libcurl from using signals for its time-outs, which would be a problem in a program
    // with several threads.
    curl_easy_setopt(e.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e.curl, CURLOPT_CONNECTTIMEOUT, long(m_conta.tempoConexaoSeg));
    curl_easy_setopt(e.curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_conta.tempoOciosoSeg));
    curl_easy_setopt(e.curl, CURLOPT_ACCEPTTIMEOUT_MS, long(m_conta.tempoOciosoSeg) * 1000L);
    // The two options work as a pair: less than one byte per second during tempoOciosoSeg seconds
    // ends the step as timed out.
    curl_easy_setopt(e.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e.curl, CURLOPT_LOW_SPEED_TIME, long(m_conta.tempoOciosoSeg));
    // Active mode: the server connects back to the address of the control connection.
    if (!m_passivo) curl_easy_setopt(e.curl, CURLOPT_FTPPORT, "-");
    // The default sink, since libcurl would otherwise write to standard output. ListaNomes and
    // Baixa replace it afterwards.
    curl_easy_setopt(e.curl, CURLOPT_WRITEFUNCTION, descarta);
}

void TClienteFTP::executa(const QString& passo) {
    const CURLcode c = curl_easy_perform(m_estado->curl);
    if (c == CURLE_OK) return;
    // The message is built now because the next prepara empties the error buffer. After a failure
    // the state is kept, so a later step can still be tried, and libcurl opens a new connection if
    // it needs one.
    const EErroFTP erro(mensagem(c, m_estado->erro), int(c), falhaDeDados(c));
    // The server, the step and the error only: the account's password never reaches the log.
    GravaLogSQL(QStringLiteral("FTP %1 (%2): %3").arg(passo, m_conta.host, erro.Mensagem()));
    // Whatever the server still holds is no longer trusted to be logged in.
    if (!falhaDeDados(c)) m_conectado = false;
    throw erro;
}

bool TClienteFTP::Conecta(const TContaFTP& conta, bool passivo, QString* erro) {
    Desconecta();
    m_conta = conta;
    m_passivo = passivo;
    m_estado = new TEstado;
    m_estado->curl = curl_easy_init();
    if (!m_estado->curl) {
        if (erro) *erro = QStringLiteral("Não foi possível preparar a conexão FTP.");
        Desconecta();
        return false;
    }
    m_estado->usuario = conta.usuario.toUtf8();
    m_estado->senha = conta.senha.toUtf8();
    m_estado->ca = QFile::encodeName(conta.arquivoCA);
    try {
        // Reaching the root without a transfer: greeting, TLS, login.
        prepara(QStringLiteral("/"));
        // Without this the step would go on to list the root folder, which needs a data
        // connection.
        curl_easy_setopt(m_estado->curl, CURLOPT_NOBODY, 1L);
        m_conectado = true;
        executa(QStringLiteral("conexão"));
    } catch (const EErroFTP& e) {
        if (erro) *erro = e.Mensagem();
        Desconecta();
        return false;
    }
    if (erro) erro->clear();
    return true;
}

std::vector<QString> TClienteFTP::ListaNomes(const QString& pasta) {
    if (!m_estado) throw EErroFTP(QStringLiteral("Não há conexão com o servidor FTP."), int(CURLE_FAILED_INIT), false);
    exigeCaminhoSimples(pasta);
    QByteArray lista;
    prepara(pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/'));
    curl_easy_setopt(m_estado->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(m_estado->curl, CURLOPT_WRITEFUNCTION, acumula);
    curl_easy_setopt(m_estado->curl, CURLOPT_WRITEDATA, &lista);
    executa(QStringLiteral("lista"));
    std::vector<QString> nomes;
    // Lines end in CR LF: splitting at the line feed leaves the return for trimmed() to remove.
    // "a.zip\r\nb.zip\r\n" gives three pieces, and the empty last one is dropped, leaving two
    // names.
    for (const QByteArray& linha : lista.split('\n')) {
        const QString nome = QString::fromUtf8(linha).trimmed();
        if (!nome.isEmpty()) nomes.push_back(nome);
    }
    return nomes;
}

void TClienteFTP::Baixa(const QString& caminhoRemoto, const QString& destino) {
    if (!m_estado) throw EErroFTP(QStringLiteral("Não há conexão com o servidor FTP."), int(CURLE_FAILED_INIT), false);
    exigeCaminhoSimples(caminhoRemoto);
    // The data goes to a temporary file beside the target, and opening it before the transfer
    // means that an unwritable folder fails without contacting the server.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw EErroFTP(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino), int(CURLE_WRITE_ERROR), false);
    prepara(caminhoRemoto);
    curl_easy_setopt(m_estado->curl, CURLOPT_WRITEFUNCTION, grava);
    curl_easy_setopt(m_estado->curl, CURLOPT_WRITEDATA, &arquivo);
    try {
        executa(QStringLiteral("download"));
    } catch (...) {
        // Discards the partial data, so a file already at the target stays as it was.
        arquivo.cancelWriting();
        throw;
    }
    if (!arquivo.commit())
        throw EErroFTP(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino), int(CURLE_WRITE_ERROR), false);
}

void TClienteFTP::Apaga(const QString& caminhoRemoto) {
    if (!m_estado) throw EErroFTP(QStringLiteral("Não há conexão com o servidor FTP."), int(CURLE_FAILED_INIT), false);
    exigeCaminhoSimples(caminhoRemoto);
    prepara(QStringLiteral("/"));
    // The command carries the path as it is, without the URL's escapes, because the server reads
    // this text directly. libcurl sends it after the login, and a refusal by the server makes the
    // step fail and throw.
    const QByteArray comando = "DELE " + caminhoRemoto.toUtf8();
    m_estado->comandos = curl_slist_append(nullptr, comando.constData());
    curl_easy_setopt(m_estado->curl, CURLOPT_QUOTE, m_estado->comandos);
    curl_easy_setopt(m_estado->curl, CURLOPT_NOBODY, 1L);
    executa(QStringLiteral("exclusão"));
}
