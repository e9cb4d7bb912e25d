// The material store in the started program, on the database and farm the first start made:
// the screen opened from the main menu, a stock adjustment out and back in, the settings page
// adding the sale item, a purchase with its consumption written, altered and deleted, the
// material form from the purchase's "+" and from the farm information screen, and the
// vaccine adjustment opened by its name.
#include "events/hub/ManejoTeste.h"
#include "finance/TfmrAcertoEstoque.h"
#include "finance/TfmrAlmoxarifado.h"
#include "finance/TfmrCadCompraMaterialIAE.h"
#include "finance/TfmrFiltroMovMaterial.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioButton.h"
#include "registrations/TfmrCadMaterialIAE.h"
#include "registrations/TfmrInfoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/forms/CriaControle.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {

using ManejoTeste::AoAbrir;
using ProgramaTeste::Processa;

// The iterator visits the whole tree in display order, and only nodes that have a parent are kept,
// so the top-level headings never reach the result. Callers can therefore compare the list with
// the exact entries expected, in order.
QStringList itensArvore(TfmrAlmoxarifado& f) {
    QStringList r;
    for (QTreeWidgetItemIterator it(f.ListEsq); *it; ++it)
        if ((*it)->parent()) r << (*it)->text(0);
    return r;
}

// Shared ground for the four tests. Each one runs inside ExecutaAposPrimeiraExecucao, fills its
// own rows by SQL and then drives the screen through naTela. Message texts gather in the inherited
// mensagens, which the assertions print when they fail.
class ProgramaAlmoxarifado : public ProgramaTeste::TProgramaIniciado {
protected:
    // Almoxarifado › Lançamentos, as the user picks it; the screen is handed to `usa` while it
    // shows, then closed. False when it did not show.
    bool naTela(TfmrMenu& menu, const std::function<void(TfmrAlmoxarifado&)>& usa) {
        // The action is found by the form name stored in its vdFormName property, not by its
        // caption, so the menu text can change without touching this search. If several actions
        // carried the name, the last one found would be used.
        QAction* lancamentos = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrAlmoxarifado")) lancamentos = a;
        // Without this return the lambda below would call trigger on a null pointer. The false
        // result reaches the caller's EXPECT_TRUE as an ordinary failure instead.
        if (!lancamentos) return false;
        return AoMostrar<TfmrAlmoxarifado>([lancamentos] { lancamentos->trigger(); }, usa);
    }
    // Puts the screen on one tree entry. The period button comes first, then the entry, and
    // Processa runs last so that the caller reads the buttons and the grid after the change has
    // been handled. The id is one of the ItemAlmoxarifado values.
    static void item(TfmrAlmoxarifado& f, int id) {
        f.PressionaPeriodo(f.btTodos);
        f.ListEsq->SelecionaItem(id);
        Processa();
    }
};

// One chain of steps in which each stage needs the one before: the adjustment is altered in place,
// the settings switch which purchase form opens, and the purchase written there is then edited and
// deleted. Reordering the stages changes what the later ones find.
TEST_F(ProgramaAlmoxarifado, AcertoConfiguracaoECompraComConsumoPelaTela) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // Material 9001 is flagged for maternity only, so the purchase further down can find a
        // phase only if the farm keeps maternity too. The assertion ends the lambda here when it
        // does not, before anything is inserted.
        const QString fases = ValorTexto(c, QStringLiteral("SELECT flMaternidade FROM emrEmpresa WHERE cdEmpresa = ") + granja);
        ASSERT_EQ(fases, QStringLiteral("S"));
        // The account goes in before the material that points to it. Its code 9031 must turn up
        // again on the consumption row that the purchase creates.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (9031, 9031, 'LIMPEZA', 'S')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, cdConta, flReproducao, flMaternidade, flPreCreche, "
                                        "flCreche, flRecria, flTerminacao, flSituacao) VALUES (9001, 'Luva', 9031, 'N', 'S', 'N', 'N', 'N', 'N', 'A')"));
        // A zero-quantity row of type 'S' gives the material an entry on this farm without moving
        // its stock. The checks below select the types '0', '1', 'C' and 'U' or follow a
        // purchase's code, so this row stays out of their results.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), ") +
                         granja + QStringLiteral(", 9001, '1900-01-01', 'S', 0, 0)"));

        EXPECT_TRUE(naTela(menu, [&](TfmrAlmoxarifado& t) {
        TfmrAlmoxarifado* tela = &t;
        // The sale entry must be absent at this point. The same list is read again after the
        // settings change, and only the two readings together show that the setting adds it.
        EXPECT_EQ(itensArvore(*tela), (QStringList{QStringLiteral("Compra de Material"), QStringLiteral("Acerto de Estoque")}));

        // An adjustment out of 5, then altered into stock.
        item(*tela, ItemAlmoxarifado::Acerto);
        EXPECT_EQ(tela->spIncluir->vdFormName(), QStringLiteral("fmrAcertoEstoqueAlmoxarifado"));
        EXPECT_TRUE(AoAbrir<TfmrAcertoEstoqueAlmoxarifado>(tela->spIncluir, [&](TfmrAcertoEstoqueAlmoxarifado& f) {
            // Index 0 is the outgoing direction: confirming with it stores type '0' and a negative
            // quantity. Index 1, chosen in the later edit, stores type '1' and a positive one.
            EXPECT_EQ(f.rgTipoAcerto->ItemIndex(), 0);
            EXPECT_EQ(f.lbUnidade->text(), QStringLiteral("unidades"));
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Acerto de estoque de Material"));
            f.dtAcerto->SetData(QDate::currentDate());
            f.seProdutoAcerto->PesquisaCodigo(QStringLiteral("9001"));
            f.moqtMovAcerto->SetValor(5);
            f.edObservacao->setText(QStringLiteral("Rasgadas"));
            f.Confirma();
        }));
        // Shared tail of the two adjustment queries. The type filter leaves out the 'S' row
        // inserted above, which belongs to the same material.
        const QString acerto = QStringLiteral(" FROM emrLancamentoMaterial WHERE flTipoLancamento IN ('0', '1') AND cdMaterial = 9001");
        // The user typed 5, but the table holds -5 with type '0' and unit value 0, so the sign is
        // applied on saving. The casts to INTEGER drop the decimals and keep the text comparison
        // exact.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT CAST(qtMaterial AS INTEGER) || ' ' || flTipoLancamento || ' ' || CAST(vlUnitario AS INTEGER)") + acerto),
                  QStringLiteral("-5 0 0"))
            << mensagens.join(" | ").toStdString();
        // An assertion rather than an expectation, because the next lines select and read row 0
        // and would have nothing to work on if the list were empty.
        ASSERT_EQ(tela->qyDados->RecordCount(), 1);
        tela->vdDBGrid1->selectRow(0);
        // The grid shows 5 although the stored quantity is -5. The direction is carried by
        // tipoMovimento instead, which reads "Saída" for this row.
        EXPECT_EQ(tela->vdDBGrid1->TextoCelula(0, tela->qyDados->IndiceCampo(QStringLiteral("qtMaterial"))), QStringLiteral("5"));
        EXPECT_EQ(tela->qyDados->FieldByName(QStringLiteral("tipoMovimento")).AsString(), QStringLiteral("Saída"));
        // Reopening the row must turn the stored -5 back into a plain 5 with the outgoing option
        // marked. Only the direction is changed here, so the new sign in the table comes from the
        // option alone.
        EXPECT_TRUE(AoAbrir<TfmrAcertoEstoqueAlmoxarifado>(tela->spEditar, [&](TfmrAcertoEstoqueAlmoxarifado& f) {
            EXPECT_EQ(f.rgTipoAcerto->ItemIndex(), 0);
            EXPECT_DOUBLE_EQ(f.moqtMovAcerto->GetValor(), 5);
            f.rgTipoAcerto->SetItemIndex(1);
            f.Confirma();
        }));
        // The count of 1 proves that the edit changed the existing row and did not add a second.
        // With a single row, MIN simply returns its values: quantity 5, type '1'.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) || ' ' || CAST(MIN(qtMaterial) AS INTEGER) || ' ' || MIN(flTipoLancamento)") + acerto),
                  QStringLiteral("1 5 1"));

        // Settings: the farm sells material and books consumption by purchase.
        tela->SelecionaBotao(tela->btConfiguracoes);
        Processa();
        EXPECT_EQ(tela->ItemAtual(), ItemAlmoxarifado::Configuracao);
        // Index 0 means yes in both groups: the query below reads the two flags back as 'S' and
        // 'S', joined into "SS".
        tela->rgVendeMaterial->SetItemIndex(0);
        tela->rgRegistraConsumoMaterialPelaCompra->SetItemIndex(0);
        tela->rgRegistraConsumoMaterialPelaCompraClick();
        // The page is left for another button before the database is read, so the flags and the
        // log are checked after the change of page has been handled.
        tela->SelecionaBotao(tela->Botao1);
        Processa();
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flVendeMaterial || flConsumoMaterialPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + granja),
                  QStringLiteral("SS"));
        // Exactly one log row is expected, so a setting that was logged twice, or not at all,
        // would fail here.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM evdLog WHERE deInfo = 'flConsumoMaterialPelaCompra=S'")), QStringLiteral("1"));
        EXPECT_TRUE(itensArvore(*tela).contains(QStringLiteral("Venda de Material")));

        // A purchase with its consumption, in the only phase where material and farm meet.
        item(*tela, ItemAlmoxarifado::Compra);
        // With consumption by purchase switched on, the same button now leads to the form that
        // also books the consumption. In the tests that leave the setting alone it opens
        // TfmrCadCompraMaterialIAE.
        EXPECT_EQ(tela->spIncluir->vdFormName(), QStringLiteral("fmrCadCompraMaterialConsumoAuto"));
        EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialConsumoAuto>(tela->spIncluir, [&](TfmrCadCompraMaterialConsumoAuto& f) {
            f.dtMovMaterial->SetData(QDate::currentDate());
            f.seMaterial->PesquisaCodigo(QStringLiteral("9001"));
            // The lookup handler is called directly after the code is set. The checks on the phase
            // field that follow describe the state it must leave behind.
            f.seMaterialvdAfterLookup();
            // Maternity, and the declassified piglets' phase where the farm keeps one.
            const QString fases = FasesMaterialGranja(c, QStringLiteral("9001"));
            EXPECT_TRUE(fases == QLatin1String("2") || fases == QLatin1String("2,7")) << fases.toStdString();
            // A comma in the list means more than one possible phase, so the field must be open
            // for a choice: "2,7" enables it and "2" does not.
            EXPECT_EQ(f.seFase->isEnabled(), fases.contains(QLatin1Char(',')));
            if (f.seFase->isEnabled()) {
                f.seFase->PesquisaCodigo(QStringLiteral("2"));
                f.seFasevdAfterLookup();
            }
            // Holds on both paths. Where the field was enabled the test picked phase 2 itself;
            // where it was disabled the form must have filled in the only phase on its own.
            EXPECT_EQ(CodigoEscolhido(f.seFase, "cdFase"), QStringLiteral("2"));
            EXPECT_TRUE(f.seLote->isHidden());
            f.qtMovMaterial->SetValor(10);
            f.moUnitario->SetValor(2.5);
            f.Confirma();
        }));
        // The purchase was just written, so the highest code among the 'C' rows is taken as its
        // own. The code is kept because the edit below is checked against the same record.
        const QString compra = ValorTexto(c, QStringLiteral("SELECT MAX(cdLancamentoMaterial) FROM emrLancamentoMaterial WHERE flTipoLancamento = 'C'"));
        // Folds the purchase and the rows that name it as their origin into one text. Sorting by
        // type puts 'C' before 'U'. The price is multiplied by 100 so that 2.5 reads as 250 and no
        // cents are lost in the cast. COALESCE turns an empty phase or account into '-', since one
        // null would make the whole joined entry null.
        const QString linhas = QStringLiteral("SELECT LIST(flTipoLancamento || ' ' || CAST(qtMaterial AS INTEGER) || ' ' || CAST(vlUnitario * 100 AS INTEGER) || ' ' || "
                                              "COALESCE(cdFase, '-') || ' ' || COALESCE(cdConta, '-'), '; ') FROM (SELECT * FROM emrLancamentoMaterial "
                                              "WHERE cdLancamentoMaterial = ") +
                               compra + QStringLiteral(" OR cdLancamentoMaterialOrigem = ") + compra +
                               QStringLiteral(" ORDER BY flTipoLancamento)");
        // The purchase of 10 at 2.50 has neither phase nor account. Its consumption mirrors the
        // quantity as -10 at zero cost, in phase 2, on the material's account 9031, so the two
        // rows leave the stock unchanged.
        EXPECT_EQ(ValorTexto(c, linhas), QStringLiteral("C 10 250 - -; U -10 0 2 9031")) << mensagens.join(" | ").toStdString();
        tela->vdDBGrid1->selectRow(0);
        // The picture is only for a person to look at. The result of save is not checked, so a
        // failed write does not fail the test.
        tela->grab().save(QStringLiteral("/tmp/h145_almoxarifado_compras.png"));
        EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialConsumoAuto>(tela->spEditar, [&](TfmrCadCompraMaterialConsumoAuto& f) {
            EXPECT_DOUBLE_EQ(f.qtMovMaterial->GetValor(), 10);
            f.qtMovMaterial->SetValor(12);
            f.Confirma();
        }));
        // The query still uses the purchase code read before the edit. The 12 and -12 therefore
        // show that the purchase kept its code and that its linked consumption followed the new
        // quantity.
        EXPECT_EQ(ValorTexto(c, linhas), QStringLiteral("C 12 250 - -; U -12 0 2 9031")) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialConsumoAuto>(tela->spExcluir, [&](TfmrCadCompraMaterialConsumoAuto& f) { f.Confirma(); }));
        // Deleting the purchase must take its consumption along: both types are counted, and a 'U'
        // row left behind would give 1.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE flTipoLancamento IN ('C', 'U')")),
                  QStringLiteral("0"));
        })) << mensagens.join(" | ").toStdString();
    });
}

// Covers two ways into a form other than the screen's own buttons: the register button inside a
// search field, and opening by form name. Consumption by purchase is not switched on here, so the
// plain purchase form is the one that opens.
TEST_F(ProgramaAlmoxarifado, MaterialPeloMaisDaCompraEAcertoDeVacinaPeloNome) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        c.ExecutaComando(QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, flOperacao) VALUES (9031, 9031, 'LIMPEZA', 'S')"));
        EXPECT_TRUE(naTela(menu, [&](TfmrAlmoxarifado& t) {
        TfmrAlmoxarifado* tela = &t;
        item(*tela, ItemAlmoxarifado::Compra);
        EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialIAE>(tela->spIncluir, [&](TfmrCadCompraMaterialIAE& f) {
            QString devolvido;
            // The click on the register button does not return while the modal material form is
            // open, so the code that fills that form has to run from a timer started beforehand.
            QTimer vigia;
            vigia.setInterval(20);
            bool visto = false;
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                // Ticks that arrive before the material form is the active modal window give a
                // null pointer and are skipped. visto is set before any work, because a message
                // shown by Confirma can let the timer fire again while this handler is still
                // running.
                auto* m = qobject_cast<TfmrCadMaterialIAE*>(QApplication::activeModalWidget());
                if (!m || visto) return;
                visto = true;
                // Exceptions must not escape from a slot into Qt's event loop. They are caught
                // here and reported as failures, and execution still reaches the close below.
                try {
                m->ednmMaterial->setText(QStringLiteral("Pá"));
                // Only the phase boxes that the form shows are ticked, so the test does not depend
                // on which of these phases the farm keeps.
                for (TvdCheckBox* k : {m->ckReproducao, m->ckMaternidade, m->ckCreche})
                    if (k->isVisibleTo(m)) k->SetChecked(true);
                m->seNomeConta->PesquisaCodigo(QStringLiteral("9031"));
                // A stock of 10 with no cost must be refused. Confirma signals this by throwing,
                // and the form stays open, so the same window can be completed with the cost and
                // confirmed again.
                m->moEstoqueInicial->SetValor(10);
                bool recusado = false;
                try {
                    m->Confirma();  // refused: stock without its cost
                } catch (const std::exception&) {
                    recusado = true;
                }
                EXPECT_TRUE(recusado);
                m->moCustoInicial->SetValor(2.5);
                try {
                    m->Confirma();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << MensagemDaExcecao(e).toStdString();
                }
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "no cadastro: " << MensagemDaExcecao(e).toStdString();
                }
                // Reached on success and on failure alike. A form left open would keep the click
                // that opened it from returning, and the test would hang.
                m->close();
            });
            vigia.start();
            f.seMaterial->setFocus();
            f.seMaterial->GetBotaoCadastrar()->click();
            vigia.stop();
            Processa();
            EXPECT_TRUE(visto);
            // After the form closes, the search field must hold the code of the new material,
            // ready for the purchase. The name is then read back through that code to show that it
            // is the right record.
            devolvido = CodigoEscolhido(f.seMaterial, "cdMaterial");
            EXPECT_FALSE(devolvido.isEmpty());
            // An empty code is replaced by 0 so that the SQL stays valid. The test then fails on
            // the name comparison and not on a syntax error.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT nmMaterial FROM emrMaterial WHERE cdMaterial = ") + (devolvido.isEmpty() ? QStringLiteral("0") : devolvido)),
                      QStringLiteral("Pá"));
        }));
        EXPECT_TRUE(mensagens.contains(QStringLiteral(
            "Quando o estoque inicial é diferente de zero, você deve informar também o custo inicial.")))
            << mensagens.join(" | ").toStdString();
        // The opening stock typed in the material form must have become an entry for the current
        // farm: quantity 10, and cost 2.5 multiplied by 100, giving "10 250".
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT CAST(qtMaterial AS INTEGER) || ' ' || CAST(vlCustoAtual * 100 AS INTEGER) FROM emrLancamentoMaterial L "
                                               "JOIN emrMaterial M ON M.cdMaterial = L.cdMaterial WHERE M.nmMaterial = 'Pá' AND L.cdEmpresa = ") +
                                    vdAplicacao.GetEmpresa()),
                  QStringLiteral("10 250"));
        // Price decimals chosen in the purchase are kept for the installation when it closes.
        EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialIAE>(tela->spIncluir, [&](TfmrCadCompraMaterialIAE& f) {
            // The arrows and the edit are both set to 3 and the change handler is called, then the
            // form is closed without confirming. The stored value below must therefore come from
            // closing alone.
            f.UpDown1->SetPosition(3);
            f.moCasasDecimaisValor->SetValor(3);
            f.moCasasDecimaisValorChange();
            f.close();
        }));
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT MIN(nuCasasDecVlCompraMaterial) FROM emrConfig")), QStringLiteral("3"));
        }));

        // The pharmacy's adjustment, opened by its form name: the unit follows the product.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao, unidadeCompra, "
                                        "unidadeConsumo) VALUES (9101, 'Vacina Teste', 'V', 10, 'A', 'Frasco', 'Dose')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, "
                                        "flTipoLancamento, qtVacina, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOVACINA, 1), ") +
                         vdAplicacao.GetEmpresa() + QStringLiteral(", 9101, '1900-01-01', 'S', 0, 0)"));
        bool aberto = false;
        TvdEventosFormulario ev;
        // Runs for a newly created form and ignores those of another class. The operation and the
        // connection are set before PreparaTela, which gets the form ready for an insertion.
        ev.vdOnAfterCreateForm = [&](QObject*, QWidget* w) {
            auto* f = qobject_cast<TfmrAcertoEstoqueVacina*>(w);
            if (!f) return;
            aberto = true;
            f->SetOperacao(QLatin1Char('I'));
            f->SetConexao(&c);
            f->PreparaTela();
            // The checks are queued to run once the event loop turns, after this callback has
            // returned. Passing f as the context drops the call if the form is destroyed first.
            QTimer::singleShot(0, f, [f] {
                // With no product chosen there is no unit to show. After the lookup the label must
                // read "doses", which follows the consumption unit Dose and not the purchase unit
                // Frasco.
                EXPECT_TRUE(f->lbUnidade->text().isEmpty());
                f->seProdutoAcerto->PesquisaCodigo(QStringLiteral("9101"));
                f->seProdutoAcertovdAfterLookup();
                EXPECT_EQ(f->lbUnidade->text(), QStringLiteral("doses"));
                EXPECT_EQ(f->stProdutoAcerto->text(), QStringLiteral("Vacina"));
                f->close();
            });
        };
        QString nome = QStringLiteral("fmrAcertoEstoqueVacina");
        AbreFormulario(&menu, nome, ev);
        Processa();
        // Set only when the created window really was the vaccine adjustment, so this proves that
        // the name led to that class.
        EXPECT_TRUE(aberto);
    });
}

// Two visits to the screen with direct SQL between them. The first checks what the filter stores
// and shows; the second opens the screen anew, so it starts from the setting and lot rows written
// in the meantime.
TEST_F(ProgramaAlmoxarifado, FiltroSemLoteELegendaEConsumoQueNaoDesliga) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa(), usuario = vdAplicacao.GetUsuario();
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flMaternidade, flSituacao) VALUES (9001, 'Luva', 'S', 'A')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), ") +
                         granja + QStringLiteral(", 9001, '1900-01-01', 'S', 0, 0)"));
        EXPECT_TRUE(naTela(menu, [&](TfmrAlmoxarifado& tela) {
            item(tela, ItemAlmoxarifado::Acerto);
            EXPECT_EQ(tela.spFiltro->vdFormName(), QStringLiteral("fmrFiltroMovMaterial"));
            EXPECT_TRUE(AoAbrir<TfmrFiltroMovMaterial>(tela.spFiltro, [&](TfmrFiltroMovMaterial& f) {
                EXPECT_TRUE(f.seLote->isHidden());
                f.raTodasDatas->setChecked(true);
                f.seMaterial->PesquisaCodigo(QStringLiteral("9001"));
                f.btConfirmar->click();
            }));
            // The filter is stored by farm and user. Only the material was chosen, so lot and days
            // must be null; COALESCE spells that out as NULL, because joining a real null would
            // blank the whole text.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT cdMaterial || ' ' || COALESCE(cdLote, 'NULL') || ' ' || COALESCE(dias, 'NULL') FROM "
                                                   "emrFiltroMovMaterial WHERE cdEmpresa = ") +
                                        granja + QStringLiteral(" AND cdUsuario = ") + usuario),
                      QStringLiteral("9001 NULL NULL"))
                << mensagens.join(" | ").toStdString();
            // The legend names only the material, since no lot was chosen and the filter was set
            // to all dates.
            EXPECT_EQ(tela.vdLabelFiltro->text(), QStringLiteral("Material: Luva"));
        })) << mensagens.join(" | ").toStdString();

        // Consumption by purchase stays on while an open lot holds a consumption booked by a purchase.
        const bool terminacao = ValorTexto(c, QStringLiteral("SELECT flSPS FROM emrEmpresa WHERE cdEmpresa = ") + granja) == QLatin1String("T");
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flConsumoMaterialPelaCompra = 'S' WHERE cdEmpresa = ") + granja);
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (9501, ") + granja +
                         (terminacao ? QStringLiteral(", 'L9501', '4')") : QStringLiteral(", 'L9501', '3')")));
        // Fixed codes are used here instead of the sequence so that the consumption row below can
        // name 95001 as its origin.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario) VALUES (95001, ") +
                         granja + QStringLiteral(", 9001, CURRENT_DATE, 'C', 4, 1)"));
        // This row holds the setting in place: it is a consumption of type 'U', tied to the lot
        // through 9501 and to the purchase through 95001. The quantity -4 mirrors the 4 that were
        // bought.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario, cdFase, cdLote, cdLancamentoMaterialOrigem) VALUES (95002, ") +
                         granja + QStringLiteral(", 9001, CURRENT_DATE, 'U', -4, 0, 4, 9501, 95001)"));
        EXPECT_TRUE(naTela(menu, [&](TfmrAlmoxarifado& tela) {
            tela.SelecionaBotao(tela.btConfiguracoes);
            Processa();
            EXPECT_EQ(tela.rgRegistraConsumoMaterialPelaCompra->ItemIndex(), 0);
            // Messages from earlier steps are still in the list. Remembering its size lets the
            // comparison below see only what this attempt produced.
            const int antes = int(mensagens.size());
            tela.rgRegistraConsumoMaterialPelaCompra->SetItemIndex(1);
            tela.rgRegistraConsumoMaterialPelaCompraClick();
            // The handler must put the option back to 0 by itself and show exactly one message.
            // The query after the screen closes confirms that the table kept 'S' as well.
            EXPECT_EQ(tela.rgRegistraConsumoMaterialPelaCompra->ItemIndex(), 0);
            EXPECT_EQ(mensagens.mid(antes), QStringList{MsgConsumoMaterialEmLotes});
        }));
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flConsumoMaterialPelaCompra FROM emrEmpresa WHERE cdEmpresa = ") + granja),
                  QStringLiteral("S"));
    });
}

// Presses the confirm button twice on the same open form, with a different answer to the question
// each time, so the second press also shows that the first one kept the typed values.
TEST_F(ProgramaAlmoxarifado, CompraQuePassaOTotalDaNotaPergunta) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flMaternidade, flSituacao) VALUES (9001, 'Luva', 'S', 'A')"));
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), ") +
                         granja + QStringLiteral(", 9001, '1900-01-01', 'S', 0, 0)"));
        // The note is worth 100 and the row below already uses 18 times 5, that is 90, which
        // leaves room for 10.
        c.ExecutaComando(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) VALUES (9401, ") + granja +
                         QStringLiteral(", 'NF-9401', CURRENT_DATE, 100, 'S')"));
        // Items already on the note: 18 at 5,00.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                        "flTipoLancamento, qtMaterial, vlUnitario, cdNota) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), ") +
                         granja + QStringLiteral(", 9001, CURRENT_DATE, 'C', 18, 5, 9401)"));
        EXPECT_TRUE(naTela(menu, [&](TfmrAlmoxarifado& tela) {
            item(tela, ItemAlmoxarifado::Compra);
            EXPECT_TRUE(AoAbrir<TfmrCadCompraMaterialIAE>(tela.spIncluir, [&](TfmrCadCompraMaterialIAE& f) {
                f.dtMovMaterial->SetData(QDate::currentDate());
                f.seMaterial->PesquisaCodigo(QStringLiteral("9001"));
                f.seNota->PesquisaCodigo(QStringLiteral("9401"));
                // Three units at 5 add 15 to the 90 already there. The sum of 105 passes the
                // note's 100 and brings up the question; two units would reach exactly 100.
                f.qtMovMaterial->SetValor(3);
                f.moUnitario->SetValor(5);
                const int antes = int(mensagens.size());
                f.btConfirmar->click();
                Processa();
                EXPECT_TRUE(mensagens.mid(antes).join(QLatin1Char('|')).contains(
                    QStringLiteral("A  soma dos itens da nota fiscal \"NF-9401\" supera o valor total informado na nota fiscal.")))
                    << mensagens.mid(antes).join(" | ").toStdString();
                // "Não" leaves everything as it was.
                EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE cdNota = 9401 AND qtMaterial = 3")),
                          QStringLiteral("0"));
                // "Sim" goes on and writes the purchase on the note.
                DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
                    mensagens << t;
                    return 6;
                });
                f.btConfirmar->click();
                Processa();
                // The answer goes back to 1 before the form's handler ends, so that messages shown
                // while the forms close are not answered with yes.
                DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
                    mensagens << t;
                    return 1;
                });
            }));
        })) << mensagens.join(" | ").toStdString();
        // One row, not two: the declined attempt left nothing behind and the accepted one wrote
        // the purchase once.
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE cdNota = 9401 AND qtMaterial = 3")),
                  QStringLiteral("1"))
            << mensagens.join(" | ").toStdString();
    });
}

}  // namespace
