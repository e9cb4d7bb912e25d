// The closed-lot page's list of lots: switching to the list empties it, the group's rows of the
// current farm show in their order, the codes reach the closed-lot report and the drill-down
// lists, and an empty list stops the report with its message.
#include "reports/centre/SelecaoLotesFechados.h"
#include "reports/centre/TfmrRelManejo.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "JanelaRelManejoTeste.h"

namespace {

// Tests the lot list through the page's own controls and the temporary table GrupoLotes, which
// holds the chosen lots. escolhe() opens the page and fills forma and lista, so it must run before
// clica() and itens(). noGrupo() writes rows straight to the table, CarregaListaLotes brings the
// current farm's rows into the list, and two functions turn them into codes separated by commas.
// Switching to the list empties it, so the tests insert their rows after clica(1).
class SelecaoLotesFechados : public TJanelaRelManejoTeste {
protected:
    TfmrRelManejo& escolhe() {
        TfmrRelManejo& f = abre();
        f.btCreche->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(44);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabDesempLotesFechados"));
        forma = f.vdPageControl1->findChild<TvdRadioGroup*>(QStringLiteral("rgFormaSelecao"));
        lista = f.vdPageControl1->findChild<QListWidget*>(QStringLiteral("ListaLotes"));
        // GoogleTest's ASSERT macros need a void function, so a missing control is only reported
        // here and the test goes on.
        EXPECT_TRUE(forma && lista);
        return f;
    }
    // Option 0 selects by period and option 1 by the list of lots.
    void clica(int item) {
        forma->Botoes().at(item)->click();
        ProcessaJanelaRelManejo();
    }
    // A lot in the group as the picker leaves it.
    void noGrupo(int lote, int empresa, const char* nome, int ordem) {
        r.Executa(QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")) +
                  QStringLiteral(" (cdLote, cdEmpresa, Lote, Ordem) VALUES (%1, %2, '%3', %4)").arg(lote).arg(empresa).arg(QLatin1String(nome)).arg(ordem));
    }
    // The local r hides the fixture's r, the herd helper, inside this method.
    QStringList itens() const {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
        return r;
    }
    // Counts the rows of all farms, unlike the list on the page. The -1 for a query without a row
    // cannot match an expected count.
    int linhasGrupo() {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM ") + RetornaTabelaTemp(QStringLiteral("GrupoLotes")));
        return q.next() ? q.value(0).toInt() : -1;
    }
    TvdRadioGroup* forma = nullptr;
    QListWidget* lista = nullptr;
};

TEST_F(SelecaoLotesFechados, ListaNaOrdemDoGrupo) {
    TfmrRelManejo& f = escolhe();
    QWidget* periodo = f.vdPageControl1->findChild<QWidget*>(QStringLiteral("pnPeriodotabDesempLotesFechados"));
    QWidget* caixa = f.vdPageControl1->findChild<QWidget*>(QStringLiteral("gbListaLotes"));
    ASSERT_TRUE(periodo && caixa);
    // isHidden reads the widget's own flag, whether or not its parents are on screen.
    EXPECT_FALSE(periodo->isHidden());
    EXPECT_TRUE(caixa->isHidden());
    auto* selecionar = caixa->findChild<QLabel*>(QStringLiteral("lbSelecionarLotes"));
    ASSERT_NE(selecionar, nullptr);
    EXPECT_EQ(selecionar->text(), QStringLiteral("<a href=\"#\">Clique aqui para selecionar os lotes</a>"));
    EXPECT_EQ(RetornaLotesSelecionados(f), QString());  // by period: no list
    clica(1);
    EXPECT_TRUE(periodo->isHidden());
    EXPECT_FALSE(caixa->isHidden());
    EXPECT_TRUE(itens().isEmpty());
    // Lot 2 goes in with order 1 and lot 1 with order 2, so "2,1" below can only come from Ordem,
    // not from sorting the codes.
    noGrupo(r.Lote2, 1, "LOTE 2", 1);
    noGrupo(r.Lote1, 1, "LOTE 1", 2);
    noGrupo(70, 2, "LOTE 70", 3);  // another farm's: never shown nor read
    // The rows were written behind the page's back, so the list shows them only after this call.
    CarregaListaLotes(f);
    // The number in front is the position in the list, not the lot's code.
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1:  LOTE 2"), QStringLiteral("2:  LOTE 1")}));
    EXPECT_EQ(RetornaLotesSelecionados(f), QStringLiteral("2,1"));
    QString links = QStringLiteral("5");
    // Appends to the codes already in the text: "5" becomes "5,2,1". With an empty text, as below,
    // no comma may come first.
    RetornaListaLotesGrupo(f, links);
    EXPECT_EQ(links, QStringLiteral("5,2,1"));
    links.clear();
    RetornaListaLotesGrupo(f, links);
    EXPECT_EQ(links, QStringLiteral("2,1"));
    // "Limpar": the list and the current farm's rows go, the other farm's stay
    f.vdPageControl1->findChild<QPushButton*>(QStringLiteral("btLimparLotes"))->click();
    EXPECT_TRUE(itens().isEmpty());
    // The row left is lot 70 of farm 2.
    EXPECT_EQ(linhasGrupo(), 1);
}

TEST_F(SelecaoLotesFechados, VoltarParaAListaComecaVazia) {
    TfmrRelManejo& f = escolhe();
    clica(1);
    noGrupo(r.Lote1, 1, "LOTE 1", 1);
    CarregaListaLotes(f);
    // Makes sure the list was filled, or finding it empty later would prove nothing.
    ASSERT_EQ(itens().size(), 1);
    clica(0);
    clica(1);
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_EQ(linhasGrupo(), 0);
}

TEST_F(SelecaoLotesFechados, RelatorioComListaVaziaNaoImprime) {
    TfmrRelManejo& f = escolhe();
    clica(1);
    int previas = 0;
    // Counts previews in place of the form's own handler, so the 0 below shows that none was
    // reached.
    f.MostraPreview = [&previas](TfvdFormPreview2002&) { ++previas; };
    mensagens.clear();
    f.btVisualizar->click();
    ProcessaJanelaRelManejo();
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A lista deve conter ao menos um Lote")});
    mensagens.clear();
    // Called directly, it shows the message and then throws, and the throw is what ends the
    // report. By period, the same function returns an empty text instead.
    EXPECT_THROW(RetornaLotesSelecionados(f), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A lista deve conter ao menos um Lote")});
}

}  // namespace
