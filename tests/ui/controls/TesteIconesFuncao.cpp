// The icon table of the buttons' functions: every icon it names is shipped with its licence and
// draws; a resource name finds its function whatever its state and number; a button given a
// picture smaller than itself shows it in place of its placeholder letters.
#include "ui/controls/IconesFuncao.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"
#include "core/util/Pastas.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Checks the path from a resource name to a drawn picture: the name gives a function's icon, the
// icon is rendered as a pixmap in its normal, hover or pressed look, and that pixmap ends up in a
// tree icon or on a button's face. Names without an icon are followed along the same path, down to
// the button that keeps its caption. Pictures are judged by their pixels, so an icon that loads
// but draws nothing fails too.
TEST(IconesFuncao, CadaFuncaoTemSeuIconeEntregueComALicenca) {
    ASSERT_FALSE(FuncoesComIcone().isEmpty());
    EXPECT_TRUE(QFile::exists(Pastas::ArquivoCompartilhado(QStringLiteral("icones/tango/COPYING"))));
    for (const QString& f : FuncoesComIcone()) {
        const QString arquivo = Pastas::ArquivoCompartilhado(QStringLiteral("icones/tango/") + IconeDaFuncao(f) + QStringLiteral(".svg"));
        EXPECT_TRUE(QFile::exists(arquivo)) << f.toStdString() << " " << arquivo.toStdString();
        const QPixmap p = ImagemIconeFuncao(f, 16);
        ASSERT_FALSE(p.isNull()) << f.toStdString();
        // Compared in logical pixels: on a screen with ratio 2 the same icon is 32 by 32 real
        // pixels.
        EXPECT_EQ(p.deviceIndependentSize().toSize(), QSize(16, 16)) << f.toStdString();
        // something is drawn, not a transparent square
        const QImage img = p.toImage();
        // Counts pixels more than half opaque; over ten are needed, so a few faint edge pixels do
        // not pass for a drawing.
        int opacos = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) > 128;
        EXPECT_GT(opacos, 10) << f.toStdString();
    }
}

// An empty icone means the name must find no icon.
struct CasoNome {
    const char* nome;
    const char* icone;
};

class NomeRecurso : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeRecurso, AchaAFuncaoPeloNome) { EXPECT_EQ(IconeDaFuncao(QLatin1String(GetParam().nome)), QLatin1String(GetParam().icone)); }

// Case, a state suffix and a trailing number do not matter: FICHA_LOTE_OVER3 loses both endings,
// LIMPAR2_OVER has its number before the state. The names also become the test names, so each must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    IconesFuncao, NomeRecurso,
    ::testing::Values(CasoNome{"INCLUIR", "list-add"}, CasoNome{"INCLUIR_OVER", "list-add"}, CasoNome{"VISUALIZAR_DOWN2", "document-print-preview"},
                      CasoNome{"FICHA_LOTE_OVER3", "x-office-address-book"}, CasoNome{"BT_BOLETIM_UP", "text-x-generic"},
                      CasoNome{"LIMPAR2", "edit-clear"}, CasoNome{"LIMPAR2_OVER", "edit-clear"},
                      CasoNome{"COMPROMISSOS_DOWN", "x-office-calendar"}, CasoNome{"fonte_up", "preferences-desktop-font"},
                      CasoNome{"FECHAR_PEQ_DOWN", "process-stop"}, CasoNome{"MATERNIDADE", ""}, CasoNome{"LEITOES_DESC_UP", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(IconesFuncao, SobreClareiaEPressionadoEscurece) {
    const QImage normal = ImagemIconeFuncao(QStringLiteral("INCLUIR")).toImage();
    const QImage sobre = ImagemIconeFuncao(QStringLiteral("INCLUIR_OVER")).toImage();
    const QImage baixo = ImagemIconeFuncao(QStringLiteral("INCLUIR_DOWN")).toImage();
    // Sums of grey over the whole picture, so single pixels may go either way as long as the total
    // moves. The loops take their bounds from the normal picture, which relies on the three having
    // one size.
    long long n = 0, s = 0, b = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            n += qGray(normal.pixel(x, y));
            s += qGray(sobre.pixel(x, y));
            b += qGray(baixo.pixel(x, y));
        }
    EXPECT_GT(s, n);
    EXPECT_LT(b, n);
}

TEST(IconesFuncao, NoDeArvoreEscolhidoMostraAFiguraPressionada) {
    const QIcon icone = IconeFuncao(QStringLiteral("DOCUMENTO_GRAFICO"));
    ASSERT_FALSE(icone.isNull());
    const QImage normal = icone.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage escolhido = icone.pixmap(QSize(16, 16), QIcon::Selected).toImage();
    EXPECT_FALSE(normal.isNull());
    // The selected mode must have a picture of its own, or a chosen node would look like the
    // others.
    EXPECT_NE(normal, escolhido);
    EXPECT_TRUE(IconeFuncao(QStringLiteral("MATERNIDADE")).isNull());
}

TEST(IconesFuncao, BotaoComFiguraDeixaAsLetras) {
    TvdBitBtn botao;
    botao.setFixedSize(22, 22);
    botao.setText(QStringLiteral("+"));
    CarregaFiguraBotao(&botao, QStringLiteral("INCLUIR"));
    EXPECT_FALSE(botao.vdBitmapUp().isNull());
    EXPECT_TRUE(botao.text().isEmpty());
    EXPECT_EQ(botao.property("vdFigura").toString(), QStringLiteral("INCLUIR"));
    // drawn: the picture in the middle of the face
    const QImage face = botao.grab().toImage();
    // In a 22 by 22 face, (11, 11) is the centre, where the picture lies, and (1, 1) is bare
    // corner; equal colours would mean nothing was painted.
    EXPECT_NE(face.pixelColor(11, 11), face.pixelColor(1, 1));
    // a function the set has no picture of keeps its caption
    TvdBitBtn fase;
    fase.resize(100, 36);
    fase.setText(QStringLiteral("Maternidade"));
    CarregaFiguraBotao(&fase, QStringLiteral("MATERNIDADE"));
    EXPECT_TRUE(fase.vdBitmapUp().isNull());
    EXPECT_EQ(fase.text(), QStringLiteral("Maternidade"));
    // The failed look-up is also recorded by name; contains leaves room for names that other tests
    // added.
    EXPECT_TRUE(RecursosSemImagem().contains(QStringLiteral("MATERNIDADE")));
}

}  // namespace
