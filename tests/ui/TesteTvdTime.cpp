// Time entry: separators inserted by the control, completion and "Hora inválida.".
#include "ApoioUI.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdTime.h"

namespace {

// Types keys into a time control and compares its text twice: right after typing, then after the
// exit step has completed or refused it. One control in the fixture serves the first two tests,
// and Sai turns a refusal into text so one table column holds both outcomes. The last test leaves
// a field in a real window, where the refusal becomes a message and focus returns.
class TvdTimeTeste : public TTesteUI {
protected:
    QString Sai() {
        try {
            hora.ProcessaSaida();
            return hora.text();
        } catch (const EvdErro& e) {
            return QStringLiteral("ERRO: ") + e.Mensagem();
        }
    }
    TvdTime hora;
};

TEST_F(TvdTimeTeste, DigitacaoESaida) {
    const struct {
        QString teclas;
        QString digitado;
        QString aposSair;
    } casos[] = {
        {"0930", "09:30", "09:30"},   {"93", "93:", "ERRO: Hora inválida."}, {"7", "7", "07:00"},
        {"1:2", "12:", "12:00"},      {"123", "12:3", "12:03"},              {"23599", "23:59", "23:59"},
        {"2460", "24:60", "ERRO: Hora inválida."}, {"ab", "", ""},
    };
    for (const auto& c : casos) {
        // The control still holds the previous case's completed text; without clearing, the new
        // keys would be added to it.
        hora.clear();
        QTest::keyClicks(&hora, c.teclas);
        EXPECT_EQ(hora.text(), c.digitado) << c.teclas.toStdString();
        EXPECT_EQ(Sai(), c.aposSair) << c.teclas.toStdString();
    }
}

TEST_F(TvdTimeTeste, GetHoraESetHora) {
    EXPECT_TRUE(hora.GetHora().isNull());
    hora.SetHora(QTime(7, 5));
    EXPECT_EQ(hora.text(), "07:05");
    EXPECT_EQ(hora.GetHora(), QTime(7, 5));
}

TEST_F(TvdTimeTeste, SaidaInvalidaMostraAMensagemEVoltaOFoco) {
    QWidget janela;
    auto* h = new TvdTime(&janela);
    auto* outro = new QLineEdit(&janela);
    outro->move(0, 30);
    Mostra(&janela);
    h->setFocus();
    QTest::keyClicks(h, "93");
    outro->setFocus();
    Processa();
    EXPECT_EQ(QApplication::focusWidget(), h);
    // Asserted, since the next line indexes the first message.
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].texto, "Hora inválida.");
}

}  // namespace
