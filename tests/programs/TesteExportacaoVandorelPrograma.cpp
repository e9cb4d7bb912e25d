// The championship export through the program's own start, on the database its first run made:
// the Utilities entry opens the export window once the synchronisation integration is available,
// and after login an export that is due goes unseen to Parlavo and is recorded.
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/ExportacaoAutomatica.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/vdComum.h"
#include "ui/main/fmrMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Follows one database through three states: without an integration, with one available and never
// exported, and just exported. The same menu entry opens a different window in the first two, and
// a repeating timer notes the class of each modal window and closes it. The automatic check then
// has to start the communication program twice and write one export record, and a second check has
// to start nothing. The starts are recorded and not executed, and the teardown removes the
// recorder and the program folder.
class ExportacaoVandorelPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    // The recorder refers to a list local to the test body, so it must not outlive the test. It
    // goes before the base class takes the program's environment down.
    void TearDown() override {
        Parlavo::DefineIniciador({});
        Parlavo::DefinePastaPrograma({});
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
    // Commits before returning, so the row is already permanent when the menu entry or the export
    // check looks for it.
    static void executa(TvdConnection& c, const QString& sql) {
        TEscopoTransacao t(c, QStringLiteral("teste"));
        c.ExecutaComando(sql);
        t.Commit();
    }
    // Returns an empty string for no row as well as for NULL, so callers cannot tell the two
    // apart.
    static QString um(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
};

TEST_F(ExportacaoVandorelPrograma, EntradaAbreAJanelaEAExportacaoVencidaAposOLoginVaiAoParlavo) {
    QList<Parlavo::TComando> comandos;
    QDir().mkpath(amb.Arquivo(QStringLiteral("programa")));
    // The file only has to exist under the program's name in the folder. The recorder below takes
    // the start, so the script is not run.
    amb.EscreveArquivo(QStringLiteral("programa/parlavo"), QStringLiteral("#!/bin/sh\n"));
    Parlavo::DefinePastaPrograma(amb.Arquivo(QStringLiteral("programa")));
    Parlavo::DefineIniciador([&](const Parlavo::TComando& c) {
        comandos << c;
        return true;
    });
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        QString aberto;
        QTimer vigia;
        // The timer polls every 20 ms because the trigger does not return while a modal window is
        // up. It is stopped after each trigger so that it closes nothing later on.
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                aberto = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        // without the synchronisation integration the older championship export
        mensagens.clear();
        vigia.start();
        menu.miExportarRanking->trigger();
        ProgramaTeste::Processa();
        vigia.stop();
        EXPECT_EQ(aberto, QStringLiteral("TfrkgFormExportaCentral"));
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();

        executa(c, QStringLiteral("INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel, "
                                  "nuDiasFrequenciaEnvio, nuDiasFrequenciaEnvioInternet) VALUES (1, 'PARCEIRO', 'S', 7, 7)"));
        executa(c, QStringLiteral("UPDATE emrConfig SET nuSerie = '777'"));
        // Cleared so that the class name noted in the first round cannot satisfy the second check.
        aberto.clear();
        vigia.start();
        mensagens.clear();
        menu.miExportarRanking->trigger();
        ProgramaTeste::Processa();
        vigia.stop();
        EXPECT_EQ(aberto, QStringLiteral("TfmrFormExportaVandorel"));
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();

        // never exported, a system available, online: due, and sent at once
        const QString empresa = vdAplicacao.GetEmpresa();
        const QString guid = um(c, QStringLiteral("SELECT GUID FROM emrEmpresa WHERE cdEmpresa = ") + empresa);
        menu.OnConectadoInternet = [] { return true; };
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutaManutencaoInterno"), QStringLiteral("S"));
        menu.VerificaExportacaoAutomatica();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        ASSERT_EQ(comandos.size(), 2);
        // The order counts: the XML goes first with code 3 and the record file second with code 1.
        EXPECT_EQ(comandos[0].argumentos.value(0), QStringLiteral("3"));
        EXPECT_TRUE(comandos[0].argumentos.value(5).endsWith(QStringLiteral(".XML")));
        EXPECT_EQ(comandos[1].argumentos.value(0), QStringLiteral("1"));
        EXPECT_TRUE(comandos[1].argumentos.value(5).endsWith(QStringLiteral(".vdr")));
        for (const Parlavo::TComando& k : comandos) {
            EXPECT_EQ(k.argumentos.value(1), QStringLiteral("777"));
            EXPECT_EQ(k.argumentos.value(7), QStringLiteral("TRUE"));
            // A farm without a GUID is sent as a single blank, which keeps the argument in its
            // position.
            EXPECT_EQ(k.argumentos.value(8), guid.isEmpty() ? QStringLiteral(" ") : guid);
            EXPECT_TRUE(QFileInfo::exists(k.argumentos.value(4))) << k.argumentos.value(4).toStdString();
        }
        // The month is worked out from the program's own date, as the record is, and not from the
        // system clock directly.
        const TMesReferencia mes = MesReferenciaExportacao(HojePrograma());
        EXPECT_EQ(um(c, QStringLiteral("SELECT COUNT(*) FROM emrExportacao WHERE cdEmpresa = %1 AND MesReferencia = '%2' AND "
                                       "AnoReferencia = '%3'")
                            .arg(empresa)
                            .arg(mes.mes)
                            .arg(mes.ano)),
                  QStringLiteral("1"));
        EXPECT_EQ(vdAplicacao.GetEmpresa(), empresa);

        // the next login: exported today, the interval not yet passed
        comandos.clear();
        // The integration row allows 7 days between exports and the record dates from today, so
        // nothing is due although the machine is still online.
        menu.VerificaExportacaoAutomatica();
        EXPECT_TRUE(comandos.isEmpty());
        GravaIniSistema(QStringLiteral("Backup"), QStringLiteral("ExecutaManutencaoInterno"), QStringLiteral("N"));
    });
}

}  // namespace
