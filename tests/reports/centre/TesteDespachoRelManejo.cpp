// The report centre's dispatch: each report of the catalogue goes to its launcher with its argument.
#include "reports/centre/CatalogoRelManejo.h"

#include <QMap>
#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// id -> the call under the phase button that shows it (lot-phase ids per phase below).
const QMap<int, QString>& esperadas() {
    // Only ids whose call is the same under each phase sit here. Ids 83 and 71 and the lot-phase
    // ids depend on the phase, so esperadaNaFase answers them before looking here. An id missing
    // from the map reads back as an empty string, which the catalogue test takes as a missing
    // expectation.
    static const QMap<int, QString> m = {
        {24, "ImprimeProdutividadeMatriz()"},
        {29, "ImprimeProdutividadeReprodutor()"},
        {5, "ImprimeFichaMatriz()"},
        {6, "ImprimeFichaReprodutor()"},
        {10, "ImprimeMapaMarras()"},
        {86, "ImprimeTaxaRetencao()"},
        {1, "ImprimeListaTarefas(\"0\")"},
        {2, "ImprimeListaMatrizes()"},
        {3, "ImprimeListaMarras()"},
        {4, "ImprimeListaMachos()"},
        {7, "ImprimeMarrasAnestro()"},
        {8, "ImprimePrevisaoCioMarras()"},
        {9, "ImprimeCiosMarrasRegistrados()"},
        {13, "ImprimeDesempenho('R')"},
        {14, "ImprimeCoberturas(5)"},
        {17, "ImprimeVariacaoCorporal()"},
        {11, "ImprimeListaTarefas(\"1\")"},
        {12, "ImprimeCoberturas(1)"},
        {15, "ImprimeRepeticaoCioAborto(3)"},
        {16, "ImprimeRepeticaoCioAborto(4)"},
        {18, "ImprimeRepeticaoCioAborto(7)"},
        {23, "ImprimeDesempenho('M')"},
        {87, "ImprimeDesempenhoPrimiparas()"},
        {82, "ImprimeVendasLotes(2)"},
        {21, "ImprimeListaTarefas(\"2\")"},
        {25, "ImprimeMapaMaternidade()"},
        {22, "ImprimePrevisaoPartos()"},
        {26, "ImprimePrevisaoDesmames()"},
        {27, "ImprimeFichaLoteDesmameSegregado()"},
        {73, "ImprimeDesempenho('G')"},
        {75, "ImprimeHistoricoLote()"},
        {84, "ImprimeFichaHospital(7, true)"},
        {74, "ImprimeCustoProducao(false)"},
        {77, "ImprimeMovimentacaoPlantel()"},
        {78, "ImprimeVendaGlobal()"},
        {72, "ImprimeEstoques(72)"},
        {80, "ImprimeLotesGranja()"},
        {85, "ImprimeMapaRacao()"},
        {79, "ImprimeInconsistencias()"},
    };
    return m;
}

// Builds the expected call text apart from the dispatcher, so that the two can disagree. The
// phase-dependent ids are tried first and the fixed map last; an id that fits neither gives an
// empty string.
QString esperadaNaFase(int id, int fase, int tipoLotesFechados) {
    const QString p = QString::number(fase);
    if (id == 83) return QStringLiteral("ImprimeFichaHospital(%1, false)").arg(p);
    // Under phase 7 the task list gets an empty argument, ImprimeListaTarefas(""), while under
    // phase 4 it gets "4".
    if (id == 71) return QStringLiteral("ImprimeListaTarefas(\"%1\")").arg(fase == 7 ? QString() : p);
    // A lot-phase id is the phase in the tens and the report in the units: 42 under phase 4 gives
    // report 2, ImprimeLotesFase(4). Id 42 under phase 5 fails this test and falls through to the
    // map, which has no such id.
    if (fase >= 3 && fase <= 6 && id / 10 == fase) {
        switch (id % 10) {
        case 1: return QStringLiteral("ImprimeFichaLote(%1)").arg(p);
        case 2: return QStringLiteral("ImprimeLotesFase(%1)").arg(p);
        case 3: return QStringLiteral("ImprimeDesempenho('L')");
        case 4:
            // Only report type 1 has a launcher of its own for closed lots; type 0 shares the
            // performance launcher with report 3, argument 'L'.
            return tipoLotesFechados == 1 ? QStringLiteral("ImprimeDesempenhoLotesFechados(%1)").arg(p)
                                          : QStringLiteral("ImprimeDesempenho('L')");
        case 5: return QStringLiteral("ImprimePrevisaoEntregaVenda(%1)").arg(p);
        }
    }
    return esperadas().value(id);
}

// Every catalogue row under every phase that shows it, each report type of the closed-lot page.
TEST(DespachoRelManejo, CadaLinhaDoCatalogoVaiAoSeuLancador) {
    int verificadas = 0;
    for (const TItemCatalogo& i : CatalogoRelManejo()) {
        QList<int> fases{i.fase};
        // A phase of -1 marks a row shown under each of the four lot phases, so it is checked four
        // times.
        if (i.fase == -1) fases = {3, 4, 5, 6};
        for (int fase : fases)
            for (int tipo : {0, 1}) {
                // For rows numbered by phase the catalogue holds only the units digit: row 2 under
                // phase 4 becomes id 42.
                const int id = i.idPorFase ? fase * 10 + i.id : i.id;
                const QString esperada = esperadaNaFase(id, fase, tipo);
                // Stops at a catalogue row that has no expected call, so a new row must also be
                // added to esperadas or esperadaNaFase.
                ASSERT_FALSE(esperada.isEmpty()) << "sem chamada esperada para " << id;
                const std::optional<TChamadaRelatorio> c = ChamadaDoItem(id, fase, tipo);
                // Must be fatal, since the next lines dereference the optional.
                ASSERT_TRUE(c.has_value()) << id;
                EXPECT_EQ(c->Texto(), esperada) << "id " << id << " fase " << fase << " tipo " << tipo;
                // The launcher name is the catalogue's, save the closed-lot summary.
                if (!(i.idPorFase && i.id == 4 && tipo == 0)) EXPECT_EQ(c->lancador, QLatin1String(i.lancador)) << id;
                ++verificadas;
            }
    }
    // Guards against a loop that silently skips rows: 41 + 44 = 85 row and phase pairs, times two
    // report types, make 170. Adding a catalogue row means changing this count.
    EXPECT_EQ(verificadas, 2 * (41 + 4 * 11));  // 41 rows of fixed phases, 11 rows under each lot phase
}

TEST(DespachoRelManejo, ArgumentosTipados) {
    const TChamadaRelatorio hospital = *ChamadaDoItem(83, 5);
    ASSERT_EQ(hospital.argumentos.size(), 2);
    // The type is checked beside the value because QVariant converts freely: a string "5" would
    // also pass toInt().
    EXPECT_EQ(hospital.argumentos.at(0).typeId(), QMetaType::Int);
    EXPECT_EQ(hospital.argumentos.at(0).toInt(), 5);
    EXPECT_EQ(hospital.argumentos.at(1).typeId(), QMetaType::Bool);
    EXPECT_FALSE(hospital.argumentos.at(1).toBool());
    const TChamadaRelatorio desempenho = *ChamadaDoItem(13, 1);
    // value(0) gives an invalid variant when the argument list is empty, so a missing argument
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(desempenho.argumentos.value(0).toChar(), QChar('R'));
    const TChamadaRelatorio tarefas = *ChamadaDoItem(11, 1);
    // The task list takes its phase as text, unlike the hospital card, whose phase is an integer.
    EXPECT_EQ(tarefas.argumentos.value(0).typeId(), QMetaType::QString);
}

TEST(DespachoRelManejo, IdSemLinhaNaoProduzNada) {
    // Besides the far values, these are gaps beside real ids, such as 19 and 20 between 18 and 21.
    // Ids 30, 36 and 66 probe the lot-phase decades, where only units 1 to 5 name a report.
    for (int id : {-1, 0, 19, 20, 30, 36, 66, 70, 81, 88, 99, 300})
        EXPECT_FALSE(ChamadaDoItem(id, 7).has_value()) << id;
}

// No tree node carries 76, yet it is the production-cost statement too, under any phase button.
TEST(DespachoRelManejo, Item76EhOCustoDeProducao) {
    // Lot phases 3 and 6 and phase 7 must give the same call, so the phase plays no part for this
    // id.
    for (int fase : {3, 6, 7}) {
        const std::optional<TChamadaRelatorio> c = ChamadaDoItem(kItemCustoProducaoAlternativo, fase);
        ASSERT_TRUE(c.has_value()) << fase;
        EXPECT_EQ(c->Texto(), QStringLiteral("ImprimeCustoProducao(false)")) << fase;
    }
}

}  // namespace
