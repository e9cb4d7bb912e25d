// The feed launch windows on the herd fixture with a small feed mill: the ration stock test
// (with the launch's own quantity counted back when altering), a mill-made ration without
// formula, the automatic production written with the consumption and undone on an
// ingredient shortage, the fixed lot of the declassified and hospital phases, and the
// formula's view kept in Sistema.ini.
#include "LoteFormTeste.h"
#include "events/sows/ManejoFormularioTeste.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "data/feedmill/FabricaRacao.h"

#include "core/util/SistemaIni.h"
#include "data/herd/TiposRebanho.h"
#include "events/hub/ArvoreManejo.h"
#include "events/lots/RelIngredientesSemEstoque.h"
#include "events/lots/TfmrLancRacaoBase.h"
#include "events/lots/TfmrLancRacaoLote.h"
#include "ui/controls/TPageControl.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/graficos/GraficoBarras.h"
#include "ui/main/fmrMenu.h"

#include <QLabel>

namespace {

using TBase = TfmrLancRacaoBase;
using TLote = TfmrLancRacaoLote;

// Each test starts from this fixture: the herd database from the base class, a small feed mill on
// top of it, and known values for the saved settings. Forms are opened with abre, filled and
// confirmed with lanca, and the result is then read back from efabLancamentoRacao.
class FormRacao : public TTesteFormLote {
protected:
    // Later than the purchases the tests make on 1 May, so that stock already exists on the launch
    // date.
    const QDate kData{2025, 5, 20};
    static constexpr int kSemFormula = 3;

    void SetUp() override {
        TTesteFormLote::SetUp();
        // Runs after the base SetUp, since it is handed the connection objects r and q.
        FabricaTeste::Cria(r, q);
        // the maternity eats the mill-made ration too, and a mill-made ration without formula
        r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flMaternidade = 'S' WHERE cdRacao = %1").arg(FabricaTeste::kFabricada));
        FabricaTeste::Racao(r, kSemFormula, QStringLiteral("SEM FORMULA"), QLatin1Char('P'), {}, QStringLiteral("flMaternidade = 'S'"));
        // The view test rewrites both settings when its form closes, so they are put back before
        // each test. Otherwise the formula panel could start visible or on the grid, depending on
        // which test ran before.
        GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula"), QStringLiteral("C"));
        GravaIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ExibirFormula"), QStringLiteral("N"));
    }
    void TearDown() override {
        // The mill configuration and the launch context are globals. Tests switch on
        // ControlaEstoqueRacao and launches touch the context, so fresh values keep one test from
        // changing the next.
        ConfiguracaoFabrica = TConfiguracaoFabrica();
        ContextoLancamentoRacao = TContextoLancamentoRacao();
        TTesteFormLote::TearDown();
    }
    // With the default key 0 the query finds no launch, because compra numbers its rows from 1
    // upward. Altering passes the key of an existing row.
    std::unique_ptr<TBase> abre(QChar modo, int fase = 2, int chave = 0) {
        return Abre<TBase>("TfmrLancRacaoBase", modo,
                           QStringLiteral("SELECT * FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(chave), fase);
    }
    // Setting the text only fills the box; the search is then called directly, as it would run
    // after the user typed the code.
    static void escolhe(TvdSearch* s, int codigo) {
        s->setText(QString::number(codigo));
        s->PesquisaCodigo(QString::number(codigo));
    }
    // Puts stock in place with a direct insert of type 'C', bypassing the form and its checks.
    // COALESCE makes the first key 1 on an empty table.
    void compra(int racao, double quantidade, const QDate& data) {
        const int k = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdLancamentoRacao), 0) + 1 FROM efabLancamentoRacao"));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, dtLancamento, flTipoLancamento, "
                                 "qtRacao, vlUnitario) VALUES (%1, 1, %2, '%3', 'C', %4, 1)")
                      .arg(k)
                      .arg(racao)
                      .arg(data.toString(Qt::ISODate))
                      .arg(quantidade));
        FabricaTeste::AlcancaChaves(q);
    }
    // The launch typed and confirmed; the confirm's messages, empty when it passed.
    QString lanca(TBase& f, int racao, double quantidade) {
        // The order matters: choosing a ration with a formula overwrites the quantity with the
        // batch weight, so the wanted quantity has to be set after the ration.
        f.daLancamento->SetData(kData);
        escolhe(f.seRacao, racao);
        f.qtRacao->SetValor(quantidade);
        // Cleared only now, so messages raised while choosing the ration are not taken for
        // messages of the confirm.
        mensagens.clear();
        try {
            f.Confirma();
        } catch (const EAbortSilencioso&) {
            return mensagens.join(QLatin1Char('|'));
        }
        return {};
    }
    // The filter on 'U' matters because one confirm can also write a production row of type 'P' to
    // the same table.
    int ultimoConsumo() {
        return inteiro(QStringLiteral("SELECT MAX(cdLancamentoRacao) FROM efabLancamentoRacao WHERE flTipoLancamento = 'U'"));
    }
    int lancamentos() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao")); }
};

TEST_F(FormRacao, RacaoCompradaNaoPassaDoEstoqueEAlteracaoDevolveOProprioLancamento) {
    ConfiguracaoFabrica.ControlaEstoqueRacao = true;
    compra(FabricaTeste::kPronta, 180, QDate(2025, 5, 1));
    auto f = abre('I');
    ASSERT_EQ(lanca(*f, FabricaTeste::kPronta, 80), QString());
    const int consumo = ultimoConsumo();
    // Consumption is stored with a negative sign: 80 typed in the form becomes -80 in the row.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(consumo)).toDouble(), -80);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(consumo)), 2);
    // 100 kg left at the date
    EXPECT_EQ(lanca(*f, FabricaTeste::kPronta, 120), QStringLiteral("Estoque de \"Ração\" insuficiente para consumo."));
    // The highest consumption key has not moved, so the refused launch left no row behind.
    EXPECT_EQ(ultimoConsumo(), consumo);

    auto a = abre('A', 2, consumo);
    EXPECT_FALSE(a->seRacao->isEnabled());
    // The purchase of 180 less the 80 consumed leaves 100, and the launch being altered gives its
    // own 80 back: 100 + 80 = 180.
    EXPECT_DOUBLE_EQ(a->EstoqueRacao, 180);
    // 150 is more than the 100 really left but within the 180, so it passes only if the launch's
    // own quantity was counted back.
    a->qtRacao->SetValor(150);
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(consumo)).toDouble(), -150);
}

TEST_F(FormRacao, CasasDaQuantidadeSeguemAGranjaCarregada) {
    // Two different values in turn show that the decimals follow the table rather than a fixed
    // default.
    for (const int casas : {3, 1}) {
        SCOPED_TRACE(casas);
        r.Executa(QStringLiteral("UPDATE efabConfig SET nuDecimaisQtdade = '%1' WHERE cdEmpresa = 1").arg(casas));
        // The update above changes only the table; the setting has to be loaded again before the
        // form opens to reach it.
        fmrFabricaRacao.CarregaConfiguracao(q);  // the module's step of the farm load
        auto f = abre('I');
        EXPECT_EQ(f->qtRacao->vdDecimals(), casas);
    }
}

TEST_F(FormRacao, RacaoFabricadaSemFormulaNaoPodeSerEscolhida) {
    auto f = abre('I');
    mensagens.clear();
    escolhe(f->seRacao, kSemFormula);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Operação não permitida. \rRação SEM fórmula registrada.")});
    // After the refusal the field is emptied, so the ration cannot stay chosen, and the button for
    // the formula stays hidden.
    EXPECT_TRUE(f->seRacao->text().trimmed().isEmpty());
    EXPECT_TRUE(f->btDados->isHidden());
}

TEST_F(FormRacao, ConsumoDaFabricadaProduzJuntoEFaltaDeIngredienteDesfazTudo) {
    ConfiguracaoFabrica.ControlaEstoqueRacao = true;
    QList<TItemSemEstoque> faltas;
    bool mostrou = false;
    auto f = abre('I');
    // Replaces the form's own hook, so the shortage list is captured without a question or a
    // report. The captured variables are declared before the form and therefore outlive it.
    f->MostraIngredientesSemEstoque = [&](const QList<TItemSemEstoque>& l) {
        mostrou = true;
        faltas = l;
    };
    escolhe(f->seRacao, FabricaTeste::kFabricada);
    // the formula's batch weight comes as the quantity, its lines as bars
    EXPECT_DOUBLE_EQ(f->qtRacao->GetValor(), 1000);
    EXPECT_EQ(f->tcFormula->Categorias(), (QStringList{QStringLiteral("MILHO"), QStringLiteral("NUCLEO A")}));
    ASSERT_EQ(f->tcFormula->Series().size(), 1);
    EXPECT_EQ(f->tcFormula->Series().first().valores, (QList<double>{600, 400}));

    // no stock of its own: made by consumption, only its ingredients count
    ASSERT_EQ(lanca(*f, FabricaTeste::kFabricada, 500), QString());
    const int consumo = ultimoConsumo();
    // The production is tied to the consumption that caused it through cdOrigemLancamento, and
    // there must be exactly one.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE flTipoLancamento = 'P' AND flGeradoAutomatico = 'S' "
                                     "AND cdOrigemLancamento = %1")
                          .arg(consumo)),
              1);
    // MILHO is 600 of each 1000 kg, so 500 kg take 300, which leaves 700 of an initial 1000.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdIngrediente = 1")).toDouble(), 700);
    EXPECT_FALSE(mostrou);

    // 2000 kg need 1200 of MILHO, 700 left: nothing of this launch stays
    const int antes = lancamentos();
    // An empty text does not mean success here: the shortage goes to the hook instead of a
    // message. The flag and the row count below prove that the launch was undone.
    EXPECT_EQ(lanca(*f, FabricaTeste::kFabricada, 2000), QString());
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(lancamentos(), antes);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdIngrediente = 1")).toDouble(), 700);
    // every controlled line is listed, the short one marked
    QList<TItemSemEstoque> curtos;
    for (const TItemSemEstoque& i : faltas)
        if (i.falta) curtos << i;
    ASSERT_EQ(curtos.size(), 1);
    EXPECT_EQ(curtos.first().nome, QStringLiteral("MILHO"));
    // The need is the formula line scaled to the launch, 600 / 1000 * 2000 = 1200, compared with a
    // tolerance because it is a floating point result.
    EXPECT_NEAR(curtos.first().necessario, 1200, 1e-6);
    EXPECT_NEAR(curtos.first().estoque, 700, 1e-6);
    EXPECT_TRUE(ContextoLancamentoRacao.cdUltimaProducaoAutomatica.isEmpty());
}

TEST_F(FormRacao, FaltaDeIngredientePerguntaSeMostraALista) {
    // the form's own hook: the mill's question, and nothing previewed on "Não"
    auto f = abre('I');
    // Set before the launch, because the question is asked while Confirma is running.
    resposta = 7;
    EXPECT_EQ(lanca(*f, FabricaTeste::kFabricada, 2000), kPerguntaIngredientesSemEstoque);
    // The wording is pinned separately, since comparing against the constant alone would accept a
    // changed text.
    EXPECT_EQ(kPerguntaIngredientesSemEstoque,
              QStringLiteral("Não existe estoque suficiente para esta produção.\r\rDeseja visualizar os items de estoque que faltam?"));
}

TEST_F(FormRacao, FormulaEmGradeFicaParaAProximaAbertura) {
    {
        // The inner block closes and destroys the first form before the settings are read and a
        // second form is opened.
        auto f = abre('I');
        f->daLancamento->SetData(kData);
        escolhe(f->seRacao, FabricaTeste::kFabricada);
        ASSERT_FALSE(f->btDados->isHidden());
        // The panel starts hidden because SetUp stored "N" in ExibirFormula; the button then shows
        // it, and the settings checked after the close must reflect that.
        EXPECT_TRUE(f->pnFormula->isHidden());
        f->btDadosClick();
        EXPECT_FALSE(f->pnFormula->isHidden());
        captura(f.get(), QStringLiteral("racao_formula_grafico"));
        f->btAlternarVisualizacaoClick();
        EXPECT_EQ(f->PageControl1->currentWidget(), f->tabGrade);
        f->close();
    }
    EXPECT_EQ(LeIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ModoVisualFormula")), QStringLiteral("G"));
    EXPECT_EQ(LeIniSistema(QStringLiteral("Fabrica"), QStringLiteral("ExibirFormula")), QStringLiteral("S"));
    auto f = abre('I');
    // No ration is chosen in this second form, so the grid can only come from the stored view.
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tabGrade);
}

TEST_F(FormRacao, LoteFixoEEscondidoNosDesclassificadosENoHospital) {
    const struct Caso {
        const char* nome;
        int fase;
        qint64 lote;
    } casos[] = {{"declassified", 7, LoteDesclassificadosDaGranja(1)}, {"hospital", 9, LoteHospitalDaGranja(1)}};
    // One purchase of 100 covers both cases, as each consumes 10.
    compra(FabricaTeste::kPronta, 100, QDate(2025, 5, 1));
    for (const Caso& c : casos) {
        r.InsereLote(int(c.lote), c.fase == 9 ? QStringLiteral("H") : QStringLiteral("7"));
        auto f = Abre<TLote>("TfmrLancRacaoLote", 'I', {}, c.fase);
        ASSERT_TRUE(f) << c.nome;
        EXPECT_TRUE(f->seLote->isHidden()) << c.nome;
        EXPECT_TRUE(f->stLote->isHidden()) << c.nome;
        // The field is hidden but must still hold the lot's code, because the launch below is
        // confirmed without choosing a lot.
        EXPECT_EQ(CodigoEscolhido(f->seLote, "cdLote").toLongLong(), c.lote) << c.nome;
        ASSERT_EQ(lanca(*f, FabricaTeste::kPronta, 10), QString()) << c.nome;
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdLote FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(ultimoConsumo())), c.lote)
            << c.nome;
        EXPECT_EQ(inteiro(QStringLiteral("SELECT cdFase FROM efabLancamentoRacao WHERE cdLancamentoRacao = %1").arg(ultimoConsumo())), c.fase)
            << c.nome;
    }
}

class ManejoRacao : public TTesteManejoFormulario {};

TEST_F(ManejoRacao, ItensDeRacaoAbremOsFormularios) {
    // The item code is joined as text, not added: the phase prefix followed by the digit 6, read
    // back as a number.
    const int creche = QStringLiteral("%1%2").arg(PrefixoFaseLote(4)).arg(6).toInt();
    const struct Caso {
        int fase, item;
        bool lote;
    } casos[] = {{0, 9, false}, {2, 36, false}, {4, creche, true}};
    for (const Caso& c : casos) {
        auto h = manejo(c.fase, c.item);
        mensagens.clear();
        // The checks on the form sit inside the callback, so this flag proves that they ran at
        // all.
        bool aberto = false;
        if (c.lote)
            EXPECT_TRUE(usa<TLote>(h->spIncluir, [&](TLote& f) {
                aberto = true;
                EXPECT_EQ(f.cdFase, c.fase);
            })) << c.fase;
        else
            EXPECT_TRUE(usa<TBase>(h->spIncluir, [&](TBase& f) {
                aberto = true;
                EXPECT_EQ(f.cdFase, c.fase);
                // A lot form is also a TBase, so the object name confirms that the plain base
                // window was opened.
                EXPECT_EQ(f.objectName(), QStringLiteral("fmrLancRacaoBase"));
            })) << c.fase;
        EXPECT_TRUE(aberto) << c.fase;
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << c.fase;
    }
}

}  // namespace
