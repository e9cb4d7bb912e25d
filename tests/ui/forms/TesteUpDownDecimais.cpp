// The entry forms' decimals stepper: an up-down on a money edit whose associate counts the
// decimals; the amount keeps its value while the number of decimals changes.
#include "ui/ApoioUI.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QLabel>

namespace {

struct TCasoDecimais {
    const char* nome;
    double valorInicial;
    const char* cliques;  // 'c' up, 'b' down
    int casas;
    const char* texto;
};
void PrintTo(const TCasoDecimais& c, std::ostream* os) { *os << c.nome; }

class TUpDownDecimais : public TTesteUI, public ::testing::WithParamInterface<TCasoDecimais> {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        valor = new TvdMoney(form.vdPanel1);
        valor->setGeometry(10, 10, 120, 20);
        casas = new TvdMoney(form.vdPanel1);
        casas->SetvdDecimals(0);
        casas->setGeometry(10, 40, 60, 20);
        casas->SetValor(2);
        ud = new TvdUpDown(form.vdPanel1);
        ud->Min = 0;
        ud->Max = 4;
        ud->SetAssociate(casas);
        ud->SetvdLinkedEdit(valor);
        form.LigaUpDown(ud);
    }
    void clica(char c) { QTest::mouseClick(ud, Qt::LeftButton, {}, c == 'c' ? QPoint(8, 3) : QPoint(8, 13)); }

    TfvdFormConfirmarCancelarCad2002 form;
    TvdMoney* valor = nullptr;
    TvdMoney* casas = nullptr;
    TvdUpDown* ud = nullptr;
};

TEST_P(TUpDownDecimais, Cliques) {
    const TCasoDecimais& c = GetParam();
    valor->SetValor(c.valorInicial);
    Mostra(&form);
    for (const char* p = c.cliques; *p; ++p) clica(*p);
    EXPECT_EQ(casas->GetValor(), c.casas);
    EXPECT_EQ(valor->vdDecimals(), c.casas);
    EXPECT_EQ(valor->text(), QString::fromUtf8(c.texto));
    form.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TUpDownDecimais,
    ::testing::Values(TCasoDecimais{"UmaCasaAMais", 1.25, "c", 3, "1,250"},
                      TCasoDecimais{"DuasAMaisEUmaAMenos", 1.25, "ccb", 3, "1,250"},
                      TCasoDecimais{"VoltaAoInicio", 1234.5, "cb", 2, "1.234,50"},
                      TCasoDecimais{"NoLimiteNaoPassa", 7.5, "ccc", 4, "7,5000"},  // the third click is at the limit
                      TCasoDecimais{"ZeroSoTrocaAsCasas", 0, "c", 3, "0,000"}),
    [](const ::testing::TestParamInfo<TCasoDecimais>& i) { return std::string(i.param.nome); });

// Only an up-down between two money edits changes decimals.
TEST_F(TUpDownDecimais, OutrosRemetentesSaoIgnorados) {
    valor->SetValor(1.25);
    form.UpDownClique(valor, true);  // not an up-down
    auto* texto = new TvdEdit(form.vdPanel1);
    auto* outro = new TvdUpDown(form.vdPanel1);
    outro->SetAssociate(casas);
    outro->SetvdLinkedEdit(texto);  // sits on a plain edit
    form.UpDownClique(outro, true);
    EXPECT_EQ(valor->vdDecimals(), 2);
    EXPECT_EQ(valor->text(), "1,25");
}

}  // namespace
