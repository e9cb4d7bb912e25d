// The farm's print settings: loading with its fall-backs, and what the settings dialogs save.
#include "BancoRelatorios.h"

#include "reportengine/base/ConfigRelGraf.h"
#include "reportengine/base/ConsultaParametros.h"
#include "core/db/vdConnection.h"

namespace {

// The base set-up creates the settings table for each test, so the rows found in it are those that
// the test inserted or the code under test saved.
class ConfigRelGraf : public TBancoRelatoriosTeste {
protected:
    void linha(int codigo, int empresa, const char* esquema, const char* rascunho, int paleta, QStringList cores) {
        TParametros p{{"C", codigo}, {"E", empresa}, {"ESQ", QString(esquema)}, {"R", QString(rascunho)}, {"P", paleta}};
        // Fills the parameters C1 to C6 from list positions 0 to 5. A shorter list gives empty
        // texts for the rest.
        for (int i = 0; i < 6; ++i) p << qMakePair(QStringLiteral("C%1").arg(i + 1), QVariant(cores.value(i)));
        // The chart position is fixed at 5, 6, 7 and 8, four different numbers, so a test can tell
        // which column a loaded value came from.
        ExecutaComParametros(Conexao(),
                             "INSERT INTO evdConfigRelGraf (cdConfigRelGraf, cdEmpresa, flEsquemaCor, flImprimeRascunho, cdPaletaCor, "
                             "CorSerie1, CorSerie2, CorSerie3, CorSerie4, CorSerie5, CorSerie6, GraficoLeft, GraficoTop, GraficoWidth, "
                             "GraficoHeight) VALUES (:C, :E, :ESQ, :R, :P, :C1, :C2, :C3, :C4, :C5, :C6, 5, 6, 7, 8)",
                             p);
    }
    QStringList proprias() { return {"$000000FF", "$0000FF00", "$00FF0000", "$00123456", "$00ABCDEF", "$00000000"}; }
};

}  // namespace

TEST_F(ConfigRelGraf, FarmWithoutItsOwnRowUsesTheInstallationRow) {
    // Company 0 marks the installation row, the fall-back for a farm that has no row of its own.
    linha(1, 0, "P", "S", 3, proprias());
    const TConfigRelGraf c = CarregaConfigRelGraf(Conexao(), 1);
    EXPECT_EQ(c.esquemaCor, TEsquemaCor::ecPretoBranco);
    EXPECT_TRUE(c.imprimeRascunho);
    EXPECT_EQ(c.paletaCor, 3);
    // Palette 3 decides the series colours, yet the six colours stored in the row are loaded as
    // well and kept apart in coresPersonalizadas.
    EXPECT_EQ(c.coresSerie, PaletaCores(3));
    EXPECT_EQ(c.coresPersonalizadas.at(0), QColor(255, 0, 0));  // $000000FF is red in BBGGRR
    // The stored text is $00123456: blue 12, green 34, red 56. Three different bytes reveal a
    // swapped order.
    EXPECT_EQ(c.coresPersonalizadas.at(3), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(c.graficoLeft, 5);
    EXPECT_EQ(c.graficoHeight, 8);
}

TEST_F(ConfigRelGraf, FarmRowWinsAndPaletteSevenUsesTheFarmsColours) {
    linha(1, 0, "P", "S", 3, proprias());
    // The farm's row differs from the installation row in scheme, draft flag and palette, so a
    // value taken from the wrong row would show.
    linha(2, 1, "I", "N", 7, proprias());
    const TConfigRelGraf c = CarregaConfigRelGraf(Conexao(), 1);
    EXPECT_EQ(c.esquemaCor, TEsquemaCor::ecPBnaImpressao);
    EXPECT_FALSE(c.imprimeRascunho);
    EXPECT_EQ(c.coresSerie, c.coresPersonalizadas);
    EXPECT_EQ(c.coresSerie.at(1), QColor(0, 255, 0));
}

TEST_F(ConfigRelGraf, OneNegativeColourFallsBackToPaletteZero) {
    QStringList cores = proprias();
    // One negative text in the fourth place discards all six colours, including the five good
    // ones. Palette 7, which uses the farm's own colours, then also ends up with palette 0.
    cores[3] = "-1";
    linha(1, 1, "C", "N", 7, cores);
    const TConfigRelGraf c = CarregaConfigRelGraf(Conexao(), 1);
    EXPECT_EQ(c.coresPersonalizadas, PaletaCores(0));
    EXPECT_EQ(c.coresSerie, PaletaCores(0));
}

TEST_F(ConfigRelGraf, NoRowAtAllGivesColourAndPaletteZero) {
    const TConfigRelGraf c = CarregaConfigRelGraf(Conexao(), 1);
    EXPECT_EQ(c.esquemaCor, TEsquemaCor::ecColorido);
    EXPECT_FALSE(c.imprimeRascunho);
    EXPECT_EQ(c.coresSerie, PaletaCores(0));
}

TEST_F(ConfigRelGraf, SchemeLettersAndColourTexts) {
    const struct {
        const char* letra;
        TEsquemaCor esquema;
    } casos[] = {{"C", TEsquemaCor::ecColorido}, {"P", TEsquemaCor::ecPretoBranco}, {"I", TEsquemaCor::ecPBnaImpressao}};
    for (const auto& c : casos) {
        EXPECT_EQ(EsquemaCorDaLetra(c.letra), c.esquema);
        // Both directions are checked, so a scheme that is saved as a letter loads as the same
        // scheme.
        EXPECT_EQ(QString(LetraEsquemaCor(c.esquema)), c.letra);
    }
    // An unknown letter gives the colour scheme, the same result as having no row at all.
    EXPECT_EQ(EsquemaCorDaLetra("X"), TEsquemaCor::ecColorido);
    // The text is a dollar sign and eight upper-case hex digits, here blue BD, green 81 and red
    // 4F.
    EXPECT_EQ(TextoCorSerie(CorTColor(0x00BD814F)), "$00BD814F");
    EXPECT_EQ(CorSerieDoTexto("$00BD814F"), CorTColor(0xBD814F));
    // Text without the dollar sign is read as decimal: 255 is FF in the lowest byte, which is red.
    EXPECT_EQ(CorSerieDoTexto("255"), QColor(255, 0, 0));
    // A negative number and a word both give an invalid colour, which callers can tell apart from
    // black.
    EXPECT_FALSE(CorSerieDoTexto("-1").isValid());
    EXPECT_FALSE(CorSerieDoTexto("azul").isValid());
    EXPECT_EQ(EsquemaDaPaleta(6), TEsquemaCor::ecPretoBranco);
    EXPECT_EQ(EsquemaDaPaleta(7), TEsquemaCor::ecColorido);
    // Palettes are numbered 0 to 7, so there are eight names and number 8 is already past the end.
    EXPECT_EQ(NomesPaletas().size(), 8);
    EXPECT_TRUE(PaletaCores(8).isEmpty());
}

TEST_F(ConfigRelGraf, ReportSettingsInsertAllElevenColumnsForANewFarm) {
    TConfigRelGraf c;
    c.esquemaCor = TEsquemaCor::ecColorido;
    c.imprimeRascunho = true;
    c.coresSerie = PaletaCores(2);
    c.graficoLeft = 11, c.graficoTop = 12, c.graficoWidth = 13, c.graficoHeight = 14;
    GravaConfigRelatorio(Conexao(), 1, c);
    QSqlQuery q = Conexao().Executa("SELECT cdConfigRelGraf, cdEmpresa, flEsquemaCor, flImprimeRascunho, GraficoLeft, GraficoTop, "
                                    "GraficoWidth, GraficoHeight, CorSerie1, CorSerie2, CorSerie3, CorSerie4 FROM evdConfigRelGraf");
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString().trimmed(), "C");
    EXPECT_EQ(q.value(3).toString().trimmed(), "S");
    EXPECT_EQ(q.value(4).toInt(), 11);
    EXPECT_EQ(q.value(7).toInt(), 14);
    EXPECT_EQ(q.value(8).toString(), "$00A79138");
    EXPECT_EQ(q.value(10).toString(), "$002E2DC3");
    // The eleven columns are the key, the farm, the scheme, the draft flag, four chart measures
    // and three series colours. The fourth colour is the twelfth column read here and must stay
    // null.
    EXPECT_TRUE(q.value(11).isNull());
    EXPECT_FALSE(q.next());
}

TEST_F(ConfigRelGraf, BlackAndWhiteReportSettingsLeaveTheSeriesColours) {
    linha(1, 1, "C", "N", 0, proprias());
    TConfigRelGraf c;
    c.esquemaCor = TEsquemaCor::ecPretoBranco;
    c.imprimeRascunho = true;
    // Palette 4 is handed over on purpose: if a black and white save wrote the colours, CorSerie1
    // would no longer be the $000000FF inserted above.
    c.coresSerie = PaletaCores(4);
    GravaConfigRelatorio(Conexao(), 1, c);
    QSqlQuery q = Conexao().Executa("SELECT flEsquemaCor, flImprimeRascunho, CorSerie1 FROM evdConfigRelGraf WHERE cdEmpresa = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "P");
    EXPECT_EQ(q.value(1).toString().trimmed(), "S");
    EXPECT_EQ(q.value(2).toString(), "$000000FF");
    // Still one row, so the save updated the farm's row and did not insert a second.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM evdConfigRelGraf"), 1);
}

TEST_F(ConfigRelGraf, GraphSettingsWriteOnlyAnExistingRow) {
    TConfigRelGraf c;
    c.paletaCor = 7;
    c.esquemaCor = EsquemaDaPaleta(7);
    // The eighteen components are all different, so a mix-up of series or of colour channels would
    // show in the saved texts.
    c.coresSerie = {QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9), QColor(10, 11, 12), QColor(13, 14, 15), QColor(16, 17, 18)};
    // Unlike GravaConfigRelatorio, this save does not create a row: without one it returns false
    // and the table stays empty.
    EXPECT_FALSE(GravaConfigGrafico(Conexao(), 1, c));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM evdConfigRelGraf"), 0);
    // The row starts as black and white with palette 6, so both the scheme and the palette have to
    // change for the checks below to pass.
    linha(1, 1, "P", "N", 6, proprias());
    EXPECT_TRUE(GravaConfigGrafico(Conexao(), 1, c));
    QSqlQuery q = Conexao().Executa("SELECT flEsquemaCor, cdPaletaCor, CorSerie1, CorSerie6 FROM evdConfigRelGraf");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "C");
    EXPECT_EQ(q.value(1).toInt(), 7);
    // Red 1, green 2, blue 3 is written with blue first, as 03 02 01. The last colour, 16, 17, 18,
    // is 10, 11, 12 in hex and becomes 12 11 10.
    EXPECT_EQ(q.value(2).toString(), "$00030201");
    EXPECT_EQ(q.value(3).toString(), "$00121110");
}
