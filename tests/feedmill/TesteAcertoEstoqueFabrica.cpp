// The mill's stock count opened from the main window's Fábrica de Ração › Lançamentos, item
// Estoque › "Acerto de Estoque", as a user does: the count of page 1, the confirmation page,
// the refusals, what confirming, altering and excluding write, the preview and the listing.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/RelContagemEstoque.h"
#include "feedmill/forms/TffabAcertoEstoqueColetivoIAE.h"
#include "feedmill/forms/TffabFabricaRacao.h"
#include "feedmill/forms/TffabFiltroRelAcertoEstoque.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Day of the count, later than the 1 March entries made in SetUp, so these are part of the balance
// being counted. The queries below repeat it as the text '2025-03-10'; change them together.
const QDate kDia(2025, 3, 10);

// Several passes, because handling one event may post others, such as a repaint or a delayed call,
// that a single pass could leave waiting.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Gathers the texts of all pages into one list, so the checks do not depend on where a page
// breaks.
QStringList textos(const TfvdFormPreview2002& p) {
    QStringList r;
    for (int i = 0; i < int(p.Documento().paginas.size()); ++i) r << p.Documento().Textos(i);
    return r;
}

// Fixture that drives the real main window. It sets up the stock to be counted, answers the
// message boxes and keeps their texts in mensagens, which the tests read to learn why a step was
// refused.
class AcertoEstoqueTela : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        // Answers each message at once, so no dialog stops the test waiting for a user. The
        // handler captures this, which is why TearDown has to remove it before the fixture object
        // goes.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;  // yes
        });
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        // A: MILHO 1000 (the fixture's), B: SOJA 500, R1: PRONTA 200
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        // The name is registered once, but the situation and the minimum stock are kept per
        // company, so SOJA needs this second row for company 1.
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        // The purchase of 500 is what gives SOJA its balance; without an entry it would not be
        // listed for counting.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (50, 1, 2, '2025-03-01', 'C', 500, 1)"));
        lancaRacao(kPronta, QDate(2025, 3, 1), QStringLiteral("C"), 200, 2);
        alcancaChaves();
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }

    // Logs in on the main window, opens Fábrica de Ração › Lançamentos and its item Acerto de Estoque.
    void naTela(const std::function<void(TfmrfabFabricaRacao&)>& usa) {
        // The menu is local, so the screen and the forms opened from it are valid only inside usa;
        // nothing of them may be kept after naTela returns.
        TfmrMenu menu;
        menu.OnEncerrar = [] {};
        menu.show();
        processa();
        // A failed assertion leaves only naTela, without calling usa; the test itself goes on to
        // whatever follows. The messages gathered so far are printed to explain a refused login.
        ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
        mrSQLFirebird.RegistraTabelasTemp();
        QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrfabFabricaRacao"));
        ASSERT_NE(lancamentos, nullptr);
        // Drops the messages of the login, so the check at the end of naTela sees only those that
        // came from the screen.
        mensagens.clear();
        EXPECT_TRUE(AoMostrar<TfmrfabFabricaRacao>([lancamentos] { lancamentos->trigger(); },
                                                   [&](TfmrfabFabricaRacao& f) {
                                                       f.ListEsq->SelecionaItem(ItemFabrica::Acerto);
                                                       processa();
                                                       // With all periods shown, the counts dated March
                                                       // 2025 are listed whatever the day the test runs.
                                                       f.PressionaPeriodo(f.btTodos);
                                                       processa();
                                                       usa(f);
                                                   }))
            << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        menu.OnEncerrar = nullptr;
    }
    // The count form opened by a button of the screen; false when none opened.
    bool abre(TvdBitBtn* botao, const std::function<void(TffabAcertoEstoqueColetivoIAE&)>& usa) {
        return AoMostrar<TffabAcertoEstoqueColetivoIAE>([botao] { botao->click(); }, usa);
    }
    // Types a count into the counting grid's row of the product.
    static void contaItem(TffabAcertoEstoqueColetivoIAE& a, const QString& produto, const QString& texto) {
        // Finds the row by product name and writes through the model, as the grid's editor would.
        // setData does not pass through the view, so the editable flag is checked first to keep
        // the test from typing where a user could not. A product that is not listed is a failure.
        TModeloContagem* m = a.Modelo();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, TModeloContagem::ColProduto).data().toString() == produto) {
                ASSERT_TRUE(m->flags(m->index(i, TModeloContagem::ColContagem)) & Qt::ItemIsEditable);
                m->setData(m->index(i, TModeloContagem::ColContagem), texto, Qt::EditRole);
                return;
            }
        ADD_FAILURE() << produto.toStdString();
    }
    static QStringList produtos(const TffabAcertoEstoqueColetivoIAE& a) {
        QStringList r;
        for (int i = 0; i < a.Modelo()->rowCount(); ++i) r << a.Modelo()->index(i, TModeloContagem::ColProduto).data().toString();
        return r;
    }
    // The date and the kinds are set before btLocalizar is pressed, because that button loads the
    // rows from them. Calling it again replaces the list, so counts have to be typed after it.
    static void carrega(TffabAcertoEstoqueColetivoIAE& a, bool ingredientes, bool racoes) {
        a.dtAcerto->SetData(kDia);
        a.frmInsumos->cbIngrediente()->SetChecked(ingredientes);
        a.frmInsumos->cbRacao()->SetChecked(racoes);
        a.btLocalizar->click();
        processa();
    }
    // Lists the entries a count has written, one text each: "I|1|-50|0" is ingredient 1, quantity
    // -50, entry type 0. Both %1 marks take the same count code, and sorting by the text puts
    // ingredients before rations.
    QStringList lancamentos(const QString& acerto) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT 'I' || '|' || cdIngrediente || '|' || CAST(qtIngrediente AS INTEGER) || '|' || flTipoLancamento "
                                  "FROM efabLancamentoIngrediente WHERE cdAcertoEstoque = %1 UNION ALL "
                                  "SELECT 'R' || '|' || cdRacao || '|' || CAST(qtRacao AS INTEGER) || '|' || flTipoLancamento "
                                  "FROM efabLancamentoRacao WHERE cdAcertoEstoque = %1 ORDER BY 1")
                           .arg(acerto);
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) l << c.Fields(0).AsString();
        return l;
    }
    // The balance of MILHO is the sum of its signed entries up to the day of the count: 1000 and
    // an adjustment of -50 make 950.
    double estoqueMilho() {
        return valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdIngrediente = 1 AND cdEmpresa = 1 "
                                    "AND dtLancamento <= '2025-03-10'"))
            .toDouble();
    }
    // Selects the count in the screen's list.
    static void selecionaAcerto(TfmrfabFabricaRacao& f, const QString& acerto) {
        // The list is reloaded first, since a count written in the form may not be in it yet. The
        // query and the grid are then both moved to the row, so that the screen's buttons act on
        // the count the test means.
        f.AtualizaDados();
        processa();
        for (int i = 0; i < f.qyDados->RecordCount(); ++i) {
            f.qyDados->MoveTo(i);
            if (f.qyDados->FieldByName(QStringLiteral("cdAcertoEstoque")).AsString().trimmed() == acerto) {
                f.gridLista->selectRow(i);
                return;
            }
        }
        ADD_FAILURE() << "acerto " << acerto.toStdString();
    }

    TvdAplicacao salvo;
    // Texts of the messages shown since the last clear(); a step that wants to judge only its own
    // messages clears the list first.
    QStringList mensagens;
};

// One long scenario, because altering, listing and excluding need the count that the first step
// writes; its code travels in acerto.
TEST_F(AcertoEstoqueTela, ContagemDaTelaPrincipalGravaAsDiferencasAlteraEExclui) {
    QString acerto;
    naTela([&](TfmrfabFabricaRacao& f) {
        ASSERT_TRUE(f.spIncluir->isVisibleTo(&f));
        EXPECT_EQ(f.spIncluir->vdFormName(), QStringLiteral("ffabAcertoEstoqueColetivoIAE"));
        EXPECT_TRUE(abre(f.spIncluir, [&](TffabAcertoEstoqueColetivoIAE& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Acerto de Estoque"));
            EXPECT_FALSE(a.btConfirmar->isVisible()) << "page 1 only moves on";
            EXPECT_EQ(a.btTroca->text(), QStringLiteral("&Próximo"));
            carrega(a, true, true);
            // FABRICADA has no entry at all: nothing to count
            EXPECT_EQ(produtos(a), (QStringList{QStringLiteral("MILHO"), QStringLiteral("SOJA"), QStringLiteral("PRONTA")}));
            // The three counts cover the three outcomes: MILHO 950 against 1000 is short, SOJA 500
            // against 500 is equal, and PRONTA 250 against 200 is over. The equal one must drop
            // out of the confirmation page.
            contaItem(a, QStringLiteral("MILHO"), QStringLiteral("950"));
            contaItem(a, QStringLiteral("SOJA"), QStringLiteral("500"));
            contaItem(a, QStringLiteral("PRONTA"), QStringLiteral("250"));
            a.btTroca->click();
            processa();
            // Stops here if the page did not change, because the rows and buttons checked next are
            // those of the confirmation.
            ASSERT_TRUE(a.NaConfirmacao()) << mensagens.join(" | ").toStdString();
            EXPECT_EQ(produtos(a), (QStringList{QStringLiteral("MILHO"), QStringLiteral("PRONTA")}));
            // Difference is counted less balance: 950 - 1000 = -50, shown with three decimals and
            // a comma.
            EXPECT_EQ(a.Modelo()->index(0, TModeloContagem::ColDiferenca).data().toString(), QStringLiteral("-50,000"));
            EXPECT_EQ(a.btTroca->text(), QStringLiteral("&Voltar"));
            EXPECT_TRUE(a.btConfirmar->isVisible());
            EXPECT_FALSE(a.btCancelar->isVisible());
            EXPECT_TRUE(a.btVisualizar->isVisible());
            EXPECT_EQ(a.dbGrid2->editTriggers(), QAbstractItemView::NoEditTriggers) << "the confirmation only shows";
            // the preview of what is being confirmed
            EXPECT_TRUE(AoMostrar<TfvdFormPreview2002>([&] { a.btVisualizar->click(); },
                                                       [&](TfvdFormPreview2002& p) {
                                                           const QStringList t = textos(p);
                                                           for (const QString& s : {QStringLiteral("Ingrediente"), QStringLiteral("Ração"),
                                                                                    QStringLiteral("MILHO"), QStringLiteral("-50,000"),
                                                                                    QStringLiteral("1.000,000"), kLegendaContagemEstoque})
                                                               EXPECT_TRUE(t.contains(s)) << s.toStdString() << " in " << t.join('|').toStdString();
                                                           // SOJA was counted without a difference, so the
                                                           // printed confirmation leaves it out as the page
                                                           // does.
                                                           EXPECT_FALSE(t.contains(QStringLiteral("SOJA")));
                                                       }));
            a.btConfirmar->click();
            processa();
            EXPECT_FALSE(a.NaConfirmacao()) << "page 1 again for the next count";
            EXPECT_EQ(a.Modelo()->rowCount(), 0);
        }));
        acerto = valor(QStringLiteral("SELECT MAX(cdAcertoEstoque) FROM efabAcertoEstoque")).toString();
        EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque WHERE cdEmpresa = 1 AND dtAcerto = '2025-03-10'")), 1);
        // MILHO gets -50 with type 0 and PRONTA gets 250 - 200 = 50 with type 1, so the sign is in
        // the quantity and the type tells a loss from a gain. SOJA has no entry at all.
        EXPECT_EQ(lancamentos(acerto), (QStringList{QStringLiteral("I|1|-50|0"), QStringLiteral("R|1|50|1")}));
        EXPECT_DOUBLE_EQ(estoqueMilho(), 950);
        // Keeps the key of the MILHO entry, to see after the alteration whether the entry was
        // replaced.
        const int chaveMilho =
            valor(QStringLiteral("SELECT cdLancamentoIngrediente FROM efabLancamentoIngrediente WHERE cdAcertoEstoque = ") + acerto).toInt();

        // the listing of the period
        selecionaAcerto(f, acerto);
        EXPECT_EQ(f.spVisualizar->vdFormName(), QStringLiteral("ffabFiltroRelAcertoEstoque"));
        mensagens.clear();
        // the report filter is a window of its own, not modal
        f.spVisualizar->click();
        processa();
        TffabFiltroRelAcertoEstoque* filtro = nullptr;
        // The filter window is searched among the application's widgets and must be visible, as a
        // hidden one left from before would also be found by its type.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* l = qobject_cast<TffabFiltroRelAcertoEstoque*>(w); l && l->isVisible()) filtro = l;
        ASSERT_NE(filtro, nullptr) << mensagens.join(" | ").toStdString();
        [&](TffabFiltroRelAcertoEstoque& l) {
            EXPECT_EQ(l.stOperacaoTela->text(), QStringLiteral("Listagem --> Acerto Estoque"));
            l.daInicial->SetData(QDate(2025, 3, 1));
            l.daFinal->SetData(QDate(2025, 3, 31));
            l.frmInsumos1->cbIngrediente()->SetChecked(true);
            EXPECT_TRUE(AoMostrar<TfvdFormPreview2002>(
                [&] { l.btVisualizar->click(); },
                [&](TfvdFormPreview2002& p) {
                    const QStringList t = textos(p);
                    const int milho = int(t.indexOf(QStringLiteral("MILHO")));
                    ASSERT_GE(milho, 0) << t.join('|').toStdString();
                    // Takes the five texts from MILHO onwards as its printed row, so that the
                    // balance, count and difference found are its own and not another product's.
                    const QStringList linha = t.mid(milho, 5);
                    EXPECT_TRUE(linha.contains(QStringLiteral("1.000,000"))) << linha.join('|').toStdString();
                    EXPECT_TRUE(linha.contains(QStringLiteral("950,000")));
                    EXPECT_TRUE(linha.contains(QStringLiteral("-50,000")));
                    EXPECT_FALSE(t.contains(QStringLiteral("PRONTA"))) << "rations not ticked";
                }));
        }(*filtro);
        // Not being modal, the window would stay open during the steps that follow.
        filtro->close();
        processa();

        // altering A's count to 900
        selecionaAcerto(f, acerto);
        EXPECT_TRUE(abre(f.spEditar, [&](TffabAcertoEstoqueColetivoIAE& a) {
            EXPECT_EQ(a.dtAcerto->GetData(), kDia);
            // Altering brings back only the products that have entries in this count, so SOJA is
            // missing although it was on the first page when inserting.
            EXPECT_EQ(produtos(a), (QStringList{QStringLiteral("MILHO"), QStringLiteral("PRONTA")}));
            EXPECT_FALSE(a.frmInsumos->cbIngrediente()->isEnabled()) << "the kinds are chosen only when inserting";
            contaItem(a, QStringLiteral("MILHO"), QStringLiteral("900"));
            a.btTroca->click();
            processa();
            ASSERT_TRUE(a.NaConfirmacao()) << mensagens.join(" | ").toStdString();
            a.btConfirmar->click();
            processa();
        }));
        EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque")), 1) << "the same count";
        // The new difference is 900 - 1000 = -100 and not 900 - 950: the count's own earlier
        // adjustment is left out of the balance it is compared with. PRONTA was not typed again
        // and keeps its 50.
        EXPECT_EQ(lancamentos(acerto), (QStringList{QStringLiteral("I|1|-100|0"), QStringLiteral("R|1|50|1")}));
        // The count keeps its code but its entries are written anew, so nothing may hold on to an
        // entry key across an alteration.
        EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoIngrediente = ") + QString::number(chaveMilho)), 0)
            << "new entry keys";

        // excluding it
        selecionaAcerto(f, acerto);
        EXPECT_TRUE(abre(f.spExcluir, [&](TffabAcertoEstoqueColetivoIAE& a) {
            EXPECT_TRUE(a.btConfirmar->isVisible());
            // Excluding has no second page: the form opens with the confirm button showing and no
            // button to change pages.
            EXPECT_FALSE(a.btTroca->isVisible());
            a.btConfirmar->click();
            processa();
        }));
        EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque")), 0);
        EXPECT_TRUE(lancamentos(acerto).isEmpty());
        // With the adjustment entries gone, the balance returns to the 1000 it had before the
        // count.
        EXPECT_DOUBLE_EQ(estoqueMilho(), 1000);
    });
}

TEST_F(AcertoEstoqueTela, ProximoRecusaContagemSemDiferencaSemTipoEDataFutura) {
    naTela([&](TfmrfabFabricaRacao& f) {
        EXPECT_TRUE(abre(f.spIncluir, [&](TffabAcertoEstoqueColetivoIAE& a) {
            // Presses Próximo and returns only the messages it caused; an empty text means that
            // the page was accepted.
            const auto proximo = [&] {
                mensagens.clear();
                a.btTroca->click();
                processa();
                return mensagens.join(QStringLiteral(" | "));
            };
            carrega(a, true, true);
            // Rows loaded but not typed in count as having no difference, so untouched products
            // never become losses.
            EXPECT_EQ(proximo(), MsgContagemSemDiferenca) << "nothing counted differently";
            EXPECT_FALSE(a.NaConfirmacao());
            carrega(a, false, false);
            EXPECT_EQ(a.Modelo()->rowCount(), 0);
            // An empty list gets the same refusal as a list without differences.
            EXPECT_EQ(proximo(), MsgContagemSemDiferenca) << "no kind ticked";
            EXPECT_FALSE(a.NaConfirmacao());
            carrega(a, true, false);
            // Zero is a real count, not a blank one: against a balance of 500 it is a difference
            // of -500 and must be accepted further down.
            contaItem(a, QStringLiteral("SOJA"), QStringLiteral("0"));
            // Tomorrow is worked out from the current day, so the date stays in the future
            // whenever the test runs.
            a.dtAcerto->SetData(QDate::currentDate().addDays(1));
            EXPECT_FALSE(proximo().isEmpty()) << "a date after today";
            EXPECT_FALSE(a.NaConfirmacao());
            // Only the date changes back and the list is not loaded again, so the acceptance also
            // shows that the refused attempt kept the typed count of SOJA.
            a.dtAcerto->SetData(kDia);
            EXPECT_TRUE(proximo().isEmpty());
            EXPECT_TRUE(a.NaConfirmacao());
            EXPECT_EQ(produtos(a), (QStringList{QStringLiteral("SOJA")}));
        }));
    });
    // Reaching the confirmation page writes nothing; the count exists only after btConfirmar,
    // which this test does not press.
    EXPECT_EQ(conta(QStringLiteral("efabAcertoEstoque")), 0);
}

}  // namespace
