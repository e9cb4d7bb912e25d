// A window's captions, titles, hints, items and actions translated through the
// application's component hook, with the language set to Spanish in Sistema.ini.
#include "core/app/vdAplicacao.h"
#include "core/text/ControleTraducao.h"
#include "core/widgets/TraducaoPrograma.h"
#include "core/widgets/TraducaoComponentes.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// A window built by hand with the kinds of widget the hook has to handle. The raw pointers refer
// to descendants of janela, which owns them, so they are valid only as long as the Formulario
// lives.
struct Formulario {
    std::unique_ptr<QWidget> janela = std::make_unique<QWidget>();
    QLabel* lbNome;
    QPushButton* btSalvar;
    QGroupBox* gbDados;
    QCheckBox* ckAtivo;
    QComboBox* cbSexo;
    QAction* acSair;
    QMenu* mnArquivo;
    Formulario() {
        // First half of the ids: with lbNome it makes FMRCADASTRO_LBNOME, the key in the language
        // file. Renaming the window or a widget breaks that match.
        janela->setObjectName(QStringLiteral("fmrCadastro"));
        janela->setWindowTitle(QStringLiteral("Cadastro de matrizes"));
        auto* layout = new QVBoxLayout(janela.get());
        auto* barra = new QMenuBar(janela.get());
        layout->setMenuBar(barra);
        // The window is the parent because addMenu does not take ownership of a menu; the same
        // holds for the action added below.
        mnArquivo = new QMenu(QStringLiteral("&Arquivo"), janela.get());
        mnArquivo->setObjectName(QStringLiteral("mnArquivo"));
        barra->addMenu(mnArquivo);
        acSair = new QAction(QStringLiteral("Sai&r"), janela.get());
        acSair->setObjectName(QStringLiteral("acSair"));
        mnArquivo->addAction(acSair);
        gbDados = new QGroupBox(QStringLiteral("Dados"), janela.get());
        gbDados->setObjectName(QStringLiteral("gbDados"));
        layout->addWidget(gbDados);
        auto* interno = new QVBoxLayout(gbDados);
        lbNome = new QLabel(QStringLiteral("Nome:"), gbDados);
        lbNome->setObjectName(QStringLiteral("lbNome"));
        interno->addWidget(lbNome);
        ckAtivo = new QCheckBox(QStringLiteral("Ativo"), gbDados);
        ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
        interno->addWidget(ckAtivo);
        cbSexo = new QComboBox(gbDados);
        // The blank item and "Macho", which has no entry, check that items without a translation
        // keep their place and text.
        cbSexo->addItems({QStringLiteral("Fêmea"), QStringLiteral(" "), QStringLiteral("Macho")});
        interno->addWidget(cbSexo);
        btSalvar = new QPushButton(QStringLiteral("&Salvar"), janela.get());
        btSalvar->setObjectName(QStringLiteral("btSalvar"));
        // A hint has a key of its own, the widget's id with _HINT at the end.
        btSalvar->setToolTip(QStringLiteral("Grava os dados"));
        layout->addWidget(btSalvar);
    }
};

// Each test gets a fresh folder with its own language file. The file is only written here; the
// test chooses the language and starts the translation itself.
struct TraducaoFormularioTest : ::testing::Test {
    TAmbienteTeste ambiente;
    TraducaoFormularioTest() {
        // Entries are keyed by id or by the text in capitals without accents or ampersand, as
        // FEMEA for "Fêmea". AJUDA matches no widget: the controller looks it up to decide whether
        // the language can be used.
        ambiente.EscreveArquivo(QStringLiteral("Linguagem.txt"),
                                QStringLiteral("[SP]\n"
                                               "AJUDA\tAyuda\n"
                                               "CADASTRO DE MATRIZES\tRegistro de cerdas\n"
                                               "FMRCADASTRO_LBNOME\tNombre (id)\n"
                                               "SALVAR\t&Guardar\n"
                                               "FMRCADASTRO_BTSALVAR_HINT\tGuarda los datos\n"
                                               "DADOS\tDatos\n"
                                               "ATIVO\tActivo\n"
                                               "FEMEA\tHembra\n"
                                               "ARQUIVO\t&Archivo\n"
                                               "FMRCADASTRO_ACSAIR\t&Salir\n"));
    }
    // The hooks and the language flag belong to the whole program, so they are cleared for the
    // tests that follow. FinalizaTraducao writes files, and it runs here while the member
    // ambiente, and so its folder, still exists.
    ~TraducaoFormularioTest() override {
        FinalizaTraducao();
        vdAplicacao.OnTraduzTexto = nullptr;
        vdAplicacao.OnFlagIdioma = nullptr;
        vdAplicacao.OnTraduzComponente = nullptr;
        vdAplicacao.SetMultiLanguage(false);
    }
};

}  // namespace

TEST_F(TraducaoFormularioTest, SpanishCaptionsAppearInTheForm) {
    // Written before IniciaTraducao, which takes the language from this setting.
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    IniciaTraducao();
    // Stops the test here, because the hook is called directly two lines below.
    ASSERT_TRUE(vdAplicacao.OnTraduzComponente);
    Formulario f;
    // Only the window is passed; the hook finds children, menu and action by itself, so the form
    // must be complete before the call.
    vdAplicacao.OnTraduzComponente(f.janela.get());
    f.janela->show();
    EXPECT_EQ(s(f.janela->windowTitle()), "Registro de cerdas");
    EXPECT_EQ(s(f.lbNome->text()), "Nombre (id)");  // by "<form>_<widget>"
    // "&Salvar" is looked up as SALVAR, as no id entry exists for the caption, and the new hot key
    // comes from the translation.
    EXPECT_EQ(s(f.btSalvar->text()), "&Guardar");    // by its text
    EXPECT_EQ(s(f.btSalvar->toolTip()), "Guarda los datos");
    EXPECT_EQ(s(f.gbDados->title()), "Datos");
    EXPECT_EQ(s(f.ckAtivo->text()), "Activo");
    EXPECT_EQ(s(f.cbSexo->itemText(0)), "Hembra");
    EXPECT_EQ(s(f.cbSexo->itemText(1)), " ");
    EXPECT_EQ(s(f.cbSexo->itemText(2)), "Macho");  // no translation: as written
    EXPECT_EQ(s(f.mnArquivo->title()), "&Archivo");
    // Found by id; the ampersand moves from "Sai&r" to "&Salir" because the file's text replaces
    // the whole caption.
    EXPECT_EQ(s(f.acSair->text()), "&Salir");
}

TEST_F(TraducaoFormularioTest, PortugueseLeavesTheFormAsDesigned) {
    IniciaTraducao();  // Idioma missing: Portuguese
    Formulario f;
    // Called without a check, so IniciaTraducao has to set this hook for Portuguese as well.
    vdAplicacao.OnTraduzComponente(f.janela.get());
    EXPECT_EQ(s(f.janela->windowTitle()), "Cadastro de matrizes");
    EXPECT_EQ(s(f.lbNome->text()), "Nome:");
    EXPECT_EQ(s(f.btSalvar->text()), "&Salvar");
}

// Does not use the fixture above, so it writes its own file and clears the hooks by hand.
TEST(TraduzListaComRotulo, TranslatesTheLabelPieceWithoutItsAmpersand) {
    TAmbienteTeste ambiente;
    ambiente.EscreveArquivo(QStringLiteral("Linguagem.txt"), QStringLiteral("[SP]\nAJUDA\tAyuda\nNOME\t&Nombre\n"));
    GravaIniSistema(QStringLiteral("Config"), QStringLiteral("Idioma"), QStringLiteral("2"));
    IniciaTraducao();
    // Only the second piece between semicolons is a label: "nmMatriz;Nome;200" becomes
    // "nmMatriz;Nombre;200". A blank label stays blank, and a row may have just two pieces.
    QStringList linhas = {QStringLiteral("nmMatriz;Nome;200"), QStringLiteral("cdMatriz; ;50"),
                          QStringLiteral("dtNasc;Nascimento")};
    TraduzListaComRotulo(linhas);
    // The same word through TraduzItens keeps the ampersand of the file, "&Nombre", and an empty
    // item stays empty.
    QStringList itens = {QStringLiteral("Nome"), QString()};
    TraduzItens(itens);
    FinalizaTraducao();
    vdAplicacao.OnTraduzTexto = nullptr;
    vdAplicacao.OnFlagIdioma = nullptr;
    vdAplicacao.OnTraduzComponente = nullptr;
    vdAplicacao.SetMultiLanguage(false);
    EXPECT_EQ(linhas, QStringList({QStringLiteral("nmMatriz;Nombre;200"), QStringLiteral("cdMatriz; ;50"),
                                   QStringLiteral("dtNasc;Nascimento")}));
    EXPECT_EQ(itens, QStringList({QStringLiteral("&Nombre"), QString()}));
    // With no form and no widget both halves are empty and just the joining underscore is left.
    EXPECT_EQ(RetornaIdComponente(nullptr, nullptr), QStringLiteral("_"));
}
