// The lot cards and the production-cost statement printed from the report centre as a user
// prints them (item chosen, page filled, Visualizar, the previewed document read back from PDF),
// and the rules they decide without a window (the cost period, letters, templates, phase
// columns and amount texts).
#include "reports/centre/CatalogoRelManejo.h"
#include "reports/centre/LancadoresLotes.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

// ---------------------------------------------------------------- rules without a window

namespace {

// One row gives the typed year, a fixed date standing for today, and the first and last day
// expected. Passing today in keeps the outcome independent of the machine's clock.
struct CasoPeriodo {
    const char* nome;
    int ano;
    QDate hoje, inicio, fim;
};
class PeriodoCusto : public ::testing::TestWithParam<CasoPeriodo> {};

// A year already past is taken whole. The current year ends with the last complete month: typed
// 2026 on 05/03/2026 gives 01/01 to 28/02. Two days of the current year still give all of it: a
// date in January, when no month is complete yet, and 31 December, when the year itself is.
TEST_P(PeriodoCusto, AnoDigitado) {
    const CasoPeriodo& c = GetParam();
    const auto p = PeriodoAnoCustoProducao(c.ano, c.hoje);
    EXPECT_EQ(p.first, c.inicio);
    EXPECT_EQ(p.second, c.fim);
}

// The trailing lambda turns nome into the test's name, so a new row needs a unique one made of
// letters, digits or underscores. The leap-year row guards the month end being worked out from the
// calendar: on 01/03/2024 the period must stop at 29/02, not 28/02.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodoCusto,
    ::testing::Values(CasoPeriodo{"AnoCorrenteEmJaneiroTodoOAno", 2026, QDate(2026, 1, 20), QDate(2026, 1, 1), QDate(2026, 12, 31)},
                      CasoPeriodo{"AnoCorrenteEmMarcoAteFevereiro", 2026, QDate(2026, 3, 5), QDate(2026, 1, 1), QDate(2026, 2, 28)},
                      CasoPeriodo{"AnoBissextoEmMarco", 2024, QDate(2024, 3, 1), QDate(2024, 1, 1), QDate(2024, 2, 29)},
                      CasoPeriodo{"AnoCorrenteEmDezembroAteNovembro", 2026, QDate(2026, 12, 15), QDate(2026, 1, 1), QDate(2026, 11, 30)},
                      CasoPeriodo{"UltimoDiaDoAnoTodoOAno", 2026, QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)},
                      CasoPeriodo{"AnoPassadoInteiro", 2025, QDate(2026, 3, 5), QDate(2025, 1, 1), QDate(2025, 12, 31)}),
    [](const auto& i) { return std::string(i.param.nome); });

// The view (visao) counts for grouping 2 alone, where 0, 1 and 2 give M, T and S. The first two
// rows pass a view other than 0 on purpose: the general one has view 2 and must still give G, not
// S.
struct CasoLetra {
    const char* nome;
    int agrupamento, visao;
    char letra;
    const char* modelo;
};
class LetraCusto : public ::testing::TestWithParam<CasoLetra> {};

TEST_P(LetraCusto, LetraEModelo) {
    const CasoLetra& c = GetParam();
    // The template is looked up with the letter just computed, not with the row's own, so the two
    // functions are checked as the chain in which they work together.
    const QChar l = LetraAgrupamentoCusto(c.agrupamento, c.visao);
    EXPECT_EQ(l, QLatin1Char(c.letra));
    EXPECT_EQ(ModeloCustoProducao(l), QString::fromLatin1(c.modelo));
}

INSTANTIATE_TEST_SUITE_P(Casos, LetraCusto,
                         ::testing::Values(CasoLetra{"Geral", 0, 2, 'G', "mrCustoProducaoGeral.rtm"},
                                           CasoLetra{"PorFase", 1, 1, 'F', "mrCustoProducaoFase.rtm"},
                                           CasoLetra{"PorMes", 2, 0, 'M', "mrCustoProducaoMensal.rtm"},
                                           CasoLetra{"PorTrimestre", 2, 1, 'T', "mrCustoProducaoTrimestral.rtm"},
                                           CasoLetra{"PorSemestre", 2, 2, 'S', "mrCustoProducaoSemestral.rtm"}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(RegrasCusto, TipoDoRelatorioEModeloDesconhecido) {
    EXPECT_EQ(LetraTipoCusto(0), QLatin1Char('R'));
    EXPECT_EQ(LetraTipoCusto(1), QLatin1Char('C'));
    // An unknown letter yields an empty name, not some default template, so a caller can tell that
    // there is nothing to print.
    EXPECT_TRUE(ModeloCustoProducao(QLatin1Char('X')).isEmpty());
}

// The six flags and the six results share the phase's index, while the position on paper counts
// the shown phases alone. With n shown, the step is 185 div n, the width is that step less 5, and
// the left edge is 58.738 plus the step times the number of shown phases before it.
TEST(RegrasCusto, ColunasDasFases) {
    // only finishing: one column 180 mm wide at 58.738 mm
    auto c = ColunasFasesCusto({false, false, false, false, false, true});
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(c[k].visivel) << k;
    ASSERT_TRUE(c[5].visivel);
    EXPECT_DOUBLE_EQ(c[5].esquerda, 58.738);
    EXPECT_DOUBLE_EQ(c[5].largura, 180.0);
    // nursery and finishing: 185 div 2 = 92, the second column one width to the right
    c = ColunasFasesCusto({false, false, false, true, false, true});
    // Nursery keeps index 3 but takes the first place on paper, since the three phases before it
    // are off. The width is 92 - 5 = 87.
    EXPECT_DOUBLE_EQ(c[3].esquerda, 58.738);
    EXPECT_DOUBLE_EQ(c[3].largura, 87.0);
    EXPECT_DOUBLE_EQ(c[5].esquerda, 58.738 + 92);
    // all six: 30 mm each, integer division
    c = ColunasFasesCusto({true, true, true, true, true, true});
    // Here 185 div 6 = 30, so the sixth column starts five steps in, at +150, and is 30 - 5 = 25
    // wide. A real division would give 30.83 and shift the later columns.
    EXPECT_DOUBLE_EQ(c[5].esquerda, 58.738 + 150);
    EXPECT_DOUBLE_EQ(c[5].largura, 25.0);
    // none: no column at all, and no division by zero
    c = ColunasFasesCusto({});
    for (const TColunaFaseCusto& x : c) EXPECT_FALSE(x.visivel);
}

// One amount as the report hands it over: its text, its number, the format set for it and whether
// values are per kg. The last field is the text expected on paper.
struct CasoValor {
    const char* nome;
    const char* texto;
    double valor;
    const char* formato;
    bool porKg;
    const char* esperado;
};
class ValorCusto : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorCusto, Texto) {
    const CasoValor& c = GetParam();
    EXPECT_EQ(TextoValorCusto(QString::fromUtf8(c.texto), c.valor, QString::fromLatin1(c.formato), c.porKg), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorCusto,
                         ::testing::Values(CasoValor{"Vazio", "", 0, "", false, " - "}, CasoValor{"Zero", "0", 0, "", false, " - "},
                                           CasoValor{"ZeroComVirgula", "0,00", 0, "#,##0.00", true, " - "},
                                           CasoValor{"TotalDuasCasas", "1234,5", 1234.5, "", false, "1.234,50"},
                                           CasoValor{"PorKgTresCasas", "1,5", 1.5, "", true, "1,500"},
                                           CasoValor{"FormatoProprio", "12,3456", 12.3456, "0.0", true, "12,3"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The note appears when the first argument is true and the weight option is 0 or 1; option 3 gives
// no note. In option 1 the names passed in are set in lower case inside the sentence, so Machos
// and Cevados come out as machos and cevados.
TEST(RegrasCusto, SumarioDoPeso) {
    EXPECT_TRUE(SumarioPesoCustoProducao(false, 0, QStringLiteral("Reprodutores"), QStringLiteral("Terminados")).isEmpty());
    EXPECT_EQ(SumarioPesoCustoProducao(true, 0, QStringLiteral("Reprodutores"), QStringLiteral("Terminados")),
              QStringLiteral("**  O custo de produção foi calculado considerando o peso de venda de todos os animais (inclusive matrizes "
                             "e reprodutores)"));
    EXPECT_EQ(SumarioPesoCustoProducao(true, 1, QStringLiteral("Machos"), QStringLiteral("Cevados")),
              QStringLiteral("**  O custo de produção foi calculado considerando o peso de venda apenas dos leitões/cevados (sem contar "
                             "matrizes e machos)"));
    EXPECT_TRUE(SumarioPesoCustoProducao(true, 3, QStringLiteral("Machos"), QStringLiteral("Cevados")).isEmpty());
}

// ---------------------------------------------------------------- printed from the window

// Lot 70, finishing: 100 pigs bought on 10/01/2024 for 2 000, fed 3 000 kg of the finishing
// ration at 1.00 on 01/02/2024, sold on 10/04/2024 for 6 000 with 2 500 kg.
class LancadoresLotes : public TJanelaRelManejoTeste {
protected:
    // These rows fix the result that the tests below expect: income 6 000, expense 2 000 for the
    // animals plus 3 000 kg x 1.00 of feed = 5 000, profit 1 000. Changing an amount here changes
    // the expected texts of the cards, the history and the cost statement.
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        r.InsereLote(70, QStringLiteral("F"));
        // The movement goes in without its value, so the key returned is used straight away to
        // write the 2 000 paid.
        const int compra = movimento("C", QDate(2024, 1, 10), 100, 2500);
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 2000 WHERE cdMovAnimais = %1").arg(compra));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "vlUnitario) VALUES (801, 1, '2024-01-05', 'C', 3000, 1)"));
        // Feed used is stored as a negative quantity. The row has no price of its own: it points
        // through cdOrigemLancamento to purchase 801, whose unit value is 1.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdFase, cdLote, cdOrigemLancamento) VALUES (802, 1, '2024-02-01', 'U', -3000, 6, 70, 801)"));
        // the finishing ration the feed was
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flIntegradora) VALUES (901, 'TERMINACAO', 2, 'N')"));
        // There is no WHERE, so the purchase and the use both get the ration. It has to run after
        // the two feed rows are inserted.
        r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET cdRacao = 901"));
        // Animals leaving the lot carry a negative quantity, while the weight stays positive as it
        // does for the purchase.
        const int venda = movimento("V", QDate(2024, 4, 10), -100, 2500, "N");
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 6000 WHERE cdMovAnimais = %1").arg(venda));
    }
    // Adds a movement of lot 70 in phase 6 and returns its key. The weight is that of the whole
    // movement, not of one animal: 2 500 for 100 head is 25 kg each.
    int movimento(const char* tipo, const QDate& data, int quantidade, double peso, const char* venda = "") {
        TMovimentoTeste m;
        m.lote = 70;
        m.fase = 6;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = QDate(2023, 11, 1);
        m.peso = peso;
        m.tipoVenda = QString::fromLatin1(venda);
        return r.InsereMovimento(m);
    }
    // A vaccine bought at 4.00 the dose and 2 doses given to lot 70 (their cost left at 0 until
    // the stock costs are recomputed).
    int vacinaNoLote() {
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, relacaoUnidade, flSituacao) VALUES (911, 'VAC LOTE', 'V', 1, 'A')"));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                                 "vlUnitario) VALUES (9111, 1, 911, '2024-01-02', 'C', 10, 4)"));
        // The use starts with a cost of 0 so that a recomputation shows: taken from purchase 9111
        // it becomes 4.00 a dose, or 8.00 for the two.
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                                 "vlCustoAtual, cdFase, cdLote) VALUES (9112, 1, 911, '2024-02-01', 'U', -2, 0, 6, 70)"));
        // The key of the use, not of the purchase, because the tests read back the cost held in
        // that row.
        return 9112;
    }

    // Chooses a report as a user does, first the phase button and then the tree item, with pending
    // events processed after both. It returns a reference, which rules out the ASSERT macros, so a
    // wrong item is recorded and the test goes on.
    TfmrRelManejo& escolhe(int item, QAbstractButton* TfmrRelManejo::*fase) {
        // An open window is used again. CustosRecalculados belongs to the window, so a test that
        // prints twice sees the state left by its first print.
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    // The lot card of lot 70 of the kind given, with or without financial information.
    QString fichaDoLote(int tipo, bool financeiras) {
        TfmrRelManejo& f = escolhe(61, &TfmrRelManejo::btTerminacao);
        // The kind is 0 for the summary card, 1 for the complete one and 2 for the one with
        // movements.
        f.rgFicha->SetItemIndex(tipo);
        f.ckInformacoesFinanceiras->SetChecked(financeiras);
        // The search returns 0 when the lot is found. On failure the window's messages are added
        // to the output.
        EXPECT_EQ(f.seLoteFicha->PesquisaCodigo(QStringLiteral("70")), 0) << mensagens.join('|').toStdString();
        return visualiza(f);
    }
    // Presses Visualizar with a hook that copies the previewed document into doc, then reads the
    // text back from the PDF written from it. An empty result means that no preview opened. In
    // that case doc still holds the report printed before, so check the text before looking at
    // items.
    QString visualiza(TfmrRelManejo& f) {
        // Reset before the click, otherwise a refused print would count the preview of an earlier
        // call as its own.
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
    // Looks for a control by type and object name anywhere below the page control. The name must
    // match the form's, since callers use the pointer directly; a miss is recorded with the name
    // that was asked for.
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // The pieces must stand in this order within one line of text, because the joining pattern
    // does not cross a line break. They are escaped so that the dot in 6.000,00 matches a dot and
    // nothing else. A piece may also match inside a longer number, so 100 is found in 1000.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }
    // The printed items with the given name, on all pages, for checks the text cannot give, such
    // as colour or bold. The pointers lead into doc and are valid until the next print replaces
    // it.
    QList<const TItemPagina*> itens(const QString& nome) const {
        QList<const TItemPagina*> l;
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.nome == nome) l << &i;
        return l;
    }
    // Reads the stored cost from the table, which shows a recomputation, or its absence, even when
    // the card does not print the vaccine.
    double custoVacina(int lancamento) {
        TvdQuery q(&r.Conexao());
        q.SQL() = QStringList{QStringLiteral("SELECT vlCustoAtual FROM emrLancamentoVacina WHERE cdLancamentoVacina = %1").arg(lancamento)};
        q.Open();
        return q.FieldByName(QStringLiteral("vlCustoAtual")).AsFloat();
    }
    // The cost page filled for 2024 with the grouping, the report type and the value type.
    TfmrRelManejo& custo(int agrupamento, int tipo, int tipoValor = 0) {
        TfmrRelManejo& f = escolhe(74, &TfmrRelManejo::btGeral);
        controle<TvdRadioGroup>(f, "rgAgrupamentoCustoProducao")->SetItemIndex(agrupamento);
        controle<TvdRadioGroup>(f, "rgTipoCustoProducao")->SetItemIndex(tipo);
        controle<TvdRadioGroup>(f, "rgTipoValorDeCusto")->SetItemIndex(tipoValor);
        // Both the dates and the year are filled because the grouping decides which is read: 0 and
        // 1 use the period, 2 uses the typed year.
        controle<TvdDate>(f, "edInicioCusto")->SetData(QDate(2024, 1, 1));
        controle<TvdDate>(f, "edFimCusto")->SetData(QDate(2024, 12, 31));
        f.edAnoCusto->setText(QStringLiteral("2024"));
        ProcessaJanelaRelManejo();
        return f;
    }

    // The directory is removed together with the fixture. The PDF inside it is overwritten by the
    // next print, so its text has to be taken at once, as visualiza does.
    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

TEST_F(LancadoresLotes, FichaCompletaComInformacoesFinanceiras) {
    const QString t = fichaDoLote(1, true);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LOTE 70"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Receita total", "6.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Despesa total", "5.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Lucro", "1.000,00"})) << t.toStdString();
    const auto lucro = itens(QStringLiteral("ppDBEcoLucro"));
    // One item and no more is required before lucro[0] is read; without it the colour check would
    // index an empty list.
    ASSERT_EQ(lucro.size(), 1);
    EXPECT_EQ(lucro[0]->cor, QColor(Qt::black));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresLotes, PrejuizoEmVermelho) {
    // The filter on type V leaves the purchase at 2 000. Income 4 000 less expense 5 000 gives -1
    // 000, and the sign is what turns the figure red.
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = 4000 WHERE cdLote = 70 AND flTipo = 'V'"));
    const QString t = fichaDoLote(1, true);
    EXPECT_TRUE(temLinha(t, {"Lucro", "-1.000,00"})) << t.toStdString();
    const auto lucro = itens(QStringLiteral("ppDBEcoLucro"));
    ASSERT_EQ(lucro.size(), 1);
    EXPECT_EQ(lucro[0]->cor, QColor(Qt::red));
}

struct CasoFicha {
    const char* nome;
    int tipo;
    bool financeiras;
    const char* presente;  // a text the card shows
    const char* ausente;   // a text it must not show
};
// The window fixture already brings in the test base class, so the parameter comes through
// WithParamInterface. TestWithParam would add that base a second time.
class FichasDoLote : public LancadoresLotes, public ::testing::WithParamInterface<CasoFicha> {};

TEST_P(FichasDoLote, TipoEOpcoes) {
    const CasoFicha& c = GetParam();
    const QString t = fichaDoLote(c.tipo, c.financeiras);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LOTE 70")));
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.presente))) << t.toStdString();
    // An empty string is contained in any text, so a row with nothing to rule out must skip this
    // check or it would fail.
    if (*c.ausente) EXPECT_FALSE(t.contains(QString::fromUtf8(c.ausente))) << t.toStdString();
}

// The financial result depends on the option and not on the kind of card alone: kind 2 appears
// twice, without Receita total when the box is off and with it when the box is on.
INSTANTIATE_TEST_SUITE_P(
    Casos, FichasDoLote,
    ::testing::Values(CasoFicha{"ResumidaSemResultadoNemMovimentos", 0, false, "Terminação", "Movimentação de estoque do lote"},
                      CasoFicha{"CompletaSemFinanceiroNaoMostraResultado", 1, false, "Ração consumida (kg)", "Receita total"},
                      CasoFicha{"DeMovimentacaoComOsMovimentos", 2, false, "Venda normal", "Receita total"},
                      CasoFicha{"DeMovimentacaoComFinanceiro", 2, true, "Receita total", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(LancadoresLotes, FichaSemLotePedeOLote) {
    TfmrRelManejo& f = escolhe(61, &TfmrRelManejo::btTerminacao);
    f.rgFicha->SetItemIndex(1);
    // The box is ticked so that a recomputation would be due. The flag still being false at the
    // end proves that the missing lot stops the print before the costs are touched.
    f.ckInformacoesFinanceiras->SetChecked(true);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Lote\" é obrigatório.")});
    EXPECT_FALSE(f.CustosRecalculados) << "nothing ran";
}

TEST_F(LancadoresLotes, FichaDoLoteDaMaternidadeComAsMatrizes) {
    // M1's litter, 10 piglets born on 20/03/2024 and 60 kg, weaned into lot 70 on 10/04/2024
    const int k = r.InsereMovDesmame(r.DesmM1C1, QDate(2024, 4, 10), 10);
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdLote = 70, dtNascimento = '2024-03-20', Peso = 60 WHERE cdMovAnimais = %1").arg(k));
    // The weaning points back to the movement, which ties the piglets entering the lot to the sow
    // they came from, shown as 101 on the card.
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(k).arg(r.DesmM1C1));
    ContextoGranja.flSPS = QStringLiteral("D");
    TfmrRelManejo& f = escolhe(27, &TfmrRelManejo::btMaternidade);
    ASSERT_EQ(f.seLoteFicha->PesquisaCodigo(QStringLiteral("70")), 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"Lote:", "LOTE 70"})) << t.toStdString();
    // The age at weaning is 20/03 to 10/04, 11 + 10 = 21 days, and the mean weight is 60 kg / 10
    // piglets = 6,00.
    EXPECT_TRUE(temLinha(t, {"10/04/2024", "101", "10", "21,0", "6,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Matrizes", "1"})) << t.toStdString();
    // Ten piglets from the single sow counted above; a second litter in the lot would change both
    // figures.
    EXPECT_TRUE(temLinha(t, {"Leitões por matriz", "10,00"})) << t.toStdString();
}

// The 91 days expected below run from the purchase on 10/01/2024 to the sale on 10/04/2024: 21 +
// 29 + 31 + 10, with the leap day of February.
TEST_F(LancadoresLotes, HistoricoDoLoteComResultado) {
    TfmrRelManejo& f = escolhe(75, &TfmrRelManejo::btGeral);
    ASSERT_EQ(f.seLoteFicha->PesquisaCodigo(QStringLiteral("70")), 0);
    f.ckInformacoesFinanceiras->SetChecked(true);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"Histórico de Lote"}));
    EXPECT_TRUE(temLinha(t, {"Lote:", "LOTE 70"})) << t.toStdString();
    // 100 in, 91 days in the phase, 3 000 kg of feed in finishing
    EXPECT_TRUE(temLinha(t, {"TERMINACAO", "100", "91", "3.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Receita total", "6.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Despesa total", "5.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Lucro", "1.000,00"})) << t.toStdString();
    // without financial information no result, and no cost recomputed
    janela->CustosRecalculados = false;
    f.ckInformacoesFinanceiras->SetChecked(false);
    t = visualiza(f);
    EXPECT_TRUE(t.contains(QStringLiteral("TERMINACAO")));
    EXPECT_FALSE(t.contains(QStringLiteral("Receita total")));
    // The flag was cleared by hand just before this print, so false here speaks for the second
    // print alone.
    EXPECT_FALSE(janela->CustosRecalculados);
}

TEST_F(LancadoresLotes, CustosRecalculadosUmaVezPorJanela) {
    const int consumo = vacinaNoLote();
    // The order of the three prints matters. The plain one comes first to show the cost still at
    // 0, the second recomputes it, and the third must leave alone a cost altered in between.
    EXPECT_FALSE(fichaDoLote(1, false).isEmpty());
    EXPECT_DOUBLE_EQ(custoVacina(consumo), 0.0) << "without financial information nothing is recomputed";
    EXPECT_FALSE(janela->CustosRecalculados);
    QString t = fichaDoLote(1, true);
    EXPECT_DOUBLE_EQ(custoVacina(consumo), 4.0);
    EXPECT_TRUE(temLinha(t, {"Vacinas", "8,00"})) << t.toStdString();
    // a cost changed since: the same window does not recompute again
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET vlCustoAtual = 9 WHERE cdLancamentoVacina = %1").arg(consumo));
    t = fichaDoLote(1, true);
    // Two doses at the 9 written by hand. A second recomputation would have brought the cost back
    // to 4 and printed 8,00 again.
    EXPECT_TRUE(temLinha(t, {"Vacinas", "18,00"})) << t.toStdString();
    EXPECT_DOUBLE_EQ(custoVacina(consumo), 9.0);
}

TEST_F(LancadoresLotes, RecalculoDeTodasAsGranjasDevolveAGranja) {
    const int consumo = vacinaNoLote();
    // Farm 2 buys the same vaccine at another price, so mixed stocks would show: 10 doses at 4 and
    // 10 at 6 average 5, which is neither of the costs expected.
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                             "vlUnitario) VALUES (9113, 2, 911, '2024-01-02', 'C', 10, 6)"));
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
                             "vlCustoAtual) VALUES (9114, 2, 911, '2024-02-01', 'U', -1, 0)"));
    TfmrRelManejo& f = abre();
    // Code 0 selects all farms. The recomputation has to cost each farm by its own purchases and
    // then put the 0 back, which is checked first below.
    ContextoGranja.cdEmpresa = QStringLiteral("0");
    RecalculaCustosRelManejo(f, true);
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("0"));
    EXPECT_TRUE(f.CustosRecalculados);
    EXPECT_DOUBLE_EQ(custoVacina(consumo), 4.0) << "farm 1 at its own purchase";
    EXPECT_DOUBLE_EQ(custoVacina(9114), 6.0) << "farm 2 at its own purchase";
    // Farm 1 is put back because the context is not local to this test, and code running after it
    // would otherwise find all farms selected.
    ContextoGranja.cdEmpresa = QStringLiteral("1");
}

TEST_F(LancadoresLotes, CustoDeProducaoPorFase) {
    TfmrRelManejo& f = custo(1, 1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Custo de Produção - Por Fase")));
    EXPECT_TRUE(t.contains(QStringLiteral("Terminação")));
    // The amount appears twice in the line, once in the column of the phase and once in the total,
    // as the lot was fed in finishing alone.
    EXPECT_TRUE(temLinha(t, {"Consumo de Ração", "3.000,00", "3.000,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"RECEITA TOTAL"})) << t.toStdString();
    // The window keeps the period it really used, so these fields show what the statement was
    // computed for and not just what was typed.
    EXPECT_EQ(f.InicioCustoProducao, QDate(2024, 1, 1));
    EXPECT_EQ(f.FimCustoProducao, QDate(2024, 12, 31));
}

// Item 76 prints the same statement from the same page.
TEST_F(LancadoresLotes, CustoDeProducaoPeloItem76) {
    TfmrRelManejo& f = custo(1, 1);
    // The launcher's name comes from the catalogue for item 76 and is called directly, while the
    // page stays the one filled for item 74. The button is not pressed, so visualiza cannot serve
    // and the hook is set here.
    const std::optional<TChamadaRelatorio> c = ChamadaDoItem(kItemCustoProducaoAlternativo, f.CodigoFase());
    ASSERT_TRUE(c.has_value());
    previas = 0;
    f.MostraPreview = [this](TfvdFormPreview2002& p) {
        doc = p.Documento();
        ++previas;
    };
    ASSERT_TRUE(f.VisualizaLancador(c->lancador, kItemCustoProducaoAlternativo));
    ProcessaJanelaRelManejo();
    // Checked before doc is read: without a preview there is no document of this print to turn
    // into PDF.
    ASSERT_EQ(previas, 1) << mensagens.join('|').toStdString();
    const QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("custo76.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("Custo de Produção - Por Fase"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Consumo de Ração", "3.000,00", "3.000,00"})) << t.toStdString();
    EXPECT_EQ(f.FimCustoProducao, QDate(2024, 12, 31));
}

TEST_F(LancadoresLotes, CustoDeProducaoPorMesDoAnoDigitado) {
    TfmrRelManejo& f = custo(2, 1);
    controle<TvdComboBox>(f, "cbVisaoPeriodo")->setCurrentIndex(0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Custo de Produção - Por Mês")));
    EXPECT_TRUE(temLinha(t, {"Jan", "Fev", "Mar", "Abr"}));
    // the feed of February in its month and in the total
    EXPECT_TRUE(temLinha(t, {"Consumo de Ração", " - ", "3.000,00"})) << t.toStdString();
    EXPECT_EQ(f.InicioCustoProducao, QDate(2024, 1, 1));
    // The end comes from the typed year. As 2024 is already past, the rule tested in PeriodoCusto
    // gives the whole year, with no cut at the last complete month.
    EXPECT_EQ(f.FimCustoProducao, QDate(2024, 12, 31));
}

TEST_F(LancadoresLotes, CustoPorKgPorTrimestre) {
    // the weight sold is the only weight: 2 500 kg in April; a month without sales divides by 1
    TfmrRelManejo& f = custo(2, 1, 1);
    // The sale lies entirely in the second quarter, yet quarter and year differ: the quarter
    // divides by 2 502 because May and June add 1 each, while the year divides by the 2 500 kg
    // really sold.
    controle<TvdComboBox>(f, "cbVisaoPeriodo")->setCurrentIndex(1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Custo de Produção - Por Trimestre")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor/kg")));
    // second quarter: 6 000 / (2 500 + 1 + 1); the year's total over the 2 500 kg
    EXPECT_TRUE(temLinha(t, {"RECEITA TOTAL", "2,398", "2,400"})) << t.toStdString();
    // first quarter: the feed of February over three months without sales
    EXPECT_TRUE(temLinha(t, {"Consumo de Ração", "1.000,000"})) << t.toStdString();
}

TEST_F(LancadoresLotes, ResumoSoComTotaisDeGrupoENegritoNosTotais) {
    TfmrRelManejo& f = custo(0, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Nutrição"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Consumo de Ração"))) << "no detail in the summary";
    EXPECT_TRUE(itens(QStringLiteral("ppDBConta")).isEmpty());
    const auto grupos = itens(QStringLiteral("ppDBGrupoConta"));
    // Without this the loop below could pass by having no group to look at.
    ASSERT_FALSE(grupos.isEmpty());
    int negritos = 0;
    for (const TItemPagina* i : grupos) {
        // the statement's total lines; the account groups print indented and regular
        const bool total = QStringList{"RECEITA TOTAL", "CUSTO VARIÁVEL", "CUSTO FIXO", "CUSTO TOTAL", "RESULTADO"}.contains(i->texto.trimmed());
        // Checked in both directions: a total must be bold and an account group must not be.
        EXPECT_EQ(i->negrito, total) << i->texto.toStdString();
        negritos += i->negrito ? 1 : 0;
    }
    // The loop would not notice a missing total. With the count, a total line left out or printed
    // twice also fails.
    EXPECT_EQ(negritos, 5);
}

TEST_F(LancadoresLotes, CustoSemPeriodoOuComAnoIncompletoNaoImprime) {
    TfmrRelManejo& f = custo(1, 0);
    controle<TvdDate>(f, "edFimCusto")->SetData(QDate());
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Período\" é obrigatório.")});
    mensagens.clear();
    // The end date is still empty here, yet the message asks for the year alone: with grouping 2
    // the period is not required. The two-digit 24 counts as not filled in and is not read as
    // 2024.
    controle<TvdRadioGroup>(f, "rgAgrupamentoCustoProducao")->SetItemIndex(2);
    f.edAnoCusto->setText(QStringLiteral("24"));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Ano\" é obrigatório.")});
    EXPECT_FALSE(f.CustosRecalculados) << "nothing ran";
}

TEST_F(LancadoresLotes, PaginaDoCustoMostraOsControlesDoAgrupamento) {
    TfmrRelManejo& f = escolhe(74, &TfmrRelManejo::btGeral);
    auto* agrup = controle<TvdRadioGroup>(f, "rgAgrupamentoCustoProducao");
    auto* valor = controle<TvdRadioGroup>(f, "rgTipoValorDeCusto");
    // The panels are looked up as plain QWidget, which matches any widget class, so the object
    // name alone identifies them.
    auto* periodo = controle<QWidget>(f, "pnPeriodoCusto");
    auto* ano = controle<QWidget>(f, "pnAnoCusto");
    auto* visao = controle<TvdComboBox>(f, "cbVisaoPeriodo");
    // Clicks the radio button itself, as a user would, and lets pending events run before the
    // controls are looked at.
    const auto clica = [&](int i) {
        agrup->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    };
    clica(0);
    // isHidden reads the widget's own state, so the answer does not depend on whether the window
    // or the page around it is on screen.
    EXPECT_TRUE(valor->isHidden());
    EXPECT_FALSE(periodo->isHidden());
    EXPECT_TRUE(ano->isHidden());
    EXPECT_FALSE(visao->isEnabled());
    clica(2);
    EXPECT_FALSE(valor->isHidden());
    EXPECT_TRUE(periodo->isHidden());
    EXPECT_FALSE(ano->isHidden());
    EXPECT_TRUE(visao->isEnabled());
    // Enabling the view also leaves it on its first entry, the monthly one, so a choice is in
    // place before the user touches it.
    EXPECT_EQ(visao->currentIndex(), 0);
    // Grouping 1 comes after 2 on purpose: the period panel was hidden by then, so the page has to
    // bring it back and not merely leave it as it was.
    clica(1);
    EXPECT_FALSE(valor->isHidden());
    EXPECT_FALSE(periodo->isHidden());
}

}  // namespace
