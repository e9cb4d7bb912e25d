// The note-items preview and the note-total question of the entry forms, over a note whose
// detail an SQL object fills as the product's note detail does.
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/text/Mensagem.h"
#include "data/herd/TesteRebanhoBase.h"
#include "ui/reports/ItensNota.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <gtest/gtest.h>

namespace {

// Two items, 60 and 50, for note 81; nothing for any other.
struct TSQLItens : TmrSQLFirebird {
    // Counts calls so that a test can tell a note that was never detailed from one that merely
    // came out with no items.
    int chamadas = 0;
    void GeraDetalhamentoNotas(TvdQuery& q, const QString&, const QString& cdNota, double, double) override {
        ++chamadas;
        const QString tabela = CriaTabelaTemp(QStringLiteral("DetalhamentoNota"));
        // Emptied before each fill, so that detailing note 81 again leaves the same two rows. If
        // rows piled up, a second call would hold 220 instead of 110 and the total tests would
        // compare the wrong sum.
        q.Connection()->Executa(QStringLiteral("DELETE FROM ") + tabela);
        // Placed after the DELETE on purpose: another note gets an empty table and not the items
        // of the note detailed before it.
        if (cdNota != QLatin1String("81")) return;
        q.Connection()->Executa(QStringLiteral("INSERT INTO ") + tabela +
                             QStringLiteral(" (cdNota, Ordem, Tipo, Descricao, Valor, ValorUnitario, Quantidade) "
                                            "VALUES (81, 1, 'Matrizes', 'Leitoa L1', 60, '60,00', '1')"));
        q.Connection()->Executa(QStringLiteral("INSERT INTO ") + tabela +
                             QStringLiteral(" (cdNota, Ordem, Tipo, Descricao, Valor, ValorUnitario, Quantidade) "
                                            "VALUES (81, 2, 'Matrizes', 'Leitoa L2', 50, '50,00', '1')"));
    }
};

class ItensNota : public TTesteRebanho {
protected:
    // The base SetUp comes first because the inserts go through its r. Both notes total 100. Note
    // 81 gets items of 60 + 50 = 110, which is 10 too many; note 82 exists but has no items, so
    // its test reaches the empty detail and not a missing note.
    void SetUp() override {
        TTesteRebanho::SetUp();
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                                 "VALUES (81, 1, 'NF-81', '2025-05-20', 100, 'S')"));
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) "
                                 "VALUES (82, 1, 'NF-82', '2025-05-20', 100, 'S')"));
        // Messages are recorded and answered here. The lambda reads resposta at the moment of each
        // message, so a test can change the answer between two calls.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    // Both hooks are dropped before the base is torn down: the message hook captures this fixture,
    // and the preview hooks capture locals of a test body that has already ended.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineMostraPreviewItensNota(nullptr);
        TTesteRebanho::TearDown();
    }
    TSQLItens sql;
    QStringList mensagens;
    int resposta = 6;
};

TEST_F(ItensNota, PreviewMostraOsItensEmOrdem) {
    std::vector<QString> textos;
    // The hook receives the finished document and gathers its text items page by page, so the
    // positions in textos follow the order of the document.
    DefineMostraPreviewItensNota([&](TfvdFormPreview2002& p) {
        for (const auto& pagina : p.Documento().paginas)
            for (const auto& t : pagina.itens)
                if (t.tipo == TTipoItem::Texto) textos.push_back(t.texto);
    });
    EXPECT_TRUE(VisualizaItensNota(r.Conexao(), sql, 81, nullptr));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    const auto tem = [&](const QString& s) { return std::find(textos.begin(), textos.end(), s) != textos.end(); };
    EXPECT_TRUE(tem(QStringLiteral("NF-81")));
    EXPECT_TRUE(tem(QStringLiteral("Leitoa L1")));
    EXPECT_TRUE(tem(QStringLiteral("Leitoa L2")));
    // find gives end() for a missing text, so a missing L2 would still pass this comparison; the
    // two presence checks above cover that case.
    EXPECT_LT(std::find(textos.begin(), textos.end(), QStringLiteral("Leitoa L1")),
              std::find(textos.begin(), textos.end(), QStringLiteral("Leitoa L2")));
    EXPECT_FALSE(tem(QStringLiteral("Total dos itens (R$):")));  // the summary band is hidden
}

TEST_F(ItensNota, NotaSemItensAvisaENaoAbre) {
    bool abriu = false;
    DefineMostraPreviewItensNota([&](TfvdFormPreview2002&) { abriu = true; });
    EXPECT_FALSE(VisualizaItensNota(r.Conexao(), sql, 82, nullptr));
    EXPECT_FALSE(abriu);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há itens registrados para essa nota.")});
}

// Items of 110 on a note of 100: asked whatever the difference; below the total, not asked.
TEST_F(ItensNota, TotalDaNotaComOsItensEADiferenca) {
    resposta = 7;
    // With difference 0 the items make 110 against a total of 100, so the question is put, and the
    // answer 7 turns into false.
    EXPECT_FALSE(ConfirmaValorNota(r.Conexao(), sql, 81, QStringLiteral("NF-81"), 0));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("\"NF-81\""))) << mensagens[0].toStdString();
    resposta = 6;
    // 110 - 20 = 90 stays under 100. The unchanged message count, not the returned true, is what
    // shows that no question was put.
    EXPECT_TRUE(ConfirmaValorNota(r.Conexao(), sql, 81, QStringLiteral("NF-81"), -20));
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(ConfirmaValorNota(r.Conexao(), sql, 81, QStringLiteral("NF-81"), -10));  // exactly the total
    EXPECT_EQ(mensagens.size(), 1);
    const int antes = sql.chamadas;
    EXPECT_TRUE(ConfirmaValorNota(r.Conexao(), sql, 0, QString(), 1000));  // no note: nothing asked or filled
    EXPECT_EQ(sql.chamadas, antes);
}

}  // namespace
