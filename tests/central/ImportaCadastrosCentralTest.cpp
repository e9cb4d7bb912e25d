// The import window over a real farm database: its texts, the progress it shows, and Cancelar
// stopping the import with nothing changed and the file kept.
#include "central/TfmrImportaCadastrosCentral.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts with its own database and a fresh import file, since a successful import
// deletes the file.
class ImportaCadastrosCentral : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as Windows-1252 bytes, which matters for the accented section name. The second
        // section's row points to cause 701 of the first. The local QFile closes at the end of
        // SetUp, so the import finds the whole content on disk.
        f.write(CodificaWin1252(QStringLiteral("[CAUSA]\r\n701;CAUSA CENTRAL;S;N;N;N;S;N;N;N;A;\r\n\r\nx\r\nx\r\n"
                                               "[CAUSA OCORRÊNCIA]\r\n9001;701;1;\r\n\r\nx\r\nx\r\n")));
    }
    // Returns -1 when no row comes back, so a failed read is not taken for zero causes.
    int Causas() {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM emrCausa WHERE cdCausa = 701"));
        return q.next() ? q.value(0).toInt() : -1;
    }
    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QString arquivo = amb.Arquivo(QStringLiteral("Mirel_CADASTROS.txt"));
};

TEST_F(ImportaCadastrosCentral, TextosEProgressoAteOFim) {
    TfmrImportaCadastrosCentral janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Importação de dados do VANDOREL CENTRAL"));
    EXPECT_EQ(janela.stOperacaoTela->text(), QStringLiteral("Importando dados"));
    EXPECT_EQ(janela.lbPercentual->text(), QStringLiteral("0,00%"));
    EXPECT_EQ(janela.lbTabela->text(), QStringLiteral("TABELA"));
    EXPECT_EQ(janela.Gauge->maximum(), 15);
    janela.show();
    EXPECT_EQ(janela.stOperacaoTela->text(), QStringLiteral("Importando dados"));
    janela.ImportaArquivo(r.Conexao(), arquivo, {});
    EXPECT_EQ(Causas(), 1);
    EXPECT_FALSE(QFile::exists(arquivo));
    // Two sections leave the window at step 5 of 15, and 5 / 15 gives the 33,33% below. The bar is
    // not pushed to the end on success.
    EXPECT_EQ(janela.Passo, 5);
    EXPECT_EQ(janela.lbTabela->text(), QStringLiteral("CAUSA OCORRÊNCIA"));
    EXPECT_EQ(janela.lbPercentual->text(), QStringLiteral("33,33%"));
    EXPECT_EQ(janela.Gauge->value(), 5);
}

TEST_F(ImportaCadastrosCentral, CancelarDesfazEmSilencioEGuardaOArquivo) {
    TfmrImportaCadastrosCentral janela;
    janela.show();
    // The click waits in the event queue and is delivered while ImportaArquivo runs, so this test
    // also depends on the import processing events.
    QTimer::singleShot(0, &janela, [&] { janela.btCancelar->click(); });
    EXPECT_THROW(janela.ImportaArquivo(r.Conexao(), arquivo, {}), EAbortSilencioso);
    EXPECT_FALSE(janela.Continuar);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(Causas(), 0);
    EXPECT_TRUE(QFile::exists(arquivo));
    // An open transaction would mean the undo was left half done.
    EXPECT_FALSE(r.Conexao().InTransaction());
}

}  // namespace
