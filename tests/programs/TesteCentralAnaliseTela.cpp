// Manejo › "Central de Análise" on the screens an office has (1366 × 768 and 1920 × 1080), opened
// from the menu of the program started on a fresh data folder: the main window opened maximised,
// no axis label is cut short, no button shows neither text nor picture, and
// "Imprimir" on a station without a printer writes the queued graph to a PDF file.
#include "graphs/base/DialogosGrafico.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"
#include "support/BotoesEmBranco.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "core/app/GranjaDemonstracao.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/graficos/Grafico.h"
#include "ui/util/FormPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class CentralAnaliseTela : public ProgramaTeste::TProgramaIniciado {};

QString TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The demonstration farm entered from the menu, Manejo › "Central de Análise" opened and its
// sows' stock graph (item 4 of the first group) shown; null when a step did not show.
TfmrGrafManejoNovo* EstoqueDaDemonstracao(TfmrMenu& menu) {
    menu.miEntrarDemonstracao->trigger();
    ProgramaTeste::Processa();
    if (vdAplicacao.GetNomeEmpresa() != NomeGranjaDemonstracao) return nullptr;
    menu.resize(1280, 800);
    QAction* central = nullptr;
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->property("vdFormName").toString() == QLatin1String("fmrGrafManejoNovo")) central = a;
    if (!central) return nullptr;
    central->trigger();
    ProgramaTeste::Processa();
    TfmrGrafManejoNovo* j = nullptr;
    for (auto* c : menu.findChildren<TfmrGrafManejoNovo*>())
        if (c->isVisible()) j = c;
    if (!j) return nullptr;
    if (j->GrupoSelecionado() != 0) {
        j->btPrimeiro->click();
        ProgramaTeste::Processa();
    }
    j->SelecionaItem(4);
    ProgramaTeste::Processa();
    return j;
}

TEST_F(CentralAnaliseTela, RotulosInteirosBotoesComTextoEImpressaoEmPdf) {
    QStringList cortados, emBranco, falhas;
    QString pdf, periodo, titulo;
    int telas = 0;
    QList<QPair<int, int>> alturas;  // the window's, the period chart's, per screen
    bool maximizada = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        // the first start: maximised on a screen holding the program's least size
        maximizada = bool(menu.windowState() & Qt::WindowMaximized) == TfvdFormMenu2002::TelaComportaJanela();
        QAction* central = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrGrafManejoNovo")) central = a;
        ASSERT_NE(central, nullptr);
        for (const QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
            const QRect tela(QPoint(0, 0), tamanho);
            const QString nome = QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height());
            DefineAreaTelaTeste(tela);
            // as maximised on that screen (the test's screen is smaller than both)
            menu.setWindowState(menu.windowState() & ~Qt::WindowMaximized);
            menu.setGeometry(tela);
            ProgramaTeste::Processa();
            central->trigger();
            ProgramaTeste::Processa();
            TfmrGrafManejoNovo* j = nullptr;
            for (auto* c : menu.findChildren<TfmrGrafManejoNovo*>())
                if (c->isVisible()) j = c;
            ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
            j->btPrimeiro->click();
            ProgramaTeste::Processa();
            j->SelecionaItem(1);
            ProgramaTeste::Processa();
            if (j->pgControlPeriodo->currentWidget() != j->tabChartPeriodo) falhas << nome + QStringLiteral(": sem gráfico de período");
            ++telas;
            // the window takes the main window's work area (else the screen below its menu bar); its chart grows with it
            if (auto* sub = qobject_cast<QMdiSubWindow*>(j->parentWidget())) {
                if (!sub->isMaximized() || sub->size() != sub->mdiArea()->viewport()->size())
                    falhas << nome + QStringLiteral(": janela ") + QString::number(sub->height()) + QStringLiteral(" de altura na área de ") +
                                  QString::number(sub->mdiArea()->viewport()->height());
            } else if (j->frameGeometry() != AreaJanelas(j)) {
                falhas << nome + QStringLiteral(": janela ") + QString::number(j->frameGeometry().height()) + QStringLiteral(" de altura na tela de ") +
                              QString::number(AreaJanelas(j).height());
            }
            alturas << QPair<int, int>(j->height(), j->ChartPeriodo->height());
            for (TGrafico* g : {j->ChartPeriodo, j->ChartAgrupado})
                if (g->isVisibleTo(j))
                    for (const QString& t : g->TextosCortados()) cortados << nome + QStringLiteral(" / ") + g->objectName() + QStringLiteral(": ") + t;
            for (const QString& b : BotoesEmBranco(j)) emBranco << nome + QStringLiteral(": ") + b;
            if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && QDir().mkpath(fotos))
                menu.grab().save(fotos + QStringLiteral("/CentralAnalise_") + nome + QStringLiteral(".png"));
            // "Adicionar a impressão": its size pop-up, then "Imprimir"
            const bool adicionou = AoMostrar<TfvdConfigTamanhoGraf>([&] { j->btAddGrafPeriodo->click(); },
                                                                    [&](TfvdConfigTamanhoGraf& d) {
                                                                        for (const QString& b : BotoesEmBranco(&d))
                                                                            emBranco << nome + QStringLiteral(" / tamanho: ") + b;
                                                                        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                                                                        QApplication::sendEvent(&d, &k);
                                                                    });
            if (!adicionou) falhas << nome + QStringLiteral(": o tamanho da impressão não abriu");
            if (telas == 1 && !j->ExisteImpressora()) {
                QTemporaryDir pasta;
                const QString arquivo = pasta.filePath(QStringLiteral("graficos.pdf"));
                TfvdFormCustomRelGrafBase::DefineEscolhaArquivoPdf([&](QWidget*, const QString&) { return arquivo; });
                mensagens.clear();
                j->btImprimir->click();
                ProgramaTeste::Processa();
                TfvdFormCustomRelGrafBase::DefineEscolhaArquivoPdf(nullptr);
                if (mensagens.contains(QStringLiteral("Não existe uma impressora instalada em seu sistema."))) falhas << QStringLiteral("recusou imprimir");
                pdf = TextoPdf(arquivo);
                periodo = j->DataInicial().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + j->DataFinal().toString(QStringLiteral("dd/MM/yyyy"));
                if (j->TamanhoFila() > 0) titulo = QString(j->GraficoDaFila(0)->Titulo).replace(QLatin1Char('\n'), QStringLiteral(" - "));
                if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty()) QFile::copy(arquivo, fotos + QStringLiteral("/CentralAnalise.pdf"));
            }
            j->close();
            ProgramaTeste::Processa();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop does
            ProgramaTeste::Processa();
        }
        DefineAreaTelaTeste({});
    });
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(telas, 2);
    ASSERT_EQ(alturas.size(), 2);
    // 1920 × 1080 gives the window 312 pixels more than 1366 × 768: the chart takes at least a third of them
    EXPECT_GE(alturas[1].first - alturas[0].first, 300) << alturas[0].first << " → " << alturas[1].first;
    EXPECT_GE(alturas[1].second - alturas[0].second, (alturas[1].first - alturas[0].first) / 3)
        << alturas[0].second << " → " << alturas[1].second;
    for (const auto& [janela, grafico] : alturas) EXPECT_GE(grafico, janela / 3) << grafico << " em " << janela;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(emBranco.isEmpty()) << emBranco.join(QStringLiteral("\n")).toStdString();
    if (pdf.isEmpty() && periodo.isEmpty()) GTEST_SKIP() << "esta estação tem uma impressora: a impressão em PDF não se aplica";
    EXPECT_TRUE(pdf.contains(QStringLiteral("Período: ") + periodo)) << periodo.toStdString() << "\n" << pdf.toStdString();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Plantel - "))) << titulo.toStdString();
    EXPECT_TRUE(pdf.contains(titulo)) << titulo.toStdString() << "\n" << pdf.toStdString();
}

// Manejo › "Central de Análise" on the demonstration farm entered from the menu of the program
// started on a fresh data folder: the sows' stock graph (item 4 of the first group) counts the
// farm's sows from each one's state on each day of the period.
TEST_F(CentralAnaliseTela, EstoqueDeMatrizesNaGranjaDemonstracao) {
    double media = -1;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TfmrGrafManejoNovo* j = EstoqueDaDemonstracao(menu);
        ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
        EXPECT_EQ(j->ItemID(), 4);
        media = j->GraficoPeriodo()->Meta.ValorMedia;
        if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && QDir().mkpath(fotos))
            menu.grab().save(fotos + QStringLiteral("/CentralAnalise_estoque_demonstracao.png"));
        j->close();
        ProgramaTeste::Processa();
    });
    EXPECT_GT(media, 0) << mensagens.join(" | ").toStdString();
}

// The same graph in its complete mode ("Estoque" › "Completo"): the females of each day are
// written for the period and the breakdown beside the series shares them out, its shares
// adding up to 100.
TEST_F(CentralAnaliseTela, EstoqueCompletoNaGranjaDemonstracao) {
    double media = -1, soma = 0;
    int grupos = 0;
    bool gerado = false, agrupadoVisivel = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TfmrGrafManejoNovo* j = EstoqueDaDemonstracao(menu);
        ASSERT_NE(j, nullptr) << mensagens.join(" | ").toStdString();
        ASSERT_EQ(j->ItemID(), 4);
        j->rgOpcaoEstoque->SetItemIndex(1);
        j->rgOpcaoEstoqueClick();
        ProgramaTeste::Processa();
        gerado = j->EstoqueCompletoGerado;
        agrupadoVisivel = !j->pnPainelGrafAgrupado->isHidden();
        media = j->GraficoPeriodo()->Meta.ValorMedia;
        const TvdQuery& q = *j->qyGrafAgrupado;
        const int perc = q.IndiceCampo(QStringLiteral("perc"));
        grupos = q.RecordCount();
        for (int l = 0; perc >= 0 && l < grupos; ++l) soma += q.Valor(l, perc).toDouble();
        if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && QDir().mkpath(fotos))
            menu.grab().save(fotos + QStringLiteral("/CentralAnalise_estoque_completo_demonstracao.png"));
        j->close();
        ProgramaTeste::Processa();
    });
    EXPECT_TRUE(gerado);
    EXPECT_TRUE(agrupadoVisivel);
    EXPECT_GT(media, 0) << mensagens.join(" | ").toStdString();
    EXPECT_GT(grupos, 1);
    EXPECT_NEAR(soma, 100, 1e-9);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

}  // namespace
