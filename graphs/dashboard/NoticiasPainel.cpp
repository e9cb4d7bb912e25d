/*
 * Turns a downloaded feed file into two news items ready to show, and works out the colours and
 * addresses that go with them. LeNoticiasPainel walks the items in file order and passes the
 * wanted ones through the cleaning of summary and date. The link is stored only trimmed, so it has
 * to go through EnderecoArtigoNoticia before it is opened.
 */
#include "graphs/dashboard/NoticiasPainel.h"

#include "core/util/SistemaIni.h"

#include <QDomDocument>
#include <QFile>

namespace {

// A missing element yields an empty text, so an incomplete item still loads.
QString texto(const QDomElement& item, const char* nome) { return item.firstChildElement(QLatin1String(nome)).text(); }

TNoticiaPainel noticia(const QDomElement& item, bool traducaoAtiva) {
    TNoticiaPainel n;
    n.titulo = texto(item, "title");
    n.link = texto(item, "link").trimmed();
    n.descricao = LimpaDescricaoNoticia(texto(item, "description"));
    n.categoria = texto(item, "category");
    n.data = DataNoticiaPainel(texto(item, "pubDate"), traducaoAtiva);
    return n;
}

}  // namespace

// The result is cleared first, so a failed read leaves no old news behind. The walk stops once the
// second position is read, so `posicao1` must not be greater than `posicao2`. With three items and
// positions 3 and 4, the second item stays empty, `frente` is false and `volta` is true.
bool LeNoticiasPainel(const QString& arquivo, int posicao1, int posicao2, TLeituraNoticias& leitura, bool traducaoAtiva) {
    leitura = {};
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDomDocument doc;
    if (!doc.setContent(&f)) return false;
    // the items are children of the document element's first child (the channel)
    QDomElement item = doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("item"));
    if (item.isNull()) return false;
    int i = 1;
    bool segunda = false;
    for (;; ++i) {
        if (i == posicao1) leitura.noticia1 = noticia(item, traducaoAtiva);
        if (i == posicao2) {
            leitura.noticia2 = noticia(item, traducaoAtiva);
            segunda = true;
        }
        const QDomElement proximo = item.nextSiblingElement(QStringLiteral("item"));
        // Ends at the second wanted item or at the end of the feed. `i` then holds the position of
        // the last item visited, which `volta` tests below: positions 1 and 2 end at 2 and give
        // false.
        if (segunda || proximo.isNull()) {
            leitura.frente = !proximo.isNull();
            break;
        }
        item = proximo;
    }
    if (!segunda) leitura.noticia2 = {};
    leitura.volta = i > 2;
    return true;
}

// Compares without regard to case or outer blanks. A blank category gives white, and an unknown
// one the colour of the last line.
QColor CorCategoriaNoticia(const QString& categoria) {
    // the colours as blue-green-red values
    const auto bgr = [](quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); };
    const QString c = categoria.trimmed().toUpper();
    if (c.isEmpty()) return bgr(0xFFFFFF);
    if (c == QString::fromUtf8("GESTÃO DE NEGÓCIOS") || c == QString::fromUtf8("GESTIÓN DE NEGÓCIOS")) return bgr(0x2D8C1E);
    if (c == QString::fromUtf8("GESTÃO DA INFORMAÇÃO") || c == QString::fromUtf8("GESTIÓN DE LA INFORMACIÓN")) return bgr(0xA17E8B);
    if (c == QString::fromUtf8("GESTÃO DE PESSOAS") || c == QString::fromUtf8("GESTIÓN DE PERSONAS")) return bgr(0x3A8DDA);
    if (c == QString::fromUtf8("INOVAÇÃO E TECNOLOGIA") || c == QString::fromUtf8("INNOVACIÓN Y TECNOLOGIA")) return bgr(0xC0C200);
    return bgr(0xE8642A);
}

QString LimpaDescricaoNoticia(const QString& descricao) {
    QString d = descricao;
    const int abre = d.indexOf(QLatin1String("<p>"));
    const int fecha = d.indexOf(QLatin1String("</p>"));
    if (abre >= 0 && fecha >= 0) {
        // Skips the three characters of the opening tag: in "<p>Oi</p>" the text starts at 3, the
        // closing tag is at 5, and two characters remain. A closing tag that comes first gives an
        // empty summary; without both tags the text is kept whole.
        const int inicio = abre + 3;
        d = fecha > inicio ? d.mid(inicio, fecha - inicio) : QString();
    }
    const int reticencias = d.indexOf(QLatin1String("[&#8230;]"));
    // 9 is the length of the marker being replaced.
    if (reticencias >= 0) d.replace(reticencias, 9, QStringLiteral("[...]"));
    return d;
}

QString DataNoticiaPainel(const QString& pubDate, bool traducaoAtiva) {
    static const char* const ingles[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const portugues[12] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    static const char* const espanhol[12] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    // Cuts by fixed position, which relies on a three-letter weekday and a two-digit day. The
    // twelve characters include the blank after the year.
    QString d = pubDate.mid(5, 12);
    for (int m = 0; m < 12; ++m) {
        const QString mes = QLatin1String(ingles[m]);
        // The search is case-sensitive and the month names are the English ones of the feed; a
        // text without any of them is returned as cut.
        if (d.contains(mes)) {
            d.replace(mes, QLatin1String(traducaoAtiva ? espanhol[m] : portugues[m]));
            break;
        }
    }
    return d;
}

QUrl EnderecoArtigoNoticia(const QString& link) {
    // a feed must not make the program open a local file or another program
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) return {};
    // An address holds one fragment, so the link's own is dropped before the campaign mark is
    // added. As a fragment, the mark leaves the path and query of the article unchanged.
    return QUrl(url.toString(QUrl::RemoveFragment) + QStringLiteral("#utm_medium=Desktop&utm_source=Mirel&utm_campaign=Blog"));
}

QUrl EnderecoPortalVandorel(bool traducaoAtiva) {
    return QUrl(traducaoAtiva ? LeIniSistema(QStringLiteral("Portal"), QStringLiteral("SiteEspanhol"), QStringLiteral("https://www.vandorel.com.br/es/"))
                              : LeIniSistema(QStringLiteral("Portal"), QStringLiteral("Site"), QStringLiteral("https://www.vandorel.com.br/")));
}
