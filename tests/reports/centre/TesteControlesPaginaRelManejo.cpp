// The look-up row the launchers add to their filter pages: made once, its label the search's
// buddy, its configuration run only when it is made, so a page built again keeps what it holds.
#include "reports/centre/ControlesPaginaRelManejo.h"

#include "ui/controls/TvdSearch.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ControlesPaginaRelManejo, PesquisaFeitaUmaVezComORotuloComoParceiro) {
    QWidget pagina;
    new QVBoxLayout(&pagina);
    int configuracoes = 0;
    const auto configura = [&configuracoes](TvdSearch* s) {
        ++configuracoes;
        s->Config.vdSQL = QStringList{QStringLiteral("SELECT 1 FROM RDB$DATABASE")};
    };

    TvdSearch* s = PaginaRelManejo::pesquisa(&pagina, "seLoteTeste", QStringLiteral("&Lote"), configura);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), QStringLiteral("seLoteTeste"));
    EXPECT_EQ(configuracoes, 1);
    auto* rotulo = pagina.findChild<QLabel*>(QStringLiteral("lbseLoteTeste"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("&Lote"));
    EXPECT_EQ(rotulo->buddy(), s);

    // The page built again: the same search, its list as it was left, no second row.
    s->Config.vdSQL = QStringList{QStringLiteral("lista da tela")};
    EXPECT_EQ(PaginaRelManejo::pesquisa(&pagina, "seLoteTeste", QStringLiteral("&Lote"), configura), s);
    EXPECT_EQ(configuracoes, 1);
    EXPECT_EQ(s->Config.vdSQL, QStringList{QStringLiteral("lista da tela")});
    EXPECT_EQ(pagina.findChildren<TvdSearch*>().size(), 1);

    // Without a configuration the row is made all the same.
    TvdSearch* outra = PaginaRelManejo::pesquisa(&pagina, "seOutraTeste", QStringLiteral("Comprador"));
    ASSERT_NE(outra, nullptr);
    EXPECT_NE(outra, s);
    ASSERT_NE(pagina.findChild<QLabel*>(QStringLiteral("lbseOutraTeste")), nullptr);
    EXPECT_EQ(pagina.findChild<QLabel*>(QStringLiteral("lbseOutraTeste"))->buddy(), outra);
}

}  // namespace
