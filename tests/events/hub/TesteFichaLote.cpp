// The lot card dialog on the herd fixture: the lots it offers, the options it keeps, the cost
// tables rebuilt once, the refusal of an empty lot and the colours of the card's indices.
#include <QLabel>

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/herd/CoresMeta.h"
#include "core/text/Mensagem.h"
#include "core/util/Ini.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/hub/TfmrFiltroRelFichaLote.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace {

// Counts the rebuilds of the cost work tables instead of running them.
class TFichaLoteContada : public TfmrFiltroRelFichaLote {
public:
    using TfmrFiltroRelFichaLote::TfmrFiltroRelFichaLote;
    int recalculos = 0;

protected:
    void RecalculaCustos() override { ++recalculos; }
};

class TFichaLoteTeste : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteRebanho::TearDown();
    }
    void loteComEntrada(int lote, const QString& situacao, int fase) {
        r.InsereLote(lote, situacao);
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = "E";
        m.data = QDate(2025, 3, 1);
        m.quantidade = 30;
        m.nascimento = QDate(2025, 1, 1);
        grava(m);
    }
    template <class F = TfmrFiltroRelFichaLote>
    std::unique_ptr<F> Abre(int fase) {
        auto f = std::make_unique<F>(nullptr, &r.Conexao());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->Fase = fase;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The lots the lookup offers.
    QStringList oferecidos(TfmrFiltroRelFichaLote& f) {
        TvdQuery q(&r.Conexao());
        q.SQL() = f.seLote->Config.vdSQL;
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName("cdLote").AsString().trimmed();
        l.sort();
        return l;
    }
    QStringList mensagens;
};

TEST_F(TFichaLoteTeste, FaseDesclassificadosDeGranjaDOfereceSoOLoteDesclassificado) {
    loteComEntrada(-2001, "7", 7);
    loteComEntrada(70, "5", 7);
    ContextoGranja.flSPS = "D";
    auto f = Abre(7);
    EXPECT_EQ(oferecidos(*f), QStringList{"-2001"});
    ContextoGranja.flSPS = "C";
    auto g = Abre(7);
    EXPECT_TRUE(oferecidos(*g).contains("70"));  // any other system: the phase's lots
}

TEST_F(TFichaLoteTeste, OpcoesGuardadasVoltamNaProximaAbertura) {
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao", "2");
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "InfoAdicional", "S");
    auto f = Abre(5);
    EXPECT_EQ(f->rgOrdenarPor->ItemIndex(), 2);
    EXPECT_EQ(f->ModeloEscolhido(), "mrFichaLoteDeMovimentacao.rtm");
    EXPECT_TRUE(f->ckFichaLoteInfoAdicional->Checked());
    EXPECT_FALSE(f->ckTarefas->Checked());
    f->ckTarefas->SetChecked(true);
    f->rgOrdenarPor->SetItemIndex(1);
    f->close();
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "ListarTarefasPlanilha"), "S");
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao"), "1");
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "InformacoesFinanceiras"), "N");
    auto g = Abre(5);
    EXPECT_EQ(g->ModeloEscolhido(), "mrFichaLoteCompleta.rtm");
    EXPECT_TRUE(g->ckTarefas->Checked());

    // A broken kind of card stops the reading silently, keeping the boxes already read.
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao", "x");
    auto h = Abre(5);
    EXPECT_EQ(h->rgOrdenarPor->ItemIndex(), 0);
    EXPECT_TRUE(h->ckTarefas->Checked());
}

TEST_F(TFichaLoteTeste, DuasImpressoesComInformacoesFinanceirasRecalculamOsCustosUmaVez) {
    auto f = Abre<TFichaLoteContada>(5);
    f->ckInfoFinanceiras->SetChecked(true);
    f->MostraPreview = [](TfvdFormPreview2002&) {};
    f->Imprime(true);
    f->Imprime(true);
    EXPECT_EQ(f->recalculos, 1);
    EXPECT_TRUE(f->CustosCalculados());
    auto g = Abre<TFichaLoteContada>(5);
    g->Imprime(true);  // without financial information: nothing to rebuild
    EXPECT_EQ(g->recalculos, 0);
}

TEST_F(TFichaLoteTeste, LoteDigitadoVazioOuInexistenteERecusado) {
    r.InsereLote(80, "A");
    auto f = Abre(5);
    f->seLote->setText("LOTE 80");
    f->seLote->ExecutaLookup("LOTE 80");
    f->seLote->setText("LOTE 99");
    f->seLote->ExecutaLookup("LOTE 99");
    EXPECT_EQ(mensagens, (QStringList{"Não há entrada de leitões no lote \"LOTE 80\". O lote está vazio.",
                                      "Lote \"LOTE 99\" não cadastrado."}));
    EXPECT_TRUE(CodigoEscolhido(f->seLote, "cdLote").isEmpty());
}

TEST_F(TFichaLoteTeste, CorDoIndiceSegueODirecaoDaMeta) {
    ContextoGranja.flUtilizaCorMetaMirel = "S";
    ContextoGranja.CorAcimaMeta = 3;   // green
    ContextoGranja.CorAbaixoMeta = 1;  // red
    ContextoGranja.metas.insert("peMortalidade_RC", 3.0);
    ContextoGranja.metas.insert("GPD_RC", 0.8);
    ContextoGranja.metas.insert("IdadeSaida_RC", 70);
    const int verde = RetornaCorTipoSempre(3), vermelho = RetornaCorTipoSempre(1);
    struct TCaso {
        const char* nome;
        TIndiceFichaLote indice;
        double valor;
        int cor;
    };
    const TCaso casos[] = {
        {"mortalidade igual a meta", TIndiceFichaLote::Mortalidade, 3.0, vermelho},
        {"mortalidade abaixo", TIndiceFichaLote::Mortalidade, 2.9, verde},
        {"GPD igual a meta", TIndiceFichaLote::GPD, 0.8, verde},
        {"GPD abaixo", TIndiceFichaLote::GPD, 0.79, vermelho},
        {"idade de saida acima", TIndiceFichaLote::IdadeSaida, 71, vermelho},
    };
    for (const TCaso& c : casos) EXPECT_EQ(CorIndiceFichaLote(c.indice, 5, c.valor), c.cor) << c.nome;
    ContextoGranja.flUtilizaCorMetaMirel = "N";
    EXPECT_EQ(CorIndiceFichaLote(TIndiceFichaLote::GPD, 5, 0.8), 0);
}

TEST(TituloFichaLote, FasesDeLoteLevamONomeDaFase) {
    EXPECT_EQ(TituloFichaLote(2), "Ficha do Lote");
    EXPECT_EQ(TituloFichaLote(7), "Ficha do Lote");
    EXPECT_EQ(TituloFichaLote(4), "Ficha do Lote - Creche");
    EXPECT_EQ(TituloFichaLote(6), "Ficha do Lote - Terminação");
}

}  // namespace
