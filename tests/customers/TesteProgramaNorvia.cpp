// "Exportar dados - Norvia" in the started program, on the database and the farm its first start
// made: the entry shows once the farm uses the export, opens the window, each check stops with
// its message on its control, and an export ends with its message and files.
#include "customers/norvia/forms/TfcusExportadorNorviaQalvi.h"

#include "core/db/vdConnection.h"
#include "core/util/Pastas.h"
#include "support/ValoresBanco.h"
#include "AbrePeloMenu.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdSearch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <QTreeView>

namespace {

// Runs the export window twice in one program run, with the database changed between the two. The
// first opening breaks one input at a time and gathers the messages and the focused controls,
// ending at the missing serial number. The second opening, after the serial is set, covers an
// empty period and then a successful export. Both openings write to the same temporary folder,
// which must be empty after the first and hold one file after the second.
class ProgramaNorvia : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ProgramaNorvia, ExportarDadosNorviaPeloMenuChecaEExporta) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        QAction* item = menu.findChild<QAction*>(QStringLiteral("ExportarDadosParaNorviaQalvi"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Exportar dados - Norvia"));
        // Checked before the flag is set, so the later check proves that the flag and the new call
        // to ConfiguraItensIntegracao brought the entry up.
        EXPECT_FALSE(item->isVisible());
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flUtilizaExportadorNorviaQalvi = 'S' WHERE cdEmpresa = ") + granja);
        menu.ConfiguraItensIntegracao();
        EXPECT_TRUE(item->isVisible());

        // a sow that entered last month: the one event of the farm
        const QDate mesPassado = QDate::currentDate().addMonths(-1);
        // The 10th lies inside any month, so the sow falls within the period the window proposes,
        // from the first to the last day of last month.
        const QDate entrada(mesPassado.year(), mesPassado.month(), 10);
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, dtEntrada, nuCiclos, flSituacao, "
                                        "flEstadoReprodutivo) VALUES (GEN_ID(SEQ_EMRMATRIZ, 1), %1, 'N77', '%2', 0, 'A', 'V')")
                             .arg(granja, entrada.toString(Qt::ISODate)));
        QTemporaryDir destino;

        // Opens the window from its menu entry and runs `usa` on it once it shows; closes it after.
        const auto abre = [&](const std::function<void(TfcusExportadorNorviaQalvi&)>& usa) {
            return AbrePeloMenu<TfcusExportadorNorviaQalvi>(menu, item, usa);
        };

        QStringList focos;
        QString titulo, pastaProposta, inicio, fim, granjaProposta;
        mensagens.clear();
        ASSERT_TRUE(abre([&](TfcusExportadorNorviaQalvi& j) {
            titulo = j.windowTitle();
            granjaProposta = j.seGranja->text();
            inicio = j.daInicial->text();
            fim = j.daFinal->text();
            pastaProposta = j.edCaminho->text();
            // Confirms and notes where the focus was left. QWidget::focusWidget gives the child
            // that would hold the focus in this window, so the answer does not depend on the
            // window being active on the desktop.
            const auto confirma = [&] {
                j.btConfirmar->click();
                QWidget* f = j.focusWidget();
                focos << (f ? f->objectName() : QStringLiteral("<nenhum>"));
            };
            // From here each step breaks one field, confirms, and repairs it before the next step.
            // Without the repair an earlier check would stop the click again and the later ones
            // would not be reached.
            j.seGranja->Clear();
            confirma();
            j.seGranja->PesquisaCodigo(granja);
            // The proposed dates are kept so they can be put back, and swapped for the reversed
            // period.
            const QString i = j.daInicial->text(), f = j.daFinal->text();
            j.daInicial->setText({});
            confirma();
            j.daInicial->setText(i);
            j.daFinal->setText({});
            confirma();
            // Swaps the ends: for a proposed 01/02 to 29/02 the window now holds 29/02 to 01/02,
            // both filled, so the order check is the one that stops.
            j.daFinal->setText(i);
            j.daInicial->setText(f);
            confirma();
            j.daInicial->setText(i);
            j.daFinal->setText(f);
            // On Linux /proc exists but takes no new files, even from an administrator, so this
            // reaches the write check rather than a missing folder.
            j.SelecionaPasta(QStringLiteral("/proc"));
            confirma();
            // the first start's database has no serial until the installation is registered
            j.SelecionaPasta(destino.path());
            // Clicked directly, not through confirma: the focus is not recorded here, which is why
            // focos has five names and semSerie six messages.
            j.btConfirmar->click();
        })) << "a janela não abriu";
        // Copied now because mensagens is cleared before the second opening.
        const QStringList semSerie = mensagens;
        EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());

        // registered: the serial is there and the export goes through
        c.ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = '12345'"));
        mensagens.clear();
        ASSERT_TRUE(abre([&](TfcusExportadorNorviaQalvi& j) {
            j.SelecionaPasta(destino.path());
            const QString i = j.daInicial->text(), f = j.daFinal->text();
            // Moves the period about two years back, long before the sow's entry, so the export
            // finds nothing. The proposed dates are then restored and the second click finds her.
            j.DefinePeriodoPadrao(QDate::currentDate().addYears(-2));
            j.btConfirmar->click();
            j.daInicial->setText(i);
            j.daFinal->setText(f);
            j.btConfirmar->click();
            // A picture of the window is saved to the temporary folder when MIREL_CAPTURA is set;
            // it has no part in the checks.
            if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) j.grab().save(QDir::temp().filePath(QStringLiteral("exportador_norvia.png")));
        }));
        EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Não foram encontrados lançamentos no período."),
                                          QStringLiteral("Exportação finalizada com sucesso.")}));

        EXPECT_EQ(titulo, QStringLiteral("Exportador Norvia"));
        EXPECT_FALSE(granjaProposta.trimmed().isEmpty());
        // Rebuilds the expected period from its first day. With today at 15/03/2024 that is
        // 01/02/2024, and one month on less one day gives 29/02/2024.
        const QDate primeiro(mesPassado.year(), mesPassado.month(), 1);
        EXPECT_EQ(inicio, primeiro.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(fim, primeiro.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(pastaProposta, QDir(Pastas::Dados()).absolutePath() + QStringLiteral("/Dados Norvia/"));
        EXPECT_TRUE(QDir(Pastas::Dados() + QStringLiteral("Dados Norvia")).exists());

        const QStringList esperadas = {
            QStringLiteral("Selecione uma granja para realizar a exportação."),
            QStringLiteral("A data inicial não pode estar vazia"),
            QStringLiteral("A data final não pode estar vazia"),
            QStringLiteral("\"Período\" inicial não pode ser maior que \"Período\" final."),
            QStringLiteral("Não é possível gravar na pasta \"/proc/\".\rVerifique se a pasta existe e se você tem permissão de escrita."),
        };
        // The five checks and the serial message make six. A longer list passes here and fails in
        // the comparison of the tail below.
        ASSERT_GE(semSerie.size(), 6) << semSerie.join(" | ").toStdString();
        EXPECT_EQ(semSerie.mid(0, 5), esperadas);
        EXPECT_EQ(focos, (QStringList{QStringLiteral("seGranja"), QStringLiteral("daInicial"), QStringLiteral("daFinal"),
                                      QStringLiteral("daInicial"), QStringLiteral("tvCaminho")}));
        EXPECT_EQ(semSerie.mid(5), QStringList{QStringLiteral("O número de série deste banco de dados está em branco")});
        const QStringList arquivos = QDir(destino.path()).entryList(QDir::Files);
        // Must stop the lambda on any other count, because the next check indexes the first name.
        ASSERT_EQ(arquivos.size(), 1) << arquivos.join(' ').toStdString();
        // The name starts with the serial and the farm code padded to three digits: farm 1 gives
        // "12345001IDENTIFICACAO_PLANTEL-".
        EXPECT_TRUE(arquivos[0].startsWith(QStringLiteral("12345") + granja.rightJustified(3, QLatin1Char('0')) + QStringLiteral("IDENTIFICACAO_PLANTEL-")))
            << arquivos[0].toStdString();
    });
}

}  // namespace
