// The central registrations file as the program takes it: started on a fresh data folder with
// the file beside it, the first login shows the import window, merges the rows and deletes the
// file; a later login without the file shows nothing.
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/util/Win1252.h"
#include "data/herd/CadastrosCentral.h"
#include "programs/ProgramaTeste.h"

#include <QAction>
#include <QFile>
#include <QSqlQuery>

namespace {

// The import windows shown, by their captions.
class TJanelasMostradas : public QObject {
public:
    // Grows by one at each show, so a window shown twice counts twice; the test compares the whole
    // list after the first login and its size after the second.
    QStringList titulos;

protected:
    // Installed on qApp, this sees the events of all the application's objects; returning false
    // lets each event go on to its receiver.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("fmrImportaCadastrosCentral"))
            titulos << static_cast<QWidget*>(o)->windowTitle();
        return false;
    }
};

class CadastrosCentralPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(CadastrosCentralPrograma, ArquivoImportadoNoLoginEApagado) {
    const QString arquivo = ArquivoCadastrosCentral();
    {
        // The inner block destroys the QFile, which flushes and closes it before the program
        // starts and reads the file.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Codes 902 and 601 are the keys the query below looks up; the Ç and Á make the test cover
        // the Windows-1252 decoding too.
        f.write(CodificaWin1252(QStringLiteral("[RAÇA]\r\n902;DUROC D'ÁVILA;S;A;D;\r\n\r\nx\r\nx\r\n"
                                               "[VACINA]\r\n601;VACINA CENTRAL;V;ml;fr;10;S;S;N;N;N;N;S;A;3;N;\r\n\r\n")));
    }
    TJanelasMostradas janelas;
    qApp->installEventFilter(&janelas);
    // An ASSERT inside the lambda leaves only the lambda, so this stays false unless the steps run
    // to the last one.
    bool percorreu = false;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  const int propria = ProgramaTeste::RespondePrimeiraExecucao(menu);
                  ASSERT_GT(propria, 0) << mensagens.join(" | ").toStdString();
                  EXPECT_EQ(janelas.titulos, QStringList{QStringLiteral("Importação de dados do VANDOREL CENTRAL")});
                  EXPECT_FALSE(QFile::exists(arquivo));
                  EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
                  // RDB$DATABASE holds a single row, so the query gives one row even when nothing
                  // was merged; a missing breed or vaccine comes back as NULL and fails the
                  // comparisons, not q.next().
                  QSqlQuery q = vdDataModule->ADOConnection().Executa(QStringLiteral(
                      "SELECT (SELECT nmRaca FROM emrRaca WHERE cdRaca = 902), (SELECT nmVacina FROM emrVacina WHERE cdVacina = 601), "
                      "(SELECT COUNT(*) FROM emrEstoqueMinimoVacina WHERE cdVacina = 601) FROM RDB$DATABASE"));
                  ASSERT_TRUE(q.next());
                  EXPECT_EQ(q.value(0).toString(), QStringLiteral("DUROC D'ÁVILA"));
                  EXPECT_EQ(q.value(1).toString(), QStringLiteral("VACINA CENTRAL"));
                  // The file has no section for minimum stocks: these rows must come from the
                  // import of vaccine 601.
                  EXPECT_GT(q.value(2).toInt(), 0);

                  // another login, no file: no window
                  menu.miEntrarDemonstracao->trigger();
                  ProgramaTeste::Processa();
                  ASSERT_TRUE(menu.miVoltarMinhaGranja->isVisible()) << mensagens.join(" | ").toStdString();
                  menu.miVoltarMinhaGranja->trigger();
                  ProgramaTeste::Processa();
                  auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
                  ASSERT_NE(login, nullptr) << mensagens.join(" | ").toStdString();
                  login->ebUsuario->setText(QStringLiteral("ADMINISTRADOR"));
                  login->ebSenha->setText(ProgramaTeste::kSenha);
                  // The same farm as in the first login, by the code RespondePrimeiraExecucao
                  // returned.
                  ASSERT_TRUE(login->SelecionaGranja(QString::number(propria)));
                  login->btConfirmarClick();
                  ProgramaTeste::Processa();
                  ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
                  // Still the one caption from the first login.
                  EXPECT_EQ(janelas.titulos.size(), 1);
                  percorreu = true;
              }),
              0);
    qApp->removeEventFilter(&janelas);
    EXPECT_TRUE(percorreu);
}

}  // namespace
