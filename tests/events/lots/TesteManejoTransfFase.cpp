// The herd screen's phase-transfer and declassification items open the transfer form in the
// right mode, and a transfer recorded through the screen is found again by its exit row.
#include "core/util/Datas.h"

#include <QLabel>
#include "events/lots/TfmrCadTransfFaseIAE.h"
#include "events/sows/ManejoFormularioTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/fmrMenu.h"

namespace {

// Exercises the two herd screen items that share one form class, the phase transfer and the
// declassification. Each test sets the farm's flags and data first, builds the screen with manejo,
// and then inspects or fills in the form inside the lambda given to usa. The transfer is confirmed
// and followed into emrMovAnimais and the grid, while the declassification is only opened and
// rejected. The reference day is fixed for each test and cleared afterwards.
class ManejoTransfFase : public TTesteManejoFormulario {
protected:
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        ContextoGranja.flLocalizacao = QStringLiteral("N");
        ContextoGranja.flPreCreche = ContextoGranja.flRecria = QStringLiteral("N");
        DefineDataReferencia(QDate(2025, 6, 1));
    }
    void TearDown() override {
        DefineDataReferencia({});
        TTesteManejoFormulario::TearDown();
    }
};

// Moves 20 of the lot's 50 animals out of phase 4 and checks that the form, the table and the grid
// agree on one key, that of the exit row.
TEST_F(ManejoTransfFase, TransferenciaPeloManejoVoltaNaLinhaDeSaida) {
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("4"));
    TMovimentoTeste m;
    m.lote = 10, m.fase = 4, m.tipo = QStringLiteral("C"), m.data = QDate(2025, 5, 1), m.quantidade = 50;
    m.nascimento = QDate(2025, 4, 1);
    r.InsereMovimento(m);
    auto h = manejo(4, 52);  // nursery: "Transferência entre Fases"
    ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrCadTransfFaseIAE"));
    QString codigo;
    ASSERT_TRUE(usa<TfmrCadTransfFaseIAE>(h->spIncluir, [&](TfmrCadTransfFaseIAE& f) {
        EXPECT_EQ(f.Operacao(), QLatin1Char('I'));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Transferência entre Fases"));
        f.seLote->setText(QStringLiteral("10"));
        f.seLote->PesquisaCodigo(QStringLiteral("10"));
        f.daMovimentacao->SetData(QDate(2025, 5, 10));
        f.qtAnimais->SetValor(20);
        EXPECT_NO_THROW(f.Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        f.close();
        // Copied out here because the form is reachable only inside the lambda, while the
        // comparison with the table comes after it.
        codigo = f.Codigo();
    }));
    // The negative quantity singles out the row that takes animals out of lot 10; without a match
    // the value becomes 0 and the next assertion stops the test.
    const int saida =
        valor(QStringLiteral("SELECT cdMovAnimais FROM emrMovAnimais WHERE flTipo = 'F' AND qtAnimais < 0 AND cdLote = 10")).toInt();
    ASSERT_GT(saida, 0);
    EXPECT_EQ(codigo, QString::number(saida));
    // The transfer is dated 10 May, 22 days before the reference day, so the period button is
    // pressed before the row is looked for in the grid.
    h->PressionaPeriodo(h->btTodos);
    EXPECT_TRUE(posiciona(*h, h->gridTransfFase, QStringLiteral("cdMovAnimais"), saida));
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

TEST_F(ManejoTransfFase, DesclassificacaoDaUltimaFaseAbreOFormularioNoModoDesclassificacao) {
    ContextoGranja.flSPS = QStringLiteral("U");
    ContextoGranja.flTerminacao = QStringLiteral("N");
    auto h = manejo(4, 42);  // the UPL's last lot phase: "Desclassificação de Leitão"
    ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrCadTransfFaseIAE"));
    bool visto = false;
    EXPECT_TRUE(usa<TfmrCadTransfFaseIAE>(h->spIncluir, [&](TfmrCadTransfFaseIAE& f) {
        visto = true;
        EXPECT_TRUE(f.Desclassificacao);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Desclassificação de Leitão"));
        // isHidden tells whether the control itself was hidden, whatever the state of its parents,
        // so the check does not depend on the window being on screen.
        EXPECT_FALSE(f.seCausa->isHidden());
        EXPECT_EQ(f.cdFase, 4);
        f.reject();
    }));
    EXPECT_TRUE(visto);
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

}  // namespace
