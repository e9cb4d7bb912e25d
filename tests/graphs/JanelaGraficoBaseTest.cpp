// The analysis window frame with the small test subclass of JanelaGraficoTeste.h.
#include "JanelaGraficoTeste.h"

#include "graphs/base/DialogosGrafico.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace {

// The changes are made and saved in an inner scope, so the first window is closed and gone before
// the second abre(). What the second half checks therefore has to come from the evdConf tables,
// not from objects still in memory.
TEST_F(JanelaGraficoBase, FirstVisitInsertsTheDefaultRowsAndChangesAreReadAtTheNextOpening) {
    {
        auto j = abre();
        EXPECT_EQ(j->lbTituloTela->text(), QStringLiteral("GRÁFICOS"));
        EXPECT_EQ(j->ItemID(), 10);  // the tree's second node
        ASSERT_TRUE(j->GraficoPeriodo() && j->GraficoAgrupado());
        // The expected strings stand in the order of the SELECT's columns: series type 'B' first,
        // then the four flags. A new column has to be added at the same place in both lists.
        EXPECT_EQ(linha(QStringLiteral("SELECT tipoSerie, flMostraLinhaMeta, flMostraLinhaMedia, flMostraRotulos, flAgrupado FROM evdConfGraficoPeriodo "
                                       "WHERE cdBotaoFase = 2 AND cdItemId = 10")),
                  (QStringList{"B", "S", "S", "S", "S"}));
        EXPECT_EQ(linha(QStringLiteral("SELECT cdSubGrafico, tipoSerie, flSelecionado, flPorFaixa FROM evdConfGraficoAgrupado "
                                       "WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdGrafico = 1")),
                  (QStringList{"1", "T", "S", "S"}));
        EXPECT_EQ(linha(QStringLiteral("SELECT flLimiteAutomatico, LimiteMinimo, LimiteMaximo FROM evdConfGraficoEscala "
                                       "WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdCampoAnalise = 0")),
                  (QStringList{"S", "0", "0"}));
        const TObjetoGrafico& p = *j->GraficoPeriodo();
        EXPECT_EQ(p.cdGrafico, 1);
        EXPECT_EQ(p.TipoSerie, QLatin1Char('B'));
        EXPECT_TRUE(p.Meta.MostraLinhaMeta && p.Meta.MostraLinhaMedia && p.MostraRotulos && p.EscalaAutomatica);
        EXPECT_EQ(p.Nome, QStringLiteral("Mês"));
        EXPECT_EQ(p.Titulo, QStringLiteral("MATERNIDADE - Mortalidade (%) - Mês"));
        EXPECT_TRUE(j->cbLinhaMeta->isChecked() && j->cbLinhaMedia->isChecked() && j->cbMostrarRotulos->isChecked());
        EXPECT_FALSE(j->cbEscalaFixa->isChecked());
        // The tooltip shows the stored limits even while the fixed scale is unticked, with a
        // decimal comma and one decimal place: 0 and 0 give "0,0 - 0,0".
        EXPECT_EQ(j->cbEscalaFixa->toolTip(), QStringLiteral("0,0 - 0,0"));
        const TObjetoGrafico& a = *j->GraficoAgrupado();
        EXPECT_EQ(a.cdGrafico, 1);
        EXPECT_EQ(a.TipoSerie, QLatin1Char('T'));
        EXPECT_TRUE(a.PorFaixa);
        EXPECT_TRUE(j->rbPorFaixas->isChecked());
        // the user's changes
        j->GraficoPeriodo()->TipoSerie = QLatin1Char('L');
        j->GraficoPeriodo()->Meta.MostraLinhaMeta = false;
        j->GraficoPeriodo()->EscalaAutomatica = false;
        j->GraficoPeriodo()->LimiteMaximo = 40;
        // The assignments above touch only the object in memory; this call stores them. It has to
        // cover the scale as well, which has its own table, because no other save for the period
        // graph is called before the window closes.
        j->GravaConfigPeriodo();
        j->GraficoAgrupado()->TipoSerie = QLatin1Char('P');
        // PorFaixa is changed through its radio button, not on the object, so the reopened window
        // also proves that the button reaches the field that GravaConfigAgrupado stores.
        j->rbPorTodas->setChecked(true);
        j->GravaConfigAgrupado();
        j->close();
    }
    auto j = abre();
    ASSERT_TRUE(j->GraficoPeriodo() && j->GraficoAgrupado());
    EXPECT_EQ(j->GraficoPeriodo()->TipoSerie, QLatin1Char('L'));
    EXPECT_FALSE(j->GraficoPeriodo()->Meta.MostraLinhaMeta);
    EXPECT_FALSE(j->cbLinhaMeta->isChecked());
    EXPECT_FALSE(j->GraficoPeriodo()->EscalaAutomatica);
    EXPECT_EQ(double(j->GraficoPeriodo()->LimiteMaximo), 40.0);
    EXPECT_TRUE(j->cbEscalaFixa->isChecked());
    EXPECT_EQ(j->GraficoAgrupado()->TipoSerie, QLatin1Char('P'));
    EXPECT_FALSE(j->GraficoAgrupado()->PorFaixa);
    EXPECT_TRUE(j->rbPorTodas->isChecked());
}

// Item 10 is given a view, two graph buttons and a filter, left for item 11 and chosen again. The
// first visit to 11 has to start from the defaults, and the return to 10 has to bring all of these
// back.
TEST_F(JanelaGraficoBase, ATreeItemGetsBackItsOptionButtonsAndFilters) {
    auto j = abre();
    j->cbOpcoesIndices->setCurrentIndex(1);
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 4));
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 2));
    TFiltro f;
    f.chave = 1;
    f.legenda = QStringLiteral("Ordem 3");
    j->ObjetoTela()->Filtros << f;
    // The address is kept to tell a state object that was retained from one rebuilt with equal
    // values: item 11 must show a different object, and the return to item 10 this same one.
    TObjetoTela* primeiro = j->ObjetoTela();

    j->SelecionaItem(11);
    processa();
    EXPECT_NE(j->ObjetoTela(), primeiro);
    EXPECT_EQ(j->cbOpcoesIndices->currentIndex(), 0);
    EXPECT_EQ(j->GraficoPeriodo()->cdGrafico, 1);
    EXPECT_EQ(j->GraficoAgrupado()->cdGrafico, 1);
    // isVisibleTo asks whether the label would show if the window did, so the check doesn't depend
    // on the window really being on screen.
    EXPECT_TRUE(j->lbNenhumFiltro->isVisibleTo(j.get()));

    j->SelecionaItem(10);
    processa();
    EXPECT_EQ(j->ObjetoTela(), primeiro);
    // One state each for items 10 and 11; coming back to 10 must reuse its entry and not add a
    // third.
    EXPECT_EQ(j->NumeroEstadosTela(), 2);
    EXPECT_EQ(j->cbOpcoesIndices->currentIndex(), 1);
    EXPECT_EQ(j->GraficoPeriodo()->cdGrafico, 4);
    EXPECT_EQ(j->GraficoAgrupado()->cdGrafico, 2);
    EXPECT_FALSE(j->lbNenhumFiltro->isVisibleTo(j.get()));
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Ordem 3"));

    // sub-graph 3 of "Causa": one selected row, its caption on the button's second line
    QAction* porFase = j->menuCausa->actions().at(2);
    // actions() counts from zero, so at(2) is the third entry, stored as cdSubGrafico 3.
    porFase->trigger();
    processa();
    // Choosing a sub-graph has to clear the mark on the one selected before. If two rows kept 'S',
    // the single row read by the next query would be arbitrary.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoAgrupado WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdGrafico = 2 "
                                   "AND flSelecionado = 'S'")),
              1);
    EXPECT_EQ(linha(QStringLiteral("SELECT cdSubGrafico FROM evdConfGraficoAgrupado WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdGrafico = 2 "
                                   "AND flSelecionado = 'S'")),
              QStringList{"3"});
    EXPECT_EQ(j->GraficoAgrupado()->cdSubGrafico, 3);
    EXPECT_EQ(Botao(j->vdPanelBarGrafAgrupado, 2)->text(), QStringLiteral("Causa\nPor fase"));
    // NomeCompleto carries the sub-graph on its second line, while Nome keeps the plain button
    // name.
    EXPECT_EQ(j->GraficoAgrupado()->NomeCompleto, QStringLiteral("Causa\nPor fase"));
    EXPECT_EQ(j->GraficoAgrupado()->Nome, QStringLiteral("Causa"));
}

TEST_F(JanelaGraficoBase, AnotherPeriodButtonDropsThePeriodFilterAndAFailingQueryFreesTheWindow) {
    auto j = abre();
    TFiltro ano;
    ano.chave = ConvencoesGraficos::ChaveFiltroAno;
    ano.legenda = QStringLiteral("2009");
    j->ObjetoTela()->Filtros << ano;
    // PeriodoFiltro goes with the year filter: when the filter is dropped, this has to return to 0
    // as well, or the state would still claim a period filter that is no longer in the list.
    j->ObjetoTela()->PeriodoFiltro = 1;
    // Read before both clicks on purpose. The expected total of one more build means that the
    // click on the button already chosen must not redraw the grouped graph, and that the click on
    // button 4 redraws it once.
    const int agrupados = j->montagensAgrupado;
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 1));  // the same button keeps it
    EXPECT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 4));
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 0);
    EXPECT_EQ(j->montagensAgrupado, agrupados + 1);  // the grouped graph redrawn without it
    EXPECT_TRUE(j->lbNenhumFiltro->isVisibleTo(j.get()));

    // With falha set, the next build fails. The click must still end with one message, no override
    // cursor left on the application's stack and the window enabled, or the user would be locked
    // out after an error.
    j->falha = true;
    mensagens.clear();
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 1));
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(j->isEnabled());
}

TEST_F(JanelaGraficoBase, SequenceAndComparisonFollowViewFieldsAndPeriod) {
    auto j = abre();
    // The period runs across a new year: it covers three months but touches two calendar years,
    // which gives the year graph at the end of this test its bounds, 2008 and 2009.
    j->AplicaPeriodo(QDate(2008, 11, 1), QDate(2009, 1, 31));
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 1));
    EXPECT_TRUE(j->rbSequencia->isVisibleTo(j.get()));
    EXPECT_TRUE(j->rbComparativo->isVisibleTo(j.get()));
    EXPECT_TRUE(j->GraficoPeriodo()->Comparativo);  // "Comp." ticked by default
    // Ticking the button is enough: the field changes and flAgrupado is written as 'N' with no
    // explicit save call here.
    j->rbSequencia->setChecked(true);
    EXPECT_FALSE(j->GraficoPeriodo()->Comparativo);
    EXPECT_EQ(linha(QStringLiteral("SELECT flAgrupado FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 2 AND cdItemId = 10")), QStringList{"N"});

    // The number of value fields is set before the view changes, because the change is what makes
    // the window look at it again. With two fields the choice is hidden and the graph counts as a
    // comparison, although "sequence" was chosen just before.
    j->camposValor = 2;  // two value fields
    j->cbOpcoesIndices->setCurrentIndex(1);
    EXPECT_FALSE(j->rbSequencia->isVisibleTo(j.get()));
    EXPECT_TRUE(j->EhComparativo());
    // Back to one value field, so that the buttons hidden below are due to series type 'T' and not
    // to the second field.
    j->camposValor = 1;
    j->GraficoPeriodo()->TipoSerie = QLatin1Char('T');
    j->GravaConfigPeriodo();
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 1));
    EXPECT_EQ(j->TipoSeriePeriodo(), QLatin1Char('T'));
    EXPECT_FALSE(j->rbSequencia->isVisibleTo(j.get()));
    EXPECT_FALSE(j->beDivisorPainel->isVisibleTo(j.get()));

    // Across the new year button 6 runs from 1 to 53, though the period lasts only three months.
    // Button 4 counts in calendar years instead, so its bounds are the years of the two dates.
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 6));
    EXPECT_EQ(j->GraficoPeriodo()->PeriodoInicial, 1);
    EXPECT_EQ(j->GraficoPeriodo()->PeriodoFinal, 53);
    EXPECT_EQ(j->GraficoPeriodo()->PeriodosPorAno, 99);
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 4));
    EXPECT_EQ(j->GraficoPeriodo()->PeriodoInicial, 2008);
    EXPECT_EQ(j->GraficoPeriodo()->PeriodoFinal, 2009);
    EXPECT_EQ(j->GraficoPeriodo()->CampoPeriodo, QStringLiteral("Ano"));
}

TEST_F(JanelaGraficoBase, ThePeriodDialogSavesTheDatesForTheNextOpening) {
    // An extra row with empty dates. The count of 2 further down shows that confirming the dialog
    // fills more than one row of this table.
    c().ExecutaComando(QStringLiteral("INSERT INTO evdConfGraficoBase (IDREGISTRO, DataInicial, DataFinal) VALUES (2, NULL, NULL)"));
    {
        auto j = abre();
        const int antes = j->montagensPeriodo;
        // The timer is queued before the click because the dialog is modal: click() doesn't return
        // until it closes, and the lambda runs inside the dialog's own event loop. Queued after
        // the click, it would come too late to answer.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<TfvdGraficoConfPeriodo*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Período do Gráfico"));
            d->dtInicial->SetData(QDate(2008, 11, 1));
            d->dtFinal->SetData(QDate(2009, 1, 31));
            d->btConfirmar->click();
        });
        j->btPeriodo->click();
        processa();
        EXPECT_EQ(j->DataInicial(), QDate(2008, 11, 1));
        EXPECT_EQ(j->montagensPeriodo, antes + 1);
        EXPECT_EQ(j->lbPeriodoGrafico->text(), QStringLiteral("01/11/08 a 31/01/09"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoBase WHERE DataInicial = '2008-11-01' AND DataFinal = '2009-01-31'")), 2);
        j->close();
    }
    // Emptied so that the row read below can only come from the opening that follows.
    c().ExecutaComando(QStringLiteral("DELETE FROM EVDLOGPERFORMANCE"));
    auto j = abre();
    EXPECT_EQ(j->DataInicial(), QDate(2008, 11, 1));
    EXPECT_EQ(j->DataFinal(), QDate(2009, 1, 31));
    // the default period's load is measured before a tree item is chosen
    EXPECT_EQ(linha(QStringLiteral("SELECT nmarquivortm, defiltro FROM EVDLOGPERFORMANCE WHERE cdrelatorio = -102")),
              (QStringList{QStringLiteral("Título do Relatório Selecionado;Mortalidade (%)"), QStringLiteral("01/11/08 a 31/01/09")}));
}

TEST_F(JanelaGraficoBase, APhaseChangeRebuildsTheTreeAndClosingFreesEverything) {
    auto j = abre();
    EXPECT_EQ(j->NumeroEstadosTela(), 1);
    j->SelecionaGrupo(4);
    processa();
    EXPECT_EQ(j->GrupoSelecionado(), 4);
    EXPECT_EQ(j->ItemID(), 10);
    // Item 10 exists under both phases, and its state under phase 4 is separate from the one under
    // phase 2. The count therefore rises from 1 to 2 although the item number is unchanged.
    EXPECT_EQ(j->NumeroEstadosTela(), 2);
    EXPECT_EQ(j->GraficoPeriodo()->cdBotaoFase, 4);
    EXPECT_EQ(j->GraficoPeriodo()->Titulo, QStringLiteral("CRECHE - Mortalidade (%) - Mês"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM evdConfGraficoPeriodo WHERE cdBotaoFase = 4 AND cdItemId = 10")), 1);
    // a double-click on the tree prints nothing
    const QString destino = j->Base().Destino;
    // The signal is emitted by hand, so whatever is connected to it runs without a simulated
    // mouse. The destination was copied beforehand to show that it stays the same.
    emit j->TreeView1->itemDoubleClicked(j->TreeView1->currentItem(), 0);
    processa();
    EXPECT_EQ(j->Base().Destino, destino);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (0)"));
    j->FilaImpressao.push_back(std::make_unique<TObjetoGrafico>());
    j->FilaImpressao.push_back(std::make_unique<TObjetoGrafico>());
    // Entries pushed straight into the queue don't refresh its label, hence this call. The clear
    // button, in contrast, has to empty the queue and update the text by itself.
    j->AtualizaTextoFila();
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (2)"));
    j->btLimpaFila->click();
    EXPECT_TRUE(j->FilaImpressao.empty());
    EXPECT_EQ(j->lbFilaDeImpressao->text(), QStringLiteral("Limpar fila (0)"));
    j->FilaImpressao.push_back(std::make_unique<TObjetoGrafico>());
    // One graph is left in the queue so that closing has something to free. The window object
    // outlives close(), which lets the test check that its pointers are null and not dangling.
    j->close();
    EXPECT_EQ(j->GraficoPeriodo(), nullptr);
    EXPECT_EQ(j->GraficoAgrupado(), nullptr);
    EXPECT_EQ(j->ObjetoTela(), nullptr);
    EXPECT_EQ(j->NumeroEstadosTela(), 0);
    EXPECT_TRUE(j->FilaImpressao.empty());
}

TEST_F(JanelaGraficoBase, TheButtonsOfTheBars) {
    auto j = abre();
    QList<TvdPageBtn*> botoes;
    // children() lists the buttons in the order they were added, so the indexes below are
    // positions in the bar; the cast skips children of other types.
    for (QObject* o : j->vdPanelBarGrafAgrupado->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o)) botoes << b;
    // "Ordem", "Causa", its arrow, the closing cap
    ASSERT_EQ(botoes.size(), 4);
    EXPECT_EQ(botoes.at(2)->Tag(), 99);
    // The button and its arrow point to each other, so either one can be reached from the other.
    EXPECT_EQ(botoes.at(2)->vdPageBtnPai, botoes.at(1));
    EXPECT_EQ(botoes.at(1)->vdPageBtnFilho, botoes.at(2));
    EXPECT_EQ(botoes.at(2)->size(), QSize(16, 22));
    EXPECT_FALSE(botoes.at(3)->isEnabled());
    EXPECT_EQ(botoes.at(3)->width(), 1);
    int soma = 0;
    for (TvdPageBtn* b : botoes) soma += b->width();
    EXPECT_EQ(j->vdPanelBarGrafAgrupado->width(), soma + 1);
    // Text widths depend on the fonts of the machine, so the expected width is measured here with
    // Arial 8 instead of being written as a number. A caption gets 16 pixels of margin, and 45 is
    // the floor.
    const QFontMetrics fm(QFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(botoes.at(0)->width(), qMax(45, fm.horizontalAdvance(QStringLiteral("Ordem")) + 16));
    EXPECT_EQ(j->CriaBotaoGrafico(j->vdPanelBarGrafAgrupado, QStringLiteral("A"), 7)->width(), 45);  // at least 45 wide
    EXPECT_TRUE(botoes.at(0)->isChecked());
    // the arrow opens the menu under its button
    botoes.at(2)->click();
    processa();
    EXPECT_TRUE(j->menuCausa->isVisible());
    // The menu lines up with the left edge of the "Causa" button, not of the arrow that was
    // clicked, and hangs from the bottom of the bar.
    EXPECT_EQ(j->menuCausa->pos(), j->vdPanelBarGrafAgrupado->mapToGlobal(QPoint(botoes.at(1)->x(), j->vdPanelBarGrafAgrupado->height())));
    j->menuCausa->hide();
    // a button named apart from its two-line caption
    TvdPageBtn* nome = j->CriaBotaoGraficoNome(j->vdPanelBarGrafAgrupado, QStringLiteral("Idade de descarte"), QStringLiteral("Idade de\ndescarte"), 5);
    EXPECT_EQ(nome->vdCaptionBase, QStringLiteral("Idade de descarte"));
    EXPECT_EQ(nome->text(), QStringLiteral("Idade de\ndescarte"));
    // The width follows the one-line name, not the wrapped caption, and the margin here is 24
    // instead of 16.
    EXPECT_EQ(nome->width(), qMax(45, fm.horizontalAdvance(QStringLiteral("Idade de descarte")) + 24));
    // Clearing the bar removes its widgets, so the pointers in botoes and nome must not be used
    // after this.
    j->LimpaBarraBotoes(j->vdPanelBarGrafAgrupado);
    processa();
    EXPECT_TRUE(j->vdPanelBarGrafAgrupado->findChildren<QWidget*>().isEmpty());
}

// Unlike the first test, this one changes settings by clicking and calls no save method: each
// widget, and the limits dialog, has to store its own change before the window closes.
TEST_F(JanelaGraficoBase, WhatTheUserChangesOnThePanelsIsKeptForTheTreeItem) {
    {
        auto j = abre();
        j->btLinha1->click();
        j->cbMostrarRotulos->setChecked(false);
        j->btPizza2->click();
        j->rbPorTodas->setChecked(true);
        // The goal has to be set before the dialog opens, since the dialog receives it as
        // ValorMetaEscala. With 25, the limits 10 to 20 are refused and 10 to 30 accepted.
        j->GraficoPeriodo()->Meta.TemMeta = true;
        j->GraficoPeriodo()->Meta.ValorMeta = 25;
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<TfvdConfigLimitesGraf*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->ValorMetaEscala, 25);
            d->moLimiteMinimo->SetValor(10);
            d->moLimiteMaximo->SetValor(20);
            d->btConfirmar->click();  // refused: the goal lies outside
            EXPECT_EQ(mensagens.size(), 1);
            d->moLimiteMaximo->SetValor(30);
            d->btConfirmar->click();
        });
        j->btConfigEscala->click();
        processa();
        EXPECT_TRUE(j->cbEscalaFixa->isChecked());
        EXPECT_EQ(j->cbEscalaFixa->toolTip(), QStringLiteral("10,0 - 30,0"));
        j->close();
    }
    auto j = abre();
    EXPECT_EQ(j->GraficoPeriodo()->TipoSerie, QLatin1Char('L'));
    EXPECT_FALSE(j->GraficoPeriodo()->MostraRotulos);
    EXPECT_FALSE(j->cbMostrarRotulos->isChecked());
    EXPECT_FALSE(j->GraficoPeriodo()->EscalaAutomatica);
    EXPECT_EQ(double(j->GraficoPeriodo()->LimiteMinimo), 10.0);
    EXPECT_EQ(double(j->GraficoPeriodo()->LimiteMaximo), 30.0);
    EXPECT_EQ(j->GraficoAgrupado()->TipoSerie, QLatin1Char('P'));
    EXPECT_FALSE(j->GraficoAgrupado()->PorFaixa);
    // The column is the inverse of the checkbox: unticking the fixed scale writes 'S' for
    // automatic at once.
    j->cbEscalaFixa->setChecked(false);
    EXPECT_EQ(linha(QStringLiteral("SELECT flLimiteAutomatico FROM evdConfGraficoEscala WHERE cdBotaoFase = 2 AND cdItemId = 10 AND cdCampoAnalise = 0")),
              QStringList{"S"});
}

TEST_F(JanelaGraficoBase, ThePerformanceRowsNameTheGraphAndItsFilters) {
    auto j = abre();
    c().ExecutaComando(QStringLiteral("DELETE FROM EVDLOGPERFORMANCE"));
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 2));
    j->RegistraDesempenho(-100);
    TFiltro a, b;
    a.chave = 1;
    a.legenda = QStringLiteral("Ordem 2");
    b.chave = 2;
    b.legenda = QStringLiteral("Parto");
    j->ObjetoTela()->Filtros << a;
    // The filter was put straight into the list. Going to item 11 and back makes the window load
    // item 10 again with it, and the state kept for item 10 still holds the filter.
    j->SelecionaItem(11);
    j->SelecionaItem(10);
    j->RegistraDesempenho(-101);
    j->ObjetoTela()->Filtros << b;
    j->SelecionaItem(11);
    j->SelecionaItem(10);
    j->RegistraDesempenho(-101);
    const auto texto = [this](const QString& condicao) {
        // choosing an item logs rows of its own: the first one written is the call under test
        return linha(QStringLiteral("SELECT nmrelatorio, nmarquivortm, defiltro FROM EVDLOGPERFORMANCE WHERE ") + condicao +
                     QStringLiteral(" ORDER BY cdlogperformance"));
    };
    // Code -100 logs the period graph's name and -101 the grouped graph's full name with its
    // sub-graph line. Item and view are joined by ';', and so are the filter captions, in the
    // order they were added: "Ordem 2;Parto".
    EXPECT_EQ(texto(QStringLiteral("cdrelatorio = -100")), (QStringList{"Mês", "MORTALIDADE;Mortalidade (%)", ""}));
    EXPECT_EQ(texto(QStringLiteral("cdrelatorio = -101 AND defiltro = 'Ordem 2'")), (QStringList{"Causa\nPor causa", "MORTALIDADE;Mortalidade (%)", "Ordem 2"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM EVDLOGPERFORMANCE WHERE cdrelatorio = -101 AND defiltro = 'Ordem 2;Parto'")), 1);
}

TEST_F(JanelaGraficoBase, Screenshot) {
    auto j = abre();
    processa();
    const QString destino = QDir::temp().filePath(QStringLiteral("janela_grafico_base.png"));
    EXPECT_TRUE(j->grab().save(destino));
    EXPECT_TRUE(j->lbNenhumFiltro->isVisibleTo(j.get()));
    EXPECT_EQ(j->lbNenhumFiltro->text(), QStringLiteral("Nenhum filtro aplicado"));
    EXPECT_GE(j->pnPainelGrafPeriodo->height(), TfvdGraficoBase2009::AlturaMinimaPainel);
    // the splitter dragged far up: the upper panel keeps its 48 pixels, the lines follow
    const int total = j->Splitter1->sizes().at(0) + j->Splitter1->sizes().at(1);
    j->Splitter1->setSizes({10, total - 10});
    // setSizes doesn't emit splitterMoved, which Qt sends when the handle is dragged, so the
    // signal is emitted here to let the window react as it would to the mouse.
    emit j->Splitter1->splitterMoved(10, 1);
    processa();
    EXPECT_GE(j->pnPainelGrafPeriodo->height(), TfvdGraficoBase2009::AlturaMinimaPainel);
    // handle(1) is the one between the two panels. Its top is mapped into the coordinates of the
    // lines' parent, since y() is relative to the parent; the three lines then sit 3, 5 and 7
    // pixels below it.
    const int topo = j->Splitter1->handle(1)->mapTo(j->lbLinhaDivisor->parentWidget(), QPoint(0, 0)).y();
    EXPECT_EQ(j->lbLinhaDivisor->y(), topo + 5);
    EXPECT_EQ(j->lbLinhaDivisorUp->y(), topo + 3);
    EXPECT_EQ(j->lbLinhaDivisorDown->y(), topo + 7);
    // the lower panel hidden, as a graph with no grouping does: no divider left across the chart
    j->pnPainelGrafAgrupado->hide();
    processa();
    for (QFrame* f : {j->lbLinhaDivisor, j->lbLinhaDivisorUp, j->lbLinhaDivisorDown}) EXPECT_FALSE(f->isVisibleTo(j.get()));
    j->pnPainelGrafAgrupado->show();
    processa();
    for (QFrame* f : {j->lbLinhaDivisor, j->lbLinhaDivisorUp, j->lbLinhaDivisorDown}) EXPECT_TRUE(f->isVisibleTo(j.get()));
    // The handle is measured again instead of using topo, because hiding and showing the lower
    // panel may have moved it.
    EXPECT_EQ(j->lbLinhaDivisor->y(), j->Splitter1->handle(1)->mapTo(j->lbLinhaDivisor->parentWidget(), QPoint(0, 0)).y() + 5);
    // a sub-graph on two lines and a filter in the bar
    j->Splitter1->setSizes({total / 2, total - total / 2});
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 2));
    j->menuCausa->actions().at(1)->trigger();
    TFiltro f;
    f.chave = 2;
    f.legenda = QStringLiteral("Causa: Parto");
    j->ObjetoTela()->Filtros << f;
    j->SelecionaItem(11);
    j->SelecionaItem(10);
    processa();
    EXPECT_EQ(Botao(j->vdPanelBarGrafAgrupado, 2)->text(), QStringLiteral("Causa\nPor grupo"));
    EXPECT_TRUE(j->lbFiltroCampo1->isVisibleTo(j.get()));
    EXPECT_TRUE(j->grab().save(QDir::temp().filePath(QStringLiteral("janela_grafico_base_filtro.png"))));
}

// The small dialogs as a user answers them.
TEST(DialogosGrafico, EnterConfirmsTheTickedSizeAndEscapeCancels) {
    TfvdConfigTamanhoGraf d;
    EXPECT_TRUE(d.rbTamNormal->isChecked());
    // The key event is sent directly to the dialog from inside exec(), so the result doesn't
    // depend on which widget has the focus.
    QTimer::singleShot(0, [&d] {
        d.rbTamPequeno->setChecked(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
    });
    EXPECT_EQ(d.exec(), 1);
    EXPECT_TRUE(d.rbTamPequeno->isChecked());
    TfvdConfigTamanhoGraf e;
    QTimer::singleShot(0, [&e] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&e, &esc);
    });
    // Cancelling returns 2, not Qt's Rejected, which is 0. A caller has to compare with 1 to know
    // that the size was confirmed; testing for non-zero would take a cancel as a yes.
    EXPECT_EQ(e.exec(), 2);
}

TEST(DialogosGrafico, ThePeriodDialogStaysOpenOnARefusedPeriod) {
    QStringList mensagens;
    // The handler collects the texts and answers 1 immediately, so a refusal doesn't wait for a
    // user.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    TfvdGraficoConfPeriodo d;
    d.dtInicial->SetData(QDate(2009, 3, 10));
    d.dtFinal->SetData(QDate(2009, 3, 9));
    // Opened with show() and not exec(), so the clicks run in sequence here without a timer. That
    // is also why the outcome is read from result() at the end.
    d.show();
    d.dtFinal->clear();
    d.btConfirmar->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.at(0), QStringLiteral("O campo \"Data Final\" é obrigatório."));
    mensagens.clear();
    // One day before the start date, the smallest reversal. The list is compared as a whole, so a
    // second message would fail the test too.
    d.dtFinal->SetData(QDate(2009, 3, 9));
    d.btConfirmar->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data inicial não pode ser maior do que a data final.")});
    d.dtInicial->SetData(QDate(2007, 1, 1));
    d.dtFinal->SetData(QDate(2009, 12, 31));
    d.btConfirmar->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(DialogosGrafico, TheLimitsDialogKeepsTheGoalInside) {
    QStringList mensagens;
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    TfvdConfigLimitesGraf d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração da Escala do Gráfico"));
    d.ValorMetaEscala = 25;
    d.moLimiteMinimo->SetValor(10);
    d.moLimiteMaximo->SetValor(20);
    d.show();
    d.btConfirmar->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A meta deve estar entre o limite mínimo e máximo.")});
    // A goal of -1 stands for no goal: the limits are still 10 to 20 and -1 lies outside them as
    // well, yet the dialog now accepts.
    d.ValorMetaEscala = -1;
    d.btConfirmar->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
