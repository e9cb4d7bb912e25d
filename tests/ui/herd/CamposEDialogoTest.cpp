/*
 * Exercises the herd field helpers and the sow question on real widgets. Each test builds its own
 * controls, sets any farm settings it depends on in the global ContextoGranja, calls the helper
 * and reads back what became of the controls. Message boxes are recorded in mensagens and answered
 * from resposta. The sow question holds up its caller until it is closed, so Responde has to be
 * scheduled before the call that opens it.
 */
#include "ApoioRebanhoUI.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/herd/CampoEscoreCorporal.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/herd/fmrFormMensagemMatriz.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace {

// One row of fields: the weight pair on the left, then a caption with two edits on the same spot,
// (232, 10). janela is declared first because the other members are created as its children, and
// it deletes them when it goes.
struct TCamposMatriz {
    QWidget janela;
    TvdStaticText* stPeso = new TvdStaticText(QStringLiteral("Peso"), &janela);
    TvdMoney* edPeso = new TvdMoney(&janela);
    TvdStaticText* stScore = new TvdStaticText(QStringLiteral("Espessura"), &janela);
    TvdMoney* edScore = new TvdMoney(&janela);
    TvdMoney* edToucinho = new TvdMoney(&janela);
    TCamposMatriz() {
        stPeso->setGeometry(10, 10, 60, 16);
        edPeso->setGeometry(72, 10, 60, 20);
        stScore->setGeometry(150, 10, 80, 16);
        edScore->setGeometry(232, 10, 60, 20);
        edToucinho->setGeometry(232, 10, 60, 20);
        edToucinho->SetvdSufix(QStringLiteral("mm"));
        // Children of an unshown window report isVisible() false, so without this the EXPECT_TRUE
        // checks would fail and the EXPECT_FALSE ones prove nothing.
        janela.show();
    }
    void Configura() { ConfiguraCampoEscoreCorporal(stPeso, edPeso, stScore, edScore, edToucinho); }
};

TEST_F(TTesteRebanhoUI, CamposDePesoScoreEToucinho) {
    {
        // With weight off and thickness on, the caption moves to the weight caption's left edge,
        // 10, is widened to 147, and the edit follows one pixel later, at 158.
        ContextoGranja.flPesoMatriz = QStringLiteral("N");
        ContextoGranja.flEspessuraToucinhoMatriz = QStringLiteral("S");
        TCamposMatriz c;
        c.Configura();
        EXPECT_FALSE(c.stPeso->isVisible());
        EXPECT_FALSE(c.edPeso->isVisible());
        EXPECT_EQ(c.stScore->x(), 10);
        EXPECT_EQ(c.stScore->width(), 147);
        EXPECT_EQ(c.edToucinho->x(), 10 + 147 + 1);
        EXPECT_FALSE(c.edScore->isVisible());
    }
    {
        ContextoGranja.flPesoMatriz = QStringLiteral("S");
        ContextoGranja.flEspessuraToucinhoMatriz = QStringLiteral("N");
        ContextoGranja.flScoreCorporalMatriz = QStringLiteral("N");
        TCamposMatriz c;
        c.Configura();
        EXPECT_TRUE(c.edPeso->isVisible());
        EXPECT_FALSE(c.stScore->isVisible());
        EXPECT_FALSE(c.edScore->isVisible());
        EXPECT_FALSE(c.edToucinho->isVisible());
    }
    {
        // Weight S and thickness N still hold from the block above, as settings are put back only
        // between tests. The caption keeps its place here, so its edit lands at 150 + 80 + 1 =
        // 231.
        ContextoGranja.flScoreCorporalMatriz = QStringLiteral("S");
        ContextoGranja.nmIntegradora = QStringLiteral("Pollenta");
        TCamposMatriz c;
        c.Configura();
        EXPECT_EQ(c.stScore->text(), QStringLiteral("Score &Corporal"));
        EXPECT_EQ(c.stScore->FocusControl(), c.edScore);
        EXPECT_TRUE(c.stScore->vdRequiredField());
        EXPECT_EQ(c.edScore->x(), 150 + 80 + 1);
        EXPECT_FALSE(c.edToucinho->isVisible());
        EXPECT_TRUE(c.edToucinho->vdSufix().isEmpty());
    }
}

// A chosen 0 is stored as 0; only a hidden box or no choice stores nothing.
TEST_F(TTesteRebanhoUI, ScoreCorporalEscolhido) {
    // This window is not shown, so isVisible() would be false for the box throughout. The 0 and 4
    // expected below need a helper that asks whether the box itself was hidden.
    QWidget janela;
    auto* cb = new QComboBox(&janela);
    cb->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("4"), QStringLiteral("5")});
    // Qt selects the first item when an empty box is filled, so "no choice" has to be set
    // explicitly.
    cb->setCurrentIndex(-1);
    EXPECT_EQ(ScoreCorporalEscolhido(cb), std::nullopt);
    cb->setCurrentIndex(0);
    EXPECT_EQ(ScoreCorporalEscolhido(cb), 0);
    cb->setCurrentIndex(4);
    EXPECT_EQ(ScoreCorporalEscolhido(cb), 4);
    cb->hide();
    EXPECT_EQ(ScoreCorporalEscolhido(cb), std::nullopt);
    EXPECT_EQ(ScoreCorporalEscolhido(nullptr), std::nullopt);
}

TEST_F(TTesteRebanhoUI, RecusaMostraFocaELimpaADataEMarcaOAlerta) {
    QWidget janela;
    auto* data = new TvdDate(&janela);
    auto* rotulo = new TvdStaticText(QStringLiteral("Natimortos"), &janela);
    Mostra(&janela);
    data->SetData(QDate(2024, 1, 5));
    const TEventoVizinho cobertura{QStringLiteral("C"), QStringLiteral("Cobertura"), QDate(2024, 1, 10)};
    EXPECT_THROW(ValidaDataEvento(data, data->GetData(), cobertura, {}, QStringLiteral("Parto")), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].tipo, TvdMsgType::vdmtError);
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("A data de \"Parto\" deve ser maior do que a data da última \"Cobertura\":  10/01/2024."));
    EXPECT_FALSE(data->GetData().isValid());
    EXPECT_TRUE(data->hasFocus());

    // The first pair is the permitted range, 0 to 2, the second the expected one, 0 to 1. So 3 is
    // refused, 2 passes but raises the alert, and 1 passes and takes the alert off again.
    const TLimitesValidacao l{0, 2, 0, 1};
    auto* edit = new TvdMoney(&janela);
    edit->SetvdDecimals(0);
    edit->setText(QStringLiteral("3"));
    const QString digitado = edit->text();
    EXPECT_THROW(ValidaLimitesEdicao(l, edit, rotulo, 3, QStringLiteral("parto"), QStringLiteral("leitões natimortos"), 0),
                 EAbortSilencioso);
    EXPECT_EQ(mensagens.back().texto,
              QStringLiteral("Parto: você registrou um valor de 3 leitões natimortos. O valor máximo permitido é de 2 leitões natimortos."));
    EXPECT_EQ(edit->text(), digitado);  // the quantity stays
    EXPECT_FALSE(digitado.isEmpty());
    // The edit still holds the refused text; the check goes by the value passed in.
    ValidaLimitesEdicao(l, edit, rotulo, 2, QStringLiteral("parto"), QStringLiteral("leitões natimortos"), 0);
    EXPECT_TRUE(rotulo->vdMostraAlerta());
    EXPECT_EQ(rotulo->vdHintAlerta(), QStringLiteral("parto: você registrou um valor de 2 leitões natimortos. O valor esperado vai de 0 a 1 leitões natimortos."));
    ValidaLimitesEdicao(l, edit, rotulo, 1, QStringLiteral("parto"), QStringLiteral("leitões natimortos"), 0);
    EXPECT_FALSE(rotulo->vdMostraAlerta());
}

TEST_F(TTesteRebanhoUI, AcertoDeEstoquePosteriorPergunta) {
    // Without a valid date there is nothing to confirm: the result is true and no message appears.
    EXPECT_TRUE(ConfirmaAcertoEstoquePosterior(QDate()));
    EXPECT_TRUE(mensagens.empty());
    resposta = 7;
    EXPECT_FALSE(ConfirmaAcertoEstoquePosterior(QDate(2024, 2, 3)));
    resposta = 6;
    EXPECT_TRUE(ConfirmaAcertoEstoquePosterior(QDate(2024, 2, 3)));
    EXPECT_TRUE(mensagens.back().texto.contains(QStringLiteral("realizado em 03/02/24.")));
}

// Answers the dialog once it is shown.
void Responde(const std::function<void(TfmrFormMensagemMatriz*)>& acao) {
    // Polls every 10 ms, because the dialog does not exist yet when this is called. The ticks are
    // delivered by the dialog's own event loop while the caller waits.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        auto* f = FormMensagemMatrizAtual();
        if (!f || !f->isVisible()) return;
        // Stopped before acao runs, so a further tick cannot answer twice; deleteLater because the
        // timer is still emitting its signal here.
        timer->stop();
        timer->deleteLater();
        acao(f);
    });
    timer->start(10);
}

TEST_F(TTesteRebanhoUI, PerguntaMatrizSemLeitoes) {
    QString texto;
    // Starts as true, and opcao below as -9, so the expected values can only come from the dialog.
    bool cancelarVisivel = true;
    Responde([&](TfmrFormMensagemMatriz* f) {
        texto = f->lbMensagem->text();
        cancelarVisivel = f->btNao->isVisible();
        EXPECT_EQ(f->rgOpcao->ItemIndex(), 0);
        EXPECT_EQ(f->btSim->text(), QStringLiteral("C&onfirmar"));
        f->btSim->click();
    });
    int opcao = -9;
    EXPECT_EQ(PerguntaMatrizSemLeitoes(QStringLiteral("M%p7"), opcao, false), 6);
    EXPECT_EQ(opcao, 0);
    EXPECT_EQ(texto, QStringLiteral("A matriz \"M%p7\" ficou sem leitões."));
    EXPECT_FALSE(cancelarVisivel);
    EXPECT_EQ(FormMensagemMatrizAtual(), nullptr);

    Responde([](TfmrFormMensagemMatriz* f) {
        f->rgOpcao->SetItemIndex(1);
        f->btSim->click();
    });
    EXPECT_EQ(PerguntaMatrizSemLeitoes(QStringLiteral("12"), opcao, true), 6);
    EXPECT_EQ(opcao, 1);

    Responde([](TfmrFormMensagemMatriz* f) {
        EXPECT_TRUE(f->btNao->isVisible());
        f->btNao->click();
    });
    EXPECT_EQ(PerguntaMatrizSemLeitoes(QStringLiteral("12"), opcao, true), 7);
}

}  // namespace
