// The stamped header and footer of every printed report.
#include "reportengine/base/LayoutPadrao.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/AmbienteTeste.h"

#include "core/app/vdAplicacao.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// These tests check what the standard layout adds to a template in memory, mostly by looking the
// added parts up by name, and then the text, translation and colour rules of the report base. The
// builder below makes a small template with a header of a chosen height, an optional footer and
// one detail field, and the formatting functions change it in place. The fixture writes the
// company name, database type and program name into objects shared by the whole program, so a test
// that alters them further has to put them back. The later RelatorioBase tests do without that
// fixture.
TModeloRelatorio modelo(double alturaCabecalho, bool comRodape) {
    QByteArray t = R"({"formato": "mirel-relatorio", "nome": "x", "bandas": {
        "cabecalho": {"altura": )" + QByteArray::number(alturaCabecalho) + R"(, "componentes": [
          {"tipo": "rotulo", "nome": "Titulo", "texto": "T", "largura": 50, "altura": 6},
          {"tipo": "rotulo", "nome": "Periodo", "texto": "P", "largura": 50, "altura": 4},
          {"tipo": "retangulo", "nome": "faixa", "largura": 50, "altura": 6},
          {"tipo": "retangulo", "nome": "alta", "largura": 50, "altura": 20},
          {"tipo": "elipse", "nome": "marcada", "tag": 1, "largura": 5, "altura": 5}]},
        "detalhe": {"altura": 5, "componentes": [{"tipo": "campo", "nome": "f", "campo": "a", "dados": "ppGeral"}]})";
    if (comRodape) t += R"(, "rodape": {"altura": 5})";
    t += "}}";
    return TModeloRelatorio::LeTexto(t);
}

class LayoutPadrao : public ::testing::Test {
protected:
    // The name, release and database type set here come back joined in the system label, as "Mirel
    // - 7.0 - FIREBIRD".
    void SetUp() override {
        vdAplicacao.SetNomeEmpresa("Granja Modelo");
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        ConfigLayoutPadrao().nomePrograma = "Mirel";
        ConfigLayoutPadrao().release = "7.0";
    }
    // Called only by the tests that expect a logo. The others run with no picture in the folder,
    // and formatting must then leave the header logo out.
    void criaLogo() {
        QDir().mkpath(m_ambiente.Arquivo("imgs"));
        QImage img(200, 60, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(m_ambiente.Arquivo("imgs/imgLogoRelatorio.bmp"));
        img.save(m_ambiente.Arquivo("imgs/Vandorel_logo_fundo_branco.bmp"));
    }
    TAmbienteTeste m_ambiente;
};

}  // namespace

TEST_F(LayoutPadrao, LogoHeightFollowsTheHeaderBand) {
    criaLogo();
    // A 4 mm band gives the logo its whole height, a 10 mm band gives 5, and bands of 15 and 20
    // both give 10. Only these four points are pinned, not the heights at which the rule changes.
    const struct {
        double banda, logo;
    } casos[] = {{10, 5}, {20, 10}, {4, 4}, {15, 10}};
    for (const auto& c : casos) {
        // Formatting adds components to the template itself, so each case starts from a fresh one.
        TModeloRelatorio m = modelo(c.banda, true);
        FormataRelatorioPadrao(m);
        const TComponenteModelo* logo = m.Componente("ppimLogoRelatorio");
        ASSERT_NE(logo, nullptr) << c.banda;
        EXPECT_DOUBLE_EQ(logo->altura, c.logo) << c.banda;
        EXPECT_DOUBLE_EQ(logo->largura, 50);
        EXPECT_TRUE(logo->esticar && logo->manterProporcao);
    }
}

TEST_F(LayoutPadrao, WithoutTheLogoFileTheLabelsStillAlignRight) {
    TModeloRelatorio m = modelo(20, true);
    FormataRelatorioPadrao(m);
    EXPECT_EQ(m.Componente("ppimLogoRelatorio"), nullptr);
    const double W = m.LarguraUtil();
    // The three labels are stacked 3.8 mm apart, at 0, 3.8 and 7.6. The last has no expected text
    // because it holds the clock; its form is matched after the loop.
    const struct {
        const char* nome;
        double topo;
        const char* texto;
    } rotulos[] = {{"pplbNomeDaEmpresaRel", 0, "Granja Modelo"}, {"pplbNomeSistemaRel", 3.8, "Mirel - 7.0 - FIREBIRD"}, {"pplbDataHoraRel", 7.6, nullptr}};
    for (const auto& r : rotulos) {
        const TComponenteModelo* c = m.Componente(r.nome);
        ASSERT_NE(c, nullptr) << r.nome;
        // The right edge is a sum of two doubles, so it is compared within a tolerance instead of
        // exactly.
        EXPECT_NEAR(c->esquerda + c->largura, W, 1e-9) << r.nome;
        EXPECT_DOUBLE_EQ(c->topo, r.topo);
        EXPECT_DOUBLE_EQ(c->fonte.tamanho, 8);
        EXPECT_EQ(c->fonte.cor, QColor(0x37, 0x37, 0x37));
        if (r.texto) EXPECT_EQ(c->texto, r.texto);
    }
    // Date and time of printing.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(m.Componente("pplbDataHoraRel")->texto).hasMatch());
}

TEST_F(LayoutPadrao, FooterPartsOnlyWhenTheTemplateHasAFooter) {
    criaLogo();
    // With no footer in the template, formatting must neither create the band nor put the page
    // number or the line somewhere else.
    TModeloRelatorio sem = modelo(20, false);
    FormataRelatorioPadrao(sem);
    EXPECT_EQ(sem.Componente("pplbPaginaRel"), nullptr);
    EXPECT_EQ(sem.Componente("pplnFooterRel"), nullptr);
    EXPECT_EQ(sem.rodape, nullptr);
    TModeloRelatorio com = modelo(20, true);
    FormataRelatorioPadrao(com);
    // The template asks for 5 mm, and formatting raises the band to 12 to hold its parts.
    EXPECT_DOUBLE_EQ(com.rodape->altura, 12);
    ASSERT_NE(com.Componente("pplbPaginaRel"), nullptr);
    // The label carries a variable, not fixed text, since the page total isn't known while the
    // template is being formatted.
    EXPECT_EQ(com.Componente("pplbPaginaRel")->variavel, "PaginaDeTotal");
    EXPECT_NEAR(com.Componente("pplbPaginaRel")->esquerda + com.Componente("pplbPaginaRel")->largura, com.LarguraUtil(), 1e-9);
    ASSERT_NE(com.Componente("pplnFooterRel"), nullptr);
    EXPECT_DOUBLE_EQ(com.Componente("pplnFooterRel")->largura, com.LarguraUtil());
    const TComponenteModelo* rodape = com.Componente("ppimLogoRelRodape");
    ASSERT_NE(rodape, nullptr);
    // Unlike the header logo, which is stretched in proportion, the footer one keeps its own size.
    EXPECT_FALSE(rodape->esticar);
    EXPECT_DOUBLE_EQ(rodape->topo, 0.263);
}

TEST_F(LayoutPadrao, FormattingTwiceWithSuffixesGivesDistinctNames) {
    TModeloRelatorio m = modelo(20, true);
    TOpcoesLayout a, b;
    // The suffix is added to the end of each stamped name. Without it both passes would use the
    // same names, and a lookup by name could not tell the two sets apart.
    a.sufixo = "1";
    b.sufixo = "2";
    FormataRelatorio(m, a);
    FormataRelatorio(m, b);
    // No picture is written in this test, so the logos are not in the list.
    for (const char* n : {"pplbNomeDaEmpresaRel", "pplbNomeSistemaRel", "pplbDataHoraRel", "pplbPaginaRel", "pplnFooterRel"}) {
        EXPECT_NE(m.Componente(QString(n) + "1"), nullptr) << n;
        EXPECT_NE(m.Componente(QString(n) + "2"), nullptr) << n;
    }
}

TEST_F(LayoutPadrao, TitleFontsAndShapeColour) {
    ConfigLayoutPadrao().fonteTitulo.tamanho = 14;
    ConfigLayoutPadrao().corFormas = QColor(1, 2, 3);
    TModeloRelatorio m = modelo(20, true);
    FormataRelatorioPadrao(m);
    EXPECT_DOUBLE_EQ(m.Componente("Titulo")->fonte.tamanho, 14);
    // The template gives neither label a top, so it is the formatting that has to place the period
    // below the title.
    EXPECT_GT(m.Componente("Periodo")->topo, m.Componente("Titulo")->topo);
    // At 6 mm high and with no tag, this one takes the configured colour. The next two each break
    // one of those conditions and stay unfilled.
    EXPECT_EQ(m.Componente("faixa")->preenchimento, QColor(1, 2, 3));
    EXPECT_FALSE(m.Componente("alta")->preenchimento.isValid());     // 15 mm or taller
    EXPECT_FALSE(m.Componente("marcada")->preenchimento.isValid());  // tagged
    // Replacing the whole object also drops the program name and release; SetUp sets both again
    // before the next test of this fixture.
    ConfigLayoutPadrao() = TConfigLayoutPadrao();
}

TEST_F(LayoutPadrao, HeaderInAGivenBandLeavesFiveMillimetresInLandscape) {
    TModeloRelatorio m = modelo(20, true);
    // Set before the call, because the usable width that places the labels depends on the
    // orientation.
    m.paisagem = true;
    FormataCabecalhoRelatorio(m, *m.detalhe);
    const TComponenteModelo* c = m.Componente("ppCablbNomeSistemaRel");
    ASSERT_NE(c, nullptr);
    // This variant leaves out the database type that the standard header appends.
    EXPECT_EQ(c->texto, "Mirel - 7.0");
    EXPECT_NEAR(c->esquerda + c->largura, m.LarguraUtil() - 5, 1e-9);
}

TEST_F(LayoutPadrao, PipelineSwapFollowsTheName) {
    TModeloRelatorio m = modelo(20, true);
    // The template names no data set of its own at the top, so this also shows that "ppGeral" is
    // the default. The swap reaches both the report and the field in the detail band.
    TrocaPipelineRelatorio(m, "ppGeral", "ppAux");
    EXPECT_EQ(m.dados, "ppAux");
    EXPECT_EQ(m.Componente("f")->dados, "ppAux");
    // Nothing uses the name "outro", so nothing may change.
    TrocaPipelineRelatorio(m, "outro", "x");
    EXPECT_EQ(m.dados, "ppAux");
}

TEST(RelatorioBase, PeriodText) {
    const QDate a(2024, 1, 5), b(2024, 2, 10);
    EXPECT_EQ(TRelatorioBase::MontaTextoPeriodo(a, b), "De 05/01/2024 até 10/02/2024");
    // A default QDate is null and stands for an open end; with both ends open the text is empty.
    EXPECT_EQ(TRelatorioBase::MontaTextoPeriodo(a, QDate()), "A partir de 05/01/2024");
    EXPECT_EQ(TRelatorioBase::MontaTextoPeriodo(QDate(), b), "Até 10/02/2024");
    EXPECT_EQ(TRelatorioBase::MontaTextoPeriodo(QDate(), QDate()), "");
}

TEST(RelatorioBase, TranslationCoversLabelsOfEveryBandWithTheWindowAndComponentId) {
    TModeloRelatorio m = TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "bandas": {
        "cabecalho": {"componentes": [{"tipo": "rotulo", "nome": "lbTitulo", "texto": "Matrizes"},
                                       {"tipo": "campo", "nome": "cdMatriz", "campo": "cdMatriz"}]},
        "detalhe": {"componentes": [{"tipo": "subrelatorio", "nome": "sub", "dados": "SubRel2",
          "bandas": {"detalhe": {"componentes": [{"tipo": "rotulo", "nome": "lbSub", "texto": "Partos"}]}}}]}}})");
    QStringList ids;
    const auto antigo = vdAplicacao.OnTraduzTexto;
    // The hook records each id it is asked for. It answers "Matrizes" with "&MATRIZES", whose
    // ampersand must be gone from the label, and "Partos" with an empty string.
    vdAplicacao.OnTraduzTexto = [&](const QString& texto, const QString& id, QString& r) {
        ids << id;
        r = texto == "Partos" ? QString() : "&" + texto.toUpper();
    };
    TraduzRelatorio(m, "fmrRelManejo");
    // The replacement captures local variables by reference, so it must not stay installed after
    // this test ends.
    vdAplicacao.OnTraduzTexto = antigo;
    // Ids are the window name, an underscore and the component name. The field is never offered
    // for translation, while the label inside the sub-report is.
    EXPECT_EQ(ids, (QStringList{"fmrRelManejo_lbTitulo", "fmrRelManejo_lbSub"}));
    EXPECT_EQ(m.Componente("lbTitulo")->texto, "MATRIZES");
    EXPECT_EQ(m.Componente("lbSub")->texto, "Partos");  // no translation: kept
}

TEST(RelatorioBase, ColourFollowsTheSchemeAndTheDestination) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    TRelatorioBase b(banco.Conexao());
    const QColor azul(Qt::blue);
    // Only the third scheme depends on the destination: blue stays blue on the screen and turns
    // black on the printer.
    const struct {
        TEsquemaCor esquema;
        const char* destino;
        QColor cor;
        bool pretoBranco;
    } casos[] = {
        {TEsquemaCor::ecColorido, "Screen", azul, false},        {TEsquemaCor::ecColorido, "Printer", azul, false},
        {TEsquemaCor::ecPretoBranco, "Screen", Qt::black, true}, {TEsquemaCor::ecPretoBranco, "Printer", Qt::black, true},
        {TEsquemaCor::ecPBnaImpressao, "Screen", azul, false},   {TEsquemaCor::ecPBnaImpressao, "Printer", Qt::black, true},
    };
    for (const auto& c : casos) {
        b.Config.esquemaCor = c.esquema;
        b.Destino = c.destino;
        EXPECT_EQ(b.CorConformeDestino(azul), c.cor) << int(c.esquema) << c.destino;
        // This call takes the destination as an argument, while the colour above follows the
        // Destino field; the two must agree.
        EXPECT_EQ(b.PretoBrancoPara(c.destino), c.pretoBranco) << int(c.esquema) << c.destino;
    }
}
