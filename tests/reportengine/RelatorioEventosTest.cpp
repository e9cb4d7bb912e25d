// The callbacks a template names, bound by the program at run time.
#include "reportengine/Relatorio.h"

#include "core/util/Excecoes.h"
#include "core/app/vdAplicacao.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/RestauraAplicacao.h"

#include <QDate>
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Shared by the tests that bring no template of their own. The raw string needs its json delimiter
// because the text "(título)" has a closing parenthesis followed by a quote, which would end a
// plain raw string. Handler names such as eventoCopiaTotal are plain text here; a test binds one
// by registering the same name, so a rename in only one of the two places cuts the link.
const char* kModelo = R"json({
  "formato": "mirel-relatorio", "nome": "Eventos",
  "bandas": {
    "cabecalho": {"altura": 10, "componentes": [
      {"tipo": "rotulo", "nome": "Titulo", "texto": "(título)", "largura": 100, "altura": 5,
       "aoImprimir": "eventoGetTituloRelatorio"},
      {"tipo": "calculo", "nome": "TotalPagina", "funcao": "soma", "campo": "v", "topo": 5, "largura": 30, "altura": 5}
    ]},
    "detalhe": {"altura": 5, "componentes": [
      {"tipo": "campo", "nome": "LinkMatriz", "campo": "cdMatriz", "largura": 20, "altura": 5,
       "aoImprimir": "eventoMostraMatrizEmVermelho", "aoClicar": "eventoHiperlinkMatriz"},
      {"tipo": "campo", "nome": "dtEvento", "campo": "dtEvento", "esquerda": 30, "largura": 30, "altura": 5,
       "aoObterTexto": "eventoFormataDataCalendario"},
      {"tipo": "campo", "nome": "v", "campo": "v", "esquerda": 70, "largura": 30, "altura": 5}
    ]},
    "sumario": {"nome": "ppSummaryBand1", "altura": 5, "aoImprimir": "BandaSubEventoExcel", "componentes": [
      {"tipo": "rotulo", "nome": "lbFim", "texto": "FIM", "largura": 20, "altura": 5},
      {"tipo": "rotulo", "nome": "lbCopia", "texto": "", "esquerda": 30, "largura": 60, "altura": 5,
       "aoImprimir": "eventoCopiaTotal"}
    ]},
    "rodape": {"altura": 5, "componentes": [
      {"tipo": "variavel", "nome": "Pag", "variavel": "Pagina", "texto": "{pagina}/{total}", "largura": 30, "altura": 5},
      {"tipo": "rotulo", "nome": "Ultima", "texto": "", "esquerda": 40, "largura": 30, "altura": 5,
       "aoImprimir": "eventoUltimaPagina"}
    ]}
  }
})json";

// Builds n rows numbered from 1, and many expected values below depend on its arithmetic.
// Tentativas is i % 3, so rows 1, 2 and 3 get 1, 2 and 0. The day is i % 28 + 1, padded to two
// digits and always valid in January, so row 1 is 2024-01-02. The column v is 1 in every row,
// which makes a sum of v equal to a row count.
std::shared_ptr<TConjuntoDadosMemoria> dados(int n) {
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz", "Tentativas", "dtEvento", "v"});
    for (int i = 1; i <= n; ++i) d->AdicionaLinha({i, i % 3, QStringLiteral("2024-01-%1").arg(i % 28 + 1, 2, 10, QChar('0')), 1});
    return d;
}

// Collects every printed occurrence of a component, page by page in the order the pages store
// them. The pointers refer to items inside doc, so the document must outlive the list.
QList<const TItemPagina*> itens(const TDocumentoRelatorio& doc, const QString& nome) {
    QList<const TItemPagina*> r;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) r << &i;
    return r;
}

}  // namespace

TEST(RelatorioEventos, PrintAndTextCallbacksChangeWhatIsPrinted) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(3));
    r.RegistraEvento("eventoGetTituloRelatorio", [](TComponenteImpresso& c) { c.texto = "Matrizes - Ativas no Plantel"; });
    r.RegistraEvento("eventoMostraMatrizEmVermelho", [](TComponenteImpresso& c) {
        // The column check leaves the colour alone when the data set has no Tentativas. With
        // dados(3) the attempts are 1, 2 and 0, so only the second row turns red.
        if (c.TemColuna("Tentativas")) c.corFonte = c.Valor("Tentativas").toInt() < 2 ? QColor(Qt::black) : QColor(Qt::red);
    });
    // A text handler receives the field's text by reference and rewrites it in place: row 1
    // arrives as 2024-01-02 and leaves as 02/01/2024.
    r.RegistraEventoTexto("eventoFormataDataCalendario", [](TComponenteImpresso&, QString& t) {
        t = QDate::fromString(t, "yyyy-MM-dd").toString("dd/MM/yyyy");
    });
    const TDocumentoRelatorio doc = r.Gera();
    EXPECT_EQ(itens(doc, "Titulo").at(0)->texto, "Matrizes - Ativas no Plantel");
    const auto matrizes = itens(doc, "LinkMatriz");
    // An assertion rather than an expectation, because the lines after it index the list and must
    // not run if rows are lacking.
    ASSERT_EQ(matrizes.size(), 3);
    EXPECT_EQ(matrizes[0]->cor, QColor(Qt::black));  // 1 attempt
    EXPECT_EQ(matrizes[1]->cor, QColor(Qt::red));    // 2 attempts
    EXPECT_EQ(itens(doc, "dtEvento").at(0)->texto, "02/01/2024");
}

TEST(RelatorioEventos, CallbacksSeeThePageCountInTheSecondPass) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    // At 5 mm a row, 130 rows need 650 mm, enough to spill over onto further pages; with a single
    // page, first and last page could not be told apart.
    r.DefineDados("ppGeral", dados(130));
    // Keeps the summary only on the last page, like the spreadsheet band handler.
    QList<int> passos;
    // The lambda keeps a reference to passos, so the list must stay alive until Gera has returned.
    // It records the pass number of every call, which shows how often the band was offered to the
    // handler.
    r.RegistraEventoBanda("BandaSubEventoExcel", [&](TBandaImpressa& b) {
        passos << b.contexto.Passo();
        b.visivel = b.contexto.Pagina() == b.contexto.TotalPaginas();
    });
    r.RegistraEvento("eventoUltimaPagina", [](TComponenteImpresso& c) {
        c.texto = c.contexto.Pagina() == c.contexto.TotalPaginas() ? "última" : "";
    });
    const TDocumentoRelatorio doc = r.Gera();
    ASSERT_GE(doc.NumPaginas(), 2);
    // One call per pass: hiding the band in the first pass must not keep the handler from being
    // asked again in the second.
    EXPECT_EQ(passos, (QList<int>{1, 2}));
    // First pass: total unknown (0), so the band hid itself; the second pass knows it.
    EXPECT_EQ(itens(doc, "lbFim").size(), 1);
    const auto ultimas = itens(doc, "Ultima");
    // The page footer prints its label on every page, even where the handler leaves the text
    // empty, so there is one item per page and the last item belongs to the last page.
    ASSERT_EQ(ultimas.size(), doc.NumPaginas());
    EXPECT_EQ(ultimas.last()->texto, "última");
    EXPECT_EQ(ultimas.first()->texto, "");
    const auto pags = itens(doc, "Pag");
    // The variable's text is "{pagina}/{total}", so page 1 of a three-page report would read 1/3.
    // The right total on the first page shows that it comes from a pass that already knew the
    // count.
    EXPECT_EQ(pags.first()->texto, QStringLiteral("1/%1").arg(doc.NumPaginas()));
}

// The header is laid out above the rows it sums, so its total has to be found from rows that come
// later on the same page. Since v is always 1, the total must equal the number of detail rows on
// that page, which the loop counts through LinkMatriz.
TEST(RelatorioEventos, PageTotalInTheHeaderIsKnownBeforeTheRowsArePrinted) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(130));
    const TDocumentoRelatorio doc = r.Gera();
    const auto totais = itens(doc, "TotalPagina");
    ASSERT_EQ(totais.size(), doc.NumPaginas());
    int soma = 0;
    for (int p = 0; p < doc.NumPaginas(); ++p) {
        int linhas = 0;
        for (const TItemPagina& i : doc.paginas[p].itens)
            if (i.nome == "LinkMatriz") ++linhas;
        EXPECT_EQ(totais[p]->texto.toInt(), linhas) << "page " << p + 1;
        soma += linhas;
    }
    // Guards the page breaks: a row dropped or printed twice at a break would make the sum differ
    // from 130 even if each page agreed with its own header.
    EXPECT_EQ(soma, 130);
}

TEST(RelatorioEventos, OtherComponentsTextsAreReadByName) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(2));
    // lbFim stands before lbCopia in the summary band, so its text is already there when this
    // handler asks for it. Swapping the two in the template would change what this test relies on.
    r.RegistraEvento("eventoCopiaTotal", [](TComponenteImpresso& c) { c.texto = "depois de " + c.contexto.TextoComponente("lbFim"); });
    const TDocumentoRelatorio doc = r.Gera();
    EXPECT_EQ(itens(doc, "lbCopia").at(0)->texto, "depois de FIM");
}

TEST(RelatorioEventos, ACallbackCountsTheRowsOfAnyDataSet) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(3));
    r.DefineDados("ppAux", dados(0));
    r.DefineDados("ppAux2", dados(5));
    // The five counts are filled in marker order: ppGeral has 3 rows, an empty name gives the same
    // 3, the empty auxiliary set gives 0, ppAux2 gives 5, and a name never defined gives 0 instead
    // of failing.
    r.RegistraEvento("eventoCopiaTotal", [](TComponenteImpresso& c) {
        const IContextoImpressao& x = c.contexto;
        c.texto = QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(x.NumLinhas("ppGeral")).arg(x.NumLinhas("")).arg(x.NumLinhas("PPAUX"))
                      .arg(x.NumLinhas("ppAux2")).arg(x.NumLinhas("ppNenhum"));
    });
    // printed in the summary, after the rows: still the whole sets
    EXPECT_EQ(itens(r.Gera(), "lbCopia").at(0)->texto, "3 3 0 5 0");
}

TEST(RelatorioEventos, UnboundCallbacksAreListedAndSkipped) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(2));
    // An empty handler still counts as bound: what matters for the list is that the name was
    // registered, not what the handler does.
    r.RegistraEvento("eventoGetTituloRelatorio", [](TComponenteImpresso&) {});
    const QStringList faltam = r.EventosNaoLigados();
    EXPECT_TRUE(faltam.contains("eventoMostraMatrizEmVermelho"));
    EXPECT_TRUE(faltam.contains("BandaSubEventoExcel"));
    EXPECT_FALSE(faltam.contains("eventoGetTituloRelatorio"));
    EXPECT_FALSE(faltam.contains("eventoHiperlinkMatriz"));  // clicks belong to the preview
    // Generation must go through with the other names still unbound; those components print as the
    // template describes them.
    EXPECT_NO_THROW(r.Gera());
}

TEST(RelatorioEventos, ClickableAreasCarryTheirRow) {
    TRelatorio r(TModeloRelatorio::LeTexto(kModelo));
    r.DefineDados("ppGeral", dados(3));
    const TDocumentoRelatorio doc = r.Gera();
    // One area per printed LinkMatriz, in row order, so index 1 is the second row. Each area
    // carries its row's column values, which lets a click be answered after generation has moved
    // past that row.
    const auto& areas = doc.paginas.at(0).areas;
    ASSERT_EQ(areas.size(), 3);
    EXPECT_EQ(areas[1].acao, "eventoHiperlinkMatriz");
    EXPECT_EQ(areas[1].componente, "LinkMatriz");
    EXPECT_EQ(areas[1].valores.value("cdMatriz").toInt(), 2);
    // The clickable rectangle must be the one the item was printed in, or clicks would land beside
    // the text.
    EXPECT_EQ(areas[1].ret, itens(doc, "LinkMatriz").at(1)->ret);
}

// Each printed occurrence keeps the key its draw handler stored (or the tag as printed, which a
// text handler may change); a kept report gives the keys back.
TEST(RelatorioEventos, ClickableOccurrencesCarryTheKeyStoredWhenDrawn) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModelo);
    // Changed in the template before the report is built, so each occurrence starts with tag 7.
    m.Componente("LinkMatriz")->tag = 7;
    TRelatorio semComando(m);
    semComando.DefineDados("ppGeral", dados(2));
    // no draw handler bound: the template's tag, or what the text handler set
    semComando.RegistraEvento("eventoMostraMatrizEmVermelho", [](TComponenteImpresso& c) {
        // Only row 2 is changed, to 70 + 7 = 77. Row 1 must still give 7, so a tag set while
        // printing one row belongs to that occurrence.
        if (c.Valor("cdMatriz").toInt() == 2) c.SetTag(70 + c.Tag());
    });
    const TDocumentoRelatorio d1 = semComando.Gera();
    ASSERT_EQ(d1.paginas.at(0).areas.size(), 2);
    EXPECT_EQ(d1.paginas.at(0).areas[0].chave, 7);
    EXPECT_EQ(d1.paginas.at(0).areas[1].chave, 77);

    // Set only after d1 has been generated, so the first half runs without a draw handler. The tag
    // is still 7 here, yet the expected keys are 1001 to 1003: the value the draw handler writes
    // takes precedence over the tag.
    m.Componente("LinkMatriz")->aoCriarComando = "LinkMatrizDrawCommandCreate";
    TRelatorio r(m);
    r.DefineDados("ppGeral", dados(3));
    r.RegistraEventoComando("LinkMatrizDrawCommandCreate", [](TComponenteImpresso& c, int& chave) { chave = 1000 + c.Valor("cdMatriz").toInt(); });
    const TDocumentoRelatorio doc = r.Gera();
    const auto& areas = doc.paginas.at(0).areas;
    ASSERT_EQ(areas.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(areas[i].chave, 1001 + i);
    // Writes the document out and reads it back, since the keys have to survive in a stored
    // report; the third row must still carry 1000 + 3.
    const TDocumentoRelatorio lido = TDocumentoRelatorio::Desserializa(doc.Serializa());
    ASSERT_EQ(lido.paginas.at(0).areas.size(), 3);
    EXPECT_EQ(lido.paginas.at(0).areas[2].chave, 1003);
    // a component the user cannot click runs no draw handler
    m.Componente("LinkMatriz")->aoClicar.clear();
    TRelatorio semClique(m);
    semClique.DefineDados("ppGeral", dados(1));
    int chamadas = 0;
    semClique.RegistraEventoComando("LinkMatrizDrawCommandCreate", [&](TComponenteImpresso&, int&) { ++chamadas; });
    EXPECT_TRUE(semClique.Gera().paginas.at(0).areas.isEmpty());
    EXPECT_EQ(chamadas, 0);
}

TEST(RelatorioEventos, BlackAndWhiteTurnsTextBlackBeforeCallbacksColourIt) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModelo);
    // Colours that are neither black nor white, so the conversion shows: blue text must come out
    // black and the yellow background white.
    m.Componente("lbFim")->fonte.cor = Qt::blue;
    m.Componente("lbFim")->fundo = Qt::yellow;
    TRelatorio r(m);
    r.DefineDados("ppGeral", dados(3));
    // The red survives the black-and-white run only because the handler acts after the conversion;
    // the other way round it would be turned black too.
    r.RegistraEvento("eventoMostraMatrizEmVermelho", [](TComponenteImpresso& c) { c.corFonte = Qt::red; });
    TOpcoesGeracao op;
    op.pretoBranco = true;
    const TDocumentoRelatorio pb = r.Gera(op);
    EXPECT_EQ(itens(pb, "lbFim").at(0)->cor, QColor(Qt::black));
    EXPECT_EQ(itens(pb, "lbFim").at(0)->fundo, QColor(Qt::white));
    EXPECT_EQ(itens(pb, "LinkMatriz").at(0)->cor, QColor(Qt::red));
    // The same report is generated again with default options, so the blue text shows that the
    // option applied to one run only.
    const TDocumentoRelatorio cor = r.Gera();
    EXPECT_EQ(itens(cor, "lbFim").at(0)->cor, QColor(Qt::blue));
    // The report's own template copy is untouched by a black-and-white print.
    EXPECT_EQ(r.Modelo().Componente("lbFim")->fonte.cor, QColor(Qt::blue));
}

TEST(RelatorioEventos, StandardHandlersKeepBandsOnTheFirstOrLastPageAndAllFarmsComponents) {
    // SetEmpresa below changes the global vdAplicacao, which other tests in the same process also
    // see. Declared first, this object is destroyed after all the other locals.
    const TRestauraAplicacao restaura;  // whatever way the test ends
    TModeloRelatorio m = TModeloRelatorio::LeTexto(kModelo);
    m.cabecalho->aoImprimir = "BandaHeaderEventoExcel";
    m.Componente("lbCopia")->aoImprimir = "printIfIsModuloGlobal";
    m.Componente("lbCopia")->texto = "todas as granjas";
    TRelatorio r(m);
    r.DefineDados("ppGeral", dados(130));
    // Binds the handlers whose names the template uses here, including BandaSubEventoExcel on the
    // summary; the test registers none itself.
    RegistraEventosPadrao(r);
    for (const char* empresa : {"1", "0"}) {
        vdAplicacao.SetEmpresa(empresa);
        const TDocumentoRelatorio doc = r.Gera();
        ASSERT_GE(doc.NumPaginas(), 2);
        EXPECT_EQ(itens(doc, "Titulo").size(), 1);  // the header only on page 1
        EXPECT_EQ(itens(doc, "lbFim").size(), 1);   // the summary only on the last page
        // The label sits in the summary, which prints once, so it appears once for company "0" and
        // not at all for "1".
        EXPECT_EQ(itens(doc, "lbCopia").size(), QString(empresa) == "0" ? 1 : 0);
    }
}

TEST(RelatorioEventos, ACallbackSetsTheFillOfAShapeAndTheBackgroundOfAText) {
    const char* modelo = R"json({
      "formato": "mirel-relatorio", "nome": "Listras",
      "bandas": {"detalhe": {"altura": 5, "componentes": [
          {"tipo": "retangulo", "nome": "Faixa", "largura": 100, "altura": 5, "preenchimento": "#ffffff", "espessura": 0,
           "aoImprimir": "eventoListra"},
          {"tipo": "campo", "nome": "v", "campo": "v", "largura": 30, "altura": 5, "aoObterTexto": "eventoFundo"},
          {"tipo": "campo", "nome": "w", "campo": "v", "esquerda": 40, "largura": 30, "altura": 5, "fundo": "#00ff00"}
      ]}}})json";
    TRelatorio r(TModeloRelatorio::LeTexto(modelo));
    r.DefineDados("ppGeral", dados(4));
    // Lives outside the handler because the stripe depends on the previous call. It turns true for
    // row 1 and false for row 2, so after an even number of rows it is back where it started.
    bool cinza = false;
    r.RegistraEvento("eventoListra", [&cinza](TComponenteImpresso& c) {
        cinza = !cinza;
        if (cinza) c.corFundo = QColor(0xEA, 0xEA, 0xEA);
    });
    r.RegistraEventoTexto("eventoFundo", [](TComponenteImpresso& c, QString& t) {
        if (t == QLatin1String("1")) c.corFundo = Qt::yellow;
    });
    // Defining ppGeral again replaces the four rows set above, so two stripes are expected, not
    // four.
    r.DefineDados("ppGeral", dados(2));
    const TDocumentoRelatorio doc = r.Gera();
    const QList<const TItemPagina*> faixas = itens(doc, "Faixa");
    ASSERT_EQ(faixas.size(), 2);
    // Each print alternates; a callback that leaves it invalid keeps the template's fill.
    EXPECT_EQ(faixas[0]->preenchimento, QColor(0xEA, 0xEA, 0xEA));
    EXPECT_EQ(faixas[1]->preenchimento, QColor(Qt::white));
    EXPECT_EQ(itens(doc, "v").value(0)->fundo, QColor(Qt::yellow));
    EXPECT_EQ(itens(doc, "w").value(0)->fundo, QColor(0, 255, 0));  // no callback: the template's own
}

TEST(RelatorioEventos, ACallbackSetsOrClearsBoldRowByRow) {
    const char* modelo = R"json({
      "formato": "mirel-relatorio", "nome": "Negrito",
      "bandas": {"detalhe": {"altura": 5, "componentes": [
          {"tipo": "campo", "nome": "v", "campo": "cdMatriz", "largura": 30, "altura": 5, "aoImprimir": "eventoNegrito"},
          {"tipo": "campo", "nome": "w", "campo": "cdMatriz", "esquerda": 40, "largura": 30, "altura": 5, "fonte": {"negrito": true},
           "aoImprimir": "eventoNegrito"},
          {"tipo": "campo", "nome": "x", "campo": "cdMatriz", "esquerda": 80, "largura": 30, "altura": 5, "fonte": {"negrito": true}}
      ]}}})json";
    TRelatorio r(TModeloRelatorio::LeTexto(modelo));
    // bold on the first row only; the callback sees the template's weight first
    QList<bool> vistos;
    r.RegistraEvento("eventoNegrito", [&vistos](TComponenteImpresso& c) {
        // Stored before the handler assigns negrito, so the list holds the weight the component
        // arrived with. In row 1, v is printed before w, giving false and then true.
        vistos << c.negrito;
        // Assigns both ways instead of only switching bold on: row 1 becomes bold in both columns,
        // and row 2 loses the bold that w has from its template.
        c.negrito = c.texto == QLatin1String("1");
    });
    r.DefineDados("ppGeral", dados(2));
    const TDocumentoRelatorio doc = r.Gera();
    const auto v = itens(doc, "v"), w = itens(doc, "w"), x = itens(doc, "x");
    ASSERT_EQ(v.size(), 2);
    ASSERT_EQ(w.size(), 2);
    EXPECT_TRUE(v[0]->negrito);
    EXPECT_FALSE(v[1]->negrito);
    EXPECT_TRUE(w[0]->negrito);
    EXPECT_FALSE(w[1]->negrito) << "a callback clears the template's bold";
    EXPECT_TRUE(x.value(0)->negrito) << "no callback: the template's own";
    ASSERT_GE(vistos.size(), 2);
    EXPECT_FALSE(vistos[0]);
    EXPECT_TRUE(vistos[1]);
}

TEST(RelatorioEventos, APictureIsClickableAndAHiddenOneIsNot) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    // The buffer writes into png, so the image is encoded in memory and needs no file; it must be
    // open for writing before save.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    TModeloRelatorio m;
    // The template is built in code here, and the band has to be created before its height and
    // components can be set.
    m.detalhe = std::make_shared<TBandaModelo>();
    m.detalhe->altura = 5;
    TComponenteModelo c;
    c.tipo = TTipoComponente::Imagem;
    c.nome = "imgComando";
    c.campo = "Figura";
    c.largura = c.altura = 4;
    c.aoClicar = "eventoComando";
    c.aoImprimir = "eventoSoNaTela";
    m.detalhe->componentes << c;
    TRelatorio r(m);
    auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"Figura", "cdLinha"});
    // The encoded bytes go straight into the column the picture component reads; cdLinha is there
    // to show which row a click belongs to.
    d->AdicionaLinha({png, 7});
    r.DefineDados("ppGeral", d);
    // The same report is generated for two destinations, and visibility is decided at print time
    // by the name passed to Gera.
    r.RegistraEvento("eventoSoNaTela", [](TComponenteImpresso& x) { x.visivel = x.contexto.Destino() == "Screen"; });
    const TDocumentoRelatorio tela = r.Gera({"Screen"});
    ASSERT_EQ(tela.paginas.at(0).areas.size(), 1);
    EXPECT_EQ(tela.paginas.at(0).areas.at(0).acao, "eventoComando");
    EXPECT_EQ(tela.paginas.at(0).areas.at(0).valores.value("cdLinha").toInt(), 7);
    const TDocumentoRelatorio pdf = r.Gera({"PDFFile"});
    // Hiding the picture must remove its clickable area as well, or the PDF would keep a link over
    // an empty spot.
    EXPECT_TRUE(pdf.paginas.at(0).areas.isEmpty());
}
