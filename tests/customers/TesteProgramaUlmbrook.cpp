// The cooperative windows in the started program, opened by name as the cooperative menu will open
// them, on the database and the farm the first start made (no cooperative data there yet).
#include "customers/ulmbrook/UlmbrookMetodos.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "support/ValoresBanco.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

class ProgramaUlmbrook : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ProgramaUlmbrook, ImportadorAbrePeloNomeListaOArquivoDaGranjaEExplicaOQueFalta) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        EXPECT_TRUE(FormularioDisponivel(QStringLiteral("fcusUlmbrookImportador")));
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        QTemporaryDir pasta;
        const QString nome = PrefixoArquivoUlmbrook(SerieInstalacaoUlmbrook(c), vdAplicacao.GetEmpresa()) + QStringLiteral("_marco.MirelR");
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("05/03/2024;1000;1.25;77;\r\n");
        f.close();
        QStringList listados;
        EXPECT_TRUE(ProgramaTeste::AbrePeloNome<TfcusUlmbrookImportador>(menu, "fcusUlmbrookImportador", {}, [&](TfcusUlmbrookImportador& j) {
            j.SelecionaPasta(pasta.path());
            for (int i = 0; i < j.lvArquivos->topLevelItemCount(); ++i) listados << j.lvArquivos->topLevelItem(i)->text(0);
            j.SelecionaArquivo(nome);
            j.btIniciar->click();
            // a farm outside the cooperatives has no account on the alliance's server
            j.rbFTP->click();
        }));
        EXPECT_EQ(listados, QStringList{nome});
        // a new farm has no integrator feed: the file is refused whole and stays
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Existem códigos de ração inválidos no arquivo de importação. Faça contato com o "
                                                      "Adm. Suínos Trialis solicitando informações.")))
            << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(QFile::exists(pasta.filePath(nome)));
        EXPECT_TRUE(mensagens.contains(QStringLiteral("Dados para fazer a conexão com o servidor da Trialis não foram localizados. \n\r"
                                                      "Por favor entre em contato com atendimento da Vandorel solicitando orientações.")))
            << mensagens.join(" | ").toStdString();
        EXPECT_EQ(ValorInteiro(c, QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 0);
    });
}

}  // namespace
