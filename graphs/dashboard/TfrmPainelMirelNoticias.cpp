// The dashboard's news page: two articles of the maker's feed at a time, paged by two.
#include "graphs/dashboard/TfrmPainelMirel.h"

#include "core/app/FeedPortal.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "core/util/Plataforma.h"
#include "graphs/dashboard/NoticiasPainel.h"
#include "ui/controls/vdComum.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace {

// The object is created on first use, so DefineWebPainel can be called at any moment without
// depending on the order in which statics are initialised.
TWebPainel& web() {
    static TWebPainel w;
    return w;
}

const QColor kAzul(0x2A, 0x4B, 0xEE);
const QColor kAzulEscuro(0x26, 0x34, 0x4F);

// The label starts without text, as preencheCaixa or the caller sets it later.
QLabel* rotulo(QWidget* pai, const QString& nome, int pixels, bool negrito, const QColor& cor) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// Draws the paging arrow in code: white when the button works, grey when it does not.
QPixmap seta(bool frente, bool ativa) {
    QPixmap px(18, 18);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ativa ? Qt::white : QColor(0x7A, 0x86, 0x9E), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two shapes mirror each other about x = 9, the middle of the 18 pixels: 7 becomes 11 and
    // 12 becomes 6.
    if (frente) p.drawPolyline(QPolygonF({QPointF(7, 4), QPointF(12, 9), QPointF(7, 14)}));
    else p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(6, 9), QPointF(11, 14)}));
    return px;
}

bool traducaoAtiva() { return vdAplicacao.GetMultiLanguage(); }

}  // namespace

// Replaces both callbacks at once; one left empty falls back to the platform's own connection test
// or browser call.
void DefineWebPainel(TWebPainel w) { web() = std::move(w); }
bool ConectadoPainel() { return web().conectado ? web().conectado() : Plataforma::ConectadoInternet(); }
// Empty addresses are dropped here, so callers need not test for an article without a link.
void AbreEnderecoPainel(const QUrl& endereco) {
    if (endereco.isEmpty()) return;
    if (web().abre) web().abre(endereco);
    else QDesktopServices::openUrl(endereco);
}

// Builds the page's widgets without reading any article. pnPortalConteudo and tabPortal must exist
// already; CarregaNoticias fills the boxes and sets the arrows.
void TfrmPainelMirel::criaNoticias() {
    const auto botaoSeta = [this](const QString& nome, const QString& dica, bool frente, int x) {
        auto* b = new PainelMirel::TvdBitBtn(pnPortalConteudo);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setFixedSize(18, 18);
        b->setFocusPolicy(Qt::NoFocus);
        b->move(x, 4);
        // All three button states take the same picture, so hovering and pressing look alike.
        // CarregaNoticias replaces the three together when the arrow is switched on or off.
        b->SetvdBitmapUp(seta(frente, true));
        b->SetvdBitmapOver(seta(frente, true));
        b->SetvdBitmapDown(seta(frente, true));
        return b;
    };
    btVoltarPortal = botaoSeta(QStringLiteral("btVoltarPortal"), QStringLiteral("Notícias anteriores"), false, 150);
    btFrentePortal = botaoSeta(QStringLiteral("btFrentePortal"), QStringLiteral("Próximas notícias"), true, 170);
    btVoltarPortal->OnClick = [this] { ExecutaNoControle([this] { btVoltarPortalClick(); }); };
    btFrentePortal->OnClick = [this] { ExecutaNoControle([this] { btFrentePortalClick(); }); };
    for (int c = 0; c < 2; ++c) {
        TCaixaNoticia& k = m_caixas[size_t(c)];
        const QString n = QString::number(c + 1);
        k.pnPortal = new QWidget(tabPortal);
        k.pnPortal->setObjectName(QStringLiteral("pnPortal") + n);
        // The first box starts at 4 and the second at 4 + 150 = 154, ending at 298, just above the
        // site strip at 306.
        k.pnPortal->setGeometry(4, 4 + 150 * c, 184, 144);
        k.pnCategoria = rotulo(k.pnPortal, QStringLiteral("pnCategoria") + n, 9, true, Qt::white);
        k.pnCategoria->setGeometry(0, 0, 184, 16);
        // A label does not paint its own background by default; without this the category colour
        // that preencheCaixa puts in the palette would not show.
        k.pnCategoria->setAutoFillBackground(true);
        k.pnCategoria->setIndent(4);
        k.lbTitulo = rotulo(k.pnPortal, QStringLiteral("lbTituloPortal") + n, 11, true, kAzulEscuro);
        k.lbTitulo->setGeometry(0, 18, 184, 30);
        k.lbTitulo->setWordWrap(true);
        k.lbTitulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        k.lbDescricao = rotulo(k.pnPortal, QStringLiteral("lbDescricaoPortal") + n, 10, false, QColor(0x37, 0x37, 0x37));
        k.lbDescricao->setGeometry(0, 50, 184, 62);
        k.lbDescricao->setWordWrap(true);
        k.lbDescricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The description comes from the feed, so it is shown literally; markup in it would
        // otherwise be interpreted by the label.
        k.lbDescricao->setTextFormat(Qt::PlainText);
        k.lbData = rotulo(k.pnPortal, QStringLiteral("lbDataPortal") + n, 9, false, QColor(0x70, 0x70, 0x70));
        k.lbData->setGeometry(0, 120, 80, 18);
        k.btPortal = new QPushButton(k.pnPortal);
        k.btPortal->setObjectName(QStringLiteral("btPortal") + n);
        k.btPortal->setGeometry(92, 116, 92, 22);
        k.btPortal->setFocusPolicy(Qt::NoFocus);
        k.btPortal->setCursor(Qt::PointingHandCursor);
        k.btPortal->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #2A4BEE; border: 0; border-radius: 3px;"
                                                 " font: bold 10px 'Arial'; } QPushButton:hover { background: #1F3BC4; }"));
        k.btPortal->setText(Traduz(QStringLiteral("Continuar lendo")));
        // Stays hidden until preencheCaixa finds an article with a link.
        k.btPortal->hide();
        // The box number is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(k.btPortal, &QPushButton::clicked, this, [this, c] { ExecutaNoControle([this, c] { btPortal1Click(c); }); });
    }
    pnPortalSite = new QWidget(tabPortal);
    pnPortalSite->setObjectName(QStringLiteral("pnPortalSite"));
    pnPortalSite->setGeometry(4, 306, 184, 36);
    pnPortalSite->setAutoFillBackground(true);
    {
        QPalette p = pnPortalSite->palette();
        p.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFC));
        pnPortalSite->setPalette(p);
    }
    auto* titulo = rotulo(pnPortalSite, QStringLiteral("lbPortalSite"), 9, true, kAzulEscuro);
    titulo->setText(QStringLiteral("PORTAL VANDOREL"));
    titulo->setGeometry(6, 2, 170, 14);
    lbVandorel = rotulo(pnPortalSite, QStringLiteral("lbVandorel"), 10, false, kAzul);
    lbVandorel->setGeometry(6, 17, 170, 15);
    lbVandorel->setCursor(Qt::PointingHandCursor);
    lbVandorel->installEventFilter(this);
    // Only the host name is displayed. The click opens the full address, which lbVandorelClick
    // builds anew with the translation setting of that moment.
    lbVandorel->setText(EnderecoPortalVandorel(false).host());
}

// The articles are read from the feed's file on disk, so a connection alone is not enough, and
// neither is the file without one.
bool TfrmPainelMirel::NoticiasDisponiveis() const { return ConectadoPainel() && QFile::exists(CaminhoArquivoFeedPortal()); }

// Box 0 is the upper one, 1 the lower. Every field is overwritten, so nothing of the article shown
// before remains.
void TfrmPainelMirel::preencheCaixa(int caixa, const TNoticiaPainel& n) {
    TCaixaNoticia& k = m_caixas.at(size_t(caixa));
    k.pnCategoria->setText(n.categoria);
    QPalette p = k.pnCategoria->palette();
    p.setColor(QPalette::Window, CorCategoriaNoticia(n.categoria));
    k.pnCategoria->setPalette(p);
    k.lbTitulo->setText(n.titulo);
    k.lbDescricao->setText(n.descricao);
    if (caixa == 0) k.lbDescricao->setToolTip(n.descricao);
    k.lbData->setText(n.data);
    k.link = n.link;
    k.btPortal->setText(Traduz(QStringLiteral("Continuar lendo")));
    k.btPortal->setVisible(!n.link.isEmpty());
}

// Reads the two articles at the current positions and shows them. False means that the page was
// abandoned and the entry tab is already in front, so the caller must not switch to the news.
bool TfrmPainelMirel::CarregaNoticias() {
    TLeituraNoticias leitura;
    if (!LeNoticiasPainel(CaminhoArquivoFeedPortal(), m_posicaoNoticia1, m_posicaoNoticia2, leitura, traducaoAtiva())) {
        // an unreadable file goes; the next login downloads it again
        QFile::remove(CaminhoArquivoFeedPortal());
        MostraAba(tabEntrada);
        // Runs after the file has been removed, so NoticiasDisponiveis, which needs that file, no
        // longer answers yes because of it.
        PreparaAbas();
        return false;
    }
    preencheCaixa(0, leitura.noticia1);
    preencheCaixa(1, leitura.noticia2);
    // The enabled state and the pictures change together, so a disabled arrow is also drawn grey.
    const auto ativa = [](PainelMirel::TvdBitBtn* b, bool frente, bool ativo) {
        b->setEnabled(ativo);
        b->SetvdBitmapUp(seta(frente, ativo));
        b->SetvdBitmapOver(seta(frente, ativo));
        b->SetvdBitmapDown(seta(frente, ativo));
        b->update();
    };
    // The reader tells whether there is a page on either side. For going forward this is the only
    // limit, as btFrentePortalClick does not check any.
    ativa(btFrentePortal, true, leitura.frente);
    ativa(btVoltarPortal, false, leitura.volta);
    return true;
}

// The button and the tab change only after a successful load.
void TfrmPainelMirel::MostraNoticias() {
    if (!CarregaNoticias()) return;
    SelecionaBotao(btPortal);
    MostraAba(tabPortal);
}

// Both positions move by two, the size of a page: from articles 2 and 3 to 4 and 5. They must
// change together or the boxes would overlap or skip an article.
void TfrmPainelMirel::btFrentePortalClick() {
    m_posicaoNoticia1 += 2;
    m_posicaoNoticia2 += 2;
    CarregaNoticias();
}

void TfrmPainelMirel::btVoltarPortalClick() {
    // Keeps the first position from going below zero: from 2 the page goes back to 0, while from 0
    // or 1 nothing happens.
    if (m_posicaoNoticia1 < 2) return;
    m_posicaoNoticia1 -= 2;
    m_posicaoNoticia2 -= 2;
    CarregaNoticias();
}

// Uses the link that preencheCaixa stored for this box, so it follows the article currently shown
// after each paging.
void TfrmPainelMirel::btPortal1Click(int caixa) { AbreEnderecoPainel(EnderecoArtigoNoticia(m_caixas.at(size_t(caixa)).link)); }

void TfrmPainelMirel::lbVandorelClick() { AbreEnderecoPainel(EnderecoPortalVandorel(traducaoAtiva())); }
