// The dashboard's news page over a feed file of the tests' own in the data folder: paging by two,
// the cleaned summary, the date, the category colour, the article link (web addresses only) and
// a broken file going away with the news button.
#include "graphs/dashboard/NoticiasPainel.h"
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/FeedPortal.h"
#include "core/app/vdAplicacao.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Title and link go in as plain XML text, so a caller may not pass a bare "&" or "<" there.
// Description and category sit in CDATA, which keeps tags such as <p> and entities such as &#8230;
// as literal characters for the panel to clean. All five values are filled in one arg() call, so a
// "%" inside one of them is not taken for a placeholder.
QString item(const QString& titulo, const QString& link, const QString& descricao, const QString& categoria, const QString& data) {
    return QStringLiteral("<item><title>%1</title><link>%2</link><description><![CDATA[%3]]></description>"
                          "<category><![CDATA[%4]]></category><pubDate>%5</pubDate></item>")
        .arg(titulo, link, descricao, categoria, data);
}

// An empty list still gives well-formed XML with a channel and no items, which the last window
// test relies on.
QString feed(const QStringList& itens) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Portal</title>") +
           itens.join(QString()) + QStringLiteral("</channel></rss>");
}

class NoticiasPainel : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        // The first function answers whether there is internet, the second receives each address
        // to be opened and only records it. Both read the fixture through "this", so a test can
        // flip "online" halfway and the panel sees it.
        DefineWebPainel({[this] { return online; }, [this](const QUrl& u) { abertos << u; }});
    }
    void TearDown() override {
        // The functions set in SetUp point into this fixture and must not outlive it.
        DefineWebPainel({});
        vdAplicacao = salvo;
    }
    // WriteOnly truncates, so a second call replaces the feed. The file closes when f goes out of
    // scope, so the text is on disk before the panel reads it. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void escreve(const QString& conteudo) {
        QFile f(CaminhoArquivoFeedPortal());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toUtf8());
    }
    // Reads box c, counted from 0, as category, title, summary, date and button text. It asks
    // isHidden() because the panel is never shown in these tests, where isVisible() would be false
    // even for a button in use.
    static QStringList caixa(const TfrmPainelMirel& p, int c) {
        const auto& k = p.CaixaNoticia(c);
        return {k.pnCategoria->text(), k.lbTitulo->text(), k.lbDescricao->text(), k.lbData->text(),
                k.btPortal->isHidden() ? QStringLiteral("sem botão") : k.btPortal->text()};
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    bool online = true;
    QList<QUrl> abertos;
};

TEST_F(NoticiasPainel, TresItensPaginamDeDoisEmDois) {
    // Three items for pages of two leave the second page half full. The first has two paragraphs
    // and an ellipsis entity, the second no paragraph tags, and the third a link that is not a web
    // address.
    escreve(feed({item("Primeira", "https://portal.exemplo/um", "<p>Texto do artigo [&#8230;]</p><p>resto</p>", "Gestão de Pessoas",
                       "Mon, 05 Jun 2017 10:00:00 +0000"),
                  item("Segunda", "https://portal.exemplo/dois", "Sem parágrafo", "Inovação e Tecnologia", "Tue, 14 Nov 2017 08:00:00 +0000"),
                  item("Terceira", "file:///etc/passwd", "Local", "Outra", "Wed, 03 Jan 2018 09:00:00 +0000")}));
    TfrmPainelMirel p;
    p.PreparaAbas();
    ASSERT_FALSE(p.btPortal->isHidden());
    p.MostraNoticias();
    EXPECT_EQ(p.PageControl1->currentWidget(), p.tabPortal);
    EXPECT_EQ(p.BotaoAtual(), p.btPortal);
    EXPECT_FALSE(p.pnPortalConteudo->isHidden());
    // The trailing blank after the year is part of the date text.
    EXPECT_EQ(caixa(p, 0), (QStringList{"Gestão de Pessoas", "Primeira", "Texto do artigo [...]", "05 jun 2017 ", "Continuar lendo"}));
    EXPECT_EQ(caixa(p, 1), (QStringList{"Inovação e Tecnologia", "Segunda", "Sem parágrafo", "14 nov 2017 ", "Continuar lendo"}));
    EXPECT_EQ(p.CaixaNoticia(0).lbDescricao->toolTip(), "Texto do artigo [...]");
    EXPECT_EQ(p.CaixaNoticia(0).pnCategoria->palette().color(QPalette::Window), QColor(0xDA, 0x8D, 0x3A));
    EXPECT_TRUE(p.btFrentePortal->isEnabled());
    EXPECT_FALSE(p.btVoltarPortal->isEnabled());
    p.CaixaNoticia(1).btPortal->click();
    ASSERT_EQ(abertos.size(), 1);
    // The campaign data is added after "#", as a fragment, so the path and any query of the
    // article's address stay as the feed gave them.
    EXPECT_EQ(abertos[0].toString(), "https://portal.exemplo/dois#utm_medium=Desktop&utm_source=Mirel&utm_campaign=Blog");

    p.btFrentePortal->Click();
    // Positions count from 1 and name the two places of the page, not the items found: with three
    // items the second page is still 3 and 4.
    EXPECT_EQ(p.PosicoesNoticias(), std::make_pair(3, 4));
    EXPECT_EQ(caixa(p, 0), (QStringList{"Outra", "Terceira", "Local", "03 jan 2018 ", "Continuar lendo"}));
    // The box without an item must be emptied and lose its button, or it would go on showing
    // "Segunda" from the page before.
    EXPECT_EQ(caixa(p, 1), (QStringList{"", "", "", "", "sem botão"}));
    EXPECT_FALSE(p.btFrentePortal->isEnabled());
    EXPECT_TRUE(p.btVoltarPortal->isEnabled());
    // a link that is no web address opens nothing
    p.CaixaNoticia(0).btPortal->click();
    // Still the one address from the earlier click on "Segunda".
    EXPECT_EQ(abertos.size(), 1);

    // the portal's home page
    p.lbVandorelClick();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(abertos[1], EnderecoPortalVandorel(false));

    p.btVoltarPortal->Click();
    EXPECT_EQ(p.PosicoesNoticias(), std::make_pair(1, 2));
    EXPECT_EQ(p.CaixaNoticia(0).lbTitulo->text(), "Primeira");
    EXPECT_TRUE(p.btFrentePortal->isEnabled());
    EXPECT_FALSE(p.btVoltarPortal->isEnabled());
}

// PreparaAbas still offers the button for this file. It is MostraNoticias that finds the content
// unusable, deletes the file, stays on the welcome page and hides the button.
TEST_F(NoticiasPainel, ArquivoQueNaoEhXMLSomeComOBotao) {
    escreve(QStringLiteral("<html><body>erro 502"));
    TfrmPainelMirel p;
    p.PreparaAbas();
    ASSERT_FALSE(p.btPortal->isHidden());
    p.MostraNoticias();
    EXPECT_FALSE(QFile::exists(CaminhoArquivoFeedPortal()));
    EXPECT_EQ(p.PageControl1->currentWidget(), p.tabEntrada);
    EXPECT_TRUE(p.btPortal->isHidden());
}

TEST_F(NoticiasPainel, SemItensOuSemInternetNaoHaNoticias) {
    // A valid feed without items ends like a broken one: the file is deleted and the welcome page
    // stays.
    escreve(feed({}));
    TfrmPainelMirel p;
    p.MostraNoticias();
    EXPECT_FALSE(QFile::exists(CaminhoArquivoFeedPortal()));
    EXPECT_EQ(p.PageControl1->currentWidget(), p.tabEntrada);
    escreve(feed({item("Uma", "https://portal.exemplo/um", "x", "", "Mon, 05 Jun 2017 10:00:00 +0000")}));
    // The feed file is in place from here on, so only the connection decides. PreparaAbas asks
    // again at each call, and the same panel hides the button and then brings it back.
    online = false;
    p.PreparaAbas();
    EXPECT_TRUE(p.btPortal->isHidden());
    online = true;
    p.PreparaAbas();
    EXPECT_FALSE(p.btPortal->isHidden());
}

// ---- the pieces without a window

struct TCasoTexto {
    // Becomes the last part of the test's name, so googletest wants it unique and made of letters,
    // digits or underscores.
    const char* nome;
    const char* entrada;
    const char* esperado;
};
class DescricaoNoticia : public ::testing::TestWithParam<TCasoTexto> {};
TEST_P(DescricaoNoticia, Limpa) { EXPECT_EQ(LimpaDescricaoNoticia(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().esperado)); }
// The text of the first <p>...</p> pair is taken, and without a complete pair the whole text
// stays, a lone "<p>" included. Only the first "[&#8230;]" turns into "[...]"; a second one is
// left as it came.
INSTANTIATE_TEST_SUITE_P(
    Casos, DescricaoNoticia,
    ::testing::Values(TCasoTexto{"UmParagrafo", "<p>Texto do artigo [&#8230;]</p>", "Texto do artigo [...]"},
                      TCasoTexto{"SoOPrimeiroParagrafo", "<p>Um</p><p>Dois</p>", "Um"},
                      TCasoTexto{"SemParagrafo", "Texto [&#8230;] e [&#8230;]", "Texto [...] e [&#8230;]"},
                      TCasoTexto{"SoAbertura", "<p>Aberto", "<p>Aberto"}),
    [](const auto& i) { return std::string(i.param.nome); });

struct TCasoData {
    const char* nome;
    const char* pubDate;
    bool espanhol;
    const char* esperado;
};
class DataNoticia : public ::testing::TestWithParam<TCasoData> {};
TEST_P(DataNoticia, Converte) {
    EXPECT_EQ(DataNoticiaPainel(QString::fromLatin1(GetParam().pubDate), GetParam().espanhol), QString::fromLatin1(GetParam().esperado));
}
// Day and year are kept, the weekday and time dropped, and the month is written in the chosen
// language: December is "dic" and January "ene" in Spanish, February "fev" in Portuguese.
INSTANTIATE_TEST_SUITE_P(Casos, DataNoticia,
                         ::testing::Values(TCasoData{"Junho", "Mon, 05 Jun 2017 10:00:00 +0000", false, "05 jun 2017 "},
                                           TCasoData{"Fevereiro", "Thu, 02 Feb 2017 10:00:00 +0000", false, "02 fev 2017 "},
                                           TCasoData{"DezembroEspanhol", "Fri, 01 Dec 2017 10:00:00 +0000", true, "01 dic 2017 "},
                                           TCasoData{"JaneiroEspanhol", "Tue, 10 Jan 2017 10:00:00 +0000", true, "10 ene 2017 "}),
                         [](const auto& i) { return std::string(i.param.nome); });

struct TCasoLink {
    const char* nome;
    const char* link;
    const char* esperado;  // empty: opens nothing
};
class LinkNoticia : public ::testing::TestWithParam<TCasoLink> {};
TEST_P(LinkNoticia, SoEnderecosDaWeb) {
    EXPECT_EQ(EnderecoArtigoNoticia(QString::fromLatin1(GetParam().link)).toString(), QString::fromLatin1(GetParam().esperado));
}
// Blanks around the address are trimmed and "?x=1" survives in front of the added fragment. Other
// schemes, a bare path and an empty link all give an empty URL.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinkNoticia,
    ::testing::Values(TCasoLink{"Https", "https://portal.exemplo/a", "https://portal.exemplo/a#utm_medium=Desktop&utm_source=Mirel&utm_campaign=Blog"},
                      TCasoLink{"Http", " http://portal.exemplo/b?x=1 ", "http://portal.exemplo/b?x=1#utm_medium=Desktop&utm_source=Mirel&utm_campaign=Blog"},
                      TCasoLink{"ArquivoLocal", "file:///etc/passwd", ""}, TCasoLink{"Programa", "/usr/bin/xterm", ""},
                      TCasoLink{"OutroEsquema", "smb://servidor/pasta", ""}, TCasoLink{"Vazio", "", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// Letter case does not matter, accented capitals included, and the Portuguese and Spanish names of
// a category share a colour: "gestión de personas" gives the one the first test expects for
// "Gestão de Pessoas". An empty category is white.
TEST(CorCategoriaNoticia, PorCategoriaEmPortuguesOuEspanhol) {
    EXPECT_EQ(CorCategoriaNoticia(""), QColor(Qt::white));
    EXPECT_EQ(CorCategoriaNoticia("Gestão de Negócios"), QColor(0x1E, 0x8C, 0x2D));
    EXPECT_EQ(CorCategoriaNoticia("GESTIÓN DE LA INFORMACIÓN"), QColor(0x8B, 0x7E, 0xA1));
    EXPECT_EQ(CorCategoriaNoticia("gestión de personas"), QColor(0xDA, 0x8D, 0x3A));
    EXPECT_EQ(CorCategoriaNoticia("Inovação e Tecnologia"), QColor(0x00, 0xC2, 0xC0));
    EXPECT_EQ(CorCategoriaNoticia("Sanidade"), QColor(0x2A, 0x64, 0xE8));
}

}  // namespace
