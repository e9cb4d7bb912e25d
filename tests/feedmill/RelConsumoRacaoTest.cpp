// The farm's ration consumption report of the mill without its screen: the period check, the
// three groupings on their templates, the lot filter and the inactive rations.
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/RelConsumoRacao.h"
#include "reportengine/base/RelatorioBase.h"

#include <gtest/gtest.h>

namespace {

// Keeps what would have been shown.
class TCapturaRelatorio : public IDestinoRelatorio {
public:
    // Each preview replaces the texts of the one before, so a test that prints twice reads only
    // the last printout, while vezes keeps counting.
    void Visualiza(const TDocumentoRelatorio& doc, const TGeradorDocumento&) override {
        ++vezes;
        textos.clear();
        for (int i = 0; i < int(doc.paginas.size()); ++i) textos << doc.Textos(i);
    }
    bool EnviaImpressora(const TDocumentoRelatorio&, int, bool) override { return false; }
    bool ExisteImpressora() const override { return true; }
    int vezes = 0;
    QStringList textos;
};

class ConsumoRacaoRelatorio : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        lancaRacao(kPronta, QDate(2025, 2, 1), QStringLiteral("C"), 1000, 2);
        lancaRacao(kFabricada, QDate(2025, 2, 1), QStringLiteral("P"), 1000);
        // lot L: 100 kg of R1 on 01/03, 50 kg of R1 and 50 kg of R2 on 02/03; another lot 70 kg of R1
        consome(kPronta, 100, QDate(2025, 3, 1), r.Lote1);
        consome(kPronta, 50, QDate(2025, 3, 2), r.Lote1);
        consome(kFabricada, 50, QDate(2025, 3, 2), r.Lote1);
        // Same ration and same day as a delivery of the first lot, so only the lot filter can keep
        // these 70 kg out; without it PRONTA would add up to 220 and not 150.
        consome(kPronta, 70, QDate(2025, 3, 2), r.Lote2);
        // The previous handler is kept because the new one captures this fixture and must not
        // outlive it. Returning 1 answers each message at once, so a test doesn't stop on a
        // dialog.
        m_resposta = RespostaMensagens();
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        base = std::make_unique<TRelatorioBase>(r.Conexao());
        base->SetDestinoRelatorio(&saida);
    }
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        // The report base was built on the connection of the parent fixture, so it goes before the
        // parent is torn down.
        base.reset();
        TTesteFabrica::TearDown();
    }
    // The first delivery falls on the first day of this period, so the expected 150 kg of PRONTA
    // also prove that the start date is included. listaInativas keeps its default, which the
    // inactive ration test relies on.
    TFiltroConsumoRacao filtro(TAgrupamentoConsumoRacao a) {
        TFiltroConsumoRacao f;
        f.inicio = QDate(2025, 3, 1);
        f.fim = QDate(2025, 3, 31);
        f.cdLote = QString::number(r.Lote1);
        f.agrupamento = a;
        return f;
    }
    bool imprime(const TFiltroConsumoRacao& f) { return ImprimeConsumoRacao(*base, q, f); }

    TCapturaRelatorio saida;
    std::unique_ptr<TRelatorioBase> base;
    QStringList mensagens;

private:
    TRespostaMensagem m_resposta;
};

TEST_F(ConsumoRacaoRelatorio, AgrupadoSomaPorRacaoDoLote) {
    ASSERT_TRUE(imprime(filtro(TAgrupamentoConsumoRacao::Agrupado)));
    EXPECT_EQ(base->ModeloAtual(), QStringLiteral("mrfabRacaoConsumoSintetico.rtm"));
    const QStringList& t = saida.textos;
    EXPECT_TRUE(t.contains(QStringLiteral("Consumo de Ração Agrupado")));
    const int pronta = int(t.indexOf(QStringLiteral("PRONTA"))), fabricada = int(t.indexOf(QStringLiteral("FABRICADA")));
    ASSERT_GE(pronta, 0) << t.join('|').toStdString();
    ASSERT_GE(fabricada, 0);
    // The template prints the quantity right after the name, hence the + 1: 100 kg on 01/03 plus
    // 50 kg on 02/03.
    EXPECT_EQ(t.value(pronta + 1), QStringLiteral("150,000")) << t.join('|').toStdString();
    EXPECT_EQ(t.value(fabricada + 1), QStringLiteral("50,000"));
    EXPECT_TRUE(t.contains(QStringLiteral("200,000"))) << "the total";
}

TEST_F(ConsumoRacaoRelatorio, PercentualDaAParticipacaoDeCadaRacao) {
    ASSERT_TRUE(imprime(filtro(TAgrupamentoConsumoRacao::Percentual)));
    EXPECT_EQ(base->ModeloAtual(), QStringLiteral("mrfabRacaoConsumoPercentual.rtm"));
    const QStringList& t = saida.textos;
    const int pronta = int(t.indexOf(QStringLiteral("PRONTA"))), fabricada = int(t.indexOf(QStringLiteral("FABRICADA")));
    ASSERT_GE(pronta, 0) << t.join('|').toStdString();
    ASSERT_GE(fabricada, 0);
    // Here the share is the second text after the name: 150 of the lot's 200 kg is 75 %, and
    // FABRICADA's 50 of 200 is 25 %.
    EXPECT_EQ(t.value(pronta + 2), QStringLiteral("75,00")) << t.join('|').toStdString();
    EXPECT_EQ(t.value(fabricada + 2), QStringLiteral("25,00"));
}

TEST_F(ConsumoRacaoRelatorio, DiarioListaCadaEntregaComTituloProprio) {
    ASSERT_TRUE(imprime(filtro(TAgrupamentoConsumoRacao::Diario)));
    EXPECT_EQ(base->ModeloAtual(), QStringLiteral("mrfabRacaoConsumo.rtm"));
    const QStringList& t = saida.textos;
    EXPECT_TRUE(t.contains(QStringLiteral("Listagem de Consumo de Ração")));
    // The deliveries of 01/03 and 02/03 stay on lines of their own, where the grouped report would
    // show the name once.
    EXPECT_EQ(t.count(QStringLiteral("PRONTA")), 2) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100,000")));
    EXPECT_FALSE(t.contains(QStringLiteral("70,000"))) << "the other lot";
}

TEST_F(ConsumoRacaoRelatorio, RacaoInativaSoComListarInativas) {
    // The ration is made inactive after its consumption was posted, so the 50 kg still exist and
    // only the filter decides whether they are listed.
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = %1").arg(kFabricada));
    TFiltroConsumoRacao f = filtro(TAgrupamentoConsumoRacao::Agrupado);
    ASSERT_TRUE(imprime(f));
    EXPECT_FALSE(saida.textos.contains(QStringLiteral("FABRICADA")));
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("PRONTA")));
    f.listaInativas = true;
    ASSERT_TRUE(imprime(f));
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("FABRICADA")));
}

TEST_F(ConsumoRacaoRelatorio, FimAntesDoInicioNaoImprimeNada) {
    TFiltroConsumoRacao f = filtro(TAgrupamentoConsumoRacao::Agrupado);
    f.inicio = QDate(2025, 3, 31);
    f.fim = QDate(2025, 3, 1);
    // The refusal has to come as one message plus the exception, before anything reaches the
    // preview, so vezes stays at 0.
    EXPECT_THROW(imprime(f), EAbortSilencioso);
    EXPECT_EQ(saida.vezes, 0);
    EXPECT_EQ(mensagens.size(), 1);
}

}  // namespace
