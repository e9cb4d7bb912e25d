// What the worksheet screen offers, without a window: the phase bar by the farm's flags, the
// worksheets of each phase, the layout and worksheet number of each item, the columns the farm
// and the auto-fill option offer; and the saved options on a copy of the farm database.
#include "core/db/vdConnection.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "reports/worksheets/CatalogoFormulariosManejo.h"
#include "reports/worksheets/OpcoesFormulariosManejo.h"
#include "reports/worksheets/fvdFormularioBase2002.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Checks the worksheet catalogue functions with plain values and the saved options against a
// database fixture. Cases that depend on farm conditions start here, from the default conditions
// of a farm of type C, and change just the flags they are about. Numbers tie the groups together:
// a phase tag picks the catalogue, an item id picks the layout and worksheet number, and that
// number minus one is the position of the definition whose columns are switched on or off.
TCondicoesFormularios completa() {
    TCondicoesFormularios c;
    c.flSPS = QStringLiteral("C");
    return c;
}

// Keeps the order of the catalogue, and the lists are compared with ==, so a test fails on a moved
// item as well as on a missing one. The herd phase, for example, must give 1, 2, 6, 3, 5, 7 and
// not the sorted ids.
QList<int> ids(const QList<TItemCatalogoFormulario>& l) {
    QList<int> r;
    for (const TItemCatalogoFormulario& i : l) r << i.id;
    return r;
}

// BotoesFaseFormularios also returns the buttons that are hidden, so the visible ones are filtered
// here. The result holds tags, not positions: the hospital button sits at index 8 but has tag 9.
QList<int> visiveis(const TCondicoesFormularios& c) {
    QList<int> r;
    for (const TBotaoFaseFormulario& b : BotoesFaseFormularios(c))
        if (b.visivel) r << b.tag;
    return r;
}

// ---- the phase bar ----------------------------------------------------------------------------

struct CasoBarra {
    // Becomes the test name suffix through the lambda at the end of the instantiation. GoogleTest
    // wants these suffixes unique within the suite and made of letters and digits.
    const char* nome;
    // Edits the copy of completa() made by the test. It has to hold a callable even when nothing
    // changes, since calling an empty std::function throws; such cases pass a lambda with an empty
    // body.
    std::function<void(TCondicoesFormularios&)> ajusta;
    QList<int> fases;
    // Expected margin of the bar. In the cases below it is 10 when the herd phases show, 0 when
    // the bar starts at maternity, and 100 when a single phase is left.
    int margem;
};

class BarraFormularios : public ::testing::TestWithParam<CasoBarra> {};

// The buttons and the margin are computed by two separate functions from the same conditions, so
// each case checks that both agree on the same farm.
TEST_P(BarraFormularios, MostraAsFasesDaGranjaComAMargemDoSistema) {
    TCondicoesFormularios c = completa();
    GetParam().ajusta(c);
    EXPECT_EQ(visiveis(c), GetParam().fases);
    EXPECT_EQ(MargemBarraFormularios(c), GetParam().margem);
}

// The tags of the herd and of reproduction (0 and 1) go together when flReproducao is N. In the
// two single-phase farms tag 7 disappears as well, although no flag here names it: the remaining
// phase then lists the general worksheets itself, as the catalogue cases further down show.
INSTANTIATE_TEST_SUITE_P(
    Granjas, BarraFormularios,
    ::testing::Values(
        CasoBarra{"CicloCompleto", [](TCondicoesFormularios&) {}, {0, 1, 2, 3, 4, 5, 6, 7}, 10},
        CasoBarra{"SemReproducao", [](TCondicoesFormularios& c) { c.flReproducao = "N"; c.flSPS = "U"; }, {2, 3, 4, 5, 6, 7}, 0},
        CasoBarra{"CrecheSemPreCreche",
                  [](TCondicoesFormularios& c) {
                      // With type H and the other phases off, the nursery is what remains, so the
                      // bar shrinks to tag 4.
                      c.flSPS = "H";
                      c.flReproducao = c.flMaternidade = c.flPreCreche = c.flRecria = c.flTerminacao = "N";
                  },
                  {4}, 100},
        CasoBarra{"TerminacaoSemRecria",
                  [](TCondicoesFormularios& c) {
                      // The same situation for finishing: type T without a growing phase leaves
                      // tag 6 alone.
                      c.flSPS = "T";
                      c.flReproducao = c.flMaternidade = c.flPreCreche = c.flCreche = c.flRecria = "N";
                  },
                  {6}, 100},
        CasoBarra{"HospitalUnico", [](TCondicoesFormularios& c) { c.flHospital = "U"; }, {0, 1, 2, 3, 4, 5, 6, 7, 9}, 10}),
    [](const auto& i) { return std::string(i.param.nome); });

// A plain TEST may share the name of the parametrised fixture because the instantiated cases run
// under the prefixed suite name Granjas/BarraFormularios.
TEST(BarraFormularios, BotoesTemNomesImagensEOTermoDoHospital) {
    TCondicoesFormularios c = completa();
    c.flHospital = "U";
    // The farm's own word for the hospital arrives in mixed case and the button legend is expected
    // in capitals.
    c.termoHospital = "Enfermaria";
    const QList<TBotaoFaseFormulario> b = BotoesFaseFormularios(c);
    // Fatal on purpose: the checks below index up to position 8 and must not run on a shorter
    // list.
    ASSERT_EQ(b.size(), 9);
    EXPECT_EQ(b[0].nome, "btPrimeiro");
    EXPECT_EQ(b[0].imagem, "PLANTEL");
    EXPECT_EQ(b[3].imagem, "PRE_CRECHE");
    EXPECT_EQ(b[7].nome, "btGeral");
    EXPECT_EQ(b[7].imagem, "GERAL_UP");
    EXPECT_EQ(b[8].nome, "btHospitalUnico");
    EXPECT_EQ(b[8].tag, 9);
    EXPECT_EQ(b[8].legenda, "ENFERMARIA");
    EXPECT_EQ(b[8].imagem, "HOSPITAL_UP");
}

// The second argument is the phase remembered from the last use. It is returned when its button
// shows under the given conditions; otherwise the first visible phase takes its place.
TEST(BarraFormularios, FaseInicialELembradaSalvoQuandoEscondida) {
    TCondicoesFormularios c = completa();
    EXPECT_EQ(FaseInicialFormularios(c, 0), 0);
    EXPECT_EQ(FaseInicialFormularios(c, 2), 2);
    EXPECT_EQ(FaseInicialFormularios(c, 9), 0) << "hospital button hidden";
    // Hiding tags 0 and 1 makes maternity the first visible phase, so both remembered values fall
    // to 2.
    c.flReproducao = "N";
    EXPECT_EQ(FaseInicialFormularios(c, 0), 2);
    EXPECT_EQ(FaseInicialFormularios(c, 1), 2);
    // Type H without a pre-nursery has no general button, so a remembered 7 is not accepted.
    // Maternity is still on in these conditions, which is why the answer is 2 and not 4.
    c.flSPS = "H";
    c.flPreCreche = "N";
    EXPECT_EQ(FaseInicialFormularios(c, 7), 2) << "no general button";
}

// ---- the catalogue -----------------------------------------------------------------------------

struct CasoCatalogo {
    const char* nome;
    // The tag of the phase button, not its position in the bar. The hospital is therefore 9, and
    // there is no case for 8.
    int fase;
    std::function<void(TCondicoesFormularios&)> ajusta;
    QList<int> ids;
};

class CatalogoPorFase : public ::testing::TestWithParam<CasoCatalogo> {};

// Compares ids rather than titles, so the cases do not depend on the farm's own terms or on the
// legends, which have their own test below.
TEST_P(CatalogoPorFase, ItensDaFase) {
    TCondicoesFormularios c = completa();
    GetParam().ajusta(c);
    EXPECT_EQ(ids(CatalogoFormularios(GetParam().fase, c)), GetParam().ids);
}

// The cases show three ways a flag changes a phase. Language 4 drops the sow card (7) from the
// herd. A nursery without pre-nursery, or finishing without growing, gets 62, 63 and 64 appended
// after its own item. A farm of type D keeps 62 in the general phase but has the herd vaccination
// item (5) in place of 63 and 64.
INSTANTIATE_TEST_SUITE_P(
    Fases, CatalogoPorFase,
    ::testing::Values(
        CasoCatalogo{"Plantel", 0, [](TCondicoesFormularios&) {}, {1, 2, 6, 3, 5, 7}},
        CasoCatalogo{"PlantelIdioma4SemFichaDaMatriz", 0, [](TCondicoesFormularios& c) { c.idioma = "4"; }, {1, 2, 6, 3, 5}},
        CasoCatalogo{"Reproducao", 1, [](TCondicoesFormularios&) {}, {11, 14}},
        CasoCatalogo{"Maternidade", 2, [](TCondicoesFormularios&) {}, {21, 22, 23, 25}},
        CasoCatalogo{"PreCreche", 3, [](TCondicoesFormularios&) {}, {31}},
        CasoCatalogo{"Creche", 4, [](TCondicoesFormularios&) {}, {41}},
        CasoCatalogo{"CrecheSemPreCrecheTrazOGeral", 4,
                     [](TCondicoesFormularios& c) { c.flSPS = "H"; c.flPreCreche = "N"; }, {41, 62, 63, 64}},
        CasoCatalogo{"Recria", 5, [](TCondicoesFormularios&) {}, {51}},
        CasoCatalogo{"Terminacao", 6, [](TCondicoesFormularios&) {}, {61}},
        CasoCatalogo{"TerminacaoSemRecriaTrazOGeral", 6,
                     [](TCondicoesFormularios& c) { c.flSPS = "T"; c.flRecria = "N"; }, {61, 62, 63, 64}},
        CasoCatalogo{"Geral", 7, [](TCondicoesFormularios&) {}, {62, 63, 64}},
        CasoCatalogo{"GeralDeUmaUPL", 7, [](TCondicoesFormularios& c) { c.flSPS = "D"; }, {62, 5}},
        CasoCatalogo{"Hospital", 9, [](TCondicoesFormularios&) {}, {91}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Items are reached by position here, so the order checked by CatalogoPorFase is what makes p[0]
// the gilt heat item, m[1] item 22 and g[2] item 64.
TEST(CatalogoFormularios, LegendasChavesEOsTermosDaGranja) {
    TCondicoesFormularios c = completa();
    // The farm's terms are put into the titles: gilt and boar are replaced by these two words in
    // "Cio de Leitoa" and "Morte de Matriz/Cachaço".
    c.termoMarra = "Leitoa";
    c.termoMacho = "Cachaço";
    const QList<TItemCatalogoFormulario> p = CatalogoFormularios(0, c);
    ASSERT_EQ(p.size(), 6);
    EXPECT_EQ(p[0].grupo, "Plantel Reprodutivo");
    EXPECT_EQ(p[0].titulo, "Cio de Leitoa");
    // The key is the page name, a # and the item id. The id keeps two items apart even if they
    // were to use the same page.
    EXPECT_EQ(p[0].Chave(), "tabCioMarra#1");
    EXPECT_EQ(p[1].titulo, "Morte de Matriz/Cachaço");
    EXPECT_EQ(p[1].Chave(), "TabSheet1#2");
    EXPECT_EQ(p[5].Chave(), "tabMatriz#7");

    // This list is a snapshot of the conditions at this moment. After flControleMaternidade
    // changes below, the catalogue has to be asked for again to see the new title.
    const QList<TItemCatalogoFormulario> m = CatalogoFormularios(2, c);
    EXPECT_EQ(m[1].titulo, "Morte");
    EXPECT_EQ(LegendaPartoComMorte(c), "Formulário de parto + Formulário de morte");
    EXPECT_EQ(ComposicaoMorteMovimentacaoPadrao(c), 1);
    // Three results must move together with this flag: the title of item 22, the legend of the
    // farrowing option and the default composition, which goes from 1 (death) to 2 (death and
    // movement).
    c.flControleMaternidade = "S";
    EXPECT_EQ(CatalogoFormularios(2, c)[1].titulo, "Morte e Movimentação");
    EXPECT_EQ(LegendaPartoComMorte(c), "Formulário de parto + Formulário de morte e movimentação");
    EXPECT_EQ(ComposicaoMorteMovimentacaoPadrao(c), 2);

    const QList<TItemCatalogoFormulario> g = CatalogoFormularios(7, c);
    EXPECT_EQ(g[0].grupo, "Geral");
    EXPECT_EQ(g[0].Chave(), "tabConsumoRacao#62");
    EXPECT_EQ(g[2].titulo, "Formulário Geral do Lote");
}

// ---- layouts and worksheet numbers ---------------------------------------------------------------

struct CasoLayout {
    const char* nome;
    // geral is the chosen entry of the general lot worksheet and matters for id 64; morteMov is
    // the chosen composition and matters for id 22. Other ids get 0 and 2 as neutral values.
    int id, geral, morteMov;
    TLayoutFormulario layout;
    // Expected worksheet number. 0 stands for items that have no numbered definition, such as the
    // sow card and the lot sheets.
    int formulario;
};

class LayoutItemFormulario : public ::testing::TestWithParam<CasoLayout> {};

TEST_P(LayoutItemFormulario, LayoutENumeroDaFicha) {
    const CasoLayout& p = GetParam();
    const TOpcoesItemFormulario o = OpcoesItemFormulario(p.id, p.geral, p.morteMov);
    EXPECT_EQ(o.layout, p.layout);
    EXPECT_EQ(o.formulario, p.formulario);
}

using L = TLayoutFormulario;
// Item 22 gives sheet 8 for death alone and sheet 9 both for movement alone and for the two
// together. Item 64 gives 22 for entry 0 and 26 for entry 4. Item 23 gives 4 here, while the
// screen switches to sheet 21 when weaning is printed blank.
INSTANTIATE_TEST_SUITE_P(
    Itens, LayoutItemFormulario,
    ::testing::Values(CasoLayout{"CioMarra", 1, 0, 2, L::CioMarra, 12}, CasoLayout{"MorteMatriz", 2, 0, 2, L::Esconde, 6},
                      CasoLayout{"VendaMatriz", 3, 0, 2, L::Esconde, 5}, CasoLayout{"DescarteMatriz", 6, 0, 2, L::Esconde, 28},
                      CasoLayout{"PerdasReprodutivas", 14, 0, 2, L::Esconde, 29}, CasoLayout{"VacinaPlantel", 5, 0, 2, L::Vacina, 27},
                      CasoLayout{"FichaMatriz", 7, 0, 2, L::FormMatriz, 0}, CasoLayout{"Cobertura", 11, 0, 2, L::Cobertura, 1},
                      CasoLayout{"Parto", 21, 0, 2, L::Parto, 3}, CasoLayout{"Movimentacao", 22, 0, 0, L::MorteMovimentacao, 9},
                      CasoLayout{"Morte", 22, 0, 1, L::MorteMovimentacao, 8}, CasoLayout{"Ambos", 22, 0, 2, L::MorteMovimentacao, 9},
                      CasoLayout{"Desmame", 23, 0, 2, L::Desmame, 4}, CasoLayout{"MaeDeLeite", 25, 0, 2, L::MaeDeLeite, 20},
                      CasoLayout{"LotePreCreche", 31, 0, 2, L::FormLote, 0}, CasoLayout{"LoteHospital", 91, 0, 2, L::FormLote, 0},
                      CasoLayout{"Racao", 62, 0, 2, L::Racao, 10}, CasoLayout{"VacinaLotes", 63, 0, 2, L::Vacina, 11},
                      CasoLayout{"GeralVenda", 64, 0, 2, L::FormGeral, 22}, CasoLayout{"GeralTransfFases", 64, 4, 2, L::FormGeral, 26}),
    [](const auto& i) { return std::string(i.param.nome); });

// The argument is the same composition index that selects sheet 8 or 9 in the cases above, so
// title and worksheet number must be changed together.
TEST(LayoutItemFormulario, TitulosDaMorteEMovimentacao) {
    EXPECT_EQ(TituloMorteMovimentacao(0), "Formulário de Movimentação");
    EXPECT_EQ(TituloMorteMovimentacao(1), "Formulário de Morte");
    EXPECT_EQ(TituloMorteMovimentacao(2), "Formulário de Morte e Movimentação");
}

// ---- offered columns ---------------------------------------------------------------------------

TFormulario ficha(int numero, const QStringList& descricoes) {
    // Builds a definition in memory, without the database. Visibility and line frequency keep
    // their struct defaults until an adjustment function changes them.
    TFormulario f;
    f.cdFormulario = numero;
    int i = 0;
    for (const QString& d : descricoes) {
        TCampoFormulario c;
        // Field numbers run from 1 without gaps, the same numbering the stored definitions are
        // checked for at the end of these tests.
        c.cdFormularioCampo = ++i;
        c.stDescricao = d;
        // Caption and description start out equal, which lets a test see that a replaced term
        // reached both.
        c.stCaption = d;
        f.Campos << c;
    }
    return f;
}

bool oferecido(const TFormulario& f, const QString& d) {
    // Stops at the first column with the description. On sheet 8, which repeats its columns, this
    // looks at the first half, so the second half has to be checked by index.
    for (const TCampoFormulario& c : f.Campos)
        if (c.stDescricao == d) return c.flVisivelInterface;
    // Without this a misspelt description would return false and quietly satisfy an EXPECT_FALSE.
    ADD_FAILURE() << "no column " << d.toStdString();
    return false;
}

QList<TFormulario> fichas() {
    QList<TFormulario> l;
    // Every number from 1 to 29 gets a place, even when it has no columns, because the code under
    // test finds worksheet n at position n - 1. Leaving out an empty one would shift those after
    // it.
    for (int n = 1; n <= 29; ++n) l << ficha(n, {});
    l[0] = ficha(1, {"Matriz", "Último Desmame", "Data da Cobertura", "Peso da Matriz", "Toucinho", "Score Corporal", "Observações"});
    l[2] = ficha(3, {"Matriz", "Ciclo", "Previsão", "Baixa Viab.", "Peso da Matriz", "Toucinho", "Score Corporal"});
    l[3] = ficha(4, {"Matriz", "Previsão", "Vivos", "Recebidos", "Doados", "Mortos", "Saldo de Leitões", "Localização Lote",
                     "Localização Matriz"});
    l[6] = ficha(7, {"Matriz", "Funcionário", "Hora"});
    // The three columns appear twice, as on a sheet printed in two halves: indexes 0 to 2 and 3 to
    // 5.
    l[7] = ficha(8, {"Matriz", "Funcionário", "Hora", "Matriz", "Funcionário", "Hora"});
    l[9] = ficha(10, {"Data", "Lote"});
    l[10] = ficha(11, {"Data", "Lote", "Matriz", "[Macho]"});
    l[11] = ficha(12, {"[Marra]", "1º Cio"});
    l[20] = ficha(21, {"Matriz", "Peso da Matriz", "Toucinho", "Score Corporal", "Localização Lote", "Localização Matriz"});
    return l;
}

// Returns its argument unchanged, so the adjustment functions look for exactly the descriptions
// written in fichas().
const auto mesma = [](const QString& t) { return t; };

TEST(CamposOferecidos, PelaGranja) {
    QList<TFormulario> l = fichas();
    TCondicoesFormularios c = completa();
    c.flPesoMatriz = "S";
    c.flScoreCorporalMatriz = "S";
    c.flLeitoesBaixaViabilidade = "S";
    // L offers the lot location but not the sow location; A, used further down, offers both.
    c.flLocalizacao = "L";
    c.flFuncHora = "S";
    c.flNuMontas = 3;
    c.termoMarra = "Leitoa";
    // Changes the definitions in the list itself. Backfat has no flag set above, so its column
    // must come out hidden while its neighbours show.
    AjustaCamposGranjaFormularios(l, c, mesma);
    for (int n : {1, 3, 21}) {
        EXPECT_TRUE(oferecido(l[n - 1], "Peso da Matriz")) << n;
        EXPECT_FALSE(oferecido(l[n - 1], "Toucinho")) << n;
        EXPECT_TRUE(oferecido(l[n - 1], "Score Corporal")) << n;
    }
    EXPECT_TRUE(oferecido(l[2], "Baixa Viab."));
    EXPECT_TRUE(oferecido(l[3], "Localização Lote"));
    EXPECT_FALSE(oferecido(l[3], "Localização Matriz"));
    for (int n : {7, 8}) {
        EXPECT_TRUE(oferecido(l[n - 1], "Funcionário")) << n;
        EXPECT_TRUE(oferecido(l[n - 1], "Hora")) << n;
    }
    // Index 4 is the second "Funcionário" of sheet 8; looking it up by description would find
    // index 1 again.
    EXPECT_TRUE(l[7].Campos[4].flVisivelInterface) << "both halves of the death sheet";
    // One covering record spans the farm's matings: the sow's own columns take them all.
    EXPECT_EQ(l[0].Campos[0].nuFrequenciaLinha, 3);
    EXPECT_EQ(l[0].Campos[2].nuFrequenciaLinha, 1) << "the mating date is one line per mating";
    EXPECT_EQ(l[0].Campos[6].nuFrequenciaLinha, 3);
    // The placeholder [Marra] gives way to the farm's term in the caption and in the description,
    // so later lookups have to use the new word.
    EXPECT_EQ(l[11].Campos[0].stCaption, "Leitoa");
    EXPECT_EQ(l[11].Campos[0].stDescricao, "Leitoa");

    // Settings turned off take the columns away again.
    c.flPesoMatriz = c.flScoreCorporalMatriz = c.flFuncHora = "N";
    c.flLocalizacao = "A";
    // Runs on the list that was already adjusted, which shows that a setting writes both outcomes
    // and that opening with other farm flags does not need fresh definitions.
    AjustaCamposGranjaFormularios(l, c, mesma);
    EXPECT_FALSE(oferecido(l[0], "Peso da Matriz"));
    EXPECT_FALSE(oferecido(l[6], "Hora"));
    EXPECT_TRUE(oferecido(l[20], "Localização Lote"));
    EXPECT_TRUE(oferecido(l[20], "Localização Matriz"));
}

// Columns filled from the herd data make sense when the program fills the sheet, so the same
// switch must show them and take them away. Sheet 4 is checked with the switch on alone; blank
// weaning uses sheet 21.
TEST(CamposOferecidos, PeloPreenchimentoAutomatico) {
    QList<TFormulario> l = fichas();
    AjustaCamposPreenchimentoFormularios(l, true, mesma);
    EXPECT_TRUE(oferecido(l[0], "Último Desmame"));
    EXPECT_TRUE(oferecido(l[2], "Ciclo"));
    EXPECT_TRUE(oferecido(l[2], "Previsão"));
    for (const char* d : {"Previsão", "Vivos", "Recebidos", "Doados", "Mortos", "Saldo de Leitões"})
        EXPECT_TRUE(oferecido(l[3], QString::fromUtf8(d))) << d;
    AjustaCamposPreenchimentoFormularios(l, false, mesma);
    EXPECT_FALSE(oferecido(l[0], "Último Desmame"));
    EXPECT_FALSE(oferecido(l[2], "Ciclo"));
    EXPECT_FALSE(oferecido(l[2], "Previsão"));
}

TEST(CamposOferecidos, PelaFaseDaTela) {
    QList<TFormulario> l = fichas();
    // In maternity the vaccination sheet works by sow and boar, so the lot column goes. From phase
    // 3 on the choice turns round: lot in, sow and boar out.
    AjustaCamposFaseFormularios(l, 2, mesma);
    EXPECT_FALSE(oferecido(l[9], "Lote"));
    EXPECT_FALSE(oferecido(l[10], "Lote"));
    EXPECT_TRUE(oferecido(l[10], "Matriz"));
    EXPECT_TRUE(oferecido(l[10], "[Macho]"));
    AjustaCamposFaseFormularios(l, 3, mesma);
    EXPECT_TRUE(oferecido(l[9], "Lote"));
    EXPECT_TRUE(oferecido(l[10], "Lote"));
    EXPECT_FALSE(oferecido(l[10], "Matriz"));
    EXPECT_FALSE(oferecido(l[10], "[Macho]"));
}

TEST(DatasFormularios, UltimoDiaDoMes) {
    EXPECT_EQ(UltimoDiaMes(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(UltimoDiaMes(QDate(2026, 2, 1)), QDate(2026, 2, 28));
    // 1900 divides by 100 but not by 400, so it is no leap year and February ends on the 28th,
    // although 1900 also divides by 4.
    EXPECT_EQ(UltimoDiaMes(QDate(1900, 2, 1)), QDate(1900, 2, 28));
    EXPECT_EQ(UltimoDiaMes(QDate(2026, 4, 30)), QDate(2026, 4, 30));
    // December checks that the step to the following month does not leave the year.
    EXPECT_EQ(UltimoDiaMes(QDate(2026, 12, 5)), QDate(2026, 12, 31));
}

// ---- saved options ------------------------------------------------------------------------------

TEST(FasesRacao, TextoGravadoELido) {
    // Position i stands for phase number i + 1. The third argument holds the ticked boxes and the
    // fourth the boxes the farm shows.
    const std::array<bool, 6> todas{true, true, true, true, true, true};
    // Positions 0, 2 and 5 are ticked, which gives the text 1;3;6.
    const std::array<bool, 6> algumas{true, false, true, false, false, true};
    // With the footer off the ticks are ignored and the six phases are written.
    EXPECT_EQ(TextoFasesRacao(false, 1, algumas, todas), "1;2;3;4;5;6");
    EXPECT_EQ(TextoFasesRacao(true, 1, algumas, todas), "1;3;6");
    std::array<bool, 6> semTerminacao = todas;
    semTerminacao[5] = false;
    EXPECT_EQ(TextoFasesRacao(true, 1, algumas, semTerminacao), "1;3") << "a hidden phase box is not stored";
    EXPECT_EQ(TextoFasesRacao(true, 0, algumas, todas), "");
    EXPECT_EQ(FasesRacaoDoTexto("1;3;6"), algumas);
    EXPECT_EQ(FasesRacaoDoTexto(""), todas);
}

class OpcoesFormulariosBanco : public ::testing::Test {
protected:
    // Declared before banco, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    TAmbienteTeste amb;
    TBancoFazenda banco{amb};
    int linhas(const QString& empresa) {
        // The farm number is joined into the SQL without quotes, so callers pass a numeric text.
        QSqlQuery q = banco.Conexao().Executa("SELECT COUNT(*) FROM emrFormularioINI WHERE cdEmpresa = " + empresa);
        q.next();
        return q.value(0).toInt();
    }
};

TEST_F(OpcoesFormulariosBanco, GranjaSemLinhaAbreComOsPadroesEGanhaALinhaAoGravar) {
    TvdConnection& c = banco.Conexao();
    c.ExecutaComando("DELETE FROM emrFormularioINI");
    // Starts as true so that the false checked below must have been written by the read.
    bool existe = true;
    const TOpcoesFormularios padrao = LeOpcoesFormularios(c, "1", &existe);
    EXPECT_FALSE(existe);
    EXPECT_EQ(padrao.preenchimento, 0) << "\"Em branco\"";
    EXPECT_EQ(padrao.fasesRacao, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(padrao.modeloCioLeitoa, 1);
    EXPECT_EQ(padrao.opcaoMorteMovimentacao, 2);
    EXPECT_TRUE(padrao.rodapeVacinas);

    // The fields checked as defaults above get other values here, so a column that was left out of
    // the save or of the read would show its default and fail.
    TOpcoesFormularios o;
    o.composicaoParto = 1;
    o.linhasParto = 10;
    o.modeloCioLeitoa = 0;
    o.rodapeRacoes = true;
    o.imprimirDatasRacao = false;
    o.opcaoRacao = 1;
    // Positions 1 and 3 become the text 2;4. This needs rodapeRacoes on and opcaoRacao 1;
    // otherwise the ticks would not be what is stored.
    o.fasesRacao = {false, true, false, true, false, false};
    o.imprimirExemplo = true;
    o.preenchimento = 1;
    o.opcaoMorteMovimentacao = 0;
    o.rodapeVacinas = false;
    GravaOpcoesFormularios(c, "1", o);
    EXPECT_EQ(linhas("1"), 1);
    const TOpcoesFormularios lido = LeOpcoesFormularios(c, "1", &existe);
    EXPECT_TRUE(existe);
    EXPECT_EQ(lido.composicaoParto, 1);
    EXPECT_EQ(lido.linhasParto, 10);
    EXPECT_EQ(lido.modeloCioLeitoa, 0);
    EXPECT_TRUE(lido.rodapeRacoes);
    EXPECT_FALSE(lido.imprimirDatasRacao);
    EXPECT_EQ(lido.opcaoRacao, 1);
    EXPECT_EQ(lido.fasesRacao, o.fasesRacao);
    EXPECT_TRUE(lido.imprimirExemplo);
    EXPECT_EQ(lido.preenchimento, 1);
    EXPECT_EQ(lido.opcaoMorteMovimentacao, 0);
    EXPECT_FALSE(lido.rodapeVacinas);
    // Looks at the table itself for two columns that the object read back is not compared on, and
    // for the exact text of the phases.
    QSqlQuery q = c.Executa("SELECT flPartoComMovimentacao, flConsiderarDoadora, flFasesRacao FROM emrFormularioINI WHERE cdEmpresa = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "S");
    EXPECT_EQ(q.value(1).toString(), "S");
    EXPECT_EQ(q.value(2).toString(), "2;4");

    // The second save updates the same row; another farm keeps its own.
    o.composicaoParto = 0;
    o.linhasParto = 0;
    // The ticks in o still say phases 2 and 4. With the footer off they are not written, and the
    // read gives every phase back.
    o.rodapeRacoes = false;
    o.opcaoRacao = -1;
    GravaOpcoesFormularios(c, "1", o);
    EXPECT_EQ(linhas("1"), 1);
    EXPECT_EQ(linhas("2"), 0);
    // The third argument may be left out when the caller does not need to know whether a row
    // existed.
    const TOpcoesFormularios outra = LeOpcoesFormularios(c, "1");
    EXPECT_EQ(outra.composicaoParto, 0);
    EXPECT_EQ(outra.linhasParto, 12) << "neither 8 nor 10 is stored as 12";
    EXPECT_EQ(outra.opcaoRacao, -1);
    EXPECT_EQ(outra.fasesRacao, (std::array<bool, 6>{true, true, true, true, true, true})) << "footer off: every phase";
}

TEST_F(OpcoesFormulariosBanco, DuasLinhasDaMesmaGranjaSaoRecusadas) {
    TvdConnection& c = banco.Conexao();
    GravaOpcoesFormularios(c, "1", TOpcoesFormularios());
    // The generator supplies a new row number, so the value that repeats is the farm, and the
    // table has to refuse it.
    EXPECT_ANY_THROW(c.ExecutaComando("INSERT INTO emrFormularioINI (cdFormularioINI, cdEmpresa) VALUES (GEN_ID(SEQ_EMRFORMULARIOINI, 1), 1)"));
}

TEST_F(OpcoesFormulariosBanco, ChavesDoSistemaIniIgnoramValoresIlegiveis) {
    int fichas = 0;
    bool anotar = false;
    LeIniFormularios(fichas, anotar);
    EXPECT_EQ(fichas, 0);
    EXPECT_FALSE(anotar);
    GravaIniFormularios(2, true);
    LeIniFormularios(fichas, anotar);
    EXPECT_EQ(fichas, 2);
    EXPECT_TRUE(anotar);
    GravaIniSistema("FormCioMarra", "OpcaoNumFichas", "x");
    GravaIniSistema("FormMatriz", "AnotarMatrizes", "talvez");
    // Different from the 2 saved above: if the read fell back to some earlier value, or to 0,
    // instead of leaving the variable alone, the check for 1 would fail. Callers therefore have to
    // initialise both variables.
    fichas = 1;
    anotar = false;
    LeIniFormularios(fichas, anotar);
    EXPECT_EQ(fichas, 1);
    EXPECT_FALSE(anotar);
}

// ---- the definitions the update script writes -----------------------------------------------------

TEST_F(OpcoesFormulariosBanco, DefinicoesDasFichasSemLacunasComAsColunasDaGranjaModelo) {
    TvdConnection& c = banco.Conexao();
    QSqlQuery q = c.Executa("SELECT COUNT(*), MIN(cdFormulario), MAX(cdFormulario) FROM evdFormulario");
    ASSERT_TRUE(q.next());
    // Together the three values say that the numbers are exactly 1 to 29, as long as no number
    // repeats.
    EXPECT_EQ(q.value(0).toInt(), 29);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 29);
    // Every worksheet has columns for the model farm, numbered without gaps: the builder finds a
    // worksheet at the position of its number.
    QSqlQuery g = c.Executa("SELECT cdFormulario, COUNT(*), MAX(cdFormularioCampo) FROM evdFormularioCampo WHERE cdEmpresa = 0 "
                            "GROUP BY cdFormulario ORDER BY cdFormulario");
    QList<int> comColunas;
    while (g.next()) {
        comColunas << g.value(0).toInt();
        // Equal count and highest number means fields numbered 1 to n. A missing field 3 among 7,
        // for instance, would give 6 against 7.
        EXPECT_EQ(g.value(1).toInt(), g.value(2).toInt()) << g.value(0).toInt();
    }
    QList<int> todas;
    for (int n = 1; n <= 29; ++n) todas << n;
    EXPECT_EQ(comColunas, todas);
    // The columns the screen looks up by description.
    struct Coluna {
        int ficha;
        const char* descricao;
        // nullptr means that the description has to exist but the name of its data field is not
        // checked.
        const char* campo;
    } colunas[] = {{1, "Matriz", "Matriz"},       {1, "Último Desmame", "UltDesmame"}, {1, "Observações", nullptr},
                   {1, "Peso da Matriz", nullptr}, {1, "Toucinho", nullptr},            {1, "Score Corporal", nullptr},
                   {3, "Ciclo", "nuCiclos"},       {3, "Previsão", "Previsao"},         {3, "Baixa Viab.", nullptr},
                   {4, "Previsão", "Previsao"},    {4, "Vivos", "Vivos"},               {4, "Recebidos", "Rec"},
                   {4, "Doados", "Doad"},          {4, "Mortos", "Mortos"},             {4, "Saldo de Leitões", "Saldo"},
                   {4, "Localização Lote", nullptr}, {21, "Localização Matriz", nullptr}, {7, "Funcionário", nullptr},
                   {8, "Hora", nullptr},           {10, "Lote", nullptr},               {10, "Data", "Data"},
                   {11, "Matriz", nullptr},        {11, "[Macho]", nullptr},            {12, "[Marra]", nullptr}};
    for (const Coluna& k : colunas) {
        QSqlQuery r = c.Executa(QStringLiteral("SELECT stField FROM evdFormularioCampo WHERE cdEmpresa = 0 AND cdFormulario = %1 "
                                               "AND stDescricao = '%2'")
                                    .arg(k.ficha)
                                    .arg(QString::fromUtf8(k.descricao)));
        // A description changed in the script would leave the adjustment functions without their
        // column, so the first missing one ends the test.
        ASSERT_TRUE(r.next()) << k.ficha << " " << k.descricao;
        if (k.campo) EXPECT_EQ(r.value(0).toString(), QString::fromUtf8(k.campo)) << k.ficha << " " << k.descricao;
    }
    // The weaning sheet without auto-fill offers only what the farm records.
    QSqlQuery d = c.Executa("SELECT COUNT(*) FROM evdFormularioCampo WHERE cdEmpresa = 0 AND cdFormulario = 21 AND flObrigatorio = 'N' "
                            "AND stDescricao NOT IN ('Peso da Matriz', 'Toucinho', 'Score Corporal', 'Localização Lote', "
                            "'Localização Matriz')");
    ASSERT_TRUE(d.next());
    // The five descriptions left out of the count depend on farm settings. With those off, sheet
    // 21 has no optional column to list, which the blank weaning test of the screen relies on.
    EXPECT_EQ(d.value(0).toInt(), 0);
}

}  // namespace
