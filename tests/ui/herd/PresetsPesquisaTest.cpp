/*
 * Checks how the farm settings in ContextoGranja shape the search presets: table, grid columns,
 * searched fields, caption and register form. A grid column reads as "field;title;width". The same
 * TPresetPesquisa is configured again and again, so the exact lists expected also show that a
 * later call replaces the columns of the earlier one instead of adding to them. Settings pile up
 * within a test, and each step builds on those before it.
 */
#include "ApoioRebanhoUI.h"
#include "ui/herd/PresetsPesquisa.h"

namespace {

// The identification codes choose the column titles: B gives Brinco and T gives Tatuagem, while N
// in the second one drops its column and its search field.
TEST_F(TTesteRebanhoUI, PesquisaDeMatrizSegueAsIdentificacoesDaGranja) {
    auto& g = ContextoGranja;
    g.flID1 = QStringLiteral("B");
    g.flID2 = QStringLiteral("N");
    g.flDigitacaoMatriz = QStringLiteral("I");
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    ConfiguraPesquisaAnimal(p, true);
    EXPECT_FALSE(p.vdUseLikeOnSearch);  // sows searched from the start of the identification
    EXPECT_EQ(p.vdGridFields(), QStringList{QStringLiteral("Id1;Brinco;100")});
    EXPECT_EQ(p.vdSearchFields, QStringList{QStringLiteral("Id1")});  // no second identification

    g.flID2 = QStringLiteral("T");
    g.flDigitacaoMatriz = QStringLiteral("A");
    ConfiguraPesquisaAnimal(p, true);
    EXPECT_TRUE(p.vdUseLikeOnSearch);
    EXPECT_EQ(p.vdGridFields(), (QStringList{QStringLiteral("Id1;Brinco;100"), QStringLiteral("Id2;Tatuagem;100")}));
    EXPECT_EQ(p.vdSearchFields, (QStringList{QStringLiteral("Id1"), QStringLiteral("Id2")}));
    // With false only the first identification is searched, yet both remain text fields.
    ConfiguraPesquisaAnimal(p, false);
    EXPECT_EQ(p.vdSearchFields, QStringList{QStringLiteral("Id1")});
    EXPECT_EQ(p.vdTextFields, (QStringList{QStringLiteral("Id1"), QStringLiteral("Id2")}));

    TPresetPesquisa r;
    r.vdTableName = QStringLiteral("emrReprodutor");
    // The prefix goes on the identification columns alone; the extra column is appended exactly as
    // passed, after them.
    ConfiguraPesquisaMatriz(r, QStringLiteral("Machos"), QStringLiteral("R."), false, {QStringLiteral("nmRaca;Raça;90")});
    EXPECT_TRUE(r.vdUseLikeOnSearch);
    EXPECT_EQ(r.vdSearchFormCaption, QStringLiteral("Machos"));
    EXPECT_EQ(r.vdGridFields(), (QStringList{QStringLiteral("R.Id1;Brinco;80"), QStringLiteral("R.Id2;Tatuagem;80"),
                                             QStringLiteral("nmRaca;Raça;90")}));
    // For this integrator, given here in lower case, a single Reprodutor column leads the grid.
    // The prefix appears in the grid line but not in the text field.
    g.nmIntegradora = QStringLiteral("galdren");
    ConfiguraPesquisaMatriz(r, QStringLiteral("Machos"), QStringLiteral("R."), false, {});
    EXPECT_EQ(r.colunas.first().Linha(), QStringLiteral("R.Reprodutor;Reprodutor;120"));
    EXPECT_EQ(r.vdTextFields.first(), QStringLiteral("Reprodutor"));
}

TEST_F(TTesteRebanhoUI, PesquisasDeLoteSalaVacinaEEntidade) {
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    EXPECT_EQ(p.vdTableName, QStringLiteral("emrLote AS L"));
    EXPECT_EQ(p.vdGridFields().size(), 5);
    // This setting joins the entity table, which supplies the fifth column, at index 4, and a
    // second sort field.
    ContextoGranja.flSPS = QStringLiteral("T");
    ConfiguraPesquisaLote(p);
    EXPECT_TRUE(p.vdTableName.contains(QStringLiteral("LEFT JOIN evdEntidade")));
    EXPECT_EQ(p.vdGridFields().at(4), QStringLiteral("nmParceiro;Parceiro;200"));
    EXPECT_EQ(p.vdOrderFields, (QStringList{QStringLiteral("nmLote"), QStringLiteral("nmEntidade")}));

    ContextoGranja.flLocalizacao = QStringLiteral("A");
    ConfiguraPesquisaSala(p, {});
    EXPECT_EQ(p.vdGridFields(), (QStringList{QStringLiteral("nuSala;Código;45"), QStringLiteral("nmSala;Nome;150"),
                                             QStringLiteral("Fase;Fase;100"), QStringLiteral("nuBaias;Baias;45")}));
    // A destination is appended to the caption and the Fase column goes away. Joining the columns
    // with a bar lets one search cover the whole list.
    ConfiguraPesquisaSala(p, QStringLiteral("Destino"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Localizações - Destino"));
    EXPECT_FALSE(p.vdGridFields().join(QLatin1Char('|')).contains(QStringLiteral("Fase;")));
    // The last argument decides whether a register form is named.
    ConfiguraPesquisaSalaSaldo(p, {}, false);
    EXPECT_TRUE(p.vdFormName.isEmpty());
    ConfiguraPesquisaSalaSaldo(p, {}, true);
    EXPECT_EQ(p.vdFormName, QStringLiteral("fmrCadSalaIAE"));

    ConfiguraPesquisaVacina(p, QStringLiteral("V"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Vacinas"));
    EXPECT_EQ(p.vdGridFields().size(), 2);
    ContextoGranja.temConfigIntegradora = true;
    ConfiguraPesquisaVacina(p, QStringLiteral("X"));
    EXPECT_EQ(p.vdGridFields(), (QStringList{QStringLiteral("V.cdVacina;Código;60"), QStringLiteral("nmVacina;Nome;200"),
                                             QStringLiteral("Tipo;Tipo;100")}));

    ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("S"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Fornecedores"));
    EXPECT_EQ(p.vdSearchFields.size(), 2);
    // The document column is expected last both in the grid and among the searched fields.
    ContextoGranja.nmIntegradora = QStringLiteral("POLLENTA");
    ConfiguraPesquisaEntidadeDocumento(p, QStringLiteral("E"));
    EXPECT_EQ(p.vdSearchFields.last(), QStringLiteral("CgcCpf"));
    EXPECT_EQ(p.vdGridFields().last(), QStringLiteral("CgcCpf;CPF/CNPJ;100"));

    ConfiguraPesquisaRaca(p, QStringLiteral("SELECT cdRaca, nmRaca FROM emrRaca"));
    EXPECT_EQ(p.vdPrimaryKeyName, QStringLiteral("cdRaca"));
    EXPECT_EQ(p.vdGridFields().first(), QStringLiteral("cdRaca;Código(s);80"));
    // The origin is added to the caption in the same way as the room's destination above.
    ConfiguraPesquisaRacao(p, QStringLiteral("Origem"), nullptr);
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Rações - Origem"));
    EXPECT_EQ(p.vdTextFields, (QStringList{QStringLiteral("cdRacao"), QStringLiteral("nmRacao")}));
    EXPECT_EQ(p.vdFormName, QStringLiteral("fmrCadRacaoIAE")) << "the register button opens the ration form";
}

}  // namespace
