// The lot worksheet's three models: defaults, reading them back as the screen left them, and
// the page arithmetic that warns of a second page.
#include "TesteRelatoriosBase.h"
#include "data/reports/ModelosFormularioLote.h"

#include <gtest/gtest.h>

namespace {

// ---- page arithmetic -------------------------------------------------------------------------

struct TCasoPagina {
    // Also becomes the generated test's name, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    const char* nome;
    // Entry 0 is the task list; the other entries are blocks that take 8 mm each when marked.
    std::array<bool, SecoesFormLote> marcado;
    // Counts only when the task list is marked: the first case passes 5 tasks with the list off,
    // and they take no space.
    int tarefas;
    int disponiveis;  // worked out by hand in millimetres: (296 - used) / 6.085, truncated, - 2
};
void PrintTo(const TCasoPagina& c, std::ostream* os) { *os << c.nome; }

class PaginaFormLote : public ::testing::TestWithParam<TCasoPagina> {};

TEST_P(PaginaFormLote, LinhasQueCabemEmUmaFolha) {
    EXPECT_EQ(LinhasDisponiveisFormLote(GetParam().marcado, GetParam().tarefas), GetParam().disponiveis);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PaginaFormLote,
    ::testing::Values(
        // 41.99 + 6 blocks x 8 = 89.99 -> 206.01 / 6.085 = 33.8
        TCasoPagina{"padrao_sem_tarefas", {false, true, true, true, true, true, true, false, false}, 5, 31},
        // + 8 for the empty task list: 97.99 -> 32.5
        TCasoPagina{"lista_de_tarefas_vazia", {true, true, true, true, true, true, true, false, false}, 0, 30},
        // + 8 + 3 x 5.556: 114.658 -> 29.8
        TCasoPagina{"tres_tarefas", {true, true, true, true, true, true, true, false, false}, 3, 27},
        // 41.99 -> 254.01 / 6.085 = 41.7
        TCasoPagina{"nada_marcado", {}, 0, 39},
        // every block: 41.99 + 8 + 20 x 5.556 + 64 = 225.11 -> 11.6
        TCasoPagina{"tudo_e_vinte_tarefas", {true, true, true, true, true, true, true, true, true}, 20, 9}),
    [](const auto& info) { return std::string(info.param.nome); });

// The result is the sum of the lines plus one: 4 + 2 + 1 + 6 + 4 + 4 = 21 gives 22, and no lines
// at all still gives 1. The last case reaches 35 + 1 = 36.
TEST(LinhasFormLote, UtilizadasSomamAsLinhasEOCabecalho) {
    EXPECT_EQ(LinhasUtilizadasFormLote({4, 2, 1, 6, 4, 4, 0, 0}), 22);
    EXPECT_EQ(LinhasUtilizadasFormLote({}), 1);
    // more used than the 31 available: the screen warns of a second page
    EXPECT_GT(LinhasUtilizadasFormLote({10, 10, 1, 6, 4, 4, 0, 0}), 31);
}

// The argument is the farm's last phase. The marks have one entry more than the lines, because the
// task list at index 0 has no line count, so marcado[3] goes with linhas[2]. In the last phase
// that block drops from 1 line to 0 and the following one grows from 6 to 7, which leaves the
// total unchanged.
TEST(PadroesFormLote, UltimaFaseNaoTransfereEVendeUmaLinhaAMais) {
    const TModelosFormLote m = PadroesModelosFormLote(6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i].nome, QStringLiteral("Modelo %1").arg(i + 1));
        const TFaseModeloFormLote& t = m[i].Fase(6);
        EXPECT_FALSE(t.marcado[3]);
        EXPECT_EQ(t.linhas[2], 0);
        EXPECT_EQ(t.linhas[3], 7);
        const TFaseModeloFormLote& c = m[i].Fase(4);
        EXPECT_TRUE(c.marcado[3]);
        EXPECT_EQ(c.linhas, (std::array<int, SecoesLinhasFormLote>{4, 2, 1, 6, 4, 4, 0, 0}));
        EXPECT_EQ(c.marcado, (std::array<bool, SecoesFormLote>{true, true, true, true, true, true, true, false, false}));
        EXPECT_EQ(m[i].Fase(3), c);
        EXPECT_EQ(m[i].Fase(5), c);
    }
    // finishing is not the last phase of a farm that ends in rearing
    EXPECT_EQ(PadroesModelosFormLote(5)[1].Fase(6).linhas[3], 6);
    // With phase 5 as the last, the extra line moves there and phase 6 falls back to the ordinary
    // 6.
    EXPECT_EQ(PadroesModelosFormLote(5)[1].Fase(5).linhas[3], 7);
}

// ---- stored models ---------------------------------------------------------------------------

class ModelosFormLote : public TTesteRelatorios {
protected:
    // Both tables are emptied so that the first load in a test finds nothing stored and has to
    // write the defaults itself.
    void SetUp() override {
        TTesteRelatorios::SetUp();
        r.Executa(QStringLiteral("DELETE FROM emrConfigFormularioLote"));
        r.Executa(QStringLiteral("DELETE FROM emrModeloFormularioLote"));
    }
    // Reopens q with the given SQL, so any result read from q before the call is gone.
    int conta(const QString& sql) {
        Abre(sql);
        return int(q.Fields(0).AsInteger());
    }
};

TEST_F(ModelosFormLote, TabelaVaziaCriaOsTresModelos) {
    const TModelosFormLote m = CarregaModelosFormLote(q, 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrModeloFormularioLote")), 3);
    // One row per section of each model, 3 x 9 = 27; the phases are columns of that row, such as
    // nuLinhas3 to nuLinhas6.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrConfigFormularioLote")), 27);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i].nome, QStringLiteral("Modelo %1").arg(i + 1));
        EXPECT_EQ(m[i].Fase(3), PadroesModelosFormLote(6)[i].Fase(3));
        EXPECT_FALSE(m[i].Fase(6).marcado[3]);  // no phase transfer out of finishing
    }
}

// Changes only the second model and only its phase 4, then reloads everything: the other models
// and the neighbouring phase 3 must come back as they were.
TEST_F(ModelosFormLote, GravadoVoltaComoFicouESoNoModeloMudado) {
    TModelosFormLote m = CarregaModelosFormLote(q, 6);
    const TModelosFormLote antes = m;
    // The apostrophe is deliberate test data: the name must survive being written to the database
    // and read back.
    m[1].nome = QStringLiteral("Creche d'Oeste");
    m[1].Fase(4).linhas[0] = 9;        // deaths
    m[1].Fase(4).marcado[7] = true;    // technician's visits
    // Line index 6 belongs to mark index 7 set above, one lower because the task list has no entry
    // among the lines.
    m[1].Fase(4).linhas[6] = 1;
    m[1].Fase(4).marcado[0] = false;   // task list
    GravaModelosFormLote(q, m);
    const TModelosFormLote lido = CarregaModelosFormLote(q, 6);
    EXPECT_EQ(lido, m);
    EXPECT_EQ(lido[0], antes[0]);
    EXPECT_EQ(lido[2], antes[2]);
    EXPECT_EQ(lido[1].Fase(3), antes[1].Fase(3));
    // the task-list row carries no lines
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrConfigFormularioLote WHERE cdConfigFormularioLote = 1 AND "
                                   "(nuLinhas3 <> 0 OR nuLinhas4 <> 0 OR nuLinhas5 <> 0 OR nuLinhas6 <> 0)")),
              0);
    // Checks the stored layout directly. Model index 1 is cdModelo 2, and configuration row 2
    // holds marcado[1] and linhas[0], as row 1 is the task list; the column suffix 4 is the phase.
    Abre(QStringLiteral("SELECT nuLinhas4, flVisivel4 FROM emrConfigFormularioLote WHERE cdModelo = 2 AND cdConfigFormularioLote = 2"));
    EXPECT_EQ(q.Fields(0).AsInteger(), 9);
    EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("S"));
}

// The first load creates the rows that are then damaged. A blank name is replaced on reading.
TEST_F(ModelosFormLote, NomeVazioViraModeloNELinhaAusenteNaoEhCriada) {
    CarregaModelosFormLote(q, 6);
    r.Executa(QStringLiteral("UPDATE emrModeloFormularioLote SET nmModelo = '' WHERE cdModelo = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrConfigFormularioLote WHERE cdModelo = 3"));
    TModelosFormLote m = CarregaModelosFormLote(q, 6);
    EXPECT_EQ(m[1].nome, QStringLiteral("Modelo 2"));
    EXPECT_EQ(m[2], PadroesModelosFormLote(6)[2]);  // nothing read: the defaults
    // This change has no row to land in. The final count of 0 shows that neither the second load
    // nor the save inserts configuration rows for a model that still exists in the model table.
    m[2].Fase(3).linhas[0] = 12;
    GravaModelosFormLote(q, m);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrConfigFormularioLote WHERE cdModelo = 3")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM emrModeloFormularioLote")), 3);
}

}  // namespace
