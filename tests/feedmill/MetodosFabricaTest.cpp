// The feed mill's shared helpers: the masks from the configured decimals, grid and report
// formatting, row colours, the unit/total conversion, numeric texts, the repeated-item
// question's modes and the look-up set-ups on the feed-mill fixture.
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaModuloTeste.h"
#include "data/feedmill/LancamentosFabrica.h"
#include "data/feedmill/MetodosFabrica.h"
#include "feedmill/PesquisasFabrica.h"
#include "feedmill/forms/MetodosTelaFabrica.h"
#include "reportengine/Documento.h"
#include "reportengine/Relatorio.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"

#include <QCheckBox>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

// The module's configuration as a test sets it, put back afterwards.
class GuardaConfiguracao {
public:
    // The whole configuration is copied at construction and written back in the destructor, so it
    // is restored even when an ASSERT leaves the test early. Declare the guard before the first
    // assignment to ConfiguracaoFabrica, or the changed values are what gets saved.
    GuardaConfiguracao() : m_antes(ConfiguracaoFabrica) {}
    ~GuardaConfiguracao() { ConfiguracaoFabrica = m_antes; }

private:
    TConfiguracaoFabrica m_antes;
};

// ---- masks ------------------------------------------------------------------------------------

struct CasoMascara {
    // Used as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* nome;
    int decimais;
    // Two sections split by a semicolon: the first for ordinary values, the second, in
    // parentheses, for negative ones.
    const char* mascara;
    double valor;
    const char* texto;
};

class MascaraFabrica : public ::testing::TestWithParam<CasoMascara> {};

TEST_P(MascaraFabrica, MontaEFormata) {
    const CasoMascara& c = GetParam();
    // The mask built here is also the one used for formatting below, so an error in MontaMascara
    // can fail both checks.
    const QString m = MontaMascara(c.decimais);
    EXPECT_EQ(m, QString::fromUtf8(c.mascara));
    EXPECT_EQ(FormataMascara(c.valor, m), QString::fromUtf8(c.texto));
}

// Comma and point in the mask come out as the Brazilian separators: 1234.5 under "#,###0.000"
// prints "1.234,500". With zero decimals the mask still ends in a point, yet 1234 prints "1.234"
// with nothing after the units. A negative value loses its minus sign and gains parentheses, so -7
// prints "(7)".
INSTANTIATE_TEST_SUITE_P(Decimais, MascaraFabrica,
                         ::testing::Values(CasoMascara{"Zero", 0, "#,0.;(#,0.)", 1234, "1.234"},
                                           CasoMascara{"ZeroNegativo", 0, "#,0.;(#,0.)", -7, "(7)"},
                                           CasoMascara{"Duas", 2, "#,##0.00;(#,##0.00)", -5, "(5,00)"},
                                           CasoMascara{"Tres", 3, "#,###0.000;(#,###0.000)", 1234.5, "1.234,500"}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(MascaraFabricaConfigurada, QuantidadeEValorSeguemAsCasasDaGranja) {
    GuardaConfiguracao guarda;
    // The decimal counts are kept as text. Different counts for quantity and value make the test
    // fail if the two settings are ever swapped.
    ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("1");
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("4");
    EXPECT_EQ(MascaraQuantidadeFabrica(), MontaMascara(1));
    EXPECT_EQ(MascaraValorFabrica(), MontaMascara(4));
}

// ---- grid columns -----------------------------------------------------------------------------

struct CasoColuna {
    const char* campo;
    // An unscoped enum nested in the struct, so the cases below can write CasoColuna::Valor
    // without naming a type for it.
    enum { Valor, Quantidade, Nenhuma } mascara;
};

class ColunasGridFabrica : public ::testing::TestWithParam<CasoColuna> {};

TEST_P(ColunasGridFabrica, MascaraPeloNomeDoCampo) {
    GuardaConfiguracao guarda;
    ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    TvdDBGrid grade;
    // The format starts as "antes" so that a field whose name earns no mask can be seen to keep
    // what it had, rather than being cleared.
    grade.AddColumn(QString::fromLatin1(GetParam().campo)).vdDisplayFormat = QStringLiteral("antes");
    // The name starts with "vl" like vlCusto, which does get the value mask, so being hidden is
    // the only thing that keeps this column's format empty.
    grade.AddColumn(QStringLiteral("vlEscondido")).Visible = false;
    FormataColunasGrid(&grade);
    const QString esperado = GetParam().mascara == CasoColuna::Valor        ? MontaMascara(2)
                             : GetParam().mascara == CasoColuna::Quantidade ? MontaMascara(3)
                                                                            : QStringLiteral("antes");
    EXPECT_EQ(grade.Columns().at(0).vdDisplayFormat, esperado);
    EXPECT_TRUE(grade.Columns().at(1).vdDisplayFormat.isEmpty()) << "a hidden column is left alone";
}

// QTDE is in capitals and still gets the quantity mask, so the match on the start of the name does
// not depend on case. The field name doubles as the test name here, so a new case needs a unique
// field made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Campos, ColunasGridFabrica,
                         ::testing::Values(CasoColuna{"vlCusto", CasoColuna::Valor}, CasoColuna{"qtRacao", CasoColuna::Quantidade},
                                           CasoColuna{"nmRacao", CasoColuna::Nenhuma}, CasoColuna{"QTDE", CasoColuna::Quantidade}),
                         [](const auto& i) { return std::string(i.param.campo); });

// ---- report texts -----------------------------------------------------------------------------

struct CasoCampoRelatorio {
    const char* nome;
    const char* campo;
    // An invalid QVariant stands for a column with no value.
    QVariant valor;
    enum { Valor, Quantidade, Percentual, Nenhuma } mascara;
    // True when the negative colour is expected; otherwise the text must be black.
    bool colorido;
};

class CampoRelatorioFabrica : public ::testing::TestWithParam<CasoCampoRelatorio> {};

TEST_P(CampoRelatorioFabrica, MascaraECor) {
    GuardaConfiguracao guarda;
    // Quantity, value and percentage end up with 3, 4 and 2 decimals. Keep the three different:
    // with a value setting of 2, the value mask would equal the percentage mask and a mix-up would
    // go unnoticed.
    ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("4");
    const CasoCampoRelatorio& c = GetParam();
    const QString campo = QString::fromLatin1(c.campo);
    const QString esperada = c.mascara == CasoCampoRelatorio::Valor        ? MontaMascara(4)
                             : c.mascara == CasoCampoRelatorio::Quantidade ? MontaMascara(3)
                             : c.mascara == CasoCampoRelatorio::Percentual ? MontaMascara(2)
                                                                           : QString();
    // A name without a mask gives an empty string, which callers can tell apart from any mask
    // MontaMascara is shown to build.
    EXPECT_EQ(MascaraCampoRelatorio(campo), esperada);
    const QColor negativo(Qt::red);
    EXPECT_EQ(CorCampoRelatorio(campo, c.valor, negativo), c.colorido ? negativo : QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(
    Campos, CampoRelatorioFabrica,
    ::testing::Values(CasoCampoRelatorio{"PercentualNegativoPreto", "PercPerda", -5.0, CasoCampoRelatorio::Percentual, false},
                      CasoCampoRelatorio{"CustoNegativoColorido", "Custo", -1.0, CasoCampoRelatorio::Valor, true},
                      CasoCampoRelatorio{"MenosQuatroDecimosPreto", "vlTotal", -0.4, CasoCampoRelatorio::Valor, false},
                      CasoCampoRelatorio{"MenosSeisDecimosColorido", "vlTotal", -0.6, CasoCampoRelatorio::Valor, true},
                      CasoCampoRelatorio{"MeioArredondaParaOPar", "vlTotal", -0.5, CasoCampoRelatorio::Valor, false},
                      CasoCampoRelatorio{"ContagemEQuantidade", "Contagem", -3.0, CasoCampoRelatorio::Quantidade, true},
                      CasoCampoRelatorio{"VazioContaComoZero", "qtRacao", QVariant(), CasoCampoRelatorio::Quantidade, false},
                      CasoCampoRelatorio{"NomeSemMascara", "nmRacao", QVariant(), CasoCampoRelatorio::Nenhuma, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// One row of values by column, as a report's data set hands it to a print callback.
class ContextoUmaLinha : public IContextoImpressao {
public:
    explicit ContextoUmaLinha(QMap<QString, QVariant> valores) : m_valores(std::move(valores)) {}
    // The first argument is ignored because there is a single row of data. A column not in the map
    // yields an invalid QVariant, and TemColuna is what tells that apart from a column that is
    // present but empty.
    QVariant ValorCorrente(const QString&, const QString& coluna) const override { return m_valores.value(coluna); }
    bool TemColuna(const QString&, const QString& coluna) const override { return m_valores.contains(coluna); }
    QString TextoComponente(const QString&) const override { return {}; }
    int Pagina() const override { return 1; }
    int TotalPaginas() const override { return 1; }
    int Passo() const override { return 1; }
    QString Destino() const override { return QStringLiteral("Screen"); }

private:
    QMap<QString, QVariant> m_valores;
};

TEST(CampoRelatorioImpresso, FormataEColoreSoCamposECalculos) {
    GuardaConfiguracao guarda;
    ConfiguracaoFabrica.DecimaisValor = QStringLiteral("2");
    // Both values are negative, so the different colours expected below come from the field names
    // and not from the sign.
    const ContextoUmaLinha contexto({{QStringLiteral("Custo"), -1.0}, {QStringLiteral("PercPerda"), -5.0}});
    const QColor vermelho(Qt::red);
    TComponenteModelo custo;
    custo.tipo = TTipoComponente::Campo;
    custo.campo = QStringLiteral("Custo");
    TComponenteImpresso c{custo, contexto};
    // The raw text must be replaced by the masked one: -1 with two decimals becomes "(1,00)".
    c.texto = QStringLiteral("-1");
    FormataCampoRelatorio(c, vermelho);
    EXPECT_EQ(c.texto, QStringLiteral("(1,00)"));
    EXPECT_EQ(c.corFonte, vermelho);

    TComponenteModelo perc = custo;
    perc.campo = QStringLiteral("PercPerda");
    // No text is set on this one, yet "(5,00)" is expected, so the number has to come from the
    // context's row and not from text already on the component.
    TComponenteImpresso p{perc, contexto};
    FormataCampoRelatorio(p, vermelho);
    EXPECT_EQ(p.texto, QStringLiteral("(5,00)"));
    EXPECT_EQ(p.corFonte, QColor(Qt::black));

    // The copy keeps campo as "Custo", so only the component type differs from the first case.
    // That makes the type the reason the label keeps its text and its blue colour.
    TComponenteModelo rotulo = custo;
    rotulo.tipo = TTipoComponente::Rotulo;
    TComponenteImpresso r{rotulo, contexto};
    r.texto = QStringLiteral("Custo");
    r.corFonte = Qt::blue;
    FormataCampoRelatorio(r, vermelho);
    EXPECT_EQ(r.texto, QStringLiteral("Custo"));
    EXPECT_EQ(r.corFonte, QColor(Qt::blue));
}

// ---- unit and total values --------------------------------------------------------------------

struct CasoValor {
    const char* nome;
    // Goes into MostraValor: with "T" the total is kept and the unit value derived, with "U" the
    // other way round.
    const char* mostra;
    double total, unitario, quantidade;
    double totalEsperado, unitarioEsperado;
};

class ValorUnitarioTotal : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorUnitarioTotal, SegueOQueOUsuarioDigita) {
    GuardaConfiguracao guarda;
    const CasoValor& c = GetParam();
    ConfiguracaoFabrica.MostraValor = QString::fromLatin1(c.mostra);
    // CalculaValorUnitarioTotal changes its first two arguments in place, so it works on local
    // copies and the const case stays intact.
    double total = c.total, unitario = c.unitario;
    CalculaValorUnitarioTotal(total, unitario, c.quantidade);
    EXPECT_DOUBLE_EQ(total, c.totalEsperado);
    // The comparison allows only a few units in the last place, so an unrounded 3.3333333 would
    // not pass for 3.33333.
    EXPECT_DOUBLE_EQ(unitario, c.unitarioEsperado);
}

// The derived side is rounded to five decimals and the typed side is left as it is: 10 / 3 gives
// 3.33333, while 2.123456 * 3 = 6.370368 gives 6.37037 and the unit value keeps its six decimals.
// The 99 is a stale figure that must be overwritten. A zero quantity yields a unit value of 0
// instead of a division.
INSTANTIATE_TEST_SUITE_P(Casos, ValorUnitarioTotal,
                         ::testing::Values(CasoValor{"TotalDigitado", "T", 10, 99, 3, 10, 3.33333},
                                           CasoValor{"UnitarioDigitado", "U", 99, 2.123456, 3, 6.37037, 2.123456},
                                           CasoValor{"QuantidadeZero", "T", 10, 99, 0, 10, 0}),
                         [](const auto& i) { return std::string(i.param.nome); });

// ---- numeric texts and names ------------------------------------------------------------------

struct CasoTexto {
    const char* nome;
    const char* texto;
    bool numerico;
};

class TextoNumerico : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoNumerico, Valida) { EXPECT_EQ(ValidaTextoNumerico(QString::fromUtf8(GetParam().texto)), GetParam().numerico); }

// An empty text counts as numeric, so a caller that needs a value must test for emptiness itself.
// Parentheses are accepted around a digit, but "(" alone is refused, as is a space between digits.
INSTANTIATE_TEST_SUITE_P(Textos, TextoNumerico,
                         ::testing::Values(CasoTexto{"Vazio", "", true}, CasoTexto{"Milhar", "1.234,56", true},
                                           CasoTexto{"Parenteses", "(5)", true}, CasoTexto{"Sinal", "-3,5", true},
                                           CasoTexto{"Letra", "12a", false}, CasoTexto{"Espaco", "1 2", false},
                                           CasoTexto{"SoParentese", "(", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(NomesFabrica, TipoDeProdutoEMetodoDeCusto) {
    EXPECT_EQ(RetornaNomeTipoProduto(0), QStringLiteral("Ingrediente"));
    EXPECT_EQ(RetornaNomeTipoProduto(1), QStringLiteral("Nucleo"));
    EXPECT_EQ(RetornaNomeTipoProduto(2), QStringLiteral("Racao"));
    // A code outside 0 to 2 gives an empty name, not an error.
    EXPECT_TRUE(RetornaNomeTipoProduto(3).isEmpty());
    // A starting text shows which calls write to the output argument. With 2 as the first argument
    // it is left untouched, so callers must not count on it being cleared.
    QString texto = QStringLiteral("antes");
    RetornaDescricaoMetodoCusto(2, QStringLiteral("3"), texto);
    EXPECT_EQ(texto, QStringLiteral("antes"));
    RetornaDescricaoMetodoCusto(0, QStringLiteral("3"), texto);
    EXPECT_EQ(texto, QStringLiteral("(Média ponderada)"));
    RetornaDescricaoMetodoCusto(1, QStringLiteral("12"), texto);
    EXPECT_EQ(texto, QStringLiteral("(Última compra)"));
}

// ---- screen helpers ---------------------------------------------------------------------------

TEST(AjudasTelaFabrica, GrupoDeslocaTextosPaineisEPesquisas) {
    QGroupBox grupo;
    auto* texto = new TvdStaticText(&grupo);
    auto* painel = new TvdPanel(&grupo);
    auto* pesquisa = new TvdSearch(&grupo);
    auto* escondido = new TvdStaticText(&grupo);
    auto* outro = new QCheckBox(&grupo);
    // All five start at the same height, so any difference afterwards comes from
    // DeslocaControlesGrupo. The group is never shown, which makes isVisible() false for all its
    // children; the explicit hide() below is what sets the fourth apart.
    for (QWidget* w : std::initializer_list<QWidget*>{texto, painel, pesquisa, escondido, outro}) w->move(5, 100);
    escondido->hide();
    // A positive distance moves controls up: 100 - 30 = 70. The hidden text and the check box,
    // which is not one of the moved types, stay at 100.
    DeslocaControlesGrupo(&grupo, 30);
    EXPECT_EQ(texto->y(), 70);
    EXPECT_EQ(painel->y(), 70);
    EXPECT_EQ(pesquisa->y(), 70);
    EXPECT_EQ(escondido->y(), 100);
    EXPECT_EQ(outro->y(), 100);
}

TEST(AjudasTelaFabrica, RadioGroupTituloItensEPrimeiroEscolhido) {
    TvdRadioGroup grupo;
    grupo.setGeometry(12, 0, 300, 10);
    grupo.SetItems({QStringLiteral("x"), QStringLiteral("y")});
    // Starts on the second item, so the index of 0 expected at the end proves that the choice is
    // reset and not merely left at its default.
    grupo.SetItemIndex(1);
    ConfiguraRadioGroup(&grupo, 40, 55, {QStringLiteral("Por Ração"), QStringLiteral("Por Grupo"), QStringLiteral("Por Nota")},
                        QStringLiteral("Agrupar"), 2);
    // Only the top and the height come from the arguments, 40 and 55. The left edge of 12 and the
    // width of 300 are kept from the geometry set above.
    EXPECT_EQ(grupo.geometry(), QRect(12, 40, 300, 55));
    // The caption is padded with a space on each side and gets an ampersand before its first
    // letter, which makes that letter the shortcut.
    EXPECT_EQ(grupo.Caption(), QStringLiteral(" &Agrupar "));
    EXPECT_EQ(grupo.Items(), (QStringList{QStringLiteral("Por Ração"), QStringLiteral("Por Grupo"), QStringLiteral("Por Nota")}));
    EXPECT_EQ(grupo.ItemIndex(), 0);
    EXPECT_EQ(grupo.Columns(), 2);
}

// ---- on the feed-mill fixture -----------------------------------------------------------------

class MetodosFabrica : public TTesteFabricaRacao {
protected:
    // The current message handler is saved before it is replaced by one that records each text and
    // answers 1, so no test stops at a dialog.
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        m_resposta = RespostaMensagens();
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    void TearDown() override {
        // The installed handler captures this fixture, so it has to be replaced before the fixture
        // is destroyed; otherwise a later message would call into a dead object.
        DefineRespostaMensagens(m_resposta);
        TTesteFabricaRacao::TearDown();
    }
    // Returns the query already open and owned by the caller. Grids are given only the raw
    // pointer, so the caller must keep the result alive while a grid reads from it.
    std::unique_ptr<TvdQuery> consulta(const QString& sql) {
        auto q = std::make_unique<TvdQuery>();
        q->SetConnection(&r.Conexao());
        q->SQL() = QStringList{sql};
        q->Open();
        return q;
    }
    // Texts in the order they were raised. An empty list shows that no question was asked.
    QStringList mensagens;

private:
    TRespostaMensagem m_resposta;
};

struct CasoEstoque {
    const char* nome;
    double total, minimo;
    bool vermelho;
};

// MetodosFabrica already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EstoqueMinimoFabrica : public MetodosFabrica, public ::testing::WithParamInterface<CasoEstoque> {};

TEST_P(EstoqueMinimoFabrica, CorDaLinha) {
    const CasoEstoque& c = GetParam();
    // RDB$DATABASE is Firebird's one-row system table, so this yields exactly one row made of
    // constants. The casts give both columns a floating type, whatever way the numbers are written
    // into the statement.
    auto q = consulta(QStringLiteral("SELECT CAST(%1 AS DOUBLE PRECISION) AS total, CAST(%2 AS DOUBLE PRECISION) AS qtEstoqueMinimo "
                                     "FROM RDB$DATABASE")
                          .arg(c.total)
                          .arg(c.minimo));
    TvdDBGrid grade;
    grade.SetDataSet(q.get());
    // A colour the painter is not expected to produce, so an unchanged result can be told from a
    // row painted on purpose.
    QColor cor(Qt::darkBlue);
    DesenhaLinhaEstoqueMinimo(&grade, 0, cor);
    EXPECT_EQ(cor, c.vermelho ? QColor(0xF2, 0x65, 0x54) : QColor(Qt::darkBlue));
}

// The test is strictly below the minimum: 9.5 against 10 turns red, while 10 against 10 keeps its
// colour.
INSTANTIATE_TEST_SUITE_P(Casos, EstoqueMinimoFabrica,
                         ::testing::Values(CasoEstoque{"Abaixo", 9.5, 10, true}, CasoEstoque{"Igual", 10, 10, false},
                                           CasoEstoque{"Acima", 11, 10, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MetodosFabrica, LinhaInativaCinzaESemColunaNada) {
    // The calls below rely on the row order: 'I' at index 0 and 'A' at index 1.
    auto q = consulta(QStringLiteral("SELECT 'I' AS flSituacao FROM RDB$DATABASE UNION ALL SELECT 'A' FROM RDB$DATABASE"));
    TvdDBGrid grade;
    grade.SetDataSet(q.get());
    QColor inativa(Qt::black), ativa(Qt::black);
    DesenhaLinhaInativa(&grade, 0, inativa);
    DesenhaLinhaInativa(&grade, 1, ativa);
    EXPECT_EQ(inativa, QColor(Qt::gray));
    EXPECT_EQ(ativa, QColor(Qt::black));
    // This result has neither flSituacao nor qtEstoqueMinimo. Both painters must then leave the
    // colour alone, since they can be attached to grids over different queries.
    auto semColuna = consulta(QStringLiteral("SELECT 1 AS total FROM RDB$DATABASE"));
    grade.SetDataSet(semColuna.get());
    QColor cor(Qt::black);
    DesenhaLinhaInativa(&grade, 0, cor);
    DesenhaLinhaEstoqueMinimo(&grade, 0, cor);
    EXPECT_EQ(cor, QColor(Qt::black));
}

TEST_F(MetodosFabrica, ItemRepetidoSoPerguntaNaInclusaoComVerificacao) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, nuNota, flTipoNota, dtNota, vlTotalNota) VALUES (1, 1000, 'S', '2025-03-01', 50)"));
    // Ties the maize entries to note 1 so that a repeated item really exists. Without it, the
    // silent answers below could be explained by there being nothing to find.
    r.Executa(QStringLiteral("UPDATE efabLancamentoIngrediente SET cdNota = 1 WHERE cdIngrediente = %1").arg(kMilho));
    TvdQuery q;
    q.SetConnection(&r.Conexao());
    const TTabelaLancamentoFabrica t = TabelaLancamentoFabrica(QLatin1Char('I'));
    const QString produto = QString::number(kMilho);
    // Three situations return true without asking: mode 'A' instead of 'I', verification switched
    // off, and no note given. Each call changes just one of these conditions from the call that
    // does ask.
    EXPECT_TRUE(ConfirmaItemRepetidoNota(q, QLatin1Char('A'), true, t, produto, QStringLiteral("1"), QStringLiteral("MILHO"), QStringLiteral("1000")));
    EXPECT_TRUE(ConfirmaItemRepetidoNota(q, QLatin1Char('I'), false, t, produto, QStringLiteral("1"), QStringLiteral("MILHO"), QStringLiteral("1000")));
    EXPECT_TRUE(ConfirmaItemRepetidoNota(q, QLatin1Char('I'), true, t, produto, {}, QStringLiteral("MILHO"), {}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Here the question is asked, and the true result comes from the handler's answer of 1.
    EXPECT_TRUE(ConfirmaItemRepetidoNota(q, QLatin1Char('I'), true, t, produto, QStringLiteral("1"), QStringLiteral("MILHO"), QStringLiteral("1000")));
    // value(0) returns an empty string if nothing was recorded, so a missing question fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(mensagens.value(0), QStringLiteral("Item \"MILHO\" já lançado para a nota \"1000\".\r\rDeseja lançar o mesmo item novamente?"));
}

TEST_F(MetodosFabrica, CompradorFornecedorTipoDesconhecidoMantemTitulo) {
    TvdSearch p;
    p.SetvdConnection(&r.Conexao());
    // An unknown type such as "X" must keep this title, whereas an empty type sets the combined
    // one. The statement, key and grid fields are still set up in full for the unknown type.
    p.vdSearchFormCaption = QStringLiteral("Antes");
    ConfiguraPesquisaCompradorFornecedor(&p, true, QStringLiteral("X"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Antes"));
    EXPECT_TRUE(p.Config.vdSQL.join(QLatin1Char(' ')).contains(QLatin1String("evdEntidade"), Qt::CaseInsensitive));
    EXPECT_EQ(p.Config.vdPrimaryKeyName, QStringLiteral("e.cdEntidade"));
    EXPECT_EQ(p.Config.vdGridFields, (QStringList{QStringLiteral("cdEntidade;Código;50"), QStringLiteral("nmEntidade;Nome;250")}));
    // The same control is configured again without being cleared, so each set-up has to replace
    // the title left by the one before.
    ConfiguraPesquisaCompradorFornecedor(&p, false, QStringLiteral("F"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Fornecedores"));
    ConfiguraPesquisaCompradorFornecedor(&p, false, {});
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Compradores/Fornecedores"));
}

TEST_F(MetodosFabrica, NotasTodosOsTiposTemColunaTipo) {
    TvdSearch p;
    p.SetvdConnection(&r.Conexao());
    // With no type, notes of both kinds are listed, so the party column has a combined heading and
    // a fifth column tells the kinds apart. Type "S" drops that column and narrows the heading to
    // the supplier.
    ConfiguraPesquisaNotaFabrica(&p, {});
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Notas"));
    // An ASSERT, because the at() calls below would read outside the list if there were fewer
    // columns.
    ASSERT_EQ(p.Config.vdGridFields.size(), 5);
    EXPECT_EQ(p.Config.vdGridFields.at(3), QStringLiteral("nmEntidade;Fornecedor/Comprador;220"));
    EXPECT_EQ(p.Config.vdGridFields.at(4), QStringLiteral("Tipo;Tipo;120"));
    ConfiguraPesquisaNotaFabrica(&p, QStringLiteral("S"));
    EXPECT_EQ(p.vdSearchFormCaption, QStringLiteral("Notas de compra"));
    ASSERT_EQ(p.Config.vdGridFields.size(), 4);
    EXPECT_EQ(p.Config.vdGridFields.at(3), QStringLiteral("nmEntidade;Fornecedor;220"));
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, flTipoNota, dtNota, vlTotalNota) VALUES (7, 1, 777, 'S', '2025-03-01', 50)"));
    // PesquisaCodigo returns 0 when the code is found and -1 when it is not; the tests below
    // depend on both results.
    EXPECT_EQ(p.PesquisaCodigo(QStringLiteral("7")), 0);
    EXPECT_EQ(p.RetornaCampo(QStringLiteral("nuNota")).AsString().trimmed(), QStringLiteral("777"));
}

TEST_F(MetodosFabrica, FuncionarioInativoEscolhidoFicaAoMostrarSoAtivos) {
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, nmFuncionario, flAtivo) VALUES (9901, 'ANA', 'S')"));
    r.Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, nmFuncionario, flAtivo) VALUES (9902, 'BRUNO', 'N')"));
    TvdSearch p;
    p.SetvdConnection(&r.Conexao());
    ConfiguraPesquisaFuncionario(&p, false);
    // The inactive employee is chosen while the list is still unfiltered. The rest of the test
    // depends on this selection, hence the ASSERT.
    ASSERT_EQ(p.PesquisaCodigo(QStringLiteral("9902")), 0);
    ConfiguraPesquisaFuncionario(&p, true);
    EXPECT_TRUE(p.Config.vdSQL.join(QLatin1Char(' ')).contains(QLatin1String("flAtivo='S'")));
    // Setting up the search again with only active employees must not drop the record already
    // chosen, so a screen showing an old entry keeps its employee.
    EXPECT_EQ(p.RetornaCampo(QStringLiteral("cdFuncionario")).AsInteger(), 9902);
    // The list itself now refuses the inactive one.
    EXPECT_EQ(p.PesquisaCodigo(QStringLiteral("9901")), 0);
    mensagens.clear();
    // The same code that returned 0 before the filter now returns -1: the filter applies to new
    // searches, not to the selection kept above.
    EXPECT_EQ(p.PesquisaCodigo(QStringLiteral("9902")), -1);
}

TEST_F(MetodosFabrica, ListasDosProdutosAbremNaBase) {
    // Every set-up's statement must run as the lookup extends it: a code search on each.
    struct Caso {
        const char* nome;
        std::function<void(TvdSearch*)> configura;
        // A code expected to be found on the fixture. When empty, the case searches for a code
        // that should not exist.
        QString codigo;
    };
    const QList<Caso> casos{
        {"Ingrediente", [](TvdSearch* p) { ConfiguraPesquisaIngrediente(p, QStringLiteral("A")); }, QString::number(kMilho)},
        {"GrupoIngrediente", [](TvdSearch* p) { ConfiguraPesquisaGrupoIngrediente(p); }, {}},
        {"GrupoRacao", [](TvdSearch* p) { ConfiguraPesquisaGrupoRacao(p); }, {}},
        {"GrupoNucleo", [](TvdSearch* p) { ConfiguraPesquisaGrupoNucleo(p); }, {}},
        {"ItemQualidade", [](TvdSearch* p) { ConfiguraPesquisaItemQualidade(p); }, {}},
        {"Nucleo", [](TvdSearch* p) { ConfiguraPesquisaNucleo(p, true); }, {}},
        {"Racao", [](TvdSearch* p) { ConfiguraPesquisaRacao(p, true, {}); }, QString::number(kFabricada)},
        {"Granja", [](TvdSearch* p) { ConfiguraPesquisaGranja(p); }, QStringLiteral("1")},
        {"LoteProducao", [](TvdSearch* p) { ConfiguraPesquisaLoteProducao(p); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new control for each case, so a set-up that forgets a setting cannot pass on what the
        // previous one left behind.
        TvdSearch p;
        p.SetvdConnection(&r.Conexao());
        c.configura(&p);
        EXPECT_FALSE(p.Config.vdTableName.isEmpty());
        if (c.codigo.isEmpty()) {
            // Even with no known row, the search makes the set-up's statement go through the
            // lookup's code filter.
            EXPECT_EQ(p.PesquisaCodigo(QStringLiteral("999999")), -1);
        } else {
            EXPECT_EQ(p.PesquisaCodigo(c.codigo), 0);
            // Finding the code must also fill the control's visible text, not just return success.
            EXPECT_FALSE(p.text().isEmpty());
        }
    }
}

TEST_F(MetodosFabrica, RelatorioSimplesMostraAsLinhasDaConsulta) {
    // A single constant row stands in for the real query, so its column names have to match the
    // fields the report layout prints.
    auto q = consulta(QStringLiteral("SELECT 'Ingrediente' AS Tipo, 1 AS cdProduto, 'MILHO' AS nmProduto, "
                                     "CAST(300 AS DOUBLE PRECISION) AS Necessario, CAST(250 AS DOUBLE PRECISION) AS Estoque, "
                                     "CAST(50 AS DOUBLE PRECISION) AS Falta FROM RDB$DATABASE"));
    TDocumentoRelatorio doc;
    bool mostrou = false;
    // The callback receives the preview form, and the document is copied out of it so that the
    // pages can be examined after the call returns. The flag separates a callback that never ran
    // from a report that came out empty.
    EXPECT_TRUE(ImprimeRelatorioSimples(*q, QStringLiteral("fabIngredienteSemEstoque.rtm"), nullptr, [&](TfvdFormPreview2002& p) {
        mostrou = true;
        doc = p.Documento();
    }));
    EXPECT_TRUE(mostrou);
    // Stops here when there are no pages, since the next check reads page 0.
    ASSERT_GE(doc.NumPaginas(), 1);
    EXPECT_TRUE(doc.Textos(0).join(QLatin1Char('|')).contains(QLatin1String("MILHO"))) << doc.Textos(0).join(QLatin1Char('|')).toStdString();
}

}  // namespace
