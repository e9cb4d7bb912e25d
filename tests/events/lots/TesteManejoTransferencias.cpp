// The transfer and internal replacement items of the herd management screen open their
// forms (never the not-available message), and a lot transfer recorded through the screen
// lands in its list on the exit row.
#include "core/util/Datas.h"
#include "events/lots/TfmrCadReposicaoInternaIAE.h"
#include "events/lots/TfmrCadTransfLoteIAE.h"
#include "events/lots/TfmrCadTransfSalaIAE.h"
#include "events/sows/ManejoFormularioTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/fmrMenu.h"

#include <QLabel>

namespace {

// Checks that the lot transfer, room transfer and internal replacement items open their forms, and
// that a lot transfer confirmed on the form reaches the table and the grid. The opening checks go
// through abreInclusao, which rejects the form, so only the second test records anything. That
// test needs its lots and opening movement in place before manejo builds the screen. The reference
// day is fixed in SetUp and cleared in TearDown.
class ManejoTransferencias : public TTesteManejoFormulario {
protected:
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        DefineDataReferencia(QDate(2025, 6, 1));
    }
    void TearDown() override {
        DefineDataReferencia({});
        TTesteManejoFormulario::TearDown();
    }
    // The phase is used twice, to build the screen and as the value the form must have received;
    // with (0, 4) the form has to report cdFase 0.
    template <typename T>
    void abreInclusao(int fase, int item, const char* nome) {
        auto h = manejo(fase, item);
        ASSERT_EQ(h->FormCadastroAtual(), QString::fromLatin1(nome));
        bool visto = false;
        EXPECT_TRUE(usa<T>(h->spIncluir, [&](T& f) {
            visto = true;
            EXPECT_EQ(f.Operacao(), QLatin1Char('I')) << nome;
            EXPECT_EQ(f.cdFase, fase) << nome;
            f.reject();
        })) << nome;
        EXPECT_TRUE(visto) << nome;
    }
    // Fills the edit and then searches for the same code, as both the source and the destination
    // lot need.
    static void escolhe(TvdSearch* s, int codigo) {
        s->setText(QString::number(codigo));
        s->PesquisaCodigo(QString::number(codigo));
    }
};

TEST_F(ManejoTransferencias, ItensAbremSeusFormularios) {
    abreInclusao<TfmrCadTransfLoteIAE>(4, 53, "fmrCadTransfLoteIAE");
    abreInclusao<TfmrCadTransfSalaIAE>(4, 511, "fmrCadTransfSalaIAE");
    abreInclusao<TfmrCadReposicaoInternaIAE>(0, 4, "fmrCadReposicaoInternaIAE");
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

// Lot 10 starts with 8 animals and lot 11 with no movement, so the sum of 3 found in lot 11
// afterwards can come only from the transfer.
TEST_F(ManejoTransferencias, TransferenciaRegistradaPeloManejoEntraNaListaPelaSaida) {
    ContextoGranja.flLocalizacao = QStringLiteral("N");
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("4"));
    r.InsereLoteComDatas(11, QStringLiteral("L11"), QStringLiteral("A"));
    TMovimentoTeste m;
    m.lote = 10;
    m.fase = 4;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2025, 5, 1);
    m.quantidade = 8;
    m.nascimento = QDate(2025, 3, 1);
    r.InsereMovimento(m);
    auto h = manejo(4, 53);
    ASSERT_TRUE(usa<TfmrCadTransfLoteIAE>(h->spIncluir, [&](TfmrCadTransfLoteIAE& f) {
        escolhe(f.seLote, 10);
        f.daMovimentacao->SetData(QDate(2025, 5, 20));
        f.qtAnimais->SetValor(3);
        escolhe(f.seLote2, 11);
        EXPECT_NO_THROW(f.Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    // The negative quantity picks the exit row, which is the one the grid lists; the entry into
    // lot 11 is proved separately by its sum.
    const int k = valor(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'L' AND qtAnimais < 0")).toInt();
    ASSERT_GT(k, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = 11")).toInt(), 3);
    EXPECT_TRUE(posiciona(*h, h->gridTransfLote, QStringLiteral("cdMovAnimais"), k));
}

}  // namespace
