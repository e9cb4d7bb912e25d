// The pharmacy in the started program: Farmácia -> Lançamentos opens the screen as a user
// clicks it, its configuration page is saved when left, and a purchase with its consumption
// and a sale to another farm are written through the screen's Incluir, on the database and
// the farm the first start made.
#include "core/herd/Fases.h"
#include "finance/TfmrAcertoEstoque.h"
#include "support/JanelaAberta.h"
#include "finance/TfmrCadCompraVacinaIAE.h"
#include "finance/TfmrCadVendaVacinaIAE.h"
#include "finance/TfmrFarmacia.h"
#include "finance/TfmrFiltroMovVacina.h"
#include "finance/TfmrFiltroRelFarmacia.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTreeView.h"
#include "core/util/Cores.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QTimer>

namespace {

using ProgramaTeste::Processa;

// Both tests run prepara first and then usaFarmacia, which opens the screen and hands it to the
// test's lambda; inside it, buttons that open a form go through usaFormulario. Messages shown by
// the program gather in mensagens, so failures can print what the user would have read.
class ProgramaFarmacia : public ProgramaTeste::TProgramaIniciado {
protected:
    // Farm 2 (consuming by purchase) beside the first farm, and a vaccine of 50 doses a bottle
    // used in the nursery, with a purchase of 5 at 10,00 for its stock and cost.
    void prepara(TvdConnection& c, const QString& granja) {
        // The same text serves as the insert's column list and as the select list below, so the
        // two cannot get out of step and farm 2 takes these flags from the first farm.
        const QString colunas = QStringLiteral(
            "flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao, flNuMontas, flLocalizacao, "
            "flHospital, flId1, flId2, flCalendario");
        // The code, the name and flConsumoVacinaPelaCompra are given as literals, not copied: farm
        // 2 consumes by purchase whatever the first farm does. The sale test needs this for the
        // phase field and for the consumption row in farm 2.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flConsumoVacinaPelaCompra, ") + colunas +
                         QStringLiteral(") SELECT 2, 'GRANJA DOIS', 'S', ") + colunas + QStringLiteral(" FROM emrEmpresa WHERE cdEmpresa = ") +
                         granja);
        // This has to come after the insert, since it also changes farm 2's row. With the nursery
        // on in both farms, phase 4 can be picked for the purchase here and for the sale there.
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flCreche = 'S' WHERE cdEmpresa IN (2, ") + granja + QLatin1Char(')'));
        // The factor 50 turns bottles into doses: a purchase of 2 bottles gives a consumption of
        // 100 doses, and a sale of 7 gives 350 at the buyer.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, "
                                        "unidadeConsumo, flCreche) VALUES (10, 'VACINA CIRCO', 'V', 50, 'A', 'Frasco', 'Dose', 'S')"));
        // the opening stock the product's registration writes for every farm
        for (const QString& e : {granja, QStringLiteral("2")})
            c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                            "flTipoLancamento, qtVacina, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), ") +
                             e + QStringLiteral(", 10, '1900-01-01', 'S', 0, 0)"));
        // Ten days back puts this purchase before the sale dated yesterday, so it counts for that
        // sale's stock and cost. Its code comes from the sequence ahead of the rows the screens
        // write, which is what lets the tests find the newest row with MAX.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                        "flTipoLancamento, qtVacina, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), ") +
                         granja + QStringLiteral(", 10, '") + QDate::currentDate().addDays(-10).toString(Qt::ISODate) +
                         QStringLiteral("', 'C', 5, 10)"));
        // MATCHING replaces a row already there for this farm and type and inserts one otherwise,
        // so the 25 % holds in either case. On a cost of 10,00 it gives the 12,50 expected as the
        // suggested price.
        c.ExecutaComando(QStringLiteral("UPDATE OR INSERT INTO emrPercentualVenda (cdEmpresa, flTipo, flTipoCalculo, percentual) "
                                        "VALUES (") + granja + QStringLiteral(", 'V', 'C', 25) MATCHING (cdEmpresa, flTipo)"));
    }

    // Farmácia -> Lançamentos from the main window's menu; `uso` runs while the screen is open.
    void usaFarmacia(TfmrMenu& menu, const std::function<void(TfmrFarmacia&)>& uso) {
        // The menu entry is found by the form name it carries, not by its caption, so a changed
        // menu text does not break the tests. Should two actions carry the name, the last one
        // found is used.
        QAction* lancamentos = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrFarmacia")) lancamentos = a;
        ASSERT_NE(lancamentos, nullptr);
        // The trigger is handed over as a function, so AoMostrar has both the way to open the
        // screen and what to do with it. ASSERT leaves this function alone and not the test, and
        // it compiles here because the function returns void.
        const bool usado = AoMostrar<TfmrFarmacia>([lancamentos] { lancamentos->trigger(); }, uso);
        ASSERT_TRUE(usado) << "Farmácia não abriu: " << mensagens.join(" | ").toStdString();
    }

    // Clicks the button; the entry form of type F that opens gets `uso`, then closes.
    template <typename F>
    bool usaFormulario(TvdBitBtn* botao, const std::function<void(F&)>& uso) {
        // The result tells whether a form of type F appeared, and false is a valid outcome: the
        // second test expects it when an automatic purchase may not be edited. Callers must check
        // it, because otherwise expectations inside `uso` could be skipped unnoticed.
        return AoMostrar<F>([botao] { botao->click(); }, uso);
    }

    // Walks the tree through its levels and takes the text of the first column. The list is read
    // anew on each call because the screen adds and removes items as the configuration changes.
    static QStringList itens(TfmrFarmacia& f) {
        QStringList r;
        for (QTreeWidgetItemIterator it(f.ListEsq); *it; ++it) r << (*it)->text(0);
        return r;
    }
};

// The steps build on one another and cannot be reordered: the configuration brings the sale item
// and the consuming purchase form, the purchase and the sale write the rows checked later, and the
// filter counts the purchases made so far.
TEST_F(ProgramaFarmacia, ConfiguracaoCompraComConsumoEVendaAOutraGranjaPeloMenu) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        try {
            // A failing SQL command throws; the catch turns it into a test failure with the
            // database's message and leaves the lambda, so the screen is not opened on
            // half-prepared data.
            prepara(c, granja);
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }

        usaFarmacia(menu, [&](TfmrFarmacia& f) {
            // A farm not selling vaccines has no sale item; the integrator is not Pollenta.
            EXPECT_FALSE(itens(f).contains(QStringLiteral("Venda de Vacina/Medicamento"))) << itens(f).join('|').toStdString();
            EXPECT_TRUE(itens(f).contains(QStringLiteral("Acerto de Estoque")));
            EXPECT_EQ(f.ItemAtual(), 1);

            // "Sim" on the configuration page, saved when the group changes.
            f.SelecionaBotao(f.btConfig);
            Processa();
            ASSERT_EQ(f.ItemAtual(), 21);
            // Index 0 is "Sim". The click handler is called after the index is set, so it finds
            // the new choice when it runs.
            f.rgVendeVacinaMedicamento->SetItemIndex(0);
            f.rgVendeVacinaMedicamentoClick();
            f.rgRegistraConsumoVacinaPelaCompra->SetItemIndex(0);
            f.rgRegistraConsumoVacinaPelaCompraClick();
            f.grab().save(QStringLiteral("/tmp/h144_farmacia_config.png"));
            f.SelecionaBotao(f.Botao1);
            Processa();
            // Both flags are joined into one text, so a single comparison covers them. A null flag
            // makes the whole SQL concatenation null and fails the check too.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flVendeVacinaMedicamento || flConsumoVacinaPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + granja),
                      QStringLiteral("SS"));
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE deInfo = 'flConsumoVacinaPelaCompra=S'")),
                      QStringLiteral("1"));
            // The item appears in the screen that is already open, without closing it and opening
            // it again.
            EXPECT_TRUE(itens(f).contains(QStringLiteral("Venda de Vacina/Medicamento")));

            // Purchase of 2 at 30,00 consumed in the nursery.
            f.ListEsq->SelecionaItem(1);
            Processa();
            // Incluir carries the name of the form it will open, and that name follows the option
            // just saved: with consumption by purchase on, it is the form that also takes the
            // phase and the lot.
            EXPECT_EQ(f.spIncluir->vdFormName(), QStringLiteral("fmrCadCompraVacinaConsumoAuto"));
            EXPECT_TRUE(usaFormulario<TfmrCadCompraVacinaConsumoAuto>(f.spIncluir, [&](TfmrCadCompraVacinaConsumoAuto& cad) {
                cad.dtMovVacina->SetData(QDate::currentDate());
                cad.seVacina->PesquisaCodigo(QStringLiteral("10"));
                cad.seVacinavdAfterLookup();
                EXPECT_EQ(cad.lbUnidade->text(), QStringLiteral("Frascos"));
                // the nursery and, where the farm keeps them, its declassified piglets: the user
                // chooses between the two; the nursery alone comes chosen
                const bool desclassificados = RetornaListaFases().split(QLatin1Char(',')).contains(QStringLiteral("7"));
                // With a single phase to offer, the field comes filled and disabled, so the test
                // picks the nursery just when there is a choice. The check after the block then
                // holds on both paths.
                EXPECT_EQ(cad.seFase->isEnabled(), desclassificados);
                if (desclassificados) {
                    cad.seFase->PesquisaCodigo(QStringLiteral("4"));
                    cad.seFasevdAfterLookup();
                }
                // Trimmed because the comparison is with the bare code, and padding around it
                // would make equal codes differ.
                EXPECT_EQ(cad.seFase->RetornaCampo(QStringLiteral("cdFase")).AsString().trimmed(), QStringLiteral("4"));
                EXPECT_FALSE(cad.seLote->isHidden()) << "a creche oferece os lotes";
                // 3 decimals of value for the bottle unit: kept for every product of that unit
                ASSERT_EQ(cad.moCasasDecimaisValor->GetValor(), 2);
                // One step up, from 2 to 3. The ASSERT before it stops the test if the start is
                // not 2, since the values expected below would then mean nothing.
                emit cad.UpDown1->Click(true);
                EXPECT_EQ(cad.moCasasDecimaisValor->GetValor(), 3);
                EXPECT_EQ(cad.moUnitario->vdDecimals(), 3);
                // The unit's row is read while the form is still open and before Confirma: the new
                // number of decimals is stored by the step itself and does not wait for the
                // purchase. UPPER makes the match independent of how the unit's name is written.
                EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT nuCasasDecimaisValorCompra FROM emrUnidade WHERE UPPER(nmUnidade) = 'FRASCO'")),
                          QStringLiteral("3"));
                cad.qtMovVacina->SetValor(2);
                cad.moUnitario->SetValor(30);
                cad.grab().save(QStringLiteral("/tmp/h144_compra_consumo.png"));
                cad.Confirma();
            })) << mensagens.join(" | ").toStdString();
            // The highest code is the purchase just confirmed, as the one from prepara drew an
            // earlier number. It has to be read now, because the sale further down writes another
            // purchase, for farm 2.
            const QString compra = ValorTexto(c, QStringLiteral("SELECT MAX(cdLancamentoVacina) FROM emrLancamentoVacina WHERE flTipoLancamento = 'C'"));
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT CAST(qtVacina AS INTEGER) || ' ' || CAST(vlUnitario AS INTEGER) FROM emrLancamentoVacina "
                                                   "WHERE cdLancamentoVacina = ") + compra),
                      QStringLiteral("2 30"));
            // The consumption is found through the purchase it came from. It is kept in doses and
            // negative, as it leaves the stock: 2 bottles of 50 doses give -100, in phase 4 as
            // chosen on the form.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flTipoLancamento || ' ' || CAST(qtVacina AS INTEGER) || ' ' || flTipoAnimal || ' ' || cdFase "
                                                   "FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") + compra),
                      QStringLiteral("U -100 L 4"))
                << mensagens.join(" | ").toStdString();

            // closing the form wrote the farm-wide decimals
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT nuCasasDecVlCompraVacina FROM emrConfig")), QStringLiteral("3"));
            // the list shows the new purchase with its consumption's lot column
            f.grab().save(QStringLiteral("/tmp/h144_farmacia_compras.png"));
            // The purchase of ten days ago is in the table but not in the list, which shows it
            // once the filter is set to all dates; then the count is 2.
            EXPECT_EQ(f.qyDados->RecordCount(), 1);

            // Sale to farm 2 in its nursery, dated yesterday: the cost is the purchase of 5 at 10,00
            // (today's purchase comes later), the suggestion 10,00 plus 25 %; 7 typed against a
            // stock of 5 shows the alert mark and the sale is still saved.
            f.ListEsq->SelecionaItem(2);
            Processa();
            ASSERT_EQ(f.ItemAtual(), 2);
            EXPECT_TRUE(usaFormulario<TfmrCadVendaVacinaIAE>(f.spIncluir, [&](TfmrCadVendaVacinaIAE& cad) {
                // The kind of sale can be chosen, which the switch to a sale between farms below
                // depends on.
                EXPECT_FALSE(cad.gbTipoVenda->isHidden());
                cad.dtMovVacina->SetData(QDate::currentDate().addDays(-1));
                cad.seVacina->PesquisaCodigo(QStringLiteral("10"));
                cad.seVacinavdAfterLookup();
                EXPECT_FALSE(cad.lbPrecoSugerido->isHidden());
                // The cost of 10,00 plus 25 % gives 12,50. Today's purchase at 30,00 would give
                // another price if the sale's date were ignored.
                EXPECT_DOUBLE_EQ(cad.moUnitario->GetValor(), 12.5);
                // The opening row of 0 and the purchase of 5 make the stock of yesterday; the 2
                // bottles bought today do not count yet.
                EXPECT_DOUBLE_EQ(cad.Estoque(), 5);
                cad.qtMovVacina->SetValor(7);
                // Leaving the quantity field is what compares it with the stock, so the handler
                // runs before the alert is read: 7 is more than 5.
                cad.qtMovVacinaExit();
                EXPECT_TRUE(cad.Statictext5->vdMostraAlerta());
                // The sale is switched to another farm first, and then the buyer is looked up. The
                // phase field below depends on that buyer's own setting, not on the selling
                // farm's.
                cad.rbVendaGranjaMirel->click();
                cad.seGranja->PesquisaCodigo(QStringLiteral("2"));
                cad.seGranjavdAfterLookup();
                EXPECT_FALSE(cad.seFase->isHidden()) << "a granja 2 consome pela compra";
                cad.seFase->PesquisaCodigo(QStringLiteral("4"));
                cad.seFasevdAfterLookup();
                cad.grab().save(QStringLiteral("/tmp/h144_venda_granja.png"));
                cad.Confirma();
            })) << mensagens.join(" | ").toStdString();
            const QString venda = ValorTexto(c, QStringLiteral("SELECT MAX(cdLancamentoVacina) FROM emrLancamentoVacina WHERE flTipoLancamento = 'V'"));
            // The seller's row is negative because the bottles leave its stock, and cdGranja names
            // the buyer.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT CAST(qtVacina AS INTEGER) || ' ' || cdGranja FROM emrLancamentoVacina WHERE cdLancamentoVacina = ") + venda),
                      QStringLiteral("-7 2"))
                << mensagens.join(" | ").toStdString();
            // The sale writes its counterpart as a purchase in farm 2, linked to the sale by the
            // origin code: quantity positive, same price, and cdGranja pointing back to the
            // seller. The price is multiplied by 10 before the cast so that its decimal survives:
            // 12,5 becomes 125.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT cdEmpresa || ' ' || CAST(qtVacina AS INTEGER) || ' ' || CAST(vlUnitario * 10 AS INTEGER) || ' ' || cdGranja "
                                                   "FROM emrLancamentoVacina WHERE flTipoLancamento = 'C' AND cdLancamentoVacinaOrigem = ") + venda),
                      QStringLiteral("2 7 125 ") + granja);
            // Farm 2 consumes by purchase, so the 7 bottles received are used at once: 7 times 50
            // doses is 350, negative as a consumption.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacina WHERE cdEmpresa = 2 AND flTipoLancamento = 'U' AND qtVacina = -350")),
                      QStringLiteral("1"));
            // Saving wrote rows for farm 2 as well, yet the program must still be on the selling
            // farm afterwards, with that farm's options in memory; otherwise the next entries
            // would go to the wrong farm.
            EXPECT_EQ(vdAplicacao.GetEmpresa(), granja);
            EXPECT_TRUE(ContextoGranja.flConsumoVacinaPelaCompra);

            // The filter dialog keeps the product in the user's row; the list and its caption follow.
            f.ListEsq->SelecionaItem(1);
            Processa();
            // The filter is opened from the purchases, so its effect shows in that list. Choosing
            // all dates brings in the older purchase, and choosing the product puts its name in
            // the caption.
            EXPECT_TRUE(usaFormulario<TfmrFiltroMovVacina>(f.spFiltro, [&](TfmrFiltroMovVacina& filtro) {
                filtro.seVacina->PesquisaCodigo(QStringLiteral("10"));
                filtro.raTodasDatas->click();
                filtro.btConfirmar->click();
            })) << mensagens.join(" | ").toStdString();
            EXPECT_EQ(f.cdVacinaFiltro, QStringLiteral("10"));
            EXPECT_TRUE(f.vdLabelFiltro->text().contains(QStringLiteral("VACINA CIRCO"))) << f.vdLabelFiltro->text().toStdString();
            EXPECT_EQ(f.qyDados->RecordCount(), 2) << "a compra do preparo e a da tela";
            f.grab().save(QStringLiteral("/tmp/h144_farmacia_filtro.png"));
            // Back to the sales before the listing is asked for: the kind of listing checked
            // below, 2, is that of this item.
            f.ListEsq->SelecionaItem(2);
            Processa();

            // The listing of the sales names the buyer.
            bool listagem = false;
            // This takes the place of the button's own hook, so the screen's handler is called
            // first; the kind of listing and the caption are read after it has run. Forms of
            // another class give a null cast and are left alone.
            f.spVisualizar->vdEventos.vdOnAfterCreateForm = [&](QObject*, QWidget* w) {
                f.spVisualizarvdOnAfterCreateForm(w);
                auto* rel = qobject_cast<TfmrFiltroRelFarmacia*>(w);
                if (!rel) return;
                listagem = true;
                EXPECT_EQ(rel->TipoListagem(), 2);
                EXPECT_EQ(rel->stEntidade->text(), QStringLiteral("&Comprador"));
                // The form is still being created here, so its closing is queued for the event
                // loop. With the form as the timer's context, nothing is called if it is destroyed
                // before that.
                QTimer::singleShot(0, rel, [rel] { rel->close(); });
            };
            f.spVisualizar->click();
            Processa();
            EXPECT_TRUE(listagem);
        });
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
    });
}

// The screen is opened twice: first to refuse the editing of an automatic purchase, open the
// adjustment and hide it for one integrator, then again with a consumption in place that blocks
// the option.
TEST_F(ProgramaFarmacia, CompraDeOutraGranjaAcertoEIntegradora) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        try {
            prepara(c, granja);
            // a purchase written here by a sale of farm 2
            c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                            "flTipoLancamento, qtVacina, vlUnitario, cdGranja) VALUES (GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), ") +
                             granja + QStringLiteral(", 10, CURRENT_DATE, 'C', 3, 12, 2)"));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        usaFarmacia(menu, [&](TfmrFarmacia& f) {
            ASSERT_EQ(f.ItemAtual(), 1);
            // The one row listed is today's purchase that came from farm 2. The test stops here if
            // it is missing, as the colour and the editing below both act on row 0.
            ASSERT_EQ(f.qyDados->RecordCount(), 1);
            QColor cor(Qt::black);
            // The colour is passed by reference and starts as black, so a row the grid does not
            // recolour keeps black and fails the comparison.
            f.gridMovimentos->OnCorTexto(0, cor);
            EXPECT_EQ(cor, CorTColor(TfmrFarmacia::CorCompraOutraGranja));
            // The count taken before the click proves that the message read afterwards is a new
            // one; it also keeps last() from being called on an empty list.
            const int antes = mensagens.size();
            // Editing is refused because the row belongs to the sale in the other farm. The form
            // does not open, so the function passed is empty, and the message names the farm that
            // sold.
            bool abriu = usaFormulario<TfmrCadCompraVacinaIAE>(f.spEditar, [](TfmrCadCompraVacinaIAE&) {});
            EXPECT_FALSE(abriu);
            ASSERT_GT(mensagens.size(), antes);
            EXPECT_TRUE(mensagens.last().contains(QStringLiteral("GRANJA DOIS"))) << mensagens.last().toStdString();
            EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("Essa compra de vacina foi gerada automaticamente")));

            // The adjustments' item opens the vaccine stock adjustment.
            f.ListEsq->SelecionaItem(3);
            Processa();
            ASSERT_EQ(f.ItemAtual(), 3);
            const int antesAcerto = mensagens.size();
            EXPECT_TRUE(usaFormulario<TfmrAcertoEstoqueVacina>(f.spIncluir, [](TfmrAcertoEstoqueVacina&) {}));
            // The messages from this step on are searched, leaving out the refusal shown earlier.
            EXPECT_FALSE(mensagens.mid(antesAcerto).contains(MensagemFuncaoIndisponivel()));

            // With the integrator that bills every purchase there is no adjustment item.
            const QString integradora = ContextoGranja.nmIntegradora;
            ContextoGranja.nmIntegradora = QStringLiteral("POLLENTA");
            // The name was changed in memory, behind the screen's back. Going to the configuration
            // and returning makes the screen build its items again with the new name.
            f.SelecionaBotao(f.btConfig);
            Processa();
            f.SelecionaBotao(f.Botao1);
            Processa();
            EXPECT_FALSE(itens(f).contains(QStringLiteral("Acerto de Estoque"))) << itens(f).join('|').toStdString();
            ContextoGranja.nmIntegradora = integradora;
        });

        // Consumption by purchase cannot be switched off while a lot in situation 3 holds such
        // a consumption: the option goes back to "Sim", and the change is still logged.
        try {
            c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flConsumoVacinaPelaCompra = 'S' WHERE cdEmpresa = ") + granja);
            // The lot is created before the consumption, which looks up its generated code by the
            // lot's name.
            c.ExecutaComando(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (GEN_ID(SEQ_EMRLOTE, 1), ") +
                             granja + QStringLiteral(", 'LOTE TRES', '3')"));
            // The filled origin code marks this as a consumption made by a purchase, and the lot
            // ties it to situation 3. Both are needed for the screen to refuse the change. The -50
            // is one bottle in doses.
            c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                            "flTipoLancamento, qtVacina, vlUnitario, cdFase, cdLote, cdLancamentoVacinaOrigem) "
                                            "SELECT GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), ") +
                             granja + QStringLiteral(", 10, CURRENT_DATE, 'U', -50, 0, 3, MAX(cdLote), 1 FROM emrLote WHERE nmLote = 'LOTE TRES'"));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        // The option was changed by SQL and not through the screen, so the copy in memory is
        // brought in line with the table before the screen opens.
        ContextoGranja.flConsumoVacinaPelaCompra = true;
        usaFarmacia(menu, [&](TfmrFarmacia& f) {
            f.SelecionaBotao(f.btConfig);
            Processa();
            ASSERT_EQ(f.rgRegistraConsumoVacinaPelaCompra->ItemIndex(), 0);
            // The handler puts the index back to 0 itself, so the refusal is visible before the
            // page is left. Index 0 was asserted first, so that the return is not mistaken for a
            // choice that was never made.
            f.rgRegistraConsumoVacinaPelaCompra->SetItemIndex(1);
            f.rgRegistraConsumoVacinaPelaCompraClick();
            EXPECT_EQ(f.rgRegistraConsumoVacinaPelaCompra->ItemIndex(), 0);
            ASSERT_FALSE(mensagens.isEmpty());
            EXPECT_EQ(mensagens.last(), MsgConsumoPelaCompraEmUso);
            // Leaving the page saves it, so the table checked below shows what was stored after
            // the refusal and not just what the page displayed.
            f.SelecionaBotao(f.Botao1);
            Processa();
        });
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flConsumoVacinaPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + granja), QStringLiteral("S"));
        // The logged value is the one that stayed, S, and not the choice that was refused.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE deInfo = 'flConsumoVacinaPelaCompra=S'")), QStringLiteral("1"));
    });
}

}  // namespace
