/*
 * Downloads the news feed over HTTP and stores it as a file. TRecebeFeedPortal::Inicia starts a
 * low-priority thread whose run() calls BaixaFeedPortal, which gathers the whole answer in memory,
 * checks that it parses as XML and only then writes it. The caller supplies address and path,
 * normally from EnderecoFeedPortal and CaminhoArquivoFeedPortal.
 */
#include "core/app/FeedPortal.h"

#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"

#include <QDomDocument>
#include <QSaveFile>
#include <curl/curl.h>

const QString NomeArquivoFeedPortal = QStringLiteral("FeedPortalVandorel.XML");

QString CaminhoArquivoFeedPortal() { return Pastas::ArquivoDados(NomeArquivoFeedPortal); }

QString EnderecoFeedPortal(bool traducaoAtiva) {
    return traducaoAtiva ? LeIniSistema(QStringLiteral("Portal"), QStringLiteral("FeedEspanhol"),
                                        QStringLiteral("https://www.vandorel.com.br/es/feed/"))
                         : LeIniSistema(QStringLiteral("Portal"), QStringLiteral("FeedPortugues"),
                                        QStringLiteral("https://www.vandorel.com.br/feed/"));
}

namespace {
// libcurl calls this once per block received; returning any count other than tam * n would make it
// abort the transfer.
size_t acumula(char* dados, size_t tam, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tam * n));
    return tam * n;
}
}  // namespace

bool BaixaFeedPortal(const QString& endereco, const QString& arquivo, int tempoLimiteSeg) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    QByteArray corpo;
    const QByteArray url = endereco.toUtf8();
    curl_slist* cabecalhos = nullptr;
    cabecalhos = curl_slist_append(cabecalhos, "Accept: text/html, */*");
    cabecalhos = curl_slist_append(cabecalhos, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; IndyLibrary)");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // An HTTP status of 400 or above becomes an error, so an error page never reaches the parser.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Connecting gets at most 15 seconds of the total: a limit of 30 gives 15, a limit of 10 gives
    // 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMin(tempoLimiteSeg, 15)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(tempoLimiteSeg));
    // Time-outs must not use signals, since this runs outside the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, acumula);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corpo);
    const CURLcode r = curl_easy_perform(curl);
    // libcurl does not copy the header list, so it is freed only after the transfer.
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    if (r != CURLE_OK || corpo.isEmpty()) return false;
    // The document decides its own encoding; it is kept as it came once it parses.
    QDomDocument doc;
    if (!doc.setContent(corpo)) return false;
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) return false;
    if (saida.write(corpo) != corpo.size()) {
        saida.cancelWriting();
        return false;
    }
    // QSaveFile writes to a temporary file; the old feed is replaced only by this commit.
    return saida.commit();
}

TRecebeFeedPortal::TRecebeFeedPortal(QString endereco, QString arquivo)
    : m_endereco(std::move(endereco)), m_arquivo(std::move(arquivo)) {
    // The object belongs to the thread that created it, whose event loop does the deletion; a
    // pointer kept from Inicia is not valid after that.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TRecebeFeedPortal* TRecebeFeedPortal::Inicia(const QString& endereco, const QString& arquivo) {
    auto* t = new TRecebeFeedPortal(endereco, arquivo);
    t->start(QThread::LowPriority);
    return t;
}

void TRecebeFeedPortal::run() { m_sucesso = BaixaFeedPortal(m_endereco, m_arquivo); }
