// The message dialog with the buttons of a kind: which buttons each kind shows, what each
// press, Escape and hot key answer, and that the routine returns the answer of the dialog.
#include "core/widgets/MensagemBotoes.h"
#include "core/text/Mensagem.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row drives both parameterised tests. A button with an empty caption has answer 0 in its
// column, but that 0 is never compared, because the press test skips hidden buttons;
// resultadoEscape is compared for each kind.
struct CasoBotoes {
    const char* nome;
    int tipo;
    const char* sim;       // caption, "" when hidden
    const char* nao;
    const char* cancelar;
    int resultadoSim, resultadoNao, resultadoCancelar, resultadoEscape;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CasoBotoes;
// without it a failure would print the struct's raw bytes.
void PrintTo(const CasoBotoes& c, std::ostream* os) { *os << c.nome; }

// The member name does not tell the meaning: kind 0 shows its single OK on btNao (answer 1), and
// kind 1 puts OK on btSim and Cancel on btNao (answer 2). Escape gives the answer of the last
// visible button, or 0 when there is none.
const CasoBotoes kCasos[] = {
    {"ok", 0, "", "&OK", "", 0, 1, 0, 1},
    {"ok_cancelar", 1, "&OK", "Cancel&ar", "", 1, 2, 0, 2},
    {"sim_nao_cancelar", 3, "&Sim", "&Não", "Cancel&ar", 6, 7, 2, 2},
    {"sim_nao", 4, "&Sim", "&Não", "", 6, 7, 0, 7},
    {"sem_botoes", 2, "", "", "", 0, 0, 0, 0},
    {"sem_botoes_9", 9, "", "", "", 0, 0, 0, 0},
};

class MensagemBotoes : public testing::TestWithParam<CasoBotoes> {};

std::unique_ptr<TfvdFormMensagemBotoes> Mostra(const CasoBotoes& c) {
    auto d = std::make_unique<TfvdFormMensagemBotoes>(c.tipo);
    d->DefineMensagem(QStringLiteral("Mensagem de teste."));
    d->DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    d->show();
    return d;
}

// isHidden looks at the button's own state, while isVisible would also depend on the window being
// shown. A hidden button yields an empty text, which equals the "" of the table.
QString Legenda(QPushButton* b) { return b->isHidden() ? QString() : b->text(); }

TEST_P(MensagemBotoes, MostraOsBotoesDoTipo) {
    const CasoBotoes& c = GetParam();
    auto d = Mostra(c);
    EXPECT_EQ(Legenda(d->btSim), QString::fromUtf8(c.sim));
    EXPECT_EQ(Legenda(d->btNao), QString::fromUtf8(c.nao));
    EXPECT_EQ(Legenda(d->btCancelar), QString::fromUtf8(c.cancelar));
    if (!d->btCancelar->isHidden()) {  // three buttons side by side, Cancel last
        EXPECT_LT(d->btSim->geometry().right(), d->btNao->x());
        EXPECT_LT(d->btNao->geometry().right(), d->btCancelar->x());
        EXPECT_LE(d->btCancelar->geometry().right(), d->width());
    }
}

TEST_P(MensagemBotoes, CadaBotaoEEscapeDaoSeuResultado) {
    const CasoBotoes& c = GetParam();
    // Member pointers let the loop pick the same button out of a new dialog in each round, since a
    // press closes the one it was made on.
    const std::pair<QPushButton* TfvdFormMensagemBotoes::*, int> botoes[] = {
        {&TfvdFormMensagemBotoes::btSim, c.resultadoSim},
        {&TfvdFormMensagemBotoes::btNao, c.resultadoNao},
        {&TfvdFormMensagemBotoes::btCancelar, c.resultadoCancelar}};
    for (const auto& [membro, esperado] : botoes) {
        auto d = Mostra(c);
        QPushButton* b = (*d).*membro;
        if (b->isHidden()) continue;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(d->Resultado(), esperado) << b->objectName().toStdString();
        EXPECT_EQ(d->result(), esperado);
        EXPECT_FALSE(d->isVisible());
    }
    auto d = Mostra(c);
    // The key goes to the dialog, not to a button, so this also works for kinds 2 and 9, where the
    // loop above pressed nothing.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->Resultado(), c.resultadoEscape);
    EXPECT_FALSE(d->isVisible()) << "Escape must close every kind, also one without buttons";
}

// gtest accepts only letters, digits and underscores in these names, and they must be unique, so a
// new row's nome has to follow that.
INSTANTIATE_TEST_SUITE_P(Tipos, MensagemBotoes, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoBotoes>& i) { return std::string(i.param.nome); });

TEST(MensagemBotoesTeclas, LetrasDosBotoesRespondem) {
    // The letters follow the "&" of the captions: "Cancel&ar" answers to A. They are sent without
    // Alt.
    const struct {
        int tipo;
        Qt::Key tecla;
        int esperado;
    } casos[] = {{3, Qt::Key_S, 6}, {3, Qt::Key_N, 7}, {3, Qt::Key_A, 2}, {1, Qt::Key_O, 1}, {1, Qt::Key_A, 2}, {4, Qt::Key_N, 7}};
    for (const auto& c : casos) {
        TfvdFormMensagemBotoes d(c.tipo);
        d.DefineTipoMensagem(TvdMsgType::vdmtAlert);
        d.show();
        QTest::keyClick(&d, c.tecla);
        EXPECT_EQ(d.Resultado(), c.esperado) << "kind " << c.tipo << " key " << QTest::toString(c.tecla);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(MensagemBotoesRotina, DevolveARespostaDoDialogoComOTituloDoTipo) {
    DefineRespostaMensagens(nullptr);
    QString titulo;
    // Mensagem blocks until its dialog closes, so the press must be queued first; the timer then
    // fires inside the dialog's event loop.
    QTimer::singleShot(0, [&titulo] {
        auto* d = qobject_cast<TfvdFormMensagemBotoes*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no message dialog is showing";
            return;
        }
        // The title is copied before the click, because the click ends the dialog.
        titulo = d->stDisponivel->text();
        d->btCancelar->click();
    });
    EXPECT_EQ(Mensagem(TvdMsgType::vdmtConfirm, QStringLiteral("Salvar as alterações?"), 3), 2);
    EXPECT_EQ(titulo, QStringLiteral("CONFIRME"));
}

TEST(MensagemBotoesRotina, QuemRespondePelosDialogosRecebeTipoETexto) {
    // Starts with a type other than the one sent, so the later check proves that the hook received
    // it.
    TvdMsgType visto = TvdMsgType::vdmtAlert;
    DefineRespostaMensagens([&](TvdMsgType t, const QString& texto) {
        visto = t;
        return texto == QLatin1String("x") ? 7 : 6;
    });
    EXPECT_EQ(Mensagem(TvdMsgType::vdmtError, QStringLiteral("x"), 4), 7);
    EXPECT_EQ(visto, TvdMsgType::vdmtError);
    // The hook holds a reference to a local variable, so it must be removed before the test
    // returns.
    DefineRespostaMensagens(nullptr);
}

}  // namespace
