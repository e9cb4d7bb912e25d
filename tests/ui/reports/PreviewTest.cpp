// The preview window and the export dialog, driven as a user would.
#include "ui/reports/fvdFormExportRel.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/reports/fmrFormPreview.h"

#include "reportengine/Relatorio.h"
#include "core/text/Mensagem.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QMenu>
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include <QFileSystemModel>
#include <QTreeView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// One detail row is 6 high and holds a single field that is both clickable and coloured by an
// event. The title and the footer's page count are the texts searched for in the printed PDF.
const char* kModelo = R"({"formato": "mirel-relatorio", "nome": "Prévia",
  "bandas": {
    "cabecalho": {"altura": 8, "componentes": [{"tipo": "rotulo", "nome": "Titulo", "texto": "PRÉVIA", "largura": 60, "altura": 6}]},
    "detalhe": {"altura": 6, "componentes": [
      {"tipo": "campo", "nome": "LinkMatriz", "campo": "cdMatriz", "largura": 30, "altura": 6, "aoClicar": "eventoHiperlinkMatriz",
       "aoImprimir": "eventoCor"}]},
    "rodape": {"altura": 6, "componentes": [{"tipo": "variavel", "nome": "Pag", "variavel": "PaginaDeTotal", "largura": 60, "altura": 5}]}
  }})";

// Gives a test a report with the asked number of rows and a generator to hand to the window. The
// generator captures this, so a Fixture must outlive the window and must not be copied or moved.
// The tests declare it first, so it is destroyed last.
struct Fixture {
    std::shared_ptr<TRelatorio> rel;
    QStringList destinos;
    std::function<TDocumentoRelatorio(const QString&)> gera;

    explicit Fixture(int linhas) {
        rel = std::make_shared<TRelatorio>(TModeloRelatorio::LeTexto(kModelo));
        auto d = std::make_shared<TConjuntoDadosMemoria>(QStringList{"cdMatriz"});
        // Values start at 1, so the row at index 1 carries cdMatriz 2; the link test counts on
        // this.
        for (int i = 1; i <= linhas; ++i) d->AdicionaLinha({i});
        rel->DefineDados("ppGeral", d);
        // The colour depends on the destination, so a document made for the screen cannot simply
        // stand in for one made for the printer.
        rel->RegistraEvento("eventoCor", [](TComponenteImpresso& c) {
            c.corFonte = c.contexto.Destino() == "Screen" ? QColor(Qt::blue) : QColor(Qt::black);
        });
        gera = [this](const QString& destino) {
            // The destination is noted before the layout runs, so the last entry names the latest
            // request, whether or not Gera succeeds.
            destinos << destino;
            TOpcoesGeracao op;
            op.destino = destino;
            return rel->Gera(op);
        };
    }
};

// Catches the program's messages while it lives, recording type and text and answering without a
// person. The handler holds this, so the object has to stay where it was built.
class Respostas {
public:
    explicit Respostas(int confirmacao = 6) {
        DefineRespostaMensagens([this, confirmacao](TvdMsgType t, const QString& texto) {
            mensagens << qMakePair(t, texto);
            // Only a confirmation gets the chosen answer, where 6 agrees and 7 declines; other
            // kinds of message get 7.
            return t == TvdMsgType::vdmtConfirm ? confirmacao : 7;
        });
    }
    // Takes the handler away so that no message reaches a destroyed object. It does not put back
    // an earlier handler, so two of these must not overlap.
    ~Respostas() { DefineRespostaMensagens(nullptr); }
    QList<QPair<TvdMsgType, QString>> mensagens;
};

}  // namespace

// Walks through the pages by button, by key and by direct call. The page box counts from 1 and
// PaginaAtual from 0, so the second page reads "2/n" in one and 1 in the other.
TEST(FormPreview, NavigatesPagesWithButtonsAndKeys) {
    // 120 rows of height 6 make 720 of detail, enough to spread over several pages.
    Fixture f(120);
    TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
    const int n = p.Documento().NumPaginas();
    // Three pages are needed so that the one reached by Next is neither the first nor the last.
    ASSERT_GE(n, 3);
    EXPECT_EQ(p.mskPreviewPage->text(), QStringLiteral("1/%1").arg(n));
    EXPECT_FALSE(p.spbPreviewPrior->isEnabled());
    QTest::mouseClick(p.spbPreviewNext, Qt::LeftButton);
    EXPECT_EQ(p.mskPreviewPage->text(), QStringLiteral("2/%1").arg(n));
    QTest::mouseClick(p.spbPreviewLast, Qt::LeftButton);
    EXPECT_EQ(p.PaginaAtual(), n - 1);
    EXPECT_FALSE(p.spbPreviewNext->isEnabled());
    QTest::keyClick(&p, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(p.PaginaAtual(), n - 2);
    QTest::keyClick(&p, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p.PaginaAtual(), 0);
    QTest::keyClick(&p, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(p.PaginaAtual(), 1);
    QTest::keyClick(&p, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.PaginaAtual(), n - 1);
    // An index past the end leaves the window on the last page, not on a page that does not exist.
    p.IrParaPagina(99);
    EXPECT_EQ(p.PaginaAtual(), n - 1);
    // A picture of the window for a person to look at, when asked for (MIREL_SHOTS names the folder).
    const QString shots = qEnvironmentVariable("MIREL_SHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots)) {
        p.resize(1000, 700);
        p.show();
        p.PrimeiraPagina();
        p.ZoomLarguraPagina();
        p.grab().save(shots + "/preview.png");
    }
}

TEST(FormPreview, ZoomModesAndTrackBarAgree) {
    Fixture f(10);
    TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
    // The fit zooms are worked out from the room in the window, so it gets a fixed size and is
    // shown before they are used. Being wider than high, it makes the height the tighter limit for
    // a whole page.
    p.resize(900, 700);
    p.show();
    QTest::mouseClick(p.spbPreview100Percent, Qt::LeftButton);
    EXPECT_EQ(p.trkZoom->value(), 100);
    EXPECT_EQ(p.ppViewer1->Zoom(), 100);
    QTest::mouseClick(p.spbPreviewWhole, Qt::LeftButton);
    const int inteira = p.trkZoom->value();
    QTest::mouseClick(p.spbPreviewWidth, Qt::LeftButton);
    const int largura = p.trkZoom->value();
    EXPECT_LT(inteira, largura);  // a portrait page is limited by its height
    EXPECT_EQ(p.ppViewer1->Zoom(), largura);
    // Moving the track bar by hand ends the page-width mode chosen just before: the zoom becomes
    // exactly 37 and the mode a plain percentage.
    p.trkZoom->setValue(37);
    EXPECT_EQ(p.ppViewer1->Zoom(), 37);
    EXPECT_EQ(p.ModoZoom(), TfvdFormPreview2002::TModoZoom::Percentual);
}

TEST(FormPreview, ClickingALinkCallsTheHandlerWithItsRow) {
    Fixture f(3);
    TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
    p.show();
    // The zoom is fixed before the scale is read, because PxPorMm follows the current zoom.
    p.Zoom100();
    QList<TAreaClicavel> clicadas;
    p.AoClicarArea = [&](const TAreaClicavel& a) { clicadas << a; };
    // Each row yields one area here, so index 1 is the second row. This is a reference into the
    // window's own document, so the document must not be replaced while it is in use.
    const TAreaClicavel& alvo = p.Documento().paginas[0].areas.at(1);
    const double k = p.ppViewer1->PxPorMm();
    // Turns the link's centre from millimetres into viewer pixels, past an 8 pixel margin around
    // the page. At 4 pixels per millimetre, a centre 20 mm in lands at 8 + 80 = 88. The later
    // click at (2, 2) falls inside that margin.
    const QPoint ponto(int(8 + alvo.ret.center().x() * k), int(8 + alvo.ret.center().y() * k));
    QTest::mouseClick(p.ppViewer1, Qt::LeftButton, {}, ponto);
    ASSERT_EQ(clicadas.size(), 1);
    EXPECT_EQ(clicadas[0].acao, "eventoHiperlinkMatriz");
    EXPECT_EQ(clicadas[0].valores.value("cdMatriz").toInt(), 2);
    QTest::mouseClick(p.ppViewer1, Qt::LeftButton, {}, QPoint(2, 2));  // outside any link
    EXPECT_EQ(clicadas.size(), 1);
}

TEST(FormPreview, PrintingLaysTheReportOutForThePrinter) {
    Fixture f(60);
    TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
    QTemporaryDir dir;
    QPrinter impressora(QPrinter::HighResolution);
    // Printing goes to a PDF file, so the test needs no real printer and can read back the text.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath("impresso.pdf"));
    ASSERT_TRUE(p.ImprimeEm(impressora));
    // The screen document is not reused: printing calls the generator again with the destination
    // "Printer".
    EXPECT_EQ(f.destinos.last(), "Printer");
    QProcess pdf;
    // Needs the pdftotext program on the path; the "-" sends the text to standard output. If it
    // cannot start, waitForFinished returns false and the test stops there.
    pdf.start("pdftotext", {dir.filePath("impresso.pdf"), "-"});
    ASSERT_TRUE(pdf.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdf.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("PRÉVIA"));
    // The total is taken from the screen document, so this also requires both layouts to have the
    // same number of pages, at least two.
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2 de %1").arg(p.Documento().NumPaginas())));
}

TEST(FormPreview, ExportUsesTheFileDeviceAndReportsSuccess) {
    Fixture f(5);
    TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
    QTemporaryDir dir;
    Respostas r;
    ASSERT_TRUE(p.ExportaRelatorio(dir.filePath("prev.pdf"), TTipoExportacao::Pdf));
    // The export asks for a layout of its own too, under the destination name "PDFFile".
    EXPECT_EQ(f.destinos.last(), "PDFFile");
    EXPECT_TRUE(QFile::exists(dir.filePath("prev.pdf")));
    ASSERT_EQ(r.mensagens.size(), 1);
    // The message carries the path of a temporary folder, so only its fixed beginning and end are
    // compared.
    EXPECT_TRUE(r.mensagens[0].second.endsWith("foi criado com sucesso!"));
    // a success, told under the information title, not as a warning
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtInformativo);
    EXPECT_TRUE(r.mensagens[0].second.startsWith(QStringLiteral("O arquivo \"")));
}

// The dialog starts where the last export went (the data folder the first time), shows it in
// the tree, and takes a folder typed by hand; a typed folder that is not there is refused.
TEST(FormExportRel, ComecaNaPastaDaUltimaExportacaoEAceitaPastaDigitada) {
    // The last folder is a stored setting that outlives the dialog. It is emptied first, or a
    // folder left by an earlier export would be shown in place of the data folder.
    GravaIniSistema(QStringLiteral("Exportacao"), QStringLiteral("UltimaPasta"), QString());
    QTemporaryDir dir;
    {
        TfvdFormExportRel d;
        Respostas r;
        // Pasta ends with a separator, so both sides go through absolutePath before they are
        // compared.
        EXPECT_EQ(QDir(d.Pasta()).absolutePath(), QDir(Pastas::Dados()).absolutePath());
        EXPECT_TRUE(d.edDiretorio->isEnabled());
        EXPECT_FALSE(d.edDiretorio->isReadOnly());
        d.SetNomeArquivo(QStringLiteral("vendas"));
        d.edDiretorio->setText(QStringLiteral("/nao/existe/pasta"));
        EXPECT_FALSE(d.Confirma());
        ASSERT_EQ(r.mensagens.size(), 1);
        EXPECT_EQ(r.mensagens[0].second, QStringLiteral("A pasta \"/nao/existe/pasta\" não existe."));
        d.edDiretorio->setText(dir.path());
        ASSERT_TRUE(d.Confirma());
        // No kind was chosen, so the extension comes from the dialog's default, Excel.
        EXPECT_EQ(d.ArquivoExportacao(), dir.path() + QStringLiteral("/vendas.xlsx"));
    }
    TfvdFormExportRel e;
    // A second dialog, built after the first is gone, opens on the folder that was confirmed, so
    // the choice was stored and not just held in the window.
    EXPECT_EQ(e.Pasta(), dir.path() + QLatin1Char('/'));
    e.show();
    // QFileSystemModel reads folders in the background, so the selection may come late. The loop
    // looks again every 50 ms and gives up after 40 rounds, about two seconds.
    for (int i = 0; i < 40 && e.trDiretorios->currentIndex().data(QFileSystemModel::FilePathRole).toString() != dir.path(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(e.trDiretorios->currentIndex().data(QFileSystemModel::FilePathRole).toString(), dir.path());
    // The folder named by MIREL_CAPTURA must already exist: it is not created here, and a failed
    // save fails the test.
    if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty())
        EXPECT_TRUE(e.grab().save(pasta + QStringLiteral("/exportacao_pasta_inicial.png")));
}

TEST(FormExportRel, EmptyNameIsRefusedAndTheNameKeepsOutSeparators) {
    TfvdFormExportRel d;
    Respostas r;
    QTemporaryDir dir;
    // A valid folder is set so that the empty name is the only reason left to refuse.
    d.SelecionaPasta(dir.path());
    EXPECT_FALSE(d.Confirma());
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].first, TvdMsgType::vdmtAlert);
    EXPECT_EQ(r.mensagens[0].second, "O campo \"Nome do Arquivo\" deve ser preenchido.");
    d.edNomeArquivo->setFocus();
    // The keys are sent one by one because a line edit filters typed input, not text given by
    // setText. From "ven/da:s.x|y" the slash, colon, dot and bar are dropped, leaving "vendasxy".
    QTest::keyClicks(d.edNomeArquivo, "ven/da:s.x|y");
    EXPECT_EQ(d.edNomeArquivo->text(), "vendasxy");
}

TEST(FormExportRel, PathIsFolderNameAndTheKindsExtension) {
    const struct {
        TTipoExportacao tipo;
        const char* ext;
    } casos[] = {{TTipoExportacao::Excel, ".xlsx"}, {TTipoExportacao::Word, ".rtf"}, {TTipoExportacao::Pdf, ".pdf"}, {TTipoExportacao::Html, ".html"}};
    QTemporaryDir dir;
    for (const auto& c : casos) {
        // A new dialog for each kind keeps an Accepted result from one case out of the next.
        TfvdFormExportRel d;
        Respostas r;
        d.SelecionaPasta(dir.path());
        d.SetTipoExportacao(c.tipo);
        d.SetNomeArquivo("vendas");
        ASSERT_TRUE(d.Confirma());
        EXPECT_EQ(d.ArquivoExportacao(), dir.path() + "/vendas" + c.ext);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // Confirma only settles the path and writes no file, so the folder stays empty and no
        // overwrite question comes up.
        EXPECT_TRUE(r.mensagens.isEmpty());
    }
    TfvdFormExportRel semPasta;
    // A missing folder given by code is dropped without a message and the box stays empty, unlike
    // one typed by hand. The path is then the bare file name, relative to the working folder.
    semPasta.SelecionaPasta("/nao/existe");
    EXPECT_TRUE(semPasta.edDiretorio->text().isEmpty());
    semPasta.SetNomeArquivo("vendas");
    Respostas r;
    ASSERT_TRUE(semPasta.Confirma());
    EXPECT_EQ(semPasta.ArquivoExportacao(), "vendas.xlsx");
}

TEST(FormExportRel, DecliningTheOverwriteKeepsTheDialogOpenAndTheFile) {
    QTemporaryDir dir;
    // A three-page HTML export writes vendas1..3.html: an existing page file is asked about.
    QFile f(dir.filePath("vendas2.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    // The page count given here makes the dialog look for numbered HTML files; "vendas.html"
    // itself does not exist, and "vendas2.html" alone triggers the question.
    TfvdFormExportRel d(3);
    d.SelecionaPasta(dir.path());
    d.SetTipoExportacao(TTipoExportacao::Html);
    d.SetNomeArquivo("vendas");
    {
        // This block ends before the agreeing handler is made, since the destructor clears
        // whatever handler is installed.
        Respostas nao(7);
        EXPECT_FALSE(d.Confirma());
        ASSERT_EQ(nao.mensagens.size(), 1);
        EXPECT_EQ(nao.mensagens[0].second, "Já existe um arquivo com o mesmo nome no local especificado.\r\rDeseja sobrescrever?");
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("vendas2.html")));
    Respostas sim(6);
    EXPECT_TRUE(d.Confirma());
    // Agreeing deletes nothing yet: the export replaces the file only once the new one is written.
    EXPECT_TRUE(QFile::exists(dir.filePath("vendas2.html")));
}

TEST(FormPreviewCompacto, KeepsItsSizeAndHidesTheZoomControls) {
    Fixture f(60);
    TfmrFormPreview p(f.gera("Screen"), f.gera);
    p.show();
    EXPECT_EQ(p.size(), QSize(476, 435));
    EXPECT_FALSE(p.trkZoom->isVisible());
    EXPECT_FALSE(p.spbPreview100Percent->isVisible());
    EXPECT_TRUE(p.spbPreviewNext->isVisible());
    EXPECT_EQ(p.ModoZoom(), TfvdFormPreview2002::TModoZoom::LarguraPagina);
    // Hiding the zoom controls must leave paging working; 60 rows of height 6 give the second page
    // that this click needs.
    QTest::mouseClick(p.spbPreviewNext, Qt::LeftButton);
    EXPECT_EQ(p.PaginaAtual(), 1);
}

TEST(FormPreview, CtrlShiftF12ShowsTheTemplateFileOnly) {
    Fixture f(3);
    TDocumentoRelatorio doc = f.gera("Screen");
    // The template was read from text, so the test fills in a file path for the window to show.
    doc.arquivoModelo = "/share/reports/mrListagemSalas.rtm";
    TfvdFormPreview2002 p(doc);
    Respostas r;
    // The modifiers must match exactly: with Alt held as well, the shortcut stays silent.
    QTest::keyClick(&p, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(r.mensagens.isEmpty());
    QTest::keyClick(&p, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens[0].second, "/share/reports/mrListagemSalas.rtm");
}

// Every action of the tool strip can be used on a 1280 x 1024 screen and at the program's
// smallest size, the window taking the whole screen or its own 90 % of it: shown whole inside
// the window, or else an entry of the strip's extension menu that does what the button does; the
// close button always on the strip, and an extension never opens an empty menu.
TEST(FormPreview, EveryToolActionIsReachableAtTheSupportedWidths) {
    // The second and fourth sizes are 90 % of the first and third: 1280 x 1024 gives 1152 x 921.6,
    // taken as 922, and 1024 x 700 gives 921.6 x 630, taken as 921.
    for (const QSize tamanho : {QSize(1280, 1024), QSize(1152, 922), QSize(1024, 700), QSize(921, 630)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        Fixture f(3);
        TfvdFormPreview2002 p(f.gera("Screen"), f.gera);
        p.resize(tamanho);
        p.show();
        // The tool bar decides what overflows while it handles its layout events, so these must
        // run before positions are read.
        QApplication::processEvents();
        auto* barra = p.findChild<QToolBar*>("tbPreview");
        ASSERT_NE(barra, nullptr);
        // This is the object name Qt itself gives to a tool bar's extension button.
        const QToolButton* extensao = barra->findChild<QToolButton*>("qt_toolbar_ext_button");
        QList<QAction*> menu;
        if (extensao && extensao->isVisible()) {
            ASSERT_NE(extensao->menu(), nullptr);
            menu = extensao->menu()->actions();
            EXPECT_FALSE(menu.isEmpty()) << "an extension button with nothing behind it";
        }
        // Being visible is not enough: the widget's rectangle, in window coordinates, must lie
        // inside the window, and its width must not be squeezed below the size hint.
        const auto inteiroNaJanela = [&p](const QWidget* w) {
            return w->isVisible() && p.rect().contains(QRect(w->mapTo(&p, QPoint(0, 0)), w->size())) &&
                   w->width() >= w->sizeHint().width();
        };
        for (QToolButton* b : {p.spbPreviewPrint, p.spExportSave, p.spbPreviewFirst, p.spbPreviewPrior, p.spbPreviewNext,
                               p.spbPreviewLast, p.spbPreviewWhole, p.spbPreviewWidth, p.spbPreview100Percent})
            EXPECT_TRUE(inteiroNaJanela(b) || menu.contains(b->defaultAction())) << b->objectName().toStdString();
        EXPECT_TRUE(inteiroNaJanela(p.spbPreviewClose));
        EXPECT_TRUE(inteiroNaJanela(p.mskPreviewPage)) << "the page number stays in sight";
        // an entry of the menu does the button's work
        if (menu.contains(p.spbPreview100Percent->defaultAction())) {
            // Another zoom mode is set first, so that reaching Cem can only come from the menu
            // entry.
            p.ZoomPaginaInteira();
            p.spbPreview100Percent->defaultAction()->trigger();
            EXPECT_EQ(p.ModoZoom(), TfvdFormPreview2002::TModoZoom::Cem);
        }
    }
}
