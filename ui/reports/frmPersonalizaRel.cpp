/*
 * Edits the program's shared report style and the logo file from one frame. Each click handler
 * asks one of the replaceable dialog functions for a value, shows it in a sample panel, writes it
 * to EstiloRelatorio() and calls AplicaEstiloRelatorio. The panels also hold the starting values
 * for the next dialog, so CarregaPersonalizacao must run before the handlers for these to match
 * the style. The logo goes another way, straight to disk, and GravaPersonalizacao does not touch
 * it.
 */
#include "ui/reports/frmPersonalizaRel.h"

#include "core/db/vdConnection.h"
#include "core/text/Traduz.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Modelo.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "ui/util/FormHelpers.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>

QString ArquivoLogoPersonalizado() { return Pastas::ArquivoDados(QStringLiteral("imgs/imgLogoRelatorio.bmp")); }

namespace {

TvdLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* l = new TvdLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->move(x, y);
    l->adjustSize();
    return l;
}

TvdBitBtn* botao(QWidget* pai, const char* nome, const QString& dica, const QString& texto, int x, int y) {
    auto* b = new TvdBitBtn(pai);
    b->setText(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, y, 26, 24);
    b->setToolTip(dica);
    return b;
}

}  // namespace

// Works on the loaded template by component name and skips a name the template does not have. Both
// colour fields of a shape get the same value, so changing just one would leave the shape in two
// colours.
void AplicaEstiloDemonstracao(TModeloRelatorio& m, const TEstiloRelatorio& e) {
    if (TComponenteModelo* c = m.Componente(QStringLiteral("lbTituloPrincipal"))) c->fonte = FonteModeloRelatorio(e.titulo, e.corTitulo);
    if (TComponenteModelo* c = m.Componente(QStringLiteral("lbSubtitulo"))) c->fonte = FonteModeloRelatorio(e.subtitulo, e.corSubtitulo);
    for (const char* nome : {"shCabecalho", "shSumario"})
        if (TComponenteModelo* c = m.Componente(QString::fromLatin1(nome))) {
            c->preenchimento = e.cor;
            c->cor = e.cor;
        }
}

TfrmPersonalizaRel::TfrmPersonalizaRel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmPersonalizaRel"));
    resize(560, 260);
    gbPersonaliza = new TGroupBox(QStringLiteral(" Personalizando os relatórios          "), this);
    gbPersonaliza->setObjectName(QStringLiteral("gbPersonaliza"));
    gbPersonaliza->setGeometry(0, 0, 560, 255);

    rotulo(gbPersonaliza, "lbImagem", QStringLiteral("Imagem do Logotipo"), 16, 24);
    imgLogoRelatorio = new QLabel(gbPersonaliza);
    imgLogoRelatorio->setObjectName(QStringLiteral("imgLogoRelatorio"));
    imgLogoRelatorio->setGeometry(16, 44, 200, 90);
    imgLogoRelatorio->setFrameShape(QFrame::Box);
    imgLogoRelatorio->setAlignment(Qt::AlignCenter);
    spEditarImagem = botao(gbPersonaliza, "spEditarImagem", QStringLiteral("Escolher a imagem do logotipo"), QStringLiteral("..."), 222, 44);
    spLimparImagem = botao(gbPersonaliza, "spLimparImagem", QStringLiteral("Retirar a imagem do logotipo"), QStringLiteral("X"), 222, 72);

    rotulo(gbPersonaliza, "lbFonteTitulo", QStringLiteral("Fonte do Título"), 270, 24);
    pnTituloPrincipal = new TvdPanel(gbPersonaliza);
    pnTituloPrincipal->setObjectName(QStringLiteral("pnTituloPrincipal"));
    pnTituloPrincipal->SetCaption(QStringLiteral("Título Principal"));
    pnTituloPrincipal->setGeometry(270, 44, 240, 36);
    spFonte = botao(gbPersonaliza, "spFonte", QStringLiteral("Escolher a fonte do título"), QStringLiteral("A"), 516, 50);

    rotulo(gbPersonaliza, "lbFonteSubtitulo", QStringLiteral("Fonte do Subtítulo"), 270, 90);
    pnSubtitulo = new TvdPanel(gbPersonaliza);
    pnSubtitulo->setObjectName(QStringLiteral("pnSubtitulo"));
    pnSubtitulo->SetCaption(QStringLiteral("Subtítulo"));
    pnSubtitulo->setGeometry(270, 110, 240, 30);
    spFonte2 = botao(gbPersonaliza, "spFonte2", QStringLiteral("Escolher a fonte do subtítulo"), QStringLiteral("A"), 516, 113);

    rotulo(gbPersonaliza, "lbCor", QStringLiteral("Cor de fundo do cabeçalho/sumário"), 270, 152);
    pnCor = new TvdPanel(gbPersonaliza);
    pnCor->setObjectName(QStringLiteral("pnCor"));
    pnCor->setGeometry(270, 172, 240, 26);
    spCor = botao(gbPersonaliza, "spCor", QStringLiteral("Escolher a cor de fundo"), QStringLiteral("..."), 516, 173);

    spVisualizarPreview = new TvdBitBtn(gbPersonaliza);
    spVisualizarPreview->setObjectName(QStringLiteral("spVisualizarPreview"));
    spVisualizarPreview->setText(QStringLiteral("Visualizar"));
    spVisualizarPreview->setGeometry(16, 212, 110, 28);

    // the set's pictures of each function; the preview button keeps its caption beside it
    CarregaFiguraBotao(spEditarImagem, QStringLiteral("FIGURA"));
    CarregaFiguraBotao(spLimparImagem, QStringLiteral("LIMPAR2"));
    CarregaFiguraBotao(spFonte, QStringLiteral("FONTE"));
    CarregaFiguraBotao(spFonte2, QStringLiteral("FONTE"));
    CarregaFiguraBotao(spCor, QStringLiteral("COLOR"));
    CarregaBitmapsBotao(spVisualizarPreview, QStringLiteral("VISUALIZAR"), QStringLiteral("VISUALIZAR_OVER"), QStringLiteral("VISUALIZAR_DOWN"));

    // spVisualizarPreview gets no handler here: VisualizaDemonstracao needs a connection and a
    // report object, and the frame holds neither.
    spEditarImagem->OnClick = [this] { spEditarImagemClick(); };
    spLimparImagem->OnClick = [this] { spLimparImagemClick(); };
    spFonte->OnClick = [this] { spFonteClick(); };
    spFonte2->OnClick = [this] { spFonte2Click(); };
    spCor->OnClick = [this] { spCorClick(); };

    EscolheImagem = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, Traduz(QStringLiteral("Imagem do Logotipo")), pasta,
                                            QStringLiteral("Bitmaps (*.bmp)"));
    };
    // The font dialog is given no colour to edit, so the second parameter goes unused and the
    // caller's colour comes back as it was. A replacement function may change both.
    EscolheFonte = [this](QFont& fonte, QColor&) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, fonte, this);
        if (ok) fonte = f;
        return ok;
    };
    EscolheCor = [this](QColor& cor) {
        const QColor c = QColorDialog::getColor(cor, this);
        // A cancelled colour dialog returns an invalid colour; cor then keeps its old value.
        if (!c.isValid()) return false;
        cor = c;
        return true;
    };
}

// The constructor does not read the style, so the panels and the logo show the current settings
// only after this call. It also swaps the single pictures of the buttons for sets with normal,
// hover and pressed states.
void TfrmPersonalizaRel::CarregaPersonalizacao() {
    CarregaBitmapsBotao(spEditarImagem, QStringLiteral("FIGURA_UP"), QStringLiteral("FIGURA_OVER"), QStringLiteral("FIGURA_DOWN"));
    for (TvdBitBtn* b : {spFonte, spFonte2})
        CarregaBitmapsBotao(b, QStringLiteral("FONTE_UP"), QStringLiteral("FONTE_OVER"), QStringLiteral("FONTE_DOWN"));
    CarregaBitmapsBotao(spCor, QStringLiteral("COLOR_UP"), QStringLiteral("COLOR_OVER"), QStringLiteral("COLOR_DOWN"));
    CarregaBitmapsBotao(spVisualizarPreview, QStringLiteral("VISUALIZAR"), QStringLiteral("VISUALIZAR_OVER"), QStringLiteral("VISUALIZAR_DOWN"));
    CarregaBitmapsBotao(spLimparImagem, QStringLiteral("LIMPAR2"), QStringLiteral("LIMPAR_OVER2"), QStringLiteral("LIMPAR_DOWN2"));
    const TEstiloRelatorio& e = EstiloRelatorio();
    mostraCor(e.cor);
    mostraFonte(pnTituloPrincipal, e.titulo, e.corTitulo);
    mostraFonte(pnSubtitulo, e.subtitulo, e.corSubtitulo);
    carregaLogo();
}

// The panel is more than a sample: spFonteClick and spFonte2Click read the font and the WindowText
// colour back from it. Storing the colour under another palette role here would break that.
void TfrmPersonalizaRel::mostraFonte(TvdPanel* painel, const QFont& fonte, const QColor& cor) {
    painel->setFont(fonte);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, cor);
    painel->setPalette(p);
    painel->update();
}

void TfrmPersonalizaRel::mostraCor(const QColor& cor) { pnCor->SetColor(cor); }

void TfrmPersonalizaRel::carregaLogo() {
    const QString arquivo = ArquivoLogoPersonalizado();
    // A missing file and one that cannot be read both give a null pixmap, and both end in an empty
    // picture box.
    const QPixmap p = QFile::exists(arquivo) ? QPixmap(arquivo) : QPixmap();
    if (p.isNull()) {
        imgLogoRelatorio->clear();
        return;
    }
    // The 4 pixels taken off leave room for the box's frame. With the 200 by 90 label the limit is
    // 196 by 86, so a 400 by 100 picture becomes 196 by 49.
    imgLogoRelatorio->setPixmap(p.scaled(imgLogoRelatorio->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Copies the chosen picture over the custom logo as a BMP. A cancel, an unreadable picture or a
// failed write returns early, and the logo on screen and on disk stays as it was.
void TfrmPersonalizaRel::spEditarImagemClick() {
    const QString escolhida = EscolheImagem ? EscolheImagem(PastaImagemLogo()) : QString();
    if (escolhida.isEmpty()) return;
    // Saved before the picture is read, so the next chooser opens in this folder even when the
    // file turns out to be unusable.
    GravaIniSistema(QStringLiteral("Logotipo"), QStringLiteral("UltimaPasta"), QFileInfo(escolhida).absolutePath());
    const QImage img(escolhida);
    if (img.isNull()) return;
    const QString destino = ArquivoLogoPersonalizado();
    // The first logo may come before its folder exists.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // Written next to the old one first, so that a failed write leaves the old logo in place.
    const QString temporario = destino + QStringLiteral(".novo");
    QFile::remove(temporario);
    // The format is named because the ".novo" ending tells QImage nothing about it.
    if (!img.save(temporario, "BMP")) {
        QFile::remove(temporario);
        return;
    }
    // QFile::rename does not overwrite, so the old logo has to go first.
    QFile::remove(destino);
    QFile::rename(temporario, destino);
    carregaLogo();
}

QString TfrmPersonalizaRel::PastaImagemLogo() {
    const QString ultima = LeIniSistema(QStringLiteral("Logotipo"), QStringLiteral("UltimaPasta")).trimmed();
    // The folder may have been removed or its drive detached since the last choice, hence the test
    // on disk.
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir()) return ultima;
    const QString imagens = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !imagens.isEmpty() && QFileInfo(imagens).isDir() ? imagens : QDir::homePath();
}

// The file is deleted at once, with no question asked and no link to GravaPersonalizacao.
void TfrmPersonalizaRel::spLimparImagemClick() {
    imgLogoRelatorio->clear();
    QFile::remove(ArquivoLogoPersonalizado());
}

// Starts the dialog from the font and colour the panel shows. A cancel returns before the panel or
// the style changes; otherwise both receive the same values, and e, being a reference, updates the
// shared style before AplicaEstiloRelatorio is called.
void TfrmPersonalizaRel::spFonteClick() {
    TEstiloRelatorio& e = EstiloRelatorio();
    QFont f = pnTituloPrincipal->font();
    QColor cor = pnTituloPrincipal->palette().color(QPalette::WindowText);
    if (!EscolheFonte || !EscolheFonte(f, cor)) return;
    mostraFonte(pnTituloPrincipal, f, cor);
    e.titulo = f;
    e.corTitulo = cor;
    AplicaEstiloRelatorio(e);
}

// Same path as spFonteClick, but for the subtitle's panel and style fields. A change to one
// usually belongs in the other.
void TfrmPersonalizaRel::spFonte2Click() {
    TEstiloRelatorio& e = EstiloRelatorio();
    QFont f = pnSubtitulo->font();
    QColor cor = pnSubtitulo->palette().color(QPalette::WindowText);
    if (!EscolheFonte || !EscolheFonte(f, cor)) return;
    mostraFonte(pnSubtitulo, f, cor);
    e.subtitulo = f;
    e.corSubtitulo = cor;
    AplicaEstiloRelatorio(e);
}

// The panel supplies the starting colour, and the shared style is written only once the dialog has
// returned true.
void TfrmPersonalizaRel::spCorClick() {
    QColor cor = pnCor->Color();
    if (!EscolheCor || !EscolheCor(cor)) return;
    mostraCor(cor);
    EstiloRelatorio().cor = cor;
    AplicaEstiloRelatorio(EstiloRelatorio());
}

void TfrmPersonalizaRel::GravaPersonalizacao(TvdConnection& conexao) { GravaEstiloRelatorio(conexao, EstiloRelatorio()); }

void TfrmPersonalizaRel::VisualizaDemonstracao(TvdConnection& conexao, TfvdRelSimples& relatorio) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM evdUsuario"));
    // A copy, captured by value, so the report keeps the style it was started with even if the
    // user changes the shared one while it is open.
    const TEstiloRelatorio estilo = EstiloRelatorio();
    // Set before printing, so the sample goes to the screen whatever destination the report object
    // had.
    relatorio.Base().Destino = QStringLiteral("Screen");
    relatorio.Base().ImprimePipeline(kModeloDemonstracao, ConjuntoDaConsulta(q),
                                     [estilo](TRelatorio& r) { AplicaEstiloDemonstracao(r.Modelo(), estilo); });
}
