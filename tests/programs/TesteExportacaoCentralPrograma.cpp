// The championship export of the older format in the running program: the menu entry opens its
// window, which exports the participating farm of a first start into the chosen folder, and the
// automatic export after login sends each farm's record file through the communication program.
#include "central/TfrkgFormExportaCentral.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/SistemaIni.h"
#include "graphs/dashboard/TfrmPainelMirel.h"
#include "programs/ProgramaTeste.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Runs the older export along three paths: the menu entry, the dashboard link and the automatic
// export after login. One helper turns the export records into short strings and the other builds
// the string expected for last month, so the tests compare lists of the same shape. The window
// opened by the first two paths holds the caller until it closes, so a timer queued beforehand
// works inside it and closes it. The third path swaps the start of the communication program for a
// recorder and compares the starts with the farms in the database.
class ExportacaoCentralPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    // Gives one string per record in key order, such as "1 3/2025 M". The outer trim drops the
    // blank left when flTipoExportacao is empty, which turns "1 3/2025 " into "1 3/2025".
    QStringList exportacoes() {
        QStringList r;
        QSqlQuery q = vdAplicacao.GetADOConnection()->Executa(
            QStringLiteral("SELECT cdEmpresa, MesReferencia, AnoReferencia, flTipoExportacao FROM emrExportacao ORDER BY cdExportacao"));
        while (q.next())
            r << QStringLiteral("%1 %2/%3 %4").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                                   q.value(2).toString().trimmed(), q.value(3).toString().trimmed())
                     .trimmed();
        return r;
    }
    // The month has no leading zero and the year follows it: in January 2025 the result reads
    // 12/2024. An empty tipo leaves a trailing blank, which the caller has to trim.
    static QString mesAnterior(const QString& cdEmpresa, const QString& tipo) {
        const QDate d = QDate::currentDate().addMonths(-1);
        return QStringLiteral("%1 %2/%3 %4").arg(cdEmpresa).arg(d.month()).arg(d.year()).arg(tipo);
    }
};

TEST_F(ExportacaoCentralPrograma, MenuAbreAJanelaQueExportaAGranjaParticipanteParaAPasta) {
    const QString destino = amb.Arquivo(QStringLiteral("destino"));
    // The folder is made for this test alone, so the later count of exactly one file speaks for
    // this export only.
    QDir().mkpath(destino);
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString cdEmpresa = vdAplicacao.GetEmpresa();
        c.ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = '4242'"));
        c.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flParticipaRanking = 'S' WHERE cdEmpresa = ") + cdEmpresa);
        // the inconsistency question, if the new farm has any, is answered "send anyway"
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            // Confirmations get 6 and everything else gets 1, so no message waits for a user in
            // the middle of the export.
            return tipo == TvdMsgType::vdmtConfirm ? 6 : 1;
        });
        EXPECT_TRUE(FormularioDisponivel(QStringLiteral("frkgFormExportaCentral")));
        bool aberta = false;
        QString status;
        // The timer must be queued before the trigger, because the trigger returns only after the
        // window closes. It then fires in the window's own event loop.
        QTimer::singleShot(0, &menu, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<TfrkgFormExportaCentral*>(w);
                if (!f || !f->isVisible()) continue;
                aberta = true;
                EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Exportação de Dados - VANDOREL"));
                f->rbAteData->setChecked(true);
                f->rbPasta->setChecked(true);
                f->edDiretorio->setText(destino);
                f->ExportaGranjas();
                // The label is copied before close, so the later check does not depend on the
                // window still existing.
                status = f->lbExportacao->text();
                f->close();
            }
        });
        menu.miExportarRanking->trigger();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(status, QStringLiteral("Exportação finalizada com sucesso")) << mensagens.join(" | ").toStdString();
        const QStringList zips = QDir(destino).entryList(QDir::Files);
        ASSERT_EQ(zips.size(), 1);
        // The serial 4242 appears in the name padded with zeros to ten digits.
        EXPECT_TRUE(zips.first().startsWith(QStringLiteral("zip_VandorelMirel0000004242"))) << zips.first().toStdString();
        EXPECT_EQ(exportacoes(), QStringList{mesAnterior(cdEmpresa, QStringLiteral("M"))});
        for (const QString& m : mensagens) EXPECT_FALSE(m.startsWith(QString::fromUtf8("Esta função ainda não está disponível"))) << m.toStdString();
    });
}

TEST_F(ExportacaoCentralPrograma, LinkDoPainelAbreAJanela) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        auto* painel = menu.pnPainelCentral->findChild<TfrmPainelMirel*>(QStringLiteral("frmPainelMirel"));
        ASSERT_NE(painel, nullptr);
        QString titulo;
        QTimer::singleShot(0, &menu, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrkgFormExportaCentral*>(w); f && f->isVisible()) {
                    titulo = f->windowTitle();
                    f->close();
                }
        });
        painel->lbEnvieSeusDadosClick();
        // The title stays empty when no window appeared, so this comparison also proves that the
        // link opened it.
        EXPECT_EQ(titulo, QString::fromUtf8("Exportação de Dados - VANDOREL"));
        for (const QString& m : mensagens) EXPECT_FALSE(m.startsWith(QString::fromUtf8("Esta função ainda não está disponível"))) << m.toStdString();
    });
}

TEST_F(ExportacaoCentralPrograma, ExportacaoAutomaticaEnviaOArquivoDeCadaGranja) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString cdEmpresa = vdAplicacao.GetEmpresa();
        c.ExecutaComando(QStringLiteral("UPDATE emrConfig SET nuSerie = '4242'"));
        QDir().mkpath(amb.Pasta() + QStringLiteral("bin"));
        amb.EscreveArquivo(QStringLiteral("bin/parlavo"), QStringLiteral("#"));
        Parlavo::DefinePastaPrograma(amb.Pasta() + QStringLiteral("bin"));
        std::vector<Parlavo::TComando> iniciados;
        // The recorder returns true, as a successful start would, and no process is launched.
        Parlavo::DefineIniciador([&](const Parlavo::TComando& cmd) {
            iniciados.push_back(cmd);
            return true;
        });
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutaManutencaoInterno"), QStringLiteral("S"));
        // Both conditions are forced, so the outcome does not depend on the export calendar or on
        // the machine's network.
        menu.OnExportacaoPendente = [] { return true; };
        menu.OnConectadoInternet = [] { return true; };
        menu.VerificaExportacaoAutomatica();
        // The recorder holds a reference to the local list, so it is removed before that list goes
        // out of scope.
        Parlavo::DefineIniciador(nullptr);
        Parlavo::DefinePastaPrograma({});
        QStringList granjas;
        QSqlQuery q = c.Executa(QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa > 0 ORDER BY cdEmpresa"));
        while (q.next()) granjas << q.value(0).toString().trimmed();
        ASSERT_EQ(int(iniciados.size()), int(granjas.size())) << mensagens.join(" | ").toStdString();
        for (const QString& m : mensagens) EXPECT_FALSE(m.startsWith(QString::fromUtf8("Esta função ainda não está disponível"))) << m.toStdString();
        for (size_t i = 0; i < iniciados.size(); ++i) {
            // An argument list that is too short yields an empty string from value(), so it fails
            // the comparison and does not crash the test.
            EXPECT_EQ(iniciados[i].argumentos.value(0), QStringLiteral("1"));
            EXPECT_EQ(iniciados[i].argumentos.value(1), QStringLiteral("4242"));
            const QString arquivo = iniciados[i].argumentos.value(4);
            EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("VandorelMirel0000004242")) && arquivo.endsWith(".vdr"))
                << arquivo.toStdString();
        }
        QStringList esperadas;
        // The automatic export is expected to leave the type blank, hence the empty tipo and the
        // trim, which give "1 3/2025" for farm 1.
        for (const QString& g : granjas) esperadas << mesAnterior(g, {}).trimmed();
        EXPECT_EQ(exportacoes(), esperadas);
        // However many farms were exported, the user must still be in the farm that was open
        // before.
        EXPECT_EQ(vdAplicacao.GetEmpresa(), cdEmpresa);
    });
}

}  // namespace
