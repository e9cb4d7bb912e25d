// The daily copy through the program's own start: closing the main window leaves the copy
// beside the database, unless another attachment holds it.
#include "core/db/vdConnection.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>

namespace {

// Builds one line such as "emrEmpresa=3 evdUsuario=2 ..." so that two databases can be compared as
// plain strings. A count that returns no row shows as "?". The path is part of the connection
// name, so the two calls inside one EXPECT_EQ use different names.
QString Contagens(const QString& caminho) {
    auto c = TBancoTeste::AbreBanco(caminho, QStringLiteral("contagem-") + caminho);
    QString r;
    for (const char* tabela : {"emrEmpresa", "evdUsuario", "emrRelease", "emrParamValidacao"}) {
        QSqlQuery q = c->Executa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
        r += QLatin1String(tabela) + QLatin1Char('=') + (q.next() ? q.value(0).toString() : QStringLiteral("?")) + QLatin1Char(' ');
        q.finish();
    }
    c->Close();
    return r.trimmed();
}

class CopiaDiariaPrograma : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        TProgramaIniciado::SetUp();
        // Set after the base fixture is ready and withdrawn before it is taken down, so the copy
        // is not left defined for tests that do not ask for it.
        DefineCopiaDiariaMirel();
    }
    void TearDown() override {
        DefineCopiaDiaria(nullptr);
        TProgramaIniciado::TearDown();
    }
};

TEST_F(CopiaDiariaPrograma, FecharDeixaOHojQueOGbakRestaura) {
    ExecutaAposPrimeiraExecucao([](TfmrMenu&) {});
    const QString banco = amb.Arquivo(QStringLiteral("bdmr.fdb"));
    ASSERT_TRUE(QFileInfo::exists(banco));
    const QString hoj = amb.Arquivo(QStringLiteral("bck_Mirel_hoj.fbk"));
    ASSERT_TRUE(QFileInfo::exists(hoj)) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(mensagens.join(" | ").contains(QStringLiteral("cópia de segurança"))) << mensagens.join(" | ").toStdString();
    QProcess gbak;
    // gbak's error text is merged into standard output, so readAll() can show it when the exit
    // code is not 0.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("/usr/bin/gbak"),
               {QStringLiteral("-c"), hoj, amb.Arquivo(QStringLiteral("diaria.fdb")), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    // Must come before exitCode(), which has meaning only once the process has finished.
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    EXPECT_EQ(Contagens(amb.Arquivo(QStringLiteral("diaria.fdb"))), Contagens(banco));
}

TEST_F(CopiaDiariaPrograma, OutraConexaoImpedeACopiaEOFechamentoSegue) {
    // Declared outside the step so that the attachment is still open when the main window closes
    // after it.
    std::unique_ptr<TvdConnection> outra;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        outra = TBancoTeste::AbreBanco(amb.Arquivo(QStringLiteral("bdmr.fdb")), QStringLiteral("outro-usuario"));
    });
    ASSERT_TRUE(outra);
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo(QStringLiteral("bck_Mirel_hoj.fbk"))));
    outra->Close();
}

}  // namespace
