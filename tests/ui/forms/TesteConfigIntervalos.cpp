// The range editor's sets of evdConfigIntervalo: the rows written for the ends typed, the checks
// of the ends, and the dialog reading a stored set and writing a new one.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdMoney.h"
#include "ui/forms/ConfigIntervalos.h"
#include "ui/forms/TfvdConfigIntervalos.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Turns the ends a user types into contiguous ranges, and follows them from calculation to table
// to dialog. Pure calculation comes first: each range starts one step after the previous end, so
// end 5 with 0 decimals gives start 6, and a last open range is added after the final end. The end
// check is tested by itself, then again through the confirm button. The database tests share a
// fixture that reads a set back as text rows, to show what saving replaced.
TEST(FaixasDosFinais, EndsGiveTheRangesWithTheStepAndAnOpenTop) {
    const QList<TFaixaIntervalo> f = FaixasDosFinais({5, 10, 20}, 0, {});
    ASSERT_EQ(f.size(), 4);
    EXPECT_EQ(f.at(0).cdIntervalo, 1);
    EXPECT_DOUBLE_EQ(f.at(0).inicial, 0);
    EXPECT_DOUBLE_EQ(f.at(0).final, 5);
    EXPECT_EQ(f.at(0).descricao, QStringLiteral("Abaixo de 05"));
    EXPECT_DOUBLE_EQ(f.at(1).inicial, 6);
    EXPECT_DOUBLE_EQ(f.at(1).final, 10);
    EXPECT_EQ(f.at(1).descricao, QStringLiteral("De 06 a 10"));
    EXPECT_DOUBLE_EQ(f.at(2).inicial, 11);
    EXPECT_DOUBLE_EQ(f.at(2).final, 20);
    // The open range takes code 6 however many ends precede it: with three ends the codes run 1,
    // 2, 3, 6. Its label shows its own start, 21, not the last end, 20.
    EXPECT_EQ(f.at(3).cdIntervalo, 6);
    EXPECT_DOUBLE_EQ(f.at(3).inicial, 21);
    EXPECT_DOUBLE_EQ(f.at(3).final, 1000);
    EXPECT_EQ(f.at(3).descricao, QStringLiteral("Acima de 21"));
}

TEST(FaixasDosFinais, DecimalsAndAUnit) {
    const QList<TFaixaIntervalo> f = FaixasDosFinais({5.5, 7}, 1, QStringLiteral("kg"));
    ASSERT_EQ(f.size(), 3);
    // One decimal makes the step 0.1, so the range after 5.5 starts at 5.6. The labels pad to that
    // decimal count and use a comma, which turns 7 into "7,0".
    EXPECT_DOUBLE_EQ(f.at(1).inicial, 5.6);
    EXPECT_EQ(f.at(1).descricao, QStringLiteral("De 5,6 a 7,0 kg"));
    EXPECT_EQ(f.at(2).descricao, QStringLiteral("Acima de 7,1 kg"));
}

TEST(ChecaFinaisFaixas, AnEndNotAboveThePreviousOrAMissingPreviousIsRefused) {
    EXPECT_TRUE(ChecaFinaisFaixas({5, 10, 20}, QStringLiteral("Idade"), 0).valido);
    TChecagemFaixas c = ChecaFinaisFaixas({5, 5}, QStringLiteral("Idade"), 0);
    EXPECT_FALSE(c.valido);
    // foco is the zero-based position of the end to correct; here it is the second 5, which equals
    // the one before it.
    EXPECT_EQ(c.foco, 1);
    EXPECT_EQ(c.mensagem, QStringLiteral("A Idade deve ser superior a Idade final da faixa anterior (05)"));
    // A -1 counts as an end not filled in. The focus goes to that gap at position 0, not to the 5
    // after it.
    c = ChecaFinaisFaixas({-1, 5}, QStringLiteral("Idade"), 0);
    EXPECT_FALSE(c.valido);
    EXPECT_EQ(c.foco, 0);
    EXPECT_EQ(c.mensagem, QStringLiteral("Primeiramente, preencha a Idade da faixa anterior "));
}

class ConfigIntervalos : public ::testing::Test {
protected:
    // Flattens each row to "code:start-end:label" so that a whole set compares in one assertion.
    // Ordering by cdIntervalo keeps the open range, code 6, last.
    QStringList linhas(const QString& tipo) {
        TvdQuery q(&banco.Conexao());
        q.SQL() << QStringLiteral("SELECT cdIntervalo, nuInicial, nuFinal, descricao FROM evdConfigIntervalo WHERE tipo = '") + tipo +
                       QStringLiteral("' ORDER BY cdIntervalo");
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1:%2-%3:%4").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsFloat()).arg(q.Fields(2).AsFloat()).arg(q.Fields(3).AsString().trimmed());
        return r;
    }
    TAmbienteTeste ambiente;
    // Built from ambiente, so it must stay declared after it: members are constructed in
    // declaration order.
    TBancoFazenda banco{ambiente};
};

TEST_F(ConfigIntervalos, ASetIsReplacedAndReadBack) {
    GravaFaixas(banco.Conexao(), QStringLiteral("TST"), {5, 10, 20}, 0, QStringLiteral("dias"));
    EXPECT_EQ(linhas(QStringLiteral("TST")),
              (QStringList{"1:0-5:Abaixo de 05 dias", "2:6-10:De 06 a 10 dias", "3:11-20:De 11 a 20 dias", "6:21-1000:Acima de 21 dias"}));
    EXPECT_EQ(LeFinaisFaixas(banco.Conexao(), QStringLiteral("TST")), (QList<double>{5, 10, 20}));
    // Going from three ends to one shows that the old rows are removed, not just overwritten:
    // codes 2 and 3 must be gone afterwards.
    GravaFaixas(banco.Conexao(), QStringLiteral("TST"), {3}, 0, {});
    EXPECT_EQ(linhas(QStringLiteral("TST")), (QStringList{"1:0-3:Abaixo de 03", "6:4-1000:Acima de 04"}));
    // another set untouched
    EXPECT_EQ(linhas(QStringLiteral("CCO")).size(), 6);
}

TEST_F(ConfigIntervalos, TheDialogOpensOnTheStoredSetAndWritesTheNewOne) {
    TfvdConfigIntervalos d(banco.Conexao());
    d.Configura(QStringLiteral("CCO"), QStringLiteral("Ciclo"), 0, {});
    // The slider counts the typed ends, not the rows: the six stored rows of CCO are five ends
    // plus the open range.
    EXPECT_EQ(d.TrackBar1->value(), 5);
    EXPECT_EQ(d.moFaixaFinal.at(2)->GetValor(), 4);
    EXPECT_EQ(d.moFaixaInicial.last()->GetValor(), 9);
    // Fewer ends hide the fields from position 3 on, and the open range starts again after the
    // last end still in use: 4 + 1 = 5.
    d.TrackBar1->setValue(3);
    EXPECT_TRUE(d.moFaixaFinal.at(3)->isHidden());
    EXPECT_EQ(d.moFaixaInicial.last()->GetValor(), 5);
    // an end equal to the previous one is refused, nothing written
    QStringList mensagens;
    DefineRespostaMensagens([&mensagens](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    // The end at position 1 is already 2, so this makes two equal neighbours.
    d.moFaixaFinal.at(2)->SetValor(2);
    d.btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A Ciclo deve ser superior a Ciclo final da faixa anterior (02)")});
    EXPECT_EQ(linhas(QStringLiteral("CCO")).size(), 6);
    // The ends are now 1, 2 and 5. The second range starts at 1 + 1 = 2 and also ends at 2, so a
    // range of a single value is accepted.
    d.moFaixaFinal.at(2)->SetValor(5);
    d.btConfirmar->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(linhas(QStringLiteral("CCO")), (QStringList{"1:0-1:Abaixo de 01", "2:2-2:De 02 a 02", "3:3-5:De 03 a 05", "6:6-1000:Acima de 06"}));
}

}  // namespace
