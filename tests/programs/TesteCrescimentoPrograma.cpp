// The growing-phase graphs as a new user meets them: the program started by its own start on a
// fresh data folder, the first run answered, a nursery lot written, Manejo › "Central de Análise",
// "Creche", every leaf of the phase drawn and a double click on the lot printing its card.
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "tests/programs/ProgramaTeste.h"
#include "support/JanelaAberta.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPageBtn.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QStackedWidget>

namespace {

// Drives the started program from hand-written rows to a printed lot card. One lot, its movements
// and its phase history go in through the program's own connection, then the graph window is
// opened by triggering the menu action that carries its form name. The test walks six leaves,
// switches one of them to its second option, clicks a button of the grouped panel and
// double-clicks the only row of the grid to read the preview. Events are processed between steps
// because each step works on what the previous one put on screen.
class CrescimentoPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(CrescimentoPrograma, CadaGraficoDaCrecheAbreEOLoteAbreSuaFicha) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        const QString empresa = vdAplicacao.GetEmpresa();
        // a nursery lot: 100 weaned in at 21 days, 5 dead, 90 sold at 63 days, out of the phase
        c->Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, dtMediaNascimento) "
                                  "VALUES (701, %1, 'LOTE CRECHE', '4', '2025-02-08')").arg(empresa));
        // Quantities are stored with the sign given, so an entry is positive and deaths and sales
        // are negative. The day fills both dtMovimentacao and dtRegistro, since %5 appears twice.
        // An empty venda becomes NULL, so the quotes around it come from the argument and not from
        // the statement text.
        const auto mov = [&](int k, const char* tipo, const char* dia, int qtd, double peso, const char* venda) {
            c->Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, flTipoVenda, "
                                      "dtMovimentacao, dtRegistro, qtAnimais, Peso, dtNascimento, qtAnimaisPosAbate) VALUES "
                                      "(%1, %2, 4, 701, '%3', %4, '%5', '%5', %6, %7, '2025-02-08', 0)")
                           .arg(k)
                           .arg(empresa, QString::fromLatin1(tipo), *venda ? QStringLiteral("'%1'").arg(QString::fromLatin1(venda)) : QStringLiteral("NULL"),
                                QString::fromLatin1(dia))
                           .arg(qtd)
                           .arg(peso));
        };
        // The ages follow from the common birth date of 2025-02-08: 1 March is 21 days later, 20
        // March is 40 and 12 April is 63. Changing one date without the others changes the age at
        // which the lot enters or leaves.
        mov(990001, "D", "2025-03-01", 100, 600, "");
        mov(990002, "O", "2025-03-20", -5, 0, "");
        mov(990003, "V", "2025-04-12", -90, 2250, "N");
        c->Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada, dtSaida) "
                                  "VALUES (990001, %1, 701, 4, '2025-03-01', '2025-04-12')").arg(empresa));
        QAction* central = nullptr;
        // The action is found by its form name, so a changed caption does not disturb the test.
        // There is no break, so the last match would win.
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrGrafManejoNovo")) central = a;
        ASSERT_NE(central, nullptr);
        mensagens.clear();
        central->trigger();
        ProgramaTeste::Processa();
        auto* j = menu.findChild<TfmrGrafManejoNovo*>();
        ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
        // The period holds both the entry of 1 March and the exit of 12 April, so the lot falls
        // inside it by either date.
        j->AplicaPeriodo(QDate(2025, 3, 1), QDate(2025, 4, 30));
        ProgramaTeste::Processa();
        ASSERT_TRUE(j->btCreche->isVisible());
        j->btCreche->click();
        ProgramaTeste::Processa();
        for (int id : {41, 42, 43, 44, 46, 47}) {
            j->SelecionaItem(id);
            ProgramaTeste::Processa();
            // A refused selection ends the whole session here, while the tab and query checks
            // below only record the leaf's id and let the other leaves run.
            ASSERT_EQ(j->ItemID(), id);
            EXPECT_EQ(j->pgControlPeriodo->currentWidget(), j->tabChartPeriodo) << id;
            EXPECT_TRUE(j->qyGrafPeriodo->Active()) << id;
        }
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        // the lots that left the phase, by lot: a double click prints the lot's card
        j->SelecionaItem(42);
        ProgramaTeste::Processa();
        j->rgOpcaoDesempenho->SetItemIndex(1);
        // The handler is called directly in place of a mouse click, after the index is set, so
        // that it finds the new option already selected.
        j->rgOpcaoDesempenhoClick();
        ProgramaTeste::Processa();
        TvdPageBtn* lote = nullptr;
        for (QObject* o : j->vdPanelBarGrafAgrupado->children())
            if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == 4 && !b->isHidden()) lote = b;
        ASSERT_NE(lote, nullptr);
        lote->click();
        ProgramaTeste::Processa();
        TvdQuery& q = *j->qyGrafAgrupado;
        ASSERT_EQ(q.RecordCount(), 1) << mensagens.join(" | ").toStdString();
        QString texto;
        const bool abriu = AoMostrar<TfvdFormPreview2002>(
            [&] {
                // Emitting doubleClicked does not move the current record as a real click would,
                // so the query is placed on the row first.
                q.MoveTo(0);
                emit j->gridTabelaAgrupada->doubleClicked(j->gridTabelaAgrupada->model()->index(0, 0));
            },
            [&](TfvdFormPreview2002& p) {
                for (int i = 0; i < p.Documento().NumPaginas(); ++i) texto += p.Documento().Textos(i).join('|');
            });
        EXPECT_TRUE(abriu) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("LOTE CRECHE"))) << texto.toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        // Nothing may remain in Filtros of the graph window once the card has been printed.
        EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
        j->close();
        ProgramaTeste::Processa();
    });
}

}  // namespace
