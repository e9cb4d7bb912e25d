// Dorvane, the language switch: its window offscreen (the list, the preselection, Confirmar and
// Cancelar) and the program started for real and ended by a normal end signal.
#include "core/util/IniFile.h"
#include "programs/dorvane/TfvdMudaIdioma.h"
#include "support/AmbienteTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

#ifndef MIREL_PASTA_PROGRAMAS
#error "MIREL_PASTA_PROGRAMAS must name the build's program folder"
#endif

namespace {

// Expected built-in list. Each entry's position equals its leading number, so index 6 is "6 -
// Español (AR)". List comparison is order-sensitive, so a swapped pair fails too.
const QStringList kOnze = {"0 - Português (PT)", "1 - Inglês (EN)",  "2 - Español (SP)", "3 - Francês (FR)",
                           "4 - Polonês (PL)",   "5 - Español (UY)", "6 - Español (AR)", "7 - Español (CL)",
                           "8 - Español (MX)",   "9 - Español (BO)", "10 - Español (CO)"};

// Splits on CRLF and drops the one empty piece left after a final line end: "a\r\nb\r\n" gives a,
// b. A file with bare LF would come back as a single entry, so comparing with this result also
// checks the line ends. A file that can't be opened and an empty one both give an empty list.
QStringList linhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList r = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

class DorvaneJanela : public ::testing::Test {
protected:
    void abre() {
        janela = std::make_unique<TfvdMudaIdioma>();
        // The unique_ptr owns the window, and the tests still read isVisible() and result() after
        // a button closes it. Deletion on close would leave a dangling pointer and a second
        // delete.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
    }
    // The default "<nenhum>" keeps a missing key distinct from a stored "-1".
    QString idiomaGravado() { return TIniFile(amb.Arquivo(QStringLiteral("Sistema.ini"))).ReadString("Config", "Idioma", "<nenhum>"); }

    // Declared before janela, so it is destroyed after it: the window goes away while the test
    // environment still exists.
    TAmbienteTeste amb;
    std::unique_ptr<TfvdMudaIdioma> janela;
};

TEST_F(DorvaneJanela, SemIdiomasIniOsOnzeEmDuasColunas) {
    abre();
    EXPECT_EQ(janela->size(), QSize(520, 199));
    EXPECT_EQ(janela->stOperacaoTela->text(), QStringLiteral(" Choose the language "));
    EXPECT_EQ(janela->rgOpcao->Items(), kOnze);
    EXPECT_EQ(janela->rgOpcao->ItemIndex(), -1) << "sem Sistema.ini nada vem escolhido";
    // Six rows: the seventh item heads the second column.
    const auto& botoes = janela->rgOpcao->Botoes();
    // ASSERT rather than EXPECT, because the lines below index up to 6 and must not run on a
    // shorter list.
    ASSERT_EQ(botoes.size(), 11);
    EXPECT_EQ(botoes[6]->y(), botoes[0]->y());
    EXPECT_GT(botoes[6]->x(), botoes[5]->x());
    EXPECT_GT(botoes[5]->y(), botoes[4]->y());
    for (auto* b : botoes) EXPECT_TRUE(janela->rgOpcao->rect().contains(b->geometry())) << b->text().toStdString();

    // Removing the list after the window has opened means the file checked below can only have
    // been written later, on the way out through btCancelar.
    QFile::remove(amb.Arquivo(QStringLiteral("idiomas.ini")));
    janela->btCancelar->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(linhas(amb.Arquivo(QStringLiteral("idiomas.ini"))), kOnze);
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("Sistema.ini"))));
}

TEST_F(DorvaneJanela, ListaDoIdiomasIni) {
    // "1 - Español (PY)" is not in kOnze, so finding it among the items shows that they came from
    // this file and not from the built-in list.
    amb.EscreveArquivo(QStringLiteral("idiomas.ini"), QStringLiteral("0 - Português (PT)\r\n1 - Español (PY)\r\n"));
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[Config]\r\nIdioma=1\r\n"));
    abre();
    EXPECT_EQ(janela->rgOpcao->Items(), (QStringList{"0 - Português (PT)", "1 - Español (PY)"}));
    EXPECT_EQ(janela->rgOpcao->ItemIndex(), 1);
    // The list is written back at the end.
    QFile::remove(amb.Arquivo(QStringLiteral("idiomas.ini")));
    janela->btConfirmar->click();
    EXPECT_EQ(linhas(amb.Arquivo(QStringLiteral("idiomas.ini"))), (QStringList{"0 - Português (PT)", "1 - Español (PY)"}));
    EXPECT_EQ(idiomaGravado(), "1");
}

struct TCasoPreselecao {
    const char* nome;
    const char* sistemaIni;
    // Expected ItemIndex(); -1 means that nothing is selected.
    int indice;
};
class DorvanePreselecao : public DorvaneJanela, public ::testing::WithParamInterface<TCasoPreselecao> {};

TEST_P(DorvanePreselecao, ItemDoIdiomaConfigurado) {
    // A text with no first character skips the write, so that case opens the window without a
    // Sistema.ini.
    if (*GetParam().sistemaIni) amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QString::fromUtf8(GetParam().sistemaIni));
    abre();
    EXPECT_EQ(janela->rgOpcao->ItemIndex(), GetParam().indice);
    // Checks the buttons against the index as well. With -1 no i matches, so every button has to
    // be unchecked.
    for (int i = 0; i < janela->rgOpcao->Botoes().size(); ++i)
        EXPECT_EQ(janela->rgOpcao->Botoes()[i]->isChecked(), i == GetParam().indice) << i;
}

// Out-of-range values are not treated alike: 15 is past the last index and selects 10, while -4
// selects nothing, as does text that isn't a number. The nome field becomes the test name suffix,
// so it must be unique and hold only characters valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(
    Casos, DorvanePreselecao,
    ::testing::Values(TCasoPreselecao{"Espanhol", "[Config]\r\nIdioma=2\r\n", 2}, TCasoPreselecao{"ComBrancos", "[Config]\r\nIdioma= 3 \r\n", 3},
                      TCasoPreselecao{"AlemDoFim", "[Config]\r\nIdioma=15\r\n", 10},
                      TCasoPreselecao{"Negativo", "[Config]\r\nIdioma=-4\r\n", -1},
                      TCasoPreselecao{"NaoNumerico", "[Config]\r\nIdioma=dois\r\n", -1},
                      TCasoPreselecao{"SemChave", "[Config]\r\nOutra=1\r\n", -1}, TCasoPreselecao{"SemArquivo", "", -1}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DorvaneJanela, EscolheOSetimoEConfirma) {
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), QStringLiteral("[Config]\r\nIdioma=2\r\n"));
    abre();
    ASSERT_EQ(janela->rgOpcao->ItemIndex(), 2);
    EXPECT_EQ(janela->rgOpcao->Botoes()[2]->text(), QStringLiteral("2 - Español (SP)"));
    // Clicks the button itself instead of setting the index, so the group has to follow the user's
    // choice from 2 to 6.
    janela->rgOpcao->Botoes()[6]->click();
    EXPECT_EQ(janela->rgOpcao->ItemIndex(), 6);
    janela->btConfirmar->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), int(QDialog::Accepted));
    EXPECT_EQ(idiomaGravado(), "6");
}

// Confirming without a choice still writes the key, with the group's index -1 as its value.
TEST_F(DorvaneJanela, ConfirmarSemEscolhaGravaMenosUm) {
    abre();
    ASSERT_EQ(janela->rgOpcao->ItemIndex(), -1);
    janela->btConfirmar->click();
    EXPECT_EQ(idiomaGravado(), "-1");
}

TEST_F(DorvaneJanela, CancelarNaoMudaOSistemaIni) {
    // The extra key and the second section make the comparison cover the whole file, not just
    // Idioma.
    const QString ini = QStringLiteral("[Config]\r\nIdioma=2\r\nVerificaTraducao=N\r\n\r\n[Backup]\r\nDiretorioBackup=/tmp\r\n");
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), ini);
    abre();
    // Selects another item first, so that cancelling has a pending change to discard.
    janela->rgOpcao->Botoes()[6]->click();
    janela->btCancelar->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(amb.LeArquivo(QStringLiteral("Sistema.ini")), ini);
}

// ---------------------------------------------------------------------------------------------

TEST(DorvaneProcesso, SinalDeFimNaoMudaOIdioma) {
    TAmbienteTeste amb;
    const QString ini = QStringLiteral("[Config]\r\nIdioma=2\r\n");
    amb.EscreveArquivo(QStringLiteral("Sistema.ini"), ini);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Points the child process at this test's own folder, where the ini files are prepared and
    // checked. The rest of the environment is inherited.
    ambiente.insert(QStringLiteral("MIREL_HOME"), amb.Pasta());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    // Merges stderr into stdout, so the readAll() in the failure messages shows both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MIREL_PASTA_PROGRAMAS "/dorvane"), {});
    ASSERT_TRUE(p.waitForStarted(20000));
    // The list file appears when the window builds its list without one.
    const QDeadlineTimer prazo(60000);
    while (!QFileInfo::exists(amb.Arquivo(QStringLiteral("idiomas.ini"))) && !prazo.hasExpired() &&
           p.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(amb.Arquivo(QStringLiteral("idiomas.ini")))) << p.readAll().toStdString();
    // The list file appears while the window is still being built, so this pause lets startup get
    // further before the signal is sent.
    QThread::msleep(300);
    ASSERT_EQ(p.state(), QProcess::Running) << "a janela espera o usuário";
    // From here on, a list file can only come from the program's shutdown, which the last check
    // relies on.
    QFile::remove(amb.Arquivo(QStringLiteral("idiomas.ini")));

    ::kill(pid_t(p.processId()), SIGTERM);
    const bool terminou = p.waitForFinished(30000);
    // Cleans up before the ASSERT below, which returns from the test at once and would otherwise
    // leave the child running.
    if (!terminou) {
        p.kill();
        p.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou);
    // An unhandled SIGTERM would be reported as CrashExit, so this shows that the program caught
    // the signal and exited by itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    EXPECT_EQ(amb.LeArquivo(QStringLiteral("Sistema.ini")), ini);
    EXPECT_EQ(linhas(amb.Arquivo(QStringLiteral("idiomas.ini"))), kOnze);
}

}  // namespace
