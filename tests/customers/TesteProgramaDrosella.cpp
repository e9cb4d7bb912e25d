// The customer Drosella's main window in the started program (form.custom naming it): the
// utilities entry opens the exchange window (not the not-available message); on the database the
// first start made, the mapping windows the export opens are filled in turn, a stock adjustment
// the program wrote is exported, and the exclusion of that launch asks first.
#include "customers/drosella/forms/TfcusDrosellaImportarExportar.h"
#include "customers/drosella/forms/TfcusDrosellaMapeamentos.h"
#include "customers/drosella/forms/TfcusMenuDrosella.h"

#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "finance/AcertoEstoque.h"
#include "registrations/CadMaterial.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/CicloCadastro.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Drives the customer's export from the menu entry to the written text file inside one started
// program, then tries to delete the exported row. The export window is worked from a zero-delay
// timer, while a static hook receives each mapping window, fills it and confirms it. Window titles
// and messages gathered along the way are compared after the menu action returns. Order matters:
// the material and stock exit are committed before the export reads them, and the deletion check
// relies on the export having marked that row.
class ProgramaDrosella : public ProgramaTeste::TProgramaIniciado {
protected:
    // The hook is static and its lambda holds references to locals of the test body, so it is
    // cleared before the base teardown runs; left set, a later call would touch dead variables.
    // The exported-launch flag likewise outlives the test and is put back to false.
    void TearDown() override {
        TfcusDrosellaImportarExportar::OnExecutaMapeamento = nullptr;
        VerificaExportadoIntegradora() = false;
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
};

TEST_F(ProgramaDrosella, MenuDoClienteExportaOAcertoEPerguntaAntesDeExcluirOExportado) {
    // Written before the program starts, because the menu class is already decided when the
    // callback below receives the menu.
    amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrMenu;fcusMenuDrosella\r\n"));
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        ASSERT_NE(qobject_cast<TfcusMenuDrosella*>(&menu), nullptr);
        EXPECT_TRUE(VerificaExportadoIntegradora());
        QAction* entrada = menu.findChild<QAction*>(QStringLiteral("ImportarExportarDrosella"));
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->text(), QStringLiteral("Importar/Exportar Protheus"));
        TvdConnection& c = *vdAplicacao.GetADOConnection();

        // a material and a stock exit of the current farm, through the program's own writers
        TMaterial material;
        // COALESCE turns the NULL of an empty table into 0, so the first code is 1; otherwise it
        // is one above the highest.
        material.cdMaterial = QString::number(ValorInteiro(c, QStringLiteral("SELECT COALESCE(MAX(cdMaterial), 0) + 1 FROM emrMaterial")));
        material.nmMaterial = QStringLiteral("SERINGA");
        material.fases.fill(true);
        {
            // The block ends this transaction scope before the next one opens.
            TEscopoTransacao t(c);
            InsereMaterial(c, material);
            t.Commit();
        }
        TAcertoEstoque saida;
        saida.cdProduto = material.cdMaterial;
        saida.data = QDate::currentDate();
        saida.quantidade = 12.5;
        saida.motivo = QStringLiteral("QUEBRA");
        QString lancamento;
        {
            TEscopoTransacao t(c);
            // The returned key identifies the row in both later queries and in the deletion.
            lancamento = InsereAcertoEstoque(c, FamiliaAcertoMaterial(), saida);
            t.Commit();
        }

        QStringList titulos;
        // A failed ASSERT here leaves only this lambda, not the test; the title list compared
        // later still exposes the missing window.
        TfcusDrosellaImportarExportar::OnExecutaMapeamento = [&](QWidget* w) {
            auto* m = qobject_cast<TfcusDrosellaMapeamentos*>(w);
            ASSERT_NE(m, nullptr);
            titulos << m->stOperacaoTela->text();
            QTableWidget* g = m->gridCadastros;
            for (int i = 0; i < g->rowCount(); ++i) {
                g->setCurrentCell(i, 2);
                // Each code is "P" plus the row's own key, so key 7 becomes P7 and the exported
                // line shows which row every code came from.
                g->item(i, 2)->setText(QStringLiteral("P") + g->item(i, 0)->text());
            }
            m->btConfirmar->click();
        };
        QTemporaryDir pasta;
        bool usada = false;
        // Queued before the trigger below, so it fires in the event loop of the window that the
        // trigger opens.
        QTimer::singleShot(0, [&] {
            TfcusDrosellaImportarExportar* janela = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* j = qobject_cast<TfcusDrosellaImportarExportar*>(w); j && j->isVisible()) janela = j;
            if (!janela) {
                // Closing whatever modal window opened instead lets the trigger return; usada
                // stays false and the assertion after it prints the messages.
                if (QWidget* outra = QApplication::activeModalWidget()) outra->close();
                return;
            }
            usada = true;
            janela->rgOperacao->SetItemIndex(1);
            janela->rgOperacaoClick();
            janela->daDtInicial->SetData(QDate::currentDate().addDays(-1));
            janela->daDtFinal->SetData(QDate::currentDate());
            janela->tvCaminhoClick(pasta.path());
            // each run stops at the first kind without codes, after its mapping window
            for (int vez = 0; vez < 6 && !mensagens.contains(QStringLiteral("Exportação Finalizada com sucesso!")); ++vez)
                janela->btConfirmar->click();
            janela->close();
        });
        entrada->trigger();
        ProgramaTeste::Processa();
        ASSERT_TRUE(usada) << mensagens.join(" | ").toStdString();
        // Five stops, one per mapping window, plus the run that finishes account for the limit of
        // six clicks.
        EXPECT_EQ(titulos, (QStringList{"Mapeamento de Filial", "Mapeamento de Armazem", "Mapeamento de Animais",
                                        "Mapeamento de Tipo Movimento", "Mapeamento de Material"}));
        EXPECT_EQ(mensagens.last(), QStringLiteral("Exportação Finalizada com sucesso!")) << mensagens.join(" | ").toStdString();
        const QString nome = QStringLiteral("ExportarProtheus") + QDate::currentDate().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = arquivo.readAll().split('\n');
        ASSERT_EQ(linhas.size(), 4);  // header, one item, trailer and the end after the last CR LF
        const QString empresa = vdAplicacao.GetEmpresa();
        // Fixed-width line: farm code padded to 8, material code to 15, and the quantity in
        // thousandths over 14 digits, so 12.5 gives 12500 after nine zeros. The CR stays because
        // the split was on LF alone.
        const QString item = QStringLiteral("I") + (QStringLiteral("P") + empresa).leftJustified(8) + QStringLiteral("P2") +
                             QStringLiteral("P7 ") + (QStringLiteral("P") + material.cdMaterial).leftJustified(15) + QStringLiteral("UN") +
                             QStringLiteral("00000000012500") + QString(10, QLatin1Char(' ')) +
                             QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QString(12, QLatin1Char(' ')) + QLatin1Char('\r');
        EXPECT_EQ(QString::fromLatin1(linhas[1]), item);
        EXPECT_EQ(ValorTexto(c, QStringLiteral("SELECT flExportadoIntegradora FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = ") + lancamento),
                  "S");

        // an entry form's exclusion of the exported launch asks first; "Não" keeps it
        mensagens.clear();
        // This replaces the earlier responder, so it must record the text itself; 7 is the "Não"
        // reply.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 7;
        });
        TCicloCadastro ciclo;
        ciclo.SetConexao(&c);
        ciclo.NomeTabela = QStringLiteral("emrLancamentoMaterial");
        ciclo.CampoChave = QStringLiteral("cdLancamentoMaterial");
        ciclo.Operacao = QLatin1Char('E');
        ciclo.ValorChaveAtual = lancamento;
        // The refusal surfaces as this exception, and the count below confirms that the row
        // survived.
        EXPECT_THROW(ciclo.ExecutaExclusao(), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Este lançamento já foi exportado.\r\n\r\nConfirma operação?")});
        EXPECT_EQ(ValorInteiro(c, QStringLiteral("SELECT COUNT(*) FROM emrLancamentoMaterial WHERE cdLancamentoMaterial = ") + lancamento), 1);
    });
}

}  // namespace
