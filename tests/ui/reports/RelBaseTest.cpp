// The report-list windows, the report window base and the filter text.
#include "ui/reports/DescricaoFiltro.h"
#include "ui/reports/fvdFormConfigRelGraf2002.h"
#include "ui/reports/fvdRelBase2002.h"

#include "reportengine/base/ConsultaParametros.h"
#include "support/AmbienteTeste.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Records each message and answers 6, which agrees to confirmations, so no message box waits for a
// person. As the handler holds this, it is removed in the destructor.
class Respostas {
public:
    Respostas() {
        DefineRespostaMensagens([this](TvdMsgType t, const QString& texto) {
            mensagens << qMakePair(t, texto);
            return 6;
        });
    }
    ~Respostas() { DefineRespostaMensagens(nullptr); }
    QList<QPair<TvdMsgType, QString>> mensagens;
};

// A report list with two groups (one left empty) and a print that records its destination.
class ListaTeste : public TfvdRelBase2002 {
public:
    using TfvdRelBase2002::TfvdRelBase2002;
    QStringList destinos;
    bool imprimindoDeNovo = false;
    // Stands in for building a report: it only notes the destination that Imprime had set in Base
    // before calling it.
    void ExecutaRelatorio() override {
        destinos << Base().Destino;
        // Imprime would lead straight back into this method, so only the busy check in the base
        // class keeps the recursion from going on without end.
        if (imprimindoDeNovo) Imprime(btImprimir);  // a second request while one runs
    }

protected:
    // Items without a parent are headings, and the last argument of a report is its id. The tests
    // rely on ids 2, 4 and 9, on the order of the groups and on "Vazio" standing between the two
    // filled ones.
    void CarregaRelatorios() override {
        auto* g1 = AdicionaItem("Gerenciais", nullptr);
        AdicionaItem("Matrizes", g1, "tabMatrizes", 2);
        AdicionaItem("Machos", g1, "tabMachos", 4);
        AdicionaItem("Vazio", nullptr);  // no report: left out of the tree
        auto* g2 = AdicionaItem("Operacionais", nullptr);
        AdicionaItem("Fichas", g2, "tabFichas", 9);
    }
};

// Gives each test a fresh database with an empty settings table, plus the company and program name
// kept in the global vdAplicacao. The environment is declared before the database, so it is built
// first and destroyed last.
class Janelas : public ::testing::Test {
protected:
    void SetUp() override {
        m_banco = std::make_unique<TBancoTeste>(m_ambiente);
        m_banco->Conexao().ExecutaComando(
            "CREATE TABLE evdConfigRelGraf (cdConfigRelGraf INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, "
            "flEsquemaCor CHAR(1), flImprimeRascunho CHAR(1), GraficoLeft INTEGER, GraficoTop INTEGER, GraficoWidth INTEGER, "
            "GraficoHeight INTEGER, CorSerie1 VARCHAR(20), CorSerie2 VARCHAR(20), CorSerie3 VARCHAR(20), CorSerie4 VARCHAR(20), "
            "CorSerie5 VARCHAR(20), CorSerie6 VARCHAR(20), cdPaletaCor INTEGER)");
        m_banco->Conexao().ExecutaComando("CREATE SEQUENCE SEQ_EVDCONFIGRELGRAF");
        // The settings tests look for their row under company 1.
        vdAplicacao.SetEmpresa("1");
        // The program name becomes the front part of report titles, as in "Mirel - Matrizes".
        vdAplicacao.SetNomeSistema("Mirel");
    }
    TvdConnection& Conexao() { return m_banco->Conexao(); }
    TAmbienteTeste m_ambiente;
    std::unique_ptr<TBancoTeste> m_banco;
};

}  // namespace

TEST_F(Janelas, TreeLeavesOutEmptyGroupsAndNeverChoosesAHeading) {
    ListaTeste j(nullptr, &Conexao());
    j.MontaArvore();
    // Three groups were loaded but only two remain, so "Operacionais" moves up to index 1.
    ASSERT_EQ(j.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(j.TreeView1->topLevelItem(1)->text(0), "Operacionais");
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(0));
    EXPECT_EQ(j.ItemID(), 2);
    EXPECT_EQ(j.lbRelatorioSelecionado->text(), "MATRIZES");
    EXPECT_EQ(j.Base().TituloRelatorio, "Mirel - Matrizes");
    // A click on a heading is refused.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(1)->child(0));
    // The visible order is Gerenciais, Matrizes, Machos, Operacionais, Fichas. From Fichas, the
    // heading Gerenciais is not the neighbouring line, so the move counts as a click and the
    // choice stays on Fichas.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0));
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), "Fichas");
    // Down from the last report of a group gives the first report of the next group.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(1));
    // Operacionais is the line just below Machos, so this counts as an arrow key going down and
    // passes over the heading to Fichas.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(1));
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), "Fichas");
    EXPECT_EQ(j.ItemID(), 9);
    // Up from the first report of a group gives the last report of the group before.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(1)->child(0));
    // Here the same heading is reached from below, so the move goes on upwards and ends on Machos.
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(1));
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), "Machos");
}

// Every report list asks the access item of each report (form name, id, "-T"); a group whose
// reports are all denied is left out.
TEST_F(Janelas, DeniedReportsAreNotAddedAndTheirEmptyGroupGoes) {
    // The application object is global, so a copy is kept and put back at the end; otherwise the
    // restrictions would reach later tests.
    const TvdAplicacao salvo = vdAplicacao;
    vdAplicacao.SetCheckSeguranca(true);
    // The reports listed here are the ones denied. Reports 4 and 9 go, the second despite its
    // capital letters, while the third entry names another form and leaves report 2 in place.
    vdAplicacao.SetListaAutorizacaoUsuario({"listaTeste-4-T", "LISTATESTE-9-T", "outraLista-2-T"});
    {
        ListaTeste j(nullptr, &Conexao());
        // The form name is part of each access item, so it has to be set before the tree is built.
        j.setObjectName("listaTeste");
        j.MontaArvore();
        ASSERT_EQ(j.TreeView1->topLevelItemCount(), 1);
        ASSERT_EQ(j.TreeView1->topLevelItem(0)->childCount(), 1);
        EXPECT_EQ(j.TreeView1->topLevelItem(0)->child(0)->text(0), "Matrizes");
        j.SelecionaItem(2);
        EXPECT_EQ(j.ItemID(), 2);
        j.SelecionaItem(4);  // not shown: the choice stays
        EXPECT_EQ(j.ItemID(), 2);
    }
    vdAplicacao = salvo;
}

TEST_F(Janelas, PrintNeedsAReportAndTheSourceDecidesTheDestination) {
    ListaTeste j(nullptr, &Conexao());
    j.MontaArvore();
    Respostas r;
    // Clears any current item, so that the request finds no report chosen.
    j.TreeView1->setCurrentItem(nullptr);
    QTest::mouseClick(j.btVisualizar, Qt::LeftButton);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtError);
    EXPECT_EQ(r.mensagens[0].second, "O campo \"Algum relatório\" deve ser selecionado.");
    EXPECT_TRUE(j.destinos.isEmpty());
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(1));
    QTest::mouseClick(j.btVisualizar, Qt::LeftButton);
    QTest::mouseClick(j.btImprimir, Qt::LeftButton);
    // Only the print button as source gives "Printer"; any other source used here, even the tree
    // itself, gives "Screen".
    j.Imprime(j.TreeView1);
    EXPECT_EQ(j.destinos, (QStringList{"Screen", "Printer", "Screen"}));
    // From here on ExecutaRelatorio asks for a print while it is still running. If that request
    // were accepted, "Printer" would follow "Screen" in the list.
    j.imprimindoDeNovo = true;
    j.destinos.clear();
    QTest::mouseClick(j.btVisualizar, Qt::LeftButton);
    EXPECT_EQ(j.destinos, QStringList{"Screen"});  // the request made while busy was ignored
}

TEST_F(Janelas, HistoryNameIsTheTitleAfterTheProgramName) {
    // The cut is made at the first " - " only, so a title with a second one keeps it: "Matrizes -
    // Ativas".
    EXPECT_EQ(TfvdRelBase2002::NomeHistorico("Mirel - Matrizes - Ativas"), "Matrizes - Ativas");
    EXPECT_EQ(TfvdRelBase2002::NomeHistorico("Mirel Comercial - Desempenho da Reprodução"), "Desempenho da Reprodução");
    // a linked report's title has no program name: the document keeps it whole, never a blank name
    EXPECT_EQ(TfvdRelBase2002::NomeHistorico(" Coberturas "), "Coberturas");
}

// Checks which phase buttons a farm's flags leave visible, and which phase is chosen when the
// window opens.
TEST(FasesRelatorio, PhaseButtonsFollowTheFarm) {
    TFasesGranja todas;
    EXPECT_EQ(FasesVisiveis(todas), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    TFasesGranja semReproducao;
    semReproducao.flReproducao = "N";
    // Turning reproduction off removes two phases, 0 and 1, and leaves the rest in order.
    EXPECT_EQ(FasesVisiveis(semReproducao), (QList<int>{2, 3, 4, 5, 6, 7}));
    TFasesGranja terminador;
    terminador.flSPS = "T";
    terminador.flCreche = "N";
    terminador.flRecria = "N";
    EXPECT_FALSE(FasesVisiveis(terminador).contains(7));
    // With "H" phase 7 goes although the other flags keep their defaults; the "T" farm above also
    // had creche and recria turned off.
    TFasesGranja h;
    h.flSPS = "H";
    EXPECT_FALSE(FasesVisiveis(h).contains(7));
    // The first argument lists the visible phases and the second is the last one chosen. That one
    // is kept if visible, as 3 is; otherwise the first visible phase is taken, so 0 and 1 both
    // give 2.
    EXPECT_EQ(FaseInicial({2, 3, 7}, 0), 2);
    EXPECT_EQ(FaseInicial({2, 3, 7}, 3), 3);
    EXPECT_EQ(FaseInicial({2, 3, 7}, 1), 2);  // the last phase is hidden on this farm
}

TEST_F(Janelas, PhaseListStartsOnTheLastChosenPhaseAndRemembersChanges) {
    struct Lista : TfmrRelBase {
        // AtualizaGrupo is called here and not left to the base constructor, because a virtual
        // call made there would not yet reach this CarregaRelatorios.
        Lista(const TFasesGranja& f, TvdConnection* c) : TfmrRelBase(f, nullptr, c) { AtualizaGrupo(); }
        void CarregaRelatorios() override {
            auto* g = AdicionaItem("Gerenciais", nullptr);
            // The report's id is the phase code, so ItemID shows for which phase the list was last
            // loaded.
            AdicionaItem(QStringLiteral("Relatório da fase %1").arg(CodigoFase()), g, "tab", CodigoFase());
        }
    };
    // The last phase is shared by all windows and handed out by reference, so it must be set
    // before the window is built.
    UltimaFaseEscolhida() = 6;
    Lista j(TFasesGranja(), &Conexao());
    EXPECT_EQ(j.CodigoFase(), 6);
    EXPECT_EQ(j.NomeFase(), "Terminação");
    EXPECT_EQ(j.ItemID(), 6);  // the first report is chosen after a group change
    j.SelecionaGrupo(2);
    EXPECT_EQ(UltimaFaseEscolhida(), 2);
    EXPECT_EQ(j.TreeView1->currentItem()->text(0), "Relatório da fase 2");
    // Puts the shared value back to 0, so that a later test does not start on phase 2.
    UltimaFaseEscolhida() = 0;
}

TEST_F(Janelas, ReportSettingsDialogSavesTheFarmsRow) {
    TfvdFormConfigRelGraf2002 d('R', Conexao());
    // The scheme starts as coloured and is then changed by the radio button, so a saved "P" proves
    // that the user's choice was stored.
    d.SetEsquemaCor(TEsquemaCor::ecColorido);
    d.rbPretoBranco->setChecked(true);
    d.cbImprimirRascunho->setChecked(true);
    // The dialog is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the box itself was hidden. The box belongs to kind 'F' and not to kind 'R'.
    EXPECT_FALSE(d.gbFormularios->isVisibleTo(&d));
    ASSERT_TRUE(d.Confirma());
    QSqlQuery q = Conexao().Executa("SELECT flEsquemaCor, flImprimeRascunho FROM evdConfigRelGraf WHERE cdEmpresa = 1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "P");
    EXPECT_EQ(q.value(1).toString().trimmed(), "S");
    TfvdFormConfigRelGraf2002 f('F', Conexao());
    EXPECT_TRUE(f.gbFormularios->isVisibleTo(&f));
    f.SetQtdeLinhasEmBranco(0);
    EXPECT_EQ(f.QtdeLinhasEmBranco(), 0);
    f.ckImprimirLinhasAdicionais->setChecked(true);
    // The box is emptied first, so that the text compared comes from the typed keys alone.
    f.edQtdeLinhasEmBranco->clear();
    QTest::keyClicks(f.edQtdeLinhasEmBranco, "a7x");
    EXPECT_EQ(f.edQtdeLinhasEmBranco->text(), "7");  // letters are not taken
    EXPECT_EQ(f.QtdeLinhasEmBranco(), 7);
}

TEST_F(Janelas, ReportSettingsErrorKeepsTheDialogOpen) {
    // Without its table the dialog cannot save. The handler is in place before the dialog is
    // built, so the single message counted covers both opening and confirming.
    Conexao().ExecutaComando("DROP TABLE evdConfigRelGraf");
    Respostas r;
    TfvdFormConfigRelGraf2002 d('R', Conexao());
    EXPECT_FALSE(d.Confirma());
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtError);
    // A failed save must not leave its transaction open, or later work on the same connection
    // would fall inside it.
    EXPECT_FALSE(Conexao().InTransaction());
}

TEST_F(Janelas, GraphSettingsGreyScaleIsBlackAndWhite) {
    // The company's row exists beforehand, and the query below has no filter, so it reads the
    // first row of the table.
    ExecutaComParametros(Conexao(), "INSERT INTO evdConfigRelGraf (cdConfigRelGraf, cdEmpresa) VALUES (1, 1)");
    TfvdFormConfigRelGraf2009 d(Conexao());
    d.SetCdPaletaCor(6);
    // The scheme follows from the palette: 6 means black and white, while 7 means coloured and
    // also opens the panel of custom series colours.
    EXPECT_EQ(d.EsquemaCor(), TEsquemaCor::ecPretoBranco);
    EXPECT_FALSE(d.pnCorPersonalizada->isVisibleTo(&d));
    d.SetCdPaletaCor(7);
    EXPECT_TRUE(d.pnCorPersonalizada->isVisibleTo(&d));
    EXPECT_EQ(d.EsquemaCor(), TEsquemaCor::ecColorido);
    d.SetCorSerie(1, QColor(0x10, 0x20, 0x30));
    ASSERT_TRUE(d.Confirma());
    QSqlQuery q = Conexao().Executa("SELECT flEsquemaCor, cdPaletaCor, CorSerie1 FROM evdConfigRelGraf");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "C");
    EXPECT_EQ(q.value(1).toInt(), 7);
    // The colour is stored as hexadecimal text in blue, green, red order, so red 10, green 20 and
    // blue 30 become "$00302010".
    EXPECT_EQ(q.value(2).toString(), "$00302010");
}

TEST(DialogCores, StartingColourShowsItsParts) {
    TfvdDialogCores2002 d;
    // In this number the lowest byte is red: FF gives 255, the next byte 80 gives 128 for green,
    // and the byte 00 above it gives no blue.
    d.SetCorInicial(CorTColor(0x000080FF));
    EXPECT_EQ(d.trVermelho->value(), 255);
    EXPECT_EQ(d.trVerde->value(), 128);
    EXPECT_EQ(d.trAzul->value(), 0);
    d.trAzul->setValue(64);
    EXPECT_EQ(d.CorSelecionada(), QColor(255, 128, 64));
    // Indexes start at 0 and a row has eight colours, so index 8 opens the second row; the 48
    // colours fill six rows.
    d.SelecionaBasica(8);  // row 2, first: $000000FF
    EXPECT_EQ(d.CorSelecionada(), QColor(255, 0, 0));
    EXPECT_EQ(TfvdDialogCores2002::CoresBasicas().size(), 48);
}

// Builds a panel with one control for each rule of the description: filled, empty, hidden,
// unnamed, a list, a button and tab pages. The panel is never shown, so a control cannot be judged
// hidden merely because its window is not open.
TEST(DescricaoFiltro, OneLinePerFilledVisibleControl) {
    QWidget painel;
    auto* l = new QVBoxLayout(&painel);
    auto* ed = new QLineEdit("Lote 5", &painel);
    ed->setObjectName("edLote");
    auto* vazio = new QLineEdit(&painel);
    vazio->setObjectName("edVazio");
    auto* cb = new QComboBox(&painel);
    cb->setObjectName("cbFase");
    // The ampersand only marks the shortcut letter and must not appear in the description.
    cb->addItem("&Creche");
    auto* ck = new QCheckBox("Mostrar", &painel);
    ck->setObjectName("ckMostrar");
    ck->setChecked(true);
    // This control has no object name, so its line begins with the class name and the caption.
    // Being unchecked does not leave it out: it is written as False.
    auto* rb = new QRadioButton("&Por período", &painel);
    auto* oculto = new QLineEdit("nao", &painel);
    oculto->setObjectName("edOculto");
    oculto->hide();
    auto* lista = new QListWidget(&painel);
    lista->setObjectName("lvRacas");
    // No item is selected, yet both are listed, each on its own indented line below the list's
    // name.
    lista->addItems({"Landrace", "Duroc"});
    auto* bt = new QPushButton("OK", &painel);
    auto* abas = new QTabWidget(&painel);
    auto* aba1 = new QWidget;
    auto* aba2 = new QWidget;
    auto* naAba1 = new QLineEdit("visivel", aba1);
    naAba1->setObjectName("edAba1");
    auto* naAba2 = new QLineEdit("outra aba", aba2);
    // The second tab is not the current one, so its field counts as not visible and is left out.
    naAba2->setObjectName("edAba2");
    abas->addTab(aba1, "1");
    abas->addTab(aba2, "2");
    // The lines follow this layout order, which is why the field inside the tabs comes last.
    for (QWidget* w : std::initializer_list<QWidget*>{ed, vazio, cb, ck, rb, oculto, lista, bt, abas}) l->addWidget(w);
    const QString t = DescricaoFiltro(&painel);
    // Entries are separated by a semicolon and a line break, and the last one ends with the
    // semicolon alone. The push button adds nothing.
    EXPECT_EQ(t, "edLote:Lote 5;\r\ncbFase:Creche;\r\nckMostrar:True;\r\nQRadioButton.Por período:False;\r\n"
                 "lvRacas\r\n     Landrace\r\n     Duroc;\r\nedAba1:visivel;");
}

TEST_F(Janelas, PlainReportWindowShowsThePreviewAndReportsAMissingTemplate) {
    struct Janela : TfvdRelSimples {
        using TfvdRelSimples::TfvdRelSimples;
        QString modelo;
        void ExecutaRelatorio() override {
            TfvdRelSimples::ExecutaRelatorio();
            auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdSala", "nuSala", "nmSala", "cdFase", "nuBaias"});
            d->AdicionaLinha({1, 1, "Sala Norte", 2, 4});
            Visualiza(d, modelo);
        }
    };
    Janela j(nullptr, &Conexao());
    // The starting value of -1 would remain if the preview were never reached.
    int paginas = -1;
    QString texto;
    // This hook receives the finished preview, so the test can read its document without a person
    // having to close a window.
    j.MostraPreview = [&](TfvdFormPreview2002& p) {
        paginas = p.Documento().NumPaginas();
        texto = p.Documento().Textos(0).join('|');
    };
    Respostas r;
    j.modelo = "mrListagemSalas.rtm";
    j.Imprime();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(texto.contains("Sala Norte"));
    EXPECT_TRUE(r.mensagens.isEmpty());
    // A template that cannot be found must end in one error message naming the file, not in an
    // exception that leaves Imprime.
    j.modelo = "naoExiste.rtm";
    j.Imprime();
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtError);
    EXPECT_TRUE(r.mensagens[0].second.contains("naoExiste.rtm"));
}

TEST_F(Janelas, ExportDialogAndReportListPictures) {
    // Pictures for a person to look at, when asked for (MIREL_SHOTS names the folder).
    const QString shots = qEnvironmentVariable("MIREL_SHOTS");
    ListaTeste j(nullptr, &Conexao());
    j.MontaArvore();
    j.TreeView1->setCurrentItem(j.TreeView1->topLevelItem(0)->child(0));
    EXPECT_EQ(j.lbRelatorioSelecionado->text(), "MATRIZES");
    // The check above runs every time; without a picture folder the test ends here and opens no
    // window.
    if (shots.isEmpty() || !QDir().mkpath(shots)) return;
    j.resize(900, 500);
    j.show();
    j.grab().save(shots + "/lista-relatorios.png");
    TfvdFormConfigRelGraf2002 d('R', Conexao());
    d.show();
    d.grab().save(shots + "/config-relatorios.png");
}
