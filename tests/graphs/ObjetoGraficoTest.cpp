// The graph object model on a real farm database.
#include "graphs/base/ObjetoGrafico.h"

#include "core/db/vdQuery.h"
#include "reportengine/ConjuntoDados.h"
#include "support/BancoFazenda.h"
#include "support/ImpressaoQt.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// A new object, field by field.
struct CasoNovo {
    // Free text with spaces; NomeCaso makes the test name from it, and gtest needs those names to
    // be unique.
    const char* nome;
    // Returns true when the fields it looks at hold their defaults. One case covers several
    // fields, so a failure names the group and not the single field.
    std::function<bool(const TObjetoGrafico&)> confere;
};

class ObjetoGraficoNovo : public ::testing::TestWithParam<CasoNovo> {};

TEST_P(ObjetoGraficoNovo, StartsWithTheDefaults) {
    TObjetoGrafico g;
    EXPECT_TRUE(GetParam().confere(g));
}

INSTANTIATE_TEST_SUITE_P(
    Padroes, ObjetoGraficoNovo,
    ::testing::Values(
        CasoNovo{"ids at minus one",
                 [](const TObjetoGrafico& g) {
                     // NumeroFatias starts at -1 as well, which keeps "no count given" apart from
                     // a count of zero.
                     return g.cdBotaoFase == -1 && g.cdItemId == -1 && g.cdGrafico == -1 && g.cdSubGrafico == -1 && g.NumeroFatias == -1 &&
                            g.LinhaDestacada == -1;
                 }},
        CasoNovo{"no goal nor average", [](const TObjetoGrafico& g) { return !g.Meta.TemMeta && !g.Meta.TemMedia; }},
        CasoNovo{"marks shown", [](const TObjetoGrafico& g) { return g.MostraRotulos; }},
        CasoNovo{"drill down allowed", [](const TObjetoGrafico& g) { return g.PermiteFiltro; }},
        CasoNovo{"no highlight",
                 [](const TObjetoGrafico& g) { return !g.Destacado && !g.Redesenho && g.CorDestaque == QColor(Qt::white); }},
        CasoNovo{"texts empty", [](const TObjetoGrafico& g) { return g.Titulo.isEmpty() && g.DicaFiltro.isEmpty() && g.ComplementoPeriodo.isEmpty(); }},
        CasoNovo{"zero or empty otherwise",
                 [](const TObjetoGrafico& g) {
                     // isNull holds only for the character with code zero, so a blank as the
                     // default series type would fail here.
                     return !g.Agrupado && g.TipoSerie.isNull() && !g.EscalaAutomatica && g.Series.empty() && g.CamposSeries.isEmpty() &&
                            g.Dados.isEmpty();
                 }}),
    [](const ::testing::TestParamInfo<CasoNovo>& i) { return NomeCaso(i.param.nome); });

// Titles and fields are two parallel lists: entry i of one belongs to entry i of the other.
// AdicionaSerie uses its one text for both.
TEST(ObjetoGrafico, SeriesAndColumnsAreNamedAsGiven) {
    TObjetoGrafico g;
    g.AdicionaSerie(QStringLiteral("QtdePartos"));
    g.AdicionaSerieTitulo(QStringLiteral("Nascidos vivos"), QStringLiteral("QtdeVivos"));
    EXPECT_EQ(g.TitulosSeries, (QStringList{"QtdePartos", "Nascidos vivos"}));
    EXPECT_EQ(g.CamposSeries, (QStringList{"QtdePartos", "QtdeVivos"}));
    g.AdicionaCampoTotal(QStringLiteral("Média (%)"), QStringLiteral("Média (%)"), QStringLiteral("#,##0.00"), 60, 1, 1, u'M', 12.5L);
    ASSERT_EQ(g.CamposTabela.size(), 1);
    // This reference points into the list, and the next added column may move the elements, so it
    // is not read after that.
    const TCampoTabela& c = g.CamposTabela.first();
    // The field name was given as "Média (%)" and is stored without the accent, the blank and the
    // "(%)", while the title stays whole.
    EXPECT_EQ(c.Campo, QStringLiteral("Media"));
    EXPECT_EQ(c.Titulo, QStringLiteral("Média (%)"));
    EXPECT_EQ(c.ValorTotal, 12.5L);
    // No colour was passed, so the total is black; the Cor variant below sets its own.
    EXPECT_EQ(c.CorTotal, QColor(Qt::black));
    g.AdicionaCampoTotalCor(QStringLiteral("Total"), QStringLiteral("vl Total"), QString(), 40, 0, 1, u'M', 3, Qt::red);
    EXPECT_EQ(g.CamposTabela.last().Campo, QStringLiteral("vl Total"));  // kept as given
    EXPECT_EQ(g.CamposTabela.last().CorTotal, QColor(Qt::red));
    g.AdicionaCampoGrupo(QStringLiteral("Ciclo 1"), QStringLiteral("Qtde"), QStringLiteral("Q1"), QStringLiteral("#0"), 30, 2, 1, u'S', 0);
    EXPECT_EQ(g.CamposTabela.last().Grupo, QStringLiteral("Ciclo 1"));
    g.LimpaSeries();
    g.LimpaCamposTabela();
    EXPECT_TRUE(g.TitulosSeries.isEmpty());
    EXPECT_TRUE(g.CamposSeries.isEmpty());
    EXPECT_TRUE(g.CamposTabela.isEmpty());
}

// The source gets values that differ from the defaults, so a field that is not copied can be told
// from one that is: PermiteFiltro is set to false here and reads true in the copy.
TEST(ObjetoGrafico, ACopyKeepsItsSeriesWhenTheOriginIsFreed) {
    auto origem = std::make_unique<TObjetoGrafico>();
    origem->Agrupado = true;
    origem->cdGrafico = 7;
    origem->TipoSerie = u'B';
    origem->FormatoValor = QStringLiteral("#0");
    origem->PermiteFiltro = false;
    origem->CampoPeriodo = QStringLiteral("Periodo");
    origem->Meta.TemMeta = true;
    origem->Meta.ValorMeta = 80;
    origem->AdicionaSerieTitulo(QStringLiteral("Partos"), QStringLiteral("QtdePartos"));
    for (int s = 0; s < 2; ++s) {
        // The call returns the series stored in the graph, so the title, colour and points set
        // through this reference end up in origem.
        TSerieGrafico& serie = origem->AdicionaSerieGrafico(NovaSerieGrafico(u'B'));
        serie.titulo = QStringLiteral("S%1").arg(s);
        serie.cor = s ? Qt::red : Qt::blue;
        serie.Adiciona(1 + s, QStringLiteral("a"), Qt::green);
        serie.AdicionaNulo(QStringLiteral("b"));
    }
    TObjetoGrafico copia;
    copia.Copia(*origem);
    // The source is emptied and destroyed before anything is checked. A copy that had only taken
    // over the pointers in Series would have no points left to read.
    origem->Libera();
    origem.reset();
    EXPECT_TRUE(copia.Agrupado);
    EXPECT_EQ(copia.cdGrafico, 7);
    EXPECT_TRUE(copia.Meta.TemMeta);
    EXPECT_DOUBLE_EQ(copia.Meta.ValorMeta, 80);
    EXPECT_EQ(copia.CamposSeries, (QStringList{"QtdePartos"}));
    // what the queue does not take
    EXPECT_TRUE(copia.TitulosSeries.isEmpty());
    EXPECT_TRUE(copia.FormatoValor.isEmpty());
    EXPECT_TRUE(copia.PermiteFiltro);
    EXPECT_TRUE(copia.CampoPeriodo.isEmpty());
    ASSERT_EQ(copia.Series.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        const TSerieGrafico& serie = *copia.Series.at(s);
        EXPECT_EQ(serie.titulo, QStringLiteral("S%1").arg(s));
        EXPECT_EQ(serie.cor, s ? QColor(Qt::red) : QColor(Qt::blue));
        ASSERT_EQ(serie.Quantidade(), 2);
        EXPECT_DOUBLE_EQ(serie.Ponto(0).valor, 1 + s);
        // The green of the point wins over the colour of its series, which is blue or red.
        EXPECT_EQ(serie.CorPonto(0), QColor(Qt::green));
        // A null point still counts in Quantidade and keeps its label, so it holds its place on
        // the axis.
        EXPECT_TRUE(serie.Ponto(1).nulo);
        EXPECT_EQ(serie.Ponto(1).rotulo, QStringLiteral("b"));
    }
}

TEST(ObjetoTela, SliceCountsAndFilters) {
    TObjetoTela t;
    EXPECT_EQ(t.OpcaoAnalise, 0);
    EXPECT_EQ(t.GraficoPeriodoSelecionado, -1);
    EXPECT_EQ(t.GraficoAgrupadoSelecionado, -1);
    EXPECT_EQ(t.IndiceFatias(3), -1);
    t.GravaFatias(3, 5, {QStringLiteral("SELECT 1")});
    // Writing again for graph 3 replaces the entry, count and SQL together: 5 becomes 7 and the
    // list stays at one. A new id, such as 4 below, is appended.
    t.GravaFatias(3, 7, {QStringLiteral("SELECT 2")});
    ASSERT_EQ(t.Fatias.size(), 1);
    EXPECT_EQ(t.IndiceFatias(3), 0);
    EXPECT_EQ(t.Fatias.first().Quantidade, 7);
    EXPECT_EQ(t.Fatias.first().SQL, (QStringList{"SELECT 2"}));
    t.GravaFatias(4, 2, {});
    EXPECT_EQ(t.IndiceFatias(4), 1);

    TFiltro periodo;
    periodo.chave = ConvencoesGraficos::ChaveFiltroAno;
    periodo.legenda = QStringLiteral("Mês = 3/2026");
    t.Filtros << periodo;
    t.PeriodoFiltro = 3;
    // Filters holds a period entry at this point, but its key is ChaveFiltroAno, so it does not
    // count as a category filter.
    EXPECT_FALSE(t.TemFiltroCategoria());
    TFiltro categoria;
    categoria.chave = 12;
    categoria.cor = QColor(Qt::darkGreen);
    t.Filtros << categoria;
    EXPECT_TRUE(t.TemFiltroCategoria());

    TObjetoGrafico g;
    g.cdGrafico = 12;
    // The graph is matched by cdGrafico against the key of the filter, 12 in both, and takes the
    // colour of that filter.
    t.MarcaDestaque(g);
    EXPECT_TRUE(g.Destacado);
    EXPECT_EQ(g.CorDestaque, QColor(Qt::darkGreen));
    TObjetoGrafico outro;
    outro.cdGrafico = 13;
    outro.Destacado = true;
    // No filter has key 13, so a highlight left from before is taken off: the call sets the flag
    // both ways.
    t.MarcaDestaque(outro);
    EXPECT_FALSE(outro.Destacado);

    // Drops the period entry and sets PeriodoFiltro back to 0 in one call; the category filter
    // stays.
    t.RemoveFiltroPeriodo();
    EXPECT_EQ(t.PeriodoFiltro, 0);
    ASSERT_EQ(t.Filtros.size(), 1);
    EXPECT_EQ(t.Filtros.first().chave, 12);
}

TEST(ObjetoGrafico, ASnapshotOutlivesItsQuery) {
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    TvdQuery q(&banco.Conexao());
    // vazio is null here and 1 in the later query, and the phases differ too, so a snapshot still
    // tied to the query would show the wrong rows.
    q.SQL() << QStringLiteral("SELECT cdFase, nmFase, CAST(NULL AS INTEGER) AS vazio FROM emrFase WHERE cdFase IN (1, 2) ORDER BY cdFase");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // Read before the query is closed, since the phase name comes from the database and is not a
    // fixed text.
    const QString primeira = q.Valor(0, 1).toString();
    TObjetoGrafico g;
    g.GravaRecordset(q);
    // the screen's query reopened on other rows
    q.Close();
    q.SQL().clear();
    q.SQL() << QStringLiteral("SELECT cdFase, nmFase, 1 AS vazio FROM emrFase WHERE cdFase >= 3 ORDER BY cdFase");
    q.Open();
    ASSERT_GT(q.RecordCount(), 0);
    // Loads twice, because reading the snapshot must not use it up.
    for (int leitura = 0; leitura < 2; ++leitura) {
        const auto dados = g.CarregaRecordset();
        // Firebird returns unquoted column names in capitals, so the comparison ignores case.
        EXPECT_EQ(dados->Colunas().join(u',').toUpper(), QStringLiteral("CDFASE,NMFASE,VAZIO"));
        ASSERT_EQ(dados->NumLinhas(), 2);
        EXPECT_EQ(dados->Valor(0, 0).toInt(), 1);
        EXPECT_EQ(dados->Valor(1, 0).toInt(), 2);
        EXPECT_EQ(dados->Valor(0, 1).toString(), primeira);
        // The reopened query has the same first column, so its type shows that the snapshot kept
        // the number as a number and did not turn it into text.
        EXPECT_EQ(dados->Valor(0, 0).typeId(), q.Valor(0, 0).typeId());
        EXPECT_TRUE(dados->Valor(0, 2).isNull());
    }
}

}  // namespace
