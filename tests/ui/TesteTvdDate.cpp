// Date entry: typing assistance, completion, "Data inválida!", the running-day calendar, the pop-up.
#include "ApoioUI.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TfvdFormCalendario.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/vdDataCorrida.h"
#include "support/RestauraAplicacao.h"

namespace {

// Holds a date field and a plain line edit in one window. The window stays unshown until a test
// calls Mostra, so tests of text and conversion run without focus, and tests of the focus must
// show it first.
class TvdDateTeste : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        // The base SetUp has to run before any widget is made. The window owns both fields as
        // their parent, so the raw pointers are valid only as long as janela and are not deleted
        // here.
        janela = std::make_unique<QWidget>();
        janela->resize(300, 100);
        data = new TvdDate(janela.get());
        data->setGeometry(10, 10, 100, 21);
        outro = new QLineEdit(janela.get());
        outro->setGeometry(10, 40, 100, 21);
    }
    // Runs the exit step directly, with no focus change, and folds its two results into one
    // string: the completed text or "ERRO: " plus the message. The tables can then compare
    // accepted and refused entries alike. Only EvdErro is caught, so another exception fails the
    // test.
    QString Sai() {
        try {
            data->ProcessaSaida();
            return data->text();
        } catch (const EvdErro& e) {
            return QStringLiteral("ERRO: ") + e.Mensagem();
        }
    }
    std::unique_ptr<QWidget> janela;
    TvdDate* data = nullptr;
    QLineEdit* outro = nullptr;
};

TEST(DataCorrida, DiaUmEhPrimeiroDeJaneiroDe1969) {
    EXPECT_EQ(DateToDataCorrida(QDate(1969, 1, 1)), 1);
    EXPECT_EQ(DateToDataCorrida(QDate(1969, 1, 2)), 2);
    // Counting starts at 1, not 0: 10 June 2026 lies 20979 days after 1 January 1969, which gives
    // 20980.
    EXPECT_EQ(DateToDataCorrida(QDate(2026, 6, 10)), 20980);
    EXPECT_EQ(DataCorridaToDate(1), QDate(1969, 1, 1));
    EXPECT_EQ(DataCorridaToDate(20980), QDate(2026, 6, 10));
    // Going there and back must lose nothing at the end of February in an ordinary year, on a leap
    // day and on the last day of a year.
    for (const QDate d : {QDate(1970, 2, 28), QDate(2000, 2, 29), QDate(2031, 12, 31)})
        EXPECT_EQ(DataCorridaToDate(DateToDataCorrida(d)), d);
}

TEST_F(TvdDateTeste, DigitacaoGregorianaInsereSeparadores) {
    // Keys arrive one at a time, so a separator appears as soon as a part is full: "0103" becomes
    // "01/03/". A separator typed where one was just added is not doubled, "/" on an empty field
    // is dropped, and the "a" in "1a5" is skipped, leaving "15/". In "01/03/20245" the last 5
    // finds no room.
    const struct {
        QString teclas;
        QString esperado;
    } casos[] = {
        {"15032024", "15/03/2024"}, {"1/12", "1/12/"}, {"/", ""},       {"1//", "1/"},
        {"1a5", "15/"},             {"150", "15/0"},   {"0103", "01/03/"}, {"01/03/20245", "01/03/2024"},
    };
    for (const auto& c : casos) {
        // Without this the next keys would be typed into the date left by the previous case.
        data->clear();
        QTest::keyClicks(data, c.teclas);
        EXPECT_EQ(data->text(), c.esperado) << c.teclas.toStdString();
    }
}

TEST_F(TvdDateTeste, NoMaximoDezCaracteres) {
    // Eight digits and two separators fill the ten places, so the ninth digit is lost and the
    // earlier ones stay.
    QTest::keyClicks(data, "150320241");
    EXPECT_EQ(data->text(), "15/03/2024");
}

TEST_F(TvdDateTeste, EspacoEscreveHoje) {
    QTest::keyClick(data, Qt::Key_Space);
    // The expected text takes the program's today as 10 June 2026. The running-day tests below
    // rest on the same day, as 20980.
    EXPECT_EQ(data->text(), "10/06/2026");
}

TEST_F(TvdDateTeste, CompletaNaSaida) {
    // Separators may be "/", "-", "." or absent. Without them eight digits split as 2-2-4 and six
    // as 2-2-2, so "101226" gives 10/12/2026, while seven digits are refused. A year needs two or
    // four digits: 24 becomes 2024, 987 is refused. The day must exist, so 29/2 passes in 2024 but
    // not in 2025, and 1850 is refused although its day exists. An empty field stays empty without
    // an error.
    const struct {
        QString texto;
        QString esperado;
    } casos[] = {
        // a short entry is refused, never completed with today's parts
        {"5", "ERRO: Data inválida!"}, {"5/3", "ERRO: Data inválida!"}, {"5/3/5", "ERRO: Data inválida!"}, {"5/3/24", "05/03/2024"},
        {"5/3/987", "ERRO: Data inválida!"}, {"1/1/1999", "01/01/1999"}, {"", ""}, {"31/02/2026", "ERRO: Data inválida!"},
        {"10122026", "10/12/2026"}, {"101226", "10/12/2026"}, {"10-12-2026", "10/12/2026"}, {"10.12.26", "10/12/2026"},
        {"103", "ERRO: Data inválida!"}, {"10/3", "ERRO: Data inválida!"}, {"1012202", "ERRO: Data inválida!"},
        {"10/12/", "ERRO: Data inválida!"}, {"01011850", "ERRO: Data inválida!"}, {"1/2/3/4", "ERRO: Data inválida!"},
        {"32/1", "ERRO: Data inválida!"}, {"1/13", "ERRO: Data inválida!"}, {"29/2/2024", "29/02/2024"},
        {"29/2/2025", "ERRO: Data inválida!"},
    };
    for (const auto& c : casos) {
        data->setText(c.texto);
        EXPECT_EQ(Sai(), c.esperado) << c.texto.toStdString();
    }
}

TEST_F(TvdDateTeste, DataInvalidaVoltaOFocoEMostraAMensagem) {
    Mostra(janela.get());
    data->setFocus();
    data->setText("31/02/2026");
    // Moving the focus for real makes the field run its exit check by itself, unlike Sai, which
    // calls it.
    outro->setFocus();
    Processa();
    EXPECT_EQ(QApplication::focusWidget(), data);
    // ASSERT rather than EXPECT, because indexing an empty list below would be undefined
    // behaviour.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].tipo, TvdMsgType::vdmtError);
    EXPECT_EQ(mensagens[0].texto, "Data inválida!");
}

TEST_F(TvdDateTeste, GetDataESetData) {
    // Empty and wrong are kept apart: an empty field gives a null date, while text that is no date
    // throws. A caller that allows empty dates must test for null and still expect the exception.
    EXPECT_TRUE(data->GetData().isNull());
    data->SetData(QDate(2024, 3, 15));
    EXPECT_EQ(data->text(), "15/03/2024");
    EXPECT_EQ(data->GetData(), QDate(2024, 3, 15));
    data->SetData(QDate());
    EXPECT_EQ(data->text(), "");
    data->setText("xx");
    EXPECT_THROW(data->GetData(), EvdErro);
}

TEST_F(TvdDateTeste, CalendarioCorrido) {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    // The calendar kind is a program-wide setting, and this call makes the field take it up at
    // once instead of at its next paint.
    data->AtualizaTipoCalendario();
    EXPECT_FALSE(data->CalendarioGregoriano());
    EXPECT_EQ(data->maxLength(), 5);

    // Only digits get in, so "12a/3" leaves 123. On leaving, three digits gain 20 in front, which
    // are also the first two digits of today's 20980, giving 20123.
    QTest::keyClicks(data, "12a/3");
    EXPECT_EQ(data->text(), "123");
    EXPECT_EQ(Sai(), "20123");
    EXPECT_EQ(data->GetData(), DataCorridaToDate(20123));

    // With one, two or four digits nothing is completed and the entry is refused. Five digits stay
    // as they are and an empty field is accepted.
    const struct {
        QString texto;
        QString esperado;
    } casos[] = {{"1", "ERRO: A data corrida deve ter cinco dígitos."},
                 {"12", "ERRO: A data corrida deve ter cinco dígitos."},
                 {"1234", "ERRO: A data corrida deve ter cinco dígitos."},
                 {"20980", "20980"},
                 {"", ""}};
    for (const auto& c : casos) {
        data->setText(c.texto);
        EXPECT_EQ(Sai(), c.esperado) << c.texto.toStdString();
    }

    data->clear();
    QTest::keyClick(data, Qt::Key_Space);
    EXPECT_EQ(data->text(), "20980");
    // A date set by the program is written as its plain number, with no zeros in front to reach
    // five digits.
    data->SetData(QDate(1969, 1, 2));
    EXPECT_EQ(data->text(), "2");
}

TEST_F(TvdDateTeste, TrocaDoTipoDeCalendarioConverteOTexto) {
    data->setText("02/01/1969");
    // AtualizaTipoCalendario is left out on purpose: a change of the setting alone must reach a
    // field that is already filled. grab() paints at once, even in a window that was never shown.
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    data->grab();  // the next paint follows the calendar kind
    EXPECT_EQ(data->text(), "2");
    EXPECT_EQ(data->maxLength(), 5);
    // The way back must restore both the same date and the longer limit, since 02/01/1969 would
    // not fit in five characters.
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    data->grab();
    EXPECT_EQ(data->text(), "02/01/1969");
    EXPECT_EQ(data->maxLength(), 10);
}

TEST_F(TvdDateTeste, EnterNoCorridoPassaAoProximo) {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    data->AtualizaTipoCalendario();
    Mostra(janela.get());
    data->setFocus();
    data->setText("20980");
    // Return moves to the next field in tab order, which is outro because it was created after the
    // date field.
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), outro);
}

TEST_F(TvdDateTeste, BotaoDoCalendarioSegueOEstado) {
    ASSERT_NE(data->BotaoCalendario(), nullptr);
    EXPECT_TRUE(data->BotaoCalendario()->isEnabled());
    data->setEnabled(false);
    EXPECT_FALSE(data->BotaoCalendario()->isEnabled());
    // Enabled again first, so that being read-only is the only reason left for the button to be
    // off.
    data->setEnabled(true);
    data->setReadOnly(true);
    EXPECT_FALSE(data->BotaoCalendario()->isEnabled());
}

TEST(TfvdFormCalendario, MostraOMesComHojeSelecionado) {
    // This test does not use the fixture, so it sets today and the calendar kind itself and puts
    // today back at the end. The 31st is chosen because no such day exists in February.
    DefineHojePrograma([] { return QDate(2026, 1, 31); });
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    TfvdFormCalendario cal;
    EXPECT_EQ(cal.DataAtual(), QDate(2026, 1, 31));
    // January 2026 starts on a Thursday: the grid starts on Sunday 28 December 2025.
    EXPECT_EQ(cal.DataDaCelula(0), QDate(2025, 12, 28));
    EXPECT_EQ(cal.DataDaCelula(cal.CelulaSelecionada()), QDate(2026, 1, 31));
    // Cells count from 0 on Sunday 28 December, so cell 4 is Thursday 1 January. The small text is
    // the last three digits of the running day: 20820 gives "820".
    EXPECT_EQ(cal.TextoGrande(4), "1");
    EXPECT_EQ(cal.TextoPequeno(4), QString::number(DateToDataCorrida(QDate(2026, 1, 1))).mid(2, 3));
    // The day is cut to the length of the new month, 31 January to 28 February. The cut day is not
    // remembered, so going back gives 28 January, not the 31st.
    cal.AdiantaMes();
    EXPECT_EQ(cal.DataAtual(), QDate(2026, 2, 28));
    cal.VoltaMes();
    EXPECT_EQ(cal.DataAtual(), QDate(2026, 1, 28));
    cal.DefineData(QDate(2026, 12, 15));
    cal.AdiantaMes();
    EXPECT_EQ(cal.DataAtual(), QDate(2027, 1, 15));
    // A day of the next month in the grid shows that month.
    cal.DefineData(QDate(2026, 1, 10));
    // Cell 41 lies 41 days after 28 December 2025, on 7 February 2026.
    cal.SelecionaCelula(41);
    EXPECT_EQ(cal.DataAtual().month(), 2);
    DefineHojePrograma(nullptr);
}

TEST(TfvdFormCalendario, NoCorridoOsNumerosTrocamDeLugar) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    TfvdFormCalendario cal;
    // Setting the date here makes the result independent of today. Its running day is 20980, so
    // the large text shows the last three digits and the day of the month becomes the small one.
    cal.DefineData(QDate(2026, 6, 10));
    const int i = cal.CelulaSelecionada();
    EXPECT_EQ(cal.TextoGrande(i), "980");
    EXPECT_EQ(cal.TextoPequeno(i), "10");
}

}  // namespace

namespace {
// A full date clicked into takes typing over the digits after the cursor, separators skipped.
TEST_F(TvdDateTeste, DataCheiaAceitaDigitacaoAposClique) {
    // Each digit overwrites the one at the cursor. From 0, "2804" writes 28, steps over the slash
    // and writes 04. At 2 the cursor stands before a slash, so "1" lands on the first month digit
    // and gives 15/13/2024: typing does not check the month. At 10 there is nothing left to
    // overwrite.
    const struct {
        int cursor;
        QString teclas;
        QString esperado;
    } casos[] = {{0, "2", "25/03/2024"}, {0, "2804", "28/04/2024"}, {2, "1", "15/13/2024"}, {6, "2026", "15/03/2026"},
                 {10, "1", "15/03/2024"}};
    for (const auto& c : casos) {
        data->SetData(QDate(2024, 3, 15));
        data->deselect();
        data->setCursorPosition(c.cursor);
        QTest::keyClicks(data, c.teclas);
        EXPECT_EQ(data->text(), c.esperado) << c.cursor << " " << c.teclas.toStdString();
    }
    // A selection is still replaced as before.
    data->SetData(QDate(2024, 3, 15));
    data->selectAll();
    QTest::keyClicks(data, "01012025");
    EXPECT_EQ(data->text(), "01/01/2025");
}
}  // namespace

namespace {
// Typing over a date: a click or the focus selects it whole, so the digits typed, with or without
// separators, replace it; Ctrl+A selects it too.
TEST_F(TvdDateTeste, CliqueOuFocoSelecionaADataEADigitacaoSubstitui) {
    Mostra(janela.get());
    const struct {
        const char* como;
        QString teclas;
        QString esperado;
    } casos[] = {
        {"clique", "10012026", "10/01/2026"}, {"clique", "10/12/2026", "10/12/2026"}, {"foco", "10122026", "10/12/2026"},
        {"foco", "1/2/26", "1/2/26"},         {"ctrl+a", "05032024", "05/03/2024"}, {"clique de novo", "28/02/2025", "28/02/2025"},
    };
    for (const auto& c : casos) {
        // Set before the focus moves away, so that leaving the field checks a whole date and not
        // what the previous case typed.
        data->SetData(QDate(2026, 12, 16));
        outro->setFocus();
        Processa();
        const QString como = QString::fromLatin1(c.como);
        if (como == QLatin1String("foco")) {
            data->setFocus(Qt::TabFocusReason);
        } else if (como == QLatin1String("ctrl+a")) {
            data->setFocus(Qt::TabFocusReason);
            // Focus has already selected the text. Dropping that selection and moving the cursor
            // proves that Ctrl+A selects it again.
            data->deselect();
            data->setCursorPosition(3);
            QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(25, 10));
            // A second click elsewhere in a field that already has the focus must keep the whole
            // date selected, not place a cursor.
            if (como == QLatin1String("clique de novo")) QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(40, 10));
        }
        Processa();
        EXPECT_EQ(data->selectedText(), "16/12/2026") << c.como;
        QTest::keyClicks(data, c.teclas);
        EXPECT_EQ(data->text(), c.esperado) << c.como << " " << c.teclas.toStdString();
    }
    // The last case of the table left this date in the field. A short form such as 1/2/26 stays as
    // typed and is completed only on leaving.
    EXPECT_EQ(Sai(), "28/02/2025");
    data->setText("1/2/26");
    EXPECT_EQ(Sai(), "01/02/2026");
}

// A date the form puts into the field the focus is already in (a report filter focuses its first
// date, then fills it) is selected too: typing replaces it.
TEST_F(TvdDateTeste, DataPostaNoCampoComFocoFicaSelecionada) {
    Mostra(janela.get());
    data->setFocus(Qt::TabFocusReason);
    Processa();
    data->SetData(QDate(2026, 12, 16));
    EXPECT_EQ(data->selectedText(), "16/12/2026");
    QTest::keyClicks(data, "10122026");
    EXPECT_EQ(Sai(), "10/12/2026");
    // without the focus nothing is selected
    outro->setFocus();
    Processa();
    data->SetData(QDate(2026, 1, 5));
    EXPECT_TRUE(data->selectedText().isEmpty());
}

// A short entry gets one message, the focus stays in the field, and the form's own exit check
// does not run on it; a message box taking the focus is no exit and checks nothing again.
TEST_F(TvdDateTeste, EntradaCurtaUmaMensagemFocoNoCampoSemSaidaDoFormulario) {
    Mostra(janela.get());
    int saidas = 0;
    // GetData throws on a short entry, so running this handler after the refusal would show up in
    // the counter and could add a second message.
    data->OnExit = [&](QObject*) {
        ++saidas;
        data->GetData();  // a form reads the date on leaving
    };
    data->setFocus();
    QTest::keyClicks(data, "103");
    EXPECT_EQ(data->text(), "10/3");
    outro->setFocus();
    Processa();
    EXPECT_EQ(QApplication::focusWidget(), data);
    ASSERT_EQ(mensagens.size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens[0].texto, "Data inválida!");
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(data->selectedText(), "10/3");  // the next digits replace the refused entry
    // the message box, a menu: the focus leaves the window for a while
    for (const Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // The event is sent straight to the field, so it sees a loss of focus with this reason
        // while no other widget takes the focus.
        QFocusEvent sai(QEvent::FocusOut, r);
        QApplication::sendEvent(data, &sai);
        Processa();
    }
    EXPECT_EQ(mensagens.size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(saidas, 0);
    // typed again whole, it passes and the form's check runs once
    QTest::keyClicks(data, "10122026");
    outro->setFocus();
    Processa();
    EXPECT_EQ(data->text(), "10/12/2026");
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(mensagens.size(), 1u);
}
}  // namespace
