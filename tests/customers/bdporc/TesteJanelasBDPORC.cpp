// The export window offscreen: its mode by the connection, the checks with their messages, the
// file written to a folder or mailed through a local SMTP peer that demands STARTTLS; and the
// mapping window's grid.
#include "core/app/Email.h"
#include "core/util/Arquivos.h"
#include "core/util/SistemaIni.h"
#include "customers/bdporc/ExportacaoBDPORC.h"
#include "customers/bdporc/BDPORCTeste.h"
#include "customers/bdporc/forms/TfmrExportadorBDPORC.h"
#include "customers/bdporc/forms/TfmrMapeamentosBDPORC.h"
#include "support/ParLocal.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTcpServer>
#include <QTreeView>
#include <QRegularExpression>

namespace TesteBDPORC {
namespace {

// Both export routes must end in this same text. The tests compare it with the whole message list,
// so an extra message fails them too.
const QString kSucesso = QStringLiteral("Exportação finalizada com sucesso");

// Runs the real windows on the suite's shared herd and fakes only the connection, through a static
// hook. The herd outlives each test, so a test that changes rows must put them back or later file
// comparisons break.
class JanelasBDPORC : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        TfmrExportadorBDPORC::OnConectadoInternet = [this] { return conectado; };
    }
    // The hooks are static and outlive the test object, while their lambdas hold this or a test's
    // locals by reference. Clearing them here also covers a test that an ASSERT ended early.
    void TearDown() override {
        TfmrExportadorBDPORC::OnConectadoInternet = nullptr;
        TfmrExportadorBDPORC::OnExecutaMapeamento = nullptr;
        Base::TearDown();
    }
    // Events are processed before returning, so the tests can check visibility and enabled state
    // straight away. The caller owns the window, which goes at the end of the test.
    std::unique_ptr<TfmrExportadorBDPORC> abre() {
        auto f = std::make_unique<TfmrExportadorBDPORC>();
        f->GaranteCriacao();
        f->show();
        QApplication::processEvents();
        return f;
    }
    static QStringList vsiTemp() { return QDir(RetornaPastaTemp()).entryList({QStringLiteral("*.VSI")}, QDir::Files); }
    // The hook reads this through this at call time, so a test that wants mail mode sets it before
    // abre().
    bool conectado = false;
};

TEST_F(JanelasBDPORC, SemConexaoModoPasta) {
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Exportador BDPORC"));
    EXPECT_EQ(f->CodigoGranja(), QStringLiteral("1"));
    EXPECT_EQ(f->rgTipoExpo->ItemIndex(), 0);
    EXPECT_TRUE(f->tvCaminho->isEnabled());
    EXPECT_TRUE(f->edCaminho->isVisible());
    EXPECT_FALSE(f->stAvisoEmail->isVisible());
    QStringList itens;
    for (int i = 0; i < f->ListViewMap->count(); ++i) itens << f->ListViewMap->item(i)->text();
    EXPECT_EQ(itens, (QStringList{"Razas", "Tipos de baja de lactación", "Tipos de baja de reproductores"}));
    // a folder of the tree is shown with one trailing separator
    QTemporaryDir pasta;
    f->SelecionaPasta(pasta.path() + QStringLiteral("/"));
    EXPECT_EQ(f->edCaminho->text(), pasta.path() + QStringLiteral("/"));
    f->SelecionaPasta(pasta.path());
    EXPECT_EQ(f->edCaminho->text(), pasta.path() + QStringLiteral("/"));
}

TEST_F(JanelasBDPORC, ComConexaoModoEmail) {
    conectado = true;
    auto f = abre();
    EXPECT_EQ(f->rgTipoExpo->ItemIndex(), 1);
    EXPECT_FALSE(f->tvCaminho->isEnabled());
    EXPECT_FALSE(f->edCaminho->isVisible());
    EXPECT_TRUE(f->stAvisoEmail->isVisible());
    // This is the address shown when the test writes no EmailDestino; ExportaPorEmail sets its own
    // and blanks it again afterwards.
    EXPECT_EQ(f->stAvisoEmail->text(), QStringLiteral("El e-mail se enviará a: bdporc@vandorel.com.br"));
    // back to a folder by the user's choice
    f->rgTipoExpo->SetItemIndex(0);
    // The handler is called directly, so the test does not depend on SetItemIndex raising the
    // click by itself.
    f->rgTipoExpoClick();
    EXPECT_TRUE(f->tvCaminho->isEnabled());
    EXPECT_TRUE(f->edCaminho->isVisible());
    EXPECT_FALSE(f->stAvisoEmail->isVisible());
}

TEST_F(JanelasBDPORC, ExportaParaPasta) {
    auto f = abre();
    QTemporaryDir pasta;
    f->SelecionaPasta(pasta.path());
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{kSucesso});
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    // The window stamps the file with the current time, so only the shape can be checked. The 17
    // digits are day, month, year (8), time (6) and milliseconds (3), as in 07052025 090807 065.
    // Farm 1 gives 01, followed by 123456 from the serial.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^COL-01123456-\\d{17}\\.VSI$")).match(arquivos[0]).hasMatch()) << arquivos[0].toStdString();
    QFile arquivo(pasta.filePath(arquivos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), BytesArquivo(kArquivoGranja1));
    EXPECT_TRUE(f->isVisible());  // the window stays for another export
}

// Each refusal shows its message, writes nothing and leaves the window as it was.
TEST_F(JanelasBDPORC, RecusasDaExportacao) {
    auto f = abre();
    QTemporaryDir pasta;
    // Returns a copy of the messages, so clearing the list on the next call does not touch a
    // result already handed back. The folder is checked on each call, which also proves that no
    // earlier refusal left a file behind.
    const auto confirma = [&] {
        mensagens.clear();
        f->btConfirmar->click();
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
        return mensagens;
    };
    // no folder chosen yet, then one that cannot be written
    EXPECT_EQ(confirma(), QStringList{"No se permite guardar los datos en la carpeta seleccionada. Seleccione otra carpeta!"});
    // This subfolder is never created, so the path is set but cannot take a file.
    f->SelecionaPasta(pasta.path() + QStringLiteral("/nao-existe"));
    EXPECT_EQ(confirma(), QStringList{"No se permite guardar los datos en la carpeta seleccionada. Seleccione otra carpeta!"});
    f->SelecionaPasta(pasta.path());

    // From here the folder is valid and each case breaks a single condition, then repairs it
    // before the next. The expected message therefore does not depend on the order in which the
    // window makes its checks.
    rebanho->Executa(QStringLiteral("UPDATE emrRaca SET cdBDPorcRaca = NULL WHERE cdRaca = 901"));
    EXPECT_EQ(confirma(), QStringList{"Usted necesita hacer el mapeo de las razas"});
    rebanho->Executa(QStringLiteral("UPDATE emrRaca SET cdBDPorcRaca = 'LD' WHERE cdRaca = 901"));

    // Suite set-up puts cause 9004 on the piglet exits in maternity, so taking away its
    // piglet-loss code is enough to block farm 1.
    rebanho->Executa(QStringLiteral("UPDATE emrCausa SET cdBDPorcCausaLeitao = NULL WHERE cdCausa = 9004"));
    EXPECT_EQ(confirma(), QStringList{"Usted necesita hacer el mapeo de las causas"});
    rebanho->Executa(QStringLiteral("UPDATE emrCausa SET cdBDPorcCausaLeitao = 'AP' WHERE cdCausa = 9004"));

    // Comes last because the farm is not put back; the field belongs to this test's window and
    // goes with it.
    f->seGranja->Clear();
    EXPECT_EQ(confirma(), QStringList{"Selecione uma granja para realizar a exportação."});
}

// The mail reaches the peer over TLS with its subject, body and the file; no .VSI stays in temp.
// With the peer gone the warning shows instead of the success, and the file is gone as well.
TEST_F(JanelasBDPORC, ExportaPorEmail) {
    // The account and password given here are the same ones written to the EmailSuporte settings
    // below; change them together.
    TSumidouroSmtp sink(QStringLiteral("suporte@granja.local"), QStringLiteral("s3nha#smtp"));
    QString erro;
    ASSERT_TRUE(sink.Inicia(&erro)) << erro.toStdString();
    // Declared before the first setting changes, so the clean-up also runs when a later ASSERT
    // leaves the test. It is destroyed after the window, which is created further down.
    struct Restaura {
        ~Restaura() {
            TvdEmail::ArquivoCA.clear();
            GravaIniSistema(QStringLiteral("BDPORC"), QStringLiteral("EmailDestino"), QString());
        }
    } restaura;
    TvdEmail::ArquivoCA = sink.Certificado();
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    // The port is asked of the peer only after Inicia has succeeded, then handed to the mail code
    // through the settings.
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(sink.Porta()));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Conta"), QStringLiteral("suporte@granja.local"));
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Senha"), QStringLiteral("s3nha#smtp"));
    GravaIniSistema(QStringLiteral("BDPORC"), QStringLiteral("EmailDestino"), QStringLiteral("datos@bdporc.local"));
    conectado = true;
    auto f = abre();
    EXPECT_EQ(f->stAvisoEmail->text(), QStringLiteral("El e-mail se enviará a: datos@bdporc.local"));
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{kSucesso});
    EXPECT_TRUE(vsiTemp().isEmpty()) << vsiTemp().join(' ').toStdString();
    const auto recebidas = sink.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const auto& m = recebidas.first();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.para, QStringList{"datos@bdporc.local"});
    EXPECT_EQ(m.assunto, QStringLiteral("Datos BDPORC 01123456"));
    EXPECT_TRUE(m.corpo.startsWith(QStringLiteral("Atencíon,\r\n\r\nSigue adjunto el archivo de exportación a BDPORC\r\n\r\nAtt")))
        << m.corpo.toStdString();
    // MIME breaks base64 into short lines, so the line ends are removed from a copy of the raw
    // message before looking for the encoded file as one run.
    EXPECT_TRUE(QByteArray(m.bruta).replace("\r\n", "").contains(BytesArquivo(kArquivoGranja1).toBase64()));
    EXPECT_TRUE(m.bruta.contains(".VSI"));

    // a port nothing listens on
    QTcpServer livre;
    // Listening without a port number lets the system pick a free one. Closing the server then
    // leaves a port number where a connection should be refused at once.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    // The same window is used again, so this also shows that the port is read at each export and
    // not kept from opening.
    GravaIniSistema(QStringLiteral("EmailSuporte"), QStringLiteral("Porta"), QString::number(porta));
    mensagens.clear();
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{"No se pudo enviar el correo electrónico con los datos. Compruebe su Internet!"});
    EXPECT_TRUE(vsiTemp().isEmpty());
    // Still the one message from the first export: the failed attempt did not reach the old peer.
    EXPECT_EQ(sink.Mensagens().size(), 1);
}

// The list's double click opens the kind's mapping; the grid keeps a picked code, NULL for an
// unknown one, and never gains or loses a row.
TEST_F(JanelasBDPORC, MapeamentoDaGrade) {
    auto f = abre();
    QString titulo;
    int tipo = -1;
    // Title and kind are copied out inside the hook, so nothing here relies on the mapping window
    // living after the call.
    TfmrExportadorBDPORC::OnExecutaMapeamento = [&](QWidget* w) {
        auto* m = static_cast<TfmrMapeamentosBDPORC*>(w);
        titulo = m->stOperacaoTela->text();
        tipo = m->Tipo();
    };
    f->ListViewMapDblClick();
    EXPECT_EQ(tipo, -1);  // nothing selected
    // The list row is the mapping kind: 0 breeds, 1 piglet losses, 2 breeding-stock exits.
    f->ListViewMap->setCurrentRow(2);
    f->ListViewMapDblClick();
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(titulo, QStringLiteral("Mapeo de Tipos de baja de reproductores"));

    // An unmapped second breed guarantees another row to move to, and shows at the end that edits
    // to 901 did not spill over.
    rebanho->Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (903, 'PIETRAIN TESTE', 'A')"));
    // Declared before the mapping window, so the rows are restored after that window is gone.
    struct Restaura {
        ~Restaura() {
            rebanho->Executa(QStringLiteral("DELETE FROM emrRaca WHERE cdRaca = 903"));
            rebanho->Executa(QStringLiteral("UPDATE emrRaca SET cdBDPorcRaca = 'LD' WHERE cdRaca = 901"));
        }
    } restaura;
    TfmrMapeamentosBDPORC m;
    m.ConfiguraMapeamento(0);
    m.show();
    QApplication::processEvents();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Mapeamentos BDPORC "));
    EXPECT_EQ(m.stOperacaoTela->text(), QStringLiteral("Mapeo de Razas"));
    EXPECT_EQ(m.ListaCodigos(), (QStringList{"LD - LANDRACE", "LW - LARGE WHITE"}));
    QTableWidget* g = m.gridCadastros;
    ASSERT_GE(g->rowCount(), 2);
    // The row is found by its breed code because the grid's order is not assumed. The ASSERT below
    // stops the test before -1 is used as a row.
    int linha = -1;
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->item(i, 0)->text() == QLatin1String("901")) linha = i;
    ASSERT_GE(linha, 0);
    EXPECT_EQ(g->item(linha, 2)->text(), QStringLiteral("LD"));
    // Any row but the edited one will do: row 1 when 901 is in row 0, otherwise row 0. The check
    // for two rows above makes both valid.
    const int outra = linha == 0 ? 1 : 0;
    // COALESCE turns a database NULL into the word NULL, so a cleared code can be told apart from
    // an empty text.
    const QString raca = QStringLiteral("SELECT COALESCE(cdBDPorcRaca, 'NULL') FROM emrRaca WHERE cdRaca = 901");

    // picked from the drop-down
    m.gridCadastrosCellClick(linha, 2);
    // The editor is fetched again after each cell click, since the one from an earlier edit may no
    // longer exist.
    QComboBox* combo = m.EditorCodigo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // Index 1 is LW in the list checked above, so the stored code really changes from LD.
    combo->setCurrentIndex(1);
    g->setCurrentCell(outra, 0);  // leaving the row writes it
    EXPECT_EQ(valor(raca), QStringLiteral("LW"));
    EXPECT_EQ(g->item(linha, 2)->text(), QStringLiteral("LW"));

    // typed and unknown
    m.gridCadastrosCellClick(linha, 2);
    combo = m.EditorCodigo();
    ASSERT_NE(combo, nullptr);
    // ZZ is not among the two codes, so the LW saved just before must become NULL and the cell
    // empty.
    combo->setEditText(QStringLiteral("ZZ"));
    g->setCurrentCell(outra, 0);
    EXPECT_EQ(valor(raca), QStringLiteral("NULL"));
    EXPECT_EQ(g->item(linha, 2)->text(), QString());

    // typed in another case; below the last row and Ctrl+Delete change no row; Confirmar writes the row being edited
    m.gridCadastrosCellClick(linha, 2);
    combo = m.EditorCodigo();
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QStringLiteral("ld"));
    g->setCurrentCell(outra, 0);
    // Counted before the keys are sent: Down on the last row must not append one, and Ctrl+Delete
    // must not remove one.
    const int linhas = g->rowCount();
    g->setCurrentCell(linhas - 1, 0);
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), linhas);
    EXPECT_EQ(valor(raca), QStringLiteral("LD"));
    m.gridCadastrosCellClick(linha, 2);
    combo = m.EditorCodigo();
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QStringLiteral("LW"));
    // The current cell has not moved since the edit, so only the button can have written LW over
    // the LD stored before.
    m.btConfirmar->click();
    EXPECT_EQ(valor(raca), QStringLiteral("LW"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdBDPorcRaca, 'NULL') FROM emrRaca WHERE cdRaca = 903")), QStringLiteral("NULL"));
}

}  // namespace
}  // namespace TesteBDPORC
