/*
 * Runs one HTTP request through libcurl on a worker thread and lets another thread poll for the
 * answer. Inicia starts corpo on that thread; corpo calls the virtual Execute, which sends a GET
 * or a POST by Metodo and leaves the body in Resposta. Only then is m_terminou set, and until it
 * is the accessors return nothing. The time-outs are read by the worker, so they are set before
 * Inicia. StatusGet makes its GET on the caller's own thread and returns just the status.
 */
#include "central/ConexaoWeb.h"

#include <QtGlobal>
#include <curl/curl.h>

namespace {

// libcurl hands over the body in pieces, so each is appended; returning a count other than the one
// received would abort the transfer.
size_t acumula(char* dados, size_t tam, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tam * n));
    return tam * n;
}

void iniciaCurl() {
    // Once, on the creating thread, before any worker uses the library.
    static const bool iniciada = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciada;
}

// Owns the handle and the header list for one request. libcurl keeps plain pointers to cabecalhos,
// corpo and resposta, so the object must stay in place until the transfer ends. curl may be null:
// callers test it before configura.
struct TPedidoCurl {
    CURL* curl = curl_easy_init();
    curl_slist* cabecalhos = nullptr;
    QByteArray url, corpo, resposta;
    ~TPedidoCurl() {
        if (cabecalhos) curl_slist_free_all(cabecalhos);
        if (curl) curl_easy_cleanup(curl);
    }
    void configura(const QString& endereco, int conexaoSeg, int limiteSeg) {
        url = endereco.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A status of 400 or above becomes an error, so executa returns empty instead of the error
        // page.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // The connect limit never exceeds the whole limit: 10 and 15 give 10, 15 and 5 give 5. The
        // floor of 1 matters because libcurl reads 0 as its default connect time-out and, for the
        // whole request, as no limit.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMax(1, qMin(conexaoSeg, limiteSeg))));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(qMax(1, limiteSeg)));
        // Keeps libcurl from using signals for time-outs, which does not work with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, acumula);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    }
    // The body on success; empty on any failure (no connection, time-out, error status).
    QByteArray executa() {
        if (cabecalhos) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
        return curl_easy_perform(curl) == CURLE_OK ? resposta : QByteArray();
    }
};

bool letraOuDigito(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

ConexaoWeb::ConexaoWeb(QString url) : URL(std::move(url)), Metodo(0) {}

ConexaoWeb::ConexaoWeb(QString url, QString conteudo, bool json)
    : JSON(json), URL(std::move(url)), Conteudo(std::move(conteudo)), Metodo(1) {}

ConexaoWeb::~ConexaoWeb() {
    if (m_thread.joinable()) m_thread.join();
}

std::unique_ptr<ConexaoWeb> ConexaoWeb::Create(bool createSuspended, const QString& url) {
    auto c = std::make_unique<ConexaoWeb>(url);
    if (!createSuspended) c->Inicia();
    return c;
}

ConexaoWeb* ConexaoWeb::CreatePost(bool createSuspended, bool freeOnTerminate, const QString& url, const QString& conteudo) {
    return CreatePostJSON(createSuspended, freeOnTerminate, url, conteudo, false);
}

ConexaoWeb* ConexaoWeb::CreatePostJSON(bool createSuspended, bool freeOnTerminate, const QString& url, const QString& conteudo,
                                       bool json) {
    auto* c = new ConexaoWeb(url, conteudo, json);
    // Set before Inicia, which reads it to choose between a detached and a joinable thread.
    c->m_liberaAoTerminar = freeOnTerminate;
    if (!createSuspended) c->Inicia();
    return c;
}

void ConexaoWeb::Inicia() {
    if (m_iniciada.exchange(true)) return;
    iniciaCurl();
    // An object that frees itself may be gone before this returns: its thread is not kept.
    if (m_liberaAoTerminar) std::thread([this] { corpo(); }).detach();
    else m_thread = std::thread([this] { corpo(); });
}

void ConexaoWeb::corpo() {
    try {
        Execute();
    } catch (...) {
        // A failure of any kind ends the request without an answer.
        Resposta.clear();
    }
    // Every path ends here: the poller sees the answer no later than the flag.
    m_terminou.store(true, std::memory_order_release);
    // An object with an owner still exists here although the flag is already set, because its
    // destructor joins this thread before the members go.
    if (m_liberaAoTerminar) delete this;
}

QString ConexaoWeb::RetornaResposta() const { return Terminou() ? QString::fromUtf8(Resposta) : QString(); }

void ConexaoWeb::Execute() {
    if (Metodo == 0) ExecutaGet();
    else if (Metodo == 1) ExecutaPost();
}

void ConexaoWeb::ExecutaGet() {
    Resposta.clear();
    TPedidoCurl p;
    if (!p.curl) return;
    p.configura(URL, TempoConexaoSeg, TempoLimiteSeg);
    curl_easy_setopt(p.curl, CURLOPT_HTTPGET, 1L);
    Resposta = p.executa();
}

void ConexaoWeb::ExecutaPost() {
    Resposta.clear();
    TPedidoCurl p;
    if (!p.curl) return;
    p.configura(URL, TempoConexaoSeg, TempoLimiteSeg);
    p.corpo = CorpoFormulario(Conteudo);
    p.cabecalhos = curl_slist_append(p.cabecalhos, JSON ? "Content-Type: application/json"
                                                        : "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(p.curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(p.curl, CURLOPT_POST, 1L);
    // libcurl does not copy this buffer; p.corpo outlives the transfer.
    curl_easy_setopt(p.curl, CURLOPT_POSTFIELDS, p.corpo.constData());
    curl_easy_setopt(p.curl, CURLOPT_POSTFIELDSIZE, long(p.corpo.size()));
    Resposta = p.executa();
}

QByteArray ConexaoWeb::CorpoFormulario(const QString& linha) {
    const QByteArray bruta = linha.toUtf8();
    const qsizetype igual = bruta.indexOf('=');
    QByteArray r;
    if (igual < 0) {
        r = bruta;
    } else {
        r = bruta.left(igual + 1);
        static const char hex[] = "0123456789ABCDEF";
        for (const char ch : bruta.mid(igual + 1)) {
            // Unsigned, so that bytes from 0x80 up give a valid table index: "ã" is C3 A3 in UTF-8
            // and becomes "%C3%A3".
            const auto c = static_cast<unsigned char>(ch);
            if (letraOuDigito(c)) r += char(c);
            else if (c == ' ') r += '+';
            else r += '%', r += hex[c >> 4], r += hex[c & 0x0F];
        }
    }
    return r.trimmed();
}

int StatusGet(const QString& url, int tempoLimiteSeg) {
    iniciaCurl();
    TPedidoCurl p;
    if (!p.curl) return 0;
    p.configura(url, tempoLimiteSeg, tempoLimiteSeg);
    // Undoes the setting made by configura, so a 404 is returned as 404 and not as 0.
    curl_easy_setopt(p.curl, CURLOPT_FAILONERROR, 0L);
    if (curl_easy_perform(p.curl) != CURLE_OK) return 0;
    long status = 0;
    curl_easy_getinfo(p.curl, CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}
