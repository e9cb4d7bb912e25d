/*
 * Builds the reproduction graphs 10 to 14, 16 and 20 out of four kinds of function each: a set-up,
 * a period graph, a grouped graph and a drill-down filter, which RegistraGraficosReproducao hands
 * to the catalogue. The set-up fills the option list and the category buttons, whose order and
 * numbers the builders read back as the option index and as cdGrafico. A builder runs its query
 * first, then fills the columns, series, goal and mean of the form's graph object, and shows it
 * last. That object is shared between categories and options, so what an earlier build left in it
 * has to be cleared or overwritten. The filter reads the current row of the grouped query and
 * turns it into an SQL condition on the newest filter of the screen.
 */
#include "graphs/catalogue/GraficosReproducao.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/MetodosBanco.h"
#include "core/db/vdQuery.h"
#include "core/herd/CoresMeta.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "data/reports/ConvencoesGraficos.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/FaixasHorario.h"
#include "data/reports/mrSQLGraficosCoberturas.h"
#include "data/reports/mrSQLGraficosCruzamento.h"
#include "data/reports/mrSQLGraficosDistribuicaoPartos.h"
#include "data/reports/mrSQLGraficosParicao.h"
#include "graphs/catalogue/CatalogoGraficosManejo.h"
#include "graphs/catalogue/TfmrGrafManejoNovo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace ConvencoesGraficos;
using namespace CatalogoGraficosManejo;

namespace GraficosReproducao {

// Scales the weekly goal to the length of one period. With a goal of 20 and 12 periods a year it
// gives 20 × 365.25 / 12 / 7, about 87; for a group of 21 days it gives 20 × 21 / 7 = 60. The week
// and the group are tested before the sign, so their constants may have any value.
double MetaCoberturasPeriodo(double metaSemanal, int periodosPorAno, double diasBanda) {
    if (periodosPorAno == tpSemana) return metaSemanal;
    if (periodosPorAno == tpGrupo) return metaSemanal * diasBanda / 7.0;
    // A count of zero or less gives back the weekly goal unscaled, which also keeps the division
    // below from a zero divisor.
    if (periodosPorAno <= 0) return metaSemanal;
    return metaSemanal * 365.25 / periodosPorAno / 7.0;
}

// The test is strict, so a value equal to the goal counts as not below it. With a goal of 10 and
// menorMelhor false, 10 takes corAcima and 9 takes corAbaixo; with menorMelhor true the two swap.
QColor CorContraMeta(double meta, bool menorMelhor, int corAcima, int corAbaixo, double valor) {
    const bool abaixo = valor < meta;
    const int tipo = abaixo != menorMelhor ? corAbaixo : corAcima;
    return CorTColor(quint32(RetornaCorTipoSempre(tipo)));
}

// The age is judged by closeness, not by direction: within 2 % of the goal on either side, bounds
// included, it takes corAcima, and both too young and too old take corAbaixo. For a goal of 230
// days the band runs from 225.4 to 234.6, so 228 is inside and 240 is outside.
QColor CorIdadePrimeiraCobertura(double meta, int corAcima, int corAbaixo, double idade) {
    const bool dentro = idade >= meta * 0.98 && idade <= meta * 1.02;
    return CorTColor(quint32(RetornaCorTipoSempre(dentro ? corAcima : corAbaixo)));
}

// Turns a clicked weight row into a condition that is never empty on the range and null paths: a
// row without a usable weight selects the coverings whose weight is null.
QString CondicaoPesoCobertura(const CatalogoGraficosManejo::TLinhaCategoria& l) {
    const QString peso = QStringLiteral("(C.PesoMatriz)");
    if (l.porFaixa) {
        // a range that cannot be read keeps the coverings without weight
        const QString faixa = CondicaoFaixa(peso, l.ordem, l.descricao);
        return faixa.isEmpty() ? peso + QStringLiteral(" IS NULL") : faixa;
    }
    // The null test looks at the order value while the comparison below uses the caption, so a row
    // that has a caption but no order still ends as IS NULL.
    if (!l.ordem.isValid() || l.ordem.isNull()) return peso + QStringLiteral(" IS NULL");
    return CondicaoIgual(peso, l.descricao, TTipoValor::Decimal);
}

namespace {

// The percent sign only labels the number: the means shown with this format are multiplied by 100
// in the builders, so a fraction of 0.05 has to arrive here as 5.
const QString kPercentual = QStringLiteral("#,##0.00%");
const QString kInteiro = QStringLiteral("#0");

// "Título (%)" and "Título (Quant.)", each part translated.
QString TituloPercentual(const char* titulo) { return Traduz(QString::fromUtf8(titulo)) + QStringLiteral(" (%)"); }
QString TituloQuantidade(const char* titulo) {
    return Traduz(QString::fromUtf8(titulo)) + QLatin1Char(' ') + Traduz(QStringLiteral("(Quant.)"));
}

// A combo box without a selection reports -1; it is folded to 0, so the builders fall back on the
// first option of DefineOpcoesIndices.
int Opcao(const TfmrGrafManejoNovo& j) { return qMax(0, j.cbOpcoesIndices->currentIndex()); }
const TFiltros& Filtros(const TfmrGrafManejoNovo& j) {
    // The result is a reference, so the empty list needs static storage to outlive the call when
    // the form has no screen object.
    static const TFiltros nenhum;
    return j.ObjetoTela() ? j.ObjetoTela()->Filtros : nenhum;
}
// Without a screen object this answers false, the same as a screen without a category filter.
bool TemFiltroCategoria(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() && j.ObjetoTela()->TemFiltroCategoria(); }

// ---- the occurrence graphs: "Repetição de Cio" (11), "Aborto" (12), "Falsa Prenhez" (16) ----

struct TGraficoOcorrencia {
    int id;
    const char* titulo;     // the analysis options and axis titles
    const char* tipo;       // occurrence type, as text
    int tipoMeta;           // the goal's index (lower is better)
    const char* coluna;     // the period column of the occurrences
    int larguraColuna;
    // The same key goes to DefineFaixas and to the distribution query in AgrupadoOcorrencia, so
    // the ranges that are set up and the ranges that are queried stay the same set.
    const char* chaveDias;  // the ranges of the days of gestation
    const char* colunaAgrupado;  // the grouped columns' caption of the occurrences
    const char* serie;           // the grouped series' caption
    // Pixel widths of the grouped table: the caption column, the occurrence count and the
    // occurrence distribution of view 3.
    int larguraDescricao, larguraQuantidade, larguraDistribuicao;
};

// The registered builders keep references to these three records, so they must live as long as the
// program. The captions are UTF-8 and pass through fromUtf8 before they are translated; the type
// and the range key are plain Latin-1 text.
const TGraficoOcorrencia kRepeticaoCio{11, "Repetição de Cio", "3", 2, "Rep. Cio", 70, "DGR", "Rep. Cio", "Rep. de Cio", 110, 70, 100};
const TGraficoOcorrencia kAborto{12, "Aborto", "4", 6, "Abortos", 70, "DGA", "Aborto", "Aborto", 95, 70, 100};
const TGraficoOcorrencia kFalsaPrenhez{16, "Falsa Prenhez", "7", 67, "Falsa Prenhez", 100, "DGA", "Falsa Prenhez", "Falsa Prenhez", 95, 100, 120};

// The grouped queries also take the granularity of the period graph; without such a graph they
// work by month.
int PeriodoGrafico(const TfmrGrafManejoNovo& j) { return j.GraficoPeriodo() ? j.GraficoPeriodo()->PeriodosPorAno : int(tpMes); }
int PeriodoFiltro(const TfmrGrafManejoNovo& j) { return j.ObjetoTela() ? j.ObjetoTela()->PeriodoFiltro : 0; }

// The view buttons and option panels of the grouped graph.
void VisibilidadeAgrupado(TfmrGrafManejoNovo& j, bool barra, bool pizza, bool tipoPercentual, bool fatias, bool faixas) {
    j.btTabela2->show();
    j.btbarra2->setVisible(barra);
    j.btPizza2->setVisible(pizza);
    j.pnConfigTipoPercentual->setVisible(tipoPercentual);
    j.pnConfigNuFatiasPizza->setVisible(fatias);
    j.pnConfigFaixas->setVisible(faixas);
    // The range button follows the range panel. A builder that wants the panel without the button
    // has to hide the button after this call, as AgrupadoPartos does.
    j.btConfigFaixas->setVisible(faixas);
    j.pnFuncionario->hide();
    // Hidden on each call, so a builder that needs the IDC box shows it again afterwards and
    // before its query, because the query arguments test whether the box is hidden.
    j.cbIDCExclusivo->hide();
    // Takes the choice between ranges and single values from the radio button, whether or not the
    // range panel is shown. The queries and the drill-down filters read this copy, so
    // VisibilidadeAgrupado has to run before the query.
    j.GraficoAgrupado()->PorFaixa = j.rbPorFaixas->isChecked();
}
bool VistaPizza(const TfmrGrafManejoNovo& j) { return j.TipoSerieAgrupado().toUpper() == u'P'; }
// Shows the empty page for a category the graph does not build. The callers return with it before
// their query, so the grouped query is not run for that category.
void GraficoVazio(TfmrGrafManejoNovo& j) { j.pgControlAgrupado->setCurrentWidget(j.tabVazioAgrupado); }

// The sows' list of an occurrence (category 100); its footer counts the rows.
void ListaMatrizes(TfmrGrafManejoNovo& j) {
    // Works on rows already fetched: AgrupadoOcorrencia runs the query for category 100 first and
    // then calls this.
    TObjetoGrafico& g = *j.GraficoAgrupado();
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 80, 0, 0, u'C');
    g.AdicionaCampo(QStringLiteral("Data"), QStringLiteral("dtOcorrencia"), {}, 70, 0, 0, u'N');
    g.AdicionaCampo(QStringLiteral("Ciclo"), QStringLiteral("Ciclo"), {}, 45, 2, 2, u'N');
    g.AdicionaCampo(QStringLiteral("Raça"), QStringLiteral("nmRaca"), {}, 110, 0, 0, u'N');
    g.AdicionaCampo(QStringLiteral("Dias de Gest."), QStringLiteral("diasGestacao"), {}, 80, 0, 1, u'N');
    // The graph object may still name the percentage column of the category shown before, which
    // this list does not have. The series type is then set to 'T', whatever view was chosen
    // earlier.
    g.CampoBarraProgresso.clear();
    g.TipoSerie = QLatin1Char('T');
    j.MostraGraficoAgrupado();
}

void ConfiguraOcorrencia(TfmrGrafManejoNovo& j, const TGraficoOcorrencia& o) {
    j.ConfiguraPainelOpcoes();
    // The order is a contract with the builders: index 0 is the percentage and any other index is
    // the quantity.
    j.DefineOpcoesIndices({TituloPercentual(o.titulo), TituloQuantidade(o.titulo)});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    // The number given to each button is the category that AgrupadoOcorrencia and
    // FiltroOcorrencias test, so a new button needs a branch in both.
    j.CriaBotaoGrafico(barra, QStringLiteral("Dias de Gest."), 1);
    j.CriaBotaoGraficoPopup(barra, QStringLiteral("    Ciclo    "), 2, j.PopupMenuRepCio);
    // Categories 3, 4 and 7 are built for graph 11 alone; for 12 and 16 AgrupadoOcorrencia would
    // answer them with the empty page.
    if (o.id == 11) {
        j.CriaBotaoGrafico(barra, QStringLiteral("Dias de Gest. x Ciclo"), 3);
        j.CriaBotaoGraficoPopup(barra, QStringLiteral("Funcionário"), 4, j.PopupMenuRepCio);
    }
    j.CriaBotaoGraficoPopup(barra, QStringLiteral("    Raça    "), 5, j.PopupMenuRepCio);
    if (o.id == 11) j.CriaBotaoGraficoPopup(barra, QStringLiteral("Dia da Semana (Cob.)"), 7, j.PopupMenuRepCio);
    j.CriaBotaoGrafico(barra, QStringLiteral("Matriz"), 100);
}

// One query feeds both options. The rate option plots PercOco against the goal, and the other
// plots the number of occurrences with a mean per period; the table columns are the same in both.
void PeriodoOcorrencia(TfmrGrafManejoNovo& j, const TGraficoOcorrencia& o) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosCoberturas::RetornaGraficoTaxaOcorrencia(q, QString::fromLatin1(o.tipo), j.DataInicial(), j.DataFinal(), g.PeriodosPorAno,
                                                           Filtros(j));
    const int opcao = Opcao(j);
    g.CampoData = QStringLiteral("C.dtCobertura");
    g.TituloEixoCategoria = g.Nome;
    // The goal is a rate, so it has no place on the axis of quantities, and it is also dropped
    // while a category filter narrows the herd.
    g.Meta.TemMeta = opcao == 0 && !TemFiltroCategoria(j);
    g.Meta.TemMedia = true;
    g.Meta.Formato = kPercentual;
    g.Meta.ValorMeta = RetornaValorMeta(o.tipoMeta);
    // The mean rate is taken from the two count columns, not by averaging the PercOco of the
    // periods, which would give a period of 10 coverings the same weight as one of 200. The factor
    // 100 puts it on the scale of the percentage column.
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QtdeOcorrencias"), QStringLiteral("QtdeCoberturas")) * 100;
    // The second argument is true because a lower rate is better here; the farrowing rate below
    // passes false.
    g.Meta.CorMedia = j.RetornaCorMedia(o.tipoMeta, true, g.Meta.ValorMedia);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Coberturas"), QStringLiteral("QtdeCoberturas"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QString::fromUtf8(o.coluna), QStringLiteral("QtdeOcorrencias"), kInteiro, o.larguraColuna, 0, 1, u'S', 0);
    // This column takes its footer mean and colour from Meta while Meta still holds the rate. The
    // quantity option overwrites both further down, so moving this call after that branch would
    // put a count under the % column.
    g.AdicionaCampoTotalCor(QStringLiteral("%"), QStringLiteral("PercOco"), kPercentual, 50, 2, 1, u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
    g.CampoBarraProgresso = QStringLiteral("PercOco");
    g.LimpaSeries();
    if (opcao == 0) {
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = TituloPercentual(o.titulo);
        g.AdicionaSerie(QStringLiteral("PercOco"));
    } else {
        // the mean number of occurrences per period, without a goal colour
        g.Meta.Formato = kInteiro;
        g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QtdeOcorrencias"), QStringLiteral("ContPeriodo"));
        g.Meta.CorMedia = QColor();
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = TituloQuantidade(o.titulo);
        g.AdicionaSerie(QStringLiteral("QtdeOcorrencias"));
    }
    j.MostraGraficoPeriodo();
}


// Three paths leave this builder: the cross table of days by cycle (3, graph 11), the list of sows
// (100) and the ordinary categories. For the last, the sub-graph picks the view: 1 is the
// distribution of the occurrences, 3 sets the distributions of coverings and occurrences side by
// side, and other values give the rate on the coverings.
void AgrupadoOcorrencia(TfmrGrafManejoNovo& j, const TGraficoOcorrencia& o) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    int s = g.cdSubGrafico;
    const int opcao = Opcao(j);
    const bool rep = o.id == 11;
    // The pie is offered where the rows are parts of one total: in the distribution view, and for
    // the days of gestation of graph 11, which is a distribution in each view. The list of sows
    // has no pie.
    const bool pizza = (s == 1 || (rep && c == 1)) && c != 100;
    VisibilidadeAgrupado(j, c != 100, pizza, rep && c == 3 && opcao == 0, VistaPizza(j) && (c == 4 || (rep && c == 5)),
                         c == 1 || c == 2 || (rep && c == 6));
    // Graph 11 builds categories 1 to 7; graphs 12 and 16 build 1, 2 and 5 of these. The farm (99)
    // and the sows (100) are common to the three.
    const bool construido = rep ? (c >= 1 && c <= 7) || c == 99 || c == 100 : c == 1 || c == 2 || c == 5 || c == 99 || c == 100;
    if (!construido) return GraficoVazio(j);
    // Each category that shows the range panel loads its own range set here, before the query
    // runs. The conditions match the last argument of VisibilidadeAgrupado above and should change
    // together with it.
    if (c == 1) j.DefineFaixas(QLatin1String(o.chaveDias), QStringLiteral("Dias de gestação"), {}, 0);
    if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    if (c == 6) j.DefineFaixas(QStringLiteral("IPC"), QStringLiteral("Idade de 1º Cob."), {}, 0);
    TvdQuery& q = *j.qyGrafAgrupado;
    // The argument is the cross-table number the query works with: a fresh one for days by cycle,
    // the current one for the list of sows, and 0 for the ordinary categories.
    const auto consulta = [&](int cruzamento) {
        TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoOcorrencias(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                        PeriodoGrafico(j), c, g.PorFaixa, QString::fromLatin1(o.tipo),
                                                                        QLatin1String(o.chaveDias), cruzamento);
    };
    if (rep && c == 3) {
        g.TipoSerie = QLatin1Char('R');
        // The number is drawn first, the source rows are queried under it, and the crossing then
        // reads the same number. Its result, the count of crossed columns, tells
        // MontaTabelaCruzada how many to lay out.
        const int cruzamento = j.ProximaTabelaCruzada();
        consulta(cruzamento);
        const int n = TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, true, cruzamento);
        j.MontaTabelaCruzada(QStringLiteral("Dias de Gest."), QStringLiteral("Ciclo"), 100, n, opcao == 1);
        j.MostraGraficoAgrupado();
        return;
    }
    if (c == 100) {
        consulta(j.NumeroCruzamento());
        return ListaMatrizes(j);
    }
    consulta(0);
    // Neither line is drawn on the grouped graph, yet the mean and its colour are still worked out
    // below, because the footer of the rate column uses them.
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.Meta.Formato = kPercentual;
    g.Meta.ValorMeta = RetornaValorMeta(o.tipoMeta);
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QuantOcorrencia"), QStringLiteral("QuantCobertura")) * 100;
    g.Meta.CorMedia = j.RetornaCorMedia(o.tipoMeta, true, g.Meta.ValorMedia);
    // the farm is always seen as "Efetivo"
    if (c == 99) s = 2;
    const QString coluna = Traduz(QString::fromUtf8(o.colunaAgrupado));
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, o.larguraDescricao, 0, 0, u'N');
    // For the days of gestation of graph 11 the view is a distribution whatever the sub-graph
    // says. With c = 1 and s = 3 the table therefore has no covering columns, which is why the
    // series below test s == 3 together with !distribuicao.
    const bool distribuicao = s == 1 || (rep && c == 1);
    if (distribuicao) {
        g.AdicionaCampoTotal(coluna, QStringLiteral("QuantOcorrencia"), kInteiro, o.larguraQuantidade, 0, 1, u'S', 0);
        g.AdicionaCampoTotal(QStringLiteral("% Distrib."), QStringLiteral("PercDistribOcorrencia"), kPercentual, 70, 2, 1, u'S', 0);
        g.CampoBarraProgresso = QStringLiteral("PercDistribOcorrencia");
    } else {
        g.AdicionaCampoTotal(QStringLiteral("Coberturas"), QStringLiteral("QuantCobertura"), kInteiro, 70, 0, 1, u'S', 0);
        g.AdicionaCampoTotal(coluna, QStringLiteral("QuantOcorrencia"), kInteiro, o.larguraQuantidade, 0, 1, u'S', 0);
        const QString taxa = QStringLiteral("% ") + coluna;
        // Graph 11 colours the mean rate against the goal; graphs 12 and 16 show the same mean
        // without a colour.
        if (rep)
            g.AdicionaCampoTotalCor(taxa, QStringLiteral("PercOcorrencia"), kPercentual, 70, 2, 1, u'M', g.Meta.ValorMedia, g.Meta.CorMedia);
        else
            g.AdicionaCampoTotal(taxa, QStringLiteral("PercOcorrencia"), kPercentual, 70, 2, 1, u'M', g.Meta.ValorMedia);
        g.CampoBarraProgresso = QStringLiteral("PercOcorrencia");
        // View 3 keeps the rate columns and adds both distributions. With two percentages to
        // compare, no single column gets the progress bar.
        if (s == 3) {
            g.AdicionaCampoTotal(QStringLiteral("Distr. Coberturas"), QStringLiteral("PercDistribCobertura"), kPercentual, 100, 2, 1, u'S', 0);
            g.AdicionaCampoTotal(QStringLiteral("Distr. ") + coluna, QStringLiteral("PercDistribOcorrencia"), kPercentual, o.larguraDistribuicao, 2,
                                 1, u'S', 0);
            g.CampoBarraProgresso.clear();
        }
    }
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaSeries();
    const QString serie = Traduz(QString::fromUtf8(o.serie));
    if (opcao == 0) {
        g.FormatoValor = kPercentual;
        // Two series side by side show whether a category has more than its share: 20 % of the
        // coverings but 35 % of the occurrences marks a poor group.
        if (s == 3 && !distribuicao) {
            g.TituloEixoValor = Traduz(QStringLiteral("Distribuição"));
            g.AdicionaSerieTitulo(QStringLiteral("% ") + Traduz(QStringLiteral("Cobertura")), QStringLiteral("PercDistribCobertura"));
            g.AdicionaSerieTitulo(QStringLiteral("% ") + serie, QStringLiteral("PercDistribOcorrencia"));
        } else {
            g.TituloEixoValor = QStringLiteral("% ") + serie;
            // Plots the column that carries the progress bar, so the graph follows the table: the
            // distribution in the distribution view, otherwise the rate. The name is not empty
            // here, because it is cleared in view 3 alone, and that case took the branch above.
            g.AdicionaSerie(g.CampoBarraProgresso);
        }
    } else {
        g.FormatoValor = kInteiro;
        if (s == 3 && !distribuicao) {
            g.TituloEixoValor = Traduz(QStringLiteral("Quantidade"));
            g.AdicionaSerieTitulo(Traduz(QStringLiteral("Cobertura")), QStringLiteral("QuantCobertura"));
            g.AdicionaSerieTitulo(serie, QStringLiteral("QuantOcorrencia"));
        } else {
            g.TituloEixoValor = serie;
            g.AdicionaSerie(QStringLiteral("QuantOcorrencia"));
        }
    }
    j.MostraGraficoAgrupado();
}

// The days from birth to the first covering.
QString IdadePrimeiraCobertura() { return mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("M.dtPrimeiraCobertura"), QStringLiteral("M.dtNascimento")); }
// A range row is rebuilt from its order and caption; a single row compares its caption as a whole
// number of days. Both use the expression above, which needs the sow's alias M in the query that
// receives the condition.
QString CondicaoIdadePrimeiraCobertura(const TLinhaCategoria& l) {
    return l.porFaixa ? CondicaoFaixa(IdadePrimeiraCobertura(), l.ordem, l.descricao)
                      : CondicaoIgual(IdadePrimeiraCobertura(), l.descricao, TTipoValor::Inteiro);
}
// Compares the weekday's order number, read straight from the query, and not its caption. The
// query must therefore still stand on the clicked row when this is called.
QString CondicaoDiaSemana(const QString& data, TvdQuery& q) {
    return CondicaoIgual(TmrSQLGraficosDistribuicaoPartos::DiaSemana(data).ordem, q.FindField(QStringLiteral("DiaSemana")).Value(),
                         TTipoValor::Inteiro);
}
// The filter must already have been appended to the screen's list; the callers only fill in its
// condition. Null means there is no screen, no filter or no grouped graph. The pointer goes into
// the list itself, so it should not be kept across a change of that list.
TFiltro* FiltroNovo(TfmrGrafManejoNovo& j) {
    if (!j.ObjetoTela() || j.ObjetoTela()->Filtros.isEmpty() || !j.GraficoAgrupado()) return nullptr;
    return &j.ObjetoTela()->Filtros.last();
}

// The drill-down conditions of 11, 12 and 16.
void FiltroOcorrencias(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    TvdQuery& q = *j.qyGrafAgrupado;
    // The row is read with the same PorFaixa the graph was built with, so a range caption is not
    // taken for a single value.
    const TLinhaCategoria l = LeLinha(q, j.GraficoAgrupado()->PorFaixa);
    switch (j.GraficoAgrupado()->cdGrafico) {
    case 1: f->condicao = FiltroDiasOcorrencia(l); break;
    case 2: f->condicao = FiltroCicloCobertura(l); break;
    case 4: f->condicao = CondicaoIgual(QStringLiteral("C.cdFuncionario"), l.ordem, TTipoValor::Inteiro, true); break;
    case 5: f->condicao = FiltroRaca(l); break;
    // The age belongs to the sow, so by itself it would match each of her coverings. The cycle and
    // date tests keep the first covering.
    case 6: {
        const QString idade = CondicaoIdadePrimeiraCobertura(l);
        // An unreadable age leaves the whole condition empty; otherwise the text would end in a
        // bare AND and the query would fail.
        f->condicao = idade.isEmpty() ? QString() : QStringLiteral("(C.ciclo = 1) AND (C.dtCobertura = M.dtPrimeiraCobertura) AND ") + idade;
        break;
    }
    case 7: f->condicao = CondicaoDiaSemana(QStringLiteral("C.dtCobertura"), q); break;
    case 99: f->condicao = FiltroGranja(l); break;
    // Categories without a condition, such as the cross table (3) and the list of sows (100),
    // clear the text so that nothing stale stays in the filter.
    default: f->condicao.clear(); break;
    }
}

// ---- "Coberturas" (10) and "Primíparas Cobertas" (13) ----------------------------------

void ConfiguraCoberturas(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // With a single option, the builders of this graph do not read the option index.
    j.DefineOpcoesIndices({Traduz(QStringLiteral("Total de Coberturas"))});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(barra, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Raça"), 3);
    j.CriaBotaoGrafico(barra, QStringLiteral("Dia da Semana"), 4);
    j.CriaBotaoGrafico(barra, QStringLiteral("Nº de Montas/IA"), 7);
    j.CriaBotaoGrafico(barra, QStringLiteral("IDC"), 8);
    j.CriaBotaoGrafico(barra, QStringLiteral("Grupo de Cob."), 9);
}

// Plots the coverings per period with their mean and, when no category filter is set, the goal of
// the farm.
void PeriodoCoberturas(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosCoberturas::RetornaGraficoCoberturasPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Filtros(j));
    g.CampoData = QStringLiteral("AD.Data");
    g.Meta.TemMeta = !TemFiltroCategoria(j);
    g.Meta.TemMedia = true;
    g.Meta.Formato = kInteiro;
    // The goal is kept per week, while the query counts per period, so it is scaled with the same
    // PeriodosPorAno before the two are compared. With a weekly goal of 20 and 12 periods a year,
    // a mean of 90 coverings stands above the goal of about 87 and takes CorAcimaMeta.
    g.Meta.ValorMeta = MetaCoberturasPeriodo(ContextoGranja.Meta(QStringLiteral("nuCoberturaSemana_R")), g.PeriodosPorAno,
                                             ContextoGranja.nuDiasBanda.toDouble());
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QtdeCoberturas"), QStringLiteral("ContPeriodo"));
    // more coverings than the scaled goal is better
    g.Meta.CorMedia = CorContraMeta(g.Meta.ValorMeta, false, ContextoGranja.CorAcimaMeta, ContextoGranja.CorAbaixoMeta, g.Meta.ValorMedia);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Coberturas"), QStringLiteral("QtdeCoberturas"), kInteiro, 70, 0, 1, u'S', 0);
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.FormatoValor = kInteiro;
    g.TituloEixoCategoria = g.Nome;
    g.TituloEixoValor = Traduz(QStringLiteral("Coberturas"));
    g.AdicionaSerie(QStringLiteral("QtdeCoberturas"));
    j.MostraGraficoPeriodo();
}


// "Coberturas" (10) and, with `primiparas`, "Primíparas Cobertas" (13).
void AgrupadoCoberturas(TfmrGrafManejoNovo& j, bool primiparas) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    VisibilidadeAgrupado(j, true, true, false, false, primiparas ? c == 1 || c == 2 || c == 6 : c == 1 || c == 2 || c == 8);
    // Has to stand after VisibilidadeAgrupado, which hides the box, and before the query, which
    // reads its state.
    j.cbIDCExclusivo->setVisible(!primiparas && c == 8);
    // Category 5 has no case in FiltroCoberturas, so drilling into it is turned off. Graph 10
    // leaves the setting as it finds it.
    if (primiparas) g.PermiteFiltro = c != 5;
    // The two graphs share categories 1 to 4 and the farm; 5 and 6 belong to graph 13, and 7 to 9
    // to graph 10.
    const bool construido = primiparas ? (c >= 1 && c <= 6) || c == 99 : (c >= 1 && c <= 4) || (c >= 7 && c <= 9) || c == 99;
    if (!construido) return GraficoVazio(j);
    if (primiparas) {
        if (c == 1) j.DefineFaixas(QStringLiteral("IPC"), QStringLiteral("Idade de 1º Cob."), {}, 0);
        if (c == 6) j.DefineFaixas(QStringLiteral("PCM"), QStringLiteral("Peso de 1º Cob."), {}, 0);
    } else {
        if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
        if (c == 8) j.DefineFaixas(QStringLiteral("IDC"), QStringLiteral("IDC"), {}, 0);
    }
    TvdQuery& q = *j.qyGrafAgrupado;
    // The last argument is true when the IDC box is on offer and unchecked; in other categories it
    // is false whatever the box holds. isHidden tells whether the box itself was hidden, while
    // isVisible would also answer false when a parent is not on screen.
    TmrSQLGraficosCoberturas::RetornaGraficoDistribuicaoCoberturas(q, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j), PeriodoFiltro(j),
                                                                   PeriodoGrafico(j), c, g.PorFaixa, primiparas,
                                                                   !j.cbIDCExclusivo->isHidden() && !j.cbIDCExclusivo->isChecked());
    const QString titulo = primiparas ? QStringLiteral("Primíp. Cob.") : QStringLiteral("Coberturas");
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 100, 0, 0, u'N');
    g.AdicionaCampoTotal(titulo, QStringLiteral("QuantCobertura"), kInteiro, primiparas ? 80 : 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% Distrib."), QStringLiteral("PercDistribCobertura"), kPercentual, 70, 2, 1, u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("PercDistribCobertura");
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaSeries();
    g.TituloEixoValor = Traduz(titulo);
    // Both graphs plot the distribution whichever option is selected; the options of graph 13
    // change its period graph only.
    g.FormatoValor = kPercentual;
    g.AdicionaSerie(QStringLiteral("PercDistribCobertura"));
    j.MostraGraficoAgrupado();
}

// The drill-down conditions of 10 and 13.
void FiltroCoberturas(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    TvdQuery& q = *j.qyGrafAgrupado;
    const TLinhaCategoria l = LeLinha(q, j.GraficoAgrupado()->PorFaixa);
    // One switch serves graphs 10 and 13, because a category number stands for the same thing in
    // both. The conditions use the aliases C, M and MO, which the query that receives them has to
    // define.
    switch (j.GraficoAgrupado()->cdGrafico) {
    case 1: f->condicao = CondicaoIdadePrimeiraCobertura(l); break;
    case 2: f->condicao = FiltroCicloCobertura(l); break;
    case 3: f->condicao = FiltroRaca(l); break;
    case 4: f->condicao = CondicaoDiaSemana(QStringLiteral("C.dtCobertura"), q); break;
    case 6: f->condicao = CondicaoPesoCobertura(l); break;
    case 7: f->condicao = CondicaoIgual(QStringLiteral("MO.nuMontas"), l.ordem, TTipoValor::Inteiro); break;
    case 8: f->condicao = FiltroIDC(l); break;
    case 9: f->condicao = FiltroGrupoCobertura(l); break;
    case 99: f->condicao = FiltroGranja(l); break;
    default: f->condicao.clear(); break;
    }
}

void ConfiguraPrimiparasCobertas(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // The order must match the switch in PeriodoPrimiparasCobertas: 0 quantity, 1 percentage, 2
    // age, 3 both counts. Here the quantity comes first, the reverse of the occurrence graphs.
    j.DefineOpcoesIndices({TituloQuantidade("Primíparas Cobertas"), TituloPercentual("Primíparas Cobertas"),
                           Traduz(QStringLiteral("Idade de 1º Cob."), QStringLiteral("IDADE1COB")),
                           Traduz(QStringLiteral("Coberturas X Primíp. Cob."))});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(barra, Traduz(QStringLiteral("Idade de 1º Cob."), QStringLiteral("IDADE1COB")), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Cio"), 5);
    j.CriaBotaoGrafico(barra, QStringLiteral("Peso"), 6);
    j.CriaBotaoGrafico(barra, QStringLiteral("Raça"), 3);
}

// Uses the same query as the period graph of 10 and reads its gilt columns. The table stays the
// same for the four options; the switch at the end chooses the series, the format and the mean
// line.
void PeriodoPrimiparasCobertas(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosCoberturas::RetornaGraficoCoberturasPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Filtros(j));
    const int opcao = Opcao(j);
    g.CampoData = QStringLiteral("C.dtCobertura");
    g.TituloEixoCategoria = g.Nome;
    // Three means from the same rows: the age over the covered gilts, the gilts as a share of the
    // coverings, and the gilts per period. The first two also fill the table footers, so they are
    // computed whatever option is selected.
    const double idade = SomaCampos(q, QStringLiteral("SomaIdadePrimeiraCobertura"), QStringLiteral("nuPrimiparasCobertas"));
    const double percentual = SomaCampos(q, QStringLiteral("nuPrimiparasCobertas"), QStringLiteral("QtdeCoberturas")) * 100;
    const double quantidade = SomaCampos(q, QStringLiteral("nuPrimiparasCobertas"), QStringLiteral("ContPeriodo"));
    // The goal is an age in days, so its line goes with option 2 alone. Option 3 draws two series
    // and has no mean, since one line could not belong to both.
    g.Meta.TemMeta = opcao == 2;
    g.Meta.TemMedia = opcao != 3;
    g.Meta.ValorMeta = ContextoGranja.IdadeCoberturaLeitoa_R;
    // Rates the mean age even when another option is plotted, because the age column and its
    // coloured footer are in the table each time.
    g.Meta.CorMedia = CorIdadePrimeiraCobertura(g.Meta.ValorMeta, ContextoGranja.CorAcimaMeta, ContextoGranja.CorAbaixoMeta, idade);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotalCor(QStringLiteral("Idade"), QStringLiteral("IdadePrimeiraCobertura"), QStringLiteral("#,##0.00"), 45, 0, 1, u'M', idade,
                            g.Meta.CorMedia);
    g.AdicionaCampoTotal(QStringLiteral("Coberturas"), QStringLiteral("QtdeCoberturas"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Primíp. Cob."), QStringLiteral("nuPrimiparasCobertas"), kInteiro, 75, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% ") + Traduz(QStringLiteral("Primíp. Cob.")), QStringLiteral("PercPrimiparasCobertas"), kPercentual, 87, 0,
                         1, u'M', percentual);
    g.CampoBarraProgresso = QStringLiteral("PercPrimiparasCobertas");
    g.LimpaSeries();
    // Each branch sets the mean on the scale of its own series. Option 3 leaves it alone, as its
    // mean line is switched off above.
    switch (opcao) {
    case 1:
        g.FormatoValor = g.Meta.Formato = kPercentual;
        g.TituloEixoValor = QStringLiteral("% ") + Traduz(QStringLiteral("Primíparas Cobertas"));
        g.AdicionaSerie(QStringLiteral("PercPrimiparasCobertas"));
        g.Meta.ValorMedia = percentual;
        break;
    case 2:
        g.FormatoValor = g.Meta.Formato = QStringLiteral("#,##0.00");
        g.TituloEixoValor = Traduz(QStringLiteral("Idade de 1º Cob."), QStringLiteral("IDADE1COB"));
        g.AdicionaSerie(QStringLiteral("IdadePrimeiraCobertura"));
        g.Meta.ValorMedia = idade;
        break;
    case 3:
        g.FormatoValor = g.Meta.Formato = kInteiro;
        g.TituloEixoValor = Traduz(QStringLiteral("Quantidade"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Coberturas")), QStringLiteral("QtdeCoberturas"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Primíparas Cobertas")), QStringLiteral("nuPrimiparasCobertas"));
        break;
    default:
        g.FormatoValor = g.Meta.Formato = kInteiro;
        g.TituloEixoValor = Traduz(QStringLiteral("Primíparas Cobertas"));
        g.AdicionaSerie(QStringLiteral("nuPrimiparasCobertas"));
        g.Meta.ValorMedia = quantidade;
        break;
    }
    j.MostraGraficoPeriodo();
}

// ---- "Taxa de Parição" (14) and "Partos" (20) --------------------------------------------

void ConfiguraTaxaParicao(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    j.DefineOpcoesIndices({TituloPercentual("Taxa de Parição"), TituloQuantidade("Taxa de Parição")});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    // Categories 1, 5 and 6 show the losses and the others show the farrowing rate;
    // AgrupadoTaxaParicao splits on these numbers. The gilt button (4) opens a menu whose choice
    // arrives as cdSubGrafico.
    j.CriaBotaoGrafico(barra, QStringLiteral("Dias de Gest."), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Perdas Reprod."), 5);
    j.CriaBotaoGrafico(barra, QStringLiteral("Perdas X Dias"), 6);
    j.CriaBotaoGrafico(barra, QStringLiteral("Ciclo"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Raça"), 3);
    j.CriaBotaoGrafico(barra, QStringLiteral("IDC"), 7);
    j.CriaBotaoGraficoPopup(barra, QStringLiteral("  Primíparas  "), 4, j.PopupMenuPrimiparas);
    j.CriaBotaoGrafico(barra, QStringLiteral("Grupo de Cob."), 8);
}

void PeriodoTaxaParicao(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosParicao::RetornaGraficoTaxaParicaoPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Filtros(j));
    const int opcao = Opcao(j);
    // The date is an SQL expression, the covering plus the days of gestation, so a covering falls
    // in the period when its farrowing is due. If DiasGestacao() gave 114, the text would be
    // C.dtCobertura+114.
    g.CampoData = QStringLiteral("C.dtCobertura+") + QString::number(TmrSQLGraficosParicao::DiasGestacao());
    g.TituloEixoCategoria = g.Nome;
    // Farrowings that took place over those expected: 85 out of 100 is 0.85, and × 100 gives the
    // 85 that the percentage format shows.
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("PartosRealizados"), QStringLiteral("PartosPrevistos")) * 100;
    g.Meta.Formato = kPercentual;
    g.Meta.ValorMeta = RetornaValorMeta(4);
    // The false says that a higher rate is better, the opposite of the occurrence graphs.
    g.Meta.CorMedia = j.RetornaCorMedia(4, false, g.Meta.ValorMedia);
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Previstos"), QStringLiteral("PartosPrevistos"), kInteiro, 60, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Realizados"), QStringLiteral("PartosRealizados"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Perdas"), QStringLiteral("Perdas"), kInteiro, 45, 0, 1, u'S', 0);
    g.AdicionaCampoTotalCor(QStringLiteral("Taxa de Parição"), QStringLiteral("TaxaParicao"), kPercentual, 100, 2, 1, u'M', g.Meta.ValorMedia,
                            g.Meta.CorMedia);
    g.CampoBarraProgresso = QStringLiteral("TaxaParicao");
    g.LimpaSeries();
    // the goal line stays under a category filter
    g.Meta.TemMeta = g.Meta.TemMedia = opcao == 0;
    if (opcao == 0) {
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = Traduz(QStringLiteral("Taxa de Parição"));
        g.AdicionaSerie(QStringLiteral("TaxaParicao"));
    } else {
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = Traduz(QStringLiteral("Quantidade de Partos"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Previstos")), QStringLiteral("PartosPrevistos"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Realizados")), QStringLiteral("PartosRealizados"));
    }
    j.MostraGraficoPeriodo();
}


// Two graphs in one: the losses (1, 5 and 6) are queried, laid out and shown in the first block,
// which returns; the remaining categories go on to the farrowing rate. What both paths need
// cleared is cleared before they part.
void AgrupadoTaxaParicao(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico, s = g.cdSubGrafico;
    const int opcao = Opcao(j);
    // The pie goes with losses split by days or by kind, which add up to one total; a farrowing
    // rate per category does not. The gilt categories offer ranges for the age (sub-graph 1) and
    // the weight (sub-graph 3).
    VisibilidadeAgrupado(j, true, c == 1 || c == 5, false, false, c == 1 || c == 2 || c == 7 || (c == 4 && (s == 1 || s == 3)));
    j.cbIDCExclusivo->setVisible(c == 7);
    // Switches off drilling for the categories that have no case in FiltroTaxaParicao. The two
    // lists have to be kept in step.
    g.PermiteFiltro = c != 1 && c != 4 && c != 5 && c != 6;
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    TvdQuery& q = *j.qyGrafAgrupado;
    g.LimpaSeries();
    // Cleared before the split because the crossed losses (6) set no progress column and would
    // otherwise keep the name left by another category.
    g.CampoBarraProgresso.clear();
    if (c == 1 || c == 5 || c == 6) {
        if (c == 1) j.DefineFaixas(QStringLiteral("DGT"), QStringLiteral("Dias de gestação"), {}, 0);
        TmrSQLGraficosParicao::RetornaGraficoPerdasReprodutivas(q, *j.qyAux, j.DataInicial(), j.DataFinal(), PeriodoFiltro(j), PeriodoGrafico(j),
                                                                Filtros(j), c, g.PorFaixa, j.NumeroCruzamento());
        g.TituloEixoCategoria = Traduz(c == 5 ? QStringLiteral("Perda Reprod.") : QStringLiteral("Dias de Gest."));
        g.LimpaCamposTabela();
        if (c != 6) {
            g.AdicionaCampo(g.TituloEixoCategoria, QStringLiteral("Descricao"), {}, 95, 0, 0, u'N');
            g.AdicionaCampoTotal(QStringLiteral("Quantidade"), QStringLiteral("QuantOcorrencias"), kInteiro, 70, 0, 1, u'S', 0);
            g.AdicionaCampoTotal(QStringLiteral("% ") + Traduz(QStringLiteral("de Perda")), QStringLiteral("PercOcorrencia"), kPercentual, 70, 2, 1,
                                 u'S', 0);
            g.CampoBarraProgresso = QStringLiteral("PercOcorrencia");
            g.CampoCategoria = QStringLiteral("Descricao");
            if (opcao == 0) {
                g.FormatoValor = kPercentual;
                g.TituloEixoValor = Traduz(QStringLiteral("% de Perda"));
                g.AdicionaSerie(QStringLiteral("PercOcorrencia"));
            } else {
                g.FormatoValor = kInteiro;
                g.TituloEixoValor = Traduz(QStringLiteral("Quantidade"));
                g.AdicionaSerie(QStringLiteral("QuantOcorrencias"));
            }
        } else {
            // one column and one series per occurrence type, against the days of gestation
            const int n = TmrSQLGraficosCruzamento::RetornaGraficoCruzamento(q, false, j.ProximaTabelaCruzada());
            g.AdicionaCampo(g.TituloEixoCategoria, QStringLiteral("nmVariavel"), {}, 95, 0, 0, u'N');
            g.CampoCategoria = QStringLiteral("nmVariavel");
            const QString prefixo = opcao == 0 ? QStringLiteral("PercTotal") : QStringLiteral("quantidade");
            const QString formato = opcao == 0 ? QStringLiteral("#,##0.00 %") : kInteiro;
            g.FormatoValor = opcao == 0 ? QStringLiteral("#,##0.00") : kInteiro;
            g.TituloEixoValor = opcao == 0 ? Traduz(QStringLiteral("Perda")) + QStringLiteral(" (%)") : Traduz(QStringLiteral("Quantidade"));
            // The column titles are stored in the rows themselves, so the cursor must stand on a
            // record before the loop reads them.
            q.First();
            // The fields are numbered from 0: with k = 2 and the percentage option, the title
            // comes from nmTituloColuna2 and the values from PercTotal2; with the quantity option
            // they come from quantidade2. The same field feeds the table column and the series.
            for (int k = 0; k < n; ++k) {
                const QString titulo = q.FindField(QStringLiteral("nmTituloColuna") + QString::number(k)).AsString().trimmed();
                const QString campo = prefixo + QString::number(k);
                g.AdicionaSerieTitulo(titulo, campo);
                // The titles come from the data, so the width is measured from the text, with 10
                // pixels to spare.
                g.AdicionaCampo(titulo, campo, formato, j.fontMetrics().horizontalAdvance(titulo) + 10, 2, 1, u'S');
            }
            g.AdicionaCampo(QStringLiteral("Total"), opcao == 1 ? QStringLiteral("TotalLinha") : QStringLiteral("PercTotalColunaAux"), formato, 50, 2,
                            1, u'S');
        }
        j.MostraGraficoAgrupado();
        return;
    }
    // Anything that is neither a loss nor one of these categories ends on the empty page before
    // the second query.
    if (!(c == 2 || c == 3 || c == 4 || c == 7 || c == 8 || c == 99)) return GraficoVazio(j);
    if (c == 2) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    if (c == 4 && s == 1) j.DefineFaixas(QStringLiteral("IPC"), QStringLiteral("Idade de 1º Cob."), {}, 0);
    if (c == 4 && s == 3) j.DefineFaixas(QStringLiteral("PCM"), QStringLiteral("Peso de 1º Cob."), {}, 0);
    TmrSQLGraficosDistribuicaoPartos::RetornaGraficoDistribuicaoTaxaParicao(q, *j.qyAux, j.DataInicial(), j.DataFinal(), PeriodoFiltro(j),
                                                                            PeriodoGrafico(j), Filtros(j), c, s, g.PorFaixa,
                                                                            !j.cbIDCExclusivo->isHidden() && !j.cbIDCExclusivo->isChecked());
    g.TituloEixoCategoria = g.Nome;
    // Kept in a local and not in Meta, since no mean line is drawn here; it serves the footer of
    // the rate column, which must show the rate of all rows and not a sum of rates.
    const double media = SomaCampos(q, QStringLiteral("PartosRealizados"), QStringLiteral("PartosPrevistos")) * 100;
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 95, 0, 0, u'N');
    g.AdicionaCampoTotal(QStringLiteral("Previstos"), QStringLiteral("PartosPrevistos"), kInteiro, 60, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Realizados"), QStringLiteral("PartosRealizados"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Perdas"), QStringLiteral("Perdas"), kInteiro, 45, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("Taxa de Parição"), QStringLiteral("TaxaParicao"), kPercentual, 100, 2, 1, u'M', media);
    g.CampoBarraProgresso = QStringLiteral("TaxaParicao");
    g.CampoCategoria = QStringLiteral("Descricao");
    if (opcao == 0) {
        g.FormatoValor = kPercentual;
        g.TituloEixoValor = Traduz(QStringLiteral("Taxa de Parição"));
        g.AdicionaSerie(QStringLiteral("TaxaParicao"));
    } else {
        g.FormatoValor = kInteiro;
        g.TituloEixoValor = Traduz(QStringLiteral("Quantidade"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Previstos")), QStringLiteral("PartosPrevistos"));
        g.AdicionaSerieTitulo(Traduz(QStringLiteral("Realizados")), QStringLiteral("PartosRealizados"));
    }
    j.MostraGraficoAgrupado();
}

void FiltroTaxaParicao(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    // Uses the PorFaixa of the last build, so cycle and IDC rows are read as ranges or single
    // values just as they were queried.
    const TLinhaCategoria l = LeLinha(*j.qyGrafAgrupado, j.GraficoAgrupado()->PorFaixa);
    switch (j.GraficoAgrupado()->cdGrafico) {
    case 2: f->condicao = FiltroCicloCobertura(l); break;
    case 3: f->condicao = FiltroRaca(l); break;
    case 7: f->condicao = FiltroIDC(l); break;
    case 8: f->condicao = FiltroGrupoCobertura(l); break;
    case 99: f->condicao = FiltroGranja(l); break;
    // the losses and the gilts' categories are not drilled into
    default: f->condicao.clear(); break;
    }
}

void ConfiguraPartos(TfmrGrafManejoNovo& j) {
    j.ConfiguraPainelOpcoes();
    // A single option: the builders of this graph do not read the option index.
    j.DefineOpcoesIndices({Traduz(QStringLiteral("Total de Partos"))});
    j.AdicionaCategoriaGranja();
    QWidget* barra = j.vdPanelBarGrafAgrupado;
    j.CriaBotaoGrafico(barra, QStringLiteral("Dias de Gest."), 1);
    j.CriaBotaoGrafico(barra, QStringLiteral("Tipo de Parto"), 2);
    j.CriaBotaoGrafico(barra, QStringLiteral("Ciclo"), 4);
    j.CriaBotaoGrafico(barra, QStringLiteral("Horário"), 5);
    j.CriaBotaoGrafico(barra, QStringLiteral("Duração"), 3);
    j.CriaBotaoGrafico(barra, QStringLiteral("Dia da Semana"), 6);
}

// Farrowings per period with their mean. There is no goal, and the default QColor, which is
// invalid, leaves the mean without a rating colour.
void PeriodoPartos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoPeriodo();
    TvdQuery& q = *j.qyGrafPeriodo;
    TmrSQLGraficosParicao::RetornaGraficoPartosPeriodo(q, g.PeriodosPorAno, j.DataInicial(), j.DataFinal(), Filtros(j));
    g.CampoData = QStringLiteral("AD.Data");
    j.AdicionaCamposPeriodo();
    g.AdicionaCampoTotal(QStringLiteral("Partos"), QStringLiteral("QtdePartos"), kInteiro, 55, 0, 1, u'S', 0);
    g.CampoBarraProgresso.clear();
    g.LimpaSeries();
    g.FormatoValor = kInteiro;
    g.TituloEixoCategoria = g.Nome;
    g.TituloEixoValor = Traduz(QStringLiteral("Partos"));
    g.AdicionaSerie(QStringLiteral("QtdePartos"));
    g.Meta.TemMeta = false;
    g.Meta.TemMedia = true;
    g.Meta.ValorMedia = SomaCampos(q, QStringLiteral("QtdePartos"), QStringLiteral("ContPeriodo"));
    g.Meta.Formato = kInteiro;
    g.Meta.CorMedia = QColor();
    j.MostraGraficoPeriodo();
}


void AgrupadoPartos(TfmrGrafManejoNovo& j) {
    TObjetoGrafico& g = *j.GraficoAgrupado();
    const int c = g.cdGrafico;
    VisibilidadeAgrupado(j, true, true, false, false, c == 1 || c == 3 || c == 4 || c == 5);
    // Duration (3) and hour (5) can be switched to ranges, but no range set is loaded for them
    // below, so the button that edits ranges is withdrawn. This must follow VisibilidadeAgrupado,
    // which shows the button along with the panel.
    j.btConfigFaixas->setVisible(c == 1 || c == 4);
    if (!((c >= 1 && c <= 6) || c == 99)) return GraficoVazio(j);
    if (c == 1) j.DefineFaixas(QStringLiteral("DGP"), QStringLiteral("Dias de gestação"), {}, 0);
    if (c == 4) j.DefineFaixas(QStringLiteral("CCO"), QStringLiteral("Ciclo"), {}, 0);
    TmrSQLGraficosDistribuicaoPartos::RetornaGraficoDistribuicaoPartos(*j.qyGrafAgrupado, *j.qyAux, j.DataInicial(), j.DataFinal(), Filtros(j),
                                                                      PeriodoFiltro(j), PeriodoGrafico(j), c, g.PorFaixa);
    g.LimpaCamposTabela();
    g.AdicionaCampo(g.Nome, QStringLiteral("Descricao"), {}, 110, 0, 0, u'N');
    g.AdicionaCampoTotal(QStringLiteral("Partos"), QStringLiteral("QtdePartos"), kInteiro, 70, 0, 1, u'S', 0);
    g.AdicionaCampoTotal(QStringLiteral("% Distrib."), QStringLiteral("PercDistribParto"), kPercentual, 70, 2, 1, u'S', 0);
    g.CampoBarraProgresso = QStringLiteral("PercDistribParto");
    g.Meta.TemMeta = g.Meta.TemMedia = false;
    g.TituloEixoCategoria = g.Nome;
    g.CampoCategoria = QStringLiteral("descricao");
    g.LimpaSeries();
    g.TituloEixoValor = Traduz(QStringLiteral("Partos"));
    g.FormatoValor = kPercentual;
    g.AdicionaSerie(QStringLiteral("PercDistribParto"));
    j.MostraGraficoAgrupado();
}

// The drill-down conditions of 20. The duration and hour rows are matched against the very
// expressions that wrote them, their captions quoted.
void FiltroPartos(TfmrGrafManejoNovo& j) {
    TFiltro* f = FiltroNovo(j);
    if (!f) return;
    TvdQuery& q = *j.qyGrafAgrupado;
    const TLinhaCategoria l = LeLinha(q, j.GraficoAgrupado()->PorFaixa);
    // Trimmed so that a caption made of blanks counts as empty in the duration and hour cases.
    const QString descricao = l.descricao.toString().trimmed();
    switch (j.GraficoAgrupado()->cdGrafico) {
    case 1: {
        // The days from the covering to the start of the farrowing, the later date first, as in
        // the age at first covering.
        const QString dias = mrSQLFirebird.GetSQLDiferencaDias(QStringLiteral("P.dtInicioParto"), QStringLiteral("C.dtCobertura"));
        f->condicao = l.porFaixa ? CondicaoFaixa(dias, l.ordem, l.descricao) : CondicaoIgual(dias, l.descricao, TTipoValor::Inteiro);
        break;
    }
    case 2: f->condicao = CondicaoIgual(QStringLiteral("P.cdTipoParto"), l.ordem, TTipoValor::Inteiro); break;
    // The flag picks the caption expression for ranges or for single durations, so it must be the
    // one the rows were built with. A row without a caption gives no condition.
    case 3:
        f->condicao = descricao.isEmpty() ? QString()
                                          : TmrSQLGraficosDistribuicaoPartos::DescricaoDuracaoParto(l.porFaixa) + QStringLiteral(" = ") + TextoSQL(descricao);
        break;
    case 4: f->condicao = FiltroCicloCobertura(l); break;
    // An hour range is turned back into limits on the start time, while a single hour is matched
    // by its caption; an empty caption clears the condition.
    case 5:
        if (descricao.isEmpty()) f->condicao.clear();
        else if (l.porFaixa) f->condicao = RetornaFaixaHorario(QStringLiteral("P.HoraInicioParto"), descricao);
        else f->condicao = TmrSQLGraficosDistribuicaoPartos::DescricaoHorarioParto(false) + QStringLiteral(" = ") + TextoSQL(descricao);
        break;
    case 6: f->condicao = CondicaoDiaSemana(QStringLiteral("P.dtInicioParto"), q); break;
    case 99: f->condicao = FiltroGranja(l); break;
    default: f->condicao.clear(); break;
    }
}
}  // namespace

void RegistraGraficosReproducao() {
    // Makes the four functions of an occurrence graph from one record. The lambdas hold a
    // reference to the record, not a copy, so it must be given one of the static constants above;
    // a temporary would be gone when the graph is opened.
    const auto ocorrencia = [](const TGraficoOcorrencia& o) {
        TConstrutoresGrafico c;
        c.configura = [&o](TfmrGrafManejoNovo& j) { ConfiguraOcorrencia(j, o); };
        c.periodo = [&o](TfmrGrafManejoNovo& j) { PeriodoOcorrencia(j, o); };
        c.agrupado = [&o](TfmrGrafManejoNovo& j) { AgrupadoOcorrencia(j, o); };
        c.filtro = FiltroOcorrencias;
        return c;
    };
    // The arguments are the phase, the graph's number and its functions in the order set-up,
    // period, grouped, filter. Graphs 10 and 13 share the grouped builder, which the flag tells
    // apart, and the filter.
    RegistraConstrutoresGrafico(1, 10, {ConfiguraCoberturas, PeriodoCoberturas, [](TfmrGrafManejoNovo& j) { AgrupadoCoberturas(j, false); }, FiltroCoberturas});
    RegistraConstrutoresGrafico(1, 11, ocorrencia(kRepeticaoCio));
    RegistraConstrutoresGrafico(1, 12, ocorrencia(kAborto));
    RegistraConstrutoresGrafico(1, 13, {ConfiguraPrimiparasCobertas, PeriodoPrimiparasCobertas, [](TfmrGrafManejoNovo& j) { AgrupadoCoberturas(j, true); }, FiltroCoberturas});
    RegistraConstrutoresGrafico(1, 14, {ConfiguraTaxaParicao, PeriodoTaxaParicao, AgrupadoTaxaParicao, FiltroTaxaParicao});
    RegistraConstrutoresGrafico(1, 16, ocorrencia(kFalsaPrenhez));
    RegistraConstrutoresGrafico(2, 20, {ConfiguraPartos, PeriodoPartos, AgrupadoPartos, FiltroPartos});
}

}  // namespace GraficosReproducao
