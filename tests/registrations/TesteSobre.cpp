// The about window offscreen: the three Sistema.ini preferences it reads and writes on close,
// and the backup folder check.
#include "core/db/AtualizacaoBanco.h"
#include "core/text/Mensagem.h"
#include "core/util/SistemaIni.h"
#include "registrations/TfmrSobre.h"
#include "support/AmbienteTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests write Sistema.ini keys, open the window, act on its controls and read the keys again
// after it closes. Messages are recorded instead of shown.
class TSobreTeste : public ::testing::Test {
protected:
    void SetUp() override {
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The handler refers to this fixture and must not outlive it.
    void TearDown() override { DefineRespostaMensagens(nullptr); }
    std::unique_ptr<TfmrSobre> Abre() {
        auto f = std::make_unique<TfmrSobre>();
        // The unique_ptr owns the window, and the tests still hold it after close().
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Finishes the creation before the window is shown and its controls are read.
        f->GaranteCriacao();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The marker given as default tells a key that was never written from one stored empty.
    static QString ini(const TChaveSistemaIni& c) { return LeIniSistema(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QStringLiteral("<ausente>")); }

    TAmbienteTeste ambiente;
    QStringList mensagens;
};

TEST_F(TSobreTeste, SemChavesAbreComPadroesEFechaGravandoOsTres) {
    auto f = Abre();
    EXPECT_FALSE(f->cbBaixaAutomaticamente->isChecked());
    // Without keys, sending the backup is the one preference that starts on.
    EXPECT_TRUE(f->cbEnviaBackup->isChecked());
    EXPECT_FALSE(f->cbPastaBackup->isChecked());
    EXPECT_TRUE(f->edtCaminhoBackup->text().isEmpty());
    EXPECT_FALSE(f->edtCaminhoBackup->isEnabled());
    // Nothing is written while the window is open.
    EXPECT_EQ(ini(ChaveSistemaIni::EnviaBackupAuto), QStringLiteral("<ausente>"));
    // Closing is what saves: all three keys appear now, the untouched ones with their defaults.
    f->close();
    EXPECT_EQ(ini(ChaveSistemaIni::VerificaAtualizacaoAuto), QStringLiteral("N"));
    EXPECT_EQ(ini(ChaveSistemaIni::EnviaBackupAuto), QStringLiteral("S"));
    // Stored but empty; a key left out would read as the marker.
    EXPECT_EQ(ini(ChaveSistemaIni::DiretorioBackup), QString());
}

TEST_F(TSobreTeste, ChavesGravadasVoltamEDesmarcarAPastaEsvaziaODiretorio) {
    const QString pasta = ambiente.Pasta() + QStringLiteral("copias");
    // The folder is really created, because the edit refuses one that does not exist.
    QDir().mkpath(pasta);
    // The keys have to be in place before Abre, as the window takes its state from them on
    // opening.
    GravaIniSistema(ChaveSistemaIni::VerificaAtualizacaoAuto, QStringLiteral("S"));
    GravaIniSistema(ChaveSistemaIni::EnviaBackupAuto, QStringLiteral("N"));
    GravaIniSistema(ChaveSistemaIni::DiretorioBackup, pasta);
    auto f = Abre();
    EXPECT_TRUE(f->cbBaixaAutomaticamente->isChecked());
    EXPECT_FALSE(f->cbEnviaBackup->isChecked());
    EXPECT_TRUE(f->cbPastaBackup->isChecked());
    EXPECT_EQ(f->edtCaminhoBackup->text(), pasta);
    EXPECT_TRUE(f->btDir->isEnabled());

    // A click, not setChecked, so that the box behaves as under the user's hand: it empties the
    // path and disables the folder button.
    f->cbPastaBackup->click();
    EXPECT_TRUE(f->edtCaminhoBackup->text().isEmpty());
    EXPECT_FALSE(f->btDir->isEnabled());
    f->close();
    EXPECT_EQ(ini(ChaveSistemaIni::VerificaAtualizacaoAuto), QStringLiteral("S"));
    EXPECT_EQ(ini(ChaveSistemaIni::EnviaBackupAuto), QStringLiteral("N"));
    // Unchecking the box is enough to forget the folder; the other two keys come back as they
    // were.
    EXPECT_EQ(ini(ChaveSistemaIni::DiretorioBackup), QString());
}

TEST_F(TSobreTeste, PastaInexistenteMantemOFocoComDiretorioInvalido) {
    auto f = Abre();
    // Enables the edit first, since a disabled control cannot take the focus.
    f->cbPastaBackup->click();
    f->edtCaminhoBackup->setFocus();
    QApplication::processEvents();
    f->edtCaminhoBackup->setText(ambiente.Pasta() + QStringLiteral("nao-existe"));
    f->cbEnviaBackup->setFocus();  // leaving the edit
    // Two rounds, so that whatever the first one queues, such as a focus change, is also handled
    // before the focus is read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Diretório inválido")});
    // The refused folder keeps the user in the edit, although another control had asked for the
    // focus.
    EXPECT_EQ(QApplication::focusWidget(), f->edtCaminhoBackup);

    mensagens.clear();
    f->edtCaminhoBackup->setText(ambiente.Pasta());
    // Called directly, the handler returns true for a folder that exists and says nothing.
    EXPECT_TRUE(f->edtCaminhoBackupExit());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(TSobreTeste, ContatosSaoConfiguracoesEOEmailAbreOClienteComOAssunto) {
    // Written before the window opens, so the label shows the configured address.
    GravaIniSistema(QStringLiteral("Atendimento"), QStringLiteral("Email"), QStringLiteral("ajuda@granja.example"));
    auto f = Abre();
    EXPECT_EQ(f->lbEmail->text(), QStringLiteral("ajuda@granja.example"));
    // No phone was configured here, so this text is the window's default.
    EXPECT_FALSE(f->lbFone->text().isEmpty());
    EXPECT_EQ(f->EnderecoEmail(), QStringLiteral("mailto:ajuda@granja.example?subject=Mirel"));
}

TEST(TextosSobre, ClockComMilharesEDuasCasasENomeDoSistemaCortadoEm50) {
    // Brazilian form: a point for thousands and a comma before two decimals, so 2394.456 rounds to
    // 2.394,46.
    EXPECT_EQ(TextoVelocidadeCPU(2394.456), QStringLiteral("2.394,46 MHz"));
    const QString longo = QStringLiteral("Debian GNU/Linux 12 (bookworm) com um nome de distribuição bem comprido");
    // The name has more than 50 characters and is cut there, counted as characters and not bytes,
    // so an accented letter is never split.
    EXPECT_EQ(TextoSistemaOperacional(longo), longo.left(50));
    EXPECT_EQ(TextoSistemaOperacional(QStringLiteral("Fedora Linux 39")), QStringLiteral("Fedora Linux 39"));
}

}  // namespace

namespace {
// The version shown is the program's own, the one the main window's status line shows.
TEST_F(TSobreTeste, VersaoEhADoPrograma) {
    auto f = Abre();
    EXPECT_EQ(f->lbVersao->text(), NumeroReleasePrograma());
    // Three dots mean a version of four parts.
    EXPECT_EQ(f->lbVersao->text().count(QLatin1Char('.')), 3);
}
}  // namespace

namespace {
// "Publicação" shows the day the program was built, a day that has come, in the Brazilian form;
// not the newest database section's date (12/04/2027, ahead of the calendar).
TEST_F(TSobreTeste, PublicacaoEhADataDoProgramaEmFormaPortuguesa) {
    auto f = Abre();
    const QString construido = QStringLiteral(MIREL_DATA_PUBLICACAO);  // "yyyy-MM-dd"
    // Rearranges the text by position: "2024-03-05" becomes "05/03/2024".
    const QString esperado = construido.mid(8, 2) + QLatin1Char('/') + construido.mid(5, 2) + QLatin1Char('/') + construido.left(4);
    EXPECT_EQ(f->lbPublicacao->text(), esperado);
    EXPECT_NE(f->lbPublicacao->text(), QStringLiteral("12/04/2027"));
    const QDate publicada = QDate::fromString(f->lbPublicacao->text(), QStringLiteral("dd/MM/yyyy"));
    // Must stop the test here: an invalid QDate sorts before any real date and would pass the
    // comparison below.
    ASSERT_TRUE(publicada.isValid()) << f->lbPublicacao->text().toStdString();
    EXPECT_LE(publicada, QDate::currentDate());
}
}  // namespace
