// The grouped graph of the analysis window and the drill-down of both graphs, drawn by a test
// subclass on a farm database: its period query buckets the animals of a fixture by month (or
// year), its grouped queries group them by breed or read fixed categories and a cross table,
// and both add the screen's filters as the graph queries do. PNGs are kept in MIREL_SHOTS
// when it is set.
#include "JanelaGraficoTeste.h"

#include "core/sql/SQLProduto.h"
#include "core/sql/vdCustomSQL.h"
#include "data/reports/ConvencoesGraficos.h"
#include "graphs/base/GraficoAgrupado.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdMoney.h"
#include "ui/forms/TfvdConfigIntervalos.h"
#include "ui/graficos/Grafico.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Renders the widget and saves it in a temporary folder that is shared by the whole run and
// removed at its end, so the saving itself is always checked. The second copy is made only when
// the environment variable names a folder that can be created.
void Salva(QWidget* w, const QString& nome) {
    static QTemporaryDir pasta;
    const QImage imagem = w->grab().toImage();
    EXPECT_TRUE(imagem.save(pasta.filePath(nome + QStringLiteral(".png"))));
    const QString fotos = qEnvironmentVariable("MIREL_SHOTS");
    if (!fotos.isEmpty() && QDir().mkpath(fotos)) imagem.save(fotos + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

// A window whose graphs read small fixture tables. The overrides build the queries, series and
// columns, while the base class is left to draw them and handle the filters. The public switches
// are read each time a graph is built, so a test sets one and then clicks a view button to make it
// count.
class TJanelaAgrupado : public TfvdGraficoBase2009 {
public:
    // Selecting the group is the last step, after the button and period it relies on. Virtual
    // calls made from this body already reach the overrides below, which they would not do from
    // the base constructor.
    explicit TJanelaAgrupado(TvdConnection& c) : TfvdGraficoBase2009(nullptr, &c) {
        AdicionaBotaoGrupo(QStringLiteral("MATERNIDADE"), 2);
        DiasBanda = QStringLiteral("7");
        CarregaPeriodoPadrao();
        SelecionaGrupo(2);
    }
    int camposValor = 1;
    int categorias = 10;
    bool semCondicao = false;
    bool soQuantidade = false;
    // One SQL text is added per build. Tests look at the last one for the filters it carries, or
    // at the size to see whether an action queried again.
    QStringList consultasPeriodo, consultasAgrupado;
    using TfvdGraficoBase2009::FiltraCategoria;

protected:
    void CarregaRelatorios() override {
        QTreeWidgetItem* g = AdicionaItem(QStringLiteral("Índices"), nullptr);
        // The numbers 10 and 11 are what tests pass to SelecionaItem to switch between the two
        // items; the parent item gets none.
        AdicionaItem(QStringLiteral("Mortalidade"), g, {}, 10);
        AdicionaItem(QStringLiteral("Descartes"), g, {}, 11);
    }
    void ConfiguraTelaGrafico() override {
        LimpaBarraBotoes(vdPanelBarGrafPeriodo);
        CriaBotaoGrafico(vdPanelBarGrafPeriodo, QStringLiteral("Mês"), 1);
        CriaBotaoGrafico(vdPanelBarGrafPeriodo, QStringLiteral("Ano"), 4);
        FinalizaBarraBotoes(vdPanelBarGrafPeriodo);
        // The last argument is the tag by which tests find the button. For the grouped bar it also
        // arrives as cdGrafico, on which MontaGraficoAgrupado chooses its query.
        CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Raça"), 1);
        CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Categoria"), 2);
        CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Cruzada"), 3);
        CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Causa"), 4);
    }
    // The text begins and ends with a space, so it can be joined straight after WHERE and before
    // the filters. It uses the alias AD, which the queries joining it must give to TesteAnimal.
    QString datas() const {
        return QStringLiteral(" AD.Data BETWEEN ") + RetornaSQLProduto().getFormatedDate(DataInicial()) + QStringLiteral(" AND ") +
               RetornaSQLProduto().getFormatedDate(DataFinal()) + QLatin1Char(' ');
    }
    void MontaGraficoPeriodo() override {
        // The base method runs first, and without a period graph there is nothing to build on.
        TfvdGraficoBase2009::MontaGraficoPeriodo();
        if (!GraficoPeriodo()) return;
        TObjetoGrafico& g = *GraficoPeriodo();
        g.CampoData = QStringLiteral("AD.Data");
        // With one period per year the bucket is the year itself, so Ano and Periodo are equal,
        // such as 2009 and 2009. Otherwise the bucket is the month, 1 to 12, and Ano keeps March
        // 2008 apart from March 2009.
        const QString periodo = g.PeriodosPorAno == 1 ? QStringLiteral("EXTRACT(YEAR FROM AD.Data)") : QStringLiteral("EXTRACT(MONTH FROM AD.Data)");
        qyGrafPeriodo->Close();
        // Buckets without animals give no row: 2008 yields only months 3, 6 and 11. Percentual is
        // a constant 60, so each bar cell of the period table is filled to the same extent.
        qyGrafPeriodo->SQL() = QStringList{QStringLiteral("SELECT EXTRACT(YEAR FROM AD.Data) AS Ano, ") + periodo +
                                           QStringLiteral(" AS Periodo, COUNT(*) AS Valor, 60 AS Percentual FROM TesteAnimal AD WHERE") + datas() +
                                           ConvencoesGraficos::LinhasFiltros(ObjetoTela()->Filtros, TRegraFiltro::A).join(u' ') + QStringLiteral(" GROUP BY 1, 2 ORDER BY 1, 2")};
        consultasPeriodo << qyGrafPeriodo->SQL().join(u' ');
        qyGrafPeriodo->Open();
        // Series and columns are emptied before being added again, since this method runs at each
        // redraw and would otherwise pile them up.
        g.LimpaSeries();
        g.AdicionaSerieTitulo(QStringLiteral("Mortos"), QStringLiteral("Valor"));
        g.LimpaCamposTabela();
        g.AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'N');
        g.AdicionaCampo(QStringLiteral("Mês"), QStringLiteral("Periodo"), QStringLiteral("#0"), 60, 2, 2, u'N');
        g.AdicionaCampo(QStringLiteral("Mortos"), QStringLiteral("Valor"), QStringLiteral("#0"), 80, 1, 1, u'N');
        g.CampoBarraProgresso = QStringLiteral("Percentual");
        g.FormatoValor = QStringLiteral("#0");
        g.TituloEixoValor = QStringLiteral("Mortos");
        g.TituloEixoCategoria = g.Nome;
        // The goal applies to the whole herd, so it is switched off while a category filter
        // narrows the count to one breed or cause.
        g.Meta.TemMeta = !ObjetoTela()->TemFiltroCategoria();
        g.Meta.ValorMeta = 2;
        g.Meta.Formato = QStringLiteral("#0");
        MostraGraficoPeriodo();
    }
    void MontaGraficoAgrupado() override {
        TfvdGraficoBase2009::MontaGraficoAgrupado();
        // The period graph is required too: its PeriodosPorAno decides how the selected period is
        // turned into a condition.
        if (!GraficoAgrupado() || !GraficoPeriodo()) return;
        TObjetoGrafico& g = *GraficoAgrupado();
        const TObjetoGrafico& p = *GraficoPeriodo();
        // Joins the screen's filters with the bucket of the selected bar. For March 2009 the year
        // comes from the filter list and the month from PeriodoFiltro; for a yearly graph the year
        // condition is enough.
        const QString filtros = ConvencoesGraficos::LinhasFiltros(ObjetoTela()->Filtros, TRegraFiltro::C).join(u' ') + u' ' +
                                ConvencoesGraficos::CondicaoPeriodoSelecionado(QStringLiteral("AD.Data"), p.PeriodosPorAno, ObjetoTela()->PeriodoFiltro);
        qyGrafAgrupado->Close();
        g.LimpaSeries();
        g.LimpaCamposTabela();
        g.CampoCategoria = QStringLiteral("descricao");
        g.FormatoValor = QStringLiteral("#0");
        g.TituloEixoValor = QStringLiteral("Mortos");
        g.TituloEixoCategoria = g.Nome;
        // Each configuration panel belongs to one graph: the slice slider to 2, the percentage
        // choice to 3 and the ranges to 1. They are set at every build because the same panels
        // serve all the graphs.
        pnConfigNuFatiasPizza->setVisible(g.cdGrafico == 2);
        pnConfigTipoPercentual->setVisible(g.cdGrafico == 3);
        pnConfigFaixas->setVisible(g.cdGrafico == 1);
        if (g.cdGrafico == 1) DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
        switch (g.cdGrafico) {
        case 2:
            // The row limit is part of the SQL text, so changing categorias also changes the text.
            // The slice count is stored together with that text, and a different one starts again
            // with all the rows. The screen's filters are not applied here.
            qyGrafAgrupado->SQL() = QStringList{QStringLiteral("SELECT Nome AS descricao, Valor, 'legenda' AS nmLegenda FROM TesteCategoria WHERE Ordem <= ") +
                                                QString::number(categorias) + QStringLiteral(" ORDER BY Ordem")};
            g.FormatoValor = QStringLiteral("#,##0.00%");
            g.AdicionaSerieTitulo(QStringLiteral("Parte"), QStringLiteral("Valor"));
            g.AdicionaCampo(QStringLiteral("Categoria"), QStringLiteral("descricao"), {}, 120, 0, 0, u'N');
            g.AdicionaCampo(QStringLiteral("Parte"), QStringLiteral("Valor"), QStringLiteral("#,##0.00"), 70, 1, 1, u'N');
            break;
        case 3:
            // The cross table sets its own type and adds no series or columns here; they come from
            // MontaTabelaCruzada once the query is open.
            g.TipoSerie = QLatin1Char('R');
            qyGrafAgrupado->SQL() = QStringList{QStringLiteral("SELECT * FROM TesteCruzada ORDER BY Ordem")};
            break;
        default:
            // Groups by cause for graph 4 and by breed otherwise, largest count first and ties by
            // name, which fixes the row positions the tests rely on. The window function divides
            // each count by the sum over all groups: Landrace's 8 of 15 gives 53.33.
            qyGrafAgrupado->SQL() = QStringList{QStringLiteral("SELECT ") + (g.cdGrafico == 4 ? QStringLiteral("AD.Causa") : QStringLiteral("AD.Raca")) +
                                                QStringLiteral(" AS descricao, COUNT(*) AS Valor, COUNT(*) * 2 AS Outro, 'legenda' AS nmLegenda, "
                                                               "100.0 * COUNT(*) / SUM(COUNT(*)) OVER () AS Percentual FROM TesteAnimal AD WHERE") +
                                                datas() + filtros + QStringLiteral(" GROUP BY 1 ORDER BY 2 DESC, 1")};
            // The cause graph refuses drill-down. The flag is written at each build, so a test
            // that wants another value has to set it after the drawing.
            g.PermiteFiltro = g.cdGrafico != 4;
            g.AdicionaSerieTitulo(QStringLiteral("Mortos"), QStringLiteral("Valor"));
            if (camposValor == 2) g.AdicionaSerieTitulo(QStringLiteral("Dobro"), QStringLiteral("Outro"));
            g.AdicionaCampo(g.Nome, QStringLiteral("descricao"), {}, 120, 0, 0, u'N');
            g.AdicionaCampo(QStringLiteral("Mortos"), QStringLiteral("Valor"), QStringLiteral("#0"), 70, 1, 1, u'N');
            g.CampoBarraProgresso = QStringLiteral("Percentual");
            break;
        }
        consultasAgrupado << qyGrafAgrupado->SQL().join(u' ');
        qyGrafAgrupado->Open();
        // Has to follow Open, since the columns are made from the opened query, and come before
        // the graph is shown. 120 is the width of the first column and 3 the number of causes.
        if (g.cdGrafico == 3) MontaTabelaCruzada(QStringLiteral("Raça"), QStringLiteral("Causa"), 120, 3, soQuantidade);
        MostraGraficoAgrupado();
    }
    void MontaFiltroCategoria() override {
        // Completes the filter at the end of the list, so one must already have been added, and
        // reads the category from the query's current row, which must be the clicked one. With
        // semCondicao the condition stays empty, and the window then refuses the filter.
        TFiltro& f = ObjetoTela()->Filtros.last();
        const QString descricao = qyGrafAgrupado->FieldByName(QStringLiteral("descricao")).AsString().trimmed();
        if (semCondicao) return;
        f.condicao = (GraficoAgrupado()->cdGrafico == 4 ? QStringLiteral("AD.Causa = ") : QStringLiteral("AD.Raca = ")) + TextoSQL(descricao);
    }
};

class JanelaGraficoAgrupado : public JanelaGraficoBase {
protected:
    void SetUp() override {
        JanelaGraficoBase::SetUp();
        c().ExecutaComando(QStringLiteral("CREATE TABLE TesteAnimal (Data DATE, Raca VARCHAR(20), Causa VARCHAR(20))"));
        // Fifteen animals, all between 01/01/2008 and 30/04/2009. By breed: Landrace 8, Duroc 5,
        // Large White 2. By cause: Diarreia 8, Refugo 4, Esmagamento 3. March 2009 holds 6 of
        // them, split 3, 2 and 1. The expected numbers in the tests are counted from this list, so
        // a changed row means counting again.
        const char* animais[][3] = {{"2008-03-10", "Landrace", "Diarreia"}, {"2008-03-15", "Duroc", "Esmagamento"},
                                    {"2008-06-01", "Landrace", "Diarreia"}, {"2008-11-20", "Large White", "Refugo"},
                                    {"2009-01-05", "Landrace", "Refugo"},   {"2009-01-06", "Duroc", "Diarreia"},
                                    {"2009-02-10", "Landrace", "Esmagamento"}, {"2009-03-02", "Landrace", "Diarreia"},
                                    {"2009-03-12", "Landrace", "Esmagamento"}, {"2009-03-20", "Landrace", "Diarreia"},
                                    {"2009-03-21", "Duroc", "Refugo"},      {"2009-03-22", "Duroc", "Diarreia"},
                                    {"2009-03-25", "Large White", "Diarreia"}, {"2009-04-02", "Landrace", "Refugo"},
                                    {"2009-04-03", "Duroc", "Diarreia"}};
        for (const auto& a : animais)
            c().ExecutaComando(QStringLiteral("INSERT INTO TesteAnimal VALUES ('%1', '%2', '%3')").arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2])));
        c().ExecutaComando(QStringLiteral("CREATE TABLE TesteCategoria (Ordem INTEGER, Nome VARCHAR(20), Valor DOUBLE PRECISION)"));
        // The first eight values add up to 100, so with eight categories each value is also its
        // percentage of the pie. The last four, 12, 13, 6 and 4, make the merged slice of 35 in
        // the slider test.
        const double valores[] = {12.5, 3, 20, 15, 10, 14.5, 12, 13, 6, 4};
        // arg() replaces both %1 markers with the same number, so the row with Ordem 3 is named
        // Categoria 3.
        for (int i = 0; i < 10; ++i)
            c().ExecutaComando(QStringLiteral("INSERT INTO TesteCategoria VALUES (%1, 'Categoria %1', %2)").arg(i + 1).arg(valores[i]));
        // One row per breed, with the causes laid out in columns numbered 0 to 2. The figures are
        // typed in rather than counted from TesteAnimal, and the row named Total comes last
        // through its Ordem.
        c().ExecutaComando(QStringLiteral(
            "CREATE TABLE TesteCruzada (Ordem INTEGER, nmVariavel VARCHAR(20), nmTituloColuna0 VARCHAR(20), nmTituloColuna1 VARCHAR(20), "
            "nmTituloColuna2 VARCHAR(20), quantidade0 INTEGER, quantidade1 INTEGER, quantidade2 INTEGER, PercLinha0 DOUBLE PRECISION, "
            "PercLinha1 DOUBLE PRECISION, PercLinha2 DOUBLE PRECISION, PercColuna0 DOUBLE PRECISION, PercColuna1 DOUBLE PRECISION, "
            "PercColuna2 DOUBLE PRECISION, TotalLinha INTEGER, PercTotalLinha DOUBLE PRECISION, PercTotalColuna DOUBLE PRECISION)"));
        c().ExecutaComando(QStringLiteral("INSERT INTO TesteCruzada VALUES (1, 'Landrace', 'Diarreia', 'Esmagamento', 'Refugo', 4, 2, 2, 50, 25, 25, "
                                          "50, 66.67, 66.67, 8, 100, 53.33)"));
        c().ExecutaComando(QStringLiteral("INSERT INTO TesteCruzada VALUES (2, 'Duroc', 'Diarreia', 'Esmagamento', 'Refugo', 3, 1, 1, 60, 20, 20, "
                                          "37.5, 33.33, 33.33, 5, 100, 33.33)"));
        c().ExecutaComando(QStringLiteral("INSERT INTO TesteCruzada VALUES (3, 'Total', 'Diarreia', 'Esmagamento', 'Refugo', 8, 3, 4, 53.33, 20, 26.67, "
                                          "100, 100, 100, 15, 100, 100)"));
    }
    // The window on 01/01/2008 to 30/04/2009 in the sequence view, the period graph "Mês" and
    // the grouped graph of the tag given in the view given.
    std::unique_ptr<TJanelaAgrupado> abreJanela(int agrupado = 1, QChar vista = QLatin1Char('B')) {
        // The window is shown and its events are handled before anything is clicked, so the layout
        // exists by then. The period is applied before the grouped button, so that graph is drawn
        // over the wanted dates.
        auto j = std::make_unique<TJanelaAgrupado>(c());
        j->resize(1280, 760);
        j->show();
        processa();
        j->rbSequencia->setChecked(true);
        j->AplicaPeriodo(QDate(2008, 1, 1), QDate(2009, 4, 30));
        j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, agrupado));
        QToolButton* vistas[] = {j->btbarra2, j->btPizza2, j->btTabela2};
        const QString tipos = QStringLiteral("BPT");
        // The letter's place in "BPT" picks the button: T is at 2, hence btTabela2. A button whose
        // type is already active is not clicked, which avoids a needless redraw.
        if (tipos.contains(vista) && j->GraficoAgrupado()->TipoSerie != vista) vistas[tipos.indexOf(vista)]->click();
        processa();
        return j;
    }
    static void duploClique(TGrafico* chart, const QPointF& p) {
        // The position is in drawing-area coordinates, and the event goes straight to that widget.
        // sendEvent returns once it has been handled; the queued events that follow are run
        // afterwards, so the caller sees the redrawn graphs.
        QMouseEvent e(QEvent::MouseButtonDblClick, p, chart->AreaDesenho()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart->AreaDesenho(), &e);
        processa();
    }
    // The centre of the bar (or slice) of the label, in the series given.
    static QPointF centro(TGrafico* chart, const QString& rotulo, const QColor& cor = {}, int serie = 0) {
        const TDesenhoGrafico d = chart->Desenho();
        const QList<TSerieGrafico*> series = chart->Series();
        // Bars and slices are searched alike, so callers need not say which kind the chart is
        // drawing.
        for (const auto& lista : {d.barras, d.fatias})
            for (const TDesenhoGrafico::TItem& i : lista) {
                if (i.serie != serie) continue;
                const TPontoGrafico& p = series.at(i.serie)->Ponto(i.ponto);
                // An invalid colour, the default, matches any point. Giving one separates points
                // that share a label.
                if (p.rotulo == rotulo && (!cor.isValid() || series.at(i.serie)->CorPonto(i.ponto) == cor)) {
                    // The centre of a slice's rectangle can lie outside the slice, so points 4
                    // pixels apart, up to 60 to each side, are tried until the chart reports this
                    // very slice.
                    if (d.pizza) {
                        // inside the slice: towards its middle angle from the pie's centre is not known
                        // here, so ask the chart which point is under candidate positions
                        for (int dx = -60; dx <= 60; dx += 4)
                            for (int dy = -60; dy <= 60; dy += 4) {
                                // PontoEm is asked in chart coordinates, hence the mapTo, but the
                                // point returned stays in drawing-area coordinates, as duploClique
                                // expects.
                                const QPointF q = i.area.center() + QPointF(dx, dy);
                                if (chart->PontoEm(chart->AreaDesenho()->mapTo(chart, q.toPoint())) == std::pair<int, int>{i.serie, i.ponto}) return q;
                            }
                    }
                    return i.area.center();
                }
            }
        // ADD_FAILURE marks the test as failed without stopping it, so the caller goes on with the
        // point 0,0.
        ADD_FAILURE() << "no item " << rotulo.toStdString();
        return {};
    }
    // The centre of the period chart's bar of the bucket and year.
    static QPointF centroPeriodo(TJanelaAgrupado& j, int periodo, int ano) {
        const TDesenhoGrafico d = j.ChartPeriodo->Desenho();
        const QList<TSerieGrafico*> series = j.ChartPeriodo->Series();
        const TCoresGrafico c(j.Base().Config.coresSerie);
        for (const TDesenhoGrafico::TItem& i : d.barras) {
            // A month number alone is ambiguous, since March occurs in both 2008 and 2009. The
            // bucket and year are therefore worked out for each bar from its series and the
            // window's colours.
            const TPeriodoPonto p = PeriodoDoPonto(*series.at(i.serie), i.ponto, j.GraficoPeriodo()->Comparativo, c);
            if (p.periodo == periodo && p.ano == ano) return i.area.center();
        }
        ADD_FAILURE() << "no bar " << periodo << "/" << ano;
        return {};
    }
    QStringList rotulosAgrupados(TJanelaAgrupado& j) {
        QStringList r;
        // Gives texts such as "Landrace=8" from the first series only, in drawing order. The chart
        // must have a series, because value(0) on an empty list would give a null pointer.
        for (const TPontoGrafico& p : j.ChartAgrupado->Series().value(0)->Pontos()) r << p.rotulo + u'=' + QString::number(p.valor);
        return r;
    }
    TCoresGrafico cores(TJanelaAgrupado& j) { return TCoresGrafico(j.Base().Config.coresSerie); }
};

TEST_F(JanelaGraficoAgrupado, BarsOfTwoFieldsStandSideBySideInTheFieldColours) {
    auto j = abreJanela();
    // The first drawing used one field. The new value takes effect with the click, which builds
    // the graph again.
    j->camposValor = 2;
    j->btbarra2->click();
    processa();
    const TObjetoGrafico& g = *j->GraficoAgrupado();
    EXPECT_EQ(j->pgControlAgrupado->currentWidget(), j->tabChartAgrupado);
    EXPECT_TRUE(j->btbarra2->isChecked());
    EXPECT_TRUE(g.Comparativo);
    const QList<TSerieGrafico*> s = j->ChartAgrupado->Series();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s.at(0)->titulo, QStringLiteral("Mortos"));
    EXPECT_EQ(s.at(1)->titulo, QStringLiteral("Dobro"));
    const TDesenhoGrafico d = j->ChartAgrupado->Desenho();
    EXPECT_TRUE(d.legendaVisivel);
    EXPECT_EQ(d.categorias, (QStringList{"Landrace", "Duroc", "Large White"}));
    // Three breeds in two series make six bars, stored series by series, so 0 and 3 are Landrace's
    // pair. The comparison of their edges further down shows that they do not overlap.
    ASSERT_EQ(d.barras.size(), 6);
    for (const auto& b : d.barras) EXPECT_EQ(b.cor, cores(*j).CorSeriePeriodo(b.serie));
    // Landrace 8, Duroc 5, Large White 2 over the period, as counted by hand
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=8", "Duroc=5", "Large White=2"}));
    EXPECT_LE(d.barras.at(0).area.right(), d.barras.at(3).area.left() + 0.01);
    Salva(j->pnPainelGrafAgrupado, QStringLiteral("agrupado-barras-dois-campos"));
}

TEST_F(JanelaGraficoAgrupado, TheTableGivesTheBarColumnTheRestOfTheGridInColourFour) {
    auto j = abreJanela(1, QLatin1Char('T'));
    EXPECT_EQ(j->pgControlAgrupado->currentWidget(), j->tabTabelaAgrupado);
    EXPECT_TRUE(j->btTabela2->isChecked());
    EXPECT_TRUE(j->ChartPizzaAgrupado->isHidden());
    TvdDBGrid* grid = j->gridTabelaAgrupada;
    ASSERT_EQ(grid->Columns().size(), 3);
    const TvdColumn& barra = grid->Columns().at(2);
    EXPECT_EQ(barra.FieldName, QStringLiteral("Percentual"));
    EXPECT_EQ(barra.vdColStyle, vdcosProgressBar);
    // The bar column takes what is left of the grid after the two data columns of 120 and 70 and a
    // fixed 45.
    EXPECT_EQ(barra.Width, grid->width() - 120 - 70 - 45);
    const QColor quatro = cores(*j).Cor(4);
    EXPECT_EQ(barra.Cor, quatro);
    // Landrace holds 8 of 15: its bar fills 53 % of the cell; Large White's 2 of 15, 13 %
    const QImage imagem = grid->viewport()->grab().toImage();
    const int colunaBarra = grid->Modelo()->columnCount() - 1;
    QRect r = grid->visualRect(grid->model()->index(0, colunaBarra));
    // The two samples stand on either side of the bar's end: 50 % lies inside a fill of 53.33 %
    // and 56 % outside it. The same is done for row 2 with 10 % and 16 % around 13.33 %.
    EXPECT_EQ(imagem.pixelColor(r.left() + int(r.width() * 0.50), r.center().y()), quatro);
    EXPECT_NE(imagem.pixelColor(r.left() + int(r.width() * 0.56), r.center().y()), quatro);
    r = grid->visualRect(grid->model()->index(2, colunaBarra));
    EXPECT_EQ(imagem.pixelColor(r.left() + int(r.width() * 0.10), r.center().y()), quatro);
    EXPECT_NE(imagem.pixelColor(r.left() + int(r.width() * 0.16), r.center().y()), quatro);
    Salva(j->pnPainelGrafAgrupado, QStringLiteral("agrupado-tabela-barra"));
}

TEST_F(JanelaGraficoAgrupado, TenCategoriesInSixSlicesAndTheMergedOne) {
    auto j = abreJanela(2, QLatin1Char('P'));
    TObjetoGrafico& g = *j->GraficoAgrupado();
    EXPECT_TRUE(j->btPizza2->isChecked());
    EXPECT_FALSE(j->ChartPizzaAgrupado->isHidden());
    // the first display stores the row count with its query text
    ASSERT_GE(j->ObjetoTela()->IndiceFatias(2), 0);
    const TFatiasGrafico f = j->ObjetoTela()->Fatias.at(j->ObjetoTela()->IndiceFatias(2));
    EXPECT_EQ(f.Quantidade, 10);
    EXPECT_EQ(f.SQL, j->qyGrafAgrupado->SQL());
    EXPECT_EQ(j->TrackBarPizza->maximum(), 10);
    EXPECT_EQ(j->lbNumDeFatias->text(), QStringLiteral("Número de fatias (2-10): "));
    EXPECT_EQ(j->ChartPizzaAgrupado->Series().at(0)->Quantidade(), 10);
    // slider at 7: six slices and the merged one
    j->TrackBarPizza->setValue(7);
    processa();
    // The slider counts the merged slice while NumeroFatias does not, so 7 on the slider means 6
    // separate slices. The stored quantity checked below follows NumeroFatias.
    EXPECT_EQ(g.NumeroFatias, 6);
    EXPECT_EQ(j->lbNuFatiaAtual->text(), QStringLiteral("7"));
    const TSerieGrafico* s = j->ChartPizzaAgrupado->Series().at(0);
    ASSERT_EQ(s->Quantidade(), 7);
    EXPECT_EQ(s->Ponto(0).rotulo, QStringLiteral("Categoria 1"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->CorPonto(i), cores(*j).Cor(i + 1)) << i;
    EXPECT_EQ(s->Ponto(6).rotulo, QStringLiteral("CATEGORIAS AGRUPADAS"));
    // Categories 7 to 10 are added up: 12 + 13 + 6 + 4 = 35.
    EXPECT_DOUBLE_EQ(s->Ponto(6).valor, 12 + 13 + 6 + 4);
    EXPECT_EQ(s->CorPonto(6), CorEmDirecaoAoBranco(cores(*j).Cor(1), 36));
    EXPECT_EQ(j->ObjetoTela()->Fatias.at(j->ObjetoTela()->IndiceFatias(2)).Quantidade, 6);
    // the legend cell of a merged category takes the merged slice's colour
    TvdDBGrid* grid = j->gridTabelaAgrupada;
    const QImage imagem = grid->viewport()->grab().toImage();
    EXPECT_EQ(imagem.pixelColor(grid->visualRect(grid->model()->index(0, 2)).center()), cores(*j).Cor(1));
    grid->scrollTo(grid->model()->index(8, 2));  // the lower panel may be shorter than the ten rows
    processa();
    const QImage rolada = grid->viewport()->grab().toImage();
    // Row 8 is Categoria 9, one of the four merged. It had to be scrolled into view and a second
    // image taken, since the first holds only the rows visible at the time.
    EXPECT_EQ(rolada.pixelColor(grid->visualRect(grid->model()->index(8, 2)).center()), s->CorPonto(6));
    Salva(j->pnPainelGrafAgrupado, QStringLiteral("agrupado-tabela-pizza"));
    j->TrackBarPizza->setValue(4);
    processa();
    // The series is fetched again after the redraw instead of relying on the earlier pointer. At 4
    // on the slider there are three categories and the merged slice, which is at index 3.
    s = j->ChartPizzaAgrupado->Series().at(0);
    ASSERT_EQ(s->Quantidade(), 4);
    EXPECT_EQ(s->Ponto(3).rotulo, QStringLiteral("CATEGORIAS AGRUPADAS"));
    // the same graph drawn again from a new text: all rows again
    j->categorias = 9;
    j->btPizza2->click();
    processa();
    // Nine rows and nine slices, so nothing is merged: the earlier choice of the slider does not
    // carry over to the new query text.
    EXPECT_EQ(j->GraficoAgrupado()->NumeroFatias, 9);
    EXPECT_EQ(j->ChartPizzaAgrupado->Series().at(0)->Quantidade(), 9);
    // a single row: no slice panel, one slice
    j->categorias = 1;
    j->btPizza2->click();
    processa();
    EXPECT_TRUE(j->pnConfigNuFatiasPizza->isHidden());
    EXPECT_EQ(j->ChartPizzaAgrupado->Series().at(0)->Quantidade(), 1);
}

TEST_F(JanelaGraficoAgrupado, EightSlicesKeepOnlyTheMarksOfFivePercentOrMore) {
    auto j = abreJanela(2, QLatin1Char('P'));
    j->categorias = 8;
    j->btPizza2->click();
    processa();
    const TDesenhoGrafico d = j->ChartPizzaAgrupado->Desenho();
    ASSERT_EQ(d.fatias.size(), 8);
    // Starts as eight empty texts filled by point number, so a slice without a mark stays empty.
    // Categoria 2 is 3 of 100, below the five percent limit, while Categoria 1 with 12.5 keeps its
    // mark.
    QStringList marcas(8);
    for (const auto& m : d.marcas) marcas[m.ponto] = m.texto;
    EXPECT_EQ(marcas.at(0), QStringLiteral("12,50"));
    EXPECT_EQ(marcas.at(1), QString());  // 3,00%
}

TEST_F(JanelaGraficoAgrupado, TheCrossTableBandsItsColumnsAndBoldsTheTotals) {
    auto j = abreJanela(3);
    EXPECT_EQ(j->pgControlAgrupado->currentWidget(), j->tabRelacaoAgrupado);
    EXPECT_TRUE(j->btTabela2->isChecked());
    QStandardItemModel* m = j->ModeloRelacionado();
    // One column for the breed, a row and a column percentage for each of the three causes, and
    // two for the totals: nine in all.
    ASSERT_EQ(m->columnCount(), 1 + 3 * 2 + 2);
    EXPECT_EQ(j->gridRelacionado->columnWidth(0), 120);
    for (int c = 1; c < m->columnCount(); ++c) EXPECT_EQ(j->gridRelacionado->columnWidth(c), 46) << c;
    // The bands are fewer than the columns because each cause spans its two percentages: one for
    // the breed, three for the causes and one for the total.
    const QList<TBandaTabela> b = j->BandasRelacionadas();
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b.at(0).titulo, QStringLiteral(" x  Causa"));
    EXPECT_EQ(b.at(1).titulo, QStringLiteral("Diarreia"));
    EXPECT_EQ(b.at(2).titulo, QStringLiteral("Esmagamento"));
    EXPECT_EQ(b.at(3).titulo, QStringLiteral("Refugo"));
    EXPECT_EQ(b.at(4).titulo, QStringLiteral("Total"));
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->item(0, 0)->text(), QStringLiteral("Landrace"));
    // percentages with two decimals, as every other table's (not the query's bare number)
    EXPECT_EQ(m->item(0, 1)->text(), QStringLiteral("50,00"));
    // Columns alternate between row and column percentage, so column 4 is the column percentage of
    // the second cause, Esmagamento: 66.67 for Landrace.
    EXPECT_EQ(m->item(0, 4)->text(), QStringLiteral("66,67"));
    EXPECT_FALSE(m->item(0, 1)->font().bold());
    EXPECT_TRUE(m->item(0, 7)->font().bold());  // the totals column
    for (int c = 0; c < m->columnCount(); ++c) EXPECT_TRUE(m->item(2, c)->font().bold()) << c;
    EXPECT_FALSE(m->horizontalHeaderItem(1)->icon().isNull());
    Salva(j->pnPainelGrafAgrupado, QStringLiteral("agrupado-tabela-cruzada"));
    // "da linha" alone
    j->cbRelAmbos->setChecked(false);
    j->cbRelLinha->click();
    processa();
    QStringList campos;
    for (const TCampoTabela& c : j->GraficoAgrupado()->CamposTabela) campos << c.Campo;
    // With row percentages alone each cause keeps one column and so does the total, which gives 1
    // + 3 + 1 = 5 columns, now 65 wide instead of 46.
    EXPECT_EQ(campos, (QStringList{"nmVariavel", "PercLinha0", "PercLinha1", "PercLinha2", "PercTotalLinha"}));
    EXPECT_EQ(m->columnCount(), 5);
    EXPECT_EQ(j->gridRelacionado->columnWidth(1), 65);
    // quantities only
    j->soQuantidade = true;
    j->cbRelLinha->click();
    processa();
    ASSERT_EQ(m->columnCount(), 5);
    EXPECT_EQ(m->horizontalHeaderItem(1)->text(), QString());
    for (int c = 1; c < 5; ++c) EXPECT_EQ(j->gridRelacionado->columnWidth(c), 65) << c;
    // The cell now shows the count of 4 instead of the 50 percent, and the header above it has no
    // text.
    EXPECT_EQ(m->item(0, 1)->text(), QStringLiteral("4"));
}

TEST_F(JanelaGraficoAgrupado, BreedThenMonthNarrowsBothGraphsAndBackDropsTheMonth) {
    auto j = abreJanela();
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Landrace")));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Raça = Landrace"));
    EXPECT_TRUE(j->lbFiltroCampo1->isVisible());
    EXPECT_TRUE(j->btLimpaFiltro->isVisible());
    // The back button appears only from the second filter on; with a single one, clearing does the
    // same.
    EXPECT_FALSE(j->btVoltaFiltro->isVisible());
    EXPECT_FALSE(j->lbNenhumFiltro->isVisible());
    // The condition built in MontaFiltroCategoria reaches the period query wrapped in parentheses
    // and joined with AND.
    EXPECT_TRUE(j->consultasPeriodo.last().contains(QStringLiteral("AND (AD.Raca = 'Landrace')")));
    // the period graph counts Landrace only: March 2009 holds 3, and no goal under a category filter
    EXPECT_FALSE(j->GraficoPeriodo()->Meta.TemMeta);
    duploClique(j->ChartPeriodo, centroPeriodo(*j, 3, 2009));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 2);
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Raça = Landrace"));
    EXPECT_EQ(j->lbSeparador2->text(), QStringLiteral(" > "));
    EXPECT_EQ(j->lbFiltroCampo2->text(), QStringLiteral("Mês = 3/2009"));
    EXPECT_TRUE(j->lbSeparador2->isVisible());
    EXPECT_TRUE(j->lbFiltroCampo2->isVisible());
    EXPECT_TRUE(j->btLimpaFiltro->isVisible());
    EXPECT_TRUE(j->btVoltaFiltro->isVisible());
    EXPECT_EQ(j->btLimpaFiltro->x(), j->lbFiltroCampo2->x() + j->lbFiltroCampo2->width() + 4);
    EXPECT_EQ(j->btVoltaFiltro->x(), j->btLimpaFiltro->x() + j->btLimpaFiltro->width() + 1);
    // The label of the latest filter has one colour and the earlier label another. After going
    // back, the breed is the latest again and takes the second of these colours.
    EXPECT_EQ(j->lbFiltroCampo1->palette().color(QPalette::WindowText), CorTColor(7368816));
    EXPECT_EQ(j->lbFiltroCampo2->palette().color(QPalette::WindowText), CorTColor(11236163));
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 3);
    EXPECT_EQ(j->ObjetoTela()->AnoFiltro, 2009);
    // The list keeps only the year as text, while the month is held in PeriodoFiltro and added to
    // the grouped query when it is built.
    EXPECT_EQ(j->ObjetoTela()->Filtros.at(1).condicao, QStringLiteral("EXTRACT(YEAR FROM AD.Data) = 2009"));
    // the grouped rows: Landrace of March 2009 only
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=3"}));
    EXPECT_TRUE(j->GraficoAgrupado()->Destacado);
    // the period query never takes the period filter
    EXPECT_FALSE(j->consultasPeriodo.last().contains(QStringLiteral("EXTRACT(YEAR FROM AD.Data) = 2009")));
    Salva(j.get(), QStringLiteral("filtro-raca-e-mes"));
    // April replaces March
    duploClique(j->ChartPeriodo, centroPeriodo(*j, 4, 2009));
    // A second click on the period graph replaces the period filter instead of adding one, so the
    // limit of two fields is not reached.
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 2);
    EXPECT_EQ(j->lbFiltroCampo2->text(), QStringLiteral("Mês = 4/2009"));
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=1"}));
    // back: the month goes
    j->btVoltaFiltro->click();
    processa();
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    // Removing the period filter also has to reset the stored month, or the grouped query would go
    // on narrowing by it.
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 0);
    EXPECT_EQ(j->lbFiltroCampo1->palette().color(QPalette::WindowText), CorTColor(11236163));
    EXPECT_FALSE(j->lbFiltroCampo2->isVisible());
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=8"}));
    // clear: nothing left
    j->btLimpaFiltro->click();
    processa();
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    EXPECT_TRUE(j->lbNenhumFiltro->isVisible());
    EXPECT_FALSE(j->btLimpaFiltro->isVisible());
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=8", "Duroc=5", "Large White=2"}));
    EXPECT_TRUE(j->GraficoPeriodo()->Meta.TemMeta);
}

TEST_F(JanelaGraficoAgrupado, ANewPeriodKeepsTheBreedAndAThirdFilterIsRefused) {
    auto j = abreJanela();
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Duroc")));
    duploClique(j->ChartPeriodo, centroPeriodo(*j, 3, 2009));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 2);
    // a third one, from a graph not filtered by itself
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 4));
    j->btbarra2->click();
    processa();
    // Building the cause graph set this to false. It is turned on after the drawing, so the
    // double-click gets past that check and meets the limit of two filters.
    j->GraficoAgrupado()->PermiteFiltro = true;
    mensagens.clear();
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Diarreia")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("É possível filtrar no máximo 2 campos")});
    EXPECT_EQ(j->ObjetoTela()->Filtros.size(), 2);
    // the screen's period changed: the breed stays, the month goes
    j->AplicaPeriodo(QDate(2009, 1, 1), QDate(2009, 4, 30));
    processa();
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j->ObjetoTela()->Filtros.at(0).legenda, QStringLiteral("Raça = Duroc"));
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 0);
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Raça = Duroc"));
    EXPECT_FALSE(j->lbFiltroCampo2->isVisible());
}

TEST_F(JanelaGraficoAgrupado, TheFilteredMonthKeepsItsColourAndTheOthersTheirTint) {
    auto j = abreJanela();
    const TCoresGrafico c = cores(*j);
    duploClique(j->ChartPeriodo, centroPeriodo(*j, 3, 2009));
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 3);
    EXPECT_EQ(j->ObjetoTela()->AnoFiltro, 2009);
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Mês = 3/2009"));
    const TDesenhoGrafico d = j->ChartPeriodo->Desenho();
    const TSerieGrafico* s = j->ChartPeriodo->Series().at(0);
    // 3, 6, 11 of 2008; 1, 2, 3, 4 of 2009
    ASSERT_EQ(d.barras.size(), 7);
    // Bar 5 is March 2009 and keeps the full colour of its year. The others take the lighter tint
    // of their own year, 2008 for the first three.
    const QList<QColor> esperadas{CorClara(c.CorAno(0)), CorClara(c.CorAno(0)), CorClara(c.CorAno(0)), CorClara(c.CorAno(1)),
                                  CorClara(c.CorAno(1)), c.CorAno(1),           CorClara(c.CorAno(1))};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(d.barras.at(k).cor, esperadas.at(k)) << k;
    // the tints still tell the year of each bar
    EXPECT_EQ(PeriodoDoPonto(*s, 2, false, c).ano, 2008);
    EXPECT_EQ(PeriodoDoPonto(*s, 6, false, c).ano, 2009);
    // the grouped graph of March 2009
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=3", "Duroc=2", "Large White=1"}));
    // The filter came from the period graph, so the grouped graph is not marked as filtered by its
    // own category.
    EXPECT_FALSE(j->GraficoAgrupado()->Destacado);
    Salva(j.get(), QStringLiteral("periodo-marco-destacado"));
    // the period table: March 2009 in the first colour, the others lighter
    j->btTabela1->click();
    processa();
    // LinhaDestacada counts rows from 1 and CorBarraPeriodo from 0, so 6 and 5 both mean March
    // 2009. Without a highlighted row the value is -1.
    EXPECT_EQ(j->GraficoPeriodo()->LinhaDestacada, 6);
    EXPECT_EQ(j->CorBarraPeriodo(5), c.Cor(1));
    EXPECT_EQ(j->CorBarraPeriodo(0), CorClara(c.Cor(1)));
    TvdDBGrid* grid = j->gridTabelaPeriodo;
    const QImage imagem = grid->viewport()->grab().toImage();
    const int barra = int(grid->Columns().size()) - 1;
    const QRect marco = grid->visualRect(grid->model()->index(5, barra));
    // Four pixels from the left edge is inside the bar, since each row is filled from the left to
    // 60 percent. Row 3, sampled next, is January 2009.
    EXPECT_EQ(imagem.pixelColor(marco.left() + 4, marco.center().y()), c.Cor(1));
    const QRect janeiro = grid->visualRect(grid->model()->index(3, barra));
    EXPECT_EQ(imagem.pixelColor(janeiro.left() + 4, janeiro.center().y()), CorClara(c.Cor(1)));
    // back: every bar cell in the first colour again
    j->btLimpaFiltro->click();
    processa();
    EXPECT_EQ(j->GraficoPeriodo()->LinhaDestacada, -1);
    EXPECT_EQ(j->CorBarraPeriodo(0), c.Cor(1));
}

TEST_F(JanelaGraficoAgrupado, AYearlyPeriodFilterReadsTheNameAndTheYear) {
    auto j = abreJanela();
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 4));
    processa();
    ASSERT_EQ(j->GraficoPeriodo()->PeriodosPorAno, 1);
    const QList<TSerieGrafico*> series = j->ChartPeriodo->Series();
    ASSERT_FALSE(series.isEmpty());
    // Here the year is the label itself and occurs once, so the bar can be found by its label
    // alone.
    duploClique(j->ChartPeriodo, centro(j->ChartPeriodo, QStringLiteral("2009")));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Ano = 2009"));
    EXPECT_EQ(j->RetornaCampoPeriodo(), QStringLiteral("EXTRACT(YEAR FROM AD.Data) = 2009"));
    // the year alone narrows the grouped graph: no bucket condition for the year type
    EXPECT_EQ(rotulosAgrupados(*j), (QStringList{"Landrace=6", "Duroc=4", "Large White=1"}));
    // another period button drops the period filter
    j->ClicaBotao(Botao(j->vdPanelBarGrafPeriodo, 1));
    processa();
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    EXPECT_EQ(j->ObjetoTela()->PeriodoFiltro, 0);
    EXPECT_TRUE(j->lbNenhumFiltro->isVisible());
}

TEST_F(JanelaGraficoAgrupado, ACategoryWithoutConditionIsRefusedAndFiltersComeBackWithTheirItem) {
    auto j = abreJanela();
    j->semCondicao = true;
    mensagens.clear();
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Landrace")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível filtrar essa categoria")});
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    EXPECT_TRUE(j->lbNenhumFiltro->isVisible());
    // No query, not even one made along the way, may have carried the empty condition, which would
    // be invalid SQL.
    for (const QString& sql : j->consultasAgrupado) EXPECT_FALSE(sql.contains(QStringLiteral("AND ()"))) << sql.toStdString();
    // a category that cannot be located adds nothing
    j->semCondicao = false;
    // This series is not part of the chart, and its label matches no row of the query, so the
    // category cannot be found there.
    TSerieGrafico estranha(u'B');
    estranha.Adiciona(1, QStringLiteral("Pietrain"));
    j->FiltraCategoria(&estranha, 0);
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    // a filter on one tree item, another item, and back
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Duroc")));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    // Filters belong to the tree item, and ObjetoTela() gives the object of the selected one. It
    // is therefore called again after each change instead of being kept in a variable.
    j->SelecionaItem(11);
    processa();
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    EXPECT_TRUE(j->lbNenhumFiltro->isVisible());
    j->SelecionaItem(10);
    processa();
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_TRUE(j->lbFiltroCampo1->isVisible());
    EXPECT_EQ(j->lbFiltroCampo1->text(), QStringLiteral("Raça = Duroc"));
}

TEST_F(JanelaGraficoAgrupado, AGraphThatAllowsNoFilterSaysSoAndHasNoDrillDownHint) {
    auto j = abreJanela(4);
    EXPECT_FALSE(j->GraficoAgrupado()->PermiteFiltro);
    // Point 0 is Diarreia, the most frequent cause with 8 animals. The hint ends after the value
    // because this graph allows no filter.
    EXPECT_EQ(j->DicaAgrupado(0, 0), QStringLiteral("Causa: Diarreia\nMortos: 8"));
    mensagens.clear();
    duploClique(j->ChartAgrupado, centro(j->ChartAgrupado, QStringLiteral("Diarreia")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível filtrar essa categoria")});
    EXPECT_TRUE(j->ObjetoTela()->Filtros.isEmpty());
    // and the breed graph offers it
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 1));
    j->btbarra2->click();
    processa();
    EXPECT_EQ(j->DicaAgrupado(0, 0), QStringLiteral("Raça: Landrace\nMortos: 8\n\nClique duas vezes para filtrar"));
}

TEST_F(JanelaGraficoAgrupado, AGraphFilteredByItsOwnCategoryIsAllInTheFilterColour) {
    auto j = abreJanela(1, QLatin1Char('P'));
    const TSerieGrafico* pizza = j->ChartPizzaAgrupado->Series().at(0);
    // The colour is copied before the double-click, because the redraw leaves a single slice that
    // would otherwise take the first colour. The filter stores this one and the remaining slice
    // keeps it.
    const QColor duroc = pizza->CorPonto(1);
    ASSERT_EQ(pizza->Ponto(1).rotulo, QStringLiteral("Duroc"));
    duploClique(j->ChartPizzaAgrupado, centro(j->ChartPizzaAgrupado, QStringLiteral("Duroc")));
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j->ObjetoTela()->Filtros.at(0).cor, duroc);
    EXPECT_TRUE(j->GraficoAgrupado()->Destacado);
    const TSerieGrafico* depois = j->ChartPizzaAgrupado->Series().at(0);
    ASSERT_EQ(depois->Quantidade(), 1);
    EXPECT_EQ(depois->CorPonto(0), duroc);
    // further double-clicks, on the chart or the table, are ignored
    mensagens.clear();
    duploClique(j->ChartPizzaAgrupado, centro(j->ChartPizzaAgrupado, QStringLiteral("Duroc")));
    // The signal is emitted directly, which stands for a double-click on the table without having
    // to find the cell on the screen.
    emit j->gridTabelaAgrupada->doubleClicked(j->gridTabelaAgrupada->model()->index(0, 1));
    processa();
    EXPECT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(JanelaGraficoAgrupado, ATableRowFiltersItsCategory) {
    auto j = abreJanela(1, QLatin1Char('T'));
    emit j->gridTabelaAgrupada->doubleClicked(j->gridTabelaAgrupada->model()->index(1, 0));
    processa();
    ASSERT_EQ(j->ObjetoTela()->Filtros.size(), 1);
    EXPECT_EQ(j->ObjetoTela()->Filtros.at(0).legenda, QStringLiteral("Raça = Duroc"));
    // A table row has no slice or bar colour to pass on, so the filter stores white.
    EXPECT_EQ(j->ObjetoTela()->Filtros.at(0).cor, QColor(Qt::white));
}

TEST_F(JanelaGraficoAgrupado, AChangeOfViewIsStoredAndComesBack) {
    {
        // The inner block destroys the first window, so the second can get the view only from what
        // was stored in the database.
        auto j = abreJanela(1, QLatin1Char('B'));
        j->btPizza2->click();
        processa();
        EXPECT_EQ(linha(QStringLiteral("SELECT tipoSerie FROM evdConfGraficoAgrupado WHERE cdGrafico = 1 AND cdSubGrafico = 1")),
                  QStringList{QStringLiteral("P")});
        j->close();
    }
    // This window is not opened through abreJanela, which would click a view button when the type
    // differed and so cover up the stored one.
    auto j = std::make_unique<TJanelaAgrupado>(c());
    j->resize(1280, 760);
    j->show();
    processa();
    j->ClicaBotao(Botao(j->vdPanelBarGrafAgrupado, 1));
    processa();
    EXPECT_EQ(j->GraficoAgrupado()->TipoSerie, QLatin1Char('P'));
    EXPECT_TRUE(j->btPizza2->isChecked());
    EXPECT_FALSE(j->ChartPizzaAgrupado->isHidden());
}

TEST_F(JanelaGraficoAgrupado, TheRangeButtonOpensTheRangesOfTheGraphAndOkQueriesAgain) {
    auto j = abreJanela(1, QLatin1Char('T'));
    const qsizetype consultas = j->consultasAgrupado.size();
    bool aberto = false;
    // The click on the button does not return until the dialog closes, so the timer is set
    // beforehand and fires inside the dialog's own event loop. aberto shows that this code really
    // ran.
    QTimer::singleShot(0, [&aberto] {
        auto* d = qobject_cast<TfvdConfigIntervalos*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        aberto = true;
        EXPECT_EQ(d->lbTitulo->text(), QStringLiteral("Ciclo"));
        EXPECT_EQ(d->TrackBar1->value(), 5);  // the seeded cycle classes
        // Two range ends, 2 and 5, make three classes, since the last one is open. It begins after
        // the second end, at 5 + 1 = 6, which is the highest nuInicial read back below.
        d->TrackBar1->setValue(2);
        d->moFaixaFinal.at(0)->SetValor(2);
        d->moFaixaFinal.at(1)->SetValor(5);
        d->btConfirmar->click();
    });
    j->btConfigFaixas->click();
    processa();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(j->consultasAgrupado.size(), consultas + 1);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*), MAX(nuInicial) FROM evdConfigIntervalo WHERE tipo = 'CCO'")), (QStringList{"3", "6"}));
    // cancelled: no new query
    QTimer::singleShot(0, [] {
        // Closes the dialog without confirming; the count of queries must then stay where the
        // confirmed change left it.
        if (auto* d = qobject_cast<TfvdConfigIntervalos*>(QApplication::activeModalWidget())) d->reject();
    });
    j->btConfigFaixas->click();
    processa();
    EXPECT_EQ(j->consultasAgrupado.size(), consultas + 1);
}

TEST_F(JanelaGraficoAgrupado, PeriodChartTakesAThirdUntilTheUserMovesTheDivider) {
    auto j = abreJanela();
    processa();
    EXPECT_GE(j->ChartPeriodo->height(), j->height() / 3) << j->ChartPeriodo->height() << " em " << j->height();
    EXPECT_GT(j->ChartAgrupado->height(), 0);
    // a drag on the divider, as the user makes it: the split the user left holds over a resize
    const int antes = j->Splitter1->sizes().at(0);
    QSplitterHandle* divisor = j->Splitter1->handle(1);
    const QPoint meio(divisor->width() / 2, divisor->height() / 2);
    QTest::mousePress(divisor, Qt::LeftButton, Qt::NoModifier, meio);
    QTest::mouseMove(divisor, meio + QPoint(0, 60));
    QTest::mouseRelease(divisor, Qt::LeftButton, Qt::NoModifier, meio + QPoint(0, 60));
    processa();
    const QList<int> deixado = j->Splitter1->sizes();
    ASSERT_EQ(deixado.size(), 2);
    EXPECT_EQ(deixado.at(0), antes + 60);
    j->resize(1280, 900);
    processa();
    // the splitter shares the new room in the user's proportion; no new split of ours
    const QList<int> depois = j->Splitter1->sizes();
    // The window grows from 760 to 900 in height, so the sizes themselves change. What must hold
    // is the upper part's share of the total, within one hundredth for rounding.
    EXPECT_NEAR(double(depois.at(0)) / (depois.at(0) + depois.at(1)), double(deixado.at(0)) / (deixado.at(0) + deixado.at(1)), 0.01);
}

}  // namespace
