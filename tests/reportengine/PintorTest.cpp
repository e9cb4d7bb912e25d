// A field's text painted on a page as the preview shows it: nothing of its glyphs is cut by the
// frame, wherever the row falls on the pixel grid.
#include "reportengine/Documento.h"
#include "reportengine/Pintor.h"

#include <QFont>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kDpi = 96;  // the preview at 100 %

// The ink of the image: the darkness of its pixels, summed.
int tinta(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += 255 - qGray(img.pixel(x, y));
    return n;
}

// The closed-lot report's value fields: 8 pt in a frame 3.26 mm high, the rows 4.3 mm apart.
TItemPagina campo(const QString& texto, double topo) {
    TItemPagina i;
    i.texto = texto;
    i.ret = QRectF(20, topo, 14, 3.26);
    i.tamanho = 8;
    i.alinhamento = Qt::AlignRight;
    i.fundo = QColor(0xEA, 0xEA, 0xEA);
    return i;
}

TEST(PintorRelatorio, VirgulaDoNumeroNaoPerdeACaudaEmNenhumaLinha) {
    for (int linha = 0; linha < 8; ++linha) {
        const double topo = 10 + linha * 4.3;
        TDocumentoRelatorio doc;
        doc.largura = 60;
        doc.altura = 60;
        TPaginaRelatorio pagina;
        pagina.itens << campo(QStringLiteral("1,685"), topo);
        doc.paginas << pagina;
        const QImage img = ImagemPagina(doc, 0, kDpi);
        // the same number with a point: the comma differs from it only by its tail
        TDocumentoRelatorio ponto = doc;
        ponto.paginas[0].itens[0].texto = QStringLiteral("1.685");
        const QImage semCauda = ImagemPagina(ponto, 0, kDpi);
        EXPECT_GT(tinta(img) - tinta(semCauda), 100) << "linha " << linha << " topo " << topo;
    }
}

}  // namespace

namespace {

TEST(PintorRelatorio, TextoMaiorQueOQuadroContinuaCortadoNoQuadro) {
    TDocumentoRelatorio doc;
    doc.largura = 60;
    doc.altura = 30;
    TPaginaRelatorio pagina;
    TItemPagina i = campo(QStringLiteral("888888888888888888888888"), 10);
    i.alinhamento = Qt::AlignLeft;
    i.fundo = QColor();
    pagina.itens << i;
    doc.paginas << pagina;
    const QImage img = ImagemPagina(doc, 0, kDpi);
    const double k = kDpi / 25.4;
    // nothing right of the frame's 14 mm, nothing on the next row's band
    const int direita = int(std::ceil(34 * k)) + 1, abaixo = int(std::ceil(14.3 * k));
    EXPECT_EQ(tinta(img.copy(QRect(direita, 0, img.width() - direita, img.height()))), 0);
    EXPECT_EQ(tinta(img.copy(QRect(0, abaixo, img.width(), img.height() - abaixo))), 0);
    EXPECT_GT(tinta(img), 0);
}

}  // namespace
