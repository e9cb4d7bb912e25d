// "IMPORTAR DADOS TRIALIS" used as a user would, offscreen: the kind, a folder and its files in
// both orders, the import from the list, and the server's files in FTP mode.
#include "customers/ulmbrook/ServidorTrialisTeste.h"
#include "customers/ulmbrook/UlmbrookFTP.h"
#include "customers/ulmbrook/UlmbrookTeste.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookImportador.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookMapeamentoRacao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdRadioButton.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace TesteUlmbrook;

namespace {

// Drives the importer window through its own widgets and checks what a user would see, then what
// the import leaves in the database and in the file folders. The fixture builds a new window for
// each test; a test writes dated files, clicks, and calls processa() so that queued events run
// before the list is read. The local tests use the fixture's folder, while the FTP test uses
// shared server objects and a global flag, so it empties the folders first and puts the flag back
// last. Several passes are made because handling one event can post another.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class ImportadorUlmbrook : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // Created after the base setup and deleted before the base teardown, so the window lives
        // entirely within what the base prepares.
        janela = new TfcusUlmbrookImportador;
        janela->GaranteCriacao();
        janela->show();
        processa();
    }
    void TearDown() override {
        // The QPointer turns null if the window was already destroyed, and deleting null does
        // nothing.
        delete janela.data();
        Base::TearDown();
    }
    // A file of the test's folder with its modification date.
    QString arquivoDatado(const QString& nome, const QDate& data, const QStringList& linhas = {QStringLiteral("05/03/2024;1;1;9101;")}) {
        const QString caminho = arquivo(nome, linhas);
        QFile f(caminho);
        // setFileTime needs an open file, and ReadWrite does not truncate, so the lines already
        // written stay.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime(data, QTime(12, 0)), QFileDevice::FileModificationTime);
        return caminho;
    }
    // Reads the rows from top to bottom as displayed, so comparing the result checks the order as
    // well as the content.
    QStringList coluna(int c) const {
        QStringList r;
        for (int i = 0; i < janela->lvArquivos->topLevelItemCount(); ++i) r << janela->lvArquivos->topLevelItem(i)->text(c);
        return r;
    }
    // Saves a picture only when MIREL_CAPTURAS names a folder; otherwise it does nothing.
    void captura(const QString& nome) const {
        const QString pastaCapturas = qEnvironmentVariable("MIREL_CAPTURAS");
        if (!pastaCapturas.isEmpty()) janela->grab().save(QDir(pastaCapturas).filePath(nome));
    }
    QPointer<TfcusUlmbrookImportador> janela;
};

TEST_F(ImportadorUlmbrook, PastaLocalListaOsArquivosDaGranjaPorDataEPorNome) {
    // The dates order the three matching files as B, c, a and the names as a, B, c, so the two
    // sorts can't be confused. The capital B would come first if case counted. The last three
    // files each miss the mask 123451*.MirelR, by extension, by number or by both.
    arquivoDatado(QStringLiteral("123451_a.MirelR"), QDate(2024, 3, 1));
    arquivoDatado(QStringLiteral("123451_B.MirelR"), QDate(2024, 3, 10));
    arquivoDatado(QStringLiteral("123451_c.MirelR"), QDate(2024, 3, 5));
    arquivoDatado(QStringLiteral("123451_x.MirelF"), QDate(2024, 3, 6));
    arquivoDatado(QStringLiteral("123452_a.MirelR"), QDate(2024, 3, 7));
    arquivoDatado(QStringLiteral("outro.txt"), QDate(2024, 3, 8));
    EXPECT_TRUE(janela->rbRacao->isChecked());
    EXPECT_TRUE(janela->rbLocal->isChecked());
    EXPECT_TRUE(janela->lvArquivos->header()->isHidden());
    EXPECT_FALSE(janela->btIniciar->isEnabled());
    EXPECT_EQ(janela->Mascara(), QStringLiteral("123451*.MirelR"));

    janela->SelecionaPasta(pasta.path());
    processa();
    // Newest first without any click: 10, 5 and 1 March.
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("123451_B.MirelR"), QStringLiteral("123451_c.MirelR"), QStringLiteral("123451_a.MirelR")}));
    EXPECT_EQ(coluna(1), (QStringList{QStringLiteral("10/03/2024"), QStringLiteral("05/03/2024"), QStringLiteral("01/03/2024")}));
    EXPECT_FALSE(janela->lvArquivos->header()->isHidden());
    EXPECT_EQ(janela->lvArquivos->columnWidth(0), 300);
    EXPECT_GT(janela->lvArquivos->columnWidth(1), 0);
    EXPECT_TRUE(janela->btMapeamento->isVisible());
    captura(QStringLiteral("importador_local.png"));

    // Emits the header's signal directly in place of a mouse click. No processa() follows, so the
    // list must be sorted by the time the call returns.
    janela->lvArquivos->header()->sectionClicked(0);
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("123451_a.MirelR"), QStringLiteral("123451_B.MirelR"), QStringLiteral("123451_c.MirelR")}));
    janela->lvArquivos->header()->sectionClicked(1);
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("123451_B.MirelR"), QStringLiteral("123451_c.MirelR"), QStringLiteral("123451_a.MirelR")}));

    // The folder is not chosen again: changing the kind alone must list it anew with the other
    // extension.
    janela->rbFinanceiro->click();
    processa();
    EXPECT_FALSE(janela->btMapeamento->isVisible());
    EXPECT_EQ(coluna(0), QStringList{QStringLiteral("123451_x.MirelF")});
    EXPECT_EQ(janela->Tipo(), QLatin1Char('F'));
    janela->rbRacao->click();
    processa();
    EXPECT_TRUE(janela->btMapeamento->isVisible());
    EXPECT_EQ(coluna(0).size(), 3);

    // choosing a file enables the start; choosing none disables it
    janela->lvArquivos->setCurrentItem(janela->lvArquivos->topLevelItem(1));
    // Row 1 is the c file only in date order; by name it would be B.
    EXPECT_EQ(janela->ArquivoEscolhido(), QStringLiteral("123451_c.MirelR"));
    EXPECT_TRUE(janela->btIniciar->isEnabled());
    janela->lvArquivos->setCurrentItem(nullptr);
    EXPECT_FALSE(janela->btIniciar->isEnabled());
}

TEST_F(ImportadorUlmbrook, IniciarImportaOArquivoEscolhidoETiraDaLista) {
    const QString caminho = arquivoDatado(QStringLiteral("123451_marco.MirelR"), QDate(2024, 4, 1),
                                          {QStringLiteral("05/03/2024;100;1.5;9101;"), QStringLiteral("06/03/2024;200;1.5;9102;")});
    arquivoDatado(QStringLiteral("123451_abril.MirelR"), QDate(2024, 5, 1));
    janela->SelecionaPasta(pasta.path());
    processa();
    janela->SelecionaArquivo(QStringLiteral("123451_marco.MirelR"));
    ASSERT_TRUE(janela->btIniciar->isEnabled());
    // the mapping of the new rows opens once the import ends; the user looks and closes it
    QStringList mapeadas;
    // The mapping is modal and holds up the click on btIniciar until it closes, so this timer must
    // already be running to reach it from inside that click.
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* m = qobject_cast<TfcusUlmbrookMapeamentoRacao*>(QApplication::activeModalWidget());
        // Another modal window, or none, gives null here, and the next tick tries again.
        if (!m) return;
        // Stopped before the rows are read, so a later tick can't collect them twice.
        vigia.stop();
        for (const TLinhaMapeamento& l : m->Linhas()) mapeadas << l.nmRacao;
        m->btConfirmar->click();
    });
    vigia.start();
    janela->btIniciar->click();
    // Covers the case where the mapping never opened and the timer is still running.
    vigia.stop();
    processa();
    EXPECT_EQ(mapeadas, (QStringList{QStringLiteral("TERMINACAO"), QStringLiteral("CRECHE INICIAL")}));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookRacao")), 2);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_EQ(coluna(0), QStringList{QStringLiteral("123451_abril.MirelR")});
    // ASSERT rather than EXPECT, because the next lines index the first two messages.
    ASSERT_GE(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0], QStringLiteral("Tem certeza que você deseja realizar a importação deste arquivo?"));
    EXPECT_EQ(mensagens[1], QStringLiteral("Importação finalizada com sucesso."));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(ImportadorUlmbrook, ModoFTPMostraOsArquivosBaixadosSemData) {
    TServidoresTrialis& s = ServidoresTrialis();
    // Skips before any global state is changed, so there is nothing to restore.
    if (!s.erro.isEmpty()) GTEST_SKIP() << s.erro.toStdString();
    // Restored on the last line. Only EXPECT checks stand between, since a failing ASSERT would
    // return early and leave the flag changed for later tests.
    const bool passivoAntes = FTPPassivo;
    FTPPassivo = true;
    // Clears leftovers of earlier runs, which would otherwise be able to show up in the list.
    QDir(PastaFTPUlmbrook()).removeRecursively();
    EsvaziaPasta(*s.normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio"));
    PoeArquivo(*s.normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_b.MirelR"), "05/03/2024;1;1;9101;\r\n");
    PoeArquivo(*s.normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_A.MirelR"), "05/03/2024;1;1;9101;\r\n");
    PoeArquivo(*s.normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio/123451_c.MirelF"), "10/03/2024;10;A;1;;1;;;;\r\n");
    // Must come before the click on rbFTP, which fills the list from the server.
    ApontaServidorTrialis(*s.normal);

    janela->rbFTP->click();
    processa();
    EXPECT_FALSE(janela->trDiretorios->isEnabled());
    QStringList nomes = coluna(0);
    // The order before any header click is not part of the check, so a sorted copy is compared.
    nomes.sort(Qt::CaseInsensitive);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("123451_A.MirelR"), QStringLiteral("123451_b.MirelR")}));
    EXPECT_EQ(coluna(1), (QStringList{QString(), QString()}));
    // With no dates to show, the column shrinks to zero width.
    EXPECT_EQ(janela->lvArquivos->columnWidth(1), 0);
    janela->lvArquivos->header()->sectionClicked(0);
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("123451_A.MirelR"), QStringLiteral("123451_b.MirelR")}));
    // the dates are all empty: sorting by them keeps the order
    janela->lvArquivos->header()->sectionClicked(1);
    EXPECT_EQ(coluna(0), (QStringList{QStringLiteral("123451_A.MirelR"), QStringLiteral("123451_b.MirelR")}));
    captura(QStringLiteral("importador_ftp.png"));

    janela->rbFinanceiro->click();
    processa();
    EXPECT_EQ(coluna(0), QStringList{QStringLiteral("123451_c.MirelF")});
    EXPECT_FALSE(janela->btMapeamento->isVisible());

    // a financial file from the server is imported and deleted there at once
    janela->SelecionaArquivo(QStringLiteral("123451_c.MirelF"));
    // No timer closes a mapping here, so the click has to return by itself.
    janela->btIniciar->click();
    processa();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookFinanceiro")), 1);
    EXPECT_EQ(Arquivos(*s.normal, QStringLiteral("ulmbrook"), QStringLiteral("Envio")),
              (QStringList{QStringLiteral("123451_A.MirelR"), QStringLiteral("123451_b.MirelR")}));

    janela->rbLocal->click();
    processa();
    EXPECT_TRUE(janela->trDiretorios->isEnabled());
    // No folder was chosen in this test, so going back to local mode must leave no server files
    // listed.
    EXPECT_EQ(janela->lvArquivos->topLevelItemCount(), 0);
    FTPPassivo = passivoAntes;
}

}  // namespace
