// The stock alert on a quantity caption: shown with the stock in the field's decimals, hidden again.
#include "ApoioUI.h"
#include "core/util/FormatoRegional.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/util/AlertaEstoque.h"

namespace {

class TesteAlertaEstoque : public TTesteUI {};

TEST_F(TesteAlertaEstoque, MostraEEscondeComAsCasasDoCampo) {
    ConfiguraFormatoRegional();
    QWidget janela;
    TvdMoney quantidade(&janela);
    // Three decimals here are what turn 15.5 into "15,500" in the hint below.
    quantidade.SetvdDecimals(3);
    TvdStaticText rotulo(QStringLiteral("Quantidade"), &janela);
    // The alert receives only the caption, so this link is its way to the field's decimals.
    rotulo.SetFocusControl(&quantidade);
    janela.show();
    MostraAlertaEstoque(&rotulo, true, 15.5);
    EXPECT_TRUE(rotulo.vdMostraAlerta());
    EXPECT_EQ(rotulo.toolTip(), QStringLiteral("A quantidade é maior que o disponível em estoque (15,500)"));
    MostraAlertaEstoque(&rotulo, false, 15.5);
    EXPECT_FALSE(rotulo.vdMostraAlerta());
    // Whatever tooltip remains after hiding is accepted, as long as it is not the alert's.
    EXPECT_NE(rotulo.toolTip(), QStringLiteral("A quantidade é maior que o disponível em estoque (15,500)"));

    TvdStaticText semCampo(QStringLiteral("Saldo"), &janela);  // no linked field: no decimals
    MostraAlertaEstoque(&semCampo, true, 15.5);
    // With no decimals 15.5 is rounded to 16. The hint property is compared here, not the tooltip.
    EXPECT_EQ(semCampo.vdHintAlerta(), QStringLiteral("A quantidade é maior que o disponível em estoque (16)"));
}

}  // namespace
