// The herd placeholders of worksheet captions over the farm's flags and goals, the phases
// legend and the sow card's task list, decided without a window.
#include "reports/worksheets/MarcadoresFormularios.h"

#include "reportengine/ConjuntoDados.h"

#include <gtest/gtest.h>

namespace {

// A full-cycle farm with every phase and known goals; today is fixed.
TDadosMarcadores granja() {
    // Only names, goals and the date are set here. The phase flags and flSPS keep the defaults of
    // TDadosMarcadores, so the rows that use nada also depend on those defaults: changing one
    // there can shift the expected letters and weights below.
    TDadosMarcadores d;
    d.nomeID1 = QStringLiteral("Tatuagem");
    d.termoMacho = QStringLiteral("Cachaço");
    d.termoMarra = QStringLiteral("Leitoa");
    // Drives both [IdadeCompra] and [DataNascCompra]: 28/01/2026 minus 63 days is 26/11/2025.
    d.IdadeSaida_C = 63;
    // The four exit weights all differ, so a formatted result shows which phase's goal was picked:
    // 22,50 can only come from _C and 7,25 only from _PC.
    d.PesoSaida_C = 22.5;
    d.PesoSaida_PC = 7.25;
    d.PesoSaida_RC = 41;
    d.PesoSaida_T = 118.4;
    d.hoje = QDate(2026, 1, 28);  // ISO week 5 of 2026
    return d;
}

struct CasoMarcador {
    const char* nome;
    // Changes a fresh granja() before the substitution, so each row states only how its farm
    // differs from the full-cycle one.
    void (*ajusta)(TDadosMarcadores&);
    const char* texto;
    const char* esperado;
};

void nada(TDadosMarcadores&) {}
void semTerminacao(TDadosMarcadores& d) { d.flTerminacao = QStringLiteral("N"); }
void semCreche(TDadosMarcadores& d) { d.flCreche = QStringLiteral("N"); }
void terminadorComRecria(TDadosMarcadores& d) { d.flSPS = QStringLiteral("T"); }
// Both fields matter: with flSPS "T" alone [FaseCompra] gives R, and turning flRecria off as well
// brings it back to T.
void terminadorSemRecria(TDadosMarcadores& d) {
    d.flSPS = QStringLiteral("T");
    d.flRecria = QStringLiteral("N");
}
void crecheComPreCreche(TDadosMarcadores& d) { d.flSPS = QStringLiteral("H"); }
void unidadeComPreCreche(TDadosMarcadores& d) { d.flSPS = QStringLiteral("U"); }
void unidadeSemPreCreche(TDadosMarcadores& d) {
    d.flSPS = QStringLiteral("U");
    d.flPreCreche = QStringLiteral("N");
}
// The calendar year and the ISO year differ on this day, so [Semana] must take its two year digits
// from the ISO year: 0126, not 0125.
void fimDeAno(TDadosMarcadores& d) { d.hoje = QDate(2025, 12, 30); }  // ISO week 1 of 2026

// Captions with a marker are replaced whole: "Brinco [ID1]" yields just "Tatuagem". Day offsets
// wrap at 256, so +258 moves the date by 2 days. Factors are written with a point but results with
// a comma: 41 * 0.5 gives 20,50. [ValorVenda] is the sale weight times a price that depends on the
// phase: 118.4 * 1.60 = 189,44 with flTerminacao on, 22.5 * 2.44 = 54,90 with it off. When a
// caption holds two markers, a fixed precedence decides and not their position, so [Data] wins
// over an earlier [Macho].
const CasoMarcador kCasos[] = {
    {"DataHoje", nada, "[Data]", "28/01/2026"},
    {"DataMenosTres", nada, "[Data]-3", "25/01/2026"},
    {"DataMaisDez", nada, "[Data] + 10", "07/02/2026"},
    {"DataDeslocamentoModulo256", nada, "[Data]+258", "30/01/2026"},
    {"ID1", nada, "Brinco [ID1]", "Tatuagem"},
    {"Macho", nada, "[Macho]", "Cachaço"},
    {"Marra", nada, "[Marra]", "Leitoa"},
    {"FaseSegundaParte", nada, "[Fase];Creche", "Creche"},
    {"FaseCompraTerminacao", nada, "[FaseCompra]", "T"},
    {"FaseCompraTerminadorComRecria", terminadorComRecria, "[FaseCompra]", "R"},
    {"FaseCompraTerminadorSemRecria", terminadorSemRecria, "[FaseCompra]", "T"},
    {"FaseVendaComTerminacao", nada, "[FaseVenda]", "T"},
    {"FaseVendaSemTerminacao", semTerminacao, "[FaseVenda]", "C"},
    {"FaseMorteComCreche", nada, "[FaseMorte]", "C"},
    {"FaseMorteSemCreche", semCreche, "[FaseMorte]", "T"},
    {"PesoCompra", nada, "[PesoCompra]", "22,50"},
    {"PesoCompraVezesDois", nada, "[PesoCompra]*2", "45,00"},
    {"IdadeCompra", nada, "[IdadeCompra]", "63"},
    {"DataNascCompra", nada, "[DataNascCompra]", "26/11/2025"},
    {"PesoVendaComTerminacao", nada, "[PesoVenda]", "118,40"},
    {"PesoVendaSemTerminacaoVezesDez", semTerminacao, "[PesoVenda]*10", "225,00"},
    {"ValorVendaComTerminacao", nada, "[ValorVenda]", "189,44"},
    {"ValorVendaSemTerminacao", semTerminacao, "[ValorVenda]", "54,90"},
    {"FaseTransfCiclo", nada, "[FaseTransf]", "C"},
    {"FaseTransfCrecheComPreCreche", crecheComPreCreche, "[FaseTransf]", "P"},
    {"FaseTransfUnidadeComPreCreche", unidadeComPreCreche, "[FaseTransf]", "P"},
    {"FaseTransfUnidadeSemPreCreche", unidadeSemPreCreche, "[FaseTransf]", "C"},
    {"FaseTransfTerminadorComRecria", terminadorComRecria, "[FaseTransf]", "R"},
    {"PesoTransfCiclo", nada, "[PesoTransf]", "22,50"},
    {"PesoTransfPreCreche", crecheComPreCreche, "[PesoTransf]", "7,25"},
    {"PesoTransfRecriaVezesMeio", terminadorComRecria, "[PesoTransf]*0.5", "20,50"},
    {"SemanaCinco", nada, "[Semana]", "0526"},
    {"SemanaUmNaViradaDoAno", fimDeAno, "[Semana]", "0126"},
    {"Racao", nada, "[Racao];Inicial 1", "Inicial 1"},
    {"Vacina", nada, "[Vacina];Aftosa", "Aftosa"},
    {"PrimeiroDaOrdemDecide", nada, "[Macho] [Data]", "28/01/2026"},
    {"SemMarcador", nada, "Observação", "<herdado>"},
};

class SubstituiMarcadores : public ::testing::TestWithParam<CasoMarcador> {};

TEST_P(SubstituiMarcadores, ResultadoDaGranja) {
    const CasoMarcador& c = GetParam();
    TDadosMarcadores d = granja();
    c.ajusta(d);
    // The third argument is the text returned when the caption has no marker, as the SemMarcador
    // row shows. fromUtf8 keeps accented letters such as those in "Cachaço" intact.
    EXPECT_EQ(SubstituiMarcadoresRebanho(QString::fromUtf8(c.texto), d, QStringLiteral("<herdado>")), QString::fromUtf8(c.esperado));
}

// The row's nome becomes part of the test name, so it must be unique and use only ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Marcadores, SubstituiMarcadores, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoMarcador>& i) { return std::string(i.param.nome); });

TEST(MarcadoresFormularios, DataNoCalendarioDaGranja) {
    TDadosMarcadores d = granja();
    // The hook replaces the default dd/MM/yyyy format. It receives the date already shifted: 28
    // January minus 3 is the 25th day of the year.
    d.formataData = [](const QDate& dia) { return QString::number(dia.dayOfYear()); };
    EXPECT_EQ(SubstituiMarcadoresRebanho(QStringLiteral("[Data]-3"), d, {}), QStringLiteral("25"));
}

struct CasoFases {
    const char* nome;
    // Phase flags as "S" or "N", in the order the legend prints them. In these rows PR and REP
    // appear together, both following rep.
    const char *rep, *mat, *pc, *c, *r, *t;
    const char* esperado;
};

const CasoFases kFases[] = {
    {"CicloCompleto", "S", "S", "S", "S", "S", "S",
     "Fases:  PR=Plantel Reprodutivo  -  REP=Reprodução (Cobertura/Gestação)  -  MAT=Maternidade  -  P=Pré-Creche  -  C=Creche  -  "
     "R=Recria  -  T=Terminação"},
    {"MaternidadeECreche", "N", "S", "N", "S", "N", "N", "Fases:  MAT=Maternidade  -  C=Creche"},
    {"SoTerminacao", "N", "N", "N", "N", "N", "S", "Fases:  T=Terminação"},
};

class LegendaDeFases : public ::testing::TestWithParam<CasoFases> {};

TEST_P(LegendaDeFases, SemSeparadorNoFim) {
    const CasoFases& c = GetParam();
    // Starts from a default object instead of granja(), because the row sets all six phase flags
    // itself.
    TDadosMarcadores d;
    d.flReproducao = QLatin1String(c.rep);
    d.flMaternidade = QLatin1String(c.mat);
    d.flPreCreche = QLatin1String(c.pc);
    d.flCreche = QLatin1String(c.c);
    d.flRecria = QLatin1String(c.r);
    d.flTerminacao = QLatin1String(c.t);
    EXPECT_EQ(LegendaFases(d), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Fases, LegendaDeFases, ::testing::ValuesIn(kFases),
                         [](const ::testing::TestParamInfo<CasoFases>& i) { return std::string(i.param.nome); });

TEST(MarcadoresFormularios, TarefasDaFichaDaMatrizFrenteAFrenteComAsDatas) {
    TConjuntoDadosMemoria t({QStringLiteral("nmTarefa"), QStringLiteral("TipoAnimal")});
    t.AdicionaLinha({QStringLiteral("Corte de dentes"), QStringLiteral("Leitões")});
    t.AdicionaLinha({QStringLiteral("Aplicação de ferro dextrano injetável"), QStringLiteral("Leitões")});
    t.AdicionaLinha({QStringLiteral("Vacina parvovirose"), QStringLiteral("Matriz")});
    QStringList nomes, datas;
    // The 26 is the longest task name kept, in characters. Tasks are grouped by TipoAnimal: a
    // heading, a blank line, then the tasks with a blank line after each, and the rows arrive
    // already ordered by animal type.
    ListaTarefasFichaMatriz(t, 26, nomes, datas);
    const QString b = QStringLiteral("_____/_____/_____");
    EXPECT_EQ(nomes, QStringList({"Leitões", "", "Corte de dentes", "", "Aplicação de ferro dextran", "", "Matriz", "",
                                  "Vacina parvovirose"}));
    // Runs parallel to nomes: index i in both lists is the same line of the card. Only task lines
    // get a date blank; headings and spacers stay empty.
    EXPECT_EQ(datas, QStringList({"", "", b, "", b, "", "", "", b}));
    ASSERT_EQ(nomes.size(), datas.size());
    // Counts QString characters, not UTF-8 bytes: "Aplicação de ferro dextran" is 26 characters
    // but 28 bytes.
    EXPECT_EQ(nomes[4].size(), 26);

    TConjuntoDadosMemoria vazia({QStringLiteral("nmTarefa"), QStringLiteral("TipoAnimal")});
    // Passes the lists still filled by the first call, so this also checks that old content is
    // cleared when there are no tasks.
    ListaTarefasFichaMatriz(vazia, 26, nomes, datas);
    EXPECT_TRUE(nomes.isEmpty());
    EXPECT_TRUE(datas.isEmpty());
}

}  // namespace
