/*
 * Checks date periods, value ranges and future dates at two levels. Plain decision functions
 * return a bool and are tested directly. The validating routines show an error message and then
 * throw EAbortSilencioso, so their tests need the fixture, which captures messages instead of
 * showing them and fixes the reference date. Those settings are global, so the fixture resets them
 * after each test.
 */
#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "support/AmbienteTeste.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QDate d(int a, int m, int dia) { return QDate(a, m, dia); }

TEST(Validacao, PeriodDecisions) {
    EXPECT_TRUE(PeriodoInvertido(d(2024, 2, 1), d(2024, 1, 31)));
    EXPECT_FALSE(PeriodoInvertido(d(2024, 1, 31), d(2024, 1, 31)));
    // A missing end date leaves the period open. It needs its own check, because a null QDate
    // compares as earlier than a valid date.
    EXPECT_FALSE(PeriodoInvertido(d(2024, 2, 1), QDate()));
    // The limit is a difference of 365 days, or 366 when a leap year is involved. From 1 Jan 2023
    // to 2 Jan 2024 is 366 days and passes although 29 February 2024 lies outside the period, so
    // the year of the end date is enough.
    const struct {
        QDate ini, fim;
        bool excede;
    } casos[] = {{d(2024, 1, 1), d(2024, 12, 31), false},  // 365 days, leap year
                 {d(2022, 1, 1), d(2023, 1, 2), true},     // 366 days, no leap year
                 {d(2023, 1, 1), d(2024, 1, 2), false},    // 366 days, 2024 is a leap year
                 {d(2023, 1, 1), d(2024, 1, 3), true},     // 367 days
                 {d(2021, 1, 1), d(2022, 1, 1), false},    // exactly 365
                 {d(2021, 1, 1), QDate(), false}};
    for (const auto& c : casos) EXPECT_EQ(PeriodoExcedeUmAno(c.ini, c.fim), c.excede) << c.ini.toString().toStdString();
    EXPECT_TRUE(FaixaValoresInvertida(20, 10));
    EXPECT_FALSE(FaixaValoresInvertida(10, 20));
    EXPECT_FALSE(FaixaValoresInvertida(20, 0));  // an open end is no range
    EXPECT_FALSE(FaixaValoresInvertida(0, 10));
}

class ValidacaoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures this fixture and writes to its lists, so it must be removed in
        // TearDown before the fixture is destroyed.
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            tipos.push_back(tipo);
            textos << texto;
            return 7;
        });
        // A fixed "today" keeps the future-date and tolerance tests independent of the clock.
        DefineDataReferencia(d(2024, 6, 10));
    }
    // Runs even after a failed assertion, so the calendar one test switches to 'S' does not reach
    // the next.
    void TearDown() override {
        DefineRespostaMensagens({});
        DefineDataReferencia(QDate());
        vdAplicacao.SetTipoCalendario(QChar('G'));
    }
    TAmbienteTeste ambiente;  // errors are logged before they are shown
    // Filled in step with textos: the same index in both belongs to the same message.
    std::vector<TvdMsgType> tipos;
    QStringList textos;
};

TEST_F(ValidacaoFixture, InvertedPeriodShowsTheErrorAndAborts) {
    QLineEdit inicio;
    // False means the period is valid and nothing was shown.
    EXPECT_FALSE(ValidaPeriodoDatas(d(2024, 1, 1), d(2024, 2, 1), &inicio));
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_THROW(ValidaPeriodoDatas(d(2024, 2, 1), d(2024, 1, 1), &inicio), EAbortSilencioso);
    // ASSERT rather than EXPECT, because the next lines index the lists.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(tipos[0], TvdMsgType::vdmtError);
    EXPECT_EQ(textos[0], QStringLiteral("A data inicial não pode ser maior do que a data final."));
    EXPECT_THROW(ValidaPeriodo(d(2024, 2, 1), d(2024, 1, 1)), EAbortSilencioso);
}

TEST_F(ValidacaoFixture, OneYearLimit) {
    EXPECT_FALSE(ValidaPeriodoUmAno(d(2023, 1, 1), d(2024, 1, 2), nullptr));
    // The control pointer may be null; the message and the exception still come.
    EXPECT_THROW(ValidaPeriodoUmAno(d(2022, 1, 1), d(2023, 1, 2), nullptr), EAbortSilencioso);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0],
              QStringLiteral("O intervalo de datas adequado para a visualização desse relatório é de, no máximo, 1 ano."));
}

TEST_F(ValidacaoFixture, ValueRange) {
    EXPECT_FALSE(ValidaFaixaValores(10, 20));
    EXPECT_THROW(ValidaFaixaValores(30, 20), EAbortSilencioso);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0], QStringLiteral("A idade inicial não pode ser maior do que a idade final."));
}

TEST_F(ValidacaoFixture, FutureDateMessageNamesTheReference) {
    QString mensagem;
    // The reference day itself is not in the future.
    EXPECT_FALSE(VerificaDataMaiorReferencia(mensagem, true, d(2024, 6, 10)));
    EXPECT_TRUE(textos.isEmpty());
    // The second argument decides whether the message is shown. With false the text is only
    // returned through mensagem.
    EXPECT_TRUE(VerificaDataMaiorReferencia(mensagem, false, d(2024, 6, 11)));
    EXPECT_EQ(mensagem, QStringLiteral("A data informada não pode ser maior do que a data atual (10/06/2024)."));
    EXPECT_TRUE(textos.isEmpty());
    // With calendar 'S' the message gives the reference date as the number from DateToDataCorrida
    // instead of day/month/year.
    vdAplicacao.SetTipoCalendario(QChar('S'));
    EXPECT_TRUE(VerificaDataMaiorReferencia(mensagem, true, d(2024, 6, 11)));
    EXPECT_EQ(mensagem, QStringLiteral("A data informada não pode ser maior do que a data atual (") +
                            QString::number(DateToDataCorrida(d(2024, 6, 10))) + QStringLiteral(")."));
    EXPECT_EQ(textos.size(), 1);
}

TEST_F(ValidacaoFixture, ValidaDataFuturaClearsTheEdit) {
    QLineEdit edit;
    edit.setText(QStringLiteral("11/06/2024"));
    // The date is passed apart from the control, whose text is left alone when the date is
    // accepted.
    ValidaDataFutura(d(2024, 6, 10), &edit);
    EXPECT_EQ(edit.text(), QStringLiteral("11/06/2024"));
    EXPECT_THROW(ValidaDataFutura(d(2024, 6, 11), &edit), EAbortSilencioso);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(textos.size(), 1);
}

TEST_F(ValidacaoFixture, ToleranceDays) {
    QLineEdit edit;
    edit.setText(QStringLiteral("x"));
    // 10 June plus 5 days makes 15 June the last accepted day; the 16th is rejected.
    ValidaDataTolerancia(d(2024, 6, 15), 5, &edit);
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_THROW(ValidaDataTolerancia(d(2024, 6, 16), 5, &edit), EAbortSilencioso);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0],
              QStringLiteral("A data informada não pode ser maior do que a data atual + 5 dias de tolerância (15/06/2024)."));
    // Unlike ValidaDataFutura, this routine leaves the control's text in place when it rejects the
    // date.
    EXPECT_EQ(edit.text(), QStringLiteral("x"));
}

}  // namespace
