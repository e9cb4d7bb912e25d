// The mill's purchase and sale windows offscreen on the feed-mill fixture, opened by their form
// names as the mill's main screen opens them: what a confirm writes in the movement tables, what
// it asks and refuses, and the buying farm's purchase and the production a sale writes.
#include "core/app/RegistroFormularios.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "data/feedmill/LancamentosFabrica.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabFormCadVenda.h"
#include "programs/mirel/FormulariosMirel.h"
#include "ui/controls/TGroupBox.h"
#include "ui/forms/CriaControle.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QLabel>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The day used for most movements. Expected messages spell it out as 01/03/2025, so changing it
// means changing those texts too.
const QDate kDia(2025, 3, 1);

// Opens the real forms against the test database and records each message, answering it with
// resposta. The answer hook and the global configuration are shared by the whole process, so both
// are saved in SetUp and put back in TearDown.
class LancamentosFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // A local static is initialized once, so the forms are registered on the first SetUp and
        // not again for later tests. The comma expression runs the call and then yields true to
        // initialize the flag.
        static const bool registrados = (RegistraFormulariosMirel(), true);
        (void)registrados;
        m_resposta = RespostaMensagens();
        m_config = ConfiguracaoFabrica;
        // The hook captures this, so it must not outlive the fixture; TearDown restores the
        // earlier one first.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return resposta;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(m_resposta);
        ConfiguracaoFabrica = m_config;
        TTesteFabricaRacao::TearDown();
    }

    template <typename F>
    std::unique_ptr<F> abre(const char* nome, QChar modo, TvdQuery* dados = nullptr) {
        // Callers give the name without its leading T, which is added here to match the registered
        // class name.
        QWidget* w = TRegistroFormularios::Cria(QStringLiteral("T") + QLatin1String(nome), nullptr);
        auto* f = qobject_cast<F*>(w);
        EXPECT_NE(f, nullptr) << nome;
        // An ASSERT cannot be used in a function that returns a value, so a wrong form type is
        // reported, deleted and returned as null. That is why callers check the result with
        // ASSERT_TRUE before using it.
        if (!f) {
            delete w;
            return {};
        }
        // The returned unique_ptr owns the form. With this attribute on, close() would have Qt
        // delete it too.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->GaranteCriacao();
        // The mode, the record and the connection must all be set before PreparaTela, which fills
        // the controls from them.
        f->SetOperacao(modo);
        f->dsDadosCad = dados;
        f->SetConexao(&r.Conexao());
        f->PreparaTela();
        f->show();
        QApplication::processEvents();
        return std::unique_ptr<F>(f);
    }
    // Opens one record for an alteration or an exclusion. The value goes into the SQL as it
    // stands, which suits the numeric keys used here; a text would need its own quotes.
    std::unique_ptr<TvdQuery> linha(const QString& tabela, const QString& chave, const QString& valor) {
        auto d = std::make_unique<TvdQuery>(&r.Conexao());
        d->SQL() << QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(tabela, chave, valor);
        d->Open();
        return d;
    }
    // Takes the highest key among the matching rows as the newest. With no match MAX is null and
    // the result is an empty text, so tests check isEmpty before building SQL from it.
    QString ultimo(const QString& tabela, const QString& chave, const QString& filtro) {
        return valor(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(chave, tabela, filtro)).toString();
    }
    double numero(const QString& sql) { return valor(sql).toDouble(); }
    // Counts the rows of the three movement tables together, so that one comparison shows whether
    // a confirm left anything behind in any of them.
    int movimentos() {
        return conta(QStringLiteral("efabLancamentoIngrediente")) + conta(QStringLiteral("efabLancamentoNucleo")) +
               conta(QStringLiteral("efabLancamentoRacao"));
    }
    template <typename F>
    void produto(F& f, int codigo) {
        // PesquisaCodigo returns 0 when the code is found. A failed ASSERT leaves only this
        // helper, and the test that called it goes on.
        ASSERT_EQ(f.seProduto->PesquisaCodigo(QString::number(codigo)), 0);
        // The callback is run here so that the form reacts to the product, for example by loading
        // its quality items or its stock, before the test reads or fills other fields.
        if (f.seProduto->vdAfterLookup) f.seProduto->vdAfterLookup(f.seProduto);
    }
    // The note's number is 1000 plus its code, so note 1 appears as "1001" in the forms and
    // messages.
    void nota(int codigo, double total, const QString& tipo) {
        r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, flTipoNota) VALUES (%1, 1, '%2', "
                                 "'2025-03-01', %3, '%4')")
                      .arg(codigo)
                      .arg(1000 + codigo)
                      .arg(NumeroSQL(total, 2))
                      .arg(tipo));
    }
    // An ingredient B with its farm row.
    void ingredienteB() {
        r.Executa(QStringLiteral("INSERT INTO efabIngrediente (cdIngrediente, nmIngrediente, cdGrupoIngrediente) VALUES (2, 'SOJA', 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoIngrediente (cdIngrediente, cdEmpresa, flSituacao, qtEstoqueMinimo) VALUES (2, 1, 'A', 0)"));
        // A movement of zero quantity, dated long before the others, gives the ingredient a first
        // entry without adding to its stock.
        lancaIngrediente(2, QDate(1900, 1, 1), QStringLiteral("S"), 0);
    }

    QStringList mensagens;
    // The value the hook returns for each message. A test changes it before the click that raises
    // the question.
    int resposta = 6;

private:
    TRespostaMensagem m_resposta;
    TConfiguracaoFabrica m_config;
};

// ---- values --------------------------------------------------------------------------------------

struct TCasoValores {
    const char* nome;
    // Says which figure was typed and so is kept: T for the total, U for the unit value. The other
    // one is worked out from it.
    const char* mostra;
    double quantidade, unitario, total;
    double unitarioEsperado, totalEsperado;
};

class ValoresLancamento : public ::testing::TestWithParam<TCasoValores> {};

TEST_P(ValoresLancamento, ReconciliadosEmCincoCasas) {
    const TCasoValores& c = GetParam();
    // The function changes both values in place, so it is given copies and the case itself stays
    // as written.
    double unitario = c.unitario, total = c.total;
    AjustaValoresLancamento(QString::fromLatin1(c.mostra), c.quantidade, unitario, total);
    EXPECT_DOUBLE_EQ(unitario, c.unitarioEsperado);
    EXPECT_DOUBLE_EQ(total, c.totalEsperado);
}

// With T, 100 / 3 gives a unit value of 33.33333 at five places and the total stays 100. With U, 3
// * 2.5 = 7.5 replaces the 99, and 3 * 1.333333 = 3.999999 rounds to 4 while the unit value keeps
// its six places. Without a quantity the unit value becomes 0 and the total is kept. An empty
// setting behaves as T: 10 / 4 = 2.5.
INSTANTIATE_TEST_SUITE_P(Casos, ValoresLancamento,
                         ::testing::Values(TCasoValores{"TotalDigitado", "T", 3, 0, 100, 33.33333, 100},
                                           TCasoValores{"UnitarioDigitado", "U", 3, 2.5, 99, 2.5, 7.5},
                                           TCasoValores{"UnitarioComDizimas", "U", 3, 1.333333, 0, 1.333333, 4},
                                           TCasoValores{"SemQuantidade", "T", 0, 5, 100, 0, 100},
                                           TCasoValores{"VazioEhTotal", "", 4, 0, 10, 2.5, 10}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(LancamentosFabrica, CompraDeRacaoPorTotalEPorUnitarioECustoSoNaAlteracao) {
    // With T the total is the field the user fills, so the unit value is disabled; the second half
    // switches to U and expects the opposite.
    ConfiguracaoFabrica.MostraValor = QStringLiteral("T");
    auto f = abre<TffabCadCompraRacaoIAE>("ffabCadCompraRacaoIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Compra de Ração"));
    EXPECT_FALSE(f->moUnitario->isEnabled());
    EXPECT_TRUE(f->moValorTotal->isEnabled());
    f->dtLancamento->SetData(kDia);
    produto(*f, kPronta);
    f->qtProduto->SetValor(3);
    f->moValorTotal->SetValor(100);
    f->btConfirmar->click();
    const QString c = ultimo(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), QStringLiteral("flTipoLancamento = 'C'"));
    ASSERT_FALSE(c.isEmpty()) << mensagens.join(" | ").toStdString();
    // The stored unit value is rounded to five places, so 3 * 33.33333 would give 99.99999. The
    // total is therefore stored as typed and not worked out again from the unit value.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlUnitario FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 33.33333);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlTotal FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 100);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 3);
    // A new purchase leaves the current cost null. The alteration further down is what writes it.
    EXPECT_TRUE(valor(QStringLiteral("SELECT vlCustoAtual FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c).isNull());
    f->close();

    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // The form is closed and the saved record read again, because an alteration loads its fields
    // from the query it receives.
    auto dados = linha(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), c);
    auto a = abre<TffabCadCompraRacaoIAE>("ffabCadCompraRacaoIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->moUnitario->isEnabled());
    EXPECT_EQ(a->seProduto->text().trimmed(), QStringLiteral("PRONTA"));
    a->moUnitario->SetValor(2.5);
    a->moValorTotal->SetValor(999);  // whatever the total edit shows
    a->btConfirmar->click();
    // With U the total is 3 * 2.5 = 7.5, so the 999 left in the other field is ignored.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlTotal FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 7.5);
    // The alteration also stores the current cost, here equal to the new unit value.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlCustoAtual FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + c), 2.5);
}

TEST_F(LancamentosFabrica, NotaMenosUmCarregaSemNota) {
    const int c = lancaIngrediente(kMilho, kDia, QStringLiteral("C"), 10, 2);
    // A cdNota of -1 means that there is no note. The form must show an empty lookup and leave the
    // supplier open, whereas a real note would lock it.
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = -1, vlTotal = 20 WHERE cdLancamentoIngrediente = %1").arg(c));
    auto dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), QString::number(c));
    auto a = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->seNota->text().trimmed().isEmpty());
    EXPECT_TRUE(a->seEntidade->isEnabled());
    EXPECT_DOUBLE_EQ(a->moQtBruta->GetValor(), 10) << "net plus no pre-cleaning";
}

// ---- ingredient purchase ---------------------------------------------------------------------

TEST_F(LancamentosFabrica, IngredienteBrutoPreLimpezaLiquidoERecusas) {
    // With T the unit value is derived from the net quantity. Traceability shows the panel for the
    // lot and dates, while the quality panel has a setting of its own and stays hidden.
    ConfiguracaoFabrica.MostraValor = QStringLiteral("T");
    ConfiguracaoFabrica.ControlaRastreabilidade = true;
    auto f = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->pnRastreabilidade->isVisibleTo(f.get()));
    EXPECT_FALSE(f->pnItemQualidade->isVisibleTo(f.get()));
    f->dtLancamento->SetData(kDia);
    produto(*f, kMilho);
    f->moQtBruta->SetValor(1000);
    // Pre-cleaning equal to the gross quantity would leave nothing net. It is refused, so it must
    // be strictly smaller.
    f->moPreLimpeza->SetValor(1000);
    f->moValorTotal->SetValor(1960);
    // The handler is called directly because the values are set by code and not typed by a user
    // leaving the field.
    f->eventoCalculaQdeLiquida();
    f->edLote->setText(QStringLiteral("L-7"));
    f->dtFabricacao->SetData(kDia.addDays(-10));
    f->dtValidade->SetData(kDia.addDays(100));
    const int antes = conta(QStringLiteral("efabLancamentoIngrediente"));
    f->btConfirmar->click();
    // Each refusal is checked by the row count as well as by its message, to show that nothing was
    // written before the form stopped.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("A quantidade (\"1.000,000\") de pré-limpeza deve ser menor"))) << mensagens.last().toStdString();

    mensagens.clear();
    f->moPreLimpeza->SetValor(20);
    f->eventoCalculaQdeLiquida();
    // The net quantity is the gross less the pre-cleaning: 1000 - 20 = 980.
    EXPECT_DOUBLE_EQ(f->qtProduto->GetValor(), 980);
    // Made one day after the purchase, so the date is refused. The quantities are valid by now,
    // which leaves this as the only reason to stop.
    f->dtFabricacao->SetData(kDia.addDays(1));
    f->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens.last(), QStringLiteral("A data de Fabricação não pode ser maior do que a data de Compra (01/03/2025)."));

    f->dtFabricacao->SetData(kDia.addDays(-10));
    // The same form is confirmed for the third time: a refusal keeps it usable with what was
    // filled in, and only the wrong field has to change.
    f->btConfirmar->click();
    ASSERT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes + 1) << mensagens.join(" | ").toStdString();
    const QString c = ultimo(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"),
                             QStringLiteral("flTipoLancamento = 'C'"));
    const QString onde = QStringLiteral(" FROM efabLancamentoIngrediente WHERE cdLancamentoIngrediente = ") + c;
    // The row stores the net quantity and the pre-cleaning, so the gross shown on reopening is
    // their sum, 980 + 20. The unit value is taken over the net: 1960 / 980 = 2.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtIngrediente") + onde), 980);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtPreLimpeza") + onde), 20);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlUnitario") + onde), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmLote") + onde).toString(), QStringLiteral("L-7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtFabricacao") + onde).toDate(), kDia.addDays(-10));
}

// What a key puts in a quality value.
struct TCasoTeclaQualidade {
    const char* nome;
    char tecla, resultado;  // 0: nothing
};
// gtest finds this function through the namespace of the type. Without it a failing case would be
// described by the raw bytes of the struct.
void PrintTo(const TCasoTeclaQualidade& c, std::ostream* os) { *os << c.nome; }
class TeclaValorQualidade : public ::testing::TestWithParam<TCasoTeclaQualidade> {};
TEST_P(TeclaValorQualidade, CaractereAceito) {
    const QChar r = CaractereValorQualidade(QLatin1Char(GetParam().tecla));
    // A refused key gives a null QChar, which the table writes as 0.
    EXPECT_EQ(r, GetParam().resultado ? QChar(QLatin1Char(GetParam().resultado)) : QChar());
}
// Digits and the comma pass and a point turns into a comma, so both decimal keys work. The minus
// sign is refused, so a negative value cannot be typed.
INSTANTIATE_TEST_SUITE_P(Casos, TeclaValorQualidade,
                         ::testing::Values(TCasoTeclaQualidade{"Digito", '7', '7'}, TCasoTeclaQualidade{"Virgula", ',', ','},
                                           TCasoTeclaQualidade{"PontoViraVirgula", '.', ','}, TCasoTeclaQualidade{"Letra", 'a', 0},
                                           TCasoTeclaQualidade{"Sinal", '-', 0}, TCasoTeclaQualidade{"Espaco", ' ', 0}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The grid's keys as a user presses them: typed values, Delete, Tab and the mark column.
TEST_F(LancamentosFabrica, GradeDeQualidadeTeclas) {
    ConfiguracaoFabrica.ControlaQualidade = true;
    for (int i = 1; i <= 2; ++i) {
        // QString::arg replaces every %1 with the same number, and the lone percent sign used as
        // the unit stays because no digit follows it. Both items are linked to ingredient 1, so
        // choosing it gives the grid two rows.
        r.Executa(QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (%1, 'ITEM %1', '%')").arg(i));
        r.Executa(QStringLiteral("INSERT INTO efabIngredienteQualidade (IDREGISTRO, cdIngrediente, cdItemQualidade) VALUES (%1, 1, %1)").arg(i));
    }
    auto f = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    produto(*f, kMilho);
    TModeloQualidadeCompra& m = *f->cDataSet;
    ASSERT_EQ(m.rowCount(), 2);
    QTableView* g = f->gridItens;
    g->setFocus();
    // the item column hands the cursor to the value
    g->setCurrentIndex(m.index(0, TModeloQualidadeCompra::Item));
    EXPECT_EQ(g->currentIndex().column(), int(TModeloQualidadeCompra::Valor));
    // typing "1x2.5" in the value's editor keeps 12,5
    g->edit(m.index(0, TModeloQualidadeCompra::Valor));
    auto* editor = qobject_cast<QLineEdit*>(g->indexWidget(m.index(0, TModeloQualidadeCompra::Valor)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("edValorQualidade"));
    editor->clear();
    // The keys go through the filter one at a time: 1 is kept, x is dropped, 2 is kept, the point
    // becomes a comma and 5 is kept, leaving 12,5.
    QTest::keyClicks(editor, QStringLiteral("1x2.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("12,5"));
    // the editor's value goes to the row as the view commits it
    QMetaObject::invokeMethod(g, "commitData", Q_ARG(QWidget*, editor));
    // commitData is a protected slot of the view, which is why it is invoked by name. The text
    // 12,5 reaches the row as the number 12.5.
    EXPECT_DOUBLE_EQ(m.Itens()[0].valor, 12.5);
    // Delete zeroes it
    g->setCurrentIndex(m.index(0, TModeloQualidadeCompra::Valor));
    // The key is sent to the grid and not to an editor, so the grid itself has to handle Delete on
    // the current cell.
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(m.Itens()[0].valor, 0);
    // the mark takes no typing
    g->setCurrentIndex(m.index(0, TModeloQualidadeCompra::Ativo));
    // The space matters here: Qt's item views normally use it to toggle a check box, and in this
    // grid it must leave the mark off.
    QTest::keyClicks(g, QStringLiteral("x "));
    EXPECT_FALSE(m.Itens()[0].marcado);
    // Tab goes to the next row's value
    QTest::keyClick(g, Qt::Key_Tab);
    // From the last cell worked on in row 0, Tab skips the item and unit columns of row 1 and
    // stops at the value, so values can be typed one after another.
    EXPECT_EQ(g->currentIndex(), m.index(1, TModeloQualidadeCompra::Valor));
}

TEST_F(LancamentosFabrica, QualidadeGravaSoOsItensMarcados) {
    ConfiguracaoFabrica.ControlaQualidade = true;
    ConfiguracaoFabrica.MostraValor = QStringLiteral("T");
    // Three items are linked to the ingredient, and the middle one is never marked. A save that
    // wrote the whole grid would leave three rows instead of two.
    for (int i = 1; i <= 3; ++i) {
        r.Executa(QStringLiteral("INSERT INTO efabItemQualidade (cdItemQualidade, nmItemQualidade, nmUnidade) VALUES (%1, 'ITEM %1', '%')").arg(i));
        r.Executa(QStringLiteral("INSERT INTO efabIngredienteQualidade (IDREGISTRO, cdIngrediente, cdItemQualidade) VALUES (%1, 1, %1)").arg(i));
    }
    auto f = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->pnItemQualidade->isVisibleTo(f.get()));
    f->dtLancamento->SetData(kDia);
    produto(*f, kMilho);
    TModeloQualidadeCompra& m = *f->cDataSet;
    ASSERT_EQ(m.rowCount(), 3);
    // The item's name and unit are fixed by the registration; only the value can be edited and
    // only the mark can be checked.
    EXPECT_FALSE(m.flags(m.index(0, TModeloQualidadeCompra::Item)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(0, TModeloQualidadeCompra::Unidade)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, TModeloQualidadeCompra::Valor)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, TModeloQualidadeCompra::Ativo)) & Qt::ItemIsUserCheckable);
    // The model refuses the whole text when it finds a letter and returns false. That differs from
    // typing, where only the wrong key is dropped.
    EXPECT_FALSE(m.setData(m.index(0, TModeloQualidadeCompra::Valor), QStringLiteral("1a"), Qt::EditRole)) << "only digits and a comma";
    EXPECT_TRUE(m.setData(m.index(0, TModeloQualidadeCompra::Valor), QStringLiteral("12.5"), Qt::EditRole)) << "a point is the comma";
    EXPECT_TRUE(m.setData(m.index(2, TModeloQualidadeCompra::Valor), QStringLiteral("3,25"), Qt::EditRole));
    // The marks are set on rows 0 and 2, which hold items 1 and 3.
    m.setData(m.index(0, TModeloQualidadeCompra::Ativo), Qt::Checked, Qt::CheckStateRole);
    m.setData(m.index(2, TModeloQualidadeCompra::Ativo), Qt::Checked, Qt::CheckStateRole);
    f->moQtBruta->SetValor(100);
    f->moValorTotal->SetValor(200);
    f->eventoCalculaQdeLiquida();
    f->btConfirmar->click();
    const QString c = ultimo(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"),
                             QStringLiteral("flTipoLancamento = 'C'"));
    // conta accepts a table name followed by a WHERE, so the same helper counts a whole table or
    // only the matching rows.
    EXPECT_EQ(conta(QStringLiteral("efabLancIngredItemQualid WHERE cdLancamentoIngrediente = ") + c), 2) << mensagens.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtItemQualidade FROM efabLancIngredItemQualid WHERE cdItemQualidade = 1 AND "
                                           "cdLancamentoIngrediente = ") + c),
                     12.5);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtItemQualidade FROM efabLancIngredItemQualid WHERE cdItemQualidade = 3 AND "
                                           "cdLancamentoIngrediente = ") + c),
                     3.25);
    f->close();
    // the alteration shows the stored values marked
    auto dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), c);
    auto a = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    // All three rows come back although two were stored: the list comes from the ingredient's
    // items, and the saved marks and values are laid over it.
    ASSERT_EQ(a->cDataSet->rowCount(), 3);
    EXPECT_TRUE(a->cDataSet->Itens()[0].marcado);
    EXPECT_FALSE(a->cDataSet->Itens()[1].marcado);
    EXPECT_DOUBLE_EQ(a->cDataSet->Itens()[2].valor, 3.25);
}

struct TCasoVariacao {
    const char* nome;
    int ingrediente;
    double unitario;
    // An empty text means that the warning must stay hidden.
    const char* texto;
};

// LancamentosFabrica already brings in ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base.
class VariacaoPrecoCompra : public LancamentosFabrica, public ::testing::WithParamInterface<TCasoVariacao> {};

TEST_P(VariacaoPrecoCompra, RotuloDoAlerta) {
    const TCasoVariacao& c = GetParam();
    ingredienteB();
    ConfiguracaoFabrica.PercVariacaoCompra = QStringLiteral("10");
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // This purchase at 2.00, the day before, is what the new price is compared with. Ingredient 2
    // gets none, so it has nothing to compare.
    lancaIngrediente(kMilho, kDia.addDays(-1), QStringLiteral("C"), 10, 2);
    auto f = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->dtLancamento->SetData(kDia);
    produto(*f, c.ingrediente);
    f->moQtBruta->SetValor(10);
    f->moUnitario->SetValor(c.unitario);
    // Called directly because the values are set by code; the label is checked right after it.
    f->eventoCalculaVlTotal();
    // The label's visibility follows from the expected text, so each case also checks that no
    // warning appears when none is due.
    EXPECT_EQ(f->lbVariacao->isVisibleTo(f.get()), *c.texto != '\0');
    if (*c.texto) EXPECT_EQ(f->lbVariacao->text(), QString::fromUtf8(c.texto));
}

// The limit is 10 percent either way of the last price, 2.00. A price of 2.30 is 15 percent above
// and 1.50 is 25 percent below, so both warn. A price of 2.10 is only 5 percent above and stays
// silent, and so does a first purchase at any price.
INSTANTIATE_TEST_SUITE_P(Casos, VariacaoPrecoCompra,
                         ::testing::Values(TCasoVariacao{"AcimaDoAlerta", 1, 2.30, "O valor informado está 15,00% acima da última compra lançada."},
                                           TCasoVariacao{"AbaixoDoAlerta", 1, 1.50, "O valor informado está 25,00% abaixo da última compra lançada."},
                                           TCasoVariacao{"DentroDoAlerta", 1, 2.10, ""},
                                           TCasoVariacao{"PrimeiraCompra", 2, 9.00, ""}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(LancamentosFabrica, TotalDaNotaPerguntaSoPelaDiferenca) {
    ConfiguracaoFabrica.MostraValor = QStringLiteral("T");
    nota(1, 100, QStringLiteral("S"));
    const int a = lancaIngrediente(kMilho, kDia, QStringLiteral("C"), 40, 2);
    const int b = lancaIngrediente(kMilho, kDia, QStringLiteral("C"), 5, 2);
    // The note is worth 100 and already holds items of 80 and 10, so there is room for 10 more.
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 1, vlTotal = 80 WHERE cdLancamentoIngrediente = %1").arg(a));
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 1, vlTotal = 10 WHERE cdLancamentoIngrediente = %1").arg(b));
    const int antes = conta(QStringLiteral("efabLancamentoIngrediente"));
    auto f = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->dtLancamento->SetData(kDia);
    produto(*f, kMilho);
    f->moQtBruta->SetValor(5);
    // The new item brings the sum to 80 + 10 + 15 = 105, above the note's 100, so the confirm has
    // to ask.
    f->moValorTotal->SetValor(15);
    f->eventoCalculaQdeLiquida();
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("1")), 0);
    // The answer 7 is "Não", so the confirm must stop without writing.
    resposta = 7;
    f->btConfirmar->click();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("A  soma dos itens da nota fiscal \"1001\" supera o valor total informado na nota fiscal.\r\rConfirmar?")))
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes) << "\"Não\" writes nothing";
    f->close();

    mensagens.clear();
    auto dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), QString::number(b));
    auto alt = abre<TffabCadCompraIngredienteIAE>("ffabCadCompraIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->seNota->text().trimmed(), QStringLiteral("1001"));
    EXPECT_FALSE(alt->seEntidade->isEnabled()) << "the note decides the supplier";
    // Going from 10 to 11 brings the note to 91, still under 100. Adding the 11 without taking out
    // the record's old 10 would give 101 and raise the question by mistake.
    alt->moValorTotal->SetValor(11);
    alt->eventoCalculaVlUnitario();
    alt->btConfirmar->click();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlTotal FROM efabLancamentoIngrediente WHERE cdLancamentoIngrediente = %1").arg(b)), 11);
}

TEST_F(LancamentosFabrica, ItemRepetidoDaNotaColetivaPergunta) {
    nota(1, 1000, QStringLiteral("S"));
    const int a = lancaIngrediente(kMilho, kDia, QStringLiteral("C"), 10, 2);
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 1 WHERE cdLancamentoIngrediente = %1").arg(a));
    TvdQuery c(&r.Conexao());
    const TTabelaLancamentoFabrica t = TabelaLancamentoFabrica(QLatin1Char('I'));
    // The first code is the item and the second the note. The item counts as repeated only when
    // that note already has it, and an empty note has no items to repeat.
    EXPECT_TRUE(ItemJaLancadoNota(c, t, QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_FALSE(ItemJaLancadoNota(c, t, QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(ItemJaLancadoNota(c, t, QStringLiteral("1"), {}));
    // Answers 2 and 1 are Cancelar and OK: the first makes the function return false, the second
    // lets the item in again.
    resposta = 2;
    EXPECT_FALSE(ConfirmaItemRepetidoNota(c, t, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("MILHO"), QStringLiteral("1001")));
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Item \"MILHO\" já lançado para a nota \"1001\".\r\rDeseja lançar o mesmo item novamente?"));
    resposta = 1;
    EXPECT_TRUE(ConfirmaItemRepetidoNota(c, t, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("MILHO"), QStringLiteral("1001")));
    mensagens.clear();
    // The same item in another note is no repetition, so the function returns true without showing
    // the question.
    EXPECT_TRUE(ConfirmaItemRepetidoNota(c, t, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("MILHO"), QStringLiteral("1002")));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(LancamentosFabrica, ItemDeNotaColetivaOcultaNotaEFornecedorEPerguntaORepetido) {
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    nota(1, 1000, QStringLiteral("S"));
    // The note already holds this item before the form opens, so the confirm below has a
    // repetition to ask about.
    const int a = lancaIngrediente(kMilho, kDia, QStringLiteral("C"), 10, 2);
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 1 WHERE cdLancamentoIngrediente = %1").arg(a));
    // The helper abre is not used because ItemColetivo has to be set after the controls exist and
    // before PreparaTela decides what to show.
    std::unique_ptr<TffabCadCompraIngredienteIAE> f(
        qobject_cast<TffabCadCompraIngredienteIAE*>(TRegistroFormularios::Cria(QStringLiteral("TffabCadCompraIngredienteIAE"), nullptr)));
    ASSERT_TRUE(f);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->GaranteCriacao();
    f->ItemColetivo = true;  // as the collective note sets it before the preparation
    f->SetOperacao(QLatin1Char('I'));
    f->SetConexao(&r.Conexao());
    f->PreparaTela();
    f->show();
    QApplication::processEvents();
    EXPECT_FALSE(f->seNota->isVisibleTo(f.get()));
    EXPECT_FALSE(f->seEntidade->isVisibleTo(f.get()));
    EXPECT_FALSE(f->btFichaNota->isVisibleTo(f.get()));
    // The lookup is hidden but still holds the note: the repeated-item question and the saved row
    // both depend on its code.
    ASSERT_EQ(f->seNota->PesquisaCodigo(QStringLiteral("1")), 0);
    f->dtLancamento->SetData(kDia);
    produto(*f, kMilho);
    f->moQtBruta->SetValor(5);
    f->moUnitario->SetValor(2);
    f->eventoCalculaQdeLiquida();
    const int antes = conta(QStringLiteral("efabLancamentoIngrediente"));
    resposta = 2;  // Cancelar
    f->btConfirmar->click();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Item \"MILHO\" já lançado para a nota \"1001\".\r\rDeseja lançar o mesmo item novamente?")))
        << mensagens.join(" | ").toStdString();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes);
    resposta = 1;  // OK
    f->btConfirmar->click();
    // The count includes the item inserted at the start, so 2 means that exactly one was added.
    // The cancelled click before it added none.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdNota = 1")), 2) << mensagens.join(" | ").toStdString();
}

// ---- sales --------------------------------------------------------------------------------------

TEST_F(LancamentosFabrica, VendaParaOutraGranjaGeraACompraDelaEAcompanhaAVenda) {
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // With N no price is suggested, so the unit value typed below is the one that counts.
    ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
    auto f = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Venda de Ingrediente"));
    EXPECT_TRUE(f->gbTipoVenda->isVisibleTo(f.get()));
    f->dtLancamento->SetData(kDia);
    produto(*f, kMilho);
    f->qtProduto->SetValor(10);
    f->moUnitario->SetValor(3);
    f->eventoCalculaVlTotal();
    // Choosing a sale to another farm of the system swaps the fields: the note is hidden and the
    // buying farm's lookup appears.
    f->rbVendaGranjaMirel->click();
    EXPECT_FALSE(f->seNota->isVisibleTo(f.get()));
    EXPECT_TRUE(f->seGranja->isVisibleTo(f.get()));
    ASSERT_EQ(f->seGranja->PesquisaCodigo(QStringLiteral("2")), 0);
    f->btConfirmar->click();
    const QString v = ultimo(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), QStringLiteral("flTipoLancamento = 'V'"));
    ASSERT_FALSE(v.isEmpty()) << mensagens.join(" | ").toStdString();
    const QString onde = QStringLiteral(" FROM efabLancamentoIngrediente WHERE cdLancamentoIngrediente = ") + v;
    // Movement quantities carry a sign and a sale is stored negative, while its total stays
    // positive: 10 * 3 = 30.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtIngrediente") + onde), -10);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT vlTotal") + onde), 30);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdOutraEmpresa") + onde).toInt(), 2);
    // The buyer's purchase is found by its company and by cdOrigemLancamento, which holds the key
    // of the sale. Its quantity is positive, since for farm 2 the goods come in, and it is marked
    // as generated automatically.
    const QString compra = QStringLiteral(" FROM efabLancamentoIngrediente WHERE cdEmpresa = 2 AND flTipoLancamento = 'C' AND cdOrigemLancamento = ") + v;
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtIngrediente") + compra), 10);
    EXPECT_EQ(valor(QStringLiteral("SELECT flGeradoAutomatico") + compra).toString(), QStringLiteral("S"));
    f->close();

    // turned external: the purchase goes; turned back: it is there again
    auto dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), v);
    auto a = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->rbVendaGranjaMirel->isChecked());
    EXPECT_EQ(CodigoEscolhido(a->seGranja, "cdEmpresa"), QStringLiteral("2"));
    a->rbVendaExterna->click();
    a->btConfirmar->click();
    // The purchase has to go when the sale turns external, or farm 2 would keep stock it never
    // received. The sale's own cdOutraEmpresa is cleared as well.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdEmpresa = 2 AND cdOrigemLancamento = ") + v), 0)
        << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(valor(QStringLiteral("SELECT cdOutraEmpresa") + onde).isNull());
    a->close();
    // The record is read again before each opening because the earlier query still holds the row
    // as it was before the save.
    dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), v);
    auto b = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->rbVendaExterna->isChecked());
    b->rbVendaGranjaMirel->click();
    ASSERT_EQ(b->seGranja->PesquisaCodigo(QStringLiteral("2")), 0);
    b->btConfirmar->click();
    // Turning the sale back must leave exactly one purchase for the buyer; a second one would
    // double its stock.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdEmpresa = 2 AND flGeradoAutomatico = 'S' AND cdOrigemLancamento = ") + v), 1);
    b->close();
    dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), v);
    auto e = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    // Confirming in exclusion mode deletes the sale and the purchase that came from it.
    e->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoIngrediente = ") + v), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdOrigemLancamento = ") + v), 0);
}

TEST_F(LancamentosFabrica, GrupoDoTipoDeVendaSoComOutrasGranjasENuncaNoNucleo) {
    {
        auto n = abre<TffabCadVendaMisturaIAE>("ffabCadVendaMisturaIAE", QLatin1Char('I'));
        ASSERT_TRUE(n);
        EXPECT_EQ(n->windowTitle(), QStringLiteral("Venda de Núcleo"));
        // A nucleus has no sale type even while other farms exist, so its form always shows the
        // customer and never the farm lookup.
        EXPECT_FALSE(n->gbTipoVenda->isVisibleTo(n.get()));
        EXPECT_FALSE(n->seGranja->isVisibleTo(n.get()));
        EXPECT_TRUE(n->seEntidade->isVisibleTo(n.get()));
        auto i = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('I'));
        ASSERT_TRUE(i);
        EXPECT_TRUE(i->gbTipoVenda->isVisibleTo(i.get()));
    }
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa > 1"));
    // Two companies remain after the delete, both with a code of 1 or less, and the group must
    // still be hidden. Having more than one row in the table is therefore not enough to show it.
    ASSERT_EQ(conta(QStringLiteral("emrEmpresa")), 2);
    auto i = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('I'));
    auto rac = abre<TffabCadVendaRacaoIAE>("ffabCadVendaRacaoIAE", QLatin1Char('I'));
    auto n = abre<TffabCadVendaMisturaIAE>("ffabCadVendaMisturaIAE", QLatin1Char('I'));
    ASSERT_TRUE(i && rac && n);
    // The list names the base type because the three pointers have different types, and a plain
    // braced list could not deduce one.
    for (TffabFormCadVenda* f : std::initializer_list<TffabFormCadVenda*>{i.get(), rac.get(), n.get()})
        EXPECT_FALSE(f->gbTipoVenda->isVisibleTo(f)) << f->objectName().toStdString();
}

TEST_F(LancamentosFabrica, EstoqueControladoRecusaAVendaMaiorMasNaoAAlteracaoSemMudanca) {
    ingredienteB();
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // The only stock of ingredient 2: 8 bought five days before the sale.
    lancaIngrediente(2, kDia.addDays(-5), QStringLiteral("C"), 8, 1);
    auto f = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->dtLancamento->SetData(kDia);
    produto(*f, 2);
    EXPECT_DOUBLE_EQ(f->EstoqueDisponivel, 8);
    f->qtProduto->SetValor(10);
    f->moUnitario->SetValor(1);
    // The exit handler is called directly, as the quantity is set by code, before the form is
    // asked whether the stock is enough.
    f->qtProdutoExit();
    EXPECT_FALSE(f->EstoqueSuficiente());
    const int antes = conta(QStringLiteral("efabLancamentoIngrediente"));
    f->btConfirmar->click();
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente")), antes);
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Estoque de \"Ingrediente\" insuficiente para venda em 01/03/2025.")))
        << mensagens.join(" | ").toStdString();

    // a sale of 5 made when the stock was 5 re-saves unchanged
    mensagens.clear();
    const int venda = lancaIngrediente(2, kDia, QStringLiteral("V"), -5, 1);
    // This second sale uses up what was left: 8 - 5 - 3 = 0.
    lancaIngrediente(2, kDia, QStringLiteral("V"), -3, 1);
    auto dados = linha(QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente"), QString::number(venda));
    auto a = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    // An alteration gives back the record's own quantity before comparing: 0 in stock plus its 5
    // makes 5 available. Without that, saving the sale unchanged would be refused.
    EXPECT_DOUBLE_EQ(a->EstoqueDisponivel, 5);
    a->btConfirmar->click();
    EXPECT_FALSE(mensagens.contains(QStringLiteral("Estoque de \"Ingrediente\" insuficiente para venda em 01/03/2025.")))
        << mensagens.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtIngrediente FROM efabLancamentoIngrediente WHERE cdLancamentoIngrediente = %1").arg(venda)), -5);
}

TEST_F(LancamentosFabrica, PrecoSugeridoComMargemESemCusto) {
    ingredienteB();
    ConfiguracaoFabrica.SugerirCusto = QStringLiteral("S");
    ConfiguracaoFabrica.VendeIngrediente = true;
    // The margin in percent that the suggested price adds to the cost.
    ConfiguracaoFabrica.PeVendaIngrediente = 10;
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    // Extra costs are left out so that the suggestion depends only on the purchase price and the
    // margin.
    ConfiguracaoFabrica.UsaCustosExtras = false;
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // the cost is read as of today
    const QDate hoje = QDate::currentDate();
    // The purchase is dated from the current day and not from kDia, so that it is recent whenever
    // the test runs.
    lancaIngrediente(2, hoje.addDays(-10), QStringLiteral("C"), 100, 2);
    auto f = abre<TffabCadVendaIngredienteIAE>("ffabCadVendaIngredienteIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->dtLancamento->SetData(hoje);
    produto(*f, 2);
    // The cost of 2 plus 10 percent is 2.2. The comparison allows a small difference because the
    // sum may not be exact in binary.
    EXPECT_NEAR(f->moUnitario->GetValor(), 2.2, 1e-9);
    EXPECT_TRUE(f->lbPrecoSugerido->isVisibleTo(f.get()));
    EXPECT_EQ(f->lbPrecoSugerido->text(), QStringLiteral("<-- Preço sugerido"));

    // a nucleus without formula has no cost
    auto n = abre<TffabCadVendaMisturaIAE>("ffabCadVendaMisturaIAE", QLatin1Char('I'));
    ASSERT_TRUE(n);
    n->dtLancamento->SetData(kDia);
    produto(*n, kNucleo);
    // Without a cost there is nothing to suggest, so the price stays 0 and the hint is hidden
    // instead of offering zero as a price.
    EXPECT_DOUBLE_EQ(n->moUnitario->GetValor(), 0);
    EXPECT_FALSE(n->lbPrecoSugerido->isVisibleTo(n.get()));
}

TEST_F(LancamentosFabrica, VendaDeRacaoFabricadaProduzEExclusaoLevaTudo) {
    // With this setting, selling a feed made by the mill also writes the production that supplies
    // it. That is why the stock check passes although none was produced beforehand.
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;
    ConfiguracaoFabrica.ControlaEstoqueRacao = true;
    ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    auto f = abre<TffabCadVendaRacaoIAE>("ffabCadVendaRacaoIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    f->dtLancamento->SetData(kDia);
    produto(*f, kFabricada);
    f->qtProduto->SetValor(500);
    f->moUnitario->SetValor(1);
    f->qtProdutoExit();
    EXPECT_TRUE(f->EstoqueSuficiente()) << "it will be produced";
    f->btConfirmar->click();
    const QString v = ultimo(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), QStringLiteral("flTipoLancamento = 'V'"));
    ASSERT_FALSE(v.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + v), -500);
    // The production points to the sale through cdOrigemLancamento, and its own deductions point
    // to the production through cdLancamentoRacao. The chain is followed here in that order.
    const QString p = valor(QStringLiteral("SELECT cdLancamentoRacao FROM efabLancamentoRacao WHERE flTipoLancamento = 'P' AND cdOrigemLancamento = ") + v)
                          .toString();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p), 500);
    EXPECT_EQ(valor(QStringLiteral("SELECT flGeradoAutomatico FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p).toString(), QStringLiteral("S"));
    // Producing 500 takes 300 of ingredients and 200 of nucleus, both stored negative as they
    // leave the stock.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdLancamentoRacao = ") + p), -300);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SUM(qtNucleo) FROM efabLancamentoNucleo WHERE cdLancamentoRacao = ") + p), -200);
    f->close();

    // altered to 400 kg: the same production is rewritten with its deductions
    auto dados = linha(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), v);
    auto a = abre<TffabCadVendaRacaoIAE>("ffabCadVendaRacaoIAE", QLatin1Char('A'), dados.get());
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->qtProduto->GetValor(), 500);
    a->qtProduto->SetValor(400);
    a->btConfirmar->click();
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + v), -400)
        << mensagens.join(" | ").toStdString();
    // One production, still under the key found before, shows that the alteration rewrites it. A
    // second one would count the feed and its deductions twice.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE flTipoLancamento = 'P' AND cdOrigemLancamento = ") + v), 1);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT qtRacao FROM efabLancamentoRacao WHERE cdLancamentoRacao = ") + p), 400);
    // The deductions follow the new quantity in the same 60 to 40 split: 240 and 160 for 400.
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SUM(qtIngrediente) FROM efabLancamentoIngrediente WHERE cdLancamentoRacao = ") + p), -240);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SUM(qtNucleo) FROM efabLancamentoNucleo WHERE cdLancamentoRacao = ") + p), -160);
    a->close();

    dados = linha(QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao"), v);
    auto e = abre<TffabCadVendaRacaoIAE>("ffabCadVendaRacaoIAE", QLatin1Char('E'), dados.get());
    ASSERT_TRUE(e);
    e->btConfirmar->click();
    // The exclusion has to follow the chain from the sale to the production and on to its
    // deductions; a deduction left behind would keep lowering the stock.
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoRacao WHERE cdLancamentoRacao IN (") + v + QStringLiteral(", ") + p + QStringLiteral(")")), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoIngrediente WHERE cdLancamentoRacao = ") + p), 0);
    EXPECT_EQ(conta(QStringLiteral("efabLancamentoNucleo WHERE cdLancamentoRacao = ") + p), 0);
}

TEST_F(LancamentosFabrica, VendaDeRacaoSemIngredientesPerguntaENadaFica) {
    ConfiguracaoFabrica.ProduzRacaoPeloConsumo = true;
    ConfiguracaoFabrica.ControlaEstoqueIngrediente = true;
    ConfiguracaoFabrica.SugerirCusto = QStringLiteral("N");
    ConfiguracaoFabrica.MostraValor = QStringLiteral("U");
    // 250 kg of A left under control
    lancaIngrediente(kMilho, QDate(2024, 6, 1), QStringLiteral("V"), -750, 1);
    // Counted after the setup movements, so any difference at the end comes from the form.
    const int antes = movimentos();
    auto f = abre<TffabCadVendaRacaoIAE>("ffabCadVendaRacaoIAE", QLatin1Char('I'));
    ASSERT_TRUE(f);
    QList<TItemSemEstoque> faltas;
    bool perguntou = false;
    // This callback takes the place of the list of missing ingredients. It holds references to
    // local variables declared after the form, so it may run only while they exist, as it does
    // during the click.
    f->MostraIngredientesSemEstoque = [&](const QList<TItemSemEstoque>& l) {
        perguntou = true;
        faltas = l;
    };
    f->dtLancamento->SetData(kDia);
    produto(*f, kFabricada);
    // As in the test before, 500 needs 300 of ingredients, more than the 250 left.
    f->qtProduto->SetValor(500);
    f->moUnitario->SetValor(1);
    f->btConfirmar->click();
    EXPECT_TRUE(perguntou);
    // The form keeps the reason of the failure in UltimoErro, so the shortage can be told apart
    // from other errors.
    EXPECT_EQ(f->UltimoErro, MensagemEstoqueNegativo);
    ASSERT_FALSE(faltas.isEmpty());
    EXPECT_EQ(faltas.first().nome.trimmed(), QStringLiteral("MILHO"));
    // All three tables are counted, because the sale and its production write to more than one and
    // a partial rollback would leave rows in one of them.
    EXPECT_EQ(movimentos(), antes) << "the sale and its production are rolled back";
}

}  // namespace
