#include "ApoioRebanhoUI.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/herd/LayoutControles.h"

namespace {

TEST_F(TTesteRebanhoUI, EmpilhaOsCamposVisiveis) {
    QWidget painel;
    auto* st1 = new TvdStaticText(QStringLiteral("Um"), &painel);
    auto* ed1 = new TvdEdit(&painel);
    auto* st2 = new TvdStaticText(QStringLiteral("Dois"), &painel);
    auto* ed2 = new TvdEdit(&painel);
    auto* oculto = new TvdStaticText(QStringLiteral("Oculto"), &painel);
    auto* st3 = new TvdStaticText(QStringLiteral("Três"), &painel);
    for (auto* st : {st1, st2, oculto, st3}) st->setGeometry(5, 200, 80, 20);
    st1->SetFocusControl(ed1);
    st2->SetFocusControl(ed2);
    ed1->setGeometry(90, 300, 60, 20);
    ed2->setGeometry(90, 300, 60, 20);
    oculto->hide();
    EXPECT_EQ(ReposicionaControles(&painel), 3 * 23);
    EXPECT_EQ(st1->y(), 6);  // the starting 6 counts only for the first
    EXPECT_EQ(ed1->y(), 6);
    EXPECT_EQ(st2->y(), 23);
    EXPECT_EQ(ed2->y(), 23);
    EXPECT_EQ(st3->y(), 46);
    EXPECT_EQ(oculto->y(), 200);
}

// Two columns: captions at the label top, fields at the edit top; a radio group pushes both;
// hidden captions and groups give their step back; labels and unnamed controls stay.
TEST_F(TTesteRebanhoUI, EmpilhaOPainelEmDuasColunas) {
    QWidget painel;
    auto* st1 = new TvdStaticText(QStringLiteral("Peso"), &painel);
    auto* peso = new TvdMoney(&painel);
    peso->setObjectName(QStringLiteral("ebPeso"));
    auto* oculto = new TvdStaticText(QStringLiteral("Escore"), &painel);
    auto* grupo = new TvdRadioGroup(&painel);
    auto* st2 = new TvdStaticText(QStringLiteral("Obs"), &painel);
    auto* obs = new TvdEdit(&painel);
    obs->setObjectName(QStringLiteral("ebObs"));
    auto* semNome = new TvdEdit(&painel);
    auto* rotulo = new QLabel(QStringLiteral("kg"), &painel);
    auto* grupoOculto = new TvdRadioGroup(&painel);
    for (QWidget* w : std::initializer_list<QWidget*>{st1, peso, oculto, grupo, st2, obs, semNome, rotulo, grupoOculto})
        w->move(5, 300);
    grupo->resize(200, 40);
    oculto->hide();
    grupoOculto->hide();
    int altura = 200;
    ReposicionaControlesPainel(&painel, 10, 12, altura, 25);
    EXPECT_EQ(st1->y(), 10);
    EXPECT_EQ(peso->y(), 12);
    EXPECT_EQ(oculto->y(), 300);
    EXPECT_EQ(grupo->y(), 35);       // the caption column's next place
    EXPECT_EQ(st2->y(), 35 + 50);    // the group pushed the captions by its height + 10 ...
    EXPECT_EQ(obs->y(), 37 + 50);    // ... and the fields too
    EXPECT_EQ(semNome->y(), 300);
    EXPECT_EQ(rotulo->y(), 300);
    EXPECT_EQ(altura, 200 - 2 * 25);  // one hidden caption, one hidden group
}

TEST_F(TTesteRebanhoUI, PreencheSoAsDatasVaziasDoPeriodo) {
    QWidget janela;
    auto* lbInicio = new TvdStaticText(QStringLiteral("Data inicial"), &janela);
    auto* inicio = new TvdDate(&janela);
    auto* lbFim = new TvdStaticText(QStringLiteral("Data final"), &janela);
    auto* fim = new TvdDate(&janela);
    lbInicio->SetFocusControl(inicio);
    lbFim->SetFocusControl(fim);
    fim->SetData(QDate(2024, 12, 31));
    PreenchePeriodoControles(&janela, QDate(2024, 1, 1), QDate(2024, 6, 30));
    EXPECT_EQ(inicio->GetData(), QDate(2024, 1, 1));
    EXPECT_EQ(fim->GetData(), QDate(2024, 12, 31));
}

}  // namespace
