// F1 help of the windows: what is opened for a form, and the key on a form.
#include "ui/ApoioUI.h"
#include "core/db/vdQuery.h"
#include "ui/controls/PesquisaLookup.h"
#include "ui/controls/TfvdFormSearch2002.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/forms/AjudaFormulario.h"
#include "ui/forms/TfvdFormBase2002.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// One row of the decision table. The two path lists take the place of the disk, and endereco is
// empty where nothing is to be opened.
struct TCasoAjuda {
    const char* nome;
    QString arquivo;
    QStringList existentes;  // paths that exist
    QStringList pastas;      // of those, the folders
    TAcaoAjuda::TTipo tipo;
    QString endereco;
};
// GoogleTest finds this through the argument's namespace and prints the case name on failure
// instead of the raw bytes.
void PrintTo(const TCasoAjuda& c, std::ostream* os) { *os << c.nome; }

class TDecisaoAjuda : public ::testing::TestWithParam<TCasoAjuda> {};

TEST_P(TDecisaoAjuda, Decide) {
    const TCasoAjuda& c = GetParam();
    // Both questions about a path are answered from the case's lists, so no file has to exist. The
    // form name is fixed, which is why every expected page or anchor carries it.
    const TAcaoAjuda a = DecideAjuda(
        c.arquivo, "fmrCadSalaIAE", [&](const QString& p) { return c.existentes.contains(p); },
        [&](const QString& p) { return c.pastas.contains(p); });
    EXPECT_EQ(a.tipo, c.tipo);
    EXPECT_EQ(a.endereco.toString(), c.endereco);
}

// In a folder the form's own page comes first, then index.html, and with neither the help counts
// as missing. A single file or a web address gets the form name as its anchor instead, and the web
// address is accepted though no list contains it. The last argument makes nome the test's name, so
// it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, TDecisaoAjuda,
    ::testing::Values(
        TCasoAjuda{"SemAjudaNadaAcontece", "", {}, {}, TAcaoAjuda::Nenhuma, ""},
        TCasoAjuda{"PaginaDaTelaNaPasta", "/opt/mirel/ajuda", {"/opt/mirel/ajuda", "/opt/mirel/ajuda/fmrCadSalaIAE.html"},
                   {"/opt/mirel/ajuda"}, TAcaoAjuda::AbreTopico, "file:///opt/mirel/ajuda/fmrCadSalaIAE.html"},
        TCasoAjuda{"SemPaginaDaTelaOIndice", "/opt/mirel/ajuda", {"/opt/mirel/ajuda", "/opt/mirel/ajuda/index.html"},
                   {"/opt/mirel/ajuda"}, TAcaoAjuda::AbreTopico, "file:///opt/mirel/ajuda/index.html"},
        TCasoAjuda{"PastaVazia", "/opt/mirel/ajuda", {"/opt/mirel/ajuda"}, {"/opt/mirel/ajuda"}, TAcaoAjuda::AjudaAusente, ""},
        TCasoAjuda{"ArquivoUnicoComAncora", "/opt/mirel/Mirel.html", {"/opt/mirel/Mirel.html"}, {},
                   TAcaoAjuda::AbreTopico, "file:///opt/mirel/Mirel.html#fmrCadSalaIAE"},
        TCasoAjuda{"ArquivoQueFalta", "/opt/mirel/Mirel.html", {}, {}, TAcaoAjuda::AjudaAusente, ""},
        TCasoAjuda{"EnderecoDaWeb", "https://ajuda.example/mirel", {}, {}, TAcaoAjuda::AbreTopico,
                   "https://ajuda.example/mirel#fmrCadSalaIAE"}),
    [](const ::testing::TestParamInfo<TCasoAjuda>& i) { return std::string(i.param.nome); });

// Sends the real key to a form while the opener is replaced by a recorder that reports success, so
// no browser starts and abertos shows what would have been opened.
class TTeclaAjuda : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        DefineAbreEnderecoAjuda([this](const QUrl& u) {
            abertos << u;
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be removed before the fixture goes
        // away. The help path is cleared too, since it is set for the whole application.
        DefineAbreEnderecoAjuda(nullptr);
        DefineArquivoAjudaAplicacao({});
        TTesteUI::TearDown();
    }
    // F1 (or Shift+F1) on a shown form named fmrTesteAjuda.
    void teclaF1(Qt::KeyboardModifiers mods = Qt::NoModifier) {
        TfvdFormBase2002 f;
        // The form lives on the stack, so Qt must not delete it when it closes.
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.setObjectName("fmrTesteAjuda");
        Mostra(&f);
        QTest::keyClick(&f, Qt::Key_F1, mods);
        f.hide();
    }
    QList<QUrl> abertos;
};

TEST_F(TTeclaAjuda, F1AbreAPaginaDaTela) {
    const QString pasta = ambiente.Pasta() + "ajuda";
    QDir().mkpath(pasta);
    QFile pagina(pasta + "/fmrTesteAjuda.html");
    // An empty file is enough, as only its existence counts.
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    DefineArquivoAjudaAplicacao(pasta);
    teclaF1(Qt::ShiftModifier);  // with a shift key F1 is not help
    EXPECT_TRUE(abertos.isEmpty());
    teclaF1();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], QUrl::fromLocalFile(pasta + "/fmrTesteAjuda.html"));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(TTeclaAjuda, AjudaQueFaltaMostraAMensagem) {
    // The file is never created, so the path is set but leads nowhere, and the user gets a
    // message.
    const QString arquivo = ambiente.Pasta() + "Mirel.html";
    DefineArquivoAjudaAplicacao(arquivo);
    teclaF1();
    EXPECT_TRUE(abertos.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "O arquivo de ajuda \"" + arquivo + "\" não foi encontrado.");
}

TEST_F(TTeclaAjuda, SemAjudaF1NaoFazNada) {
    // An empty path means no help was set up. Unlike a path that leads nowhere, it must stay
    // silent.
    DefineArquivoAjudaAplicacao({});
    teclaF1();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(TTeclaAjuda, F1NaListaDeSelecao) {
    const QString pasta = ambiente.Pasta() + "ajuda";
    QDir().mkpath(pasta);
    QFile pagina(pasta + "/index.html");
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    DefineArquivoAjudaAplicacao(pasta);
    TBancoTeste banco(ambiente);
    TvdQuery linhas(&banco.Conexao());
    // RDB$DATABASE is Firebird's one-row system table, so the list gets a row without any test
    // data.
    linhas.SQL() << "SELECT 1 AS cd FROM rdb$database";
    linhas.Open();
    TConfigPesquisa config;
    config.vdGridFields = QStringList{"cd;Código;45"};
    TfvdFormSearch2002 lista(linhas, config, "Teste");
    Mostra(&lista);
    QTest::keyClick(lista.dbgridSearch, Qt::Key_F1);  // the grid holds the focus; the key reaches the list
    lista.hide();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], QUrl::fromLocalFile(pasta + "/index.html"));  // no page of its own: the contents
}

}  // namespace
