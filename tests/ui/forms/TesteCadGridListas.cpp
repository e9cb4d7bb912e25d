// The list browse windows: the bar starts on its first button with "7 dias", the period
// buttons change the period, the tree drops empty groups, the filter caption.
#include "../ApoioUI.h"

#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/forms/TfvdFormCadGrid2ListBase2002.h"

#include <QLabel>

namespace {

class THubTeste : public TfvdFormCadGrid2ListBase2002 {
public:
    // GaranteCriacao is called from this constructor, where virtual calls already reach the
    // overrides of THubTeste. From the base constructor they would still reach the base versions.
    THubTeste() {
        setObjectName(QStringLiteral("fmrHubTeste"));
        GaranteCriacao();
    }
    // One group with two items and one group with none. The group without children is there to be
    // dropped from the tree.
    void CarregaItens() override {
        QTreeWidgetItem* g = ListEsq->AdicionaItem(nullptr, QStringLiteral("Cadastros"), 2, 2, QString());
        ListEsq->AdicionaItem(g, QStringLiteral("Salas"), 0, 0, QStringLiteral("Salas#1"));
        ListEsq->AdicionaItem(g, QStringLiteral("Lotes"), 0, 0, QStringLiteral("Lotes#2"));
        ListEsq->AdicionaItem(nullptr, QStringLiteral("Vazio"), 2, 2, QString());
    }
    // Notes the period in force at each reload, after the base has done its own part. The tests
    // compare just the last entry, so extra reloads don't matter.
    void AtualizaDados() override {
        TfvdFormCadGrid2ListBase2002::AtualizaDados();
        diasVistos << GetDiasFiltro();
    }
    QList<int> diasVistos;
};

using TesteCadGridListas = TTesteUI;

TEST_F(TesteCadGridListas, AbreNoPrimeiroItemComSeteDias) {
    THubTeste hub;
    hub.resize(900, 500);
    hub.show();
    Processa();
    EXPECT_EQ(hub.GetDiasFiltro(), 7);
    EXPECT_TRUE(hub.btSemana->isChecked());
    // An ASSERT, because last() must not be called on an empty list.
    ASSERT_FALSE(hub.diasVistos.isEmpty());
    EXPECT_EQ(hub.diasVistos.last(), 7);
    // The empty group is gone with its line; the first item is chosen.
    EXPECT_EQ(hub.ListEsq->topLevelItemCount(), 1);
    EXPECT_EQ(hub.ListEsq->vdTabSheets(), (QStringList{QString(), QStringLiteral("Salas#1"), QStringLiteral("Lotes#2")}));
    // The lines are numbered from 0 with groups included: 0 is Cadastros, which has an empty sheet
    // name, 1 is Salas and 2 is Lotes. The first line that opens something is therefore 1, and its
    // text becomes the title in capitals.
    EXPECT_EQ(hub.ListEsq->vdItemID(), 1);
    EXPECT_EQ(hub.lbTitulo->text(), QStringLiteral("SALAS"));

    hub.bt30Dias->click();
    EXPECT_EQ(hub.GetDiasFiltro(), 30);
    EXPECT_EQ(hub.diasVistos.last(), 30);
    // Clearing the filter also returns the period to 7 days and checks the matching button again.
    hub.LimpaFiltro();
    EXPECT_EQ(hub.GetDiasFiltro(), 7);
    EXPECT_TRUE(hub.btSemana->isChecked());
    hub.hide();
}

// The caption loses the quotes inside an entry, skips the blank one without leaving an extra
// separator, and joins the rest with " - ". Without entries it shows a fixed text and hides the
// clear button.
TEST_F(TesteCadGridListas, TextoDoFiltroEPeriodo) {
    THubTeste hub;
    hub.IniciaTextoFiltro();
    hub.AdicionaTextoFiltro(QStringLiteral("Sala \"A\""));
    hub.AdicionaTextoFiltro(QStringLiteral("  "));
    hub.AdicionaTextoFiltro(QStringLiteral("Fase 2"));
    hub.MostraTextoFiltro();
    EXPECT_EQ(hub.vdLabelFiltro->text(), QStringLiteral("Sala A - Fase 2"));
    EXPECT_FALSE(hub.btLimpar->isHidden());
    hub.IniciaTextoFiltro();
    hub.MostraTextoFiltro();
    EXPECT_EQ(hub.vdLabelFiltro->text(), QStringLiteral("Nenhum filtro aplicado"));
    EXPECT_TRUE(hub.btLimpar->isHidden());

    hub.SetPeriodo(QStringLiteral("15"), {}, {});
    // The period is counted back from a current date of 10 June 2026: 15 days earlier is 26 May.
    // The expected dates hold only with that day as today.
    EXPECT_EQ(hub.DataInicial(), QDate(2026, 5, 26));
    EXPECT_EQ(hub.DataFinal(), QDate(2026, 6, 10));
    hub.GuardaPeriodo();
    EXPECT_EQ(hub.CopiaInicial(), QDate(2026, 5, 26));
    hub.LimpaFiltro();
    // Zero days means no period, so the copy taken next has an invalid start date instead of
    // keeping 26 May.
    hub.SetDiasFiltro(0);
    hub.GuardaPeriodo();
    EXPECT_FALSE(hub.CopiaInicial().isValid());
}

TEST_F(TesteCadGridListas, LegendaDoFiltroNaoCobreOsDizeresFiltros) {
    // the caption stands where the period bar stood, after "Filtros:", also after a resize
    THubTeste hub;
    hub.resize(900, 500);
    hub.show();
    Processa();
    hub.IniciaTextoFiltro();
    hub.AdicionaTextoFiltro(QStringLiteral("Sala A"));
    hub.MostraTextoFiltro();
    hub.resize(1000, 560);
    Processa();
    ASSERT_FALSE(hub.pnFiltro->isHidden());
    const QLabel* filtros = hub.pnFiltroBottom->findChild<QLabel*>(QStringLiteral("lbFiltroUltimos"));
    ASSERT_NE(filtros, nullptr);
    // The right edge of the word is measured with the label's own font, because the label itself
    // may be wider than its text. Both positions are mapped to the window, since the two widgets
    // may have different parents.
    const int fimFiltros = filtros->mapTo(&hub, QPoint(filtros->fontMetrics().horizontalAdvance(QStringLiteral("Filtros:")), 0)).x();
    EXPECT_GE(hub.pnFiltro->mapTo(&hub, QPoint(0, 0)).x(), fimFiltros);
    EXPECT_EQ(hub.pnFiltro->mapTo(&hub, QPoint(0, 0)).x(), hub.pnBarFiltro->mapTo(&hub, QPoint(0, 0)).x());
    hub.hide();
}

}  // namespace
