// Escape on an entry form: with input not saved it asks first, No keeps the form and what was
// typed; with nothing typed, or all of it saved, it closes at once as before.
#include "ui/ApoioUI.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"

#include <QApplication>
#include <QTest>

namespace {

// Drives a real form with simulated keys and compares the question raised and the number of times
// the dialog finished. The fixture adds an edit and a check box to the form's panel; each test
// opens the form in a mode, changes an input or leaves it as it was, then presses Escape. The
// answer to the question is set in resposta beforehand, because the message is answered during the
// key press itself.
const QString kPergunta = QStringLiteral("Os dados digitados ainda não foram gravados. Deseja sair sem gravá-los?");

class EscapeEntrada : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        // The form is a member of the fixture and is shown again after closing, so Qt must not
        // delete it on close.
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        nome = new TvdEdit(form.vdPanel1);
        nome->setGeometry(10, 40, 120, 20);
        marca = new TvdCheckBox(QStringLiteral("Ativa"), form.vdPanel1);
        marca->setGeometry(10, 70, 120, 20);
        // Counts finished signals, so a test can tell a form that closed once from one that stayed
        // open.
        QObject::connect(&form, &QDialog::finished, [this](int) { ++fechou; });
    }
    // The mode is set before the form is shown, and the focus goes to the edit last, so that
    // typing and Escape start from there.
    void abre(QChar modo) {
        form.SetOperacao(modo);
        Mostra(&form);
        Processa();
        nome->setFocus();
        Processa();
    }
    void esc() {
        // Escape goes to whichever widget holds the focus, as a real key would; the edit stands in
        // when none does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : nome, Qt::Key_Escape);
        Processa();
    }

    TfvdFormConfirmarCancelarCad2002 form;
    TvdEdit* nome = nullptr;
    TvdCheckBox* marca = nullptr;
    int fechou = 0;
};

TEST_F(EscapeEntrada, ComDigitacaoPerguntaAntesDeFechar) {
    for (const QChar modo : {QLatin1Char('I'), QLatin1Char('A')}) {
        SCOPED_TRACE(modo.toLatin1());
        // The same form serves both modes, so the counter, the messages and the text of the
        // previous round are cleared before it opens again.
        fechou = 0;
        mensagens.clear();
        nome->clear();
        abre(modo);
        QTest::keyClicks(nome, QStringLiteral("Sala 3"));
        resposta = 7;  // No: the form and the typing stay
        esc();
        EXPECT_EQ(Textos(), QStringList{kPergunta});
        EXPECT_EQ(fechou, 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(nome->text(), QStringLiteral("Sala 3"));
        if (const QString pasta = qEnvironmentVariable("MIREL_CAPTURA"); !pasta.isEmpty() && modo == QLatin1Char('I'))
            EXPECT_TRUE(form.grab().save(pasta + QStringLiteral("/escape_pergunta_mantem.png")));
        resposta = 6;  // Yes: it closes
        esc();
        // The messages were not cleared after the first Escape, so the two entries are one
        // question for each press.
        EXPECT_EQ(Textos(), (QStringList{kPergunta, kPergunta}));
        EXPECT_EQ(fechou, 1);
    }
}

TEST_F(EscapeEntrada, SemDigitacaoOuSoUmaCaixaDesmarcadaDeNovoFechaSemPerguntar) {
    abre(QLatin1Char('I'));
    // Ticked and unticked again, the box is back at its starting state. What counts is the
    // difference from that state, not that the box was touched.
    marca->SetChecked(true);
    marca->SetChecked(false);
    esc();
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_EQ(fechou, 1);
}

TEST_F(EscapeEntrada, NaExclusaoNaoPergunta) {
    abre(QLatin1Char('E'));
    // Keys are sent to the edit in mode 'E' too, yet Escape closes without the question.
    QTest::keyClicks(nome, QStringLiteral("x"));
    esc();
    EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
    EXPECT_EQ(fechou, 1);
}

}  // namespace
