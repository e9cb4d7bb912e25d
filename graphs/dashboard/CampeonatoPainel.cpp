/*
 * Gets the farm's championship status from a web service and turns the JSON answer into the texts
 * and flags of a page. EnderecoCampeonato builds the address, TConsultaCampeonato::Inicia runs
 * BuscaCampeonato on another thread, and Concluida lets the caller poll for the end before taking
 * the answer. MontaTelaCampeonato then parses it through TObjetoPremiale; a failed request gives
 * an empty body, which does not parse and leaves the page as Indisponivel.
 */
#include "graphs/dashboard/CampeonatoPainel.h"

#include "core/text/Traduz.h"
#include "core/util/SistemaIni.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrlQuery>
#include <curl/curl.h>

// Values go through QVariant, so a number sent as 12 or as "12" reads alike and a missing key
// gives zero or false. For a non-participant the position, state and flag fields are left
// untouched.
bool TObjetoPremiale::LeJSON(const QString& texto) {
    if (texto.isEmpty()) return false;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    const auto letra = [&](const char* chave) {
        const QString s = o.value(QLatin1String(chave)).toVariant().toString();
        return s.isEmpty() ? QChar() : s.at(0);
    };
    const auto inteiro = [&](const char* chave) { return o.value(QLatin1String(chave)).toVariant().toInt(); };
    participante = o.value(QStringLiteral("ehParticipante")).toVariant().toBool();
    totalBrasilInscritas = inteiro("totalBrasilInscritas");
    // A missing or empty status keeps the former value, 'A' on a new object.
    if (const QChar s = letra("statusEdicao"); !s.isNull()) statusEdicao = s;
    if (participante) {
        flagSituacao = letra("flagSituacao");
        flagConsistenciaDados = letra("flagConsistenciaDados");
        nomeEstado = o.value(QStringLiteral("nomeEstado")).toString();
        posicaoBrasil = inteiro("posicaoBrasil");
        posicaoEstado = inteiro("posicaoEstado");
        totalBrasil = inteiro("totalBrasil");
        totalEstado = inteiro("totalEstado");
        totalEstadoInscritas = inteiro("totalEstadoInscritas");
        dataUltimaExportacao = ConverteData(o.value(QStringLiteral("dataUltimaExportacao")).toString());
    }
    return true;
}

// "5-3-2024" gives 5 March 2024. The ISO order "2024-03-05" would put 2024 in the day and comes
// out invalid, as does a year piece with a time behind it.
QDate TObjetoPremiale::ConverteData(const QString& texto) {
    const QStringList p = texto.split(QLatin1Char('-'));
    if (p.size() < 3) return {};
    bool d = false, m = false, a = false;
    const QDate data(p[2].trimmed().toInt(&a), p[1].trimmed().toInt(&m), p[0].trimmed().toInt(&d));
    return d && m && a ? data : QDate();
}

QStringList EdicoesCampeonato(const QDate& dataTrabalho) {
    const QString edicao = Traduz(QString::fromUtf8("Edição"), QStringLiteral("EDICAO"));
    QStringList l;
    // In January 2018 the list starts at 2017, numbered 2017 - 2007 = 10, and the yearly part ends
    // with 8 for 2015; the second loop adds 7 for 2013/2014 down to 1 for 2007/2008.
    const int ano = dataTrabalho.year() - (dataTrabalho.month() == 1 ? 1 : 0);
    for (int y = ano; y >= 2015; --y) l << QStringLiteral("%1º %2 - %3").arg(y - 2007).arg(edicao).arg(y);
    for (int n = 7; n >= 1; --n) l << QStringLiteral("%1º %2 - %3/%4").arg(n).arg(edicao).arg(2006 + n).arg(2007 + n);
    return l;
}

QUrl SitePremiale() { return QUrl(LeIniSistema(QStringLiteral("Premiale"), QStringLiteral("Site"), QStringLiteral("https://www.premiale.com.br/"))); }

QUrl ServicoClientePremiale() {
    return QUrl(LeIniSistema(QStringLiteral("Premiale"), QStringLiteral("ServicoCliente"), QStringLiteral("https://atendimento.vandorel.com.br/")));
}

QUrl EnderecoCampeonato(const QString& numeroSerie, const QString& empresa, int itens, int indice) {
    QUrl u = ServicoClientePremiale();
    QString caminho = u.path();
    if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
    u.setPath(caminho + QStringLiteral("detalhesGranjaPremiale"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("numeroSerieCliente"), numeroSerie + QLatin1Char('-') + empresa);
    // The edition list runs from newest to oldest, so the number is the distance from its end:
    // with 10 items, index 0 asks for 10 and index 9 for 1. This holds while EdicoesCampeonato
    // leaves no gaps.
    q.addQueryItem(QStringLiteral("codigoCampeonato"), QString::number(itens - indice));
    q.addQueryItem(QStringLiteral("codigoPais"), QStringLiteral("1"));
    u.setQuery(q);
    return u;
}

QUrl EmailInscricaoPremiale(const QString& numeroSerie) {
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    u.setPath(LeIniSistema(ChaveSistemaIni::AtendimentoEmail));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("Subject"), QString::fromUtf8("Inscrição Premiale - Nº Série: ") + numeroSerie);
    q.addQueryItem(QStringLiteral("Body"), QStringLiteral("Tenho interessente em participar do campeonato das suinocultura."));
    u.setQuery(q);
    return u;
}

namespace {
// libcurl takes a return value other than the bytes offered as a write error and aborts the
// transfer.
size_t acumula(char* dados, size_t tam, size_t n, void* destino) {
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tam * n));
    return tam * n;
}
}  // namespace

QByteArray BuscaCampeonato(const QUrl& endereco, int tempoLimiteSeg) {
    CURL* curl = curl_easy_init();
    if (!curl) return {};
    QByteArray corpo;
    const QByteArray url = endereco.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // An HTTP status of 400 or more becomes a failure, so an error page is not handed on as an
    // answer.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Connecting gets at most 15 seconds of the total: a limit of 20 gives 15, a limit of 10 gives
    // 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMin(tempoLimiteSeg, 15)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(tempoLimiteSeg));
    // Keeps libcurl from using signals for its time-outs, which matters because this runs on a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, acumula);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corpo);
    const CURLcode r = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return r == CURLE_OK ? corpo : QByteArray();
}

std::unique_ptr<TConsultaCampeonato> TConsultaCampeonato::Inicia(const QUrl& endereco, int tempoLimiteSeg) {
    auto c = std::make_unique<TConsultaCampeonato>();
    // The arguments are captured by copy because the thread may outlive them. A future from
    // std::async waits in its destructor, so destroying the object early blocks until the request
    // ends.
    c->resposta = std::async(std::launch::async, [endereco, tempoLimiteSeg] { return BuscaCampeonato(endereco, tempoLimiteSeg); });
    return c;
}

bool TConsultaCampeonato::Concluida() const {
    // A zero wait makes this a poll that does not block. After get() the future is no longer valid
    // and the result is false.
    return resposta.valid() && resposta.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int TempoLimiteCampeonato() {
    const int s = LeIniSistema(QStringLiteral("Premiale"), QStringLiteral("TempoLimite"), QStringLiteral("20")).toInt();
    // Text that is not a number reads as 0 and takes the default too; libcurl would treat 0 as no
    // limit.
    return s > 0 ? s : 20;
}

TTelaCampeonato MontaTelaCampeonato(const QString& resposta, const QDate& dataTrabalho) {
    TTelaCampeonato t;
    TObjetoPremiale o;
    if (!o.LeJSON(resposta)) return t;
    const QChar status = o.statusEdicao;
    t.edicaoAberta = status == QLatin1Char('A');
    if (!o.participante) {
        t.pagina = TTelaCampeonato::NaoParticipante;
        t.totalBrasil2 = QString::number(o.totalBrasilInscritas);
        t.topoLinkPremiale = t.edicaoAberta ? 242 : 59;
        return t;
    }
    t.pagina = TTelaCampeonato::Participante;
    // The plain fields take the registered counts, and the ones ending in P take totalBrasil and
    // totalEstado.
    t.totalBrasil = QString::number(o.totalBrasilInscritas);
    t.totalEstado = QString::number(o.totalEstadoInscritas);
    t.totalBrasilP = QString::number(o.totalBrasil);
    t.totalEstadoP = QString::number(o.totalEstado);
    t.estado = o.nomeEstado;
    if (status == QLatin1Char('E')) {
        t.posicaoBrasil = t.posicaoEstado = QStringLiteral(" - ");
        t.suaPosicao = Traduz(QString::fromUtf8("Sua posição final")) + QStringLiteral(" *");
    } else if (o.flagSituacao == QLatin1Char('A') && o.flagConsistenciaDados == QLatin1Char('C')) {
        t.posicaoBrasil = QString::number(o.posicaoBrasil) + QString::fromUtf8("º");
        t.posicaoEstado = QString::number(o.posicaoEstado) + QString::fromUtf8("º");
        t.suaPosicao = Traduz(status == QLatin1Char('F') ? QString::fromUtf8("Sua posição final") : QString::fromUtf8("Sua posição atual"));
    } else {
        t.posicaoBrasil = t.posicaoEstado = QStringLiteral(" - ");
        t.suaPosicao = Traduz(QString::fromUtf8("Sua posição atual")) + QStringLiteral(" *");
        t.avisoBloqueio = Traduz(o.flagSituacao == QLatin1Char('B') ? QString::fromUtf8("Seus dados estão bloqueados")
                                                                     : QString::fromUtf8("Seus dados estão em avaliação"));
    }
    t.suaPosicao = t.suaPosicao.toUpper();
    t.textoTotal = Traduz(t.edicaoAberta ? QStringLiteral("inscritas") : QStringLiteral("participantes"));
    t.edicaoEncerrada = status == QLatin1Char('F');
    t.edicaoAuditoria = status == QLatin1Char('E');
    t.avaliacao = t.edicaoAberta && (o.flagSituacao == QLatin1Char('B') || o.flagConsistenciaDados == QLatin1Char('I'));
    t.ultimoEnvio = t.edicaoAberta;
    if (!t.edicaoAberta) return t;
    if (o.dataUltimaExportacao.isValid()) {
        t.ultimaExportacao = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(o.dataUltimaExportacao, QStringLiteral("MMMM/yyyy"));
        // whole months up to the last day of the working month
        const QDate fimMes(dataTrabalho.year(), dataTrabalho.month(), dataTrabalho.daysInMonth());
        const QDate& d = o.dataUltimaExportacao;
        // Working in May 2024 with a last export of 10 March gives 2 months; in April with one of
        // 31 March the 1 drops to 0, as 30 is less than 31, and the delay stays hidden.
        int n = (fimMes.year() - d.year()) * 12 + fimMes.month() - d.month();
        if (fimMes.day() < d.day()) --n;
        t.mesesAtrasoVisivel = t.envieSeusDados = n > 0;
        t.mesesAtraso = n == 1 ? QString::fromUtf8("Você está %1 mês atrasado.").arg(n) : QString::fromUtf8("Você está %1 meses atrasado.").arg(n);
    } else {
        t.ultimaExportacao = QStringLiteral("-------- / ----");
        t.envieSeusDados = true;
        t.mesesAtrasoVisivel = true;
        t.mesesAtraso = QString::fromUtf8("Você nunca exportou os dados");
    }
    return t;
}
