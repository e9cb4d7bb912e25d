/*
 * Runs the start-up twice against a configured database that does not exist at first, so the first
 * pass creates it and the second finds it there. After each pass the date recorded in emrRelease
 * is read back through a separate connection. The expected result depends on whether
 * sp_formatfloat.sql is among the shared scripts. The update function must be installed before
 * PreparaBancoLocal is called, and is removed at the end.
 */
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/util/Pastas.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Returns an invalid date when the table has no row, which matches neither expected date.
QDate dataGravada(const QString& caminho, const QString& usuario, const QString& senha) {
    TvdConnection c(QStringLiteral("primeira-execucao-leitura"));
    c.SetConnectionString(QStringLiteral("DbName=") + caminho);
    c.SetCredenciais(usuario, senha);
    c.Open();
    QSqlQuery q = c.Executa(QStringLiteral("SELECT DataScript FROM emrRelease"));
    return q.next() ? q.value(0).toDate() : QDate();
}

}  // namespace

// The program's start-up creates the configured database from the shipped scripts.
TEST(PrimeiraExecucao, CriaOBancoPelosScriptsEDepoisSoAplicaOQueFaltar) {
    TAmbienteTeste amb;
    TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    DefineAtualizacaoBanco(AtualizaBancoNaPartida);
    IConexaoPtr c = TConfiguracaoAplicacao::Conexao();
    ASSERT_TRUE(c);
    const QString caminho = c->RetornaCaminhoBanco();
    // Without this the first pass might open an existing file and prove nothing about creation.
    ASSERT_FALSE(QFileInfo::exists(caminho));
    const bool temFormatos =
        QDir(Pastas::ArquivoCompartilhado(QStringLiteral("scripts/Procedimentos"))).exists(QStringLiteral("sp_formatfloat.sql"));
    for (int vez = 1; vez <= 2; ++vez) {
        if (temFormatos) {
            EXPECT_NO_THROW(PreparaBancoLocal()) << "execução " << vez;
            EXPECT_EQ(dataGravada(caminho, c->RetornaUsuario(), c->RetornaSenha()), DataReleasePrograma());
        } else {
            // Until the formatting procedures ship, everything before their section is created and recorded,
            // and the start-up says which section it could not apply.
            try {
                PreparaBancoLocal();
                ADD_FAILURE() << "a seção dos procedimentos de formato deveria falhar";
            } catch (const EErroScriptSQL& e) {
                EXPECT_EQ(e.Secao(), QStringLiteral("[16/11/2026]"));
            }
            // The failing section of 16/11/2026 leaves the date at the 15th, so the second pass
            // meets the same section and must fail the same way.
            EXPECT_EQ(dataGravada(caminho, c->RetornaUsuario(), c->RetornaSenha()), QDate(2026, 11, 15));
        }
    }
    DefineAtualizacaoBanco(nullptr);
    TConfiguracaoAplicacao::Finaliza();
}
