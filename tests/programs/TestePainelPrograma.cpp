// The dashboard as a new user meets it: the program started by its own start on a fresh data folder,
// the first run answered, and the dashboard beside the main window with its period, its period dialog
// opened by its button and its collapsed strip.
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "graphs/dashboard/GraficosPainel.h"
#include "graphs/dashboard/TfmrPainelGrafico.h"
#include "graphs/dashboard/TfmrPainelPeriodo.h"
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "tests/programs/ProgramaTeste.h"
#include "support/JanelaAberta.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/graficos/Grafico.h"
#include "ui/reports/fvdFormPreview2002.h"

#include "core/db/vdConnection.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

namespace {

class PainelPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(PainelPrograma, NovoUsuarioVeOPainelEMudaOPeriodo) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        auto* p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(p, nullptr) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(p->isVisible());
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        EXPECT_EQ(p->lbNomeGranja->toolTip().isEmpty() ? p->lbNomeGranja->text() : p->lbNomeGranja->toolTip(),
                  QStringLiteral("Granja Primeira"));
        EXPECT_EQ(p->PageControl1->currentWidget(), p->tabEntrada);
        // The first refresh wrote the user's period row.
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        QSqlQuery q = c->Executa(QStringLiteral("SELECT flTipoData, nuUltXDias FROM emrPainelPeriodo WHERE cdUsuario = 0"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), "D");
        EXPECT_EQ(q.value(1).toInt(), 30);
        // The period button opens the program's own dialog; 45 days are confirmed.
        p->btReproducao->Click();
        ProgramaTeste::Processa();
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmrPainelPeriodo*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            abriu = true;
            d->Dias->setText(QStringLiteral("45"));
            d->btConfirmar->click();
        });
        p->btPeriodo->click();
        ProgramaTeste::Processa();
        EXPECT_TRUE(abriu) << mensagens.join(" | ").toStdString();
        QSqlQuery q2 = c->Executa(QStringLiteral("SELECT nuUltXDias FROM emrPainelPeriodo WHERE cdUsuario = 0"));
        ASSERT_TRUE(q2.next());
        EXPECT_EQ(q2.value(0).toInt(), 45);
        EXPECT_EQ(p->Limites().fim, QDate::currentDate().addDays(-1));
        EXPECT_EQ(p->Limites().inicio, QDate::currentDate().addDays(-46));
        // Collapsed and expanded again by its own button.
        p->btTamanhoPainel->click();
        ProgramaTeste::Processa();
        EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraRecolhido);
        p->btTamanhoPainel->click();
        ProgramaTeste::Processa();
        EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraExpandido);
    });
}

TEST_F(PainelPrograma, CadaFaseMostraSeusIndicesESeuGrafico) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        auto* p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(p, nullptr) << mensagens.join(" | ").toStdString();
        const std::array<TvdBitBtn*, 6> botoes{p->btReproducao, p->btMaternidade, p->btPreCreche, p->btCreche, p->btRecria, p->btTerminacao};
        int fases = 0;
        for (int pagina = 0; pagina < 6; ++pagina) {
            if (botoes[size_t(pagina)]->isHidden()) continue;
            ++fases;
            botoes[size_t(pagina)]->Click();
            ProgramaTeste::Processa();
            SCOPED_TRACE(pagina);
            EXPECT_EQ(p->PageControl1->currentWidget(), p->AbaPagina(pagina));
            EXPECT_TRUE(p->CalculadoPagina(pagina));
            EXPECT_FALSE(p->pnAguarde->isVisible());
            // an empty farm: zeros against the goals, never the empty mark of a failed run
            for (QLabel* l : p->RotulosIndices(pagina).valor) EXPECT_NE(l->text(), "-") << l->objectName().toStdString();
            if (pagina == 0) {
                // a met goal in the goal-met colour (blue), a missed one in red: no return to heat (goal
                // 8 %, lower is better) is met, no farrowing (goal 88 %, higher is better) is missed
                const auto cor = [&](int i) { return p->RotulosIndices(0).valor[size_t(i)]->palette().color(QPalette::WindowText); };
                EXPECT_EQ(p->RotulosIndices(0).valor[0]->objectName(), QStringLiteral("lbPercRepCio"));
                EXPECT_EQ(cor(0), QColor(0, 0, 255));
                EXPECT_EQ(p->RotulosIndices(0).valor[3]->objectName(), QStringLiteral("lbTaxaParicao"));
                EXPECT_EQ(cor(3), QColor(255, 0, 0));
            }
            const auto& g = p->GraficoPagina(pagina);
            EXPECT_TRUE(g.chart->isVisible());
            EXPECT_EQ(p->DescricaoGrafico(pagina).RetornaTipo(), p->TipoGrafico(pagina + 1));
        }
        EXPECT_GE(fases, 1);
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        // the chart's option dialog comes from the program's list of forms
        p->btReproducao->Click();
        ProgramaTeste::Processa();
        bool abriu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TfmrPainelGraficoBase*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            abriu = true;
            d->rgGrafico1->SetItemIndex(1);
            d->btConfirmar->click();
        });
        p->GraficoPagina(0).btGrafico->click();
        ProgramaTeste::Processa();
        EXPECT_TRUE(abriu) << mensagens.join(" | ").toStdString();
        EXPECT_EQ(p->TipoGrafico(1), 2);
        EXPECT_EQ(p->DescricaoGrafico(0).titulo, "Aborto");
    });
}

// The dashboard's links reach the herd report centre the program's start wired in: on the new farm the
// empty-sow counter gets the sow list's own answer; once a gilt is registered, the gilt counter
// previews the gilt list.
TEST_F(PainelPrograma, LinkDoPainelVisualizaORelatorioDaCentral) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        auto* p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(p, nullptr) << mensagens.join(" | ").toStdString();
        p->btReproducao->Click();
        ProgramaTeste::Processa();
        const auto clica = [](QLabel* rotulo) {
            QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(rotulo, &solta);
            ProgramaTeste::Processa();
        };
        mensagens.clear();
        clica(p->lbEstoqueVazia);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")})
            << mensagens.join(" | ").toStdString();
        // A gilt of the farm, as its registration writes it.
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        c->ExecutaComando(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (9101, 'RACA PAINEL', 'A')"));
        c->ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtNascimento, dtEntrada, nuCiclos, "
                                         "flEstadoReprodutivo, flSituacao, flMaeDeLeite, flCompraGestante) VALUES (9101, ") +
                          vdAplicacao.GetEmpresa() + QStringLiteral(", 9101, 'GP77', '2024-01-10', '2024-06-01', 0, 'V', 'A', 'N', 'N')"));
        mensagens.clear();
        QString titulo, texto;
        const bool abriu = AoMostrar<TfvdFormPreview2002>([&] { clica(p->lbEstoqueLeitoas); },
                                                          [&](TfvdFormPreview2002& previa) {
                                                              titulo = previa.Documento().titulo;
                                                              for (const auto& pg : previa.Documento().paginas)
                                                                  for (const auto& item : pg.itens) texto += item.texto + QLatin1Char(' ');
                                                          });
        EXPECT_TRUE(abriu) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("GP77"))) << titulo.toStdString() << ": " << texto.toStdString();
    });
}

// Manejo › "Central de Análise" on the database the first start made: the real analysis centre
// collapses the dashboard while it is open, and closing it gives the dashboard its width back.
TEST_F(PainelPrograma, CentralDeAnaliseRecolheOPainelEFechadaODevolve) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        auto* p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(p, nullptr) << mensagens.join(" | ").toStdString();
        ASSERT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraExpandido);
        QAction* central = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrGrafManejoNovo")) central = a;
        ASSERT_NE(central, nullptr);
        mensagens.clear();
        central->trigger();
        ProgramaTeste::Processa();
        auto* j = menu.findChild<TfmrGrafManejoNovo*>();
        ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        EXPECT_TRUE(p->PainelRecolhido());
        EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraRecolhido);
        j->close();
        ProgramaTeste::Processa();
        menu.Timer1Timer();
        ProgramaTeste::Processa();
        EXPECT_FALSE(p->PainelRecolhido());
        EXPECT_EQ(menu.pnPainelCentral->width(), TfrmPainelMirel::LarguraExpandido);
    });
}

}  // namespace
