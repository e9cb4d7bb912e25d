// "Exportar dados - Osmarin" in the started program, on the database and the farm its first
// start made: the entry shows once the farm uses the export, the window proposes last month and
// the breeder's name kept in Sistema.ini, and Confirmar writes the day's file.
#include "customers/osmarin/ExportacaoOsmarin.h"
#include "customers/osmarin/forms/TfmrExportadorOsmarin.h"

#include "core/db/vdConnection.h"
#include "core/util/SistemaIni.h"
#include "core/util/Win1252.h"
#include "AbrePeloMenu.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Takes the export from the hidden menu entry to the bytes of the file in a single opening of the
// window. The farm flag and the breeder's name are stored first, because the entry and the window
// draw on them. The window's fields are copied while it is open, then compared with the program's
// own period function and with a path built here. The file is finally read back and split into its
// lines.
class ProgramaOsmarin : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ProgramaOsmarin, ExportarDadosOsmarinPeloMenuGravaALinhaDoMes) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        QAction* item = menu.findChild<QAction*>(QStringLiteral("fmrExportadorOsmarin"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Exportar dados - Osmarin"));
        EXPECT_FALSE(item->isVisible());
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flUtilizaExportadorOsmarin = 'S' WHERE cdEmpresa = ") + granja);
        menu.ConfiguraItensIntegracao();
        EXPECT_TRUE(item->isVisible());
        // Written before the window is opened, so that the name is there to be proposed.
        GravaIniSistema(QStringLiteral("ExportadorOsmarin"), QStringLiteral("NomeCriador"), QStringLiteral("CRIADOR OSMARIN"));
        QTemporaryDir destino;

        QString ano, mes, nome, caminhoInicial, caminho;
        mensagens.clear();
        ASSERT_TRUE(AbrePeloMenu<TfmrExportadorOsmarin>(menu, item, [&](TfmrExportadorOsmarin& j) {
            ano = j.edFiltroAno->text();
            mes = j.cbFiltroMes->currentText();
            nome = j.edNomeCriador->text();
            caminhoInicial = j.edCaminho->text();
            j.SelecionaPasta(destino.path());
            // Read after the folder is chosen: the field now holds the full file path, not just
            // the folder.
            caminho = j.edCaminho->text();
            j.btConfirmar->click();
            if (!qEnvironmentVariableIsEmpty("MIREL_CAPTURA")) j.grab().save(QDir::temp().filePath(QStringLiteral("exportador_osmarin.png")));
        })) << "a janela não abriu";

        const QDate hoje = QDate::currentDate();
        const TPeriodoOsmarin proposto = PeriodoPadraoOsmarin(hoje);
        EXPECT_EQ(ano, proposto.ano);
        static const char* const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
        // The month counts from 1 and the array from 0, so month 3 reads meses[2], "Março".
        // fromUtf8 is needed for its cedilla.
        EXPECT_EQ(mes, QString::fromUtf8(meses[proposto.mes - 1]));
        EXPECT_EQ(nome, QStringLiteral("CRIADOR OSMARIN"));
        EXPECT_EQ(caminhoInicial, QStringLiteral("c:\\"));
        // The name carries the day of the export, not the exported period: on 5 March 2024 it is
        // GERAL050324.txt.
        const QString esperado = QDir(destino.path()).filePath(QStringLiteral("GERAL") + hoje.toString(QStringLiteral("ddMMyy")) +
                                                               QStringLiteral(".txt"));
        // The field shows the platform's separators, while the path used to open the file keeps
        // Qt's forward slashes.
        EXPECT_EQ(caminho, QDir::toNativeSeparators(esperado));
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação Finalizada com sucesso!")});
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = DecodificaWin1252(f.readAll()).split(QStringLiteral("\r\n"));
        // Header and farm line each end in a line break, so the split leaves an empty third
        // element. A missing final break would give two.
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[0], CabecalhoOsmarin());
        // the farm the first start made has no animals yet
        const QString periodo = proposto.ano + QLatin1Char('-') + QStringLiteral("%1").arg(proposto.mes, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("CRIADOR OSMARIN,,") + periodo + QStringLiteral(",0,0,"))) << linhas[1].toStdString();
        // Empty fields count too. Splitting on commas is enough here because the breeder's name
        // has none.
        EXPECT_EQ(linhas[1].split(QLatin1Char(',')).size(), 12);
    });
}

}  // namespace
