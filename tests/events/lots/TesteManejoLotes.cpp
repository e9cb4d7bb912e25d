// The lot-event items of the herd management screen open their forms (never the
// not-available message), and a death recorded through the screen lands in its list.
#include "core/util/Datas.h"

#include <QLabel>
#include "events/lots/TfmrCadCompraLoteIAE.h"
#include "events/lots/TfmrCadMorteIAE.h"
#include "events/lots/TfmrCadOutrasSaidasLoteIAE.h"
#include "events/lots/TfmrCadVendaLoteIAE.h"
#include "events/lots/TfmrLancVacina.h"
#include "events/sows/ManejoFormularioTeste.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/main/fmrMenu.h"

namespace {

// Drives the herd screen's lot items from the screen down to the saved rows. A test seeds lots and
// movements, builds the screen with manejo(phase, item), and hands the include button to usa with
// a lambda that works on the opened form. That lambda either rejects the form or fills it in and
// confirms, after which the rows in emrMovAnimais and the screen's grid are checked. The fixture
// fixes the context flags and a reference day of 1 June 2025, so the seeded dates of March to May
// lie before it.
class ManejoLotes : public TTesteManejoFormulario {
protected:
    void SetUp() override {
        TTesteManejoFormulario::SetUp();
        ContextoGranja.flLocalizacao = QStringLiteral("N");
        ContextoGranja.flConsumoVacinaPelaCompra = false;
        DefineDataReferencia(QDate(2025, 6, 1));
    }
    void TearDown() override {
        // Undoes the fixed day of SetUp with a null date before the base class tears down, so the
        // next test does not start from it.
        DefineDataReferencia({});
        TTesteManejoFormulario::TearDown();
    }
    // T is the form class usa expects and nome the name the screen reports, so a mismatch on
    // either side fails. A failed ASSERT leaves only this helper, and the calling test still goes
    // on to its next item.
    template <typename T>
    void abreInclusao(int item, const char* nome) {
        auto h = manejo(6, item);
        ASSERT_EQ(h->FormCadastroAtual(), QString::fromLatin1(nome));
        bool visto = false;
        EXPECT_TRUE(usa<T>(h->spIncluir, [&](T& f) {
            visto = true;
            EXPECT_EQ(f.Operacao(), QLatin1Char('I')) << nome;
            EXPECT_EQ(f.cdFase, 6) << nome;
            f.reject();
        })) << nome;
        // The expectations in the lambda count only if it ran; visto makes a form that never
        // opened a failure of its own.
        EXPECT_TRUE(visto) << nome;
    }
};

// The finishing phase's lot items open their forms from the include button, in mode I for
// the phase (never the screen's not-available message).
TEST_F(ManejoLotes, ItensDeLoteAbremSeusFormularios) {
    abreInclusao<TfmrCadMorteIAE>(74, "fmrCadMorteIAE");
    abreInclusao<TfmrCadCompraLoteIAE>(75, "fmrCadCompraLoteIAE");
    abreInclusao<TfmrLancVacina>(77, "fmrLancVacina");
    abreInclusao<TfmrCadOutrasSaidasLoteIAE>(78, "fmrCadOutrasSaidasLoteIAE");
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

// Lot 10 gets 8 animals in phase 6 before the screen is built, then loses 3 through the form. The
// 3 typed there must be stored as -3, because exits are kept as negative quantities.
TEST_F(ManejoLotes, MorteRegistradaPeloManejoEntraNaLista) {
    r.InsereLoteComDatas(10, QStringLiteral("L10"), QStringLiteral("6"));
    TMovimentoTeste m;
    m.lote = 10;
    m.fase = 6;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2025, 5, 1);
    m.quantidade = 8;
    m.nascimento = QDate(2025, 3, 1);
    r.InsereMovimento(m);
    r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flSituacao) VALUES (901, 'TESTE', 'S', 'S', 'A')"));
    // Ties cause 901 to occurrence type 1; the cause and this link both have to exist before the
    // form searches for code 901.
    r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (901, 901, 1)"));
    auto h = manejo(6, 74);
    ASSERT_TRUE(usa<TfmrCadMorteIAE>(h->spIncluir, [&](TfmrCadMorteIAE& f) {
        f.seLote->setText(QStringLiteral("10"));
        // setText only fills the edit, and PesquisaCodigo then runs the search for the same code;
        // the cause below takes the same two steps.
        f.seLote->PesquisaCodigo(QStringLiteral("10"));
        f.daMovimentacao->SetData(QDate(2025, 5, 20));
        f.qtAnimais->SetValor(3);
        f.seCausa->setText(QStringLiteral("901"));
        f.seCausa->PesquisaCodigo(QStringLiteral("901"));
        EXPECT_NO_THROW(f.Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    // MAX over no rows yields NULL, which toInt turns into 0, so the assertion that follows also
    // catches a death that was never written.
    const int k = valor(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = 10")).toInt();
    ASSERT_GT(k, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(k)).toInt(), -3);
    EXPECT_TRUE(posiciona(*h, h->gridMorteLote, QStringLiteral("cdMovAnimais"), k));
}

// The lot sale items open the load form in mode I for their phase: the lot phases, the
// declassified piglets, the hospital and, on a farm with segregated weaning, maternity.
TEST_F(ManejoLotes, ItensDeVendaDeLoteAbremACarga) {
    r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("7"));
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    // the screen offers the fixed lots' sale only while they hold animals
    for (const auto& [lote, fase] : {std::pair{-2001, 7}, std::pair{-1, 9}}) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QStringLiteral("C");
        m.data = QDate(2025, 5, 1);
        m.quantidade = 6;
        m.nascimento = QDate(2025, 3, 1);
        r.InsereMovimento(m);
    }
    struct Caso {
        int fase, item;
        const char* sps;
        const char* titulo;
    };
    // Phases 3 to 6 have sale items of their own (41, 51, 61, 71), while 7 and 9 reuse item 71, so
    // the phase alone tells those three apart. Phase 2 is the one case run with flSPS at D.
    const Caso casos[] = {{3, 41, "C", "VENDA - INCLUSÃO"},
                          {4, 51, "C", "VENDA - INCLUSÃO"},
                          {5, 61, "C", "VENDA - INCLUSÃO"},
                          {6, 71, "C", "VENDA - INCLUSÃO"},
                          {7, 71, "C", "VENDA DE DESCLASSIFICADO - INCLUSÃO"},
                          {9, 71, "C", "VENDA - INCLUSÃO"},
                          {2, 40, "D", "VENDA - INCLUSÃO"}};
    for (const Caso& c : casos) {
        // Set on every pass and before manejo, so the screen is built with this case's value and
        // not the previous one's.
        ContextoGranja.flSPS = QString::fromLatin1(c.sps);
        auto h = manejo(c.fase, c.item);
        ASSERT_EQ(h->FormCadastroAtual(), QStringLiteral("fmrCadVendaLoteIAE")) << c.fase;
        bool visto = false;
        EXPECT_TRUE(usa<TfmrCadVendaLoteIAE>(h->spIncluir, [&](TfmrCadVendaLoteIAE& f) {
            visto = true;
            EXPECT_EQ(f.Operacao(), QLatin1Char('I')) << c.fase;
            EXPECT_EQ(f.cdFase, c.fase) << c.fase;
            // The comparison is made in upper case, so the label's own casing does not matter. The
            // expected title is read as UTF-8 because it holds accented letters, which Latin-1
            // would split into two characters each.
            EXPECT_EQ(f.stOperacaoTela->text().toUpper(), QString::fromUtf8(c.titulo)) << c.fase;
            f.reject();
        })) << c.fase;
        EXPECT_TRUE(visto) << c.fase;
    }
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
}

}  // namespace
