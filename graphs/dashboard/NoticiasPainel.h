#pragma once
// The dashboard's news page without a window: two items of the downloaded feed file at a time,
// their category colours, the cleaned summary, the Portuguese (or Spanish) date, and the
// article address, which opens only when it is a web address.
#include <QColor>
#include <QString>
#include <QUrl>

struct TNoticiaPainel {
    QString titulo, link, descricao, categoria, data;
};

struct TLeituraNoticias {
    TNoticiaPainel noticia1, noticia2;  // the second empty past the last item
    bool frente = false;                // another item follows the last one read
    bool volta = false;                 // the counter ended above 2
};

// Reads the items at the two positions (counted from 1); false when the file is not a feed
// with items (the caller deletes it).
bool LeNoticiasPainel(const QString& arquivo, int posicao1, int posicao2, TLeituraNoticias& leitura, bool traducaoAtiva);
// The category's colour (upper-cased, Portuguese or Spanish names).
QColor CorCategoriaNoticia(const QString& categoria);
// The first paragraph's text; the first "[&#8230;]" as "[...]".
QString LimpaDescricaoNoticia(const QString& descricao);
// "Mon, 05 Jun 2017 10:00:00 +0000" -> "05 jun 2017 " (Spanish months with translation on).
QString DataNoticiaPainel(const QString& pubDate, bool traducaoAtiva);
// The article's address with the campaign mark; empty unless the link is http or https.
QUrl EnderecoArtigoNoticia(const QString& link);
// The maker's portal home page (Sistema.ini [Portal] Site / SiteEspanhol).
QUrl EnderecoPortalVandorel(bool traducaoAtiva);
