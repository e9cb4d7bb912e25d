// The global sales report and the feed change map printed from the report centre on the herd
// fixture: the pages' options, the template each choice prints with and the printed rows and
// totals read back from the PDF.
#include "reports/centre/LancadoresVendas.h"
#include "reports/centre/TfmrRelManejo.h"
#include "core/db/vdQuery.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "core/util/SenhaUsuario.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/EntradaMenu.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrMenu.h"

#include <QAction>

#include "JanelaRelManejoTeste.h"

namespace {

// ---------------------------------------------------------------- rules without a window

struct TCasoModeloVenda {
    const char* nome;
    // The pair follows the page's radio groups: `tipo` 0 is the complete report and 1 the summary,
    // `agrupamento` 0 groups by phase and 1 by buyer. `vendas()` passes the same numbers on as
    // item indexes.
    int tipo, agrupamento;
    const char* modelo;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as the raw bytes of the struct.
void PrintTo(const TCasoModeloVenda& c, std::ostream* os) { *os << c.nome; }
class ModeloVendaGlobalCaso : public ::testing::TestWithParam<TCasoModeloVenda> {};
TEST_P(ModeloVendaGlobalCaso, PorTipoEAgrupamento) {
    EXPECT_EQ(ModeloVendaGlobal(GetParam().tipo, GetParam().agrupamento), QString::fromLatin1(GetParam().modelo));
}
INSTANTIATE_TEST_SUITE_P(LancadoresVendas, ModeloVendaGlobalCaso,
                         ::testing::Values(TCasoModeloVenda{"CompletoFase", 0, 0, "mrVendaGlobalCompletoFase.rtm"},
                                           TCasoModeloVenda{"CompletoComprador", 0, 1, "mrVendaGlobalCompletoComprador.rtm"},
                                           TCasoModeloVenda{"ResumidoFase", 1, 0, "mrVendaGlobalResumidoFase.rtm"},
                                           TCasoModeloVenda{"ResumidoComprador", 1, 1, "mrVendaGlobalResumidoComprador.rtm"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The argument is the item index of `rgMapaRacaoOrdenacao`; `MapaDeTrocaEmCadaOrdem` checks the
// same three templates through the window.
TEST(LancadoresVendas, ModeloDoMapaPorOrdem) {
    EXPECT_EQ(ModeloMapaRacao(0), QStringLiteral("mrMapaRacaoPorData.rtm"));
    EXPECT_EQ(ModeloMapaRacao(1), QStringLiteral("mrMapaRacaoPorRacao.rtm"));
    EXPECT_EQ(ModeloMapaRacao(2), QStringLiteral("mrMapaRacaoPorLote.rtm"));
}

TEST(LancadoresVendas, IdadeMediaDoComprador) {
    // With a comma in the text the dot groups thousands: 1982 / 12 = 165,17, printed with one
    // decimal as 165,2. These are the sums that `ResumidoPorComprador` reaches for its buyer.
    EXPECT_EQ(IdadeMediaComprador(QStringLiteral("1.982,00"), QStringLiteral("12")), QStringLiteral("165,2"));
    // Without a comma the dot is the decimal separator: 361.5 / 2 = 180.75, which rounds to 180,8.
    // Reading it as a thousands dot would give 1807,5.
    EXPECT_EQ(IdadeMediaComprador(QStringLiteral("361.5"), QStringLiteral("2")), QStringLiteral("180,8"));
    // no divisor above 0: "0"
    for (const char* divisor : {"0", "", "-3", "n/d"}) EXPECT_EQ(IdadeMediaComprador(QStringLiteral("100"), QLatin1String(divisor)), QStringLiteral("0")) << divisor;
}

// ---------------------------------------------------------------- the window

// The sales of January to March 2025 on farm 1: M1 (1470 for 210 kg), lot 1 to the buyer, to farm
// 2's lot 70 and without buyer, and a death of lot 1 sold for 300 (finance row on account 7).
void venda(TRebanhoTeste& r, const QDate& data, int qt, double peso, double valor, const QDate& nascimento, int entidade, int granja = 0,
           int lote2 = 0) {
    // Callers pass a positive head count and the movement stores it negative, because a sale takes
    // animals out of the lot. The entry of lot 60 further down uses a positive quantity.
    TMovimentoTeste m{r.Lote1, 6, QStringLiteral("V"), data, -qt, nascimento};
    m.peso = peso;
    m.tipoVenda = QStringLiteral("N");
    m.lote2 = lote2;
    const int k = r.InsereMovimento(m);
    // Value, buyer and farm are written afterwards, on the key that `InsereMovimento` returned. A
    // 0 for buyer or farm becomes SQL NULL, so "no buyer" is stored as an absent reference and not
    // as entity 0.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = %1, cdEntidade = %2, cdGranja = %3 WHERE cdMovAnimais = %4")
                  .arg(valor)
                  .arg(entidade ? QString::number(entidade) : QStringLiteral("NULL"))
                  .arg(granja ? QString::number(granja) : QStringLiteral("NULL"))
                  .arg(k));
}

// The expected totals of the tests below are sums over these rows, so a changed weight, value or
// date has to be carried into them. Each birth date lies 180 days before its movement, which makes
// the printed age 180,0 (6 September 2024 to 5 March 2025, for example).
void InsereVendas(TRebanhoTeste& r) {
    r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (801, 'FRIGORIFICO A')"));
    r.InsereLote(70, QStringLiteral("A"), {}, 2);
    venda(r, QDate(2025, 3, 5), 10, 1000, 8000, QDate(2024, 9, 6), 801);
    venda(r, QDate(2025, 3, 10), 5, 600, 4200, QDate(2024, 9, 11), 0, 2, 70);
    venda(r, QDate(2025, 3, 15), 5, 500, 3000, QDate(2024, 9, 16), 0);
    // The death carries only a weight. Its price comes from the finance row inserted next, which
    // points back to it through `cdOrigemMovimento`: 300 for 100 kg gives the 3,000 per kg
    // expected in the report.
    TMovimentoTeste m{r.Lote1, 6, QStringLiteral("O"), QDate(2025, 3, 18), -1, QDate(2024, 9, 19)};
    m.peso = 100;
    const int morte = r.InsereMovimento(m);
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEntidade, cdEmpresa, vlMovimento, dtMovimento, "
                             "cdOrigemMovimento) VALUES (9001, 7, 801, 1, 300, '2025-03-20', %1)")
                  .arg(morte));
    // The sale of M1 already exists in the herd fixture, so it is completed and not inserted. 1470
    // over its 210 kg gives the round 7,000 per kg.
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N', Valor = 1470, cdEntidade = 801 WHERE cdVenda = %1").arg(r.VendaM1));
    // The cycle count stands in for M1's age in the buyer's average: (1800 + 180 + 2) / 12 =
    // 165,2.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(r.M1));
}

// Drives the report window as a user would: `escolhe` opens a page, `vendas` fills in the sales
// options, `visualiza` presses the preview button and returns the text of the printed PDF, and
// `temLinha` looks for a row in that text.
class LancadoresVendasJanela : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        InsereVendas(r);
    }
    // Uses the window already held in `janela` and opens one only when there is none, so a test
    // can call it repeatedly. Context that shapes the page, such as `ContextoGranja`, is therefore
    // set before the first call.
    TfmrRelManejo& escolhe(int item) {
        TfmrRelManejo& f = janela ? *janela : abre();
        f.btGeral->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    // Takes the document from the preview hook and reads it back through a PDF file. The counter
    // is zeroed first: if the window refuses to print, the hook does not run and an empty string
    // is returned, although `doc` may still hold an earlier report.
    QString visualiza(TfmrRelManejo& f) {
        previas = 0;
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
    }
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        // `findChild` matches both class and object name, so a control that was renamed or changed
        // type shows up here under the name that was asked for.
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // The quarter covers every sale of the fixture. The usable deaths are ticked explicitly
    // because they are off by default, as the menu test at the end relies on.
    TfmrRelManejo& vendas(int tipo, int grupo) {
        TfmrRelManejo& f = escolhe(78);
        controle<TvdDate>(f, "dtInicialVG")->SetData(QDate(2025, 1, 1));
        controle<TvdDate>(f, "dtFinalVG")->SetData(QDate(2025, 3, 31));
        controle<TvdCheckBox>(f, "cbMorteAproveitavelVG")->SetChecked(true);
        controle<TvdRadioGroup>(f, "rgTipoVG")->SetItemIndex(tipo);
        controle<TvdRadioGroup>(f, "rgGrupoVG")->SetItemIndex(grupo);
        return f;
    }
    // True when the pieces stand on one text line in the given order, with anything between them.
    // {"Total:", "5", "600,00"} becomes `Total:[^\n]*5[^\n]*600,00`. Escaping keeps the dot of
    // "2.200,00" literal. A piece also matches inside a longer number, so the longer values are
    // what identify a row.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }

    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

TEST_F(LancadoresVendasJanela, PeriodoPadraoDozeMesesInteiros) {
    // A reference date in mid-month shows that the running month is left out: from 15/12/2026 the
    // period ends on 30/11/2026 and starts twelve whole months earlier, on 01/12/2025.
    DefineDataReferencia(QDate(2026, 12, 15));
    TfmrRelManejo& f = escolhe(78);
    EXPECT_EQ(controle<TvdDate>(f, "dtInicialVG")->GetData(), QDate(2025, 12, 1));
    EXPECT_EQ(controle<TvdDate>(f, "dtFinalVG")->GetData(), QDate(2026, 11, 30));
}

TEST_F(LancadoresVendasJanela, CompletoPorFase) {
    TfmrRelManejo& f = vendas(0, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), QStringLiteral("mrVendaGlobalCompletoFase.rtm"));
    EXPECT_TRUE(t.contains(QStringLiteral("Vendas - Global"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/01/2025 - 31/03/2025"))) << t.toStdString();
    // the rows: M1, the lot's sales (to the buyer, to farm 2's lot 70, without buyer) and its death sold
    EXPECT_TRUE(temLinha(t, {"10/01/2025", "101", "FRIGORIFICO A", "Normal", "2", "210,00", "1.470,00", "7,000"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"05/03/2025", "LOTE 1", "FRIGORIFICO A", "Normal", "180,0", "10", "1.000,00", "100,00", "8.000,00", "8,000"}))
        << t.toStdString();
    // This sale has no buyer entity, so the destination farm and lot take the buyer's place in the
    // row.
    EXPECT_TRUE(temLinha(t, {"10/03/2025", "LOTE 1", "GRANJA 2 - LOTE 70", "Normal"})) << t.toStdString();
    // The row is dated by the finance entry, 20/03/2025, and not by the death two days before.
    EXPECT_TRUE(temLinha(t, {"20/03/2025", "LOTE 1", "FRIGORIFICO A", "Morte Aprov.", "1", "100,00", "300,00", "3,000"})) << t.toStdString();
    // finishing: 21 animals, 2.200 kg, 15.500; weighted 2200/21 kg and 15500/2200 per kg
    EXPECT_TRUE(temLinha(t, {"Total:", "21", "2.200,00", "15.500,00"})) << t.toStdString();
    // The averages come from the totals, not from the rows: the mean of the four prices 8, 7, 6
    // and 3 would be 6,000 where 15500 / 2200 gives 7,045.
    EXPECT_TRUE(t.contains(QStringLiteral("104,76"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("7,045"))) << t.toStdString();
    // the farm: 2410 kg over 22 animals, 16970 over 2410 kg
    EXPECT_TRUE(temLinha(t, {"Total geral:", "22", "2.410,00", "16.970,00"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("109,55"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("7,041"))) << t.toStdString();
}

TEST_F(LancadoresVendasJanela, ResumidoPorComprador) {
    TfmrRelManejo& f = vendas(1, 1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), QStringLiteral("mrVendaGlobalResumidoComprador.rtm"));
    // no sale row, only the buyers' totals
    EXPECT_FALSE(t.contains(QStringLiteral("05/03/2025"))) << t.toStdString();
    // the buyer: M1, the sale and the death: 12 animals, 1.310 kg, 9.770, 9770/1310 per kg, and
    // the average age (10 x 180 + 1 x 180 + M1's 2 cycles) / 12
    EXPECT_TRUE(temLinha(t, {"Total:", "12", "1.310,00", "9.770,00"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("7,458"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("165,2"))) << t.toStdString();
    // farm 2's lot and the sale without buyer at 7 and 6 per kg
    EXPECT_TRUE(temLinha(t, {"GRANJA 2 - LOTE 70"})) << t.toStdString();
    // "Total:" with its colon does not match "Total geral:", so these lines can only be group
    // totals.
    EXPECT_TRUE(temLinha(t, {"Total:", "5", "600,00", "4.200,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Total:", "5", "500,00", "3.000,00"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("6,000"))) << t.toStdString();
}

TEST_F(LancadoresVendasJanela, SemFaseEscolhidaNadaImprime) {
    // a ticked box the farm does not show does not count
    ContextoGranja.flRecria = QStringLiteral("N");
    TfmrRelManejo& f = vendas(0, 0);
    for (TvdCheckBox* c : {f.ckReproducaoVG, f.ckMaternidadeVG, f.ckPreCrecheVG, f.ckCrecheVG, f.ckRecriaVG, f.ckTerminacaoVG}) c->SetChecked(false);
    // `isHidden` reports the widget's own hidden state, so it does not become true merely because
    // a parent is not shown. This confirms that the farm's setting removed the box before it is
    // ticked from code.
    ASSERT_TRUE(f.ckRecriaVG->isHidden());
    f.ckRecriaVG->SetChecked(true);
    mensagens.clear();
    EXPECT_TRUE(visualiza(f).isEmpty());
    // The list is compared whole, hence the clearing just before: exactly this one message may
    // appear.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione os estoques que você deseja verificar.")});
    // The hidden box stays ticked; adding one phase the farm does show is enough to print.
    f.ckTerminacaoVG->SetChecked(true);
    mensagens.clear();
    EXPECT_FALSE(visualiza(f).isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresVendasJanela, MapaDeTrocaEmCadaOrdem) {
    // The map starts from the current day, so every date of the scenario is relative to it and
    // none can be fixed.
    const QDate hoje = QDate::currentDate();
    // lot 60: 20 nursery piglets born 30 days ago; schedule: 501 from day 10, 502 from day 40, 503 from day 70
    r.InsereLote(60, QStringLiteral("4"));
    // Phase 4 ties the data together: the movement, the `cdFase` of the schedule rows and the
    // feeds' `flCreche` flag all have to agree for the lot to get these feeds.
    TMovimentoTeste m{60, 4, QStringLiteral("C"), hoje.addDays(-2), 20, hoje.addDays(-30)};
    r.InsereMovimento(m);
    const std::tuple<int, const char*, int, double> racoes[] = {{501, "INICIAL", 10, 0.5}, {502, "CRESCIMENTO", 40, 2}, {503, "FINAL", 70, 3}};
    int n = 0;
    for (const auto& [cd, nome, inicio, qt] : racoes) {
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (%1, '%2', 2)").arg(cd).arg(QLatin1String(nome)));
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flReproducao, flMaternidade, flPreCreche, flCreche, "
                                 "flRecria, flTerminacao, flMaternidadeTipoRacao) VALUES (%1, 1, 'A', 'N', 'N', 'N', 'S', 'N', 'N', 'N')")
                      .arg(cd));
        // The day ranges join end to end: 10 to 40, 40 to 70 and 70 to 100. At 30 days old the
        // piglets are inside the first, whose start has passed, which is why INICIAL must not be
        // printed.
        r.Executa(QStringLiteral("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, "
                                 "Quantidade, cdRacao) VALUES (%1, 1, 1, 4, %2, %3, %4, %5)")
                      .arg(++n)
                      .arg(inicio)
                      .arg(inicio + 30)
                      .arg(qt)
                      .arg(cd));
    }
    const auto d = [&](int dias) { return hoje.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); };
    const char* modelos[] = {"mrMapaRacaoPorData.rtm", "mrMapaRacaoPorRacao.rtm", "mrMapaRacaoPorLote.rtm"};
    // The order changes the template and not the content, so the same two rows are expected in all
    // three. The quantities are head count times daily amount: 20 x 2 = 40,00 and 20 x 3 = 60,00.
    for (int ordem = 0; ordem < 3; ++ordem) {
        TfmrRelManejo& f = escolhe(85);
        controle<TvdRadioGroup>(f, "rgMapaRacaoOrdenacao")->SetItemIndex(ordem);
        const QString t = visualiza(f);
        ASSERT_FALSE(t.isEmpty()) << ordem << mensagens.join('|').toStdString();
        EXPECT_EQ(f.Base().ModeloAtual(), QLatin1String(modelos[ordem]));
        // from today: CRESCIMENTO on day 40 (in 10 days) for the 20 piglets, then FINAL on day 70
        EXPECT_TRUE(temLinha(t, {"LOTE 60", "20", d(10), "40", "CRESCIMENTO", "40,00", d(40), "FINAL", "60,00"})) << t.toStdString();
        EXPECT_TRUE(temLinha(t, {"LOTE 60", "20", d(40), "70", "FINAL", "60,00"})) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("INICIAL"))) << t.toStdString();
    }
}

// ---------------------------------------------------------------- from the main window's menu

class VendasPeloMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object is global, so it is copied before the setters below change it and
        // put back in `TearDown`.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineFalhaLeituraAcessos(false);
        // Messages are collected and answered with 1, so no dialog waits for a user during the
        // test.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormulariosMirel();
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        UltimaFaseEscolhida() = 0;
        InsereVendas(r);
    }
    void TearDown() override {
        // The handler captures this fixture and writes to its `mensagens`, so it has to be removed
        // before the fixture is destroyed.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
        UltimaFaseEscolhida() = 0;
    }
    TvdAplicacao salvo;
    // Declared before `r`, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QStringList mensagens;
};

TEST_F(VendasPeloMenu, VendasGlobalPorFaseDeManejoRelatorios) {
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    ProcessaJanelaRelManejo();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* relatorios = AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"));
    ASSERT_NE(relatorios, nullptr);
    relatorios->trigger();
    ProcessaJanelaRelManejo();
    TfmrRelManejo* f = menu.findChild<TfmrRelManejo*>();
    ASSERT_NE(f, nullptr);
    f->btGeral->click();
    ProcessaJanelaRelManejo();
    f->SelecionaItem(78);
    ProcessaJanelaRelManejo();
    ASSERT_EQ(f->vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabVendaGlobal"));
    // Only the period is set here. Type, grouping and the usable deaths stay as the page opens, so
    // the expectations below also cover its defaults.
    f->vdPageControl1->findChild<TvdDate*>(QStringLiteral("dtInicialVG"))->SetData(QDate(2025, 1, 1));
    f->vdPageControl1->findChild<TvdDate*>(QStringLiteral("dtFinalVG"))->SetData(QDate(2025, 3, 31));
    TDocumentoRelatorio doc;
    int previas = 0;
    f->MostraPreview = [&](TfvdFormPreview2002& p) {
        doc = p.Documento();
        ++previas;
    };
    mensagens.clear();
    f->btVisualizar->click();
    ProcessaJanelaRelManejo();
    ASSERT_EQ(previas, 1) << mensagens.join(" | ").toStdString();
    QTemporaryDir pasta;
    const QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("vendas.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Vendas - Global"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/01/2025 - 31/03/2025"))) << t.toStdString();
    // without the usable deaths: M1 and the three sales of lot 1, 21 animals, 2.310 kg, 16.670
    EXPECT_FALSE(t.contains(QStringLiteral("Morte Aprov."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("GRANJA 2 - LOTE 70"))) << t.toStdString();
    // The farm total of `CompletoPorFase` less the death: 22 - 1 animals, 2410 - 100 kg and 16970
    // - 300. The pattern is written by hand, so its dots are escaped here.
    const QRegularExpression total(QStringLiteral("Total geral:[^\\n]*21[^\\n]*2\\.310,00[^\\n]*16\\.670,00"));
    EXPECT_TRUE(t.contains(total)) << t.toStdString();
}

}  // namespace
