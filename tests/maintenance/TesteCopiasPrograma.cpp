// The backup windows through the program's own start: the Utilities entries make a copy and
// restore it, after which the login is asked again; the first run restores a copy of another
// installation and ends on its login.
#include "core/app/RestauracaoBackup.h"
#include "core/db/BackupFirebird.h"
#include "core/db/vdConnection.h"
#include "maintenance/CopiasSeguranca.h"
#include "maintenance/TfvdFormBackupCria2002.h"
#include "maintenance/TfvdFormBackupRestaura2002.h"
#include "maintenance/TfvdFormBackupRestauraGeral.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdBitBtn.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSqlQuery>

namespace {

// First column of the first row as text; no row and NULL both come back as an empty string.
QString Valor(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    const QString v = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return v;
}

// Finds a Utilities entry by the form name stored in its property, not by its caption, which the
// tests check separately. Returns null when no entry has that name.
QAction* Entrada(TfmrMenu& menu, const QString& nomeForm) {
    for (QAction* a : menu.PopupUtilitarios->actions())
        if (a->property("vdFormName").toString() == nomeForm) return a;
    return nullptr;
}

// Runs `passo` on the modal window of class T once it shows.
template <typename T>
void NaJanelaModal(const std::function<void(T&)>& passo, bool* viu) {
    // Call this before the action that opens the window: the zero timer fires from the event loop,
    // which the modal window itself runs while the caller is blocked. The lambda keeps its own
    // copy of passo but only the pointer viu, so the flag must outlive the timer.
    QTimer::singleShot(0, [passo, viu] {
        // Gives the window 200 rounds of event processing to become the active modal one. If it
        // does not, the step is skipped and *viu keeps its value, which the caller then asserts.
        for (int i = 0; i < 200; ++i) {
            if (auto* janela = qobject_cast<T*>(QApplication::activeModalWidget())) {
                *viu = true;
                passo(*janela);
                return;
            }
            QApplication::processEvents();
        }
    });
}

class CopiasPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        TProgramaIniciado::SetUp();
        // The date question is answered yes; everything else with its first button.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            // Recorded before the answer is chosen, so the tests can look for a message or print
            // them all when a check fails.
            mensagens << t;
            return tipo == TvdMsgType::vdmtConfirm && t.startsWith(QStringLiteral("Essa cópia de segurança")) ? 6 : 1;
        });
        // The flag lives outside the fixture, so it is cleared on both sides of a test; one left
        // set would look like a restore made here.
        DefineRestauracaoRealizada(false);
    }
    void TearDown() override {
        DefineRestauracaoRealizada(false);
        TProgramaIniciado::TearDown();
    }
};

TEST_F(CopiasPrograma, UtilitariosFazemACopiaERestauramComNovoLogin) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection* c = vdAplicacao.GetADOConnection();
        ASSERT_TRUE(c);
        const QString empresa = vdAplicacao.GetEmpresa();
        // Number i fills both %1 marks, so i = 3 inserts code 3 with Id1 'P3'. The four rows are
        // what the restore must bring back.
        for (int i = 1; i <= 4; ++i)
            c->ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, %2, 'P%1')").arg(i).arg(empresa));
        const QString pasta = amb.Arquivo(QStringLiteral("copias"));
        QDir().mkpath(pasta);

        QAction* copia = Entrada(menu, QStringLiteral("fvdFormBackUpCria2002"));
        ASSERT_TRUE(copia);
        EXPECT_EQ(copia->text(), QStringLiteral("&Criar cópia de segurança"));
        bool viuCopia = false;
        NaJanelaModal<TfvdFormBackupCria2002>(
            [&](TfvdFormBackupCria2002& j) {
                EXPECT_TRUE(j.edNomeArquivo->text().startsWith(QStringLiteral("Mirel_")));
                j.DefinePasta(pasta);
                j.edNomeArquivo->setText(QStringLiteral("menu"));
                j.btIniciar->click();
                // Checked before close(), because isVisible() is false on a closed window.
                EXPECT_TRUE(j.gbInternet->isVisible()) << mensagens.join(" | ").toStdString();
                // Ends the modal loop; without it trigger() below would not return.
                j.close();
            },
            &viuCopia);
        copia->trigger();
        ProgramaTeste::Processa();
        ASSERT_TRUE(viuCopia);
        // The name typed was "menu"; the window adds the .fbkz extension.
        ASSERT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/menu.fbkz"))) << mensagens.join(" | ").toStdString();

        // With the table emptied, a count of 4 after the restore can come only from the copy.
        c->ExecutaComando(QStringLiteral("DELETE FROM emrMatriz"));
        QAction* restaura = Entrada(menu, QStringLiteral("fvdFormBackupRestaura2002"));
        ASSERT_TRUE(restaura);
        EXPECT_EQ(restaura->text(), QStringLiteral("&Recuperar dados de uma cópia de segurança"));
        bool viuRestauracao = false;
        NaJanelaModal<TfvdFormBackupRestaura2002>(
            [&](TfvdFormBackupRestaura2002& j) {
                j.DefinePasta(pasta);
                j.SelecionaArquivo(QStringLiteral("menu.fbkz"));
                // No close() follows, unlike in the copy step: the window has to end by itself
                // after the restore for trigger() to return.
                j.btIniciar->click();
            },
            &viuRestauracao);
        restaura->trigger();
        ProgramaTeste::Processa();
        ASSERT_TRUE(viuRestauracao);
        EXPECT_FALSE(RestauracaoRealizada());  // read and cleared by the main window
        EXPECT_TRUE(mensagens.contains(msgBackupRestaurado())) << mensagens.join(" | ").toStdString();
        // Asked for again, since the database was replaced under the connection held from before
        // the restore.
        c = vdAplicacao.GetADOConnection();
        ASSERT_TRUE(c && c->Connected());
        EXPECT_EQ(Valor(*c, QStringLiteral("SELECT COUNT(*) FROM emrMatriz")), QStringLiteral("4"));
        // The restored data are reached through a new login.
        EXPECT_TRUE(menu.FormLoginAberto() != nullptr);
    });
}

TEST_F(CopiasPrograma, PrimeiraExecucaoRestauraACopiaETerminaNoLogin) {
    // A copy of another installation's farm, made by Firebird's own tool; the other fixture's
    // folder is gone before the program starts.
    const QString fbk = amb.Arquivo(QStringLiteral("fora/outra.fbk"));
    // gbak writes its file here but does not create the folder, so it must exist first.
    QDir().mkpath(amb.Arquivo(QStringLiteral("fora")));
    {
        TAmbienteTeste outroAmbiente;
        TBancoFazenda outro(outroAmbiente, QStringLiteral("bdmr.fdb"));
        // Seven rows, 'G1' to 'G7', mark this farm; the same number is looked for after the first
        // run.
        for (int i = 1; i <= 7; ++i)
            outro.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1) VALUES (%1, 0, 'G%1')").arg(i));
        outro.Conexao().Close();
        QProcess gbak;
        gbak.setProcessChannelMode(QProcess::MergedChannels);
        gbak.start(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-b"), outro.Caminho(), fbk, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
        // The copy must be complete before the block ends, because leaving it destroys the other
        // fixture and its database. The .fbk itself lies in this test's own folder and survives.
        ASSERT_TRUE(gbak.waitForFinished(120000));
        ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    }
    // Filled in by the step and checked after Executa returns, because a failed ASSERT inside the
    // lambda would leave only the lambda.
    bool viu = false, opcoes = false, login = false;
    QString matrizes;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  ProgramaTeste::Processa();
                  auto* entrada = menu.findChild<TfmrEntradaSistema*>();
                  opcoes = entrada && entrada->isVisible();
                  // Leaves the flags false and lets the program end, so the failure is reported by
                  // the ASSERT on opcoes below and not by a null entrada.
                  if (!opcoes) return;
                  // Queued before Escolhe, which opens the modal restore window and blocks until
                  // it closes.
                  NaJanelaModal<TfvdFormBackupRestauraGeral>(
                      [&](TfvdFormBackupRestauraGeral& j) {
                          j.edtCaminhoBackup->setText(fbk);
                          j.btConfirmar->click();
                      },
                      &viu);
                  entrada->Escolhe(TOpcaoEntradaSistema::RestaurarCopia);
                  ProgramaTeste::Processa();
                  // the restored farm has no administrator's password yet: it is asked first, then the login
                  if (auto* senha = menu.findChild<TfmrSenhaAdministrador*>(); senha && senha->isVisible()) {
                      // Both fields get the same text, as the window asks for the password and its
                      // confirmation.
                      senha->ebSenha->setText(ProgramaTeste::kSenha);
                      senha->ebConfirmacao->setText(ProgramaTeste::kSenha);
                      senha->accept();
                      ProgramaTeste::Processa();
                  }
                  login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto()) != nullptr;
                  // Without an open connection matrizes stays empty and the comparison with "7"
                  // fails, instead of the query being tried.
                  if (TvdConnection* c = vdAplicacao.GetADOConnection(); c && c->Connected())
                      matrizes = Valor(*c, QStringLiteral("SELECT COUNT(*) FROM emrMatriz"));
              }),
              0);
    ASSERT_TRUE(opcoes) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(viu);
    EXPECT_TRUE(login) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(matrizes, QStringLiteral("7"));
    // the empty database of the first start is kept aside under a dated name no later restore takes
    const QStringList anteriores = CopiasAnterioresBanco(amb.Arquivo(QStringLiteral("bdmr.fdb")));
    // Exactly one database may have been set aside; on failure the folder's contents are printed
    // to show what was left there.
    ASSERT_EQ(anteriores.size(), 1) << QDir(amb.Pasta()).entryList().join(',').toStdString();
    auto anterior = TBancoTeste::AbreBanco(anteriores.first(), QStringLiteral("anterior"));
    // Zero rows show that the file set aside is the empty first database and not the restored farm
    // with its 7.
    EXPECT_EQ(Valor(*anterior, QStringLiteral("SELECT COUNT(*) FROM emrMatriz")), QStringLiteral("0"));
    anterior->Close();
}

}  // namespace
