// The feed-mill screen opened from the main window's Fábrica de Ração › Lançamentos on the
// feed-mill fixture, as a user does: its tree by the settings and the access rights, the saved
// filter and its caption, the formula charts, the guards before alter and exclude, and the
// settings pages writing efabConfig with their change-log rows.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/Periodos.h"
#include "core/util/SenhaUsuario.h"
#include "core/sql/Usuarios.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"
#include "feedmill/forms/TffabCadESColetivaIAE.h"
#include "feedmill/forms/TfmrfabCadVendaRacaoIAE.h"
#include "feedmill/forms/TffabFabricaRacao.h"
#include "feedmill/forms/TffabFormCadVenda.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/graficos/Grafico.h"
#include "ui/graficos/GraficoBarras.h"
#include "ui/graficos/PaletaFormula.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Five rounds, because handling one event can post others (a layout pass after a show, a repaint
// after a selection). With a single round, a test could read the screen halfway through an update.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Walks the whole tree from top to bottom and gives the child items as "parent › child", so
// `first()` is the topmost entry. Root items are skipped, and a group with no children leaves no
// trace. The iterator has no filter and also visits hidden items, so an entry not in the list is
// not in the tree at all.
QStringList itens(TffabFabricaRacao& f) {
    QStringList r;
    for (QTreeWidgetItemIterator it(f.ListEsq); *it; ++it)
        if ((*it)->parent()) r << (*it)->parent()->text(0) + QStringLiteral(" › ") + (*it)->text(0);
    return r;
}

// Changes the tree's group by calling the screen's own selection method instead of sending a mouse
// click, then lets the events run so that `itens` and `item` find the new tree.
void grupo(TffabFabricaRacao& f, TvdBitBtn* b) {
    f.SelecionaBotao(b);
    processa();
}

// Selecting is a request that the screen may refuse: the costs page and the mill's name page hold
// the selection while a field is invalid. Tests that depend on the move check `ItemAtual()`
// afterwards.
void item(TffabFabricaRacao& f, int id) {
    f.ListEsq->SelecionaItem(id);
    processa();
}

// A click on the upper (or lower) half of an up-down.
void passo(TvdUpDown* u, bool cima) {
    // The point is centred across the control and two pixels inside the edge. For a control 16
    // wide and 20 high, up is (8, 2) and down is (8, 18).
    const QPointF p(u->width() / 2.0, cima ? 2.0 : u->height() - 2.0);
    // `sendEvent` delivers at once and does not take ownership, so the events can live on the
    // stack. The press reports the left button as held; the release reports no button held, as Qt
    // does after a real click.
    QMouseEvent press(QEvent::MouseButtonPress, p, u->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(u, &press);
    QMouseEvent solta(QEvent::MouseButtonRelease, p, u->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(u, &solta);
}

// Adds to the feed-mill fixture what a full visit through the main window needs: application
// state, a password for the login and a recorder for message boxes. The state it changes is shared
// by the whole process, so whatever a test alters here must be put back in `TearDown`.
class TelaFabricaMenu : public TTesteFabrica {
protected:
    // The base goes first because the connection `r` used below belongs to it. The two globals are
    // copied before anything is assigned to them, otherwise `TearDown` would restore the test's
    // own values.
    void SetUp() override {
        TTesteFabrica::SetUp();
        salvo = vdAplicacao;
        tabelaEmpresa = fabTabelaEmpresa;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        // Each message is recorded and answered with 1, so no dialog waits for a user who is not
        // there. The lambda keeps `this`, which ties its life to the fixture's.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // The stored hash must be in place before `naTela` logs in, since the login reads the
        // user's password from this database.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    }
    void TearDown() override {
        // Removed first, because the handler points at this fixture and must not outlive it.
        DefineRespostaMensagens(nullptr);
        fabTabelaEmpresa = tabelaEmpresa;
        // Put back before the base is torn down, so the global stops referring to this fixture's
        // connection while that connection still exists.
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }

    // Logs in on the main window, then Fábrica de Ração › Lançamentos; `usa` gets the screen.
    void naTela(const std::function<void(TfmrfabFabricaRacao&)>& usa, const std::function<void()>& aposLogin = {}) {
        TfmrMenu menu;
        // Closing is a no-op for the length of the visit; the handler is taken off again at the
        // end, before the window is destroyed.
        menu.OnEncerrar = [] {};
        menu.show();
        processa();
        // An ASSERT leaves only the function it is in. If the login fails, `usa` does not run, but
        // the test that called `naTela` goes on with its remaining checks.
        ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
        mrSQLFirebird.RegistraTabelasTemp();
        // Sits between the login and the opening of the screen, so a test can replace what the
        // login set up, such as the access rights, and have the screen build its tree from that.
        if (aposLogin) aposLogin();
        QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrfabFabricaRacao"));
        ASSERT_NE(lancamentos, nullptr);
        // Drops the login's messages, so the check after the visit sees only what the opening of
        // the screen and `usa` produced.
        mensagens.clear();
        // `usa` has finished by the time this returns, which is why the callbacks may capture the
        // test's locals by reference. A screen that does not appear makes the result false, and
        // the recorded messages then say why.
        EXPECT_TRUE(AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); }, usa)) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        menu.OnEncerrar = nullptr;
    }
    // Trimmed because Firebird pads CHAR columns with spaces. A NULL comes out as empty text, so
    // it cannot be told apart from a blank value here.
    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }

    TvdAplicacao salvo;
    QString tabelaEmpresa;
    // Texts received since the last `clear()`. Tests clear it right before the action they judge,
    // so older messages cannot satisfy or spoil a check.
    QStringList mensagens;
};

// ---- tree -------------------------------------------------------------------------------------

TEST_F(TelaFabricaMenu, ArvoreSegueNucleoEVendasDaConfiguracao) {
    naTela([&](TfmrfabFabricaRacao& f) {
        // Read before any setting is touched: with nucleus and sales off, neither kind of entry
        // may appear in the group the screen opens on.
        const QStringList operacao = itens(f);
        EXPECT_EQ(operacao.first(), QStringLiteral("Fórmula › Ração"));
        for (const QString& i : operacao) {
            EXPECT_FALSE(i.endsWith(QStringLiteral("Núcleo"))) << i.toStdString();
            EXPECT_FALSE(i.startsWith(QStringLiteral("Venda"))) << i.toStdString();
        }
        // The registrations are in another group with a tree of its own, so the nucleus has to be
        // looked for there as well.
        grupo(f, f.btOperacao);
        EXPECT_FALSE(itens(f).contains(QStringLiteral("Principais cadastros › Núcleo")));
        // The settings pages turn nucleus and two sales on.
        grupo(f, f.btConfiguracoes);
        item(f, ItemFabrica::ConfigProducao);
        // Setting the index is followed by the click handler, called by hand, which does the
        // saving. Index 0 is the "yes" answer, as the 'S' read at the end of the test shows.
        f.rgUtilizaNucleo->SetItemIndex(0);
        f.rgUtilizaNucleoClick();
        item(f, ItemFabrica::ConfigVenda);
        // `isVisibleTo` tells whether the control would show within the screen, whatever the state
        // of the windows outside it.
        EXPECT_FALSE(f.gbVendaIngrediente->isVisibleTo(&f));
        // Unlike the radio group above, the check boxes take effect from `SetChecked` alone, with
        // no handler called here.
        f.ckVendeIngrediente->SetChecked(true);
        f.ckVendeRacao->SetChecked(true);
        EXPECT_TRUE(f.gbVendaIngrediente->isVisibleTo(&f));
        EXPECT_TRUE(f.gbVendaRacao->isVisibleTo(&f));
        EXPECT_FALSE(f.gbVendaNucleo->isVisibleTo(&f));
        // The visible groups are stacked with a gap of 5 pixels: a box at y 10 with height 60 puts
        // the next one at 75. Ração comes straight after Ingrediente, so the hidden Núcleo group
        // leaves no hole.
        EXPECT_EQ(f.gbVendaIngrediente->y(), f.gbVendeInsumos->y() + f.gbVendeInsumos->height() + 5);
        EXPECT_EQ(f.gbVendaRacao->y(), f.gbVendaIngrediente->y() + f.gbVendaIngrediente->height() + 5);
        // A picture to look at by eye. The result of `save` is ignored, so a folder that cannot be
        // written does not fail the test.
        f.tabConfigVenda->grab().save(QStringLiteral("/tmp/h139_venda.png"));
        // Going back to the first group rebuilds its tree from the new settings without reopening
        // the screen.
        grupo(f, f.Botao1);
        const QStringList depois = itens(f);
        EXPECT_TRUE(depois.contains(QStringLiteral("Fórmula › Núcleo")));
        EXPECT_TRUE(depois.contains(QStringLiteral("Produção › Núcleo")));
        EXPECT_TRUE(depois.contains(QStringLiteral("Venda › Ingrediente")));
        EXPECT_TRUE(depois.contains(QStringLiteral("Venda › Ração")));
        // Using nucleus is not enough to sell it: the sale entry depends on its own setting, which
        // stayed off.
        EXPECT_FALSE(depois.contains(QStringLiteral("Venda › Núcleo")));
    });
    // In SQL, joining with a NULL gives NULL, so "SSS" can only come from three filled flags. It
    // is read after the screen has closed, which shows that the settings reached the table.
    EXPECT_EQ(texto(QStringLiteral("SELECT flUtilizaNucleo || flVendeI || flVendeR FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("SSS"));
}

TEST_F(TelaFabricaMenu, UsuarioSemAcessoNaoVeAProducaoDeRacao) {
    naTela(
        [&](TfmrfabFabricaRacao& f) {
            EXPECT_FALSE(itens(f).contains(QStringLiteral("Produção › Ração")));
            EXPECT_TRUE(itens(f).contains(QStringLiteral("Compra › Ração")));
        },
        [] {
            // The login was the administrator's, so checking is switched on and the super-user
            // mark removed before the list can count. An entry in the list takes an item away:
            // Compra › Ração is not named there and stays in the tree.
            vdAplicacao.SetCheckSeguranca(true);
            vdAplicacao.SetSuperUsuario(false);
            vdAplicacao.SetListaAutorizacaoUsuario({QStringLiteral("fmrfabFabricaRacao-26-T")});
        });
}

// ---- saved filter -----------------------------------------------------------------------------

TEST_F(TelaFabricaMenu, FiltroSalvoLegendaELimpeza) {
    // Starting from an empty table makes the single row found below the work of the opening
    // screen, stored for company 1 and user 0.
    ASSERT_EQ(conta(QStringLiteral("efabFiltroBasico")), 0);
    naTela([&](TfmrfabFabricaRacao& f) {
        EXPECT_EQ(conta(QStringLiteral("efabFiltroBasico WHERE cdEmpresa = 1 AND cdUsuario = 0")), 1);
        item(f, ItemFabrica::ProducaoRacao);
        TFiltroFabrica filtro;
        filtro.ativo = QStringLiteral("S");
        filtro.cdRacao = QString::number(kFabricada);
        f.AplicaFiltroFabrica(filtro);
        processa();
        // The caption is the period's text followed by one part for each condition, joined by "  -
        // ". The filter gave no period, so the screen's 7 days appear in it.
        EXPECT_EQ(f.vdLabelFiltro->text(), RetornaTextoPeriodo(QStringLiteral("7"), {}, {}) +
                                               QStringLiteral("  -  Somente Rações Ativas  -  Ração: FABRICADA"));
        // 'S' for active rations joined to the ration's code 2 gives "S2", so applying the filter
        // stores it at once, without waiting for the screen to close.
        EXPECT_EQ(texto(QStringLiteral("SELECT Ativo || cdRacao FROM efabFiltroBasico")), QStringLiteral("S2"));
        ASSERT_TRUE(f.btLimpar->isVisibleTo(&f));
        f.btLimpar->click();
        processa();
    });
    // Clearing blanks the columns and keeps the row. Counting 1 with all of these conditions
    // proves both: a deleted row would give 0, and so would a single column left filled.
    EXPECT_EQ(conta(QStringLiteral("efabFiltroBasico WHERE Ativo IS NULL AND cdRacao IS NULL AND dias IS NULL AND dtInicial IS NULL AND "
                                   "dtFinal IS NULL AND cdEntidade IS NULL AND cdIngrediente IS NULL AND cdNucleo IS NULL AND "
                                   "IngredienteAtivo IS NULL AND NucleoAtivo IS NULL AND Tipo IS NULL AND cdGrupoIngrediente IS NULL AND "
                                   "cdGrupoNucleo IS NULL AND cdGrupoRacao IS NULL AND cdFuncionario IS NULL")),
              1);
    // A second login and a new screen, so the state can only come from the table. The stored
    // `dias` is NULL, yet the period reads 7: the default is applied on loading, and the caption
    // does not treat it as a filter.
    naTela([&](TfmrfabFabricaRacao& f) {
        item(f, ItemFabrica::ProducaoRacao);
        EXPECT_EQ(f.GetDiasFiltro(), 7);
        EXPECT_EQ(f.vdLabelFiltro->text(), TfvdFormCadGrid2ListBase2002::TextoSemFiltro);
        EXPECT_FALSE(f.Filtro.TemCodigo());
    });
}

// ---- formula charts --------------------------------------------------------------------------

class FormulaRacaoTela : public TelaFabricaMenu {
protected:
    // Selects the ration's row under Fórmula › Ração.
    static bool escolhe(TffabFabricaRacao& f, const QString& nome) {
        // Searches the query and then selects the grid row with the same index, which relies on
        // both having the same order. The search moves the query's cursor; when the name is not
        // found, the grid's selection stays as it was and the result is false.
        for (int i = 0; i < f.qyDados->RecordCount(); ++i) {
            f.qyDados->MoveTo(i);
            if (f.qyDados->FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() == nome) {
                f.gridLista->selectRow(i);
                // The detail panel follows the grid's selection, so the events must run before the
                // chart is read.
                processa();
                return true;
            }
        }
        return false;
    }
    static QList<QColor> cores(TffabFabricaRacao& f) {
        // One bar per formula line, in the order of the lines.
        const auto barras = f.Chart1->Grafico()->Desenho().barras;
        // Bars are placed by their `ponto`, so the order in which the chart drew them does not
        // matter. A position with no bar keeps an invalid colour, which makes a comparison with
        // the palette fail instead of passing unnoticed.
        QList<QColor> r(barras.size());
        for (const auto& b : barras)
            if (b.ponto >= 0 && b.ponto < r.size()) r[b.ponto] = b.cor;
        return r;
    }
};

TEST_F(FormulaRacaoTela, BarrasDaFormulaNasCoresDaPaleta) {
    // Type 'P' with no composition: a ration that the formula list shows but that has nothing to
    // draw.
    racao(3, QStringLiteral("R3"), QLatin1Char('P'), {}, {});
    naTela([&](TfmrfabFabricaRacao& f) {
        item(f, ItemFabrica::FormulaRacao);
        ASSERT_TRUE(escolhe(f, QStringLiteral("FABRICADA")));
        EXPECT_EQ(f.Chart1->Categorias(), (QStringList{QStringLiteral("MILHO"), QStringLiteral("NUCLEO A")}));
        ASSERT_EQ(f.Chart1->Series().size(), 1);
        // Values are in the order of the categories, 600 for MILHO and 400 for NUCLEO A, and the
        // colours are taken from the palette by that same position.
        EXPECT_EQ(f.Chart1->Series().first().valores, (QList<double>{600, 400}));
        EXPECT_EQ(cores(f), (QList<QColor>{CorLinhaFormula(0), CorLinhaFormula(1)}));
        EXPECT_EQ(f.pnDetalhe->currentWidget(), f.Chart1);
        f.grab().save(QStringLiteral("/tmp/h139_formula.png"));
        // Made at the mill without a composition: the panel instead of the chart.
        ASSERT_TRUE(escolhe(f, QStringLiteral("R3")));
        // Name and notice are separated by two carriage returns, not line feeds, so the comparison
        // must use the same characters.
        EXPECT_EQ(f.pnRacaoSemFormula->text(), QStringLiteral("R3\r\rEsta ração não tem fórmula"));
        EXPECT_EQ(f.pnDetalhe->currentWidget(), f.pnRacaoSemFormula);
        // The chart is emptied as well as covered, so FABRICADA's bars are not left behind the
        // panel.
        EXPECT_TRUE(f.Chart1->Categorias().isEmpty());
        EXPECT_FALSE(f.btAlternarVisualizacao->isVisibleTo(&f));
        // The bought-ready ration is not listed: only rations made at the mill have formulas.
        EXPECT_FALSE(escolhe(f, QStringLiteral("PRONTA")));
    });
}

TEST_F(FormulaRacaoTela, VinteLinhasUsamCadaCorDaPaletaUmaVez) {
    // Ration 4 is created already pointing to composition 40, whose header is inserted next and
    // whose twenty lines come from the loop.
    racao(4, QStringLiteral("VINTE"), QLatin1Char('P'), QStringLiteral("40"), {});
    r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                             "VALUES (40, 4, '2024-01-01', 2100, 1)"));
    for (int i = 0; i < 20; ++i) {
        const int ingrediente = 100 + i;
        // The position is padded to two digits, giving 'ING 00' to 'ING 19', so names sort in the
        // same order as positions.
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (%1, 'ING %2', 1)")
                      .arg(ingrediente)
                      .arg(i, 2, 10, QLatin1Char('0')));
        // Quantities fall with the position, so the formula's order is the position.
        r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, qtFormula) "
                                 "VALUES (%1, 40, %2, %3)")
                      .arg(100 + i)
                      .arg(ingrediente)
                      .arg(200 - i * 5));
    }
    naTela([&](TfmrfabFabricaRacao& f) {
        item(f, ItemFabrica::FormulaRacao);
        ASSERT_TRUE(escolhe(f, QStringLiteral("VINTE")));
        const QList<QColor> c = cores(f);
        // Asserted before the indexed reads below, since `at()` past the end of a list would stop
        // the whole run.
        ASSERT_EQ(c.size(), 20);
        EXPECT_EQ(c, PaletaFormula());
        // Entries of the palette can share a colour: position 5 matches 14, and 8 matches 16.
        // Twenty lines use twenty entries, not twenty different colours.
        EXPECT_EQ(c.at(5), c.at(14));
        EXPECT_EQ(c.at(8), c.at(16));
        EXPECT_EQ(f.Chart1->Categorias().first(), QStringLiteral("ING 00"));
    });
}

// ---- production by consumption and the guards -------------------------------------------------

TEST_F(TelaFabricaMenu, ProducaoPeloConsumoEGuardasDeAlterarEExcluir) {
    // Goes into the SQL without quotes around it, so the function has to return a complete date
    // literal. Today's date keeps the rows inside the period that the screen opens with.
    const QString hoje = mrSQLFirebird.getFormatedDate(QDate::currentDate());
    // A production of ration 2 marked as automatic, with 901 as the entry it came from. The mark
    // is what the text in the list and both production refusals depend on.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                             "qtRacao, flGeradoAutomatico, cdOrigemLancamento) VALUES (900, 1, 2, %1, 'P', 100, 'S', 901)")
                  .arg(hoje));
    // Company 2 must have a name, because the purchase refusal quotes it. The statement works
    // whether or not the row is already there.
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO efabEmpresa (cdEmpresa, nmEmpresa) VALUES (2, 'GRANJA DOIS') MATCHING (cdEmpresa)"));
    // Directs the lookup of company names to the table just filled; `TearDown` restores the former
    // name.
    fabTabelaEmpresa = QStringLiteral("efabEmpresa");
    // A purchase that came from another farm's sale: it carries both an origin and the other
    // company's code, 2.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario, cdOrigemLancamento, cdOutraEmpresa) "
                             "VALUES (900, 1, 1, %1, 'C', 50, 1, 77, 2)")
                  .arg(hoje));
    // Marks ration 1 as predefined, which the last two refusals, on PRONTA, rest on.
    r.Executa(QStringLiteral("UPDATE efabRacao SET flIntegradora = 'S' WHERE cdRacao = 1"));
    alcancaChaves();
    naTela([&](TfmrfabFabricaRacao& f) {
        item(f, ItemFabrica::ProducaoRacao);
        // While rations are produced by consumption, production is not entered by hand, so the
        // three buttons are hidden on this item.
        for (TvdBitBtn* b : {f.spIncluir, f.spEditar, f.spExcluir}) EXPECT_FALSE(b->isVisibleTo(&f)) << b->objectName().toStdString();
        ASSERT_EQ(f.qyDados->RecordCount(), 1);
        // The field's index in the query is used as the grid's column number, so the grid must
        // show the fields in the query's order.
        const int coluna = f.qyDados->IndiceCampo(QStringLiteral("flGeradoAutomatico"));
        EXPECT_EQ(f.gridLista->TextoCelula(0, coluna), QStringLiteral("* Gerado automaticamente pela venda\\consumo"));

        // With separate production the buttons show, and the automatic row is still refused.
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        // The setting was changed in memory only, so the screen has to be refreshed before its
        // buttons follow it.
        f.AtualizaDados();
        processa();
        ASSERT_TRUE(f.spEditar->isVisibleTo(&f));
        // A refused button shows its message and opens no record form (none of them may be open after it).
        const auto recusa = [&](TvdBitBtn* b) {
            mensagens.clear();
            b->click();
            processa();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("TfvdFormConfirmarCancelarCad2002")) ADD_FAILURE() << "abriu " << w->metaObject()->className();
            // The messages come back joined, so comparing with one exact text also proves that no
            // second message was shown.
            return mensagens.join(QStringLiteral(" | "));
        };
        EXPECT_EQ(recusa(f.spEditar),
                  QStringLiteral("Esta produção não pode ser alterada/excluída porque foi gerada automaticamente por um lançamento de saída."));
        EXPECT_EQ(recusa(f.spExcluir),
                  QStringLiteral("Esta produção não pode ser alterada/excluída porque foi gerada automaticamente por um lançamento de saída."));

        item(f, ItemFabrica::CompraIngrediente);
        // Removes the date limit, so finding purchase 900 does not depend on the period in force.
        f.PressionaPeriodo(f.btTodos);
        processa();
        bool gerada = false;
        for (int i = 0; i < f.qyDados->RecordCount() && !gerada; ++i) {
            f.qyDados->MoveTo(i);
            if (f.qyDados->FieldByName(QStringLiteral("cdLancamentoIngrediente")).AsInteger() == 900) {
                f.gridLista->selectRow(i);
                gerada = true;
            }
        }
        // Without the right row selected, the clicks below would test the guard on some other
        // purchase.
        ASSERT_TRUE(gerada);
        EXPECT_EQ(recusa(f.spEditar),
                  QStringLiteral("Essa compra de ingrediente foi gerada automaticamente pela venda a partir de outra granja do Mirel: \"GRANJA "
                                 "DOIS\".\r\rPara alterar essa compra, você precisa entrar na outra granja e excluir a venda do ingrediente."));
        // The opening words are enough here, as the full text with the farm's name was compared
        // for the edit button.
        EXPECT_TRUE(recusa(f.spExcluir).startsWith(QStringLiteral("Essa compra de ingrediente")));

        grupo(f, f.btOperacao);
        item(f, ItemFabrica::Racao);
        bool achou = false;
        for (int i = 0; i < f.qyDados->RecordCount() && !achou; ++i) {
            f.qyDados->MoveTo(i);
            if (f.qyDados->FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() == QLatin1String("PRONTA")) {
                f.gridLista->selectRow(i);
                achou = true;
            }
        }
        ASSERT_TRUE(achou);
        // The buttons remain visible on a predefined ration: the guard acts on the click, not by
        // hiding them.
        ASSERT_TRUE(f.spEditar->isVisibleTo(&f));
        EXPECT_EQ(recusa(f.spEditar), QStringLiteral("Você não pode alterar o registro selecionado.\r\rOs dados pré-definidos no Mirel "
                                                         "não podem ser alterados/excluídos."));
        ASSERT_TRUE(f.spExcluir->isVisibleTo(&f));
        EXPECT_EQ(recusa(f.spExcluir), QStringLiteral("Você não pode excluir o registro selecionado.\r\rOs dados pré-definidos no Mirel "
                                                          "não podem ser alterados/excluídos."));
    });
}

// The collective entry button shows on purchases and sales only, and opens its form by name.
TEST_F(TelaFabricaMenu, EntradaColetivaSoNasComprasEVendas) {
    // Ration sales are switched on so that the tree has the Venda › Ração item that the loops
    // below select.
    ConfiguracaoFabrica.VendeRacao = true;
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
    naTela([&](TfmrfabFabricaRacao& f) {
        for (int i : {ItemFabrica::CompraIngrediente, ItemFabrica::CompraRacao, ItemFabrica::VendaRacao}) {
            item(f, i);
            EXPECT_TRUE(f.spESColetiva->isVisibleTo(&f)) << i;
            EXPECT_EQ(f.spESColetiva->vdFormName(), QStringLiteral("fmrfabCadESColetivaIAE")) << i;
            // within the buttons' strip, where it can be seen and clicked
            EXPECT_TRUE(f.spESColetiva->parentWidget()->rect().contains(f.spESColetiva->geometry())) << i;
        }
        for (int i : {ItemFabrica::FormulaRacao, ItemFabrica::ProducaoRacao, ItemFabrica::Acerto}) {
            item(f, i);
            EXPECT_FALSE(f.spESColetiva->isVisibleTo(&f)) << i;
        }
        item(f, ItemFabrica::CompraRacao);
        // The include button is shared by the items and changes its target form as the selection
        // moves, so the name is read after each move.
        EXPECT_EQ(f.spIncluir->vdFormName(), QStringLiteral("ffabCadCompraRacaoConsumoAuto"));
        item(f, ItemFabrica::VendaRacao);
        EXPECT_EQ(f.spIncluir->vdFormName(), QStringLiteral("fmrfabCadVendaRacaoIAE"));
        // The button opens the collective note: a purchase note on a purchase, a sale note on a sale.
        for (const auto& [i, tipo] : {std::pair{int(ItemFabrica::CompraRacao), "S"}, std::pair{int(ItemFabrica::VendaRacao), "E"}}) {
            item(f, i);
            mensagens.clear();
            // Stays empty if the form does not open, so the comparison below fails too. The
            // letters are the form's own: a purchase opens it as "S" and a sale as "E".
            QString aberto;
            EXPECT_TRUE(AoMostrar<TfmrfabCadESColetivaIAE>([&] { f.spESColetiva->click(); },
                                                           [&](TfmrfabCadESColetivaIAE& c) { aberto = c.TipoTela(); }))
                << i;
            EXPECT_EQ(aberto, QLatin1String(tipo)) << i;
            EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        }
    });
}

// ---- settings pages ---------------------------------------------------------------------------

TEST_F(TelaFabricaMenu, PaginasDeConfiguracaoGravamSoOQueMudou) {
    // Table and memory are given the same starting values. The pages decide from the settings in
    // memory whether something changed, so a difference between the two would spoil the "nothing
    // written" check.
    r.Executa(QStringLiteral("UPDATE efabConfig SET flProduzRacaoPeloConsumo = 'N', flControlaEstoqueI = 'N', flControlaEstoqueR = 'N', flControlaEstoqueN = 'N', "
                             "nuDecimaisValor = 3, nuDecimaisQtdade = 3 WHERE cdEmpresa = 1"));
    // The settings in memory, as the farm's load leaves them.
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = ConfiguracaoFabrica.ControlaEstoqueIngrediente = false;
    ConfiguracaoFabrica.ControlaEstoqueNucleo = ConfiguracaoFabrica.ControlaEstoqueRacao = false;
    ConfiguracaoFabrica.DecimaisValor = ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
    // Ends inside the WHERE clause, so further conditions can be added with AND.
    const QString logs = QStringLiteral("evdLog WHERE nmTabela = 'efabConfig'");
    naTela([&](TfmrfabFabricaRacao& f) {
        grupo(f, f.btConfiguracoes);
        item(f, ItemFabrica::ConfigProducao);
        // Index 0 stands for separate production, matching the 'N' set above.
        EXPECT_EQ(f.rgControleEstoqueRacao->ItemIndex(), 0);
        // The item already chosen: nothing written, nothing logged.
        r.Executa(QStringLiteral("UPDATE efabConfig SET flVendeR = 'X' WHERE cdEmpresa = 1"));
        f.rgControleEstoqueRacao->SetItemIndex(0);
        f.rgControleEstoqueRacaoClick();
        // 'X' is a value that the page would not write. A save rewrites the sale flags too, so its
        // survival proves that no update ran.
        EXPECT_EQ(texto(QStringLiteral("SELECT flVendeR FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("X"));
        EXPECT_EQ(conta(logs), 0);
        f.rgControleEstoqueRacao->SetItemIndex(1);
        f.rgControleEstoqueRacaoClick();
        // A real change writes the row: the flag becomes 'S', and 'X' is replaced by the 'N' held
        // in memory, which shows that the marker above does detect a save.
        EXPECT_EQ(texto(QStringLiteral("SELECT flProduzRacaoPeloConsumo || flVendeR FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("SN"));
        EXPECT_EQ(conta(logs), 1);
        // The update touched more columns, but the log names only the one that changed.
        EXPECT_EQ(conta(logs + QStringLiteral(" AND deInfo = 'flProduzRacaoPeloConsumo=S' AND flOperacao = 'C'")), 1);

        item(f, ItemFabrica::Estoque);
        EXPECT_FALSE(f.ckControlaEstoqueNucleo->isVisibleTo(&f));
        f.ckControlaEstoqueIngrediente->SetChecked(true);
        // The stock page logs its three flags together, even though one box was ticked, unlike the
        // production page.
        EXPECT_EQ(conta(logs + QStringLiteral(" AND deInfo = 'flControlaEstoqueI=S;flControlaEstoqueR=N;flControlaEstoqueN=N'")), 1);
        EXPECT_EQ(texto(QStringLiteral("SELECT flControlaEstoqueI FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("S"));

        item(f, ItemFabrica::Gerais);
        // Four clicks are more than the range allows, so the limits are tested too. From 3, the
        // value's decimals go to 2 and stay there; the quantity's go to 4, then 5, and stay.
        for (int i = 0; i < 4; ++i) passo(f.UpDownVl, false);
        for (int i = 0; i < 4; ++i) passo(f.UpDownQt, true);
        processa();
        EXPECT_EQ(f.moCasasDecimaisValor->text(), QStringLiteral("2"));
        EXPECT_EQ(f.moCasasDecimaisQuantidade->text(), QStringLiteral("5"));
        EXPECT_EQ(texto(QStringLiteral("SELECT nuDecimaisValor || '/' || nuDecimaisQtdade FROM efabConfig WHERE cdEmpresa = 1")),
                  QStringLiteral("2/5"));

        // The costs page keeps the tree while the extra costs have no months.
        item(f, ItemFabrica::Custos);
        // With extra costs on, a month count of 0 is treated as not filled in.
        f.frmCustos->cbCustosExtras->SetChecked(true);
        f.frmCustos->moXMeses->setText(QStringLiteral("0"));
        mensagens.clear();
        item(f, ItemFabrica::Gerais);
        // The page is checked when it is left: the refusal puts the selection back on Custos, so
        // the invalid value is not abandoned unseen.
        EXPECT_EQ(f.ItemAtual(), ItemFabrica::Custos);
        EXPECT_TRUE(mensagens.contains(QStringLiteral("O campo \"Qtde. meses\" deve ser preenchido."))) << mensagens.join(" | ").toStdString();
        f.frmCustos->moXMeses->setText(QStringLiteral("3"));
        item(f, ItemFabrica::Gerais);
        EXPECT_EQ(f.ItemAtual(), ItemFabrica::Gerais);
        // The same move now succeeds, and leaving the page is what saves the months.
        EXPECT_EQ(texto(QStringLiteral("SELECT xMesesCusto FROM efabConfig WHERE cdEmpresa = 1")), QStringLiteral("3"));
    });
}

// The mill's own screen (outside the herd program) has the mill's name page, which refuses an empty name.
TEST_F(TelaFabricaMenu, NomeDaFabricaVazioERecusado) {
    r.Executa(QStringLiteral("UPDATE OR INSERT INTO efabEmpresa (cdEmpresa, nmEmpresa) VALUES (1, 'MOINHO') MATCHING (cdEmpresa)"));
    // No login happens in this test, so the company and user that the screen works with are set by
    // hand before it is created.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    vdAplicacao.SetUsuario(QStringLiteral("0"));
    vdAplicacao.SetNomeEmpresa(QStringLiteral("MOINHO"));
    TffabFabricaRacao f;
    f.show();
    processa();
    grupo(f, f.btConfiguracoes);
    EXPECT_EQ(itens(f).first(), QStringLiteral("Fábrica › Nome da Fábrica"));
    item(f, ItemFabrica::NomeFabrica);
    EXPECT_EQ(f.ebNome->text(), QStringLiteral("MOINHO"));
    // Spaces alone count as empty, so the name is trimmed before it is judged.
    f.ebNome->setText(QStringLiteral("  "));
    mensagens.clear();
    item(f, ItemFabrica::Gerais);
    EXPECT_EQ(f.ItemAtual(), ItemFabrica::NomeFabrica);
    EXPECT_TRUE(mensagens.contains(QStringLiteral("O campo \"Nome da Fábrica\" deve ser preenchido.")));
    // The refused name did not reach the table; the old one is still stored.
    EXPECT_EQ(texto(QStringLiteral("SELECT nmEmpresa FROM efabEmpresa WHERE cdEmpresa = 1")), QStringLiteral("MOINHO"));
    f.ebNome->setText(QStringLiteral("MOINHO NOVO"));
    // Leaving the page with a valid name saves it, with no separate confirmation.
    item(f, ItemFabrica::Gerais);
    EXPECT_EQ(texto(QStringLiteral("SELECT nmEmpresa FROM efabEmpresa WHERE cdEmpresa = 1")), QStringLiteral("MOINHO NOVO"));
    f.close();
}

// The purchase and sale items open their record forms from Incluir, never the not-available message.
TEST_F(TelaFabricaMenu, ComprasEVendasAbremSeusFormularios) {
    naTela(
        [&](TfmrfabFabricaRacao& f) {
        grupo(f, f.Botao1);
        // `tipo` is a null pointer that is not read: its static type alone tells the lambda which
        // form class to wait for.
        const auto abre = [&](int i, auto* tipo, const QString& titulo) {
            using T = std::remove_pointer_t<decltype(tipo)>;
            item(f, i);
            // If the tree lacked the item, the include button would still act for the previous
            // one, so the move is confirmed first. This ASSERT ends only this call of `abre`; the
            // next forms are still tried.
            ASSERT_EQ(f.ItemAtual(), i);
            mensagens.clear();
            const bool abriu = AoMostrar<T>([&] { f.spIncluir->click(); },
                                            [&](T& w) {
                                                EXPECT_EQ(w.windowTitle(), titulo);
                                                // 'I' is the include operation, so the form opened
                                                // for a new record and not on the selected one.
                                                EXPECT_EQ(w.Operacao(), QLatin1Char('I'));
                                                w.close();
                                            });
            EXPECT_TRUE(abriu) << i << " " << mensagens.join(" | ").toStdString();
            EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << i;
        };
        abre(ItemFabrica::CompraIngrediente, static_cast<TffabCadCompraIngredienteIAE*>(nullptr), QStringLiteral("Compra de Ingrediente"));
        abre(ItemFabrica::VendaIngrediente, static_cast<TffabCadVendaIngredienteIAE*>(nullptr), QStringLiteral("Venda de Ingrediente"));
        abre(ItemFabrica::VendaNucleo, static_cast<TffabCadVendaMisturaIAE*>(nullptr), QStringLiteral("Venda de Núcleo"));
        // the farm variant's ration purchase and sale consume by purchase
        abre(ItemFabrica::CompraRacao, static_cast<TffabCadCompraRacaoConsumoAuto*>(nullptr), QStringLiteral("Compra de Ração"));
        abre(ItemFabrica::VendaRacao, static_cast<TfmrfabCadVendaRacaoIAE*>(nullptr), QStringLiteral("Venda Ração"));
        },
        [] {
            // The sale items exist only with their settings on, and the nucleus sale is given the
            // use of nucleus as well. They are set after the login and before the tree is built.
            ConfiguracaoFabrica.UtilizaNucleo = true;
            ConfiguracaoFabrica.VendeIngrediente = true;
            ConfiguracaoFabrica.VendeNucleo = true;
            ConfiguracaoFabrica.VendeRacao = true;
        });
}

}  // namespace
