// The breeds the performance report compares, chosen from "Clique aqui para selecionar as raças" as
// a user does: the breeds of the sows offered, at most five kept, and the opener's choice replaced
// only by Confirmar.
#include "core/db/vdConnection.h"
#include "reports/centre/ConfiguracoesRelManejo.h"
#include "reports/pickers/TfmrRelSelecionaRacas.h"
#include "support/JanelaAberta.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>

namespace {

// Breeds with sows: codes 1 and 11 overlap as text, 21 to 24 fill the limit.
const int kRacas[] = {1, 11, 21, 22, 23, 24};

// Six breeds with one sow each stand against a limit of five, so a test can fill the choice and
// still have a breed left over.
class SelecionaRacas : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        for (const int raca : kRacas) {
            // MATCHING (cdRaca) turns the insert into an update when the code already exists, so
            // the seed holds whatever breeds the database starts with. Both %1 take the code,
            // which gives breed 11 the name RACA 11 that the tests expect.
            r.Executa(QStringLiteral("UPDATE OR INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (%1, 'RACA %1', 'A') MATCHING (cdRaca)")
                          .arg(raca));
            const int m = r.InsereMatriz(QStringLiteral("R-%1").arg(raca), QDate(2024, 1, 1));
            r.Executa(QStringLiteral("UPDATE emrMatriz SET cdRaca = %1 WHERE cdMatriz = %2").arg(raca).arg(m));
        }
    }
    // The performance report by breed, and its breeds link.
    QLabel* link(TfmrRelManejo& f) {
        // Item 13 is chosen before the radio buttons are clicked, and the window is processed
        // after each stage, so that the breeds box is already showing when it is checked.
        f.btReproducao->click();
        f.SelecionaItem(13);
        ProcessaJanelaRelManejo();
        f.rgTipoRelatorioDesempRep->Botoes().at(1)->click();
        f.rgGrupoDesempenho->Botoes().at(0)->click();
        ProcessaJanelaRelManejo();
        EXPECT_TRUE(f.gbComparaRacas->isVisible());
        // The result is null when the box holds no such label, so callers assert it before
        // emitting its signal.
        return f.gbComparaRacas->findChild<QLabel*>(QStringLiteral("lbSelecionarRacas"));
    }
    // Moves the grid to the breed and sends it.
    static void envia(TfmrRelSelecionaRacas& s, int raca) {
        // Row i of Query is taken as row i of the grid, so the breed found in the data gives the
        // row to select. An absent breed records a failure but lets the test go on.
        const int coluna = s.Query.IndiceCampo(QStringLiteral("cdRaca"));
        for (int i = 0; i < s.Query.RecordCount(); ++i)
            if (s.Query.Valor(i, coluna).toInt() == raca) {
                s.Grid1->selectRow(i);
                s.Grid1->setCurrentIndex(s.Grid1->model()->index(i, 0));
                s.btEnviar->click();
                return;
            }
        ADD_FAILURE() << "breed " << raca << " not offered";
    }
    // Reads the ">" marks from the data rather than from the picker's own list, so a test can
    // check that both agree. Codes come back in the query's row order, not in the order sent, and
    // the query is left at its end.
    static QStringList marcadas(TfmrRelSelecionaRacas& s) {
        QStringList l;
        for (s.Query.First(); !s.Query.Eof(); s.Query.Next())
            if (s.Query.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed() == QLatin1String(">"))
                l << s.Query.FieldByName(QStringLiteral("cdRaca")).AsString().trimmed();
        return l;
    }
};

TEST_F(SelecionaRacas, AbertoComTresCodigosCancelarMantemAEscolha) {
    TfmrRelManejo& f = abre();
    QLabel* l = link(f);
    ASSERT_NE(l, nullptr);
    f.CodigosRacasComparadas = {QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("22")};
    f.RacasComparadas = {QStringLiteral("RACA 1"), QStringLiteral("RACA 21"), QStringLiteral("RACA 22")};
    const QStringList codigos = f.CodigosRacasComparadas, nomes = f.RacasComparadas;
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaRacas>([&] { emit l->linkActivated(QStringLiteral("#")); }, [&](TfmrRelSelecionaRacas& s) {
        EXPECT_EQ(s.CodigosRacas, QStringLiteral("1,21,22"));
        EXPECT_EQ(marcadas(s), codigos);
        EXPECT_EQ(s.Codigos(), codigos);
        EXPECT_EQ(s.Nomes(), nomes);
        EXPECT_EQ(s.QuantidadeRacas, 3);
        // Each code is written with a space before it and a comma and a space after it, so 1 and
        // 21 give " 1, " + " 21, ". Delimited on both sides, " 1, " does not occur inside " 11, ".
        EXPECT_EQ(s.TextoCodigos(), QStringLiteral(" 1,  21,  22, "));
        EXPECT_EQ(s.lbTotalSel->text(), QStringLiteral("Total: 3"));
        EXPECT_TRUE(s.btEnviarTodos->isHidden());
        // A fourth breed makes the picker's choice differ from the opener's, otherwise Cancelar
        // would have nothing to discard.
        envia(s, 23);
        EXPECT_EQ(s.Codigos().size(), 4);
        s.btCancelar->click();
    }));
    EXPECT_EQ(f.CodigosRacasComparadas, codigos);
    EXPECT_EQ(f.RacasComparadas, nomes);
}

TEST_F(SelecionaRacas, QuintaRacaEscondeOEnvioERetornarMostraDeNovo) {
    TfmrRelManejo& f = abre();
    QLabel* l = link(f);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaRacas>([&] { emit l->linkActivated(QStringLiteral("#")); }, [&](TfmrRelSelecionaRacas& s) {
        EXPECT_TRUE(s.Codigos().isEmpty());
        for (const int raca : {1, 11, 21, 22}) envia(s, raca);
        EXPECT_TRUE(s.btEnviar->isVisible());
        envia(s, 23);
        EXPECT_FALSE(s.btEnviar->isVisible()) << "the fifth breed fills the choice";
        EXPECT_FALSE(s.btEnviar->isEnabled());
        EXPECT_EQ(s.lbTotalSel->palette().color(QPalette::WindowText), QColor(242, 101, 84));
        EXPECT_EQ(marcadas(s), (QStringList{"1", "11", "21", "22", "23"}));
        // returning breed 1 takes only its own piece, not the one of 11
        s.Lista->setCurrentRow(0);
        // Row 0 is breed 1, the first one sent. Going from five to four must bring the send button
        // back.
        s.btVoltar->click();
        EXPECT_TRUE(s.btEnviar->isVisible());
        EXPECT_EQ(s.TextoCodigos(), QStringLiteral(" 11,  21,  22,  23, "));
        EXPECT_EQ(s.Codigos(), (QStringList{"11", "21", "22", "23"}));
        EXPECT_EQ(marcadas(s), (QStringList{"11", "21", "22", "23"}));
        // Four are chosen here, so there is room for a fifth and the limit cannot be what keeps
        // the size at four.
        envia(s, 11);
        EXPECT_EQ(s.Codigos().size(), 4) << "a chosen breed is not sent twice";
        s.btConfirmar->click();
    }));
    EXPECT_EQ(f.CodigosRacasComparadas, (QStringList{"11", "21", "22", "23"}));
    EXPECT_EQ(f.ListaRacasComparadas->count(), 4);
    EXPECT_EQ(f.ListaRacasComparadas->item(0)->text(), QStringLiteral("RACA 11"));
    EXPECT_EQ(f.LeFiltros(13).cdRaca, QStringLiteral("11,21,22,23")) << "the report compares the chosen breeds";
}

TEST_F(SelecionaRacas, RetornarTodasLimpaAEscolha) {
    QStringList codigos{QStringLiteral("1"), QStringLiteral("11")}, nomes{QStringLiteral("RACA 1"), QStringLiteral("RACA 11")};
    TfmrRelManejo& f = abre();
    // Called directly, with the test's own lists as the opener's choice. Confirmar writes the
    // result back into these two lists, here as empty.
    ASSERT_TRUE(AoMostrar<TfmrRelSelecionaRacas>([&] { SelecionaRacasComparacao(&f, codigos, nomes); }, [&](TfmrRelSelecionaRacas& s) {
        EXPECT_EQ(s.Codigos(), (QStringList{"1", "11"}));
        s.btVoltarTodos->click();
        EXPECT_TRUE(s.Codigos().isEmpty());
        EXPECT_TRUE(s.TextoCodigos().isEmpty());
        EXPECT_TRUE(marcadas(s).isEmpty());
        EXPECT_EQ(s.lbTotalSel->text(), QStringLiteral("Total: 0"));
        s.btConfirmar->click();
    }));
    EXPECT_TRUE(codigos.isEmpty());
    EXPECT_TRUE(nomes.isEmpty());
}

}  // namespace
