// The dashboard's documents and favourites as a new user meets them in the program started by its
// own start on the database its first run made: a previewed report lands in the recent documents
// and is saved by the title bar's button; a favourite of the report centre opens from the
// favourites page; the data checks answer and their report link reaches the report centre.
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "reports/centre/FavoritosRelManejo.h"
#include "support/JanelaAberta.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/reports/fvdFormPreview2002.h"

#include "core/db/vdConnection.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QStandardItem>
#include <QTabWidget>
#include <QTreeView>

namespace {

class DocumentosPainelPrograma : public ProgramaTeste::TProgramaIniciado {};

void clica(QWidget* w) {
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
    ProgramaTeste::Processa();
}

TEST_F(DocumentosPainelPrograma, PreviaVaiAosDocumentosEFavoritoAbrePeloPainel) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ProgramaTeste::Processa();
        auto* p = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(p, nullptr) << mensagens.join(" | ").toStdString();
        EXPECT_EQ(p->NoRecentes()->text(), "Documentos Recentes (últimos 5)");
        EXPECT_EQ(p->NoSalvos()->text(), "Documentos Salvos (últimos 5)");
        EXPECT_EQ(p->NoRecentes()->rowCount(), 0);
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_NE(c, nullptr);
        // A gilt of the farm, as its registration writes it, and its list previewed from the dashboard.
        c->ExecutaComando(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (9102, 'RACA DOC', 'A')"));
        c->ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtNascimento, dtEntrada, nuCiclos, "
                                         "flEstadoReprodutivo, flSituacao, flMaeDeLeite, flCompraGestante) VALUES (9102, ") +
                          vdAplicacao.GetEmpresa() + QStringLiteral(", 9102, 'GD12', '2024-01-10', '2024-06-01', 0, 'V', 'A', 'N', 'N')"));
        p->btReproducao->Click();
        ProgramaTeste::Processa();
        QString titulo;
        ASSERT_TRUE(AoMostrar<TfvdFormPreview2002>([&] { clica(p->lbEstoqueLeitoas); },
                                                   [&](TfvdFormPreview2002& previa) { titulo = previa.Documento().titulo; }))
            << mensagens.join(" | ").toStdString();
        ProgramaTeste::Processa();
        ASSERT_EQ(p->NoRecentes()->rowCount(), 1) << titulo.toStdString();
        QStandardItem* doc = p->NoRecentes()->child(0);
        EXPECT_FALSE(doc->text().isEmpty());
        // saved by the title bar's button
        p->tvHistRel->setCurrentIndex(doc->index());
        p->btSalvarHist->Click();
        ProgramaTeste::Processa();
        EXPECT_EQ(p->NoRecentes()->rowCount(), 0);
        ASSERT_EQ(p->NoSalvos()->rowCount(), 1);
        QSqlQuery q = c->Executa(QStringLiteral("SELECT FLPERMANENTE FROM EMRHISTORICORELATORIO"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), "S");

        // The task list marked a favourite in the report centre opens from the favourites page.
        ASSERT_TRUE(MarcaFavoritoRelManejo(*c, vdAplicacao.GetEmpresa().toInt(), vdAplicacao.GetcdUsuario().toInt(),
                                           {71, QStringLiteral("Lista de Tarefas"), 7, 0}));
        mensagens.clear();
        p->btFavoritos->Click();
        ProgramaTeste::Processa();
        EXPECT_EQ(p->PageControl1->currentWidget(), p->tabFavoritos);
        EXPECT_EQ(p->lbRelatorio[0]->text(), "Lista de Tarefas");
        EXPECT_TRUE(p->imgRel[0]->isVisible());
        EXPECT_TRUE(p->lbRelatorio[1]->text().isEmpty());
        // the gilt is past its covering age: the checks light up
        EXPECT_TRUE(p->lbInconsistente->isVisible()) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(p->lbConsistente->isVisible());
        mensagens.clear();
        clica(p->lbRelatorio[0]);
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(QStringLiteral("Este relatório favorito não está mais disponível.")));
        // the inconsistency report previews through the report centre
        mensagens.clear();
        QString texto;
        const bool previu = AoMostrar<TfvdFormPreview2002>([&] { clica(p->lbRelatorioInconsistencia); },
                                                           [&](TfvdFormPreview2002& previa) {
                                                               for (const auto& pg : previa.Documento().paginas)
                                                                   for (const auto& item : pg.itens) texto += item.texto + QLatin1Char(' ');
                                                           });
        EXPECT_TRUE(previu) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("GD12"))) << texto.toStdString();
    });
}

}  // namespace
