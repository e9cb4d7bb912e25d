// The partner Peltrin's main window in the started program (form.custom names it), on the
// database its first start made: Utilitários › "Configuração do Peltrin" opens the settings,
// which keep the folder and the automatic flag and write the file on demand; the next start
// writes "Peltrin.txt" once, after its login.
#include "customers/peltrin/forms/TfcusPeltrinConfig.h"
#include "customers/peltrin/forms/TfcusPeltrinMenu.h"

#include "core/db/vdConnection.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Starts the program twice over the same environment. In the first run the settings window is
// opened from the menu twice, once to store the folder and the automatic flag and once to write
// the file by hand. In the second run the stored settings should make the login write the file.
// The file is deleted between these stages, so each time it is found again it must have been newly
// written.
class ProgramaPeltrin : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        ProgramaTeste::TProgramaIniciado::SetUp();
        // Written before the program starts, as the custom main window has to be chosen at
        // startup.
        amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrMenu;fcusPeltrinMenu\r\n"));
    }
    void TearDown() override {
        // The hook is static and would outlive the test, while its lambdas hold references to the
        // test's local variables. Clearing it keeps a later call from reaching them.
        TfcusPeltrinConfig::OnEscolhePasta = nullptr;
        ProgramaTeste::TProgramaIniciado::TearDown();
    }
    // Opens the settings from the menu entry and runs `usa` on the modal window.
    bool configura(QAction* item, const std::function<void(TfcusPeltrinConfig&)>& usa) {
        bool aberta = false;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* j = qobject_cast<TfcusPeltrinConfig*>(QApplication::activeModalWidget());
            if (!j || aberta) return;
            aberta = true;
            // Stopped before the callback, as that may process events itself and a further tick
            // would come in the middle of it.
            vigia.stop();
            usa(*j);
            // A callback that confirmed has already closed the window. Otherwise it is rejected
            // here, or trigger would stay blocked.
            if (j->isVisible()) j->reject();
        });
        vigia.start();
        item->trigger();
        // Covers the case in which the window was not found and the timer is still running.
        vigia.stop();
        ProgramaTeste::Processa();
        return aberta;
    }
    static QStringList linha(TvdConnection& c, const QString& granja) {
        QSqlQuery q = c.Executa(QStringLiteral("SELECT caminhoArq, flAutomatico FROM ecusPeltrinConfig WHERE cdEmpresa = ") + granja);
        // A single element, so a missing row cannot equal the expected pair of folder and flag.
        if (!q.next()) return {QStringLiteral("<sem linha>")};
        return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    }
};

TEST_F(ProgramaPeltrin, ConfiguraEGeraNaPartidaUmaVezPorExecucao) {
    // Lives in the test body, not in a run's lambda, because the second run must still find the
    // folder stored by the first.
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Peltrin.txt"));
    QString titulo, caminhoInicial, aposCancelar, aposEscolher, rotuloGerando, tituloDialogo;
    QStringList semSuino, guardada, mensagensGerar;
    bool menuPeltrin = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        menuPeltrin = qobject_cast<TfcusPeltrinMenu*>(&menu) != nullptr;
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        auto* item = menu.findChild<QAction*>(QStringLiteral("ConfigurarPeltrin1"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QStringLiteral("Configuração do Peltrin"));
        EXPECT_TRUE(menu.PopupUtilitarios->actions().contains(item));
        mensagens.clear();
        ASSERT_TRUE(configura(item, [&](TfcusPeltrinConfig& j) {
            titulo = j.windowTitle();
            caminhoInicial = j.edtCaminhoArquivo->text();
            // A known text, so that a cancelled choice can be seen to leave the field alone.
            j.edtCaminhoArquivo->setText(QStringLiteral("/antes"));
            // An empty path plays the cancelled dialog; the title is kept for checking.
            TfcusPeltrinConfig::OnEscolhePasta = [&](QWidget*, const QString& t, const QString&) {
                tituloDialogo = t;
                return QString();
            };
            j.btnCaminhoArquivo->click();
            aposCancelar = j.edtCaminhoArquivo->text();
            TfcusPeltrinConfig::OnEscolhePasta = [&](QWidget*, const QString&, const QString&) { return pasta.path(); };
            j.btnCaminhoArquivo->click();
            aposEscolher = j.edtCaminhoArquivo->text();
            // the farm has no sow yet: no file and no message
            j.btnGerarArquivo->click();
            semSuino = mensagens;
            // The first option means automatic: it is stored as "S" and comes back as index 0 at
            // the next opening.
            j.rgGerarAutomatico->SetItemIndex(0);
            j.btConfirmar->click();
        })) << "a janela não abriu";
        // The folder was already chosen when the button was clicked, so the absence of the file
        // comes from the farm having no sow.
        EXPECT_FALSE(QFile::exists(arquivo));
        guardada = linha(c, granja);

        // with an active sow the window writes the file on demand
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, dtEntrada, nuCiclos, flSituacao, flEstadoReprodutivo) "
                                        "VALUES (GEN_ID(SEQ_EMRMATRIZ, 1), %1, 'P77', '%2', 0, 'A', 'V')")
                             .arg(granja, QDate::currentDate().addDays(-20).toString(Qt::ISODate)));
        mensagens.clear();
        ASSERT_TRUE(configura(item, [&](TfcusPeltrinConfig& j) {
            EXPECT_EQ(j.rgGerarAutomatico->ItemIndex(), 0);
            // Stored with forward slashes and shown with the platform's separators, hence the two
            // forms compared in this test.
            EXPECT_EQ(j.edtCaminhoArquivo->text(), QDir::toNativeSeparators(pasta.path() + QLatin1Char('/')));
            j.btnGerarArquivo->click();
            // The caption is read after the click returns, so it must be back to its resting text.
            rotuloGerando = j.lblGerarArquivo->text();
        }));
        mensagensGerar = mensagens;
    });
    EXPECT_TRUE(menuPeltrin);
    EXPECT_EQ(titulo, QStringLiteral("Configurar Peltrin"));
    EXPECT_TRUE(caminhoInicial.isEmpty()) << caminhoInicial.toStdString();
    EXPECT_EQ(tituloDialogo, QStringLiteral("Selecionar Pasta onde será gerado o arquivo Peltrin"));
    EXPECT_EQ(aposCancelar, QStringLiteral("/antes"));
    EXPECT_EQ(aposEscolher, QDir::toNativeSeparators(pasta.path() + QLatin1Char('/')));
    EXPECT_TRUE(semSuino.isEmpty()) << semSuino.join(" | ").toStdString();
    EXPECT_EQ(guardada, (QStringList{pasta.path() + QLatin1Char('/'), QStringLiteral("S")}));
    EXPECT_EQ(mensagensGerar, QStringList{QStringLiteral("Arquivo gerado com sucesso!")});
    EXPECT_EQ(rotuloGerando, QStringLiteral("Gerar Arquivo"));
    ASSERT_TRUE(QFile::exists(arquivo));
    // Removed so that its presence in the next run can come from nothing but the login.
    ASSERT_TRUE(QFile::remove(arquivo));

    // the next start: the file is written after its login, and not again at a second login
    bool entrou = false, escritoNaEntrada = false, escritoDeNovo = true;
    mensagens.clear();
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  // Logs in on the login window already open and returns whether it closed. Events
                  // are processed before looking for it and again after confirming, to let pending
                  // work finish.
                  const auto entra = [&] {
                      ProgramaTeste::Processa();
                      auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
                      if (!login) return false;
                      login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
                      login->ebSenha->setText(ProgramaTeste::kSenha);
                      login->btConfirmarClick();
                      ProgramaTeste::Processa();
                      return menu.FormLoginAberto() == nullptr;
                  };
                  entrou = entra();
                  escritoNaEntrada = QFile::exists(arquivo);
                  // Deleted within the same run: if the second login wrote again, the file would
                  // be back.
                  QFile::remove(arquivo);
                  menu.IniciaLogin(false);
                  entra();
                  escritoDeNovo = QFile::exists(arquivo);
              }),
              0);
    EXPECT_TRUE(entrou) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(escritoNaEntrada);
    EXPECT_FALSE(escritoDeNovo);
    // The automatic writing is silent, unlike the button, which announces its success.
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

}  // namespace
