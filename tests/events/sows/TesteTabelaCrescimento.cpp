// The growth curve's week form and listing on the farm database (the model farm 0's curve:
// week n at 7n days, daily rows of week n at days 7n-6 .. 7n).
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "events/sows/TabelaCrescimento.h"
#include "events/sows/TfmrCadTabelaCrescimentoIAE.h"
#include "events/sows/TfmrFiltroRelTabCrescimento.h"
#include "reportengine/Documento.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture that points the global vdAplicacao at a test database and collects messages in a list
// instead of waiting for a user. The tests open a week's row with Semana, hand it to the form
// through Abre, and read the tables back to see what was saved.
class TTabelaCrescimentoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("0"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        // Week 4 gets a known weight because the tests save week 5 against it, and because "30,00"
        // is looked for in both the refusal text and the listing.
        banco.Conexao().ExecutaComando("UPDATE emrTabelaCrescimento SET Peso = 30 WHERE cdEmpresa = 0 AND Semana = 4");
        // Each message is recorded and answered with 1, so a form that shows one carries on
        // without blocking the test.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // The handler captures this, so it has to be removed before the fixture is destroyed. The
        // connection is cleared for the same reason: it belongs to the member banco, while
        // vdAplicacao outlives the test.
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
    }
    // The returned query is already open and belongs to the caller.
    std::unique_ptr<TvdQuery> Semana(int semana) {
        auto q = std::make_unique<TvdQuery>(&banco.Conexao());
        q->SQL() << "SELECT * FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = " + QString::number(semana);
        q->Open();
        return q;
    }
    // The form receives the query as a raw pointer, so the query must outlive it. The tests
    // declare dados before the form, which makes the form go first.
    std::unique_ptr<TfmrCadTabelaCrescimentoIAE> Abre(TvdQuery* dados) {
        auto f = std::make_unique<TfmrCadTabelaCrescimentoIAE>();
        // The unique_ptr owns the form. If closing also deleted it, it would be destroyed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->SetOperacao('A');
        f->dsDadosCad = dados;
        f->SetConexao(&banco.Conexao());
        // The screen is prepared last, once the operation, the row and the connection it works
        // with are set.
        f->PreparaTela();
        return f;
    }
    // The column name is joined straight into the SQL, so callers pass fixed column names. The
    // value comes back as text, which is enough to compare two days with each other.
    QString diario(const QString& coluna, int dias) {
        return ValorTexto(banco.Conexao(), "SELECT " + coluna + " FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND Dias = " +
                                               QString::number(dias));
    }

    // Members are built in the order declared and destroyed in reverse. The environment must come
    // before banco, which is constructed from it.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
};

TEST_F(TTabelaCrescimentoTeste, PesoIgualAoDaSemanaAnteriorPassaEUmGramaAMenosNao) {
    // An empty string means the weight is accepted. Equality with week 4's 30 passes, and one gram
    // less returns the text to show.
    EXPECT_EQ(ValidaPesoSemana(banco.Conexao(), "0", 5, 30.0), QString());
    EXPECT_EQ(ValidaPesoSemana(banco.Conexao(), "0", 5, 29.999),
              QStringLiteral("O valor do peso da semana selecionada não pode ser menor do que o valor da semana anterior (30,00)."));
    // The week after is not compared: week 4 above week 5 passes.
    banco.Conexao().ExecutaComando("UPDATE emrTabelaCrescimento SET Peso = 10 WHERE cdEmpresa = 0 AND Semana = 5");
    EXPECT_EQ(ValidaPesoSemana(banco.Conexao(), "0", 4, 35.0), QString());
    // The first week of the farm has none before it.
    EXPECT_EQ(ValidaPesoSemana(banco.Conexao(), "0", 0, 0.0), QString());
    // Week 9 is given a weight above a thousand so that the text for week 10 has to show both the
    // thousands point and the decimal comma.
    banco.Conexao().ExecutaComando("UPDATE emrTabelaCrescimento SET Peso = 1234.5 WHERE cdEmpresa = 0 AND Semana = 9");
    EXPECT_TRUE(ValidaPesoSemana(banco.Conexao(), "0", 10, 1).contains(QStringLiteral("(1.234,50)")));
}

TEST_F(TTabelaCrescimentoTeste, FormularioRecusaPesoAbaixoComFocoNoPesoENadaGrava) {
    auto dados = Semana(5);
    auto f = Abre(dados.get());
    // The form has to be shown, since a widget in a hidden window does not become the
    // application's focus widget.
    f->show();
    EXPECT_EQ(f->stSemana->text(), "5");
    EXPECT_EQ(f->stIdade->text(), "35");
    // The stored weight is read before the attempt, so the later comparison proves that the
    // refused value was not written.
    const QString antes = ValorTexto(banco.Conexao(), "SELECT Peso FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = 5");
    f->moPeso->SetValor(29.99);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("(30,00)"))) << mensagens[0].toStdString();
    // Pending events are run first because a focus change may take effect only once they are
    // processed.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->moPeso);
    EXPECT_EQ(ValorTexto(banco.Conexao(), "SELECT Peso FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = 5"), antes);

    // The same form is used again after the refusal. The list is emptied so that only a message
    // from the second attempt could fail the check.
    mensagens.clear();
    f->moPeso->SetValor(30);
    f->Confirma();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(ValorInteiro(banco.Conexao(), "SELECT Peso FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = 5"), 30);
}

// Seven daily rows are expected: day 35, which is week 5's own, plus the six days 22 to 27.
TEST_F(TTabelaCrescimentoTeste, GravarASemanaAtualizaSeuDiaEOsDiasDaSemanaAnteriorMenosOUltimo) {
    auto dados = Semana(5);
    auto f = Abre(dados.get());
    f->moPeso->SetValor(31.5);
    f->moGPD->SetValor(0.777);
    f->moConsumo->SetValor(1.234);
    f->Confirma();
    auto& c = banco.Conexao();
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = 5 "
                              "AND Peso = 31.5 AND GPD = 0.777 AND Consumo = 1.234"), 1);
    // Its own daily row (week 5, 35 days) and week 4's days 22 to 27; day 28 and the rest of week 5 keep theirs.
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND GPD = 0.777 AND Consumo = 1.234"), 7);
    // The count before this one covers the whole farm and this one only the expected days. Both
    // being 7 means that no other day received the values.
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND GPD = 0.777 "
                              "AND ((Semana = 5 AND Dias = 35) OR (Semana = 4 AND Dias BETWEEN 22 AND 27))"), 7);
    // Days 28 and 34 are the likeliest to be caught by a wrong boundary: the last day of week 4
    // and the day just before week 5's own.
    EXPECT_NE(diario("GPD", 28), diario("GPD", 35));
    EXPECT_NE(diario("GPD", 34), diario("GPD", 35));
}

TEST_F(TTabelaCrescimentoTeste, GPDEmBrancoGravaNuloNaSemanaENosDias) {
    auto dados = Semana(5);
    auto f = Abre(dados.get());
    f->moPeso->SetValor(30);
    // Clearing the field differs from typing zero: a blank must reach the tables as NULL.
    f->moGPD->Clear();
    f->Confirma();
    auto& c = banco.Conexao();
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Semana = 5 AND GPD IS NULL"), 1);
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND GPD IS NULL"), 7);
    // Only the cleared column may become NULL; the consumption of those same days must still hold
    // a value.
    EXPECT_EQ(ValorInteiro(c, "SELECT COUNT(*) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND Consumo IS NULL"), 0);
}

// Texts of the listing's first page.
QStringList TextosPagina(const TDocumentoRelatorio& doc) {
    QStringList r;
    // Calling front() with no pages would be undefined, so a document without pages gives an empty
    // list and the checks fail normally.
    if (doc.paginas.empty()) return r;
    for (const auto& item : doc.paginas.front().itens)
        if (item.tipo == TTipoItem::Texto) r << item.texto;
    return r;
}

TEST_F(TTabelaCrescimentoTeste, ListagemPorSemanaComAsColunasPedidas) {
    struct TCaso {
        bool gpd, consumo;
    };
    for (const TCaso caso : {TCaso{false, false}, TCaso{true, true}, TCaso{true, false}}) {
        SCOPED_TRACE(QStringLiteral("GPD %1 consumo %2").arg(caso.gpd).arg(caso.consumo).toStdString());
        TfmrFiltroRelTabCrescimento janela(nullptr, &banco.Conexao());
        janela.ckGPD->SetChecked(caso.gpd);
        janela.ckConsumo->SetChecked(caso.consumo);
        TDocumentoRelatorio doc;
        // The callback takes the place of showing the preview and keeps its document. It must be
        // set before Imprime, which runs it while the preview still exists.
        janela.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        janela.Imprime(true);
        const QStringList textos = TextosPagina(doc);
        // Comparing with the flag checks both directions: the heading appears when asked for and
        // is absent when not.
        EXPECT_EQ(textos.contains(QStringLiteral("GPD (kg)")), caso.gpd);
        EXPECT_EQ(textos.contains(QStringLiteral("Consumo de Ração (kg)")), caso.consumo);
        EXPECT_TRUE(textos.contains(QStringLiteral("Peso (kg)")));
        EXPECT_TRUE(textos.contains(QStringLiteral("30,00")));  // week 4's weight
        // In week order: weeks 0, 1, 2 … down the page.
        const int s1 = textos.indexOf(QStringLiteral("7")), s2 = textos.indexOf(QStringLiteral("14"));
        // indexOf matches whole texts and gives -1 when there is none. Without this check a
        // missing "7" would count as coming before "14"; a missing "14" already fails the
        // comparison below.
        EXPECT_GE(s1, 0);
        EXPECT_LT(s1, s2);
    }
}

}  // namespace
