// Money entry: digits from the right, Backspace, keypad "+", decimals, maximum value, the sign.
#include "ApoioUI.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"

#include <QClipboard>

#include <QLabel>
#include <functional>

namespace {

// Pairs a money field with a plain line edit that takes the focus when a test leaves the field.
// Both belong to the window, which must be shown before focus is tested.
class TvdMoneyTeste : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        janela = std::make_unique<QWidget>();
        janela->resize(300, 100);
        dinheiro = new TvdMoney(janela.get());
        dinheiro->setGeometry(10, 10, 120, 21);
        outro = new QLineEdit(janela.get());
        outro->setGeometry(10, 40, 120, 21);
    }
    // Clicks on the money edit with nothing selected, like a user typing after the caret.
    void Digita(const QString& teclas) {
        // A selection would be replaced by the first digit. Dropping it makes the digits join the
        // value already there.
        dinheiro->deselect();
        QTest::keyClicks(dinheiro, teclas);
    }
    std::unique_ptr<QWidget> janela;
    TvdMoney* dinheiro = nullptr;
    QLineEdit* outro = nullptr;
};

TEST_F(TvdMoneyTeste, DigitosEntramPelaDireita) {
    EXPECT_EQ(dinheiro->text(), "0,00");
    const struct {
        QString tecla;
        QString esperado;
    } passos[] = {{"7", "0,07"}, {"1", "0,71"}, {"2", "7,12"}, {"5", "71,25"}, {"0", "712,50"}, {"0", "7.125,00"}};
    for (const auto& p : passos) {
        Digita(p.tecla);
        EXPECT_EQ(dinheiro->text(), p.esperado) << "depois de " << p.tecla.toStdString();
    }
    EXPECT_DOUBLE_EQ(dinheiro->GetValor(), 7125.0);
    // The whole-number value is the row of digits with the decimals included: 7.125,00 gives
    // 712500.
    EXPECT_EQ(dinheiro->GetValorInteiro(), 712500);
}

TEST_F(TvdMoneyTeste, BackspaceTiraOUltimoDigitoEVoltaAZero) {
    Digita("7");
    ASSERT_EQ(dinheiro->text(), "0,07");
    QTest::keyClick(dinheiro, Qt::Key_Backspace);
    EXPECT_EQ(dinheiro->text(), "0,00");
    // Once at zero, Backspace has nothing more to remove and the zero stays.
    QTest::keyClick(dinheiro, Qt::Key_Backspace);
    EXPECT_EQ(dinheiro->text(), "0,00");
}

TEST_F(TvdMoneyTeste, PodeFicarVazioSoComPermissao) {
    // Allowing empty turns the untouched 0,00 into an empty text at once. From then on removing
    // the last digit, or Clear, gives empty instead of zero.
    dinheiro->SetvdPermitionToEmpty(true);
    EXPECT_EQ(dinheiro->text(), "");
    Digita("7");
    EXPECT_EQ(dinheiro->text(), "0,07");
    QTest::keyClick(dinheiro, Qt::Key_Backspace);
    EXPECT_EQ(dinheiro->text(), "");
    dinheiro->Clear();
    EXPECT_EQ(dinheiro->text(), "");
    dinheiro->SetvdPermitionToEmpty(false);
    dinheiro->Clear();
    EXPECT_EQ(dinheiro->text(), "0,00");
}

TEST_F(TvdMoneyTeste, MaisDoTecladoNumericoFazUnidadesInteirasEPassaAoProximo) {
    Mostra(janela.get());
    dinheiro->setFocus();
    Digita("15");
    ASSERT_EQ(dinheiro->text(), "0,15");
    // The keypad modifier is what tells this key from the ordinary plus. It turns the digits typed
    // into whole units, 0,15 into 15,00, and moves on. The ordinary plus only moves on.
    QTest::keyClick(dinheiro, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(dinheiro->text(), "15,00");
    EXPECT_EQ(QApplication::focusWidget(), outro);
}

TEST_F(TvdMoneyTeste, MaisComumSoPassaAoProximo) {
    Mostra(janela.get());
    dinheiro->setFocus();
    Digita("15");
    QTest::keyClick(dinheiro, Qt::Key_Plus);
    EXPECT_EQ(dinheiro->text(), "0,15");
    EXPECT_EQ(QApplication::focusWidget(), outro);
}

TEST_F(TvdMoneyTeste, OutrasTeclasNaoMexemNoTexto) {
    Digita("12");
    // (the decimal separator starts the decimals: DigitacaoSubstituiOValorEAceitaSeparadores)
    for (int k : {int(Qt::Key_A), int(Qt::Key_Period), int(Qt::Key_Left), int(Qt::Key_Home), int(Qt::Key_Return)})
        QTest::keyClick(dinheiro, Qt::Key(k));
    EXPECT_EQ(dinheiro->text(), "0,12");
    // Delete drops the whole value, where Backspace would have left 0,01.
    QTest::keyClick(dinheiro, Qt::Key_Delete);
    EXPECT_EQ(dinheiro->text(), "0,00");
}

TEST_F(TvdMoneyTeste, TextoSelecionadoEhSubstituido) {
    dinheiro->setText("12,34");
    dinheiro->selectAll();
    QTest::keyClick(dinheiro, Qt::Key_7);
    EXPECT_EQ(dinheiro->text(), "0,07");
}

TEST_F(TvdMoneyTeste, RegraDoTextoAtribuido) {
    // Assigned text is reduced to its digits, and the field's decimals are counted from the right.
    // A comma in it does not fix the decimals: "12,5" is read as 125 and shows 1,25, so callers
    // must pass as many decimals as the field has. Text without digits gives zero, but an empty
    // text stays empty.
    const struct {
        int decimais;
        QString dado;
        QString esperado;
    } casos[] = {
        {2, "1.234", "12,34"}, {2, "12,5", "1,25"},     {2, "1234,50", "1.234,50"}, {0, "1234", "1.234"},
        {3, "7", "0,007"},     {2, "abc", "0,00"},      {2, "", ""},                {2, "000123", "1,23"},
    };
    for (const auto& c : casos) {
        dinheiro->SetvdDecimals(c.decimais);
        dinheiro->Clear();
        dinheiro->setText(c.dado);
        EXPECT_EQ(dinheiro->text(), c.esperado) << c.dado.toStdString() << " com " << c.decimais;
    }
}

TEST_F(TvdMoneyTeste, MudarDecimaisRelêOsDigitos) {
    dinheiro->setText("1,00");
    // Changing the decimals keeps the digits 100 and not the amount, so 1,00 becomes 0,100. Set
    // the decimals before the value.
    dinheiro->SetvdDecimals(3);
    EXPECT_EQ(dinheiro->text(), "0,100");
}

TEST_F(TvdMoneyTeste, MaxLengthGuardaOTextoAnterior) {
    dinheiro->SetvdDecimals(0);
    dinheiro->SetMaxLength(3);
    Digita("123");
    EXPECT_EQ(dinheiro->text(), "123");
    // The fourth digit would make the text longer than three characters, so the key changes
    // nothing and the earlier text stays.
    Digita("4");
    EXPECT_EQ(dinheiro->text(), "123");
}

TEST_F(TvdMoneyTeste, ValorMaximoNaSaida) {
    dinheiro->SetvdMaxValue(100);
    dinheiro->setText("100,00");
    // The limit itself is accepted: 100,00 passes and 100,01 is refused.
    EXPECT_NO_THROW(dinheiro->ValidaValorMaximo());
    dinheiro->setText("100,01");
    try {
        dinheiro->ValidaValorMaximo();
        // Without this line the test would pass when nothing is thrown.
        FAIL() << "passou do máximo";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "o valor deve ser inferior a 100");
    }
    // A negative limit is stored as 0, and 0 means no limit. The field still holds 100,01 here,
    // and now it passes.
    dinheiro->SetvdMaxValue(-5);
    EXPECT_EQ(dinheiro->vdMaxValue(), 0);
    EXPECT_NO_THROW(dinheiro->ValidaValorMaximo());
}

TEST_F(TvdMoneyTeste, SairAcimaDoMaximoVoltaOFocoEMostraAMensagem) {
    Mostra(janela.get());
    dinheiro->SetvdMaxValue(100);
    dinheiro->setFocus();
    dinheiro->setText("250,00");
    outro->setFocus();
    Processa();
    EXPECT_EQ(QApplication::focusWidget(), dinheiro);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "o valor deve ser inferior a 100");
    // The refused value stays in the field, so the user can correct it.
    EXPECT_EQ(dinheiro->text(), "250,00");
}

// A form's check on leaving a field may refuse by throwing: the program goes on, the silent
// refusal shows nothing more, any other error is shown as the program's own message.
TEST_F(TvdMoneyTeste, RecusaNaSaidaNaoEscapaDoEvento) {
    Mostra(janela.get());
    const struct {
        const char* nome;
        std::function<void()> recusa;
        // The number of messages expected, not the fixture's list of the same name.
        size_t mensagens;
    } casos[] = {{"silenciosa", [] { throw EAbortSilencioso(); }, 0u},
                 {"com_mensagem", [] { throw EvdErro(QStringLiteral("A quantidade deve ser menor.")); }, 1u}};
    for (const auto& c : casos) {
        // The list collects messages across the loop, so each case has to start with it empty.
        mensagens.clear();
        int saidas = 0;
        dinheiro->OnExit = [&](QObject*) {
            ++saidas;
            c.recusa();
        };
        dinheiro->setFocus();
        // The exit check runs inside setFocus, while Qt delivers the event. An exception must not
        // pass through Qt's event code, so the field has to catch it itself.
        EXPECT_NO_THROW(outro->setFocus()) << c.nome;
        Processa();
        EXPECT_EQ(saidas, 1) << c.nome;
        EXPECT_EQ(mensagens.size(), c.mensagens) << c.nome;
    }
    // The handler refers to variables of a loop turn that has ended, so it must be gone before the
    // focus next leaves the field.
    dinheiro->OnExit = nullptr;
}

// Mend: the value read back carries the sign that is shown, and typing keeps it.
TEST_F(TvdMoneyTeste, SinalNegativoSeMantem) {
    // Without the symbol switched on the sign is dropped: the field shows 5,00 and also gives back
    // 5, not -5.
    dinheiro->SetValor(-5);
    EXPECT_EQ(dinheiro->text(), "5,00");
    EXPECT_DOUBLE_EQ(dinheiro->GetValor(), 5.0);

    dinheiro->SetvdShowNegativeSymbol(true);
    // Set again, because the sign was lost the first time.
    dinheiro->SetValor(-5);
    EXPECT_EQ(dinheiro->text(), "-5,00");
    EXPECT_DOUBLE_EQ(dinheiro->GetValor(), -5.0);
    // The digit goes in at the right whatever the sign: 5,00 becomes 50,01 and the minus stays in
    // front. The minus key does not switch the sign.
    Digita("1");
    EXPECT_EQ(dinheiro->text(), "-50,01");
    QTest::keyClick(dinheiro, Qt::Key_Backspace);
    EXPECT_EQ(dinheiro->text(), "-5,00");
    QTest::keyClick(dinheiro, Qt::Key_Minus);
    EXPECT_EQ(dinheiro->text(), "-5,00");
    dinheiro->SetValor(-1234.5);
    EXPECT_EQ(dinheiro->text(), "-1.234,50");
    EXPECT_DOUBLE_EQ(dinheiro->GetValor(), -1234.5);
}

TEST_F(TvdMoneyTeste, SomenteLeituraNaoAceitaDigitos) {
    dinheiro->setReadOnly(true);
    Digita("7");
    EXPECT_EQ(dinheiro->text(), "0,00");
}

TEST_F(TvdMoneyTeste, SufixoFicaADireita) {
    // Children inherit the window's font, so a bold window would make the suffix bold unless its
    // label sets its own.
    QFont negrito = janela->font();
    negrito.setBold(true);
    janela->setFont(negrito);  // as the entry forms' panel
    Mostra(janela.get());
    dinheiro->SetvdSufix("kg");
    ASSERT_NE(dinheiro->RotuloSufixo(), nullptr);
    EXPECT_EQ(dinheiro->RotuloSufixo()->text(), "kg");
    EXPECT_FALSE(dinheiro->RotuloSufixo()->font().bold());
    EXPECT_EQ(dinheiro->RotuloSufixo()->font().pointSize(), 7);
    // The label lies beside the field in the window, 2 pixels past its right edge: 10 + 120 + 2 =
    // 132. It has to be moved whenever the field moves, to 172 after the step below.
    EXPECT_EQ(dinheiro->RotuloSufixo()->x(), dinheiro->x() + dinheiro->width() + 2);
    dinheiro->move(50, 10);
    EXPECT_EQ(dinheiro->RotuloSufixo()->x(), 50 + dinheiro->width() + 2);
}

}  // namespace

namespace {
// The unit label beside a field follows it when the field is hidden before its window shows.
TEST(TvdMoneySufixo, RotuloDaUnidadeSegueOCampoOcultoAntesDeMostrar) {
    QWidget janela;
    auto* peso = new TvdMoney(&janela);
    peso->setGeometry(10, 10, 80, 21);
    peso->SetvdSufix(QStringLiteral("kg"));
    auto* espessura = new TvdMoney(&janela);
    espessura->setGeometry(10, 40, 80, 21);
    espessura->SetvdSufix(QStringLiteral("mm"));
    // A widget that was never shown gets no hide event, so the label cannot rely on one to learn
    // that its field is hidden.
    espessura->hide();
    // Showing the window also shows each child that was not hidden itself, so a label left alone
    // would appear without its field.
    janela.show();
    QApplication::processEvents();
    QStringList visiveis;
    for (QLabel* l : janela.findChildren<QLabel*>())
        if (l->isVisible()) visiveis << l->text();
    EXPECT_EQ(visiveis, QStringList{QStringLiteral("kg")});
    espessura->show();
    QApplication::processEvents();
    visiveis.clear();
    for (QLabel* l : janela.findChildren<QLabel*>())
        if (l->isVisible()) visiveis << l->text();
    // Sorted, so that the order in which the labels were created does not matter.
    visiveis.sort();
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("kg"), QStringLiteral("mm")}));
}
}  // namespace

namespace {
// Typing a number: the focus, a click or Ctrl+A selects the whole value so that typing replaces
// it; the decimal separator starts the decimals; thousands separators are passed over.
TEST_F(TvdMoneyTeste, DigitacaoSubstituiOValorEAceitaSeparadores) {
    Mostra(janela.get());
    // Digits enter from the right until a comma fixes the whole part: with 3 decimals "5000" gives
    // 5,000 but "5000,5" gives 5.000,500. Decimals beyond the field's are dropped, "1,205" to
    // 1,20, and with no decimals the comma is skipped. Backspace after "12,34" clears only the 4,
    // giving 12,30. After a bare "12," it takes back the comma, so 12 counts from the right again
    // as 0,12.
    const struct {
        int decimais;
        const char* como;
        QString teclas;
        QString esperado;
    } casos[] = {
        {3, "foco", "5000", "5,000"},          {3, "clique", "5000,5", "5.000,500"}, {2, "ctrl+a", "1.234,5", "1.234,50"},
        {2, "clique", "1,205", "1,20"},        {0, "foco", "12,3", "123"},          {2, "clique de novo", ",5", "0,50"},
        {2, "foco", "12,34\b", "12,30"},       {2, "foco", "12,\b", "0,12"},       {3, "ctrl+a", "300000", "300,000"},
    };
    for (const auto& c : casos) {
        dinheiro->SetvdDecimals(c.decimais);
        // Gives the field a value to be replaced, so that digits added to it instead would show in
        // the result.
        dinheiro->SetValor(120.5);
        outro->setFocus();
        Processa();
        const QString como = QString::fromLatin1(c.como);
        if (como == QLatin1String("foco")) {
            dinheiro->setFocus(Qt::TabFocusReason);
        } else if (como == QLatin1String("ctrl+a")) {
            dinheiro->setFocus(Qt::TabFocusReason);
            // The focus has already selected everything, so the selection is dropped to prove that
            // Ctrl+A makes it again.
            dinheiro->deselect();
            QTest::keyClick(dinheiro, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(dinheiro, Qt::LeftButton, {}, QPoint(60, 10));
            if (como == QLatin1String("clique de novo")) QTest::mouseClick(dinheiro, Qt::LeftButton, {}, QPoint(90, 10));
        }
        Processa();
        EXPECT_EQ(dinheiro->selectedText(), dinheiro->text()) << c.como;
        QTest::keyClicks(dinheiro, c.teclas);
        EXPECT_EQ(dinheiro->text(), c.esperado) << c.como << " " << c.teclas.toStdString();
    }
    // Keys that are skipped or dropped in these cases must not be reported as a value that does
    // not fit.
    EXPECT_TRUE(mensagens.empty()) << Textos().join(" | ").toStdString();
}

// A value the field cannot hold is refused with the field named; what it shows is what it holds.
TEST_F(TvdMoneyTeste, ValorQueNaoCabeRecusadoComONomeDoCampo) {
    // The message takes the field's name from the label that points to it, without the & that
    // marks the shortcut key. A field with no label gets the message without a name in front.
    auto* rotulo = new TvdStaticText(QStringLiteral("&Quantidade"), janela.get());
    rotulo->SetFocusControl(dinheiro);
    dinheiro->SetvdDecimals(3);
    dinheiro->selectAll();
    // Sixteen digits are typed and the first fifteen go in, as many as a double is sure to keep.
    // The last one is refused with one message, and the text and the value read back still agree.
    QTest::keyClicks(dinheiro, "1234567890123456");
    EXPECT_EQ(dinheiro->text(), "123.456.789.012,345");
    EXPECT_DOUBLE_EQ(dinheiro->GetValor(), 123456789012.345);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "Quantidade: o valor não cabe no campo; confira o número digitado.");
    // the limit of the field's own length, and its largest value on leaving
    mensagens.clear();
    dinheiro->SetvdDecimals(2);
    // The length counts the separators too: 123,45 already has six characters, and the next digit
    // would need eight for 1.234,56.
    dinheiro->SetMaxLength(6);
    dinheiro->selectAll();
    QTest::keyClicks(dinheiro, "123456");
    EXPECT_EQ(dinheiro->text(), "123,45");
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "Quantidade: o valor não cabe no campo; confira o número digitado.");
    dinheiro->SetvdMaxValue(100);
    try {
        dinheiro->ValidaValorMaximo();
        FAIL() << "passou do máximo";
    } catch (const EvdErro& e) {
        EXPECT_EQ(e.Mensagem(), "Quantidade: o valor deve ser inferior a 100");
    }
}

// A pasted number is read as if typed, its last decimal separator kept.
TEST_F(TvdMoneyTeste, ColarLeONumeroComoDigitado) {
    // Unlike assigned text, a pasted comma fixes the decimals: with 3 of them "1.234,5" gives
    // 1.234,500. Without a comma the digits count from the right, so "R$ 15" gives 0,15. Other
    // characters are passed over.
    const struct {
        int decimais;
        QString colado;
        QString esperado;
    } casos[] = {{2, "1.234,56", "1.234,56"}, {3, "1.234,5", "1.234,500"}, {2, "R$ 15", "0,15"}, {0, "7.500", "7.500"}};
    for (const auto& c : casos) {
        dinheiro->SetvdDecimals(c.decimais);
        dinheiro->SetValor(9);
        // The paste replaces what is selected, so the old 9 must be selected whole to leave no
        // digit behind.
        dinheiro->selectAll();
        QApplication::clipboard()->setText(c.colado);
        QTest::keyClick(dinheiro, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(dinheiro->text(), c.esperado) << c.colado.toStdString();
    }
}

// A message box taking the focus is no exit: the largest value is checked once.
TEST_F(TvdMoneyTeste, CaixaDeMensagemNaoRepeteARecusa) {
    Mostra(janela.get());
    dinheiro->SetvdMaxValue(100);
    dinheiro->setFocus();
    dinheiro->setText("250,00");
    outro->setFocus();
    // No events are processed between leaving the field and the first of these, so it can arrive
    // while the field is still dealing with its refusal. Checking again at any of them would add a
    // second message.
    for (const Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent sai(QEvent::FocusOut, r);
        QApplication::sendEvent(dinheiro, &sai);
        Processa();
    }
    EXPECT_EQ(QApplication::focusWidget(), dinheiro);
    ASSERT_EQ(mensagens.size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(mensagens[0].texto, "o valor deve ser inferior a 100");
}
}  // namespace
