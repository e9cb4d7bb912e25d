// The account lines of a note offscreen on the farm database: the account lookup follows the
// note's kind, and the note-total question weighs the value's change against the note's items.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "registrations/TfvdCadContaFinanceiraIAE.h"
#include "registrations/TfvdCadContaNotaIAE.h"
#include "ui/controls/TvdRadioGroup.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "data/herd/TesteRebanhoBase.h"

#include <QApplication>
#include <memory>

namespace {

// Two notes of opposite kinds and one account for each kind are enough to see the lookup change
// sides. Messages are answered by the fixture and kept in mensagens, so the tests can tell whether
// a question was asked without a dialog.
class TContaNotaTeste : public TTesteRebanho {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the connection it leaves is handed to the
        // application and used for the inserts right below.
        TTesteRebanho::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        auto& c = r.Conexao();
        c.ExecutaComando("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                         "VALUES (81, 1, 'NF-81', '2025-05-20', 1000, 'S')");
        c.ExecutaComando("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                         "VALUES (82, 1, 'NF-82', '2025-05-21', 500, 'E')");
        c.ExecutaComando("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (801, 901, 'DESPESA TESTE', 4, 'S')");
        c.ExecutaComando("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (802, 902, 'RECEITA TESTE', 1, 'E')");
        // The handler reads resposta when a message arrives, not when it is installed, so a test
        // may change the answer at any point before the click that triggers the question.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return resposta;
        });
    }
    void TearDown() override {
        // The handler captures this, so it is removed before the fixture goes away. The
        // application's connection pointer is cleared before the base tear-down for the same
        // reason: neither global may outlive what it points to.
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteRebanho::TearDown();
    }
    // Mode, record and connection are set before PreparaTela, which builds the screen from them.
    // dados is passed as a raw pointer and stays owned by the caller, so it has to live as long as
    // the form.
    std::unique_ptr<TfvdCadContaNotaIAE> Abre(QChar modo, TvdQuery* dados = nullptr) {
        auto f = std::make_unique<TfvdCadContaNotaIAE>();
        // The unique_ptr owns the form. If Qt also deleted it on close, it would be destroyed
        // twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Returns an open query on one line of the note, ready to be handed to Abre as the record to
    // change.
    std::unique_ptr<TvdQuery> Registro(int cd) {
        auto q = std::make_unique<TvdQuery>(&r.Conexao());
        q->SQL() << "SELECT * FROM evdContaNota WHERE cdContaNota = " + QString::number(cd);
        q->Open();
        return q;
    }
    QStringList mensagens;
    int resposta = 6;
};

// PesquisaCodigo answers 0 when the code is found and -1 when the lookup does not offer it.
// Account 801 carries 'S' like note 81, and account 802 carries 'E' like note 82, so each note
// must accept one and refuse the other.
TEST_F(TContaNotaTeste, NotaDeCompraOfereceDespesasENotaDeVendaTrocaParaReceitas) {
    auto f = Abre('I');
    f->seNota->PesquisaCodigo("81");
    EXPECT_EQ(f->TipoNota, "S");
    EXPECT_EQ(f->stConta->text(), "T&ipo de despesa");
    EXPECT_EQ(f->seNomeConta->PesquisaCodigo("802"), -1);  // an income account is not offered
    mensagens.clear();
    EXPECT_EQ(f->seNomeConta->PesquisaCodigo("801"), 0);
    EXPECT_FALSE(f->seNomeConta->text().isEmpty());

    // The note is changed in the same open form, so the caption, the lookup's filter and the
    // account already chosen all have to follow. An account left over from note 81 would be of the
    // wrong kind for note 82.
    f->seNota->PesquisaCodigo("82");
    EXPECT_EQ(f->TipoNota, "E");
    EXPECT_EQ(f->stConta->text(), "T&ipo de receita");
    EXPECT_TRUE(f->seNomeConta->text().isEmpty());  // the purchase note's account is cleared
    EXPECT_EQ(f->seNomeConta->PesquisaCodigo("801"), -1);
    EXPECT_EQ(f->seNomeConta->PesquisaCodigo("802"), 0);
}

// After a successful insert the form stays ready for another line of the same note: the note is
// kept, while account and value are emptied. A value of 120.5 on a note of 1000 raises no
// question, hence the empty message list.
TEST_F(TContaNotaTeste, IncluirGuardaANotaParaALinhaSeguinte) {
    auto f = Abre('I');
    f->seNota->PesquisaCodigo("81");
    f->seNomeConta->PesquisaCodigo("801");
    f->moValor->SetValor(120.5);
    f->btConfirmarClick();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(ValorInteiro(r.Conexao(), "SELECT COUNT(*) FROM evdContaNota WHERE cdNota = 81 AND cdConta = 801 "
                                            "AND vlContaNota = 120.5 AND cdEmpresa = 1"), 1);
    EXPECT_FALSE(f->seNota->text().isEmpty());
    EXPECT_TRUE(f->seNomeConta->text().isEmpty());
    EXPECT_TRUE(f->moValor->text().isEmpty());
}

// The hook that the search calls on a newly created account form is invoked directly, with a form
// on the stack. Both notes pass through the same note form, so the second round also shows that
// the preset follows the current note and not the first one.
TEST_F(TContaNotaTeste, ContaNovaPelaPesquisaAbrePresetadaNoTipoDaNota) {
    auto f = Abre('I');
    for (const char* nota : {"81", "82"}) {
        SCOPED_TRACE(nota);
        f->seNota->PesquisaCodigo(nota);
        TfmrCadContaFinanceiraIAE conta;
        // conta is a local object, so Qt must not delete it on close.
        conta.setAttribute(Qt::WA_DeleteOnClose, false);
        f->seNomeContavdOnAfterCreateForm(&conta);
        const bool venda = f->TipoNota == "E";
        EXPECT_EQ(conta.Operacao(), QLatin1Char('I'));
        // Index 1 of the radio group stands for income and 0 for expense. The account group search
        // has to be filtered by the same letter, or the user could pick a group of the other kind.
        EXPECT_EQ(conta.rgTipo->ItemIndex(), venda ? 1 : 0);
        EXPECT_TRUE(conta.seGrupoConta->Config.vdSQL.join(' ').contains(venda ? "flOperacao = 'E'" : "flOperacao = 'S'"))
            << conta.seGrupoConta->Config.vdSQL.join(' ').toStdString();
    }
}

// A line of 100 raised to 150 on a note of 1 000: the note's items are the line itself and
// another line of `outra`.
struct TCasoTotal {
    // The test compares the items already on the note plus the change in value with the total of
    // 1000. With outra 800 that is 900 + 50 = 950 and no question; with 880 it is 980 + 50 = 1030
    // and the question appears.
    const char* nome;
    double outra;
    bool pergunta;
};
void PrintTo(const TCasoTotal& c, std::ostream* os) { *os << c.nome; }

// TContaNotaTeste is a plain fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class TContaNotaTotal : public TContaNotaTeste, public ::testing::WithParamInterface<TCasoTotal> {};

TEST_P(TContaNotaTotal, PerguntaSoQuandoOsItensMaisADiferencaPassamDoTotal) {
    const TCasoTotal caso = GetParam();
    auto& c = r.Conexao();
    c.ExecutaComando("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (900, 1, 81, 801, 100)");
    c.ExecutaComando(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (901, 1, 81, 801, %1)")
                         .arg(caso.outra));
    // Declared before the form so that it is destroyed after it, since the form keeps a pointer to
    // this query.
    auto dados = Registro(900);
    auto f = Abre('A', dados.get());
    // The original value is the base of the difference: weighing the full 150 instead of the 50
    // added would count the line's first 100 twice.
    EXPECT_DOUBLE_EQ(f->ValorOriginal, 100);
    f->moValor->SetValor(150);
    resposta = 7;  // "No" to the question
    f->btConfirmarClick();
    if (caso.pergunta) {
        // ASSERT stops the test here when there is no message, because the next line indexes the
        // first element.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].contains("NF-81")) << mensagens[0].toStdString();
        // Refusing the question must leave the stored line at 100. In the other branch the same
        // answer has no effect, because nothing is asked and 150 is written.
        EXPECT_EQ(ValorInteiro(c, "SELECT vlContaNota FROM evdContaNota WHERE cdContaNota = 900"), 100);
    } else {
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_EQ(ValorInteiro(c, "SELECT vlContaNota FROM evdContaNota WHERE cdContaNota = 900"), 150);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TContaNotaTotal,
                         ::testing::Values(TCasoTotal{"Itens900Aceita", 800, false}, TCasoTotal{"Itens980Pergunta", 880, true}),
                         [](const ::testing::TestParamInfo<TCasoTotal>& i) { return std::string(i.param.nome); });

}  // namespace
