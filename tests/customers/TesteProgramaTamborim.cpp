// The salvage-sale customer in the started program, on the database and the farm its first
// start made: form.custom puts its herd screen in the place of the standard one, "Lançamentos"
// opens it with the salvage mode on, and its salvage items open both entry forms.
#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusTamborimManejo.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "support/EntradaMenu.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdTreeView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSqlQuery>

namespace {

// Covers the salvage sale from the main menu down to the stock movements. One test checks that the
// herd screen opens the animal form and the lot form; the other types sales into the lot form and
// reads what was stored. The static helpers put movements straight into the database or fill
// controls as a user would, turning a silent abort into false. The windows nest: the herd screen
// is held open while its callback opens the entry forms. The salvage mode is global state, so it
// is switched off after each test.
class ProgramaTamborim : public ProgramaTeste::TProgramaIniciado {
protected:
    void TearDown() override {
        // Opening the herd screen turns this on and the context outlives the fixture; left on, it
        // would carry over into the next test of the process.
        ContextoGranja.ModoVendaAproveitamento = false;
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
    // Null and missing row give different texts. An aggregate over no rows still returns one row
    // holding null, so it reads "NULL" and not "<sem linha>".
    static QString valor(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed()) : QStringLiteral("<sem linha>");
    }
    // A lot movement of the farm as the lot forms write it; its code.
    static QString movimento(TvdConnection& c, const QString& lote, int fase, const char* tipo, const QDate& data, int quantidade,
                             int posAbate = 0, const char* tipoVenda = nullptr) {
        // The key is drawn before the insert so that it can be returned. RDB$DATABASE is
        // Firebird's one-row system table, which makes the select give a single value.
        const QString k = valor(c, QStringLiteral("SELECT GEN_ID(SEQ_EMRMOVANIMAIS, 1) FROM RDB$DATABASE"));
        // The signs carry the meaning: negative quantities take animals out, of the live stock in
        // qtAnimais and of the dead in qtAnimaisPosAbate. The chained arg calls fill the lowest
        // markers left, so they must stay in the order of the numbers %1 to %10. The sale type
        // brings its own quotes because a null one must become a bare NULL.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdFase, cdLote, flTipo, flTipoVenda, "
                                        "dtMovimentacao, dtRegistro, qtAnimais, qtAnimaisPosAbate, dtNascimento, Peso) "
                                        "VALUES (%1, %2, %3, %4, '%5', %6, '%7', CURRENT_TIMESTAMP, %8, %9, '%10', 0)")
                             .arg(k, vdAplicacao.GetEmpresa())
                             .arg(fase)
                             .arg(lote, QLatin1String(tipo), tipoVenda ? QStringLiteral("'%1'").arg(QLatin1String(tipoVenda)) : QStringLiteral("NULL"),
                                  data.toString(Qt::ISODate))
                             .arg(quantidade)
                             .arg(posAbate)
                             .arg(data.addDays(-60).toString(Qt::ISODate)));
        return k;
    }
    // Types into a lookup and leaves it, as the user does; false when the lookup refused.
    static bool digita(TvdSearch* s, const QString& texto) {
        s->setText(texto);
        try {
            // Two forms of refusal are covered here, a nonzero result and a text emptied by the
            // lookup; the third is the abort caught below. Other exceptions pass through to the
            // test.
            return s->ExecutaLookup(texto) == 0 && !s->text().isEmpty();
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    static bool dataSai(TvdDate* d, const QDate& data) {
        d->SetData(data);
        try {
            // The exit handler is called by hand, as setting the date here does not move the
            // focus. Without a handler the date counts as accepted.
            if (d->OnExit) d->OnExit(d);
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    // The head of a salvage sale, the lot and quantity typed and added; false when refused.
    static bool cargaDeUmLote(TfcusCadVendaLoteAproveitavelIAE& f, const QDate& data, const QString& lote, int quantidade) {
        // The date is set first and a refusal stops there, before the buyer is looked up. The
        // buyer has to be registered beforehand under this exact name.
        if (!dataSai(f.daMovimentacao, data) || !digita(f.seEntidade, QStringLiteral("FRIGORIFICO TAMBORIM"))) return false;
        f.moValor->SetValor(90);
        f.cbPeso->SetChecked(true);
        if (!digita(f.seLote, lote)) return false;
        try {
            f.qtAnimais->SetValor(quantidade);
            // Adds the lot to the load without saving it. Confirming is left to the caller, which
            // lets a test change the stock in between.
            f.btAddAnimalClick();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
};

TEST_F(ProgramaTamborim, LancamentosAbreAsVendasDeAproveitamento) {
    // The fixture has no SetUp of its own, so each test writes the mapping itself before starting
    // the program.
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrManejo;fcusTamborimManejo\r\n"));
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrManejo"));
        ASSERT_NE(lancamentos, nullptr);
        QStringList abertos;
        // The first callback causes the window to open and the second works on it once shown; the
        // result tells whether it appeared.
        const bool hub = AoMostrar<TfcusTamborimManejo>([&] { lancamentos->trigger(); }, [&](TfcusTamborimManejo& f) {
            EXPECT_TRUE(ContextoGranja.ModoVendaAproveitamento);
            // the herd's item, then the first lot phase the farm shows
            f.PressionaFase(f.BotaoFase(0));
            f.ListEsq->SelecionaItem(TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
            // Confirms that the item exists in the list and was really selected, since the include
            // button acts on the current item.
            EXPECT_EQ(f.ListEsq->vdItemID(), TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
            AoMostrar<TfcusCadVendaAproveitavelIAE>([&] { f.spIncluir->click(); },
                                                    [&](TfcusCadVendaAproveitavelIAE& v) { abertos << v.windowTitle(); });
            // Which phases appear depends on the farm, so missing or hidden buttons are skipped
            // and the first visible one is used.
            for (int fase = 3; fase <= 6; ++fase) {
                TvdBitBtn* b = f.BotaoFase(fase);
                if (!b || b->isHidden()) continue;
                f.PressionaFase(b);
                // Item codes follow the phase: phase 3 gives 4001 and phase 4 gives 5001, the code
                // used directly in the next test.
                const int item = (fase + 1) * 1000 + 1;
                f.ListEsq->SelecionaItem(item);
                EXPECT_EQ(f.ListEsq->vdItemID(), item);
                AoMostrar<TfcusCadVendaLoteAproveitavelIAE>([&] { f.spIncluir->click(); },
                                                            [&](TfcusCadVendaLoteAproveitavelIAE& v) { abertos << v.windowTitle(); });
                // One lot phase is enough; going on would add more titles than the two expected.
                break;
            }
        });
        EXPECT_TRUE(hub) << mensagens.join(QStringLiteral(" | ")).toStdString();
        // Also fails when no lot phase was visible, as the second title would then be missing.
        EXPECT_EQ(abertos, (QStringList{QStringLiteral("Venda Aproveitamento"), QStringLiteral("Venda de Aproveitamento")}))
            << mensagens.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(mensagens.join(QLatin1Char('|')).contains(QStringLiteral("ainda não está disponível nesta versão do Mirel")))
            << mensagens.join(QStringLiteral(" | ")).toStdString();
    });
}

// The main road in the program as its first start made it: Lançamentos opens the customer's
// herd screen (form.custom), whose nursery "Venda Aproveitamento" sells a lot's dead piglets.
// A lot with 5 dead: while this sale of 3 is typed, another station sells 3; the save is
// refused with one message naming the lot and nothing of this load is kept. The 2 left are
// then sold out of the dead, not of the live stock.
TEST_F(ProgramaTamborim, CarcacasVendidasEmOutraEstacaoRecusadasDepoisDeGravar) {
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrManejo;fcusTamborimManejo\r\n"));
    const QDate hoje = QDate::currentDate(), mortes = hoje.addDays(-5);
    QStringList recusa, lista;
    QString gravadas, aposRecusa, aposVenda, vivos, outra;
    bool hub = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        const QString lote = valor(c, QStringLiteral("SELECT GEN_ID(SEQ_EMRLOTE, 1) FROM RDB$DATABASE"));
        // The lot's situation is '4', matching the phase of the movements below and of the button
        // pressed later.
        c.ExecutaComando(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, dtMediaNascimento) "
                                        "VALUES (%1, %2, 'L10', '4', '%3')")
                             .arg(lote, granja, hoje.addDays(-70).toString(Qt::ISODate)));
        // Twenty animals come in and five die, leaving 15 alive and 5 dead to sell.
        movimento(c, lote, 4, "C", hoje.addDays(-10), 20);
        movimento(c, lote, 4, "O", mortes, -5);
        c.ExecutaComando(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) "
                                        "VALUES (GEN_ID(SEQ_EVDENTIDADE, 1), 'FRIGORIFICO TAMBORIM', 'A')"));
        // Lists this lot's sales as live quantity, dead quantity and type, leaving out the one
        // from the other station. Until that one exists its code is empty, and 0 takes its place
        // to keep the SQL valid.
        const auto vendasDoLote = [&] {
            return valor(c, QStringLiteral("SELECT LIST(qtAnimais || '|' || qtAnimaisPosAbate || '|' || flTipoVenda, ' ') FROM emrMovAnimais "
                                           "WHERE flTipo = 'V' AND cdLote = %1 AND cdMovAnimais <> %2")
                                .arg(lote, outra.isEmpty() ? QStringLiteral("0") : outra));
        };
        QAction* lancamentos = AcaoDoMenu(menu, QStringLiteral("fmrManejo"));
        ASSERT_NE(lancamentos, nullptr);
        hub = AoMostrar<TfcusTamborimManejo>([&] { lancamentos->trigger(); }, [&](TfcusTamborimManejo& f) {
            f.PressionaFase(f.BotaoFase(4));
            // Opens the period to everything, so that the sale dated two days back is not left out
            // when the list is read at the end.
            f.PressionaPeriodo(f.btTodos);
            f.ListEsq->SelecionaItem(5001);
            ASSERT_EQ(f.ListEsq->vdItemID(), 5001);
            ASSERT_TRUE(AoMostrar<TfcusCadVendaLoteAproveitavelIAE>([&] { f.spIncluir->click(); }, [&](TfcusCadVendaLoteAproveitavelIAE& v) {
                // At this point 5 dead are free, so typing 3 is accepted and the refusal can come
                // only from the save.
                ASSERT_TRUE(cargaDeUmLote(v, hoje, QStringLiteral("L10"), 3)) << mensagens.join(QStringLiteral(" | ")).toStdString();
                // Inserted between typing and saving: 3 of the 5 dead are gone and 2 remain, fewer
                // than the 3 on the screen. Its code is kept to tell it apart later.
                outra = movimento(c, lote, 4, "V", hoje.addDays(-2), 0, -3, "O");
                // Cleared so that recusa holds just what the save says.
                mensagens.clear();
                v.btConfirmar->click();
                recusa = mensagens;
                // Read right after the refused save; the null expected here means that no sale of
                // this load was stored.
                aposRecusa = vendasDoLote();
            }));
            mensagens.clear();
            ASSERT_TRUE(AoMostrar<TfcusCadVendaLoteAproveitavelIAE>([&] { f.spIncluir->click(); }, [&](TfcusCadVendaLoteAproveitavelIAE& v) {
                // Exactly the 2 that are left, the largest sale that can still succeed.
                ASSERT_TRUE(cargaDeUmLote(v, hoje, QStringLiteral("L10"), 2)) << mensagens.join(QStringLiteral(" | ")).toStdString();
                v.btConfirmar->click();
            }));
            gravadas = mensagens.join(QStringLiteral(" | "));
            aposVenda = vendasDoLote();
            // Adds up the live movements of the lot: 20 - 5 + 0 + 0 = 15. Had either sale come out
            // of the live stock, the sum would be lower.
            vivos = valor(c, QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1").arg(lote));
            f.AtualizaDados();
            TvdQuery& q = *f.qyDados;
            const int tipo = q.IndiceCampo(QStringLiteral("flTipoVenda")), cd = q.IndiceCampo(QStringLiteral("cdMovAnimais"));
            // A field missing from the query gives a negative index; the loop is then skipped and
            // the empty list fails the comparison.
            for (int i = 0; tipo >= 0 && cd >= 0 && i < q.RecordCount(); ++i)
                lista << q.Valor(i, tipo).toString().trimmed() + (q.Valor(i, cd).toString() == outra ? QStringLiteral(" outra") : QString());
        });
    });
    EXPECT_TRUE(hub) << mensagens.join(QStringLiteral(" | ")).toStdString();
    // The message names the quantity asked for, 3, and the date of the load being saved, not the
    // date of the other station's sale.
    EXPECT_EQ(recusa, QStringList{QStringLiteral("Lote: L10\r\nEssa quantidade de animais (3) não está disponível em %1 para a operação de "
                                                 "\"Venda de Aproveitamento\".\r\n")
                                      .arg(hoje.toString(QStringLiteral("dd/MM/yy")))});
    EXPECT_EQ(aposRecusa, QStringLiteral("NULL"));
    EXPECT_EQ(gravadas, QString());
    // No live animals, two dead and type O: the sale came wholly out of the dead.
    EXPECT_EQ(aposVenda, QStringLiteral("0|-2|O"));
    EXPECT_EQ(vivos, QStringLiteral("15"));
    // Sorted because the order of the rows on the screen is not what is being tested.
    lista.sort();
    EXPECT_EQ(lista, (QStringList{QStringLiteral("O"), QStringLiteral("O outra")}));
}

}  // namespace
