// The items of the note chosen in a lookup, printed through the feed mill's template: the empty
// lookup refused, a note without items warned, a note with items previewed.
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/ItensNotaFabrica.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/ItensNota.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Sets up two notes: 60 has one ingredient purchase and one account entry, 61 has no items.
// Messages and previews go to hooks that record them, so no window waits for a user.
class ItensNotaFabrica : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (901, 'FORNECEDOR UM')"));
        for (int nota : {60, 61})
            r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, "
                                     "flTipoNota) VALUES (%1, 1, 'NF-%1', '2025-03-10', 30, 901, 'V', 'S')")
                          .arg(nota));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario, cdNota) VALUES (101, 1, 1, '2025-03-10', 'C', 10, 2.5, 60)"));
        r.Executa(QStringLiteral("INSERT INTO evdContaNota (cdContaNota, cdEmpresa, cdNota, cdConta, vlContaNota) VALUES (1, 1, 60, 3, 5)"));
        // Both hooks capture this fixture, so TearDown must clear them before it is destroyed.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 6;
        });
        DefineMostraPreviewItensNota([this](TfvdFormPreview2002& p) {
            ++previews;
            // Only text items are kept, in page order, which lets a test compare the positions of
            // two texts.
            for (const auto& pagina : p.Documento().paginas)
                for (const auto& t : pagina.itens)
                    if (t.tipo == TTipoItem::Texto) textos << t.texto;
        });
        nota.setParent(&janela);
        nota.SetvdConnection(&r.Conexao());
        nota.Config.vdTableName = QStringLiteral("evdNota");
        nota.Config.vdPrimaryKeyName = QStringLiteral("cdNota");
        nota.Config.vdSearchFields = QStringList{QStringLiteral("nuNota")};
        nota.Config.vdTextFields = QStringList{QStringLiteral("nuNota")};
        nota.Config.vdOrderFields = QStringList{QStringLiteral("nuNota")};
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineMostraPreviewItensNota(nullptr);
        TTesteFabrica::TearDown();
    }

    // The order of these two members matters. nota is made a child of janela, and members are
    // destroyed in reverse, so nota goes first and leaves its parent. Declared the other way
    // round, the window would delete a child that was never on the heap.
    QWidget janela;
    TvdSearch nota;
    QStringList mensagens, textos;
    int previews = 0;
};

TEST_F(ItensNotaFabrica, NotaVaziaPedeOCampoENaoImprime) {
    // Closing the query first gives the last check its meaning: an inactive query shows that the
    // refusal came before any selection.
    q.Close();
    EXPECT_THROW(ImprimeItensNota(q, &nota, &janela), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Nota\" deve ser selecionado.")});
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(q.Active()) << "nothing was selected";
}

TEST_F(ItensNotaFabrica, NotaSemItensAvisa) {
    // Note 61 is found by the lookup, so this case gets past the empty-field refusal and ends with
    // a warning and false, not with an exception.
    ASSERT_EQ(nota.PesquisaCodigo(QStringLiteral("61")), 0);
    ASSERT_EQ(nota.text().trimmed(), QStringLiteral("NF-61"));
    EXPECT_FALSE(ImprimeItensNota(q, &nota, &janela));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há itens registrados para essa nota.")});
    EXPECT_EQ(previews, 0);
}

TEST_F(ItensNotaFabrica, NotaComItensMostraOsItensNoModeloDaFabrica) {
    ASSERT_TRUE(QFileInfo::exists(PastaModelos() + kModeloItensNotaFabrica));
    ASSERT_EQ(nota.PesquisaCodigo(QStringLiteral("60")), 0);
    EXPECT_TRUE(ImprimeItensNota(q, &nota, &janela));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(previews, 1);
    // One row comes from the ingredient purchase and one from the account entry, so both sources
    // must be in the selection.
    EXPECT_EQ(q.RecordCount(), 2);
    for (const char* t : {"NF-60", "MILHO", "COMPRA DE LEITÕES", "Ingrediente", "Despesas", "Fornecedor:", "FORNECEDOR UM"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join(QLatin1Char('|')).toStdString();
    // Ingredients are listed before expenses. Both texts were found above, so neither position is
    // the -1 that would make this comparison meaningless.
    EXPECT_LT(textos.indexOf(QStringLiteral("MILHO")), textos.indexOf(QStringLiteral("COMPRA DE LEITÕES")));
}

}  // namespace
