// The index picker of the grouped performance reports, opened from its report-centre pages as a
// user opens it: the phases the farm runs, one tab per group, and the farm's choice read back after
// Confirmar and after Cancelar.
#include "reports/pickers/TfmrRelSelecionaCamposDesemp.h"
#include "core/db/vdConnection.h"
#include "support/JanelaAberta.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {

using TEscolha = QList<QList<int>>;

class SelecionaCamposDesemp : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Both farms are cleared, so farm 1 starts with no choice and farm 2 holds only the rows
        // inserted next.
        r.Executa(QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE cdEmpresa IN (1, 2)"));
        // another farm's choice, which farm 1's picker never touches
        r.Executa(QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, cdFase, descricao, ordem) "
                                 "SELECT cdCampo, 2, cdFase, descricao, ordemGrupo FROM emrCamposRelDesempAgrup WHERE cdFase IN (2, 4)"));
        // Read back with the query the later checks use, so both sides have the same columns and
        // order. Each test compares farm 2's rows with this at its end.
        outra = escolha(2);
    }
    // (cdCampo, cdFase, ordem) of the farm's rows, by phase, group and code
    TEscolha escolha(int empresa) {
        // In this table ordem holds the index's group number, not a position. Rows of one group
        // share it, so cdCampo is needed as the last key to make the order fixed and the lists
        // comparable.
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT cdCampo, cdFase, ordem FROM emrConfigRelDesempAgrup WHERE cdEmpresa = %1 "
                                                         "ORDER BY cdFase, ordem, cdCampo").arg(empresa));
        TEscolha l;
        while (q.next()) l.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
        return l;
    }
    int conta(const QString& sql) {
        QSqlQuery q = r.Conexao().Executa(sql);
        // -1 stands for a query without rows, which keeps it apart from a count of 0.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The page of the report, chosen as the user chooses it.
    QLabel* linkDaPagina(TfmrRelManejo& f, QAbstractButton* fase, int item, const char* link) {
        fase->click();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        // Looks only inside the page now shown, so the events have to be processed first. The
        // result is null when that page has no such label, and the tests assert on it.
        return f.vdPageControl1->currentWidget()->findChild<QLabel*>(QLatin1String(link));
    }
    // The first available index of the current tab, sent.
    static int enviaPrimeiro(TfmrRelSelecionaCamposDesemp& s) {
        s.Grid1->selectRow(0);
        // Read before the click, because sending takes the index out of the available rows and row
        // 0 would then be another one.
        const int codigo = int(s.Query.FieldByName(QStringLiteral("cdCampo")).AsInteger());
        s.btEnviar->click();
        return codigo;
    }
    TEscolha outra;
};

TEST_F(SelecionaCamposDesemp, GeralSemFaseComecaNaMenorFaseEmUsoEGuardaOGrupo) {
    TGlobaisGranja& g = ContextoGranja;
    // Set before the window opens. With these three off, phases 2, 4 and 6 remain, which is what
    // the button checks below expect.
    g.flReproducao = g.flPreCreche = g.flRecria = QStringLiteral("N");
    TfmrRelManejo& f = abre();
    ASSERT_NE(f.btGeral, nullptr);
    QLabel* link = linkDaPagina(f, f.btGeral, 73, "lbConfigRelGeral");
    ASSERT_NE(link, nullptr);
    // the indices are those of the report by period
    f.rgTipoMirelGeral->Botoes().at(1)->click();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(link->isVisible());

    int partos = 0, desmames = 0;
    const bool abriu = AoMostrar<TfmrRelSelecionaCamposDesemp>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                               [&](TfmrRelSelecionaCamposDesemp& s) {
        // This page passes no phase, so the picker shows its phase buttons and starts at 2, since
        // phase 1 is switched off.
        EXPECT_TRUE(s.Fase.isEmpty());
        EXPECT_EQ(s.FaseAtual(), 2) << "the lowest phase the farm runs";
        EXPECT_TRUE(s.pnBotoesFase->isVisible());
        // Entry i stands for phase i + 1, so the true entries at 1, 3 and 5 are phases 2, 4 and 6.
        const bool usadas[6] = {false, true, false, true, false, true};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s.BotoesFase().at(i)->isVisible(), usadas[i]) << "phase " << i + 1;
        EXPECT_TRUE(s.btcima->isHidden());
        EXPECT_TRUE(s.btBaixo->isHidden());
        ASSERT_EQ(s.PageControl1->count(), 3);
        EXPECT_EQ(s.PageControl1->tabText(0), QStringLiteral("Partos "));
        EXPECT_EQ(s.PageControl1->tabText(1), QStringLiteral("Desmames "));
        EXPECT_EQ(s.Lista->count(), 0);

        partos = enviaPrimeiro(s);
        EXPECT_EQ(s.Lista->count(), 1);
        EXPECT_EQ(s.lbTotalGeral->text(), QStringLiteral("Total: 1"));
        s.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(s.Lista->count(), 0) << "the tab's own choice";
        desmames = enviaPrimeiro(s);
        // The subtotal counts the current tab and the total counts the phase over its tabs: one
        // index in each of two tabs gives 1 and 2.
        EXPECT_EQ(s.lbTotalSel->text(), QStringLiteral("Subtotal: 1"));
        EXPECT_EQ(s.lbTotalGeral->text(), QStringLiteral("Total: 2"));
        // inside the dialog's transaction, the rows are there with their group numbers
        EXPECT_EQ(escolha(1), (TEscolha{{partos, 2, 1}, {desmames, 2, 2}}));

        s.btCreche2->click();
        EXPECT_EQ(s.FaseAtual(), 4);
        EXPECT_EQ(s.PageControl1->count(), 2);
        // The total belongs to the phase shown: phase 4 starts at 0 although two indices of phase
        // 2 are already chosen.
        EXPECT_EQ(s.lbTotalGeral->text(), QStringLiteral("Total: 0"));
        EXPECT_EQ(s.btCreche2->palette().color(QPalette::ButtonText), QColor(0, 173, 238));
        EXPECT_EQ(s.btMaternidade2->palette().color(QPalette::ButtonText), QColor(55, 55, 55));
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_INDICES"); !arquivo.isEmpty()) {
            // Goes back to the phase with chosen indices so that the picture shows them. This runs
            // only when the variable names a file.
            s.btMaternidade2->click();
            ProcessaJanelaRelManejo();
            s.grab().save(arquivo);
        }
        s.btConfirmar->click();
    });
    ASSERT_TRUE(abriu);
    // The choices were made in phase 2 and another phase was visited before Confirmar, so leaving
    // a phase must not lose what was chosen there.
    EXPECT_EQ(escolha(1), (TEscolha{{partos, 2, 1}, {desmames, 2, 2}}));
    EXPECT_EQ(escolha(2), outra);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(SelecionaCamposDesemp, PaginaDeDesempenhoDaFaseECancelarNaoGuardaNada) {
    TfmrRelManejo& f = abre();
    ASSERT_NE(f.btMaternidade, nullptr);
    QLabel* link = linkDaPagina(f, f.btMaternidade, 23, "lbConfigRel");
    ASSERT_NE(link, nullptr);
    // Group 1 of phase 2 is the tab the picker opens on, so this is how many indices send-all
    // should move.
    const int noGrupo = conta(QStringLiteral("SELECT COUNT(*) FROM emrCamposRelDesempAgrup WHERE cdFase = 2 AND ordemGrupo = 1"));
    // With a single index in the group, send-all could not be told from sending one.
    ASSERT_GT(noGrupo, 1);
    const bool abriu = AoMostrar<TfmrRelSelecionaCamposDesemp>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                               [&](TfmrRelSelecionaCamposDesemp& s) {
        EXPECT_EQ(s.Fase, QStringLiteral("2"));
        EXPECT_EQ(s.FaseAtual(), 2);
        EXPECT_FALSE(s.pnBotoesFase->isVisible()) << "the phase is the page's";
        s.btEnviarTodos->click();
        EXPECT_EQ(s.Lista->count(), noGrupo);
        EXPECT_EQ(s.Query.RecordCount(), 0);
        // Read on the dialog's connection while its transaction is open. It proves the rows were
        // written, so the empty result after Cancelar means they were undone.
        EXPECT_EQ(escolha(1).size(), noGrupo);
        s.btCancelar->click();
    });
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(escolha(1).isEmpty());
    EXPECT_EQ(escolha(2), outra);
}

TEST_F(SelecionaCamposDesemp, RetornarTodosLevaSoOsIndicesDaAbaDaFase) {
    // Chooses each index of phases 1 and 2 for farm 1, so returning a tab has rows of other tabs
    // and of another phase that it could wrongly take.
    r.Executa(QStringLiteral("INSERT INTO emrConfigRelDesempAgrup (cdCampo, cdEmpresa, cdFase, descricao, ordem) "
                             "SELECT cdCampo, 1, cdFase, descricao, ordemGrupo FROM emrCamposRelDesempAgrup WHERE cdFase IN (1, 2)"));
    const TEscolha antes = escolha(1);
    TEscolha esperado;
    // Keeps all but phase 2, group 2, the second tab. Rows of phase 1 with group 2 stay in, so a
    // return that filtered by group and forgot the phase would fail.
    for (const QList<int>& l : antes)
        if (!(l.at(1) == 2 && l.at(2) == 2)) esperado << l;
    TfmrRelManejo& f = abre();
    QLabel* link = linkDaPagina(f, f.btMaternidade, 23, "lbConfigRel");
    ASSERT_NE(link, nullptr);
    int retirado = 0;
    const bool abriu = AoMostrar<TfmrRelSelecionaCamposDesemp>([&] { emit link->linkActivated(QStringLiteral("#")); },
                                                               [&](TfmrRelSelecionaCamposDesemp& s) {
        s.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(s.Query.RecordCount(), 0) << "the whole tab chosen";
        s.btVoltarTodos->click();
        EXPECT_EQ(s.Lista->count(), 0);
        EXPECT_GT(s.Query.RecordCount(), 0);
        s.PageControl1->setCurrentIndex(0);
        ASSERT_GT(s.Lista->count(), 0);
        s.Lista->setCurrentRow(0);
        // The item carries its cdCampo as user data. It is read before btVoltar, which takes the
        // item out of the list.
        retirado = int(s.Lista->item(0)->data(Qt::UserRole).toLongLong());
        s.btVoltar->click();
        s.btConfirmar->click();
    });
    ASSERT_TRUE(abriu);
    // The index returned singly is known only once the dialog has run, so its row leaves the
    // expected list here. The order of the others is kept, as the comparison needs.
    esperado.erase(std::remove_if(esperado.begin(), esperado.end(), [&](const QList<int>& l) { return l.at(0) == retirado; }), esperado.end());
    EXPECT_EQ(escolha(1), esperado);
    EXPECT_EQ(escolha(2), outra);
}

}  // namespace
