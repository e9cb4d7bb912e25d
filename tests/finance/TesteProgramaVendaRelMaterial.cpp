// The material sale and the store's reports in the started program, on the database and farm the
// first start made: the sale from the store screen's Incluir, the report list from the screen's
// view button and from Almoxarifado › Relatórios, its stock report read from the preview, and the
// material listing from the farm information screen's material item.
#include "events/hub/ManejoTeste.h"
#include "finance/Almoxarifado.h"
#include "finance/RelAlmoxarifado.h"
#include "finance/TfmrAlmoxarifado.h"
#include "finance/TfmrCadVendaMaterialIAE.h"
#include "finance/TfmrFiltroRelMaterial.h"
#include "finance/TfmrRelAlmoxarifado.h"
#include "registrations/TfmrInfoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "reportengine/Documento.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QPushButton>

namespace {

using ManejoTeste::AoAbrir;
using ProgramaTeste::Processa;

// Sells part of a purchased material through the store window and checks that the stock report
// shows what is left, whichever way the report is opened; the material listing comes last. The
// steps build on each other: 10 bought less 4 sold gives the 6 that both report openings expect.
// Mostra runs a callback on a window once it is visible, acao finds the menu action that opens it,
// and estoque prints the stock report and returns its quantities. TextosDe supplies those
// quantities by collecting, page by page, the text items printed under one component name.
QStringList TextosDe(const TDocumentoRelatorio& doc, const QString& nome) {
    QStringList l;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome && i.tipo == TTipoItem::Texto) l << i.texto;
    return l;
}

// AoMostrar, and for a window that is not modal a longer wait: on a loaded machine it may show
// after the helper has stopped looking.
template <typename T>
bool Mostra(const std::function<void()>& dispara, const std::function<void(T&)>& usa) {
    // AoMostrar calls usa itself when it finds the window, so the loop below is entered only if
    // usa has not run yet.
    bool visto = AoMostrar<T>(dispara, usa);
    // Forty rounds of 25 ms add about one second of waiting at most.
    for (int i = 0; i < 40 && !visto; ++i) {
        QTest::qWait(25);
        for (QWidget* w : QApplication::allWidgets())
            if (auto* j = qobject_cast<T*>(w); j && j->isVisible() && !visto) {
                // Set before usa runs and tested in the condition above, so the callback runs once
                // even if two windows of the type are visible.
                visto = true;
                usa(*j);
                // The callbacks here close their own window, but a failed ASSERT inside one
                // returns before that line; this closes the window it leaves behind.
                if (j->isVisible()) j->close();
            }
    }
    return visto;
}

class ProgramaVendaRelMaterial : public ProgramaTeste::TProgramaIniciado {
protected:
    // Gives the first action whose vdFormName matches, or null when there is none, so callers
    // assert on the result before triggering it.
    QAction* acao(TfmrMenu& menu, const char* form) {
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String(form)) return a;
        return nullptr;
    }
    // The stock report of today printed to the preview of the report list.
    static QStringList estoque(TfmrRelAlmoxarifado& r) {
        // Only the final date is set because this report shows the stock at a date, not over a
        // period.
        r.SelecionaItem(RelAlmoxarifado::Estoque);
        r.dtFinalPeriodo->SetData(QDate::currentDate());
        TDocumentoRelatorio doc;
        // The document has to be copied here, as the preview is only at hand while the hook runs.
        r.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        r.Imprime(r.btVisualizar);
        // One text for each material line printed. Comparing with a list of one value therefore
        // also proves that no other material was listed, and a report that was not printed gives
        // an empty list.
        return TextosDe(doc, QStringLiteral("qtEstoqueAtual"));
    }
};

TEST_F(ProgramaVendaRelMaterial, VendaPelaTelaERelatoriosPeloBotaoEPeloMenu) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // Set before the store window opens, since the sale item chosen there belongs to a farm
        // that sells material.
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flVendeMaterial = 'S' WHERE cdEmpresa = ") + granja);
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flMaternidade, flSituacao) VALUES (9001, 'Luva', 'S', 'A')"));
        // The pieces go in as raw SQL, because CURRENT_DATE - 3 has to be evaluated by the
        // database and would be plain text inside quotes. The first row has quantity zero, so the
        // stock before the sale is the 10 of the purchase.
        for (const char* linha : {"'1900-01-01', 'S', 0, 0", "CURRENT_DATE - 3, 'C', 10, 2"})
            c.ExecutaComando(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                            "flTipoLancamento, qtMaterial, vlUnitario) VALUES (GEN_ID(SEQ_EMRLANCAMENTOMATERIAL, 1), ") +
                             granja + QStringLiteral(", 9001, ") + QString::fromLatin1(linha) + QLatin1Char(')'));

        QAction* lancamentos = acao(menu, "fmrAlmoxarifado");
        ASSERT_NE(lancamentos, nullptr);
        EXPECT_TRUE(Mostra<TfmrAlmoxarifado>([lancamentos] { lancamentos->trigger(); }, [&](TfmrAlmoxarifado& tela) {
            tela.PressionaPeriodo(tela.btTodos);
            tela.ListEsq->SelecionaItem(ItemAlmoxarifado::Venda);
            Processa();
            // The include button holds the name of the form it will open, and that name follows
            // the item chosen in the list. If it were another form, the click below would open the
            // wrong window.
            ASSERT_EQ(tela.spIncluir->vdFormName(), QStringLiteral("fmrCadVendaMaterialIAE"));
            EXPECT_TRUE(AoAbrir<TfmrCadVendaMaterialIAE>(tela.spIncluir, [&](TfmrCadVendaMaterialIAE& f) {
                // the first start made one farm: no sale to another farm
                EXPECT_FALSE(f.gbTipoVenda->isVisibleTo(&f));
                f.dtMovMaterial->SetData(QDate::currentDate());
                f.seMaterial->PesquisaCodigo(QStringLiteral("9001"));
                // Called directly after the search by code, before the stock of the chosen
                // material is read.
                f.seMaterialvdAfterLookup();
                EXPECT_DOUBLE_EQ(f.Estoque(), 10);
                f.qtMovMaterial->SetValor(4);
                f.moUnitario->SetValor(10);
                // Caught here so that the failure is reported with the messages shown and the
                // window is still closed below, instead of the exception crossing the window's
                // event handling.
                try {
                    f.Confirma();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << MensagemDaExcecao(e).toStdString() << " " << mensagens.join(" | ").toStdString();
                }
                f.close();
            }));
            // The 4 sold is stored as -4, with the typed price of 10 and not the purchase price of
            // 2. COALESCE is needed because a sale to no other farm has a null cdGranja, and one
            // null would make the whole joined text null.
            EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT CAST(qtMaterial AS INTEGER) || ' ' || CAST(vlUnitario AS INTEGER) || ' ' || "
                                                   "COALESCE(cdGranja, 0) FROM emrLancamentoMaterial WHERE flTipoLancamento = 'V' AND cdMaterial = 9001")),
                      QStringLiteral("-4 10 0"))
                << mensagens.join(" | ").toStdString();
            // Drops what the sale may have shown, so the check for the not-available message
            // concerns the report button alone.
            mensagens.clear();
            // The report window opens while the store window is still open, and closes before it.
            EXPECT_TRUE(Mostra<TfmrRelAlmoxarifado>([&] { tela.spVisualizar->click(); }, [&](TfmrRelAlmoxarifado& r) {
                EXPECT_EQ(estoque(r), QStringList{QStringLiteral("6")}) << mensagens.join(" | ").toStdString();
                r.close();
            }));
            EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        })) << mensagens.join(" | ").toStdString();

        QAction* relatorios = acao(menu, "fmrRelAlmoxarifado");
        ASSERT_NE(relatorios, nullptr);
        mensagens.clear();
        // The same 6 from the menu shows that the result does not depend on having come from the
        // store window.
        EXPECT_TRUE(Mostra<TfmrRelAlmoxarifado>([relatorios] { relatorios->trigger(); }, [&](TfmrRelAlmoxarifado& r) {
            EXPECT_EQ(estoque(r), QStringList{QStringLiteral("6")});
            r.close();
        })) << mensagens.join(" | ").toStdString();

        // Minha Granja › the farm information, item Material: its view button lists the materials.
        QAction* info = acao(menu, "fmrInfoGranja");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(Mostra<TfmrInfoGranja>([info] { info->trigger(); }, [&](TfmrInfoGranja& t) {
            t.SelecionaBotao(t.btCadastros);
            Processa();
            // The item can be chosen only once its button's list is in place, hence the selection
            // and the event processing before it. A refusal returns from this callback, and no
            // listing is tried.
            ASSERT_TRUE(t.EscolheItem(23)) << mensagens.join(" | ").toStdString();
            Processa();
            const std::function<void(TfmrFiltroRelMaterial&)> usa = [&](TfmrFiltroRelMaterial& l) {
                EXPECT_EQ(l.windowTitle(), QStringLiteral("Listagem de Materiais"));
                // Nothing was changed in the listing window, so this is its starting order, given
                // as the SQL column it sorts by.
                EXPECT_EQ(l.Ordem(), QStringLiteral("M.nmMaterial"));
                l.close();
            };
            const bool listagem = Mostra<TfmrFiltroRelMaterial>([&] { t.spVisualizar->click(); }, usa);
            EXPECT_TRUE(listagem) << mensagens.join(" | ").toStdString();
            t.close();
        })) << mensagens.join(" | ").toStdString();
    });
}

}  // namespace
