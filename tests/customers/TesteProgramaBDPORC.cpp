// The benchmark export in the started program: the utilities entry opens the window (not the
// not-available message), and an export of the farm the first start made writes its file.
#include "customers/bdporc/forms/TfmrExportadorBDPORC.h"
#include "customers/bdporc/forms/TfmrMapeamentosBDPORC.h"

#include "core/db/vdConnection.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ProgramaBDPORC : public ProgramaTeste::TProgramaIniciado {
protected:
    void TearDown() override {
        TfmrExportadorBDPORC::OnConectadoInternet = nullptr;
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
};

TEST_F(ProgramaBDPORC, MenuAbreOExportadorEExportaAGranjaDaPrimeiraExecucao) {
    TfmrExportadorBDPORC::OnConectadoInternet = [] { return false; };
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* entrada = menu.findChild<QAction*>(QStringLiteral("fmrExportadorBDPORC"));
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->text(), QStringLiteral("Exportar dados - BDPORC"));
        const auto usa = [&](TfmrExportadorBDPORC& janela) {
            TfmrExportadorBDPORC* aberta = &janela;
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
            EXPECT_EQ(aberta->CodigoGranja(), vdAplicacao.GetEmpresa());

            // the mapping opens modal from the list and closes by Cancelar, the export window staying
            QString titulo;
            QTimer vigia;
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* m = qobject_cast<TfmrMapeamentosBDPORC*>(QApplication::activeModalWidget());
                if (!m) return;
                vigia.stop();
                titulo = m->stOperacaoTela->text();
                m->btCancelar->click();
            });
            vigia.start();
            aberta->ListViewMap->setCurrentRow(0);
            aberta->ListViewMapDblClick();
            vigia.stop();
            ProgramaTeste::Processa();
            EXPECT_EQ(titulo, QStringLiteral("Mapeo de Razas"));
            EXPECT_TRUE(aberta->isVisible());

            QTemporaryDir pasta;
            aberta->SelecionaPasta(pasta.path());
            // a database the first start made has no installation serial yet: nothing is written
            aberta->btConfirmar->click();
            EXPECT_EQ(mensagens, QStringList{QStringLiteral("No se informó al número de serie de esta base de datos")});
            EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
            // once the installation has its serial the farm (no animals yet) exports
            vdAplicacao.GetADOConnection()->ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = 'MRL-998877'"));
            mensagens.clear();
            aberta->btConfirmar->click();
            EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação finalizada com sucesso")});
            const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
            ASSERT_EQ(arquivos.size(), 1);
            EXPECT_TRUE(arquivos[0].startsWith(QStringLiteral("COL-%1").arg(vdAplicacao.GetEmpresa().toInt(), 2, 10, QLatin1Char('0')) +
                                               QStringLiteral("998877-")))
                << arquivos[0].toStdString();
            EXPECT_EQ(QFileInfo(pasta.filePath(arquivos[0])).size(), 0);
        };
        mensagens.clear();
        // the entry opens the window modal: it is used from inside its run
        bool usada = false;
        QTimer::singleShot(0, [&] {
            auto* aberta = qobject_cast<TfmrExportadorBDPORC*>(QApplication::activeModalWidget());
            if (!aberta) {
                if (QWidget* outra = QApplication::activeModalWidget()) outra->close();
                return;
            }
            usada = true;
            usa(*aberta);
            aberta->close();
        });
        entrada->trigger();
        ProgramaTeste::Processa();
        EXPECT_TRUE(usada) << mensagens.join(" | ").toStdString();
    });
}

}  // namespace
